// Stand-in of the outside program of every start: it is given the main
// program's INI file, which names the working database and the file meant
// for it, checks that it was given exactly one existing file, and ends.
// Exit code 0 when the argument is such a file, 1 otherwise (the main
// program does not read it).
//
// The main program waits for it at every start, so it is kept to the C
// library alone: it loads and ends in a fraction of the time a program
// linked with the C++ library takes.
#include <cstdio>
#include <sys/stat.h>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::fputs("CSA: se espera un solo argumento, el fichero INI\n", stderr);
        return 1;
    }
    struct stat datos;
    if (::stat(argv[1], &datos) != 0 || !S_ISREG(datos.st_mode)) {
        std::fprintf(stderr, "CSA: no existe el fichero %s\n", argv[1]);
        return 1;
    }
    return 0;
}
