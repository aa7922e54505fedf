#pragma once
// The declarant: NIF, name, address, telephone, e-mail, internet address,
// residence in Spain and, for an entity whose NIF begins with G, its
// subtype. A declarant without a NIF is saved as a NIF request under a key
// "SOLIC" + four digits that no other declarant uses, after the user chose
// the kind of entity. From here the user opens the representative and the
// other census data; both buttons save the declarant first.
//
// Opened modally by the declarant list (Datos empty for a new declarant, or
// holding "DECLARANTE") and by the two summaries; hands back the data set of
// its last successful save in DatosGrabados ("DECLARANTE", "REPRESENTANTE"
// and, unless booVerOtrosDatos is False, "OTROSDATOS").

#include "corvane/forms/Abridor.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QRadioButton;

namespace screens {
class chkSiNo;
class ctlTextBox;
}  // namespace screens

namespace corvane::forms {

class F_DECLARANTE : public QDialog, public Formulario {
    Q_OBJECT
    Q_PROPERTY(QString strIdioma MEMBER strIdioma)
    Q_PROPERTY(QString strNombre MEMBER strNombre)
    Q_PROPERTY(bool booVerOtrosDatos MEMBER booVerOtrosDatos)
public:
    explicit F_DECLARANTE(QWidget *parent = nullptr);
    QWidget *Ventana() override { return this; }

    static inline const QString kNombrePantalla = QStringLiteral("F_DECLARANTE");
    QString strNombre = kNombrePantalla;
    // False hides the other census data (the form-037 summary).
    bool booVerOtrosDatos = true;

    screens::ctlTextBox *txt(int p_intIndice) const;
    screens::chkSiNo *ctlSiNo() const;
    QRadioButton *OPT(int p_intIndice) const;
    QLabel *lbl(int p_intIndice) const;
    QGroupBox *Fra(int p_intIndice) const;

    // The rule of box txt(p_intIndice) on leaving it, then the refresh.
    void SalirDeCaja(int p_intIndice);
    void SalirDeSiNo();
    void Aceptar();
    void Cancelar();
    // cmdL(0) street types, cmdL(1) provinces, cmdL(2) representative,
    // cmdL(3) other census data.
    void PulsarLista(int p_intIndice);

    bool booAlta() const { return m_booAlta; }
    bool booAltaPersona() const { return m_booAltaPersona; }
    QString strNifSolicitud() const { return m_strNifSolicitud; }

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Cargar();
    void PAN_MEM(core::Coleccion &p_Datos);
    void MEM_PAN(core::Coleccion &p_Datos);
    void Refrescar();
    void ReglaNif();
    bool booGuardarDatos(bool p_booValRepre, bool p_booValOtros);
    bool booEscribir(core::Coleccion &p_Datos);
    void TraspasarDomicilio(core::Coleccion &p_Datos);
    void SolicitudNIF(core::Coleccion &p_Datos);
    QString DescripcionTipo(const QString &p_strTipo);
    void MostrarSolicitud(bool p_booVisible);
    void MostrarSubtipos(bool p_booVisible);
    void MostrarRepresentante();
    void MostrarOtrosDatos();
    bool booCampoEnPantalla(const QString &p_strPropiedad);

    bool m_booCargado = false;
    bool m_booAlta = false;
    bool m_booAltaPersona = false;
    bool m_booCambios = false;
    QString m_strNifSolicitud;
    QString m_strTipoEntidad;
    QString m_strSubTipoEntidad;
};

void RegistrarDeclarante();

}  // namespace corvane::forms
