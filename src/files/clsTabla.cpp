/*
 * Describes a group of fields that repeats a fixed number of times inside a fixed-width record.
 * Setup has an order: AsignarPropiedades takes the name, row count and expected field count,
 * AgregarCampo then fills the field list, and booAgregar_LngIni_Campos places the fields last,
 * since the row length depends on all of them. From then on the reading and checking methods walk
 * row by row and, within a row, field by field, leaving the work on the text to ClsCampo.
 * strValorFichero walks the same way to build the text, and booFicheroFormato writes the
 * definition back as lines.
 */
#include "files/clsTabla.h"

#include "core/Vb.h"
#include "core/VbError.h"
#include "files/Failure.h"
#include "files/ModFunction.h"
#include "platform/MessageBoxes.h"

namespace files {

using core::Coleccion;
using core::Variant;

// Visits the fields in collection order and raises on an item that is not a ClsCampo, so callers
// run it inside a guarded step. The callback cannot end the walk; callers that want to stop early
// keep a flag and skip the remaining fields.
template <class F>
void clsTabla::forEachCampo(F &&f) const {
    for (const Variant &v : *m_colCampos) {
        const auto campo = v.as<ClsCampo>();
        if (!campo) core::raiseError(core::errnum::TypeMismatch);
        f(*campo);
    }
}

void clsTabla::setStrNombre(const QString &p_strNombre) { m_strNombre = vb::UCase(vb::Trim(p_strNombre)); }

// Never returns null: an item of another type raises, so callers may dereference the result
// directly.
ClsCampo::Ptr clsTabla::Item(const QString &p_strCampo) const {
    const auto campo = m_colCampos->Item(p_strCampo).as<ClsCampo>();
    if (!campo) core::raiseError(core::errnum::TypeMismatch);
    return campo;
}

// Sums the real field lengths in 64 bits, so the range is tested on the true total and not on a
// wrapped one. Fields of 10 and 5 give a row of 15.
int32_t clsTabla::lngLongitudFila() const {
    try {
        int64_t total = 0;
        forEachCampo([&](ClsCampo &c) { total += c.lngLongRealCampo(); });
        return detail::checkedLong(total);
    } catch (const std::exception &) {
        // A row longer than the 32-bit range (overflow) has no length a record could hold: 0.
        return 0;
    }
}

// The cast comes before the product, which could otherwise overflow 32 bits before checkedLong
// sees it. A row of 15 with 4 rows gives 60; a row length of 0 gives 0.
int32_t clsTabla::lngLongRealTabla() const {
    try {
        return detail::checkedLong(static_cast<int64_t>(lngLongitudFila()) * m_lngFilas);
    } catch (const std::exception &) {
        // A table longer than the 32-bit range (overflow) has no length a record could hold: 0.
        return 0;
    }
}

int32_t clsTabla::lngLongitudCampo(const QString &p_strCampo) const {
    return common::pasoConValor(QStringLiteral("Longitud Campo"), 0,
                                [&]() -> int32_t { return Item(p_strCampo)->intLongCampo(); });
}

// Positions 3, 4 and 5 of p_Datos hold the name, the row count and the field count. Each is read
// in its own step, so a failure in one does not keep the others from being read.
void clsTabla::AsignarPropiedades(const Coleccion &p_Datos) {
    const QString title = QStringLiteral("Asignar Propiedades");
    // Cleared first, so a row count that is not numeric leaves a table of no rows, over which the
    // row loops do nothing.
    m_lngFilas = 0;
    common::pasoConAviso(title, [&] {
        const Variant &filas = p_Datos.Item(4);
        if (vb::IsNumeric(filas)) m_lngFilas = vb::CLng(filas);
    });
    common::pasoConAviso(title, [&] { setStrNombre(p_Datos.Item(3).toString()); });
    common::pasoConAviso(title, [&] { intCamposEsperados = vb::CLng(Variant(vb::Val(p_Datos.Item(5).toString()))); });
}

// intCamposEsperados counts down the fields still due; at 0 or below a further field is refused
// with a box.
bool clsTabla::AgregarCampo(const Coleccion &p_Datos, bool p_booPorClave) {
    if (intCamposEsperados <= 0) {
        platform::informationBox(
            QStringLiteral("La tabla '") + m_strNombre + QStringLiteral("' ya tiene los campos que necesita."),
            QStringLiteral("Gestor Ficheros"));
        return false;
    }
    bool added = false;
    common::pasoConAviso(QStringLiteral("Agregar Campo"), [&] {
        auto campo = std::make_shared<ClsCampo>();
        campo->AsignarPropiedades(p_Datos, p_booPorClave);
        // The field is keyed by its own name, so its properties must be assigned before it is
        // added; Item relies on that key.
        m_colCampos->Add(campo, campo->strNombreCampo());
        added = true;
    });
    // A field that failed uses up its place too. With 2 expected, one good and one failed field
    // leave 0 due and a single field held; only the return value tells of the failure.
    --intCamposEsperados;
    return added;
}

// On entry p_lngInicial is where the table starts; on success it leaves as the position just after
// the last row. After a False result its value must not be relied on.
bool clsTabla::booAgregar_LngIni_Campos(int32_t &p_lngInicial) {
    return common::pasoConValor(QStringLiteral("Longitud Inicial Campo"), false, [&] {
        const int32_t L = lngLongitudFila();
        // With no row field there is nothing to measure the table from.
        const auto primero = m_colCampos->Item(1).as<ClsCampo>();
        bool ok = true;
        forEachCampo([&](ClsCampo &c) {
            if (ok) ok = c.booAgregar_LngIni_Campos(true, p_lngInicial, L);
        });
        if (!ok) return false;
        // Measured from the first field's place in row 1, whatever the field calls left in
        // p_lngInicial. Starting at 11, with rows of 15 and 3 rows, the result is 11 + 45 = 56. A
        // first item of the wrong type has already raised in the walk above, so the pointer is
        // valid here.
        p_lngInicial = detail::checkedLong(static_cast<int64_t>(primero->lngPosicionInicial(1)) +
                                           static_cast<int64_t>(m_lngFilas) * L);
        return true;
    });
}

// Adds one collection per row to p_Datos. A failing field turns the result False, but the
// remaining fields and rows are still read.
bool clsTabla::booObtenerValorCampo(const QString &p_strRegistro, Coleccion &p_Datos) const {
    bool ok = true;
    if (!common::pasoConAviso(QStringLiteral("Valor Campo"), [&] {
            for (int32_t fila = 1; fila <= m_lngFilas; ++fila) {
                auto row = Coleccion::create();
                forEachCampo([&](ClsCampo &c) {
                    if (!c.booLlenarColeccion(p_strRegistro, fila, *row)) ok = false;
                });
                // A row to which no field added anything is left out, so a position in p_Datos
                // need not be the row number.
                if (row->Count() > 0) p_Datos.Add(Variant(std::move(row)));
            }
        }))
        ok = false;
    return ok;
}

// Unlike booObtenerValorCampo, all rows write straight into the same p_Datos, with no collection
// per row.
bool clsTabla::booFTO_CamposValoresCOL(const QString &p_strRegistro, Coleccion &p_Datos) const {
    bool ok = true;
    if (!common::pasoConAviso(QStringLiteral("FTO CampoValoresCOL"), [&] {
            for (int32_t fila = 1; fila <= m_lngFilas; ++fila)
                forEachCampo([&](ClsCampo &c) {
                    if (!c.booFTO_CamposValoresCOL(p_strRegistro, fila, p_Datos)) ok = false;
                });
        }))
        ok = false;
    return ok;
}

bool clsTabla::booCargar_Maestro(const QString &p_strRegistro, Coleccion &p_Maestro,
                                 const QString &p_strTipoMaestro) const {
    return booCargar_Maestro(p_strRegistro, p_Maestro, tipoMaestro(p_strTipoMaestro));
}

bool clsTabla::booCargar_Maestro(const QString &p_strRegistro, Coleccion &p_Maestro, TipoMaestro p_tipo) const {
    bool ok = true;
    if (!common::pasoConAviso(QStringLiteral("Carga Maestro"), [&] {
            for (int32_t fila = 1; fila <= m_lngFilas; ++fila) {
                auto row = Coleccion::create();
                bool filaOk = true;
                forEachCampo([&](ClsCampo &c) {
                    // The first failure in a row skips the rest of its fields. What the row
                    // already holds is still added below and the next rows are still loaded, so
                    // False can come with a partly filled p_Maestro.
                    if (filaOk && !c.booCargar_Maestro(p_strRegistro, fila, *row, p_tipo)) filaOk = false;
                });
                if (!filaOk) ok = false;
                if (row->Count() > 0) p_Maestro.Add(Variant(std::move(row)));
            }
        }))
        ok = false;
    return ok;
}

// The row number is not handed to the fields: each call gets the same p_Maestro, p_Lineas and
// p_strUltimoObjeto, as the call before left them.
bool clsTabla::booLstbox_Maestro(Coleccion &p_Maestro, Coleccion &p_Lineas, QString &p_strUltimoObjeto) const {
    bool ok = true;
    if (!common::pasoConAviso(QStringLiteral("Listbox_Maestro"), [&] {
            for (int32_t fila = 1; fila <= m_lngFilas; ++fila) {
                bool filaOk = true;
                forEachCampo([&](ClsCampo &c) {
                    if (filaOk && !c.booLstbox_Maestro(p_Maestro, p_Lineas, p_strUltimoObjeto)) filaOk = false;
                });
                if (!filaOk) ok = false;
            }
        }))
        ok = false;
    return ok;
}

// Expects in p_Datos, under the table's name, a collection with one collection of values per row.
// The text is the rows joined in order, m_lngFilas of them whatever the number supplied.
QString clsTabla::strValorFichero(const Coleccion &p_Datos, const QString &, bool *p_booEncaja) const {
    return common::pasoConValor(QStringLiteral("Fichero Datos"), {}, [&]() -> QString {
        core::ColeccionPtr filas;
        // The lookup has its own handler so that the message can name the table; the result is
        // then the empty text.
        try {
            filas = p_Datos.Item(vb::Trim(m_strNombre)).as<Coleccion>();
            if (!filas) core::raiseError(core::errnum::TypeMismatch);
        } catch (const std::exception &e) {
            detail::showFailure(e, QStringLiteral("Fichero Datos"));
            platform::informationBox(QStringLiteral("No se encuentra la Tabla '") + m_strNombre +
                                         QStringLiteral("' en el objeto '") + m_strNombre + QStringLiteral("'."),
                                     QStringLiteral("Valor Fichero"));
            return {};
        }
        QString out;
        const Coleccion vacia;
        for (int32_t fila = 1; fila <= m_lngFilas; ++fila) {
            core::ColeccionPtr row;
            // Rows not supplied are built from an empty collection, so they still pass through
            // every field. With 3 rows and 2 supplied, the third comes from vacia; supplied rows
            // beyond m_lngFilas are not read.
            if (fila <= filas->Count()) {
                row = filas->Item(fila).as<Coleccion>();
                if (!row) core::raiseError(core::errnum::TypeMismatch);
            }
            const Coleccion &valores = row ? *row : vacia;
            forEachCampo([&](ClsCampo &c) { out += c.strValorFichero_PorNombre(valores, p_booEncaja); });
        }
        return out;
    });
}

QString clsTabla::strExtraerCampo(const QString &p_strRegistro, const QString &p_strCampo) const {
    return common::pasoConValor(QStringLiteral("Extraer Campo"), {}, [&]() -> QString {
        QString texto;
        const auto campo = Item(p_strCampo);
        for (int32_t fila = 1; fila <= m_lngFilas; ++fila) texto = campo->strExtraerValor(p_strRegistro, fila);
        return texto;
    });
}

// Goes on after a failed field, so p_Errores can gather the errors of the whole table and not just
// the first.
bool clsTabla::booVerificarRegistro(const QString &p_strRegistro, int32_t, Coleccion &p_Errores,
                                    clsInformeErrores *p_objInforme) {
    bool ok = true;
    if (!common::pasoConAviso(QStringLiteral("Verificar Registro"), [&] {
            for (int32_t fila = 1; fila <= m_lngFilas; ++fila)
                forEachCampo([&](ClsCampo &c) {
                    if (!c.booVerificarRegistro(p_strRegistro, fila, p_Errores, p_objInforme)) ok = false;
                });
        }))
        ok = false;
    return ok;
}

// p_intNumCampo runs on from the caller's count and rises for each field of each row: entering at
// 4, 3 rows of 2 fields are numbered 5 to 10.
void clsTabla::ObtenerInforme(Coleccion &p_Datos, int16_t &p_intNumCampo) const {
    common::pasoConAviso(QStringLiteral("Obtener Informe"), [&] {
        for (int32_t fila = 1; fila <= m_lngFilas; ++fila)
            forEachCampo([&](ClsCampo &c) {
                ++p_intNumCampo;
                c.ObtenerInforme(fila, p_Datos, p_intNumCampo);
            });
    });
}

void clsTabla::ObtenerDatosTabla(Coleccion &p_Datos, int16_t &p_intNumCampo, const QString &p_strFormato) const {
    common::pasoConAviso(QStringLiteral("Obtener Informe"), [&] {
        for (int32_t fila = 1; fila <= m_lngFilas; ++fila)
            forEachCampo([&](ClsCampo &c) {
                ++p_intNumCampo;
                // Each entry opens with the format name, ahead of what the field appends, and
                // joins p_Datos only once it is filled.
                auto entrada = Coleccion::create();
                entrada->Add(p_strFormato);
                c.ObtenerDatosCampo(p_intNumCampo, fila, *entrada);
                p_Datos.Add(entrada);
            });
    });
}

// The columns are type, TAB, name, rows and fields, so the last three stand at the positions 3, 4
// and 5 that AsignarPropiedades reads.
QString clsTabla::strLineaDefinicionTabla(const QString &p_strTipo, const QString &p_strSeparador) const {
    using ModFunction::strAjustarTexto;
    // Numbers wider than their column are written whole so that they read back.
    auto numero = [](int32_t n, int ancho) {
        // Zero is written as blanks: in a width of 3, 0 gives three spaces and 12 gives one space
        // and then 12.
        return n == 0 ? QString(ancho, u' ') : QString::number(n).rightJustified(ancho, u' ');
    };
    const QString &S = p_strSeparador;
    return QStringLiteral(" ") + strAjustarTexto(5, p_strTipo, false) + S + QStringLiteral(" ") +
           strAjustarTexto(4, QStringLiteral("TAB"), false) + S + QStringLiteral(" ") +
           strAjustarTexto(32, m_strNombre, false) + S + QStringLiteral(" ") + numero(m_lngFilas, 3) +
           QStringLiteral(" ") + S + QStringLiteral(" ") + numero(intCampos(), 2);
}

// The table line goes before its fields because it carries the field count. A field that fails
// ends the work at once, and the lines already added stay in p_Datos, so on False the list is
// incomplete.
bool clsTabla::booFicheroFormato(const QString &p_strTipo, const QString &p_strSeparador, Coleccion &p_Datos) {
    return common::pasoConValor(QStringLiteral("Fichero Formato"), false, [&] {
        p_Datos.Add(strLineaDefinicionTabla(p_strTipo, p_strSeparador));
        for (const Variant &v : *m_colCampos) {
            const auto campo = v.as<ClsCampo>();
            if (!campo) core::raiseError(core::errnum::TypeMismatch);
            if (!campo->booFicheroFormato(p_strTipo, p_strSeparador, p_Datos)) return false;
        }
        return true;
    });
}

}  // namespace files
