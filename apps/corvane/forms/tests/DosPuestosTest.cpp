// Two workstations on one working folder, as two processes: this one with
// the real declarant list in the real main window, and a second one of its
// own (see lib/tests/puesto) with its own home folder. Each holds and saves
// a different declarant; the one the other holds is refused with the lock
// message and left as it was; once the holder is killed its declarant is
// taken over, and neither workstation's save is lost.

#include "corvane/forms/F_DECLARANTE.h"
#include "corvane/forms/F_DECLARANTE_LISTA.h"
#include "corvane/forms/Formularios.h"
#include "corvane/forms/Mdi.h"
#include "corvane/lib/tests/EntornoPrograma.h"
#include "corvane/lib/tests/PuestoPrueba.h"
#include "corvane/lib/tests/RedCompartida.h"

#include "corvane/lib/Corva_MAIN.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/clsDeclarante.h"
#include "corvane/lib/clsGestorRed.h"
#include "screens/clsGestorPantallas.h"
#include "testing/ModalDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace corvane_test;
namespace F = corvane::forms;

namespace {

constexpr const char *kPersona = "12345678Z";
constexpr const char *kEmpresa = "B12345674";
enum { kModificar = 1, kBorrar = 2, kDeclaraciones = 3 };

// The other workstation: a process with its own home folder, answering one
// line for each command.
class OtroPuesto {
public:
    OtroPuesto(const QString &programa, const QString &trabajo) : m_puesto(programa, trabajo, entorno(m_casa)) {}
    QString enviar(const QString &orden) { return m_puesto.enviar(orden); }
    void matar() { m_puesto.matar(); }

private:
    static QProcessEnvironment entorno(const QTemporaryDir &casa) {
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("HOME"), casa.path());
        entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), casa.filePath(QStringLiteral(".config")));
        return entorno;
    }

    QTemporaryDir m_casa;
    corvane_test::Puesto m_puesto;
};

class DosPuestos : public ::testing::Test {
protected:
    DosPuestos() {
        G::objGestorPantallas = std::make_shared<screens::clsGestorPantallas>();
        EXPECT_TRUE(G::objGestorPantallas->booCargarGestorPantallas(*G::objBDLectura));
        corvane_test::UnirseARedCompartida(trabajo(), stagedFile("plantillas/TvokRED.MDB"));
        F::InstalarFormularios();
        // The main window's first activation shows its splash, modal until
        // the user accepts it.
        auto escudo = testing_support::onNextModal<QDialog>([](QDialog &d) { d.accept(); });
        mdi = new F::Mdi;
        mdi->show();
        QApplication::processEvents();
        escudo.stop();
        for (const auto &[nif, nombre] : {std::pair{kPersona, "PERSONA PRIMERA"}, std::pair{kEmpresa, "EMPRESA SA"}})
            e.otra->ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOM) VALUES ('%1', '%2');"
                                            "INSERT INTO DECLARANTES (NIF) VALUES ('%1')")
                                 .arg(nif, nombre));
        e.cajas->clear();
    }
    ~DosPuestos() override {
        if (mdi) {
            mdi->close();
            QApplication::processEvents();
        }
        delete mdi.data();
        // The splash screen waits for a user: a later test of this process
        // that shows a main window of its own must not meet it.
        F::RegistrarFormulario(QStringLiteral("F_ESCUDO"), {});
        G::objGestorRed.reset();
        G::objGestorPantallas.reset();
    }

    QString trabajo() const { return G::strCarpetaTrabajo; }
    F::F_DECLARANTE_LISTA *lista(const char *nif) {
        auto d = e.objeto("DECLARANTE");
        e.poner(*d, "DECLARANTE", "NIF", QString(nif));
        mdi->ListaDeclarantes(d);
        QApplication::processEvents();
        for (QMdiSubWindow *s : mdi->area()->subWindowList())
            if (auto *w = qobject_cast<F::F_DECLARANTE_LISTA *>(s->widget())) {
                QTableWidget *g = w->grdDeclarantes();
                for (int r = 0; r < g->rowCount(); ++r)
                    if (g->item(r, 0) && g->item(r, 0)->text() == QLatin1String(nif)) g->setCurrentCell(r, 1);
                return w;
            }
        return nullptr;
    }
    // This workstation's save of a declarant field through the record class.
    void grabar(const char *nif, const char *campo, const QString &valor) {
        auto valores = Coleccion::create();
        corvane::clsDeclarante registro;
        ASSERT_TRUE(registro.booBAS_MEM(valores, QString(nif)));
        e.poner(*valores, "DECLARANTE", campo, valor);
        auto datos = e.conjunto({{"DECLARANTE", valores}});
        ASSERT_TRUE(registro.booMEM_BAS(*datos, false, false, "C")) << e.cajasTexto();
    }
    QString persona(const char *nif, const char *campo) {
        return e.otra->valor(QStringLiteral("SELECT %1 FROM PERSONAS WHERE NIF = '%2'").arg(campo, nif));
    }
    QStringList bloqueos() {
        Conexion red(trabajo() + "/TvokRED.MDB");
        return red.filas("SELECT OBJETO, VALOR FROM BLOQUEOS ORDER BY 1, 2");
    }
    QString pan(int n) { return corvane::Corva_MAIN::strObtenerMensaje("PAN", n, "C"); }

    EntornoPrograma e;
    QPointer<F::Mdi> mdi;
};

}  // namespace

TEST_F(DosPuestos, EachHoldsItsDeclarantTheOtherIsRefusedAndAKilledHolderIsTakenOverWithoutLosingASave) {
    OtroPuesto otro(G::strCarpetaPrograma(), trabajo());
    const QString saludo = otro.enviar(QStringLiteral("init"));
    ASSERT_TRUE(saludo.startsWith(QStringLiteral("OK "))) << saludo.toStdString();
    const QString marcaOtro = saludo.mid(3);
    EXPECT_NE(marcaOtro, G::objGestorRed->strUsuario());

    // Each takes a different declarant and saves it.
    ASSERT_EQ(otro.enviar(QStringLiteral("lock DECLARANTE %1").arg(kEmpresa)), "OK");
    ASSERT_TRUE(G::objGestorRed->booBloquear("DECLARANTE", kPersona));
    ASSERT_EQ(otro.enviar(QStringLiteral("nombre %1 EMPRESA DEL OTRO PUESTO SA").arg(kEmpresa)), "OK");
    grabar(kPersona, "NOM", QStringLiteral("PERSONA DE ESTE PUESTO"));
    EXPECT_EQ(persona(kEmpresa, "NOM"), "EMPRESA DEL OTRO PUESTO SA");
    EXPECT_EQ(persona(kPersona, "NOM"), "PERSONA DE ESTE PUESTO");

    // The other is refused the declarant this one holds, naming this one.
    EXPECT_EQ(otro.enviar(QStringLiteral("lock DECLARANTE %1").arg(kPersona)), "FAIL " + G::objGestorRed->strUsuario());
    G::objGestorRed->Desbloquear("DECLARANTE", kPersona);

    // This one is refused the other's: every command of the list gives the
    // lock message and changes nothing.
    auto *l = lista(kEmpresa);
    ASSERT_TRUE(l);
    const QStringList antes = e.otra->contenido();
    for (int boton : {kModificar, kBorrar, kDeclaraciones}) {
        SCOPED_TRACE(boton);
        e.cajas->clear();
        l->cmd(boton)->click();
        ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
        EXPECT_EQ(e.cajas->last().text, pan(45));
    }
    EXPECT_EQ(e.otra->contenido(), antes);
    EXPECT_EQ(bloqueos(), QStringList({QStringLiteral("DECLARANTE|%1").arg(kEmpresa)}));

    // Killed, the other leaves its lock row behind; its holder is no longer
    // live, so this workstation takes the declarant over.
    otro.matar();
    EXPECT_EQ(bloqueos(), QStringList({QStringLiteral("DECLARANTE|%1").arg(kEmpresa)}));
    e.cajas->clear();
    ASSERT_TRUE(G::objGestorRed->booBloquear("DECLARANTE", kEmpresa))
        << G::objGestorRed->strUsuarioenLinea.toStdString();
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
    grabar(kEmpresa, "TEL", QStringLiteral("944000111"));
    G::objGestorRed->Desbloquear("DECLARANTE", kEmpresa);

    // The list now opens it as any other: no lock message.
    l = lista(kEmpresa);
    ASSERT_TRUE(l);
    // The declarant screen opens on it; the user leaves it with Cancel.
    auto declarante = testing_support::onNextModal<F::F_DECLARANTE>([](F::F_DECLARANTE &d) { d.reject(); });
    l->cmd(kModificar)->click();
    declarante.stop();
    EXPECT_TRUE(declarante.shown());
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
    EXPECT_TRUE(bloqueos().isEmpty());

    // Both workstations' saves are there.
    EXPECT_EQ(persona(kEmpresa, "NOM"), "EMPRESA DEL OTRO PUESTO SA");
    EXPECT_EQ(persona(kEmpresa, "TEL"), "944000111");
    EXPECT_EQ(persona(kPersona, "NOM"), "PERSONA DE ESTE PUESTO");
}

// A deleted declarant takes its lock row with it: the other workstation may
// take the NIF at once (a new declarant under it, say) and is never told of
// a holder. A No to the question lets the lock go as well.
TEST_F(DosPuestos, ADeletedDeclarantsLockGoesWithItAndANoLetsItGoToo) {
    OtroPuesto otro(G::strCarpetaPrograma(), trabajo());
    ASSERT_TRUE(otro.enviar(QStringLiteral("init")).startsWith(QStringLiteral("OK ")));

    auto *l = lista(kEmpresa);
    ASSERT_TRUE(l);
    e.cajas->script({platform::Answer::No});
    l->cmd(kBorrar)->click();
    ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    EXPECT_EQ(e.cajas->last().title, "Borrar declarante");
    EXPECT_TRUE(bloqueos().isEmpty());
    EXPECT_EQ(otro.enviar(QStringLiteral("lock DECLARANTE %1").arg(kEmpresa)), "OK");
    EXPECT_EQ(otro.enviar(QStringLiteral("unlock DECLARANTE %1").arg(kEmpresa)), "OK");

    e.cajas->clear();
    l = lista(kEmpresa);
    ASSERT_TRUE(l);
    e.cajas->script({platform::Answer::Yes});
    l->cmd(kBorrar)->click();
    ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    EXPECT_EQ(e.otra->valor(QStringLiteral("SELECT COUNT(*) FROM DECLARANTES WHERE NIF = '%1'").arg(kEmpresa)), "0");
    EXPECT_TRUE(bloqueos().isEmpty());
    EXPECT_EQ(otro.enviar(QStringLiteral("lock DECLARANTE %1").arg(kEmpresa)), "OK");
}
