// Writes the print module's object definition files from the object table
// of the reference data and the table of the print module's own objects:
//   OBJ_OBJ.TXT  one object name per line
//   OBJ_PRO.TXT  one property per line, the table's 22 columns joined by "|"
// both in Windows-1252 with CR LF line ends. The shared objects are taken
// from the reference table, in the order given; the print module's own
// objects follow in the order of their table. Properties come in ORDEN
// order within their object. Marks (tag "X", "¿" or "SI_NO") have no
// default value in the print module, and the VAT-sector activity codes of
// DECLARACION (boxes 61 to 69) carry the tag "A": the barcode's text-box
// record leaves them out, since a record of their own carries them.
//
// The own table may also hold rows of a shared object: a property the
// reference lacks is added to it; a row of a property the reference has
// stands in for the reference's row, and may change only how the print
// module holds the value (TIPO, VAL_DEF, TAG, TIPO_DATO, TIPO_EXT,
// TIPO_SAL), never its order, length, decimals, counter, box or texts.
//
// Refused, so that the files never drift from the reference or load into
// something else: a table whose header is not the 22 columns; a row of
// another width; a value holding "|" or a character outside Windows-1252;
// a shared object missing from the reference; an own row of an object
// that the reference defines but the print module does not carry; a row
// standing in for a reference row that changes another column; a property
// or an ORDEN twice in one object; a counter above 0 used twice over both
// tables.
//
// ModimpObjects <reference.tsv> <own.tsv> <OBJ1,OBJ2,...> <output folder>

#include "platform/CodePage.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

const QStringList kColumnas = {
    QStringLiteral("OBJETO"),      QStringLiteral("ORDEN"),      QStringLiteral("CAMPO"),
    QStringLiteral("DES_CAS"),     QStringLiteral("DES_EUS"),    QStringLiteral("TIPO"),
    QStringLiteral("OBLIGATORIO"), QStringLiteral("VAL_DEF"),    QStringLiteral("NUM"),
    QStringLiteral("TAG"),         QStringLiteral("CONTADOR"),   QStringLiteral("PARTIDA"),
    QStringLiteral("SUBPARTIDA"),  QStringLiteral("TIPO_DATO"),  QStringLiteral("DECIMALES"),
    QStringLiteral("TIPO_EXT"),    QStringLiteral("LON_EXT"),    QStringLiteral("TIPO_SAL"),
    QStringLiteral("LON_SAL"),     QStringLiteral("ADMITE_NEG"), QStringLiteral("CONTADOR_ALTERNATIVO"),
    QStringLiteral("MODALIDAD")};
enum {
    OBJETO = 0,
    ORDEN = 1,
    CAMPO = 2,
    TIPO = 5,
    VAL_DEF = 7,
    TAG = 9,
    CONTADOR = 10,
    PARTIDA = 11,
    TIPO_DATO = 13,
    TIPO_EXT = 15,
    TIPO_SAL = 17
};
// The columns a row standing in for a reference row may change.
const QSet<int> kColumnasCambiables = {TIPO, VAL_DEF, TAG, TIPO_DATO, TIPO_EXT, TIPO_SAL};

struct Fila {
    QStringList valores;
    QString origen;  // file and line, for the messages
};

[[noreturn]] void fallar(const QString &texto) { throw std::runtime_error(texto.toStdString()); }

QList<Fila> leer(const QString &ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) fallar(ruta + QStringLiteral(": cannot be read"));
    const QString texto = QString::fromUtf8(f.readAll());
    QStringList lineas = texto.split(u'\n');
    for (QString &l : lineas)
        if (l.endsWith(u'\r')) l.chop(1);
    while (!lineas.isEmpty() && lineas.last().isEmpty()) lineas.removeLast();
    if (lineas.isEmpty() || lineas.first().split(u'\t') != kColumnas)
        fallar(ruta + QStringLiteral(": the header is not the 22 columns of the object table"));
    QList<Fila> filas;
    for (int i = 1; i < lineas.size(); ++i) {
        const QString origen = ruta + u':' + QString::number(i + 1);
        const QStringList valores = lineas[i].split(u'\t');
        if (valores.size() != kColumnas.size())
            fallar(origen + QStringLiteral(": ") + QString::number(valores.size()) + QStringLiteral(" columns"));
        Fila fila{{}, origen};
        for (const QString &v : valores) {
            const QString valor = v.trimmed();
            if (valor.contains(u'|')) fallar(origen + QStringLiteral(": a value holds \"|\""));
            if (!platform::fitsAnsi(valor)) fallar(origen + QStringLiteral(": a value is not Windows-1252"));
            fila.valores.append(valor);
        }
        filas.append(fila);
    }
    return filas;
}

void escribir(const QString &ruta, const QStringList &lineas) {
    QByteArray bytes;
    for (const QString &l : lineas) bytes += platform::toAnsi(l) + "\r\n";
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        fallar(ruta + QStringLiteral(": cannot be written"));
}

// The rows of one object in ORDEN order, checked.
QList<Fila> propiedades(const QList<Fila> &filas, const QString &objeto) {
    QList<Fila> propias;
    for (const Fila &f : filas)
        if (f.valores[OBJETO].compare(objeto, Qt::CaseInsensitive) == 0) propias.append(f);
    QSet<QString> campos;
    QSet<long long> ordenes;
    for (const Fila &f : propias) {
        bool ok = false;
        const long long orden = f.valores[ORDEN].toLongLong(&ok);
        if (!ok) fallar(f.origen + QStringLiteral(": ORDEN is not a whole number"));
        if (ordenes.contains(orden)) fallar(f.origen + QStringLiteral(": ORDEN repeated in ") + objeto);
        ordenes.insert(orden);
        if (campos.contains(f.valores[CAMPO].toUpper()))
            fallar(f.origen + QStringLiteral(": property repeated: ") + f.valores[CAMPO]);
        campos.insert(f.valores[CAMPO].toUpper());
    }
    std::stable_sort(propias.begin(), propias.end(), [](const Fila &a, const Fila &b) {
        return a.valores[ORDEN].toLongLong() < b.valores[ORDEN].toLongLong();
    });
    return propias;
}

bool esMarca(const QString &tag) {
    const QString t = tag.trimmed();
    return t == QLatin1String("X") || t == QStringLiteral("¿") || t == QLatin1String("SI_NO");
}

QString clave(const Fila &f) { return f.valores[OBJETO].toUpper() + u'.' + f.valores[CAMPO].toUpper(); }

// The two tables taken together.
struct Tablas {
    QList<Fila> compartidas;  // the shared objects' rows, the own table's applied
    QList<Fila> propias;      // the rows of the print module's own objects
    QList<Fila> anadidas;     // the own table's new properties of shared objects
};

// Applies the own table's rows of shared objects to the reference's rows:
// a row of a known property replaces it in place, a new property is
// appended.
Tablas aplicarPropias(const QList<Fila> &ref, const QList<Fila> &propias, const QStringList &compartidos) {
    Tablas t{ref, {}, {}};
    QStringList objetosRef;
    QHash<QString, int> posicion;
    for (int i = 0; i < ref.size(); ++i) {
        if (!objetosRef.contains(ref[i].valores[OBJETO], Qt::CaseInsensitive))
            objetosRef.append(ref[i].valores[OBJETO]);
        posicion.insert(clave(ref[i]), i);
    }
    QSet<QString> sustituidas;
    for (const Fila &f : propias) {
        if (!objetosRef.contains(f.valores[OBJETO], Qt::CaseInsensitive)) {
            t.propias.append(f);
            continue;
        }
        if (!compartidos.contains(f.valores[OBJETO], Qt::CaseInsensitive))
            fallar(f.origen + QStringLiteral(": ") + f.valores[OBJETO] +
                   QStringLiteral(" is defined by the reference table and not carried by the print module"));
        const auto it = posicion.constFind(clave(f));
        if (it == posicion.constEnd()) {
            t.compartidas.append(f);
            t.anadidas.append(f);
            continue;
        }
        if (sustituidas.contains(clave(f)))
            fallar(f.origen + QStringLiteral(": property repeated: ") + f.valores[CAMPO]);
        sustituidas.insert(clave(f));
        const Fila &original = ref[*it];
        for (int c = 0; c < kColumnas.size(); ++c)
            if (!kColumnasCambiables.contains(c) && f.valores[c] != original.valores[c])
                fallar(f.origen + QStringLiteral(": ") + kColumnas[c] + QStringLiteral(" differs from ") +
                       original.origen);
        t.compartidas[*it] = f;
    }
    return t;
}

bool esSectorIVA(const QStringList &valores) {
    const int partida = valores[PARTIDA].toInt();
    return valores[OBJETO].compare(QLatin1String("DECLARACION"), Qt::CaseInsensitive) == 0 && partida >= 61 &&
           partida <= 69;
}

void generar(const QString &referencia, const QString &propiasRuta, const QStringList &compartidos,
             const QString &carpeta) {
    const QList<Fila> ref = leer(referencia);
    const Tablas tablas = aplicarPropias(ref, leer(propiasRuta), compartidos);

    QStringList objetosPropios;
    for (const Fila &f : tablas.propias)
        if (!objetosPropios.contains(f.valores[OBJETO], Qt::CaseInsensitive)) objetosPropios.append(f.valores[OBJETO]);

    // Counters identify a value in a print image: one use each over both
    // tables, the reference's objects not carried included. A row standing
    // in for a reference row has that row's counter.
    QHash<QString, QString> contadores;
    for (const QList<Fila> *tabla : {&ref, &tablas.anadidas, &tablas.propias}) {
        for (const Fila &f : *tabla) {
            bool ok = false;
            const long long contador = f.valores[CONTADOR].toLongLong(&ok);
            if (!ok || contador <= 0) continue;
            const QString clave = QString::number(contador);
            if (contadores.contains(clave))
                fallar(f.origen + QStringLiteral(": counter ") + clave + QStringLiteral(" is also used at ") +
                       contadores.value(clave));
            contadores.insert(clave, f.origen);
        }
    }

    QStringList lineasObjetos, lineasPropiedades;
    const auto agregar = [&](const QList<Fila> &tabla, const QString &objeto) {
        const QList<Fila> filas = propiedades(tabla, objeto);
        if (filas.isEmpty()) fallar(objeto + QStringLiteral(": no such object in ") + referencia);
        lineasObjetos.append(filas.first().valores[OBJETO]);
        for (const Fila &f : filas) {
            QStringList valores = f.valores;
            // A mark the declaration leaves unanswered prints and files as
            // nothing, not as the "N" the main program's screens start from.
            if (esMarca(valores[TAG])) valores[VAL_DEF].clear();
            if (esSectorIVA(valores)) valores[TAG] = QStringLiteral("A");
            lineasPropiedades.append(valores.join(u'|'));
        }
    };
    for (const QString &objeto : compartidos) agregar(tablas.compartidas, objeto);
    for (const QString &objeto : objetosPropios) agregar(tablas.propias, objeto);

    QDir().mkpath(carpeta);
    escribir(carpeta + QStringLiteral("/OBJ_OBJ.TXT"), lineasObjetos);
    escribir(carpeta + QStringLiteral("/OBJ_PRO.TXT"), lineasPropiedades);
}

}  // namespace

int main(int argc, char **argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: ModimpObjects <reference.tsv> <own.tsv> <OBJ1,OBJ2,...> <output folder>\n");
        return 2;
    }
    try {
        generar(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                QString::fromLocal8Bit(argv[3]).split(u',', Qt::SkipEmptyParts), QString::fromLocal8Bit(argv[4]));
        return 0;
    } catch (const std::exception &e) {
        std::fprintf(stderr, "ModimpObjects: %s\n", e.what());
        return 1;
    }
}
