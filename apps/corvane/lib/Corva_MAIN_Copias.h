#pragma once
// The backup and restore commands of the main window, without the window:
// exclusive access to the shared data, the working database closed while
// the backup manager works on it, the outcome reported, and the working
// database reopened on every path. The backup manager lives in its own
// library and is created through the factory it installs (tests install a
// recording double).

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace corvane {

// The backup manager, as these commands use it.
class GestorCopiaSeguridad {
public:
    virtual ~GestorCopiaSeguridad() = default;
    QString strIdioma;
    QString strClave;      // the backup-set tag, written and compared
    QString strModelo;     // in the default backup file name
    int16_t intEjercicio = 0;
    QString strRuta;       // folder of the data files
    QString strBDLectura;  // reference database and program INI, for the
    QString strFIni;       // restore preview
    QStringList colConsultas;  // stored queries previewing a backup

    virtual bool booAgregarFichero(const QString &p_strSubRuta, const QString &p_strArchivo) = 0;
    virtual bool booSalvar(QString &p_strFichero, bool &p_booCancelado) = 0;
    virtual bool booRestaurar(bool &p_booCancelado) = 0;
};
using FabricaCopiaSeguridad = std::function<std::unique_ptr<GestorCopiaSeguridad>()>;
void InstalarFabricaCopiaSeguridad(FabricaCopiaSeguridad p_fabrica);

namespace Corva_MAIN {

// The message shown when a backup or restore is asked for while windows of
// the main window are open (group "PAN").
inline constexpr int32_t kMensajeVentanasAbiertas = 120;

// Backs the working database up. Refused with a message while windows are
// open (p_booVentanasAbiertas): a summary's declaration in memory would be
// written over the data. Boxes titled p_strTitulo (the window's caption);
// run-time errors in a box "Hacer copia seguridad".
void HacerCopiaSeguridad(const QString &p_strIdioma, const QString &p_strTitulo, bool p_booVentanasAbiertas);
// Restores the working database from a backup, alike ("Recuperar Copia
// Seguridad").
void RecuperarCopiaSeguridad(const QString &p_strIdioma, const QString &p_strTitulo, bool p_booVentanasAbiertas);

}  // namespace Corva_MAIN
}  // namespace corvane
