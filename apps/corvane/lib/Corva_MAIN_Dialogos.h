#pragma once
// Shared procedures of the main module for messages, code lists and the
// documents and services outside the main program: the text of an error
// code, completing a typed text from a code list, opening the three kinds of
// attached document, and the question whether to open the online filing
// service after an internet filing file was made. Also the program's
// version and the backup-set tag of this edition.
//
// The attached documents and the online-service prompt live in other
// libraries; they reach this module through the narrow interfaces below,
// which those libraries install (tests install recording doubles).

#include "core/Coleccion.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace corvane::Corva_MAIN {

// --- the program's version: major.minor, and .revision above 0 ---
struct VersionPrograma {
    int16_t intMayor = 5;
    int16_t intMenor = 0;
    int16_t intRevision = 0;
};
VersionPrograma versionPrograma();
// Tests and test builds set another version.
void setVersionPrograma(const VersionPrograma &p_version);
// A build whose revision is above 0 is a test build.
bool booVersionPrueba();
// "5.0", or "5.0.3" with revision 3.
QString strVersion();

// The tag written into every backup of this edition and compared on
// restore: the program and its tax year.
inline const QString kClaveCopiaSeguridad = QStringLiteral("Corvane 036/037 2005");

// The text of an error code in the code list "ERRORES" ("DES_EUS" for "E",
// else "DES_CAS"); empty for a code the list lacks. Box
// "Mensaje lista errores".
QString strMensajeListaErrores(const QString &p_strCodigo, const QString &p_strIdioma);

// Completes a typed text from a code list: the text becomes its trimmed
// upper case and, when a row's description in the language ("C" or "E"
// only) begins with it, accents aside, that whole description trimmed and
// upper-cased (the first such row in list order). False only after a run-time error, which
// leaves the text as far as it was changed (box "booBuscarCampo").
bool booBuscarCampo(QString &p_strTexto, const QString &p_strLista, const QString &p_strIdioma);
// The same on an input control with Text and setText.
template <class Caja>
bool booBuscarCampo(Caja &p_Caja, const QString &p_strLista, const QString &p_strIdioma) {
    QString texto = p_Caja.Text();
    const bool ok = booBuscarCampo(texto, p_strLista, p_strIdioma);
    p_Caja.setText(texto);
    return ok;
}

// --- attached documents ---
// What this module hands an attached document (a rectification letter, a
// reply to a requirement, an appeal) before showing it.
class DocumentoAdjunto {
public:
    virtual ~DocumentoAdjunto() = default;
    virtual void setStrOrgano(const QString &p_strOrgano) = 0;
    virtual void setBooVariosModelos(bool p_booVariosModelos) = 0;
    virtual void setColConceptos(const core::ColeccionPtr &p_colConceptos) = 0;
    // Shows the document's screens modally and returns when they close.
    virtual void Mostrar(const QString &p_strIdioma, const QString &p_strModelo, bool p_booPrueba) = 0;
};
enum class TipoDocumento { Rectificacion, Requerimiento, Recurso };
// Creates a new document of the kind; installed by the documents library
// (null until then: the commands then do nothing).
using FabricaDocumentos = std::function<std::unique_ptr<DocumentoAdjunto>(TipoDocumento)>;
void InstalarFabricaDocumentos(FabricaDocumentos p_fabrica);
std::unique_ptr<DocumentoAdjunto> objCrearDocumento(TipoDocumento p_tipo);

// Give the document the issuing office, the several-models flag and the tax
// concepts, then show it for model "036" (test flag in a test build). Boxes
// "Rectificación", "Requerimiento", "Recurso".
void AbrirRectificacion(const QString &p_strIdioma, DocumentoAdjunto &p_Documento);
void AbrirRequerimiento(const QString &p_strIdioma, DocumentoAdjunto &p_Documento);
void AbrirRecurso(const QString &p_strIdioma, DocumentoAdjunto &p_Documento);

// --- the online filing service ---
// The prompt (language, question, check-box text, notice, INI path): shows
// itself when the INI allows and answers whether the user chose Yes.
using PreguntaServicio =
    std::function<bool(const QString &, const QString &, const QString &, const QString &, const QString &)>;
void InstalarPreguntaServicio(PreguntaServicio p_pregunta);
// Asks with the messages "TZR" 3, 2 and 1 in the language and the program
// INI file; false without a prompt installed or after any failure (no box).
bool booPreguntarTelzora(const QString &p_strIdioma);
// Opens an address of the service in the browser: only a well-formed
// "http:" or "https:" address with a host is opened. With a language, an
// address that is not one, or a computer where nothing opens web pages, is
// told in a box in that language (messages "PAN" 198 and 197) with the
// address.
constexpr int32_t kMsgSinNavegadorServicio = 197;
constexpr int32_t kMsgDireccionServicioNoValida = 198;
bool booAbrirDireccionServicio(const QString &p_strDireccion, const QString &p_strIdioma = QString());

}  // namespace corvane::Corva_MAIN
