#include "general/clsValBanco.h"

#include "core/Vb.h"
#include "core/VbError.h"
#include "general/clsValidacion.h"

#include <exception>

namespace general {

namespace {

constexpr int kPesos[10] = {1, 2, 4, 8, 5, 10, 9, 7, 3, 6};

// A part made of digits is written as its number with at least `width`
// digits; a part that is no number is kept as given (trimmed), and counts
// as 0 wherever it is not a digit.
QString formatearParte(const QString &value, int width) {
    const QString texto = vb::Trim(value);
    if (texto.isEmpty()) return texto;
    for (QChar c : texto)
        if (!isDigit(c)) return texto;
    qsizetype primero = 0;
    while (primero < texto.size() - 1 && texto[primero] == u'0') ++primero;
    const QString cifras = texto.mid(primero);
    return cifras.size() >= width ? cifras : QString(width - cifras.size(), u'0') + cifras;
}

int valorCifra(QChar c) { return isDigit(c) ? c.unicode() - u'0' : 0; }

// A part too large for a number ("9D899" reads with an exponent) is not 0.
bool valeCero(const QString &parte) {
    try {
        return vb::Val(parte) == 0;
    } catch (const core::VbError &) {
        return false;
    }
}

// 11 minus the remainder by 11, with 10 written as 1 and 11 as 0.
int digitoControl(int suma) {
    const int d = 11 - suma % 11;
    return d == 10 ? 1 : d == 11 ? 0 : d;
}

}  // namespace

void clsValBanco::strEntidad(const QString &value) { m_strEntidad = formatearParte(value, 4); }
void clsValBanco::strSucursal(const QString &value) { m_strSucursal = formatearParte(value, 4); }
void clsValBanco::strDC(const QString &value) { m_strDC = formatearParte(value, 2); }
void clsValBanco::strCuenta(const QString &value) { m_strCuenta = formatearParte(value, 10); }

bool clsValBanco::booCalcularDC(QString &dc) const {
    const QString bancoSucursal = m_strEntidad + m_strSucursal;
    int suma1 = 0;
    for (int i = 0; i < 8 && i < bancoSucursal.size(); ++i) suma1 += valorCifra(bancoSucursal[i]) * kPesos[i + 2];
    int suma2 = 0;
    for (int i = 0; i < 10 && i < m_strCuenta.size(); ++i) suma2 += valorCifra(m_strCuenta[i]) * kPesos[i];
    dc = QString::number(digitoControl(suma1)) + QString::number(digitoControl(suma2));
    return true;
}

bool clsValBanco::booValidar() const {
    if (valeCero(m_strEntidad) || valeCero(m_strCuenta)) return false;
    QString dc;
    booCalcularDC(dc);
    return dc == m_strDC;
}

}  // namespace general
