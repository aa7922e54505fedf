#pragma once
// The system's calls on one folder counted, failed or made the last: wraps
// the C library's calls that change a file in this test binary (see
// FallosLlamadas.cpp; open, linkat and unlink are wrapped in Suplantador.cpp,
// which asks here first).

#include <QString>

namespace quensora_test::llamadas {

// From now on the calls on files of `carpeta` (or on the folder itself, for
// an unnamed file made in it) are counted; the n-th fails with `error`
// (n 0: none does).
void vigilar(const QString &carpeta, int n = 0, int error = 0);
// The n-th such call kills the process instead (SIGKILL, as a power cut
// would end it); it names the call on standard error first.
void matarEn(const QString &carpeta, int n);
// How many calls were counted since vigilar().
int contadas();
void desarmar();

// For the wrappers: counts the call when it is on the folder; true when it
// must fail (errno then set).
bool fallar(const char *llamada, const char *ruta, int fd = -1);

}  // namespace quensora_test::llamadas
