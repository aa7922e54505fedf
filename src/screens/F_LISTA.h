#pragma once
// The pick list: a modal window in which the user picks one entry of a code
// list (code and description in the user's language), optionally re-sorted
// by code or by description. The opener sets the public variables, shows the
// window with exec() and reads booAceptar, strCodigo and strDescripcion.

#include "core/Coleccion.h"
#include "screens/clsManejadorControles.h"

#include <QDialog>
#include <QString>

class QPushButton;
class QRadioButton;
class QTableWidget;

namespace screens {

class F_LISTA : public QDialog {
    Q_OBJECT
public:
    explicit F_LISTA(QWidget *parent = nullptr);

    QString strTitulo = QStringLiteral("Orbeldia");
    QString strDescripcionOption1;
    QString strDescripcionOption2;
    QString strIdioma = QStringLiteral("C");
    // Items: keyed collections with "CODIGO", "DES_CAS" and "DES_EUS".
    core::ColeccionPtr Lista;
    bool booOrdenable = true;
    int32_t lngAncho = 0;  // twips; 0 keeps the designed size
    int32_t lngAlto = 0;
    bool booAceptar = false;
    QString strCodigo;
    QString strDescripcion;

    // Fills the window from the variables (what the load event does); exec()
    // calls it when it has not been called yet.
    void Cargar();
    int exec() override;

    QTableWidget *grdLista() const { return m_grid; }
    QRadioButton *opt(int i) const { return m_opt[i]; }
    QPushButton *cmd(int i) const { return m_cmd[i]; }

    // Sorts the rows by a column in the grid's generic ascending order
    // (cells that read as numbers compare as numbers) and selects the first.
    void Ordenar(int columna);
    void Aceptar();
    void Cancelar();
    // Escape: as the cancel button.
    void reject() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    // The close box: no acceptance, the variables left as they are.
    void closeEvent(QCloseEvent *event) override;

private:
    void seleccionarFila(int fila);
    void Descargar(int resultado);

    QTableWidget *m_grid;
    QRadioButton *m_opt[2];
    QPushButton *m_cmd[2];
    QString m_claveDescripcion = QStringLiteral("DES_CAS");
    clsManejadorControles m_manejador;
    bool m_cargado = false;
};

}  // namespace screens
