#include "testing/RecordingMessageBoxes.h"

namespace testing_support {

platform::Answer RecordingMessageBoxes::show(const platform::MessageBoxRequest &request) {
    m_boxes.append(request);
    if (!m_script.empty()) {
        const platform::Answer a = m_script.front();
        m_script.pop_front();
        return a;
    }
    // Unscripted, a Retry box is answered Cancel (Abort): a retry loop under
    // test must end even when nobody scripted it.
    if (request.buttons == platform::Buttons::RetryCancel) return platform::Answer::Cancel;
    if (request.buttons == platform::Buttons::AbortRetryIgnore) return platform::Answer::Abort;
    return platform::answerAt(request.buttons, request.defaultButton);
}

void RecordingMessageBoxes::script(std::initializer_list<platform::Answer> answers) {
    for (auto a : answers) m_script.push_back(a);
}

ScopedRecordingBoxes::ScopedRecordingBoxes() : m_boxes(std::make_shared<RecordingMessageBoxes>()) {
    platform::setMessageBoxes(m_boxes);
}

ScopedRecordingBoxes::~ScopedRecordingBoxes() { platform::setMessageBoxes(nullptr); }

}  // namespace testing_support
