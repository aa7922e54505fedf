#pragma once
// The print processor: prints pre-designed pages described in a page layout
// file. A page is a background picture with text and picture fields at
// fixed positions; callers hand it a print image (values keyed "K_" and a
// property counter) and the page's code, and the processor decides whether
// the page prints, draws the background, the draft watermark and the
// fields, spreads listings over as many sheets as their rows need and
// prints annex sheets of freely placed values.
//
// Layout file (Windows-1252 text), one line a page or a field, columns
// separated by strSeparadorFicheroCarga:
//   P @ code @ description @ picture file @ vital S/N @ tag
//   C @ page code @ y @ x @ - @ counter @ tag @ - @ type T/N/I/B @
//     alignment D/C/I @ vital S/N @ object @ property @ length @
//     description @ table field S/N
// Any other first column (empty lines included) is a comment.
//
// Printing goes to the current printer of the process (printing::
// currentPrinter), in twips from the top-left corner of the printable area.

#include "core/Coleccion.h"
#include "device/Printer.h"
#include "files/clsProcesadorFicheros.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace printing {

class clsPagina;

class ClsProcesadorImpresion {
public:
    ClsProcesadorImpresion();
    ~ClsProcesadorImpresion();
    ClsProcesadorImpresion(const ClsProcesadorImpresion &) = delete;
    ClsProcesadorImpresion &operator=(const ClsProcesadorImpresion &) = delete;

    const QString &strSeparadorFicheroCarga() const { return m_strSeparadorFicheroCarga; }
    void strSeparadorFicheroCarga(const QString &p_strValor) { m_strSeparadorFicheroCarga = p_strValor; }
    const QString &strBorradorWMF() const { return m_strBorradorWMF; }
    void strBorradorWMF(const QString &p_strValor) { m_strBorradorWMF = p_strValor; }

    // Makes the printer named by strImpresora (compared trimmed and in any
    // case) the current one, an unknown name keeping the current printer,
    // and applies the page settings and the orientation. False only when no
    // printer is installed or the selection fails.
    bool booInicializarImpresora();
    // Background, watermark and a test datum in every field, then the end
    // of the document.
    void ImprimirDePrueba(const QString &p_strPagina);
    // Every annex value on one sheet of the page, emptying p_Datos, then a
    // new page.
    void COL_ImprimirAnexo(core::Coleccion &p_Datos, const QString &p_strPagina);
    // MAC_ImprimirPagina with the title as the print job's name (unless
    // strNombreDocumento names it).
    void ImprimirPagina(const core::Coleccion &p_Datos, const QString &p_strPagina, const QString &p_strTitulo,
                        bool p_booImprimirSiempre = false);
    void MAC_ImprimirPagina(const core::Coleccion &p_Datos, const QString &p_strPagina,
                            bool p_booImprimirSiempre = false);
    // As many sheets as the rows need at p_lngMax a sheet, a new page after
    // every sheet; the rows printed are removed from p_DatosLista.
    void MAC_ImprimirListado(const core::Coleccion &p_Datos, core::Coleccion &p_DatosLista, const QString &p_strPagina,
                             int32_t p_lngMax, const QString &p_strTitulo);
    // Ends the current print document. Whether the document could be
    // produced is kept in booFalloUltimoDocumento.
    void FinalizarDocumento();
    // While not empty, the print job's name of every page printed, in place
    // of the page's title: a document that holds pages of several titles is
    // named after all it holds.
    const QString &strNombreDocumento() const { return m_strNombreDocumento; }
    void strNombreDocumento(const QString &p_strValor) { m_strNombreDocumento = p_strValor; }

    const QString &strImpresora() const { return m_strImpresora; }
    void strImpresora(const QString &p_strValor);
    int32_t lngOrientacion() const { return m_lngOrientacion; }
    void lngOrientacion(int32_t p_lngValor) { m_lngOrientacion = p_lngValor; }
    void TipoLetra(const QString &p_strValor);
    // The font name, or "COURIER" when it is empty.
    QString strTipoLetra() const;
    // A text that is no number leaves the size; the empty text sets 0.
    void TamañoLetra(const QString &p_strValor);
    double dblTamañoLetra() const { return m_dblTamañoLetra; }
    // Stored only: every operation prints one copy.
    void Copias(const QString &p_strValor);
    int32_t lngCopias() const { return m_lngCopias; }
    const QString &strRutaArchivo() const { return m_strRutaArchivo; }
    void strRutaArchivo(const QString &p_strValor);

    int32_t lngNumPaginas() const;
    int32_t lngNumCampos(const QString &p_strCodigo) const;
    QString strPaginaGrid(int16_t p_intPagina) const;
    QString strCamposGrid(const QString &p_strPagina, int32_t p_lngNumCampo) const;
    QString strCodigoPagina(int16_t p_intPagina) const;

    // Loads the layout file, replacing every page loaded before. After a
    // failure no further line is read and the pages read so far stay.
    bool booCargar(const QString &p_strFichero);

    // Whether the last document ended by FinalizarDocumento (or by the end
    // of a test print) could not be produced: the device refused it or its
    // file could not be written. A failed print must not count as printed.
    bool booFalloUltimoDocumento() const { return m_falloUltimoDocumento.cause != device::PrintFailure::Cause::None; }
    const device::PrintFailure &falloUltimoDocumento() const { return m_falloUltimoDocumento; }

    // Printer steps of the pages: twips, transparent text and background,
    // bold off; and a new page with those settings.
    void AjustarPagina();
    void NuevaPagina();

private:
    bool booSeleccionarImpresora();
    std::shared_ptr<clsPagina> objPagina(const QString &p_strPagina, const QString &p_strTitulo) const;
    void TerminarDocumento();

    QString m_strSeparadorFicheroCarga = QStringLiteral("@");
    QString m_strBorradorWMF;
    core::Coleccion m_Paginas;  // of clsPagina, keyed by code
    files::clsProcesadorFicheros m_objDivisor;
    QString m_strImpresora;
    QString m_strNombreDocumento;
    int32_t m_lngOrientacion = 1;
    int32_t m_lngCopias = 1;
    QString m_strTipoLetra = QStringLiteral("COURIER NEW");
    double m_dblTamañoLetra = 8;
    QString m_strRutaArchivo;
    device::PrintFailure m_falloUltimoDocumento;
};

}  // namespace printing
