#pragma once
// The main window: the frame that holds the declarant and declaration lists
// and the summary screens as child windows, with the program's menus
// (declarants, language, backup and restore, attached documents, help and
// contact), the status bar with the version, and the current language. The
// data screens reach it as the program's first open form (Principal) and
// call its field-enabling operations. Closing it closes every child window
// and then releases every manager of the run.

#include "core/Coleccion.h"
#include "objects/NombresObjetos.h"

#include <QList>
#include <QMainWindow>
#include <QString>

class QAction;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

namespace corvane::forms {

class Formulario;

class Mdi : public QMainWindow {
    Q_OBJECT
public:
    explicit Mdi(QWidget *parent = nullptr);
    ~Mdi() override;

    // The program's main window while one is open.
    static Mdi *Principal();

    // The current language: "E" Basque, "C" Spanish. Setting trims and
    // upper-cases; anything but "E" is Spanish.
    QString strIdioma() const { return m_strIdioma; }
    void setStrIdioma(const QString &p_strIdioma);

    // Opens the declarant list on the declarant, after releasing every
    // declarant lock of this workstation.
    void ListaDeclarantes(const core::ColeccionPtr &p_Declarante);
    // Opens a declarant's declaration list; p_OtrosDatos may be null.
    void ListaDeclaraciones(const core::ColeccionPtr &p_Declarante, const core::ColeccionPtr &p_Cabecera,
                            const core::ColeccionPtr &p_OtrosDatos);

    // The field-enabling operations, on the calling screen (its property
    // "strNombre" names it; its labels lblPartida_n carry a property "Tag").
    void HabilitarSegunTabla(QWidget *p_Form, core::Coleccion &p_Datos);
    void HabilitarControl(core::Coleccion &p_Col, bool p_booEnabled, QWidget *p_Form, core::Coleccion &p_DatosDec,
                          bool p_booSi = false);
    void CargarNumerosPartida(QWidget *p_Form, const QString &p_strObjeto = objects::kDeclaracion);
    void HabilitarSegunEpigrafe(QWidget *p_Form, core::Coleccion &p_Datos);

    QMdiArea *area() const { return m_area; }
    // Shows a form as a child window; the window owns it from then on.
    void MostrarHijo(std::unique_ptr<Formulario> p_Form);
    // The text of status panel 1.
    QString strTextoPanel() const;
    // The version text: label and version, or version and label in Basque.
    QString strPanelVersion() const;

    // The commands of the menus, as the menus run them.
    void CambiarIdioma(const QString &p_strIdioma);
    void AbrirDeclarantes();
    void HacerCopia();
    void RecuperarCopia();
    void AbrirAyuda(const QString &p_strPagina);
    void AbrirContacto();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void CrearMenus();
    void Cargar();
    void Recaptionar();
    void MarcarIdioma();
    void MostrarEscudo();
    void AbrirDocumento(int p_intTipo);
    void HijoActivado(QMdiSubWindow *p_Hijo);
    QAction *accion(const QString &p_strNombre) const;

    QString m_strIdioma = QStringLiteral("C");
    bool m_booActivado = false;
    bool m_booCargado = false;
    QMdiArea *m_area;
    QLabel *m_panelVersion;
    QList<QMenu *> m_menusPrincipales;
    QList<QAction *> m_accionesHijo;  // a child's menus standing in the bar
};

}  // namespace corvane::forms
