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

#include "corvane/lib/tests/EntornoPrograma.h"
#include "screens/chkSiNo.h"
#include "screens/ctlTextBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <functional>

using namespace corvane_test;
namespace F = corvane::forms;

namespace {

bool booDeTipo(QObject *o, const QString &tipo) {
    if (tipo == "LABEL") return qobject_cast<QLabel *>(o);
    if (tipo == "CHECK") return qobject_cast<QCheckBox *>(o);
    if (tipo == "BOTON") return qobject_cast<QPushButton *>(o);
    if (tipo == "FRAME") return qobject_cast<QGroupBox *>(o);
    if (tipo == "CUSTOM_TEXTBOX") return qobject_cast<screens::ctlTextBox *>(o);
    if (tipo == "CUSTOM_SINO") return qobject_cast<screens::chkSiNo *>(o);
    return false;
}

QString nombre(const QString &control, const QString &indice) {
    return indice.toInt() < 0 ? control : control + u'_' + indice;
}

}  // namespace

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
    const QStringList propiedades = ref.filas("SELECT OBJETO || '.' || CAMPO FROM OBJETOS");
    for (const auto &[pantalla, crear] : pantallas) {
        SCOPED_TRACE(pantalla);
        std::unique_ptr<QWidget> f(crear());
        EXPECT_EQ(f->objectName(), pantalla);
        for (const QString &fila : ref.filas(QStringLiteral("SELECT OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL "
                                                            "FROM INTERFACES_PAN WHERE PANTALLA = '%1'")
                                                 .arg(pantalla))) {
            const QStringList c = fila.split(u'|');
            QObject *control = f->findChild<QObject *>(nombre(c[2], c[3]));
            EXPECT_TRUE(control && booDeTipo(control, c[4])) << fila.toStdString();
            EXPECT_TRUE(propiedades.contains(c[0] + u'.' + c[1], Qt::CaseInsensitive)) << fila.toStdString();
        }
        const QStringList captions = ref.filas(
            QStringLiteral("SELECT CONTROL, INDICE, TIPOCONTROL, DES_CAS, DES_EUS FROM DEFINICIONES_PAN WHERE PANTALLA = '%1'")
                .arg(pantalla));
        EXPECT_FALSE(captions.isEmpty());
        for (const QString &fila : captions) {
            const QStringList c = fila.split(u'|');
            if (c[2] == "FORM") {
                EXPECT_EQ(c[0], pantalla);
            } else {
                QObject *control = f->findChild<QObject *>(nombre(c[0], c[1]));
                EXPECT_TRUE(control && booDeTipo(control, c[2])) << fila.toStdString();
            }
            EXPECT_FALSE(c[3].endsWith(u'_') || c[4].endsWith(u'_')) << fila.toStdString();
        }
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
            QStringLiteral("SELECT PROPIEDAD FROM INTERFACES_PAN WHERE PANTALLA = '%1' AND CONTROL = '%2' ORDER BY INDICE")
                .arg(g.item, g.grid));
        EXPECT_EQ(enlaces, orden);
        std::unique_ptr<QWidget> f(g.crear());
        auto *tabla = f->findChild<QTableWidget *>(g.grid);
        ASSERT_TRUE(tabla);
        EXPECT_EQ(tabla->columnCount(), orden.size());
    }
}
