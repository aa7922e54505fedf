#pragma once
// One declaration of a run, from its records to its closing error item:
// record check, record conditions, objects, loading, trace, validation,
// derived values, barcode data, then print or, in internet mode, the
// filing file. One instance serves every declaration of the run.

#include "core/Coleccion.h"

#include <QString>

#include <functional>

namespace objects {
class clsgestorObjetos;
}
namespace files {
class clsProcesadorFicheros;
}
namespace printing {
class ClsGestorErrores;
class clsGestorMensajes;
class clsGestorParametros;
class clsGestor_XML;
class ClsProcesadorImpresion;
class clsGestorProgreso;
}  // namespace printing

namespace quensora {

class clsImprimir;

class clsQuensmod {
public:
    printing::ClsProcesadorImpresion *clsProcesadorImpresion = nullptr;
    files::clsProcesadorFicheros *clsProcesadorFicheros = nullptr;
    objects::clsgestorObjetos *clsGestorObjetos = nullptr;
    files::clsProcesadorFicheros *clsProcesadorPDF = nullptr;
    printing::clsGestorParametros *clsGestorParametros = nullptr;
    printing::ClsGestorErrores *clsGestorErrores = nullptr;
    printing::clsGestorMensajes *clsGestorMensajes = nullptr;
    printing::clsGestor_XML *clsGestorXML = nullptr;

    // The stages that other classes carry out for a declaration. A stage
    // left empty fails the declaration with item "302" naming it: nothing
    // is reported as done that was not done.
    //  validation: data set, error collection -> no finding (the print
    //  module's own rules when left empty)
    using Validar = std::function<bool(core::Coleccion &p_Datos, core::Coleccion &p_colErrores)>;
    //  print values of the declaration (before the barcode data; those of
    //  clsImprimir when left empty)
    using ValoresImpresion = std::function<bool(core::Coleccion &p_Datos)>;
    //  barcode data: data set, barcode record collection (filled)
    using FicheroPDF = std::function<bool(core::Coleccion &p_Datos, core::Coleccion &p_RegistrosPDF)>;
    //  paper print of the form (MODELO "036" or "037")
    using Imprimir = std::function<bool(const QString &p_strModelo, core::Coleccion &p_Datos)>;
    //  the summary sheet of an internet batch (replaces the printed one)
    using HojaInternet = std::function<bool(const core::Coleccion &p_colValores)>;
    Validar booValidar;
    ValoresImpresion booObtenerValoresImpresion;
    FicheroPDF booObtenerFicheroPDF;
    Imprimir booImprimirDeclaracion;  // unset: the paper forms of clsImprimir
    HojaInternet booImprimirHojaInternet;
    QString strCarpetaPrograma;  // the print module's folder (page layouts and pictures)

    void intNumeroDeclaracionProceso(int16_t p_intNumeroDeclaracion) { m_intNumero = p_intNumeroDeclaracion; }
    int16_t intNumeroDeclaracionProceso() const { return m_intNumero; }

    bool booProcesarDeclaracion(core::Coleccion &p_Registros, core::Coleccion &p_Datos, core::Coleccion &p_colErrores,
                                const QString &p_strReferencia, printing::clsGestorProgreso &p_GestorProgreso);

    // Adds the trimmed upper-cased text under itself; False when it is there.
    static bool booAgregarClaveUnica(const QString &p_strTexto, core::Coleccion &p_Coleccion);

    // ---- loading records into objects ----------------------------------------
    bool booCargarDeclaracion(core::Coleccion &p_Registros, core::Coleccion &p_Datos, QString &p_strReferencia,
                              core::Coleccion &p_colErrores);

    // ---- derived values --------------------------------------------------------
    bool booObtenerValoresPDF(core::Coleccion &p_Datos, bool p_booQrt);
    bool booObtenerValoresInternetXML(core::Coleccion &p_Datos);

    // ---- internet mode ------------------------------------------------------
    bool booAcumularDeclaracionInternet(core::Coleccion &p_Datos, core::Coleccion &p_RegistrosPDF);
    void CalcularElemento(const QString &p_strPrimera, const QString &p_strSegunda, const QString &p_strDestino,
                          const QString &p_strObjeto, core::Coleccion &p_Datos);
    // The checks across the declarations of the run; on success p_colXML
    // holds the filing file's general values (form, year, origin).
    bool booValidarDeclaracionParaInternet(const core::Coleccion &p_colDatosInternet, core::Coleccion &p_colErrores,
                                           core::Coleccion &p_colXML);
    bool booGenerarFicheroInternet(const QString &p_strFicheroInternet, core::Coleccion &p_colErrores,
                                   const core::Coleccion &p_colXML);
    // The summary sheet: page 3615 for one declaration, else 3616 and the
    // listing 3617 at 50 rows a sheet; 3635, 3636 and 3637 in a Basque run
    // (the booImprimirHojaInternet stage when one is set).
    bool booImprimirHojaInternetLote(const core::Coleccion &p_colValores);
    bool booCargarListado(const core::Coleccion &p_colValores, core::Coleccion &p_Filas);

    bool booInternet() const { return m_booInternet; }
    const QString &strIdioma() const { return m_strIdioma; }

private:
    // A declaration's stages, in their order (booProcesarDeclaracion).
    struct Proceso;
    using Etapa = bool (clsQuensmod::*)(Proceso &d);
    void Ejecutar(Proceso &d, Etapa etapa);
    bool booEtapaFormato(Proceso &d);
    bool booEtapaReferencia(Proceso &d);
    bool booEtapaCondiciones(Proceso &d);
    bool booEtapaObjetos(Proceso &d);
    bool booEtapaCarga(Proceso &d);
    bool booEtapaTraza(Proceso &d);
    bool booEtapaValidacion(Proceso &d);
    bool booEtapaModo(Proceso &d);
    bool booObtenerValoresCalculados(Proceso &d);
    bool booEtapaCodigoBarras(Proceso &d);
    bool booEtapaSalida(Proceso &d);
    void CerrarDeclaracion(Proceso &d);
    // The step text on the progress window, kept to name a failure.
    void MostrarEtapa(Proceso &d, const QString &p_strCodigo);
    void SumarProgreso(Proceso &d, int p_intPuntos);
    // The declaration's paper print, set up for its data set.
    clsImprimir objImpresion(Proceso &d) const;

    bool booComprobarFormatoRegistros(const core::Coleccion &p_Registros, core::Coleccion &p_colErrores,
                                      const QString &p_strReferencia);
    bool booComprobarCondicionesRegistros(const core::Coleccion &p_Registros, core::Coleccion &p_colErrores,
                                          const QString &p_strReferencia);
    bool booVerificarCondiciones(const core::Coleccion &p_Registros, const core::Coleccion &p_Condiciones,
                                 const QString &p_strReferencia, core::Coleccion &p_colErrores);

    bool booCargarRegistroNormal(const QString &p_strRegistro, const QString &p_strReferencia, core::Coleccion &p_Datos,
                                 core::Coleccion &p_colErrores);
    bool booCargarRegistroPartida(const QString &p_strRegistro, const QString &p_strReferencia,
                                  core::Coleccion &p_Datos, core::Coleccion &p_colErrores);
    bool booCargarRegistroGrupo(const QString &p_strRegistro, const QString &p_strReferencia,
                                const QString &p_strObjetoGrupo, core::Coleccion &p_Grupo,
                                core::Coleccion &p_colErrores);
    bool booCargarRegistroOperacion(const QString &p_strRegistro, const QString &p_strReferencia,
                                    core::Coleccion &p_Datos, core::Coleccion &p_colErrores);
    bool booCargarRegistroObservaciones(const QString &p_strRegistro, core::Coleccion &p_Observaciones);
    bool booAsignarFIC_MEM_Datos(const QString &p_strObjeto, const QString &p_strPropiedad, const QString &p_strTexto,
                                 core::Coleccion &p_Datos);
    bool booAsignarPartida_SI_NO(const QString &p_strObjeto, const QString &p_strPropiedad, core::Coleccion &p_Datos);

    QString strMensaje(const QString &p_strCodigo, const QString &p_strTipo);
    // A property of an object of the data set, as text.
    QString strValor(const core::Coleccion &p_Datos, const QString &p_strObjeto, const QString &p_strPropiedad);
    // An item of this declaration.
    void Error(core::Coleccion &p_colErrores, const QString &p_strCodigo, const QString &p_strTipo,
               const QString &p_strDescripcion, const QString &p_strReferencia);
    // A "GRV" item: message text directly followed by the detail.
    void ErrorGrave(core::Coleccion &p_colErrores, const QString &p_strCodigo, const QString &p_strDetalle,
                    const QString &p_strReferencia) {
        Error(p_colErrores, p_strCodigo, QStringLiteral("GRV"),
              strMensaje(p_strCodigo, QStringLiteral("GRV")) + p_strDetalle, p_strReferencia);
    }

    int16_t m_intNumero = 0;
    bool m_booInternet = false;
    QString m_strFicheroInternet;
    QString m_strIdioma;
};

// How many items of the collection are findings ("GRV" or "GRAVE").
int intErroresGraves(const core::Coleccion &p_colErrores, int p_intDesde = 1);

}  // namespace quensora
