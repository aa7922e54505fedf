#include "platform/Desktop.h"
#include "testing/RecordingMessageBoxes.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Records what would have been opened; the desktop's opener is back after.
class RecordingOpener {
public:
    RecordingOpener() {
        setUrlOpener([this](const QUrl &url) {
            opened.append(url);
            return answer;
        });
    }
    ~RecordingOpener() { setUrlOpener(nullptr); }
    QList<QUrl> opened;
    bool answer = true;
};

}  // namespace

TEST(Desktop, OpensOnlyWebPagesAndLocalFiles) {
    struct Case {
        const char *url;
        bool allowed;
    } cases[] = {
        {"https://sede.example.org/login", true},
        {"http://example.org/", true},
        {"HTTPS://EXAMPLE.ORG/A", true},
        {"file:///tmp/ayuda.html", true},
        {"https://", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/x", false},
        {"mailto:someone@example.org", false},
        {"smb://server/share/x.pdf", false},
        {"C:/x.pdf", false},
        {"", false},
    };
    for (const auto &c : cases) {
        RecordingOpener opener;
        EXPECT_EQ(openUrl(QUrl(QString::fromUtf8(c.url))), c.allowed) << c.url;
        EXPECT_EQ(opener.opened.size(), c.allowed ? 1 : 0) << c.url;
    }
}

TEST(Desktop, LocalFilesAndTheOpenersAnswer) {
    RecordingOpener opener;
    EXPECT_TRUE(openLocalFile("/tmp/a folder/doc 1.pdf"));
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_TRUE(opener.opened[0].isLocalFile());
    EXPECT_EQ(opener.opened[0].toLocalFile(), "/tmp/a folder/doc 1.pdf");
    EXPECT_FALSE(openLocalFile(QString()));

    opener.answer = false;
    EXPECT_FALSE(openUrl(QUrl("https://example.org/")));
}

TEST(Desktop, FocusMovesToTheNextControlAsTabDoes) {
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *first = new QLineEdit(&form);
    auto *disabled = new QLineEdit(&form);
    auto *third = new QLineEdit(&form);
    disabled->setEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(first), static_cast<QWidget *>(disabled), static_cast<QWidget *>(third)})
        layout->addWidget(w);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));

    first->setFocus();
    ASSERT_TRUE(first->hasFocus());
    focusNextControl();
    EXPECT_TRUE(third->hasFocus());
    focusNextControl(&form);  // from the form: its focused control moves on
    EXPECT_TRUE(first->hasFocus());
}

// The one rule of the openers: opened, nothing is said; not opened, one box
// with the caller's text and the file's path or the page's address; without
// a text, the caller tells on its own.
TEST(Desktop, WhatNothingOpensIsToldWithItsPathOrAddress) {
    testing_support::ScopedRecordingBoxes boxes;
    bool abre = false;
    platform::setUrlOpener([&](const QUrl &) { return abre; });
    EXPECT_FALSE(platform::openUrlOrTell(QUrl::fromLocalFile("/tmp/Corvane/PDF"), "No hay programa:", "PDF"));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "No hay programa:\n/tmp/Corvane/PDF");
    EXPECT_EQ(boxes->last().title, "PDF");
    EXPECT_EQ(boxes->last().icon, platform::Icon::Information);
    EXPECT_FALSE(platform::openUrlOrTell(QUrl("https://user:secret@telzora.example/entrada"), "Sin navegador:"));
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->last().text, "Sin navegador:\nhttps://telzora.example/entrada");
    EXPECT_FALSE(platform::openUrlOrTell(QUrl("https://telzora.example"), QString()));
    EXPECT_EQ(boxes->count(), 2);
    abre = true;
    EXPECT_TRUE(platform::openUrlOrTell(QUrl("https://telzora.example"), "Sin navegador:"));
    EXPECT_EQ(boxes->count(), 2);
    platform::setUrlOpener(nullptr);
}
