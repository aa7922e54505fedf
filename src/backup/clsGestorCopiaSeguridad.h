#pragma once
// The backup manager. A backup compresses each registered data file of the
// data folder into one backup file (FormatoCopia.h) and verifies it by
// extracting every stored file again and comparing it with its source; a
// restore checks the backup's set tag and layout, shows for each stored file
// a report of what it holds, and only when the user accepts replaces the
// data file, keeping a numbered copy of it under "_bak" first.
//
// Nothing is replaced unless it has been checked: a backup that would
// replace a file is written beside it and renamed over it once verified (one
// that replaces nothing is written in place, and removed if it fails); a
// restored file is extracted beside its target, checked and renamed over
// it. Every finished file, and the folder of its name, is flushed to the
// disk. Every data file's engine lock is held throughout, so no one opens
// it meanwhile.

#include "backup/DialogosCopia.h"
#include "backup/FormatoCopia.h"
#include "core/Coleccion.h"

#include <QList>
#include <QString>
#include <memory>

class QFile;

namespace backup {

class BloqueoDatos;
class SincronizacionAparte;

class clsGestorCopiaSeguridad {
public:
    clsGestorCopiaSeguridad();

    QString strClave;      // set tag, written into every backup and required on restore
    QString strRuta;       // data folder
    QString strModelo;     // for the default backup name
    int16_t intEjercicio = 0;
    QString strIdioma = QStringLiteral("C");
    QString strBDLectura;  // program database of the content report
    QString strFIni;       // INI file of the report's column widths
    core::ColeccionPtr colConsultas = core::Coleccion::create();

    // Registers strRuta/sub-folder/name for the next backup, as given.
    bool booAgregarFichero(const QString &p_strSubRuta, const QString &p_strArchivo);
    // Makes and verifies a backup at the path the user chooses; p_strFichero
    // receives that path, p_booCancelado whether the user gave up.
    bool booSalvar(QString &p_strFichero, bool &p_booCancelado);
    // Restores a backup the user chooses; p_booCancelado is true when the
    // user gave up or refused a stored file's content.
    bool booRestaurar(bool &p_booCancelado);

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
    };
    bool salvar(QString &p_strFichero, bool &p_booCancelado);
    bool restaurar(bool &p_booCancelado);
    bool booLeerCabeceras(QFile &copia, qint64 &longitudCabecera);
    bool booComprobarCopiaSeguridad(QFile &copia);
    enum class Extraido { Sano, Danado, DeOtroEjercicio };
    Extraido comprobarExtraido(const QString &extraido);
    bool booAceptarContenido(const QString &copia, const QString &extraido);
    bool booPonerEnSuSitio(const QString &destino, const QString &extraido, SincronizacionAparte &enDisco);
    QString destinoDe(const EntradaCabecera &entrada) const;
    bool booDestinosContenidos();
    bool booTomar(BloqueoDatos &bloqueo, const QString &ruta);
    // An information box in the user's language: Spanish for "C", else Basque.
    void aviso(const QString &cas, const QString &eus, const QString &titulo) const;
    void avisoNoSeHaceCopia(const QString &motivo) const;
    void avisoNoSeDescomprime() const;

    QList<Registro> m_ficheros;
    QList<EntradaCabecera> m_cabeceras;
    std::shared_ptr<DialogosCopia> m_dialogos;
};

}  // namespace backup
