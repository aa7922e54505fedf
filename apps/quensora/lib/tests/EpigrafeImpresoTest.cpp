// An ordinary activity heading, picked from the installed heading table as
// the main program's chooser gives it, passes the print module's checks and
// prints its code on both models' pages and in their barcodes.
#include "ImpresionCompleta.h"

#include "testing/CarpetasInstaladas.h"
#include "testing/EpigrafesNuevoUsuario.h"

#include "database/clsInterfazAlmacDAO36.h"
#include "validation/clsEpigrafes.h"
#include "validation/clsGestorValidar036.h"
#include "validation/clsGestorValidar037.h"

#include <memory>

using namespace quensora_pruebas;

namespace epigrafes_usuario {
// A heading case is named by its code.
void PrintTo(const EpigrafeBuscado &e, std::ostream *os) { *os << e.codigo; }
}  // namespace epigrafes_usuario

namespace {

// What the chooser hands on for a heading: its code shown and printed, and
// its short Spanish description, from the store the main program builds
// out of the staged reference database.
struct Elegido {
    QString epiPan, descripcion;
};

Elegido elegir(const QString &p_strModelo, int32_t p_lngCodigo) {
    database::clsInterfazAlmacDAO36 bd;
    EXPECT_TRUE(bd.booConectar((testing_support::carpetaPrograma(CORVANE_STAGE_DIR) + QStringLiteral("/CorvaR05.MDB")),
                               false, true));
    core::Coleccion filas;
    EXPECT_TRUE(bd.booRecuperarDatosSQL(
        QStringLiteral("SELECT CODIGO, EPI_PAN, TXT_CAS, TXT_EUS, TXT_CAS_EXT, TXT_EUS_EXT, IVA_SIM, IVA_AGR, "
                       "REN_MOD, IVA_COM_MIN, PROPIO, EXENTO_IVA FROM LISTA_EPIGRAFES ORDER BY CODIGO"),
        filas));
    // Each model's chooser lists its own manager's store.
    std::unique_ptr<validation::clsGestorValidarComun> gestor;
    if (p_strModelo == QStringLiteral("037"))
        gestor = std::make_unique<validation::clsGestorValidar037>();
    else
        gestor = std::make_unique<validation::clsGestorValidar036>();
    EXPECT_TRUE(gestor->booAlmacenarEpigrafes(filas));
    validation::clsEpigrafes lector;
    lector.colEpigrafes(gestor->colTablas->Item(QStringLiteral("EPIGRAFES")).as<core::Coleccion>());
    if (!lector.booPropiedadesEpigrafe(p_lngCodigo)) {
        ADD_FAILURE() << p_lngCodigo << " is not in the heading table";
        return {};
    }
    return {lector.strEpiPan(), lector.strDescripcion()};
}

class EpigrafeImpreso : public ImpresionCompleta {
protected:
    // A natural person's new declaration of the form with the heading as
    // its chooser handed it on, printed.
    std::vector<Item> imprimir(const QString &modelo, const QString &codigo, const Elegido &e) {
        return ejecutar({
            reg(QStringLiteral("R01"), {{"MODELO", modelo},
                                        {"EJERCICIO", QStringLiteral("2005")},
                                        {"NOMBRE_DECLARACION", QStringLiteral("ALTA")}}),
            reg(QStringLiteral("R04")),
            reg(QStringLiteral("R05"),
                {{"NIF", QStringLiteral("12345678Z")}, {"NOM", QStringLiteral("IBARRA ETXEBERRIA JON")}}),
            reg(QStringLiteral("R06"), {{"EPI_COD", codigo}, {"EPI_PAN", e.epiPan}, {"EPI_DES", e.descripcion}}),
        });
    }
};

TEST_F(EpigrafeImpreso, AnOrdinaryHeadingOfANaturalPersonPassesTheChecksAndPrintsItsCode) {
    struct Caso {
        const char *modelo;
        int32_t codigo;
        int documentos;  // form 036: the administration's and the taxpayer's; form 037: one of both pages
    };
    const Caso casos[] = {
        {"036", 101100, 2},  // section 1, business activities
        {"036", 301100, 2},  // section 3, artistic activities
        {"037", 165940, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.modelo) + " " + std::to_string(c.codigo));
        const QString codigo = QString::number(c.codigo);
        const Elegido e = elegir(QString::fromLatin1(c.modelo), c.codigo);
        EXPECT_EQ(e.epiPan, codigo) << "a heading's printed code is its six-digit code";
        ASSERT_FALSE(e.descripcion.isEmpty());

        for (const QString &d : documentos()) QFile::remove(d);
        boxes->clear();
        const auto items = imprimir(QString::fromLatin1(c.modelo), codigo, e);
        ASSERT_EQ(items.size(), 1u) << items.front();
        EXPECT_EQ(items[0].codigo, QStringLiteral("098")) << "no finding on the heading: " << items[0];
        EXPECT_TRUE(resultado);
        for (const auto &b : boxes->boxes()) ADD_FAILURE() << b.title << ": " << b.text;

        const QStringList pdfs = documentos();
        ASSERT_EQ(pdfs.size(), c.documentos);
        for (const QString &d : pdfs) {
            const QString t = texto(d);
            EXPECT_TRUE(t.contains(codigo)) << d.toStdString() << "\n" << t.toStdString();
            EXPECT_TRUE(t.contains(e.descripcion)) << d.toStdString();
        }
        // The administration's copy carries the code in its barcode.
        const QString administracion = copiaAdministracion();
        ASSERT_FALSE(administracion.isEmpty()) << pdfs.join(u' ').toStdString();
        const QByteArray barras = registrosCodigoBarras(administracion).join('\n');
        EXPECT_TRUE(barras.contains(codigo.toLatin1())) << barras.toStdString();
    }
}

// The headings a new user looks for first each print on both copies of a
// form-036 declaration with their code and description; one test a
// heading, each a whole print run read back.
class EpigrafeBuscadoImpreso : public EpigrafeImpreso,
                               public ::testing::WithParamInterface<epigrafes_usuario::EpigrafeBuscado> {};

TEST_P(EpigrafeBuscadoImpreso, PrintsOnBothCopies) {
    const QString codigo = QString::number(GetParam().codigo);
    const Elegido e = elegir(QStringLiteral("036"), GetParam().codigo);
    ASSERT_EQ(e.epiPan, codigo);
    const auto items = imprimir(QStringLiteral("036"), codigo, e);
    ASSERT_EQ(items.size(), 1u) << items.front();
    EXPECT_EQ(items[0].codigo, QStringLiteral("098")) << "no finding on the heading: " << items[0];
    for (const auto &c : boxes->boxes()) ADD_FAILURE() << c.title << ": " << c.text;
    const QStringList pdfs = documentos();
    ASSERT_EQ(pdfs.size(), 2) << "the administration's and the taxpayer's copies";
    for (const QString &d : pdfs) {
        const QString t = texto(d);
        EXPECT_TRUE(t.contains(codigo)) << d.toStdString();
        EXPECT_TRUE(t.contains(e.descripcion)) << d.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(NuevoUsuario, EpigrafeBuscadoImpreso,
                         ::testing::ValuesIn(epigrafes_usuario::kEpigrafesBuscados),
                         [](const auto &caso) { return std::to_string(caso.param.codigo); });

}  // namespace
