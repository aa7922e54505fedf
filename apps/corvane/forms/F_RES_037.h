#pragma once
// The summary of one form-037 declaration: a maximised child window of the
// main window without a control box. The user ticks the kind of
// modification (stored at once), opens the declarant screen and the
// form-037 data screen, prints the declaration or makes its internet filing
// file, and goes back to the declaration list with Salir.
//
// The declaration list sets Datos ("DECLARANTE", "DECLARACION",
// "OTROSDATOS") and strIdioma and shows it. Closing resets the saved-section
// progress of this declaration only (its NIF and name, taken at load).

#include "corvane/forms/Abridor.h"
#include "corvane/lib/clsDeclaracion.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;

namespace corvane::forms {

class F_RES_037 : public QWidget, public Formulario {
    Q_OBJECT
    Q_PROPERTY(QString strIdioma MEMBER strIdioma)
    Q_PROPERTY(QString strNombre MEMBER strNombre)
public:
    explicit F_RES_037(QWidget *parent = nullptr);
    QWidget *Ventana() override { return this; }
    QList<QMenu *> MenusPropios() const override;

    static inline const QString kNombrePantalla = QStringLiteral("F_RES_037");
    QString strNombre = kNombrePantalla;

    // The header, the bound marks and the activity line from Datos.
    void CargarPantalla();
    // The checks, then the print generator for paper or the internet file.
    void ImprimirDeclaracion(bool p_booInternet);
    void ModificarDeclarante();
    void OperacionesActividad();
    // Salir: a new declaration list of the same declarant, then close.
    void Salir();
    // The caption of the title line, which titles the summary's boxes.
    QString strTitulo() const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Cargar();
    void CambioMarca();

    bool booCargando = false;
    bool m_booCargado = false;
    bool m_booCerrado = false;
    clsDeclaracion objDeclaracion;
    // The declaration's progress key, taken at load.
    QString m_strNif;
    QString m_strNombreDeclaracion;
    QFrame *m_Marco = nullptr;
    QLabel *m_lblTitulo = nullptr;
    QLabel *m_lblDat = nullptr;
    QLabel *m_lblActividad = nullptr;
    QPushButton *m_cmdActividad = nullptr;
    QPushButton *m_cmdSalir = nullptr;
    QCheckBox *m_chk[2] = {};
    QMenu *m_Mnu = nullptr;
};

}  // namespace corvane::forms
