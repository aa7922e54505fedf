// The error file and the new file beside it that replaces it, with another
// user at work in the error file's folder: nothing of the run ever goes to
// a file or link of theirs, and what is emptied at the start is the user's
// own error file alone.
#include "files/tests/PruebasQuensora.h"

#include "Suplantador.h"

#include "quensora/lib/clsMain.h"
#include "quensora/lib/clsQuensmod.h"
#include "testing/RecordingMessageBoxes.h"
#include "testing/UnprivilegedRun.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

using namespace quensora_pruebas;
using quensora::clsMain;
namespace sup = quensora_test::suplantador;

namespace {

const QByteArray kDelAtacante = QByteArrayLiteral("del atacante\r\n");
constexpr uid_t kOtroUsuario = 65534;

QByteArray contenido(const QString &ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(ilegible)");
}

bool mismoFichero(const QString &a, const QString &b) {
    struct stat sa {
    }, sb{};
    return ::lstat(QFile::encodeName(a).constData(), &sa) == 0 && ::lstat(QFile::encodeName(b).constData(), &sb) == 0 &&
           sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

mode_t derechos(const QString &ruta) {
    struct stat st {};
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 ? (st.st_mode & 07777) : mode_t(07777);
}

class FicheroErrores : public ::testing::Test {
protected:
    void SetUp() override {
        buzon = otra.filePath(QStringLiteral("BUZON.TXT"));
        QFile f(buzon);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(kDelAtacante);
    }
    void TearDown() override { sup::desarmar(); }

    // A run of one good declaration, whose later stages all succeed: two
    // items, the opening and "processed".
    bool ejecutar() {
        run.escribirDatos(
            {reg(QStringLiteral("R01"), {{"MODELO", QStringLiteral("036")}, {"EJERCICIO", QStringLiteral("2005")}}),
             reg(QStringLiteral("R04")), reg(QStringLiteral("R05"), {{"NIF", QStringLiteral("12345678Z")}})});
        clsMain principal(carpetaModimp());
        principal.PrepararProcesador = [](quensora::clsQuensmod &p) {
            p.booValidar = [](core::Coleccion &, core::Coleccion &) { return true; };
            p.booObtenerValoresImpresion = [](core::Coleccion &) { return true; };
            p.booObtenerFicheroPDF = [](core::Coleccion &, core::Coleccion &) { return true; };
            p.booImprimirDeclaracion = [](const QString &, core::Coleccion &) { return true; };
        };
        return principal.booRealizarDeclaraciones(run.parametros());
    }
    QString carpeta() const { return QFileInfo(run.errores()).absolutePath(); }
    void crearVacio(const QString &ruta) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The items of the run, as the main program reads them.
    void esperarItemsDeLaEjecucion() {
        EXPECT_FALSE(QFileInfo(run.errores()).isSymLink());
        EXPECT_FALSE(mismoFichero(run.errores(), buzon));
        const auto items = leerErrores(run.errores());
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].codigo, QStringLiteral("094"));
        EXPECT_EQ(items[1].codigo, QStringLiteral("098"));
    }

    testing_support::ScopedRecordingBoxes boxes;
    QTemporaryDir otra;  // the attacker's own folder
    QString buzon;
    Ejecucion run;
    Registros reg;
};

const std::pair<sup::Cebo, const char *> kCebos[] = {
    {sup::Cebo::Fichero, "a second name of the attacker's file"},
    {sup::Cebo::Enlace, "a link to the attacker's file"},
};

// The name of the new file is taken over the moment it is made: the items
// never reach the attacker's file, the error file never becomes theirs, and
// the run says it failed.
TEST_F(FicheroErrores, AFileOrLinkPutAtTheNewFilesNameAsItIsMadeGetsNothing) {
    for (const auto &[cebo, que] : kCebos) {
        SCOPED_TRACE(que);
        crearVacio(run.errores());
        sup::suplantarAlCrear(carpeta(), run.errores(), cebo, buzon);
        const bool bien = ejecutar();
        const int tomados = sup::suplantados();
        sup::desarmar();
        EXPECT_GE(tomados, 1) << "the run made no file beside the error file";
        EXPECT_FALSE(bien);
        EXPECT_EQ(contenido(buzon), kDelAtacante);
        EXPECT_FALSE(QFileInfo(run.errores()).isSymLink());
        EXPECT_FALSE(mismoFichero(run.errores(), buzon)) << "the error file is the attacker's";
        for (const QString &resto : run.restos()) QFile::remove(run.ruta(resto));
    }
}

// The name the new file once had (hidden, with the process number) is
// guessable: one put there by another user, which the run cannot delete
// (a sticky folder), gets nothing, and the run writes its items all the same.
TEST_F(FicheroErrores, TheOnceGuessableNameBesideTheErrorFileGetsNothing) {
    const QString adivinado = carpeta() + QStringLiteral("/.") + QFileInfo(run.errores()).fileName() +
                              QStringLiteral(".%1.tmp").arg(QCoreApplication::applicationPid());
    for (const auto &[cebo, que] : kCebos) {
        SCOPED_TRACE(que);
        QFile::remove(adivinado);
        if (cebo == sup::Cebo::Fichero) {
            ::chmod(QFile::encodeName(buzon).constData(), 0666);
            ASSERT_EQ(::link(QFile::encodeName(buzon).constData(), QFile::encodeName(adivinado).constData()), 0);
        } else {
            ASSERT_TRUE(QFile::link(buzon, adivinado));
        }
        sup::protegerDeBorrado(adivinado);
        EXPECT_TRUE(ejecutar());
        sup::desarmar();
        EXPECT_EQ(contenido(buzon), kDelAtacante);
        esperarItemsDeLaEjecucion();
    }
}

// Under the usual umask the error file is its owner's alone, whether the
// run found it or made it.
TEST_F(FicheroErrores, TheErrorFileIsItsOwnersAloneUnderTheUsualUmask) {
    const mode_t antes = ::umask(022);
    for (const bool existe : {false, true}) {
        SCOPED_TRACE(existe ? "found, 0644" : "missing");
        QFile::remove(run.errores());
        if (existe) {
            crearVacio(run.errores());
            ::chmod(QFile::encodeName(run.errores()).constData(), 0644);
        }
        EXPECT_TRUE(ejecutar());
        esperarItemsDeLaEjecucion();
        EXPECT_EQ(derechos(run.errores()), mode_t(0600));
        EXPECT_TRUE(run.restos().isEmpty()) << run.restos().join(u' ').toStdString();
    }
    ::umask(antes);
}

// What stands at the error file's path at the start and is not the user's
// own file with that one name keeps its content: neither emptied nor
// written.
TEST_F(FicheroErrores, AnErrorPathThatIsAnotherFilesSecondNameOrAnotherUsersFileIsNotEmptied) {
    // Error records of an earlier run, as the attacker's file holds them.
    ASSERT_TRUE(ejecutar());
    const QByteArray registros = contenido(run.errores());
    ASSERT_FALSE(registros.isEmpty());
    struct Caso {
        const char *que;
        bool soloRoot;
        std::function<void()> preparar;
    };
    const Caso casos[] = {
        {"a second name of another file", false,
         [&] {
             QFile::remove(run.errores());
             QFile f(buzon);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(registros);
             f.close();
             ASSERT_EQ(::link(QFile::encodeName(buzon).constData(), QFile::encodeName(run.errores()).constData()), 0);
         }},
        {"another user's file", true,
         [&] {
             QFile::remove(run.errores());
             QFile f(run.errores());
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             f.write(registros);
             f.close();
             ASSERT_EQ(::chown(QFile::encodeName(run.errores()).constData(), kOtroUsuario, kOtroUsuario), 0);
         }},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.que);
        if (caso.soloRoot && !testing_support::runningAsRoot()) continue;
        caso.preparar();
        EXPECT_FALSE(ejecutar());
        EXPECT_EQ(contenido(run.errores()), registros) << "emptied or written";
    }
}

}  // namespace
