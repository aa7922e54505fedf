#pragma once
// One page of a page layout: its code, its background picture and its
// fields in printing order. It decides whether it prints and prints itself
// as a single page, a listing sheet, an annex sheet or a test page.

#include "core/Coleccion.h"
#include "printing/clsCampoImpresion.h"

#include <QString>
#include <memory>
#include <vector>

namespace printing {

class ClsProcesadorImpresion;

class clsPagina : public core::Objeto {
public:
    QString strCodigo;
    QString strDescripcion;
    QString strFichero;
    bool booVital = false;
    QString strTag;
    std::vector<std::shared_ptr<clsCampoImpresion>> Campos;
    ClsProcesadorImpresion *Procesador = nullptr;  // not owned

    // Code, description, picture, the vital mark and the tag, tab-separated.
    QString strPropiedadesGrid() const;
    // The inspection text of the field at that position (from 1); empty
    // when there is none.
    QString strPropiedadesCampos(int32_t p_lngNum) const;
    void ImprimirPaginaPrueba();
    // Prints the page when forced, when it is vital or when its first vital
    // field with a value has a non-blank one; then starts a new page.
    void ImprimirPag(const core::Coleccion &p_Datos, bool p_booImprimirSiempre);
    // One listing sheet under the same rule (unforced): the page's own
    // fields, then up to p_lngMax rows, each removed once printed.
    void ImprimirListado(const core::Coleccion &p_Datos, core::Coleccion &p_DatosList, int32_t p_lngMax);
    // The background, then every annex value, each removed once printed.
    void ImprimirAnexo(core::Coleccion &p_Datos);
    // The background picture, then the watermark.
    void ImprimirPreImpreso();
    void AgregarCampo(const std::shared_ptr<clsCampoImpresion> &p_Campo);
    void AsignarPropiedades(const core::Coleccion &p_Datos);

private:
    bool booSeImprime(const core::Coleccion &p_Datos, bool p_booImprimirSiempre, const QString &p_strTitulo);
    QString strRutaFichero() const;
    void ImprimirPaginaCampos(const core::Coleccion &p_Datos);
    void ImprimirPaginaListado(const core::Coleccion &p_Datos, core::Coleccion &p_DatosList, int32_t p_lngMax);
    void ImprimirBorrador();
};

}  // namespace printing
