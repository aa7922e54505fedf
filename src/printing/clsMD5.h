#pragma once
// MD5 message digests (RFC 1321) as 32 upper-case hexadecimal digits, of
// texts (one Windows-1252 byte per character) and of files. A file digest may
// begin with a 64-byte key block and may leave out a trailing mark of a given
// length, which it hands back as text; it never throws, it records a failure
// number in intError instead.

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

namespace printing {

class clsMD5 {
public:
    clsMD5() { MD5Init(); }

    const QString &strMarcaFichero() const { return m_strMarcaFichero; }
    int16_t intError() const { return m_intError; }
    QString strError() const;
    bool booProcesoOK() const { return m_intError == 0; }

    // The state words as signed 32-bit decimal text.
    QString RegisterA() const { return registerText(0); }
    QString RegisterB() const { return registerText(1); }
    QString RegisterC() const { return registerText(2); }
    QString RegisterD() const { return registerText(3); }

    // Digest of the key block (only when a key is given; an empty key is 64
    // blanks) followed by the file without its last p_lngLongitudMarca bytes.
    // With a mark length above 0 the mark's text, without its first and last
    // two characters, is kept in strMarcaFichero.
    QString DigestFileToHexStr(const QString &FileName, int32_t p_lngLongitudMarca,
                               const std::optional<QString> &p_strClave = std::nullopt);
    // Throws core::VbError for a character outside Windows-1252.
    QString DigestStrToHexStr(const QString &SourceString);
    QString GetValues() const;

    void MD5Init();
    void MD5Final();
    void MD5Update(int32_t InputLen, const QByteArray &InputBuffer);
    void MD5Update(const char *bytes, std::size_t length);

    static int32_t LongLeftRotate(int32_t &value, int32_t &bits);

    // The key block of a key: its first 64 characters, blank-padded, one
    // byte per character (the low eight bits of its code).
    static QByteArray keyBlock(const QString &key);

private:
    QString registerText(int i) const;
    void transform(const unsigned char *block);
    void fail(long number) { m_intError = static_cast<int16_t>(number); }

    std::array<uint32_t, 4> m_state{};
    // Counted in 64 bits, so messages of 2^28 bytes and more get the
    // standard's digest rather than an overflow.
    uint64_t m_byteCount = 0;
    std::array<unsigned char, 64> m_buffer{};
    int16_t m_intError = 0;
    QString m_strMarcaFichero;
};

}  // namespace printing
