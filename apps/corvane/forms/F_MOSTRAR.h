#pragma once
// The message viewer: a list of messages, or the lines of a text file read
// in Windows-1252, in a resizable window, in text style (one read-only text
// with both scroll bars) or list style (one row a message), printed on
// request in Courier New 8.25 on the printer chosen in its list.

#include <QDialog>
#include <QStringList>

class QComboBox;
class QFrame;
class QListWidget;
class QPlainTextEdit;
class QToolButton;

namespace corvane::forms {

class F_MOSTRAR : public QDialog {
    Q_OBJECT
public:
    explicit F_MOSTRAR(QWidget *parent = nullptr);

    QString strTitulo;
    QString strFichero;
    QString strIdioma;  // of the boxes: "E" Basque, anything else Spanish
    QStringList colMensajes;

    void EstiloLista() { m_booLista = true; }
    void EstiloTexto() { m_booLista = false; }
    void Clear() { colMensajes.clear(); }
    void AddMensaje(const QString &p_strMensaje) { colMensajes << p_strMensaje; }
    // Appends every line of strFichero (nothing when empty or unreadable).
    void CargarFichero();

    // For tests and the print button.
    QComboBox *cboImpresoras() const { return m_cboImpresoras; }
    QToolButton *cmd() const { return m_cmd; }
    QPlainTextEdit *txtMensajes() const { return m_txtMensajes; }
    QListWidget *lstMensajes() const { return m_lstMensajes; }
    QFrame *fra() const { return m_fra; }
    void Imprimir();

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Cargar();

    bool m_booLista = false;
    bool m_booCargado = false;
    QFrame *m_fra;
    QComboBox *m_cboImpresoras;
    QToolButton *m_cmd;
    QPlainTextEdit *m_txtMensajes;
    QListWidget *m_lstMensajes;
    QSize m_tamVentana, m_tamLista, m_tamMarco;
    int m_anchoImpresoras = 0, m_izquierdaBoton = 0;
};

}  // namespace corvane::forms
