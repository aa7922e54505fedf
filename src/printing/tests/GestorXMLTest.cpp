/*
 * Checks how a filing document is built from element definitions and declaration values, then
 * hashed, copied in plain form and zipped. The fixture writes a small definitions file, and
 * gestor() loads it into a new manager. Tests then add declarations, generate the archive and read
 * its one entry back with extraer(). The order matters: definitions are loaded first, then the RP
 * section is named, then declarations are added, then the file is generated. Temporary files go to
 * a directory of their own, which must be empty when a test ends.
 */
#include "printing/clsGestor_XML.h"
#include "common/tests/RestosTemporales.h"

#include "TestFiles.h"
#include "platform/CodePage.h"
#include "printing/clsCompresorZip.h"
#include "printing/clsQrtMD5.h"
#include "testing/RecordingMessageBoxes.h"
#include "testing/ScopedEnv.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <sys/stat.h>
#include <optional>

using printing::clsGestor_XML;
using printing_test::readFile;
using printing_test::writeFile;

namespace {

// The fields are section, element, counter, default value, object, property, two S/N flags, type
// and length. The counter links an element to its value: 1002 is looked up as K_1002. The bar
// closing NOMBRE and the short line of 9001 are there for LoadingTheDefinitions.
const QByteArray kDefiniciones =
    "RC|FCREAC|0||||N|N|F|8\r\n"
    "RC|HCREAC|0||||N|N|H|6\r\n"
    "RC|HASH|0||||N|N|A|32\r\n"
    "RC|VERSION|0|1.0|||N|N|A|4\r\n"
    "R0|MODELO|1002||DECLARACION|MODELO|S|N|A|3\r\n"
    "R0|EJERCICIO|1003||DECLARACION|EJERCICIO|S|N|N|4\r\n"
    "R0|ORIGEN|5001||INTERNET|XML_ORIGEN|S|N|A|1\r\n"
    "RI|NIF|1||DECLARANTE|NIF|S|S|A|9\r\n"
    "RI|NOMBRE|2||DECLARANTE|NOM|S|S|A|60|\r\n"
    "RI|VACIO|3|V|DECLARANTE|SIG|S|S|A|2\r\n"
    "RP036|7|1008||DECLARACION|SOL_ALT_CEN|S|S|A|1\r\n"
    "RP036|9001|1||DECLARANTE|NIF\t|S|N\r\n";

// The exact bytes from R0 to the end of DATOS, without the line break after it, as this is the
// stretch the hash covers. \xf1 is ñ in ANSI. " X " keeps its blanks although its definition gives
// a length of 1. VACIO comes out empty in spite of its default V, since the declaration holds no
// K_3.
const char *const kCuerpoUna =
    "<R0>\r\n"
    "<MODELO>036</MODELO>\r\n"
    "<EJERCICIO>2005</EJERCICIO>\r\n"
    "<ORIGEN />\r\n"
    "</R0>\r\n"
    "<RD NUMERO='1'>\r\n"
    "<DECLAR NAME='1'>\r\n"
    "<RI>\r\n"
    "<NIF>12345678Z</NIF>\r\n"
    "<NOMBRE>A&amp;B &lt;C&gt; &apos;q&apos; &quot;d&quot; A\xf1o</NOMBRE>\r\n"
    "<VACIO />\r\n"
    "</RI>\r\n"
    "<RP>\r\n"
    "<CMP ID='7' IMP='S' PRC='S'> X </CMP>\r\n"
    "<CMP ID='9001' IMP='N' PRC='S'>12345678Z</CMP>\r\n"
    "</RP>\r\n"
    "</DECLAR>\r\n"
    "</RD>\r\n"
    "<DATOS>\r\n"
    "<REG NAME='1'>\r\n"
    "<SUBREG ORDEN='1'>R000ABC</SUBREG>\r\n"
    "<SUBREG ORDEN='2'>R001 X&amp;Y</SUBREG>\r\n"
    "</REG>\r\n"
    "</DATOS>";

// Holds values for counters 1, 2 and 1008, which are NIF, NOMBRE and box 7. K_3 is left out, which
// makes VACIO the element with no value.
core::Coleccion::Ptr declaracion(const QString &nif, const QString &nombre) {
    auto d = core::Coleccion::create();
    d->Add(nif, "K_1");
    d->Add(nombre, "K_2");
    d->Add(QStringLiteral(" X "), "K_1008");
    return d;
}

// Builds the data records of one declaration in order and without keys; their position gives the
// ORDEN number.
core::Coleccion::Ptr registros(std::initializer_list<const char *> textos) {
    auto c = core::Coleccion::create();
    for (const char *t : textos) c->Add(QString::fromLatin1(t));
    return c;
}

// Fixture that points TMPDIR and the settings file at directories of its own, so a test neither
// reads the user's settings nor leaves files in the common temporary directory. r0 holds the
// values for the R0 section, and boxes records the messages shown.
class GestorXML : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before any manager exists, so that working files are created under tmp, where
        // TearDown looks for them.
        temporal.emplace("TMPDIR", tmp.path());
        printing::clsQrtMD5::setFicheroAjustes(dir.filePath("QUENSORA.INI"));
        ASSERT_TRUE(writeFile(path("F_XML.TXT"), kDefiniciones));
        r0.Add(QStringLiteral("036"), "K_1002");
        r0.Add(int32_t(2005), "K_1003");
        r0.Add(QString(), "K_5001");
    }
    void TearDown() override {
        // The settings file name is held by the class and not by an object, so it would carry over
        // into later tests if not reset.
        printing::clsQrtMD5::setFicheroAjustes({});
        temporal.reset();
        // Runs after each test, failed generations included: none may leave a temporary file
        // behind.
        EXPECT_EQ(common_test::restosTemporales(tmp.path()), QStringList());
    }
    QString path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
    // Loads F_XML.TXT as it stands at the time of the call, so a test that wants other definitions
    // must write them first. The defaults leave ample room, and the tests of E1 and E2 pass limits
    // of their own.
    std::unique_ptr<clsGestor_XML> gestor(int maxDeclaraciones = 25, int maxTamaño = 5000000) {
        auto g = std::make_unique<clsGestor_XML>();
        g->lngMaxDeclaraciones = maxDeclaraciones;
        g->lngMaxTamaño = maxTamaño;
        g->strQRTNET = path("QRTNET.TXT");
        EXPECT_TRUE(g->booCargarFormato(path("F_XML.TXT")));
        g->strNomRegistroP = "RP036";
        return g;
    }
    // The one entry of the archive.
    QByteArray extraer(const QString &zip) {
        printing::clsCompresorZip lector;
        QTemporaryDir out;
        // An archive that cannot be opened, or that holds more or fewer than one file, gives an
        // empty result, which the callers see as a failure.
        if (!lector.booDescomprimir(zip, out.path()) || lector.colFiles().Count() != 1) return {};
        return readFile(lector.strArchivo(1));
    }

    QTemporaryDir dir;
    QTemporaryDir tmp;
    std::optional<testing_support::ScopedEnv> temporal;  // TMPDIR, put back after
    core::Coleccion r0;
    testing_support::ScopedRecordingBoxes boxes;
};

TEST_F(GestorXML, TheFilingFileOfOneDeclaration) {
    auto g = gestor();
    g->AddDeclaracion(*declaracion("12345678Z", QStringLiteral("A&B <C> 'q' \"d\" Año")),
                      registros({"R000ABC", "R001 X&Y"}));
    ASSERT_TRUE(g->booGenerarFichero(path("envio.zip"), r0));
    EXPECT_EQ(boxes->count(), 0);
    EXPECT_EQ(g->strCodigoError, "");

    const QByteArray documento = extraer(path("envio.zip"));
    ASSERT_FALSE(documento.isEmpty());
    EXPECT_EQ(readFile(path("QRTNET.TXT")), documento) << "the plain copy is the zipped document";
    // In Qt's permission bits the two lowest hex digits are group and other, so the mask leaves
    // out the owner's rights and must give 0.
    EXPECT_EQ(QFileInfo(path("QRTNET.TXT")).permissions() & 0x00FF, 0) << "owner-only copy";

    const QRegularExpression cabecera(QStringLiteral(
        "^<ENVIO>\r\n<RC>\r\n<FCREAC>(\\d{8})</FCREAC>\r\n<HCREAC>(\\d{6})</HCREAC>\r\n<HASH>([0-9A-F]{32})</HASH>\r\n"
        "<VERSION>1.0</VERSION>\r\n</RC>\r\n"));
    const QString texto = platform::fromAnsi(documento);
    const auto m = cabecera.match(texto);
    ASSERT_TRUE(m.hasMatch()) << texto.toStdString();
    // The 12 bytes taken off the end are CR LF, the 8 characters of </ENVIO> and CR LF. The header
    // is plain ASCII, so its length in characters is also its length in bytes.
    const QByteArray cuerpo = documento.mid(m.capturedLength(0), documento.size() - m.capturedLength(0) - 12);
    EXPECT_EQ(cuerpo.toStdString(), std::string(kCuerpoUna));
    EXPECT_TRUE(documento.endsWith("</DATOS>\r\n</ENVIO>\r\n"));

    // Works out the hash independently of the class under test: the configured key padded with
    // blanks to 64 bytes, followed by the body, through MD5 and in capital hex digits.
    const QByteArray bloque = printing::clsQrtMD5::strClaveConfigurada().toLatin1().leftJustified(64, ' ');
    EXPECT_EQ(m.captured(3), QCryptographicHash::hash(bloque + cuerpo, QCryptographicHash::Md5).toHex().toUpper());

    QXmlStreamReader xml(texto);
    int elementos = 0;
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::StartElement) ++elementos;
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // ENVIO and RC with its 4 make 6, R0 with 3 makes 10, RD and DECLAR 12, RI with 3 makes 16, RP
    // with 2 makes 19, and DATOS, REG and 2 SUBREG give 23.
    EXPECT_EQ(elementos, 23);
}

// The filing file holds the declarants' data: it is its owner's alone,
// whatever the umask of the session that writes it, also where a file of
// an earlier run stood under its name; nothing else is left beside it.
TEST_F(GestorXML, TheFilingFileIsItsOwnersAloneWhateverTheUmask) {
    ASSERT_TRUE(writeFile(path("anterior.zip"), "de otra ejecución"));
    // The earlier file can be read by group and others, so rights carried over from it would show
    // in the check below.
    ASSERT_TRUE(QFile::setPermissions(path("anterior.zip"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther));
    // Hidden files are listed too, so a working file with a leading dot would be noticed. The list
    // is taken before the first run and therefore lacks envio.zip and QRTNET.TXT, which are
    // removed before comparing.
    const QStringList antes = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    for (const mode_t mascara : {mode_t(022), mode_t(0), mode_t(077)}) {
        for (const char *nombre : {"envio.zip", "anterior.zip"}) {
            SCOPED_TRACE(std::to_string(mascara) + " " + nombre);
            // The umask belongs to the whole process. It is put back before the first ASSERT,
            // which could otherwise leave the test with the mask still changed.
            const mode_t previa = ::umask(mascara);
            auto g = gestor();
            g->AddDeclaracion(*declaracion("12345678Z", QStringLiteral("ANA")), registros({"R000ABC"}));
            const bool hecho = g->booGenerarFichero(path(nombre), r0);
            ::umask(previa);
            ASSERT_TRUE(hecho);
            const QFile::Permissions derechos = QFileInfo(path(nombre)).permissions();
            // Qt reports the owner's rights and those of the current user separately. The test
            // owns the file, so both pairs appear.
            EXPECT_EQ(derechos, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser)
                << "rights 0x" << QString::number(derechos.toInt(), 16).toStdString();
            EXPECT_FALSE(extraer(path(nombre)).isEmpty());
            QStringList despues = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
            despues.removeAll(QStringLiteral("envio.zip"));
            despues.removeAll(QStringLiteral("QRTNET.TXT"));
            EXPECT_EQ(despues, antes);
        }
    }
    EXPECT_EQ(boxes->count(), 0);
}

// Without a presenter, declarations and REG count from 1 and RD gives 3. With one, the first
// declaration takes number 0 and is not counted, so RD gives 2. SUBREG starts again at 1 in each
// REG either way.
TEST_F(GestorXML, NumberingOfThreeDeclarationsBothWays) {
    for (bool presentador : {false, true}) {
        SCOPED_TRACE(presentador);
        auto g = gestor();
        for (const char *nif : {"1", "2", "3"})
            g->AddDeclaracion(*declaracion(nif, "N"), registros({"R", "S"}), presentador);
        ASSERT_TRUE(g->booGenerarFichero(path("envio.zip"), r0, presentador));
        const QString texto = platform::fromAnsi(extraer(path("envio.zip")));
        QStringList numeros;
        const QRegularExpression re(QStringLiteral("<(DECLAR NAME|RD NUMERO|REG NAME|SUBREG ORDEN)='(\\d+)'>"));
        for (auto it = re.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            // Keeps the first letter and the number. RD and REG both shorten to R, but the order
            // tells them apart: the first R is RD and those after it are REG.
            numeros << m.captured(1).left(1) + m.captured(2);
        }
        EXPECT_EQ(numeros.join(' '),
                  presentador ? "R2 D0 D1 D2 R0 S1 S2 R1 S1 S2 R2 S1 S2" : "R3 D1 D2 D3 R1 S1 S2 R2 S1 S2 R3 S1 S2");
    }
}

TEST_F(GestorXML, MoreDeclarationsThanAllowedGiveE1AndKeepTheEarlierFile) {
    ASSERT_TRUE(writeFile(path("envio.zip"), "an older filing file"));
    auto g = gestor(25);
    for (int i = 0; i < 26; ++i) g->AddDeclaracion(*declaracion(QString::number(i), "N"), registros({"R"}));
    // The count is checked before anything is written: the old archive keeps its contents and no
    // plain copy appears.
    EXPECT_FALSE(g->booGenerarFichero(path("envio.zip"), r0));
    EXPECT_EQ(g->strCodigoError, "E1");
    EXPECT_EQ(readFile(path("envio.zip")), "an older filing file");
    EXPECT_FALSE(QFileInfo::exists(path("QRTNET.TXT")));

    auto h = gestor(25);
    for (int i = 0; i < 25; ++i) h->AddDeclaracion(*declaracion(QString::number(i), "N"), registros({"R"}));
    EXPECT_TRUE(h->booGenerarFichero(path("envio.zip"), r0)) << "exactly the most allowed";
}

TEST_F(GestorXML, AnArchiveOverTheLimitGivesE2AndKeepsTheEarlierFile) {
    // Fixed creation date and time, so every run makes the same archive.
    QByteArray fijas = kDefiniciones;
    // Fills the default value column, which is then used in place of the current date.
    fijas.replace("RC|FCREAC|0|", "RC|FCREAC|0|20050615");
    fijas.replace("RC|HCREAC|0|", "RC|HCREAC|0|102030");
    ASSERT_TRUE(writeFile(path("F_XML.TXT"), fijas));
    auto run = [&](int limite) {
        auto g = gestor(25, limite);
        g->AddDeclaracion(*declaracion("12345678Z", "NOMBRE"), registros({"R000", "R001"}));
        const bool ok = g->booGenerarFichero(path("envio.zip"), r0);
        return std::make_pair(ok, g->strCodigoError);
    };
    ASSERT_TRUE(run(5000000).first);
    // A first run with ample room measures the archive, so the limit can be set to exactly its
    // size and then to one byte less. The limit itself is still allowed.
    const int tamaño = static_cast<int>(QFileInfo(path("envio.zip")).size());
    EXPECT_EQ(run(tamaño), std::make_pair(true, QString()));
    EXPECT_EQ(QFileInfo(path("envio.zip")).size(), tamaño);
    const QByteArray anterior = readFile(path("envio.zip"));
    // Removed so that the copy found at the end can only come from the run that failed with E2.
    QFile::remove(path("QRTNET.TXT"));
    EXPECT_EQ(run(tamaño - 1), std::make_pair(false, QString("E2")));
    EXPECT_EQ(readFile(path("envio.zip")), anterior);
    EXPECT_TRUE(QFileInfo::exists(path("QRTNET.TXT"))) << "the plain copy stays";
}

TEST_F(GestorXML, NoPlainCopyWithoutAName) {
    auto g = gestor();
    g->strQRTNET.clear();
    g->AddDeclaracion(*declaracion("1", "N"), registros({"R"}));
    ASSERT_TRUE(g->booGenerarFichero(path("envio.zip"), r0));
    // The full listing also shows that no settings file was created in the directory.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), (QStringList{"F_XML.TXT", "envio.zip"}));
}

TEST_F(GestorXML, AControlCharacterInAValueFailsTheGeneration) {
    ASSERT_TRUE(writeFile(path("envio.zip"), "an older filing file"));
    auto g = gestor();
    g->AddDeclaracion(*declaracion("1", "LINEA\r\nOTRA"), registros({"R"}));
    EXPECT_FALSE(g->booGenerarFichero(path("envio.zip"), r0));
    // The code stays empty because E1 and E2 stand for the two limits. A value that cannot be
    // written is told by a message box instead.
    EXPECT_EQ(g->strCodigoError, "");
    EXPECT_EQ(readFile(path("envio.zip")), "an older filing file");
    EXPECT_GE(boxes->count(), 1);
    EXPECT_EQ(boxes->boxes().first().title, "Generar sección");

    auto h = gestor();
    h->AddDeclaracion(*declaracion("1", "CON\tTABULADOR"), registros({"R"}));
    EXPECT_TRUE(h->booGenerarFichero(path("envio.zip"), r0)) << "TAB is allowed";
}

TEST_F(GestorXML, ElementsWithoutValueAndDefaults) {
    // None of these elements is marked as treatable. HASH, OTRO and FALTA have neither value nor
    // default, FCREAC and MINUSCULA have a default, and RP036 finds its value under K_1.
    ASSERT_TRUE(writeFile(path("F_XML.TXT"),
                          "RC|HASH|0||||N|N\r\nRC|OTRO|0||||N|N\r\nRC|FCREAC|0|fijo|||N|N\r\n"
                          "R0|MINUSCULA|0|v|||N|N\r\n"
                          "RI|FALTA|77||||N|N\r\nRP036|1|1||||N|N\r\n"));
    clsGestor_XML g;
    ASSERT_TRUE(g.booCargarFormato(path("F_XML.TXT")));
    g.strNomRegistroP = "RP036";
    g.AddDeclaracion(*declaracion("1", "N"), registros({}));
    // The box appears as soon as the declaration is added, so the RI section is built at that
    // moment and not at generation. Counter 77 has no value in the declaration.
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "Elemento no tratado:FALTA");
    EXPECT_EQ(boxes->last().title, "Generar Sección");
    // Switched on before generating because OTRO has no value either, and the count of boxes must
    // stay at 1.
    g.booDesarrollo = true;
    g.lngMaxTamaño = 5000000;
    ASSERT_TRUE(g.booGenerarFichero(path("e.zip"), r0));
    EXPECT_EQ(boxes->count(), 1) << "no box in development mode";
    const QString texto = platform::fromAnsi(extraer(path("e.zip")));
    EXPECT_TRUE(texto.contains("<OTRO />\r\n<FCREAC>fijo</FCREAC>")) << texto.toStdString();
    EXPECT_TRUE(texto.contains("<MINUSCULA>v</MINUSCULA>"));
    // The element is still written, empty, although it was reported.
    EXPECT_TRUE(texto.contains("<FALTA />"));
}

TEST_F(GestorXML, LoadingTheDefinitions) {
    clsGestor_XML g;
    ASSERT_TRUE(g.booCargarFormato(path("F_XML.TXT")));
    // Section names come back in the order of the file, not sorted.
    EXPECT_EQ(g.nombresSecciones(), (QStringList{"RC", "R0", "RI", "RP036"}));
    const auto *rp = g.seccion("RP036");
    ASSERT_NE(rp, nullptr);
    ASSERT_EQ(rp->size(), 2u);
    const auto &corta = rp->at(1);
    EXPECT_EQ(corta.strPropiedad, "NIF") << "TAB dropped";
    EXPECT_TRUE(corta.booTratable);
    EXPECT_FALSE(corta.booImprimible);
    EXPECT_EQ(corta.lngLongitud, 0) << "a short line is completed with empty fields";
    EXPECT_EQ(g.seccion("RI")->at(1).lngLongitud, 60) << "a final | adds nothing";

    // RC comes back after R0 has begun. A section must stand in one block, so the load is refused.
    ASSERT_TRUE(writeFile(path("dup.txt"), "RC|A|1\r\nR0|B|2\r\nRC|C|3\r\n"));
    EXPECT_FALSE(g.booCargarFormato(path("dup.txt")));
    EXPECT_FALSE(g.booCargarFormato(path("missing.txt")));
    EXPECT_EQ(boxes->last().title, "Cargar formatos");
}

// With no declarations, RD and DATOS are still written, with NUMERO 0 and nothing inside, and the
// generation succeeds.
TEST_F(GestorXML, WithoutDeclarationsTheDocumentKeepsItsFrame) {
    auto g = gestor();
    ASSERT_TRUE(g->booGenerarFichero(path("envio.zip"), r0));
    const QByteArray d = extraer(path("envio.zip"));
    EXPECT_TRUE(d.contains("</R0>\r\n<RD NUMERO='0'>\r\n</RD>\r\n<DATOS>\r\n</DATOS>\r\n</ENVIO>\r\n"));
}

}  // namespace
