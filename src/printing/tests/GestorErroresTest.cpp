// The error items and the error file: descriptions cut over records, the
// exact bytes written, appending, and every failure.

#include "printing/ClsGestorErrores.h"
#include "printing/tests/ServiciosTestSupport.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using printing::ClsGestorErrores;
using servicios_test::escribir;
using servicios_test::leer;
using testing_support::ScopedRecordingBoxes;

namespace {

// The installed layout with a description field of the given width.
QString formato(int ancho) {
    // The fixed fields and blanks take 5+1+20+1+3+1+5+1 = 37 characters. A record is therefore 37
    // + ancho long, plus two bytes for CR LF.
    return QStringLiteral(
               " ERROR | - | CORRELATIVO | NUM | 5 |  |  | n |\r\n"
               " ERROR | - | BLANCO_1 | TXT | 1 |  |  | s |\r\n"
               " ERROR | - | REFERENCIA | TXT | 20 |  |  | r |\r\n"
               " ERROR | - | BLANCO_2 | TXT | 1 |  |  | s |\r\n"
               " ERROR | - | CODIGO_ERROR | TXT | 3 |  |  | c |\r\n"
               " ERROR | - | BLANCO_3 | TXT | 1 |  |  | s |\r\n"
               " ERROR | - | TIPO_ERROR | TXT | 5 |  |  | t |\r\n"
               " ERROR | - | BLANCO_4 | TXT | 1 |  |  | s |\r\n"
               " ERROR | - | DESCRIPCION_ERROR | TXT | %1 |  |  | d |\r\n")
        .arg(ancho);
}

// One expected line: the fixed fields, then the piece padded to W.
QByteArray linea(const char *correlativo, const char *referencia, const char *codigo, const char *tipo,
                 const QString &pieza, int ancho) {
    // The piece is turned into ANSI before it is padded, so the width counts bytes as they stand
    // in the file. leftJustified does not cut here: a value too long for its field would make the
    // expected line longer and the comparison fail.
    return QByteArray(correlativo) + ' ' + QByteArray(referencia).leftJustified(20, ' ') + ' ' +
           QByteArray(codigo).leftJustified(3, ' ') + ' ' + QByteArray(tipo).leftJustified(5, ' ') + ' ' +
           platform::toAnsi(pieza).leftJustified(ancho, ' ') + "\r\n";
}

// Fixture with a temporary directory, the manager under test and the list the items are added to.
// preparar must run before an item is written, since it loads the layout and names the error file.
struct Errores : ::testing::Test {
    QTemporaryDir dir;
    ClsGestorErrores gestor;
    core::Coleccion items;

    // An ASSERT in a helper leaves the helper alone, so a failed layout is reported but the
    // calling test runs on.
    void preparar(int ancho) {
        ASSERT_TRUE(gestor.booInicializar(escribir(dir, QStringLiteral("F_LOG.TXT"), formato(ancho))));
        gestor.strFicheroErrores = dir.filePath(QStringLiteral("errores.txt"));
    }
    // Adds an error item to items and returns it. Item counts from 1, so the entry at Count() is
    // the one just added. The number must fit in 16 bits because of the cast.
    core::Coleccion &item(int n, const QString &codigo, const QString &tipo, const QString &descripcion,
                          const QString &referencia = QStringLiteral("REF0000001")) {
        EXPECT_TRUE(gestor.booActualizarColeccionErrores(static_cast<int16_t>(n), codigo, tipo, descripcion, referencia,
                                                         items));
        return *items.Item(items.Count()).as<core::Coleccion>();
    }
    QByteArray fichero() const { return leer(gestor.strFicheroErrores); }
};

// With width 10, "Error en la" is 11 characters long, so the cut falls back to the space before
// "la". "inicialización" has no space to cut at and is split hard after 10 letters. Its rest,
// "ción", then shares a piece with "de", as "ción de objetos" would be too long.
TEST(DescomponerDescripcion, CutsAtTheLastSpaceThatFits) {
    struct Caso {
        QString descripcion;
        int ancho;
        QStringList piezas;  // as written, once trimmed
    } casos[] = {
        {QStringLiteral("Error en la inicialización de objetos"),
         10,
         {QStringLiteral("Error en"), QStringLiteral("la"), QStringLiteral("inicializa"), QStringLiteral("ción de"),
          QStringLiteral("objetos")}},
        {QStringLiteral("DESCRIPCION_ERROR"),
         5,
         {QStringLiteral("DESCR"), QStringLiteral("IPCIO"), QStringLiteral("N_ERR"), QStringLiteral("OR")}},
        {QStringLiteral("0123456789"), 10, {QStringLiteral("0123456789")}},
        {QString(), 10, {}},
        {QStringLiteral("abc"), 0, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral(" abcde fgh"), 5, {QStringLiteral("abcde"), QStringLiteral("fgh")}},
    };
    for (const Caso &c : casos) {
        QStringList piezas;
        for (const QString &p : ClsGestorErrores::DescomponerDescripcion(c.descripcion, c.ancho)) {
            // A width of 0 is handled as 1, which is why "abc" comes out as three pieces. The
            // length is taken after trimming because a piece may carry the blanks it was cut at.
            EXPECT_LE(p.trimmed().size(), std::max(c.ancho, 1)) << c.descripcion.toStdString();
            piezas << p.trimmed();
        }
        EXPECT_EQ(piezas, c.piezas) << c.descripcion.toStdString();
    }
    // A long text without spaces is cut in time linear in its length.
    EXPECT_EQ(ClsGestorErrores::DescomponerDescripcion(QString(1000000, u'x'), 80).size(), 12500);
}

TEST_F(Errores, RecordsOfOneItemWithTheirExactBytes) {
    preparar(10);
    ScopedRecordingBoxes cajas;
    ASSERT_TRUE(gestor.booGrabarError(item(3, QStringLiteral("050"), QStringLiteral("GRV"),
                                           QStringLiteral("Error en la inicialización de objetos"))));
    // The first record carries the code and type of the item. The continuations repeat the number
    // and reference but have "000" and "-----" in their place, so a reader can tell them from a
    // new error.
    EXPECT_EQ(fichero(), linea("00003", "REF0000001", "050", "GRV", QStringLiteral("Error en"), 10) +
                             linea("00003", "REF0000001", "000", "-----", QStringLiteral("la"), 10) +
                             linea("00003", "REF0000001", "000", "-----", QStringLiteral("inicializa"), 10) +
                             linea("00003", "REF0000001", "000", "-----", QStringLiteral("ción de"), 10) +
                             linea("00003", "REF0000001", "000", "-----", QStringLiteral("objetos"), 10));
    EXPECT_EQ(cajas->count(), 0);
}

// At width 5 the first item gives four records. The second has a null description and gives none,
// yet the call still succeeds. The third lands after the first item's records, which shows that
// each call keeps what the file already held.
TEST_F(Errores, CallsAppendAndAnEmptyDescriptionWritesNothing) {
    preparar(5);
    ASSERT_TRUE(gestor.booGrabarError(item(0, QStringLiteral("094"), QStringLiteral("MEN"),
                                           QStringLiteral("DESCRIPCION_ERROR"), QStringLiteral("----------"))));
    ASSERT_TRUE(gestor.booGrabarError(item(1, QStringLiteral("098"), QStringLiteral("MEN"), QString())));
    ASSERT_TRUE(gestor.booGrabarError(item(1, QStringLiteral("099"), QStringLiteral("MEN"), QStringLiteral("fin"))));
    EXPECT_EQ(fichero(), linea("00000", "----------", "094", "MEN", QStringLiteral("DESCR"), 5) +
                             linea("00000", "----------", "000", "-----", QStringLiteral("IPCIO"), 5) +
                             linea("00000", "----------", "000", "-----", QStringLiteral("N_ERR"), 5) +
                             linea("00000", "----------", "000", "-----", QStringLiteral("OR"), 5) +
                             linea("00001", "REF0000001", "099", "MEN", QStringLiteral("fin"), 5));
}

// A run-level entry has no item behind it: its number is 00000 and its code is three blanks. GRAVE
// has five letters and fills the TIPO_ERROR field of the layout exactly.
TEST_F(Errores, RunLevelEntryIsGraveInFull) {
    preparar(80);
    ASSERT_TRUE(gestor.booGrabarErrorEjGrave(QStringLiteral("Fallo general"), QStringLiteral("R")));
    EXPECT_EQ(fichero(), linea("00000", "R", "", "GRAVE", QStringLiteral("Fallo general"), 80));
}

TEST_F(Errores, AListIsWrittenInOneOpeningAndStopsAtAFailedItem) {
    preparar(80);
    core::Coleccion vacia;
    // Writing an empty list counts as a success and still creates the file.
    ASSERT_TRUE(gestor.booGrabarListaErrores(vacia));
    EXPECT_TRUE(QFile::exists(gestor.strFicheroErrores));  // created, empty
    EXPECT_EQ(fichero(), QByteArray());

    item(1, QStringLiteral("050"), QStringLiteral("GRV"), QStringLiteral("uno"));
    // This item is built by hand because item() goes through the manager, which adds CORRELATIVO
    // itself. Placed between two good items, it shows that the record before it stays in the file
    // and the one after it is not written.
    auto sinCorrelativo = core::Coleccion::create();
    sinCorrelativo->Add(QStringLiteral("050"), QStringLiteral("CODIGO"));
    items.Add(sinCorrelativo);
    item(2, QStringLiteral("050"), QStringLiteral("GRV"), QStringLiteral("tres"));
    ScopedRecordingBoxes cajas;
    EXPECT_FALSE(gestor.booGrabarListaErrores(items));
    // The failure gives a single box, so the list call adds no second one of its own.
    EXPECT_EQ(servicios_test::titulos(*cajas), QStringList{QStringLiteral("Escribir Fichero Errores")});
    EXPECT_EQ(fichero(), linea("00001", "REF0000001", "050", "GRV", QStringLiteral("uno"), 80));
}

TEST_F(Errores, ItemsKeepTheirValuesAsGiven) {
    // An entry already in the list must stay first, so the new item is expected at position 2.
    items.Add(QStringLiteral("antes"));
    item(7, QStringLiteral(" 50 "), QStringLiteral("grv"), QStringLiteral("  con blancos  "), QString());
    ASSERT_EQ(items.Count(), 2);
    const core::Coleccion &i = *items.Item(2).as<core::Coleccion>();
    // Blanks and lower case survive in the item. The null reference still takes its place as the
    // empty text after the last bar.
    EXPECT_EQ(servicios_test::textos(i), QStringLiteral("7| 50 |grv|  con blancos  |"));
    EXPECT_EQ(i.KeyAt(1), QStringLiteral("CORRELATIVO"));
    EXPECT_EQ(i.KeyAt(5), QStringLiteral("REFERENCIA"));
}

// Tries a directory, a symbolic link, a named pipe, an empty name and a name under a missing
// directory. Each must fail with the same box, and the file behind the link must keep its
// contents.
TEST_F(Errores, OnlyARegularFileIsAppendedTo) {
    preparar(80);
    core::Coleccion &uno = item(1, QStringLiteral("050"), QStringLiteral("GRV"), QStringLiteral("x"));
    const QString otro = escribir(dir, QStringLiteral("otro.txt"), QStringLiteral("intacto"));
    const QString carpeta = dir.filePath(QStringLiteral("carpeta"));
    QDir().mkpath(carpeta);
    const QString enlace = dir.filePath(QStringLiteral("enlace.txt"));
    ASSERT_TRUE(QFile::link(otro, enlace));
    const QString tuberia = dir.filePath(QStringLiteral("tuberia"));
    // Opening a pipe for writing normally waits for a reader. Code that opened it without looking
    // at its kind first could hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0);
    for (const QString &ruta : {carpeta, enlace, tuberia, QString(), dir.filePath(QStringLiteral("no/hay/tal.txt"))}) {
        ScopedRecordingBoxes cajas;
        gestor.strFicheroErrores = ruta;
        EXPECT_FALSE(gestor.booGrabarError(uno)) << ruta.toStdString();
        EXPECT_EQ(servicios_test::titulos(*cajas), QStringList{QStringLiteral("Grabar Error")}) << ruta.toStdString();
    }
    EXPECT_EQ(leer(otro), QByteArray("intacto"));
}

TEST_F(Errores, AFailedLineFailsTheItemAndStopsItsRecords) {
    preparar(5);
    // A file-size limit stands for a full disk: the second record cannot go.
    struct rlimit antes {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &antes), 0);
    // By default SIGXFSZ ends the process when a write goes over the limit. Ignored, it lets the
    // write return an error that the code under test can handle.
    const auto senal = ::signal(SIGXFSZ, SIG_IGN);
    // The copy keeps the hard limit, so lowering the soft one can be undone without special
    // rights.
    struct rlimit limite = antes;
    // At width 5 a record is 37 + 5 + 2 = 44 bytes; a second would end at 88, past the limit of
    // 50.
    limite.rlim_cur = 50;  // one record of 44 bytes fits
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limite), 0);
    ScopedRecordingBoxes cajas;
    // The result is kept in a variable so that the limit and the signal handler are put back
    // before the expectations run.
    const bool escrito = gestor.booGrabarError(
        item(1, QStringLiteral("050"), QStringLiteral("GRV"), QStringLiteral("DESCRIPCION_ERROR")));
    ::setrlimit(RLIMIT_FSIZE, &antes);
    ::signal(SIGXFSZ, senal);
    EXPECT_FALSE(escrito);
    EXPECT_EQ(servicios_test::titulos(*cajas), QStringList{QStringLiteral("Escritura De Fichero Errores")});
    // The first record must be whole. Up to 6 bytes of the second may follow it, since 50 - 44 =
    // 6, so the test compares the start and the size rather than the full contents.
    EXPECT_TRUE(fichero().startsWith(linea("00001", "REF0000001", "050", "GRV", QStringLiteral("DESCR"), 5)));
    EXPECT_LE(fichero().size(), 50);
}

TEST_F(Errores, ARecordTheFormatCannotBuildIsAFailedWrite) {
    // This layout loads without error but defines just the record type OTRO, so the failure comes
    // when a record of type ERROR is to be built.
    ASSERT_TRUE(gestor.booInicializar(
        escribir(dir, QStringLiteral("otro.txt"), QStringLiteral(" OTRO | - | CAMPO | TXT | 5 |  |  | d |\r\n"))));
    gestor.strFicheroErrores = dir.filePath(QStringLiteral("errores.txt"));
    ScopedRecordingBoxes cajas;
    EXPECT_FALSE(gestor.booGrabarError(item(1, QStringLiteral("050"), QStringLiteral("GRV"), QStringLiteral("ab"))));
    EXPECT_GT(cajas->count(), 0);
    EXPECT_EQ(fichero(), QByteArray());  // no empty line a reader would pass over
}

// A layout file that is not there makes booInicializar answer false and show one box.
TEST_F(Errores, AMissingLayoutFailsTheInitialisation) {
    ScopedRecordingBoxes cajas;
    EXPECT_FALSE(gestor.booInicializar(dir.filePath(QStringLiteral("no-esta.txt"))));
    EXPECT_EQ(cajas->count(), 1);
}

// Runs against the installed F_LOG.TXT instead of formato(), so a change to its field widths shows
// here. The 90 letters without a space are cut into 80 and 10, matching a description field of 80.
TEST(ErroresInstalados, TheInstalledLayoutWritesGraveAndContinuationsWhole) {
    QTemporaryDir dir;
    ClsGestorErrores gestor;
    ASSERT_TRUE(gestor.booInicializar(servicios_test::datosModimp() + QStringLiteral("/_PRN/F_LOG.TXT")));
    gestor.strFicheroErrores = dir.filePath(QStringLiteral("e.txt"));
    ASSERT_TRUE(gestor.booGrabarErrorEjGrave(QString(90, u'x'), QStringLiteral("REF")));
    EXPECT_EQ(leer(gestor.strFicheroErrores), linea("00000", "REF", "", "GRAVE", QString(80, u'x'), 80) +
                                                  linea("00000", "REF", "000", "-----", QString(10, u'x'), 80));
}

}  // namespace
