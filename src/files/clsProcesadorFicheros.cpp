// File processor: the formats held, loading and saving the record format
// file, and format maintenance.

#include "files/clsProcesadorFicheros.h"

#include "core/Vb.h"
#include "core/VbError.h"
#include "files/Failure.h"
#include "files/TextFile.h"
#include "platform/MessageBoxes.h"

#include <cmath>

namespace files {

using core::Coleccion;
using core::Variant;

namespace {

const QString kCargaFormatos = QStringLiteral("Carga Formatos");

// A column read as a whole number from 0 to the maximum (rounded as the
// Basic conversions round); false for anything else.
bool enteroEnRango(const QString &text, double maximo, int32_t *out) {
    double value = 0;
    if (!vb::parseNumber(text, &value)) return false;
    // Rounding comes before the range check, so -0.4 becomes 0 and passes, 2.5 becomes 2, and with
    // a maximum of 32767 the value 32767.4 still passes. The negated test also refuses a NaN. The
    // output stays untouched when the answer is false.
    value = vb::roundHalfEven(value);
    if (!(value >= 0 && value <= maximo)) return false;
    *out = static_cast<int32_t>(value);
    return true;
}

}  // namespace

clsProcesadorFicheros::clsProcesadorFicheros()
    : strSeparador(QStringLiteral("|")), m_colFormatos(Coleccion::create()) {}

// Positions are 1-based and follow the order in which the formats are held. A position out of
// range gives an empty Variant, not an error.
Variant clsProcesadorFicheros::strNombreFormato(int16_t p_intFormato) const {
    if (p_intFormato < 1 || p_intFormato > m_colFormatos->Count()) return {};
    const auto formato = m_colFormatos->Item(p_intFormato).as<ClsFormato>();
    return formato ? Variant(formato->strNombre()) : Variant();
}

// Never returns a null pointer: an entry that is not a ClsFormato raises TypeMismatch. Callers can
// use the result at once, but must do so inside a step or try block, as the methods here do.
ClsFormato::Ptr clsProcesadorFicheros::formatoPorNombre(const QString &p_strFormato) const {
    const auto formato = m_colFormatos->Item(p_strFormato).as<ClsFormato>();
    if (!formato) core::raiseError(core::errnum::TypeMismatch);
    return formato;
}

// The 0 handed to pasoConValor is the answer when the lookup raises, so a caller cannot tell a
// failed lookup from a length of 0.
int32_t clsProcesadorFicheros::lngLongitudCampo(const QString &p_strFormato, const QString &p_strTabla,
                                                const QString &p_strCampo) {
    return common::pasoConValor(QStringLiteral("Longitud Campo"), 0, [&]() -> int32_t {
        return formatoPorNombre(p_strFormato)->lngLongitudCampo(p_strTabla, p_strCampo);
    });
}

int32_t clsProcesadorFicheros::lngContadorCampo(const QString &p_strFormato, const QString &p_strCampo) {
    return common::pasoConValor(QStringLiteral("Contador Campo"), 0, [&]() -> int32_t {
        return formatoPorNombre(p_strFormato)->lngContadorCampo(p_strCampo);
    });
}

// ---- loading --------------------------------------------------------------

bool clsProcesadorFicheros::booTratarFicheroFor(const QString &p_strFichero) {
    // Refused before booFormatos_Cargar runs, because that begins by dropping the formats held.
    if (p_strFichero.isEmpty()) {
        platform::informationBox(
            QStringLiteral("No se pueden abrir el fichero '") + p_strFichero + QStringLiteral(" ' nombre Vacío"),
            QStringLiteral("Guardar Cambios"));
        return false;
    }
    return booFormatos_Cargar(p_strFichero);
}

// Loads in two passes: cargarLineas turns lines into formats, then each format is completed and
// its record length checked. The former formats are dropped before the file is read, and a load
// that fails midway leaves the formats read so far in place, so callers must heed the result.
bool clsProcesadorFicheros::booFormatos_Cargar(const QString &p_strFichero) {
    return common::pasoConValor(kCargaFormatos, false, [&] {
        while (m_colFormatos->Count() > 0) m_colFormatos->Remove(1);
        // Without a file name booFicheroFor_GuardarCambios refuses to save, so a partly loaded set
        // cannot overwrite the file it came from.
        m_strFichero.clear();
        if (!cargarLineas(p_strFichero)) return false;
        for (const Variant &v : *m_colFormatos) {
            const auto formato = v.as<ClsFormato>();
            // Has to wait until all lines are in, since fields are added line by line; lnglongitud
            // is read only after it.
            if (!formato || !formato->booAgregar_LngIni_Campos()) return false;
            if (formato->lnglongitud() > kLongitudMaximaRegistro) {
                platform::informationBox(QStringLiteral("El formato '") + formato->strNombre() +
                                             QStringLiteral("' describe registros de más de ") +
                                             QString::number(kLongitudMaximaRegistro) + QStringLiteral(" caracteres."),
                                         kCargaFormatos);
                return false;
            }
        }
        m_strFichero = p_strFichero;
        return true;
    });
}

// Reads the lines into formats; false after its box at the first line that
// cannot be taken as the file says.
bool clsProcesadorFicheros::cargarLineas(const QString &p_strFichero) {
    // Works line by line with two pieces of running state: the last format of the collection, to
    // which a line belongs while the name stays the same, and tablaAbierta, the table still
    // waiting for field lines, empty when there is none. The line numbers shown in the boxes start
    // at 1.
    const QStringList lines = detail::readAnsiLines(p_strFichero);
    const auto linea = [&](int number) {
        return QStringLiteral("La línea ") + QString::number(number) + QStringLiteral(" del fichero '") + p_strFichero +
               QStringLiteral("'");
    };
    const auto tablaIncompleta = [](const QString &tabla, const QString &title) {
        platform::informationBox(
            QStringLiteral("La tabla") + tabla + QStringLiteral("no ha sido cargado correctamente"), title);
    };
    QString tablaAbierta;
    for (int index = 0; index < lines.size(); ++index) {
        const int number = index + 1;
        const QString &line = lines[index];
        if (vb::Trim(line).isEmpty()) continue;
        Coleccion items;
        if (!booDescomponerRegistro(line, items, strSeparador, 0)) return false;
        // Counted before the padding below, so that the check for 5 columns sees what the line
        // really had. The padding to 14 lets the later columns be read without a test for each.
        const int columnas = items.Count();
        while (items.Count() < 14) items.Add(QString());
        const QString col1 = items.Item(1).toString();
        // A line with an empty first column is passed over, whatever else it holds and however few
        // columns it has.
        if (col1.isEmpty()) continue;
        // Column 5 is needed in both kinds of line: it holds the field count of a table or the
        // length of a field.
        if (columnas < 5) {
            platform::informationBox(
                linea(number) + QStringLiteral(" tiene ") + QString::number(columnas) +
                    QStringLiteral(" columnas; una línea de campo o de tabla necesita al menos 5."),
                kCargaFormatos);
            return false;
        }
        const QString nombreFormato = vb::UCase(vb::Trim(col1));
        const auto ultimo =
            m_colFormatos->isEmpty() ? ClsFormato::Ptr() : m_colFormatos->Item(m_colFormatos->Count()).as<ClsFormato>();
        // Only the last format is compared, so the lines of a format have to stand together. For
        // the names A, A, B, A the fourth line goes to booAgregarFormato again, where the
        // duplicate key refuses it and ends the load.
        if (!ultimo || ultimo->strNombre() != nombreFormato) {
            if (!tablaAbierta.isEmpty()) {
                tablaIncompleta(tablaAbierta, QStringLiteral("Preocesador Ficheros"));
                return false;
            }
            if (!booAgregarFormato(col1)) return false;
        }
        const auto formato = m_colFormatos->Item(m_colFormatos->Count()).as<ClsFormato>();
        const QString col2 = vb::UCase(vb::Trim(items.Item(2).toString()));
        const QString col3 = items.Item(3).toString();

        // "TAB" in column 2 makes the line a table; anything else makes it a field. The comparison
        // ignores case and surrounding blanks.
        if (col2 == QStringLiteral("TAB")) {
            // A table that still expects fields would lose them silently.
            if (!tablaAbierta.isEmpty()) {
                tablaIncompleta(tablaAbierta, QStringLiteral("Preocesador Ficheros"));
                return false;
            }
            const QString nombre = vb::UCase(vb::Trim(col3));
            const QString filas = items.Item(4).toString();
            int32_t valor = 0;
            if (nombre.isEmpty()) {
                platform::informationBox(linea(number) + QStringLiteral(" define una tabla sin nombre."),
                                         kCargaFormatos);
                return false;
            }
            // An empty row count is let through. valor only receives the checked number; the table
            // takes its properties from the columns themselves.
            if (!filas.isEmpty() && !enteroEnRango(filas, INT32_MAX, &valor)) {
                platform::informationBox(linea(number) + QStringLiteral(": el número de filas de la tabla '") + nombre +
                                             QStringLiteral("' no es un número válido ('") + filas +
                                             QStringLiteral("')."),
                                         kCargaFormatos);
                return false;
            }
            // Val gives 0 for an empty column or one without a number, so those are refused along
            // with a plain 0.
            const double campos = vb::Val(items.Item(5).toString());
            if (campos < 0.5) {
                platform::informationBox(linea(number) + QStringLiteral(": la tabla '") + nombre +
                                             QStringLiteral("' no declara ningún campo."),
                                         kCargaFormatos);
                return false;
            }
            if (campos > INT16_MAX) {
                platform::informationBox(linea(number) + QStringLiteral(": la tabla '") + nombre +
                                             QStringLiteral("' declara más campos de los que admite un formato."),
                                         kCargaFormatos);
                return false;
            }
            auto tabla = std::make_shared<clsTabla>();
            tabla->AsignarPropiedades(items);
            if (!formato->AgregarTabla(tabla)) {
                platform::informationBox(linea(number) + QStringLiteral(" repite el nombre '") + nombre +
                                             QStringLiteral("' en el formato '") + formato->strNombre() +
                                             QStringLiteral("'."),
                                         kCargaFormatos);
                return false;
            }
            tablaAbierta = tabla->strNombre();
            continue;
        }

        const QString longitud = items.Item(5).toString();
        int32_t valor = 0;
        if (!enteroEnRango(longitud, INT16_MAX, &valor)) {
            platform::informationBox(linea(number) + QStringLiteral(": la longitud del campo '") +
                                         vb::UCase(vb::Trim(col3)) + QStringLiteral("' no es un número válido ('") +
                                         longitud + QStringLiteral("')."),
                                     kCargaFormatos);
            return false;
        }
        bool added = false;
        if (!tablaAbierta.isEmpty()) {
            int16_t restantes = 0;
            // AgregarCampoTabla gives back in restantes how many fields the table still expects.
            // At 0 the table is closed and the next field line belongs to the format itself; a
            // table that declares 2 fields is thus closed by its second field line.
            added = formato->AgregarCampoTabla(tablaAbierta, items, restantes);
            if (restantes <= 0) tablaAbierta.clear();
        } else {
            added = formato->booAgregarCampo(items, false);
        }
        // A field left out would move every later field.
        if (!added) {
            platform::informationBox(linea(number) + QStringLiteral(" repite el nombre '") + vb::UCase(vb::Trim(col3)) +
                                         QStringLiteral("' en el formato '") + formato->strNombre() +
                                         QStringLiteral("'."),
                                     kCargaFormatos);
            return false;
        }
    }
    if (!tablaAbierta.isEmpty()) {
        tablaIncompleta(tablaAbierta, QStringLiteral("Procesador Ficheros"));
        return false;
    }
    return true;
}

bool clsProcesadorFicheros::booAgregarFormato(const QString &p_strFormato) {
    if (p_strFormato.isEmpty()) return false;
    auto formato = std::make_shared<ClsFormato>();
    formato->setStrNombre(p_strFormato);
    try {
        // Keyed by strNombre(), not by the argument, so the name has to be set first; a name
        // already held raises DuplicateKey.
        m_colFormatos->Add(formato, formato->strNombre());
        return true;
    } catch (const core::VbError &e) {
        platform::informationBox(e.number() == core::errnum::DuplicateKey
                                     ? QStringLiteral("Ya hay un formato con el mismo código")
                                     : core::VbError::standardDescription(e.number()),
                                 QStringLiteral("Error del Formato"));
        return false;
    } catch (const std::exception &e) {
        detail::showFailure(e, QStringLiteral("Error del Formato"));
        return false;
    }
}

// ---- saving -----------------------------------------------------------------

bool clsProcesadorFicheros::booFicheroFor_Guardar(const QString &p_strFichero) {
    if (p_strFichero.isEmpty()) {
        platform::informationBox(
            QStringLiteral("No se pueden abrir el fichero '") + p_strFichero + QStringLiteral(" ' nombre Vacío"),
            QStringLiteral("Guardar Cambios"));
        return false;
    }
    return booFormatos_Guardar(p_strFichero);
}

// Writes back to the file of the last complete load; the name is empty before that and after a
// failed one.
bool clsProcesadorFicheros::booFicheroFor_GuardarCambios() {
    if (m_strFichero.isEmpty()) {
        platform::informationBox(
            QStringLiteral("No se pueden guardar los cambios si no se ha cargado previamente el formato"),
            QStringLiteral("Guardar Cambios"));
        return false;
    }
    return booFicheroFor_Guardar(m_strFichero);
}

// The lines of all formats are gathered before booGenerarFichero is called, so a format that
// cannot give its lines ends the save before the file is touched.
bool clsProcesadorFicheros::booFormatos_Guardar(const QString &p_strFichero) {
    return common::pasoConValor(QStringLiteral("Guardar Formatos"), false, [&] {
        Coleccion lineas;
        for (const Variant &v : *m_colFormatos) {
            const auto formato = v.as<ClsFormato>();
            if (!formato) core::raiseError(core::errnum::TypeMismatch);
            if (!formato->booFicheroFormato(strSeparador, lineas)) return false;
        }
        return booGenerarFichero(p_strFichero, lineas);
    });
}

// ---- format maintenance ---------------------------------------------------

bool clsProcesadorFicheros::booBorrarFormato(const QString &p_strFormato) {
    if (!m_colFormatos->Contains(p_strFormato)) {
        platform::informationBox(
            QStringLiteral("No existe ") + p_strFormato + QStringLiteral("' en la Colección de Formatos"),
            QStringLiteral("Error del Formato"));
        return false;
    }
    return common::pasoConValor(QStringLiteral("Error del Formato"), false, [&] {
        m_colFormatos->Remove(p_strFormato);
        return true;
    });
}

// Renames by adding the same object under its new key and then removing the old entry, because the
// key of an entry is given when it is added. The position is kept, and with it the order in which
// the formats are saved.
bool clsProcesadorFicheros::booModificarFormato(const QString &p_strViejo, const QString &p_strNuevo) {
    ClsFormato::Ptr formato;
    if (!common::pasoConAviso(QStringLiteral("Modificar Formato"), [&] { formato = formatoPorNombre(p_strViejo); }))
        return false;
    const QString antiguo = formato->strNombre();
    const int posicion = m_colFormatos->IndexOf(p_strViejo);
    // The name must change before the object is added, as it supplies the new key.
    formato->setStrNombre(p_strNuevo);
    try {
        m_colFormatos->AddBefore(formato, formato->strNombre(), posicion);
    } catch (const std::exception &e) {
        // The object is still held under its old key, so its name has to go back to match.
        formato->setStrNombre(antiguo);
        detail::showFailure(e, QStringLiteral("Modificar Formato"));
        platform::informationBox(QStringLiteral("El Formato ") + p_strNuevo + QStringLiteral(" definido existe"),
                                 QStringLiteral("Error del Formato"));
        return false;
    }
    // The new entry pushed the old one on by one: renaming the format at position 3 puts the new
    // entry at 3 and the old one at 4.
    m_colFormatos->Remove(posicion + 1);
    return true;
}

void clsProcesadorFicheros::ColeccionFormato(Coleccion &p_Datos) {
    common::pasoConAviso(QStringLiteral("Formatos"), [&] {
        while (p_Datos.Count() > 0) p_Datos.Remove(1);
        for (const Variant &v : *m_colFormatos)
            if (const auto formato = v.as<ClsFormato>()) p_Datos.Add(formato->strNombre());
    });
}

// The same collection is handed to every format in turn. A format that answers false makes the
// result false but does not stop the others; only an exception ends the loop.
bool clsProcesadorFicheros::booFormat_Con_Sin_Tabla(Coleccion &p_Datos) {
    bool ok = true;
    if (!common::pasoConAviso(QStringLiteral("Formatos"), [&] {
            while (p_Datos.Count() > 0) p_Datos.Remove(1);
            for (const Variant &v : *m_colFormatos) {
                const auto formato = v.as<ClsFormato>();
                if (!formato || !formato->booExiste_Si_No_Tabla(p_Datos)) ok = false;
            }
        }))
        ok = false;
    return ok;
}

// Does not clear p_Lista before asking the format, which lets ResumenFormatos pass one list
// through several formats.
bool clsProcesadorFicheros::booGridCampos_Formato(const QString &p_strFormato, Coleccion &p_Lista) {
    return common::pasoConValor(QStringLiteral("Grid Campos"), false,
                                [&] { return formatoPorNombre(p_strFormato)->booGridCampos(p_Lista); });
}

void clsProcesadorFicheros::ResumenFormatos(Coleccion &p_Lista) {
    try {
        p_Lista.Clear();
        for (const Variant &v : *m_colFormatos)
            if (const auto formato = v.as<ClsFormato>()) booGridCampos_Formato(formato->strNombre(), p_Lista);
    } catch (const std::exception &) {
        // A format whose fields cannot be listed ends the summary; the lines listed so far stay.
    }
}

void clsProcesadorFicheros::InsertarCampoVacio(const QString &p_strFormato, const QString &p_strCampo) {
    try {
        formatoPorNombre(p_strFormato)->AgregarCampoVacio(p_strCampo);
    } catch (const std::exception &e) {
        detail::showFailure(e, QStringLiteral("Insertar Campo Vacio"));
        platform::showBox(QStringLiteral("No se encuentra el formato '") + p_strFormato + QStringLiteral("'"));
    }
}

// One entry for three changes: with p_booBorrar the named field is deleted and p_Datos is not
// used; otherwise a field name means changing that field, and an empty name means adding a new
// one.
bool clsProcesadorFicheros::booABM_Campo(const QString &p_strFormato, const QString &p_strCampo,
                                         const Coleccion &p_Datos, bool p_booBorrar) {
    try {
        // Find gives a null pointer for an unknown name instead of raising, so this case gets its
        // own box.
        const Variant *v = m_colFormatos->Find(p_strFormato);
        const auto formato = v ? v->as<ClsFormato>() : ClsFormato::Ptr();
        if (!formato) {
            platform::showBox(QStringLiteral("No se encuentra el formato '") + p_strFormato + QStringLiteral("'"));
            return false;
        }
        if (p_booBorrar) return formato->booBorrarCampo(p_strCampo);
        if (!p_strCampo.isEmpty()) return formato->booModificarCampo(p_strCampo, p_Datos);
        return formato->booAgregarCampo(p_Datos, true);
    } catch (const std::exception &) {
        // A format or field the definitions cannot give: the change is refused, and False tells the editor
        // so.
        return false;
    }
}

bool clsProcesadorFicheros::booLstbox_Maestro_For(const QString &p_strFor, Coleccion &p_Maestro, Coleccion &p_colList) {
    return common::pasoConValor(QStringLiteral("Listbox_MAO"), false, [&] {
        return formatoPorNombre(p_strFor)->booLstbox_Maestro_For(p_Maestro, p_colList);
    });
}

void clsProcesadorFicheros::ListaTiposDeCampo(Coleccion &p_Col) {
    try {
        // The list does not depend on a format, so a temporary field is enough to ask for it.
        ClsCampo().ObtenerListaTipos(p_Col);
    } catch (const std::exception &) {
        // A list of types that cannot be built stays as far as it got: the types are a help for the editor.
    }
}

// The format is taken from the "FOR_NOM" entry of p_Datos. When that entry or its format is
// missing the answer is false and nothing is added to p_Errores here, so an empty error list does
// not mean the field is valid.
bool clsProcesadorFicheros::booValidarCampo(const Coleccion &p_Datos, Coleccion &p_Errores, const QString &p_strCampo) {
    try {
        const Variant *nombre = p_Datos.Find(QStringLiteral("FOR_NOM"));
        if (!nombre) return false;
        const Variant *v = m_colFormatos->Find(nombre->toString());
        const auto formato = v ? v->as<ClsFormato>() : ClsFormato::Ptr();
        if (!formato) return false;
        return formato->booValidarCampo(p_Datos, p_Errores, p_strCampo);
    } catch (const std::exception &) {
        // A field that cannot be checked is not valid.
        return false;
    }
}

// The data come back in p_Datos; the return value is an empty Variant on success and failure
// alike, so it tells nothing.
Variant clsProcesadorFicheros::ObtenerDatosFormato(const QString &p_strFormato, Coleccion &p_Datos) {
    common::pasoConAviso(QStringLiteral("Obtener Datos Formato"),
                         [&] { formatoPorNombre(p_strFormato)->ObtenerDatosFormato(p_Datos); });
    return {};
}

}  // namespace files
