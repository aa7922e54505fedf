// The committed files that a script writes are what the script writes today:
// each script runs on a copy of the data folder, and every file of the copy
// must still equal the committed one.

#include "CopiaDatos.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Copies the data folder under `destino`/data, as the scripts find it beside them.
bool copiarDatos(const QString &destino) {
    return data_test::copiarCarpeta(data_test::dataDir(), destino + QStringLiteral("/data"));
}

QByteArray contenido(const QString &ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The data files the copy holds that differ from the committed ones, and
// those it adds.
QStringList diferencias(const QString &copia) {
    QStringList out;
    QDirIterator it(copia, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        const QString relativa = QDir(copia).relativeFilePath(ruta);
        const QString original = data_test::dataDir() + u'/' + relativa;
        if (!QFile::exists(original))
            out << QStringLiteral("data/%1 (new)").arg(relativa);
        else if (contenido(ruta) != contenido(original))
            out << QStringLiteral("data/%1").arg(relativa);
    }
    return out;
}

class GeneratedFiles : public ::testing::TestWithParam<const char *> {};

TEST_P(GeneratedFiles, TheCommittedFilesAreWhatTheirScriptWritesToday) {
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty()) GTEST_SKIP() << "no python3 to run the generators with";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(copiarDatos(dir.path())) << "cannot copy " << data_test::dataDir().toStdString();
    const QString script = QStringLiteral("data/tools/%1").arg(QString::fromLatin1(GetParam()));
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(python, {dir.filePath(script)});
    ASSERT_TRUE(p.waitForFinished(120000)) << script.toStdString() << " did not end";
    ASSERT_EQ(p.exitCode(), 0) << script.toStdString() << " failed:\n" << p.readAllStandardError().toStdString();
    const QStringList distintos = diferencias(dir.filePath(QStringLiteral("data")));
    EXPECT_TRUE(distintos.isEmpty()) << "python3 " << script.toStdString()
                                     << " writes other content than is committed; run it and commit:\n  "
                                     << distintos.join(QStringLiteral("\n  ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Scripts, GeneratedFiles,
                         ::testing::Values("GenerarFPDF.py", "GenerarHojas.py", "GenerarDocumentos.py"),
                         [](const auto &info) {
                             return QString::fromLatin1(info.param).section(u'.', 0, 0).toStdString();
                         });

}  // namespace
