// The import of the previous edition's persons, declarants and
// representatives: locating its working database through the register, the
// question and the dialog, and the copy into this year's working database.

#include "corvane/lib/Corva_MAIN_Anterior.h"
#include "corvane/lib/clsObtenerBdAnterior.h"

#include "ProgramaPrueba.h"
#include "common/KMG_FINI.h"
#include "database/Engine.h"
#include "platform/Folders.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using platform::Answer;
namespace G = corvane::VarGlobal;

// Joins schema files of the source tree, so the databases built here follow the real table
// definitions. The newline after each file keeps its last line from running into the next file.
// EXPECT is used because ASSERT cannot leave a function that returns a value; a file that does not
// open adds only a blank line.
QString esquemaTrabajo(std::initializer_list<const char *> ficheros) {
    QString s;
    for (const char *f : ficheros) {
        QFile file(QStringLiteral(CORVANE_SOURCE_DIR "/data/trabajo/") + QString::fromLatin1(f));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << f;
        s += QString::fromUtf8(file.readAll()) + u'\n';
    }
    return s;
}

// Two persons, one declarant and one representative, which importado() reads back as 211. The
// doubled quote is stored as O'NEILL and shows whether the copy keeps such a value intact.
const char *const kFilasAnteriores =
    "INSERT INTO PERSONAS (NIF, NOM, MUN) VALUES ('12345678Z', 'GARCIA LOPEZ ANA', 'BILBO'),"
    " ('44444444A', 'O''NEILL JOHN', 'GETXO');"
    "INSERT INTO DECLARANTES (NIF, RES_ESP) VALUES ('12345678Z', 'S');"
    "INSERT INTO REPRESENTANTES (NIF_DEC, NIF) VALUES ('12345678Z', '44444444A');";

// Runs the import inside m_dir: the Windows folder, the program folder and the installations are
// subfolders of it, and the file dialog is replaced by a lambda driven by elegidas. A test lays
// out files and register entries with anterior() and registrar(), scripts the answers to the
// boxes, calls importar() and compares the table counts.
class EjercicioAnterior : public ::testing::Test {
public:
    EjercicioAnterior() {
        platform::setWindowsFolder(carpeta("windows"));
        G::setCarpetaPrograma(carpeta("programa"));
        // ruta goes both ways: it arrives holding the proposed path, which is recorded, and leaves
        // holding the picked one. With elegidas empty the lambda returns false, as a cancelled
        // dialog does, and this ends a loop that would otherwise ask again.
        corvane::clsObtenerBdAnterior::InstalarDialogo([this](const QString &titulo, QString &ruta) {
            propuestas.append(ruta);
            titulos.append(titulo);
            if (elegidas.isEmpty()) return false;
            ruta = elegidas.takeFirst();
            return true;
        });
    }
    ~EjercicioAnterior() override {
        // The installed lambda captures this, so it has to go before the fixture does; the two
        // folder settings would otherwise keep pointing into the deleted m_dir.
        corvane::clsObtenerBdAnterior::InstalarDialogo({});
        platform::setWindowsFolder({});
        G::setCarpetaPrograma({});
    }
    QString carpeta(const QString &nombre) {
        const QString ruta = m_dir.filePath(nombre);
        QDir().mkpath(ruta);
        return ruta;
    }
    // A previous edition's working database in the folder.
    QString anterior(const QString &enCarpeta, const QString &extra = {}) {
        const QString ruta = carpeta(enCarpeta) + QStringLiteral("/CorvaW04.MDB");
        database::Database::CreateDatabase(
            ruta, esquemaTrabajo({"01_PERSONAS.sql", "02_DECLARANTES.sql", "03_REPRESENTANTES.sql"}) +
                      QString::fromLatin1(kFilasAnteriores) + extra);
        return ruta;
    }
    // The previous edition in the register, installed in the folder.
    void registrar(const QString &instalada, const QString &tipo = "LOCAL", const QString &red = {}) {
        // The register leads to the installation in two steps: QRT.INI in the Windows folder gives
        // the path of the executable under Tvoj, and Corva04.ini beside that executable tells the
        // type of installation. The executable itself is not created here.
        common::KMG_FINI::EscribirINI(carpeta("windows") + "/QRT.INI", "PROGRAMAS DE AYUDA", "Tvoj",
                                      carpeta(instalada) + "/Corvane04.exe");
        common::KMG_FINI::EscribirINI(carpeta(instalada) + "/Corva04.ini", "Instalacion", "TipoInstalacion", tipo);
        if (!red.isEmpty())
            common::KMG_FINI::EscribirINI(carpeta(instalada) + "/Corva04.ini", "Instalacion", "CarpetaRed",
                                          carpeta(red));
    }
    void importar() { corvane::Corva_MAIN::RecuperarDatosEjercicioAnterior(carpeta("defecto"), "Tvoj"); }
    QString cuenta(const char *tabla) { return p.valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabla); }
    // Three counts joined as digits, in the order persons, declarants, representatives: 211 is a
    // full import of kFilasAnteriores into empty tables, 000 is nothing. The reading is clear only
    // while each count stays below ten.
    QString importado() { return cuenta("PERSONAS") + cuenta("DECLARANTES") + cuenta("REPRESENTANTES"); }
    QStringList titulosCajas() {
        QStringList t;
        for (const auto &b : p.boxes->boxes()) t.append(b.title + ": " + b.text);
        return t;
    }

    // Declared before the other members, so the folder outlives them when the fixture is
    // destroyed.
    QTemporaryDir m_dir;
    corvane_test::ProgramaPrueba p;
    QStringList propuestas, titulos, elegidas;
};

TEST_F(EjercicioAnterior, ARegisteredLocalEditionIsImportedWithoutAQuestion) {
    anterior("2004");
    registrar("2004");
    importar();
    EXPECT_EQ(importado(), "211");
    EXPECT_EQ(p.valor("SELECT NOM FROM PERSONAS WHERE NIF = '44444444A'"), "O'NEILL JOHN");
    EXPECT_EQ(p.boxes->count(), 0) << titulosCajas().join("\n").toStdString();
    EXPECT_TRUE(propuestas.isEmpty());
}

TEST_F(EjercicioAnterior, ANetworkInstallationIsLookedForInItsNetworkFolder) {
    // The database lies only in red2004 and the registered folder has none, so 211 can be reached
    // only through CarpetaRed.
    anterior("red2004");
    registrar("2004", "RED", "red2004");
    importar();
    EXPECT_EQ(importado(), "211");
    EXPECT_EQ(p.boxes->count(), 0);
}

TEST_F(EjercicioAnterior, ARegisteredEditionWithoutItsDatabaseAsksAndProposesTheDefaultFolder) {
    registrar("2004");
    // Yes opens the dialog; with elegidas empty it is cancelled, so one proposal is recorded and
    // nothing is imported.
    p.boxes->script({Answer::Yes});
    importar();
    ASSERT_EQ(p.boxes->count(), 1);
    EXPECT_EQ(p.boxes->last().title, "Orbeldia");
    EXPECT_EQ(p.boxes->last().buttons, platform::Buttons::YesNo);
    EXPECT_TRUE(
        p.boxes->last().text.startsWith("No se ha encontrado la instalación del programa del ejercicio anterior."));
    ASSERT_EQ(propuestas.size(), 1);
    EXPECT_EQ(propuestas[0], carpeta("defecto") + "/CorvaW04.MDB");
    EXPECT_EQ(titulos[0], "Rodurev 036/037");
    EXPECT_EQ(importado(), "000");
}

TEST_F(EjercicioAnterior, NoRegisterAsksAtOnceAndNoStops) {
    p.boxes->script({Answer::No});
    importar();
    EXPECT_EQ(p.boxes->count(), 1);
    EXPECT_TRUE(propuestas.isEmpty());
    EXPECT_EQ(importado(), "000");
}

TEST_F(EjercicioAnterior, APickedDatabaseIsImported) {
    elegidas = {anterior("elegida")};
    p.boxes->script({Answer::Yes});
    importar();
    EXPECT_EQ(importado(), "211");
}

TEST_F(EjercicioAnterior, AFileThatIsNotThePreviousDatabaseIsRefusedAndTheDialogComesBack) {
    struct Caso {
        const char *nombre;
        std::function<QString(EjercicioAnterior &)> fichero;
    };
    const Caso casos[] = {
        {"not a database",
         [](EjercicioAnterior &t) {
             const QString ruta = t.carpeta("basura") + "/CorvaW04.MDB";
             QFile f(ruta);
             f.open(QIODevice::WriteOnly);
             f.write("esto no es una base de datos, sino texto corriente que ocupa sitio.");
             return ruta;
         }},
        {"PERSONAS is a view",
         [](EjercicioAnterior &t) {
             const QString ruta = t.carpeta("vista") + "/CorvaW04.MDB";
             // A proper database this time, with the other two tables in place and a PERSONAS that
             // can be queried and has a row. It has to be refused for being a view, so opening the
             // file or reading from PERSONAS is not enough of a check.
             database::Database::CreateDatabase(
                 ruta, esquemaTrabajo({"02_DECLARANTES.sql", "03_REPRESENTANTES.sql"}) +
                           "CREATE TABLE OTRA (NIF TEXT); INSERT INTO OTRA VALUES ('99999999R');"
                           "CREATE VIEW PERSONAS AS SELECT NIF, NIF AS NOM FROM OTRA;");
             return ruta;
         }},
    };
    for (const Caso &c : casos) {
        p.boxes->clear();
        propuestas.clear();
        // One pick only: the first dialog returns the bad file, and the second, brought up by the
        // refusal, finds elegidas empty and cancels. That makes the two proposals expected below.
        elegidas = {c.fichero(*this)};
        p.boxes->script({Answer::Yes});
        importar();
        EXPECT_EQ(propuestas.size(), 2) << c.nombre;
        EXPECT_EQ(propuestas.value(1), elegidas.value(0, propuestas.value(1))) << c.nombre;
        EXPECT_TRUE(titulosCajas().join("\n").contains(
            "La base de datos escogida no corresponde al programa del ejercicio anterior"))
            << c.nombre;
        EXPECT_EQ(importado(), "000") << c.nombre;
    }
}

TEST_F(EjercicioAnterior, ARegisteredDatabaseThatCannotBeReadIsSaidOnceInTheUsersLanguage) {
    struct Caso {
        const char *nombre;
        QByteArray bytes;
        const char *idioma;
        const char *palabra;  // of the message in that language
    };
    const Caso casos[] = {
        {"text", "esto no es una base de datos, sino texto corriente que ocupa sitio.", "C", "No se puede leer"},
        {"a database header over garbage", QByteArray("SQLite format 3") + QByteArray(2000, '\x17'), "C",
         "No se puede leer"},
        {"text, in Basque", "ez da datu-basea", "E", "Ezin da"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        p.boxes->clear();
        propuestas.clear();
        const QString ruta = carpeta("2004") + "/CorvaW04.MDB";
        QFile f(ruta);
        // The cases rewrite the same file, so Truncate has to drop the longer content before: the
        // 2015 bytes of the second case would otherwise trail behind the short Basque text.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        registrar("2004");
        // Called directly and not through importar(), which passes no language.
        corvane::Corva_MAIN::RecuperarDatosEjercicioAnterior(carpeta("defecto"), "Tvoj", c.idioma);
        // One box, naming the file; no "not found" question, no dialog.
        ASSERT_EQ(p.boxes->count(), 1) << titulosCajas().join("\n").toStdString();
        EXPECT_EQ(p.boxes->last().title, "Orbeldia");
        EXPECT_EQ(p.boxes->last().buttons, platform::Buttons::OK);
        EXPECT_TRUE(p.boxes->last().text.startsWith(QString::fromUtf8(c.palabra)))
            << p.boxes->last().text.toStdString();
        EXPECT_TRUE(p.boxes->last().text.endsWith(ruta));
        EXPECT_TRUE(propuestas.isEmpty());
        EXPECT_EQ(importado(), "000");
        QFile leido(ruta);
        ASSERT_TRUE(leido.open(QIODevice::ReadOnly));
        EXPECT_EQ(leido.readAll(), c.bytes) << "the damaged file is left as it was";
    }
}

TEST_F(EjercicioAnterior, APathIsNeverPartOfTheStatement) {
    // A folder whose name would end the statement's literal and run more SQL.
    const QString hostil = "x'; DELETE FROM PERSONAS; --";
    // A row that the DELETE in the folder name would remove: 100 below means it survived and
    // nothing came in.
    p.ejecutar("INSERT INTO PERSONAS (NIF, NOM) VALUES ('87654321X', 'ACTUAL')");
    QString motivo;
    // carpeta() creates the folder but no database in it, so the import fails and motivo has to
    // say why.
    EXPECT_FALSE(
        corvane::Corva_MAIN::booImportarEjercicioAnterior(carpeta(hostil) + "/CorvaW04.MDB", p.rutaTrabajo(), motivo));
    EXPECT_FALSE(motivo.isEmpty());
    EXPECT_EQ(importado(), "100") << "nothing imported and nothing deleted";

    // The same folder holding a real previous database: copied as it is.
    anterior(hostil);
    registrar(hostil);
    importar();
    EXPECT_EQ(importado(), "311");
    EXPECT_EQ(p.valor("SELECT NOM FROM PERSONAS WHERE NIF = '87654321X'"), "ACTUAL");
    EXPECT_EQ(p.boxes->count(), 0) << titulosCajas().join("\n").toStdString();
}

TEST_F(EjercicioAnterior, AKeyAlreadyPresentImportsNoTableAndSaysWhy) {
    // The clash is in DECLARANTES only; the previous persons have no counterpart here to collide
    // with. The expected 010 is this row alone, which shows that a failure in one table leaves
    // nothing behind in the others.
    p.ejecutar("INSERT INTO DECLARANTES (NIF) VALUES ('12345678Z')");
    anterior("2004");
    registrar("2004");
    importar();
    EXPECT_EQ(importado(), "010") << "no person without its declarant, no table half imported";
    ASSERT_EQ(p.boxes->count(), 1);
    EXPECT_EQ(p.boxes->last().title, "Orbeldia");
    EXPECT_TRUE(p.boxes->last().text.contains("ya existen"));
}

TEST_F(EjercicioAnterior, AnEmptyPreviousDatabaseSaysSo) {
    const QString ruta = carpeta("vacia") + "/CorvaW04.MDB";
    // The right tables without the rows of kFilasAnteriores. This counts as a failure with its own
    // reason, not as a successful import of nothing.
    database::Database::CreateDatabase(
        ruta, esquemaTrabajo({"01_PERSONAS.sql", "02_DECLARANTES.sql", "03_REPRESENTANTES.sql"}));
    QString motivo;
    EXPECT_FALSE(corvane::Corva_MAIN::booImportarEjercicioAnterior(ruta, p.rutaTrabajo(), motivo));
    EXPECT_TRUE(motivo.contains("no tiene datos"));
}

TEST_F(EjercicioAnterior, ThePreviousFileIsNotWritten) {
    const QString ruta = anterior("2004");
    // Read inside a lambda so that the file is closed again before the import opens it.
    const QByteArray antes = [&] {
        QFile f(ruta);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    QString motivo;
    ASSERT_TRUE(corvane::Corva_MAIN::booImportarEjercicioAnterior(ruta, p.rutaTrabajo(), motivo))
        << motivo.toStdString();
    QFile f(ruta);
    f.open(QIODevice::ReadOnly);
    EXPECT_EQ(f.readAll(), antes);
}

TEST_F(EjercicioAnterior, TheDefaultFolderIsASetting) {
    // Without the setting the folder is 2004 beside the program folder; with it, the configured
    // path is returned as written.
    EXPECT_EQ(corvane::Corva_MAIN::strCarpetaEjercicioAnterior(), QDir::cleanPath(carpeta("programa") + "/../2004"));
    common::KMG_FINI::EscribirINI(corvane::Corva_MAIN::strRutaFicheroINI(), "Instalacion", "CarpetaEjercicioAnterior",
                                  "/srv/qrt/2004");
    EXPECT_EQ(corvane::Corva_MAIN::strCarpetaEjercicioAnterior(), "/srv/qrt/2004");
}

}  // namespace
