#pragma once
// The paper print of one declaration. Here: the print values it derives in
// the declaration's data set before the barcode data and the print (dates
// as DD/MM/YYYY, the signature text, composed addresses, marks, quotas).

#include "core/Coleccion.h"

#include <QString>

namespace objects { class clsgestorObjetos; }
namespace printing {
class clsGestorMensajes; class clsGestorParametros; class ClsProcesadorImpresion; class clsGestorProgreso;
}

namespace quensora {

class clsImprimir {
public:
    printing::clsGestorMensajes *clsGestorMensajes = nullptr;
    objects::clsgestorObjetos *clsGestorObjetos = nullptr;
    printing::clsGestorParametros *clsGestorParametros = nullptr;
    printing::ClsProcesadorImpresion *clsProcesadorImpresion = nullptr;
    printing::clsGestorProgreso *clsGestorProgreso = nullptr;
    core::Coleccion *colDatos = nullptr;
    QString strIdioma;

    bool booObtenerValoresImpresion();

private:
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
};

}  // namespace quensora
