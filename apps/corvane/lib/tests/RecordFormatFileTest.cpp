// The installed record-format file against the object definitions: the
// record classes build their records from file images keyed by counter, so
// a field bound to a counter that no property carries would stand empty (or
// stop the record), and a field shorter than its value would cut it.

#include "EntornoPrograma.h"

#include "files/ClsCampo.h"
#include "files/ClsFormato.h"

using namespace corvane_test;

namespace {

class RecordFormatFile : public ::testing::Test {
protected:
    files::ClsFormato::Ptr formato(const QString &nombre) {
        const Variant *v = G::objProcesadorFicheros->colFormatos().Find(nombre);
        return v ? v->as<files::ClsFormato>() : nullptr;
    }
    std::vector<files::ClsCampo::Ptr> campos(const QString &nombre) {
        std::vector<files::ClsCampo::Ptr> out;
        if (auto f = formato(nombre))
            for (const Variant &v : f->colCampos())
                if (auto c = v.as<files::ClsCampo>()) out.push_back(c);
        return out;
    }
    EntornoPrograma e;
};

}  // namespace

TEST_F(RecordFormatFile, EveryRecordTheMainProgramBuildsHasAFormat) {
    for (const char *tipo :
         {"P00TX", "P00FE", "P00MR", "P00IM", "P00P2", "P00P3", "R01", "R03", "R04", "R05", "R06", "R07",
          "R08",   "R09",   "R10",   "R11",   "R12",   "R13",   "R14", "R15", "R16", "R17", "R18", "R19"}) {
        const auto f = formato(tipo);
        ASSERT_TRUE(f) << tipo;
        // The first field names the record type, as the print module identifies it.
        const auto primero = campos(tipo).front();
        EXPECT_EQ(primero->strNombreCampo(), "TIPO_REG") << tipo;
        EXPECT_EQ(primero->strCampoCiego(), tipo);
        EXPECT_TRUE(primero->booDefineTipo()) << tipo;
    }
    EXPECT_EQ(formato("R18")->lnglongitud(), 9);
    EXPECT_EQ(formato("R19")->lnglongitud(), 103);
}

TEST_F(RecordFormatFile, EveryCounterAFormatNamesIsItsPropertysAndTheFieldHoldsTheValue) {
    objects::clsgestorObjetos &objetos = *G::objGestorObjetos;
    int bound = 0;
    for (const Variant &v : G::objProcesadorFicheros->colFormatos()) {
        const auto f = v.as<files::ClsFormato>();
        for (const auto &c : campos(f->strNombre())) {
            if (c->lngContador() == 0) continue;
            // The print module's own object, filled from a declarant value
            // (checked in the print hand-off's tests).
            if (c->strObjeto() == "INTERNET") continue;
            ++bound;
            const QString donde = f->strNombre() + "." + c->strNombreCampo();
            ASSERT_FALSE(c->strObjeto().isEmpty()) << donde.toStdString();
            EXPECT_EQ(objetos.lngContador(c->strObjeto(), c->strPropiedad()), c->lngContador()) << donde.toStdString();
            const QString tipo = objetos.strTipoDato(c->strObjeto(), c->strPropiedad());
            const int longitud = objetos.lngNumero(c->strObjeto(), c->strPropiedad());
            if (f->strNombre() == "R19") {  // one line of the observations at a time
                EXPECT_EQ(c->intLongCampo(), 100);
            } else if (tipo == "FECHA") {
                EXPECT_GE(c->intLongCampo(), 8) << donde.toStdString();
            } else if (c->strPropiedad() == "CUOTA_PAR") {  // digits of the cents, "10000" is 100.00
                EXPECT_EQ(c->intLongCampo(), 5) << donde.toStdString();
            } else if (tipo != "IMPORTE" && tipo != "PORCENTAJE") {
                EXPECT_GE(c->intLongCampo(), longitud) << donde.toStdString();
            }
        }
    }
    EXPECT_GT(bound, 100);
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(RecordFormatFile, EveryBoxOfTheDeclarationFitsItsBoxRecord) {
    objects::clsgestorObjetos &objetos = *G::objGestorObjetos;
    const auto longitud = [&](const char *tipo, int posicion) { return campos(tipo).at(posicion - 1)->intLongCampo(); };
    Coleccion propiedades;
    objetos.ObtenerListaPropiedades("DECLARACION", propiedades);
    int boxes = 0;
    for (const Variant &p : propiedades) {
        const QString propiedad = p.toString();
        const int32_t numero = objetos.lngPartida("DECLARACION", propiedad);
        if (numero <= 0) continue;
        ++boxes;
        const std::string donde = propiedad.toStdString();
        const QString tipo = objetos.strTipoDato("DECLARACION", propiedad);
        const int digitos = QString::number(numero).size();
        const int n = objetos.lngNumero("DECLARACION", propiedad);
        if (tipo == "TEXTO") {
            EXPECT_GE(longitud("P00TX", 3), n) << donde;
            EXPECT_LE(digitos, longitud("P00TX", 2)) << donde;
        } else if (tipo == "FECHA") {
            EXPECT_GE(longitud("P00FE", 3), 8) << donde;  // "YYYYMMDD"
            EXPECT_LE(digitos, longitud("P00FE", 2)) << donde;
        } else if (tipo == "MARCA") {
            EXPECT_GE(longitud("P00MR", 3), n) << donde;
            EXPECT_LE(digitos, longitud("P00MR", 2)) << donde;
        } else if (tipo == "IMPORTE") {
            // Up to 999 999 999 999,99: twelve integer digits and the cents.
            EXPECT_GE(longitud("P00IM", 4), 14) << donde;
            EXPECT_LE(digitos, longitud("P00IM", 2)) << donde;
        } else if (tipo == "PORCENTAJE") {
            const int d = objetos.intDecimales("DECLARACION", propiedad);
            const char *formatoPct = d == 2 ? "P00P2" : "P00P3";
            EXPECT_GE(longitud(formatoPct, 3), 4) << donde;  // "-100"
            EXPECT_GE(longitud(formatoPct, 5), std::min(d, 4)) << donde;
            EXPECT_LE(digitos, longitud(formatoPct, 2)) << donde;
        }
    }
    EXPECT_GT(boxes, 150);
}
