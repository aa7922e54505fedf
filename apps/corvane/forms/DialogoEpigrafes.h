#pragma once
// What the two heading choosers share: a section list, the headings of the
// chosen section, a free-text box for the other-activities heading and the
// accept checks. Each chooser builds and places its own widgets, assigns them
// to the members below, calls Conectar() and gives what is its own through
// the hooks (the line of a heading, which headings it lists, any further
// check, and the form-036 save).
//
// The opener sets strIdioma and puts its own "DECLARANTE" and "DECLARACION"
// into Datos, shows the dialog modally and reads booAceptar and the choice in
// lngEpigrafe, strEpigrafe and strEpiPan; after a form-036 acceptance that
// was saved DatosGrabados is Datos (null otherwise). The dialog works on the
// opener's object values, not on copies.

#include "corvane/forms/Abridor.h"
#include "corvane/forms/PasoPantalla.h"

#include <QDialog>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace corvane::forms {

class DialogoEpigrafes : public QDialog, public Formulario {
    Q_OBJECT
    // The choice, also read by name through the window.
    Q_PROPERTY(bool booAceptar MEMBER booAceptar)
    Q_PROPERTY(int lngEpigrafe MEMBER lngEpigrafe)
    Q_PROPERTY(QString strEpigrafe MEMBER strEpigrafe)
    Q_PROPERTY(QString strEpiPan MEMBER strEpiPan)
public:
    QWidget *Ventana() override { return this; }
    // True once an acceptance passed its checks, even if the save then failed.
    bool booAceptar = false;
    int32_t lngEpigrafe = 0;
    QString strEpigrafe;  // short description in the dialog's language
    QString strEpiPan;    // heading as printed

    QListWidget *lstSecciones() const { return m_lstSecciones; }
    QListWidget *lstEpigrafes() const { return m_lstEpigrafes; }
    QLineEdit *txt(int) const { return m_txt; }
    QPushButton *cmd(int i) const { return m_cmd[i]; }

    void Aceptar();
    void Cancelar();
    // Escape cancels, as the Cancel button.
    void reject() override;

protected:
    static constexpr int32_t kOtrasActividades = 490000;
    // The characters of a line's description column.
    static constexpr int kAnchoDescripcion = 70;

    explicit DialogoEpigrafes(QWidget *parent);

    // Once the widgets are in place: buttons, lists and the free-text box.
    void Conectar();

    // The look both choosers share: the emblem, the title band (white on
    // dark blue), the band over each list (bold on pale yellow) and the
    // fixed-pitch font of the lists, whose lines are columns of characters.
    static void DibujarEscudo(QLabel *p_Escudo, int p_intLado);
    static void EstiloTitulo(QLabel *p_Titulo);
    static void EstiloBanda(QLabel *p_Banda);
    static QFont FuenteLista();
    // Puts each column head over the character column of the heading list
    // where its column starts (a head in the list's font when it names
    // several columns, so each name stands over its own).
    struct CabeceraColumna {
        QLabel *cabecera;
        int columna;
        bool fuenteLista;
    };
    void AlinearCabeceras(const QList<CabeceraColumna> &p_Cabeceras);
    // A heading's long title in the dialog's language, and as its line's
    // description column shows it: padded to the column, or cut with "..."
    // where it is longer (the line's tooltip then shows it whole).
    QString strTituloLargo(const core::Coleccion &p_Epigrafe) const;
    static QString strColumnaDescripcion(const QString &p_strTitulo);

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // Filled once, when the dialog is first shown.
    virtual void Cargar() = 0;
    // The text of a heading's line in the heading list.
    virtual QString strLineaEpigrafe(const core::Coleccion &p_Epigrafe) const = 0;
    // Whether a heading of the store is listed at all.
    virtual bool booEpigrafeListado(const core::Coleccion &) const { return true; }
    // Checks of the chooser's own, after the shared ones; false stops the acceptance.
    virtual bool booComprobarPropio() { return true; }
    // Writes the choice into the declaration and saves it (form 036 only).
    virtual bool booGrabar036() = 0;
    // The form-036 save of a chooser: p_Escribir writes the choice into the
    // declaration's properties p_Propiedades, then the declaration is
    // stored. When either fails those properties get back the values they
    // had, so the opener's object values stay what is stored.
    bool booEscribirYGrabar(const QStringList &p_Propiedades, const std::function<bool()> &p_Escribir);

    // Steps of a load, each behind its own failure box.
    void InicializarPantalla();
    void LeerModelo();
    bool CargarListadoSecciones();
    // Selects the stored heading p_lngEpigrafe (none when not positive); the
    // other-activities heading also shows p_strDescripcion in the box.
    void SeleccionarGuardado(int32_t p_lngEpigrafe, const QString &p_strDescripcion);

    // The description a form-036 choice is written with: for the
    // other-activities heading the trimmed typed text where the box is
    // offered, else (and for every other heading) the heading's own; a box
    // that is not offered leaves the user nothing to type.
    QString strDescripcionElegida() const;

    core::ColeccionPtr colDeclaracion() const;
    // The store of the model's validator, sections in the order of their digit.
    core::ColeccionPtr colAlmacen() const;
    void ListadoEpigrafesFiltrado(core::Coleccion &p_Resultado, int p_intSeccion) const;
    bool booModelo036() const { return m_strModelo == u"036"; }
    void Informar(int32_t p_lngMensaje, const QString &p_strTitulo);

    QString m_strModelo;
    // The free-text box: on leaving it the cursor goes back to its start;
    // Enter is swallowed; pasted text keeps to the rule of the keys.
    bool m_booCursorAlInicioAlSalir = false;
    bool m_booEnterIgnorado = false;
    bool m_booFiltrarPegado = false;

    QLabel *m_lblTitulo = nullptr;
    QLabel *m_lblSecciones = nullptr;  // title of the box of a section refused to a non-person
    QLabel *m_lblTextoLibre = nullptr;
    QListWidget *m_lstSecciones = nullptr;
    QListWidget *m_lstEpigrafes = nullptr;
    QLineEdit *m_txt = nullptr;
    QPushButton *m_cmd[2] = {nullptr, nullptr};

private:
    bool CargarListadoEpigrafes(int p_intSeccion);
    void SeccionElegida();
    void EpigrafeElegido();
    void TextoEditado();
    bool booFilaTextoLibre() const;

    bool m_booCargado = false;
    int m_intSeccionListada = 0;  // position in the store, 0: none yet
};

}  // namespace corvane::forms
