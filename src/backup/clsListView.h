#pragma once
// Drives one QTreeWidget as a report list: column definitions (hidden ones
// included), rows given in definition order, sorting by a column with the
// direction marked in its header, the selection, and the column widths
// saved to and restored from an INI file. Widths are in twips (15 per pixel).
//
// Columns are numbered two ways: in definition order (hidden included), the
// order of a row's values; and by header index (visible only, 1 leftmost),
// which the width, alignment, sorting and INI sections use. INI sections:
// "<strNombre> - Configuracion" (key "Columnas") and "<strNombre> - Columna<n>"
// (key "Ancho"); without a name, "Configuracion" and "Columna<n>".

#include "core/Coleccion.h"

#include <QPointer>
#include <QString>

class QTreeWidget;

namespace backup {

class clsListView {
public:
    QString strNombre;
    QString strFicheroConfiguracion;

    void booPermitirOrdenar(bool p_booValor);
    // Holds the control; with p_booInicializar the report settings (visible
    // selection, grid lines, multiple and full-row selection). Fills
    // strFicheroConfiguracion, when empty, with the program folder, the
    // control's name and ".INI".
    void Conectar(QTreeWidget *p_Control, bool p_booInicializar, bool p_booPermitirOrdenar);
    bool booAgregarFila(const core::Coleccion &p_colFila, const QString &p_strKey, int32_t p_lngIcono);
    void AlineacionColumna(int32_t p_lngColumna, int32_t p_lngAlineacion);
    void AnchoColumna(int32_t p_lngColumna, int32_t p_lngAncho);
    // Width and alignment -1 keep the list's defaults; the leftmost header is
    // always left-aligned.
    bool booAgregarColumna(const QString &p_strTitulo, int32_t p_lngAncho, int32_t p_lngAlineacion, bool p_booVisible);
    void ColumnClick(int32_t p_lngPosicion);
    void OrdenarPorColumna(int32_t p_lngColumna, bool p_booInvertirOrden);
    bool booElementosSeleccionados(core::Coleccion &p_colElementos);
    void SeleccionarTodos();
    void GuardarConfiguracion(QString &p_strFichero);
    void CargarConfiguracion(QString &p_strFichero);
    void Clear();
    void SeleccionarFila(int32_t p_lngFila);
    int32_t lngElementoSeleccionado();

    // Read back for the screens and tests.
    bool ordenado() const { return m_booOrdenado; }
    int32_t claveOrden() const { return m_lngClaveOrden; }
    bool descendente() const { return m_booDescendente; }
    int columnasDefinidas() const { return m_colColumnas->Count(); }

private:
    QString strSiguienteClave();
    void aplicarOrden();

    QPointer<QTreeWidget> m_objListView;
    core::ColeccionPtr m_colColumnas = core::Coleccion::create();
    int32_t m_lngContadorClaves = 0;
    bool m_booOrdenado = false;
    int32_t m_lngClaveOrden = 0;  // 0 the item text, n sub-item n
    bool m_booDescendente = false;
};

}  // namespace backup
