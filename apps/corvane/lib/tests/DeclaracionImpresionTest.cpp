// The declaration's print records: box values, intra-community member
// states, observation lines and the records of the file image.

#include "EntornoPrograma.h"

#include "core/Currency.h"
#include "corvane/lib/clsDeclaracion.h"

using namespace corvane_test;
using core::Currency;
using corvane::clsDeclaracion;

namespace {

class DeclaracionImpresion : public ::testing::Test {
protected:
    // Each call uses a new clsDeclaracion and an empty list, so the result holds the records of
    // this call alone. The environment only supplies the box texts for a failure message.
    static QStringList registros(EntornoPrograma &env, const Coleccion &declaracion, const char *tipo,
                                 bool esperado = true) {
        clsDeclaracion clase;
        Coleccion lista;
        EXPECT_EQ(clase.booMEM_IMP(declaracion, lista, tipo), esperado) << env.cajasTexto();
        return EntornoPrograma::textos(lista);
    }
    // The record the file processor builds from these values.
    static QString partida(QStringList valores) {
        Coleccion campos;
        for (const QString &v : valores) campos.Add(v);
        const QString r = G::objProcesadorFicheros->strCOL_FTO(valores.first(), campos);
        EXPECT_FALSE(r.isEmpty()) << valores.join(',').toStdString();
        return r;
    }
};

}  // namespace

TEST_F(DeclaracionImpresion, AnAmountPrintsItsSignAndCentsAsItWouldBeShown) {
    struct Case {
        const char *importe;
        QStringList valores;  // empty: no record
    };
    // The digits are the amount in cents after rounding to two decimals: 1234.5 gives "123450",
    // and 0.05 gives "005" because the zero before the decimal mark is kept. -0.004 rounds to zero
    // and prints nothing, while 0.006 rounds up to one cent.
    const Case cases[] = {
        {"-1234.56", {"P00IM", "200", "-", "123456"}},
        {"1234.5", {"P00IM", "200", "+", "123450"}},
        {"0.05", {"P00IM", "200", "+", "005"}},
        {"0", {}},
        {"-0.004", {}},
        {"0.006", {"P00IM", "200", "+", "001"}},
    };
    EntornoPrograma e;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.importe);
        auto d = e.objeto("DECLARACION");
        Currency importe;
        ASSERT_TRUE(Currency::tryParse(c.importe, &importe));
        e.poner(*d, "DECLARACION", "EXP_EJ_ANT", importe);
        const QStringList r = registros(e, *d, "PARTIDAS");
        EXPECT_EQ(r, c.valores.isEmpty() ? QStringList{} : QStringList{partida(c.valores)});
    }
}

TEST_F(DeclaracionImpresion, APercentageIsSplitAtTheDecimalMarkOfItsPrintedText) {
    struct Case {
        int decimales;
        const char *valor;
        QStringList valores;
    };
    // The text is rounded to the configured decimals and then split. With none, 21.5 becomes "22"
    // and an empty decimal part; with five, four digits come out. Two decimals use P00P2 and the
    // other settings P00P3. A value that rounds to zero, such as 0.4 without decimals, gives no
    // record.
    const Case cases[] = {
        {2, "21.5", {"P00P2", "174", "21", ".", "50"}},
        {3, "21.5", {"P00P3", "174", "21", ".", "500"}},
        {0, "21.5", {"P00P3", "174", "22", ".", ""}},
        {5, "21.5", {"P00P3", "174", "21", ".", "5000"}},
        {2, "-21.5", {"P00P2", "174", "-21", ".", "50"}},
        {2, "0.004", {}},
        {0, "0.4", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.decimales) + " " + c.valor);
        // The number of decimals is part of the stored object definitions, so each case needs its
        // own environment, started with the changed row.
        EntornoPrograma e(
            QStringLiteral("UPDATE OBJETOS SET DECIMALES = %1 WHERE CAMPO = 'IVA_PORC_PROV_DED'").arg(c.decimales));
        auto d = e.objeto("DECLARACION");
        Currency valor;
        ASSERT_TRUE(Currency::tryParse(c.valor, &valor));
        e.poner(*d, "DECLARACION", "IVA_PORC_PROV_DED", valor);
        const QStringList r = registros(e, *d, "PARTIDAS");
        EXPECT_EQ(r, c.valores.isEmpty() ? QStringList{} : QStringList{partida(c.valores)});
    }
}

TEST_F(DeclaracionImpresion, MarksTextsAndDatesPrintWhatTheFormShows) {
    struct Case {
        const char *propiedad, *valor;
        QStringList valores;
    };
    // SOL_ALT_CEN (box 7) is a tick box (tag "X"), MARCA_TKV (box 132) a
    // yes/no box (tag "¿"), RES... below one without a tag.
    const Case cases[] = {
        {"SOL_ALT_CEN", "S", {"P00MR", "7", "X"}},
        {"SOL_ALT_CEN", "N", {}},
        {"SOL_ALT_CEN", "_", {}},
        {"MARCA_TKV", "S", {"P00MR", "132", "S"}},
        {"MARCA_TKV", "N", {"P00MR", "132", "N"}},
        {"MARCA_TKV", "_", {}},
        {"TITULAR_CTA", "ANA PEREZ", {"P00TX", "213", "ANA PEREZ"}},
        {"TITULAR_CTA", "   ", {}},
        {"INI_FECHA", "01-02-2005", {"P00FE", "31", "20050201"}},  // year first, as the print module reads it
        {"INI_FECHA", "", {}},
        {"FIRMA_LOC", "BILBAO", {}},  // no box number
    };
    EntornoPrograma e;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.propiedad) + " " + c.valor);
        auto d = e.objeto("DECLARACION");
        e.poner(*d, "DECLARACION", c.propiedad, QString(c.valor));
        EXPECT_EQ(registros(e, *d, "PARTIDAS"), c.valores.isEmpty() ? QStringList{} : QStringList{partida(c.valores)});
    }
    auto d = e.objeto("DECLARACION");
    // Having a box number is not enough: a whole number gives no record among the boxes.
    e.poner(*d, "DECLARACION", "PJEX_NUM_EST_AUX", int32_t(5));  // a whole number with a box
    EXPECT_EQ(registros(e, *d, "PARTIDAS"), QStringList{});

    // MARCA_TKV is never set here, so the "_" is its starting value. With the "¿" tag it would be
    // left out as unanswered; without a tag it is printed as it stands.
    EntornoPrograma sinEtiqueta(QStringLiteral("UPDATE OBJETOS SET TAG = '' WHERE CAMPO = 'MARCA_TKV'"));
    auto m = sinEtiqueta.objeto("DECLARACION");
    EXPECT_EQ(registros(sinEtiqueta, *m, "PARTIDAS"), QStringList{partida({"P00MR", "132", "_"})});
}

TEST_F(DeclaracionImpresion, BoxRecordsComeInPropertyOrderOrNotAtAll) {
    EntornoPrograma e;
    auto d = e.objeto("DECLARACION");
    // Set in an order other than the expected one, boxes 213, 7 and 200, so that the result 7,
    // 200, 213 cannot come from the order of setting.
    e.poner(*d, "DECLARACION", "TITULAR_CTA", QString("ANA"));
    e.poner(*d, "DECLARACION", "SOL_ALT_CEN", QString("S"));
    e.poner(*d, "DECLARACION", "EXP_EJ_ANT", Currency::fromUnits(10));
    clsDeclaracion clase;
    Coleccion lista;
    // An entry already in the list must survive: the records are added behind it.
    lista.Add(QString("ANTERIOR"));
    ASSERT_TRUE(clase.booMEM_IMP(*d, lista, "PARTIDAS"));
    EXPECT_EQ(EntornoPrograma::textos(lista),
              (QStringList{"ANTERIOR", partida({"P00MR", "7", "X"}), partida({"P00IM", "200", "+", "1000"}),
                           partida({"P00TX", "213", "ANA"})}));

    // A record that cannot be built fails the call and appends nothing.
    G::objProcesadorFicheros->booBorrarFormato("P00TX");
    // The tick box and the amount can still be built and only the text record fails. The count
    // staying at four shows that the records built before the failure are not added either.
    e.cajas->clear();
    EXPECT_FALSE(clase.booMEM_IMP(*d, lista, "PARTIDAS"));
    EXPECT_EQ(lista.Count(), 4);
    EXPECT_GE(e.cajas->count(), 1);
}

TEST_F(DeclaracionImpresion, EachMemberStateWithAnAnswerOrAMarkGivesNineCharacters) {
    EntornoPrograma e;
    auto d = e.objeto("DECLARACION");
    // Values go in as texts, as blanks and lower case are part of what is tested.
    const auto poner = [&](const char *p, const char *v) { e.poner(*d, "DECLARACION", p, QString(v)); };
    poner("G_PAIS_01", "S");
    poner("G_PAIS_03", "");  // a blank answer reads as not answered
    poner("G_PAIS_03_DES", "S");
    poner("G_PAIS_04", "s");
    poner("G_PAIS_04_REV", "");  // a blank mark reads as "N"
    poner("G_PAIS_05", "N");
    poner("G_PAIS_05_DES", "S");
    poner("G_PAIS_06", "");  // blank answer, blank-free marks "N": nothing
    // After "R18" and the two digits of the state come four letters: "S" for an answer of yes, "S"
    // for an answer of no, then the marks. State 05 was answered "N" and has its DES mark, hence
    // "NSSN". State 03 has the mark but no answer, hence "NNSN". A lower-case "s" counts as yes,
    // and state 06 is left out.
    EXPECT_EQ(registros(e, *d, "R18"), (QStringList{"R1801SNNN", "R1803NNSN", "R1804SNNN", "R1805NSSN"}));
    EXPECT_EQ(registros(e, *e.objeto("DECLARACION"), "R18"), QStringList{});
}

TEST_F(DeclaracionImpresion, ObservationsBecomeLinesOfAtMostAHundredCharacters) {
    // 79 letters, a blank at position 80 and 70 more letters, 150 in all: too long for one line,
    // with a single place to break.
    const QString a80 = QString(79, u'a') + u' ' + QString(70, u'b');
    struct Case {
        const char *name;
        QString texto;
        QStringList lineas;
    };
    // A long line is cut at a blank, which is dropped, or after exactly 100 characters when there
    // is none. A blank at position 101 therefore leaves an empty second line. An empty line
    // between two breaks is kept, but a break at the very end does not start another line.
    const Case cases[] = {
        {"CR LF lines", "A\r\n\r\nB", {"A", "", "B"}},
        {"LF alone", "A\nB", {"A", "B"}},
        {"CR alone", "A\rB\r", {"A", "B"}},
        {"one blank at 80", a80, {QString(79, u'a'), QString(70, u'b')}},
        {"no blank", QString(250, u'x'), {QString(100, u'x'), QString(100, u'x'), QString(50, u'x')}},
        {"a blank at 101", QString(100, u'y') + u' ', {QString(100, u'y'), ""}},
        {"exactly 100", QString(100, u'z'), {QString(100, u'z')}},
        {"empty", "", {}},
    };
    EntornoPrograma e;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto d = e.objeto("DECLARACION");
        e.poner(*d, "DECLARACION", "OBSERVACIONES", c.texto);
        QStringList esperado;
        // The record type comes on top of the hundred characters, and an empty line still gives a
        // record, the bare "R19".
        for (const QString &l : c.lineas) esperado << "R19" + l;
        EXPECT_EQ(registros(e, *d, "R19"), esperado);
    }
}

TEST_F(DeclaracionImpresion, OtherRecordsComeFromTheFileImage) {
    EntornoPrograma e;
    auto d = e.objeto("DECLARACION");
    e.poner(*d, "DECLARACION", "NOMBRE_DECLARACION", QString("ALTA"));
    e.poner(*d, "DECLARACION", "CODENT", QString("0049"));
    e.poner(*d, "DECLARACION", "REF_DECL", QString("REF-1"));
    e.poner(*d, "DECLARACION", "DA_SIG_2", QString("CL"));
    e.poner(*d, "DECLARACION", "DN_VIA_1", QString("NUEVA"));
    e.poner(*d, "DECLARACION", "PJEX_NUM_EST_AUX", int32_t(3));
    files::clsProcesadorFicheros &f = *G::objProcesadorFicheros;
    struct Case {
        const char *tipo, *campo, *valor;
    };
    // Numbers are filled up with zeros, so 3 reads back as "0003", and EPI_COD gives "000000"
    // although nothing was set.
    const Case cases[] = {{"R01", "MODELO", "036"},     {"R01", "NOMBRE_DECLARACION", "ALTA"},
                          {"R03", "CODENT", "0049"},    {"R04", "REFERENCIA", "REF-1"},
                          {"R06", "EPI_COD", "000000"}, {"R10", "PJEX_NUM_EST_AUX", "0003"},
                          {"R16", "DA_SIG_2", "CL"},    {"R17", "DN_VIA_1", "NUEVA"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.tipo) + "." + c.campo);
        const QStringList r = registros(e, *d, c.tipo);
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(f.strFTO_ExtraerCampo(r[0], "TIPO_REG", {}, 0, c.tipo), c.tipo);
        // Trimmed because a text shorter than its field comes back with blanks.
        EXPECT_EQ(f.strFTO_ExtraerCampo(r[0], c.campo, {}, 0, c.tipo).trimmed(), c.valor);
    }
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
    // An unknown record type makes the call fail and adds nothing to the list.
    EXPECT_EQ(registros(e, *d, "R99", false), QStringList{});
}
