/*
 * Opens web pages and local files through one replaceable opener, and moves the keyboard focus.
 * The opening functions all go through openUrl, which checks the URL before an opener sees it;
 * openUrlOrTell adds a message box on failure.
 */
#include "platform/Desktop.h"

#include "platform/Folders.h"
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QWidget>

namespace platform {

namespace {

// Empty means the desktop's own opener; the reference lets setUrlOpener replace the stored one.
std::function<bool(const QUrl &)> &opener() {
    static std::function<bool(const QUrl &)> current;
    return current;
}

bool isAllowed(const QUrl &url) {
    if (!url.isValid()) return false;
    if (url.isLocalFile()) return !url.toLocalFile().isEmpty();
    const QString scheme = url.scheme().toLower();
    return (scheme == QLatin1String("https") || scheme == QLatin1String("http")) && !url.host().isEmpty();
}

// focusNextChild() is protected in QWidget; this reaches it without a
// subclass of every widget type.
struct FocusAccess : QWidget {
    using QWidget::focusNextChild;
};

}  // namespace

bool openUrl(const QUrl &url) {
    if (!isAllowed(url)) return false;
    const auto &installed = opener();
    return installed ? installed(url) : QDesktopServices::openUrl(url);
}

bool openLocalFile(const QString &path) {
    if (path.isEmpty()) return false;
    return openUrl(QUrl::fromLocalFile(toSlashes(path)));
}

bool openUrlOrTell(const QUrl &url, const QString &cannotOpen, const QString &title) {
    if (openUrl(url)) return true;
    if (cannotOpen.isEmpty()) return false;  // a caller without the text tells on its own
    // A user name or password in a web address stays out of the message.
    const QString where =
        url.isLocalFile() ? QDir::toNativeSeparators(url.toLocalFile()) : url.toDisplayString(QUrl::RemoveUserInfo);
    informationBox(cannotOpen + QLatin1Char('\n') + where, title);
    return false;
}

void setUrlOpener(std::function<bool(const QUrl &)> newOpener) { opener() = std::move(newOpener); }

void focusNextControl(QWidget *from) {
    QWidget *widget = from ? from : QApplication::focusWidget();
    if (!widget) return;
    // The using-declaration names QWidget's own member, so the pointer has QWidget's type and
    // works on a widget of any class.
    bool (QWidget::*next)() = &FocusAccess::focusNextChild;
    (widget->*next)();
}

}  // namespace platform
