#pragma once
// The library's print-options dialog: place and date of signature, copies
// and printer. The place, the copy counts and the printer are remembered in
// section "OPCIONES IMPRESION" of "QRT.INI" in the Windows folder, under the
// keys the main program's print-options dialog uses; they are written only
// when the dialog is accepted.
//
// Options by key: "LOC" place (trimmed, upper case), "FEC" date
// ("DD/MM/YYYY", "YYYY/MM/DD" in Basque), "IMP" printer, "INT" and "ADM"
// copies for the party and for the administration, as text.

#include "common/OpcionesImpresion.h"
#include "documents/DialogoBiblioteca.h"

#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace documents {

// The remembered print options shared with the main program.
namespace OpcionesImpresionINI = common::OpcionesImpresionINI;

class F_IMPRESORA : public DialogoBiblioteca {
    Q_OBJECT
public:
    explicit F_IMPRESORA(QWidget *parent = nullptr);
    ~F_IMPRESORA() override;

    QString strIdioma = QStringLiteral("C");
    bool booAdministracion = true;
    bool booAceptarPulsado = false;
    QStringList colMensajes;

    // A key that is not one of the five shows its box ("Get Parametros",
    // "Let Parametro") and gives "", resp. stores nothing.
    QString strValorParametro(const QString &p_strParametro) const;
    void setStrValorParametro(const QString &p_strParametro, const QString &p_strValor);

protected:
    void showEvent(QShowEvent *event) override;
    bool teclaPrevia(QObject *control, QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Cargar();
    void ParametrosAControles();
    void ControlesAParametros();
    bool booValidarDatos();
    bool booDatoObligatorio(const QString &p_strClave, QLineEdit *p_Control);
    void Aceptar();
    void Cancelar();
    QString strMensaje(int posicion) const;
    void avisar(int posicion, QLineEdit *foco);

    common::OpcionesImpresion m_opciones;
    bool m_cargado = false;
    bool m_vaciando = false;
    QLineEdit *txt[4];
    QLabel *Lbl[4];
    QComboBox *cboImpresoras;
    QPushButton *Cmd[2];
};

}  // namespace documents
