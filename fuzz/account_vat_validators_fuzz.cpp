// A bank account and another member state's VAT number as the user types
// them: "bank|branch|control|account|country|number". Any text must be
// answered without a crash; the account's formatting must not change its
// verdict, one pair of control digits at most may fit an account, and a VAT
// number's verdict must not depend on the blanks around it.
#include "general/ClsValNifIntra.h"
#include "general/clsValBanco.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

bool cifras(const QString &texto) {
    if (texto.isEmpty()) return false;
    for (QChar c : texto)
        if (c < u'0' || c > u'9') return false;
    return true;
}

void cuenta(const QStringList &partes) {
    general::clsValBanco banco;
    banco.strEntidad(partes.value(0));
    banco.strSucursal(partes.value(1));
    banco.strDC(partes.value(2));
    banco.strCuenta(partes.value(3));
    const bool valida = banco.booValidar();

    // What it stored, given again, is stored as it is and judged the same.
    general::clsValBanco otra;
    otra.strEntidad(banco.strEntidad());
    otra.strSucursal(banco.strSucursal());
    otra.strDC(banco.strDC());
    otra.strCuenta(banco.strCuenta());
    check(otra.strEntidad() == banco.strEntidad() && otra.strSucursal() == banco.strSucursal() &&
          otra.strDC() == banco.strDC() && otra.strCuenta() == banco.strCuenta());
    check(otra.booValidar() == valida);
    if (valida) check(cifras(banco.strDC()) && banco.strDC().size() == 2);

    // Of the hundred pairs of control digits, at most one fits, and one
    // does when every part is its width of digits and bank and number are
    // not zero.
    const bool juzgable = cifras(banco.strEntidad()) && cifras(banco.strSucursal()) && cifras(banco.strCuenta()) &&
                          banco.strEntidad().size() == 4 && banco.strSucursal().size() == 4 &&
                          banco.strCuenta().size() == 10 && banco.strEntidad() != u"0000" &&
                          banco.strCuenta() != u"0000000000";
    int encajan = 0;
    for (int dc = 0; dc < 100; ++dc) {
        otra.strDC(QStringLiteral("%1").arg(dc, 2, 10, QLatin1Char('0')));
        if (otra.booValidar()) ++encajan;
    }
    check(encajan <= 1 && (!juzgable || encajan == 1));
}

void nifIntracomunitario(const QString &pais, const QString &numero) {
    general::ClsValNifIntra nif;
    nif.strCodPais(pais);
    nif.strNifIntraComunitario(numero);
    const bool valido = nif.booValidarNifIntracomunitario();
    nif.strCodPais(QStringLiteral(" ") + pais + QStringLiteral("  "));
    nif.strNifIntraComunitario(QStringLiteral("  ") + numero + QStringLiteral(" "));
    check(nif.booValidarNifIntracomunitario() == valido);
    if (valido) {
        const QString codigo = pais.trimmed();
        check(codigo.size() == 2 && codigo[0].isUpper() && codigo[1].isUpper());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QStringList partes = text.split(u'|');
    cuenta(partes);
    nifIntracomunitario(partes.value(4), partes.value(5));
    return 0;
}
