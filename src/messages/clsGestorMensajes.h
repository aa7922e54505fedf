#pragma once
// The message manager: business message texts by group, number and
// language from the message table of the reference database. Two groups
// (global and local) are held whole in memory; other messages are read one
// by one and the last 500 read are kept in a cache.

#include "core/Coleccion.h"
#include "core/Variant.h"

#include <QString>
#include <memory>

namespace database {
class Database;
}

namespace messages {

// One loaded group: each message in Spanish under K_<number>_C and in
// Basque under K_<number>_E, the number written with six digits at least.
class clsTablaMensajes : public core::Objeto {
public:
    QString strNombre;  // the group; empty when the table is empty

    // Removes every text and the name.
    core::Variant Inicializar();
    // Adds both texts of a message; false, after its box, when the number
    // is there already (the other text is still added).
    bool booAgregarMensaje(int32_t p_lngIndice, const QString &p_strMensaje_CAS, const QString &p_strMensaje_EUS);
    // The text in the language ("E" Basque, anything else Spanish), or the
    // empty text after the warning box "Mensaje".
    QString strMensaje(int32_t p_lngIndice, const QString &p_strIdioma) const;

    // Number of texts held (two per message).
    int lngCantidadTextos() const { return m_colTextos.Count(); }

private:
    core::Coleccion m_colTextos;
};

class clsGestorMensajes : public core::Objeto {
public:
    static constexpr int kMaximoCache = 500;

    clsGestorMensajes();
    ~clsGestorMensajes() override;
    clsGestorMensajes(const clsGestorMensajes &) = delete;
    clsGestorMensajes &operator=(const clsGestorMensajes &) = delete;

    // The message table and its columns.
    QString strCampoCas = QStringLiteral("TXT_CAS");
    QString strCampoEus = QStringLiteral("TXT_EUS");
    QString strCampoObjeto = QStringLiteral("OBJETO");
    QString strCampoCodigo = QStringLiteral("CODIGO");
    QString strTabla = QStringLiteral("MENSAJES");

    // Opens the database read-only and loads both groups; a variant holding
    // true when all of it succeeded, false otherwise.
    core::Variant booInicializar(const QString &p_strBaseDatos, const QString &p_strTablaGlobal,
                                 const QString &p_strTablaLocal);
    // Loads another group as the local group (no reading when it is the
    // local group already). False for an empty name or a failed load.
    bool booCargarTablaMensajes(const QString &p_strNombre);
    // The text of a message, trimmed: from the global or the local group
    // when it is one of them, else from the cache or the database.
    QString strMensaje(const QString &p_strObjeto, int32_t p_lngCodigo, const QString &p_strIdioma);
    // The text of a message from the cache or, failing that, the database.
    QString strMensajeInmediato(const QString &p_strObjeto, int32_t p_lngCodigo, const QString &p_strIdioma);

    const clsTablaMensajes &tablaGlobal() const { return m_tablaGlobal; }
    const clsTablaMensajes &tablaLocal() const { return m_tablaLocal; }
    int lngCantidadCache() const { return m_colCache.Count(); }

    // The cache key of a message: GROUP_000012_L.
    static QString ClaveMensajeInmediato(const QString &p_strObjeto, int32_t p_lngCodigo, const QString &p_strIdioma);

private:
    bool ConectarServidorMensajes(const QString &p_strBaseDatos);
    bool CargarTablaGrupo(clsTablaMensajes &p_Tabla, const QString &p_strGrupo);
    void guardarEnCache(const QString &p_strClave, const QString &p_strTexto);
    void CerrarBD();

    std::shared_ptr<database::Database> m_Dtb;
    clsTablaMensajes m_tablaGlobal;
    clsTablaMensajes m_tablaLocal;
    core::Coleccion m_colCache;  // texts in the order first stored
};

}  // namespace messages
