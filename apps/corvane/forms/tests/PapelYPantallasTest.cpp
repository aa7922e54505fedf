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

#include "quensora/lib/tests/PalabrasPdf.h"
#include "quensora/lib/tests/PruebasQuensora.h"

#include "corvane/lib/clsDeclarante.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QRegularExpression>
#include <QStandardPaths>

#include <map>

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
    {"F_DECLARANTE", Entrega::Declarante, false}, {"F_OTR_DAT_CEN", Entrega::OtrosDatos, false},
    {"F_DAT_GEN", Entrega::Declaracion, false},   {"F_IRPF", Entrega::Declaracion, false},
    {"F_ACT_FUERA_LISTA", Entrega::Declaracion, false}, {"F_IVA1", Entrega::Declaracion, false},
    {"F_IVA2", Entrega::Declaracion, false},      {"F_SOC", Entrega::Declaracion, false},
    {"F_RETEN", Entrega::Declaracion, false},     {"F_OTR_IMP", Entrega::Declaracion, false},
    {"F_IMP_NO_RES", Entrega::Declaracion, false}, {"F_OP_INTR", Entrega::Declaracion, false},
    {"F_PARTICIPE", Entrega::Elemento, false},    {"F_CAUSA", Entrega::Declaracion, false},
    {"F_EXPORT", Entrega::Declaracion, false},    {"F_DEC_037", Entrega::Declaracion, true},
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
            l->objectName().startsWith(QLatin1String("lblPartida")) || l->objectName().startsWith(QLatin1String("lblDat")))
            continue;
        const QRect e(l->mapTo(&ventana, QPoint(0, 0)), l->size());
        if (e.top() > r.center().y() || e.bottom() < r.center().y() || e.right() > r.left() + 4) continue;
        if (e.right() > derecha) derecha = e.right(), mejor = l;
    }
    return mejor ? mejor->text().simplified() : QString();
}

// The caption a screen shows for a control, and whether the control is a
// yes/no box.
struct Rotulo {
    QString texto;
    bool siNo = false;
};
// "OBJECT.PROPERTY" -> screen -> the caption of its control there.
using Rotulos = std::map<QString, std::map<QString, Rotulo>>;

// A field of the page layout, in twips.
struct Campo {
    QString pagina, propiedad;
    double x = 0, y = 0;
};

class PapelYPantallas : public JornadaAsesor {
protected:
    PapelYPantallas() {
        QFile f(corvane_test::rutaInstalada("MODIMP/_PRN/DEF_IMP.TXT"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        for (QByteArray l : f.readAll().split('\n')) {
            const QStringList c = platform::fromAnsi(l.trimmed()).split(u'@');
            if (c.value(0) == QLatin1String("C") && c.size() > 13)
                campos[c[1]].push_back({c[1], c[11] + u'.' + c[12], c[3].toDouble(), c[2].toDouble()});
        }
        // A question prints as its yes and its no place.
        for (const auto &[hoja, lista] : campos)
            for (const Campo &c : lista)
                if (c.propiedad.endsWith(QLatin1String("_SI")) && campo(hoja, c.propiedad.chopped(3) + QStringLiteral("_NO")) &&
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
            for (const QString &fila : ref.filas(QStringLiteral("SELECT OBJETO || '.' || PROPIEDAD, CONTROL, INDICE FROM "
                                                                 "INTERFACES_PAN WHERE PANTALLA = '%1'")
                                                      .arg(nombre))) {
                const QStringList c = fila.split(u'|');
                QWidget *control = ventana->findChild<QWidget *>(nombreControl(c[1], c[2]));
                if (control)
                    r[c[0].toUpper()][nombre] = {rotuloDe(*ventana, *control), qobject_cast<screens::chkSiNo *>(control) != nullptr};
            }
            ventana->close();
            QApplication::processEvents();
        }
        return r;
    }

    void entregar(F::Formulario &f, Entrega entrega, bool modelo037) {
        const core::ColeccionPtr datos = declaracion(kNif, modelo037 ? QStringLiteral("SIMPLE 037") : QStringLiteral("ALTA 036"),
                                               [&](core::Coleccion &d) {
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
        QString clave = propiedad;
        if (propiedad.endsWith(QLatin1String("_AUX")))
            for (const auto &[k, v] : r)
                if (k.section(u'.', 1) + QStringLiteral("_AUX") == propiedad.section(u'.', 1)) clave = k;
        const auto it = r.find(clave);
        if (it == r.end()) return {};
        QString mejor;
        int puntos = -1;
        for (const auto &[pantalla, rotulo] : it->second) {
            const int p = (booPantalla037(pantalla) == modelo037 ? 2 : 0) + (rotulo.siNo ? 1 : 0);
            if (p > puntos) puntos = p, mejor = rotulo.texto;
        }
        return mejor;
    }

    // The records of a declaration that answers yes to every yes/no question
    // its data file carries, in the declaration's boxes, the declarant's
    // residence and a participant.
    QStringList declaracionSi(const QString &modelo) {
        quensora_pruebas::Registros reg;
        QStringList r = {
            reg(QStringLiteral("R01"), {{"MODELO", modelo}, {"EJERCICIO", QStringLiteral("2005")},
                                        {"NOMBRE_DECLARACION", QStringLiteral("ALTA")}}),
            reg(QStringLiteral("R04"), {{"REFERENCIA", QStringLiteral("REF") + modelo}}),
            reg(QStringLiteral("R05"), {{"NIF", kNif}, {"NOM", QStringLiteral("ARANA ZUBIA JON")},
                                        {"RES_ESP", QStringLiteral("S")}, {"TIPO_ENTIDAD", QStringLiteral("S")},
                                        {"XML_NIF", kNif}, {"XML_NOMBRE", QStringLiteral("ARANA ZUBIA JON")}}),
            reg(QStringLiteral("R06"), {{"EPI_COD", QStringLiteral("161210")}, {"EPI_PAN", QStringLiteral("1-61210")},
                                        {"EPI_DES", QStringLiteral("CARPINTERIA")}, {"FIRMA_LOC", QStringLiteral("GASTEIZ")},
                                        {"FIRMA_DIA", QStringLiteral("05")}, {"FIRMA_MES", QStringLiteral("03")},
                                        {"FIRMA_ANO", QStringLiteral("2005")}}),
        };
        for (const QString &fila : ref.filas("SELECT PARTIDA FROM OBJETOS WHERE OBJETO = 'DECLARACION' AND TAG = '¿' "
                                              "AND PARTIDA <> '' ORDER BY CAST(PARTIDA AS INTEGER)"))
            r << reg(QStringLiteral("P00MR"), {{"PARTIDA", fila}, {"MARCA", QStringLiteral("S")}});
        if (modelo == QLatin1String("036"))
            r << reg(QStringLiteral("R07"), {{"PFTE_VIA", QStringLiteral("NUEVA")}, {"PF_DS_DF", QStringLiteral("S")}})
              << reg(QStringLiteral("R08"), {{"PJTE_VIA", QStringLiteral("SOL")}, {"DOM_SOC_OBL", QStringLiteral("S")}})
              << reg(QStringLiteral("R13"), {{"NIF", QStringLiteral("11111111H")}, {"NOM", QStringLiteral("PARTICIPE UNO")},
                                             {"EJER_EFEC", QStringLiteral("S")}, {"PFC_IRPF", QStringLiteral("S")}});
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
        if (!items.empty()) EXPECT_EQ(items.back().codigo, QStringLiteral("098")) << items.front().descripcion.toStdString();
        const QStringList escritos = pdfs();
        EXPECT_EQ(escritos.size(), 1) << escritos.join(u' ').toStdString();
        std::vector<Pagina> r = escritos.isEmpty() ? std::vector<Pagina>{} : quensora_pruebas::palabras(escritos.first());
        if (const QString carpeta = qEnvironmentVariable("CORVANE_CAPTURAS"); !carpeta.isEmpty() && !escritos.isEmpty())
            QFile::copy(escritos.first(), QDir(carpeta).filePath(QStringLiteral("preguntas-%1-%2.pdf").arg(lineas.first().mid(3, 3), idioma)));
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
        static const QRegularExpression numero(QStringLiteral(R"(^[\d/]+\s+)"));
        return t.remove(numero);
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
        if (modelo == QLatin1String("037")) hojas << (euskera ? QStringLiteral("3710") : QStringLiteral("3701"));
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
                if (marca != QLatin1String("X")) fallos << quien + QStringLiteral(": the yes place prints '%1'").arg(marca);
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

    corvane_test::Conexion ref{corvane_test::rutaInstalada("CorvaR05.MDB")};
    QStringList preguntas;                          // "OBJECT.PROPERTY" of every yes/no question
    std::map<QString, std::vector<Campo>> campos;   // sheet -> its fields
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

}  // namespace
