// The sheets of forms 036 and 037 against their drawings: every field, as
// the print processor really prints it, lies inside the box drawn for it
// (and every repeated row inside its row's box), no two fields overlap, the
// Basque sheet carries the Spanish sheet's fields, and every field names a
// property of the print module's objects by its own counter and is as long
// as its longest value. Every print value of form 036 has its field, or a
// reason beside the layout why not; a yes/no question prints in its two
// answer places; every text of the drawings, measured in its own font, fits
// its box and clears the printed values.
#include "objects/clsgestorObjetos.h"
#include "printing/ClsProcesadorImpresion.h"
#include "printing/clsInterfazAlmac.h"
#include "device/RecordingPrinter.h"
#include "testing/CarpetasInstaladas.h"
#include "testing/RecordingMessageBoxes.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMap>
#include <QSet>
#include <QRectF>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

const QString kModimp = testing_support::carpetaPrograma(CORVANE_STAGE_DIR) + QStringLiteral("/MODIMP");
const QString kDibujos = testing_support::carpetaDatos(CORVANE_SOURCE_DIR "/data") + QStringLiteral("/formularios");
constexpr double kAnchoPagina = 11186;
constexpr double kAltoPagina = 16118;

// A field line of the layout file, split at "@" (column n at index n - 1).
struct Linea {
    QStringList col;
    QString pagina() const { return col.value(1).trimmed(); }
    double y() const { return col.value(2).toDouble(); }
    double x() const { return col.value(3).toDouble(); }
    int contador() const { return col.value(5).toInt(); }
    QString grupo() const { return col.value(10).trimmed().toUpper(); }
    bool imagen() const { return col.value(8).trimmed().toUpper() == QLatin1String("B"); }
    QString objeto() const { return col.value(11).trimmed().toUpper(); }
    QString propiedad() const { return col.value(12).trimmed().toUpper(); }
    int longitud() const { return col.value(13).toInt(); }
};

QStringList paginasDeFormulario() {
    QStringList p;
    for (int n = 1; n <= 11; ++n)
        p << QStringLiteral("36%1").arg(n, 2, 10, QChar(u'0'))
          << QStringLiteral("36%1").arg(n + 20, 2, 10, QChar(u'0'));
    return p << QStringLiteral("3701") << QStringLiteral("3710");
}

QStringList lineasDelFichero() {
    QFile f(kModimp + "/_PRN/DEF_IMP.TXT");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"));
}

std::map<QString, std::vector<Linea>> lineasDeCampo() {
    std::map<QString, std::vector<Linea>> r;
    for (const QString &l : lineasDelFichero()) {
        const QStringList col = l.split(u'@');
        if (col.value(0).trimmed().toUpper() == QLatin1String("C")) r[col.value(1).trimmed()].push_back({col});
    }
    return r;
}

QMap<QString, QRectF> cajasDelDibujo(const QString &pagina) {
    QFile f(kDibujos + "/" + pagina + ".svg");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pagina.toStdString();
    QMap<QString, QRectF> cajas;
    QXmlStreamReader xml(&f);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("rect")) continue;
        const auto a = xml.attributes();
        if (a.hasAttribute("id"))
            cajas.insert(a.value("id").toString(), QRectF(a.value("x").toDouble(), a.value("y").toDouble(),
                                                          a.value("width").toDouble(), a.value("height").toDouble()));
    }
    EXPECT_FALSE(xml.hasError()) << pagina.toStdString();
    return cajas;
}

// Repeated rows of an annex sheet, by the object of the row.
struct Grupo {
    int filas;
    double salto;
};
const std::map<QString, Grupo> kGrupos = {
    {"SOCIO", {6, 1920}}, {"PARTICIPE", {3, 3480}}, {"ACTIVIDAD", {4, 1550}}, {"ENTIDAD", {2, 1460}}};

// Where each field of a page really prints: the page printed on the
// recording printer with every field filled to its length.
std::vector<QRectF> huecosImpresos(printing::ClsProcesadorImpresion &p, const QString &pagina,
                                   const std::vector<Linea> &lineas) {
    device::ScopedRecordingPrinters printers;
    core::Coleccion datos;
    for (const Linea &l : lineas)
        if (!datos.Contains("K_" + QString::number(l.contador())))
            datos.Add(core::Variant(l.imagen() ? QString() : QString(l.longitud(), u'W')),
                      "K_" + QString::number(l.contador()));
    p.MAC_ImprimirPagina(datos, pagina, true);
    p.FinalizarDocumento();
    auto *impresora = printers.current();
    std::vector<QRectF> r;
    for (const auto &op : impresora->texts()) {
        impresora->setFontSize(op.fontSize);
        impresora->setFontName(op.fontName);
        r.emplace_back(op.x, op.y, impresora->textWidth(op.text), impresora->textHeight(op.text));
    }
    return r;
}

class FormSheets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(procesador.booCargar(kModimp + "/_PRN/DEF_IMP.TXT"));
        procesador.strRutaArchivo(kModimp + "/_WMF");
        lineas = lineasDeCampo();
    }
    testing_support::ScopedRecordingBoxes boxes;
    printing::ClsProcesadorImpresion procesador;
    std::map<QString, std::vector<Linea>> lineas;
};

}  // namespace

TEST_F(FormSheets, EveryFieldPrintsInsideItsBoxAndNoneOverlap) {
    for (const QString &pagina : paginasDeFormulario()) {
        SCOPED_TRACE(pagina.toStdString());
        const auto &ls = lineas[pagina];
        ASSERT_FALSE(ls.empty());
        const QMap<QString, QRectF> cajas = cajasDelDibujo(pagina);
        std::vector<Linea> textos;
        for (const Linea &l : ls) {
            if (!l.imagen()) {
                textos.push_back(l);
                continue;
            }
            // A barcode picture of one block: 6926 x 1701 twips at most.
            ASSERT_TRUE(cajas.contains("barras"));
            EXPECT_TRUE(cajas["barras"].contains(QRectF(l.x(), l.y(), 6926, 1701)));
        }
        const std::vector<QRectF> huecos = huecosImpresos(procesador, pagina, ls);
        ASSERT_EQ(huecos.size(), textos.size()) << "every field prints once, in the order of its lines";
        std::vector<std::pair<QString, QRectF>> ocupados;
        for (size_t i = 0; i < textos.size(); ++i) {
            const Linea &l = textos[i];
            const QString id = "c" + QString::number(l.contador());
            if (l.grupo() == QLatin1String("X") && kGrupos.count(l.objeto())) {
                const Grupo g = kGrupos.at(l.objeto());
                for (int r = 0; r < g.filas; ++r) {
                    const QRectF hueco = huecos[i].translated(0, r * g.salto);
                    const QString caja = id + "_r" + QString::number(r);
                    ASSERT_TRUE(cajas.contains(caja)) << caja.toStdString();
                    EXPECT_TRUE(cajas[caja].contains(hueco)) << caja.toStdString();
                    ocupados.emplace_back(caja, hueco);
                }
            } else if (l.grupo() == QLatin1String("X")) {
                // The observations: 35 lines, 200 twips apart, in one box.
                const QRectF hueco = huecos[i].adjusted(0, 0, 0, 34 * 200);
                ASSERT_TRUE(cajas.contains("obs"));
                EXPECT_TRUE(cajas["obs"].contains(hueco));
                EXPECT_EQ(l.longitud(), 100);
                ocupados.emplace_back("obs", hueco);
            } else {
                ASSERT_TRUE(cajas.contains(id)) << id.toStdString();
                EXPECT_TRUE(cajas[id].contains(huecos[i])) << id.toStdString();
                ocupados.emplace_back(id, huecos[i]);
            }
        }
        const QRectF hoja(0, 0, kAnchoPagina, kAltoPagina);
        for (size_t a = 0; a < ocupados.size(); ++a) {
            EXPECT_TRUE(hoja.contains(ocupados[a].second)) << ocupados[a].first.toStdString();
            for (size_t b = a + 1; b < ocupados.size(); ++b)
                EXPECT_FALSE(ocupados[a].second.intersects(ocupados[b].second))
                    << ocupados[a].first.toStdString() << " / " << ocupados[b].first.toStdString();
        }
    }
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(FormSheets, TheObservationsSheetHasExactlyOneRepeatedLine) {
    for (const QString &pagina : {QStringLiteral("3611"), QStringLiteral("3631")}) {
        int repetidas = 0;
        for (const Linea &l : lineas[pagina]) repetidas += l.grupo() == QLatin1String("X");
        EXPECT_EQ(repetidas, 1) << pagina.toStdString();
    }
}

TEST_F(FormSheets, EachBasqueSheetCarriesItsSpanishSheetsFields) {
    auto huella = [&](const QString &pagina) {
        QStringList h;
        for (const Linea &l : lineas[pagina])
            h << QStringLiteral("%1@%2@%3@%4@%5")
                     .arg(l.contador())
                     .arg(l.x())
                     .arg(l.y())
                     .arg(l.longitud())
                     .arg(l.grupo());
        return h;
    };
    std::vector<std::pair<QString, QString>> pares = {{"3701", "3710"}};
    for (int n = 1; n <= 11; ++n)
        pares.emplace_back(QStringLiteral("36%1").arg(n, 2, 10, QChar(u'0')), QString::number(3600 + n + 20));
    for (const auto &[es, eu] : pares)
        EXPECT_EQ(huella(es), huella(eu)) << es.toStdString() << " / " << eu.toStdString();
}

TEST_F(FormSheets, EveryFieldNamesAPropertyByItsCounterAndHoldsItsLongestText) {
    printing::clsInterfazAlmac almacen;
    almacen.strFicheroObjetos(kModimp + "/_OBJ/OBJ_OBJ.TXT");
    almacen.strFicheroPropiedades(kModimp + "/_OBJ/OBJ_PRO.TXT");
    objects::clsgestorObjetos objetos;
    ASSERT_TRUE(objetos.booCargarGestorObjetos(almacen));
    for (const QString &pagina : paginasDeFormulario()) {
        for (const Linea &l : lineas[pagina]) {
            const std::string campo = (pagina + " " + l.objeto() + "." + l.propiedad()).toStdString();
            EXPECT_EQ(objetos.lngContador(l.objeto(), l.propiedad()), l.contador()) << campo;
            // The observations print line by line, 100 characters each.
            const bool observaciones = l.grupo() == QLatin1String("X") && !kGrupos.count(l.objeto());
            if (!observaciones && !l.imagen()) {
                EXPECT_GE(l.longitud(), objetos.lngLongitudSalida(l.objeto(), l.propiedad())) << campo;
            }
        }
    }
    EXPECT_EQ(boxes->count(), 0);
}

namespace {

// The objects of a declaration's print values (the summary sheet of an
// internet batch prints INTERNET).
const QStringList kObjetosImpresos = {"DECLARANTE", "REPRESENTANTE", "OTROSDATOS", "DECLARACION", "OTROS",
                                      "SOCIO",      "PARTICIPE",     "ACTIVIDAD",  "ENTIDAD"};

// The properties of the print module's objects: "OBJECT.PROPERTY" -> tag.
std::map<QString, QString> propiedadesImpresas() {
    QFile f(kModimp + "/_OBJ/OBJ_PRO.TXT");
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    std::map<QString, QString> r;
    for (const QString &l : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"))) {
        const QStringList c = l.split(u'|');
        if (c.size() == 22 && kObjetosImpresos.contains(c[0])) r[c[0] + u'.' + c[2]] = c[9];
    }
    return r;
}

QSet<QString> enPapel(std::map<QString, std::vector<Linea>> &lineas, const QStringList &paginas) {
    QSet<QString> r;
    for (const QString &p : paginas)
        for (const Linea &l : lineas[p]) r.insert(l.objeto() + u'.' + l.propiedad());
    return r;
}

QStringList hojas036(int primera) {
    QStringList r;
    for (int n = 0; n < 11; ++n) r << QStringLiteral("36%1").arg(primera + n, 2, 10, QChar(u'0'));
    return r;
}

}  // namespace

// A print value that no sheet of form 036 prints is listed beside the
// layout, in a comment line "*@FUERA@object@property@reason".
TEST_F(FormSheets, EveryPrintValueOfForm036HasAFieldInEachLanguageOrItsReasonBesideTheLayout) {
    std::map<QString, QString> fuera;
    for (const QString &l : lineasDelFichero()) {
        const QStringList c = l.split(u'@');
        if (c.value(0) == QLatin1String("*") && c.value(1) == QLatin1String("FUERA")) {
            EXPECT_FALSE(c.value(4).trimmed().isEmpty()) << l.toStdString() << ": no reason";
            fuera[c.value(2) + u'.' + c.value(3)] = c.value(4);
        }
    }
    EXPECT_EQ(fuera["OTROS.PDF_BMP_02"], QStringLiteral("se hace un solo bloque de codigo de barras"));
    const auto propiedades = propiedadesImpresas();
    ASSERT_GT(propiedades.size(), 600u);
    for (const int primera : {1, 21}) {
        SCOPED_TRACE(primera);
        const QSet<QString> impresas = enPapel(lineas, hojas036(primera));
        for (const auto &[nombre, tag] : propiedades) {
            const bool listada = fuera.count(nombre);
            bool impresa = impresas.contains(nombre);
            if (tag == QLatin1String("SI_NO")) {
                EXPECT_FALSE(impresa) << nombre.toStdString() << " prints its answer as a letter";
                impresa = impresas.contains(nombre + "_SI") && impresas.contains(nombre + "_NO");
            }
            EXPECT_NE(impresa, listada) << nombre.toStdString()
                                        << (listada ? " is printed and listed off the paper"
                                                    : " has no field and no reason");
        }
    }
    for (const auto &[nombre, motivo] : fuera) EXPECT_TRUE(propiedades.count(nombre)) << nombre.toStdString();
}

TEST_F(FormSheets, AYesNoQuestionPrintsInItsYesAndItsNoPlaceOnEverySheet) {
    const auto propiedades = propiedadesImpresas();
    int preguntas = 0;
    for (const QString &pagina : paginasDeFormulario()) {
        const QSet<QString> impresas = enPapel(lineas, {pagina});
        for (const auto &[nombre, tag] : propiedades) {
            if (tag != QLatin1String("SI_NO")) continue;
            EXPECT_FALSE(impresas.contains(nombre)) << pagina.toStdString() << " " << nombre.toStdString();
            EXPECT_EQ(impresas.contains(nombre + "_SI"), impresas.contains(nombre + "_NO"))
                << pagina.toStdString() << " " << nombre.toStdString();
            preguntas += impresas.contains(nombre + "_SI");
        }
    }
    EXPECT_GE(preguntas, 2 * 80) << "every question of form 036 in both languages";
}

TEST_F(FormSheets, Form037CarriesTheCopyTheBarcodeAndTheSignatureInBothLanguages) {
    for (const QString &pagina : {QStringLiteral("3701"), QStringLiteral("3710")}) {
        const QSet<QString> impresas = enPapel(lineas, {pagina});
        for (const char *p : {"DECLARANTE.NIF", "DECLARANTE.NOM", "OTROS.EJEMPLAR", "OTROS.NO_ETIQUETA",
                              "OTROS.PDF_BMP_01", "DECLARACION.FIRMA_FEC", "DECLARANTE.RES_ESP_SI"})
            EXPECT_TRUE(impresas.contains(QString::fromLatin1(p))) << pagina.toStdString() << " " << p;
    }
}

// The signature date begins with the place: the place is printed there
// once, never in a box of its own beside it.
TEST_F(FormSheets, TheSignaturesPlaceIsPrintedOnceAtTheHeadOfItsDate) {
    for (const QString &pagina :
         {QStringLiteral("3605"), QStringLiteral("3625"), QStringLiteral("3701"), QStringLiteral("3710")}) {
        const QSet<QString> impresas = enPapel(lineas, {pagina});
        EXPECT_TRUE(impresas.contains(QStringLiteral("DECLARACION.FIRMA_FEC"))) << pagina.toStdString();
        EXPECT_FALSE(impresas.contains(QStringLiteral("DECLARACION.FIRMA_LOC"))) << pagina.toStdString();
    }
    for (const QString &pagina : {QStringLiteral("3601"), QStringLiteral("3621")})
        EXPECT_FALSE(
            enPapel(lineas, hojas036(pagina.right(2).toInt())).contains(QStringLiteral("DECLARACION.FIRMA_LOC")));
}

// A sheet prints when one of its answers has a value (a page that is not
// vital prints only when one of its vital fields is filled). So every field
// that carries an answer is vital, the yes and no places of a question
// included, and no other: not the fields that every sheet of form 036 heads
// with whatever the declaration holds (the declarant's NIF and name, the
// version, the copy), nor the barcode, the taxpayer's note in its place and
// the NIF again beside the kind of entity. The repeated rows of the annex
// sheets are marked as rows. The vital pages are sheets 1 and 8 of form 036
// (sheet 8 prints on its own condition) and the page of form 037.
TEST_F(FormSheets, EveryFieldThatCarriesAnAnswerIsVitalAndNoOther) {
    std::map<QString, QString> paginas;  // page -> its vital flag
    for (const QString &l : lineasDelFichero()) {
        const QStringList c = l.split(u'@');
        if (c.value(0).trimmed() == QLatin1String("P")) paginas[c.value(1).trimmed()] = c.value(4).trimmed();
    }
    const QSet<QString> vitales = {"3601", "3621", "3608", "3628", "3701", "3710"};
    for (const QString &pagina : paginasDeFormulario())
        EXPECT_EQ(paginas[pagina].toStdString(), vitales.contains(pagina) ? "S" : "N") << pagina.toStdString();

    for (const int primera : {1, 21}) {
        SCOPED_TRACE(primera);
        const QStringList hojas = hojas036(primera);
        QSet<QString> cabecera = enPapel(lineas, {hojas[0]});
        for (const QString &h : hojas) cabecera &= enPapel(lineas, {h});
        EXPECT_EQ(cabecera,
                  (QSet<QString>{"DECLARANTE.NIF", "DECLARANTE.NOM", "DECLARACION.VERSION", "OTROS.EJEMPLAR"}))
            << QStringList(cabecera.values()).join(u' ').toStdString();
        QSet<QString> fijos = cabecera;
        fijos << "OTROS.PDF_BMP_01"
              << "OTROS.NO_ETIQUETA"
              << "DECLARANTE.NIF_ENT";
        int respuestas = 0;
        for (const QString &pagina :
             hojas + QStringList{primera == 1 ? QStringLiteral("3701") : QStringLiteral("3710")}) {
            for (const Linea &l : lineas[pagina]) {
                const QString nombre = l.objeto() + u'.' + l.propiedad();
                const std::string campo = (pagina + u' ' + nombre).toStdString();
                if (kGrupos.count(l.objeto()) || nombre == QLatin1String("DECLARACION.OBSERVACIONES")) {
                    EXPECT_EQ(l.grupo().toStdString(), "X") << campo << " is a repeated row";
                    continue;
                }
                EXPECT_EQ(l.grupo().toStdString(), fijos.contains(nombre) ? "N" : "S") << campo;
                respuestas += !fijos.contains(nombre);
            }
        }
        EXPECT_GT(respuestas, 450);
    }
}

// The signature date is the place, the day, the month's name (or the month
// as stored when it is no month) and the year, with single blanks between.
TEST_F(FormSheets, TheSignatureDateFieldHoldsPlaceDayMonthAndYear) {
    printing::clsInterfazAlmac almacen;
    almacen.strFicheroObjetos(kModimp + "/_OBJ/OBJ_OBJ.TXT");
    almacen.strFicheroPropiedades(kModimp + "/_OBJ/OBJ_PRO.TXT");
    objects::clsgestorObjetos objetos;
    ASSERT_TRUE(objetos.booCargarGestorObjetos(almacen));
    const auto largo = [&](const char *p) { return objetos.lngLongitudSalida("DECLARACION", QString::fromLatin1(p)); };
    QFile f(kModimp + "/_PRN/MENSAJES.TXT");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    int mes = 0;
    for (const QString &l : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"))) {
        const QStringList c = l.split(u'|');
        if (c.size() == 4 && c[0].toInt() >= 137 && c[0].toInt() <= 148)
            mes = std::max<int>({mes, int(c[2].size()), int(c[3].size())});
    }
    EXPECT_EQ(mes, 10) << "septiembre";
    const int firma = largo("FIRMA_LOC") + 1 + largo("FIRMA_DIA") + 1 + std::max<int>(mes, largo("FIRMA_MES")) + 1 +
                      largo("FIRMA_ANO");
    EXPECT_GE(largo("FIRMA_FEC"), firma);
    EXPECT_EQ(objetos.strTipoDato("DECLARACION", "FIRMA_FEC"), QStringLiteral("TEXTO")) << "a date would be emptied";
    for (const QString &pagina :
         {QStringLiteral("3605"), QStringLiteral("3625"), QStringLiteral("3701"), QStringLiteral("3710")}) {
        const auto &ls = lineas[pagina];
        const auto l = std::find_if(ls.begin(), ls.end(), [](const Linea &x) { return x.propiedad() == "FIRMA_FEC"; });
        ASSERT_NE(l, ls.end()) << pagina.toStdString();
        EXPECT_GE(l->longitud(), firma) << pagina.toStdString();
    }
    EXPECT_EQ(boxes->count(), 0);
}

namespace {

// A text of a drawing, measured in the font it names.
struct Texto {
    QString id, texto;
    QRectF caja;
};

std::vector<Texto> textosDelDibujo(const QString &ruta) {
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
    QXmlStreamReader xml(&f);
    std::vector<QMap<QString, QString>> estilos{{}};
    std::vector<Texto> r;
    const QStringList heredados = {"font-family", "font-size", "font-weight", "text-anchor"};
    while (!xml.atEnd()) {
        const auto t = xml.readNext();
        if (t == QXmlStreamReader::EndElement) {
            estilos.pop_back();
            continue;
        }
        if (t != QXmlStreamReader::StartElement) continue;
        QMap<QString, QString> e = estilos.back();
        for (const QString &a : heredados)
            if (xml.attributes().hasAttribute(a)) e[a] = xml.attributes().value(a).toString();
        estilos.push_back(e);
        if (xml.name() != QLatin1String("text")) continue;
        const double x = xml.attributes().value("x").toDouble(), y = xml.attributes().value("y").toDouble();
        const QString id = xml.attributes().value("id").toString();
        const QString contenido = xml.readElementText();
        estilos.pop_back();
        QFont fuente(e.value("font-family"));
        fuente.setPixelSize(1000);
        fuente.setBold(e.value("font-weight") == QLatin1String("bold"));
        // A generic family would be measured in whatever font stands in for it.
        EXPECT_EQ(QFontInfo(fuente).family().toStdString(), e.value("font-family").toStdString())
            << "the drawing names an installed font";
        const QFontMetricsF m(fuente);
        const double escala = e.value("font-size").toDouble() / 1000;
        const double ancho = m.horizontalAdvance(contenido) * escala;
        const double x0 = e.value("text-anchor") == QLatin1String("middle") ? x - ancho / 2
                          : e.value("text-anchor") == QLatin1String("end")  ? x - ancho
                                                                            : x;
        r.push_back({id, contenido, QRectF(x0, y - m.ascent() * escala, ancho, (m.ascent() + m.descent()) * escala)});
    }
    EXPECT_FALSE(xml.hasError()) << ruta.toStdString();
    return r;
}

}  // namespace

// Every text of the drawing of a page stays on the page whole, clears the
// other texts, the boxes it is not in and the values the page prints; the
// label above a box is no wider than its box.
TEST_F(FormSheets, EveryTextOfTheDrawingsFitsItsBoxAndClearsThePrintedValues) {
    ASSERT_NE(qobject_cast<QGuiApplication *>(QCoreApplication::instance()), nullptr);
    std::map<QString, QStringList> paginasDelDibujo;
    for (const QString &l : lineasDelFichero()) {
        const QStringList c = l.split(u'@');
        if (c.value(0).trimmed() == QLatin1String("P"))
            paginasDelDibujo[QFileInfo(c.value(3)).baseName()] << c.value(1);
    }
    ASSERT_GE(paginasDelDibujo.size(), 27u);
    int etiquetas = 0;
    for (const auto &[dibujo, paginas] : paginasDelDibujo) {
        SCOPED_TRACE(dibujo.toStdString());
        const QString ruta = kDibujos + "/" + dibujo + ".svg";
        const std::vector<Texto> textos = textosDelDibujo(ruta);
        const QMap<QString, QRectF> cajas = cajasDelDibujo(dibujo);
        std::vector<QRectF> valores;
        for (const QString &p : paginas)
            for (const QRectF &h : huecosImpresos(procesador, p, lineas[p])) valores.push_back(h);
        const QRectF hoja(0, 0, kAnchoPagina, kAltoPagina);
        for (size_t i = 0; i < textos.size(); ++i) {
            const Texto &t = textos[i];
            const std::string nombre = (t.id + " '" + t.texto + "'").toStdString();
            EXPECT_TRUE(hoja.contains(t.caja)) << nombre;
            EXPECT_FALSE(t.texto.endsWith(QChar(0x2026))) << nombre << " is cut";
            const QString caja = t.id.mid(1);
            if (t.id.startsWith(u'e') && cajas.contains(caja) && t.caja.bottom() <= cajas[caja].top()) {
                ++etiquetas;
                EXPECT_GE(t.caja.left(), cajas[caja].left()) << nombre;
                EXPECT_LE(t.caja.right(), cajas[caja].right()) << nombre << " is wider than its box";
            }
            for (size_t j = i + 1; j < textos.size(); ++j)
                EXPECT_FALSE(t.caja.intersects(textos[j].caja)) << nombre << " / " << textos[j].texto.toStdString();
            for (auto c = cajas.cbegin(); c != cajas.cend(); ++c)
                if (t.caja.intersects(*c)) {
                    EXPECT_TRUE(c->contains(t.caja)) << nombre << " runs into " << c.key().toStdString();
                }
            for (const QRectF &v : valores)
                EXPECT_FALSE(t.caja.intersects(v)) << nombre << " lies under a printed value";
        }
    }
    EXPECT_GT(etiquetas, 800);
    EXPECT_EQ(boxes->count(), 0);
}

// The summary sheets of an internet batch (a Basque run's 20 pages on) name
// their values by counter alone; each field holds its property's longest
// value all the same.
TEST_F(FormSheets, EveryFieldOfTheSummarySheetsHoldsItsLongestValue) {
    QFile f(kModimp + "/_OBJ/OBJ_PRO.TXT");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    std::map<int, int> largo;  // counter -> output length
    for (const QString &l : QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"))) {
        const QStringList c = l.split(u'|');
        if (c.size() == 22 && c[10].toInt() > 0) largo[c[10].toInt()] = c[18].toInt();
    }
    int campos = 0;
    for (const QString &pagina : {QStringLiteral("3615"), QStringLiteral("3616"), QStringLiteral("3617"),
                                  QStringLiteral("3635"), QStringLiteral("3636"), QStringLiteral("3637")}) {
        for (const Linea &l : lineas[pagina]) {
            ++campos;
            ASSERT_TRUE(largo.count(l.contador())) << pagina.toStdString() << " " << l.contador();
            EXPECT_GE(l.longitud(), largo[l.contador()]) << pagina.toStdString() << " " << l.contador();
        }
    }
    EXPECT_EQ(campos, 48);  // the filing file's label on three lines of each sheet
}
