#pragma once
// Error lists: the findings of one validation run, each checked against the
// error manager's definitions, and the choice of the finding to show first
// with its message in Spanish or Basque. Also the small key table
// clsIdentificacion.

#include "core/Coleccion.h"
#include "messages/clsGestorErrores.h"

#include <QString>
#include <memory>
#include <vector>

namespace messages {

// The field a finding is about.
class clsCampoRegError : public core::Objeto {
public:
    QString strNombre;  // trimmed, upper case; a field of the object or "$GENERAL" / "$AVISO"
    int32_t lngNdx = 0;
    QString strValor;  // trimmed, upper case
};
using clsCampoRegErrorPtr = std::shared_ptr<clsCampoRegError>;

// One finding of a validation run.
class clsRegError : public core::Objeto {
public:
    int32_t lngCodigo = 0;
    QString strObjeto;
    int32_t lngObjetoNdx = 0;
    QString strTextoComplementario;
    clsCampoRegErrorPtr objCampo = std::make_shared<clsCampoRegError>();
    clsCampoRegErrorPtr objCampoAdicional = std::make_shared<clsCampoRegError>();  // empty name when none

    // The message of the finding in the language ("E" Basque, anything else
    // Spanish), with the texts of the given manager. For a field of the
    // object p_strCampo receives the field's name; for a pseudo-field it
    // keeps what it held. The empty text after a failure box.
    QString strMsgBox(const clsGestorErrores::Ptr &p_objGestorErrores, const QString &p_strIdioma,
                      QString &p_strCampo) const;
};
using clsRegErrorPtr = std::shared_ptr<clsRegError>;

class clsListaErrores : public core::Objeto {
public:
    core::ColeccionPtr colErrores = core::Coleccion::create();          // clsRegError, in the order added
    core::ColeccionPtr colIdentificadores = core::Coleccion::create();  // for callers; never read here
    clsGestorErrores::Ptr objGestorErrores = clsGestorErrores::create();

    // Appends a finding when the manager defines its code, its object and
    // its field(s); otherwise shows the manager's box and refuses it. The
    // texts come back trimmed and in upper case (all of them when added).
    bool booAgregarError(int32_t &p_lngCodigo, QString &p_strObjeto, int32_t &p_lngObjetoNdx, QString &p_strCampo,
                         QString &p_strCampoAdicional, int32_t &p_lngNdxCampo, int32_t &p_lngNdxCampoAdicional,
                         QString &p_strValorCampo, QString &p_strValorCampoAdicional,
                         QString &p_strTextoComplementario);
    // The same for callers that need none of the rewritten texts back.
    bool booAgregarError(int32_t p_lngCodigo, const QString &p_strObjeto, int32_t p_lngObjetoNdx,
                         const QString &p_strCampo, const QString &p_strCampoAdicional = {}, int32_t p_lngNdxCampo = 0,
                         int32_t p_lngNdxCampoAdicional = 0, const QString &p_strValorCampo = {},
                         const QString &p_strValorCampoAdicional = {}, const QString &p_strTextoComplementario = {});

    // The finding to show first: in the group of the first erroneous object
    // and its first erroneous field, the one of lowest error order. Nothing
    // (after the "No existe ningún error Grave" box) only when the list holds
    // no grave error at all: when the first group holds none but a later
    // group does, the first of the groups holding a grave error is taken.
    clsRegErrorPtr objPrimerError();
    // The first group's finding of lowest error order when that group holds
    // a warning, else nothing (no box).
    clsRegErrorPtr objPrimerAviso();

private:
    struct Grupo {
        clsRegErrorPtr candidato;
        bool booGrave = false;
        bool booAviso = false;
    };

    bool booExisteError(int32_t &p_lngCodigo);
    bool booExisteObjeto(QString &p_strObjeto);
    bool booExisteCampo(QString &p_strObjeto, QString &p_strCampo);
    clsRegErrorPtr objCrearRegError(int32_t &p_lngCodigo, QString &p_strObjeto, int32_t &p_lngObjetoNdx,
                                    QString &p_strTextoComplementario, QString &p_strCampo, int32_t &p_lngNdxCampo,
                                    QString &p_strValorCampo, QString &p_strCampoAdicional,
                                    int32_t &p_lngNdxCampoAdicional, QString &p_strValorCampoAdicional);
    clsCampoRegErrorPtr objCrearCampoRegError(QString &p_strNombre, int32_t &p_lngNdx, QString &p_strValor);

    std::vector<clsRegErrorPtr> entradas() const;
    QString strPrimerObjetoErroneo(const std::vector<clsRegErrorPtr> &p_Entradas) const;
    QString strPrimerCampoErroneo(const std::vector<clsRegErrorPtr> &p_Entradas, const QString &p_strObjeto) const;
    Grupo primerGrupo(const std::vector<clsRegErrorPtr> &p_Entradas) const;
    std::vector<clsRegErrorPtr> entradasDeGruposGraves(const std::vector<clsRegErrorPtr> &p_Entradas) const;
    const clsDefError &defError(const clsRegError &p_Entrada) const;
};
using clsListaErroresPtr = std::shared_ptr<clsListaErrores>;

// Field names with their values, both trimmed and in upper case.
class clsIdentificacion : public core::Objeto {
public:
    // False, after its box, when the key is there already.
    bool booAgregarClave(QString &p_strCampo, QString &p_strValorCampo);
    bool booAgregarClave(const QString &p_strCampo, const QString &p_strValorCampo);
    // The key's value, or the empty text after its box.
    QString strValorClave(QString &p_strCampo) const;
    QString strValorClave(const QString &p_strCampo) const;

private:
    core::Coleccion m_colClaves;
};

}  // namespace messages
