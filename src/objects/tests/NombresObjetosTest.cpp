// The declaration's object names are spelt in one place: each name the
// objects header defines is an object of the definitions, and no program
// code outside the header writes it as a literal.
#include "objects/NombresObjetos.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString kFuente = QStringLiteral(CORVANE_SOURCE_DIR);
const QString kCabecera = QStringLiteral("src/objects/NombresObjetos.h");

QString texto(const QString &ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The names as the header spells them, read from its text so that a name
// added there is checked too.
QStringList nombresDeLaCabecera() {
    static const QRegularExpression definicion(
        QStringLiteral(R"re(inline const QString k\w+ = QStringLiteral\("([A-Z_]+)"\);)re"));
    QStringList nombres;
    for (const auto &m : definicion.globalMatch(texto(kFuente + u'/' + kCabecera))) nombres << m.captured(1);
    return nombres;
}

// A line of code without its // comment (a // inside a string literal stays).
QString sinComentario(const QString &linea) {
    bool enCadena = false;
    for (qsizetype i = 0; i < linea.size(); ++i) {
        const QChar c = linea[i];
        if (enCadena && c == u'\\') {
            ++i;
        } else if (c == u'"') {
            enCadena = !enCadena;
        } else if (!enCadena && c == u'/' && linea.mid(i + 1, 1) == u"/") {
            return linea.left(i);
        }
    }
    return linea;
}

TEST(NombresObjetos, EachNameIsAnObjectOfTheDefinitions) {
    const QStringList nombres = nombresDeLaCabecera();
    ASSERT_FALSE(nombres.isEmpty()) << "no name read from " << kCabecera.toStdString();
    EXPECT_EQ(nombres,
              (QStringList{objects::kDeclarante, objects::kDeclaracion, objects::kRepresentante, objects::kOtrosDatos}))
        << "the header's text and its constants disagree";
    QSet<QString> objetos;
    for (const QString &fila : texto(kFuente + QStringLiteral("/data/referencia/OBJETOS.tsv")).split(u'\n'))
        objetos.insert(fila.section(u'\t', 0, 0));
    for (const QString &nombre : nombres)
        EXPECT_TRUE(objetos.contains(nombre)) << nombre.toStdString() << " is no object of OBJETOS.tsv";
}

TEST(NombresObjetos, NoProgramCodeSpellsThemOutsideTheHeader) {
    const QStringList nombres = nombresDeLaCabecera();
    ASSERT_FALSE(nombres.isEmpty());
    const QRegularExpression literal(u'"' + QStringLiteral("(%1)").arg(nombres.join(u'|')) + u'"');
    QStringList deletreados;
    int ficheros = 0;
    for (const QString &carpeta : {QStringLiteral("src"), QStringLiteral("apps")}) {
        QDirIterator it(kFuente + u'/' + carpeta, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString ruta = it.next().mid(kFuente.size() + 1);
            // Tests spell the names on purpose: they check the code against the data.
            if (ruta == kCabecera || ruta.contains(QStringLiteral("/tests/"))) continue;
            ++ficheros;
            const QStringList lineas = texto(kFuente + u'/' + ruta).split(u'\n');
            for (qsizetype n = 0; n < lineas.size(); ++n) {
                if (sinComentario(lineas[n]).contains(literal))
                    deletreados << QStringLiteral("%1:%2: %3").arg(ruta).arg(n + 1).arg(lineas[n].trimmed());
            }
        }
    }
    EXPECT_GT(ficheros, 100) << "the program's code was not found under " << kFuente.toStdString();
    EXPECT_TRUE(deletreados.isEmpty()) << "use the constants of " << kCabecera.toStdString() << " in:\n"
                                       << deletreados.join(u'\n').toStdString();
}

}  // namespace
