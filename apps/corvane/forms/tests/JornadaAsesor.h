#pragma once
// The fixture of the adviser's-day tests: the section-page fixture's
// globals over copies of the staged databases, in a program folder that
// holds what the real programs need (the print program, its record formats,
// the attached-documents library with its own database), workstation
// sharing on, every real form registered and the main window shown. Only
// the message boxes and the printer (the built-in "PDF" printer, writing
// into the test's Windows folder) stand in.

#include "Secciones.h"

#include "corvane/forms/DialogoEpigrafes.h"
#include "corvane/forms/F_ESCUDO.h"
#include "corvane/forms/Formularios.h"
#include "corvane/lib/clsGestorRed.h"
#include "corvane/lib/tests/RedCompartida.h"
#include "documents/PRINCIPAL.h"
#include "files/clsProcesadorFicheros.h"
#include "platform/Desktop.h"
#include "platform/Folders.h"
#include "testing/ModalDialogs.h"
#include "testing/TestScope.h"

#include <QComboBox>
#include <algorithm>
#include <QDir>
#include <QDirIterator>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QWidget>

namespace corvane_forms_test {

// The captions of a shown screen still in their designer form (ending in
// "_", put right by the screen manager at load): its title, labels and buttons.
inline QStringList rotulosDeDiseno(QWidget &f) {
    QStringList out;
    if (f.windowTitle().endsWith(u'_')) out << f.windowTitle();
    for (QLabel *l : f.findChildren<QLabel *>())
        if (l->isVisibleTo(&f) && l->text().endsWith(u'_')) out << l->objectName() + u'=' + l->text();
    for (QAbstractButton *b : f.findChildren<QAbstractButton *>())
        if (b->isVisibleTo(&f) && b->text().endsWith(u'_')) out << b->objectName() + u'=' + b->text();
    return out;
}

// Clicks the button and runs the steps on the modal screen of type T it
// opens (testing_support::onNextModal), once its captions are checked;
// whether that screen showed.
template <class T>
bool pulsarYAtender(QAbstractButton *boton, std::function<void(T &)> pasos) {
    auto pantalla = testing_support::onNextModal<T>([pasos = std::move(pasos)](T &f) {
        EXPECT_EQ(rotulosDeDiseno(f).join(u' ').toStdString(), "") << f.objectName().toStdString();
        pasos(f);
    });
    boton->click();
    QApplication::processEvents();
    pantalla.stop();
    return pantalla.shown();
}

// The activity heading the adviser's day chooses wherever a heading is
// picked: its code and a text of its line in the heading choosers, in
// Spanish and in Basque.
struct EpigrafeJornada {
    int32_t codigo;
    const char *linea, *lineaEus;
};
inline constexpr EpigrafeJornada kEpigrafeJornada{184100, "SERVICIOS JURÍDICOS", "ZERBITZU JURIDIKOAK"};

// Picks the day's heading in either heading chooser as a user does: its
// section (the code's first digit), then its line; where the chooser then
// offers its free-text box (other activities of a NIF request), the
// description typed.
inline void elegirEpigrafeJornada(corvane::forms::DialogoEpigrafes &d,
                                  const QString &descripcion = QStringLiteral("OBRAS Y REFORMAS")) {
    const QString seccion = QString::number(kEpigrafeJornada.codigo / 100000);
    for (int i = 0; i < d.lstSecciones()->count(); ++i)
        if (d.lstSecciones()->item(i)->text().trimmed().startsWith(seccion + u' ')) d.lstSecciones()->setCurrentRow(i);
    const QString linea = QString::fromUtf8(d.strIdioma == u"E" ? kEpigrafeJornada.lineaEus : kEpigrafeJornada.linea);
    for (int i = 0; i < d.lstEpigrafes()->count(); ++i)
        if (d.lstEpigrafes()->item(i)->text().contains(linea, Qt::CaseInsensitive)) {
            d.lstEpigrafes()->setCurrentRow(i);
            if (!d.txt(0)->isHidden() && d.txt(0)->isEnabled()) {
                d.txt(0)->setFocus();
                QTest::keyClicks(d.txt(0), descripcion);
            }
            return;
        }
    ADD_FAILURE() << "no heading line " << linea.toStdString();
}

// The text of a PDF, by pdftotext (layout kept, pages apart by form feeds).
inline QString textoPdf(const QString &pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

class JornadaAsesor : public PaginaSeccion {
protected:
    JornadaAsesor() {
        // The print program is started from the program folder, as in use;
        // its record formats are the staged ones.
        QDir().mkpath(programa.filePath("MODIMP/_PRN"));
        QDirIterator formatos(corvane_test::rutaInstalada("MODIMP/_PRN"), QDir::Files);
        while (formatos.hasNext()) {
            const QString f = formatos.next();
            QFile::copy(f, programa.filePath("MODIMP/_PRN/" + QFileInfo(f).fileName()));
        }
        // The record formats, as the start-up loads them.
        G::objProcesadorFicheros = std::make_shared<files::clsProcesadorFicheros>();
        EXPECT_TRUE(G::objProcesadorFicheros->booFormatos_Cargar(programa.filePath("MODIMP/_PRN/F_ENT.TXT")));
        EXPECT_TRUE(QFile::link(corvane_test::rutaInstalada("MODIMP/Quensora"), programa.filePath("MODIMP/Quensora")));
        // The attached-documents library: its installed files in the program
        // folder, its database from the template in the user's data folder.
        QDirIterator da(corvane_test::rutaInstalada("_DA"), QDir::Files, QDirIterator::Subdirectories);
        const QDir origen(corvane_test::rutaInstalada(""));
        while (da.hasNext()) {
            const QString f = da.next();
            const QString destino = programa.filePath(origen.relativeFilePath(f));
            QDir().mkpath(QFileInfo(destino).path());
            QFile::copy(f, destino);
            QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
        }
        const QString bdDocumentos = documents::PRINCIPAL::strRutaBaseDatos();
        EXPECT_TRUE(QFile::copy(corvane_test::rutaInstalada("plantillas/DA.MDB"), bdDocumentos));
        QFile::setPermissions(bdDocumentos, QFile::ReadOwner | QFile::WriteOwner);
        documents::PRINCIPAL::setCarpetaLibreria(programa.path());
        // The tax concepts and the office the attached documents are given.
        corvane::Corva_MAIN::CargarConceptos(QStringLiteral("C"));
        // The user's Windows folder: the print settings, also for the print
        // program (it inherits the variable, and the test's own user
        // folders, where the PDF printer writes).
        qputenv("CORVANE_WINDOWS_DIR", windows.path().toLocal8Bit());
        platform::setWindowsFolder(windows.path());
        // The box that names the PDFs opens nothing.
        platform::setUrlOpener([this](const QUrl &url) {
            carpetasAbiertas << url;
            return true;
        });
        corvane_test::UnirseARedCompartida(p.carpeta(), corvane_test::rutaInstalada("plantillas/TvokRED.MDB"));
        corvane::forms::InstalarFormularios();
        // The splash screen greets the user on the first activation.
        testing_support::onNextModal<corvane::forms::F_ESCUDO>([](corvane::forms::F_ESCUDO &) {});
        mdi->setStrIdioma(QStringLiteral("C"));
        mdi->show();
        QApplication::processEvents();
        p.boxes->clear();
    }
    ~JornadaAsesor() override {
        // A window looked for and never seen is looked for no longer: the
        // test's locals it would write are gone.
        testing_support::endTestScope();
        if (mdi) {
            mdi->close();
            QApplication::processEvents();
        }
        // The splash screen waits for a user: a later test of this process
        // that shows a main window of its own must not meet it.
        corvane::forms::RegistrarFormulario(QStringLiteral("F_ESCUDO"), {});
        documents::PRINCIPAL::setCarpetaLibreria({});
        platform::setWindowsFolder({});
        qunsetenv("CORVANE_WINDOWS_DIR");
        platform::setUrlOpener(nullptr);
        G::objGestorRed.reset();
    }

    // A declarant stored as the declarant screen stores one.
    void declarante(const QString &nif, const QString &nombre) {
        p.ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOM, SIG, VIA, NUM, CPO, MUN, PRO) VALUES "
                                  "('%1', '%2', 'CL', 'MAYOR', '3', '48001', 'BILBAO', 'BIZKAIA')")
                       .arg(nif, nombre));
        p.ejecutar(QStringLiteral("INSERT INTO DECLARANTES (NIF) VALUES ('%1')").arg(nif));
    }
    // The boxes shown, less the one that names the PDFs a print wrote (the
    // only box with buttons of its own).
    int cajasSinAvisoPdf() {
        int n = 0;
        for (const auto &b : p.boxes->boxes()) n += b.captions.isEmpty() ? 1 : 0;
        return n;
    }
    int avisosPdf() { return p.boxes->count() - cajasSinAvisoPdf(); }
    // The PDF files the PDF printer has written so far, oldest first.
    QStringList pdfs() const {
        QDir d(platform::pdfFolder());
        QStringList out;
        for (const QFileInfo &f : d.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time | QDir::Reversed))
            out << f.filePath();
        return out;
    }
    // The child window of type T of the main window, or null; the newest
    // one if asked.
    template <class T>
    T *hijo(bool reciente = false) {
        QApplication::processEvents();
        QList<QMdiSubWindow *> hijos = mdi->area()->subWindowList();
        if (reciente) std::reverse(hijos.begin(), hijos.end());
        for (QMdiSubWindow *s : hijos)
            if (auto *w = qobject_cast<T *>(s->widget())) return w;
        return nullptr;
    }
    // Answers the print options of either program: the place, one copy
    // each, the PDF printer, accepted.
    static void aceptarOpciones(QWidget &f) {
        f.findChild<QLineEdit *>(QStringLiteral("txt_0"))->setText(QStringLiteral("BILBAO"));
        auto *impresoras = f.findChild<QComboBox *>();
        ASSERT_TRUE(impresoras);
        const int pdf = impresoras->findText(QStringLiteral("PDF"));
        ASSERT_GE(pdf, 0) << "the PDF printer is offered";
        impresoras->setCurrentIndex(pdf);
        if (auto *capacidad = f.findChild<QLineEdit *>(QStringLiteral("txt_4")); capacidad && capacidad->isVisible())
            capacidad->setText(QStringLiteral("ADMINISTRADOR"));
        if (auto *aceptar = f.findChild<QPushButton *>(QStringLiteral("Cmd_0"))) return aceptar->click();
        // The main program's options dialog: its accept button is the default one.
        for (QPushButton *b : f.findChildren<QPushButton *>())
            if (b->isDefault()) return b->click();
        ADD_FAILURE() << "no accept button";
    }

    QTemporaryDir windows;
    QList<QUrl> carpetasAbiertas;  // by the box that names the PDFs
};

}  // namespace corvane_forms_test
