// How a backup is written and checked without intermediate files: each
// stored file compressed straight into the backup, the check of a stored
// file against its source as it extracts, and backups of several files and
// of none.
#include "FallosSistema.h"
#include "Fixtures.h"
#include "backup/Compresion.h"
#include "backup/FormatoCopia.h"
#include "backup/KMG_FIC.h"
#include "backup/Temporal.h"
#include "common/clsCompresorPkware.h"
#include "backup/clsGestorCopiaSeguridad.h"
#include "testing/RecordingMessageBoxes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>

using namespace backup;
using namespace backup_test;

namespace {

// A fixed seed gives the same bytes on every run, so a failure can be repeated. The values cover
// the whole byte range, 0 to 255, zeros included.
QByteArray aleatorios(int n, quint32 semilla) {
    QRandomGenerator gen(semilla);
    QByteArray b(n, '\0');
    for (auto &c : b) c = static_cast<char>(gen.bounded(256));
    return b;
}

// What the file-to-file compressor makes of the bytes.
QByteArray comprimidoDe(const QTemporaryDir &dir, const QByteArray &bytes) {
    // Both names are fixed within the folder, so a test must not use "plano" or "comp" there for
    // files of its own.
    const QString plano = dir.filePath(QStringLiteral("plano")), comp = dir.filePath(QStringLiteral("comp"));
    // The guard runs once the return value has been built, so leer(comp) still finds the file.
    // Removing both lets the next call in the same folder start without them.
    const auto quitar = qScopeGuard([&] {
        QFile::remove(plano);
        QFile::remove(comp);
    });
    escribir(plano, bytes);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and so can't be used in a
    // function that returns bytes.
    EXPECT_TRUE(common::clsCompresorPkware().bPKWCompress(plano, comp));
    return leer(comp);
}

TEST(CompresionEnLaCopia, WritesTheSameBytesAsTheFileCompressorAfterWhatTheDeviceHolds) {
    QTemporaryDir dir;
    // The inputs go from nothing and a single byte to 70,000 random bytes, which hardly compress,
    // and 200,000 equal ones, which compress a great deal.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("x"), aleatorios(70'000, 7), QByteArray(200'000, 'a')}) {
        const QString origen = dir.filePath(QStringLiteral("origen"));
        escribir(origen, bytes);
        QBuffer salida;
        salida.open(QIODevice::WriteOnly);
        // Eight bytes are already in the device. The compressor must append after them and leave
        // them out of tam, which is compared with the compressed size alone.
        salida.write("CABECERA");
        // No size can be -1, so the comparison of tam below fails if the call leaves it unset.
        qint64 tam = -1;
        ASSERT_EQ(compresion::comprimirEn(origen, salida, tam), compresion::ResultadoCompresion::Hecha) << bytes.size();
        const QByteArray esperado = comprimidoDe(dir, bytes);
        EXPECT_EQ(tam, esperado.size()) << bytes.size();
        EXPECT_EQ(salida.data(), "CABECERA" + esperado) << bytes.size();
    }
}

// The sums are zip's CRC-32: its check value, the empty text, and the same
// sum whatever the pieces the bytes come in.
TEST(CompresionEnLaCopia, TheSumIsZipsCrc32) {
    EXPECT_EQ(compresion::Crc32::of("123456789").toHex(), "cbf43926");
    EXPECT_EQ(compresion::Crc32::of("").toHex(), "00000000");
    EXPECT_EQ(compresion::Crc32::of("The quick brown fox jumps over the lazy dog").toHex(), "414fa339");
    const QByteArray datos = aleatorios(100'003, 5);
    compresion::Crc32 porPartes;
    // 100,003 bytes in steps of 7,777 make twelve whole pieces and a last one of 6,679. The
    // std::min keeps that last slice inside the array, as sliced() requires.
    for (qsizetype en = 0; en < datos.size(); en += 7'777)
        porPartes.addData(QByteArrayView(datos).sliced(en, std::min<qsizetype>(7'777, datos.size() - en)));
    EXPECT_EQ(porPartes.result(), compresion::Crc32::of(datos));
    QByteArray volteado = datos;
    // A single flipped bit changes a CRC-32 whatever the data, so the inequality below can't fail
    // by chance.
    volteado[50'000] = static_cast<char>(volteado[50'000] ^ 0x10);
    EXPECT_NE(compresion::Crc32::of(volteado), compresion::Crc32::of(datos));
}

TEST(CompresionEnLaCopia, AnUnreadableSourceAndARefusingDeviceAreToldApart) {
    QTemporaryDir dir;
    const QString origen = dir.filePath(QStringLiteral("origen"));
    escribir(origen, aleatorios(10'000, 3));
    qint64 tam = -1;
    QBuffer salida;
    salida.open(QIODevice::WriteOnly);
    // Each half of the test has just one thing wrong: here the device takes writes and the source
    // is missing, below the source is readable and the device is open for reading only.
    EXPECT_EQ(compresion::comprimirEn(dir.filePath(QStringLiteral("no")), salida, tam),
              compresion::ResultadoCompresion::NoSeLee);
    QBuffer soloLectura;
    soloLectura.open(QIODevice::ReadOnly);
    EXPECT_EQ(compresion::comprimirEn(origen, soloLectura, tam), compresion::ResultadoCompresion::NoSeEscribe);
}

// A stored file (compressed bytes) checked against a source file.
class ComprobacionAlExtraer : public ::testing::Test {
protected:
    // Stores guardado as if inside a backup and checks it against fuente. tamOrig is given apart
    // from guardado, so that a case can declare a length that is not the real one.
    bool coincide(const QByteArray &guardado, const QByteArray &fuente, qint64 tamOrig) {
        escribir(origen, fuente);
        QFile copia(dir.filePath(QStringLiteral("copia")));
        // Four bytes before and two after stand for the neighbours of a stored file. The section
        // therefore starts at 4 and is six bytes shorter than the file; reading from another place
        // or past its end would bring in foreign bytes.
        escribir(copia.fileName(), "XXXX" + comprimidoDe(dir, guardado) + "YY");
        EXPECT_TRUE(copia.open(QIODevice::ReadOnly));
        const qint64 tamComp = copia.size() - 6;
        compresion::Tramo tramo(copia, 4, tamComp);
        return compresion::coincideCon(tramo, tamComp, origen, tamOrig);
    }

    // Must stay declared before origen, whose initializer calls dir.filePath: members are built in
    // the order of their declaration.
    QTemporaryDir dir;
    QString origen = dir.filePath(QStringLiteral("origen"));
    testing_support::ScopedRecordingBoxes boxes;
};

TEST_F(ComprobacionAlExtraer, OnlyTheSameBytesMatch) {
    const QByteArray datos = aleatorios(23'456, 11);  // four blocks of 5,000 and a remainder
    QByteArray ultimo = datos;
    // Flipping the lowest bit makes sure the byte differs from the original whatever its random
    // value was.
    ultimo[ultimo.size() - 1] = static_cast<char>(ultimo.back() ^ 1);
    QByteArray primero = datos;
    primero[0] = static_cast<char>(primero[0] ^ 1);
    const QByteArray diezMil(10'000, 'z');  // exactly two blocks
    // Between them the rows change one thing at a time: the content at either end, the length of
    // the source, or the declared length. In the last two the bytes are equal and only tamOrig is
    // off by one, which must be enough for no match.
    const struct {
        const char *nombre;
        QByteArray guardado, fuente;
        qint64 tamOrig;
        bool coincide;
    } casos[] = {
        {"same bytes", datos, datos, datos.size(), true},
        {"whole blocks only", diezMil, diezMil, diezMil.size(), true},
        {"both empty", {}, {}, 0, true},
        {"last byte differs", datos, ultimo, datos.size(), false},
        {"first byte differs", datos, primero, datos.size(), false},
        {"source has one more byte", datos, datos + "a", datos.size(), false},
        {"source lacks the last byte", datos, datos.left(datos.size() - 1), datos.size(), false},
        {"source empty", datos, {}, datos.size(), false},
        {"stored length one short", datos, datos, datos.size() - 1, false},
        {"stored length one long", datos, datos, datos.size() + 1, false},
    };
    for (const auto &c : casos) EXPECT_EQ(coincide(c.guardado, c.fuente, c.tamOrig), c.coincide) << c.nombre;
    // A difference is an ordinary result, told by the return value alone: none of the cases may
    // show a box.
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(ComprobacionAlExtraer, AMissingSourceShowsTheComparisonBox) {
    QFile copia(dir.filePath(QStringLiteral("copia")));
    escribir(copia.fileName(), comprimidoDe(dir, "abc"));
    ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
    compresion::Tramo tramo(copia, 0, copia.size());
    // The length given, 3, is the right one for "abc", so the missing source is the only reason
    // for the false result.
    EXPECT_FALSE(compresion::coincideCon(tramo, copia.size(), dir.filePath(QStringLiteral("no")), 3));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, QStringLiteral("Comparar Ficheros"));
}

TEST_F(ComprobacionAlExtraer, AWriterThatFailsNeverMatches) {
    escribir(origen, "abc");
    // The writer delivers exactly the bytes of the source and then returns false: its own result
    // counts as well as the comparison.
    EXPECT_FALSE(KMG_FIC::booCompararConFichero([](QIODevice &d) { return d.write("abc") == 3 && false; }, origen));
    // The same bytes in two writes, "ab" and "c", must match: the comparison has to carry its
    // place in the source from one write to the next.
    EXPECT_TRUE(
        KMG_FIC::booCompararConFichero([](QIODevice &d) { return d.write("ab") == 2 && d.write("c") == 1; }, origen));
    EXPECT_FALSE(KMG_FIC::booCompararConFichero([](QIODevice &d) { return d.write("abd") == 3; }, origen));
    EXPECT_EQ(boxes->count(), 0);
}

TEST(SincronizacionAparte, AFileThatIsNotOpenIsNotFlushed) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("f"));
    escribir(ruta, "abc");
    QFile abierto(ruta);
    ASSERT_TRUE(abierto.open(QIODevice::ReadOnly));
    EXPECT_TRUE(SincronizacionAparte(abierto).esperar());
    // The path is the same and the file exists, so what makes the second wait fail is only that
    // this QFile was never opened.
    QFile cerrado(ruta);
    EXPECT_FALSE(SincronizacionAparte(cerrado).esperar());
}

// The flush runs on a thread of its own, whose errno the caller never sees:
// a failed one still gives the system's reason.
TEST(SincronizacionAparte, AFailedFlushGivesTheSystemsReason) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("f"));
    escribir(ruta, "abc");
    QFile abierto(ruta);
    ASSERT_TRUE(abierto.open(QIODevice::ReadOnly));
    const fallos::Desarmar desarmar;
    // Two different codes show that error() gives the reason of this failure and not one fixed
    // value.
    for (const int error : {ENOSPC, EIO}) {
        // The fault has to be set before the flush object is built, since the flush runs on
        // another thread and could otherwise go ahead of it.
        fallos::fallarSincronizacion(dir.path(), error);
        SincronizacionAparte enDisco(abierto);
        EXPECT_FALSE(enDisco.esperar());
        EXPECT_EQ(enDisco.error(), error);
    }
    // The qualified name is needed: the local object is also called desarmar and would hide the
    // function.
    fallos::desarmar();
    // The same open file flushes well after two failures, with error() at 0, so an earlier failure
    // does not stick to the file.
    SincronizacionAparte enDisco(abierto);
    EXPECT_TRUE(enDisco.esperar());
    EXPECT_EQ(enDisco.error(), 0);
}

// The writability check of a folder (platform::canCreateIn) may leave a
// probe file where the file system makes no unnamed files and a kill comes
// at the wrong moment: the sweep of leftovers removes it, beside the data
// and in "_bak".
TEST(EliminarRestos, RemovesTheLeftoverProbesOfTheWritabilityCheck) {
    QTemporaryDir dir;
    const QString bak = dir.filePath(QStringLiteral("_bak"));
    ASSERT_TRUE(QDir().mkpath(bak));
    // The same probe name goes in both folders, so each has to be swept for its own copy.
    for (const QString &carpeta : {dir.path(), bak}) escribir(carpeta + QStringLiteral("/.cvprobe1a2b3c4d.tmp"), "");
    escribir(dir.filePath(QStringLiteral("CorvaW05.MDB")), "datos");
    eliminarRestos({dir.path(), bak});
    // The database shows that the sweep picks its files: it takes the probe and leaves the data
    // beside it.
    EXPECT_EQ(ficherosDe(dir.path()), QStringList{QStringLiteral("CorvaW05.MDB")});
    EXPECT_TRUE(ficherosDe(bak).isEmpty());
}

TEST(TemporalEnRuta, IsCreatedOnlyWhereNothingIsAndGoesUnlessKept) {
    QTemporaryDir dir;
    const QString ruta = dir.filePath(QStringLiteral("copia.QRT"));
    {
        // The object takes the path by creating the file at once: it is there, empty, and closed
        // to group and others before anything is written to it.
        Temporal t(Temporal::EnRuta{}, ruta);
        ASSERT_TRUE(t.creado());
        EXPECT_EQ(t.ruta(), ruta);
        EXPECT_EQ(QFileInfo(ruta).size(), 0);
        EXPECT_EQ(QFile::permissions(ruta) & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                  QFileDevice::Permissions());
        // Built while t still holds the path, so the file exists and the second claim must fail,
        // not share or replace it.
        Temporal otra(Temporal::EnRuta{}, ruta);
        EXPECT_FALSE(otra.creado());
    }
    EXPECT_FALSE(QFileInfo::exists(ruta));
    {
        Temporal t(Temporal::EnRuta{}, ruta);
        // After soltar() the file outlives the object; without it, as in the block above, the file
        // goes when the scope ends.
        t.soltar();
    }
    EXPECT_TRUE(QFileInfo::exists(ruta));
    // The folder "no" does not exist, and creation fails instead of making it.
    EXPECT_FALSE(Temporal(Temporal::EnRuta{}, dir.filePath(QStringLiteral("no/hay.QRT"))).creado());
}

// The manager over a working folder with two databases, one of them in a
// sub-folder.
class CopiaDeVariosFicheros : public ::testing::Test {
protected:
    void SetUp() override {
        trabajo = raiz.filePath(QStringLiteral("trabajo"));
        // mkpath makes the missing parents too, so this creates the working folder and its
        // sub-folder in one call.
        QDir().mkpath(trabajo + QStringLiteral("/sub"));
        referencia = raiz.filePath(QStringLiteral("CorvaR05.MDB"));
        crearBaseReferencia(referencia);
        crearBaseTrabajo(trabajo + QStringLiteral("/CorvaW05.MDB"),
                         {{QStringLiteral("11111111H"), QStringLiteral("ANA")}});
        // One row here more than in the main database, with other people, so that mixing up the
        // two files would show in their bytes.
        crearBaseTrabajo(trabajo + QStringLiteral("/sub/OTRA.MDB"),
                         {{QStringLiteral("22222222J"), QStringLiteral("BEA")},
                          {QStringLiteral("33333333P"), QStringLiteral("CARMEN")}});
        dialogos = std::make_shared<DialogosGuion>();
    }

    // Sets up a manager in the same way for saving and for restoring. The dialogs are shared with
    // the fixture, so a test can queue its answers there before calling booSalvar or booRestaurar.
    void preparar(clsGestorCopiaSeguridad &g) {
        g.strClave = QStringLiteral("CENSO 036 2005");
        g.strRuta = trabajo;
        g.strModelo = QStringLiteral("036");
        g.intEjercicio = 2005;
        g.strBDLectura = referencia;
        g.strFIni = raiz.filePath(QStringLiteral("Corvane.INI"));
        g.colConsultas->Add(QStringLiteral("RESUMEN_DECLARANTES"));
        g.usarDialogos(dialogos);
    }

    QTemporaryDir raiz;
    TemporalPrivado tmp;
    QString trabajo, referencia;
    std::shared_ptr<DialogosGuion> dialogos;
    testing_support::ScopedRecordingBoxes boxes;
};

TEST_F(CopiaDeVariosFicheros, EachStoredFileFollowsThePreviousOneAndBothComeBack) {
    const QString copia = raiz.filePath(QStringLiteral("copia.QRT"));
    const QString principal = trabajo + QStringLiteral("/CorvaW05.MDB"),
                  otra = trabajo + QStringLiteral("/sub/OTRA.MDB");
    // Taken before the backup: these bytes are the reference both for what is stored and for what
    // the restore must bring back.
    const QByteArray antesPrincipal = leer(principal), antesOtra = leer(otra);
    {
        clsGestorCopiaSeguridad g;
        preparar(g);
        g.booAgregarFichero({}, QStringLiteral("CorvaW05.MDB"));
        g.booAgregarFichero(QStringLiteral("sub"), QStringLiteral("OTRA.MDB"));
        dialogos->copiasNuevas.push_back(copia);
        QString fichero;
        // Starts as true so that the check for false proves that booSalvar set it.
        bool cancelado = true;
        ASSERT_TRUE(g.booSalvar(fichero, cancelado));
        EXPECT_FALSE(cancelado);
    }
    const QByteArray bytes = leer(copia);
    QBuffer lector;
    lector.setData(bytes);
    lector.open(QIODevice::ReadOnly);
    const CabeceraLeida cabecera = leerCabecera(lector, QStringLiteral("CENSO 036 2005"));
    ASSERT_EQ(cabecera.resultado, ResultadoLectura::Correcta) << cabecera.strMotivo.toStdString();
    // The two files, then their sums.
    ASSERT_EQ(cabecera.entradas.size(), 3);
    // The data of the first file starts right where the header ends. With three entries that is
    // 195 bytes further than in the backup of no file, whose header takes 120.
    EXPECT_EQ(cabecera.lngLongitudCabecera, 315);
    const qint64 tamPrimera = cabecera.entradas[0].lngTamComp, tamSegunda = cabecera.entradas[1].lngTamComp;
    EXPECT_EQ(bytes.mid(315, tamPrimera), comprimidoDe(raiz, antesPrincipal));
    // The second file starts at 315 + tamPrimera, with no gap or mark between the two.
    EXPECT_EQ(bytes.mid(315 + tamPrimera, tamSegunda), comprimidoDe(raiz, antesOtra));
    EXPECT_EQ(cabecera.entradas[2].strNombre, kNombreSumas);
    const auto crc = [](const QByteArray &b) { return compresion::Crc32::of(b).toHex(); };
    // One line for each file, in the order they were added, ended by CR LF. The sum is of the
    // original bytes, not the compressed ones, and the sub-folder is joined to the name with "/".
    const QByteArray sumas =
        "CRC-32 " + crc(antesPrincipal) + " CorvaW05.MDB\r\nCRC-32 " + crc(antesOtra) + " sub/OTRA.MDB\r\n";
    EXPECT_EQ(cabecera.entradas[2].lngTamOrig, sumas.size());
    // With no length given, mid() takes everything to the end of the backup, so a stray byte after
    // the sums would fail here too.
    EXPECT_EQ(bytes.mid(315 + tamPrimera + tamSegunda), comprimidoDe(raiz, sumas));
    EXPECT_EQ(cabecera.entradas[1].strSubRuta, QStringLiteral("sub"));
    EXPECT_EQ(cabecera.entradas[1].lngTamOrig, antesOtra.size());

    // Emptying the tables changes both databases, so the comparison after the restore can't pass
    // just because nothing was touched.
    ejecutar(principal, QStringLiteral("DELETE FROM DECLARANTES; DELETE FROM PERSONAS;"));
    ejecutar(otra, QStringLiteral("DELETE FROM DECLARANTES; DELETE FROM PERSONAS;"));
    clsGestorCopiaSeguridad r;
    preparar(r);
    r.booAgregarFichero({}, QStringLiteral("CorvaW05.MDB"));
    r.booAgregarFichero(QStringLiteral("sub"), QStringLiteral("OTRA.MDB"));
    dialogos->copiasRestaurar.push_back(copia);
    dialogos->respuestasInforme = {true, true};
    bool cancelado = true;
    EXPECT_TRUE(r.booRestaurar(cancelado));
    EXPECT_FALSE(cancelado);
    EXPECT_EQ(leer(principal), antesPrincipal);
    EXPECT_EQ(leer(otra), antesOtra);
    // After the restore each folder has a "_bak" of its own, where the name gains a 1 and the
    // extension changes: CorvaW05.MDB gives CorvaW051.BAK and OTRA.MDB gives OTRA1.BAK.
    EXPECT_TRUE(QFileInfo::exists(trabajo + QStringLiteral("/_bak/CorvaW051.BAK")));
    EXPECT_TRUE(QFileInfo::exists(trabajo + QStringLiteral("/sub/_bak/OTRA1.BAK")));
    EXPECT_EQ(boxes->count(), 0);
    EXPECT_TRUE(tmp.restos().isEmpty());
}

// Writes of more than the given bytes to any file fail while it lives.
class LimiteEscritura {
public:
    // The limit holds for the whole process, not for one file, so an object of this class should
    // live only around the call under test.
    explicit LimiteEscritura(rlim_t bytes) {
        // By default SIGXFSZ ends the process when a write goes over the limit. Ignored, the write
        // returns an error instead, which is what the tests need; so this comes before the limit
        // is lowered.
        m_senal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_antes);
        rlimit limite = m_antes;
        // Only the soft limit goes down. The hard one stays as it was, because a process without
        // privileges could not raise it again in the destructor.
        limite.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limite);
    }
    ~LimiteEscritura() {
        // The reverse order of the constructor: the limit goes back up while the signal is still
        // ignored, and only then does the earlier handler return.
        setrlimit(RLIMIT_FSIZE, &m_antes);
        std::signal(SIGXFSZ, m_senal);
    }

private:
    rlimit m_antes{};
    void (*m_senal)(int) = nullptr;
};

TEST_F(CopiaDeVariosFicheros, AWriteThatFailsPartWayLeavesNoNewFileAndTheEarlierOneUntouched) {
    const QString nueva = raiz.filePath(QStringLiteral("nueva.QRT")),
                  anterior = raiz.filePath(QStringLiteral("anterior.QRT"));
    escribir(anterior, "anterior");
    for (const QString &copia : {nueva, anterior}) {
        // The boxes are shared by both rounds. Without clearing them, the "Crear fichero" box of
        // the first round would satisfy the check in the second.
        boxes->clear();
        clsGestorCopiaSeguridad g;
        preparar(g);
        g.booAgregarFichero({}, QStringLiteral("CorvaW05.MDB"));
        dialogos->copiasNuevas.push_back(copia);
        boxes->script({platform::Answer::Yes});
        QString fichero;
        bool cancelado = true;
        {
            // Held in a block with nothing but booSalvar, so the limit is gone before the checks
            // and the next round's set-up.
            LimiteEscritura limite(4096);
            EXPECT_FALSE(g.booSalvar(fichero, cancelado)) << copia.toStdString();
        }
        // A failed write is not a cancellation: the call returns false with cancelado also false,
        // and gives no file name.
        EXPECT_FALSE(cancelado);
        EXPECT_TRUE(fichero.isEmpty());
        // Looks among all the boxes shown, since the one about the file need not be the last.
        EXPECT_TRUE(std::any_of(boxes->boxes().begin(), boxes->boxes().end(),
                                [](const auto &b) { return b.title == QStringLiteral("Crear fichero"); }));
    }
    EXPECT_FALSE(QFileInfo::exists(nueva));
    // The earlier backup keeps its content even though its own path was the one chosen for the new
    // one.
    EXPECT_EQ(leer(anterior), "anterior");
    EXPECT_TRUE(tmp.restos().isEmpty());
    // Besides the private temporary folder, the folder of the backup itself must hold no
    // half-written file.
    for (const QString &f : ficherosDe(raiz.path()))
        EXPECT_FALSE(f.endsWith(QStringLiteral(".tmp"))) << f.toStdString();
}

TEST_F(CopiaDeVariosFicheros, ABackupOfNoFileIsItsHeaderAlone) {
    const QString copia = raiz.filePath(QStringLiteral("vacia.QRT"));
    clsGestorCopiaSeguridad g;
    preparar(g);
    dialogos->copiasNuevas.push_back(copia);
    QString fichero;
    bool cancelado = true;
    ASSERT_TRUE(g.booSalvar(fichero, cancelado));
    const QByteArray bytes = leer(copia);
    // The header is all there is: with no files there is no entry of sums either.
    EXPECT_EQ(bytes.size(), 120);
    // The header opens with its own length, 120, padded with spaces to ten characters, and the key
    // follows at once.
    EXPECT_TRUE(bytes.startsWith("120       CENSO 036 2005"));
    // The number of entries closes the header: 0 padded to six characters plus CR LF, eight bytes
    // from 112 that end exactly at 120.
    EXPECT_EQ(bytes.mid(112, 8), QByteArray("0     \r\n"));
}

}  // namespace
