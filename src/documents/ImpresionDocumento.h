#pragma once
// The printing of a loaded, prepared and validated document. Each copy
// prints the kind's pages of the library's page layouts (a reply or a
// rectification one page with both texts side by side in a listing, an
// appeal an allegations page and a documentation page), each page with the
// first lines of its texts, and right after each page the additional sheets
// of what did not fit, as running text under the document's title. A copy
// is one print document on the printer the user chose, so a copy printed to
// PDF is one file.
//
// Line breaks of every form become CR LF before a text is cut. What a page
// states about the sheets that follow is counted by the report printer's
// own cutting, so it equals the sheets printed; a rest made only of blanks
// and line breaks prints no sheet and counts "".

#include "core/Coleccion.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace device {
class PdfFolderWatch;
}

namespace documents {

struct ClaseDocumento;
class clsInformeBase;

// The box that names the files a print to the printer "PDF" wrote since
// the watch began, in the language given, with a button that opens their
// folder; nothing when it wrote none. Every print of the library ends so.
void AvisarFicherosPdf(const device::PdfFolderWatch &p_Carpeta, const QString &p_strIdioma);

// One text of a page: the lines it may fill and the row key of its lines.
struct TextoImpreso {
    QString strPropiedad;           // without the kind's prefix: "CON_ALEG", "DOC"...
    int16_t intLineas = 0;          // lines on the page
    int16_t intAncho = 0;           // characters a line
    QString strClaveFila;           // listing row key, "K_" and the list field's counter
    bool booDocumentacion = false;  // the sheets it continues on
};

struct PaginaDocumento {
    QString strCodigo;         // the Spanish page; the Basque one is 10 more
    int32_t lngFilasHoja = 0;  // rows a sheet handed to the print processor
    std::vector<TextoImpreso> textos;
    QStringList clavesHojas;  // print values that state the sheets that follow
    QString strCodigoPagina(const QString &p_strIdioma) const;
};

// The print constants of a kind; nullptr for an unknown kind text.
struct ImpresionClase {
    std::vector<PaginaDocumento> paginas;
    QString strTituloCas, strTituloEus;  // title of the additional sheets
};
const ImpresionClase *impresionClase(const QString &p_strTipo);

// What the print-options dialog gives.
struct OpcionesImpresion {
    QString strLocalidad;
    QString strFecha;
    QString strImpresora;
    int16_t intCopias = 0;
};

class ImpresionDocumento {
public:
    // p_strTitulo names the print job: the main screen's caption.
    ImpresionDocumento(const ClaseDocumento &p_clase, const QString &p_strIdioma, const QString &p_strTitulo);

    // Asks for the print options (nothing is printed when they are
    // cancelled) and prints with the taxpayer's or appellant's NIF and name
    // heading the additional sheets.
    void ImprimirDocumento(core::Coleccion &p_colDocumento, const QString &p_strNif, const QString &p_strNombre);
    // The print once the options are known. False when nothing or not all
    // was printed: the box has said why.
    bool Imprimir(core::Coleccion &p_colDocumento, const OpcionesImpresion &p_opciones, const QString &p_strNif,
                  const QString &p_strNombre);

    // The listing rows of a page (a row a line, each text's line under its
    // row key, the shorter texts padded with empty lines), the rests that
    // did not fit, by text; false when every text of the page is blank,
    // and then no row is added.
    bool CargarListado(const PaginaDocumento &p_pagina, const core::Coleccion &p_colObjeto, core::Coleccion &p_colFilas,
                       QStringList &p_restos) const;
    // The additional sheets that a rest takes: 0 when it holds nothing but
    // blanks and line breaks.
    int16_t intHojasAdicionales(const QString &p_strResto, bool p_booDocumentacion) const;
    // Prints a rest on additional sheets; nothing for a rest that takes none.
    void ImprimirHojasAdicionales(const QString &p_strResto, bool p_booDocumentacion) const;

private:
    void PrepararHojas(clsInformeBase &p_informe, const QString &p_strResto, bool p_booDocumentacion) const;
    void CodigosPostales(const core::Coleccion &p_colObjeto, core::Coleccion &p_colValores) const;
    bool booPaginasCargadas() const;
    bool booImpresoraElegida(const QString &p_strImpresora) const;
    void Aviso(const QString &p_strCas, const QString &p_strEus) const;

    const ClaseDocumento &m_clase;
    const ImpresionClase &m_impresion;
    QString m_strIdioma;
    QString m_strTitulo;
    QString m_strNif;
    QString m_strNombre;
};

}  // namespace documents
