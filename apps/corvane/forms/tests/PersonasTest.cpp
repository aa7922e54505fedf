// The person item screens (partner, attribution entity, participant) driven
// offscreen as their lists open them: the save flags that choose between
// INSERT and UPDATE of the person and relation rows, the leave rules, the
// lookup of a stored person, the pick lists and the accept path.

#include "Elementos.h"

#include "corvane/forms/F_REPRESENTANTE.h"
#include "corvane/forms/F_SOCIOS_LISTA.h"
#include "corvane/forms/FormulariosActividades.h"
#include "corvane/forms/FormularioPersona.h"
#include "corvane/lib/clsEntidad.h"
#include "corvane/lib/clsParticipe.h"
#include "corvane/lib/clsSocio.h"
#include "testing/ModalDialogs.h"

namespace {

using namespace corvane_forms_test;
using core::Coleccion;
using core::ColeccionPtr;

// What the flag tests need to know of each person screen.
struct Persona {
    const char *pantalla, *objeto, *nif, *nombre;
    // Table and key columns from which relaciones and relacion build their queries; the names
    // differ between the entity and the other two.
    const char *tabla, *nifRelacion, *nifDeclarante;
    const char *relacion;  // a relation field and its box
    // Box number of the relation field. The flag test also tells the entity by it, as that is the
    // one screen with 2 here.
    int cajaRelacion;
    // The text completar types in that box, and the column where relacion reads the result back.
    const char *valorRelacion, *columnaRelacion;
    // Number, in the "CLS" group of messages, of the one expected when the NIF is already in the
    // declaration.
    int mensajeDuplicado;
};
// Values go in the order the fields are declared. Quotas are typed with a decimal comma, as a user
// would; the entity has a heading number in place of a quota.
const Persona kPersonas[] = {
    {"F_SOCIO", "SOCIO", "NIF", "NOM", "SOCIOS", "NIF", "NIF_DEC", "CUOTA_PAR", 14, "12,50", "CUOTA_PAR", 5},
    {"F_ATR_REN", "ENTIDAD", "ENT_NIF", "ENT_NOMBRE", "ENT_REG_AT_REN", "ENT_NIF", "DEC_NIF", "ENT_EPIGRAFE", 2,
     "165940", "ENT_EPIGRAFE", 7},
    {"F_PARTICIPE", "PARTICIPE", "NIF", "NOM", "PARTICIPES", "NIF", "NIF_DEC", "CUOTA_PAR", 14, "12,50", "CUOTA_PAR",
     4},
};

// The readers below query the tables directly, so a check does not depend on the item classes
// whose saving is under test. Loading for Modify does go through those classes.
class PantallasPersona : public PantallaElemento {
protected:
    // Stores the person row alone, with no relation to the declarant, so the NIF is known but not
    // yet a duplicate. No province is given, which the participant's instalment check relies on.
    // The texts are put in quotes as they come, so they must hold no apostrophe.
    void personaGuardada(const QString &nif, const QString &nombre) {
        p.ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOM, VIA, TEL, LET, MAIL, WEB, NACION) VALUES "
                                  "('%1', '%2', 'MAYOR', '944000000', 'B', 'a@b.eus', 'www.b.eus', 'FRANCIA')")
                       .arg(nif, nombre));
    }
    // A NIF with no row reads as an empty string; the flag test uses this to show that a NIF typed
    // in passing was not stored.
    QString persona(const QString &nif, const QString &campo) {
        return p.valor(QStringLiteral("SELECT [%1] FROM PERSONAS WHERE NIF = '%2'").arg(campo, nif));
    }
    // Counts the rows that join this person to the declarant: 0 means not related, 1 a proper
    // save, and 2 would mean an insert where an update was due.
    QString relaciones(const Persona &s, const QString &nif) {
        return p.valor(QStringLiteral("SELECT COUNT(*) FROM [%1] WHERE [%2] = '%3' AND [%4] = '%5'")
                           .arg(s.tabla, s.nifRelacion, nif, s.nifDeclarante, kEmpresa));
    }
    // Looks by the person's NIF alone, so it suits tests where that person has a single row in the
    // relation table.
    QString relacion(const Persona &s, const QString &nif) {
        return p.valor(QStringLiteral("SELECT [%1] FROM [%2] WHERE [%3] = '%4'")
                           .arg(s.columnaRelacion, s.tabla, s.nifRelacion, nif));
    }
    // The stored item as its list loads it for Modify.
    ColeccionPtr cargado(const Persona &s, const QString &nif) {
        auto item = Coleccion::create();
        const auto declaracion = datos->Item("DECLARACION").as<Coleccion>();
        const auto declarante = datos->Item("DECLARANTE").as<Coleccion>();
        // Stays false if objeto matches none of the three names, so a new kind of person without
        // its branch here fails instead of handing back an empty item.
        bool ok = false;
        if (QString::fromLatin1(s.objeto) == u"SOCIO")
            ok = corvane::clsSocio().booBAS_MEM(item, declaracion, declarante, nif);
        if (QString::fromLatin1(s.objeto) == u"ENTIDAD")
            ok = corvane::clsEntidad().booBAS_MEM(item, declaracion, declarante, nif);
        if (QString::fromLatin1(s.objeto) == u"PARTICIPE")
            ok = corvane::clsParticipe().booBAS_MEM(item, declaracion, declarante, nif);
        EXPECT_TRUE(ok) << cajas();
        return item;
    }
    // What the item's validation needs besides NIF and name.
    static void completar(QDialog &f, const Persona &s) {
        // The exercise question is answered for the participant alone; the other two screens get
        // the relation field and nothing more.
        teclear(f, s.cajaRelacion, QString::fromLatin1(s.valorRelacion));
        if (QString::fromLatin1(s.pantalla) == u"F_PARTICIPE") sino(f, 0)->si()->click();
    }
    // Opens a new item, types the NIFs in turn (each left by Tab), the name
    // and the relation field, and accepts.
    ColeccionPtr nuevo(const Persona &s, const QStringList &nifs, const QString &nombre = {}) {
        auto f =
            abrirElemento(QString::fromLatin1(s.pantalla), QString::fromLatin1(s.objeto), nullptr, [&](QDialog &f) {
                for (const QString &nif : nifs) teclear(f, 0, nif);
                // The name comes after the NIFs because the lookup of a stored person fills the
                // name box and would replace one typed earlier. An empty name leaves the box as
                // the lookup left it.
                if (!nombre.isEmpty()) teclear(f, 1, nombre);
                completar(f, s);
                cmd(f, 0)->click();
            });
        return f->DatosGrabados;
    }
};

// The steps build on one another: 22222222J, related in the second step, is the item reopened and
// then the duplicate refused at the end. 33333333P stays unrelated until the step that returns to
// it.
TEST_F(PantallasPersona, TheFlagsChooseInsertOrUpdateOfThePersonAndTheRelationRows) {
    for (const Persona &s : kPersonas) {
        SCOPED_TRACE(s.pantalla);
        // Each screen starts with the same known and unknown NIFs, or 11111111H, saved by the
        // previous screen, would already be stored. The declarant's own row is kept. The relation
        // rows can stay, since every screen has its own table.
        p.ejecutar(QStringLiteral("DELETE FROM PERSONAS WHERE NIF <> '%1'").arg(kEmpresa));
        personaGuardada("22222222J", "GUARDADA DOS GOMEZ");
        personaGuardada("33333333P", "GUARDADA TRES GOMEZ");

        // A NIF of no stored person: both rows inserted.
        ASSERT_TRUE(nuevo(s, {"11111111H"}, "NUEVA UNO GOMEZ")) << cajas();
        EXPECT_EQ(persona("11111111H", "NOM"), "NUEVA UNO GOMEZ");
        EXPECT_EQ(relaciones(s, "11111111H"), "1");

        // A stored person: the person row updated with the screen's values,
        // the relation row inserted.
        ASSERT_TRUE(nuevo(s, {"22222222J"}, "CAMBIADA DOS GOMEZ")) << cajas();
        EXPECT_EQ(persona("22222222J", "NOM"), "CAMBIADA DOS GOMEZ");
        EXPECT_EQ(relaciones(s, "22222222J"), "1");

        // A stored person, then a NIF of none: both inserted.
        ASSERT_TRUE(nuevo(s, {"33333333P", "44444444A"}, "NUEVA CUATRO GOMEZ")) << cajas();
        EXPECT_EQ(persona("44444444A", "NOM"), "NUEVA CUATRO GOMEZ");
        // The first NIF was found and then abandoned: its row must keep its name, or the update
        // would have gone to the person looked up before and not to the one accepted.
        EXPECT_EQ(persona("33333333P", "NOM"), "GUARDADA TRES GOMEZ");
        EXPECT_EQ(relaciones(s, "44444444A"), "1");
        EXPECT_EQ(relaciones(s, "33333333P"), "0");

        // ... and back to the stored one: the person is updated again.
        ASSERT_TRUE(nuevo(s, {"33333333P", "55555555K", "33333333P"}, "CAMBIADA TRES GOMEZ")) << cajas();
        EXPECT_EQ(persona("33333333P", "NOM"), "CAMBIADA TRES GOMEZ");
        // The NIF typed between the two visits set the screen for an insert, but it was not the
        // one accepted and must leave no row.
        EXPECT_EQ(persona("55555555K", "NOM"), "");
        EXPECT_EQ(relaciones(s, "33333333P"), "1");

        // An existing item: both rows updated, its NIF box disabled.
        auto f = abrirElemento(
            QString::fromLatin1(s.pantalla), QString::fromLatin1(s.objeto), cargado(s, "22222222J"), [&](QDialog &f) {
                EXPECT_FALSE(txt(f, 0)->isEnabled());
                EXPECT_EQ(txt(f, 1)->Text(), "CAMBIADA DOS GOMEZ");
                teclear(f, 1, "OTRA VEZ DOS GOMEZ");
                // The new values differ from those saved before (165940 to 161100, 12,50 to 30),
                // so a relation row that was not updated would show.
                teclear(f, s.cajaRelacion, QString::fromLatin1(s.cajaRelacion == 2 ? "161100" : "30"));
                cmd(f, 0)->click();
            });
        ASSERT_TRUE(f->DatosGrabados) << cajas();
        EXPECT_EQ(persona("22222222J", "NOM"), "OTRA VEZ DOS GOMEZ");
        EXPECT_EQ(relaciones(s, "22222222J"), "1");
        EXPECT_EQ(relacion(s, "22222222J"), s.cajaRelacion == 2 ? "161100" : "30");

        // The same NIF twice in the declaration: the record's message, and
        // nothing written.
        p.boxes->clear();
        f = abrirElemento(QString::fromLatin1(s.pantalla), QString::fromLatin1(s.objeto), nullptr, [&](QDialog &f) {
            teclear(f, 0, "22222222J");
            teclear(f, 1, "NO SE GRABA NUNCA");
            // Everything else the validation asks for is filled in, so the duplicate is the one
            // reason left to refuse.
            completar(f, s);
            cmd(f, 0)->click();
            EXPECT_TRUE(f.isVisible());
        });
        EXPECT_FALSE(f->DatosGrabados);
        EXPECT_TRUE(huboCaja("Orbeldia", mensaje("CLS", s.mensajeDuplicado))) << cajas();
        // The person exists and would have been updated, so the unchanged name shows that the
        // refusal also stops the person row, not just the relation.
        EXPECT_EQ(persona("22222222J", "NOM"), "OTRA VEZ DOS GOMEZ");
        EXPECT_EQ(relaciones(s, "22222222J"), "1");
    }
}

TEST_F(PantallasPersona, LeaveRulesOfTheBoxes) {
    struct Caso {
        int caja;
        const char *tecleado, *mostrado, *idioma;
    };
    // Short NIFs are filled with zeros (1234567L becomes 01234567L), and so is a four-digit
    // postcode, but 123 is left as typed. 00000 and letters are blanked. Provinces and countries
    // are found by their beginning, and " varnasca " with its blanks gives VARNESIA in both
    // languages.
    const Caso casos[] = {
        {0, "1234567L", "01234567L", "C"},
        {0, "B12345674", "B12345674", "C"},
        {0, "", "", "C"},
        {11, "8001", "08001", "C"},
        {11, "123", "123", "C"},
        {11, "12345", "12345", "C"},
        {11, "00000", "", "C"},
        {11, "ABC", "", "C"},
        {11, "", "", "C"},
        {9, "MAD", "MADRID", "C"},
        {9, " varnasca ", "VARNESIA", "C"},
        {9, " varnasca ", "VARNESIA", "E"},
        {9, "XYZ", "", "C"},
        {2, "CL", "CL", "C"},
        {2, "QQ", "", "C"},
        {13, "ARGEN", "ARGENTINA", "C"},
        {13, "ZZZ", "", "C"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.tecleado) + " in " + std::to_string(c.caja) + " " + c.idioma);
        // No case accepts the screen, and the boxes are not cleared between cases, so the count
        // after the loop covers the whole table.
        abrirElemento(
            "F_SOCIO", "SOCIO", nullptr,
            [&](QDialog &f) {
                teclear(f, c.caja, QString::fromUtf8(c.tecleado));
                EXPECT_EQ(txt(f, c.caja)->Text(), QString::fromUtf8(c.mostrado));
            },
            QString::fromLatin1(c.idioma));
    }
    // Only the unknown street type is told.
    ASSERT_EQ(p.boxes->count(), 1) << cajas();
    EXPECT_TRUE(p.boxes->last().text.endsWith("\nQQ")) << cajas();
}

TEST_F(PantallasPersona, AProvinceNoListHoldsIsSavedWithCodeZeroAndAKnownOneWithItsCode) {
    struct Caso {
        const char *nif, *provincia, *codigo;
    };
    // XYZ is blanked when its box is left, so the first partner is saved with no province; ZAR is
    // completed to a province whose code is 50.
    for (const Caso &c : {Caso{"11111111H", "XYZ", "0"}, Caso{"22222222J", "ZAR", "50"}}) {
        SCOPED_TRACE(c.provincia);
        auto f = abrirElemento("F_SOCIO", "SOCIO", nullptr, [&](QDialog &f) {
            teclear(f, 0, c.nif);
            teclear(f, 1, "ALGUIEN DE ALGUNA");
            teclear(f, 9, c.provincia);
            cmd(f, 0)->click();
        });
        ASSERT_TRUE(f->DatosGrabados) << cajas();
        EXPECT_EQ(de(f->DatosGrabados, "SOCIO", "COD_PRO"), c.codigo);
        // COALESCE lets the column hold either NULL or 0 for an unknown province. The saved object
        // is checked apart, since its value does not come from the table.
        EXPECT_EQ(p.valor(QStringLiteral("SELECT COALESCE(COD_PRO, 0) FROM PERSONAS WHERE NIF = '%1'").arg(c.nif)),
                  c.codigo);
    }
}

TEST_F(PantallasPersona, TheNifIsLookedUpOnlyWhenItChanged) {
    personaGuardada("22222222J", "GUARDADA DOS GOMEZ");
    abrirElemento("F_SOCIO", "SOCIO", nullptr, [&](QDialog &f) {
        // The cast to a reference throws if the screen is not a person form, so the flags below
        // are never read from another kind of window.
        auto &pantalla = dynamic_cast<corvane::forms::FormularioPersona &>(f);
        EXPECT_TRUE(pantalla.booAltaElemento());
        // A new item does not yet mean a new person: this flag is false on an untouched screen,
        // and finding a stored person leaves it false too.
        EXPECT_FALSE(pantalla.booAltaPersona());
        teclear(f, 0, "");  // blank: no lookup, flags as they were
        EXPECT_FALSE(pantalla.booAltaPersona());
        teclear(f, 0, "22222222J");
        EXPECT_EQ(txt(f, 1)->Text(), "GUARDADA DOS GOMEZ");
        // This name is the probe: a second lookup would put GUARDADA DOS GOMEZ back over it.
        teclear(f, 1, "TECLEADO");
        // Leaving the unchanged NIF again looks nothing up.
        txt(f, 0)->inner()->setFocus();
        QTest::keyClick(txt(f, 0)->inner(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(txt(f, 1)->Text(), "TECLEADO");
        EXPECT_FALSE(pantalla.booAltaPersona());
    });
}

TEST_F(PantallasPersona, AStoredPersonFillsTheScreenAndKeepsTheRelationDataTyped) {
    personaGuardada("22222222J", "GUARDADA DOS GOMEZ");
    for (const char *pantalla : {"F_SOCIO", "F_PARTICIPE"}) {
        SCOPED_TRACE(pantalla);
        // Comparing with a std::string compares the text; two plain character pointers would be
        // compared by address.
        const QString objeto = pantalla == std::string("F_SOCIO") ? "SOCIO" : "PARTICIPE";
        // Both relation tables are emptied so that the NIF is no duplicate on either pass. The
        // person is stored once, before the loop, so the participant pass starts from the row the
        // partner pass saved.
        p.ejecutar("DELETE FROM SOCIOS");
        p.ejecutar("DELETE FROM PARTICIPES");
        auto f = abrirElemento(pantalla, objeto, nullptr, [&](QDialog &f) {
            // Typed before the NIF so that the lookup meets filled boxes. Nationality and quota
            // must survive it, while the name and telephone must give way to the stored ones.
            teclear(f, 13, "ARGEN");
            teclear(f, 14, "25");
            teclear(f, 1, "NOMBRE TECLEADO AQUI");
            teclear(f, 12, "111");
            const bool participe = objeto == u"PARTICIPE";
            if (participe) {
                // The home province and a yes to the exercise question open the instalment answer,
                // which can then be "S" until the lookup takes the province away.
                teclear(f, 9, "VARNESIA");
                sino(f, 0)->si()->click();
                responder(sino(f, 1), "S");
            }
            teclear(f, 0, "22222222J");
            EXPECT_EQ(txt(f, 1)->Text(), "GUARDADA DOS GOMEZ");
            EXPECT_EQ(txt(f, 3)->Text(), "MAYOR");
            EXPECT_EQ(txt(f, 12)->Text(), "944000000");
            // The stored nationality is FRANCIA, but the typed one stays on the screen and, once
            // accepted, replaces it in the person row.
            EXPECT_EQ(txt(f, 13)->Text(), "ARGENTINA");
            EXPECT_EQ(txt(f, 14)->Text(), "25,00");
            if (participe) {
                EXPECT_EQ(sino(f, 0)->Text(), "S");
                // The stored person lives outside the home province.
                EXPECT_EQ(sino(f, 1)->Text(), "N");
                EXPECT_FALSE(habilitado(sino(f, 1)));
            }
            cmd(f, 0)->click();
        });
        ASSERT_TRUE(f->DatosGrabados) << cajas();
        EXPECT_EQ(persona("22222222J", "NOM"), "GUARDADA DOS GOMEZ");
        EXPECT_EQ(persona("22222222J", "NACION"), "ARGENTINA");
        // The person columns no box shows keep what was stored; the hidden
        // letter box carries the letter through the save.
        EXPECT_EQ(persona("22222222J", "LET"), "B");
        EXPECT_EQ(persona("22222222J", "MAIL"), "a@b.eus");
        EXPECT_EQ(persona("22222222J", "WEB"), "www.b.eus");
    }
}

TEST_F(PantallasPersona, ReachingAcceptWithoutLeavingTheNifBoxLooksItUpFirst) {
    // The accept key pressed in the NIF box: no lost focus ran.
    auto f = abrirElemento("F_SOCIO", "SOCIO", nullptr, [&](QDialog &f) {
        teclear(f, 1, "SIN SALIR NUNCA");
        QLineEdit *e = txt(f, 0)->inner();
        e->setFocus();
        // Typed directly because teclear would also leave the box by Tab, and click() on a button
        // does not move the focus. The zero added to 1234567L in the saved NIF shows that the
        // leave rule still ran.
        QTest::keyClicks(e, "1234567L");
        cmd(f, 0)->click();
    });
    ASSERT_TRUE(f->DatosGrabados) << cajas();
    EXPECT_EQ(de(f->DatosGrabados, "SOCIO", "NIF"), "01234567L");
    EXPECT_EQ(persona("01234567L", "NOM"), "SIN SALIR NUNCA");
    EXPECT_EQ(p.valor("SELECT COUNT(*) FROM SOCIOS WHERE NIF = '01234567L'"), "1");
}

TEST_F(PantallasPersona, PickListsWriteTheBoxAndACancelChangesNothing) {
    abrirElemento("F_SOCIO", "SOCIO", nullptr, [&](QDialog &f) {
        elegir(w<QPushButton>(f, "cmdL_1"), "48");
        EXPECT_EQ(tituloLista.trimmed(), "Provincias");
        EXPECT_EQ(txt(f, 9)->Text(), "VARNESIA");
        // The box shows the name and keeps the code of the chosen row beside it; for the street
        // type below, both are the same text.
        EXPECT_EQ(txt(f, 9)->strCodigo(), "48");
        // An empty code makes elegir cancel the list, and the province picked before must remain.
        elegir(w<QPushButton>(f, "cmdL_1"), "");
        EXPECT_EQ(txt(f, 9)->Text(), "VARNESIA");
        elegir(w<QPushButton>(f, "cmdL_0"), "CL");
        EXPECT_EQ(txt(f, 2)->Text(), "CL");
        EXPECT_EQ(txt(f, 2)->strCodigo(), "CL");
    });
    abrirElemento(
        "F_PARTICIPE", "PARTICIPE", nullptr,
        [&](QDialog &f) {
            // Opened in the second language: the list's title changes, while code 32 still gives
            // ARGENTINA.
            elegir(w<QPushButton>(f, "cmdL_2"), "32");
            EXPECT_EQ(tituloLista.trimmed(), "Herrialdeak");
            EXPECT_EQ(txt(f, 13)->Text(), "ARGENTINA");
            EXPECT_EQ(txt(f, 13)->strCodigo(), "32");
        },
        "E");
    // The entity's heading pick puts the code alone and leaves the focus.
    abrirElemento("F_ATR_REN", "ENTIDAD", nullptr, [&](QDialog &f) {
        elegir(w<QPushButton>(f, "cmdL_2"), "165940");
        EXPECT_EQ(tituloLista.trimmed(), QString::fromUtf8("Epígrafes"));
        EXPECT_EQ(txt(f, 2)->Text(), "165940");
        EXPECT_EQ(txt(f, 2)->strCodigo(), "");
        EXPECT_FALSE(txt(f, 2)->inner()->hasFocus());
    });
}

TEST_F(PantallasPersona, ThePartnerListOpensThisScreenAndSelectsThePartnerItSaved) {
    // Registration is shared by the whole process, so the names registered here are given an empty
    // creator at the end and later tests do not inherit them.
    corvane::forms::RegistrarFormulariosActividades();
    corvane::forms::RegistrarFormulariosElementos();
    std::unique_ptr<corvane::forms::Formulario> lista = corvane::forms::CrearFormulario("F_SOCIOS_LISTA");
    ASSERT_TRUE(lista);
    lista->Datos->Add(datos->Item("DECLARANTE"), QStringLiteral("DECLARANTE"));
    lista->Datos->Add(datos->Item("DECLARACION"), QStringLiteral("DECLARACION"));
    lista->Datos->Add(core::Variant(p.objeto("SOCIO")), QStringLiteral("SOCIO"));
    // Taken before the form is moved into the main window: lista is empty after that, and this
    // pointer is how the test goes on reaching the window.
    auto *ventana = dynamic_cast<corvane::forms::F_SOCIOS_LISTA *>(lista.get());
    ASSERT_TRUE(ventana);
    mdi->show();
    mdi->MostrarHijo(std::move(lista));
    QApplication::processEvents();
    bool visto = false;
    // Must be set up before the button is clicked, because a modal dialog holds the click until it
    // closes. The name is noted inside the handler and checked later, apart from whether a dialog
    // appeared at all.
    const auto socio = testing_support::onNextModal<QDialog>([&](QDialog &f) {
        visto = f.objectName() == u"F_SOCIO";
        teclear(f, 0, "1234567L");
        teclear(f, 1, "DESDE LA LISTA");
        cmd(f, 0)->click();
    });
    ventana->cmd(0)->click();
    QApplication::processEvents();
    EXPECT_TRUE(socio.shown());
    EXPECT_TRUE(visto);
    QTableWidget *g = ventana->grid();
    // Without a selected row the cell lookup below would give a null pointer, so the test stops
    // here.
    ASSERT_GE(g->currentRow(), 0);
    EXPECT_EQ(g->item(g->currentRow(), 0)->text(), "01234567L") << cajas();
    EXPECT_EQ(p.valor("SELECT COUNT(*) FROM SOCIOS WHERE NIF = '01234567L'"), "1");
    // A shown main window is closed before it is deleted, as the program does.
    mdi->close();
    QApplication::processEvents();
    for (const char *n :
         {"F_NEW_DEC", "F_ACTIVIDADES", "F_ACT_PPAL", "F_SOCIOS_LISTA", "F_PARTICIPES_LISTA", "F_ACT_FUERA_LISTA"})
        corvane::forms::RegistrarFormulario(n, {});
}

TEST_F(PantallasPersona, TheRepresentativeScreenPicksThroughTheSameLists) {
    // Shown without a modal loop, so the lists are picked straight from the test body and not from
    // a callback. Its data must be in place before show.
    corvane::forms::F_REPRESENTANTE f;
    f.Datos->Add(datos->Item("DECLARANTE"), QStringLiteral("DECLARANTE"));
    f.Datos->Add(core::Variant(p.objeto("REPRESENTANTE")), QStringLiteral("REPRESENTANTE"));
    f.show();
    QApplication::processEvents();
    elegir(w<QPushButton>(f, "cmdL_2"), "32");
    EXPECT_EQ(tituloLista.trimmed(), QString::fromUtf8("Países"));
    // The country box is number 14 here, against 13 on the person screens.
    EXPECT_EQ(f.txt(14)->Text(), "ARGENTINA");
    EXPECT_EQ(f.txt(14)->strCodigo(), "32");
    elegir(w<QPushButton>(f, "cmdL_0"), "");
    EXPECT_EQ(f.txt(2)->Text(), "");
}

TEST_F(PantallasPersona, AFailedValidationFocusesTheBoxAndCancelHandsBackNothing) {
    auto f = abrirElemento("F_SOCIO", "SOCIO", nullptr, [&](QDialog &f) {
        // The letter of a NIF follows from the number modulo 23: 12345678 leaves 14, which calls
        // for Z, so A is refused.
        teclear(f, 0, "12345678A");
        teclear(f, 1, "NIF MALO SIEMPRE");
        p.boxes->clear();
        cmd(f, 0)->click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.focusWidget(), txt(f, 0)->inner());
        // A failed ASSERT in the callback leaves just the callback; it keeps the next line from
        // reading a box that is not there.
        ASSERT_GE(p.boxes->count(), 1);
        EXPECT_EQ(p.boxes->boxes()[0].title, "Orbeldia");
        cmd(f, 1)->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_FALSE(f->DatosGrabados);
    EXPECT_EQ(p.valor("SELECT COUNT(*) FROM SOCIOS"), "0");
    // The close box acts as Cancel.
    f = abrirElemento("F_SOCIO", "SOCIO", nullptr, [&](QDialog &f) {
        teclear(f, 0, "11111111H");
        teclear(f, 1, "CERRADO SIN GRABAR");
        f.close();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_FALSE(f->DatosGrabados);
    // The NIF and name were complete, so nothing but the way of closing kept the person from being
    // stored.
    EXPECT_EQ(p.valor("SELECT COUNT(*) FROM PERSONAS WHERE NIF = '11111111H'"), "0");
}

TEST_F(PantallasPersona, AScreenThatCannotBeCopiedStaysOpenAndSavesNothing) {
    auto f = abrirElemento("F_SOCIO", "SOCIO", nullptr, [&](QDialog &f) {
        teclear(f, 0, "11111111H");
        teclear(f, 1, "SIN COPIA");
        // Box 12 is taken away while the screen is open, so copying the boxes to the item fails at
        // accept. The NIF and name are valid, which leaves the copy as the cause of the refusal.
        delete txt(f, 12);
        p.boxes->clear();
        cmd(f, 0)->click();
        EXPECT_TRUE(f.isVisible());
    });
    // The fixture's own note that the screen was still open when the callback ended, in agreement
    // with the check made inside it.
    EXPECT_TRUE(quedoAbierta);
    EXPECT_FALSE(f->DatosGrabados);
    EXPECT_EQ(p.valor("SELECT COUNT(*) FROM PERSONAS WHERE NIF = '11111111H'"), "0");
    EXPECT_GE(p.boxes->count(), 1);
}

TEST_F(PantallasPersona, TheWindowAndItsCaptionsInBothLanguages) {
    struct Caso {
        const char *pantalla, *objeto, *idioma, *titulo, *nif;
    };
    const Caso casos[] = {{"F_SOCIO", "SOCIO", "C", "Socio", "NIF"},
                          {"F_SOCIO", "SOCIO", "E", "Bazkidea", "IFZ"},
                          {"F_ATR_REN", "ENTIDAD", "E", "Errenta-egozpenaren araubideko erakundea", "IFZ"},
                          {"F_PARTICIPE", "PARTICIPE", "C", "Partícipe", "NIF"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.pantalla) + c.idioma);
        abrirElemento(
            c.pantalla, c.objeto, nullptr,
            [&](QDialog &f) {
                EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.titulo));
                EXPECT_EQ(w<QLabel>(f, "lbl_3")->text(), c.nif);
                // The two hints are tested together: either one present makes the result non-zero
                // and fails the check.
                EXPECT_FALSE(f.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
                EXPECT_TRUE(f.windowFlags() & Qt::WindowCloseButtonHint);
                // Equal minimum and maximum sizes mean that the user cannot resize the window.
                EXPECT_EQ(f.minimumSize(), f.maximumSize());
                EXPECT_TRUE(w<QLabel>(f, "lblDat_0")->text().startsWith(kEmpresa));
                EXPECT_TRUE(txt(f, 0)->isEnabled());
            },
            c.idioma);
    }
    // Opening these screens in either language must not raise a message; the count covers all four
    // cases.
    EXPECT_EQ(p.boxes->count(), 0) << cajas();
}

}  // namespace
