// Coherence of the built library database: every binding, tag and
// connection names a defined property, the memory types the rules read,
// and both languages wherever a text is shown.
#include "Fixture.h"

#include "printing/ClsProcesadorImpresion.h"
#include "device/Pictures.h"

#include <QSet>

namespace {

using documents_test::DocumentRun;
using documents_test::LibraryFolder;
using testing_support::ScopedRecordingBoxes;

// Built from an iterator pair over the same list, so repeated rows collapse and the tests can ask
// for membership directly.
QSet<QString> asSet(const QStringList &l) { return QSet<QString>(l.begin(), l.end()); }

TEST(LibraryData, BindingsAndConnectionsNameDefinedProperties) {
    LibraryFolder folder;
    // Object and property are joined with a dot into one key such as RECURSO.RECU_DOC. The queries
    // below build their keys the same way, so a change to the separator must be made in the three
    // places together.
    const QSet<QString> defined = asSet(folder.rows(QStringLiteral("SELECT OBJETO || '.' || CAMPO FROM OBJETOS")));
    for (const QString &b : folder.rows(QStringLiteral("SELECT OBJETO || '.' || PROPIEDAD FROM INTERFACES_PAN")))
        EXPECT_TRUE(defined.contains(b)) << b.toStdString();
    for (const QString &c : folder.rows(QStringLiteral("SELECT OBJETO || '.' || PROPIEDAD FROM INTERFACES_BAS")))
        EXPECT_TRUE(defined.contains(c)) << c.toStdString();
    // A tag names a screen with bindings.
    const QSet<QString> screens = asSet(folder.rows(QStringLiteral("SELECT DISTINCT PANTALLA FROM INTERFACES_PAN")));
    // The filter leaves out properties without a tag; a NULL tag drops out too, because in SQL
    // NULL <> '' is not true.
    for (const QString &t : folder.rows(QStringLiteral("SELECT DISTINCT TAG FROM OBJETOS WHERE TAG <> ''")))
        EXPECT_TRUE(screens.contains(t)) << t.toStdString();
}

TEST(LibraryData, PersonsScreensBindEveryFieldOnce) {
    LibraryFolder folder;
    for (const auto &[screen, count] :
         {std::pair{"F_REQ_PERSONAS", 24}, {"F_REC_PERSONAS", 24}, {"F_RECU_PERSONAS", 28}}) {
        // DISTINCT counts text box indices rather than rows, so an index bound twice adds nothing
        // and the total falls short if another index lost its binding.
        const QStringList rows = folder.rows(
            QStringLiteral("SELECT DISTINCT INDICE FROM INTERFACES_PAN WHERE PANTALLA = '%1' AND CONTROL = 'txt'")
                .arg(screen));
        EXPECT_EQ(rows.size(), count) << screen;
    }
    // ORDER BY INDICE fixes the order of the expected list: index 4 holds the taxpayer's NIF and
    // index 14 the representative's. The focus test in DocumentosTest.cpp relies on index 4
    // through its txt_4 control.
    EXPECT_EQ(folder.rows(QStringLiteral("SELECT PROPIEDAD FROM INTERFACES_PAN WHERE PANTALLA = 'F_REQ_PERSONAS' AND "
                                         "INDICE IN (4, 14) ORDER BY INDICE")),
              (QStringList{"CONT_CON_NIF", "CONT_REP_NIF"}));
    EXPECT_EQ(folder.rows(QStringLiteral("SELECT PROPIEDAD FROM INTERFACES_PAN WHERE PANTALLA = 'F_RECU_PERSONAS' AND "
                                         "INDICE IN (4, 14) ORDER BY INDICE")),
              (QStringList{"RECU_REC_NIF", "RECU_REP_NIF"}));
}

TEST(LibraryData, MemoryTypesTheRulesRead) {
    LibraryFolder folder;
    // Gives both type columns as one text, for example "LNG ENTERO". A property that is not
    // defined yields an empty string, so the comparison fails with a message instead of first()
    // being called on an empty list.
    auto type = [&](const QString &object, const QString &property) {
        const QStringList r = folder.rows(
            QStringLiteral("SELECT TIPO || ' ' || TIPO_DATO FROM OBJETOS WHERE OBJETO = '%1' AND CAMPO = '%2'")
                .arg(object, property));
        return r.isEmpty() ? QString() : r.first();
    };
    for (const QString &prefix : {QStringLiteral("CONT"), QStringLiteral("RECT"), QStringLiteral("RECU")}) {
        const QString object = prefix == u"CONT"   ? QStringLiteral("CONTESTACION")
                               : prefix == u"RECT" ? QStringLiteral("RECTIFICACION")
                                                   : QStringLiteral("RECURSO");
        EXPECT_EQ(type(object, prefix + "_SECUENCIA"), QStringLiteral("LNG ENTERO"));
        EXPECT_EQ(type(object, prefix + "_REP_CPO"), QStringLiteral("LNG ENTERO"));
        // House number and floor are text here, while the postcode checked above is a whole
        // number; values assigned to these fields have to follow that split.
        for (const char *p : {"NIF", "NOM", "VIA", "NUM", "PISO", "MUN", "PRO", "TEL", "EMAIL", "ESC", "PTA"})
            EXPECT_EQ(type(object, prefix + "_REP_" + p), QStringLiteral("STR TEXTO")) << p;
    }
    EXPECT_EQ(type("RECURSO", "RECU_IMP_GARAN"), QStringLiteral("CUR IMPORTE"));
    // The second letter picks the object: RECU_DOC has 'E' and belongs to RECURSO, CONT_CON_DOC
    // has 'O' and belongs to CONTESTACION. A name with another prefix would need a different test
    // here.
    for (const char *p : {"RECU_REC_NIF", "RECU_ALEGACION", "RECU_DOC", "RECU_REC_CODENT", "RECU_REC_NUMCTA",
                          "RECU_OTROS", "RECU_SEGURO", "CONT_CON_ALEG", "CONT_CON_DOC"})
        EXPECT_TRUE(type(p[1] == 'E' ? "RECURSO" : "CONTESTACION", p).startsWith(QStringLiteral("STR"))) << p;
    // The list items: the document number, seventh in field-name order.
    for (const char *item : {"LST_REQ", "LST_RECT", "LST_RECU"}) {
        const QStringList fields = folder.rows(
            QStringLiteral("SELECT PROPIEDAD FROM INTERFACES_BAS WHERE OBJETO = '%1' ORDER BY CAMPO").arg(item));
        // Fatal on purpose, since the next line reads fields[6] and a shorter list would be
        // indexed past its end.
        ASSERT_EQ(fields.size(), 8) << item;
        EXPECT_EQ(fields[6], QStringLiteral("SECUENCIA")) << item;
    }
}

TEST(LibraryData, TextsInBothLanguages) {
    LibraryFolder folder;
    // The queries return the keys of the offending rows, so a failure prints which texts are
    // missing and an empty list means success.
    for (const char *sql :
         {"SELECT OBJETO || CAMPO FROM OBJETOS WHERE DES_CAS = '' OR DES_EUS = '' OR DES_CAS IS NULL "
          "OR DES_EUS IS NULL",
          "SELECT PANTALLA || CONTROL || INDICE FROM DEFINICIONES_PAN WHERE DES_CAS = '' OR DES_EUS = ''",
          "SELECT OBJETO || CODIGO FROM MENSAJES WHERE TXT_CAS = '' OR TXT_EUS = ''"})
        EXPECT_EQ(folder.rows(QString::fromLatin1(sql)), QStringList()) << sql;
    // BETWEEN includes both ends, so codes 3 to 10 make eight messages. The count comes back as
    // text, like any other row.
    EXPECT_EQ(
        folder.rows(QStringLiteral("SELECT COUNT(*) FROM MENSAJES WHERE OBJETO = 'PAN' AND CODIGO BETWEEN 3 AND 10")),
        QStringList{"8"});
    EXPECT_EQ(folder.rows(QStringLiteral("SELECT COUNT(*) FROM MENSAJES WHERE OBJETO = 'GRV'")), QStringList{"6"});
}

TEST(LibraryData, TheWatermarkIsADrawingOfItsOwnSize) {
    QString error;
    // The file carries a .BMP extension and still has to load as a drawing, so replacing it with a
    // real bitmap of the same name breaks this test.
    const device::Picture picture =
        device::loadPicture(documents_test::stagedFile(QStringLiteral("_DA/_WMF/BOR.BMP")), &error);
    ASSERT_FALSE(picture.isNull()) << error.toStdString();
    EXPECT_TRUE(picture.isDrawing());
    const QSizeF size = picture.sizeTwips();
    // Twips are twentieths of a point: 7000 by 4000 is 350 by 200 points, and the tolerance of 20
    // is one point.
    EXPECT_NEAR(size.width(), 7000, 20);
    EXPECT_NEAR(size.height(), 4000, 20);
}

TEST(LibraryData, TheRunLoadsEveryDefinitionAndTheWatermarkOnlyInTests) {
    // Both modes get a new folder and new recording boxes, so nothing left by the first pass can
    // satisfy the checks of the second.
    for (bool pruebas : {false, true}) {
        ScopedRecordingBoxes boxes;
        LibraryFolder folder;
        ASSERT_TRUE(documents::PRINCIPAL::Inicializar(pruebas));
        const auto &processor = *documents::VARGLOBAL::objProcesadorImpresion;
        EXPECT_EQ(processor.strBorradorWMF(),
                  pruebas ? folder.path() + QStringLiteral("/_DA/_WMF/BOR.BMP") : QString());
        EXPECT_EQ(processor.strRutaArchivo(), folder.path() + QStringLiteral("/_DA/_WMF"));
        // The test page, and the reply, rectification and two appeal pages
        // in both languages.
        EXPECT_EQ(processor.lngNumPaginas(), 9);
        for (const char *screen :
             {"F_REQ_PERSONAS", "F_REC_PERSONAS", "F_RECU_PERSONAS", "LST_REQ", "LST_RECT", "LST_RECU"})
            EXPECT_TRUE(documents::VARGLOBAL::objGestorPantallas->Interfaces->Contains(QString::fromLatin1(screen)))
                << screen;
        EXPECT_TRUE(documents::VARGLOBAL::objGestorPantallas->Definiciones->Contains(QStringLiteral("F_LISTA")));
        EXPECT_EQ(boxes->count(), 0);
        // Closes the run while its folder still exists and lets the next pass initialise again;
        // the globals above are read before this point.
        documents::PRINCIPAL::Finalizar();
    }
}

}  // namespace
