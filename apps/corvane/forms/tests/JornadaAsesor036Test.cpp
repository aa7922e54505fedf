// An adviser's day with form 036, over the real forms, the real record
// classes and the real print program started as in use: declarants entered
// on their screens, declarations made from the declaration list and every
// page of them filled through the screens their summary opens (the causes,
// the activity and its heading, the general data, the tax pages, the
// observations, a partner and a participant on the annexes), the screens'
// enabling rules followed as the user answers; the final validation refusing and then passing, the paper copies
// printed to PDF and read back (text and barcode), and the internet filing
// file unzipped with its keyed mark recomputed. Only the message-box
// answers and the printer (the built-in PDF printer) stand in.

#include "JornadaAsesor.h"
#include "MedidaPantalla.h"

#include "corvane/forms/F_ACTIVIDADES.h"
#include "corvane/forms/F_ACT_PPAL.h"
#include "corvane/forms/F_CAUSA.h"
#include "corvane/forms/F_DAT_GEN.h"
#include "corvane/forms/F_DECLARACION_LISTA.h"
#include "corvane/forms/F_DECLARANTE.h"
#include "corvane/forms/F_DECLARANTE_LISTA.h"
#include "corvane/forms/F_EPIGRAFES.h"
#include "corvane/forms/F_IMPRESORA.h"
#include "corvane/forms/F_IRPF.h"
#include "corvane/forms/F_IVA1.h"
#include "corvane/forms/F_IVA2.h"
#include "corvane/forms/F_NEW_DEC.h"
#include "corvane/forms/F_OBS.h"
#include "corvane/forms/F_OTR_DAT_CEN.h"
#include "corvane/forms/F_PARTICIPE.h"
#include "corvane/forms/F_REPRESENTANTE.h"
#include "corvane/forms/F_RES_036.h"
#include "corvane/forms/F_SOCIO.h"
#include "corvane/forms/F_SOCIOS_LISTA.h"
#include "corvane/forms/F_SOL_NIF.h"
#include "corvane/forms/F_TELZORA.h"
#include "corvane/lib/clsGeneradorImpresion.h"
#include "platform/CodePage.h"
#include "printing/clsCompresorZip.h"
#include "printing/clsQrtMD5.h"
#include "common/tests/PruebasCodigoBarras.h"
#include "testing/ModalDialogs.h"
#include "testing/ScopedEnv.h"

#include <QCryptographicHash>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QRegularExpression>
#include <QStandardPaths>
#include <optional>

namespace {

namespace F = corvane::forms;
using corvane_forms_test::elegirEpigrafeJornada;
using corvane_forms_test::kEpigrafeJornada;
using corvane_forms_test::pulsarYAtender;
using testing_support::onNextModal;

constexpr const char *kEntidad = "A48000012";
// An ampersand, so the filing file must escape it.
constexpr const char *kRazonSocial = "CONSTRUCCIONES NORTE & HIJOS SA";
constexpr const char *kNombrePersona = "GARCIA LOPEZ JUAN";

// The output of a system tool; empty when it cannot run.
QString herramienta(const QString &programa, const QStringList &argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

class JornadaAsesor036 : public corvane_forms_test::JornadaAsesor {
protected:
    JornadaAsesor036() {
        // Nothing of the taxpayer's may stay in the temporary folder.
        temporal.emplace("TMPDIR", temporales.path());
    }
    ~JornadaAsesor036() override { temporal.reset(); }

    // A new declarant entered on the declarant screen as a user types it,
    // box by box, its other census data on their own screen (the fiscal
    // address copied, the legal form of a company typed); the data set of
    // its save. An entity names its legal representative on the
    // representative screen, opened from the declarant's; one whose NIF is
    // being requested (an empty NIF box) picks its kind, option
    // "solicitud" of the request dialog, when it is first saved.
    core::ColeccionPtr altaDeclarante(const QString &nif, const QString &nombre, bool entidad, int solicitud = -1) {
        F::F_DECLARANTE f;
        f.strIdioma = QStringLiteral("C");
        f.show();
        QApplication::processEvents();
        const std::pair<int, QString> cajasDeclarante[] = {{0, nif},
                                                           {1, nombre},
                                                           {2, QStringLiteral("CL")},
                                                           {3, QStringLiteral("MAYOR")},
                                                           {4, QStringLiteral("1")},
                                                           {9, QStringLiteral("VARNESIA")},
                                                           {10, QStringLiteral("ARRIETA")},
                                                           {11, QStringLiteral("48001")},
                                                           {12, QStringLiteral("944000000")}};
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
        bool pedida = false;
        if (solicitud >= 0)
            onNextModal<F::F_SOL_NIF>([solicitud, &pedida](F::F_SOL_NIF &d) {
                pedida = true;
                w<QRadioButton>(d, QStringLiteral("opt_%1").arg(solicitud))->click();
                cmd(d, 0)->click();
            });
        if (entidad) {
            bool visto = false;
            onNextModal<F::F_REPRESENTANTE>([&visto](F::F_REPRESENTANTE &r) {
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
        // The other census data: the fiscal address copied into the
        // person type's own address, whose boxes are then locked.
        bool censo = false;
        onNextModal<F::F_OTR_DAT_CEN>([entidad, &censo](F::F_OTR_DAT_CEN &o) {
            censo = true;
            const int marca = entidad ? 0 : 1;  // DOM_SOC_OBL or PF_DS_DF
            const int via = entidad ? 12 : 1;   // PJTE_VIA or PFTE_VIA
            EXPECT_TRUE(habilitado(txt(o, via)));
            if (entidad) teclear(o, 22, QStringLiteral("SOCIEDAD ANONIMA"));
            chk(o, marca)->click();
            EXPECT_EQ(txt(o, via)->Text(), QStringLiteral("MAYOR"));
            EXPECT_FALSE(habilitado(txt(o, via)));
            cmd(o, 0)->click();
            EXPECT_FALSE(o.isVisible()) << "accepted";
        });
        f.PulsarLista(3);
        EXPECT_TRUE(censo);
        f.Aceptar();
        EXPECT_EQ(pedida, solicitud >= 0);
        EXPECT_NE(f.DatosGrabados, nullptr) << cajas();
        if (!f.DatosGrabados) return nullptr;
        const QString clave = f.DatosGrabados->Item("DECLARANTE").as<core::Coleccion>()->Item("NIF").toString();
        if (solicitud < 0) {
            EXPECT_EQ(clave, nif);
        }
        EXPECT_EQ(p.valor(QStringLiteral("SELECT NOM FROM PERSONAS WHERE NIF = '%1'").arg(clave)), nombre);
        EXPECT_EQ(p.valor(QStringLiteral("SELECT COUNT(*) FROM DECLARANTES WHERE NIF = '%1'").arg(clave)), u"1");
        EXPECT_EQ(p.valor(QStringLiteral("SELECT %1 FROM OTROS_DATOS_CENSALES WHERE NIF = '%2'")
                              .arg(entidad ? QStringLiteral("PJTE_VIA") : QStringLiteral("PFTE_VIA"), clave)),
                  u"MAYOR");
        return f.DatosGrabados;
    }

    // A new form-036 declaration made from the declarant's declaration list
    // as a user makes one: its name typed on the new-declaration screen, the
    // causes screen that follows answered (the causes of the given boxes
    // ticked in turn, then a start of activity on its date), and the summary
    // that then opens.
    F::F_RES_036 *nuevaDeclaracion(const QString &nif, const QString &nombre, const QList<int> &casillasCausas = {}) {
        auto d = p.objeto("DECLARANTE");
        p.poner(*d, "DECLARANTE", "NIF", nif);
        mdi->ListaDeclarantes(d);
        auto *declarantes = hijo<F::F_DECLARANTE_LISTA>(true);
        EXPECT_TRUE(declarantes) << cajas();
        if (!declarantes) return nullptr;
        declarantes->cmd(3)->click();
        auto *declaraciones = hijo<F::F_DECLARACION_LISTA>(true);
        EXPECT_TRUE(declaraciones) << cajas();
        if (!declaraciones) return nullptr;
        bool nueva = false, causas = false;
        onNextModal<F::F_NEW_DEC>([nombre, &nueva](F::F_NEW_DEC &f) {
            nueva = true;
            EXPECT_EQ(corvane_forms_test::rotulosDeDiseno(f).join(u' ').toStdString(), "");
            QLineEdit *caja = f.txt(0)->inner();
            caja->setFocus();
            QTest::keyClicks(caja, nombre);
            EXPECT_FALSE(f.chk(0)->isChecked()) << "form 036 unless 037 is ticked";
            f.cmd(0)->click();
        });
        onNextModal<F::F_CAUSA>([this, nif, casillasCausas, &causas](F::F_CAUSA &f) {
            causas = true;
            EXPECT_EQ(corvane_forms_test::rotulosDeDiseno(f).join(u' ').toStdString(), "");
            // The start date waits for its cause; a NIF is requested
            // only for a declarant without one, and then always.
            EXPECT_FALSE(habilitado(f.txt(1)));
            EXPECT_EQ(f.chk(6)->isChecked(), nif.startsWith(QStringLiteral("SOLIC")));
            for (int c : casillasCausas) {
                EXPECT_TRUE(f.chk(c)->isEnabled()) << "cause box " << c;
                f.chk(c)->click();
            }
            f.chk(8)->click();
            EXPECT_TRUE(habilitado(f.txt(1)));
            teclear(f, 1, QStringLiteral("01/03/2005"));
            p.boxes->clear();
            p.boxes->script({platform::Answer::Yes});
            cmd(f, 0)->click();
            EXPECT_FALSE(f.isVisible()) << cajas();
            // Only the question whether to save.
            EXPECT_EQ(p.boxes->count(), 1) << cajas();
            p.boxes->clear();
        });
        declaraciones->cmd(0)->click();
        EXPECT_TRUE(nueva);
        EXPECT_TRUE(causas);
        auto *resumen = hijo<F::F_RES_036>(true);
        EXPECT_TRUE(resumen) << cajas();
        EXPECT_EQ(p.valor(QStringLiteral("SELECT MODELO FROM DECLARACIONES WHERE NIF = '%1' AND "
                                         "NOMBRE_DECLARACION = '%2'")
                              .arg(nif, nombre)),
                  u"036");
        return resumen;
    }

    // The activity page from the summary: the main activity picked in its
    // chooser (the day's heading, carried on in the territory), and where
    // the declarant pays income tax (a natural person, a community of goods)
    // the heading in its own chooser too.
    void actividad(F::F_RES_036 &resumen, bool epigrafe) {
        const bool abierta = pulsarYAtender<F::F_ACTIVIDADES>(resumen.cmd(1), [&](F::F_ACTIVIDADES &f) {
            EXPECT_EQ(f.cmd(0)->isEnabled(), epigrafe) << "the heading is asked of income-tax payers only";
            EXPECT_TRUE(pulsarYAtender<F::F_ACT_PPAL>(f.cmd(1), [](F::F_ACT_PPAL &a) {
                elegirEpigrafeJornada(a);
                responder(a.ctlSino(0), "S");
                a.cmd(0)->click();
                EXPECT_FALSE(a.isVisible()) << "accepted";
            }));
            if (epigrafe) {
                EXPECT_TRUE(pulsarYAtender<F::F_EPIGRAFES>(f.cmd(0), [](F::F_EPIGRAFES &e) {
                    elegirEpigrafeJornada(e);
                    e.cmd(0)->click();
                    EXPECT_FALSE(e.isVisible()) << "accepted";
                }));
            }
            EXPECT_FALSE(f.lblActividad(3)->text().isEmpty()) << "the main activity is shown";
            f.cmd(2)->click();
            EXPECT_FALSE(f.isVisible()) << cajas();
        });
        EXPECT_TRUE(abierta);
        EXPECT_EQ(guardado(QStringLiteral("ACT_PPAL_COD")), QString::number(kEpigrafeJornada.codigo));
    }

    // The general data from the summary: a company's closing day and month
    // and its three answers.
    void datosGenerales(F::F_RES_036 &resumen) {
        EXPECT_TRUE(pulsarYAtender<F::F_DAT_GEN>(resumen.cmd(13), [this](F::F_DAT_GEN &f) {
            for (int i = 0; i < 3; ++i) EXPECT_TRUE(habilitado(sino(f, i))) << "a company answers " << i;
            teclear(f, w<QLineEdit>(f, QStringLiteral("Text_0")), QStringLiteral("31"));
            teclear(f, w<QLineEdit>(f, QStringLiteral("Text_1")), QStringLiteral("12"));
            EXPECT_EQ(txt(f, 23)->Text(), QStringLiteral("31/12/2005"));
            for (int i = 0; i < 3; ++i) responder(sino(f, i), "N");
            cmd(f, 0)->click();
            EXPECT_FALSE(f.isVisible()) << cajas();
        }));
    }

    // The income-tax page answered as a person's business start answers it,
    // its question confirmed.
    void renta(F::F_RES_036 &resumen) {
        EXPECT_TRUE(pulsarYAtender<F::F_IRPF>(resumen.cmd(2), [this](F::F_IRPF &f) {
            responder(sino(f, 3), "S");
            chk(f, 0)->click();
            p.boxes->script({platform::Answer::Yes});
            cmd(f, 0)->click();
            EXPECT_FALSE(f.isVisible()) << cajas();
        }));
    }

    // The second VAT page when it opens: the general regime Sí, every other
    // answer it leaves open No, then accepted.
    void atenderSegundaIva(bool &abierta) {
        onNextModal<F::F_IVA2>([this, &abierta](F::F_IVA2 &f) {
            abierta = true;
            responder(sino(f, 0), "S");
            for (int i = 1; i <= 6; ++i)
                if (habilitado(sino(f, i))) responder(sino(f, i), "N");
            cmd(f, 0)->click();
            EXPECT_FALSE(f.isVisible()) << cajas();
        });
    }

    // Both VAT pages from the summary, one after the other: the first's
    // exporters' register answers lock each other, the second's general
    // regime with its start date.
    void iva(F::F_RES_036 &resumen) {
        bool segunda = false;
        atenderSegundaIva(segunda);
        EXPECT_TRUE(pulsarYAtender<F::F_IVA1>(resumen.cmd(3), [](F::F_IVA1 &f) {
            // Answering the special pro-rata option locks the nine sector
            // boxes and their three answers; without an exporters' cause
            // the register answers are locked from the start.
            for (int i = 0; i < 9; ++i) EXPECT_TRUE(habilitado(txt(f, i))) << "sector box " << i;
            for (int i = 1; i <= 4; ++i) EXPECT_FALSE(habilitado(sino(f, i))) << "register answer " << i;
            responder(sino(f, 5), "N");
            for (int i = 0; i < 9; ++i) EXPECT_FALSE(habilitado(txt(f, i))) << "sector box " << i;
            for (int i = 6; i <= 8; ++i) EXPECT_FALSE(habilitado(sino(f, i))) << "sector answer " << i;
            responder(sino(f, 0), "S");
            cmd(f, 0)->click();
            EXPECT_FALSE(f.isVisible());
        }));
        EXPECT_TRUE(segunda);
    }

    // The observations from the summary.
    void observaciones(F::F_RES_036 &resumen, const QString &texto) {
        EXPECT_TRUE(pulsarYAtender<F::F_OBS>(resumen.cmd(14), [&](F::F_OBS &f) {
            w<QPlainTextEdit>(f, QStringLiteral("txt_0"))->setPlainText(texto);
            cmd(f, 0)->click();
            EXPECT_FALSE(f.isVisible()) << cajas();
        }));
    }

    // The company's declaration "ALTA EMPRESA" through its screens, the
    // general data skipped (the summary lets them be), so one box short of
    // the final validation: the large-company answer.
    F::F_RES_036 *declaracionEmpresa() {
        EXPECT_TRUE(altaDeclarante(QString::fromLatin1(kEntidad), QString::fromUtf8(kRazonSocial), true));
        nif = QString::fromLatin1(kEntidad);
        nombre = QStringLiteral("ALTA EMPRESA");
        F::F_RES_036 *resumen = nuevaDeclaracion(nif, nombre);
        if (!resumen) return nullptr;
        EXPECT_FALSE(resumen->cmd(2)->isEnabled()) << "no income tax for a company";
        actividad(*resumen, false);
        iva(*resumen);
        observaciones(*resumen, QStringLiteral("ALTA DE LA SOCIEDAD"));
        EXPECT_EQ(guardado(QStringLiteral("INI_FECHA")), u"2005-03-01");
        EXPECT_EQ(guardado(QStringLiteral("IVA_RG")), u"S");
        return resumen;
    }

    // The stored value of a box of the declaration being made.
    QString guardado(const QString &campo) {
        return PaginaSeccion::guardado(QStringLiteral("DATOS_DECLARACION"), campo, nombre, nif);
    }

    // The print options as a user fills them: the PDF printer, one copy of
    // each; or, for the filing file, just its name.
    void opcionesImpresion(bool internet) {
        onNextModal<F::F_IMPRESORA>([this, internet](F::F_IMPRESORA &d) {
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
            onNextModal<F::F_TELZORA>([this](F::F_TELZORA &d) {
                ++ofertasServicio;
                d.cmd[1]->click();
            });
    }

    // The records in the barcode of the first page, or nothing.
    static QList<QByteArray> codigoBarras(const QString &pdf) {
        using namespace quensora_pruebas;
        return registrosDe(descomprimir(leerPDF417(primeraPaginaEnGris(pdf, 300))));
    }
    // Where the README's pictures are written when asked for (see
    // scripts/readme-pictures.sh); empty otherwise.
    static QString carpetaImagenes() { return qEnvironmentVariable("CORVANE_IMAGENES_README"); }
    static QStringList paginasTexto(const QString &pdf) { return corvane_forms_test::textoPdf(pdf).split(u'\f'); }

    QTemporaryDir temporales;
    std::optional<testing_support::ScopedEnv> temporal;  // TMPDIR, put back after
    QString nif, nombre;
    int dialogosOpciones = 0;
    int ofertasServicio = 0;
    QString ficheroInternet;
};

TEST_F(JornadaAsesor036, ACompanysDeclarationIsRefusedThenPrintedAndFiledWithTheDataItHolds) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    F::F_RES_036 *resumen = declaracionEmpresa();
    ASSERT_TRUE(resumen);

    // The large-company answer is missing: the final validation names it
    // and nothing is printed.
    p.boxes->clear();
    resumen->cmd(15)->click();
    ASSERT_EQ(p.boxes->count(), 1) << cajas();
    EXPECT_EQ(p.boxes->last().title, resumen->strTitulo());
    EXPECT_EQ(p.boxes->last().icon, platform::Icon::Warning);
    EXPECT_TRUE(p.boxes->last().text.contains(QStringLiteral("Gran empresa"))) << cajas();
    EXPECT_EQ(dialogosOpciones, 0);
    EXPECT_TRUE(pdfs().isEmpty());

    // The user goes to the general data and answers them; then it prints:
    // both copies through the print program.
    datosGenerales(*resumen);
    EXPECT_EQ(guardado(QStringLiteral("GRAN_EMP")), u"N");
    p.boxes->clear();
    opcionesImpresion(false);
    resumen->cmd(15)->click();
    EXPECT_EQ(dialogosOpciones, 1);
    QStringList documentos = pdfs();
    ASSERT_EQ(documentos.size(), 2) << documentos.join(u' ').toStdString();
    // One box names the two files and opens their folder.
    ASSERT_EQ(p.boxes->count(), 1) << cajas();
    for (const QString &d : documentos) EXPECT_TRUE(p.boxes->last().text.contains(QFileInfo(d).fileName())) << cajas();
    EXPECT_EQ(carpetasAbiertas, QList<QUrl>{QUrl::fromLocalFile(QFileInfo(documentos[0]).absolutePath())});
    p.boxes->clear();
    // The administration's copy first.
    if (!quensora_pruebas::esCopiaAdministracion(documentos[0])) documentos.swapItemsAt(0, 1);
    ASSERT_TRUE(quensora_pruebas::esCopiaAdministracion(documentos[0])) << documentos.join(u' ').toStdString();
    const QList<QByteArray> registros = codigoBarras(documentos[0]);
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
    // What the screens took is on paper: the start date with the causes on
    // the first page; the main activity, the closing date and the
    // observations on the pages of their sections.
    const QStringList paginas = paginasTexto(documentos[0]);
    EXPECT_TRUE(paginas.first().contains(QStringLiteral("01/03/2005"))) << paginas.first().toStdString();
    const auto enLasSiguientes = [&paginas](const QString &texto) {
        for (int i = 1; i < paginas.size(); ++i)
            if (paginas[i].contains(texto)) return true;
        return false;
    };
    for (const QString &impreso : {QString::fromUtf8(kEpigrafeJornada.linea), QString::number(kEpigrafeJornada.codigo),
                                   QStringLiteral("31/12/2005"), QStringLiteral("ALTA DE LA SOCIEDAD")})
        EXPECT_TRUE(enLasSiguientes(impreso)) << impreso.toStdString();
    if (!carpetaImagenes().isEmpty())
        herramienta(QStringLiteral("pdftoppm"),
                    {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"), QStringLiteral("1"),
                     QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"), QStringLiteral("-png"),
                     documentos[0], QDir(carpetaImagenes()).filePath(QStringLiteral("pagina-impresa"))});

    // The filing file: one XML document holding the declaration's values,
    // escaped, its mark the keyed digest of its body.
    // Its summary sheet goes to the printer last chosen, the "PDF" one: one
    // box names that PDF, as after every print to it. The key is still the
    // placeholder: one more box says so, and where the key goes; the file is
    // written all the same.
    const QStringList antes = pdfs();
    opcionesImpresion(true);
    corvane::clsGeneradorImpresion::OlvidarAvisoClave();
    resumen->cmd(18)->click();
    QStringList hoja = pdfs();
    for (const QString &d : antes) hoja.removeAll(d);
    ASSERT_EQ(hoja.size(), 1) << hoja.join(u' ').toStdString();
    EXPECT_TRUE(QFileInfo(hoja[0]).fileName().startsWith(QStringLiteral("Modelo 036_037 - Hoja Internet_")))
        << hoja[0].toStdString();
    ASSERT_EQ(p.boxes->count(), 2) << cajas();
    const QString avisoClave = corvane::VarGlobal::objGestorMensajes->strMensaje(
                                   QStringLiteral("IMP"), corvane::kMsgClaveProvisional, QStringLiteral("C")) +
                               u' ' + QDir::toNativeSeparators(printing::clsQrtMD5::strFicheroAjustes());
    int nombranHoja = 0, avisanClave = 0;
    for (const platform::MessageBoxRequest &caja : p.boxes->boxes()) {
        nombranHoja += caja.text.contains(QFileInfo(hoja[0]).fileName());
        avisanClave += caja.text == avisoClave;
    }
    EXPECT_EQ(nombranHoja, 1) << cajas();
    EXPECT_EQ(avisanClave, 1) << cajas();
    p.boxes->clear();
    EXPECT_EQ(dialogosOpciones, 2);
    EXPECT_EQ(ofertasServicio, 1);
    ASSERT_FALSE(ficheroInternet.isEmpty());
    EXPECT_TRUE(ficheroInternet.endsWith(QStringLiteral("/Internet/2005A00IA4800001.036")))
        << ficheroInternet.toStdString();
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
    // The print program reads its settings beside itself, in the staged folder.
    printing::clsQrtMD5::setFicheroAjustes(corvane_test::rutaInstalada(QStringLiteral("MODIMP/QUENSORA.INI")));
    const QByteArray clave = printing::clsQrtMD5::strClaveConfigurada().toLatin1().leftJustified(64, ' ');
    printing::clsQrtMD5::setFicheroAjustes({});
    const QByteArray cuerpo = bytes.mid(m.capturedLength(0), bytes.size() - m.capturedLength(0) - 12);
    EXPECT_EQ(m.captured(1),
              QString::fromLatin1(QCryptographicHash::hash(clave + cuerpo, QCryptographicHash::Md5).toHex().toUpper()));
    for (const QString &esperado :
         {QStringLiteral("<MODELO>036</MODELO>"), QStringLiteral("<EJERCICIO>2005</EJERCICIO>"),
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
        r.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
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

// A person registering in the census and, with it, in the register of
// intra-community operators (cause 16) answers on the first VAT page that
// it asks for registration in that register (164), or for removal from it
// (165): both pages accept, no other cause is ticked behind the user's back
// (none of the modification causes, whose date the causes page would want
// and which it no longer lets the user change), and the declaration prints
// and files, the answer in the filing file and on paper.
TEST_F(JornadaAsesor036, APersonJoiningTheIntraCommunityRegisterWithItsRegistrationPrintsAndFiles) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    ASSERT_TRUE(altaDeclarante(QString::fromLatin1(kPersona), QString::fromLatin1(kNombrePersona), false));
    nif = QString::fromLatin1(kPersona);
    const struct {
        const char *nombre;
        int respuesta;  // the yes/no box of the first VAT page answered yes
        int partida;
    } casos[] = {{"ALTA ROI", 3, 164}, {"BAJA ROI", 4, 165}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.partida);
        nombre = QString::fromLatin1(caso.nombre);
        // Registration in the census for a business's start, with the
        // request of cause 16.
        F::F_RES_036 *resumen = nuevaDeclaracion(nif, nombre, {0, 1, 9});
        ASSERT_TRUE(resumen);
        EXPECT_EQ(guardado(QStringLiteral("SOL_ALT_OP_INTR")), u"S");
        actividad(*resumen, true);
        EXPECT_TRUE(pulsarYAtender<F::F_DAT_GEN>(resumen->cmd(13), [this](F::F_DAT_GEN &f) {
            responder(sino(f, 0), "N");
            cmd(f, 0)->click();
            EXPECT_FALSE(f.isVisible()) << cajas();
        }));
        renta(*resumen);
        bool segunda = false;
        atenderSegundaIva(segunda);
        EXPECT_TRUE(pulsarYAtender<F::F_IVA1>(resumen->cmd(3), [&](F::F_IVA1 &f) {
            // Cause 16 opens the register boxes of the intra-community
            // operators, not those of the exporters.
            EXPECT_TRUE(habilitado(sino(f, 3)));
            EXPECT_TRUE(habilitado(sino(f, 4)));
            EXPECT_FALSE(habilitado(sino(f, 1)));
            responder(sino(f, 5), "N");
            responder(sino(f, 0), "S");
            responder(sino(f, caso.respuesta), "S");
            // The other request of the register is locked.
            EXPECT_FALSE(habilitado(sino(f, caso.respuesta == 3 ? 4 : 3)));
            cmd(f, 0)->click();
            EXPECT_FALSE(f.isVisible());
        }));
        EXPECT_TRUE(segunda);
        const QString propiedad =
            caso.partida == 164 ? QStringLiteral("IVA_ALTA_RINTRA") : QStringLiteral("IVA_BAJA_RINTRA");
        EXPECT_EQ(guardado(propiedad), u"S");
        for (const char *causa : {"SOL_REG_OP_INTRA", "SOL_REG_EXP", "MOD_IVA"})
            EXPECT_NE(guardado(QString::fromLatin1(causa)), u"S") << causa << " was ticked by the answer";
        observaciones(*resumen, QStringLiteral("ALTA EN EL REGISTRO DE OPERADORES"));

        // Printed: both copies, the answer in its yes place.
        p.boxes->clear();
        const QStringList antes = pdfs();
        opcionesImpresion(false);
        resumen->cmd(15)->click();
        QStringList documentos = pdfs();
        for (const QString &d : antes) documentos.removeAll(d);
        ASSERT_EQ(documentos.size(), 2) << cajas();
        EXPECT_EQ(cajasSinAvisoPdf(), 0) << cajas();
        bool administracion = false;
        for (const QString &d : documentos) {
            const QString texto = corvane_forms_test::textoPdf(d);
            if (!texto.contains(QStringLiteral("Ejemplar para la Administración"))) continue;
            administracion = true;
            EXPECT_TRUE(texto.contains(QStringLiteral("ALTA EN EL REGISTRO DE OPERADORES")));
        }
        EXPECT_TRUE(administracion);
        p.boxes->clear();

        // Filed over the internet: the file is written, holding the answer.
        const QStringList antesFichero = pdfs();
        opcionesImpresion(true);
        resumen->cmd(18)->click();
        ASSERT_FALSE(ficheroInternet.isEmpty()) << cajas();
        printing::clsCompresorZip zip;
        QTemporaryDir salida;
        ASSERT_TRUE(zip.booDescomprimir(ficheroInternet, salida.path())) << cajas();
        QFile xml(zip.strArchivo(1));
        ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
        const QString texto = platform::fromAnsi(xml.readAll());
        EXPECT_TRUE(texto.contains(QStringLiteral("<CMP ID='%1' IMP='S' PRC='S'>S</CMP>").arg(caso.partida)))
            << texto.toStdString();
        EXPECT_FALSE(texto.contains(QStringLiteral("<CMP ID='27' IMP='S' PRC='S'>"))) << "cause 27 is not filed";
        EXPECT_TRUE(texto.contains(QStringLiteral("ALTA EN EL REGISTRO DE OPERADORES")));
        QFile::remove(ficheroInternet);
        ficheroInternet.clear();
        p.boxes->clear();
        resumen->cmd(16)->click();
    }
}

// Two declarants entered on the declarant screen, a person and a company,
// each with a new declaration from the list: the summary offers the
// income-tax page to the person and the company-tax page to the company,
// and not the other. The person's adviser works in Basque: the activity
// takes the main activity and the heading, and the general data, the
// income-tax and the VAT pages are answered.
TEST_F(JornadaAsesor036, APersonAndACompanyEachGetTheTaxPagesThatFitThem) {
    ASSERT_TRUE(altaDeclarante(QString::fromLatin1(kPersona), QString::fromLatin1(kNombrePersona), false));
    nif = QString::fromLatin1(kPersona);
    nombre = QStringLiteral("ALTA");
    // This adviser works in Basque: every screen opens with its Basque texts.
    mdi->setStrIdioma(QStringLiteral("E"));
    F::F_RES_036 *resumen = nuevaDeclaracion(nif, nombre);
    ASSERT_TRUE(resumen);
    EXPECT_EQ(resumen->strTitulo(), QStringLiteral("Aitorpenaren laburpena: ALTA"));
    EXPECT_EQ(p.boxes->count(), 0) << cajas();
    EXPECT_TRUE(resumen->cmd(2)->isEnabled()) << "income tax";
    EXPECT_FALSE(resumen->cmd(4)->isEnabled()) << "company tax";
    actividad(*resumen, true);
    EXPECT_EQ(guardado(QStringLiteral("EPI_COD")), QString::number(kEpigrafeJornada.codigo));
    EXPECT_EQ(guardado(QStringLiteral("EPI_PAN")), QString::number(kEpigrafeJornada.codigo));  // its printed code
    EXPECT_TRUE(pulsarYAtender<F::F_DAT_GEN>(resumen->cmd(13), [this](F::F_DAT_GEN &f) {
        EXPECT_FALSE(habilitado(sino(f, 1))) << "a company's question";
        responder(sino(f, 0), "N");
        cmd(f, 0)->click();
        EXPECT_FALSE(f.isVisible()) << cajas();
    }));
    renta(*resumen);
    EXPECT_EQ(guardado(QStringLiteral("IRPF_OBL_PF")), u"S");
    iva(*resumen);
    EXPECT_EQ(guardado(QStringLiteral("IVA_RG")), u"S");
    // Printed, the person's activity heading goes out as its six-digit code.
    p.boxes->clear();
    opcionesImpresion(false);
    resumen->cmd(15)->click();
    EXPECT_EQ(cajasSinAvisoPdf(), 0) << cajas();
    EXPECT_EQ(avisosPdf(), 1) << cajas();
    const QStringList documentos = pdfs();
    ASSERT_EQ(documentos.size(), 2) << documentos.join(u' ').toStdString();
    for (const QString &d : documentos)
        EXPECT_TRUE(corvane_forms_test::textoPdf(d).contains(QString::number(kEpigrafeJornada.codigo)))
            << d.toStdString();
    resumen->cmd(16)->click();
    mdi->setStrIdioma(QStringLiteral("C"));

    ASSERT_TRUE(altaDeclarante(QString::fromLatin1(kEntidad), QString::fromUtf8(kRazonSocial), true));
    nif = QString::fromLatin1(kEntidad);
    resumen = nuevaDeclaracion(nif, nombre);
    ASSERT_TRUE(resumen);
    EXPECT_FALSE(resumen->cmd(2)->isEnabled()) << "income tax";
    EXPECT_TRUE(resumen->cmd(4)->isEnabled()) << "company tax";
    resumen->cmd(16)->click();
}

// Two entities, each with a new declaration from the list, name their
// members on the annex each is offered: a company whose NIF is being
// requested its partner (a company) on the partners' annex, a community of
// goods its participant on the participants' annex, whose instalments
// answer opens only to a participant of the territory who exercises.
TEST_F(JornadaAsesor036, EachEntityNamesItsMemberOnTheAnnexItIsOffered) {
    // The company: the request dialog's first kind, a public limited company.
    const core::ColeccionPtr sociedad = altaDeclarante({}, QStringLiteral("NUEVA CONSTRUCTORA SA"), true, 0);
    ASSERT_TRUE(sociedad);
    nif = sociedad->Item("DECLARANTE").as<core::Coleccion>()->Item("NIF").toString();
    nombre = QStringLiteral("ALTA SOCIOS");
    F::F_RES_036 *resumen = nuevaDeclaracion(nif, nombre);
    ASSERT_TRUE(resumen);
    EXPECT_EQ(guardado(QStringLiteral("SOL_NIF")), u"S");
    EXPECT_TRUE(resumen->cmd(7)->isEnabled()) << "partners";
    EXPECT_FALSE(resumen->cmd(8)->isEnabled()) << "participants";
    actividad(*resumen, false);
    resumen->cmd(7)->click();
    auto *socios = hijo<F::F_SOCIOS_LISTA>(true);
    ASSERT_TRUE(socios) << cajas();
    EXPECT_FALSE(socios->cmd(1)->isEnabled()) << "nothing to modify yet";
    EXPECT_TRUE(pulsarYAtender<F::F_SOCIO>(socios->cmd(0), [this](F::F_SOCIO &f) {
        teclear(f, 0, QString::fromLatin1(kEmpresa));
        teclear(f, 1, QStringLiteral("INVERSIONES DEL NORTE SL"));
        teclear(f, 9, QStringLiteral("VARNESIA"));
        teclear(f, 14, QStringLiteral("100"));
        cmd(f, 0)->click();
        EXPECT_FALSE(f.isVisible()) << cajas();
    }));
    EXPECT_EQ(
        p.valor(QStringLiteral("SELECT NIF FROM SOCIOS WHERE NIF_DEC = '%1' AND NOMBRE_DEC = '%2'").arg(nif, nombre)),
        QString::fromLatin1(kEmpresa));
    EXPECT_EQ(socios->grid()->item(socios->grid()->currentRow(), 0)->text(), QString::fromLatin1(kEmpresa));
    EXPECT_TRUE(socios->cmd(1)->isEnabled());
    socios->cmd(4)->click();

    // The community of goods.
    const QString comunidad = QStringLiteral("E48000012");
    ASSERT_TRUE(altaDeclarante(comunidad, QStringLiteral("HERMANOS GOMEZ CB"), true));
    nif = comunidad;
    nombre = QStringLiteral("ALTA PARTICIPES");
    resumen = nuevaDeclaracion(nif, nombre);
    ASSERT_TRUE(resumen);
    EXPECT_FALSE(resumen->cmd(7)->isEnabled()) << "partners";
    EXPECT_TRUE(resumen->cmd(8)->isEnabled()) << "participants";
    actividad(*resumen, true);
    resumen->cmd(8)->click();
    auto *participes = hijo<F::F_PARTICIPES_LISTA>(true);
    ASSERT_TRUE(participes) << cajas();
    EXPECT_TRUE(pulsarYAtender<F::F_PARTICIPE>(participes->cmd(0), [this](F::F_PARTICIPE &f) {
        EXPECT_FALSE(habilitado(sino(f, 1))) << "no province yet";
        teclear(f, 0, QStringLiteral("11111111H"));
        teclear(f, 1, QStringLiteral("GOMEZ RUIZ PEDRO"));
        teclear(f, 9, QStringLiteral("VARNESIA"));
        responder(sino(f, 0), "N");
        EXPECT_FALSE(habilitado(sino(f, 1))) << "not exercising";
        responder(sino(f, 0), "S");
        EXPECT_TRUE(habilitado(sino(f, 1))) << "a participant of the territory who exercises";
        responder(sino(f, 1), "S");
        teclear(f, 14, QStringLiteral("50"));
        cmd(f, 0)->click();
        EXPECT_FALSE(f.isVisible()) << cajas();
    }));
    EXPECT_EQ(
        p.valor(
            QStringLiteral("SELECT NIF FROM PARTICIPES WHERE NIF_DEC = '%1' AND NOMBRE_DEC = '%2'").arg(nif, nombre)),
        u"11111111H");
    participes->cmd(4)->click();
}

// The main window as a new user first sees it with a declarant stored:
// the declarant list open. Saved as the README's picture when asked for.
TEST_F(JornadaAsesor036, TheMainWindowOpensTheDeclarantListWithTheStoredDeclarant) {
    corvane_forms_test::AspectoPrograma aspecto;  // as the program shows it
    altaDeclarante(QString::fromLatin1(kEntidad), QString::fromUtf8(kRazonSocial), true);
    mdi->resize(1000, 640);
    auto declarante = p.objeto("DECLARANTE");
    p.poner(*declarante, "DECLARANTE", "NIF", QString::fromLatin1(kEntidad));
    mdi->ListaDeclarantes(declarante);
    QApplication::processEvents();
    EXPECT_EQ(p.boxes->count(), 0) << cajas();
    ASSERT_FALSE(mdi->area()->subWindowList().isEmpty());
    QMdiSubWindow *lista = mdi->area()->subWindowList().first();
    lista->showMaximized();
    QApplication::processEvents();
    if (!carpetaImagenes().isEmpty()) {
        EXPECT_TRUE(mdi->grab().save(QDir(carpetaImagenes()).filePath(QStringLiteral("ventana-principal.png"))));
    }
}

}  // namespace

namespace {

// Annex 6 (box 277) is the change of address together with the
// observations, printed on sheet 11. A company's declaration whose causes
// say nothing of a move: the observations alone mark it and print its
// sheet; observations emptied down to a line break, as a user leaves them
// deleting the text, mark nothing and print no sheet 11. No address of a
// change is ever stored, and the summary keeps its change-of-address page
// shut.
TEST_F(JornadaAsesor036, TheAnnex6MarkGoesWithTheObservationsPrintedAndNoAddressIsFilledWithoutAMove) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    F::F_RES_036 *resumen = declaracionEmpresa();
    ASSERT_TRUE(resumen);
    datosGenerales(*resumen);
    const auto ningunDomicilio = [&] {
        for (const char *c :
             {"DA_SIG_1", "DA_SIG_2", "DN_SIG_1", "DN_SIG_2", "DA_VIA_1", "DA_VIA_2", "DN_VIA_1", "DN_VIA_2"})
            EXPECT_EQ(PaginaSeccion::guardado(QStringLiteral("CAMBIOS_DOMICILIO"), QString::fromLatin1(c), nombre, nif),
                      u"")
                << c;
    };
    const auto anexo6 = [&] {
        return PaginaSeccion::guardado(QStringLiteral("DATOS_DECLARACION_BIS"), QStringLiteral("ANEXO_6"), nombre, nif);
    };
    // The sheets of the administration's copy printed last.
    const auto imprimir = [&] {
        for (const QString &d : pdfs()) QFile::remove(d);
        p.boxes->clear();
        opcionesImpresion(false);
        resumen->cmd(15)->click();
        for (const QString &d : pdfs()) {
            const QStringList hojas = paginasTexto(d);
            if (!hojas.isEmpty() && hojas.first().contains(QStringLiteral("Ejemplar para la Administración")))
                return hojas;
        }
        ADD_FAILURE() << "no administration's copy: " << cajas();
        return QStringList();
    };
    const auto conHoja11 = [](const QStringList &hojas) {
        return std::any_of(hojas.begin(), hojas.end(),
                           [](const QString &h) { return h.contains(QStringLiteral("Hoja 11")); });
    };
    EXPECT_FALSE(resumen->cmd(12)->isEnabled()) << "no change of address asked for";

    QStringList hojas = imprimir();
    EXPECT_EQ(anexo6(), u"X") << "the observations are annex 6's";
    EXPECT_TRUE(conHoja11(hojas));
    EXPECT_TRUE(hojas.join(u' ').contains(QStringLiteral("ALTA DE LA SOCIEDAD")));
    ningunDomicilio();

    observaciones(*resumen, QStringLiteral("\n"));
    EXPECT_EQ(
        PaginaSeccion::guardado(QStringLiteral("DATOS_DECLARACION_BIS"), QStringLiteral("OBSERVACIONES"), nombre, nif)
            .trimmed(),
        u"");
    hojas = imprimir();
    EXPECT_EQ(anexo6(), u"") << "nothing of annex 6 is on paper";
    EXPECT_FALSE(conHoja11(hojas));
    EXPECT_FALSE(resumen->cmd(12)->isEnabled());
    ningunDomicilio();
}

}  // namespace
