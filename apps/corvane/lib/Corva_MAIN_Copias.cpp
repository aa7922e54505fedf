/*
 * Runs backups and restores of the working database, clears their leftovers and notices when the
 * data file has been replaced. Both commands go through ejecutar, which takes exclusive access,
 * closes the database, lets a manager from the installed factory work, then returns to shared
 * access and reopens. The clean-up registers the same files with a manager of its own.
 * RecordarDatosCompartidos and AvisarDatosCompartidosSustituidos share one INI entry with the
 * file's identity: a successful restore writes it, and the notice compares it and then brings it
 * up to date.
 */
#include "corvane/lib/Corva_MAIN_Copias.h"

#include "common/FailureBox.h"
#include "common/KMG_FIC.h"
#include "common/KMG_FINI.h"
#include "core/VbError.h"
#include "corvane/lib/Corva_MAIN.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/Corva_MAIN_Dialogos.h"
#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsGestorRed.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "device/Printer.h"
#include "platform/Accounts.h"
#include "platform/MessageBoxes.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace corvane {

namespace {
// Empty until a factory is installed, so callers test it before calling. It is consulted again for
// each command, so a later installation takes effect at once.
FabricaCopiaSeguridad &fabrica() {
    static FabricaCopiaSeguridad f;
    return f;
}
std::function<QString()> &rutaDocumentos() {
    static std::function<QString()> f;
    return f;
}
}  // namespace

void InstalarFabricaCopiaSeguridad(FabricaCopiaSeguridad p_fabrica) { fabrica() = std::move(p_fabrica); }
void InstalarRutaDocumentos(std::function<QString()> p_ruta) { rutaDocumentos() = std::move(p_ruta); }

namespace Corva_MAIN {

namespace {

namespace G = VarGlobal;

enum class Orden { Copia, Restauracion };

// The files of a backup and of a restore: the working database and, where
// the program has one, the attached documents' database, stored as
// "_DA/DA.MDB" wherever it is kept.
bool booRegistrarFicheros(GestorCopiaSeguridad &gestor) {
    if (!gestor.booAgregarFichero(QString(), kBDEscritura)) return false;
    const QString documentos = rutaDocumentos() ? rutaDocumentos()() : QString();
    // No installed path function, or an empty path from it, counts as success: the manager then
    // works on the working database alone.
    return documentos.isEmpty() || gestor.booAgregarAnexo(QStringLiteral("_DA"), QStringLiteral("DA.MDB"), documentos);
}

// Text in detras follows the message after one blank, as the backup's file name does with message
// 7. With an empty detras no trailing blank is added.
void aviso(int32_t numero, const QString &idioma, const QString &titulo, const QString &detras = {}) {
    QString texto = strObtenerMensaje(QStringLiteral("PAN"), numero, idioma);
    if (!detras.isEmpty()) texto += u' ' + detras;
    platform::showBox(texto, titulo, platform::Icon::Information);
}

void ejecutar(Orden orden, const QString &idioma, const QString &titulo, bool ventanasAbiertas) {
    const QString tituloFallo =
        orden == Orden::Copia ? QStringLiteral("Hacer copia seguridad") : QStringLiteral("Recuperar Copia Seguridad");
    // Each step is trapped by itself, so a failure shows its box and the steps after it still run.
    // That is how shared access and the open database come back after a failed backup.
    const auto paso = [&](auto &&f) { common::pasoConAviso(tituloFallo, f); };
    if (ventanasAbiertas) {
        aviso(kMensajeVentanasAbiertas, idioma, titulo);
        return;
    }
    // Stays false when the request throws or there is no network manager, so the user then gets
    // message 6 after the failure box and no file is touched.
    bool exclusivo = false;
    paso([&] {
        if (!G::objGestorRed) core::raiseError(core::errnum::ObjectNotSet);
        exclusivo = G::objGestorRed->booConectarAccesoExclusivo();
    });
    if (!exclusivo) {
        aviso(6, idioma, titulo);
    } else {
        paso([&] { G::objBDEscritura->CerrarBD(); });
        paso([&] {
            // The manager lives only inside this step, so it is destroyed before shared access is
            // asked for. The returns below leave just the lambda, never ejecutar, and the
            // reconnecting steps still run.
            std::unique_ptr<GestorCopiaSeguridad> gestor = fabrica() ? fabrica()() : nullptr;
            if (!gestor) {
                aviso(orden == Orden::Copia ? 9 : 10, idioma, titulo);
                return;
            }
            gestor->strIdioma = idioma;
            gestor->strClave = kClaveCopiaSeguridad;
            gestor->strRuta = G::strCarpetaTrabajo;
            // The reference database holds the manager's own messages too.
            gestor->strBDLectura = common::KMG_FIC::strComponerRuta(G::strCarpetaPrograma(), kBDLectura);
            if (!booRegistrarFicheros(*gestor)) return;
            if (orden == Orden::Copia) {
                gestor->strModelo = QStringLiteral("036");
                gestor->intEjercicio = static_cast<int16_t>(kEjercicio.toInt());
                QString fichero;
                bool cancelado = false;
                // Failure is tested before cancellation: false gives message 9 whatever cancelado
                // says, a cancelled backup ends silently, and a finished one names its file. The
                // restore below follows the same order.
                if (!gestor->booSalvar(fichero, cancelado))
                    aviso(9, idioma, titulo);
                else if (!cancelado)
                    aviso(7, idioma, titulo, fichero);
            } else {
                gestor->strFIni = strRutaFicheroINI();
                gestor->colConsultas.append(QStringLiteral("RESUMEN_DECLARANTES"));
                bool cancelado = false;
                if (!gestor->booRestaurar(cancelado)) {
                    aviso(10, idioma, titulo);
                } else if (!cancelado) {
                    // The restore has put a new file in place, so its identity is stored now.
                    // Otherwise this user's next start would report the user's own restore as a
                    // replacement.
                    RecordarDatosCompartidos();
                    aviso(8, idioma, titulo, gestor->strCopiasAnteriores());
                }
            }
        });
        // Asked for only in this branch, where exclusive access had been obtained, and before the
        // database is reopened below.
        paso([&] { G::objGestorRed->booConectarAccesoCompartido(); });
    }
    // Whatever happened, the working database is open again.
    paso([&] {
        G::objBDEscritura->booConectar(common::KMG_FIC::strComponerRuta(G::strCarpetaTrabajo, kBDEscritura), false,
                                       false);
    });
}

}  // namespace

void HacerCopiaSeguridad(const QString &p_strIdioma, const QString &p_strTitulo, bool p_booVentanasAbiertas) {
    ejecutar(Orden::Copia, p_strIdioma, p_strTitulo, p_booVentanasAbiertas);
}

void RecuperarCopiaSeguridad(const QString &p_strIdioma, const QString &p_strTitulo, bool p_booVentanasAbiertas) {
    ejecutar(Orden::Restauracion, p_strIdioma, p_strTitulo, p_booVentanasAbiertas);
}

bool EliminarRestosCopias(const QString &p_strIdioma) {
    // The part files of killed PDF prints.
    device::removeAbandonedPdfParts();
    try {
        std::unique_ptr<GestorCopiaSeguridad> gestor = fabrica() ? fabrica()() : nullptr;
        if (!gestor) return true;
        gestor->strIdioma = p_strIdioma;
        gestor->strRuta = G::strCarpetaTrabajo;
        gestor->strBDLectura = common::KMG_FIC::strComponerRuta(G::strCarpetaPrograma(), kBDLectura);
        // False comes only from EliminarRestos itself. If the files cannot be registered it is not
        // called and the answer is true, as it is without a manager or after an exception. The
        // empty list adds no folders to those of the registered files.
        return !booRegistrarFicheros(*gestor) || gestor->EliminarRestos({});
    } catch (const std::exception &) {
        // Leftovers only take room; the next backup or restore tries again.
        return true;
    }
}

namespace {

const QString kSeccionDatos = QStringLiteral("Red");
const QString kClaveDatos = QStringLiteral("DatosCompartidos");

// Device and inode of the working database: what a restore, which puts a
// new file in its place, changes, and no save does.
QString identidadDatos(struct stat &st) {
    const QString datos = common::KMG_FIC::strComponerRuta(G::strCarpetaTrabajo, kBDEscritura);
    // An empty result means the file could not be examined, and both callers then leave the INI
    // entry alone. On success st also gives the caller the file's owner. lstat does not follow a
    // symbolic link, so for a link the identity is the link's own.
    if (::lstat(QFile::encodeName(datos).constData(), &st) != 0) return {};
    // The colon keeps pairs apart that would otherwise run together: device 12 with inode 3 gives
    // "12:3", device 1 with inode 23 gives "1:23".
    return QString::number(st.st_dev) + u':' + QString::number(st.st_ino);
}

}  // namespace

void RecordarDatosCompartidos() {
    struct stat st {};
    const QString identidad = identidadDatos(st);
    if (!identidad.isEmpty()) common::KMG_FINI::EscribirINI(strRutaFicheroINI(), kSeccionDatos, kClaveDatos, identidad);
}

void AvisarDatosCompartidosSustituidos(const QString &p_strIdioma) {
    struct stat st {};
    const QString identidad = identidadDatos(st);
    if (identidad.isEmpty()) return;
    const QString ini = strRutaFicheroINI();
    const QString vista = common::KMG_FINI::strLeerINI(ini, kSeccionDatos, kClaveDatos, QString()).trimmed();
    if (vista == identidad) return;
    // An empty entry means no identity was remembered yet, as on a first start. There is nothing
    // to compare with, so the current one is stored without a box.
    if (!vista.isEmpty()) {
        const QString datos = common::KMG_FIC::strComponerRuta(G::strCarpetaTrabajo, kBDEscritura);
        const QString copias = common::KMG_FIC::strComponerRuta(G::strCarpetaTrabajo, QStringLiteral("_bak"));
        platform::showBox(strObtenerMensaje(QStringLiteral("PAN"), kMensajeDatosSustituidos, p_strIdioma)
                              .arg(datos, platform::accountName(st.st_uid), copias),
                          strTituloAplicacion(p_strIdioma), platform::Icon::Information);
    }
    // Written after the box and also when none was shown, so the next start finds equal values and
    // stays quiet until the file is replaced again.
    common::KMG_FINI::EscribirINI(ini, kSeccionDatos, kClaveDatos, identidad);
}

}  // namespace Corva_MAIN
}  // namespace corvane
