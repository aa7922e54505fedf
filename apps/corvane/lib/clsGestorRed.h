#pragma once
// Workstation sharing of one working folder. Each running workstation holds
// a marker file "Usuario_nnnn.TXT" in the users folder under an exclusive
// lock for its whole run; its record locks are rows of "BLOQUEOS" in the
// network-control database, keyed by object and value, that name the marker.
// A lock is taken by inserting its row; a refused insert finds the holder,
// and a holder whose marker can be locked by us is no longer running: its
// rows are purged (while we hold its marker, so a workstation that takes that
// number meanwhile keeps its fresh locks) and the lock is taken.
//
// An INI file of the program folder can switch sharing off (section
// "Configuracion Red", "Habilitado" = "NO"); then every operation succeeds
// without doing anything.
//
//   clsGestorRed red;                         // reads the switch
//   red.booInicializar(working + "/_Usuarios");
//   red.strBD_RED = working + "/TvokRED.MDB";
//   red.booConectarAccesoCompartido();
//   if (!red.booBloquear("DECLARANTE", nif)) ...;   // held by another
//   red.Desbloquear("DECLARANTE", "");
// Destroying it removes this workstation's locks and its marker file.

#include "platform/FileLock.h"

#include <QString>
#include <memory>

namespace database {
class clsInterfazAlmacDAO36;
}

namespace corvane {

class clsGestorRed {
public:
    clsGestorRed();
    ~clsGestorRed();
    clsGestorRed(const clsGestorRed &) = delete;
    clsGestorRed &operator=(const clsGestorRed &) = delete;

    QString strBD_RED;          // full path of the network-control database
    QString strUsuarioenLinea;  // the live holder found by the last refused lock

    bool booConectado() const;  // the database is open (sharing off: true)
    bool booActivo() const;     // a marker is held (sharing off: true)

    // Sets the users folder (when not blank), creates it and takes a marker.
    bool booInicializar(const QString &p_strCarpetaUsuarios);
    bool booConectarAccesoCompartido();
    // False while other workstations run; it is then connected shared again.
    bool booConectarAccesoExclusivo();
    // True when this workstation holds the lock of the object and value. A
    // lock table that cannot be written (the shared folder out of reach,
    // a full disk) is told in the engine's failure box, and
    // booFalloTablaBloqueos() is then true until the next request.
    bool booBloquear(const QString &p_strObjeto, const QString &p_strValor);
    bool booFalloTablaBloqueos() const { return m_booFalloTabla; }
    // Releases this workstation's locks: of the object and value, of the
    // object (no value), or all of them (neither).
    void Desbloquear(const QString &p_strObjeto, const QString &p_strValor);

    // What the switch files and the marker made of this workstation.
    bool booGestionActiva() const { return m_booGestion; }
    const QString &strFicheroConfiguracion() const { return m_strFicheroConfig; }
    const QString &strCarpetaUsuarios() const { return m_strCarpetaUsuarios; }
    const QString &strUsuario() const { return m_strUsuario; }

    // A marker name as this program writes it: "Usuario_" + four digits + ".TXT".
    static bool booNombreMarcador(const QString &p_strNombre);

private:
    void LeerConfiguracion();
    bool booCrearUsuario();
    bool booAbrirFicheroUsuario(const QString &p_strRuta);
    bool booConectar(bool p_booExclusivo);
    void Desconectar();
    QString strUsuarioBloqueo(const QString &p_strObjeto, const QString &p_strValor);
    bool booUsuarioEnLinea(const QString &p_strUsuario);
    bool booInsertar(const QString &p_strObjeto, const QString &p_strValor);
    void Borrar(const QString &p_strCondicion);
    void Liberar();

    bool m_booGestion = true;
    bool m_booFalloTabla = false;
    QString m_strFicheroConfig;
    QString m_strCarpetaUsuarios;
    QString m_strUsuario;
    platform::FileLock m_marcador;
    std::unique_ptr<database::clsInterfazAlmacDAO36> m_bd;
};

}  // namespace corvane
