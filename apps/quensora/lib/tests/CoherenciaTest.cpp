// The installed files agree with each other and with the code: every
// message code the print module uses is there in both languages, every
// field the record formats place names a known property, the parameter
// configuration defines the names the module reads.
#include "files/tests/PruebasQuensora.h"

#include "objects/clsgestorObjetos.h"
#include "printing/clsGestorParametros.h"
#include "printing/clsInterfazAlmac.h"
#include "testing/RecordingMessageBoxes.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QSet>

using namespace quensora_pruebas;

namespace {

// Reads the installed text tables and compares their columns with each other, with the object
// definitions loaded from them and with the message codes written in the sources. Every table read
// row by row passes through this function, which decodes the ANSI text and drops the carriage
// returns. A file that cannot be opened gives an empty list, and a loop over nothing passes, so
// several tests also demand a minimum number of rows. The tests that load definitions or
// parameters set up the recording of boxes first, so that a box raised by the loading is caught.
QStringList lineas(const QString &ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return {};
    QStringList l;
    for (QByteArray b : f.readAll().split('\n')) {
        if (b.endsWith('\r')) b.chop(1);
        l << platform::fromAnsi(b);
    }
    return l;
}

TEST(Coherencia, EveryMessageCodeOfTheModuleIsThereInBothLanguages) {
    QHash<QString, QStringList> mensajes;  // "code|type" -> texts
    for (const QString &l : lineas(carpetaModimp() + QStringLiteral("/_PRN/MENSAJES.TXT"))) {
        // The text after the last line break is an empty line, not a broken row.
        if (l.isEmpty()) continue;
        const QStringList c = l.split(u'|');
        // The row must have its four columns before the two language texts, columns 2 and 3, are
        // read by index.
        ASSERT_EQ(c.size(), 4) << l;
        EXPECT_FALSE(c[2].trimmed().isEmpty()) << l;
        EXPECT_FALSE(c[3].trimmed().isEmpty()) << l;
        mensajes.insert(c[0] + u'|' + c[1], c);
    }
    // Every code the sources ask for with its type.
    QSet<QString> codigos;
    // The iterator is not told to enter subfolders, so the literals of the tests below this folder
    // do not count as codes in use.
    QDirIterator it(QStringLiteral(CORVANE_SOURCE_DIR "/apps/quensora/lib"), {QStringLiteral("*.cpp")});
    while (it.hasNext()) {
        QFile f(it.next());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        for (const char *patron :
             {"QStringLiteral\\(\"(\\d{3})\"\\)", "ErrorGrave\\(p_colErrores, QStringLiteral\\(\"(\\d{3})\""}) {
            // Group 1 holds the three digits. The first pattern takes any literal of exactly three
            // digits, whatever it is used for, hence the removals below.
            auto m = QRegularExpression(QString::fromLatin1(patron)).globalMatch(texto);
            while (m.hasNext()) codigos.insert(m.next().captured(1));
        }
    }
    // 036 and 037 are models of the form and match the pattern without being message codes.
    codigos.remove(QStringLiteral("036"));
    codigos.remove(QStringLiteral("037"));
    codigos.remove(QStringLiteral("000"));
    // With no sources found, the set would be empty and the loop below would check nothing.
    ASSERT_GT(codigos.size(), 20);
    for (const QString &codigo : codigos)
        EXPECT_TRUE(mensajes.contains(codigo + QStringLiteral("|GRV")) ||
                    mensajes.contains(codigo + QStringLiteral("|MEN")))
            << codigo.toStdString();
    // These twelve codes are required with the type MEN, whether or not the sources spell them out
    // as literals.
    for (int mes = 137; mes <= 148; ++mes) EXPECT_TRUE(mensajes.contains(QStringLiteral("%1|MEN").arg(mes))) << mes;
}

TEST(Coherencia, EveryPlacedFieldOfTheRecordFormatsIsAKnownProperty) {
    testing_support::ScopedRecordingBoxes boxes;
    printing::clsInterfazAlmac almacen;
    almacen.strFicheroObjetos(carpetaModimp() + QStringLiteral("/_OBJ/OBJ_OBJ.TXT"));
    almacen.strFicheroPropiedades(carpetaModimp() + QStringLiteral("/_OBJ/OBJ_PRO.TXT"));
    objects::clsgestorObjetos gestor;
    ASSERT_TRUE(gestor.booCargarGestorObjetos(almacen));
    int campos = 0;
    for (const QString &l : lineas(carpetaModimp() + QStringLiteral("/_PRN/F_ENT.TXT"))) {
        const QStringList c = l.split(u'|');
        // Columns 9 and 10 name the object and the property, so a row needs at least eleven
        // columns; a blank object means that the field is not placed anywhere.
        if (c.size() < 11 || c[9].trimmed().isEmpty()) continue;
        ++campos;
        // An empty memory type is how the lookup shows that the object or the property is unknown.
        EXPECT_FALSE(gestor.strTipoMemoria(c[9].trimmed(), c[10].trimmed()).isEmpty()) << l.toStdString();
    }
    EXPECT_GT(campos, 100);
    EXPECT_TRUE(boxes->boxes().isEmpty()) << boxes->boxes()[0].text.toStdString();
}

// A yes/no box loads its answer and marks its companion ending "_SI" or
// "_NO"; a tick mark keeps its own tag, since its "X" answers neither.
TEST(Coherencia, EveryYesNoBoxHasItsTwoCompanionsAndNoTickMarkIsOne) {
    QHash<QString, QStringList> filas;  // "OBJECT.PROPERTY" -> columns
    for (const QString &l : lineas(carpetaModimp() + QStringLiteral("/_OBJ/OBJ_PRO.TXT"))) {
        const QStringList c = l.split(u'|');
        // Column 0 is the object and column 2 the property, giving keys such as
        // DECLARACION.MARCA_TKV. Rows of any other width are passed over, and the minimum below
        // catches a table whose width has changed.
        if (c.size() == 22) filas.insert(c[0] + u'.' + c[2], c);
    }
    ASSERT_GT(filas.size(), 400);
    int siNo = 0;
    for (auto it = filas.constBegin(); it != filas.constEnd(); ++it) {
        const QString tag = it.value()[9];
        EXPECT_NE(tag, QStringLiteral("¿")) << it.key() << ": a yes/no box without its tag";
        if (tag != QLatin1String("SI_NO")) continue;
        ++siNo;
        EXPECT_EQ(it.value()[13], QStringLiteral("MARCA")) << it.key();
        for (const char *sufijo : {"_SI", "_NO"}) {
            const auto companera = filas.constFind(it.key() + QString::fromLatin1(sufijo));
            // Fatal, because the iterator is dereferenced in the next lines.
            ASSERT_NE(companera, filas.constEnd()) << it.key() << sufijo;
            // A companion carries the tag of a tick mark, so it is not itself taken for a yes/no
            // box that would need companions of its own.
            EXPECT_EQ((*companera)[9], QStringLiteral("X")) << it.key() << sufijo;
            EXPECT_EQ((*companera)[5], QStringLiteral("STR")) << it.key() << sufijo;
            EXPECT_NE((*companera)[10], QStringLiteral("0")) << it.key() << sufijo << " prints by its counter";
        }
    }
    EXPECT_GE(siNo, 80);
    // A row that is not there gives an empty list and then an empty text, so a renamed property
    // fails the comparison instead of reading out of range.
    for (const char *marca : {"DECLARACION.SOL_ALT_CEN", "PARTICIPE.EDS_OPC", "DECLARACION.G_PAIS_01_DES"})
        EXPECT_EQ(filas.value(QString::fromLatin1(marca)).value(9), QStringLiteral("X")) << marca;
}

// The object definitions of the run, loaded from the staged files.
class Definiciones {
public:
    // A fatal assertion cannot be used in a constructor, so the outcome is kept in `cargadas` for
    // the test to assert before it uses `gestor`.
    Definiciones() {
        almacen.strFicheroObjetos(carpetaModimp() + QStringLiteral("/_OBJ/OBJ_OBJ.TXT"));
        almacen.strFicheroPropiedades(carpetaModimp() + QStringLiteral("/_OBJ/OBJ_PRO.TXT"));
        cargadas = gestor.booCargarGestorObjetos(almacen);
    }
    printing::clsInterfazAlmac almacen;
    objects::clsgestorObjetos gestor;
    bool cargadas = false;
};

// The main program writes the declarant's record from its file image, so
// the filing file's NIF and name fields take the declarant's counters.
TEST(Coherencia, TheDeclarantRecordFillsTheFilingFilesNifAndName) {
    testing_support::ScopedRecordingBoxes boxes;
    Definiciones d;
    ASSERT_TRUE(d.cargadas);
    QHash<QString, QString> contadores;  // INTERNET property -> counter of the field
    for (const QString &l : lineas(carpetaModimp() + QStringLiteral("/_PRN/F_ENT.TXT"))) {
        // For a field of the record R05, column 1 is the counter and columns 9 and 10 are the
        // object and property it fills.
        const QStringList c = l.split(u'|');
        if (c.size() < 11 || c[0].trimmed() != QLatin1String("R05") || c[9].trimmed() != QLatin1String("INTERNET"))
            continue;
        contadores.insert(c[10].trimmed(), c[1].trimmed());
    }
    // If the field were missing, value() would give an empty text, which equals no counter.
    EXPECT_EQ(contadores.value(QStringLiteral("XML_NIF")),
              QString::number(d.gestor.lngContador(QStringLiteral("DECLARANTE"), QStringLiteral("NIF"))));
    EXPECT_EQ(contadores.value(QStringLiteral("XML_NOMBRE")),
              QString::number(d.gestor.lngContador(QStringLiteral("DECLARANTE"), QStringLiteral("NOM"))));
    EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST(Coherencia, EveryElementOfTheFilingFileCarriesItsPropertysCounter) {
    testing_support::ScopedRecordingBoxes boxes;
    Definiciones d;
    ASSERT_TRUE(d.cargadas);
    int elementos = 0;
    for (const QString &l : lineas(carpetaModimp() + QStringLiteral("/_PRN/F_XML.TXT"))) {
        const QStringList c = l.split(u'|');
        // Columns 4 and 5 name the object and property of an element; one without both has no
        // counter to compare.
        if (c.size() < 6 || c[4].isEmpty() || c[5].isEmpty()) continue;
        ++elementos;
        ASSERT_FALSE(d.gestor.strTipoMemoria(c[4], c[5]).isEmpty()) << l;
        // The counters are compared as text, so a number written with leading zeros would not
        // match.
        EXPECT_EQ(c[2], QString::number(d.gestor.lngContador(c[4], c[5]))) << l;
    }
    EXPECT_GT(elementos, 250);
    EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST(Coherencia, TheConfigurationDefinesTheParametersTheModuleReads) {
    testing_support::ScopedRecordingBoxes boxes;
    printing::clsGestorParametros parametros;
    ASSERT_TRUE(parametros.booCargar_FicConfiguracion(carpetaModimp() + QStringLiteral("/_PRN/PAR_ENTRADA.TXT")));
    for (const char *nombre :
         {"F_DATOS", "F_ERRORES", "COP_INT", "COP_ADM", "IMPRESORA", "IDIOMA", "F_INTERNET", "TIPO_CARACTERES"})
        EXPECT_TRUE(parametros.colDefiniciones().Contains(QString::fromLatin1(nombre))) << nombre;
}

}  // namespace
