#pragma once
// The print module's message table: a text file of one message per line,
// "code|type|Spanish text|Basque text" in Windows-1252, loaded once and
// asked by code, type and language ("E" Basque, anything else Spanish).

#include "printing/clsTablaMensajes.h"

#include <QString>

namespace printing {

class clsGestorMensajes {
public:
    void strFicheroMensajes(const QString &p_strRuta) { m_strFicheroMensajes = p_strRuta; }

    // True when every line was loaded. A line of more than four fields stops
    // the load without a box; fewer (a blank line too) after the box "Cargar
    // Tabla"; a code and type already loaded after the box "Agregar Mensaje".
    bool booCargarTabla();
    // The text trimmed; empty after one warning when there is none.
    QString strMensaje(const QString &p_strCodigo, const QString &p_strTipo, const QString &p_strIdioma);

    const clsTablaMensajes &tabla() const { return m_tabla; }

private:
    QString m_strFicheroMensajes;
    clsTablaMensajes m_tabla;
};

}  // namespace printing
