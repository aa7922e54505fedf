#pragma once
// The backup content report: the backup's path and date, the declarants the
// extracted database holds and, when asked, the filer; the user accepts or
// refuses the content. Captions come from <strNombre>_MENSAJES and the list's
// columns from <strNombre>_CAMPOS of the program database; the rows from the
// registered stored queries of the extracted database, which is opened as an
// untrusted file. ClsLLamarInforme carries the parameters in, shows the
// window modally and hands back the answer.

#include "backup/clsCampoConsulta.h"
#include "backup/clsGesMSG.h"
#include "backup/clsListView.h"
#include "core/Coleccion.h"
#include "database/Engine.h"
#include "screens/clsManejadorControles.h"

#include <QDialog>
#include <QString>

class QDateTime;
class QGroupBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace backup {

class F_INFORME_CS : public QDialog {
    Q_OBJECT
public:
    explicit F_INFORME_CS(QWidget *parent = nullptr);

    QString strBDE;
    QString strBDD;  // the user's documents' database of the backup; empty: none
    QString strBDL;
    QString strConfiguracion;
    QString strRutaCs;
    QString strIdioma = QStringLiteral("C");
    core::ColeccionPtr colConsultas;
    QString strNombre = QStringLiteral("COPIASEGURIDAD");
    bool BooActivo = false;
    bool booAceptar = false;
    clsGesMSG objGestorMensajes;

    // The widgets, for the tests.
    QLabel *Lbl(int i) const { return m_lbl[i]; }
    QLabel *LblDato(int i) const { return m_lblDato[i]; }
    QGroupBox *Fra() const { return m_fra; }
    QTreeWidget *LtCS() const { return m_ltcs; }
    QPushButton *Cmd(int i) const { return m_cmd[i]; }
    QLabel *LblDocumentos() const { return m_lblDocumentos; }
    const clsListView &lista() const { return m_lista; }

    // The load steps: captions, columns and rows. Run once, when first shown.
    void Form_Load();
    // The date of the backup file as shown, in the report's language ("C"
    // Spanish, "E" Basque): the day, the month by name, the year and the time.
    static QString strFechaCopia(const QDateTime &p_Fecha, const QString &p_strIdioma);

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void done(int r) override;

private:
    bool booInicializarInforme();
    bool booCargarCamposInforme(database::DatabasePtr &db);
    bool booCargarPresentador(database::DatabasePtr &db);
    bool booCargarDeclaraciones(database::DatabasePtr &db);
    void MostrarDocumentos();
    void MostrarRutaEntera();
    QString strConsulta(const QString &nombre) const;
    void Cmd_Click(int index);

    QLabel *m_lbl[5];
    QLabel *m_lblDato[3];
    QGroupBox *m_fra;
    QTreeWidget *m_ltcs;
    QPushButton *m_cmd[2];
    QLabel *m_lblDocumentos;
    core::ColeccionPtr m_campos = core::Coleccion::create();
    clsListView m_lista;
    screens::clsManejadorControles m_controles;
    int m_intSeparacion = 0;  // from the declarant caption down to the list
    bool m_cargado = false;
    bool m_disenado = false;  // the layout keeper has its base
};

class ClsLLamarInforme {
public:
    QString strIdioma;
    bool booAceptar = false;
    QString strBDE;
    QString strBDD;
    QString strBDL;
    QString strConfiguracion;
    QString strRutaCs;

    // Registers a stored query the report may use; a name given twice shows
    // its error and is refused.
    bool booAgregarConsultas(const QString &p_strNombreConsultas);
    // Shows the report modally; the answer is in booAceptar afterwards.
    void MostrarFormularioInforme();

private:
    core::ColeccionPtr m_colConsultas = core::Coleccion::create();
};

}  // namespace backup
