/*
 * Lets the main program fill and show an attached document through its own interfaces while an
 * object of the documents library does the work. The installed factory makes one adapter per
 * request, and the adapter creates the document of the requested kind. Setters and named person
 * data are passed straight on to that document, so they have to come before Mostrar to be seen in
 * it. The adapter owns the document, which lives exactly as long as it does.
 */
#include "corvane/forms/DocumentoAdjuntoAdaptador.h"

#include "documents/clsRectificacion.h"
#include "documents/clsRecurso.h"
#include "documents/clsRequerimiento.h"

#include <QHash>

namespace corvane::forms {

namespace {

std::unique_ptr<documents::clsDocumento> objNuevoDocumento(Corva_MAIN::TipoDocumento p_tipo) {
    switch (p_tipo) {
    case Corva_MAIN::TipoDocumento::Rectificacion: return std::make_unique<documents::clsRectificacion>();
    case Corva_MAIN::TipoDocumento::Requerimiento: return std::make_unique<documents::clsRequerimiento>();
    case Corva_MAIN::TipoDocumento::Recurso: break;
    }
    // Recurso leaves the switch to reach this return, and so would a value outside the
    // enumeration, so the caller never gets a null pointer.
    return std::make_unique<documents::clsRecurso>();
}

// The show operation has a different name in each class, so the real class of the object decides
// which one runs. An object of none of the three shows nothing.
void MostrarSegunClase(documents::clsDocumento &p_Documento, const QString &p_strIdioma, const QString &p_strModelo,
                       bool p_booPrueba) {
    if (auto *d = dynamic_cast<documents::clsRectificacion *>(&p_Documento))
        d->MostrarRectificacion(p_strIdioma, p_strModelo, p_booPrueba);
    else if (auto *d = dynamic_cast<documents::clsRequerimiento *>(&p_Documento))
        d->MostrarRequerimiento(p_strIdioma, p_strModelo, p_booPrueba);
    else if (auto *d = dynamic_cast<documents::clsRecurso *>(&p_Documento))
        d->MostrarRecurso(p_strIdioma, p_strModelo, p_booPrueba);
}

using Asignador = void (documents::clsDocumento::*)(const QString &, bool);

const QHash<QString, Asignador> &asignadores() {
    using D = documents::clsDocumento;
    // Built on the first call and shared from then on. AsignarDato relies on this: it compares
    // iterators taken from two separate calls, which is valid only within one table.
    static const QHash<QString, Asignador> tabla{
        {QStringLiteral("AsignarNIF"), &D::AsignarNIF},
        {QStringLiteral("AsignarNombre"), &D::AsignarNombre},
        {QStringLiteral("AsignarDomicilio"), &D::AsignarDomicilio},
        {QStringLiteral("AsignarNumero"), &D::AsignarNumero},
        {QStringLiteral("AsignarPiso"), &D::AsignarPiso},
        {QStringLiteral("AsignarEscalera"), &D::AsignarEscalera},
        {QStringLiteral("AsignarPuerta"), &D::AsignarPuerta},
        {QStringLiteral("AsignarCPO"), &D::AsignarCPO},
        {QStringLiteral("AsignarMunicipio"), &D::AsignarMunicipio},
        {QStringLiteral("AsignarProvincia"), &D::AsignarProvincia},
        {QStringLiteral("AsignarTelefono"), &D::AsignarTelefono},
        {QStringLiteral("AsignarEmail"), &D::AsignarEmail},
    };
    return tabla;
}

}  // namespace

DocumentoAdjuntoAdaptador::DocumentoAdjuntoAdaptador(Corva_MAIN::TipoDocumento p_tipo, Mostrador p_mostrar)
    : m_tipo(p_tipo), m_documento(objNuevoDocumento(p_tipo)), m_mostrar(std::move(p_mostrar)) {
    // An empty function, which is the default argument, would throw when Mostrar calls it, so the
    // choice by class takes its place.
    if (!m_mostrar) m_mostrar = MostrarSegunClase;
}

void DocumentoAdjuntoAdaptador::setStrOrgano(const QString &p_strOrgano) { m_documento->setStrOrgano(p_strOrgano); }

void DocumentoAdjuntoAdaptador::setBooVariosModelos(bool p_booVariosModelos) {
    m_documento->setBooVariosModelos(p_booVariosModelos);
}

void DocumentoAdjuntoAdaptador::setColConceptos(const core::ColeccionPtr &p_colConceptos) {
    m_documento->setColConceptos(p_colConceptos);
}

void DocumentoAdjuntoAdaptador::Mostrar(const QString &p_strIdioma, const QString &p_strModelo, bool p_booPrueba) {
    m_mostrar(*m_documento, p_strIdioma, p_strModelo, p_booPrueba);
}

void DocumentoAdjuntoAdaptador::AsignarDato(const QString &p_strMiembro, const QString &p_strValor, bool p_booRepre) {
    const auto it = asignadores().constFind(p_strMiembro);
    if (it != asignadores().constEnd()) ((*m_documento).*(it.value()))(p_strValor, p_booRepre);
}

void InstalarDocumentosAdjuntos(DocumentoAdjuntoAdaptador::Mostrador p_mostrar) {
    // The factory runs after this function has returned, so it holds its own copy of p_mostrar and
    // hands a copy to each adapter.
    Corva_MAIN::InstalarFabricaDocumentos(
        [p_mostrar](Corva_MAIN::TipoDocumento p_tipo) -> std::unique_ptr<Corva_MAIN::DocumentoAdjunto> {
            return std::make_unique<DocumentoAdjuntoAdaptador>(p_tipo, p_mostrar);
        });
}

}  // namespace corvane::forms
