// The participant's regime marks and instalment rule, the activity-abroad
// screen's heading, and the installed bindings of the item screens.

#include "Elementos.h"

#include "corvane/lib/clsActividadFuera.h"
#include "corvane/lib/clsParticipe.h"

namespace {

using namespace corvane_forms_test;
using core::Coleccion;
using core::ColeccionPtr;

// Drives the F_PARTICIPE and F_ACT_ECON dialogs through abrirElemento, whose callback types,
// answers and accepts while the screen is open; the checks after it read DatosGrabados of the
// returned form and the table rows. Two fixtures supply loaders that fill a collection with
// booBAS_MEM from the declaration and declarant in datos; handing that collection to abrirElemento
// opens a stored item, where nullptr opens a new one. Tests that need other declaration answers
// change datos before they open the screen. The last test opens no screen and compares the
// installed binding tables with one another.
class PantallaParticipe : public PantallaElemento {
protected:
    // A failed load is recorded with EXPECT because gtest's ASSERT cannot be used in a function
    // that returns a value. The collection is returned even then, so the caller goes on with
    // whatever was loaded.
    ColeccionPtr cargado(const QString &nif) {
        auto item = Coleccion::create();
        EXPECT_TRUE(corvane::clsParticipe().booBAS_MEM(item, datos->Item("DECLARACION").as<Coleccion>(),
                                                       datos->Item("DECLARANTE").as<Coleccion>(), nif))
            << cajas();
        return item;
    }
};

// An "S" in IVA_RS_REN has to show as "X" in box 19 and be stored as "X" in RS_REN. The second
// half changes the answer to "N" and reopens the row that holds "X": the declaration must win over
// the stored mark.
TEST_F(PantallaParticipe, TheMarksFollowTheDeclarationsAnswersBothWays) {
    datos = declaracion(kEmpresa, "DEC2", [this](Coleccion &d) { p.poner(d, "DECLARACION", "IVA_RS_REN", "S"); });
    auto f = abrirElemento("F_PARTICIPE", "PARTICIPE", nullptr, [&](QDialog &f) {
        EXPECT_EQ(txt(f, 19)->Text(), "X");
        EXPECT_EQ(txt(f, 20)->Text(), "N");
        // The mark boxes 15 to 22 are closed to typing, since their content follows from the
        // declaration.
        for (int i = 15; i <= 22; ++i) EXPECT_FALSE(txt(f, i)->isEnabled()) << i;
        teclear(f, 0, "11111111H");
        teclear(f, 1, "PARTICIPE UNO GOMEZ");
        sino(f, 0)->si()->click();
        cmd(f, 0)->click();
    });
    ASSERT_TRUE(f->DatosGrabados) << cajas();
    EXPECT_EQ(p.valor("SELECT RS_REN FROM PARTICIPES WHERE NIF = '11111111H'"), "X");
    // The regime renounced no longer: reopened, the mark goes with it.
    p.poner(*datos->Item("DECLARACION").as<Coleccion>(), "DECLARACION", "IVA_RS_REN", "N");
    f = abrirElemento("F_PARTICIPE", "PARTICIPE", cargado("11111111H"), [&](QDialog &f) {
        EXPECT_EQ(txt(f, 19)->Text(), "N");
        cmd(f, 0)->click();
    });
    ASSERT_TRUE(f->DatosGrabados) << cajas();
    EXPECT_EQ(p.valor("SELECT RS_REN FROM PARTICIPES WHERE NIF = '11111111H'"), "N");
}

TEST_F(PantallaParticipe, OnlyAHomeProvinceParticipantWhoExercisesAnswersTheInstalments) {
    struct Caso {
        const char *provincia;
        const char *ejerce;  // "S", "N" or "_" (not answered)
        bool habilitado;
        const char *valor;
    };
    // An unanswered exercise question ("_") leaves the instalment answer open just as "S" does; an
    // explicit "N" shuts it. Another province or a blank one shuts it whatever was answered. The
    // last column is "S" where the test could give that answer and "N" where it could not.
    const Caso casos[] = {
        {"VARNESIA", "S", true, "S"}, {"VARNESIA", "_", true, "S"}, {"VARNESIA", "N", false, "N"},
        {"MADRID", "S", false, "N"},  {"", "S", false, "N"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.provincia) + " " + c.ejerce);
        abrirElemento("F_PARTICIPE", "PARTICIPE", nullptr, [&](QDialog &f) {
            // A new participant has no province yet.
            EXPECT_FALSE(habilitado(sino(f, 1)));
            EXPECT_EQ(sino(f, 1)->Text(), "N");
            // The province goes first, so that the exercise answer is given on a screen where the
            // instalment question may already be enabled.
            teclear(f, 9, c.provincia);
            if (c.ejerce == std::string("S")) sino(f, 0)->si()->click();
            if (c.ejerce == std::string("N")) sino(f, 0)->no()->click();
            // Answering is skipped on a disabled question, which must then still read "N". The
            // enabled state itself is checked on the next line, so a wrong rule cannot slip past
            // this condition.
            if (habilitado(sino(f, 1))) responder(sino(f, 1), "S");
            EXPECT_EQ(habilitado(sino(f, 1)), c.habilitado);
            EXPECT_EQ(sino(f, 1)->Text(), c.valor);
        });
    }
    // Exercising again enables the answer at once, still "N".
    abrirElemento("F_PARTICIPE", "PARTICIPE", nullptr, [&](QDialog &f) {
        // Another spelling of the home province, in lower case: the rule has to work on the
        // province recognised and not on the letters typed.
        teclear(f, 9, "varnasca");
        sino(f, 0)->no()->click();
        EXPECT_FALSE(habilitado(sino(f, 1)));
        responder(sino(f, 0), "S");
        EXPECT_TRUE(habilitado(sino(f, 1)));
        EXPECT_EQ(sino(f, 1)->Text(), "N");
    });
    // The answer is disabled and put to "N" silently; no case may have raised a message.
    EXPECT_EQ(p.boxes->count(), 0) << cajas();
}

class PantallaActividadFuera : public PantallaElemento {
protected:
    ColeccionPtr cargada(const QString &epigrafe) {
        auto item = Coleccion::create();
        EXPECT_TRUE(corvane::clsActividadFuera().booBAS_MEM(item, datos->Item("DECLARACION").as<Coleccion>(),
                                                            datos->Item("DECLARANTE").as<Coleccion>(), epigrafe))
            << cajas();
        return item;
    }
    // The three arguments are placed by a single arg call, so a "%" in one value is not taken for
    // another place marker. The condition names the declarant and heading but no declaration, so a
    // test should keep a heading in a single declaration for the row read to be definite.
    QString fila(const QString &campo, const QString &epigrafe) {
        return p.valor(QStringLiteral("SELECT [%1] FROM AE_FUERA_TKV WHERE DEC_NIF = '%2' AND EPIGRAFE = '%3'")
                           .arg(campo, kEmpresa, epigrafe));
    }
};

TEST_F(PantallaActividadFuera, TheDeclarationsMainActivityIsProposedOnlyForAFirstActivityOfAStart) {
    struct Caso {
        const char *inicio;
        bool primera, propuesta;
    };
    // The three answers crossed with first and not first. One pair of the six, "S" with a first
    // activity, leads to a proposal.
    const Caso casos[] = {{"S", true, true},   {"N", true, false},  {"_", true, false},
                          {"S", false, false}, {"N", false, false}, {"_", false, false}};
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.inicio) + (c.primera ? " first" : ""));
        // The counter names the declarations P0 to P5, one for each case. They all carry the same
        // heading, description and date, so an empty screen can be due to nothing but the start
        // answer or the first-activity argument.
        datos = declaracion(kEmpresa, QStringLiteral("P%1").arg(n++), [&](Coleccion &d) {
            p.poner(d, "DECLARACION", "COM_INI_EFEC", QString::fromLatin1(c.inicio));
            p.poner(d, "DECLARACION", "EPI_COD", 165940);
            p.poner(d, "DECLARACION", "EPI_PAN", "165940");
            p.poner(d, "DECLARACION", "EPI_DES", "LIBROS");
            p.poner(d, "DECLARACION", "INI_FECHA", "01-02-2026");
        });
        auto f = abrirElemento(
            "F_ACT_ECON", "ACTIVIDAD", nullptr,
            [&](QDialog &f) {
                EXPECT_FALSE(txt(f, 1)->isEnabled());
                EXPECT_EQ(txt(f, 0)->Text(), c.propuesta ? "165940" : "");
                EXPECT_EQ(txt(f, 1)->Text(), c.propuesta ? "LIBROS" : "");
                EXPECT_EQ(txt(f, 2)->Text(), c.propuesta ? "01-02-2026" : "");
                if (c.propuesta) cmd(f, 0)->click();
            },
            "C", c.primera);
        // The other cases were not accepted, so there is no saved object or row to look at.
        if (!c.propuesta) continue;
        // The proposed activity keeps its heading number; the code box
        // shows the printed code.
        ASSERT_TRUE(f->DatosGrabados) << cajas();
        EXPECT_EQ(de(f->DatosGrabados, "ACTIVIDAD", "AE_EPI"), "165940");
        EXPECT_EQ(p.valor("SELECT AE_EPI_PAN FROM AE_FUERA_TKV WHERE EPIGRAFE = '165940'"), "165940");
    }
}

TEST_F(PantallaActividadFuera, TheHeadingNumberComesFromTypedDigitsOrThePickList) {
    abrirElemento("F_ACT_ECON", "ACTIVIDAD", nullptr, [&](QDialog &f) {
        // A heading that is not found leaves the description empty, which also shows that the next
        // description comes from the lookup.
        teclear(f, 0, "999999");
        EXPECT_EQ(txt(f, 1)->Text(), "");
        teclear(f, 0, "165940");
        EXPECT_EQ(txt(f, 1)->Text(), "MINORISTA DE LIBROS, PRENSA Y PAPELERÍA");
        // Zeros or nothing keep the heading number typed before.
        teclear(f, 0, "000000");
        EXPECT_EQ(txt(f, 1)->Text(), "MINORISTA DE LIBROS, PRENSA Y PAPELERÍA");
        teclear(f, 0, "");
        EXPECT_EQ(txt(f, 1)->Text(), "MINORISTA DE LIBROS, PRENSA Y PAPELERÍA");
        // A heading of section 4 prints no code.
        elegir(w<QPushButton>(f, "cmdL_2"), "490000");
        EXPECT_EQ(tituloLista.trimmed(), QString::fromUtf8("Epígrafes"));
        // The printed code "000000" is not the heading: the row is stored under 490000, and the
        // checks after the save look it up by that number.
        EXPECT_EQ(txt(f, 0)->Text(), "000000");
        EXPECT_EQ(txt(f, 1)->Text(), "OTRAS ACTIVIDADES");
        cmd(f, 0)->click();
    });
    EXPECT_EQ(fila("AE_EPI_PAN", "490000"), "000000");
    EXPECT_EQ(fila("AE_DES", "490000"), "OTRAS ACTIVIDADES");
}

TEST_F(PantallaActividadFuera, AStoredActivityKeepsItsHeadingAndIsUpdated) {
    // Stored as the proposal stores it: the code box shows the printed code.
    p.ejecutar(QStringLiteral("INSERT INTO AE_FUERA_TKV (DEC_NIF, DEC_NOMBRE, EPIGRAFE, AE_EPI_PAN, AE_DES) "
                              "VALUES ('%1', 'DEC1', '165940', '165940', 'LIBROS')")
                   .arg(kEmpresa));
    // Declared apart because two screens are opened in turn. Inside each callback the parameter f
    // hides this one: there it is the open dialog, and after the call it is the returned form.
    std::unique_ptr<corvane::forms::Formulario> f;
    f = abrirElemento("F_ACT_ECON", "ACTIVIDAD", cargada("165940"), [&](QDialog &f) {
        EXPECT_EQ(txt(f, 0)->Text(), "165940");
        // The heading identifies the stored row, so its box, its description and its pick button
        // are closed, while cmdL_1 remains usable.
        EXPECT_FALSE(txt(f, 0)->isEnabled());
        EXPECT_FALSE(txt(f, 1)->isEnabled());
        EXPECT_FALSE(w<QPushButton>(f, "cmdL_2")->isEnabled());
        EXPECT_TRUE(w<QPushButton>(f, "cmdL_1")->isEnabled());
        teclear(f, 4, "MENOR");
        cmd(f, 0)->click();
    });
    ASSERT_TRUE(f->DatosGrabados) << cajas();
    EXPECT_EQ(fila("AE_VIA", "165940"), "MENOR");
    EXPECT_EQ(fila("AE_EPI_PAN", "165940"), "165940");
    // Still one row: accepting a loaded activity updates it and does not insert a second.
    EXPECT_EQ(p.valor("SELECT COUNT(*) FROM AE_FUERA_TKV"), "1");
    // The same heading twice: the record's message, nothing written.
    p.boxes->clear();
    f = abrirElemento("F_ACT_ECON", "ACTIVIDAD", nullptr, [&](QDialog &f) {
        teclear(f, 0, "165940");
        teclear(f, 4, "OTRA");
        cmd(f, 0)->click();
        EXPECT_TRUE(f.isVisible());
    });
    EXPECT_FALSE(f->DatosGrabados);
    EXPECT_TRUE(huboCaja("Orbeldia", mensaje("CLS", 6))) << cajas();
    // The street typed in the refused attempt, "OTRA", must not have reached the row.
    EXPECT_EQ(fila("AE_VIA", "165940"), "MENOR");
}

// Unknown entries are blanked on leaving the box, a four-digit postcode gets its zero (8001
// becomes 08001) and a province may be typed by its beginning. The save then has to turn MADRID
// into code 28, which was typed nowhere.
TEST_F(PantallaActividadFuera, LeaveRulesAndTheProvinceCode) {
    auto f = abrirElemento("F_ACT_ECON", "ACTIVIDAD", nullptr, [&](QDialog &f) {
        teclear(f, 3, "QQ");
        EXPECT_EQ(txt(f, 3)->Text(), "");
        teclear(f, 3, "AV");
        EXPECT_EQ(txt(f, 3)->Text(), "AV");
        teclear(f, 12, "8001");
        EXPECT_EQ(txt(f, 12)->Text(), "08001");
        teclear(f, 12, "ABC");
        EXPECT_EQ(txt(f, 12)->Text(), "");
        teclear(f, 10, "XYZ");
        EXPECT_EQ(txt(f, 10)->Text(), "");
        teclear(f, 10, "MAD");
        EXPECT_EQ(txt(f, 10)->Text(), "MADRID");
        teclear(f, 0, "165940");
        cmd(f, 0)->click();
    });
    ASSERT_TRUE(f->DatosGrabados) << cajas();
    EXPECT_EQ(fila("AE_COD_PRO", "165940"), "28");
}

TEST_F(PantallaActividadFuera, AFailedValidationFocusesTheCodeBox) {
    auto f = abrirElemento("F_ACT_ECON", "ACTIVIDAD", nullptr, [&](QDialog &f) {
        teclear(f, 4, "SIN EPIGRAFE");
        // Cleared just before accepting, so that the count below concerns the validation alone.
        p.boxes->clear();
        cmd(f, 0)->click();
        EXPECT_TRUE(f.isVisible());
        // focusWidget names the child that holds the focus within the dialog even when the window
        // is not the active one, which hasFocus would require.
        EXPECT_EQ(f.focusWidget(), txt(f, 0)->inner()) << cajas();
        EXPECT_GE(p.boxes->count(), 1) << cajas();
    });
    EXPECT_FALSE(f->DatosGrabados);
    EXPECT_EQ(p.valor("SELECT COUNT(*) FROM AE_FUERA_TKV"), "0");
}

// The saved object is new from the screen: every column that the item's
// mappings write must come from a box of the screen or be derived by it,
// or saving writes its default over what is stored (a partner who is also
// the declarant would lose the declarant's letter).
TEST(ElementosInstalados, EveryWrittenFieldIsBoundOrDerived) {
    corvane_test::ProgramaPrueba p;
    struct Caso {
        const char *pantalla, *objeto;
        // Properties the screen works out without a binding of their own. They must be written in
        // capitals, because lista returns capitals and the comparison is case-sensitive.
        QStringList conexiones, derivadas;
    };
    const Caso casos[] = {
        {"F_SOCIO", "SOCIO", {"DEC_DATOS_SOCPER", "DEC_DATOS_SOCIO"}, {"COD_PRO"}},
        {"F_ATR_REN", "ENTIDAD", {"DEC_DATOS_ENTPER", "DEC_DATOS_ENT"}, {"ENT_COD_PRO"}},
        {"F_PARTICIPE", "PARTICIPE", {"DEC_DATOS_PARPER", "DEC_DATOS_PARTICIPE"}, {"COD_PRO"}},
        {"F_ACT_ECON", "ACTIVIDAD", {"DEC_DATOS_ACT"}, {"AE_COD_PRO", "AE_EPI"}},
    };
    // Collections count from 1, and the first field of each row is taken. A failed query is
    // recorded and yields an empty list.
    auto lista = [](const QString &sql) {
        Coleccion filas;
        EXPECT_TRUE(G::objBDLectura->booRecuperarDatosSQL(sql, filas)) << sql.toStdString();
        QStringList valores;
        for (int i = 1; i <= filas.Count(); ++i) valores << filas.Item(i).as<Coleccion>()->Item(1).toString().toUpper();
        return valores;
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pantalla);
        const QStringList ligadas =
            lista(QStringLiteral("SELECT PROPIEDAD FROM INTERFACES_PAN WHERE PANTALLA = '%1' AND OBJETO = '%2'")
                      .arg(c.pantalla, c.objeto));
        EXPECT_FALSE(ligadas.isEmpty());
        for (const QString &conexion : c.conexiones) {
            const QStringList escritas =
                lista(QStringLiteral("SELECT PROPIEDAD FROM INTERFACES_BAS WHERE CONEXION = '%1' AND OBJETO = '%2'")
                          .arg(conexion, c.objeto));
            // With an empty list the loop below would check nothing and pass, so a misspelt
            // connection has to fail here.
            EXPECT_FALSE(escritas.isEmpty()) << conexion.toStdString();
            for (const QString &propiedad : escritas)
                EXPECT_TRUE(ligadas.contains(propiedad) || c.derivadas.contains(propiedad))
                    << conexion.toStdString() << " " << propiedad.toStdString();
        }
    }
}

}  // namespace
