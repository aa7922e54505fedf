/*
 * Exercises a helper that looks after the controls of a form: it moves and sizes them when the
 * form changes, keeps their values in an INI file, and saves and restores which are enabled. A
 * form must be initialised before adaptable controls are registered, because sizes are worked out
 * from what was recorded then. Values are kept only for registered controls, whereas the enabled
 * states cover the form without registration. Names such as cmd_1 stand for a control name and an
 * index.
 */
#include "platform/IniFile.h"
#include "screens/clsManejadorControles.h"
#include "testing/RecordingMessageBoxes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using screens::clsManejadorControles;
using testing_support::ScopedRecordingBoxes;

// The result is the registered size minus change divided by proportion, so a negative change
// enlarges. Halves go to the even neighbour: 300 + 7.5 = 307.5 and 301 + 7.5 = 308.5 both give
// 308.
TEST(clsManejadorControles, AdjustmentRoundsHalfToEven) {
    struct Case {
        int registered, change, proportion, expected;
    } cases[] = {
        {300, -1200, 1, 1500}, {300, -1200, 2, 900}, {300, -15, 2, 308}, {301, -15, 2, 308},
        {300, 100, 1, 200},    {0, -50, 1, 50},      {0, 0, 1, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(clsManejadorControles::ajustar(c.registered, c.change, c.proportion), c.expected)
            << c.registered << " " << c.change << " " << c.proportion;
}

// The grid is registered to change in width and height, the button to change in position, both
// with proportion 1. Expected values always start from the geometry at registration, not from the
// current one.
TEST(clsManejadorControles, ControlsFollowTheFormAndNeverReachZero) {
    ScopedRecordingBoxes boxes;
    QWidget form;
    form.resize(400, 300);
    auto *grid = new QWidget(&form);
    grid->setObjectName(QStringLiteral("grdLista"));
    grid->setGeometry(10, 10, 380, 200);
    auto *button = new QWidget(&form);
    button->setObjectName(QStringLiteral("cmd_1"));
    button->setGeometry(300, 250, 80, 30);
    clsManejadorControles manager;
    manager.InicializarFormularioNormal(&form);
    manager.AsignarControlAdaptable(grid, true, true, false, false, 1, 1);
    manager.AsignarControlAdaptable(button, false, false, true, true, 1, 1);

    // The form grows by 100 and 120: the grid goes from 380x200 to 480x320 and the button from
    // 300,250 to 400,370.
    form.resize(500, 420);
    manager.Resize(&form);
    EXPECT_EQ(grid->geometry(), QRect(10, 10, 480, 320));
    EXPECT_EQ(button->geometry(), QRect(400, 370, 80, 30));

    // Now 300 narrower and 240 lower than at the start. The grid's width becomes 80, but its
    // height would be -40 and keeps the 320 of the previous resize. The button's left would be 0
    // and keeps 400, while its top becomes 10. Each value is accepted or refused by itself.
    form.resize(100, 60);  // smaller than the form was
    manager.Resize(&form);
    EXPECT_EQ(grid->geometry(), QRect(10, 10, 80, 320 - 0)) << "a height that computes to 0 or less is not applied";
    EXPECT_EQ(button->geometry(), QRect(400, 10, 80, 30)) << "left computes to 0: not applied";

    // Back at the starting size everything returns exactly, so the values refused above leave no
    // lasting drift.
    form.resize(400, 300);
    manager.Resize(&form);
    EXPECT_EQ(grid->geometry(), QRect(10, 10, 380, 200));
    EXPECT_EQ(button->geometry(), QRect(300, 250, 80, 30));
    EXPECT_EQ(boxes->count(), 0);

    // The registration outlives the widget, and the next resize reports the loss instead of
    // touching it. The first box names the operation and the second gives the cause, with cmd_1
    // split into name and index.
    delete button;
    manager.Resize(&form);
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->boxes()[0].title, "Resize Control");
    EXPECT_EQ(boxes->last().text, "No se pudo recuperar el control 'cmd' de índice '1'.");
}

// Without an initialised form there is nothing to measure from, so the control is refused with a
// message and not stored; the later resize then has no work and stays silent.
TEST(clsManejadorControles, RegistrationBeforeInitialisationIsRefused) {
    ScopedRecordingBoxes boxes;
    QWidget form;
    auto *c = new QWidget(&form);
    c->setObjectName(QStringLiteral("x"));
    clsManejadorControles manager;
    manager.AsignarControlAdaptable(c, true, true, true, true, 1, 1);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "No ha inicializado todavía el control");
    EXPECT_EQ(boxes->last().title, "Desarrollo");
    EXPECT_EQ(manager.adaptables(), 0);
    boxes->clear();
    manager.Resize(&form);
    EXPECT_EQ(boxes->count(), 0) << "no adaptable control: nothing happens";
}

// Saves and loads through a file in a temporary folder, with a text box and an indexed check box.
TEST(clsManejadorControles, RemembersValuesInItsIniFile) {
    ScopedRecordingBoxes boxes;
    QTemporaryDir dir;
    QWidget form;
    auto *name = new QLineEdit(&form);
    name->setObjectName(QStringLiteral("txtNombre"));
    auto *flag = new QCheckBox(&form);
    flag->setObjectName(QStringLiteral("chk_2"));
    clsManejadorControles manager;
    manager.strFicheroConfiguracion = dir.filePath(QStringLiteral("Trimbal_ZIZADA.INI"));
    manager.InicializarFormularioNormal(&form);

    manager.GuardarControlesConMemoria(&form);
    EXPECT_FALSE(QFile::exists(manager.strFicheroConfiguracion)) << "nothing registered: nothing written";

    // The blanks around section and key are dropped: the value is found below under plain OPCIONES
    // and NOMBRE.
    manager.AsignarControlConMemoria(name, QStringLiteral(" OPCIONES "), QStringLiteral(" NOMBRE "),
                                     QStringLiteral("nadie"));
    manager.AsignarControlConMemoria(flag, QStringLiteral("OPCIONES"), QStringLiteral("MARCA"), QStringLiteral("1"));
    manager.CargarControlesConMemoria(&form);
    EXPECT_EQ(name->text(), "nadie") << "missing entry: the default";
    EXPECT_TRUE(flag->isChecked());

    name->setText(QStringLiteral("Ane"));
    flag->setChecked(false);
    manager.GuardarControlesConMemoria(&form);
    // Reads the file directly, so saving is proved without relying on the loading code.
    EXPECT_EQ(platform::readIniString(manager.strFicheroConfiguracion, QStringLiteral("OPCIONES"),
                                      QStringLiteral("NOMBRE"), {}),
              "Ane");
    // Both controls are changed away from the saved values, so the load has to restore them to
    // pass.
    name->clear();
    flag->setChecked(true);
    manager.CargarControlesConMemoria(&form);
    EXPECT_EQ(name->text(), "Ane");
    EXPECT_FALSE(flag->isChecked());

    // Loading keeps at most 255 characters: of the 300 written here, the last 45 are lost.
    platform::writeIniString(manager.strFicheroConfiguracion, QStringLiteral("OPCIONES"), QStringLiteral("NOMBRE"),
                             QString(300, u'z'));
    manager.CargarControlesConMemoria(&form);
    EXPECT_EQ(name->text(), QString(255, u'z'));
    platform::writeIniString(manager.strFicheroConfiguracion, QStringLiteral("OPCIONES"), QStringLiteral("NOMBRE"), {});
    manager.CargarControlesConMemoria(&form);
    EXPECT_EQ(name->text(), "") << "present but empty: the empty text";
    EXPECT_EQ(boxes->count(), 0);
}

// Disabling acts on every control, but restoring brings back each one's own state, so b, which was
// disabled beforehand, stays disabled.
TEST(clsManejadorControles, EnabledStatesSnapshot) {
    QWidget form;
    auto *a = new QLineEdit(&form);
    a->setObjectName(QStringLiteral("a"));
    auto *b = new QLineEdit(&form);
    b->setObjectName(QStringLiteral("b_0"));
    b->setEnabled(false);
    clsManejadorControles manager;
    manager.GuardarEstadoControles(&form);
    manager.DeshabilitarControles(&form);
    EXPECT_FALSE(a->isEnabled());
    manager.RecuperarEstadoControles(&form);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_FALSE(b->isEnabled());
    // Swaps the two states so that a leftover from the first snapshot would show up as the wrong
    // result.
    a->setEnabled(false);
    b->setEnabled(true);
    manager.GuardarEstadoControles(&form);  // replaces the first snapshot
    manager.DeshabilitarControles(&form);
    manager.RecuperarEstadoControles(&form);
    // Restoring a second time must not change anything.
    manager.RecuperarEstadoControles(&form);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_TRUE(b->isEnabled());
}
