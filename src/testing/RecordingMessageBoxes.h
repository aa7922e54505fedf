#pragma once
// Test double of the message boxes: records every box and answers from a
// script (then with the default button, except that Retry boxes get Cancel
// or Abort, so no retry loop runs forever), so tests can check titles and
// texts and never block on a dialog.

#include "platform/MessageBoxes.h"

#include <QList>
#include <deque>
#include <memory>

namespace testing_support {

class RecordingMessageBoxes : public platform::MessageBoxes {
public:
    platform::Answer show(const platform::MessageBoxRequest &request) override;

    // Answers for the next boxes, in order.
    void script(std::initializer_list<platform::Answer> answers);
    void clear() {
        m_boxes.clear();
        m_script.clear();
    }

    const QList<platform::MessageBoxRequest> &boxes() const { return m_boxes; }
    int count() const { return static_cast<int>(m_boxes.size()); }
    const platform::MessageBoxRequest &last() const { return m_boxes.back(); }

private:
    QList<platform::MessageBoxRequest> m_boxes;
    std::deque<platform::Answer> m_script;
};

// Installs a fresh recorder for the life of the guard (one per test).
class ScopedRecordingBoxes {
public:
    ScopedRecordingBoxes();
    ~ScopedRecordingBoxes();
    RecordingMessageBoxes &operator*() { return *m_boxes; }
    RecordingMessageBoxes *operator->() { return m_boxes.get(); }

private:
    std::shared_ptr<RecordingMessageBoxes> m_boxes;
};

}  // namespace testing_support
