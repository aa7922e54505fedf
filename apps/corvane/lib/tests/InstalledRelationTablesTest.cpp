// The installed relation tables: they compile without a box, every name is
// a box of the declaration (or a screen), the tables agree with each other
// as the main window and the form-037 screen need, and the form-037 rule
// engines report their pairs.

#include "corvane/lib/Corva_MAIN.h"
#include "corvane/lib/FuncConversionYColecciones.h"
#include "corvane/lib/VarGlobal.h"

#include "core/Coleccion.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "testing/CarpetasInstaladas.h"
#include "testing/RecordingMessageBoxes.h"
#include "validation/clsGestorValidar036.h"
#include "validation/clsGestorValidar037.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace FCC = corvane::FuncConversionYColecciones;
namespace G = corvane::VarGlobal;
using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
using testing_support::ScopedRecordingBoxes;

namespace {

// Checks the installed .TAB relation tables against the reference database, against each other and
// through the code that uses them. The fixture loads five tables once for the whole suite and
// builds an empty declaration from the database; the tests then only read them. A loaded table is
// a collection in which "RELACION" lists the names and each name has an entry with the names
// related to it, which is what declared() and related() unpack. One test hands the form-037 tables
// to a validator and runs its two engines. The last works without the fixture, on global
// validators and a copied folder with a file left out.
QString staged(const char *f) {
    return QDir(testing_support::carpetaPrograma(CORVANE_STAGE_DIR)).filePath(QString::fromUtf8(f));
}

QStringList declared(const Coleccion &table) {
    QStringList out;
    for (const Variant &n : *table.Item("RELACION").as<Coleccion>()) out << n.toString();
    return out;
}
// The list keeps the table's order, and that matters: the page test takes the first entry as the
// screen where the rules look for a box.
QStringList related(const Coleccion &table, const QString &box) {
    QStringList out;
    for (const Variant &n : *table.Item(box).as<Coleccion>()) out << n.toString();
    return out;
}

class InstalledTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        tables = new Coleccion;
        // The recorder stays in place until the end of the set-up, but loadBoxes is taken before
        // the database is opened, so it counts the boxes of the table load alone.
        ScopedRecordingBoxes boxes;
        for (const char *name : {"INC_036", "INC_037", "OBL_036", "OBL_037", "PAN_036"})
            FCC::booAgregarTablaRelaciones(staged("_TAB/") + name + ".TAB", name, *tables);
        loadBoxes = boxes->count();
        database::clsInterfazAlmacDAO36 reference;
        // If the database does not open, objects and declaration stay null, and the tests that
        // need them stop at their ASSERT_TRUE.
        if (reference.booConectar(staged("CorvaR05.MDB"), false, true)) {
            objects = std::make_shared<objects::clsgestorObjetos>();
            objects->booCargarGestorObjetos(reference);
            declaration = Coleccion::create();
            objects->booCrearObjeto("DECLARACION", *declaration);
        }
    }
    static void TearDownTestSuite() {
        delete tables;
        objects.reset();
        declaration.reset();
    }
    static const Coleccion &table(const char *name) { return *tables->Item(name).as<Coleccion>(); }

    static inline Coleccion *tables = nullptr;
    // The value -1 keeps "not loaded yet" apart from "loaded without a box", which is 0.
    static inline int loadBoxes = -1;
    static inline std::shared_ptr<objects::clsgestorObjetos> objects;
    static inline ColeccionPtr declaration;
};

}  // namespace

TEST_F(InstalledTables, EveryFileCompilesWithoutABox) {
    EXPECT_EQ(loadBoxes, 0);
    // The results of the single loads are not looked at in the set-up; a table that was not added
    // shows here as a count below 5.
    EXPECT_EQ(tables->Count(), 5);
}

TEST_F(InstalledTables, EveryBoxIsAPropertyOfTheDeclaration) {
    ASSERT_TRUE(declaration);
    // PAN_036 declares screens beside boxes. Names that begin with "F_" are screens and have no
    // property in the declaration, so they are skipped.
    for (const char *name : {"INC_036", "INC_037", "OBL_036", "OBL_037", "PAN_036"})
        for (const QString &box : declared(table(name)))
            if (!box.startsWith("F_")) {
                EXPECT_TRUE(declaration->Contains(box)) << name << " " << box.toStdString();
            }
}

TEST_F(InstalledTables, TheCompanionTablesDeclareEveryIncompatibleBoxAndEveryCompanionHasAnIncompatibleBox) {
    for (auto [inc, obl] : {std::pair{"INC_036", "OBL_036"}, std::pair{"INC_037", "OBL_037"}}) {
        const QStringList companions = declared(table(obl));
        // Being declared is enough here: a box without companions still needs its entry in the
        // companion table, with an empty list.
        for (const QString &box : declared(table(inc)))
            EXPECT_TRUE(companions.contains(box)) << obl << " " << box.toStdString();
        // Companions are set only while a yes-answered box's incompatible
        // boxes are walked.
        for (const QString &box : companions)
            if (!related(table(obl), box).isEmpty()) {
                EXPECT_FALSE(related(table(inc), box).isEmpty()) << inc << " " << box.toStdString();
            }
        // A companion is never incompatible with the box that obliges it.
        for (const QString &box : companions)
            for (const QString &c : related(table(obl), box))
                EXPECT_FALSE(related(table(inc), box).contains(c)) << box.toStdString() << " " << c.toStdString();
    }
}

TEST_F(InstalledTables, ThePageTablePlacesEveryBoxTheRulesTouchOnADeclaredScreen) {
    const Coleccion &pan = table("PAN_036");
    // A set, because the two tables and the list below name some boxes more than once.
    QSet<QString> boxes;
    for (const char *name : {"INC_036", "OBL_036"})
        for (const QString &b : declared(table(name))) boxes << b;
    // What the causes page rules and the heading rules hand to HabilitarControl.
    for (const char *b : {"SOL_NIF", "SOL_NIF_EXTR", "SOL_NIF_RS", "SOL_NIF_DOM", "COM_CAM_DOM", "MOD_RENTA", "MOD_SOC",
                          "MOD_REN_NORES", "MOD_REL", "IVA_RMBG_OPC", "IVA_RMBG_REN", "IVA_RAV_OPC", "IVA_RAV_REN",
                          "IVA_REQ", "IVA_AGP", "IVA_RS"})
        boxes << b;
    const QStringList names = declared(pan);
    for (const QString &b : boxes) {
        // This has to stop the test: related() looks the box up in the page table, and an
        // undeclared one has no list to read.
        ASSERT_TRUE(names.contains(b)) << b.toStdString();
        // A box shown on two pages lists both; the first is where the rules
        // look for it.
        const QStringList screen = related(pan, b);
        ASSERT_GE(screen.size(), 1) << b.toStdString();
        for (const QString &s : screen) EXPECT_TRUE(s.startsWith("F_") && names.contains(s)) << b.toStdString();
    }
    // Three fixed samples guard the order of the lists, which the loop above does not check.
    EXPECT_EQ(related(pan, "IVA_RS").first(), "F_IVA2");
    EXPECT_EQ(related(pan, "IRPF_EDMS_OPC").first(), "F_IRPF");
    EXPECT_EQ(related(pan, "MOD_RENTA").first(), "F_CAUSA");
    // Screens relate to nothing.
    for (const QString &n : names)
        if (n.startsWith("F_")) {
            // A screen needs an entry of its own as well, though an empty one, since related()
            // reads it.
            EXPECT_TRUE(related(pan, n).isEmpty()) << n.toStdString();
        }
}

// If one box lists another, the other must list it back. The form-037 test below depends on this:
// it expects the same pair reported from both ends.
TEST_F(InstalledTables, TheIncompatibilityTablesAreSymmetric) {
    for (const char *inc : {"INC_036", "INC_037"})
        for (const QString &box : declared(table(inc)))
            for (const QString &other : related(table(inc), box))
                EXPECT_TRUE(related(table(inc), other).contains(box)) << inc << " " << box.toStdString();
}

namespace {
std::vector<std::shared_ptr<messages::clsRegError>> entries(const messages::clsListaErrores &list) {
    std::vector<std::shared_ptr<messages::clsRegError>> out;
    for (const Variant &e : *list.colErrores) out.push_back(e.as<messages::clsRegError>());
    return out;
}

// The using-declarations make the two inherited engines callable from the test without changing
// what they do.
class Validator037 : public validation::clsGestorValidar037 {
public:
    using clsGestorValidarComun::booIncompatibilidades;
    using clsGestorValidarComun::booObligatorias;
};
}  // namespace

TEST_F(InstalledTables, TheForm037EnginesReportAListedPair) {
    ASSERT_TRUE(objects);
    ScopedRecordingBoxes boxes;
    Validator037 v;
    ASSERT_TRUE(v.booInicializar(objects, "DECLARANTE", "DECLARACION"));
    // The order counts: the validator is initialised, the tables are added under their keys, and
    // booEstablecerTablas then picks the two by those keys. The engines run on that choice.
    v.colTablas = Coleccion::create();
    v.colTablas->Add(tables->Item("INC_037"), "KTI_037");
    v.colTablas->Add(tables->Item("OBL_037"), "KTO_037");
    ASSERT_TRUE(v.booEstablecerTablas("KTI_037", "KTO_037"));
    auto errors = messages::clsGestorErrores::create();
    // The table names and the database path are set first because booInicializar works from them.
    errors->strTablaErrores = "LISTA_ERRORES";
    errors->strTablaMaestroObjetos = "MAESTRO_OBJETOS";
    errors->strTablaObjetos = "OBJETOS";
    errors->strBDL = staged("CorvaR05.MDB");
    ASSERT_TRUE(errors->booInicializar());

    Coleccion decl;
    ASSERT_TRUE(objects->booCrearObjeto("DECLARACION", decl));
    // Two boxes that exclude each other are both answered yes, and a companion is answered no, so
    // one declaration gives work to both engines.
    objects->booAsignarValor("DECLARACION", "IRPF_EDMS_OPC", QString("S"), decl);
    objects->booAsignarValor("DECLARACION", "IRPF_EDMS_REV", QString("S"), decl);
    objects->booAsignarValor("DECLARACION", "IRPF_RN_EDS", QString("N"), decl);
    auto list = errors->objCrearListaErrores();
    EXPECT_FALSE(v.booIncompatibilidades(decl, *list, "DECLARACION"));
    QStringList found;
    for (const auto &e : entries(*list))
        found << QString::number(e->lngCodigo) + " " + e->objCampo->strNombre + " " + e->objCampoAdicional->strNombre;
    // The one pair gives two errors with code 10, one from each box, with the other as the
    // additional field.
    EXPECT_EQ(found, QStringList({"10 IRPF_EDMS_OPC IRPF_EDMS_REV", "10 IRPF_EDMS_REV IRPF_EDMS_OPC"}));

    // A fresh list keeps the two errors above out of the count of companions.
    auto companions = errors->objCrearListaErrores();
    EXPECT_FALSE(v.booObligatorias(decl, *companions, "DECLARACION"));
    ASSERT_EQ(entries(*companions).size(), 1u);
    EXPECT_EQ(entries(*companions)[0]->lngCodigo, 11);
    // The additional field names the companion that is not answered yes.
    EXPECT_EQ(entries(*companions)[0]->objCampoAdicional->strNombre, "IRPF_RN_EDS");
    EXPECT_EQ(boxes->count(), 0);
}

TEST(RelationTablesLoad, AMissingFileStopsTheLoadAfterTheTablesBeforeIt) {
    QTemporaryDir tmp;
    QDir().mkpath(tmp.filePath("_TAB"));
    // INC_037 is the one left out. It sits between tables that do exist, so the test can tell
    // stopping from skipping.
    for (const char *f : {"INC_036", "OBL_036", "OBL_037", "PAN_036"})
        ASSERT_TRUE(QFile::copy(staged("_TAB/") + f + ".TAB", tmp.filePath("_TAB/") + f + ".TAB"));
    G::setCarpetaPrograma(tmp.path());
    G::objValidador036 = std::make_shared<validation::clsGestorValidar036>();
    G::objValidador037 = std::make_shared<validation::clsGestorValidar037>();
    G::objValidador036->colTablas = Coleccion::create();
    G::objValidador037->colTablas = Coleccion::create();
    {
        ScopedRecordingBoxes boxes;
        EXPECT_FALSE(corvane::Corva_MAIN::booCargarTablasRelaciones());
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().title, "Carga Tabla Relaciones");
    }
    // INC_036 was loaded, then INC_037 failed. OBL_036 is present in the folder but was not
    // reached, so the count is 1 and not 3.
    EXPECT_EQ(G::objValidador036->colTablas->Count(), 1);
    EXPECT_TRUE(G::objValidador036->colTablas->Contains("KTI_036"));
    EXPECT_EQ(G::objValidador037->colTablas->Count(), 0);

    QFile::copy(staged("_TAB/INC_037.TAB"), tmp.filePath("_TAB/INC_037.TAB"));
    // The failed run left "KTI_036" in this collection, so it is replaced before the second load.
    // The form-037 collection is still empty and can be used again.
    G::objValidador036->colTablas = Coleccion::create();
    EXPECT_TRUE(corvane::Corva_MAIN::booCargarTablasRelaciones());
    EXPECT_EQ(G::objValidador036->colTablas->Count(), 3);
    EXPECT_EQ(G::objValidador037->colTablas->Count(), 2);
    corvane::Corva_MAIN::LiberarObjetos();
    // The program folder is global and points into tmp, which is deleted when the test ends.
    G::setCarpetaPrograma(QString());
}
