#pragma once
// The installation dialogs of the first start, in Spanish: the kind of
// installation (F_RED), the network folder (F_RUTA_BD) and the folder
// chooser it opens (F_SELECDIRECT). The rules behind them are
// ClsConfInstalacion's.

#include <QDialog>
#include <QString>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace corvane::forms {

// Local or network installation; leaving it any other way than with
// "Continuar" (Escape) leaves booRed false (local). Neither it nor the
// network folder has a close box.
class F_RED : public QDialog {
    Q_OBJECT
public:
    explicit F_RED(QWidget *parent = nullptr);
    bool booRed = false;

private:
    QRadioButton *m_optRed[2];
};

// The network folder; Accept applies ClsConfInstalacion::booAceptarCarpeta.
class F_RUTA_BD : public QDialog {
    Q_OBJECT
public:
    explicit F_RUTA_BD(QWidget *parent = nullptr);
    bool booAceptado = false;
    QString strRuta;

private:
    void Examinar();
    void Aceptar();
    QLineEdit *m_txt;
};

// A folder tree of one mounted volume; the volumes stand for the drives.
class F_SELECDIRECT : public QDialog {
    Q_OBJECT
public:
    explicit F_SELECDIRECT(QWidget *parent = nullptr);
    bool booAceptado = false;
    QString strPath;

private:
    void CambiarUnidad(int indice);
    void ElegirCarpeta(const QModelIndex &indice);
    QLabel *m_lblRuta;
    QComboBox *m_unidades;
    QTreeView *m_dir;
    QFileSystemModel *m_modelo;
};

// Installs these dialogs as the installation's dialogs.
void InstalarDialogosInstalacion();

}  // namespace corvane::forms
