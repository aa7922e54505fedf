// A backup to restore comes from outside: whatever it holds, the restore
// puts back every stored file or none, each exactly as stored, and never
// changes, removes or makes anything but the registered files, their
// numbered copies under "_bak" and its own files beside them.
//
// The first byte of the input chooses: bit 0 clear, the rest is the backup
// file as it stands; bit 0 set, the rest lists the stored files and the
// harness writes the header (and, with bit 1, the sums) around them, so
// that the extraction and the putting in place are reached. Bit 2 has the
// user refuse the content report.
//
// A listed stored file is a line "sub-folder/name" (Windows-1252) followed
// by two bytes of length, least significant first, and that many bytes,
// compressed by the harness; a line "!sub-folder/name|size" gives the
// compressed bytes themselves, to be extracted to that size.
#include "FuzzSupport.h"
#include "backup/Compresion.h"
#include "backup/DialogosCopia.h"
#include "backup/FormatoCopia.h"
#include "backup/clsGestorCopiaSeguridad.h"
#include "platform/CodePage.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMap>

using fuzz_support::folderContents;
using fuzz_support::readFile;
using fuzz_support::writeFile;

namespace {

const QString kClave = QStringLiteral("CENSO 036 2005");

// A folder's entries but the registered files, their engine locks
// ("<file>.lck", which stay as the engine leaves them) and the numbered
// copies.
QMap<QString, QByteArray> sinRegistradosNiCopias(QMap<QString, QByteArray> entradas) {
    for (auto it = entradas.begin(); it != entradas.end();) {
        QString clave = it.key().toUpper();
        if (clave.endsWith(QStringLiteral(".LCK"))) clave.chop(4);
        const bool quitar = clave == u"CORVAW05.MDB" || clave == u"SUB/NOTAS.TXT" || clave == u"DA.MDB" ||
                            clave.startsWith(QStringLiteral("_BAK/")) || clave.contains(QStringLiteral("/_BAK/"));
        it = quitar ? entradas.erase(it) : std::next(it);
    }
    return entradas;
}

struct Guardado {
    backup::EntradaCabecera entrada;
    QByteArray comprimido;
    QByteArray original;  // what it extracts to (empty when it does not)
};

QByteArray comprimir(const QByteArray &bytes, qint64 &tam) {
    QByteArray salida;
    QBuffer b(&salida);
    b.open(QIODevice::WriteOnly);
    if (backup::compresion::comprimirEn(bytes, b, tam) != backup::compresion::ResultadoCompresion::Hecha) std::abort();
    return salida;
}

QList<Guardado> guardadosDe(QByteArrayView texto) {
    QList<Guardado> guardados;
    while (!texto.isEmpty() && guardados.size() < 16) {
        const qsizetype fin = texto.indexOf('\n');
        if (fin < 0 || texto.size() < fin + 3) break;
        QString linea = platform::fromAnsi(texto.first(fin).toByteArray());
        const auto *largo = reinterpret_cast<const uint8_t *>(texto.data() + fin + 1);
        const qsizetype n = std::min<qsizetype>(largo[0] | (largo[1] << 8), texto.size() - fin - 3);
        const QByteArray bytes = texto.sliced(fin + 3, n).toByteArray();
        texto = texto.sliced(fin + 3 + n);

        Guardado g;
        const bool dado = linea.startsWith(u'!');
        if (dado) {
            linea.remove(0, 1);
            const qsizetype barra = linea.lastIndexOf(u'|');
            g.entrada.lngTamOrig = barra < 0 ? 0 : linea.mid(barra + 1).toLongLong();
            if (barra >= 0) linea.truncate(barra);
        }
        const qsizetype separador = std::max(linea.lastIndexOf(u'/'), linea.lastIndexOf(u'\\'));
        g.entrada.strSubRuta = separador < 0 ? QString() : linea.left(separador);
        g.entrada.strNombre = linea.mid(separador + 1);
        if (dado) {
            g.comprimido = bytes;
            g.entrada.lngTamComp = bytes.size();
            QBuffer b(&g.comprimido);
            b.open(QIODevice::ReadOnly);
            backup::compresion::extraerEnMemoria(b, g.entrada.lngTamComp, g.entrada.lngTamOrig, 1 << 20, g.original);
        } else {
            g.original = bytes;
            g.entrada.lngTamOrig = bytes.size();
            g.comprimido = comprimir(bytes, g.entrada.lngTamComp);
        }
        guardados << g;
    }
    return guardados;
}

// The backup the harness writes around the stored files.
QByteArray copiaDe(QList<Guardado> guardados, bool conSumas) {
    if (conSumas) {
        QList<backup::EntradaCabecera> entradas;
        QList<QByteArray> sumas;
        for (const Guardado &g : guardados) {
            entradas << g.entrada;
            sumas << backup::compresion::Crc32::of(g.original);
        }
        Guardado s;
        s.entrada.strNombre = backup::kNombreSumas;
        s.original = backup::componerSumas(entradas, sumas);
        s.entrada.lngTamOrig = s.original.size();
        s.comprimido = comprimir(s.original, s.entrada.lngTamComp);
        guardados << s;
    }
    QList<backup::EntradaCabecera> entradas;
    for (const Guardado &g : guardados) entradas << g.entrada;
    QByteArray copia = backup::componerCabecera(kClave, QDateTime(QDate(2006, 3, 1), QTime(10, 30)), entradas);
    for (const Guardado &g : guardados) copia += g.comprimido;
    return copia;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const bool silenced = fuzz_support::silenceMessageBoxes();
    (void)silenced;
    if (size == 0) return 0;
    const QString raiz = fuzz_support::inputFolder().filePath(QStringLiteral("run"));
    QDir(raiz).removeRecursively();
    const QString datos = raiz + QStringLiteral("/datos"), documentos = raiz + QStringLiteral("/usuario/_DA"),
                  fuera = raiz + QStringLiteral("/fuera"), copia = fuera + QStringLiteral("/copia.QRT");
    for (const QString &c : {datos + QStringLiteral("/SUB"), documentos, fuera}) QDir().mkpath(c);
    // The registered files, as this workstation has them now.
    const QMap<QString, QString> registrados = {
        {QStringLiteral("CORVAW05.MDB"), datos + QStringLiteral("/CorvaW05.MDB")},
        {QStringLiteral("SUB/NOTAS.TXT"), datos + QStringLiteral("/SUB/NOTAS.TXT")},
        {QStringLiteral("_DA/DA.MDB"), documentos + QStringLiteral("/DA.MDB")}};
    writeFile(registrados[QStringLiteral("CORVAW05.MDB")], "base");
    writeFile(registrados[QStringLiteral("SUB/NOTAS.TXT")], "notas");
    writeFile(registrados[QStringLiteral("_DA/DA.MDB")], "documentos");
    writeFile(fuera + QStringLiteral("/tesis.odt"), "de otro");
    writeFile(datos + QStringLiteral("/OTRO.TXT"), "no registrado");

    const uint8_t modo = data[0];
    const QByteArrayView resto(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    QList<Guardado> guardados;
    if (modo & 1) {
        guardados = guardadosDe(resto);
        writeFile(copia, copiaDe(guardados, modo & 2));
    } else {
        writeFile(copia, resto.toByteArray());
    }
    QMap<QString, QByteArray> antes;
    for (auto it = registrados.begin(); it != registrados.end(); ++it) antes.insert(it.key(), readFile(it.value()));
    const QMap<QString, QByteArray> fueraAntes = folderContents(fuera);
    const QMap<QString, QByteArray> datosAntes = folderContents(datos), documentosAntes = folderContents(documentos);

    auto dialogos = std::make_shared<backup::DialogosGuion>();
    dialogos->copiasRestaurar.push_back(copia);
    dialogos->informe = [&](const backup::PeticionInforme &) { return !(modo & 4); };
    backup::clsGestorCopiaSeguridad gestor;
    gestor.strIdioma = QStringLiteral("C");
    gestor.strClave = kClave;
    gestor.strRuta = datos;
    gestor.strModelo = QStringLiteral("036");
    gestor.intEjercicio = 2005;
    gestor.colConsultas->Add(QStringLiteral("RESUMEN_DECLARANTES"));
    gestor.usarDialogos(dialogos);
    gestor.booAgregarFichero({}, QStringLiteral("CorvaW05.MDB"));
    gestor.booAgregarFichero(QStringLiteral("SUB"), QStringLiteral("NOTAS.TXT"));
    gestor.booAgregarAnexo(QStringLiteral("_DA"), QStringLiteral("DA.MDB"), registrados[QStringLiteral("_DA/DA.MDB")]);
    bool cancelado = false;
    // A restore the user gave up ends well, with nothing put back.
    const bool restaurada = gestor.booRestaurar(cancelado) && !cancelado;

    // Nothing outside what a restore may write, and nothing left beside it.
    if (folderContents(fuera) != fueraAntes) std::abort();
    if (sinRegistradosNiCopias(folderContents(datos)) != sinRegistradosNiCopias(datosAntes) ||
        sinRegistradosNiCopias(folderContents(documentos)) != sinRegistradosNiCopias(documentosAntes))
        std::abort();

    // All or nothing, each file exactly as stored, the file it replaced
    // kept as its first numbered copy.
    QMap<QString, QByteArray> esperado = antes;
    if (restaurada && (modo & 1)) {
        for (const Guardado &g : guardados) {
            const QString clave = backup::nombreGuardado(g.entrada).toUpper();
            esperado[clave] = g.original;
            const QFileInfo destino(registrados.value(clave));
            const QString numerada = destino.absolutePath() + QStringLiteral("/_bak/") + destino.completeBaseName() +
                                     QStringLiteral("1.BAK");
            if (readFile(numerada) != antes.value(clave)) std::abort();
        }
    }
    for (auto it = registrados.begin(); it != registrados.end(); ++it) {
        const QByteArray ahora = readFile(it.value());
        if (!restaurada && ahora != antes[it.key()]) std::abort();
        if (restaurada && (modo & 1) && ahora != esperado[it.key()]) std::abort();
    }
    return 0;
}
