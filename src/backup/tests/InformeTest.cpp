/*
 * Drives the backup-contents window as a user would and reads the result back from its widgets.
 * The fixture writes a reference database, a working database with three declarants and a
 * stand-alone backup file into a temporary folder, and preparar hands their paths to a form. The
 * form loads its data when shown, so a test changes a field after preparar and before show.
 * Clicks, rejection and resizing follow, with the recorded message boxes telling whether loading
 * complained. Two tests need no window: one loads a view through the database layer, the other
 * formats a date.
 */
#include "backup/F_INFORME_CS.h"

#include "backup/BaseNoFiable.h"
#include "database/KMG_BAS.h"
#include <QApplication>
#include <QElapsedTimer>

#include "Fixtures.h"
#include "testing/RecordingMessageBoxes.h"
#include "testing/TestScope.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace backup;
using namespace backup_test;

namespace {

// Twips per pixel. Expected positions are written in twips and Qt works in pixels, so 375 twips is
// y = 25 and growing by 600 twips is 40 pixels.
constexpr int kTwips = 15;

// GoogleTest builds a new fixture object for each test, so files, registered queries and recorded
// boxes do not carry over from one test to the next.
class InformeTest : public ::testing::Test {
protected:
    void SetUp() override {
        referencia = dir.filePath(QStringLiteral("CorvaR05.MDB"));
        crearBaseReferencia(referencia);
        extraida = dir.filePath(QStringLiteral("extraida.MDB"));
        // Three rows, in this order: the first test expects the count 3, ANA in row 0 and
        // 33333333P in row 2.
        crearBaseTrabajo(extraida, {{QStringLiteral("11111111H"), QStringLiteral("ANA")},
                                    {QStringLiteral("22222222J"), QStringLiteral("BEA")},
                                    {QStringLiteral("33333333P"), QStringLiteral("CARMEN")}});
        // One byte is enough here: the rows come from the databases above, and of this file the
        // tests compare just the path.
        copia = dir.filePath(QStringLiteral("copia.QRT"));
        escribir(copia, "x");
        // The report looks its query up in this collection. With an empty collection it shows a
        // "Falta la Consulta" message instead of the rows.
        consultas->Add(QStringLiteral("RESUMEN_DECLARANTES"), QStringLiteral("RESUMEN_DECLARANTES"));
    }

    // Copies the fixture's present paths into the form, so a test that swaps extraida must do it
    // before this call. strBDD is left unset, which means no line about the user's documents.
    void preparar(F_INFORME_CS &f, const QString &idioma = QStringLiteral("C")) {
        f.strBDE = extraida;
        f.strBDL = referencia;
        f.strConfiguracion = dir.filePath(QStringLiteral("Corvane.INI"));
        f.strRutaCs = copia;
        f.strIdioma = idioma;
        f.colConsultas = consultas;
    }

    // Declared first and so destroyed last: the folder is removed after the other members are
    // gone.
    QTemporaryDir dir;
    QString referencia, extraida, copia;
    core::ColeccionPtr consultas = core::Coleccion::create();
    testing_support::ScopedRecordingBoxes boxes;
};

// The path the report's box shows: its text, or the whole path of its
// tooltip when the text is that path elided in the middle (as where the
// temporary folder the tests run in is long).
QString rutaMostrada(const QLabel *ruta) {
    // U+2026 is the ellipsis. "/tmp/ab…/copia.QRT" with the tooltip "/tmp/abcdef/copia.QRT" splits
    // into two parts that match the tooltip's start and end, so the tooltip is returned. Text
    // without an ellipsis gives one part and is returned as it is; so is a text that does not
    // match its tooltip, which makes the caller's comparison fail instead of hiding the
    // difference.
    const QStringList partes = ruta->text().split(QChar(0x2026));
    const QString entera = ruta->toolTip();
    if (partes.size() == 2 && entera.startsWith(partes[0]) && entera.endsWith(partes[1])) return entera;
    return ruta->text();
}

}  // namespace

TEST_F(InformeTest, DeclarantsShownAndTheFilerBlockHidden) {
    F_INFORME_CS f;
    preparar(f);
    f.show();
    EXPECT_EQ(boxes->count(), 0);
    EXPECT_TRUE(f.BooActivo);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Contenido de la copia de seguridad"));
    EXPECT_EQ(f.Cmd(0)->text(), QStringLiteral("&Aceptar"));
    EXPECT_EQ(rutaMostrada(f.LblDato(0)), copia);
    EXPECT_FALSE(f.LblDato(1)->text().isEmpty());
    EXPECT_EQ(f.Lbl(4)->text(), QStringLiteral("Número de declarantes: 3"));
    // isVisible is meaningful only because the form has been shown; before that a child widget
    // reports false whatever its own state.
    EXPECT_FALSE(f.Lbl(3)->isVisible());
    EXPECT_FALSE(f.LblDato(2)->isVisible());
    // The layout must land on whole pixels: 375 / 15 = 25, 660 / 15 = 44 and 3615 / 15 = 241.
    EXPECT_EQ(f.Lbl(2)->y() * kTwips, 375);
    EXPECT_EQ(f.LtCS()->y() * kTwips, 660);
    EXPECT_EQ(f.LtCS()->height() * kTwips, 3615);
    QTreeWidget *lista = f.LtCS();
    ASSERT_EQ(lista->columnCount(), 3);
    EXPECT_EQ(lista->headerItem()->text(0), QStringLiteral("NIF"));
    EXPECT_EQ(lista->headerItem()->text(1), QStringLiteral("Declarante"));
    // An assertion, not an expectation: topLevelItem gives null past the last row, and the lines
    // below dereference it.
    ASSERT_EQ(lista->topLevelItemCount(), 3);
    EXPECT_EQ(lista->topLevelItem(0)->text(1), QStringLiteral("ANA"));
    EXPECT_EQ(lista->topLevelItem(2)->text(0), QStringLiteral("33333333P"));
    EXPECT_EQ(lista->topLevelItem(2)->text(2), QStringLiteral("0"));

    // Taller by 600 twips: frame and list grow, buttons and count move down.
    const int fra = f.Fra()->height(), lis = lista->height(), cmd = f.Cmd(0)->y(), num = f.Lbl(4)->y();
    const int lbl0 = f.Lbl(0)->y(), dato0 = f.LblDato(0)->y();
    // A visible widget gets its resize event at once, so the new geometry can be read without
    // running the event loop.
    f.resize(f.width(), f.height() + 600 / kTwips);
    EXPECT_EQ(f.Fra()->height() - fra, 40);
    EXPECT_EQ(lista->height() - lis, 40);
    EXPECT_EQ(f.Cmd(0)->y() - cmd, 40);
    EXPECT_EQ(f.Cmd(1)->y() - cmd, 40);
    EXPECT_EQ(f.Lbl(4)->y() - num, 40);
    EXPECT_EQ(f.Lbl(0)->y(), lbl0);
    EXPECT_EQ(f.LblDato(0)->y(), dato0);
    EXPECT_EQ(boxes->count(), 0);

    // Accepting sets booAceptar and also ends BooActivo, which was true while the window was up.
    QTest::mouseClick(f.Cmd(0), Qt::LeftButton);
    EXPECT_TRUE(f.booAceptar);
    EXPECT_FALSE(f.BooActivo);
}

// The list header and the window title choose their language differently: a lower-case "c" gives
// the Basque header but the Spanish title.
TEST_F(InformeTest, BasqueCaptionsAndTitles) {
    for (const char *idioma : {"E", "c"}) {
        // Both passes share the fixture's recorder, so the count starts again from zero.
        boxes->clear();
        F_INFORME_CS f;
        preparar(f, QString::fromLatin1(idioma));
        f.show();
        EXPECT_EQ(f.LtCS()->headerItem()->text(1), QStringLiteral("Aitorpengilea")) << idioma;
        if (QLatin1String(idioma) == QLatin1String("E")) {
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Segurtasun-kopiaren edukia"));
            EXPECT_EQ(f.Lbl(4)->text(), QStringLiteral("Aitorpengile kopurua: 3"));
            EXPECT_EQ(boxes->count(), 0);
        } else {
            // The message table knows "C" and "E" in any case.
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Contenido de la copia de seguridad"));
        }
        f.reject();
    }
}

TEST_F(InformeTest, RefuseAndTheCloseBoxGiveFalse) {
    {
        F_INFORME_CS f;
        preparar(f);
        f.show();
        QTest::mouseClick(f.Cmd(1), Qt::LeftButton);
        EXPECT_FALSE(f.booAceptar);
        EXPECT_FALSE(f.BooActivo);
    }
    {
        F_INFORME_CS f;
        preparar(f);
        f.show();
        f.close();
        EXPECT_FALSE(f.booAceptar);
        EXPECT_FALSE(f.BooActivo);
    }
    // Through the caller class, modally.
    ClsLLamarInforme informe;
    informe.strBDE = extraida;
    informe.strBDL = referencia;
    informe.strConfiguracion = dir.filePath(QStringLiteral("Corvane.INI"));
    informe.strRutaCs = copia;
    informe.strIdioma = QStringLiteral("C");
    // The collection ignores case in its keys: the same name in lower case is refused, and that
    // refusal is the one box counted.
    EXPECT_TRUE(informe.booAgregarConsultas(QStringLiteral("RESUMEN_DECLARANTES")));
    EXPECT_FALSE(informe.booAgregarConsultas(QStringLiteral("resumen_declarantes")));
    EXPECT_EQ(boxes->count(), 1);
    // Must be queued before the modal call, which does not return until the window closes. The
    // zero timer fires inside the modal event loop and presses the accept button; without it the
    // test would wait for ever.
    QTimer::singleShot(0, testing_support::testScope(), [] {
        // The caller class makes the form itself, so the test has no pointer to it and looks among
        // the application's top-level windows.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<F_INFORME_CS *>(w); f && f->isVisible())
                QTest::mouseClick(f->Cmd(0), Qt::LeftButton);
    });
    informe.MostrarFormularioInforme();
    EXPECT_TRUE(informe.booAceptar);
}

TEST_F(InformeTest, NoRowsAndAnUnregisteredQuery) {
    {
        const QString vacia = dir.filePath(QStringLiteral("vacia.MDB"));
        crearBaseTrabajo(vacia);
        F_INFORME_CS f;
        preparar(f);
        // Overrides the path preparar has just set; the order of these two lines matters.
        f.strBDE = vacia;
        f.show();
        EXPECT_EQ(f.Lbl(4)->text(), QStringLiteral("Número de declarantes: 0"));
        // An empty result is still a valid report: the path and a count of 0 are shown. A missing
        // query, below, leaves the path box empty.
        EXPECT_EQ(rutaMostrada(f.LblDato(0)), copia);
        EXPECT_EQ(f.LtCS()->topLevelItemCount(), 0);
        f.reject();
    }
    F_INFORME_CS f;
    preparar(f);
    f.colConsultas = core::Coleccion::create();
    f.show();
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QStringLiteral("Falta la Consulta RESUMEN_DECLARANTES en la base de Datos"));
    EXPECT_TRUE(f.LblDato(0)->text().isEmpty());
    EXPECT_EQ(f.LtCS()->topLevelItemCount(), 0);
    f.reject();
}

TEST_F(InformeTest, AHostileViewCannotHangTheReport) {
    const QString hostil = dir.filePath(QStringLiteral("hostil.MDB"));
    crearBaseTrabajo(hostil);
    // The recursion counts up from 1 without end and the filter x < 0 matches none of its values,
    // so reading the view never reaches a first row. The load has to be cut short and return
    // false, in under five seconds.
    ejecutar(hostil, QStringLiteral("DROP VIEW RESUMEN_DECLARANTES;"
                                    "CREATE VIEW RESUMEN_DECLARANTES AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL "
                                    "SELECT x + 1 FROM c) SELECT x, x, x FROM c WHERE x < 0;"));
    QElapsedTimer reloj;
    reloj.start();
    BaseNoFiable base(hostil, false, 300);
    core::Coleccion filas;
    EXPECT_FALSE(database::KMG_BAS::booBAS_CargarColeccion(base.db(), filas,
                                                           QStringLiteral("SELECT * FROM RESUMEN_DECLARANTES"), 0));
    EXPECT_LT(reloj.elapsed(), 5000);
}

// The minutes check the zero padding, 9:05 as "09:05". The order of the parts changes too: day
// first in Spanish, year first in Basque.
TEST(InformeFecha, TheBackupsDateIsInTheReportsLanguage) {
    const QDateTime fecha(QDate(2026, 12, 27), QTime(9, 5));
    EXPECT_EQ(F_INFORME_CS::strFechaCopia(fecha, QStringLiteral("C")),
              QStringLiteral("27 de diciembre de 2026, 09:05"));
    EXPECT_EQ(F_INFORME_CS::strFechaCopia(fecha, QStringLiteral("E")), QStringLiteral("2026ko abenduaren 27a, 09:05"));
}

TEST_F(InformeTest, LongNamesShowWholeInTheirColumn) {
    const QString largo = QStringLiteral("ZUBIZARRETA ETXEBERRIA ARRIZABALAGA, MARIA DEL CARMEN ENCARNACION");
    // Replaces the path before preparar copies it; the three-row database from SetUp stays unused.
    extraida = dir.filePath(QStringLiteral("larga.MDB"));
    crearBaseTrabajo(extraida, {{QStringLiteral("11111111H"), largo}});
    F_INFORME_CS f;
    preparar(f);
    f.show();
    QTreeWidget *lista = f.LtCS();
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    // Measured in the list's own font, since the width a text needs depends on it. A column must
    // hold both its cell and its header, whichever is wider.
    const QFontMetrics letra(lista->font());
    for (int col = 0; col < lista->columnCount(); ++col) {
        const QString texto = lista->topLevelItem(0)->text(col);
        EXPECT_GE(lista->columnWidth(col), letra.horizontalAdvance(texto)) << col << ": " << texto.toStdString();
        EXPECT_GE(lista->columnWidth(col), letra.horizontalAdvance(lista->headerItem()->text(col))) << col;
    }
}

// The user's own documents that come back with the data: how many of each
// kind the backup's documents' database holds, in the report's language;
// one that cannot be counted is still named; none given, nothing said.
TEST_F(InformeTest, TheUsersDocumentsInTheBackupAreCountedAboveTheButtons) {
    const QString documentos = dir.filePath(QStringLiteral("DA.MDB"));
    // The rollback journal keeps the data in DA.MDB itself, with no separate write-ahead log
    // beside it. Two rows go into REQUERIMIENTO and none into the other tables, hence the 2, 0 and
    // 0 expected below.
    ejecutar(documentos, QStringLiteral("PRAGMA journal_mode=DELETE;\n") + sqlDeCarpeta(datos("documentos")) +
                             QStringLiteral("INSERT INTO REQUERIMIENTO (SECUENCIA, CON_NIF, ALEGACION) VALUES "
                                            "(1, '11111111H', 'PRIMERA'), (2, '22222222J', 'SEGUNDA');"));
    // Plain text that SQLite cannot open as a database. The expected line names DA.MDB although
    // this file is called DANADA.MDB, so the name shown does not come from the path.
    const QString danada = dir.filePath(QStringLiteral("DANADA.MDB"));
    escribir(danada, "no es una base de datos");
    const struct {
        const char *idioma;
        QString bdd;
        QString esperado;  // empty: no line
    } casos[] = {
        {"C", documentos,
         QStringLiteral("Sus documentos también vuelven a los de la copia (DA.MDB): 2 respuestas a requerimientos, 0 "
                        "rectificaciones y 0 recursos.")},
        {"E", documentos,
         QStringLiteral("Zure dokumentuak ere kopiakoak izango dira berriro (DA.MDB): 2 errekerimenduen erantzun, 0 "
                        "zuzenketa eta 0 errekurtso.")},
        {"C", danada, QStringLiteral("Sus documentos también vuelven a los de la copia (DA.MDB).")},
        {"C", {}, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.idioma) + " " + c.bdd.toStdString());
        F_INFORME_CS f;
        preparar(f, QString::fromLatin1(c.idioma));
        f.strBDD = c.bdd;
        f.show();
        // Holds for the damaged file too: failing to count shortens the line but raises no message
        // box.
        EXPECT_EQ(boxes->count(), 0);
        EXPECT_EQ(f.LblDocumentos()->isVisible(), !c.esperado.isEmpty());
        if (c.esperado.isEmpty()) continue;
        EXPECT_EQ(f.LblDocumentos()->text(), c.esperado);
        // Whole within the window, above the buttons, and moving with them.
        const QLabel *linea = f.LblDocumentos();
        // heightForWidth is the height the wrapped text needs at the label's present width; a
        // smaller label would lose its last lines.
        EXPECT_GE(linea->height(), linea->heightForWidth(linea->width())) << "the text is cut";
        EXPECT_LE(linea->geometry().right(), f.width());
        EXPECT_LT(linea->geometry().bottom(), f.Cmd(0)->y());
        EXPECT_LE(f.Cmd(0)->geometry().bottom(), f.height());
        // Compares the label's shift with the button's, not with a fixed 40 pixels, so the check
        // is that the two move together.
        const int antes = f.LblDocumentos()->y(), cmd = f.Cmd(0)->y();
        f.resize(f.width(), f.height() + 600 / kTwips);
        EXPECT_EQ(f.LblDocumentos()->y() - antes, f.Cmd(0)->y() - cmd);
    }
}

// The backup's path shows whole where the window has room for it; a path
// wider than the screen is elided in the middle, its start and its file
// name kept, and is whole in the box's tooltip. The paths are fixed: the
// report shows a path whatever is at it.
TEST_F(InformeTest, ThePathShowsWholeOrElidedInTheMiddleWithinTheScreen) {
    QString honda = QStringLiteral("/home/usuaria-de-la-asesoria");
    // Twelve folders of 39 or 40 characters make a path of over 500, meant to be wider than the
    // screen.
    for (int i = 0; i < 12; ++i) honda += QStringLiteral("/carpeta de las copias de la asesoría %1").arg(i);
    const struct {
        QString ruta;
        bool entera;
    } casos[] = {{QStringLiteral("/media/usb/Copia Seguridad 036 2026.QRT"), true},
                 {honda + QStringLiteral("/Copia Seguridad 036 2026.QRT"), false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.ruta.toStdString());
        F_INFORME_CS f;
        preparar(f);
        f.strRutaCs = c.ruta;
        f.show();
        EXPECT_EQ(boxes->count(), 0);
        const QLabel *ruta = f.LblDato(0);
        // QLabel clips text wider than itself without any sign, so the text is measured in the
        // label's font.
        EXPECT_LE(ruta->fontMetrics().horizontalAdvance(ruta->text()), ruta->width()) << "the path box cuts its text";
        EXPECT_LE(ruta->geometry().right(), f.width());
        EXPECT_LE(f.width(), f.screen()->availableGeometry().width());
        if (c.entera) {
            EXPECT_EQ(ruta->text(), c.ruta);
            // A tooltip is set just for an elided path; rutaMostrada relies on it holding the
            // whole path.
            EXPECT_EQ(ruta->toolTip(), QString());
            continue;
        }
        EXPECT_EQ(ruta->toolTip(), c.ruta);
        const QStringList partes = ruta->text().split(QChar(0x2026));
        // Exactly one ellipsis gives two parts. The first must keep more than 10 characters of the
        // path's start, and the second the separator and full file name.
        ASSERT_EQ(partes.size(), 2) << ruta->text().toStdString();
        EXPECT_TRUE(c.ruta.startsWith(partes[0]) && partes[0].size() > 10) << partes[0].toStdString();
        EXPECT_TRUE(c.ruta.endsWith(partes[1]) && partes[1].endsWith(QStringLiteral("/Copia Seguridad 036 2026.QRT")))
            << partes[1].toStdString();
    }
}
