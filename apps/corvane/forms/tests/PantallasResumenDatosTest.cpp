// The screen-table rows of the summary, causes and representative screens
// against the forms themselves: every bound control exists with its kind,
// every bound property is an object property, every caption row names a
// control, and no designer "_" is left on a shown caption.

#include "corvane/forms/F_CAUSA.h"
#include "corvane/forms/F_DECLARANTE.h"
#include "corvane/forms/F_REPRESENTANTE.h"
#include "corvane/forms/F_RES_036.h"

#include "FilasPantalla.h"

#include <functional>

using namespace corvane_test;
using namespace corvane_forms_test;
namespace F = corvane::forms;

TEST(PantallasResumen, RowsMatchTheForms) {
    EntornoPrograma e;
    Conexion ref(e.rutaReferencia());
    const std::pair<const char *, std::function<QWidget *()>> pantallas[] = {
        {"F_RES_036", [] { return new F::F_RES_036; }},
        {"F_CAUSA", [] { return new F::F_CAUSA; }},
        {"F_REPRESENTANTE", [] { return new F::F_REPRESENTANTE; }},
        {"F_DECLARANTE", [] { return new F::F_DECLARANTE; }},
    };
    for (const auto &[pantalla, crear] : pantallas) {
        SCOPED_TRACE(pantalla);
        std::unique_ptr<QWidget> f(crear());
        ComprobarFilasPantalla(ref, QString::fromLatin1(pantalla), *f, {.booConEnlaces = true, .booConTitulos = false});
    }
}
