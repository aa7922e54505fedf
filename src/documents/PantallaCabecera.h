#pragma once
// The header screens of a reply to a requirement (F_CAB_REQ) and of a
// rectification letter (F_CAB_REC): the issuing office (read-only), the tax
// concept, the year and the period the document refers to, and for a reply
// the requirement number. The same screen identifies the act an appeal
// contests (F_IDENTIFICACION): its kind (seven check boxes), the office
// (open for typing when the main program gave none), the number of the
// liquidation or file and the amount. The concept list offers the document class's
// concepts; years and periods come from MOD_EJ_PER and LISTA_PERIODOS by the
// concept's model code.
//
// Three current values (concept text, year text, period ORDEN as text) are
// what is saved; the lists only show them. Every selection a loader makes
// runs the same change rule as a choice of the user.
//
// Opener's order: create; strIdioma, booAlta, strModelo; PasarClase;
// exec(); read booAceptar.

#include "core/Coleccion.h"
#include "documents/DialogoBiblioteca.h"

#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace screens {
class ctlTextBox;
}

namespace documents {

class clsDocumento;
struct ClaseDocumento;

class PantallaCabecera : public DialogoBiblioteca {
    Q_OBJECT
public:
    // "REQUERIMIENTO", "RECTIFICACION" or "RECURSO".
    explicit PantallaCabecera(const QString &p_strTipo, QWidget *parent = nullptr);
    ~PantallaCabecera() override;

    QString strIdioma = QStringLiteral("C");
    QString strModelo;
    bool booAlta = false;
    bool booAceptar = false;
    // The calendar year the year list prefers (a seam for tests).
    std::function<int()> intAnoActual;

    void PasarClase(clsDocumento &p_objDocumento) { m_documento = &p_objDocumento; }

    // Whether a period of LISTA_PERIODOS (by its VALOR) belongs to a period
    // type of MOD_EJ_PER: "A" the year ("0"), "T" a quarter (leading digits
    // above 0), "M" a month (not a number).
    static bool booPeriodoDelTipo(const QString &p_strTipo, const QString &p_strValor);

    QComboBox *lista(int p_intIndice) const { return cbo[p_intIndice]; }
    QString strConcepto() const { return m_strConcepto; }
    QString strEjercicio() const { return m_strEjercicio; }
    QString strPeriodo() const { return m_strPeriodo; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Cargar();
    bool PAN_MEM(core::Coleccion &p_colDocumento);
    void MEM_PAN(core::Coleccion &p_colDocumento);
    void MostrarValor(const QString &p_strPropiedad, const QString &p_strValor);
    void MostrarValoresCombo();
    void CargarListaConceptos();
    void AnchoParaConceptos();
    void CargarListaEjercicios();
    void CargarListaPeriodos();
    void CambioConcepto();
    void CambioEjercicio();
    void CambioPeriodo();
    QString strModeloActual() const;
    void Aceptar();
    void Refrescar();

    const ClaseDocumento *m_clase = nullptr;
    clsDocumento *m_documento = nullptr;
    QString m_strPantalla;
    QString m_strConexion;
    bool m_cargado = false;
    QString m_strConcepto, m_strEjercicio, m_strPeriodo;

    QGroupBox *fra = nullptr;
    QLabel *lblCab[5] = {};
    QLabel *lbl[8] = {};
    QCheckBox *chk[7] = {};
    screens::ctlTextBox *txt[5] = {};
    QComboBox *cbo[3] = {};
    QPushButton *cmd[2] = {};
};

class F_CAB_REQ : public PantallaCabecera {
    Q_OBJECT
public:
    explicit F_CAB_REQ(QWidget *parent = nullptr) : PantallaCabecera(QStringLiteral("REQUERIMIENTO"), parent) {}
};

class F_CAB_REC : public PantallaCabecera {
    Q_OBJECT
public:
    explicit F_CAB_REC(QWidget *parent = nullptr) : PantallaCabecera(QStringLiteral("RECTIFICACION"), parent) {}
};

class F_IDENTIFICACION : public PantallaCabecera {
    Q_OBJECT
public:
    explicit F_IDENTIFICACION(QWidget *parent = nullptr) : PantallaCabecera(QStringLiteral("RECURSO"), parent) {}
};

}  // namespace documents
