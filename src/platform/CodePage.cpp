/*
 * Converts text between UTF-16 and two one-byte code pages by table lookup. Each page is a
 * OneBytePage built on first use and unchanged afterwards; the functions at the end only choose
 * page and direction. Decoding indexes a 256-entry array by byte, encoding searches a sorted array
 * of the upper 128 characters, and the in-memory conversions chain an encode in one page with a
 * decode in the other.
 */
#include "platform/CodePage.h"

#include <algorithm>
#include <array>
#include <utility>

namespace platform {

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. The five bytes the
// page leaves undefined map to the control characters of the same number,
// as the system's own conversion does.
constexpr char16_t kAnsiHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Code page 850, bytes 0x80..0xFF (0x00..0x7F are ASCII).
constexpr char16_t kOemHigh[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE,
    0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6,
    0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA,
    0x00BA, 0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x00C0, 0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE, 0x00CF, 0x2518, 0x250C,
    0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4, 0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// A one-byte page: byte -> character, and the reverse lookup for the
// characters above ASCII.
class OneBytePage {
public:
    // `high` must hold 256 - firstHigh characters: with firstHigh 0x80, byte 0x80 takes high[0]
    // and byte 0xFF takes high[127].
    OneBytePage(const char16_t *high, int firstHigh) {
        for (int b = 0; b < 256; ++b) m_chars[b] = b < firstHigh ? char16_t(b) : high[b - firstHigh];
        for (int b = 0x80; b < 256; ++b) m_reverse[b - 0x80] = {m_chars[b], static_cast<unsigned char>(b)};
        // Pairs compare by character first, the order byteOf needs for its binary search.
        std::sort(m_reverse.begin(), m_reverse.end());
    }

    QString decode(QByteArrayView bytes) const {
        QString out(bytes.size(), Qt::Uninitialized);
        QChar *d = out.data();
        // Where char is signed, byte 0x80 would be a negative index without the cast.
        for (char c : bytes) *d++ = QChar(m_chars[static_cast<unsigned char>(c)]);
        return out;
    }

    // -1 when the character has no byte in the page.
    int byteOf(char16_t c) const {
        if (c < 0x80) return c;
        // Byte 0 is the lowest partner, so the search cannot skip past a matching pair. The euro
        // sign 0x20AC finds byte 0x80 in the ANSI page; in the OEM page the search stops at
        // 0x2500, which differs, and gives -1.
        const auto it = std::lower_bound(m_reverse.begin(), m_reverse.end(), std::pair<char16_t, unsigned char>(c, 0));
        return it != m_reverse.end() && it->first == c ? it->second : -1;
    }

    // Works per UTF-16 unit: a character stored as a surrogate pair becomes two question marks.
    QByteArray encode(const QString &text) const {
        QByteArray out(text.size(), Qt::Uninitialized);
        char *d = out.data();
        for (QChar c : text) {
            const int b = byteOf(c.unicode());
            *d++ = b < 0 ? '?' : static_cast<char>(b);
        }
        return out;
    }

private:
    std::array<char16_t, 256> m_chars{};
    std::array<std::pair<char16_t, unsigned char>, 128> m_reverse{};  // sorted by character
};

const OneBytePage &ansi() {
    // Below 0x80 and from 0xA0 on, Windows-1252 is Latin-1.
    static const OneBytePage page = [] {
        char16_t high[128];
        // i = 31 takes 0x0178 from the table, i = 32 gives 0xA0 itself.
        for (int i = 0; i < 128; ++i) high[i] = i < 32 ? kAnsiHigh[i] : char16_t(0x80 + i);
        return OneBytePage(high, 0x80);
    }();
    return page;
}

const OneBytePage &oem() {
    static const OneBytePage page(kOemHigh, 0x80);
    return page;
}

}  // namespace

QString fromAnsi(QByteArrayView bytes) { return ansi().decode(bytes); }
QByteArray toAnsi(const QString &text) { return ansi().encode(text); }
QString fromOem(QByteArrayView bytes) { return oem().decode(bytes); }
QByteArray toOem(const QString &text) { return oem().encode(text); }

// U+201E is ANSI byte 0x84, which reads as U+00E4 in the OEM page; charToOem turns it back.
QString oemToChar(const QString &text) { return fromOem(toAnsi(text)); }
QString charToOem(const QString &text) { return fromAnsi(toOem(text)); }

bool fitsAnsi(const QString &text) {
    for (QChar c : text)
        if (ansi().byteOf(c.unicode()) < 0) return false;
    return true;
}

}  // namespace platform
