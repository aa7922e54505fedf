#pragma once
// One field format of the screen tables (a row of INTERFACES_PAN_FORMATOS):
// how a bound control shows and accepts one value. The screen manager keeps
// one per row, keyed by strFormato; each transfer works on a fresh copy that
// it completes from the object definition.

#include "core/Coleccion.h"

#include <QString>

namespace screens {

class clsFormato : public core::Objeto {
public:
    QString strFormato;          // FORMATO, trimmed, upper case
    QString strFormatoGenerico;  // FECHA, HORA, IMPORTE, NUMERO, CODIGO or TEXTO
    bool booSigno = true;
    bool booSeparadoresMiles = false;
    int32_t lngNumeroMaximoDigitos = 0;  // set by the screen interface, never loaded
    bool booCerosIZQ = false;
    bool booCerosDER = false;
    bool booCualquierCaracter = true;
    bool booAlfabeticos = false;
    bool booDigitos = false;
    bool booEspacios = false;
    QString strOtrosCaracteres;
    QString strProhibidos;
    int32_t lngLongitud = 0;
    int32_t lngDecimales = 0;
    bool booPuntoComa = false;
    bool booMostrarCero = false;
    bool booMayusculas = false;

    // Loads the format from one table row keyed by column name. True unless
    // a value could not be read (box "Cargar"; the other steps still run).
    bool booCargar(core::Coleccion &p_Valores);

    // A mark of the table read as a boolean: "S"/"X" true, "N"/"" false,
    // else the platform's boolean reading (numbers, True/False), false when
    // unreadable.
    static bool booValorMarca(const QString &marca);
};

}  // namespace screens
