/*
 * Checks a document's values rule by rule and records what fails. Each public rule runs its body
 * through regla, which turns a run-time error into a box and a fixed answer; the body reads values
 * by object and property name, and a failure goes through AnadirError into the caller's list.
 * Small helpers derive the property names from the object name, because the appeal names its
 * properties differently from the other two kinds. The class holds no state, so the rules can be
 * called in any order and their records gather in the list.
 */
#include "documents/clsValidaciones.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "documents/VARGLOBAL.h"
#include "general/clsValBanco.h"
#include "general/clsValNIF.h"
#include "objects/clsgestorObjetos.h"

namespace documents {

using core::Coleccion;
using core::Variant;

namespace {

const QString kGrave = QStringLiteral("GRV");
const QString kAviso = QStringLiteral("AVI");
const QString kRecurso = QStringLiteral("RECURSO");

// Without an object manager this raises the run-time error for an unset object instead of
// following a null pointer; inside a rule it ends as that rule's box and error answer.
objects::clsgestorObjetos &objetos() {
    if (!VARGLOBAL::objGestorObjetos) core::raiseError(core::errnum::ObjectNotSet);
    return *VARGLOBAL::objGestorObjetos;
}

// The variant starts as empty text, so a read that leaves it untouched gives "". The two readers
// below work the same way, starting from 0 and a zero amount.
QString texto(const QString &objeto, const QString &propiedad, const Coleccion &datos) {
    Variant v = QString();
    objetos().RecuperarValor(objeto, propiedad, v, datos);
    return v.toString();
}

int32_t entero(const QString &objeto, const QString &propiedad, const Coleccion &datos) {
    Variant v = int32_t(0);
    objetos().RecuperarValor(objeto, propiedad, v, datos);
    return v.toLong();
}

core::Currency importe(const QString &objeto, const QString &propiedad, const Coleccion &datos) {
    Variant v = core::Currency();
    objetos().RecuperarValor(objeto, propiedad, v, datos);
    return v.toCurrency();
}

// Text made only of spaces counts as empty.
bool vacio(const QString &t) { return vb::Trim(t).isEmpty(); }

// "CONT", "RECT" or "RECU", the prefix of the kind's properties.
QString prefijo(const QString &objeto) {
    if (objeto == QLatin1String("CONTESTACION")) return QStringLiteral("CONT");
    if (objeto == QLatin1String("RECTIFICACION")) return QStringLiteral("RECT");
    // Every other object name lands here, so a new kind would read the appeal's properties until
    // it gets a line of its own.
    return QStringLiteral("RECU");
}

// The appeal calls its person REC where the others say CON: "CONTESTACION" gives CONT_CON_NIF,
// "RECURSO" gives RECU_REC_NIF.
QString nifContribuyente(const QString &objeto) {
    return objeto == kRecurso ? QStringLiteral("RECU_REC_NIF") : prefijo(objeto) + QStringLiteral("_CON_NIF");
}

// The appeal's name has no person part and a longer ending, so it cannot be built from the prefix:
// RECT_CON_ALEG against RECU_ALEGACION.
QString propiedadAlegaciones(const QString &objeto) {
    return objeto == kRecurso ? QStringLiteral("RECU_ALEGACION") : prefijo(objeto) + QStringLiteral("_CON_ALEG");
}

QString propiedadDocumentacion(const QString &objeto) {
    return objeto == kRecurso ? QStringLiteral("RECU_DOC") : prefijo(objeto) + QStringLiteral("_CON_DOC");
}

// Runs the body; a run-time error shows its box and gives `onError`.
template <class F>
bool regla(const char *title, bool onError, F &&body) {
    // The answer changes only when the body runs to its end, so an error halfway leaves onError.
    // The two mandatory-field rules and the representative rule pass false and refuse the data
    // after an error; the other rules pass true and let it through.
    bool answer = onError;
    common::pasoConAviso(QString::fromUtf8(title), [&] { answer = body(); });
    return answer;
}

// The marks read and joined in their order.
QString marcas(std::initializer_list<const char *> propiedades, const Coleccion &datos) {
    // An empty mark adds nothing, so the text holds only the marks that are set: "X", "" and "S"
    // give "XS". The callers search and count its characters and cannot tell which property each
    // came from.
    QString joined;
    for (const char *p : propiedades) joined += texto(kRecurso, QString::fromLatin1(p), datos);
    return joined;
}

}  // namespace

void clsValidaciones::AnadirError(int32_t p_lngCodigo, const QString &p_strObjeto, const QString &p_strTipo,
                                  Coleccion &p_colErrores, const QString &p_strCampo1, const QString &p_strCampo2) {
    auto error = Coleccion::create();
    common::pasoConAviso(QStringLiteral("Añadir Error"), [&] {
        error->Add(p_lngCodigo, QStringLiteral("COD"));
        error->Add(p_strObjeto, QStringLiteral("OBJ"));
        error->Add(p_strCampo1, QStringLiteral("CMP1"));
        error->Add(p_strCampo2, QStringLiteral("CMP2"));
        error->Add(p_strTipo, QStringLiteral("TIP"));
    });
    // Added outside the guarded step, so an error while filling the record still leaves an entry
    // in the list, perhaps with fewer keys.
    p_colErrores.Add(error);
}

bool clsValidaciones::booCamposObligatorios(const QString &p_strObjeto, QString &p_strProp, const QString &p_strForm,
                                            Coleccion &p_colDatos, Coleccion &p_colErrores) {
    return regla("Campos obligatorios", false, [&] {
        Coleccion propiedades;
        objetos().ObtenerListaPropiedades(p_strObjeto, propiedades);
        // Screen name and property tag are both trimmed and upper-cased before they are compared,
        // so "f_cab_req " matches the tag "F_CAB_REQ". An empty screen name switches the filter
        // off and checks every property of the object.
        const QString pantalla = vb::UCase(vb::Trim(p_strForm));
        for (const Variant &p : propiedades) {
            const QString propiedad = p.toString();
            if (!pantalla.isEmpty() && pantalla != vb::UCase(vb::Trim(objetos().strTag(p_strObjeto, propiedad))))
                continue;
            // The manager answers True when the mandatory value is missing. The first such
            // property ends the walk, so one call adds at most one record, and the order of the
            // property list decides which is reported.
            if (objetos().booErrorDatoObligatorio(p_strObjeto, propiedad, p_colDatos)) {
                AnadirError(1, p_strObjeto, kGrave, p_colErrores, propiedad);
                p_strProp = propiedad;
                return false;
            }
        }
        return true;
    });
}

// Checks a single property the caller already names, so there is no property to hand back.
bool clsValidaciones::booCampoObligatorio(const QString &p_strObjeto, const QString &p_strProp, Coleccion &p_colDatos,
                                          Coleccion &p_colErrores) {
    return regla("Campo obligatorio", false, [&] {
        if (!objetos().booErrorDatoObligatorio(p_strObjeto, p_strProp, p_colDatos)) return true;
        AnadirError(1, p_strObjeto, kGrave, p_colErrores, p_strProp);
        return false;
    });
}

bool clsValidaciones::booNIF_Correcto(const QString &p_strObjeto, QString &p_strProp, Coleccion &p_colDatos,
                                      Coleccion &p_colErrores, bool p_booContribuyente) {
    return regla("NIF correcto", true, [&] {
        const QString propiedad =
            p_booContribuyente ? nifContribuyente(p_strObjeto) : prefijo(p_strObjeto) + QStringLiteral("_REP_NIF");
        const QString nif = texto(p_strObjeto, propiedad, p_colDatos);
        // A representative is optional, so a blank NIF passes here; a blank taxpayer NIF goes on
        // to the validator. Whether a blank representative NIF fits the other data is judged by
        // booDatosRepresentanteCorrectos.
        if (!p_booContribuyente && vacio(nif)) return true;
        general::clsValNIF validador;
        validador.strValor(nif);
        if (validador.booVal_Correcto()) return true;
        AnadirError(2, p_strObjeto, kGrave, p_colErrores, propiedad);
        p_strProp = propiedad;
        return false;
    });
}

bool clsValidaciones::booDatosBancarios_Correctos(const QString &p_strObjeto, QString &p_strProp, Coleccion &p_colDatos,
                                                  Coleccion &p_colErrores) {
    return regla("Datos bancarios correctos", true, [&] {
        // The property names are the appeal's, whatever object is passed. The four parts are
        // weighed by their numeric value: "0000", "0000", "00" and "0000000000" add up to 0 and
        // count as no account, while an entity of "1234" alone gives 1234 and sends all four parts
        // to the check.
        const QString entidad = texto(p_strObjeto, QStringLiteral("RECU_REC_CODENT"), p_colDatos);
        const QString sucursal = texto(p_strObjeto, QStringLiteral("RECU_REC_CODSUC"), p_colDatos);
        const QString dc = texto(p_strObjeto, QStringLiteral("RECU_REC_DIGCON"), p_colDatos);
        const QString cuenta = texto(p_strObjeto, QStringLiteral("RECU_REC_NUMCTA"), p_colDatos);
        // No account given at all.
        if (vb::Val(entidad) + vb::Val(sucursal) + vb::Val(dc) + vb::Val(cuenta) <= 0) return true;
        general::clsValBanco banco;
        banco.strEntidad(entidad);
        banco.strSucursal(sucursal);
        banco.strDC(dc);
        banco.strCuenta(cuenta);
        if (banco.booValidar()) return true;
        // The validator judges the four parts together and does not say here which one is wrong,
        // so the account number stands for the whole account.
        AnadirError(3, p_strObjeto, kGrave, p_colErrores, QStringLiteral("RECU_REC_NUMCTA"));
        p_strProp = QStringLiteral("RECU_REC_NUMCTA");
        return false;
    });
}

bool clsValidaciones::booAlegDocRellenas(const QString &p_strObjeto, QString &p_strProp, Coleccion &p_colDatos,
                                         Coleccion &p_colErrores) {
    return regla("Alegaciones/documentación rellenas", true, [&] {
        const QString alegaciones = propiedadAlegaciones(p_strObjeto);
        // Either of the two texts is enough.
        if (!vacio(texto(p_strObjeto, alegaciones, p_colDatos)) ||
            !vacio(texto(p_strObjeto, propiedadDocumentacion(p_strObjeto), p_colDatos)))
            return true;
        // The only rule that records a warning. It still answers False, so a caller has to read
        // TIP to tell it from an error. The record names no property, since either one would do;
        // the focus goes to the allegations.
        AnadirError(1, p_strObjeto, kAviso, p_colErrores);
        p_strProp = alegaciones;
        return false;
    });
}

// The sense is the reverse of the public rules: True means that the field is missing.
bool clsValidaciones::booCampoRepresentante(const QString &p_strProp, const QString &p_strObjeto, Coleccion &p_colDatos,
                                            Coleccion &p_colErrores) {
    return common::pasoConValor(QStringLiteral("Campo representante"), false, [&] {
        // The data type decides what empty means: blank text for TEXTO, 0 for ENTERO. A property
        // of another type counts as filled.
        const QString tipo = objetos().strTipoDato(p_strObjeto, p_strProp);
        bool empty = false;
        if (tipo == QLatin1String("TEXTO"))
            empty = vacio(texto(p_strObjeto, p_strProp, p_colDatos));
        else if (tipo == QLatin1String("ENTERO"))
            empty = entero(p_strObjeto, p_strProp, p_colDatos) == 0;
        if (empty) AnadirError(1, p_strObjeto, kGrave, p_colErrores, p_strProp);
        return empty;
    });
}

bool clsValidaciones::booExisteDatoRepresentante(const QString &p_strObjeto, const QString &p_strPrefijo,
                                                 Coleccion &p_colDatos) {
    return common::pasoConValor(QStringLiteral("Existe dato representante"), false, [&] {
        // Stops at the first field that holds something. The NIF is not among them, because the
        // caller comes here only when it is blank.
        for (const char *campo : {"NOM", "VIA", "NUM", "PISO"})
            if (!vacio(texto(p_strObjeto, p_strPrefijo + QLatin1String(campo), p_colDatos))) return true;
        // The postcode is read as a number, where 0 means not given.
        if (entero(p_strObjeto, p_strPrefijo + QStringLiteral("CPO"), p_colDatos) != 0) return true;
        for (const char *campo : {"MUN", "PRO", "TEL", "EMAIL"})
            if (!vacio(texto(p_strObjeto, p_strPrefijo + QLatin1String(campo), p_colDatos))) return true;
        return false;
    });
}

// Two cases by the representative's NIF. When it is given, it must differ from the taxpayer's and
// five more fields must be filled; when it is blank, the rest must be blank too. With no
// representative data at all the rule passes.
bool clsValidaciones::booDatosRepresentanteCorrectos(const QString &p_strObjeto, QString &p_strProp,
                                                     Coleccion &p_colDatos, Coleccion &p_colErrores) {
    return regla("Datos del representante correctos", false, [&] {
        const QString pre = prefijo(p_strObjeto) + QStringLiteral("_REP_");
        const QString nif = texto(p_strObjeto, pre + QStringLiteral("NIF"), p_colDatos);
        if (!vacio(nif)) {
            const QString contribuyente = texto(p_strObjeto, nifContribuyente(p_strObjeto), p_colDatos);
            // Spaces around the NIF and letter case make no difference: " 12345678z" equals
            // "12345678Z".
            if (vb::UCase(vb::Trim(nif)) == vb::UCase(vb::Trim(contribuyente))) {
                AnadirError(6, p_strObjeto, kGrave, p_colErrores, pre + QStringLiteral("NIF"));
                return false;
            }
            // Only these five are demanded with a NIF; number, floor, telephone and e-mail may
            // stay blank. Their order decides which gap is reported first.
            for (const char *campo : {"NOM", "VIA", "CPO", "MUN", "PRO"}) {
                const QString propiedad = pre + QLatin1String(campo);
                if (booCampoRepresentante(propiedad, p_strObjeto, p_colDatos, p_colErrores)) {
                    // booCampoRepresentante has already appended the record; adding another here
                    // would report the field twice.
                    p_strProp = propiedad;
                    return false;
                }
            }
            return true;
        }
        // Some data but no NIF: the NIF is what is reported as missing.
        if (booExisteDatoRepresentante(p_strObjeto, pre, p_colDatos)) {
            AnadirError(1, p_strObjeto, kGrave, p_colErrores, pre + QStringLiteral("NIF"));
            p_strProp = pre + QStringLiteral("NIF");
            return false;
        }
        return true;
    });
}

bool clsValidaciones::booActoRecurrido(QString &p_strProp, Coleccion &p_colDatos, Coleccion &p_colErrores) {
    return regla("Acto recurrido", true, [&] {
        const QString joined = marcas({"RECU_LIQ_ING_DEV", "RECU_PROV_APRE", "RECU_EMBARGOS", "RECU_VALORACION",
                                       "RECU_COMPENSA", "RECU_SANCION", "RECU_OTROS"},
                                      p_colDatos);
        // One "S" passes whatever "X" marks there are; without an "S",
        // exactly one "X" passes.
        const QChar mark = joined.contains(u'S') ? u'S' : u'X';
        // "XXS" holds one S and passes; "XX" has no S and two X and fails; no mark at all counts
        // zero X and fails as well.
        if (joined.count(mark) == 1) return true;
        AnadirError(4, kRecurso, kGrave, p_colErrores);
        // The fault lies in the group, so the record names no property and the focus goes to the
        // first of the seven marks.
        p_strProp = QStringLiteral("RECU_LIQ_ING_DEV");
        return false;
    });
}

bool clsValidaciones::booGarantia(QString &p_strProp, Coleccion &p_colDatos, Coleccion &p_colErrores) {
    return regla("Garantía", true, [&] {
        const QString joined = marcas({"RECU_DEPOSITO", "RECU_AVAL", "RECU_FIANZA", "RECU_SEGURO"}, p_colDatos);
        // Several guarantees may be marked together; one is enough to require an amount. The
        // amount is read only when a mark is set, and an amount without a mark passes.
        const bool marcada = joined.contains(u'S') || joined.contains(u'X');
        if (!marcada || !importe(kRecurso, QStringLiteral("RECU_IMP_GARAN"), p_colDatos).isZero()) return true;
        AnadirError(5, kRecurso, kGrave, p_colErrores, QStringLiteral("RECU_IMP_GARAN"));
        p_strProp = QStringLiteral("RECU_IMP_GARAN");
        return false;
    });
}

}  // namespace documents
