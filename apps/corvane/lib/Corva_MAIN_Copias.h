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
    QString strClave;   // the backup-set tag, written and compared
    QString strModelo;  // in the default backup file name
    int16_t intEjercicio = 0;
    QString strRuta;           // folder of the data files
    QString strBDLectura;      // reference database and program INI, for the
    QString strFIni;           // restore preview
    QStringList colConsultas;  // stored queries previewing a backup

    virtual bool booAgregarFichero(const QString &p_strSubRuta, const QString &p_strArchivo) = 0;
    // A file that goes with the data, kept at p_strRuta, stored under the
    // sub-folder and name given (the attached documents' database).
    virtual bool booAgregarAnexo(const QString &p_strSubRuta, const QString &p_strArchivo,
                                 const QString &p_strRuta) = 0;
    // Removes what killed backups and restores left in the registered
    // files' folders and in the folders given; finishes or undoes a
    // restore a kill interrupted, and tells the user which. False when a
    // folder's data is half restored by a restore this run cannot resolve
    // (another user's, or its files in use): the user has been told.
    virtual bool EliminarRestos(const QStringList &p_colCarpetas) = 0;
    virtual bool booSalvar(QString &p_strFichero, bool &p_booCancelado) = 0;
    virtual bool booRestaurar(bool &p_booCancelado) = 0;
    // After a restore: the sentence naming the numbered copies that keep
    // what was replaced, for the final message; empty when none.
    virtual QString strCopiasAnteriores() const { return {}; }
};
using FabricaCopiaSeguridad = std::function<std::unique_ptr<GestorCopiaSeguridad>()>;
void InstalarFabricaCopiaSeguridad(FabricaCopiaSeguridad p_fabrica);
// Where the attached documents' library keeps its database, as that library
// says (installed beside the factory); none installed: no such file.
void InstalarRutaDocumentos(std::function<QString()> p_ruta);

namespace Corva_MAIN {

// The message shown when a backup or restore is asked for while windows of
// the main window are open (group "PAN").
inline constexpr int32_t kMensajeVentanasAbiertas = 120;
// The shared data were replaced since this user's last start.
inline constexpr int32_t kMensajeDatosSustituidos = 122;

// Backs the working database and the attached documents' database up. Refused with a message while windows are
// open (p_booVentanasAbiertas): a summary's declaration in memory would be
// written over the data. Boxes titled p_strTitulo (the window's caption);
// run-time errors in a box "Hacer copia seguridad".
void HacerCopiaSeguridad(const QString &p_strIdioma, const QString &p_strTitulo, bool p_booVentanasAbiertas);
// Restores the working database from a backup, alike ("Recuperar Copia
// Seguridad").
void RecuperarCopiaSeguridad(const QString &p_strIdioma, const QString &p_strTitulo, bool p_booVentanasAbiertas);
// At start-up, before any database is opened: removes what killed backups
// and restores of an earlier run left beside the data files. A restore a
// kill interrupted is finished or undone, and the user told which in
// p_strIdioma. False when the data is half restored by a restore this run
// cannot resolve: it must not be opened (the user has been told why).
bool EliminarRestosCopias(const QString &p_strIdioma);

// A network installation's shared data, as this user last left them: a
// start that finds the office's working database replaced since (a
// colleague restored a backup, say) tells the user once, in p_strIdioma,
// who replaced it and where the data from before are kept. A restore of
// the user's own remembers the data it put in place.
void AvisarDatosCompartidosSustituidos(const QString &p_strIdioma);
void RecordarDatosCompartidos();

}  // namespace Corva_MAIN
}  // namespace corvane
