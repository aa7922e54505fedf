// The other-census-data record over copies of the staged databases: the
// declarant's mark and the row kept in step, whatever they said before.

#include "EntornoPrograma.h"

#include "corvane/lib/clsOtrosDatos.h"

using namespace corvane_test;
using corvane::clsOtrosDatos;

namespace {

constexpr const char *kNif = "B12345674";

// The tests share one declarante object: datos() sets its mark before a save and the tests read
// the mark back from it afterwards, while guardado() shows what reached the database. Both sides
// have to agree after each operation, including a failed one.
class OtrosDatos : public ::testing::Test {
protected:
    OtrosDatos() {
        e.otra->ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOM) VALUES ('%1', 'ACME SA');"
                                        "INSERT INTO DECLARANTES (NIF, OTR_DAT) VALUES ('%1', 'N')")
                             .arg(kNif));
        declarante = e.objeto("DECLARANTE");
        e.poner(*declarante, "DECLARANTE", "NIF", QString(kNif));
    }
    // Changes the mark on the shared declarante but puts a new object in otros, so nothing set for
    // an earlier save carries over. The set holds otros itself, so a test can go on filling it
    // after this call and before the save.
    ColeccionPtr datos(const char *marca, const char *via) {
        e.poner(*declarante, "DECLARANTE", "OTR_DAT", QString(marca));
        otros = e.objeto("OTROSDATOS");
        e.poner(*otros, "OTROSDATOS", "PJTE_VIA", QString(via));
        return e.conjunto({{"DECLARANTE", declarante}, {"OTROSDATOS", otros}});
    }
    // The LEFT JOIN keeps a declarant that has no row of other data: "S|MAYOR" is a mark with its
    // row, "N|" a mark with nothing stored beside it. With no declarant the list is empty.
    QStringList guardado() {
        return e.otra->filas(QStringLiteral("SELECT D.OTR_DAT, O.PJTE_VIA FROM DECLARANTES D LEFT JOIN "
                                            "OTROS_DATOS_CENSALES O ON O.NIF = D.NIF WHERE D.NIF = '%1'")
                                 .arg(kNif));
    }

    // Declared first, so the environment is set up before the class and the collections, and
    // outlives them on destruction.
    EntornoPrograma e;
    clsOtrosDatos clase;
    ColeccionPtr declarante, otros;
};

}  // namespace

TEST_F(OtrosDatos, SavedWhateverTheMarkAndTheStoredRowSaid) {
    struct Caso {
        const char *name, *marcaGuardada, *marcaMemoria;
        bool filaGuardada;
    };
    // The five cases start from different marks and rows, and all must end as "S|MAYOR" with the
    // mark in memory at "S".
    const Caso casos[] = {
        {"new", "N", "N", false},
        {"stored", "S", "S", true},
        {"mark without a row", "S", "S", false},
        {"row without the mark (imported)", "N", "N", true},
        {"mark only in memory", "N", "S", false},
    };
    corvane::B_Degub::ActivarDepuracion(true);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so the "S|MAYOR" left by the previous one has to go before
        // this one's state is laid down.
        e.otra->ejecutar(QStringLiteral("DELETE FROM OTROS_DATOS_CENSALES; UPDATE DECLARANTES SET OTR_DAT = '%1'")
                             .arg(c.marcaGuardada));
        // "VIEJA" differs from the "MAYOR" being saved, so a row left untouched would show.
        if (c.filaGuardada)
            e.otra->ejecutar(
                QStringLiteral("INSERT INTO OTROS_DATOS_CENSALES (NIF, PJTE_VIA) VALUES ('%1', 'VIEJA')").arg(kNif));
        // Emptied for each case, so that entry 0 below belongs to this save.
        e.depuraciones.clear();
        e.cajas->clear();
        auto d = datos(c.marcaMemoria, "MAYOR");
        EXPECT_TRUE(clase.booMEM_BAS(*d, "C")) << e.cajasTexto();
        EXPECT_EQ(guardado(), QStringList{"S|MAYOR"});
        EXPECT_EQ(e.texto(*declarante, "OTR_DAT"), "S");
        EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
        ASSERT_FALSE(e.depuraciones.empty());
        EXPECT_EQ(e.depuraciones[0].titulo, "SQL");
        EXPECT_EQ(e.depuraciones[0].mensaje, "SQL para grabar Otros datos");
        ASSERT_EQ(e.depuraciones[0].textos.size(), 2);
        EXPECT_TRUE(e.depuraciones[0].textos[0].startsWith("UPDATE") &&
                    e.depuraciones[0].textos[0].contains("DECLARANTES"));
        // The logged statement follows the mark in memory, not the table. "mark without a row"
        // logs an UPDATE with no row to change, and "row without the mark" an INSERT over an
        // existing row; both must still store "MAYOR".
        EXPECT_TRUE(e.depuraciones[0].textos[1].startsWith(QString(c.marcaMemoria) == "S" ? "UPDATE" : "INSERT"));
    }
}

TEST_F(OtrosDatos, AFailedSaveWritesNothingAndGivesTheMarkBack) {
    e.otra->ejecutar("DELETE FROM DECLARANTES");  // deleted from another workstation
    const QStringList antes = e.otra->contenido();
    auto d = datos("N", "MAYOR");
    EXPECT_FALSE(clase.booMEM_BAS(*d, "C"));
    EXPECT_EQ(e.otra->contenido(), antes);
    // A successful save leaves "S" here, so "N" shows that the failure restored the mark.
    EXPECT_EQ(e.texto(*declarante, "OTR_DAT"), "N");
    ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    EXPECT_EQ(e.cajas->last().text, e.mensaje(9));

    // An engine failure of the row's statement: its box, nothing written.
    e.otra->ejecutar(QStringLiteral("INSERT INTO DECLARANTES (NIF, OTR_DAT) VALUES ('%1', 'N');"
                                    "CREATE TRIGGER FALLO BEFORE INSERT ON OTROS_DATOS_CENSALES BEGIN "
                                    "SELECT RAISE(ABORT, 'fallo'); END")
                         .arg(kNif));
    // Taken again because the declarant is back, now with "N" stored.
    const QStringList antes2 = e.otra->contenido();
    e.cajas->clear();
    // Reuses the set of the first failure, whose mark is "N" again, so the row's statement is an
    // INSERT and fires the trigger. The declarant's mark must not stay changed either.
    EXPECT_FALSE(clase.booMEM_BAS(*d, "C"));
    EXPECT_EQ(e.otra->contenido(), antes2);
    EXPECT_EQ(e.texto(*declarante, "OTR_DAT"), "N");
    ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    EXPECT_EQ(e.cajas->last().title, "Error de grabación en Base de Datos ");
}

TEST_F(OtrosDatos, LoadDeleteValidationAndPrintRecords) {
    auto vacio = Coleccion::create();
    EXPECT_FALSE(clase.booBAS_MEM(vacio, declarante));
    // A load that finds no row returns false, yet leaves the collection with as many properties as
    // a new object.
    EXPECT_EQ(vacio->Count(), e.objeto("OTROSDATOS")->Count());

    auto d = datos("N", "MAYOR");
    e.poner(*otros, "OTROSDATOS", "PJEX_PAIS", QString("FRANCIA"));
    e.poner(*otros, "OTROSDATOS", "PJEX_TIPO_EST", QString("SUCURSAL"));
    e.poner(*otros, "OTROSDATOS", "PJEX_DEP_NIF", QString("FR12345678901"));
    e.poner(*otros, "OTROSDATOS", "PJEX_DEP_NOM", QString("MAISON MERE SA"));
    e.poner(*otros, "OTROSDATOS", "PJEX_DEP_PAIS", QString("FRANCIA"));
    ASSERT_TRUE(clase.booMEM_BAS(*d, "C"));

    auto cargado = e.objeto("OTROSDATOS");
    e.poner(*cargado, "OTROSDATOS", "PFTE_VIA", QString("NO SE BORRA"));
    ASSERT_TRUE(clase.booBAS_MEM(cargado, declarante));
    EXPECT_EQ(e.texto(*cargado, "PJTE_VIA"), "MAYOR");
    EXPECT_EQ(e.texto(*cargado, "PJEX_DEP_NOM"), "MAISON MERE SA");

    files::clsProcesadorFicheros &f = *G::objProcesadorFicheros;
    for (const char *tipo : {"R07", "R08", "R09"}) {
        // A new collection for each type, so Item(1), counted from 1, is the record just built.
        Coleccion registros;
        ASSERT_TRUE(clase.booMEM_IMP(*cargado, registros, tipo));
        ASSERT_EQ(registros.Count(), 1);
        EXPECT_EQ(f.strFTO_ExtraerCampo(registros.Item(1).toString(), "TIPO_REG", {}, 0, tipo), tipo);
    }
    Coleccion r09;
    ASSERT_TRUE(clase.booMEM_IMP(*cargado, r09, "R09"));
    for (const auto &[campo, valor] :
         {std::pair{"PJEX_TIPO_EST", "SUCURSAL"}, std::pair{"PJEX_DEP_NIF", "FR12345678901"},
          std::pair{"PJEX_DEP_NOM", "MAISON MERE SA"}, std::pair{"PJEX_DEP_PAIS", "FRANCIA"}})
        EXPECT_EQ(f.strFTO_ExtraerCampo(r09.Item(1).toString(), campo, {}, 0, "R09").trimmed(), valor) << campo;
    // An unknown record type is refused and adds no record.
    Coleccion ninguno;
    EXPECT_FALSE(clase.booMEM_IMP(*cargado, ninguno, "R99"));
    EXPECT_EQ(ninguno.Count(), 0);

    e.cajas->clear();
    // A marker value: validation has to replace it with a property when it refuses the object,
    // here one still at its defaults.
    QString propiedad = "ANTES";
    auto invalido = e.conjunto({{"DECLARANTE", declarante}, {"OTROSDATOS", e.objeto("OTROSDATOS")}});
    EXPECT_FALSE(clase.booValidar(*invalido, propiedad, "C"));
    EXPECT_NE(propiedad, "ANTES");
    ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    EXPECT_EQ(e.cajas->last().title, "Orbeldia");

    e.cajas->clear();
    ASSERT_TRUE(clase.booELIMINAR(cargado, declarante, "C")) << e.cajasTexto();
    // Nothing after the bar: the stored value is gone and the mark is back to "N", as it must be
    // in memory too.
    EXPECT_EQ(guardado(), QStringList{"N|"});
    EXPECT_EQ(e.texto(*declarante, "OTR_DAT"), "N");
}
