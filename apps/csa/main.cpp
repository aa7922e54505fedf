// Stand-in of the outside program of every start: it is given the main
// program's INI file, which names the working database and the file meant
// for it, checks that it was given exactly one existing file, and ends.
// Exit code 0 when the argument is such a file, 1 otherwise (the main
// program does not read it).
#include <filesystem>
#include <iostream>

int main(int argc, char **argv) {
    if (argc != 2) {
        std::cerr << "CSA: se espera un solo argumento, el fichero INI\n";
        return 1;
    }
    std::error_code error;
    if (!std::filesystem::is_regular_file(argv[1], error)) {
        std::cerr << "CSA: no existe el fichero " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
