/*
 * Loads, saves and edits custom record formats kept in an INI file, recognises and unpacks
 * fixed-width records with them, builds records from values and converts the file processor's
 * formats. This level looks a format up by name or position and leaves its section and fields to
 * clsFPFormato and clsFPCampo. The methods share colFormatos and the path of the last successful
 * load, which single-field saves write to. INI section names derive from the numbers
 * GenerarDatosCalculados assigns, so those must be current before such a save. Work runs in
 * pasoConAviso steps, where a raised error becomes a false result and the remaining items can
 * still be tried.
 */
#include "files/clsFPFichero.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "platform/MessageBoxes.h"

namespace files {

using core::Coleccion;
using core::Variant;
using namespace fp_detail;
using common::pasoConAviso;

namespace {

const QString kGeneral = QStringLiteral("General");

// A box with only an OK button and no title of its own.
void avisar(const QString &texto) { platform::showBox(texto, QString(), platform::Icon::None, platform::Buttons::OK); }

// The custom type of a record-format field type. "CENT" holds zero-filled
// digits (two implied decimals) as "NUM" does, so it imports as NUM.
QString tipoImportado(const QString &tipoCampo, const QString &formato, const QString &campo) {
    if (tipoCampo == u"NUM" || tipoCampo == u"CENT") return QStringLiteral("NUM");
    if (tipoCampo == u"TXT") return QStringLiteral("TXT");
    // Any other type costs only a warning: the field comes in as text and the import of its format
    // goes on.
    avisar(QStringLiteral("Campo de tipo no convertible '") + tipoCampo + QStringLiteral("' , se asume TEXTO.\r\n") +
           QStringLiteral(" Formato: ") + formato + QStringLiteral("\r\n") + QStringLiteral(" Campo: ") + campo);
    return QStringLiteral("TXT");
}

// Builds a detached field; the caller adds it to a format, whose GenerarDatosCalculados then gives
// it its number. A source field that defines the record type becomes a key field and is also made
// not modifiable, since its content is what identifies the record.
clsFPCampo::Ptr campoImportado(const ClsCampo &origen, const QString &formato) {
    auto campo = std::make_shared<clsFPCampo>();
    campo->strNombre = origen.strNombreCampo();
    campo->booClave = origen.booDefineTipo();
    campo->booObligatorio = origen.booObligatorio();
    campo->lnglongitud = origen.lngLongRealCampo();
    campo->lngPosicionInicial = origen.lngPosicionInicial(0);
    campo->strDescripcionCAS = origen.strCampoDescripcion();
    campo->strDescripcionEUS = QStringLiteral("@");
    campo->booModificable = !origen.booDefineTipo();
    campo->booImportable = origen.booImportable();
    // For a key field this default is the text booIdentificarRegistro compares with the record, so
    // it has to be carried over for the imported format to be recognised.
    campo->strValorDefecto = origen.strCampoCiego();
    campo->strTag.clear();
    campo->strTipo = tipoImportado(origen.strTipoCampo(), formato, campo->strNombre);
    // The counter is kept because booFTO_MAC keys its values by it: counter 12 is returned as
    // "K_12".
    campo->lngContador = origen.lngContador();
    return campo;
}

}  // namespace

clsFPFichero::clsFPFichero() : colFormatos(Coleccion::create()) {}

// Single point of lookup for the other methods: a text is taken as the format's name, a number as
// its 1-based position. It raises instead of returning null, so callers run it inside a
// pasoConAviso step and use the result without testing it.
clsFPFormato::Ptr clsFPFichero::formato(const Variant &nombreOPosicion) const {
    auto formato = colFormatos->Item(nombreOPosicion).as<clsFPFormato>();
    if (!formato)
        core::raiseError(core::errnum::ObjectNotSet, QStringLiteral("Un elemento de los formatos no es un formato."));
    return formato;
}

// Replaces the held formats with those of the file. Every step runs even after an earlier one
// failed, because ok &= does not short-circuit, so one attempt reports all the problems it meets;
// the result is true only when none failed.
bool clsFPFichero::booCargar(const QString &p_strFichero) {
    const QString titulo = QStringLiteral("Cargar Formato");
    // A new collection instead of emptying the old one, so code still holding the earlier pointer
    // keeps the earlier formats.
    colFormatos = Coleccion::create();
    bool ok = true;
    ok &= pasoConAviso(titulo,
                       [&] { strDescripcionCAS = leerINI(p_strFichero, kGeneral, QStringLiteral("DES_CAS"), {}); });
    ok &= pasoConAviso(titulo,
                       [&] { strDescripcionEUS = leerINI(p_strFichero, kGeneral, QStringLiteral("DES_EUS"), {}); });
    // Stays 0 unless the count is both read and checked, so a bad NUM_FORMATOS makes the loop
    // below run zero times.
    int32_t numFormatos = 0;
    ok &= pasoConAviso(titulo, [&] {
        const int32_t cuenta = leerEntero(p_strFichero, kGeneral, QStringLiteral("NUM_FORMATOS"), {});
        comprobarCuenta(p_strFichero, kGeneral, QStringLiteral("NUM_FORMATOS"), cuenta);
        numFormatos = cuenta;
    });
    for (int32_t i = 1; i <= numFormatos; ++i) {
        auto leido = std::make_shared<clsFPFormato>();
        // The format's own steps have already reported the failure, so it is just left out here
        // and the next section is tried.
        if (!leido->booCargar(p_strFichero, i)) {
            ok = false;
            continue;
        }
        ok &= pasoConAviso(titulo, [&] { colFormatos->Add(leido, leido->strNombre); });
    }
    if (!ok) return false;
    // Reached only when every format was added, so each position equals the number of the section
    // it was read from.
    GenerarDatosCalculados();
    // Recorded last: after a failed load, field saves keep the previously recorded path.
    m_strFichero = p_strFichero;
    return true;
}

// Writes one held field, found by name, to the last loaded file. Without a loaded file there is
// nowhere to write, so it informs the user and returns false.
bool clsFPFichero::booGuardarCampo(const QString &p_strFormato, const QString &p_strCampo) {
    const QString titulo = QStringLiteral("Guadar Campo: '") + p_strCampo + QStringLiteral("' del Formato '") +
                           p_strFormato + QStringLiteral("'.");
    if (m_strFichero.isEmpty()) {
        platform::informationBox(QStringLiteral("No se puede guardar un campo sin haber cargado antes el fichero."),
                                 titulo);
        return false;
    }
    // Renumbers first because the section name is built from both numbers: field 7 of format 3
    // goes to "Formato03_Campo07", and a stale number would overwrite another field's section.
    GenerarDatosCalculados();
    bool guardado = false;
    const bool ok = pasoConAviso(titulo, [&] {
        const clsFPFormato::Ptr f = formato(p_strFormato);
        const clsFPCampo::Ptr c = f->campo(p_strCampo);
        // booGuardar reports failure by its result as well as by raising, so both guardado and ok
        // must be true.
        guardado = c->booGuardar(m_strFichero, f->strClaveFormatoINI(), c->lngNumero);
    });
    return ok && guardado;
}

// Swaps a field of a format for the caller's object of the same name, then saves it if a file has
// been loaded. The collection holds the caller's object itself, so later changes to it also change
// the format.
bool clsFPFichero::booModificarCampo(const QString &p_strFormato, const clsFPCampo::Ptr &p_objCampo) {
    const QString titulo = QStringLiteral("Modificar Campo");
    clsFPFormato::Ptr f;
    if (!pasoConAviso(titulo, [&] { f = formato(p_strFormato); })) {
        avisar(QStringLiteral("No se pudo hallar el formato '") + p_strFormato + QStringLiteral("'."));
        return false;
    }
    if (!pasoConAviso(titulo, [&] {
            if (!p_objCampo)
                core::raiseError(core::errnum::ObjectNotSet, QStringLiteral("No se ha indicado el campo."));
            // Called only to raise when the format has no field of that name; the replacement
            // below relies on finding its position.
            f->campo(p_objCampo->strNombre);
        })) {
        avisar(QStringLiteral("No se pudo encontrar el campo '") + (p_objCampo ? p_objCampo->strNombre : QString()) +
               QStringLiteral("' del formato '") + p_strFormato + QStringLiteral("'."));
        return false;
    }
    // The caller's object takes the held field's place and key.
    f->colCampos->Set(f->colCampos->IndexOf(p_objCampo->strNombre), p_objCampo);
    // The new object may differ in position, length or key flag and carries its own number, so the
    // record length, key list and numbering are worked out again before saving.
    f->GenerarDatosCalculados();
    // Formats that were never loaded from a file are changed in memory only, and that counts as
    // success.
    if (m_strFichero.isEmpty()) return true;
    return f->booGuardarCampo(m_strFichero, p_objCampo);
}

// Writes the General section, then each format under its current position. The path is not
// remembered: later field saves still go to the file last loaded.
bool clsFPFichero::booGuardar(const QString &p_strFichero) {
    const QString titulo = QStringLiteral("Guardar Formato");
    // A file whose General keys cannot be written cannot be saved at all:
    // one box, not one per format.
    if (!pasoConAviso(titulo, [&] {
            escribirINI(p_strFichero, kGeneral, QStringLiteral("DES_CAS"), strDescripcionCAS);
            escribirINI(p_strFichero, kGeneral, QStringLiteral("DES_EUS"), strDescripcionEUS);
            escribirINI(p_strFichero, kGeneral, QStringLiteral("NUM_FORMATOS"), QString::number(colFormatos->Count()));
        }))
        return false;
    bool ok = true;
    for (int i = 1; i <= colFormatos->Count(); ++i) {
        bool guardado = false;
        ok &= pasoConAviso(titulo, [&] { guardado = formato(i)->booGuardar(p_strFichero, i); }) && guardado;
    }
    return ok;
}

// Same as booRecuperarValoresRegistro with the values keyed by counter.
bool clsFPFichero::booFTO_MAC(const QString &p_strRegistro, Coleccion &p_colValores, QString &p_strFormato,
                              bool p_booValidar, bool p_booRecuperarValoresNoImportables, Coleccion *p_colErrores) {
    return booRecuperarValoresRegistro(p_strRegistro, p_colValores, p_strFormato, p_booValidar,
                                       p_booRecuperarValoresNoImportables, p_colErrores, true);
}

// p_strFormato works both ways: when empty it receives the name of the first format, in collection
// order, whose key fields match the record; when given, that format is used without testing its
// key fields. Values are unpacked before validation, so p_colValores is filled even when the
// result is false because of invalid data.
bool clsFPFichero::booRecuperarValoresRegistro(const QString &p_strRegistro, Coleccion &p_colValores,
                                               QString &p_strFormato, bool p_booValidar,
                                               bool p_booRecuperarValoresNoImportables, Coleccion *p_colErrores,
                                               bool p_booPorContador) {
    // Takes the messages when the caller passes no error collection, so the code below need not
    // test for null.
    Coleccion propios;
    Coleccion &errores = p_colErrores ? *p_colErrores : propios;
    bool correcto = false;
    pasoConAviso(QStringLiteral("Validar Registro"), [&] {
        if (p_strFormato.isEmpty()) {
            for (const Variant &item : *colFormatos) {
                const auto f = item.as<clsFPFormato>();
                if (f && f->booIdentificarRegistro(p_strRegistro)) {
                    p_strFormato = f->strNombre;
                    break;
                }
            }
            if (p_strFormato.isEmpty()) {
                errores.Add(QStringLiteral("El registro no pertenece a ninguno de los formatos posibles"));
                return;
            }
        }
        const clsFPFormato::Ptr f = formato(p_strFormato);
        f->ObtenerValores(p_strRegistro, p_colValores, p_booRecuperarValoresNoImportables, !p_booPorContador);
        if (p_booValidar) {
            // Checked on the record's own texts under the field names,
            // whichever keys the caller's values use.
            Coleccion porNombre;
            f->ObtenerValores(p_strRegistro, porNombre, false, true);
            // Non-importable fields were extracted as empty texts just above, so they are left out
            // of the check; compulsory fields are included.
            if (!f->booValidar(porNombre, errores, false, true)) return;
        }
        // Only reached when nothing returned early or raised, which is why the result of
        // pasoConAviso can be ignored.
        correcto = true;
    });
    return correcto;
}

// Each entry is converted in its own step, so a failing one makes the result false without
// stopping the others.
bool clsFPFichero::booImportarFormato(clsProcesadorFicheros &p_ProcesadorFicheros, const Coleccion *p_colFormatos) {
    const QString titulo = QStringLiteral("Importar Formato");
    const Coleccion &registros = p_ProcesadorFicheros.colFormatos();
    // Without a list every record format is imported, the last one first.
    QList<Variant> entradas;
    if (p_colFormatos) {
        for (const Variant &entrada : *p_colFormatos) entradas << entrada;
    } else {
        for (int i = registros.Count(); i >= 1; --i) entradas << Variant(static_cast<int32_t>(i));
    }
    bool ok = true;
    for (const Variant &entrada : entradas) {
        ok &= pasoConAviso(titulo, [&] {
            const auto origen = registros.Item(entrada).as<ClsFormato>();
            if (!origen)
                core::raiseError(core::errnum::ObjectNotSet,
                                 QStringLiteral("Un elemento de los formatos del procesador no es un formato."));
            if (origen->booTieneTabla()) {
                avisar(QStringLiteral("No se puede importar el formato '") + origen->strNombre() +
                       QStringLiteral("' ya que contiene tablas."));
                // Leaves only this entry's step. A format with tables is skipped with a warning
                // and does not make the result false.
                return;
            }
            auto formato = std::make_shared<clsFPFormato>();
            formato->strNombre = origen->strNombre();
            for (const Variant &item : origen->colCampos()) {
                const auto campo = item.as<ClsCampo>();
                if (!campo) continue;
                auto importado = campoImportado(*campo, formato->strNombre);
                formato->colCampos->Add(importado, importado->strNombre);
            }
            // Works out length, key fields and field numbers, without which the format could not
            // recognise or build a record. Its own number is set later, by this class's
            // GenerarDatosCalculados or by booGuardar.
            formato->GenerarDatosCalculados();
            colFormatos->Add(formato, formato->strNombre);
        });
    }
    return ok;
}

// Starts from a blank record and lays each field's output value over it in field order, so where
// fields overlap the later one wins. Every field is tried, but one failure is enough to return an
// empty string instead of a partial record.
QString clsFPFichero::strGenerarRegistro(const QString &p_strFormato, const Coleccion &p_colValores) {
    const QString titulo = QStringLiteral("Generar Registro");
    QString registro;
    bool camposOk = true;
    const bool ok = pasoConAviso(titulo, [&] {
        const clsFPFormato::Ptr f = formato(vb::Trim(p_strFormato));
        registro = vb::Space(f->lnglongitud());
        for (int i = 1; i <= f->colCampos->Count(); ++i) {
            const bool escrito = pasoConAviso(titulo, [&] {
                const clsFPCampo::Ptr c = f->campo(i);
                const QString valor = c->valorSalida(p_colValores);
                // As the Basic Mid statement: the record never grows, and a
                // start outside it is an invalid call.
                if (c->lngPosicionInicial <= 0 || c->lngPosicionInicial > vb::Len(registro))
                    core::raiseError(core::errnum::InvalidCall,
                                     QStringLiteral("El campo '%1' empieza en la posición %2, fuera del registro.")
                                         .arg(c->strNombre)
                                         .arg(c->lngPosicionInicial));
                const qsizetype inicio = c->lngPosicionInicial - 1;
                // The shortest of field length, value length and room left. In a 10-character
                // record, a 2-character value for a 3-character field at position 5 gives inicio 4
                // and min(3, 2, 6) = 2: positions 5 and 6 change and 7 keeps its blank.
                const qsizetype cuantos = std::min(
                    {static_cast<qsizetype>(std::max(c->lnglongitud, 0)), valor.size(), registro.size() - inicio});
                registro.replace(inicio, cuantos, valor.left(cuantos));
            });
            if (!escrito) camposOk = false;
        }
    });
    return ok && camposOk ? registro : QString();
}

// Must run after formats are added, replaced or reordered, since it makes each number match its
// position. It can be repeated freely, as everything is recomputed from the collections.
void clsFPFichero::GenerarDatosCalculados() {
    for (int i = 1; i <= colFormatos->Count(); ++i) {
        pasoConAviso(QStringLiteral("Crear Indice Formatos"), [&] {
            const clsFPFormato::Ptr f = formato(i);
            f->lngNumero = i;
            f->GenerarDatosCalculados();
        });
    }
}

// Appends one row per field of the named format to p_colDatos; rows already there stay.
void clsFPFichero::ObtenerDatosFormato(const QString &p_strFormato, Coleccion &p_colDatos) {
    pasoConAviso(QStringLiteral("Obtener datos Formato"),
                 [&] { formato(p_strFormato)->ObtenerDatosFormato(p_colDatos); });
}

}  // namespace files
