// The new-declaration dialog, the activities screen and the annex lists as
// their real openers open them: the declaration list's New and the form-036
// summary's buttons, inside the real main window, offscreen over copies of
// the staged databases.

#include "corvane/forms/F_ACTIVIDADES.h"
#include "corvane/forms/F_ACT_FUERA_LISTA.h"
#include "corvane/forms/F_DECLARACION_LISTA.h"
#include "corvane/forms/F_NEW_DEC.h"
#include "corvane/forms/F_RES_036.h"
#include "corvane/forms/F_SOCIOS_LISTA.h"
#include "corvane/forms/FormulariosActividades.h"
#include "corvane/forms/FormulariosListas.h"
#include "corvane/forms/Mdi.h"
#include "Sustitutos.h"

#include "corvane/lib/Corva_MAIN_Registros.h"
#include "corvane/lib/clsDeclaracion.h"
#include "corvane/lib/tests/EntornoPrograma.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ctlTextBox.h"
#include "testing/ModalDialogs.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using corvane_forms_test::Apertura;
using corvane_forms_test::sustituir;
using namespace corvane_test;
namespace F = corvane::forms;

namespace {

// The NIF ties three things together: the rows the fixture inserts, the declarant record built in
// memory and the queries that look the declaration up. A test using another one would find no
// declarant row.
constexpr const char *kPersona = "12345678Z";

// Opens the real main window with the real list, summary and dialog forms registered, and swaps
// the forms named in kSustitutos for substitutes that note their opening in aperturas. A test
// calls a main window command or presses a button, then looks either at the child windows through
// hijos or at aperturas. Message boxes gather in e.cajas, so a count of zero there means that the
// path ran without complaint.
class Aperturas : public ::testing::Test {
protected:
    Aperturas() {
        // Runs after e has been constructed, since members are built before the constructor body,
        // and before a form is made. The manager reads its screens from the read database, so that
        // must be open by now.
        G::objGestorPantallas = std::make_shared<screens::clsGestorPantallas>();
        EXPECT_TRUE(G::objGestorPantallas->booCargarGestorPantallas(*G::objBDLectura));
        F::RegistrarFormulariosListas();
        F::RegistrarFormulariosActividades();
        F::RegistrarResumen036();
        for (const char *n : kSustitutos) sustituir(n, &aperturas);
        // QString::arg replaces both %1 marks with the one NIF, so the person and the declarant
        // rows always match.
        e.otra->ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOM) VALUES ('%1', 'GARCIA LOPEZ JUAN');"
                                        "INSERT INTO DECLARANTES (NIF) VALUES ('%1')")
                             .arg(kPersona));
        mdi = new F::Mdi;
        mdi->show();
        QApplication::processEvents();
        // Drops whatever boxes the start of the window produced, so that tests can count from
        // zero.
        e.cajas->clear();
    }
    ~Aperturas() override {
        // A QPointer turns null once its window is destroyed, so this check and the delete below
        // both hold if closing has already removed it.
        if (mdi) {
            mdi->close();
            QApplication::processEvents();
        }
        delete mdi.data();
        // The substitutes keep the address of aperturas, which dies with the fixture. Emptying
        // their registrations here stops a later test from reaching that list.
        for (const char *n : kSustitutos) F::RegistrarFormulario(n, {});
        for (const char *n :
             {"F_DECLARANTE_LISTA", "F_DECLARACION_LISTA", "F_EPIGRAFES", "F_RES_036", "F_NEW_DEC", "F_ACTIVIDADES",
              "F_ACT_PPAL", "F_SOCIOS_LISTA", "F_PARTICIPES_LISTA", "F_ACT_FUERA_LISTA"})
            F::RegistrarFormulario(n, {});
        G::objGestorPantallas.reset();
    }
    ColeccionPtr declarante() {
        auto d = e.objeto("DECLARANTE");
        e.poner(*d, "DECLARANTE", "NIF", QString(kPersona));
        e.poner(*d, "DECLARANTE", "NOM", QStringLiteral("GARCIA LOPEZ JUAN"));
        e.poner(*d, "DECLARANTE", "PRO", QStringLiteral("VARNESIA"));
        return d;
    }
    // Child windows of type T, in order of creation, which is the default order of subWindowList;
    // that is why tests may index the result. Windows holding another widget type are skipped.
    // Pending events run first so that windows just opened are counted.
    template <class T>
    QList<T *> hijos() {
        QApplication::processEvents();
        QList<T *> out;
        for (QMdiSubWindow *s : mdi->area()->subWindowList())
            if (auto *w = qobject_cast<T *>(s->widget())) out << w;
        return out;
    }

    static constexpr const char *kSustitutos[] = {"F_CAUSA",    "F_RES_037", "F_SOCIO",     "F_PARTICIPE",
                                                  "F_ACT_ECON", "F_ATR_REN", "F_DECLARANTE"};
    EntornoPrograma e;
    QPointer<F::Mdi> mdi;
    QList<Apertura> aperturas;
};

}  // namespace

TEST_F(Aperturas, TheDeclarationListsNewStoresTheNamedDeclarationAndGoesOnToItsCauses) {
    // Only the DECLARATION part that booNUEVA puts into this collection is handed on; the list
    // itself gets the declarant separately.
    auto vacia = Coleccion::create();
    corvane::clsDeclaracion().booNUEVA(*vacia);
    mdi->ListaDeclaraciones(declarante(), vacia->Item("DECLARACION").as<Coleccion>(), e.objeto("OTROSDATOS"));
    const auto listas = hijos<F::F_DECLARACION_LISTA>();
    ASSERT_EQ(listas.size(), 1);
    // The handler has to be set before the click, because a modal dialog keeps control inside
    // click() until it is closed.
    const auto dialogo = testing_support::onNextModal<F::F_NEW_DEC>([](F::F_NEW_DEC &dialogo) {
        EXPECT_FALSE(dialogo.fra(1)->isHidden());  // a natural person may choose form 037
        dialogo.txt(0)->inner()->setFocus();
        // Blanks at both ends and mixed case are typed on purpose: " Alta 2005 " must end up as
        // "ALTA 2005".
        QTest::keyClicks(dialogo.txt(0)->inner(), " Alta 2005 ");
        dialogo.cmd(0)->click();
    });
    listas[0]->cmd(0)->click();
    EXPECT_TRUE(dialogo.shown());
    // COLLATE BINARY makes the comparison exact, so a name stored as "Alta 2005" would not be
    // found and the test would fail.
    EXPECT_EQ(e.otra->valor(QStringLiteral("SELECT MODELO FROM DECLARACIONES WHERE NIF = '%1' AND "
                                           "NOMBRE_DECLARACION = 'ALTA 2005' COLLATE BINARY")
                                .arg(kPersona)),
              "036");
    ASSERT_EQ(aperturas.size(), 1);  // the causes screen of the new declaration
    EXPECT_EQ(EntornoPrograma::texto(*aperturas[0].Datos->Item("DECLARACION").as<Coleccion>(), "NOMBRE_DECLARACION"),
              "ALTA 2005");  // in the form it is stored and looked up in
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(Aperturas, TheSummaryOpensANewListWindowOnEveryPressAndItsActivitiesScreen) {
    auto d = e.conjunto({{"DECLARANTE", declarante()}});
    corvane::clsDeclaracion clase;
    ASSERT_TRUE(clase.booNUEVA(*d));
    auto dec = d->Item("DECLARACION").as<Coleccion>();
    // Name, start mark and date are filled in before booMEM_BAS, which works on the collection as
    // it stands at that moment.
    e.poner(*dec, "DECLARACION", "NOMBRE_DECLARACION", QStringLiteral("ALTA"));
    e.poner(*dec, "DECLARACION", "COM_INI_EFEC", QStringLiteral("S"));
    e.poner(*dec, "DECLARACION", "INI_FECHA", QStringLiteral("01/03/2005"));
    ASSERT_TRUE(clase.booMEM_BAS(*d, true, "C")) << e.cajasTexto();
    d->Add(Variant(e.objeto("OTROSDATOS")), "OTROSDATOS");
    std::unique_ptr<F::Formulario> resumen = F::CrearFormulario("F_RES_036");
    ASSERT_TRUE(resumen);
    resumen->Datos = d;
    // Taken before the move below: the main window then owns the form, and r stays a plain pointer
    // that is good only while that child is open.
    auto *r = dynamic_cast<F::F_RES_036 *>(resumen.get());
    mdi->MostrarHijo(std::move(resumen));
    QApplication::processEvents();
    // The earlier sections are taken as saved.
    for (int seccion = 0; seccion <= 17; ++seccion) corvane::Corva_MAIN::GrabarDatos(seccion, kPersona, "ALTA");
    e.cajas->clear();

    // Two rounds of three buttons make six presses. If a second press reused an open window, the
    // counts below would be halved: 2 instead of 4 lists of partners and participants, and 1
    // instead of 2 of the other kind.
    for (int vez = 0; vez < 2; ++vez)
        for (int boton : {7, 8, 10}) {
            // Enabled by hand, so the presses do not hang on which buttons the summary has enabled
            // by itself.
            r->cmd(boton)->setEnabled(true);
            r->PulsarBoton(boton);
        }
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
    const auto socios = hijos<F::F_SOCIOS_LISTA>();
    ASSERT_EQ(socios.size(), 4);  // two partner and two participant lists
    // Both lists share the class F_SOCIOS_LISTA and differ in object name. Indexes 0 and 1 belong
    // to the first round, as the windows come in order of creation.
    EXPECT_EQ(socios[0]->objectName(), "F_SOCIOS_LISTA");
    EXPECT_EQ(socios[1]->objectName(), "F_PARTICIPES_LISTA");
    EXPECT_EQ(socios[0]->lblDat(0)->text(), QStringLiteral("%1  GARCIA LOPEZ JUAN").arg(kPersona));
    const auto fuera = hijos<F::F_ACT_FUERA_LISTA>();
    ASSERT_EQ(fuera.size(), 2);
    // The list works on the summary's own declaration.
    EXPECT_EQ(fuera[0]->Datos->Item("DECLARACION").as<Coleccion>(), r->Datos->Item("DECLARACION").as<Coleccion>());

    // The handler presses the screen's own button 3 so that the modal ends and PulsarBoton can
    // return.
    const auto actividades = testing_support::onNextModal<F::F_ACTIVIDADES>(
        [](F::F_ACTIVIDADES &actividades) { actividades.cmd(3)->click(); });
    r->PulsarBoton(1);
    EXPECT_TRUE(actividades.shown());
}
