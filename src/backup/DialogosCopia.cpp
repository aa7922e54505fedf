/*
 * Answers the backup's questions in two ways: DialogosQt shows the real windows, DialogosGuion
 * takes the answers from queues filled beforehand and records what it was asked. In both, an empty
 * optional means the user gave up choosing a file, and false means the report was not accepted.
 */
#include "backup/DialogosCopia.h"

#include "backup/F_GUARDAR.h"
#include "backup/F_INFORME_CS.h"

namespace backup {

DialogosCopia::~DialogosCopia() = default;

namespace {

// The next scripted choice; giving up once the script is spent.
std::optional<QString> siguiente(std::deque<std::optional<QString>> &guion) {
    // An empty entry is a scripted cancel and is used up like any other. With the queue {nullopt,
    // "a"} the calls give nullopt, then "a", then nullopt for good.
    if (guion.empty() || !guion.front().has_value()) {
        if (!guion.empty()) guion.pop_front();
        return std::nullopt;
    }
    // Copied before the pop, which destroys the entry.
    QString ruta = *guion.front();
    guion.pop_front();
    return ruta;
}

}  // namespace

std::optional<QString> DialogosQt::elegirCopiaNueva(const QString &idioma, const QString &carpeta,
                                                    const QString &nombreDefecto) {
    F_GUARDAR dialogo;
    dialogo.strIdioma = idioma;
    dialogo.strPathDefecto = carpeta;
    dialogo.strArchivoDefecto = nombreDefecto;
    dialogo.exec();
    // The chosen name is read only after an accepted close; a cancelled window gives no name,
    // whatever was typed.
    if (!dialogo.booAceptar) return std::nullopt;
    return dialogo.strArchivoEscogido();
}

std::optional<QString> DialogosQt::elegirCopiaRestaurar(const QString &idioma, const QString &carpeta) {
    F_ELEGIR dialogo;
    dialogo.strIdioma = idioma;
    dialogo.strPathDefecto = carpeta;
    dialogo.AddExtension(QStringLiteral("*") + QStringLiteral(".QRT"), QStringLiteral("Copia de seguridad"),
                         QStringLiteral("Segurtasun  kopia"));
    dialogo.exec();
    if (!dialogo.booAceptar) return std::nullopt;
    return dialogo.strArchivoEscogido();
}

bool DialogosQt::booAceptarInforme(const PeticionInforme &peticion) {
    ClsLLamarInforme informe;
    informe.strBDL = peticion.strBDL;
    informe.strConfiguracion = peticion.strConfiguracion;
    informe.strRutaCs = peticion.strRutaCs;
    informe.strIdioma = peticion.strIdioma;
    informe.strBDE = peticion.strBDE;
    informe.strBDD = peticion.strBDD;
    // The queries go in before the form is shown, in the order of the request.
    for (const QString &consulta : peticion.consultas) informe.booAgregarConsultas(consulta);
    informe.MostrarFormularioInforme();
    return informe.booAceptar;
}

std::optional<QString> DialogosGuion::elegirCopiaNueva(const QString &, const QString &carpeta,
                                                       const QString &nombreDefecto) {
    nombresDefecto << nombreDefecto;
    carpetas << carpeta;
    return siguiente(copiasNuevas);
}

std::optional<QString> DialogosGuion::elegirCopiaRestaurar(const QString &, const QString &carpeta) {
    carpetas << carpeta;
    return siguiente(copiasRestaurar);
}

bool DialogosGuion::booAceptarInforme(const PeticionInforme &peticion) {
    // Recorded before it is answered, so refused requests are listed too.
    informes.push_back(peticion);
    // The callback, when set, decides alone and leaves the queued answers unused. Without it, a
    // spent queue refuses.
    if (informe) return informe(peticion);
    if (respuestasInforme.empty()) return false;
    const bool r = respuestasInforme.front();
    respuestasInforme.pop_front();
    return r;
}

}  // namespace backup
