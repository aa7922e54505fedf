#include "backup/F_GUARDAR.h"

#include "core/Vb.h"
#include "platform/Folders.h"
#include "platform/MessageBoxes.h"
#include "platform/QtMessageBoxes.h"

#include <QComboBox>
#include <QEvent>
#include <QStorageInfo>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <cstring>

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

QStringList unidadesDe(const QStringList &puntosMontaje, const QString &home) {
    QStringList unidades = {QStringLiteral("/")};
    if (!home.isEmpty() && home != u"/") unidades << sinBarraFinal(home);
    QStringList discos;
    for (const QString &punto : puntosMontaje) {
        const QString p = sinBarraFinal(punto);
        for (const char *base : {"/media/", "/run/media/", "/mnt/"})
            if (p.startsWith(QLatin1String(base)) && p.size() > qsizetype(std::strlen(base))) discos << p;
    }
    discos.sort();
    discos.removeDuplicates();
    return unidades + discos;
}

ListaCarpetas::ListaCarpetas(QWidget *parent, QComboBox *unidad, QTreeView *carpeta)
    : QObject(parent), m_unidad(unidad), m_vista(carpeta), m_modelo(new QFileSystemModel(this)) {
    m_modelo->setFilter(QDir::AllDirs | QDir::Drives | QDir::NoDotAndDotDot);
    m_modelo->setRootPath(QString());
    m_vista->setModel(m_modelo);
    for (int c = 1; c < m_modelo->columnCount(); ++c) m_vista->hideColumn(c);
    m_vista->setHeaderHidden(true);
    m_vista->setSelectionMode(QAbstractItemView::SingleSelection);
    // The drive list's text is the folder opened; its items the drives.
    m_unidad->setEditable(true);
    m_unidad->lineEdit()->setReadOnly(true);
    m_unidad->setInsertPolicy(QComboBox::NoInsert);
    QStringList montados;
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady()) montados << v.rootPath();
    int ancho = 0;
    for (const QString &u : unidadesDe(montados, QDir::homePath())) {
        m_unidad->addItem(u);
        ancho = std::max(ancho, m_unidad->fontMetrics().horizontalAdvance(u));
    }
    // A disk's mount point can be longer than the box: its list opens as wide
    // as the longest one (the items' margins and a scroll bar besides).
    m_unidad->view()->setMinimumWidth(ancho + 2 * m_unidad->view()->frameWidth() + 16 +
                                      m_unidad->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // Choosing a drive opens it; a drive that cannot be read leaves the list.
    QObject::connect(m_unidad, &QComboBox::activated, this, [this](int i) {
        if (!abrir(m_unidad->itemText(i))) mostrar();
    });
    // The folder the user moves to is the folder opened.
    QObject::connect(m_vista->selectionModel(), &QItemSelectionModel::currentChanged, this,
                     [this](const QModelIndex &actual) {
                         if (!m_moviendo && actual.isValid()) elegida(m_modelo->filePath(actual));
                     });
    QObject::connect(m_vista, &QTreeView::activated, this, [this](const QModelIndex &index) {
        if (index.isValid()) elegida(m_modelo->filePath(index));
    });
    // The model reads folders in the background: until the folder opened is
    // shown, each folder read on the way to it moves the list on to it.
    QObject::connect(m_modelo, &QFileSystemModel::directoryLoaded, this, [this](const QString &) {
        if (m_situando) situar();
    });
    m_vista->installEventFilter(this);
    m_vista->viewport()->installEventFilter(this);
    // Scrolling the list by its scroll bars is acting on it too.
    for (QScrollBar *barra : {m_vista->verticalScrollBar(), m_vista->horizontalScrollBar()})
        QObject::connect(barra, &QAbstractSlider::actionTriggered, this, [this] { m_situando = false; });
}

bool ListaCarpetas::eventFilter(QObject *objeto, QEvent *evento) {
    // Once the user acts on the list, it moves only as the user moves it.
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::Wheel: m_situando = false; break;
    default: break;
    }
    return QObject::eventFilter(objeto, evento);
}

void ListaCarpetas::situar() {
    const QModelIndex index = m_modelo->index(m_carpeta);
    if (!index.isValid()) return;
    m_moviendo = true;
    m_vista->setCurrentIndex(index);
    m_vista->expand(index);
    m_vista->scrollTo(index);
    m_moviendo = false;
}

void ListaCarpetas::mostrar() {
    m_unidad->setCurrentIndex(-1);
    m_unidad->setEditText(m_carpeta);
}

void ListaCarpetas::elegida(const QString &carpeta) {
    const QString limpia = sinBarraFinal(QDir::cleanPath(carpeta));
    if (limpia.isEmpty() || !QFileInfo(limpia).isDir()) return;
    m_situando = false;
    if (limpia == m_carpeta) return;
    m_carpeta = limpia;
    mostrar();
    emit carpetaCambiada(m_carpeta);
}

bool ListaCarpetas::abrir(const QString &carpeta) {
    const QFileInfo info(carpeta);
    if (carpeta.isEmpty() || !info.isDir()) return false;
    m_carpeta = sinBarraFinal(QDir::cleanPath(info.absoluteFilePath()));
    m_situando = true;
    situar();
    mostrar();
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
    platform::makeRoomForTitle(*this);
}

void F_GUARDAR::cmd_Click(int index) {
    if (index == 0) {
        // The data folder is where the dialog opens, and no place for a
        // backup: said once, and the user may go on.
        const QString carpeta = m_carpetas->carpetaAbierta();
        const auto resuelta = [](const QString &c) {
            const QString r = QFileInfo(c).canonicalFilePath();
            return r.isEmpty() ? QDir::cleanPath(c) : r;
        };
        if (!m_avisadoDatos && !strPathDefecto.isEmpty() &&
            resuelta(carpeta) == resuelta(platform::toSlashes(strPathDefecto))) {
            m_avisadoDatos = true;
            const bool eus = strIdioma == u"E";
            const platform::Answer r = platform::showBox(
                eus ? QStringLiteral("Aukeratutako karpeta programaren datu-karpeta da: bertan gordetako "
                                     "segurtasun-kopia datuekin batera galtzen da, diskoa hondatzen bada edo karpeta "
                                     "ezabatzen bada. Gorde kopia beste disko batean (adibidez, USB memoria batean). "
                                     "Hala ere hemen gorde nahi duzu?")
                    : QStringLiteral("La carpeta elegida es la carpeta de datos del programa: una copia de seguridad "
                                     "guardada en ella se pierde con los datos si el disco se estropea o la carpeta se "
                                     "borra. Guarde la copia en otro disco (por ejemplo, una memoria USB). ¿Desea "
                                     "guardarla aquí de todos modos?"),
                windowTitle(), platform::Icon::Warning, platform::Buttons::YesNo, 1);
            if (r != platform::Answer::Yes) return;
        }
        m_strNombre = vb::Trim(m_txtArchivo->text());
        m_strCarpeta = carpeta;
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
    platform::makeRoomForTitle(*this);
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
