// The observations screen: the line limit as the stored text counts it
// (every break a CR LF), the apostrophes, and what is stored.

#include "Secciones.h"

#include "corvane/forms/F_OBS.h"

#include <QClipboard>
#include <QPlainTextEdit>

namespace {

using namespace corvane_forms_test;
using corvane::forms::F_OBS;

using Observaciones = PaginaSeccion;

QString lineas(int cuantas, int largo, const QString &salto = QStringLiteral("\n")) {
    QStringList l;
    for (int i = 0; i < cuantas; ++i) l << QString(largo, QChar(u'A' + i % 26));
    return l.join(salto);
}

TEST_F(Observaciones, TheLineLimitCountsBreaksAsStoredAndTheTextIsSavedWithCrLf) {
    struct Caso {
        const char *nombre;
        QString texto;
        bool guardado;
    } casos[] = {
        {"empty", QString(), true},
        {"35 lines of 50", lineas(35, 50), true},
        {"36 lines", lineas(36, 10), false},
        {"35 lines and a final break", lineas(35, 10) + u'\n', false},
        {"one long line", QString(1900, u'X'), true},
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // Each case gets a declaration name of its own, so the text read back cannot come from an
        // earlier case.
        const QString nombre = QStringLiteral("OBS%1").arg(n++);
        auto datos = declaracion(kEmpresa, nombre);
        // The list of boxes outlives a case, so it is emptied for the count of one below to
        // concern this refusal.
        p.boxes->clear();
        const auto f = abrir<F_OBS>(datos, [&](F_OBS &f) {
            w<QPlainTextEdit>(f, "txt_0")->setPlainText(c.texto);
            cmd(f, 0)->click();
        });
        EXPECT_EQ(quedoAbierta, !c.guardado);
        if (c.guardado) {
            // After saving, the dialog hands back the very collection it was given, not a copy;
            // after a refusal the pointer stays null.
            EXPECT_EQ(f->DatosGrabados, f->Datos);
            // The box works with single line feeds, so the expected text is converted to the
            // stored form before comparing.
            QString esperado = c.texto;
            esperado.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
            EXPECT_EQ(guardado("DATOS_DECLARACION_BIS", "OBSERVACIONES", nombre), esperado);
        } else {
            ASSERT_EQ(p.boxes->boxes().size(), 1);
            EXPECT_EQ(p.boxes->boxes()[0].text, "Las observaciones no pueden superar las 35 líneas.");
            EXPECT_EQ(p.boxes->boxes()[0].title, "Observaciones");
            EXPECT_EQ(f->DatosGrabados, nullptr);
            EXPECT_EQ(guardado("DATOS_DECLARACION_BIS", "OBSERVACIONES", nombre), "");
        }
    }
}

TEST_F(Observaciones, ApostrophesBecomeDoubleQuotesShownEvenWhenRefused) {
    auto datos = declaracion(kEmpresa);
    abrir<F_OBS>(datos, [&](F_OBS &f) {
        auto *caja = w<QPlainTextEdit>(f, "txt_0");
        // One line plus 35 makes 36, so accepting is refused, yet the box must already show the
        // replaced quotes.
        caja->setPlainText(QStringLiteral("L'AUTRE\n") + lineas(35, 5));
        cmd(f, 0)->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(caja->toPlainText().startsWith(QStringLiteral("L\"AUTRE\n")));
        // The dialog stayed open after the refusal, so the same instance takes a shorter text and
        // accepts it.
        caja->setPlainText(QStringLiteral("D'UN 'Y' OTRO"));
        cmd(f, 0)->click();
    });
    EXPECT_FALSE(quedoAbierta);
    EXPECT_EQ(guardado("DATOS_DECLARACION_BIS", "OBSERVACIONES"), "D\"UN \"Y\" OTRO");
}

TEST_F(Observaciones, StoredBreaksShowAsLinesEnterBreaksTheLineAndAPasteIsCutToTheLength) {
    auto datos = declaracion(kEmpresa, QStringLiteral("DEC1"), [this](core::Coleccion &d) {
        p.poner(d, "DECLARACION", "OBSERVACIONES", QStringLiteral("UNO\r\nDOS"));
    });
    abrir<F_OBS>(datos, [&](F_OBS &f) {
        auto *caja = w<QPlainTextEdit>(f, "txt_0");
        EXPECT_EQ(caja->toPlainText(), "UNO\nDOS");
        f.activateWindow();
        caja->setFocus();
        caja->moveCursor(QTextCursor::End);
        // Lets the pending activation and focus events be handled before the keys are sent.
        QApplication::processEvents();
        // Return must add a line here and leave the focus in the box, unlike in a single-line
        // field where it moves on.
        QTest::keyClick(caja, Qt::Key_Return);
        QTest::keyClicks(caja, QStringLiteral("TRES"));
        EXPECT_EQ(caja->toPlainText(), "UNO\nDOS\nTRES");
        EXPECT_EQ(QApplication::focusWidget(), caja);
        // Stored, the text may hold 2000 characters, a break counting two.
        caja->clear();
        // Stored, 1990 characters and five breaks of two make exactly 2000, so none of the Y fits.
        // Counted with single breaks the whole paste is 1999 and would pass uncut, which is what
        // separates the two ways of counting.
        QApplication::clipboard()->setText(QString(1990, u'X') + QStringLiteral("\n\n\n\n\nYYYY"));
        caja->paste();
        QString guardado = caja->toPlainText();
        guardado.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        EXPECT_EQ(guardado.size(), 2000);
    });
}

// A null DatosGrabados is how the caller sees that nothing was saved, and the stored text must
// still be empty.
TEST_F(Observaciones, CancelHandsNothingBack) {
    auto datos = declaracion(kEmpresa);
    const auto f = abrir<F_OBS>(datos, [&](F_OBS &f) {
        w<QPlainTextEdit>(f, "txt_0")->setPlainText(QStringLiteral("NADA"));
        cmd(f, 1)->click();
    });
    EXPECT_FALSE(quedoAbierta);
    EXPECT_EQ(f->DatosGrabados, nullptr);
    EXPECT_EQ(guardado("DATOS_DECLARACION_BIS", "OBSERVACIONES"), "");
}

}  // namespace
