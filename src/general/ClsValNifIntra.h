#pragma once
// The shape of a VAT identification number of another member state of the
// European Union: its length and, for some countries, digits only. No
// country's check digit is computed; Spain is not among the countries.

#include <QString>

namespace general {

class ClsValNifIntra {
public:
    // True when the number (trimmed) fits its country's rule.
    bool booValidarNifIntracomunitario() const;

    void strCodPais(const QString &value) { m_strCodPais = value; }
    const QString &strCodPais() const { return m_strCodPais; }
    void strNifIntraComunitario(const QString &value) { m_strNifIntraComunitario = value; }
    const QString &strNifIntraComunitario() const { return m_strNifIntraComunitario; }

private:
    QString m_strCodPais = QStringLiteral("DK");
    QString m_strNifIntraComunitario;
};

}  // namespace general
