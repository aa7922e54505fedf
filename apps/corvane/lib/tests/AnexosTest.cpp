// The record classes of the repeating annexes (partners, participants,
// attribution entities, activities abroad) over copies of the staged
// databases, each behaviour as one table over the four classes.

#include "EntornoPrograma.h"

#include "core/Currency.h"
#include "corvane/lib/clsActividadFuera.h"
#include "corvane/lib/clsEntidad.h"
#include "corvane/lib/clsParticipe.h"
#include "corvane/lib/clsSocio.h"

#include <QLocale>
#include <functional>

using namespace corvane_test;
using core::Currency;

namespace {

// The declaration under test. Rows that a test stores for NIF A58818501 and declaration "OTRA"
// belong to someone else and must survive what is done to this one.
constexpr const char *kDeclarante = "B12345674";
constexpr const char *kDeclaracion = "ALTA";

// One class of the family, its names and its members.
struct Clase {
    const char *objeto, *clave, *nombre;  // key property, a text property of its own
    // Column names differ between the tables (NIF_DEC in SOCIOS, DEC_NIF in ENT_REG_AT_REN), so
    // the helpers build their SQL from these instead of fixed text.
    const char *tabla, *columnaClave, *columnaNif, *columnaDeclaracion;
    const char *conPersona;  // the person connection's table, or null
    // Number of the message expected when the record is already in the declaration.
    int mensaje;
    const char *clavePrueba;
    // Set by miembros(), for the class the names are of.
    std::function<bool(Coleccion &)> nuevo{};
    // Loading and deleting take three pointers of the same type, in the order values, declaration,
    // declarant; a swap would compile without complaint.
    std::function<bool(ColeccionPtr, ColeccionPtr, ColeccionPtr, QString)> cargar{};
    std::function<bool(Coleccion &, bool, bool, QString)> grabar{};
    std::function<bool(ColeccionPtr, ColeccionPtr, ColeccionPtr, QString)> eliminar{};
    std::function<bool(Coleccion &, QString &, QString)> validar{};
    std::function<bool(const Coleccion &, Coleccion &)> imprimir{};
};

template <class C>
void miembros(Clase &c) {
    // One instance per table row, held by the lambdas through the shared pointer, so it lives as
    // long as any copy of the Clase does.
    auto clase = std::make_shared<C>();
    c.nuevo = [clase](Coleccion &v) { return clase->booNUEVO(v); };
    c.cargar = [clase](ColeccionPtr v, ColeccionPtr d, ColeccionPtr t, QString k) {
        return clase->booBAS_MEM(v, d, t, k);
    };
    c.eliminar = [clase](ColeccionPtr v, ColeccionPtr d, ColeccionPtr t, QString i) {
        return clase->booELIMINAR(v, d, t, i);
    };
    c.validar = [clase](Coleccion &d, QString &p, QString i) { return clase->booValidar(d, p, i); };
    c.imprimir = [clase](const Coleccion &v, Coleccion &r) { return clase->booMEM_IMP(v, r); };
    // clsActividadFuera has no person row and its booMEM_BAS takes one flag less. The branch must
    // be chosen at compile time, since the call in the other branch would not compile for it; the
    // wrapper drops the person flag so that tests can call the four classes alike.
    if constexpr (std::is_same_v<C, corvane::clsActividadFuera>)
        c.grabar = [clase](Coleccion &d, bool alta, bool, QString i) { return clase->booMEM_BAS(d, alta, i); };
    else
        c.grabar = [clase](Coleccion &d, bool alta, bool persona, QString i) {
            return clase->booMEM_BAS(d, alta, persona, i);
        };
}

std::vector<Clase> clases() {
    std::vector<Clase> out = {
        {"SOCIO", "NIF", "NOM", "SOCIOS", "NIF", "NIF_DEC", "NOMBRE_DEC", "PERSONAS", 5, "B1234567X"},
        {"PARTICIPE", "NIF", "NOM", "PARTICIPES", "NIF", "NIF_DEC", "NOMBRE_DEC", "PERSONAS", 4, "B1234567X"},
        {"ENTIDAD", "ENT_NIF", "ENT_NOMBRE", "ENT_REG_AT_REN", "ENT_NIF", "DEC_NIF", "DEC_NOMBRE", "PERSONAS", 7,
         "B1234567X"},
        {"ACTIVIDAD", "AE_EPI", "AE_DES", "AE_FUERA_TKV", "EPIGRAFE", "DEC_NIF", "DEC_NOMBRE", nullptr, 6, "165940"},
    };
    // The index ties each class to its row above, and tests also pick classes by it: 0 partner, 1
    // participant, 2 entity, 3 activity. A new row belongs at the end.
    miembros<corvane::clsSocio>(out[0]);
    miembros<corvane::clsParticipe>(out[1]);
    miembros<corvane::clsEntidad>(out[2]);
    miembros<corvane::clsActividadFuera>(out[3]);
    return out;
}

class Anexos : public ::testing::Test {
protected:
    // Runs anew for each test, so a test starts with its own environment and a declarant and
    // declaration that carry just their keys.
    Anexos() {
        declarante = e.objeto("DECLARANTE");
        e.poner(*declarante, "DECLARANTE", "NIF", QString(kDeclarante));
        declaracion = e.objeto("DECLARACION");
        e.poner(*declaracion, "DECLARACION", "NOMBRE_DECLARACION", QString(kDeclaracion));
    }
    // A new record of the class with its key and name, in a data set.
    ColeccionPtr datos(const Clase &c, const QString &clave, const QString &nombre) {
        // Kept in the fixture as well as in the data set, so a test can change the record after
        // the set is built and the class sees the change.
        valores = e.objeto(c.objeto);
        e.poner(*valores, c.objeto, c.clave, clave);
        e.poner(*valores, c.objeto, c.nombre, nombre);
        return e.conjunto({{"DECLARANTE", declarante}, {"DECLARACION", declaracion}, {c.objeto, valores}});
    }
    // Writes the row with plain SQL instead of the class under test, so a fault in saving cannot
    // hide one in loading or deleting.
    void guardarRelacion(const Clase &c, const QString &clave, const char *declaracionNombre = kDeclaracion,
                         const char *nif = kDeclarante) {
        e.otra->ejecutar(
            QStringLiteral("INSERT INTO [%1] ([%2], [%3], [%4]) VALUES ('%5', '%6', '%7')")
                .arg(c.tabla, c.columnaClave, c.columnaNif, c.columnaDeclaracion, clave, nif, declaracionNombre));
    }
    void guardarPersona(const QString &nif, const QString &nombre) {
        e.otra->ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOM) VALUES ('%1', '%2')").arg(nif, nombre));
    }
    // The stored keys in order, joined by commas; an empty text means that the table has no rows.
    QString filas(const Clase &c) {
        return e.otra->filas(QStringLiteral("SELECT [%1] FROM [%2] ORDER BY 1").arg(c.columnaClave, c.tabla)).join(',');
    }

    EntornoPrograma e;
    ColeccionPtr declarante, declaracion, valores;
};

}  // namespace

TEST_F(Anexos, LoadLooksTheTrimmedUpperCaseKeyUpAndStopsAtTheFirstMissingRow) {
    for (const Clase &c : clases()) {
        SCOPED_TRACE(c.objeto);
        // Three of the classes use the same test NIF, so a person left by the previous round would
        // spoil the check for a missing person row.
        e.otra->ejecutar("DELETE FROM PERSONAS");
        const QString clave = c.clavePrueba;
        const QString tecleada = "  " + clave.toLower() + " ";
        auto v = e.objeto(c.objeto);
        e.poner(*v, c.objeto, c.nombre, QString("ANTERIOR"));
        // A blank key is no failed search: the load gives true and leaves an empty record.
        EXPECT_TRUE(c.cargar(v, declaracion, declarante, "   "));
        EXPECT_EQ(e.texto(*v, c.nombre), "");  // the old values are discarded

        if (c.conPersona) {
            // A false result still changes the values: the key is already there, trimmed and in
            // upper case, so "  b1234567x " comes back as "B1234567X".
            EXPECT_FALSE(c.cargar(v, declaracion, declarante, tecleada));  // no person row
            EXPECT_EQ(e.texto(*v, c.clave), clave);
            guardarPersona(clave, "PEPE PEREZ");
            // The person is read before the relation, so the name has arrived although the load as
            // a whole fails.
            EXPECT_FALSE(c.cargar(v, declaracion, declarante, tecleada));  // person, no relation row
            EXPECT_EQ(e.texto(*v, c.nombre), "PEPE PEREZ");
        } else {
            EXPECT_FALSE(c.cargar(v, declaracion, declarante, tecleada));
        }
        guardarRelacion(c, clave);
        // An activity has its description in its own row, so the name the last check expects is
        // put there and not in PERSONAS.
        if (!c.conPersona) e.otra->ejecutar("UPDATE AE_FUERA_TKV SET AE_DES = 'PEPE PEREZ'");
        EXPECT_TRUE(c.cargar(v, declaracion, declarante, tecleada)) << e.cajasTexto();
        EXPECT_EQ(e.texto(*v, c.clave), clave);
        EXPECT_EQ(e.texto(*v, c.nombre), "PEPE PEREZ");
    }
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(Anexos, ANewRecordOfAKnownPersonUpdatesThePersonThenInsertsTheRelation) {
    corvane::B_Degub::ActivarDepuracion(true);
    for (const Clase &c : clases()) {
        SCOPED_TRACE(c.objeto);
        // Emptied per class, because the checks below count exactly one debug window for the save.
        e.depuraciones.clear();
        if (c.conPersona) guardarPersona(c.clavePrueba, "NOMBRE ANTIGUO");
        auto d = datos(c, c.clavePrueba, "NOMBRE NUEVO");
        // New relation, known person: the flags true and false must give an UPDATE of PERSONAS
        // followed by an INSERT into the annex table. The activity ignores the second flag and
        // gives the INSERT alone.
        ASSERT_TRUE(c.grabar(*d, true, false, "C")) << e.cajasTexto();
        EXPECT_EQ(filas(c), c.clavePrueba);
        ASSERT_EQ(e.depuraciones.size(), 1u);
        EXPECT_EQ(e.depuraciones[0].titulo, "SQL");
        EXPECT_EQ(e.depuraciones[0].mensaje,
                  QString(c.objeto) == "SOCIO" ? "SQL para grabar el Socio" : "SQL para grabar el Declarante");
        const QStringList &sql = e.depuraciones[0].textos;
        if (c.conPersona) {
            ASSERT_EQ(sql.size(), 2);
            EXPECT_TRUE(sql[0].startsWith("UPDATE") && sql[0].contains("PERSONAS")) << sql[0].toStdString();
            EXPECT_TRUE(sql[1].startsWith("INSERT") && sql[1].contains(c.tabla)) << sql[1].toStdString();
            EXPECT_EQ(e.otra->valor(QStringLiteral("SELECT NOM FROM PERSONAS WHERE NIF = '%1'").arg(c.clavePrueba)),
                      "NOMBRE NUEVO");
        } else {
            ASSERT_EQ(sql.size(), 1);
            EXPECT_TRUE(sql[0].startsWith("INSERT")) << sql[0].toStdString();
        }
        // The next class stores the same NIF under the old name again and must not find this
        // round's person.
        e.otra->ejecutar("DELETE FROM PERSONAS");
    }
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(Anexos, AFailedSaveLeavesBothTablesAsTheyWereAndSaysWhyOnce) {
    for (const Clase &c : clases()) {
        SCOPED_TRACE(c.objeto);
        // A fresh environment per class, because the stored rows and the trigger of the last case
        // would otherwise carry over. The fixture's declarant and declaration are rebuilt from it
        // for the same reason.
        EntornoPrograma local;
        declarante = local.objeto("DECLARANTE");
        local.poner(*declarante, "DECLARANTE", "NIF", QString(kDeclarante));
        declaracion = local.objeto("DECLARACION");
        local.poner(*declaracion, "DECLARACION", "NOMBRE_DECLARACION", QString(kDeclaracion));
        const auto nuevo = [&](const QString &clave) {
            valores = local.objeto(c.objeto);
            local.poner(*valores, c.objeto, c.clave, clave);
            local.poner(*valores, c.objeto, c.nombre, QString("OTRO NOMBRE"));
            return local.conjunto({{"DECLARANTE", declarante}, {"DECLARACION", declaracion}, {c.objeto, valores}});
        };
        // Two stored persons: the test key, which also gets a relation row below, and A58818501,
        // which has none. The cases choose between them to hit a duplicate or a missing row.
        local.otra->ejecutar(
            QStringLiteral("INSERT INTO PERSONAS (NIF, NOM) VALUES ('%1', 'GUARDADA'), ('A58818501', 'SIN RELACION')")
                .arg(c.clavePrueba));
        local.otra->ejecutar(QStringLiteral("INSERT INTO [%1] ([%2], [%3], [%4]) VALUES ('%5', '%6', '%7')")
                                 .arg(c.tabla, c.columnaClave, c.columnaNif, c.columnaDeclaracion, c.clavePrueba,
                                      kDeclarante, kDeclaracion));
        struct Caso {
            const char *name, *clave;
            // The first two are the flags passed to the save; the third leaves the case out for
            // the class without a person row.
            bool alta, altaPersona, soloConPersona;
            const char *trigger;
            QString title, text;
        };
        // The activity key is a heading and not a NIF, so it needs a second key of its own that
        // has no stored row.
        const QString otraClave = c.conPersona ? "A58818501" : "164100";
        // In the first case the person row is there to be updated and the relation insert then
        // collides, so the stored name "GUARDADA" must come back. The second inserts a person that
        // exists, the third updates a relation that does not. The last has no expected text, so
        // its box is checked by title alone.
        const Caso casos[] = {
            {"already in the declaration", c.clavePrueba, true, false, false, nullptr, "Orbeldia",
             local.mensaje(c.mensaje)},
            {"person stored meanwhile", "A58818501", true, true, true, nullptr, "Orbeldia", local.mensaje(8)},
            {"relation deleted elsewhere", "A58818501", false, false, false, nullptr, "Orbeldia", local.mensaje(9)},
            {"second statement fails",
             "A58818501",
             true,
             false,
             false,
             "INSERT",
             "Error de grabación en Base de Datos ",
             {}},
        };
        for (const Caso &k : casos) {
            SCOPED_TRACE(k.name);
            if (k.soloConPersona && !c.conPersona) continue;
            // The trigger stays in the database once created, which is why the case that needs it
            // stands last: an earlier place would make the inserts of later cases fail for the
            // wrong reason.
            if (k.trigger)
                local.otra->ejecutar(QStringLiteral("CREATE TRIGGER FALLO BEFORE INSERT ON [%1] BEGIN "
                                                    "SELECT RAISE(ABORT, 'fallo'); END")
                                         .arg(c.tabla));
            // Taken after the trigger exists and right before the save, so a difference afterwards
            // can come only from the save itself.
            const QStringList antes = local.otra->contenido();
            local.cajas->clear();
            // Person classes use the key of the case. For the activity, its own test key 165940
            // passes through, while A58818501 is replaced by 164100.
            auto d = nuevo(c.conPersona ? QString(k.clave) : (QString(k.clave) == c.clavePrueba ? k.clave : otraClave));
            EXPECT_FALSE(c.grabar(*d, k.alta, k.altaPersona, "C"));
            EXPECT_EQ(local.otra->contenido(), antes);
            ASSERT_EQ(local.cajas->count(), 1) << local.cajasTexto();
            EXPECT_EQ(local.cajas->last().title, k.title);
            if (!k.text.isEmpty()) {
                EXPECT_EQ(local.cajas->last().text, k.text);
            }
        }
    }
}

TEST_F(Anexos, DeleteKeepsAPersonUsedElsewhereAndTakesBothRowsOtherwise) {
    // Each statement makes the person used in one other place, under another declarant where the
    // table has one; the null entry stands for no other use. With three person classes this gives
    // 18 rounds.
    const char *otros[] = {
        "INSERT INTO PARTICIPES (NIF, NIF_DEC, NOMBRE_DEC) VALUES ('%1', 'A58818501', 'OTRA')",
        "INSERT INTO REPRESENTANTES (NIF_DEC, NIF) VALUES ('A58818501', '%1')",
        "INSERT INTO DECLARANTES (NIF) VALUES ('%1')",
        "INSERT INTO ENT_REG_AT_REN (DEC_NIF, DEC_NOMBRE, ENT_NIF) VALUES ('A58818501', 'OTRA', '%1')",
        "INSERT INTO SOCIOS (NIF, NIF_DEC, NOMBRE_DEC) VALUES ('%1', 'A58818501', 'OTRA')",
        nullptr,
    };
    for (const Clase &c : clases()) {
        if (!c.conPersona) continue;
        for (const char *otro : otros) {
            SCOPED_TRACE(std::string(c.objeto) + ": " + (otro ? otro : "used nowhere else"));
            // Clears the five tables the statements above write to or depend on, so that one use
            // at most is in force in a round.
            e.otra->ejecutar(
                "DELETE FROM PERSONAS; DELETE FROM PARTICIPES; DELETE FROM REPRESENTANTES;"
                "DELETE FROM DECLARANTES; DELETE FROM ENT_REG_AT_REN; DELETE FROM SOCIOS");
            guardarPersona(c.clavePrueba, "PEPE PEREZ");
            guardarRelacion(c, c.clavePrueba);
            if (otro) e.otra->ejecutar(QString::fromUtf8(otro).arg(c.clavePrueba));
            auto v = Coleccion::create();
            ASSERT_TRUE(c.cargar(v, declaracion, declarante, c.clavePrueba));
            EXPECT_TRUE(c.eliminar(v, declaracion, declarante, "C")) << e.cajasTexto();
            // Counts this declarant's rows alone: when the other use lies in the same table, as a
            // partner of "OTRA" does for SOCIO, that row has to remain.
            EXPECT_EQ(e.otra->valor(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [%2] = '%3'")
                                        .arg(c.tabla, c.columnaNif, kDeclarante)),
                      "0");
            EXPECT_EQ(
                e.otra->valor(QStringLiteral("SELECT COUNT(*) FROM PERSONAS WHERE NIF = '%1'").arg(c.clavePrueba)),
                otro ? "1" : "0");
            // A row already gone is no error.
            EXPECT_TRUE(c.eliminar(v, declaracion, declarante, "C")) << e.cajasTexto();
        }
    }
    // The activity has no person to keep or delete, so it is checked apart, with its single row.
    const Clase actividad = clases()[3];
    guardarRelacion(actividad, "165940");
    auto v = Coleccion::create();
    ASSERT_TRUE(actividad.cargar(v, declaracion, declarante, "165940"));
    EXPECT_TRUE(actividad.eliminar(v, declaracion, declarante, "C"));
    EXPECT_EQ(filas(actividad), "");
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(Anexos, TheDebugWindowListsTheStatementsAlsoAfterAFailedGeneration) {
    corvane::B_Degub::ActivarDepuracion(true);
    for (const Clase &c : clases()) {
        SCOPED_TRACE(c.objeto);
        e.depuraciones.clear();
        e.cajas->clear();
        // Without the declaration in the data set the annex row cannot be generated.
        auto v = e.objeto(c.objeto);
        e.poner(*v, c.objeto, c.clave, QString(c.clavePrueba));
        // The person statement needs no declaration and is generated first, so one text is listed
        // before the annex row fails; the activity lists none. The database must be unchanged even
        // so.
        auto d = e.conjunto({{"DECLARANTE", declarante}, {c.objeto, v}});
        const QStringList antes = e.otra->contenido();
        EXPECT_FALSE(c.grabar(*d, true, true, "C"));
        EXPECT_EQ(e.otra->contenido(), antes);
        ASSERT_EQ(e.depuraciones.size(), 1u);
        EXPECT_EQ(e.depuraciones[0].titulo, "SQL");
        EXPECT_EQ(e.depuraciones[0].textos.size(), c.conPersona ? 1 : 0);

        e.depuraciones.clear();
        // Deleting gets the declaration as its own argument, so generation succeeds here. No such
        // rows are stored, and the result is still true.
        EXPECT_TRUE(c.eliminar(v, declaracion, declarante, "C"));
        ASSERT_EQ(e.depuraciones.size(), 1u);
        EXPECT_EQ(e.depuraciones[0].mensaje, "SQL para borrar el Declarante");
        EXPECT_EQ(e.depuraciones[0].textos.size(), c.conPersona ? 2 : 1);
    }
}

TEST_F(Anexos, ValidationShowsOneWarningAndHandsTheFirstPropertyBack) {
    const Clase socio = clases()[0];
    auto d = datos(socio, "12345678Z", "GARCIA LOPEZ JUAN");
    // Completes a record that passes, so the failure below can come only from the name that is
    // changed there.
    e.poner(*valores, "SOCIO", "CUOTA_PAR", Currency::fromUnits(100));
    // A marker text: after a valid check it must still be there, which shows that the property is
    // written on failure alone.
    QString propiedad = "ANTES";
    EXPECT_TRUE(socio.validar(*d, propiedad, "C"));
    EXPECT_EQ(propiedad, "ANTES");
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();

    e.poner(*valores, "SOCIO", "NOM", QString("GARCIA"));
    EXPECT_FALSE(socio.validar(*d, propiedad, "C"));
    EXPECT_EQ(propiedad, "NOM");
    ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    EXPECT_EQ(e.cajas->last().title, "Orbeldia");
    EXPECT_EQ(e.cajas->last().icon, platform::Icon::Warning);
}

TEST_F(Anexos, TheShareIsPrintedAsTheDigitsOfItsCentsWhateverTheLocale) {
    const Clase socio = clases()[0];
    const Clase participe = clases()[1];
    struct Caso {
        const char *cuota, *campo;
    };
    // The field holds the cents in five digits with leading zeros: 25.50 is 2550 and prints
    // "02550". Further decimals are rounded: 12.3456 is 1234.56 cents and prints "01235", and
    // 99.999 becomes "10000".
    const Caso casos[] = {{"25.50", "02550"}, {"0", "00000"},      {"100", "10000"},
                          {"0.05", "00005"},  {"99.999", "10000"}, {"12.3456", "01235"}};
    files::clsProcesadorFicheros &f = *G::objProcesadorFicheros;
    // de_DE writes a decimal comma, so a conversion that went through locale text would show up
    // here.
    for (const char *locale : {"C", "en_US", "de_DE"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
        for (const Clase *c : {&socio, &participe}) {
            for (const Caso &k : casos) {
                SCOPED_TRACE(std::string(locale) + " " + c->objeto + " " + k.cuota);
                auto v = e.objeto(c->objeto);
                Currency cuota;
                ASSERT_TRUE(Currency::tryParse(k.cuota, &cuota));
                e.poner(*v, c->objeto, "CUOTA_PAR", cuota);
                Coleccion registros;
                ASSERT_TRUE(c->imprimir(*v, registros)) << e.cajasTexto();
                ASSERT_EQ(registros.Count(), 1);
                const QString tipo = QString(c->objeto) == "SOCIO" ? "R12" : "R13";
                EXPECT_EQ(f.strFTO_ExtraerCampo(registros.Item(1).toString(), "CUOTA_PAR", {}, 0, tipo), k.campo);
            }
        }
    }
    // The default locale belongs to the whole process and would reach the tests that run
    // afterwards.
    QLocale::setDefault(QLocale::c());

    auto negativo = e.objeto("SOCIO");
    e.poner(*negativo, "SOCIO", "CUOTA_PAR", Currency::fromUnits(-25));
    Coleccion registros;
    // An entry from before the call, to show that a refused negative share adds no record and
    // leaves the list as it was.
    registros.Add(QString("ANTERIOR"));
    EXPECT_FALSE(socio.imprimir(*negativo, registros));
    EXPECT_EQ(EntornoPrograma::textos(registros), QStringList{"ANTERIOR"});
    ASSERT_EQ(e.cajas->count(), 1);
    EXPECT_EQ(e.cajas->last().title, "MEM -> IMP (Socio)");
}

TEST_F(Anexos, APrintRecordUnpacksIntoTheRecordsValues) {
    files::clsProcesadorFicheros &f = *G::objProcesadorFicheros;
    const Clase socio = clases()[0];
    auto v = e.objeto("SOCIO");
    e.poner(*v, "SOCIO", "NIF", QString("12345678Z"));
    e.poner(*v, "SOCIO", "NOM", QString("GARCIA LOPEZ JUAN"));
    e.poner(*v, "SOCIO", "MUN", QString("GETXO"));
    e.poner(*v, "SOCIO", "COD_PRO", int32_t(48));
    e.poner(*v, "SOCIO", "CUOTA_PAR", Currency::fromUnits(40));
    Coleccion registros;
    ASSERT_TRUE(socio.imprimir(*v, registros));
    Coleccion campos;
    ASSERT_TRUE(f.booFTO_MAP(registros.Item(1).toString(), campos));
    QStringList leidos;
    for (const Variant &item : campos) {
        const auto c = item.as<Coleccion>();
        // Fields never set come out blank and are dropped, so the comparison below holds just the
        // five values given, in the order of the record. The share of 40 reads "04000".
        const QString valor = c->Item("VALOR").toString().trimmed();
        if (!valor.isEmpty()) leidos << c->Item("PROPIEDAD").toString() + "=" + valor;
    }
    EXPECT_EQ(leidos,
              (QStringList{"NIF=12345678Z", "NOM=GARCIA LOPEZ JUAN", "MUN=GETXO", "COD_PRO=48", "CUOTA_PAR=04000"}));

    const Clase participe = clases()[1];
    // The mark "_" must print as a blank, while "S" and "N" print as themselves.
    for (const auto &[marca, campo] : {std::pair{"_", " "}, std::pair{"S", "S"}, std::pair{"N", "N"}}) {
        auto p = e.objeto("PARTICIPE");
        e.poner(*p, "PARTICIPE", "PFC_IRPF", QString(marca));
        Coleccion r;
        ASSERT_TRUE(participe.imprimir(*p, r));
        EXPECT_EQ(f.strFTO_ExtraerCampo(r.Item(1).toString(), "PFC_IRPF", {}, 0, "R13"), campo) << marca;
    }
    // Held in a variable because the loop takes addresses of its elements, which have to stay
    // alive while it runs.
    const std::vector<Clase> todas = clases();
    for (const Clase *c : {&todas[2], &todas[3]}) {
        Coleccion r;
        // New records without a key or name must print too; the record type tells entity (R15)
        // from activity (R14).
        ASSERT_TRUE(c->imprimir(*e.objeto(c->objeto), r)) << c->objeto;
        EXPECT_EQ(f.strFTO_ExtraerCampo(r.Item(1).toString(), "TIPO_REG", {}, 0, {}),
                  QString(c->objeto) == "ENTIDAD" ? "R15" : "R14");
    }
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}
