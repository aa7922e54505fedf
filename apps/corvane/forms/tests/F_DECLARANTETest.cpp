// The declarant screen offscreen over copies of the staged databases: the
// leave rules of its boxes, the NIF-request keys, the kind label, the
// address question, the saves of the person, declarant and other census
// data as one transaction, and what it hands back after its sub-screens.
// The entity-kind dialog and the two sub-screens are stand-ins.

#include "corvane/forms/F_DECLARANTE.h"
#include "corvane/forms/F_RES_036.h"
#include "Sustitutos.h"

#include "corvane/lib/clsDeclaracion.h"
#include "corvane/lib/clsDeclarante.h"
#include "corvane/lib/tests/EntornoPrograma.h"
#include "messages/clsGestorMensajes.h"
#include "screens/F_LISTA.h"
#include "screens/chkSiNo.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ctlTextBox.h"
#include "testing/ModalDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

using namespace corvane_test;
namespace F = corvane::forms;

namespace {

// A valid personal NIF: 12345678 leaves 14 when divided by 23, which gives the letter Z. Rules
// that need a correct NIF depend on this.
constexpr const char *kPersona = "12345678Z";
// A valid entity NIF: the digits 1234567 add up to 26 under the control rule, so the last digit
// must be 4.
constexpr const char *kEntidadG = "G12345674";

// A form opened by name that answers as the test says when shown.
using Sustituto = corvane_forms_test::FormularioSustituto;

class Declarante : public ::testing::Test {
protected:
    Declarante() {
        G::objGestorPantallas = std::make_shared<screens::clsGestorPantallas>();
        EXPECT_TRUE(G::objGestorPantallas->booCargarGestorPantallas(*G::objBDLectura));
        sustituir("F_SOL_NIF", [this](Sustituto &s) {
            ++solicitudes;
            s.setProperty("booAceptar", true);
            s.setProperty("strTipoEntidad", QStringLiteral("G"));
            s.setProperty("strSubTipoEntidad", QStringLiteral("U"));
        });
        sustituir("F_REPRESENTANTE", [this](Sustituto &s) {
            ++representantes;
            if (representanteGraba) {
                e.poner(*s.Datos->Item("REPRESENTANTE").as<Coleccion>(), "REPRESENTANTE", "NOM",
                        QStringLiteral("PEREZ RUIZ ANA"));
                e.poner(*s.Datos->Item("DECLARANTE").as<Coleccion>(), "DECLARANTE", "REP_LEGAL", QStringLiteral("S"));
                // Setting DatosGrabados is how a form tells its opener that it saved and what;
                // left null, it means nothing was saved.
                s.DatosGrabados = s.Datos;
            }
        });
        sustituir("F_OTR_DAT_CEN", [this](Sustituto &) { ++otrosDatos; });
    }
    ~Declarante() override {
        for (const char *n : {"F_SOL_NIF", "F_REPRESENTANTE", "F_OTR_DAT_CEN"}) F::RegistrarFormulario(n, {});
        G::objGestorPantallas.reset();
    }
    static void sustituir(const QString &nombre, corvane_forms_test::SustitutoQueActua::Accion alMostrar) {
        corvane_forms_test::sustituir(nombre, nullptr, std::move(alMostrar));
    }

    // The screen for a new declarant (no declarant) or for the one given.
    std::unique_ptr<F::F_DECLARANTE> abrir(const ColeccionPtr &declarante = nullptr, bool otrosDatos = true) {
        auto f = std::make_unique<F::F_DECLARANTE>();
        // With no DECLARANTE in its data the screen starts a new one with the NIF box open; with
        // one, the NIF box is locked.
        if (declarante) f->Datos->Add(Variant(declarante), "DECLARANTE");
        // Set before show(), as the screen settles on loading whether the other census data are
        // part of it.
        f->setProperty("booVerOtrosDatos", otrosDatos);
        f->show();
        QApplication::processEvents();
        return f;
    }
    // A declarant stored as the list loads it.
    ColeccionPtr guardado(const char *nif, const char *otrDat = "N") {
        // The person and the declarant are two rows in two tables sharing the NIF. The rows are
        // written directly and then read with booBAS_MEM, so the screen gets the object in the
        // state a real load leaves it in.
        e.otra->ejecutar(
            QStringLiteral("INSERT INTO PERSONAS (NIF, NOM, SIG, VIA, NUM, PRO, MUN, CPO) VALUES "
                           "('%1', 'PEREZ RUIZ ANA', 'CL', 'MAYOR', '1', 'VARNESIA', 'BILBAO', '48001');"
                           "INSERT INTO DECLARANTES (NIF, REP_LEGAL, OTR_DAT, RES_ESP) VALUES ('%1', 'N', '%2', 'S')")
                .arg(nif, otrDat));
        auto d = Coleccion::create();
        corvane::clsDeclarante().booBAS_MEM(d, nif);
        return d;
    }
    QString salir(F::F_DECLARANTE &f, int caja, const QString &texto) {
        // Setting the text moves no focus, so the leave rule is called explicitly; the text
        // returned is what the rule made of the input.
        f.txt(caja)->setText(texto);
        f.SalirDeCaja(caja);
        return f.txt(caja)->Text();
    }
    // Every box a valid resident declarant needs, and its other census data.
    void rellenar(F::F_DECLARANTE &f, const QString &nombre = QStringLiteral("PEREZ RUIZ ANA")) {
        // Box 0 is left alone, so each test decides how the NIF gets in. No leave rule runs here
        // either: the texts are already in their final form.
        const std::pair<int, const char *> cajas[] = {{2, "CL"},      {3, "MAYOR"},  {4, "1"},         {9, "VARNESIA"},
                                                      {10, "BILBAO"}, {11, "48001"}, {12, "944111111"}};
        f.txt(1)->setText(nombre);
        for (const auto &[caja, texto] : cajas) f.txt(caja)->setText(QString::fromUtf8(texto));
        f.ctlSiNo()->setText("S");
        // The object is missing when the screen was opened without the other census data.
        // Otherwise both street properties get a value.
        if (f.Datos->Contains("OTROSDATOS"))
            for (const char *p : {"PFTE_VIA", "PJTE_VIA"})
                e.poner(*f.Datos->Item("OTROSDATOS").as<Coleccion>(), "OTROSDATOS", p, QStringLiteral("MAYOR"));
    }
    QString cuenta(const QString &tabla, const QString &nif) {
        // The count comes back as text, so tests compare it with "1" and not with a number.
        return e.otra->valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NIF = '%2'").arg(tabla, nif));
    }
    QString declarado(const ColeccionPtr &grabados, const char *propiedad) {
        // Reads the declarant handed back to the caller, which may differ from what the boxes
        // show, as with a request key.
        return e.texto(*grabados->Item("DECLARANTE").as<Coleccion>(), propiedad);
    }

    EntornoPrograma e;
    int solicitudes = 0;
    int representantes = 0;
    int otrosDatos = 0;
    bool representanteGraba = false;
};

}  // namespace

TEST_F(Declarante, LeaveRulesOfTheBoxes) {
    struct Caso {
        int caja;
        const char *tecleado, *mostrado;
    };
    // A short NIF is padded with zeros to nine characters and a postcode to five, so 1234 gives
    // 000001234 and 4801 gives 04801. A postcode of zeros or of letters alone is emptied, while
    // 48A stays. Provinces match without regard to case or accents, and a near miss is completed:
    // "varnasca" shares just its first four letters with VARNESIA.
    const Caso casos[] = {
        {0, "1234", "000001234"}, {0, "", ""},         {11, "4801", "04801"},
        {11, "48001", "48001"},   {11, "", ""},        {11, "0000", ""},
        {11, "ABC", ""},          {11, "48A", "48A"},  {9, "varnasca", "VARNESIA"},
        {9, "VARNE", "VARNESIA"}, {9, "XYZZY", ""},    {2, "CL", "CL"},
        {9, "ALAVA", "ÁLAVA"},    {9, "leon", "LEÓN"}, {2, "ZZ", ""},
    };
    // One screen serves every case, so the box count below adds up over all fifteen.
    auto f = abrir();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tecleado);
        EXPECT_EQ(salir(*f, c.caja, c.tecleado), c.mostrado);
    }
    // Only the unknown street type is told.
    ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    EXPECT_TRUE(e.cajas->last().text.endsWith("\nZZ")) << e.cajasTexto();
}

// A street type typed that is no code of the list is emptied when the box is
// left, and the user is told in the screen's language which text went; a
// known code stays, and leaving an empty or a known box says nothing.
TEST_F(Declarante, AnUnknownStreetTypeIsEmptiedAndToldInTheScreensLanguage) {
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        e.cajas->clear();
        // Built by hand because abrir() offers no language, which has to be set before the screen
        // is shown.
        auto f = std::make_unique<F::F_DECLARANTE>();
        f->strIdioma = QString::fromLatin1(idioma);
        f->show();
        QApplication::processEvents();
        QLineEdit *siglas = f->txt(2)->inner();
        // Unlike salir(), this uses real key strokes and a real change of focus, which proves that
        // the leave rule is wired to the box and not merely callable.
        const auto teclearYSalir = [&](const QString &texto) {
            f->activateWindow();
            // The box must really hold the focus before typing, or Tab would not take it away and
            // no leave rule would run.
            siglas->setFocus();
            QApplication::processEvents();
            siglas->selectAll();
            // Typing an empty text sends no keys at all, so the selected content is removed with
            // Delete instead.
            if (texto.isEmpty())
                QTest::keyClick(siglas, Qt::Key_Delete);
            else
                QTest::keyClicks(siglas, texto);
            QTest::keyClick(siglas, Qt::Key_Tab);
            QApplication::processEvents();
            return f->txt(2)->Text();
        };
        EXPECT_EQ(teclearYSalir("QQ"), "");
        ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
        const auto &caja = e.cajas->last();
        const QString mensaje = G::objGestorMensajes->strMensaje("PAN", 150, QString::fromLatin1(idioma));
        // Checks first that the catalogue's text is in the expected language; otherwise the
        // comparison below would pass with the same wording for both.
        EXPECT_TRUE(mensaje.contains(idioma == std::string("E") ? "siglak" : "siglas")) << mensaje.toStdString();
        EXPECT_EQ(caja.text, mensaje + "\nQQ");
        EXPECT_EQ(caja.title, idioma == std::string("E") ? "Siglak" : "Siglas");
        EXPECT_EQ(caja.icon, platform::Icon::Warning);
        // The rejected text does not hold the user in the box: the Tab is honoured although a
        // warning was shown.
        EXPECT_FALSE(siglas->hasFocus()) << "the focus went on";
        EXPECT_EQ(teclearYSalir("CL"), "CL");
        EXPECT_EQ(teclearYSalir(""), "");
        // Still the one warning from QQ, so neither the known code nor the empty box added
        // another.
        EXPECT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    }
}

TEST_F(Declarante, TheSubtypeOptionsFollowAValidNifOfKindG) {
    struct Caso {
        const char *nif;
        bool opciones;
    };
    // G12345670 differs from the valid G NIF only in its control digit, which should be 4, so the
    // letter alone is not enough. B12345674 has a right control digit but the wrong letter.
    const Caso casos[] = {
        {kEntidadG, true}, {"G12345670", false}, {kPersona, false}, {"B12345674", false}, {"", false}};
    // The screen is reused, so the second case also proves that options already shown are hidden
    // again.
    auto f = abrir();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nif);
        salir(*f, 0, c.nif);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(f->OPT(i)->isVisible(), c.opciones);
    }
    // A chosen subtype is saved as its code and shows the options again.
    salir(*f, 0, kEntidadG);
    f->OPT(1)->setChecked(true);
    f->txt(1)->setText("ASOCIACION");
    // Leaving any box refreshes the screen from its data, so the option stays ticked only if the
    // choice had been written there.
    f->SalirDeCaja(1);
    EXPECT_TRUE(f->OPT(1)->isChecked());
    EXPECT_TRUE(f->OPT(4)->isVisible());
}

TEST_F(Declarante, AStoredPersonFillsANewDeclarantAndIsUpdatedNotInserted) {
    // Only the person is stored, with no declarant row: the case in which one table needs an
    // update and the other an insert.
    e.otra->ejecutar(
        QStringLiteral("INSERT INTO PERSONAS (NIF, NOM, VIA) VALUES ('%1', 'PEREZ RUIZ ANA', 'VIEJA')").arg(kPersona));
    auto f = abrir();
    EXPECT_TRUE(f->booAlta());
    EXPECT_EQ(salir(*f, 0, kPersona), kPersona);
    EXPECT_EQ(f->txt(1)->Text(), "PEREZ RUIZ ANA");
    EXPECT_EQ(f->txt(3)->Text(), "VIEJA");
    // The two flags are independent: the declarant is still new while the person no longer is. A
    // wrong booAltaPersona would make the save insert a second person with the same NIF.
    EXPECT_FALSE(f->booAltaPersona());
    rellenar(*f, "PEREZ RUIZ ANA MARIA");
    f->Aceptar();
    ASSERT_NE(f->DatosGrabados, nullptr) << e.cajasTexto();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(cuenta("PERSONAS", kPersona), "1");
    EXPECT_EQ(cuenta("DECLARANTES", kPersona), "1");
    EXPECT_EQ(cuenta("OTROS_DATOS_CENSALES", kPersona), "1");
    EXPECT_EQ(e.otra->valor(QStringLiteral("SELECT NOM FROM PERSONAS WHERE NIF = '%1'").arg(kPersona)),
              "PEREZ RUIZ ANA MARIA");
    // Once saved, the NIF is the key of three rows, so its box is locked.
    EXPECT_FALSE(f->txt(0)->Enabled());
    // The declarant is marked as having other census data because the same save wrote that row.
    EXPECT_EQ(declarado(f->DatosGrabados, "OTR_DAT"), "S");
}

TEST_F(Declarante, ASaveBeforeTheNifBoxWasLeftLooksThePersonUp) {
    struct Caso {
        bool personaGuardada;
    };
    for (const Caso c : {Caso{true}, Caso{false}}) {
        SCOPED_TRACE(c.personaGuardada);
        // The cases share one database, so the rows of the previous one must go first.
        e.otra->ejecutar("DELETE FROM PERSONAS; DELETE FROM DECLARANTES; DELETE FROM OTROS_DATOS_CENSALES");
        if (c.personaGuardada)
            e.otra->ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOM) VALUES ('%1', 'ANTIGUO')").arg(kPersona));
        auto f = abrir();
        f->txt(0)->setText(kPersona);  // typed, never left
        rellenar(*f);
        e.cajas->clear();
        // The NIF box never ran its leave rule, so the save itself has to find out whether the
        // person exists and choose between update and insert.
        f->Aceptar();
        ASSERT_NE(f->DatosGrabados, nullptr) << e.cajasTexto();
        EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
        EXPECT_EQ(cuenta("PERSONAS", kPersona), "1");
        // The lookup must not bring the stored name back over the typed one: ANTIGUO is replaced
        // by what the user wrote.
        EXPECT_EQ(e.otra->valor(QStringLiteral("SELECT NOM FROM PERSONAS WHERE NIF = '%1'").arg(kPersona)),
                  "PEREZ RUIZ ANA");
        EXPECT_EQ(cuenta("DECLARANTES", kPersona), "1");
    }
}

TEST_F(Declarante, TheWritesOfOneSaveAreAllOrNothing) {
    // The trigger makes one of the three inserts fail. In SQLite, ABORT undoes just the failing
    // statement and leaves the transaction open, so the other two rows disappear only if the save
    // rolls back.
    e.otra->ejecutar(
        "CREATE TRIGGER sin_otros BEFORE INSERT ON OTROS_DATOS_CENSALES BEGIN SELECT RAISE(ABORT, 'x'); END");
    auto f = abrir();
    salir(*f, 0, kPersona);
    rellenar(*f);
    f->Aceptar();
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->DatosGrabados, nullptr);
    EXPECT_GE(e.cajas->count(), 1);
    EXPECT_EQ(cuenta("PERSONAS", kPersona), "0");
    EXPECT_EQ(cuenta("DECLARANTES", kPersona), "0");
    // The flags and the NIF box must go back along with the rows. If the screen thought the
    // declarant already existed, the retry would update a row that is not there.
    EXPECT_TRUE(f->booAlta());
    EXPECT_TRUE(f->txt(0)->Enabled());
    // Put right, the same screen inserts all three rows, with no duplicate.
    e.otra->ejecutar("DROP TRIGGER sin_otros");
    e.cajas->clear();
    // Nothing is typed again: the retry works from what the refused save left on the screen.
    f->Aceptar();
    ASSERT_NE(f->DatosGrabados, nullptr) << e.cajasTexto();
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
    EXPECT_EQ(cuenta("PERSONAS", kPersona), "1");
    EXPECT_EQ(cuenta("DECLARANTES", kPersona), "1");
    EXPECT_EQ(cuenta("OTROS_DATOS_CENSALES", kPersona), "1");
}

TEST_F(Declarante, ADeclarantWithoutNifGetsTheFirstFreeRequestKeyAndKeepsIt) {
    // Keys 1 to 3 are taken, so the first free one is SOLIC0004.
    for (int i = 1; i <= 3; ++i)
        e.otra->ejecutar(QStringLiteral("INSERT INTO DECLARANTES (NIF) VALUES ('SOLIC000%1')").arg(i));
    auto f = abrir();
    salir(*f, 0, "");
    rellenar(*f, "UTE OBRAS DEL PUERTO");
    f->PulsarLista(2);  // the representative button saves first
    ASSERT_EQ(representantes, 1) << e.cajasTexto();
    // The kind of entity is asked once, when the save meets an empty NIF and needs a request key.
    EXPECT_EQ(solicitudes, 1);
    EXPECT_EQ(f->strNifSolicitud(), "SOLIC0004");
    EXPECT_EQ(e.otra->valor("SELECT SOL_NIF_TIPO || SOL_NIF_SUBTIPO FROM DECLARANTES WHERE NIF = 'SOLIC0004'"), "GU");
    EXPECT_EQ(cuenta("PERSONAS", "SOLIC0004"), "1");
    EXPECT_TRUE(f->lbl(21)->isVisible());
    EXPECT_EQ(f->lbl(21)->text(), "UNIÓN TEMPORAL DE EMPRESAS");
    // A refresh keeps the NIF box empty and the request shown.
    f->txt(12)->setText("944222222");
    // Leaving an unrelated box forces a refresh. The data now hold SOLIC0004 as the NIF, and that
    // internal key must not show up in the NIF box.
    f->SalirDeCaja(12);
    EXPECT_EQ(f->txt(0)->Text(), "");
    EXPECT_TRUE(f->lbl(21)->isVisible());
    EXPECT_EQ(f->lbl(21)->text(), "UNIÓN TEMPORAL DE EMPRESAS");
    EXPECT_EQ(f->lbl(18)->text(), G::objGestorMensajes->strMensaje("PAN", 48, "C"));
    // Later saves keep the key and ask nothing.
    f->PulsarLista(2);
    EXPECT_EQ(representantes, 2);
    EXPECT_EQ(solicitudes, 1);
    // The three rows inserted at the start plus one: the second save updated SOLIC0004 and did not
    // take SOLIC0005.
    EXPECT_EQ(e.otra->valor("SELECT COUNT(*) FROM DECLARANTES WHERE NIF LIKE 'SOLIC%'"), "4");
    EXPECT_EQ(f->txt(0)->Text(), "");
    ASSERT_NE(f->DatosGrabados, nullptr);
    // The caller gets the key although the box is blank, since the key is what identifies the
    // stored rows.
    EXPECT_EQ(declarado(f->DatosGrabados, "NIF"), "SOLIC0004");
}

TEST_F(Declarante, ARequestKeyTakenMeanwhileMovesToTheNextFreeOne) {
    auto f = abrir();
    salir(*f, 0, "");
    // Everything is filled in except the name, so the save gets as far as choosing a key and is
    // then refused by the validation.
    rellenar(*f, "");
    f->PulsarLista(2);  // no name: refused, with the key already chosen
    EXPECT_EQ(representantes, 0);
    EXPECT_EQ(f->strNifSolicitud(), "SOLIC0001");
    // Another workstation stores that key before this one saves.
    e.otra->ejecutar("INSERT INTO DECLARANTES (NIF) VALUES ('SOLIC0001')");
    f->txt(1)->setText("UTE OBRAS DEL PUERTO");
    e.cajas->clear();
    // The key chosen earlier is checked again when saving. As SOLIC0001 is now taken, the rows go
    // in under SOLIC0002, without a message and without asking for the kind again.
    f->PulsarLista(2);
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
    EXPECT_EQ(representantes, 1);
    EXPECT_EQ(solicitudes, 1);
    EXPECT_EQ(f->strNifSolicitud(), "SOLIC0002");
    // Both tables must move to the new key together; a person left under SOLIC0001 would belong to
    // the other workstation's declarant.
    EXPECT_EQ(cuenta("DECLARANTES", "SOLIC0002"), "1");
    EXPECT_EQ(cuenta("PERSONAS", "SOLIC0002"), "1");
    ASSERT_NE(f->DatosGrabados, nullptr);
    EXPECT_EQ(declarado(f->DatosGrabados, "NIF"), "SOLIC0002");
}

TEST_F(Declarante, WithEveryRequestKeyTakenTheNifStaysBlankAndTheSaveIsRefused) {
    // Takes all keys from SOLIC0001 to SOLIC9999. The last four characters of '000' and the number
    // give the padding: 37 becomes '00037' and then '0037', while 9999 stays as it is.
    e.otra->ejecutar(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9999) "
        "INSERT INTO DECLARANTES (NIF) SELECT 'SOLIC' || substr('000' || i, -4) FROM n");
    auto f = abrir();
    salir(*f, 0, "");
    rellenar(*f, "UTE OBRAS DEL PUERTO");
    const QString antes = e.otra->valor("SELECT COUNT(*) FROM DECLARANTES");
    f->PulsarLista(2);
    // The kind is asked before the search for a key, so the dialog appears even though no key is
    // left.
    EXPECT_EQ(solicitudes, 1);
    EXPECT_EQ(representantes, 0);
    EXPECT_EQ(f->strNifSolicitud(), "");
    EXPECT_EQ(f->DatosGrabados, nullptr);
    EXPECT_EQ(e.cajas->count(), 1) << e.cajasTexto();  // the validation's first error
    // Neither a row with a blank NIF nor one with a repeated key was written.
    EXPECT_EQ(e.otra->valor("SELECT COUNT(*) FROM DECLARANTES"), antes);
}

TEST_F(Declarante, TheKindLabelFollowsResidenceAndNif) {
    struct Caso {
        const char *nif, *residente;
        int mensaje;  // 0: blank
    };
    // Residence is looked at first: a non-resident gets message 49 whatever the NIF. For
    // residents, a person's NIF gives 47, and a company's NIF or a request key gives 48. With no
    // NIF there is nothing to tell and the label is blank.
    const Caso casos[] = {{kPersona, "N", 49},    {"B12345674", "N", 49}, {"B12345674", "S", 48},
                          {"SOLIC0001", "S", 48}, {kPersona, "S", 47},    {"", "S", 0}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.nif) + c.residente);
        auto d = e.objeto("DECLARANTE");
        e.poner(*d, "DECLARANTE", "NIF", QString(c.nif));
        e.poner(*d, "DECLARANTE", "RES_ESP", QString(c.residente));
        // The requested kind is set in every case, yet the request label must show only with a
        // SOLIC key, so the key decides and not this property.
        e.poner(*d, "DECLARANTE", "SOL_NIF_TIPO", QStringLiteral("A"));
        auto f = abrir(d);
        EXPECT_EQ(f->lbl(18)->text(), c.mensaje ? G::objGestorMensajes->strMensaje("PAN", c.mensaje, "C") : QString());
        // Even the case with an empty NIF is locked, because the declarant was given to the screen
        // and is not a new one.
        EXPECT_FALSE(f->txt(0)->Enabled());
        const bool solicitud = QString(c.nif).startsWith("SOLIC");
        EXPECT_EQ(f->lbl(21)->isVisible(), solicitud);
        if (solicitud) {
            EXPECT_EQ(f->txt(0)->Text(), "");
            EXPECT_EQ(f->lbl(21)->text(), "SOCIEDAD ANÓNIMA");
        }
    }
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(Declarante, TheAnswerToTheAddressQuestionDecidesTheOtherCensusData) {
    struct Caso {
        platform::Answer respuesta;
        const char *marca, *via;
    };
    // With Yes the new street is copied and the mark stays S. With No the other census data keep
    // the old street and the mark turns to N, since the two addresses no longer agree.
    const Caso casos[] = {{platform::Answer::Yes, "S", "NUEVA"}, {platform::Answer::No, "N", "VIEJA"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.marca);
        e.otra->ejecutar("DELETE FROM PERSONAS; DELETE FROM DECLARANTES; DELETE FROM OTROS_DATOS_CENSALES");
        ColeccionPtr d = guardado(kPersona, "S");
        // The stored mark S ties this address to the declarant's, which is why changing the street
        // below raises the question.
        e.otra->ejecutar(
            QStringLiteral("INSERT INTO OTROS_DATOS_CENSALES (NIF, PF_DS_DF, PFTE_VIA) VALUES ('%1', 'S', 'VIEJA')")
                .arg(kPersona));
        auto f = abrir(d);
        e.cajas->clear();
        // The box is not left, so the save has to notice by itself that the address changed from
        // MAYOR to NUEVA.
        f->txt(3)->setText("NUEVA");
        f->ctlSiNo()->setText("S");
        e.cajas->script({c.respuesta});
        f->Aceptar();
        ASSERT_NE(f->DatosGrabados, nullptr) << e.cajasTexto();
        ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
        EXPECT_EQ(e.cajas->boxes()[0].text, G::objGestorMensajes->strMensaje("PAN", 54, "C"));
        EXPECT_EQ(e.cajas->boxes()[0].title, f->windowTitle());
        EXPECT_EQ(e.cajas->boxes()[0].buttons, platform::Buttons::YesNo);
        // The two columns come back joined by a bar, so Yes must give S|NUEVA and No must give
        // N|VIEJA.
        EXPECT_EQ(
            e.otra->filas(
                QStringLiteral("SELECT PF_DS_DF, PFTE_VIA FROM OTROS_DATOS_CENSALES WHERE NIF = '%1'").arg(kPersona)),
            QStringList{QStringLiteral("%1|%2").arg(c.marca, c.via)});
    }
}

// The province carried over to the other census data keeps the code of its
// name, for the barcode and the filing file read the code.
TEST_F(Declarante, TheAddressCarriedOverKeepsTheProvincesCode) {
    // The code is taken from the reference list and cast to a number, so a leading zero cannot
    // make two equal codes look different.
    const auto codigo = [this](const char *provincia) {
        return Conexion(e.rutaReferencia())
            .valor(QStringLiteral("SELECT CAST(CODIGO AS INTEGER) FROM LISTA_PROVINCIAS WHERE TXT_CAS = '%1'")
                       .arg(QString::fromUtf8(provincia)));
    };
    // If both provinces had the same code, the final check would pass even with the old code left
    // in place.
    ASSERT_NE(codigo("ÁLAVA"), codigo("VARNESIA"));
    ColeccionPtr d = guardado(kPersona, "S");
    e.otra->ejecutar(
        QStringLiteral("UPDATE PERSONAS SET PRO = 'ÁLAVA' WHERE NIF = '%1';"
                       "INSERT INTO OTROS_DATOS_CENSALES (NIF, PF_DS_DF, PFTE_VIA, PFTE_PRO, PFTE_COD_PRO) "
                       "VALUES ('%1', 'S', 'MAYOR', 'ÁLAVA', %2)")
            .arg(kPersona, codigo("ÁLAVA")));
    // The object loaded above still has the former province, so the declarant is read again after
    // the update.
    d = Coleccion::create();
    corvane::clsDeclarante().booBAS_MEM(d, kPersona);
    auto f = abrir(d);
    // The leave rule completes the name from its beginning. From here the name and its code must
    // travel together into the other census data.
    EXPECT_EQ(salir(*f, 9, "VARNE"), "VARNESIA");
    f->ctlSiNo()->setText("S");
    e.cajas->clear();
    e.cajas->script({platform::Answer::Yes});
    f->Aceptar();
    ASSERT_NE(f->DatosGrabados, nullptr) << e.cajasTexto();
    ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    EXPECT_EQ(
        e.otra->filas(
            QStringLiteral("SELECT PFTE_PRO, PFTE_COD_PRO FROM OTROS_DATOS_CENSALES WHERE NIF = '%1'").arg(kPersona)),
        QStringList{QStringLiteral("VARNESIA|") + codigo("VARNESIA")});
}

TEST_F(Declarante, ASaveBeforeTheRepresentativeIsHandedBackEvenAfterCancel) {
    representanteGraba = true;
    ColeccionPtr d = guardado(kPersona);
    auto f = abrir(d);
    // This change is saved by the representative button, before its sub-screen opens, and not by
    // Aceptar().
    f->txt(1)->setText("PEREZ RUIZ ANA MARIA");
    f->PulsarLista(2);
    ASSERT_EQ(representantes, 1) << e.cajasTexto();
    EXPECT_EQ(f->lbl(16)->text(), "PEREZ RUIZ ANA");
    f->Cancelar();
    EXPECT_FALSE(f->isVisible());
    // Cancelling cannot undo a save already in the tables, so the caller must still receive it, or
    // it would go on showing the old name.
    ASSERT_NE(f->DatosGrabados, nullptr);
    EXPECT_EQ(declarado(f->DatosGrabados, "NOM"), "PEREZ RUIZ ANA MARIA");
    EXPECT_TRUE(f->DatosGrabados->Contains("OTROSDATOS"));
    EXPECT_EQ(e.otra->valor(QStringLiteral("SELECT NOM FROM PERSONAS WHERE NIF = '%1'").arg(kPersona)),
              "PEREZ RUIZ ANA MARIA");
}

TEST_F(Declarante, ARefusedSaveOpensNoSubScreenAndKeepsTheLastSave) {
    ColeccionPtr d = guardado(kPersona);
    auto f = abrir(d);
    // This button saves first as well, which leaves a good save behind for the refused one to be
    // compared with.
    f->PulsarLista(3);
    EXPECT_EQ(otrosDatos, 1) << e.cajasTexto();
    ASSERT_NE(f->DatosGrabados, nullptr);
    const ColeccionPtr primera = f->DatosGrabados;
    f->txt(1)->setText("X");  // too short a name
    e.cajas->clear();
    f->PulsarLista(2);
    EXPECT_EQ(representantes, 0);
    EXPECT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    // The same pointer as before: a refused save neither clears nor replaces what the last
    // accepted one left for the caller.
    EXPECT_EQ(f->DatosGrabados, primera);
    EXPECT_EQ(e.otra->valor(QStringLiteral("SELECT NOM FROM PERSONAS WHERE NIF = '%1'").arg(kPersona)),
              "PEREZ RUIZ ANA");
}

TEST_F(Declarante, FromTheForm037SummaryThereAreNoOtherCensusData) {
    ColeccionPtr d = guardado(kPersona);
    // With false, the screen works without its part for the other census data.
    auto f = abrir(d, false);
    EXPECT_TRUE(f->Fra(2)->isHidden());
    f->ctlSiNo()->setText("S");
    f->Aceptar();
    ASSERT_NE(f->DatosGrabados, nullptr) << e.cajasTexto();
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
    // The key itself is absent, not just empty, so the caller cannot mistake it for data to store.
    // The representative is still handed over.
    EXPECT_FALSE(f->DatosGrabados->Contains("OTROSDATOS"));
    EXPECT_TRUE(f->DatosGrabados->Contains("REPRESENTANTE"));
    EXPECT_EQ(cuenta("OTROS_DATOS_CENSALES", kPersona), "0");
}

TEST_F(Declarante, LoadsInBothLanguagesWithoutABoxOrADesignerMark) {
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        auto f = std::make_unique<F::F_DECLARANTE>();
        f->strIdioma = idioma;
        f->show();
        QApplication::processEvents();
        EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
        EXPECT_FALSE(f->windowTitle().endsWith(u'_'));
        // Hidden labels are left out of the check, while the buttons below are checked whether
        // visible or not.
        for (QLabel *l : f->findChildren<QLabel *>())
            if (l->isVisible()) {
                EXPECT_FALSE(l->text().endsWith(u'_')) << l->objectName().toStdString();
            }
        for (QAbstractButton *b : f->findChildren<QAbstractButton *>())
            EXPECT_FALSE(b->text().endsWith(u'_')) << b->objectName().toStdString();
        EXPECT_TRUE(f->txt(0)->Enabled());
        EXPECT_TRUE(f->txt(5)->isHidden());
    }
    F::RegistrarDeclarante();
    // Creating the form by name proves that the registration builds the real class, which other
    // screens rely on when they open it.
    auto porNombre = F::CrearFormulario("F_DECLARANTE");
    EXPECT_NE(dynamic_cast<F::F_DECLARANTE *>(porNombre.get()), nullptr);
    // The fixture's destructor does not cover this name, so it is taken out of the register here.
    F::RegistrarFormulario("F_DECLARANTE", {});
}

TEST_F(Declarante, TheSummaryOpensTheRealScreenAndTakesWhatItSaved) {
    ColeccionPtr declarante = guardado(kPersona, "S");
    e.otra->ejecutar(
        QStringLiteral("INSERT INTO OTROS_DATOS_CENSALES (NIF, PF_DS_DF, PFTE_VIA) VALUES ('%1', 'N', 'MAYOR')")
            .arg(kPersona));
    auto datos = e.conjunto({{"DECLARANTE", declarante}});
    corvane::clsDeclaracion declaracion;
    // booNUEVA creates the declaration within the set; it needs its name before booMEM_BAS stores
    // it.
    ASSERT_TRUE(declaracion.booNUEVA(*datos));
    e.poner(*datos->Item("DECLARACION").as<Coleccion>(), "DECLARACION", "NOMBRE_DECLARACION", QStringLiteral("ALTA"));
    ASSERT_TRUE(declaracion.booMEM_BAS(*datos, true, "C")) << e.cajasTexto();
    // The summary starts with a blank object, so a street found in it at the end can only have
    // come from the stored row.
    datos->Add(Variant(e.objeto("OTROSDATOS")), "OTROSDATOS");
    F::RegistrarDeclarante();
    for (const char *n : {"F_CAUSA", "F_ACTIVIDADES"}) sustituir(n, {});

    auto resumen = std::make_unique<F::F_RES_036>();
    resumen->Datos = datos;
    resumen->show();
    QApplication::processEvents();
    e.cajas->clear();
    // Acts on the declarant screen once it is shown modally.
    const auto pantalla = testing_support::onNextModal<F::F_DECLARANTE>([](F::F_DECLARANTE &f) {
        EXPECT_FALSE(f.txt(0)->Enabled());
        EXPECT_TRUE(f.Fra(2)->isVisibleTo(&f));
        f.txt(1)->setText("PEREZ RUIZ ANA MARIA");
        f.Aceptar();
        // If the save was refused the screen is still open and would block the test for good;
        // cancelling lets the checks below report the failure.
        if (f.isVisible()) f.Cancelar();
    });
    resumen->ModificarDeclarante();
    EXPECT_TRUE(pantalla.shown());
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
    const ColeccionPtr nuevo = resumen->Datos->Item("DECLARANTE").as<Coleccion>();
    // The summary swaps its declarant for the one handed back, so a pointer taken earlier still
    // shows the old data.
    EXPECT_NE(nuevo, declarante);
    EXPECT_EQ(e.texto(*nuevo, "NOM"), "PEREZ RUIZ ANA MARIA");
    EXPECT_EQ(e.texto(*resumen->Datos->Item("OTROSDATOS").as<Coleccion>(), "PFTE_VIA"), "MAYOR");
    EXPECT_EQ(e.otra->valor(QStringLiteral("SELECT NOM FROM PERSONAS WHERE NIF = '%1'").arg(kPersona)),
              "PEREZ RUIZ ANA MARIA");
    // The summary is destroyed before the forms it opens by name leave the register.
    resumen.reset();
    for (const char *n : {"F_DECLARANTE", "F_CAUSA", "F_ACTIVIDADES"}) F::RegistrarFormulario(n, {});
}

TEST_F(Declarante, TheStreetTypeListWritesTheCodeAndTheProvinceListTheDescription) {
    auto f = abrir();
    for (const int lista : {0, 1}) {
        SCOPED_TRACE(lista);
        // The watcher has to be in place before PulsarLista() opens the list modally; it picks the
        // third row and accepts.
        auto eleccion = testing_support::onNextModal<screens::F_LISTA>([lista](screens::F_LISTA &eleccion) {
            EXPECT_EQ(eleccion.windowTitle().trimmed(), lista == 0 ? "Siglas" : "Provincias");
            eleccion.grdLista()->setCurrentCell(2, 0);
            eleccion.Aceptar();
        });
        f->PulsarLista(lista);
        // Stops the watcher before the assertion, so an unopened list leaves nothing waiting for a
        // later modal window.
        eleccion.stop();
        ASSERT_TRUE(eleccion.shown());
        screens::ctlTextBox *caja = f->txt(lista == 0 ? 2 : 9);
        // Checked first because the code builds the "K_" key used to look up the entry in the
        // loaded list.
        ASSERT_FALSE(caja->strCodigo().isEmpty());
        const ColeccionPtr entrada = G::colListas->Item(lista == 0 ? "SIGLAS" : "PROVINCIAS")
                                         .as<Coleccion>()
                                         ->Item("K_" + caja->strCodigo())
                                         .as<Coleccion>();
        ASSERT_NE(entrada, nullptr);
        // Both boxes keep the code of the chosen entry, but only the street type shows it; the
        // province shows the Spanish description.
        EXPECT_EQ(caja->Text(), lista == 0 ? caja->strCodigo() : entrada->Item("DES_CAS").toString());
    }
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}
