#pragma once
// The causes of a form-036 declaration: registration, modification and
// removal boxes on three tabs, their dates and the cessation cause. The
// rules that keep the boxes consistent (dates, dependent reasons, questions
// about a change of tax address, and the page rules by the declarant's kind)
// run after every change of a box, but never while the record is being
// written onto the screen. A declaration whose causes are saved while a
// later section is pending opens read-only.

#include "corvane/forms/Abridor.h"

#include <QDialog>

class QCheckBox;
class QRadioButton;
class QTabBar;
class QGroupBox;

namespace screens {
class ctlTextBox;
}

namespace corvane::forms {

class F_CAUSA : public QDialog, public Formulario {
    Q_OBJECT
    Q_PROPERTY(QString strIdioma MEMBER strIdioma)
    Q_PROPERTY(QString strNombre MEMBER strNombre)
public:
    explicit F_CAUSA(QWidget *parent = nullptr);
    QWidget *Ventana() override { return this; }

    static inline const QString kNombrePantalla = QStringLiteral("F_CAUSA");
    QString strNombre = kNombrePantalla;
    bool booAceptado() const { return m_booAceptado; }

    QCheckBox *chk(int p_intIndice) const;
    screens::ctlTextBox *txt(int p_intIndice) const;
    QRadioButton *optCausa(int p_intIndice) const;
    QGroupBox *fra(int p_intIndice) const;
    QTabBar *tabCausa() const { return m_tab; }

    void Aceptar();
    // The text check of box txt(p_intIndice) on leaving it.
    void SalirDeCaja(int p_intIndice);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Cargar();
    void PAN_MEM();
    void MEM_PAN();
    void CambiarPestana(int p_intPestana);
    void PulsarCausa(int p_intOpcion);
    void PulsarCasilla(int p_intIndice, bool p_booMarcada);
    void FuncionamientoControlesDependientes(bool p_booAlta);
    void ControlesEntreMarcas();

    // Box tests on the declaration; the declarant's kinds.
    bool si(const QString &p_strPropiedad) const;
    bool booPregunta(int p_intMensaje);
    void Habilitar(const QString &p_strPropiedad, bool p_booSi);

    QTabBar *m_tab = nullptr;
    bool m_booCargado = false;
    bool m_booCargando = false;
    bool m_booTextoCambiado = false;
    bool m_booCambioDomicilio = false;
    bool m_booTarjetaDomicilio = false;
    bool m_booAceptado = false;
};

void RegistrarCausas();

}  // namespace corvane::forms
