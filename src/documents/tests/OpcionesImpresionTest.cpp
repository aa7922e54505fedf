// The library's print-options dialog, offscreen, with recording printers
// and QRT.INI in the test's Windows folder.
#include "Fixture.h"

#include "documents/F_IMPRESORA.h"
#include "platform/IniFile.h"
#include "device/RecordingPrinter.h"
#include "testing/ModalDialogs.h"

#include <QComboBox>
#include <QDate>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using namespace documents;
using documents_test::LibraryFolder;
using documents_test::whileShown;
using testing_support::ScopedRecordingBoxes;

// Box 0 is the place, 1 the number of copies, 2 the administration's copies and 3 the date.
QLineEdit *box(F_IMPRESORA &f, int i) { return f.findChild<QLineEdit *>(QStringLiteral("txt_%1").arg(i)); }
// Button 0 accepts and 1 cancels.
QPushButton *button(F_IMPRESORA &f, int i) { return f.findChild<QPushButton *>(QStringLiteral("Cmd_%1").arg(i)); }
// Sends the loss of focus straight to the box, so its handler has run when this returns, whether
// or not the box had the focus in the offscreen window.
void leave(QLineEdit *b) {
    QFocusEvent out(QEvent::FocusOut);
    QCoreApplication::sendEvent(b, &out);
}

class PrintOptions : public ::testing::Test {
protected:
    // The default text tells a key that was never written from one stored empty.
    QString ini(const QString &key) {
        return platform::readIniString(folder.iniPath(), QStringLiteral("OPCIONES IMPRESION"), key,
                                       QStringLiteral("(none)"));
    }
    // To be called before the dialog opens, which takes its first values from this section.
    void store(const QString &key, const QString &value) {
        platform::writeIniString(folder.iniPath(), QStringLiteral("OPCIONES IMPRESION"), key, value);
    }

    ScopedRecordingBoxes boxes;
    LibraryFolder folder;
    // LASER comes first and is what the dialog shows while no printer is stored; COLOR is index 1.
    device::ScopedRecordingPrinters printers{{QStringLiteral("LASER"), QStringLiteral("COLOR")}};
};

TEST_F(PrintOptions, FirstOpeningWithoutIniAndAcceptWritesTheFourKeys) {
    F_IMPRESORA f;
    // Hides box 2, the administration's copies.
    f.booAdministracion = false;
    QString place, copies, date, printer, label;
    bool admVisible = true;
    whileShown(f, [&] {
        place = box(f, 0)->text();
        copies = box(f, 1)->text();
        date = box(f, 3)->text();
        printer = f.findChild<QComboBox *>()->currentText();
        admVisible = box(f, 2)->isVisible();
        label = f.findChild<QLabel *>(QStringLiteral("Lbl_1"))->text();
        box(f, 0)->setText(QStringLiteral(" bilbo "));
        leave(box(f, 0));
        // Joins the place after leaving the box to the one found on opening. "BILBO|" therefore
        // shows two things: the box was empty at first, and " bilbo " lost its blanks and became
        // capitals.
        place = box(f, 0)->text() + u'|' + place;
        f.findChild<QComboBox *>()->setCurrentIndex(1);
        button(f, 0)->click();
    });
    EXPECT_EQ(place, QStringLiteral("BILBO|"));
    EXPECT_EQ(copies, QStringLiteral("1"));
    EXPECT_EQ(date, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(printer, QStringLiteral("LASER"));
    EXPECT_FALSE(admVisible);
    EXPECT_EQ(label, QStringLiteral("Número de copias"));
    EXPECT_TRUE(f.booAceptarPulsado);
    // The accepted values can still be asked for after the dialog has closed.
    EXPECT_EQ(f.strValorParametro(QStringLiteral("LOC")), QStringLiteral("BILBO"));
    EXPECT_EQ(f.strValorParametro(QStringLiteral("IMP")), QStringLiteral("COLOR"));
    EXPECT_EQ(ini(QStringLiteral("Localidad")), QStringLiteral("BILBO"));
    EXPECT_EQ(ini(QStringLiteral("Interesado")), QStringLiteral("1"));
    // Written with its value 1 although its box was hidden, so all four keys exist after the first
    // accept.
    EXPECT_EQ(ini(QStringLiteral("Administracion")), QStringLiteral("1"));
    EXPECT_EQ(ini(QStringLiteral("Impresora")), QStringLiteral("COLOR"));
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(PrintOptions, StoredValuesAreShownAndCancelWritesNothing) {
    store(QStringLiteral("Localidad"), QStringLiteral("DONOSTIA"));
    // A stored 0 is not shown: the box must open with 1 copy.
    store(QStringLiteral("Interesado"), QStringLiteral("0"));
    store(QStringLiteral("Impresora"), QStringLiteral("COLOR"));
    F_IMPRESORA f;
    QString place, copies, printer;
    whileShown(f, [&] {
        place = box(f, 0)->text();
        copies = box(f, 1)->text();
        printer = f.findChild<QComboBox *>()->currentText();
        // Changed before the cancel, so that a wrong write would show up in the file.
        box(f, 0)->setText(QStringLiteral("otra"));
        button(f, 1)->click();
    });
    EXPECT_EQ(place, QStringLiteral("DONOSTIA"));
    EXPECT_EQ(copies, QStringLiteral("1"));
    EXPECT_EQ(printer, QStringLiteral("COLOR"));
    EXPECT_FALSE(f.booAceptarPulsado);
    EXPECT_EQ(ini(QStringLiteral("Localidad")), QStringLiteral("DONOSTIA"));
}

TEST_F(PrintOptions, ChecksInOrderKeepTheDialogOpen) {
    struct Case {
        const char *idioma, *place, *date, *copies;
        bool administracion;
        const char *message;
    };
    // The checks run from the place to the date to the copies, and each case breaks a single one.
    // 31/02/2005 has the right form but is no day of the calendar; 2005/02/01 is a day, but in the
    // order that "C" refuses. In the last case the day-first date is refused under "E", with the
    // Basque message.
    const Case cases[] = {
        {"C", "", "01/02/2005", "1", true, "Falta dato obligatorio"},
        {"C", "SORIA", "", "1", true, "Falta dato obligatorio"},
        {"C", "SORIA", "31/02/2005", "1", true, "Fecha incorrecta"},
        {"C", "SORIA", "2005/02/01", "1", true, "Fecha incorrecta"},
        // With the administration's copies hidden, no copy at all is refused.
        {"C", "SORIA", "01/02/2005", "0", false, "El número de copias no puede ser 0"},
        {"E", "SORIA", "01/02/2005", "1", true, "Data oker dago"},
    };
    for (const Case &c : cases) {
        F_IMPRESORA f;
        f.strIdioma = QString::fromLatin1(c.idioma);
        f.booAdministracion = c.administracion;
        bool open = false;
        // The boxes are shared by all the cases, and each case must show exactly one.
        boxes->clear();
        whileShown(f, [&] {
            box(f, 0)->setText(QString::fromLatin1(c.place));
            box(f, 3)->setText(QString::fromLatin1(c.date));
            box(f, 1)->setText(QString::fromLatin1(c.copies));
            button(f, 0)->click();
            // Read while the steps still run; afterwards it would not tell whether the refused
            // accept had closed the dialog.
            open = f.isVisible();
        });
        EXPECT_TRUE(open) << c.date << c.copies;
        EXPECT_FALSE(f.booAceptarPulsado);
        ASSERT_EQ(boxes->count(), 1) << c.date;
        // The message goes through UTF-8 because of its accents; the typed values are plain ASCII.
        EXPECT_EQ(boxes->last().text, QString::fromUtf8(c.message)) << c.date;
        // A refused accept writes nothing, so after each case the key is still missing.
        EXPECT_EQ(ini(QStringLiteral("Localidad")), QStringLiteral("(none)"));
    }
}

TEST_F(PrintOptions, BasqueDatesAreYearFirst) {
    F_IMPRESORA f;
    f.strIdioma = QStringLiteral("E");
    QString date, title;
    whileShown(f, [&] {
        date = box(f, 3)->text();
        title = f.windowTitle();
        box(f, 0)->setText(QStringLiteral("BILBO"));
        // The same text is refused under "C"; the language alone decides which order is taken.
        box(f, 3)->setText(QStringLiteral("2005/02/01"));
        button(f, 0)->click();
    });
    EXPECT_EQ(date, QDate::currentDate().toString(QStringLiteral("yyyy/MM/dd")));
    EXPECT_EQ(title, QStringLiteral("Inprimatzeko aukerak"));
    EXPECT_TRUE(f.booAceptarPulsado);
    EXPECT_EQ(f.strValorParametro(QStringLiteral("FEC")), QStringLiteral("2005/02/01"));
}

// Sends one key press for each character. Everything but a digit carries the code of the A key, so
// only the text of the event tells an "x" from a "b".
void type(QLineEdit *b, const QString &keys) {
    for (QChar c : keys) {
        const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_A;
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(b, &press);
    }
}

TEST_F(PrintOptions, TypingInTheBoxes) {
    // Eight digits are enough, as the box puts in the slashes: after two and four digits under
    // "C", after four and six under "E". The "x" among them is dropped.
    for (const auto &[idioma, typedText, expected] :
         {std::tuple{"C", "01x022005", "01/02/2005"}, std::tuple{"E", "20050201", "2005/02/01"}}) {
        const QString typed = QString::fromLatin1(typedText);  // a plain variable the lambda can capture
        F_IMPRESORA f;
        f.strIdioma = QString::fromLatin1(idioma);
        QString date, emptied, place;
        whileShown(f, [&] {
            // The box opens with today's date, which would otherwise stand before the typed
            // digits.
            box(f, 3)->clear();
            type(box(f, 3), typed);
            date = box(f, 3)->text();
            // One Backspace empties the whole date instead of taking away its last character.
            QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            QCoreApplication::sendEvent(box(f, 3), &back);
            emptied = box(f, 3)->text();
            // Here the capitals come while typing, without leaving the box.
            type(box(f, 0), QStringLiteral("ab"));
            place = box(f, 0)->text();
        });
        EXPECT_EQ(date, QString::fromLatin1(expected));
        EXPECT_EQ(emptied, QString());
        EXPECT_EQ(place, QStringLiteral("AB"));
    }
}

TEST_F(PrintOptions, UnknownKeysAndNoPrinters) {
    F_IMPRESORA f;
    // The dialog need not be shown for this. An unknown key gives an empty text and a box; setting
    // one is refused with a box of its own title.
    EXPECT_EQ(f.strValorParametro(QStringLiteral("XYZ")), QString());
    EXPECT_EQ(boxes->last().text, QStringLiteral("No existe la clave: XYZ"));
    EXPECT_EQ(boxes->last().title, QStringLiteral("Get Parametros"));
    f.setStrValorParametro(QStringLiteral("XYZ"), QStringLiteral("1"));
    EXPECT_EQ(boxes->last().text, QStringLiteral("Intentaba insertar una Clave XYZ incorrecta"));
    EXPECT_EQ(boxes->last().title, QStringLiteral("Let Parametro"));

    // Replaces the fixture's two printers with an empty list, and has to exist before the second
    // dialog opens.
    device::ScopedRecordingPrinters none{QStringList{}};
    F_IMPRESORA g;
    bool acceptEnabled = true;
    whileShown(g, [&] {
        acceptEnabled = button(g, 0)->isEnabled();
        // Cancelling still has to work when there is nothing to accept with.
        button(g, 1)->click();
    });
    EXPECT_FALSE(acceptEnabled);
    EXPECT_FALSE(g.booAceptarPulsado);
}

TEST_F(PrintOptions, TheLibraryServiceReadsTheAcceptedValues) {
    // The service is called on the started library, so this comes first, and a failure ends the
    // test.
    ASSERT_TRUE(PRINCIPAL::Inicializar(false));
    // Place and copies start with values the dialog cannot give back here, so a result that was
    // never written is noticed.
    QString place = QStringLiteral("x"), date, printer;
    int16_t copies = 0;
    // Set up before the call, because the service shows its dialog modally and returns only once
    // that is closed; these steps fill it in and accept from within.
    const auto opciones = testing_support::onNextModal<F_IMPRESORA>([](F_IMPRESORA &f) {
        box(f, 0)->setText(QStringLiteral("Soria"));
        box(f, 1)->setText(QStringLiteral("3"));
        button(f, 0)->click();
    });
    EXPECT_TRUE(PRINCIPAL::booRecuperarDatosImpresion(QStringLiteral("C"), place, date, printer, copies));
    EXPECT_TRUE(opciones.shown());
    // "Soria" was put in without leaving the box, yet the accepted value is in capitals. Date and
    // printer were not touched, so they return what the dialog proposed.
    EXPECT_EQ(place, QStringLiteral("SORIA"));
    EXPECT_EQ(date, QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(printer, QStringLiteral("LASER"));
    EXPECT_EQ(copies, 3);
}

}  // namespace
