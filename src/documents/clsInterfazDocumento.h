#pragma once
// What the shared screens of the library know of a document: the five
// operations every document class offers, and the constants of its kind
// (object, property and screen names, SQL-mapping connections).
//
// Document collection: a keyed collection with one entry, the kind's object
// name, holding that object's object value.

#include "core/Coleccion.h"

#include <QString>

class QWidget;

namespace documents {

class clsInterfazDocumento {
public:
    virtual ~clsInterfazDocumento();

    // True until the persons of the document have been stored (or a stored
    // document was chosen): the persons screen then starts from the persons
    // the main program passed, afterwards from the stored document.
    virtual bool booPrimeraVez() const = 0;
    virtual void setBooPrimeraVez(bool p_booValor) = 0;
    // Empties the object value and fills it with every property of the
    // kind's object at its default.
    virtual bool booNuevo(core::Coleccion &p_colObjeto) = 0;
    // Writes one connection of the current document (INSERT or UPDATE); a
    // duplicate key is message "CLS" 1 unless silent, when it counts as
    // written. A successful silent save clears booPrimeraVez.
    virtual bool booMEM_BAS(core::Coleccion &p_colDocumento, const QString &p_strIdioma, const QString &p_strConexion,
                            bool p_booInsertar, bool p_booSilencioso) = 0;
    // The validation rules of the screen (empty name: the whole document);
    // shows the first failure and focuses its control on the form.
    virtual bool booValidar(core::Coleccion &p_colObjeto, const QString &p_strIdioma, QWidget *p_Form,
                            const QString &p_strPantalla) = 0;
    // Adds a new object value under the object name and loads the stored
    // document into it.
    virtual bool booBAS_MEM(core::Coleccion &p_colDocumento) = 0;
};

// The constants of one kind of document.
struct TipoDocumento {
    QString strTipo;              // "REQUERIMIENTO", "RECTIFICACION", "RECURSO"
    QString strObjeto;            // "CONTESTACION", "RECTIFICACION", "RECURSO"
    QString strPrefijo;           // "CONT_", "RECT_", "RECU_"
    QString strRolContribuyente;  // "CON_" or "REC_"
    QString strRolRepresentante;  // "REP_"
    QString strPantallaPersonas;  // "F_REQ_PERSONAS", ...
    QString strConexionContribuyente;
    QString strConexionRepresentante;
    QString strConexionDocumento;
    bool booDatosBancarios = false;

    QString strNifContribuyente() const { return strPrefijo + strRolContribuyente + QStringLiteral("NIF"); }
    QString strNifRepresentante() const { return strPrefijo + strRolRepresentante + QStringLiteral("NIF"); }
};

// The kind named exactly by its kind text; nullptr for any other text.
const TipoDocumento *tipoDocumento(const QString &p_strTipo);

// The keys of a Person record, in the order the library reads them.
const QStringList &clavesPersona();

}  // namespace documents
