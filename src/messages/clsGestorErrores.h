#pragma once
// The error manager: the error, object and field definitions a validation
// can report, loaded once from the reference database and then answered
// from memory; it also makes the error lists of validation runs.

#include "core/Coleccion.h"
#include "core/Variant.h"

#include <QString>
#include <memory>

namespace database {
class Database;
}

namespace messages {

class clsListaErrores;

// One error definition (a row of the error table).
class clsDefError : public core::Objeto {
public:
    int32_t lngCodigo = 0;
    QString strDesCas;
    QString strDesEus;
    int32_t lngOrden = 0;
    QString strTipo;  // as stored; see booValidarTipoError

    // True for "GRAVE", "AVISO" or "MENSAJE"; the type comes back trimmed
    // and in upper case when it is a text.
    bool booValidarTipoError(core::Variant &p_strTipo) const;
    bool booValidarTipoError(const core::Variant &p_strTipo) const;
};
using clsDefErrorPtr = std::shared_ptr<clsDefError>;

// One field of one object (a row of the field table).
class clsDefCampo : public core::Objeto {
public:
    QString strNombre;
    QString strDesCas;
    QString strDesEus;
    int32_t lngOrden = 0;
};
using clsDefCampoPtr = std::shared_ptr<clsDefCampo>;

// One object (a row of the object table) with its fields.
class clsDefObjeto : public core::Objeto {
public:
    QString strNombre;
    QString strDesCas;
    QString strDesEus;
    int32_t lngOrden = 0;
    core::ColeccionPtr colCampos = core::Coleccion::create();  // of clsDefCampo, keyed by name

    // The field of that name, or nothing after the "Propiedad Obtener Campo"
    // box. The name comes back trimmed and in upper case.
    clsDefCampoPtr objCampo(QString &p_strNombreCampo) const;
    clsDefCampoPtr objCampo(const QString &p_strNombreCampo) const;
};
using clsDefObjetoPtr = std::shared_ptr<clsDefObjeto>;

class clsGestorErrores : public core::Objeto, public std::enable_shared_from_this<clsGestorErrores> {
public:
    using Ptr = std::shared_ptr<clsGestorErrores>;
    // A manager must be held by a shared pointer for its lists to refer to it.
    static Ptr create() { return std::make_shared<clsGestorErrores>(); }

    QString strTablaErrores;
    QString strTablaMaestroObjetos;
    QString strTablaObjetos;
    QString strBDL;                                             // path of the database holding the three tables
    core::ColeccionPtr colErrores = core::Coleccion::create();  // of clsDefError, keyed by code
    core::ColeccionPtr colObjetos = core::Coleccion::create();  // of clsDefObjeto, keyed by name

    // Lookups: the definition, or nothing after the box naming what is
    // missing. Names come back trimmed and in upper case.
    clsDefErrorPtr objDefError(int32_t p_lngCodigoError) const;
    clsDefObjetoPtr objDefObjeto(QString &p_strNombreObjeto) const;
    clsDefObjetoPtr objDefObjeto(const QString &p_strNombreObjeto) const;
    clsDefCampoPtr objDefCampo(QString &p_strNombreObjeto, QString &p_strNombreCampo) const;
    clsDefCampoPtr objDefCampo(const QString &p_strNombreObjeto, const QString &p_strNombreCampo) const;

    // Loads the three tables of strBDL; true when the database opened and
    // all of them loaded. What loaded before a failure stays.
    bool booInicializar();

    // A new, empty list bound to this manager, or nothing.
    std::shared_ptr<clsListaErrores> objCrearListaErrores();

private:
    using BaseDatos = std::shared_ptr<database::Database>;
    bool booAbrirBaseDatos(BaseDatos &p_Dtb, const QString &p_strRuta, bool p_booExclusiva, bool p_booSoloLectura);
    bool booCargarErrores(BaseDatos &p_Dtb);
    bool booCargarObjetos(BaseDatos &p_Dtb);
    // p_booTablaVista: the field table was found already (set once it is).
    core::ColeccionPtr booCargarCampos(BaseDatos &p_Dtb, const QString &p_strObjeto, bool &p_booTablaVista);
    void CerrarBD(BaseDatos &p_Dtb);
};

// True when the collection holds an item under the key (trimmed, upper
// case). The collection is left as it was.
bool booExisteElemento(const QString &p_strClave, const core::Coleccion &p_Col);

}  // namespace messages
