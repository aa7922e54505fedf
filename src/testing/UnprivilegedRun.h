#pragma once
// Tests of what an ordinary user cannot do (read a file without the right,
// write into a read-only folder) prove nothing as root, whose rights pass
// over file permissions, and the suite runs as root in CI. Such a test runs
// itself again, as the unprivileged user "nobody", in a child process of its
// own binary.

#include <QProcessEnvironment>
#include <QString>

namespace testing_support {

bool runningAsRoot();
// True in the child process started by runThisTestUnprivileged.
bool runningUnprivilegedChild();

struct UnprivilegedRun {
    bool started = false;  // false: no setpriv nor runuser, the sources out of reach, or the child could not run
    bool passed = false;   // the test ran in the child and passed
    QString output;        // the child's output, for the failure message
};

// Runs the current test again in this binary as "nobody" (through setpriv,
// else runuser), with `environment` added to the child's. The child's
// temporary folder is /tmp. Files the child must reach have to be readable
// (and their folders searchable) by every user. A binary in a folder closed
// to other users is run from a copy in /tmp; the sources, where the tests
// read their data, cannot be moved: when they are out of reach the child is
// not started and `output` says which folder is closed.
UnprivilegedRun runThisTestUnprivileged(const QProcessEnvironment &environment = {});

// The first folder on the way to `path` (itself included when a folder)
// that users other than its owner and group cannot search, with its rights;
// empty when every one can be.
QString folderClosedToOthers(const QString &path);

}  // namespace testing_support
