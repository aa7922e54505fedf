#include "backup/F_GUARDAR.h"
#include "backup/clsGestorCopiaSeguridad.h"

#include "Fixtures.h"
#include "testing/ModalDialogs.h"
#include "testing/RecordingMessageBoxes.h"
#include "testing/TestScope.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <QSpontaneKeyEvent>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include "platform/QtMessageBoxes.h"
#include <QTreeView>
#include <QWheelEvent>
#include <functional>
#include <vector>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace backup;
using platform::Answer;

TEST(DialogoGuardar, ExtensionIsForcedAndFolderJoined) {
    const struct {
        const char *carpeta, *nombre, *esperado;
    } casos[] = {{"/DATOS", "copia", "/DATOS/copia.QRT"},
                 {"/DATOS", "copia.final.zip", "/DATOS/copia.QRT"},
                 {"/DATOS", ".oculto", "/DATOS/.QRT"},
                 {"/", "copia", "/copia.QRT"},
                 {"/DATOS/", "copia", "/DATOS/copia.QRT"}};
    for (const auto &c : casos)
        EXPECT_EQ(componerEscogido(QString::fromUtf8(c.carpeta), forzarExtensionQRT(QString::fromUtf8(c.nombre))),
                  QString::fromUtf8(c.esperado))
            << c.nombre;
    EXPECT_EQ(forzarExtensionQRT(QString()), QString());
}

TEST(DialogoGuardar, AcceptFollowsTheNameBox) {
    testing_support::ScopedRecordingBoxes boxes;
    QTemporaryDir dir;
    F_GUARDAR d;
    d.strPathDefecto = dir.path();
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Indicar el nombre del fichero donde crear la copia de seguridad"));
    EXPECT_EQ(d.cmd(0)->text(), QStringLiteral("&Aceptar"));
    EXPECT_FALSE(d.cmd(0)->isEnabled());
    QTest::keyClicks(d.txtArchivo(), QStringLiteral("  copia.final.zip "));
    EXPECT_TRUE(d.cmd(0)->isEnabled());
    QTest::mouseClick(d.cmd(0), Qt::LeftButton);
    EXPECT_TRUE(d.booAceptar);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.strArchivoEscogido(), dir.path() + QStringLiteral("/copia.QRT"));
    // The folder it opened on is the data folder: the one warning about it.
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().buttons, platform::Buttons::YesNo);
}

TEST(DialogoGuardar, BlanksDisableAcceptAndCancelGivesNothing) {
    QTemporaryDir dir;
    F_GUARDAR d;
    d.strIdioma = QStringLiteral("E");
    d.strPathDefecto = dir.path();
    d.strArchivoDefecto = QStringLiteral("Copia Seguridad 036 2005");
    d.show();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Adierazi segurtasun kopia gordeko den fitxategiaren izena"));
    EXPECT_EQ(d.cmd(1)->text(), QStringLiteral("&Ezeztatu"));
    EXPECT_TRUE(d.cmd(0)->isEnabled());
    d.txtArchivo()->setText(QStringLiteral("   "));
    EXPECT_FALSE(d.cmd(0)->isEnabled());
    QTest::mouseClick(d.cmd(1), Qt::LeftButton);
    EXPECT_FALSE(d.booAceptar);
    EXPECT_EQ(d.strArchivoEscogido(), QString());
}

TEST(DialogoGuardar, AMissingDefaultFolderIsReported) {
    testing_support::ScopedRecordingBoxes boxes;
    F_GUARDAR d;
    d.strPathDefecto = QStringLiteral("/no/existe/esta/carpeta");
    d.show();
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, QStringLiteral("Form Load"));
    d.reject();
}

namespace {

// The folder the path box shows: its text, or the whole path of its tooltip
// when the text is that path elided in the middle.
QString rutaMostrada(QComboBox *unidad) {
    const QStringList partes = unidad->currentText().split(QChar(0x2026));
    const QString entera = unidad->toolTip();
    if (partes.size() == 2 && entera.startsWith(partes[0]) && entera.endsWith(partes[1])) return entera;
    return unidad->currentText();
}

// Shows the dialog over a folder with a backup and another file, and waits
// for the file list to show them.
void abrirSobre(F_ELEGIR &d, const QString &carpeta) {
    d.strPathDefecto = carpeta;
    d.AddExtension(QStringLiteral("*.QRT"), QStringLiteral("Copia de seguridad"), QStringLiteral("Segurtasun  kopia"));
    d.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.archivo()->model()->rowCount(d.archivo()->rootIndex()) > 0; }, 5000));
}

void pulsarPrimerFichero(F_ELEGIR &d) {
    const QModelIndex i = d.archivo()->model()->index(0, 0, d.archivo()->rootIndex());
    d.archivo()->scrollTo(i);
    QTest::mouseClick(d.archivo()->viewport(), Qt::LeftButton, {}, d.archivo()->visualRect(i).center());
}

class DialogoElegirTest : public ::testing::Test {
protected:
    void SetUp() override {
        backup_test::escribir(dir.filePath(QStringLiteral("copia.qrt")), "x");
        backup_test::escribir(dir.filePath(QStringLiteral("otro.txt")), "y");
    }
    QTemporaryDir dir;
    testing_support::ScopedRecordingBoxes boxes;
};

}  // namespace

TEST_F(DialogoElegirTest, FilterMatchedWithoutCaseAndAcceptAfterAClick) {
    F_ELEGIR d;
    abrirSobre(d, dir.path());
    ASSERT_EQ(d.cboExtension()->count(), 2);
    EXPECT_EQ(d.cboExtension()->itemText(0), QStringLiteral("Copia de seguridad (*.QRT)"));
    EXPECT_EQ(d.cboExtension()->itemText(1), QStringLiteral("Todos los archivos (*.*)"));
    EXPECT_EQ(d.cboExtension()->currentIndex(), 0);
    const QAbstractItemModel *m = d.archivo()->model();
    ASSERT_EQ(m->rowCount(d.archivo()->rootIndex()), 1);
    EXPECT_EQ(m->index(0, 0, d.archivo()->rootIndex()).data().toString(), QStringLiteral("copia.qrt"));
    EXPECT_FALSE(d.cmd(0)->isEnabled());
    pulsarPrimerFichero(d);
    EXPECT_TRUE(d.cmd(0)->isEnabled());
    boxes->script({Answer::Yes});
    QTest::mouseClick(d.cmd(0), Qt::LeftButton);
    EXPECT_TRUE(d.booAceptar);
    EXPECT_EQ(d.strArchivoEscogido(), dir.path() + QStringLiteral("/copia.qrt"));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, d.windowTitle());
    EXPECT_EQ(boxes->last().buttons, platform::Buttons::YesNo);
    EXPECT_EQ(boxes->last().icon, platform::Icon::Information);
}

TEST_F(DialogoElegirTest, WarningLanguageAndNoActsAsCancel) {
    const struct {
        const char *idioma;
        const char *titulo;
        const char *aviso;
    } casos[] = {
        {"C", "Seleccionar el fichero de copia de seguridad para restaurar",
         "Al restaurar la copia de seguridad perderá todos los datos que tiene en el programa en este momento , siendo "
         "sustituidos por los de la copia de seguridad. ¿Desea continuar?"},
        {"E", "Hautatu berreskuratu beharreko segurtasun kopia dagoen fitxategia",
         "Segurtasun kopia berreskuratzen baduzu programan dituzun datu guztiak galduko dituzu eta haien ordez "
         "kopiakoak sartuko dituzu. Jarraitu nahi duzu?"},
        {"X", "Seleccionar el fichero de copia de seguridad para restaurar",
         "Segurtasun kopia berreskuratzen baduzu programan dituzun datu guztiak galduko dituzu eta haien ordez "
         "kopiakoak sartuko dituzu. Jarraitu nahi duzu?"},
    };
    for (const auto &c : casos) {
        boxes->clear();
        F_ELEGIR d;
        d.strIdioma = QString::fromLatin1(c.idioma);
        abrirSobre(d, dir.path());
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8(c.titulo)) << c.idioma;
        pulsarPrimerFichero(d);
        boxes->script({Answer::No});
        QTest::mouseClick(d.cmd(0), Qt::LeftButton);
        ASSERT_EQ(boxes->count(), 1) << c.idioma;
        EXPECT_EQ(boxes->last().text, QString::fromUtf8(c.aviso)) << c.idioma;
        EXPECT_FALSE(d.booAceptar);
        EXPECT_EQ(d.strArchivoEscogido(), QString());
        EXPECT_FALSE(d.isVisible());
    }
}

// The data folder of an office: the warning speaks of the office's shared
// data, in that folder, going back to the backup's date on every workstation.
TEST_F(DialogoElegirTest, WarningForAnOfficesFolderSpeaksOfTheSharedData) {
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 02770), 0);
    const struct {
        const char *idioma;
        const char *oficina;
    } casos[] = {{"C", "datos compartidos de la oficina"}, {"E", "bulegoko datu partekatuak"}};
    for (const auto &c : casos) {
        boxes->clear();
        F_ELEGIR d;
        d.strIdioma = QString::fromLatin1(c.idioma);
        abrirSobre(d, dir.path());
        pulsarPrimerFichero(d);
        boxes->script({Answer::No});
        QTest::mouseClick(d.cmd(0), Qt::LeftButton);
        ASSERT_EQ(boxes->count(), 1) << c.idioma;
        const QString aviso = boxes->last().text;
        EXPECT_TRUE(aviso.contains(QString::fromUtf8(c.oficina))) << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(dir.path())) << aviso.toStdString();
        EXPECT_FALSE(d.booAceptar);
    }
}

TEST_F(DialogoElegirTest, AllFilesFilterAndAcceptWithoutAFile) {
    F_ELEGIR d;
    d.strIdioma = QStringLiteral("E");
    abrirSobre(d, dir.path());
    EXPECT_EQ(d.cboExtension()->itemText(0), QStringLiteral("Segurtasun  kopia (*.QRT)"));
    EXPECT_EQ(d.cboExtension()->itemText(1), QStringLiteral("Artxivo Guztiak (*.*)"));
    d.cboExtension()->setCurrentIndex(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.archivo()->model()->rowCount(d.archivo()->rootIndex()) == 2; }, 5000));
    pulsarPrimerFichero(d);
    d.archivo()->clearSelection();
    boxes->script({Answer::Yes});
    QTest::mouseClick(d.cmd(0), Qt::LeftButton);
    EXPECT_TRUE(d.booAceptar);
    EXPECT_EQ(d.strArchivoEscogido(), dir.path() + u'/');
}

namespace {

// A click (or a double click) on a folder of the list, as the user gives it.
void pulsar(ListaCarpetas *carpetas, const QString &carpeta, bool doble = false) {
    QTreeView *vista = carpetas->vista();
    const QModelIndex i = carpetas->indice(carpeta);
    ASSERT_TRUE(i.isValid()) << carpeta.toStdString() << " is not listed";
    vista->scrollTo(i);
    const QPoint en = vista->visualRect(i).center();
    // A double click reaches a widget as a press and a release, then a
    // double-click event and a release.
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, en);
    if (doble) {
        QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, en);
        QTest::mouseRelease(vista->viewport(), Qt::LeftButton, {}, en);
    }
}

// The folders the list holds, by their paths, in its order.
QStringList filas(ListaCarpetas *carpetas) {
    QStringList rutas;
    const QAbstractItemModel *m = carpetas->vista()->model();
    std::function<void(const QModelIndex &)> recorrer = [&](const QModelIndex &padre) {
        for (int r = 0; r < m->rowCount(padre); ++r) {
            const QModelIndex i = m->index(r, 0, padre);
            rutas << carpetas->vista()->model()->data(i, Qt::ToolTipRole).toString();
            recorrer(i);
        }
    };
    recorrer({});
    return rutas;
}

}  // namespace

// The folder list works as a user expects, in both languages: it opens on
// the data folder, listing the folders of its path and then its own; a
// click or the arrow keys move to a folder, which the path box shows and the
// dialog uses; a double click, Enter or the right arrow list a folder's own
// folders, and the list never jumps back.
TEST(DialogoGuardar, TheFolderTheUserMovesToIsTheOneShownAndUsed) {
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        testing_support::ScopedRecordingBoxes boxes;
        QTemporaryDir raiz;
        const QString datos = raiz.filePath(QStringLiteral("datos"));
        const QString usb = raiz.filePath(QStringLiteral("usb")), sub = usb + QStringLiteral("/copias");
        const QString otra = raiz.filePath(QStringLiteral("otra"));
        for (const QString &c : {datos + QStringLiteral("/_DA"), sub, otra}) QDir().mkpath(c);
        F_GUARDAR d;
        d.strIdioma = QString::fromLatin1(idioma);
        d.strPathDefecto = datos;
        d.strArchivoDefecto = QStringLiteral("Copia Seguridad 036 2005");
        d.show();
        QTreeView *vista = d.carpeta();
        ListaCarpetas *carpetas = d.carpetas();
        EXPECT_EQ(vista->currentIndex(), carpetas->indice(datos));
        EXPECT_EQ(carpetas->carpetaAbierta(), datos);
        EXPECT_EQ(rutaMostrada(d.unidad()), datos);
        // The folders of its path, from the root, then its own.
        QStringList camino = {QStringLiteral("/")};
        for (const QString &parte : datos.split(u'/', Qt::SkipEmptyParts))
            camino << (camino.size() == 1 ? QString() : camino.last()) + u'/' + parte;
        EXPECT_EQ(filas(carpetas), camino + QStringList{datos + QStringLiteral("/_DA")});

        // The data folder's own folder, by a double click, lists its folders.
        pulsar(carpetas, raiz.path(), true);
        EXPECT_EQ(carpetas->carpetaAbierta(), raiz.path());
        EXPECT_EQ(filas(carpetas).mid(camino.size() - 2), QStringList({raiz.path(), datos, otra, usb}));

        // One click on another folder: it is the one chosen and shown, and
        // stays so.
        pulsar(carpetas, usb);
        EXPECT_EQ(carpetas->carpetaAbierta(), usb);
        EXPECT_EQ(rutaMostrada(d.unidad()), usb);
        QTest::qWait(300);
        EXPECT_EQ(carpetas->carpetaAbierta(), usb);
        EXPECT_EQ(vista->currentIndex(), carpetas->indice(usb));

        // The arrow keys: into the folder and down to its sub-folder.
        QTest::keyClick(vista, Qt::Key_Right);
        ASSERT_TRUE(carpetas->indice(sub).isValid());
        QTest::keyClick(vista, Qt::Key_Down);
        EXPECT_EQ(carpetas->carpetaAbierta(), sub);
        QTest::qWait(300);
        EXPECT_EQ(carpetas->carpetaAbierta(), sub);
        EXPECT_EQ(rutaMostrada(d.unidad()), sub);
        // Up to the folder above it, and Enter lists it without accepting.
        QTest::keyClick(vista, Qt::Key_Up);
        EXPECT_EQ(carpetas->carpetaAbierta(), usb);
        QTest::keyClick(vista, Qt::Key_Up);
        QTest::keyClick(vista, Qt::Key_Return);
        EXPECT_EQ(carpetas->carpetaAbierta(), raiz.path());
        EXPECT_TRUE(carpetas->indice(otra).isValid());
        EXPECT_TRUE(d.isVisible());

        // A double click opens a folder too, and the list stays there.
        pulsar(carpetas, otra, true);
        QTest::qWait(300);
        EXPECT_EQ(carpetas->carpetaAbierta(), otra);
        pulsar(carpetas, raiz.path(), true);
        pulsar(carpetas, usb, true);
        pulsar(carpetas, sub);
        QTest::qWait(200);
        ASSERT_EQ(carpetas->carpetaAbierta(), sub);

        // Accepted: the folder shown is the folder written into, with no box.
        QTest::mouseClick(d.cmd(0), Qt::LeftButton);
        EXPECT_TRUE(d.booAceptar);
        EXPECT_EQ(d.strArchivoEscogido(), sub + QStringLiteral("/Copia Seguridad 036 2005.QRT"));
        EXPECT_EQ(boxes->count(), 0);
    }
}

TEST(DialogoGuardar, TheDataFolderGetsOneWarningAndTheUserMayGoOn) {
    const struct {
        const char *idioma;
        const char *aviso;
    } casos[] = {{"C", "es la carpeta de datos del programa"}, {"E", "programaren datu-karpeta da"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.idioma);
        testing_support::ScopedRecordingBoxes boxes;
        QTemporaryDir datos;
        F_GUARDAR d;
        d.strIdioma = QString::fromLatin1(c.idioma);
        d.strPathDefecto = datos.path();
        d.strArchivoDefecto = QStringLiteral("copia");
        d.show();
        // No: back to the dialog, to choose another folder.
        boxes->script({Answer::No});
        QTest::mouseClick(d.cmd(0), Qt::LeftButton);
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_TRUE(boxes->last().text.contains(QString::fromUtf8(c.aviso))) << boxes->last().text.toStdString();
        EXPECT_EQ(boxes->last().title, d.windowTitle());
        EXPECT_TRUE(d.isVisible());
        EXPECT_FALSE(d.booAceptar);
        // Accepted again there: said once, so now it goes on.
        QTest::mouseClick(d.cmd(0), Qt::LeftButton);
        EXPECT_EQ(boxes->count(), 1);
        EXPECT_TRUE(d.booAceptar);
        EXPECT_EQ(d.strArchivoEscogido(), datos.path() + QStringLiteral("/copia.QRT"));
    }
}

TEST(DialogoGuardar, TheDriveListOffersTheRootTheHomeAndEveryRemovableDisk) {
    EXPECT_EQ(unidadesDe({QStringLiteral("/"), QStringLiteral("/proc"), QStringLiteral("/media/ana/USB"),
                          QStringLiteral("/run/media/ana/DISCO/"), QStringLiteral("/mnt/copias"),
                          QStringLiteral("/mnt"), QStringLiteral("/boot")},
                         QStringLiteral("/home/ana")),
              QStringList({QStringLiteral("/"), QStringLiteral("/home/ana"), QStringLiteral("/media/ana/USB"),
                           QStringLiteral("/mnt/copias"), QStringLiteral("/run/media/ana/DISCO")}));
    // A removable disk's folder is reached from the list, and opened.
    testing_support::ScopedRecordingBoxes boxes;
    QTemporaryDir disco;
    F_GUARDAR d;
    d.strPathDefecto = disco.path();
    d.show();
    d.unidad()->addItem(disco.path());
    d.unidad()->setCurrentIndex(0);
    emit d.unidad()->activated(d.unidad()->count() - 1);
    EXPECT_EQ(d.carpetas()->carpetaAbierta(), disco.path());
    EXPECT_EQ(rutaMostrada(d.unidad()), disco.path());
    d.reject();
}

namespace {

// A folder list as the user sees it: its rows by what they show, through
// real mouse, wheel and key events on it.
struct ListaVista {
    QTreeView *vista;

    QWidget *viewport() const { return vista->viewport(); }
    int desplazamiento() const { return vista->verticalScrollBar()->value(); }
    // The row under a point of the viewport, by its text.
    QString filaEn(QPoint p) const { return vista->indexAt(p).data().toString(); }
    // A point inside the last row the viewport shows, even in part: the row
    // a list scrolls to show whole when it is clicked.
    QPoint puntoEnLaUltimaFila() const {
        const int alto = viewport()->height();
        for (int y = alto - 2; y > 0; --y) {
            const QModelIndex i = vista->indexAt(QPoint(8, y));
            if (!i.isValid()) continue;
            const QRect r = vista->visualRect(i);
            return QPoint(r.left() + 4 + vista->fontMetrics().averageCharWidth(),
                          (r.top() + std::min(r.bottom(), alto - 1)) / 2);
        }
        return {};
    }
    // The wheel turned over the list as the window system delivers it, so
    // that it acts on the focus as a real one does.
    void rueda(int pasos) const {
        const QPoint p = viewport()->rect().center();
        QWheelEvent e(p, viewport()->mapToGlobal(p), QPoint(), QPoint(0, -120 * pasos), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QSpontaneKeyEvent::setSpontaneous(&e);
        QApplication::instance()->notify(viewport(), &e);
    }
    // The scroll bar's handle dragged down by some pixels, as the user drags it.
    void arrastrarBarra(int pixeles) const {
        QScrollBar *barra = vista->verticalScrollBar();
        QStyleOptionSlider opt;
        opt.initFrom(barra);
        opt.orientation = barra->orientation();
        opt.minimum = barra->minimum();
        opt.maximum = barra->maximum();
        opt.sliderPosition = barra->sliderPosition();
        opt.sliderValue = barra->value();
        opt.singleStep = barra->singleStep();
        opt.pageStep = barra->pageStep();
        opt.upsideDown = barra->invertedAppearance();
        const QPoint desde =
            barra->style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, barra).center();
        QTest::mousePress(barra, Qt::LeftButton, {}, desde);
        for (int d = 4; d <= pixeles; d += 4) QTest::mouseMove(barra, desde + QPoint(0, d));
        QTest::mouseRelease(barra, Qt::LeftButton, {}, desde + QPoint(0, pixeles));
    }
    // A click as the user gives it, then the time in which a double click
    // could still come, so that whatever the list does after a click is seen.
    void pulsar(QPoint p) const {
        QTest::mousePress(viewport(), Qt::LeftButton, {}, p);
        QTest::qWait(40);
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, p);
        QTest::qWait(QApplication::doubleClickInterval() + 250);
    }
    QString seleccionada() const {
        const QModelIndexList s = vista->selectionModel()->selectedIndexes();
        return s.size() == 1 ? s.first().data().toString() : QString();
    }
};

// A data folder with more sub-folders than its list shows at once, each
// holding a backup, so that a folder is reached by scrolling; and a
// removable disk laid out alike, for the folder the user types.
struct CarpetaDatos {
    QTemporaryDir raiz;
    QString datos = raiz.filePath(QStringLiteral("datos"));
    QString disco = raiz.filePath(QStringLiteral("usb"));
    CarpetaDatos() {
        for (const QString &carpeta : {datos, disco})
            for (int i = 1; i <= 30; ++i) {
                const QString sub = carpeta + QStringLiteral("/carpeta %1").arg(i, 2, 10, QLatin1Char('0'));
                QDir().mkpath(sub);
                backup_test::escribir(sub + QStringLiteral("/copia.QRT"), "x");
            }
    }
};

enum class Antes { Nada, Rueda, Barra, Teclas };
// Where the focus is at the click: the path box, the folder list, or the
// dialog's other box (the restore dialog's filter, the save dialog's name).
enum class Foco { Ruta, Lista, Otro };

// What the user does before clicking a folder.
struct Recorrido {
    bool escrita;  // the disk typed into the path box, and Enter
    Antes antes;   // then the list scrolled so
    Foco foco;     // and the focus left there
};

// The dialog's controls that the user moves through.
struct Controles {
    QWidget &dialogo;
    ListaCarpetas *carpetas;
    QComboBox *unidad;
    QWidget *otro;
};

// Goes as the user goes, then clicks the last row the list shows, twice
// (as the user who clicks once more to be sure): both times the row under
// the pointer at the press is the folder chosen, selected and shown, and the
// list does not move. The folder clicked is returned.
QString pulsarTrasDesplazar(const Controles &c, const CarpetaDatos &carpetas, const Recorrido &r) {
    const QString &disco = carpetas.disco;
    ListaVista lista{c.carpetas->vista()};
    // The window the user works in is the active one: the focus moves in it.
    c.dialogo.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&c.dialogo));
    // Settled: the list shows the folder it opened on and has read it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return lista.vista->currentIndex().data().toString() == u"datos"; }, 5000));
    QTest::qWait(500);
    // A removable disk is one of the drives the path box offers.
    c.unidad->addItem(disco);
    if (r.escrita) {
        QLineEdit *ruta = c.unidad->lineEdit();
        QTest::mouseClick(ruta, Qt::LeftButton);
        QTest::keyClick(ruta, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(ruta, disco);
        QTest::keyClick(ruta, Qt::Key_Return);
        EXPECT_EQ(c.carpetas->carpetaAbierta(), disco);
        EXPECT_TRUE(c.unidad->hasFocus());
    }
    if (r.antes == Antes::Rueda) lista.rueda(2);
    if (r.antes == Antes::Barra) lista.arrastrarBarra(40);
    if (r.antes == Antes::Teclas) {
        lista.vista->setFocus(Qt::TabFocusReason);
        QTest::keyClick(lista.vista, Qt::Key_PageDown);
    }
    QWidget *foco = r.foco == Foco::Ruta    ? static_cast<QWidget *>(c.unidad)
                    : r.foco == Foco::Lista ? lista.vista
                                            : c.otro;
    if (!foco->hasFocus()) foco->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(foco->hasFocus());
    QTest::qWait(100);
    const QPoint p = lista.puntoEnLaUltimaFila();
    const QString fila = lista.filaEn(p);
    const QString clicada = lista.vista->indexAt(p).data(Qt::ToolTipRole).toString();
    EXPECT_TRUE(fila.startsWith(u"carpeta ")) << fila.toStdString();
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        const int antesDe = lista.desplazamiento();
        lista.pulsar(p);
        EXPECT_EQ(lista.desplazamiento(), antesDe) << "the list moved under the click";
        EXPECT_EQ(lista.filaEn(p), fila) << "another row is now under the pointer";
        EXPECT_EQ(lista.seleccionada(), fila);
        EXPECT_EQ(QFileInfo(c.carpetas->carpetaAbierta()).fileName(), fila);
        EXPECT_EQ(rutaMostrada(c.unidad), c.carpetas->carpetaAbierta());
        EXPECT_TRUE(lista.vista->hasFocus());
    }
    // One of the folders of the one the list showed.
    EXPECT_EQ(QFileInfo(clicada).path(), r.escrita ? disco : carpetas.datos);
    return clicada;
}

}  // namespace

namespace {

enum class Dialogo { Guardar, Elegir };

// A case: the dialog, its language and what the user does before clicking.
struct ClicCarpeta {
    Dialogo dialogo;
    const char *idioma;
    Recorrido recorrido;
};

std::string nombreCaso(const ClicCarpeta &c) {
    const char *antesDe[] = {"Quieta", "TrasRueda", "TrasBarra", "TrasTeclas"};
    const char *foco[] = {"FocoEnRuta", "FocoEnLista", "FocoEnOtro"};
    return std::string(c.dialogo == Dialogo::Guardar ? "Guardar_" : "Elegir_") + c.idioma + '_' +
           (c.recorrido.escrita ? "Escrita_" : "") + antesDe[int(c.recorrido.antes)] + '_' +
           foco[int(c.recorrido.foco)];
}
void PrintTo(const ClicCarpeta &c, std::ostream *os) { *os << nombreCaso(c); }

// Every dialog, scroll and focus, with and without a typed path; each
// dialog and scroll in both languages.
std::vector<ClicCarpeta> casosClic() {
    std::vector<ClicCarpeta> casos;
    for (Dialogo dialogo : {Dialogo::Guardar, Dialogo::Elegir})
        for (Antes antes : {Antes::Nada, Antes::Rueda, Antes::Barra, Antes::Teclas})
            for (bool escrita : {false, true})
                for (Foco foco : {Foco::Ruta, Foco::Lista, Foco::Otro})
                    casos.push_back({dialogo, (int(foco) + escrita) % 2 ? "E" : "C", {escrita, antes, foco}});
    return casos;
}

// A short double-click time, the user's own setting put back after the
// test: how long a click is watched, and how long Qt waits before it
// scrolls a clicked row into view, both follow it.
class DialogosCarpetasClic : public ::testing::TestWithParam<ClicCarpeta> {
protected:
    void SetUp() override { QApplication::setDoubleClickInterval(150); }
    void TearDown() override { QApplication::setDoubleClickInterval(m_intervaloUsuario); }

private:
    const int m_intervaloUsuario = QApplication::doubleClickInterval();
};

}  // namespace

// The folder under the pointer at the press is the folder chosen, in both
// dialogs and languages, wherever the focus was: after the list has settled,
// after a folder typed into the path box and Enter, after a wheel scroll, a
// drag of its scroll bar and the keys, a click on a row selects it, shows it
// in the path box and is what the dialog returns; the list never moves
// under a click.
TEST_P(DialogosCarpetasClic, AClickChoosesTheFolderUnderThePointer) {
    const auto [dialogo, idioma, recorrido] = GetParam();
    CarpetaDatos carpetas;
    testing_support::ScopedRecordingBoxes boxes;
    if (dialogo == Dialogo::Guardar) {
        F_GUARDAR d;
        d.strIdioma = QString::fromLatin1(idioma);
        d.strPathDefecto = carpetas.datos;
        d.strArchivoDefecto = QStringLiteral("copia");
        d.show();
        const QString elegida = pulsarTrasDesplazar({d, d.carpetas(), d.unidad(), d.txtArchivo()}, carpetas, recorrido);
        QTest::mouseClick(d.cmd(0), Qt::LeftButton);
        EXPECT_TRUE(d.booAceptar);
        EXPECT_EQ(d.strArchivoEscogido(), elegida + QStringLiteral("/copia.QRT"));
    } else {
        F_ELEGIR d;
        d.strIdioma = QString::fromLatin1(idioma);
        d.strPathDefecto = carpetas.datos;
        d.AddExtension(QStringLiteral("*.QRT"), QStringLiteral("Copia de seguridad"),
                       QStringLiteral("Segurtasun  kopia"));
        d.show();
        const QString elegida =
            pulsarTrasDesplazar({d, d.carpetas(), d.unidad(), d.cboExtension()}, carpetas, recorrido);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return d.archivo()->model()->rowCount(d.archivo()->rootIndex()) == 1; }, 5000));
        pulsarPrimerFichero(d);
        boxes->script({Answer::Yes});
        QTest::mouseClick(d.cmd(0), Qt::LeftButton);
        EXPECT_TRUE(d.booAceptar);
        EXPECT_EQ(d.strArchivoEscogido(), elegida + QStringLiteral("/copia.QRT"));
    }
    EXPECT_EQ(boxes->count(), 1 - int(dialogo == Dialogo::Guardar));
}

INSTANTIATE_TEST_SUITE_P(Desplazamientos, DialogosCarpetasClic, ::testing::ValuesIn(casosClic()),
                         [](const auto &caso) { return nombreCaso(caso.param); });

namespace {

// What a list cuts of its rows' texts: one line per row that needs more
// room than the list gives it.
QStringList filasCortadas(QAbstractItemView *vista) {
    QStringList cortadas;
    const QAbstractItemModel *m = vista->model();
    const int ancho = vista->viewport()->width();
    std::function<void(const QModelIndex &)> recorrer = [&](const QModelIndex &padre) {
        for (int r = 0; r < m->rowCount(padre); ++r) {
            const QModelIndex i = m->index(r, 0, padre);
            QStyleOptionViewItem opt;
            opt.initFrom(vista);
            opt.font = vista->font();
            opt.fontMetrics = vista->fontMetrics();
            opt.decorationSize = vista->iconSize().isValid() ? vista->iconSize() : QSize(16, 16);
            opt.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
            const int necesita = vista->itemDelegateForIndex(i)->sizeHint(opt, i).width();
            const QRect fila = vista->visualRect(i);
            const int tiene = std::min(fila.right() + 1, ancho) - fila.left();
            if (necesita > tiene)
                cortadas
                    << QStringLiteral("\"%1\" needs %2 px, has %3").arg(i.data().toString()).arg(necesita).arg(tiene);
            recorrer(i);
        }
    };
    recorrer(vista->rootIndex());
    return cortadas;
}

// The path box of a shown backup dialog.
QLineEdit *cajaRuta(QDialog &d) { return d.findChild<QComboBox *>(QStringLiteral("Unidad"))->lineEdit(); }

// What the path box cuts of its text; empty when it shows it whole.
QString rutaCortada(QLineEdit *ruta) {
    QStyleOptionFrame opt;
    opt.initFrom(ruta);
    const QRect dentro = ruta->style()->subElementRect(QStyle::SE_LineEditContents, &opt, ruta).adjusted(2, 0, -2, 0);
    if (ruta->fontMetrics().horizontalAdvance(ruta->text()) <= dentro.width()) return {};
    return QStringLiteral("the path box cuts \"%1\" (%2 px, has %3)")
        .arg(ruta->text())
        .arg(ruta->fontMetrics().horizontalAdvance(ruta->text()))
        .arg(dentro.width());
}

// The faults of a shown backup dialog as a user reads it: a row of a list
// or the path box that shows less than its whole text, a control outside
// the window, room left empty on its left, a title cut by its title bar.
QStringList medirDialogo(QDialog &d) {
    QStringList fallos;
    for (QAbstractItemView *v : d.findChildren<QAbstractItemView *>())
        if (v->isVisible() && v->parentWidget() == &d)
            for (const QString &f : filasCortadas(v)) fallos << v->objectName() + u' ' + f;
    if (const QString cortada = rutaCortada(cajaRuta(d)); !cortada.isEmpty()) fallos << cortada;
    int izquierda = d.width();
    for (QWidget *w : d.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!w->isVisible() || w->isWindow()) continue;
        izquierda = std::min(izquierda, w->x());
        if (!d.rect().contains(w->geometry())) fallos << w->objectName() + QStringLiteral(" lies outside the window");
    }
    if (izquierda > 20) fallos << QStringLiteral("%1 px left empty on the left").arg(izquierda);
    if (platform::titleBarWidth(d.windowTitle()) > d.width()) fallos << QStringLiteral("the title is cut");
    return fallos;
}

// A data folder deep in a home, as a new user's is, with the folders the
// program makes there and one of a long name beside them.
struct CarpetaProfunda {
    QTemporaryDir raiz;
    QString datos = raiz.filePath(QStringLiteral("home/usuaria-de-la-asesoria/.local/share/corvane"));
    CarpetaProfunda() {
        for (const char *sub : {"_DA", "_bak", "_Usuarios", "Copias de la asesoría 2026"})
            QDir().mkpath(datos + u'/' + QString::fromUtf8(sub));
        backup_test::escribir(datos + QStringLiteral("/Copia Seguridad 036 2026 asesoría.QRT"), "x");
    }
};

}  // namespace

// Both dialogs, opened on a deep data folder, show every folder's name, the
// path (whole, or elided where the temporary folder the tests run in makes
// it wider than the screen) and every file's name, in both languages, with
// no room left empty; each of the restore dialog's folders is one of its
// path's or one of the data folder's own.
TEST(DialogosCarpetas, EveryNameAndThePathShowWholeOnADeepDataFolder) {
    CarpetaProfunda carpeta;
    testing_support::ScopedRecordingBoxes boxes;
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        F_GUARDAR g;
        g.strIdioma = QString::fromLatin1(idioma);
        g.strPathDefecto = carpeta.datos;
        g.strArchivoDefecto = QStringLiteral("copia");
        g.show();
        QApplication::processEvents();
        EXPECT_EQ(medirDialogo(g), QStringList());
        EXPECT_EQ(rutaMostrada(g.unidad()), carpeta.datos);

        F_ELEGIR e;
        e.strIdioma = QString::fromLatin1(idioma);
        e.strPathDefecto = carpeta.datos;
        e.AddExtension(QStringLiteral("*.QRT"), QStringLiteral("Copia de seguridad"),
                       QStringLiteral("Segurtasun  kopia"));
        e.show();
        QApplication::processEvents();
        EXPECT_EQ(medirDialogo(e), QStringList());
        EXPECT_EQ(e.carpetas()->carpetaAbierta(), carpeta.datos);
        EXPECT_EQ(rutaMostrada(e.unidad()), carpeta.datos);
        const QStringList rutas = filas(e.carpetas());
        const int enRuta = carpeta.datos.count(u'/') + 1;
        ASSERT_EQ(rutas.size(), enRuta + 4);
        EXPECT_EQ(rutas[enRuta - 1], carpeta.datos);
        for (int i = enRuta; i < rutas.size(); ++i) EXPECT_EQ(QFileInfo(rutas[i]).path(), carpeta.datos);
        EXPECT_EQ(e.archivo()->model()->rowCount(e.archivo()->rootIndex()), 1);
        e.reject();
        g.reject();
    }
    EXPECT_EQ(boxes->count(), 0);
}

// A folder whose path is wider than the screen: both dialogs fit the
// screen and show the path elided in the middle, its start and its folder's
// name kept, and whole in the tooltip; the user who starts to edit it edits
// the whole path, and Enter on it is Enter on the folder chosen.
TEST(DialogosCarpetas, APathWiderThanTheScreenIsElidedInTheMiddleAndWholeInItsTooltip) {
    QTemporaryDir raiz;
    QString honda = raiz.filePath(QStringLiteral("datos"));
    for (int i = 0; i < 12; ++i) honda += QStringLiteral("/carpeta de las copias de la asesoría %1").arg(i);
    ASSERT_TRUE(QDir().mkpath(honda));
    testing_support::ScopedRecordingBoxes boxes;
    for (bool restaurar : {false, true}) {
        SCOPED_TRACE(restaurar ? "F_ELEGIR" : "F_GUARDAR");
        std::unique_ptr<QDialog> d;
        ListaCarpetas *carpetas = nullptr;
        if (restaurar) {
            auto *e = new F_ELEGIR;
            e->strPathDefecto = honda;
            d.reset(e), carpetas = e->carpetas();
        } else {
            auto *g = new F_GUARDAR;
            g->strPathDefecto = honda;
            g->strArchivoDefecto = QStringLiteral("copia");
            d.reset(g), carpetas = g->carpetas();
        }
        d->show();
        QApplication::processEvents();
        QLineEdit *ruta = cajaRuta(*d);
        EXPECT_EQ(rutaCortada(ruta), QString());
        EXPECT_LE(d->width(), d->screen()->availableGeometry().width());
        EXPECT_EQ(d->findChild<QComboBox *>(QStringLiteral("Unidad"))->toolTip(), honda);
        const QStringList partes = ruta->text().split(QChar(0x2026));
        ASSERT_EQ(partes.size(), 2) << ruta->text().toStdString();
        EXPECT_TRUE(honda.startsWith(partes[0]) && partes[0].size() > 10) << partes[0].toStdString();
        EXPECT_TRUE(honda.endsWith(partes[1]) && partes[1].endsWith(QStringLiteral("asesoría 11")))
            << partes[1].toStdString();
        const QString mostrada = ruta->text();
        ruta->setFocus();
        QTest::keyClick(ruta, Qt::Key_End);
        EXPECT_EQ(ruta->text(), honda);
        QTest::keyClick(ruta, Qt::Key_Tab);
        EXPECT_EQ(ruta->text(), mostrada) << "left, the box shows the folder chosen as before";
        // Enter on the elided path is Enter on the folder chosen: the
        // dialog's own, never a folder named by the elided text.
        ruta->setFocus();
        QTest::keyClick(ruta, Qt::Key_Return);
        EXPECT_EQ(carpetas->carpetaAbierta(), honda);
        for (const auto &b : boxes->boxes()) EXPECT_FALSE(b.text.contains(QChar(0x2026))) << b.text.toStdString();
        d->reject();
    }
}

// A folder typed into the path box and Enter moves there, and accepts
// nothing; one that does not exist is told in the user's language, and the
// box shows the folder chosen again.
TEST(DialogosCarpetas, AFolderTypedIntoThePathBoxAndEnterMovesThere) {
    const struct {
        const char *idioma, *aviso;
    } casos[] = {{"C", "No se encuentra la carpeta '%1'"}, {"E", "Ez da '%1' karpeta aurkitzen"}};
    for (const auto &c : casos)
        for (bool restaurar : {false, true}) {
            SCOPED_TRACE(std::string(c.idioma) + (restaurar ? " F_ELEGIR" : " F_GUARDAR"));
            testing_support::ScopedRecordingBoxes boxes;
            QTemporaryDir raiz;
            const QString datos = raiz.filePath(QStringLiteral("datos")), usb = raiz.filePath(QStringLiteral("usb"));
            for (const QString &f : {datos, usb}) QDir().mkpath(f);
            backup_test::escribir(usb + QStringLiteral("/copia.QRT"), "x");
            std::unique_ptr<QDialog> d;
            ListaCarpetas *carpetas = nullptr;
            QComboBox *unidad = nullptr;
            if (restaurar) {
                auto *e = new F_ELEGIR;
                e->strIdioma = QString::fromLatin1(c.idioma);
                e->strPathDefecto = datos;
                d.reset(e), carpetas = e->carpetas(), unidad = e->unidad();
            } else {
                auto *g = new F_GUARDAR;
                g->strIdioma = QString::fromLatin1(c.idioma);
                g->strPathDefecto = datos;
                g->strArchivoDefecto = QStringLiteral("copia");
                d.reset(g), carpetas = g->carpetas(), unidad = g->unidad();
            }
            d->show();
            unidad->setFocus();
            unidad->lineEdit()->selectAll();
            QTest::keyClicks(unidad->lineEdit(), usb + u'/');
            QTest::keyClick(unidad->lineEdit(), Qt::Key_Return);
            EXPECT_EQ(carpetas->carpetaAbierta(), usb);
            EXPECT_EQ(rutaMostrada(unidad), usb);
            EXPECT_EQ(carpetas->vista()->currentIndex(), carpetas->indice(usb));
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(boxes->count(), 0);
            if (restaurar) {
                EXPECT_EQ(static_cast<F_ELEGIR &>(*d).archivo()->model()->rowCount(), 1);
            }

            const QString falta = raiz.filePath(QStringLiteral("no existe"));
            unidad->lineEdit()->selectAll();
            QTest::keyClicks(unidad->lineEdit(), falta);
            QTest::keyClick(unidad->lineEdit(), Qt::Key_Enter);
            ASSERT_EQ(boxes->count(), 1);
            EXPECT_EQ(boxes->last().text, QString::fromUtf8(c.aviso).arg(falta));
            EXPECT_EQ(boxes->last().title, d->windowTitle());
            EXPECT_EQ(carpetas->carpetaAbierta(), usb);
            EXPECT_EQ(rutaMostrada(unidad), usb);
            EXPECT_TRUE(d->isVisible());
            if (restaurar) {
                d->reject();
                continue;
            }
            // Enter on the folder already chosen is the dialog's: it accepts.
            QTest::keyClick(unidad->lineEdit(), Qt::Key_Return);
            EXPECT_FALSE(d->isVisible());
            EXPECT_EQ(static_cast<F_GUARDAR &>(*d).strArchivoEscogido(), usb + QStringLiteral("/copia.QRT"));
        }
}

// A folder typed into the path box and left for another control without
// Enter opens nothing, be it a folder, a disk the box offers or one that
// does not exist: the list stays as it was and the box shows again the
// folder chosen, the one the dialog uses. A drive picked from the box still
// opens it.
TEST(DialogosCarpetas, LeavingThePathBoxOpensNothingAndShowsTheFolderChosen) {
    CarpetaDatos carpetas;
    for (const char *idioma : {"C", "E"})
        for (bool restaurar : {false, true}) {
            SCOPED_TRACE(std::string(idioma) + (restaurar ? " F_ELEGIR" : " F_GUARDAR"));
            testing_support::ScopedRecordingBoxes boxes;
            std::unique_ptr<QDialog> d;
            ListaCarpetas *lista = nullptr;
            QComboBox *unidad = nullptr;
            if (restaurar) {
                auto *e = new F_ELEGIR;
                e->strIdioma = QString::fromLatin1(idioma);
                e->strPathDefecto = carpetas.datos;
                d.reset(e), lista = e->carpetas(), unidad = e->unidad();
            } else {
                auto *g = new F_GUARDAR;
                g->strIdioma = QString::fromLatin1(idioma);
                g->strPathDefecto = carpetas.datos;
                g->strArchivoDefecto = QStringLiteral("copia");
                d.reset(g), lista = g->carpetas(), unidad = g->unidad();
            }
            d->show();
            d->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
            unidad->addItem(carpetas.disco);
            const QStringList antes = filas(lista);
            for (const QString &escrita :
                 {carpetas.disco, carpetas.raiz.path(), carpetas.raiz.filePath(QStringLiteral("no existe"))}) {
                SCOPED_TRACE(escrita.toStdString());
                QLineEdit *ruta = unidad->lineEdit();
                unidad->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(ruta, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(ruta, escrita);
                QTest::keyClick(ruta, Qt::Key_Tab);
                EXPECT_TRUE(lista->vista()->hasFocus());
                EXPECT_EQ(lista->carpetaAbierta(), carpetas.datos);
                EXPECT_EQ(filas(lista), antes);
                EXPECT_EQ(rutaMostrada(unidad), carpetas.datos);
            }
            EXPECT_EQ(boxes->count(), 0);
            emit unidad->activated(unidad->findText(carpetas.disco));
            EXPECT_EQ(lista->carpetaAbierta(), carpetas.disco);
            // Destroyed with the focus in the box, the dialog's last focus-out
            // reaches a box half destroyed (the sanitizers' runs see it).
            unidad->setFocus(Qt::MouseFocusReason);
            ASSERT_TRUE(unidad->hasFocus());
            d.reset();
        }
}

// A backup made through the real save dialog after a disk typed into the
// path box and Enter, a wheel scroll and a click on one of its folders, the
// focus still in the path box, is written into the folder clicked and
// nowhere else, in both languages.
TEST(DialogosCarpetas, ABackupMadeAfterATypedPathLandsInTheFolderClicked) {
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        CarpetaDatos carpetas;
        testing_support::ScopedRecordingBoxes boxes;
        const QString referencia = carpetas.raiz.filePath(QStringLiteral("CorvaR05.MDB"));
        backup_test::crearBaseReferencia(referencia);
        backup_test::crearBaseTrabajo(carpetas.datos + QStringLiteral("/CorvaW05.MDB"),
                                      {{QStringLiteral("11111111H"), QStringLiteral("ANA")}});
        clsGestorCopiaSeguridad g;
        g.strClave = QStringLiteral("CENSO 036 2005");
        g.strRuta = carpetas.datos;
        g.strModelo = QStringLiteral("036");
        g.intEjercicio = 2005;
        g.strIdioma = QString::fromLatin1(idioma);
        g.strBDLectura = referencia;
        g.strFIni = carpetas.raiz.filePath(QStringLiteral("Corvane.INI"));
        g.usarDialogos(std::make_shared<DialogosQt>());
        g.booAgregarFichero({}, QStringLiteral("CorvaW05.MDB"));
        QString clicada;
        // The dialog is driven once it is shown, from the loop it runs.
        const auto dialogo = testing_support::onNextModal<F_GUARDAR>([&](F_GUARDAR &d) {
            clicada = pulsarTrasDesplazar({d, d.carpetas(), d.unidad(), d.txtArchivo()}, carpetas,
                                          {true, Antes::Rueda, Foco::Ruta});
            QTest::mouseClick(d.cmd(0), Qt::LeftButton);
        });
        QString fichero;
        bool cancelado = true;
        ASSERT_TRUE(g.booSalvar(fichero, cancelado));
        ASSERT_TRUE(dialogo.shown());
        ASSERT_FALSE(cancelado);
        ASSERT_TRUE(clicada.startsWith(carpetas.disco + QStringLiteral("/carpeta "))) << clicada.toStdString();
        const QString esperado = clicada + QStringLiteral("/Copia Seguridad 036 2005.QRT");
        EXPECT_EQ(fichero, esperado);
        EXPECT_TRUE(QFileInfo(esperado).isFile());
        QStringList copias;
        for (const QString &f : backup_test::ficherosDe(carpetas.raiz.path()))
            if (f.endsWith(QStringLiteral(" 2005.QRT"))) copias << f;
        EXPECT_EQ(copias, QStringList{QDir(carpetas.raiz.path()).relativeFilePath(esperado)});
    }
}
