/*
 * Tests the lookups of objects, fields and errors, the check of error types and the creation of
 * error lists, using definitions held in memory. A lookup that finds nothing answers null and
 * shows one box, so pointer and box are checked together.
 */
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "messages/tests/DefinicionesPrueba.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

using namespace messages;
using messages_test::gestorDePrueba;
using testing_support::ScopedRecordingBoxes;

TEST(BusquedasDelGestor, IgnoranMayusculasYBlancosYDevuelvenElNombreNormalizado) {
    ScopedRecordingBoxes boxes;
    auto gestor = gestorDePrueba();
    // Variables are needed here because the lookup writes the normalised name back into its
    // argument.
    QString objeto = "  declarante ";
    ASSERT_NE(gestor->objDefObjeto(objeto), nullptr);
    EXPECT_EQ(objeto, "DECLARANTE");
    QString obj2 = " Declarante", campo = "nombre ";
    auto def = gestor->objDefCampo(obj2, campo);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->strDesCas, "Nombre");
    EXPECT_EQ(obj2, "DECLARANTE");
    EXPECT_EQ(campo, "NOMBRE");
    EXPECT_EQ(boxes->count(), 0);
}

// The search stops at the object: NIF is never looked up, so no second box about the field
// appears.
TEST(BusquedasDelGestor, UnObjetoSinDefinirSoloMuestraSuCuadro) {
    ScopedRecordingBoxes boxes;
    EXPECT_EQ(gestorDePrueba()->objDefCampo("socio", "nif"), nullptr);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "No existe el objeto SOCIO en la tabla de objetos OBJETOS");
    EXPECT_EQ(boxes->last().title, "Propiedad Obtener Objeto");
}

TEST(BusquedasDelGestor, UnCodigoNegativoSinDefinir) {
    ScopedRecordingBoxes boxes;
    EXPECT_EQ(gestorDePrueba()->objDefError(-7), nullptr);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text,
              QString::fromUtf8("No existe el error con código -7 en la tabla de errores LISTA_ERRORES"));
    EXPECT_EQ(boxes->last().title, "Propiedad Obtener Error");
}

// The type is trimmed and put in capitals even when it is refused: "urgente" comes back as
// "URGENTE" with false. Unknown and empty types are refused silently; only a null shows a box.
TEST(BusquedasDelGestor, ValidarTipoError) {
    ScopedRecordingBoxes boxes;
    clsDefError def;
    struct Caso {
        core::Variant tipo;
        bool valido;
        const char *normalizado;
    };
    const Caso casos[] = {{" grave ", true, "GRAVE"},
                          {"Aviso", true, "AVISO"},
                          {"mensaje", true, "MENSAJE"},
                          {"urgente", false, "URGENTE"},
                          {"", false, ""}};
    for (const Caso &c : casos) {
        // A copy, because the check rewrites its argument and the table is const.
        core::Variant tipo = c.tipo;
        EXPECT_EQ(def.booValidarTipoError(tipo), c.valido) << c.normalizado;
        EXPECT_EQ(tipo.toString(), c.normalizado);
    }
    EXPECT_EQ(boxes->count(), 0);
    core::Variant nulo = core::Variant::null();
    EXPECT_FALSE(def.booValidarTipoError(nulo));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Validar Tipo Error");
}

TEST(BusquedasDelGestor, LaListaCreadaUsaEsteGestor) {
    auto gestor = gestorDePrueba();
    auto lista = gestor->objCrearListaErrores();
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(lista->objGestorErrores, gestor);
    EXPECT_EQ(lista->colErrores->Count(), 0);
    EXPECT_EQ(lista->colIdentificadores->Count(), 0);
}

// Only the key counts, not the stored "x". The final count shows that asking for missing keys adds
// nothing.
TEST(ExisteElemento, BuscaLaClaveRecortadaYEnMayusculasSinCambiarLaColeccion) {
    core::Coleccion col;
    col.Add(QString("x"), "NIF");
    EXPECT_TRUE(booExisteElemento(" nif ", col));
    EXPECT_FALSE(booExisteElemento("CIF", col));
    EXPECT_FALSE(booExisteElemento("", col));
    EXPECT_EQ(col.Count(), 1);
}

// A list holds a shared pointer to its manager, and a manager on the stack has none to give.
// Managers that create lists must come from create().
TEST(BusquedasDelGestor, UnGestorSinPunteroCompartidoNoCreaListas) {
    ScopedRecordingBoxes boxes;
    clsGestorErrores gestor;
    EXPECT_EQ(gestor.objCrearListaErrores(), nullptr);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Crear Lista Errores");
}
