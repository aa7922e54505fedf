#pragma once
// What the annex list windows of a declaration (partners, participants,
// activities outside the territory and attribution entities) share: a grid
// of one annex over its list connection, reloaded from the database after
// every change and reselected by the record's key; the editing of a record
// in its modal screen; and its removal after a confirmation. The windows
// hold the summary's own "DECLARANTE" and "DECLARACION" object values.

#include "core/Coleccion.h"
#include "screens/clsControladorGrid.h"

#include <QString>
#include <functional>
#include <vector>

class QFrame;
class QLabel;
class QRect;
class QTableWidget;
class QWidget;

namespace corvane::forms {
class Formulario;
}

namespace corvane::forms::ListaAnexos {

// The record class and editing screen of one annex.
struct Registro {
    QString strObjeto;    // name in the data sets: "SOCIO"
    QString strClave;     // the key property of its object value: "NIF"
    QString strPantalla;  // its editing screen: "F_SOCIO"
    // Loads the stored record of the key into the new values (defaults
    // for an empty key); false when the row is not there.
    std::function<bool(const core::ColeccionPtr &p_Valores, const core::ColeccionPtr &p_Declaracion,
                       const core::ColeccionPtr &p_Declarante, const QString &p_strClave)>
        booBAS_MEM;
    std::function<bool(const core::ColeccionPtr &p_Valores, const core::ColeccionPtr &p_Declaracion,
                       const core::ColeccionPtr &p_Declarante, const QString &p_strIdioma)>
        booELIMINAR;
};

// The annex of a record class: its object's name, key property and
// editing screen, its loads and removals made by a new Clase each time.
template <class Clase>
Registro RegistroDe(const QString &p_strObjeto, const QString &p_strClave, const QString &p_strPantalla) {
    Registro r;
    r.strObjeto = p_strObjeto;
    r.strClave = p_strClave;
    r.strPantalla = p_strPantalla;
    r.booBAS_MEM = [](const core::ColeccionPtr &v, const core::ColeccionPtr &dec, const core::ColeccionPtr &decl,
                      const QString &clave) { return Clase().booBAS_MEM(v, dec, decl, clave); };
    r.booELIMINAR = [](const core::ColeccionPtr &v, const core::ColeccionPtr &dec, const core::ColeccionPtr &decl,
                       const QString &idioma) { return Clase().booELIMINAR(v, dec, decl, idioma); };
    return r;
}

struct Columna {
    int32_t lngColumna, lngAncho, lngAlineacion;
};

// One annex grid and its controller.
class GridAnexo {
public:
    // The controller set up in the lists' order: selection column,
    // dependent buttons ("Cmd" of the indices), columns, the declaration's
    // two query conditions (declarant's NIF, declaration name), then the
    // connection and list item on the working database.
    void Inicializar(QWidget *p_Form, QTableWidget *p_Grid, int16_t p_intCampoSeleccion,
                     std::initializer_list<int16_t> p_Botones, const std::vector<Columna> &p_Columnas,
                     const core::Coleccion &p_Datos, const QString &p_strConexion, const QString &p_strItem,
                     const QString &p_strIdioma);
    // Reloads the rows and selects the row of the key (trimmed, upper-cased),
    // else the first.
    void CargarGrid(const QString &p_strClave);
    // The property of the selected row's item, empty when no row is chosen.
    QString strClaveSeleccionada(const QString &p_strPropiedad) const;
    // The grid's current cell is empty (the blank row of an empty list).
    bool booCeldaActualVacia() const;

    screens::clsControladorGrid controlador;
    QTableWidget *grid = nullptr;
    QString strIdioma = QStringLiteral("C");
};

// A double click on a listed row (not the blank row of an empty list)
// runs p_Modificar, the window's Modify; what fails there has had its box.
void ModificarConDobleClic(QWidget *p_Form, GridAnexo &p_Grid, const std::function<void()> &p_Modificar);

// The emblem "imgEscudo" in the frame's corner and the header "lblDat_0"
// (bold, boxed, pale yellow) at the place given, which the window fills
// with the header text it is handed.
QLabel *CrearCabecera(QFrame *p_Marco, const QRect &p_Lugar);

// New (empty key) or Modify (the key of the selected row): opens the
// record's editing screen over the window's declarant and declaration,
// p_Preparar completing its contract, and gives the key to select after
// the reload: the saved record's, or the one given. A record that no
// longer loads (removed meanwhile) opens no screen.
QString strEditar(const Registro &p_Registro, QWidget *p_Padre, const core::Coleccion &p_Datos,
                  const QString &p_strIdioma, const QString &p_strClave,
                  const std::function<void(Formulario &)> &p_Preparar = {});
// Asks the question (message "PAN" p_lngMensaje, Yes/No) under the title
// and, on Yes, removes the record of the key (a failure shows the record
// class's box). True when the user answered Yes.
bool booBorrar(const Registro &p_Registro, const core::Coleccion &p_Datos, const QString &p_strIdioma,
               const QString &p_strClave, int32_t p_lngMensaje, const QString &p_strTitulo);

// A child window of the main window without a close box, or, without a
// main window, a window of its own.
void PrepararVentana(QWidget *p_Form);

}  // namespace corvane::forms::ListaAnexos
