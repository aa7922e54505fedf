#include "corvane/lib/Corva_MAIN_Carpetas.h"

#include "common/B_Utilidades_Comun.h"
#include "common/FailureBox.h"
#include "common/KMG_FIC.h"
#include "common/KMG_FINI.h"
#include "core/Vb.h"
#include "corvane/lib/ClsConfInstalacion.h"
#include "corvane/lib/Corva_MAIN.h"
#include "corvane/lib/VarGlobal.h"
#include "messages/clsGestorMensajes.h"
#include "platform/CopyWithoutReplacing.h"
#include "platform/Folders.h"
#include "platform/MessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace corvane::Corva_MAIN {

using common::KMG_FIC::strComponerRuta;

namespace {

const QString kTituloTraslado = QStringLiteral("Main");
constexpr int32_t kMsgDatosTrasladados = 141;
const QString kDiario = QStringLiteral("-journal");

// One file to its new place, never over a file there: renamed when both are
// on one disk, else copied beside the target (its owner's alone) and only
// then removed from the old place (when that removal fails both stay).
bool booMover(const QString &p_strOrigen, const QString &p_strDestino) {
    if (!QFileInfo(p_strOrigen).isFile() || QFileInfo::exists(p_strDestino)) return false;
    QDir().mkpath(QFileInfo(p_strDestino).path());
    if (platform::renameWithoutReplacing(p_strOrigen, p_strDestino)) return true;
    if (errno == EEXIST) return false;
    if (platform::copyWithoutReplacing(p_strOrigen, p_strDestino) != platform::CopyResult::Copied) return false;
    QFile::remove(p_strOrigen);
    return true;
}

// A database with the rollback journal left beside it: the journal goes
// first, so that the database is never found without it; it comes back
// when the database cannot follow.
bool booMoverBaseDatos(const QString &p_strOrigen, const QString &p_strDestino) {
    if (!QFileInfo(p_strOrigen).isFile() || QFileInfo::exists(p_strDestino) ||
        QFileInfo::exists(p_strDestino + kDiario))
        return false;
    const bool diario = QFileInfo(p_strOrigen + kDiario).isFile();
    if (diario && !booMover(p_strOrigen + kDiario, p_strDestino + kDiario)) return false;
    if (booMover(p_strOrigen, p_strDestino)) return true;
    if (diario) booMover(p_strDestino + kDiario, p_strOrigen + kDiario);
    return false;
}

// The message in the language, read from the reference database: the
// message manager of the run is not loaded yet.
QString strMensajeReferencia(int32_t p_lngCodigo, const QString &p_strIdioma) {
    messages::clsGestorMensajes mensajes;
    const QString referencia = strComponerRuta(VarGlobal::strCarpetaPrograma(), kBDLectura);
    if (!mensajes.booInicializar(referencia, QStringLiteral("PAN"), QStringLiteral("PAN")).toBool()) return {};
    return mensajes.strMensaje(QStringLiteral("PAN"), p_lngCodigo, p_strIdioma);
}

}  // namespace

QString strCarpetaPlantillas() { return strComponerRuta(VarGlobal::strCarpetaPrograma(), kCarpetaPlantillas); }
QString strCarpetaAjustes() { return platform::settingsFolder(); }
QString strCarpetaDatos() { return platform::userDataFolder(); }

QString strIdiomaAjustes() {
    return common::B_Utilidades_Comun::strLeerINI(strCarpetaAjustes(), kFicheroINI, QStringLiteral("Opciones"),
                                                  QStringLiteral("Idioma"), QStringLiteral("C"));
}

QStringList TrasladarDatosAnteriores() {
    QStringList trasladados;
    common::pasoConAviso(kTituloTraslado, [&] {
        const QString programa = VarGlobal::strCarpetaPrograma();
        auto enPrograma = [&](const QString &nombre) { return strComponerRuta(programa, nombre); };
        // The earlier version's working folder was the program folder unless
        // its settings (still there, or already moved) name a network
        // installation.
        const QString iniAnterior = enPrograma(kFicheroINI);
        const QString ajustes = QFileInfo::exists(iniAnterior) ? iniAnterior : strRutaFicheroINI();
        const bool local =
            vb::UCase(vb::Trim(common::KMG_FINI::strLeerINI(
                ajustes, QStringLiteral("Instalacion"), QStringLiteral("TipoInstalacion"), QStringLiteral("LOCAL")))) ==
            u"LOCAL";
        struct Traslado {
            QString origen, destino;
            bool baseDatos;
        };
        QList<Traslado> traslados{
            {iniAnterior, strRutaFicheroINI(), false},
            {enPrograma(kBDDocumentosAnterior), strComponerRuta(strCarpetaDatos(), kBDDocumentos), true}};
        if (local)
            for (const QString &nombre : {kBDEscritura, kBDRed})
                traslados.append({enPrograma(nombre), strComponerRuta(strCarpetaDatos(), nombre), true});
        for (const Traslado &t : traslados)
            if (t.baseDatos ? booMoverBaseDatos(t.origen, t.destino) : booMover(t.origen, t.destino))
                trasladados << t.destino;
    });
    if (trasladados.isEmpty()) return trasladados;
    common::pasoConAviso(kTituloTraslado, [&] {
        platform::informationBox(strMensajeReferencia(kMsgDatosTrasladados, strIdiomaAjustes()) +
                                     QStringLiteral("\r\n\r\n") + trasladados.join(QStringLiteral("\r\n")),
                                 kTituloAplicacion);
    });
    return trasladados;
}

bool booInstalarPlantilla(const QString &p_strNombre, const QString &p_strCarpeta) {
    const QString destino = strComponerRuta(p_strCarpeta, p_strNombre);
    if (QFileInfo::exists(destino)) return true;
    QDir().mkpath(p_strCarpeta);
    return ClsConfInstalacion::booCopiarArchivo(strComponerRuta(strCarpetaPlantillas(), p_strNombre), destino);
}

}  // namespace corvane::Corva_MAIN
