// A stand-in for the print module in the print hand-off's tests. It is
// started as the print module is, with the print parameter file as its only
// argument, and does what "SUSTITUTO.INI" beside it says (section
// "Sustituto"):
//   Copia     folder that receives ARGUMENTOS.TXT (one argument a line),
//             PARAMETROS.TXT and DATOS.TXT (copies of the two files given)
//   Errores   file whose bytes become the error file
//   Internet  "S": writes the filing file named by FICHEROINTERNET
//   Accion    "DORMIR" sleeps a minute, "ABORTAR" ends by a signal
//   Pdf       files to write as the printer "PDF" does, separated by "|"
//   Codigo    exit status (default 0)
#include "platform/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThread>

#include <cstdlib>

namespace {
QByteArray leer(const QString &ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
void escribir(const QString &ruta, const QByteArray &bytes) {
    QFile f(ruta);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write(bytes);
}
}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    const QString control = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("SUSTITUTO.INI"));
    auto ajuste = [&](const char *entrada) {
        return platform::readIniString(control, QStringLiteral("Sustituto"), QString::fromLatin1(entrada), QString());
    };
    const QStringList argumentos = QCoreApplication::arguments().mid(1);
    const QString parametros = argumentos.value(0);
    auto parametro = [&](const char *entrada) {
        return platform::readIniString(parametros, QStringLiteral("Parametros"), QString::fromLatin1(entrada),
                                       QString());
    };
    const QString copia = ajuste("Copia");
    if (!copia.isEmpty()) {
        const QDir carpeta(copia);
        escribir(carpeta.filePath(QStringLiteral("ARGUMENTOS.TXT")), argumentos.join(u'\n').toUtf8());
        escribir(carpeta.filePath(QStringLiteral("PARAMETROS.TXT")), leer(parametros));
        escribir(carpeta.filePath(QStringLiteral("DATOS.TXT")), leer(parametro("FICHERODATOS")));
    }
    if (ajuste("Accion") == QStringLiteral("ABORTAR")) std::abort();
    if (ajuste("Accion") == QStringLiteral("DORMIR")) QThread::sleep(60);
    if (!ajuste("Errores").isEmpty()) escribir(parametro("FICHEROERRORES"), leer(ajuste("Errores")));
    if (ajuste("Internet") == QStringLiteral("S")) escribir(parametro("FICHEROINTERNET"), "PK");
    for (const QString &pdf : ajuste("Pdf").split(u'|', Qt::SkipEmptyParts)) escribir(pdf, "%PDF-1.4\n%%EOF\n");
    return ajuste("Codigo").toInt();
}
