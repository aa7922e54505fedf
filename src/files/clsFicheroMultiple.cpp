/*
 * Packs several files into one container file and gets them back out by number. Opening a
 * container walks its headers and builds an index of name, description, size and position; the
 * item getters answer from that index, and extraction copies the bytes it points to. Appending
 * writes a header and the contents at the end, then rebuilds the index from the file. The file is
 * opened anew for each operation, so it may change in between.
 */
#include "files/clsFicheroMultiple.h"

#include "common/FailureBox.h"
#include "common/KMG_FIC.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>
#include <cmath>
#include <limits>

namespace files {

using common::pasoConAviso;
using core::Coleccion;
using core::Variant;
namespace KMG_FIC = common::KMG_FIC;
namespace errnum = core::errnum;

namespace {

const QString kNombre = QStringLiteral("NOMBRE");
const QString kDescripcion = QStringLiteral("DESCRIPCION");
const QString kTamano = QStringLiteral("TAMAÑO");
const QString kPosicion = QStringLiteral("POSICION");

constexpr qint64 kLeadLength = 10;  // nine digits and a blank
constexpr qint64 kMaxHeaderLength = 999999999;
constexpr qint64 kShortestContainer = 12;  // a shorter file cannot hold a header line
constexpr qint64 kAppendBlock = 5000;
constexpr qint64 kExtractBlock = 10000;
constexpr qint64 kMaxPosition = std::numeric_limits<int32_t>::max();

// A container of 1 to 12 bytes fails to open without a box.
struct ContainerTooShort {};

// A stored name comes from the container, that is from outside: only its
// bare file name is ever written, and a name that leaves none is refused.
QString bareFileName(const QString &storedName) {
    // Names written on other systems may part folders with "\".
    const QString name = KMG_FIC::strExtraerNombreFichero(platform::toSlashes(storedName));
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(QChar(0)))
        core::raiseError(
            errnum::BadFileName,
            QStringLiteral("El nombre '%1' del fichero contenido no es un nombre de fichero válido.").arg(storedName));
    return name;
}

[[noreturn]] void raiseDamaged(const QString &container, const QString &why) {
    core::raiseError(errnum::InputPastEnd, QStringLiteral("El contenedor '%1' está dañado: %2.").arg(container, why));
}

void openForReading(QFile &file) {
    if (!file.open(QIODevice::ReadOnly))
        core::raiseError(errnum::FileNotFound,
                         QStringLiteral("No se puede leer el fichero '%1'.").arg(file.fileName()));
}

// Copies exactly `size` bytes in blocks; a source that ends early or a
// target that takes fewer bytes is an error.
void copyBytes(QFile &from, QIODevice &to, qint64 size, qint64 block, const QString &target) {
    qint64 left = size;
    while (left > 0) {
        // A size of 12000 with a block of 5000 goes over as 5000, 5000 and 2000 bytes; a size of 0
        // copies nothing and succeeds.
        const qint64 chunk = std::min(left, block);
        const QByteArray bytes = from.read(chunk);
        if (bytes.size() != chunk)
            core::raiseError(errnum::InputPastEnd,
                             QStringLiteral("El fichero '%1' terminó antes de lo esperado.").arg(from.fileName()));
        if (to.write(bytes) != chunk)
            core::raiseError(errnum::DeviceIoError,
                             QStringLiteral("No se pudo escribir en el fichero '%1'.").arg(target));
        left -= chunk;
    }
}

// canonicalFilePath resolves links and relative parts, so two spellings of one file compare equal.
// It is empty for a file that does not exist, so a target still to be created is never taken for
// the container.
bool sameFile(const QString &a, const QString &b) {
    const QString ca = QFileInfo(a).canonicalFilePath();
    return !ca.isEmpty() && ca == QFileInfo(b).canonicalFilePath();
}

}  // namespace

// --- header text ---

namespace B_FICHEROS_ESPECIALES {

// The comma depends on the text so far, not on the value: even an empty value leaves "{}" behind,
// so the next one is still separated. The values "12", " a.txt " and "" give "{12},{a.txt},{}".
QString strComponerRegistroLlaves(const Coleccion &valores) {
    QString texto;
    const bool ok = pasoConAviso(QStringLiteral("Componer Registro"), [&] {
        for (const Variant &valor : valores) {
            if (!texto.isEmpty()) texto += u',';
            texto += u'{' + vb::Trim(valor.toString()) + u'}';
        }
    });
    return ok ? texto : QString();
}

// Scans character by character in three states. Text outside braces is skipped, a comma inside
// braces belongs to the item, and after a closing brace nothing counts until the next comma:
// "{12}, {a,b}" gives "12" and "a,b", while "{1}{2}" gives only "1". This is also why the CR LF
// that ends a header line does no harm.
bool booDescomponerRegistroLlaves(const QString &texto, Coleccion &coleccion) {
    return pasoConAviso(QStringLiteral("Descomponer Registro"), [&] {
        coleccion.Clear();
        enum class State { Outside, Inside, After } state = State::Outside;
        QString item;
        for (const QChar c : texto) {
            switch (state) {
            case State::Outside:
                if (c == u'{') {
                    item.clear();
                    state = State::Inside;
                }
                break;
            case State::Inside:
                if (c == u'}') {
                    coleccion.Add(vb::Trim(item));
                    state = State::After;
                } else {
                    item += c;
                }
                break;
            case State::After:
                if (c == u',') state = State::Outside;
                break;
            }
        }
    });
}

}  // namespace B_FICHEROS_ESPECIALES

// --- container ---

clsFicheroMultiple::clsFicheroMultiple() : m_items(Coleccion::create()) {}

// Truncate empties a file that already exists. The result is a container of zero bytes, which
// cargarIndice accepts as one without entries. If the file cannot be created, booAbrir is not
// called and the container open until then stays open.
bool clsFicheroMultiple::booCrear(const QString &ruta) {
    const bool created = pasoConAviso(QStringLiteral("Crear"), [&] {
        QFile file(ruta);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            core::raiseError(errnum::PathFileAccess, QStringLiteral("No se puede crear el fichero '%1'.").arg(ruta));
    });
    return created && booAbrir(ruta);
}

bool clsFicheroMultiple::booAbrir(const QString &ruta) {
    bool read = false;
    pasoConAviso(QStringLiteral("Abrir"), [&] {
        Cerrar();
        m_strNombre = ruta;
        // booCargarIndice catches its own errors, so its result, not that of the step, tells
        // whether the index was read.
        read = booCargarIndice();
    });
    if (!read) Cerrar();
    return read;
}

void clsFicheroMultiple::Cerrar() {
    m_strNombre.clear();
    m_items = Coleccion::create();
}

// Turns the errors of cargarIndice into false and drops the entries read up to the error, so the
// index is either complete or empty.
bool clsFicheroMultiple::booCargarIndice() {
    try {
        cargarIndice();
        return true;
    } catch (const ContainerTooShort &) {  // a container too short to hold its index fails without a box
    } catch (const std::exception &e) {
        common::showFailureBox(e, QStringLiteral("Cargar"));
    }
    m_items = Coleccion::create();
    return false;
}

// Follows the chain of headers, each telling where the next entry starts. With the header
// "000000034 {12345},{name.txt},{description}" at offset 0, the contents start at 10 + 34 = 44,
// the stored 1-based position is 45 and the next entry starts at 44 + 12345 = 12389.
void clsFicheroMultiple::cargarIndice() {
    auto items = Coleccion::create();
    m_items = items;
    QFile file(m_strNombre);
    openForReading(file);
    const qint64 length = file.size();
    if (length == 0) return;
    if (length <= kShortestContainer) throw ContainerTooShort{};

    // Every length is checked against what the file still holds before it
    // is read, so a damaged header can neither run past the end nor make
    // us allocate what the file does not have.
    qint64 offset = 0;  // 0-based start of the current entry
    for (int entry = 1; offset < length; ++entry) {
        if (length - offset < kLeadLength)
            raiseDamaged(m_strNombre, QStringLiteral("la cabecera de la entrada %1 está incompleta").arg(entry));
        if (!file.seek(offset)) raiseDamaged(m_strNombre, QStringLiteral("no se puede leer la entrada %1").arg(entry));
        const double headerLength = vb::Val(platform::fromAnsi(file.read(kLeadLength)));
        const qint64 headerRoom = length - offset - kLeadLength;
        // The length counts the CR LF, so 2 is the least; text without a number gives 0 from Val
        // and fails here. The test is negated so that a NaN fails too, and fractions are refused.
        if (!(headerLength >= 2 && headerLength <= static_cast<double>(headerRoom)) ||
            headerLength != std::floor(headerLength))
            raiseDamaged(m_strNombre,
                         QStringLiteral("la longitud de la cabecera de la entrada %1 no es válida").arg(entry));
        const qint64 headerBytes = static_cast<qint64>(headerLength);
        const QByteArray header = file.read(headerBytes);
        if (header.size() != headerBytes)
            raiseDamaged(m_strNombre, QStringLiteral("la cabecera de la entrada %1 está incompleta").arg(entry));

        Coleccion parts;
        if (!B_FICHEROS_ESPECIALES::booDescomponerRegistroLlaves(platform::fromAnsi(header), parts) ||
            parts.Count() < 3)
            raiseDamaged(
                m_strNombre,
                QStringLiteral("la cabecera de la entrada %1 no tiene tamaño, nombre y descripción").arg(entry));
        const double size = vb::roundHalfEven(vb::Val(parts.Item(1).toString()));
        const qint64 contentStart = offset + kLeadLength + headerBytes;
        // The size may reach exactly to the end of the file, as it does for the last entry. The
        // check keeps offset from ever passing length.
        if (!(size >= 0 && size <= static_cast<double>(length - contentStart)))
            raiseDamaged(m_strNombre,
                         QStringLiteral("el tamaño de la entrada %1 excede la longitud del fichero").arg(entry));
        if (contentStart + 1 > kMaxPosition || size > static_cast<double>(kMaxPosition))
            raiseDamaged(m_strNombre, QStringLiteral("la entrada %1 está más allá de los 2 GB").arg(entry));

        auto item = Coleccion::create();
        item->Add(parts.Item(2).toString(), kNombre);
        item->Add(parts.Item(3).toString(), kDescripcion);
        item->Add(static_cast<int32_t>(size), kTamano);
        item->Add(static_cast<int32_t>(contentStart + 1), kPosicion);
        items->Add(item);
        offset = contentStart + static_cast<qint64>(size);
    }
}

bool clsFicheroMultiple::booAgregarFichero(const QString &ruta, const QString &descripcion) {
    return pasoConAviso(QStringLiteral("Agregar Archivo: '") + ruta + QStringLiteral("'."),
                        [&] { agregarFichero(ruta, descripcion); });
}

// Checks sizes and lengths before the first byte is written, writes the entry, then reads the
// index back as proof that the new entry can be found.
void clsFicheroMultiple::agregarFichero(const QString &ruta, const QString &descripcion) {
    // m_strNombre is empty until a container has been created or opened, and again after Cerrar or
    // a failed opening.
    if (m_strNombre.isEmpty())
        core::raiseError(errnum::BadFileName, QStringLiteral("No hay ningún contenedor abierto."));
    const QString origen = vb::Trim(ruta);
    QFile source(origen);
    openForReading(source);
    // Read once and used for the header and the copy alike, so the two agree; a source that
    // shrinks meanwhile makes copyBytes raise and the append is undone.
    const qint64 size = source.size();

    Coleccion valores;
    valores.Add(QString::number(size));
    valores.Add(KMG_FIC::strExtraerNombreFichero(origen));
    valores.Add(descripcion);
    // Converted first and measured afterwards, because cargarIndice counts the bytes of the
    // encoded text.
    const QByteArray headerText = platform::toAnsi(B_FICHEROS_ESPECIALES::strComponerRegistroLlaves(valores));
    const qint64 headerLength = headerText.size() + 2;
    if (headerLength > kMaxHeaderLength)
        core::raiseError(errnum::Overflow, QStringLiteral("La descripción del fichero es demasiado larga."));
    const QByteArray headerLine = QByteArray::number(headerLength).rightJustified(9, '0') + ' ' + headerText + "\r\n";

    // Opening for ReadWrite would create a missing file, so a container deleted since it was
    // opened is caught here.
    if (!QFileInfo::exists(m_strNombre))
        core::raiseError(errnum::FileNotFound, QStringLiteral("No se encuentra el contenedor '%1'.").arg(m_strNombre));
    QFile container(m_strNombre);
    if (!container.open(QIODevice::ReadWrite))
        core::raiseError(errnum::PermissionDenied,
                         QStringLiteral("No se puede escribir en el contenedor '%1'.").arg(m_strNombre));
    const qint64 before = container.size();
    // Positions are 32-bit: the new entry must end within 2 GB.
    if (before + headerLine.size() + size > kMaxPosition)
        core::raiseError(errnum::Overflow, QStringLiteral("El contenedor superaría el tamaño máximo de 2 GB."));

    // Whatever goes wrong from here on, the container is cut back to the
    // length it had, so a failed append leaves it as it was.
    bool appended = false;
    try {
        if (!container.seek(before) || container.write(headerLine) != headerLine.size())
            core::raiseError(errnum::DeviceIoError,
                             QStringLiteral("No se pudo escribir en el contenedor '%1'.").arg(m_strNombre));
        copyBytes(source, container, size, kAppendBlock, m_strNombre);
        // Brings a write error, such as a full disk, to light while the append can still be
        // undone.
        if (!container.flush())
            core::raiseError(errnum::DeviceIoError,
                             QStringLiteral("No se pudo escribir en el contenedor '%1'.").arg(m_strNombre));
        container.close();
        appended = booCargarIndice();
    } catch (const std::exception &) {
        // Closing first keeps buffered bytes from being written after the file has been cut.
        if (container.isOpen()) container.close();
        QFile::resize(m_strNombre, before);
        booCargarIndice();
        throw;
    }
    // An unreadable index comes back as false, not as an exception, so the same undoing is needed
    // here. It stands outside the try block, so the raise below does not undo twice.
    if (!appended) {
        QFile::resize(m_strNombre, before);
        booCargarIndice();
        core::raiseError(errnum::InputPastEnd,
                         QStringLiteral("El contenedor no se pudo leer después de agregar el fichero; "
                                        "se ha dejado como estaba."));
    }
}

// Settles folder, range and names first and writes afterwards. An error while writing a later item
// leaves the files already extracted where they are.
bool clsFicheroMultiple::booExtraerFichero(int32_t &numeroItem, QString &carpeta, QString &nuevoNombre) {
    return pasoConAviso(QString(), [&] {
        carpeta = vb::Trim(carpeta);
        if (carpeta.isEmpty()) carpeta = KMG_FIC::strExtraerRuta(m_strNombre);
        if (numeroItem != 0 && item(numeroItem) == nullptr)
            core::raiseError(errnum::SubscriptOutOfRange,
                             QStringLiteral("El contenedor no tiene el fichero número %1.").arg(numeroItem));
        // For an empty container, item 0 gives the range 1 to 0: nothing is written and the call
        // succeeds.
        const int32_t first = numeroItem != 0 ? numeroItem : 1;
        const int32_t last = numeroItem != 0 ? numeroItem : lngItemNumero();
        const bool renamed = numeroItem > 0 && !vb::Trim(nuevoNombre).isEmpty();
        // Every stored name is checked before the first file is written, so
        // a container with one unusable name writes nothing at all.
        QStringList names;
        // A new name comes from the caller and is taken as given; only names read from the
        // container go through bareFileName.
        for (int32_t k = first; k <= last; ++k) names << (renamed ? nuevoNombre : bareFileName(strItemNombre(k)));
        for (int32_t k = first; k <= last; ++k) extraerItem(k, KMG_FIC::strComponerRuta(carpeta, names[k - first]));
    });
}

void clsFicheroMultiple::extraerItem(int32_t numeroItem, const QString &destino) {
    if (sameFile(destino, m_strNombre))
        core::raiseError(errnum::FileExists,
                         QStringLiteral("El fichero '%1' no puede sustituir al propio contenedor.").arg(destino));
    const qint64 start = lngItemPosicion(numeroItem) - 1;
    const qint64 size = lngItemTamaño(numeroItem);
    QFile container(m_strNombre);
    openForReading(container);
    // The container may have changed since the index was read, so the range is checked against its
    // present length. A number without an entry has position 0, which makes start -1.
    if (start < 0 || start + size > container.size() || !container.seek(start))
        raiseDamaged(m_strNombre,
                     QStringLiteral("ya no contiene entero el fichero '%1'").arg(strItemNombre(numeroItem)));

    // Written beside the target and renamed over it only when complete, so
    // a failure never leaves the target emptied or half written.
    QSaveFile target(destino);
    if (!target.open(QIODevice::WriteOnly))
        core::raiseError(errnum::PathFileAccess, QStringLiteral("No se puede escribir el fichero '%1'.").arg(destino));
    copyBytes(container, target, size, kExtractBlock, destino);
    if (!target.commit())
        core::raiseError(errnum::DeviceIoError, QStringLiteral("No se pudo escribir el fichero '%1'.").arg(destino));
}

// --- items ---

const Coleccion *clsFicheroMultiple::item(int32_t numeroItem) const {
    // Item numbers are 1-based. The pointer belongs to m_items and is good only until Cerrar or a
    // reload replaces the index.
    if (numeroItem < 1 || numeroItem > m_items->Count()) return nullptr;
    return m_items->Item(numeroItem).as<Coleccion>().get();
}

int32_t clsFicheroMultiple::lngItemNumero() const { return m_items->Count(); }

QString clsFicheroMultiple::strItemNombre(int32_t numeroItem) const {
    const Coleccion *it = item(numeroItem);
    return it ? it->Item(kNombre).toString() : QString();
}

QString clsFicheroMultiple::strItemDescripcion(int32_t numeroItem) const {
    const Coleccion *it = item(numeroItem);
    return it ? it->Item(kDescripcion).toString() : QString();
}

// A result of 0 stands both for an empty file and for a missing item; lngItemPosicion tells them
// apart.
int32_t clsFicheroMultiple::lngItemTamaño(int32_t numeroItem) const {
    const Coleccion *it = item(numeroItem);
    return it ? it->Item(kTamano).toLong() : 0;
}

// A result of 0 means no such item, as a header always comes before the contents.
int32_t clsFicheroMultiple::lngItemPosicion(int32_t numeroItem) const {
    const Coleccion *it = item(numeroItem);
    return it ? it->Item(kPosicion).toLong() : 0;
}

}  // namespace files
