// Writes the print module's object definition files from the object table
// of the reference data and the table of the print module's own objects:
//   OBJ_OBJ.TXT  one object name per line
//   OBJ_PRO.TXT  one property per line, the table's 22 columns joined by "|"
// both in Windows-1252 with CR LF line ends. The shared objects are taken
// from the reference table as they stand, in the order given; the print
// module's own objects follow in the order of their table. Properties come
// in ORDEN order within their object. Marks (tag "X" or "¿") have no
// default value in the print module, and the VAT-sector activity codes of
// DECLARACION (boxes 61 to 69) carry the tag "A": the barcode's text-box
// record leaves them out, since a record of their own carries them.
//
// Refused, so that the files never drift from the reference or load into
// something else: a table whose header is not the 22 columns; a row of
// another width; a value holding "|" or a character outside Windows-1252;
// a shared object missing from the reference; an own object that the
// reference also defines; a property or an ORDEN twice in one object; a
// counter above 0 used twice over both tables.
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
    QStringLiteral("OBJETO"), QStringLiteral("ORDEN"), QStringLiteral("CAMPO"), QStringLiteral("DES_CAS"),
    QStringLiteral("DES_EUS"), QStringLiteral("TIPO"), QStringLiteral("OBLIGATORIO"), QStringLiteral("VAL_DEF"),
    QStringLiteral("NUM"), QStringLiteral("TAG"), QStringLiteral("CONTADOR"), QStringLiteral("PARTIDA"),
    QStringLiteral("SUBPARTIDA"), QStringLiteral("TIPO_DATO"), QStringLiteral("DECIMALES"),
    QStringLiteral("TIPO_EXT"), QStringLiteral("LON_EXT"), QStringLiteral("TIPO_SAL"), QStringLiteral("LON_SAL"),
    QStringLiteral("ADMITE_NEG"), QStringLiteral("CONTADOR_ALTERNATIVO"), QStringLiteral("MODALIDAD")};
enum { OBJETO = 0, ORDEN = 1, CAMPO = 2, VAL_DEF = 7, TAG = 9, CONTADOR = 10, PARTIDA = 11 };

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
    return t == QLatin1String("X") || t == QStringLiteral("¿");
}

bool esSectorIVA(const QStringList &valores) {
    const int partida = valores[PARTIDA].toInt();
    return valores[OBJETO].compare(QLatin1String("DECLARACION"), Qt::CaseInsensitive) == 0 && partida >= 61 &&
           partida <= 69;
}

void generar(const QString &referencia, const QString &propiasRuta, const QStringList &compartidos,
             const QString &carpeta) {
    const QList<Fila> ref = leer(referencia);
    const QList<Fila> propias = leer(propiasRuta);

    QStringList objetosRef;
    for (const Fila &f : ref)
        if (!objetosRef.contains(f.valores[OBJETO], Qt::CaseInsensitive)) objetosRef.append(f.valores[OBJETO]);
    QStringList objetosPropios;
    for (const Fila &f : propias) {
        if (objetosRef.contains(f.valores[OBJETO], Qt::CaseInsensitive))
            fallar(f.origen + QStringLiteral(": ") + f.valores[OBJETO] +
                   QStringLiteral(" is defined by the reference table"));
        if (!objetosPropios.contains(f.valores[OBJETO], Qt::CaseInsensitive))
            objetosPropios.append(f.valores[OBJETO]);
    }

    // Counters identify a value in a print image: one use each over both
    // tables, the reference's objects not carried included.
    QHash<QString, QString> contadores;
    for (const QList<Fila> *tabla : {&ref, &propias}) {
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
    for (const QString &objeto : compartidos) agregar(ref, objeto);
    for (const QString &objeto : objetosPropios) agregar(propias, objeto);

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
