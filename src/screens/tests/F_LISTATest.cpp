/*
 * Tests the dialog that lets the user pick one entry from a list of codes. The caller fills Lista
 * and the option fields, Cargar() turns them into title, captions and table rows, Ordenar() sorts
 * the rows, and Aceptar() copies the current row into strCodigo and strDescripcion and sets
 * booAceptar. Some tests call these steps directly; others run exec() and act from a timer once
 * the dialog is open. The options must be set before loading, since the loading applies them.
 */
#include "screens/F_LISTA.h"
#include "testing/RecordingMessageBoxes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

using core::Coleccion;
using screens::F_LISTA;

namespace {

// An entry is code, Spanish text and Basque text, stored under the keys CODIGO, DES_CAS and
// DES_EUS. The outer list has no keys, so only its order counts.
core::ColeccionPtr lista(std::initializer_list<std::array<const char *, 3>> entries) {
    auto list = Coleccion::create();
    for (const auto &e : entries) {
        auto item = Coleccion::create();
        item->Add(QString::fromUtf8(e[0]), QStringLiteral("CODIGO"));
        item->Add(QString::fromUtf8(e[1]), QStringLiteral("DES_CAS"));
        item->Add(QString::fromUtf8(e[2]), QStringLiteral("DES_EUS"));
        list->Add(item);
    }
    return list;
}

QStringList column(const F_LISTA &f, int c) {
    QStringList out;
    // A table cell that was not filled has no item and gives a null pointer. It is read as an
    // empty text, so the result still has one value per row.
    for (int r = 0; r < f.grdLista()->rowCount(); ++r)
        out << (f.grdLista()->item(r, c) ? f.grdLista()->item(r, c)->text() : QString());
    return out;
}

}  // namespace

TEST(F_LISTA, LoadsInListOrderAndSortsNumbersByValue) {
    F_LISTA form;
    // As text "10" would come before "2" and "9", so the order 2, 9, 10 below can come only from
    // comparing values.
    form.Lista = lista({{"10", "DIEZ", "HAMAR"}, {"9", "NUEVE", "BEDERATZI"}, {"2", "DOS", "BI"}});
    form.Cargar();
    EXPECT_EQ(form.windowTitle(), " Orbeldia");
    EXPECT_EQ(column(form, 0), (QStringList{"10", "9", "2"}));
    EXPECT_EQ(form.cmd(0)->text(), "&Aceptar");
    EXPECT_EQ(form.opt(0)->text(), "Ordenar por código");
    form.Ordenar(0);
    EXPECT_EQ(column(form, 0), (QStringList{"2", "9", "10"}));
    form.Ordenar(1);
    EXPECT_EQ(column(form, 1), (QStringList{"DIEZ", "DOS", "NUEVE"}));
    // After sorting by description row 2 is NUEVE, though in Lista that place holds DOS. The
    // accepted code 9 shows that the choice follows the displayed rows.
    form.grdLista()->setCurrentCell(2, 0);
    form.Aceptar();
    EXPECT_TRUE(form.booAceptar);
    EXPECT_EQ(form.strCodigo, "9");
    EXPECT_EQ(form.strDescripcion, "NUEVE");
}

TEST(F_LISTA, BasqueTextsAndCustomOptions) {
    F_LISTA form;
    form.strIdioma = QStringLiteral("E");
    form.strTitulo = QStringLiteral("Probintziak");
    // Replaces the caption of the second option alone; the first keeps the built-in Basque text.
    form.strDescripcionOption2 = QStringLiteral("Izenaren arabera");
    form.booOrdenable = false;
    form.Lista = lista({{"48", "VARNESIA", "VARNESIA"}, {"01", "ÁLAVA", "ARABA"}});
    form.Cargar();
    EXPECT_EQ(form.windowTitle(), " Probintziak");
    EXPECT_EQ(form.cmd(0)->text(), "&Onartu");
    EXPECT_EQ(form.cmd(1)->text(), "&Utzi");
    EXPECT_EQ(form.opt(0)->text(), "Ordenatu kodearen arabera");
    EXPECT_EQ(form.opt(1)->text(), "Izenaren arabera");
    // The form is not shown here, so isVisible() would be false for all its widgets. isHidden()
    // tells that this one was hidden on purpose.
    EXPECT_TRUE(form.opt(0)->isHidden());
    EXPECT_EQ(column(form, 1), (QStringList{"VARNESIA", "ARABA"}));
}

TEST(F_LISTA, EmptyListCannotBeAccepted) {
    F_LISTA form;
    form.Lista = Coleccion::create();
    form.Cargar();
    EXPECT_EQ(form.grdLista()->rowCount(), 1) << "the designed blank row";
    EXPECT_FALSE(form.cmd(0)->isEnabled());
    EXPECT_FALSE(form.grdLista()->isEnabled());
    // Called directly, past the disabled button, so the method itself must refuse when there is no
    // entry to accept.
    form.Aceptar();
    EXPECT_FALSE(form.booAceptar);
}

TEST(F_LISTA, ModalAcceptAndCancel) {
    F_LISTA accepted;
    accepted.Lista = lista({{"01", "UNO", "BAT"}, {"02", "DOS", "BI"}});
    // exec() blocks until the dialog closes, so the user's actions are queued first and run when
    // its event loop starts. The rows must be loaded by then, although the test does not call
    // Cargar().
    QTimer::singleShot(0, &accepted, [&] {
        accepted.grdLista()->setCurrentCell(1, 1);
        accepted.cmd(0)->click();
    });
    accepted.exec();
    EXPECT_TRUE(accepted.booAceptar);
    EXPECT_EQ(accepted.strCodigo, "02");

    F_LISTA cancelled;
    cancelled.Lista = lista({{"01", "UNO", "BAT"}});
    QTimer::singleShot(0, &cancelled, [&] { cancelled.reject(); });
    cancelled.exec();
    EXPECT_FALSE(cancelled.booAceptar);
    EXPECT_EQ(cancelled.strCodigo, "");
}

TEST(F_LISTA, SizeAndWideDescriptions) {
    F_LISTA form;
    form.Lista =
        lista({{"1", "UNA DESCRIPCION MUY LARGA QUE NO CABE EN LA COLUMNA DE TRES MIL QUINIENTOS TWIPS", "-"}});
    form.Cargar();
    // Sizes are given in twips, 15 to the pixel: 5460 by 3540 becomes 364 by 236 pixels. The long
    // description must push its column beyond 3500 / 15 = 233 pixels.
    EXPECT_EQ(form.size(), QSize(5460 / 15, 3540 / 15));
    EXPECT_GT(form.grdLista()->columnWidth(1), 3500 / 15);
    F_LISTA sized;
    sized.Lista = lista({{"1", "A", "A"}});
    sized.lngAncho = 7500;
    sized.lngAlto = 4500;
    sized.Cargar();
    EXPECT_EQ(sized.size(), QSize(500, 300));
    // The form is 500 - 364 = 136 pixels wider than designed, so the button moves from 279 to 415.
    EXPECT_EQ(sized.cmd(1)->x(), 4185 / 15 + (500 - 5460 / 15)) << "buttons follow the right edge";
}

// Escape and the cancel button empty the choice; the close box leaves the
// variables as they were. Neither is an acceptance.
TEST(F_LISTA, EscapeEmptiesTheChoiceTheCloseBoxLeavesIt) {
    struct Case {
        bool closeBox;
        const char *code;
    } cases[] = {{true, "48"}, {false, ""}};
    for (const auto &c : cases) {
        F_LISTA form;
        form.Lista = lista({{"48", "VARNESIA", "VARNESIA"}});
        // Fills in a choice beforehand; otherwise keeping it and emptying it would look the same.
        form.strCodigo = QStringLiteral("48");
        form.strDescripcion = QStringLiteral("VARNESIA");
        QTimer::singleShot(0, &form, [&] {
            if (c.closeBox) {
                form.close();
            } else {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&form, &escape);
            }
        });
        form.exec();
        EXPECT_FALSE(form.isVisible());
        EXPECT_FALSE(form.booAceptar);
        EXPECT_EQ(form.strCodigo, QString::fromLatin1(c.code)) << c.closeBox;
        EXPECT_EQ(form.strDescripcion, c.closeBox ? "VARNESIA" : "") << c.closeBox;
    }
}

// Descriptions sort as the user reads them: accented capitals with their
// letter, ñ after n, without regard to case.
TEST(F_LISTA, DescriptionsSortInSpanishOrder) {
    F_LISTA form;
    // By character code Á, á and Ñ all come after Z, so a plain text comparison would put ZAMORA
    // ahead of them.
    form.Lista = lista({{"49", "ZAMORA", "ZAMORA"},
                        {"5", "ávila", "AVILA"},
                        {"1", "ÁLAVA", "ARABA"},
                        {"9", "BURGOS", "BURGOS"},
                        {"2", "ÑANDÚ", "X"},
                        {"3", "NAVARRA", "NAFARROA"}});
    form.Cargar();
    form.Ordenar(1);
    EXPECT_EQ(column(form, 1), (QStringList{QString::fromUtf8("ÁLAVA"), QString::fromUtf8("ávila"), "BURGOS", "NAVARRA",
                                            QString::fromUtf8("ÑANDÚ"), "ZAMORA"}));
}

// A list entry that is not a code-list item: its boxes, and the other
// entries are listed.
TEST(F_LISTA, AnEntryThatIsNoItemIsSkipped) {
    testing_support::ScopedRecordingBoxes boxes;
    F_LISTA form;
    form.Lista = lista({{"1", "UNO", "BAT"}, {"2", "DOS", "BI"}});
    // Puts a bare text between the two entries, so the test also shows that loading goes on past
    // it to the second one.
    form.Lista->AddBefore(QStringLiteral("suelto"), {}, 2);
    form.Cargar();
    EXPECT_EQ(column(form, 0), (QStringList{"1", "2"}));
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->last().title, "Load");
}
