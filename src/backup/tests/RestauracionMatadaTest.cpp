// A restore killed at any step, then the clean-up every start runs: the
// working database and the attached documents' database are both the old
// ones or both the restored ones, byte for byte, and no numbered copy in
// "_bak" is a second name of a live file.
#include "FallosSistema.h"
#include "Fixtures.h"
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

#include <sys/stat.h>

using namespace backup;
using namespace backup_test;

namespace {

const QString kClave = QStringLiteral("CENSO 036 2005");
const char *kVariableRaiz = "CV_RESTAURACION_MATADA_RAIZ";
const char *kVariableMuerte = "CV_RESTAURACION_MATADA_EN";

// The folders of one run, under a root both processes know.
struct Carpetas {
    explicit Carpetas(const QString &raiz)
        : trabajo(raiz + QStringLiteral("/trabajo")),
          documentos(raiz + QStringLiteral("/usuario/_DA")),
          copia(raiz + QStringLiteral("/copias/copia.QRT")),
          referencia(raiz + QStringLiteral("/CorvaR05.MDB")) {}
    QString base() const { return trabajo + QStringLiteral("/CorvaW05.MDB"); }
    QString da() const { return documentos + QStringLiteral("/DA.MDB"); }
    QString trabajo, documentos, copia, referencia;
};

void preparar(clsGestorCopiaSeguridad &g, const Carpetas &c, const QString &idioma,
              const std::shared_ptr<DialogosGuion> &dialogos) {
    g.strIdioma = idioma;
    g.strClave = kClave;
    g.strRuta = c.trabajo;
    g.strModelo = QStringLiteral("036");
    g.intEjercicio = 2005;
    g.strBDLectura = c.referencia;
    g.colConsultas->Add(QStringLiteral("RESUMEN_DECLARANTES"));
    g.usarDialogos(dialogos);
    g.booAgregarFichero({}, QStringLiteral("CorvaW05.MDB"));
    g.booAgregarAnexo(QStringLiteral("_DA"), QStringLiteral("DA.MDB"), c.da());
}

// The names in "_bak" that are a second name of either live file.
QStringList segundosNombres(const Carpetas &c) {
    QStringList out;
    for (const QString &vivo : {c.base(), c.da()}) {
        struct stat v {};
        if (::stat(QFile::encodeName(vivo).constData(), &v) != 0) continue;
        for (const QString &carpeta : {c.trabajo + QStringLiteral("/_bak"), c.documentos + QStringLiteral("/_bak")}) {
            for (const QFileInfo &f : QDir(carpeta).entryInfoList(QDir::Files)) {
                struct stat b {};
                if (::stat(QFile::encodeName(f.filePath()).constData(), &b) == 0 && b.st_ino == v.st_ino &&
                    b.st_dev == v.st_dev)
                    out << f.filePath();
            }
        }
    }
    return out;
}

QStringList restosDe(const Carpetas &c) {
    QStringList out;
    for (const QString &carpeta : {c.trabajo, c.documentos})
        for (const QString &f : ficherosDe(carpeta))
            if ((f.contains(QStringLiteral("QRT")) && f.contains(QStringLiteral(".tmp"))) ||
                f.contains(QStringLiteral("RESTAURACION")) || f.contains(QStringLiteral(".cvprobe")))
                out << f;
    return out;
}

}  // namespace

// The child process: restores the backup and is killed at the chosen call.
TEST(RestauracionMatadaHijo, RestoresUntilKilled) {
    const QString raiz = qEnvironmentVariable(kVariableRaiz);
    if (raiz.isEmpty()) GTEST_SKIP() << "helper of the killed-restore test";
    const Carpetas c(raiz);
    testing_support::ScopedRecordingBoxes boxes;
    auto dialogos = std::make_shared<DialogosGuion>();
    dialogos->copiasRestaurar.push_back(c.copia);
    dialogos->informe = [](const PeticionInforme &) { return true; };
    clsGestorCopiaSeguridad g;
    preparar(g, c, QStringLiteral("C"), dialogos);
    fallos::matarEnLlamada(qEnvironmentVariableIntValue(kVariableMuerte));
    bool cancelado = true;
    const bool hecho = g.booRestaurar(cancelado);
    fallos::matarEnLlamada(0);
    ASSERT_TRUE(hecho && !cancelado);
}

TEST(RestauracionMatada, EveryKillLeavesOneWholeSetAndNoSecondNameAfterTheCleanUp) {
    QTemporaryDir raiz;
    const Carpetas c(raiz.path());
    for (const QString &d : {c.trabajo, c.documentos, QFileInfo(c.copia).absolutePath()}) QDir().mkpath(d);
    // The working folder as an office's shared folder.
    ASSERT_EQ(::chmod(QFile::encodeName(c.trabajo).constData(), 02770), 0);
    crearBaseReferencia(c.referencia);
    crearBaseTrabajo(c.base(), {{QStringLiteral("11111111H"), QStringLiteral("ANA")},
                                {QStringLiteral("22222222J"), QStringLiteral("BEA")}});
    ejecutar(c.da(), QStringLiteral("PRAGMA journal_mode=DELETE;\n") + sqlDeCarpeta(datos("documentos")) +
                         QStringLiteral("INSERT INTO REQUERIMIENTO (SECUENCIA, CON_NIF, ALEGACION) VALUES "
                                        "(1, '11111111H', 'PRIMERA');"));
    const QByteArray restauradaBase = leer(c.base()), restauradaDa = leer(c.da());
    {
        testing_support::ScopedRecordingBoxes boxes;
        auto dialogos = std::make_shared<DialogosGuion>();
        dialogos->copiasNuevas.push_back(c.copia);
        clsGestorCopiaSeguridad g;
        preparar(g, c, QStringLiteral("C"), dialogos);
        QString fichero;
        bool cancelado = true;
        ASSERT_TRUE(g.booSalvar(fichero, cancelado) && !cancelado);
    }
    ejecutar(c.base(), QStringLiteral("DELETE FROM DECLARANTES; DELETE FROM PERSONAS WHERE NIF = '11111111H';"));
    ejecutar(c.da(), QStringLiteral("UPDATE REQUERIMIENTO SET ALEGACION = 'CAMBIADA';"));
    const QByteArray viejaBase = leer(c.base()), viejaDa = leer(c.da());
    ASSERT_NE(viejaBase, restauradaBase);
    ASSERT_NE(viejaDa, restauradaDa);

    int muertes = 0, terminadas = 0, deshechas = 0;
    bool completa = false;
    for (int n = 1; n <= 400 && !completa; ++n) {
        escribir(c.base(), viejaBase);
        escribir(c.da(), viejaDa);
        QDir(c.trabajo + QStringLiteral("/_bak")).removeRecursively();
        QDir(c.documentos + QStringLiteral("/_bak")).removeRecursively();
        const Hijo hijo = lanzarHijo(QStringLiteral("RestauracionMatadaHijo.RestoresUntilKilled"),
                                     {{QString::fromLatin1(kVariableRaiz), raiz.path()},
                                      {QString::fromLatin1(kVariableMuerte), QString::number(n)}});
        ASSERT_TRUE(hijo.terminado);
        const QString &salida = hijo.salida;
        const qsizetype en = salida.indexOf(QStringLiteral("MUERTE EN "));
        const QString donde = en < 0 ? QStringLiteral("not killed") : salida.mid(en).section(u'\n', 0, 0);
        SCOPED_TRACE(QStringLiteral("kill %1: %2").arg(n).arg(donde).toStdString());
        if (qEnvironmentVariableIsSet("CV_MOSTRAR_MUERTES"))
            std::fprintf(stderr, "kill %d: %s\n", n, qPrintable(donde));
        if (!hijo.matado) {
            // The whole restore ran before the n-th call: the last round.
            ASSERT_EQ(hijo.codigo, 0) << salida.toStdString();
            completa = true;
        } else {
            ++muertes;
        }
        // Where the kill left the record and a checked file still to put in
        // place, every other round loses that file: the clean-up must then
        // put the old set back.
        bool perdida = false;
        if (const auto registro = leerRegistroPendiente(c.trabajo); registro && n % 2 == 0)
            for (const EntradaPendiente &e : registro->entradas)
                if (QFileInfo::exists(e.extraido) && !perdida) perdida = QFile::resize(e.extraido, 100);
        const bool habiaRegistro = QFileInfo::exists(rutaRegistroPendiente(c.trabajo));
        // The record and the checked files of the office's folder are the group's to read.
        if (const auto registro = leerRegistroPendiente(c.trabajo)) {
            QStringList deGrupo{rutaRegistroPendiente(c.trabajo)};
            for (const EntradaPendiente &e : registro->entradas)
                if (e.extraido.startsWith(QFileInfo(c.trabajo).canonicalFilePath()) && QFileInfo::exists(e.extraido))
                    deGrupo << e.extraido;
            for (const QString &f : deGrupo) {
                struct stat st {};
                ASSERT_EQ(::stat(QFile::encodeName(f).constData(), &st), 0);
                EXPECT_NE(st.st_mode & S_IRGRP, 0u) << f.toStdString();
            }
        }

        const QString idioma = n % 3 == 0 ? QStringLiteral("E") : QStringLiteral("C");
        testing_support::ScopedRecordingBoxes boxes;
        {
            clsGestorCopiaSeguridad g;
            preparar(g, c, idioma, std::make_shared<DialogosGuion>());
            g.EliminarRestos();
        }
        const QByteArray base = leer(c.base()), da = leer(c.da());
        const bool vieja = base == viejaBase && da == viejaDa;
        const bool restaurada = base == restauradaBase && da == restauradaDa;
        EXPECT_TRUE(vieja || restaurada) << "a mix: the working database is "
                                         << (base == viejaBase        ? "old"
                                             : base == restauradaBase ? "restored"
                                                                      : "neither")
                                         << ", DA.MDB "
                                         << (da == viejaDa        ? "old"
                                             : da == restauradaDa ? "restored"
                                                                  : "neither");
        if (perdida) {
            EXPECT_TRUE(vieja);
        }
        if (completa) {
            EXPECT_TRUE(restaurada);
        }
        EXPECT_TRUE(segundosNombres(c).isEmpty())
            << "second names of a live file: " << segundosNombres(c).join(u' ').toStdString();
        EXPECT_TRUE(restosDe(c).isEmpty()) << restosDe(c).join(u' ').toStdString();
        if (restaurada) {
            // Each replaced file kept whole in its numbered copy.
            EXPECT_EQ(leer(c.trabajo + QStringLiteral("/_bak/CorvaW051.BAK")), viejaBase);
            EXPECT_EQ(leer(c.documentos + QStringLiteral("/_bak/DA1.BAK")), viejaDa);
        } else {
            const QStringList copias =
                ficherosDe(c.trabajo + QStringLiteral("/_bak")) + ficherosDe(c.documentos + QStringLiteral("/_bak"));
            EXPECT_TRUE(copias.isEmpty())
                << "numbered copies of files not replaced: " << copias.join(u' ').toStdString();
        }
        // A restore that was under way is told once, in the user's language.
        if (habiaRegistro) {
            ASSERT_EQ(boxes->count(), 1);
            const QString texto = boxes->boxes().front().text;
            EXPECT_TRUE(
                texto.contains(idioma == u"E" ? QStringLiteral("berreskuratzea") : QStringLiteral("restauración")))
                << texto.toStdString();
            EXPECT_TRUE(texto.contains(c.base())) << texto.toStdString();
            if (vieja) {
                ++deshechas;
                EXPECT_TRUE(
                    texto.contains(idioma == u"E" ? QStringLiteral("lehen zeuden") : QStringLiteral("había antes")));
            } else {
                ++terminadas;
            }
        } else {
            EXPECT_EQ(boxes->count(), 0) << boxes->boxes().front().text.toStdString();
        }
    }
    EXPECT_TRUE(completa);
    EXPECT_GT(muertes, 10);
    // Kills after the record was written were finished, and undone when a
    // checked file was lost.
    EXPECT_GT(terminadas, 0);
    EXPECT_GT(deshechas, 0);
}

// A record of this user's that names the files under another path (another
// workstation's mount of the folder, a renamed computer) names no file this
// installation registers: nothing is done with it, it is set aside, its
// checked file and the user's files stay, and the user is told once.
TEST(RestauracionMatada, ARecordNamingTheFilesUnderAnotherPathIsSetAsideAndItsFilesKept) {
    QTemporaryDir raiz;
    const Carpetas c(raiz.path());
    QDir().mkpath(c.trabajo);
    crearBaseTrabajo(c.base());
    const QByteArray antes = leer(c.base());
    const QString extraido = c.trabajo + QStringLiteral("/QRT5A5A.tmp");
    escribir(extraido, "lo que la otra restauración comprobó");
    RestauracionPendiente registro;
    registro.entradas << EntradaPendiente{QStringLiteral("/mnt/oficina/CorvaW05.MDB"),
                                          QStringLiteral("/mnt/oficina/QRT5A5A.tmp"),
                                          {},
                                          37,
                                          QByteArray(4, '\0'),
                                          {}};
    ASSERT_TRUE(escribirRegistroPendiente(c.trabajo, registro));
    testing_support::ScopedRecordingBoxes boxes;
    clsGestorCopiaSeguridad g;
    g.strRuta = c.trabajo;
    g.booAgregarFichero({}, QStringLiteral("CorvaW05.MDB"));
    EXPECT_TRUE(g.EliminarRestos());
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_TRUE(boxes->boxes().front().text.contains(QStringLiteral("/mnt/oficina/CorvaW05.MDB")));
    EXPECT_FALSE(QFileInfo::exists(rutaRegistroPendiente(c.trabajo)));
    EXPECT_EQ(QDir(c.trabajo).entryList({QStringLiteral("RESTAURACION_RECHAZADA_*.TXT")}, QDir::Files).size(), 1);
    EXPECT_TRUE(QFileInfo::exists(extraido));
    EXPECT_EQ(leer(c.base()), antes);
}
