#pragma once
// The fixture of the section-page tests: the globals as start-up makes
// them over copies of the staged databases, a main window for the
// field-enabling rules, and a stored declarant and declaration that a page
// is opened on as the form-036 summary opens it (the summary's own object
// values in Datos, shown modally, driven from a timer).

#include "corvane/forms/FormularioDatos.h"
#include "corvane/forms/Mdi.h"

#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsDeclaracion.h"
#include "corvane/lib/tests/ProgramaPrueba.h"
#include "objects/clsgestorObjetos.h"
#include "screens/chkSiNo.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ctlTextBox.h"
#include "testing/ModalDialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include <stdexcept>

namespace corvane_forms_test {

namespace G = corvane::VarGlobal;

class PaginaSeccion : public ::testing::Test {
protected:
    static constexpr const char *kEmpresa = "B12345674";
    static constexpr const char *kPersona = "12345678Z";
    static constexpr const char *kAsociacion = "G12345674";

    PaginaSeccion() {
        // The relation tables and the epigraph store as start-up loads them.
        G::setCarpetaPrograma(corvane_test::rutaInstalada(""));
        EXPECT_TRUE(corvane::Corva_MAIN::booCargarTablasRelaciones());
        EXPECT_TRUE(corvane::Corva_MAIN::booCargarEpigrafes());
        G::setCarpetaPrograma(programa.path());
        G::objGestorPantallas = std::make_shared<screens::clsGestorPantallas>();
        EXPECT_TRUE(G::objGestorPantallas->booCargarGestorPantallas(*G::objBDLectura));
        mdi = new corvane::forms::Mdi;
        p.boxes->clear();
    }
    ~PaginaSeccion() override {
        delete mdi.data();
        QApplication::processEvents();
        G::setCarpetaPrograma({});
    }

    // Stores a declarant (person and declarant rows) and, unless stored
    // already, a new declaration of it; loads them as the summary does. p_TipoG: the kind of a G
    // entity ("F" foundation, "A" association).
    core::ColeccionPtr declaracion(const QString &nif, const QString &nombre = QStringLiteral("DEC1"),
                                   const std::function<void(core::Coleccion &)> &ajustes = {},
                                   const QString &tipoG = {}) {
        if (p.valor(QStringLiteral("SELECT COUNT(*) FROM DECLARANTES WHERE NIF = '%1'").arg(nif)) == u"0") {
            p.ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOM) VALUES ('%1', 'TITULAR %1')").arg(nif));
            p.ejecutar(QStringLiteral("INSERT INTO DECLARANTES (NIF) VALUES ('%1')").arg(nif));
        }
        auto declarante = p.objeto("DECLARANTE");
        p.poner(*declarante, "DECLARANTE", "NIF", nif);
        p.poner(*declarante, "DECLARANTE", "NOM", QStringLiteral("TITULAR ") + nif);
        if (!tipoG.isEmpty()) p.poner(*declarante, "DECLARANTE", "TIPO_G", tipoG);
        corvane::clsDeclaracion clase;
        const bool existe = p.valor(QStringLiteral("SELECT COUNT(*) FROM DECLARACIONES WHERE NIF = '%1' AND "
                                                   "NOMBRE_DECLARACION = '%2'")
                                        .arg(nif, nombre)) != u"0";
        if (!existe) guardar(clase, declarante, nombre, ajustes);
        auto datos = core::Coleccion::create();
        EXPECT_TRUE(clase.booBAS_MEM(*datos, declarante, nombre));
        datos->Add(p.objeto("OTROSDATOS"), QStringLiteral("OTROSDATOS"));
        return datos;
    }
    void guardar(corvane::clsDeclaracion &clase, const core::ColeccionPtr &declarante, const QString &nombre,
                 const std::function<void(core::Coleccion &)> &ajustes) {
        auto nueva = core::Coleccion::create();
        nueva->Add(declarante, QStringLiteral("DECLARANTE"));
        EXPECT_TRUE(clase.booNUEVA(*nueva));
        auto dec = nueva->Item("DECLARACION").as<core::Coleccion>();
        p.poner(*dec, "DECLARACION", "NOMBRE_DECLARACION", nombre);
        p.poner(*dec, "DECLARACION", "MODELO", QStringLiteral("036"));
        if (ajustes) ajustes(*dec);
        EXPECT_TRUE(clase.booMEM_BAS(*nueva, true, "C")) << cajas();
    }

    // Opens the page on the data set as the summary does and runs the
    // steps while it is shown; a page still open afterwards is cancelled.
    template <class Pagina>
    std::unique_ptr<Pagina> abrir(const core::ColeccionPtr &datos, const std::function<void(Pagina &)> &pasos,
                                  const QString &idioma = QStringLiteral("C")) {
        auto f = std::make_unique<Pagina>();
        f->strIdioma = idioma;
        for (const char *k : {"DECLARANTE", "DECLARACION", "OTROSDATOS"})
            if (datos->Contains(k)) f->Datos->Add(datos->Item(k), QString::fromLatin1(k));
        quedoAbierta = false;
        testing_support::onModal(f.get(), [this, pasos](Pagina &pagina) {
            pasos(pagina);
            quedoAbierta = pagina.isVisible();
        });
        f->MostrarModal();
        return f;
    }

    // The stored value of a declaration property (its table by name).
    QString guardado(const QString &tabla, const QString &campo, const QString &nombre = QStringLiteral("DEC1"),
                     const QString &nif = QString::fromLatin1(kEmpresa)) {
        return p.valor(QStringLiteral("SELECT [%1] FROM [%2] WHERE NIF = '%3' AND NOMBRE_DECLARACION = '%4'")
                           .arg(campo, tabla, nif, nombre));
    }
    static QString en(const core::Coleccion &datos, const char *propiedad) {
        return datos.Item("DECLARACION").as<core::Coleccion>()->Item(propiedad).toString();
    }

    // The boxes shown so far, "title: text" each, for failure messages.
    std::string cajas() {
        std::string out;
        for (const auto &b : p.boxes->boxes()) out += (b.title + QStringLiteral(": ") + b.text + u'\n').toStdString();
        return out;
    }

    // A control the form must have: one it lacks fails the test there (and
    // stops it, rather than the binary, at the first use).
    template <class W>
    static W *w(QWidget &f, const QString &nombre) {
        W *x = f.findChild<W *>(nombre);
        if (!x) {
            ADD_FAILURE() << f.objectName().toStdString() << " has no control " << nombre.toStdString();
            throw std::runtime_error("no control " + nombre.toStdString());
        }
        return x;
    }
    // Whether the user can change the control: a yes/no pair greys its two
    // halves.
    static bool habilitado(QWidget *control) {
        if (auto *s = qobject_cast<screens::chkSiNo *>(control)) return s->isEnabled() && s->Enabled();
        return control->isEnabled();
    }
    static screens::chkSiNo *sino(QWidget &f, int i) {
        return w<screens::chkSiNo>(f, QStringLiteral("ctlSino_%1").arg(i));
    }
    static QCheckBox *chk(QWidget &f, int i) { return w<QCheckBox>(f, QStringLiteral("chk_%1").arg(i)); }
    static screens::ctlTextBox *txt(QWidget &f, int i) {
        return w<screens::ctlTextBox>(f, QStringLiteral("txt_%1").arg(i));
    }
    static QPushButton *cmd(QWidget &f, int i) { return w<QPushButton>(f, QStringLiteral("cmd_%1").arg(i)); }
    // Answers a yes/no pair as a user does: a ticked other half is
    // unticked first (the pair greys the half opposite its answer).
    static void responder(screens::chkSiNo *s, const char *respuesta) {
        const bool si = respuesta == std::string("S");
        if (s->Text() == (si ? u"N" : u"S")) (si ? s->no() : s->si())->click();
        (si ? s->si() : s->no())->click();
    }
    // Types the text into the box as a user does (after emptying it) and
    // moves the focus on, so its lost-focus rule runs.
    static void teclear(QWidget &f, int i, const QString &texto) { teclear(f, txt(f, i)->inner(), texto); }
    static void teclear(QWidget &f, QLineEdit *e, const QString &texto) {
        f.activateWindow();
        QApplication::processEvents();
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Tab);
        QApplication::processEvents();
    }

    QTemporaryDir programa;
    corvane_test::ProgramaPrueba p;
    QPointer<corvane::forms::Mdi> mdi;
    bool quedoAbierta = false;
};

}  // namespace corvane_forms_test
