// The installed companion table against the final validation: for every
// row of OBL_036, a declaration built as the screens let the user answer its
// box (the declarant, heading and causes the box's page needs), answered
// yes, with the main window's table rules applied as that page applies
// them, then completed as the summary completes it before a print, passes
// the final validation on paper and for internet filing, or the first error
// it gets names a box the user can still change: one that some screen other
// than the causes page shows (the causes page is read-only once saved).

#include "corvane/lib/FuncConversionYColecciones.h"
#include "corvane/lib/clsReglasHabilitacion.h"

#include "database/clsInterfazAlmacDAO36.h"
#include "testing/CarpetasInstaladas.h"
#include "validation/tests/Declaraciones.h"

#include <QDir>
#include <gtest/gtest.h>

#include <map>

namespace {

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
using namespace validation_test;

namespace FCC = corvane::FuncConversionYColecciones;

QString staged(const QString &f) { return QDir(testing_support::carpetaPrograma(CORVANE_STAGE_DIR)).filePath(f); }

// A screen that binds every box: the rules find each control they ask for.
class Pantalla : public corvane::PantallaReglas {
public:
    explicit Pantalla(QString nombre) : m_nombre(std::move(nombre)) {}
    QString strNombre() const override { return m_nombre; }
    bool booPonerHabilitado(const QString &, bool) override { return true; }
    int intEtiquetasPartida() const override { return 0; }
    QString strTagEtiqueta(int) const override { return {}; }
    void PonerTextoEtiqueta(int, const QString &) override {}

private:
    QString m_nombre;
};

// How the screens let a box be answered yes: the declarant, the activity
// heading (the first of the reference tariff whose code begins so and, when
// asked, that allows income modules) and the answers its page needs first,
// the causes among them; and the annex marks the summary then sets.
struct Preparacion {
    Titular titular;
    QString prefijoEpigrafe = QStringLiteral("1651");
    bool modulos = false;
    Valores valores = {};
};

// A registration in the census with the request to join the register of
// intra-community operators (cause 16), the only cause besides 27 that opens
// the register boxes of the first VAT page.
const Valores kAltaOperadorIntracomunitario = {
    {"SOL_ALT_CEN", "S"}, {"COND_EMP", "S"}, {"SOL_ALT_OP_INTR", "S"}, {"ANEXO_5", "X"}};
// A request to join or leave the exporters register (cause 26), a
// modification with its date.
const Valores kRegistroExportadores = {{"SOL_REG_EXP", "S"}, {"MOD_FECHA", "01/03/2005"}, {"ANEXO_3", "X"}};
const Valores kEntidadExenta = {{"SOC_OBL_DEC", "S"}, {"SOC_ENT_EXN", "S"}};

const std::map<QString, Preparacion> &preparaciones() {
    static const std::map<QString, Preparacion> p = {
        {"IRPF_EDMS_OPC", {Titular::PersonaFisica}},
        {"IRPF_EOBJ_OPC", {Titular::PersonaFisica, QStringLiteral("1"), true}},
        {"IVA_RMBG_OPC", {Titular::PersonaFisica, QStringLiteral("1656")}},
        {"IVA_RAV_OPC", {Titular::Sociedad, QStringLiteral("1755")}},
        {"IVA_ALTA_RINTRA", {Titular::Sociedad, QStringLiteral("1651"), false, kAltaOperadorIntracomunitario}},
        {"IVA_BAJA_RINTRA", {Titular::Sociedad, QStringLiteral("1651"), false, kAltaOperadorIntracomunitario}},
        {"IVA_ALTA_REXP", {Titular::Sociedad, QStringLiteral("1651"), false, kRegistroExportadores}},
        {"IVA_BAJA_REXP", {Titular::Sociedad, QStringLiteral("1651"), false, kRegistroExportadores}},
        {"SOC_EX_TOT", {Titular::Sociedad, QStringLiteral("1651"), false, kEntidadExenta}},
        {"SOC_EX_PAR1", {Titular::Sociedad, QStringLiteral("1651"), false, kEntidadExenta}},
    };
    return p;
}

QStringList textos(const Coleccion &c) {
    QStringList out;
    for (const Variant &v : c) out << v.toString();
    return out;
}

class TablasCompaneras : public ::testing::Test {
protected:
    void SetUp() override {
        e.almacenarEpigrafes(rutaReferencia());
        e.v036.colTablas = Coleccion::create();
        for (const auto &[fichero, clave] :
             {std::pair{"INC_036", "KTI_036"}, std::pair{"OBL_036", "KTO_036"}, std::pair{"PAN_036", "KTP_036"}})
            ASSERT_TRUE(FCC::booAgregarTablaRelaciones(staged(QStringLiteral("_TAB/%1.TAB").arg(fichero)), clave,
                                                       *e.v036.colTablas));
        ASSERT_TRUE(referencia.booConectar(rutaReferencia(), false, true));
    }

    const Coleccion &tabla(const char *clave) { return *e.v036.colTablas->Item(clave).as<Coleccion>(); }

    // The screens that show a property: the page table's, and every screen
    // whose definition binds it.
    QStringList pantallasDe(const QString &propiedad) {
        QStringList out;
        if (tabla("KTP_036").Contains(propiedad)) out = textos(*tabla("KTP_036").Item(propiedad).as<Coleccion>());
        Coleccion filas;
        EXPECT_TRUE(referencia.booRecuperarDatosSQL(
            QStringLiteral("SELECT DISTINCT PANTALLA FROM INTERFACES_PAN WHERE OBJETO = 'DECLARACION' AND "
                           "PROPIEDAD = '%1' AND TIPOCONTROL <> 'LABEL'")
                .arg(propiedad),
            filas));
        for (const Variant &f : filas) out << f.as<Coleccion>()->Item(1).toString().toUpper();
        out.removeDuplicates();
        return out;
    }

    int32_t epigrafe(const Preparacion &p) {
        Coleccion filas;
        EXPECT_TRUE(referencia.booRecuperarDatosSQL(
            QStringLiteral("SELECT CODIGO FROM LISTA_EPIGRAFES WHERE CAST(CODIGO AS TEXT) LIKE '%1%' AND "
                           "CODIGO % 1000 <> 0 %2 ORDER BY CODIGO")
                .arg(p.prefijoEpigrafe, p.modulos ? QStringLiteral("AND REN_MOD = 1") : QString()),
            filas));
        return filas.isEmpty() ? 0 : filas.Item(1).as<Coleccion>()->Item(1).toString().toInt();
    }

    Entorno e{rutaReferencia()};
    std::unique_ptr<messages::clsGestorMensajes> mensajes = gestorMensajes();
    database::clsInterfazAlmacDAO36 referencia;
};

TEST_F(TablasCompaneras, EveryCompanionRowLeavesADeclarationThatPrintsOrTellsABoxTheUserCanChange) {
    corvane::clsReglasHabilitacion reglas(e.v036, *e.def.objetos);
    int filas = 0;
    for (const QString &casilla : textos(*tabla("KTO_036").Item("RELACION").as<Coleccion>())) {
        const QStringList companeras = textos(*tabla("KTO_036").Item(casilla).as<Coleccion>());
        if (companeras.isEmpty()) continue;
        ++filas;
        SCOPED_TRACE(casilla.toStdString() + " -> " + companeras.join(u',').toStdString());
        const auto caso = preparaciones().find(casilla);
        if (caso == preparaciones().end()) {
            ADD_FAILURE() << "no case says how the screens let this box be answered";
            continue;
        }
        const Preparacion &p = caso->second;
        ColeccionPtr d = declaracion036(e, p.titular);
        const int32_t codigo = epigrafe(p);
        ASSERT_GT(codigo, 0) << "no heading " << p.prefijoEpigrafe.toStdString();
        e.poner(d, "DECLARACION", "EPI_COD", codigo);
        ponerTextos(e, d, "DECLARACION", p.valores);
        e.poner(d, "DECLARACION", casilla, QStringLiteral("S"));

        // The box's page applies the tables, then the summary completes the
        // declaration before it validates it.
        const QStringList pantallas = pantallasDe(casilla);
        ASSERT_FALSE(pantallas.isEmpty());
        Pantalla pagina(pantallas.first());
        reglas.HabilitarSegunTabla(pagina, *d);
        for (const QString &c : companeras)
            EXPECT_EQ(texto(e, d, "DECLARACION", c.toLatin1().constData()), u"S") << c.toStdString() << " is set";
        e.v036.CompletarDeclaracion(*d);

        for (const bool internet : {false, true}) {
            SCOPED_TRACE(internet ? "internet" : "paper");
            auto lista = e.lista();
            int16_t mensaje = -1, seccion = -1;
            bool listaErr = false;
            Coleccion socios, participes;
            const bool bien = e.v036.booValidarDeclaracionDefinitiva(*d, mensaje, socios, participes, *lista, listaErr,
                                                                     seccion, internet, *mensajes);
            if (bien) continue;
            EXPECT_LT(seccion, 1) << "a section left to clear: " << seccion;
            const auto errores = entradas(*lista);
            ASSERT_FALSE(errores.empty());
            const Entrada &primera = errores.front();
            QStringList abiertas = pantallasDe(primera.campo);
            abiertas.removeAll(QStringLiteral("F_CAUSA"));
            EXPECT_FALSE(abiertas.isEmpty()) << "error " << primera.codigo << " on " << primera.campo.toStdString()
                                             << ", which only the causes page shows";
        }
    }
    EXPECT_GT(filas, 0);
    for (const auto &b : e.boxes->boxes()) ADD_FAILURE() << b.title.toStdString() << ": " << b.text.toStdString();
}

}  // namespace
