/*
 * Writes and reads the header of a backup file, and the text that lists the files' checksums. The
 * header is plain ANSI text of fixed widths: a first line of 118 characters with length, key,
 * date, time, comment and file count, then one of 63 for each file, all ended by CR LF, with the
 * files' data right behind. componerCabecera and leerCabecera must agree on those widths, and both
 * sides of the format share the rules of strMotivoEntradaInvalida. Problems are returned as a
 * reason in the user's language; an empty reason means valid.
 */
#include "backup/FormatoCopia.h"

#include "core/Vb.h"
#include "platform/CodePage.h"

#include <QIODevice>
#include <QSet>

namespace backup {

namespace {

const QString kComentario = QStringLiteral("Comentario");
// With the key's 40 characters these add up to the first line: 10 + 40 + 12 + 10 + 40 + 6 = 118.
// The last width is that of the two size fields in a file's line: 30 + 15 + 9 + 9 = 63.
constexpr int kAnchoLongitud = 10;
constexpr int kAnchoFecha = 12;
constexpr int kAnchoHora = 10;
constexpr int kAnchoComentario = 40;
constexpr int kAnchoCuenta = 6;
constexpr int kAnchoTam = 9;

// A line break inside a key or a name would split a line that the reader finds by its fixed
// length.
bool tieneControl(const QString &t) {
    for (const QChar c : t)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) return true;
    return false;
}

// A number field as the writer leaves it: digits from the first column,
// then blanks only. -1 when it is not.
qint64 leerNumero(QByteArrayView campo) {
    // "250" followed by blanks gives 250; " 250", "2 50" and an empty field give -1. The fields
    // read here have at most 10 characters, so the value cannot overflow.
    qsizetype i = 0;
    qint64 valor = 0;
    while (i < campo.size() && campo[i] >= '0' && campo[i] <= '9') {
        valor = valor * 10 + (campo[i] - '0');
        ++i;
    }
    if (i == 0) return -1;
    for (; i < campo.size(); ++i)
        if (campo[i] != ' ') return -1;
    return valor;
}

// The caller must have made sure that two bytes exist from this position on.
bool finLinea(QByteArrayView linea, qsizetype en) { return linea[en] == '\r' && linea[en + 1] == '\n'; }

// The text in the language given: Basque for "E", else Spanish.
QString t(const QString &idioma, const QString &cas, const QString &eus) { return idioma == u"E" ? eus : cas; }

CabeceraLeida danada(const QString &motivo) {
    CabeceraLeida r;
    r.resultado = ResultadoLectura::Danada;
    r.strMotivo = motivo;
    return r;
}

}  // namespace

// The result has exactly the width asked for: "250" in 10 becomes "250" and seven blanks. A longer
// text is cut without notice, so keys and entries have to pass strMotivoCabeceraInvalida before
// they are written.
QString strAjustar(const QString &p_strTexto, int p_intAncho) {
    const QString t = vb::Trim(p_strTexto);
    if (t.size() >= p_intAncho) return t.left(p_intAncho);
    return t + QString(p_intAncho - t.size(), u' ');
}

QString strMotivoClaveInvalida(const QString &clave, const QString &idioma) {
    if (clave.size() > formato::kAnchoClave)
        return t(idioma, QStringLiteral("la clave tiene más de 40 caracteres"),
                 QStringLiteral("gakoak 40 karaktere baino gehiago ditu"));
    // The writer pads the key with blanks and the reader trims them, so a blank at either end
    // would not come back.
    if (clave != vb::Trim(clave))
        return t(idioma, QStringLiteral("la clave empieza o acaba en blanco"),
                 QStringLiteral("gakoa zuriune batekin hasten edo amaitzen da"));
    if (!platform::fitsAnsi(clave) || tieneControl(clave))
        return t(idioma, QStringLiteral("la clave tiene caracteres no válidos"),
                 QStringLiteral("gakoak karaktere baliogabeak ditu"));
    return {};
}

// Brings both kinds of separator to "/", so that paths can be compared and split in one way.
QString normalizarSubRuta(const QString &subRuta) {
    QString s = vb::Trim(subRuta);
    s.replace(u'\\', u'/');
    return s;
}

// The path as the checksum list writes it: folder "DATOS\" and name "A.DBF" give "DATOS/A.DBF".
// Without a folder it is the name alone.
QString nombreGuardado(const EntradaCabecera &e) {
    QString sub = normalizarSubRuta(e.strSubRuta);
    while (sub.endsWith(u'/')) sub.chop(1);
    return sub.isEmpty() ? vb::Trim(e.strNombre) : sub + u'/' + vb::Trim(e.strNombre);
}

// The checksum list counts as such at the top level, in upper or lower case; a file of that name
// inside a folder is an ordinary entry.
bool esEntradaSumas(const EntradaCabecera &e) {
    return normalizarSubRuta(e.strSubRuta).isEmpty() &&
           vb::Trim(e.strNombre).compare(kNombreSumas, Qt::CaseInsensitive) == 0;
}

namespace {
const QByteArray kPrefijoSuma = QByteArrayLiteral("CRC-32 ");
// In bytes; the text holds twice as many hexadecimal digits.
constexpr qsizetype kLargoSuma = 4;
}  // namespace

// Writes one line per entry, such as "CRC-32 0a1b2c3d DATOS/A.DBF", in the order of the entries,
// which leerSumas relies on. The two lists go in parallel; if one is shorter, the text ends with
// it.
QByteArray componerSumas(const QList<EntradaCabecera> &entradas, const QList<QByteArray> &sumas) {
    QByteArray texto;
    for (qsizetype i = 0; i < entradas.size() && i < sumas.size(); ++i)
        texto += kPrefijoSuma + sumas[i].toHex() + ' ' + platform::toAnsi(nombreGuardado(entradas[i])) + "\r\n";
    return texto;
}

// Accepts just the text componerSumas would write for these entries: same order, same names,
// nothing left over. After false, sumas may hold the first few values and is not to be used.
bool leerSumas(const QByteArray &texto, const QList<EntradaCabecera> &entradas, QList<QByteArray> &sumas) {
    sumas.clear();
    qsizetype en = 0;
    for (const EntradaCabecera &e : entradas) {
        const QByteArray nombre = platform::toAnsi(nombreGuardado(e));
        // The entry's name fixes the length of its line: for "DATOS/A.DBF", 7 + 8 + 1 + 11 + 2 =
        // 29 bytes. Checking that so many are left comes first, because sliced() needs a range
        // that exists.
        const qsizetype largo = kPrefijoSuma.size() + 2 * kLargoSuma + 1 + nombre.size() + 2;
        if (texto.size() - en < largo) return false;
        const QByteArrayView linea = QByteArrayView(texto).sliced(en, largo);
        const QByteArrayView hex = linea.sliced(kPrefijoSuma.size(), 2 * kLargoSuma);
        // Lower case alone, as toHex() writes it. fromHex() skips characters that are not digits
        // instead of failing, so they have to be refused here.
        for (const char c : hex)
            if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
        if (!linea.startsWith(kPrefijoSuma) || linea[kPrefijoSuma.size() + 2 * kLargoSuma] != ' ' ||
            linea.sliced(kPrefijoSuma.size() + 2 * kLargoSuma + 1, nombre.size()) != nombre || !linea.endsWith("\r\n"))
            return false;
        sumas << QByteArray::fromHex(hex.toByteArray());
        en += largo;
    }
    // Text after the last expected line makes the list invalid.
    return en == texto.size();
}

// Judges one entry, both before a header is written and when one is read. It looks at the trimmed
// name and the normalised folder, so blanks at the ends do not count towards the widths.
QString strMotivoEntradaInvalida(const QString &subRuta, const QString &nombre, const QString &idioma) {
    const QString n = vb::Trim(nombre);
    const QString s = normalizarSubRuta(subRuta);
    if (n.isEmpty())
        return t(idioma, QStringLiteral("un fichero sin nombre"), QStringLiteral("izenik gabeko fitxategi bat"));
    if (n.size() > formato::kAnchoNombre)
        return t(idioma, QStringLiteral("el nombre '%1' tiene más de 15 caracteres"),
                 QStringLiteral("'%1' izenak 15 karaktere baino gehiago ditu"))
            .arg(n);
    if (s.size() > formato::kAnchoSubRuta)
        return t(idioma, QStringLiteral("la carpeta '%1' tiene más de 30 caracteres"),
                 QStringLiteral("'%1' karpetak 30 karaktere baino gehiago ditu"))
            .arg(s);
    if (!platform::fitsAnsi(n) || !platform::fitsAnsi(s) || tieneControl(n) || tieneControl(s))
        return t(idioma, QStringLiteral("caracteres no válidos en '%1'"),
                 QStringLiteral("karaktere baliogabeak '%1'-(e)n"))
            .arg(s + u'/' + n);
    // The name must be a single step of a path: a separator, a colon or a dot name would lead to
    // another place than the entry's folder.
    if (n.contains(u'/') || n.contains(u'\\') || n.contains(u':') || n == u"." || n == u"..")
        return t(idioma, QStringLiteral("el nombre '%1' no es un nombre de fichero"),
                 QStringLiteral("'%1' ez da fitxategi-izen bat"))
            .arg(n);
    if (!s.isEmpty()) {
        if (s.startsWith(u'/') || s.contains(u':'))
            return t(idioma, QStringLiteral("la carpeta '%1' no es relativa"),
                     QStringLiteral("'%1' karpeta ez da erlatiboa"))
                .arg(s);
        QString resto = s;
        // One closing "/" is allowed: "DATOS/" is checked as "DATOS". In "DATOS//" an empty part
        // is left, which the loop refuses, as it does ".." in "DATOS/../X".
        if (resto.endsWith(u'/')) resto.chop(1);
        for (const QString &parte : resto.split(u'/')) {
            if (parte.isEmpty() || parte == u"." || parte == u".." || parte != vb::Trim(parte))
                return t(idioma, QStringLiteral("la carpeta '%1' sale de la carpeta de datos"),
                         QStringLiteral("'%1' karpeta datu-karpetatik kanpora doa"))
                    .arg(s);
        }
    }
    return {};
}

// The check to make before componerCabecera, which tests nothing itself. The first problem found
// is the one returned.
QString strMotivoCabeceraInvalida(const QString &clave, const QList<EntradaCabecera> &entradas, const QString &idioma) {
    QString motivo = strMotivoClaveInvalida(clave, idioma);
    if (!motivo.isEmpty()) return motivo;
    if (entradas.size() > formato::kMaxFicheros)
        return t(idioma, QStringLiteral("más de 32.767 ficheros"), QStringLiteral("32.767 fitxategi baino gehiago"));
    QSet<QString> rutas;
    for (const EntradaCabecera &e : entradas) {
        motivo = strMotivoEntradaInvalida(e.strSubRuta, e.strNombre, idioma);
        if (!motivo.isEmpty()) return motivo;
        // Two entries of one file could never both be restored.
        QString ruta = normalizarSubRuta(e.strSubRuta);
        // Folders "DATOS" and "DATOS\" both give "DATOS/A.DBF" for the same name, so the two are
        // seen as one file.
        if (!ruta.isEmpty() && !ruta.endsWith(u'/')) ruta += u'/';
        ruta += vb::Trim(e.strNombre);
        if (rutas.contains(ruta))
            return t(idioma, QStringLiteral("el fichero '%1' está registrado dos veces"),
                     QStringLiteral("'%1' fitxategia bi aldiz erregistratuta dago"))
                .arg(ruta);
        rutas.insert(ruta);
        // A size has a field of nine characters, so 999,999,999 is the largest that fits;
        // strAjustar would cut the last digit of a longer one.
        if (e.lngTamComp < 0 || e.lngTamOrig < 0 || e.lngTamComp > formato::kTamMaximo ||
            e.lngTamOrig > formato::kTamMaximo)
            return t(idioma, QStringLiteral("el fichero '%1' tiene 1.000.000.000 bytes o más"),
                     QStringLiteral("'%1' fitxategiak 1.000.000.000 byte edo gehiago ditu"))
                .arg(e.strNombre);
    }
    return {};
}

// Expects a key and entries that strMotivoCabeceraInvalida has passed. The length written first
// covers the whole header, line ends included: for two files 120 + 2 * 65 = 250.
QByteArray componerCabecera(const QString &clave, const QDateTime &momento, const QList<EntradaCabecera> &entradas) {
    const qint64 longitud = formato::longitudCabecera(entradas.size());
    QString texto;
    texto.reserve(static_cast<qsizetype>(longitud));
    texto += strAjustar(QString::number(longitud), kAnchoLongitud);
    texto += strAjustar(clave, formato::kAnchoClave);
    // Ten characters in a field of 12, and the time eight in a field of 10; leerCabecera reads
    // neither back.
    texto += strAjustar(momento.date().toString(QStringLiteral("dd/MM/yyyy")), kAnchoFecha);
    texto += strAjustar(momento.time().toString(QStringLiteral("HH:mm:ss")), kAnchoHora);
    texto += strAjustar(kComentario, kAnchoComentario);
    texto += strAjustar(QString::number(entradas.size()), kAnchoCuenta);
    texto += QStringLiteral("\r\n");
    for (const EntradaCabecera &e : entradas) {
        texto += strAjustar(e.strSubRuta, formato::kAnchoSubRuta);
        texto += strAjustar(e.strNombre, formato::kAnchoNombre);
        texto += strAjustar(QString::number(e.lngTamComp), kAnchoTam);
        texto += strAjustar(QString::number(e.lngTamOrig), kAnchoTam);
        texto += QStringLiteral("\r\n");
    }
    return platform::toAnsi(texto);
}

// Goes from the cheapest check to the entries and gives one of three results: correct, another
// key, or damaged with its reason. After a correct one the device stands on the first byte of the
// files' data.
CabeceraLeida leerCabecera(QIODevice &fichero, const QString &p_strClave, const QString &idioma) {
    const qint64 tamFichero = fichero.size();
    const qint64 primera = formato::kLineaPrincipal + formato::kFinLinea;
    const QString noSeLee =
        t(idioma, QStringLiteral("no se puede leer el fichero"), QStringLiteral("ezin da fitxategia irakurri"));
    if (tamFichero < primera)
        return danada(t(idioma, QStringLiteral("el fichero es más corto que una cabecera"),
                        QStringLiteral("fitxategia goiburu bat baino laburragoa da")));
    if (!fichero.seek(0)) return danada(noSeLee);
    const QByteArray linea1 = fichero.read(primera);
    if (linea1.size() != primera) return danada(noSeLee);
    // Up to the two numbers below, a failure leaves booPrimeraLinea unset: the file may not be a
    // backup at all.
    if (!finLinea(linea1, formato::kLineaPrincipal))
        return danada(t(idioma, QStringLiteral("la primera línea no tiene 118 caracteres"),
                        QStringLiteral("lehen lerroak ez ditu 118 karaktere")));
    const QByteArrayView v(linea1);
    const qint64 longitud = leerNumero(v.sliced(0, kAnchoLongitud));
    // The count is the last field of the line, from position 118 - 6 = 112.
    const qint64 cuenta = leerNumero(v.sliced(formato::kLineaPrincipal - kAnchoCuenta, kAnchoCuenta));
    if (longitud < 0 || cuenta < 0)
        return danada(t(idioma, QStringLiteral("la primera línea tiene números no válidos"),
                        QStringLiteral("lehen lerroak zenbaki baliogabeak ditu")));

    // From here on the file is a backup: what is wrong is damage.
    const auto danadaCopia = [](const QString &motivo) {
        CabeceraLeida d = danada(motivo);
        d.booPrimeraLinea = true;
        return d;
    };
    CabeceraLeida r;
    r.booPrimeraLinea = true;
    r.strClaveLeida = vb::Trim(platform::fromAnsi(v.sliced(kAnchoLongitud, formato::kAnchoClave)));
    // Compared without regard to case, and before the remaining checks, so a backup with another
    // key is reported as that and not as damage. The key read is handed back with the result.
    if (r.strClaveLeida.toUpper() != p_strClave.toUpper()) {
        r.resultado = ResultadoLectura::OtraClave;
        return r;
    }
    // Limits what is read below: at most 32,767 lines of 65 bytes, about 2 MB, whatever number the
    // file gives.
    if (cuenta > formato::kMaxFicheros)
        return danadaCopia(
            t(idioma, QStringLiteral("más de 32.767 ficheros"), QStringLiteral("32.767 fitxategi baino gehiago")));
    // Length and count have to confirm each other: a count of 2 requires a length of 250.
    if (longitud != formato::longitudCabecera(cuenta))
        return danadaCopia(t(idioma, QStringLiteral("la longitud de la cabecera no cuadra con el número de ficheros"),
                             QStringLiteral("goiburuaren luzera ez dator bat fitxategi kopuruarekin")));
    if (longitud > tamFichero)
        return danadaCopia(t(idioma, QStringLiteral("la cabecera pasa del final del fichero"),
                             QStringLiteral("goiburua fitxategiaren amaieratik haratago doa")));

    // Continues where the first read stopped, so no other seek may come between them.
    const QByteArray lineas = fichero.read(longitud - primera);
    if (lineas.size() != longitud - primera) return danadaCopia(noSeLee);
    const qint64 anchoLinea = formato::kLineaFichero + formato::kFinLinea;
    qint64 datos = 0;
    for (qint64 i = 0; i < cuenta; ++i) {
        const QByteArrayView l = QByteArrayView(lineas).sliced(i * anchoLinea, anchoLinea);
        if (!finLinea(l, formato::kLineaFichero))
            return danadaCopia(t(idioma, QStringLiteral("la línea %1 no tiene 63 caracteres"),
                                 QStringLiteral("%1. lerroak ez ditu 63 karaktere"))
                                   .arg(i + 2));
        EntradaCabecera e;
        e.strSubRuta = vb::Trim(platform::fromAnsi(l.sliced(0, formato::kAnchoSubRuta)));
        e.strNombre = vb::Trim(platform::fromAnsi(l.sliced(formato::kAnchoSubRuta, formato::kAnchoNombre)));
        // The two sizes start at positions 45 and 54 of the line.
        const qsizetype enTam = formato::kAnchoSubRuta + formato::kAnchoNombre;
        e.lngTamComp = leerNumero(l.sliced(enTam, kAnchoTam));
        e.lngTamOrig = leerNumero(l.sliced(enTam + kAnchoTam, kAnchoTam));
        if (e.lngTamComp < 0 || e.lngTamOrig < 0)
            return danadaCopia(t(idioma, QStringLiteral("la línea %1 tiene tamaños no válidos"),
                                 QStringLiteral("%1. lerroak tamaina baliogabeak ditu"))
                                   .arg(i + 2));
        // The names come from the file, so they go through the same rules as when writing; a
        // folder such as "../X" ends the reading here.
        const QString motivo = strMotivoEntradaInvalida(e.strSubRuta, e.strNombre, idioma);
        if (!motivo.isEmpty()) return danadaCopia(motivo);
        // Even 32,767 files of the largest size stay far below the limit of qint64.
        datos += e.lngTamComp;
        r.entradas.append(e);
    }
    // The data must fill the rest of the file exactly: a header of 250 with files of 1,000 and 500
    // bytes needs a file of 1,750. A copy cut short or with bytes added is reported as damaged.
    if (longitud + datos != tamFichero)
        return danadaCopia(t(idioma,
                             QStringLiteral("los tamaños de los ficheros no cuadran con la longitud de la copia"),
                             QStringLiteral("fitxategien tamainak ez datoz bat kopiaren luzerarekin")));
    // The entries reach the caller on this path alone; the failures above return a result without
    // the ones read so far.
    r.resultado = ResultadoLectura::Correcta;
    r.lngLongitudCabecera = longitud;
    return r;
}

}  // namespace backup
