#pragma once
// What the programs ask of the desktop: opening a web page or a local
// document in the user's program for it, and Enter acting as Tab.

#include <QString>
#include <QUrl>
#include <functional>

class QWidget;

namespace platform {

// Opens an "https:", "http:" or local-file URL (anything else is refused,
// false). Goes through the installed opener: by default the desktop's.
bool openUrl(const QUrl &url);
bool openLocalFile(const QString &path);
// The one rule of every action that opens another program: opens the URL,
// and when nothing on this computer opens it (no launcher, no program for
// it), says so in one information box: `cannotOpen`, in the user's
// language, then the page's address or the file's path on a line of its
// own (no box when `cannotOpen` is empty). False when it was not opened.
bool openUrlOrTell(const QUrl &url, const QString &cannotOpen, const QString &title = QString());
// Tests install a recording opener; nullptr restores the desktop's.
void setUrlOpener(std::function<bool(const QUrl &)> opener);

// Moves the focus to the next control, as a Tab key press does, from the
// widget that has it (or the given one).
void focusNextControl(QWidget *from = nullptr);

}  // namespace platform
