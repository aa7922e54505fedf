// The activity heading chooser over copies of the staged databases, opened
// as its openers open it and driven through its real widgets.

#include "corvane/forms/F_EPIGRAFES.h"
#include "corvane/forms/CabeceraResumen.h"
#include "corvane/forms/F_ACTIVIDADES.h"
#include "corvane/forms/F_ACT_PPAL.h"
#include "corvane/forms/F_ACT_PPAL.h"
#include "corvane/lib/tests/EntornoPrograma.h"

#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/clsDeclaracion.h"
#include "screens/clsGestorPantallas.h"
#include "testing/ModalDialogs.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>

using namespace corvane_test;
using corvane::forms::F_EPIGRAFES;

namespace {

// The company and the natural person differ in one rule tested below: section 2 is refused to the
// first and open to the second.
constexpr const char *kEmpresa = "B12345674";
constexpr const char *kPersona = "12345678Z";

// Tests store a declaration with declaracion, pass the loaded copy to abrir with the steps to
// take, and afterwards check the form's results, the declaration in memory and the database. Boxes
// are recorded in e.cajas, so a refusal shows up as a counted message.
class Epigrafes : public ::testing::Test {
protected:
    Epigrafes() {
        // The screen manager is a global loaded from the read database that e has already opened,
        // since members are built before this body runs. The destructor drops it while e still
        // exists.
        G::objGestorPantallas = std::make_shared<screens::clsGestorPantallas>();
        EXPECT_TRUE(G::objGestorPantallas->booCargarGestorPantallas(*G::objBDLectura));
        e.cajas->clear();
    }
    ~Epigrafes() override { G::objGestorPantallas.reset(); }

    // A stored declaration "ALTA" of the declarant, loaded as the activity
    // screens hold it.
    ColeccionPtr declaracion(const char *nif, const char *modelo, const char *solNif = "N", int32_t epigrafe = 0,
                             const QString &descripcion = {}, const QString &nombre = "ALTA") {
        // OR IGNORE lets one test store several declarations for the same declarant, as the
        // table-driven tests do; the declarant's rows are then already there.
        e.otra->ejecutar(QStringLiteral("INSERT OR IGNORE INTO PERSONAS (NIF, NOM) VALUES ('%1', 'TITULAR');"
                                        "INSERT OR IGNORE INTO DECLARANTES (NIF) VALUES ('%1')")
                             .arg(nif));
        auto declarante = e.objeto("DECLARANTE");
        e.poner(*declarante, "DECLARANTE", "NIF", QString(nif));
        auto d = e.conjunto({{"DECLARANTE", declarante}});
        // Must come before the fields are set: it puts into d the "DECLARACION" object that the
        // next lines fill in.
        EXPECT_TRUE(registro.booNUEVA(*d));
        auto dec = d->Item("DECLARACION").as<Coleccion>();
        e.poner(*dec, "DECLARACION", "NOMBRE_DECLARACION", nombre);
        e.poner(*dec, "DECLARACION", "MODELO", QString(modelo));
        e.poner(*dec, "DECLARACION", "SOL_NIF", QString(solNif));
        e.poner(*dec, "DECLARACION", "EPI_COD", epigrafe);
        e.poner(*dec, "DECLARACION", "EPI_DES", descripcion);
        EXPECT_TRUE(registro.booMEM_BAS(*d, true, "C")) << e.cajasTexto();
        // Loaded back into a new collection, so a test starts from what the database gives and not
        // from the values composed above.
        auto cargada = Coleccion::create();
        EXPECT_TRUE(registro.booBAS_MEM(*cargada, declarante, nombre)) << e.cajasTexto();
        // Lets later box counts speak for the chooser alone.
        e.cajas->clear();
        return cargada;
    }
    // Gives the object inside the data set, the one the chooser is also handed, so a test can see
    // through it what accepting or failing did to the opener's data.
    static ColeccionPtr dec(const Coleccion &d) { return d.Item("DECLARACION").as<Coleccion>(); }
    // Reads the database for the default name 'ALTA' only. Tests that store under another name
    // look at the declaration in memory instead.
    QString guardado(const char *campo) {
        return e.otra->valor(
            QStringLiteral("SELECT %1 FROM DATOS_DECLARACION WHERE NOMBRE_DECLARACION = 'ALTA'").arg(campo));
    }

    // Opens the chooser modally on the data set, as an opener does, runs the
    // steps once it is shown and cancels it if they left it open.
    void abrir(F_EPIGRAFES &f, const ColeccionPtr &datos, const std::function<void(F_EPIGRAFES &)> &pasos,
               const QString &idioma = "C") {
        // Language and data go in before exec. The form has its own Datos collection, into which
        // the two objects are put, and every call in these tests gets a new form.
        f.strIdioma = idioma;
        for (const char *o : {"DECLARANTE", "DECLARACION"}) f.Datos->Add(datos->Item(o), o);
        // The steps run inside exec's event loop. Holding pasos by reference works because exec
        // does not return until the window has closed.
        testing_support::onModal(&f, [&pasos](F_EPIGRAFES &f) {
            pasos(f);
            // Button 1 cancels. After a refused accept the chooser is still open, and without this
            // click exec would not return. It also runs when an assertion cuts the steps short, as
            // that leaves pasos alone.
            if (f.isVisible()) f.cmd(1)->click();
        });
        f.exec();
    }
    // Rows count from 0. The section goes first because the heading rows belong to the section
    // chosen.
    static void elegir(F_EPIGRAFES &f, int seccion, int epigrafe) {
        f.lstSecciones()->setCurrentRow(seccion);
        f.lstEpigrafes()->setCurrentRow(epigrafe);
    }
    // The line of a heading in the listed section; a section's list opens on
    // its divisions and agrupaciones, so a heading is found by its code.
    static int fila(F_EPIGRAFES &f, const QString &codigo) {
        // The two spaces end the code, so a shorter one does not match a longer one that begins
        // with it: "2011" does not find the line "201100  ...".
        for (int i = 0; i < f.lstEpigrafes()->count(); ++i)
            if (f.lstEpigrafes()->item(i)->text().startsWith(codigo + QStringLiteral("  "))) return i;
        // As a row number, -1 leaves the list with nothing chosen, so tests that index the line
        // check the result first.
        return -1;
    }
    // The first digit of a code is its section, counted from 1: "201100" gives section 2, which is
    // row 1.
    static void elegir(F_EPIGRAFES &f, const QString &codigo) {
        f.lstSecciones()->setCurrentRow(codigo.left(1).toInt() - 1);
        f.lstEpigrafes()->setCurrentRow(fila(f, codigo));
    }
    // Sends key presses one character at a time, so the text passes through the box's keyboard
    // handling, which setText would skip. The key code is 0 because the character travels in the
    // event's text.
    static void teclear(QWidget *w, const QString &texto) {
        w->setFocus();
        for (QChar c : texto) {
            QKeyEvent pulsada(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &pulsada);
        }
    }

    // Declared before registro, so it is built first and destroyed last.
    EntornoPrograma e;
    corvane::clsDeclaracion registro;
};

}  // namespace

TEST_F(Epigrafes, OpensOnTheFirstSectionInFixedColumnsWithNoHeadingChosen) {
    auto datos = declaracion(kEmpresa, "036");
    F_EPIGRAFES f;
    QStringList secciones, lineas;
    // Starts at -2 so that the -1 expected below can only have come from the list itself.
    int epigrafe = -2;
    abrir(f, datos, [&](F_EPIGRAFES &f) {
        for (int i = 0; i < f.lstSecciones()->count(); ++i) secciones << f.lstSecciones()->item(i)->text();
        for (int i = 0; i < f.lstEpigrafes()->count(); ++i) lineas << f.lstEpigrafes()->item(i)->text();
        epigrafe = f.lstEpigrafes()->currentRow();
        EXPECT_EQ(f.lstSecciones()->currentRow(), 0);
        EXPECT_TRUE(f.lstEpigrafes()->font().fixedPitch());
        EXPECT_TRUE(f.txt(0)->isHidden());
    });
    // Stops the test here if the count is wrong, because rows 0 and 3 are read next.
    ASSERT_EQ(secciones.size(), 4);
    EXPECT_EQ(secciones[0], " 1  ACTIVIDADES EMPRESARIALES");
    EXPECT_EQ(secciones[3], " 4  SOLICITUD DE NIF SIN ACTIVIDAD");
    EXPECT_EQ(epigrafe, -1);
    ASSERT_FALSE(lineas.isEmpty());
    // Code, the long description padded or cut to 70, the two marks in 5 each.
    for (const QString &l : lineas) {
        // The code's length is measured on each line, so codes of different lengths fit the same
        // sum. With six digits the line has 6 + 2 + 70 + 2 + 10 = 90 characters.
        const int codigo = l.indexOf(u' ');
        EXPECT_EQ(l.size(), codigo + 2 + 70 + 2 + 10) << l.toStdString();
    }
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

// A title longer than the line's 70 characters of description is cut there
// with "..." and read whole in the line's tooltip; a shorter one has none.
TEST_F(Epigrafes, ALongTitleIsShownWholeInItsLinesTooltipInBothLanguages) {
    // Here seccion counts from 1, unlike in the accept test below, and is turned into a row when
    // used.
    struct Caso {
        const char *idioma, *codigo;
        int seccion;
        const char *inicio, *final;  // of the whole title; no final: no tooltip
    };
    const Caso casos[] = {
        {"C", "161820", 1, "Comercio al por mayor de toda clase de mercancías", "previa exportación al extranjero"},
        {"E", "161820", 1, "Era guztietako salgaien handizkako merkataritza", "aurretik atzerrira esportatuz"},
        {"C", "287100", 2, "Expendedores oficiales de loterías", "(excluidos los clasificados en el grupo 855)"},
        {"E", "287100", 2, "Estatuko Loteria eta Apustuen Erakunde", "(855 taldekoak izan ezik)"},
        {"C", "167140", 1, "De dos tenedores", nullptr},
        {"E", "167140", 1, "Bi sardexkakoak", nullptr},
    };
    // Numbers the declarations, so each case stores one under a name of its own in the shared
    // database.
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.idioma) + " " + c.codigo);
        auto datos = declaracion(kPersona, "036", "N", 0, {}, QStringLiteral("LARGO %1").arg(++n));
        F_EPIGRAFES f;
        abrir(
            f, datos,
            [&](F_EPIGRAFES &f) {
                f.lstSecciones()->setCurrentRow(c.seccion - 1);
                const int i = fila(f, QString::fromLatin1(c.codigo));
                ASSERT_GE(i, 0);
                const QListWidgetItem *item = f.lstEpigrafes()->item(i);
                // Cuts out the description column: with a six-digit code it starts at position 8,
                // after the code and two spaces, and is 70 characters wide.
                const QString descripcion = item->text().mid(QString::fromLatin1(c.codigo).size() + 2, 70);
                const QString consejo = item->toolTip();
                EXPECT_TRUE(descripcion.startsWith(QString::fromUtf8(c.inicio))) << descripcion.toStdString();
                // A title that fits has neither tooltip nor dots, and the checks for long titles
                // below do not apply.
                if (!c.final) {
                    EXPECT_TRUE(consejo.isEmpty()) << consejo.toStdString();
                    EXPECT_FALSE(descripcion.endsWith(QLatin1String("..."))) << descripcion.toStdString();
                    return;
                }
                EXPECT_TRUE(consejo.startsWith(QString::fromUtf8(c.inicio))) << consejo.toStdString();
                EXPECT_TRUE(consejo.endsWith(QString::fromUtf8(c.final))) << consejo.toStdString();
                EXPECT_GT(consejo.size(), 70);
                EXPECT_TRUE(descripcion.endsWith(QLatin1String("..."))) << descripcion.toStdString();
                // Without its three dots the shown text must be the beginning of the whole title.
                // It is trimmed because the cut can fall next to a space.
                EXPECT_TRUE(consejo.startsWith(descripcion.chopped(3).trimmed())) << descripcion.toStdString();
            },
            c.idioma);
    }
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

// The order shows where a case breaks two rules at once: a company in section 2 with no heading
// chosen gets message 43 and not 11.
TEST_F(Epigrafes, AcceptChecksPan43ThenPan11ThenPan29) {
    struct Caso {
        const char *nif, *solNif;
        // Rows counted from 0, so 1 is section 2 and 3 is section 4.
        int seccion, epigrafe;  // -1: none; -2: the second to last
        const char *texto;
        int mensaje;  // 0: accepted and saved
        // Name of the label whose text must be the box's title; null when the choice is accepted.
        const char *titulo;
    };
    // The pair with "S" and message 29 differs only in its text, empty or three spaces: blanks
    // count as no text.
    const Caso casos[] = {
        {kEmpresa, "N", 1, -1, "", 43, "lblDat_0"},  // a company in section 2, before the missing heading
        {kEmpresa, "N", 1, 0, "", 43, "lblDat_0"},
        {kPersona, "N", 1, -1, "", 11, "lblTitulo_0"},
        {kEmpresa, "N", 0, -1, "", 11, "lblTitulo_0"},
        {kEmpresa, "S", 3, -2, "", 29, "lblTitulo_0"},
        {kEmpresa, "S", 3, -2, "   ", 29, "lblTitulo_0"},
        {kPersona, "N", 1, 0, "", 0, nullptr},   // a natural person may take section 2
        {kEmpresa, "N", 3, -2, "", 0, nullptr},  // no free text outside a NIF request
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.nif) + " section " + std::to_string(c.seccion) + " heading " +
                     std::to_string(c.epigrafe) + " text '" + c.texto + "'");
        const QString nombre = QStringLiteral("CASO %1").arg(++n);
        auto datos = declaracion(c.nif, "036", c.solNif, 0, {}, nombre);
        F_EPIGRAFES f;
        QString titulo;
        QWidget *foco = nullptr;
        bool abierto = false;
        abrir(f, datos, [&](F_EPIGRAFES &f) {
            f.lstSecciones()->setCurrentRow(c.seccion);
            // The other-activities heading is found by its place from the end, so the table does
            // not depend on how many headings the section has. A -1 goes through as it is and
            // clears the choice.
            f.lstEpigrafes()->setCurrentRow(c.epigrafe == -2 ? f.lstEpigrafes()->count() - 2 : c.epigrafe);
            if (*c.texto) {
                f.txt(0)->setFocus();
                f.txt(0)->setText(QString::fromUtf8(c.texto));
            }
            // Read while the form is open and before the click, to compare with the title of the
            // box that follows.
            if (c.titulo) titulo = f.findChild<QLabel *>(QString::fromUtf8(c.titulo))->text();
            f.cmd(0)->click();
            // Focus and visibility are taken right after the click, because abrir cancels an open
            // chooser as soon as these steps end.
            foco = f.focusWidget();
            abierto = f.isVisible();
        });
        if (c.mensaje) {
            ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
            EXPECT_EQ(e.cajas->last().text, corvane::Corva_MAIN::strObtenerMensaje("PAN", c.mensaje, "C"));
            EXPECT_EQ(e.cajas->last().title, titulo);
            EXPECT_TRUE(abierto);
            EXPECT_FALSE(f.DatosGrabados);
            // Message 43 sends the user back to the section list and 29 to the text box. No focus
            // is checked for message 11.
            if (c.mensaje == 43) {
                EXPECT_EQ(foco, f.lstSecciones());
            }
            if (c.mensaje == 29) {
                EXPECT_EQ(foco, f.txt(0));
            }
        } else {
            EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
            EXPECT_FALSE(abierto);
            // Compares pointers: an accepted 036 choice hands back the form's own Datos
            // collection, not a copy.
            EXPECT_EQ(f.DatosGrabados, f.Datos);
            EXPECT_TRUE(f.booAceptar);
        }
        e.cajas->clear();
    }
}

// For form 036 the chooser itself saves. The test follows one choice through the form's fields,
// the stored row and the opener's object, which must agree.
TEST_F(Epigrafes, A036AcceptWritesTheHeadingIntoTheDeclarationAndSavesIt) {
    auto datos = declaracion(kPersona, "036");
    F_EPIGRAFES f;
    QString linea;
    abrir(f, datos, [&](F_EPIGRAFES &f) {
        elegir(f, QStringLiteral("201100"));
        linea = f.lstEpigrafes()->currentItem()->text();
        f.cmd(0)->click();
    });
    ASSERT_EQ(f.DatosGrabados, f.Datos) << e.cajasTexto();
    EXPECT_EQ(f.lngEpigrafe, 201100);
    EXPECT_EQ(f.strEpiPan, "201100") << "shown and printed with its six-digit code";
    EXPECT_TRUE(linea.startsWith("201100  ")) << linea.toStdString();
    EXPECT_EQ(guardado("EPI_COD"), "201100");
    EXPECT_EQ(guardado("EPI_PAN"), "201100");
    EXPECT_EQ(guardado("EPI_DES"), f.strEpigrafe);
    EXPECT_FALSE(f.strEpigrafe.isEmpty());
    // The opener's own object value holds the choice.
    EXPECT_EQ(e.texto(*dec(*datos), "EPI_PAN"), "201100");
}

TEST_F(Epigrafes, OtherActivitiesTakeTheTypedTextTrimmedAndShowItAgain) {
    // "S" marks a NIF request, the case in which section 4 of an 036 offers the free-text box.
    auto datos = declaracion(kEmpresa, "036", "S");
    {
        F_EPIGRAFES f;
        abrir(f, datos, [&](F_EPIGRAFES &f) {
            f.lstSecciones()->setCurrentRow(3);
            EXPECT_FALSE(f.txt(0)->isHidden());
            // Choosing the section shows the box, but it takes text only once the other-activities
            // heading is chosen.
            EXPECT_FALSE(f.txt(0)->isEnabled());
            f.lstEpigrafes()->setCurrentRow(f.lstEpigrafes()->count() - 2);
            ASSERT_TRUE(f.txt(0)->isEnabled());
            // The outer spaces and the characters < " > [ | ] ' are dropped and the rest turned to
            // capitals, which leaves "VENTA DE ÑPAN" in the database.
            teclear(f.txt(0), QString::fromUtf8("  venta de <\"ñ>[|]'pan  "));
            f.cmd(0)->click();
        });
        ASSERT_TRUE(f.DatosGrabados) << e.cajasTexto();
        EXPECT_EQ(f.lngEpigrafe, 490000);
    }
    EXPECT_EQ(guardado("EPI_COD"), "490000");
    EXPECT_EQ(guardado("EPI_DES"), QString::fromUtf8("VENTA DE ÑPAN"));

    // Opened again: its section and heading chosen, the text in the box; any
    // other heading empties and disables the box.
    F_EPIGRAFES f;
    // Uses the same data set again without reloading it, so the form opens on what the first
    // accept wrote into the declaration in memory.
    abrir(f, datos, [&](F_EPIGRAFES &f) {
        EXPECT_EQ(f.lstSecciones()->currentRow(), 3);
        EXPECT_EQ(f.lstEpigrafes()->currentRow(), f.lstEpigrafes()->count() - 2);
        EXPECT_EQ(f.txt(0)->text(), QString::fromUtf8("VENTA DE ÑPAN"));
        f.lstEpigrafes()->setCurrentRow(0);
        EXPECT_EQ(f.txt(0)->text(), "");
        EXPECT_FALSE(f.txt(0)->isEnabled());
    });
    // This second form was cancelled by abrir, so it reports nothing saved although the first one
    // did save.
    EXPECT_FALSE(f.DatosGrabados);
}

// With form 037 the opener gets the choice from the form's own fields. Neither the database nor
// the declaration in memory changes, so DatosGrabados stays empty although booAceptar is set.
TEST_F(Epigrafes, A037AcceptHandsTheChoiceBackAndWritesNothing) {
    auto datos = declaracion(kEmpresa, "037", "S");
    const QStringList antes = e.otra->contenido();
    Coleccion copia;
    F_EPIGRAFES f;
    abrir(f, datos, [&](F_EPIGRAFES &f) {
        f.lstSecciones()->setCurrentRow(3);
        // Hidden even with a NIF request, which in an 036 would show it; the heading therefore
        // comes back with its own description.
        EXPECT_TRUE(f.txt(0)->isHidden());
        f.lstEpigrafes()->setCurrentRow(f.lstEpigrafes()->count() - 2);
        f.cmd(0)->click();
    });
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
    EXPECT_TRUE(f.booAceptar);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.lngEpigrafe, 490000);
    EXPECT_EQ(f.strEpigrafe, "OTRAS ACTIVIDADES");
    EXPECT_FALSE(f.DatosGrabados);
    EXPECT_EQ(e.otra->contenido(), antes);
    EXPECT_EQ(e.texto(*dec(*datos), "EPI_COD"), "0");
}

TEST_F(Epigrafes, CancelLeavesTheDeclarationAsItWas) {
    auto datos = declaracion(kPersona, "036", "N", 201100);
    const QStringList antes = e.otra->contenido();
    F_EPIGRAFES f;
    abrir(f, datos, [&](F_EPIGRAFES &f) {
        // The stored code 201100 decides both lists: section row 1 and the line that carries that
        // code.
        EXPECT_EQ(f.lstSecciones()->currentRow(), 1);
        EXPECT_EQ(f.lstEpigrafes()->currentRow(), fila(f, QStringLiteral("201100")));
        // Another heading is chosen before the cancel, so the test proves that a changed choice is
        // thrown away and not merely that nothing was touched.
        elegir(f, 0, 0);
        f.cmd(1)->click();
    });
    EXPECT_FALSE(f.DatosGrabados);
    EXPECT_FALSE(f.booAceptar);
    EXPECT_EQ(e.otra->contenido(), antes);
    EXPECT_EQ(e.texto(*dec(*datos), "EPI_COD"), "201100");
}

TEST_F(Epigrafes, AFailedSaveLeavesTheDeclarationInMemoryAsStored) {
    auto datos = declaracion(kPersona, "036", "N", 201100, QStringLiteral("CULTIVO"), "ROTA");
    // Copied as text before the chooser opens, because it works on this same object and the old
    // values could not be read from it later.
    const QString antes[] = {e.texto(*dec(*datos), "EPI_COD"), e.texto(*dec(*datos), "EPI_PAN"),
                             e.texto(*dec(*datos), "EPI_DES")};
    // Removed by another window: the save finds no row to update.
    for (const char *t :
         {"DECLARACIONES", "DATOS_DECLARACION", "DATOS_DECLARACION_BIS", "OPERACIONES_INTRA", "CAMBIOS_DOMICILIO"})
        e.otra->ejecutar(QStringLiteral("DELETE FROM %1 WHERE NOMBRE_DECLARACION = 'ROTA'").arg(t));
    F_EPIGRAFES f;
    bool abierto = false;
    abrir(f, datos, [&](F_EPIGRAFES &f) {
        elegir(f, QStringLiteral("201200"));
        f.cmd(0)->click();
        abierto = f.isVisible();
    });
    EXPECT_TRUE(abierto) << "the chooser stays open";
    EXPECT_GE(e.cajas->count(), 1);
    // Set even though the save failed, so booAceptar alone does not tell that the choice was
    // stored; DatosGrabados does.
    EXPECT_TRUE(f.booAceptar);
    EXPECT_NE(f.lngEpigrafe, 201100);
    EXPECT_FALSE(f.DatosGrabados);
    // Code, shown code and description must all be back at their old values. Had one kept the new
    // choice, the opener would hold a mix that the database never had.
    EXPECT_EQ(e.texto(*dec(*datos), "EPI_COD"), antes[0]);
    EXPECT_EQ(e.texto(*dec(*datos), "EPI_PAN"), antes[1]);
    EXPECT_EQ(e.texto(*dec(*datos), "EPI_DES"), antes[2]);
}

TEST_F(Epigrafes, BasqueListsTheBasqueTexts) {
    auto datos = declaracion(kPersona, "036");
    F_EPIGRAFES f;
    abrir(
        f, datos,
        [&](F_EPIGRAFES &f) {
            EXPECT_EQ(f.lstSecciones()->item(0)->text(), " 1  ENPRESA-JARDUERAK");
            f.lstSecciones()->setCurrentRow(1);
            // Codes are the same in both languages, so the line is found by code and only its text
            // is compared.
            const int ingenieros = fila(f, QStringLiteral("201200"));
            ASSERT_GE(ingenieros, 0);
            const QString linea = f.lstEpigrafes()->item(ingenieros)->text();
            EXPECT_TRUE(linea.contains("ingeniariak", Qt::CaseInsensitive)) << linea.toStdString();
        },
        "E");
}

// Outside a NIF request the free-text box is not offered: the
// other-activities heading is stored with its own description, which the
// activity screen then accepts, as it is with a NIF request's typed text.
TEST_F(Epigrafes, OtherActivitiesWithoutTheBoxKeepTheirOwnDescription) {
    struct Caso {
        const char *solNif, *tecleado, *guardado;
    };
    // One company with the same heading twice: without a NIF request the heading's description is
    // stored, with one the typed text takes its place.
    const Caso casos[] = {{"N", "", "OTRAS ACTIVIDADES"}, {"S", "VENTA DE PAN", "VENTA DE PAN"}};
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.solNif);
        auto datos = declaracion(kEmpresa, "036", c.solNif, 0, {}, QStringLiteral("LIBRE %1").arg(++n));
        F_EPIGRAFES f;
        abrir(f, datos, [&](F_EPIGRAFES &f) {
            f.lstSecciones()->setCurrentRow(3);
            f.lstEpigrafes()->setCurrentRow(f.lstEpigrafes()->count() - 2);
            // Empty tecleado means the box is expected to be hidden: for "N" the right side is
            // true, for "S" it is false.
            EXPECT_EQ(f.txt(0)->isHidden(), !*c.tecleado);
            if (*c.tecleado) teclear(f.txt(0), QString::fromUtf8(c.tecleado));
            f.cmd(0)->click();
        });
        ASSERT_TRUE(f.DatosGrabados) << e.cajasTexto();
        EXPECT_EQ(f.lngEpigrafe, 490000);
        EXPECT_EQ(e.texto(*dec(*datos), "EPI_DES"), QString::fromUtf8(c.guardado));
    }
}

// The choosers, and the activity screen that opens them, open centred over
// their opener; over a summary a box that would cover the declarant's line
// keeps its column and only moves off the line.
TEST_F(Epigrafes, TheChoosersOpenCentredOverTheirOpenerWithOrWithoutASummaryBehind) {
    auto datos = declaracion(kEmpresa, "036");
    for (const bool resumenDetras : {false, true}) {
        SCOPED_TRACE(resumenDetras ? "summary behind" : "no summary");
        QWidget resumen;
        // Stays null in the first round and so also selects the vertical check made further down.
        QLabel *linea = nullptr;
        if (resumenDetras) {
            resumen.setGeometry(0, 0, 790, 590);
            linea = corvane::forms::CrearCabeceraResumen(&resumen, 5000, 4000, 60, 285).cabecera;
            resumen.show();
        }
        QDialog duenio;
        duenio.setFixedSize(780, 580);
        duenio.move(10, 10);
        duenio.show();
        // Functions and not ready-made windows, so each form is built just before it opens and
        // destroyed before the next one is built.
        const std::pair<const char *, std::function<std::unique_ptr<corvane::forms::Formulario>()>> ventanas[] = {
            {"F_ACT_PPAL", [&] { return std::make_unique<corvane::forms::F_ACT_PPAL>(&duenio); }},
            {"F_EPIGRAFES", [&] { return std::make_unique<F_EPIGRAFES>(&duenio); }},
            {"F_ACTIVIDADES", [&] { return std::make_unique<corvane::forms::F_ACTIVIDADES>(&duenio); }},
        };
        for (const auto &[nombre, crear] : ventanas) {
            SCOPED_TRACE(nombre);
            std::unique_ptr<corvane::forms::Formulario> f = crear();
            for (const char *o : {"DECLARANTE", "DECLARACION"}) f->Datos->Add(datos->Item(o), o);
            QWidget *ventana = f->Ventana();
            // Queued before MostrarModal and run by its event loop, when the window is already
            // placed. The references stay valid because MostrarModal blocks until the window
            // closes.
            QTimer::singleShot(0, ventana, [&] {
                const QRect r = ventana->frameGeometry(), d = duenio.frameGeometry();
                // One pixel of difference is allowed because centres are whole numbers and halving
                // an odd size rounds.
                EXPECT_LE(std::abs(r.center().x() - d.center().x()), 1) << "at x " << r.x();
                // With a summary behind, the vertical centre is not checked: the window may have
                // moved up or down. It must stay clear of the line, whose rectangle is first
                // turned into screen coordinates to match the frame's.
                if (linea)
                    EXPECT_FALSE(r.intersects(QRect(linea->mapToGlobal(QPoint(0, 0)), linea->size())))
                        << "at y " << r.y();
                else
                    EXPECT_LE(std::abs(r.center().y() - d.center().y()), 1) << "at y " << r.y();
                // Ends the modal loop; without it MostrarModal would wait for a user.
                ventana->close();
            });
            f->MostrarModal();
        }
    }
}
