// Loading a declaration's records into its objects over the staged record
// formats and object definitions.
#include "PruebasQuensora.h"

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

class Carga : public ::testing::Test {
protected:
    void SetUp() override {
        almacen.strFicheroObjetos(carpetaModimp() + QStringLiteral("/_OBJ/OBJ_OBJ.TXT"));
        almacen.strFicheroPropiedades(carpetaModimp() + QStringLiteral("/_OBJ/OBJ_PRO.TXT"));
        ASSERT_TRUE(gestor.booCargarGestorObjetos(almacen));
        mensajes.strFicheroMensajes(carpetaModimp() + QStringLiteral("/_PRN/MENSAJES.TXT"));
        ASSERT_TRUE(mensajes.booCargarTabla());
        procesador.clsProcesadorFicheros = &reg.formatos();
        procesador.clsGestorObjetos = &gestor;
        procesador.clsGestorErrores = &errores;
        procesador.clsGestorMensajes = &mensajes;
        procesador.clsGestorParametros = &parametros;
        procesador.intNumeroDeclaracionProceso(3);
        ASSERT_TRUE(quensora::FuncGenerales::booCrearObjetosGenerales(gestor, datos));
    }
    bool cargar(const QStringList &lineas) {
        for (const QString &l : lineas) registros.Add(l);
        QString ref = QStringLiteral("REF0000003");
        return procesador.booCargarDeclaracion(registros, datos, ref, items);
    }
    QString valor(const char *objeto, const char *propiedad) {
        const QString o = QString::fromLatin1(objeto);
        Variant v = datos.Item(o).as<Coleccion>()->Item(QString::fromLatin1(propiedad));
        return v.toString();
    }
    QString item(int i, const char *clave) {
        return items.Item(i).as<Coleccion>()->Item(QString::fromLatin1(clave)).toString();
    }

    testing_support::ScopedRecordingBoxes boxes;
    Registros reg;
    printing::clsInterfazAlmac almacen;
    objects::clsgestorObjetos gestor;
    printing::ClsGestorErrores errores;
    printing::clsGestorMensajes mensajes;
    printing::clsGestorParametros parametros;
    quensora::clsQuensmod procesador;
    Coleccion datos, registros, items;
};

TEST_F(Carga, OrdinaryRecordsFillTheObjectsTheirFieldsName) {
    ASSERT_TRUE(cargar({reg(QStringLiteral("R01"), {{"MODELO", QStringLiteral("036")}, {"EJERCICIO", QStringLiteral("2005")}}),
                        reg(QStringLiteral("R05"), {{"NIF", QStringLiteral("12345678Z")}, {"NOM", QStringLiteral("  PÉREZ  ")}})}));
    EXPECT_EQ(valor("DECLARACION", "MODELO"), QStringLiteral("036"));
    EXPECT_EQ(valor("DECLARACION", "EJERCICIO"), QStringLiteral("2005"));
    EXPECT_EQ(valor("DECLARANTE", "NOM"), QStringLiteral("PÉREZ"));
    EXPECT_TRUE(registros.isEmpty());
    EXPECT_EQ(items.Count(), 0);
}

TEST_F(Carga, CensusRecordsNameTheirKind) {
    ASSERT_TRUE(cargar({reg(QStringLiteral("R08"))}));
    EXPECT_EQ(valor("OTROS", "PER_DAT_CENS"), QStringLiteral("R08"));
}

TEST_F(Carga, GroupRecordsBecomeMembersInRecordOrder) {
    ASSERT_TRUE(cargar({reg(QStringLiteral("R12"), {{"NIF", QStringLiteral("11111111H")}}),
                        reg(QStringLiteral("R12"), {{"NIF", QStringLiteral("22222222J")}}),
                        reg(QStringLiteral("R12"), {{"NIF", QStringLiteral("33333333P")}}),
                        reg(QStringLiteral("R19"), {{"OBSERVACION", QStringLiteral("uno")}}),
                        reg(QStringLiteral("R19"), {{"OBSERVACION", QStringLiteral("dos")}})}));
    const auto socios = datos.Item(QStringLiteral("COLECCION_SOCIOS")).as<Coleccion>();
    ASSERT_TRUE(socios);
    ASSERT_EQ(socios->Count(), 3);
    EXPECT_EQ(socios->KeyAt(3), QStringLiteral("SOCIO_3"));
    EXPECT_EQ(socios->Item(QStringLiteral("SOCIO_2")).as<Coleccion>()->Item(QStringLiteral("NIF")).toString(),
              QStringLiteral("22222222J"));
    EXPECT_FALSE(datos.Contains(QStringLiteral("COLECCION_PARTICIPES")));
    const auto obs = datos.Item(QStringLiteral("COLECCION_OBSERVACIONES")).as<Coleccion>();
    ASSERT_EQ(obs->Count(), 2);
    EXPECT_EQ(obs->Item(1).toString().trimmed(), QStringLiteral("uno"));
    EXPECT_EQ(obs->Item(2).toString().trimmed(), QStringLiteral("dos"));
}

TEST_F(Carga, AnAmountBoxIsStoredInItsDecimals) {
    ASSERT_TRUE(cargar({reg(QStringLiteral("P00IM"), {{"PARTIDA", QStringLiteral("174")},
                                                       {"IMPORTE", QStringLiteral("000000000012345")}})}));
    Variant v = core::Currency();
    gestor.RecuperarValor(QStringLiteral("DECLARACION"), QStringLiteral("IVA_PORC_PROV_DED"), v,
                           *datos.Item(QStringLiteral("DECLARACION")).as<Coleccion>());
    EXPECT_EQ(v.toString(), Variant(core::Currency::fromDouble(123.45)).toString());
}

TEST_F(Carga, ABoxNoPropertyCarriesStopsTheLoading) {
    EXPECT_FALSE(cargar({reg(QStringLiteral("P00TX"), {{"PARTIDA", QStringLiteral("9999")}}),
                         reg(QStringLiteral("R05"))}));
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(item(1, "CODIGO"), QStringLiteral("159"));
    EXPECT_EQ(item(1, "TIPO"), QStringLiteral("GRV"));
    EXPECT_EQ(item(1, "CORRELATIVO"), QStringLiteral("3"));
    EXPECT_EQ(item(1, "REFERENCIA"), QStringLiteral("REF0000003"));
    EXPECT_TRUE(item(1, "DESCRIPCION").startsWith(QStringLiteral("No hay ninguna propiedad para la casilla")));
    EXPECT_TRUE(item(1, "DESCRIPCION").endsWith(QStringLiteral("9999")));
    EXPECT_EQ(registros.Count(), 1) << "the record after the failing one stays unloaded";
}

TEST_F(Carga, AnOperationsRecordForACountryWithoutBoxIsRefused) {
    EXPECT_FALSE(cargar({reg(QStringLiteral("R18"), {{"PAIS", QStringLiteral("99")}})}));
    ASSERT_EQ(items.Count(), 1);
    EXPECT_EQ(item(1, "CODIGO"), QStringLiteral("159"));
    EXPECT_TRUE(item(1, "DESCRIPCION").endsWith(QStringLiteral("casilla 10099")));
}

TEST(ClaveUnica, TrimmedUpperCaseOnce) {
    Coleccion c;
    EXPECT_TRUE(quensora::clsQuensmod::booAgregarClaveUnica(QStringLiteral("  abc "), c));
    EXPECT_FALSE(quensora::clsQuensmod::booAgregarClaveUnica(QStringLiteral("ABC"), c));
    EXPECT_EQ(c.Item(1).toString(), QStringLiteral("ABC"));
}

}  // namespace
