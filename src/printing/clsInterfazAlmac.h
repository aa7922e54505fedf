#pragma once
// The storage the print module hands to its object manager in place of a
// database: the object and property definitions come from two text files
// of "|"-separated items instead of the object table. A request for one
// field reads the object file (one object per line), a request for two or
// more the property file (one property per line, the 22 columns of the
// object table in order); each line becomes one row holding at least as
// many items as fields were asked for.
//
// Unlike a database storage, the rows are appended after whatever the
// collection already holds; the object manager always passes an empty one.
// Tables, conditions and order are accepted and not read: the file's order
// is the order of the rows.

#include "objects/InterfazAlmacenamiento.h"

#include <QString>

namespace printing {

class clsInterfazAlmac : public objects::InterfazAlmacenamiento {
public:
    void strFicheroObjetos(const QString &p_strRuta) { m_strFicheroObjetos = p_strRuta; }
    void strFicheroPropiedades(const QString &p_strRuta) { m_strFicheroPropiedades = p_strRuta; }

    bool booRecuperarDatos(core::Coleccion &p_colCamposRecuperar, core::Coleccion &p_colOrigen_Campos,
                           core::Coleccion &p_colOpciones, core::Coleccion &p_colOrden_Campos,
                           core::Coleccion &x_colValores) override;

private:
    QString m_strFicheroObjetos;
    QString m_strFicheroPropiedades;
};

}  // namespace printing
