// One epigraph store built by one manager and taken by the other.
#include "validation/clsEpigrafes.h"
#include "validation/tests/Entorno.h"

using core::Coleccion;
using core::ColeccionPtr;
using namespace validation_test;

namespace {

// Builds twelve unkeyed cells in a fixed order: six texts, the second left blank, then six flags.
// Only the first flag takes iva; the other five are "0".
ColeccionPtr fila(const QString &codigo, const QString &iva) {
    auto f = Coleccion::create();
    for (const QString &t : {codigo, QString(), "C" + codigo, "E" + codigo, "CL" + codigo, "EL" + codigo}) f->Add(t);
    for (int i = 0; i < 6; ++i) f->Add(i == 0 ? iva : QStringLiteral("0"));
    return f;
}

}  // namespace

TEST(EpigrafesCompartidos, TheSecondManagerReadsTheSameStoreAsIfItHadBuiltIt) {
    Entorno e{rutaReferencia()};
    Coleccion rows;
    for (const auto &f : {fila("100000", "0"), fila("101100", "1"), fila("101200", "0")}) rows.Add(f);
    ASSERT_TRUE(e.v037.booAlmacenarEpigrafes(rows));
    // The store has to be built by v037 first, because v036 is given no rows here and takes what
    // the other manager already holds.
    ASSERT_TRUE(e.v036.booCompartirEpigrafes(e.v037));
    EXPECT_EQ(e.boxes->count(), 0);
    const ColeccionPtr almacen = e.v036.colTablas->Item("EPIGRAFES").as<Coleccion>();
    // Compares the pointers rather than the contents, so a copy with equal entries would fail
    // here.
    EXPECT_EQ(almacen, e.v037.colTablas->Item("EPIGRAFES").as<Coleccion>());
    validation::clsEpigrafes lector;
    lector.colEpigrafes(almacen);
    ASSERT_TRUE(lector.booPropiedadesEpigrafe(101100));
    EXPECT_TRUE(lector.booIvaSimplificado());
    QString descripcion;
    EXPECT_TRUE(e.v036.booValidarEpigrafe("101200", descripcion));
    EXPECT_EQ(descripcion, "C101200");

    // A table set that holds a store already refuses a second one.
    EXPECT_FALSE(e.v036.booCompartirEpigrafes(e.v037));
    ASSERT_EQ(e.boxes->count(), 1);
    EXPECT_EQ(e.boxes->last().title, "Almacenar epígrafes");
    // The refused call must leave the store taken earlier in place, not drop or replace it.
    EXPECT_EQ(e.v036.colTablas->Item("EPIGRAFES").as<Coleccion>(), almacen);
}
