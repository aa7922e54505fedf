// An adviser's day with form 036, over the real forms, the real record
// classes and the real print program started as in use: the declaration's
// pages filled through their screens, the final validation refusing and
// then passing, the paper copies printed to PDF and read back (text and
// barcode), and the internet filing file unzipped with its keyed mark
// recomputed. Only the message-box answers and the printer (the built-in
// PDF printer) stand in.

#include "Secciones.h"
#include "Sustitutos.h"

#include "corvane/forms/F_DECLARANTE.h"
#include "corvane/forms/F_IMPRESORA.h"
#include "corvane/forms/F_OBS.h"
#include "corvane/forms/F_REPRESENTANTE.h"
#include "corvane/forms/F_RES_036.h"
#include "corvane/forms/F_TELZORA.h"
#include "corvane/forms/Formularios.h"
#include "corvane/lib/F_RES_036.h"
#include "corvane/lib/clsGeneradorImpresion.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "files/clsProcesadorFicheros.h"
#include "printing/clsCompresorZip.h"
#include "printing/clsQrtMD5.h"
#include "quensora/lib/tests/PruebasCodigoBarras.h"

#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

using namespace corvane_forms_test;
namespace R = corvane::F_RES_036;

constexpr const char *kEntidad = "A48000012";
// An ampersand, so the filing file must escape it.
constexpr const char *kRazonSocial = "CONSTRUCCIONES NORTE & HIJOS SA";

// The output of a system tool; empty when it cannot run.
QString herramienta(const QString &programa, const QStringList &argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Runs the steps on the first window of the kind that shows (modal, or a
// window that runs its own event loop), however deep in the call that opens
// it; a dialog is closed if they did not.
template <class D>
void alAparecer(QObject *dueno, const std::function<void(D &)> &pasos) {
    auto *sondeo = new QTimer(dueno);
    sondeo->setInterval(20);
    QObject::connect(sondeo, &QTimer::timeout, sondeo, [sondeo, pasos] {
        auto *d = qobject_cast<D *>(QApplication::activeModalWidget());
        for (QWidget *v : QApplication::topLevelWidgets())
            if (!d && v->isVisible()) d = qobject_cast<D *>(v);
        if (!d) return;
        sondeo->stop();
        sondeo->deleteLater();
        pasos(*d);
        if (d->isVisible()) static_cast<QDialog *>(d)->reject();
    });
    sondeo->start();
}

class JornadaAsesor : public PaginaSeccion {
protected:
    JornadaAsesor() {
        // The print program as staged, found where the main program looks.
        EXPECT_TRUE(QFile::link(corvane_test::rutaInstalada("MODIMP"), programa.filePath("MODIMP")));
        qputenv("TMPDIR", temporales.path().toLocal8Bit());
        // The print program is a process of its own: its PDF printer writes
        // under the Windows folder it is given.
        qputenv("CORVANE_WINDOWS_DIR", windows.path().toLocal8Bit());
        platform::setWindowsFolder(windows.path());
        corvane::forms::InstalarFormularios();
        // The record formats the declaration is handed over in, loaded at
        // start-up.
        G::objProcesadorFicheros = std::make_shared<files::clsProcesadorFicheros>();
        EXPECT_TRUE(G::objProcesadorFicheros->booFormatos_Cargar(programa.filePath(QStringLiteral("MODIMP/_PRN/F_ENT.TXT"))));
    }
    ~JornadaAsesor() override {
        G::objProcesadorFicheros.reset();
        platform::setWindowsFolder({});
        qunsetenv("CORVANE_WINDOWS_DIR");
        qunsetenv("TMPDIR");
    }

    // A new declarant entered on the declarant screen as a user types it,
    // box by box; the data set of its save.
    // A company names its legal representative on the representative
    // screen, opened from the declarant's.
    core::ColeccionPtr altaDeclarante(const QString &nif, const QString &nombre, bool representante = false) {
        corvane::forms::F_DECLARANTE f;
        f.strIdioma = QStringLiteral("C");
        f.show();
        QApplication::processEvents();
        const std::pair<int, QString> cajasDeclarante[] = {
            {0, nif},          {1, nombre},   {2, QStringLiteral("CL")},    {3, QStringLiteral("MAYOR")},
            {4, QStringLiteral("1")}, {9, QStringLiteral("VARNESIA")}, {10, QStringLiteral("ARRIETA")},
            {11, QStringLiteral("48001")}, {12, QStringLiteral("944000000")}};
        for (const auto &[caja, texto] : cajasDeclarante) {
            QLineEdit *e = f.txt(caja)->inner();
            f.activateWindow();
            e->setFocus();
            QApplication::processEvents();
            e->selectAll();
            QTest::keyClicks(e, texto);
            f.SalirDeCaja(caja);
            EXPECT_EQ(f.txt(caja)->Text(), texto) << caja;
        }
        f.ctlSiNo()->setText(QStringLiteral("S"));
        f.SalirDeSiNo();
        if (f.Datos->Contains("OTROSDATOS"))
            for (const char *c : {"PFTE_VIA", "PJTE_VIA"})
                p.poner(*f.Datos->Item("OTROSDATOS").as<core::Coleccion>(), "OTROSDATOS", c, QStringLiteral("MAYOR"));
        if (representante) {
            bool visto = false;
            alAparecer<corvane::forms::F_REPRESENTANTE>(&f, [&visto](corvane::forms::F_REPRESENTANTE &r) {
                visto = true;
                r.txt(0)->setText(QStringLiteral("87654321X"));
                r.SalirDeCaja(0);
                r.txt(1)->setText(QStringLiteral("PEREZ RUIZ ANA"));
                r.txt(12)->setText(QStringLiteral("944111111"));
                r.Aceptar();
            });
            f.PulsarLista(2);
            EXPECT_TRUE(visto);
        }
        f.Aceptar();
        EXPECT_NE(f.DatosGrabados, nullptr) << cajas();
        EXPECT_EQ(p.valor(QStringLiteral("SELECT NOM FROM PERSONAS WHERE NIF = '%1'").arg(nif)), nombre);
        EXPECT_EQ(p.valor(QStringLiteral("SELECT COUNT(*) FROM DECLARANTES WHERE NIF = '%1'").arg(nif)), u"1");
        return f.DatosGrabados;
    }

    // A company's form-036 declaration as its pages leave it, one box short
    // of the final validation (the large-company answer).
    core::ColeccionPtr declaracionEmpresa(const QString &nombre) {
        const core::ColeccionPtr grabados =
            altaDeclarante(QString::fromLatin1(kEntidad), QString::fromUtf8(kRazonSocial), true);
        auto datos = core::Coleccion::create();
        for (const char *o : {"DECLARANTE", "DECLARACION", "REPRESENTANTE", "OTROSDATOS"})
            datos->Add(grabados && grabados->Contains(o) ? grabados->Item(o).as<core::Coleccion>() : p.objeto(o),
                       QString::fromLatin1(o));
        const auto poner = [&](const char *objeto, std::initializer_list<std::pair<const char *, const char *>> v) {
            auto o = datos->Item(objeto).as<core::Coleccion>();
            for (const auto &[k, x] : v) p.poner(*o, objeto, k, QString::fromUtf8(x));
        };
        poner("OTROSDATOS", {{"PJTE_SIG", "CL"}, {"PJTE_VIA", "MAYOR"}, {"PJTE_NUM", "1"}, {"PJTE_MUN", "ARRIETA"},
                             {"PJTE_PRO", "VARNESIA"}, {"PJTE_CPO", "48001"}, {"PJTE_TEL", "944000000"},
                             {"PJTE_FJ", "SOCIEDAD ANONIMA"}});
        auto dec = datos->Item("DECLARACION").as<core::Coleccion>();
        corvane::clsDeclaracion clase;
        poner("DECLARACION", {{"MODELO", "036"}, {"COM_INI_EFEC", "S"},
                              {"INI_FECHA", "01/03/2005"}, {"NUEVA_EMP", "N"}, {"ADM_PUB", "N"}, {"MARCA_TKV", "S"},
                              {"FECHA_CIERRE", "31/12/2005"}});
        p.poner(*dec, "DECLARACION", "NOMBRE_DECLARACION", nombre);
        p.poner(*dec, "DECLARACION", "EPI_COD", int32_t(165100));
        EXPECT_TRUE(clase.booMEM_BAS(*datos, true, "C")) << cajas();
        return datos;
    }

    // The print options as a user fills them: the PDF printer, one copy of
    // each; or, for the filing file, just its name.
    void opcionesImpresion(bool internet) {
        alAparecer<corvane::forms::F_IMPRESORA>(mdi, [this, internet](corvane::forms::F_IMPRESORA &d) {
            ++dialogosOpciones;
            if (!internet) {
                d.txt[0]->setText(QStringLiteral("ARRIETA"));
                d.txt[1]->setText(QStringLiteral("1"));
                d.txt[2]->setText(QStringLiteral("1"));
                d.txt[3]->setText(QStringLiteral("15/06/2005"));
                d.txt[4]->setText(QStringLiteral("ADMINISTRADOR"));
                d.cboImpresoras->setCurrentText(QStringLiteral("PDF"));
            } else {
                ficheroInternet = d.txtFichero->text();
            }
            d.Cmd[0]->click();
        });
        // The online-filing offer that follows a filing file: declined.
        if (internet)
            alAparecer<corvane::forms::F_TELZORA>(mdi, [this](corvane::forms::F_TELZORA &d) {
                ++ofertasServicio;
                d.cmd[1]->click();
            });
    }

    QStringList pdfs() const {
        QStringList r;
        QDirIterator it(windows.path(), {QStringLiteral("*.pdf")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) r << it.next();
        r.sort();
        return r;
    }
    // The records in the barcode of the first page, or nothing.
    QList<QByteArray> codigoBarras(const QString &pdf) {
        const QString base = temporales.filePath(QStringLiteral("pagina"));
        herramienta(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-f"),
                                                 QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                                 QStringLiteral("-gray"), QStringLiteral("-png"), pdf, base});
        const QStringList png = QDir(temporales.path()).entryList({QStringLiteral("pagina*.png")});
        if (png.isEmpty()) return {};
        const QImage imagen(temporales.filePath(png.first()));
        QFile::remove(temporales.filePath(png.first()));
        QList<QByteArray> lineas = quensora_pruebas::descomprimir(quensora_pruebas::leerPDF417(imagen)).split('\n');
        if (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
        for (QByteArray &l : lineas)
            if (l.endsWith('\r')) l.chop(1);
        return lineas;
    }
    // Where the README's pictures are written when asked for (see
    // scripts/readme-pictures.sh); empty otherwise.
    static QString carpetaImagenes() { return qEnvironmentVariable("CORVANE_IMAGENES_README"); }
    static QStringList paginasTexto(const QString &pdf) {
        return herramienta(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")})
            .split(u'\f');
    }

    QTemporaryDir temporales;
    QTemporaryDir windows;
    int dialogosOpciones = 0;
    int ofertasServicio = 0;
    QString ficheroInternet;
};

TEST_F(JornadaAsesor, ACompanysDeclarationIsRefusedThenPrintedAndFiledWithTheDataItHolds) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    auto datos = declaracionEmpresa(QStringLiteral("ALTA EMPRESA"));

    // The observations through their page.
    abrir<corvane::forms::F_OBS>(datos, [&](corvane::forms::F_OBS &f) {
        w<QPlainTextEdit>(f, QStringLiteral("txt_0"))->setPlainText(QStringLiteral("ALTA DE LA SOCIEDAD"));
        cmd(f, 0)->click();
    });
    EXPECT_FALSE(quedoAbierta) << cajas();

    // The large-company answer is missing: the final validation names it
    // and nothing is printed.
    p.boxes->clear();
    R::ImprimirDeclaracion(*datos, false, QStringLiteral("C"), QStringLiteral("Resumen: ALTA EMPRESA"));
    ASSERT_EQ(p.boxes->count(), 1) << cajas();
    EXPECT_EQ(p.boxes->last().title, QStringLiteral("Resumen: ALTA EMPRESA"));
    EXPECT_EQ(p.boxes->last().icon, platform::Icon::Warning);
    EXPECT_EQ(dialogosOpciones, 0);
    EXPECT_TRUE(pdfs().isEmpty());

    // Answered, it prints: both copies through the print program.
    p.poner(*datos->Item("DECLARACION").as<core::Coleccion>(), "DECLARACION", "GRAN_EMP", QStringLiteral("N"));
    p.boxes->clear();
    opcionesImpresion(false);
    R::ImprimirDeclaracion(*datos, false, QStringLiteral("C"), QStringLiteral("Resumen: ALTA EMPRESA"));
    EXPECT_EQ(p.boxes->count(), 0) << cajas();
    EXPECT_EQ(dialogosOpciones, 1);
    QStringList documentos = pdfs();
    ASSERT_EQ(documentos.size(), 2) << documentos.join(u' ').toStdString();
    QList<QByteArray> registros = codigoBarras(documentos[0]);
    if (registros.isEmpty()) {
        documentos.swapItemsAt(0, 1);
        registros = codigoBarras(documentos[0]);
    }
    ASSERT_FALSE(registros.isEmpty()) << "the administration's copy carries the barcode";
    EXPECT_TRUE(codigoBarras(documentos[1]).isEmpty()) << "the taxpayer's copy has none";
    for (const QString &d : documentos) {
        const QStringList paginas = paginasTexto(d);
        ASSERT_FALSE(paginas.isEmpty());
        const QString primera = paginas.first();
        EXPECT_TRUE(primera.contains(QString::fromLatin1(kEntidad))) << primera.toStdString();
        EXPECT_TRUE(primera.contains(QString::fromLatin1(kRazonSocial))) << primera.toStdString();
        EXPECT_TRUE(primera.contains(QStringLiteral("MAYOR"))) << primera.toStdString();
        EXPECT_TRUE(primera.contains(QStringLiteral("48001"))) << primera.toStdString();
    }
    EXPECT_TRUE(paginasTexto(documentos[0]).first().contains(QStringLiteral("Ejemplar para la Administración")));
    if (!carpetaImagenes().isEmpty())
        herramienta(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"), QStringLiteral("1"),
                     QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), QStringLiteral("-png"),
                     documentos[0], QDir(carpetaImagenes()).filePath(QStringLiteral("pagina-impresa"))});

    // The filing file: one XML document holding the declaration's values,
    // escaped, its mark the keyed digest of its body.
    opcionesImpresion(true);
    R::ImprimirDeclaracion(*datos, true, QStringLiteral("C"), QStringLiteral("Resumen: ALTA EMPRESA"));
    EXPECT_EQ(p.boxes->count(), 0) << cajas();
    EXPECT_EQ(dialogosOpciones, 2);
    EXPECT_EQ(ofertasServicio, 1);
    ASSERT_FALSE(ficheroInternet.isEmpty());
    EXPECT_TRUE(ficheroInternet.endsWith(QStringLiteral("/Internet/2005A00IA4800001.036"))) << ficheroInternet.toStdString();
    printing::clsCompresorZip zip;
    QTemporaryDir salida;
    ASSERT_TRUE(zip.booDescomprimir(ficheroInternet, salida.path()));
    ASSERT_EQ(zip.colFiles().Count(), 1);
    QFile xml(zip.strArchivo(1));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    const QByteArray bytes = xml.readAll();
    const QString texto = platform::fromAnsi(bytes);
    const QRegularExpression cabecera(QStringLiteral(
        "^<ENVIO>\r\n<RC>\r\n<FCREAC>\\d{8}</FCREAC>\r\n<HCREAC>\\d{6}</HCREAC>\r\n<HASH>([0-9A-F]{32})</HASH>\r\n"
        "<VERSION>1.0</VERSION>\r\n</RC>\r\n"));
    const auto m = cabecera.match(texto);
    ASSERT_TRUE(m.hasMatch()) << texto.left(400).toStdString();
    ASSERT_TRUE(bytes.endsWith("</DATOS>\r\n</ENVIO>\r\n"));
    printing::clsQrtMD5::setFicheroAjustes(programa.filePath(QStringLiteral("MODIMP/QUENSORA.INI")));
    const QByteArray clave = printing::clsQrtMD5::strClaveConfigurada().toLatin1().leftJustified(64, ' ');
    printing::clsQrtMD5::setFicheroAjustes({});
    const QByteArray cuerpo = bytes.mid(m.capturedLength(0), bytes.size() - m.capturedLength(0) - 12);
    EXPECT_EQ(m.captured(1), QString::fromLatin1(QCryptographicHash::hash(clave + cuerpo, QCryptographicHash::Md5)
                                                     .toHex()
                                                     .toUpper()));
    for (const QString &esperado : {QStringLiteral("<MODELO>036</MODELO>"), QStringLiteral("<EJERCICIO>2005</EJERCICIO>"),
                                    QStringLiteral("<NIF>%1</NIF>").arg(kEntidad),
                                    QStringLiteral("<NOMBRE>CONSTRUCCIONES NORTE &amp; HIJOS SA</NOMBRE>"),
                                    QStringLiteral("<CODIGO_POSTAL>48001</CODIGO_POSTAL>")})
        EXPECT_TRUE(texto.contains(esperado)) << esperado.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QString::fromLatin1(kRazonSocial)));

    // The barcode on paper carries the same records as the filing file.
    QStringList subregistros;
    const QRegularExpression sub(QStringLiteral("<SUBREG ORDEN='\\d+'>(.*)</SUBREG>"));
    for (auto it = sub.globalMatch(texto); it.hasNext();) {
        QString r = it.next().captured(1);
        r.replace(QStringLiteral("&amp;"), QStringLiteral("&")).replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">")).replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
        subregistros << r;
    }
    QStringList impresos;
    for (const QByteArray &r : registros) impresos << platform::fromAnsi(r);
    // The general record's eighth character tells the two ways of filing
    // apart: "F" on paper, "I" by internet.
    ASSERT_FALSE(impresos.isEmpty());
    ASSERT_FALSE(subregistros.isEmpty());
    EXPECT_EQ(impresos[0].mid(7, 1), QStringLiteral("F"));
    EXPECT_EQ(subregistros[0].mid(7, 1), QStringLiteral("I"));
    impresos[0][7] = subregistros[0][7];
    EXPECT_EQ(impresos.join(u'\n').toStdString(), subregistros.join(u'\n').toStdString());

    // Nothing of the taxpayer's stays in the temporary folder.
    EXPECT_TRUE(QDir(temporales.path()).entryList(QDir::Files | QDir::Hidden).isEmpty())
        << QDir(temporales.path()).entryList(QDir::Files | QDir::Hidden).join(u' ').toStdString();
}

// Two declarants entered on the declarant screen, a person and a company,
// each with a new declaration: the summary offers the income-tax page to the
// person and the company-tax page to the company, and not the other.
TEST_F(JornadaAsesor, APersonAndACompanyEachGetTheTaxPagesThatFitThem) {
    struct Caso {
        const char *nif, *nombre;
        bool persona;
    };
    for (const Caso &c : {Caso{kPersona, "GARCIA LOPEZ JUAN", true}, Caso{kEntidad, kRazonSocial, false}}) {
        SCOPED_TRACE(c.nif);
        const core::ColeccionPtr grabados =
            altaDeclarante(QString::fromLatin1(c.nif), QString::fromUtf8(c.nombre), !c.persona);
        ASSERT_NE(grabados, nullptr);
        auto datos = core::Coleccion::create();
        datos->Add(grabados->Item("DECLARANTE"), QStringLiteral("DECLARANTE"));
        corvane::clsDeclaracion clase;
        ASSERT_TRUE(clase.booNUEVA(*datos)) << cajas();
        auto dec = datos->Item("DECLARACION").as<core::Coleccion>();
        p.poner(*dec, "DECLARACION", "NOMBRE_DECLARACION", QStringLiteral("ALTA"));
        p.poner(*dec, "DECLARACION", "MODELO", QStringLiteral("036"));
        p.poner(*dec, "DECLARACION", "COM_INI_EFEC", QStringLiteral("S"));
        p.poner(*dec, "DECLARACION", "INI_FECHA", QStringLiteral("01/03/2005"));
        p.poner(*dec, "DECLARACION", "EPI_COD", int32_t(165100));
        ASSERT_TRUE(clase.booMEM_BAS(*datos, true, "C")) << cajas();
        datos->Add(grabados->Item("OTROSDATOS"), QStringLiteral("OTROSDATOS"));
        p.boxes->clear();
        auto resumen = std::make_unique<corvane::forms::F_RES_036>();
        resumen->Datos = datos;
        resumen->strIdioma = QStringLiteral("C");
        resumen->show();
        QApplication::processEvents();
        EXPECT_EQ(p.boxes->count(), 0) << cajas();
        EXPECT_EQ(resumen->cmd(2)->isEnabled(), c.persona) << "income tax";
        EXPECT_EQ(resumen->cmd(4)->isEnabled(), !c.persona) << "company tax";
        resumen->PulsarBoton(16);
    }
}

// The main window as a new user first sees it with a declarant stored:
// the declarant list open. Saved as the README's picture when asked for.
TEST_F(JornadaAsesor, TheMainWindowOpensTheDeclarantListWithTheStoredDeclarant) {
    declaracionEmpresa(QStringLiteral("ALTA EMPRESA"));
    // The splash of the first activation waits for the user: not shown.
    sustituir(QStringLiteral("F_ESCUDO"), nullptr);
    mdi->setStrIdioma(QStringLiteral("C"));
    mdi->resize(1000, 640);
    mdi->show();
    auto declarante = p.objeto("DECLARANTE");
    p.poner(*declarante, "DECLARANTE", "NIF", QString::fromLatin1(kEntidad));
    mdi->ListaDeclarantes(declarante);
    QApplication::processEvents();
    EXPECT_EQ(p.boxes->count(), 0) << cajas();
    ASSERT_FALSE(mdi->area()->subWindowList().isEmpty());
    QMdiSubWindow *lista = mdi->area()->subWindowList().first();
    lista->showMaximized();
    QApplication::processEvents();
    if (!carpetaImagenes().isEmpty())
        EXPECT_TRUE(mdi->grab().save(QDir(carpetaImagenes()).filePath(QStringLiteral("ventana-principal.png"))));
}

}  // namespace
