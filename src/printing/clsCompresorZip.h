#pragma once
// Zip archives made from a list of files and extracted into a folder, over
// libzip. Each listed file becomes one deflated entry named by its base name
// in upper case; a password, when set, encrypts every entry with AES-256.
//
// An archive to extract is outside input: every entry is checked (bare or
// relative names only, no links, sizes within a limit) before anything is
// written, each file is written under a temporary name beside its target,
// and the targets are replaced only once every entry was extracted whole.

#include "core/Coleccion.h"

#include <QString>

#include <cstdint>

namespace printing {

// The host of the compression: the files to put into one archive.
class F_COMPRESOR {
public:
    QString strPassword;
    core::Coleccion m_colFiles;  // paths as given, trimmed
    QString strArchivoZip;

    // A blank name is dropped.
    void AddFile(const QString &p_strFile);
    // The entry names, each between double quotes, separated by blanks.
    QString strListaFiles() const;
    // Deletes any file at strArchivoZip, then writes the archive beside it
    // and renames it into place; nothing is left there on failure.
    bool booComprimir();
    void Descargar() {}
};

// The host of the extraction.
class F_DESCOMPRESOR {
public:
    QString strArchivoZip;
    QString strCarpetaDestino;
    QString strPassword;
    QString strMensaje;
    int32_t lngFiles = 0;

    // Fills p_colFiles with the entry names and extracts every entry.
    bool booDescomprimir(core::Coleccion &p_colFiles);
    void Descargar() {}

    // Largest total of the sizes an archive may declare.
    static constexpr int64_t kMaxBytesExtraidos = int64_t(1) << 30;
};

class clsCompresorZip {
public:
    clsCompresorZip();

    QString strPassword;
    int32_t lngFiles = 0;
    core::Coleccion &colFiles() { return *m_colFiles; }
    void colFiles(core::Coleccion::Ptr value) { m_colFiles = value ? std::move(value) : core::Coleccion::create(); }

    void AddFile(const QString &p_strFile);
    // Consumes colFiles, also when it fails.
    bool booComprimir(const QString &p_strFile);
    bool booDescomprimir(const QString &p_strFileZip, const QString &p_strCarpetaDestino);
    // The path of extracted entry p_lngNumArchivo (from 1), or "".
    QString strArchivo(int32_t p_lngNumArchivo) const;

private:
    core::Coleccion::Ptr m_colFiles;
    QString m_strCarpetaExtraccion;
};

// An archive of one deflated entry, made in memory from the bytes given;
// empty on failure. Nothing of it touches the disk.
QByteArray archivoZipEnMemoria(const QString &p_strEntrada, const QByteArray &p_contenido);

// The entry name a listed file gets: its base name, upper-cased.
QString strNombreEntradaZip(const QString &path);
// True for a name that may be extracted: not empty, relative, without "..",
// ".", empty parts, "\", a drive letter or a control character.
bool booNombreEntradaSeguro(const QString &name);

}  // namespace printing
