// The paper asks what the screens asked: every yes/no question that a
// printed sheet of form 036 or the page of form 037 carries, and every row
// of the intra-community annex, is answered yes in a few declarations that
// are printed by the real print program; the words printed beside the
// answer's "X" are read back from the PDF (each field placed from the page
// layout relative to the declarant's NIF that heads every sheet) and
// compared with the caption that the real screen shows beside the control
// bound to the same property, in Spanish and in Basque.
#include "FilasPantalla.h"
#include "JornadaAsesor.h"

#include "testing/PalabrasPdf.h"
#include "files/tests/PruebasQuensora.h"

#include "corvane/lib/clsDeclarante.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <map>
#include <set>

namespace F = corvane::forms;
using namespace corvane_forms_test;
using quensora_pruebas::Pagina;
using quensora_pruebas::Palabra;

namespace {

const QString kNif = QStringLiteral("12345678Z");

// The screens that ask the yes/no questions printed on the sheets, and
// what their opener hands them.
enum class Entrega { Declarante, OtrosDatos, Declaracion, Elemento };
const struct {
    const char *nombre;
    Entrega entrega;
    bool booModelo037;
} kPantallas[] = {
    {"F_DECLARANTE", Entrega::Declarante, false},
    {"F_OTR_DAT_CEN", Entrega::OtrosDatos, false},
    {"F_DAT_GEN", Entrega::Declaracion, false},
    {"F_IRPF", Entrega::Declaracion, false},
    {"F_ACT_FUERA_LISTA", Entrega::Declaracion, false},
    {"F_IVA1", Entrega::Declaracion, false},
    {"F_IVA2", Entrega::Declaracion, false},
    {"F_SOC", Entrega::Declaracion, false},
    {"F_RETEN", Entrega::Declaracion, false},
    {"F_OTR_IMP", Entrega::Declaracion, false},
    {"F_IMP_NO_RES", Entrega::Declaracion, false},
    {"F_OP_INTR", Entrega::Declaracion, false},
    {"F_PARTICIPE", Entrega::Elemento, false},
    {"F_CAUSA", Entrega::Declaracion, false},
    {"F_EXPORT", Entrega::Declaracion, false},
    {"F_DEC_037", Entrega::Declaracion, true},
    {"F_RES_037", Entrega::Declaracion, true},
};

bool booPantalla037(const QString &pantalla) { return pantalla.endsWith(QLatin1String("_037")); }

// What a user reads as the question of a control on a shown window: a
// check box's own text, otherwise the label of its row nearest to its left
// (the box-number labels and the header's values are not captions).
QString rotuloDe(QWidget &ventana, QWidget &control) {
    if (auto *c = qobject_cast<QCheckBox *>(&control); c && !c->text().trimmed().isEmpty())
        return c->text().remove(u'&').simplified();
    const QRect r(control.mapTo(&ventana, QPoint(0, 0)), control.size());
    QLabel *mejor = nullptr;
    int derecha = -1;
    for (QLabel *l : ventana.findChildren<QLabel *>()) {
        if (!l->isVisibleTo(&ventana) || l->text().trimmed().isEmpty() || control.isAncestorOf(l) ||
            l->objectName().startsWith(QLatin1String("lblPartida")) ||
            l->objectName().startsWith(QLatin1String("lblDat")))
            continue;
        const QRect e(l->mapTo(&ventana, QPoint(0, 0)), l->size());
        if (e.top() > r.center().y() || e.bottom() < r.center().y() || e.right() > r.left() + 4) continue;
        if (e.right() > derecha) derecha = e.right(), mejor = l;
    }
    return mejor ? mejor->text().simplified() : QString();
}

// Whether a widget is one a user answers in: a text box, a yes/no box or a
// check box.
bool booRespuesta(const QWidget *w) {
    return qobject_cast<const screens::chkSiNo *>(w) || qobject_cast<const QCheckBox *>(w) ||
           qobject_cast<const screens::ctlTextBox *>(w);
}

// The caption a text box has of its own: the one nearest to its left on its
// row, with no other box a user answers in between (one that names a row
// of boxes names the first of them only); empty when there is none.
QString rotuloPropioDe(QWidget &ventana, QWidget &control) {
    const QString rotulo = rotuloDe(ventana, control);
    if (rotulo.isEmpty() || !qobject_cast<screens::ctlTextBox *>(&control)) return {};
    const QRect r(control.mapTo(&ventana, QPoint(0, 0)), control.size());
    int izquierda = 0;
    for (QLabel *l : ventana.findChildren<QLabel *>())
        if (l->isVisibleTo(&ventana) && l->text().simplified() == rotulo) {
            const QRect e(l->mapTo(&ventana, QPoint(0, 0)), l->size());
            if (e.top() <= r.center().y() && e.bottom() >= r.center().y() && e.right() <= r.left() + 4)
                izquierda = std::max(izquierda, e.right());
        }
    for (QWidget *w : ventana.findChildren<QWidget *>()) {
        if (w == &control || !booRespuesta(w) || !w->isVisibleTo(&ventana)) continue;
        const QRect e(w->mapTo(&ventana, QPoint(0, 0)), w->size());
        if (e.top() <= r.center().y() && e.bottom() >= r.center().y() && e.left() >= izquierda && e.right() <= r.left())
            return {};
    }
    return rotulo;
}

// A caption a user reads: a label that is no box number nor a header value.
bool booRotuloLeido(const QWidget *w) {
    const auto *l = qobject_cast<const QLabel *>(w);
    return l && !l->text().trimmed().isEmpty() && !l->objectName().startsWith(QLatin1String("lblPartida")) &&
           !l->objectName().startsWith(QLatin1String("lblDat"));
}

// The texts a screen shows over a control: `encima`, what a user reads the
// control as standing under (the titles of the frames it is in and of the
// window, the labels of its row before it, the heading of its column), and
// `columnas`, the heading of its column alone: the caption that the column
// of like controls it stands in reaches above it, on a row of captions
// only, no wider than twice the control (one it reaches below it, or a
// wider one, the stem of a group of rows, it stands under as well).
struct Cabeceras {
    QStringList encima, columnas;
};
Cabeceras cabecerasDe(QWidget &ventana, QWidget &control) {
    Cabeceras r;
    for (QWidget *w = control.parentWidget(); w && w != &ventana; w = w->parentWidget())
        if (auto *g = qobject_cast<QGroupBox *>(w); g && !g->title().trimmed().isEmpty())
            r.encima << g->title().remove(u'&').simplified();
    // Every control of a window stands under the window's title.
    if (!ventana.windowTitle().trimmed().isEmpty()) r.encima << ventana.windowTitle().simplified();
    QWidget *marco = control.parentWidget();
    if (!marco) return r;
    const auto zona = [&](QWidget *w) { return QRect(w->mapTo(&ventana, QPoint(0, 0)), w->size()); };
    const QRect c = zona(&control);
    std::vector<QWidget *> hermanos;
    for (QWidget *w : marco->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w != &control && w->isVisibleTo(&ventana)) hermanos.push_back(w);
    for (QWidget *w : hermanos)
        if (const QRect e = zona(w);
            booRotuloLeido(w) && e.top() <= c.center().y() && e.bottom() >= c.center().y() && e.right() <= c.left() + 4)
            r.encima << qobject_cast<QLabel *>(w)->text().simplified();
    for (const int sentido : {-1, 1}) {
        std::vector<QWidget *> columna;
        for (QWidget *w : hermanos)
            if (const QRect e = zona(w); e.left() <= c.center().x() && e.right() >= c.center().x() &&
                                         (sentido < 0 ? e.bottom() < c.top() : e.top() > c.bottom()))
                columna.push_back(w);
        std::sort(columna.begin(), columna.end(),
                  [&](QWidget *a, QWidget *b) { return sentido * zona(a).top() < sentido * zona(b).top(); });
        for (QWidget *w : columna) {
            if (qobject_cast<QLabel *>(w) && !booRotuloLeido(w)) continue;
            if (w->metaObject() == control.metaObject()) continue;
            const QRect e = zona(w);
            const bool soloRotulos = std::none_of(hermanos.begin(), hermanos.end(), [&](QWidget *o) {
                const QRect f = zona(o);
                return booRespuesta(o) && f.top() <= e.center().y() && f.bottom() >= e.center().y();
            });
            if (booRotuloLeido(w) && soloRotulos) {
                const QString t = qobject_cast<QLabel *>(w)->text().simplified();
                r.encima << t;
                // One across more than its column is the stem of a group of
                // rows (or a note), not a column's heading; one under its
                // column names it as well as one over it.
                if (sentido < 0 && e.width() <= 2 * c.width()) r.columnas << t;
            }
            break;
        }
    }
    return r;
}

// The caption a screen shows for a control, whether the control is a
// yes/no box, and what the screen shows over it.
struct Rotulo {
    QString texto;
    bool siNo = false;
    Cabeceras cabeceras;
    QString pantalla, propio;  // the screen, and a text box's caption of its own
};
// "OBJECT.PROPERTY" -> screen -> the caption of its control there.
using Rotulos = std::map<QString, std::map<QString, Rotulo>>;

// A field of the page layout, in twips.
struct Campo {
    QString pagina, propiedad;
    double x = 0, y = 0;
    bool marca = false;  // one centred character: a mark or a yes/no place
};

// The words that name a box, its box numbers left out.
QString sinPartida(QString texto) {
    static const QRegularExpression numero(QStringLiteral(R"(^[\d/]+(\s+|$))"));
    return texto.remove(numero);
}

// A line of text of a printed page as the PDF tools read it: its top-left
// corner and width in points, its type size in points, and whether it is
// bold.
struct LineaImpresa {
    double x, y, ancho, puntos;
    bool negrita;
    QString texto;
};

std::vector<std::vector<LineaImpresa>> lineasImpresas(const QString &pdf) {
    // At zoom 4 a point is 3 pixels of the tool's output.
    constexpr double kPixeles = 3;
    const QString xml = quensora_pruebas::herramienta(
        QStringLiteral("pdftohtml"), {QStringLiteral("-xml"), QStringLiteral("-i"), QStringLiteral("-zoom"),
                                      QStringLiteral("4"), QStringLiteral("-stdout"), pdf});
    static const QRegularExpression fuente(QStringLiteral(R"re(<fontspec id="(\d+)" size="(\d+)")re"));
    static const QRegularExpression linea(QStringLiteral(
        R"re(<text top="(-?\d+)" left="(-?\d+)" width="(\d+)" height="\d+" font="(\d+)">(.*)</text>)re"));
    static const QRegularExpression marcas(QStringLiteral("<[^>]*>"));
    std::map<QString, double> tamanos;
    std::vector<std::vector<LineaImpresa>> r;
    for (const QString &trozo : xml.split(QStringLiteral("<page ")).mid(1)) {
        for (auto it = fuente.globalMatch(trozo); it.hasNext();) {
            const auto m = it.next();
            tamanos[m.captured(1)] = m.captured(2).toDouble() / kPixeles;
        }
        std::vector<LineaImpresa> p;
        for (auto it = linea.globalMatch(trozo); it.hasNext();) {
            const auto m = it.next();
            QString t = m.captured(5);
            const bool negrita = t.startsWith(QLatin1String("<b>"));
            t.remove(marcas);
            t.replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&lt;"), QStringLiteral("<"));
            t.replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&#39;"), QStringLiteral("'"));
            t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            p.push_back({m.captured(2).toDouble() / kPixeles, m.captured(1).toDouble() / kPixeles,
                         m.captured(3).toDouble() / kPixeles, tamanos[m.captured(4)], negrita, t.simplified()});
        }
        r.push_back(std::move(p));
    }
    return r;
}

// The sheets' ordinary label type, 100 twips, in points; type sizes are
// read back rounded to a third of a point.
constexpr double kLetraMinima = 5.0 - 0.2;
// The left edge of the sheets' blocks: a heading that starts there heads
// the whole width.
constexpr double kMargen = 160;

// A heading printed over boxes, in twips of the layout.
struct Encabezado {
    double x, y, ancho;
    QString texto;
};

class PapelYPantallas : public JornadaAsesor {
protected:
    PapelYPantallas() {
        QFile f(corvane_test::rutaInstalada("MODIMP/_PRN/DEF_IMP.TXT"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        for (QByteArray l : f.readAll().split('\n')) {
            const QStringList c = platform::fromAnsi(l.trimmed()).split(u'@');
            if (c.value(0) == QLatin1String("C") && c.size() > 13)
                campos[c[1]].push_back({c[1], c[11] + u'.' + c[12], c[3].toDouble(), c[2].toDouble(),
                                        c[9] == QLatin1String("C") && c[13] == QLatin1String("1")});
        }
        // A question prints as its yes and its no place.
        for (const auto &[hoja, lista] : campos)
            for (const Campo &c : lista)
                if (c.propiedad.endsWith(QLatin1String("_SI")) &&
                    campo(hoja, c.propiedad.chopped(3) + QStringLiteral("_NO")) &&
                    !preguntas.contains(c.propiedad.chopped(3)))
                    preguntas << c.propiedad.chopped(3);
    }

    // The captions of every control bound to a property, as each screen
    // shows them in the language: "OBJECT.PROPERTY" -> screen -> caption.
    Rotulos rotulos(const QString &idioma) {
        Rotulos r;
        for (const auto &pantalla : kPantallas) {
            const QString nombre = QString::fromLatin1(pantalla.nombre);
            std::unique_ptr<F::Formulario> f = F::CrearFormulario(nombre);
            if (!f) {
                ADD_FAILURE() << pantalla.nombre << " is not registered";
                continue;
            }
            f->strIdioma = idioma;
            entregar(*f, pantalla.entrega, pantalla.booModelo037);
            QWidget *ventana = f->Ventana();
            ventana->show();
            QApplication::processEvents();
            for (const QString &fila :
                 ref.filas(QStringLiteral("SELECT OBJETO || '.' || PROPIEDAD, CONTROL, INDICE FROM "
                                          "INTERFACES_PAN WHERE PANTALLA = '%1'")
                               .arg(nombre))) {
                const QStringList c = fila.split(u'|');
                QWidget *control = ventana->findChild<QWidget *>(nombreControl(c[1], c[2]));
                if (control)
                    r[c[0].toUpper()][nombre] = {
                        rotuloDe(*ventana, *control), qobject_cast<screens::chkSiNo *>(control) != nullptr,
                        cabecerasDe(*ventana, *control), nombre, rotuloPropioDe(*ventana, *control)};
            }
            ventana->close();
            QApplication::processEvents();
        }
        return r;
    }

    void entregar(F::Formulario &f, Entrega entrega, bool modelo037) {
        const core::ColeccionPtr datos = declaracion(
            kNif, modelo037 ? QStringLiteral("SIMPLE 037") : QStringLiteral("ALTA 036"), [&](core::Coleccion &d) {
                if (modelo037) p.poner(d, "DECLARACION", "MODELO", QStringLiteral("037"));
            });
        f.Datos->Add(datos->Item("DECLARANTE"), QStringLiteral("DECLARANTE"));
        if (entrega == Entrega::Declarante) return;
        if (entrega == Entrega::OtrosDatos) {
            f.Datos->Add(p.objeto("REPRESENTANTE"), QStringLiteral("REPRESENTANTE"));
            f.Datos->Add(datos->Item("OTROSDATOS"), QStringLiteral("OTROSDATOS"));
            return;
        }
        f.Datos->Add(datos->Item("DECLARACION"), QStringLiteral("DECLARACION"));
        if (entrega == Entrega::Declaracion) f.Datos->Add(datos->Item("OTROSDATOS"), QStringLiteral("OTROSDATOS"));
    }

    // The screen caption of the question a printed property asks: the
    // property's own control, or (a copy "..._AUX" of another object's
    // answer) the control of the answer it copies; on the form's own
    // screens first, and a yes/no control before a check box.
    static QString rotuloEsperado(const Rotulos &r, const QString &propiedad, bool modelo037) {
        const Rotulo *e = rotuloEnPantalla(r, propiedad, modelo037);
        return e ? e->texto : QString();
    }
    static const Rotulo *rotuloEnPantalla(const Rotulos &r, const QString &propiedad, bool modelo037) {
        QString clave = propiedad;
        if (propiedad.endsWith(QLatin1String("_AUX")))
            for (const auto &[k, v] : r)
                if (k.section(u'.', 1) + QStringLiteral("_AUX") == propiedad.section(u'.', 1)) clave = k;
        const auto it = r.find(clave);
        if (it == r.end()) return nullptr;
        const Rotulo *mejor = nullptr;
        int puntos = -1;
        for (const auto &[pantalla, rotulo] : it->second) {
            const int p = (booPantalla037(pantalla) == modelo037 ? 2 : 0) + (rotulo.siNo ? 1 : 0);
            if (p > puntos) puntos = p, mejor = &rotulo;
        }
        return mejor;
    }

    // The records of a declaration that answers yes to every yes/no question
    // its data file carries, in the declaration's boxes, the declarant's
    // residence and a participant.
    QStringList declaracionSi(const QString &modelo) {
        quensora_pruebas::Registros reg;
        QStringList r = {
            reg(QStringLiteral("R01"), {{"MODELO", modelo},
                                        {"EJERCICIO", QStringLiteral("2005")},
                                        {"NOMBRE_DECLARACION", QStringLiteral("ALTA")}}),
            reg(QStringLiteral("R04"), {{"REFERENCIA", QStringLiteral("REF") + modelo}}),
            reg(QStringLiteral("R05"), {{"NIF", kNif},
                                        {"NOM", QStringLiteral("ARANA ZUBIA JON")},
                                        {"RES_ESP", QStringLiteral("S")},
                                        {"TIPO_ENTIDAD", QStringLiteral("S")},
                                        {"XML_NIF", kNif},
                                        {"XML_NOMBRE", QStringLiteral("ARANA ZUBIA JON")}}),
            reg(QStringLiteral("R06"), {{"EPI_COD", QStringLiteral("161210")},
                                        {"EPI_PAN", QStringLiteral("1-61210")},
                                        {"EPI_DES", QStringLiteral("CARPINTERIA")},
                                        {"FIRMA_LOC", QStringLiteral("GASTEIZ")},
                                        {"FIRMA_DIA", QStringLiteral("05")},
                                        {"FIRMA_MES", QStringLiteral("03")},
                                        {"FIRMA_ANO", QStringLiteral("2005")}}),
        };
        for (const QString &fila : ref.filas("SELECT PARTIDA FROM OBJETOS WHERE OBJETO = 'DECLARACION' AND TAG = '¿' "
                                             "AND PARTIDA <> '' ORDER BY CAST(PARTIDA AS INTEGER)"))
            r << reg(QStringLiteral("P00MR"), {{"PARTIDA", fila}, {"MARCA", QStringLiteral("S")}});
        if (modelo == QLatin1String("036"))
            r << reg(QStringLiteral("R07"), {{"PFTE_VIA", QStringLiteral("NUEVA")}, {"PF_DS_DF", QStringLiteral("S")}})
              << reg(QStringLiteral("R08"), {{"PJTE_VIA", QStringLiteral("SOL")}, {"DOM_SOC_OBL", QStringLiteral("S")}})
              << reg(QStringLiteral("R13"), {{"NIF", QStringLiteral("11111111H")},
                                             {"NOM", QStringLiteral("PARTICIPE UNO")},
                                             {"EJER_EFEC", QStringLiteral("S")},
                                             {"PFC_IRPF", QStringLiteral("S")}});
        return r;
    }

    // Prints the declaration with the real print program, the
    // administration's copy only, and reads its words back.
    std::vector<Pagina> imprimir(const QStringList &lineas, const QString &idioma) {
        for (const QString &d : pdfs()) QFile::remove(d);
        quensora_pruebas::Ejecucion run;
        run.parametro("IDIOMA", idioma);
        run.parametro("IMPRESORA", QStringLiteral("PDF"));
        run.parametro("COPIASADMINISTRACION", QStringLiteral("1"));
        run.parametro("COPIASINTERESADO", QStringLiteral("0"));
        run.escribirDatos(lineas);
        QProcess quensora;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        quensora.setProcessEnvironment(entorno);
        quensora.start(corvane_test::rutaInstalada("MODIMP/Quensora"), {run.parametros()});
        EXPECT_TRUE(quensora.waitForFinished(60000));
        const auto items = quensora_pruebas::leerErrores(run.errores());
        EXPECT_FALSE(items.empty());
        if (!items.empty()) {
            EXPECT_EQ(items.back().codigo, QStringLiteral("098")) << items.front().descripcion.toStdString();
        }
        const QStringList escritos = pdfs();
        EXPECT_EQ(escritos.size(), 1) << escritos.join(u' ').toStdString();
        std::vector<Pagina> r =
            escritos.isEmpty() ? std::vector<Pagina>{} : quensora_pruebas::palabras(escritos.first());
        if (const QString carpeta = qEnvironmentVariable("CORVANE_CAPTURAS"); !carpeta.isEmpty() && !escritos.isEmpty())
            QFile::copy(
                escritos.first(),
                QDir(carpeta).filePath(QStringLiteral("preguntas-%1-%2.pdf").arg(lineas.first().mid(3, 3), idioma)));
        return r;
    }

    // The sheet a page is, by its title: "3604" for "Hoja 4" of a Spanish
    // form-036 copy.
    static QString hojaDe(const Pagina &p, bool euskera) {
        QStringList t;
        for (const Palabra &w : p) t << w.texto;
        static const QRegularExpression es(QStringLiteral(R"(Modelo (03[67]) · Hoja (\d+))"));
        static const QRegularExpression eu(QStringLiteral(R"((03[67]) eredua · (\d+)\. orria)"));
        const auto m = (euskera ? eu : es).match(t.join(u' '));
        if (!m.hasMatch()) return {};
        if (m.captured(1) == QLatin1String("037")) return euskera ? QStringLiteral("3710") : QStringLiteral("3701");
        return QString::number(3600 + m.captured(2).toInt() + (euskera ? 20 : 0));
    }

    const Campo *campo(const QString &hoja, const QString &propiedad) const {
        const auto it = campos.find(hoja);
        if (it == campos.end()) return nullptr;
        for (const Campo &c : it->second)
            if (c.propiedad == propiedad) return &c;
        return nullptr;
    }

    // The words of a page in a band of the sheet, in twips of the layout
    // (placed from the declarant's NIF at the head of the sheet), in
    // reading order and joined by blanks.
    QString palabrasEn(const Pagina &p, const QString &hoja, double x0, double x1, double y0, double y1) const {
        const Palabra *nif = nullptr;
        for (const Palabra &w : p)
            if (w.texto == kNif && (!nif || w.y < nif->y)) nif = &w;
        const Campo *base = campo(hoja, QStringLiteral("DECLARANTE.NIF"));
        if (!nif || !base) return QStringLiteral("<no NIF on the sheet>");
        std::vector<std::pair<std::pair<int, double>, QString>> elegidas;
        for (const Palabra &w : p) {
            const double x = base->x + (w.x - nif->x) * 20, y = base->y + (w.y - nif->y) * 20;
            if (x >= x0 && x < x1 && y >= y0 && y < y1) elegidas.push_back({{int(std::lround(y / 40)), x}, w.texto});
        }
        std::sort(elegidas.begin(), elegidas.end());
        QStringList r;
        for (const auto &e : elegidas) r << e.second;
        return r.join(u' ');
    }

    // The question printed beside a yes/no answer: the words after its no
    // place up to the next field of its line, or, where nothing follows
    // it, the words before its yes place (a row of a table); the box
    // numbers that head it left out.
    QString preguntaImpresa(const Pagina &p, const QString &hoja, const Campo &si, const Campo &no) const {
        double siguiente = 11186, anterior = 0;
        for (const Campo &c : campos.at(hoja)) {
            if (std::abs(c.y - no.y) > 60) continue;
            if (c.x > no.x + 400) siguiente = std::min(siguiente, c.x);
            if (c.x < si.x - 100) anterior = std::max(anterior, c.x);
        }
        QString t = palabrasEn(p, hoja, no.x + 400, siguiente - 150, no.y - 80, no.y + 200);
        if (t.isEmpty()) t = palabrasEn(p, hoja, anterior ? anterior + 400 : 0, si.x - 150, si.y - 80, si.y + 200);
        return sinPartida(t);
    }

    // The label printed over a text box: the words above its field up to
    // the next box of its row, its box number left out.
    QString etiquetaImpresa(const Pagina &p, const QString &hoja, const Campo &c) const {
        double siguiente = 11186;
        for (const Campo &o : campos.at(hoja))
            if (std::abs(o.y - c.y) < 60 && o.x > c.x + 100) siguiente = std::min(siguiente, o.x - 60);
        return sinPartida(palabrasEn(p, hoja, c.x - 40, siguiente, c.y - 240, c.y - 40));
    }

    // Every question of the form on its printed copy against the screens:
    // the mismatches, one a line; `vistas` counts the questions compared.
    QStringList desacuerdos(const std::vector<Pagina> &paginas, const QString &modelo, const QString &idioma,
                            const Rotulos &r, int *vistas, int *paises) {
        const bool euskera = idioma == QLatin1String("E");
        std::map<QString, const Pagina *> porHoja;
        for (const Pagina &pg : paginas)
            if (const QString h = hojaDe(pg, euskera); !h.isEmpty() && !porHoja.count(h)) porHoja[h] = &pg;
        QStringList hojas;
        if (modelo == QLatin1String("037"))
            hojas << (euskera ? QStringLiteral("3710") : QStringLiteral("3701"));
        else
            for (int n = 1; n <= 11; ++n) hojas << QString::number(3600 + n + (euskera ? 20 : 0));
        QStringList fallos;
        for (const QString &pregunta : preguntas) {
            for (const QString &hoja : hojas) {
                const Campo *si = campo(hoja, pregunta + QStringLiteral("_SI"));
                const Campo *no = campo(hoja, pregunta + QStringLiteral("_NO"));
                if (!si || !no) continue;
                const QString quien = QStringLiteral("%1 %2 [%3]").arg(hoja, pregunta, idioma);
                const QString esperado = rotuloEsperado(r, pregunta, modelo == QLatin1String("037"));
                // A question no screen asks (the main program asks it in a
                // message box, or derives it) keeps its own label.
                if (esperado.isEmpty()) continue;
                if (!porHoja.count(hoja)) {
                    fallos << quien + QStringLiteral(": the sheet is not printed");
                    continue;
                }
                const Pagina &pg = *porHoja[hoja];
                const QString marca = palabrasEn(pg, hoja, si->x - 60, si->x + 150, si->y - 60, si->y + 150);
                if (marca != QLatin1String("X"))
                    fallos << quien + QStringLiteral(": the yes place prints '%1'").arg(marca);
                ++*vistas;
                QString impresa = preguntaImpresa(pg, hoja, *si, *no);
                const bool pais = pregunta.startsWith(QLatin1String("DECLARACION.G_PAIS_"));
                if (pais) {
                    ++*paises;
                    // A member state's row is named by its state.
                    impresa = impresa.section(u':', 0, 0).trimmed();
                }
                if (impresa != esperado)
                    fallos << quien + QStringLiteral(": paper '%1', screen '%2'").arg(impresa, esperado);
            }
        }
        return fallos;
    }

    // The page's lines placed in twips of the layout, from the declarant's
    // NIF that heads every sheet (the first field of the sheet's lines).
    std::vector<LineaImpresa> lineasEnHoja(const std::vector<LineaImpresa> &pagina, const QString &hoja) const {
        const LineaImpresa *nif = nullptr;
        for (const LineaImpresa &l : pagina)
            if (l.texto.startsWith(kNif) && (!nif || l.y < nif->y)) nif = &l;
        const Campo *base = campo(hoja, QStringLiteral("DECLARANTE.NIF"));
        std::vector<LineaImpresa> r;
        if (!nif || !base) return r;
        for (LineaImpresa l : pagina) {
            l.x = base->x + (l.x - nif->x) * 20, l.y = base->y + (l.y - nif->y) * 20, l.ancho *= 20;
            r.push_back(l);
        }
        return r;
    }

    // The y of every rule of a sheet's drawing that crosses the page: the
    // visible end of a group of boxes.
    static std::vector<double> reglasDelDibujo(const QString &hoja) {
        QFile f(corvane_test::rutaInstalada(QStringLiteral("MODIMP/_WMF/%1.svg").arg(hoja)));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << hoja.toStdString();
        static const QRegularExpression regla(
            QStringLiteral(R"re(<line x1="([\d.]+)" y1="([\d.]+)" x2="([\d.]+)" y2="([\d.]+)")re"));
        std::vector<double> r;
        for (auto it = regla.globalMatch(QString::fromUtf8(f.readAll())); it.hasNext();) {
            const auto m = it.next();
            if (m.captured(2) == m.captured(4) && m.captured(3).toDouble() - m.captured(1).toDouble() > 5000)
                r.push_back(m.captured(2).toDouble());
        }
        return r;
    }

    // Every box a sheet prints, by its first place: "OBJECT.PROPERTY" ->
    // the field (a question's yes place).
    std::map<QString, const Campo *> casillasDe(const QString &hoja) const {
        std::map<QString, const Campo *> r;
        for (const Campo &c : campos.at(hoja)) {
            if (!c.marca) {
                r[c.propiedad] = &c;
                continue;
            }
            if (c.propiedad.endsWith(QLatin1String("_NO"))) continue;
            const QString base = c.propiedad.chopped(3);
            if (c.propiedad.endsWith(QLatin1String("_SI")) && campo(hoja, base + QStringLiteral("_NO")))
                r[base] = &c;
            else
                r[c.propiedad] = &c;
        }
        return r;
    }

    // Every mark, question and text box of the printed sheets against what
    // its screen shows over it: the heading printed over it (the nearest
    // bold line above it since the section's title or the last rule, across
    // the whole width or over its column) must be one its screen shows over
    // the control (a frame it is in, its row, its column, the window's
    // title), a mark no screen shows stands under none, and a column
    // heading of the screen prints over a mark. A text box its form's own
    // screen names is labelled so, and the questions under one heading (or
    // one section's title alone) come from one screen. Every text of the
    // sheets is at least of the labels' type.
    QStringList encabezadosEquivocados(const QString &pdf, const std::vector<Pagina> &paginas, const QString &modelo,
                                       const QString &idioma, const Rotulos &r, int *vistas) {
        const bool euskera = idioma == QLatin1String("E");
        const auto lineas = lineasImpresas(pdf);
        EXPECT_EQ(lineas.size(), paginas.size());
        QStringList fallos;
        std::set<QString> hechas;
        std::map<QString, QString> pantallaDeGrupo;  // a printed heading -> the screen of the boxes under it
        for (size_t n = 0; n < paginas.size() && n < lineas.size(); ++n) {
            const QString hoja = hojaDe(paginas[n], euskera);
            if (hoja.isEmpty() || !campos.count(hoja) || !hechas.insert(hoja).second) continue;
            const auto enHoja = lineasEnHoja(lineas[n], hoja);
            std::vector<Encabezado> encabezados;
            std::vector<double> cortes = reglasDelDibujo(hoja);
            std::vector<Encabezado> secciones;
            for (const LineaImpresa &l : enHoja) {
                if (l.puntos < kLetraMinima)
                    fallos << QStringLiteral("%1 [%2]: '%3' prints at %4 pt")
                                  .arg(hoja, idioma, l.texto)
                                  .arg(l.puntos, 0, 'f', 2);
                static const QRegularExpression respuesta(QStringLiteral(R"(^(SI|NO|BAI|EZ|\d+)$)"));
                if (!l.negrita || respuesta.match(l.texto).hasMatch()) continue;
                if (l.puntos >= 7) {  // a section's title
                    cortes.push_back(l.y);
                    secciones.push_back({l.x, l.y, l.ancho, l.texto});
                } else if (!encabezados.empty() && std::abs(encabezados.back().x - l.x) < 20 &&
                           l.y - encabezados.back().y < 160)
                    encabezados.back().texto += u' ' + l.texto;  // a heading's second line
                else
                    encabezados.push_back({l.x, l.y, l.ancho, l.texto});
            }
            for (const auto &[propiedad, c] : casillasDe(hoja)) {
                const QString quien = QStringLiteral("%1 %2 [%3]").arg(hoja, propiedad, idioma);
                const Rotulo *enPantalla = rotuloEnPantalla(r, propiedad, modelo == QLatin1String("037"));
                // A text box is held to what a screen shows of it; one no
                // screen shows keeps its description, and a table's cell,
                // labelled by its box number alone, is named by its row and
                // column.
                if (!c->marca && (!enPantalla || etiquetaImpresa(paginas[n], hoja, *c).isEmpty())) continue;
                double desde = 0;
                for (double y : cortes)
                    if (y < c->y - 60) desde = std::max(desde, y);
                const Encabezado *ancho = nullptr, *columna = nullptr;
                for (const Encabezado &e : encabezados) {
                    if (e.y <= desde || e.y >= c->y - 60) continue;
                    if (e.x < kMargen + 100) {
                        if (!ancho || e.y > ancho->y) ancho = &e;
                    } else if (e.x - 150 <= c->x && c->x <= e.x + e.ancho + 50 && (!columna || e.y > columna->y)) {
                        columna = &e;
                    }
                }
                if (columna && ancho && ancho->y > columna->y) columna = nullptr;
                const Encabezado *seccion = nullptr;
                for (const Encabezado &e : secciones)
                    if (e.y < c->y && (!seccion || e.y > seccion->y)) seccion = &e;
                ++*vistas;
                for (const Encabezado *e : {ancho, columna}) {
                    if (!e) continue;
                    if (!enPantalla) {
                        fallos << quien + QStringLiteral(": no screen shows it, the paper prints it under '%1'")
                                              .arg(e->texto);
                        continue;
                    }
                    // A frame's title may say whose the boxes in it are.
                    const bool suya =
                        std::any_of(enPantalla->cabeceras.encima.begin(), enPantalla->cabeceras.encima.end(),
                                    [&](const QString &t) {
                                        return e->texto == t || e->texto.startsWith(t + QStringLiteral(" ("));
                                    });
                    if (!suya)
                        fallos << quien +
                                      QStringLiteral(": printed under '%1', its screen shows over it only '%2'")
                                          .arg(e->texto, enPantalla->cabeceras.encima.join(QStringLiteral("' / '")));
                }
                // The column's heading may print over the box, over its
                // column or as the title of its section.
                const Encabezado *sobre[] = {ancho, columna, seccion};
                // A text box is named by its own label above it.
                if (enPantalla && c->marca)
                    for (const QString &t : enPantalla->cabeceras.columnas)
                        if (std::none_of(std::begin(sobre), std::end(sobre),
                                         [&](const Encabezado *e) { return e && e->texto == t; }))
                            fallos << quien + QStringLiteral(
                                                  ": its screen asks it under the column '%1', the paper does not")
                                                  .arg(t);
                // A text box is named as its screen names it, where the
                // form's own screens ask it.
                const bool propia =
                    enPantalla && booPantalla037(enPantalla->pantalla) == (modelo == QLatin1String("037"));
                if (!c->marca && propia && !enPantalla->propio.isEmpty())
                    if (const QString impresa = etiquetaImpresa(paginas[n], hoja, *c); impresa != enPantalla->propio)
                        fallos << quien + QStringLiteral(": labelled '%1' on paper, '%2' on its screen")
                                              .arg(impresa, enPantalla->propio);
                // The questions of two screens never read as one group:
                // what one screen asks stands under a heading of its own,
                // or alone under its section's title. A question asked on
                // the other form's screens only is not held to this.
                if (c->marca && propia) {
                    const Encabezado *bajo = nullptr;
                    for (const Encabezado *e : sobre)
                        if (e && (!bajo || e->y > bajo->y)) bajo = e;
                    if (bajo) {
                        const QString grupo = QStringLiteral("%1 '%2'").arg(hoja, bajo->texto);
                        const auto [it, nuevo] = pantallaDeGrupo.emplace(grupo, enPantalla->pantalla);
                        if (!nuevo && it->second != enPantalla->pantalla)
                            fallos << quien + QStringLiteral(": asked on %1, printed in the group %2 with what %3 asks")
                                                  .arg(enPantalla->pantalla, grupo, it->second);
                    }
                }
            }
        }
        return fallos;
    }

    corvane_test::Conexion ref{corvane_test::rutaInstalada("CorvaR05.MDB")};
    QStringList preguntas;                         // "OBJECT.PROPERTY" of every yes/no question
    std::map<QString, std::vector<Campo>> campos;  // sheet -> its fields
};

TEST_F(PapelYPantallas, EveryYesNoQuestionOnPaperIsWordedAsItsScreenAsksItInBothLanguages) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    declarante(kNif, QStringLiteral("ARANA ZUBIA JON"));
    QStringList fallos;
    int comparadas = 0;
    for (const char *i : {"C", "E"}) {
        const QString idioma = QString::fromLatin1(i);
        mdi->setStrIdioma(idioma);
        const auto r = rotulos(idioma);
        // Captions that the screens bind, read from the real windows.
        EXPECT_FALSE(rotuloEsperado(r, QStringLiteral("DECLARACION.RIC_CB_RE"), false).isEmpty());
        for (const char *modelo : {"036", "037"}) {
            SCOPED_TRACE(std::string(modelo) + " " + i);
            int vistas = 0, paises = 0;
            const auto paginas = imprimir(declaracionSi(QString::fromLatin1(modelo)), idioma);
            fallos << desacuerdos(paginas, QString::fromLatin1(modelo), idioma, r, &vistas, &paises);
            // Every question of the sheets and of the 037's page is compared.
            EXPECT_GE(vistas, modelo[2] == '6' ? 70 : 8);
            EXPECT_EQ(paises, modelo[2] == '6' ? 24 : 0);
            comparadas += vistas;
        }
    }
    EXPECT_TRUE(fallos.isEmpty()) << fallos.size() << " of " << comparadas
                                  << " questions printed otherwise than their screens ask them:\n"
                                  << fallos.join(u'\n').toStdString();
    for (const auto &b : p.boxes->boxes()) ADD_FAILURE() << b.title.toStdString() << ": " << b.text.toStdString();
}

// The paper groups the boxes as the screens do: each mark, question and
// text box a screen asks prints under the headings its screen shows over it
// and no other, the headings of the screen's columns included, never in one
// group with what another screen asks; a text box is labelled with the
// caption its screen shows beside it; and no text is smaller than the
// labels' type.
TEST_F(PapelYPantallas, EveryMarkAndQuestionOnPaperStandsUnderTheHeadingsItsScreenShowsOverItInTheLabelsType) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftohtml")).isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    declarante(kNif, QStringLiteral("ARANA ZUBIA JON"));
    QStringList fallos;
    int vistas = 0;
    for (const char *i : {"C", "E"}) {
        const QString idioma = QString::fromLatin1(i);
        mdi->setStrIdioma(idioma);
        const auto r = rotulos(idioma);
        // The screen's headings are read: the member states' limit column.
        const Rotulo *limite = rotuloEnPantalla(r, QStringLiteral("DECLARACION.G_PAIS_05"), false);
        ASSERT_NE(limite, nullptr);
        EXPECT_EQ(limite->cabeceras.columnas.size(), 1) << limite->cabeceras.encima.join(u'|').toStdString();
        for (const char *modelo : {"036", "037"}) {
            SCOPED_TRACE(std::string(modelo) + " " + i);
            const auto paginas = imprimir(declaracionSi(QString::fromLatin1(modelo)), idioma);
            const QStringList escritos = pdfs();
            ASSERT_EQ(escritos.size(), 1);
            fallos << encabezadosEquivocados(escritos.first(), paginas, QString::fromLatin1(modelo), idioma, r,
                                             &vistas);
        }
    }
    EXPECT_GE(vistas, 2 * (150 + 30));
    EXPECT_TRUE(fallos.isEmpty()) << fallos.size() << " of " << vistas << " marks and questions (and texts):\n"
                                  << fallos.join(u'\n').toStdString();
    for (const auto &b : p.boxes->boxes()) ADD_FAILURE() << b.title.toStdString() << ": " << b.text.toStdString();
}

}  // namespace
