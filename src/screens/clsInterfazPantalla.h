#pragma once
// The control bindings of one screen (its rows of INTERFACES_PAN, keyed by
// object and property) and the transfers between a form's controls and the
// object values of a data set. Every transfer goes through all bindings:
// a binding that fails shows its box, is skipped, and the transfer reports
// False at the end.

#include "core/Coleccion.h"

#include <QString>

#include <memory>
#include <vector>

class QObject;
class QWidget;

namespace objects {
class clsgestorObjetos;
}

namespace screens {

class clsFormato;
class clsGestorPantallas;

class clsInterfazPantalla : public core::Objeto {
    struct VinculoFijo;

public:
    // The bindings and effective formats read for one run over many rows
    // (one grid fill), so each binding is parsed and completed once rather
    // than once per row. Only a binding read without any box is kept: any
    // other is read again for every row, showing its boxes as before. Made
    // empty; filled on first use.
    class CacheFilas {
    public:
        CacheFilas();
        ~CacheFilas();

    private:
        friend class clsInterfazPantalla;
        std::vector<std::unique_ptr<VinculoFijo>> vinculos;
    };

    // The owning manager: gives the binding keys and the named formats. Not
    // owned.
    clsGestorPantallas *GestorPantallas = nullptr;
    // Binding rows (the eight texts of INTERFACES_PAN by position), keyed by
    // the binding key of their object and property, in load order.
    core::ColeccionPtr Controles = core::Coleccion::create();
    QString strPantalla;

    QString strKey() const { return strPantalla; }

    // The display texts of every binding, in binding order, joined by tabs.
    QString strMEM_GRID(core::Coleccion &p_Valores, objects::clsgestorObjetos &p_GestorObjetos,
                        clsGestorPantallas *p_GestorPantallas, const QString &p_strIdioma);
    // The same line, reusing what the cache holds from earlier rows.
    QString strMEM_GRID(core::Coleccion &p_Valores, objects::clsgestorObjetos &p_GestorObjetos,
                        clsGestorPantallas *p_GestorPantallas, const QString &p_strIdioma, CacheFilas &p_Cache);
    // Appends the display text of every binding to the list (nothing when
    // the list is null).
    void MEM_LIST(core::Coleccion &p_Valores, objects::clsgestorObjetos &p_GestorObjetos,
                  clsGestorPantallas *p_GestorPantallas, const QString &p_strIdioma,
                  core::Coleccion *p_colValoresListado);
    // Sets up every bound control from its effective format, with the
    // property's description as its tool tip.
    bool booPAN_INI(QWidget *p_Form, objects::clsgestorObjetos &p_GestorObjetos, const QString &p_strIdioma);
    // Writes the display text of every bound property into its control.
    bool booMEM_PAN(QWidget *p_Form, core::Coleccion &p_Valores, objects::clsgestorObjetos &p_GestorObjetos,
                    const QString &p_strIdioma);
    // Reads every bound control back into the object values; False when any
    // binding failed (a missing control, an object not in the data set, a
    // value that could not be stored, a typed number beyond the range of its
    // memory type, which leaves the stored value as it was).
    bool booPAN_MEM(QWidget *p_Form, core::Coleccion &p_Valores, objects::clsgestorObjetos &p_GestorObjetos,
                    const QString &p_strIdioma);
    // The control bound to the property; p_Control untouched on failure.
    bool booObtenerControl(QWidget *p_Form, const QString &p_strObjeto, const QString &p_strPropiedad,
                           QObject *&p_Control);

    // The format a transfer uses for one binding: the named format (when
    // FORMATO is not empty) completed from the object definition.
    void FormatoEfectivo(const QString &p_strObjeto, const QString &p_strPropiedad, const QString &p_strFormato,
                         objects::clsgestorObjetos &p_GestorObjetos, clsFormato &p_Fto);

private:
    enum class Modo { Inicializar, MemPan, PanMem, Grid, Lista };
    bool Transferir(Modo modo, QWidget *p_Form, core::Coleccion *p_Valores, objects::clsgestorObjetos &p_GestorObjetos,
                    const QString &p_strIdioma, QString *p_strLinea, core::Coleccion *p_colValoresListado,
                    CacheFilas *p_Cache = nullptr);
};

using clsInterfazPantallaPtr = std::shared_ptr<clsInterfazPantalla>;

}  // namespace screens
