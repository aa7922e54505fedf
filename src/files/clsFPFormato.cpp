/*
 * Keeps one record format: it loads and saves its INI section and fields, splits a record into
 * values, tells whether a record belongs to it and validates those values. colCampos is the
 * source; the record length, key-field list and field numbers are derived from it by
 * GenerarDatosCalculados, which has to run again after fields change. Recognition depends on that
 * key list, and section names on the numbers. Fields are handled in separate pasoConAviso steps,
 * so a failure in one does not prevent the next from being processed.
 */
#include "files/clsFPFormato.h"

#include "common/FailureBox.h"
#include "core/VbError.h"

#include <limits>

namespace files {

using core::Coleccion;
using core::Variant;
using namespace fp_detail;
using common::pasoConAviso;

clsFPFormato::clsFPFormato() : colCampos(Coleccion::create()), colCamposClave(Coleccion::create()) {}

// Number 3 gives "Formato03" and 123 gives "Formato123". It is only as right as lngNumero, so
// callers set that first.
QString clsFPFormato::strClaveFormatoINI() const { return QStringLiteral("Formato") + dosCifras(lngNumero); }

// Takes a 1-based position or a field name and raises rather than returning null, so callers keep
// it inside a pasoConAviso step.
clsFPCampo::Ptr clsFPFormato::campo(const Variant &posicionOClave) const {
    auto campo = colCampos->Item(posicionOClave).as<clsFPCampo>();
    if (!campo)
        core::raiseError(core::errnum::ObjectNotSet,
                         QStringLiteral("Un elemento del formato '%1' no es un campo.").arg(strNombre));
    return campo;
}

bool clsFPFormato::booGuardar(const QString &p_strFichero, int32_t p_lngNumero) {
    const QString titulo = QStringLiteral("Guardar Formato Personalizado");
    // Set before the section name is asked for, because the name is built from it; the format
    // thereby takes the number it is saved under.
    lngNumero = p_lngNumero;
    const QString seccion = strClaveFormatoINI();
    // When the format's own keys cannot be written the file cannot be, so
    // its fields are not tried one by one.
    if (!pasoConAviso(titulo, [&] {
            escribirINI(p_strFichero, seccion, QStringLiteral("NOMBRE"), strNombre);
            escribirINI(p_strFichero, seccion, QStringLiteral("DES_CAS"), strDescripcionCAS);
            escribirINI(p_strFichero, seccion, QStringLiteral("DES_EUS"), strDescripcionEUS);
            escribirINI(p_strFichero, seccion, QStringLiteral("NUM_CAMPOS"), QString::number(colCampos->Count()));
        }))
        return false;
    bool ok = true;
    for (int i = 1; i <= colCampos->Count(); ++i) {
        bool guardado = false;
        // Needs both results: pasoConAviso tells whether the step raised, guardado whether the
        // field says it was saved.
        ok &= pasoConAviso(titulo, [&] { guardado = campo(i)->booGuardar(p_strFichero, seccion, i); }) && guardado;
    }
    return ok;
}

// Writes one field to the section given by the current numbers of the format and the field, so
// GenerarDatosCalculados must have set them. It does not look the field up in colCampos.
bool clsFPFormato::booGuardarCampo(const QString &p_strFichero, const clsFPCampo::Ptr &p_objCampo) {
    bool guardado = false;
    const bool ok = pasoConAviso(QStringLiteral("Guardar Campo"), [&] {
        if (!p_objCampo)
            core::raiseError(core::errnum::ObjectNotSet, QStringLiteral("No se ha indicado el campo a guardar."));
        guardado = p_objCampo->booGuardar(p_strFichero, strClaveFormatoINI(), p_objCampo->lngNumero);
    });
    return ok && guardado;
}

// Reads the section for the given number, replacing the fields held. Failed steps make the result
// false but the rest is still read, leaving the format with whatever could be loaded.
bool clsFPFormato::booCargar(const QString &p_strFichero, int32_t p_lngNumero) {
    const QString titulo = QStringLiteral("Cargar Formato Personalizado");
    lngNumero = p_lngNumero;
    colCampos = Coleccion::create();
    const QString seccion = strClaveFormatoINI();

    bool ok = true;
    ok &=
        pasoConAviso(titulo, [&] { strNombre = leerINI(p_strFichero, seccion, QStringLiteral("NOMBRE"), QString()); });
    ok &= pasoConAviso(
        titulo, [&] { strDescripcionCAS = leerINI(p_strFichero, seccion, QStringLiteral("DES_CAS"), QString()); });
    ok &= pasoConAviso(titulo, [&] {
        strDescripcionEUS = leerINI(p_strFichero, seccion, QStringLiteral("DES_EUS"), QStringLiteral("@"));
    });
    int32_t numCampos = 0;
    ok &= pasoConAviso(titulo, [&] {
        // A section without NUM_CAMPOS counts as having no fields, which is not an error; a text
        // that is not a whole number is.
        const int32_t cuenta = leerEntero(p_strFichero, seccion, QStringLiteral("NUM_CAMPOS"), QStringLiteral("0"));
        comprobarCuenta(p_strFichero, seccion, QStringLiteral("NUM_CAMPOS"), cuenta);
        // Assigned only after the check passes, so a count rejected by comprobarCuenta leaves the
        // loop with nothing to read.
        numCampos = cuenta;
    });
    for (int32_t i = 1; i <= numCampos; ++i) {
        auto campoLeido = std::make_shared<clsFPCampo>();
        if (!campoLeido->booCargar(p_strFichero, seccion, i)) {
            ok = false;
            continue;
        }
        ok &= pasoConAviso(titulo, [&] { colCampos->Add(campoLeido, campoLeido->strNombre); });
    }
    GenerarDatosCalculados();
    return ok;
}

// Empties p_colValores and fills it with one text per field, keyed by name or by "K_" and the
// counter. By counter, fields whose counter is 0 or less produce no entry.
void clsFPFormato::ObtenerValores(const QString &p_strRegistro, Coleccion &p_colValores,
                                  bool p_booRecuperarNoImportables, bool p_booRecuperarConNombre) {
    const QString titulo = QStringLiteral("Obtener Valores");
    pasoConAviso(titulo, [&] { p_colValores.Clear(); });
    for (int i = 1; i <= colCampos->Count(); ++i) {
        pasoConAviso(titulo, [&] {
            const clsFPCampo::Ptr c = campo(i);
            QString valor;
            // A non-importable field that was not asked for keeps an empty value but is still
            // added, so its key can be looked up afterwards.
            if (c->booImportable || p_booRecuperarNoImportables) valor = c->strExtraerValor(p_strRegistro);
            if (p_booRecuperarConNombre)
                p_colValores.Add(valor, c->strNombre);
            else if (c->lngContador > 0)
                p_colValores.Add(valor, QStringLiteral("K_") + QString::number(c->lngContador));
        });
    }
}

// A record belongs to the format when every key field holds its default value; the first
// difference settles it as false, and so does an error.
bool clsFPFormato::booIdentificarRegistro(const QString &p_strRegistro) {
    bool reconocido = false;
    pasoConAviso(QStringLiteral("Identificar Registro"), [&] {
        // Without this test the loop would find no difference and a format with no key fields
        // would claim every record.
        if (colCamposClave->isEmpty()) return;
        for (const Variant &item : *colCamposClave) {
            const auto c = item.as<clsFPCampo>();
            // Both texts go through strValorClave so that they are compared in the same form.
            if (c->strValorClave(c->strExtraerValor(p_strRegistro)) != c->strValorClave(c->strValorDefecto)) return;
        }
        reconocido = true;
    });
    return reconocido;
}

// Rebuilds everything from scratch, so a changed position, length or key flag takes effect only
// once this has run.
void clsFPFormato::GenerarDatosCalculados() {
    const QString titulo = QStringLiteral("Crear Indice Campos Clave");
    m_lngLongitud = 0;
    colCamposClave = Coleccion::create();
    for (int i = 1; i <= colCampos->Count(); ++i) {
        pasoConAviso(titulo, [&] {
            const clsFPCampo::Ptr c = campo(i);
            c->lngNumero = i;
            // Last position the field occupies: start 21 and length 5 give 21 + 5 - 1 = 25.
            // Computed in 64 bits because the sum of two large 32-bit values could overflow before
            // the check below sees it.
            const qint64 ultima = static_cast<qint64>(c->lngPosicionInicial) + c->lnglongitud - 1;
            if (ultima > std::numeric_limits<int32_t>::max())
                core::raiseError(core::errnum::Overflow,
                                 QStringLiteral("El campo '%1' termina más allá de la longitud máxima de un registro.")
                                     .arg(c->strNombre));
            // The length is the furthest end, not the sum of lengths: fields at 1-10 and 21-25
            // make a record of 25, gap included, and overlaps are not counted twice.
            if (ultima > m_lngLongitud) m_lngLongitud = static_cast<int32_t>(ultima);
            // The same object is shared with colCampos, not copied. A field that overflowed raised
            // above, so it joins neither the length nor the keys.
            if (c->booClave) colCamposClave->Add(c, c->strNombre);
        });
    }
}

// Checks values keyed by field name, adding messages to p_colErrores without clearing it. All
// fields are visited, so one call gathers the errors of the whole record.
bool clsFPFormato::booValidar(const Coleccion &p_colDatos, Coleccion &p_colErrores,
                              bool p_booValidarCamposNoImportables, bool p_booValidarCamposObligatorios) {
    const QString titulo = QStringLiteral("Validar Registro Tipo '") + strNombre + QStringLiteral("'.");
    bool valido = true;
    for (int i = 1; i <= colCampos->Count(); ++i) {
        const bool revisado = pasoConAviso(titulo, [&] {
            const clsFPCampo::Ptr c = campo(i);
            // Returns from this field's step only; a skipped field counts as reviewed and leaves
            // the result unchanged.
            if (!c->booImportable && !p_booValidarCamposNoImportables) return;
            const QString valor = p_colDatos.Item(c->strNombre).toString();
            bool errorObligatorio = false;
            bool errorTipo = false;
            if (c->booValidar(valor, errorObligatorio, errorTipo)) return;
            valido = false;
            if (p_booValidarCamposObligatorios && errorObligatorio)
                p_colErrores.Add(QStringLiteral("Campo obligatorio vacío: '") + c->strNombre + QStringLiteral("'."));
            if (errorTipo)
                p_colErrores.Add(QStringLiteral("El campo '") + c->strNombre +
                                 QStringLiteral("' es númerico, pero tiene contenido alfanumérico: '") + valor +
                                 QStringLiteral("'."));
        });
        // A field whose check raised could not be confirmed, so the record is not valid either.
        if (!revisado) valido = false;
    }
    return valido;
}

// Appends a row per field: format name, 1-based position, then whatever ObtenerDatosCampo adds.
void clsFPFormato::ObtenerDatosFormato(Coleccion &p_colDatos) {
    for (int i = 1; i <= colCampos->Count(); ++i) {
        pasoConAviso(QStringLiteral("Obtener datos Formato"), [&] {
            auto fila = Coleccion::create();
            fila->Add(strNombre);
            fila->Add(static_cast<int32_t>(i));
            campo(i)->ObtenerDatosCampo(*fila);
            // Added once complete, so a field that raises leaves no half-filled row.
            p_colDatos.Add(fila);
        });
    }
}

}  // namespace files
