// The causes screen over the installed reference database: its declaration
// carries the cause boxes 7 to 30 (18 to 29 the modifications), so a marked
// cause passes and a modification without its date is reported.
#include "validation/tests/Entorno.h"

using namespace validation_test;

namespace {

std::vector<int> codigos(const messages::clsListaErrores &lista) {
    std::vector<int> out;
    for (const Entrada &e : entradas(lista)) out.push_back(e.codigo);
    return out;
}

bool contiene(const std::vector<int> &v, int codigo) { return std::find(v.begin(), v.end(), codigo) != v.end(); }

}  // namespace

TEST(CausasModeloInstalado, CauseBoxesAreTheDeclarationsBoxes7To30) {
    Entorno e{rutaReferencia()};
    core::Coleccion datos;
    struct Caso {
        const char *marca;  // the cause marked "S" (none for the empty text)
        bool error37;
        bool error49;
    } casos[] = {{"", true, false},        {"SOL_ALT_CEN", false, false}, {"COM_INI_EFEC", false, false},
                 {"MOD_IVA", false, true}, {"MOD_OTR_DAT", false, true},  {"CESE", false, false}};
    for (const Caso &c : casos) {
        auto decl = e.objeto("DECLARACION");
        if (*c.marca) e.poner(*decl, "DECLARACION", c.marca, QStringLiteral("S"));
        auto lista = e.lista();
        bool imprimir = false;
        e.v036.booValidarCausas(*decl, datos, *lista, imprimir);
        const auto found = codigos(*lista);
        EXPECT_EQ(contiene(found, 37), c.error37) << c.marca;
        EXPECT_EQ(contiene(found, 49), c.error49) << c.marca;
    }
}
