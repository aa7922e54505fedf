#pragma once
// The two file dialogs of the backup manager. F_GUARDAR asks for the folder
// and name of a new backup (the name always gets the extension ".QRT");
// F_ELEGIR asks for the backup to restore and has the user confirm that the
// current data will be replaced. Neither opens or checks the file chosen.
// Their public members outlive the window: booAceptar and
// strArchivoEscogido are read after the dialog has closed.

#include <QDialog>
#include <QModelIndex>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QEvent;
class QStandardItemModel;
class QLineEdit;
class QListView;
class QPushButton;
class QTreeView;

namespace backup {

// The "drives" of the drive list: the root, the home folder and every
// disk mounted under /media, /run/media or /mnt (a removable disk's), from
// the mount points given.
QStringList unidadesDe(const QStringList &puntosMontaje, const QString &home);

// The dialogs' folder list and path box. The list holds the folders of the
// path of the folder listed (from the root down, each one step further in),
// then that folder's sub-folders. A click on a row, or the arrow keys, choose
// that folder: the one the path box shows as its text, the one the dialog
// uses; the rows stay where they are, so the folder under the pointer is the
// folder chosen. A double click, Enter or the right arrow list the folder
// chosen. The list moves by itself only to show the folder it was opened on,
// and never once the user has touched it. A folder typed into the path box
// and Enter is opened; one that does not exist is told. Leaving the box
// opens nothing: it shows the folder chosen again.
class ListaCarpetas : public QObject {
    Q_OBJECT
public:
    ListaCarpetas(QWidget *parent, QComboBox *unidad);
    // The folder list, made here: a press on it never scrolls it.
    QTreeView *vista() const { return m_vista; }
    // Lists the folder and chooses it; false (nothing moved) when it is no folder.
    bool abrir(const QString &carpeta);
    const QString &carpetaAbierta() const { return m_carpeta; }
    // The row of a folder in the list (invalid when it is not listed).
    QModelIndex indice(const QString &carpeta) const;
    // The width each control needs to show its text whole: the list its
    // longest row, the path box its folder.
    int anchoLista() const;
    int anchoRuta() const;
    // The language of what the list tells the user.
    QString strIdioma = QStringLiteral("C");
signals:
    void carpetaCambiada(const QString &carpeta);
    // The rows or the path box's text changed: the dialog may need more room.
    void medidasCambiadas();

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    void llenar(const QString &carpeta);
    void elegida(const QString &carpeta);
    // Opens the folder typed into the path box; false when it is the one chosen.
    bool abrirEscrita();
    void mostrar();
    // The folder chosen as the path box shows it: whole, or elided in the
    // middle when wider than the box (the whole path is its tooltip).
    void abreviar();
    void situar();

    QComboBox *m_unidad;
    // The path box's editor, kept so that the event filter never has to ask
    // the box for it (the box may be half destroyed by then).
    QLineEdit *m_edicion = nullptr;
    QTreeView *m_vista;
    QStandardItemModel *m_modelo;
    QString m_carpeta;
    QString m_rutaAbreviada;  // the path box's text for m_carpeta when elided, else empty
    bool m_situando = false;  // showing the folder opened, until the user acts
    bool m_llenando = false;  // the rows are being made by the program
};

// "The folder ... is not found", in the language.
QString textoCarpetaNoEncontrada(const QString &idioma, const QString &carpeta);

// Folder + "/" (unless empty or already there) + name, each trimmed, and the
// whole trimmed once more.
QString componerEscogido(const QString &carpeta, const QString &nombre);
// Everything from the first "." replaced by ".QRT", or ".QRT" appended;
// the empty name stays empty.
QString forzarExtensionQRT(const QString &nombre);

class F_GUARDAR : public QDialog {
    Q_OBJECT
public:
    explicit F_GUARDAR(QWidget *parent = nullptr);

    bool booAceptar = false;
    QString strPathDefecto;
    QString strArchivoDefecto;
    QString strIdioma = QStringLiteral("C");
    QString strArchivoEscogido() const;

    // The widgets, for the tests that drive them.
    QLineEdit *txtArchivo() const { return m_txtArchivo; }
    QPushButton *cmd(int i) const { return m_cmd[i]; }
    ListaCarpetas *carpetas() const { return m_carpetas; }
    QTreeView *carpeta() const { return m_carpeta; }
    QComboBox *unidad() const { return m_unidad; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void cmd_Click(int index);
    void medir();

    QComboBox *m_unidad;
    QTreeView *m_carpeta;
    ListaCarpetas *m_carpetas;
    QLineEdit *m_txtArchivo;
    int m_anchoLista = 0;  // the folder column's width: it only grows
    QPushButton *m_cmd[2];
    bool m_cargado = false;
    bool m_avisadoDatos = false;  // told once that the data folder is no place for a backup
    QString m_strCarpeta;
    QString m_strNombre;
};

class F_ELEGIR : public QDialog {
    Q_OBJECT
public:
    explicit F_ELEGIR(QWidget *parent = nullptr);

    bool booAceptar = false;
    QString strPathDefecto;
    QString strIdioma = QStringLiteral("C");
    void AddExtension(const QString &p_strWildCard, const QString &p_strDes_Cas, const QString &p_StrDes_Eus);
    QString strArchivoEscogido() const;

    QComboBox *cboExtension() const { return m_cboExtension; }
    QListView *archivo() const { return m_archivo; }
    QPushButton *cmd(int i) const { return m_cmd[i]; }
    ListaCarpetas *carpetas() const { return m_carpetas; }
    QTreeView *carpeta() const { return m_carpeta; }
    QComboBox *unidad() const { return m_unidad; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Filtro {
        QString ext, cas, eus;
    };
    void Form_Load();
    void cmd_Click(int index);
    void filtroElegido(int index);
    void mostrarCarpeta(const QString &carpeta);
    void medir();

    QComboBox *m_unidad;
    QTreeView *m_carpeta;
    ListaCarpetas *m_carpetas;
    QListView *m_archivo;
    QStandardItemModel *m_modeloArchivos;
    QString m_patron = QStringLiteral("*");
    int m_anchoLista = 0, m_anchoArchivos = 0;  // the two columns' widths: they only grow
    QComboBox *m_cboExtension;
    QPushButton *m_cmd[2];
    QList<Filtro> m_filtros;
    bool m_cargado = false;
    QString m_strCarpeta;
    QString m_strNombre;
};

}  // namespace backup
