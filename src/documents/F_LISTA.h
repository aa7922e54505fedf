#pragma once
// The list of the stored documents of one kind, limited to one taxpayer's
// NIF when one is given: sorted by name or by NIF, printed, or one document
// picked, whose number goes back to the opener through clsOrigenLista.
//
// Opener's order: create; strIdioma, the three kind flags (one True),
// strNif, frmOrigen; exec().

#include "documents/DialogoBiblioteca.h"

#include <memory>

class QPushButton;
class QTableWidget;

namespace screens {
class clsControladorGrid;
}

namespace documents {

// What the list hands the chosen document's number to.
class clsOrigenLista {
public:
    virtual ~clsOrigenLista();
    virtual void setLngSecuencia(int32_t p_lngSecuencia) = 0;
};

class F_LISTA : public DialogoBiblioteca {
    Q_OBJECT
public:
    explicit F_LISTA(QWidget *parent = nullptr);
    ~F_LISTA() override;

    bool booRequerimiento = false;
    bool booRectificacion = false;
    bool booRecurso = false;
    QString strNif;
    QString strIdioma = QStringLiteral("C");
    clsOrigenLista *frmOrigen = nullptr;

    QTableWidget *grdLista() const { return m_grid; }
    screens::clsControladorGrid &controlador() { return *m_controlador; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Cargar();
    void CargarGrid(int32_t p_lngSecuencia);
    void Pulsar(int p_intIndice);
    void ImprimirLista();

    QString m_strOrden = QStringLiteral("NOMBRE");
    QString m_strItem;
    int32_t m_lngTitulo = 0;
    bool m_cargado = false;
    std::unique_ptr<screens::clsControladorGrid> m_controlador;
    QTableWidget *m_grid;
    QPushButton *cmd[4];
};

}  // namespace documents
