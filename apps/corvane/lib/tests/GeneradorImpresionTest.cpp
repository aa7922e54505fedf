// The print hand-off: the record list of a declaration, the data file, and
// whole runs against a stand-in print module.

#include "EntornoPrograma.h"

#include "corvane/lib/Corva_MAIN.h"
#include "corvane/lib/Corva_MAIN_Dialogos.h"
#include "corvane/lib/clsDeclaracion.h"
#include "corvane/lib/clsDeclarante.h"
#include "corvane/lib/clsGeneradorImpresion.h"

#include "common/clsFicTemporal.h"
#include "corvane/lib/clsSocio.h"
#include "core/Vb.h"
#include "device/Printer.h"
#include "platform/Desktop.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "printing/clsQrtMD5.h"
#include "testing/ScopedEnv.h"

#include <QDirIterator>
#include <QTemporaryDir>
#include <limits>
#include <optional>

using namespace corvane_test;
using corvane::clsGeneradorImpresion;

namespace {

// Nine characters, so the proposed filing file name, which takes eight, drops the final Z:
// 2005A00I12345678.036.
constexpr const char *kNif = "12345678Z";
// Half of the key by which sub-record rows find their declaration: the SQL of the tests puts it
// beside kNif, and the fixture sets the same text as NOMBRE_DECLARACION. lineaError spells it out
// again, so change them together.
constexpr const char *kNombre = "DECL1";

// The options dialog and the viewer, answered as the test says.
class DialogosPrueba : public corvane::DialogosImpresion {
public:
    bool booAceptar = true;
    // What the user types by default. The date must come back split as 01, 02 and 2005 in the
    // signature fields, and INT and ADM as the two copy counts of the parameter file. There is no
    // FIN here, so the proposed file name stands unless a test adds one.
    QHash<QString, QString> respuesta{{"LOC", "SORIA"}, {"FEC", "01/02/2005"}, {"INT", "2"},
                                      {"ADM", "1"},     {"IMP", "PDF"},        {"CAL", "ADMINISTRADOR"}};
    // Counts refused prompts too, so 0 proves that a run ended before asking.
    int pedidas = 0;
    bool booImpresion = false, booCalidad = false;
    // Taken before the answers are merged in, so it keeps the program's proposal even when a test
    // answers with another FIN.
    QString finPropuesto;
    QStringList vistos;  // error files shown, with their content at that time

    // Records what the run asked, then answers from respuesta. On a refusal it returns before
    // touching p_Opciones, as a cancelled dialog would leave them.
    bool booPedirOpciones(const QString &, bool p_booImpresion, bool p_booCalidad,
                          QHash<QString, QString> &p_Opciones) override {
        ++pedidas;
        booImpresion = p_booImpresion;
        booCalidad = p_booCalidad;
        finPropuesto = p_Opciones.value("FIN");
        if (!booAceptar) return false;
        // Insert replaces entries of the same key and leaves the others, so options that the test
        // does not answer keep the values the run proposed.
        for (auto it = respuesta.begin(); it != respuesta.end(); ++it) p_Opciones.insert(it.key(), it.value());
        return true;
    }
    // Reads the file during the call, because the run deletes its temporary files before the test
    // regains control. The marker text tells a file already gone from one that is merely empty.
    void MostrarFicheroErrores(const QString &p_strFichero, const QString &) override {
        QFile f(p_strFichero);
        vistos << (f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QStringLiteral("<missing>"));
    }
};

// One line of the error file as the print module writes it.
QString lineaError(const char *codigo, const char *tipo, const char *descripcion = "TEXTO") {
    // Columns are padded to the right with blanks, so the code starts after 5 + 1 + 20 + 1 = 27
    // characters, and a type such as MEN fills five places. QString::arg pads but does not cut: a
    // longer argument would shift the columns behind it.
    return QStringLiteral("00001 %1 %2 %3 %4")
        .arg(QStringLiteral("DECL1"), -20)
        .arg(QString::fromLatin1(codigo), -3)
        .arg(QString::fromLatin1(tipo), -5)
        .arg(QString::fromLatin1(descripcion), -80);
}

class GeneradorImpresion : public ::testing::Test {
protected:
    GeneradorImpresion() {
        // Points the temporary files of a run into tmp, the folder that temporalesQueQuedan()
        // searches afterwards.
        temporal.emplace("TMPDIR", tmp.path());
        const QDir programa(G::strCarpetaPrograma());
        QFile::copy(stagedFile("MODIMP/_PRN/F_LOG.TXT"), programa.filePath("MODIMP/_PRN/F_LOG.TXT"));
        // A copy: the stand-in reads its orders beside its own file.
        QFile::copy(QStringLiteral(CORVANE_QUENSORA_SUSTITUTO), programa.filePath("MODIMP/Quensora"));
        // Shared with the program: the test keeps its own pointer so that it can change the
        // answers between runs and read what was asked.
        dialogos = std::make_shared<DialogosPrueba>();
        corvane::setDialogosImpresion(dialogos);
        declarante = e.objeto("DECLARANTE");
        e.poner(*declarante, "DECLARANTE", "NIF", QString(kNif));
        declaracion = e.objeto("DECLARACION");
        e.poner(*declaracion, "DECLARACION", "NOMBRE_DECLARACION", QString(kNombre));
        e.poner(*declaracion, "DECLARACION", "MODELO", QString("036"));
        e.poner(*declaracion, "DECLARACION", "EJERCICIO", int32_t(2005));
        // The set refers to the same objects as the members, so a later e.poner on declaracion is
        // seen by the next run without building the set again.
        datos = e.conjunto({{"DECLARACION", declaracion}, {"DECLARANTE", declarante}});
        sustituto("Copia", copia.path());
    }
    ~GeneradorImpresion() override {
        // Dialogs, TMPDIR and program version belong to the whole process, so they are put back
        // here for the next test. TMPDIR goes back while tmp still exists, since members are
        // destroyed after this body.
        corvane::setDialogosImpresion({});
        temporal.reset();
        corvane::Corva_MAIN::setVersionPrograma({});
    }
    void sustituto(const char *entrada, const QString &valor) {
        platform::writeIniString(QDir(G::strCarpetaPrograma()).filePath("MODIMP/SUSTITUTO.INI"), "Sustituto",
                                 QString::fromLatin1(entrada), valor);
    }
    void ficheroErrores(const QStringList &lineas) {
        const QString ruta = copia.filePath("ERRORES_DADOS.TXT");
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        for (const QString &l : lineas) f.write(platform::toAnsi(l) + "\r\n");
        sustituto("Errores", ruta);
    }
    // Gives empty bytes for a missing file as well as for an empty one. Where the difference
    // matters, ask QFile::exists instead.
    QByteArray copiado(const char *nombre) {
        QFile f(copia.filePath(QString::fromLatin1(nombre)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Searches subfolders too, because the run puts its QRT files in the user's own folder below
    // TMPDIR and not in TMPDIR itself.
    QStringList temporalesQueQuedan() {
        QStringList out;
        QDirIterator it(tmp.path(), {"QRT*"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) out << it.next();
        return out;
    }
    // Builds the record list and reduces it to its types in order of first appearance. Repeats
    // vanish, so a test that counts records of one type must walk the list itself.
    QStringList registros() {
        clsGeneradorImpresion g;
        Coleccion lista;
        EXPECT_TRUE(g.booCargarRegistros(lista, *datos)) << e.cajasTexto();
        QStringList tipos;
        for (const QString &r : EntornoPrograma::textos(lista)) tipos << r.left(3);  // box records as "P00"
        tipos.removeDuplicates();
        return tipos;
    }
    // The run's outcome and the boxes it showed.
    bool imprimir(bool internet = false, int esperaMs = 20000) {
        clsGeneradorImpresion g;
        g.booInternet = internet;
        g.lngEsperaMaxima = esperaMs;
        // Set to the opposite of the usual outcome, so that a false afterwards shows the run
        // itself cleared it.
        cancelado = true;
        return g.booImprimirDeclaracion(*datos, cancelado);
    }
    // The message text alone. Many boxes add details behind it, which is why most tests compare
    // just the beginning.
    QString mensaje(int n) { return G::objGestorMensajes->strMensaje("IMP", n, "C"); }

    // The folders are declared before the environment, so they are created first and removed last,
    // after the objects that use them.
    QTemporaryDir tmp;
    QTemporaryDir copia;
    std::optional<testing_support::ScopedEnv> temporal;  // TMPDIR, put back after
    EntornoPrograma e;
    std::shared_ptr<DialogosPrueba> dialogos;
    // The two objects are also inside datos, under the names DECLARANTE and DECLARACION.
    ColeccionPtr declarante, declaracion, datos;
    bool cancelado = false;
};

}  // namespace

TEST_F(GeneradorImpresion, TheInternetFileNameTakesYearEightNifCharactersAndModel) {
    const QString internet = QDir::homePath() + "/Documents/Corvane/Internet/";
    struct Case {
        int ejercicio;
        const char *nif, *modelo, *nombre;
    };
    // The second case shows blanks trimmed, letters made upper case and a short NIF left unpadded.
    // The third shows year 5 padded to 0005, eleven characters cut to ABCDEFGH and the model
    // trimmed.
    const Case cases[] = {
        {2005, "12345678Z", "036", "2005A00I12345678.036"},
        {2005, " x1234 ", "037", "2005A00IX1234.037"},
        {5, "ABCDEFGHIJK", " 036", "0005A00IABCDEFGH.036"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(clsGeneradorImpresion::strNombreFicheroInternet(c.ejercicio, c.nif, c.modelo), internet + c.nombre);
}

// Fills fields that a 037 must ignore as well as ones it prints: the observations would give an
// R19 in a 036, but none is expected here.
TEST_F(GeneradorImpresion, AForm037HoldsOnlyItsRecordsInOrder) {
    e.poner(*declaracion, "DECLARACION", "MODELO", QString("037"));
    e.poner(*declaracion, "DECLARACION", "DA_SIG_1", QString("CALLE"));
    e.poner(*declaracion, "DECLARACION", "OBSERVACIONES", QString("NOTA"));
    e.poner(*declaracion, "DECLARACION", "EXP_EJ_ANT", core::Currency::fromUnits(1000));
    struct Case {
        const char *codent;
        QStringList tipos;
    };
    // R03 depends on CODENT: empty, zero and a text that is not a number leave it out, while 0049
    // brings it in between R01 and R05.
    const Case cases[] = {
        {"", {"R01", "R05", "R06", "R10", "P00"}},
        {"0", {"R01", "R05", "R06", "R10", "P00"}},
        {"A1", {"R01", "R05", "R06", "R10", "P00"}},
        {"0049", {"R01", "R03", "R05", "R06", "R10", "P00"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.codent);
        e.poner(*declaracion, "DECLARACION", "CODENT", QString(c.codent));
        EXPECT_EQ(registros(), c.tipos);
    }
    // With a program version set, R04 joins the list. CODENT is emptied first, so that R03 from
    // the last case is gone and the version is the one difference from the plain list.
    corvane::Corva_MAIN::setVersionPrograma({5, 0, 3});
    e.poner(*declaracion, "DECLARACION", "CODENT", QString());
    EXPECT_EQ(registros(), (QStringList{"R01", "R04", "R05", "R06", "R10", "P00"}));
    // Building the records also writes to the declaration: no line here sets REF_DECL, yet it
    // holds the declaration's name afterwards.
    EXPECT_EQ(e.texto(*declaracion, "REF_DECL"), kNombre);
}

TEST_F(GeneradorImpresion, AFullForm036HoldsEveryRecordInFileOrder) {
    // One row for each kind of sub-record, tied to the declaration by NIF and name, except the
    // representative, who is tied by NIF alone. The persons need rows in PERSONAS as well, since a
    // sub-record whose person is missing fails the build.
    e.otra->ejecutar(
        QStringLiteral("INSERT INTO PERSONAS (NIF, NOM) VALUES ('B1234567X', 'SOCIO UNO'), "
                       "('B7654321X', 'PARTICIPE'), ('B1111111X', 'ENTIDAD'), ('R1', 'REPRE');"
                       "INSERT INTO SOCIOS (NIF, NIF_DEC, NOMBRE_DEC) VALUES ('B1234567X', '%1', '%2');"
                       "INSERT INTO PARTICIPES (NIF, NIF_DEC, NOMBRE_DEC) VALUES ('B7654321X', '%1', '%2');"
                       "INSERT INTO ENT_REG_AT_REN (ENT_NIF, DEC_NIF, DEC_NOMBRE) VALUES ('B1111111X', '%1', '%2');"
                       "INSERT INTO AE_FUERA_TKV (EPIGRAFE, DEC_NIF, DEC_NOMBRE) VALUES ('165940', '%1', '%2');"
                       "INSERT INTO REPRESENTANTES (NIF_DEC, NIF) VALUES ('%1', 'R1');")
            .arg(kNif, kNombre));
    e.poner(*declaracion, "DECLARACION", "CODENT", QString("0049"));
    // These fields switch on the optional records: DA_SIG_2 gives R16, DN_SIG_1 R17, G_PAIS_01 R18
    // and OBSERVACIONES R19. Without them the list would lack those types.
    e.poner(*declaracion, "DECLARACION", "DA_SIG_2", QString("CL"));
    e.poner(*declaracion, "DECLARACION", "DN_SIG_1", QString("CL"));
    e.poner(*declaracion, "DECLARACION", "G_PAIS_01", QString("S"));
    e.poner(*declaracion, "DECLARACION", "OBSERVACIONES", QString("UNA\r\nDOS"));
    e.poner(*declaracion, "DECLARACION", "EXP_EJ_ANT", core::Currency::fromUnits(1000));
    // The order is part of what is checked. P00, the amount boxes, comes after R19 although its
    // number is lower, and R04 is missing because no program version is set.
    EXPECT_EQ(registros(), (QStringList{"R01", "R03", "R05", "R06", "R10", "R11", "R12", "R13", "R14", "R15", "R16",
                                        "R17", "R18", "R19", "P00"}));
    // Another value the build leaves in the declaration, not one the test put there.
    EXPECT_EQ(e.texto(*declaracion, "ANEXO_4"), "X");

    // Only DA_SIG_2 gives R16 without R17; blank observations give no R19.
    e.poner(*declaracion, "DECLARACION", "DN_SIG_1", QString());
    e.poner(*declaracion, "DECLARACION", "OBSERVACIONES", QString("   "));
    const QStringList tipos = registros();
    EXPECT_TRUE(tipos.contains("R16"));
    EXPECT_FALSE(tipos.contains("R17"));
    EXPECT_FALSE(tipos.contains("R19"));
}

// Looks at the list a failed build leaves behind. B1 and B3 each give an R12, so the loop went on
// past the missing B2, and no later record type follows.
TEST_F(GeneradorImpresion, AnUnloadableSubRecordFailsTheBuildAfterTheWholeLoop) {
    // Three partners, the second without its person row; an entity that
    // cannot be loaded fails too.
    struct Case {
        const char *sql;
        QStringList tipos;
    };
    const Case cases[] = {
        {"INSERT INTO PERSONAS (NIF, NOM) VALUES ('B1', 'A'), ('B3', 'C');"
         "INSERT INTO SOCIOS (NIF, NIF_DEC, NOMBRE_DEC) VALUES ('B1', '%1', '%2'), ('B2', '%1', '%2'), ('B3', '%1', "
         "'%2');",
         {"R01", "R05", "R06", "R10", "R12", "R12"}},
        {"INSERT INTO ENT_REG_AT_REN (ENT_NIF, DEC_NIF, DEC_NOMBRE) VALUES ('B9', '%1', '%2');",
         {"R01", "R05", "R06", "R10"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        // Clears all three tables, or the partner without a person from the first case would make
        // the second fail for the wrong reason.
        e.otra->ejecutar("DELETE FROM SOCIOS; DELETE FROM ENT_REG_AT_REN; DELETE FROM PERSONAS");
        e.otra->ejecutar(QString::fromLatin1(c.sql).arg(kNif, kNombre));
        clsGeneradorImpresion g;
        Coleccion lista;
        EXPECT_FALSE(g.booCargarRegistros(lista, *datos));
        QStringList tipos;
        // Repeats are kept here, unlike in registros(), because two R12 are the proof that the
        // loop did not stop at the second partner.
        for (const QString &r : EntornoPrograma::textos(lista)) tipos << r.left(3);
        EXPECT_EQ(tipos, c.tipos);
    }
}

TEST_F(GeneradorImpresion, TheDataFileReplacesTheOldOneInWindows1252WithCrLfAfterEveryRecord) {
    const QString ruta = copia.filePath("DATOS_PRUEBA.TXT");
    {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The old content has 45 bytes and the new one 13, so a file that was overwritten without
        // being cut would show leftovers.
        f.write("OLD CONTENT THAT IS LONGER THAN THE NEW ONE\r\n");
    }
    clsGeneradorImpresion g;
    Coleccion lista;
    lista.Add(QString("R01AÑO"));
    lista.Add(QString("R19"));
    ASSERT_TRUE(g.booCrearFichero(ruta, lista));
    // Writing empties the list, so a caller that still needs the records must copy them
    // beforehand.
    EXPECT_EQ(lista.Count(), 0);
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The letter Ñ is the single byte D1 in Windows-1252; in UTF-8 it would take two. The last
    // record ends in CR LF like the others.
    EXPECT_EQ(f.readAll(), QByteArray("R01A\xd1O\r\nR19\r\n"));
    f.close();

    Coleccion vacia;
    // An empty list is no error: the old content goes and a file of zero bytes remains.
    ASSERT_TRUE(g.booCrearFichero(ruta, vacia));
    EXPECT_EQ(QFileInfo(ruta).size(), 0);

    // A character outside the code page fails with a box naming the record.
    Coleccion mala;
    mala.Add(QString("R05\u4e2d"));
    EXPECT_FALSE(g.booCrearFichero(ruta, mala));
    ASSERT_EQ(e.cajas->count(), 1);
    // The box ends with the record's three-character type, not with its whole text.
    EXPECT_TRUE(e.cajas->boxes().first().text.endsWith(" R05")) << e.cajasTexto();
}

TEST_F(GeneradorImpresion, TheParameterFileHoldsExactlyItsEntriesInOrder) {
    ficheroErrores({lineaError("098", "MEN")});
    // Paper first, then internet. The order matters for the signature: the paper run writes it,
    // and the second run must then leave it as it is.
    for (bool internet : {false, true}) {
        SCOPED_TRACE(internet);
        sustituto("Internet", internet ? "S" : "N");
        const QString fin = copia.filePath("OTRA/2005.036");
        dialogos->respuesta.insert("FIN", fin);
        ASSERT_TRUE(imprimir(internet)) << e.cajasTexto();
        EXPECT_FALSE(cancelado);
        // The program gets one argument, a temporary file of the run that is neither the data file
        // nor the error file, as the checks below show.
        const QStringList argumentos = QString::fromUtf8(copiado("ARGUMENTOS.TXT")).split('\n');
        ASSERT_EQ(argumentos.size(), 1);
        // The data and error files are the run's own temporary files, in
        // the user's own temporary folder (gone now); the rest is fixed.
        const QByteArray parametros = copiado("PARAMETROS.TXT");
        const QString datosRuta =
            platform::readIniString(copia.filePath("PARAMETROS.TXT"), "Parametros", "FICHERODATOS", {});
        const QString erroresRuta =
            platform::readIniString(copia.filePath("PARAMETROS.TXT"), "Parametros", "FICHEROERRORES", {});
        // Ends in a separator, so the prefix QRT can be appended to it directly.
        const QString propia = common::clsFicTemporal().strGetTempPath();
        EXPECT_TRUE(propia.startsWith(tmp.path() + "/")) << propia.toStdString();
        // The nine permission bits without the owner's: if one of the six is set, someone else
        // could reach the folder.
        const QFile::Permissions otros = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                         QFile::WriteOther | QFile::ExeOther;
        EXPECT_FALSE(QFileInfo(propia).permissions() & otros) << "nobody else can put anything there";
        for (const QString &r : {datosRuta, erroresRuta, argumentos[0]})
            EXPECT_TRUE(r.startsWith(propia + "QRT")) << r.toStdString();
        // removeDuplicates returns how many entries it took out, so 0 means three different paths.
        EXPECT_EQ(QStringList({datosRuta, erroresRuta, argumentos[0]}).removeDuplicates(), 0);
        // Compared byte for byte, since order, spelling and line ends all count. INT 2, ADM 1 and
        // IMP PDF from the dialog appear as the copies and the printer. FICHEROINTERNET is added
        // for an internet run; in paper mode the answered FIN is left out.
        const QByteArray esperado = "[Parametros]\r\nFICHERODATOS=" + datosRuta.toLocal8Bit() +
                                    "\r\nFICHEROERRORES=" + erroresRuta.toLocal8Bit() +
                                    "\r\nCOPIASINTERESADO=2\r\nCOPIASADMINISTRACION=1\r\nIMPRESORA=PDF\r\nQRT=S\r\n"
                                    "IDIOMA=C\r\n" +
                                    (internet ? "FICHEROINTERNET=" + fin.toLocal8Bit() + "\r\n" : QByteArray());
        EXPECT_EQ(parametros, esperado);
        EXPECT_EQ(temporalesQueQuedan(), QStringList{});
        // The dialog is told to ask for print settings in paper mode alone, but for the signer's
        // capacity in both modes.
        EXPECT_EQ(dialogos->booImpresion, !internet);
        EXPECT_TRUE(dialogos->booCalidad);
        // The proposal comes from year, NIF and model, whatever FIN the test then answers.
        EXPECT_EQ(dialogos->finPropuesto, clsGeneradorImpresion::strNombreFicheroInternet(2005, kNif, "036"));
        // The data file reached the print module; the signature only in paper mode.
        EXPECT_TRUE(copiado("DATOS.TXT").startsWith("R01"));
        EXPECT_EQ(e.texto(*declaracion, "FIRMA_LOC"), "SORIA");
        // The date 01/02/2005 is stored in three fields. Joined, they show that day and month keep
        // their leading zeros and are not swapped.
        EXPECT_EQ(e.texto(*declaracion, "FIRMA_DIA") + e.texto(*declaracion, "FIRMA_MES") +
                      e.texto(*declaracion, "FIRMA_ANO"),
                  "01022005");
        // A different place for the second pass: had the internet run written the signature, OTRA
        // would now replace SORIA.
        dialogos->respuesta.insert("LOC", "OTRA");
    }
    // Internet mode left the signature as paper mode wrote it.
    EXPECT_EQ(e.texto(*declaracion, "FIRMA_LOC"), "SORIA");
}

// Each case sets the error file, the way the process ends and its exit code, then checks four
// things: the result, whether the error viewer opened, which box appeared and that no temporary
// file remains.
TEST_F(GeneradorImpresion, EveryWayThePrintModuleCanEndIsToldAndTheFilesGo) {
    struct Case {
        const char *nombre;
        QStringList errores;
        const char *accion;
        const char *codigo;
        bool resultado;
        bool visor;
        int mensaje;  // 0: no box
    };
    // Item 098 means processed, but a GRV or GRAVE line outweighs it. 099 means failed and opens
    // the viewer, unless 111 marks a cancellation, which stays silent. An exit code of 3 fails
    // even with 098 in the file. A file with no text at all gives a box, while one that has lines
    // but no closing item gives the viewer.
    const Case cases[] = {
        {"processed", {lineaError("094", "MEN"), lineaError("098", "MEN")}, "", "0", true, false, 0},
        {"grave GRV",
         {lineaError("050", "GRV"), lineaError("000", "-----"), lineaError("099", "MEN")},
         "",
         "1",
         false,
         true,
         0},
        {"grave GRAVE", {lineaError("186", "GRAVE")}, "", "1", false, true, 0},
        {"GRV with 098", {lineaError("050", "GRV"), lineaError("098", "MEN")}, "", "1", false, true, 0},
        {"no closing item", {lineaError("094", "MEN")}, "", "0", false, true, 0},
        {"failed", {lineaError("099", "MEN")}, "", "1", false, true, 0},
        {"cancelled", {lineaError("111", "MEN"), lineaError("099", "MEN")}, "", "1", false, false, 0},
        {"empty error file", {}, "", "0", false, false, corvane::kMsgSinConfirmacion},
        {"blank lines only", {"", "   "}, "", "0", false, false, corvane::kMsgSinConfirmacion},
        {"crash", {}, "ABORTAR", "0", false, false, corvane::kMsgTerminadoAnormal},
        {"exit code", {lineaError("098", "MEN")}, "", "3", false, false, corvane::kMsgCodigoSalida},
        {"time-out", {}, "DORMIR", "0", false, false, corvane::kMsgTiempoAgotado},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nombre);
        ficheroErrores(c.errores);
        sustituto("Accion", c.accion);
        sustituto("Codigo", c.codigo);
        dialogos->vistos.clear();
        // Boxes and shown files pile up across runs, so both are cleared to count those of this
        // case alone.
        e.cajas->clear();
        EXPECT_EQ(imprimir(false, QString(c.accion) == "DORMIR" ? 300 : 20000), c.resultado) << e.cajasTexto();
        // Holds for the case "cancelled" too: this flag tells of a refused options dialog, not of
        // a print stopped inside the print module.
        EXPECT_FALSE(cancelado);
        EXPECT_EQ(dialogos->vistos.size(), c.visor ? 1 : 0);
        if (c.visor) {
            // The last line is trimmed because lineaError pads it with blanks. Finding it also
            // shows that the file still existed when the viewer was called.
            EXPECT_TRUE(dialogos->vistos.value(0).contains(c.errores.last().trimmed()));
        }
        if (c.mensaje) {
            ASSERT_GE(e.cajas->count(), 1) << e.cajasTexto();
            EXPECT_TRUE(e.cajas->boxes().first().text.startsWith(mensaje(c.mensaje))) << e.cajasTexto();
        } else {
            EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
        }
        // Checked after crash and time-out as well, where the process had no chance to tidy up.
        EXPECT_EQ(temporalesQueQuedan(), QStringList{});
    }
}

// After a print to the printer "PDF", one box in the user's language names
// the files the print module wrote and its first button opens their folder;
// a print to another printer, or one that wrote nothing, shows none.
TEST_F(GeneradorImpresion, APrintToThePdfPrinterNamesItsFilesInOneBox) {
    QTemporaryDir pdf;
    device::setPdfFolder(pdf.path());
    // A PDF that was in the folder before the print. It must not be named, so the folder's whole
    // content is not the right answer.
    QFile antiguo(pdf.filePath("antiguo.pdf"));
    ASSERT_TRUE(antiguo.open(QIODevice::WriteOnly));
    antiguo.close();
    QList<QUrl> abiertas;
    // Stands in for the desktop and reports success. It keeps a reference to abiertas, so it has
    // to be taken out before this test returns.
    platform::setUrlOpener([&](const QUrl &url) {
        abiertas << url;
        return true;
    });
    ficheroErrores({lineaError("094", "MEN"), lineaError("098", "MEN")});
    sustituto("Pdf", pdf.filePath("Modelo 036_1.pdf") + "|" + pdf.filePath("Modelo 036_2.pdf"));
    const auto texto = [](int n, const char *idioma) { return G::objGestorMensajes->strMensaje("PAN", n, idioma); };
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        // Removed before each language, so that the files count as written by this print and not
        // as old ones.
        QFile::remove(pdf.filePath("Modelo 036_1.pdf"));
        QFile::remove(pdf.filePath("Modelo 036_2.pdf"));
        e.cajas->clear();
        // The answer to the one box expected: OK chooses the first button, which opens the folder.
        e.cajas->script({platform::Answer::OK});
        clsGeneradorImpresion g;
        g.strIdioma = idioma;
        g.lngEsperaMaxima = 20000;
        EXPECT_TRUE(g.booImprimirDeclaracion(*datos, cancelado)) << e.cajasTexto();
        ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
        const auto &caja = e.cajas->last();
        EXPECT_FALSE(texto(corvane::kMsgPdfFicheros, idioma).isEmpty());
        EXPECT_EQ(caja.title, texto(corvane::kMsgPdfTitulo, idioma));
        EXPECT_TRUE(
            caja.text.startsWith(texto(corvane::kMsgPdfFicheros, idioma) + "\nModelo 036_1.pdf\nModelo 036_2.pdf\n"))
            << caja.text.toStdString();
        EXPECT_TRUE(caja.text.contains(pdf.path()));
        EXPECT_FALSE(caja.text.contains("antiguo"));
        EXPECT_EQ(caja.captions,
                  (QStringList{texto(corvane::kMsgPdfAbrirCarpeta, idioma), texto(corvane::kMsgPdfCerrar, idioma)}));
    }
    EXPECT_NE(texto(corvane::kMsgPdfFicheros, "C"), texto(corvane::kMsgPdfFicheros, "E"));
    // One opening for each language, both of the folder and not of a file in it.
    EXPECT_EQ(abiertas, (QList<QUrl>{QUrl::fromLocalFile(pdf.path()), QUrl::fromLocalFile(pdf.path())}));

    // Another printer, and a PDF print that wrote nothing: no box.
    dialogos->respuesta["IMP"] = "LASER";
    e.cajas->clear();
    EXPECT_TRUE(imprimir()) << e.cajasTexto();
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
    dialogos->respuesta["IMP"] = "PDF";
    // Now the printer is right but nothing is written. The two PDFs from the earlier runs are
    // still in the folder and must not bring up a box.
    sustituto("Pdf", "");
    EXPECT_TRUE(imprimir()) << e.cajasTexto();
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
    // The opener refers to a local list and the PDF folder is about to be deleted, so neither
    // setting may outlast the test.
    platform::setUrlOpener(nullptr);
    device::setPdfFolder({});
}

TEST_F(GeneradorImpresion, AMissingProgramOrFilingFileIsAFailure) {
    ficheroErrores({lineaError("098", "MEN")});
    // The error file reports 098, which would be a success on paper. Without the filing file the
    // run must fail all the same.
    sustituto("Internet", "N");
    EXPECT_FALSE(imprimir(true));
    ASSERT_EQ(e.cajas->count(), 1);
    EXPECT_TRUE(e.cajas->boxes().first().text.startsWith(mensaje(corvane::kMsgSinFicheroInternet)));
    // The proposed folder "Internet" was made, its owner's alone as the
    // filing files' names name the declarants.
    const QFileInfo carpeta(QDir::homePath() + "/Documents/Corvane/Internet");
    EXPECT_TRUE(carpeta.isDir());
    // Qt reports the rights of the current user next to those of the owner. The user bits are
    // masked out, so that what remains must be exactly the owner's three, with none for group or
    // others.
    EXPECT_EQ(carpeta.permissions() & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    e.cajas->clear();
    // Without the program file the process cannot start, which has its own message. The temporary
    // files made before the attempt must go in this case too.
    QFile::remove(QDir(G::strCarpetaPrograma()).filePath("MODIMP/Quensora"));
    EXPECT_FALSE(imprimir(false));
    ASSERT_EQ(e.cajas->count(), 1);
    EXPECT_TRUE(e.cajas->boxes().first().text.startsWith(mensaje(corvane::kMsgNoIniciado))) << e.cajasTexto();
    EXPECT_EQ(temporalesQueQuedan(), QStringList{});
}

TEST_F(GeneradorImpresion, NoSecondPrintStartsWhileOneRunsOrThePromptIsOpen) {
    ficheroErrores({lineaError("098", "MEN")});
    {
        // Holds the print lock as an open prompt or a running print would. It is released at the
        // end of this block, before the checks that printing works again.
        corvane::BloqueoImpresion abierto;
        EXPECT_FALSE(imprimir());
        // The refusal comes before the options dialog, so the user is not asked for answers that
        // would be thrown away.
        EXPECT_EQ(dialogos->pedidas, 0);
        ASSERT_EQ(e.cajas->count(), 1);
        EXPECT_EQ(e.cajas->boxes().first().text, mensaje(corvane::kMsgImpresionEnCurso));
    }
    EXPECT_FALSE(clsGeneradorImpresion::booImprimiendo());
    EXPECT_TRUE(imprimir()) << e.cajasTexto();
    // The run releases the lock when it ends, so a second print is possible without restarting the
    // program.
    EXPECT_FALSE(clsGeneradorImpresion::booImprimiendo());
}

TEST_F(GeneradorImpresion, FilesThatCannotBeMadeStopTheRunBeforeTheStart) {
    ficheroErrores({lineaError("098", "MEN")});
    struct Case {
        const char *nombre;
        bool internet;
        int mensaje;
    };
    // Each case breaks one preparation step: the paper run has no temporary folder to write to,
    // and the internet run cannot create the folder of its filing file.
    const Case cases[] = {
        {"temporary folder missing", false, corvane::kMsgFicherosTemporales},
        {"internet folder under a file", true, corvane::kMsgCarpetaInternet},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.nombre);
        e.cajas->clear();
        // Left by an earlier start, this file would make the check below meaningless: its absence
        // is the proof that the program was not started.
        QFile::remove(copia.filePath("ARGUMENTOS.TXT"));
        // emplace first destroys the old setting, which puts TMPDIR back, and then makes the new
        // one, so the value saved for the end stays the original.
        if (!c.internet) temporal.emplace("TMPDIR", tmp.filePath("FALTA"));
        const QString fichero = copia.filePath("UN_FICHERO");
        QFile(fichero).open(QIODevice::WriteOnly);
        // UN_FICHERO is a plain file, so no folder SUB can be made below it. The paper case gets
        // this answer too, but does not use it and reports the temporary files instead.
        dialogos->respuesta.insert("FIN", fichero + "/SUB/2005.036");
        EXPECT_FALSE(imprimir(c.internet));
        temporal.emplace("TMPDIR", tmp.path());
        ASSERT_EQ(e.cajas->count(), 1);
        EXPECT_TRUE(e.cajas->boxes().first().text.startsWith(mensaje(c.mensaje))) << e.cajasTexto();
        EXPECT_FALSE(QFile::exists(copia.filePath("ARGUMENTOS.TXT")));  // not started
        EXPECT_EQ(temporalesQueQuedan(), QStringList{});
    }
}

// Cancelling is not a failure: the run returns true and cancelado is what tells it from a finished
// print, so a caller has to look at both.
TEST_F(GeneradorImpresion, CancellingTheOptionsStartsNothingAndChangesNothing) {
    dialogos->booAceptar = false;
    // A copy of the field values from before, to show that a cancelled run does not write the
    // signature.
    const QStringList antes = EntornoPrograma::textos(*declaracion);
    EXPECT_TRUE(imprimir(false));
    EXPECT_TRUE(cancelado);
    EXPECT_EQ(EntornoPrograma::textos(*declaracion), antes);
    EXPECT_TRUE(copiado("ARGUMENTOS.TXT").isEmpty());
    EXPECT_EQ(temporalesQueQuedan(), QStringList{});
    EXPECT_EQ(e.cajas->count(), 0);
}

TEST_F(GeneradorImpresion, TheSubRecordQueryTakesNamesAsTextOnly) {
    // The doubled quote is SQL for a single one, so the stored name is O'BRIEN. Both rows belong
    // to the same NIF and differ by name.
    e.otra->ejecutar(QStringLiteral("INSERT INTO SOCIOS (NIF, NIF_DEC, NOMBRE_DEC) VALUES ('B1', '%1', 'O''BRIEN'), "
                                    "('B2', '%1', 'OTRA')")
                         .arg(kNif));
    struct Case {
        const char *nombre;
        int filas;
    };
    // The middle name contains SQL that would match rows if it became part of the statement. Taken
    // as plain text it equals no stored name, hence 0.
    const Case cases[] = {{"O'BRIEN", 1}, {"X' OR '1'='1", 0}, {"OTRA", 1}};
    for (const Case &c : cases) {
        e.poner(*declaracion, "DECLARACION", "NOMBRE_DECLARACION", QString(c.nombre));
        clsGeneradorImpresion g;
        Coleccion claves;
        ASSERT_TRUE(g.booBAS_COL(claves, *datos, "S")) << e.cajasTexto();
        EXPECT_EQ(claves.Count(), c.filas) << c.nombre;
    }
}

// Goes the whole way round: values are composed into records and then split again by the formats
// in F_ENT.TXT, so a field whose width or place differs between the two sides shows up here.
TEST_F(GeneradorImpresion, RecordsUnpackToTheValuesThePrintModuleReadsBack) {
    G::objProcesadorFicheros->booFormatos_Cargar(QDir(G::strCarpetaPrograma()).filePath("MODIMP/_PRN/F_ENT.TXT"));
    // The share of a partner: digits of cents, read back divided by 100.
    auto socio = e.objeto("SOCIO");
    e.poner(*socio, "SOCIO", "NIF", QString("B1234567X"));
    core::Currency cuota;
    ASSERT_TRUE(core::Currency::tryParse("25.50", &cuota));
    e.poner(*socio, "SOCIO", "CUOTA_PAR", cuota);
    Coleccion lista;
    ASSERT_TRUE(corvane::clsSocio().booMEM_IMP(*socio, lista)) << e.cajasTexto();
    Coleccion mapa;
    ASSERT_TRUE(G::objProcesadorFicheros->booFTO_MAP(lista.Item(1).toString(), mapa)) << e.cajasTexto();
    // Each field names the object and property it is loaded into.
    QHash<QString, QString> leidos;
    for (const Variant &v : mapa) {
        const ColeccionPtr campo = v.as<Coleccion>();
        ASSERT_TRUE(campo);
        // Object and property together form the key, because the same property name, such as NIF,
        // can occur in several objects.
        leidos.insert(campo->Item("OBJETO").toString() + "." + campo->Item("PROPIEDAD").toString(),
                      campo->Item("VALOR").toString());
    }
    ASSERT_TRUE(leidos.contains("SOCIO.CUOTA_PAR")) << QStringList(leidos.keys()).join(',').toStdString();
    // 25.50 travels as the digits 2550 without a decimal point, so the reader has to divide by 100
    // to get 25.5.
    EXPECT_DOUBLE_EQ(vb::Val(leidos.value("SOCIO.CUOTA_PAR")) / 100, 25.5);
    // Trimmed because a text shorter than its field comes back with blanks.
    EXPECT_EQ(leidos.value("SOCIO.NIF").trimmed(), "B1234567X");

    // An amount box: sign and digits of cents, by position.
    auto d = e.objeto("DECLARACION");
    core::Currency importe;
    ASSERT_TRUE(core::Currency::tryParse("-1234.56", &importe));
    e.poner(*d, "DECLARACION", "EXP_EJ_ANT", importe);
    e.poner(*d, "DECLARACION", "G_PAIS_01", QString("S"));
    Coleccion partidas;
    ASSERT_TRUE(corvane::clsDeclaracion().booMEM_IMP(*d, partidas, "PARTIDAS"));
    // Adds to the same list behind the amount boxes, which is why the member state line is the
    // last entry further down.
    ASSERT_TRUE(corvane::clsDeclaracion().booMEM_IMP(*d, partidas, "R18"));
    bool visto = false;
    for (const QString &r : EntornoPrograma::textos(partidas)) {
        // Other records in the list are not amounts and have a different layout, so they are
        // passed over.
        if (!r.startsWith("P00IM")) continue;
        Coleccion campos;
        ASSERT_TRUE(G::objProcesadorFicheros->booFTO_COL(r, campos));
        ASSERT_EQ(campos.Count(), 4);
        // The third field is the sign and the fourth the digits: "-" and 123456 give 123456 / 100
        // * -1 = -1234.56.
        const double valor = vb::Val(campos.Item(4).toString()) / 100 * (campos.Item(3).toString() == "-" ? -1 : 1);
        EXPECT_DOUBLE_EQ(valor, -1234.56);
        visto = true;
    }
    // Without this the test would pass if no amount record had been composed, as the loop would
    // check nothing.
    EXPECT_TRUE(visto);
    // The member state line as composed, whole, and field by field.
    const QString r18 = EntornoPrograma::textos(partidas).last();
    // Type R18, number 01, then four one-letter marks: S for G_PAIS_01, which was set, and N for
    // the three that were not.
    EXPECT_EQ(r18, "R1801SNNN");
    Coleccion campos;
    ASSERT_TRUE(G::objProcesadorFicheros->booFTO_COL(r18, campos));
    QStringList valores;
    for (const Variant &v : campos) valores << v.toString();
    EXPECT_EQ(valores, (QStringList{"R18", "01", "S", "N", "N", "N"}));
}

TEST_F(GeneradorImpresion, TheDeclarantRecordAlsoFillsTheFilingFileNameAndNif) {
    // R05 carries the declarant's NIF and name a second time, for the print
    // module's object INTERNET.
    auto declaranteR05 = e.objeto("DECLARANTE");
    e.poner(*declaranteR05, "DECLARANTE", "NIF", QString("B1234567X"));
    e.poner(*declaranteR05, "DECLARANTE", "NOM", QString("EMPRESA SA"));
    // The declarant's record is composed from the whole set and not from the declarant alone, so
    // the declaration has to be in it.
    auto conjunto = e.conjunto({{"DECLARANTE", declaranteR05}, {"DECLARACION", declaracion}});
    Coleccion lista;
    ASSERT_TRUE(corvane::clsDeclarante().booMEM_IMP(*conjunto, lista)) << e.cajasTexto();
    Coleccion mapa;
    ASSERT_TRUE(G::objProcesadorFicheros->booFTO_MAP(lista.Item(1).toString(), mapa));
    QHash<QString, QString> leidos;
    for (const Variant &v : mapa) {
        const ColeccionPtr campo = v.as<Coleccion>();
        leidos.insert(campo->Item("OBJETO").toString() + "." + campo->Item("PROPIEDAD").toString(),
                      campo->Item("VALOR").toString().trimmed());
    }
    // Two of the mapped fields go to INTERNET and one to DECLARANTE, all from the one R05 record.
    EXPECT_EQ(leidos.value("INTERNET.XML_NIF"), "B1234567X");
    EXPECT_EQ(leidos.value("INTERNET.XML_NOMBRE"), "EMPRESA SA");
    EXPECT_EQ(leidos.value("DECLARANTE.NIF"), "B1234567X");
}

// "Abrir la carpeta" where nothing opens folders: a box in the user's
// language says so, with the folder.
TEST_F(GeneradorImpresion, OpeningThePdfFolderWithoutAProgramForItSaysSo) {
    QTemporaryDir pdf;
    device::setPdfFolder(pdf.path());
    // An opener that returns false reports that the folder could not be opened.
    platform::setUrlOpener([](const QUrl &) { return false; });
    ficheroErrores({lineaError("094", "MEN"), lineaError("098", "MEN")});
    sustituto("Pdf", pdf.filePath("Modelo 036_1.pdf"));
    const auto texto = [](int n, const char *idioma) { return G::objGestorMensajes->strMensaje("PAN", n, idioma); };
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        QFile::remove(pdf.filePath("Modelo 036_1.pdf"));
        e.cajas->clear();
        e.cajas->script({platform::Answer::OK});
        clsGeneradorImpresion g;
        g.strIdioma = idioma;
        g.lngEsperaMaxima = 20000;
        // The print itself succeeded, so failing to open the folder does not change the result.
        EXPECT_TRUE(g.booImprimirDeclaracion(*datos, cancelado)) << e.cajasTexto();
        // First the box naming the PDF, whose first button is answered by the script, then the one
        // about the folder.
        ASSERT_EQ(e.cajas->count(), 2) << e.cajasTexto();
        const auto &caja = e.cajas->last();
        EXPECT_FALSE(texto(corvane::kMsgPdfSinProgramaCarpeta, idioma).isEmpty());
        EXPECT_EQ(caja.text, texto(corvane::kMsgPdfSinProgramaCarpeta, idioma) + '\n' + pdf.path());
        EXPECT_EQ(caja.title, texto(corvane::kMsgPdfTitulo, idioma));
    }
    EXPECT_NE(texto(corvane::kMsgPdfSinProgramaCarpeta, "C"), texto(corvane::kMsgPdfSinProgramaCarpeta, "E"));
    platform::setUrlOpener(nullptr);
    device::setPdfFolder({});
}

// A filing file marked with the placeholder key is written all the same, and
// the user is told once a run, in their language, where the key goes; with a
// key of their own nothing is said.
TEST_F(GeneradorImpresion, AFilingFileWithThePlaceholderKeyIsToldOnce) {
    // The file does not exist yet, so there is no key entry in it; the box must name this very
    // path.
    const QString ajustes = tmp.filePath("QUENSORA.INI");
    printing::clsQrtMD5::setFicheroAjustes(ajustes);
    ficheroErrores({lineaError("098", "MEN")});
    sustituto("Internet", "S");
    const QString fin = copia.filePath("2005A00I12345678.036");
    dialogos->respuesta.insert("FIN", fin);
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        // The program remembers that it has given the notice. Without forgetting it here, the
        // second language would get no box.
        clsGeneradorImpresion::OlvidarAvisoClave();
        // Two prints in a row: the first shows the notice, the second must stay silent.
        for (int vez = 0; vez < 2; ++vez) {
            e.cajas->clear();
            // Removed so that the check after the run proves that this print wrote the file, and
            // not the one before.
            QFile::remove(fin);
            clsGeneradorImpresion g;
            g.strIdioma = idioma;
            g.booInternet = true;
            g.lngEsperaMaxima = 20000;
            EXPECT_TRUE(g.booImprimirDeclaracion(*datos, cancelado)) << e.cajasTexto();
            EXPECT_TRUE(QFileInfo(fin).isFile());
            if (vez == 0) {
                ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
                EXPECT_EQ(
                    e.cajas->last().text,
                    G::objGestorMensajes->strMensaje("IMP", corvane::kMsgClaveProvisional, idioma) + ' ' + ajustes);
                // The comparison goes through std::string because == on two char pointers would
                // compare addresses, not letters.
                EXPECT_EQ(e.cajas->last().title, QString::fromUtf8(idioma == std::string("C") ? "Imprimir Declaración"
                                                                                              : "Aitorpena inprimatu"));
            } else {
                EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
            }
        }
    }
    EXPECT_NE(G::objGestorMensajes->strMensaje("IMP", corvane::kMsgClaveProvisional, "C"),
              G::objGestorMensajes->strMensaje("IMP", corvane::kMsgClaveProvisional, "E"));
    ASSERT_TRUE(platform::writeIniString(ajustes, "MD5", "CLAVE", "la clave de la oficina"));
    // Forgotten once more, so that the silence that follows is due to the key just written and not
    // to the notice having been given already.
    clsGeneradorImpresion::OlvidarAvisoClave();
    e.cajas->clear();
    EXPECT_TRUE(imprimir(true)) << e.cajasTexto();
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
    // The settings path is shared by the process and points into a folder that goes with this
    // test.
    printing::clsQrtMD5::setFicheroAjustes({});
}

TEST(EsperaImpresion, TheWaitForThePrintModuleIsTheMinutesOfTheIniFileOrTheDefault) {
    const int porDefecto = corvane::kMinutosEsperaPorDefecto * 60 * 1000;
    // The longest wait in whole minutes that an int of milliseconds can hold: 2147483647 / 60000
    // is 35791, which gives 2147460000.
    const int masLarga = std::numeric_limits<int>::max() / (60 * 1000) * 60 * 1000;
    // Blanks around a number are accepted. Zero, a negative number, words and a number too large
    // for an int give the default, while a readable number above 35791 minutes is held at the
    // longest wait instead of overflowing.
    const struct {
        const char *valor;
        int esperaMs;
    } casos[] = {
        {"30", 30 * 60 * 1000},      {" 1 ", 60 * 1000},           {"", porDefecto},
        {"0", porDefecto},           {"-5", porDefecto},           {"diez", porDefecto},
        {"99999999999", porDefecto}, {"35791", 35791 * 60 * 1000}, {"35792", masLarga},
        {"2147483647", masLarga},
    };
    // The program's own INI file, as the test found it afterwards.
    const QString ini = corvane::Corva_MAIN::strRutaFicheroINI();
    QDir().mkpath(QFileInfo(ini).path());
    QFile antes(ini);
    // Empty means that there was no file, which is different from a file without content; each is
    // put back as it was.
    const std::optional<QByteArray> contenido =
        antes.open(QIODevice::ReadOnly) ? std::optional<QByteArray>(antes.readAll()) : std::nullopt;
    antes.close();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        ASSERT_TRUE(platform::writeIniString(ini, corvane::kSeccionImpresionINI, corvane::kEntradaMinutosEsperaINI,
                                             QString::fromLatin1(c.valor)));
        // A new object for each case, since the wait is read from the INI file when the object is
        // made.
        EXPECT_EQ(clsGeneradorImpresion().lngEsperaMaxima, c.esperaMs);
    }
    // If there was no file before, removing it is all that is needed; otherwise the saved bytes
    // are written back unchanged.
    QFile::remove(ini);
    if (contenido) {
        QFile despues(ini);
        ASSERT_TRUE(despues.open(QIODevice::WriteOnly));
        despues.write(*contenido);
    }
}
