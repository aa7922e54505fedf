#pragma once
// The debug window: a list of texts (the statements a record class is about
// to run) or a grid of code, description and value rows (an object's
// properties), shown modally. Its check box turns debug mode off for the
// rest of the run. Shown only through B_Degub::MostrarDepuracion, once
// InstalarVisor has made it the debug viewer.

#include "core/Coleccion.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTableWidget;

namespace corvane::forms {

class F_DEBUG : public QDialog {
    Q_OBJECT
public:
    explicit F_DEBUG(QWidget *parent = nullptr);

    // Makes this window the viewer of B_Degub.
    static void InstalarVisor();

    core::ColeccionPtr Valores = core::Coleccion::create();
    QString strTitulo;
    QString strMensaje;
    void ModoGrid() { m_booGrid = true; }
    void ModoTextBox() { m_booGrid = false; }

    QLabel *lblMensaje() const { return m_lblMensaje; }
    QPlainTextEdit *txtDebug() const { return m_txtDebug; }
    QTableWidget *grdDebug() const { return m_grdDebug; }
    QCheckBox *chkDebug() const { return m_chkDebug; }

    // Between the texts of the text view.
    static QString strSeparador();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    void Cargar();
    void CargarGrid();
    void CargarTexto();

    bool m_booGrid = true;
    bool m_booCargado = false;
    QLabel *m_lblMensaje;
    QPlainTextEdit *m_txtDebug;
    QTableWidget *m_grdDebug;
    QCheckBox *m_chkDebug;
};

}  // namespace corvane::forms
