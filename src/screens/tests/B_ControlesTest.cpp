/*
 * Checks the helpers that write, read, caption, initialise and find Qt widgets from a type string,
 * and the one that lists the controls of a form. A test builds its widgets on its own stack, calls
 * a helper and compares the widget state, the value handed back or the message boxes that were
 * raised. Tests that look at boxes create a ScopedRecordingBoxes first, so their counts start from
 * zero. Failures show up as a recorded box plus a false result or an untouched widget, and both
 * sides are checked.
 */
#include "screens/B_Controles.h"
#include "screens/chkSiNo.h"
#include "screens/ctlTextBox.h"
#include "testing/RecordingMessageBoxes.h"

#include <QCheckBox>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <gtest/gtest.h>

namespace bc = screens::B_Controles;
using testing_support::ScopedRecordingBoxes;

namespace {

QString read(QObject *control, const char *type) {
    // Starts from a text no test expects, so an empty result proves that the call wrote an empty
    // value and did not just leave the variable alone.
    QString v = QStringLiteral("sentinel");
    bc::RecuperarValorControl(control, QString::fromLatin1(type), v);
    return v;
}

// A widget of the type under the parent, with its control name.
template <class T>
T *named(QWidget *parent, const char *name) {
    // The parent owns the widget, so callers keep a plain pointer and delete nothing. The order of
    // these calls is also the order of the parent's children, which the listing test compares.
    auto *w = new T(parent);
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

}  // namespace

// The two kinds treat unknown values in opposite ways: in these cases a check box is ticked by S
// alone, while an option button is cleared by N alone. So "X" and "" leave the check box unticked
// but set the option.
TEST(B_Controles, CheckAndOptionWriteRules) {
    QCheckBox check;
    QRadioButton option;
    struct Case {
        const char *value;
        bool checkTicked;
        bool optionSet;
    } cases[] = {{"s", true, true}, {" S ", true, true}, {"X", false, true}, {"", false, true}, {"n", false, false}};
    // Both widgets are reused from case to case, so the writes must also undo the earlier state:
    // "X" has to untick the box that " S " ticked, and "n" has to clear the option that "" set.
    for (const auto &c : cases) {
        bc::AsignarValorControl(&check, QStringLiteral("CHECK"), QString::fromLatin1(c.value));
        // The trailing blank and the lower case are deliberate: the type is matched after trimming
        // and without regard to case.
        bc::AsignarValorControl(&option, QStringLiteral("option "), QString::fromLatin1(c.value));
        EXPECT_EQ(check.isChecked(), c.checkTicked) << c.value;
        EXPECT_EQ(option.isChecked(), c.optionSet) << c.value;
        EXPECT_EQ(read(&check, "CHECK"), c.checkTicked ? "S" : "N");
        EXPECT_EQ(read(&option, "OPTION"), c.optionSet ? "S" : "N");
    }
    // Qt's isChecked() is true for a partially checked box, so a reading based on it would give S.
    // The expected N needs the check state itself to be looked at.
    check.setTristate(true);
    check.setCheckState(Qt::PartiallyChecked);
    EXPECT_EQ(read(&check, "CHECK"), "N") << "greyed reads N";
}

TEST(B_Controles, ComboSelectsByItemData) {
    QComboBox combo;
    combo.addItem(QStringLiteral("uno"), 1);
    combo.addItem(QStringLiteral("cuarenta y ocho"), 48);
    combo.addItem(QStringLiteral("cincuenta y dos"), 52);
    // Qt selects the first item added to an empty combo box, so the selection has to be cleared by
    // hand to test reading without one.
    combo.setCurrentIndex(-1);
    EXPECT_EQ(read(&combo, "COMBO"), "") << "no selection reads empty";
    // The text "48" is matched against the number stored as item data, not against the caption or
    // the position: it selects index 1, "cuarenta y ocho".
    bc::AsignarValorControl(&combo, QStringLiteral("COMBO"), QStringLiteral("48"));
    EXPECT_EQ(combo.currentIndex(), 1);
    // None of these matches an item, whether an unknown number, empty, a letter or blanks. The
    // earlier choice must stay, neither cleared nor moved to the first item.
    for (const char *kept : {"7", "", "A", "  "}) {
        bc::AsignarValorControl(&combo, QStringLiteral("COMBO"), QString::fromLatin1(kept));
        EXPECT_EQ(combo.currentIndex(), 1) << kept;
    }
    EXPECT_EQ(read(&combo, "combo"), "48");
}

// An index of -1 looks for the bare name, while an index from 0 up looks for name_index: "txt"
// with 2 finds "txt_2". Zero is therefore a real position and not a way of saying "no index".
TEST(B_Controles, FindsControlsByNameIndexAndForm) {
    ScopedRecordingBoxes boxes;
    QWidget form;
    form.setObjectName(QStringLiteral("F_DECLARANTE"));
    auto *single = new QLineEdit(&form);
    single->setObjectName(QStringLiteral("txtNombre"));
    auto *element0 = new QLineEdit(&form);
    element0->setObjectName(QStringLiteral("txt_0"));
    auto *element2 = new QLineEdit(&form);
    element2->setObjectName(QStringLiteral("txt_2"));

    QObject *found = nullptr;
    EXPECT_TRUE(bc::AsignarControl(&form, QStringLiteral("txtNombre"), 0, QStringLiteral("FORM"), found));
    EXPECT_EQ(found, &form) << "FORM gives the form even when a control has the name";
    EXPECT_TRUE(bc::AsignarControl(&form, QStringLiteral("txtNombre"), -1, QStringLiteral("TEXTBOX"), found));
    EXPECT_EQ(found, single);
    EXPECT_TRUE(bc::AsignarControl(&form, QStringLiteral("txt"), 0, QStringLiteral("TEXTBOX"), found));
    EXPECT_EQ(found, element0);
    EXPECT_TRUE(bc::AsignarControl(&form, QStringLiteral("txt"), 2, QStringLiteral("TEXTBOX"), found));
    EXPECT_EQ(found, element2);
    EXPECT_EQ(boxes->count(), 0);

    // Begins at a known control to show that a failed search leaves the caller's pointer as it
    // was. Callers must test the result, not the pointer.
    QObject *untouched = single;
    EXPECT_FALSE(bc::AsignarControl(&form, QStringLiteral("txt"), 1, QStringLiteral("TEXTBOX"), untouched));
    EXPECT_EQ(untouched, single);
    EXPECT_FALSE(bc::AsignarControl(&form, QStringLiteral("nada"), -1, QStringLiteral("TEXTBOX"), untouched));
    // One box for each of the two failures. The assertion stops the test here, before last() is
    // read, if the count is wrong.
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->last().title, "Asignar control");
}

TEST(B_Controles, RefusedTypesAndMismatchesShowTheirBoxes) {
    ScopedRecordingBoxes boxes;
    QPushButton button;
    button.setObjectName(QStringLiteral("cmdAceptar"));
    // The refused type still empties the value: the result is "" and not the sentinel.
    EXPECT_EQ(read(&button, "BOTON"), "");
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "Tipo de control no tratable: 'BOTON'");
    EXPECT_EQ(boxes->last().title, "Recuperar Valor");

    // The message quotes the type with its leading blank, so the text must be built from the
    // argument as it came and not from a trimmed copy.
    bc::AsignarValorControl(&button, QStringLiteral(" boton"), QStringLiteral("x"));
    EXPECT_EQ(boxes->last().text, "Tipo de control no tratable: ' boton'") << "the type as passed";
    EXPECT_EQ(boxes->last().title, "Asignar Valor");

    bc::AsignarDescripcion(&button, QStringLiteral("RARO"), QStringLiteral("x"));
    EXPECT_EQ(boxes->last().text, "No se encuentra el tipo de control 'RARO' del control 'cmdAceptar'");
    EXPECT_EQ(boxes->last().title, "Asignar Descripcion");

    // LABEL is a type the helper knows, but the widget is a line edit. That mismatch has its own
    // box title, different from the "Asignar Valor" of an unknown type.
    QLineEdit edit;
    bc::AsignarValorControl(&edit, QStringLiteral("LABEL"), QStringLiteral("x"));  // real kind differs
    EXPECT_EQ(boxes->last().title, "Control: Asignar Valor");
    // The same type that is refused for values is accepted for captions, here in lower case.
    bc::AsignarDescripcion(&button, QStringLiteral("boton"), QStringLiteral("&Aceptar"));
    EXPECT_EQ(button.text(), "&Aceptar");
    // Writing keeps the outer blanks and reading trims them, so a caption does not survive a write
    // and read unchanged: " Nombre " comes back as "Nombre".
    QLabel label;
    bc::AsignarDescripcion(&label, QStringLiteral("LABEL"), QStringLiteral(" Nombre "));
    EXPECT_EQ(label.text(), " Nombre ") << "captions are written unchanged";
    EXPECT_EQ(read(&label, "LABEL"), "Nombre");
}

TEST(B_Controles, InitialisationMatchesTypesExactly) {
    ScopedRecordingBoxes boxes;
    QLineEdit edit;
    // Keeps the length the widget starts with, so the test does not depend on Qt's default.
    const int maxBefore = edit.maxLength();
    bc::InicializarControl(&edit, QStringLiteral("textbox"), QStringLiteral("DER"), {}, false, false, 9,
                           QStringLiteral("NIF"), 0, 0, true, false, false, false, {}, {});
    EXPECT_EQ(edit.maxLength(), maxBefore) << "lower-case type sets only the tooltip";
    EXPECT_EQ(edit.toolTip(), "NIF");
    // The mask drops the vertical part of the alignment, which would otherwise make the comparison
    // fail.
    EXPECT_EQ(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // The type must match exactly, but the alignment is trimmed and its case ignored: " der "
    // aligns to the right.
    bc::InicializarControl(&edit, QStringLiteral("TEXTBOX"), QStringLiteral(" der "), {}, false, false, 9,
                           QStringLiteral("NIF"), 0, 0, true, false, false, false, {}, {});
    EXPECT_EQ(edit.maxLength(), 9);
    EXPECT_EQ(edit.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);

    screens::ctlTextBox box;
    // The true after the format is the sign flag, which is why '-' ends the accepted characters
    // below. The 12, 2 and 11 end up as maximum length, decimals and maximum digits.
    bc::InicializarControl(&box, QStringLiteral("CUSTOM_TEXTBOX"), QStringLiteral("CEN"), QStringLiteral("IMPORTE"),
                           true, false, 12, QStringLiteral("Importe"), 2, 11, false, true, true, false,
                           QStringLiteral("/"), QStringLiteral("#"));
    EXPECT_EQ(box.lngMaxLength(), 12);
    EXPECT_EQ(box.strFormato(), "IMPORTE");
    EXPECT_EQ(box.strCaracteresAceptados(), "0123456789,.-");
    EXPECT_EQ(box.lngDecimales, 2);
    EXPECT_EQ(box.lngNumeroMaximoDigitos, 11);
    EXPECT_EQ(box.inner()->toolTip(), "Importe");
    EXPECT_EQ(box.inner()->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(box.strOtrosCaracteres, "/");
    EXPECT_EQ(box.strProhibidos, "#");
    EXPECT_EQ(boxes->count(), 0);

    screens::chkSiNo pair;
    bc::InicializarControl(&pair, QStringLiteral("CUSTOM_SINO"), {}, {}, false, false, 1, QStringLiteral("Alta"), 0, 0,
                           true, false, false, false, {}, {});
    EXPECT_EQ(pair.si()->toolTip(), "Alta");
    EXPECT_EQ(pair.no()->toolTip(), "Alta");
}

TEST(B_Controles, ControlsOfAFormSkipTheInnerPartsOfControls) {
    QWidget form;
    named<screens::ctlTextBox>(&form, "txt_1");
    named<screens::chkSiNo>(&form, "chkAlta");
    // The label sits inside the frame and is expected straight after it, before the menu: the
    // listing goes down into a container before it moves on to the next sibling.
    named<QLabel>(named<QWidget>(&form, "fra"), "lbl");
    // A menu is a window of its own to Qt, as the dialog below is, yet it must be listed. A test
    // on isWindow() alone would lose it.
    auto *menu = named<QMenu>(&form, "mnuArchivo");
    menu->addAction(QStringLiteral("Salir"))->setObjectName(QStringLiteral("mnuSalir"));
    // The bar gets no name. If it were listed, the names would hold an empty string and the
    // comparison would fail.
    auto *bar = new QMenuBar(&form);
    auto *help = bar->addMenu(QStringLiteral("Ayuda"));
    help->setObjectName(QStringLiteral("mnuAyuda"));
    help->addAction(QStringLiteral("Acerca de"))->setObjectName(QStringLiteral("mnuAcerca"));
    auto *dialog = new QDialog(&form);
    named<QLabel>(dialog, "lblOtraVentana");
    QStringList names;
    for (QObject *c : bc::controlesDelFormulario(&form)) names << c->objectName();
    EXPECT_EQ(names, (QStringList{"txt_1", "chkAlta", "fra", "lbl", "mnuArchivo", "mnuSalir", "mnuAyuda", "mnuAcerca"}))
        << "menus and their items belong to the form; another window's controls do not";
}

// Control names are found as the toolkit finds them: without regard to
// case, and never a part inside another control (the yes/no pair's own
// "Chk" boxes, the formatted box's inner "txt").
TEST(B_Controles, NamesIgnoreCaseAndTheInsidesOfControls) {
    ScopedRecordingBoxes boxes;
    QWidget form;
    auto *pair = named<screens::chkSiNo>(&form, "chkResidente");
    auto *box = named<screens::ctlTextBox>(&form, "txtNif");
    auto *frame = named<QGroupBox>(&form, "fra");
    // The pair is created earlier and has "Chk" boxes of its own, so a plain search through all
    // descendants could stop there. The expected match is this box, nested in a frame.
    auto *mark = named<QCheckBox>(frame, "Chk_0");
    auto *name = named<QLineEdit>(&form, "txtNombre");
    auto *menu = new QMenu(&form);
    QAction *print = menu->addAction(QStringLiteral("Imprimir"));
    print->setObjectName(QStringLiteral("mnuImprimir"));
    auto *dialog = new QDialog(&form);
    named<QLineEdit>(dialog, "txtOtro");
    // The expected value is a QObject because a menu item is a QAction and not a widget.
    struct Case {
        const char *name;
        int index;
        QObject *expected;
    } cases[] = {{"Chk", 0, mark},
                 {"TXTNOMBRE", -1, name},
                 {"chkresidente", -1, pair},
                 {"TxtNif", -1, box},
                 {"mnuImprimir", -1, print}};
    // TEXTBOX is passed for a check box, a pair and a menu item alike: the search goes by name and
    // does not compare the type with the control found.
    for (const auto &c : cases) {
        QObject *found = nullptr;
        EXPECT_TRUE(bc::AsignarControl(&form, QString::fromLatin1(c.name), c.index, QStringLiteral("TEXTBOX"), found))
            << c.name;
        EXPECT_EQ(found, c.expected) << c.name;
    }
    QObject *found = nullptr;
    EXPECT_FALSE(bc::AsignarControl(&form, QStringLiteral("Chk"), 1, QStringLiteral("CHECK"), found))
        << "the pair's no box is not a control of the form";
    EXPECT_FALSE(bc::AsignarControl(&form, QStringLiteral("txt"), -1, QStringLiteral("TEXTBOX"), found));
    EXPECT_FALSE(bc::AsignarControl(&form, QStringLiteral("txtOtro"), -1, QStringLiteral("TEXTBOX"), found))
        << "a control of another window";
    // One box for each of the three failed searches, so the five successful ones raised none.
    EXPECT_EQ(boxes->count(), 3);
}
