// Whole paper runs in-process, through every stage of the print module to
// the built-in PDF printer, read back with the system's PDF tools.
#include "ImpresionCompleta.h"
#include "common/tests/RestosTemporales.h"

#include <QRegularExpression>

using namespace quensora_pruebas;

namespace {

// The fixture asks for one copy of each kind, so three records are enough to send a declaration
// through the whole print module and get two files. The test then reads those files back in three
// ways: their text, their barcode and their embedded pictures.
TEST_F(ImpresionCompleta, AForm036DeclarationPrintsBothCopiesWithAReadableBarcode) {
    const auto items = ejecutar({
        reg(QStringLiteral("R01"), {{"MODELO", QStringLiteral("036")},
                                    {"EJERCICIO", QStringLiteral("2005")},
                                    {"NOMBRE_DECLARACION", QStringLiteral("ALTA")}}),
        reg(QStringLiteral("R04")),
        reg(QStringLiteral("R05"), {{"NIF", QStringLiteral("12345678Z")},
                                    {"NOM", QStringLiteral("MUÑOZ GARCIA ANA")},
                                    {"MUN", QStringLiteral("BILBAO")}}),
    });
    // ejecutar drops an item 094 when it comes first, so a run without complaints leaves just the
    // closing 098. The size has to be asserted before items[0] is read.
    ASSERT_EQ(items.size(), 1u) << items.front();
    EXPECT_EQ(items[0].codigo, QStringLiteral("098"));
    EXPECT_TRUE(resultado);
    // Each recorded box becomes a failure of its own, so an unexpected message is reported with
    // its title and text and not just as a count.
    for (const auto &b : boxes->boxes()) ADD_FAILURE() << b.title << ": " << b.text;

    // documentos sorts by file name, which says nothing reliable about which copy comes first. The
    // administration's copy is therefore looked up and moved to the front; from then on pdfs[0] is
    // that copy and pdfs[1] the taxpayer's.
    QStringList pdfs = documentos();
    ASSERT_EQ(pdfs.size(), 2) << "the administration's copy and the taxpayer's";
    // The administration's copy, first here, is the one with the barcode.
    const QString ejemplar = copiaAdministracion();
    // copiaAdministracion gives an empty string when no file is recognised. removeOne then finds
    // nothing to remove and the test stops here, before the indexes below would point at the wrong
    // copies.
    ASSERT_TRUE(pdfs.removeOne(ejemplar)) << pdfs.join(u' ').toStdString();
    pdfs.prepend(ejemplar);
    // Rendering, PDF417 reading, decompression and splitting into records all happen in this call,
    // at 300 dpi by default. It also returns an empty list when the page cannot be rendered, so
    // the empty result expected of the taxpayer's copy means something only because the same path
    // must yield records for this one.
    const QList<QByteArray> lineas = registrosCodigoBarras(pdfs[0]);
    EXPECT_TRUE(registrosCodigoBarras(pdfs[1]).isEmpty()) << "the taxpayer's copy has no barcode";
    // The first sheet and the sheets whose values are filled, in both copies.
    EXPECT_GE(paginas(pdfs[0]), 1);
    EXPECT_EQ(paginas(pdfs[1]), paginas(pdfs[0]));
    for (const QString &d : pdfs) {
        const QString t = texto(d);
        EXPECT_TRUE(t.contains(QStringLiteral("12345678Z"))) << d.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("MUÑOZ GARCIA ANA"))) << d.toStdString();
    }
    // The copy was picked by its file name; this checks that the printed page says the same.
    EXPECT_TRUE(texto(pdfs[0]).contains(QStringLiteral("Ejemplar para la Administración")))
        << texto(pdfs[0]).toStdString();
    // The general record first and the census record last; the box record
    // between them when a box holds a value.
    ASSERT_GE(lineas.size(), 2);
    // The assertion above makes the first and last entries two different records. With two records
    // last() is lineas[1]; with three, lineas[1] is the box record, and a fourth would fail the
    // upper limit below.
    EXPECT_TRUE(lineas[0].startsWith("R000036"));
    EXPECT_TRUE(lineas.last().startsWith("R009"));
    if (lineas.size() == 3) {
        EXPECT_TRUE(lineas[1].startsWith("R001"));
    }
    EXPECT_LE(lineas.size(), 3);
    // The name follows the NIF with no separator. Its Ñ is the single byte A5, as in DOS code
    // pages 437 and 850, where Windows ANSI would have D1; the hex form keeps the expectation
    // independent of the encoding of this source. A change in how the barcode data are encoded
    // shows up here.
    EXPECT_TRUE(lineas[0].contains(QByteArray("12345678Z") + QByteArray::fromHex("4D55A54F5A") + " GARCIA ANA"))
        << lineas[0].toStdString();
    // The fixture fixes the clock at 15 June 2005, which the record writes as year, month and day
    // without separators. With the real clock this check would hold on one day only.
    EXPECT_TRUE(lineas[0].contains("20050615")) << "the presentation date of the run's clock";
    // Vector pages and a lossless barcode: the administration's copy holds
    // one picture, the 1-bit symbol, the taxpayer's none; no JPEG at all.
    const auto imagenes = [](const QString &d) {
        // pdfimages -list prints two heading lines before its table; mid(2) drops them, so a
        // document without pictures gives an empty list.
        return herramienta(QStringLiteral("pdfimages"), {QStringLiteral("-list"), d})
            .split(u'\n', Qt::SkipEmptyParts)
            .mid(2);
    };
    const QStringList administracion = imagenes(pdfs[0]);
    ASSERT_EQ(administracion.size(), 1) << administracion.join(u'\n').toStdString();
    // The table is padded with runs of blanks, so they are collapsed before the split. Counting
    // from 0, column 7 is then the bits per component and column 8 the encoding. value() yields an
    // empty string for a short line where an index would go out of range.
    const QStringList columnas = administracion[0].simplified().split(u' ');
    EXPECT_EQ(columnas.value(7), QStringLiteral("1")) << "1 bit a pixel: " << administracion[0].toStdString();
    EXPECT_NE(columnas.value(8), QStringLiteral("jpeg"));
    EXPECT_EQ(imagenes(pdfs[1]), QStringList());
    // The limit is 307200 bytes, which pages turned into large bitmaps would be likely to exceed.
    for (const QString &d : pdfs) EXPECT_LT(QFileInfo(d).size(), 300 * 1024) << d.toStdString();
    // The fixture points TMPDIR at this folder, and the PDF files go to another one, so anything
    // listed here was left behind by the run.
    EXPECT_EQ(common_test::restosTemporales(tmp.path(), QDir::Files), QStringList()) << "no temporary file is left";
}

// Sixty partners overfill the barcode. The run must still finish with both copies printed, and
// report the missing barcode as an item of its own.
TEST_F(ImpresionCompleta, ADeclarationTooLargeForOneBarcodePrintsWithoutItAndSaysSo) {
    QStringList lineas = {
        reg(QStringLiteral("R01"), {{"MODELO", QStringLiteral("036")},
                                    {"EJERCICIO", QStringLiteral("2005")},
                                    {"NOMBRE_DECLARACION", QStringLiteral("ALTA")}}),
        reg(QStringLiteral("R04")),
        reg(QStringLiteral("R05"), {{"NIF", QStringLiteral("12345678Z")}, {"NOM", QStringLiteral("SOCIEDAD CIVIL")}}),
    };
    // The multipliers and the modulus make numbers and names vary from row to row, so that the
    // rows do not compress down to a size that fits. Fewer or more regular rows could let the
    // barcode fit again and defeat the test.
    for (int i = 0; i < 60; ++i) {
        const int dni = 10000000 + i * 7919;
        // The check letter of a Spanish NIF is picked by the number modulo 23. For i = 0 the
        // number is 10000000, the remainder is 14 and the letter is Z, giving 10000000Z.
        const QString nif = QString::number(dni) + QStringLiteral("TRWAGMYFPDXBNJZSQVHLCKE")[dni % 23];
        lineas << reg(QStringLiteral("R12"),
                      {{"NIF", nif}, {"NOM", QStringLiteral("SOCIO %1 %2").arg(i * 104729 % 99991).arg(i * 31337)}});
    }
    const auto items = ejecutar(lineas);
    ASSERT_EQ(items.size(), 2u) << items.front();
    // The warning comes before the closing item, and it is compared whole, reference and wording
    // included, so any change to the message has to be made here too.
    EXPECT_EQ(items[0], (Item{QStringLiteral("307"), QStringLiteral("GRV"), 1, QStringLiteral("REF0000001"),
                              QStringLiteral("El ejemplar para la Administración se ha impreso sin código de barras: "
                                             "los datos de la declaración no caben en él. La Administración tendrá "
                                             "que grabarla a mano.")}));
    EXPECT_EQ(items[1].codigo, QStringLiteral("098"));
    const QStringList pdfs = documentos();
    ASSERT_EQ(pdfs.size(), 2);
    for (const QString &d : pdfs) {
        EXPECT_TRUE(registrosCodigoBarras(d).isEmpty());
        // Sixty partners at six a sheet fill 10 sheets, which with the first sheet makes at least
        // 11 pages.
        EXPECT_GE(paginas(d), 11) << "the first sheet and ten sheets of six partners";
    }
}

TEST_F(ImpresionCompleta, AForm037DeclarationPrintsItsPageWithAReadableBarcode) {
    const auto items = ejecutar({
        reg(QStringLiteral("R01"), {{"MODELO", QStringLiteral("037")},
                                    {"EJERCICIO", QStringLiteral("2005")},
                                    {"NOMBRE_DECLARACION", QStringLiteral("ALTA")}}),
        reg(QStringLiteral("R04")),
        reg(QStringLiteral("R05"),
            {{"NIF", QStringLiteral("12345678Z")}, {"NOM", QStringLiteral("IBARRA ETXEBERRIA JON")}}),
    });
    ASSERT_EQ(items.size(), 1u) << items.front();
    EXPECT_EQ(items[0].codigo, QStringLiteral("098"));
    const QStringList pdfs = documentos();
    ASSERT_EQ(pdfs.size(), 1) << "one document for the administration's page and the taxpayer's";
    EXPECT_TRUE(QFileInfo(pdfs[0]).fileName().startsWith(
        QStringLiteral("Modelo 037_ Ejemplares para la Administración y para el interesado_")))
        << "its name says it holds both copies: " << QFileInfo(pdfs[0]).fileName();
    // One page for the administration and one for the taxpayer. The barcode read below looks at
    // the first page only, so it also shows that the administration's page comes first.
    EXPECT_EQ(paginas(pdfs[0]), 2);
    EXPECT_TRUE(texto(pdfs[0]).contains(QStringLiteral("IBARRA ETXEBERRIA JON")));
    const QList<QByteArray> lineas = registrosCodigoBarras(pdfs[0]);
    // Exactly two records, the second being R001 although no box was answered. Form 036 differs:
    // there R001 may be absent and R009 closes the list.
    ASSERT_EQ(lineas.size(), 2);
    EXPECT_TRUE(lineas[0].startsWith("R000037"));
    EXPECT_TRUE(lineas[1].startsWith("R001"));
    for (const auto &b : boxes->boxes()) ADD_FAILURE() << b.title << ": " << b.text;
}

// A scanned or faxed copy is read at about 200 dpi in grey: the barcode of
// either form decodes from such a render of the printed page, whatever the
// size of the declaration.
TEST_F(ImpresionCompleta, EachFormsBarcodeDecodesFromA200DpiGreyRenderOfThePage) {
    struct Caso {
        const char *modelo;
        // This is how many entries are taken from the front of textos: 0 adds none, 9 adds those
        // from box 129 to box 244.
        int casillas;  // text boxes answered besides the declarant
    };
    // Each size failed before the least correction level was raised.
    const Caso casos[] = {{"036", 0}, {"036", 9}, {"037", 0}, {"037", 1}};
    // Text boxes of the declaration (box, value), each value its own, so the
    // data do not compress to nothing.
    const std::pair<int, const char *> textos[] = {{129, "CONSTRUCCION DE EDIFICIOS"},
                                                   {131, "REPARACION DE VEHICULOS"},
                                                   {213, "IBARRA ETXEBERRIA JON"},
                                                   {214, "CAJA LABORAL POPULAR"},
                                                   {228, "PLAZA NUEVA"},
                                                   {234, "ARRASATE"},
                                                   {235, "GIPUZKOA"},
                                                   {239, "ERREKALDE KALEA"},
                                                   {244, "BERGARA"},
                                                   {245, "BIZKAIA"},
                                                   {249, "BARRIO SAN JUAN"},
                                                   {255, "OÑATI"},
                                                   {256, "ARABA"},
                                                   {260, "MENDIBIL BIDEA"},
                                                   {265, "GASTEIZ"},
                                                   {266, "NAFARROA"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + " with " + std::to_string(c.casillas) + " boxes");
        // All cases share one output folder. Without this, copiaAdministracion could return the
        // copy of an earlier case.
        for (const QString &d : documentos()) QFile::remove(d);
        QStringList lineas = {
            reg(QStringLiteral("R01"), {{"MODELO", QString::fromLatin1(c.modelo)},
                                        {"EJERCICIO", QStringLiteral("2005")},
                                        {"NOMBRE_DECLARACION", QStringLiteral("ALTA")}}),
            reg(QStringLiteral("R04")),
            reg(QStringLiteral("R05"), {{"NIF", QStringLiteral("12345678Z")},
                                        {"NOM", QStringLiteral("IBARRA ETXEBERRIA JON")},
                                        {"MUN", QStringLiteral("ARRASATE")}}),
        };
        // The second condition keeps a larger count in casos from reading past the end of textos,
        // which has 16 entries.
        for (int i = 0; i < c.casillas && i < int(std::size(textos)); ++i)
            lineas << reg(QStringLiteral("P00TX"), {{"PARTIDA", QString::number(textos[i].first)},
                                                    {"TEXTO", QString::fromUtf8(textos[i].second)}});
        const auto items = ejecutar(lineas);
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.back().codigo, QStringLiteral("098")) << items.front();
        const QString administracion = copiaAdministracion();
        ASSERT_FALSE(administracion.isEmpty()) << documentos().join(u' ').toStdString();
        // The 300 dpi reading is the reference for the 200 dpi one. It must be shown not to be
        // empty first, because two failed readings would also compare equal.
        const QList<QByteArray> a300 = registrosCodigoBarras(administracion, 300);
        ASSERT_FALSE(a300.isEmpty()) << "the barcode decodes at 300 dpi";
        EXPECT_EQ(registrosCodigoBarras(administracion, 200), a300) << "200 dpi, grey";
    }
    for (const auto &b : boxes->boxes()) ADD_FAILURE() << b.title << ": " << b.text;
}

// Form 037 prints every copy into one document: its file is named after
// the copies it holds, in the run's language.
TEST_F(ImpresionCompleta, Form037sOneDocumentIsNamedAfterTheCopiesItHolds) {
    // The counts are kept as text because they go into the parameter file as they are; they become
    // numbers only for the page count at the end.
    struct Caso {
        const char *idioma, *administracion, *interesado, *nombre;
    };
    // One copy is named in the singular, several in the plural, and a document with both kinds
    // names both. The names are compared as prefixes, so whatever follows them in the file name is
    // left unchecked.
    const Caso casos[] = {
        {"C", "1", "1", "Modelo 037_ Ejemplares para la Administración y para el interesado_"},
        {"E", "1", "2", "037 eredua_ Administrazioarentzako eta interesatuarentzako aleak_"},
        {"C", "1", "0", "Modelo 037_ Ejemplar para la Administración_"},
        {"E", "0", "1", "037 eredua_ Interesatuarentzako alea_ zk_1_"},
        {"C", "0", "2", "Modelo 037_ Ejemplares para el interesado_"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.idioma) + " " + c.administracion + "+" + c.interesado);
        for (const QString &d : documentos()) QFile::remove(d);
        // Parameters stay set from one case to the next, so each case writes all three.
        run.parametro("IDIOMA", QString::fromLatin1(c.idioma));
        run.parametro("COPIASADMINISTRACION", QString::fromLatin1(c.administracion));
        run.parametro("COPIASINTERESADO", QString::fromLatin1(c.interesado));
        const auto items = ejecutar({
            reg(QStringLiteral("R01"), {{"MODELO", QStringLiteral("037")},
                                        {"EJERCICIO", QStringLiteral("2005")},
                                        {"NOMBRE_DECLARACION", QStringLiteral("ALTA")}}),
            reg(QStringLiteral("R04")),
            reg(QStringLiteral("R05"),
                {{"NIF", QStringLiteral("12345678Z")}, {"NOM", QStringLiteral("IBARRA ETXEBERRIA JON")}}),
        });
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.back().codigo, QStringLiteral("098")) << items.front();
        const QStringList pdfs = documentos();
        ASSERT_EQ(pdfs.size(), 1);
        EXPECT_TRUE(QFileInfo(pdfs[0]).fileName().startsWith(QString::fromUtf8(c.nombre)))
            << QFileInfo(pdfs[0]).fileName();
        // For "1" and "2" this expects 3 pages. The sum holds only while the administration count
        // is 0 or 1, since form 037 prints a single administration page however many are asked
        // for.
        EXPECT_EQ(paginas(pdfs[0]),
                  QString::fromLatin1(c.administracion).toInt() + QString::fromLatin1(c.interesado).toInt());
    }
    for (const auto &b : boxes->boxes()) ADD_FAILURE() << b.title << ": " << b.text;
}

// The version mark of a printed form: the edition year of each form (2005
// for the 036, 2002 for the 037) after "1", the office mode that the main
// program always sets.
TEST_F(ImpresionCompleta, EachFormPrintsTheVersionMarkOfItsEdition) {
    run.parametro("QRT", QStringLiteral("S"));
    // Both pairs deduce to the same type, two const char pointers, which the braced list needs in
    // order to be iterated.
    for (const auto &[modelo, marca] : {std::pair{"036", " 1-2005"}, std::pair{"037", " 1-2002"}}) {
        SCOPED_TRACE(modelo);
        for (const QString &d : documentos()) QFile::remove(d);
        const auto items = ejecutar({
            reg(QStringLiteral("R01"), {{"MODELO", QString::fromLatin1(modelo)},
                                        {"EJERCICIO", QStringLiteral("2005")},
                                        {"NOMBRE_DECLARACION", QStringLiteral("ALTA")}}),
            reg(QStringLiteral("R04")),
            reg(QStringLiteral("R05"),
                {{"NIF", QStringLiteral("12345678Z")}, {"NOM", QStringLiteral("IBARRA ETXEBERRIA JON")}}),
        });
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.back().codigo, QStringLiteral("098")) << items.front();
        const QStringList pdfs = documentos();
        // With no files the loop below would check nothing and the case would pass.
        ASSERT_FALSE(pdfs.isEmpty());
        // The mark brings its own leading blank, so a text such as "V1.2 1-2005" or "V1.2.3
        // 1-2005" matches. Escaping keeps the mark literal, and the closing word boundary rejects
        // a longer number such as 1-20051.
        const QRegularExpression version(QStringLiteral("V\\d+\\.\\d+(\\.\\d+)?") +
                                         QRegularExpression::escape(QString::fromLatin1(marca)) +
                                         QStringLiteral("\\b"));
        for (const QString &d : pdfs)
            EXPECT_TRUE(version.match(texto(d)).hasMatch()) << d << "\n" << texto(d).left(600);
    }
}

}  // namespace
