#pragma once
// A container file: several files, each with a name and a description, kept
// one after another in a single file. Every entry is a header line
//   "000000034 {12345},{name.txt},{description}" CR LF
// (nine zero-padded digits giving the header text's length in bytes plus 2,
// one blank, the header text in Windows-1252) followed by the file's bytes.
//
// A container is outside input: its header lengths and sizes are checked
// against the file's length before anything is read, a stored name is
// reduced to a bare file name before it is written anywhere, and an
// extracted file replaces its target only once it has been written whole.

#include "core/Coleccion.h"

#include <QString>

namespace files {

// The brace-delimited header text of an embedded file.
namespace B_FICHEROS_ESPECIALES {

// "{v1},{v2},..." from the values, each turned into text and trimmed.
QString strComponerRegistroLlaves(const core::Coleccion &valores);
// The items between braces of the text, each trimmed; true unless a
// run-time error occurred. An item whose closing brace is missing is dropped.
bool booDescomponerRegistroLlaves(const QString &texto, core::Coleccion &coleccion);

}  // namespace B_FICHEROS_ESPECIALES

class clsFicheroMultiple {
public:
    clsFicheroMultiple();

    // Path of the open container; empty when none is open.
    QString strNombre() const { return m_strNombre; }

    bool booCrear(const QString &ruta);
    bool booAbrir(const QString &ruta);
    void Cerrar();
    bool booAgregarFichero(const QString &ruta, const QString &descripcion);
    // Item 0 writes every item under its stored name; a new name is used
    // only for a single item. An empty folder means the container's folder,
    // and the folder used is given back.
    bool booExtraerFichero(int32_t &numeroItem, QString &carpeta, QString &nuevoNombre);

    int32_t lngItemNumero() const;
    QString strItemNombre(int32_t numeroItem) const;
    QString strItemDescripcion(int32_t numeroItem) const;
    int32_t lngItemTamaño(int32_t numeroItem) const;
    int32_t lngItemPosicion(int32_t numeroItem) const;

private:
    bool booCargarIndice();
    void cargarIndice();
    void agregarFichero(const QString &ruta, const QString &descripcion);
    void extraerItem(int32_t numeroItem, const QString &destino);
    const core::Coleccion *item(int32_t numeroItem) const;

    QString m_strNombre;
    core::ColeccionPtr m_items;
};

}  // namespace files
