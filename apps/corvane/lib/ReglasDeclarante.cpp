/*
 * Turns what was typed in a person box into the text it should show, and answers questions about
 * stored declarants, persons and request kinds. For a province or a country, the text is first
 * completed from the list and then confirmed by the 036 validator, which also gives the code; an
 * empty result clears the box. The existence checks share booHayFila and ask the working database,
 * and the search for a free request key repeats one of them. Lists, validator and databases come
 * from VarGlobal and must be set first.
 */
#include "corvane/lib/ReglasDeclarante.h"

#include "core/Coleccion.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/lib/Corva_MAIN_Dialogos.h"
#include "corvane/lib/VarGlobal.h"
#include "database/Engine.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "validation/clsGestorValidar036.h"

namespace corvane::F_DECLARANTE {

namespace G = VarGlobal;

namespace {

// The validator is tested along with the lists because the callers hand the list straight to it.
core::ColeccionPtr lista(const QString &p_strNombre) {
    if (!G::colListas || !G::objValidador036) core::raiseError(core::errnum::ObjectNotSet);
    const core::ColeccionPtr l = G::colListas->Item(p_strNombre).as<core::Coleccion>();
    if (!l) core::raiseError(core::errnum::TypeMismatch);
    return l;
}

}  // namespace

QString strRellenarNif(const QString &p_strNif) {
    const QString nif = vb::Trim(p_strNif);
    // A blank box is given back as it was; padding it would show nine zeros.
    if (nif.isEmpty()) return p_strNif;
    // "1234567L" becomes "01234567L"; a text of nine characters or more is not cut.
    return nif.rightJustified(9, u'0');
}

QString strCodigoPostal(const QString &p_strCodigo) {
    if (vb::Val(p_strCodigo) == 0) return {};
    // "8001" becomes "08001".
    return p_strCodigo.size() == 4 ? QStringLiteral("0") + p_strCodigo : p_strCodigo;
}

QString strSiglas(const QString &p_strTexto) {
    return G::objValidador036->booValidarSiglas(*lista(QStringLiteral("SIGLAS")), p_strTexto) ? p_strTexto : QString();
}

QString strProvincia(const QString &p_strTexto, const QString &p_strIdioma, int32_t &p_lngCodigo) {
    // Set before the list is fetched, so an error raised there leaves no old code with the caller.
    p_lngCodigo = 0;
    QString texto = p_strTexto;
    const core::ColeccionPtr provincias = lista(QStringLiteral("PROVINCIAS"));
    // The result is not needed: whether or not the text was completed, the validator below
    // decides.
    Corva_MAIN::booBuscarCampo(texto, QStringLiteral("PROVINCIAS"), p_strIdioma);
    // Must come after the completion and before the check, so that the validator sees the replaced
    // name. Blanks around it and letter case do not matter.
    if (vb::UCase(vb::Trim(texto)) == u"VARNASCA") texto = QStringLiteral("VARNESIA");
    bool correcta = false;
    // Both the call's own result and correcta must be true. The call may have written a code
    // before failing, so it is put back to 0.
    if (!G::objValidador036->booValidarProvincia(*provincias, texto, correcta, p_strIdioma, p_lngCodigo) || !correcta) {
        p_lngCodigo = 0;
        return {};
    }
    return texto;
}

QString strPais(const QString &p_strTexto, const QString &p_strIdioma, int32_t &p_lngCodigo) {
    p_lngCodigo = 0;
    QString texto = p_strTexto;
    const core::ColeccionPtr paises = lista(QStringLiteral("PAISES"));
    Corva_MAIN::booBuscarCampo(texto, QStringLiteral("PAISES"), p_strIdioma);
    bool correcta = false;
    if (!G::objValidador036->booValidarPais(*paises, texto, correcta, p_strIdioma, p_lngCodigo) || !correcta) {
        p_lngCodigo = 0;
        return {};
    }
    return texto;
}

// The change of "VARNASCA" to "VARNESIA" is not made here either, so a caller should pass the text
// that strProvincia gave back.
int32_t lngCodigoProvincia(const QString &p_strTexto, const QString &p_strIdioma) {
    int32_t codigo = 0;
    bool correcta = false;
    if (!G::objValidador036->booValidarProvincia(*lista(QStringLiteral("PROVINCIAS")), p_strTexto, correcta,
                                                 p_strIdioma, codigo) ||
        !correcta)
        return 0;
    return codigo;
}

namespace {

database::Database &base(const std::shared_ptr<database::clsInterfazAlmacDAO36> &p_BD) {
    if (!p_BD || !p_BD->Dtb()) core::raiseError(core::errnum::ObjectNotSet);
    return *p_BD->Dtb();
}

// Only the presence of a first row counts; its columns are not read.
bool booHayFila(const QString &p_strSQL, const QString &p_strValor) {
    database::Recordset filas = base(G::objBDEscritura).OpenRecordset(p_strSQL, {core::Variant(p_strValor)});
    return !filas.EOF_();
}

}  // namespace

QString strClaveSolicitud(int p_intContador) {
    // Counter 7 gives "SOLIC0007", nine characters like a NIF padded by strRellenarNif. From 10000
    // on the key would grow to ten, which is why the search for a free one ends at 9999.
    return QStringLiteral("SOLIC") + QString::number(p_intContador).rightJustified(4, u'0');
}

QString strClaveSolicitudLibre() {
    // Counting from 1 each time means that a gap left by a deleted row is used again.
    for (int contador = 1; contador <= 9999; ++contador) {
        const QString clave = strClaveSolicitud(contador);
        try {
            if (!booExisteDeclarante(clave)) return clave;
        } catch (const std::exception &) {
            // This key cannot be told free: the next one is tried.
        }
    }
    return {};
}

bool booExisteDeclarante(const QString &p_strNif) {
    return booHayFila(QStringLiteral("SELECT NIF FROM DECLARANTES WHERE NIF = ?"), p_strNif);
}

bool booExistePersona(const QString &p_strNif) {
    return booHayFila(QStringLiteral("SELECT NIF FROM PERSONAS WHERE NIF = ?"), p_strNif);
}

QString strDescripcionSolicitud(const QString &p_strTipo, const QString &p_strIdioma) {
    database::Recordset filas =
        base(G::objBDLectura)
            .OpenRecordset(QStringLiteral("SELECT DESCAS, DESEUS FROM LISTA_SOLNIF WHERE TIPO = ?"),
                           {core::Variant(p_strTipo)});
    if (filas.EOF_()) return {};
    // Column 0 is DESCAS and column 1 DESEUS; any language other than "E" gets the first.
    return filas.text(p_strIdioma == u"E" ? 1 : 0);
}

}  // namespace corvane::F_DECLARANTE
