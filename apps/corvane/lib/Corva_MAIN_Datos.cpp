/*
 * Loads stored records into objects, checks whether a person is still referred to, and fetches and
 * shows message texts. The functions work on the shared database and message managers in
 * VarGlobal, which must be set up first; a missing one is mostly raised as an error inside the
 * function's own trap. That trap shows a box and yields a fallback, false or an empty text.
 * booPersonaUtilizada traps each table separately instead, because its fallback has to be true.
 */
#include "corvane/lib/Corva_MAIN_Datos.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "corvane/lib/VarGlobal.h"
#include "database/Engine.h"
#include "database/clsGestorConexSQL.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsGestorMensajes.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "platform/MessageBoxes.h"

#include <array>

namespace corvane::Corva_MAIN {

using core::Coleccion;
using core::Variant;

bool booRecuperarDatosConexion(const QString &p_strConexion, Coleccion &p_Datos,
                               database::clsGestorConexSQL &p_GestorConexSQL,
                               objects::clsgestorObjetos &p_GestorObjetos, database::clsInterfazAlmacDAO36 *p_BD) {
    return common::pasoConValor(QStringLiteral("Recuperar datos conexion"), false, [&] {
        Coleccion sentencias;
        Coleccion filas;
        if (!p_GestorConexSQL.booGenerarSELECT(p_strConexion, p_Datos, *VarGlobal::objGestorObjetos, sentencias))
            return false;
        // Generating can succeed and still yield no statement, and Item(1) below needs one.
        // Collections count from 1 here.
        if (sentencias.isEmpty()) return false;
        database::clsInterfazAlmacDAO36 &bd = p_BD ? *p_BD : *VarGlobal::objBDEscritura;
        // Just the first generated statement is run, and of its rows just the first is copied.
        // Further rows are ignored without notice.
        if (!bd.booRecuperarDatosSQL(sentencias.Item(1).toString(), filas, false)) return false;
        if (filas.isEmpty()) return false;
        const auto fila = filas.Item(1).as<Coleccion>();
        // A row that could not be copied whole is not a person found: the
        // caller would save the half-filled object over the stored one.
        const Variant copiada = p_GestorConexSQL.booBAS_MEM(p_strConexion, *fila, p_Datos, p_GestorObjetos);
        // An empty Variant carries no answer from the copy and is taken as a failure, before
        // toBool could be asked of it.
        return !copiada.isEmpty() && copiada.toBool();
    });
}

// With letter "D", one matching row in DECLARANTES is the caller's own and does not count, while
// two do. One row in SOCIOS is enough, since that table belongs to another role.
bool booPersonaUtilizada(const QString &p_strLetra, const QString &p_strNif) {
    struct Rol {
        const char *letra;
        const char *tabla;
        const char *campo;
    };
    // Table and column names come from this fixed list, so only the NIF has to be bound as a
    // parameter. The column is named per row because ENT_REG_AT_REN calls it ENT_NIF. A new role
    // table that refers to persons must be added here, or its references would go unnoticed.
    static constexpr std::array<Rol, 5> roles{{{"D", "DECLARANTES", "NIF"},
                                               {"R", "REPRESENTANTES", "NIF"},
                                               {"P", "PARTICIPES", "NIF"},
                                               {"S", "SOCIOS", "NIF"},
                                               {"E", "ENT_REG_AT_REN", "ENT_NIF"}}};
    bool utilizada = false;
    // There is no early exit: the remaining tables are read even after a hit or a failure, and
    // utilizada never goes back to false.
    for (const Rol &rol : roles) {
        try {
            // Checked inside the try, so a database that is not open also answers "used" and
            // blocks the deletion.
            if (!VarGlobal::objBDEscritura || !VarGlobal::objBDEscritura->Dtb())
                core::raiseError(core::errnum::ObjectNotSet);
            const QString campo = database::bracketName(QString::fromLatin1(rol.campo));
            const QString sql = QStringLiteral("SELECT COUNT(*) FROM ") +
                                database::bracketName(QString::fromLatin1(rol.tabla)) + QStringLiteral(" WHERE ") +
                                campo + QStringLiteral(" = ?");
            database::Recordset filas = VarGlobal::objBDEscritura->Dtb()->OpenRecordset(sql, {Variant(p_strNif)});
            const long cuenta = filas.EOF_() ? 0 : filas.text(0).toLong();
            // The caller's own table still holds the caller's row: only a
            // second row there is another use.
            const bool propia = p_strLetra == QLatin1String(rol.letra);
            if (cuenta > (propia ? 1 : 0)) utilizada = true;
        } catch (const std::exception &e) {
            // A table that cannot be read may refer to the person: deleting
            // the person row then would leave that reference dangling.
            common::showFailureBox(e, QStringLiteral("booPersonaUtilizada"));
            utilizada = true;
        }
    }
    return utilizada;
}

bool booSolicitaNif(const QString &p_strNif) {
    return common::pasoConValor(QStringLiteral("Solicita Nif"), false, [&] {
        // The prefix is compared on the untrimmed text and with case: " SOLIC1" and "solic1" both
        // answer false.
        return !vb::Trim(p_strNif).isEmpty() && p_strNif.left(5) == QLatin1String("SOLIC");
    });
}

QString strObtenerMensaje(const QString &p_strGrupo, int32_t p_lngNumero, const QString &p_strIdioma) {
    return common::pasoConValor(QStringLiteral("Obtener Mensaje"), {}, [&]() -> QString {
        // Raised inside the trap, so a missing message manager gives a box and an empty text,
        // which callers such as strCompletarAntes go on to use.
        if (!VarGlobal::objGestorMensajes) core::raiseError(core::errnum::ObjectNotSet);
        return VarGlobal::objGestorMensajes->strMensaje(p_strGrupo, p_lngNumero, p_strIdioma);
    });
}

QString strCompletarAntes(const QString &p_strApartado, const QString &p_strIdioma) {
    return strObtenerMensaje(QStringLiteral("PAN"), 19, p_strIdioma) + u' ' + p_strApartado;
}

void MostrarError(const std::shared_ptr<messages::clsListaErrores> &p_Lista, const QString &p_strIdioma,
                  const QString &p_strTitulo, QString &p_strPropiedad) {
    common::pasoConAviso(QStringLiteral("Mostrar Error"), [&] {
        // A missing list is an error and gets the failure box, unlike a list without a first
        // error, which returns quietly below.
        if (!p_Lista) core::raiseError(core::errnum::ObjectNotSet);
        const messages::clsRegErrorPtr error = p_Lista->objPrimerError();
        if (!error) return;
        // strMsgBox receives p_strPropiedad by reference, so the property name is set before the
        // box is shown.
        const QString texto = error->strMsgBox(VarGlobal::objGestorErrores, p_strIdioma, p_strPropiedad);
        platform::showBox(texto, p_strTitulo, platform::Icon::Warning, platform::Buttons::OK);
    });
}

}  // namespace corvane::Corva_MAIN
