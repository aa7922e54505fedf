#pragma once
// An environment variable set for a while and put back as it was (set to
// its old value, or unset) when the guard goes, so that a test leaves the
// process's environment as it found it. A null value unsets the variable.

#include <QString>
#include <QtGlobal>

#include <optional>

namespace testing_support {

class ScopedEnv {
public:
    ScopedEnv(const char *name, const QString &value) : m_name(name) {
        if (qEnvironmentVariableIsSet(name)) m_old = qEnvironmentVariable(name);
        set(value);
    }
    ~ScopedEnv() {
        if (m_old)
            qputenv(m_name, m_old->toLocal8Bit());
        else
            qunsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv &) = delete;
    ScopedEnv &operator=(const ScopedEnv &) = delete;

    // A new value meanwhile; the old one still comes back at the end.
    void set(const QString &value) {
        if (value.isNull())
            qunsetenv(m_name);
        else
            qputenv(m_name, value.toLocal8Bit());
    }

private:
    const char *m_name;
    std::optional<QString> m_old;
};

}  // namespace testing_support
