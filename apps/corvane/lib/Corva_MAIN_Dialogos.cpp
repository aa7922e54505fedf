/*
 * Holds the program's version, looks texts up in the code lists, and connects the main module to
 * the attached documents and the online service. Those two are reached through functions kept in
 * local statics, which stay empty until installed; callers test them and answer null or false. The
 * lookups take their rows from VarGlobal's lists through lista, whose errors end in the calling
 * function's trap. The three document openers share AbrirDocumento and differ in their box title.
 */
#include "corvane/lib/Corva_MAIN_Dialogos.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/lib/Corva_MAIN.h"
#include "corvane/lib/VarGlobal.h"
#include "messages/clsGestorMensajes.h"
#include "platform/Desktop.h"
#include "platform/MessageBoxes.h"

#include <QUrl>

namespace corvane::Corva_MAIN {

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
namespace G = VarGlobal;

namespace {

VersionPrograma &version() {
    static VersionPrograma v;
    return v;
}
FabricaDocumentos &fabrica() {
    static FabricaDocumentos f;
    return f;
}
PreguntaServicio &pregunta() {
    static PreguntaServicio p;
    return p;
}

// Never returns null: missing lists and an entry that is not a collection are both raised as
// errors. Call it inside a trap, as both callers do.
ColeccionPtr lista(const QString &nombre) {
    if (!G::colListas) core::raiseError(core::errnum::ObjectNotSet);
    ColeccionPtr l = G::colListas->Item(nombre).as<Coleccion>();
    if (!l) core::raiseError(core::errnum::TypeMismatch);
    return l;
}

// A letter as the text boxes let it be typed: without its accent or
// diaeresis (they refuse accented vowels), Ñ kept, since it is a letter of
// its own. Each character stays one, so lengths compare as they are.
QString sinAcentos(const QString &p_strTexto) {
    QString r;
    r.reserve(p_strTexto.size());
    for (const QChar c : p_strTexto) {
        // Decomposed, Ñ would be N plus a tilde and lose its tilde below, and "ANO" would then
        // match "AÑO".
        if (c == u'Ñ' || c == u'ñ') {
            r += c;
            continue;
        }
        // Canonical decomposition puts the base letter first and its marks after it, so the first
        // character of "É" is "E". A character without a decomposition comes back as itself.
        const QString partes = QString(c).normalized(QString::NormalizationForm_D);
        r += partes.isEmpty() ? c : partes.front();
    }
    return r;
}

// Every step of an opener runs; a failure shows its box and the next goes on.
void AbrirDocumento(const QString &p_strTitulo, const QString &p_strIdioma, DocumentoAdjunto &p_Documento) {
    const auto paso = [&](auto &&f) { common::pasoConAviso(p_strTitulo, f); };
    paso([&] { p_Documento.setStrOrgano(G::strOrgano); });
    paso([&] { p_Documento.setBooVariosModelos(true); });
    paso([&] { p_Documento.setColConceptos(G::colConceptos); });
    // Last, because it returns only when the screens close, so the values above must already be
    // set. It runs even if one of those steps failed.
    paso([&] { p_Documento.Mostrar(p_strIdioma, QStringLiteral("036"), booVersionPrueba()); });
}

}  // namespace

VersionPrograma versionPrograma() { return version(); }
void setVersionPrograma(const VersionPrograma &p_version) { version() = p_version; }
bool booVersionPrueba() { return version().intRevision > 0; }

QString strVersion() {
    const VersionPrograma v = version();
    QString texto = QString::number(v.intMayor) + u'.' + QString::number(v.intMenor);
    if (v.intRevision > 0) texto += u'.' + QString::number(v.intRevision);
    return texto;
}

QString strMensajeListaErrores(const QString &p_strCodigo, const QString &p_strIdioma) {
    return common::pasoConValor(QStringLiteral("Mensaje lista errores"), {}, [&]() -> QString {
        // Rows are keyed by "K_" and the code, so code "12" is looked up as "K_12".
        const ColeccionPtr fila =
            lista(QStringLiteral("ERRORES"))->Item(QStringLiteral("K_") + p_strCodigo).as<Coleccion>();
        if (!fila) core::raiseError(core::errnum::TypeMismatch);
        return fila->Item(p_strIdioma == u"E" ? QStringLiteral("DES_EUS") : QStringLiteral("DES_CAS")).toString();
    });
}

bool booBuscarCampo(QString &p_strTexto, const QString &p_strLista, const QString &p_strIdioma) {
    return common::pasoConValor(QStringLiteral("booBuscarCampo"), false, [&] {
        QString campo;
        // Another language is an error here, whereas strMensajeListaErrores falls back to DES_CAS.
        // It is raised before the text is changed, so the caller's text stays as typed.
        if (p_strIdioma == u"C")
            campo = QStringLiteral("DES_CAS");
        else if (p_strIdioma == u"E")
            campo = QStringLiteral("DES_EUS");
        else
            core::raiseError(core::errnum::InvalidCall, QStringLiteral("Idioma no válido: '") + p_strIdioma + u'\'');
        p_strTexto = vb::UCase(vb::Trim(p_strTexto));
        // An empty text begins every description, so without this return the first row of the list
        // would be filled in.
        if (p_strTexto.isEmpty()) return true;
        const ColeccionPtr filas = lista(p_strLista);
        const QString tecleado = sinAcentos(p_strTexto);
        for (const Variant &v : *filas) {
            const ColeccionPtr fila = v.as<Coleccion>();
            if (!fila) core::raiseError(core::errnum::TypeMismatch);
            const QString descripcion = vb::UCase(vb::Trim(fila->Item(campo).toString()));
            // The description is cut to the typed length before accents are dropped. Typed "ALA"
            // against "ÁLAVA" compares "ÁLA", which becomes "ALA", and the text turns into
            // "ÁLAVA". A description shorter than the typed text cannot match.
            if (sinAcentos(descripcion.left(p_strTexto.size())) == tecleado) {
                p_strTexto = descripcion;
                break;
            }
        }
        // True also when no row matched; the text is then just trimmed and in upper case.
        return true;
    });
}

void InstalarFabricaDocumentos(FabricaDocumentos p_fabrica) { fabrica() = std::move(p_fabrica); }

std::unique_ptr<DocumentoAdjunto> objCrearDocumento(TipoDocumento p_tipo) {
    return fabrica() ? fabrica()(p_tipo) : nullptr;
}

void AbrirRectificacion(const QString &p_strIdioma, DocumentoAdjunto &p_Documento) {
    AbrirDocumento(QStringLiteral("Rectificación"), p_strIdioma, p_Documento);
}
void AbrirRequerimiento(const QString &p_strIdioma, DocumentoAdjunto &p_Documento) {
    AbrirDocumento(QStringLiteral("Requerimiento"), p_strIdioma, p_Documento);
}
void AbrirRecurso(const QString &p_strIdioma, DocumentoAdjunto &p_Documento) {
    AbrirDocumento(QStringLiteral("Recurso"), p_strIdioma, p_Documento);
}

void InstalarPreguntaServicio(PreguntaServicio p_pregunta) { pregunta() = std::move(p_pregunta); }

bool booPreguntarTelzora(const QString &p_strIdioma) {
    try {
        if (!pregunta() || !G::objGestorMensajes) return false;
        // The message manager is called directly, not through strObtenerMensaje, which would show
        // a box and return an empty text. Here a failure reaches the catch below and the question
        // is dropped silently.
        const QString texto = G::objGestorMensajes->strMensaje(QStringLiteral("TZR"), 3, p_strIdioma);
        const QString casilla = G::objGestorMensajes->strMensaje(QStringLiteral("TZR"), 2, p_strIdioma);
        const QString aviso = G::objGestorMensajes->strMensaje(QStringLiteral("TZR"), 1, p_strIdioma);
        return pregunta()(p_strIdioma, texto, casilla, aviso, strRutaFicheroINI());
    } catch (const std::exception &) {
        // The question is an offer: when its texts cannot be read it is not asked.
        return false;
    }
}

bool booAbrirDireccionServicio(const QString &p_strDireccion, const QString &p_strIdioma) {
    // Strict mode makes a malformed address invalid instead of letting Qt repair it, so the test
    // below sees what was really given.
    const QUrl url(vb::Trim(p_strDireccion), QUrl::StrictMode);
    const QString esquema = url.scheme().toLower();
    const auto mensaje = [&](int32_t numero) {
        return G::objGestorMensajes ? G::objGestorMensajes->strMensaje(QStringLiteral("PAN"), numero, p_strIdioma)
                                    : QString();
    };
    // All three tests are needed: a "file:" address can be valid but has the wrong scheme, and one
    // without a scheme can parse as a relative path. The host test covers what passes both but
    // names no server.
    if (!url.isValid() || (esquema != u"http" && esquema != u"https") || url.host().isEmpty()) {
        if (!p_strIdioma.isEmpty())
            platform::informationBox(mensaje(kMsgDireccionServicioNoValida) + u'\n' + vb::Trim(p_strDireccion),
                                     QStringLiteral("Telzora"));
        return false;
    }
    // Without a language there is none to write a message in, so success or failure is told by the
    // return value alone.
    if (p_strIdioma.isEmpty()) return platform::openUrl(url);
    return platform::openUrlOrTell(url, mensaje(kMsgSinNavegadorServicio), QStringLiteral("Telzora"));
}

}  // namespace corvane::Corva_MAIN
