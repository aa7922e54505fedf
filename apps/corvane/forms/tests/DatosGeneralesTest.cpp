// The general-data and non-resident-tax screens of a form-036 declaration,
// opened as the summary opens them: the closing date typed as day and
// month, the answers, the validation's focus and the saved declaration.

#include "Secciones.h"

#include "corvane/forms/F_DAT_GEN.h"
#include "corvane/forms/F_IMP_NO_RES.h"

#include <QClipboard>
#include <QLabel>

namespace {

using namespace corvane_forms_test;
using corvane::forms::F_DAT_GEN;
using corvane::forms::F_IMP_NO_RES;

// Drives two declaration screens as a user would, then checks what the controls show, which box
// and focus a refusal leaves, and what the saved declaration holds. A test takes a declaration,
// and abrir shows the screen over it and runs the given check, which types, ticks and clicks. What
// comes after abrir looks at the outcome: quedoAbierta, the screen's DatosGrabados and the values
// read back through guardado. Controls are reached by object name and index, so renaming one on a
// screen breaks these tests.
class DatosGenerales : public PaginaSeccion {
protected:
    static QLineEdit *dia(QWidget &f, int i) { return w<QLineEdit>(f, QStringLiteral("Text_%1").arg(i)); }
    static void escribir(QWidget &f, int i, const QString &texto) { teclear(f, dia(f, i), texto); }
    // The focus may sit in a child of a compound control, so having the focused widget inside the
    // control counts too. With no focused widget, or with a control that is not inside f, the
    // answer is false.
    static bool enfocado(QWidget &f, QWidget *control) {
        QWidget *foco = QApplication::focusWidget();
        return foco && (foco == control || control->isAncestorOf(foco)) && f.isAncestorOf(control);
    }
    // Empty when no box has come up, so a contains() check fails instead of reading the last item
    // of an empty list.
    QString ultimaCaja() { return p.boxes->boxes().isEmpty() ? QString() : p.boxes->boxes().last().text; }
};

TEST_F(DatosGenerales, DayAndMonthAreSavedWithTheEditionsYearAndShownAgainWithTwoDigits) {
    auto datos = declaracion(kEmpresa);
    abrir<F_DAT_GEN>(datos, [&](F_DAT_GEN &f) {
        EXPECT_TRUE(dia(f, 0)->isVisible());
        escribir(f, 0, QStringLiteral("5"));
        escribir(f, 1, QStringLiteral("3"));
        EXPECT_EQ(txt(f, 23)->Text(), "5/3/2005");
        for (int i = 0; i < 3; ++i) sino(f, i)->setText(QStringLiteral("N"));
        cmd(f, 0)->click();
    });
    EXPECT_FALSE(quedoAbierta) << cajas();
    // The screen shows the date as typed, 5/3/2005, while the saved value is padded and runs year,
    // month, day.
    EXPECT_EQ(guardado("DATOS_DECLARACION", "FECHA_CIERRE"), "2005-03-05");
    EXPECT_EQ(guardado("DATOS_DECLARACION", "GRAN_EMP"), "N");
    auto otra = declaracion(kEmpresa);
    abrir<F_DAT_GEN>(otra, [&](F_DAT_GEN &f) {
        EXPECT_EQ(dia(f, 0)->text(), "05");
        EXPECT_EQ(dia(f, 1)->text(), "03");
        // Leaving a box rewrites the year as the edition's.
        escribir(f, 1, QStringLiteral("12"));
        EXPECT_EQ(txt(f, 23)->Text(), "05/12/2005");
    });
}

TEST_F(DatosGenerales, ADayWithoutMonthIsRefusedAsAnInvalidDateWithTheFocusInTheDayBox) {
    auto datos = declaracion(kEmpresa);
    abrir<F_DAT_GEN>(datos, [&](F_DAT_GEN &f) {
        // The three questions are answered first, so that the closing date is what the validation
        // finds wrong.
        for (int i = 0; i < 3; ++i) sino(f, i)->setText(QStringLiteral("S"));
        escribir(f, 0, QStringLiteral("31"));
        // The missing month leaves its place empty between the slashes; the year is there
        // regardless.
        EXPECT_EQ(txt(f, 23)->Text(), "31//2005");
        p.boxes->clear();
        // The focus starts on the button to be clicked. Finding it in the day box afterwards then
        // shows that the validation moved it there, not that it stayed from the typing above.
        cmd(f, 0)->setFocus();
        QApplication::processEvents();
        cmd(f, 0)->click();
        QApplication::processEvents();
        EXPECT_TRUE(f.isVisible());
        EXPECT_TRUE(ultimaCaja().contains("La fecha de cierre no es correcta")) << cajas();
        EXPECT_TRUE(enfocado(f, dia(f, 0)));
        EXPECT_EQ(f.DatosGrabados, nullptr);
    });
    EXPECT_EQ(guardado("DATOS_DECLARACION", "FECHA_CIERRE"), "");
}

TEST_F(DatosGenerales, TheDayAndMonthBoxesTakeTwoDigitsTypedPastedOrDropped) {
    auto datos = declaracion(kEmpresa);
    abrir<F_DAT_GEN>(datos, [&](F_DAT_GEN &f) {
        // Characters other than digits are dropped, so 1a-2 gives 12; below, the third digit of
        // 123 is dropped as well.
        escribir(f, 0, QStringLiteral("1a-2"));
        EXPECT_EQ(dia(f, 0)->text(), "12");
        escribir(f, 0, QStringLiteral("123"));
        EXPECT_EQ(dia(f, 0)->text(), "12");
        QLineEdit *mes = dia(f, 1);
        mes->clear();
        // The digits are picked out before the cut to two characters: x0y9z7 becomes 097 and then
        // 09. Cutting first would keep x0 and leave a single 0.
        QApplication::clipboard()->setText(QStringLiteral("x0y9z7"));
        mes->paste();
        EXPECT_EQ(mes->text(), "09");
        mes->clear();
        mes->insert(QStringLiteral("ab"));  // as a drop inserts
        EXPECT_EQ(mes->text(), "");
    });
}

TEST_F(DatosGenerales, ANaturalPersonHasNoClosingDateAndCannotAnswerTheCompanyQuestions) {
    auto datos = declaracion(kPersona);
    p.poner(*datos->Item("DECLARACION").as<core::Coleccion>(), "DECLARACION", "ADM_PUB", QStringLiteral("S"));
    abrir<F_DAT_GEN>(datos, [&](F_DAT_GEN &f) {
        EXPECT_FALSE(dia(f, 0)->isVisible());
        EXPECT_FALSE(w<QLabel>(f, "lbl_0")->isVisible());
        EXPECT_TRUE(habilitado(sino(f, 0)));
        EXPECT_FALSE(habilitado(sino(f, 1)));
        EXPECT_FALSE(habilitado(sino(f, 2)));
        // A disabled answer still shows its value.
        EXPECT_EQ(sino(f, 2)->Text(), "S");
        // The header shows the declarant and the activity line.
        EXPECT_EQ(w<QLabel>(f, "lblDat_0")->text(), QStringLiteral("%1  TITULAR %1").arg(kPersona));
        EXPECT_EQ(w<QLabel>(f, "lblDat_2")->text(), "DEC1");
    });
}

TEST_F(DatosGenerales, TheCaptionsFollowTheLanguage) {
    auto datos = declaracion(kEmpresa);
    abrir<F_DAT_GEN>(
        datos,
        [&](F_DAT_GEN &f) {
            EXPECT_EQ(f.windowTitle(), "Izaera orokorreko beste datu batzuk");
            EXPECT_EQ(w<QLabel>(f, "lbl_1")->text(), "Eguna");
            EXPECT_EQ(cmd(f, 1)->text(), "&Utzi");
        },
        QStringLiteral("E"));
}

TEST_F(DatosGenerales, EnterIsLeftToTheControlOnThisScreen) {
    auto datos = declaracion(kEmpresa);
    const auto f = abrir<F_DAT_GEN>(datos, [&](F_DAT_GEN &f) {
        // QApplication::focusWidget() is null while no widget of the application has the focus, so
        // the window is activated before the focus is set and compared.
        f.activateWindow();
        dia(f, 0)->setFocus();
        QApplication::processEvents();
        QTest::keyClick(dia(f, 0), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), dia(f, 0));
        EXPECT_TRUE(f.isVisible());
    });
    EXPECT_EQ(f->DatosGrabados, nullptr);
}

using NoResidentes = DatosGenerales;

TEST_F(NoResidentes, EachFailingAnswerGetsTheFocusAndAValidScreenIsSaved) {
    struct Caso {
        const char *marcas;  // NR_RG, NR_ACT1, NR_ACT2 ticked ("1") or not
        const char *obligado;
        // "_" stands for a question left unanswered.
        const char *error;
        // Object name of the control that must end up with the focus; null, like the error, for
        // the case that must pass.
        const char *control;
    } casos[] = {
        {"000", "S", "Indique la forma de obtener las rentas", "chk_0"},
        {"100", "_", "Indique si está obligado a declarar", "ctlSino_1"},
        {"001", "N", "Indique el régimen de las actividades", "ctlSino_0"},
        {"100", "S", nullptr, nullptr},
    };
    // The four cases share one declaration and only the last one saves. The second case ticks
    // NR_RG and is refused, so NR_RG must still read back as "N" after it.
    auto datos = declaracion(kEmpresa);
    p.poner(*datos->Item("OTROSDATOS").as<core::Coleccion>(), "OTROSDATOS", "PJEX_ESP", QStringLiteral("S"));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.marcas);
        p.boxes->clear();
        const auto f = abrir<F_IMP_NO_RES>(datos, [&](F_IMP_NO_RES &f) {
            for (int i = 0; i < 3; ++i) {
                chk(f, i)->setChecked(c.marcas[i] == '1');
                EXPECT_TRUE(chk(f, i)->isEnabled());
            }
            sino(f, 1)->setText(QString::fromLatin1(c.obligado));
            f.activateWindow();
            cmd(f, 0)->setFocus();
            QApplication::processEvents();
            cmd(f, 0)->click();
            QApplication::processEvents();
            // The valid case ends here: it has no box or focus to check.
            if (!c.error) return;
            EXPECT_TRUE(f.isVisible());
            EXPECT_TRUE(ultimaCaja().contains(QString::fromUtf8(c.error))) << cajas();
            EXPECT_TRUE(enfocado(f, w<QWidget>(f, QString::fromLatin1(c.control))));
        });
        if (c.error) {
            EXPECT_EQ(f->DatosGrabados, nullptr);
            EXPECT_EQ(guardado("DATOS_DECLARACION", "NR_RG"), "N");
        } else {
            EXPECT_FALSE(quedoAbierta) << cajas();
            // The screen hands back the very object it was opened with, not a copy.
            EXPECT_EQ(f->DatosGrabados, f->Datos);
            EXPECT_EQ(guardado("DATOS_DECLARACION", "NR_RG"), "S");
            EXPECT_EQ(guardado("DATOS_DECLARACION", "NR_OBL"), "S");
        }
    }
}

TEST_F(NoResidentes, EnterMovesToTheNextControlAndCancelHandsNothingBack) {
    auto datos = declaracion(kEmpresa);
    const auto f = abrir<F_IMP_NO_RES>(datos, [&](F_IMP_NO_RES &f) {
        f.activateWindow();
        chk(f, 0)->setFocus();
        QApplication::processEvents();
        // The key goes to whichever widget really holds the focus, and that same widget is the one
        // the focus must leave.
        QWidget *antes = QApplication::focusWidget();
        QTest::keyClick(antes, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), antes);
        EXPECT_FALSE(chk(f, 0)->isChecked());
        // Gives the cancel button a change to discard; NR_ACT1 must still be "N" afterwards.
        chk(f, 1)->setChecked(true);
        cmd(f, 1)->click();
    });
    EXPECT_FALSE(quedoAbierta);
    EXPECT_EQ(f->DatosGrabados, nullptr);
    EXPECT_EQ(guardado("DATOS_DECLARACION", "NR_ACT1"), "N");
}

}  // namespace
