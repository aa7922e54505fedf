// A backup made where another user may write: a name the backup makes or
// opens swapped, at the worst moment, for a link to the user's private
// file, a second name of it, or a file of another user, must never let
// that file be changed or read into the backup, nor a backup be reported
// that is not there; and the rights a backup is saved with.
#include "FallosSistema.h"
#include "Fixtures.h"
#include "backup/Compresion.h"
#include "backup/FormatoCopia.h"
#include "backup/clsGestorCopiaSeguridad.h"
#include "platform/FileRights.h"
#include "testing/RecordingMessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

using namespace backup;
using namespace backup_test;

namespace {

const QString kClave = QStringLiteral("CENSO 036 2005");
const QString kBase = QStringLiteral("CorvaW05.MDB");
const QByteArray kSecreto = "SECRETO-DEL-USUARIO-0123456789";
constexpr uid_t kOtroUsuario = 65534;

enum class Ataque { Enlace, SegundoNombre, DeOtroUsuario };

const char *nombreDe(Ataque a) {
    switch (a) {
    case Ataque::Enlace: return "symbolic link to the private file";
    case Ataque::SegundoNombre: return "second name of the private file";
    case Ataque::DeOtroUsuario: return "file of another user";
    }
    return "?";
}

struct Stat {
    bool hay = false;
    struct stat st {};
};

Stat lstatDe(const QString &ruta) {
    Stat s;
    s.hay = ::lstat(QFile::encodeName(ruta).constData(), &s.st) == 0;
    return s;
}

// An office's shared folder (2770) with the working database, the user's
// own folder with the attached documents and a private file of the user's.
class CopiaCompartida : public ::testing::Test {
protected:
    void SetUp() override {
        compartida = raiz.filePath(QStringLiteral("compartida"));
        casa = raiz.filePath(QStringLiteral("casa"));
        // Called again for each case of a table: everything made anew.
        QDir(compartida).removeRecursively();
        QDir(casa).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(compartida));
        ASSERT_TRUE(QDir().mkpath(casa + QStringLiteral("/_DA")));
        ASSERT_EQ(::chmod(QFile::encodeName(compartida).constData(), 02770), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(casa).constData(), 0700), 0);
        crearBaseTrabajo(compartida + u'/' + kBase, {{QStringLiteral("11111111H"), QStringLiteral("ANA")}});
        crearBaseTrabajo(documentos(), {{QStringLiteral("22222222J"), QStringLiteral("BEA")}});
        secreto = casa + QStringLiteral("/secreto.txt");
        escribir(secreto, kSecreto);
        ASSERT_EQ(::chmod(QFile::encodeName(secreto).constData(), 0600), 0);
        dialogos = std::make_shared<DialogosGuion>();
    }

    QString documentos() const { return casa + QStringLiteral("/_DA/DA.MDB"); }
    QStringList origenes() const { return {compartida + u'/' + kBase, documentos()}; }

    bool salvar(const QString &destino, bool conDocumentos = true, QString *fichero = nullptr) {
        clsGestorCopiaSeguridad g;
        g.strClave = kClave;
        g.strRuta = compartida;
        g.strModelo = QStringLiteral("036");
        g.intEjercicio = 2005;
        g.usarDialogos(dialogos);
        g.booAgregarFichero({}, kBase);
        if (conDocumentos) g.booAgregarAnexo(QStringLiteral("_DA"), QStringLiteral("DA.MDB"), documentos());
        dialogos->copiasNuevas.push_back(destino);
        QString elegido;
        bool cancelado = false;
        const bool hecha = g.booSalvar(elegido, cancelado);
        if (fichero) *fichero = elegido;
        return hecha && !cancelado;
    }

    // The stored files of a backup, extracted; empty when it is none.
    QList<QByteArray> extraidos(const QString &ruta) {
        QList<QByteArray> out;
        QFile f(ruta);
        if (!f.open(QIODevice::ReadOnly)) return out;
        const CabeceraLeida leida = leerCabecera(f, kClave);
        if (leida.resultado != ResultadoLectura::Correcta) return out;
        qint64 posicion = leida.lngLongitudCabecera;
        for (const EntradaCabecera &e : leida.entradas) {
            compresion::Tramo tramo(f, posicion, e.lngTamComp);
            posicion += e.lngTamComp;
            QByteArray bytes;
            if (!compresion::extraerEnMemoria(tramo, e.lngTamComp, e.lngTamOrig, 1 << 30, bytes)) return {};
            out << bytes;
        }
        return out;
    }

    // Puts the attack at the name, in place of whatever is there.
    static void atacar(Ataque ataque, const QString &ruta, const QString &secreto) {
        const QByteArray nombre = QFile::encodeName(ruta);
        ::unlink(nombre.constData());
        switch (ataque) {
        case Ataque::Enlace: ::symlink(QFile::encodeName(secreto).constData(), nombre.constData()); break;
        case Ataque::SegundoNombre: ::link(QFile::encodeName(secreto).constData(), nombre.constData()); break;
        case Ataque::DeOtroUsuario: {
            QFile f(ruta);
            if (f.open(QIODevice::WriteOnly)) f.write("del otro usuario");
            f.close();
            ::chown(nombre.constData(), kOtroUsuario, kOtroUsuario);
            ::chmod(nombre.constData(), 0660);
            break;
        }
        }
    }

    QTemporaryDir raiz;
    TemporalPrivado tmp;
    QString compartida, casa, secreto;
    std::shared_ptr<DialogosGuion> dialogos;
    testing_support::ScopedRecordingBoxes boxes;
};

TEST_F(CopiaCompartida, ANameSwappedByAnotherUserNeverReachesThePrivateFile) {
    // Each name the backup makes or opens: its new temporary file beside the
    // chosen one (just made), and each source and its lock file (just
    // before it is opened).
    struct Nombre {
        QString ruta;  // empty: the new temporary file
        bool segundoNombrePermitido;
    };
    QList<Nombre> nombres{{{}, false}};
    for (const QString &origen : origenes())
        nombres << Nombre{origen, true} << Nombre{origen + QStringLiteral(".lck"), false};

    const QString destino = compartida + QStringLiteral("/copia.QRT");
    for (const Nombre &n : nombres) {
        for (const Ataque ataque : {Ataque::Enlace, Ataque::SegundoNombre, Ataque::DeOtroUsuario}) {
            // A database may have a second name (a restore's numbered copy);
            // the system gives none of another's file to a user who cannot
            // write it (protected hard links), so no attacker makes one.
            if (ataque == Ataque::SegundoNombre && n.segundoNombrePermitido) continue;
            if (ataque == Ataque::DeOtroUsuario && ::geteuid() != 0) continue;  // chown needs root
            const std::string caso =
                (n.ruta.isEmpty() ? std::string("new temporary file") : QFileInfo(n.ruta).fileName().toStdString()) +
                ", " + nombreDe(ataque);
            SCOPED_TRACE(caso);
            SetUp();  // fresh sources, private file and folders for each case
            boxes->clear();
            const fallos::Desarmar desarmar;
            bool hecho = false;
            const auto actuarUnaVez = [&, ruta = n.ruta](const QString &nombre) {
                if (hecho) return;
                const QString limpio = QDir::cleanPath(nombre);
                const bool esTemporal = ruta.isEmpty() && QFileInfo(limpio).path() == QDir::cleanPath(compartida) &&
                                        QFileInfo(limpio).fileName().startsWith(QStringLiteral("QRT")) &&
                                        limpio.endsWith(QStringLiteral(".tmp"));
                if (!esTemporal && (ruta.isEmpty() || limpio != QDir::cleanPath(ruta))) return;
                hecho = true;
                atacar(ataque, limpio, secreto);
            };
            if (n.ruta.isEmpty())
                fallos::trasCrear(actuarUnaVez);
            else
                fallos::antesDeAbrir(actuarUnaVez);

            QString fichero;
            const bool salvada = salvar(destino, true, &fichero);
            fallos::desarmar();
            ASSERT_TRUE(hecho) << "the name was never made or opened";

            const Stat s = lstatDe(secreto);
            ASSERT_TRUE(s.hay);
            EXPECT_TRUE(S_ISREG(s.st.st_mode));
            EXPECT_EQ(s.st.st_mode & 07777, 0600u);
            EXPECT_EQ(leer(secreto), kSecreto);

            const Stat d = lstatDe(destino);
            if (salvada) {
                // A backup told as made is a whole one, a file of its own.
                ASSERT_TRUE(d.hay);
                EXPECT_TRUE(S_ISREG(d.st.st_mode));
                EXPECT_EQ(d.st.st_nlink, 1u);
                EXPECT_NE(d.st.st_ino, s.st.st_ino);
                const QList<QByteArray> guardados = extraidos(destino);
                ASSERT_EQ(guardados.size(), origenes().size() + 1);
                for (int i = 0; i < origenes().size(); ++i) EXPECT_EQ(guardados[i], leer(origenes()[i])) << i;
            } else {
                EXPECT_TRUE(fichero.isEmpty() || !d.hay || !S_ISREG(d.st.st_mode) || extraidos(destino).isEmpty());
                EXPECT_GE(boxes->count(), 1);  // the user is told
            }
            // Nothing of the private file is in any backup there.
            for (const QString &f : QDir(compartida).entryList(QDir::Files | QDir::System | QDir::Hidden)) {
                const QString ruta = compartida + u'/' + f;
                if (S_ISLNK(lstatDe(ruta).st.st_mode)) continue;
                for (const QByteArray &bytes : extraidos(ruta))
                    EXPECT_FALSE(bytes.contains(kSecreto)) << f.toStdString();
            }
        }
    }
}

// The temporary name swapped for a link between its making and the rename:
// the user is told in words of ours that the backup was not made.
TEST_F(CopiaCompartida, ASwappedTemporaryFileIsToldAsNoBackupInTheUsersLanguage) {
    const QString destino = compartida + QStringLiteral("/copia.QRT");
    const fallos::Desarmar desarmar;
    fallos::trasCrear([&](const QString &nombre) {
        if (QFileInfo(nombre).fileName().startsWith(QStringLiteral("QRT"))) atacar(Ataque::Enlace, nombre, secreto);
    });
    EXPECT_FALSE(salvar(destino));
    fallos::desarmar();
    EXPECT_FALSE(lstatDe(destino).hay);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_TRUE(boxes->last().text.contains(QStringLiteral("otro usuario o programa")))
        << boxes->last().text.toStdString();
    EXPECT_TRUE(boxes->last().text.contains(destino));
}

// A link put at a source before the backup starts is refused by name.
TEST_F(CopiaCompartida, ALinkAtASourceIsRefusedNamingIt) {
    for (const QString &origen : origenes()) {
        SCOPED_TRACE(origen.toStdString());
        SetUp();
        boxes->clear();
        atacar(Ataque::Enlace, origen, secreto);
        const QString destino = casa + QStringLiteral("/copia.QRT");
        EXPECT_FALSE(salvar(destino));
        EXPECT_FALSE(lstatDe(destino).hay);
        EXPECT_EQ(leer(secreto), kSecreto);
        ASSERT_GE(boxes->count(), 1);
        EXPECT_TRUE(boxes->last().text.contains(origen)) << boxes->last().text.toStdString();
    }
}

TEST_F(CopiaCompartida, ABackupWithTheAttachedDocumentsIsTheUsersAlone) {
    struct Caso {
        const char *nombre;
        bool conDocumentos;  // registered
        bool documentosAhi;  // and there, so stored
    };
    const Caso casos[] = {
        {"with the attached documents", true, true},
        {"attached documents registered, not there", true, false},
        {"shared data only", false, false},
    };
    for (const mode_t mascara : {mode_t(022), mode_t(002), mode_t(077)}) {
        for (const bool enCompartida : {true, false}) {
            for (const Caso &c : casos) {
                SCOPED_TRACE(std::string(c.nombre) + (enCompartida ? ", shared folder" : ", home") + ", umask " +
                             QString::number(mascara, 8).rightJustified(3, u'0').toStdString());
                SetUp();
                if (!c.documentosAhi) {
                    ASSERT_TRUE(QFile::remove(documentos()));
                }
                const QString carpeta = enCompartida ? compartida : casa;
                const QString destino = carpeta + QStringLiteral("/copia.QRT");
                const mode_t anterior = ::umask(mascara);
                const bool salvada = salvar(destino, c.conDocumentos);
                ::umask(anterior);
                ASSERT_TRUE(salvada) << boxes->count();
                const mode_t carpetaModo = lstatDe(carpeta).st.st_mode;
                const mode_t esperado = c.documentosAhi ? 0600 : (0600 | (carpetaModo & 060));
                EXPECT_EQ(lstatDe(destino).st.st_mode & 07777, esperado);
                EXPECT_EQ(extraidos(destino).size(), c.documentosAhi ? 3 : 2);
            }
        }
    }
}

}  // namespace
