// The printing of the three documents over the built page layouts, on
// recording printers (and once to a PDF file): the pages and the sheets of
// each copy, the listing rows, the sheet counts, and the boxes of a print
// that cannot be made.
#include "Fixture.h"

#include "documents/F_IMPRESORA.h"
#include "documents/F_REQUER.h"
#include "documents/ImpresionDocumento.h"
#include "documents/clsDocumento.h"
#include "documents/clsRequerimiento.h"
#include "printing/ClsProcesadorImpresion.h"
#include "device/RecordingPrinter.h"
#include "messages/clsGestorMensajes.h"
#include "platform/Desktop.h"
#include "testing/ModalDialogs.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>

namespace {

using namespace documents;
using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
using documents_test::DocumentRun;
using Op = device::RecordingPrinter::Operation;
using testing_support::ScopedRecordingBoxes;

// n lines "<prefix>1" .. "<prefix>n", each ended by CR LF.
QString lineas(int n, const QString &prefijo) {
    // The last line gets its CR LF too, so a text of n lines ends in a line break, and n = 0 gives
    // an empty string. Tests that need a text without a final break append it by hand.
    QString t;
    for (int i = 1; i <= n; ++i) t += prefijo + QString::number(i) + QStringLiteral("\r\n");
    return t;
}

// A fixed date, so the signature checks can compare with a constant such as "Bilbo 01/02/2026".
// The print button test does not use it, because there the options dialog supplies the date.
QString fecha() { return QStringLiteral("01/02/2026"); }

// One printed sheet of a recording: the page picture's width tells its
// code (the test's pictures are as many twips wide as their code), and its
// texts by size: 8 points on the layout pages, 9 on the additional sheets.
struct Hoja {
    int codigo = 0;  // 0: an additional sheet
    QStringList textos;
    QStringList cuerpo;  // running text of an additional sheet (9 points, not bold)
    // Bold texts in the order they were printed. On an additional sheet the tests read index 0 as
    // the document title, 1 as the subtitle and 2 as the taxpayer line, so a new bold text placed
    // before these would shift them.
    QStringList negritas;
    // Compares whole texts, so "A1" is not found in "A17". The printed text is trimmed but the
    // argument is not, so an argument with outer blanks can't match, and an empty argument matches
    // a text made of blanks alone.
    bool contiene(const QString &t) const {
        for (const QString &s : textos)
            if (s.trimmed() == t) return true;
        return false;
    }
};
// One copy as printed, from its start to its End operation, with its sheets in print order.
struct Documento {
    QList<Hoja> hojas;
};

// Rebuilds the printed copies from the flat list of operations. Pictures and texts collect in the
// current sheet, a page break closes it, and End closes the copy. Operations after the last End
// are not returned, so a copy that was not finished does not count as a document.
QList<Documento> documentos(const device::RecordingPrinter &p) {
    QList<Documento> out;
    Documento actual;
    Hoja hoja;
    bool algo = false;
    // Stores the sheet when something was drawn on it and starts a blank one. Because of the flag,
    // a page break directly followed by End adds no empty sheet, and the sheet counts in the tests
    // stay exact.
    auto cerrarHoja = [&] {
        if (algo) actual.hojas << hoja;
        hoja = Hoja();
        algo = false;
    };
    for (const Op &op : p.operations) {
        switch (op.kind) {
        case Op::Picture:
            // The first picture gives the sheet its code; a later picture on the same sheet, such
            // as a draft mark, leaves it alone. Without a picture the code stays 0, which is how
            // an additional sheet is told from a layout page.
            if (hoja.codigo == 0) hoja.codigo = qRound(op.width);
            algo = true;
            break;
        case Op::Text:
            hoja.textos << op.text;
            // The body of a sheet is recognised by its style and position: 9 points, not bold and
            // above 15500. Texts lower down still go to textos but stay out of cuerpo, so the
            // tests can compare cuerpo with the exact lines expected.
            if (op.fontSize == 9 && !op.bold && op.y < 15500) hoja.cuerpo << op.text;
            if (op.bold) hoja.negritas << op.text;
            algo = true;
            break;
        case Op::PageBreak: cerrarHoja(); break;
        case Op::End:
            // The last sheet of a copy is closed here, since no page break has to follow it. A
            // copy without sheets is dropped, so a list size of 1 means that something was really
            // drawn.
            cerrarHoja();
            if (!actual.hojas.isEmpty()) out << actual;
            actual = Documento();
            break;
        }
    }
    return out;
}

// Reduces a copy to the sequence of its sheets: {3, 0, 0, 4, 0} is page 3 with two additional
// sheets, then page 4 with one.
QList<int> codigos(const Documento &d) {
    QList<int> out;
    for (const Hoja &h : d.hojas) out << h.codigo;
    return out;
}

// GoogleTest builds a new fixture object for each test, so the library folder, the recording
// printers and the boxes start empty. Within one test they accumulate, which is why the loops over
// cases clear the printer and the boxes themselves.
class Printing : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can rely on
        // the managers of VARGLOBAL without checking them again.
        ASSERT_TRUE(run.started);
        // Pictures as wide in twips as their page code (1440 dots an inch).
        for (int codigo : {1, 2, 3, 4, 11, 12, 13, 14}) {
            QImage imagen(codigo, 4, QImage::Format_RGB32);
            imagen.fill(Qt::white);
            // 1440 dots an inch divided by 0.0254 metres is 56692.9, rounded to 56693 dots per
            // metre. One dot is then one twip, and the picture for code 13 prints 13 wide, which
            // documentos() rounds back to 13.
            imagen.setDotsPerMeterX(56693);
            imagen.setDotsPerMeterY(56693);
            // The code is padded to two digits, so 1 becomes DA01.BMP and 11 becomes DA11.BMP. The
            // target folder exists because the LibraryFolder constructor creates it.
            ASSERT_TRUE(imagen.save(
                run.path() + QStringLiteral("/_DA/_WMF/DA%1.BMP").arg(codigo, 2, 10, QLatin1Char('0')), "BMP"));
        }
    }

    // A document of the kind holding the given values.
    ColeccionPtr documento(const QString &tipo, const QList<std::pair<QString, QString>> &valores) {
        // The kind must be one that claseDocumento knows, because the result is dereferenced
        // directly. Property names are given in short form and strPropiedad completes them; the
        // PDF test, which sets its values without this helper, writes full names such as
        // CONT_CON_ALEG.
        const ClaseDocumento &c = *claseDocumento(tipo);
        auto objeto = Coleccion::create();
        VARGLOBAL::objGestorObjetos->booCrearObjeto(c.tipo->strObjeto, *objeto);
        for (const auto &[propiedad, valor] : valores) {
            Variant v = valor;
            VARGLOBAL::objGestorObjetos->AsignarValor(c.tipo->strObjeto, c.strPropiedad(propiedad), v, *objeto);
        }
        auto d = Coleccion::create();
        // The object is stored under its own object name, the same key that valor() looks up and
        // that TestDocumento uses when it loads a document.
        d->Add(objeto, c.tipo->strObjeto);
        return d;
    }
    // Reads a property back from the document. After a print this shows what Imprimir wrote into
    // the caller's own collection, as the signature test does.
    QString valor(const QString &tipo, Coleccion &d, const QString &propiedad) {
        const ClaseDocumento &c = *claseDocumento(tipo);
        Variant v = QString();
        VARGLOBAL::objGestorObjetos->RecuperarValor(c.tipo->strObjeto, c.strPropiedad(propiedad), v,
                                                    *d.Item(c.tipo->strObjeto).as<Coleccion>());
        return v.toString();
    }
    // The taxpayer's NIF and name are fixed here, and the header line of the additional sheets is
    // checked against them. A test that needs other values builds its own ImpresionDocumento.
    bool imprimir(const QString &tipo, Coleccion &d, int copias = 1, const QString &idioma = QStringLiteral("C"),
                  const QString &lugar = QStringLiteral(" BILBO "),
                  const QString &impresora = QStringLiteral("LASER")) {
        ImpresionDocumento impresion(*claseDocumento(tipo), idioma, QStringLiteral("Título"));
        return impresion.Imprimir(d, {lugar, fecha(), impresora, int16_t(copias)}, QStringLiteral("12345678Z"),
                                  QStringLiteral("Ane Etxeberria"));
    }
    int16_t hojas(const QString &tipo, const QString &resto) {
        return ImpresionDocumento(*claseDocumento(tipo), QStringLiteral("C"), QString())
            .intHojasAdicionales(resto, false);
    }
    device::RecordingPrinter &laser() { return *printers.printer(QStringLiteral("LASER")); }
    // Added to failure messages, so that an unexpected box shows its title and text and not just a
    // wrong count.
    QString textoCajas() {
        QStringList t;
        for (const auto &b : boxes->boxes()) t << b.title + QStringLiteral(": ") + b.text;
        return t.join(u'\n');
    }

    // The order of these three members matters: they are built from top to bottom and destroyed in
    // reverse. Boxes and printers are therefore already recording when the run starts, and stay in
    // place until the run has been finished.
    ScopedRecordingBoxes boxes;
    device::ScopedRecordingPrinters printers{{QStringLiteral("LASER"), QStringLiteral("COLOR")}};
    DocumentRun run;
};

// The reply's page takes 17 allegation lines and 6 documentation lines. Each text that overflows
// starts a sheet of its own: 18 and 7 lines leave one line of each, yet print two sheets, {11, 0,
// 0}, and not one shared sheet.
TEST_F(Printing, AReplyPrintsItsPageWithBothTextsThenTheSheetsOfWhatDidNotFit) {
    struct Case {
        const char *tipo, *idioma;
        int alegaciones, documentacion;
        QList<int> hojas;  // codes of the sheets of the one copy
        int enPagina;      // allegation lines on the page
        QStringList subtitulos;
    };
    const Case cases[] = {
        {"REQUERIMIENTO", "C", 17, 6, {1}, 17, {}},
        {"REQUERIMIENTO", "C", 20, 3, {1, 0}, 17, {"Alegaciones: hojas adicionales"}},
        {"REQUERIMIENTO", "C", 2, 7, {1, 0}, 2, {"Documentación: hojas adicionales"}},
        {"REQUERIMIENTO", "E", 18, 7, {11, 0, 0}, 17, {"Alegazioak: orri gehigarriak", "Agiria: orri gehigarriak"}},
        {"RECTIFICACION", "C", 1, 0, {2}, 1, {}},
        {"RECTIFICACION", "E", 0, 1, {12}, 0, {}},
    };
    for (const Case &c : cases) {
        const QString tipo = QString::fromLatin1(c.tipo);
        // The printer still holds the previous case's recording; without this the check for
        // exactly one document would fail from the second case on.
        laser().clear();
        boxes->clear();
        ColeccionPtr d =
            documento(tipo, {{"CON_ALEG", lineas(c.alegaciones, "A")}, {"CON_DOC", lineas(c.documentacion, "D")}});
        EXPECT_TRUE(imprimir(tipo, *d, 1, QString::fromLatin1(c.idioma)));
        const auto docs = documentos(laser());
        ASSERT_EQ(docs.size(), 1) << c.tipo << c.alegaciones;
        EXPECT_EQ(codigos(docs[0]), c.hojas) << c.tipo << c.alegaciones;
        const Hoja &pagina = docs[0].hojas[0];
        // The equality works both ways: lines up to the limit must be on the page and those beyond
        // it must not. With 20 allegation lines A17 has to be found and A18 to A20 have to be
        // missing.
        for (int i = 1; i <= 20; ++i)
            EXPECT_EQ(pagina.contiene(QStringLiteral("A%1").arg(i)), i <= c.enPagina) << c.alegaciones << " A" << i;
        for (int i = 1; i <= 7; ++i)
            EXPECT_EQ(pagina.contiene(QStringLiteral("D%1").arg(i)), i <= std::min(6, c.documentacion)) << " D" << i;
        QStringList subtitulos;
        // Starts at 1 to leave out the layout page. value(1) gives an empty string when a sheet
        // has no second bold text, so a missing subtitle shows up as a difference in the
        // comparison below.
        for (int i = 1; i < docs[0].hojas.size(); ++i) subtitulos << docs[0].hojas[i].negritas.value(1);
        EXPECT_EQ(subtitulos, c.subtitulos);
        EXPECT_EQ(boxes->count(), 0) << textoCajas().toStdString();
    }
    // The sheets go on from the first line that did not fit.
    const auto docs = documentos(laser());
    // The recording still holds the last case of the table, a rectification with a single
    // documentation line, and that prints one page without additional sheets.
    EXPECT_EQ(docs[0].hojas.size(), 1);
}

// With 20 and 7 lines the page keeps A1 to A17 and D1 to D6, so the first sheet must begin at A18
// and the second hold D7 alone. A line lost or printed twice at the cut would show here.
TEST_F(Printing, TheSheetsContinueTheTextUnderTheTitleAndTheTaxpayer) {
    ColeccionPtr d =
        documento(QStringLiteral("REQUERIMIENTO"), {{"CON_ALEG", lineas(20, "A")}, {"CON_DOC", lineas(7, "D")}});
    ASSERT_TRUE(imprimir(QStringLiteral("REQUERIMIENTO"), *d));
    const auto docs = documentos(laser());
    ASSERT_EQ(docs.size(), 1);
    ASSERT_EQ(codigos(docs[0]), (QList<int>{1, 0, 0}));
    EXPECT_EQ(docs[0].hojas[1].cuerpo, (QStringList{"A18", "A19", "A20"}));
    EXPECT_EQ(docs[0].hojas[2].cuerpo, (QStringList{"D7"}));
    EXPECT_EQ(docs[0].hojas[1].negritas.value(0), QStringLiteral("Contestación a Requerimiento"));
    EXPECT_TRUE(docs[0].hojas[1].negritas.value(2).startsWith(QStringLiteral("NIF:  12345678Z   -  Ane Etxeberria")));

    // In Basque, with a name and a NIF longer than the header's items.
    laser().clear();
    ImpresionDocumento impresion(*claseDocumento(QStringLiteral("RECURSO")), QStringLiteral("E"), QString());
    ColeccionPtr r = documento(QStringLiteral("RECURSO"), {{"ALEGACION", lineas(15, "A")}});
    // Both values exceed their place in the header. The NIF has 14 characters and is cut to 10,
    // X123456789; the name has 48 and is cut to 40, which drops the final FIN. A shorter NIF is
    // padded instead: the 9 characters checked above are followed by one blank more before the
    // dash.
    ASSERT_TRUE(impresion.Imprimir(*r, {QStringLiteral("BILBO"), fecha(), QStringLiteral("LASER"), 1},
                                   QStringLiteral("X1234567890123"), QString(45, u'n') + QStringLiteral("FIN")));
    const auto recurso = documentos(laser());
    ASSERT_EQ(recurso.size(), 1);
    // The appeal's first page takes 14 allegation lines, so the 15th goes to a sheet. That sheet
    // comes directly after its own page and before the documentation page, which prints although
    // the document has no documentation.
    ASSERT_EQ(codigos(recurso[0]), (QList<int>{13, 0, 14}));
    const QStringList &cabecera = recurso[0].hojas[1].negritas;
    EXPECT_EQ(cabecera.value(0), QStringLiteral("Berraztertzeko errekurtsoa"));
    EXPECT_EQ(cabecera.value(1), QStringLiteral("Alegazioak: orri gehigarriak"));
    EXPECT_EQ(cabecera.value(2), QStringLiteral("IFZ:  X123456789  -  ") + QString(40, u'n') + u' ');
    EXPECT_EQ(recurso[0].hojas[1].cuerpo, (QStringList{"A15"}));
    EXPECT_EQ(boxes->count(), 0) << textoCajas().toStdString();
}

TEST_F(Printing, ListingRowsPadTheShorterTextAndKeepAFinalLineBreakAsAnEmptyLine) {
    ImpresionDocumento impresion(*claseDocumento(QStringLiteral("REQUERIMIENTO")), QStringLiteral("C"), QString());
    const PaginaDocumento &pagina = impresionClase(QStringLiteral("REQUERIMIENTO"))->paginas[0];
    struct Case {
        QString alegaciones, documentacion;
        // k58 and k59 are the two listing columns from top to bottom, and restos is what is left
        // of each text, allegations first. Both columns must have the same length, since the
        // shorter text is filled up with empty rows.
        QStringList k58, k59, restos;
    };
    // A listing line takes 100 characters, so 105 split into 100 and 5. With a blank earlier in
    // the line the cut falls after it and the blank stays on the first row: 60 letters and the
    // blank, then the other 60.
    const Case cases[] = {
        {"a\r\nb\r\nc\r\n", "d", {"a", "b", "c", ""}, {"d", "", "", ""}, {"", ""}},
        {"a\r\nb\r\nc", "", {"a", "b", "c"}, {"", "", ""}, {"", ""}},
        // Lone line feeds (typed text) and lone carriage returns end lines
        // and drop no character.
        {"uno\ndos\rtres", "x\n\ny", {"uno", "dos", "tres"}, {"x", "", "y"}, {"", ""}},
        {QString(100, u'a') + QString(5, u'b'), "", {QString(100, u'a'), "bbbbb"}, {"", ""}, {"", ""}},
        {QString(60, u'a') + u' ' + QString(60, u'b'),
         "",
         {QString(60, u'a') + u' ', QString(60, u'b')},
         {"", ""},
         {"", ""}},
        {"   ", " x ", {""}, {" x "}, {"", ""}},
        {lineas(17, "A"), lineas(7, "D"), {}, {}, {"\r", "D7\r\n\r"}},
    };
    for (const Case &c : cases) {
        ColeccionPtr d =
            documento(QStringLiteral("REQUERIMIENTO"), {{"CON_ALEG", c.alegaciones}, {"CON_DOC", c.documentacion}});
        Coleccion filas;
        QStringList restos;
        ASSERT_TRUE(impresion.CargarListado(pagina, *d->Item("CONTESTACION").as<Coleccion>(), filas, restos));
        // In the overflowing case the 17 allegation lines fit exactly and still leave "\r" as
        // their rest. The sheet count treats that rest as 0 sheets, so a full page is not followed
        // by an empty one.
        EXPECT_EQ(restos, c.restos) << c.alegaciones.toStdString();
        // An empty k58 marks the case that fills the page. Its rests are already compared above,
        // and of its rows just the number is checked, 17, the page's limit.
        if (c.k58.isEmpty()) {
            EXPECT_EQ(filas.Count(), 17);
            continue;
        }
        QStringList k58, k59;
        for (const Variant &f : filas) {
            k58 << f.as<Coleccion>()->Item("K_58").toString();
            k59 << f.as<Coleccion>()->Item("K_59").toString();
        }
        EXPECT_EQ(k58, c.k58) << c.alegaciones.toStdString();
        EXPECT_EQ(k59, c.k59) << c.alegaciones.toStdString();
    }
    // When both texts are blank there is nothing to list: the call returns false and adds no row.
    // One text with content is enough for a listing, as the case of "   " with " x " shows.
    ColeccionPtr vacio = documento(QStringLiteral("REQUERIMIENTO"), {{"CON_ALEG", "  "}, {"CON_DOC", ""}});
    Coleccion filas;
    QStringList restos{"x"};
    EXPECT_FALSE(impresion.CargarListado(pagina, *vacio->Item("CONTESTACION").as<Coleccion>(), filas, restos));
    EXPECT_EQ(filas.Count(), 0);
}

TEST_F(Printing, SheetCountsFollowThePrintingsOwnCutting) {
    // 64 lines leave room for exactly one more on a sheet of 65, so the line added after them
    // decides the count: if it prints as one line the result is 1 sheet, if it wraps into two the
    // total is 66 and the result is 2.
    const QString corto = lineas(64, "L");
    struct Case {
        QString resto;
        int hojas;
    };
    // The limits are 65 lines for one sheet and 130 for two, and the break after the last line
    // opens no further sheet. In the wrapped case, 63 lines plus 60, 100 and 30 characters make 66
    // lines. A rest made of breaks and blanks counts as 0, whereas a last line without a break
    // still counts.
    const Case cases[] = {
        {lineas(65, "L"), 1},
        {lineas(66, "L"), 2},
        {corto + QString(150, u'x') + QStringLiteral("\r\n"), 2},  // 150 characters: two lines
        {corto + QString(100, u'x') + QStringLiteral("\r\n"), 2},  // 100: the break makes a line of its own
        {corto + QString(99, u'x') + QStringLiteral("\r\n"), 1},
        // 190 characters with one blank at 60 print as 3 lines.
        {lineas(63, "L") + QString(59, u'x') + u' ' + QString(130, u'y') + QStringLiteral("\r\n"), 2},
        {lineas(130, "L"), 2},
        {lineas(131, "L"), 3},
        {QStringLiteral("sin salto"), 1},
        {QStringLiteral("\r"), 0},
        {QStringLiteral("\r\n \r\n\n"), 0},
        {QString(), 0},
    };
    for (const Case &c : cases) EXPECT_EQ(hojas(QStringLiteral("RECURSO"), c.resto), c.hojas) << c.resto.size();
}

TEST_F(Printing, AnAppealStatesOnEachPageTheSheetsThatFollowIt) {
    struct Case {
        QString alegaciones, documentacion;
        QString k104, k112;
        QList<int> hojas;
    };
    // The appeal's pages take 14 allegation and 16 documentation lines. In the second case 66
    // allegation lines remain, one more than a sheet holds, so K_104 states 2; one documentation
    // line remains, so the other page states 1.
    const Case cases[] = {
        {lineas(14, "A"), lineas(16, "D"), "", "", {3, 4}},
        {lineas(14, "A") + lineas(66, "B"), lineas(17, "D"), "2", "1", {3, 0, 0, 4, 0}},
        // Exactly the page's lines and a line break: no sheet follows.
        {lineas(14, "A"), lineas(16, "D") + QStringLiteral("\r\n"), "", "", {3, 4}},
        {QStringLiteral("   "), QString(), "", "", {3, 4}},
    };
    for (const Case &c : cases) {
        laser().clear();
        boxes->clear();
        ColeccionPtr d = documento(QStringLiteral("RECURSO"), {{"ALEGACION", c.alegaciones}, {"DOC", c.documentacion}});
        ASSERT_TRUE(imprimir(QStringLiteral("RECURSO"), *d));
        const auto docs = documentos(laser());
        ASSERT_EQ(docs.size(), 1);
        EXPECT_EQ(codigos(docs[0]), c.hojas) << c.k104.toStdString();
        const Hoja &alegaciones = docs[0].hojas.first();
        // The position of the documentation page depends on how many allegation sheets come before
        // it: index 1 without sheets, index 3 after two. It is therefore looked up by its code.
        const Hoja &documentacion = docs[0].hojas[codigos(docs[0]).indexOf(4)];
        // With no sheets expected, k104 is empty and the call asks for a blank text. The check
        // then requires that the page printed none, so the count must be left out and not printed
        // as blanks.
        EXPECT_EQ(alegaciones.contiene(c.k104), !c.k104.isEmpty());
        if (!c.k112.isEmpty()) {
            // Accepts a 1 with blanks before it, as in a right-aligned number, and expects it in
            // exactly two fields. The 1 is part of the pattern, so a case with another k112 needs
            // a pattern of its own.
            EXPECT_EQ(documentacion.textos.filter(QRegularExpression(QStringLiteral("^ *1$"))).size(), 2)
                << "K_112 and K_113";
        }
        EXPECT_EQ(boxes->count(), 0) << textoCajas().toStdString();
    }
}

TEST_F(Printing, CopiesAreDocumentsOfTheirOwnWithTheSameRows) {
    ColeccionPtr d =
        documento(QStringLiteral("REQUERIMIENTO"), {{"CON_ALEG", lineas(18, "A")}, {"CON_DOC", lineas(2, "D")}});
    ASSERT_TRUE(imprimir(QStringLiteral("REQUERIMIENTO"), *d, 2));
    const auto docs = documentos(laser());
    ASSERT_EQ(docs.size(), 2);
    for (const Documento &doc : docs) {
        EXPECT_EQ(codigos(doc), (QList<int>{1, 0}));
        // Compares the page of each copy with that of the first. Rows used up or added twice by
        // the first copy would make the second one differ.
        EXPECT_EQ(doc.hojas[0].textos, docs[0].hojas[0].textos);
        EXPECT_TRUE(doc.hojas[0].contiene(QStringLiteral("A17")));
        EXPECT_EQ(doc.hojas[1].cuerpo, (QStringList{"A18"}));
    }
    laser().clear();
    ColeccionPtr r = documento(QStringLiteral("RECURSO"), {{"ALEGACION", lineas(3, "A")}});
    ASSERT_TRUE(imprimir(QStringLiteral("RECURSO"), *r, 2));
    EXPECT_EQ(laser().pagesPerDocument(), (QList<int>{2, 2}));

    laser().clear();
    // Zero copies is not an error: the call succeeds, sends nothing to the printer and shows no
    // box.
    EXPECT_TRUE(imprimir(QStringLiteral("RECURSO"), *r, 0));
    EXPECT_TRUE(laser().operations.isEmpty());
    EXPECT_EQ(boxes->count(), 0) << textoCajas().toStdString();
}

// A run of the test build marks the layout pages as drafts; the additional
// sheets carry no mark.
TEST_F(Printing, TheDraftMarkOfATestRunIsOnThePages) {
    // The mark picture is one that SetUp has already written to the run's folder. The 18
    // allegation lines leave one for a sheet, so the test has both a layout page and an additional
    // sheet to look at.
    VARGLOBAL::objProcesadorImpresion->strBorradorWMF(run.path() + QStringLiteral("/_DA/_WMF/DA01.BMP"));
    ColeccionPtr d = documento(QStringLiteral("REQUERIMIENTO"), {{"CON_ALEG", lineas(18, "A")}});
    ASSERT_TRUE(imprimir(QStringLiteral("REQUERIMIENTO"), *d));
    const auto docs = documentos(laser());
    ASSERT_EQ(docs.size(), 1);
    ASSERT_EQ(docs[0].hojas.size(), 2);
    const QString marca = QStringLiteral("Ejemplar no válido para su presentación.");
    EXPECT_TRUE(docs[0].hojas[0].contiene(marca));
    EXPECT_FALSE(docs[0].hojas[1].contiene(marca));
}

TEST_F(Printing, APostalCodePrintsItsFiveDigits) {
    ColeccionPtr d = documento(QStringLiteral("RECURSO"), {{"ALEGACION", "x"}});
    // The code is stored as a number, which can't keep the leading zero of 01001; printing has to
    // pad it to five digits. It is assigned directly because documento() stores its values as
    // strings.
    Variant cp = int32_t(1001);
    VARGLOBAL::objGestorObjetos->AsignarValor(QStringLiteral("RECURSO"), QStringLiteral("RECU_REC_CPO"), cp,
                                              *d->Item("RECURSO").as<Coleccion>());
    ASSERT_TRUE(imprimir(QStringLiteral("RECURSO"), *d));
    // value() returns a copy, kept alive by the const reference, and an empty sheet when nothing
    // was printed. A failed print thus ends in a failed check and not in an access out of range.
    const Hoja &pagina = documentos(laser()).value(0).hojas.value(0);
    EXPECT_TRUE(pagina.contiene(QStringLiteral("01001")));
    // Postal codes that were not filled in must not appear as a padded zero.
    EXPECT_FALSE(pagina.contiene(QStringLiteral("00000")));
}

TEST_F(Printing, TheSignatureIsThePlaceAndTheDateAndAnEmptyPlaceLeavesTheDate) {
    for (const auto &[lugar, firma] : {std::pair{" Bilbo ", "Bilbo 01/02/2026"}, std::pair{"  ", "01/02/2026"}}) {
        laser().clear();
        ColeccionPtr d = documento(QStringLiteral("RECTIFICACION"), {{"CON_ALEG", "x"}});
        ASSERT_TRUE(imprimir(QStringLiteral("RECTIFICACION"), *d, 1, QStringLiteral("C"), QString::fromLatin1(lugar)));
        // Imprimir writes the signature into the document it receives. This comparison is exact,
        // while contiene() trims the printed text, so a blank left before the date by an empty
        // place would be caught here.
        EXPECT_EQ(valor(QStringLiteral("RECTIFICACION"), *d, QStringLiteral("FIRMA_FEC")), QString::fromLatin1(firma));
        EXPECT_TRUE(documentos(laser()).value(0).hojas.value(0).contiene(QString::fromLatin1(firma)));
    }
}

TEST_F(Printing, ABoxOfThePrintLeavesTheCallersOwnPointerInPlace) {
    ColeccionPtr d = documento(QStringLiteral("RECURSO"), {{"ALEGACION", lineas(2, "A")}});
    QApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    EXPECT_FALSE(
        imprimir(QStringLiteral("RECURSO"), *d, 1, QStringLiteral("C"), QStringLiteral("X"), QStringLiteral("OTRA")));
    EXPECT_EQ(boxes->count(), 1);
    // Override pointers form a stack in Qt. If the print restored one more than it set, the result
    // would be null; if it left its own pointer behind, the shape could differ from the caller's.
    const QCursor *puntero = QApplication::overrideCursor();
    EXPECT_TRUE(puntero && puntero->shape() == Qt::BusyCursor) << "the caller's pointer is the caller's to end";
    // Whatever is left, so that no other test inherits it.
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
}

TEST_F(Printing, APrintThatCannotBeMadeSaysSoAndGoesToNoOtherPrinter) {
    ColeccionPtr d = documento(QStringLiteral("RECURSO"), {{"ALEGACION", lineas(20, "A")}});

    // A printer that is no longer installed.
    EXPECT_FALSE(
        imprimir(QStringLiteral("RECURSO"), *d, 1, QStringLiteral("C"), QStringLiteral("X"), QStringLiteral("OTRA")));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_TRUE(boxes->last().text.startsWith(QStringLiteral("No se encuentra la impresora elegida («OTRA»)")));
    EXPECT_EQ(boxes->last().title, claseDocumento(QStringLiteral("RECURSO"))->strTitulo(QStringLiteral("C")));
    EXPECT_TRUE(laser().operations.isEmpty());
    // The document must not be sent to another installed printer when the chosen one is missing.
    EXPECT_TRUE(printers.printer(QStringLiteral("COLOR"))->operations.isEmpty());

    // A device that refuses the document.
    boxes->clear();
    laser().refuseDocuments = true;
    EXPECT_FALSE(imprimir(QStringLiteral("RECURSO"), *d, 2));
    // Two copies were asked for, yet one box is expected: the print ends at the first refusal and
    // does not repeat the message for the second copy.
    ASSERT_EQ(boxes->count(), 1) << textoCajas().toStdString();
    EXPECT_TRUE(boxes->last().text.startsWith(QStringLiteral("No se ha podido imprimir el documento")));
    // Has to be reset before the next step, which must fail because of the missing page and not
    // because of the device.
    laser().refuseDocuments = false;

    // A layout file without the appeal's pages.
    boxes->clear();
    laser().clear();
    const QString paginas = run.path() + QStringLiteral("/solo1.txt");
    QFile f(paginas);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("P@1@Solo una@DA01.BMP@S@\r\n");
    f.close();
    // Replaces the layouts of the run with a file that describes page 1 alone. The appeal begins
    // with page 3, so it fails before anything is drawn. The last step prints a reply, whose page
    // 1 is still loaded, so the missing printer is what stops it.
    ASSERT_TRUE(VARGLOBAL::objProcesadorImpresion->booCargar(paginas));
    EXPECT_FALSE(imprimir(QStringLiteral("RECURSO"), *d));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QStringLiteral("No se encuentra la página cuyo código es '3'"));
    EXPECT_TRUE(laser().operations.isEmpty());

    // No printer at all.
    boxes->clear();
    // From here to the end of the test the list of installed printers is empty, so even LASER, the
    // helper's default, can't be found.
    device::ScopedRecordingPrinters ninguna{QStringList{}};
    ColeccionPtr respuesta = documento(QStringLiteral("REQUERIMIENTO"), {{"CON_ALEG", "a"}});
    EXPECT_FALSE(imprimir(QStringLiteral("REQUERIMIENTO"), *respuesta));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_TRUE(boxes->last().text.startsWith(QStringLiteral("No se encuentra la impresora elegida")))
        << textoCajas().toStdString();
}

// Every field of the layouts finds its value in the print image of its
// document: a page full of data prints without a single box.
TEST_F(Printing, EveryFieldOfTheLayoutsHasItsValue) {
    for (const char *tipo : {"REQUERIMIENTO", "RECTIFICACION", "RECURSO"}) {
        for (const char *idioma : {"C", "E"}) {
            laser().clear();
            const bool recurso = QLatin1String(tipo) == u"RECURSO";
            ColeccionPtr d = documento(QString::fromLatin1(tipo), {{recurso ? "REC_NIF" : "CON_NIF", "12345678Z"},
                                                                   {recurso ? "REC_NOM" : "CON_NOM", "Ane"},
                                                                   {recurso ? "ALEGACION" : "CON_ALEG", "a"},
                                                                   {recurso ? "DOC" : "CON_DOC", "b"}});
            ASSERT_TRUE(imprimir(QString::fromLatin1(tipo), *d, 1, QString::fromLatin1(idioma)));
            EXPECT_EQ(boxes->count(), 0) << tipo << idioma << textoCajas().toStdString();
            // Boxes of the filled document must not be counted again for the empty one. An empty
            // document has to print as well: a field without a value is not a missing field.
            boxes->clear();
            ColeccionPtr vacio = documento(QString::fromLatin1(tipo), {});
            ASSERT_TRUE(imprimir(QString::fromLatin1(tipo), *vacio, 1, QString::fromLatin1(idioma)));
            EXPECT_EQ(boxes->count(), 0) << tipo << idioma << textoCajas().toStdString();
        }
    }
}

// The main screen's print button: the stored reply is loaded, validated,
// the options asked, and one copy printed; text typed in the free-text
// screen (lone line feeds) prints line by line.
TEST_F(Printing, ThePrintButtonPrintsTheStoredDocumentOnTheChosenPrinter) {
    // The rows go in through a separate connection that is closed before the screen loads them.
    // The person and the reply are linked by the NIF, and the reply's sequence 1 is the one set on
    // the document and the screen below.
    run.execute(
        QStringLiteral("INSERT INTO PERSONAS (NIF, NOMBRE, VIA, CPOSTAL, MUNICIPIO, PROVINCIA) VALUES "
                       "('12345678Z', 'Ane Etxeberria', 'Kale Nagusia', 48001, 'Bilbao', 'Bizkaia')"));
    run.execute(
        QStringLiteral("INSERT INTO REQUERIMIENTO (SECUENCIA, CON_NIF, CONCEPTO, ALEGACION, DOCUMENTACION) VALUES "
                       "(1, '12345678Z', '036 CENSO', 'primera' || char(10) || 'segunda', 'doc')"));
    clsRequerimiento doc;
    doc.setLngSecuencia(1);
    doc.setBooPrimeraVez(false);
    F_REQUER hub;
    hub.setStrIdioma(QStringLiteral("C"));
    hub.PasarClase(doc);
    hub.show();
    QApplication::processEvents();
    hub.setLngSecuencia(1);
    // The test enables the buttons itself, so it tells nothing about when the screen would enable
    // them.
    for (int i : {1, 2, 3, 4}) hub.boton(i)->setEnabled(true);
    // Registered before the button is pressed, because Pulsar does not return while the options
    // dialog is open. The handler fills in the place and accepts; it leaves the printer as the
    // dialog proposes it, and the document is expected on LASER, the first of the two.
    const auto dialogo = testing_support::onNextModal<F_IMPRESORA>([](F_IMPRESORA &f) {
        f.findChild<QLineEdit *>(QStringLiteral("txt_0"))->setText(QStringLiteral("BILBO"));
        f.findChild<QPushButton *>(QStringLiteral("Cmd_0"))->click();
    });
    hub.Pulsar(hub.intBoton(PantallaPrincipal::Accion::Imprimir));
    EXPECT_TRUE(dialogo.shown());
    const auto docs = documentos(laser());
    ASSERT_EQ(docs.size(), 1) << textoCajas().toStdString();
    EXPECT_EQ(codigos(docs[0]), QList<int>{1});
    EXPECT_TRUE(docs[0].hojas[0].contiene(QStringLiteral("primera")));
    EXPECT_TRUE(docs[0].hojas[0].contiene(QStringLiteral("segunda")));
    // The date comes from the dialog, so it is compared with today's and not with fecha().
    EXPECT_TRUE(docs[0].hojas[0].contiene(QStringLiteral("BILBO ") + QDate::currentDate().toString("dd/MM/yyyy")));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    hub.close();
}

// One real PDF: a reply whose texts go on to sheets is one file per copy,
// with the page and its sheets.
TEST(PrintingToPdf, ACopyIsOneFileWithItsPageAndSheets) {
    ScopedRecordingBoxes boxes;
    QTemporaryDir carpeta;
    // The folder, the URL opener and the current printer are set for the whole process. They are
    // reset further down so that later tests don't write or open files in this temporary folder.
    device::setPdfFolder(carpeta.path());
    DocumentRun run;
    ASSERT_TRUE(run.started);
    for (const char *nombre : {"DA01.svg", "DA11.svg", "DA03.svg", "DA04.svg"})
        QFile::copy(documents_test::stagedFile(QStringLiteral("_DA/_WMF/") + QString::fromLatin1(nombre)),
                    run.path() + QStringLiteral("/_DA/_WMF/") + QString::fromLatin1(nombre));
    const ClaseDocumento &clase = *claseDocumento(QStringLiteral("REQUERIMIENTO"));
    auto objeto = Coleccion::create();
    VARGLOBAL::objGestorObjetos->booCrearObjeto(clase.tipo->strObjeto, *objeto);
    // The page takes 17 of the 87 allegation lines and the other 70 need two sheets, 65 and 5. It
    // takes 6 of the 8 documentation lines and the other 2 need one sheet. With the page that
    // makes the 4 pages expected at the end.
    for (const auto &[p, v] : {std::pair{"CONT_CON_ALEG", lineas(87, "Alegación número ")},
                               std::pair{"CONT_CON_DOC", lineas(8, "Documento ")},
                               std::pair{"CONT_CON_NOM", QStringLiteral("Ane Etxeberria")}}) {
        Variant x = v;
        VARGLOBAL::objGestorObjetos->AsignarValor(clase.tipo->strObjeto, QString::fromLatin1(p), x, *objeto);
    }
    Coleccion d;
    d.Add(objeto, clase.tipo->strObjeto);
    ImpresionDocumento impresion(clase, QStringLiteral("C"), QStringLiteral("Contestación"));
    QList<QUrl> abiertas;
    // Stands in for the desktop: the address is recorded and nothing is opened. The lambda holds a
    // reference to a local list, so it has to be removed before the test ends.
    platform::setUrlOpener([&](const QUrl &url) {
        abiertas << url;
        return true;
    });
    ASSERT_TRUE(impresion.Imprimir(d, {QStringLiteral("BILBO"), fecha(), QStringLiteral("PDF"), 1},
                                   QStringLiteral("12345678Z"), QStringLiteral("Ane Etxeberria")));
    platform::setUrlOpener(nullptr);
    EXPECT_EQ(abiertas, QList<QUrl>{QUrl::fromLocalFile(carpeta.path())}) << "the box's first button opens the folder";
    // The path is read before the current printer is reset, because it is asked of that printer.
    const QString pdf = device::currentPrinter().lastOutputFile();
    device::setCurrentPrinter(nullptr);
    device::setPdfFolder(QString());
    // One box names the file and offers to open its folder.
    ASSERT_EQ(boxes->count(), 1);
    // Fetches the expected texts from the message table, so the box is compared with the table's
    // wording and not with a copy of it.
    const auto texto = [](int n) {
        return VARGLOBAL::objGestorMensajes->strMensaje(QStringLiteral("PAN"), n, QStringLiteral("C"));
    };
    EXPECT_EQ(boxes->last().title, texto(15));
    EXPECT_EQ(boxes->last().text.section(u'\n', 0, 1), texto(11) + u'\n' + QFileInfo(pdf).fileName());
    EXPECT_EQ(boxes->last().captions, (QStringList{texto(13), texto(14)}));
    EXPECT_EQ(texto(13), QStringLiteral("&Abrir la carpeta"));
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_EQ(QDir(carpeta.path()).entryList(QDir::Files).size(), 1);
    QProcess info;
    // Needs the pdfinfo program on the machine. If it can't be started, waitForFinished returns
    // false and the test fails at the next line.
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(20000));
    const auto match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
    ASSERT_TRUE(match.hasMatch());
    // The page, two sheets of allegations (70 lines), one of documentation.
    EXPECT_EQ(match.captured(1).toInt(), 4);
    // The PDF lies in a temporary folder that is deleted with the test; this variable names a
    // place to keep a copy. QFile::copy does not overwrite, so an existing file there stays as it
    // is.
    if (qEnvironmentVariableIsSet("CORVANE_KEEP_PDF")) QFile::copy(pdf, qEnvironmentVariable("CORVANE_KEEP_PDF"));
}

}  // namespace

namespace {

// The layout file and our drawings agree: on every page each field lies
// inside the box drawn for its counter (a listing field with all its rows),
// and no two fields overlap.
TEST(DocumentLayouts, EveryFieldLiesInItsBoxAndNoTwoOverlap) {
    QFile f(documents_test::stagedFile(QStringLiteral("_DA/_PRN/DEF_IMP_DA.TXT")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
    // The rows a listing field can fill: the lines of its text on the page.
    QMap<QString, int> filas;  // page code and counter
    // The key joins the page code and the counter without its "K_": the reply's allegations, K_58
    // on page 1, become "1/58" with 17 rows.
    for (const char *tipo : {"REQUERIMIENTO", "RECTIFICACION", "RECURSO"})
        for (const documents::PaginaDocumento &p : documents::impresionClase(QString::fromLatin1(tipo))->paginas)
            for (const documents::TextoImpreso &t : p.textos)
                filas[p.strCodigo + u'/' + t.strClaveFila.mid(2)] = t.intLineas;
    QMap<QString, QList<std::pair<QString, QRectF>>> campos;  // by page: counter, area
    QMap<QString, QString> fondos;
    for (const QString &l : lineas) {
        // Fields are read with value(), which gives an empty string past the end, so short or
        // empty lines match neither kind and are passed over.
        const QStringList c = l.split(u'@');
        if (c.value(0) == u"P") fondos[c.value(1)] = c.value(3);
        if (c.value(0) != u"C" || c.value(1) == u"0") continue;
        const QString pagina = c.value(1);
        const bool tabla = c.value(15) == u"S";
        // Pages 11 to 14 are the Basque versions of 1 to 4 and share their row counts, so 13 is
        // looked up as 3. A listing field that is missing from the map gets 0 rows and fails the
        // next check.
        const int n = tabla ? filas.value(QString::number(pagina.toInt() % 10) + u'/' + c.value(5)) : 1;
        EXPECT_TRUE(!tabla || n > 0) << l.toStdString();
        // The area starts at the field's left and top and measures 96 per character of width and
        // 200 per row. A listing of 17 rows is thus 3400 high, and the whole of it has to fit in
        // the drawn box.
        campos[pagina] << std::pair{
            c.value(5), QRectF(c.value(3).toDouble(), c.value(2).toDouble(), 96.0 * c.value(13).toInt(), 200.0 * n)};
    }
    // The keys are strings and QMap sorts them as such, hence "11" to "14" before "2".
    ASSERT_EQ(campos.keys(), (QStringList{"1", "11", "12", "13", "14", "2", "3", "4"}));
    for (auto it = campos.begin(); it != campos.end(); ++it) {
        const QString svg = QStringLiteral(CORVANE_SOURCE_DIR "/data/documentos/_WMF/") +
                            QString(fondos[it.key()]).replace(QStringLiteral(".BMP"), QStringLiteral(".svg"));
        QFile dibujo(svg);
        ASSERT_TRUE(dibujo.open(QIODevice::ReadOnly)) << svg.toStdString();
        QMap<QString, QRectF> cajas;
        const QString texto = QString::fromUtf8(dibujo.readAll());
        // Matches rectangles whose attributes come in exactly this order and hold whole numbers. A
        // box written another way is not found, and its field then fails as if it had no box.
        static const QRegularExpression rect(
            QStringLiteral("<rect id=\"(c\\d+)\" x=\"(\\d+)\" y=\"(\\d+)\" width=\"(\\d+)\" height=\"(\\d+)\""));
        for (auto m = rect.globalMatch(texto); m.hasNext();) {
            const auto r = m.next();
            cajas[r.captured(1)] = QRectF(r.captured(2).toDouble(), r.captured(3).toDouble(), r.captured(4).toDouble(),
                                          r.captured(5).toDouble());
        }
        const auto &lista = it.value();
        for (int i = 0; i < lista.size(); ++i) {
            const auto &[contador, area] = lista[i];
            // A counter without a drawn box gives a null rectangle, which contains nothing, so the
            // check below fails for it.
            const QRectF caja = cajas.value(QStringLiteral("c") + contador);
            EXPECT_TRUE(caja.contains(area)) << it.key().toStdString() << " K_" << contador.toStdString();
            EXPECT_TRUE(QRectF(0, 0, 11186, 16118).contains(area)) << it.key().toStdString();
            // Starting at i + 1 compares each pair once and no field with itself. Areas that
            // merely share an edge do not intersect in Qt, so fields may be set directly against
            // each other.
            for (int j = i + 1; j < lista.size(); ++j)
                EXPECT_FALSE(area.intersects(lista[j].second))
                    << it.key().toStdString() << " K_" << contador.toStdString() << " K_"
                    << lista[j].first.toStdString();
        }
    }
}

}  // namespace

namespace {

// The concepts the main program hands over ("ADJ" 1 and 2 of its message
// table) each name one model, in both languages, and the library has the
// years of that model.
TEST(DocumentConcepts, EachConceptNamesOneModelThatHasYears) {
    QFile f(QStringLiteral(CORVANE_SOURCE_DIR "/data/referencia/MENSAJES.tsv"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QMap<QString, QStringList> conceptos;
    for (const QString &l : QString::fromUtf8(f.readAll()).split(u'\n')) {
        // Trimming removes the carriage return that a CR LF file leaves after the split at line
        // feeds; otherwise it would become part of the last text.
        const QStringList c = l.trimmed().split(u'\t');
        if (c.value(0) == u"ADJ" && (c.value(1) == u"1" || c.value(1) == u"2"))
            conceptos[c.value(1)] = {c.value(2), c.value(3)};
    }
    // Guards the loop below: for a concept missing from the table value() would return an empty
    // list, and its texts would go unchecked without a failure.
    ASSERT_EQ(conceptos.size(), 2);
    documents_test::LibraryFolder folder;
    for (const auto &[numero, modelo] : {std::pair{"1", "036"}, std::pair{"2", "037"}}) {
        for (QString texto : conceptos.value(QString::fromLatin1(numero))) {
            // Models are compared as strings, so the leading zero counts: "036" and not 36. The
            // year query below uses the same spelling.
            EXPECT_EQ(documents::PRINCIPAL::strObtenerModelo(texto), QString::fromLatin1(modelo))
                << texto.toStdString();
        }
        EXPECT_FALSE(folder
                         .rows(QStringLiteral("SELECT EJERCICIO FROM MOD_EJ_PER WHERE MODELO = '%1'")
                                   .arg(QString::fromLatin1(modelo)))
                         .isEmpty())
            << modelo;
    }
}

}  // namespace
