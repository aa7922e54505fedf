// The print options dialog, the message viewer and the online-filing
// prompt, driven offscreen.

#include "common/OpcionesImpresionINI.h"
#include "corvane/forms/DialogosImpresionQt.h"
#include "corvane/forms/F_IMPRESORA.h"
#include "corvane/forms/F_MOSTRAR.h"
#include "corvane/forms/F_TELZORA.h"
#include "corvane/lib/clsGeneradorImpresion.h"
#include "platform/Desktop.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "device/RecordingPrinter.h"
#include "testing/ModalDialogs.h"
#include "testing/RecordingMessageBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QApplication>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using corvane::forms::F_IMPRESORA;
using corvane::forms::F_MOSTRAR;
using corvane::forms::F_TELZORA;
namespace ini = common::OpcionesImpresionINI;

namespace {

// Runs the steps once the dialog shows, then closes it if they did not.
void conDialogo(QDialog &d, const std::function<void()> &pasos) {
    // The steps are registered before exec(), because exec() blocks until the dialog closes;
    // registered after it, they would come too late and the test would hang on an open dialog.
    testing_support::onModal(&d, [&pasos](QDialog &d) {
        // Focus belongs to the active window, so the dialog is activated and pending events are
        // delivered before the steps look at focus or visibility.
        d.activateWindow();
        QApplication::processEvents();
        pasos();
    });
    d.exec();
}

// Shared ground for the dialog tests. The Windows folder points at a temporary directory, so the
// INI the dialogs read and write starts absent in each test. Message boxes are recorded, and two
// recording printers are installed, of which the dialogs preselect UNA. The folder setting is
// global, so the destructor puts it back; its body runs before the members are destroyed, while
// the directory still exists.
class ImpresionForms : public ::testing::Test {
protected:
    ImpresionForms() { platform::setWindowsFolder(windows.path()); }
    ~ImpresionForms() override { platform::setWindowsFolder({}); }
    QString qrtIni() const { return QDir(windows.path()).filePath(ini::kFichero); }
    QString recordado(const QString &clave) {
        return platform::readIniString(qrtIni(), ini::kSeccion, clave, "<none>");
    }

    QTemporaryDir windows;
    testing_support::ScopedRecordingBoxes cajas;
    device::ScopedRecordingPrinters impresoras{{"UNA", "OTRA"}};
};

}  // namespace

// The boxes map to keys by index: txt[0] is LOC, txt[1] INT, txt[2] ADM, txt[3] FEC and txt[4]
// CAL. The other tests rely on the same order.
TEST_F(ImpresionForms, OptionsWithoutIniStartEmptyWithOneCopyEachAndTheDefaultPrinter) {
    F_IMPRESORA d;
    d.setStrValorParametro("CAL", "GERENTE");
    // Set before the dialog loads, so it must be lost: loading fills the locality from the INI,
    // which does not exist here, and the box ends up empty.
    d.setStrValorParametro("LOC", "PERDIDA");
    conDialogo(d, [&] {
        EXPECT_EQ(d.txt[0]->text(), "");
        EXPECT_EQ(d.txt[1]->text(), "1");
        EXPECT_EQ(d.txt[2]->text(), "1");
        EXPECT_EQ(d.txt[3]->text(), QDate::currentDate().toString("dd/MM/yyyy"));
        EXPECT_EQ(d.txt[4]->text(), "GERENTE");  // only CAL and FIN survive
        EXPECT_EQ(d.cboImpresoras->currentText(), "UNA");
        EXPECT_EQ(d.windowTitle(), "Opciones de Impresión");
    });
    EXPECT_FALSE(d.booAceptarPulsado);
    EXPECT_FALSE(QFile::exists(qrtIni()));  // cancel writes nothing
}

TEST_F(ImpresionForms, AcceptingNormalisesAndRemembersTheOptions) {
    // A remembered printer that is no longer installed must not be selected. The combo falls back
    // to UNA, and accepting then overwrites the stale name in the INI.
    platform::writeIniString(qrtIni(), ini::kSeccion, ini::kImpresora, "DESINSTALADA");
    F_IMPRESORA d;
    conDialogo(d, [&] {
        EXPECT_EQ(d.cboImpresoras->currentText(), "UNA");
        // Each entry needs a different clean-up: the locality is trimmed and put in capitals, "2x"
        // keeps its leading number 2, an empty count becomes 0, and "1-2-2005" is read day first
        // and padded to 01/02/2005. ADM may be 0 here because INT is 2.
        d.txt[0]->setText("  soria ");
        d.txt[1]->setText("2x");
        d.txt[2]->setText("");
        d.txt[3]->setText("1-2-2005");
        d.txt[4]->setText("  GERENTE ");
        d.Cmd[0]->click();
    });
    // A refused check shows a message box, so the number of boxes helps to explain a failure here.
    EXPECT_TRUE(d.booAceptarPulsado) << cajas->count();
    EXPECT_EQ(d.strValorParametro("LOC"), "SORIA");
    EXPECT_EQ(d.strValorParametro("FEC"), "01/02/2005");
    EXPECT_EQ(d.strValorParametro("INT"), "2");
    EXPECT_EQ(d.strValorParametro("ADM"), "0");
    EXPECT_EQ(d.strValorParametro("CAL"), "GERENTE");
    EXPECT_EQ(recordado(ini::kLocalidad), "SORIA");
    EXPECT_EQ(recordado(ini::kInteresado), "2");
    EXPECT_EQ(recordado(ini::kAdministracion), "0");
    EXPECT_EQ(recordado(ini::kImpresora), "UNA");
}

TEST_F(ImpresionForms, TheChecksStopAtTheFirstFailureWithTheFocusOnItsBox) {
    struct Case {
        const char *loc, *fec, *cal, *inter, *adm;
        bool calidad;
        const char *mensaje;  // nullptr: accepted
        // Index into txt of the box that must have the focus after the refusal, or -1 when the
        // case is accepted.
        int foco;
    };
    // Each refused row breaks a single rule. 31/04/2005 is well formed but April has 30 days, so
    // it gets the wrong-date message and not the missing-data one. The copies are judged together:
    // an empty count plus 0 is refused with the focus on the first count, while 0 plus 2 passes.
    // An empty capacity is refused only while booCalidad is on.
    const Case cases[] = {
        {"", "01/02/2005", "X", "1", "1", true, "Falta dato obligatorio", 0},
        {"SORIA", "", "X", "1", "1", true, "Falta dato obligatorio", 3},
        {"SORIA", "01/02/2005", "", "1", "1", true, "Falta dato obligatorio", 4},
        {"SORIA", "01/02/2005", "", "1", "1", false, nullptr, -1},
        {"SORIA", "31/04/2005", "X", "1", "1", true, "Fecha incorrecta", 3},
        {"SORIA", "01/02/2005", "X", "", "0", true, "El número de copias no puede ser 0", 1},
        {"SORIA", "01/02/2005", "X", "0", "2", true, nullptr, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.loc) + "/" + c.fec + "/" + c.cal + "/" + c.inter + "/" + c.adm);
        // The recorder lives for the whole test, so without this the boxes of earlier cases would
        // count against this one.
        cajas->clear();
        F_IMPRESORA d;
        d.booCalidad = c.calidad;
        // The focus has to be read inside the steps, while the dialog is still open, but is judged
        // afterwards. It starts true so that accepted cases, which never set it, stay neutral.
        bool focoBien = true;
        conDialogo(d, [&] {
            if (!c.calidad) {
                EXPECT_FALSE(d.txt[4]->isVisible());
            }
            d.txt[0]->setText(c.loc);
            d.txt[3]->setText(c.fec);
            d.txt[4]->setText(c.cal);
            d.txt[1]->setText(c.inter);
            d.txt[2]->setText(c.adm);
            d.Cmd[0]->click();
            if (c.foco >= 0) focoBien = QApplication::focusWidget() == d.txt[c.foco] || d.txt[c.foco]->hasFocus();
        });
        EXPECT_EQ(d.booAceptarPulsado, c.mensaje == nullptr);
        if (c.mensaje) {
            ASSERT_EQ(cajas->count(), 1);
            EXPECT_EQ(cajas->boxes().first().text, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(cajas->boxes().first().title, "Opciones de Impresión");
            EXPECT_TRUE(focoBien);
        } else {
            EXPECT_EQ(cajas->count(), 0);
        }
    }
}

TEST_F(ImpresionForms, InternetModeAsksBeforeReplacingAFileAndChecksNothingElse) {
    // The file exists, though empty, before the dialog opens, because its presence is what
    // triggers the overwrite question.
    const QString fin = QDir(windows.path()).filePath("2005A00I12345678.036");
    QFile(fin).open(QIODevice::WriteOnly);
    for (platform::Answer respuesta : {platform::Answer::No, platform::Answer::Yes}) {
        cajas->clear();
        // The recorder answers the question itself. With No the dialog stays unaccepted and
        // conDialogo closes it; with Yes it is accepted.
        cajas->script({respuesta});
        F_IMPRESORA d;
        d.booImpresion = false;
        d.strIdioma = "E";
        d.setStrValorParametro("FIN", fin);
        conDialogo(d, [&] {
            EXPECT_FALSE(d.txt[0]->isVisible());
            EXPECT_EQ(d.txtFichero->text(), fin);
            EXPECT_TRUE(d.txtFichero->isReadOnly());
            // Locality and the other print boxes are left untouched. The single box expected below
            // is the overwrite question, which shows that the mandatory-data checks do not run in
            // this mode.
            d.Cmd[0]->click();
        });
        EXPECT_EQ(d.windowTitle(), "Eskuratu Interneten bidez aurkezteko Fitxategia");
        ASSERT_EQ(cajas->count(), 1);
        EXPECT_EQ(cajas->boxes().first().text, "Izen bereko fitxategia dago. Haren gainean idatzi nahi duzu?");
        EXPECT_EQ(d.booAceptarPulsado, respuesta == platform::Answer::Yes);
    }
    // Accepting in this mode still remembers the options, here the default of one copy.
    EXPECT_EQ(recordado(ini::kInteresado), "1");
}

TEST_F(ImpresionForms, NoPrinterDisablesAcceptAndUnknownKeysAreRefused) {
    // Takes the place of the fixture's two printers until the end of the test.
    device::ScopedRecordingPrinters ninguna{QStringList{}};
    F_IMPRESORA d;
    conDialogo(d, [&] { EXPECT_FALSE(d.Cmd[0]->isEnabled()); });
    // Reading an unknown key gives an empty string and a box; writing one gives a differently
    // worded box under another title. The exact count of two also shows that opening the dialog
    // without printers raised no box.
    EXPECT_EQ(d.strValorParametro("XYZ"), "");
    d.setStrValorParametro("XYZ", "1");
    ASSERT_EQ(cajas->count(), 2);
    EXPECT_EQ(cajas->boxes()[0].text, "No existe la clave: XYZ");
    EXPECT_EQ(cajas->boxes()[0].title, "Get Parametros");
    EXPECT_EQ(cajas->boxes()[1].text, "Intentaba insertar una Clave XYZ incorrecta");
    EXPECT_EQ(cajas->boxes()[1].title, "Let Parametro");
}

TEST_F(ImpresionForms, TheViewerShowsAddedMessagesThenTheFileInEitherStyle) {
    const QString ruta = QDir(windows.path()).filePath("ERR.TXT");
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The \xd1 is Ñ as a single Windows-1252 byte, not UTF-8, so the viewer must decode the
        // file as such. The O after it is not a hexadecimal digit, so the escape ends there.
        f.write("UNO A\xd1O\r\n\r\nTRES\r\n");
    }
    {
        F_MOSTRAR v;
        v.strFichero = ruta;
        v.AddMensaje("PRIMERO");
        conDialogo(v, [&] {
            EXPECT_TRUE(v.txtMensajes()->isVisible());
            EXPECT_FALSE(v.lstMensajes()->isVisible());
            EXPECT_TRUE(v.txtMensajes()->isReadOnly());
            // The message added beforehand comes first, then the file. CRLF becomes a plain line
            // feed, and the blank line in the middle is kept.
            EXPECT_EQ(v.txtMensajes()->toPlainText(), QString::fromUtf8("PRIMERO\nUNO AÑO\n\nTRES\n"));
        });
    }
    {
        F_MOSTRAR v;
        v.strFichero = ruta;
        v.EstiloLista();
        v.CargarFichero();  // read again when it loads
        // The file gives three rows, one of them blank, and is read twice: once by the explicit
        // call and once on loading, hence 6. The final CRLF adds no extra row.
        conDialogo(v, [&] { EXPECT_EQ(v.lstMensajes()->count(), 6); });
    }
    {
        F_MOSTRAR v;
        // A missing file leaves the viewer empty and raises no message box, as the count at the
        // end confirms.
        v.strFichero = QDir(windows.path()).filePath("FALTA.TXT");
        conDialogo(v, [&] { EXPECT_EQ(v.txtMensajes()->toPlainText(), ""); });
    }
    EXPECT_EQ(cajas->count(), 0);
}

TEST_F(ImpresionForms, TheViewerPrintsInCourierOnTheChosenPrinter) {
    F_MOSTRAR v;
    v.AddMensaje("LINEA 1");
    v.AddMensaje("LINEA 2");
    conDialogo(v, [&] {
        v.cboImpresoras()->setCurrentText("OTRA");
        v.cmd()->click();
    });
    // Stops the test here on a null printer, before the lines below dereference it.
    ASSERT_NE(impresoras.printer("OTRA"), nullptr);
    const auto textos = impresoras.printer("OTRA")->texts();
    ASSERT_EQ(textos.size(), 2);
    EXPECT_EQ(textos[0].text, "LINEA 1");
    EXPECT_EQ(textos[1].text, "LINEA 2");
    EXPECT_EQ(textos[0].fontName, "Courier New");
    EXPECT_DOUBLE_EQ(textos[0].fontSize, 8.25);
    EXPECT_EQ(impresoras.printer("OTRA")->documents(), 1);

    F_MOSTRAR vacio;  // no messages: nothing printed
    conDialogo(vacio, [&] { vacio.cmd()->click(); });
    // The lookup may give null for a printer that was not used, which counts as zero documents.
    EXPECT_EQ(impresoras.printer("UNA") ? impresoras.printer("UNA")->documents() : 0, 0);

    device::ScopedRecordingPrinters ninguna{QStringList{}};
    F_MOSTRAR sin;
    conDialogo(sin, [&] {
        EXPECT_FALSE(sin.cboImpresoras()->isEnabled());
        EXPECT_FALSE(sin.cmd()->isEnabled());
    });
}

TEST_F(ImpresionForms, APrintOfTheViewerThatFailsIsToldInTheUsersLanguage) {
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        cajas->clear();
        F_MOSTRAR v;
        v.strIdioma = QString::fromLatin1(idioma);
        v.AddMensaje("LINEA 1");
        // Makes the printer turn the document down, so the failure arises from the click on the
        // print button and not from opening the viewer.
        impresoras.printer("OTRA")->refuseDocuments = true;
        conDialogo(v, [&] {
            v.cboImpresoras()->setCurrentText("OTRA");
            v.cmd()->click();
        });
        const device::PrintFailure rechazo{device::PrintFailure::Cause::Refused, QStringLiteral("OTRA"), 0};
        ASSERT_EQ(cajas->count(), 1);
        // The first check compares with the shared wording function, which alone would pass even
        // if that function ignored the language. The next one therefore looks for a literal phrase
        // in Basque or Castilian.
        EXPECT_EQ(cajas->last().text, device::failedPrintText(rechazo, v.strIdioma));
        EXPECT_TRUE(cajas->last().text.contains(*idioma == 'E' ? QStringLiteral("inprimagailuak ez du agiria onartzen")
                                                               : QStringLiteral("no acepta el documento")));
        impresoras.printer("OTRA")->refuseDocuments = false;
    }
}

TEST_F(ImpresionForms, ResizingTheViewerMovesOnlyThePrintButton) {
    F_MOSTRAR v;
    conDialogo(v, [&] {
        // Leaves any maximised state, in which resize() would not reliably give the sizes measured
        // below.
        v.showNormal();
        v.resize(400, 300);
        QApplication::processEvents();
        const QPoint boton = v.cmd()->pos();
        const QSize lista = v.txtMensajes()->size();
        const int combo = v.cboImpresoras()->width();
        // The window grows by 100 by 60. The button moves 100 to the right and keeps its height,
        // the text grows by both amounts, and the combo takes the extra 100 in width only.
        v.resize(500, 360);
        QApplication::processEvents();
        EXPECT_EQ(v.cmd()->pos(), boton + QPoint(100, 0));
        EXPECT_EQ(v.txtMensajes()->size(), lista + QSize(100, 60));
        EXPECT_EQ(v.cboImpresoras()->width(), combo + 100);
        // Works out as (6, 42): the text's top left corner stays put while its size changes.
        EXPECT_EQ(v.txtMensajes()->pos(), QPoint(90 / 15, 630 / 15));
    });
}

namespace {
// Adds to the dialog fixture a URL opener that records addresses and reports success, so no
// browser starts. The opener is global and captures this object, so the destructor must remove it
// before the object goes away.
class Telzora : public ImpresionForms {
protected:
    Telzora() {
        platform::setUrlOpener([this](const QUrl &u) {
            abiertas << u.toString();
            return true;
        });
    }
    ~Telzora() override { platform::setUrlOpener({}); }
    QString iniPath() const { return QDir(windows.path()).filePath("Corvane.INI"); }
    // Asks with the steps run once the prompt shows.
    bool preguntar(const std::function<void(F_TELZORA &)> &pasos, const QString &idioma = "C",
                   bool *mostrado = nullptr) {
        F_TELZORA t;
        bool visto = false;
        // Queued before the blocking call, so it fires from the prompt's own event loop. When the
        // prompt is switched off no loop runs, the timer dies with its context t, and visto stays
        // false.
        QTimer::singleShot(0, &t, [&] {
            visto = t.isVisible();
            if (visto) {
                // The printing flag must be up while the prompt is open; the first test below
                // checks that it is down again afterwards.
                EXPECT_TRUE(corvane::clsGeneradorImpresion::booImprimiendo());
                pasos(t);
            }
            // Steps that leave the prompt open would block the call for good, so it is closed
            // here, which counts as No.
            if (t.isVisible()) t.close();
        });
        const bool r = t.booConectarTelzora(idioma, {}, {}, {}, iniPath());
        if (mostrado) *mostrado = visto;
        return r;
    }
    QString mostrar() { return platform::readIniString(iniPath(), "Telzora", "Mostrar", "<none>"); }
    QStringList abiertas;
};
}  // namespace

TEST_F(Telzora, YesOpensThePageNoAndCloseDoNot) {
    bool mostrado = false;
    EXPECT_TRUE(preguntar(
        [](F_TELZORA &t) {
            EXPECT_EQ(t.lblPregunta->text(),
                      "¿Desea Acceder a la página de Telzora para realizar la transmisión de la declaración?");
            EXPECT_EQ(t.cmd[0]->text(), "&Sí");
            EXPECT_TRUE(t.windowFlags() & Qt::WindowStaysOnTopHint);
            t.cmd[0]->click();
        },
        "C", &mostrado));
    EXPECT_TRUE(mostrado);
    // With no address in the INI, the built-in Castilian page is opened.
    EXPECT_EQ(abiertas, QStringList{corvane::forms::kTelzoraWWWCas});
    EXPECT_EQ(mostrar(), "S");

    EXPECT_FALSE(preguntar([](F_TELZORA &t) { t.close(); }));  // close box: nothing written
    // The Yes above left this key at S. It is removed so that the next close can show that the
    // close box itself writes nothing.
    platform::removeIniKey(iniPath(), "Telzora", "Mostrar");
    EXPECT_FALSE(preguntar([](F_TELZORA &t) { t.close(); }));
    EXPECT_EQ(mostrar(), "<none>");

    // An address in the INI replaces the built-in one. The section is in capitals here and mixed
    // case elsewhere, so the lookup must not depend on case.
    platform::writeIniString(iniPath(), "TELZORA", "WWWEus", "https://otra.example/eu");
    // The language is passed as " e " to check that blanks and case are ignored when Basque is
    // chosen.
    EXPECT_TRUE(preguntar(
        [](F_TELZORA &t) {
            EXPECT_EQ(t.cmd[0]->text(), "&Bai");
            t.cmd[0]->click();
        },
        " e "));
    EXPECT_EQ(abiertas.last(), "https://otra.example/eu");
    EXPECT_FALSE(corvane::clsGeneradorImpresion::booImprimiendo());
}

TEST_F(Telzora, TickingTheBoxSwitchesThePromptOff) {
    EXPECT_FALSE(preguntar([](F_TELZORA &t) {
        // The click goes to the label, not the box, and must still tick it.
        QTest::mouseClick(t.lblCheck, Qt::LeftButton);
        EXPECT_TRUE(t.chk->isChecked());
        QTest::keyClick(&t, Qt::Key_Escape);  // Escape answers No
    }));
    EXPECT_EQ(mostrar(), "N");
    // Starts true, so the false expected below must have been written by preguntar.
    bool mostrado = true;
    EXPECT_FALSE(preguntar([](F_TELZORA &) {}, "C", &mostrado));
    EXPECT_FALSE(mostrado);

    // A key that is present but empty switches the prompt off just as N does, unlike a missing
    // key, with which the prompt appears.
    for (const char *valor : {"", "N"}) {
        platform::writeIniString(iniPath(), "Telzora", "Mostrar", valor);
        EXPECT_FALSE(preguntar([](F_TELZORA &) {}, "C", &mostrado));
        EXPECT_FALSE(mostrado);
    }
    platform::writeIniString(iniPath(), "Telzora", "Mostrar", "S");
    // Hides the tick box and its label but not the prompt, so answering No leaves Mostrar at S.
    platform::writeIniString(iniPath(), "Telzora", "MostrarCheck", "N");
    EXPECT_FALSE(preguntar([](F_TELZORA &t) {
        EXPECT_FALSE(t.chk->isVisible());
        EXPECT_FALSE(t.lblCheck->isVisible());
        t.cmd[1]->click();
    }));
    EXPECT_EQ(mostrar(), "S");
    EXPECT_TRUE(abiertas.isEmpty());
}

TEST_F(ImpresionForms, TheHandOffGetsTheAcceptedOptionsAndShowsTheErrorFile) {
    // Installs the dialogs through a global hook, which the last line clears so that later tests
    // do not inherit it.
    corvane::forms::InstalarDialogosImpresion();
    const auto dialogos = corvane::dialogosImpresion();
    ASSERT_TRUE(dialogos);
    QHash<QString, QString> opciones{{"FIN", "/X/2005A00I1.037"}};
    // Registered before the call that opens the dialog, since that call returns only once the
    // dialog has closed. The handle then tells whether the dialog appeared at all.
    const auto aceptadas = testing_support::onNextModal<F_IMPRESORA>([](F_IMPRESORA &d) {
        EXPECT_FALSE(d.txt[4]->isVisible());  // form 037: no capacity
        d.txt[0]->setText("bilbao");
        d.Cmd[0]->click();
    });
    // The map goes in with FIN and comes back with the accepted values: the typed locality in
    // capitals, the defaults for copies and printer, and FIN unchanged.
    ASSERT_TRUE(dialogos->booPedirOpciones("C", true, false, opciones));
    EXPECT_TRUE(aceptadas.shown());
    EXPECT_EQ(opciones.value("LOC"), "BILBAO");
    EXPECT_EQ(opciones.value("FIN"), "/X/2005A00I1.037");
    EXPECT_EQ(opciones.value("INT"), "1");
    EXPECT_EQ(opciones.value("IMP"), "UNA");
    EXPECT_EQ(opciones.value("CAL"), "");

    const auto canceladas = testing_support::onNextModal<F_IMPRESORA>([](F_IMPRESORA &d) { d.Cmd[1]->click(); });
    EXPECT_FALSE(dialogos->booPedirOpciones("C", true, true, opciones));
    EXPECT_TRUE(canceladas.shown());

    const QString ruta = QDir(windows.path()).filePath("ERR.TXT");
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("00001 GRAVE\r\n");
    }
    QString mostrado;
    const auto visor = testing_support::onNextModal<F_MOSTRAR>([&](F_MOSTRAR &v) {
        // The text is copied while the viewer is open, because the viewer belongs to the hand-off
        // and is out of reach once the call returns.
        mostrado = v.txtMensajes()->toPlainText();
        v.close();
    });
    dialogos->MostrarFicheroErrores(ruta, QStringLiteral("C"));
    EXPECT_TRUE(visor.shown());
    EXPECT_EQ(mostrado, "00001 GRAVE\n");
    corvane::setDialogosImpresion({});
}
