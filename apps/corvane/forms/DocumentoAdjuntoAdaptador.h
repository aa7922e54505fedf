#pragma once
// The attached documents of the main program (Corva_MAIN::DocumentoAdjunto,
// and the person data of DatosDocumento::DestinoDatosPersona) carried out by
// the documents library's classes: clsRectificacion, clsRequerimiento and
// clsRecurso.

#include "corvane/lib/Corva_MAIN_Dialogos.h"
#include "corvane/lib/DatosDocumento.h"
#include "documents/clsDocumento.h"

#include <functional>
#include <memory>

namespace corvane::forms {

class DocumentoAdjuntoAdaptador : public Corva_MAIN::DocumentoAdjunto, public DatosDocumento::DestinoDatosPersona {
public:
    // How the document is shown (language, model, test flag); the kind's
    // own show operation unless another is given.
    using Mostrador = std::function<void(documents::clsDocumento &, const QString &, const QString &, bool)>;

    explicit DocumentoAdjuntoAdaptador(Corva_MAIN::TipoDocumento p_tipo, Mostrador p_mostrar = {});

    void setStrOrgano(const QString &p_strOrgano) override;
    void setBooVariosModelos(bool p_booVariosModelos) override;
    void setColConceptos(const core::ColeccionPtr &p_colConceptos) override;
    void Mostrar(const QString &p_strIdioma, const QString &p_strModelo, bool p_booPrueba) override;
    // "AsignarNIF" ... "AsignarEmail"; an unknown member name is ignored.
    void AsignarDato(const QString &p_strMiembro, const QString &p_strValor, bool p_booRepre) override;

    Corva_MAIN::TipoDocumento tipo() const { return m_tipo; }
    documents::clsDocumento &Documento() { return *m_documento; }

private:
    Corva_MAIN::TipoDocumento m_tipo;
    std::unique_ptr<documents::clsDocumento> m_documento;
    Mostrador m_mostrar;
};

// Installs the factory of the document commands: one adapter per command
// (shown with the given operation when one is given).
void InstalarDocumentosAdjuntos(DocumentoAdjuntoAdaptador::Mostrador p_mostrar = {});

}  // namespace corvane::forms
