// The header screens of replies and rectifications: the concept, year and
// period lists over the built MOD_EJ_PER and LISTA_PERIODOS, the change
// rules, and the save of the header connection.
#include "Fixture.h"

#include "documents/PantallaCabecera.h"
#include "documents/clsRectificacion.h"
#include "documents/clsRequerimiento.h"
#include "screens/ctlTextBox.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>

namespace {

using namespace documents;
using core::Coleccion;
using documents_test::DocumentRun;
using testing_support::ScopedRecordingBoxes;

QStringList entradas(QComboBox *c) {
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

class HeaderScreens : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(run.started);
        // Both documents get the same data. The casts give the list one element type, since it
        // cannot be deduced from two different classes.
        for (clsDocumento *d : {static_cast<clsDocumento *>(&req), static_cast<clsDocumento *>(&rect)}) {
            auto conceptos = Coleccion::create();
            conceptos->Add(QStringLiteral("036 DECLARACIÓN CENSAL"));
            conceptos->Add(QStringLiteral("037 DECLARACIÓN CENSAL SIMPLIFICADA"));
            d->setColConceptos(conceptos);
            d->setBooVariosModelos(true);
            d->setStrOrgano(QStringLiteral("HACIENDA FORAL"));
            // The stored rows read back in the tests carry this number as SECUENCIA.
            d->setLngSecuencia(1);
        }
    }
    // Shows the screen as its main screen does, with the given calendar year.
    void abrir(PantallaCabecera &f, clsDocumento &doc, int ano = 2026, const QString &idioma = "C", bool alta = true) {
        f.strIdioma = idioma;
        f.booAlta = alta;
        f.strModelo = QStringLiteral("036");
        // A fixed year in place of the clock, so the expected years do not depend on the day the
        // tests run.
        f.intAnoActual = [ano] { return ano; };
        f.PasarClase(doc);
        f.show();
        // Lets the events queued by show run before a test looks at the lists.
        QApplication::processEvents();
    }
    screens::ctlTextBox *caja(PantallaCabecera &f, int i) {
        return f.findChild<screens::ctlTextBox *>(QStringLiteral("txt_%1").arg(i));
    }
    // cmd_0 accepts and cmd_1 cancels.
    void aceptar(PantallaCabecera &f) { f.findChild<QPushButton *>(QStringLiteral("cmd_0"))->click(); }

    // Declared first, so it is in place while the run and the two documents are built and is
    // destroyed after them.
    ScopedRecordingBoxes boxes;
    DocumentRun run;
    clsRequerimiento req;
    clsRectificacion rect;
};

TEST_F(HeaderScreens, ANewReplyOpensOnTheFirstConceptTheCalendarYearAndTheFirstPeriod) {
    F_CAB_REQ f;
    abrir(f, req);
    EXPECT_EQ(caja(f, 0)->Text(), QStringLiteral("HACIENDA FORAL"));
    EXPECT_FALSE(caja(f, 0)->Enabled());
    EXPECT_EQ(f.lista(0)->currentIndex(), 0);
    EXPECT_EQ(entradas(f.lista(1)), QStringList({"2022", "2023", "2024", "2025", "2026", "2027"}));
    EXPECT_EQ(f.lista(1)->currentText(), QStringLiteral("2026"));
    EXPECT_EQ(f.lista(2)->count(), 5);  // the year and the four quarters
    EXPECT_EQ(f.lista(2)->currentIndex(), 0);
    // The period handed on is the data of the selected entry, not its visible text.
    EXPECT_EQ(f.strPeriodo(), QString::number(f.lista(2)->itemData(0).toLongLong()));
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(HeaderScreens, YearListCases) {
    struct Caso {
        int ano;
        int concepto;
        const char *elegido;
        int periodos;
    } casos[] = {
        {2030, 0, "2027", 17},  // no calendar year in the list: the highest, with three period types
        {2024, 0, "2024", 1},   // a yearly model that year
        {2026, 1, "2026", 1},   // 037
    };
    // A new screen for each row, so the choice made in one does not carry over to the next. The 17
    // periods are 1 year, 4 quarters and 12 months.
    for (const Caso &c : casos) {
        F_CAB_REQ f;
        abrir(f, req, c.ano);
        // Concept 0 is already selected, so Qt signals no change and the row checks the opening
        // state; concept 1 does signal one and checks the change rules.
        f.lista(0)->setCurrentIndex(c.concepto);
        EXPECT_EQ(f.lista(1)->currentText(), QString::fromUtf8(c.elegido)) << c.ano;
        EXPECT_EQ(f.lista(2)->count(), c.periodos) << c.ano;
        EXPECT_GE(f.lista(2)->currentIndex(), 0);
    }
}

TEST_F(HeaderScreens, MonthlyQuarterlyAndYearlyPeriodsFollowTheirTypesInBasque) {
    F_CAB_REQ f;
    abrir(f, req, 2027, "E");
    const QStringList todos = entradas(f.lista(2));
    EXPECT_EQ(todos.size(), 17);
    EXPECT_TRUE(todos.contains(QStringLiteral("Urtarrila")));
    EXPECT_TRUE(todos.contains(QStringLiteral("3. hiruhilekoa")));
    EXPECT_TRUE(todos.contains(QStringLiteral("Urtekoa")));
    // Each type's group stays together in ORDEN order.
    const int enero = todos.indexOf(QStringLiteral("Urtarrila")), diciembre = todos.indexOf(QStringLiteral("Abendua"));
    // Twelve months with no other type between them put December 11 places after January.
    EXPECT_EQ(diciembre - enero, 11);
}

TEST_F(HeaderScreens, PeriodTypesShareNoPeriod) {
    const QStringList valores = run.rows("SELECT VALOR FROM LISTA_PERIODOS");
    for (const QString &v : valores) {
        // Adds up the types that claim the period. A sum of 0 would mean a period no type lists, 2
        // or more one that shows up under several types.
        int tipos = 0;
        for (const char *t : {"A", "T", "M"}) tipos += PantallaCabecera::booPeriodoDelTipo(QString::fromUtf8(t), v);
        EXPECT_EQ(tipos, 1) << v.toStdString();
    }
    // A code such as "1T" would be both a quarter and a month.
    EXPECT_TRUE(PantallaCabecera::booPeriodoDelTipo("T", "1T"));
    EXPECT_TRUE(PantallaCabecera::booPeriodoDelTipo("M", "1T"));
}

TEST_F(HeaderScreens, AConceptWithoutDigitsOrAHostileModelLeavesTheListsEmpty) {
    auto conceptos = Coleccion::create();
    // Without a number in its text the concept gives no model to look up: it is still listed
    // itself, but years and periods stay empty.
    conceptos->Add(QStringLiteral("CENSO DE EMPRESARIOS"));
    req.setColConceptos(conceptos);
    F_CAB_REQ f;
    abrir(f, req);
    EXPECT_EQ(f.lista(0)->count(), 1);
    EXPECT_EQ(f.lista(1)->count(), 0);
    EXPECT_EQ(f.lista(2)->count(), 0);

    req.setBooVariosModelos(false);
    F_CAB_REQ g;
    // Pasted into a query as it stands, this text would make the condition true for every row. The
    // empty year list and the absence of boxes show that it is matched as a plain value.
    g.strModelo = QStringLiteral("x' OR '1'='1");
    g.intAnoActual = [] { return 2026; };
    g.PasarClase(req);
    g.show();
    QApplication::processEvents();
    EXPECT_EQ(g.lista(1)->count(), 0);
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(HeaderScreens, AcceptInsertsThenUpdatesAndAStoredHeaderReopensSelected) {
    {
        F_CAB_REQ f;
        abrir(f, req, 2026);
        f.lista(0)->setCurrentIndex(1);  // 037: yearly only
        caja(f, 2)->setText(QStringLiteral("REQ-7"));
        aceptar(f);
        EXPECT_TRUE(f.booAceptar);
    }
    EXPECT_EQ(run.rows("SELECT SECUENCIA, ORGANO, NUM_REQ, CONCEPTO, EJERCICIO, PERIODO FROM REQUERIMIENTO"),
              QStringList({"1|HACIENDA FORAL|REQ-7|037 DECLARACIÓN CENSAL SIMPLIFICADA|2026|1"}));
    {
        // The first screen is gone by now, so this one shows what was stored. The calendar year
        // 2030 would select 2027 on a new header; the stored 2026 takes precedence.
        F_CAB_REQ f;
        abrir(f, req, 2030, "C", false);
        EXPECT_EQ(f.lista(0)->currentIndex(), 1);
        EXPECT_EQ(f.lista(1)->currentText(), QStringLiteral("2026"));
        f.lista(0)->setCurrentIndex(0);  // 036 still holds 2026: the year stays
        EXPECT_EQ(f.lista(1)->currentText(), QStringLiteral("2026"));
        // The fourth entry, which the row below shows stored as PERIODO 4.
        f.lista(2)->setCurrentIndex(3);
        aceptar(f);
        EXPECT_TRUE(f.booAceptar);
    }
    // The count of 1 shows that the second save updated the row instead of inserting another.
    EXPECT_EQ(run.rows("SELECT COUNT(*), CONCEPTO, EJERCICIO, PERIODO FROM REQUERIMIENTO"),
              QStringList({"1|036 DECLARACIÓN CENSAL|2026|4"}));
    EXPECT_EQ(boxes->count(), 0);
}

TEST_F(HeaderScreens, WithoutConceptsTheValidationStopsAndCancelStoresNothing) {
    req.setColConceptos(Coleccion::create());
    F_CAB_REQ f;
    abrir(f, req);
    aceptar(f);
    EXPECT_FALSE(f.booAceptar);
    EXPECT_TRUE(f.isVisible());
    // Stops the test here if no box was shown, because the next lines read the last one.
    ASSERT_GE(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QStringLiteral("Falta un dato obligatorio:\nConcepto"));
    EXPECT_EQ(boxes->last().title, QStringLiteral("Contestación a Requerimiento"));
    // The refused accept left the screen open, so cancel can still be pressed; the empty table
    // shows that neither button stored anything.
    f.findChild<QPushButton *>(QStringLiteral("cmd_1"))->click();
    EXPECT_FALSE(f.booAceptar);
    EXPECT_TRUE(run.rows("SELECT * FROM REQUERIMIENTO").isEmpty());
}

TEST_F(HeaderScreens, ARectificationShowsStoredValuesOnlyAfterASuccessfulLoad) {
    // A stored header whose persons are missing: the load fails.
    run.execute(
        "INSERT INTO RECTIFICACION (SECUENCIA, CON_NIF, ORGANO, CONCEPTO, EJERCICIO) "
        "VALUES (1, '12345678Z', 'OTRO ORGANO', '037 DECLARACIÓN CENSAL SIMPLIFICADA', 2023)");
    // With the load failed, the screen falls back on the values the fixture gave the document: its
    // own organ and the first concept, nothing from the stored row.
    F_CAB_REC f;
    abrir(f, rect);
    EXPECT_EQ(caja(f, 0)->Text(), QStringLiteral("HACIENDA FORAL"));
    EXPECT_EQ(f.lista(0)->currentIndex(), 0);
    // With the person stored the load succeeds and the stored header shows.
    run.execute("INSERT INTO PERSONAS (NIF, NOMBRE) VALUES ('12345678Z', 'Ane')");
    // Same document and same call as before; only the person row is new. The stored 2023 wins over
    // the calendar year 2026.
    F_CAB_REC g;
    abrir(g, rect);
    EXPECT_EQ(caja(g, 0)->Text(), QStringLiteral("OTRO ORGANO"));
    EXPECT_EQ(g.lista(0)->currentIndex(), 1);
    EXPECT_EQ(g.lista(1)->currentText(), QStringLiteral("2023"));
}

}  // namespace
