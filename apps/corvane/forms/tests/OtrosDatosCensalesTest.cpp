// The other census data screen: the frame of each person type, the leave
// rules of its code boxes, the copy of the fiscal address (into what the
// screen shows, never into the opener's values) and the save.

#include "Secciones.h"

#include "corvane/forms/F_OTR_DAT_CEN.h"

#include "screens/F_LISTA.h"
#include "screens/Twips.h"
#include "testing/ModalDialogs.h"

#include <QGroupBox>
#include <QStyle>
#include <QTableWidget>

namespace {

using namespace corvane_forms_test;
using corvane::forms::F_OTR_DAT_CEN;

// Drives the real dialog in its own modal loop and checks both its widgets and the rows it stores.
// datosDe stores a declarant and builds the three objects that abrirCenso puts into the screen's
// Datos; abrirCenso then runs a test's steps while the dialog is up. It notes in quedoAbierta
// whether they left it open, and hands the screen back so that DatosGrabados can still be read
// after closing. Results are then compared in two places: in memory through de, and in the
// database through fila and p.valor.
class OtrosDatosCensales : public PaginaSeccion {
protected:
    // A stored declarant with a fiscal address, as the declarant screen
    // holds it, and its data set for the screen.
    core::ColeccionPtr datosDe(const QString &nif, const QString &residente = QStringLiteral("S")) {
        // Both rows are inserted anew at every call, so the tests that open the screen in a loop
        // give each pass its own NIF.
        p.ejecutar(QStringLiteral("INSERT INTO PERSONAS (NIF, NOM) VALUES ('%1', 'TITULAR')").arg(nif));
        p.ejecutar(QStringLiteral("INSERT INTO DECLARANTES (NIF) VALUES ('%1')").arg(nif));
        auto declarante = p.objeto("DECLARANTE");
        p.poner(*declarante, "DECLARANTE", "NIF", nif);
        p.poner(*declarante, "DECLARANTE", "NOM", QStringLiteral("TITULAR"));
        p.poner(*declarante, "DECLARANTE", "RES_ESP", residente);
        // These address values are what the copy tests later expect in the boxes and in the saved
        // row, so a change here must be carried over to them.
        p.poner(*declarante, "DECLARANTE", "SIG", QStringLiteral("CL"));
        p.poner(*declarante, "DECLARANTE", "VIA", QStringLiteral("MAYOR"));
        p.poner(*declarante, "DECLARANTE", "NUM", QStringLiteral("7"));
        p.poner(*declarante, "DECLARANTE", "MUN", QStringLiteral("DONOSTIA"));
        p.poner(*declarante, "DECLARANTE", "PRO", QStringLiteral("VARNESIA"));
        p.poner(*declarante, "DECLARANTE", "CPO", QStringLiteral("20001"));
        auto datos = core::Coleccion::create();
        datos->Add(declarante, QStringLiteral("DECLARANTE"));
        // The other two objects go in without values of their own: the copy test counts on an
        // empty PJTE_VIA and a DOM_SOC_OBL of "N" before an acceptance.
        datos->Add(p.objeto("REPRESENTANTE"), QStringLiteral("REPRESENTANTE"));
        datos->Add(p.objeto("OTROSDATOS"), QStringLiteral("OTROSDATOS"));
        return datos;
    }
    // Opens the screen as the declarant screen does: its own object values
    // in Datos, its language, shown modally.
    std::unique_ptr<F_OTR_DAT_CEN> abrirCenso(const core::ColeccionPtr &datos,
                                              const std::function<void(F_OTR_DAT_CEN &)> &pasos,
                                              const QString &idioma = QStringLiteral("C")) {
        auto f = std::make_unique<F_OTR_DAT_CEN>();
        f->strIdioma = idioma;
        // The screen gets the items of datos under the same keys; the acceptance test relies on
        // this when it compares the declarant handed back with the one in datos.
        for (const char *k : {"DECLARANTE", "REPRESENTANTE", "OTROSDATOS"})
            f->Datos->Add(datos->Item(k), QString::fromLatin1(k));
        // The steps must be registered before MostrarModal, which does not return until the dialog
        // is closed.
        testing_support::onModal(f.get(), [this, pasos](F_OTR_DAT_CEN &pantalla) {
            pasos(pantalla);
            // Read straight after the steps, so it is false only if the steps themselves closed
            // the form, by an accepted save or a cancel.
            quedoAbierta = pantalla.isVisible();
        });
        f->MostrarModal();
        // The closed screen is returned alive because DatosGrabados belongs to it.
        return f;
    }
    static QString de(const core::Coleccion &datos, const char *objeto, const char *propiedad) {
        return datos.Item(objeto).as<core::Coleccion>()->Item(propiedad).toString();
    }
    QString fila(const char *campo, const QString &nif) {
        return p.valor(QStringLiteral("SELECT [%1] FROM OTROS_DATOS_CENSALES WHERE NIF = '%2'").arg(campo, nif));
    }
};

TEST_F(OtrosDatosCensales, OnlyThePersonTypesFrameIsShownAtTheTopWithTheButtonsBelowIt) {
    // marco is the index of the frame expected, or -1 when the NIF gives no person type and no
    // frame is singled out. alto is that frame's height in twips and is not used for -1. A Spanish
    // NIF and a non-resident's differ here by the residente flag as well as by the number.
    struct Caso {
        const char *nif, *residente, *tipo;
        int marco, alto;
    } casos[] = {
        {kPersona, "S", "A", 0, 2175},    {kEmpresa, "S", "B", 1, 2775}, {"SOLIC0001", "S", "B", 1, 2775},
        {"N1234567J", "N", "C", 2, 3975}, {"ZZZ", "S", "", -1, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nif);
        abrirCenso(datosDe(QString::fromLatin1(c.nif), QString::fromLatin1(c.residente)), [&](F_OTR_DAT_CEN &f) {
            EXPECT_EQ(f.strTipoPersona(), c.tipo);
            // The designed tops of the three frames in twips, which count only when no type is
            // recognised; a frame singled out moves to 0.
            const int tops[] = {0, 2640, 4680};
            for (int i = 0; i < 3; ++i) {
                auto *marco = w<QGroupBox>(f, QStringLiteral("Fra_%1").arg(i));
                EXPECT_EQ(marco->isVisible(), c.marco < 0 || c.marco == i) << i;
                // Another type keeps every frame where it was designed.
                if (c.marco < 0) {
                    EXPECT_EQ(marco->y(), screens::px(tops[i])) << i;
                }
            }
            // The form ends the screens' foot below the lowest thing it shows.
            const int pie = f.style()->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, &f);
            if (c.marco < 0) {
                EXPECT_EQ(cmd(f, 0)->y(), screens::px(2220));
                // QRect::bottom is the last row inside the rectangle, hence the + 1 before the
                // foot's margin is added.
                EXPECT_EQ(f.height(), w<QGroupBox>(f, QStringLiteral("Fra_2"))->geometry().bottom() + 1 + pie);
                // Leaves only these steps, not the test: the checks below need a frame index of 0
                // or more.
                return;
            }
            EXPECT_EQ(w<QGroupBox>(f, QStringLiteral("Fra_%1").arg(c.marco))->y(), 0);
            // The buttons sit 50 twips under the frame: for type A, 2175 + 50 = 2225 twips from
            // the top.
            EXPECT_EQ(cmd(f, 0)->y(), screens::px(c.alto + 50));
            EXPECT_EQ(cmd(f, 1)->y(), cmd(f, 0)->y());
            EXPECT_EQ(f.height(), cmd(f, 0)->geometry().bottom() + 1 + pie);
            // A non-resident has no same-address box.
            if (c.marco == 2) {
                EXPECT_FALSE(chk(f, 0)->isVisible());
                EXPECT_FALSE(chk(f, 1)->isVisible());
            }
        });
    }
}

TEST_F(OtrosDatosCensales, TheScreenOpensCentredOnItsOwnerWithAStreetBoxThatTakesAStreetName) {
    QDialog duenio;
    // The owner has a fixed size and place and is shown first, so that its frame geometry is
    // settled when the centres are compared.
    duenio.setFixedSize(screens::px(7800), screens::px(7260));
    duenio.move(200, 150);
    duenio.show();
    struct Caso {
        const char *nif, *residente;
        int via;  // the street box shown, -1 none
    } casos[] = {{kPersona, "S", 1}, {kEmpresa, "S", 12}, {"N1234567J", "N", -1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nif);
        const auto datos = datosDe(QString::fromLatin1(c.nif), QString::fromLatin1(c.residente));
        F_OTR_DAT_CEN f(&duenio);
        for (const char *k : {"DECLARANTE", "REPRESENTANTE", "OTROSDATOS"})
            f.Datos->Add(datos->Item(k), QString::fromLatin1(k));
        // A zero timer fires once the modal loop started by MostrarModal is running, so the form
        // is measured after it has been shrunk and placed. The captures by reference hold because
        // f and c outlive that loop.
        QTimer::singleShot(0, &f, [&] {
            const QPoint centro = f.frameGeometry().center(), centroDuenio = duenio.frameGeometry().center();
            // One pixel of slack, since the centre of a rectangle is rounded to whole pixels.
            EXPECT_LE(std::abs(centro.x() - centroDuenio.x()), 1);
            EXPECT_LE(std::abs(centro.y() - centroDuenio.y()), 1) << "the shrunk form stays centred";
            if (c.via >= 0) {
                auto *via = txt(f, c.via);
                // Wide enough for most of a street name of its 40 characters.
                EXPECT_GE(via->width(), via->fontMetrics().averageCharWidth() * 30);
                // The five boxes that follow the street, 2 to 6 for a person and 13 to 17 for a
                // company; those hidden are passed over, as their width means nothing to the user.
                for (int i = c.via + 1; i <= c.via + 5; ++i)
                    if (txt(f, i)->isVisible()) {
                        EXPECT_LT(txt(f, i)->width(), via->width() / 3) << i;
                    }
            }
            // Without this MostrarModal would not return and the test would hang.
            f.done(QDialog::Rejected);
        });
        f.MostrarModal();
    }
}

TEST_F(OtrosDatosCensales, CodeBoxesAreTestedWhenTheyAreLeftInBothLanguages) {
    // Box 18 takes a province, 20 a postcode and 11 a street type code. A known province is
    // completed or replaced by its stored name, whatever the blanks and case typed. A four-digit
    // postcode gets its leading zero, so "8001" becomes "08001", while zeros alone or letters
    // leave the box empty. An unknown code is emptied too.
    struct Caso {
        int caja;
        const char *tecleado, *queda;
    } casos[] = {
        {18, " varnasca ", "VARNESIA"},
        {18, "xyz", ""},
        {18, "zarag", "ZARAGOZA"},
        {20, "8001", "08001"},
        {20, "0", ""},
        {20, "00000", ""},
        {20, "abc", ""},
        {20, "12345", "12345"},
        {11, "CL", "CL"},
        {11, "ZZ", ""},
    };
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        abrirCenso(
            datosDe(QStringLiteral("B0000000%1").arg(idioma == QLatin1String("C") ? "0" : "1")),
            [&](F_OTR_DAT_CEN &f) {
                for (const Caso &c : casos) {
                    teclear(f, c.caja, QString::fromLatin1(c.tecleado));
                    EXPECT_EQ(txt(f, c.caja)->Text(), c.queda) << c.caja << " " << c.tecleado;
                }
            },
            QString::fromLatin1(idioma));
    }
}

TEST_F(OtrosDatosCensales, TheRulesRunWhenABoxIsLeftBackwardsAndNotWhileAModifierIsHeld) {
    abrirCenso(datosDe(QString::fromLatin1(kPersona)), [&](F_OTR_DAT_CEN &f) {
        // Works on the inner line edit with single key events, because the order of key presses,
        // modifiers and focus changes is what is tested.
        QLineEdit *e = txt(f, 0)->inner();
        f.activateWindow();
        e->setFocus();
        // Lets the activation and focus events arrive first; otherwise the box might not hold the
        // focus that it must lose later.
        QApplication::processEvents();
        // A capital typed with Shift held is not refused half-way.
        QTest::keyClicks(e, QStringLiteral("C"), Qt::ShiftModifier);
        QTest::keyClicks(e, QStringLiteral("L"), Qt::ShiftModifier);
        EXPECT_EQ(txt(f, 0)->Text(), "CL");
        // Shift+Tab leaves the box: an unknown code is emptied.
        QTest::keyClicks(e, QStringLiteral("X"));
        EXPECT_EQ(txt(f, 0)->Text(), "CL");  // two characters at most
        // Selecting first makes "QQ" replace "CL"; typed after it, the two-character limit would
        // refuse both letters.
        e->selectAll();
        QTest::keyClicks(e, QStringLiteral("QQ"));
        // The focus leaves while Shift is still held, so the rule has to run on this exit even
        // though it is held back during typing with Shift.
        QTest::keyClick(e, Qt::Key_Backtab, Qt::ShiftModifier);
        QApplication::processEvents();
        EXPECT_EQ(txt(f, 0)->Text(), "");
    });
}

TEST_F(OtrosDatosCensales, TheCopyShowsTheFiscalAddressKeepsWhatWasTypedAndCancelChangesNothing) {
    const QString nif = QString::fromLatin1(kEmpresa);
    auto datos = datosDe(nif);
    // The opener's own object, kept at hand so that it can be inspected while the screen is still
    // open.
    auto otros = datos->Item("OTROSDATOS").as<core::Coleccion>();
    const auto f = abrirCenso(datos, [&](F_OTR_DAT_CEN &f) {
        // Box 22 lies outside the address boxes 11 to 21, so the copy must neither overwrite nor
        // lock it.
        teclear(f, 22, QStringLiteral("SOCIEDAD LIMITADA"));
        teclear(f, 15, QStringLiteral("OTRA CALLE"));
        chk(f, 0)->click();
        EXPECT_EQ(txt(f, 12)->Text(), "MAYOR");
        EXPECT_EQ(txt(f, 11)->Text(), "CL");
        EXPECT_EQ(txt(f, 20)->Text(), "20001");
        EXPECT_EQ(txt(f, 18)->Text(), "VARNESIA");
        EXPECT_EQ(txt(f, 22)->Text(), "SOCIEDAD LIMITADA");
        for (int i = 11; i <= 21; ++i) EXPECT_FALSE(habilitado(txt(f, i))) << i;
        EXPECT_TRUE(habilitado(txt(f, 22)));
        // The opener's values are untouched until an acceptance.
        EXPECT_EQ(otros->Item("PJTE_VIA").toString(), "");
        EXPECT_EQ(otros->Item("DOM_SOC_OBL").toString(), "N");
        cmd(f, 1)->click();
    });
    EXPECT_FALSE(quedoAbierta);
    EXPECT_EQ(f->DatosGrabados, nullptr);
    EXPECT_EQ(otros->Item("PJTE_VIA").toString(), "");
    // The text typed in box 22 must be dropped by the cancel as well, not only the copied address.
    EXPECT_EQ(otros->Item("PJTE_FJ").toString(), "");
    EXPECT_EQ(de(*datos, "DECLARANTE", "OTR_DAT"), "N");
    EXPECT_EQ(p.valor(QStringLiteral("SELECT COUNT(*) FROM OTROS_DATOS_CENSALES WHERE NIF = '%1'").arg(nif)), "0");
    // The row was inserted with its NIF alone, so the test asks only that the mark is not "S"
    // rather than expecting a given value.
    EXPECT_NE(p.valor(QStringLiteral("SELECT OTR_DAT FROM DECLARANTES WHERE NIF = '%1'").arg(nif)), "S");
    EXPECT_TRUE(p.boxes->boxes().isEmpty()) << cajas();
}

TEST_F(OtrosDatosCensales, AnAcceptedCopyIsSavedWithTheMarkAndHandedBack) {
    const QString nif = QString::fromLatin1(kEmpresa);
    auto datos = datosDe(nif);
    const auto f = abrirCenso(datos, [&](F_OTR_DAT_CEN &f) {
        teclear(f, 22, QStringLiteral("SOCIEDAD LIMITADA"));
        chk(f, 0)->click();
        cmd(f, 0)->click();
    });
    // A refused acceptance leaves the form open, and cajas() then puts the messages shown into the
    // failure text.
    EXPECT_FALSE(quedoAbierta) << cajas();
    // Stops the test here when nothing was saved, because the next lines dereference the set.
    ASSERT_NE(f->DatosGrabados, nullptr);
    // The opener takes the saved set as its own: the same declarant.
    EXPECT_EQ(f->DatosGrabados->Item("DECLARANTE").as<core::Coleccion>(),
              datos->Item("DECLARANTE").as<core::Coleccion>());
    EXPECT_EQ(de(*f->DatosGrabados, "OTROSDATOS", "PJTE_VIA"), "MAYOR");
    EXPECT_EQ(fila("PJTE_VIA", nif), "MAYOR");
    EXPECT_EQ(fila("PJTE_FJ", nif), "SOCIEDAD LIMITADA");
    EXPECT_EQ(fila("DOM_SOC_OBL", nif), "S");
    // Nobody typed this code: the province reached the box as the name VARNESIA, and the save
    // stores its code beside it.
    EXPECT_EQ(fila("PJTE_COD_PRO", nif), "48");
    EXPECT_EQ(p.valor(QStringLiteral("SELECT OTR_DAT FROM DECLARANTES WHERE NIF = '%1'").arg(nif)), "S");
}

TEST_F(OtrosDatosCensales, ClearingTheBoxUnlocksTheAddressWithItsContents) {
    abrirCenso(datosDe(QString::fromLatin1(kPersona)), [&](F_OTR_DAT_CEN &f) {
        // The first click copies and locks, the second only unlocks: the copied street must still
        // be there for the user to edit.
        chk(f, 1)->click();
        EXPECT_FALSE(habilitado(txt(f, 1)));
        chk(f, 1)->click();
        for (int i = 0; i <= 10; ++i) EXPECT_TRUE(habilitado(txt(f, i))) << i;
        EXPECT_EQ(txt(f, 1)->Text(), "MAYOR");
    });
}

TEST_F(OtrosDatosCensales, AStoredLockedAddressOpensLockedAndOtherTypesValuesAreKept) {
    const QString nif = QString::fromLatin1(kPersona);
    auto datos = datosDe(nif);
    auto otros = datos->Item("OTROSDATOS").as<core::Coleccion>();
    p.poner(*otros, "OTROSDATOS", "PF_DS_DF", QStringLiteral("S"));
    // The same address that datosDe gives the declarant, so the stored lock agrees with the fiscal
    // address.
    const char *direccion[][2] = {{"PFTE_SIG", "CL"},       {"PFTE_VIA", "MAYOR"},    {"PFTE_NUM", "7"},
                                  {"PFTE_MUN", "DONOSTIA"}, {"PFTE_PRO", "VARNESIA"}, {"PFTE_CPO", "20001"}};
    for (const auto &d : direccion) p.poner(*otros, "OTROSDATOS", d[0], QString::fromLatin1(d[1]));
    // A company's value in a person's data: its frame is not shown for this type, yet the save
    // must write it back unchanged.
    p.poner(*otros, "OTROSDATOS", "PJTE_VIA", QStringLiteral("VIEJA"));
    const auto f = abrirCenso(datos, [&](F_OTR_DAT_CEN &f) {
        EXPECT_TRUE(chk(f, 1)->isChecked());
        EXPECT_FALSE(habilitado(txt(f, 1)));
        cmd(f, 0)->click();
    });
    EXPECT_FALSE(quedoAbierta) << cajas();
    EXPECT_EQ(fila("PFTE_VIA", nif), "MAYOR");
    EXPECT_EQ(fila("PJTE_VIA", nif), "VIEJA");
    EXPECT_EQ(fila("PF_DS_DF", nif), "S");
}

TEST_F(OtrosDatosCensales, AFailedValidationFocusesTheBoxAndACorrectedScreenIsSaved) {
    const QString nif = QString::fromLatin1(kPersona);
    const auto f = abrirCenso(datosDe(nif), [&](F_OTR_DAT_CEN &f) {
        f.activateWindow();
        // The focus starts on the accept button, so finding it in box 0 afterwards shows that the
        // failed validation moved it there.
        cmd(f, 0)->setFocus();
        QApplication::processEvents();
        cmd(f, 0)->click();
        QApplication::processEvents();
        EXPECT_TRUE(f.isVisible());
        // A failed ASSERT inside the lambda leaves only the steps; the checks after abrirCenso
        // still run.
        ASSERT_EQ(p.boxes->boxes().size(), 1);
        EXPECT_EQ(p.boxes->boxes()[0].title, "Orbeldia");
        EXPECT_EQ(f.DatosGrabados, nullptr);
        QWidget *foco = QApplication::focusWidget();
        // The focus is held by the line edit inside the box, hence the test for an ancestor rather
        // than for the box itself.
        EXPECT_TRUE(foco && txt(f, 0)->isAncestorOf(foco));
        EXPECT_EQ(p.valor(QStringLiteral("SELECT COUNT(*) FROM OTROS_DATOS_CENSALES WHERE NIF = '%1'").arg(nif)), "0");
        // Ticking the same-address box supplies the missing address, so the second acceptance
        // passes without any typing.
        chk(f, 1)->click();
        cmd(f, 0)->click();
    });
    EXPECT_FALSE(quedoAbierta) << cajas();
    ASSERT_NE(f->DatosGrabados, nullptr);
    EXPECT_EQ(fila("PFTE_VIA", nif), "MAYOR");
    EXPECT_EQ(fila("PF_DS_DF", nif), "S");
    EXPECT_EQ(fila("PFTE_COD_PRO", nif), "48");
}

TEST_F(OtrosDatosCensales, ANonResidentsCountryIsCompletedOrEmptied) {
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        const bool euskera = QLatin1String(idioma) == u"E";
        abrirCenso(
            datosDe(QStringLiteral("N123456%1J").arg(euskera ? 1 : 0), QStringLiteral("N")),
            [&](F_OTR_DAT_CEN &f) {
                // The start of a name is completed in the screen's language: "franc" gives FRANCIA
                // in one and "frantz" gives FRANTZIA in the other.
                teclear(f, 25, euskera ? QStringLiteral("frantz") : QStringLiteral("franc"));
                EXPECT_EQ(txt(f, 25)->Text(), euskera ? "FRANTZIA" : "FRANCIA");
                teclear(f, 25, QStringLiteral("QQQQ"));
                EXPECT_EQ(txt(f, 25)->Text(), "");
                teclear(f, 28, QStringLiteral("3"));
                teclear(f, 29, QStringLiteral("sucursal"));
                EXPECT_EQ(txt(f, 29)->Text(), "SUCURSAL");
            },
            QString::fromLatin1(idioma));
    }
}

// Clicks the button and answers the pick list it opens: the row whose
// description is p_strElegida, or a cancel when it is empty.
void elegirDeLista(QAbstractButton *boton, const QString &p_strElegida) {
    // The answer has to be registered before the click, which does not return while the list is
    // open. The text is captured by value; the outer lista is the handle asked afterwards whether
    // a list appeared.
    const auto lista = testing_support::onNextModal<screens::F_LISTA>([p_strElegida](screens::F_LISTA &lista) {
        if (p_strElegida.isEmpty()) return lista.reject();
        // Column 1 holds the description; the row is made current first because the list's button
        // accepts the current one.
        for (int fila = 0; fila < lista.grdLista()->rowCount(); ++fila)
            if (lista.grdLista()->item(fila, 1) && lista.grdLista()->item(fila, 1)->text() == p_strElegida) {
                lista.grdLista()->setCurrentCell(fila, 1);
                lista.cmd(0)->click();
                return;
            }
        ADD_FAILURE() << p_strElegida.toStdString();
    });
    boton->click();
    // Catches a button that opens no list, in which case the answer above would never have run.
    EXPECT_TRUE(lista.shown());
}

TEST_F(OtrosDatosCensales, APickedCodeOrDescriptionGoesIntoItsBoxAndACancelChangesNothing) {
    abrirCenso(datosDe(QString::fromLatin1(kEmpresa)), [&](F_OTR_DAT_CEN &f) {
        f.activateWindow();
        QApplication::processEvents();
        elegirDeLista(w<QPushButton>(f, "cmdL_3"), QStringLiteral("ZARAGOZA"));
        EXPECT_EQ(txt(f, 18)->Text(), "ZARAGOZA");
        // The province box shows the description and keeps the code apart, whereas the street type
        // box below shows the code itself: AVENIDA is picked and AV appears.
        EXPECT_EQ(txt(f, 18)->strCodigo(), "50");
        elegirDeLista(w<QPushButton>(f, "cmdL_2"), QStringLiteral("AVENIDA"));
        EXPECT_EQ(txt(f, 11)->Text(), "AV");
        elegirDeLista(w<QPushButton>(f, "cmdL_2"), QString());
        EXPECT_EQ(txt(f, 11)->Text(), "AV");
    });
}

TEST_F(OtrosDatosCensales, EnterMovesOnAsTabAndLeavesTheBox) {
    abrirCenso(datosDe(QString::fromLatin1(kEmpresa)), [&](F_OTR_DAT_CEN &f) {
        QLineEdit *e = txt(f, 20)->inner();
        f.activateWindow();
        e->setFocus();
        QApplication::processEvents();
        // A four-digit postcode is used because its padding to 08001 is visible proof that the
        // leave rule ran on Enter.
        QTest::keyClicks(e, QStringLiteral("8001"));
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_NE(QApplication::focusWidget(), e);
        EXPECT_EQ(txt(f, 20)->Text(), "08001");
        // Enter must not press the accept button or close the dialog.
        EXPECT_TRUE(f.isVisible());
    });
}

}  // namespace
