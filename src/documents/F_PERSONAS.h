#pragma once
// The persons screen of every attached document: the taxpayer (for an
// appeal, the appellant), the representative and, for an appeal, the bank
// account. It reaches the document only through clsInterfazDocumento; the
// fields are bound to the document's properties by the screen bindings of
// the kind's screen name, and the screen itself relies only on txt_4 and
// txt_14 being the two NIF fields.
//
// Opener's order: create; strIdioma and booAlta; PasarClase; colRecurrente
// and colRepresentante; exec(); read booAceptar.

#include "core/Coleccion.h"
#include "documents/DialogoBiblioteca.h"

class QGroupBox;
class QLabel;
class QPushButton;

namespace screens {
class ctlTextBox;
}

namespace documents {

class clsInterfazDocumento;
struct TipoDocumento;

class F_PERSONAS : public DialogoBiblioteca {
    Q_OBJECT
public:
    explicit F_PERSONAS(QWidget *parent = nullptr);
    ~F_PERSONAS() override;

    core::ColeccionPtr colRecurrente = core::Coleccion::create();
    core::ColeccionPtr colRepresentante = core::Coleccion::create();
    bool booAlta = false;
    QString strIdioma = QStringLiteral("C");
    bool booAceptar = false;

    // Binds the screen to the document of the kind ("REQUERIMIENTO",
    // "RECTIFICACION", "RECURSO", exactly); any other kind is ignored.
    void PasarClase(clsInterfazDocumento *p_objDocumento, const QString &p_strTipo);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Cargar();
    void MEM_PAN();
    void CargarDatosPersona(bool p_booRepresentante);
    void MostrarValor(const QString &p_strPropiedad, const QString &p_strValor);
    bool PAN_MEM(core::Coleccion &p_colDocumento);
    void Aceptar();
    bool GuardarPersona(core::Coleccion &p_colDocumento);
    void RecuperarNIFs(core::Coleccion &p_colDocumento, QString &p_strNifContribuyente, QString &p_strNifRepresentante);
    void NormalizarNIF(screens::ctlTextBox *p_txt);
    void EnfocarPrimero();

    clsInterfazDocumento *m_documento = nullptr;
    const TipoDocumento *m_tipo = nullptr;
    QString m_strPantalla;
    bool m_cargado = false;
    screens::ctlTextBox *txt[28];
    QLabel *lbl[25];
    QGroupBox *fra[3];
    QPushButton *cmd[2];
};

}  // namespace documents
