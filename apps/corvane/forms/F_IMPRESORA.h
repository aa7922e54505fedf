#pragma once
// The print-options dialog of a declaration: in paper mode the place and
// date of signature, the signatory capacity (booCalidad), the copies for the
// interested party and the administration; in internet mode the filing
// file, read-only; the printer in both. The place, the copies and the
// printer are remembered in "QRT.INI" (common::OpcionesImpresion), written
// only when the dialog is accepted.
//
// Options by key: "LOC", "FEC" ("DD/MM/YYYY"), "CAL", "INT", "ADM", "IMP",
// "FIN"; loading keeps only the caller's "CAL" and "FIN".

#include "common/OpcionesImpresion.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace corvane::forms {

class F_IMPRESORA : public QDialog {
    Q_OBJECT
public:
    explicit F_IMPRESORA(QWidget *parent = nullptr);

    QString strIdioma = QStringLiteral("C");
    bool booImpresion = true;
    bool booCalidad = true;
    bool booAceptarPulsado = false;

    QString strValorParametro(const QString &p_strParametro) const;
    void setStrValorParametro(const QString &p_strParametro, const QString &p_strValor);

    // The controls, by their design names: txt(0) place, txt(1) and txt(2)
    // copies, txt(3) date, txt(4) capacity.
    QLineEdit *txt[5] = {};
    QLineEdit *txtFichero = nullptr;
    QComboBox *cboImpresoras = nullptr;
    QPushButton *Cmd[2] = {};
    QFrame *Fra[2] = {};
    QLabel *Lbl[7] = {};
    QLabel *LblInternet = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void Cargar();
    void ParametrosAControles();
    // Internet filing: room for the file's path and the title.
    void AnchoParaFichero();
    void ControlesAParametros();
    bool booValidarDatos();
    bool booDatoObligatorio(const QString &p_strClave, QLineEdit *p_Control);
    void Aceptar();
    QString strMensaje(int p_intPosicion) const;

    common::OpcionesImpresion m_opciones;
    QStringList m_colMensajes;
    QString m_strFaltaDato;
    bool m_booCargado = false;
    bool m_booCopiando = false;
};

}  // namespace corvane::forms
