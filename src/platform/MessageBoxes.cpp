/*
 * Hands each message box to the installed implementation and counts it on the way. showBox() packs
 * its arguments into a request and passes it to the counting object behind messageBoxes(), which
 * forwards it to whatever current() holds: at first the fallback that writes to standard error.
 * setMessageBoxes() swaps what stands behind the counter, so the count runs on and a reference
 * from messageBoxes() stays good. The shared state sits in function-local statics built on first
 * use; nothing here locks it after that.
 */
#include "platform/MessageBoxes.h"

#include <QTextStream>
#include <cstdio>

namespace platform {

MessageBoxes::~MessageBoxes() = default;

namespace {

class StderrMessageBoxes : public MessageBoxes {
public:
    Answer show(const MessageBoxRequest &r) override {
        QTextStream err(stderr);
        err << "[" << (r.title.isEmpty() ? applicationTitle() : r.title) << "] " << r.text << Qt::endl;
        return answerAt(r.buttons, r.defaultButton);
    }
};

std::shared_ptr<MessageBoxes> &current() {
    static std::shared_ptr<MessageBoxes> boxes = std::make_shared<StderrMessageBoxes>();
    return boxes;
}

// Every box goes through here, so callers can tell whether a step showed one.
class CountingMessageBoxes : public MessageBoxes {
public:
    Answer show(const MessageBoxRequest &r) override {
        // Counted before the box is forwarded, so one that is still open is already in
        // boxesShown().
        ++shown;
        return current()->show(r);
    }
    uint64_t shown = 0;
};

CountingMessageBoxes &counting() {
    static CountingMessageBoxes boxes;
    return boxes;
}

QString &title() {
    static QString t = QStringLiteral("Corvane");
    return t;
}

}  // namespace

MessageBoxes &messageBoxes() { return counting(); }

uint64_t boxesShown() { return counting().shown; }

void setMessageBoxes(std::shared_ptr<MessageBoxes> boxes) {
    // A null pointer puts the standard error fallback back, so current() has an object to forward
    // to in either case.
    current() = boxes ? std::move(boxes) : std::make_shared<StderrMessageBoxes>();
}

QString applicationTitle() { return title(); }
void setApplicationTitle(const QString &t) { title() = t; }

Answer showBox(const QString &text, const QString &boxTitle, Icon icon, Buttons buttons, int defaultButton) {
    MessageBoxRequest request;
    request.text = text;
    request.title = boxTitle;
    request.icon = icon;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    return messageBoxes().show(request);
}

void informationBox(const QString &text, const QString &boxTitle) {
    showBox(text, boxTitle, Icon::Information, Buttons::OK);
}

Answer answerAt(Buttons buttons, int position) {
    static const Answer ok[] = {Answer::OK};
    static const Answer okCancel[] = {Answer::OK, Answer::Cancel};
    static const Answer ari[] = {Answer::Abort, Answer::Retry, Answer::Ignore};
    static const Answer ync[] = {Answer::Yes, Answer::No, Answer::Cancel};
    static const Answer yn[] = {Answer::Yes, Answer::No};
    static const Answer rc[] = {Answer::Retry, Answer::Cancel};
    const Answer *list = ok;
    int n = 1;
    switch (buttons) {
    case Buttons::OK:
        list = ok;
        n = 1;
        break;
    case Buttons::OKCancel:
        list = okCancel;
        n = 2;
        break;
    case Buttons::AbortRetryIgnore:
        list = ari;
        n = 3;
        break;
    case Buttons::YesNoCancel:
        list = ync;
        n = 3;
        break;
    case Buttons::YesNo:
        list = yn;
        n = 2;
        break;
    case Buttons::RetryCancel:
        list = rc;
        n = 2;
        break;
    }
    // A position outside the set counts as the first button: Buttons::YesNo with 3 gives Yes,
    // while Buttons::AbortRetryIgnore with 2 reads list[1], Retry.
    if (position < 1 || position > n) position = 1;
    return list[position - 1];
}

}  // namespace platform
