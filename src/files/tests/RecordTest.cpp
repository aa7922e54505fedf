// Building records from value collections, identifying and unpacking them,
// and single fields.

#include "FilesTestSupport.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

using core::Coleccion;
using core::ColeccionPtr;
using core::Currency;
using files::clsProcesadorFicheros;
using files_test::claves;
using files_test::coleccion;
using files_test::texts;

namespace {

// Six fields end to end: type (3), NIF (9), RAZON padded to 20, IMPORTE (12), NUMERO (9) and MARCA
// (1), 54 characters in all. IMPORTE has two decimals and no point, so -12.56 is written as a sign
// and eleven digits.
const QString kR01 = QStringLiteral("R0112345678ZRazón               -00000001256*@+00007#X");

// A failed load is reported by EXPECT in the constructor but does not stop the test, so later
// failures may just follow from it.
struct Loaded {
    Loaded() { EXPECT_TRUE(p.booFormatos_Cargar(files_test::fixturePath())); }
    clsProcesadorFicheros p;
};

// Values keyed by field counter. The record type has no counter and so no key here; builders fill
// it from its default. K_4 holds a plain 7, which the format turns into "*@+00007#".
ColeccionPtr macR01() {
    return claves({{"K_1", "12345678Z"}, {"K_2", "Razón"}, {"K_3", "-12.56"}, {"K_4", "7"}, {"K_5", "X"}});
}

// Rows go in without a key, so they are told apart by position, while the values inside a row are
// found by the names NIF and CUOTA.
ColeccionPtr filas(std::initializer_list<std::pair<QString, QString>> socios) {
    auto rows = Coleccion::create();
    for (const auto &[nif, cuota] : socios) rows->Add(claves({{"NIF", nif}, {"CUOTA", cuota}}));
    return rows;
}

}  // namespace

TEST(RecordBuilding, FromEveryKindOfCollection) {
    Loaded l;
    testing_support::ScopedRecordingBoxes boxes;
    // The blanks and lower case are deliberate: the type is trimmed and upper-cased before its
    // format is looked up.
    EXPECT_EQ(l.p.strGenerarRegistro(QStringLiteral(" r01 "), *macR01()), kR01);
    EXPECT_EQ(l.p.strMAC_FTO(QStringLiteral("R01"), *macR01()), kR01);

    // Two levels, object then property. The type appears in neither object, which is why the
    // comparison below starts after its three characters.
    auto mao = claves({{"DECLARANTE", claves({{"NIF", "12345678Z"}, {"RAZON", "Razón"}})},
                       {"DECLARACION", claves({{"IMPORTE", "-12.56"}, {"NUMERO", "7"}, {"MARCA", "X"}})}});
    EXPECT_EQ(l.p.strMAO_FTO(QStringLiteral("R01"), *mao).mid(3), kR01.mid(3)) << "the record type takes its default";

    // Read by position: item 1 is the type, item 2 is ORDEN, which comes out as "0012".
    auto col = coleccion({"R02", "12"});
    col->Add(filas({{"A1", "1.5"}, {"B2", "2"}}), QStringLiteral("SOCIOS"));  // a table reads its rows by name
    // Two rows are given for a table of three. The third is still written at full width, nine
    // blanks for NIF and "0000.000" for CUOTA, so FINAL stays at its place with its default "FF".
    EXPECT_EQ(l.p.strCOL_FTO(QStringLiteral("R02"), *col),
              QStringLiteral("R020012A1       0001.500B2       0002.000") + QString(9, u' ') + "0000.000FF");
    // The missing CUOTA and FINAL values take their defaults without a box, so the mandatory NIF
    // accounts for the single one.
    EXPECT_EQ(boxes->count(), 1) << "the third row's mandatory NIF has no value";
    EXPECT_EQ(boxes->boxes()[0].text, "El campo NIFes obligatorio. No tiene valor");

    boxes->clear();
    // These two builders take no values: the whole record comes from the format's defaults, and no
    // box is expected.
    EXPECT_EQ(l.p.strMAVAC_FTO(QStringLiteral("INI")), "INI00000000");
    EXPECT_EQ(l.p.strGenerarRegistroValDefecto(QStringLiteral("fir")), "FIR+00000");
    EXPECT_EQ(boxes->count(), 0);
}

TEST(RecordBuilding, FailuresGiveTheEmptyText) {
    Loaded l;
    {
        testing_support::ScopedRecordingBoxes boxes;
        Coleccion vacia;
        // The three builders share one signature, so a single loop can call them through member
        // pointers and hold them to the same refusal.
        for (auto build : {&clsProcesadorFicheros::strMAC_FTO, &clsProcesadorFicheros::strMAO_FTO,
                           &clsProcesadorFicheros::strCOL_FTO}) {
            boxes->clear();
            // The box names the type as 'R01' although " r01" was passed, so the type is
            // normalised before the check for an empty collection.
            EXPECT_EQ((l.p.*build)(QStringLiteral(" r01"), vacia), QString());
            ASSERT_EQ(boxes->count(), 1);
            EXPECT_EQ(boxes->last().title, "Generar Registro");
            EXPECT_EQ(boxes->last().text, "Intenta generar un registro del tipo 'R01' sin datos.");
        }
    }
    {
        testing_support::ScopedRecordingBoxes boxes;
        // The collection has an item here, so the build gets past the empty check and fails on the
        // format instead. Two boxes appear: the first is titled with the method, the last names
        // the format that was not found.
        EXPECT_EQ(l.p.strCOL_FTO(QStringLiteral("xyz"), *coleccion({"a"})), QString());
        ASSERT_EQ(boxes->count(), 2);
        EXPECT_EQ(boxes->boxes()[0].title, "strCOL_FTO");
        EXPECT_EQ(boxes->last().title, "Generar registro");
        EXPECT_EQ(boxes->last().text, "No se encuentra el formato 'XYZ'.");
        boxes->clear();
        EXPECT_EQ(l.p.strMAVAC_FTO(QStringLiteral("xyz")), QString());
        EXPECT_EQ(boxes->boxes()[0].title, "MAC_FTO");
    }
    {
        // A table needs its rows item: without it the record is too short.
        testing_support::ScopedRecordingBoxes boxes;
        EXPECT_EQ(l.p.strMAVAC_FTO(QStringLiteral("R02")), QString());
        ASSERT_EQ(boxes->count(), 2);
        EXPECT_EQ(boxes->boxes()[0].title, "Fichero Datos");
        EXPECT_EQ(boxes->last().text, "No se encuentra la Tabla 'SOCIOS' en el objeto 'SOCIOS'.");
    }
}

TEST(RecordBuilding, AValueThatDoesNotFitFailsTheBuild) {
    Loaded l;
    testing_support::ScopedRecordingBoxes boxes;
    auto mac = macR01();
    // IMPORTE is 12 characters wide; less the sign and two decimals that leaves 9 integer digits,
    // and this value has 12. The other four values stay valid, so the one box must come from this
    // field.
    mac->Set(QStringLiteral("K_3"), QStringLiteral("123456789012.5"));  // more integer digits than IMPORTE holds
    EXPECT_EQ(l.p.strGenerarRegistro(QStringLiteral("R01"), *mac), QString());
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Formatear Valor Fichero");
    EXPECT_EQ(boxes->last().text, "Intenta asignar un valor incorrecto '123456789012.5' en el campo 'IMPORTE'");

    boxes->clear();
    auto col = coleccion({"R02", "12"});
    col->Add(filas({{"A1", "abc"}}), QStringLiteral("SOCIOS"));
    // One bad CUOTA in a row empties the result for the whole record, not just for that row.
    EXPECT_EQ(l.p.strCOL_FTO(QStringLiteral("R02"), *col), QString()) << "also inside a table";
}

TEST(RecordBuilding, MissingValuesTakeTheirDefaultsAfterTheirBoxes) {
    Loaded l;
    testing_support::ScopedRecordingBoxes boxes;
    // The collection must hold something, since an empty one is refused outright. K_99 matches no
    // counter of R01, so every field still lacks its value.
    const QString r = l.p.strMAC_FTO(QStringLiteral("R01"), *claves({{"K_99", "x"}}));
    // The 29 blanks are NIF (9) and RAZON (20). IMPORTE and NUMERO fall back to signed zeros and
    // MARCA to one blank, so the record keeps its 54 characters.
    EXPECT_EQ(r, QStringLiteral("R01") + QString(29, u' ') + "+00000000000*@+00000# ");
    QStringList titulos;
    for (const auto &b : boxes->boxes()) titulos << b.title + u':' + b.text;
    EXPECT_EQ(titulos.first(), "Carga Maestro:El campo NIFes obligatorio. No tiene valor");
    EXPECT_EQ(titulos[1], "Valor Fichero:No se encuentra el contador '1' en el objeto 'DECLARANTE'.");
    // One box for the mandatory NIF plus one failed lookup for each of the counters 1 to 5 makes
    // six.
    EXPECT_EQ(titulos.size(), 6) << "no box for the counter-less record type";

    boxes->clear();
    const QString corto = l.p.strCOL_FTO(QStringLiteral("INI"), *coleccion({"INI"}));
    EXPECT_EQ(corto, "INI00000000");
    EXPECT_EQ(boxes->count(), 0) << "a short COL collection gives defaults without boxes";
}

TEST(RecordUnpacking, IntoEveryKindOfCollection) {
    Loaded l;
    testing_support::ScopedRecordingBoxes boxes;
    Coleccion col;
    // A leftover item shows that unpacking empties the target first; the expected text below has
    // no trace of it.
    col.Add(QStringLiteral("stale"));
    ASSERT_TRUE(l.p.booFTO_COL(kR01, col));
    // Items keep the raw characters of the record: padding, sign and the marks around NUMERO stay,
    // and nothing is converted to a number.
    EXPECT_EQ(texts(col), "R01|12345678Z|Razón               |-00000001256|*@+00007#|X");

    Coleccion mac;
    QString formato;
    // An empty formato lets the method identify the record itself and hand back the name it found.
    ASSERT_TRUE(l.p.booFTO_MAC(kR01, mac, formato));
    EXPECT_EQ(formato, "R01");
    EXPECT_EQ(mac.Item(QStringLiteral("K_4")).toString(), "*@+00007#");
    // Five items for six fields, because the record type has no counter to serve as a key.
    EXPECT_EQ(mac.Count(), 5);

    Coleccion mao;
    // A wrong name goes in on purpose: booFTO_MAO identifies the record and overwrites it with
    // R01, whereas booFTO_MAC unpacks with a name it is given.
    formato = QStringLiteral("R02");
    ASSERT_TRUE(l.p.booFTO_MAO(kR01, mao, formato));
    EXPECT_EQ(formato, "R01");
    EXPECT_EQ(mao.Item(QStringLiteral("DECLARACION")).as<Coleccion>()->Item(QStringLiteral("IMPORTE")).toString(),
              "-00000001256");

    Coleccion map;
    // A flat list with one entry of object, property and value per field; the record type is left
    // out, which gives 5.
    ASSERT_TRUE(l.p.booFTO_MAP(kR01, map));
    ASSERT_EQ(map.Count(), 5);
    EXPECT_EQ(texts(map).section(u'|', 0, 2), "[DECLARANTE|NIF|12345678Z]");

    Coleccion pares;
    // Called twice without clearing. R01 has six fields, so 12 entries show that this method,
    // unlike booFTO_COL, keeps what the collection already holds. A caller reusing a collection
    // must empty it.
    ASSERT_TRUE(l.p.booFTO_CamposValoresCOL(kR01, pares));
    ASSERT_TRUE(l.p.booFTO_CamposValoresCOL(kR01, pares));
    EXPECT_EQ(pares.Count(), 12) << "field lists are appended to";
    EXPECT_EQ(boxes->count(), 0);
}

TEST(RecordUnpacking, Tables) {
    Loaded l;
    testing_support::ScopedRecordingBoxes boxes;
    const QString r02 = QStringLiteral("R020012A1       0001.500B2       0002.000C3       0003.000FF");
    Coleccion col;
    ASSERT_TRUE(l.p.booFTO_COL(r02, col));
    // Every table row becomes a nested collection in the place of one item, so FINAL comes sixth
    // here.
    EXPECT_EQ(texts(col), "R02|0012|[A1       |0001.500]|[B2       |0002.000]|[C3       |0003.000]|FF");
    Coleccion pares;
    ASSERT_TRUE(l.p.booFTO_CamposValoresCOL(r02, pares));
    // Table fields are listed one by one with the row number added to the name. After TIPO_REG and
    // ORDEN, item 3 is NIF of row 1, item 4 its CUOTA and item 5 NIF of row 2.
    EXPECT_EQ(pares.Item(3).as<Coleccion>()->Item(QStringLiteral("CAMPO")).toString(), "NIF1");
    EXPECT_EQ(pares.Item(5).as<Coleccion>()->Item(QStringLiteral("CAMPO")).toString(), "NIF2");
    Coleccion mao;
    QString formato;
    ASSERT_TRUE(l.p.booFTO_MAO(r02, mao, formato));
    // Item 1 is the object and items 2 to 4 are the three rows, so Item(2) below is the first row.
    EXPECT_EQ(mao.Count(), 4) << "one object and one item per table row";
    EXPECT_EQ(texts(*mao.Item(2).as<Coleccion>()), "[A1       |0001.500]");
    Coleccion mac;
    // booFTO_MAO left a name in here; clearing it makes booFTO_MAC identify the record instead of
    // taking that name.
    formato.clear();
    ASSERT_TRUE(l.p.booFTO_MAC(r02, mac, formato));
    EXPECT_EQ(texts(mac), "0012|FF") << "table fields add nothing to MAC";
}

TEST(RecordUnpacking, AMissingMandatoryFieldKeepsItsPlace) {
    Loaded l;
    testing_support::ScopedRecordingBoxes boxes;
    Coleccion col;
    // The call answers False yet still fills the collection, so a caller can read the fields by
    // position after a failure.
    EXPECT_FALSE(l.p.booFTO_COL(QStringLiteral("R01"), col));
    EXPECT_EQ(texts(col), "R01|||||") << "every field keeps its position";
    EXPECT_EQ(boxes->last().text, "El campo NIFes obligatorio. No tiene valor");
    EXPECT_EQ(boxes->last().title, "Carga Maestro");

    // A record ending in the second table row: the third row still has its place.
    boxes->clear();
    // The text stops after 26 characters, inside the NIF of row 2. That row keeps the "B2" present
    // and an empty CUOTA, and row 3 and FINAL come out empty.
    EXPECT_FALSE(l.p.booFTO_COL(QStringLiteral("R020012A1       0001.500B2"), col));
    EXPECT_EQ(texts(col), "R02|0012|[A1       |0001.500]|[B2|]|[|]|");
}

TEST(RecordUnpacking, RecordsOfNoFormat) {
    Loaded l;
    testing_support::ScopedRecordingBoxes boxes;
    Coleccion col;
    col.Add(QStringLiteral("stale"));
    // Failure to identify the record still empties the collection, so no old items can pass for
    // its contents.
    EXPECT_FALSE(l.p.booFTO_COL(QStringLiteral("XYZ123"), col));
    EXPECT_EQ(col.Count(), 0);
    // The name passed in does not survive either: it comes back empty when no format fits the
    // record.
    QString formato = QStringLiteral("R01");
    EXPECT_FALSE(l.p.booFTO_MAO(QStringLiteral("XYZ"), col, formato));
    EXPECT_EQ(formato, QString());
    // For an unknown record the extractors answer with an empty text or zero and show no box,
    // unlike the unknown field name tested in SingleFields.
    EXPECT_EQ(l.p.strFTO_ExtraerCampo(QStringLiteral("XYZ"), QStringLiteral("TIPO_REG"), {}, 0), QString());
    EXPECT_EQ(l.p.lngFTO_ExtraerCampo(QStringLiteral("XYZ"), QStringLiteral("ORDEN"), {}, 0), 0);
    EXPECT_EQ(boxes->count(), 0);
    formato = QStringLiteral("INI");
    // With a name given, the type in the record is not compared with it: an R01 record is cut up
    // as INI, and the eight characters after the type are its one keyed value.
    EXPECT_TRUE(l.p.booFTO_MAC(QStringLiteral("R0120260101"), col, formato)) << "a named format unpacks anyway";
    EXPECT_EQ(texts(col), "20260101");
}

TEST(RecordIdentification, BlindValuesAtTheirPlaces) {
    Loaded l;
    testing_support::ScopedRecordingBoxes boxes;
    EXPECT_EQ(l.p.strFormato(QStringLiteral("r01")), "R01") << "case is ignored";
    EXPECT_EQ(l.p.strFormato(QStringLiteral("R02")), "R02");
    EXPECT_EQ(l.p.strFormato(QStringLiteral("R03")), QString());
    // Three characters long, but the blank is part of the field, which leaves "R0" to compare with
    // "R01".
    EXPECT_EQ(l.p.strFormato(QStringLiteral(" R0")), QString());
    EXPECT_EQ(l.p.strFormato(QString()), QString());

    files_test::Folder dir;
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(
        dir.write(QStringLiteral("f.txt"), "A|1|T|TXT|4|R01|S\r\nB|1|X|TXT|1\r\nC|1|T|TXT|3|R01|S\r\n")));
    // Blanks on either side of the value within A's four characters do not matter. B would take
    // this record too, so the result also shows that A is tried first.
    EXPECT_EQ(p.strFormato(QStringLiteral(" R01")), "A");
    EXPECT_EQ(p.strFormato(QStringLiteral("R01 ")), "A");
    EXPECT_EQ(p.strFormato(QStringLiteral("R02")), "B") << "a format without marked fields takes every record";
    EXPECT_EQ(p.strFormato(QString()), "B");
    EXPECT_EQ(boxes->count(), 0);
}

TEST(SingleFields, ExtractionAndAssignment) {
    Loaded l;
    testing_support::ScopedRecordingBoxes boxes;
    EXPECT_EQ(l.p.strFTO_ExtraerCampo(kR01, QStringLiteral("RAZON"), {}, 0), "Razón               ");
    // RAZON fills positions 13 to 32 and the record stops at 20, so eight of its characters are
    // present and still nothing is returned.
    EXPECT_EQ(l.p.strFTO_ExtraerCampo(kR01.left(20), QStringLiteral("RAZON"), {}, 0), QString())
        << "a record ending inside a plain field gives nothing";
    const QString r02 = QStringLiteral("R020012A1       0001.500B2");
    // Table fields are addressed by table name and row. Here a cut field gives what there is, the
    // opposite of the plain field above.
    EXPECT_EQ(l.p.strFTO_ExtraerCampo(r02, QStringLiteral("NIF"), QStringLiteral("SOCIOS"), 2), "B2")
        << "a table field gives the characters present";
    EXPECT_EQ(l.p.lngFTO_ExtraerCampo(r02, QStringLiteral("ORDEN"), {}, 0), 12);
    // With a last argument of one unit the two implied decimals are applied, giving -12.56; with
    // zero, as below, the digits are read as the whole number -1256.
    EXPECT_EQ(l.p.curFTO_ExtraerCampo(kR01, QStringLiteral("IMPORTE"), {}, 0, Currency::fromUnits(1)),
              Currency::fromDouble(-12.56));
    EXPECT_EQ(l.p.curFTO_ExtraerCampo(kR01, QStringLiteral("IMPORTE"), {}, 0, Currency()), Currency::fromUnits(-1256));
    // CUOTA carries its point in the text, "0001.500", so it is read as written. The added
    // characters only complete the second row.
    EXPECT_EQ(
        l.p.curFTO_ExtraerCampoDecimal(r02 + "       0002.000", QStringLiteral("CUOTA"), QStringLiteral("SOCIOS"), 1),
        Currency::fromDouble(1.5));
    EXPECT_TRUE(l.p.booFTO_ExtraerCampo(kR01, QStringLiteral("MARCA"), {}, 0));
    EXPECT_EQ(boxes->count(), 0);

    // "12345678Z" is no number: the answer is 0, the same as for a real zero, and the box is what
    // tells them apart.
    EXPECT_EQ(l.p.lngFTO_ExtraerCampo(kR01, QStringLiteral("NIF"), {}, 0), 0);
    EXPECT_EQ(boxes->last().title, "FTO_ExtraerCampo");
    EXPECT_EQ(l.p.strFTO_ExtraerCampo(kR01, QStringLiteral("NADA"), {}, 0), QString());
    EXPECT_EQ(boxes->last().title, "Identificar Campo");
    EXPECT_EQ(boxes->last().text, "El Nombre del Campo NADA no existe en el Formato R01");
    EXPECT_EQ(l.p.lngNumFilasTabla(QString(), QStringLiteral("SOCIOS")), 0);
    EXPECT_EQ(boxes->last().text, "Nombre de Formato vácio");

    boxes->clear();
    QString registro = kR01;
    // 3.5 becomes 350 with two implied decimals, then a sign and eleven digits, so the field keeps
    // its 12 characters and nothing after it moves.
    ASSERT_TRUE(l.p.booFTO_AsignarValor(registro, QStringLiteral("3.5"), QStringLiteral("IMPORTE"), {}, 0));
    EXPECT_EQ(registro, QString(kR01).replace("-00000001256", "+00000000350"));
    EXPECT_FALSE(l.p.booFTO_AsignarValor(registro, QStringLiteral("x"), QStringLiteral("NUMERO"), {}, 0));
    EXPECT_EQ(registro, QString(kR01).replace("-00000001256", "+00000000350"))
        << "a refused value leaves the record as it was";
    QString corto = QStringLiteral("R01");
    ASSERT_TRUE(
        l.p.booFTO_AsignarValor(corto, QStringLiteral("9"), QStringLiteral("MARCA"), {}, 0, QStringLiteral("R01")));
    // MARCA belongs at position 54, but the gap is not filled with blanks, so the result does not
    // have the layout of an R01 record.
    EXPECT_EQ(corto, "R019") << "a record shorter than the field gets the field at its end";
}

TEST(RecordBuilding, MissingObjectValuesShowTheirBoxesInOrder) {
    Loaded l;
    testing_support::ScopedRecordingBoxes boxes;
    auto mao = claves({{"DECLARANTE", claves({{"RAZON", "Razón"}})},
                       {"DECLARACION", claves({{"IMPORTE", "1"}, {"NUMERO", "2"}, {"MARCA", "X"}})}});
    // The build goes on after the missing NIF and leaves nine blanks in its place.
    const QString r = l.p.strMAO_FTO(QStringLiteral("R01"), *mao);
    EXPECT_EQ(r.mid(3, 9), QString(9, u' '));
    // One missing value gives three boxes, from the inner lookup outwards; the ASSERT guards the
    // indexing below.
    ASSERT_EQ(boxes->count(), 3);
    EXPECT_EQ(boxes->boxes()[0].title, "Valor Fichero");  // the failed lookup's own description
    EXPECT_EQ(boxes->boxes()[1].text, "El campo NIFes obligatorio. No tiene valor");
    EXPECT_EQ(boxes->boxes()[2].text, "No se encuentra la propiedad 'NIF' en el objeto 'DECLARANTE'.");
}

TEST(RecordBuilding, AFieldAfterATableReadsItsOwnPosition) {
    Loaded l;
    testing_support::ScopedRecordingBoxes boxes;
    // The whole table takes one item, the third, so FINAL reads item 4, "ZZ". In the collection
    // that booFTO_COL fills, each row takes an item of its own and FINAL is item 6.
    auto col = coleccion({"R02", "7"});
    col->Add(filas({{"A1", "1"}, {"B2", "2"}, {"C3", "3"}, {"D4", "4"}}), QStringLiteral("SOCIOS"));
    col->Add(QStringLiteral("ZZ"));
    const QString r = l.p.strCOL_FTO(QStringLiteral("R02"), *col);
    // The row with D4 is dropped without a box, so a caller gets no sign that it was lost.
    EXPECT_EQ(r, "R020007A1       0001.000B2       0002.000C3       0003.000ZZ") << "rows beyond the third are ignored";
    EXPECT_EQ(boxes->count(), 0);
}
