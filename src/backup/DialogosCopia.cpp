#include "backup/DialogosCopia.h"

#include "backup/F_GUARDAR.h"
#include "backup/F_INFORME_CS.h"

namespace backup {

DialogosCopia::~DialogosCopia() = default;

std::optional<QString> DialogosQt::elegirCopiaNueva(const QString &idioma, const QString &carpeta,
                                                    const QString &nombreDefecto) {
    F_GUARDAR dialogo;
    dialogo.strIdioma = idioma;
    dialogo.strPathDefecto = carpeta;
    dialogo.strArchivoDefecto = nombreDefecto;
    dialogo.exec();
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
    for (const QString &consulta : peticion.consultas) informe.booAgregarConsultas(consulta);
    informe.MostrarFormularioInforme();
    return informe.booAceptar;
}

std::optional<QString> DialogosGuion::elegirCopiaNueva(const QString &, const QString &carpeta,
                                                       const QString &nombreDefecto) {
    nombresDefecto << nombreDefecto;
    carpetas << carpeta;
    if (copiasNuevas.empty()) return std::nullopt;
    auto r = copiasNuevas.front();
    copiasNuevas.pop_front();
    return r;
}

std::optional<QString> DialogosGuion::elegirCopiaRestaurar(const QString &, const QString &carpeta) {
    carpetas << carpeta;
    if (copiasRestaurar.empty()) return std::nullopt;
    auto r = copiasRestaurar.front();
    copiasRestaurar.pop_front();
    return r;
}

bool DialogosGuion::booAceptarInforme(const PeticionInforme &peticion) {
    informes.push_back(peticion);
    if (informe) return informe(peticion);
    if (respuestasInforme.empty()) return false;
    const bool r = respuestasInforme.front();
    respuestasInforme.pop_front();
    return r;
}

}  // namespace backup
