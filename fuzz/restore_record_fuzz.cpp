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

using fuzz_support::folderContents;
using fuzz_support::writeFile;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool silenced = fuzz_support::silenceMessageBoxes();
    (void)silenced;
    const QString raiz = fuzz_support::inputFolder().filePath(QStringLiteral("run"));
    QDir(raiz).removeRecursively();
    const QString trabajo = raiz + QStringLiteral("/trabajo"), documentos = raiz + QStringLiteral("/usuario/_DA"),
                  fuera = raiz + QStringLiteral("/fuera");
    for (const QString &c : {trabajo, documentos, fuera}) QDir().mkpath(c);
    writeFile(trabajo + QStringLiteral("/CorvaW05.MDB"), "base");
    writeFile(trabajo + QStringLiteral("/QRT1A2B.tmp"), "comprobado");
    writeFile(documentos + QStringLiteral("/DA.MDB"), "documentos");
    writeFile(fuera + QStringLiteral("/tesis.odt"), "de otro");
    writeFile(fuera + QStringLiteral("/QRT3C4D.tmp"), "de otro");

    QByteArray texto(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const bool completar = size > 0 && data[0] % 2 == 0;
    if (size > 0) texto.remove(0, 1);
    texto.replace("@T", QFile::encodeName(trabajo)).replace("@F", QFile::encodeName(fuera));
    if (completar) {
        texto.prepend("CORVANE RESTAURACION 2\n");
        if (!texto.endsWith('\n')) texto += '\n';
        texto += "FIN\t" + backup::compresion::Crc32::of(texto).toHex() + '\n';
    }
    writeFile(backup::rutaRegistroPendiente(trabajo), texto);
    const QMap<QString, QByteArray> antes = folderContents(fuera);

    backup::clsGestorCopiaSeguridad gestor;
    gestor.strIdioma = QStringLiteral("C");
    gestor.strRuta = trabajo;
    gestor.booAgregarFichero({}, QStringLiteral("CorvaW05.MDB"));
    gestor.booAgregarAnexo(QStringLiteral("_DA"), QStringLiteral("DA.MDB"), documentos + QStringLiteral("/DA.MDB"));
    gestor.EliminarRestos();
    if (folderContents(fuera) != antes) std::abort();
    return 0;
}
