/*
 * Runs the screen operations against real widgets: captioning, enabling, emptying, sending values,
 * finding controls, the pick list and the start window. For data operations the manager turns a
 * screen, an object and a property into a binding, and the binding into a widget of the form by
 * its object name. The Form struct supplies widgets whose names match the rows of kScreen. Tests
 * clear the recorded boxes after loading, so later counts cover just the operations themselves.
 */
#include "screens/F_INICIO.h"
#include "screens/F_LISTA.h"
#include "screens/chkSiNo.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ctlTextBox.h"
#include "screens/tests/ScreenTables.h"
#include "testing/ModalDialogs.h"
#include "testing/RecordingMessageBoxes.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTableWidget>
#include <gtest/gtest.h>

using core::Coleccion;
using core::ColeccionPtr;
using screens::chkSiNo;
using screens::clsDefinicionPantalla;
using screens::clsGestorPantallas;
using screens::ctlTextBox;
using screens_test::LoadedScreens;
using testing_support::ScopedRecordingBoxes;

namespace {

// A small data screen named as its rows in the screen tables say.
struct Form {
    // Must stay the first member: the widgets below take its address as their parent while they
    // are initialised in order. As their parent it also deletes them, so the raw pointers need no
    // delete.
    QWidget form;
    QLabel *lbl0 = new QLabel("old", &form);
    QLabel *lbl1 = new QLabel("old", &form);
    QGroupBox *fra = new QGroupBox("old", &form);
    QLineEdit *txtNombre = new QLineEdit(&form);
    ctlTextBox *txt2 = new ctlTextBox(&form);
    chkSiNo *sino = new chkSiNo(&form);
    QCheckBox *chk = new QCheckBox("old", &form);
    QPushButton *cmd = new QPushButton("old", &form);
    Form() {
        form.setObjectName("F_PRUEBA");
        // A control with an index is found as name_index, so the row ('lbl', 0) means "lbl_0".
        // Index -1 means the bare name, as with "fra". Renaming a widget here breaks its link to
        // the rows in kScreen.
        lbl0->setObjectName("lbl_0");
        lbl1->setObjectName("lbl_1");
        fra->setObjectName("fra");
        txtNombre->setObjectName("txtNombre");
        txt2->setObjectName("txt_2");
        sino->setObjectName("chkSN");
        chk->setObjectName("chk");
        cmd->setObjectName("cmd_0");
        form.resize(200, 100);
    }
};

// 'noHay' is in both tables but has no widget in Form, which gives one row in each that cannot be
// resolved. The txtNombre caption row is there to show that a text box does not receive it.
const char *kScreen =
    "INSERT INTO INTERFACES_PAN VALUES ('F_PRUEBA', 'DECLARANTE', 'NOMBRE', 'txtNombre', -1, 'TEXTBOX', '', ''),"
    " ('F_PRUEBA', 'DECLARANTE', 'NIF', 'txt', 2, 'CUSTOM_TEXTBOX', '', ''),"
    " ('F_PRUEBA', 'DECLARANTE', 'RESIDENTE', 'chkSN', -1, 'CUSTOM_SINO', '', ''),"
    " ('F_PRUEBA', 'DECLARANTE', 'ALTA', 'chk', -1, 'CHECK', '', ''),"
    " ('F_PRUEBA', 'DECLARANTE', 'RAZON', 'lbl', 0, 'LABEL', '', ''),"
    " ('F_PRUEBA', 'DECLARANTE', 'FALTA', 'noHay', -1, 'TEXTBOX', '', '');"
    "INSERT INTO DEFINICIONES_PAN VALUES ('F_PRUEBA', 'F_PRUEBA', -1, 'Prueba', 'Proba', 'FORM'),"
    " ('F_PRUEBA', 'lbl', 0, 'Nombre', 'Izena', 'LABEL'),"
    " ('F_PRUEBA', 'noHay', -1, 'x', 'y', 'LABEL'),"
    " ('F_PRUEBA', 'lbl', 1, 'Apellido', 'Abizena', 'LABEL'),"
    " ('F_PRUEBA', 'txtNombre', -1, 'no', 'ez', 'TEXTBOX'),"
    " ('F_PRUEBA', 'fra', -1, 'Datos', 'Datuak', 'FRAME'),"
    " ('F_PRUEBA', 'chk', -1, 'Alta', 'Altan', 'CHECK'),"
    " ('F_PRUEBA', 'cmd', 0, '&Aceptar', '&Onartu', 'BOTON');";

}  // namespace

TEST(clsDefinicionPantalla, CaptionsInEitherLanguage) {
    struct Case {
        const char *language;
        const char *title, *label0, *label1, *frame, *check, *button;
    } cases[] = {
        {"E", "Proba", "Izena", "Abizena", "Datuak", "Altan", "&Onartu"},
        {"C", "Prueba", "Nombre", "Apellido", "Datos", "Alta", "&Aceptar"},
        {"e", "Prueba", "Nombre", "Apellido", "Datos", "Alta", "&Aceptar"},
        {"", "Prueba", "Nombre", "Apellido", "Datos", "Alta", "&Aceptar"},
    };
    for (const auto &c : cases) {
        ScopedRecordingBoxes boxes;
        LoadedScreens s(kScreen);
        ASSERT_TRUE(s.loaded());
        // Drop whatever the load reported, so the count of 1 below belongs to the captioning.
        boxes->clear();
        Form f;
        // An unusual position that would change if the form were centred despite the false
        // argument.
        f.form.move(3, 4);
        auto captions = s.manager().Definiciones->Item("F_PRUEBA").as<clsDefinicionPantalla>();
        captions->booInicializarPantalla(&f.form, QString::fromLatin1(c.language), false);
        SCOPED_TRACE(c.language);
        EXPECT_EQ(f.form.windowTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(f.lbl0->text(), QString::fromUtf8(c.label0));
        EXPECT_EQ(f.lbl1->text(), QString::fromUtf8(c.label1)) << "rows after a missing control still written";
        EXPECT_EQ(f.fra->title(), QString::fromUtf8(c.frame));
        EXPECT_EQ(f.chk->text(), QString::fromUtf8(c.check));
        EXPECT_EQ(f.cmd->text(), QString::fromUtf8(c.button));
        EXPECT_EQ(f.txtNombre->text(), "") << "a text box takes no caption";
        ASSERT_EQ(boxes->count(), 1) << "only the missing control";
        EXPECT_EQ(boxes->last().title, "Asignar control");
        EXPECT_EQ(f.form.pos(), QPoint(3, 4)) << "not centred";
    }
}

TEST(clsDefinicionPantalla, CentresBeforeCaptioning) {
    ScopedRecordingBoxes boxes;
    LoadedScreens s(kScreen);
    Form f;
    f.form.move(0, 0);
    s.manager().Definiciones->Item("F_PRUEBA").as<clsDefinicionPantalla>()->booInicializarPantalla(&f.form, "C", true);
    // Centring uses the full screen rectangle, and its origin counts when the screen does not
    // start at 0,0. On a 1920 by 1080 screen at the origin, the 200 by 100 form lands at 860,490.
    const QRect screen = f.form.screen()->geometry();
    EXPECT_EQ(f.form.x(), screen.x() + (screen.width() - f.form.width()) / 2);
    EXPECT_EQ(f.form.y(), screen.y() + (screen.height() - f.form.height()) / 2);
    EXPECT_EQ(f.form.windowTitle(), "Prueba");
}

TEST(clsGestorPantallas, EnableDisableWithThePaleYellow) {
    ScopedRecordingBoxes boxes;
    LoadedScreens s(kScreen);
    clsGestorPantallas &gp = s.manager();
    Form f;
    boxes->clear();
    const QColor paleYellow(255, 255, 192);

    // Disabling a ctlTextBox changes three things together: its enabled state, its back colour and
    // its tab stop. Habilitar has to restore all three, with white as the colour.
    gp.DesHabilitar("DECLARANTE", "NIF", &f.form, "F_PRUEBA");
    EXPECT_FALSE(f.txt2->Enabled());
    EXPECT_EQ(f.txt2->lngBackColor(), paleYellow);
    EXPECT_FALSE(f.txt2->booTabStop());
    // Blanks and lower case are accepted, as both parts go through the same key rule as the stored
    // bindings.
    gp.Habilitar("declarante ", " nif", &f.form, "F_PRUEBA");
    EXPECT_TRUE(f.txt2->Enabled());
    EXPECT_EQ(f.txt2->lngBackColor(), QColor(Qt::white));
    EXPECT_TRUE(f.txt2->booTabStop());

    gp.DesHabilitar("DECLARANTE", "NOMBRE", &f.form, "F_PRUEBA");
    EXPECT_FALSE(f.txtNombre->isEnabled());
    // A plain line edit has no tab stop property of its own, so its focus policy is tested for the
    // tab bit instead.
    EXPECT_FALSE(f.txtNombre->focusPolicy() & Qt::TabFocus) << "out of the tab order";
    gp.DesHabilitar("DECLARANTE", "RAZON", &f.form, "F_PRUEBA");
    EXPECT_FALSE(f.lbl0->isEnabled());
    gp.DesHabilitar("DECLARANTE", "RESIDENTE", &f.form, "F_PRUEBA");
    // The yes/no control is made of inner buttons, so the check looks at one of them, not at the
    // outer widget.
    EXPECT_FALSE(f.sino->si()->isEnabled());
    gp.Habilitar("DECLARANTE", "RESIDENTE", &f.form, "F_PRUEBA");
    EXPECT_TRUE(f.sino->si()->isEnabled());
    EXPECT_EQ(boxes->count(), 0) << "what a control lacks is skipped in silence";

    // Three lookups fail at different stages, each with its own title: the binding exists but its
    // widget does not, the property has no binding, and the screen is unknown. Each shows one box
    // and the call returns normally.
    gp.DesHabilitar("DECLARANTE", "FALTA", &f.form, "F_PRUEBA");
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Asignar control");
    gp.DesHabilitar("DECLARANTE", "OTRA", &f.form, "F_PRUEBA");
    EXPECT_EQ(boxes->last().title, "Obtener Control");
    gp.DesHabilitar("DECLARANTE", "NIF", &f.form, "F_NINGUNA");
    EXPECT_EQ(boxes->last().title, "Obtener Referencia de Control");
    EXPECT_EQ(boxes->count(), 3);
}

TEST(clsGestorPantallas, EmptySendFocusAndReference) {
    ScopedRecordingBoxes boxes;
    LoadedScreens s(kScreen);
    clsGestorPantallas &gp = s.manager();
    Form f;
    boxes->clear();

    f.lbl0->setText("Razón");
    f.sino->setText("S");
    f.txtNombre->setText("Ana");
    f.chk->setChecked(true);
    gp.Vaciar("DECLARANTE", "RAZON", &f.form, "F_PRUEBA");
    gp.Vaciar("DECLARANTE", "RESIDENTE", &f.form, "F_PRUEBA");
    gp.Vaciar("DECLARANTE", "NOMBRE", &f.form, "F_PRUEBA");
    gp.Vaciar("DECLARANTE", "ALTA", &f.form, "F_PRUEBA");
    EXPECT_EQ(f.lbl0->text(), "");
    // Emptying the yes/no control leaves neither button checked, which is a third state beside S
    // and N.
    EXPECT_FALSE(f.sino->si()->isChecked() || f.sino->no()->isChecked());
    EXPECT_EQ(f.txtNombre->text(), "");
    EXPECT_EQ(f.chk->text(), "old") << "a check box has no Text: its caption stays";

    gp.EnviarValor("DECLARANTE", "NIF", core::Variant(QString("12345678Z")), &f.form, "F_PRUEBA");
    gp.EnviarValor("DECLARANTE", "RESIDENTE", core::Variant(QString("N")), &f.form, "F_PRUEBA");
    // A number is turned into text for a control that shows text, so 42 arrives as "42".
    gp.EnviarValor("DECLARANTE", "RAZON", core::Variant(int32_t(42)), &f.form, "F_PRUEBA");
    EXPECT_EQ(f.txt2->Text(), "12345678Z");
    EXPECT_EQ(f.sino->Text(), "N");
    EXPECT_EQ(f.lbl0->text(), "42");

    // A widget in a hidden window cannot hold focus, so the form is shown first. Enfocar on a
    // disabled control then does nothing and shows no box.
    f.form.show();
    f.txtNombre->setEnabled(false);
    gp.Enfocar("DECLARANTE", "NOMBRE", &f.form, "F_PRUEBA");
    EXPECT_FALSE(f.txtNombre->hasFocus());
    EXPECT_EQ(boxes->count(), 0);

    // Starts at an unrelated widget so that both results are visible: success replaces the pointer
    // with txt_2, and failure sets it to null instead of leaving the old one.
    QObject *control = f.chk;
    EXPECT_TRUE(gp.booObtenerReferenciaControl(&f.form, "F_PRUEBA", "DECLARANTE", "NIF", control));
    EXPECT_EQ(control, f.txt2);
    EXPECT_FALSE(gp.booObtenerReferenciaControl(&f.form, "F_NINGUNA", "DECLARANTE", "NIF", control));
    EXPECT_EQ(control, nullptr);
    EXPECT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Obtener Referencia de Control");
}

TEST(clsGestorPantallas, PickListAcceptAndCancel) {
    ScopedRecordingBoxes boxes;
    clsGestorPantallas gp;
    auto list = Coleccion::create();
    // Code 20 is listed before 01 on purpose, to show that the dialog keeps the order of the
    // collection.
    for (auto [code, cas, eus] : {std::tuple{"20", "Gipuzkoa", "Gipuzkoa"}, {"01", "Álava", "Araba"}}) {
        auto item = Coleccion::create();
        item->Add(QString(code), "CODIGO");
        item->Add(QString::fromUtf8(cas), "DES_CAS");
        item->Add(QString::fromUtf8(eus), "DES_EUS");
        list->Add(item);
    }
    QString title;
    // The handler must be in place before the list is opened, because the modal dialog blocks the
    // call until it is closed. Grid rows count from 0, so row 1 is the second entry, 01, and
    // language "E" returns its DES_EUS text, Araba.
    const auto lista = testing_support::onNextModal<screens::F_LISTA>([&](screens::F_LISTA &dlg) {
        title = dlg.windowTitle();
        dlg.grdLista()->setCurrentCell(1, 0);
        dlg.Aceptar();
    });
    QString code = "x", description = "y";
    EXPECT_TRUE(gp.booDesplegarListaDescripciones(list, "E", code, description, ""));
    EXPECT_TRUE(lista.shown());
    EXPECT_EQ(title, " Orbeldia");
    EXPECT_EQ(code, "01");
    EXPECT_EQ(description, "Araba");

    // Closing the window counts as cancelling. The call returns false and clears both outputs,
    // which still held 01 and Araba from the accepted run.
    testing_support::onNextModal<QWidget>([](QWidget &w) { w.close(); });
    EXPECT_FALSE(gp.booDesplegarListaDescripciones(list, "C", code, description, "Provincias"));
    EXPECT_EQ(code, "");
    EXPECT_EQ(description, "");
    EXPECT_EQ(boxes->count(), 0);
}

TEST(F_INICIO, ShowsItsTextsAndMessage) {
    clsGestorPantallas gp;
    std::unique_ptr<screens::F_INICIO> inicio;
    // The manager creates the window and hands its ownership to the caller, still hidden so that
    // its texts can be set before it appears.
    gp.ObtenerPantallaInicio(inicio);
    ASSERT_TRUE(inicio);
    EXPECT_FALSE(inicio->isVisible());
    EXPECT_EQ(inicio->strCaption, "Orbeldia");
    // Set before show(), which is when the labels are filled; the two values are joined by a line
    // break into one label.
    inicio->strAplicacion = "Censos";
    inicio->strEjercicio = "2026";
    inicio->show();
    EXPECT_EQ(inicio->lblTitulo()->text(), "Orbeldia");
    EXPECT_EQ(inicio->lblAplicacion()->text(), "Censos\r\n2026");
    EXPECT_EQ(inicio->lblMensaje()->text(), "Iniciando Aplicación ...");
    // The setter adds " ..." itself, so callers pass the bare message, and a window already on
    // screen is updated at once.
    inicio->setStrMensaje("Cargando");
    EXPECT_EQ(inicio->lblMensaje()->text(), "Cargando ...");
    EXPECT_TRUE(inicio->windowFlags() & Qt::FramelessWindowHint);
    // The window is hidden but not destroyed here: the unique_ptr still owns it, so the next line
    // may use it.
    inicio->Descargar();
    EXPECT_FALSE(inicio->isVisible());
}
