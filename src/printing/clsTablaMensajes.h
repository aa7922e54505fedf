#pragma once
// The loaded messages of the print module: one record {"CODIGO", "TIPO",
// "DES_CAS", "DES_EUS"} per code and type, stored under "K_" code "_" type
// (both trimmed and upper-cased, so "050" and "50" are different codes).

#include "core/Coleccion.h"

#include <QString>

namespace printing {

class clsTablaMensajes {
public:
    void Inicializar();
    // False after the box "Agregar Mensaje" when code and type are present.
    bool booAgregarMensaje(const QString &p_strCodigo, const QString &p_strTipo, const core::ColeccionPtr &p_Mensaje);
    // DES_CAS for "C", DES_EUS for "E", empty for another language; a
    // missing message shows the warning "Mensaje" once and answers empty.
    QString strMensaje(const QString &p_strCodigo, const QString &p_strTipo, const QString &p_strIdioma);

    int Count() const { return m_colMensajes->Count(); }

private:
    static QString strClaveMensaje(const QString &p_strCodigo, const QString &p_strTipo);

    core::ColeccionPtr m_colMensajes = core::Coleccion::create();
};

}  // namespace printing
