#pragma once
// The frame of the modal data screens: a dialog that receives its data set
// (Datos) from its opener, fills its controls through the screen manager
// under its own screen name, runs its page rules and, on acceptance, copies
// the controls back, saves and hands back what it saved (DatosGrabados,
// null when nothing was saved).
//
// FormularioDatos holds what every data screen shares: the load steps, the
// transfers, Enter as Tab, the header labels and the builders of the
// control arrays (ctlSino_n, chk_n, txt_n, lblPartida_n whose property "Tag"
// names the property of the box beside it). FormularioSeccion adds what the
// section pages of a declaration share: the declaration record, the rule
// refresh under the relation tables and the accept and cancel buttons.
//
// Every step traps its own run-time errors: an information box titled with
// the step ("Carga de Pantalla", "PAN->MEM", "MEM->PAN", "Controles entre
// Marcas", the buttons' title) and the next step runs.

#include "corvane/forms/Abridor.h"
#include "corvane/lib/clsDeclaracion.h"

#include <QDialog>

class QBoxLayout;
class QCheckBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;

namespace objects {
class clsgestorObjetos;
}

namespace validation {
class clsGestorValidar036;
}

namespace screens {
class chkSiNo;
class ctlTextBox;
}  // namespace screens

namespace corvane::forms {

class FormularioDatos : public QDialog, public Formulario {
    Q_OBJECT
    Q_PROPERTY(QString strNombre MEMBER strNombre)
public:
    FormularioDatos(const QString &p_strNombre, QWidget *parent);
    QWidget *Ventana() override { return this; }

    // The screen's name: its form name, key of its screen definition and
    // bindings, and its value in the page table.
    QString strNombre;

    // The screen into the data set and back, through the bindings of the
    // screen. MEM_PAN holds booCargando while it writes the controls. False
    // when a binding failed (its box was shown).
    virtual bool PAN_MEM(core::Coleccion &p_Datos);
    virtual bool MEM_PAN(core::Coleccion &p_Datos);

protected:
    void showEvent(QShowEvent *event) override;
    // Whether Enter moves on as Tab does; a screen that leaves Enter to its
    // controls says no.
    virtual bool booIntroComoTab() const { return true; }

    // The screen's load, run once when it is first shown.
    virtual void Cargar() = 0;
    // Load steps shared by every data screen.
    void CargarTitulos();         // captions of the screen definition
    void CargarInterfaz();        // bindings and formats
    void CargarNumerosPartida();  // box numbers beside the boxes
    void IdiomaSiNo();            // language of the yes/no controls
    void CargarCabecera();        // declarant and activity labels
    // The five in that order, as the section pages load.
    void CargarPasosSeccion();
    // The main window's field-enabling rules on this screen.
    void HabilitarSegunTabla();
    void HabilitarSegunEpigrafe();

    // The property of a declaration box as the screen manager sees it.
    void Habilitar(const QString &p_strPropiedad);
    void DesHabilitar(const QString &p_strPropiedad);
    void Enfocar(const QString &p_strPropiedad);
    void Vaciar(const QString &p_strPropiedad);
    // The control bound to a declaration property on this screen, or null.
    QObject *Control(const QString &p_strPropiedad);
    // The object manager of the run (raises when there is none).
    static objects::clsgestorObjetos &Objetos();
    // The form-036 validation manager of the run (raises when there is none).
    static validation::clsGestorValidar036 &Validador036();
    // The declarant is a natural person, a community of property or a
    // civil company; a test that fails counts as such (a box titled p_strTitulo).
    bool booDeclarantePersonal(const QString &p_strTitulo);
    // The declaration's object value in the data set (raises when absent).
    core::ColeccionPtr Declaracion() const;
    QString strValor(const QString &p_strPropiedad) const;
    void AsignarValor(const QString &p_strPropiedad, const QString &p_strValor);

    // Builders of the control arrays; each widget is named after its array
    // and index and placed by the caller.
    screens::chkSiNo *SiNo(int p_intIndice, QWidget *p_Padre);
    QCheckBox *Casilla(int p_intIndice, QWidget *p_Padre);
    screens::ctlTextBox *Caja(int p_intIndice, QWidget *p_Padre);
    QLabel *Partida(int p_intIndice, const QString &p_strTag, QWidget *p_Padre);
    QLabel *Etiqueta(const QString &p_strNombre, int p_intIndice, const QString &p_strTexto, QWidget *p_Padre);
    QGroupBox *Marco(int p_intIndice, const QString &p_strTitulo, QWidget *p_Padre);
    QPushButton *Boton(const QString &p_strNombre, int p_intIndice, const QString &p_strTexto, QWidget *p_Padre);
    // One row of a grid: box-number label, question, control.
    static void Fila(QGridLayout *p_Rejilla, int p_intFila, QLabel *p_Partida, QLabel *p_Pregunta, QWidget *p_Control);
    // A frame of yes/no questions: row i holds lblPartida_(primera etiqueta
    // + i) tagged with the property, lbl_(primera pregunta + i) and
    // ctlSino_(primer control + i).
    QGroupBox *MarcoSiNo(int p_intMarco, const QStringList &p_Propiedades, const QStringList &p_Preguntas,
                         int p_intPrimerControl, int p_intPrimeraEtiqueta, int p_intPrimeraPregunta, QWidget *p_Padre);
    // The header frame fra_n with the declarant (lblDat_0), declaration
    // name (lblDat_2) and activity (lblDat_3) rows.
    QGroupBox *Cabecera(int p_intIndiceMarco, QWidget *p_Padre);

    // Handlers of the control arrays; the defaults do nothing.
    virtual void AlCambiarSiNo(int /*p_intIndice*/) {}
    virtual void AlCambiarCasilla(int /*p_intIndice*/) {}
    virtual void AlCambiarTexto(int /*p_intIndice*/) {}
    virtual void AlPerderFocoTexto(int /*p_intIndice*/) {}

    bool booCargando = false;

private:
    bool m_booCargado = false;
};

class FormularioSeccion : public FormularioDatos {
    Q_OBJECT
public:
    FormularioSeccion(const QString &p_strNombre, QWidget *parent);

protected:
    // How the page accepts: save as it stands, validate first, or (the first
    // VAT page) only keep the screen in memory.
    enum class Aceptacion { Grabar, ValidarYGrabar, SoloMemoria };

    // The frame's rule refresh: the screen into memory, the relation tables
    // on the declaration, the result back on screen. Nothing while loading.
    virtual void ControlesEntreMarcas();
    void AlCambiarSiNo(int p_intIndice) override;

    // The buttons cmd_0 (Accept, or Next) and cmd_1 (Cancel), with the
    // error title of their click handler, in a row at the foot of p_Caja
    // (returned, for a page's further buttons).
    QBoxLayout *Botones(QBoxLayout *p_Caja, const QString &p_strTituloError, bool p_booCancelar = true);
    virtual void cmd_Click(int p_intIndice);
    // Accept: DatosGrabados null; the screen into memory (a failed copy
    // stops here, so the stored values never overwrite what was typed);
    // the validation of the page; the confirmation; the save.
    void Aceptar();
    // Where the failing box of a validation gets the focus.
    virtual void EnfocarError(const QString &p_strPropiedad);
    // Asked after a valid page, before it is saved; the default asks nothing.
    virtual bool booConfirmar() { return true; }

    Aceptacion m_aceptacion = Aceptacion::ValidarYGrabar;
    QString m_strTituloBotones = QStringLiteral("cmd_click");
    clsDeclaracion objDeclaracion;
    QPushButton *m_cmdAceptar = nullptr;
    QPushButton *m_cmdCancelar = nullptr;
};

// The item variant of the frame: one record of an annex list (a partner,
// an entity, a participant, an activity abroad), saved through the item's
// own record class. No box numbers and no rule refresh; a fixed window
// opened centred, whose close box acts as Cancel. Datos holds "DECLARANTE"
// and "DECLARACION", and the item under its object name when an existing
// item is edited.
//
// The saved item is always a copy of the screen in a fresh data set (a new
// item object at its defaults, then the boxes), so a property that no box
// carries is saved at its default unless the screen derives it.
class FormularioElemento : public FormularioDatos {
    Q_OBJECT
public:
    FormularioElemento(const QString &p_strNombre, const QString &p_strObjeto, const QString &p_strClave,
                       QWidget *parent);

    // The screen into a fresh data set: a new item object, the opener's
    // declarant and declaration (the same objects, not copies), the screen's
    // own derived values, the boxes.
    bool PAN_MEM(core::Coleccion &p_Datos) override;
    // Also counts the screen as unchanged afterwards.
    bool MEM_PAN(core::Coleccion &p_Datos) override;

    void cmd_Click(int p_intIndice);

    // The item's object name ("SOCIO") and the property of its key box.
    const QString strObjeto;
    const QString strClave;

protected:
    // The record class of the item.
    virtual bool booNuevo(core::Coleccion &p_Valores) = 0;
    virtual bool booValidar(core::Coleccion &p_Datos, QString &p_strPropiedad) = 0;
    virtual bool booGrabar(core::Coleccion &p_Datos) = 0;

    // Steps of the screen's own. Load: after the bindings, for an existing
    // item (after its key box is disabled), before and after the filling.
    virtual void TrasInterfaz() {}
    virtual void AlAbrirExistente() {}
    virtual void AntesDeMostrar() {}
    virtual void TrasMostrar() {}
    // PAN_MEM: values derived before the boxes are copied (province codes)
    // and after (heading number, marks); MEM_PAN: before the boxes are written.
    virtual void AntesDeCopiar(core::Coleccion & /*p_Datos*/) {}
    virtual void TrasCopiar(core::Coleccion & /*p_Datos*/) {}
    virtual void AntesDeEscribir(core::Coleccion & /*p_Datos*/) {}
    // Runs before the screen is copied on Accept; false stops the acceptance.
    virtual bool booAntesDeAceptar() { return true; }
    // Where the failing property of a validation gets the focus.
    virtual void EnfocarError(const QString &p_strPropiedad) { EnfocarElemento(p_strPropiedad); }

    void Cargar() override;
    // The screen redrawn from a copy of itself, as each box's conversions
    // make it; Datos is not touched.
    void Refrescar();
    void Aceptar();

    // The item's property as the screen manager sees it on this screen.
    void HabilitarElemento(const QString &p_strPropiedad);
    void DesHabilitarElemento(const QString &p_strPropiedad);
    void EnfocarElemento(const QString &p_strPropiedad);
    screens::ctlTextBox *CajaElemento(const QString &p_strPropiedad);
    // The item object of a data set (raises when absent).
    core::ColeccionPtr Elemento(const core::Coleccion &p_Datos) const;
    screens::ctlTextBox *txt(int p_intIndice) const;

    // One box of the item screen: its label (lbl_(index + 3)), its place in
    // the grid, its pick button cmdL_n (-1: none), hidden or shown.
    struct CajaDiseno {
        int indice;
        const char *titulo;
        int fila, columna, ancho;
        int lista;
        bool oculta;
    };
    // The window: the header, the boxes in a frame, Accept and Cancel.
    void Construir(const QString &p_strTitulo, const QList<CajaDiseno> &p_Cajas, QWidget *p_Extra = nullptr);
    // The pick button n was pressed.
    virtual void cmdL_Click(int /*p_intIndice*/) {}

    bool booAlta = false;
    bool booModificado = false;
};

}  // namespace corvane::forms
