#pragma once
// The activities section of a form-036 declaration: the declarant's main
// activity (ACT_PPAL_*) and the heading of the activity declared (EPI_*),
// chosen only in their two choosers and cleared by their two buttons; the
// heading only for a natural person, a community of property or a civil
// company. Accept validates the section and saves the declaration.
//
// The opener (the summary) puts its own "DECLARANTE", "DECLARACION" and
// "OTROSDATOS" into Datos, sets strIdioma, shows the screen modally and
// reads DatosGrabados. An accepted choice is saved by its chooser at once.

#include "corvane/forms/FormularioDatos.h"

class QLabel;
class QPushButton;

namespace corvane::forms {

class F_ACTIVIDADES : public FormularioDatos {
    Q_OBJECT
public:
    explicit F_ACTIVIDADES(QWidget *parent = nullptr);

    QPushButton *cmd(int i) const { return m_cmd[i]; }
    QLabel *lblActividad(int i) const { return m_lblActividad[i]; }
    // 0 heading chooser, 1 main-activity chooser, 2 Accept, 3 Cancel,
    // 4 clear the main activity, 5 clear the heading.
    void cmd_Click(int p_intIndice);

protected:
    void Cargar() override;

private:
    // The main activity's printed code from the epigraph store, then the
    // objects onto the labels.
    void MostrarActividades();
    void Aceptar();
    void ElegirActividadPrincipal();
    void ElegirActividadObjeto();
    // Opens a chooser over this screen's objects (first read back from the
    // labels when p_booLeerPantalla); p_booAceptada tells whether it stored
    // a choice. Otherwise the declaration is read again when p_strCodigo
    // is not 0.
    void Elegir(const QString &p_strPantalla, const QString &p_strTitulo, bool p_booLeerPantalla,
                const QString &p_strCodigo, const std::function<bool(Formulario &)> &p_booAceptada);
    // The stored declaration in place of the one in memory; false (memory
    // kept) when it cannot be read.
    bool booRecargar();

    QPushButton *m_cmd[6];
    QLabel *m_lblActividad[4];
};

}  // namespace corvane::forms
