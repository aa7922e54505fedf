/*
 * Loads screen tables from SQL text and checks two rules that bindings depend on: which rows get a
 * message about their format, and how an object and a property are joined into one key. The load
 * runs while LoadedScreens is built, so the message recorder has to exist before it. Messages are
 * then compared as a whole list, which fixes their order as well as their number.
 */
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "screens/tests/ScreenTables.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

using screens::clsGestorPantallas;
using screens::clsInterfazPantalla;
using screens_test::formatRow;
using screens_test::LoadedScreens;
using testing_support::ScopedRecordingBoxes;

// The load remembers the last format it found: a missing format must still
// be reported on every row that names it, in row order, however the rows of
// found formats (in any letter case, with blanks) fall around it.
TEST(ScreenLoad, EveryRowWithAMissingFormatIsReported) {
    ScopedRecordingBoxes boxes;
    // A is the one format defined. P1, P2 and P4 find it, P4 by ignoring case. P7 (empty) and P8
    // (NULL) name no format and pass in silence. P3, P5, P6 and P9 must be reported, P5 although
    // the same name already failed at P3.
    LoadedScreens s(
        formatRow("A", "TEXTO") +
        "INSERT INTO INTERFACES_PAN VALUES"
        " ('F', 'O', 'P1', 'c1', -1, 'TEXTBOX', 'A', ''), ('F', 'O', 'P2', 'c2', -1, 'TEXTBOX', 'A', ''),"
        " ('F', 'O', 'P3', 'c3', -1, 'TEXTBOX', 'NOPE', ''), ('F', 'O', 'P4', 'c4', -1, 'TEXTBOX', 'a', ''),"
        " ('F', 'O', 'P5', 'c5', -1, 'TEXTBOX', 'NOPE', ''), ('F', 'O', 'P6', 'c6', -1, 'TEXTBOX', 'B', ''),"
        " ('F', 'O', 'P7', 'c7', -1, 'TEXTBOX', '', ''), ('F', 'O', 'P8', 'c8', -1, 'TEXTBOX', NULL, ''),"
        " ('G', 'O', 'P9', 'c9', -1, 'TEXTBOX', 'NOPE', '');");
    ASSERT_TRUE(s.loaded());
    QStringList reported;
    for (const auto &box : boxes->boxes()) {
        EXPECT_EQ(box.title, "Cargar Interfaces");
        reported << box.text;
    }
    const auto missing = [](const char *control, const char *screen, const char *format) {
        return QStringLiteral(
                   "Error en el control '%1(-1) de la pantalla '%2: Su formato '%3' no está definido en "
                   "la tabla INTERFACES_PAN_FORMATOS.")
            .arg(QLatin1String(control), QLatin1String(screen), QLatin1String(format));
    };
    EXPECT_EQ(reported, (QStringList{missing("c3", "F", "NOPE"), missing("c5", "F", "NOPE"), missing("c6", "F", "B"),
                                     missing("c9", "G", "NOPE")}));
    // A missing format does not drop its binding: all eight rows of F are kept, the three reported
    // ones included.
    EXPECT_EQ(s.manager().Interfaces->Item("F").as<clsInterfazPantalla>()->Controles->Count(), 8);
}

// Binding keys are trimmed of blanks and upper-cased beyond ASCII too.
TEST(ScreenLoad, BindingKeysUpperCaseEachPart) {
    clsGestorPantallas gp;
    // Trimming removes outer blanks but not tabs, and inner blanks stay, so "c  d" keeps both.
    // Upper-casing may lengthen a part, as "straße" becomes "STRASSE". Two blank parts leave just
    // the joining underscore.
    const struct {
        const char *objeto, *propiedad, *clave;
    } cases[] = {{"declarante", "nif", "DECLARANTE_NIF"},
                 {"  Año ", " ñ", "AÑO_Ñ"},
                 {"straße", "x", "STRASSE_X"},
                 {"   ", " ", "_"},
                 {"A B", "c  d", "A B_C  D"},
                 {"\tx", "y\t", "\tX_Y\t"}};
    for (const auto &c : cases)
        EXPECT_EQ(gp.strClaveCampoInterfaz(QString::fromUtf8(c.objeto), QString::fromUtf8(c.propiedad)),
                  QString::fromUtf8(c.clave))
            << c.objeto << "|" << c.propiedad;
}
