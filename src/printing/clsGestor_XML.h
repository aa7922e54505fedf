#pragma once
// The internet filing file: the declarations of one run collected into one
// "ENVIO" document, whose header carries the keyed MD5 mark of its body, and
// zipped. The document is Windows-1252 text with CR LF line ends and no XML
// declaration line; every value, name and ID is escaped (& < > ' "), and a
// value holding a control character other than TAB fails the generation.
//
// The document and its archive are made in memory; the filing file is
// written owner-only beside its path, flushed and renamed over it, so an
// earlier file of that name stays whole until the new one is complete,
// also when the generation fails or is killed.

#include "core/Coleccion.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace printing {

// One element of the definitions file.
class clsCampo_XML {
public:
    QString strNombre;
    int32_t lngContador = 0;
    QString strVDefecto;
    QString strObjeto;
    QString strPropiedad;
    bool booImprimible = false;
    bool booTratable = false;
    QString strFTO_XML;
    int32_t lngLongitud = 0;
};

class clsGestor_XML {
public:
    clsGestor_XML();
    ~clsGestor_XML();
    clsGestor_XML(const clsGestor_XML &) = delete;
    clsGestor_XML &operator=(const clsGestor_XML &) = delete;

    bool booDesarrollo = false;
    int32_t lngMaxDeclaraciones = 100;
    int32_t lngMaxTamaño = 10000;
    QString strNomRegistroP = QStringLiteral("RP");
    QString strCodigoError;
    // The plain copy of the last document; empty (the default): none.
    QString strQRTNET;
    // The system's error of the call that failed the last generation; 0
    // when none did.
    int intCausa = 0;

    bool booCargarFormato(const QString &p_strNF);
    void AddDeclaracion(const core::Coleccion &p_Datos, core::Coleccion::Ptr p_colPDF, bool p_booPresentador = false);
    bool booGenerarFichero(const QString &p_strFichero, const core::Coleccion &p_colDatos,
                           bool p_booPresentador = false);

    // The loaded sections, for callers that check the definitions.
    const std::vector<clsCampo_XML> *seccion(const QString &nombre) const;
    QStringList nombresSecciones() const { return m_orden; }

private:
    enum class Forma { Simple, CMP };
    QStringList lineasSeccion(const QString &nombre, const core::Coleccion *valores, Forma forma, const QString &hash);
    void escribirSeccion(QStringList &destino, const QString &nombre, const core::Coleccion *valores, Forma forma,
                         const QString &hash = {});
    bool booCrearFichero(const QByteArray &cuerpo, const QString &p_strFichero);
    void fallarGeneracion(const QString &texto);

    QHash<QString, std::vector<clsCampo_XML>> m_secciones;  // keyed by the upper-cased name
    QStringList m_orden;
    std::vector<core::Coleccion::Ptr> m_colDeclaraciones;
    QByteArray m_declaraciones;  // the added declarations' lines
    // Set when a declaration could not be written as it stands; the
    // generation then fails.
    bool m_booDatosNoValidos = false;
};

// The text escaped for an XML value or attribute.
QString strEscaparXML(const QString &texto);

}  // namespace printing
