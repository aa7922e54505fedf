#include "messages/clsGestorAyuda.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "messages/Fallos.h"
#include "platform/Desktop.h"
#include "platform/Folders.h"
#include "platform/MessageBoxes.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace messages {

namespace {

// The shell's codes for the failures the launcher can meet; above 32 is
// success.
constexpr int kFicheroNoEncontrado = 2;
constexpr int kRutaNoEncontrada = 3;
constexpr int kAccesoDenegado = 5;
constexpr int kSinAsociacion = 31;
constexpr int kAbierto = 33;
constexpr int kAvisado = 34;  // not opened, and already told

// Only the characters of a plain file name survive, so no topic or
// language can lead out of the help folder.
QString nombreSeguro(const QString &texto) {
    QString resultado;
    for (const QChar c : texto)
        if (c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-')) resultado += c;
    return resultado;
}

// With the text for a computer without a browser, the page that cannot be
// opened is told by the shared rule (kAvisado), else by its code.
int abrirPagina(const QString &pagina, const QString &marcador, const QString &sinNavegador) {
    const QFileInfo info(pagina);
    if (!info.dir().exists()) return kRutaNoEncontrada;
    if (!info.isFile()) return kFicheroNoEncontrado;
    if (!info.isReadable()) return kAccesoDenegado;
    QUrl url = QUrl::fromLocalFile(info.absoluteFilePath());
    if (!vb::Trim(marcador).isEmpty()) url.setFragment(marcador);
    if (sinNavegador.isEmpty()) return platform::openUrl(url) ? kAbierto : kSinAsociacion;
    return platform::openUrlOrTell(url, sinNavegador) ? kAbierto : kAvisado;
}

}  // namespace

QString clsGestorAyuda::strNombrePagina(const QString &p_strRuta, const QString &p_strNombre,
                                        const QString &p_strIdioma) {
    return platform::toSlashes(p_strRuta) + QLatin1Char('/') + nombreSeguro(p_strNombre) + QLatin1Char('_') +
           nombreSeguro(p_strIdioma) + QStringLiteral(".HTML");
}

QString clsGestorAyuda::strTextoError(int p_intCodigo) {
    switch (p_intCodigo) {
    case 2: return QStringLiteral("File not found");
    case 3: return QStringLiteral("Path not found");
    case 5: return QStringLiteral("Access denied");
    case 8: return QStringLiteral("Out of memory");
    case 11: return QStringLiteral("Invalid EXE file or error in EXE image");
    case 26: return QStringLiteral("A sharing violation occurred");
    case 27: return QStringLiteral("Incomplete or invalid file association");
    case 28: return QStringLiteral("DDE Time out");
    case 29: return QStringLiteral("DDE transaction failed");
    case 30: return QStringLiteral("DDE busy");
    case 31: return QStringLiteral("No association for file extension");
    case 32: return QStringLiteral("DLL not found");
    default: return QStringLiteral("Unknown error");
    }
}

core::Variant clsGestorAyuda::Ayuda(const QString &p_strRuta, const QString &p_strNombre, const QString &p_strIdioma,
                                    const QString &p_strMarcador) {
    common::pasoConAviso(QStringLiteral("Gestor Ayuda"), [&] {
        const QString pagina = strNombrePagina(p_strRuta, p_strNombre, p_strIdioma);
        const int codigo = abrirPagina(pagina, p_strMarcador, strSinNavegador);
        if (codigo <= 32) platform::showBox(strTextoError(codigo));
    });
    return {};
}

void clsGestorAyuda::MostrarAyuda(const QString &p_strNombre, const QString &p_strIdioma,
                                  const QString &p_strMarcador) {
    // Ayuda traps and shows its own failures.
    Ayuda(strRuta, p_strNombre, p_strIdioma, p_strMarcador);
}

}  // namespace messages
