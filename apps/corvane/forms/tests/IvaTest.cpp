// The two VAT pages: the first page's rules and its only way out, the
// second page's date check, focus rule and Previous.

#include "Secciones.h"

#include "corvane/forms/F_IVA1.h"
#include "corvane/forms/F_IVA2.h"
#include "corvane/forms/FormulariosSeccion.h"
#include "validation/clsGestorValidar036.h"
#include "testing/ModalDialogs.h"

namespace {

using namespace corvane_forms_test;
using corvane::forms::F_IVA1;
using corvane::forms::F_IVA2;

// Opens the pages F_IVA1 and F_IVA2 over a declaration and plays the user inside the steps passed
// to abrir. The declaration's boxes can be preset through the callback given to declaracion, which
// runs before the page opens. Checks inside the steps look at enabled boxes, texts and the
// in-memory data set; those after abrir look at DatosGrabados on the returned page and at the
// database.
class Iva : public PaginaSeccion {
protected:
    // The sector boxes in the order of their box numbers 61 to 72.
    static QList<QWidget *> sectores(QWidget &f) {
        QList<QWidget *> out;
        // Text boxes 0 to 8 are box numbers 61 to 69 and answers 6 to 8 are 70 to 72, so position
        // i in the list is box 61 + i.
        for (int t = 0; t < 9; ++t) out << txt(f, t);
        for (int s = 6; s < 9; ++s) out << sino(f, s);
        return out;
    }
};

TEST_F(Iva, TheProRataOptionAndTheSectorsExcludeEachOther) {
    // Both sides of the exclusion are filled before the page opens, which shows that the answered
    // option takes precedence.
    auto datos = declaracion(kEmpresa, "DEC1", [&](core::Coleccion &d) {
        p.poner(d, "DECLARACION", "IVA_OPC_PROR", "S");
        p.poner(d, "DECLARACION", "IVA_SII_COD2", "4711");  // box 65
    });
    abrir<F_IVA1>(datos, [](F_IVA1 &f) {
        // Answered: every sector box disabled, its value kept.
        for (QWidget *w : sectores(f)) EXPECT_FALSE(habilitado(w)) << w->objectName().toStdString();
        EXPECT_EQ(txt(f, 4)->Text(), "4711");
        // Unanswered with only box 65 filled: 61 to 65 enabled, the rest as
        // they were, the option disabled.
        sino(f, 5)->si()->click();
        const QList<QWidget *> s = sectores(f);
        // Clicking Sí on an answer already at Sí withdraws it. Index 4 is the filled box 65, so
        // indexes 0 to 4 open and 5 to 11 stay locked.
        for (int i = 0; i < s.size(); ++i) EXPECT_EQ(habilitado(s[i]), i <= 4) << 61 + i;
        EXPECT_FALSE(habilitado(sino(f, 5)));
        // Emptied: all twelve and the option enabled.
        teclear(f, 4, "");
        for (QWidget *w : sectores(f)) EXPECT_TRUE(habilitado(w)) << w->objectName().toStdString();
        EXPECT_TRUE(habilitado(sino(f, 5)));
    });
}

TEST_F(Iva, ARegistrationRequestLocksTheRemovalAtNo) {
    auto datos =
        declaracion(kEmpresa, "DEC1", [&](core::Coleccion &d) { p.poner(d, "DECLARACION", "SOL_REG_EXP", "S"); });
    abrir<F_IVA1>(datos, [](F_IVA1 &f) {
        EXPECT_TRUE(habilitado(sino(f, 2)));
        EXPECT_FALSE(habilitado(sino(f, 3)));  // no intra-community cause
        // This answer must put N in the next one, on screen and in the data set, as well as lock
        // it: the user cannot fill in a locked box.
        sino(f, 1)->si()->click();
        EXPECT_EQ(sino(f, 2)->Text(), "N");
        EXPECT_EQ(en(*f.Datos, "IVA_BAJA_REXP"), "N");
        EXPECT_FALSE(habilitado(sino(f, 2)));
        EXPECT_FALSE(habilitado(chk(f, 0)));  // a company: no simplified regime here
    });
}

TEST_F(Iva, TheFirstPageIsLeftOnlyByNextWhichSavesNothing) {
    auto datos = declaracion(kEmpresa);
    auto f = abrir<F_IVA1>(datos, [](F_IVA1 &f) {
        // Its close box, kept for the window manager's sake, does not close it.
        EXPECT_TRUE(f.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_EQ(f.findChild<QPushButton *>("cmd_1"), nullptr);
        sino(f, 0)->si()->click();
        // close() and the Escape key reach the page by different routes, so blocking one need not
        // block the other.
        f.close();
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible());
        cmd(f, 0)->click();
    });
    EXPECT_FALSE(quedoAbierta);
    ASSERT_TRUE(f->DatosGrabados);
    EXPECT_EQ(en(*datos, "IVA_OBL_TKV"), "S");  // in the opener's object
    // The stored row still reads "_", unanswered, while the data set holds S: DatosGrabados is set
    // without this answer having been written.
    EXPECT_EQ(guardado("DATOS_DECLARACION", "IVA_OBL_TKV"), "_");
}

TEST_F(Iva, TheDateBoxKeepsOnlyTextsTheValidatorCanJudge) {
    // tecleado is typed and queda is what remains after leaving the box. Five digits alone are
    // cleared, while six or seven stay as typed. A single hyphen is not enough, and one-digit days
    // and months are padded: 1-2-2026 becomes 01-02-2026.
    struct Caso {
        const char *tecleado, *queda;
    } casos[] = {{"12345", ""},
                 {"12-345", ""},
                 {"123456", "123456"},
                 {"1234567", "1234567"},
                 {"01-02-2026", "01-02-2026"},
                 {"1-2-2026", "01-02-2026"}};
    auto datos = declaracion(kEmpresa);
    abrir<F_IVA2>(datos, [&](F_IVA2 &f) {
        // Without this, a locked box would stay empty and the cases expecting "" would pass for
        // the wrong reason.
        ASSERT_TRUE(habilitado(txt(f, 1)));
        for (const Caso &c : casos) {
            teclear(f, 1, c.tecleado);
            EXPECT_EQ(txt(f, 1)->Text(), c.queda) << c.tecleado;
        }
        // Leaving the percentage box runs the check on the date box too.
        txt(f, 1)->setText("12-34");
        teclear(f, 0, "50");
        EXPECT_EQ(txt(f, 1)->Text(), "");
    });
}

TEST_F(Iva, AFailingBoxGetsTheFocusOnlyWhenThePageTablePlacesItHere) {
    for (bool listada : {true, false}) {
        SCOPED_TRACE(listada);
        // The removal changes the shared validator's table and the loop does not undo it, so the
        // pass with IVA_RG listed has to run first.
        if (!listada) G::objValidador036->colTablas->Item("KTP_036").as<core::Coleccion>()->Remove("IVA_RG");
        auto datos = declaracion(kEmpresa);
        p.boxes->clear();
        auto f = abrir<F_IVA2>(datos, [&](F_IVA2 &f) {
            // focusWidget() reports only the active window's focus. Starting in text box 0 gives a
            // known place outside the regime answer, where the focus must not arrive when IVA_RG
            // is unlisted.
            f.activateWindow();
            txt(f, 0)->inner()->setFocus();
            QApplication::processEvents();
            cmd(f, 0)->click();  // every regime unanswered: IVA_RG fails
            QApplication::processEvents();
            EXPECT_TRUE(f.isVisible());
            QWidget *foco = QApplication::focusWidget();
            // The focus lands on a widget inside the answer control, hence the ancestor test;
            // there may also be no focus widget at all.
            const bool enRegimen = foco && sino(f, 0)->isAncestorOf(foco);
            EXPECT_EQ(enRegimen, listada);
        });
        EXPECT_FALSE(f->DatosGrabados);
        EXPECT_EQ(p.boxes->count(), 1) << cajas();  // the validation's message alone
    }
}

TEST_F(Iva, ATypedDateThatIsNoDateReachesTheValidationAsInvalid) {
    // Every regime question is answered beforehand, so that the date is what the validation stops
    // at.
    auto datos = declaracion(kEmpresa, "DEC1", [&](core::Coleccion &d) {
        p.poner(d, "DECLARACION", "IVA_RG", "S");
        for (const char *b : {"IVA_REQ", "IVA_AGP", "IVA_RS", "IVA_INC_MBG", "IVA_INC_AV", "IVA_OP_ND"})
            p.poner(d, "DECLARACION", b, "N");
    });
    auto f = abrir<F_IVA2>(datos, [&](F_IVA2 &f) {
        teclear(f, 0, "50");
        // April has 30 days, but the text is well formed, so the box's own rule keeps it and the
        // validation has to refuse it.
        teclear(f, 1, "31-04-2026");
        EXPECT_EQ(txt(f, 1)->Text(), "31-04-2026");
        p.boxes->clear();
        cmd(f, 0)->click();
        QApplication::processEvents();
        // The text reaches the data set exactly as typed; if it were dropped, the validation would
        // see a missing date instead of a wrong one.
        EXPECT_EQ(en(*f.Datos, "IVA_FECHA_INI_ES"), "31-04-2026");
        ASSERT_GE(p.boxes->count(), 1);
        QWidget *foco = QApplication::focusWidget();
        EXPECT_TRUE(foco && txt(f, 1)->isAncestorOf(foco)) << cajas();
    });
    EXPECT_FALSE(f->DatosGrabados);
}

TEST_F(Iva, PreviousShowsWhatTheFirstPageLeftInMemory) {
    // Previous opens the first page by itself, so the section forms are registered here, unlike in
    // the tests that only open a page through abrir.
    corvane::forms::RegistrarFormulariosSeccion();
    auto datos = declaracion(kEmpresa);
    abrir<F_IVA2>(datos, [&](F_IVA2 &f) {
        EXPECT_EQ(sino(f, 5)->Text(), "_");
        const auto primera = testing_support::onNextModal<F_IVA1>([&](F_IVA1 &primera) {
            // Compares pointers, not contents: both pages must hold the same DECLARACION object,
            // or a change made on the first would not be seen by the second.
            EXPECT_EQ(primera.Datos->Item("DECLARACION").as<core::Coleccion>().get(),
                      f.Datos->Item("DECLARACION").as<core::Coleccion>().get());
            EXPECT_FALSE(primera.Datos->Contains("OTROSDATOS"));
            // IVA_INC_AV is shown by answer 5 of the second page. It was "_" before, so the S read
            // at the end can only come from this write.
            p.poner(*primera.Datos->Item("DECLARACION").as<core::Coleccion>(), "DECLARACION", "IVA_INC_AV", "S");
            cmd(primera, 0)->click();
        });
        // Returns once the first page has closed; by then the second page must have refreshed its
        // answers from the shared object.
        cmd(f, 2)->click();
        EXPECT_TRUE(primera.shown());
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(sino(f, 5)->Text(), "S");
    });
}

}  // namespace
