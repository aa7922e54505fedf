// The print processor over the recording printers: loading a layout file,
// choosing the printer, single pages, listings, annex sheets, backgrounds,
// the watermark, the end of a document and the inspection texts.
#include "ImpresionPruebas.h"
#include "printing/ClsProcesadorImpresion.h"

#include <cmath>

using namespace impresion_pruebas;
using device::PictureMode;
using device::RecordingPrinter;
using printing::ClsProcesadorImpresion;
using Op = device::RecordingPrinter::Operation;

namespace {

// Builds one page line ending in CR LF, with a title derived from the code. The bytes are Latin-1
// because the loader reads the file in the Windows code page, so the accent in the title must be a
// single byte.
QByteArray pagina(const QString &codigo, const QString &fichero, const QString &vital, const QString &tag = {}) {
    return QStringLiteral("P@%1@Página %1@%2@%3@%4\r\n").arg(codigo, fichero, vital, tag).toLatin1();
}

// The vertical position comes before the horizontal one, as in the file. campo("A", 100, 200, 57,
// "T", "D", "N", 5) gives "C@A@100@200@@57@@@T@D@N@OBJ@PROP@5@Campo 57@N". Each arg() call fills
// the lowest markers still open, so the calls must stay in marker order; the counter fills both
// its own column and the field's title.
QByteArray campo(const QString &pag, int y, int x, int contador, const QString &tipo, const QString &alin,
                 const QString &vital, int longitud, const QString &tabla = QStringLiteral("N")) {
    return QStringLiteral("C@%1@%2@%3@@%4@@@%5@%6@%7@OBJ@PROP@%8@Campo %4@%9\r\n")
        .arg(pag)
        .arg(y)
        .arg(x)
        .arg(contador)
        .arg(tipo, alin, vital)
        .arg(longitud)
        .arg(tabla)
        .toLatin1();
}

// Where the top of a line printed at y lies: 10 + (161 - h) twips below,
// h the height of "[" in the font of the fields.
double topOfLine(double y, const QString &font = QStringLiteral("COURIER NEW"), double size = 8) {
    RecordingPrinter p;
    p.setFontSize(size);
    p.setFontName(font);
    // With "[" 181 twips high, a line printed at 1200 has its top at 1200 + 10 - 20 = 1190. Font
    // and size must match those of the print under test, since the height depends on both.
    return y + 10 + std::nearbyint(161 - p.textHeight("["));
}

// Ties a processor to the folder of its environment. It holds the environment by reference, so the
// Entorno has to be declared first and outlive it.
struct Procesador {
    explicit Procesador(Entorno &e) : entorno(e) {}
    // Also points the picture folder at the environment's directory; a test that wants another
    // folder must set it after this call. Each load writes the same file name again, so a second
    // call replaces the earlier layout.
    bool cargar(const QByteArray &layout) {
        proc.strRutaArchivo(entorno.dir.path());
        return proc.booCargar(entorno.escribir("DEF_IMP.TXT", layout));
    }
    Entorno &entorno;
    ClsProcesadorImpresion proc;
};

// Keeps the drawing order while separating the watermarks, drawn with And, from backgrounds and
// picture fields.
QList<Op> pictures(RecordingPrinter &p, PictureMode mode) {
    QList<Op> out;
    for (const Op &op : p.pictures())
        if (op.mode == mode) out << op;
    return out;
}

}  // namespace

// The copies and the orientation start at 1 rather than 0, and the watermark path starts empty.
TEST(ClsProcesadorImpresion, StartsWithItsInitialValues) {
    ClsProcesadorImpresion p;
    EXPECT_EQ(p.strSeparadorFicheroCarga(), "@");
    EXPECT_EQ(p.strBorradorWMF(), "");
    EXPECT_EQ(p.strImpresora(), "");
    EXPECT_EQ(p.lngOrientacion(), 1);
    EXPECT_EQ(p.lngCopias(), 1);
    EXPECT_EQ(p.strTipoLetra(), "COURIER NEW");
    EXPECT_EQ(p.dblTamañoLetra(), 8);
    EXPECT_EQ(p.strRutaArchivo(), "");
    EXPECT_EQ(p.lngNumPaginas(), 0);
    EXPECT_FALSE(p.booFalloUltimoDocumento());
}

TEST(ClsProcesadorImpresion, APageLineWithBlanksAndLowerCaseAndItsFieldPrintRightAligned) {
    Entorno e;
    e.imagen("FONDO.BMP");
    Procesador p(e);
    // The heading, the empty line and the X line are passed over without a box. Blanks round the
    // columns are dropped and the line letter may be in either case; code, picture name, vital
    // flag and tag end up in capitals, while the title keeps its case.
    ASSERT_TRUE(
        p.cargar("Paginas de prueba\r\n\r\n"
                 " p @ p1 @  Primera pagina  @ fondo.bmp @ s @ tag \r\n"
                 "C@p1@1200@800@@57@@@T@D@S@DECL@NIF@9@Importe@N\r\n"
                 "X@comentario\r\n"
                 "P@P2@Segunda@FONDO.BMP@N@\r\n"
                 "c@P2@1200@800@@57@@@T@D@S@DECL@NIF@9@Importe@N\r\n"));
    EXPECT_EQ(e.boxes->count(), 0) << e.titulos().join("|");
    EXPECT_EQ(p.proc.lngNumPaginas(), 2);
    EXPECT_EQ(p.proc.strPaginaGrid(1), "P1\tPrimera pagina\tFONDO.BMP\tS\tTAG");
    EXPECT_EQ(p.proc.strCodigoPagina(2), "P2");
    EXPECT_EQ(p.proc.lngNumCampos("p1"), 1);
    // The grid text puts the horizontal position before the vertical one, the reverse of the
    // layout file: 1200@800 comes back as 800, 1200.
    EXPECT_EQ(p.proc.strCamposGrid("P1", 1), "Importe\t800\t1200\t57\tS");

    p.proc.ImprimirPagina(*valores({{57, "12345"}}), "P1", "Documento");
    p.proc.ImprimirPagina(*valores({{57, "   "}}), "P2", "Documento");  // not vital, its vital field blank
    // The same page now has its vital field filled and prints, although its code is asked for in
    // lower case. The blank attempt before it left neither a sheet nor a box.
    p.proc.ImprimirPagina(*valores({{57, "7"}}), "p2", "Documento");
    p.proc.FinalizarDocumento();
    const auto texts = e.printer().texts();
    ASSERT_EQ(texts.size(), 2);
    // Alignment D fills on the left up to the field's length: five digits in a length of 9 get
    // four blanks, and the single "7" gets eight.
    EXPECT_EQ(texts[0].text, "    12345");
    EXPECT_EQ(texts[0].x, 800);
    EXPECT_EQ(texts[0].y, topOfLine(1200));
    EXPECT_EQ(texts[1].text, "        7");
    EXPECT_EQ(e.printer().pagesPerDocument(), QList<int>{2});
    EXPECT_EQ(e.boxes->count(), 0);
}

// The reading stops at the first bad line, so page C, which follows it in two of the layouts, is
// not counted, while pages read before it stay loaded. Codes are compared without regard to case,
// which makes "a" a repeat of "A".
TEST(ClsProcesadorImpresion, LoadFailuresStopTheReadingAndKeepThePagesRead) {
    const struct {
        const char *caso;
        QByteArray layout;
        int paginas;
        QString texto;  // of the first box, when it is to be checked
    } casos[] = {
        {"field of another page",
         pagina("A", "F.BMP", "S") + campo("B", 1, 1, 1, "T", "", "N", 1) + pagina("C", "F.BMP", "S"), 1,
         "El Campo tiene codigo del tipo no coincidente 'Campo 1 a la Pagina'"},
        {"field before any page", campo("A", 1, 1, 1, "T", "", "N", 1) + pagina("A", "F.BMP", "S"), 0, {}},
        {"a code twice", pagina("A", "F.BMP", "S") + pagina("a", "F.BMP", "S") + pagina("C", "F.BMP", "S"), 1, {}},
    };
    for (const auto &c : casos) {
        Entorno e;
        Procesador p(e);
        EXPECT_FALSE(p.cargar(c.layout)) << c.caso;
        EXPECT_EQ(p.proc.lngNumPaginas(), c.paginas) << c.caso;
        ASSERT_EQ(e.boxes->count(), 1) << c.caso;
        // An empty expected text means that just the title of the box is checked.
        if (!c.texto.isEmpty())
            EXPECT_EQ(e.boxes->last().text, c.texto) << c.caso;
        else
            EXPECT_EQ(e.boxes->last().title, "Carga del procesador de impresión") << c.caso;
    }
}

TEST(ClsProcesadorImpresion, AMissingFileLoadsNothingAndLoadingAgainReplacesThePages) {
    Entorno e;
    Procesador p(e);
    ASSERT_TRUE(p.cargar(pagina("A", "F.BMP", "S") + pagina("B", "F.BMP", "S")));
    EXPECT_EQ(p.proc.lngNumPaginas(), 2);
    ASSERT_TRUE(p.cargar(pagina("C", "F.BMP", "S")));
    EXPECT_EQ(p.proc.lngNumPaginas(), 1);
    // The old pages go even when the new file cannot be opened: the count falls from 1 to 0, and
    // this load is the one that shows a box.
    EXPECT_FALSE(p.proc.booCargar(e.dir.filePath("NO_EXISTE.TXT")));
    EXPECT_EQ(p.proc.lngNumPaginas(), 0);
    EXPECT_EQ(e.titulos(), QStringList{"Carga del procesador de impresión"});
}

TEST(ClsProcesadorImpresion, ColumnsThatDoNotConvertAreReportedWithoutFailingTheLoad) {
    Entorno e;
    Procesador p(e);
    // Two faults in one field: "abc" as the vertical position, which is reported and leaves 0, and
    // an empty type, which gives a second box without a title. The field is still kept and the
    // load succeeds.
    ASSERT_TRUE(p.cargar(pagina("A", "F.BMP", "S") + "C@A@abc@100@@5@@@@@N@@@3@Sin tipo@N\r\n"));
    EXPECT_EQ(e.titulos(), (QStringList{"Asignar Propiedades", ""}));
    EXPECT_EQ(e.textos().last(), "El fichero tiene un campo de tipo no tratable ''");
    EXPECT_EQ(p.proc.strCamposGrid("A", 1), "Sin tipo\t100\t0\t5\tN");
    // Clears the boxes of the load before printing the same field, whose empty type is treated
    // like text.
    e.boxes->clear();
    p.proc.ImprimirPagina(*valores({{5, "abc"}}), "A", "T");
    ASSERT_EQ(e.printer().texts().size(), 1) << "a field of no known type prints as text";
    EXPECT_EQ(e.printer().texts()[0].text, "abc");
}

TEST(ClsProcesadorImpresion, TheLayoutFileIsReadInTheWindowsCodePage) {
    Entorno e;
    Procesador p(e);
    // Byte 0xf1 is ñ in the Windows code page and would be malformed as UTF-8 here. The escape
    // ends at the "o" because that is no hexadecimal digit; a letter from a to f after it would be
    // taken into the number.
    ASSERT_TRUE(p.cargar("P@A@Se\xf1or@F.BMP@S@\r\n"));
    EXPECT_EQ(p.proc.strPaginaGrid(1), "A\tSeñor\tF.BMP\tS\t");
}

// An unknown or empty name is no failure: the current printer stays and still receives the
// orientation. False is returned just for the case with no printer installed, and even then no box
// appears.
TEST(ClsProcesadorImpresion, ChoosesThePrinterByItsNameInAnyCase) {
    const struct {
        const char *caso;
        QStringList instaladas;
        QString nombre;
        bool resultado;
        QString actual;
    } casos[] = {
        {"name trimmed, any case", {"Oficina A", "Oficina B", "PDF"}, "  oficina b ", true, "Oficina B"},
        {"unknown name keeps the current", {"Oficina A", "Oficina B"}, "Otra", true, "Oficina A"},
        {"empty name keeps the current", {"Oficina A", "Oficina B"}, "", true, "Oficina A"},
        {"no printer installed", {}, "Oficina A", false, ""},
    };
    for (const auto &c : casos) {
        Entorno e(c.instaladas);
        ClsProcesadorImpresion p;
        p.strImpresora(c.nombre);
        p.lngOrientacion(2);
        EXPECT_EQ(p.booInicializarImpresora(), c.resultado) << c.caso;
        EXPECT_EQ(device::currentPrinter().deviceName(), c.actual) << c.caso;
        if (c.resultado) {
            EXPECT_EQ(device::currentPrinter().orientation(), 2) << c.caso;
        }
        EXPECT_EQ(e.boxes->count(), 0) << c.caso;
    }
}

// Each of the four ways to print looks up the page first, so a missing code gives a titled box and
// an untitled one that names the code. Nothing is taken from the rows or the annexes, and ending
// the document afterwards has nothing to end.
TEST(ClsProcesadorImpresion, AMissingPageShowsTwoBoxesAndPrintsNothing) {
    Entorno e;
    Procesador p(e);
    ASSERT_TRUE(p.cargar(pagina("A", "F.BMP", "S")));
    core::Coleccion filas;
    filas.Add(core::Variant(valores({})));
    p.proc.ImprimirPagina(*valores({}), "ZZ", "T");
    p.proc.MAC_ImprimirListado(*valores({}), filas, "ZZ", 50, "T");
    core::Coleccion anexos;
    anexos.Add(core::Variant(anexo("x", 0, 0, "I", 1)));
    p.proc.COL_ImprimirAnexo(anexos, "ZZ");
    p.proc.ImprimirDePrueba("ZZ");
    p.proc.FinalizarDocumento();
    EXPECT_EQ(e.titulos(), (QStringList{"Imprimir Documento", "", "Imprimir Documento", "", "Imprimir Documento", "",
                                        "Impresion de prueba", ""}));
    EXPECT_EQ(e.textos()[1], "No se encuentra la página cuyo código es 'ZZ'");
    EXPECT_TRUE(e.printer().operations.isEmpty());
    EXPECT_EQ(filas.Count(), 1);
    EXPECT_EQ(anexos.Count(), 1);
}

// The sheets are the rows divided by 50, rounded up: 50 rows fit on one sheet and 51 need two.
// Without rows there is no sheet at all, even though the page is vital.
TEST(ClsProcesadorImpresion, AListingTakesAsManySheetsAsItsRowsNeed) {
    const struct {
        int filas;
        int hojas;
    } casos[] = {{0, 0}, {1, 1}, {50, 1}, {51, 2}, {100, 2}};
    for (const auto &c : casos) {
        Entorno e;
        e.imagen("F.BMP");
        Procesador p(e);
        ASSERT_TRUE(p.cargar(pagina("L", "F.BMP", "S") + campo("L", 100, 100, 1, "T", "", "N", 5) +
                             campo("L", 1000, 100, 2, "T", "", "N", 5, "S")));
        // Field 2 is marked as a table field, so it takes its value from each row, while field 1
        // comes from the page values and is repeated as a heading on each sheet.
        core::Coleccion filas;
        for (int i = 1; i <= c.filas; ++i) filas.Add(core::Variant(valores({{2, QString::number(i)}})));
        p.proc.MAC_ImprimirListado(*valores({{1, "CAB"}}), filas, "L", 50, "Listado");
        p.proc.FinalizarDocumento();
        EXPECT_EQ(filas.Count(), 0) << c.filas;
        EXPECT_EQ(e.printer().pagesPerDocument(), c.hojas ? QList<int>{c.hojas} : QList<int>{}) << c.filas;
        EXPECT_EQ(e.printer().pictures().size(), c.hojas) << "one background a sheet";
        // For 51 rows this is 51 row texts plus 2 headings, 53 in all.
        EXPECT_EQ(e.printer().texts().size(), c.filas + c.hojas) << "rows and one heading a sheet";
        EXPECT_EQ(e.boxes->count(), 0);
    }
}

TEST(ClsProcesadorImpresion, ListingRowsAre200TwipsApartFromEachTableFieldsOwnPosition) {
    Entorno e;
    e.imagen("F.BMP");
    Procesador p(e);
    // The two table fields start at different heights, 1000 and 1100. Row by row they print at
    // 1000, 1200, 1400 and at 1100, 1300, 1500, so the step is added to each field's own position
    // and not to a common line.
    ASSERT_TRUE(p.cargar(pagina("L", "F.BMP", "N") + campo("L", 100, 100, 1, "T", "", "S", 5) +
                         campo("L", 1000, 300, 2, "T", "", "N", 5, "S") +
                         campo("L", 1100, 2000, 3, "T", "D", "N", 4, "S")));
    core::Coleccion filas;
    for (int i = 1; i <= 3; ++i)
        filas.Add(core::Variant(valores({{2, QStringLiteral("F%1").arg(i)}, {3, QString::number(i)}})));
    // The page values also hold entries for counters 2 and 3; their "no" must not show up, because
    // table fields read from the row collections alone.
    p.proc.MAC_ImprimirListado(*valores({{1, "CAB"}, {2, "no"}, {3, "no"}}), filas, "L", 50, "Listado");
    p.proc.FinalizarDocumento();
    const auto texts = e.printer().texts();
    ASSERT_EQ(texts.size(), 7);
    EXPECT_EQ(texts[0].text, "CAB") << "the page's own field, once";
    // Text 0 is the heading; after it each row adds two texts in field order, so row i owns texts
    // 1 + 2i and 2 + 2i.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(texts[1 + 2 * i].text, QStringLiteral("F%1").arg(i + 1));
        EXPECT_EQ(texts[1 + 2 * i].x, 300);
        EXPECT_EQ(texts[1 + 2 * i].y, topOfLine(1000 + 200 * i));
        EXPECT_EQ(texts[2 + 2 * i].text, QStringLiteral("   %1").arg(i + 1));
        EXPECT_EQ(texts[2 + 2 * i].y, topOfLine(1100 + 200 * i));
    }
    EXPECT_EQ(filas.Count(), 0);
}

TEST(ClsProcesadorImpresion, AListingWhosePageDoesNotPrintOrWithoutRowsPerSheetLeavesTheRows) {
    Entorno e;
    e.imagen("F.BMP");
    Procesador p(e);
    ASSERT_TRUE(p.cargar(pagina("L", "F.BMP", "N") + campo("L", 100, 100, 1, "T", "", "S", 5) +
                         campo("L", 1000, 300, 2, "T", "", "N", 5, "S")));
    core::Coleccion filas;
    for (int i = 1; i <= 3; ++i) filas.Add(core::Variant(valores({{2, "x"}})));
    // The page is not vital and its one vital field is blank, so the listing is dropped quietly
    // and the caller keeps the rows.
    p.proc.MAC_ImprimirListado(*valores({{1, "  "}}), filas, "L", 2, "Listado");
    EXPECT_EQ(filas.Count(), 3);
    EXPECT_EQ(e.boxes->count(), 0);
    // Zero or fewer rows a sheet can never use up the collection. The call is refused with one box
    // each time, and the rows stay although the page itself would print.
    for (int maximo : {0, -1}) {
        p.proc.MAC_ImprimirListado(*valores({{1, "CAB"}}), filas, "L", maximo, "Listado");
        EXPECT_EQ(filas.Count(), 3) << maximo;
    }
    EXPECT_EQ(e.titulos(), (QStringList{"Imprimir Documento", "Imprimir Documento"}));
    p.proc.FinalizarDocumento();
    EXPECT_TRUE(e.printer().operations.isEmpty()) << "no blank sheet either";
}

TEST(ClsProcesadorImpresion, AnAnnexSheetPrintsEveryValueAndEmptiesTheCollection) {
    Entorno e;
    e.imagen("F.BMP");
    Procesador p(e);
    // The page has a vital field for which no value is passed. Neither its text nor a box about
    // the missing value may appear, since an annex sheet takes its texts from the collection.
    ASSERT_TRUE(p.cargar(pagina("3601", "F.BMP", "S") + campo("3601", 100, 100, 1, "T", "", "S", 5)));
    core::Coleccion anexos;
    anexos.Add(core::Variant(anexo("uno", 500, 1000, "D", 5)));
    anexos.Add(core::Variant(anexo("dos", 600, 2000, "I", 5)));
    anexos.Add(core::Variant(anexo("tres", 700, 3000, "C", 6)));
    p.proc.COL_ImprimirAnexo(anexos, "3601");
    EXPECT_EQ(anexos.Count(), 0);
    // The collection is already empty here, yet a sheet is printed with the background alone. This
    // differs from a listing, which prints no sheet without rows.
    p.proc.COL_ImprimirAnexo(anexos, "3601");
    p.proc.FinalizarDocumento();
    const auto texts = e.printer().texts();
    ASSERT_EQ(texts.size(), 3) << "the page's own fields play no part";
    EXPECT_EQ(texts[0].text, "  uno");
    EXPECT_EQ(texts[0].x, 500);
    EXPECT_EQ(texts[0].y, topOfLine(1000));
    EXPECT_EQ(texts[1].text, "dos  ");
    EXPECT_EQ(texts[2].text, " tres ");
    EXPECT_EQ(texts[2].y, topOfLine(3000));
    EXPECT_EQ(e.printer().pagesPerDocument(), QList<int>{2}) << "the second sheet: background only";
    EXPECT_EQ(e.printer().pictures().size(), 2);
    EXPECT_EQ(e.boxes->count(), 0);
}

TEST(ClsProcesadorImpresion, AnAnnexValueThatIsNoCollectionIsReportedAndStillRemoved) {
    Entorno e;
    e.imagen("F.BMP");
    Procesador p(e);
    ASSERT_TRUE(p.cargar(pagina("3601", "F.BMP", "S")));
    core::Coleccion anexos;
    anexos.Add(core::Variant(QStringLiteral("no es un anexo")));
    auto incompleto = anexo("dos", 600, 2000, "I", 5);
    // Removes one key from an otherwise complete annex. It gives one box, like the plain text
    // before it, but the remaining keys are still used, so "dos" prints with its two blanks of
    // fill.
    incompleto->Remove("K_PY");
    anexos.Add(core::Variant(incompleto));
    // Both faulty items leave the collection, so a caller that looks at the count cannot tell them
    // from printed ones; the boxes are the sign.
    p.proc.COL_ImprimirAnexo(anexos, "3601");
    EXPECT_EQ(anexos.Count(), 0);
    EXPECT_EQ(e.titulos(), (QStringList{"Imprimir Anexo", "Imprimir Anexo"}));
    ASSERT_EQ(e.printer().texts().size(), 1) << "the other items are still read";
    EXPECT_EQ(e.printer().texts()[0].text, "dos  ");
}

TEST(ClsProcesadorImpresion, AMissingPictureIsReportedOnEverySheetAndTheSheetStillPrints) {
    Entorno e;
    const QString marca = e.imagen("MARCA.BMP");
    Procesador p(e);
    ASSERT_TRUE(p.cargar(pagina("A", "NO_HAY.BMP", "S") + campo("A", 500, 500, 1, "T", "", "N", 3)));
    p.proc.strBorradorWMF(marca);
    // Two sheets give two boxes, eight watermark pictures at four a sheet, and four texts, because
    // the watermark adds a line of its own beside the field.
    for (int i = 0; i < 2; ++i) p.proc.ImprimirPagina(*valores({{1, "abc"}}), "A", "T");
    p.proc.FinalizarDocumento();
    EXPECT_EQ(e.titulos(), (QStringList{"Imprimir Preimpreso", "Imprimir Preimpreso"}));
    EXPECT_EQ(pictures(e.printer(), PictureMode::And).size(), 8);
    EXPECT_EQ(e.printer().texts().size(), 4) << "watermark line and field on each sheet";
    EXPECT_EQ(e.printer().pagesPerDocument(), QList<int>{2});
}

TEST(ClsProcesadorImpresion, APictureNameWithAFolderPartIsRefused) {
    for (const QString &nombre : {QStringLiteral("../F.BMP"), QStringLiteral("SUB/F.BMP"), QStringLiteral("SUB\\F.BMP"),
                                  QStringLiteral(".."), QString()}) {
        Entorno e;
        e.imagen("F.BMP");
        QDir(e.dir.path()).mkdir("SUB");
        e.imagen("SUB/F.BMP");
        Procesador p(e);
        // The pictures folder is a sub-folder, so "../F.BMP" exists.
        ASSERT_TRUE(p.cargar(pagina("A", nombre, "S")));
        // Has to follow the load, which sets the folder to the directory above. From SUB,
        // "../F.BMP" leads to a real picture, so a refusal there comes from the folder part of the
        // name and not from a missing file.
        p.proc.strRutaArchivo(e.dir.filePath("SUB"));
        p.proc.ImprimirPagina(*valores({}), "A", "T");
        EXPECT_EQ(e.titulos(), QStringList{"Imprimir Preimpreso"}) << nombre;
        EXPECT_TRUE(e.printer().pictures().isEmpty()) << nombre;
    }
}

TEST(ClsProcesadorImpresion, TheWatermarkIsDrawnFourTimesByAndWithItsLine) {
    Entorno e;
    e.imagen("F.BMP");
    const QString marca = e.imagen("MARCA.BMP", {48, 48});
    Procesador p(e);
    ASSERT_TRUE(p.cargar(pagina("A", "F.BMP", "S")));
    // The blanks round the path are dropped before the picture is opened.
    p.proc.strBorradorWMF("  " + marca + " ");
    p.proc.ImprimirPagina(*valores({}), "A", "T");
    p.proc.FinalizarDocumento();
    const auto ops = e.printer().pictures();
    ASSERT_EQ(ops.size(), 5);
    // The order matters: AND darkens what is already on the sheet, whereas a plain background
    // drawn later would cover the marks.
    EXPECT_EQ(ops[0].mode, PictureMode::Plain) << "the background first";
    EXPECT_EQ(ops[0].x, 0);
    const QList<QPoint> esperadas = {{0, 0}, {4000, 2000}, {4000, 7000}, {4000, 12000}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ops[i + 1].mode, PictureMode::And);
        EXPECT_EQ(QPoint(ops[i + 1].x, ops[i + 1].y), esperadas[i]);
        // At 15 twips a pixel, 48 pixels are 720 twips, so the mark is not stretched to the sheet;
        // the tolerance takes up rounding.
        EXPECT_NEAR(ops[i + 1].width, 720, 0.5) << "its own size";
    }
    const auto texts = e.printer().texts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].text, "Ejemplar no válido para su presentación.");
    // The line stands at exactly (0, 0), without the shift that topOfLine works out for fields.
    EXPECT_EQ(QPointF(texts[0].x, texts[0].y), QPointF(0, 0));
}

// A page prints when it is vital itself, when it is forced, or when a vital field has something to
// print. A filled field that is not vital does not count. In the last case the value "X" is
// formatted to length 0, which leaves nothing, so the field counts as blank.
TEST(ClsProcesadorImpresion, WhetherAPagePrints) {
    const struct {
        const char *caso;
        QString vitalPagina;
        QString vitalCampo;
        QString alineacion;
        int longitud;
        QString valor;
        bool forzar;
        bool imprime;
    } casos[] = {
        {"vital page, blank values", "S", "N", "", 5, " ", false, true},
        {"nothing vital", "N", "N", "", 5, "X", false, false},
        {"nothing vital, forced", "N", "N", "", 5, "", true, true},
        {"vital field blank", "N", "S", "", 5, "   ", false, false},
        {"vital field filled", "N", "S", "", 5, "X", false, true},
        {"vital field of length 0 with an alignment", "N", "S", "D", 0, "X", false, false},
    };
    for (const auto &c : casos) {
        Entorno e;
        e.imagen("F.BMP");
        Procesador p(e);
        ASSERT_TRUE(p.cargar(pagina("A", "F.BMP", c.vitalPagina) +
                             campo("A", 100, 100, 1, "T", c.alineacion, c.vitalCampo, c.longitud) +
                             campo("A", 300, 100, 2, "T", "", "N", 5)));
        p.proc.ImprimirPagina(*valores({{1, c.valor}, {2, "otro"}}), "A", "T", c.forzar);
        p.proc.FinalizarDocumento();
        EXPECT_EQ(e.printer().documents(), c.imprime ? 1 : 0) << c.caso;
        if (c.imprime) {
            // Field 2 is not vital and does not decide whether the page prints, but once it does,
            // this field comes out too.
            EXPECT_EQ(e.printer().texts().last().text, "otro") << c.caso << ": every field prints";
        }
        if (c.imprime && c.valor.trimmed().isEmpty()) {
            EXPECT_EQ(e.printer().texts().size(), 1) << c.caso << ": a blank value prints nothing";
        }
    }
}

TEST(ClsProcesadorImpresion, AMissingValueIsReportedByItsCounterAndPrintsNothing) {
    Entorno e;
    e.imagen("F.BMP");
    Procesador p(e);
    ASSERT_TRUE(p.cargar(pagina("A", "F.BMP", "S") + campo("A", 100, 100, 57, "T", "D", "N", 5)));
    // The page asks for counter 57 and the values hold just counter 1. The box ends with the
    // number looked for, and alignment D does not turn the missing value into a text of blanks.
    p.proc.ImprimirPagina(*valores({{1, "x"}}), "A", "T");
    ASSERT_EQ(e.titulos(), QStringList{"Valor Campo"});
    EXPECT_TRUE(e.textos()[0].endsWith(" Contador '57'")) << e.textos()[0];
    EXPECT_TRUE(e.printer().texts().isEmpty());
}

TEST(ClsProcesadorImpresion, APictureFieldDrawsThePictureAtTheTopOfItsLine) {
    Entorno e;
    e.imagen("F.BMP");
    const QString codigo = e.imagen("CODIGO.BMP", {192, 96});
    Procesador p(e);
    // For type B the value is the path of a picture. The length of 3 and the alignment do not cut
    // or pad it, and the position gets the same shift as a line of text.
    ASSERT_TRUE(p.cargar(pagina("A", "F.BMP", "S") + campo("A", 5000, 700, 9, "B", "D", "N", 3)));
    p.proc.ImprimirPagina(*valores({{9, " " + codigo + " "}}), "A", "T");
    // The file does not exist. Unlike a missing background, which shows a box on each sheet, a
    // missing picture field is passed over in silence.
    p.proc.ImprimirPagina(*valores({{9, e.dir.filePath("NADA.BMP")}}), "A", "T");
    p.proc.FinalizarDocumento();
    const auto ops = e.printer().pictures();
    ASSERT_EQ(ops.size(), 3) << "two backgrounds, one picture field";
    // Operation 0 is the first background and 2 the second, so 1 is the picture field; its 192
    // pixels at 15 twips make 2880.
    EXPECT_EQ(ops[1].x, 700);
    EXPECT_EQ(ops[1].y, topOfLine(5000));
    EXPECT_NEAR(ops[1].width, 2880, 0.5);
    EXPECT_TRUE(e.printer().texts().isEmpty());
    EXPECT_EQ(e.boxes->count(), 0) << "a picture field that cannot be drawn shows nothing";
}

TEST(ClsProcesadorImpresion, AFontThePrinterLacksGivesCourierAtTheProcessorsSize) {
    Entorno e;
    e.imagen("F.BMP");
    Procesador p(e);
    ASSERT_TRUE(p.cargar(pagina("A", "F.BMP", "S") + campo("A", 100, 100, 1, "T", "", "N", 5)));
    // The name is accepted as it is; the fallback shows up when the page prints, and it replaces
    // the face but keeps the size of 10.
    p.proc.TipoLetra("Nonexistent Face Qx");
    p.proc.TamañoLetra("10");
    p.proc.ImprimirPagina(*valores({{1, "iiiii"}}), "A", "T");
    p.proc.FinalizarDocumento();
    const auto texts = e.printer().texts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_EQ(texts[0].fontName, "COURIER");
    EXPECT_EQ(texts[0].fontSize, 10);
    RecordingPrinter check;
    check.setFontSize(10);
    check.setFontName("COURIER");
    // Narrow and wide letters must be equally wide, which shows that the name COURIER really leads
    // to a fixed-pitch face where the test runs and not to a proportional substitute.
    EXPECT_NEAR(check.textWidth("iiiii"), check.textWidth("MMMMM"), 0.01) << "a fixed-pitch face";
    EXPECT_EQ(texts[0].y, topOfLine(100, "COURIER", 10));
}

TEST(ClsProcesadorImpresion, TheTestPrintPutsEachFieldsDatumAndEndsTheDocument) {
    Entorno e;
    e.imagen("F.BMP");
    Procesador p(e);
    // The datum is the counter filled up with X to the field's length, whatever the alignment: 57
    // gives "57XXX" at length 5 and "57" at length 2. The six digits of 123456 do not fit in 4 and
    // give "XXXX" instead of a cut number. Length 0 prints nothing.
    ASSERT_TRUE(p.cargar(pagina("A", "F.BMP", "N") + campo("A", 100, 100, 57, "T", "D", "N", 5) +
                         campo("A", 300, 100, 57, "T", "D", "N", 2) + campo("A", 500, 100, 123456, "T", "D", "N", 4) +
                         campo("A", 700, 100, 57, "T", "D", "N", 0) + campo("A", 900, 100, 57, "B", "", "N", 5)));
    // The page is neither vital nor forced and prints all the same. No FinalizarDocumento follows,
    // because the test print ends the document itself.
    p.proc.ImprimirDePrueba("a");
    QStringList textos;
    for (const auto &t : e.printer().texts()) textos << t.text;
    EXPECT_EQ(textos, (QStringList{"57XXX", "57", "XXXX"}));
    EXPECT_EQ(e.printer().documents(), 1) << "ended by the test print";
    EXPECT_EQ(e.printer().pictures().size(), 1) << "the background; the picture field draws nothing";
    EXPECT_EQ(e.boxes->count(), 0);
}

TEST(ClsProcesadorImpresion, TheTitleNamesThePrintJobWhileThePagePrints) {
    Entorno e;
    e.imagen("F.BMP");
    Procesador p(e);
    ASSERT_TRUE(p.cargar(pagina("A", "F.BMP", "S")));
    // Gives the printer a name of its own first, so that putting it back can be told from merely
    // clearing it.
    e.printer().setDocumentName("antes");
    p.proc.ImprimirPagina(*valores({}), "A", "Modelo 036 - Ejemplar para la Administración");
    EXPECT_EQ(e.printer().documentName(), "antes") << "restored afterwards";
    p.proc.FinalizarDocumento();
    ASSERT_EQ(e.printer().operations.last().kind, Op::End);
    // The name is already restored when the document ends, so the End operation records "antes"
    // and not the title of the page.
    EXPECT_EQ(e.printer().operations.last().documentName, "antes");
    // The job takes the name it had when it started.
    p.proc.MAC_ImprimirListado(*valores({}), *core::Coleccion::create(), "A", 5, "sin filas");
    EXPECT_EQ(e.printer().documentName(), "antes");
}

TEST(ClsProcesadorImpresion, AFailedPrintIsKeptUntilTheNextDocument) {
    Entorno e;
    e.imagen("F.BMP");
    Procesador p(e);
    ASSERT_TRUE(p.cargar(pagina("A", "F.BMP", "S")));
    // Must be set before the first page, since the refusal concerns the start of a document. The
    // failure can be asked for after FinalizarDocumento and lasts until a later document succeeds.
    e.printer().refuseDocuments = true;
    p.proc.ImprimirPagina(*valores({}), "A", "T");
    p.proc.FinalizarDocumento();
    EXPECT_TRUE(p.proc.booFalloUltimoDocumento());
    EXPECT_FALSE(p.proc.falloUltimoDocumento().text({}).isEmpty());
    e.printer().refuseDocuments = false;
    p.proc.ImprimirPagina(*valores({}), "A", "T");
    p.proc.FinalizarDocumento();
    EXPECT_FALSE(p.proc.booFalloUltimoDocumento());
}

TEST(ClsProcesadorImpresion, FontSizeAndCopiesFromTexts) {
    ClsProcesadorImpresion p;
    // A blank name falls back to "COURIER", which is not the initial "COURIER NEW".
    p.TipoLetra("  ");
    EXPECT_EQ(p.strTipoLetra(), "COURIER");
    p.TipoLetra(" Arial ");
    EXPECT_EQ(p.strTipoLetra(), "Arial");
    p.TamañoLetra("10");
    EXPECT_EQ(p.dblTamañoLetra(), 10);
    // Size and copies follow the same rule: a text that is no number leaves the value as it was,
    // while an empty text sets it to 0.
    p.TamañoLetra("x");
    EXPECT_EQ(p.dblTamañoLetra(), 10);
    p.TamañoLetra("");
    EXPECT_EQ(p.dblTamañoLetra(), 0);
    p.Copias("3");
    EXPECT_EQ(p.lngCopias(), 3);
    p.Copias("tres");
    EXPECT_EQ(p.lngCopias(), 3);
    p.Copias("");
    EXPECT_EQ(p.lngCopias(), 0);
    p.strImpresora("  Oficina ");
    EXPECT_EQ(p.strImpresora(), "Oficina");
    p.strRutaArchivo(" /tmp/x ");
    EXPECT_EQ(p.strRutaArchivo(), "/tmp/x");
}

TEST(ClsProcesadorImpresion, InspectionTextsOfPagesAndFieldsThatAreNotThere) {
    Entorno e;
    Procesador p(e);
    ASSERT_TRUE(p.cargar(pagina("A", "F.BMP", "S", "") + campo("A", 1, 2, 3, "T", "", "S", 1)));
    EXPECT_EQ(p.proc.strPaginaGrid(1), "A\tPágina A\tF.BMP\tS\t");
    // Pages and fields are counted from 1, so field 2 of a page with one field, and pages 0 and 2
    // of a single page, lie outside. These requests return an empty text, or 0 for the count,
    // without a box.
    EXPECT_EQ(p.proc.strCamposGrid("a", 2), "");
    EXPECT_EQ(p.proc.strCodigoPagina(0), "");
    EXPECT_EQ(p.proc.strCodigoPagina(2), "");
    EXPECT_EQ(p.proc.lngNumCampos("Z"), 0);
    EXPECT_EQ(e.boxes->count(), 0);
    // The two grid texts do report a page that is not there, each with its own title, and still
    // return an empty text. The box count is checked just before, to keep these apart from the
    // silent requests.
    EXPECT_EQ(p.proc.strPaginaGrid(2), "");
    EXPECT_EQ(p.proc.strCamposGrid("Z", 1), "");
    EXPECT_EQ(e.titulos(), (QStringList{"Grid Página", "Grid Campos"}));
}
