// The form-036 summary offscreen over copies of the staged databases, with
// stand-ins for the section screens and lists it opens.

#include "corvane/forms/F_RES_036.h"
#include "Sustitutos.h"

#include "corvane/lib/Corva_MAIN_Registros.h"
#include "corvane/lib/clsDeclaracion.h"
#include "corvane/lib/tests/EntornoPrograma.h"
#include "screens/clsGestorPantallas.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include "corvane/forms/Mdi.h"
#include "corvane/forms/F_IMPRESORA.h"
#include "corvane/forms/F_TELZORA.h"

using corvane_forms_test::Apertura;
using corvane_forms_test::FormularioSustituto;
using corvane_forms_test::sustituir;
using namespace corvane_test;
namespace F = corvane::forms;

namespace {

const char *const kPantallas[] = {"F_CAUSA",
                                  "F_ACTIVIDADES",
                                  "F_IRPF",
                                  "F_IVA1",
                                  "F_IVA2",
                                  "F_SOC",
                                  "F_DAT_GEN",
                                  "F_SOCIOS_LISTA",
                                  "F_PARTICIPES_LISTA",
                                  "F_ACT_FUERA_LISTA",
                                  "F_DECLARANTE",
                                  "F_OBS"};

// A section stand-in's action: a property changed in memory, and saved or not.
corvane_forms_test::SustitutoQueActua::Accion seccion(bool graba) {
    // The change is made in the objects the summary passed and is not written to the database.
    // Setting DatosGrabados is what makes the closing count as a save; left unset, it counts as a
    // cancel.
    return [graba](FormularioSustituto &s) {
        auto d = s.Datos->Item("DECLARACION").as<Coleccion>();
        G::objGestorObjetos->booAsignarValor("DECLARACION", "OBSERVACIONES", QStringLiteral("EN MEMORIA"), *d);
        if (graba) s.DatosGrabados = s.Datos;
    };
}

class Resumen : public ::testing::Test {
protected:
    Resumen() {
        G::objGestorPantallas = std::make_shared<screens::clsGestorPantallas>();
        EXPECT_TRUE(G::objGestorPantallas->booCargarGestorPantallas(*G::objBDLectura));
        for (const char *n : kPantallas) sustituir(n, &aperturas);
        e.otra->ejecutar(
            "INSERT INTO PERSONAS (NIF, NOM) VALUES ('12345678Z', 'GARCIA LOPEZ JUAN');"
            "INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z')");
    }
    ~Resumen() override {
        // The screens go first, while the screen manager and the environment they were opened with
        // still exist.
        for (F::F_RES_036 *f : abiertos) delete f;
        for (const char *n : kPantallas) F::RegistrarFormulario(n, {});
        G::objGestorPantallas.reset();
    }
    // A stored declaration of a natural person; the causes validate unless
    // said otherwise.
    ColeccionPtr declaracion(const QString &nombre, bool causas = true) {
        auto d = e.conjunto({{"DECLARANTE", e.objeto("DECLARANTE")}});
        e.poner(*d->Item("DECLARANTE").as<Coleccion>(), "DECLARANTE", "NIF", QStringLiteral("12345678Z"));
        e.poner(*d->Item("DECLARANTE").as<Coleccion>(), "DECLARANTE", "NOM", QStringLiteral("GARCIA LOPEZ JUAN"));
        e.poner(*d->Item("DECLARANTE").as<Coleccion>(), "DECLARANTE", "PRO", QStringLiteral("VARNESIA"));
        corvane::clsDeclaracion clase;
        EXPECT_TRUE(clase.booNUEVA(*d));
        auto dec = d->Item("DECLARACION").as<Coleccion>();
        e.poner(*dec, "DECLARACION", "NOMBRE_DECLARACION", nombre);
        e.poner(*dec, "DECLARACION", "EPI_COD", int32_t(165100));
        // These three values are what lets the causes validate. With them a freshly opened summary
        // has sections 0 and 1 recorded as done; without them it has neither.
        if (causas) {
            e.poner(*dec, "DECLARACION", "COM_INI_EFEC", QStringLiteral("S"));
            e.poner(*dec, "DECLARACION", "INI_FECHA", QStringLiteral("01/03/2005"));
            e.poner(*dec, "DECLARACION", "ACT_PPAL_COD", int32_t(1));
        }
        // Stored before OTROSDATOS joins the set, so the save sees the declarant and the
        // declaration alone.
        EXPECT_TRUE(clase.booMEM_BAS(*d, true, "C")) << e.cajasTexto();
        d->Add(Variant(e.objeto("OTROSDATOS")), "OTROSDATOS");
        return d;
    }
    F::F_RES_036 *abrir(const ColeccionPtr &d, const QString &idioma = "C") {
        auto *f = new F::F_RES_036;
        // The fixture owns the screen and deletes it in its destructor, so a test may still ask
        // isVisible() after Salir has closed it.
        abiertos << f;
        f->Datos = d;
        f->strIdioma = idioma;
        // Data and language are assigned before show(), so that they are in place when the screen
        // loads.
        f->show();
        QApplication::processEvents();
        // The other census data are another screen's: taken as validated.
        corvane::Corva_MAIN::GrabarDatos(13, "12345678Z",
                                         e.texto(*d->Item("DECLARACION").as<Coleccion>(), "NOMBRE_DECLARACION"));
        return f;
    }
    QString progreso(const QString &nombre) {
        // Gives the finished sections of one declaration in ascending order, such as "0,1,13", and
        // an empty string when none is marked "S".
        return e.otra
            ->filas(QStringLiteral("SELECT [INDEX] FROM DATOS_GRABADOS WHERE NOMBRE_DECLARACION = '%1' "
                                   "AND GRABADOS = 'S' ORDER BY [INDEX]")
                        .arg(nombre))
            .join(',');
    }

    // First member, so last destroyed: the lists below go while the databases are still open.
    EntornoPrograma e;
    QList<Apertura> aperturas;
    QList<F::F_RES_036 *> abiertos;
};

}  // namespace

TEST_F(Resumen, LoadCaptionsTitlesAndMarksInBothLanguages) {
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        e.cajas->clear();
        // Each language gets a declaration of its own name, because both rounds write to the same
        // database and progreso() tells them apart by name.
        auto *f = abrir(declaracion(QStringLiteral("ALTA %1").arg(idioma)), idioma);
        EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
        const QString titulo = QString(idioma) == "E" ? "Aitorpenaren laburpena" : "Resumen de la declaración";
        EXPECT_EQ(f->strTitulo(), titulo + ": ALTA " + idioma);
        EXPECT_EQ(f->findChild<QLabel *>("lblDat_0")->text(), "12345678Z  GARCIA LOPEZ JUAN");
        // Captions still ending in an underscore count as not filled in. isVisibleTo(f) leaves out
        // the labels that the screen hides on purpose.
        for (QLabel *l : f->findChildren<QLabel *>())
            if (l->isVisibleTo(f)) {
                EXPECT_FALSE(l->text().endsWith('_')) << l->objectName().toStdString();
            }
        EXPECT_FALSE(f->cmd(16)->text().endsWith('_'));
        EXPECT_TRUE(f->cmd(2)->isEnabled());  // a natural person's income tax
        EXPECT_FALSE(f->cmd(4)->isEnabled());
        EXPECT_EQ(f->findChild<QLabel *>("lbl_4")->isEnabled(), false);
        // 0 and 1 come from the causes validating during the load; 13 was recorded by abrir().
        EXPECT_EQ(progreso(QStringLiteral("ALTA %1").arg(idioma)), "0,1,13");
        EXPECT_EQ(f->MenusPropios().size(), 1);
    }
}

TEST_F(Resumen, PendingCausesRefuseLaterSectionsNamingThem) {
    auto *f = abrir(declaracion("PENDIENTE", false));
    // With the causes incomplete the load marks nothing, and the 13 written by abrir() stands
    // alone.
    EXPECT_EQ(progreso("PENDIENTE"), "13");
    f->PulsarBoton(13);
    ASSERT_EQ(e.cajas->count(), 1);
    // The refusal is message 19 followed by the caption of the section still pending, here the
    // causes, not the one that was pressed.
    EXPECT_EQ(e.cajas->last().text, G::objGestorMensajes->strMensaje("PAN", 19, "C") + " Causa de la presentación");
    EXPECT_EQ(e.cajas->last().title, f->strTitulo());
    EXPECT_TRUE(aperturas.isEmpty());
    f->PulsarBoton(0);  // the causes themselves open
    EXPECT_EQ(aperturas.size(), 1);
}

TEST_F(Resumen, TheVatButtonWaitsForIncomeTaxOnlyWhileItsButtonIsEnabled) {
    auto *f = abrir(declaracion("IVA"));
    ASSERT_TRUE(f->cmd(2)->isEnabled());
    // Forced on, so that what the test meets is the check inside PulsarBoton and not a disabled
    // button. Income tax is still pending, since opening records 0, 1 and 13 but not 2.
    f->cmd(3)->setEnabled(true);
    f->PulsarBoton(3);
    ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    EXPECT_TRUE(e.cajas->last().text.endsWith(" IRPF"));
    EXPECT_TRUE(aperturas.isEmpty());
    // With its button disabled, income tax does not apply and no longer holds VAT back. The box
    // count staying at 1 shows that no second refusal came.
    f->cmd(2)->setEnabled(false);
    f->PulsarBoton(3);
    EXPECT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    // Both VAT pages, the second after the first closed without saving.
    ASSERT_EQ(aperturas.size(), 2);
    EXPECT_TRUE(aperturas[0].modal && aperturas[1].modal);
}

TEST_F(Resumen, ASavedScreenSharesTheObjectsACancelledOneIsReloaded) {
    sustituir("F_DAT_GEN", &aperturas, seccion(false));
    sustituir("F_OBS", &aperturas, seccion(true));
    auto d = declaracion("RECARGA");
    auto *f = abrir(d);
    // Kept to show later that the reload swaps the declaration but carries the same declarant
    // object over.
    const ColeccionPtr declaranteAntes = f->Datos->Item("DECLARANTE").as<Coleccion>();
    f->PulsarBoton(14);
    ASSERT_EQ(aperturas.size(), 1);
    // The section works on the summary's own declaration, not on a copy, so a saved change needs
    // no reading back.
    EXPECT_EQ(aperturas[0].Datos->Item("DECLARACION").as<Coleccion>(), d->Item("DECLARACION").as<Coleccion>());
    EXPECT_EQ(e.texto(*f->Datos->Item("DECLARACION").as<Coleccion>(), "OBSERVACIONES"), "EN MEMORIA");
    f->PulsarBoton(13);
    ASSERT_EQ(aperturas.size(), 2);
    EXPECT_NE(f->Datos, d);
    EXPECT_EQ(e.texto(*f->Datos->Item("DECLARACION").as<Coleccion>(), "OBSERVACIONES"), "");
    EXPECT_EQ(f->Datos->Item("DECLARANTE").as<Coleccion>(), declaranteAntes);
    EXPECT_TRUE(f->Datos->Contains("OTROSDATOS"));
    EXPECT_TRUE(f->cmd(15)->isEnabled());
}

TEST_F(Resumen, AReloadThatFailsLeavesOnlySalir) {
    auto d = declaracion("BORRADA");
    auto *f = abrir(d);
    // Removes the stored row behind the open summary, so the reload that follows an unsaved
    // section finds nothing.
    e.otra->ejecutar("DELETE FROM DATOS_DECLARACION WHERE NOMBRE_DECLARACION = 'BORRADA'");
    e.cajas->clear();
    f->PulsarBoton(13);
    for (int i : {0, 1, 13, 14, 15, 18}) EXPECT_FALSE(f->cmd(i)->isEnabled()) << i;
    EXPECT_TRUE(f->cmd(16)->isEnabled());
    aperturas.clear();
    // PulsarBoton is called past the disabled button, so the handler itself has to refuse. The
    // list was cleared first because the opening of section 13 had been recorded in it.
    f->PulsarBoton(14);
    EXPECT_TRUE(aperturas.isEmpty());
}

TEST_F(Resumen, ListsGetEmptyObjectsOfTheirKind) {
    struct Caso {
        int boton;
        QStringList claves;
    };
    // The third key is the object the list is about. Button 10 expects a fourth, ENTIDAD, beside
    // ACTIVIDAD.
    const Caso casos[] = {{7, {"DECLARANTE", "DECLARACION", "SOCIO"}},
                          {8, {"DECLARANTE", "DECLARACION", "PARTICIPE"}},
                          {10, {"DECLARANTE", "DECLARACION", "ACTIVIDAD", "ENTIDAD"}}};
    auto *f = abrir(declaracion("LISTAS"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.boton);
        aperturas.clear();
        // The stored declaration need not have these lists enabled, so the button is switched on
        // to reach the opening.
        f->cmd(c.boton)->setEnabled(true);
        f->PulsarBoton(c.boton);
        ASSERT_EQ(aperturas.size(), 1) << e.cajasTexto();
        EXPECT_FALSE(aperturas[0].modal);
        // The count together with the key check below rules out extra objects as well as missing
        // ones.
        EXPECT_EQ(aperturas[0].Datos->Count(), c.claves.size());
        for (const QString &k : c.claves) EXPECT_TRUE(aperturas[0].Datos->Contains(k)) << k.toStdString();
        // "Empty" means without values: the object must still carry its properties, so its count
        // is above zero.
        EXPECT_EQ(aperturas[0].Datos->Item(c.claves[2]).as<Coleccion>()->Count() > 0, true);
        EXPECT_EQ(aperturas[0].propiedades.value("strTitCabecera").toString(), "12345678Z  GARCIA LOPEZ JUAN");
    }
}

TEST_F(Resumen, TwoSummariesKeepTheirOwnProgress) {
    auto *a = abrir(declaracion("PRIMERA"));
    abrir(declaracion("SEGUNDA"));
    EXPECT_EQ(progreso("PRIMERA"), "0,1,13");
    EXPECT_EQ(progreso("SEGUNDA"), "0,1,13");
    // Salir clears the progress of the declaration being closed; the other open summary must keep
    // its 0, 1 and 13.
    a->PulsarBoton(16);
    EXPECT_EQ(progreso("PRIMERA"), "");
    EXPECT_EQ(progreso("SEGUNDA"), "0,1,13");
}

// A click as the window system brings it: refused while a modal window of
// the program is open.
void clicDeUsuario(QWidget *boton) {
    // The click is addressed to the top-level QWindow, so the button's centre is mapped to window
    // coordinates and Qt finds the widget itself. A click sent straight to the button would pass
    // by the modal block this helper is meant to meet.
    QWidget *ventana = boton->window();
    QTest::mouseClick(ventana->windowHandle(), Qt::LeftButton, {}, boton->mapTo(ventana, boton->rect().center()));
    QApplication::processEvents();
}

TEST_F(Resumen, WhileTheFilingServiceQuestionIsOpenTheSummaryTakesNoClickAndStaysAfterNo) {
    auto *f = abrir(declaracion("INTERNET"));
    // Without the question a click on Salir closes the summary.
    auto *otro = abrir(declaracion("OTRA"));
    // A control: it proves that such a click does close a summary, so the clicks refused later
    // mean something.
    clicDeUsuario(otro->cmd(16));
    ASSERT_FALSE(otro->isVisible());

    QTemporaryDir carpeta;
    F::F_TELZORA pregunta;
    // The starting values are the failing ones. If the timer below did not run, both expectations
    // would fail.
    bool abierta = false, cerradoDetras = true;
    // Queued before the blocking call and run by the event loop inside it, which is how the test
    // can act while the question is open.
    QTimer::singleShot(0, &pregunta, [&] {
        abierta = pregunta.isVisible();
        clicDeUsuario(f->cmd(16));  // Salir
        clicDeUsuario(f->cmd(18));  // the filing file again
        cerradoDetras = !f->isVisible();
        // This has to come last: it answers No and lets the blocked call return.
        pregunta.cmd[1]->click();  // No
    });
    EXPECT_FALSE(pregunta.booConectarTelzora("C", {}, {}, {}, carpeta.filePath("Corvane.INI")));
    EXPECT_TRUE(abierta);
    EXPECT_FALSE(cerradoDetras) << "the summary closed behind the question";
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
    // After No the program goes on where it was.
    ASSERT_TRUE(f->isVisible());
    // The same click that was refused behind the question now works, so the block ended with it.
    clicDeUsuario(f->cmd(16));
    EXPECT_FALSE(f->isVisible());
}

// The print options open over the main window; on a screen where their
// centred place falls on the summary's declarant line (as a 1280 x 900
// screen under openbox puts them), they open clear of it.
TEST_F(Resumen, TheDeclarantLineStaysInSightWhileThePrintOptionsAreOpen) {
    // Gone with the test, before the databases it saves into.
    auto principal = std::make_unique<F::Mdi>();
    // The unique_ptr owns the window. With delete-on-close left on, the close() at the end would
    // delete it and the pointer would delete it again.
    principal->setAttribute(Qt::WA_DeleteOnClose, false);
    F::Mdi *mdi = principal.get();
    mdi->showMaximized();
    auto pantalla = std::make_unique<F::F_RES_036>();
    // Ownership passes to the main window in MostrarHijo, so a plain pointer is kept for the
    // checks.
    F::F_RES_036 *f = pantalla.get();
    f->Datos = declaracion("OPCIONES");
    f->strIdioma = "C";
    mdi->MostrarHijo(std::move(pantalla));
    QApplication::processEvents();
    const QLabel *linea = f->findChild<QLabel *>("lblDat_0");
    // Taken in global coordinates, because the frame of the options dialog is compared in global
    // coordinates too.
    const QRect dondeEsta(linea->mapToGlobal(QPoint(0, 0)), linea->size());
    QString texto;
    QRect dondeSeAbren;
    {
        F::F_IMPRESORA opciones(mdi);  // as the print sequence opens them
        opciones.strIdioma = "C";
        // Puts the top edge of the dialog on the middle of the line, centred on it, so the two
        // overlap unless the dialog moves itself on opening.
        opciones.move(dondeEsta.center() - QPoint(opciones.width() / 2, 0));
        // Measured from inside exec(), once the dialog has taken its final place. The text stays
        // empty if the line is hidden, which fails the comparison below.
        QTimer::singleShot(0, &opciones, [&] {
            texto = linea->isVisible() ? linea->text() : QString();
            dondeSeAbren = opciones.frameGeometry();
            opciones.close();
        });
        opciones.exec();
    }
    EXPECT_EQ(texto, "12345678Z  GARCIA LOPEZ JUAN");
    EXPECT_FALSE(dondeSeAbren.intersects(dondeEsta))
        << "the options at y " << dondeSeAbren.top() << "-" << dondeSeAbren.bottom() << " cover the line at y "
        << dondeEsta.top() << "-" << dondeEsta.bottom();
    mdi->close();
    QApplication::processEvents();
}
