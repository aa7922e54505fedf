// The rest of an adviser's day over the real programs: a form-037
// declaration made through its own screens, validated and printed by the
// real print program; a reply to a requirement and an appeal made from the
// declarant list and printed; a backup, a damaged working database and the
// restore; the previous year's data taken into a fresh installation.

#include "JornadaAsesor.h"

#include "backup/DialogosCopia.h"
#include "common/KMG_FINI.h"
#include "corvane/forms/CopiaSeguridadAdaptador.h"
#include "corvane/forms/F_DECLARACION_LISTA.h"
#include "corvane/forms/F_DECLARANTE_LISTA.h"
#include "corvane/forms/F_DEC_037.h"
#include "corvane/forms/F_IMPRESORA.h"
#include "corvane/forms/F_MOSTRAR.h"
#include "corvane/forms/F_NEW_DEC.h"
#include "corvane/forms/F_RES_037.h"
#include "corvane/lib/Corva_MAIN.h"
#include "corvane/lib/Corva_MAIN_Copias.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/Corva_MAIN_Dialogos.h"
#include "corvane/lib/tests/EntornoPrograma.h"
#include "documents/F_ALEG_DOCU.h"
#include "documents/F_IMPRESORA.h"
#include "documents/F_PERSONAS.h"
#include "documents/F_RECURSO.h"
#include "documents/F_REQUER.h"
#include "documents/PantallaCabecera.h"
#include "testing/ModalDialogs.h"

#include <QAction>
#include <QCryptographicHash>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace {

namespace F = corvane::forms;
using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
using corvane_forms_test::textoPdf;
using testing_support::onNextModal;
using A = documents::PantallaPrincipal::Accion;

constexpr const char *kNombrePersona = "GARCIA LOPEZ JUAN";

class JornadaAsesorOtros : public corvane_forms_test::JornadaAsesor {
protected:
    // The declarant list opened on the declarant, as the main window's
    // command opens it.
    F::F_DECLARANTE_LISTA *listaDeclarantes(const QString &nif) {
        auto d = p.objeto("DECLARANTE");
        p.poner(*d, "DECLARANTE", "NIF", nif);
        mdi->ListaDeclarantes(d);
        return hijo<F::F_DECLARANTE_LISTA>();
    }
    // The person's new form-037 declaration "SIMPLIFICADA", made from the
    // declarant list's declarations as a user makes it; null when any step
    // fails.
    F::F_RES_037 *nueva037() {
        declarante(QString::fromLatin1(kPersona), QString::fromLatin1(kNombrePersona));
        F::F_DECLARANTE_LISTA *declarantes = listaDeclarantes(QString::fromLatin1(kPersona));
        if (!declarantes) return nullptr;
        declarantes->cmd(3)->click();  // the declarant's declarations
        F::F_DECLARACION_LISTA *declaraciones = hijo<F::F_DECLARACION_LISTA>();
        if (!declaraciones) return nullptr;
        bool nueva = false;
        onNextModal<F::F_NEW_DEC>([&nueva](F::F_NEW_DEC &f) {
            nueva = true;
            QLineEdit *nombre = f.txt(0)->inner();
            nombre->setFocus();
            QTest::keyClicks(nombre, "SIMPLIFICADA");
            f.chk(0)->click();  // form 037
            f.cmd(0)->click();
        });
        declaraciones->cmd(0)->click();
        return nueva ? hijo<F::F_RES_037>() : nullptr;
    }
    // Every row of every table of the working database.
    QStringList contenido() { return corvane_test::Conexion(p.rutaTrabajo()).contenido(); }
    static QByteArray huella(const QString &ruta) {
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    }
    static void pulsar(QWidget &d, int i) { d.findChild<QPushButton *>(QStringLiteral("cmd_%1").arg(i))->click(); }
    static void escribir(const QString &texto) {
        onNextModal<documents::F_ALEG_DOCU>([texto](documents::F_ALEG_DOCU &f) {
            f.findChild<QPlainTextEdit *>(QStringLiteral("txtMemo_0"))->setPlainText(texto);
            pulsar(f, 0);
        });
    }
};

// A new form-037 declaration from the declaration list: the summary refuses
// to print it before its activity is filled in, the data screen takes the
// activity, the summary then validates it and the real print program
// prints it to the PDF printer with the declarant's data on it.
TEST_F(JornadaAsesorOtros, AForm037IsMadeThroughItsScreensValidatedAndPrinted) {
    F::F_RES_037 *resumen = nueva037();
    ASSERT_TRUE(resumen) << cajas();
    EXPECT_EQ(p.valor("SELECT MODELO FROM DECLARACIONES WHERE NOMBRE_DECLARACION = 'SIMPLIFICADA'"), "037");

    // Nothing filled in yet: printing is refused with a box, nothing printed.
    auto *imprimir = resumen->findChild<QPushButton *>(QStringLiteral("cmd_1"));
    ASSERT_TRUE(imprimir);
    imprimir->click();
    EXPECT_GE(p.boxes->count(), 1);
    EXPECT_TRUE(pdfs().isEmpty());
    p.boxes->clear();

    // The VAT data are to be declared: the mark on the summary, then the
    // activity and the VAT answers through the data screen.
    auto *marcaIva = resumen->findChild<QCheckBox *>(QStringLiteral("chk_0"));
    ASSERT_TRUE(marcaIva);
    marcaIva->click();
    EXPECT_EQ(p.valor("SELECT MOD_IVA FROM DATOS_DECLARACION WHERE NOMBRE_DECLARACION = 'SIMPLIFICADA'"), "S");
    bool datos = false;
    onNextModal<F::F_DEC_037>([&datos](F::F_DEC_037 &f) {
        datos = true;
        // An ordinary heading, typed: its description comes from the table.
        teclear(f, 0, "165940");
        QLineEdit *descripcion = f.findChild<QLineEdit *>(QStringLiteral("txtAct_0"));
        EXPECT_FALSE(descripcion->isEnabled());
        EXPECT_EQ(descripcion->text(), "MINORISTA DE LIBROS, PRENSA Y PAPELERÍA");
        teclear(f, 1, "1/3/05");
        chk(f, 0)->click();  // direct estimation
        sino(f, 3)->si()->click();
        for (int i : {4, 5, 6, 7}) sino(f, i)->no()->click();
        cmd(f, 0)->click();
        EXPECT_FALSE(f.isVisible()) << "accepted";
    });
    resumen->OperacionesActividad();
    ASSERT_TRUE(datos);
    EXPECT_EQ(p.boxes->count(), 0) << cajas();
    EXPECT_EQ(p.valor("SELECT EPI_COD FROM DATOS_DECLARACION WHERE NOMBRE_DECLARACION = 'SIMPLIFICADA'"), "165940");
    EXPECT_EQ(p.valor("SELECT EPI_PAN FROM DATOS_DECLARACION WHERE NOMBRE_DECLARACION = 'SIMPLIFICADA'"), "165940");
    EXPECT_EQ(p.valor("SELECT EPI_DES FROM DATOS_DECLARACION WHERE NOMBRE_DECLARACION = 'SIMPLIFICADA'"),
              "MINORISTA DE LIBROS, PRENSA Y PAPELERÍA");
    EXPECT_EQ(p.valor("SELECT INI_FECHA FROM DATOS_DECLARACION WHERE NOMBRE_DECLARACION = 'SIMPLIFICADA'"),
              "2005-03-01");

    // Printed on paper through the options dialog and the print program.
    bool opciones = false;
    onNextModal<F::F_IMPRESORA>([&opciones](F::F_IMPRESORA &f) {
        opciones = true;
        aceptarOpciones(f);
    });
    // A grave finding of the print program would be shown in the viewer.
    QString hallazgos;
    onNextModal<F::F_MOSTRAR>([&](F::F_MOSTRAR &f) { hallazgos = f.findChild<QPlainTextEdit *>()->toPlainText(); });
    resumen->findChild<QPushButton *>(QStringLiteral("cmd_1"))->click();
    EXPECT_TRUE(opciones);
    EXPECT_TRUE(hallazgos.isEmpty()) << "nothing grave:\n" << hallazgos.toStdString();
    EXPECT_EQ(cajasSinAvisoPdf(), 0) << cajas();
    EXPECT_EQ(avisosPdf(), 1) << cajas();
    p.boxes->clear();
    const QStringList impresos = pdfs();
    ASSERT_FALSE(impresos.isEmpty());
    const QString texto = textoPdf(impresos.last());
    EXPECT_TRUE(texto.contains(QString::fromLatin1(kPersona))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromLatin1(kNombrePersona))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("BILBAO")) << "the signature place";
    EXPECT_TRUE(texto.contains("165940")) << "the heading's printed code\n" << texto.toStdString();
    EXPECT_TRUE(texto.contains("MINORISTA DE LIBROS, PRENSA Y PAPELERÍA")) << texto.toStdString();
    if (!qEnvironmentVariableIsEmpty("CORVANE_GUARDAR_PDF"))
        QFile::copy(impresos.last(), qEnvironmentVariable("CORVANE_GUARDAR_PDF") + "/037.pdf");
}

// The same form-037 declaration made by a Basque user: the heading typed on
// the data screen takes its Basque short title, the one stored and printed
// on the Basque page; the Spanish title is nowhere on paper.
TEST_F(JornadaAsesorOtros, ABasqueForm037PrintsItsHeadingWithTheBasqueTitle) {
    const QString euskaraz = QStringLiteral("LIBURUAK, PRENTSA, PAPERTEGIA TXIKIZKA");
    const QString gaztelaniaz = QStringLiteral("MINORISTA DE LIBROS, PRENSA Y PAPELERÍA");
    mdi->setStrIdioma(QStringLiteral("E"));
    F::F_RES_037 *resumen = nueva037();
    ASSERT_TRUE(resumen) << cajas();
    resumen->findChild<QCheckBox *>(QStringLiteral("chk_0"))->click();
    bool datos = false;
    onNextModal<F::F_DEC_037>([&](F::F_DEC_037 &f) {
        datos = true;
        teclear(f, 0, "165940");
        EXPECT_EQ(f.findChild<QLineEdit *>(QStringLiteral("txtAct_0"))->text(), euskaraz);
        teclear(f, 1, "1/3/05");
        chk(f, 0)->click();
        sino(f, 3)->si()->click();
        for (int i : {4, 5, 6, 7}) sino(f, i)->no()->click();
        cmd(f, 0)->click();
        EXPECT_FALSE(f.isVisible()) << "accepted";
    });
    resumen->OperacionesActividad();
    ASSERT_TRUE(datos);
    EXPECT_EQ(p.boxes->count(), 0) << cajas();
    EXPECT_EQ(p.valor("SELECT EPI_DES FROM DATOS_DECLARACION WHERE NOMBRE_DECLARACION = 'SIMPLIFICADA'"), euskaraz);

    bool opciones = false;
    onNextModal<F::F_IMPRESORA>([&opciones](F::F_IMPRESORA &f) {
        opciones = true;
        aceptarOpciones(f);
    });
    QString hallazgos;
    onNextModal<F::F_MOSTRAR>([&](F::F_MOSTRAR &f) { hallazgos = f.findChild<QPlainTextEdit *>()->toPlainText(); });
    resumen->findChild<QPushButton *>(QStringLiteral("cmd_1"))->click();
    EXPECT_TRUE(opciones);
    EXPECT_TRUE(hallazgos.isEmpty()) << "nothing grave:\n" << hallazgos.toStdString();
    EXPECT_EQ(cajasSinAvisoPdf(), 0) << cajas();
    p.boxes->clear();
    const QStringList impresos = pdfs();
    ASSERT_FALSE(impresos.isEmpty());
    const QString texto = textoPdf(impresos.last());
    EXPECT_TRUE(texto.contains("165940")) << texto.toStdString();
    EXPECT_TRUE(texto.contains(euskaraz)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(gaztelaniaz)) << texto.toStdString();
    // The start date prints day, month and year joined by "/", as on the
    // form 036.
    EXPECT_TRUE(texto.contains("01/03/2005")) << texto.toStdString();
}

// From the declarant list's attached-documents menu: a reply to a
// requirement and an appeal, each with the declarant filled in, its texts
// typed, validated and printed to the PDF printer.
TEST_F(JornadaAsesorOtros, ARequirementReplyAndAnAppealAreAttachedValidatedAndPrinted) {
    declarante(QString::fromLatin1(kPersona), QString::fromLatin1(kNombrePersona));
    F::F_DECLARANTE_LISTA *declarantes = listaDeclarantes(QString::fromLatin1(kPersona));
    ASSERT_TRUE(declarantes);

    bool respuesta = false, opciones = false;
    onNextModal<documents::F_REQUER>([&](documents::F_REQUER &hub) {
        respuesta = true;
        onNextModal<documents::PantallaCabecera>([](documents::PantallaCabecera &f) { pulsar(f, 0); });
        hub.Pulsar(hub.intBoton(A::Cabecera));
        onNextModal<documents::F_PERSONAS>([](documents::F_PERSONAS &f) { pulsar(f, 0); });
        hub.Pulsar(hub.intBoton(A::Personas));
        escribir(QStringLiteral("Se aporta la escritura de la sociedad."));
        hub.Pulsar(hub.intBoton(A::Alegacion));
        onNextModal<documents::F_IMPRESORA>([&opciones](documents::F_IMPRESORA &f) {
            opciones = true;
            aceptarOpciones(f);
        });
        hub.Pulsar(hub.intBoton(A::Imprimir));
        hub.Pulsar(hub.intBoton(A::Salir));
    });
    declarantes->mnuDocAdjuntos(2);
    ASSERT_TRUE(respuesta);
    EXPECT_TRUE(opciones);
    EXPECT_EQ(cajasSinAvisoPdf(), 0) << cajas();
    EXPECT_EQ(avisosPdf(), 1) << cajas();
    p.boxes->clear();
    QStringList impresos = pdfs();
    ASSERT_EQ(impresos.size(), 1);
    QString texto = textoPdf(impresos.last());
    EXPECT_TRUE(texto.contains(QString::fromLatin1(kPersona))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QString::fromLatin1(kNombrePersona))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("Se aporta la escritura")) << texto.toStdString();

    bool recurso = false;
    opciones = false;
    onNextModal<documents::F_RECURSO>([&](documents::F_RECURSO &hub) {
        recurso = true;
        onNextModal<documents::F_PERSONAS>([](documents::F_PERSONAS &f) { pulsar(f, 0); });
        hub.Pulsar(hub.intBoton(A::Personas));
        onNextModal<documents::PantallaCabecera>([](documents::PantallaCabecera &f) {
            f.findChild<QCheckBox *>(QStringLiteral("chk_0"))->setChecked(true);  // a settlement contested
            pulsar(f, 0);
        });
        hub.Pulsar(hub.intBoton(A::Identificacion));
        escribir(QStringLiteral("La liquidación no procede."));
        hub.Pulsar(hub.intBoton(A::Alegacion));
        onNextModal<documents::F_IMPRESORA>([&opciones](documents::F_IMPRESORA &f) {
            opciones = true;
            aceptarOpciones(f);
        });
        hub.Pulsar(hub.intBoton(A::Imprimir));
        hub.Pulsar(hub.intBoton(A::Salir));
    });
    declarantes->mnuDocAdjuntos(3);
    ASSERT_TRUE(recurso);
    EXPECT_TRUE(opciones);
    EXPECT_EQ(cajasSinAvisoPdf(), 0) << cajas();
    EXPECT_EQ(avisosPdf(), 1) << cajas();
    p.boxes->clear();
    impresos = pdfs();
    ASSERT_EQ(impresos.size(), 2);
    texto = textoPdf(impresos.last());
    EXPECT_TRUE(texto.contains(QString::fromLatin1(kPersona))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("La liquidación no procede.")) << texto.toStdString();
    if (!qEnvironmentVariableIsEmpty("CORVANE_GUARDAR_PDF")) {
        QFile::copy(impresos[0], qEnvironmentVariable("CORVANE_GUARDAR_PDF") + "/requerimiento.pdf");
        QFile::copy(impresos[1], qEnvironmentVariable("CORVANE_GUARDAR_PDF") + "/recurso.pdf");
    }
}

// A backup from the main window's menu, the working database then damaged
// on disk, the backup restored: every row of every table is back as it was.
TEST_F(JornadaAsesorOtros, ABackupRestoresADamagedWorkingDatabaseFieldForField) {
    declaracion(QString::fromLatin1(kEmpresa), QStringLiteral("ALTA 036"), [this](Coleccion &d) {
        p.poner(d, "DECLARACION", "EPI_PAN", QStringLiteral("165940"));
        p.poner(d, "DECLARACION", "EPI_DES", QStringLiteral("LIBROS, PAPELERÍA Y ÑOÑERÍAS"));
    });
    declaracion(QString::fromLatin1(kPersona), QStringLiteral("SIMPLIFICADA"), [this](Coleccion &d) {
        p.poner(d, "DECLARACION", "MODELO", QStringLiteral("037"));
        p.poner(d, "DECLARACION", "INI_FECHA", QStringLiteral("01/03/2005"));
    });
    const QStringList antes = contenido();
    ASSERT_FALSE(antes.filter("DECLARACIONES:").isEmpty());

    QTemporaryDir copias;
    auto guion = std::make_shared<backup::DialogosGuion>();
    F::InstalarCopiaSeguridad(guion);
    const QString copia = copias.filePath("copia.QRT");
    guion->copiasNuevas.push_back(copia);
    mdi->findChild<QAction *>("mnuHacerCopia_0")->trigger();
    ASSERT_TRUE(QFile::exists(copia)) << cajas();
    p.boxes->clear();

    // The disk damages the working database: its pages are overwritten.
    {
        QFile f(p.rutaTrabajo());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.seek(0);
        f.write(QByteArray(4096, '\xA5'));
    }
    guion->copiasRestaurar.push_back(copia);
    guion->respuestasInforme.push_back(true);
    mdi->findChild<QAction *>("mnuRecuperarCopia_0")->trigger();
    ASSERT_GE(p.boxes->count(), 1);
    // Restored, and where the damaged working database is kept.
    EXPECT_TRUE(p.boxes->last().text.startsWith(corvane::Corva_MAIN::strObtenerMensaje("PAN", 8, "C") + u' '))
        << cajas();
    EXPECT_TRUE(p.boxes->last().text.contains(QStringLiteral("_bak/") + QFileInfo(p.rutaTrabajo()).completeBaseName()))
        << cajas();
    EXPECT_EQ(contenido(), antes);
    // And the program goes on working with it: the declaration loads.
    corvane::clsDeclaracion clase;
    auto declarante = p.objeto("DECLARANTE");
    p.poner(*declarante, "DECLARANTE", "NIF", QString::fromLatin1(kEmpresa));
    auto datos = Coleccion::create();
    ASSERT_TRUE(clase.booBAS_MEM(*datos, declarante, QStringLiteral("ALTA 036"))) << cajas();
    EXPECT_EQ(en(*datos, "EPI_DES"), QStringLiteral("LIBROS, PAPELERÍA Y ÑOÑERÍAS"));
    corvane::InstalarFabricaCopiaSeguridad({});
}

// The earlier edition's working database, left read-only in its own
// installation, gives this fresh installation its persons, declarants and
// representatives, and it is not written.
TEST_F(JornadaAsesorOtros, ThePreviousYearsDataComeIntoAFreshInstallationFromAReadOnlyDatabase) {
    QTemporaryDir instalaciones;
    const QString anterior = instalaciones.filePath("2004");
    QDir().mkpath(anterior);
    const QString bd = anterior + "/CorvaW04.MDB";
    ASSERT_TRUE(QFile::copy(corvane_test::rutaInstalada("plantillas/CorvaW05.MDB"), bd));
    QFile::setPermissions(bd, QFile::ReadOwner | QFile::WriteOwner);
    {
        corvane_test::Conexion c(bd);
        c.ejecutar(
            QStringLiteral("INSERT INTO PERSONAS (NIF, NOM, VIA, CPO) VALUES ('%1', 'ACME SA', 'MAYOR', '48001');"
                           "INSERT INTO PERSONAS (NIF, NOM) VALUES ('44444444A', 'O''NEILL JOHN');"
                           "INSERT INTO DECLARANTES (NIF) VALUES ('%1');"
                           "INSERT INTO REPRESENTANTES (NIF_DEC, NIF) VALUES ('%1', '44444444A')")
                .arg(QString::fromLatin1(kEmpresa)));
    }
    QFile::setPermissions(bd, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    const QByteArray antes = huella(bd);
    common::KMG_FINI::EscribirINI(windows.filePath("QRT.INI"), "PROGRAMAS DE AYUDA", "Tvoj",
                                  anterior + "/Corvane04.exe");
    common::KMG_FINI::EscribirINI(anterior + "/Corva04.ini", "Instalacion", "TipoInstalacion", "LOCAL");
    ASSERT_EQ(p.valor("SELECT COUNT(*) FROM PERSONAS"), "0") << "a fresh installation";

    corvane::Corva_MAIN::RecuperarDatosEjercicioAnterior(instalaciones.filePath("defecto"), "Tvoj");
    EXPECT_EQ(p.boxes->count(), 0) << cajas();
    EXPECT_EQ(p.valor(QStringLiteral("SELECT NOM FROM PERSONAS WHERE NIF = '%1'").arg(QString::fromLatin1(kEmpresa))),
              "ACME SA");
    EXPECT_EQ(p.valor("SELECT NOM FROM PERSONAS WHERE NIF = '44444444A'"), "O'NEILL JOHN");
    EXPECT_EQ(p.valor("SELECT COUNT(*) FROM DECLARANTES"), "1");
    EXPECT_EQ(p.valor("SELECT COUNT(*) FROM REPRESENTANTES"), "1");
    EXPECT_EQ(p.valor("SELECT COUNT(*) FROM DECLARACIONES"), "0");
    EXPECT_EQ(huella(bd), antes);
    // The imported declarant is listed and opens.
    F::F_DECLARANTE_LISTA *lista = listaDeclarantes(QString::fromLatin1(kEmpresa));
    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->grdDeclarantes()->item(lista->grdDeclarantes()->currentRow(), 0)->text().trimmed(),
              QString::fromLatin1(kEmpresa));
}

}  // namespace
