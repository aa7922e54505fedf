#include "platform/IniFile.h"

#include "platform/CodePage.h"
#include "platform/FileRights.h"
#include "platform/Folders.h"
#include "platform/TempFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <optional>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");

bool sameName(const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// True the first time a name is met, in any letter case; a set keeps long
// listings linear.
bool firstTime(QSet<QString> &seen, const QString &name) {
    const QString folded = name.toCaseFolded();
    if (seen.contains(folded)) return false;
    seen.insert(folded);
    return true;
}

// What one line of the file says. Lines are kept as their raw bytes so that
// a write changes nothing but the line it is about.
struct ParsedLine {
    enum Kind { Other, Section, Key } kind = Other;
    QString name;   // section or key, trimmed
    QString value;  // key value, trimmed
};

ParsedLine parse(const QByteArray &raw) {
    QByteArray bytes = raw;
    while (bytes.endsWith('\n') || bytes.endsWith('\r')) bytes.chop(1);
    const QString text = fromAnsi(bytes).trimmed();
    ParsedLine line;
    if (text.startsWith(QLatin1Char('['))) {
        const qsizetype close = text.indexOf(QLatin1Char(']'));
        line.kind = ParsedLine::Section;
        line.name = text.mid(1, close < 0 ? -1 : close - 1).trimmed();
    } else if (!text.startsWith(QLatin1Char(';'))) {
        const qsizetype equals = text.indexOf(QLatin1Char('='));
        if (equals >= 0) {
            line.kind = ParsedLine::Key;
            line.name = text.left(equals).trimmed();
            line.value = text.mid(equals + 1).trimmed();
        }
    }
    return line;
}

// The name a write of `file` gives its new content while writing it, beside
// the file: the file's name, a dot, eight hexadecimal digits, ".tmp". The
// writer holds it (TempFile.h) until it is renamed over the file, so that a
// file of that name nobody holds is what a killed write left.
QString newContentName(const QString &file) {
    return file + QStringLiteral(".%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'));
}

// The file a path names, through any symbolic links (also to a file not
// made yet): the link stays a link.
QString finalFile(const QString &path) {
    QFileInfo info(path);
    for (int depth = 0; depth < 40 && info.isSymLink(); ++depth) info.setFile(info.symLinkTarget());
    return info.filePath();
}

// Removes what killed writes of the file left beside it (this user's only).
void removeAbandonedWrites(const QString &path) {
    const QFileInfo file(finalFile(path));
    const QRegularExpression leftOver(QRegularExpression::anchoredPattern(QRegularExpression::escape(file.fileName()) +
                                                                          QStringLiteral("\\.[0-9a-f]{8}\\.tmp")));
    AbandonedFiles which;
    which.patterns = {file.fileName() + QStringLiteral(".*.tmp")};
    which.keep = [&](const QString &found) { return !leftOver.match(QFileInfo(found).fileName()).hasMatch(); };
    removeAbandonedFiles(file.absolutePath(), which);
}

// The file's bytes replaced by `bytes`, on the disk, in one rename; false
// with the old file as it was. An existing file keeps its rights and must
// be writable; a new one gets the rights of a new file of its folder.
bool replaceWhole(const QString &path, const QByteArray &bytes) {
    const QString target = finalFile(path);
    const QByteArray nativeTarget = QFile::encodeName(target);
    struct stat old {};
    const bool exists = ::stat(nativeTarget.constData(), &old) == 0;
    if (exists && ::access(nativeTarget.constData(), W_OK) != 0) return false;
    const mode_t mode = exists ? old.st_mode & 07777 : newFileModeIn(QFileInfo(target).absolutePath());
    HeldTempFile written;
    for (int attempt = 0; attempt < 8 && !written.createAt(newContentName(target)); ++attempt)
        if (written.error() != EEXIST) return false;
    if (!written.isCreated()) return false;
    QFile file(written.path());
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        ::fchmod(file.handle(), mode) != 0 || ::fsync(file.handle()) != 0)
        return false;
    file.close();
    if (::rename(QFile::encodeName(written.path()).constData(), nativeTarget.constData()) != 0) return false;
    // A temporary file of ours written this way stays ours (the new content
    // is held until this returns).
    holdReplacedFile(target);
    written.release();
    return true;
}

class IniDocument {
public:
    // Nothing when the file exists but cannot be read; a missing file is an
    // empty document.
    static std::optional<IniDocument> load(const QString &path) {
        IniDocument doc;
        QFile file(path);
        if (!file.exists()) return doc;
        // A folder, pipe or device is no INI file: reading one could block
        // or never end.
        if (!QFileInfo(path).isFile()) return std::nullopt;
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        const QByteArray all = file.readAll();
        if (file.error() != QFileDevice::NoError) return std::nullopt;
        qsizetype start = 0;
        while (start < all.size()) {
            qsizetype end = all.indexOf('\n', start);
            end = end < 0 ? all.size() : end + 1;
            doc.m_raw.append(all.mid(start, end - start));
            doc.m_parsed.append(parse(doc.m_raw.last()));
            start = end;
        }
        return doc;
    }

    // Written beside the file and renamed over it, so a failed write leaves
    // the old file whole.
    bool save(const QString &path) const {
        QByteArray all;
        for (const QByteArray &raw : m_raw) all += raw;
        return replaceWhole(path, all);
    }

    // Index of the first header of the section, -1 when absent.
    int findSection(const QString &section) const {
        for (int i = 0; i < m_parsed.size(); ++i)
            if (m_parsed[i].kind == ParsedLine::Section && sameName(m_parsed[i].name, section)) return i;
        return -1;
    }

    // One past the last line of the section whose header is at the index.
    int sectionEnd(int header) const {
        int i = header + 1;
        while (i < m_parsed.size() && m_parsed[i].kind != ParsedLine::Section) ++i;
        return i;
    }

    // The first line of the key in the section (the first one wins).
    int findKey(int header, const QString &key) const {
        const int end = sectionEnd(header);
        for (int i = header + 1; i < end; ++i)
            if (m_parsed[i].kind == ParsedLine::Key && sameName(m_parsed[i].name, key)) return i;
        return -1;
    }

    const ParsedLine &line(int i) const { return m_parsed[i]; }
    int lineCount() const { return static_cast<int>(m_raw.size()); }

    // False when the line already read so, byte for byte.
    bool setLine(int i, const QString &text) {
        QByteArray raw = toAnsi(text) + kLineEnd;
        if (raw == m_raw[i]) return false;
        m_raw[i] = std::move(raw);
        m_parsed[i] = parse(m_raw[i]);
        return true;
    }

    void insertLine(int i, const QString &text) {
        // The line before must end, or the new one would join it.
        if (i > 0 && !m_raw[i - 1].endsWith('\n')) m_raw[i - 1] += kLineEnd;
        m_raw.insert(i, toAnsi(text) + kLineEnd);
        m_parsed.insert(i, parse(m_raw[i]));
    }

    void removeLines(int from, int to) {
        m_raw.remove(from, to - from);
        m_parsed.remove(from, to - from);
    }

    // Where a new key of the section goes: after its last non-blank line.
    int insertionPoint(int header) const {
        int i = sectionEnd(header);
        while (i > header + 1 && m_raw[i - 1].trimmed().isEmpty()) --i;
        return i;
    }

private:
    QList<QByteArray> m_raw;  // each with its own line end, the last maybe without
    QList<ParsedLine> m_parsed;
};

// One pair of quotes around a value is not part of it.
QString withoutQuotes(const QString &value) {
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == QLatin1Char('"') || first == QLatin1Char('\'')) && value.back() == first)
            return value.mid(1, value.size() - 2);
    }
    return value;
}

QString cut(const QString &text, int bufferSize) {
    return bufferSize > 0 && text.size() > bufferSize - 1 ? text.left(bufferSize - 1) : text;
}

bool hasLineBreak(const QString &text) { return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')); }

// Names and values that would not read back as written (or would add lines
// of their own) are refused rather than stored.
bool writable(const QString &section, const QString &key, const QString &value) {
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    return !s.isEmpty() && !s.contains(QLatin1Char(']')) && !hasLineBreak(s) && !k.isEmpty() &&
           !k.contains(QLatin1Char('=')) && !k.startsWith(QLatin1Char('[')) && !k.startsWith(QLatin1Char(';')) &&
           !hasLineBreak(k) && !hasLineBreak(value);
}

}  // namespace

QString readIniString(const QString &path, const QString &section, const QString &key, const QString &defaultValue,
                      int bufferSize) {
    const auto doc = IniDocument::load(toSlashes(path));
    QString result = defaultValue;
    if (doc) {
        const int header = doc->findSection(section.trimmed());
        const int line = header < 0 ? -1 : doc->findKey(header, key.trimmed());
        if (line >= 0) result = withoutQuotes(doc->line(line).value);
    }
    return cut(result, bufferSize);
}

bool writeIniString(const QString &path, const QString &section, const QString &key, const QString &value) {
    if (!writable(section, key, value)) {
        errno = EINVAL;
        return false;
    }
    const QString file = toSlashes(path);
    removeAbandonedWrites(file);
    auto doc = IniDocument::load(file);
    if (!doc) return false;
    const QString s = section.trimmed();
    const QString k = key.trimmed();
    int header = doc->findSection(s);
    if (header < 0) {
        header = doc->lineCount();
        doc->insertLine(header, QLatin1Char('[') + s + QLatin1Char(']'));
    }
    const int line = doc->findKey(header, k);
    if (line >= 0) {
        // The key keeps its spelling. A file that already holds the line is
        // not rewritten: saving syncs it to the disk, which costs more than
        // the rest of the write (the main program writes the same entries at
        // every start). A file that could not be written still refuses.
        if (!doc->setLine(line, doc->line(line).name + QLatin1Char('=') + value)) {
            if (QFileInfo(file).isWritable()) return true;
            errno = EACCES;
            return false;
        }
    } else
        doc->insertLine(doc->insertionPoint(header), k + QLatin1Char('=') + value);
    return doc->save(file);
}

bool removeIniKey(const QString &path, const QString &section, const QString &key) {
    const QString file = toSlashes(path);
    removeAbandonedWrites(file);
    auto doc = IniDocument::load(file);
    if (!doc) return false;
    const int header = doc->findSection(section.trimmed());
    const int line = header < 0 ? -1 : doc->findKey(header, key.trimmed());
    if (line < 0) return true;
    doc->removeLines(line, line + 1);
    return doc->save(file);
}

bool removeIniSection(const QString &path, const QString &section) {
    const QString file = toSlashes(path);
    removeAbandonedWrites(file);
    auto doc = IniDocument::load(file);
    if (!doc) return false;
    const int header = doc->findSection(section.trimmed());
    if (header < 0) return true;
    doc->removeLines(header, doc->sectionEnd(header));
    return doc->save(file);
}

QStringList iniSectionNames(const QString &path) {
    QStringList names;
    const auto doc = IniDocument::load(toSlashes(path));
    if (!doc) return names;
    QSet<QString> seen;
    for (int i = 0; i < doc->lineCount(); ++i)
        if (doc->line(i).kind == ParsedLine::Section && firstTime(seen, doc->line(i).name)) names << doc->line(i).name;
    return names;
}

QStringList iniKeys(const QString &path, const QString &section) {
    QStringList keys;
    const auto doc = IniDocument::load(toSlashes(path));
    if (!doc) return keys;
    const int header = doc->findSection(section.trimmed());
    if (header < 0) return keys;
    QSet<QString> seen;
    for (int i = header + 1, end = doc->sectionEnd(header); i < end; ++i)
        if (doc->line(i).kind == ParsedLine::Key && firstTime(seen, doc->line(i).name)) keys << doc->line(i).name;
    return keys;
}

}  // namespace platform
