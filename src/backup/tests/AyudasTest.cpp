// The backup library's helpers: file procedures, the collection emptier,
// report columns and the message table.
#include "Fixtures.h"
#include "backup/KMG_FIC.h"
#include "backup/clsCampoConsulta.h"
#include "backup/clsGesMSG.h"
#include "common/KMG_COL.h"
#include "database/Engine.h"
#include "testing/RecordingMessageBoxes.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace backup;
using namespace backup_test;

// The folder goes up to the last slash, the extension from the last dot, and blanks at the ends
// are trimmed. So "ARCHIVO.TAR.GZ" loses just ".GZ", ".MDB" leaves nothing because its dot comes
// first, and "  /A/B C .X  " gives "B C": the blank before the dot goes, the one inside stays.
TEST(KmgFic, NameWithoutExtension) {
    const struct {
        const char *ruta, *esperado;
    } casos[] = {{"/TRABAJO/DATOS.MDB", "DATOS"},
                 {"ARCHIVO.TAR.GZ", "ARCHIVO.TAR"},
                 {"SINPUNTO", "SINPUNTO"},
                 {".MDB", ""},
                 {"/TRABAJO/", ""},
                 {"  /A/B C .X  ", "B C"}};
    for (const auto &c : casos)
        EXPECT_EQ(KMG_FIC::strExtraerNombreSinExtension(QString::fromUtf8(c.ruta)), QString::fromUtf8(c.esperado))
            << c.ruta;
}

TEST(KmgFic, CompareDeleteAndMakeFolders) {
    testing_support::ScopedRecordingBoxes boxes;
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a")), b = dir.filePath(QStringLiteral("b"));
    // Rewrites both files on every call, so no comparison depends on the one before. The last call
    // leaves "abc" in a, which the missing-file check and the deletion below then use.
    auto par = [&](const QByteArray &x, const QByteArray &y) {
        escribir(a, x);
        escribir(b, y);
        return KMG_FIC::booCompararFicheros(a, b);
    };
    // Sizes sit on the edges of a 5,000-byte block: 10,000 fills exactly two, with index 9,999 the
    // last byte of the second, while 5,001 leaves one byte over, at index 5,000.
    QByteArray diezMil(10'000, 'z');
    QByteArray ultimo = diezMil;
    ultimo[9'999] = 'y';
    QByteArray primero5001 = QByteArray(5'001, 'z');
    QByteArray otro5001 = primero5001;
    otro5001[5'000] = 'q';
    EXPECT_TRUE(par({}, {}));
    EXPECT_TRUE(par(diezMil, diezMil));        // two whole blocks, no empty third
    EXPECT_FALSE(par(diezMil, ultimo));        // only the last byte differs
    EXPECT_FALSE(par(primero5001, otro5001));  // in the remainder block
    EXPECT_FALSE(par("abc", "abcd"));
    // Differing content or length is an ordinary answer and shows no box; a file that cannot be
    // found also gives false, but with a box.
    EXPECT_EQ(boxes->count(), 0);
    EXPECT_FALSE(KMG_FIC::booCompararFicheros(a, dir.filePath(QStringLiteral("no"))));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, QStringLiteral("Comparar Ficheros"));

    // Read-only permission must not stop the deletion. The second call finds nothing to delete and
    // returns false.
    QFile::setPermissions(a, QFileDevice::ReadOwner);
    EXPECT_TRUE(KMG_FIC::booBorrarFichero(a));
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_FALSE(KMG_FIC::booBorrarFichero(a));
    const QString carpeta = dir.filePath(QStringLiteral("_bak"));
    // Making a folder that already exists, or one whose parents are missing, passes without a
    // message: the count below is still the 1 left by the failed comparison.
    KMG_FIC::CrearCarpeta(carpeta);
    KMG_FIC::CrearCarpeta(carpeta);
    KMG_FIC::CrearCarpeta(dir.filePath(QStringLiteral("no/hay/padre")));
    EXPECT_TRUE(QFileInfo(carpeta).isDir());
    EXPECT_EQ(boxes->count(), 1);
}

TEST(KmgCol, EmptiesAnyCollection) {
    core::Coleccion c;
    common::KMG_COL::VaciarColeccion(c);
    // With twenty keyed items, an emptier that moved its index forward while removing would leave
    // some behind, and the count would show it.
    for (int i = 0; i < 20; ++i) c.Add(i, QStringLiteral("K_%1").arg(i));
    common::KMG_COL::VaciarColeccion(c);
    EXPECT_EQ(c.Count(), 0);
    c.Add(1, QStringLiteral("K_1"));  // keys are free again
    EXPECT_EQ(c.Count(), 1);
}

namespace {

// Builds a row from column name and value pairs. Add takes the value first and the key second,
// hence the swapped order; values are read as UTF-8 because they carry accents.
core::ColeccionPtr fila(std::initializer_list<std::pair<const char *, const char *>> campos) {
    auto f = core::Coleccion::create();
    for (const auto &[k, v] : campos) f->Add(QString::fromUtf8(v), QString::fromLatin1(k));
    return f;
}

// A column definition with every field present; the parameters replace the three values that the
// tests vary. The blanks and lower case in CAMPO and TIPO are deliberate input: loading must turn
// them into "NIF" and "STR".
core::ColeccionPtr filaCompleta(const char *longitud = "5", const char *visible = "S", const char *alineacion = "I") {
    return fila({{"CAMPO", " nif "},
                 {"TIPO", "str"},
                 {"LONGITUD", longitud},
                 {"ALINEACION", alineacion},
                 {"DES_CAS", "Descripción"},
                 {"DES_EUS", "Deskribapena"},
                 {"TIT_CAS", "NIF"},
                 {"TIT_EUS", "IFZ"},
                 {"VISIBLE", visible}});
}

}  // namespace

// The language is compared exactly here: "C" takes the _CAS texts, and anything else, lower-case
// "c" included, takes the _EUS ones without a message.
TEST(CampoConsulta, LoadsByLanguage) {
    testing_support::ScopedRecordingBoxes boxes;
    for (const char *idioma : {"C", "E", "c", "X"}) {
        clsCampoConsulta c;
        c.strIdioma = QString::fromLatin1(idioma);
        // A selection left from earlier use must not survive a load.
        c.strValorSeleccion = QStringLiteral("algo");
        ASSERT_TRUE(c.booCargar(*filaCompleta()));
        const bool cas = QLatin1String(idioma) == QLatin1String("C");
        EXPECT_EQ(c.strTitulo, cas ? QStringLiteral("NIF") : QStringLiteral("IFZ")) << idioma;
        EXPECT_EQ(c.strDescripcion, cas ? QStringLiteral("Descripción") : QStringLiteral("Deskribapena")) << idioma;
        EXPECT_EQ(c.strNombre, QStringLiteral("NIF"));
        EXPECT_EQ(c.strTipo, QStringLiteral("STR"));
        EXPECT_TRUE(c.strValorSeleccion.isEmpty());
    }
    EXPECT_EQ(boxes->count(), 0);
}

TEST(CampoConsulta, LengthVisibilityAndAlignment) {
    // The leading number counts and the rest is ignored, so "12abc" gives 12 and text without
    // digits gives 0. Halves round to the even neighbour: 2.5 becomes 2 but 3.5 becomes 4.
    const struct {
        const char *texto;
        int32_t longitud;
    } longitudes[] = {{"12abc", 12}, {"", 0}, {"2.5", 2}, {"3.5", 4}, {"x", 0}};
    for (const auto &l : longitudes) {
        clsCampoConsulta c;
        c.booCargar(*filaCompleta(l.texto));
        EXPECT_EQ(c.lngLongitud, l.longitud) << l.texto;
    }
    // Blanks and case are ignored, but the whole value must be "S": "SI" hides the column, as does
    // an empty value.
    const struct {
        const char *valor;
        bool visible;
    } visibles[] = {{" s ", true}, {"S", true}, {"N", false}, {"SI", false}, {"", false}};
    for (const auto &v : visibles) {
        clsCampoConsulta c;
        c.booCargar(*filaCompleta("5", v.valor));
        EXPECT_EQ(c.booVisible, v.visible) << v.valor;
    }
    // "ab" in a width of 5 has three blanks to spare; centring puts one on the left and two on the
    // right. An empty alignment counts as left, code 0.
    const struct {
        const char *alineacion;
        int32_t codigo;
        const char *formateado;
    } alineaciones[] = {{"c", 2, " ab  "}, {"D", 1, "   ab"}, {"I", 0, "ab   "}, {"", 0, "ab   "}};
    for (const auto &a : alineaciones) {
        clsCampoConsulta c;
        c.booCargar(*filaCompleta("5", "S", a.alineacion));
        EXPECT_EQ(c.lngColAlignment(), a.codigo) << a.alineacion;
        EXPECT_EQ(c.strValorFormateado(QStringLiteral("ab")), QString::fromLatin1(a.formateado)) << a.alineacion;
    }
    // A value longer than the column is cut on the right instead of widening it.
    clsCampoConsulta corto;
    corto.booCargar(*filaCompleta("3"));
    EXPECT_EQ(corto.strValorFormateado(QStringLiteral("abcdef")), QStringLiteral("abc"));
}

// VISIBLE is still read although other columns are absent, so a false result does not mean an
// untouched object. The number of boxes is left open, with at least one required.
TEST(CampoConsulta, AMissingColumnFailsButTheOthersLoad) {
    testing_support::ScopedRecordingBoxes boxes;
    clsCampoConsulta c;
    c.strIdioma = QStringLiteral("C");
    EXPECT_FALSE(c.booCargar(*fila({{"CAMPO", "NIF"}, {"TIT_CAS", "NIF"}, {"VISIBLE", "S"}})));
    EXPECT_GE(boxes->count(), 1);
    EXPECT_EQ(c.strNombre, QStringLiteral("NIF"));
    EXPECT_EQ(c.strTitulo, QStringLiteral("NIF"));
    EXPECT_TRUE(c.booVisible);
}

TEST(CampoConsulta, SqlLiteral) {
    clsCampoConsulta texto;
    texto.strTipo = QStringLiteral("STR");
    clsCampoConsulta numero;
    numero.strTipo = QStringLiteral("NUM");
    // With no selection the literal is NULL, not an empty quoted text.
    EXPECT_EQ(texto.strValorSQL(), QStringLiteral("NULL"));
    texto.strValorSeleccion = QStringLiteral(" O'Brien ");
    EXPECT_EQ(texto.strValorSQL(), QStringLiteral("'O''Brien'"));
    numero.strValorSeleccion = QStringLiteral("-12.5");
    EXPECT_EQ(numero.strValorSQL(), QStringLiteral("-12.5"));
    // A value of a number column that is no number never reaches SQL bare.
    numero.strValorSeleccion = QStringLiteral("1 OR 1=1");
    EXPECT_EQ(numero.strValorSQL(), QStringLiteral("'1 OR 1=1'"));
}

namespace {

// Gives each test its own database of three messages, one with a null DES_EUS. Members are
// destroyed in reverse order, so dir, declared first, outlives db; boxes already exists when SetUp
// runs.
class GesMSGTest : public ::testing::Test {
protected:
    void SetUp() override {
        ruta = dir.filePath(QStringLiteral("msg.MDB"));
        ejecutar(ruta, QStringLiteral("CREATE TABLE MENSAJES (CODIGO TEXT, DES_CAS TEXT, DES_EUS TEXT);"
                                      "INSERT INTO MENSAJES VALUES ('M_CAPTION', 'Título', 'Izenburua');"
                                      "INSERT INTO MENSAJES VALUES ('M_ACEPTAR', 'Aceptar', 'Onartu');"
                                      "INSERT INTO MENSAJES VALUES ('M_NULO', 'Nulo', NULL);"));
        db = database::Database::OpenDatabase(ruta, false, true);
    }
    QTemporaryDir dir;
    QString ruta;
    database::DatabasePtr db;
    testing_support::ScopedRecordingBoxes boxes;
};

}  // namespace

// The language is applied at each lookup, not at load, so strIdioma can change without loading
// again. Unlike the column definitions, lower-case "c" works as "C" here, and codes ignore case
// too.
TEST_F(GesMSGTest, TextsByCodeAndLanguage) {
    clsGesMSG m;
    EXPECT_EQ(m.strMensaje(QStringLiteral("M_CAPTION")), QString());  // before any load
    EXPECT_EQ(boxes->last().text, QStringLiteral("No se pudo encontrar el mensaje 'M_CAPTION' en el idioma 'C'."));
    boxes->clear();
    ASSERT_TRUE(m.booCargar(db));
    ASSERT_TRUE(m.booCargar(db));  // a reload starts from empty
    EXPECT_EQ(m.colMensajes->Count(), 3);
    m.strIdioma = QStringLiteral("E");
    EXPECT_EQ(m.strMensaje(QStringLiteral("M_CAPTION")), QStringLiteral("Izenburua"));
    EXPECT_EQ(m.strMensaje(QStringLiteral("m_aceptar")), QStringLiteral("Onartu"));
    // A null text counts as found: it comes back empty and, as the count below shows, without a
    // box.
    EXPECT_EQ(m.strMensaje(QStringLiteral("M_NULO")), QString());
    m.strIdioma = QStringLiteral("c");
    EXPECT_EQ(m.strMensaje(QStringLiteral("M_CAPTION")), QStringLiteral("Título"));
    EXPECT_EQ(boxes->count(), 0);
    // A known code in an unknown language is reported just like a missing code.
    for (const char *idioma : {"X", ""}) {
        m.strIdioma = QString::fromLatin1(idioma);
        EXPECT_EQ(m.strMensaje(QStringLiteral("M_CAPTION")), QString());
        EXPECT_EQ(boxes->last().text, QStringLiteral("No se pudo encontrar el mensaje 'M_CAPTION' en el idioma '%1'.")
                                          .arg(QLatin1String(idioma)));
    }
}

// Keys ignore case, so 'm_caption' clashes with M_CAPTION. The load returns false but keeps the
// rows read before the clash, first text included; M_DESPUES, after it, is not reached.
TEST_F(GesMSGTest, ACodeTwiceStopsTheLoadThere) {
    // Closed while the rows are inserted, then reopened for the load.
    db->Close();
    ejecutar(ruta, QStringLiteral("INSERT INTO MENSAJES VALUES ('m_caption', 'Otro', 'Beste');"
                                  "INSERT INTO MENSAJES VALUES ('M_DESPUES', 'Después', 'Gero');"));
    db = database::Database::OpenDatabase(ruta, false, true);
    clsGesMSG m;
    EXPECT_FALSE(m.booCargar(db));
    EXPECT_EQ(boxes->count(), 1);
    EXPECT_TRUE(boxes->last().title.isEmpty());
    EXPECT_TRUE(m.colMensajes->Contains(QStringLiteral("M_NULO")));
    EXPECT_FALSE(m.colMensajes->Contains(QStringLiteral("M_DESPUES")));
    EXPECT_EQ(m.strMensaje(QStringLiteral("M_CAPTION")), QStringLiteral("Título"));
}

TEST_F(GesMSGTest, AWrongTableFailsEmpty) {
    clsGesMSG m;
    m.strTabla = QStringLiteral("NO_HAY");
    EXPECT_FALSE(m.booCargar(db));
    // After a failed load the collection is still there, empty, so it can be read without a null
    // check.
    EXPECT_EQ(m.colMensajes->Count(), 0);
    EXPECT_EQ(boxes->last().title, QStringLiteral("booBAS_CargarColeccion"));
}

// A control's tag is its message code. Labels, buttons and group boxes would show it as their
// caption; a line edit keeps its text even when tagged, since that is data.
TEST_F(GesMSGTest, CaptionsFormAndTaggedControls) {
    clsGesMSG m;
    ASSERT_TRUE(m.booCargar(db));
    QWidget form;
    form.setWindowTitle(QStringLiteral("diseño"));
    // The controls belong to form, which deletes them when it goes out of scope.
    auto *sinTag = new QLabel(QStringLiteral("fijo"), &form);
    auto *boton = new QPushButton(QStringLiteral("x"), &form);
    asignarTag(boton, QStringLiteral("M_ACEPTAR"));
    auto *marco = new QGroupBox(&form);
    asignarTag(marco, QStringLiteral("M_CAPTION"));
    auto *texto = new QLineEdit(QStringLiteral("dato"), &form);
    asignarTag(texto, QStringLiteral("M_ACEPTAR"));
    auto *perdido = new QPushButton(QStringLiteral("y"), &form);
    asignarTag(perdido, QStringLiteral("M_FALTA"));
    // An empty caption code leaves the window title as designed. The unknown M_FALTA blanks its
    // button and accounts for the single box.
    m.CargarMensajes(&form, QString());
    EXPECT_EQ(form.windowTitle(), QStringLiteral("diseño"));
    EXPECT_EQ(sinTag->text(), QStringLiteral("fijo"));
    EXPECT_EQ(boton->text(), QStringLiteral("Aceptar"));
    EXPECT_EQ(marco->title(), QStringLiteral("Título"));
    EXPECT_EQ(texto->text(), QStringLiteral("dato"));
    EXPECT_EQ(perdido->text(), QString());
    EXPECT_EQ(boxes->count(), 1);
    m.CargarMensajes(&form, QStringLiteral("M_CAPTION"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Título"));
}
