#include "corvane/lib/clsGestorRed.h"

#include "common/FailureBox.h"
#include "common/KMG_FIC.h"
#include "common/KMG_FINI.h"
#include "core/Coleccion.h"
#include "core/Vb.h"
#include "corvane/lib/VarGlobal.h"
#include "database/Engine.h"
#include "database/EngineMessages.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "platform/FileRights.h"
#include "platform/FolderState.h"
#include "platform/MessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace corvane {

using common::KMG_FIC::strComponerRuta;
using database::quoteText;

namespace {

constexpr int kMaximoUsuarios = 9999;
// How often one marker number is tried again when the file we locked was
// deleted under us by a workstation that purged it.
constexpr int kReintentosMarcador = 3;

QString normalizado(const QString &texto) { return vb::UCase(vb::Trim(texto)); }

}  // namespace

clsGestorRed::clsGestorRed()
    : m_strCarpetaUsuarios(strComponerRuta(VarGlobal::strCarpetaPrograma(), QStringLiteral("_Usuarios"))),
      m_bd(std::make_unique<database::clsInterfazAlmacDAO36>()) {
    LeerConfiguracion();
}

clsGestorRed::~clsGestorRed() { Liberar(); }

bool clsGestorRed::booNombreMarcador(const QString &p_strNombre) {
    static const QRegularExpression patron(QStringLiteral("^Usuario_[0-9]{4}\\.TXT$"));
    return patron.match(p_strNombre).hasMatch();
}

// Every regular file of the program folder whose name ends ".ini" (any
// case), in name order; the first whose "Habilitado" reads "SI" or "NO"
// decides.
void clsGestorRed::LeerConfiguracion() {
    try {
        const QDir carpeta(VarGlobal::strCarpetaPrograma());
        const QStringList ficheros = carpeta.entryList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString &nombre : ficheros) {
            if (!nombre.endsWith(QStringLiteral(".ini"), Qt::CaseInsensitive)) continue;
            const QString ruta = carpeta.filePath(nombre);
            const QString seccion = QStringLiteral("Configuracion Red");
            const QString habilitado =
                normalizado(common::KMG_FINI::strLeerINI(ruta, seccion, QStringLiteral("Habilitado"), QString()));
            if (habilitado != u"SI" && habilitado != u"NO") continue;
            m_booGestion = habilitado == u"SI";
            m_strFicheroConfig = ruta;
            const QString usuarios =
                vb::Trim(common::KMG_FINI::strLeerINI(ruta, seccion, QStringLiteral("Carpeta Usuarios"), QString()));
            if (!usuarios.isEmpty()) m_strCarpetaUsuarios = usuarios;
            return;
        }
    } catch (const std::exception &e) {
        platform::showBox(common::failureDescription(e));
    }
}

bool clsGestorRed::booConectado() const { return !m_booGestion || (m_bd && m_bd->Dtb()); }
bool clsGestorRed::booActivo() const { return !m_booGestion || m_marcador.isLocked(); }

bool clsGestorRed::booInicializar(const QString &p_strCarpetaUsuarios) {
    const QString carpeta = vb::Trim(p_strCarpetaUsuarios);
    if (!carpeta.isEmpty()) m_strCarpetaUsuarios = carpeta;
    // The markers folder is the office's group's, as the shared files are.
    platform::makeFolder(m_strCarpetaUsuarios);
    return booCrearUsuario() && booActivo();
}

bool clsGestorRed::booCrearUsuario() {
    if (!m_booGestion) {
        platform::showBox(QStringLiteral("La Aplicación se ejecutará sin gestión de usuarios en Red.\r\n\r\n"
                                         "Comprobar configuración en: '") +
                              m_strFicheroConfig + QStringLiteral("'."),
                          QStringLiteral("Orbeldia"), platform::Icon::Warning);
        return true;
    }
    return common::pasoConValor(QStringLiteral("Crear Usuario"), false, [&] {
        for (int n = 1; n <= kMaximoUsuarios; ++n) {
            const QString nombre = QStringLiteral("Usuario_%1.TXT").arg(n, 4, 10, QLatin1Char('0'));
            if (booAbrirFicheroUsuario(strComponerRuta(m_strCarpetaUsuarios, nombre))) {
                m_strUsuario = nombre;
                return true;
            }
        }
        return false;
    });
}

// A running workstation keeps its marker locked, so it cannot be locked
// here; a marker left behind by one that ended is taken over. The lock must
// be on the file that the name still shows: one deleted under us by a
// workstation purging that number is tried again.
bool clsGestorRed::booAbrirFicheroUsuario(const QString &p_strRuta) {
    for (int intento = 0; intento < kReintentosMarcador; ++intento) {
        if (!m_marcador.tryLock(p_strRuta, platform::FileLock::Mode::Exclusive, true)) {
            // A link or other thing at a marker's name is never opened: the
            // user is told, and the next number is tried.
            if (m_marcador.failure() == platform::FileLock::Failure::NotAFile)
                platform::showBox(platform::notAFileText(p_strRuta, database::engineMessageLanguage()),
                                  QStringLiteral("Red"), platform::Icon::Warning);
            return false;
        }
        if (m_marcador.holdsFileAtPath()) return true;
        m_marcador.unlock();
    }
    return false;
}

bool clsGestorRed::booConectarAccesoCompartido() { return booConectar(false); }

bool clsGestorRed::booConectarAccesoExclusivo() {
    if (booConectar(true)) return true;
    booConectar(false);
    return false;
}

bool clsGestorRed::booConectar(bool p_booExclusivo) {
    if (!m_booGestion) return true;
    try {
        if (!booActivo()) {
            platform::showBox(QStringLiteral("No se puede conectar si el usuario no está dado de alta."), QString(),
                              platform::Icon::Information);
            return false;
        }
        Desconectar();
        if (vb::Trim(strBD_RED).isEmpty()) {
            platform::showBox(
                QStringLiteral("Debe establecer la propiedad strBD_RED antes de utilizar la función booConectar"));
            Desconectar();
            return false;
        }
        try {
            // A refused open (another workstation holds the file exclusively,
            // or runs while we ask for it exclusively) fails without a box.
            m_bd->setDtb(database::Database::OpenDatabase(strBD_RED, p_booExclusivo, false));
        } catch (const std::exception &e) {
            // The refusal is what the caller tests for: no connection, no box.
            // A link at the file's name is no refusal: the user must know.
            if (database::engineConditionOf(e) == database::EngineCondition::NotAFile)
                platform::showBox(database::engineFailureText(e), QStringLiteral("Red"), platform::Icon::Warning);
            Desconectar();
            return false;
        }
        if (p_booExclusivo)
            Borrar(QString());
        else
            Borrar(QStringLiteral("USUARIO = ") + quoteText(m_strUsuario));
        return true;
    } catch (const std::exception &) {
        // Each database step traps its own failures; whatever still escapes leaves the workstation
        // not connected, which False tells the caller.
        return false;
    }
}

void clsGestorRed::Desconectar() {
    if (!m_bd || !m_bd->Dtb()) return;
    Borrar(QStringLiteral("USUARIO = ") + quoteText(m_strUsuario));
    m_bd->CerrarBD();
}

void clsGestorRed::Borrar(const QString &p_strCondicion) {
    if (!m_bd->Dtb()) return;
    QString sql = QStringLiteral("DELETE FROM BLOQUEOS");
    if (!p_strCondicion.isEmpty()) sql += QStringLiteral(" WHERE ") + p_strCondicion;
    m_bd->booEjecutarSQL(sql, false, false);  // a failed delete is ignored
}

bool clsGestorRed::booInsertar(const QString &p_strObjeto, const QString &p_strValor) {
    if (!m_bd->Dtb()) return false;
    return m_bd->booEjecutarSQL(QStringLiteral("INSERT INTO BLOQUEOS (OBJETO, VALOR, USUARIO) VALUES (") +
                                    quoteText(p_strObjeto) + QStringLiteral(", ") + quoteText(p_strValor) +
                                    QStringLiteral(", ") + quoteText(m_strUsuario) + u')',
                                true, false);
}

bool clsGestorRed::booBloquear(const QString &p_strObjeto, const QString &p_strValor) {
    m_booFalloTabla = false;
    if (!m_booGestion) return true;
    try {
        const QString objeto = normalizado(p_strObjeto);
        QString valor = normalizado(p_strValor);
        if (objeto.isEmpty()) {
            platform::showBox(QStringLiteral("Debe especificar el Objeto que desea bloquear."), QStringLiteral("Red"),
                              platform::Icon::Warning);
            return false;
        }
        if (valor.isEmpty()) valor = QStringLiteral("-");
        if (booInsertar(objeto, valor)) return true;
        // Only a row already there is someone's lock; any other refusal has had its box.
        if (m_bd->Dtb() && !m_bd->booClaveDuplicada()) {
            m_booFalloTabla = true;
            return false;
        }
        const QString titular = strUsuarioBloqueo(objeto, valor);
        if (!m_strUsuario.isEmpty() && titular.compare(vb::Trim(m_strUsuario), Qt::CaseInsensitive) == 0) return true;
        if (titular.isEmpty()) return false;
        if (booUsuarioEnLinea(titular)) return false;
        return booInsertar(objeto, valor);
    } catch (const std::exception &) {
        // A lock that cannot be taken is not held, which False tells the caller.
        return false;
    }
}

QString clsGestorRed::strUsuarioBloqueo(const QString &p_strObjeto, const QString &p_strValor) {
    core::Coleccion filas;
    if (!m_bd->Dtb()) return QString();
    if (!m_bd->booRecuperarDatosSQL(QStringLiteral("SELECT USUARIO FROM BLOQUEOS WHERE OBJETO = ") +
                                        quoteText(p_strObjeto) + QStringLiteral(" AND VALOR = ") +
                                        quoteText(p_strValor),
                                    filas) ||
        filas.Count() == 0)
        return QString();
    return vb::Trim(filas.Item(1).as<core::Coleccion>()->Item(1).toString());
}

// Alive while its marker cannot be locked here. A marker we can lock
// belongs to a workstation that no longer runs: its rows go while we hold
// that marker, then the file, then our lock. A holder name that is not a
// marker name of ours never reaches the file system and counts as alive.
bool clsGestorRed::booUsuarioEnLinea(const QString &p_strUsuario) {
    strUsuarioenLinea.clear();
    if (booNombreMarcador(p_strUsuario)) {
        const QString ruta = strComponerRuta(m_strCarpetaUsuarios, p_strUsuario);
        platform::FileLock sonda;
        for (int intento = 0; intento < kReintentosMarcador; ++intento) {
            if (!sonda.tryLock(ruta, platform::FileLock::Mode::Exclusive, true)) break;
            if (!sonda.holdsFileAtPath()) {
                sonda.unlock();
                continue;
            }
            Borrar(QStringLiteral("USUARIO = ") + quoteText(p_strUsuario));
            QFile::remove(ruta);
            sonda.unlock();
            return false;
        }
    }
    strUsuarioenLinea = p_strUsuario;
    return true;
}

void clsGestorRed::Desbloquear(const QString &p_strObjeto, const QString &p_strValor) {
    if (!m_booGestion) return;
    try {
        const QString objeto = normalizado(p_strObjeto);
        const QString valor = normalizado(p_strValor);
        QString condicion = QStringLiteral("USUARIO = ") + quoteText(m_strUsuario);
        if (!objeto.isEmpty() || !valor.isEmpty()) {
            condicion += QStringLiteral(" AND OBJETO = ") + quoteText(objeto);
            if (!valor.isEmpty()) condicion += QStringLiteral(" AND VALOR = ") + quoteText(valor);
        }
        Borrar(condicion);
    } catch (const std::exception &) {
        // A lock that cannot be given up now goes with all of this user's locks at the next
        // connection.
    }
}

// Our locks, the database, then the marker: deleted while still locked,
// so no other workstation can take that number in between.
void clsGestorRed::Liberar() {
    try {
        Desconectar();
        if (m_marcador.isLocked()) {
            if (m_marcador.holdsFileAtPath()) QFile::remove(m_marcador.path());
            m_marcador.unlock();
        }
    } catch (const std::exception &) {
        // The end of the session goes on whatever fails here: nothing after it uses the
        // connection or the marker.
    }
}

}  // namespace corvane
