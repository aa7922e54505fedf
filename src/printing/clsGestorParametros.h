#pragma once
// The print module's run parameters. A configuration file declares each
// parameter on one line of nine "|"-separated items:
//   1 "S" mandatory   2 type "NUM"/"TXT"   3 section   4 entry   5 name
//   6 order number    7 (free)             8 default   9 entry control
// The values are read from a print parameter file (an INI file) or, when
// none is named, typed in the entry window; they are checked once and then
// answered by name or order number. The office-mode flag "QRT" is never a
// parameter: it is read from the parameter file at every request.

#include "core/Coleccion.h"

#include <QString>
#include <cstdint>

namespace printing {

class clsGestorParametros {
public:
    // Item positions of a definition.
    enum Item : int { OBLIGATORIO = 1, TIPO, SECCION, ENTRADA, NOMBRE, CONTADOR, LIBRE, DEFECTO, CONTROL };
    static constexpr int16_t kItems = 9;
    // The longest value the INI reading holds; a longer one is refused, as
    // cutting it would name another file.
    static constexpr int kLongitudMaximaValor = 254;

    clsGestorParametros();

    QString strFicheroParametros;

    int32_t lngParametro(const QString &p_strNombre);
    void strParametro(const QString &p_strNombre, const QString &p_strValor);
    QString strParametro(const QString &p_strNombre);
    bool BooQrt();
    QString strParametroCont(int16_t p_intContador);

    bool booCargar_FicConfiguracion(const QString &p_strFichero);
    // An empty file name opens the entry window; p_booAceptado tells whether
    // its values were accepted (True when a file was named).
    bool booCargar_FicParametros(const QString &p_strFichero, bool &p_booAceptado);
    bool booValidarParametros(QString &p_strError);

    // The definitions as loaded, keyed by name, in file order.
    const core::Coleccion &colDefiniciones() const { return *m_colDefiniciones; }

private:
    bool leerValores(const QString &p_strFichero);

    core::ColeccionPtr m_colDefiniciones = core::Coleccion::create();
    core::ColeccionPtr m_colValores = core::Coleccion::create();
};

}  // namespace printing
