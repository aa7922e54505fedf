#pragma once
// The failure box of a procedure that traps its own run-time errors: the
// error's description in an information box with the procedure's title,
// and the step that traps one piece of such a procedure's work.

#include <QString>

#include <exception>
#include <type_traits>
#include <utility>

namespace common {

// The description a caught error shows: a run-time error's own text, the
// out-of-memory text for an allocation failure, else the exception's text.
QString failureDescription(const std::exception &error);

// Shows the information box with that description and the title.
void showFailureBox(const std::exception &error, const QString &title);

// One step of a procedure that goes on after a failure. Each form answers
// whether the step went well, or gives the step's value. They trap the
// run-time error and every other standard exception (an allocation failure
// among them, which the box names); anything else is no failure of the step
// and passes through.

// A failure is passed over without a word.
template <class F>
bool pasoSilencioso(F &&step) {
    try {
        std::forward<F>(step)();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// A failure shows its box under the title. What the step returns, if
// anything, is not looked at.
template <class F>
bool pasoConAviso(const QString &title, F &&step) {
    try {
        std::forward<F>(step)();
        return true;
    } catch (const std::exception &e) {
        showFailureBox(e, title);
        return false;
    }
}

// For a step that answers: its answer, or false after a failure, whose box
// shows under the title.
template <class F>
bool pasoConResultado(const QString &title, F &&step) {
    static_assert(!std::is_void_v<std::invoke_result_t<F>>, "a step without an answer takes pasoConAviso");
    try {
        return static_cast<bool>(std::forward<F>(step)());
    } catch (const std::exception &e) {
        showFailureBox(e, title);
        return false;
    }
}

// For a step that gives a value: its value, or the fallback after a failure,
// whose box shows under the title. The fallback takes the step's type, so a
// step that answers in another type than its caller's says its own
// (`[&]() -> T`).
template <class F>
std::invoke_result_t<F> pasoConValor(const QString &title, std::invoke_result_t<F> fallback, F &&step) {
    static_assert(!std::is_void_v<std::invoke_result_t<F>>, "a step without a value takes pasoConAviso");
    try {
        return std::forward<F>(step)();
    } catch (const std::exception &e) {
        showFailureBox(e, title);
        return fallback;
    }
}

// The steps of a procedure that goes on after each failure and at its end
// answers whether any failed. Every step shows its failure's box under the
// one title.
class PasosConAviso {
public:
    explicit PasosConAviso(QString title) : m_title(std::move(title)) {}

    // Runs one step; answers whether it went well.
    template <class F>
    bool operator()(F &&step) {
        if (pasoConAviso(m_title, std::forward<F>(step))) return true;
        m_fallo = true;
        return false;
    }

    bool huboFallo() const { return m_fallo; }

private:
    QString m_title;
    bool m_fallo = false;
};

}  // namespace common
