// Every call of a restore, a backup and the start's clean-up that makes,
// removes or flushes a name, failed in turn with each error a disk or a
// folder gives: what the user is told beyond what the same run without the
// failure tells names that error and a path of the run's folders, in the
// user's language, and never a damaged backup, a file in use or a missing
// file. A run that ends otherwise than without the failure tells something.
#include "FallosSistema.h"
#include "Fixtures.h"
#include "backup/Compresion.h"
#include "backup/RestauracionPendiente.h"
#include "backup/clsGestorCopiaSeguridad.h"
#include "database/Engine.h"
#include "database/EngineMessages.h"
#include "platform/SystemErrors.h"
#include "testing/RecordingMessageBoxes.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <functional>

using namespace backup;
using namespace backup_test;

namespace {

// The folders and the files of every run, under one root.
struct Escenario {
    QTemporaryDir raiz;
    TemporalPrivado temporal;
    QString trabajo = raiz.filePath(QStringLiteral("trabajo"));
    QString documentos = raiz.filePath(QStringLiteral("usuario/_DA"));
    QString copias = raiz.filePath(QStringLiteral("copias"));
    QString copia = copias + QStringLiteral("/copia.QRT");
    QString nueva = copias + QStringLiteral("/nueva.QRT");
    QString referencia = raiz.filePath(QStringLiteral("CorvaR05.MDB"));
    QByteArray viejaBase, viejaDa, restauradaBase, restauradaDa;

    QString base() const { return trabajo + QStringLiteral("/CorvaW05.MDB"); }
    QString da() const { return documentos + QStringLiteral("/DA.MDB"); }

    void preparar(clsGestorCopiaSeguridad &g, const QString &idioma,
                  const std::shared_ptr<DialogosGuion> &dialogos) const {
        prepararGestor(g, idioma, trabajo, referencia, da(), dialogos);
    }

    // The folders, a backup of the data with one declarant, then the data
    // without it: what each run starts from.
    void montar() {
        for (const QString &d : {trabajo, documentos, copias}) QDir().mkpath(d);
        crearBaseReferencia(referencia);
        crearBaseTrabajo(base(), {{QStringLiteral("11111111H"), QStringLiteral("ANA")}});
        ejecutar(da(), QStringLiteral("PRAGMA journal_mode=DELETE;\n") + sqlDeCarpeta(datos("documentos")));
        restauradaBase = leer(base());
        restauradaDa = leer(da());
        {
            testing_support::ScopedRecordingBoxes boxes;
            auto dialogos = std::make_shared<DialogosGuion>();
            dialogos->copiasNuevas.push_back(copia);
            clsGestorCopiaSeguridad g;
            preparar(g, QStringLiteral("C"), dialogos);
            QString fichero;
            bool cancelado = true;
            ASSERT_TRUE(g.booSalvar(fichero, cancelado) && !cancelado);
        }
        ejecutar(base(), QStringLiteral("DELETE FROM DECLARANTES;"));
        viejaBase = leer(base());
        viejaDa = leer(da());
    }

    // The data folders as they were before any run: the old files, nothing else.
    void reponer() const {
        for (const QString &d : {trabajo, documentos}) {
            QDir(d).removeRecursively();
            QDir().mkpath(d);
        }
        QFile::remove(nueva);
        escribir(base(), viejaBase);
        escribir(da(), viejaDa);
    }

    // A restore killed once its record was written: the checked files beside
    // their targets, the folders of the numbered copies made, nothing
    // replaced yet.
    void restauracionInterrumpida() const {
        reponer();
        RestauracionPendiente registro;
        const QList<std::pair<QString, QByteArray>> destinos{{base(), restauradaBase}, {da(), restauradaDa}};
        for (const auto &[destino, bytes] : destinos) {
            const QString carpeta = QFileInfo(destino).absolutePath();
            QDir().mkpath(carpeta + QStringLiteral("/_bak"));
            const QString extraido = carpeta + QStringLiteral("/QRT5A5A5A5A.tmp");
            escribir(extraido, bytes);
            registro.entradas << entradaPendiente(
                destino, extraido, carpeta + QStringLiteral("/_bak/") + nombreDeCopiaNumerada(destino, 1), bytes.size(),
                compresion::Crc32::of(bytes));
        }
        ASSERT_TRUE(escribirRegistroPendiente(trabajo, registro));
    }
};

struct Operacion {
    const char *nombre;
    std::function<void(const Escenario &)> preparar;  // before each run, with no failure armed
    std::function<bool(const Escenario &, clsGestorCopiaSeguridad &, DialogosGuion &)> hacer;
};

const std::vector<Operacion> &operaciones() {
    static const std::vector<Operacion> tabla{
        {"restore", [](const Escenario &e) { e.reponer(); },
         [](const Escenario &e, clsGestorCopiaSeguridad &g, DialogosGuion &d) {
             d.copiasRestaurar.push_back(e.copia);
             d.informe = [](const PeticionInforme &) { return true; };
             bool cancelado = true;
             return g.booRestaurar(cancelado) && !cancelado;
         }},
        {"backup", [](const Escenario &e) { e.reponer(); },
         [](const Escenario &e, clsGestorCopiaSeguridad &g, DialogosGuion &d) {
             d.copiasNuevas.push_back(e.nueva);
             QString fichero;
             bool cancelado = true;
             return g.booSalvar(fichero, cancelado) && !cancelado;
         }},
        {"start-up clean-up of an interrupted restore", [](const Escenario &e) { e.restauracionInterrumpida(); },
         [](const Escenario &, clsGestorCopiaSeguridad &g, DialogosGuion &) { return g.EliminarRestos(); }},
    };
    return tabla;
}

// The words that tell the error, in the language; a message of its own of
// the backup manager may say it its own way (a full disk, a folder that
// admits no writing).
QStringList palabrasDe(int error, const QString &idioma) {
    const bool eus = idioma == u"E";
    QStringList palabras{platform::systemErrorText(error, idioma)};
    if (error == ENOSPC) palabras << (eus ? QStringLiteral("beteta dago") : QStringLiteral("está lleno"));
    if (error == EACCES) palabras << (eus ? QStringLiteral("baimen") : QStringLiteral("permiso"));
    if (error == EROFS)
        palabras << (eus ? QStringLiteral("karpetan ezin da idatzi") : QStringLiteral("no admite escritura"))
                 << (eus ? QStringLiteral("irakurtzeko soilik") : QStringLiteral("solo lectura"));
    return palabras;
}

// What no system error of these is.
QStringList causasFalsas(const QString &idioma) {
    return idioma == u"E" ? QStringList{QStringLiteral("hondatuta"), QStringLiteral("erabiltzen ari"),
                                        platform::systemErrorText(ENOENT, idioma)}
                          : QStringList{QStringLiteral("dañad"), QStringLiteral("en uso"),
                                        platform::systemErrorText(ENOENT, idioma)};
}

struct Resultado {
    bool hecho = false;
    QStringList textos;
    int llamadas = 0;
    int escrituras = 0;
};

// Which calls are counted and failed: those that make, remove or flush a
// name, or the writes.
enum class Llamadas { DeNombres, Escrituras };

struct Fallo {
    Llamadas llamadas = Llamadas::DeNombres;
    int n = 0;  // 0: none, only counted
    int error = 0;
    bool yLasSiguientes = false;
};

Resultado correr(const Escenario &e, const Operacion &op, const QString &idioma, const Fallo &fallo = {}) {
    op.preparar(e);
    testing_support::ScopedRecordingBoxes boxes;
    Resultado r;
    {
        auto dialogos = std::make_shared<DialogosGuion>();
        clsGestorCopiaSeguridad g;
        e.preparar(g, idioma, dialogos);
        const bool deNombres = fallo.llamadas == Llamadas::DeNombres;
        fallos::fallarEnLlamada(deNombres ? fallo.n : 0, fallo.error, fallo.yLasSiguientes);
        fallos::fallarEnEscritura(deNombres ? 0 : fallo.n, fallo.error, fallo.yLasSiguientes);
        r.hecho = op.hacer(e, g, *dialogos);
        r.llamadas = fallos::llamadasContadas();
        r.escrituras = fallos::escriturasContadas();
        fallos::fallarEnLlamada(0, 0);
        fallos::fallarEnEscritura(0, 0);
    }
    for (const auto &b : boxes->boxes()) r.textos << b.text;
    return r;
}

}  // namespace

TEST(FalloEnCadaLlamada, EveryFailedCallIsToldByItsErrorInBothLanguages) {
    Escenario e;
    ASSERT_NO_FATAL_FAILURE(e.montar());

    fallos::Desarmar desarmar;
    int fallidas = 0;
    for (const Operacion &op : operaciones()) {
        for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
            database::setEngineMessageLanguage(idioma);
            const Resultado sin = correr(e, op, idioma);
            ASSERT_TRUE(sin.hecho) << op.nombre << ": " << sin.textos.join(u'\n').toStdString();
            ASSERT_GT(sin.llamadas, 0) << op.nombre;
            // One call failing, and a disk that stays so from that call on.
            for (const Llamadas llamadas : {Llamadas::DeNombres, Llamadas::Escrituras})
                for (const bool yLasSiguientes : {false, true})
                    for (const int error : {EIO, ENOSPC, EACCES, EROFS}) {
                        const int cuantas = llamadas == Llamadas::DeNombres ? sin.llamadas : sin.escrituras;
                        for (int n = 1; n <= cuantas; ++n) {
                            const Resultado con = correr(e, op, idioma, Fallo{llamadas, n, error, yLasSiguientes});
                            SCOPED_TRACE(QStringLiteral("%1 (%2), %3 %4%5 failed with %6")
                                             .arg(QLatin1String(op.nombre), idioma,
                                                  llamadas == Llamadas::DeNombres ? QStringLiteral("call")
                                                                                  : QStringLiteral("write"))
                                             .arg(n)
                                             .arg(yLasSiguientes ? QStringLiteral(" and every later one") : QString())
                                             .arg(QString::fromLatin1(strerrorname_np(error)))
                                             .toStdString());
                            if (qEnvironmentVariableIsSet("CV_MOSTRAR_CAJAS"))
                                std::fprintf(stderr, "[%s %s %s %d%s %s] %s\n", op.nombre, qPrintable(idioma),
                                             llamadas == Llamadas::DeNombres ? "call" : "write", n,
                                             yLasSiguientes ? "+" : "", strerrorname_np(error),
                                             con.textos.join(u'|').toUtf8().constData());
                            QStringList nuevos;
                            for (const QString &t : con.textos)
                                if (!sin.textos.contains(t)) nuevos << t;
                            if (con.hecho != sin.hecho) {
                                ++fallidas;
                                EXPECT_FALSE(nuevos.isEmpty()) << "it failed without a word";
                            }
                            for (const QString &t : nuevos) {
                                bool nombrado = false;
                                for (const QString &p : palabrasDe(error, idioma)) nombrado = nombrado || t.contains(p);
                                EXPECT_TRUE(nombrado) << t.toStdString();
                                EXPECT_TRUE(t.contains(e.raiz.path()))
                                    << "names no file or folder: " << t.toStdString();
                                for (const QString &falsa : causasFalsas(idioma))
                                    EXPECT_FALSE(t.contains(falsa)) << t.toStdString();
                            }
                        }
                    }
        }
    }
    database::setEngineMessageLanguage(QStringLiteral("C"));
    // The failures reached the operations' own steps, not only their leftovers.
    EXPECT_GT(fallidas, 0);
}

// A restore that put every file in place but whose record could be neither
// removed nor written again marked finished: done, the user warned with the
// record and the cause; the next start removes the record and calls nothing
// interrupted, undone or to be finished.
TEST(FalloEnCadaLlamada, ARestoreWhoseRecordStaysIsDoneAndTheNextStartSaysSo) {
    Escenario e;
    ASSERT_NO_FATAL_FAILURE(e.montar());
    const QString registro = rutaRegistroPendiente(e.trabajo);

    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        SCOPED_TRACE(idioma.toStdString());
        e.reponer();
        fallos::Desarmar desarmar;
        {
            testing_support::ScopedRecordingBoxes boxes;
            auto dialogos = std::make_shared<DialogosGuion>();
            dialogos->copiasRestaurar.push_back(e.copia);
            dialogos->informe = [](const PeticionInforme &) { return true; };
            clsGestorCopiaSeguridad g;
            e.preparar(g, idioma, dialogos);
            // Once both files are in place, the record can neither go nor be
            // written again: its removal fails, and so does the next rename.
            int puestos = 0;
            fallos::trasCrearNombre([&](const std::string &ruta) {
                const QString r = QFile::decodeName(ruta.c_str());
                if ((r == e.base() || r == e.da()) && ++puestos == 2) {
                    fallos::fallarBorrado(QFileInfo(registro).fileName(), EIO);
                    fallos::fallarRenombrado(1, EIO);
                }
            });
            bool cancelado = true;
            EXPECT_TRUE(g.booRestaurar(cancelado));
            EXPECT_FALSE(cancelado);
            fallos::desarmar();
            EXPECT_EQ(puestos, 2);
            ASSERT_EQ(boxes->count(), 1);
            const QString texto = boxes->boxes().front().text;
            EXPECT_TRUE(texto.contains(registro)) << texto.toStdString();
            EXPECT_TRUE(texto.contains(platform::systemErrorText(EIO, idioma))) << texto.toStdString();
        }
        EXPECT_EQ(leer(e.base()), e.restauradaBase);
        EXPECT_EQ(leer(e.da()), e.restauradaDa);
        ASSERT_TRUE(QFileInfo::exists(registro));

        testing_support::ScopedRecordingBoxes boxes;
        {
            clsGestorCopiaSeguridad g;
            e.preparar(g, idioma, std::make_shared<DialogosGuion>());
            EXPECT_TRUE(g.EliminarRestos());
        }
        EXPECT_FALSE(QFileInfo::exists(registro));
        EXPECT_EQ(leer(e.base()), e.restauradaBase);
        EXPECT_EQ(leer(e.da()), e.restauradaDa);
        ASSERT_EQ(boxes->count(), 1);
        const QString texto = boxes->boxes().front().text;
        EXPECT_TRUE(texto.contains(registro)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(e.base())) << texto.toStdString();
        for (const char *interrumpida : {"interrump", "eten zen", "deshecho", "desegin", "terminado", "amaitu da"})
            EXPECT_FALSE(texto.contains(QLatin1String(interrumpida))) << texto.toStdString();
    }
}

// The engine's read-write open of a database whose folder fails to make a
// file from some call on: a disk error or a full disk is no read-only
// folder; a read-only disk and a refused permission are.
TEST(FalloEnCadaLlamada, ADatabaseOpenWhereTheDiskFailsIsNotToldReadOnly) {
    QTemporaryDir raiz;
    const QString base = raiz.filePath(QStringLiteral("CorvaW05.MDB"));
    crearBaseTrabajo(base);
    const auto abrir = [&]() -> QString {
        try {
            database::Database::Open(base, database::Database::OpenOptions{true, false, false})->Close();
            return {};
        } catch (const std::exception &e) {
            return database::engineFailureText(e);
        }
    };
    fallos::Desarmar desarmar;
    fallos::fallarEnLlamada(0, 0);
    ASSERT_TRUE(abrir().isEmpty());
    const int llamadas = fallos::llamadasContadas();
    ASSERT_GT(llamadas, 0);
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        database::setEngineMessageLanguage(idioma);
        const QString soloLectura =
            idioma == u"E" ? QStringLiteral("irakurtzeko soilik") : QStringLiteral("solo lectura");
        const QString sinEscritura =
            idioma == u"E" ? QStringLiteral("karpetan ezin da idatzi") : QStringLiteral("no admite escritura");
        for (const int error : {EIO, ENOSPC, EACCES, EROFS}) {
            for (int n = 1; n <= llamadas; ++n) {
                SCOPED_TRACE(QStringLiteral("%1: call %2 on failed with %3")
                                 .arg(idioma)
                                 .arg(n)
                                 .arg(QString::fromLatin1(strerrorname_np(error)))
                                 .toStdString());
                fallos::fallarEnLlamada(n, error, true);
                const QString texto = abrir();
                fallos::fallarEnLlamada(0, 0);
                if (texto.isEmpty()) continue;
                const bool diceSoloLectura = texto.contains(soloLectura) || texto.contains(sinEscritura);
                if (error == EIO || error == ENOSPC) {
                    EXPECT_FALSE(diceSoloLectura) << texto.toStdString();
                }
                bool nombrado = false;
                for (const QString &p : palabrasDe(error, idioma)) nombrado = nombrado || texto.contains(p);
                EXPECT_TRUE(nombrado || (error == EACCES && diceSoloLectura)) << texto.toStdString();
            }
        }
    }
    database::setEngineMessageLanguage(QStringLiteral("C"));
}
