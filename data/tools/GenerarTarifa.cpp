// Writes the rows of sections 1 to 3 of the activity tariff (LISTA_EPIGRAFES)
// from the published list and the file of our own beside it:
//   tarifa/tarifas-iae-1990.tsv  the published tariff: seccion, tipo, codigo
//                                (as the tariff writes it: "0", "01", "011",
//                                "041.1") and titulo, verbatim in Spanish;
//   tarifa/tarifa-propia.tsv     one row per published row that holds a code:
//                                seccion, codigo, the short titles TXT_CAS and
//                                TXT_EUS, the Basque title TXT_EUS_EXT and the
//                                five regime marks.
// A row's code is the section digit and the tariff's digits followed by
// zeros: division d of section N is N d0000, agrupación "da" N da000, group
// "dag" N dag00, heading dag.h N dagh0. Where two levels would share a code
// the more specific one holds it (group 130 over agrupación 13, heading
// 506.0 over group 506); division 0 has no row, its code is the section's.
// The published title is the long Spanish title, whole. An empty short
// title is the long one in capitals, which it may be only when it fits.
//
// Refused, so that nothing is left out or made up silently: a published row
// without its row of ours, or with two; a row of ours for a code the
// published list does not hold, or for a level whose code another holds; a
// short title longer than the description fields (the shortest length the
// object table gives EPI_DES, ACT_PPAL_DES and AE_DES), or holding a
// character those fields do not take; a Basque title missing or the same as
// the Spanish; a mark other than 0 or 1; a value holding a tab.
//
// GenerarTarifa <published.tsv> <ours.tsv> <OBJETOS.tsv> <output.tsv>

#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>
#include <stdexcept>

namespace {

struct Tabla {
    QStringList cabecera;
    QList<QStringList> filas;
    QList<int> lineas;
};

[[noreturn]] void fallo(const QString &texto) { throw std::runtime_error(texto.toStdString()); }

Tabla leer(const QString &ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) fallo(QStringLiteral("%1: cannot be read").arg(ruta));
    const QStringList lineas = QString::fromUtf8(f.readAll()).split(u'\n');
    Tabla t;
    for (int i = 0; i < lineas.size(); ++i) {
        QString linea = lineas[i];
        if (linea.endsWith(u'\r')) linea.chop(1);
        if (linea.isEmpty()) {
            if (i + 1 < lineas.size() && i > 0) fallo(QStringLiteral("%1:%2: empty line").arg(ruta).arg(i + 1));
            continue;
        }
        const QStringList campos = linea.split(u'\t');
        if (t.cabecera.isEmpty()) {
            t.cabecera = campos;
            continue;
        }
        if (campos.size() != t.cabecera.size())
            fallo(QStringLiteral("%1:%2: %3 columns, the header has %4")
                      .arg(ruta)
                      .arg(i + 1)
                      .arg(campos.size())
                      .arg(t.cabecera.size()));
        t.filas << campos;
        t.lineas << i + 1;
    }
    return t;
}

int columna(const Tabla &t, const QString &nombre, const QString &ruta) {
    const int i = t.cabecera.indexOf(nombre);
    if (i < 0) fallo(QStringLiteral("%1: no column %2").arg(ruta, nombre));
    return i;
}

// The level of a published row, most general first.
int nivel(const QString &tipo) {
    static const QStringList niveles = {QStringLiteral("division"), QStringLiteral("agrupacion"),
                                        QStringLiteral("grupo"), QStringLiteral("epigrafe")};
    return niveles.indexOf(tipo);
}

// The six-digit code of a published row, empty when it is malformed.
QString codigo(const QString &seccion, int n, const QString &c) {
    static const QRegularExpression formas[] = {
        QRegularExpression(QStringLiteral("^\\d$")), QRegularExpression(QStringLiteral("^\\d\\d$")),
        QRegularExpression(QStringLiteral("^\\d\\d\\d$")), QRegularExpression(QStringLiteral("^\\d\\d\\d\\.\\d$"))};
    if (n < 0 || !formas[n].match(c).hasMatch() ||
        !QRegularExpression(QStringLiteral("^[1-3]$")).match(seccion).hasMatch())
        return {};
    QString digitos = c;
    digitos.remove(u'.');
    return (seccion + digitos).leftJustified(6, u'0');
}

struct Publicada {
    QString seccion, tipo, codigo, titulo;
    int nivel = 0;
    int linea = 0;
};

}  // namespace

int main(int argc, char **argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: GenerarTarifa <published.tsv> <ours.tsv> <OBJETOS.tsv> <output.tsv>\n");
        return 2;
    }
    const QString rutaPublicada = QString::fromLocal8Bit(argv[1]);
    const QString rutaPropia = QString::fromLocal8Bit(argv[2]);
    const QString rutaObjetos = QString::fromLocal8Bit(argv[3]);
    try {
        // The length of the fields that store and print a short title.
        const Tabla objetos = leer(rutaObjetos);
        const int oCampo = columna(objetos, QStringLiteral("CAMPO"), rutaObjetos);
        const int oObjeto = columna(objetos, QStringLiteral("OBJETO"), rutaObjetos);
        const int oLonExt = columna(objetos, QStringLiteral("LON_EXT"), rutaObjetos);
        const int oLonSal = columna(objetos, QStringLiteral("LON_SAL"), rutaObjetos);
        const QStringList campos = {QStringLiteral("DECLARACION.EPI_DES"), QStringLiteral("DECLARACION.ACT_PPAL_DES"),
                                    QStringLiteral("ACTIVIDAD.AE_DES")};
        int limite = -1;
        int hallados = 0;
        for (const QStringList &f : objetos.filas) {
            if (!campos.contains(f[oObjeto] + u'.' + f[oCampo])) continue;
            ++hallados;
            for (int c : {oLonExt, oLonSal}) {
                bool ok = false;
                const int n = f[c].toInt(&ok);
                if (!ok || n <= 0)
                    fallo(QStringLiteral("%1: %2.%3 has no length").arg(rutaObjetos, f[oObjeto], f[oCampo]));
                limite = limite < 0 ? n : qMin(limite, n);
            }
        }
        if (hallados != campos.size())
            fallo(
                QStringLiteral("%1: the description fields %2 are not all there").arg(rutaObjetos, campos.join(u' ')));

        // The published rows, and which of them holds each code.
        const Tabla publicada = leer(rutaPublicada);
        if (publicada.cabecera != QStringList{"seccion", "tipo", "codigo", "titulo"})
            fallo(QStringLiteral("%1: the header is not seccion, tipo, codigo, titulo").arg(rutaPublicada));
        QMap<QString, Publicada> titular;      // code -> the row holding it
        QHash<QString, QString> clavePorFila;  // "seccion codigo" -> code, for every published row
        for (int i = 0; i < publicada.filas.size(); ++i) {
            const QStringList &f = publicada.filas[i];
            Publicada p{f[0], f[1], f[2], f[3].trimmed(), nivel(f[1]), publicada.lineas[i]};
            const QString c = codigo(p.seccion, p.nivel, p.codigo);
            if (c.isEmpty() || p.titulo.isEmpty())
                fallo(QStringLiteral("%1:%2: not a tariff row").arg(rutaPublicada).arg(p.linea));
            const QString clave = p.seccion + u' ' + p.codigo;
            if (clavePorFila.contains(clave))
                fallo(QStringLiteral("%1:%2: %3 twice").arg(rutaPublicada).arg(p.linea).arg(clave));
            clavePorFila.insert(clave, c);
            if (c.mid(1) == u"00000") continue;  // division 0: the section's own row holds its code
            auto it = titular.find(c);
            if (it == titular.end())
                titular.insert(c, p);
            else if (it->nivel == p.nivel)
                fallo(QStringLiteral("%1:%2: code %3 twice at one level").arg(rutaPublicada).arg(p.linea).arg(c));
            else if (p.nivel > it->nivel)
                *it = p;
        }

        // Our own rows: one for each code's holder.
        const Tabla propia = leer(rutaPropia);
        const QStringList cabecera = {"seccion", "codigo",  "TXT_CAS", "TXT_EUS",     "TXT_EUS_EXT",
                                      "IVA_SIM", "IVA_AGR", "REN_MOD", "IVA_COM_MIN", "EXENTO_IVA"};
        if (propia.cabecera != cabecera)
            fallo(QStringLiteral("%1: the header is not %2").arg(rutaPropia, cabecera.join(u' ')));
        // What a description field takes: letters, digits, blanks and plain punctuation.
        static const QRegularExpression admitido(QStringLiteral("^[\\p{L}0-9 ,.;:()/-]+$"));
        QMap<QString, QStringList> salida;
        for (int i = 0; i < propia.filas.size(); ++i) {
            const QStringList &f = propia.filas[i];
            const QString donde = QStringLiteral("%1:%2").arg(rutaPropia).arg(propia.lineas[i]);
            const QString clave = f[0] + u' ' + f[1];
            const QString c = clavePorFila.value(clave);
            if (c.isEmpty()) fallo(QStringLiteral("%1: %2 is not in the published tariff").arg(donde, clave));
            if (!titular.contains(c) || titular[c].seccion + u' ' + titular[c].codigo != clave)
                fallo(QStringLiteral("%1: %2 has no row of its own, its code %3 is held by another level")
                          .arg(donde, clave, c));
            if (salida.contains(c)) fallo(QStringLiteral("%1: %2 twice").arg(donde, clave));
            const QString &titulo = titular[c].titulo;
            QString cas = f[2].trimmed(), eus = f[3].trimmed();
            const QString eusLarga = f[4].trimmed();
            if (eusLarga.isEmpty()) fallo(QStringLiteral("%1: %2 has no Basque title").arg(donde, clave));
            if (eusLarga.compare(titulo, Qt::CaseInsensitive) == 0)
                fallo(QStringLiteral("%1: %2's Basque title is the Spanish one").arg(donde, clave));
            if (cas.isEmpty()) cas = titulo.toUpper();
            if (eus.isEmpty()) eus = eusLarga.toUpper();
            for (const QString &corto : {cas, eus}) {
                if (corto.size() > limite)
                    fallo(QStringLiteral("%1: %2's short title \"%3\" is longer than the %4 characters of the "
                                         "description fields: give it one that fits")
                              .arg(donde, clave, corto)
                              .arg(limite));
                if (!admitido.match(corto).hasMatch())
                    fallo(QStringLiteral(
                              "%1: %2's short title \"%3\" holds a character the description fields do not take")
                              .arg(donde, clave, corto));
            }
            for (int m = 5; m < 10; ++m)
                if (f[m] != u"0" && f[m] != u"1")
                    fallo(
                        QStringLiteral("%1: %2's mark %3 is \"%4\", not 0 or 1").arg(donde, clave, cabecera[m], f[m]));
            salida.insert(
                c, {c, QString(), cas, eus, titulo, eusLarga, f[5], f[6], f[7], f[8], QStringLiteral("0"), f[9]});
        }
        for (auto it = titular.cbegin(); it != titular.cend(); ++it)
            if (!salida.contains(it.key()))
                fallo(QStringLiteral("%1: the published row %2 %3 (\"%4\") has no row of ours: give its Basque title, "
                                     "short titles and marks")
                          .arg(rutaPropia, it->seccion, it->codigo, it->titulo));

        QSaveFile out(QString::fromLocal8Bit(argv[4]));
        if (!out.open(QIODevice::WriteOnly)) fallo(QStringLiteral("%1: cannot be written").arg(out.fileName()));
        QByteArray texto =
            "CODIGO\tEPI_PAN\tTXT_CAS\tTXT_EUS\tTXT_CAS_EXT\tTXT_EUS_EXT\tIVA_SIM\tIVA_AGR\tREN_MOD\t"
            "IVA_COM_MIN\tPROPIO\tEXENTO_IVA\n";
        for (const QStringList &fila : salida) texto += fila.join(u'\t').toUtf8() + '\n';
        out.write(texto);
        if (!out.commit()) fallo(QStringLiteral("%1: cannot be written").arg(out.fileName()));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "GenerarTarifa: %s\n", e.what());
        return 1;
    }
    return 0;
}
