#include "corvane/forms/CopiaSeguridadAdaptador.h"

#include "documents/PRINCIPAL.h"

namespace corvane::forms {

CopiaSeguridadAdaptador::CopiaSeguridadAdaptador(std::shared_ptr<backup::DialogosCopia> p_dialogos) {
    if (p_dialogos) m_gestor.usarDialogos(std::move(p_dialogos));
}

void CopiaSeguridadAdaptador::pasarPropiedades() {
    m_gestor.strIdioma = strIdioma;
    m_gestor.strClave = strClave;
    m_gestor.strModelo = strModelo;
    m_gestor.intEjercicio = intEjercicio;
    m_gestor.strRuta = strRuta;
    m_gestor.strBDLectura = strBDLectura;
    m_gestor.strFIni = strFIni;
    m_gestor.colConsultas->Clear();
    for (const QString &consulta : colConsultas) m_gestor.colConsultas->Add(consulta);
}

bool CopiaSeguridadAdaptador::booAgregarFichero(const QString &p_strSubRuta, const QString &p_strArchivo) {
    pasarPropiedades();
    return m_gestor.booAgregarFichero(p_strSubRuta, p_strArchivo);
}

bool CopiaSeguridadAdaptador::booAgregarAnexo(const QString &p_strSubRuta, const QString &p_strArchivo,
                                              const QString &p_strRuta) {
    pasarPropiedades();
    return m_gestor.booAgregarAnexo(p_strSubRuta, p_strArchivo, p_strRuta);
}

bool CopiaSeguridadAdaptador::EliminarRestos(const QStringList &p_colCarpetas) {
    pasarPropiedades();
    return m_gestor.EliminarRestos(p_colCarpetas);
}

bool CopiaSeguridadAdaptador::booSalvar(QString &p_strFichero, bool &p_booCancelado) {
    pasarPropiedades();
    return m_gestor.booSalvar(p_strFichero, p_booCancelado);
}

bool CopiaSeguridadAdaptador::booRestaurar(bool &p_booCancelado) {
    pasarPropiedades();
    return m_gestor.booRestaurar(p_booCancelado);
}

void InstalarCopiaSeguridad(std::shared_ptr<backup::DialogosCopia> p_dialogos) {
    InstalarFabricaCopiaSeguridad([p_dialogos]() -> std::unique_ptr<GestorCopiaSeguridad> {
        return std::make_unique<CopiaSeguridadAdaptador>(p_dialogos);
    });
    InstalarRutaDocumentos([] { return documents::PRINCIPAL::strRutaBaseDatos(); });
}

}  // namespace corvane::forms
