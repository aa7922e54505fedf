#pragma once
// The screen manager: loads the three screen tables of the reference
// database once (formats, bindings, captions) and acts on a screen's bound
// controls by object and property.
//
//   clsGestorPantallas gp;
//   if (!gp.booCargarGestorPantallas(referenceDatabase)) ...;   // ends start-up
//   gp.Definiciones->Item("F_DECLARANTE").as<clsDefinicionPantalla>()->booInicializarPantalla(form, "C");
//   gp.InicializarInterfaz(form, objetos, "F_DECLARANTE", "C");
//   gp.DesHabilitar("DECLARANTE", "NIF", form, "F_DECLARANTE");

#include "core/Coleccion.h"

#include <QString>
#include <memory>

class QObject;
class QWidget;

namespace objects {
class InterfazAlmacenamiento;
class clsgestorObjetos;
}  // namespace objects

namespace screens {

class F_INICIO;
class clsFormato;

class clsGestorPantallas {
public:
    clsGestorPantallas();
    ~clsGestorPantallas();
    clsGestorPantallas(const clsGestorPantallas &) = delete;
    clsGestorPantallas &operator=(const clsGestorPantallas &) = delete;

    core::ColeccionPtr Interfaces;  // clsInterfazPantalla by screen name
    core::ColeccionPtr Interfaces_Campos;
    core::ColeccionPtr Interfaces_CamposOrdenacion;
    core::ColeccionPtr Interfaces_Tablas;
    core::ColeccionPtr Definiciones;  // clsDefinicionPantalla by screen name
    core::ColeccionPtr Definiciones_Campos;
    core::ColeccionPtr Definiciones_CamposOrdenacion;
    core::ColeccionPtr Definiciones_Tablas;
    core::ColeccionPtr Formatos;  // clsFormato by format name (upper case)
    core::ColeccionPtr Formatos_Campos;
    core::ColeccionPtr Formatos_CamposOrdenacion;
    core::ColeccionPtr Formatos_Tablas;

    // Loads formats, then bindings, then captions; a failed step skips the
    // later ones. True when all three loaded.
    bool booCargarGestorPantallas(objects::InterfazAlmacenamiento &p_InterfazAlmacenamiento);

    // A new start-up window, created and not yet shown; the caller owns it.
    void ObtenerPantallaInicio(std::unique_ptr<F_INICIO> &p_Form);
    // Shows the pick list modally: True with the chosen code and
    // description, False with both emptied.
    bool booDesplegarListaDescripciones(const core::ColeccionPtr &p_Lista, const QString &p_strIdioma,
                                        QString &p_strCodigo, QString &p_strDescripcion,
                                        const QString &p_strTitulo = QStringLiteral("Orbeldia"), int32_t p_lngAncho = 0,
                                        int32_t p_lngAlto = 0, bool p_booOrdenable = true,
                                        const QString &p_strCaptionOption1 = {},
                                        const QString &p_strCaptionOption2 = {});

    // Operations on the control bound to an object property on a screen;
    // they never fail towards the caller and skip what the control lacks.
    void Enfocar(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                 const QString &p_strInterfaz);
    void Habilitar(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                   const QString &p_strInterfaz);
    // Disables it, takes it out of the tab order and, on the formatted text
    // box, shows the pale yellow of a disabled box.
    void DesHabilitar(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                      const QString &p_strInterfaz);
    void Vaciar(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                const QString &p_strInterfaz);
    void EnviarValor(const QString &p_strObjeto, const QString &p_strPropiedad, const core::Variant &p_strValor,
                     QWidget *p_Form, const QString &p_strInterfaz);
    // True with the bound control; False with p_Control null.
    bool booObtenerReferenciaControl(QWidget *p_Form, const QString &p_strInterfaz, const QString &p_strObjeto,
                                     const QString &p_strPropiedad, QObject *&p_Control);
    // Gives every control with a language its language, then sets up every
    // bound control of the screen from its format.
    void InicializarInterfaz(QWidget *p_Form, objects::clsgestorObjetos &p_GestorObjetos, const QString &p_strInterfaz,
                             const QString &p_strIdioma);

    // OBJETO_PROPIEDAD, both trimmed and upper-cased.
    QString strClaveCampoInterfaz(const QString &p_strObjeto, const QString &p_strPropiedad) const;
    // True for a blank name or the name of a loaded format.
    bool booExisteFormato(const QString &p_strFormato) const;
    // Copies the named loaded format into p_Fto (all but
    // lngNumeroMaximoDigitos); a name not loaded shows a box and leaves p_Fto.
    void CopiarFormato(const QString &p_strFto, clsFormato &p_Fto);

    // The pale yellow of a disabled formatted text box.
    static constexpr int kColorDeshabilitadoR = 255, kColorDeshabilitadoG = 255, kColorDeshabilitadoB = 192;

private:
    bool CargarFormatos(objects::InterfazAlmacenamiento &almacen);
    bool CargarInterfaces(objects::InterfazAlmacenamiento &almacen);
    bool CargarDefiniciones(objects::InterfazAlmacenamiento &almacen);
    template <class Fila>
    bool CargarTabla(objects::InterfazAlmacenamiento &almacen, core::Coleccion &destino, core::Coleccion &campos,
                     core::Coleccion &tablas, core::Coleccion &orden, const QString &titulo, Fila &&fila);
    template <class Accion>
    void ActuarSobreControl(const QString &objeto, const QString &propiedad, QWidget *form, const QString &interfaz,
                            Accion &&accion);

    core::ColeccionPtr Opciones;  // always empty: no load has a condition
};

}  // namespace screens
