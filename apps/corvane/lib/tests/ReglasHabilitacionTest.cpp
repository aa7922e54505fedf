// The field-enabling rules over the built reference database's object
// definitions, with relation tables made in the test and a fake screen.

#include "corvane/lib/clsReglasHabilitacion.h"

#include "validation/tests/Entorno.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using core::Coleccion;
using core::ColeccionPtr;
using validation_test::Entorno;

// A screen of the given name binding the listed boxes (all enabled at
// first), with box-number labels of the given tags.
class PantallaFalsa : public corvane::PantallaReglas {
public:
    // Boxes not listed stay out of the map, and booPonerHabilitado answers false for them without
    // adding them. Label texts begin as "#", so a caption that was never written can be told
    // apart.
    PantallaFalsa(QString nombre, QStringList enlazadas, QStringList tags = {}) : m_nombre(std::move(nombre)) {
        for (const QString &c : enlazadas) habilitada[c] = true;
        for (const QString &t : tags) etiquetas.push_back({t, QStringLiteral("#")});
    }
    QString strNombre() const override { return m_nombre; }
    bool booPonerHabilitado(const QString &casilla, bool enabled) override {
        auto it = habilitada.find(casilla);
        if (it == habilitada.end()) return false;
        it->second = enabled;
        return true;
    }
    int intEtiquetasPartida() const override { return static_cast<int>(etiquetas.size()); }
    QString strTagEtiqueta(int i) const override { return etiquetas[i].first; }
    void PonerTextoEtiqueta(int i, const QString &t) override { etiquetas[i].second = t; }

    std::map<QString, bool> habilitada;
    std::vector<std::pair<QString, QString>> etiquetas;

private:
    QString m_nombre;
};

// A relation table as the loader builds it: "RELACION" lists the declared
// names, each name keys the collection of its related names.
ColeccionPtr tablaRelaciones(const QStringList &declaradas, const std::map<QString, QStringList> &relaciones) {
    // Every declared name gets a collection, an empty one if it has no relations, so looking up a
    // declared name finds one. Entries of relaciones whose name is not declared are dropped, and
    // related names are keyed by themselves.
    auto t = Coleccion::create();
    auto lista = Coleccion::create();
    for (const QString &n : declaradas) lista->Add(n);
    t->Add(lista, QStringLiteral("RELACION"));
    for (const QString &n : declaradas) {
        auto rel = Coleccion::create();
        auto it = relaciones.find(n);
        if (it != relaciones.end())
            for (const QString &r : it->second) rel->Add(r, r);
        t->Add(rel, n);
    }
    return t;
}

class Reglas : public ::testing::Test {
protected:
    // The starting state is a natural person's declaration; a test that needs a company calls
    // persona with a NIF beginning with B.
    Reglas() : reglas(e.v036, *e.def.objetos) {
        e.almacenarEpigrafes(validation_test::rutaReferencia());
        datos = e.datos();
        persona("12345678Z");
        poner("COM_INI_EFEC", "S");  // the VAT pages apply
    }
    // The three relation tables; the page table places every box.
    void tablas(const QStringList &declaradas, const std::map<QString, QStringList> &incompatibles,
                const std::map<QString, QStringList> &companeras, const std::map<QString, QString> &pantallas) {
        // KTI_036 holds the incompatible boxes, KTO_036 the companions and KTP_036 the screen of
        // each box. The page table declares the screen names too, each once however many boxes it
        // holds: IVA_RG and IVA_RS on F_IVA1 give the declared names IVA_RG, IVA_RS, F_IVA1.
        std::map<QString, QStringList> paginas;
        QStringList conPantallas = declaradas;
        for (const auto &[casilla, pantalla] : pantallas) {
            paginas[casilla] = {pantalla};
            if (!conPantallas.contains(pantalla)) conPantallas.append(pantalla);
        }
        e.v036.colTablas->Add(tablaRelaciones(declaradas, incompatibles), "KTI_036");
        e.v036.colTablas->Add(tablaRelaciones(declaradas, companeras), "KTO_036");
        e.v036.colTablas->Add(tablaRelaciones(conPantallas, paginas), "KTP_036");
    }
    void persona(const char *nif) { e.poner(datos, "DECLARANTE", "NIF", QString::fromLatin1(nif)); }
    void poner(const char *casilla, const core::Variant &v) {
        e.poner(datos, "DECLARACION", QString::fromLatin1(casilla), v);
    }
    QString valor(const char *casilla) {
        return Entorno::de(datos, "DECLARACION").Item(QString::fromLatin1(casilla)).toString();
    }

    // Must stay declared before reglas, whose initialiser reads its v036 and def: members are
    // built in declaration order.
    Entorno e{validation_test::rutaReferencia()};
    corvane::clsReglasHabilitacion reglas;
    ColeccionPtr datos;
};

// Each box excludes the other, so the walk order settles it: IVA_RG, declared first, turns IVA_RS
// to "N" and disables it, and IVA_RS, no longer "S", cannot do the same in return.
TEST_F(Reglas, OfTwoIncompatibleBoxesBothYesTheFirstDeclaredKeepsItsAnswer) {
    tablas({"IVA_RG", "IVA_RS"}, {{"IVA_RG", {"IVA_RS"}}, {"IVA_RS", {"IVA_RG"}}}, {},
           {{"IVA_RG", "F_IVA1"}, {"IVA_RS", "F_IVA1"}});
    poner("IVA_RG", "S");
    poner("IVA_RS", "S");
    PantallaFalsa f("F_IVA1", {"IVA_RG", "IVA_RS"});
    reglas.HabilitarSegunTabla(f, *datos);
    EXPECT_EQ(valor("IVA_RG"), "S");
    EXPECT_EQ(valor("IVA_RS"), "N");
    EXPECT_TRUE(f.habilitada["IVA_RG"]);
    EXPECT_FALSE(f.habilitada["IVA_RS"]);

    // A answered "N" later: B is enabled again and keeps its "N".
    poner("IVA_RG", "N");
    reglas.HabilitarSegunTabla(f, *datos);
    EXPECT_TRUE(f.habilitada["IVA_RS"]);
    EXPECT_EQ(valor("IVA_RS"), "N");
    EXPECT_EQ(e.boxes->count(), 0);
}

TEST_F(Reglas, CompanionsAreSetOnceOnlyWhileAnIncompatibleBoxIsWalked) {
    // IVA_RG excludes IVA_RS and brings IVA_REQ; IVA_AGP has no incompatible
    // box, so its companion IVA_INC_AV is not set.
    tablas({"IVA_RG", "IVA_RS", "IVA_REQ", "IVA_AGP", "IVA_INC_AV"}, {{"IVA_RG", {"IVA_RS"}}},
           {{"IVA_RG", {"IVA_REQ"}}, {"IVA_AGP", {"IVA_INC_AV"}}},
           {{"IVA_RG", "F_IVA1"},
            {"IVA_RS", "F_IVA1"},
            {"IVA_REQ", "F_IVA1"},
            {"IVA_AGP", "F_IVA1"},
            {"IVA_INC_AV", "F_IVA1"}});
    poner("IVA_RG", "S");
    poner("IVA_AGP", "S");
    PantallaFalsa f("F_IVA1", {"IVA_RG", "IVA_RS", "IVA_REQ", "IVA_AGP", "IVA_INC_AV"});
    reglas.HabilitarSegunTabla(f, *datos);
    EXPECT_EQ(valor("IVA_REQ"), "S");
    EXPECT_TRUE(f.habilitada["IVA_REQ"]) << "a companion stays enabled";
    // "_" is the value the box had from the start, so nothing was written to it.
    EXPECT_EQ(valor("IVA_INC_AV"), "_");
    EXPECT_EQ(valor("IVA_RS"), "N");
}

TEST_F(Reglas, BoxesOfAScreenThatDoesNotApplyAreLeftAlone) {
    // A natural person: the company-tax screen does not apply.
    tablas({"IVA_RG", "SOC_OBL_DEC"}, {{"IVA_RG", {"SOC_OBL_DEC"}}}, {},
           {{"IVA_RG", "F_IVA1"}, {"SOC_OBL_DEC", "F_SOC"}});
    poner("IVA_RG", "S");
    poner("SOC_OBL_DEC", "S");
    // The premise of the test: IVA_RG excludes SOC_OBL_DEC, and only the fact that its screen does
    // not apply spares its "S".
    ASSERT_FALSE(e.v036.booRellenarSociedades(*datos));
    PantallaFalsa f("F_SOC", {"SOC_OBL_DEC"});
    // Starts disabled so that the enabling done by the rules can be seen.
    f.habilitada["SOC_OBL_DEC"] = false;
    reglas.HabilitarSegunTabla(f, *datos);
    EXPECT_EQ(valor("SOC_OBL_DEC"), "S");
    EXPECT_TRUE(f.habilitada["SOC_OBL_DEC"]) << "it stays in the enable list";
}

// The fake screen does bind IVA_RS, but the page table places it on F_IVA2, and the table decides:
// the value in the collection changes, the control on F_IVA1 does not.
TEST_F(Reglas, ValuesAreWrittenWhateverScreenTheBoxIsOn) {
    tablas({"IVA_RG", "IVA_RS"}, {{"IVA_RG", {"IVA_RS"}}}, {}, {{"IVA_RG", "F_IVA1"}, {"IVA_RS", "F_IVA2"}});
    poner("IVA_RG", "S");
    poner("IVA_RS", "S");
    PantallaFalsa f("F_IVA1", {"IVA_RG", "IVA_RS"});
    reglas.HabilitarSegunTabla(f, *datos);
    EXPECT_EQ(valor("IVA_RS"), "N");
    EXPECT_TRUE(f.habilitada["IVA_RS"]) << "a box of another screen keeps its control";
}

// IVA_RS is missing from the page table. Its value still goes to "N" and the gap is reported in
// boxes; only their titles are searched, so their number and order are left open.
TEST_F(Reglas, AnUnplacedBoxShowsItsBoxAndCountsAsApplying) {
    tablas({"IVA_RG", "IVA_RS"}, {{"IVA_RG", {"IVA_RS"}}}, {}, {{"IVA_RG", "F_IVA1"}});
    poner("IVA_RG", "S");
    poner("IVA_RS", "S");
    PantallaFalsa f("F_IVA1", {"IVA_RG", "IVA_RS"});
    reglas.HabilitarSegunTabla(f, *datos);
    EXPECT_EQ(valor("IVA_RS"), "N");
    QStringList titulos;
    for (const auto &b : e.boxes->boxes()) titulos.append(b.title);
    EXPECT_TRUE(titulos.contains("Formulario habilitado"));
    EXPECT_TRUE(titulos.contains("Habilitar"));
}

// The call empties the list it is given, so the second half builds a new one for each case.
// Disabling also writes "N", but for IVA_REQ, placed on F_IVA2, neither the control nor the "_"
// changes although the screen binds it.
TEST_F(Reglas, HabilitarControlConsumesItsListAndTouchesOnlyTheCallingScreen) {
    tablas({"IVA_RG", "IVA_RS", "IVA_REQ"}, {}, {},
           {{"IVA_RG", "F_IVA1"}, {"IVA_RS", "F_IVA1"}, {"IVA_REQ", "F_IVA2"}});
    PantallaFalsa f("F_IVA1", {"IVA_RG", "IVA_RS", "IVA_REQ"});
    Coleccion lista;
    for (const char *c : {"IVA_RG", "IVA_RS", "IVA_REQ"}) lista.Add(QString::fromLatin1(c));
    reglas.HabilitarControl(lista, false, f, Entorno::de(datos, "DECLARACION"));
    EXPECT_EQ(lista.Count(), 0);
    EXPECT_FALSE(f.habilitada["IVA_RG"]);
    EXPECT_FALSE(f.habilitada["IVA_RS"]);
    EXPECT_TRUE(f.habilitada["IVA_REQ"]);
    EXPECT_EQ(valor("IVA_RG"), "N");
    EXPECT_EQ(valor("IVA_REQ"), "_");

    struct Caso {
        bool si;
        const char *esperado;
    };
    // When enabling, the last argument chooses the value written: false gives "N", true gives "S".
    for (const Caso &c : {Caso{false, "N"}, Caso{true, "S"}}) {
        Coleccion una;
        una.Add(QStringLiteral("IVA_RG"));
        reglas.HabilitarControl(una, true, f, Entorno::de(datos, "DECLARACION"), c.si);
        EXPECT_TRUE(f.habilitada["IVA_RG"]);
        EXPECT_EQ(valor("IVA_RG"), c.esperado);
    }
}

// The seven regime boxes, all on the calling screen.
const QStringList kRegimenes = {"IVA_RMBG_OPC", "IVA_RMBG_REN", "IVA_RAV_OPC", "IVA_RAV_REN",
                                "IVA_REQ",      "IVA_AGP",      "IVA_RS"};

// One heading and the regimes it leaves enabled. A regime not in habilitadas must end both
// disabled and "N". An unused afirmativa must be "" and not null, as its first character is read.
struct CasoEpigrafe {
    const char *nombre;
    const char *nif;
    int32_t epigrafe;
    const char *afirmativa;  // a box answered yes first, or ""
    std::vector<const char *> habilitadas;
};

class ReglasEpigrafe : public Reglas, public ::testing::WithParamInterface<CasoEpigrafe> {};

// No incompatible or companion relations are given, so the outcome comes from the heading, the NIF
// and the earlier answer alone. All boxes are placed on F_IVA1 because only controls of the
// calling screen are touched.
TEST_P(ReglasEpigrafe, EnablesTheRegimesOfTheHeading) {
    const CasoEpigrafe &c = GetParam();
    std::map<QString, QString> pantallas;
    for (const QString &r : kRegimenes) pantallas[r] = "F_IVA1";
    tablas(kRegimenes, {}, {}, pantallas);
    persona(c.nif);
    poner("EPI_COD", c.epigrafe);
    if (*c.afirmativa) poner(c.afirmativa, "S");
    PantallaFalsa f("F_IVA1", kRegimenes);
    reglas.HabilitarSegunEpigrafe(f, *datos);
    for (const QString &r : kRegimenes) {
        const bool esperada = std::find(c.habilitadas.begin(), c.habilitadas.end(), r) != c.habilitadas.end();
        EXPECT_EQ(f.habilitada[r], esperada) << r.toStdString();
        if (!esperada) {
            EXPECT_EQ(valor(r.toLatin1().constData()), "N") << r.toStdString();
        }
    }
}

// The two travel-agency cases share the heading 175500, and the box answered "S" shuts out the
// other of the pair. 165 enables nothing where 165600 gives three regimes. The lambda makes nombre
// part of the test's name, so each must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    Casos, ReglasEpigrafe,
    ::testing::Values(
        CasoEpigrafe{"UsedGoodsHeading", "12345678Z", 165600, "", {"IVA_RMBG_OPC", "IVA_RMBG_REN", "IVA_REQ"}},
        CasoEpigrafe{"TravelAgencyOptionYes", "12345678Z", 175500, "IVA_RAV_OPC", {"IVA_RAV_OPC"}},
        CasoEpigrafe{"TravelAgencyWaiverYes", "12345678Z", 175500, "IVA_RAV_REN", {"IVA_RAV_REN"}},
        CasoEpigrafe{"ThreeDigitHeading", "12345678Z", 165, "", {}},
        CasoEpigrafe{"FarmingForAPerson", "12345678Z", 101100, "", {"IVA_AGP", "IVA_RS"}},
        CasoEpigrafe{"RetailForACompany", "B48123459", 165940, "", {}}),
    [](const auto &info) { return std::string(info.param.nombre); });

// The screen binds nothing, so only values can change. For this company and heading IVA_REQ loses
// its "S" although it is placed on F_IVA2, while the "S" later given to IVA_RAV_OPC survives a
// second run: the two boxes are not treated alike.
TEST_F(Reglas, RegimesThatDoNotApplyAreNoEvenOffTheCallingScreen) {
    std::map<QString, QString> pantallas;
    for (const QString &r : kRegimenes) pantallas[r] = "F_IVA2";
    tablas(kRegimenes, {}, {}, pantallas);
    persona("B48123459");
    poner("EPI_COD", 165940);
    poner("IVA_REQ", "S");
    PantallaFalsa f("F_IVA1", {});
    reglas.HabilitarSegunEpigrafe(f, *datos);
    EXPECT_EQ(valor("IVA_REQ"), "N");
    EXPECT_EQ(valor("IVA_RMBG_OPC"), "N") << "the pair's default";
    poner("IVA_RAV_OPC", "S");
    reglas.HabilitarSegunEpigrafe(f, *datos);
    EXPECT_EQ(valor("IVA_RAV_OPC"), "S") << "a disabled box of another screen keeps its value";
}

TEST_F(Reglas, BoxNumbersOfTheLabels) {
    PantallaFalsa f("F_IVA1", {}, {" iva_req ", "", "CPO", "NO_SUCH"});
    // Tags are trimmed and matched without regard to case, so " iva_req " finds its number, 168.
    reglas.CargarNumerosPartida(f);
    EXPECT_EQ(f.etiquetas[0].second, "168");
    EXPECT_EQ(f.etiquetas[1].second, "#") << "an empty Tag keeps its caption";
    EXPECT_EQ(f.etiquetas[2].second, "0") << "a property without a box number on this object";
    // The same tag CPO gives 0 in the first run and 12 once DECLARANTE is named, so the number
    // depends on the object asked, and a later run replaces the caption of an earlier one.
    reglas.CargarNumerosPartida(f, "DECLARANTE");
    EXPECT_EQ(f.etiquetas[2].second, "12") << "box 9012";
}

}  // namespace
