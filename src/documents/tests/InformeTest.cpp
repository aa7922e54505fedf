// The report printer of the additional sheets, on recording printers and
// to a PDF file.
#include "Fixture.h"

#include "documents/B_Utilidades_Comun.h"
#include "documents/clsInformeBase.h"
#include "device/RecordingPrinter.h"

#include <QDate>
#include <QProcess>
#include <QRegularExpression>

namespace {

using namespace documents;
using Op = device::RecordingPrinter::Operation;
using testing_support::ScopedRecordingBoxes;

// The text ends with a line break too, so lines(3) is "L1\r\nL2\r\nL3\r\n". The tests count on
// that last break adding no printed line: lines(70) must give 70 body lines.
QString lines(int count, const QString &prefix = QStringLiteral("L")) {
    QString t;
    for (int i = 1; i <= count; ++i) t += prefix + QString::number(i) + QStringLiteral("\r\n");
    return t;
}

class Report : public ::testing::Test {
protected:
    device::RecordingPrinter &printer() { return *printers.current(); }
    // The body lines of running text: 9 points, not bold, above the footer.
    QList<Op> body(double footerRule = 15500) {
        // The limit keeps out the footer text, which lies below the rule. The default is the
        // portrait rule, so a landscape test has to pass its own, 10500.
        QList<Op> out;
        for (const Op &op : printer().texts())
            if (op.fontSize == 9 && !op.bold && op.y < footerRule) out << op;
        return out;
    }
    // Positions are compared exactly, and the matches come in printing order, so for a text
    // printed once on each page the index is the page number less one.
    QList<Op> at(double x, double y) {
        QList<Op> out;
        for (const Op &op : printer().texts())
            if (op.x == x && op.y == y) out << op;
        return out;
    }
    // Builds a running-text report that has not printed yet, so a test can still change its
    // language or footer before Inicializar() does the printing. Orientation 1 is portrait, 2
    // landscape.
    std::unique_ptr<clsInformeBase> texto(const QString &t, int orientacion = 1) {
        auto r = std::make_unique<clsInformeBase>();
        r->m_Texto = t;
        r->Orientacion = orientacion;
        r->strTitulo = QStringLiteral("Contestación a Requerimiento");
        r->strSubTitulo = QStringLiteral("Alegaciones: hojas adicionales");
        r->AddLineaCabecera();
        r->AddItemCabecera(QStringLiteral("NIF: "), 5);
        r->AddItemCabecera(QStringLiteral("12345678Z"), 10);
        r->AddItemCabecera(QStringLiteral(" - "), 3);
        // Longer than its 40 places on purpose, so that the header shows a cut as well as the
        // padding of the shorter items.
        r->AddItemCabecera(QStringLiteral("Un nombre de más de cuarenta caracteres de largo"), 40);
        r->ModoTexto = true;
        return r;
    }

    ScopedRecordingBoxes boxes;
    device::ScopedRecordingPrinters printers;
};

TEST_F(Report, PortraitPagesOfSixtyFiveLinesWithTrueTotals) {
    auto r = texto(lines(70));
    r->Inicializar();
    EXPECT_EQ(r->intLineasPagina(), 65);
    // 65 lines fill page 1 and the other five open page 2.
    EXPECT_EQ(r->intPaginas(), 2);
    EXPECT_EQ(printer().pagesPerDocument(), QList<int>{2});
    const QList<Op> b = body();
    // Stops the test here if lines are missing, because the indexes 64 and 65 are read next.
    ASSERT_EQ(b.size(), 70);
    EXPECT_EQ(b[64].text, QStringLiteral("L65"));
    EXPECT_LT(b[65].y, b[64].y);  // line 66 opens page 2
    // Every body line ends above the footer rule.
    for (const Op &op : b) EXPECT_LT(op.y + printer().textHeight(QStringLiteral("[")), 15500);
    const QList<Op> rules = at(100, 15500), footers = at(100, 15800);
    ASSERT_EQ(rules.size(), 2);
    EXPECT_EQ(rules[0].text, QString(118, u'_'));
    ASSERT_EQ(footers.size(), 2);
    const QString date = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The first footer already shows the total, so the pages must be counted before that footer is
    // printed.
    EXPECT_EQ(footers[0].text, date + QString(80, u' ') + QStringLiteral("Pág. 1 / 2"));
    EXPECT_EQ(footers[1].text, date + QString(80, u' ') + QStringLiteral("Pág. 2 / 2"));
    // The header on each page: the items cut or padded to their widths.
    int headers = 0;
    // Each item fills its width and one blank follows it: "12345678Z" is padded to 10, then comes
    // the blank, then " - ", which makes three blanks before the dash. The name is cut after 40
    // characters, the last of them a blank, hence the two at the end.
    for (const Op &op : printer().texts())
        if (op.text == QStringLiteral("NIF:  12345678Z   -  Un nombre de más de cuarenta caracteres  ")) ++headers;
    EXPECT_EQ(headers, 2);
    EXPECT_EQ(printer().documents(), 1);
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(Report, LandscapeAndBasqueFooter) {
    // A landscape line takes 130 characters, so the 150 x's print as 130 and 20. With the other 45
    // that makes 47 lines, 40 on page 1 and 7 on page 2.
    auto r = texto(QString(150, u'x') + QStringLiteral("\r\n") + lines(45), 2);
    r->strIdioma = QStringLiteral("EUS");
    r->Inicializar();
    EXPECT_EQ(r->intLineasPagina(), 40);
    const QList<Op> b = body(10500);
    ASSERT_GE(b.size(), 2);
    EXPECT_EQ(b[0].text, QString(130, u'x'));
    EXPECT_EQ(b[1].text, QString(20, u'x'));
    EXPECT_EQ(b.size(), 47);
    EXPECT_EQ(r->intPaginas(), 2);
    const QList<Op> footers = at(100, 10800);
    ASSERT_EQ(footers.size(), 2);
    // Basque turns the date year first and the page word into "Orr."; the wider page puts 125
    // blanks between them instead of 80.
    EXPECT_EQ(footers[1].text, QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")) + QString(125, u' ') +
                                   QStringLiteral("Orr. 2 / 2"));
    EXPECT_EQ(at(100, 10500)[0].text, QString(150, u'_'));
}

TEST_F(Report, LinesAreCutByTheLibrarysRule) {
    struct Case {
        QString text;
        QStringList printed;
    };
    // A portrait line holds 100 characters. Text without blanks is cut right there, and a lone \r
    // or \n ends a line just as the pair does. In the last case the 95 letters and the blank make
    // 96, "palabra" would reach 103, so the cut falls after the blank, which stays on the first
    // line.
    const Case cases[] = {
        {QString(150, u'a'), {QString(100, u'a'), QString(50, u'a')}},
        {QStringLiteral("ab\rcd\nef"), {"ab", "cd", "ef"}},
        {QString(95, u'a') + QStringLiteral(" palabra final"),
         {QString(95, u'a') + u' ', QStringLiteral("palabra final")}},
    };
    for (const Case &c : cases) {
        // The cases share one recorder, so without this the lines of the case before would be
        // counted again.
        printer().clear();
        auto r = texto(c.text);
        r->Inicializar();
        QStringList got;
        for (const Op &op : body()) got << op.text;
        EXPECT_EQ(got, c.printed) << c.text.toStdString();
    }
}

TEST_F(Report, TheEstimateOfTheLines) {
    EXPECT_EQ(clsInformeBase::CalcularNumLineas(QString(250, u'a'), 100), 3);
    // The estimate may lie above what is printed: 150 characters count as 3 lines here, yet at a
    // width of 100 they print as two.
    EXPECT_EQ(clsInformeBase::CalcularNumLineas(QString(150, u'a'), 100), 3);
    EXPECT_EQ(clsInformeBase::CalcularNumLineas(QStringLiteral("ab\r\ncd"), 100), 2);
}

TEST_F(Report, FooterLineReplacesDateAndPage) {
    auto r = texto(lines(3));
    r->strLineaPie = QStringLiteral("Pie propio");
    r->Inicializar();
    ASSERT_EQ(at(100, 15800).size(), 1);
    EXPECT_EQ(at(100, 15800)[0].text, QStringLiteral("Pie propio"));
    // The own footer text takes the place of date and page number only; the rule above it is still
    // printed.
    EXPECT_EQ(at(100, 15500).size(), 1);
}

// A report in column mode. The values of a row are added in the order of the columns, and the last
// argument of AddCol says whether the column is totalled. The third column holds only zeros, to
// get a total of zero.
std::unique_ptr<clsInformeBase> columnas(int rows) {
    auto r = std::make_unique<clsInformeBase>();
    r->AddCol(QStringLiteral("Concepto"), 10, B_Utilidades_Comun::kIzquierda, 0, 0, false);
    r->AddCol(QStringLiteral("Importe"), 12, B_Utilidades_Comun::kDerecha, B_Utilidades_Comun::kImporte, 0, true);
    r->AddCol(QStringLiteral("Cero"), 6, B_Utilidades_Comun::kDerecha, 99, 0, true);
    r->Literal_Total = QStringLiteral("Total");
    auto datos = core::Coleccion::create();
    for (int i = 0; i < rows; ++i) {
        auto fila = core::Coleccion::create();
        fila->Add(QStringLiteral("C%1").arg(i));
        fila->Add(core::Currency::fromUnits(1000));
        fila->Add(QStringLiteral("0"));
        datos->Add(fila);
    }
    r->Datos(datos);
    return r;
}

TEST_F(Report, ColumnModePagesAndTotals) {
    auto none = columnas(0);
    none->Inicializar();
    // Without rows nothing at all reaches the printer, not even a header or a footer.
    EXPECT_TRUE(printer().operations.isEmpty());

    // 33 rows fit on the first page, so 34 is the smallest number that needs a second.
    auto r = columnas(34);
    r->Inicializar();
    EXPECT_EQ(r->intPaginas(), 2);
    QList<Op> rows;
    for (const Op &op : printer().texts())
        if (op.fontSize == 8 && !op.bold) rows << op;
    ASSERT_EQ(rows.size(), 34);
    EXPECT_LT(rows[33].y, rows[32].y);  // row 34 opens page 2
    // Each column is its width plus one blank: "C0" padded to 10, the amount set right in 12, "0"
    // set right in 6.
    EXPECT_EQ(rows[0].text,
              QStringLiteral("C0         ") + QStringLiteral("    1.000,00 ") + QStringLiteral("     0 "));
    QString totals;
    for (const Op &op : printer().texts())
        if (op.text.contains(QStringLiteral("Total"))) totals = op.text;
    // The label centred in the first column without a total; a total that
    // prints "0" is blank.
    EXPECT_EQ(totals, QStringLiteral("  Total    ") + QStringLiteral("   34.000,00 ") + QStringLiteral("       "));
    EXPECT_EQ(at(100, 15800).size(), 2);
    EXPECT_TRUE(at(100, 15800)[1].text.endsWith(QStringLiteral("Pág. 2 / 2")));
}

TEST_F(Report, GoesOnInTheDocumentItFindsOpen) {
    // One page is printed and a second begun before the report starts. The report must use that
    // second page without a page break of its own, or three pages would be counted.
    printer().printLine(QStringLiteral("page of the document"));
    printer().newPage();
    auto r = texto(lines(3));
    r->Inicializar();
    EXPECT_TRUE(printer().documentOpen());
    // The report leaves the document open, so whoever opened it has to end it.
    printer().endDocument();
    EXPECT_EQ(printer().pagesPerDocument(), QList<int>{2});
}

TEST(ReportToPdf, HasExactlyThePagesItCounts) {
    ScopedRecordingBoxes boxes;
    QTemporaryDir folder;
    device::setPdfFolder(folder.path());
    device::setCurrentPrinter(device::createQtPrinter(QStringLiteral("PDF")));
    auto r = std::make_unique<clsInformeBase>();
    // 300 z's without a blank are cut into three lines, which gives 143 lines in all: 65, 65 and
    // 13 on three pages.
    r->m_Texto = lines(140) + QString(300, u'z');
    r->strTitulo = QStringLiteral("Informe");
    r->ModoTexto = true;
    r->Inicializar();
    // Read before the current printer is replaced, because the name is asked of that printer.
    const QString pdf = device::currentPrinter().lastOutputFile();
    device::setCurrentPrinter(nullptr);
    device::setPdfFolder(QString());
    ASSERT_FALSE(pdf.isEmpty());
    QProcess info;
    // Needs the pdfinfo program on the machine; if it cannot be started, the wait below returns
    // false and the test fails. It has to run while the temporary folder still exists.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(20000));
    const QString out = QString::fromUtf8(info.readAllStandardOutput());
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(out);
    ASSERT_TRUE(match.hasMatch()) << out.toStdString();
    EXPECT_EQ(match.captured(1).toInt(), r->intPaginas());
    EXPECT_EQ(r->intPaginas(), 3);
}

}  // namespace
