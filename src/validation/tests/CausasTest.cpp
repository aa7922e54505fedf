// The causes screen over a reference database of our own whose declaration
// carries the cause boxes 7 to 30.
#include "validation/tests/Entorno.h"

using namespace validation_test;

namespace {

// Builds the rows of a small reference database holding just what the causes screen needs. The
// error codes loaded are the seven that the table below expects, so a case expecting a new code
// needs it added here.
QString filasCausas() {
    QString s = filaObjeto("DECLARACION", 1) + filaObjeto("DECLARANTE", 2) + filasErrores({1, 22, 31, 37, 49, 51, 64});
    // Numbers the declaration's properties. The lambda and the later rows share it, so each row
    // gets the next number and none is repeated.
    int n = 0;
    auto marca = [&](const QString &campo, int partida) {
        s += filaPropiedad("DECLARACION", campo.toLatin1(), ++n, "STR", "N", "N", "X", partida, "MARCA");
    };
    marca("SOL_ALT_CEN", 7);
    marca("COM_INI_EFEC", 8);
    // Boxes 9 to 29 are named after their number, so C18 is box 18, the first of the
    // modifications. Box 15 is left out because the declarant's ESC takes it below.
    for (int p = 9; p <= 29; ++p)
        if (p != 15) marca(QStringLiteral("C%1").arg(p), p);
    marca("CESE", 30);
    // Box number 0 keeps these marks outside the range 7 to 30, so marking one does not count as a
    // cause.
    for (const char *c : {"COND_EMP", "ABON_REN", "ADQ_INTR", "PER_NO_EST", "PER_SOC"}) marca(c, 0);
    for (const char *c : {"INI_FECHA", "MOD_FECHA", "CESE_FECHA"})
        s += filaPropiedad("DECLARACION", c, ++n, "STR", "N", "", "", 0, "FECHA");
    s += filaPropiedad("DECLARACION", "CESE_CAUSA", ++n, "STR", "N", "", "", 0, "TEXTO");
    s += filaPropiedad("DECLARACION", "OBL6", ++n, "STR", "S", "", "", 0, "TEXTO", "6");
    // No case fills OBL7, yet the correct case expects no error. Emptying OBL6 does give error 1,
    // so a required property is checked here only when it belongs to "6".
    s += filaPropiedad("DECLARACION", "OBL7", ++n, "STR", "S", "", "", 0, "TEXTO", "7");
    // A box number of another object is no cause of the declaration.
    s += filaPropiedad("DECLARANTE", "ESC", 1, "STR", "N", "S", "", 15, "TEXTO");
    return s;
}

const char *K = "DECLARACION";

class Causas : public ::testing::TestWithParam<CasoValidador> {};

TEST_P(Causas, Entradas) {
    const CasoValidador &c = GetParam();
    ReferenciaPrueba ref{filasCausas()};
    Entorno e{ref.ruta()};
    auto decl = e.objeto(K);
    // One marked cause and the required text make a declaration that passes. The case's values
    // come afterwards and can undo either, as C9 set to "N" does to get error 37.
    for (const Ajuste &a : std::vector<Ajuste>{{K, "C9", "S"}, {K, "OBL6", "x"}})
        e.poner(*decl, K, a.propiedad, a.valor);
    for (const Ajuste &a : c.ajustes) e.poner(*decl, K, a.propiedad, a.valor);
    core::Coleccion datos;
    // Printing must not change the outcome. Each pass takes a new list, as entries left from the
    // first would otherwise appear twice in the second.
    for (bool imprimir : {false, true}) {
        auto lista = e.lista();
        EXPECT_EQ(e.v036.booValidarCausas(*decl, datos, *lista, imprimir), c.esperado.empty());
        EXPECT_EQ(entradas(*lista), c.esperado);
    }
    EXPECT_EQ(e.boxes->count(), 0);
}

// Dates must fall in 2005 with a four-digit year: 31-12-2004, 1-1-2006 and 15-03-05 give error 51,
// while 2-2-2005 passes without leading zeros. Three marked modifications without a date give a
// single error 49. The cessation boxes are looked at only when CESE is "S", so a date of 2003
// alone passes. The last row fixes the order of the entries: required boxes, start, cessation.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Causas,
    ::testing::Values(
        CasoValidador{"Correcta", {}, {}},
        CasoValidador{"SinCausa", {{K, "C9", "N"}}, {{37, K, "SOL_ALT_CEN"}}},  // box 15 is the declarant's
        CasoValidador{"ObligatorioDel036", {{K, "OBL6", ""}}, {{1, K, "OBL6"}}},
        CasoValidador{"InicioVacioSinComienzo", {{K, "COM_INI_EFEC", "N"}}, {}},
        CasoValidador{"InicioVacioConComienzo", {{K, "COM_INI_EFEC", "S"}}, {{22, K, "INI_FECHA"}}},
        CasoValidador{"InicioDe2004", {{K, "INI_FECHA", "31-12-2004"}}, {{51, K, "INI_FECHA", "31-12-2004"}}},
        CasoValidador{"InicioConAnoDeDosCifras", {{K, "INI_FECHA", "15-03-05"}}, {{51, K, "INI_FECHA", "15-03-05"}}},
        CasoValidador{"InicioDelEjercicio", {{K, "INI_FECHA", "15-03-2005"}}, {}},
        CasoValidador{
            "ModificacionSinFecha", {{K, "C18", "S"}, {K, "C20", "S"}, {K, "C29", "S"}}, {{49, K, "MOD_FECHA"}}},
        CasoValidador{"ModificacionFechadaSinCasilla", {{K, "MOD_FECHA", "01-02-2005"}}, {}},
        CasoValidador{"SinCeseNoSeMiraElCese", {{K, "CESE_FECHA", "01-01-2003"}}, {}},
        CasoValidador{"CeseVacio", {{K, "CESE", "S"}}, {{31, K, "CESE_FECHA"}, {31, K, "CESE_CAUSA"}}},
        CasoValidador{"CeseDeOtroAno",
                      {{K, "CESE", "S"}, {K, "CESE_FECHA", "1-1-2006"}, {K, "CESE_CAUSA", "CIERRE"}},
                      {{51, K, "CESE_FECHA", "1-1-2006"}}},
        CasoValidador{"AltaSinMotivo", {{K, "C9", "N"}, {K, "SOL_ALT_CEN", "S"}}, {{64, K, "SOL_ALT_CEN"}}},
        CasoValidador{"AltaConMotivo", {{K, "SOL_ALT_CEN", "S"}, {K, "PER_SOC", "S"}}, {}},
        CasoValidador{"VariasReglas",
                      {{K, "C9", "N"},
                       {K, "OBL6", ""},
                       {K, "INI_FECHA", "1-1-2004"},
                       {K, "CESE", "S"},
                       {K, "CESE_FECHA", "2-2-2005"}},
                      {{1, K, "OBL6"}, {51, K, "INI_FECHA", "1-1-2004"}, {31, K, "CESE_CAUSA"}}}),
    [](const auto &info) { return std::string(info.param.nombre); });

}  // namespace
