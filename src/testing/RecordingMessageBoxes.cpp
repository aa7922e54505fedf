#include "testing/RecordingMessageBoxes.h"

namespace testing_support {

platform::Answer RecordingMessageBoxes::show(const platform::MessageBoxRequest &request) {
    m_boxes.append(request);
    if (!m_script.empty()) {
        const platform::Answer a = m_script.front();
        m_script.pop_front();
        return a;
    }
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
