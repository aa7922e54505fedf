#pragma once
// The backup manager. A backup compresses each registered data file of the
// data folder into one backup file (FormatoCopia.h) and verifies it by
// extracting every stored file again and comparing it with its source; a
// restore checks the backup's set tag and layout, shows for each stored file
// a report of what it holds, and only when the user accepts replaces the
// data file, keeping a numbered copy of it under "_bak" first.
//
// Any file may be registered. Every backup carries a CRC-32 of each stored
// file (FormatoCopia.h), and each stored database (a file with the
// engine's header) passes the engine's full integrity check before it is
// backed up; a restore checks every extracted file against its sum and
// runs the same full check on each database before anything is replaced.
// A file that is no database is checked by its sum alone, is not shown in
// the content report, and never replaces a database.
//
// Nothing is replaced unless it has been checked: a backup is written
// beside its chosen name and renamed to it once verified, so a failed or
// killed one leaves nothing under that name; a restore extracts every
// stored file beside its target and checks it, and only then renames the
// set into place, undoing the renames already made when one fails, so that
// it puts back all the stored files or none. Before the first rename it
// records, durably, what goes where (RestauracionPendiente.h), and removes
// the record last: the next clean-up (EliminarRestos) finishes or undoes a
// restore a kill or a power cut interrupted. Every finished file, and the
// folder of its name, is flushed to the disk. Every data file's engine lock
// is held throughout, so no one opens it meanwhile.
//
// Only registered files are stored and restored: a backup's entry that
// names no registered file refuses the restore. A registered file that an
// earlier backup does not hold is left as it is.

#include "backup/DialogosCopia.h"
#include "backup/FormatoCopia.h"
#include "backup/Temporal.h"
#include "core/Coleccion.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <sys/types.h>
#include <vector>

class QFile;

namespace backup {

class clsGestorCopiaSeguridad {
public:
    clsGestorCopiaSeguridad();

    QString strClave;   // set tag, written into every backup and required on restore
    QString strRuta;    // data folder
    QString strModelo;  // for the default backup name
    int16_t intEjercicio = 0;
    QString strIdioma = QStringLiteral("C");
    QString strBDLectura;  // program database of the content report
    QString strFIni;       // INI file of the report's column widths
    core::ColeccionPtr colConsultas = core::Coleccion::create();

    // Registers strRuta/sub-folder/name for the next backup or restore, as
    // given. Its stored database is shown in the content report before a
    // restore, and must hold this year's queries.
    bool booAgregarFichero(const QString &p_strSubRuta, const QString &p_strArchivo);
    // Registers a file that goes with the data (the attached documents'
    // database), kept at p_strRuta wherever that is, and stored under the
    // sub-folder and name given; its stored database is checked but not
    // shown in the report.
    bool booAgregarAnexo(const QString &p_strSubRuta, const QString &p_strArchivo, const QString &p_strRuta);
    // Removes the leftovers of earlier, killed runs (temporary files and
    // their lock files) from the folders of the registered files, their
    // "_bak" folders and the folders given, and this user's abandoned
    // temporary files from the temporary folder. A restore a kill
    // interrupted is finished first, or its old files put back, and the
    // user is told which. Backups and restores do it themselves.
    //
    // False when a folder holds the record of an interrupted restore that
    // this run cannot resolve (another user's, or its files in use): its
    // data is half restored, and must not be opened until that restore is
    // finished or undone; the user has been told whose it is.
    bool EliminarRestos(const QStringList &p_colCarpetas = {});
    // Makes and verifies a backup at the path the user chooses; p_strFichero
    // receives that path, p_booCancelado whether the user gave up.
    bool booSalvar(QString &p_strFichero, bool &p_booCancelado);
    // Restores a backup the user chooses; p_booCancelado is true when the
    // user gave up or refused a stored file's content.
    bool booRestaurar(bool &p_booCancelado);
    // After a restore that replaced files: a sentence in the user's language
    // naming the numbered copies that keep what was there; else empty.
    QString strCopiasAnteriores() const;

    // "Copia Seguridad <model> <year>".
    QString strNombreCopiaDefecto() const;
    // The path rule: first part, "/", second part, each trimmed; "\" in the
    // second part read as "/"; letter case kept.
    static QString strComponerRuta(const QString &p_strPrimera, const QString &p_strSegunda);

    // The windows the manager shows; the Qt ones unless replaced.
    void usarDialogos(std::shared_ptr<DialogosCopia> dialogos) { m_dialogos = std::move(dialogos); }

private:
    struct Registro {
        QString subRuta;
        QString nombre;
        QString ruta;        // the file's path; empty: strRuta/subRuta/nombre
        bool anexo = false;  // checked, not previewed
    };
    struct Preparado;
    QString rutaDe(const Registro &r) const;
    const Registro *registroDe(const EntradaCabecera &entrada) const;
    // A text of the library's message table with its arguments for "%1", "%2" ...
    QString mensaje(const QString &codigo, const QString &a1 = {}, const QString &a2 = {}) const;
    QString mensajeCon(const QString &codigo, const QStringList &argumentos) const;
    QString textoTabla(const QString &codigo, const QStringList &argumentos, bool euskera) const;
    QStringList rutasRegistradas() const;
    bool resolverRestauracionPendiente(const QString &carpeta);
    void avisoRestauracion(const QString &codigo, const QStringList &argumentos);
    // How a phase of an operation ends: the next phase follows, or the
    // operation fails, or the user gave up.
    enum class Fase { Sigue, Falla, Cancela };
    static bool booTerminar(Fase fase, bool &p_booCancelado);

    // Making a backup, phase by phase.
    struct CopiaNueva;
    bool salvar(QString &p_strFichero, bool &p_booCancelado);
    Fase elegirCopiaNueva(QString &p_strFichero);
    bool booPrepararEntradas(CopiaNueva &copia);
    bool booBloquearYAbrirOrigenes(CopiaNueva &copia);
    void comprobarBasesAparte(CopiaNueva &copia);
    bool booComprimirEnCopia(CopiaNueva &copia);
    bool booComprobarYCerrarCabecera(CopiaNueva &copia);
    bool booVerificarCopiaNueva(CopiaNueva &copia);
    bool booComprobarCopiaSeguridad(CopiaNueva &copia);
    bool booPonerCopiaNueva(CopiaNueva &copia);
    static mode_t modoCopiaNueva(const CopiaNueva &copia);
    bool booEscribirEnCopia(CopiaNueva &copia, const QByteArray &bytes);
    bool booNoSeEscribeCopia(CopiaNueva &copia);
    void avisoNoSeComprime() const;

    // Restoring a backup, phase by phase.
    struct Restauracion;
    bool restaurar(bool &p_booCancelado);
    bool booAbrirCopia(Restauracion &restauracion);
    bool booLeerSumas(Restauracion &restauracion);
    Fase extraerYComprobar(Restauracion &restauracion, qsizetype i);
    bool booExtraerJunto(Restauracion &restauracion, qsizetype i, Preparado &p);
    Fase aceptarContenidos(const Restauracion &restauracion);
    bool extraidoEnSuNombre(const Preparado &p);
    bool booPonerEnSuSitio(Restauracion &restauracion);
    QStringList m_copiasAnteriores;  // the numbered copies the last restore made
    // Putting the checked set in place, or back as it was.
    struct Puesta;
    bool booPonerTodos(std::vector<Preparado> &preparados);
    bool booDisponerExtraidos(Puesta &puesta);
    bool booEscribirRegistro(Puesta &puesta);
    bool booHacerCopiasNumeradas(Puesta &puesta);
    bool booRenombrarEncima(Puesta &puesta);
    void DeshacerPuesta(Puesta &puesta);

    // `nombre`, when given, is the backup's name in the messages.
    bool booLeerCabeceras(QFile &copia, qint64 &longitudCabecera, const QString &nombre = {});
    // NoSeComprueba: the system kept the engine from checking it; `motivo`
    // receives why.
    enum class Extraido { Sano, Danado, DeOtroEjercicio, Fichero /* no database */, NoSeComprueba };
    Extraido comprobarExtraido(const QString &extraido, const QString &destino, bool anexo, QString &motivo);
    bool booAceptarContenido(const QString &copia, const QString &extraido, const QString &documentos);
    bool booDestinosRegistrados(const QString &copia);
    bool booTomar(BloqueoDatos &bloqueo, const QString &ruta, bool paraLeer);
    // Why the lock of the file at `ruta` was not taken, for the user.
    QString textoRechazo(const BloqueoDatos &bloqueo, BloqueoDatos::Estado estado, const QString &ruta) const;
    // An information box of a text of the message table in the user's
    // language: Spanish for "C", else Basque.
    void aviso(const QString &codigo, const QStringList &argumentos, const QString &titulo) const;
    void avisoNoSeHaceCopia(const QString &motivo) const;
    // A backup file that could not be written, with the system's error.
    void avisoNoSeEscribe(const QString &destino, int error) const;

    QList<Registro> m_ficheros;
    QList<EntradaCabecera> m_cabeceras;
    std::shared_ptr<DialogosCopia> m_dialogos;
    mutable core::ColeccionPtr m_mensajes;  // the library's message table, read once
};

}  // namespace backup
