// The designed length of both kinds of text box bounds every edit of the
// user's, while a longer text the program writes stays whole.
#include "screens/B_Controles.h"
#include "screens/ctlTextBox.h"
#include "testing/RecordingMessageBoxes.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace bc = screens::B_Controles;

namespace {

// "1234567" fills a box exactly, while "1.234.567" has 9 characters and exceeds the length by 2.
constexpr int kLength = 7;

// A box of either kind, initialised and written as the screen manager does.
class Box {
public:
    // Both kinds end up with the same two pointers: m_widget owns the control and m_edit borrows
    // the line edit that takes the keys. For the custom box that is its inner edit, for the plain
    // one it is the control itself.
    explicit Box(bool custom) : m_type(custom ? "CUSTOM_TEXTBOX" : "TEXTBOX") {
        if (custom) {
            auto *box = new screens::ctlTextBox;
            m_widget.reset(box);
            m_edit = box->inner();
        } else {
            m_edit = new QLineEdit;
            m_widget.reset(m_edit);
        }
        // The length is set before the first write, so each later write meets a box that is
        // already bounded.
        bc::InicializarControl(m_widget.get(), type(), {}, {}, false, false, kLength, QStringLiteral("campo"), 0, 0,
                               true, false, false, false, {}, {});
    }
    QString type() const { return QString::fromLatin1(m_type); }
    // Writes through the control layer and not with setText on the edit: a QLineEdit with a
    // maximum length would cut the text, and the layer's way of keeping it whole is what is
    // tested.
    void write(const QString &text) { bc::AsignarValorControl(m_widget.get(), type(), text); }
    QString read() const {
        QString value;
        bc::RecuperarValorControl(m_widget.get(), type(), value);
        return value;
    }
    QLineEdit *edit() const { return m_edit; }

private:
    const char *m_type;
    std::unique_ptr<QWidget> m_widget;
    QLineEdit *m_edit = nullptr;
};

// Write is the program's action; the others stand for what a user does in the box.
enum class Op { Write, Type, Paste, Insert, Backspace, Undo, Select };

struct Step {
    Op op;
    QString text;  // Select: "start,length"
};

// Applies one step to the line edit. Typing and Backspace are sent as key events, while paste,
// insert and undo call the edit's own slots, so different ways into the text are covered.
void run(Box &box, const Step &step) {
    QLineEdit *edit = box.edit();
    switch (step.op) {
    case Op::Write: box.write(step.text); break;
    case Op::Type: QTest::keyClicks(edit, step.text); break;
    case Op::Paste:
        // The clipboard is shared by the whole application, so it is filled again just before each
        // paste.
        QApplication::clipboard()->setText(step.text);
        edit->paste();
        break;
    case Op::Insert: edit->insert(step.text); break;
    case Op::Backspace: QTest::keyClick(edit, Qt::Key_Backspace); break;
    case Op::Undo: edit->undo(); break;
    case Op::Select: {
        // "2,1" selects one character from position 2, the 3 of "1234567". The next insertion
        // replaces it.
        const QStringList parts = step.text.split(u',');
        edit->setSelection(parts[0].toInt(), parts[1].toInt());
        break;
    }
    }
}

}  // namespace

TEST(LengthLimit, UserEditsStayWithinTheDesignedLengthProgramWritesStayWhole) {
    testing_support::ScopedRecordingBoxes boxes;
    const QString amount = QStringLiteral("1.234.567");  // 7 digits shown with separators
    // The expected texts follow one rule: an edit may fill the box up to 7 characters or up to the
    // text's present size, whichever is larger. Replacing the first character of "1.234.567" by
    // "99" therefore takes one 9. After Backspace the text has 8 characters and that becomes the
    // bound. Removing "1.23" leaves "4.567", 5 characters, so "8901" is cut to "89" and the result
    // is "894.567".
    struct Case {
        const char *what;
        std::vector<Step> steps;
        QString expected;
    } cases[] = {
        {"typing stops at the length", {{Op::Write, "12345"}, {Op::Type, "6789"}}, "1234567"},
        {"a paste into room is cut to fit", {{Op::Write, "12345"}, {Op::Paste, "6789"}}, "1234567"},
        {"an insert into room is cut to fit", {{Op::Write, "12345"}, {Op::Insert, "6789"}}, "1234567"},
        {"a full box refuses a typed character", {{Op::Write, "1234567"}, {Op::Type, "8"}}, "1234567"},
        {"a full box refuses a paste", {{Op::Write, "1234567"}, {Op::Paste, "8"}}, "1234567"},
        {"a typed character replaces the selection of a full box",
         {{Op::Write, "1234567"}, {Op::Select, "2,1"}, {Op::Type, "X"}},
         "12X4567"},
        {"a paste replaces the selection of a full box, cut to fit",
         {{Op::Write, "1234567"}, {Op::Select, "2,1"}, {Op::Paste, "XY"}},
         "12X4567"},
        {"the program writes a longer text whole", {{Op::Write, amount}}, amount},
        {"a longer text refuses a typed character", {{Op::Write, amount}, {Op::Type, "8"}}, amount},
        {"a longer text refuses a paste", {{Op::Write, amount}, {Op::Paste, "8"}}, amount},
        {"a longer text refuses an insert", {{Op::Write, amount}, {Op::Insert, "8"}}, amount},
        {"a selection of a longer text replaced by more is cut to its size",
         {{Op::Write, amount}, {Op::Select, "0,1"}, {Op::Paste, "99"}},
         "9.234.567"},
        {"a selection of a longer text is replaced by as much",
         {{Op::Write, amount}, {Op::Select, "0,1"}, {Op::Type, "9"}},
         "9.234.567"},
        {"a longer text can be shortened", {{Op::Write, amount}, {Op::Backspace, ""}}, "1.234.56"},
        {"a shortened text cannot grow back past the length",
         {{Op::Write, amount}, {Op::Backspace, ""}, {Op::Type, "8"}, {Op::Paste, "8"}, {Op::Insert, "8"}},
         "1.234.56"},
        {"a shortened text can be shortened down to the length and filled again",
         {{Op::Write, amount}, {Op::Select, "0,4"}, {Op::Backspace, ""}, {Op::Type, "8901"}},
         "894.567"},
        {"an undone shortening brings the text back and the box stays bounded",
         {{Op::Write, amount}, {Op::Backspace, ""}, {Op::Undo, ""}, {Op::Type, "8"}, {Op::Paste, "8"}},
         amount},
        {"an undo within a shortened text leaves the box bounded",
         {{Op::Write, amount},
          {Op::Backspace, ""},
          {Op::Select, "0,1"},
          {Op::Type, "9"},
          {Op::Backspace, ""},
          {Op::Undo, ""},
          {Op::Paste, "8"}},
         "9.234.56"},
        {"a shorter write gives the box back its length",
         {{Op::Write, amount}, {Op::Write, "12"}, {Op::Paste, "345678"}},
         "1234567"},
    };
    for (bool custom : {true, false}) {
        for (const auto &c : cases) {
            // Adds the kind of box and the case to a failure message, which the loops would
            // otherwise leave unclear.
            SCOPED_TRACE(std::string(custom ? "CUSTOM_TEXTBOX: " : "TEXTBOX: ") + c.what);
            // A new box for each case, so no undo history or larger bound is carried over.
            Box box(custom);
            for (const Step &step : c.steps) run(box, step);
            // Compares both the text on screen and the value the program reads back.
            EXPECT_EQ(box.edit()->text().toStdString(), c.expected.toStdString());
            EXPECT_EQ(box.read().toStdString(), c.expected.toStdString());
        }
    }
    EXPECT_EQ(boxes->count(), 0);
}

// A box whose length is set after it got a longer text keeps the text.
TEST(LengthLimit, ALengthSetAfterALongerTextKeepsTheText) {
    screens::ctlTextBox custom;
    custom.setText(QStringLiteral("1.234.567"));
    // The text has 9 characters by now, so the length 5 bounds later edits without cutting what is
    // there.
    custom.setLngMaxLength(5);
    EXPECT_EQ(custom.Text(), "1.234.567");
    QTest::keyClicks(custom.inner(), QStringLiteral("8"));
    EXPECT_EQ(custom.Text(), "1.234.567");

    QLineEdit plain;
    // QLineEdit's own setMaxLength would shorten this text to "1.234", so the initialisation has
    // to keep the longer text itself.
    plain.setText(QStringLiteral("1.234.567"));
    bc::InicializarControl(&plain, QStringLiteral("TEXTBOX"), {}, {}, false, false, 5, {}, 0, 0, true, false, false,
                           false, {}, {});
    EXPECT_EQ(plain.text(), "1.234.567");
    QTest::keyClicks(&plain, QStringLiteral("8"));
    EXPECT_EQ(plain.text(), "1.234.567");
}
