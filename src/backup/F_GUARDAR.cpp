#include "backup/F_GUARDAR.h"

#include "core/Vb.h"
#include "platform/Folders.h"
#include "platform/MessageBoxes.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTreeView>

namespace backup {

namespace {

constexpr int kTwips = 15;

void situar(QWidget *w, int left, int top, int width, int height) {
    w->setGeometry(left / kTwips, top / kTwips, width / kTwips, height / kTwips);
}

QString sinBarraFinal(QString carpeta) {
    while (carpeta.size() > 1 && carpeta.endsWith(u'/')) carpeta.chop(1);
    return carpeta;
}

const QString kAceptarCas = QStringLiteral("&Aceptar");
const QString kAceptarEus = QStringLiteral("&Onartu");
const QString kCancelarCas = QStringLiteral("&Cancelar");
const QString kCancelarEus = QStringLiteral("&Ezeztatu");

}  // namespace

QString componerEscogido(const QString &carpeta, const QString &nombre) {
    QString c = vb::Trim(carpeta);
    const QString n = vb::Trim(nombre);
    if (!c.isEmpty() && !c.endsWith(u'/')) c += u'/';
    return vb::Trim(c + n);
}

QString forzarExtensionQRT(const QString &nombre) {
    if (nombre.isEmpty()) return {};
    const qsizetype punto = nombre.indexOf(u'.');
    return (punto < 0 ? nombre : nombre.left(punto)) + QStringLiteral(".QRT");
}

// --- folder and drive lists ---

ListaCarpetas::ListaCarpetas(QWidget *parent, QComboBox *unidad, QTreeView *carpeta)
    : QObject(parent), m_unidad(unidad), m_vista(carpeta), m_modelo(new QFileSystemModel(this)) {
    m_modelo->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_modelo->setRootPath(QString());
    m_vista->setModel(m_modelo);
    for (int c = 1; c < m_modelo->columnCount(); ++c) m_vista->hideColumn(c);
    m_vista->setHeaderHidden(true);
    for (const QFileInfo &d : QDir::drives()) m_unidad->addItem(d.absoluteFilePath());
    // Choosing a drive opens it; a drive that cannot be read leaves the list.
    QObject::connect(m_unidad, &QComboBox::activated, this, [this](int i) { abrir(m_unidad->itemText(i)); });
    // A folder is opened by a double click or Enter, as in the folder lists
    // of the system; a single click only highlights it.
    QObject::connect(m_vista, &QTreeView::activated, this,
                     [this](const QModelIndex &index) { abrir(m_modelo->filePath(index)); });
    // The model reads folders in the background: once a folder on the way to
    // the opened one has been read, show the opened one again, so that the
    // list does not stay on the top of the drive.
    QObject::connect(m_modelo, &QFileSystemModel::directoryLoaded, this, [this](const QString &leida) {
        const QString base = sinBarraFinal(leida);
        const QString dentro = base.endsWith(u'/') ? base : base + u'/';
        if (m_carpeta.isEmpty() || (m_carpeta != base && !m_carpeta.startsWith(dentro))) return;
        const QModelIndex index = m_modelo->index(m_carpeta);
        if (!index.isValid()) return;
        m_vista->setCurrentIndex(index);
        m_vista->expand(index);
        m_vista->scrollTo(index);
    });
}

bool ListaCarpetas::abrir(const QString &carpeta) {
    const QFileInfo info(carpeta);
    if (carpeta.isEmpty() || !info.isDir()) return false;
    m_carpeta = sinBarraFinal(QDir::cleanPath(info.absoluteFilePath()));
    const QModelIndex index = m_modelo->index(m_carpeta);
    m_vista->setCurrentIndex(index);
    m_vista->expand(index);
    m_vista->scrollTo(index);
    const QString raiz = QDir(m_carpeta).rootPath();
    const int i = m_unidad->findText(raiz);
    if (i >= 0) m_unidad->setCurrentIndex(i);
    emit carpetaCambiada(m_carpeta);
    return true;
}

// --- F_GUARDAR ---

F_GUARDAR::F_GUARDAR(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_GUARDAR"));
    setFixedSize(5565 / kTwips, 3720 / kTwips);
    m_unidad = new QComboBox(this);
    m_unidad->setObjectName(QStringLiteral("Unidad"));
    situar(m_unidad, 240, 150, 3645, 315);
    m_carpeta = new QTreeView(this);
    m_carpeta->setObjectName(QStringLiteral("Carpeta"));
    situar(m_carpeta, 210, 600, 3645, 2565);
    m_txtArchivo = new QLineEdit(this);
    m_txtArchivo->setObjectName(QStringLiteral("txtArchivo"));
    situar(m_txtArchivo, 210, 3300, 3675, 285);
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(this);
        m_cmd[i]->setObjectName(QStringLiteral("cmd_%1").arg(i));
        situar(m_cmd[i], 4080, i == 0 ? 150 : 630, 1335, 435);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    m_cmd[0]->setDefault(true);
    m_cmd[0]->setEnabled(false);
    m_carpetas = new ListaCarpetas(this, m_unidad, m_carpeta);
    connect(m_txtArchivo, &QLineEdit::textChanged, this,
            [this](const QString &t) { m_cmd[0]->setEnabled(!vb::Trim(t).isEmpty()); });
}

void F_GUARDAR::showEvent(QShowEvent *event) {
    if (!m_cargado) {
        m_cargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_GUARDAR::Form_Load() {
    if (!strPathDefecto.isEmpty() && !m_carpetas->abrir(platform::toSlashes(strPathDefecto))) {
        platform::informationBox(strIdioma == u"E" ? QStringLiteral("Ez da '") + strPathDefecto + QStringLiteral("' karpeta aurkitzen")
                                                   : QStringLiteral("No se encuentra la carpeta '") + strPathDefecto + u'\'',
                                 QStringLiteral("Form Load"));
        m_carpetas->abrir(QDir::currentPath());
    } else if (strPathDefecto.isEmpty()) {
        m_carpetas->abrir(QDir::currentPath());
    }
    if (!strArchivoDefecto.isEmpty()) m_txtArchivo->setText(strArchivoDefecto);
    m_cmd[0]->setEnabled(!vb::Trim(m_txtArchivo->text()).isEmpty());
    const bool eus = strIdioma == u"E";
    setWindowTitle(eus ? QStringLiteral("Adierazi segurtasun kopia gordeko den fitxategiaren izena")
                       : QStringLiteral("Indicar el nombre del fichero donde crear la copia de seguridad"));
    m_cmd[0]->setText(eus ? kAceptarEus : kAceptarCas);
    m_cmd[1]->setText(eus ? kCancelarEus : kCancelarCas);
}

void F_GUARDAR::cmd_Click(int index) {
    if (index == 0) {
        m_strNombre = vb::Trim(m_txtArchivo->text());
        m_strCarpeta = m_carpetas->carpetaAbierta();
        booAceptar = true;
        accept();
    } else {
        m_strNombre.clear();
        m_strCarpeta.clear();
        booAceptar = false;
        reject();
    }
}

QString F_GUARDAR::strArchivoEscogido() const {
    if (m_strNombre.isEmpty()) return {};
    return componerEscogido(m_strCarpeta, forzarExtensionQRT(m_strNombre));
}

// --- F_ELEGIR ---

F_ELEGIR::F_ELEGIR(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_ELEGIR"));
    setFixedSize(6705 / kTwips, 3795 / kTwips);
    m_unidad = new QComboBox(this);
    m_unidad->setObjectName(QStringLiteral("Unidad"));
    situar(m_unidad, 240, 150, 3000, 315);
    m_carpeta = new QTreeView(this);
    m_carpeta->setObjectName(QStringLiteral("Carpeta"));
    situar(m_carpeta, 210, 600, 3000, 2565);
    m_archivo = new QListView(this);
    m_archivo->setObjectName(QStringLiteral("Archivo"));
    situar(m_archivo, 3480, 150, 3000, 3015);
    m_modeloArchivos = new QFileSystemModel(this);
    // Files only; the filter is matched without regard to letter case.
    m_modeloArchivos->setFilter(QDir::Files);
    m_modeloArchivos->setNameFilterDisables(false);
    m_archivo->setModel(m_modeloArchivos);
    m_archivo->setSelectionMode(QAbstractItemView::SingleSelection);
    m_cboExtension = new QComboBox(this);
    m_cboExtension->setObjectName(QStringLiteral("cboExtension"));
    m_cboExtension->setEditable(false);
    situar(m_cboExtension, 210, 3270, 3015, 315);
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(this);
        m_cmd[i]->setObjectName(QStringLiteral("cmd_%1").arg(i));
        situar(m_cmd[i], i == 0 ? 3540 : 5130, 3270, 1335, 435);
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    m_carpetas = new ListaCarpetas(this, m_unidad, m_carpeta);
    connect(m_carpetas, &ListaCarpetas::carpetaCambiada, this, &F_ELEGIR::mostrarCarpeta);
    connect(m_cboExtension, &QComboBox::currentIndexChanged, this, &F_ELEGIR::filtroElegido);
    // A click on a file enables accept until the dialog closes.
    connect(m_archivo, &QListView::clicked, this, [this](const QModelIndex &) { m_cmd[0]->setEnabled(true); });
}

void F_ELEGIR::AddExtension(const QString &p_strWildCard, const QString &p_strDes_Cas, const QString &p_StrDes_Eus) {
    m_filtros.append({p_strWildCard, p_strDes_Cas, p_StrDes_Eus});
}

void F_ELEGIR::showEvent(QShowEvent *event) {
    if (!m_cargado) {
        m_cargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_ELEGIR::Form_Load() {
    AddExtension(QStringLiteral("*.*"), QStringLiteral("Todos los archivos"), QStringLiteral("Artxivo Guztiak"));
    const bool eus = strIdioma == u"E";
    for (const Filtro &f : m_filtros)
        m_cboExtension->addItem((eus ? f.eus : f.cas) + QStringLiteral(" (") + f.ext + u')');
    if (m_cboExtension->count() > 0) {
        m_cboExtension->setCurrentIndex(0);
        filtroElegido(0);
    }
    if (!strPathDefecto.isEmpty() && !m_carpetas->abrir(platform::toSlashes(strPathDefecto))) {
        platform::informationBox(strIdioma == u"E" ? QStringLiteral("Ez da '") + strPathDefecto + QStringLiteral("' karpeta aurkitzen")
                                                   : QStringLiteral("No se encuentra la carpeta '") + strPathDefecto + u'\'',
                                 QStringLiteral("Form Load"));
        m_carpetas->abrir(QDir::currentPath());
    } else if (strPathDefecto.isEmpty()) {
        m_carpetas->abrir(QDir::currentPath());
    }
    m_cmd[0]->setEnabled(false);
    setWindowTitle(eus ? QStringLiteral("Hautatu berreskuratu beharreko segurtasun kopia dagoen fitxategia")
                       : QStringLiteral("Seleccionar el fichero de copia de seguridad para restaurar"));
    m_cmd[0]->setText(eus ? kAceptarEus : kAceptarCas);
    m_cmd[1]->setText(eus ? kCancelarEus : kCancelarCas);
}

void F_ELEGIR::filtroElegido(int index) {
    if (index < 0 || index >= m_filtros.size()) return;
    // "*.*" matches every file, with an extension or not, as on the system.
    const QString patron = m_filtros[index].ext;
    m_modeloArchivos->setNameFilters(patron == u"*.*" ? QStringList{QStringLiteral("*")} : QStringList{patron});
}

void F_ELEGIR::mostrarCarpeta(const QString &carpeta) {
    m_archivo->setRootIndex(m_modeloArchivos->setRootPath(carpeta));
}

void F_ELEGIR::cmd_Click(int index) {
    if (index == 0) {
        const QModelIndex actual = m_archivo->currentIndex();
        const bool seleccionado = actual.isValid() && m_archivo->selectionModel()->isSelected(actual) &&
                                  actual.parent() == m_archivo->rootIndex();
        m_strNombre = seleccionado ? m_modeloArchivos->fileName(actual) : QString();
        m_strCarpeta = m_carpetas->carpetaAbierta();
        const QString aviso =
            strIdioma == u"C"
                ? QStringLiteral("Al restaurar la copia de seguridad perderá todos los datos "
                                 "que tiene en el programa en este momento , siendo sustituidos por los de la "
                                 "copia de seguridad. ¿Desea continuar?")
                : QStringLiteral("Segurtasun kopia berreskuratzen baduzu programan dituzun datu guztiak "
                                 "galduko dituzu eta haien ordez kopiakoak sartuko dituzu. Jarraitu nahi duzu?");
        const platform::Answer r =
            platform::showBox(aviso, windowTitle(), platform::Icon::Information, platform::Buttons::YesNo);
        if (r == platform::Answer::Yes) {
            booAceptar = true;
            accept();
            return;
        }
    }
    m_strNombre.clear();
    m_strCarpeta.clear();
    booAceptar = false;
    reject();
}

QString F_ELEGIR::strArchivoEscogido() const {
    if (m_strNombre.isEmpty() && m_strCarpeta.isEmpty()) return {};
    return componerEscogido(m_strCarpeta, m_strNombre);
}

}  // namespace backup
