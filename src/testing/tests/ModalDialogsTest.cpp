// The modal-dialog driver every GUI test relies on: the step runs from the
// dialog's own loop, a dialog left open never keeps the test waiting, and
// a watch runs on the window it was asked for only.
#include "testing/ModalDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QThread>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using testing_support::onModal;
using testing_support::onNextModal;

// A dialog with no way out but its own buttons.
class SinSalida : public QDialog {
public:
    void reject() override {}
};

TEST(ModalDialogs, AShownDialogWaitsForItsOwnLoopAndIsCancelledWhenLeftOpen) {
    QDialog d;
    d.setModal(true);
    int nivel = -1;
    const auto watch = onNextModal<QDialog>([&](QDialog &) { nivel = QThread::currentThread()->loopLevel(); });
    // Modal and shown, but its loop has not started: closed now, exec()
    // would wait for ever.
    d.show();
    QApplication::processEvents();
    ASSERT_FALSE(watch.shown());
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_TRUE(watch.shown());
    EXPECT_EQ(nivel, 1);
}

TEST(ModalDialogs, ADialogThatRefusesToBeCancelledIsClosedAllTheSame) {
    SinSalida d;
    const auto watch = onModal(&d, [](SinSalida &) {});
    // Should it stay open, this one ends it otherwise (no test waits on it).
    onModal(&d, [](SinSalida &x) { x.done(QDialog::Accepted); });
    EXPECT_EQ(d.exec(), QDialog::Rejected);
    EXPECT_TRUE(watch.shown());
}

TEST(ModalDialogs, AWatchRunsOnTheKindAskedForOnlyAndNotOnceStopped) {
    auto cuadro = onNextModal<QMessageBox>([](QMessageBox &) { ADD_FAILURE() << "not a message box"; });
    QDialog otro;
    const auto propio = onModal(&otro, [](QDialog &d) { d.accept(); });
    EXPECT_EQ(otro.exec(), QDialog::Accepted);
    EXPECT_TRUE(propio.shown());
    EXPECT_FALSE(cuadro.shown());

    cuadro.stop();
    QMessageBox caja;
    const auto cerrar = onModal(&caja, [](QMessageBox &) {});
    caja.exec();
    EXPECT_TRUE(cerrar.shown());
    EXPECT_FALSE(cuadro.shown()) << "a stopped watch leaves later windows alone";
}

TEST(ModalDialogs, AStepInsideAStepDrivesTheDialogItOpens) {
    QDialog exterior;
    bool interior = false;
    onModal(&exterior, [&](QDialog &) {
        const auto anidado = onNextModal<QMessageBox>([&](QMessageBox &) { interior = true; });
        QMessageBox caja;
        caja.exec();
        EXPECT_TRUE(anidado.shown());
    });
    exterior.exec();
    EXPECT_TRUE(interior);
}

TEST(ModalDialogs, AMissingControlFailsTheTestWithItsName) {
    QDialog d;
    auto *etiqueta = new QLabel(&d);
    etiqueta->setObjectName(QStringLiteral("lblDat_0"));
    EXPECT_EQ(testing_support::child<QLabel>(&d, QStringLiteral("lblDat_0")), etiqueta);
    EXPECT_NONFATAL_FAILURE(testing_support::child<QLabel>(&d, QStringLiteral("lblDat_9")), "lblDat_9");
}

}  // namespace
