#pragma once
// Annex pages of the repeated groups of form 036: the partners (sheet 6,
// Basque 26), the participants (7, 27), the activities beside the entities
// (9, 29) and the observations (11, 31). Each page carries the sheet's fixed
// fields and as many rows as fit; pages follow until the rows are used up.
//
// The sheet's lines come from the page layout file: "C" lines of page "36"
// + strPagina whose column 11 is "S"/"N" are fixed fields, "X" the template
// of one row (the observations page: exactly one "X" line, one observation
// line per print line). Annex values go to the print processor's
// COL_ImprimirAnexo, rows first, then the fixed fields (observations page:
// the fixed fields first).

#include "core/Coleccion.h"

#include <QString>
#include <vector>

namespace objects {
class clsgestorObjetos;
}
namespace printing {
class ClsProcesadorImpresion;
}

namespace quensora {

class clsGrupos {
public:
    QString strPagina;                    // "06", "07", "09", "11", "26", "27", "29" or "31"
    QString strFicheroDefImp;             // the page layout file
    QString strCarpetaPrograma;           // the page pictures are in its "_WMF" folder
    core::Coleccion *colDatos = nullptr;  // the declaration's data set, the caller's own
    printing::ClsProcesadorImpresion *clsGestorImpresion = nullptr;
    objects::clsgestorObjetos *clsGestorObjetos = nullptr;

    // Observation lines on one page; more continue on further pages.
    static constexpr int kLineasObservaciones = 35;

    // True when the sheet's pages were laid out and handed to the print
    // processor without a failure (also when the group has no rows).
    bool Imprimir_Anexos();

private:
    using Linea = core::ColeccionPtr;  // a split "C" line, columns 1..25

    bool booCargarCamposPagina();
    bool booImprimirGrupos();
    bool booImprimirGrupoGeneral(const QString &p_strGrupo, core::Coleccion &p_Filas);
    bool booImprimirGrupoDoble();
    bool booImprimirObservaciones();
    bool booObtenerPartidasGrupoDoble(const QString &p_strGrupo, const QString &p_strObjeto, core::Coleccion &p_Filas,
                                      bool &p_booColocadas);
    bool booObtenerValoresFila(const QString &p_strObjeto);
    bool booLeerFila(const QString &p_strObjeto, const core::Variant &p_Fila);
    bool booObtenerCoordenadas(bool p_booPrimeraFila, int p_intFila, const QString &p_strGrupo);
    bool booObtenerPartidasFijas();
    bool booObtenerValorContador(const QString &p_strContador, QString &p_strValor) const;
    void AgregarDatoImpresion(const QString &p_strValor, int32_t p_lngX, int32_t p_lngY, const QString &p_strAlineacion,
                              int32_t p_lngLongitud);
    bool booImprimirPaginaAnexo();
    void LlenarColeccion(const core::Coleccion &p_Origen, core::Coleccion &p_Destino);

    std::vector<Linea> colCamposFijos;
    std::vector<Linea> colCamposGrupo;
    core::Coleccion colValoresImpresion;
    core::Coleccion colValoresAnexo;
};

}  // namespace quensora
