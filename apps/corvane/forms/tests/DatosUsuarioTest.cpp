// The user's data out of the build's reach. The start-up over a copy of the
// staged program folder, for a user who never ran the program: a declarant
// and a reply to a requirement are saved, the build's database step writes
// the templates again, and the next start still has both. The same from a
// program folder as an earlier version left it (the program folder was the
// working folder): the data move to the user's folders at the first start,
// with one box. And the moves themselves, case by case.

#include "Sustitutos.h"
#include "corvane/forms/Formularios.h"
#include "corvane/forms/Mdi.h"
#include "corvane/lib/ClsConfInstalacion.h"
#include "corvane/lib/Corva_MAIN.h"
#include "corvane/lib/Corva_MAIN_Carpetas.h"
#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsDeclarante.h"
#include "corvane/lib/tests/EntornoPrograma.h"

#include "common/KMG_FINI.h"
#include "core/Coleccion.h"
#include "documents/PRINCIPAL.h"
#include "documents/VARGLOBAL.h"
#include "documents/clsRequerimiento.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Folders.h"
#include "testing/CarpetasInstaladas.h"
#include "testing/RecordingMessageBoxes.h"
#include "testing/ScopedFreshUser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace G = corvane::VarGlobal;
namespace Main = corvane::Corva_MAIN;
using core::Coleccion;
using core::Variant;
using testing_support::ScopedRecordingBoxes;

namespace {

constexpr const char *kNif = "12345678Z";
constexpr const char *kConcepto = "036 CENSO";

std::string boxesText(const testing_support::RecordingMessageBoxes &boxes) {
    std::string out;
    for (const auto &b : boxes.boxes()) out += "[" + b.title.toStdString() + "] " + b.text.toStdString() + "\n";
    return out;
}

QByteArray contenido(const QString &ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class DatosUsuario : public ::testing::Test {
protected:
    void SetUp() override {
        const QDir stage(testing_support::carpetaPrograma(CORVANE_STAGE_DIR));
        for (const char *f : {"CorvaR05.MDB", "plantillas/CorvaW05.MDB", "plantillas/TvokRED.MDB", "plantillas/DA.MDB",
                              "CSA.exe", "MODIMP/_PRN/F_ENT.TXT", "_TAB/INC_036.TAB", "_TAB/INC_037.TAB",
                              "_TAB/OBL_036.TAB", "_TAB/OBL_037.TAB", "_TAB/PAN_036.TAB", "_DA/_PRN/DEF_IMP_DA.TXT"}) {
            const QString target = programa(f);
            QDir().mkpath(QFileInfo(target).path());
            ASSERT_TRUE(QFile::copy(stage.filePath(f), target)) << f;
            QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
        }
        G::setCarpetaPrograma(tmp.path());
        documents::PRINCIPAL::setCarpetaLibreria(tmp.path());
        corvane::forms::InstalarFormularios();
        corvane_forms_test::sustituir("F_ESCUDO", nullptr);
        corvane_forms_test::sustituir("F_BUSCAR_BD", nullptr);
        corvane::ClsConfInstalacion::InstalarDialogos({[] { return false; }, nullptr});  // local
        Main::InstalarVentanas({corvane::forms::AbrirMdi, nullptr});
    }
    void TearDown() override {
        cerrar();
        Main::InstalarVentanas({});
        corvane::ClsConfInstalacion::InstalarDialogos({});
        documents::PRINCIPAL::setCarpetaLibreria({});
        G::setCarpetaPrograma({});
    }

    QString programa(const char *f) const { return tmp.filePath(QString::fromUtf8(f)); }
    static QString datos(const char *f) { return platform::userDataFolder() + u'/' + QString::fromUtf8(f); }

    void arrancar() {
        boxes->clear();
        ASSERT_TRUE(Main::Main({})) << boxesText(*boxes);
        ASSERT_TRUE(G::objBDEscritura);
    }
    void cerrar() {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<corvane::forms::Mdi *>(w); m && m->isVisible()) m->close();
        QApplication::processEvents();
        Main::LiberarObjetos();
    }

    // A new declarant, saved as the declarant screen saves one.
    void grabarDeclarante() {
        auto valores = Coleccion::create();
        ASSERT_TRUE(G::objGestorObjetos->booCrearObjeto("DECLARANTE", *valores));
        ASSERT_TRUE(G::objGestorObjetos->booAsignarValor("DECLARANTE", "NIF", QString(kNif), *valores));
        ASSERT_TRUE(G::objGestorObjetos->booAsignarValor("DECLARANTE", "NOM", QString("GARCIA LOPEZ JUAN"), *valores));
        auto conjunto = Coleccion::create();
        conjunto->Add(Variant(valores), "DECLARANTE");
        corvane::clsDeclarante registro;
        ASSERT_TRUE(registro.booMEM_BAS(*conjunto, true, true, "C")) << boxesText(*boxes);
    }
    // A new reply to a requirement, saved by the attached-documents library
    // in a run of its own, as its header screen saves one.
    void grabarRequerimiento() {
        ASSERT_TRUE(documents::PRINCIPAL::Inicializar(false)) << boxesText(*boxes);
        documents::clsRequerimiento doc;
        auto objeto = Coleccion::create();
        doc.booNuevo(*objeto);
        const QString nombre = doc.clase().tipo->strObjeto;
        Variant concepto = QString(kConcepto);
        documents::VARGLOBAL::objGestorObjetos->AsignarValor(nombre, "CONT_CONC_IMP", concepto, *objeto);
        auto documento = Coleccion::create();
        documento->Add(Variant(objeto), nombre);
        EXPECT_TRUE(doc.booMEM_BAS(*documento, "C", "CABECERA_REQUERIMIENTO", true, false)) << boxesText(*boxes);
        documents::PRINCIPAL::Finalizar();
    }
    // What the user has saved, as the next start finds it.
    QString declarante() const {
        return corvane_test::Conexion(datos("CorvaW05.MDB"))
            .valor(QStringLiteral("SELECT P.NOM FROM DECLARANTES D JOIN PERSONAS P ON P.NIF = D.NIF WHERE D.NIF = '%1'")
                       .arg(kNif));
    }
    QString requerimiento() const {
        return corvane_test::Conexion(documents::PRINCIPAL::strRutaBaseDatos())
            .valor(QStringLiteral("SELECT CONCEPTO FROM REQUERIMIENTO"));
    }

    // The build's database step, run again over this program folder's
    // templates, as any change under data/ makes the build run it.
    void reconstruirPlantillas() {
        struct Plantilla {
            const char *fuente, *salida;
        };
        for (const Plantilla &p :
             {Plantilla{"trabajo", "plantillas/CorvaW05.MDB"}, Plantilla{"red", "plantillas/TvokRED.MDB"},
              Plantilla{"documentos", "plantillas/DA.MDB"}}) {
            const QString salida = programa(p.salida);
            QFile::remove(salida);
            QProcess paso;
            paso.start(
                QStringLiteral(CV_CMAKE_TOOL),
                {QStringLiteral("-DSQLITE3=" CV_SQLITE3_TOOL),
                 QStringLiteral("-DSOURCE_DIR=") + testing_support::carpetaDatos(CORVANE_DATA_DIR) + u'/' + p.fuente,
                 QStringLiteral("-DOUTPUT=") + salida, QStringLiteral("-P"), QStringLiteral(CV_BUILD_DATABASE_SCRIPT)});
            ASSERT_TRUE(paso.waitForFinished(60000));
            ASSERT_EQ(paso.exitCode(), 0) << paso.readAllStandardError().toStdString();
            ASSERT_TRUE(QFileInfo(salida).isFile()) << p.salida;
        }
    }

    testing_support::ScopedFreshUser user;
    QTemporaryDir tmp;
    ScopedRecordingBoxes boxes;
};

}  // namespace

TEST_F(DatosUsuario, ADeclarantAndAReplySurviveARebuildOfTheTemplates) {
    arrancar();
    ASSERT_EQ(boxes->count(), 1) << "only the first start's question on the previous year: " << boxesText(*boxes);
    boxes->clear();
    grabarDeclarante();
    grabarRequerimiento();
    cerrar();
    ASSERT_EQ(declarante(), "GARCIA LOPEZ JUAN");
    ASSERT_EQ(requerimiento(), kConcepto);

    reconstruirPlantillas();
    EXPECT_EQ(corvane_test::Conexion(programa("plantillas/CorvaW05.MDB")).valor("SELECT COUNT(*) FROM DECLARANTES"),
              "0");

    arrancar();
    EXPECT_EQ(boxes->count(), 0) << boxesText(*boxes);
    cerrar();
    EXPECT_EQ(declarante(), "GARCIA LOPEZ JUAN");
    EXPECT_EQ(requerimiento(), kConcepto);
    // Nothing of the user's is in the program folder.
    for (const char *f : {"CorvaW05.MDB", "TvokRED.MDB", "Corvane.INI", "_DA/DA.MDB", "_Usuarios"})
        EXPECT_FALSE(QFileInfo::exists(programa(f))) << f;
}

// A local installation of an earlier version, in Basque: its working
// database, network-control database, attached-documents database and
// settings in the program folder.
TEST_F(DatosUsuario, AnEarlierVersionsDataMoveOutOfTheProgramFolderOnceWithOneBox) {
    ASSERT_TRUE(QFile::copy(programa("plantillas/CorvaW05.MDB"), programa("CorvaW05.MDB")));
    ASSERT_TRUE(QFile::copy(programa("plantillas/TvokRED.MDB"), programa("TvokRED.MDB")));
    ASSERT_TRUE(QFile::copy(programa("plantillas/DA.MDB"), programa("_DA/DA.MDB")));
    corvane_test::Conexion(programa("CorvaW05.MDB"))
        .ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOM) VALUES ('%1', 'GARCIA LOPEZ JUAN');"
                                 "INSERT INTO DECLARANTES (NIF) VALUES ('%1')")
                      .arg(kNif));
    corvane_test::Conexion(programa("_DA/DA.MDB"))
        .ejecutar(QStringLiteral("INSERT INTO REQUERIMIENTO (SECUENCIA, CONCEPTO) VALUES (1, '%1')").arg(kConcepto));
    const QString ini = programa("Corvane.INI");
    common::KMG_FINI::EscribirINI(ini, "Opciones", "Idioma", "E");
    common::KMG_FINI::EscribirINI(ini, "Instalacion", "TipoInstalacion", "LOCAL");
    common::KMG_FINI::EscribirINI(ini, "Instalacion", "CarpetaRed", "");
    common::KMG_FINI::EscribirINI(ini, "Instalacion", "PrimeraVez", "N");

    arrancar();
    ASSERT_EQ(boxes->count(), 1) << boxesText(*boxes);
    const auto &caja = boxes->last();
    EXPECT_EQ(caja.icon, platform::Icon::Information);
    EXPECT_TRUE(caja.text.startsWith(G::objGestorMensajes->strMensaje("PAN", 141, "E"))) << caja.text.toStdString();
    EXPECT_FALSE(G::objGestorMensajes->strMensaje("PAN", 141, "E").isEmpty());
    for (const QString &movido :
         {Main::strRutaFicheroINI(), datos("CorvaW05.MDB"), datos("TvokRED.MDB"), datos("DA.MDB")})
        EXPECT_TRUE(caja.text.contains(movido)) << movido.toStdString();
    EXPECT_EQ(G::strCarpetaTrabajo, platform::userDataFolder());
    cerrar();
    for (const char *f : {"CorvaW05.MDB", "TvokRED.MDB", "_DA/DA.MDB", "Corvane.INI"})
        EXPECT_FALSE(QFileInfo::exists(programa(f))) << f;
    EXPECT_EQ(declarante(), "GARCIA LOPEZ JUAN");
    EXPECT_EQ(requerimiento(), kConcepto);
    EXPECT_EQ(Main::strIdiomaAjustes(), "E");

    reconstruirPlantillas();
    arrancar();
    EXPECT_EQ(boxes->count(), 0) << "the box only once: " << boxesText(*boxes);
    cerrar();
    EXPECT_EQ(declarante(), "GARCIA LOPEZ JUAN");
    EXPECT_EQ(requerimiento(), kConcepto);
}

// What moves, case by case: the settings and the attached documents always;
// the databases of the working folder only when the program folder was it;
// never over a file of the user's, and a rollback journal with its database.
TEST_F(DatosUsuario, TheMovesOfAnEarlierVersionsFiles) {
    struct Caso {
        const char *nombre;
        const char *tipo;             // the earlier settings' kind, "" none
        QStringList yaEnDatos;        // already in the data folder
        bool diario;                  // a journal beside the working database
        QStringList movidos, quedan;  // in the data folder / left in the program folder
    } casos[] = {
        {"local", "LOCAL", {}, false, {"CorvaW05.MDB", "TvokRED.MDB", "DA.MDB"}, {}},
        {"no settings: local", "", {}, false, {"CorvaW05.MDB", "TvokRED.MDB", "DA.MDB"}, {}},
        {"network: its databases are in the network folder",
         "RED",
         {},
         false,
         {"DA.MDB"},
         {"CorvaW05.MDB", "TvokRED.MDB"}},
        {"a database already in the data folder stays",
         "LOCAL",
         {"CorvaW05.MDB"},
         false,
         {"TvokRED.MDB", "DA.MDB"},
         {"CorvaW05.MDB"}},
        {"with its journal", "LOCAL", {}, true, {"CorvaW05.MDB", "CorvaW05.MDB-journal", "TvokRED.MDB", "DA.MDB"}, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        testing_support::ScopedFreshUser otro;
        QTemporaryDir carpeta;
        G::setCarpetaPrograma(carpeta.path());
        QDir().mkpath(carpeta.filePath("_DA"));
        ASSERT_TRUE(QFile::copy(programa("CorvaR05.MDB"), carpeta.filePath("CorvaR05.MDB")));
        auto escribir = [](const QString &ruta, const QByteArray &texto) {
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(texto);
        };
        for (const char *f : {"CorvaW05.MDB", "TvokRED.MDB", "_DA/DA.MDB"})
            escribir(carpeta.filePath(f), QByteArray("anterior ") + f);
        if (c.diario) escribir(carpeta.filePath("CorvaW05.MDB-journal"), "diario");
        if (*c.tipo)
            common::KMG_FINI::EscribirINI(carpeta.filePath("Corvane.INI"), "Instalacion", "TipoInstalacion", c.tipo);
        for (const QString &f : c.yaEnDatos) escribir(platform::userDataFolder() + u'/' + f, "del usuario");
        boxes->clear();

        const QStringList movidos = Main::TrasladarDatosAnteriores();

        QStringList esperados;
        if (*c.tipo) esperados << Main::strRutaFicheroINI();
        for (const QString &f : c.movidos)
            if (!f.endsWith("-journal")) esperados << platform::userDataFolder() + u'/' + f;
        QStringList ordenados = movidos;
        ordenados.sort();
        esperados.sort();
        EXPECT_EQ(ordenados, esperados);
        for (const QString &f : c.movidos) {
            const QString antes = f == "DA.MDB" ? "_DA/DA.MDB" : f;
            EXPECT_EQ(contenido(platform::userDataFolder() + u'/' + f),
                      f.endsWith("-journal") ? QByteArray("diario") : "anterior " + antes.toUtf8())
                << f.toStdString();
            EXPECT_FALSE(QFileInfo::exists(carpeta.filePath(antes))) << f.toStdString();
        }
        for (const QString &f : c.quedan) {
            EXPECT_EQ(contenido(carpeta.filePath(f)), "anterior " + f.toUtf8()) << f.toStdString();
            if (c.yaEnDatos.contains(f)) {
                EXPECT_EQ(contenido(platform::userDataFolder() + u'/' + f), "del usuario") << f.toStdString();
            }
        }
        EXPECT_EQ(boxes->count(), movidos.isEmpty() ? 0 : 1) << boxesText(*boxes);

        // Nothing is left to move: a second start moves nothing, no box.
        boxes->clear();
        EXPECT_TRUE(Main::TrasladarDatosAnteriores().isEmpty());
        EXPECT_EQ(boxes->count(), 0) << boxesText(*boxes);
    }
    G::setCarpetaPrograma(tmp.path());
}

TEST_F(DatosUsuario, TheLibraryOpensTheDatabaseTheStartUpInstalls) {
    EXPECT_EQ(documents::PRINCIPAL::strRutaBaseDatos(), Main::strCarpetaDatos() + u'/' + Main::kBDDocumentos);
    EXPECT_EQ(Main::strCarpetaDatos(), user.home() + "/.local/share/corvane");
}
