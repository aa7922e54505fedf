// The form-037 data screen offscreen over copies of the staged databases,
// opened as the form-037 summary opens it: its rule pass over relation
// tables built here and over the installed ones, the heading-box rules,
// the heading chooser (a stand-in), and what accept and cancel store.

#include "corvane/forms/F_DEC_037.h"
#include "Secciones.h"
#include "Sustitutos.h"

#include "corvane/lib/tests/EntornoPrograma.h"
#include "validation/clsEpigrafes.h"
#include "validation/clsGestorValidar037.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

using corvane_forms_test::Apertura;
using corvane_forms_test::FormularioSustituto;
namespace F = corvane::forms;
using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
namespace G = corvane::VarGlobal;

namespace {

using Filas = std::vector<std::pair<QString, QStringList>>;

// A relation table of the shape the start-up compiles: "RELACION" lists the
// declared boxes in order, each box lists its related boxes.
ColeccionPtr tablaRelaciones(const Filas &p_Filas) {
    // Builds one keyed list per box plus the order list. For rows {A, {B, C}} and {B, {}} the
    // result holds A = [B, C], B = [] and RELACION = [A, B]. A box name is used as a key, so it
    // may appear in one row only.
    auto tabla = Coleccion::create();
    auto relacion = Coleccion::create();
    for (const auto &[casilla, relacionadas] : p_Filas) {
        relacion->Add(Variant(casilla), casilla);
        auto lista = Coleccion::create();
        for (const QString &r : relacionadas) lista->Add(Variant(r), r);
        // A row without related boxes still gets an empty list. A declared box with nothing to do
        // is therefore different from a box with no entry, and the loading test depends on that
        // difference.
        tabla->Add(Variant(lista), casilla);
    }
    tabla->Add(Variant(relacion), QStringLiteral("RELACION"));
    return tabla;
}

// The choice the heading chooser's stand-in answers with.
struct Eleccion {
    // The defaults describe a chooser that was closed without accepting.
    bool aceptar = false;
    int codigo = 0;
    QString descripcion, pan;
};

// Fixture for the screen. As the tests use it, txt 0 is the typed heading code, txt 1 the start
// date and txt 2 the hidden heading number; cmd 0 accepts, cmd 1 cancels and cmdL_0 opens the
// chooser. The validator is global, so tables installed by a test are seen by whatever form is
// opened after it.
class Dec037 : public corvane_forms_test::PaginaSeccion {
protected:
    // Today is fixed so that date checks do not depend on the clock: 1/3/05 lies in the past and
    // 1/7/05 in the future.
    Dec037() {
        G::objValidador037->datHoy(QDate(2005, 6, 15));
        // As the declaration list does before it opens a form-037 summary.
        EXPECT_TRUE(G::objValidador037->booEstablecerTablas("KTI_037", "KTO_037"));
    }
    ~Dec037() override { F::RegistrarFormulario("F_EPIGRAFES", {}); }

    // A stored form-037 declaration of a natural person, loaded as the
    // summary reloads it.
    ColeccionPtr declaracion037(const std::function<void(Coleccion &)> &ajustes = {},
                                const QString &nombre = QStringLiteral("DEC1")) {
        // The model is set first and the adjustments run after it, so a test could override even
        // MODELO. The default adjustment is an empty function, which would throw if called, hence
        // the check.
        return declaracion(QString::fromLatin1(kPersona), nombre, [&](Coleccion &d) {
            p.poner(d, "DECLARACION", "MODELO", QStringLiteral("037"));
            if (ajustes) ajustes(d);
        });
    }
    // Returns a function that sets the three heading fields together. It captures by value because
    // it runs after this call has returned. The values are not checked against each other, so
    // tests can store pairs such as 490000 with display code 000000, or 0 with empty texts for no
    // heading.
    static std::function<void(Coleccion &)> epigrafe(int32_t codigo, const QString &pan, const QString &des) {
        return [=](Coleccion &d) {
            G::objGestorObjetos->booAsignarValor("DECLARACION", "EPI_COD", Variant(codigo), d);
            G::objGestorObjetos->booAsignarValor("DECLARACION", "EPI_PAN", Variant(pan), d);
            G::objGestorObjetos->booAsignarValor("DECLARACION", "EPI_DES", Variant(des), d);
        };
    }
    // Replaces both relation tables in the validator under the keys the screen's rules use. The
    // old entries are removed first so that each key names just the new table. The tests call this
    // before opening the form.
    void instalarTablas(const Filas &incompatibles, const Filas &obligatorias) {
        Coleccion &tablas = *G::objValidador037->colTablas;
        for (const char *k : {"KTI_037", "KTO_037"})
            if (tablas.Contains(k)) tablas.Remove(k);
        tablas.Add(Variant(tablaRelaciones(incompatibles)), QStringLiteral("KTI_037"));
        tablas.Add(Variant(tablaRelaciones(obligatorias)), QStringLiteral("KTO_037"));
    }
    // Reads a field back from the database, always for DEC1 and the test person. It does not find
    // a declaration created under another name.
    QString almacenado(const QString &campo, const QString &tabla = QStringLiteral("DATOS_DECLARACION")) {
        return guardado(tabla, campo, QStringLiteral("DEC1"), QString::fromLatin1(kPersona));
    }
    static QLineEdit *txtAct(QWidget &f) { return w<QLineEdit>(f, QStringLiteral("txtAct_0")); }
    // The heading as the store gives it: display code and short description.
    static std::pair<QString, QString> delAlmacen(int32_t codigo) {
        // Expected texts come from the same EPIGRAFES table the validator holds, so the tests do
        // not repeat heading descriptions that belong to the data.
        validation::clsEpigrafes lector;
        lector.colEpigrafes(G::objValidador037->colTablas->Item("EPIGRAFES").as<Coleccion>());
        // This has to be EXPECT: the ASSERT macros return without a value and do not compile in a
        // function that returns one.
        EXPECT_TRUE(lector.booPropiedadesEpigrafe(codigo)) << codigo;
        return {lector.strEpiPan(), lector.strDescripcion()};
    }
    // Runs the steps on the open form and hands the form back, so a test can still read
    // DatosGrabados after the screen has closed.
    std::unique_ptr<F::F_DEC_037> abrir037(const ColeccionPtr &datos, const std::function<void(F::F_DEC_037 &)> &pasos,
                                           const QString &idioma = QStringLiteral("C")) {
        return abrir<F::F_DEC_037>(datos, pasos, idioma);
    }
};

}  // namespace

// Loads the same answers in both languages. No label, button or window title may end in an
// underscore, and the yes button must follow the language.
TEST_F(Dec037, LoadShowsTheCaptionsTheBoxNumbersAndTheStoredValues) {
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        auto datos = declaracion037([](Coleccion &d) {
            G::objGestorObjetos->booAsignarValor("DECLARACION", "IVA_RG", Variant(QStringLiteral("S")), d);
            G::objGestorObjetos->booAsignarValor("DECLARACION", "INI_FECHA", Variant(QStringLiteral("01/03/2005")), d);
        });
        abrir037(
            datos,
            [&](F::F_DEC_037 &f) {
                EXPECT_EQ(p.boxes->count(), 0) << cajas();
                for (QLabel *l : f.findChildren<QLabel *>())
                    EXPECT_FALSE(l->text().endsWith('_')) << l->objectName().toStdString();
                for (QAbstractButton *b : f.findChildren<QAbstractButton *>())
                    EXPECT_FALSE(b->text().endsWith('_')) << b->objectName().toStdString();
                EXPECT_FALSE(f.windowTitle().endsWith('_'));
                const auto *partida = w<QLabel>(f, "lblPartida_0");
                // The expected box number is asked of the object manager, so the check holds
                // whatever number the field has there.
                EXPECT_EQ(partida->text(),
                          QString::number(G::objGestorObjetos->lngPartida("DECLARACION", "IRPF_EDMS_OPC")));
                EXPECT_EQ(sino(f, 3)->Text(), "S");
                // The date was put into the object with slashes; the screen shows it with dashes.
                EXPECT_EQ(txt(f, 1)->Text(), "01-03-2005");
                EXPECT_FALSE(txt(f, 2)->isVisible());
                EXPECT_FALSE(txtAct(f)->isEnabled());
                EXPECT_EQ(sino(f, 0)->si()->text(), QString(idioma) == "E" ? "Bai" : "Sí");
            },
            idioma);
        // The recorder outlives the form, and the next language starts by expecting no message
        // box.
        p.boxes->clear();
    }
}

TEST_F(Dec037, EveryBoxOfTheInstalledRelationTablesIsOnThisScreen) {
    // Gathers the declared boxes of both tables from their RELACION lists. Related boxes that are
    // not declared themselves are not checked. A box in both tables is looked up twice, which does
    // no harm.
    QStringList casillas;
    for (const char *t : {"KTI_037", "KTO_037"})
        for (const Variant &v :
             *G::objValidador037->colTablas->Item(t).as<Coleccion>()->Item("RELACION").as<Coleccion>())
            casillas << v.toString();
    // Without this an empty table would let the loop below pass without checking anything.
    ASSERT_FALSE(casillas.isEmpty());
    abrir037(declaracion037(), [&](F::F_DEC_037 &f) {
        for (const QString &c : casillas) {
            QObject *control = nullptr;
            EXPECT_TRUE(G::objGestorPantallas->booObtenerReferenciaControl(&f, "F_DEC_037", "DECLARACION", c, control))
                << c.toStdString();
        }
    });
}

TEST_F(Dec037, TheInstalledTablesGreyAndSetTheBoxesOfAnOption) {
    abrir037(declaracion037(), [&](F::F_DEC_037 &f) {
        // Ticking the revocation greys the option. The second click on the revocation is needed to
        // free the option again, otherwise the click on it would have no effect.
        chk(f, 1)->click();  // revocation, then the option instead
        EXPECT_FALSE(habilitado(chk(f, 0)));
        chk(f, 1)->click();
        chk(f, 0)->click();
        EXPECT_FALSE(chk(f, 1)->isChecked());
        EXPECT_FALSE(habilitado(chk(f, 1)));
        EXPECT_FALSE(habilitado(chk(f, 2)));
        EXPECT_FALSE(habilitado(chk(f, 3)));
        // An excluded yes/no pair is set to N as well as greyed, just as an excluded check box is
        // unticked.
        EXPECT_EQ(sino(f, 0)->Text(), "N");
        EXPECT_FALSE(habilitado(sino(f, 0)));
        EXPECT_EQ(sino(f, 1)->Text(), "S");  // obligatory companion
        // The obligatory companion is filled in but not locked, so the user can still change it.
        EXPECT_TRUE(habilitado(sino(f, 1)));
        EXPECT_EQ(sino(f, 2)->Text(), "N");
        // Unticking the option does not withdraw the S it gave its companion, so the boxes that
        // the companion excludes stay greyed while the others are freed.
        chk(f, 0)->click();
        for (int i : {1, 2}) EXPECT_TRUE(habilitado(chk(f, i))) << i;
        EXPECT_EQ(sino(f, 0)->Text(), "N");  // kept
        // The companion's yes still rules out the other method.
        EXPECT_EQ(sino(f, 1)->Text(), "S");
        EXPECT_FALSE(habilitado(chk(f, 3)));
        EXPECT_FALSE(habilitado(sino(f, 0)));
        EXPECT_EQ(p.boxes->count(), 0) << cajas();
    });
}

TEST_F(Dec037, RulePassOverSmallTables) {
    // A = chk(0) IRPF_EDMS_OPC, B = chk(1) IRPF_EDMS_REV, E = chk(3)
    // IRPF_EOBJ_OPC, C = ctlSino(0) IRPF_RN_EDN, D = ctlSino(1) IRPF_RN_EDS.
    const QString A = "IRPF_EDMS_OPC", B = "IRPF_EDMS_REV", E = "IRPF_EOBJ_OPC", C = "IRPF_RN_EDN", D = "IRPF_RN_EDS";
    // One case: the two tables to install, the clicks to make and the checks on the result.
    struct Caso {
        const char *nombre;
        Filas incompatibles, obligatorias;
        std::function<void(F::F_DEC_037 &)> acciones, comprobar;
    };
    const Caso casos[] = {
        {"a yes with no impossible box sets no obligatory one",
         {{A, {}}},
         {{A, {D}}},
         [](F::F_DEC_037 &f) { chk(f, 0)->click(); },
         [](F::F_DEC_037 &f) {
             // An underscore is the text of a pair with no answer. A's list of impossible boxes is
             // empty, so its obligatory D is left alone.
             EXPECT_EQ(sino(f, 1)->Text(), "_");
             EXPECT_TRUE(habilitado(sino(f, 1)));
         }},
        {"a yes greys its impossible boxes with N and sets its obligatory ones S",
         {{A, {B, C}}, {B, {}}, {C, {}}},
         {{A, {D}}, {B, {}}, {C, {}}},
         [](F::F_DEC_037 &f) {
             // B and C are answered yes before A is ticked, so the change to N can be seen. Their
             // own rows are empty, so those answers trigger nothing else.
             chk(f, 1)->click();
             sino(f, 0)->si()->click();
             chk(f, 0)->click();
         },
         [](F::F_DEC_037 &f) {
             EXPECT_FALSE(chk(f, 1)->isChecked());
             EXPECT_FALSE(habilitado(chk(f, 1)));
             EXPECT_EQ(sino(f, 0)->Text(), "N");
             EXPECT_FALSE(habilitado(sino(f, 0)));
             EXPECT_EQ(sino(f, 1)->Text(), "S");
         }},
        {"N again enables them and they keep N",
         {{A, {B, C}}, {B, {}}, {C, {}}},
         {{A, {}}, {B, {}}, {C, {}}},
         [](F::F_DEC_037 &f) {
             // The first click on A turns B and C to N and greys them; the second takes A back.
             // The boxes are freed, but their earlier yes is not restored.
             chk(f, 1)->click();
             sino(f, 0)->si()->click();
             chk(f, 0)->click();
             chk(f, 0)->click();
         },
         [](F::F_DEC_037 &f) {
             EXPECT_TRUE(habilitado(chk(f, 1)));
             EXPECT_FALSE(chk(f, 1)->isChecked());
             EXPECT_TRUE(habilitado(sino(f, 0)));
             EXPECT_EQ(sino(f, 0)->Text(), "N");
         }},
        {"unless another yes still makes them impossible",
         {{A, {B}}, {E, {B}}, {B, {}}},
         {{A, {}}, {E, {}}, {B, {}}},
         [](F::F_DEC_037 &f) {
             // A and E both exclude B. Taking A back leaves E's exclusion in force, so B must stay
             // greyed.
             chk(f, 0)->click();
             chk(f, 3)->click();
             chk(f, 0)->click();
         },
         [](F::F_DEC_037 &f) { EXPECT_FALSE(habilitado(chk(f, 1))); }},
        {"impossible, then obligatory: the later S, greyed",
         {{A, {B}}, {E, {C}}},
         {{A, {}}, {E, {B}}},
         [](F::F_DEC_037 &f) {
             // A sets B to N and greys it, then E sets it to S, while A's exclusion keeps it
             // greyed. E excludes C just to have an impossible box: as the first case shows, its
             // obligatory list would otherwise not be applied.
             chk(f, 0)->click();
             chk(f, 3)->click();
         },
         [](F::F_DEC_037 &f) {
             EXPECT_TRUE(chk(f, 1)->isChecked());
             EXPECT_FALSE(habilitado(chk(f, 1)));
         }},
        {"obligatory, then impossible: the later N, greyed",
         {{E, {C}}, {A, {B}}},
         {{E, {B}}, {A, {}}},
         [](F::F_DEC_037 &f) {
             // The mirror of the case above: E sets B to S first, then A turns it to N and greys
             // it. In both cases the table rows stand in the same order as the clicks.
             chk(f, 3)->click();
             chk(f, 0)->click();
         },
         [](F::F_DEC_037 &f) {
             EXPECT_FALSE(chk(f, 1)->isChecked());
             EXPECT_FALSE(habilitado(chk(f, 1)));
         }},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The tables are installed before the form opens, and each case gets a new form and
        // declaration so that no marks carry over.
        instalarTablas(c.incompatibles, c.obligatorias);
        abrir037(declaracion037(), [&](F::F_DEC_037 &f) {
            c.acciones(f);
            c.comprobar(f);
        });
        EXPECT_EQ(p.boxes->count(), 0) << cajas();
    }
}

TEST_F(Dec037, LoadingWritesTheMarksWithoutARulePassAndRunsOneAtTheEnd) {
    // A box without an entry in the obligatory table shows one box per pass
    // in which it is answered yes: the pass count made visible.
    instalarTablas({{"IRPF_EDMS_OPC", {"IRPF_EDMS_REV"}}}, {});
    // The option has no entry in the obligatory table and is stored as yes, so each pass shows one
    // message. Two marks are loaded, yet just one message is expected: a pass per written mark
    // would show up as a higher count.
    auto datos = declaracion037([](Coleccion &d) {
        G::objGestorObjetos->booAsignarValor("DECLARACION", "IRPF_EDMS_OPC", Variant(QStringLiteral("S")), d);
        G::objGestorObjetos->booAsignarValor("DECLARACION", "IRPF_EDMS_REV", Variant(QStringLiteral("S")), d);
    });
    abrir037(datos, [&](F::F_DEC_037 &f) {
        ASSERT_EQ(p.boxes->count(), 1) << cajas();
        EXPECT_EQ(p.boxes->last().title, "Controles entre Marcas");
        // The revocation was stored as yes too; the single pass at the end of loading cleared and
        // greyed it.
        EXPECT_FALSE(chk(f, 1)->isChecked());
        EXPECT_FALSE(habilitado(chk(f, 1)));
        // This pair is in neither table, yet answering it runs the whole pass again and adds the
        // second message.
        sino(f, 7)->si()->click();
        EXPECT_EQ(p.boxes->count(), 2) << cajas();
    });
}

TEST_F(Dec037, HeadingBoxRules) {
    const auto [pan165940, des165940] = delAlmacen(165940);
    const auto [pan165100, des165100] = delAlmacen(165100);
    const auto [pan410000, des410000] = delAlmacen(410000);
    // A case gives the stored heading, the text typed over it, then the three texts expected
    // afterwards and whether the description can be edited.
    struct Caso {
        const char *nombre;
        int32_t codigo;
        QString pan, des, tecleado;
        QString codigoMostrado, panMostrado, desMostrada;
        bool libre;
    };
    // Typing sets a heading just when none is stored: 165100 over 165940 shows 165940 again, while
    // with code 0 it is looked up and shown as 165.100. Typing 000000 depends on the stored
    // heading: 490000 keeps it, 410000 is read again from the store, and 165940 is cleared. An
    // empty text blanks the typed code but leaves the hidden number and description.
    const Caso casos[] = {
        {"empty: no heading changes", 165940, pan165940, des165940, "", "165.940", "", des165940, false},
        {"000000 over 490000 keeps it and frees the description", 490000, "000000", "MI ACTIVIDAD", "000000", "490.000",
         "000000", "MI ACTIVIDAD", true},
        {"000000 over another heading of section 4 reads it again", 410000, "000000", "OTRA", "000000", "410.000",
         pan410000, des410000, false},
        {"000000 over a heading outside section 4 clears it", 165940, pan165940, des165940, "000000", "", "", "",
         false},
        {"typing over a stored heading shows it again", 165940, pan165940, des165940, "165100", "165.940", pan165940,
         des165940, false},
        {"a code typed with no heading is looked up", 0, "", "", "165100", "165.100", pan165100, des165100, false},
        {"a code the store lacks clears", 0, "", "", "999999", "", "", "", false},
        {"letters clear", 0, "", "", "16A5", "", "", "", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // The declaration is named after the first 20 characters of the case name in capitals, for
        // instance A CODE TYPED WITH NO and A CODE THE STORE LAC, so the cases do not share one.
        auto datos = declaracion037(epigrafe(c.codigo, c.pan, c.des), QString::fromUtf8(c.nombre).left(20).toUpper());
        abrir037(datos, [&](F::F_DEC_037 &f) {
            teclear(f, 0, c.tecleado);
            EXPECT_EQ(txt(f, 2)->Text(), c.codigoMostrado);
            EXPECT_EQ(txt(f, 0)->Text(), c.panMostrado);
            EXPECT_EQ(txtAct(f)->text(), c.desMostrada);
            EXPECT_EQ(txtAct(f)->isEnabled(), c.libre);
        });
        EXPECT_EQ(p.boxes->count(), 0) << cajas();
    }
}

TEST_F(Dec037, StoredOtherActivitiesReopenWithTheDescriptionDisabled) {
    // Typing 000000 over this same heading frees the description, as the rules test shows; merely
    // loading it does not.
    auto datos = declaracion037(epigrafe(490000, "000000", "MI ACTIVIDAD"));
    abrir037(datos, [&](F::F_DEC_037 &f) {
        EXPECT_FALSE(txtAct(f)->isEnabled());
        EXPECT_EQ(txtAct(f)->text(), "MI ACTIVIDAD");
    });
}

TEST_F(Dec037, TheChooserGivesTheHeadingOrChangesNothing) {
    QList<Apertura> aperturas;
    const auto elegir = [&](const Eleccion &e) {
        // The choice is captured by copy: the chooser opens at a later click, when the temporary
        // passed to elegir is gone.
        corvane_forms_test::sustituir("F_EPIGRAFES", &aperturas, [e](FormularioSustituto &s) {
            s.setProperty("booAceptar", e.aceptar);
            s.setProperty("lngEpigrafe", e.codigo);
            s.setProperty("strEpigrafe", e.descripcion);
            s.setProperty("strEpiPan", e.pan);
        });
    };
    auto datos = declaracion037(epigrafe(165940, "165940", "LIBROS"));
    abrir037(datos, [&](F::F_DEC_037 &f) {
        // Qt gives keyboard focus to a widget only in the active window, and the activation must
        // be processed before the focus steps below can work.
        f.activateWindow();
        QApplication::processEvents();
        // A full heading is offered but not accepted, so the stored code and description must both
        // stay.
        elegir({false, 165100, "TEXTILES", "165100"});
        w<QPushButton>(f, "cmdL_0")->click();
        // Guards the accesses to aperturas[0]. Inside a lambda a failed ASSERT leaves just the
        // lambda, not the whole test.
        ASSERT_EQ(aperturas.size(), 1);
        EXPECT_TRUE(aperturas[0].modal);
        EXPECT_EQ(en(*aperturas[0].Datos, "MODELO"), "037");
        EXPECT_TRUE(aperturas[0].Datos->Contains("DECLARANTE"));
        EXPECT_EQ(txt(f, 0)->Text(), "165940");
        EXPECT_EQ(txtAct(f)->text(), "LIBROS");

        // For 490000 the chooser's own description is dropped: the box is emptied and enabled so
        // that the user can describe the activity.
        elegir({true, 490000, "OTRAS ACTIVIDADES", "000000"});
        w<QPushButton>(f, "cmdL_0")->click();
        EXPECT_EQ(txt(f, 0)->Text(), "000000");
        EXPECT_EQ(txt(f, 2)->Text(), "490.000");
        EXPECT_EQ(txtAct(f)->text(), "");
        EXPECT_TRUE(txtAct(f)->isEnabled());
        // The typed description goes into the declaration as typed.
        txtAct(f)->setFocus();
        QTest::keyClicks(txtAct(f), "VENTA AMBULANTE");
        // Moves the focus away so that anything run on leaving the box has happened before its
        // text is checked.
        txt(f, 1)->inner()->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(txtAct(f)->text(), "VENTA AMBULANTE");

        // An ordinary heading replaces the typed text with the chooser's description and locks the
        // box again.
        elegir({true, 165100, "TEXTILES", "165100"});
        w<QPushButton>(f, "cmdL_0")->click();
        EXPECT_EQ(txt(f, 0)->Text(), "165100");
        EXPECT_EQ(txtAct(f)->text(), "TEXTILES");
        EXPECT_FALSE(txtAct(f)->isEnabled());
    });
    EXPECT_EQ(p.boxes->count(), 0) << cajas();
}

TEST_F(Dec037, AStartDateAfterTodayIsRefusedAndNothingIsStored) {
    auto datos = declaracion037(epigrafe(165940, "165940", "LIBROS"));
    // A separate connection reads the database itself, not the program's view of it. The snapshot
    // is taken after the declaration is stored and before the form opens.
    corvane_test::Conexion otra(p.rutaTrabajo());
    const QStringList antes = otra.contenido();
    std::unique_ptr<F::F_DEC_037> f = abrir037(datos, [&](F::F_DEC_037 &f) {
        // The short date is completed to 01-07-2005, sixteen days after the fixed today, so the
        // format is accepted and the refusal can come from the date rule.
        teclear(f, 1, "1/7/05");
        EXPECT_EQ(txt(f, 1)->Text(), "01-07-2005");
        cmd(f, 0)->click();
        ASSERT_EQ(p.boxes->count(), 1) << cajas();
        EXPECT_EQ(p.boxes->last().title, "Orbeldia");
        // A refusal leaves the screen open with the focus in the offending box, ready to be
        // corrected.
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), txt(f, 1)->inner());
        EXPECT_FALSE(f.DatosGrabados);
    });
    EXPECT_FALSE(f->DatosGrabados);
    EXPECT_EQ(otra.contenido(), antes);
}

TEST_F(Dec037, AcceptStoresTheScreenOverTheStoredDeclaration) {
    // The steps below touch neither field, so they show whether accepting keeps stored values the
    // user did not change.
    auto datos = declaracion037([](Coleccion &d) {
        G::objGestorObjetos->booAsignarValor("DECLARACION", "CODENT", Variant(QStringLiteral("0049")), d);
        G::objGestorObjetos->booAsignarValor("DECLARACION", "MOD_IVA", Variant(QStringLiteral("S")), d);
    });
    // Kept to compare object identity later: the saved declaration must be another object than the
    // opener's.
    const ColeccionPtr declaracionAbridor = datos->Item("DECLARACION").as<Coleccion>();
    std::unique_ptr<F::F_DEC_037> f = abrir037(datos, [&](F::F_DEC_037 &f) {
        teclear(f, 0, "165940");
        // The hidden code shows grouped and is read back by the screen
        // conversions: 165940 is what is stored.
        EXPECT_EQ(txt(f, 2)->Text(), "165.940");
        teclear(f, 1, "1/3/05");
        EXPECT_EQ(txt(f, 1)->Text(), "01-03-2005");
        chk(f, 0)->click();  // direct estimation: its net-income answer follows
        // The rule pass has already answered pairs 0, 1 and 2 with N, S and N. These five clicks
        // complete the pairs from 0 to 7.
        sino(f, 3)->si()->click();
        sino(f, 4)->no()->click();
        sino(f, 5)->no()->click();
        sino(f, 6)->no()->click();
        sino(f, 7)->no()->click();
        cmd(f, 0)->click();
        EXPECT_FALSE(f.isVisible()) << cajas();
    });
    // The form's result is dereferenced below, so the test has to stop here when nothing was
    // saved.
    ASSERT_TRUE(f->DatosGrabados) << cajas();
    for (const char *k : {"DECLARACION", "DECLARANTE", "OTROSDATOS"}) EXPECT_TRUE(f->DatosGrabados->Contains(k)) << k;
    EXPECT_NE(f->DatosGrabados->Item("DECLARACION").as<Coleccion>(), declaracionAbridor);
    EXPECT_EQ(en(*datos, "EPI_PAN"), "") << "the opener's object value is not changed";
    EXPECT_EQ(almacenado("EPI_COD"), "165940");
    EXPECT_EQ(almacenado("EPI_PAN"), "165940");
    // One date has three forms: typed as 1/3/05, held in the saved object as 01-03-2005 and stored
    // in the database as 2005-03-01.
    EXPECT_EQ(en(*f->DatosGrabados, "INI_FECHA"), "01-03-2005");
    EXPECT_EQ(almacenado("INI_FECHA"), "2005-03-01");
    EXPECT_EQ(almacenado("IVA_RG"), "S");
    EXPECT_EQ(almacenado("MOD_IVA"), "S");
    EXPECT_EQ(almacenado("MODELO", "DECLARACIONES"), "037");
    EXPECT_EQ(almacenado("CODENT", "DATOS_DECLARACION_BIS"), "0049");
    // Accepting writes over the existing declaration; a second row would mean it had been added as
    // a new one.
    EXPECT_EQ(p.valor("SELECT COUNT(*) FROM DECLARACIONES"), "1");
}

TEST_F(Dec037, CancelAndTheCloseBoxSaveNothing) {
    auto datos = declaracion037();
    corvane_test::Conexion otra(p.rutaTrabajo());
    const QStringList antes = otra.contenido();
    // The first round uses the cancel button and the second closes the window; both must end the
    // same way.
    for (bool cerrar : {false, true}) {
        SCOPED_TRACE(cerrar);
        std::unique_ptr<F::F_DEC_037> f = abrir037(datos, [&](F::F_DEC_037 &f) {
            // A mark is changed first so that there is something that could wrongly be saved.
            chk(f, 0)->click();
            if (cerrar)
                f.close();
            else
                cmd(f, 1)->click();
            EXPECT_FALSE(f.isVisible());
        });
        // A null DatosGrabados is how the form tells its opener that nothing was saved.
        EXPECT_FALSE(f->DatosGrabados);
        EXPECT_EQ(otra.contenido(), antes);
    }
    EXPECT_EQ(p.boxes->count(), 0) << cajas();
}
