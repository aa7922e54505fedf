// Declarant classification as a decision table over the real data model.
#include "validation/tests/Entorno.h"

using core::ColeccionPtr;
using namespace validation_test;

namespace {

// The boxes that decide the classification. A row gives values from the left and the rest take
// these defaults, so {"12345678Z"} is a declarant with no requested type and with the residence
// unanswered.
struct Declarante {
    const char *nif;
    const char *solTipo = "";
    const char *solSubtipo = "";
    const char *tipoG = "";
    const char *resEsp = "_";
};

// The predicates in member order, by the letter each row of the table uses.
const char *const kNombres = "P Q E C U A F O M S N K H";

struct Caso {
    const char *nombre;
    Declarante d;
    // Written without blanks and in the order of kNombres: "MS" means that the M and S predicates
    // hold and the other eleven do not.
    const char *ciertos;  // letters of the predicates that hold (see kNombres)
    const char *tipoABC;
    bool fueraTKV;
};

void PrintTo(const Caso &c, std::ostream *os) { *os << c.nombre; }

class Clasificacion : public ::testing::TestWithParam<Caso> {
protected:
    Entorno e{rutaReferencia()};
};

TEST_P(Clasificacion, Predicados) {
    const Caso &c = GetParam();
    ColeccionPtr datos = e.datos();
    e.poner(datos, "DECLARANTE", "NIF", QString::fromLatin1(c.d.nif));
    e.poner(datos, "DECLARANTE", "SOL_NIF_TIPO", QString::fromLatin1(c.d.solTipo));
    e.poner(datos, "DECLARANTE", "SOL_NIF_SUBTIPO", QString::fromLatin1(c.d.solSubtipo));
    e.poner(datos, "DECLARANTE", "TIPO_G", QString::fromLatin1(c.d.tipoG));
    e.poner(datos, "DECLARANTE", "RES_ESP", QString::fromLatin1(c.d.resEsp));
    auto &v = e.v036;
    // The position links each result to its letter in kNombres, so both lists must change
    // together. The loop below is bounded by the letters and would read past this array if there
    // were more of them than results.
    const bool resultados[] = {v.booDeclarantePF(*datos),
                               v.booDeclaranteOrganismoAutonomo(*datos),
                               v.booDeclaranteComBienes(*datos),
                               v.booDeclaranteSocCivil(*datos),
                               v.booDeclaranteUTE(*datos),
                               v.booDeclaranteAsociacion(*datos),
                               v.booDeclaranteFundacion(*datos),
                               v.booDeclaranteOtrasAsociaciones(*datos),
                               v.booDeclaranteSocMercantil(*datos),
                               v.booDeclaranteSociedad(*datos),
                               v.booDeclaranteNoResidente(*datos),
                               v.booDeclaranteSocCooperativa(*datos),
                               v.booDeclaranteComPropietarios(*datos)};
    const QStringList letras = QString::fromLatin1(kNombres).split(' ');
    QString ciertos;
    for (int i = 0; i < letras.size(); ++i)
        if (resultados[i]) ciertos += letras[i];
    EXPECT_EQ(ciertos, QString::fromLatin1(c.ciertos));
    // Takes the declarant itself, while the predicates take the whole collection and find the
    // declarant in it.
    EXPECT_EQ(v.strTipoABC(Entorno::de(datos, "DECLARANTE")), QString::fromLatin1(c.tipoABC));
    EXPECT_EQ(v.booSociedadFueraTKV(*datos), c.fueraTKV);
    EXPECT_EQ(e.boxes->count(), 0);
}

// The requested type counts only when the NIF begins with "SOLIC" in capitals: "solic" or a
// leading blank leaves the declarant unclassified, with an empty type. Residence "N" turns type A
// or B into C but does not make the N predicate true; a NIF beginning with N does that, and its
// type stays B. A wrong control digit, as in A28123450, does not prevent classification. For
// entities the digits after the letter matter to the last column: 48 and 95 give false, while 28,
// 20 and 01 give true.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Clasificacion,
    ::testing::Values(
        Caso{"SolicitadoQ", {"SOLIC0001", "Q"}, "Q", "B", true},
        Caso{"SolicitadoQNoResidente", {"SOLICITADO", "Q", "", "", "N"}, "Q", "C", true},
        Caso{"SolicitadoF", {"SOLIC", "F"}, "K", "B", true}, Caso{"SolicitadoA", {"SOLIC", "A"}, "MS", "B", true},
        Caso{"SolicitadoN", {"SOLIC", "N"}, "SN", "B", true},
        Caso{"SolicitadoGSinSubtipo", {"SOLIC", "G"}, "", "B", true},
        Caso{"SolicitadoGFundacion", {"SOLIC", "G", "F"}, "F", "B", true},
        Caso{"SolicitadoEnMinusculas", {"solic", "Q"}, "", "", true},
        Caso{"SolicitadoConBlancoDelante", {" SOLIC", "Q"}, "", "", true},
        Caso{"PersonaFisica", {"12345678Z"}, "P", "A", false}, Caso{"ExtranjeroConNie", {"X1234567L"}, "P", "A", false},
        Caso{"PersonaNoResidente", {"X1234567L", "", "", "", "N"}, "P", "C", false},
        Caso{"EntidadGUte", {"G48123456", "", "", "U"}, "U", "B", false},
        Caso{"EntidadGSinTipo", {"G48123456"}, "", "B", false},
        Caso{"SociedadAnonimaControlErroneo", {"A28123450"}, "MS", "B", true},
        Caso{"SociedadColectiva", {"C95123456"}, "S", "B", false}, Caso{"Cooperativa", {"F20123456"}, "SK", "B", true},
        Caso{"ComunidadDeBienes", {"E01234567"}, "E", "B", true},
        Caso{"ComunidadDePropietarios", {"H48123456"}, "H", "B", false},
        Caso{"OrganismoAutonomo", {"Q4812345A"}, "Q", "B", false},
        Caso{"EntidadNoResidente", {"N0012345A"}, "SN", "B", true},
        Caso{"EntidadNoResidenteSinResidencia", {"B48123456", "", "", "", "N"}, "MS", "C", false},
        Caso{"NifVacio", {""}, "", "", true}, Caso{"NifSinForma", {"ZZZ"}, "", "", true}),
    [](const auto &info) { return std::string(info.param.nombre); });

TEST(ClasificacionDomicilio, TerritorioEnSusDosNombres) {
    Entorno e{rutaReferencia()};
    struct Caso {
        const char *pro;
        bool dentro;
    };
    // The territory is recognised by either of its names, after trimming and without regard to
    // case. An empty province counts as outside.
    for (const Caso &c : {Caso{"VARNESIA", true}, Caso{"  varnasca ", true}, Caso{"BIZKAIA", false}, Caso{"", false}}) {
        auto d = e.objeto("DECLARANTE");
        e.poner(*d, "DECLARANTE", "PRO", QString::fromLatin1(c.pro));
        EXPECT_EQ(e.v036.booDomFiscalVarnesia(*d), c.dentro) << c.pro;
    }
}

TEST(ClasificacionNifAlternativo, SustituyeAlDelDeclaranteSalvoEnBlanco) {
    Entorno e{rutaReferencia()};
    auto d = e.objeto("DECLARANTE");
    e.poner(*d, "DECLARANTE", "NIF", QStringLiteral("12345678Z"));
    // The declarant's own NIF is a person's and would give "A", so "B" can only come from the NIF
    // passed in. In the next call the blanks do not count as a NIF, and the declarant's own is
    // used again.
    EXPECT_EQ(e.v036.strTipoABC(*d, "B48123456"), "B");
    EXPECT_EQ(e.v036.strTipoABC(*d, "   "), "A");
}

TEST(ClasificacionSinDeclarante, CuentaComoNifVacio) {
    Entorno e{rutaReferencia()};
    core::Coleccion vacio;
    // Empties the record of message boxes first, so that the first title checked below belongs to
    // the predicate and not to the set-up.
    e.boxes->clear();
    EXPECT_FALSE(e.v036.booDeclarantePF(vacio));
    // The same answers as the "NifVacio" row of the table: no predicate for a person, and outside
    // the territory. The missing object differs from an empty NIF only in the message boxes it
    // raises.
    EXPECT_TRUE(e.v036.booSociedadFueraTKV(vacio));
    // At least one box is required and the exact number is left open. The title must name the
    // first predicate called, so swapping the two calls above would break the check.
    EXPECT_GE(e.boxes->count(), 1);
    EXPECT_EQ(e.boxes->boxes().first().title, "booDeclarantePF");
}

}  // namespace
