// Record format: editing of its items and its listings.

#include "files/ClsFormato.h"

#include "core/Vb.h"
#include "core/VbError.h"
#include "files/Failure.h"
#include "platform/MessageBoxes.h"

namespace files {

using core::Coleccion;
using core::Variant;

namespace {

// The one key under which AgregarCampoVacio stores a blank field, so that booBorrarCampo can find
// it again without a name from the caller.
const QString kCampoVacio = QStringLiteral("CPO_KKK");

}  // namespace

bool ClsFormato::booExiste_Si_No_Tabla(Coleccion &p_Datos) const {
    // A format without items answers false with no message and adds nothing to p_Datos.
    if (m_colCampos->isEmpty()) return false;
    return common::pasoConValor(QStringLiteral("Formato-Tabla"), false, [&] {
        auto entrada = Coleccion::create();
        entrada->Add(m_strNombre, m_strNombre);
        // The TAB entry is added in both cases and its text carries the answer: "TAB" when the
        // format has a table, empty when it has only fields. Readers can therefore ask for the key
        // without testing that it exists.
        entrada->Add(booTieneTabla() ? QStringLiteral("TAB") : QString(), QStringLiteral("TAB"));
        p_Datos.Add(entrada, m_strNombre);
        return true;
    });
}

bool ClsFormato::booValidarCampo(const Coleccion &p_Datos, Coleccion &p_Errores, const QString &p_strCampo) const {
    try {
        ClsCampo::Ptr campo;
        // Find is used because an unknown name is normal here. A table under that name also leaves
        // campo null, and the check then runs on a new field.
        if (const Variant *v = m_colCampos->Find(p_strCampo)) campo = v->as<ClsCampo>();
        if (!campo) campo = std::make_shared<ClsCampo>();  // the check of a field about to be added
        return campo->booValidarCampo(p_Datos, p_Errores);
    } catch (const std::exception &) {
        // A field that cannot be checked is not valid.
        return false;
    }
}

bool ClsFormato::booBorrarCampo(const QString &p_strNombre) {
    QString nombre = p_strNombre;
    // An empty name stands for the blank field, but only once one has been inserted; with a count
    // of 0 the empty name itself is looked up below.
    if (nombre.isEmpty() && intCamposVacios > 0) nombre = kCampoVacio;
    invalidar();
    return common::pasoConValor(QStringLiteral("Error del Campo"), false, [&] {
        // Asked before the removal so that an unknown name gives a message naming it and a plain
        // false.
        if (!m_colCampos->Contains(nombre)) {
            platform::informationBox(
                QStringLiteral("No existe ' ") + nombre + QStringLiteral("' en la Colección de Formato"),
                QStringLiteral("Error del Campo"));
            return false;
        }
        m_colCampos->Remove(nombre);
        return true;
    });
}

void ClsFormato::AgregarCampoVacio(const QString &p_strCampoPosterior) {
    invalidar();
    try {
        // The key is given outright and not read from the field, as booAgregarCampo does, because
        // this field has had no properties assigned.
        m_colCampos->AddBefore(std::make_shared<ClsCampo>(), kCampoVacio, p_strCampoPosterior);
    } catch (const std::exception &) {
        platform::informationBox(QStringLiteral("No puede insertar dos Campos vacíos a la vez"),
                                 QStringLiteral("Agregar Vacío"));
    }
    ++intCamposVacios;
}

bool ClsFormato::booModificarCampo(const QString &p_strCampo, const Coleccion &p_Datos) {
    invalidar();
    return common::pasoConValor(QStringLiteral("Modificar Campo"), false, [&] {
        const QString nuevo = vb::UCase(vb::Trim(p_Datos.Item(QStringLiteral("CPO_NOM")).toString()));
        // Both names are trimmed and put in upper case first, so " abc " and "ABC" count as the
        // same field and do not start a rename.
        if (nuevo != vb::UCase(vb::Trim(p_strCampo))) {
            // A rename adds the new field in front of the old one and only then removes the old
            // one. The old item marks the place, so the order must stay: renaming B to X in A, B,
            // C gives A, X, B, C and then A, X, C. If the add fails, the old field is still there.
            if (!booAgregarCampo(p_Datos, true, p_strCampo)) return false;
            return booBorrarCampo(p_strCampo);
        }
        // With the name unchanged the field is altered in place, which keeps its key and its
        // position among the items. A table under this name raises the type mismatch.
        const auto campo = m_colCampos->Item(p_strCampo).as<ClsCampo>();
        if (!campo) core::raiseError(core::errnum::TypeMismatch);
        campo->AsignarPropiedades(p_Datos, true);
        return true;
    });
}

// ---- listings -----------------------------------------------------------

void ClsFormato::CabeceraInforme(Coleccion &p_Datos) const {
    p_Datos.Add(QString(100, u'-'));
    p_Datos.Add(QStringLiteral("    Formato: ") + m_strNombre);
    p_Datos.Add(QString(100, u'-'));
}

void ClsFormato::PieInforme(Coleccion &p_Datos) const {
    try {
        // The blank line goes in before the length is read, so it stays even when the foot line
        // cannot be made.
        p_Datos.Add(QString());
        p_Datos.Add(QStringLiteral("    Formato: ") + m_strNombre + QStringLiteral("  tiene longitud de Registro ") +
                    QString::number(lnglongitud()));
    } catch (const std::exception &) {
        // A record length out of range (overflow) leaves the listing without its foot line.
    }
}

void ClsFormato::ObtenerResumen(Coleccion &p_Lista) const {
    CabeceraInforme(p_Lista);
    try {
        // Fields only: a table's row fields are not part of the summary.
        for (const Variant &v : *m_colCampos)
            if (const auto campo = v.as<ClsCampo>())
                p_Lista.Add(QStringLiteral("    ") + campo->strResumenPropiedades());
    } catch (const std::exception &) {
        // A field whose summary cannot be made ends the listing; the lines so far stay.
    }
}

bool ClsFormato::booGridCampos(Coleccion &p_Lista) const {
    bool ok = true;
    if (!common::pasoConAviso(QStringLiteral("Grid Campos"), [&] {
            for (const Variant &v : *m_colCampos) {
                if (const auto campo = v.as<ClsCampo>()) {
                    campo->PropiedadesGrid(p_Lista);
                } else {
                    // Each table in the format shows this box and makes the result false, but the
                    // fields after it are still listed.
                    platform::informationBox(QStringLiteral("Esta intentando cargar una Tabla en un Grid Campos"),
                                             QStringLiteral("Carga de Campos"));
                    ok = false;
                }
            }
        }))
        ok = false;
    return ok;
}

bool ClsFormato::booLstbox_Maestro_For(Coleccion &p_Datos, Coleccion &p_colLst) const {
    bool ok = true;
    if (!common::pasoConAviso(QStringLiteral("Listbox Maestro"), [&] {
            p_colLst.Clear();
            CabeceraInforme(p_colLst);
            // Declared outside the loop because the same text is handed to every field and table
            // in turn; inside it, each item would start again from an empty one.
            QString ultimo;
            for (const Variant &v : *m_colCampos) {
                if (const auto campo = v.as<ClsCampo>()) {
                    // A false answer marks the whole listing as failed without ending it, so the
                    // later items still add their lines.
                    if (!campo->booLstbox_Maestro(p_Datos, p_colLst, ultimo)) ok = false;
                } else if (const auto t = v.as<clsTabla>()) {
                    if (!t->booLstbox_Maestro(p_Datos, p_colLst, ultimo)) ok = false;
                }
            }
        }))
        ok = false;
    return ok;
}

void ClsFormato::ObtenerInforme(Coleccion &p_Datos) const {
    common::pasoConAviso(QStringLiteral("Obtener Informe"), [&] {
        CabeceraInforme(p_Datos);
        // Counts the plain fields and is raised before use, so the first gets 1. A table receives
        // the count as it stands: after two fields it is handed 2.
        int16_t n = 0;
        for (const Variant &v : *m_colCampos) {
            if (const auto campo = v.as<ClsCampo>()) {
                ++n;
                campo->ObtenerInforme(0, p_Datos, n);
            } else if (const auto t = v.as<clsTabla>()) {
                t->ObtenerInforme(p_Datos, n);
            }
        }
        // Comes after the walk and inside the step, so an error raised by an item leaves the
        // report without its foot.
        PieInforme(p_Datos);
    });
}

void ClsFormato::ObtenerDatosFormato(Coleccion &p_Datos) const {
    common::pasoConAviso(QStringLiteral("Obtener Informe"), [&] {
        int16_t n = 0;
        for (const Variant &v : *m_colCampos) {
            if (const auto campo = v.as<ClsCampo>()) {
                ++n;
                // Each plain field gets a collection of its own that starts with the format name,
                // so the name must be added before the field's data. A table is given p_Datos and
                // the name instead, and adds its data itself.
                auto entrada = Coleccion::create();
                entrada->Add(m_strNombre);
                campo->ObtenerDatosCampo(n, 0, *entrada);
                p_Datos.Add(entrada);
            } else if (const auto t = v.as<clsTabla>()) {
                t->ObtenerDatosTabla(p_Datos, n, m_strNombre);
            }
        }
    });
}

}  // namespace files
