// The screen-table rows of the summary, causes and representative screens
// against the forms themselves: every bound control exists with its kind,
// every bound property is an object property, every caption row names a
// control, and no designer "_" is left on a shown caption.

#include "corvane/forms/F_CAUSA.h"
#include "corvane/forms/F_DECLARANTE.h"
#include "corvane/forms/F_REPRESENTANTE.h"
#include "corvane/forms/F_RES_036.h"

#include "corvane/lib/tests/EntornoPrograma.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <functional>

#include "screens/chkSiNo.h"
#include "screens/ctlTextBox.h"

using namespace corvane_test;
namespace F = corvane::forms;

namespace {

bool booDeTipo(QObject *o, const QString &tipo) {
    if (tipo == "LABEL") return qobject_cast<QLabel *>(o);
    if (tipo == "CHECK") return qobject_cast<QCheckBox *>(o);
    if (tipo == "OPTION") return qobject_cast<QRadioButton *>(o);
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

TEST(PantallasResumen, RowsMatchTheForms) {
    EntornoPrograma e;
    Conexion ref(e.rutaReferencia());
    const std::pair<const char *, std::function<QWidget *()>> pantallas[] = {
        {"F_RES_036", [] { return new F::F_RES_036; }},
        {"F_CAUSA", [] { return new F::F_CAUSA; }},
        {"F_REPRESENTANTE", [] { return new F::F_REPRESENTANTE; }},
        {"F_DECLARANTE", [] { return new F::F_DECLARANTE; }},
    };
    QStringList propiedades = ref.filas("SELECT OBJETO || '.' || CAMPO FROM OBJETOS");
    for (const auto &[pantalla, crear] : pantallas) {
        SCOPED_TRACE(pantalla);
        std::unique_ptr<QWidget> f(crear());
        const QStringList enlaces = ref.filas(
            QStringLiteral("SELECT OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL FROM INTERFACES_PAN WHERE PANTALLA = '%1'")
                .arg(pantalla));
        EXPECT_FALSE(enlaces.isEmpty());
        for (const QString &fila : enlaces) {
            const QStringList c = fila.split(u'|');
            QObject *control = f->findChild<QObject *>(nombre(c[2], c[3]));
            EXPECT_TRUE(control && booDeTipo(control, c[4])) << fila.toStdString();
            EXPECT_TRUE(propiedades.contains(c[0] + u'.' + c[1], Qt::CaseInsensitive)) << fila.toStdString();
        }
        const QStringList captions = ref.filas(
            QStringLiteral("SELECT CONTROL, INDICE, TIPOCONTROL, DES_CAS, DES_EUS FROM DEFINICIONES_PAN WHERE PANTALLA = '%1'")
                .arg(pantalla));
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
