#include "corvane/lib/ClsConfInstalacion.h"

#include "common/FailureBox.h"
#include "common/KMG_FIC.h"
#include "common/KMG_FINI.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/lib/VarGlobal.h"
#include "platform/CopyWithoutReplacing.h"
#include "platform/FileRights.h"
#include "platform/Folders.h"
#include "platform/MessageBoxes.h"
#include "platform/OverrideCursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace corvane {

using namespace common;

namespace {

const QString kSeccion = QStringLiteral("Instalacion");

ClsConfInstalacion::Dialogos &dialogos() {
    static ClsConfInstalacion::Dialogos d;
    return d;
}

// The folder with every missing parent, each made as platform::makeFolder
// makes one: with the rights its parent gives a new folder, whatever the
// umask, so that a network folder made in an office's folder is the
// group's, as are the databases then copied into it.
bool booCrearCarpetaRed(const QString &p_strRuta) {
    const QString padre = QFileInfo(p_strRuta).path();
    if (padre != p_strRuta && !QFileInfo(padre).isDir() && !booCrearCarpetaRed(padre)) return false;
    return platform::makeFolder(p_strRuta);
}

}  // namespace

void ClsConfInstalacion::InstalarDialogos(Dialogos p_dialogos) { dialogos() = std::move(p_dialogos); }

QString ClsConfInstalacion::strLeer(const QString &p_strClave, const QString &p_strDefecto) const {
    return KMG_FINI::strLeerINI(StrFicheroINI, kSeccion, p_strClave, p_strDefecto);
}

bool ClsConfInstalacion::booPrimeraVez() const {
    return vb::UCase(vb::Trim(strLeer(QStringLiteral("PrimeraVez"), QStringLiteral("S")))) == u"S";
}

QString ClsConfInstalacion::strTipoInstalacion() const {
    return vb::UCase(vb::Trim(strLeer(QStringLiteral("TipoInstalacion"), QStringLiteral("LOCAL"))));
}

// A local installation works in the user's data folder, never in the
// program folder, which the build may replace. Folder names keep their
// letter case: it matters on this system.
QString ClsConfInstalacion::strCarpetaTrabajo() const {
    if (strTipoInstalacion() == u"LOCAL") return platform::userDataFolder();
    return vb::Trim(strLeer(QStringLiteral("CarpetaRed"), platform::userDataFolder()));
}

void ClsConfInstalacion::AgregarArchivosRed(const QString &p_strArchivo) {
    pasoConAviso(QStringLiteral("Agregar Archivo Red"), [&] {
        if (!p_strArchivo.isEmpty()) m_archivos << p_strArchivo;
    });
}

int ClsConfInstalacion::intArchivosPresentes(const QString &p_strCarpeta) const {
    int presentes = 0;
    for (const QString &archivo : m_archivos)
        if (KMG_FIC::booExisteFichero(
                KMG_FIC::strComponerRuta(p_strCarpeta, KMG_FIC::strExtraerNombreFichero(archivo))))
            ++presentes;
    return presentes;
}

bool ClsConfInstalacion::booCompletarInstalacion() {
    if (!booPrimeraVez()) return true;
    try {
        for (;;) {
            const bool red = dialogos().ElegirRed && dialogos().ElegirRed();
            QString carpeta;
            if (red) {
                for (;;) {
                    QString ruta;
                    if (!dialogos().PedirCarpeta || !dialogos().PedirCarpeta(ruta)) break;
                    const int presentes = intArchivosPresentes(ruta);
                    if (presentes == 0 || presentes == m_archivos.size()) {
                        carpeta = ruta;
                        break;
                    }
                    platform::informationBox(
                        QStringLiteral("La ruta indicada: ") + ruta + QStringLiteral(" no es válida."),
                        QStringLiteral("QRT"));
                }
                // No folder, or a copy failed: the kind of installation is asked again.
                if (carpeta.isEmpty() || !booInstalarArchivosRed(carpeta)) continue;
            }
            KMG_FINI::EscribirINI(StrFicheroINI, kSeccion, QStringLiteral("TipoInstalacion"),
                                  red ? QStringLiteral("RED") : QStringLiteral("LOCAL"));
            KMG_FINI::EscribirINI(StrFicheroINI, kSeccion, QStringLiteral("CarpetaRed"), red ? carpeta : QString());
            return true;
        }
    } catch (const std::exception &e) {
        showFailureBox(e, QStringLiteral("Completar Instalacion"));
        return false;
    }
}

bool ClsConfInstalacion::booInstalarArchivosRed(const QString &p_strCarpeta) {
    const platform::OverrideCursor espera;  // while the shared files are copied
    return pasoConValor(QStringLiteral("Instalar Archivos de Red"), false, [&] {
        for (const QString &archivo : m_archivos) {
            const QString destino = KMG_FIC::strComponerRuta(p_strCarpeta, KMG_FIC::strExtraerNombreFichero(archivo));
            if (KMG_FIC::booExisteFichero(destino)) {
                m_booPrimerPuesto = false;
                continue;
            }
            if (!booCopiarArchivo(archivo, destino)) return false;
        }
        return true;
    });
}

// A broken copy never shows under the shared file's name, and an existing
// file is never replaced. The copy gets what a new file of that folder
// gets, so that the other workstations of the folder's group can work in a
// shared database.
bool ClsConfInstalacion::booCopiarArchivo(const QString &p_strOrigen, const QString &p_strDestino) {
    using platform::CopyResult;
    try {
        switch (platform::copyWithoutReplacing(p_strOrigen, p_strDestino, platform::CopyRights::NewFileOfFolder)) {
        case CopyResult::Copied: return true;
        case CopyResult::SourceUnreadable: core::raiseError(core::errnum::FileNotFound);
        case CopyResult::ReadFailed: core::raiseError(core::errnum::DeviceIoError);
        case CopyResult::WriteFailed: core::raiseError(core::errnum::DiskFull);
        case CopyResult::TargetExists: core::raiseError(core::errnum::FileExists);
        case CopyResult::CannotCreate:
        case CopyResult::RightsFailed:
        case CopyResult::CannotPlace: core::raiseError(core::errnum::PathFileAccess);
        }
        core::raiseError(core::errnum::PathFileAccess);
    } catch (const std::exception &e) {
        platform::informationBox(failureDescription(e) + QStringLiteral("\r\nOrigen: ") + p_strOrigen +
                                     QStringLiteral("\r\nDestino: ") + p_strDestino,
                                 QStringLiteral("Copiar Archivo de Red"));
        return false;
    }
}

bool ClsConfInstalacion::booAceptarCarpeta(const QString &p_strTexto, QString &p_strRuta) {
    QString ruta = vb::Trim(p_strTexto);
    if (ruta.isEmpty()) {
        platform::informationBox(QStringLiteral("Debe especificar la ruta."), QString());
        return false;
    }
    if (ruta.endsWith(u'/')) ruta.chop(1);
    // Only an absolute folder names the same place on every workstation.
    if (!QDir::isAbsolutePath(ruta) || !booCrearCarpetaRed(ruta)) {
        platform::informationBox(QStringLiteral("No se ha podido crear la carpeta ") + ruta,
                                 QStringLiteral("Buscar Base de Datos"));
        return false;
    }
    p_strRuta = ruta;
    return true;
}

}  // namespace corvane
