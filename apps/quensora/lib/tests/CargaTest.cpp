// Loading a declaration's records into its objects over the staged record
// formats and object definitions.
#include "DefinicionesCargadas.h"

#include "quensora/lib/FuncGenerales.h"
#include "quensora/lib/clsQuensmod.h"

#include "objects/clsgestorObjetos.h"
#include "printing/ClsGestorErrores.h"
#include "printing/clsGestorMensajes.h"
#include "printing/clsGestorParametros.h"
#include "printing/clsInterfazAlmac.h"
#include "testing/RecordingMessageBoxes.h"

using namespace quensora_pruebas;
using core::Coleccion;
using core::Variant;

namespace {

// Builds record lines, passes them through clsQuensmod::booCargarDeclaracion and checks the three
// things a load can leave behind: values in `datos`, findings in `items` and recorded message
// boxes. The fixture wires one processor to the definitions and messages its base has loaded, and
// creates the general objects that the records fill. `cargar` queues the lines in `registros`,
// which the loader empties as it goes, so what remains there tells where a load stopped. Tests
// that load several times clear `datos` and create the general objects again before each load.
class Carga : public DefinicionesCargadas {
protected:
    void SetUp() override {
        DefinicionesCargadas::SetUp();
        // A fatal assertion in the base returns only from the base's own SetUp, so without this
        // test the wiring would go on over definitions or messages that did not load.
        if (HasFatalFailure()) return;
        procesador.clsProcesadorFicheros = &reg.formatos();
        procesador.clsGestorObjetos = &gestor;
        procesador.clsGestorErrores = &errores;
        procesador.clsGestorMensajes = &mensajes;
        procesador.clsGestorParametros = &parametros;
        // This number comes back as the CORRELATIVO of a finding, where a test expects "3".
        procesador.intNumeroDeclaracionProceso(3);
        // The records are loaded into objects that already stand in `datos`, so this comes before
        // any call of `cargar`.
        ASSERT_TRUE(quensora::FuncGenerales::booCrearObjetosGenerales(gestor, datos));
    }
    bool cargar(const QStringList &lineas) {
        // The lines are added behind whatever `registros` still holds; a load that succeeds leaves
        // it empty, so a further load in the same test starts with its own lines alone.
        for (const QString &l : lineas) registros.Add(l);
        QString ref = QStringLiteral("REF0000003");
        return procesador.booCargarDeclaracion(registros, datos, ref, items);
    }
    // A failed check and an empty text when the loaded data lack the value.
    QString valor(const char *objeto, const char *propiedad) {
        return quensora_pruebas::valorCargado(datos, objeto, propiedad);
    }
    // Findings are counted from 1, and each is itself a collection read by key. The entry is
    // dereferenced unchecked, so callers first make sure through Count() that it exists.
    QString item(int i, const char *clave) {
        return items.Item(i).as<Coleccion>()->Item(QString::fromLatin1(clave)).toString();
    }

    Registros reg;
    printing::ClsGestorErrores errores;
    printing::clsGestorParametros parametros;
    // It keeps pointers to the members declared above it and to those of the base, which are
    // destroyed after it; keep it below them.
    quensora::clsQuensmod procesador;
    Coleccion datos, registros, items;
};

TEST_F(Carga, OrdinaryRecordsFillTheObjectsTheirFieldsName) {
    ASSERT_TRUE(cargar(
        {reg(QStringLiteral("R01"), {{"MODELO", QStringLiteral("036")}, {"EJERCICIO", QStringLiteral("2005")}}),
         reg(QStringLiteral("R05"), {{"NIF", QStringLiteral("12345678Z")}, {"NOM", QStringLiteral("  PÉREZ  ")}})}));
    EXPECT_EQ(valor("DECLARACION", "MODELO"), QStringLiteral("036"));
    EXPECT_EQ(valor("DECLARACION", "EJERCICIO"), QStringLiteral("2005"));
    // The name was given with two blanks on either side and is read back without them.
    EXPECT_EQ(valor("DECLARANTE", "NOM"), QStringLiteral("PÉREZ"));
    // Loading takes the records out of the collection, so an empty one means that both were
    // consumed.
    EXPECT_TRUE(registros.isEmpty());
    EXPECT_EQ(items.Count(), 0);
}

TEST_F(Carga, CensusRecordsNameTheirKind) {
    // The record has no field filled in; the value expected below is the record's own name.
    ASSERT_TRUE(cargar({reg(QStringLiteral("R08"))}));
    EXPECT_EQ(valor("OTROS", "PER_DAT_CENS"), QStringLiteral("R08"));
}

TEST_F(Carga, GroupRecordsBecomeMembersInRecordOrder) {
    ASSERT_TRUE(cargar({reg(QStringLiteral("R12"), {{"NIF", QStringLiteral("11111111H")}}),
                        reg(QStringLiteral("R12"), {{"NIF", QStringLiteral("22222222J")}}),
                        reg(QStringLiteral("R12"), {{"NIF", QStringLiteral("33333333P")}}),
                        reg(QStringLiteral("R19"), {{"OBSERVACION", QStringLiteral("uno")}}),
                        reg(QStringLiteral("R19"), {{"OBSERVACION", QStringLiteral("dos")}})}));
    // The R12 records end up in one collection whose members are keyed by their position, SOCIO_1
    // to SOCIO_3, so the second NIF is found under SOCIO_2.
    const auto socios = datos.Item(QStringLiteral("COLECCION_SOCIOS")).as<Coleccion>();
    ASSERT_TRUE(socios);
    ASSERT_EQ(socios->Count(), 3);
    EXPECT_EQ(socios->KeyAt(3), QStringLiteral("SOCIO_3"));
    EXPECT_EQ(socios->Item(QStringLiteral("SOCIO_2")).as<Coleccion>()->Item(QStringLiteral("NIF")).toString(),
              QStringLiteral("22222222J"));
    // A group without records gets no collection at all, not an empty one; code that reads a group
    // has to ask Contains first.
    EXPECT_FALSE(datos.Contains(QStringLiteral("COLECCION_PARTICIPES")));
    const auto obs = datos.Item(QStringLiteral("COLECCION_OBSERVACIONES")).as<Coleccion>();
    ASSERT_EQ(obs->Count(), 2);
    // Members of this group are plain texts, not collections of properties. They are trimmed here
    // so that the check does not depend on blanks kept from the field.
    EXPECT_EQ(obs->Item(1).toString().trimmed(), QStringLiteral("uno"));
    EXPECT_EQ(obs->Item(2).toString().trimmed(), QStringLiteral("dos"));
}

TEST_F(Carga, AnAmountBoxIsStoredInItsDecimals) {
    ASSERT_TRUE(cargar({reg(QStringLiteral("P00IM"),
                            {{"PARTIDA", QStringLiteral("174")}, {"IMPORTE", QStringLiteral("000000000012345")}})}));
    Variant v = core::Currency();
    // Box 174 is stored under this property. The digits carry no decimal point: 000000000012345 is
    // 12345 hundredths, which makes 123.45.
    gestor.RecuperarValor(QStringLiteral("DECLARACION"), QStringLiteral("IVA_PORC_PROV_DED"), v,
                          *datos.Item(QStringLiteral("DECLARACION")).as<Coleccion>());
    // Both sides become text by way of Variant, so the amounts are compared in the same notation.
    EXPECT_EQ(v.toString(), Variant(core::Currency::fromDouble(123.45)).toString());
}

TEST_F(Carga, ABoxNoPropertyCarriesStopsTheLoading) {
    EXPECT_FALSE(
        cargar({reg(QStringLiteral("P00TX"), {{"PARTIDA", QStringLiteral("9999")}}), reg(QStringLiteral("R05"))}));
    // The assertion is fatal because the lines below read finding 1 unchecked.
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(item(1, "CODIGO"), QStringLiteral("159"));
    EXPECT_EQ(item(1, "TIPO"), QStringLiteral("GRV"));
    EXPECT_EQ(item(1, "CORRELATIVO"), QStringLiteral("3"));
    EXPECT_EQ(item(1, "REFERENCIA"), QStringLiteral("REF0000003"));
    EXPECT_TRUE(item(1, "DESCRIPCION").startsWith(QStringLiteral("No hay ninguna propiedad para la casilla")));
    EXPECT_TRUE(item(1, "DESCRIPCION").endsWith(QStringLiteral("9999")));
    // Of the two records, the failing one has already been taken out, so the count is 1 and not 2.
    EXPECT_EQ(registros.Count(), 1) << "the record after the failing one stays unloaded";
}

TEST_F(Carga, AnOperationsRecordForACountryWithoutBoxIsRefused) {
    EXPECT_FALSE(cargar({reg(QStringLiteral("R18"), {{"PAIS", QStringLiteral("99")}})}));
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(item(1, "CODIGO"), QStringLiteral("159"));
    // The record gives a country and no box number: country 99 is looked up as box 10099, which no
    // property carries, and so ends in the same finding 159 as an unknown box record.
    EXPECT_TRUE(item(1, "DESCRIPCION").endsWith(QStringLiteral("casilla 10099")));
}

TEST_F(Carga, AYesNoBoxMarksItsCompanion) {
    // Box 132 is a yes/no box of the declaration (MARCA_TKV).
    const struct {
        const char *marca;
        const char *valor, *si, *no;
    } casos[] = {{"S", "S", "X", ""}, {"N", "N", "", "X"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.marca);
        // Starting from new objects keeps the X of the "S" pass from being still there in the "N"
        // pass, where MARCA_TKV_SI must be empty.
        datos.Clear();
        ASSERT_TRUE(quensora::FuncGenerales::booCrearObjetosGenerales(gestor, datos));
        ASSERT_TRUE(cargar({reg(QStringLiteral("P00MR"),
                                {{"PARTIDA", QStringLiteral("132")}, {"MARCA", QString::fromLatin1(c.marca)}})}));
        // The answer stays as given in the property itself, and the X goes to one companion: "S"
        // gives _SI = X and _NO empty, "N" the reverse.
        EXPECT_EQ(valor("DECLARACION", "MARCA_TKV"), QString::fromLatin1(c.valor));
        EXPECT_EQ(valor("DECLARACION", "MARCA_TKV_SI"), QString::fromLatin1(c.si));
        EXPECT_EQ(valor("DECLARACION", "MARCA_TKV_NO"), QString::fromLatin1(c.no));
        EXPECT_EQ(items.Count(), 0);
    }
    EXPECT_TRUE(boxes->boxes().isEmpty());
}

// The declarant's residence arrives in its record, not as a box record, and
// marks its printed place all the same; unanswered, it marks neither and
// the loading goes on.
TEST_F(Carga, AYesNoAnswerOfARecordMarksItsCompanion) {
    const struct {
        const char *respuesta, *si, *no;
    } casos[] = {{"S", "X", ""}, {"N", "", "X"}, {"_", "", ""}, {"", "", ""}};
    // The last two answers, "_" and empty, leave both marks empty without a finding. This differs
    // from a yes/no box arriving in a P00MR record, where "_" ends the loading with finding 183.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.respuesta);
        datos.Clear();
        ASSERT_TRUE(quensora::FuncGenerales::booCrearObjetosGenerales(gestor, datos));
        ASSERT_TRUE(cargar({reg(QStringLiteral("R05"), {{"NIF", QStringLiteral("12345678Z")},
                                                        {"RES_ESP", QString::fromLatin1(c.respuesta)}})}));
        EXPECT_EQ(valor("DECLARANTE", "RES_ESP_SI"), QString::fromLatin1(c.si));
        EXPECT_EQ(valor("DECLARANTE", "RES_ESP_NO"), QString::fromLatin1(c.no));
        EXPECT_EQ(items.Count(), 0);
    }
    EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(Carga, AYesNoBoxHoldingNeitherAnswerEndsTheLoading) {
    EXPECT_FALSE(
        cargar({reg(QStringLiteral("P00MR"), {{"PARTIDA", QStringLiteral("132")}, {"MARCA", QStringLiteral("_")}}),
                reg(QStringLiteral("R05"))}));
    // The value is stored before the companion is chosen, so a load that fails here still leaves
    // "_" in the data.
    EXPECT_EQ(valor("DECLARACION", "MARCA_TKV"), QStringLiteral("_")) << "the value itself is stored";
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(item(1, "CODIGO"), QStringLiteral("183"));
    // The finding shows the box number filled with zeros to five digits, 132 as 00132.
    EXPECT_TRUE(item(1, "DESCRIPCION").endsWith(QStringLiteral("00132"))) << item(1, "DESCRIPCION");
    // The R05 record behind the failing one has not been touched.
    EXPECT_EQ(registros.Count(), 1);
    EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(Carga, ATickMarkIsStoredWithoutCompanion) {
    // Box 7 (SOL_ALT_CEN) is ticked with "X", never answered yes or no.
    ASSERT_TRUE(
        cargar({reg(QStringLiteral("P00MR"), {{"PARTIDA", QStringLiteral("7")}, {"MARCA", QStringLiteral("X")}})}));
    EXPECT_EQ(valor("DECLARACION", "SOL_ALT_CEN"), QStringLiteral("X"));
    // No finding means the X was not read as an answer; a value that is neither yes nor no gives
    // finding 183 in box 132.
    EXPECT_EQ(items.Count(), 0);
    EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST_F(Carga, AnOperationsRecordFillsItsCountryAndItsFourMarks) {
    const struct {
        const char *si, *no, *destino, *revocacion;
        const char *valor, *marcaSi, *marcaNo, *marcaDes, *marcaRev;
    } casos[] = {
        {"S", "N", "S", "N", "S", "X", "", "X", ""},
        {"N", "S", "N", "S", "N", "", "X", "", "X"},
        {"N", "N", "N", "N", "", "", "", "", ""},
        {"S", "S", "N", "N", "S", "X", "X", "", ""},
    };
    // Each of the four fields holding "S" puts an X in its own mark. The country's value comes
    // from the first two: "S" when SUP_LIM_SI is "S", "N" when just SUP_LIM_NO is, and empty when
    // neither is. In the last case both are "S", so the value is "S" while _SI and _NO both carry
    // an X.
    for (const auto &c : casos) {
        // The trace joins the four inputs, as in "SNSN" for the first case; starting from a
        // std::string makes the plus signs join text rather than add pointers.
        SCOPED_TRACE(std::string(c.si) + c.no + c.destino + c.revocacion);
        datos.Clear();
        ASSERT_TRUE(quensora::FuncGenerales::booCrearObjetosGenerales(gestor, datos));
        ASSERT_TRUE(cargar({reg(QStringLiteral("R18"), {{"PAIS", QStringLiteral("07")},
                                                        {"SUP_LIM_SI", QString::fromLatin1(c.si)},
                                                        {"SUP_LIM_NO", QString::fromLatin1(c.no)},
                                                        {"DESTINO", QString::fromLatin1(c.destino)},
                                                        {"REVOCACION", QString::fromLatin1(c.revocacion)}})}));
        EXPECT_EQ(valor("DECLARACION", "G_PAIS_07"), QString::fromLatin1(c.valor));
        EXPECT_EQ(valor("DECLARACION", "G_PAIS_07_SI"), QString::fromLatin1(c.marcaSi));
        EXPECT_EQ(valor("DECLARACION", "G_PAIS_07_NO"), QString::fromLatin1(c.marcaNo));
        EXPECT_EQ(valor("DECLARACION", "G_PAIS_07_DES"), QString::fromLatin1(c.marcaDes));
        EXPECT_EQ(valor("DECLARACION", "G_PAIS_07_REV"), QString::fromLatin1(c.marcaRev));
        EXPECT_EQ(items.Count(), 0);
    }
    EXPECT_TRUE(boxes->boxes().isEmpty());
}

// Each box of the declaration as the main program writes it: a yes/no box
// answered (yes in the first pass, no in the second), a tick mark ticked,
// a text, a date, an amount and a percentage.
TEST_F(Carga, EveryBoxTheMainProgramWritesLoads) {
    const QString objeto = QStringLiteral("DECLARACION");
    Coleccion propiedades;
    // The boxes come from the loaded definitions and not from a list kept here, so a box added to
    // them is covered without changing the test.
    gestor.ObtenerListaPropiedades(objeto, propiedades);
    for (const char *respuesta : {"S", "N"}) {
        SCOPED_TRACE(respuesta);
        QStringList lineas;
        int siNo = 0;
        for (const Variant &p : propiedades) {
            const QString propiedad = p.toString();
            const int32_t casilla = gestor.lngPartida(objeto, propiedad);
            // A property without a positive box number cannot be addressed by a box record.
            if (casilla <= 0) continue;
            const QString numero = QString::number(casilla);
            const QString tipo = gestor.strTipoDato(objeto, propiedad);
            if (tipo == QLatin1String("MARCA")) {
                // Yes/no boxes and tick marks share the type MARCA and the record P00MR; the tag
                // alone decides whether the answer or an "X" is written.
                const bool esSiNo = gestor.strTag(objeto, propiedad) == QLatin1String("SI_NO");
                siNo += esSiNo;
                lineas << reg(
                    QStringLiteral("P00MR"),
                    {{"PARTIDA", numero}, {"MARCA", esSiNo ? QString::fromLatin1(respuesta) : QStringLiteral("X")}});
            } else if (tipo == QLatin1String("TEXTO")) {
                lineas << reg(QStringLiteral("P00TX"), {{"PARTIDA", numero}, {"TEXTO", QStringLiteral("ABC")}});
            } else if (tipo == QLatin1String("FECHA")) {
                lineas << reg(QStringLiteral("P00FE"), {{"PARTIDA", numero}, {"FECHA", QStringLiteral("20051231")}});
            } else if (tipo == QLatin1String("IMPORTE")) {
                lineas << reg(
                    QStringLiteral("P00IM"),
                    {{"PARTIDA", numero}, {"SIGNO", QStringLiteral("+")}, {"IMPORTE", QStringLiteral("12345")}});
            } else if (tipo == QLatin1String("PORCENTAJE")) {
                // Percentages have two record formats, chosen by the decimals the definition gives
                // the property: P00P2 for two, P00P3 otherwise.
                lineas << reg(
                    gestor.intDecimales(objeto, propiedad) == 2 ? QStringLiteral("P00P2") : QStringLiteral("P00P3"),
                    {{"PARTIDA", numero},
                     {"ENTERA", QStringLiteral("21")},
                     {"PUNTO", QStringLiteral(".")},
                     {"DECIMALES", QStringLiteral("50")}});
            }
        }
        // These minimums keep the test from passing over an empty or much shortened property list.
        EXPECT_GT(siNo, 70);
        EXPECT_GT(lineas.size(), 200);
        datos.Clear();
        ASSERT_TRUE(quensora::FuncGenerales::booCrearObjetosGenerales(gestor, datos));
        EXPECT_TRUE(cargar(lineas)) << (items.Count() ? item(1, "DESCRIPCION") : QString());
        EXPECT_EQ(items.Count(), 0);
        // The streamed text is evaluated when the check fails, which is when there is a first box
        // to read.
        EXPECT_TRUE(boxes->boxes().isEmpty()) << boxes->boxes()[0].text;
        // The country's answer comes here in a box record instead of an R18, and still marks its
        // companion. The two checks use opposite answers, so each pass expects one X and one empty
        // mark.
        EXPECT_EQ(valor("DECLARACION", "G_PAIS_24_SI"), QString::fromLatin1(respuesta[0] == 'S' ? "X" : ""));
        EXPECT_EQ(valor("DECLARACION", "IVA_RG_NO"), QString::fromLatin1(respuesta[0] == 'N' ? "X" : ""));
    }
}

// The activity heading is read as text, its first digit naming the
// section; the postcodes of the other census data are whole numbers that
// print with their leading zero, and as nothing when not given.
TEST_F(Carga, TheHeadingIsTextAndThePostcodesAreNumbersThatKeepTheirZero) {
    ASSERT_TRUE(cargar({reg(QStringLiteral("R06"), {{"EPI_COD", QStringLiteral("161210")}}),
                        reg(QStringLiteral("R07"), {{"PFTE_CPO", QStringLiteral("08001")}})}));
    EXPECT_EQ(gestor.strTipoMemoria(QStringLiteral("DECLARACION"), QStringLiteral("EPI_COD")), QStringLiteral("STR"));
    EXPECT_EQ(valor("DECLARACION", "EPI_COD"), QStringLiteral("161210"));
    Variant cpo = int32_t(0);
    gestor.RecuperarValor(QStringLiteral("OTROSDATOS"), QStringLiteral("PFTE_CPO"), cpo,
                          *datos.Item(QStringLiteral("OTROSDATOS")).as<Coleccion>());
    // In memory the postcode 08001 is the number 8001; the zero comes back when it is printed.
    EXPECT_EQ(cpo.toLong(), 8001);
    Coleccion imagen;
    ASSERT_TRUE(quensora::FuncGenerales::booObtenerMAC_IMP_Datos(gestor, datos, imagen));
    // The print image is keyed by "K_" and the property's counter, so a printed text is looked up
    // through the definitions and not by the property's name.
    const auto impreso = [&](const char *objeto, const char *propiedad) {
        return imagen
            .Item(QStringLiteral("K_") +
                  QString::number(gestor.lngContador(QString::fromLatin1(objeto), QString::fromLatin1(propiedad))))
            .toString();
    };
    EXPECT_EQ(impreso("OTROSDATOS", "PFTE_CPO"), QStringLiteral("08001"));
    EXPECT_EQ(impreso("OTROSDATOS", "PJTE_CPO"), QString()) << "no postcode, no zeros";
    EXPECT_EQ(impreso("DECLARACION", "EPI_COD"), QStringLiteral("161210"));
    EXPECT_EQ(gestor.strTipoMemoria(QStringLiteral("OTROSDATOS"), QStringLiteral("PJTE_CPO")), QStringLiteral("LNG"));
    EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST(ClaveUnica, TrimmedUpperCaseOnce) {
    Coleccion c;
    EXPECT_TRUE(quensora::clsQuensmod::booAgregarClaveUnica(QStringLiteral("  abc "), c));
    EXPECT_FALSE(quensora::clsQuensmod::booAgregarClaveUnica(QStringLiteral("ABC"), c));
    // "  abc " was stored as "ABC", the form in which the second key is compared; that key was
    // refused and the first entry stands.
    EXPECT_EQ(c.Item(1).toString(), QStringLiteral("ABC"));
}

}  // namespace
