#pragma once
// One field of a page layout: finds its value in a print image by its
// counter ("K_" and the counter), aligns it with blanks inside its length
// and prints it in the processor's fixed-pitch font at its position; a
// "BMP" field draws the picture whose path is its value instead. The same
// print step serves listing lines, annex values and the test print.

#include "core/Coleccion.h"

#include <QString>
#include <cstdint>

namespace printing {

class clsPagina;

class clsCampoImpresion : public core::Objeto {
public:
    QString strDescripcion;
    QString strPagina;
    int32_t lngPx = 0;
    int32_t lngPy = 0;
    int32_t lngLongitud = 0;
    QString strTipo;  // "TXT", "NUM", "IMP" or "BMP"
    QString strAlineacion;
    int32_t lngContador = 0;
    QString strObjeto;
    QString strPropiedad;
    bool booVital = false;
    QString strTag;
    bool booTabla = false;
    clsPagina *Pagina = nullptr;  // not owned

    // Prints the test datum at the field's position, unaligned.
    void ImprimirCampoPrueba();
    // The field's value in the print image, aligned; empty, after the box
    // "Valor Campo", when the image has no item for the counter.
    QString strValor(const core::Coleccion &p_Datos);
    // Prints one annex value ("K_VALOR", "K_PX", "K_PY", "K_ALIN", "K_LON").
    void ImprimirAnexo(const core::Coleccion &p_Datos);
    void ImprimirCampo(const core::Coleccion &p_Datos);
    // Prints the row's value on line p_lngFila (from 1) of a listing sheet:
    // 200 twips a line below the field's position.
    void ImprimirCampoListado(const core::Coleccion &p_Datos, int32_t p_lngFila);
    // The counter, cut to "X"s or completed with them to the length.
    QString StrDatoPrueba();
    // Takes the members from the columns of a field line.
    void AsignarPropiedades(const core::Coleccion &p_Datos);
    // Description, positions, counter and the vital mark, tab-separated.
    QString strPropiedadesGrid() const;

private:
    void ImprimirEnPosicion(const QString &p_strTexto, double p_dblX, double p_dblY);
    void ImprimirEnCampo(const QString &p_strTexto);
    void ImprimirEnFila(const QString &p_strTexto, int32_t p_lngFila);
};

}  // namespace printing
