#pragma once
// Every message box of the system goes through this interface: the programs
// install the Qt implementation, tests install a recording double, so that
// no test ever waits on a dialog.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace platform {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { OK, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
// Numbered as the Basic MsgBox answers them.
enum class Answer { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

struct MessageBoxRequest {
    QString text;
    QString title;  // empty: the program's title
    Icon icon = Icon::None;
    Buttons buttons = Buttons::OK;
    int defaultButton = 1;  // 1-based among the buttons
    // Captions of the buttons in their order, in place of the standard
    // ones (an empty or missing caption keeps the standard one).
    QStringList captions;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes();
    virtual Answer show(const MessageBoxRequest &request) = 0;
};

// The instance in use. Until one is installed, boxes go to a fallback that
// writes them to standard error and answers the default button, so nothing
// blocks in a program that has no window system.
MessageBoxes &messageBoxes();
void setMessageBoxes(std::shared_ptr<MessageBoxes> boxes);
// How many boxes have been shown so far in this run.
uint64_t boxesShown();

// The program's title, used when a box has no title of its own.
QString applicationTitle();
void setApplicationTitle(const QString &title);

// Shorthands.
Answer showBox(const QString &text, const QString &title = {}, Icon icon = Icon::None, Buttons buttons = Buttons::OK,
               int defaultButton = 1);
// The failure box of the system: information icon, OK, the error's text.
void informationBox(const QString &text, const QString &title);

// The button that an answer at a 1-based position stands for.
Answer answerAt(Buttons buttons, int position);

}  // namespace platform
