// The barcode data of a declaration over the staged object definitions and
// barcode record formats: which records come out, in which order, with which
// values, the box tables and their cleaners, the data file behind the
// barcode and its findings.
#include "common/tests/PruebasCodigoBarras.h"
#include "common/tests/RestosTemporales.h"
#include "files/tests/PruebasQuensora.h"

#include "quensora/lib/FuncGenerales.h"
#include "quensora/lib/clsFicheroPDF.h"

#include "core/Currency.h"
#include "objects/clsgestorObjetos.h"
#include "printing/clsGestorProgreso.h"
#include "printing/clsInterfazAlmac.h"
#include "printing/clsPDF.h"
#include "printing/clsQrtMD5.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "testing/RecordingMessageBoxes.h"
#include "testing/ScopedEnv.h"

#include <QRegularExpression>
#include <QSet>

#include <map>
#include <optional>

using namespace quensora_pruebas;
using core::Coleccion;
using core::Variant;
using quensora::clsFicheroPDF;

namespace {

// Each test fills `datos` through asignar() and miembro(), runs the barcode data with tipos(), and
// then reads `registros`, `resultado` and the OTROS values the run left behind. `fichero` works on
// the members of this fixture through pointers, so a change to `formatos` or `datos` reaches it
// without wiring it again.
class FicheroPDF : public ::testing::Test {
protected:
    void SetUp() override {
        // The temporary folder is moved to `tmp` before any run, since temporales() looks for
        // leftovers there and nowhere else.
        temporal.emplace("TMPDIR", tmp.path());
        // With the date fixed, the presentation date of the general record can be compared to a
        // constant: 15 June 2005 comes out as 20050615.
        clsFicheroPDF::FijarReloj([] { return QDate(2005, 6, 15); });
        almacen.strFicheroObjetos(carpetaModimp() + QStringLiteral("/_OBJ/OBJ_OBJ.TXT"));
        almacen.strFicheroPropiedades(carpetaModimp() + QStringLiteral("/_OBJ/OBJ_PRO.TXT"));
        // The definitions come first: the general objects below are created from them, and
        // asignar() needs both the definitions and the objects.
        ASSERT_TRUE(gestor.booCargarGestorObjetos(almacen));
        ASSERT_TRUE(formatos.booFormatos_Cargar(carpetaModimp() + QStringLiteral("/_PRN/F_PDF.TXT")));
        ASSERT_TRUE(quensora::FuncGenerales::booCrearObjetosGenerales(gestor, datos));
        asignar("DECLARACION", "MODELO", QStringLiteral("036"));
        asignar("DECLARANTE", "NIF", QStringLiteral("12345678Z"));
        asignar("DECLARANTE", "NOM", QStringLiteral("GARCIA LOPEZ JUAN"));
        // From here on the addresses are shared, not copies: a test that loads other formats into
        // `formatos` changes what the next run uses.
        fichero.clsGestorObjetos = &gestor;
        fichero.clsProcesadorPDF = &formatos;
        fichero.clsGestorProgreso = &progreso;
        fichero.colDatos = &datos;
        fichero.clsPDF = &imagenes;
    }
    // A new declaration in the same data set.
    void reiniciar() {
        // Emptying the whole set also drops the groups and what the last run left in OTROS. The
        // declarant's name is not given again, so it stays unassigned after this call; `registros`
        // keeps the old records until the next tipos().
        datos.Clear();
        ASSERT_TRUE(quensora::FuncGenerales::booCrearObjetosGenerales(gestor, datos));
        asignar("DECLARACION", "MODELO", QStringLiteral("036"));
        asignar("DECLARANTE", "NIF", QStringLiteral("12345678Z"));
    }
    // The clock is set on the class, not on `fichero`, so it would outlast this test if it were
    // not taken away here.
    void TearDown() override {
        clsFicheroPDF::FijarReloj(nullptr);
        temporal.reset();
    }
    // Without `valores` the value goes to the data set's own object of that name; a member of a
    // group has to be passed explicitly, because its values lie inside a COLECCION_ group. A
    // failed assertion leaves this helper alone, and the calling test goes on.
    void asignar(const char *objeto, const char *propiedad, const Variant &valor, Coleccion *valores = nullptr) {
        const QString o = QString::fromLatin1(objeto);
        ASSERT_TRUE(gestor.booAsignarValor(o, QString::fromLatin1(propiedad), valor,
                                           valores ? *valores : *datos.Item(o).as<Coleccion>()))
            << objeto << "." << propiedad;
    }
    // Reads a derived value after a run. OTROS is one object for the whole declaration, so a value
    // derived for several members shows what was stored last.
    QString otros(const char *propiedad) {
        return datos.Item(QStringLiteral("OTROS")).as<Coleccion>()->Item(QString::fromLatin1(propiedad)).toString();
    }
    // A member of a group, added to its collection under the loader's key.
    Coleccion &miembro(const char *coleccion, const char *objeto) {
        // The group is created with its first member. Keys count from 1 within the group: the
        // second SOCIO becomes SOCIO_2, as Count() is read before the new one is added.
        const QString clave = QString::fromLatin1(coleccion);
        if (!datos.Contains(clave)) datos.Add(Variant(Coleccion::create()), clave);
        auto grupo = datos.Item(clave).as<Coleccion>();
        auto valores = Coleccion::create();
        // EXPECT and not ASSERT, since a fatal assertion cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(gestor.booCrearObjeto(QString::fromLatin1(objeto), *valores));
        grupo->Add(Variant(valores), QString::fromLatin1(objeto) + u'_' + QString::number(grupo->Count() + 1));
        // The group holds the member, which keeps this reference good after the local handle is
        // gone; it must not be used after reiniciar() has emptied the data set.
        return *valores;
    }
    // Runs the barcode data; the record types that came out.
    QStringList tipos() {
        // Cleared first, so that a run which gives nothing cannot be mistaken for the one before
        // it.
        registros.Clear();
        resultado = fichero.booObtenerFicheroPDF(registros);
        QStringList t;
        // A record begins with its four-character type, such as R004; a type that came out twice
        // is listed twice.
        for (const Variant &r : registros) t << r.toString().left(4);
        return t;
    }
    // Gives the first record of the type, or an empty string if none came out. Where several
    // members share a type, the later ones have to be read from `registros` directly.
    QString registro(const QString &tipo) const {
        for (const Variant &r : registros)
            if (r.toString().startsWith(tipo)) return r.toString();
        return {};
    }
    // A plain field is read with no table and row 0; a field of a table needs the table's name and
    // a row counted from 1. The text comes back with its padding, so callers trim it unless the
    // padding is what they check.
    QString campo(const QString &tipo, const char *nombre, const char *tabla = "", int fila = 0) {
        return formatos.strFTO_ExtraerCampo(registro(tipo), QString::fromLatin1(nombre), QString::fromLatin1(tabla),
                                            static_cast<int16_t>(fila), tipo);
    }
    // Names without their folder, so that they can be compared with the file name of the barcode's
    // bitmap.
    QStringList temporales() const {
        QStringList nombres;
        for (const QString &f : common_test::restosTemporales(tmp.path(), QDir::Files))
            nombres << QFileInfo(f).fileName();
        return nombres;
    }
    // Turns each recorded message box into a failure that shows its title and text. It goes at the
    // end of a test, when all the runs are done.
    void sinCajas() {
        for (const auto &b : boxes->boxes()) ADD_FAILURE() << b.title << ": " << b.text;
    }

    QTemporaryDir tmp;
    std::optional<testing_support::ScopedEnv> temporal;  // TMPDIR, put back after
    testing_support::ScopedRecordingBoxes boxes;
    printing::clsInterfazAlmac almacen;
    objects::clsgestorObjetos gestor;
    files::clsProcesadorFicheros formatos;
    printing::clsGestorProgreso progreso;
    printing::clsPDF imagenes;
    clsFicheroPDF fichero;
    Coleccion datos;
    Coleccion registros;
    // What the last tipos() returned; the list of types alone does not tell a failed run from a
    // good one.
    bool resultado = false;
};

TEST_F(FicheroPDF, AnEmptyForm036GivesTheGeneralRecordAndTheCensusRecordOnly) {
    EXPECT_EQ(tipos(), (QStringList{"R000", "R009"}));
    EXPECT_TRUE(resultado);
    // The record types run from R000 to R009 plus R00A, eleven in all, so the progress also
    // advances for the nine that gave no record here.
    EXPECT_EQ(progreso.curProgreso(), core::Currency::fromUnits(11)) << "one step for each record procedure";
    EXPECT_FALSE(otros("PDF_BMP_01").isEmpty()) << "its barcode was made";
    EXPECT_TRUE(fichero.Hallazgos().isEmpty());
    EXPECT_TRUE(QFile::exists(otros("PDF_BMP_01")));
    EXPECT_EQ(temporales(), QStringList{QFileInfo(otros("PDF_BMP_01")).fileName()})
        << "the data file and its compressed copy are gone; the bitmap stays with its image maker";
    sinCajas();
}

// Fills something for each of the eleven types. The two SOCIO members give R004 twice, side by
// side, and R00A comes last, after R009.
TEST_F(FicheroPDF, TheRecordsOfAFullDeclarationComeInTheirOrder) {
    asignar("DECLARACION", "SOL_REG_EXP", QStringLiteral("X"));
    asignar("DECLARACION", "EXP_EJ_ACT", core::Currency::fromUnits(1500));
    miembro("COLECCION_PARTICIPES", "PARTICIPE");
    miembro("COLECCION_SOCIOS", "SOCIO");
    miembro("COLECCION_SOCIOS", "SOCIO");
    miembro("COLECCION_ACTIVIDADES", "ACTIVIDAD");
    miembro("COLECCION_ENTIDADES", "ENTIDAD");
    asignar("DECLARACION", "G_PAIS_03", QStringLiteral("S"));
    asignar("DECLARACION", "NUMCTA", QStringLiteral("0012345678"));
    asignar("DECLARACION", "IVA_SI_COD1", QStringLiteral("4711"));
    EXPECT_EQ(tipos(), (QStringList{"R000", "R001", "R002", "R003", "R004", "R004", "R005", "R006", "R007", "R008",
                                    "R009", "R00A"}));
    EXPECT_TRUE(resultado);
    // miembro() stores members under the COLECCION_ names alone, so one of these single names in
    // the data set could only have been put there by the run.
    for (const char *nombre : {"PARTICIPE", "SOCIO", "ACTIVIDAD", "ENTIDAD"})
        EXPECT_FALSE(datos.Contains(QString::fromLatin1(nombre))) << nombre << " left in the data set";
    sinCajas();
}

// Five values are given and two must reach the text table: the amount, the box tagged "A" and the
// box above 9000 each have to be left out for a reason of their own.
TEST_F(FicheroPDF, TheTextBoxRecordKeepsTextBoxesAndLeavesOutNumbersAndActivityCodes) {
    asignar("DECLARACION", "SOL_REG_EXP", QStringLiteral("X"));  // box 200-range text
    asignar("DECLARACION", "EXP_EJ_ACT", core::Currency::fromUnits(1500));
    asignar("DECLARACION", "IVA_SI_COD1", QStringLiteral("4711"));  // box 61, tag "A"
    asignar("DECLARACION", "G_PAIS_01", QStringLiteral("S"));       // box 10001
    asignar("OTROSDATOS", "PFTE_VIA", QStringLiteral("MAYOR"));
    tipos();
    QStringList partidas;
    // Unfilled rows carry box number 0 and are skipped. The conversion to a number also drops
    // leading zeros, so the list does not depend on the width of the field.
    for (int fila = 1; fila <= 200; ++fila) {
        const QString p = campo("R001", "PARTIDA", "TABLA_PARTIDAS_STR", fila);
        if (p.toInt() != 0)
            partidas << QString::number(p.toInt()) + u'=' +
                            campo("R001", "VALOR", "TABLA_PARTIDAS_STR", fila).trimmed();
    }
    // The box number is taken from the definitions, so the expectation follows them if the box is
    // renumbered.
    const int32_t solicitud = gestor.lngPartida(QStringLiteral("DECLARACION"), QStringLiteral("SOL_REG_EXP"));
    EXPECT_EQ(partidas, (QStringList{QString::number(solicitud) + QStringLiteral("=X"), QStringLiteral("801=MAYOR")}));
    // The amount EXP_EJ_ACT, missing from the text table, turns up here as box 201 in the first
    // row.
    EXPECT_EQ(campo("R002", "PARTIDA", "TABLA_PARTIDAS_NUM", 1).toInt(), 201);
    EXPECT_EQ(campo("R002", "PARTIDA", "TABLA_PARTIDAS_NUM", 2).toInt(), 0) << "the rest of the table is defaults";
    sinCajas();
}

TEST_F(FicheroPDF, TheCleanersKeepBox9000AndRemoveWhatIsNotText) {
    // Builds a box table by hand, without a declaration. PARTIDA must be added before VALOR,
    // because `cajas` reads the box number by position, as the first item.
    const auto tabla = [](std::initializer_list<int> cajas) {
        auto t = Coleccion::create();
        for (int c : cajas) {
            auto fila = Coleccion::create();
            fila->Add(QString::number(c), QStringLiteral("PARTIDA"));
            fila->Add(QStringLiteral("V"), QStringLiteral("VALOR"));
            t->Add(Variant(fila), QStringLiteral("K_") + QString::number(c));
        }
        return t;
    };
    const auto cajas = [](const Coleccion &t) {
        QList<int> c;
        for (const Variant &f : t) c << f.as<Coleccion>()->Item(1).toString().toInt();
        return c;
    };
    // The limit is tested from both sides: 9000 stays and 9001 goes. The last two rows are
    // neighbours, so a cleaner that skipped a row after deleting one would leave 10001 behind.
    auto t = tabla({8999, 9000, 9001, 10001});
    fichero.BorrarPartidasPDF(*t);
    EXPECT_EQ(cajas(*t), (QList<int>{8999, 9000}));
    t = tabla({61, 26, 201, 174, 69, 70});
    // Boxes 201 and 174 go from the middle of the table, and the order of those left must not
    // change.
    fichero.BorrarPartidasNumericasPDF(*t);
    EXPECT_EQ(cajas(*t), (QList<int>{61, 26, 69, 70})) << "amounts and percentages go";
    // Works on what the previous cleaner left: 61 and 69, the two ends of the VAT-sector range,
    // go, while 70 just past it stays.
    fichero.BorrarPartidasCNAEPDF(*t);
    EXPECT_EQ(cajas(*t), (QList<int>{26, 70})) << "the VAT-sector codes go";
    Coleccion vacia;
    fichero.BorrarPartidasPDF(vacia);
    EXPECT_TRUE(vacia.isEmpty());
    sinCajas();
}

TEST_F(FicheroPDF, TheMemberStateRecordRecodesTheOptionAndBlanksEmptyAnswers) {
    // Option S is written as O, while N and no option at all are both written as blank. The last
    // case fills a destination alone, which must be enough to bring the record out.
    const struct {
        const char *nombre, *opcion, *campo;
        QString valor;
        const char *esperado;
    } casos[] = {
        {"option S", "S", "G_PAIS_01", QStringLiteral("S"), "O"},
        {"option N", "N", "G_PAIS_01", QStringLiteral("S"), ""},
        {"destination alone", "", "G_PAIS_01_DES", QStringLiteral("X"), ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        // A fresh declaration for each case; otherwise the G_PAIS_01 of the first two would still
        // be there when the destination is tried alone.
        reiniciar();
        asignar("DECLARACION", "RG_IVA_OPC_SUJ", QString::fromLatin1(c.opcion));
        asignar("DECLARACION", c.campo, c.valor);
        // This runs the barcode data as well as checking it. It is fatal because the field read
        // below would otherwise come from an empty string.
        ASSERT_TRUE(tipos().contains(QStringLiteral("R007")));
        EXPECT_EQ(campo("R007", "RG_IVA_OPC_SUJ").trimmed(), QString::fromLatin1(c.esperado));
    }
    // These three read the records of the last case, where just the destination was filled: D in
    // its own column and a blank in the other two. They are not trimmed, so a blank answer must be
    // one space and not an empty text.
    EXPECT_EQ(campo("R007", "OPE_SLIM", "TABLA_PARTIDAS_OPE", 1), QStringLiteral(" "));
    EXPECT_EQ(campo("R007", "OPE_DESTINO", "TABLA_PARTIDAS_OPE", 1), QStringLiteral("D"));
    EXPECT_EQ(campo("R007", "OPE_REVOCACION", "TABLA_PARTIDAS_OPE", 1), QStringLiteral(" "));
    sinCajas();
}

TEST_F(FicheroPDF, PresenceConditionsOfTheBankAndVatSectorRecords) {
    // One digit other than zero is enough for R008, and an account of zeros gives none. R00A comes
    // out for IVA_SI_PROR although no sector code was given.
    const struct {
        const char *nombre, *objeto, *propiedad, *valor;
        QStringList tipos;
    } casos[] = {
        {"all-zero account", "DECLARACION", "NUMCTA", "0000000000", {"R000", "R001", "R009"}},
        {"an account", "DECLARACION", "NUMCTA", "0000000001", {"R000", "R001", "R008", "R009"}},
        {"counter 944 alone", "DECLARACION", "IVA_SI_PROR", "S", {"R000", "R001", "R009", "R00A"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nombre);
        reiniciar();
        asignar(c.objeto, c.propiedad, QString::fromLatin1(c.valor));
        EXPECT_EQ(tipos(), c.tipos);
        EXPECT_TRUE(resultado);
    }
    // Still the records of the last case. The nine rows carry their box numbers even with no code
    // filled in: row 1 is box 61 and row 9 is box 69.
    for (int fila = 1; fila <= 9; ++fila)
        EXPECT_EQ(campo("R00A", "PARTIDA", "TABLA_PARTIDAS_SEC", fila).toInt(), 60 + fila);
    sinCajas();
}

TEST_F(FicheroPDF, TheGeneralRecordCarriesTheDerivedValues) {
    asignar("DECLARACION", "IVA_PORC_PROV_DED", core::Currency::fromDouble(12.5));
    asignar("DECLARACION", "INI_FECHA", QStringLiteral("05/03/2005"));
    // The heading code as its memory type holds it.
    if (gestor.strTipoMemoria(QStringLiteral("DECLARACION"), QStringLiteral("EPI_COD")) == QStringLiteral("LNG"))
        asignar("DECLARACION", "EPI_COD", Variant(int32_t(6531)));
    else
        asignar("DECLARACION", "EPI_COD", QStringLiteral("6531"));
    tipos();
    // The percentage is carried in hundredths without a decimal sign: 12.5 becomes 1250, and the
    // record pads it with zeros to five digits, 01250.
    EXPECT_EQ(otros("PDF_PORC_PROV"), QStringLiteral("1250"));
    // The separators are dropped and the order stays day, month, year, unlike the presentation
    // date below, which puts the year first.
    EXPECT_EQ(otros("PDF_FECHA_INI_ACT"), QStringLiteral("05032005"));
    EXPECT_EQ(campo("R000", "PDF_FECHA_PRESEN"), QStringLiteral("20050615")) << "today, year first";
    EXPECT_EQ(campo("R000", "PDF_PORC_PROV"), QStringLiteral("01250"));
    // The heading code is split after its first character: 6531 gives section 6 and the rest 531.
    EXPECT_EQ(campo("R000", "PDF_EPI_SECCION"), QStringLiteral("6"));
    EXPECT_EQ(campo("R000", "PDF_EPI_RESTO").trimmed(), QStringLiteral("531"));
    EXPECT_EQ(campo("R000", "NOM").trimmed(), QStringLiteral("GARCIA LOPEZ JUAN"));
    sinCajas();
}

// A form that is neither 036 nor 037 ends with a false result and nothing else: no finding, no
// message box and no file, so the caller has the return value alone to go by.
TEST_F(FicheroPDF, AnotherFormGivesNoRecordsAndNoFile) {
    asignar("DECLARACION", "MODELO", QStringLiteral("038"));
    EXPECT_TRUE(tipos().isEmpty());
    EXPECT_FALSE(resultado);
    EXPECT_TRUE(otros("PDF_BMP_01").isEmpty());
    EXPECT_TRUE(temporales().isEmpty());
    EXPECT_TRUE(fichero.Hallazgos().isEmpty());
    sinCajas();
}

TEST_F(FicheroPDF, Form037AlwaysGivesTheGeneralAndTheBoxRecords) {
    asignar("DECLARACION", "MODELO", QStringLiteral("037"));
    // Form 036 with the same data leaves R001 out; here it comes although no box is filled, and
    // the census record R009 does not.
    EXPECT_EQ(tipos(), (QStringList{"R000", "R001"}));
    EXPECT_TRUE(resultado);
    EXPECT_EQ(campo("R001", "PARTIDA", "TABLA_PARTIDAS_STR", 1).toInt(), 0) << "an empty table is all defaults";
    EXPECT_EQ(progreso.curProgreso(), core::Currency()) << "form 037 leaves the progress alone";
    sinCajas();
}

TEST_F(FicheroPDF, TheGroupValuesAreDerivedForEachMember) {
    // Both marks are set at once, and the participant's record must still carry a single letter,
    // B.
    asignar("DECLARACION", "ENT_COM_BIE", QStringLiteral("X"));
    asignar("DECLARACION", "ENT_SOC_CIV", QStringLiteral("X"));
    // The reference leads to the values inside the group. Passing its address to asignar() is what
    // keeps these values out of the data set's general objects.
    Coleccion &p1 = miembro("COLECCION_PARTICIPES", "PARTICIPE");
    asignar("PARTICIPE", "CUOTA_PAR", core::Currency::fromDouble(33.33), &p1);
    asignar("PARTICIPE", "EDS_OPC", QStringLiteral("X"), &p1);
    asignar("PARTICIPE", "EDS_REV", QStringLiteral("X"), &p1);
    asignar("PARTICIPE", "RS_REV", QStringLiteral("X"), &p1);
    const struct {
        core::Currency cuota;
        const char *texto;
    } cuotas[] = {
        {core::Currency::fromDouble(33.33), "3333"}, {core::Currency::fromUnits(100), "10000"}, {core::Currency(), ""}};
    // A new partner for each share. Shares are carried in hundredths, so 33.33 becomes 3333 and
    // 100 becomes 10000, but a share of zero is written as blank and not as 0.
    for (const auto &c : cuotas) asignar("SOCIO", "CUOTA_PAR", c.cuota, &miembro("COLECCION_SOCIOS", "SOCIO"));
    Coleccion &a1 = miembro("COLECCION_ACTIVIDADES", "ACTIVIDAD");
    asignar("ACTIVIDAD", "AE_EPI", QStringLiteral("A123"), &a1);
    asignar("ACTIVIDAD", "AE_NUM", QStringLiteral("12"), &a1);
    asignar("ACTIVIDAD", "AE_INIACT_FECHA", QStringLiteral("01/02/2004"), &a1);
    Coleccion &a2 = miembro("COLECCION_ACTIVIDADES", "ACTIVIDAD");
    // The second activity has neither heading nor date, to show that the values derived for the
    // first one are not carried over. Its number is not numeric and must pass unchanged, where 12
    // is padded to 00012.
    asignar("ACTIVIDAD", "AE_NUM", QStringLiteral("S/N"), &a2);
    Coleccion &e1 = miembro("COLECCION_ENTIDADES", "ENTIDAD");
    asignar("ENTIDAD", "ENT_EPIGRAFE", QStringLiteral("B9876"), &e1);
    miembro("COLECCION_ENTIDADES", "ENTIDAD");
    tipos();
    ASSERT_TRUE(resultado);

    const QString p = registro(QStringLiteral("R003"));
    EXPECT_EQ(formatos.strFTO_ExtraerCampo(p, QStringLiteral("PDF_DATOS_PARTICIPE"), {}, 0, QStringLiteral("R003")),
              QStringLiteral("B"));
    // The three marks of the participant are reduced to one letter per property: O, V, or empty
    // where no mark applies. They can be read from OTROS after the run because there is just one
    // participant.
    EXPECT_EQ(otros("PDF_ESTIMACION_DIRECTA"), QStringLiteral("O"));
    EXPECT_EQ(otros("PDF_ESTIMACION_SIMPLIFICADO"), QStringLiteral("V"));
    EXPECT_EQ(otros("PDF_ESTIMACION_MODULOS"), QString());
    EXPECT_EQ(otros("PDF_PARTICIPE_CUOTA_PART"), QStringLiteral("3333"));

    QStringList socios, actividades, entidades;
    // Partners, activities and entities are read from their own records, since OTROS no longer
    // holds the values of the earlier members once the run is over.
    for (const Variant &r : registros) {
        const QString t = r.toString();
        // Extracts from the record in hand; campo() would return the first record of the type each
        // time.
        const auto f = [&](const char *n) {
            return formatos.strFTO_ExtraerCampo(t, QString::fromLatin1(n), {}, 0, t.left(4)).trimmed();
        };
        if (t.startsWith(QStringLiteral("R004"))) socios << f("PDF_SOCIO_CUOTA_PART");
        if (t.startsWith(QStringLiteral("R005")))
            actividades << f("PDF_AE_EPI_SECCION") + u'|' + f("PDF_AE_EPI_RESTO") + u'|' + f("PDF_AE_NUM") + u'|' +
                               f("PDF_FECHA_INI_ACT_ECO");
        if (t.startsWith(QStringLiteral("R006"))) entidades << f("PDF_ENT_EPI_SECCION") + u'|' + f("PDF_ENT_EPI_RESTO");
    }
    EXPECT_EQ(socios, (QStringList{"3333", "10000", ""}));
    EXPECT_EQ(actividades, (QStringList{"A|123|00012|01022004", "||S/N|"}))
        << "a blank heading leaves nothing of the previous activity";
    // B9876 is split into B and 9876; the entity without a heading gives two empty halves.
    EXPECT_EQ(entidades, (QStringList{"B|9876", "|"}));
    sinCajas();
}

TEST_F(FicheroPDF, TheCensusRecordTakesTheValuesOfItsKind) {
    // Values for two kinds are present at once. With R08 the street and the postcode come from the
    // PJTE_ properties, and the country given in PJEX_PAIS must stay out.
    asignar("OTROSDATOS", "PJTE_VIA", QStringLiteral("GRAN VIA"));
    asignar("OTROSDATOS", "PJTE_CPO", Variant(int32_t(8001)));  // held as a whole number
    asignar("OTROSDATOS", "PJTE_FJ", QStringLiteral("SOCIEDAD ANONIMA"));
    asignar("OTROSDATOS", "PJEX_PAIS", QStringLiteral("FRANCIA"));
    asignar("DECLARACION", "FECHA_CIERRE", QStringLiteral("31/12/2005"));
    // The kind is compared with its case: r08 selects nothing, just like an empty kind. Postcode
    // 8001 is filled up to five digits, 08001, and an absent one is written as 00000.
    const struct {
        const char *clase, *tipo, *via, *cpo, *cierre, *pais;
    } casos[] = {
        {"R08", "J", "GRAN VIA", "08001", "31122005", ""},
        {"r08", "", "", "00000", "", ""},
        {"", "", "", "00000", "", ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.clase);
        asignar("OTROS", "PER_DAT_CENS", QString::fromLatin1(c.clase));
        // The data set is kept between cases, so what the R08 case stored in OTROS has to be
        // blanked here, or the later cases would find it and seem to have selected it.
        for (const char *p : {"TIPO_PER", "VIA", "FECHA_CIERRE", "PAIS"}) asignar("OTROS", p, QString());
        // The postcode is held as a whole number, so its blank is zero and not an empty text.
        asignar("OTROS", "CPO", Variant(int32_t(0)));
        ASSERT_TRUE(tipos().contains(QStringLiteral("R009")));
        EXPECT_EQ(campo("R009", "TIPO_PER").trimmed(), QString::fromLatin1(c.tipo));
        EXPECT_EQ(campo("R009", "VIA").trimmed(), QString::fromLatin1(c.via));
        EXPECT_EQ(campo("R009", "CPO"), QString::fromLatin1(c.cpo));
        EXPECT_EQ(campo("R009", "FECHA_CIERRE").trimmed(), QString::fromLatin1(c.cierre));
        EXPECT_EQ(campo("R009", "PAIS").trimmed(), QString::fromLatin1(c.pais));
    }
    sinCajas();
}

TEST_F(FicheroPDF, AFailingParticipantStopsTheLaterOnesButNotTheOtherRecords) {
    // Three participants, of which the middle one fails. One R003 is expected: the first was
    // already out, and the third is not tried although its values are good.
    for (int i = 0; i < 3; ++i) {
        Coleccion &p = miembro("COLECCION_PARTICIPES", "PARTICIPE");
        asignar("PARTICIPE", "NIF", QStringLiteral("0000000%1T").arg(i), &p);
        if (i == 1) p.Remove(QStringLiteral("CUOTA_PAR"));  // its values cannot be derived
    }
    miembro("COLECCION_SOCIOS", "SOCIO");
    EXPECT_EQ(tipos(), (QStringList{"R000", "R003", "R004", "R009"}));
    EXPECT_FALSE(resultado);
    // The first participant's number, with 0 in place of the marker, proves which of the three was
    // written.
    EXPECT_EQ(campo("R003", "NIF_PARTICIPE"), QStringLiteral("00000000T"));
    EXPECT_TRUE(otros("PDF_BMP_01").isEmpty()) << "no barcode for a failed sequence";
    EXPECT_TRUE(temporales().isEmpty());
    // The failure must not leave the participant being worked on in the data set.
    EXPECT_FALSE(datos.Contains(QStringLiteral("PARTICIPE")));
    // This failure is announced with a message box, so the test does not end with sinCajas().
    EXPECT_GT(boxes->count(), 0);
}

TEST_F(FicheroPDF, ARecordWithACharacterTheOemPageLacksIsNamedAndNotWritten) {
    // Code page 850 has the Ñ but not the euro sign, so it is the last character that fails the
    // record. The whole of R000 is left out, while R009 still comes.
    asignar("DECLARANTE", "NOM", QStringLiteral("MUÑOZ 5 €"));
    EXPECT_EQ(tipos(), (QStringList{"R009"}));
    EXPECT_FALSE(resultado);
    // The finding names the record type with a space before it, and that space is part of the text
    // compared.
    EXPECT_EQ(fichero.Hallazgos(), (QList<clsFicheroPDF::Hallazgo>{{QStringLiteral("306"), QStringLiteral(" R000")}}));
    EXPECT_TRUE(temporales().isEmpty());
}

TEST_F(FicheroPDF, ABoxTableLargerThanItsFormatIsNamedAndNotCut) {
    // The record formats with room for two text boxes only.
    QFile f(carpetaModimp() + QStringLiteral("/_PRN/F_PDF.TXT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray texto = f.readAll();
    // The table's line, whatever its row count: " R001 | TAB  | TABLA_PARTIDAS_STR | rows | fields |".
    const QRegularExpression tabla(QStringLiteral("(\\| TAB  \\| TABLA_PARTIDAS_STR +\\|) *\\d+ ( \\|)"));
    // Reading and writing as Latin-1 keeps each byte as it was, so nothing but the edited line
    // differs from the staged formats, whatever page they are written in.
    QString lineas = QString::fromLatin1(texto);
    // Without this check a changed layout would make the replacement do nothing, and the test
    // would run with the full-size table.
    ASSERT_TRUE(lineas.contains(tabla)) << "F_PDF.TXT has no line for TABLA_PARTIDAS_STR";
    lineas.replace(tabla, QStringLiteral("\\1    2 \\2"));
    texto = lineas.toLatin1();
    const QString pequeno = tmp.filePath(QStringLiteral("F_PDF.TXT"));
    QFile g(pequeno);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write(texto);
    g.close();
    // Replaces the formats loaded in SetUp(); `fichero` points to this same object and uses the
    // smaller table from the next run on.
    ASSERT_TRUE(formatos.booFormatos_Cargar(pequeno));
    QFile::remove(pequeno);
    // Three texts compete for two rows: SOL_REG_EXP, PFTE_VIA and TITULAR_CTA. G_PAIS_01_DES
    // belongs to R007 and shows that a record after the failed one is still produced.
    asignar("DECLARACION", "SOL_REG_EXP", QStringLiteral("X"));
    asignar("DECLARACION", "G_PAIS_01_DES", QStringLiteral("X"));
    asignar("OTROSDATOS", "PFTE_VIA", QStringLiteral("MAYOR"));
    asignar("DECLARACION", "TITULAR_CTA", QStringLiteral("ANA"));
    // R001 is missing altogether: a table that does not fit drops its record instead of being
    // written with the first two boxes.
    EXPECT_EQ(tipos(), (QStringList{"R000", "R007", "R009"}));
    EXPECT_FALSE(resultado);
    EXPECT_EQ(fichero.Hallazgos(), (QList<clsFicheroPDF::Hallazgo>{{QStringLiteral("306"), QStringLiteral(" R001")}}));
}

TEST_F(FicheroPDF, TheBarcodeHoldsTheRecordsInTheOemPageEachEndingInCrLf) {
    asignar("DECLARANTE", "NOM", QStringLiteral("MUÑOZ"));
    miembro("COLECCION_SOCIOS", "SOCIO");
    tipos();
    ASSERT_TRUE(resultado);
    // Goes the whole way back, from the bitmap through the barcode to the decompressed data, so it
    // checks what a reader of the printed form would get.
    const QByteArray datosFichero = descomprimir(leerPDF417(QImage(otros("PDF_BMP_01"), "BMP")));
    ASSERT_FALSE(datosFichero.isEmpty());
    QByteArray esperado;
    // The records already hold the bytes of the OEM page, seen as ANSI characters. That is why
    // toAnsi() gives back the bytes of the file, and why reading a name needs fromOem() below.
    for (const Variant &r : registros) esperado += platform::toAnsi(r.toString()) + "\r\n";
    EXPECT_EQ(datosFichero, esperado);
    EXPECT_TRUE(datosFichero.contains(QByteArray::fromHex("4D55A54F5A20"))) << "MUÑOZ in code page 850";
    // As many line ends as records: the last one is closed too, and no record contains a line end
    // of its own.
    EXPECT_EQ(datosFichero.count("\r\n"), registros.Count());
    // Each line unpacks with its format to the declaration's values.
    const QList<QByteArray> lineas = datosFichero.split('\n');
    // The split at the line feed leaves the carriage return at the end of the line; it is cut off
    // before the record is unpacked.
    const QString r000 = platform::fromOem(lineas[0].chopped(1));
    EXPECT_EQ(formatos.strFTO_ExtraerCampo(r000, QStringLiteral("NOM"), {}, 0, QStringLiteral("R000")).trimmed(),
              QStringLiteral("MUÑOZ"));
    EXPECT_EQ(formatos.strFTO_ExtraerCampo(r000, QStringLiteral("NIF"), {}, 0, QStringLiteral("R000")),
              QStringLiteral("12345678Z"));
    sinCajas();
}

TEST_F(FicheroPDF, TheCopyOfTheDataFileIsKeptOnlyWhenDebuggingAndOnlyForItsOwner) {
    QTemporaryDir usuario;
    // The copy is written under the Windows folder, so that folder is moved to a temporary one
    // before the first run.
    platform::setWindowsFolder(usuario.path());
    const QString ajustes = usuario.filePath(QStringLiteral("QUENSORA.INI"));
    printing::clsQrtMD5::setFicheroAjustes(ajustes);
    const QString copia = usuario.filePath(QStringLiteral("QUENSORA/QRTPDF.TXT"));
    tipos();
    EXPECT_FALSE(QFile::exists(copia)) << "debugging is off";
    // The setting is written between the two runs and must take effect on the second without
    // anything being created anew.
    platform::writeIniString(ajustes, QStringLiteral("DEPURACION"), QStringLiteral("COPIAS"), QStringLiteral("S"));
    tipos();
    QFile f(copia);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // An empty form 036 gives two records, R000 and R009, and the copy holds both as they are in
    // the barcode. Items are counted from 1.
    EXPECT_EQ(f.readAll(), platform::toAnsi(registros.Item(1).toString()) + "\r\n" +
                               platform::toAnsi(registros.Item(2).toString()) + "\r\n");
    EXPECT_EQ(QFileInfo(copia).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    // Both settings are static and would still be in force for the tests that follow in this
    // process.
    printing::clsQrtMD5::setFicheroAjustes({});
    platform::setWindowsFolder({});
}

TEST_F(FicheroPDF, DataThatNeedsASecondBlockLeavesTheBarcodeOutAndSaysSo) {
    // A value from before, so that a property left alone can be told from one that the run
    // emptied.
    asignar("OTROS", "PDF_BMP_01", QStringLiteral("ANTERIOR"));
    // Partners whose names do not repeat, so that they do not compress away.
    // About 43 such partners fill one block.
    for (int i = 0; i < 60; ++i) {
        // The multipliers make each partner's number and name differ: partner 0 has 10000000K and
        // partner 1 has 10007919K, with the name SOCIO 4738 31337.
        Coleccion &s = miembro("COLECCION_SOCIOS", "SOCIO");
        asignar("SOCIO", "NIF", QStringLiteral("%1").arg(10000000 + i * 7919, 8, 10, QLatin1Char('0')) + u'K', &s);
        asignar("SOCIO", "NOM", QStringLiteral("SOCIO %1 %2").arg(i * 104729 % 99991).arg(i * 31337), &s);
    }
    tipos();
    // Too much data for one block is no failure of the run: the result stays true, and the missing
    // barcode is reported by finding 307, which names no record.
    EXPECT_TRUE(resultado) << "the forms still print";
    EXPECT_EQ(otros("PDF_BMP_01"), QStringLiteral("ANTERIOR"));
    EXPECT_EQ(fichero.Hallazgos(), (QList<clsFicheroPDF::Hallazgo>{{QStringLiteral("307"), QString()}}));
    EXPECT_TRUE(temporales().isEmpty());
}

}  // namespace

namespace {

// The barcode record formats against the object definitions: every field
// with a counter names the property of one of the objects its record
// combines, with that property's counter, and is long enough for its
// values; every box table has a row for each box that can reach it.
TEST(FormatosPDF, EveryFieldCarriesAPropertyOfItsRecordsObjectsWhole) {
    testing_support::ScopedRecordingBoxes boxes;
    printing::clsInterfazAlmac almacen;
    almacen.strFicheroObjetos(carpetaModimp() + QStringLiteral("/_OBJ/OBJ_OBJ.TXT"));
    almacen.strFicheroPropiedades(carpetaModimp() + QStringLiteral("/_OBJ/OBJ_PRO.TXT"));
    objects::clsgestorObjetos gestor;
    ASSERT_TRUE(gestor.booCargarGestorObjetos(almacen));
    // The objects whose properties each record may carry. A field that names an object outside its
    // record's list fails below, even if the property exists.
    const std::map<QString, QStringList> objetos = {
        {"R000", {"DECLARACION", "DECLARANTE", "REPRESENTANTE", "OTROS"}},
        {"R001", {"DECLARACION", "DECLARANTE", "OTROS"}},
        {"R002", {"DECLARACION", "DECLARANTE", "OTROS"}},
        {"R003", {"DECLARACION", "DECLARANTE", "PARTICIPE", "OTROS"}},
        {"R004", {"DECLARACION", "DECLARANTE", "SOCIO", "OTROS"}},
        {"R005", {"DECLARACION", "DECLARANTE", "ACTIVIDAD", "OTROS"}},
        {"R006", {"DECLARACION", "DECLARANTE", "ENTIDAD", "OTROS"}},
        {"R007", {"DECLARACION", "DECLARANTE", "OTROS"}},
        {"R008", {"DECLARACION"}},
        {"R009", {"DECLARACION", "OTROS", "OTROSDATOS"}},
        {"R00A", {"DECLARACION", "DECLARANTE"}},
    };
    QFile f(carpetaModimp() + QStringLiteral("/_PRN/F_PDF.TXT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    std::map<QString, int> filasTabla;
    QSet<QString> formatos;
    for (const QByteArray &bruta : f.readAll().split('\n')) {
        // The columns are told apart by the second one: TAB opens a table, with its name and row
        // count next; a dash marks a field without a counter; anything else is a counter, followed
        // later by type, length, object and property.
        const QStringList c = platform::fromAnsi(bruta.trimmed()).split(u'|');
        if (c.size() < 5) continue;
        const QString formato = c[0].trimmed(), contador = c[1].trimmed();
        formatos.insert(formato);
        // Stops at a format the table above does not know. Together with the count of eleven after
        // the loop, this shows that the file and the table list the same formats.
        ASSERT_TRUE(objetos.count(formato)) << formato;
        if (contador == QStringLiteral("TAB")) {
            filasTabla[c[2].trimmed()] = c[3].trimmed().toInt();
            continue;
        }
        // With no counter there is no property to compare, so such fields are not checked here.
        if (contador == QStringLiteral("-")) continue;
        ASSERT_GE(c.size(), 11);
        const QString objeto = c[9].trimmed(), propiedad = c[10].trimmed();
        SCOPED_TRACE((formato + u' ' + objeto + u'.' + propiedad).toStdString());
        EXPECT_TRUE(objetos.at(formato).contains(objeto));
        EXPECT_EQ(gestor.lngContador(objeto, propiedad), contador.toInt());
        EXPECT_GE(c[4].trimmed().toInt(), gestor.lngNumero(objeto, propiedad)) << "a value would be cut";
        // Text in memory must be TXT in the record; any other memory type, yes/no included, must
        // be NUM.
        const bool texto = gestor.strTipoMemoria(objeto, propiedad) == QStringLiteral("STR");
        EXPECT_EQ(c[3].trimmed(), texto ? QStringLiteral("TXT") : QStringLiteral("NUM"));
    }
    EXPECT_EQ(formatos.size(), 11);

    // The boxes of form 036's text table (text and yes/no, below 9001, not
    // tagged "A"), of form 037's (every box of DECLARACION below 9001) and
    // of the numeric table.
    int texto036 = 0, texto037 = 0, numericas = 0;
    for (const QString &objeto : {QStringLiteral("DECLARACION"), QStringLiteral("OTROSDATOS")}) {
        core::Coleccion lista;
        gestor.ObtenerListaPropiedades(objeto, lista);
        for (const Variant &p : lista) {
            const QString propiedad = p.toString();
            const int32_t caja = gestor.lngPartida(objeto, propiedad);
            // The same limit as the cleaner's: boxes above 9000 do not reach these tables, and
            // properties without a box have nothing to put in them.
            if (caja <= 0 || caja > 9000) continue;
            const QString tipo = gestor.strTipoMemoria(objeto, propiedad);
            const bool textual = tipo == QStringLiteral("STR") || tipo == QStringLiteral("BOO");
            if (textual && gestor.strTag(objeto, propiedad) != QStringLiteral("A")) ++texto036;
            // Form 037 and the numeric table are counted from DECLARACION alone. Yes/no boxes
            // enter both the text count and the numeric one, so the numeric figure is an upper
            // bound.
            if (objeto == QStringLiteral("DECLARACION")) {
                ++texto037;
                if (tipo != QStringLiteral("STR")) ++numericas;
            }
        }
    }
    // Both forms share this table, so it needs room for the larger of the two counts, not for
    // their sum.
    EXPECT_GE(filasTabla["TABLA_PARTIDAS_STR"], std::max(texto036, texto037));
    EXPECT_GE(filasTabla["TABLA_PARTIDAS_NUM"], numericas);
    EXPECT_EQ(filasTabla["TABLA_PARTIDAS_OPE"], 24);
    EXPECT_EQ(filasTabla["TABLA_PARTIDAS_SEC"], 9);
    // The VAT-sector codes are the boxes tagged "A".
    for (int32_t caja = 61; caja <= 69; ++caja) {
        QString objeto, propiedad;
        ASSERT_TRUE(gestor.booObtenerObjetoyPropiedadPorPartida(caja, objeto, propiedad));
        EXPECT_EQ(gestor.strTag(objeto, propiedad), QStringLiteral("A")) << caja;
    }
    EXPECT_EQ(boxes->count(), 0);
}

}  // namespace
