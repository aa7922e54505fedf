// Annex pages of the repeated groups, printed on the recording printer over
// the staged page layouts and object definitions.
#include "files/tests/PruebasQuensora.h"

#include "quensora/lib/FuncGenerales.h"
#include "quensora/lib/clsGrupos.h"

#include "objects/clsgestorObjetos.h"
#include "printing/ClsProcesadorImpresion.h"
#include "printing/clsInterfazAlmac.h"
#include "device/RecordingPrinter.h"
#include "testing/RecordingMessageBoxes.h"

#include <QTemporaryDir>

using namespace quensora_pruebas;
using core::Coleccion;
using core::Variant;

namespace {

using Op = device::RecordingPrinter::Operation;

// The texts of each printed page, in order.
std::vector<std::vector<Op>> paginas(const device::RecordingPrinter &p) {
    // One page is always open at the end of the list. A break closes it only if something was
    // drawn, so breaks in a row add no pages, while a page with drawing but no text still counts
    // as an empty list of texts.
    std::vector<std::vector<Op>> r(1);
    bool dibujada = false;
    for (const Op &op : p.operations) {
        if (op.kind == Op::PageBreak || op.kind == Op::End) {
            if (dibujada) r.emplace_back();
            dibujada = false;
        } else {
            dibujada = true;
            if (op.kind == Op::Text) r.back().push_back(op);
        }
    }
    // Closing the last page has opened another that nothing reached; it is dropped here. A
    // recording with nothing drawn thus gives no pages at all, which the tests of absent groups
    // rely on.
    if (r.back().empty() && !dibujada) r.pop_back();
    return r;
}

// Runs clsGrupos on a small data set and reads the result back as pages of texts. SetUp loads the
// object definitions and the layout once per test; nuevaDeclaracion then resets the data and the
// recording, and must be called again before each further case in a loop. The helpers grupo and
// observaciones fill the data set, imprimir prints one sheet and con picks texts out of a page.
class Grupos : public ::testing::Test {
protected:
    void SetUp() override {
        // Both file names have to be set before the object manager loads from the store.
        almacen.strFicheroObjetos(carpetaModimp() + QStringLiteral("/_OBJ/OBJ_OBJ.TXT"));
        almacen.strFicheroPropiedades(carpetaModimp() + QStringLiteral("/_OBJ/OBJ_PRO.TXT"));
        ASSERT_TRUE(gestor.booCargarGestorObjetos(almacen));
        ASSERT_TRUE(procesador.booCargar(defImp));
        nuevaDeclaracion();
    }
    // An empty declaration of a declarant, and nothing printed yet.
    void nuevaDeclaracion() {
        datos.Clear();
        // This creates the DECLARANTE that the next line looks up and dereferences.
        ASSERT_TRUE(quensora::FuncGenerales::booCrearObjetosGenerales(gestor, datos));
        asignar("DECLARANTE", "NIF", QStringLiteral("12345678Z"), *objeto("DECLARANTE"));
        // Without this the pages of the previous case would be counted with those of the next.
        printers.current()->clear();
    }
    core::ColeccionPtr objeto(const char *nombre) { return datos.Item(QString::fromLatin1(nombre)).as<Coleccion>(); }
    // A failed ASSERT in this and the other helpers leaves only the helper, not the test that
    // called it.
    void asignar(const char *objeto, const char *propiedad, const QString &valor, Coleccion &valores) {
        ASSERT_TRUE(gestor.booAsignarValor(QString::fromLatin1(objeto), QString::fromLatin1(propiedad), Variant(valor),
                                           valores));
    }
    // A group of n members whose key property holds prefix + its number.
    void grupo(const char *coleccion, const char *objeto, const char *propiedad, const QString &prefijo, int n) {
        // For example, SOCIO with NIF, prefix "S" and n = 2 gives the members SOCIO_1 and SOCIO_2,
        // whose NIFs are S1 and S2. The numbers let a test see which member was printed where.
        auto miembros = Coleccion::create();
        for (int i = 1; i <= n; ++i) {
            auto m = Coleccion::create();
            ASSERT_TRUE(gestor.booCrearObjeto(QString::fromLatin1(objeto), *m));
            asignar(objeto, propiedad, prefijo + QString::number(i), *m);
            miembros->Add(Variant(m), QStringLiteral("%1_%2").arg(QString::fromLatin1(objeto)).arg(i));
        }
        datos.Add(Variant(miembros), QString::fromLatin1(coleccion));
    }
    void observaciones(int n) {
        auto lineas = Coleccion::create();
        for (int i = 1; i <= n; ++i) lineas->Add(Variant(QStringLiteral("linea %1").arg(i)));
        datos.Add(Variant(lineas), QStringLiteral("COLECCION_OBSERVACIONES"));
    }
    std::vector<std::vector<Op>> imprimir(const QString &hoja) {
        // A new clsGrupos for each sheet, pointed at the fixture's own data set, printer processor
        // and object manager, so whatever printing does to the data can be checked afterwards.
        quensora::clsGrupos g;
        g.strPagina = hoja;
        g.strFicheroDefImp = defImp;
        g.strCarpetaPrograma = carpetaModimp();
        g.colDatos = &datos;
        g.clsGestorImpresion = &procesador;
        g.clsGestorObjetos = &gestor;
        g.Imprimir_Anexos();
        procesador.FinalizarDocumento();
        return paginas(*printers.current());
    }
    // The texts of a page that begin with the prefix, with their y.
    static std::vector<std::pair<QString, double>> con(const std::vector<Op> &pagina, const QString &prefijo) {
        // Matches keep the order of printing. A prefix can catch more than one member, as "S1"
        // also fits S10, so callers that want a single one take the first.
        std::vector<std::pair<QString, double>> r;
        for (const Op &op : pagina)
            if (op.text.trimmed().startsWith(prefijo)) r.emplace_back(op.text.trimmed(), op.y);
        return r;
    }

    // The recorders for boxes and printers are declared first, so they are in place before the
    // objects below are built and outlive them.
    testing_support::ScopedRecordingBoxes boxes;
    device::ScopedRecordingPrinters printers;
    printing::clsInterfazAlmac almacen;
    objects::clsgestorObjetos gestor;
    printing::ClsProcesadorImpresion procesador;
    // SetUp reads this path, so a derived fixture can put another layout here before it calls
    // SetUp.
    QString defImp = carpetaModimp() + QStringLiteral("/_PRN/DEF_IMP.TXT");
    Coleccion datos;
};

TEST_F(Grupos, PartnersFillPagesOfSixRowsOneSheetApart) {
    struct Caso {
        int socios;
        std::vector<int> filasPorPagina;
    };
    // Exact multiples of six are included to show that a full last page is not followed by an
    // empty one.
    for (const Caso &c : {Caso{6, {6}}, Caso{7, {6, 1}}, Caso{12, {6, 6}}, Caso{1, {1}}}) {
        nuevaDeclaracion();
        grupo("COLECCION_SOCIOS", "SOCIO", "NIF", QStringLiteral("S"), c.socios);
        const auto pags = imprimir(QStringLiteral("06"));
        ASSERT_EQ(pags.size(), c.filasPorPagina.size()) << c.socios;
        // The height of the first row on page one is the reference for every page: S7 must print
        // at the same height as S1.
        const double y = con(pags[0], QStringLiteral("S1"))[0].second;
        int n = 1;
        for (size_t p = 0; p < pags.size(); ++p) {
            const auto filas = con(pags[p], QStringLiteral("S"));
            ASSERT_EQ(int(filas.size()), c.filasPorPagina[p]) << c.socios << " page " << p + 1;
            // The row number i starts again on each page while n runs on, so no member may be
            // skipped or repeated at a page change.
            for (int i = 0; i < int(filas.size()); ++i, ++n) {
                EXPECT_EQ(filas[i].first, QStringLiteral("S%1").arg(n));
                EXPECT_DOUBLE_EQ(filas[i].second, y + i * 1920) << "row " << i + 1;
            }
            EXPECT_EQ(con(pags[p], QStringLiteral("12345678Z")).size(), 1u) << "the fixed fields on every page";
        }
        EXPECT_EQ(datos.Item(QStringLiteral("COLECCION_SOCIOS")).as<Coleccion>()->Count(), c.socios)
            << "the data set's group is left whole";
        EXPECT_FALSE(datos.Contains(QStringLiteral("SOCIO"))) << "no row is left in the data set";
    }
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(Grupos, ParticipantsTakeThreeRowsAPage) {
    for (const auto &[n, paginasEsperadas] : {std::pair{3, 1}, std::pair{4, 2}}) {
        nuevaDeclaracion();
        grupo("COLECCION_PARTICIPES", "PARTICIPE", "NIF", QStringLiteral("P"), n);
        // Sheet 27 is the seventh sheet in the numbering that starts at 21 (21 + 7 - 1), where the
        // other language has 07.
        const auto pags = imprimir(QStringLiteral("27"));
        ASSERT_EQ(int(pags.size()), paginasEsperadas) << n;
        const auto primera = con(pags[0], QStringLiteral("P"));
        ASSERT_EQ(primera.size(), 3u);
        // Rows are 3480 apart, so the third lies 6960 below the first.
        EXPECT_DOUBLE_EQ(primera[2].second - primera[0].second, 2 * 3480);
    }
    EXPECT_EQ(boxes->count(), 0);
}

// A page takes up to four activities and two entities, and pages go on until both groups are
// spent. With 5 and 1 the first page holds 4 and 1, and the second only the fifth activity.
TEST_F(Grupos, ActivitiesAndEntitiesShareTheirSheetUntilBothAreUsedUp) {
    struct Caso {
        int actividades, entidades;
        std::vector<std::pair<int, int>> porPagina;  // activities, entities
    };
    for (const Caso &c : {Caso{5, 1, {{4, 1}, {1, 0}}}, Caso{0, 3, {{0, 2}, {0, 1}}}, Caso{4, 2, {{4, 2}}}}) {
        nuevaDeclaracion();
        // A count of 0 leaves the group out of the data set altogether instead of adding an empty
        // one.
        if (c.actividades) grupo("COLECCION_ACTIVIDADES", "ACTIVIDAD", "AE_DES", QStringLiteral("ACT"), c.actividades);
        if (c.entidades) grupo("COLECCION_ENTIDADES", "ENTIDAD", "ENT_NOMBRE", QStringLiteral("ENT"), c.entidades);
        const auto pags = imprimir(QStringLiteral("09"));
        ASSERT_EQ(pags.size(), c.porPagina.size()) << c.actividades << "+" << c.entidades;
        for (size_t p = 0; p < pags.size(); ++p) {
            const auto act = con(pags[p], QStringLiteral("ACT"));
            const auto ent = con(pags[p], QStringLiteral("ENT"));
            EXPECT_EQ(int(act.size()), c.porPagina[p].first) << "page " << p + 1;
            EXPECT_EQ(int(ent.size()), c.porPagina[p].second) << "page " << p + 1;
            // The distance between rows can only be measured when the page has two of them; each
            // group has its own.
            if (act.size() > 1) {
                EXPECT_DOUBLE_EQ(act[1].second - act[0].second, 1550);
            }
            if (ent.size() > 1) {
                EXPECT_DOUBLE_EQ(ent[1].second - ent[0].second, 1460);
            }
        }
    }
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(Grupos, AnAbsentGroupPrintsNoPageNotEvenItsFixedFields) {
    // The declarant's NIF is set, so an empty result shows that the fixed fields were held back
    // too. The recording is not cleared between sheets, so a page from any of them would stay
    // visible.
    for (const char *hoja : {"06", "07", "09", "11"}) EXPECT_TRUE(imprimir(QString::fromLatin1(hoja)).empty()) << hoja;
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(Grupos, ObservationsBeyondOnePageGoOnOverFurtherPagesWithTheFixedFields) {
    struct Caso {
        int lineas;
        std::vector<int> porPagina;
    };
    // A page holds 35 lines: 35 fill one exactly, 36 spill one line over, and 71 make 35 + 35 + 1.
    for (const Caso &c : {Caso{3, {3}}, Caso{35, {35}}, Caso{36, {35, 1}}, Caso{71, {35, 35, 1}}}) {
        nuevaDeclaracion();
        observaciones(c.lineas);
        const auto pags = imprimir(QStringLiteral("11"));
        ASSERT_EQ(pags.size(), c.porPagina.size()) << c.lineas;
        int n = 1;
        for (size_t p = 0; p < pags.size(); ++p) {
            const auto lineas = con(pags[p], QStringLiteral("linea "));
            ASSERT_EQ(int(lineas.size()), c.porPagina[p]);
            for (size_t i = 0; i < lineas.size(); ++i, ++n) {
                EXPECT_EQ(lineas[i].first, QStringLiteral("linea %1").arg(n));
                // Heights are measured from the first line of the same page, 200 a line, so the
                // last of a full page lies 34 * 200 = 6800 below it.
                EXPECT_DOUBLE_EQ(lineas[i].second - lineas[0].second, 200.0 * i);
            }
            // The fixed fields come first on the observations page.
            ASSERT_FALSE(pags[p].empty());
            EXPECT_EQ(pags[p].front().text.trimmed(), QStringLiteral("12345678Z"));
        }
    }
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(Grupos, AnOldAddressAloneMakesTheObservationsPage) {
    // No observations are added here; the one address property is enough to bring out the sheet.
    // Sheet 31 is the eleventh counted from 21, the counterpart of 11.
    asignar("DECLARACION", "DA_VIA_2", QStringLiteral("MAYOR"), *objeto("DECLARACION"));
    const auto pags = imprimir(QStringLiteral("31"));
    ASSERT_EQ(pags.size(), 1u);
    EXPECT_EQ(con(pags[0], QStringLiteral("MAYOR")).size(), 1u);
}

// A layout of its own for one sheet: the page and its field lines.
class GruposDisenoPropio : public Grupos {
protected:
    // Left empty on purpose, because the base SetUp would load the installed layout. Each test
    // calls diseno first, which writes its layout and then runs Grupos::SetUp; until then there
    // are no object definitions and no declarant.
    void SetUp() override {}
    void diseno(const QString &pagina, const QStringList &campos) {
        QString texto = QStringLiteral("P@%1@prueba@%1.BMP@N@\r\n").arg(pagina);
        // Each field line is completed with its record letter and page, so the texts passed in
        // begin with the vertical position, followed by the horizontal one.
        for (const QString &c : campos) texto += QStringLiteral("C@%1@").arg(pagina) + c + QStringLiteral("\r\n");
        defImp = dir.filePath(QStringLiteral("DEF_IMP.TXT"));
        QFile f(defImp);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toLatin1());
        // Closing writes out the buffered text before SetUp loads the file.
        f.close();
        Grupos::SetUp();
    }
    QTemporaryDir dir;
};

TEST_F(GruposDisenoPropio, TwoObservationLinesInTheLayoutPrintNothing) {
    // Two lines for OBSERVACIONES, at heights 3000 and 6000, make the whole sheet stay unprinted,
    // the NIF field included, and no box is shown. The data does hold two observations, so the
    // empty result comes from the layout.
    diseno(QStringLiteral("3611"), {QStringLiteral("1000@500@@1@@@T@I@N@DECLARANTE@NIF@9@@N"),
                                    QStringLiteral("3000@500@@1270@@@T@I@X@DECLARACION@OBSERVACIONES@100@@N"),
                                    QStringLiteral("6000@500@@1270@@@T@I@X@DECLARACION@OBSERVACIONES@100@@N")});
    observaciones(2);
    EXPECT_TRUE(imprimir(QStringLiteral("11")).empty());
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(GruposDisenoPropio, ARowFieldWithoutAValueIsLeftOutAndTheOthersPrint) {
    // The members get a NIF only, so NOM is blank and NADA has no value. The layout has no
    // declarant field either, which is why two rows must give exactly two texts on the page.
    diseno(QStringLiteral("3606"), {QStringLiteral("1000@500@@301@@@T@I@X@SOCIO@NIF@9@@N"),
                                    QStringLiteral("1000@2000@@77777@@@T@I@X@SOCIO@NADA@9@@N"),
                                    QStringLiteral("1000@4000@@302@@@T@I@X@SOCIO@NOM@20@@N")});
    grupo("COLECCION_SOCIOS", "SOCIO", "NIF", QStringLiteral("S"), 2);
    const auto pags = imprimir(QStringLiteral("06"));
    ASSERT_EQ(pags.size(), 1u);
    EXPECT_EQ(con(pags[0], QStringLiteral("S")).size(), 2u);
    EXPECT_EQ(pags[0].size(), 2u)
        << "the NIF of each row; the field without a value, and the blank name, print nothing";
    EXPECT_EQ(boxes->count(), 0);
}

}  // namespace
