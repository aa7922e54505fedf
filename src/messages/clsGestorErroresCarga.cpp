// Loading the error manager's definitions from the reference database.
#include "messages/clsGestorErrores.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "database/Engine.h"
#include "database/KMG_BAS.h"
#include "messages/Fallos.h"
#include "platform/MessageBoxes.h"

namespace messages {

using database::KMG_BAS::booBAS_CargarColeccion;
using database::KMG_BAS::booExisteTabla;
using detail::normalizado;

namespace {

const QString kTituloErrores = QStringLiteral("Cargar Errores");
const QString kTituloObjetos = QStringLiteral("Cargar Objetos - Campos");
const QString kTituloCampos = QStringLiteral("Cargar Campos");

// The rows of "SELECT <columnas> FROM [tabla]<condicion> ORDER BY ORDEN",
// or false after the box of the missing table (its text begins with
// textoSinTabla) or of the statement that failed. A table read once per
// object is looked for once: tablaVista, when given, tells that it was
// found already, and is set when it is.
bool leerTabla(std::shared_ptr<database::Database> &dtb, const QString &tabla, const QString &textoSinTabla,
               const QString &columnas, const QString &condicion, const QString &titulo, core::Coleccion &filas,
               bool *tablaVista = nullptr) {
    if (!(tablaVista && *tablaVista)) {
        if (!booExisteTabla(dtb, tabla)) {
            platform::informationBox(textoSinTabla + tabla.toUpper() + QStringLiteral(" en la base de datos"), titulo);
            return false;
        }
        if (tablaVista) *tablaVista = true;
    }
    const QString sql = QStringLiteral("SELECT ") + columnas + QStringLiteral(" FROM ") + database::bracketName(tabla) +
                        condicion + QStringLiteral(" ORDER BY ORDEN");
    if (!booBAS_CargarColeccion(dtb, filas, sql, 0)) {
        platform::informationBox(
            QStringLiteral("No se ha podido ejecutar la consulta [ ") + sql + QStringLiteral(" ] en la base de datos"),
            titulo);
        return false;
    }
    return true;
}

// A row of booBAS_CargarColeccion, its columns by position.
const core::Coleccion &fila(const core::Variant &item) { return detail::requerido(item.as<core::Coleccion>()); }
QString texto(const core::Coleccion &fila, int columna) { return fila.Item(columna).toString(); }
int32_t entero(const core::Coleccion &fila, int columna) { return fila.Item(columna).toLong(); }

}  // namespace

bool clsGestorErrores::booInicializar() {
    return common::pasoConValor(QStringLiteral("Inicializar Gestor de Errores"), false, [&] {
        for (QString *texto : {&strTablaErrores, &strTablaObjetos, &strTablaMaestroObjetos})
            *texto = normalizado(*texto);
        // The path is only trimmed: file names keep their letter case here.
        strBDL = vb::Trim(strBDL);
        BaseDatos dtb;
        if (!booAbrirBaseDatos(dtb, strBDL, false, true)) return false;
        bool correcto = booCargarErrores(dtb);
        if (!booCargarObjetos(dtb)) correcto = false;
        CerrarBD(dtb);
        return correcto;
    });
}

bool clsGestorErrores::booAbrirBaseDatos(BaseDatos &p_Dtb, const QString &p_strRuta, bool p_booExclusiva,
                                         bool p_booSoloLectura) {
    return common::pasoConValor(QStringLiteral("Abrir Base Datos"), false, [&] {
        p_Dtb = database::Database::OpenDatabase(p_strRuta, p_booExclusiva, p_booSoloLectura);
        return true;
    });
}

void clsGestorErrores::CerrarBD(BaseDatos &p_Dtb) {
    common::pasoConAviso(QStringLiteral("CerrarBD"), [&] {
        if (p_Dtb) p_Dtb->Close();
    });
    p_Dtb.reset();
}

bool clsGestorErrores::booCargarErrores(BaseDatos &p_Dtb) {
    return common::pasoConValor(kTituloErrores, false, [&] {
        const QString tabla = strTablaErrores.toUpper();
        core::Coleccion filas;
        if (!leerTabla(p_Dtb, strTablaErrores, QStringLiteral("No existe la tabla de errores "),
                       QStringLiteral("CODIGO, TXT_CAS, TXT_EUS, TIPO, ORDEN"), {}, kTituloErrores, filas))
            return false;
        // After a row that fails to read, later rows are still checked but
        // no further definition is added.
        bool fallo = false;
        for (const core::Variant &item : filas) {
            try {
                const core::Coleccion &f = fila(item);
                auto def = std::make_shared<clsDefError>();
                def->lngCodigo = entero(f, 1);
                def->strDesCas = texto(f, 2);
                def->strDesEus = texto(f, 3);
                def->lngOrden = entero(f, 5);
                core::Variant tipo = f.Item(4);
                if (!def->booValidarTipoError(tipo)) {
                    platform::informationBox(
                        QStringLiteral("El tipo de error ") + texto(f, 4).toUpper() + QStringLiteral(" es inválido"),
                        kTituloErrores);
                    return false;
                }
                def->strTipo = texto(f, 4);
                if (fallo) continue;
                const QString clave = QString::number(def->lngCodigo);
                if (booExisteElemento(clave, detail::requerido(colErrores))) {
                    platform::informationBox(QStringLiteral("El error con código ") + clave +
                                                 QStringLiteral(" ya existe en la tabla de errores ") + tabla +
                                                 QStringLiteral(" de la base de datos"),
                                             kTituloErrores);
                    return false;
                }
                colErrores->Add(def, clave);
            } catch (const std::exception &e) {
                common::showFailureBox(e, kTituloErrores);
                fallo = true;
            }
        }
        return !fallo;
    });
}

bool clsGestorErrores::booCargarObjetos(BaseDatos &p_Dtb) {
    return common::pasoConValor(kTituloObjetos, false, [&] {
        const QString tabla = strTablaMaestroObjetos.toUpper();
        core::Coleccion filas;
        if (!leerTabla(p_Dtb, strTablaMaestroObjetos, QStringLiteral("No existe la tabla maestro "),
                       QStringLiteral("OBJETO, DES_CAS, DES_EUS, ORDEN"), {}, kTituloObjetos, filas))
            return false;
        bool fallo = false;
        bool tablaCampos = false;  // the field table, found at the first object
        for (const core::Variant &item : filas) {
            try {
                const core::Coleccion &f = fila(item);
                auto def = std::make_shared<clsDefObjeto>();
                def->strNombre = texto(f, 1);
                def->strDesCas = texto(f, 2);
                def->strDesEus = texto(f, 3);
                def->lngOrden = entero(f, 4);
                core::ColeccionPtr campos = booCargarCampos(p_Dtb, def->strNombre, tablaCampos);
                if (!campos) return false;
                def->colCampos = campos;
                if (fallo) continue;
                if (booExisteElemento(def->strNombre, detail::requerido(colObjetos))) {
                    platform::informationBox(QStringLiteral("El objeto ") + def->strNombre +
                                                 QStringLiteral(" ya existe en la tabla de maestro ") + tabla +
                                                 QStringLiteral(" de la base de datos"),
                                             kTituloObjetos);
                    return false;
                }
                colObjetos->Add(def, def->strNombre);
            } catch (const std::exception &e) {
                common::showFailureBox(e, kTituloObjetos);
                fallo = true;
            }
        }
        return !fallo;
    });
}

core::ColeccionPtr clsGestorErrores::booCargarCampos(BaseDatos &p_Dtb, const QString &p_strObjeto,
                                                     bool &p_booTablaVista) {
    return common::pasoConValor(kTituloCampos, nullptr, [&]() -> core::ColeccionPtr {
        const QString objeto = normalizado(p_strObjeto);
        const QString tabla = strTablaObjetos.toUpper();
        auto campos = core::Coleccion::create();
        // The object's name reaches the statement only as a quoted literal.
        core::Coleccion filas;
        if (!leerTabla(p_Dtb, strTablaObjetos, QStringLiteral("No existe la tabla de objetos "),
                       QStringLiteral("CAMPO, DES_CAS, DES_EUS, ORDEN"),
                       QStringLiteral(" WHERE OBJETO = ") + database::quoteText(objeto), kTituloCampos, filas,
                       &p_booTablaVista))
            return nullptr;
        bool fallo = false;
        for (const core::Variant &item : filas) {
            try {
                const core::Coleccion &f = fila(item);
                auto def = std::make_shared<clsDefCampo>();
                def->strNombre = texto(f, 1);
                def->strDesCas = texto(f, 2);
                def->strDesEus = texto(f, 3);
                def->lngOrden = entero(f, 4);
                if (booExisteElemento(def->strNombre, *campos)) {
                    platform::informationBox(QStringLiteral("El campo ") + def->strNombre +
                                                 QStringLiteral(" del objeto ") + objeto +
                                                 QStringLiteral(" ya existe en la tabla de objetos ") + tabla +
                                                 QStringLiteral(" de la base de datos"),
                                             kTituloCampos);
                    return nullptr;
                }
                campos->Add(def, def->strNombre);
            } catch (const std::exception &e) {
                common::showFailureBox(e, kTituloCampos);
                fallo = true;
            }
        }
        return fallo ? nullptr : campos;
    });
}

}  // namespace messages
