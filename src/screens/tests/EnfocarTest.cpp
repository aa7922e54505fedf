// Focusing the box of a property: a property the screen does not bind is
// passed over without a word, while a screen that was never loaded and a
// bound control missing from the form are still reported.

#include "screens/clsGestorPantallas.h"
#include "screens/ctlTextBox.h"
#include "screens/tests/ScreenTables.h"
#include "testing/RecordingMessageBoxes.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

using screens::ctlTextBox;
using screens_test::LoadedScreens;
using testing_support::ScopedRecordingBoxes;

namespace {

const char *kPantalla =
    "INSERT INTO INTERFACES_PAN VALUES ('F_FOCO', 'DECLARANTE', 'NOMBRE', 'txtNombre', -1, 'TEXTBOX', '', ''),"
    " ('F_FOCO', 'DECLARANTE', 'NIF', 'txt', 0, 'CUSTOM_TEXTBOX', '', ''),"
    " ('F_FOCO', 'DECLARANTE', 'FALTA', 'noHay', -1, 'TEXTBOX', '', '');";

struct Pantalla {
    QWidget form;
    QLineEdit *txtNombre = new QLineEdit(&form);
    ctlTextBox *txt0 = new ctlTextBox(&form);
    Pantalla() {
        form.setObjectName("F_FOCO");
        txtNombre->setObjectName("txtNombre");
        txt0->setObjectName("txt_0");
        txtNombre->move(0, 0);
        txt0->move(0, 40);
        form.resize(200, 100);
        form.show();
        form.activateWindow();
        txtNombre->setFocus();
        QApplication::processEvents();
    }
};

}  // namespace

TEST(Enfocar, APropertyTheScreenDoesNotBindIsPassedOverInSilence) {
    ScopedRecordingBoxes boxes;
    LoadedScreens s(kPantalla);
    ASSERT_TRUE(s.loaded());
    Pantalla p;
    boxes->clear();

    // Property names a validation gives: not on this screen, in any spelling.
    for (const char *propiedad : {"AE_EPI", "nombre_largo", " OTRA "}) {
        s.manager().Enfocar("DECLARANTE", propiedad, &p.form, "F_FOCO");
        EXPECT_EQ(boxes->count(), 0) << propiedad;
        EXPECT_EQ(p.form.focusWidget(), p.txtNombre) << "the focus stays where it was: " << propiedad;
    }
    // An object the screen binds nothing of.
    s.manager().Enfocar("OTROSDATOS", "NIF", &p.form, "F_FOCO");
    EXPECT_EQ(boxes->count(), 0);

    // A bound property, spelt as the validation spells it, gets the focus.
    s.manager().Enfocar(" declarante ", "nif", &p.form, "F_FOCO");
    QWidget *foco = p.form.focusWidget();
    EXPECT_TRUE(foco == p.txt0 || p.txt0->isAncestorOf(foco));
    EXPECT_EQ(boxes->count(), 0);
}

TEST(Enfocar, AnUnknownScreenOrAMissingControlIsStillReported) {
    ScopedRecordingBoxes boxes;
    LoadedScreens s(kPantalla);
    Pantalla p;
    boxes->clear();

    s.manager().Enfocar("DECLARANTE", "NIF", &p.form, "F_NINGUNA");
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Obtener Referencia de Control");

    // Bound, but the form lacks the control: a fault of the screen's design.
    s.manager().Enfocar("DECLARANTE", "FALTA", &p.form, "F_FOCO");
    EXPECT_EQ(boxes->count(), 2);
    EXPECT_EQ(p.form.focusWidget(), p.txtNombre);
}
