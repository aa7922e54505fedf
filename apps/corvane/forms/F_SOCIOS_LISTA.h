#pragma once
// The partner list and the participant list of a form-036 declaration:
// child windows of the main window, one more on every press of the
// summary's button. New and Modify open the modal partner (participant)
// screen, which validates and saves the record itself; Delete removes it
// after a question. The grid is reloaded from the database after every
// action and the record's row selected again. Nothing is handed back.
//
// The opener puts its own "DECLARANTE" and "DECLARACION" and a new empty
// "SOCIO" ("PARTICIPE") into Datos, sets strIdioma and the header text
// strTitCabecera (a Qt property) and shows the window.

#include "corvane/forms/Abridor.h"
#include "corvane/forms/ListaAnexos.h"

#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;
class QTableWidget;

namespace corvane::forms {

class F_SOCIOS_LISTA : public QWidget, public Formulario {
    Q_OBJECT
    Q_PROPERTY(QString strTitCabecera MEMBER strTitCabecera)
public:
    // What tells the two lists apart.
    struct Tipo {
        QString strPantalla;  // form and screen-definition name
        QString strGrid;
        QString strItem, strConexion;
        ListaAnexos::Registro registro;
        int32_t lngMensajeBorrar;
        QString strTituloBorrar, strTituloBorrarEuskera;
        QString strTituloOrden;  // error box of the buttons
        QString strTitulo;       // designer caption of lblTitulo(0)
        int lngAncho, lngAlto;   // twips
        qreal dblPuntosCabecera;
    };
    static Tipo Socios();
    static Tipo Participes();

    explicit F_SOCIOS_LISTA(QWidget *parent = nullptr) : F_SOCIOS_LISTA(Socios(), parent) {}
    F_SOCIOS_LISTA(Tipo p_Tipo, QWidget *parent);

    QWidget *Ventana() override { return this; }
    QString strTitCabecera;

    QTableWidget *grid() const { return m_grid; }
    QPushButton *cmd(int i) const { return m_cmd[i]; }  // 0 New, 1 Modify, 2 Delete, 4 Exit
    QLabel *lblDat(int) const { return m_lblDat; }
    void cmd_Click(int p_intIndice);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Cargar();

    Tipo m_tipo;
    bool m_booCargado = false;
    ListaAnexos::GridAnexo m_grd;
    QFrame *m_fra;
    QLabel *m_lblDat;
    QTableWidget *m_grid;
    QPushButton *m_cmd[5] = {};
};

// The participant list: the partner list's window over the participants.
class F_PARTICIPES_LISTA : public F_SOCIOS_LISTA {
    Q_OBJECT
public:
    explicit F_PARTICIPES_LISTA(QWidget *parent = nullptr) : F_SOCIOS_LISTA(Participes(), parent) {}
};

}  // namespace corvane::forms
