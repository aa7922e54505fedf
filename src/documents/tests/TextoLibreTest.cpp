// The free-text screen, offscreen.
#include "Fixture.h"

#include "documents/F_ALEG_DOCU.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPushButton>

namespace {

using namespace documents;
using documents_test::whileShown;

CajaTextoLimitada *memo(F_ALEG_DOCU &f) { return f.findChild<CajaTextoLimitada *>(QStringLiteral("txtMemo_0")); }
void press(F_ALEG_DOCU &f, int i) { f.findChild<QPushButton *>(QStringLiteral("cmd_%1").arg(i))->click(); }

// The text mixes a return and line feed pair with a lone return. The box shows both as a plain
// line feed, and accepting writes each break as the pair, so the lone one comes back one character
// longer.
TEST(FreeText, TextComesBackExactlyWithItsBreaks) {
    F_ALEG_DOCU f;
    f.booAlegacion = true;
    f.strTexto = QStringLiteral("L'alegació\r\nsegunda línea\rtercera");
    QString shown, title;
    // The readings are taken inside the callback, while the screen is open. Pressing the button
    // comes last because it ends the showing.
    whileShown(f, [&] {
        shown = memo(f)->toPlainText();
        title = f.windowTitle();
        press(f, 0);
    });
    EXPECT_TRUE(f.booAceptar);
    EXPECT_EQ(title, QStringLiteral("Alegaciones"));
    EXPECT_EQ(shown, QStringLiteral("L'alegació\nsegunda línea\ntercera"));
    EXPECT_EQ(f.strTexto, QStringLiteral("L'alegació\r\nsegunda línea\r\ntercera"));
}

TEST(FreeText, CancelKeepsTheTextAndTitlesFollowKindAndLanguage) {
    struct Case {
        bool alegacion;
        const char *idioma, *title, *accept;
    };
    const Case cases[] = {{true, "E", "Alegazioak", "&Onartu"},
                          {false, "E", "Agiria", "&Onartu"},
                          {false, "C", "Documentación", "&Aceptar"}};
    for (const Case &c : cases) {
        F_ALEG_DOCU f;
        f.booAlegacion = c.alegacion;
        f.strIdioma = QString::fromLatin1(c.idioma);
        f.strTexto = QStringLiteral("guardado");
        QString title, accept;
        whileShown(f, [&] {
            title = f.windowTitle();
            accept = f.findChild<QPushButton *>(QStringLiteral("cmd_0"))->text();
            // The box is changed before cancelling, so the old text afterwards shows that strTexto
            // is not written while typing but on accepting.
            memo(f)->setPlainText(QStringLiteral("cambiado"));
            press(f, 1);
        });
        EXPECT_FALSE(f.booAceptar);
        EXPECT_EQ(f.strTexto, QStringLiteral("guardado"));
        EXPECT_EQ(title, QString::fromUtf8(c.title));
        EXPECT_EQ(accept, QString::fromUtf8(c.accept));
    }
}

// Starts three characters below the limit. Two typed characters leave room for one, Enter needs
// two and is refused, and a paste of five is cut to its first character instead of being dropped
// whole.
TEST(FreeText, TypingAndPastingStopAtTheLimit) {
    F_ALEG_DOCU f;
    f.strTexto = QString(F_ALEG_DOCU::kLongitudMaxima - 3, u'a');
    qsizetype afterTyping = 0, afterEnter = 0, afterPaste = 0;
    whileShown(f, [&] {
        CajaTextoLimitada *box = memo(f);
        // The additions must go behind the filling for the check of the ending "xy1" to hold.
        box->moveCursor(QTextCursor::End);
        for (QChar c : QStringLiteral("xy")) {
            // Both events carry the same key code. What is inserted comes from the text argument,
            // which differs.
            QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(box, &key);
        }
        // The length is measured as the text would be stored, with two characters for a break,
        // because that is what the limit applies to.
        afterTyping = CajaTextoLimitada::longitudGuardada(box->toPlainText());
        // A line break takes two characters: one is left, so Enter is refused.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        QCoreApplication::sendEvent(box, &enter);
        afterEnter = CajaTextoLimitada::longitudGuardada(box->toPlainText());
        QApplication::clipboard()->setText(QStringLiteral("12345"));
        box->paste();
        afterPaste = CajaTextoLimitada::longitudGuardada(box->toPlainText());
        press(f, 0);
    });
    EXPECT_EQ(afterTyping, F_ALEG_DOCU::kLongitudMaxima - 1);
    EXPECT_EQ(afterEnter, F_ALEG_DOCU::kLongitudMaxima - 1);
    EXPECT_EQ(afterPaste, F_ALEG_DOCU::kLongitudMaxima);
    EXPECT_EQ(f.strTexto.size(), F_ALEG_DOCU::kLongitudMaxima);
    EXPECT_TRUE(f.strTexto.endsWith(QStringLiteral("xy1")));
}

}  // namespace
