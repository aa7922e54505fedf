#pragma once
// The folders a test reads the installed files and the data sources from:
// the build's staged program folder and the repository's data folder, or
// the scratch copies CV_CARPETA_PROGRAMA and CV_CARPETA_DATOS name, where the
// map's omission test runs a test with one step of a recipe left out (see
// data/tests/OmisionesMapaTest.cpp). Each binary passes its own build paths.

#include <QString>
#include <QtGlobal>

namespace testing_support {

inline QString carpetaPrograma(const char *p_strInstalada) {
    const QString copia = qEnvironmentVariable("CV_CARPETA_PROGRAMA");
    return copia.isEmpty() ? QString::fromUtf8(p_strInstalada) : copia;
}

inline QString carpetaDatos(const char *p_strFuentes) {
    const QString copia = qEnvironmentVariable("CV_CARPETA_DATOS");
    return copia.isEmpty() ? QString::fromUtf8(p_strFuentes) : copia;
}

}  // namespace testing_support
