// The record of a restore in progress is read back from a folder any member
// of the office's group can write: whatever it holds, the clean-up of a
// start never changes, removes or makes anything outside the data folders.
// "@T" in the input stands for the working folder and "@F" for a folder
// outside it; an input whose first byte is even gets the record's first
// line and final sum added, so that the entries themselves are reached.
#include "FuzzSupport.h"
#include "backup/Compresion.h"
#include "backup/RestauracionPendiente.h"
#include "backup/clsGestorCopiaSeguridad.h"

#include <QDir>
#include <QFile>
#include <QMap>

namespace {

QByteArray leer(const QString &ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribir(const QString &ruta, const QByteArray &bytes) {
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) std::abort();
}

// Every entry under a folder, with its bytes.
QMap<QString, QByteArray> contenido(const QString &carpeta) {
    QMap<QString, QByteArray> out;
    QDir dir(carpeta);
    for (const QFileInfo &i : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        if (i.isDir() && !i.isSymLink()) {
            const QMap<QString, QByteArray> dentro = contenido(i.filePath());
            for (auto it = dentro.begin(); it != dentro.end(); ++it) out.insert(i.fileName() + u'/' + it.key(), it.value());
        } else {
            out.insert(i.fileName(), i.isSymLink() ? i.symLinkTarget().toUtf8() : leer(i.filePath()));
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool silenced = fuzz_support::silenceMessageBoxes();
    (void)silenced;
    const QString raiz = fuzz_support::inputFolder().filePath(QStringLiteral("run"));
    QDir(raiz).removeRecursively();
    const QString trabajo = raiz + QStringLiteral("/trabajo"), documentos = raiz + QStringLiteral("/usuario/_DA"),
                  fuera = raiz + QStringLiteral("/fuera");
    for (const QString &c : {trabajo, documentos, fuera}) QDir().mkpath(c);
    escribir(trabajo + QStringLiteral("/CorvaW05.MDB"), "base");
    escribir(trabajo + QStringLiteral("/QRT1A2B.tmp"), "comprobado");
    escribir(documentos + QStringLiteral("/DA.MDB"), "documentos");
    escribir(fuera + QStringLiteral("/tesis.odt"), "de otro");
    escribir(fuera + QStringLiteral("/QRT3C4D.tmp"), "de otro");

    QByteArray texto(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const bool completar = size > 0 && data[0] % 2 == 0;
    if (size > 0) texto.remove(0, 1);
    texto.replace("@T", QFile::encodeName(trabajo)).replace("@F", QFile::encodeName(fuera));
    if (completar) {
        texto.prepend("CORVANE RESTAURACION 2\n");
        if (!texto.endsWith('\n')) texto += '\n';
        texto += "FIN\t" + backup::compresion::Crc32::of(texto).toHex() + '\n';
    }
    escribir(backup::rutaRegistroPendiente(trabajo), texto);
    const QMap<QString, QByteArray> antes = contenido(fuera);

    backup::clsGestorCopiaSeguridad gestor;
    gestor.strIdioma = QStringLiteral("C");
    gestor.strRuta = trabajo;
    gestor.booAgregarFichero({}, QStringLiteral("CorvaW05.MDB"));
    gestor.booAgregarAnexo(QStringLiteral("_DA"), QStringLiteral("DA.MDB"), documentos + QStringLiteral("/DA.MDB"));
    gestor.EliminarRestos();
    if (contenido(fuera) != antes) std::abort();
    return 0;
}
