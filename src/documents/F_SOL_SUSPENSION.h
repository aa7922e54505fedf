#pragma once
// The suspension request of an appeal: which kinds of guarantee are offered
// (any number of them) and the guaranteed amount. Accepted, it is validated
// by its screen name and saved through the connection "RECURSO_SOLICITUD".
//
// Opener's order: create; strIdioma and booAlta; PasarClase; exec(); read
// booAceptar.

#include "core/Coleccion.h"
#include "documents/DialogoBiblioteca.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace screens {
class ctlTextBox;
}

namespace documents {

class clsDocumento;

class F_SOL_SUSPENSION : public DialogoBiblioteca {
    Q_OBJECT
public:
    explicit F_SOL_SUSPENSION(QWidget *parent = nullptr);
    ~F_SOL_SUSPENSION() override;

    QString strIdioma = QStringLiteral("C");
    bool booAlta = false;
    bool booAceptar = false;

    void PasarClase(clsDocumento &p_objRecurso) { m_documento = &p_objRecurso; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Cargar();
    bool PAN_MEM(core::Coleccion &p_colDocumento);
    void MEM_PAN(core::Coleccion &p_colDocumento);
    void Aceptar();

    clsDocumento *m_documento = nullptr;
    bool m_cargado = false;
    QGroupBox *fra = nullptr;
    QLabel *lbl[4] = {};
    QCheckBox *chk[4] = {};
    screens::ctlTextBox *txt = nullptr;
    QPushButton *cmd[2] = {};
};

}  // namespace documents
