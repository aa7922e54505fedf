// The activity heading chooser over the whole tariff, in the real dialog
// (F_EPIGRAFES over the validator's epigraph store, as the program builds
// it from the staged reference database): filling the list of the largest
// section when the user chooses it, and the user typing a heading's code
// into that list to reach it. Beside each, a plain loop over the same rows
// doing the same work on a plain list widget, alternating in the same run so
// that the machine's load falls on both alike. The chooser should stay
// within 2x of the loop; the counter "ratio" gives it.

#include "corvane/forms/F_EPIGRAFES.h"
#include "corvane/lib/VarGlobal.h"

#include "core/Coleccion.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "objects/clsgestorObjetos.h"
#include "platform/MessageBoxes.h"
#include "screens/clsGestorPantallas.h"
#include "validation/clsGestorValidar036.h"
#include "validation/clsGestorValidar037.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QListWidget>
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

namespace G = corvane::VarGlobal;
using core::Coleccion;
using core::ColeccionPtr;

constexpr int kSeccion = 1;                          // business activities, the largest section
const QString kTecleado = QStringLiteral("169120");  // car repair, well down the list

class CajasContadas : public platform::MessageBoxes {
public:
    platform::Answer show(const platform::MessageBoxRequest &) override {
        ++cajas;
        return platform::Answer::OK;
    }
    int cajas = 0;
};

QApplication &aplicacion() {
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) return *app;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "corvane_bench";
    static char *argv[] = {name, nullptr};
    return *new QApplication(argc, argv);
}

// A heading as the plain loop reads it: the same row of the table.
struct Fila {
    QString codigo, descripcion, modulos, simplificado;
};

QString ajustar(const QString &texto, int ancho) { return texto.trimmed().leftJustified(ancho, u' ', true); }

// The description column: a longer title is cut with "...".
QString columna(const QString &texto) {
    const QString t = texto.trimmed();
    return t.size() <= 70 ? t.leftJustified(70, u' ')
                          : t.left(67).trimmed().leftJustified(67, u' ') + QStringLiteral("...");
}

// The globals the chooser reads, loaded from the staged reference database
// as the start-up loads them, and a form-036 declaration to choose for.
struct Entorno {
    Entorno() {
        aplicacion();
        platform::setMessageBoxes(cajas);
        G::objBDLectura = std::make_shared<database::clsInterfazAlmacDAO36>();
        if (!G::objBDLectura->booConectar(QDir(QStringLiteral(CORVANE_STAGE_DIR)).filePath("CorvaR05.MDB"), false,
                                          true))
            return;
        G::objGestorObjetos = std::make_shared<objects::clsgestorObjetos>();
        G::objGestorPantallas = std::make_shared<screens::clsGestorPantallas>();
        G::objValidador036 = std::make_shared<validation::clsGestorValidar036>();
        G::objValidador037 = std::make_shared<validation::clsGestorValidar037>();
        Coleccion filas;
        ok = G::objGestorObjetos->booCargarGestorObjetos(*G::objBDLectura) &&
             G::objGestorPantallas->booCargarGestorPantallas(*G::objBDLectura) &&
             G::objValidador036->booInicializar(G::objGestorObjetos, "DECLARANTE", "DECLARACION", "REPRESENTANTE") &&
             G::objValidador037->booInicializar(G::objGestorObjetos, "DECLARANTE", "DECLARACION") &&
             G::objBDLectura->booRecuperarDatosSQL(
                 "SELECT CODIGO, EPI_PAN, TXT_CAS, TXT_EUS, TXT_CAS_EXT, TXT_EUS_EXT, IVA_SIM, IVA_AGR, REN_MOD, "
                 "IVA_COM_MIN, PROPIO, EXENTO_IVA FROM LISTA_EPIGRAFES ORDER BY CODIGO",
                 filas) &&
             G::objValidador036->booAlmacenarEpigrafes(filas) && G::objValidador037->booAlmacenarEpigrafes(filas);
        for (const QString &o : {QStringLiteral("DECLARANTE"), QStringLiteral("DECLARACION")}) {
            auto valores = Coleccion::create();
            ok = ok && G::objGestorObjetos->booCrearObjeto(o, *valores);
            objetos.emplace_back(o, valores);
        }
        ok = ok && G::objGestorObjetos->booAsignarValor(QStringLiteral("DECLARACION"), QStringLiteral("MODELO"),
                                                        QStringLiteral("036"), *objetos[1].second);
        // The same rows for the plain loop, copied out of the store once: the
        // section's headings in store order.
        if (!ok) return;
        const ColeccionPtr almacen = G::objValidador036->colTablas->Item(QStringLiteral("EPIGRAFES")).as<Coleccion>();
        const ColeccionPtr lista =
            almacen->Item(kSeccion).as<Coleccion>()->Item(QStringLiteral("LISTA")).as<Coleccion>();
        for (const core::Variant &v : *lista) {
            const ColeccionPtr r = v.as<Coleccion>();
            seccion.push_back(
                {r->Item(QStringLiteral("NUM_PAN")).toString(), r->Item(QStringLiteral("CDES_LARGA")).toString(),
                 r->Item(QStringLiteral("REN_MOD")).toString(), r->Item(QStringLiteral("IVA_SIM")).toString()});
        }
    }
    std::shared_ptr<CajasContadas> cajas = std::make_shared<CajasContadas>();
    std::vector<std::pair<QString, ColeccionPtr>> objetos;
    std::vector<Fila> seccion;
    bool ok = false;
};

Entorno &entorno() {
    static Entorno e;
    return e;
}

// The chooser shown (its sections listed, the first chosen) and left open.
std::unique_ptr<corvane::forms::F_EPIGRAFES> abrirElector(Entorno &e) {
    auto f = std::make_unique<corvane::forms::F_EPIGRAFES>();
    for (const auto &[nombre, valores] : e.objetos) f->Datos->Add(core::Variant(valores), nombre);
    f->show();
    QApplication::processEvents();
    return f;
}

// The plain loop's list: a list widget shown as the chooser's is, in its
// font and size, so that both pay alike for showing the row reached.
std::unique_ptr<QListWidget> listaPlana(const QListWidget &como) {
    auto lista = std::make_unique<QListWidget>();
    lista->setFont(como.font());
    lista->resize(como.size());
    lista->setUniformItemSizes(como.uniformItemSizes());
    lista->show();
    QApplication::processEvents();
    return lista;
}

// The plain loop's list, filled as the chooser fills its own.
void llenar(QListWidget &lista, const std::vector<Fila> &filas) {
    const QSignalBlocker bloqueo(&lista);
    lista.clear();
    for (const Fila &f : filas) {
        lista.addItem(f.codigo + QStringLiteral("  ") + columna(f.descripcion) + QStringLiteral("  ") +
                      ajustar(f.modulos, 5) + ajustar(f.simplificado, 5));
        // A title longer than its column is read whole in the line's tooltip.
        if (f.descripcion.trimmed().size() > 70) lista.item(lista.count() - 1)->setToolTip(f.descripcion.trimmed());
    }
    lista.setCurrentRow(-1);
}

void teclear(QWidget *w, const QString &texto) {
    for (QChar c : texto) {
        QKeyEvent pulsada(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &pulsada);
    }
}

// The plain loop's search: at each key, the first line from the current one
// that begins with what has been typed so far.
void buscar(QListWidget &lista, const QString &texto) {
    QString tecleado;
    for (QChar c : texto) {
        tecleado += c;
        const int desde = qMax(0, lista.currentRow());
        for (int i = 0; i < lista.count(); ++i) {
            const int fila = (desde + i) % lista.count();
            if (lista.item(fila)->text().startsWith(tecleado, Qt::CaseInsensitive)) {
                lista.setCurrentRow(fila);
                break;
            }
        }
    }
}

double segundos(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void Contadores(benchmark::State &state, double elector, double base) {
    const double n = static_cast<double>(state.iterations());
    state.counters["chooser_ms"] = elector / n * 1e3;
    state.counters["loop_ms"] = base / n * 1e3;
    state.counters["ratio"] = base > 0 ? elector / base : 0;
    state.counters["headings"] = static_cast<double>(entorno().seccion.size());
}

void EpigraphChooser_FillSection(benchmark::State &state) {
    Entorno &e = entorno();
    if (!e.ok) return state.SkipWithError("the staged reference database could not be loaded");
    auto f = abrirElector(e);
    const auto lista = listaPlana(*f->lstEpigrafes());
    QListWidget &plana = *lista;
    double elector = 0, base = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f->lstSecciones()->setCurrentRow(3);  // another section, so that the first is filled again
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        f->lstSecciones()->setCurrentRow(kSeccion - 1);
        const auto t1 = std::chrono::steady_clock::now();
        state.PauseTiming();
        const auto t2 = std::chrono::steady_clock::now();
        llenar(plana, e.seccion);
        const auto t3 = std::chrono::steady_clock::now();
        state.ResumeTiming();
        elector += segundos(t1 - t0);
        base += segundos(t3 - t2);
    }
    bool iguales = plana.count() == f->lstEpigrafes()->count() && plana.count() == static_cast<int>(e.seccion.size());
    for (int i = 0; iguales && i < plana.count(); ++i)
        iguales = plana.item(i)->text() == f->lstEpigrafes()->item(i)->text() &&
                  plana.item(i)->toolTip() == f->lstEpigrafes()->item(i)->toolTip();
    if (!iguales || e.cajas->cajas != 0) state.SkipWithError("the chooser did not list the section as the loop did");
    Contadores(state, elector, base);
}
BENCHMARK(EpigraphChooser_FillSection)->Unit(benchmark::kMillisecond)->UseRealTime();

void EpigraphChooser_TypeACode(benchmark::State &state) {
    Entorno &e = entorno();
    if (!e.ok) return state.SkipWithError("the staged reference database could not be loaded");
    auto f = abrirElector(e);
    const auto otra = listaPlana(*f->lstEpigrafes());
    QListWidget &plana = *otra;
    llenar(plana, e.seccion);
    QListWidget *lista = f->lstEpigrafes();
    lista->setFocus();
    double elector = 0, base = 0;
    for (auto _ : state) {
        state.PauseTiming();
        lista->setCurrentRow(-1);
        lista->keyboardSearch(QString());  // a new search, as after a pause in typing
        plana.setCurrentRow(-1);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        teclear(lista, kTecleado);
        const auto t1 = std::chrono::steady_clock::now();
        state.PauseTiming();
        const auto t2 = std::chrono::steady_clock::now();
        buscar(plana, kTecleado);
        const auto t3 = std::chrono::steady_clock::now();
        state.ResumeTiming();
        elector += segundos(t1 - t0);
        base += segundos(t3 - t2);
    }
    if (!lista->currentItem() || !lista->currentItem()->text().startsWith(kTecleado + QStringLiteral("  ")) ||
        plana.currentRow() != lista->currentRow() || e.cajas->cajas != 0)
        state.SkipWithError("typing the code did not reach its heading");
    Contadores(state, elector, base);
}
BENCHMARK(EpigraphChooser_TypeACode)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
