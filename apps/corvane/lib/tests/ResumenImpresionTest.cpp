// The summary's annex marks and its print sequence, over copies of the
// staged databases with a print generator double that answers the key
// queries from a table and records what it was asked to print.

#include "common/clsFicTemporal.h"
#include "EntornoPrograma.h"

#include "corvane/lib/Corva_MAIN_Dialogos.h"
#include "corvane/lib/GeneradorImpresionAdaptador.h"
#include "corvane/lib/ImpresionResumen036.h"
#include "corvane/lib/clsDeclaracion.h"
#include "corvane/lib/clsGeneradorImpresion.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "printing/clsQrtMD5.h"
#include "testing/ScopedEnv.h"

#include <QTemporaryDir>

#include <map>
#include <optional>

using namespace corvane_test;
namespace R = corvane::F_RES_036;

namespace {

struct Impresion {
    QString idioma;
    bool internet;
};

// Shared by every generator the factory makes in one test.
struct EstadoGenerador {
    // The letters used by the tests are S for partners, P for participants, A for activities
    // abroad and E for entities.
    std::map<QString, QStringList> claves;  // kind letter -> keys
    std::map<QString, bool> fallos;         // kind letter -> query fails
    std::vector<QString> consultas;
    std::vector<Impresion> impresiones;
    // What the print call returns; cancelado is handed back separately, so a test can combine
    // success with a cancellation.
    bool respuesta = true;
    bool cancelado = false;
    bool lanzar = false;  // the key query throws
};

class GeneradorDoble : public corvane::GeneradorImpresionResumen {
public:
    // Keeps only a reference, so the state must outlive every generator. The fixture owns it and
    // removes the factory in its destructor.
    explicit GeneradorDoble(EstadoGenerador &e) : m_e(e) {}
    bool booImprimirDeclaracion(Coleccion &, bool &p_booCancelado) override {
        // Records the language and internet flag as they stand at the moment of the call, so the
        // caller must have set them on the generator before printing.
        m_e.impresiones.push_back({strIdioma, booInternet});
        p_booCancelado = m_e.cancelado;
        return m_e.respuesta;
    }
    bool booBAS_COL(Coleccion &p_Claves, const Coleccion &, const QString &p_strTipo) override {
        m_e.consultas.push_back(p_strTipo);
        // Thrown after the query is recorded and before any row is added, so the caller gets no
        // partial result.
        if (m_e.lanzar) throw std::runtime_error("consulta rota");
        // Indexing the map adds a missing letter with its default, so a kind the test never
        // mentions succeeds and gives no rows.
        if (m_e.fallos[p_strTipo]) return false;
        for (const QString &k : m_e.claves[p_strTipo]) {
            // Each key becomes a row of its own with the key as its single item, so three keys for
            // S give three rows in the order of the list.
            auto fila = Coleccion::create();
            fila->Add(Variant(k));
            p_Claves.Add(Variant(fila));
        }
        return true;
    }

private:
    EstadoGenerador &m_e;
};

using Valores = std::vector<std::pair<const char *, const char *>>;

class ResumenImpresion : public ::testing::Test {
protected:
    ResumenImpresion() {
        corvane::InstalarFabricaGeneradorImpresion([this] { return std::make_unique<GeneradorDoble>(gen); });
        // Takes whatever arguments the question is asked with and only counts it. The answer is
        // false unless a test changes it, so the service is declined.
        corvane::Corva_MAIN::InstalarPreguntaServicio([this](auto &&...) {
            ++preguntas;
            return respuestaServicio;
        });
    }
    // Both installed functions capture this fixture, so they must be gone before its members are
    // destroyed.
    ~ResumenImpresion() override {
        corvane::InstalarFabricaGeneradorImpresion({});
        corvane::Corva_MAIN::InstalarPreguntaServicio({});
    }

    // Writes into the live object inside datos, so later calls overwrite only the properties they
    // name and leave the rest.
    void poner(const char *objeto, const Valores &valores) {
        auto o = datos->Item(objeto).as<Coleccion>();
        for (const auto &[p, v] : valores) e.poner(*o, objeto, p, QString::fromUtf8(v));
    }
    QString marca(int n) { return e.texto(*declaracion(), QStringLiteral("ANEXO_%1").arg(n)); }
    QStringList marcas() {
        QStringList out;
        for (int n = 1; n <= 6; ++n) out << marca(n);
        return out;
    }
    ColeccionPtr declaracion() { return datos->Item("DECLARACION").as<Coleccion>(); }

    // A company's form-036 declaration that passes the final validation,
    // stored in the working copy.
    void declaracionValida() {
        poner("DECLARACION", {{"NOMBRE_DECLARACION", "PRUEBA"},
                              {"MODELO", "036"},
                              {"COM_INI_EFEC", "S"},
                              {"INI_FECHA", "01/03/2005"},
                              {"GRAN_EMP", "N"},
                              {"NUEVA_EMP", "N"},
                              {"ADM_PUB", "N"},
                              {"MARCA_TKV", "S"},
                              {"FECHA_CIERRE", "31/12/2005"}});
        // The heading is a number, so it can't go through poner(), which passes text.
        e.poner(*declaracion(), "DECLARACION", "EPI_COD", int32_t(165100));
        // One address serves twice: as it stands for the declarant, and with PJTE_ before each
        // name for OTROSDATOS, so VIA becomes PJTE_VIA. RES_ESP is left out of the second.
        const Valores domicilio = {{"SIG", "CL"},       {"VIA", "MAYOR"}, {"NUM", "1"},         {"MUN", "ARRIETA"},
                                   {"PRO", "VARNESIA"}, {"CPO", "48001"}, {"TEL", "944000000"}, {"RES_ESP", "S"}};
        poner("DECLARANTE", domicilio);
        poner("DECLARANTE", {{"NIF", "A48000012"}, {"NOM", "CONSTRUCCIONES NORTE SA"}, {"REP_LEGAL", "S"}});
        poner("REPRESENTANTE", {{"NIF", "87654321X"}, {"NOM", "PEREZ RUIZ ANA"}, {"TEL", "944111111"}});
        for (const auto &[p, v] : domicilio)
            if (QString(p) != "RES_ESP")
                e.poner(*datos->Item("OTROSDATOS").as<Coleccion>(), "OTROSDATOS", QStringLiteral("PJTE_") + p,
                        QString::fromUtf8(v));
        poner("OTROSDATOS", {{"PJTE_FJ", "SOCIEDAD ANONIMA"}});
        // The person and declarant rows are put in by hand before the declaration that refers to
        // them is saved.
        e.otra->ejecutar(
            "INSERT INTO PERSONAS (NIF, NOM) VALUES ('A48000012', 'CONSTRUCCIONES NORTE SA');"
            "INSERT INTO DECLARANTES (NIF) VALUES ('A48000012')");
        ASSERT_TRUE(corvane::clsDeclaracion().booMEM_BAS(*datos, true, "C")) << e.cajasTexto();
    }
    // Loads the declaration again from the database into a new collection, so it tells what was
    // saved and not what datos holds at that moment.
    QString guardado(const char *propiedad) {
        corvane::clsDeclaracion clase;
        Coleccion leida;
        EXPECT_TRUE(clase.booBAS_MEM(leida, datos->Item("DECLARANTE").as<Coleccion>(), "PRUEBA")) << e.cajasTexto();
        return e.texto(*leida.Item("DECLARACION").as<Coleccion>(), propiedad);
    }

    EntornoPrograma e;
    EstadoGenerador gen;
    // Built with e in its initializer, so e has to stay declared above it.
    ColeccionPtr datos = e.conjunto({{"DECLARANTE", e.objeto("DECLARANTE")},
                                     {"DECLARACION", e.objeto("DECLARACION")},
                                     {"REPRESENTANTE", e.objeto("REPRESENTANTE")},
                                     {"OTROSDATOS", e.objeto("OTROSDATOS")}});
    int preguntas = 0;
    bool respuestaServicio = false;
};

}  // namespace

TEST_F(ResumenImpresion, NoRowsAndNoAnswersLeaveEveryMarkEmptyAndClearAnEarlierMark) {
    // Marks from an earlier run: with nothing to justify them, both must be cleared and not merely
    // left alone.
    poner("DECLARACION", {{"ANEXO_1", "X"}, {"ANEXO_6", "X"}});
    Coleccion socios, participes;
    EXPECT_TRUE(R::booMarcarAnexos(*datos, socios, participes)) << e.cajasTexto();
    EXPECT_EQ(marcas(), QStringList(6, QString()));
    EXPECT_EQ(socios.Count(), 0);
    EXPECT_EQ(participes.Count(), 0);
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(ResumenImpresion, PartnersAndParticipantsAreLoadedInRowOrderAndMarked) {
    gen.claves["S"] = {"11111111H", "22222222J", "33333333P"};
    gen.claves["P"] = {"44444444A"};
    Coleccion socios, participes;
    EXPECT_TRUE(R::booMarcarAnexos(*datos, socios, participes));
    ASSERT_EQ(socios.Count(), 3);
    QStringList nifs;
    // The query gives bare keys, so finding each one as the NIF of a full object shows that the
    // partner was built from its key.
    for (const Variant &s : socios) nifs << e.texto(*s.as<Coleccion>(), "NIF");
    EXPECT_EQ(nifs, (QStringList{"11111111H", "22222222J", "33333333P"}));
    EXPECT_EQ(participes.Count(), 1);
    EXPECT_EQ(marca(1), "X");
    EXPECT_EQ(marca(2), "X");
}

TEST_F(ResumenImpresion, ActivitiesAbroadCountOnlyTheListThatFitsTheDeclarant) {
    struct Caso {
        const char *nombre;
        Valores declaracion;
        QStringList actividades, entidades;
        const char *esperado;
    };
    // PER_SOC or PF_MIEMBRO switches the list that counts from activities to entities. The second
    // case has an activity, but PER_SOC is 'S' and there are no entities, so annex 4 stays empty;
    // the last has an entity but neither mark, and stays empty as well.
    const Caso casos[] = {
        {"actividades de una persona", {}, {"165940"}, {}, "X"},
        {"PER_SOC con filas solo de actividades", {{"PER_SOC", "S"}}, {"165940"}, {}, ""},
        {"PER_SOC con entidades", {{"PER_SOC", "S"}}, {}, {"E48000038"}, "X"},
        {"PF_MIEMBRO con entidades", {{"PF_MIEMBRO", "S"}}, {}, {"E48000038"}, "X"},
        {"entidades solo, sin las marcas", {}, {}, {"E48000038"}, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        // All cases use the same declaration, so both marks are put back first; an 'S' from the
        // case before would choose the wrong list.
        poner("DECLARACION", {{"PER_SOC", "_"}, {"PF_MIEMBRO", "_"}});
        poner("DECLARACION", c.declaracion);
        gen.claves["A"] = c.actividades;
        gen.claves["E"] = c.entidades;
        Coleccion socios, participes;
        EXPECT_TRUE(R::booMarcarAnexos(*datos, socios, participes));
        EXPECT_EQ(marca(4), c.esperado);
    }
}

TEST_F(ResumenImpresion, IntraCommunityAnnexByItsThreeGroups) {
    struct Caso {
        Valores declaracion;
        const char *esperado;
    };
    // An answer of 'N' can be enough: G_PAIS_14 and E_BIENES_LIM give the mark with it. The _DES
    // properties tried here don't, nor do G_PAIS_15, G_PAIS_20 and G_PAIS_24_REV even when
    // answered together, while IVA_ALTA_RINTRA with 'N' gives none.
    const Caso casos[] = {
        {{{"G_PAIS_14", "N"}}, "X"},
        {{{"G_PAIS_01", "S"}}, "X"},
        {{{"G_PAIS_01_REV", "S"}}, "X"},
        {{{"G_PAIS_01_DES", "N"}}, ""},
        {{{"G_PAIS_15", "S"}, {"G_PAIS_20", "N"}, {"G_PAIS_24_REV", "S"}}, ""},
        {{{"E_BIENES_LIM", "N"}}, "X"},
        {{{"E_BIENES_DES", "N"}}, ""},
        {{{"E_BIENES_REV", "S"}}, "X"},
        {{{"RG_IVA_OPC_SUJ", "N"}}, "X"},
        {{{"SUP_LIM_ECUS", "S"}}, "X"},
        {{{"IVA_BAJA_RINTRA", "S"}}, "X"},
        {{{"IVA_ALTA_RINTRA", "N"}}, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.declaracion.front().first);
        // A new declaration for each case, because one answer left over from the case before could
        // give the mark by itself.
        datos->Remove("DECLARACION");
        datos->Add(Variant(e.objeto("DECLARACION")), "DECLARACION");
        poner("DECLARACION", c.declaracion);
        Coleccion socios, participes;
        EXPECT_TRUE(R::booMarcarAnexos(*datos, socios, participes)) << e.cajasTexto();
        EXPECT_EQ(marca(5), c.esperado);
    }
}

TEST_F(ResumenImpresion, ChangeOfAddressAndExportersMarks) {
    struct Caso {
        const char *nombre;
        Valores declaracion;
        int anexo;
        const char *esperado;
    };
    // Each case looks at one annex only. IVA_ALTA_REXP is 'S' in the fourth, but the account with
    // it is not valid, so annex 3 stays empty; IVA_BAJA_REXP in the fifth needs no account.
    const Caso casos[] = {
        {"observaciones solas", {{"OBSERVACIONES", "VARIAS"}}, 6, "X"},
        // Nothing of them would print.
        {"observaciones en blanco", {{"OBSERVACIONES", " \r\n \r\n"}}, 6, ""},
        {"domicilio nuevo", {{"DN_SIG_2", "CL"}}, 6, "X"},
        {"exportador con cuenta no valida",
         {{"IVA_ALTA_REXP", "S"}, {"CODENT", "2095"}, {"CODSUC", "0001"}, {"DIGCON", "99"}, {"NUMCTA", "1234567890"}},
         3,
         ""},
        {"baja en el registro de exportadores", {{"IVA_BAJA_REXP", "S"}}, 3, "X"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        datos->Remove("DECLARACION");
        datos->Add(Variant(e.objeto("DECLARACION")), "DECLARACION");
        poner("DECLARACION", c.declaracion);
        Coleccion socios, participes;
        EXPECT_TRUE(R::booMarcarAnexos(*datos, socios, participes)) << e.cajasTexto();
        EXPECT_EQ(marca(c.anexo), c.esperado);
    }
}

TEST_F(ResumenImpresion, AFailureWhileDecidingStopsThePrintInsteadOfMarking) {
    // The declaration has to pass the final validation, otherwise the sequence would end there and
    // never reach the query that throws.
    declaracionValida();
    gen.lanzar = true;
    R::ImprimirDeclaracion(*datos, false, "C", "Resumen: PRUEBA");
    ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    EXPECT_EQ(e.cajas->last().title, "Marcar Anexos");
    EXPECT_TRUE(gen.impresiones.empty());
    // Annexes 3 to 6 must not be marked, so the exception is not taken as a reason to mark.
    for (int n = 3; n <= 6; ++n) EXPECT_NE(marca(n), "X");
}

TEST_F(ResumenImpresion, AValidDeclarationIsPrintedAndOnlyAnInternetFileAsksForTheService) {
    struct Caso {
        bool internet, respuesta, cancelado;
        int preguntas;
    };
    // The question needs all three: an internet file, a successful print and no cancellation. With
    // internet, success and cancelled the count stays 0, and a failed print gives 0 too.
    const Caso casos[] = {
        {false, true, false, 0},
        {true, true, false, 1},
        {true, true, true, 0},
        {true, false, false, 0},
    };
    declaracionValida();
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.internet << c.respuesta << c.cancelado);
        gen.impresiones.clear();
        gen.respuesta = c.respuesta;
        gen.cancelado = c.cancelado;
        // Set back for each case, as the fixture's counter would otherwise add up over the loop.
        preguntas = 0;
        int focos = 0;
        R::ImprimirDeclaracion(*datos, c.internet, "E", "Resumen: PRUEBA", [&] { ++focos; });
        // Holds for the failed and the cancelled print as well: the sequence opens no box of its
        // own for them.
        EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
        ASSERT_EQ(gen.impresiones.size(), 1u);
        EXPECT_EQ(gen.impresiones[0].idioma, "E");
        EXPECT_EQ(gen.impresiones[0].internet, c.internet);
        EXPECT_EQ(preguntas, c.preguntas);
        // The callback runs once for each declined question and not at all when nothing was asked.
        EXPECT_EQ(focos, c.preguntas);  // the prompt was declined
    }
}

TEST_F(ResumenImpresion, OkEmptiesTheReportedSectionAndSavesCancelAtTheNextEnds) {
    declaracionValida();
    // Two errors, set only in memory after the valid declaration was stored. They are reported one
    // at a time, VAL 16 first and VAL 21 after it.
    poner("DECLARACION", {{"IRPF_EDMS_OPC", "S"}, {"NR_OBL", "S"}});
    // Answers are used in order: OK empties the first section, saves and validates again, and
    // Cancel at the second error ends the sequence.
    e.cajas->script({platform::Answer::OK, platform::Answer::Cancel});
    R::ImprimirDeclaracion(*datos, false, "C", "Resumen: PRUEBA");
    ASSERT_EQ(e.cajas->count(), 2) << e.cajasTexto();
    const QString val16 = G::objGestorMensajes->strMensaje("VAL", 16, "C");
    EXPECT_EQ(e.cajas->boxes()[0].text, val16);
    EXPECT_EQ(e.cajas->boxes()[0].title, "Resumen: PRUEBA");
    EXPECT_EQ(e.cajas->boxes()[1].text, G::objGestorMensajes->strMensaje("VAL", 21, "C"));
    EXPECT_TRUE(gen.impresiones.empty());
    EXPECT_NE(guardado("IRPF_EDMS_OPC"), "S");
    // Still 'S' in the database though the first save, in declaracionValida(), didn't have it: the
    // save after OK wrote the whole declaration, including the error not yet settled.
    EXPECT_EQ(guardado("NR_OBL"), "S");
    EXPECT_EQ(guardado("ANEXO_1"), "");
}

TEST_F(ResumenImpresion, AnotherErrorIsShownAsAWarningTitledWithTheSummary) {
    declaracionValida();
    // Replaces the 'N' of the valid declaration, so this is the one thing wrong with it.
    poner("DECLARACION", {{"GRAN_EMP", "_"}});
    // Asked for as an internet file, so the count of 0 questions below comes from the error and
    // not from printing on paper.
    R::ImprimirDeclaracion(*datos, true, "C", "Resumen: PRUEBA");
    ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    EXPECT_EQ(e.cajas->last().title, "Resumen: PRUEBA");
    EXPECT_EQ(e.cajas->last().icon, platform::Icon::Warning);
    EXPECT_TRUE(gen.impresiones.empty());
    EXPECT_EQ(preguntas, 0);
}

TEST_F(ResumenImpresion, AFailedSaveEndsTheSequenceBeforeAnythingIsPrinted) {
    declaracionValida();
    // The declaration's rows can no longer be written.
    e.otra->ejecutar(
        "CREATE TRIGGER no_update BEFORE UPDATE ON DECLARACIONES BEGIN "
        "SELECT RAISE(ABORT, 'locked'); END");
    // The trigger is created after the first save and aborts updates to DECLARACIONES, so the
    // declaration is valid and it is the save within the print sequence that fails.
    R::ImprimirDeclaracion(*datos, false, "C", "Resumen: PRUEBA");
    EXPECT_TRUE(gen.impresiones.empty());
    EXPECT_GE(e.cajas->count(), 1);
}

TEST_F(ResumenImpresion, WithoutAPrintGeneratorNothingIsMarkedAndABoxSaysSo) {
    corvane::InstalarFabricaGeneradorImpresion({});
    // With a generator these remarks would mark annex 6, so the call has something to decide and
    // its false is due to the missing generator.
    poner("DECLARACION", {{"OBSERVACIONES", "VARIAS"}});
    Coleccion socios, participes;
    EXPECT_FALSE(R::booMarcarAnexos(*datos, socios, participes));
    ASSERT_EQ(e.cajas->count(), 1);
    EXPECT_EQ(e.cajas->last().title, "Marcar Anexos");
}

namespace {

// The print options accepted at once, for the real hand-off.
class OpcionesAceptadas : public corvane::DialogosImpresion {
public:
    // Handed back under FIN as the path of the filing file; the fixture sets it once its temporary
    // folder exists.
    QString fin;
    int pedidas = 0;
    bool booPedirOpciones(const QString &, bool, bool, QHash<QString, QString> &p_Opciones) override {
        ++pedidas;
        const QHash<QString, QString> respuesta{{"LOC", "SORIA"}, {"FEC", "01/02/2005"},    {"INT", "1"}, {"ADM", "1"},
                                                {"IMP", "PDF"},   {"CAL", "ADMINISTRADOR"}, {"FIN", fin}};
        // Adds the answers to the caller's options, replacing those with the same key and keeping
        // the others.
        for (auto it = respuesta.begin(); it != respuesta.end(); ++it) p_Opciones.insert(it.key(), it.value());
        return true;
    }
    void MostrarFicheroErrores(const QString &, const QString &) override { ++vistos; }
    int vistos = 0;
};

// The summary over the installed adapter and the stand-in print module.
class ResumenImpresionReal : public ResumenImpresion {
protected:
    ResumenImpresionReal() {
        // Set before anything is printed, so the run's data file is made inside this test's own
        // folder.
        temporal.emplace("TMPDIR", tmp.path());
        // The base constructor has already installed the double, so this has to come after it to
        // take its place.
        corvane::InstalarGeneradorImpresionAdaptador();
        const QDir programa(G::strCarpetaPrograma());
        QFile::copy(stagedFile("MODIMP/_PRN/F_LOG.TXT"), programa.filePath("MODIMP/_PRN/F_LOG.TXT"));
        // A copy: the stand-in reads its orders beside its own file.
        QFile::copy(QStringLiteral(CORVANE_QUENSORA_SUSTITUTO), programa.filePath("MODIMP/Quensora"));
        dialogos->fin = copia.filePath("Internet/2005.036");
        corvane::setDialogosImpresion(dialogos);
        const QString errores = copia.filePath("ERRORES_DADOS.TXT");
        QFile f(errores);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // The widths -20 and -80 pad on the right: PRUEBA takes 6 places and 14 spaces follow,
        // which keeps the columns of the line fixed.
        f.write(platform::toAnsi(QStringLiteral("00001 %1 098 MEN   %2")
                                     .arg(QStringLiteral("PRUEBA"), -20)
                                     .arg(QStringLiteral("PROCESADA"), -80)) +
                "\r\n");
        // Closed here so that the line is on disk before the print module, a separate program,
        // reads it.
        f.close();
        sustituto("Copia", copia.path());
        sustituto("Errores", errores);
        sustituto("Internet", "S");
        // An office's own filing key: the placeholder's notice is not this
        // test's matter.
        printing::clsQrtMD5::setFicheroAjustes(tmp.filePath("QUENSORA.INI"));
        platform::writeIniString(tmp.filePath("QUENSORA.INI"), "MD5", "CLAVE", "clave de la oficina");
    }
    // Runs before the base destructor and before the temporary folders are deleted, so neither
    // TMPDIR nor the settings path is left pointing at a folder that is gone.
    ~ResumenImpresionReal() override {
        corvane::setDialogosImpresion({});
        temporal.reset();
        printing::clsQrtMD5::setFicheroAjustes({});
    }
    void sustituto(const char *entrada, const QString &valor) {
        platform::writeIniString(QDir(G::strCarpetaPrograma()).filePath("MODIMP/SUSTITUTO.INI"), "Sustituto",
                                 QString::fromLatin1(entrada), valor);
    }
    // A file that is missing or can't be opened gives empty bytes, so the check on its content
    // fails in the ordinary way.
    QByteArray copiado(const char *nombre) {
        QFile f(copia.filePath(QString::fromLatin1(nombre)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir tmp;
    QTemporaryDir copia;
    // Optional because it is filled in the constructor body and reset by hand in the destructor.
    std::optional<testing_support::ScopedEnv> temporal;  // TMPDIR, put back after
    std::shared_ptr<OpcionesAceptadas> dialogos = std::make_shared<OpcionesAceptadas>();
};

}  // namespace

TEST_F(ResumenImpresionReal, TheSummaryPrintsThroughTheRealHandOffToThePrintModule) {
    declaracionValida();
    // Runs the whole chain: the summary, the adapter, the options dialog, the data file and the
    // started module. An empty box list and no error file shown mean that each step reported
    // success.
    R::ImprimirDeclaracion(*datos, true, "C", "Resumen: PRUEBA");
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
    EXPECT_EQ(dialogos->pedidas, 1);
    EXPECT_EQ(dialogos->vistos, 0);
    // The print module was started with the run's data file, which holds
    // the declaration's records from the first one on.
    const QString datosRuta =
        platform::readIniString(copia.filePath("PARAMETROS.TXT"), "Parametros", "FICHERODATOS", {});
    EXPECT_TRUE(datosRuta.startsWith(common::clsFicTemporal().strGetTempPath() + "QRT")) << datosRuta.toStdString();
    EXPECT_TRUE(copiado("DATOS.TXT").startsWith("R01"));
    EXPECT_TRUE(copiado("DATOS.TXT").contains("A48000012"));
    // The call succeeded and was not cancelled: the online service was
    // offered, and the filing file is there.
    EXPECT_EQ(preguntas, 1);
    EXPECT_TRUE(QFile::exists(dialogos->fin));
}
