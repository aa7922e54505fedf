/*
 * Computes MD5 digests of texts and files, and reads back a mark stored at a file's end. MD5Init,
 * any number of MD5Update calls and MD5Final must follow in that order, after which GetValues
 * gives the digest; they share the four state words, the byte count and the block buffer. The two
 * Digest methods run the whole sequence themselves, so each call starts afresh.
 */
#include "printing/clsMD5.h"

#include "core/VbError.h"
#include "platform/CodePage.h"

#include <QFile>
#include <QtEndian>

#include <cstring>
#include <utility>

namespace printing {

namespace {

// The longest mark read: the mark passes through the 64-byte block buffer.
constexpr int32_t kLongestMark = 64;
// Files are digested in pieces of this size, so a large one is never held whole in memory.
constexpr qint64 kReadChunk = 64 * 1024;

// n must lie between 1 and 31: with 0 the right shift would be by 32 bits, which is undefined.
constexpr uint32_t rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

constexpr uint32_t F(uint32_t x, uint32_t y, uint32_t z) { return (x & y) | (~x & z); }
constexpr uint32_t G(uint32_t x, uint32_t y, uint32_t z) { return (x & z) | (y & ~z); }
constexpr uint32_t H(uint32_t x, uint32_t y, uint32_t z) { return x ^ y ^ z; }
constexpr uint32_t I(uint32_t x, uint32_t y, uint32_t z) { return y ^ (x | ~z); }

// The sine-derived constants T[1..64] of the standard.
constexpr uint32_t kT[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// One of the 64 steps, with everything that depends on i settled at compile time. Step 17 is in
// round 1, reads word (5*17+1)%16 = 6 and rotates by kShift[1][1] = 9. The four variables change
// places at the end, so each step can be called with the same argument order.
template <int i>
inline void step(uint32_t &a, uint32_t &b, uint32_t &c, uint32_t &d, const uint32_t *x) {
    constexpr int round = i / 16;
    constexpr int k = round == 0 ? i : round == 1 ? (5 * i + 1) % 16 : round == 2 ? (3 * i + 5) % 16 : (7 * i) % 16;
    uint32_t f;
    if constexpr (round == 0)
        f = F(b, c, d);
    else if constexpr (round == 1)
        f = G(b, c, d);
    else if constexpr (round == 2)
        f = H(b, c, d);
    else
        f = I(b, c, d);
    const uint32_t next = b + rotl(a + f + x[k] + kT[i], kShift[round][i % 4]);
    a = d;
    d = c;
    c = b;
    b = next;
}

// The comma fold runs the steps strictly from left to right, which matters as each works on the
// result of the one before.
template <std::size_t... i>
inline void steps(uint32_t &a, uint32_t &b, uint32_t &c, uint32_t &d, const uint32_t *x, std::index_sequence<i...>) {
    (step<static_cast<int>(i)>(a, b, c, d, x), ...);
}

}  // namespace

QString clsMD5::strError() const {
    return m_intError == 0 ? QString() : core::VbError::standardDescription(m_intError);
}

// The register is shown as a signed number: 0xefcdab89 reads "-271733879".
QString clsMD5::registerText(int i) const { return QString::number(static_cast<int32_t>(m_state[i])); }

void clsMD5::MD5Init() {
    m_state = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};
    m_byteCount = 0;
}

void clsMD5::transform(const unsigned char *block) {
    uint32_t x[16];
    // Words are read low byte first whatever the machine's own byte order, so the digest is the
    // same everywhere.
    for (int i = 0; i < 16; ++i) x[i] = qFromLittleEndian<uint32_t>(block + 4 * i);
    uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    // The 64 steps are expanded at compile time: each with its own function,
    // word, constant and shift.
    steps(a, b, c, d, x, std::make_index_sequence<64>{});
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

// The byte count modulo 64 tells how full the buffer is. With 10 bytes held and 100 arriving, 54
// complete the block and the other 46 wait in the buffer; whole blocks in between are digested
// straight from the input.
void clsMD5::MD5Update(const char *bytes, std::size_t length) {
    const auto *p = reinterpret_cast<const unsigned char *>(bytes);
    std::size_t used = static_cast<std::size_t>(m_byteCount % 64);
    m_byteCount += length;
    if (used > 0) {
        const std::size_t take = std::min(length, 64 - used);
        std::memcpy(m_buffer.data() + used, p, take);
        p += take;
        length -= take;
        if (used + take < 64) return;
        transform(m_buffer.data());
    }
    for (; length >= 64; p += 64, length -= 64) transform(p);
    if (length > 0) std::memcpy(m_buffer.data(), p, length);
}

void clsMD5::MD5Update(int32_t InputLen, const QByteArray &InputBuffer) {
    // Checked before the cast, which would turn a negative length into a huge one.
    if (InputLen < 0 || InputLen > InputBuffer.size()) core::raiseError(core::errnum::SubscriptOutOfRange);
    MD5Update(InputBuffer.constData(), static_cast<std::size_t>(InputLen));
}

void clsMD5::MD5Final() {
    // The length is taken first, because the padding below goes through MD5Update and raises the
    // count.
    const uint64_t bits = m_byteCount * 8;
    unsigned char tail[72] = {0x80};
    const std::size_t used = static_cast<std::size_t>(m_byteCount % 64);
    // Pads to 8 bytes short of a block end, leaving room for the length: 10 bytes held take 46,
    // while 60 held take 60 and run into a second block. The most is 64, which fits in tail.
    const std::size_t pad = used < 56 ? 56 - used : 120 - used;
    MD5Update(reinterpret_cast<const char *>(tail), pad);
    unsigned char length[8];
    for (int i = 0; i < 8; ++i) length[i] = static_cast<unsigned char>(bits >> (8 * i));
    MD5Update(reinterpret_cast<const char *>(length), 8);
}

QString clsMD5::GetValues() const {
    QByteArray bytes(16, '\0');
    // Each word gives its low byte first: 0x67452301 is written "01234567".
    for (int w = 0; w < 4; ++w)
        for (int i = 0; i < 4; ++i) bytes[4 * w + i] = static_cast<char>(m_state[w] >> (8 * i));
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// Both arguments are changed: 33 bits become 1. A remainder of zero or below leaves the value
// unrotated.
int32_t clsMD5::LongLeftRotate(int32_t &value, int32_t &bits) {
    bits = bits % 32;  // keeps the sign of bits, as the remainder does
    if (bits > 0) value = static_cast<int32_t>(rotl(static_cast<uint32_t>(value), bits));
    return value;
}

// Always 64 bytes: a shorter key is filled with blanks, a longer one cut. Each character gives the
// low byte of its Unicode number, not its code page byte, so the euro sign (U+20AC) gives 0xAC.
QByteArray clsMD5::keyBlock(const QString &key) {
    QByteArray block(64, ' ');
    for (int i = 0; i < 64 && i < key.size(); ++i) block[i] = static_cast<char>(key.at(i).unicode() & 0xFF);
    return block;
}

QString clsMD5::DigestStrToHexStr(const QString &SourceString) {
    MD5Init();
    if (!platform::fitsAnsi(SourceString)) core::raiseError(core::errnum::InvalidCall);
    const QByteArray bytes = platform::toAnsi(SourceString);
    MD5Update(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    MD5Final();
    return GetValues();
}

// Failures are passed to fail() and a digest is returned all the same, so callers must look at
// strError() before relying on the text.
QString clsMD5::DigestFileToHexStr(const QString &FileName, int32_t p_lngLongitudMarca,
                                   const std::optional<QString> &p_strClave) {
    m_intError = 0;
    m_strMarcaFichero.clear();
    MD5Init();
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(file.exists() ? core::errnum::PermissionDenied : core::errnum::FileNotFound);
        // The digest of an unopened file is that of no bytes at all, even when a key was given.
        MD5Final();
        return GetValues();
    }
    // 0 means no mark. Lengths 1 and 2 are refused because three characters of the mark are
    // framing and get cut off below.
    if (p_lngLongitudMarca < 0 || p_lngLongitudMarca == 1 || p_lngLongitudMarca == 2 ||
        p_lngLongitudMarca > kLongestMark) {
        fail(core::errnum::InvalidCall);
    }
    // The key fills exactly one block ahead of the data. An empty key still adds 64 blanks and so
    // gives another digest than no key.
    if (p_strClave) {
        const QByteArray block = keyBlock(*p_strClave);
        MD5Update(block.constData(), 64);
    }
    // The mark at the end is left out of the digest: 1000 bytes with a mark of 35 digest the first
    // 965.
    const qint64 dataLength = file.size() - std::max<int32_t>(p_lngLongitudMarca, 0);
    if (dataLength < 0) fail(core::errnum::InputPastEnd);

    QByteArray chunk;
    for (qint64 left = std::max<qint64>(dataLength, 0); left > 0;) {
        chunk = file.read(std::min(left, kReadChunk));
        // No bytes before the expected end counts as a read error; without the break the loop
        // would never finish.
        if (chunk.isEmpty()) {
            fail(core::errnum::DeviceIoError);
            break;
        }
        MD5Update(chunk.constData(), static_cast<std::size_t>(chunk.size()));
        left -= chunk.size();
    }
    MD5Final();

    if (p_lngLongitudMarca > 2 && p_lngLongitudMarca <= kLongestMark && dataLength >= 0) {
        // Reading goes on where the data ended. The first character and the last two are dropped,
        // so a mark of 35 yields 32.
        const QByteArray mark = file.read(p_lngLongitudMarca);
        if (mark.size() != p_lngLongitudMarca)
            fail(core::errnum::InputPastEnd);
        else
            m_strMarcaFichero = platform::fromAnsi(mark.mid(1, mark.size() - 3));
    }
    return GetValues();
}

}  // namespace printing
