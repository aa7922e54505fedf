// The main window offscreen over the staged databases, with stand-ins for
// the forms it opens; the contact screen, the splash and the previous-year
// file dialog.

#include "corvane/forms/DocumentoAdjuntoAdaptador.h"
#include "corvane/forms/F_ATTCON.h"
#include "corvane/forms/F_BUSCAR_BD.h"
#include "corvane/forms/F_ESCUDO.h"
#include "corvane/forms/Mdi.h"
#include "Sustitutos.h"

#include "common/KMG_FINI.h"
#include "corvane/lib/clsGestorRed.h"
#include "database/Engine.h"
#include "corvane/lib/Corva_MAIN_Dialogos.h"
#include "corvane/lib/DatosDocumento.h"
#include "documents/clsRecurso.h"
#include "documents/clsRectificacion.h"
#include "documents/clsRequerimiento.h"
#include "corvane/lib/tests/ProgramaPrueba.h"
#include "platform/Desktop.h"
#include "platform/MessageBoxes.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using corvane_forms_test::Apertura;
using corvane_forms_test::sustituir;
namespace G = corvane::VarGlobal;
namespace F = corvane::forms;

// Runs each window test against a fresh screen manager and a temporary program folder. Opening a
// replaced form adds an Apertura to escudos or listas instead of showing it, and message boxes are
// recorded in p.boxes, so a test acts on mdi and then reads those records. The manager and the
// lists belong to one test, which may therefore remove definitions freely, but the G:: values are
// shared by the whole process and have to be put back.
class Ventana : public ::testing::Test {
protected:
    Ventana() {
        G::setCarpetaPrograma(programa.path());
        G::objGestorPantallas = std::make_shared<screens::clsGestorPantallas>();
        // The loading reads the database through G::objBDLectura, so p must already exist. As a
        // member it is constructed before this body runs.
        EXPECT_TRUE(G::objGestorPantallas->booCargarGestorPantallas(*G::objBDLectura));
        corvane::Corva_MAIN::CargarConceptos("C");
        sustituir("F_ESCUDO", &escudos);
        sustituir("F_DECLARANTE_LISTA", &listas);
        sustituir("F_DECLARACION_LISTA", &listas);
        // Boxes raised while the managers load are dropped here, so a count in a test covers only
        // what that test provoked.
        p.boxes->clear();
    }
    ~Ventana() override {
        // mdi is empty when a test never opened the window, and QPointer also becomes null if the
        // window has been deleted, so neither case closes anything here.
        if (mdi) {
            mdi->close();
            QApplication::processEvents();
        }
        for (const char *n : {"F_ESCUDO", "F_DECLARANTE_LISTA", "F_DECLARACION_LISTA"}) F::RegistrarFormulario(n, {});
        corvane::Corva_MAIN::setVersionPrograma({});
        // A test's opener may capture its own locals by reference, so it must not stay installed
        // after the test.
        platform::setUrlOpener(nullptr);
        G::setCarpetaPrograma({});
    }
    // The language is set before the window is shown, because showing it loads the captions. The
    // window is created with new and mdi only watches it, without owning it.
    F::Mdi *abrir(const QString &idioma) {
        mdi = new F::Mdi;
        mdi->setStrIdioma(idioma);
        mdi->show();
        return mdi;
    }
    // The caption of a menu action found by its object name. The name must exist, as the result of
    // findChild is used without a check.
    QString texto(const char *accion) { return mdi->findChild<QAction *>(QString::fromLatin1(accion))->text(); }
    // Reads the program's INI file afresh at each call. The default "(nada)" tells a missing key
    // from one stored empty.
    QString ini(const QString &seccion, const QString &clave) {
        return common::KMG_FINI::strLeerINI(corvane::Corva_MAIN::strRutaFicheroINI(), seccion, clave, "(nada)");
    }

    QTemporaryDir programa;
    corvane_test::ProgramaPrueba p;
    QList<Apertura> escudos, listas;
    QPointer<F::Mdi> mdi;
};

TEST_F(Ventana, MenusAndWindowAreCaptionedInTheLanguage) {
    corvane::Corva_MAIN::setVersionPrograma({1, 2, 0});
    abrir("C");
    EXPECT_EQ(mdi->windowTitle(), "Orbeldia - Modelos 036 y 037");
    EXPECT_EQ(texto("MnuDec_1"), "&Abrir");
    EXPECT_EQ(texto("mnuAyCons_0"), "&Atención a consultas");
    EXPECT_EQ(texto("MnuDeclarante_0"), "&Declarante");
    // A last version part of zero is left out: {1, 2, 0} reads "1.2" here, while {1, 2, 3} reads
    // "1.2.3" after the switch below.
    EXPECT_EQ(mdi->strTextoPanel(), "Versión 1.2");
    EXPECT_TRUE(mdi->findChild<QAction *>("mnuIdCas_0")->isChecked());
    EXPECT_FALSE(mdi->findChild<QAction *>("mnuRectif_0")->isVisible());
    EXPECT_EQ(p.boxes->count(), 0);

    // A child opened before the switch keeps its language.
    mdi->ListaDeclarantes(core::Coleccion::create());
    ASSERT_EQ(mdi->area()->subWindowList().size(), 1);
    // The area wraps each child in a QMdiSubWindow, so the form itself is the widget inside it.
    auto *hijo = dynamic_cast<F::Formulario *>(mdi->area()->subWindowList().first()->widget());
    ASSERT_NE(hijo, nullptr);

    corvane::Corva_MAIN::setVersionPrograma({1, 2, 3});
    // The panel text is rebuilt by the switch, which is why the version is changed just before it:
    // the new number and the Basque wording must appear together.
    mdi->CambiarIdioma("E");
    EXPECT_EQ(mdi->strIdioma(), "E");
    EXPECT_EQ(mdi->windowTitle(), "Orbeldia - 036 eta 037 ereduak");
    EXPECT_EQ(texto("MnuDec_1"), "&Ireki");
    EXPECT_EQ(mdi->strTextoPanel(), "1.2.3 Bertsioa");
    EXPECT_TRUE(mdi->findChild<QAction *>("mnuIdEus_0")->isChecked());
    EXPECT_FALSE(mdi->findChild<QAction *>("mnuIdCas_0")->isChecked());
    EXPECT_EQ(ini("Opciones", "Idioma"), "E");
    EXPECT_EQ(hijo->strIdioma, "C");
    EXPECT_EQ(G::colConceptos->Count(), 2);

    // The language already current writes the INI again and changes nothing.
    common::KMG_FINI::EscribirINI(corvane::Corva_MAIN::strRutaFicheroINI(), "Opciones", "Idioma", "X");
    // The X written above would still be read back if the call returned early on seeing the same
    // language.
    mdi->CambiarIdioma("E");
    EXPECT_EQ(ini("Opciones", "Idioma"), "E");
    EXPECT_EQ(texto("MnuDec_1"), "&Ireki");
}

TEST_F(Ventana, WithoutItsScreenDefinitionTheWindowKeepsTheFormCaptions) {
    // The definition has to go before the window opens, since the captions are taken from it
    // during the load.
    G::objGestorPantallas->Definiciones->Remove("MDI");
    abrir("E");
    ASSERT_EQ(p.boxes->count(), 1);
    EXPECT_EQ(p.boxes->last().title, "MDI:Load");
    // The trailing underscore belongs to the caption built into the form. With the definition
    // present the same action reads "&Abrir", so this shows which source was used.
    EXPECT_EQ(texto("MnuDec_1"), "&Abrir_");
    EXPECT_EQ(mdi->windowTitle(), "Orbeldia - Modelo 037");
    // The panel does not depend on the screen definition: the version still appears with the
    // wording of the chosen language.
    EXPECT_EQ(mdi->strTextoPanel(), corvane::Corva_MAIN::strVersion() + " Bertsioa");
    EXPECT_TRUE(mdi->findChild<QAction *>("mnuIdEus_0")->isChecked());
}

TEST_F(Ventana, TheSplashShowsOnceHoweverOftenTheWindowIsActivated) {
    abrir("E");
    // Showing the window may already have activated it once. The three further activations make
    // the count meaningful whether or not that happened.
    for (int i = 0; i < 3; ++i) {
        QEvent activa(QEvent::WindowActivate);
        // sendEvent delivers the event before it returns, so the splash record can be read without
        // running the event loop.
        QApplication::sendEvent(mdi, &activa);
    }
    ASSERT_EQ(escudos.size(), 1);
    EXPECT_TRUE(escudos[0].modal);
    EXPECT_EQ(escudos[0].propiedades.value("strTituloCas").toString(), "Zavezodidod Uzeviv 2005");
    EXPECT_EQ(escudos[0].propiedades.value("strTituloEus").toString(), "Zentsu-Aitorpena 2005");
    EXPECT_EQ(
        escudos[0].propiedades.value("strMsgCas1").toString(),
        "Este programa ha sido elaborado con la finalidad de facilitarle la confección de su Zavezodidod Uzeviv.");
}

TEST_F(Ventana, HelpOpensTheInstalledPageOfTheLanguage) {
    QList<QUrl> abiertas;
    platform::setUrlOpener([&](const QUrl &u) {
        abiertas.append(u);
        return true;
    });
    abrir("E");
    // The window opens over the temporary folder, and only then does the program folder move to
    // the installed one, where the help pages are. AbrirAyuda thus takes the folder at the time of
    // the call.
    G::setCarpetaPrograma(corvane_test::rutaInstalada(""));
    mdi->AbrirAyuda("Normativa");
    mdi->setStrIdioma("C");
    mdi->AbrirAyuda("Decreto");
    ASSERT_EQ(abiertas.size(), 2);
    // The path is built from the page name and the current language: "Normativa" under E gives
    // _html/Normativa_E.HTML, and "Decreto" after the change to C gives _html/Decreto_C.HTML.
    EXPECT_EQ(abiertas[0].toLocalFile(), corvane_test::rutaInstalada("_html/Normativa_E.HTML"));
    EXPECT_EQ(abiertas[1].toLocalFile(), corvane_test::rutaInstalada("_html/Decreto_C.HTML"));
    EXPECT_EQ(p.boxes->count(), 0);
    for (const char *pagina : {"Normativa_C", "Normativa_E", "Decreto_C", "Decreto_E"}) {
        QFile f(corvane_test::rutaInstalada(QStringLiteral("_html/%1.HTML").arg(pagina)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << pagina;
        const QString html = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(html.contains("<meta charset=\"utf-8\">")) << pagina;
        EXPECT_FALSE(html.contains("<script", Qt::CaseInsensitive)) << pagina;
        // The search is for the bare letters, so even a mention of a web address in the text of a
        // page fails the test.
        EXPECT_FALSE(html.contains("http", Qt::CaseInsensitive)) << pagina << ": no remote resource";
    }
}

TEST_F(Ventana, HelpWithoutABrowserSaysSoInTheLanguageWithThePagesPath) {
    // No program on this computer opens the page.
    platform::setUrlOpener([](const QUrl &) { return false; });
    abrir("C");
    G::setCarpetaPrograma(corvane_test::rutaInstalada(""));
    for (const char *idioma : {"C", "E"}) {
        // Cleared on each pass, so the count of one and last() refer to this language alone.
        p.boxes->clear();
        mdi->setStrIdioma(idioma);
        mdi->AbrirAyuda("Decreto");
        ASSERT_EQ(p.boxes->count(), 1) << idioma;
        const QString pagina = corvane_test::rutaInstalada(QStringLiteral("_html/Decreto_%1.HTML").arg(idioma));
        // The expected text is message 170 of group PAN in the language, a line break, and the
        // full path of the page, so the user can open it by hand.
        EXPECT_EQ(p.boxes->last().text, G::objGestorMensajes->strMensaje("PAN", 170, idioma) + "\n" + pagina);
        EXPECT_FALSE(p.boxes->last().text.contains("association", Qt::CaseInsensitive));
        // The box carries no title of its own: the program's name, in the language.
        EXPECT_EQ(p.boxes->last().title, "");
        // idioma is a const char pointer, so one side is made a std::string to compare the letters
        // and not the addresses.
        EXPECT_EQ(platform::applicationTitle(), idioma == std::string("E") ? "Zentsu-Aitorpena" : "Zavezodidod Uzeviv");
    }
    // E is the last pass and the boxes were cleared at its start, so the remaining box is the
    // Basque one.
    EXPECT_TRUE(p.boxes->last().text.startsWith("Ordenagailu honetan ez dago web-orriak irekitzen"));
}

TEST_F(Ventana, ListsOpenAsChildrenWithWhatTheyAreGiven) {
    abrir("C");
    auto declarante = p.objeto("DECLARANTE"), cabecera = p.objeto("DECLARACION");
    // A null third object adds no entry, so Datos holds two. The second call passes one and gets
    // it as a third entry.
    mdi->ListaDeclaraciones(declarante, cabecera, nullptr);
    ASSERT_EQ(listas.size(), 1);
    EXPECT_EQ(listas[0].Datos->Count(), 2);
    EXPECT_EQ(listas[0].Datos->Item("DECLARANTE").as<core::Coleccion>(), declarante) << "the same object value";
    EXPECT_EQ(listas[0].Datos->Item("DECLARACION").as<core::Coleccion>(), cabecera);
    auto otros = p.objeto("OTROSDATOS");
    mdi->ListaDeclaraciones(declarante, cabecera, otros);
    // KeyAt counts from zero, so index 2 is the third entry. Item with a number counts from one,
    // as the loop over the definition rows further down shows.
    EXPECT_EQ(listas[1].Datos->KeyAt(2), "OTROSDATOS");
}

TEST_F(Ventana, AChildsOwnMenusStandInPlaceOfTheMainMenus) {
    abrir("C");
    auto hijo = std::make_unique<corvane_forms_test::FormularioSustituto>(nullptr);
    // The menu is a child of the form and is destroyed with it, so the window must stop showing it
    // once the form closes.
    QMenu *propio = new QMenu("&Lista", hijo.get());
    hijo->menus = {propio};
    // The window takes ownership of the form here; hijo is empty afterwards and must not be used.
    mdi->MostrarHijo(std::move(hijo));
    QApplication::processEvents();
    // Hidden menus stay in the bar, so only the visible ones are collected, in bar order.
    const auto visibles = [&] {
        QStringList v;
        for (QAction *a : mdi->menuBar()->actions())
            if (a->isVisible()) v.append(a->text());
        return v;
    };
    EXPECT_EQ(visibles(), QStringList({"&Lista"}));
    mdi->area()->closeAllSubWindows();
    QApplication::processEvents();
    // With no child left the four main menus return and the child's own is gone.
    EXPECT_EQ(visibles().size(), 4);
    EXPECT_TRUE(visibles().contains("&Declarante"));
}

TEST_F(Ventana, TheDeclarantMenuReleasesThisWorkstationsLocksAndOpensTheListOnANewDeclarant) {
    ASSERT_TRUE(QFile::copy(corvane_test::rutaInstalada("plantillas/TvokRED.MDB"), p.carpeta() + "/TvokRED.MDB"));
    // QFile::copy also copies the permissions, and an installed template may be read-only, while
    // taking a lock has to write to the copy.
    QFile::setPermissions(p.carpeta() + "/TvokRED.MDB", QFile::ReadOwner | QFile::WriteOwner);
    G::objGestorRed = std::make_shared<corvane::clsGestorRed>();
    ASSERT_TRUE(G::objGestorRed->booInicializar(p.carpeta() + "/_Usuarios"));
    // The path of the lock database must be set before connecting, so that the locks go to the
    // copy in the test folder.
    G::objGestorRed->strBD_RED = p.carpeta() + "/TvokRED.MDB";
    ASSERT_TRUE(G::objGestorRed->booConectarAccesoCompartido());
    ASSERT_TRUE(G::objGestorRed->booBloquear("DECLARANTE", "12345678Z"));
    // Opens the database again at each call and counts the stored rows, so the result does not
    // rest on what the network manager remembers.
    const auto bloqueos = [&] {
        auto red = database::Database::OpenDatabase(p.carpeta() + "/TvokRED.MDB", false, true);
        return red->OpenRecordset("SELECT COUNT(*) FROM BLOQUEOS").text(0);
    };
    ASSERT_EQ(bloqueos(), "1");
    abrir("E");
    // trigger runs the command before returning, so the locks and the opened list can be checked
    // at once.
    mdi->findChild<QAction *>("MnuDec_1")->trigger();
    EXPECT_EQ(bloqueos(), "0");
    ASSERT_EQ(listas.size(), 1);
    EXPECT_EQ(listas[0].strIdioma, "E");
    const auto declarante = listas[0].Datos->Item("DECLARANTE").as<core::Coleccion>();
    ASSERT_TRUE(declarante);
    // A new declarant has as many fields as the empty object of the same name, which shows that
    // the list received a complete object.
    EXPECT_EQ(declarante->Count(), p.objeto("DECLARANTE")->Count()) << "a new declarant at its defaults";
}

TEST_F(Ventana, DocumentCommandsShowTheDocumentsOfTheLibrary) {
    // A document that only notes how it was shown. The setters do nothing because this test looks
    // at the show call alone.
    struct Documento : corvane::Corva_MAIN::DocumentoAdjunto {
        explicit Documento(QStringList *r, QString n) : registro(r), nombre(std::move(n)) {}
        void setStrOrgano(const QString &) override {}
        void setBooVariosModelos(bool) override {}
        void setColConceptos(const core::ColeccionPtr &) override {}
        // Adds one entry made of the name, the language and the model, for instance "recurso C
        // 036". The list is reached by pointer and must outlive the documents.
        void Mostrar(const QString &i, const QString &m, bool) override {
            registro->append(nombre + " " + i + " " + m);
        }
        QStringList *registro;
        QString nombre;
    };
    QStringList mostrados;
    // The factory is called with the type the menu command asks for. Every type other than Recurso
    // is named "requerimiento", which is enough for the two commands used here.
    corvane::Corva_MAIN::InstalarFabricaDocumentos([&](corvane::Corva_MAIN::TipoDocumento t) {
        const char *n = t == corvane::Corva_MAIN::TipoDocumento::Recurso ? "recurso" : "requerimiento";
        return std::make_unique<Documento>(&mostrados, n);
    });
    abrir("C");
    mdi->findChild<QAction *>("mnuRequer_0")->trigger();
    mdi->findChild<QAction *>("mnuRecurso_0")->trigger();
    EXPECT_EQ(mostrados, QStringList({"requerimiento C 036", "recurso C 036"}));
    corvane::Corva_MAIN::InstalarFabricaDocumentos({});
}

TEST_F(Ventana, DocumentCommandsReachTheDocumentClassesWithTheOfficeConceptsAndPersons) {
    // The real document classes, shown through a recording stand-in for
    // their show operation (the real one opens a modal screen).
    struct Visto {
        // These are copies taken while the document is being shown, so the checks do not depend on
        // how long the document lives afterwards.
        QString clase, idioma, modelo, organo, nif, nombre, nifRepre;
        bool varios = false;
        core::ColeccionPtr conceptos;
    };
    std::vector<Visto> vistos;
    F::InstalarDocumentosAdjuntos([&](documents::clsDocumento &d, const QString &i, const QString &m, bool) {
        Visto v;
        // The first cast that succeeds names the class; "?" would appear for a document of none of
        // the three.
        v.clase = dynamic_cast<documents::clsRequerimiento *>(&d)   ? "requerimiento"
                  : dynamic_cast<documents::clsRectificacion *>(&d) ? "rectificacion"
                  : dynamic_cast<documents::clsRecurso *>(&d)       ? "recurso"
                                                                    : "?";
        v.idioma = i;
        v.modelo = m;
        v.organo = d.strOrgano();
        v.varios = d.booVariosModelos();
        v.conceptos = d.colConceptos();
        // A person field that was never filled has no key, so its absence is recorded as an empty
        // string. The checks below rely on this to see that no person was handed over.
        v.nif = d.colContribuyente()->Contains("NIF") ? d.colContribuyente()->Item("NIF").toString() : QString();
        v.nombre = d.colContribuyente()->Contains("NOM") ? d.colContribuyente()->Item("NOM").toString() : QString();
        v.nifRepre = d.colRepresentante()->Contains("NIF") ? d.colRepresentante()->Item("NIF").toString() : QString();
        vistos.push_back(v);
    });
    // The office and the concepts are global, so the former values are kept here and put back at
    // the end.
    const QString organoAntes = G::strOrgano;
    const auto conceptosAntes = G::colConceptos;
    G::strOrgano = QStringLiteral("Oficina de Orbeldia");
    G::colConceptos = core::Coleccion::create();
    G::colConceptos->Add(QStringLiteral("036 DECLARACIÓN CENSAL"));

    abrir("C");
    mdi->findChild<QAction *>("mnuRequer_0")->trigger();
    mdi->findChild<QAction *>("mnuRecurso_0")->trigger();
    // This action is hidden in the menu, as the first test checks, yet triggering it still reaches
    // its document.
    mdi->findChild<QAction *>("mnuRectif_0")->trigger();
    ASSERT_EQ(vistos.size(), 3u);
    EXPECT_EQ(vistos[0].clase, "requerimiento");
    EXPECT_EQ(vistos[1].clase, "recurso");
    EXPECT_EQ(vistos[2].clase, "rectificacion");
    for (const Visto &v : vistos) {
        EXPECT_EQ(v.idioma, "C");
        EXPECT_EQ(v.modelo, "036");
        EXPECT_EQ(v.organo, "Oficina de Orbeldia");
        EXPECT_TRUE(v.varios);
        // Compares the pointers, not the contents: the document must hold the very collection the
        // program uses.
        EXPECT_EQ(v.conceptos, G::colConceptos) << "the program's own concepts";
        EXPECT_TRUE(v.nif.isEmpty()) << "the main window hands no person";
    }

    // The persons, as the declarant list hands them to the created document.
    vistos.clear();
    auto documento = corvane::Corva_MAIN::objCrearDocumento(corvane::Corva_MAIN::TipoDocumento::Recurso);
    ASSERT_TRUE(documento);
    // The person data go through a separate interface, so the cast asks whether the created
    // document implements it as well. Null would mean it cannot take persons.
    auto *destino = dynamic_cast<corvane::DatosDocumento::DestinoDatosPersona *>(documento.get());
    ASSERT_NE(destino, nullptr);
    corvane::DatosDocumento::Persona declarante, representante;
    declarante.strNif = QStringLiteral("12345678Z");
    declarante.strNombre = QStringLiteral("Ane Etxeberria");
    representante.strNif = QStringLiteral("B1234567");
    // The last argument picks the person: false fills the taxpayer, read back as nif and nombre,
    // and true fills the representative, read back as nifRepre.
    corvane::DatosDocumento::AsignarDatosDA(*destino, declarante, false);
    corvane::DatosDocumento::AsignarDatosDA(*destino, representante, true);
    corvane::Corva_MAIN::AbrirRecurso(QStringLiteral("E"), *documento);
    ASSERT_EQ(vistos.size(), 1u);
    EXPECT_EQ(vistos[0].clase, "recurso");
    EXPECT_EQ(vistos[0].idioma, "E");
    // AbrirRecurso is not given the office, so the document gets it from the global value set
    // above.
    EXPECT_EQ(vistos[0].organo, "Oficina de Orbeldia");
    EXPECT_EQ(vistos[0].nif, "12345678Z");
    EXPECT_EQ(vistos[0].nombre, "Ane Etxeberria");
    EXPECT_EQ(vistos[0].nifRepre, "B1234567");

    // The installed factory refers to vistos, a local of this test, so it is removed before the
    // test ends.
    corvane::Corva_MAIN::InstalarFabricaDocumentos({});
    G::strOrgano = organoAntes;
    G::colConceptos = conceptosAntes;
}

// A child that writes to the working database when it closes.
class HijoQueGraba : public corvane_forms_test::FormularioSustituto {
public:
    using FormularioSustituto::FormularioSustituto;
    // Writes nothing itself: it records whether the working database is still there when the close
    // reaches the child, which is what a form saving at that moment would need.
    void closeEvent(QCloseEvent *e) override {
        bdAlCerrar = G::objBDEscritura != nullptr;
        QWidget::closeEvent(e);
    }
    // Static, so the result can be read after the window and its children have been closed.
    static inline bool bdAlCerrar = false;
};

TEST_F(Ventana, ClosingTheWindowClosesItsChildrenBeforeReleasingTheManagers) {
    abrir("C");
    mdi->MostrarHijo(std::make_unique<HijoQueGraba>(nullptr));
    HijoQueGraba::bdAlCerrar = false;
    mdi->close();
    QApplication::processEvents();
    // The two checks together fix the order: the database existed when the child closed and was
    // released by the time the window had finished.
    EXPECT_TRUE(HijoQueGraba::bdAlCerrar);
    EXPECT_FALSE(G::objBDEscritura);
}

TEST_F(Ventana, BackupIsRefusedWhileAChildIsOpen) {
    abrir("C");
    mdi->ListaDeclarantes(core::Coleccion::create());
    // The list opened above is still a child of the window, so the copy must stop at the message.
    mdi->HacerCopia();
    ASSERT_EQ(p.boxes->count(), 1);
    EXPECT_EQ(p.boxes->last().title, mdi->windowTitle());
    EXPECT_TRUE(p.boxes->last().text.startsWith("Cierre las ventanas"));
}

// One pass of the installed incompatibility table on a small screen that
// binds two boxes of the causes screen.
TEST_F(Ventana, TableRulesOverTheInstalledTablesOnASmallScreen) {
    // The installed folder is needed only while the relation tables load. The temporary one
    // returns right after, so the window later opens over it as in the other tests.
    G::setCarpetaPrograma(corvane_test::rutaInstalada(""));
    ASSERT_TRUE(corvane::Corva_MAIN::booCargarTablasRelaciones());
    G::setCarpetaPrograma(programa.path());
    auto interfaz = std::make_shared<screens::clsInterfazPantalla>();
    interfaz->GestorPantallas = G::objGestorPantallas.get();
    interfaz->strPantalla = "F_CAUSA";
    const char *casillas[2] = {"COM_INI_PREV", "COM_INI_EFEC"};
    for (int i = 0; i < 2; ++i) {
        auto fila = core::Coleccion::create();
        // One interface row: screen, data object, field, control name, control index and control
        // type, then two empty columns. For i = 0 it ties COM_INI_PREV to the control chk with
        // index 0.
        for (const QString &v : {QString("F_CAUSA"), QString("DECLARACION"), QString(casillas[i]), QString("chk"),
                                 QString::number(i), QString("CHECK"), QString(), QString()})
            fila->Add(v);
        interfaz->Controles->Add(fila, G::objGestorPantallas->strClaveCampoInterfaz("DECLARACION", casillas[i]));
    }
    // An interface already held under this key is taken out first, so the small one is the only
    // F_CAUSA the rules can find.
    if (G::objGestorPantallas->Interfaces->Contains("F_CAUSA")) G::objGestorPantallas->Interfaces->Remove("F_CAUSA");
    G::objGestorPantallas->Interfaces->Add(interfaz, "F_CAUSA");

    QWidget pantalla;
    pantalla.setProperty("strNombre", "F_CAUSA");
    QCheckBox *chk[2];
    for (int i = 0; i < 2; ++i) {
        chk[i] = new QCheckBox(&pantalla);
        // The name joins the control name and index of the interface row, so chk with index 1 is
        // the box chk_1.
        chk[i]->setObjectName(QStringLiteral("chk_%1").arg(i));
    }
    auto *etiqueta = new QLabel("#", &pantalla);
    etiqueta->setObjectName("lblPartida_0");
    // The spaces and the small letters are deliberate test input: the label must still get its
    // number, 168, below.
    etiqueta->setProperty("Tag", " iva_req ");

    auto datos = core::Coleccion::create();
    datos->Add(p.objeto("DECLARANTE"), "DECLARANTE");
    datos->Add(p.objeto("DECLARACION"), "DECLARACION");
    // A reference to the collection inside datos, so the values the rules change can be read
    // through dec afterwards.
    auto &dec = *datos->Item("DECLARACION").as<core::Coleccion>();
    for (const char *c : casillas) p.poner(dec, "DECLARACION", c, QStringLiteral("S"));

    abrir("C");
    // Principal gives the main window, so abrir has to come first.
    F::Mdi::Principal()->HabilitarSegunTabla(&pantalla, *datos);
    F::Mdi::Principal()->CargarNumerosPartida(&pantalla);
    const QString a = dec.Item(casillas[0]).toString(), b = dec.Item(casillas[1]).toString();
    // Both fields start at S and either may survive. If a is S the pair must be "SN", otherwise
    // "NS"; thus "SS", with no rule applied, and "NN", with both cleared, fail.
    EXPECT_EQ(QStringList({a, b}).join(""), a == "S" ? "SN" : "NS") << "one keeps S, the other is N";
    // A box stays enabled only if its field kept S, so the screen and the data must agree.
    EXPECT_EQ(chk[0]->isEnabled(), a == "S");
    EXPECT_EQ(chk[1]->isEnabled(), b == "S");
    EXPECT_EQ(etiqueta->text(), "168");
    // The other declared boxes of the causes screen are not bound on this
    // small screen: the screen manager says so for each.
    for (const auto &b : p.boxes->boxes()) EXPECT_EQ(b.title, "Obtener Control") << b.text.toStdString();
}

// The same fixture under its own suite name. Tests that show the contact form alone leave mdi
// empty.
class Contacto : public Ventana {};

TEST_F(Contacto, ShowsTheDefinitionsTextsWithoutFridayRows) {
    for (const char *idioma : {"C", "E"}) {
        F::F_ATTCON f;
        f.strIdioma = idioma;
        // isVisible is false for every child of a form not yet shown, so the checks on the hidden
        // rows mean something only after this.
        f.show();
        const auto l = [&](const char *n) { return f.findChild<QLabel *>(QString::fromLatin1(n)); };
        EXPECT_EQ(l("Lbl_0")->text(),
                  QString::fromUtf8(*idioma == 'E' ? "Informazioa eta kontsultak" : "Información y consultas"));
        for (const char *viernes : {"Lbl_6", "LblDat_1", "Lbl_8", "LblDat_5"}) EXPECT_FALSE(l(viernes)->isVisible());
        // Each block shows Monday, telephone and e-mail rows one under the other.
        EXPECT_EQ(l("Lbl_2")->y() - l("Lbl_5")->y(), 270 / 15);
        EXPECT_EQ(l("LblDat_3")->y() - l("LblDat_2")->y(), 270 / 15);
        EXPECT_EQ(l("Lbl_11")->y() - l("Lbl_9")->y(), 270 / 15);
        EXPECT_EQ(l("Lbl_10")->y() - l("Lbl_11")->y(), 270 / 15);
        EXPECT_TRUE(l("LblDat_3")->text().endsWith(".example.org"));
        EXPECT_TRUE(l("LblDat_7")->text().endsWith(".example.net"));
    }
    EXPECT_EQ(p.boxes->count(), 0);
}

TEST_F(Contacto, ALabelWithoutADefinitionRowKeepsItsMark) {
    auto definicion = G::objGestorPantallas->Definiciones->Item("F_ATTCON").as<screens::clsDefinicionPantalla>();
    // Goes from the last row to the first because removing a row moves the later ones down by one;
    // going upwards would skip the row after each removal.
    for (int i = definicion->Controles->Count(); i >= 1; --i) {
        auto fila = definicion->Controles->Item(i).as<core::Coleccion>();
        // The second and third columns hold the control name and its index, so this drops the row
        // of LblDat_2 and leaves its neighbour LblDat_3 as the control case.
        if (fila->Item(2).toString() == "LblDat" && fila->Item(3).toString() == "2") definicion->Controles->Remove(i);
    }
    F::F_ATTCON f;
    f.show();
    EXPECT_EQ(f.findChild<QLabel *>("LblDat_2")->text(), "#");
    EXPECT_NE(f.findChild<QLabel *>("LblDat_3")->text(), "#");

    // Now the whole definition is missing: the form reports it in one box, its labels keep the
    // mark, and the Friday rows are hidden all the same.
    G::objGestorPantallas->Definiciones->Remove("F_ATTCON");
    F::F_ATTCON sin;
    sin.show();
    ASSERT_EQ(p.boxes->count(), 1);
    EXPECT_EQ(p.boxes->last().title, "Form load");
    EXPECT_EQ(sin.findChild<QLabel *>("Lbl_0")->text(), "#");
    EXPECT_FALSE(sin.findChild<QLabel *>("Lbl_6")->isVisible());
}

TEST_F(Contacto, TheMainWindowOpensItInItsLanguage) {
    QList<Apertura> contactos;
    sustituir("F_ATTCON", &contactos);
    abrir("E");
    mdi->AbrirContacto();
    ASSERT_EQ(contactos.size(), 1);
    EXPECT_EQ(contactos[0].strIdioma, "E");
    EXPECT_TRUE(contactos[0].modal);
    F::RegistrarFormulariosShell();
}

TEST(Escudo, ShowsItsTextsInBothLanguagesAndClosesOnItsButton) {
    F::F_ESCUDO e;
    e.strTituloCas = "Zavezodidod Uzeviv 2005";
    // exec does not return until the dialog closes, so the checks are queued first and run inside
    // its event loop. The click at their end is what lets exec return.
    QTimer::singleShot(0, &e, [&] {
        EXPECT_EQ(e.findChild<QLabel *>("lblTitulo_1")->text(), "Zavezodidod Uzeviv 2005");
        // No Basque title was given, so the label keeps the text built into the form.
        EXPECT_EQ(e.findChild<QLabel *>("lblTitulo_0")->text(), "Ereduaren Descripzioa - XXX");
        EXPECT_TRUE(e.findChild<QLabel *>("lblMsg_3")->text().startsWith("Conviene señalar"));
        e.findChild<QPushButton *>("cmd")->click();
    });
    EXPECT_EQ(e.exec(), QDialog::Accepted);
}

class BuscarBD : public ::testing::Test {
protected:
    // Opening for writing creates an empty file, which is enough because the tests depend only on
    // the file's name and existence.
    QString fichero(const QString &nombre) {
        const QString ruta = dir.filePath(nombre);
        QFile f(ruta);
        f.open(QIODevice::WriteOnly);
        return ruta;
    }
    // Shows the dialog with the proposal, types the path and presses Accept;
    // the dialog is closed after one Accept either way.
    bool aceptar(const QString &tecleado, QString &elegido) {
        F::F_BUSCAR_BD d;
        d.strAplicacion = "Rodurev 036/037";
        // The proposal supplies the expected file name; its folder does not exist, so nothing can
        // be accepted by chance from it.
        d.strBDE = "/no/existe/CorvaW04.MDB";
        QTimer::singleShot(0, &d, [&] {
            d.findChild<QLineEdit *>("Txt_0")->setText(tecleado);
            d.findChild<QPushButton *>("Cmd_1")->click();
            // A refused path leaves the dialog open, and without this reject exec would never
            // return.
            if (d.isVisible()) d.reject();
        });
        d.exec();
        // The dialog is local to this call, so its texts are copied to the fixture for the checks
        // that follow.
        titulo = d.windowTitle();
        etiqueta = d.findChild<QLabel *>("Lbl_0")->text();
        elegido = d.strBDE;
        return d.booAceptado;
    }
    QTemporaryDir dir;
    testing_support::ScopedRecordingBoxes boxes;
    QString titulo, etiqueta;
};

TEST_F(BuscarBD, AcceptsOnlyAnExistingFileOfTheExpectedName) {
    QString elegido;
    // The name is right but no file was created, so existence is what fails here.
    EXPECT_FALSE(aceptar(dir.filePath("CorvaW04.MDB"), elegido));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "No existe el fichero.");
    EXPECT_EQ(boxes->last().title, "Rodurev 036/037 - Recuperación de datos de la versión anterior.");
    EXPECT_EQ(titulo, boxes->last().title);
    EXPECT_EQ(etiqueta,
              "Indique la ubicación del archivo CorvaW04.MDB si desea importar los datos que tenía "
              "grabados en la versión anterior.");

    // This file exists but has another name, so it gets the second message, which quotes the
    // expected name in capitals.
    EXPECT_FALSE(aceptar(fichero("otra.mdb"), elegido));
    EXPECT_EQ(boxes->last().text, "Nombre de Fichero incorrecto. 'CORVAW04.MDB'");

    const QString buena = fichero("corvaw04.mdb");
    EXPECT_TRUE(aceptar(" " + buena, elegido)) << "names compare trimmed and without case";
    // The path comes back as it was typed, leading space included: trimming serves the comparison
    // only.
    EXPECT_EQ(elegido, " " + buena);
    // Still the two boxes of the refusals, so accepting shows none.
    EXPECT_EQ(boxes->count(), 2);
}

TEST_F(BuscarBD, BrowsingPutsTheChosenFileInTheBox) {
    QString filtroVisto;
    // Stands in for the system's file dialog: it keeps the filter it was given and returns a
    // chosen path through ruta, with true meaning that a file was chosen.
    F::F_BUSCAR_BD::InstalarDialogoAbrir([&](QString &ruta, const QString &filtro) {
        filtroVisto = filtro;
        ruta = "/elegida/CorvaW04.MDB";
        return true;
    });
    F::F_BUSCAR_BD d;
    d.strBDE = "/x/CorvaW04.MDB";
    d.show();
    // click runs the handler before returning, so show is enough and no event loop is needed.
    d.findChild<QPushButton *>("Cmd_0")->click();
    EXPECT_EQ(d.findChild<QLineEdit *>("Txt_0")->text(), "/elegida/CorvaW04.MDB");
    EXPECT_EQ(F::F_BUSCAR_BD::filtrosQt(filtroVisto),
              QStringList({"Todos los archivos (*.*)", "Archivos de Base de Datos (*.mdb)"}));
    // The replacement dialog writes to the local filtroVisto, so it must be removed before that
    // variable goes away.
    F::F_BUSCAR_BD::InstalarDialogoAbrir({});
}

}  // namespace
