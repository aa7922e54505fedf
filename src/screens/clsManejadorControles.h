#pragma once
// What one form asks of its control manager: chosen controls follow the
// form's resizing (stretching and moving by the change of size divided by a
// proportion, from the geometry they had when registered); chosen controls
// remember their values between runs in an INI file; a snapshot of every
// control's enabled state can be taken and set back; every control can be
// disabled at once. Geometry is in pixels. The manager keeps no reference to
// the form: each call is given it and finds its controls by name and index.

#include "core/Coleccion.h"
#include "screens/clsMiniGesObj.h"

#include <QString>

class QWidget;

namespace screens {

class clsManejadorControles {
public:
    // The INI file is named after the library that holds the class, beside
    // the program: Trimbal_ZIZADA.INI.
    explicit clsManejadorControles(const QString &nombreBiblioteca = QStringLiteral("Trimbal_ZIZADA"));

    QString strFicheroConfiguracion;

    void InicializarFormularioNormal(QWidget *p_Form);
    void InicializarFormularioMdiChild(QWidget *p_Form, int32_t p_lngWidth, int32_t p_lngHeight);
    void AsignarControlAdaptable(QWidget *p_Control, bool p_booControlarAncho, bool p_booControlarAlto,
                                 bool p_booDesplazarHorizontal, bool p_booDesplazarVertical,
                                 int32_t p_lngProporcionAncho, int32_t p_lngProporcionAlto);
    void AsignarControlConMemoria(QObject *p_Control, const QString &p_strSeccion, const QString &p_strVariable,
                                  const QString &p_strVDefecto);
    void CargarControlesConMemoria(QWidget *p_Form);
    void GuardarControlesConMemoria(QWidget *p_Form);
    void Resize(QWidget *p_Form);
    void GuardarEstadoControles(QWidget *p_frmForm);
    void RecuperarEstadoControles(QWidget *p_frmForm);
    void DeshabilitarControles(QWidget *p_frmForm);

    int32_t anchoInicial() const { return m_anchoInicial; }
    int32_t altoInicial() const { return m_altoInicial; }
    int adaptables() const { return m_adaptables->Count(); }
    int conMemoria() const { return m_conMemoria->Count(); }

    // A registered value moved by a change of form size: the division first,
    // in double precision, then the nearest whole number (halves to even).
    static int32_t ajustar(int32_t registrado, int32_t cambio, int32_t proporcion);

private:
    bool booInicializado();
    void ObtenerNombreIndice(QObject *control, QString &nombre, int32_t &indice);
    void ResizeControl(QWidget *form, core::Coleccion &registro, int32_t dW, int32_t dH);
    QObject *buscar(QWidget *form, const QString &nombre, int32_t indice);
    QString strLeerINI(const QString &fichero, const QString &seccion, const QString &clave, const QString &defecto);
    void EscribirINI(const QString &fichero, const QString &seccion, const QString &clave, const QString &valor);
    void definirObjetos();

    int32_t m_anchoInicial = -1;
    int32_t m_altoInicial = -1;
    clsMiniGesObj m_store;
    core::ColeccionPtr m_adaptables = core::Coleccion::create();
    core::ColeccionPtr m_conMemoria = core::Coleccion::create();
    core::ColeccionPtr m_estados = core::Coleccion::create();
};

}  // namespace screens
