/*
 * Asks at installation time whether the program is local or networked and, for a network, which
 * folder holds the shared data. Each dialog leaves its result in public members that are read
 * after exec() returns, with defaults that stand for a cancelled dialog. The folder dialog opens
 * the chooser for browsing, but a path is tested by ClsConfInstalacion::booAceptarCarpeta when it
 * is accepted, whether typed or picked. InstalarDialogosInstalacion hands two callbacks to
 * ClsConfInstalacion, so that class can ask its questions without knowing these widgets.
 */
#include "corvane/forms/F_RED.h"

#include "common/FailureBox.h"
#include "corvane/lib/ClsConfInstalacion.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

namespace corvane::forms {

namespace {

QLabel *bandaTitulo(QWidget *parent) {
    auto *banda = new QLabel(QStringLiteral("Instalación en Red"), parent);
    banda->setObjectName(QStringLiteral("lblTitulo"));
    banda->setStyleSheet(QStringLiteral("background-color: #000080; color: white; font-weight: bold; padding: 6px;"));
    return banda;
}

// The two dialogs of the kind of installation and its network folder have
// no close box. An X11 window manager draws its own buttons on any title
// bar, whatever the window asks for, so these dialogs have none: their
// title band stands at the top of a window framed by a line, which stays
// where it opens, centred on the screen. Escape still does what closing
// them does. The layout their controls go into.
QVBoxLayout *ventanaSinCierre(QDialog &dialogo) {
    dialogo.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    auto *exterior = new QVBoxLayout(&dialogo);
    exterior->setContentsMargins(0, 0, 0, 0);
    // The window takes its size from its contents and cannot be resized, so no explicit dimensions
    // are needed.
    exterior->setSizeConstraint(QLayout::SetFixedSize);
    auto *marco = new QFrame(&dialogo);
    marco->setObjectName(QStringLiteral("Marco"));
    marco->setFrameStyle(QFrame::Box | QFrame::Plain);
    exterior->addWidget(marco);
    // Controls are created with the dialog as parent, and adding them to this layout moves them
    // under the frame, which then owns them.
    return new QVBoxLayout(marco);
}

QPushButton *boton(const QString &texto, const QString &nombre, QWidget *parent) {
    auto *b = new QPushButton(texto, parent);
    b->setObjectName(nombre);
    // Push buttons in a QDialog are auto-default, which would let whichever has the focus take
    // Enter. Turning that off leaves Enter to the button marked with setDefault; F_SELECDIRECT
    // marks none, so there Enter presses neither button.
    b->setAutoDefault(false);
    return b;
}

}  // namespace

// ---- F_RED ----

F_RED::F_RED(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_RED"));
    setWindowTitle(QStringLiteral("Instalación en Red"));
    auto *layout = ventanaSinCierre(*this);  // Escape leaves a local installation
    layout->addWidget(bandaTitulo(this));
    layout->addWidget(new QLabel(QStringLiteral("Seleccione el tipo de Instalación"), this));
    m_optRed[0] = new QRadioButton(QStringLiteral("Instalación NO de Red"), this);
    m_optRed[1] = new QRadioButton(QStringLiteral("Instalación en Red"), this);
    // Both radio buttons end up under the same parent, so Qt keeps them mutually exclusive without
    // a button group.
    for (int i = 0; i < 2; ++i) {
        m_optRed[i]->setObjectName(QStringLiteral("optRed_%1").arg(i));
        layout->addWidget(m_optRed[i]);
    }
    m_optRed[0]->setChecked(true);
    auto *continuar = boton(QStringLiteral("Continuar"), QStringLiteral("Cmd"), this);
    continuar->setDefault(true);  // Enter continues with the kind chosen
    layout->addWidget(continuar);
    // booRed is written here and nowhere else in the dialog, so selecting the network option and
    // then pressing Escape still gives a local installation.
    connect(continuar, &QPushButton::clicked, this, [this] {
        booRed = m_optRed[1]->isChecked();
        accept();
    });
}

// ---- F_RUTA_BD ----

F_RUTA_BD::F_RUTA_BD(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_RUTA_BD"));
    setWindowTitle(QStringLiteral("Instalación en Red"));
    auto *layout = ventanaSinCierre(*this);  // Escape is Cancel
    layout->addWidget(bandaTitulo(this));
    auto *lbl =
        new QLabel(QStringLiteral("Indique la Carpeta de Red donde el programa ubicará los datos compartidos"), this);
    lbl->setObjectName(QStringLiteral("Lbl_1"));
    layout->addWidget(lbl);
    m_txt = new QLineEdit(this);
    m_txt->setObjectName(QStringLiteral("Txt_0"));
    layout->addWidget(m_txt);
    auto *examinar = boton(QStringLiteral("Examinar"), QStringLiteral("Cmd_0"), this);
    auto *aceptar = boton(QStringLiteral("&Aceptar"), QStringLiteral("Cmd_1"), this);
    aceptar->setDefault(true);  // Enter after typing the folder accepts it
    auto *cancelar = boton(QStringLiteral("&Cancelar"), QStringLiteral("Cmd_2"), this);
    auto *botones = new QHBoxLayout;
    botones->addWidget(examinar);
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    layout->addLayout(botones);
    connect(examinar, &QPushButton::clicked, this, &F_RUTA_BD::Examinar);
    connect(aceptar, &QPushButton::clicked, this, &F_RUTA_BD::Aceptar);
    connect(cancelar, &QPushButton::clicked, this, [this] {
        booAceptado = false;
        reject();
    });
}

// Puts the chosen folder in the text box and goes no further; the user can still edit it, and the
// check waits for Aceptar. A cancelled chooser leaves the typed text as it was.
void F_RUTA_BD::Examinar() {
    booAceptado = false;
    common::pasoConAviso(QStringLiteral("Buscar Base de Datos"), [&] {
        F_SELECDIRECT selector(this);
        selector.exec();
        if (selector.booAceptado) m_txt->setText(selector.strPath.trimmed());
    });
}

// Closes the dialog when the folder is accepted. On refusal the focus returns to the text box, the
// dialog stays open, and strRuta keeps its earlier value.
void F_RUTA_BD::Aceptar() {
    booAceptado = false;
    common::pasoConAviso(QStringLiteral("Buscar Base de Datos"), [&] {
        QString ruta;
        if (!ClsConfInstalacion::booAceptarCarpeta(m_txt->text(), ruta)) {
            m_txt->setFocus();
            return;
        }
        booAceptado = true;
        // The path stored is the one handed back by the check, not the raw text of the box.
        strRuta = ruta;
        accept();
    });
}

// ---- F_SELECDIRECT ----

F_SELECDIRECT::F_SELECDIRECT(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("F_SELECDIRECT"));
    setWindowTitle(QStringLiteral("Seleccionar directorio"));
    auto *layout = new QVBoxLayout(this);
    auto *lbl0 = new QLabel(QStringLiteral("Unidad o carpeta destino:"), this);
    lbl0->setObjectName(QStringLiteral("Lbl_0"));
    layout->addWidget(lbl0);
    m_lblRuta = new QLabel(this);
    m_lblRuta->setObjectName(QStringLiteral("Lbl_1"));
    layout->addWidget(m_lblRuta);
    m_modelo = new QFileSystemModel(this);
    m_modelo->setFilter(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Drives);
    // QFileSystemModel loads nothing until it has a root path. The tree's visible root is set
    // separately, by CambiarUnidad.
    m_modelo->setRootPath(QStringLiteral("/"));
    m_dir = new QTreeView(this);
    m_dir->setObjectName(QStringLiteral("Dir"));
    m_dir->setModel(m_modelo);
    // Column 0 is the folder name; the remaining file-detail columns are hidden.
    for (int c = 1; c < m_modelo->columnCount(); ++c) m_dir->hideColumn(c);
    m_dir->setHeaderHidden(true);
    m_dir->setMinimumSize(360, 260);
    layout->addWidget(m_dir);
    auto *lbl2 = new QLabel(QStringLiteral("Unidades"), this);
    lbl2->setObjectName(QStringLiteral("Lbl_2"));
    layout->addWidget(lbl2);
    m_unidades = new QComboBox(this);
    m_unidades->setObjectName(QStringLiteral("DriveListBox"));
    // The list starts with "/", so index 0 exists even if no mounted volume is reported. The
    // contains test then drops repeats: mounts "/", "/home" and "/home" give just "/" and "/home".
    QStringList volumenes{QStringLiteral("/")};
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !volumenes.contains(v.rootPath())) volumenes << v.rootPath();
    m_unidades->addItems(volumenes);
    layout->addWidget(m_unidades);
    auto *seleccionar = boton(QStringLiteral("Seleccionar"), QStringLiteral("Cmd_0"), this);
    auto *cancelar = boton(QStringLiteral("Cancelar"), QStringLiteral("Cmd_1"), this);
    auto *botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(seleccionar);
    botones->addWidget(cancelar);
    layout->addLayout(botones);
    // Connected after addItems, because filling an empty combo box changes its current index and
    // would fire the handler early. The direct call to CambiarUnidad(0) at the end sets the
    // initial tree and path.
    connect(m_unidades, &QComboBox::currentIndexChanged, this, &F_SELECDIRECT::CambiarUnidad);
    connect(m_dir, &QTreeView::clicked, this, &F_SELECDIRECT::ElegirCarpeta);
    connect(seleccionar, &QPushButton::clicked, this, [this] {
        booAceptado = true;
        // The result comes from the label, not from the tree selection, so picking a volume
        // without clicking a folder returns the root of that volume.
        strPath = m_lblRuta->text();
        accept();
    });
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    CambiarUnidad(0);
}

// Shows the volume's subtree and makes its root the chosen path, which discards a folder clicked
// on the previous volume.
void F_SELECDIRECT::CambiarUnidad(int indice) {
    common::pasoConAviso(QStringLiteral("Drive Change "), [&] {
        const QString unidad = m_unidades->itemText(indice);
        m_dir->setRootIndex(m_modelo->index(unidad));
        m_lblRuta->setText(unidad);
    });
}

// A single click both chooses the folder and opens it, so the label is updated at each level on
// the way down.
void F_SELECDIRECT::ElegirCarpeta(const QModelIndex &indice) {
    common::pasoConAviso(QStringLiteral("Dir List Box"), [&] {
        m_lblRuta->setText(m_modelo->filePath(indice));
        m_dir->expand(indice);
    });
}

// Each callback builds a fresh dialog, so no answer carries over from an earlier call. The second
// returns whether a folder was accepted and leaves ruta untouched when it was not.
void InstalarDialogosInstalacion() {
    ClsConfInstalacion::InstalarDialogos({[] {
                                              F_RED dialogo;
                                              dialogo.exec();
                                              return dialogo.booRed;
                                          },
                                          [](QString &ruta) {
                                              F_RUTA_BD dialogo;
                                              dialogo.exec();
                                              if (dialogo.booAceptado) ruta = dialogo.strRuta;
                                              return dialogo.booAceptado;
                                          }});
}

}  // namespace corvane::forms
