// The installed XML element definitions against the object table they are
// built from.

#include "printing/clsGestor_XML.h"

#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QHash>
#include <QSet>

#ifdef CORVANE_STAGED_F_XML

namespace {

// One row of the object table cut down to two numbers, the counter from column 10 and the box
// number from column 11. A box number of 0 means the property has no box.
struct Propiedad {
    int contador;
    int partida;
};

QHash<QString, Propiedad> objetos() {
    QHash<QString, Propiedad> out;
    QFile f(QStringLiteral(CORVANE_SOURCE_DIR "/data/referencia/OBJETOS.tsv"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    // The first line is read and dropped before the loop, so it never becomes an entry.
    f.readLine();
    while (!f.atEnd()) {
        // chopped(1) takes off the line feed, so the table must end its last row with one too.
        const QStringList c = QString::fromUtf8(f.readLine()).chopped(1).split(QLatin1Char('\t'));
        if (c.size() < 12) continue;
        // The key joins columns 0 and 2 with a dot, the same form the test builds from strObjeto
        // and strPropiedad. A repeated key would keep its last row.
        out.insert(c[0] + QLatin1Char('.') + c[2], {c[10].toInt(), c[11].isEmpty() ? 0 : c[11].toInt()});
    }
    return out;
}

TEST(DefinicionesXML, TheStagedFileLoadsAndFollowsTheObjectTable) {
    testing_support::ScopedRecordingBoxes boxes;
    printing::clsGestor_XML g;
    ASSERT_TRUE(g.booCargarFormato(QStringLiteral(CORVANE_STAGED_F_XML)));
    EXPECT_EQ(boxes->count(), 0);
    EXPECT_EQ(g.nombresSecciones(), (QStringList{"RC", "R0", "RI", "RP036", "RP037"}));
    QStringList rc;
    for (const auto &e : *g.seccion("RC")) rc << e.strNombre;
    EXPECT_EQ(rc, (QStringList{"FCREAC", "HCREAC", "HASH", "VERSION"}));

    const auto tabla = objetos();
    for (const QString &s : g.nombresSecciones()) {
        for (const auto &e : *g.seccion(s)) {
            const auto it = tabla.constFind(e.strObjeto + QLatin1Char('.') + e.strPropiedad);
            // Elements with no row in the table are passed over, so the comparison covers the
            // shared ones.
            if (it == tabla.constEnd()) continue;
            EXPECT_EQ(e.lngContador, it->contador) << s.toStdString() << " " << e.strNombre.toStdString();
            // In the RP sections the element name is the box number itself, so partida 7 must give
            // the name "7".
            if (s.startsWith("RP")) {
                EXPECT_EQ(e.strNombre, QString::number(it->partida));
            }
        }
    }
    for (const char *form : {"RP036", "RP037"}) {
        QSet<QString> ids;
        for (const auto &e : *g.seccion(form))
            EXPECT_TRUE(!ids.contains(e.strNombre)) << form << e.strNombre.toStdString();
        for (const auto &e : *g.seccion(form)) ids.insert(e.strNombre);
        int cajasDeclaracion = 0;
        for (auto it = tabla.constBegin(); it != tabla.constEnd(); ++it)
            if (it.key().startsWith("DECLARACION.") && it->partida > 0) ++cajasDeclaracion;
        int enForm = 0;
        // The comparison yields 0 or 1, so the sum counts the elements taken from DECLARACION.
        for (const auto &e : *g.seccion(form)) enForm += e.strObjeto == "DECLARACION";
        EXPECT_EQ(enForm, cajasDeclaracion) << form << ": every box of the declaration";
    }
}

}  // namespace

#endif
