// What a printed declaration shows where, read back from the PDF with
// pdftotext: the signature line with its date, the "X" of a yes/no answer
// in its yes or its no place (and in neither for an unanswered question),
// and the kind of entity of the participants' sheet. Each place is found
// from the page layout, relative to the declarant's NIF that heads every
// sheet.
#include "ImpresionCompleta.h"

#include <QRegularExpression>

using namespace quensora_pruebas;

namespace {

// Field positions of the installed layout, in twips: "page OBJECT.PROPERTY".
QHash<QString, QPointF> posiciones() {
    QFile f(carpetaModimp() + QStringLiteral("/_PRN/DEF_IMP.TXT"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QHash<QString, QPointF> r;
    for (const QByteArray &l : f.readAll().split('\n')) {
        const QStringList c = QString::fromLatin1(l.trimmed()).split(u'@');
        if (c.value(0) == QLatin1String("C"))
            r.insert(c[1] + u' ' + c[11] + u'.' + c[12], QPointF(c[3].toDouble(), c[2].toDouble()));
    }
    return r;
}

// The one-character places of the installed layout (marks and the yes and
// no places of questions), as keys of posiciones().
QSet<QString> marcas() {
    QFile f(carpetaModimp() + QStringLiteral("/_PRN/DEF_IMP.TXT"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QSet<QString> r;
    for (const QByteArray &l : f.readAll().split('\n')) {
        const QStringList c = QString::fromLatin1(l.trimmed()).split(u'@');
        if (c.value(0) == QLatin1String("C") && c.value(9) == QLatin1String("C") && c.value(13) == QLatin1String("1"))
            r.insert(c[1] + u' ' + c[11] + u'.' + c[12]);
    }
    return r;
}

const QString kNif = QStringLiteral("12345678Z");

class HojasImpresas : public ImpresionCompleta {
protected:
    QStringList declaracion(const QString &modelo) {
        return {
            reg(QStringLiteral("R01"), {{"MODELO", modelo},
                                        {"EJERCICIO", QStringLiteral("2005")},
                                        {"NOMBRE_DECLARACION", QStringLiteral("ALTA")}}),
            reg(QStringLiteral("R04")),
            reg(QStringLiteral("R05"), {{"NIF", kNif},
                                        {"NOM", QStringLiteral("ARANA ZUBIA SC")},
                                        {"RES_ESP", QStringLiteral("N")},
                                        {"TIPO_ENTIDAD", QStringLiteral("S")}}),
            reg(QStringLiteral("R06"), {{"FIRMA_LOC", QStringLiteral("GASTEIZ")},
                                        {"FIRMA_DIA", QStringLiteral("05")},
                                        {"FIRMA_MES", QStringLiteral("03")},
                                        {"FIRMA_ANO", QStringLiteral("2005")},
                                        {"FIRMA_CAL", QStringLiteral("ADMINISTRADOR")}}),
        };
    }
    // With QUENSORA_GUARDAR_PAGINAS set, the PDF is kept there to be looked at.
    static void guardar(const QString &pdf, const QString &nombre) {
        if (qEnvironmentVariableIsSet("QUENSORA_GUARDAR_PAGINAS"))
            QFile::copy(pdf, qEnvironmentVariable("QUENSORA_GUARDAR_PAGINAS") + u'/' + nombre + QStringLiteral(".pdf"));
    }
    // The page that holds a word.
    static const Pagina *paginaCon(const std::vector<Pagina> &paginas, const QString &texto) {
        for (const Pagina &p : paginas)
            for (const Palabra &w : p)
                if (w.texto == texto) return &p;
        return nullptr;
    }
    // What prints at a one-character field of a sheet, placed from the NIF
    // at the top of that sheet; empty when nothing does.
    QString impreso(const Pagina &p, const QString &hoja, const QString &campo) {
        const QPointF nif = lugares.value(hoja + QStringLiteral(" DECLARANTE.NIF"));
        const QString clave = hoja + u' ' + campo;
        EXPECT_TRUE(lugares.contains(clave)) << clave.toStdString();
        const QPointF sitio = lugares.value(clave);
        const auto n = std::find_if(p.begin(), p.end(), [](const Palabra &w) { return w.texto == kNif; });
        if (n == p.end()) {
            ADD_FAILURE() << "no NIF on the sheet " << hoja.toStdString();
            return {};
        }
        const double x = n->x + (sitio.x() - nif.x()) / 20, y = n->y + (sitio.y() - nif.y()) / 20;
        const auto w = std::find_if(p.begin(), p.end(), [&](const Palabra &w) {
            return w.texto.size() == 1 && std::abs(w.x - x) < 4 && std::abs(w.y - y) < 4;
        });
        return w == p.end() ? QString() : w->texto;
    }
    // Whether an "X" prints at a field of a sheet, placed from the NIF at
    // the top of that sheet.
    bool marcada(const Pagina &p, const QString &hoja, const char *campo) {
        const QPointF nif = lugares.value(hoja + QStringLiteral(" DECLARANTE.NIF"));
        const QString clave = hoja + u' ' + QString::fromLatin1(campo);
        EXPECT_TRUE(lugares.contains(clave)) << clave.toStdString();
        const QPointF sitio = lugares.value(clave);
        const auto n = std::find_if(p.begin(), p.end(), [](const Palabra &w) { return w.texto == kNif; });
        if (n == p.end()) {
            ADD_FAILURE() << "no NIF on the sheet " << hoja.toStdString();
            return false;
        }
        const double x = n->x + (sitio.x() - nif.x()) / 20, y = n->y + (sitio.y() - nif.y()) / 20;
        return std::any_of(p.begin(), p.end(), [&](const Palabra &w) {
            return w.texto == QLatin1String("X") && std::abs(w.x - x) < 4 && std::abs(w.y - y) < 4;
        });
    }
    QHash<QString, QPointF> lugares = posiciones();
};

struct Idioma {
    const char *codigo;
    int primera;  // number of the first sheet of form 036
    const char *firma;
};
const Idioma kIdiomas[] = {{"C", 1, "GASTEIZ 05 marzo 2005"}, {"E", 21, "GASTEIZ 05 martxoa 2005"}};

TEST_F(HojasImpresas, Form036PrintsTheSignatureDateTheYesNoAnswersAndTheEntityKindInBothLanguages) {
    for (const Idioma &idioma : kIdiomas) {
        SCOPED_TRACE(idioma.codigo);
        for (const QString &d : documentos()) QFile::remove(d);
        run.parametro("IDIOMA", QString::fromLatin1(idioma.codigo));
        QStringList lineas = declaracion(QStringLiteral("036"));
        lineas << reg(QStringLiteral("R13"), {{"NIF", QStringLiteral("11111111H")},
                                              {"NOM", QStringLiteral("ARANA JON")},
                                              {"EJER_EFEC", QStringLiteral("S")},
                                              {"EDS_OPC", QStringLiteral("S")},
                                              {"EO_OPC", QStringLiteral("N")}});
        const auto items = ejecutar(lineas);
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.back().codigo, QStringLiteral("098")) << items.front();
        const QString pdf = copiaAdministracion();
        ASSERT_FALSE(pdf.isEmpty());
        guardar(pdf, QStringLiteral("036") + QString::fromLatin1(idioma.codigo));
        const auto hoja = [&](int n) { return QStringLiteral("36%1").arg(idioma.primera + n - 1, 2, 10, QChar(u'0')); };

        // The signature block: place, day, month name and year in full.
        EXPECT_TRUE(texto(pdf).contains(QString::fromLatin1(idioma.firma))) << texto(pdf).toStdString();

        const std::vector<Pagina> paginas = palabras(pdf);
        ASSERT_GE(paginas.size(), 2u);
        // Not resident: the "X" under no, none under yes.
        EXPECT_TRUE(marcada(paginas[0], hoja(1), "DECLARANTE.RES_ESP_NO"));
        EXPECT_FALSE(marcada(paginas[0], hoja(1), "DECLARANTE.RES_ESP_SI"));

        const Pagina *participes = paginaCon(paginas, QStringLiteral("11111111H"));
        ASSERT_NE(participes, nullptr);
        EXPECT_TRUE(marcada(*participes, hoja(7), "PARTICIPE.EJER_EFEC_SI"));
        EXPECT_FALSE(marcada(*participes, hoja(7), "PARTICIPE.EJER_EFEC_NO"));
        // An unanswered question marks neither place.
        EXPECT_FALSE(marcada(*participes, hoja(7), "PARTICIPE.PFC_IRPF_SI"));
        EXPECT_FALSE(marcada(*participes, hoja(7), "PARTICIPE.PFC_IRPF_NO"));
        // A participant's regime mark prints an "X" when ticked and nothing
        // otherwise, as the declaration's do.
        int regimenes = 0;
        for (const QString &clave : marcas()) {
            const QString campo = clave.section(u' ', 1);
            if (clave.section(u' ', 0, 0) != hoja(7) || !campo.startsWith(QLatin1String("PARTICIPE.")) ||
                campo.endsWith(QLatin1String("_SI")) || campo.endsWith(QLatin1String("_NO")))
                continue;
            ++regimenes;
            EXPECT_EQ(impreso(*participes, hoja(7), campo), campo == QLatin1String("PARTICIPE.EDS_OPC") ? "X" : "")
                << campo.toStdString();
        }
        EXPECT_GT(regimenes, 1);
        // A civil society: its mark alone, and its NIF beside the kind.
        EXPECT_TRUE(marcada(*participes, hoja(7), "DECLARACION.ENT_SOC_CIV"));
        EXPECT_FALSE(marcada(*participes, hoja(7), "DECLARACION.ENT_COM_BIE"));
        EXPECT_FALSE(marcada(*participes, hoja(7), "DECLARACION.ENT_OTRAS"));
        EXPECT_EQ(
            std::count_if(participes->begin(), participes->end(), [](const Palabra &w) { return w.texto == kNif; }), 2)
            << "the declarant's NIF heads the sheet and names the entity";
    }
    for (const auto &b : boxes->boxes()) ADD_FAILURE() << b.title << ": " << b.text;
}

TEST_F(HojasImpresas, Form037PrintsTheSignatureDateInBothLanguages) {
    for (const Idioma &idioma : kIdiomas) {
        SCOPED_TRACE(idioma.codigo);
        for (const QString &d : documentos()) QFile::remove(d);
        run.parametro("IDIOMA", QString::fromLatin1(idioma.codigo));
        const auto items = ejecutar(declaracion(QStringLiteral("037")));
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(items.back().codigo, QStringLiteral("098")) << items.front();
        const QStringList pdfs = documentos();
        ASSERT_EQ(pdfs.size(), 1);
        guardar(pdfs[0], QStringLiteral("037") + QString::fromLatin1(idioma.codigo));
        const QString t = texto(pdfs[0]);
        EXPECT_EQ(t.count(QString::fromLatin1(idioma.firma)), 2) << "both copies\n" << t.toStdString();
        const std::vector<Pagina> paginas = palabras(pdfs[0]);
        ASSERT_EQ(paginas.size(), 2u);
        const QString hoja =
            QString::fromLatin1(idioma.codigo) == QLatin1String("E") ? QStringLiteral("3710") : QStringLiteral("3701");
        EXPECT_TRUE(marcada(paginas[0], hoja, "DECLARANTE.RES_ESP_NO"));
        EXPECT_FALSE(marcada(paginas[0], hoja, "DECLARANTE.RES_ESP_SI"));
    }
    for (const auto &b : boxes->boxes()) ADD_FAILURE() << b.title << ": " << b.text;
}

}  // namespace
