#pragma once
// The print module's error items and its error file. An error item is a
// keyed collection "CORRELATIVO" (16-bit declaration number, 0 for the run),
// "CODIGO", "TIPO", "DESCRIPCION", "REFERENCIA". Each item is written as
// records of the fixed format "ERROR" of the record format file given to
// booInicializar: its description cut at spaces into pieces no wider than
// the field DESCRIPCION_ERROR, the first record carrying the item's code
// and type, each further one "000" and "-----".
//
// The error file is opened for appending (created when missing), written
// and closed by every call, in Windows-1252 with CR LF line ends. Only a
// regular file is appended to: a folder, a pipe, a device or a symbolic
// link is refused. A list can instead go to a file the caller opened
// (booGrabarListaErrores with a descriptor), written from where that file
// stands and left open. A write that fails, also a record the format cannot
// build, answers False: an item is never dropped in silence.

#include "core/Coleccion.h"
#include "files/clsProcesadorFicheros.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace printing {

class ClsGestorErrores {
public:
    QString strCodigoErroresEjecucion;
    QString strFicheroErrores;

    bool booInicializar(const QString &p_strFichero);
    bool booGrabarListaErrores(core::Coleccion &p_Errores);
    bool booGrabarListaErrores(core::Coleccion &p_Errores, int p_intDescriptor);
    bool booGrabarErrorEjGrave(const QString &p_strDescripcion, const QString &p_strRef);
    bool booGrabarError(core::Coleccion &p_Errores);
    bool booActualizarColeccionErrores(int16_t p_intNumeroDeclaracion, const QString &p_strCodigo,
                                       const QString &p_strTipo, const QString &p_strDescripcion,
                                       const QString &p_strReferencia, core::Coleccion &p_colErrores);

    // The pieces a description is written in, for a field W wide: each at
    // most W characters once trimmed, broken at the last space that fits.
    static QStringList DescomponerDescripcion(const QString &p_strDescripcion, int32_t W);

private:
    class FicheroAbierto;
    bool booEscribirFicheroErrores(FicheroAbierto &p_fichero, const core::Coleccion &p_Errores);
    bool booEscribirLista(FicheroAbierto &p_fichero, const core::Coleccion &p_Errores);
    bool booEscribirLinea(FicheroAbierto &p_fichero, const QString &p_strLinea);
    // Through the descriptor when one is given, else through strFicheroErrores.
    bool grabar(const std::function<bool(FicheroAbierto &)> &escribir, int p_intDescriptor = -1);

    files::clsProcesadorFicheros m_procesador;
};

}  // namespace printing
