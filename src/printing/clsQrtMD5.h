#pragma once
// The keyed mark of a file: the MD5 digest of a 64-byte key block followed by
// the file's content, appended as the line "Z" + 32 hexadecimal digits + CR
// LF; and the test of such a mark. The key is a setting of the print module
// (section "MD5", entry "CLAVE" of its INI file) that the writer and the
// checker both read; its default is a marked placeholder, never a secret.

#include "printing/clsMD5.h"

#include <QString>

#include <cstdint>

namespace printing {

class clsQrtMD5 {
public:
    // Longest key; a shorter one is blank-padded to this length.
    static constexpr int kLongitudClave = 64;
    // Length of the mark line: "Z", 32 digits, CR LF.
    static constexpr int kLongitudMarca = 35;
    // The INI file the key is read from: QUENSORA.INI in the user's
    // settings folder unless set (an empty text restores that).
    static QString strFicheroAjustes();
    static void setFicheroAjustes(const QString &path);
    // The key setting as it stands, or the placeholder default.
    static QString strClaveConfigurada();
    static const QString &strClavePorDefecto();

    clsQrtMD5();

    bool booUtilizarTemporal() const { return m_booUtilizarTemporal; }
    void booUtilizarTemporal(bool value) { m_booUtilizarTemporal = value; }
    const QString &strMarcaFichero() const { return m_strMarcaFichero; }
    const QString &strMD5() const { return m_strMD5; }
    // Over 64 characters: a box titled "QRT" and the key stays; empty: no
    // key; otherwise the key, blank-padded to 64 characters.
    void strClave(const QString &value);
    const QString &strFicheroCodificado() const { return m_strFicheroCodificado; }
    int16_t intError() const { return m_intError; }
    bool booClaveIncorrecta() const { return m_intError == kClaveIncorrecta; }
    QString strError() const;
    void MsgBoxError() const;

    // Marks the file, or with booUtilizarTemporal a new owner-only temporary
    // copy of it (the file itself is then left unchanged).
    bool booCodificarFichero(const QString &p_strFichero);
    // The mark of content held in memory: what booCodificarFichero appends
    // for a file of those bytes.
    QString strMarcaDe(const QByteArray &p_contenido);
    // Tests the mark at the end of the file; only reads.
    bool booDeCodificarFichero(const QString &p_strFichero);
    // Deletes the marked temporary copy (nothing when the file itself was
    // marked).
    void DestruirFicheroTemporal();

private:
    static constexpr int16_t kClaveIncorrecta = -2;
    bool booLegible(const QString &p_strFichero);
    std::optional<QString> clave() const;
    bool booAñadirMarca(const QString &target);

    clsMD5 m_md5;
    QString m_strClave;
    bool m_booUtilizarTemporal = true;
    QString m_strMD5;
    QString m_strMarcaFichero;
    QString m_strFicheroCodificado;
    int16_t m_intError = 0;
};

}  // namespace printing
