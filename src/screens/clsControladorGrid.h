#pragma once
// Drives one list grid (a QTableWidget) of a form: loads the rows of a list
// from the database through a connection of the SQL mapping, one object
// value per row; fills the grid through the screen bindings of the list's
// item; selects again the row the caller names by its values; enables the
// commands that need a row only while the grid holds rows; and prints rows
// as a plain-text listing.
//
// Grid layout, as a flex grid has it: row 0 is the heading row (the table's
// horizontal header), data row k (from 1) is table row k - 1 and shows item
// k of Datos. An empty list shows one blank data row.
//
//   clsControladorGrid grid;
//   grid.AddCampoSeleccion(1);
//   grid.AddControlDependiente("Cmd", 2);
//   grid.AddColumna(1, 1200, 3);
//   grid.Inicializar(&pantallas, &sql, &bd, &objetos, form, "LISTA_DECLARANTES", "LST01_ITEM", "C", table);
//   grid.ValoresSeleccion_RESET();
//   grid.ValoresSeleccion_ADD(nif);
//   grid.CargarGrid(*core::Coleccion::create());

#include "core/Coleccion.h"

#include <QString>

class QTableWidget;
class QWidget;

namespace database {
class clsGestorConexSQL;
class clsInterfazAlmacDAO36;
}  // namespace database
namespace objects {
class clsgestorObjetos;
}

namespace screens {

class clsGestorPantallas;

class clsControladorGrid {
public:
    clsControladorGrid();

    core::ColeccionPtr Datos;  // the loaded object values, in query order
    QString strIdioma = QStringLiteral("C");

    void ValoresSeleccion_ADD(const core::Variant &p_varValor);
    void ValoresSeleccion_RESET();
    // Width in twips (0 hides the column) and the flex grid's alignment code
    // (0-2 left, 3-5 centre, 6-8 right, 9 general) of grid column p_lngColumna
    // (from 1); applied by Inicializar.
    void AddColumna(int32_t p_lngColumna, int32_t p_lngAncho, int32_t p_lngAlineacion);
    // Binds the controller to its collaborators (not owned) and completes
    // the conditions with their database fields.
    void Inicializar(clsGestorPantallas *p_GestorPantallas, database::clsGestorConexSQL *p_GestorConexionesSQL,
                     database::clsInterfazAlmacDAO36 *p_GestorAlmacenamiento,
                     objects::clsgestorObjetos *p_GestorObjetos, QWidget *p_Form, const QString &p_strConexion,
                     const QString &p_strItem, const QString &p_strIdioma, QTableWidget *p_Grid);
    int32_t lngFilas() const;
    // The selected data row (from 1); 0 when none.
    int32_t lngFilaSeleccionada() const;
    // A condition of the query: the SQL mapping writes the value as database
    // text and accepts only fields of the table and operators of its fixed
    // set. p_strCampo names the field when the condition is added after
    // Inicializar.
    void AddCondicionConsulta(const QString &p_strCampoItem, const QString &p_strOperando,
                              const core::Variant &p_varValor, const QString &p_strCampo = {});
    void RemoveCondicionConsulta(const QString &p_strCampoItem);
    void AddControlDependiente(const QString &p_strNombre, int16_t p_intIndex);
    void AddCampoSeleccion(int16_t p_intNumero);

    // Loads the list and shows it; p_CamposOrden holds field names or
    // {CAMPO, TIPO_ORDEN} items.
    core::Variant CargarGrid(core::Coleccion &p_CamposOrden, bool p_booFilaTopRow = false);
    core::Variant CargarFlexGrid(QTableWidget *p_Grid, core::Coleccion &p_Datos,
                                 objects::clsgestorObjetos &p_GestorObjetos, const QString &p_strObjeto,
                                 const QString &p_strIdioma);
    // Prints the object values as a listing laid out like the grid: its
    // visible columns, a heading line, numbered rows, up to two titles and
    // optional totals, in a fixed-pitch font on the current printer.
    core::Variant ImprimirFlexGrid(const QString &p_strTitulo, const QString &p_strTitulo2, QTableWidget *p_Grid,
                                   core::Coleccion &p_Datos, objects::clsgestorObjetos &p_GestorObjetos,
                                   const QString &p_strObjeto, const QString &p_strIdioma,
                                   core::Coleccion &p_colTotales, bool p_booHorizontal, int32_t p_lngTama = 7);
    void SeleccionarFilaGrid(QTableWidget *p_Grid, int32_t p_lngNum);

    // The flex grid's column settings as the table keeps them.
    static int32_t ColAlignment(const QTableWidget *grid, int columna);
    static void setColAlignment(QTableWidget *grid, int columna, int32_t codigo);
    // Width in twips; 0 for a hidden column.
    static int32_t ColWidth(const QTableWidget *grid, int columna);
    static void setColWidth(QTableWidget *grid, int columna, int32_t twips);

private:
    // Loads the rows into p_Datos, the collection of this load.
    bool CargarListaGrid(core::Coleccion &p_Datos, core::Coleccion &p_CamposOrden);
    int32_t lngBuscarFilaSeleccion() const;
    void HabilitarControlesDependientes(bool enabled);
    void AplicarColumnas();

    core::ColeccionPtr m_valoresSeleccion = core::Coleccion::create();
    core::ColeccionPtr m_camposSeleccion = core::Coleccion::create();
    core::ColeccionPtr m_controlesDependientes = core::Coleccion::create();
    core::ColeccionPtr m_condiciones = core::Coleccion::create();
    core::ColeccionPtr m_columnas = core::Coleccion::create();

    clsGestorPantallas *m_gestorPantallas = nullptr;
    database::clsGestorConexSQL *m_gestorConexiones = nullptr;
    database::clsInterfazAlmacDAO36 *m_almacen = nullptr;
    objects::clsgestorObjetos *m_gestorObjetos = nullptr;
    QWidget *m_form = nullptr;
    QTableWidget *m_grid = nullptr;
    QString m_conexion;
    QString m_item;
};

}  // namespace screens
