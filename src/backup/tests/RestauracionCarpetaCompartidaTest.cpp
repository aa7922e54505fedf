// A restore in an office's folder that every member of the group can write
// (2770, no sticky bit): a colleague can swap any name the restore makes
// there, plant a record of a restore under a file of the user's, and one
// user may run on two workstations. Nothing of the user's is written or read
// through such a name, a planted record changes nothing, and no workstation
// opens a half-restored set without a word.
#include "FallosSistema.h"
#include "Fixtures.h"
#include "backup/Compresion.h"
#include "backup/RestauracionPendiente.h"
#include "backup/clsGestorCopiaSeguridad.h"
#include "testing/RecordingMessageBoxes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace backup;
using namespace backup_test;

namespace {

constexpr uid_t kOtroUsuario = 65534;  // "nobody"
const char *kVariableRaiz = "CV_DOS_PUESTOS_RAIZ";
const char *kVariableCasa = "CV_DOS_PUESTOS_CASA";

bool esRoot() { return ::geteuid() == 0; }

QByteArray nativo(const QString &ruta) { return QFile::encodeName(ruta); }

bool esEnlace(const QString &ruta) {
    struct stat st {};
    return ::lstat(nativo(ruta).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

mode_t modo(const QString &ruta) {
    struct stat st {};
    return ::lstat(nativo(ruta).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

QString nombreDeUsuario() {
    const struct passwd *pw = ::getpwuid(::geteuid());
    return pw ? QString::fromLocal8Bit(pw->pw_name) : QString::number(::geteuid());
}

// One installation: the office's folder and a user's home with the
// attached documents, under a root that child processes know too.
struct Instalacion {
    Instalacion(const QString &raiz, const QString &casa)
        : trabajo(raiz + QStringLiteral("/trabajo")),
          documentos(casa + QStringLiteral("/_DA")),
          copia(raiz + QStringLiteral("/copias/copia.QRT")),
          referencia(raiz + QStringLiteral("/CorvaR05.MDB")) {}
    QString base() const { return trabajo + QStringLiteral("/CorvaW05.MDB"); }
    QString da() const { return documentos + QStringLiteral("/DA.MDB"); }

    void preparar(clsGestorCopiaSeguridad &g, const QString &idioma, const std::shared_ptr<DialogosGuion> &d) const {
        prepararGestor(g, idioma, trabajo, referencia, da(), d);
    }
    // The clean-up of a start; whether the data may be opened.
    bool limpiar(const QString &idioma = QStringLiteral("C")) const {
        clsGestorCopiaSeguridad g;
        preparar(g, idioma, std::make_shared<DialogosGuion>());
        return g.EliminarRestos();
    }
    bool restaurar() const {
        auto dialogos = std::make_shared<DialogosGuion>();
        dialogos->copiasRestaurar.push_back(copia);
        dialogos->informe = [](const PeticionInforme &) { return true; };
        clsGestorCopiaSeguridad g;
        preparar(g, QStringLiteral("C"), dialogos);
        bool cancelado = true;
        return g.booRestaurar(cancelado) && !cancelado;
    }

    QString trabajo, documentos, copia, referencia;
};

QString cajas(testing_support::ScopedRecordingBoxes &boxes) {
    QStringList t;
    for (const auto &b : boxes->boxes()) t << b.title + QStringLiteral(": ") + b.text;
    return t.join(u'\n');
}

// A backup of the user's data, then the data changed: the old set and the
// restored set differ in both files.
struct Juego {
    QByteArray restauradaBase, restauradoDa, viejaBase, viejoDa;
};

void crearCopia(const Instalacion &c, Juego &j) {
    for (const QString &d : {c.trabajo, c.documentos, QFileInfo(c.copia).absolutePath()}) QDir().mkpath(d);
    // The office's folder: the group reads and writes, new files take its group.
    ASSERT_EQ(::chmod(nativo(c.trabajo).constData(), 02770), 0);
    crearBaseReferencia(c.referencia);
    crearBaseTrabajo(c.base(), {{QStringLiteral("11111111H"), QStringLiteral("ANA")},
                                {QStringLiteral("22222222J"), QStringLiteral("BEA")}});
    ejecutar(c.da(), QStringLiteral("PRAGMA journal_mode=DELETE;\n") + sqlDeCarpeta(datos("documentos")) +
                         QStringLiteral("INSERT INTO REQUERIMIENTO (SECUENCIA, CON_NIF, ALEGACION) VALUES "
                                        "(1, '11111111H', 'PRIMERA');"));
    j.restauradaBase = leer(c.base());
    j.restauradoDa = leer(c.da());
    {
        testing_support::ScopedRecordingBoxes boxes;
        auto dialogos = std::make_shared<DialogosGuion>();
        dialogos->copiasNuevas.push_back(c.copia);
        clsGestorCopiaSeguridad g;
        c.preparar(g, QStringLiteral("C"), dialogos);
        QString fichero;
        bool cancelado = true;
        ASSERT_TRUE(g.booSalvar(fichero, cancelado) && !cancelado) << cajas(boxes).toStdString();
    }
    ejecutar(c.base(), QStringLiteral("DELETE FROM DECLARANTES; DELETE FROM PERSONAS WHERE NIF = '11111111H';"));
    ejecutar(c.da(), QStringLiteral("UPDATE REQUERIMIENTO SET ALEGACION = 'CAMBIADA';"));
    j.viejaBase = leer(c.base());
    j.viejoDa = leer(c.da());
    ASSERT_NE(j.viejaBase, j.restauradaBase);
    ASSERT_NE(j.viejoDa, j.restauradoDa);
}

// Everything but the two data files goes; they get the old bytes back as
// new files (no second name of them stays from an earlier round).
void reponer(const Instalacion &c, const Juego &j) {
    for (const QString &carpeta : {c.trabajo, c.documentos}) {
        QDir(carpeta + QStringLiteral("/_bak")).removeRecursively();
        for (const QFileInfo &f : QDir(carpeta).entryInfoList(QDir::Files | QDir::System | QDir::Hidden))
            QFile::remove(f.filePath());
    }
    escribir(c.base(), j.viejaBase);
    escribir(c.da(), j.viejoDa);
}

// The report is shown the user's documents the backup holds; after the
// restore, the final message can name where the replaced files are kept:
// each numbered copy made, holding the old bytes.
TEST(CopiasAnteriores, TheRestoreNamesTheNumberedCopiesThatKeepWhatWasThere) {
    for (const QString &idioma : {QStringLiteral("C"), QStringLiteral("E")}) {
        QTemporaryDir raiz;
        const Instalacion c(raiz.path(), raiz.filePath(QStringLiteral("casa")));
        Juego j;
        ASSERT_NO_FATAL_FAILURE(crearCopia(c, j));
        testing_support::ScopedRecordingBoxes boxes;
        auto dialogos = std::make_shared<DialogosGuion>();
        dialogos->copiasRestaurar.push_back(c.copia);
        // The report is given the backup's documents, as extracted.
        QByteArray documentos;
        dialogos->informe = [&](const PeticionInforme &peticion) {
            documentos = leer(peticion.strBDD);
            return true;
        };
        clsGestorCopiaSeguridad g;
        c.preparar(g, idioma, dialogos);
        EXPECT_TRUE(g.strCopiasAnteriores().isEmpty());
        bool cancelado = true;
        ASSERT_TRUE(g.booRestaurar(cancelado) && !cancelado) << cajas(boxes).toStdString();
        EXPECT_EQ(documentos, j.restauradoDa);
        const QString texto = g.strCopiasAnteriores();
        const QMap<QString, QByteArray> viejos = {{c.base(), j.viejaBase}, {c.da(), j.viejoDa}};
        for (auto it = viejos.cbegin(); it != viejos.cend(); ++it) {
            const QString copia = copiaNumeradaMasReciente(it.key());
            ASSERT_FALSE(copia.isEmpty()) << it.key().toStdString();
            EXPECT_EQ(leer(copia), it.value()) << copia.toStdString();
            EXPECT_TRUE(texto.contains(copia)) << texto.toStdString();
        }
        EXPECT_TRUE(texto.startsWith(idioma == u"E" ? QStringLiteral("Lehen zegoena") : QStringLiteral("Lo que había")))
            << texto.toStdString();
    }
}

// What a colleague puts at a name just made.
enum class Sustituto { EnlaceAlPrivado, SegundoNombreDelPrivado, FicheroDeOtroUsuario };

struct CasoSustitucion {
    Sustituto sustituto;
    const char *nombre;
};

void PrintTo(const CasoSustitucion &caso, std::ostream *os) { *os << caso.nombre; }

class NombreSustituido : public ::testing::TestWithParam<CasoSustitucion> {};

// Every name the restore makes in the data folders, found by a restore that
// nobody disturbs, is swapped in turn right after it is made.
TEST_P(NombreSustituido, NothingOfTheUsersIsWrittenOrReadThroughItAndNoSuccessWithoutTheFiles) {
    const CasoSustitucion caso = GetParam();
    if (caso.sustituto == Sustituto::FicheroDeOtroUsuario && !esRoot())
        GTEST_SKIP() << "making a file of another user needs root";
    fallos::Desarmar desarmar;
    QTemporaryDir raiz;
    const Instalacion c(raiz.path(), raiz.filePath(QStringLiteral("casa")));
    Juego j;
    ASSERT_NO_FATAL_FAILURE(crearCopia(c, j));
    // The user's private file in her home.
    const QString privado = raiz.filePath(QStringLiteral("casa/privado.odt"));
    const QByteArray bytesPrivados = "la tesis de la usuaria, solo suya";
    escribir(privado, bytesPrivados);
    ASSERT_EQ(::chmod(nativo(privado).constData(), 0600), 0);
    struct stat stPrivado {};
    ASSERT_EQ(::stat(nativo(privado).constData(), &stPrivado), 0);

    const auto enCarpetaDeDatos = [&](const std::string &ruta) {
        const QString r = QFile::decodeName(ruta.c_str());
        return r.startsWith(c.trabajo + u'/') || r.startsWith(c.documentos + u'/');
    };
    std::vector<std::string> nombres;
    {
        testing_support::ScopedRecordingBoxes boxes;
        fallos::trasCrearNombre([&](const std::string &ruta) {
            if (enCarpetaDeDatos(ruta)) nombres.push_back(ruta);
        });
        ASSERT_TRUE(c.restaurar()) << cajas(boxes).toStdString();
        fallos::trasCrearNombre(nullptr);
    }
    ASSERT_FALSE(nombres.empty());

    const auto sustituir = [&](const std::string &ruta) {
        const std::string aparte = ruta + ".otro";
        switch (caso.sustituto) {
        case Sustituto::EnlaceAlPrivado: ASSERT_EQ(::symlink(nativo(privado).constData(), aparte.c_str()), 0); break;
        case Sustituto::SegundoNombreDelPrivado:
            ASSERT_EQ(::link(nativo(privado).constData(), aparte.c_str()), 0);
            break;
        case Sustituto::FicheroDeOtroUsuario:
            escribir(QFile::decodeName(aparte.c_str()), "lo que pone el otro usuario");
            ASSERT_EQ(::chown(aparte.c_str(), kOtroUsuario, static_cast<gid_t>(-1)), 0);
            break;
        }
        ASSERT_EQ(::rename(aparte.c_str(), ruta.c_str()), 0);
    };
    for (size_t k = 0; k < nombres.size(); ++k) {
        const QString nombre = QFile::decodeName(nombres[k].c_str());
        SCOPED_TRACE(QStringLiteral("name %1 of %2: %3").arg(k + 1).arg(nombres.size()).arg(nombre).toStdString());
        ASSERT_NO_FATAL_FAILURE(reponer(c, j));
        testing_support::ScopedRecordingBoxes boxes;
        size_t hechos = 0;
        fallos::contarAperturasDe(stPrivado.st_dev, stPrivado.st_ino);
        fallos::trasCrearNombre([&](const std::string &ruta) {
            if (enCarpetaDeDatos(ruta) && hechos++ == k) sustituir(ruta);
        });
        const bool hecho = c.restaurar();
        fallos::trasCrearNombre(nullptr);
        const int aperturas = fallos::aperturasContadas();
        fallos::desarmar();
        ASSERT_GT(hechos, k) << "the restore made fewer names than undisturbed";

        EXPECT_EQ(leer(privado), bytesPrivados);
        EXPECT_EQ(modo(privado), 0600u);
        EXPECT_EQ(aperturas, 0) << "the private file was opened through the swapped name";
        for (const QString &f : {c.base(), c.da()}) EXPECT_FALSE(esEnlace(f)) << f.toStdString();
        const QByteArray base = leer(c.base()), da = leer(c.da());
        if (hecho) {
            EXPECT_EQ(base, j.restauradaBase) << "success told without the restored working database";
            EXPECT_EQ(da, j.restauradoDa) << "success told without the restored documents";
            EXPECT_EQ(boxes->count(), 0) << cajas(boxes).toStdString();
        } else {
            // Undone, and the user told why.
            EXPECT_EQ(base, j.viejaBase);
            EXPECT_EQ(da, j.viejoDa);
            EXPECT_EQ(boxes->count(), 1) << cajas(boxes).toStdString();
        }
        // The next start finds one whole set and leaves the private file be.
        boxes->clear();
        c.limpiar();
        const bool vieja = leer(c.base()) == j.viejaBase && leer(c.da()) == j.viejoDa;
        const bool restaurada = leer(c.base()) == j.restauradaBase && leer(c.da()) == j.restauradoDa;
        EXPECT_TRUE(vieja || restaurada) << cajas(boxes).toStdString();
        EXPECT_EQ(leer(privado), bytesPrivados);
        EXPECT_EQ(modo(privado), 0600u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, NombreSustituido,
    ::testing::Values(CasoSustitucion{Sustituto::EnlaceAlPrivado, "LinkToAPrivateFile"},
                      CasoSustitucion{Sustituto::SegundoNombreDelPrivado, "SecondNameOfAPrivateFile"},
                      CasoSustitucion{Sustituto::FicheroDeOtroUsuario, "FileOfAnotherUser"}),
    [](const ::testing::TestParamInfo<CasoSustitucion> &info) { return std::string(info.param.nombre); });

// A record planted under a file of the user's that others can write: a
// valid record whose undoing would delete the user's earlier copy
// "_bak/DA1.BAK" and her working database.
enum class Plantado { Renombrado, SegundoNombreDeFicheroDelGrupo, SegundoNombreDeFicheroPropio };

struct CasoPlantado {
    Plantado como;
    const char *nombre;
};

void PrintTo(const CasoPlantado &caso, std::ostream *os) { *os << caso.nombre; }

class RegistroPlantado : public ::testing::TestWithParam<CasoPlantado> {};

TEST_P(RegistroPlantado, ChangesNothingAndTellsTheUser) {
    const CasoPlantado caso = GetParam();
    const QString idioma = static_cast<int>(caso.como) % 2 ? QStringLiteral("E") : QStringLiteral("C");
    QTemporaryDir raiz;
    Instalacion c(QFileInfo(raiz.path()).canonicalFilePath(),
                  QFileInfo(raiz.path()).canonicalFilePath() + QStringLiteral("/casa"));
    for (const QString &d : {c.trabajo, c.documentos, c.documentos + QStringLiteral("/_bak")}) QDir().mkpath(d);
    ASSERT_EQ(::chmod(nativo(c.trabajo).constData(), 02770), 0);
    escribir(c.base(), "la base de trabajo de la oficina");
    escribir(c.da(), "los documentos de la usuaria");
    const QString copiaAnterior = c.documentos + QStringLiteral("/_bak/DA1.BAK");
    escribir(copiaAnterior, "la copia anterior de sus documentos");

    // Undone, this record removes the working database as made by the
    // restore, and the numbered copy as made for nothing.
    RestauracionPendiente r;
    const QByteArray base = leer(c.base());
    r.entradas << entradaPendiente(c.base(), c.trabajo + QStringLiteral("/QRT00000000000000A1.tmp"), {}, base.size(),
                                   compresion::Crc32::of(base))
               << entradaPendiente(c.da(), c.documentos + QStringLiteral("/QRT00000000000000B2.tmp"), copiaAnterior, 7,
                                   compresion::Crc32::of("otra co"));
    const QString borrador = raiz.filePath(QStringLiteral("borrador"));
    QDir().mkpath(borrador);
    ASSERT_TRUE(escribirRegistroPendiente(borrador, r));
    const QByteArray texto = leer(rutaRegistroPendiente(borrador));

    // A file of the user's in the shared folder, as she leaves them.
    const QString suyo = c.trabajo + QStringLiteral("/CorvaW05.MDB.lck");
    escribir(suyo, {});
    const mode_t modoSuyo = caso.como == Plantado::SegundoNombreDeFicheroPropio ? 0640 : 0660;
    ASSERT_EQ(::chmod(nativo(suyo).constData(), modoSuyo), 0);
    const QString registro = rutaRegistroPendiente(c.trabajo);
    if (caso.como == Plantado::Renombrado)
        ASSERT_EQ(::rename(nativo(suyo).constData(), nativo(registro).constData()), 0);
    else
        ASSERT_EQ(::link(nativo(suyo).constData(), nativo(registro).constData()), 0);
    escribir(registro, texto);
    ASSERT_EQ(modo(registro), modoSuyo);

    testing_support::ScopedRecordingBoxes boxes;
    const QMap<QString, QByteArray> antes = [&] {
        QMap<QString, QByteArray> m;
        for (const QString &f : {c.base(), c.da(), copiaAnterior, registro}) m.insert(f, leer(f));
        return m;
    }();
    EXPECT_TRUE(c.limpiar(idioma));
    for (auto it = antes.cbegin(); it != antes.cend(); ++it)
        EXPECT_EQ(leer(it.key()), it.value()) << it.key().toStdString();
    EXPECT_TRUE(QDir(c.trabajo).entryList({QStringLiteral("RESTAURACION_*")}, QDir::AllEntries).size() == 1)
        << "the record is left where it was";
    ASSERT_EQ(boxes->count(), 1) << cajas(boxes).toStdString();
    const QString aviso = boxes->boxes().front().text;
    EXPECT_EQ(boxes->boxes().front().title,
              idioma == u"E" ? QStringLiteral("Berreskuratu") : QStringLiteral("Restaurar"));
    EXPECT_TRUE(aviso.contains(registro)) << aviso.toStdString();
    EXPECT_TRUE(aviso.contains(idioma == u"E" ? QStringLiteral("ez da fitxategirik ukitu")
                                              : QStringLiteral("no se ha tocado ningún fichero")))
        << aviso.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RegistroPlantado,
    ::testing::Values(CasoPlantado{Plantado::Renombrado, "AGroupWritableFileRenamed"},
                      CasoPlantado{Plantado::SegundoNombreDeFicheroDelGrupo, "ASecondNameOfAGroupWritableFile"},
                      CasoPlantado{Plantado::SegundoNombreDeFicheroPropio, "ASecondNameOfAnOwnerOnlyFile"}),
    [](const ::testing::TestParamInfo<CasoPlantado> &info) { return std::string(info.param.nombre); });

// The child process: the restore of workstation "puesto1", killed as it is
// about to rename the second file into place.
TEST(DosPuestosHijo, RestoresUntilKilledBetweenTheRenames) {
    const QString raiz = qEnvironmentVariable(kVariableRaiz);
    if (raiz.isEmpty()) GTEST_SKIP() << "helper of the two-workstation test";
    const Instalacion c(raiz, qEnvironmentVariable(kVariableCasa));
    testing_support::ScopedRecordingBoxes boxes;
    fallos::fingirEquipo(QStringLiteral("puesto1"));
    fallos::matarAlRenombrarA(c.da());
    const bool hecho = c.restaurar();
    fallos::desarmar();
    ASSERT_TRUE(hecho) << cajas(boxes).toStdString();
}

// One user on two workstations, the second with the same home folder as
// the first or another one.
class DosPuestos : public ::testing::TestWithParam<bool> {};

TEST_P(DosPuestos, TheOtherWorkstationLeavesTheRecordAndOpensNoMixedSet) {
    const bool mismaCasa = GetParam();
    fallos::Desarmar desarmar;
    QTemporaryDir dir;
    const QString raiz = QFileInfo(dir.path()).canonicalFilePath();
    const Instalacion puesto1(raiz, raiz + QStringLiteral("/casa1"));
    const Instalacion puesto2(raiz, raiz + (mismaCasa ? QStringLiteral("/casa1") : QStringLiteral("/casa2")));
    Juego j;
    fallos::fingirEquipo(QStringLiteral("puesto1"));
    ASSERT_NO_FATAL_FAILURE(crearCopia(puesto1, j));
    if (!mismaCasa) {
        QDir().mkpath(puesto2.documentos);
        escribir(puesto2.da(), j.viejoDa);
    }
    const Hijo hijo = lanzarHijo(QStringLiteral("DosPuestosHijo.RestoresUntilKilledBetweenTheRenames"),
                                 {{QString::fromLatin1(kVariableRaiz), raiz},
                                  {QString::fromLatin1(kVariableCasa), raiz + QStringLiteral("/casa1")}});
    ASSERT_TRUE(hijo.terminado);
    const QString &salida = hijo.salida;
    ASSERT_TRUE(hijo.matado) << salida.toStdString();
    ASSERT_TRUE(salida.contains(QStringLiteral("MUERTE AL RENOMBRAR A"))) << salida.toStdString();
    // A mixed set: the working database restored, the documents not yet.
    ASSERT_EQ(leer(puesto1.base()), j.restauradaBase);
    ASSERT_EQ(leer(puesto1.da()), j.viejoDa);

    const auto contenido = [&] {
        QMap<QString, QByteArray> m;
        for (const QString &carpeta : {puesto1.trabajo, puesto1.documentos, puesto2.documentos})
            for (const QString &f : ficherosDe(carpeta)) m.insert(carpeta + u'/' + f, leer(carpeta + u'/' + f));
        return m;
    };
    const QMap<QString, QByteArray> antes = contenido();
    {
        // The second workstation starts first.
        fallos::fingirEquipo(QStringLiteral("puesto2"));
        testing_support::ScopedRecordingBoxes boxes;
        EXPECT_FALSE(puesto2.limpiar(QStringLiteral("E"))) << "the data opened half restored";
        EXPECT_EQ(contenido(), antes);
        EXPECT_TRUE(QFileInfo::exists(rutaRegistroPendiente(puesto1.trabajo)));
        ASSERT_EQ(boxes->count(), 1) << cajas(boxes).toStdString();
        const QString aviso = boxes->boxes().front().text;
        EXPECT_TRUE(aviso.contains(QStringLiteral("puesto1"))) << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(nombreDeUsuario())) << aviso.toStdString();
        EXPECT_TRUE(aviso.contains(QStringLiteral("ekipo horretan"))) << aviso.toStdString();
    }
    {
        // Then the first one resolves it, and says so.
        fallos::fingirEquipo(QStringLiteral("puesto1"));
        testing_support::ScopedRecordingBoxes boxes;
        EXPECT_TRUE(puesto1.limpiar());
        EXPECT_EQ(boxes->count(), 1) << cajas(boxes).toStdString();
        const QByteArray base = leer(puesto1.base()), da = leer(puesto1.da());
        EXPECT_TRUE((base == j.viejaBase && da == j.viejoDa) || (base == j.restauradaBase && da == j.restauradoDa));
        EXPECT_FALSE(QFileInfo::exists(rutaRegistroPendiente(puesto1.trabajo)));
    }
}

INSTANTIATE_TEST_SUITE_P(Casas, DosPuestos, ::testing::Bool(), [](const ::testing::TestParamInfo<bool> &info) {
    return info.param ? std::string("SameHomeFolder") : std::string("AnotherHomeFolder");
});

}  // namespace
