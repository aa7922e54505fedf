#pragma once
// The paper forms of one declaration: form 036 as its numbered sheets (1-11,
// Basque 21-31), form 037 as one page, first in the administration's copies
// (with the barcode) and then in the taxpayer's copies (the barcode pictures
// emptied, a note in their place). The sheet layouts are pages of the print
// processor ("36" + sheet, "3701"/"3710"); the annex sheets print through
// clsGrupos.
//
// A copy counts as printed only when its print document could be produced,
// and a failed annex sheet fails its copy.

#include "core/Coleccion.h"

#include <QString>

namespace objects { class clsgestorObjetos; }
namespace printing {
class ClsProcesadorImpresion;
class clsGestorMensajes;
class clsGestorParametros;
class clsGestorProgreso;
}  // namespace printing

namespace quensora {

class clsImprimir {
public:
    objects::clsgestorObjetos *clsGestorObjetos = nullptr;
    printing::clsGestorParametros *clsGestorParametros = nullptr;
    printing::clsGestorMensajes *clsGestorMensajes = nullptr;
    printing::ClsProcesadorImpresion *clsProcesadorImpresion = nullptr;
    printing::clsGestorProgreso *clsGestorProgreso = nullptr;
    core::Coleccion *colDatos = nullptr;  // the declaration's data set, the caller's own
    QString strIdioma;                     // "E" Basque, anything else Spanish
    QString strCarpetaPrograma;            // holds _PRN/DEF_IMP.TXT and _WMF/

    bool booImprimirDeclaracion036();
    bool booImprimirDeclaracion037();
    bool booImprimirHojasModelo036(int16_t p_intNumHoja, bool p_booAdministracion);

private:
    bool booVasco() const;
    QString strMensaje(const char *p_strCodigo) const;
    void CopiasParametro(int16_t &p_intAdm, int16_t &p_intInt) const;
    void PonerEjemplarAdministracion();
    void PonerEjemplarInteresado();
    void AsignarOtros(const char *p_strPropiedad, const QString &p_strValor);
    bool booImprimirPagina(const QString &p_strPagina, const QString &p_strTitulo);
    bool booFinalizarDocumento();
    void SumarProgreso(int p_intPuntos);
};

}  // namespace quensora
