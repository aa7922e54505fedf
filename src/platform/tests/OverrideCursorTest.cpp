/*
 * Checks that an OverrideCursor puts one pointer on QApplication's override stack while it lives
 * and takes off just that one: when nested, when an exception unwinds through it, and over a
 * pointer the caller had set. The stack belongs to the whole application, so each test first
 * asserts that it is empty and ends by checking that it is empty again.
 */
#include "platform/OverrideCursor.h"

#include <QApplication>
#include <QCursor>
#include <gtest/gtest.h>

#include <stdexcept>

using platform::OverrideCursor;

namespace {

// The shape on top of the application's override stack; ArrowCursor
// standing for none.
Qt::CursorShape top() {
    const QCursor *c = QApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
}

bool none() { return QApplication::overrideCursor() == nullptr; }

}  // namespace

TEST(OverrideCursor, NestedPointersEndInTurn) {
    ASSERT_TRUE(none());
    {
        OverrideCursor espera;
        EXPECT_TRUE(espera.isSet());
        EXPECT_EQ(top(), Qt::WaitCursor);
        {
            OverrideCursor flecha(Qt::ArrowCursor);
            // top() also answers ArrowCursor for an empty stack, so the arrow has to be checked on
            // the stack itself.
            ASSERT_FALSE(none());
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
            {
                OverrideCursor otra;
                EXPECT_EQ(top(), Qt::WaitCursor);
            }
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::ArrowCursor);
        }
        EXPECT_EQ(top(), Qt::WaitCursor);
    }
    EXPECT_TRUE(none());
}

TEST(OverrideCursor, AnExceptionThroughItLeavesNoPointerBehind) {
    ASSERT_TRUE(none());
    EXPECT_THROW(
        {
            OverrideCursor espera;
            OverrideCursor dentro;
            throw std::runtime_error("fallo");
        },
        std::runtime_error);
    EXPECT_TRUE(none());
}

TEST(OverrideCursor, TheCallersOwnPointerStays) {
    ASSERT_TRUE(none());
    QApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    {
        OverrideCursor espera;
        EXPECT_EQ(top(), Qt::WaitCursor);
        espera.restore();
        EXPECT_FALSE(espera.isSet());
        EXPECT_EQ(top(), Qt::CrossCursor);
    }
    // Ended early, and not a second time at its end.
    ASSERT_FALSE(none());
    EXPECT_EQ(top(), Qt::CrossCursor);
    // The cross was pushed by the test, not by an OverrideCursor, so the test takes it off.
    QApplication::restoreOverrideCursor();
    EXPECT_TRUE(none());
}
