/*
 * Signs files with a keyed MD5 mark and checks that mark later. Signing digests the key block and
 * the content, then appends the digest as a final line, either to the file itself or to a
 * temporary copy. Checking digests the file without that line and compares the result with the
 * digest the line holds. Both sides need the same key, which the constructor reads from the
 * settings file, and failures are left as a number in m_intError.
 */
#include "printing/clsQrtMD5.h"

#include "common/clsFicTemporal.h"
#include "core/VbError.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/MessageBoxes.h"

#include <QFile>

namespace printing {

namespace {

// One path shared by all objects; while it is empty, the default settings file applies.
QString &configuredSettingsFile() {
    static QString path;
    return path;
}

// Copies the bytes of one file over another, in blocks.
bool copyInto(const QString &from, const QString &to) {
    QFile in(from);
    QFile out(to);
    // The source is opened first, so an unreadable one leaves the target untouched. The two names
    // must differ, since opening the target empties it.
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    while (!in.atEnd()) {
        const QByteArray block = in.read(64 * 1024);
        // An empty block before the end of the file means a failed read. A file of 150000 bytes
        // goes over as 65536, 65536 and 18928.
        if (block.isEmpty() || out.write(block) != block.size()) return false;
    }
    return out.flush();
}

}  // namespace

QString clsQrtMD5::strFicheroAjustes() {
    const QString &configured = configuredSettingsFile();
    if (!configured.isEmpty()) return configured;
    // The user's settings folder, not the program folder: the build may
    // replace the program folder at any time, and the key is the user's.
    return platform::settingsFolder() + QStringLiteral("/QUENSORA.INI");
}

// Call it before building an object: the constructor reads the key once, and a later change of
// path does not reach existing objects.
void clsQrtMD5::setFicheroAjustes(const QString &path) { configuredSettingsFile() = path; }

const QString &clsQrtMD5::strClavePorDefecto() {
    // 22 characters that say what they are: a key to be replaced by the
    // one agreed with the receiver of the files.
    static const QString placeholder = QStringLiteral("##CLAVE_SIN_CONFIGURAR");
    return placeholder;
}

QString clsQrtMD5::strClaveConfigurada() {
    return platform::readIniString(strFicheroAjustes(), QStringLiteral("MD5"), QStringLiteral("CLAVE"),
                                   strClavePorDefecto());
}

clsQrtMD5::clsQrtMD5() { strClave(strClaveConfigurada()); }

// A key that is too long is refused with a message and the former key stays. An empty value stays
// empty instead of being padded, which is how clave() tells "no key" from a key of blanks.
void clsQrtMD5::strClave(const QString &value) {
    if (value.size() > kLongitudClave) {
        platform::showBox(QStringLiteral("La longitud de la clave no puede ser superior a ") +
                              QString::number(kLongitudClave) + QStringLiteral(" caracteres."),
                          QStringLiteral("QRT"), platform::Icon::Information);
        return;
    }
    m_strClave = value.isEmpty() ? QString() : value.leftJustified(kLongitudClave, QLatin1Char(' '));
}

// No key must be passed on as nullopt, because clsMD5 takes an empty text as a block of 64 blanks
// and would digest it.
std::optional<QString> clsQrtMD5::clave() const {
    if (m_strClave.isEmpty()) return std::nullopt;
    return m_strClave;
}

QString clsQrtMD5::strError() const {
    if (m_intError == 0) return {};
    if (m_intError == kClaveIncorrecta) return QStringLiteral("La clave del fichero no coincide con su contenido.");
    return core::VbError::standardDescription(m_intError);
}

void clsQrtMD5::MsgBoxError() const {
    if (m_intError != 0) platform::informationBox(strError(), QStringLiteral("MD5"));
}

bool clsQrtMD5::booLegible(const QString &p_strFichero) {
    QFile file(p_strFichero);
    if (file.open(QIODevice::ReadOnly)) return true;
    m_intError = static_cast<int16_t>(file.exists() ? core::errnum::PermissionDenied : core::errnum::FileNotFound);
    return false;
}

bool clsQrtMD5::booAñadirMarca(const QString &target) {
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    // The line takes 35 bytes: the letter, 32 hexadecimal digits and the line end. kLongitudMarca
    // has to match it, or checking would cut the file at the wrong place.
    const QByteArray line = QByteArrayLiteral("Z") + m_strMD5.toLatin1() + QByteArrayLiteral("\r\n");
    return file.write(line) == line.size() && file.flush();
}

bool clsQrtMD5::booCodificarFichero(const QString &p_strFichero) {
    m_intError = 0;
    m_strFicheroCodificado.clear();
    if (!booLegible(p_strFichero)) return false;
    // The digest is taken before the mark is added, and a mark length of 0 covers the whole file.
    // Signing a file that is already marked therefore digests the old mark as content.
    m_strMD5 = m_md5.DigestFileToHexStr(p_strFichero, 0, clave());
    if (!m_md5.booProcesoOK()) {
        m_intError = m_md5.intError();
        return false;
    }
    QString target = p_strFichero;
    if (m_booUtilizarTemporal) {
        target = common::clsFicTemporal().strCrear();
        if (target.isEmpty()) {
            m_intError = static_cast<int16_t>(core::errnum::PathFileAccess);
            return false;
        }
        if (!copyInto(p_strFichero, target)) {
            QFile::remove(target);
            m_intError = static_cast<int16_t>(core::errnum::DeviceIoError);
            return false;
        }
    }
    if (!booAñadirMarca(target)) {
        // A copy that did not get its mark is of no use to anyone.
        if (m_booUtilizarTemporal) QFile::remove(target);
        m_intError = static_cast<int16_t>(core::errnum::DeviceIoError);
        return false;
    }
    // Set only on success, so after a failure the name is empty.
    m_strFicheroCodificado = target;
    return true;
}

// Gives the digest that booCodificarFichero would compute for a file with these bytes, without the
// letter and line end. MD5Init has to come first because m_md5 is reused between calls.
QString clsQrtMD5::strMarcaDe(const QByteArray &p_contenido) {
    m_intError = 0;
    m_md5.MD5Init();
    if (const auto llave = clave()) m_md5.MD5Update(clsMD5::keyBlock(*llave).constData(), 64);
    m_md5.MD5Update(p_contenido.constData(), static_cast<std::size_t>(p_contenido.size()));
    m_md5.MD5Final();
    m_strMD5 = m_md5.GetValues();
    return m_strMD5;
}

bool clsQrtMD5::booDeCodificarFichero(const QString &p_strFichero) {
    m_intError = 0;
    if (!booLegible(p_strFichero)) return false;
    m_strMD5 = m_md5.DigestFileToHexStr(p_strFichero, kLongitudMarca, clave());
    if (!m_md5.booProcesoOK()) {
        m_intError = m_md5.intError();
        return false;
    }
    m_strMarcaFichero = m_md5.strMarcaFichero();
    // The comparison is case-sensitive; it works because clsMD5 gives upper-case digits and the
    // mark is written from them unchanged.
    if (m_strMarcaFichero != m_strMD5) {
        m_intError = kClaveIncorrecta;
        return false;
    }
    return true;
}

void clsQrtMD5::DestruirFicheroTemporal() {
    // Without a temporary copy the stored name is the caller's own file, which must not be
    // deleted.
    if (!m_booUtilizarTemporal) return;
    if (!QFile::remove(m_strFicheroCodificado)) {
        platform::showBox(core::VbError::standardDescription(core::errnum::FileNotFound), {},
                          platform::Icon::Information);
    }
}

}  // namespace printing
