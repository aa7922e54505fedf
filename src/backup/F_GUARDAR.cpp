#include "backup/F_GUARDAR.h"

#include "core/Vb.h"
#include "platform/FileRights.h"
#include "platform/Folders.h"
#include "platform/MessageBoxes.h"
#include "platform/QtMessageBoxes.h"
#include "screens/Twips.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QStorageInfo>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeView>

#include <algorithm>
#include <cstring>
#include <sys/stat.h>

namespace backup {

namespace {

using screens::px;

QString sinBarraFinal(QString carpeta) {
    while (carpeta.size() > 1 && carpeta.endsWith(u'/')) carpeta.chop(1);
    return carpeta;
}

// The width a window may take on the screen it opens on.
int anchoPantalla(const QWidget *w) {
    const QScreen *pantalla = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return pantalla ? pantalla->availableGeometry().width() - 16 : 100000;
}

// A shown window that grew past the screen's right edge moves back in.
void dentroDePantalla(QWidget &w) {
    if (!w.isVisible() || !w.screen()) return;
    const QRect pantalla = w.screen()->availableGeometry();
    const QRect marco = w.frameGeometry();
    if (marco.right() > pantalla.right())
        w.move(std::max(pantalla.left(), w.x() - (marco.right() - pantalla.right())), w.y());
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

namespace {

constexpr int kRutaRol = Qt::UserRole + 1;  // a row's whole path

// The folder list: a press or a drag on it never scrolls it (Qt scrolls a
// clicked row that shows only in part into view a moment after the click,
// and a drag near an edge scrolls on its own: either way another folder
// comes under the pointer). The keys still scroll it to the row they reach.
class VistaCarpetas : public QTreeView {
public:
    using QTreeView::QTreeView;

protected:
    void mousePressEvent(QMouseEvent *e) override {
        sinDesplazar([&] { QTreeView::mousePressEvent(e); });
    }
    void mouseMoveEvent(QMouseEvent *e) override {
        sinDesplazar([&] { QTreeView::mouseMoveEvent(e); });
    }
    void mouseReleaseEvent(QMouseEvent *e) override {
        sinDesplazar([&] { QTreeView::mouseReleaseEvent(e); });
    }
    void mouseDoubleClickEvent(QMouseEvent *e) override {
        sinDesplazar([&] { QTreeView::mouseDoubleClickEvent(e); });
    }
    // Every folder listed is open: no branch marks, which would offer to
    // fold what cannot be folded.
    void drawBranches(QPainter *, const QRect &, const QModelIndex &) const override {}

private:
    template <class F>
    void sinDesplazar(F &&f) {
        const bool antes = hasAutoScroll();
        setAutoScroll(false);
        f();
        setAutoScroll(antes);
    }
};

}  // namespace

QString textoCarpetaNoEncontrada(const QString &idioma, const QString &carpeta) {
    return idioma == u"E" ? QStringLiteral("Ez da '") + carpeta + QStringLiteral("' karpeta aurkitzen")
                          : QStringLiteral("No se encuentra la carpeta '") + carpeta + u'\'';
}

ListaCarpetas::ListaCarpetas(QWidget *parent, QComboBox *unidad)
    : QObject(parent), m_unidad(unidad), m_vista(new VistaCarpetas(parent)), m_modelo(new QStandardItemModel(this)) {
    m_vista->setObjectName(QStringLiteral("Carpeta"));
    m_vista->setModel(m_modelo);
    m_vista->setHeaderHidden(true);
    m_vista->setRootIsDecorated(false);
    m_vista->setItemsExpandable(false);
    m_vista->setExpandsOnDoubleClick(false);
    // A short step in from each folder to the next: a deep path still fits.
    m_vista->setIndentation(m_vista->fontMetrics().averageCharWidth() + 3);
    m_vista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_vista->setSelectionMode(QAbstractItemView::SingleSelection);
    m_vista->setIconSize(QSize(16, 16));
    m_vista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The path box's text is the folder chosen, and the user may type one;
    // its items are the drives.
    m_unidad->setEditable(true);
    m_unidad->setInsertPolicy(QComboBox::NoInsert);
    m_unidad->setCompleter(nullptr);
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
    // The folder the user moves to is the folder chosen.
    QObject::connect(m_vista->selectionModel(), &QItemSelectionModel::currentChanged, this,
                     [this](const QModelIndex &actual) {
                         if (!m_llenando && actual.isValid()) elegida(actual.data(kRutaRol).toString());
                     });
    QObject::connect(m_vista, &QTreeView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid()) abrir(index.data(kRutaRol).toString());
    });
    m_vista->installEventFilter(this);
    m_vista->viewport()->installEventFilter(this);
    m_edicion = m_unidad->lineEdit();
    // Qt's box takes its editor left holding a drive's name for that drive
    // chosen, which re-listed the folders when a click on the list took the
    // focus after a disk typed and Enter: another folder came under the
    // pointer. Only Enter or a drive picked from the box opens a folder.
    QObject::disconnect(m_edicion, &QLineEdit::editingFinished, m_unidad, nullptr);
    m_unidad->installEventFilter(this);
    m_edicion->installEventFilter(this);
    // Scrolling the list by its scroll bars is acting on it too.
    for (QScrollBar *barra : {m_vista->verticalScrollBar(), m_vista->horizontalScrollBar()}) {
        QObject::connect(barra, &QAbstractSlider::actionTriggered, this, [this] { m_situando = false; });
        QObject::connect(barra, &QAbstractSlider::sliderPressed, this, [this] { m_situando = false; });
    }
}

bool ListaCarpetas::eventFilter(QObject *objeto, QEvent *evento) {
    const auto tecla = [evento] { return static_cast<QKeyEvent *>(evento)->key(); };
    const bool intro = evento->type() == QEvent::KeyPress && (tecla() == Qt::Key_Return || tecla() == Qt::Key_Enter);
    if (objeto == m_unidad || objeto == m_edicion) {
        // Enter in the path box opens a folder typed there (and accepts
        // nothing); on the folder already chosen it is the dialog's Enter.
        if (intro) return abrirEscrita();
        // The user starts to edit an elided path: the whole one is edited.
        // (An editor being destroyed is asked nothing.)
        const bool edicionViva = objeto == m_edicion && qobject_cast<QLineEdit *>(objeto);
        if (edicionViva && (evento->type() == QEvent::KeyPress || evento->type() == QEvent::MouseButtonPress) &&
            !m_rutaAbreviada.isEmpty() && m_edicion->text() == m_rutaAbreviada) {
            const bool todo = m_edicion->selectedText() == m_rutaAbreviada;
            m_unidad->setEditText(m_carpeta);
            if (todo) m_edicion->selectAll();
        }
        if (edicionViva && evento->type() == QEvent::Resize) abreviar();
        // Left for another control of the dialog, the box shows again the
        // folder chosen, the one the dialog uses, whatever was typed and not
        // entered; left for its own drop-down or another window, it keeps it.
        // (A box being destroyed is a box no more: it is left alone.)
        if (objeto == m_unidad && evento->type() == QEvent::FocusOut && qobject_cast<QComboBox *>(objeto)) {
            const Qt::FocusReason razon = static_cast<QFocusEvent *>(evento)->reason();
            if (razon != Qt::PopupFocusReason && razon != Qt::ActiveWindowFocusReason) mostrar();
        }
        return QObject::eventFilter(objeto, evento);
    }
    // Once the user acts on the list, it moves only as the user moves it.
    switch (evento->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel: m_situando = false; break;
    case QEvent::KeyPress:
        m_situando = false;
        // Enter and the right arrow list the folder chosen, as a double click.
        if (objeto == m_vista && (intro || tecla() == Qt::Key_Right)) {
            abrir(m_carpeta);
            return true;
        }
        break;
    case QEvent::Resize:
    case QEvent::Show:
        if (m_situando) situar();
        break;
    default: break;
    }
    return QObject::eventFilter(objeto, evento);
}

void ListaCarpetas::llenar(const QString &carpeta) {
    m_llenando = true;
    m_modelo->clear();
    const QStyle *estilo = m_vista->style();
    const QIcon abierta = estilo->standardIcon(QStyle::SP_DirOpenIcon);
    const QIcon cerrada = estilo->standardIcon(QStyle::SP_DirClosedIcon);
    // The folders of the path, from the root down, each inside the one before.
    QStandardItem *padre = m_modelo->invisibleRootItem();
    QString ruta;
    QStringList partes = carpeta.split(u'/', Qt::SkipEmptyParts);
    partes.prepend(QStringLiteral("/"));
    for (const QString &parte : partes) {
        ruta = ruta.isEmpty() ? parte : (ruta == u"/" ? ruta + parte : ruta + u'/' + parte);
        auto *fila = new QStandardItem(abierta, parte);
        fila->setData(ruta, kRutaRol);
        fila->setToolTip(ruta);
        padre->appendRow(fila);
        padre = fila;
    }
    // Then the folder's own sub-folders.
    const QFileInfoList hijas = QDir(carpeta).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot,
                                                            QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QFileInfo &hija : hijas) {
        auto *fila = new QStandardItem(cerrada, hija.fileName());
        fila->setData(hija.absoluteFilePath(), kRutaRol);
        fila->setToolTip(hija.absoluteFilePath());
        padre->appendRow(fila);
    }
    m_vista->expandAll();
    m_vista->setCurrentIndex(padre->index());
    m_llenando = false;
}

QModelIndex ListaCarpetas::indice(const QString &carpeta) const {
    const QString buscada = sinBarraFinal(QDir::cleanPath(carpeta));
    const QModelIndexList hallados =
        m_modelo->match(m_modelo->index(0, 0), kRutaRol, buscada, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return hallados.isEmpty() ? QModelIndex() : hallados.first();
}

int ListaCarpetas::anchoLista() const {
    // The longest row with its indentation, the list's frame and scroll bar.
    return static_cast<const QAbstractItemView *>(m_vista)->sizeHintForColumn(0) + 2 * m_vista->frameWidth() +
           m_vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_vista) + 4;
}

int ListaCarpetas::anchoRuta() const {
    QStyleOptionComboBox opt;
    opt.initFrom(m_unidad);
    opt.editable = true;
    opt.frame = m_unidad->hasFrame();
    const QRect campo =
        m_unidad->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, m_unidad);
    // The whole path, the line's own margins and the box's arrow and frame.
    return m_unidad->fontMetrics().horizontalAdvance(m_carpeta) + 8 + (m_unidad->width() - campo.width());
}

void ListaCarpetas::situar() {
    const QModelIndex index = indice(m_carpeta);
    if (index.isValid()) m_vista->scrollTo(index);
}

void ListaCarpetas::mostrar() {
    m_unidad->setCurrentIndex(-1);
    m_unidad->setEditText(m_carpeta);
    m_unidad->setToolTip(m_carpeta);
    emit medidasCambiadas();
    abreviar();
}

void ListaCarpetas::abreviar() {
    const QString mostrada = m_unidad->currentText();
    if (mostrada != m_carpeta && (m_rutaAbreviada.isEmpty() || mostrada != m_rutaAbreviada)) return;  // being typed
    QStyleOptionFrame opt;
    opt.initFrom(m_edicion);
    const int cabe = m_edicion->style()->subElementRect(QStyle::SE_LineEditContents, &opt, m_edicion).width() - 4;
    // Whole by the same measure the box is widened by (elidedText's own
    // measure is finer and would elide a path that just fits).
    const bool entera = m_edicion->fontMetrics().horizontalAdvance(m_carpeta) <= cabe;
    const QString texto = entera ? m_carpeta : m_edicion->fontMetrics().elidedText(m_carpeta, Qt::ElideMiddle, cabe);
    m_rutaAbreviada = entera ? QString() : texto;
    if (texto != mostrada) m_unidad->setEditText(texto);
    m_edicion->setCursorPosition(0);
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

bool ListaCarpetas::abrirEscrita() {
    const QString escrita = vb::Trim(m_unidad->currentText());
    if (escrita.isEmpty() || (!m_rutaAbreviada.isEmpty() && escrita == m_rutaAbreviada) ||
        sinBarraFinal(QDir::cleanPath(platform::toSlashes(escrita))) == m_carpeta) {
        mostrar();
        return false;
    }
    if (!abrir(platform::toSlashes(escrita))) {
        platform::informationBox(textoCarpetaNoEncontrada(strIdioma, escrita), m_vista->window()->windowTitle());
        mostrar();
    }
    return true;
}

bool ListaCarpetas::abrir(const QString &carpeta) {
    const QFileInfo info(carpeta);
    if (carpeta.isEmpty() || !info.isDir()) return false;
    m_carpeta = sinBarraFinal(QDir::cleanPath(info.absoluteFilePath()));
    llenar(m_carpeta);
    m_situando = true;
    situar();
    mostrar();
    emit carpetaCambiada(m_carpeta);
    return true;
}

// --- F_GUARDAR ---

F_GUARDAR::F_GUARDAR(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_GUARDAR"));
    m_unidad = new QComboBox(this);
    m_unidad->setObjectName(QStringLiteral("Unidad"));
    m_carpetas = new ListaCarpetas(this, m_unidad);
    m_carpeta = m_carpetas->vista();
    m_txtArchivo = new QLineEdit(this);
    m_txtArchivo->setObjectName(QStringLiteral("txtArchivo"));
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(this);
        m_cmd[i]->setObjectName(QStringLiteral("cmd_%1").arg(i));
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    setTabOrder(m_unidad, m_carpeta);
    setTabOrder(m_carpeta, m_txtArchivo);
    setTabOrder(m_txtArchivo, m_cmd[0]);
    setTabOrder(m_cmd[0], m_cmd[1]);
    m_cmd[0]->setDefault(true);
    m_cmd[0]->setEnabled(false);
    connect(m_txtArchivo, &QLineEdit::textChanged, this,
            [this](const QString &t) { m_cmd[0]->setEnabled(!vb::Trim(t).isEmpty()); });
    connect(m_carpetas, &ListaCarpetas::medidasCambiadas, this, &F_GUARDAR::medir);
    medir();
}

// The designed layout, with the folder column (path box, list, name box)
// as wide as its longest text needs and the title bar its title, within
// the screen.
void F_GUARDAR::medir() {
    constexpr int kLista = px(3645), kBoton = px(1335);
    const int izquierda = px(210), hueco = px(4080 - 210 - 3645), derecha = px(5565 - 4080 - 1335);
    const int resto = izquierda + hueco + kBoton + derecha;
    int lista = std::max({kLista, m_carpetas->anchoLista(), m_carpetas->anchoRuta(), m_anchoLista});
    lista = std::max(lista, platform::titleBarWidth(windowTitle()) - resto);
    lista = std::min(lista, anchoPantalla(this) - resto);
    m_anchoLista = lista;
    m_unidad->setGeometry(izquierda, px(150), lista, px(315));
    m_carpeta->setGeometry(izquierda, px(600), lista, px(2565));
    m_txtArchivo->setGeometry(izquierda, px(3300), lista + 2, px(285));
    for (int i = 0; i < 2; ++i)
        m_cmd[i]->setGeometry(izquierda + lista + hueco, px(i == 0 ? 150 : 630), kBoton, px(435));
    setFixedSize(resto + lista, px(3720));
    dentroDePantalla(*this);
}

void F_GUARDAR::showEvent(QShowEvent *event) {
    if (!m_cargado) {
        m_cargado = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void F_GUARDAR::Form_Load() {
    m_carpetas->strIdioma = strIdioma;
    if (!strPathDefecto.isEmpty() && !m_carpetas->abrir(platform::toSlashes(strPathDefecto))) {
        platform::informationBox(textoCarpetaNoEncontrada(strIdioma, strPathDefecto), QStringLiteral("Form Load"));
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
    medir();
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
    m_unidad = new QComboBox(this);
    m_unidad->setObjectName(QStringLiteral("Unidad"));
    m_carpetas = new ListaCarpetas(this, m_unidad);
    m_carpeta = m_carpetas->vista();
    m_archivo = new QListView(this);
    m_archivo->setObjectName(QStringLiteral("Archivo"));
    m_modeloArchivos = new QStandardItemModel(this);
    m_archivo->setModel(m_modeloArchivos);
    m_archivo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_archivo->setSelectionMode(QAbstractItemView::SingleSelection);
    m_archivo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_archivo->setIconSize(QSize(16, 16));
    m_cboExtension = new QComboBox(this);
    m_cboExtension->setObjectName(QStringLiteral("cboExtension"));
    m_cboExtension->setEditable(false);
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(this);
        m_cmd[i]->setObjectName(QStringLiteral("cmd_%1").arg(i));
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    setTabOrder(m_unidad, m_carpeta);
    setTabOrder(m_carpeta, m_cboExtension);
    setTabOrder(m_cboExtension, m_archivo);
    setTabOrder(m_archivo, m_cmd[0]);
    setTabOrder(m_cmd[0], m_cmd[1]);
    connect(m_carpetas, &ListaCarpetas::carpetaCambiada, this, &F_ELEGIR::mostrarCarpeta);
    connect(m_carpetas, &ListaCarpetas::medidasCambiadas, this, &F_ELEGIR::medir);
    connect(m_cboExtension, &QComboBox::currentIndexChanged, this, &F_ELEGIR::filtroElegido);
    // A click on a file enables accept until the dialog closes.
    connect(m_archivo, &QListView::clicked, this, [this](const QModelIndex &) { m_cmd[0]->setEnabled(true); });
    medir();
}

// The designed layout, with the path box across the top over both lists
// (the folder it shows is the one both show), each list as wide as its
// longest name needs, the path box its path and the title bar its title,
// within the screen.
void F_ELEGIR::medir() {
    constexpr int kColumna = px(3000), kBoton = px(1335);
    const int izquierda = px(210), hueco = px(3480 - 210 - 3000), derecha = px(6705 - 3480 - 3000);
    const int resto = izquierda + hueco + derecha;
    int lista = std::max({kColumna, m_carpetas->anchoLista(), m_anchoLista});
    int archivos = std::max({kColumna, m_anchoArchivos,
                             static_cast<const QAbstractItemView *>(m_archivo)->sizeHintForColumn(0) +
                                 2 * m_archivo->frameWidth() + 4 +
                                 m_archivo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_archivo)});
    // Room the path or the title needs beyond the lists goes to both lists,
    // as far as the screen has it (a longer path is elided, never paid for
    // with the lists' names).
    const int necesita =
        std::min(std::max(m_carpetas->anchoRuta() + izquierda + derecha, platform::titleBarWidth(windowTitle())),
                 anchoPantalla(this));
    if (const int falta = necesita - (resto + lista + archivos); falta > 0) {
        lista += falta / 2;
        archivos += falta - falta / 2;
    }
    // Within the screen: the file list gives up room first, down to its design.
    const int sobra = resto + lista + archivos - anchoPantalla(this);
    if (sobra > 0) {
        const int delArchivo = std::min(sobra, archivos - kColumna);
        archivos -= delArchivo;
        lista = std::max(kColumna, lista - (sobra - delArchivo));
    }
    m_anchoLista = lista;
    m_anchoArchivos = archivos;
    const int columna2 = izquierda + lista + hueco, ancho = columna2 + archivos + derecha;
    const int arriba = px(600), alto = px(2565);
    m_unidad->setGeometry(izquierda, px(150), ancho - izquierda - derecha, px(315));
    m_carpeta->setGeometry(izquierda, arriba, lista, alto);
    m_cboExtension->setGeometry(izquierda, px(3270), lista + 1, px(315));
    m_archivo->setGeometry(columna2, arriba, archivos, alto);
    // The buttons under the file list, cancel at its right end.
    const int cancelar = columna2 + archivos - kBoton;
    m_cmd[1]->setGeometry(cancelar, px(3270), kBoton, px(435));
    m_cmd[0]->setGeometry(cancelar - px(5130 - 3540), px(3270), kBoton, px(435));
    setFixedSize(ancho, px(3795));
    dentroDePantalla(*this);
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
    m_carpetas->strIdioma = strIdioma;
    for (const Filtro &f : m_filtros)
        m_cboExtension->addItem((eus ? f.eus : f.cas) + QStringLiteral(" (") + f.ext + u')');
    if (m_cboExtension->count() > 0) {
        m_cboExtension->setCurrentIndex(0);
        filtroElegido(0);
    }
    if (!strPathDefecto.isEmpty() && !m_carpetas->abrir(platform::toSlashes(strPathDefecto))) {
        platform::informationBox(textoCarpetaNoEncontrada(strIdioma, strPathDefecto), QStringLiteral("Form Load"));
        m_carpetas->abrir(QDir::currentPath());
    } else if (strPathDefecto.isEmpty()) {
        m_carpetas->abrir(QDir::currentPath());
    }
    m_cmd[0]->setEnabled(false);
    setWindowTitle(eus ? QStringLiteral("Hautatu berreskuratu beharreko segurtasun kopia dagoen fitxategia")
                       : QStringLiteral("Seleccionar el fichero de copia de seguridad para restaurar"));
    m_cmd[0]->setText(eus ? kAceptarEus : kAceptarCas);
    m_cmd[1]->setText(eus ? kCancelarEus : kCancelarCas);
    medir();
}

void F_ELEGIR::filtroElegido(int index) {
    if (index < 0 || index >= m_filtros.size()) return;
    // "*.*" matches every file, with an extension or not, as on the system.
    const QString patron = m_filtros[index].ext;
    m_patron = patron == u"*.*" ? QStringLiteral("*") : patron;
    mostrarCarpeta(m_carpetas->carpetaAbierta());
}

// The files of the folder that match the filter, without regard to case.
void F_ELEGIR::mostrarCarpeta(const QString &carpeta) {
    m_modeloArchivos->clear();
    if (carpeta.isEmpty()) return;
    const QIcon icono = style()->standardIcon(QStyle::SP_FileIcon);
    for (const QString &nombre : QDir(carpeta).entryList({m_patron}, QDir::Files | QDir::Hidden,
                                                         QDir::Name | QDir::IgnoreCase | QDir::LocaleAware))
        m_modeloArchivos->appendRow(new QStandardItem(icono, nombre));
    medir();
}

void F_ELEGIR::cmd_Click(int index) {
    if (index == 0) {
        const QModelIndex actual = m_archivo->currentIndex();
        const bool seleccionado = actual.isValid() && m_archivo->selectionModel()->isSelected(actual) &&
                                  actual.parent() == m_archivo->rootIndex();
        m_strNombre = seleccionado ? actual.data().toString() : QString();
        m_strCarpeta = m_carpetas->carpetaAbierta();
        // The data folder of an office (its group writes the files made
        // there) is every workstation's: the restore takes all of them back.
        const bool deLaOficina =
            !strPathDefecto.isEmpty() && (platform::newFileModeIn(platform::toSlashes(strPathDefecto)) & S_IWGRP) != 0;
        const QString aviso =
            deLaOficina
                ? (strIdioma == u"C"
                       ? QStringLiteral("Al restaurar la copia de seguridad, los datos compartidos de la oficina en "
                                        "la carpeta %1 volverán a ser los de la fecha de la copia en todos los "
                                        "puestos: se sustituirá lo grabado después en cualquiera de ellos, y "
                                        "también sus documentos de este puesto. ¿Desea continuar?")
                       : QStringLiteral("Segurtasun kopia berreskuratzen baduzu, %1 karpetako bulegoko datu "
                                        "partekatuak kopiaren datakoak izango dira berriro postu guztietan: ondoren "
                                        "edozein postutan grabatutakoa ordezkatuko da, baita postu honetako zure "
                                        "dokumentuak ere. Jarraitu nahi duzu?"))
                      .arg(platform::toSlashes(strPathDefecto))
            : strIdioma == u"C" ? QStringLiteral(
                                      "Al restaurar la copia de seguridad perderá todos los datos "
                                      "que tiene en el programa en este momento , siendo sustituidos por los de la "
                                      "copia de seguridad. ¿Desea continuar?")
                                : QStringLiteral(
                                      "Segurtasun kopia berreskuratzen baduzu programan dituzun datu guztiak "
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
