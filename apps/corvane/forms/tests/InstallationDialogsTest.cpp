// The installation dialogs driven as a user would: the kind of
// installation, the network folder with its Accept rule, and the folder
// chooser it opens.

#include "corvane/forms/F_RED.h"

#include "testing/ModalDialogs.h"
#include "testing/RecordingMessageBoxes.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace corvane::forms;

using testing_support::child;
using testing_support::onModal;
using testing_support::onNextModal;

// Drives F_RED and F_RUTA_BD as modal dialogs and checks what they leave in their public members.
// Each case queues its user steps with onModal before calling exec(), because exec() blocks until
// those steps close the dialog. The results (booRed, booAceptado, strRuta) are read only after
// exec() returns. The folder cases work on real temporary directories.
TEST(InstallationDialogs, TheKindOfInstallation) {
    {
        F_RED d;
        onModal(&d, [](F_RED &w) { child<QPushButton>(&w, "Cmd")->click(); });
        d.exec();
        EXPECT_FALSE(d.booRed);  // "Instalación NO de Red" is preselected
    }
    {
        F_RED d;
        onModal(&d, [](F_RED &w) {
            child<QRadioButton>(&w, "optRed_1")->click();
            child<QPushButton>(&w, "Cmd")->click();
        });
        d.exec();
        EXPECT_TRUE(d.booRed);
    }
    {
        F_RED d;  // closed another way: local
        onModal(&d, [](F_RED &w) {
            // The network option is chosen first, so the false read below can only come from
            // reject() and not from the preselected answer.
            child<QRadioButton>(&w, "optRed_1")->click();
            w.reject();
        });
        d.exec();
        EXPECT_FALSE(d.booRed);
    }
}

TEST(InstallationDialogs, TheNetworkFolderIsAcceptedOnlyWhenItCanBeMade) {
    // Must exist before the dialog runs, so that its refusals are recorded for the checks below.
    testing_support::ScopedRecordingBoxes boxes;
    QTemporaryDir tmp;
    F_RUTA_BD d;
    onModal(&d, [&](F_RUTA_BD &w) {
        auto *txt = child<QLineEdit>(&w, "Txt_0");
        auto *aceptar = child<QPushButton>(&w, "Cmd_1");
        aceptar->click();  // empty: refused, the dialog stays
        txt->setText("relative/place");
        aceptar->click();  // not absolute: refused
        EXPECT_TRUE(w.isVisible());
        // The surrounding blanks and the final slash must be dropped before the path is stored.
        // Neither Red nor Datos exists yet, so accepting has to create two levels.
        txt->setText("  " + tmp.filePath("Red/Datos") + "/ ");
        aceptar->click();
    });
    d.exec();
    EXPECT_TRUE(d.booAceptado);
    EXPECT_EQ(d.strRuta, tmp.filePath("Red/Datos"));
    EXPECT_TRUE(QDir(d.strRuta).exists());
    // One box for each refusal; the accepted path adds none.
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->boxes()[0].text, "Debe especificar la ruta.");
    EXPECT_EQ(boxes->boxes()[1].text, "No se ha podido crear la carpeta relative/place");
    EXPECT_EQ(boxes->boxes()[1].title, "Buscar Base de Datos");

    F_RUTA_BD cancelled;
    // A valid absolute path is typed before cancelling, so an empty strRuta shows that cancelling
    // discards the text.
    onModal(&cancelled, [](F_RUTA_BD &w) {
        child<QLineEdit>(&w, "Txt_0")->setText("/tmp");
        child<QPushButton>(&w, "Cmd_2")->click();
    });
    cancelled.exec();
    EXPECT_FALSE(cancelled.booAceptado);
    EXPECT_TRUE(cancelled.strRuta.isEmpty());
}

TEST(InstallationDialogs, BrowsingPicksAFolderOfTheTree) {
    QTemporaryDir tmp;
    QDir().mkpath(tmp.filePath("Elegida"));
    F_RUTA_BD d;
    onModal(&d, [&](F_RUTA_BD &w) {
        // "Examinar" opens the chooser; pick the folder there.
        const auto chooser = onNextModal<QDialog>([&](QDialog &selector) {
            ASSERT_EQ(selector.objectName(), "F_SELECDIRECT");
            EXPECT_EQ(selector.windowTitle(), "Seleccionar directorio");
            EXPECT_EQ(child<QLabel>(&selector, "Lbl_1")->text(), "/");
            EXPECT_EQ(child<QComboBox>(&selector, "DriveListBox")->itemText(0), "/");
            auto *tree = child<QTreeView>(&selector, "Dir");
            auto *model = qobject_cast<QFileSystemModel *>(tree->model());
            const QModelIndex index = model->index(tmp.filePath("Elegida"));
            ASSERT_TRUE(index.isValid());
            // Emitting the signal directly avoids expanding the tree and hitting the row on
            // screen.
            emit tree->clicked(index);
            EXPECT_EQ(child<QLabel>(&selector, "Lbl_1")->text(), tmp.filePath("Elegida"));
            child<QPushButton>(&selector, "Cmd_0")->click();
        });
        // This click returns only when the chooser has closed, so its steps had to be queued
        // first.
        child<QPushButton>(&w, "Cmd_0")->click();
        EXPECT_TRUE(chooser.shown());
        child<QPushButton>(&w, "Cmd_1")->click();
    });
    d.exec();
    EXPECT_TRUE(d.booAceptado);
    EXPECT_EQ(d.strRuta, tmp.filePath("Elegida"));
}
