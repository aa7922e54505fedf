// The screen-table rows of the two form-037 screens against the forms: every
// bound control exists with its kind, every bound property is an object
// property, every yes/no and text box is bound, every caption row names a
// control, no caption keeps the designer "_", and the bindings are the ones
// the screens rely on.

#include "corvane/forms/F_DEC_037.h"
#include "corvane/forms/F_RES_037.h"

#include "FilasPantalla.h"

#include <functional>

using namespace corvane_test;
using namespace corvane_forms_test;
namespace F = corvane::forms;

TEST(Pantallas037, RowsMatchTheForms) {
    EntornoPrograma e;
    Conexion ref(e.rutaReferencia());
    const std::pair<const char *, std::function<QWidget *()>> pantallas[] = {
        {"F_DEC_037", [] { return new F::F_DEC_037; }},
        {"F_RES_037", [] { return new F::F_RES_037; }},
    };
    for (const auto &[pantalla, crear] : pantallas) {
        SCOPED_TRACE(pantalla);
        std::unique_ptr<QWidget> f(crear());
        ComprobarFilasPantalla(ref, QString::fromLatin1(pantalla), *f, {.booDatosEnlazados = true});
    }
    // The bindings the two screens rely on.
    const auto enlace = [&](const char *pantalla, const char *control) {
        return ref
            .filas(QStringLiteral("SELECT PROPIEDAD, FORMATO FROM INTERFACES_PAN WHERE PANTALLA = '%1' AND "
                                  "CONTROL || '_' || INDICE = '%2'")
                       .arg(pantalla, control))
            .value(0);
    };
    EXPECT_TRUE(enlace("F_DEC_037", "txt_0").startsWith("EPI_PAN|"));
    EXPECT_TRUE(enlace("F_DEC_037", "txtAct_0").startsWith("EPI_DES|"));
    EXPECT_TRUE(enlace("F_DEC_037", "txt_1").startsWith("INI_FECHA|"));
    EXPECT_TRUE(enlace("F_DEC_037", "txt_2").startsWith("EPI_COD|"));
    EXPECT_EQ(
        ref.valor(
            "SELECT LONGITUD FROM INTERFACES_PAN_FORMATOS WHERE FORMATO = "
            "(SELECT FORMATO FROM INTERFACES_PAN WHERE PANTALLA = 'F_DEC_037' AND CONTROL = 'txt' AND INDICE = 1)"),
        "10");
    EXPECT_EQ(
        ref.valor(
            "SELECT SEPARADORES_MILES FROM INTERFACES_PAN_FORMATOS WHERE FORMATO = "
            "(SELECT FORMATO FROM INTERFACES_PAN WHERE PANTALLA = 'F_DEC_037' AND CONTROL = 'txt' AND INDICE = 2)"),
        "S");
    EXPECT_TRUE(enlace("F_RES_037", "chk_0").startsWith("MOD_IVA|"));
    EXPECT_TRUE(enlace("F_RES_037", "chk_1").startsWith("MOD_RENTA|"));
    EXPECT_EQ(ref.valor("SELECT COUNT(*) FROM INTERFACES_PAN WHERE PANTALLA = 'F_RES_037'"), "2");
}
