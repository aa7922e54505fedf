// The screen-table rows of the two form-037 screens against the forms: every
// bound control exists with its kind, every bound property is an object
// property, every caption row names a control, no caption keeps the
// designer "_", and the bindings are the ones the screens rely on.

#include "corvane/forms/F_DEC_037.h"
#include "corvane/forms/F_RES_037.h"

#include "corvane/lib/tests/EntornoPrograma.h"
#include "screens/chkSiNo.h"
#include "screens/ctlTextBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

using namespace corvane_test;
namespace F = corvane::forms;

namespace {

bool booDeTipo(QObject *o, const QString &tipo) {
    if (tipo == "LABEL") return qobject_cast<QLabel *>(o);
    if (tipo == "CHECK") return qobject_cast<QCheckBox *>(o);
    if (tipo == "BOTON") return qobject_cast<QPushButton *>(o);
    if (tipo == "FRAME") return qobject_cast<QGroupBox *>(o);
    if (tipo == "TEXTBOX") return qobject_cast<QLineEdit *>(o);
    if (tipo == "CUSTOM_TEXTBOX") return qobject_cast<screens::ctlTextBox *>(o);
    if (tipo == "CUSTOM_SINO") return qobject_cast<screens::chkSiNo *>(o);
    return false;
}

QString nombre(const QString &control, const QString &indice) {
    return indice.toInt() < 0 ? control : control + u'_' + indice;
}

}  // namespace

TEST(Pantallas037, RowsMatchTheForms) {
    EntornoPrograma e;
    Conexion ref(e.rutaReferencia());
    const std::pair<const char *, std::function<QWidget *()>> pantallas[] = {
        {"F_DEC_037", [] { return new F::F_DEC_037; }},
        {"F_RES_037", [] { return new F::F_RES_037; }},
    };
    const QStringList propiedades = ref.filas("SELECT OBJETO || '.' || CAMPO FROM OBJETOS");
    for (const auto &[pantalla, crear] : pantallas) {
        SCOPED_TRACE(pantalla);
        std::unique_ptr<QWidget> f(crear());
        const QStringList enlaces = ref.filas(
            QStringLiteral("SELECT OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL FROM INTERFACES_PAN WHERE PANTALLA = '%1'")
                .arg(pantalla));
        for (const QString &fila : enlaces) {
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
    // The bindings the two screens rely on.
    const auto enlace = [&](const char *pantalla, const char *control) {
        return ref.filas(QStringLiteral("SELECT PROPIEDAD, FORMATO FROM INTERFACES_PAN WHERE PANTALLA = '%1' AND "
                                        "CONTROL || '_' || INDICE = '%2'")
                             .arg(pantalla, control))
            .value(0);
    };
    EXPECT_EQ(ref.valor("SELECT COUNT(*) FROM INTERFACES_PAN WHERE PANTALLA = 'F_DEC_037'"), "24");
    EXPECT_TRUE(enlace("F_DEC_037", "txt_0").startsWith("EPI_PAN|"));
    EXPECT_TRUE(enlace("F_DEC_037", "txtAct_0").startsWith("EPI_DES|"));
    EXPECT_TRUE(enlace("F_DEC_037", "txt_1").startsWith("INI_FECHA|"));
    EXPECT_TRUE(enlace("F_DEC_037", "txt_2").startsWith("EPI_COD|"));
    EXPECT_EQ(ref.valor("SELECT LONGITUD FROM INTERFACES_PAN_FORMATOS WHERE FORMATO = "
                        "(SELECT FORMATO FROM INTERFACES_PAN WHERE PANTALLA = 'F_DEC_037' AND CONTROL = 'txt' AND INDICE = 1)"),
              "10");
    EXPECT_EQ(ref.valor("SELECT SEPARADORES_MILES FROM INTERFACES_PAN_FORMATOS WHERE FORMATO = "
                        "(SELECT FORMATO FROM INTERFACES_PAN WHERE PANTALLA = 'F_DEC_037' AND CONTROL = 'txt' AND INDICE = 2)"),
              "S");
    EXPECT_TRUE(enlace("F_RES_037", "chk_0").startsWith("MOD_IVA|"));
    EXPECT_TRUE(enlace("F_RES_037", "chk_1").startsWith("MOD_RENTA|"));
    EXPECT_EQ(ref.valor("SELECT COUNT(*) FROM INTERFACES_PAN WHERE PANTALLA = 'F_RES_037'"), "2");
}
