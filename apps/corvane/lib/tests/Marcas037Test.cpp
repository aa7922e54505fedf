// The widget-free rules of the form-037 data screen: the heading-box
// decision, the typed code, and the rule pass when a table is missing.

#include "corvane/lib/ReglasDeclaracion037.h"
#include "corvane/lib/tests/ProgramaPrueba.h"

using namespace corvane::F_DEC_037;
using core::Coleccion;
using core::Variant;

// Tests the rules of the form-037 screen as plain functions, without a window. DecidirEpigrafe
// gets the typed text, the text shown and its code, and answers whether to search, for which code,
// and whether the description is free. lngCodigoTecleado turns typed text into a number.
// PasoMarcas works on a declaration and two relation tables: it may change answers in the
// declaration, and it returns the boxes to disable and to enable.
TEST(Epigrafe037, DecisionWhenTheHeadingBoxIsLeft) {
    struct Caso {
        const char *tecleado, *mostrado;
        int32_t codigo;
        bool buscar;
        int32_t buscado;
        bool libre, tecleadoBuscado;
    };
    // With "000000" typed, a shown 490000 needs no search and frees the description, while 410000
    // is searched as shown and 165940 leads to a search for 0. With "165100" typed, a shown 165940
    // wins, but 99999 gives way to the typed code. Text that is no number, such as "16A5", is
    // searched as 0 and still counts as typed.
    const Caso casos[] = {
        {"000000", "490.000", 490000, false, 0, true, false},
        {" 000000 ", "490.000", 490000, false, 0, true, false},
        {"000000", "410.000", 410000, true, 410000, false, false},
        {"000000", "4", 4, true, 4, false, false},
        {"000000", "165.940", 165940, true, 0, false, false},
        {"000000", "", 0, true, 0, false, false},
        {"165100", "165.940", 165940, true, 165940, false, false},
        {"165100", "", 0, true, 165100, false, true},
        {"165100", "99.999", 99999, true, 165100, false, true},
        {"490000", "", 0, true, 490000, false, true},
        {"16A5", "", 0, true, 0, false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tecleado) + " / " + c.mostrado);
        const DecisionEpigrafe d = DecidirEpigrafe(c.tecleado, c.mostrado, c.codigo);
        EXPECT_EQ(d.booBuscar, c.buscar);
        // The code has a meaning only when a search is due, so it is not compared otherwise.
        if (c.buscar) {
            EXPECT_EQ(d.lngCodigo, c.buscado);
        }
        EXPECT_EQ(d.booDescripcionLibre, c.libre);
        EXPECT_EQ(d.booTecleado, c.tecleadoBuscado);
    }
}

TEST(Epigrafe037, TypedCodesConvertOnlyWhenTheyAreWholeNumbers) {
    // Zero stands for both empty and unusable text. The largest 32-bit value still converts; one
    // more gives 0 and does not wrap to a negative code.
    const std::pair<const char *, int32_t> casos[] = {{"165940", 165940},
                                                      {" 165940 ", 165940},
                                                      {"", 0},
                                                      {"12A", 0},
                                                      {"-5", 0},
                                                      {"659.4", 0},
                                                      {"2147483647", 2147483647},
                                                      {"2147483648", 0},
                                                      {"99999999999999999999", 0}};
    for (const auto &[texto, valor] : casos) EXPECT_EQ(lngCodigoTecleado(texto), valor) << texto;
}

TEST(Marcas037, AMissingTableShowsOneBoxAndCountsAsEmpty) {
    corvane_test::ProgramaPrueba p;
    auto declaracion = p.objeto("DECLARACION");
    p.poner(*declaracion, "DECLARACION", "IRPF_EDMS_OPC", QStringLiteral("S"));
    // Both tables are null, yet one box is expected, not two.
    CasillasMarcas r = PasoMarcas(*declaracion, nullptr, nullptr);
    EXPECT_TRUE(r.deshabilitar.isEmpty());
    EXPECT_TRUE(r.habilitar.isEmpty());
    ASSERT_EQ(p.boxes->count(), 1);
    EXPECT_EQ(p.boxes->last().title, kTituloMarcas);

    // The incompatibility table alone: the impossible box is set, one box
    // for the missing obligatory table, and the pass goes on.
    p.boxes->clear();
    // Built by hand in the shape of a loaded table: "RELACION" lists the boxes, and an entry per
    // box lists those it excludes.
    auto tabla = Coleccion::create();
    auto relacion = Coleccion::create();
    auto lista = Coleccion::create();
    lista->Add(Variant(QStringLiteral("IRPF_EDMS_REV")), QStringLiteral("IRPF_EDMS_REV"));
    lista->Add(Variant(QStringLiteral("IRPF_EDMS_EXC")), QStringLiteral("IRPF_EDMS_EXC"));
    relacion->Add(Variant(QStringLiteral("IRPF_EDMS_OPC")), QStringLiteral("IRPF_EDMS_OPC"));
    tabla->Add(Variant(lista), QStringLiteral("IRPF_EDMS_OPC"));
    tabla->Add(Variant(relacion), QStringLiteral("RELACION"));
    p.poner(*declaracion, "DECLARACION", "IRPF_EDMS_REV", QStringLiteral("S"));
    r = PasoMarcas(*declaracion, tabla, nullptr);
    // The excluded boxes come in the order of the list. The second is disabled too, although it
    // was not answered in this test.
    EXPECT_EQ(r.deshabilitar, QStringList({"IRPF_EDMS_REV", "IRPF_EDMS_EXC"}));
    EXPECT_EQ(r.habilitar, QStringList({"IRPF_EDMS_OPC"}));
    // The pass changes the caller's declaration: the "S" set above has become "N".
    EXPECT_EQ(declaracion->Item("IRPF_EDMS_REV").toString(), "N");
    EXPECT_EQ(p.boxes->count(), 1);
}
