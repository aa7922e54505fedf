#pragma once
// The representative of a declarant: NIF (a stored person fills the screen,
// keeping the country and title typed), name, address, telephone, country
// and title of the representation. Clearing the NIF of a stored
// representative and accepting offers its deletion. Opened modally by the
// declarant screen with "DECLARANTE" and "REPRESENTANTE" in Datos; hands
// back what it saved (or, after a deletion, an empty representative).

#include "corvane/forms/Abridor.h"

#include <QDialog>

namespace screens {
class ctlTextBox;
}

namespace corvane::forms {

class F_REPRESENTANTE : public QDialog, public Formulario {
    Q_OBJECT
    Q_PROPERTY(QString strIdioma MEMBER strIdioma)
    Q_PROPERTY(QString strNombre MEMBER strNombre)
public:
    explicit F_REPRESENTANTE(QWidget *parent = nullptr);
    QWidget *Ventana() override { return this; }

    static inline const QString kNombrePantalla = QStringLiteral("F_REPRESENTANTE");
    QString strNombre = kNombrePantalla;

    screens::ctlTextBox *txt(int p_intIndice) const;
    // The leave rules of box txt(p_intIndice) (also run when it loses the focus).
    void SalirDeCaja(int p_intIndice);
    void Aceptar();
    void ElegirDeLista(int p_intIndice);

    bool booAlta() const { return m_booAlta; }
    bool booAltaPersona() const { return m_booAltaPersona; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Cargar();
    void PAN_MEM(core::Coleccion &p_Datos);
    void MEM_PAN(core::Coleccion &p_Datos);
    void RecuperarDatosNoIdentificativos(core::Coleccion &p_Encontrados);
    void Eliminar(const core::ColeccionPtr &p_Datos);

    bool m_booCargado = false;
    bool m_booAlta = false;
    bool m_booAltaPersona = false;
    bool m_booCambios = false;
};

void RegistrarRepresentante();

}  // namespace corvane::forms
