// The main program's start-up over a copy of the staged program folder, up
// to its main window shown offscreen, beside the bare loading it is built
// on, in the same run: the three databases opened and the object table,
// the field mappings, the messages, the code lists and the relation tables
// loaded. The start-up should stay within 1.5x of the bare loading; the
// counter "ratio" gives it.

#include "corvane/forms/Abridor.h"
#include "corvane/forms/Formularios.h"
#include "corvane/forms/Mdi.h"
#include "corvane/lib/ClsConfInstalacion.h"
#include "corvane/lib/Corva_MAIN.h"
#include "corvane/lib/FuncConversionYColecciones.h"
#include "corvane/lib/VarGlobal.h"

#include "core/Coleccion.h"
#include "database/clsGestorConexSQL.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/MessageBoxes.h"
#include "testing/ScopedFreshUser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>

namespace {

namespace G = corvane::VarGlobal;
namespace Main = corvane::Corva_MAIN;

class CajasContadas : public platform::MessageBoxes {
public:
    platform::Answer show(const platform::MessageBoxRequest &r) override {
        ++cajas;
        ultima = (r.title + QStringLiteral(": ") + r.text).toStdString();
        return platform::answerAt(r.buttons, r.defaultButton);
    }
    int cajas = 0;
    std::string ultima;
};

// A form that is shown and gone at once: the splash of the main window's
// first activation and the previous year's database dialog.
class Vacio : public QWidget, public corvane::forms::Formulario {
public:
    explicit Vacio(QWidget *p) : QWidget(p) {}
    QWidget *Ventana() override { return this; }
    void MostrarModal() override {}
};

QApplication &aplicacion() {
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) return *app;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "corvane_bench";
    static char *argv[] = {name, nullptr};
    return *new QApplication(argc, argv);
}

// The program folder: the staged files the start-up reads, installed once
// (the first start does the installation set-up; every timed start is a
// later one, as a user's).
struct Programa {
    Programa() {
        aplicacion();
        const QDir stage(QStringLiteral(CORVANE_STAGE_DIR));
        for (const char *f : {"CorvaR05.MDB", "plantillas/CorvaW05.MDB", "plantillas/TvokRED.MDB", "plantillas/DA.MDB",
                              "CSA.exe", "MODIMP/_PRN/F_ENT.TXT", "_TAB/INC_036.TAB", "_TAB/INC_037.TAB",
                              "_TAB/OBL_036.TAB", "_TAB/OBL_037.TAB", "_TAB/PAN_036.TAB"}) {
            const QString destino = dir.filePath(QString::fromLatin1(f));
            QDir().mkpath(QFileInfo(destino).path());
            QFile::copy(stage.filePath(QString::fromLatin1(f)), destino);
            QFile::setPermissions(destino, QFile::permissions(destino) | QFile::WriteOwner);
        }
        platform::setMessageBoxes(cajas);
        G::setCarpetaPrograma(dir.path());
        corvane::forms::InstalarFormularios();
        for (const char *n : {"F_ESCUDO", "F_BUSCAR_BD"})
            corvane::forms::RegistrarFormulario(QString::fromLatin1(n),
                                                [](QWidget *p) { return std::make_unique<Vacio>(p); });
        corvane::ClsConfInstalacion::InstalarDialogos({[] { return false; }, nullptr});
        Main::InstalarVentanas({corvane::forms::AbrirMdi, nullptr});
        ok = arrancar();
        trabajo = G::strCarpetaTrabajo;
        cerrar();
        cajas->cajas = 0;  // the first start's question on the previous year's data
    }
    bool arrancar() {
        const bool hecho = Main::Main({});
        QApplication::processEvents();
        return hecho;
    }
    void cerrar() {
        QList<QPointer<corvane::forms::Mdi>> ventanas;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<corvane::forms::Mdi *>(w)) ventanas << m;
        for (const QPointer<corvane::forms::Mdi> &m : ventanas)
            if (m) m->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<corvane::forms::Mdi> &m : ventanas) delete m.data();
        Main::LiberarObjetos();
        QApplication::processEvents();
    }
    QString enPrograma(const QString &f) const { return dir.filePath(f); }
    QString enTrabajo(const QString &f) const { return QDir(trabajo).filePath(f); }

    // A user of its own: the working folder is the user's data folder.
    testing_support::ScopedFreshUser usuario;
    QTemporaryDir dir;
    std::shared_ptr<CajasContadas> cajas = std::make_shared<CajasContadas>();
    QString trabajo;
    bool ok = false;
};

Programa &programa() {
    static Programa p;
    return p;
}

// The bare loading, in the start-up's order.
bool cargar(Programa &p) {
    database::clsInterfazAlmacDAO36 lectura, escritura, red;
    if (!lectura.booConectar(p.enPrograma(Main::kBDLectura), false, true)) return false;
    if (!escritura.booConectar(p.enTrabajo(Main::kBDEscritura), false, false)) return false;
    if (!red.booConectar(p.enTrabajo(Main::kBDRed), false, false)) return false;
    messages::clsGestorMensajes mensajes;
    if (!mensajes.booInicializar(p.enPrograma(Main::kBDLectura), QStringLiteral("CON"), QStringLiteral("CON")).toBool())
        return false;
    objects::clsgestorObjetos objetos;
    if (!objetos.booCargarGestorObjetos(lectura)) return false;
    database::clsGestorConexSQL conexiones;
    if (!conexiones.booCargarConexiones(lectura)) return false;
    core::Coleccion listas;
    for (const char *l : {"SIGLAS", "PROVINCIAS", "MESES", "PAISES", "EPIGRAFES", "ERRORES"}) {
        const QString nombre = QString::fromLatin1(l);
        const bool numerico = nombre == u"PROVINCIAS" || nombre == u"PAISES" || nombre == u"EPIGRAFES";
        const QString tabla = nombre == u"EPIGRAFES" ? nombre : QStringLiteral("LISTA_") + nombre;
        const QString orden = nombre == u"PAISES" ? QStringLiteral("TXT_CAS") : QStringLiteral("CODIGO");
        if (!lectura
                 .booAgregarLista(nombre, QStringLiteral("CODIGO"), numerico, QStringLiteral("TXT_CAS"),
                                  QStringLiteral("TXT_EUS"), orden, tabla, listas)
                 .toBool())
            return false;
    }
    core::Coleccion tablas036, tablas037;
    for (const char *t : {"INC_036", "INC_037", "OBL_036", "OBL_037", "PAN_036"}) {
        const QString nombre = QString::fromLatin1(t);
        if (!corvane::FuncConversionYColecciones::booAgregarTablaRelaciones(
                p.enPrograma(QStringLiteral("_TAB/%1.TAB").arg(nombre)),
                QStringLiteral("KT") + nombre.left(1) + u'_' + nombre.right(3),
                nombre.endsWith(u"036") ? tablas036 : tablas037))
            return false;
    }
    return true;
}

double segundos(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Both in one run, alternating, so that the machine's load falls on both
// alike; the iteration time is the start-up's.
void BM_Arranque(benchmark::State &state) {
    Programa &p = programa();
    if (!p.ok) {
        state.SkipWithError("the first start failed");
        return;
    }
    double arranque = 0, base = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const bool arrancado = p.arrancar();
        const auto t1 = std::chrono::steady_clock::now();
        state.PauseTiming();
        p.cerrar();
        const auto t2 = std::chrono::steady_clock::now();
        const bool cargado = cargar(p);
        const auto t3 = std::chrono::steady_clock::now();
        state.ResumeTiming();
        if (!arrancado || !cargado || p.cajas->cajas != 0) {
            state.SkipWithError(!arrancado ? "start-up failed"
                                : !cargado ? "bare loading failed"
                                           : ("a box was shown: " + p.cajas->ultima).c_str());
            break;
        }
        arranque += segundos(t1 - t0);
        base += segundos(t3 - t2);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["startup_ms"] = arranque / n * 1e3;
    state.counters["baseline_ms"] = base / n * 1e3;
    state.counters["ratio"] = base > 0 ? arranque / base : 0;
}
BENCHMARK(BM_Arranque)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
