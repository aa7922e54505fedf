/*
 * Finds message texts by group, number and language. Initialisation opens the database, loads two
 * whole groups into tables and empties the cache. After that, a request is answered by the table
 * whose name equals the requested group, or by a cached single read when neither table matches.
 * Group names are normalised both when stored and when asked for, since they are compared with
 * plain equality. The connection stays open between calls because later group loads and single
 * reads go through it.
 */
#include "messages/clsGestorMensajes.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "database/Engine.h"
#include "messages/Fallos.h"
#include "platform/MessageBoxes.h"

#include <optional>

namespace messages {

using detail::normalizado;
using detail::requerido;

namespace {

// The number as the format "000000" writes it: six digits at least, a
// minus sign before them for a negative number.
QString numeroSeisCifras(int32_t numero) {
    // Widened to 64 bits before qAbs, because the magnitude of the lowest int32_t does not fit in
    // 32 bits. So -12 gives "-000012", while 1234567 keeps its seven digits.
    const QString cifras = QString::number(qAbs(static_cast<qint64>(numero))).rightJustified(6, QLatin1Char('0'));
    return numero < 0 ? QLatin1Char('-') + cifras : cifras;
}

// "E" is Basque; every other code is Spanish, "C".
QString idiomaDeTabla(const QString &idioma) {
    return normalizado(idioma) == QLatin1String("E") ? QStringLiteral("E") : QStringLiteral("C");
}

QString claveTabla(int32_t numero, const QString &idioma) {
    // Number 12 in Basque gives K_000012_E. Adding and finding both build their key here, so the
    // two stay in step when the format changes.
    return QStringLiteral("K_") + numeroSeisCifras(numero) + QLatin1Char('_') + idioma;
}

// A column of the current record that must hold a value.
int columna(const database::Recordset &rs, const QString &nombre) {
    const int indice = rs.fieldIndex(nombre);
    if (indice < 0)
        core::raiseError(database::engine_error::ItemNotFound,
                         database::engineErrorText(database::engine_error::ItemNotFound) + QStringLiteral(" (") +
                             nombre + QLatin1Char(')'));
    // Raising here ends the caller's step before the field is read, so an index that is returned
    // belongs to an existing column with a value.
    if (rs.isNull(indice)) core::raiseError(core::errnum::InvalidUseOfNull);
    return indice;
}

}  // namespace

// --- clsTablaMensajes ---

core::Variant clsTablaMensajes::Inicializar() {
    strNombre.clear();
    m_colTextos.Clear();
    return {};
}

bool clsTablaMensajes::booAgregarMensaje(int32_t p_lngIndice, const QString &p_strMensaje_CAS,
                                         const QString &p_strMensaje_EUS) {
    // The pointers spare a copy of each text; they stay valid because the array does not outlive
    // the two parameters.
    const std::pair<QString, const QString *> textos[] = {{QStringLiteral("C"), &p_strMensaje_CAS},
                                                          {QStringLiteral("E"), &p_strMensaje_EUS}};
    common::PasosConAviso paso(QStringLiteral("Agregar Mensaje"));
    // Adding each text as its own step lets the loop go on after a refused Spanish text; huboFallo
    // then answers for both languages together.
    for (const auto &texto : textos)
        paso([&] { m_colTextos.Add(*texto.second, claveTabla(p_lngIndice, texto.first)); });
    return !paso.huboFallo();
}

QString clsTablaMensajes::strMensaje(int32_t p_lngIndice, const QString &p_strIdioma) const {
    return common::pasoConValor(QStringLiteral("Mensaje"), {}, [&]() -> QString {
        // The language is reduced to "C" or "E" before the key is built, as no other suffix is
        // ever stored; an unknown code such as "F" therefore finds the Spanish text.
        if (const core::Variant *texto = m_colTextos.Find(claveTabla(p_lngIndice, idiomaDeTabla(p_strIdioma))))
            return texto->toString();
        platform::showBox(QStringLiteral("No se encuentra el mensaje número '") + QString::number(p_lngIndice) +
                              QStringLiteral("':'") + p_strIdioma + QStringLiteral("' en la tabla '") + strNombre +
                              QLatin1Char('\''),
                          QStringLiteral("Mensaje"), platform::Icon::Warning);
        return {};
    });
}

// --- clsGestorMensajes ---

clsGestorMensajes::clsGestorMensajes() = default;

// CerrarBD keeps a std::exception from the close to itself, which matters here: an exception
// leaving a destructor ends the program.
clsGestorMensajes::~clsGestorMensajes() { CerrarBD(); }

QString clsGestorMensajes::ClaveMensajeInmediato(const QString &p_strObjeto, int32_t p_lngCodigo,
                                                 const QString &p_strIdioma) {
    // Group "avisos", number 12 and language "e" give AVISOS_000012_E, so spellings that differ in
    // case or outer spaces share one cache entry.
    return normalizado(normalizado(p_strObjeto) + QLatin1Char('_') + numeroSeisCifras(p_lngCodigo) + QLatin1Char('_') +
                       normalizado(p_strIdioma));
}

void clsGestorMensajes::CerrarBD() {
    try {
        if (m_Dtb) m_Dtb->Close();
    } catch (const std::exception &) {
        // A close the engine refuses changes nothing for the caller: the
        // connection is let go below all the same.
    }
    // Outside the try, so the pointer is empty after either outcome and a second call finds
    // nothing to close.
    m_Dtb.reset();
}

bool clsGestorMensajes::ConectarServidorMensajes(const QString &p_strBaseDatos) {
    // The old connection goes first, so a failed open leaves the manager with no connection
    // instead of the previous database.
    CerrarBD();
    return common::pasoConValor(QStringLiteral("Conectar Servidor de Mensajes"), false, [&] {
        m_Dtb = database::Database::OpenDatabase(p_strBaseDatos, false, true);
        return true;
    });
}

core::Variant clsGestorMensajes::booInicializar(const QString &p_strBaseDatos, const QString &p_strTablaGlobal,
                                                const QString &p_strTablaLocal) {
    return common::pasoConValor(QStringLiteral("Inicializar gestor Mensajes"), false, [&]() -> core::Variant {
        const QString global = normalizado(p_strTablaGlobal);
        const QString local = normalizado(p_strTablaLocal);
        // The connection must come first because both loads read through it. A failure ends the
        // sequence without undoing earlier steps: if the local group fails, the global one stays
        // loaded.
        if (!ConectarServidorMensajes(p_strBaseDatos)) return false;
        if (!CargarTablaGrupo(m_tablaGlobal, global)) return false;
        if (!CargarTablaGrupo(m_tablaLocal, local)) return false;
        // Cached texts may come from a database opened earlier, so they are dropped once both
        // groups are in.
        m_colCache.Clear();
        return true;
    });
}

bool clsGestorMensajes::CargarTablaGrupo(clsTablaMensajes &p_Tabla, const QString &p_strGrupo) {
    const QString titulo = QStringLiteral("Cargar Tabla");
    const QString grupo = normalizado(p_strGrupo);
    // Emptied before the query runs, so a failed load does not leave the former group's texts
    // answering under the new name.
    p_Tabla.Inicializar();
    p_Tabla.strNombre = grupo;
    // Declared outside the step that fills it because the reading loop below needs it afterwards;
    // the optional allows that without an open recordset to start with.
    std::optional<database::Recordset> rs;
    if (!common::pasoConAviso(titulo, [&] {
            // Names are bracketed and the group is bound: nothing of either
            // becomes SQL text of its own.
            rs.emplace(requerido(m_Dtb).OpenRecordset(QStringLiteral("SELECT * FROM ") +
                                                          database::bracketName(strTabla) + QStringLiteral(" WHERE ") +
                                                          database::bracketName(strCampoObjeto) + QStringLiteral("=?"),
                                                      {core::Variant(grupo)}));
        }))
        return false;
    // Two kinds of failure are tracked: booAgregarMensaje reports a duplicate number through its
    // return value, whereas errors raised while reading are recorded by paso. The result needs
    // both.
    bool correcto = true;
    common::PasosConAviso paso(titulo);
    // The outer step covers moving through the records and closing them, the inner one a single
    // row. A bad row is thus reported and passed over, while a failing MoveNext ends the loop.
    paso([&] {
        for (; !rs->EOF_(); rs->MoveNext()) {
            paso([&] {
                // All three columns are read before anything is added, so a row whose Basque text
                // is null adds no Spanish text either.
                const int32_t numero = rs->value(columna(*rs, strCampoCodigo)).toLong();
                const QString cas = rs->text(columna(*rs, strCampoCas));
                const QString eus = rs->text(columna(*rs, strCampoEus));
                if (!p_Tabla.booAgregarMensaje(numero, cas, eus)) correcto = false;
            });
        }
        rs->Close();
    });
    return correcto && !paso.huboFallo();
}

bool clsGestorMensajes::booCargarTablaMensajes(const QString &p_strNombre) {
    // The group's load traps and shows its own failures.
    const QString nombre = normalizado(p_strNombre);
    // Must precede the comparison below: a local table that was never loaded has an empty name
    // too, and an empty request would match it and count as loaded.
    if (nombre.isEmpty()) return false;
    if (nombre == m_tablaLocal.strNombre) return true;
    // This replaces the local group; messages of the former one are from then on read one by one
    // through the cache.
    return CargarTablaGrupo(m_tablaLocal, nombre);
}

QString clsGestorMensajes::strMensaje(const QString &p_strObjeto, int32_t p_lngCodigo, const QString &p_strIdioma) {
    // Declared outside the try so that the handler can return what was obtained, which is the
    // empty text when the lookup itself failed.
    QString texto;
    try {
        const QString grupo = normalizado(p_strObjeto);
        const QString idioma = idiomaDeTabla(p_strIdioma);
        // The global table wins when both hold the same group. A number absent from a loaded group
        // ends in that table's warning box; the database is not asked for it.
        if (grupo == m_tablaGlobal.strNombre)
            texto = m_tablaGlobal.strMensaje(p_lngCodigo, idioma);
        else if (grupo == m_tablaLocal.strNombre)
            texto = m_tablaLocal.strMensaje(p_lngCodigo, idioma);
        else
            texto = strMensajeInmediato(grupo, p_lngCodigo, idioma);
        return vb::Trim(texto);
    } catch (const std::exception &e) {
        common::showFailureBox(e, QStringLiteral("Obtener Mensaje"));
        return texto;
    }
}

QString clsGestorMensajes::strMensajeInmediato(const QString &p_strObjeto, int32_t p_lngCodigo,
                                               const QString &p_strIdioma) {
    return common::pasoConValor(QStringLiteral("Mensaje Inmediato"), {}, [&]() -> QString {
        const QString grupo = normalizado(p_strObjeto);
        // Kept as given apart from normalising, so a direct call with "F" reads the Spanish column
        // but caches the text under a key ending in _F.
        const QString idioma = normalizado(p_strIdioma);
        const QString clave = ClaveMensajeInmediato(grupo, p_lngCodigo, idioma);
        if (const core::Variant *guardado = m_colCache.Find(clave)) return guardado->toString();

        database::Recordset rs = requerido(m_Dtb).OpenRecordset(
            QStringLiteral("SELECT * FROM ") + database::bracketName(strTabla) + QStringLiteral(" WHERE ") +
                database::bracketName(strCampoObjeto) + QStringLiteral("=? AND ") +
                database::bracketName(strCampoCodigo) + QStringLiteral("=?"),
            {core::Variant(grupo), core::Variant(p_lngCodigo)});
        // Stays empty when no row matches, and no box is shown for that, unlike a miss in a loaded
        // table. When several rows match, the first one counts.
        QString texto;
        if (!rs.EOF_()) texto = rs.text(columna(rs, idioma == QLatin1String("E") ? strCampoEus : strCampoCas));
        rs.Close();
        texto = vb::Trim(texto);
        // An empty text is not kept: the next request asks the database again.
        if (!texto.isEmpty()) guardarEnCache(clave, texto);
        return texto;
    });
}

void clsGestorMensajes::guardarEnCache(const QString &p_strClave, const QString &p_strTexto) {
    // Room is made before adding: with 500 texts held, the first leaves and the new one brings the
    // count back to 500.
    try {
        // Oldest first out; reading a text does not refresh its place.
        if (m_colCache.Count() >= kMaximoCache) m_colCache.Remove(1);
        m_colCache.Add(vb::Trim(p_strTexto), p_strClave);
    } catch (const std::exception &) {
        // A text that cannot be kept is simply read again next time.
    }
}

}  // namespace messages
