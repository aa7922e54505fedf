// The backup and restore commands over a copy of the working database, with
// the workstation sharing of a real network-control database and a
// recording backup manager.

#include "corvane/lib/Corva_MAIN_Copias.h"

#include "ProgramaPrueba.h"
#include "PuestoPrueba.h"
#include "RedCompartida.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/Corva_MAIN_Dialogos.h"
#include "corvane/lib/clsGestorRed.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

namespace G = corvane::VarGlobal;
using namespace corvane::Corva_MAIN;

// Records what the commands set and did, and answers as told.
struct Registro {
    // One string per added file, its parts joined by "|": subfolder and file name, and for an
    // annex the full path as a third part. Refused files are listed too, in call order, which the
    // comparisons with whole lists rely on.
    QStringList ficheros;
    QString clave, modelo, ruta, bdLectura, fIni, idioma;
    int16_t ejercicio = 0;
    QStringList consultas;
    // Starts as true so that an expectation of false also proves that anotar ran: a command that
    // never reached booSalvar or booRestaurar would leave it true.
    bool bdAbiertaDurante = true;
    int creados = 0;
    bool restosEliminados = false;
    QStringList carpetasRestos;
};

// The factory gives this object away to the command, so what it sees is kept in the fixture's
// Registro, held by reference, where the test can still read it afterwards.
class GestorGrabado : public corvane::GestorCopiaSeguridad {
public:
    GestorGrabado(Registro &r, bool ok, bool cancelado, std::function<void()> restaurar)
        : m_r(r), m_ok(ok), m_cancelado(cancelado), m_restaurar(std::move(restaurar)) {}
    bool booAgregarFichero(const QString &sub, const QString &archivo) override {
        m_r.ficheros.append(sub + "|" + archivo);
        return agregar;
    }
    bool booAgregarAnexo(const QString &sub, const QString &archivo, const QString &ruta) override {
        m_r.ficheros.append(sub + "|" + archivo + "|" + ruta);
        return agregar;
    }
    // Does not go through anotar: just the path and the folder list are taken here, and the other
    // settings in the record stay as an earlier backup or restore left them.
    bool EliminarRestos(const QStringList &carpetas) override {
        m_r.restosEliminados = true;
        m_r.ruta = strRuta;
        m_r.carpetasRestos = carpetas;
        return true;
    }
    // The path is filled in even when the answer is a failure or a cancellation, so a command that
    // showed it without looking at both answers would produce a box the tests do not expect.
    bool booSalvar(QString &fichero, bool &cancelado) override {
        anotar();
        fichero = "/copias/corvane.bak";
        cancelado = m_cancelado;
        return m_ok;
    }
    bool booRestaurar(bool &cancelado) override {
        anotar();
        // The callback plays the part of the files being replaced. It runs after anotar, so the
        // state of the database is noted first, and is skipped on failure, on cancellation or when
        // the test gave none.
        if (m_ok && !m_cancelado && m_restaurar) m_restaurar();
        cancelado = m_cancelado;
        return m_ok;
    }
    bool agregar = true;

private:
    // The settings are read at the moment of saving or restoring, not in the constructor, because
    // the command sets them on the manager after the factory has returned it.
    void anotar() {
        m_r.clave = strClave;
        m_r.modelo = strModelo;
        m_r.ruta = strRuta;
        m_r.bdLectura = strBDLectura;
        m_r.fIni = strFIni;
        m_r.idioma = strIdioma;
        m_r.ejercicio = intEjercicio;
        m_r.consultas = colConsultas;
        m_r.bdAbiertaDurante = G::objBDEscritura->Dtb() != nullptr;
    }
    Registro &m_r;
    bool m_ok, m_cancelado;
    std::function<void()> m_restaurar;
};

class Copias : public ::testing::Test {
protected:
    Copias() {
        G::setCarpetaPrograma(programa.path());
        corvane_test::UnirseARedCompartida(p.carpeta(), corvane_test::rutaInstalada("plantillas/TvokRED.MDB"));
        p.boxes->clear();
    }
    // The installed functions and the program folder outlive a test. The factory captures this, so
    // leaving it in place would let a later command write into a destroyed fixture.
    ~Copias() override {
        corvane::InstalarFabricaCopiaSeguridad({});
        corvane::InstalarRutaDocumentos({});
        G::setCarpetaPrograma({});
    }
    // Can be called again within a test to change the answers. The arguments are captured by copy
    // because the factory runs long after this call has returned. The record is not reset, so its
    // file list keeps growing until a test clears it.
    void gestor(bool ok, bool cancelado, std::function<void()> restaurar = {}, bool agregar = true) {
        corvane::InstalarFabricaCopiaSeguridad([=, this] {
            ++registro.creados;
            auto g = std::make_unique<GestorGrabado>(registro, ok, cancelado, restaurar);
            g->agregar = agregar;
            return g;
        });
    }
    // The working database answers a query.
    bool bdUtilizable() { return p.valor("SELECT COUNT(*) FROM PERSONAS") != ""; }
    QString texto(int numero) { return strObtenerMensaje("PAN", numero, "C"); }

    // Declared before p: members are destroyed in reverse order, so the program folder still
    // exists while p is being torn down.
    QTemporaryDir programa;
    corvane_test::ProgramaPrueba p;
    Registro registro;
};

TEST_F(Copias, ABackupIsMadeWithTheWorkingDatabaseClosedAndItsPathIsShown) {
    gestor(true, false);
    HacerCopiaSeguridad("C", "Orbeldia - Modelo 037", false);
    ASSERT_EQ(p.boxes->count(), 1);
    EXPECT_EQ(p.boxes->last().text, texto(7) + " /copias/corvane.bak");
    EXPECT_EQ(p.boxes->last().title, "Orbeldia - Modelo 037");
    // The part before the bar is empty because the working database is added without a subfolder.
    // With no documents path installed it is the whole list.
    EXPECT_EQ(registro.ficheros, QStringList({"|CorvaW05.MDB"}));
    EXPECT_EQ(registro.clave, kClaveCopiaSeguridad);
    EXPECT_EQ(registro.modelo, "036");
    EXPECT_EQ(registro.ejercicio, 2005);
    EXPECT_EQ(registro.ruta, p.carpeta());
    EXPECT_FALSE(registro.bdAbiertaDurante);
    EXPECT_TRUE(bdUtilizable());
}

TEST_F(Copias, TheAttachedDocumentsDatabaseIsBackedUpAndRestoredWithTheData) {
    const QString documentos = programa.filePath("datos/_DA/DA.MDB");
    corvane::InstalarRutaDocumentos([=] { return documentos; });
    gestor(true, false);
    HacerCopiaSeguridad("C", "Orbeldia", false);
    const QStringList ambos = {"|CorvaW05.MDB", "_DA|DA.MDB|" + documentos};
    EXPECT_EQ(registro.ficheros, ambos);
    EXPECT_EQ(registro.bdLectura, programa.filePath("CorvaR05.MDB"));
    // Without this the restore would append to the two entries of the backup and the comparison
    // would see four.
    registro.ficheros.clear();
    RecuperarCopiaSeguridad("C", "Orbeldia", false);
    EXPECT_EQ(registro.ficheros, ambos);
    // The start-up clears what killed runs left beside both.
    registro.ficheros.clear();
    EliminarRestosCopias(QStringLiteral("C"));
    EXPECT_TRUE(registro.restosEliminados);
    EXPECT_EQ(registro.ficheros, ambos);
    EXPECT_EQ(registro.ruta, p.carpeta());
}

TEST_F(Copias, OutcomesOfABackup) {
    struct Caso {
        bool ok, cancelado, agregar;
        int mensaje;  // 0: no box
    };
    // A cancelled backup is silent even though the manager answers ok, a failed one shows message
    // 9, and a refused file ends without a box, so not even the success text of message 7 may
    // appear.
    for (const Caso &c : {Caso{true, true, true, 0}, Caso{false, false, true, 9}, Caso{true, false, false, 0}}) {
        p.boxes->clear();
        gestor(c.ok, c.cancelado, {}, c.agregar);
        HacerCopiaSeguridad("C", "t", false);
        if (c.mensaje == 0)
            EXPECT_EQ(p.boxes->count(), 0);
        else
            EXPECT_EQ(p.boxes->last().text, texto(c.mensaje));
        EXPECT_TRUE(bdUtilizable());
    }
}

TEST_F(Copias, AnotherRunningWorkstationRefusesTheBackup) {
    corvane_test::Puesto otro(programa.path(), p.carpeta());
    // The second workstation must have answered before the backup is tried, otherwise there would
    // be nobody to refuse it for.
    ASSERT_TRUE(otro.enviar("init").startsWith("OK"));
    gestor(true, false);
    HacerCopiaSeguridad("E", "t", false);
    ASSERT_EQ(p.boxes->count(), 1);
    EXPECT_EQ(p.boxes->last().text, strObtenerMensaje("PAN", 6, "E"));
    // The refusal comes before a manager is asked for, so no backup can have been started.
    EXPECT_EQ(registro.creados, 0);
    EXPECT_TRUE(bdUtilizable());
    EXPECT_TRUE(G::objGestorRed->booBloquear("DECLARANTE", "12345678Z")) << "still connected shared";
}

TEST_F(Copias, OpenWindowsRefuseBackupAndRestore) {
    gestor(true, false);
    HacerCopiaSeguridad("C", "t", true);
    RecuperarCopiaSeguridad("C", "t", true);
    ASSERT_EQ(p.boxes->count(), 2);
    EXPECT_EQ(p.boxes->last().text, texto(kMensajeVentanasAbiertas));
    // If the message were missing from the database both sides of the comparison above would be
    // empty and still match.
    EXPECT_FALSE(texto(kMensajeVentanasAbiertas).isEmpty());
    EXPECT_EQ(registro.creados, 0);
    EXPECT_TRUE(bdUtilizable());
}

TEST_F(Copias, AfterARestoreTheWorkingDatabaseHoldsTheRestoredData) {
    // The backup holds a person the current data does not.
    const QString copia = programa.filePath("restaurada.MDB");
    ASSERT_TRUE(QFile::copy(p.rutaTrabajo(), copia));
    {
        // The inner block closes this connection before the copy is used as the backup.
        database::clsInterfazAlmacDAO36 bd;
        ASSERT_TRUE(bd.booConectar(copia, false, false));
        ASSERT_TRUE(
            bd.booEjecutarSQL("INSERT INTO PERSONAS (NIF, NOM) VALUES ('12345678Z', 'RESTAURADA')", true, true));
    }
    const QString destino = p.rutaTrabajo();
    gestor(true, false, [=] {
        // QFile::copy does not overwrite an existing file, so the working database has to go
        // first.
        QFile::remove(destino);
        QFile::copy(copia, destino);
    });
    RecuperarCopiaSeguridad("C", "t", false);
    ASSERT_EQ(p.boxes->count(), 1);
    EXPECT_EQ(p.boxes->last().text, texto(8));
    EXPECT_EQ(p.valor("SELECT NOM FROM PERSONAS WHERE NIF = '12345678Z'"), "RESTAURADA");
    EXPECT_EQ(registro.consultas, QStringList({"RESUMEN_DECLARANTES"}));
    EXPECT_EQ(registro.bdLectura, programa.path() + "/CorvaR05.MDB");
    EXPECT_TRUE(registro.fIni.endsWith("/Corvane.INI"));
    EXPECT_FALSE(registro.bdAbiertaDurante);

    p.boxes->clear();
    // Now the restore fails and no callback is given: the user gets message 10 and the command
    // must still reopen the database.
    gestor(false, false);
    RecuperarCopiaSeguridad("C", "t", false);
    EXPECT_EQ(p.boxes->last().text, texto(10));
    EXPECT_TRUE(bdUtilizable());
}

// A colleague's restore replaces the office's working database: this
// user is told once, at the next start, in her language; her own restore
// is no news to her.
TEST_F(Copias, DataReplacedByAColleagueAreToldOnceAtTheNextStart) {
    const QString datos = p.rutaTrabajo();
    // Puts an identical copy in place by renaming it over the working database. The contents stay
    // the same, so a notice cannot come from comparing the data.
    const auto sustituir = [&] {
        const QString nueva = datos + ".nueva";
        QFile::remove(nueva);
        ASSERT_TRUE(QFile::copy(datos, nueva));
        ASSERT_EQ(std::rename(QFile::encodeName(nueva).constData(), QFile::encodeName(datos).constData()), 0);
    };
    AvisarDatosCompartidosSustituidos("C");
    AvisarDatosCompartidosSustituidos("C");
    EXPECT_EQ(p.boxes->count(), 0) << "the first start only remembers the data";

    sustituir();
    for (const char *idioma : {"E", "C"}) {
        SCOPED_TRACE(idioma);
        p.boxes->clear();
        AvisarDatosCompartidosSustituidos(idioma);
        ASSERT_EQ(p.boxes->count(), 1);
        const QString texto = p.boxes->last().text;
        // Just the first 20 characters are compared, since the shown text has the two paths filled
        // in further on. The check for "%" below makes sure no placeholder was left over.
        EXPECT_TRUE(texto.startsWith(strObtenerMensaje("PAN", kMensajeDatosSustituidos, idioma).left(20)))
            << texto.toStdString();
        EXPECT_TRUE(texto.contains(datos)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(p.carpeta() + "/_bak")) << texto.toStdString();
        EXPECT_FALSE(texto.contains(u'%')) << texto.toStdString();
        p.boxes->clear();
        AvisarDatosCompartidosSustituidos(idioma);
        EXPECT_EQ(p.boxes->count(), 0) << "told once";
        // Prepares the next round. After the last round one replacement is still untold, and the
        // call after the loop uses it up so that it is not mistaken for the user's own restore.
        sustituir();
    }

    // The user's own restore puts new data in place: nothing to tell.
    AvisarDatosCompartidosSustituidos("C");
    gestor(true, false, sustituir);
    RecuperarCopiaSeguridad("C", "t", false);
    // Removes the box of the restore itself, so the count of zero speaks for the notice alone.
    p.boxes->clear();
    AvisarDatosCompartidosSustituidos("C");
    EXPECT_EQ(p.boxes->count(), 0);
}

}  // namespace
