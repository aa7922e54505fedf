// The screen-table rows of the new-declaration dialog, the activity screens
// and the annex lists against the forms themselves: every bound control
// exists with its kind, every bound property is an object property, every
// caption row names a control, no designer "_" is left on a caption, and
// each annex grid binds every property of its list item to its own column.

#include "corvane/forms/F_ACTIVIDADES.h"
#include "corvane/forms/F_ACT_FUERA_LISTA.h"
#include "corvane/forms/F_ACT_PPAL.h"
#include "corvane/forms/F_NEW_DEC.h"
#include "corvane/forms/F_SOCIOS_LISTA.h"

#include "FilasPantalla.h"

#include <QTableWidget>
#include <functional>

using namespace corvane_test;
using namespace corvane_forms_test;
namespace F = corvane::forms;

TEST(PantallasActividades, RowsMatchTheForms) {
    EntornoPrograma e;
    Conexion ref(e.rutaReferencia());
    const std::pair<const char *, std::function<QWidget *()>> pantallas[] = {
        {"F_NEW_DEC", [] { return new F::F_NEW_DEC; }},
        {"F_ACT_PPAL", [] { return new F::F_ACT_PPAL; }},
        {"F_ACTIVIDADES", [] { return new F::F_ACTIVIDADES; }},
        {"F_SOCIOS_LISTA", [] { return new F::F_SOCIOS_LISTA; }},
        {"F_PARTICIPES_LISTA", [] { return new F::F_PARTICIPES_LISTA; }},
        {"F_ACT_FUERA_LISTA", [] { return new F::F_ACT_FUERA_LISTA; }},
    };
    for (const auto &[pantalla, crear] : pantallas) {
        SCOPED_TRACE(pantalla);
        std::unique_ptr<QWidget> f(crear());
        EXPECT_EQ(f->objectName(), pantalla);
        ComprobarFilasPantalla(ref, QString::fromLatin1(pantalla), *f);
    }
}

TEST(PantallasActividades, EachAnnexGridBindsEveryItemPropertyToItsColumn) {
    EntornoPrograma e;
    Conexion ref(e.rutaReferencia());
    const struct {
        const char *item, *grid;
        std::function<QWidget *()> crear;
    } grids[] = {
        {"LST05_ITEM", "grdParticipes", [] { return new F::F_PARTICIPES_LISTA; }},
        {"LST06_ITEM", "grdSocios", [] { return new F::F_SOCIOS_LISTA; }},
        {"LST07_ITEM", "grdActividades", [] { return new F::F_ACT_FUERA_LISTA; }},
        {"LST08_ITEM", "grdEntidades", [] { return new F::F_ACT_FUERA_LISTA; }},
    };
    for (const auto &g : grids) {
        SCOPED_TRACE(g.item);
        const QStringList orden =
            ref.filas(QStringLiteral("SELECT CAMPO FROM OBJETOS WHERE OBJETO = '%1' ORDER BY ORDEN").arg(g.item));
        const QStringList enlaces = ref.filas(
            QStringLiteral(
                "SELECT PROPIEDAD FROM INTERFACES_PAN WHERE PANTALLA = '%1' AND CONTROL = '%2' ORDER BY INDICE")
                .arg(g.item, g.grid));
        EXPECT_EQ(enlaces, orden);
        std::unique_ptr<QWidget> f(g.crear());
        auto *tabla = f->findChild<QTableWidget *>(g.grid);
        ASSERT_TRUE(tabla);
        EXPECT_EQ(tabla->columnCount(), orden.size());
    }
}
