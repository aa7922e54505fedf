// The run parameters: the definition line split, the configuration loaded,
// the values read with their defaults, checked and answered.

#include "printing/FuncModuloImpresion.h"
#include "printing/clsGestorParametros.h"
#include "printing/tests/ServiciosTestSupport.h"

#include <gtest/gtest.h>

using printing::clsGestorParametros;
using servicios_test::escribir;
using servicios_test::textos;
using testing_support::ScopedRecordingBoxes;
namespace FMI = printing::FuncModuloImpresion;

namespace {

// A printer list of the test's choosing for the life of the guard.
struct ImpresorasDePrueba {
    // The two functions answer the installed printers and the default one. They capture copies,
    // because they are called long after the constructor's arguments are gone.
    explicit ImpresorasDePrueba(QString predeterminada, QStringList instaladas = {}) {
        FMI::setImpresoras({[instaladas] { return instaladas; }, [predeterminada] { return predeterminada; }});
    }
    // Takes the test's printers away again. Two guards must not overlap, since the end of either
    // one clears the list for both.
    ~ImpresorasDePrueba() { FMI::setImpresoras({}); }
};

// Each line has nine fields. The first tells whether a value is required (S) or optional (N), the
// second its type, and then come the section and entry in the parameter file, the name used to ask
// for it, its order number and, in eighth place, the default. IDIOMA has no order number, and
// F_ERRORES is required without a default; several tests rest on these two.
const QString kConfiguracion = QStringLiteral(
    "S|TXT|Parametros|FICHERODATOS|F_DATOS|1|||SFC\r\n"
    "S|TXT|Parametros|FICHEROERRORES|F_ERRORES|2|||SFC\r\n"
    "S|NUM|Parametros|COPIASINTERESADO|COP_INT|3||1|TXT\r\n"
    "N|NUM|Parametros|COPIASADMINISTRACION|COP_ADM|4|||TXT\r\n"
    "N|TXT|Parametros|IMPRESORA|IMPRESORA|5||$(PRINTER)|PRI\r\n"
    "N|TXT|Parametros|IDIOMA|IDIOMA|||C|TXT\r\n");

struct Parametros : ::testing::Test {
    QTemporaryDir dir;
    clsGestorParametros gestor;

    // Loads the definitions first, because the parameter file is read by them. The ASSERT checks
    // leave only this helper, so a failed load does not stop the test that called it. The name
    // par.ini is fixed, and a test may write that file again later.
    void cargar(const QString &configuracion, const QString &ini) {
        ASSERT_TRUE(gestor.booCargar_FicConfiguracion(escribir(dir, QStringLiteral("PAR_ENTRADA.TXT"), configuracion)));
        bool aceptado = false;
        ASSERT_TRUE(gestor.booCargar_FicParametros(escribir(dir, QStringLiteral("par.ini"), ini), aceptado));
        ASSERT_TRUE(aceptado);
    }
};

TEST(DescomponerLinea, SplitsAsTheDefinitionFilesNeed) {
    // campos is a minimum: shorter lines are filled with empty items up to it, longer ones keep
    // all their items, and 0 asks for no filling. So eleven items stay eleven with a minimum of 9,
    // and an empty line with 3 gives three empty items.
    struct Caso {
        QString linea;
        int16_t campos;
        QString esperado;
        int cuenta;
    } casos[] = {
        {QStringLiteral("a|b|"), 4, QStringLiteral("a|b||"), 4},  // a final "|" adds nothing
        {QStringLiteral("a|b"), 4, QStringLiteral("a|b||"), 4},
        {QStringLiteral(" a | b "), 0, QStringLiteral("a|b"), 2},
        {QStringLiteral("a||b"), 0, QStringLiteral("a||b"), 3},
        {QStringLiteral("a\tb|c\r\n"), 0, QStringLiteral("ab|c"), 2},
        {QStringLiteral("1|2|3|4|5|6|7|8|9|10|11"), 9, QStringLiteral("1|2|3|4|5|6|7|8|9|10|11"), 11},
        {QString(), 3, QStringLiteral("||"), 3},
    };
    for (const Caso &c : casos) {
        core::Coleccion items;
        // This item must be gone afterwards, since the expected texts and counts do not include
        // it: the split empties the collection first.
        items.Add(QStringLiteral("antes"));
        ASSERT_TRUE(FMI::booDescomponerLinea(c.linea, items, QStringLiteral("|"), c.campos)) << c.linea.toStdString();
        EXPECT_EQ(textos(items), c.esperado) << c.linea.toStdString();
        EXPECT_EQ(items.Count(), c.cuenta) << c.linea.toStdString();
    }
}

TEST(NumeroSistema, ReadsTheRegionalNumberFormat) {
    // The comma is the decimal sign and the point groups thousands, so "1.234,5" is 1234.5. Blanks
    // around the number and a leading sign are accepted. The whole text must be a number: "12abc"
    // is refused and not read as 12.
    struct Caso {
        const char *texto;
        bool numero;
        double valor;
    } casos[] = {{"7", true, 7}, {"0,5", true, 0.5}, {" -3 ", true, -3},  {"1.234,5", true, 1234.5}, {"abc", false, 0},
                 {"", false, 0}, {",", false, 0},    {"1,2,3", false, 0}, {"12abc", false, 0},       {"+2", true, 2}};
    for (const Caso &c : casos) {
        double v = 0;
        EXPECT_EQ(FMI::booNumeroSistema(QString::fromUtf8(c.texto), &v), c.numero) << c.texto;
        // The value is compared for numbers only; nothing is required of it when the text is
        // refused.
        if (c.numero) {
            EXPECT_DOUBLE_EQ(v, c.valor) << c.texto;
        }
    }
}

TEST_F(Parametros, ConfigurationSkipsBlankLinesAndPadsShortOnes) {
    ScopedRecordingBoxes cajas;
    const QString ruta = escribir(dir, QStringLiteral("c.txt"),
                                  QStringLiteral("   \r\n"
                                                 "S|TXT|Parametros|FICHERODATOS|F_DATOS\r\n"
                                                 "\r\n"
                                                 "N|NUM|Parametros|COPIAS|COP|2|x|1|TXT|diez|once\r\n"));
    ASSERT_TRUE(gestor.booCargar_FicConfiguracion(ruta));
    EXPECT_EQ(cajas->count(), 0);
    // Of the four lines two are blank, one of them made of spaces, and neither becomes a
    // definition.
    ASSERT_EQ(gestor.colDefiniciones().Count(), 2);
    // The name is found in any letter case, and the line's five fields are filled up to nine with
    // empty ones.
    EXPECT_EQ(textos(*gestor.colDefiniciones().Item(QStringLiteral("f_datos")).as<core::Coleccion>()),
              QStringLiteral("S|TXT|Parametros|FICHERODATOS|F_DATOS||||"));
    // This line has eleven fields, so the ninth must still be found in its place when more follow.
    EXPECT_EQ(gestor.colDefiniciones().Item(QStringLiteral("COP")).as<core::Coleccion>()->Item(9).toString(),
              QStringLiteral("TXT"));
}

TEST_F(Parametros, ConfigurationRefusesQrtAndRepeatedNames) {
    // Both second lines fail by their name, the fifth field. Blanks and letter case do not matter,
    // so " qrt " is the reserved QRT and "f_Datos" repeats F_DATOS even though its entry is
    // another one.
    struct Caso {
        QString segunda;
        QString texto;  // empty: the failure's own description
        QString titulo;
    } casos[] = {
        {QStringLiteral("N|TXT|Parametros|QRT| qrt |2|||"), QStringLiteral("No se puede utilizar QRT como parametro"),
         QString()},
        {QStringLiteral("N|TXT|Parametros|OTRA|f_Datos|2|||"), QString(), QStringLiteral("Cargar Configuración")},
    };
    for (const Caso &c : casos) {
        ScopedRecordingBoxes cajas;
        const QString ruta = escribir(dir, QStringLiteral("c.txt"),
                                      QStringLiteral("S|TXT|Parametros|FICHERODATOS|F_DATOS|1|||\r\n") + c.segunda +
                                          QStringLiteral("\r\nN|TXT|Parametros|IDIOMA|IDIOMA|3|||\r\n"));
        EXPECT_FALSE(gestor.booCargar_FicConfiguracion(ruta));
        ASSERT_EQ(cajas->count(), 1);
        // The QRT refusal has a box without a title, while the repeated name is told under the
        // title of the load.
        EXPECT_EQ(cajas->last().title, c.titulo);
        if (!c.texto.isEmpty()) {
            EXPECT_EQ(cajas->last().text, c.texto);
        }
        // What was read before the failing line stays; nothing after it.
        EXPECT_EQ(gestor.colDefiniciones().Count(), 1);
    }
}

TEST_F(Parametros, MissingConfigurationFails) {
    ScopedRecordingBoxes cajas;
    EXPECT_FALSE(gestor.booCargar_FicConfiguracion(dir.filePath(QStringLiteral("no-esta.txt"))));
    EXPECT_EQ(servicios_test::titulos(*cajas), QStringList{QStringLiteral("Cargar Configuración")});
}

TEST_F(Parametros, ValuesTakeTheirDefaultsWhenMissingOrEmpty) {
    ImpresorasDePrueba impresoras(QStringLiteral("Oficina 2"));
    ScopedRecordingBoxes cajas;
    // Section and entry names match in any letter case and the value loses its blanks. An entry
    // that is present but empty counts as missing, so COPIASINTERESADO gets its default of 1.
    cargar(kConfiguracion, QStringLiteral("[parametros]\r\nficherodatos= d.txt \r\nCOPIASINTERESADO=\r\n"));
    EXPECT_EQ(gestor.strParametro(QStringLiteral("F_DATOS")), QStringLiteral("d.txt"));
    EXPECT_EQ(gestor.strParametro(QStringLiteral("COP_INT")), QStringLiteral("1"));
    // The default $(PRINTER) is replaced by the name of the default printer.
    EXPECT_EQ(gestor.strParametro(QStringLiteral("IMPRESORA")), QStringLiteral("Oficina 2"));
    EXPECT_EQ(gestor.strParametro(QStringLiteral("IDIOMA")), QStringLiteral("C"));
    // A required value without a default simply stays empty here, with no box. Loading does not
    // judge the values; booValidarParametros does.
    EXPECT_EQ(gestor.strParametro(QStringLiteral("F_ERRORES")), QString());
    EXPECT_EQ(cajas->count(), 0);

    // A parameter file that does not exist gives every default.
    bool aceptado = false;
    ASSERT_TRUE(gestor.booCargar_FicParametros(dir.filePath(QStringLiteral("ninguno.ini")), aceptado));
    EXPECT_TRUE(aceptado);
    EXPECT_EQ(gestor.strFicheroParametros, dir.filePath(QStringLiteral("ninguno.ini")));
    // Loading again replaces the earlier values: "d.txt" came from the first file and must not
    // survive in the second load.
    EXPECT_EQ(gestor.strParametro(QStringLiteral("F_DATOS")), QString());
    EXPECT_EQ(gestor.strParametro(QStringLiteral("COP_INT")), QStringLiteral("1"));
}

TEST_F(Parametros, PrinterMarkInAnyCaseAndWithoutPrinters) {
    // The mark is written in lower case and with blanks inside the parentheses, and must still be
    // recognised.
    const QString configuracion = QStringLiteral("S|TXT|Parametros|IMPRESORA|IMPRESORA|1||$( printer )|PRI\r\n");
    {
        // The braces end this guard before the next one is made; otherwise its end would take away
        // the printers of the second.
        ImpresorasDePrueba impresoras(QStringLiteral("Láser"));
        cargar(configuracion, QString());
        EXPECT_EQ(gestor.strParametro(QStringLiteral("IMPRESORA")), QStringLiteral("Láser"));
    }
    // Without a default printer the mark becomes an empty text, and as the parameter is required
    // the validation refuses it.
    ImpresorasDePrueba ninguna{QString()};
    cargar(configuracion, QString());
    QString error;
    EXPECT_FALSE(gestor.booValidarParametros(error));
    EXPECT_EQ(error, QStringLiteral("Error en Fichero de Parámetros. Se espera un valor en la entrada 'IMPRESORA' de "
                                    "la sección 'Parametros'"));
}

TEST_F(Parametros, AValueTooLongForTheReadFailsInsteadOfBeingCut) {
    ScopedRecordingBoxes cajas;
    // 254 characters are the longest value read whole, so 255 is the first length that must fail.
    const QString largo(255, u'x');
    const QString justo(254, u'y');
    ASSERT_TRUE(gestor.booCargar_FicConfiguracion(escribir(dir, QStringLiteral("c.txt"), kConfiguracion)));
    bool aceptado = false;
    EXPECT_FALSE(gestor.booCargar_FicParametros(
        escribir(dir, QStringLiteral("p.ini"),
                 QStringLiteral("[Parametros]\r\nFICHERODATOS=") + largo + QStringLiteral("\r\nFICHEROERRORES=") +
                     justo + QStringLiteral("\r\n")),
        aceptado));
    // One box names the entry at fault. The load answers false but goes on with the remaining
    // definitions, as the checks below show.
    ASSERT_EQ(cajas->count(), 1);
    EXPECT_EQ(cajas->last().title, QStringLiteral("Cargar Parámetros"));
    EXPECT_TRUE(cajas->last().text.contains(QStringLiteral("'FICHERODATOS'")));
    // The others are still read, a value of 254 characters whole.
    EXPECT_EQ(gestor.strParametro(QStringLiteral("F_ERRORES")), justo);
    EXPECT_EQ(gestor.strParametro(QStringLiteral("IDIOMA")), QStringLiteral("C"));
}

TEST_F(Parametros, ValidationReportsTheFirstFailingDefinition) {
    const QString datos = QStringLiteral("FICHERODATOS=d\r\nFICHEROERRORES=e\r\n");
    const QString prefijo = QStringLiteral("Error en Fichero de Parámetros. ");
    // The %1 is filled in by each case with the entry name. The messages give the entry of the
    // file, such as COPIASINTERESADO, and not the name COP_INT by which the program asks for it.
    const QString numerico =
        prefijo + QStringLiteral("No hay un dato numérico en la entrada '%1' de la sección 'Parametros'");
    const QString mayor = prefijo + QStringLiteral(
                                        "Se espera un valor numérico mayor que 0 en la entrada '%1' de la sección "
                                        "'Parametros'");
    // An empty error means the values must pass. "1.000" is one thousand, as the point groups
    // digits. A required number must be greater than 0, and 0,5 is refused like 0 although it lies
    // above zero.
    struct Caso {
        QString entradas;
        QString error;
    } casos[] = {
        {datos + QStringLiteral("COPIASINTERESADO=2"), QString()},
        {datos + QStringLiteral("COPIASINTERESADO=1.000"), QString()},
        {datos + QStringLiteral("COPIASINTERESADO=abc"), numerico.arg(QStringLiteral("COPIASINTERESADO"))},
        {datos + QStringLiteral("COPIASINTERESADO=0"), mayor.arg(QStringLiteral("COPIASINTERESADO"))},
        {datos + QStringLiteral("COPIASINTERESADO=0,5"), mayor.arg(QStringLiteral("COPIASINTERESADO"))},
        {datos + QStringLiteral("COPIASINTERESADO=-2"), mayor.arg(QStringLiteral("COPIASINTERESADO"))},
        // An optional number may be empty, 0 or negative, never letters.
        {datos + QStringLiteral("COPIASADMINISTRACION=0"), QString()},
        {datos + QStringLiteral("COPIASADMINISTRACION=-1"), QString()},
        {datos + QStringLiteral("COPIASADMINISTRACION=x"), numerico.arg(QStringLiteral("COPIASADMINISTRACION"))},
        {QStringLiteral("FICHERODATOS=d\r\n"),
         prefijo + QStringLiteral("Se espera un valor en la entrada 'FICHEROERRORES' de la sección 'Parametros'")},
        // Only the first failure in file order is told.
        {QStringLiteral("FICHERODATOS=d\r\nCOPIASINTERESADO=abc"),
         prefijo + QStringLiteral("Se espera un valor en la entrada 'FICHEROERRORES' de la sección 'Parametros'")},
    };
    for (const Caso &c : casos) {
        ScopedRecordingBoxes cajas;
        cargar(kConfiguracion, QStringLiteral("[Parametros]\r\n") + c.entradas + QStringLiteral("\r\n"));
        // The text put here beforehand shows that a successful validation clears the error instead
        // of leaving it untouched.
        QString error = QStringLiteral("antes");
        EXPECT_EQ(gestor.booValidarParametros(error), c.error.isEmpty()) << c.entradas.toStdString();
        EXPECT_EQ(error, c.error) << c.entradas.toStdString();
        EXPECT_EQ(cajas->count(), 0);
    }
}

TEST_F(Parametros, QrtIsAnsweredFromTheFileAtEveryRequest) {
    ScopedRecordingBoxes cajas;
    // Before any parameter file is loaded there is nothing to read from, so the answer is false
    // together with a box.
    EXPECT_FALSE(gestor.BooQrt());
    ASSERT_EQ(cajas->count(), 1);
    EXPECT_EQ(cajas->last().text, QStringLiteral("No se puede recupera Qrt antes de cargar el fichero de parámetros"));
    EXPECT_EQ(cajas->last().title, QString());

    cargar(kConfiguracion, QStringLiteral("[Parametros]\r\nQRT= s \r\n"));
    // The value " s " is trimmed and put in upper case, so it counts as yes and is answered as
    // "S".
    EXPECT_TRUE(gestor.BooQrt());
    EXPECT_EQ(gestor.strParametro(QStringLiteral(" qrt ")), QStringLiteral("S"));
    // Writes over the file that cargar loaded, without loading it again. The answer must change at
    // once, so QRT cannot be served from the values kept at load time.
    escribir(dir, QStringLiteral("par.ini"), QStringLiteral("[Parametros]\r\nQRT=N\r\n"));
    EXPECT_FALSE(gestor.BooQrt());
    EXPECT_EQ(gestor.strParametro(QStringLiteral("Qrt")), QStringLiteral("N"));
    escribir(dir, QStringLiteral("par.ini"), QString());
    // With the entry gone from the file the answer is "N", and no box is shown for it.
    EXPECT_EQ(gestor.strParametro(QStringLiteral("QRT")), QStringLiteral("N"));
    EXPECT_EQ(cajas->count(), 1);
}

TEST_F(Parametros, AnswersByNameNumberAndOrder) {
    cargar(kConfiguracion, QStringLiteral("[Parametros]\r\nFICHEROERRORES=e.txt\r\nCOPIASINTERESADO=2,5\r\n"
                                          "COPIASADMINISTRACION=3,5\r\n"));
    ScopedRecordingBoxes cajas;
    // Both halves go to the even neighbour: 2,5 gives 2 and 3,5 gives 4. Plain rounding up would
    // give 3 for the first.
    EXPECT_EQ(gestor.lngParametro(QStringLiteral("COP_INT")), 2);  // halves to even
    EXPECT_EQ(gestor.lngParametro(QStringLiteral("cop_adm")), 4);
    EXPECT_EQ(gestor.strParametroCont(2), QStringLiteral("e.txt"));
    EXPECT_EQ(gestor.strParametroCont(0), QStringLiteral("C"));  // IDIOMA has no order number
    // An unknown order number answers an empty text without a box, unlike an unknown name.
    EXPECT_EQ(gestor.strParametroCont(99), QString());
    EXPECT_EQ(cajas->count(), 0);

    // The four boxes below come from three calls. The first request shows one. The second shows
    // two, one for the unknown name and one for the empty text that is no number. The third finds
    // "e.txt", which is no number either, and shows only the last kind.
    EXPECT_EQ(gestor.strParametro(QStringLiteral("NINGUNO")), QString());
    EXPECT_EQ(gestor.lngParametro(QStringLiteral("NINGUNO")), 0);
    EXPECT_EQ(gestor.lngParametro(QStringLiteral("F_ERRORES")), 0);
    EXPECT_EQ(servicios_test::titulos(*cajas),
              (QStringList{QStringLiteral("strParametro"), QStringLiteral("strParametro"),
                           QStringLiteral("lngParametro"), QStringLiteral("lngParametro")}));
}

TEST_F(Parametros, WritingAValueReplacesItOrAddsItAfterTheBox) {
    cargar(kConfiguracion, QString());
    ScopedRecordingBoxes cajas;
    // With two arguments strParametro sets the value instead of reading it, and the name is again
    // matched in any letter case.
    gestor.strParametro(QStringLiteral("idioma"), QStringLiteral("E"));
    EXPECT_EQ(gestor.strParametro(QStringLiteral("IDIOMA")), QStringLiteral("E"));
    EXPECT_EQ(cajas->count(), 0);
    // An unknown name brings up the box but is not refused: the value is added and can be read
    // afterwards.
    gestor.strParametro(QStringLiteral("NUEVO"), QStringLiteral("v"));
    EXPECT_EQ(servicios_test::titulos(*cajas), QStringList{QStringLiteral("Establecer valor Parámetro")});
    EXPECT_EQ(gestor.strParametro(QStringLiteral("NUEVO")), QStringLiteral("v"));
}

}  // namespace
