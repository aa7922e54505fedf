// The parameter entry window, driven offscreen: its rows built from the
// definitions, what it remembers in ~FicPar.ini, acceptance and cancel.

#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "printing/FuncModuloImpresion.h"
#include "printing/clsGestorParametros.h"
#include "printing/frmCargarParametros.h"
#include "printing/tests/ServiciosTestSupport.h"
#include "testing/TestScope.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

using printing::clsGestorParametros;
using printing::frmCargarParametros;
using servicios_test::escribir;
using testing_support::ScopedRecordingBoxes;
namespace FMI = printing::FuncModuloImpresion;

namespace {

// Splits one definition line at "|" into nine items. In the lines used here the third is the
// section, the fourth the entry that also serves as label, the fifth the name and the ninth the
// entry control.
core::ColeccionPtr definicion(const QString &linea) {
    auto d = core::Coleccion::create();
    FMI::booDescomponerLinea(linea, *d, QStringLiteral("|"), 9);
    return d;
}

void agregar(frmCargarParametros &v, const QString &linea) {
    // Keyed by the fifth item, the name, because acceptance looks a definition up by the name in
    // the field's "Tag".
    const auto d = definicion(linea);
    v.colPlantillaForm->Add(d, d->Item(5).toString());
}

template <class T>
T *control(QWidget &v, const QString &nombre) {
    return v.findChild<T *>(nombre);
}

// Runs the action on the first top-level widget of type T once it is shown.
template <class T>
void alMostrarse(std::function<void(T *)> accion) {
    // Must be called before the code that opens the window: a modal window holds its caller until
    // it closes, so only an action queued beforehand can drive it. The scope object is the timer's
    // context; once it is destroyed, a pending action no longer runs.
    QTimer::singleShot(0, testing_support::testScope(), [accion] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // The visibility test matters for the file dialog, which exists, hidden, from the
            // moment the parameter window is constructed.
            if (auto *t = qobject_cast<T *>(w); t && t->isVisible()) {
                accion(t);
                return;
            }
        }
        // Nothing suitable is shown yet, so it tries again on a later pass of the event loop.
        alMostrarse<T>(accion);
    });
}

struct VentanaParametros : ::testing::Test {
    QTemporaryDir dir;
    void SetUp() override {
        // Comes before any window is made, because the constructor fixes the INI path from this
        // folder. Each test thus starts without remembered values.
        platform::setWindowsFolder(dir.path());
        FMI::setImpresoras({[] {
                                return QStringList{QStringLiteral("Láser 1"), QStringLiteral("PDF")};
                            },
                            [] { return QStringLiteral("Láser 1"); }});
    }
    void TearDown() override {
        platform::setWindowsFolder(QString());
        FMI::setImpresoras({});
    }
    QString ini() const { return dir.filePath(QStringLiteral("~FicPar.ini")); }
};

// Five definitions make three rows: "XYZ" and the lower-case "sfc" are passed over, and the fifth
// definition becomes row 3.
TEST_F(VentanaParametros, RowsOnlyForTheThreeEntryControls) {
    frmCargarParametros v;
    EXPECT_EQ(v.strFicheroINI, ini());
    agregar(v, QStringLiteral("S|TXT|Parametros|FICHERODATOS|F_DATOS|1|||TXT"));
    agregar(v, QStringLiteral("N|TXT|Parametros|IMPRESORA|IMPRESORA|2|||PRI"));
    agregar(v, QStringLiteral("N|TXT|Parametros|OTRO|OTRO|3|||XYZ"));
    agregar(v, QStringLiteral("N|TXT|Parametros|MINUSCULA|MINUSCULA|4|||sfc"));
    agregar(v, QStringLiteral("S|TXT|Parametros|FICHEROERRORES|F_ERRORES|5|||SFC"));
    ASSERT_TRUE(v.booCrearControles());

    auto *txt1 = control<QLineEdit>(v, QStringLiteral("txtEntradaParametro_1"));
    auto *cbo2 = control<QComboBox>(v, QStringLiteral("cboLista_2"));
    auto *txt3 = control<QLineEdit>(v, QStringLiteral("txtEntradaParametro_3"));
    auto *cmd3 = control<QPushButton>(v, QStringLiteral("cmdEscogerFichero_3"));
    ASSERT_TRUE(txt1 && cbo2 && txt3 && cmd3);
    EXPECT_FALSE(control<QWidget>(v, QStringLiteral("lblEntradaTexto_4")));
    // Rows start at 200 and follow every 500 twips.
    EXPECT_EQ(frmCargarParametros::rectTwips(txt1).top(), 200);
    EXPECT_EQ(frmCargarParametros::rectTwips(cbo2).top(), 700);
    EXPECT_EQ(frmCargarParametros::rectTwips(txt3).top(), 1200);
    EXPECT_EQ(frmCargarParametros::rectTwips(cmd3), QRect(7980, 1200, 435, 315));
    EXPECT_EQ(frmCargarParametros::rectTwips(control<QLabel>(v, QStringLiteral("lblEntradaTexto_2"))),
              QRect(180, 750, 3075, 255));
    EXPECT_EQ(control<QLabel>(v, QStringLiteral("lblEntradaTexto_3"))->text(), QStringLiteral("FICHEROERRORES:"));
    // Three rows: 3 * 500 + 700 = 2200. The buttons are placed from the bottom edge, at 2200 -
    // 1450 = 750 and 2200 - 1000 = 1200.
    EXPECT_EQ(frmCargarParametros::rectTwips(&v).height(), 2200);
    EXPECT_EQ(frmCargarParametros::rectTwips(v.cmdAceptar).top(), 750);
    EXPECT_EQ(frmCargarParametros::rectTwips(v.cmdCancelar).top(), 1200);
    EXPECT_EQ(txt3->property("Tag").toString(), QStringLiteral("F_ERRORES"));

    // Tab positions: label, field (and button) per row.
    EXPECT_EQ(control<QLabel>(v, QStringLiteral("lblEntradaTexto_3"))->property("TabIndex").toInt(), 4);
    EXPECT_EQ(txt3->property("TabIndex").toInt(), 5);
    EXPECT_EQ(cmd3->property("TabIndex").toInt(), 6);
    // The focus chain also holds widgets that take no focus, such as the labels, so these are
    // stepped over.
    QWidget *siguiente = txt1->nextInFocusChain();
    while (siguiente && siguiente->focusPolicy() == Qt::NoFocus) siguiente = siguiente->nextInFocusChain();
    // An editable list has a line edit inside it, which may be the next widget to take the focus;
    // either one counts as row 2.
    EXPECT_TRUE(siguiente == cbo2 || siguiente->parentWidget() == cbo2);
    EXPECT_TRUE(v.cmdAceptar->isDefault());
    EXPECT_TRUE(v.txtEntradaParametro_0->isHidden());
    EXPECT_EQ(cbo2->count(), 2);
    EXPECT_TRUE(cbo2->isEditable());
}

// The limit comes from the window's height as a 16-bit number: 64 rows need 32700 twips, 65 would
// need 33200, above 32767.
TEST_F(VentanaParametros, MoreThanSixtyFourRowsDoNotFit) {
    for (int filas : {64, 65}) {
        // A new recorder for each turn, so the box counts of 64 and 65 rows do not mix.
        ScopedRecordingBoxes cajas;
        frmCargarParametros v;
        for (int i = 1; i <= filas; ++i) agregar(v, QStringLiteral("N|TXT|S|E%1|P%1|%1|||TXT").arg(i));
        EXPECT_EQ(v.booCrearControles(), filas == 64);
        if (filas == 64) {
            EXPECT_EQ(frmCargarParametros::rectTwips(&v).height(), 32700);
            EXPECT_EQ(cajas->count(), 0);
        } else {
            ASSERT_EQ(cajas->count(), 1);
            EXPECT_EQ(cajas->last().title, QStringLiteral("booCrearControles"));
            EXPECT_EQ(cajas->last().buttons, platform::Buttons::OKCancel);
        }
    }

    // Through the parameter manager: the window is not shown, the read fails.
    QString lineas;
    for (int i = 1; i <= 65; ++i) lineas += QStringLiteral("N|TXT|S|E%1|P%1|%1|||TXT\r\n").arg(i);
    clsGestorParametros gestor;
    ASSERT_TRUE(gestor.booCargar_FicConfiguracion(escribir(dir, QStringLiteral("c.txt"), lineas)));
    ScopedRecordingBoxes cajas;
    bool aceptado = false;
    // No action is queued for a window here: the failure in building the rows must end the call
    // before one is shown, or the test would wait for a user.
    EXPECT_FALSE(gestor.booCargar_FicParametros(QString(), aceptado));
    EXPECT_EQ(servicios_test::titulos(*cajas), QStringList{QStringLiteral("booCrearControles")});
}

struct Configurado : VentanaParametros {
    clsGestorParametros gestor;
    // Four definitions, three of them with a row. The fourth has an empty entry control, so its
    // value "ANSI" can come only from the default in its line; IDIOMA has a row as well as the
    // default "C".
    void SetUp() override {
        VentanaParametros::SetUp();
        ASSERT_TRUE(gestor.booCargar_FicConfiguracion(
            escribir(dir, QStringLiteral("c.txt"),
                     QStringLiteral("S|TXT|Parametros|FICHERODATOS|F_DATOS|1|||SFC\r\n"
                                    "N|TXT|Parametros|IMPRESORA|IMPRESORA|2||$(PRINTER)|PRI\r\n"
                                    "N|TXT|Parametros|IDIOMA|IDIOMA|3||C|TXT\r\n"
                                    "N|TXT|Parametros|TIPOCARACTERES|TIPO_CARACTERES|4||ANSI|\r\n"))));
    }
    bool leer(bool &aceptado) { return gestor.booCargar_FicParametros(QString(), aceptado); }
};

TEST_F(Configurado, AcceptanceWritesEveryRowAndTheNextWindowStartsWithIt) {
    // Row 3 is left untouched on purpose, to see what an empty entry does. The printer typed in
    // row 2 is not one of the two installed ones, and must be accepted all the same.
    alMostrarse<frmCargarParametros>([](frmCargarParametros *v) {
        EXPECT_EQ(control<QLineEdit>(*v, QStringLiteral("txtEntradaParametro_1"))->text(), QString());
        control<QLineEdit>(*v, QStringLiteral("txtEntradaParametro_1"))->setText(QStringLiteral("/tmp/d.txt"));
        control<QComboBox>(*v, QStringLiteral("cboLista_2"))->setEditText(QStringLiteral("No instalada"));
        v->cmdAceptar->click();
    });
    bool aceptado = false;
    ASSERT_TRUE(leer(aceptado));
    EXPECT_TRUE(aceptado);
    // The file the window wrote has become the parameter file of the run.
    EXPECT_EQ(gestor.strFicheroParametros, ini());
    EXPECT_EQ(gestor.strParametro(QStringLiteral("F_DATOS")), QStringLiteral("/tmp/d.txt"));
    EXPECT_EQ(gestor.strParametro(QStringLiteral("IMPRESORA")), QStringLiteral("No instalada"));
    // An empty row is written empty and the run takes the default.
    EXPECT_EQ(platform::iniKeys(ini(), QStringLiteral("Parametros")),
              (QStringList{QStringLiteral("FICHERODATOS"), QStringLiteral("IMPRESORA"), QStringLiteral("IDIOMA")}));
    EXPECT_EQ(gestor.strParametro(QStringLiteral("IDIOMA")), QStringLiteral("C"));
    // A parameter without a row is not written by the window.
    EXPECT_EQ(gestor.strParametro(QStringLiteral("TIPO_CARACTERES")), QStringLiteral("ANSI"));

    QString vista;
    // The texts are copied out while the window is alive; after the call it can no longer be
    // asked.
    alMostrarse<frmCargarParametros>([&vista](frmCargarParametros *v) {
        vista = control<QLineEdit>(*v, QStringLiteral("txtEntradaParametro_1"))->text() + u'|' +
                control<QComboBox>(*v, QStringLiteral("cboLista_2"))->currentText();
        v->cmdCancelar->click();
    });
    // Cancelling does not make the read fail: the result is true, and only aceptado tells that the
    // user did not accept.
    EXPECT_TRUE(leer(aceptado));
    EXPECT_FALSE(aceptado);
    EXPECT_EQ(vista, QStringLiteral("/tmp/d.txt|No instalada"));
    // Cancelled, the values stored by the earlier acceptance are still read.
    EXPECT_EQ(gestor.strParametro(QStringLiteral("F_DATOS")), QStringLiteral("/tmp/d.txt"));
}

// Closing runs neither button's handler, so booAceptar keeps its initial false. The variable
// starts as true to show that the call really sets it.
TEST_F(Configurado, ClosingFromTheTitleBarIsNoAcceptance) {
    alMostrarse<frmCargarParametros>([](frmCargarParametros *v) {
        control<QLineEdit>(*v, QStringLiteral("txtEntradaParametro_1"))->setText(QStringLiteral("x"));
        v->close();
    });
    bool aceptado = true;
    EXPECT_TRUE(leer(aceptado));
    EXPECT_FALSE(aceptado);
    // Only acceptance writes, so the typed "x" leaves no file behind.
    EXPECT_FALSE(QFile::exists(ini()));
}

TEST_F(Configurado, AFailedWriteKeepsTheWindowOpen) {
    // Writing an INI file at a path taken by a folder fails, which drives the acceptance into its
    // error branch.
    ASSERT_TRUE(QDir().mkpath(ini()));  // a folder where the file should be
    bool abierta = false, aceptar = true;
    alMostrarse<frmCargarParametros>([&](frmCargarParametros *v) {
        v->cmdAceptar->click();
        // Visibility and flag are read right after the click, inside the action. The window must
        // then be cancelled, since the failed acceptance leaves it open and the call below would
        // not return.
        abierta = v->isVisible();
        aceptar = v->booAceptar;
        v->cmdCancelar->click();
    });
    bool aceptado = true;
    // The result of the read is not tested; this case is about the window's state and aceptado.
    leer(aceptado);
    EXPECT_TRUE(abierta);
    EXPECT_FALSE(aceptar);
    EXPECT_FALSE(aceptado);
}

// Two rounds on the same row: the first dialog is rejected and must leave "antes" in place, the
// second is accepted and must replace it with the chosen path.
TEST_F(Configurado, TheFileChooserFillsItsRowOrLeavesIt) {
    const QString elegido = escribir(dir, QStringLiteral("datos.txt"), QStringLiteral("x"));
    QStringList textos;
    alMostrarse<frmCargarParametros>([&](frmCargarParametros *v) {
        auto *caja = control<QLineEdit>(*v, QStringLiteral("txtEntradaParametro_1"));
        caja->setText(QStringLiteral("antes"));
        auto *boton = control<QPushButton>(*v, QStringLiteral("cmdEscogerFichero_1"));
        // Cancelled: the text stays.
        alMostrarse<QFileDialog>([&](QFileDialog *d) {
            textos << d->windowTitle();
            d->reject();
        });
        // The click returns only when the file dialog has closed, so the dialog's action is queued
        // before it and the row's text can be read straight after.
        boton->click();
        textos << caja->text();
        alMostrarse<QFileDialog>([&](QFileDialog *d) {
            // The click handler needs both steps: the signal hands over the name, and the Accepted
            // result lets it be used. done is called by its name through the meta-object because
            // QFileDialog declares it protected.
            emit d->fileSelected(elegido);  // what the dialog tells on acceptance
            QMetaObject::invokeMethod(d, "done", Q_ARG(int, QDialog::Accepted));
        });
        boton->click();
        textos << caja->text();
        v->cmdCancelar->click();
    });
    bool aceptado = false;
    leer(aceptado);
    // In order: the chooser's title, the text kept after the rejection and the path taken after
    // the acceptance.
    EXPECT_EQ(textos, (QStringList{QStringLiteral("Seleccione un Archivo"), QStringLiteral("antes"), elegido}));
}

}  // namespace
