// The print values a declaration derives before its print, by their worked
// examples over the staged object definitions and messages.
#include "DefinicionesCargadas.h"

#include "quensora/lib/FuncGenerales.h"
#include "quensora/lib/clsImprimir.h"

#include "objects/clsgestorObjetos.h"
#include "printing/clsGestorMensajes.h"
#include "printing/clsInterfazAlmac.h"
#include "testing/RecordingMessageBoxes.h"

using namespace quensora_pruebas;
using core::Coleccion;
using core::Variant;

namespace {

// Each test fills datos, derives once and reads the results from the same collection, because the
// derivation writes its print values next to the data it starts from.
class ValoresImpresion : public DefinicionesCargadas {
protected:
    // Empties datos first, so a test can start again halfway. A failed ASSERT_TRUE here leaves
    // only this helper, not the test that called it.
    void nuevo() {
        datos.Clear();
        ASSERT_TRUE(quensora::FuncGenerales::booCrearObjetosGenerales(gestor, datos));
    }
    // Without fila the value goes to the object of that name in datos. Rows of a list, such as
    // SOCIO or PARTICIPE, are not found there by object name and must be passed in.
    void poner(const char *o, const char *p, Variant v, Coleccion *fila = nullptr) {
        const QString obj = QString::fromLatin1(o);
        gestor.AsignarValor(obj, QString::fromLatin1(p), v, fila ? *fila : *datos.Item(obj).as<Coleccion>());
    }
    // Reads the collection directly, without the object manager, so the test sees the value just
    // as it is stored.
    QString leer(const char *o, const char *p, const Coleccion *fila = nullptr) {
        const QString obj = QString::fromLatin1(o);
        return (fila ? *fila : *datos.Item(obj).as<Coleccion>()).Item(QString::fromLatin1(p)).toString();
    }
    // Builds a new clsImprimir for each call, so nothing but datos and the fixture's managers
    // lasts from one derivation to the next. The language decides such things as the order of day
    // and month.
    bool derivar(const QString &idioma = QStringLiteral("C")) {
        quensora::clsImprimir imprimir;
        imprimir.clsGestorMensajes = &mensajes;
        imprimir.clsGestorObjetos = &gestor;
        imprimir.colDatos = &datos;
        imprimir.strIdioma = idioma;
        return imprimir.booObtenerValoresImpresion();
    }

    Coleccion datos;
};

TEST_F(ValoresImpresion, SignatureText) {
    // The month's name comes from the messages: month "03" is expected to print the text of
    // message 139.
    const QString marzo = mensajes.strMensaje(QStringLiteral("139"), QStringLiteral("MEN"), QStringLiteral("C"));
    // Month "00" has no name and is printed as it stands, giving "P 05 00 2005". An empty month,
    // day "00" or year "0000" leaves the whole signature text empty.
    const std::tuple<const char *, const char *, const char *, QString> casos[] = {
        {"05", "03", "2005", QStringLiteral("P 05 ") + marzo + QStringLiteral(" 2005")},
        {"05", "00", "2005", QStringLiteral("P 05 00 2005")},
        {"05", "", "2005", QString()},
        {"00", "03", "2005", QString()},
        {"05", "03", "0000", QString()}};
    for (const auto &[d, m, a, firma] : casos) {
        nuevo();
        poner("DECLARACION", "FIRMA_DIA", QString::fromLatin1(d));
        poner("DECLARACION", "FIRMA_MES", QString::fromLatin1(m));
        poner("DECLARACION", "FIRMA_ANO", QString::fromLatin1(a));
        poner("DECLARACION", "FIRMA_LOC", QStringLiteral("P"));
        EXPECT_TRUE(derivar());
        EXPECT_EQ(leer("DECLARACION", "FIRMA_FEC"), firma) << d << m << a;
        // The month itself must keep its number; its name goes only into FIRMA_FEC.
        EXPECT_EQ(leer("DECLARACION", "FIRMA_MES"), QString::fromLatin1(m));
    }
}

TEST_F(ValoresImpresion, DatesAddressesActivityAndEntity) {
    nuevo();
    poner("DECLARACION", "FECHA_CIERRE", QStringLiteral("20051231"));
    // A date of blanks is not a date to format and must come out unchanged.
    poner("DECLARACION", "INI_FECHA", QStringLiteral("  "));
    poner("DECLARANTE", "SIG", QStringLiteral("CL"));
    poner("DECLARANTE", "VIA", QStringLiteral("MAYOR"));
    // A street type without a street name: DOMI stays empty here, while the declarant, with both,
    // gets "CL/MAYOR".
    poner("REPRESENTANTE", "SIG", QStringLiteral("CL"));
    // A telephone made only of zeros is expected to print as empty.
    poner("DECLARANTE", "TEL", QStringLiteral("000"));
    // This code is expected to print as "000000", while 12345 in the second half prints as its own
    // digits.
    poner("DECLARACION", "ACT_PPAL_COD", int32_t(412345));
    // The lower-case letter still counts: it puts the X in ENT_COM_BIE, and the NIF is repeated in
    // NIF_ENT.
    poner("DECLARANTE", "TIPO_ENTIDAD", QStringLiteral("c"));
    poner("DECLARANTE", "NIF", QStringLiteral("E12345678"));
    EXPECT_TRUE(derivar());
    EXPECT_EQ(leer("DECLARACION", "FECHA_CIERRE"), QStringLiteral("31/12/2005"));
    EXPECT_EQ(leer("OTROS", "DIAMES_CIERRE"), QStringLiteral("31/12"));
    EXPECT_EQ(leer("DECLARACION", "INI_FECHA"), QStringLiteral("  "));
    EXPECT_EQ(leer("DECLARANTE", "DOMI"), QStringLiteral("CL/MAYOR"));
    EXPECT_EQ(leer("REPRESENTANTE", "DOMI"), QString());
    EXPECT_EQ(leer("DECLARANTE", "TEL"), QString());
    EXPECT_EQ(leer("DECLARACION", "ACT_PPAL_PAN"), QStringLiteral("000000"));
    EXPECT_EQ(leer("DECLARACION", "ENT_COM_BIE"), QStringLiteral("X"));
    EXPECT_EQ(leer("DECLARANTE", "NIF_ENT"), QStringLiteral("E12345678"));

    nuevo();
    poner("DECLARACION", "FECHA_CIERRE", QStringLiteral("20051231"));
    poner("DECLARACION", "ACT_PPAL_COD", int32_t(12345));
    // The language is also given in lower case. With "e" the month goes first, so 20051231 gives
    // "12/31" instead of "31/12".
    EXPECT_TRUE(derivar(QStringLiteral("e")));
    EXPECT_EQ(leer("OTROS", "DIAMES_CIERRE"), QStringLiteral("12/31"));
    EXPECT_EQ(leer("DECLARACION", "ACT_PPAL_PAN"), QStringLiteral("12345"));
    EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(ValoresImpresion, PartnerQuotasAreInHundredths) {
    nuevo();
    auto socios = Coleccion::create();
    // 2550 hundredths must become 25.5, and zero must stay zero.
    for (double cuota : {2550.0, 0.0}) {
        auto fila = Coleccion::create();
        ASSERT_TRUE(gestor.booCrearObjeto(QStringLiteral("SOCIO"), *fila));
        poner("SOCIO", "CUOTA_PAR", core::Currency::fromDouble(cuota), fila.get());
        socios->Add(fila, QStringLiteral("SOCIO_%1").arg(socios->Count() + 1));
    }
    datos.Add(socios, QStringLiteral("COLECCION_SOCIOS"));
    EXPECT_TRUE(derivar());
    // Read through socios, not through datos: the quota is expected to be divided in place, in the
    // very rows added above.
    EXPECT_EQ(socios->Item(1).as<Coleccion>()->Item(QStringLiteral("CUOTA_PAR")).toCurrency(),
              core::Currency::fromDouble(25.5));
    EXPECT_EQ(socios->Item(2).as<Coleccion>()->Item(QStringLiteral("CUOTA_PAR")).toCurrency(), core::Currency());
}

TEST_F(ValoresImpresion, ParticipantsAnswersBecomeTheirYesAndNoMarks) {
    // Blanks around the answer and its case do not matter, so "s " marks yes. An underscore or an
    // empty answer marks neither box.
    const struct {
        const char *respuesta, *si, *no;
    } casos[] = {{"s ", "X", ""}, {"N", "", "X"}, {"_", "", ""}, {"", "", ""}};
    nuevo();
    auto participes = Coleccion::create();
    for (const auto &c : casos) {
        auto fila = Coleccion::create();
        ASSERT_TRUE(gestor.booCrearObjeto(QStringLiteral("PARTICIPE"), *fila));
        // The same answer goes into two properties, to show that each gets its own pair of marks.
        poner("PARTICIPE", "EJER_EFEC", QString::fromLatin1(c.respuesta), fila.get());
        poner("PARTICIPE", "PFC_IRPF", QString::fromLatin1(c.respuesta), fila.get());
        participes->Add(fila, QStringLiteral("PARTICIPE_%1").arg(participes->Count() + 1));
    }
    datos.Add(participes, QStringLiteral("COLECCION_PARTICIPES"));
    EXPECT_TRUE(derivar());
    for (int i = 1; i <= participes->Count(); ++i) {
        // Rows were added in the order of casos, so item 1 belongs to casos[0].
        const auto &c = casos[i - 1];
        SCOPED_TRACE(c.respuesta);
        const Coleccion *fila = participes->Item(i).as<Coleccion>().get();
        EXPECT_EQ(leer("PARTICIPE", "EJER_EFEC_SI", fila), QString::fromLatin1(c.si));
        EXPECT_EQ(leer("PARTICIPE", "EJER_EFEC_NO", fila), QString::fromLatin1(c.no));
        EXPECT_EQ(leer("PARTICIPE", "PFC_IRPF_SI", fila), QString::fromLatin1(c.si));
        EXPECT_EQ(leer("PARTICIPE", "PFC_IRPF_NO", fila), QString::fromLatin1(c.no));
    }
    // The streamed text is evaluated only when the check fails, so boxes()[0] is not read from an
    // empty list.
    EXPECT_TRUE(boxes->boxes().isEmpty()) << boxes->boxes()[0].text;
}

TEST_F(ValoresImpresion, AMissingObjectFailsWithItsBox) {
    // Not even the general objects exist now, so the derivation must return false and name itself
    // in the title of its box.
    datos.Clear();
    EXPECT_FALSE(derivar());
    ASSERT_FALSE(boxes->boxes().isEmpty());
    EXPECT_EQ(boxes->boxes()[0].title, QStringLiteral("booObtenerValoresImpresion"));
}

}  // namespace
