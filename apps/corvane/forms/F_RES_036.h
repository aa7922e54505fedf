#pragma once
// The summary of one form-036 declaration: a maximised child window of the
// main window with a button and a label for every section and annex, opened
// only in the order of the saved-sections progress, the declarant header
// with its button, the two output buttons and Salir. Section screens are
// created by name through the opener and share the summary's object values.
//
// Progress is kept per declaration (the declarant's NIF and the
// declaration's name, taken at load), so two open summaries never reset
// each other's sections.

#include "corvane/forms/Abridor.h"

#include <QList>
#include <QWidget>

class QFrame;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace corvane::forms {

class F_RES_036 : public QWidget, public Formulario {
    Q_OBJECT
    Q_PROPERTY(QString strIdioma MEMBER strIdioma)
    Q_PROPERTY(QString strNombre MEMBER strNombre)
public:
    explicit F_RES_036(QWidget *parent = nullptr);
    ~F_RES_036() override;
    QWidget *Ventana() override { return this; }
    QList<QMenu *> MenusPropios() const override;

    static inline const QString kNombrePantalla = QStringLiteral("F_RES_036");
    QString strNombre = kNombrePantalla;

    void CargarPantalla(core::Coleccion &p_Datos);
    // Shows a section screen modally over the summary's object values;
    // p_booGrabado becomes True when it saved. A screen that saved nothing
    // makes the summary reload the declaration from the database.
    void MostrarFormulario(Formulario &p_Pantalla, bool &p_booGrabado);
    void MostrarFormularioConListado(const QString &p_strTipo, const QString &p_strTipo2);
    // The Click event of cmd(p_intIndice) and of cmdDeclarante(0).
    void PulsarBoton(int p_intIndice);
    void ModificarDeclarante();

    // The title of the summary's boxes: the title line with the
    // declaration's name.
    QString strTitulo() const;
    QPushButton *cmd(int p_intIndice) const;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Cargar();
    void AbrirSeccion(int p_intIndice, const QString &p_strPantalla);
    void MarcarSiValidan();
    void GrabarDatos(int p_intSeccion);
    void Cerrar();

    QFrame *m_Marco = nullptr;
    QGroupBox *m_Fra = nullptr;
    QLabel *m_lblTitulo = nullptr;
    QLabel *m_lblDat = nullptr;
    QMenu *m_Mnu = nullptr;
    bool m_booCargado = false;
    bool m_booCerrado = false;
    // A reload that failed part-way leaves only Salir usable, so no partial
    // data set is ever saved or printed.
    bool m_booRecargaFallida = false;
    // The declaration's progress key, taken at load.
    QString m_strNif;
    QString m_strNombreDeclaracion;
};

// Registers "F_RES_036" with the opener.
void RegistrarResumen036();

}  // namespace corvane::forms
