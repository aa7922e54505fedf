/*
 * Builds and unpacks zip archives through libzip. clsCompresorZip is the outer object: it moves
 * its file list into a short-lived F_COMPRESOR, or runs a F_DESCOMPRESOR and keeps the entry names
 * and the folder for strArchivo. Compressing only queues the files as sources; they are read and
 * written in zip_close. Extracting takes three passes: check all entries, copy each file to a
 * temporary one, then rename them. archivoZipEnMemoria stands apart and writes into a memory
 * source instead of a file.
 */
#include "printing/clsCompresorZip.h"

#include "common/KMG_FIC.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>
#include <memory>
#include <sys/stat.h>
#include <vector>
#include <zip.h>

namespace printing {

namespace {

// Closes by discarding, so a return on a failure path drops the pending changes instead of writing
// them. Once zip_close succeeds the handle is already freed, and the pointer has to be released or
// it would be freed twice.
struct ZipCloser {
    void operator()(zip_t *za) const {
        if (za) zip_discard(za);
    }
};
using ZipPtr = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
    void operator()(zip_file_t *f) const {
        if (f) zip_fclose(f);
    }
};

// Unix archives keep the file mode in the upper 16 bits of the external attributes: 0xA1FF0000
// shifted right by 16 is octal 0120777, whose type bits mean a link. Attributes that cannot be
// read count as a link, so the entry is refused.
bool isLink(zip_t *za, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(za, index, 0, &opsys, &attributes) != 0) return true;
    return opsys == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

// One entry checked and waiting to be written.
struct Entry {
    zip_uint64_t index;
    QString name;
    bool folder;
    zip_uint64_t size;
};

}  // namespace

QByteArray archivoZipEnMemoria(const QString &p_strEntrada, const QByteArray &p_contenido) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *memoria = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (!memoria) return {};
    // Kept past the archive's close, which writes into it.
    zip_source_keep(memoria);
    // Gives back the extra reference taken by zip_source_keep. The archive holds its own, dropped
    // when it is closed or discarded, so each return from here on calls soltar once.
    const auto soltar = [&] { zip_source_free(memoria); };
    zip_error_init(&error);
    ZipPtr za(zip_open_from_source(memoria, ZIP_TRUNCATE, &error));
    zip_error_fini(&error);
    if (!za) {
        soltar();
        return {};
    }
    // The last 0 leaves the bytes with the caller: libzip only points at them and reads them at
    // zip_close, so p_contenido must stay unchanged until then.
    zip_source_t *datos =
        zip_source_buffer(za.get(), p_contenido.constData(), static_cast<zip_uint64_t>(p_contenido.size()), 0);
    const QByteArray entrada = p_strEntrada.toUtf8();
    const zip_int64_t indice = datos ? zip_file_add(za.get(), entrada.constData(), datos, ZIP_FL_ENC_UTF_8) : -1;
    // zip_file_add takes the source over only when it succeeds; after a failure it still has to be
    // freed here.
    if (indice < 0) {
        if (datos) zip_source_free(datos);
        soltar();
        return {};
    }
    if (zip_set_file_compression(za.get(), static_cast<zip_uint64_t>(indice), ZIP_CM_DEFLATE, 0) != 0 ||
        zip_close(za.get()) != 0) {
        soltar();
        return {};
    }
    za.release();
    QByteArray archivo;
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(memoria, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && zip_source_open(memoria) == 0) {
        archivo.resize(static_cast<qsizetype>(st.size));
        if (zip_source_read(memoria, archivo.data(), st.size) != static_cast<zip_int64_t>(st.size)) archivo.clear();
        zip_source_close(memoria);
    }
    soltar();
    return archivo;
}

// "/tmp/carta.txt " becomes "CARTA.TXT". The folder is lost, so files of the same name from two
// folders get the same entry name, and zip_file_add, called without the overwrite flag, refuses
// the second.
QString strNombreEntradaZip(const QString &path) { return QFileInfo(path.trimmed()).fileName().toUpper(); }

bool booNombreEntradaSeguro(const QString &name) {
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))) return false;
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':')) return false;
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
    QString path = name;
    // One final slash marks a folder and is allowed: "A/" is tested as "A", while "A//" leaves an
    // empty part and is refused.
    if (path.endsWith(QLatin1Char('/'))) path.chop(1);
    for (const QString &part : path.split(QLatin1Char('/')))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..")) return false;
    return true;
}

void F_COMPRESOR::AddFile(const QString &p_strFile) {
    const QString name = p_strFile.trimmed();
    if (!name.isEmpty()) m_colFiles.Add(name);
}

QString F_COMPRESOR::strListaFiles() const {
    QString list;
    for (const auto &item : m_colFiles) {
        list = (list + QStringLiteral(" \"") + strNombreEntradaZip(item.toString()) + QLatin1Char('"')).trimmed();
    }
    return list;
}

bool F_COMPRESOR::booComprimir() {
    // Needed before ZIP_EXCL below, which refuses an existing file. It also runs for an empty
    // list, so the former archive is gone even when nothing is written.
    QFile::remove(strArchivoZip);
    if (m_colFiles.isEmpty()) return false;  // an archive of nothing is not written
    const QByteArray target = QFile::encodeName(strArchivoZip);
    // libzip writes beside the archive and renames into place at close.
    int error = 0;
    ZipPtr za(zip_open(target.constData(), ZIP_CREATE | ZIP_EXCL, &error));
    if (!za) return false;
    const QByteArray password = strPassword.toUtf8();
    for (const auto &item : m_colFiles) {
        const QByteArray source = QFile::encodeName(item.toString());
        const QByteArray entry = strNombreEntradaZip(item.toString()).toUtf8();
        if (!QFileInfo(item.toString()).isFile()) return false;
        // -1 takes the file to its end. libzip reads it at zip_close, so the listed files must
        // stay in place until then.
        zip_source_t *src = zip_source_file(za.get(), source.constData(), 0, -1);
        if (!src) return false;
        const zip_int64_t index = zip_file_add(za.get(), entry.constData(), src, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(src);
            return false;
        }
        if (zip_set_file_compression(za.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) != 0) return false;
        if (!strPassword.isEmpty() && zip_file_set_encryption(za.get(), static_cast<zip_uint64_t>(index),
                                                              ZIP_EM_AES_256, password.constData()) != 0) {
            return false;
        }
    }
    if (zip_close(za.get()) != 0) return false;
    za.release();
    return QFileInfo(strArchivoZip).isFile();
}

bool F_DESCOMPRESOR::booDescomprimir(core::Coleccion &p_colFiles) {
    lngFiles = 0;
    strMensaje.clear();
    p_colFiles.Clear();
    int error = 0;
    const QByteArray archive = QFile::encodeName(strArchivoZip);
    ZipPtr za(zip_open(archive.constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!za) return false;
    if (!strPassword.isEmpty() && zip_set_default_password(za.get(), strPassword.toUtf8().constData()) != 0)
        return false;
    const zip_int64_t count = zip_get_num_entries(za.get(), 0);
    if (count < 0) return false;

    // Every entry is checked before the first byte is written.
    std::vector<Entry> entries;
    int64_t total = 0;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za.get(), i, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME) || !(st.valid & ZIP_STAT_SIZE))
            return false;
        const QString name = QString::fromUtf8(st.name);
        if (!booNombreEntradaSeguro(name) || isLink(za.get(), i)) return false;
        // Each size is capped at 2^30 + 1 before it is added, so a declared 2^63 cannot turn
        // negative in the cast. One capped entry is already over the limit, and the sum cannot
        // pass 2^31 + 1.
        total += static_cast<int64_t>(std::min<zip_uint64_t>(st.size, zip_uint64_t(kMaxBytesExtraidos) + 1));
        if (total > kMaxBytesExtraidos) return false;
        entries.push_back({i, name, name.endsWith(QLatin1Char('/')), st.size});
    }
    // Count and names are handed out before the extraction, so they are filled even when a later
    // step returns false. Folder entries are counted too.
    lngFiles = static_cast<int32_t>(count);
    for (const Entry &e : entries) p_colFiles.Add(e.name);
    if (entries.empty()) return true;

    const QDir destination(strCarpetaDestino);
    if (!destination.exists()) return false;
    struct Written {
        QString temporary;
        QString target;
    };
    std::vector<Written> written;
    auto discard = [&written] {
        for (const Written &w : written) QFile::remove(w.temporary);
        return false;
    };
    for (const Entry &e : entries) {
        const QString target = destination.filePath(e.name);
        if (e.folder) {
            if (!QDir().mkpath(target)) return discard();
            continue;
        }
        const QString folder = QFileInfo(target).absolutePath();
        if (!QDir().mkpath(folder)) return discard();
        // Made in the target's own folder, so that the later rename stays within one file system.
        QTemporaryFile out(folder + QStringLiteral("/.extraccion-XXXXXX"));
        // out is destroyed at the end of each turn, before the renames; with auto-removal the file
        // would vanish then.
        out.setAutoRemove(false);
        if (!out.open()) return discard();
        written.push_back({out.fileName(), target});
        std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(za.get(), e.index, 0));
        if (!in) return discard();
        std::vector<char> buffer(64 * 1024);
        zip_uint64_t copied = 0;
        for (;;) {
            const zip_int64_t n = zip_fread(in.get(), buffer.data(), buffer.size());
            if (n < 0) return discard();  // also a CRC that does not match
            if (n == 0) break;
            copied += static_cast<zip_uint64_t>(n);
            // The limit was tested on declared sizes only, so the copy is held to them: an entry
            // declaring 10 bytes that yields 500 stops here before the 500 are written. Too few
            // bytes are caught after the loop.
            if (copied > e.size || out.write(buffer.data(), n) != n) return discard();
        }
        if (copied != e.size || !out.flush()) return discard();
    }
    for (const Written &w : written) {
        if (std::rename(QFile::encodeName(w.temporary).constData(), QFile::encodeName(w.target).constData()) != 0)
            return discard();
    }
    return true;
}

clsCompresorZip::clsCompresorZip() : m_colFiles(core::Coleccion::create()) {}

void clsCompresorZip::AddFile(const QString &p_strFile) { m_colFiles->Add(p_strFile); }

bool clsCompresorZip::booComprimir(const QString &p_strFile) {
    F_COMPRESOR host;
    while (!m_colFiles->isEmpty()) {
        host.AddFile(m_colFiles->Item(1).toString());
        m_colFiles->Remove(1);
    }
    host.strPassword = strPassword;
    host.strArchivoZip = p_strFile;
    return host.booComprimir();
}

bool clsCompresorZip::booDescomprimir(const QString &p_strFileZip, const QString &p_strCarpetaDestino) {
    // On failure the new collection stays empty, so strArchivo answers "" for any number.
    m_colFiles = core::Coleccion::create();
    m_strCarpetaExtraccion.clear();
    F_DESCOMPRESOR host;
    host.strCarpetaDestino = p_strCarpetaDestino;
    host.strPassword = strPassword;
    host.strArchivoZip = p_strFileZip;
    core::Coleccion names;
    if (!host.booDescomprimir(names)) return false;
    for (const auto &name : names) m_colFiles->Add(name);
    m_strCarpetaExtraccion = p_strCarpetaDestino;
    return true;
}

// Numbers follow the archive's entries, folders included: with "D/" and "D/A.TXT" the file is
// number 2.
QString clsCompresorZip::strArchivo(int32_t p_lngNumArchivo) const {
    if (p_lngNumArchivo < 1 || p_lngNumArchivo > m_colFiles->Count()) return {};
    return common::KMG_FIC::strComponerRuta(m_strCarpetaExtraccion, m_colFiles->Item(p_lngNumArchivo).toString());
}

}  // namespace printing
