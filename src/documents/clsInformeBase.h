#pragma once
// The report printer of the additional sheets: a plain report in a
// fixed-pitch face on the printing layer's current printer. Every page has a
// header (title, subtitle, header lines), a body of running text (ModoTexto)
// or of table rows closed by a totals line, and at its foot a rule and the
// date with "Pág. n / T" ("Orr. " with strIdioma "EUS"), or strLineaPie.
//
// The page total T is the number of pages the report really prints: the
// text is cut by the same rule that prints it. The body lines of a page end
// above the footer rule, by the printer's own font metrics.
//
// The report goes on in the print document it finds open (a document's
// page with its additional sheets make one document, which its printer
// ends); a report that opened its own document ends it.

#include "core/Coleccion.h"

#include <QString>
#include <cstdint>

namespace documents {

class clsInformeBase {
public:
    QString strTitulo;
    QString strSubTitulo;
    QString Literal_Total;
    int16_t Pos_Total = 0;
    QString strLineaPie;
    int32_t Orientacion = 1;  // 1 portrait, 2 landscape
    bool ModoTexto = false;
    QString m_Texto;
    QString strIdioma;

    void Datos(core::ColeccionPtr p_colDatos) { m_Datos = std::move(p_colDatos); }

    // Prints the whole report.
    void Inicializar();
    void AddCol(const QString &p_strTitulo, int16_t p_intAncho, int32_t p_Alin, int32_t p_Tipo, int32_t p_Alin_Tit,
                bool p_booTotal);
    void AddLineaCabecera();
    void AddItemCabecera(const QString &p_strValor, int16_t p_intTama);

    // The estimate of a text's lines at a width: a paragraph without breaks
    // counts its length over the width, rounded half to even, plus one.
    static int32_t CalcularNumLineas(const QString &p_strTexto, int p_intAncho);
    // Nominal lines a page (65 portrait, 40 landscape), and as many of them
    // as fit between the header and the footer rule on the current printer.
    int16_t intLineasPagina() const { return m_intLineasPagina; }
    // The pages the running text would print on the current printer, by the
    // cutting and the lines a page of the print itself.
    int16_t intPaginasTexto() const { return PaginasTexto(lineasQueCaben(), geometria().ancho); }
    // The page total of the last print.
    int16_t intPaginas() const { return m_intPaginas; }

private:
    struct Geometria {
        int lineas, ancho, reglaY, pieY, blancos;
    };
    Geometria geometria() const;
    int16_t lineasQueCaben() const;
    void ImprimirCabecera();
    void ImprimirPie(int p_intPagina, int p_intTotal);
    void LanzarTexto();
    void LanzarInforme();
    void ImprimirFila(const core::Coleccion &p_colFila);
    // The next line of the running text, taken off the rest.
    static QString ImprimirLineaTexto(QString &p_strResto, int p_intAncho);
    int16_t PaginasTexto(int16_t p_intLineas, int p_intAncho) const;
    int16_t PaginasInforme(int16_t p_intLineas) const;

    core::ColeccionPtr m_Datos = core::Coleccion::create();
    core::Coleccion m_Columnas;
    core::Coleccion m_Cabecera;
    int16_t m_intLineasPagina = 65;
    int16_t m_intPaginas = 0;
};

}  // namespace documents
