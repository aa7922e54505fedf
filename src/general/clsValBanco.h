#pragma once
// The two control digits of a Spanish bank account code: bank (4 digits),
// branch (4), control digits (2) and account number (10). The caller
// assigns the four parts and asks booValidar; nothing is ever shown.

#include <QString>

namespace general {

class clsValBanco {
public:
    // Each part is stored as a number padded with zeros to its width
    // (a longer number keeps all its digits).
    void strEntidad(const QString &value);
    void strSucursal(const QString &value);
    void strDC(const QString &value);
    void strCuenta(const QString &value);
    const QString &strEntidad() const { return m_strEntidad; }
    const QString &strSucursal() const { return m_strSucursal; }
    const QString &strDC() const { return m_strDC; }
    const QString &strCuenta() const { return m_strCuenta; }

    // True when the stored control digits are the right ones; a bank code or
    // account number of value 0 is never valid.
    bool booValidar() const;

private:
    bool booCalcularDC(QString &dc) const;

    QString m_strEntidad = QStringLiteral("0000");
    QString m_strSucursal = QStringLiteral("0000");
    QString m_strDC = QStringLiteral("00");
    QString m_strCuenta = QStringLiteral("0000000000");
};

}  // namespace general
