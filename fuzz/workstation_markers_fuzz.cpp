// The workstations' markers folder "_Usuarios" and the lock table of the
// network-control database are written by every workstation of the office:
// whatever they hold, a workstation joins, takes and gives up record locks
// and leaves without ever granting a lock a live workstation holds,
// touching anything outside the markers folder, or removing there anything
// but the markers of workstations that no longer run; and it leaves
// neither its marker nor its locks behind.
//
// The input is a script, one step a line:
//   F nnnn  a marker "Usuario_nnnn.TXT" left by a workstation that ended
//   V nnnn  the marker of a live workstation (held locked meanwhile)
//   D nnnn  a folder of that name; L nnnn a link to a file outside;
//   M nnnn  a link to nothing; P nnnn a named pipe
//   N name  any other entry of the folder
//   B object|value|holder  a row of the lock table
//   K object|value  this workstation takes the lock (once joined)
//   U object|value  and gives it up
#include "FuzzSupport.h"
#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsGestorRed.h"
#include "core/Vb.h"
#include "database/Engine.h"
#include "platform/CodePage.h"
#include "platform/FileLock.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSet>

#include <sys/stat.h>

#include <list>

using fuzz_support::readFile;
using fuzz_support::writeFile;

namespace {

// What an entry is: its kind and bytes, or where a link points.
QByteArray estado(const QFileInfo &i) {
    if (i.isSymLink()) return "L" + i.symLinkTarget().toUtf8();
    if (i.isDir()) return "D";
    if (!i.isFile()) return "O";
    return "F" + readFile(i.filePath());
}

QMap<QString, QByteArray> entradas(const QString &carpeta) {
    QMap<QString, QByteArray> out;
    for (const QFileInfo &i :
         QDir(carpeta).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        out.insert(i.fileName(), estado(i));
    return out;
}

// Object, value and holder as the manager compares them.
QString normalizado(const QString &t) { return vb::UCase(vb::Trim(t)); }

// An entry the script asks for; one the folder refuses, or a name already
// taken (a pipe made earlier would block the open), is left as it is.
void crear(const QString &ruta, const QByteArray &bytes) {
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) f.write(bytes);
}

struct Fila {
    QString objeto, valor, usuario;
};

QList<Fila> filas(const QString &bd) {
    QList<Fila> out;
    auto db = database::Database::OpenDatabase(bd, false, true);
    for (auto rs = db->OpenRecordset(QStringLiteral("SELECT OBJETO, VALOR, USUARIO FROM BLOQUEOS")); !rs.EOF_();
         rs.MoveNext())
        out << Fila{rs.text(0), rs.text(1), rs.text(2)};
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool silenced = fuzz_support::silenceMessageBoxes();
    (void)silenced;
    const QString raiz = fuzz_support::inputFolder().filePath(QStringLiteral("run"));
    QDir(raiz).removeRecursively();
    const QString programa = raiz + QStringLiteral("/programa"), usuarios = raiz + QStringLiteral("/trabajo/_Usuarios"),
                  fuera = raiz + QStringLiteral("/fuera"), bd = raiz + QStringLiteral("/trabajo/TvokRED.MDB");
    for (const QString &c : {programa, usuarios, fuera}) QDir().mkpath(c);
    writeFile(fuera + QStringLiteral("/tesis.odt"), "de otro");
    if (!QFile::copy(QStringLiteral(CORVANE_STAGE_DIR "/plantillas/TvokRED.MDB"), bd)) std::abort();
    QFile::setPermissions(bd, QFile::ReadOwner | QFile::WriteOwner);
    corvane::VarGlobal::setCarpetaPrograma(programa);

    // The folder and the table as the other workstations left them.
    std::list<platform::FileLock> vivos;
    QSet<QString> nombresVivos;
    QList<QPair<QString, QString>> pasos;  // K and U, for once joined
    {
        auto db = database::Database::OpenDatabase(bd, false, false);
        const QByteArray texto(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
        for (const QByteArray &bytes : texto.split('\n')) {
            if (bytes.size() < 2 || bytes[1] != ' ') continue;
            const QString resto = platform::fromAnsi(bytes.mid(2));
            const QString marcador = usuarios + QStringLiteral("/Usuario_") + resto + QStringLiteral(".TXT");
            const QStringList campos = resto.split(u'|');
            switch (bytes[0]) {
            case 'F': crear(marcador, {}); break;
            case 'V':
                vivos.emplace_back();
                if (vivos.back().tryLock(marcador, platform::FileLock::Mode::Exclusive, true))
                    nombresVivos.insert(normalizado(QFileInfo(marcador).fileName()));
                break;
            case 'D': QDir().mkdir(marcador); break;
            case 'L': QFile::link(fuera + QStringLiteral("/tesis.odt"), marcador); break;
            case 'M': QFile::link(fuera + QStringLiteral("/nada"), marcador); break;
            case 'P': ::mkfifo(QFile::encodeName(marcador).constData(), 0600); break;
            case 'N':
                if (!resto.contains(u'/')) crear(usuarios + u'/' + resto, "otro");
                break;
            case 'B':
                // Rows as the manager writes them: its SQL text holds no NUL.
                if (campos.size() == 3 && !resto.contains(QChar(0)))
                    db->Execute(QStringLiteral("INSERT OR IGNORE INTO BLOQUEOS VALUES (") +
                                database::quoteText(normalizado(campos[0])) + QStringLiteral(", ") +
                                database::quoteText(normalizado(campos[1])) + QStringLiteral(", ") +
                                database::quoteText(campos[2]) + u')');
                break;
            case 'K':
            case 'U':
                if (campos.size() == 2) pasos << qMakePair(QString(QLatin1Char(bytes[0])) + campos[0], campos[1]);
                break;
            default: break;
            }
        }
    }
    const QMap<QString, QByteArray> fueraAntes = entradas(fuera), usuariosAntes = entradas(usuarios);
    // The rows the live workstations hold.
    QList<Fila> deVivos;
    for (const Fila &f : filas(bd))
        if (nombresVivos.contains(normalizado(f.usuario))) deVivos << f;

    QString propio;
    {
        corvane::clsGestorRed red;
        if (red.booInicializar(usuarios)) {
            propio = red.strUsuario();
            if (nombresVivos.contains(normalizado(propio))) std::abort();  // a live workstation's number
            red.strBD_RED = bd;
            if (red.booConectarAccesoCompartido()) {
                for (const auto &[paso, valor] : pasos) {
                    const QString objeto = paso.mid(1);
                    if (paso[0] == u'U') {
                        red.Desbloquear(objeto, valor);
                        continue;
                    }
                    const bool tomado = red.booBloquear(objeto, valor);
                    const QString v = normalizado(valor).isEmpty() ? QStringLiteral("-") : normalizado(valor);
                    for (const Fila &f : deVivos)
                        if (tomado && f.objeto == normalizado(objeto) && f.valor == v) std::abort();
                }
            }
        }
    }

    // Nothing outside touched; in the folder, only markers of ended
    // workstations gone, and nothing of this one left.
    if (entradas(fuera) != fueraAntes) std::abort();
    const QMap<QString, QByteArray> usuariosDespues = entradas(usuarios);
    for (auto it = usuariosAntes.begin(); it != usuariosAntes.end(); ++it) {
        const auto ahora = usuariosDespues.find(it.key());
        const bool marcadorAcabado =
            corvane::clsGestorRed::booNombreMarcador(it.key()) && !nombresVivos.contains(normalizado(it.key()));
        if (ahora == usuariosDespues.end() ? !marcadorAcabado : (ahora.value() != it.value() && !marcadorAcabado))
            std::abort();
    }
    for (auto it = usuariosDespues.begin(); it != usuariosDespues.end(); ++it)
        if (!usuariosAntes.contains(it.key())) std::abort();
    QList<Fila> despues = filas(bd);
    for (const Fila &f : despues)
        if (!propio.isEmpty() && f.usuario.compare(propio, Qt::CaseInsensitive) == 0) std::abort();
    for (const Fila &v : deVivos) {
        bool sigue = false;
        for (const Fila &f : despues)
            sigue = sigue || (f.objeto == v.objeto && f.valor == v.valor && f.usuario == v.usuario);
        if (!sigue) std::abort();
    }
    corvane::VarGlobal::setCarpetaPrograma(QString());
    return 0;
}
