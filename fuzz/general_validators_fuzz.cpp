// Whatever a user types into an identifier, date or number box: the
// validators must answer without a crash, and their verdicts must agree
// with each other and with the calendar.
#include "general/FuncionesBasicas.h"
#include "general/clsValFecha.h"
#include "general/clsValNIF.h"
#include "general/clsValNumFijo.h"
#include "general/clsValNumero.h"

#include <QDate>
#include <cstdlib>

namespace {
void check(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    general::clsValNIF nif;
    nif.strValor(text);
    check(!nif.booVal_Correcto() || nif.booPF() || nif.booPJ());
    check(!(nif.booPF() && nif.booPJ()));
    nif.booAutoFormato(true);
    nif.strValorCIF(text);

    for (auto formato : {general::tipffDDMMAAAA, general::tipffaaaammdd}) {
        general::clsValFecha fecha;
        fecha.Formato(formato);
        fecha.strValor(text);
        check(!fecha.booVal_Correcto() || fecha.booFmt_Correcto());
        if (fecha.booVal_Correcto()) {
            check(QDate(fecha.intAno_con_siglo(), fecha.intMes(), fecha.intDia()).isValid());
            check(fecha.strFecha_aaaammdd().size() == 8);
        }
        if (fecha.booFmt_Correcto()) check(fecha.strFechaS().size() == 10);
    }

    general::clsValNumero numero;
    numero.strValor(text);
    if (numero.booVal_Correcto()) check(numero.strValor_Entero().size() == numero.intNum_Enteros());
    numero.strEntero_con_miles(QStringLiteral(" "));

    general::clsValNumFijo fijo;
    fijo.booAutoFormato(true);
    fijo.strValor(text);
    check(!fijo.booValCorrecto() || fijo.strLetraControl().size() == 1);

    QStringList piezas;
    const int n = general::FuncionesBasicas::intTrocear(text, QStringLiteral(","), piezas);
    check(n == 0 || piezas.size() == n);
    const QString sin = general::FuncionesBasicas::strSustituirString(text, QStringLiteral(","), QString(), true, -1);
    check(!sin.contains(u','));
    return 0;
}
