#pragma once
// A user who has never run the programs, for the life of the guard: HOME and
// the XDG folders point into a new temporary folder (so the user's data,
// settings and documents folders are empty), the Windows-folder override is
// off, and everything is put back afterwards. Programs started meanwhile
// inherit the same environment.

#include "platform/Folders.h"

#include <QDir>
#include <QTemporaryDir>

#include <optional>
#include <utility>
#include <vector>

namespace testing_support {

class ScopedFreshUser {
public:
    ScopedFreshUser() {
        set("HOME", m_home.path());
        set("XDG_DATA_HOME", m_home.filePath(QStringLiteral(".local/share")));
        set("XDG_CONFIG_HOME", m_home.filePath(QStringLiteral(".config")));
        set("XDG_CACHE_HOME", m_home.filePath(QStringLiteral(".cache")));
        set("XDG_STATE_HOME", m_home.filePath(QStringLiteral(".local/state")));
        set("CORVANE_WINDOWS_DIR", QString());
        platform::setWindowsFolder(QString());
    }
    ~ScopedFreshUser() {
        platform::setWindowsFolder(QString());
        for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it) {
            if (it->second)
                qputenv(it->first, it->second->toLocal8Bit());
            else
                qunsetenv(it->first);
        }
    }
    ScopedFreshUser(const ScopedFreshUser &) = delete;
    ScopedFreshUser &operator=(const ScopedFreshUser &) = delete;

    QString home() const { return m_home.path(); }

private:
    // An empty value unsets the variable.
    void set(const char *name, const QString &value) {
        m_saved.emplace_back(
            name, qEnvironmentVariableIsSet(name) ? std::optional(qEnvironmentVariable(name)) : std::nullopt);
        if (value.isEmpty())
            qunsetenv(name);
        else
            qputenv(name, value.toLocal8Bit());
    }

    QTemporaryDir m_home;
    std::vector<std::pair<const char *, std::optional<QString>>> m_saved;
};

}  // namespace testing_support
