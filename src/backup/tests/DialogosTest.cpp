#include "backup/F_GUARDAR.h"

#include "Fixtures.h"
#include "testing/RecordingMessageBoxes.h"

#include <QComboBox>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QFileSystemModel>
#include <gtest/gtest.h>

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

// The index of a folder in the dialog's folder list, once the list has read
// it; invalid after five seconds.
QModelIndex indiceDe(QTreeView *vista, const QString &carpeta) {
    auto *modelo = static_cast<QFileSystemModel *>(vista->model());
    QModelIndex i;
    QTest::qWaitFor([&] {
        i = modelo->index(carpeta);
        return i.isValid();
    }, 5000);
    return i;
}

// A click on a folder of the list, as the user gives it.
void pulsar(QTreeView *vista, const QString &carpeta, bool doble = false) {
    const QModelIndex i = indiceDe(vista, carpeta);
    ASSERT_TRUE(i.isValid()) << carpeta.toStdString();
    vista->scrollTo(i);
    const QPoint en = vista->visualRect(i).center();
    if (doble) QTest::mouseDClick(vista->viewport(), Qt::LeftButton, {}, en);
    else QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, en);
}

}  // namespace

// The folder list works as a user expects, in both languages: it opens on
// the data folder; a click, the arrow keys or a double click move to a
// folder, which the path box shows and the dialog uses, and the list never
// jumps back while the model goes on reading folders. Choosing the data
// folder itself brings one warning, after which the user may go on.
TEST(DialogoGuardar, TheFolderTheUserMovesToIsTheOneShownAndUsed) {
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        testing_support::ScopedRecordingBoxes boxes;
        QTemporaryDir raiz;
        const QString datos = raiz.filePath(QStringLiteral("datos"));
        const QString usb = raiz.filePath(QStringLiteral("usb")), sub = usb + QStringLiteral("/copias");
        for (const QString &c : {datos, sub, raiz.filePath(QStringLiteral("otra"))}) QDir().mkpath(c);
        F_GUARDAR d;
        d.strIdioma = QString::fromLatin1(idioma);
        d.strPathDefecto = datos;
        d.strArchivoDefecto = QStringLiteral("Copia Seguridad 036 2005");
        d.show();
        QTreeView *vista = d.carpeta();
        ASSERT_TRUE(QTest::qWaitFor([&] { return vista->currentIndex() == indiceDe(vista, datos); }, 5000));
        EXPECT_EQ(d.carpetas()->carpetaAbierta(), datos);
        EXPECT_EQ(d.unidad()->currentText(), datos);

        // One click on another folder: it is the one opened and shown, and
        // stays so while the list reads folders.
        pulsar(vista, usb);
        EXPECT_EQ(d.carpetas()->carpetaAbierta(), usb);
        EXPECT_EQ(d.unidad()->currentText(), usb);
        QTest::qWait(300);
        EXPECT_EQ(d.carpetas()->carpetaAbierta(), usb);
        EXPECT_EQ(vista->currentIndex(), indiceDe(vista, usb));

        // The arrow keys: into the folder and down to its sub-folder.
        QTest::keyClick(vista, Qt::Key_Right);
        ASSERT_TRUE(indiceDe(vista, sub).isValid());
        QTest::qWaitFor([&] { return vista->isExpanded(indiceDe(vista, usb)); }, 2000);
        QTest::keyClick(vista, Qt::Key_Down);
        EXPECT_EQ(d.carpetas()->carpetaAbierta(), sub);
        QTest::qWait(300);
        EXPECT_EQ(d.carpetas()->carpetaAbierta(), sub);
        EXPECT_EQ(d.unidad()->currentText(), sub);

        // A double click opens a folder too, and the list stays there.
        pulsar(vista, raiz.filePath(QStringLiteral("otra")), true);
        QTest::qWait(300);
        EXPECT_EQ(d.carpetas()->carpetaAbierta(), raiz.filePath(QStringLiteral("otra")));
        pulsar(vista, sub);
        QTest::qWait(200);
        ASSERT_EQ(d.carpetas()->carpetaAbierta(), sub);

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
                          QStringLiteral("/run/media/ana/DISCO/"), QStringLiteral("/mnt/copias"), QStringLiteral("/mnt"),
                          QStringLiteral("/boot")},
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
    EXPECT_EQ(d.unidad()->currentText(), disco.path());
    d.reject();
}
