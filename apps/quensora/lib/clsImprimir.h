#pragma once
// The paper print of one declaration: the print values it derives in the
// declaration's data set before the barcode data and the print (dates as
// DD/MM/YYYY, the signature text, composed addresses, marks, quotas;
// clsImprimir.cpp), and the paper forms (clsImprimirFormularios.cpp): form
// 036 as its numbered sheets (1-11, Basque 21-31), form 037 as one page,
// first in the administration's copies (with the barcode) and then in the
// taxpayer's copies (the barcode pictures emptied, a note in their place).
// The sheet layouts are pages of the print processor ("36" + sheet,
// "3701"/"3710"); the annex sheets print through clsGrupos. A copy counts
// as printed only when its print document could be produced, and a failed
// annex sheet fails its copy.

#include "core/Coleccion.h"
#include "device/Printer.h"

#include <QString>

namespace objects {
class clsgestorObjetos;
}
namespace printing {
class clsGestorMensajes;
class clsGestorParametros;
class ClsProcesadorImpresion;
class clsGestorProgreso;
}  // namespace printing

namespace quensora {

class clsImprimir {
public:
    printing::clsGestorMensajes *clsGestorMensajes = nullptr;
    objects::clsgestorObjetos *clsGestorObjetos = nullptr;
    printing::clsGestorParametros *clsGestorParametros = nullptr;
    printing::ClsProcesadorImpresion *clsProcesadorImpresion = nullptr;
    printing::clsGestorProgreso *clsGestorProgreso = nullptr;
    core::Coleccion *colDatos = nullptr;  // the declaration's data set, the caller's own
    QString strIdioma;                    // "E" Basque, anything else Spanish
    QString strCarpetaPrograma;           // holds _PRN/DEF_IMP.TXT and _WMF/

    bool booObtenerValoresImpresion();

    bool booImprimirDeclaracion036();
    bool booImprimirDeclaracion037();
    bool booImprimirHojasModelo036(int16_t p_intNumHoja, bool p_booAdministracion);
    // Why the first document of the declaration that the printer could not
    // produce failed; no cause when none failed there.
    const device::PrintFailure &falloImpresora() const { return m_falloImpresora; }

private:
    // The paper forms.
    bool booVasco() const;
    QString strMensaje(const char *p_strCodigo) const;
    void CopiasParametro(int16_t &p_intAdm, int16_t &p_intInt) const;
    void PonerEjemplarAdministracion();
    void PonerEjemplarInteresado();
    void AsignarOtros(const char *p_strPropiedad, const QString &p_strValor);
    bool booImprimirPagina(const QString &p_strPagina, const QString &p_strTitulo);
    bool booFinalizarDocumento();
    void SumarProgreso(int p_intPuntos);

    // The derived values.
    void FormatearFecha(const QString &p_strObjeto, const QString &p_strPropiedad, core::Coleccion *p_Objeto = nullptr);
    void ComponerDomicilio(const QString &p_strTipoVia, const QString &p_strVia, const QString &p_strDomicilio,
                           const QString &p_strObjeto);
    core::Coleccion &objeto(const QString &p_strObjeto);
    QString strLeer(const QString &p_strObjeto, const QString &p_strPropiedad, const core::Coleccion &p_Objeto);
    QString strLeer(const QString &p_strObjeto, const QString &p_strPropiedad) {
        return strLeer(p_strObjeto, p_strPropiedad, objeto(p_strObjeto));
    }
    void Escribir(const QString &p_strObjeto, const QString &p_strPropiedad, core::Variant p_valor,
                  core::Coleccion &p_Objeto);
    void Escribir(const QString &p_strObjeto, const QString &p_strPropiedad, const core::Variant &p_valor) {
        Escribir(p_strObjeto, p_strPropiedad, p_valor, objeto(p_strObjeto));
    }
    void DividirCuota(const QString &p_strObjeto, core::Coleccion &p_Fila);
    void MarcarSiNo(const QString &p_strObjeto, const QString &p_strPropiedad, core::Coleccion &p_Fila);

    device::PrintFailure m_falloImpresora;
};

}  // namespace quensora
