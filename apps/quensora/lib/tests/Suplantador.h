#pragma once
// Another user at work in a folder the run writes: wraps the C library's
// open, linkat and unlink in this test binary (see Suplantador.cpp).

#include <QString>

namespace quensora_test::suplantador {

enum class Cebo {
    Fichero,  // a second name of the attacker's file
    Enlace,   // a symbolic link to the attacker's file
};

// From now on, each file the process creates in `carpeta` (but `excepto`)
// loses its name the moment it is made: the name then holds the cebo for
// `buzon`, a file of the attacker's outside that folder.
void suplantarAlCrear(const QString &carpeta, const QString &excepto, Cebo cebo, const QString &buzon);
// The deletion of that path fails with EPERM, as another user's file in a
// sticky folder does.
void protegerDeBorrado(const QString &ruta);
// How many names were taken over since the last desarmar().
int suplantados();
void desarmar();

}  // namespace quensora_test::suplantador
