// Entry point of every test binary: an offscreen application object (so
// widget tests can run without a display) and no real message boxes.
#include "testing/RecordingMessageBoxes.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Any box a test did not expect is recorded and answered, never shown.
    platform::setMessageBoxes(std::make_shared<testing_support::RecordingMessageBoxes>());
    return RUN_ALL_TESTS();
}
