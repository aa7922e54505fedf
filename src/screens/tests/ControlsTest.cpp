/*
 * Drives the formatted text box and the yes/no pair the way a user would, with key, focus and
 * input method events, and checks the text, colours, marks and signals that result. The small
 * helpers send events straight to the box's inner line edit, so most tests need no visible window;
 * those that depend on real focus or on a dialog's buttons show one. The order of calls matters:
 * format, flags and limits are set first, typed characters are filtered as they arrive, and
 * numbers are cut when the focus leaves. Each case builds fresh widgets, so no setting carries
 * over.
 */
#include "screens/chkSiNo.h"
#include "screens/ctlTextBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QKeyEvent>
#include <gtest/gtest.h>

using screens::chkSiNo;
using screens::ctlTextBox;

namespace {

void loseFocus(ctlTextBox &box) {
    // sendEvent runs the handlers before it returns, so the caller can check the result on its
    // next line without an event loop or an active window.
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(box.inner(), &out);
}

void gainFocus(ctlTextBox &box) {
    QFocusEvent in(QEvent::FocusIn);
    QCoreApplication::sendEvent(box.inner(), &in);
}

// Types each character as a key press carrying its text (the test library's
// own key clicks know only ASCII).
void typeText(QWidget *w, const QString &keys) {
    for (QChar c : keys) {
        // The key code is 0, so the box can judge the character by the event's text alone.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(w, &release);
    }
}

QString typed(ctlTextBox &box, const QString &keys) {
    // Clears the box first, so that the result holds just these keys. It returns the inner text
    // and not Text(), which trims and would hide outer blanks.
    box.inner()->clear();
    typeText(box.inner(), keys);
    return box.inner()->text();
}

}  // namespace

// Each row types the keys one at a time into a box with the given settings and expects what gets
// through. NUMERO without the sign flag turns "-1.234,5x" into "1.234,5": the minus and the x are
// dropped and the rest stays. Plain text refuses quotes, brackets, bars and asterisks, and also
// accented vowels, while ñ passes. With booCualquierCaracter off, the letter, digit and blank
// flags add up, and strOtrosCaracteres adds single characters to them.
TEST(ctlTextBox, KeyFilterByFormat) {
    struct Case {
        const char *format;
        bool sign;
        bool anyChar, letters, digits, blanks, upper;
        const char *others;
        const char *forbidden;
        QString keys;
        QString expected;
    } cases[] = {
        {"CODIGO", false, true, false, false, false, false, "", "", "12a,-3", "123"},
        {"NUMERO", false, true, false, false, false, false, "", "", "-1.234,5x", "1.234,5"},
        {"NUMERO", true, true, false, false, false, false, "", "", "-1.234,5x", "-1.234,5"},
        {"IMPORTE", true, true, false, false, false, false, "", "", "-12", "-12"},
        {"TEXTO", false, true, false, false, false, false, "", "", "a<b>[c]'d|e*f\"g", "abcdefg"},
        {"TEXTO", false, true, false, false, false, false, "", "", QStringLiteral("áéñÑü"), QStringLiteral("ñÑ")},
        {"TEXTO", false, false, true, false, false, false, "", "", QStringLiteral("año 2 x"), QStringLiteral("añox")},
        {"TEXTO", false, false, true, false, true, true, "", "", QStringLiteral("año x"), QStringLiteral("AÑO X")},
        {"TEXTO", false, false, false, true, false, false, "-/", "", "1-2/3 a", "1-2/3"},
        {"TEXTO", false, true, false, false, false, false, "", "xz", "axbzc", "abc"},
        {"FECHA", false, true, false, false, false, false, "", "", "01/02.2005", "01/02.2005"},
        {"OTRO", false, true, false, false, false, false, "", "", "1-a", "1-a"},  // unknown format is TEXTO
    };
    for (const auto &c : cases) {
        ctlTextBox box;
        box.setStrFormato(QString::fromLatin1(c.format));
        box.setBooSigno(c.sign);
        box.booCualquierCaracter = c.anyChar;
        box.booAlfabeticos = c.letters;
        box.booDigitos = c.digits;
        box.booEspacios = c.blanks;
        box.setBooMayusculas(c.upper);
        box.strOtrosCaracteres = QString::fromLatin1(c.others);
        box.strProhibidos = QString::fromLatin1(c.forbidden);
        EXPECT_EQ(typed(box, c.keys), c.expected) << c.format << " " << c.keys.toStdString();
    }
}

TEST(ctlTextBox, AcceptedCharacterSets) {
    ctlTextBox box;
    box.setStrFormato(QStringLiteral(" numero "));
    EXPECT_EQ(box.strFormato(), "NUMERO");
    EXPECT_EQ(box.strCaracteresAceptados(), "0123456789,.");
    box.setBooSigno(true);
    EXPECT_EQ(box.strCaracteresAceptados(), "0123456789,.-");
    // The sign flag is still on from above, yet no '-' appears: a code box ignores it.
    box.setStrFormato(QStringLiteral("CODIGO"));
    EXPECT_EQ(box.strCaracteresAceptados(), "0123456789");
    // For free text the empty answer means that there is no fixed set, not that nothing is
    // accepted.
    box.setStrFormato(QStringLiteral("TEXTO"));
    EXPECT_EQ(box.strCaracteresAceptados(), "");
    // The set follows the fields as they now stand, in a fixed order: digits, then the blank, then
    // the other characters.
    box.booCualquierCaracter = false;
    box.booDigitos = true;
    box.booEspacios = true;
    box.strOtrosCaracteres = QStringLiteral("@");
    EXPECT_EQ(box.strCaracteresAceptados(), "0123456789 @");
}

TEST(ctlTextBox, MaximumLengthRefusesUnlessSomethingIsSelected) {
    ctlTextBox box;
    box.setLngMaxLength(3);
    EXPECT_EQ(typed(box, QStringLiteral("abcd")), "abc");
    // Selects the "b" of "abc". The typed X replaces it, so the length stays at 3 and the full box
    // must accept the key.
    box.inner()->setSelection(1, 1);
    typeText(box.inner(), QStringLiteral("X"));
    EXPECT_EQ(box.inner()->text(), "aXc");
    // Zero is a real limit that refuses all typing, unlike the common habit of using 0 for "no
    // limit".
    box.setLngMaxLength(0);
    EXPECT_EQ(typed(box, QStringLiteral("a")), "");
}

// The whole part may keep digits minus decimals places, counted from the right, and the decimals
// are cut from the right. With 5 and 2, "123456,789" keeps three whole digits and two decimals:
// "456,78". The minus and the thousands dots do not count as digits, and an empty whole part
// becomes 0. With 2 and 2 no place is left for whole digits, and the number stays uncut.
TEST(ctlTextBox, LosingTheFocusCutsNumbersToTheirLimits) {
    struct Case {
        int digits, decimals;
        const char *text;
        const char *expected;
    } cases[] = {
        {5, 2, "123456,789", "456,78"}, {5, 2, "-123456,789", "-456,78"}, {5, 2, "1.234,5", "234,5"},
        {5, 2, ",12345", "0,12"},       {7, 2, "1.234,5", "1.234,5"},     {5, 2, "12,5", "12,5"},
        {2, 2, "123456", "123456"},     {5, 0, "1234567", "34567"},       {5, 2, "1.234.567", "567"},
    };
    for (const auto &c : cases) {
        ctlTextBox box;
        box.setStrFormato(QStringLiteral("NUMERO"));
        box.lngNumeroMaximoDigitos = c.digits;
        box.lngDecimales = c.decimals;
        // Sets the text directly instead of typing it, since the cut under test belongs to the
        // loss of focus and not to the key filter.
        box.inner()->setText(QString::fromLatin1(c.text));
        loseFocus(box);
        EXPECT_EQ(box.inner()->text(), QString::fromLatin1(c.expected)) << c.text << " " << c.digits;
    }
    ctlTextBox text;
    text.lngNumeroMaximoDigitos = 2;
    text.inner()->setText(QStringLiteral("123456"));
    loseFocus(text);
    EXPECT_EQ(text.inner()->text(), "123456") << "only numbers and amounts are cut";
}

TEST(ctlTextBox, FocusColoursTextAndCode) {
    ctlTextBox box;
    // Text() trims, and the value remembered on gaining the focus is the trimmed one too.
    box.setText(QStringLiteral("  ab  "));
    EXPECT_EQ(box.Text(), "ab");
    gainFocus(box);
    EXPECT_EQ(box.strValorGotFocus, "ab");
    EXPECT_EQ(box.lngBackColor(), QColor(0, 0, 255));
    loseFocus(box);
    EXPECT_EQ(box.lngBackColor(), QColor(Qt::white));
    // Sets another colour first, so that the white found after setEnabled(false) must come from
    // that call.
    box.setLngBackColor(QColor(255, 255, 192));
    box.setEnabled(false);
    EXPECT_EQ(box.lngBackColor(), QColor(Qt::white)) << "every enabled set makes the box white";
    box.setStrCodigo(QStringLiteral(" ab1 "));
    EXPECT_EQ(box.strCodigo(), "AB1");
    // The code keeps its text, but lngCodigo() reads it as a number: "0048" gives 48, and an empty
    // code gives 0.
    box.setStrCodigo(QStringLiteral("0048"));
    EXPECT_EQ(box.lngCodigo(), 48);
    box.setStrCodigo({});
    EXPECT_EQ(box.lngCodigo(), 0);
}

TEST(ctlTextBox, ChangeFiresWhenTheProgramSetsTheText) {
    ctlTextBox box;
    // The spy is attached after construction, so it counts just the signal raised by setText: one,
    // not one per character.
    QSignalSpy spy(&box, &ctlTextBox::Change);
    box.setText(QStringLiteral("x"));
    EXPECT_EQ(spy.count(), 1);
}

// A disabled box, which the user cannot scroll, shows the start of a text
// longer than itself, whether the text came before or after the disabling;
// an enabled box keeps the caret where the program left it.
TEST(ctlTextBox, ADisabledBoxShowsTheStartOfItsText) {
    const QString largo = QStringLiteral("AVENIDA DEL LEHENDAKARI SABINO ARANA");
    for (bool antes : {true, false}) {
        SCOPED_TRACE(antes ? "disabled, then written" : "written, then disabled");
        ctlTextBox box;
        // Makes the box far narrower than the text, the situation in which the caret position
        // decides which part is visible.
        box.resize(60, 24);
        if (antes) box.setEnabled(false);
        box.setText(largo);
        if (!antes) {
            // Shows that the caret is at the end while the box is enabled, so the 0 checked below
            // is the work of the disabling.
            EXPECT_EQ(box.inner()->cursorPosition(), largo.size());
            box.setEnabled(false);
        }
        EXPECT_EQ(box.inner()->cursorPosition(), 0);
    }
}

// The value is trimmed and its case ignored, and whatever is not S or N reads back as "_". A
// ticked box greys the other one: " N " ticks no and disables yes. Without an answer both stay
// enabled, so that the user can choose either.
TEST(chkSiNo, MarksAndTheExclusionOfTheTwoBoxes) {
    struct Case {
        const char *set;
        const char *read;
        bool siChecked, noChecked, siEnabled, noEnabled;
    } cases[] = {
        {"s", "S", true, false, true, false}, {" N ", "N", false, true, false, true},
        {"X", "_", false, false, true, true}, {"", "_", false, false, true, true},
        {"_", "_", false, false, true, true},
    };
    for (const auto &c : cases) {
        chkSiNo pair;
        QSignalSpy spy(&pair, &chkSiNo::Change);
        pair.setText(QString::fromLatin1(c.set));
        EXPECT_EQ(pair.Text(), QString::fromLatin1(c.read)) << c.set;
        EXPECT_EQ(pair.si()->isChecked(), c.siChecked) << c.set;
        EXPECT_EQ(pair.no()->isChecked(), c.noChecked) << c.set;
        EXPECT_EQ(pair.si()->isEnabled(), c.siEnabled) << c.set;
        EXPECT_EQ(pair.no()->isEnabled(), c.noEnabled) << c.set;
        EXPECT_EQ(spy.count(), 1) << "every set raises Change";
    }
}

TEST(chkSiNo, ClickingTheTickedBoxClearsItAndEnablingRaisesNoChange) {
    chkSiNo pair;
    pair.setText(QStringLiteral("S"));
    QSignalSpy spy(&pair, &chkSiNo::Change);
    // Clicking the ticked box is the user's way back to no answer. It must also enable the other
    // box again, or the pair would stay stuck.
    pair.si()->click();
    EXPECT_EQ(pair.Text(), "_");
    EXPECT_TRUE(pair.si()->isEnabled());
    EXPECT_TRUE(pair.no()->isEnabled());
    EXPECT_EQ(spy.count(), 1);
    pair.setText(QStringLiteral("N"));
    // Disabling greys both boxes, but enabling does not simply enable both: the value N is still
    // there, so the yes box stays grey. Neither call changes the value, so neither raises Change.
    pair.setEnabled(false);
    EXPECT_FALSE(pair.si()->isEnabled());
    EXPECT_FALSE(pair.no()->isEnabled());
    pair.setEnabled(true);
    EXPECT_FALSE(pair.si()->isEnabled()) << "the value decides again";
    EXPECT_TRUE(pair.no()->isEnabled());
    EXPECT_EQ(spy.count(), 2) << "only the click and the set";
}

TEST(chkSiNo, CaptionsByLanguage) {
    chkSiNo pair;
    // Until a language is set the yes box has the caption "Sí_". Setting one replaces it, and
    // codes other than E give the Spanish captions.
    EXPECT_EQ(pair.si()->text(), "Sí_");
    pair.setStrIdioma(QStringLiteral("e"));
    EXPECT_EQ(pair.si()->text(), "Bai");
    EXPECT_EQ(pair.no()->text(), "Ez");
    for (const char *lang : {"C", "", "X"}) {
        pair.setStrIdioma(QString::fromLatin1(lang));
        EXPECT_EQ(pair.si()->text(), "Sí");
        EXPECT_EQ(pair.no()->text(), "No");
    }
}

// Giving the pair the focus puts it on the box the user can answer with: the
// yes box, or the no box while the yes box is greyed.
TEST(chkSiNo, TheFocusGoesToAnAnswerableBox) {
    struct Case {
        const char *mark;
        bool toYes;
    } cases[] = {{"", true}, {"S", true}, {"N", false}};
    for (const auto &c : cases) {
        QWidget form;
        auto *pair = new chkSiNo(&form);
        form.show();
        form.activateWindow();
        // Qt reports a focus widget only for an active window, so without this wait the check
        // below could see none.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        pair->setText(QString::fromLatin1(c.mark));
        // The focus is given to the pair itself, which must pass it on. With N the yes box is
        // disabled and cannot take it.
        pair->setFocus(Qt::OtherFocusReason);
        QCheckBox *expected = c.toYes ? pair->si() : pair->no();
        EXPECT_EQ(QApplication::focusWidget(), expected) << c.mark;
    }
}

// Characters composed by an input method (dead keys, for accents) and
// dropped texts go through the same filter as typed keys.
TEST(ctlTextBox, ComposedCharactersAreFilteredAndDropsRefused) {
    struct Case {
        const char *format;
        bool letters, upper;
        int maxLength;
        QString start, commit, expected;
    } cases[] = {
        {"TEXTO", true, false, 10, "", QStringLiteral("á"), ""},
        {"TEXTO", true, true, 10, "", QStringLiteral("ñ"), QStringLiteral("Ñ")},
        {"TEXTO", false, false, 10, "a", QStringLiteral("b<c"), "abc"},
        {"CODIGO", false, false, 10, "1", "2a3", "123"},
        {"CODIGO", false, false, 2, "1", "234", "12"},
    };
    // The whole commit string arrives in one event, so it has to be filtered character by
    // character: "b<c" after "a" gives "abc". It must also respect the space left: with a limit of
    // 2 and "1" already there, "234" adds just the 2.
    for (const auto &c : cases) {
        ctlTextBox box;
        box.setStrFormato(QString::fromLatin1(c.format));
        box.booCualquierCaracter = !c.letters;
        box.booAlfabeticos = c.letters;
        box.setBooMayusculas(c.upper);
        box.setLngMaxLength(c.maxLength);
        box.setText(c.start);
        box.inner()->setCursorPosition(static_cast<int>(c.start.size()));
        // An input method commits text without a key press, so a filter placed on key events alone
        // would let it through.
        QInputMethodEvent compose;
        compose.setCommitString(c.commit);
        QCoreApplication::sendEvent(box.inner(), &compose);
        EXPECT_EQ(box.Text(), c.expected) << c.format << " " << c.commit.toStdString();
        // Drops are turned off on the inner line edit altogether.
        EXPECT_FALSE(box.inner()->acceptDrops());
    }
}

// Editing and dialog keys are not characters the filter drops: Delete
// deletes, Escape and Enter reach the dialog's cancel and default buttons
// (the box itself never takes a line break).
TEST(ctlTextBox, DeleteEscapeAndEnterKeepTheirUsualWork) {
    QDialog dialog;
    auto *box = new ctlTextBox(&dialog);
    auto *ok = new QPushButton(&dialog);
    ok->setDefault(true);
    bool accepted = false;
    // The lambda holds a reference to the local flag, which is safe to use because the signal is
    // raised within this test.
    QObject::connect(ok, &QPushButton::clicked, [&] { accepted = true; });
    box->setStrFormato(QStringLiteral("CODIGO"));
    box->setText(QStringLiteral("123"));
    box->inner()->setCursorPosition(0);
    // Delete carries the character 127 as its text. A filter that looked at the text alone would
    // refuse it in a digits-only box.
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString(QChar(127)));
    QCoreApplication::sendEvent(box->inner(), &del);
    EXPECT_EQ(box->Text(), "23");
    box->inner()->selectAll();
    // The same key and text as before, with only Shift added, so the box has to look at the
    // modifiers to tell a cut from a deletion.
    QKeyEvent cut(QEvent::KeyPress, Qt::Key_Delete, Qt::ShiftModifier, QString(QChar(127)));
    QCoreApplication::sendEvent(box->inner(), &cut);
    EXPECT_EQ(box->Text(), "23") << "Shift+Delete is a cut, refused in a code box";

    // QDialog passes Enter to a default button only while that button is visible, so the dialog
    // must be shown first. The Escape check below also needs a visible dialog to close.
    dialog.show();
    // Enter carries "\r" as its text. The box must let the key go on to the dialog without adding
    // the character.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QCoreApplication::sendEvent(box->inner(), &enter);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(box->Text(), "23");
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
    QCoreApplication::sendEvent(box->inner(), &escape);
    EXPECT_FALSE(dialog.isVisible());
}

// Selecting all, undoing and redoing type no character, so they work in
// every box, a full one or one of digits alone; the clipboard keys stay
// refused where the box takes only some characters.
TEST(ctlTextBox, SelectAllUndoAndRedoWorkInEveryBox) {
    // "48001" with length 5 and "12345678Z" with length 9 fill their boxes, so the length limit
    // would refuse a further character. The shortcuts must not be counted as one.
    struct Caso {
        const char *formato;
        int largo;
        const char *texto;
    };
    for (const Caso &c : {Caso{"TEXTO", 40, "ANE"}, Caso{"CODIGO", 5, "48001"}, Caso{"NUMERO", 9, "12,5"},
                          Caso{"TEXTO", 9, "12345678Z"}}) {
        SCOPED_TRACE(std::string(c.formato) + " " + c.texto);
        ctlTextBox box;
        box.setLngMaxLength(c.largo);
        box.setStrFormato(QString::fromLatin1(c.formato));
        box.booCualquierCaracter = false;
        box.booDigitos = box.booAlfabeticos = true;
        box.setText(QString::fromLatin1(c.texto));
        // Puts the caret inside the text with nothing selected, so the full selection found next
        // can come only from Ctrl+A.
        box.inner()->setCursorPosition(1);
        QTest::keyClick(box.inner(), Qt::Key_A, Qt::ControlModifier);
        EXPECT_EQ(box.inner()->selectedText(), QString::fromLatin1(c.texto));
        QTest::keyClick(box.inner(), Qt::Key_Backspace);
        EXPECT_EQ(box.Text(), QString());
        // One undo must bring back the whole text that Backspace removed, and the redo after it
        // must remove it again in one step.
        QTest::keyClick(box.inner(), Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(box.Text(), QString::fromLatin1(c.texto));
        QTest::keyClick(box.inner(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(box.Text(), QString());
    }
    ctlTextBox codigo;
    codigo.setStrFormato(QStringLiteral("CODIGO"));
    codigo.setText(QStringLiteral("123"));
    codigo.inner()->selectAll();
    // The selected text would vanish if the cut went through, so the unchanged "123" shows the
    // refusal.
    QTest::keyClick(codigo.inner(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(codigo.Text(), "123") << "a cut stays refused in a code box";
}
