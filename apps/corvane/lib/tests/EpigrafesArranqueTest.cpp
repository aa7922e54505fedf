// The epigraphs the start-up hands to both validation managers.
#include "corvane/lib/Corva_MAIN.h"
#include "corvane/lib/tests/EntornoPrograma.h"

using namespace corvane_test;

namespace {

void validadoresNuevos() {
    G::objValidador036 = std::make_shared<validation::clsGestorValidar036>();
    ASSERT_TRUE(G::objValidador036->booInicializar(G::objGestorObjetos, "DECLARANTE", "DECLARACION", "REPRESENTANTE"));
    G::objValidador037 = std::make_shared<validation::clsGestorValidar037>();
    ASSERT_TRUE(G::objValidador037->booInicializar(G::objGestorObjetos, "DECLARANTE", "DECLARACION"));
}

}  // namespace

TEST(EpigrafesArranque, BothManagersHoldTheStoreBuiltOnce) {
    EntornoPrograma entorno;
    validadoresNuevos();
    EXPECT_TRUE(corvane::Corva_MAIN::booCargarEpigrafes());
    EXPECT_EQ(entorno.cajas->count(), 0) << entorno.cajasTexto();
    const ColeccionPtr almacen = G::objValidador036->colTablas->Item("EPIGRAFES").as<Coleccion>();
    ASSERT_TRUE(almacen);
    EXPECT_EQ(G::objValidador037->colTablas->Item("EPIGRAFES").as<Coleccion>(), almacen);
    QString descripcion;
    EXPECT_TRUE(G::objValidador036->booValidarEpigrafe("101100", descripcion));
    EXPECT_FALSE(descripcion.isEmpty());
}

// A store that could not be built whole is built again for the second
// manager, which shows its own boxes, as each manager did on its own.
TEST(EpigrafesArranque, AStoreThatFailedIsBuiltAgainForTheSecondManager) {
    EntornoPrograma entorno("DELETE FROM LISTA_EPIGRAFES");
    validadoresNuevos();
    EXPECT_TRUE(corvane::Corva_MAIN::booCargarEpigrafes());
    ASSERT_EQ(entorno.cajas->count(), 2) << entorno.cajasTexto();
    for (const auto &caja : entorno.cajas->boxes()) EXPECT_EQ(caja.title, "Almacenar epígrafes");
    const ColeccionPtr de036 = G::objValidador036->colTablas->Item("EPIGRAFES").as<Coleccion>();
    const ColeccionPtr de037 = G::objValidador037->colTablas->Item("EPIGRAFES").as<Coleccion>();
    ASSERT_TRUE(de036 && de037);
    EXPECT_NE(de036, de037);
}
