/*
 * Checks that values travel correctly between a set of objects in memory, the widgets of a form,
 * and the text of a grid line or listing. One table drives most of it: each row yields SQL for the
 * fixture database, a widget on the form, a value in memory and the text expected on screen. The
 * fixture loads the managers from that SQL, builds the form and fetches the screen's interface,
 * and the tests then run initialisation, memory to screen and screen to memory on it. Message
 * boxes are recorded rather than shown, so the tests can count failures and tell them apart by
 * title.
 */
#include "objects/clsgestorObjetos.h"
#include "screens/chkSiNo.h"
#include "screens/clsFormato.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "screens/ctlTextBox.h"
#include "screens/tests/ScreenTables.h"
#include "testing/RecordingMessageBoxes.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

using core::Coleccion;
using core::ColeccionPtr;
using core::Currency;
using core::Variant;
using screens::chkSiNo;
using screens::clsFormato;
using screens::clsInterfazPantalla;
using screens::ctlTextBox;
using screens_test::formatRow;
using screens_test::LoadedScreens;
using screens_test::objectRow;
using testing_support::ScopedRecordingBoxes;

namespace {

// One bound property of every generic kind: its object-table row, its
// format, its control, the value in memory and the text on screen.
struct Kind {
    // The property name is also the key everywhere else: the control is called "c" plus this name
    // and the binding's key is "DECL_" plus this name, so it must be unique in the table.
    const char *property, *memoryType;
    int length, decimals;
    // The format is the name of a row made in kindRows, or empty for a binding without one. The
    // control type is written to the database and also picks the widget in makeControl.
    const char *format, *controlType;
    // The C++ type has to agree with memoryType, because the round trip compares Variants: QString
    // for STR, Currency for CUR, int32_t for LNG, bool for BOO.
    Variant value;
    // UTF-8 text, as shownText returns it; a check box counts as "S" or "N".
    const char *shown;
};

// Currency::fromScaled takes ten-thousandths, so 12345678900 is 1234567.89 and shows as
// 1.234.567,89. CODIGO and CODTXT both show 42 padded to their length of 5, but one is held as a
// number and the other as text, which matters when they are read back. A new row needs no other
// change unless it uses a new format or control type.
const Kind kKinds[] = {
    {"FECHA", "STR", 10, 0, "FEC", "CUSTOM_TEXTBOX", QString("07-03-2005"), "07-03-2005"},
    {"HORA", "STR", 8, 0, "HOR", "CUSTOM_TEXTBOX", QString("07:05:00"), "07:05:00"},
    {"IMPORTE", "CUR", 12, 2, "IMP", "CUSTOM_TEXTBOX", Currency::fromScaled(12345678900), "1.234.567,89"},
    {"NEGATIVO", "CUR", 12, 2, "IMP", "CUSTOM_TEXTBOX", Currency::fromScaled(-12345000), "-1.234,50"},
    {"NUMERO", "LNG", 7, 0, "NUM", "CUSTOM_TEXTBOX", int32_t(1234567), "1.234.567"},
    {"NUMTXT", "LNG", 7, 0, "NUM", "TEXTBOX", int32_t(-7654321), "-7.654.321"},
    {"CODIGO", "LNG", 5, 0, "COD", "CUSTOM_TEXTBOX", int32_t(42), "00042"},
    {"CODTXT", "STR", 5, 0, "COD", "CUSTOM_TEXTBOX", QString("42"), "00042"},
    {"NOMBRE", "STR", 20, 0, "TXT", "CUSTOM_TEXTBOX", QString("Iñaki Etxeberria"), "Iñaki Etxeberria"},
    {"SINFORMATO", "STR", 6, 0, "", "TEXTBOX", QString("abc"), "abc"},
    {"MARCA", "STR", 1, 0, "", "CUSTOM_SINO", QString("_"), "_"},
    {"RESIDENTE", "BOO", 1, 0, "", "CUSTOM_SINO", true, "S"},
    {"ALTA", "BOO", 1, 0, "", "CHECK", true, "S"},
    {"BAJA", "BOO", 1, 0, "", "CHECK", false, "N"},
    {"ETIQUETA", "STR", 10, 0, "", "LABEL", QString("Texto"), "Texto"},
    {"CANTIDAD", "LNG", 5, 0, "NSG", "CUSTOM_TEXTBOX", int32_t(12), "12"},
};

// Builds the SQL for the whole table: the formats first, then for each row an object property and
// the binding that ties it to its control on screen F_DECL. The formats leave length and decimals
// empty, so those come from the property.
QString kindRows() {
    QString sql = formatRow("FEC", "FECHA") + formatRow("HOR", "HORA") + formatRow("IMP", "IMPORTE", "S", "S") +
                  formatRow("NUM", "NUMERO", "S", "S") + formatRow("COD", "CODIGO", "", "", "", "", "S") +
                  formatRow("TXT", "TEXTO") + formatRow("NSG", "NUMERO");
    int order = 0;
    for (const Kind &k : kKinds) {
        // Positions start at 1 and follow the table, while the bindings are later met in
        // control-name order; the grid test depends on that difference.
        sql += objectRow("DECL", ++order, k.property, k.memoryType, k.length, k.decimals);
        sql += QStringLiteral("INSERT INTO INTERFACES_PAN VALUES ('F_DECL', 'DECL', '%1', 'c%1', -1, '%2', '%3', '');")
                   .arg(k.property, k.controlType, k.format);
    }
    return sql;
}

// The parent owns the widget, so the form deletes it. A type not listed here becomes a label,
// which covers "LABEL" but would also hide a misspelt type.
QObject *makeControl(const QString &type, QWidget *parent) {
    if (type == u"CUSTOM_TEXTBOX") return new ctlTextBox(parent);
    if (type == u"TEXTBOX") return new QLineEdit(parent);
    if (type == u"CUSTOM_SINO") return new chkSiNo(parent);
    if (type == u"CHECK") return new QCheckBox(parent);
    return new QLabel(parent);
}

// Reads the widget's own state instead of going through the interface, so what booMEM_PAN wrote is
// checked independently of booPAN_MEM.
QString shownText(QObject *c) {
    if (auto *b = qobject_cast<ctlTextBox *>(c)) return b->Text();
    if (auto *e = qobject_cast<QLineEdit *>(c)) return e->text();
    if (auto *p = qobject_cast<chkSiNo *>(c)) return p->Text();
    if (auto *k = qobject_cast<QCheckBox *>(c)) return k->isChecked() ? "S" : "N";
    return qobject_cast<QLabel *>(c)->text();
}

// Each test gets its own database, managers, form and controls, so a test may delete a control or
// add formats without affecting the others.
class Transfers : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can use iface without
    // checking that the load worked.
    void SetUp() override {
        ASSERT_TRUE(screens.loaded());
        ASSERT_TRUE(screens.objectsLoaded());
        // Discards whatever was recorded while the members were built, so the counts in the tests
        // start from zero.
        boxes->clear();
        for (const Kind &k : kKinds) {
            QObject *c = makeControl(QString::fromLatin1(k.controlType), &form);
            c->setObjectName(QStringLiteral("c") + QString::fromLatin1(k.property));
        }
        iface = screens.manager().Interfaces->Item("F_DECL").as<clsInterfazPantalla>();
    }
    // Returns a data set holding one object under the key DECL, which is how the transfers find
    // it. Without values the object stays as booCrearObjeto made it; with them it holds the
    // table's values. EXPECT is used because gtest's ASSERT macros need a function that returns
    // void.
    ColeccionPtr dataSet(bool withValues) {
        auto valores = Coleccion::create();
        EXPECT_TRUE(screens.objetos().booCrearObjeto("DECL", *valores));
        if (withValues)
            for (const Kind &k : kKinds) screens.objetos().booAsignarValor("DECL", k.property, k.value, *valores);
        auto datos = Coleccion::create();
        datos->Add(valores, "DECL");
        return datos;
    }
    // Gives null when the form has no such child, for instance after a test has deleted the
    // control.
    QObject *control(const char *property) { return form.findChild<QObject *>(QStringLiteral("c") + property); }

    // Declared before screens so that the recorder is already in place while the database is
    // loaded; members are built in this order and destroyed in reverse.
    ScopedRecordingBoxes boxes;
    LoadedScreens screens{kindRows()};
    QWidget form;
    std::shared_ptr<clsInterfazPantalla> iface;
};

}  // namespace

// Goes from memory to screen, then from screen into a second data set, and compares both ends with
// the table.
TEST_F(Transfers, EveryKindRoundTripsBetweenMemoryAndScreen) {
    ASSERT_TRUE(iface->booPAN_INI(&form, screens.objetos(), "C"));
    ColeccionPtr datos = dataSet(true);
    ASSERT_TRUE(iface->booMEM_PAN(&form, *datos, screens.objetos(), "C"));
    for (const Kind &k : kKinds) EXPECT_EQ(shownText(control(k.property)), QString::fromUtf8(k.shown)) << k.property;

    // A fresh object without the table's values, so a match below comes from the controls and not
    // from what was written earlier.
    ColeccionPtr leidos = dataSet(false);
    ASSERT_TRUE(iface->booPAN_MEM(&form, *leidos, screens.objetos(), "C"));
    auto read = leidos->Item("DECL").as<Coleccion>();
    for (const Kind &k : kKinds) {
        if (QLatin1String(k.controlType) == u"LABEL") continue;  // a label reads back as any other
        // A text code keeps the zeros it was shown with.
        const Variant expected = QLatin1String(k.property) == u"CODTXT" ? Variant(QString("00042")) : k.value;
        EXPECT_EQ(read->Item(k.property), expected) << k.property;
    }
    EXPECT_EQ(boxes->count(), 0);
}

// booPAN_INI is not called here, so the results do not rely on a format having been set on the box
// beforehand. Examples: 1234,567 is stored as 1234.57 because IMPORTE has two decimals, and the
// dot in 12.345 is read as a thousands separator. CODTXT stays "42" because the zeros are added
// when a value is shown, not when it is read.
TEST_F(Transfers, TypedTextsAreNormalisedOnTheWayIn) {
    struct Case {
        const char *property, *typed;
        Variant stored;
    } cases[] = {
        // A text that names no date reaches memory as typed, for the
        // validator to report it invalid rather than missing.
        {"FECHA", "7/3/5", QString("07-03-2005")},
        {"FECHA", "31-04-2005", QString("31-04-2005")},
        {"HORA", "7:5", QString("07:05:00")},
        {"IMPORTE", "1234,567", Currency::fromScaled(12345700)},
        {"NUMERO", "12.345", int32_t(12345)},
        {"NUMERO", "", int32_t(0)},
        {"CODTXT", "42", QString("42")},
        {"NOMBRE", "  con blancos  ", QString("con blancos")},
        {"MARCA", "N", QString("N")},
    };
    // The data set is new for each case but the form is not, so texts typed by earlier cases stay
    // in their controls. The impossible date is therefore still there until the test ends or FECHA
    // is typed again, and the transfers must succeed with it.
    for (const auto &c : cases) {
        ColeccionPtr datos = dataSet(false);
        QObject *box = control(c.property);
        if (auto *b = qobject_cast<ctlTextBox *>(box)) b->setText(QString::fromUtf8(c.typed));
        if (auto *p = qobject_cast<chkSiNo *>(box)) p->setText(QString::fromUtf8(c.typed));
        EXPECT_TRUE(iface->booPAN_MEM(&form, *datos, screens.objetos(), "C"));
        EXPECT_EQ(datos->Item("DECL").as<Coleccion>()->Item(c.property), c.stored) << c.property << " " << c.typed;
    }
}

// A typed number that its memory type cannot hold is shown by the
// conversion's own box and fails the transfer; the object value keeps what
// it held. Numbers that legitimately read as 0 do not.
TEST_F(Transfers, NumbersBeyondTheirRangeFailTheTransfer) {
    // The order of the cases matters because the form is kept between them. The refused NUMERO
    // texts come before the accepted ones, so that no bad number is left in that box to add a
    // second message when the IMPORTE cases run. Currency ends at 922337203685477.5807: the same
    // whole part with ,99 is refused, and without decimals it is accepted. The LNG limit is
    // 2147483647.
    struct Case {
        const char *property, *typed;
        bool ok;
        Variant stored;
        const char *boxTitle;  // nullptr: no box
    } cases[] = {
        {"NUMERO", "99999999999", false, int32_t(1234567), "PAN->MEM (long)"},
        {"NUMERO", "9.999.999.999", false, int32_t(1234567), "PAN->MEM (long)"},
        {"NUMERO", "-99999999999", false, int32_t(1234567), "PAN->MEM (long)"},
        {"NUMERO", "2147483647", true, int32_t(2147483647), nullptr},
        {"NUMERO", "0", true, int32_t(0), nullptr},
        {"NUMERO", "0.4", true, int32_t(0), nullptr},
        {"CANTIDAD", "-5", true, int32_t(0), nullptr},  // no sign allowed: 0 by rule
        {"IMPORTE", "99999999999999999999", false, Currency::fromScaled(12345678900), ""},
        {"IMPORTE", "-99999999999999999999,5", false, Currency::fromScaled(12345678900), ""},
        {"IMPORTE", "922337203685477,99", false, Currency::fromScaled(12345678900), ""},
        {"IMPORTE", "922.337.203.685.477", true, Currency::fromScaled(9223372036854770000), nullptr},
        {"IMPORTE", "0,004", true, Currency(), nullptr},
        {"IMPORTE", "", true, Currency(), nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.property) + " " + c.typed);
        boxes->clear();
        // Starts from the table's values, so a refused text is seen to leave 1234567 or 1234567.89
        // in place rather than a zero.
        ColeccionPtr datos = dataSet(true);
        qobject_cast<ctlTextBox *>(control(c.property))->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(iface->booPAN_MEM(&form, *datos, screens.objetos(), "C"), c.ok);
        EXPECT_EQ(datos->Item("DECL").as<Coleccion>()->Item(c.property), c.stored);
        // The pointer is tested, not the text behind it: null demands that no box appears,
        // anything else demands exactly one box with that title.
        if (c.boxTitle) {
            ASSERT_EQ(boxes->count(), 1);
            EXPECT_EQ(boxes->last().title, c.boxTitle);
        } else {
            EXPECT_EQ(boxes->count(), 0);
        }
    }
}

// Language "E" selects the " eu" descriptions that objectRow writes, hence the tooltips.
TEST_F(Transfers, InitialisationSetsLengthsFormatsAndTooltips) {
    ASSERT_TRUE(iface->booPAN_INI(&form, screens.objetos(), "E"));
    auto *numero = qobject_cast<ctlTextBox *>(control("NUMERO"));
    EXPECT_EQ(numero->lngMaxLength(), 7);
    // The box is given the generic kind from the format row, not the row's own name, which is NUM.
    EXPECT_EQ(numero->strFormato(), "NUMERO");
    EXPECT_EQ(numero->lngNumeroMaximoDigitos, 7);
    EXPECT_EQ(numero->inner()->toolTip(), "NUMERO eu");
    auto *importe = qobject_cast<ctlTextBox *>(control("IMPORTE"));
    // The limit counts characters typed, so it is larger than the property's length of 12. NUMERO
    // above keeps its plain 7.
    EXPECT_EQ(importe->lngMaxLength(), 21);
    EXPECT_EQ(importe->lngDecimales, 2);
    // Without a format the length comes straight from the property.
    EXPECT_EQ(qobject_cast<QLineEdit *>(control("SINFORMATO"))->maxLength(), 6);
    EXPECT_EQ(qobject_cast<QCheckBox *>(control("ALTA"))->toolTip(), "ALTA eu");
}

// Checks how a format and a property combine. A length or decimals of 0 in the format means the
// property decides; otherwise the format wins. For NUMERO with length 5 and 2 decimals, both from
// the property, the length becomes 6, while with no decimals it stays 5. The digit limit follows
// the property's length even when the format sets its own: 9,3 over 5,2 gives length 9, decimals 3
// and 5 digits. TEXTO and CODIGO get a digit limit of 0.
TEST_F(Transfers, EffectiveFormats) {
    struct Case {
        const char *kind;  // empty: no format name
        int fmtLength, fmtDecimals, propLength, propDecimals;
        int length, decimals, maxDigits;
    } cases[] = {
        {"", 0, 0, 8, 2, 8, 2, 0},       {"NUMERO", 0, 0, 5, 2, 6, 2, 5},  {"NUMERO", 0, 0, 5, 0, 5, 0, 5},
        {"NUMERO", 9, 3, 5, 2, 9, 3, 5}, {"IMPORTE", 0, 0, 5, 2, 5, 2, 5}, {"TEXTO", 0, 0, 5, 2, 5, 2, 0},
        {"CODIGO", 4, 0, 5, 1, 4, 1, 0},
    };
    // A loaded format of the kind, length and decimals, under a new name.
    int n = 0;
    // The counter is shared by both loops below, so every format gets a new name: F1 to F7 in the
    // first, F8 to F13 in the second. The format goes into the manager that iface was taken from,
    // while the first loop takes its property from a separate one.
    auto addFormat = [&](const char *kind, int length, int decimals) {
        auto fto = std::make_shared<clsFormato>();
        fto->strFormato = QStringLiteral("F%1").arg(++n);
        fto->strFormatoGenerico = QString::fromLatin1(kind);
        fto->lngLongitud = length;
        fto->lngDecimales = decimals;
        screens.manager().Formatos->Add(fto, fto->strFormato);
        return fto->strFormato;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + std::to_string(c.propLength) + "," + std::to_string(c.propDecimals));
        // A manager of its own: one property per case.
        LoadedScreens s(objectRow("O", 1, "P", "LNG", c.propLength, c.propDecimals));
        ASSERT_TRUE(s.objectsLoaded());
        const QString name = addFormat(c.kind, c.fmtLength, c.fmtDecimals);
        clsFormato f;
        // A value no case expects, so an expected 0 shows that FormatoEfectivo really sets the
        // field and does not just leave it alone.
        f.lngNumeroMaximoDigitos = 99;
        iface->FormatoEfectivo("O", "P", *c.kind ? name : QString(), s.objetos(), f);
        EXPECT_EQ(f.lngLongitud, c.length);
        EXPECT_EQ(f.lngDecimales, c.decimals);
        if (*c.kind) {
            EXPECT_EQ(f.lngNumeroMaximoDigitos, c.maxDigits);
        }
        if (!*c.kind) {
            EXPECT_EQ(f.strFormatoGenerico, "");
        }
    }
    EXPECT_EQ(boxes->count(), 0);

    // A property the object manager does not define: it is asked only what
    // the format leaves open, in the order decimals, length, digits; each
    // question shows its own box.
    const QString length = "Longitud del campo", decimals = "Decimales";
    // Each title stands for one question to the object manager. IMPORTE with 15,2 has both its
    // length and decimals, so its single length question is for the digit limit; NUMERO with
    // nothing set asks for length twice, once for itself and once for the digits. With no format
    // name at all the order is length first, then decimals.
    struct Undefined {
        const char *kind;  // empty: no format name
        int fmtLength, fmtDecimals;
        QStringList titles;
    } undefined[] = {
        {"", 0, 0, {length, decimals}},
        {"FECHA", 10, 0, {decimals}},
        {"IMPORTE", 15, 2, {length}},
        {"TEXTO", 0, 0, {decimals, length}},
        {"NUMERO", 0, 0, {decimals, length, length}},
        {"CODIGO", 4, 1, {}},
    };
    for (const auto &u : undefined) {
        SCOPED_TRACE(u.kind);
        const QString name = addFormat(u.kind, u.fmtLength, u.fmtDecimals);
        boxes->clear();
        clsFormato f;
        iface->FormatoEfectivo("DECL", "NO_EXISTE", *u.kind ? name : QString(), screens.objetos(), f);
        QStringList titles;
        for (const auto &b : boxes->boxes()) titles << b.title;
        EXPECT_EQ(titles, u.titles);
    }
}

// The grid line is the shown texts joined by tabs, and the listing holds the same texts as
// separate items.
TEST_F(Transfers, GridLineAndListing) {
    ColeccionPtr datos = dataSet(true);
    const QString line = iface->strMEM_GRID(*datos, screens.objetos(), &screens.manager(), "C");
    QStringList expected;
    // Bindings come in control-name order.
    QList<const Kind *> byControl;
    for (const Kind &k : kKinds) byControl << &k;
    // Repeats the case-insensitive order of the bindings, so ALTA comes first and SINFORMATO last
    // whatever the order of the table.
    std::sort(byControl.begin(), byControl.end(), [](const Kind *a, const Kind *b) {
        return QString("c%1").arg(a->property).compare(QString("c%1").arg(b->property), Qt::CaseInsensitive) < 0;
    });
    for (const Kind *k : byControl) expected << QString::fromUtf8(k->shown);
    EXPECT_EQ(line, expected.join(QChar(9)));

    Coleccion listado;
    iface->MEM_LIST(*datos, screens.objetos(), nullptr, "C", &listado);
    ASSERT_EQ(listado.Count(), int(byControl.size()));
    // Coleccion counts from 1.
    EXPECT_EQ(listado.Item(1).toString(), expected.first());
    // A null listing is accepted without a message, as the box count below confirms.
    iface->MEM_LIST(*datos, screens.objetos(), nullptr, "C", nullptr);
    EXPECT_EQ(boxes->count(), 0);

    // Empty texts keep their places: A, "", B.
    auto three = std::make_shared<clsInterfazPantalla>();
    // This interface is put together by hand, so its manager has to be set here; the call below
    // passes none.
    three->GestorPantallas = &screens.manager();
    // Bindings are keyed by object and property, and the line follows the order in which they are
    // added here.
    for (const char *p : {"NOMBRE", "FECHA", "ETIQUETA"})
        three->Controles->Add(iface->Controles->Item(QString("DECL_") + p));
    datos->Item("DECL").as<Coleccion>()->Set("FECHA", QString(""));
    EXPECT_EQ(three->strMEM_GRID(*datos, screens.objetos(), nullptr, "C"), "Iñaki Etxeberria\t\tTexto");
}

// The steps share one form and build on each other: once ALTA is deleted it stays missing to the
// end of the test.
TEST_F(Transfers, FailuresAreShownAndReported) {
    // No bindings: every transfer succeeds and touches nothing.
    clsInterfazPantalla empty;
    Coleccion none;
    EXPECT_TRUE(empty.booPAN_INI(&form, screens.objetos(), "C"));
    EXPECT_TRUE(empty.booMEM_PAN(&form, none, screens.objetos(), "C"));
    EXPECT_TRUE(empty.booPAN_MEM(&form, none, screens.objetos(), "C"));
    EXPECT_EQ(empty.strMEM_GRID(none, screens.objetos(), nullptr, "C"), "");

    // Grid line of a data set without the object: one empty field per
    // binding, and the box of each failed read.
    const QString line = iface->strMEM_GRID(none, screens.objetos(), nullptr, "C");
    // Sixteen bindings give sixteen empty fields, so fifteen tabs.
    EXPECT_EQ(line, QString(int(std::size(kKinds)) - 1, QChar(9)));
    EXPECT_EQ(boxes->count(), int(std::size(kKinds)));
    EXPECT_EQ(boxes->last().title, "Transferencia");
    boxes->clear();

    // A missing control: one box, the other controls still written.
    delete control("ALTA");
    ColeccionPtr datos = dataSet(true);
    // One failed control makes the whole result false but does not stop the loop, as the NUMERO
    // text below shows.
    EXPECT_FALSE(iface->booMEM_PAN(&form, *datos, screens.objetos(), "C"));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Asignar control");
    EXPECT_EQ(shownText(control("NUMERO")), "1.234.567");

    // The object is not in the data set: PAN->MEM fails visibly.
    boxes->clear();
    Coleccion otro;
    // ALTA is still missing as well, so the test looks at the title of the last box and asks for a
    // minimum count rather than an exact one.
    EXPECT_FALSE(iface->booPAN_MEM(&form, otro, screens.objetos(), "C"));
    EXPECT_GE(boxes->count(), 2);
    EXPECT_EQ(boxes->last().title, "Transferencia");

    // A value the object manager refuses fails the transfer too.
    boxes->clear();
    ColeccionPtr sinPropiedad = dataSet(false);
    // Taking the property out of the object makes its assignment fail. NOMBRE comes after ALTA in
    // control-name order, so its box is the last one recorded.
    sinPropiedad->Item("DECL").as<Coleccion>()->Remove("NOMBRE");
    EXPECT_FALSE(iface->booPAN_MEM(&form, *sinPropiedad, screens.objetos(), "C"));
    EXPECT_EQ(boxes->last().title, "Asignar Valor");

    // booObtenerControl finds a binding by object and property in any case.
    QObject *found = nullptr;
    // Both names are given with stray blanks and in lower case; the lookup ignores both.
    EXPECT_TRUE(iface->booObtenerControl(&form, " decl", "numero ", found));
    EXPECT_EQ(found, control("NUMERO"));
    boxes->clear();
    EXPECT_FALSE(iface->booObtenerControl(&form, "DECL", "NADA", found));
    EXPECT_EQ(boxes->last().title, "Obtener Control");
    // A failed lookup leaves the caller's pointer as it was instead of clearing it.
    EXPECT_EQ(found, control("NUMERO"));
}

// The language step covers the whole form, including a control that has no binding, while the
// formats come from the bindings of the named screen.
TEST_F(Transfers, InicializarInterfazSetsTheLanguageThenTheBindings) {
    auto *unbound = new chkSiNo(&form);
    unbound->setObjectName("chkSuelto");
    screens.manager().InicializarInterfaz(&form, screens.objetos(), "F_DECL", "E");
    EXPECT_EQ(unbound->si()->text(), "Bai");
    EXPECT_EQ(qobject_cast<chkSiNo *>(control("MARCA"))->no()->text(), "Ez");
    EXPECT_EQ(qobject_cast<ctlTextBox *>(control("NUMERO"))->strFormato(), "NUMERO");
    EXPECT_EQ(boxes->count(), 0);

    // For an unknown screen the language has already changed by the time the failure is shown, so
    // a caller may be left with a translated but otherwise uninitialised form.
    screens.manager().InicializarInterfaz(&form, screens.objetos(), "F_NINGUNA", "C");
    EXPECT_EQ(unbound->si()->text(), "Sí") << "the language step runs first";
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Inicializar Interfaz");
}
