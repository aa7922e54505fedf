// The paper agrees with the filing file: the richest declaration the data
// file can carry (and one whose tax sheets hold yes/no answers alone) is
// filed over the internet and printed from the same data, and every value
// that the filing file carries is on the administration's printed copy: a
// text among the words printed in its field, a mark as "X", a yes/no
// answer as "X" in the place of its answer and none in the other. Each
// field is placed from the page layout relative to the declarant's NIF
// that heads every sheet, on a sheet found by its title; the box's number
// must be on that sheet too. And the other way round: every value printed
// on the administration's copy, but for the copy's own marks (version, copy
// mark, barcode), is in the filing file with the same value: a field's
// words are its element's value, a yes or no place marked "X" is the
// question's answer, an observation line is its line's element, a row of
// an annex group is among the filing file's records.
#include "ImpresionCompleta.h"
#include "testing/CarpetasInstaladas.h"

#include "printing/clsCompresorZip.h"
#include "printing/clsQrtMD5.h"

#include <QRegularExpression>

#include <functional>
#include <map>
#include <set>

using namespace quensora_pruebas;

namespace {

const QString kNif = QStringLiteral("12345678Z");

QStringList lineasStaged(const QString &fichero) {
    QFile f(carpetaModimp() + fichero);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << fichero;
    QStringList r;
    for (QByteArray l : f.readAll().split('\n')) {
        if (l.endsWith('\r')) l.chop(1);
        r << platform::fromAnsi(l);
    }
    return r;
}

// A property of the print module's objects.
struct Propiedad {
    QString tag, tipo;
    int partida = 0, longitud = 0, decimales = 0;
};

// A field of the page layout, in twips.
struct Campo {
    QString pagina;
    double x = 0, y = 0;
    int longitud = 0;
    bool fila = false;  // a row of a repeated group ("X"), printed again below itself
};

// A value of the filing file: the element's section and name, its value.
struct Valor {
    QString seccion, nombre, valor;
};

class PapelYFichero : public ImpresionCompleta {
protected:
    void SetUp() override {
        ImpresionCompleta::SetUp();
        if (IsSkipped()) return;
        ajustes = run.ruta(QStringLiteral("QUENSORA.INI"));
        platform::writeIniString(ajustes, QStringLiteral("MD5"), QStringLiteral("CLAVE"), QStringLiteral("clave"));
        printing::clsQrtMD5::setFicheroAjustes(ajustes);
        for (const QString &l : lineasStaged(QStringLiteral("/_OBJ/OBJ_PRO.TXT"))) {
            const QStringList c = l.split(u'|');
            if (c.size() == 22)
                propiedades[c[0] + u'.' + c[2]] = {c[9].trimmed(), c[13].trimmed(), c[11].trimmed().toInt(),
                                                   c[18].toInt(), c[14].toInt()};
        }
        for (const QString &l : lineasStaged(QStringLiteral("/_PRN/F_XML.TXT"))) {
            const QStringList c = l.split(u'|');
            if (c.size() >= 6 && !c[4].isEmpty()) elementos[c[0] + u' ' + c[1]] = c[4] + u'.' + c[5];
        }
        for (const QString &l : lineasStaged(QStringLiteral("/_PRN/DEF_IMP.TXT"))) {
            const QStringList c = l.split(u'@');
            if (c.value(0) == QLatin1String("C") && c.size() > 13)
                campos[c[1] + u' ' + c[11] + u'.' + c[12]] = {c[1], c[3].toDouble(), c[2].toDouble(), c[13].toInt(),
                                                              c[10] == QLatin1String("X")};
        }
    }
    void TearDown() override {
        printing::clsQrtMD5::setFicheroAjustes({});
        ImpresionCompleta::TearDown();
    }

    // A text for a box of the given length: its number after a letter,
    // cut to the length.
    static QString textoDe(int partida, int longitud) {
        return (QStringLiteral("V") + QString::number(partida)).left(std::max(longitud, 1));
    }

    // The box records of the declaration's boxes, as the main program
    // writes them: a text, a date, a mark, an amount or a percentage. A
    // yes/no question is answered yes or no by its number.
    QStringList casillas(const std::function<bool(const QString &, const Propiedad &)> &elegir) {
        QStringList r;
        for (const auto &[nombre, p] : propiedades) {
            if (!nombre.startsWith(QLatin1String("DECLARACION.")) || p.partida <= 0 || !elegir(nombre, p)) continue;
            const QString n = QString::number(p.partida);
            if (p.tipo == QLatin1String("TEXTO"))
                r << reg(QStringLiteral("P00TX"), {{"PARTIDA", n}, {"TEXTO", textoDe(p.partida, p.longitud)}});
            else if (p.tipo == QLatin1String("FECHA"))
                r << reg(QStringLiteral("P00FE"),
                         {{"PARTIDA", n}, {"FECHA", QStringLiteral("200503%1").arg(10 + p.partida % 19)}});
            else if (p.tipo == QLatin1String("MARCA"))
                r << reg(QStringLiteral("P00MR"),
                         {{"PARTIDA", n},
                          {"MARCA", p.tag == QLatin1String("SI_NO")
                                        ? (p.partida % 2 ? QStringLiteral("S") : QStringLiteral("N"))
                                        : QStringLiteral("X")}});
            else if (p.tipo == QLatin1String("IMPORTE"))
                r << reg(QStringLiteral("P00IM"), {{"PARTIDA", n},
                                                   {"SIGNO", QStringLiteral("+")},
                                                   {"IMPORTE", QString::number(100000 + p.partida * 101)}});
            else if (p.tipo == QLatin1String("PORCENTAJE"))
                r << reg(p.decimales == 2 ? QStringLiteral("P00P2") : QStringLiteral("P00P3"),
                         {{"PARTIDA", n},
                          {"ENTERA", QStringLiteral("12")},
                          {"PUNTO", QStringLiteral(".")},
                          {"DECIMALES", p.decimales == 2 ? QStringLiteral("50") : QStringLiteral("5000")}});
        }
        return r;
    }

    QStringList declarante(const QString &modelo) {
        return {
            reg(QStringLiteral("R01"), {{"MODELO", modelo},
                                        {"EJERCICIO", QStringLiteral("2005")},
                                        {"NOMBRE_DECLARACION", QStringLiteral("ALTA")}}),
            reg(QStringLiteral("R04"), {{"REFERENCIA", QStringLiteral("REF") + modelo}}),
            reg(QStringLiteral("R05"), {{"NIF", kNif},
                                        {"NOM", QStringLiteral("ARANA ZUBIA JON")},
                                        {"SIG", QStringLiteral("CL")},
                                        {"VIA", QStringLiteral("MAYOR")},
                                        {"NUM", QStringLiteral("12")},
                                        {"LET", QStringLiteral("B")},
                                        {"ESC", QStringLiteral("2")},
                                        {"PISO", QStringLiteral("3")},
                                        {"MAN", QStringLiteral("IZ")},
                                        {"MUN", QStringLiteral("GASTEIZ")},
                                        {"PRO", QStringLiteral("ARABA")},
                                        {"CPO", QStringLiteral("01001")},
                                        {"TEL", QStringLiteral("945123456")},
                                        {"MAIL", QStringLiteral("JON@ARANA.EUS")},
                                        {"WEB", QStringLiteral("ARANA.EUS")},
                                        {"RES_ESP", QStringLiteral("S")},
                                        {"TIPO_ENTIDAD", QStringLiteral("S")},
                                        {"XML_NIF", kNif},
                                        {"XML_NOMBRE", QStringLiteral("ARANA ZUBIA JON")}}),
            // Form 037 has no main activity of its own.
            reg(QStringLiteral("R06"),
                {{"EPI_COD", QStringLiteral("161210")},
                 {"EPI_PAN", QStringLiteral("1-61210")},
                 {"EPI_DES", QStringLiteral("CARPINTERIA")},
                 {"ACT_PPAL_COD", modelo == QLatin1String("036") ? QStringLiteral("161210") : QString()},
                 {"ACT_PPAL_DES", modelo == QLatin1String("036") ? QStringLiteral("CARPINTERIA") : QString()},
                 {"FIRMA_LOC", QStringLiteral("GASTEIZ")},
                 {"FIRMA_DIA", QStringLiteral("05")},
                 {"FIRMA_MES", QStringLiteral("03")},
                 {"FIRMA_ANO", QStringLiteral("2005")},
                 {"FIRMA_CAL", QStringLiteral("TITULAR")}}),
            reg(QStringLiteral("R11"), {{"NIF", QStringLiteral("11111111H")},
                                        {"NOM", QStringLiteral("LASA ETXEBERRIA MIREN")},
                                        {"SIG", QStringLiteral("AV")},
                                        {"VIA", QStringLiteral("GASTEIZ")},
                                        {"NUM", QStringLiteral("5")},
                                        {"MUN", QStringLiteral("BILBAO")},
                                        {"PRO", QStringLiteral("BIZKAIA")},
                                        {"CPO", QStringLiteral("48001")},
                                        {"NACION", QStringLiteral("ESPAÑA")},
                                        {"TITULO", QStringLiteral("PODER NOTARIAL")}}),
        };
    }

    // Form 036 whose boxes are the yes/no questions alone, answered: the
    // tax sheets hold nothing but answers in their yes or no places.
    QStringList preguntas036() {
        QStringList r = declarante(QStringLiteral("036"));
        // The non-resident's copies (269 to 271) as the main program writes
        // them for any other holder: unanswered, "_", and no box record.
        r << reg(QStringLiteral("R10"), {{"PJEX_ESP_AUX", QStringLiteral("_")},
                                         {"PJEX_NUM_EST_AUX", QStringLiteral("0")},
                                         {"PJEX_SUC_AUX", QStringLiteral("_")}});
        r << casillas([](const QString &nombre, const Propiedad &p) {
            return p.tag == QLatin1String("SI_NO") && !nombre.endsWith(QLatin1String("_AUX"));
        });
        return r;
    }

    // Form 036 with every box, the other census data of each kind of
    // holder, partners, participants, activities, entities and
    // observations, more rows than a sheet holds.
    QStringList declaracion036() {
        QStringList r = declarante(QStringLiteral("036"));
        r << casillas([](const QString &, const Propiedad &) { return true; });
        r << reg(QStringLiteral("R07"), {{"PFTE_SIG", QStringLiteral("PZ")},
                                         {"PFTE_VIA", QStringLiteral("NUEVA")},
                                         {"PFTE_NUM", QStringLiteral("7")},
                                         {"PFTE_MUN", QStringLiteral("IRUN")},
                                         {"PFTE_PRO", QStringLiteral("GIPUZKOA")},
                                         {"PFTE_CPO", QStringLiteral("20301")},
                                         {"PFTE_TEL", QStringLiteral("943111222")},
                                         {"PF_DS_DF", QStringLiteral("S")}})
          << reg(QStringLiteral("R08"), {{"PJTE_SIG", QStringLiteral("CL")},
                                         {"PJTE_VIA", QStringLiteral("SOL")},
                                         {"PJTE_NUM", QStringLiteral("9")},
                                         {"PJTE_MUN", QStringLiteral("EIBAR")},
                                         {"PJTE_PRO", QStringLiteral("GIPUZKOA")},
                                         {"PJTE_CPO", QStringLiteral("20600")},
                                         {"PJTE_TEL", QStringLiteral("943333444")},
                                         {"PJTE_FJ", QStringLiteral("SOCIEDAD CIVIL")},
                                         {"DOM_SOC_OBL", QStringLiteral("N")}})
          << reg(QStringLiteral("R09"), {{"PJEX_DOMI", QStringLiteral("RUE DE LA PAIX 3 PARIS")},
                                         {"PJEX_PAIS", QStringLiteral("FRANCIA")},
                                         {"PJEX_NAC", QStringLiteral("FRANCESA")},
                                         {"PJEX_FJ", QStringLiteral("SARL")},
                                         {"PJEX_ESP", QStringLiteral("S")},
                                         {"PJEX_NUM_EST", QStringLiteral("2")},
                                         {"PJEX_SUC", QStringLiteral("N")},
                                         {"PJEX_TIPO_EST", QStringLiteral("OFICINA")},
                                         {"PJEX_DEP_NIF", QStringLiteral("FR123")},
                                         {"PJEX_DEP_NOM", QStringLiteral("PAIX SARL")},
                                         {"PJEX_DEP_PAIS", QStringLiteral("FRANCIA")}})
          // The copies of the non-resident's answers, as their boxes answer them.
          << reg(QStringLiteral("R10"), {{"PJEX_ESP_AUX", QStringLiteral("S")},
                                         {"PJEX_NUM_EST_AUX", QStringLiteral("2")},
                                         {"PJEX_SUC_AUX", QStringLiteral("S")}});
        for (int i = 1; i <= 7; ++i)
            r << reg(QStringLiteral("R12"), {{"NIF", QStringLiteral("SOCIO%1").arg(i)},
                                             {"NOM", QStringLiteral("SOCIO %1").arg(i)},
                                             {"CUOTA_PAR", QStringLiteral("1000")}});
        for (int i = 1; i <= 4; ++i)
            r << reg(QStringLiteral("R13"), {{"NIF", QStringLiteral("PARTI%1").arg(i)},
                                             {"NOM", QStringLiteral("PARTICIPE %1").arg(i)},
                                             {"EJER_EFEC", QStringLiteral("S")},
                                             {"PFC_IRPF", QStringLiteral("N")}});
        for (int i = 1; i <= 5; ++i)
            r << reg(QStringLiteral("R14"), {{"AE_EPI", QStringLiteral("161210")},
                                             {"AE_EPI_PAN", QStringLiteral("1-61210")},
                                             {"AE_DES", QStringLiteral("ACTIVIDAD %1").arg(i)},
                                             {"AE_INIACT_FECHA", QStringLiteral("20050301")}});
        for (int i = 1; i <= 3; ++i)
            r << reg(QStringLiteral("R15"), {{"ENT_NIF", QStringLiteral("ENTI%1").arg(i)},
                                             {"ENT_NOMBRE", QStringLiteral("ENTIDAD %1").arg(i)}});
        r << reg(QStringLiteral("R19"), {{"OBSERVACION", QStringLiteral("PRIMERA LINEA DE LAS OBSERVACIONES")}})
          << reg(QStringLiteral("R19"), {{"OBSERVACION", QStringLiteral("SEGUNDA LINEA")}});
        return r;
    }

    // Form 037 with every box its screens let the user answer: the screens'
    // own boxes, read from their definitions.
    QStringList declaracion037() {
        std::set<QString> enPantalla;
        QFile f((testing_support::carpetaDatos(CORVANE_SOURCE_DIR "/data") +
                 QStringLiteral("/referencia/INTERFACES_PAN.f037.tsv")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        for (const QByteArray &l : f.readAll().split('\n')) {
            const QStringList c = QString::fromUtf8(l).split(u'\t');
            if (c.size() > 2) enPantalla.insert(c[1] + u'.' + c[2]);
        }
        EXPECT_GT(enPantalla.size(), 20u);
        QStringList r = declarante(QStringLiteral("037"));
        r << casillas([&](const QString &nombre, const Propiedad &) { return enPantalla.count(nombre) > 0; });
        return r;
    }

    // The values of the one document of a filing file: the identification
    // elements and the boxes, those with a value.
    std::vector<Valor> valoresDelFichero(const QString &zip) {
        printing::clsCompresorZip lector;
        QTemporaryDir salida;
        std::vector<Valor> r;
        if (!lector.booDescomprimir(zip, salida.path()) || lector.colFiles().Count() != 1) {
            ADD_FAILURE() << "no filing file";
            return r;
        }
        QFile f(lector.strArchivo(1));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texto = platform::fromAnsi(f.readAll());
        const qsizetype ri = texto.indexOf(QStringLiteral("<RI>")), fin = texto.indexOf(QStringLiteral("</RI>"));
        EXPECT_GT(fin, ri);
        static const QRegularExpression simple(QStringLiteral(R"re(<(\w+)>([^<]*)</\1>)re"));
        for (auto it = simple.globalMatch(texto.mid(ri, fin - ri)); it.hasNext();) {
            const auto m = it.next();
            r.push_back({QStringLiteral("RI"), m.captured(1), m.captured(2)});
        }
        static const QRegularExpression caja(QStringLiteral(R"re(<CMP ID='(\w+)'[^>]*>([^<]*)</CMP>)re"));
        const QString seccion =
            texto.contains(QStringLiteral("<MODELO>037</MODELO>")) ? QStringLiteral("RP037") : QStringLiteral("RP036");
        for (auto it = caja.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            r.push_back({seccion, m.captured(1), m.captured(2)});
        }
        static const QRegularExpression sub(QStringLiteral(R"re(<SUBREG ORDEN='(\d+)'>([^<]*)</SUBREG>)re"));
        for (auto it = sub.globalMatch(texto); it.hasNext();) {
            const auto m = it.next();
            r.push_back({QStringLiteral("DATOS"), m.captured(1), m.captured(2)});
        }
        return r;
    }

    // The sheet a page of the PDF is, by its title: "3603" for "Hoja 3" of
    // a Spanish form-036 copy.
    static QString hojaDe(const Pagina &p, const QString &modelo, bool euskera) {
        QStringList t;
        for (const Palabra &w : p) t << w.texto;
        const QString todo = t.join(u' ');
        static const QRegularExpression es(QStringLiteral(R"(Modelo (03[67]) · Hoja (\d+))"));
        static const QRegularExpression eu(QStringLiteral(R"((03[67]) eredua · (\d+)\. orria)"));
        const auto m = (euskera ? eu : es).match(todo);
        if (!m.hasMatch() || m.captured(1) != modelo) return {};
        const int n = m.captured(2).toInt();
        if (modelo == QLatin1String("037")) return euskera ? QStringLiteral("3710") : QStringLiteral("3701");
        return QString::number(3600 + n + (euskera ? 20 : 0));
    }

    // The field that prints a property on the form's sheets: the property's
    // own, or the composed address that holds a street type or name.
    QString campoDe(const QString &propiedad, const QStringList &hojas, QString *hoja) const {
        const QString objeto = propiedad.section(u'.', 0, 0), nombre = propiedad.section(u'.', 1);
        QStringList candidatos = {propiedad};
        for (const QString &pre : {QString(), QStringLiteral("PFTE_"), QStringLiteral("PJTE_")})
            if (nombre == pre + QStringLiteral("SIG") || nombre == pre + QStringLiteral("VIA"))
                candidatos << objeto + u'.' + pre + QStringLiteral("DOMI");
        for (const QString &c : candidatos)
            for (const QString &h : hojas)
                if (campos.contains(h + u' ' + c)) {
                    *hoja = h;
                    return c;
                }
        return {};
    }

    // The words printed in a field of a sheet, joined by single blanks.
    QString impreso(const Pagina &p, const QString &hoja, const QString &propiedad, double abajo = 0) const {
        const auto nif = std::min_element(p.begin(), p.end(), [](const Palabra &a, const Palabra &b) {
            return (a.texto == kNif ? a.y : 1e9) < (b.texto == kNif ? b.y : 1e9);
        });
        if (nif == p.end() || nif->texto != kNif) return QStringLiteral("<no NIF on the sheet>");
        const Campo base = campos.value(hoja + QStringLiteral(" DECLARANTE.NIF"));
        const Campo c = campos.value(hoja + u' ' + propiedad);
        const double x = nif->x + (c.x - base.x) / 20, y = nif->y + (c.y + abajo - base.y) / 20;
        QStringList r;
        for (const Palabra &w : p)
            if (std::abs(w.y - y) < 4 && w.x > x - 4 && w.x < x + c.longitud * 96 / 20.0) r << w.texto;
        return r.join(u' ');
    }

    // Every value of the filing file on the printed sheets: the problems
    // found, one a line.
    QStringList desacuerdos(const std::vector<Valor> &valores, const std::vector<Pagina> &paginas,
                            const QString &modelo, bool euskera, int minimo) {
        std::map<QString, std::vector<const Pagina *>> porHoja;
        for (const Pagina &p : paginas) {
            const QString h = hojaDe(p, modelo, euskera);
            if (!h.isEmpty()) porHoja[h].push_back(&p);
        }
        QStringList hojas;
        if (modelo == QLatin1String("037"))
            hojas << (euskera ? QStringLiteral("3710") : QStringLiteral("3701"));
        else
            for (int n = 1; n <= 11; ++n) hojas << QString::number(3600 + n + (euskera ? 20 : 0));
        QStringList r;
        int comprobados = 0;
        for (const Valor &v : valores) {
            const QString valor = v.valor.simplified();
            if (valor.isEmpty() || v.seccion == QLatin1String("DATOS")) continue;
            // No element carries the main program's mark of an unanswered question.
            if (valor == QLatin1String("_")) {
                r << v.seccion + u' ' + v.nombre + QStringLiteral(": carries '_'");
                continue;
            }
            const QString propiedad = elementos.value(v.seccion + u' ' + v.nombre);
            // The observation lines are compared line by line the other way round.
            if (propiedad.startsWith(QLatin1String("INTERNET.XML_OBS_"))) continue;
            // The main activity's printed code of a declaration without one
            // (form 037 never has one) is the code 0, not an answer.
            if (propiedad == QLatin1String("DECLARACION.ACT_PPAL_PAN") && valor == QLatin1String("0")) continue;
            const QString quien =
                v.seccion + u' ' + v.nombre + QStringLiteral(" (") + propiedad + QStringLiteral(") '") + valor + u'\'';
            if (propiedad.isEmpty()) {
                r << quien + QStringLiteral(": not in the element definitions");
                continue;
            }
            ++comprobados;
            const auto d = propiedades.find(propiedad);
            const Propiedad def = d == propiedades.end() ? Propiedad{} : d->second;
            const bool pregunta = def.tag == QLatin1String("SI_NO");
            QString hoja;
            QString campo = campoDe(pregunta ? propiedad + QStringLiteral("_SI") : propiedad, hojas, &hoja);
            if (campo.isEmpty()) {
                r << quien + QStringLiteral(": no field on the sheets");
                continue;
            }
            if (!porHoja.count(hoja)) {
                r << quien + QStringLiteral(": sheet ") + hoja + QStringLiteral(" is not printed");
                continue;
            }
            bool hallado = false;
            QStringList visto;
            for (const Pagina *p : porHoja[hoja]) {
                // The box's number labels its field.
                if (def.partida > 0 && v.seccion != QLatin1String("RI")) {
                    // A member state's limit answer is labelled, as on its
                    // screen, by the numbers over its column (150 its yes).
                    const QString numero = propiedad.startsWith(QLatin1String("DECLARACION.G_PAIS_"))
                                               ? QStringLiteral("150")
                                               : QString::number(def.partida);
                    const bool rotulado = std::any_of(
                        p->begin(), p->end(), [&](const Palabra &w) { return w.texto.split(u'/').contains(numero); });
                    if (!rotulado) continue;
                }
                if (pregunta) {
                    const QString si = impreso(*p, hoja, propiedad + QStringLiteral("_SI"));
                    const QString no = impreso(*p, hoja, propiedad + QStringLiteral("_NO"));
                    hallado = valor == QLatin1String("S")   ? si == QLatin1String("X") && no.isEmpty()
                              : valor == QLatin1String("N") ? no == QLatin1String("X") && si.isEmpty()
                                                            : false;
                    visto << QStringLiteral("yes '%1' no '%2'").arg(si, no);
                } else if (def.tag == QLatin1String("X")) {
                    // A mark prints "X" when it is marked, whatever letter it is kept as.
                    const QString t = impreso(*p, hoja, campo);
                    hallado = valor == QLatin1String("N") ? t.isEmpty() : t == QLatin1String("X");
                    visto << t;
                } else {
                    const QString t = impreso(*p, hoja, campo);
                    hallado = t.contains(valor);
                    visto << t;
                }
                if (hallado) break;
            }
            if (!hallado)
                r << quien + QStringLiteral(": sheet ") + hoja + QStringLiteral(" prints '") +
                         visto.join(QStringLiteral("' / '")) + QStringLiteral("' at ") + campo;
        }
        EXPECT_GE(comprobados, minimo) << "values in the filing file";
        return r;
    }

    // Every value printed on the administration's copy in the filing file:
    // the problems found, one a line; *comprobados counts the printed values.
    QStringList sinFichero(const std::vector<Valor> &valores, const std::vector<Pagina> &paginas, const QString &modelo,
                           bool euskera, int *comprobados) {
        std::map<QString, QString> enFichero;  // "OBJECT.PROPERTY" -> value
        QStringList registros, observaciones;
        for (const Valor &v : valores) {
            if (v.seccion == QLatin1String("DATOS"))
                registros << v.valor;
            else if (v.nombre.startsWith(QLatin1String("OBSERVACION_")))
                observaciones << v.valor.trimmed();
            const QString propiedad = elementos.value(v.seccion + u' ' + v.nombre);
            if (!propiedad.isEmpty()) enFichero[propiedad] = v.valor.simplified();
        }
        while (!observaciones.isEmpty() && observaciones.last().isEmpty()) observaciones.removeLast();
        // The copy's own marks: its edition, which copy it is, its barcode;
        // and its signature (place, date and capacity of who signs the
        // paper), which the print options give a paper copy only.
        // The participants' sheet marks the declarant's class of entity (a
        // civil company), which its NIF and legal form in the file give.
        static const QStringList propias = {"DECLARACION.VERSION",    "OTROS.EJEMPLAR",        "OTROS.PDF_BMP_01",
                                            "OTROS.PDF_BMP_02",       "DECLARACION.FIRMA_FEC", "DECLARACION.FIRMA_CAL",
                                            "DECLARACION.ENT_SOC_CIV"};
        // Values printed as the print module derives them from a box: the
        // box's value holds them.
        static const QHash<QString, QString> derivados = {{"DECLARACION.CESE_CAUSA_CORTA", "DECLARACION.CESE_CAUSA"},
                                                          {"OTROS.DIAMES_CIERRE", "DECLARACION.FECHA_CIERRE"},
                                                          {"DECLARANTE.NIF_ENT", "DECLARANTE.NIF"}};
        const auto soloCifrasYLetras = [](QString t) {
            t.remove(QRegularExpression(QStringLiteral("[^0-9A-Za-zÀ-ÿ]")));
            return t;
        };
        QStringList r;
        QStringList lineasImpresas;
        for (const Pagina &p : paginas) {
            const QString hoja = hojaDe(p, modelo, euskera);
            if (hoja.isEmpty()) continue;
            for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
                if (it->pagina != hoja) continue;
                const QString propiedad = it.key().section(u' ', 1);
                if (propias.contains(propiedad)) continue;
                const QString quien = QStringLiteral("sheet %1 %2").arg(hoja, propiedad);
                if (it->fila) {
                    // The observations, 35 lines a page 200 twips apart: each
                    // its line's element. A group's first row: its member's
                    // values among the filing file's records.
                    if (propiedad == QLatin1String("DECLARACION.OBSERVACIONES")) {
                        for (int fila = 0; fila < 35; ++fila)
                            lineasImpresas << impreso(p, hoja, propiedad, fila * 200.0).simplified();
                        while (!lineasImpresas.isEmpty() && lineasImpresas.last().isEmpty())
                            lineasImpresas.removeLast();
                        continue;
                    }
                    const QString t = soloCifrasYLetras(impreso(p, hoja, propiedad));
                    if (t.isEmpty()) continue;
                    ++*comprobados;
                    const bool hallado = std::any_of(registros.begin(), registros.end(), [&](const QString &reg) {
                        return soloCifrasYLetras(reg).contains(t);
                    });
                    if (!hallado) r << quien + QStringLiteral(" first row prints '%1': in no record").arg(t);
                    continue;
                }
                const QString t = impreso(p, hoja, propiedad).simplified();
                if (t.isEmpty()) continue;
                ++*comprobados;
                // The value the filing file holds for what is printed here.
                QString esperado;
                bool enElFichero = false;
                if (propiedad.endsWith(QLatin1String("_SI")) || propiedad.endsWith(QLatin1String("_NO"))) {
                    // A yes or no place marked "X": the question's answer.
                    const QString pregunta = propiedad.chopped(3);
                    enElFichero = enFichero.count(pregunta) > 0;
                    if (enElFichero && t == QLatin1String("X"))
                        esperado =
                            enFichero[pregunta] ==
                                    (propiedad.endsWith(QLatin1String("_SI")) ? QLatin1String("S") : QLatin1String("N"))
                                ? t
                                : QStringLiteral("answer '") + enFichero[pregunta] + u'\'';
                } else if (propiedad.endsWith(QLatin1String("DOMI")) && !enFichero.count(propiedad)) {
                    // The address composed of its street type and name, printed "CL/MAYOR".
                    const QString pre = propiedad.chopped(4);
                    enElFichero = enFichero.count(pre + QStringLiteral("VIA")) > 0;
                    esperado = enFichero[pre + QStringLiteral("SIG")] + u'/' + enFichero[pre + QStringLiteral("VIA")];
                } else if (derivados.contains(propiedad)) {
                    // Compared by their letters and digits: a closing day and
                    // month print "10/03" (Basque "03/10") of "10-03-2005".
                    const QString fuente = derivados.value(propiedad);
                    enElFichero = enFichero.count(fuente) > 0;
                    esperado = enFichero[fuente];
                    const QStringList partes = t.split(u'/');
                    if (enElFichero && std::all_of(partes.begin(), partes.end(), [&](const QString &x) {
                            return soloCifrasYLetras(esperado).contains(soloCifrasYLetras(x));
                        }))
                        continue;
                } else if (enFichero.count(propiedad)) {
                    enElFichero = true;
                    esperado = enFichero[propiedad];
                    // A mark the filing file keeps as "S" prints "X".
                    const auto d = propiedades.find(propiedad);
                    if (d != propiedades.end() && d->second.tag == QLatin1String("X") && esperado == QLatin1String("S"))
                        esperado = QStringLiteral("X");
                }
                if (!enElFichero)
                    r << quien + QStringLiteral(" prints '%1': not in the filing file").arg(t);
                else if (esperado != t && !esperado.contains(t))
                    r << quien + QStringLiteral(" prints '%1': the filing file says '%2'").arg(t, esperado);
            }
        }
        *comprobados += static_cast<int>(lineasImpresas.size());
        QStringList simples;
        for (const QString &o : observaciones) simples << o.simplified();
        if (lineasImpresas != simples)
            r << QStringLiteral("the observations print '%1', the filing file holds '%2'")
                     .arg(lineasImpresas.join(u'|'), simples.join(u'|'));
        return r;
    }

    // Files the declaration over the internet, then prints it: the values of
    // the filing file and the words of the administration's copy.
    std::pair<std::vector<Valor>, std::vector<Pagina>> presentarEImprimir(const QStringList &lineas,
                                                                          const QString &modelo,
                                                                          const QString &idioma) {
        run.parametro("IDIOMA", idioma);
        const QString zip = run.ruta(QStringLiteral("2005A00I12345678.") + modelo);
        run.parametro("FICHEROINTERNET", zip);
        auto items = ejecutar(lineas);
        EXPECT_FALSE(items.empty());
        if (!items.empty()) {
            EXPECT_EQ(items.back().codigo, QStringLiteral("098")) << items.front();
        }
        std::vector<Valor> valores = valoresDelFichero(zip);
        for (const QString &d : documentos()) QFile::remove(d);

        run.parametro("FICHEROINTERNET", QString());
        items = ejecutar(lineas);
        EXPECT_FALSE(items.empty());
        if (!items.empty()) {
            EXPECT_EQ(items.back().codigo, QStringLiteral("098")) << items.front();
        }
        const QString pdf = copiaAdministracion();
        EXPECT_FALSE(pdf.isEmpty()) << "no administration's copy among " << documentos().join(u' ').toStdString();
        std::vector<Pagina> paginas = pdf.isEmpty() ? std::vector<Pagina>{} : palabras(pdf);
        // With QUENSORA_GUARDAR_PAGINAS set, the copy is kept there to be looked at.
        if (qEnvironmentVariableIsSet("QUENSORA_GUARDAR_PAGINAS"))
            QFile::copy(pdf, qEnvironmentVariable("QUENSORA_GUARDAR_PAGINAS") +
                                 QStringLiteral("/papel-%1-%2-%3.pdf").arg(modelo, idioma).arg(lineas.size()));
        for (const QString &d : documentos()) QFile::remove(d);
        return {std::move(valores), std::move(paginas)};
    }

    // The administration's copy: the document that names itself so on its
    // first page (message 380 in either language).
    QString copiaAdministracion() {
        for (const QString &d : documentos()) {
            const QString t = herramienta(QStringLiteral("pdftotext"),
                                          {QStringLiteral("-l"), QStringLiteral("1"), d, QStringLiteral("-")})
                                  .simplified();
            if (t.contains(QStringLiteral("Ejemplar para la Administración")) ||
                t.contains(QStringLiteral("Administrazioarentzako alea")))
                return d;
        }
        return {};
    }

    QString ajustes;
    std::map<QString, Propiedad> propiedades;  // "OBJECT.PROPERTY"
    QHash<QString, QString> elementos;         // "RP036 161" -> "DECLARACION.IVA_..."
    QHash<QString, Campo> campos;              // "3603 DECLARACION.IVA_..."
};

TEST_F(PapelYFichero, EveryValueOfTheFilingFileOfAForm036IsOnTheAdministrationsCopyInBothLanguages) {
    const struct {
        const char *nombre;
        QStringList lineas;
        size_t hojas;  // the printed pages at least
        int valores;   // the values of the filing file at least
    } casos[] = {{"every box, group and annex", declaracion036(), 14, 250},
                 {"yes/no answers alone", preguntas036(), 6, 90}};
    for (const auto &caso : casos) {
        for (const char *idioma : {"C", "E"}) {
            SCOPED_TRACE(std::string(caso.nombre) + ", " + idioma);
            const auto [valores, paginas] =
                presentarEImprimir(caso.lineas, QStringLiteral("036"), QString::fromLatin1(idioma));
            EXPECT_GE(paginas.size(), caso.hojas);
            const QStringList faltan =
                desacuerdos(valores, paginas, QStringLiteral("036"), *idioma == 'E', caso.valores);
            EXPECT_TRUE(faltan.isEmpty()) << faltan.size() << " values not on paper:\n"
                                          << faltan.join(u'\n').toStdString();
            int impresos = 0;
            const QStringList sinElemento =
                sinFichero(valores, paginas, QStringLiteral("036"), *idioma == 'E', &impresos);
            EXPECT_GE(impresos, caso.valores) << "values printed";
            EXPECT_TRUE(sinElemento.isEmpty()) << sinElemento.size() << " printed values not in the filing file:\n"
                                               << sinElemento.join(u'\n').toStdString();
        }
    }
    for (const auto &b : boxes->boxes()) ADD_FAILURE() << b.title << ": " << b.text;
}

// A declaration whose barcode data need more than the one symbol the copies
// have room for prints without a barcode, and the run says so in its own
// language; one that fits gets its barcode and no such item.
TEST_F(PapelYFichero, ADeclarationTooLargeForItsBarcodePrintsWithoutItAndTheRunSaysSo) {
    const struct {
        const char *nombre;
        QStringList lineas;
        bool cabe;
    } casos[] = {{"every box, group and annex", declaracion036(), false},
                 {"yes/no answers alone", preguntas036(), true}};
    for (const auto &caso : casos) {
        for (const char *idioma : {"C", "E"}) {
            SCOPED_TRACE(std::string(caso.nombre) + ", " + idioma);
            run.parametro("IDIOMA", QString::fromLatin1(idioma));
            const auto items = ejecutar(caso.lineas);
            EXPECT_TRUE(resultado);
            ASSERT_FALSE(items.empty());
            EXPECT_EQ(items.back().codigo, QStringLiteral("098")) << items.front();
            const QString pdf = copiaAdministracion();
            ASSERT_FALSE(pdf.isEmpty());
            EXPECT_EQ(!registrosCodigoBarras(pdf).isEmpty(), caso.cabe);
            const QString aviso = *idioma == 'E'
                                      ? QStringLiteral("Administrazioarentzako alea barra-koderik gabe")
                                      : QStringLiteral("El ejemplar para la Administración se ha impreso sin código");
            std::vector<Item> avisos;
            for (const Item &i : items)
                if (i.codigo == QStringLiteral("307")) avisos.push_back(i);
            if (caso.cabe) {
                EXPECT_TRUE(avisos.empty()) << avisos.front();
            } else {
                ASSERT_EQ(avisos.size(), 1u) << ::testing::PrintToString(items);
                EXPECT_EQ(avisos[0].tipo, QStringLiteral("GRV"));
                EXPECT_EQ(avisos[0].referencia, QStringLiteral("REF036"));
                EXPECT_TRUE(avisos[0].descripcion.startsWith(aviso)) << avisos[0];
            }
            for (const Item &i : items) EXPECT_NE(i.codigo, QStringLiteral("305")) << i;
            for (const QString &d : documentos()) QFile::remove(d);
        }
    }
    for (const auto &b : boxes->boxes()) ADD_FAILURE() << b.title << ": " << b.text;
}

TEST_F(PapelYFichero, EveryValueOfTheFilingFileOfAForm037IsOnTheAdministrationsCopyInBothLanguages) {
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        auto [valores, paginas] =
            presentarEImprimir(declaracion037(), QStringLiteral("037"), QString::fromLatin1(idioma));
        ASSERT_GE(paginas.size(), 1u);
        // The administration's page is the first; a taxpayer's copy may follow in the same file.
        paginas.resize(1);
        const QStringList faltan = desacuerdos(valores, paginas, QStringLiteral("037"), *idioma == 'E', 35);
        EXPECT_TRUE(faltan.isEmpty()) << faltan.size() << " values not on paper:\n" << faltan.join(u'\n').toStdString();
        int impresos = 0;
        const QStringList sinElemento = sinFichero(valores, paginas, QStringLiteral("037"), *idioma == 'E', &impresos);
        EXPECT_GE(impresos, 35) << "values printed";
        EXPECT_TRUE(sinElemento.isEmpty()) << sinElemento.size() << " printed values not in the filing file:\n"
                                           << sinElemento.join(u'\n').toStdString();
    }
    for (const auto &b : boxes->boxes()) ADD_FAILURE() << b.title << ": " << b.text;
}

// Every date the data file carries, the declaration's and the activities',
// is written day, month and year joined by "/" in the filing file and on
// the administration's copy, in both languages; no date is written with
// "-", the screens' form.
TEST_F(PapelYFichero, EveryDateIsWrittenDayMonthYearWithSlashesInTheFilingFileAndOnPaper) {
    static const QRegularExpression fecha(QStringLiteral(R"(^\d\d([-/])\d\d\1\d{4}$)"));
    const struct {
        const char *modelo;
        QStringList lineas;
        int fechas;  // the date boxes of the filing file
    } casos[] = {{"036", declaracion036(), 7}, {"037", declaracion037(), 1}};
    for (const auto &caso : casos) {
        for (const char *idioma : {"C", "E"}) {
            SCOPED_TRACE(std::string(caso.modelo) + ", " + idioma);
            const auto [valores, paginas] =
                presentarEImprimir(caso.lineas, QString::fromLatin1(caso.modelo), QString::fromLatin1(idioma));
            ASSERT_FALSE(paginas.empty());
            int enFichero = 0;
            for (const Valor &v : valores) {
                const auto d = propiedades.find(elementos.value(v.seccion + u' ' + v.nombre));
                if (d == propiedades.end() || d->second.tipo != QLatin1String("FECHA")) continue;
                ++enFichero;
                // The box's record holds 2005, March and a day of its own.
                EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^\d\d/03/2005$)")).match(v.valor).hasMatch())
                    << v.nombre.toStdString() << " '" << v.valor.toStdString() << "'";
            }
            EXPECT_GE(enFichero, caso.fechas);
            QStringList conBarras, conGuiones;
            for (const Pagina &p : paginas)
                for (const Palabra &w : p) {
                    const auto m = fecha.match(w.texto);
                    if (m.hasMatch()) (m.captured(1) == u'/' ? conBarras : conGuiones) << w.texto;
                }
            EXPECT_TRUE(conGuiones.isEmpty()) << conGuiones.join(u' ').toStdString();
            EXPECT_GE(conBarras.size(), caso.fechas) << conBarras.join(u' ').toStdString();
            // The activities' start dates, on the annex rows of form 036.
            if (QLatin1String(caso.modelo) == u"036") {
                EXPECT_TRUE(conBarras.contains(QStringLiteral("01/03/2005"))) << conBarras.join(u' ').toStdString();
            }
        }
    }
    for (const auto &b : boxes->boxes()) ADD_FAILURE() << b.title << ": " << b.text;
}

}  // namespace
