#pragma once
// The main screen of a document: a hub of step buttons that opens the
// document's screens in a fixed order, a list button that reopens a stored
// document and a print button. It holds no data of its own: each screen it
// opens loads and saves its own part through the document class, so closing
// the hub saves nothing. booAlta tells the screens whether the document's
// row is still to be inserted.
//
// The kind decides the steps: a reply or a rectification goes header,
// persons, allegations, documentation; an appeal persons, contested act,
// allegations, documentation, suspension request.

#include "core/Coleccion.h"
#include "documents/DialogoBiblioteca.h"
#include "documents/F_LISTA.h"
#include "documents/clsDocumento.h"

#include <QList>
#include <vector>

class QGroupBox;
class QLabel;
class QPushButton;

namespace documents {

class PantallaPrincipal : public DialogoBiblioteca, public clsPantallaPrincipalDocumento, public clsOrigenLista {
    Q_OBJECT
public:
    // What a button of the hub does.
    enum class Accion {
        Cabecera,
        Personas,
        Identificacion,
        Alegacion,
        Documentacion,
        Suspension,
        Imprimir,
        Salir,
        Lista
    };

    explicit PantallaPrincipal(const QString &p_strTipo, QWidget *parent = nullptr);
    ~PantallaPrincipal() override;

    QString strIdioma = QStringLiteral("C");
    QString strModelo;
    int32_t lngSecuencia = 0;

    void setStrIdioma(const QString &p_strIdioma) override { strIdioma = p_strIdioma; }
    void setStrModelo(const QString &p_strModelo) override { strModelo = p_strModelo; }
    void PasarClase(clsDocumento &p_objDocumento) override { m_documento = &p_objDocumento; }
    void PasarContribuyente(const core::ColeccionPtr &p_colDatos) override;
    void PasarRepresentante(const core::ColeccionPtr &p_colDatos) override;
    void Mostrar() override { exec(); }
    void setLngSecuencia(int32_t p_lngSecuencia) override { lngSecuencia = p_lngSecuencia; }

    bool booAlta() const { return m_booAlta; }
    QPushButton *boton(int p_intIndice) const { return cmd[p_intIndice]; }
    // The index of the button that does the action.
    int intBoton(Accion p_accion) const;
    void Pulsar(int p_intIndice);

protected:
    void showEvent(QShowEvent *event) override;
    // Shows the data screen of a step (header, contested act, suspension)
    // modally; true when it was accepted.
    virtual bool booMostrarDatos(Accion p_accion);
    // Prints a loaded and validated document.
    virtual void ImprimirDocumento(core::Coleccion &p_colDocumento);

private:
    struct Paso {
        Accion accion;
        bool booCierraAlta;   // an accepted screen stores the document's row
        QList<int> habilita;  // buttons an accepted screen opens, in order
    };

    void Cargar();
    bool booPersonas();
    void Texto(bool p_booAlegacion);
    QString RecuperarTexto(bool p_booAlegacion);
    void GuardarTexto(const QString &p_strTexto, bool p_booAlegacion);
    QString strPropiedadTexto(bool p_booAlegacion) const;
    void RecuperarDatos();
    void Imprimir();

    const ClaseDocumento *m_clase = nullptr;
    clsDocumento *m_documento = nullptr;
    core::ColeccionPtr m_contribuyente = core::Coleccion::create();
    core::ColeccionPtr m_representante = core::Coleccion::create();
    bool m_booAlta = true;
    bool m_cargado = false;
    std::vector<Paso> m_pasos;  // by button index
    QList<int> m_botonesDatos;  // the step and print buttons a chosen document opens
    QGroupBox *fra = nullptr;
    QLabel *lbl[5] = {};
    QPushButton *cmd[8] = {};
};

}  // namespace documents
