#pragma once
// The run-time error of the system: a number and a description, as the
// Basic-style error object carries them. Procedures trap it at their own
// boundary (a box, then failure); it never leaves a public operation.

#include <QString>
#include <exception>
#include <string>

namespace core {

// Error numbers the libraries raise and test for.
namespace errnum {
constexpr long InvalidCall = 5;  // invalid procedure call or argument
constexpr long Overflow = 6;
constexpr long OutOfMemory = 7;
constexpr long SubscriptOutOfRange = 9;
constexpr long DivisionByZero = 11;
constexpr long TypeMismatch = 13;
constexpr long BadFileName = 52;
constexpr long FileNotFound = 53;
constexpr long BadFileMode = 54;
constexpr long FileAlreadyOpen = 55;
constexpr long DeviceIoError = 57;
constexpr long FileExists = 58;
constexpr long DiskFull = 61;
constexpr long InputPastEnd = 62;
constexpr long PermissionDenied = 70;
constexpr long PathFileAccess = 75;
constexpr long PathNotFound = 76;
constexpr long ObjectNotSet = 91;
constexpr long InvalidUseOfNull = 94;
constexpr long DuplicateKey = 457;
constexpr long UserDefined = 513;  // first number free for the program's own errors
}  // namespace errnum

class VbError : public std::exception {
public:
    explicit VbError(long number, QString description = {});

    long number() const { return m_number; }
    const QString &description() const { return m_description; }
    const char *what() const noexcept override { return m_what.c_str(); }

    // The description the run-time library gives for a standard number
    // (Spanish, as on the users' workstations); empty for unknown numbers.
    static QString standardDescription(long number);

private:
    long m_number;
    QString m_description;
    std::string m_what;
};

[[noreturn]] void raiseError(long number, const QString &description = {});

}  // namespace core
