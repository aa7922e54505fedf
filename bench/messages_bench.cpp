// Message look-ups from the groups held in memory and from the cache, and
// the choice of the first error over a long error list.
#include "database/Engine.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsGestorMensajes.h"
#include "messages/clsListaErrores.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// A reference database with 200 messages in each of the groups CON and PAN.
class MensajesDeBanco {
public:
    MensajesDeBanco() {
        ruta = carpeta.filePath("CorvaR05.MDB");
        // The recursive query counts n from 1 to 200 and is crossed with the two group names,
        // giving 400 rows. For i = 7 each group gets code 7 with 'texto 7' and 'testua 7'.
        database::Database::CreateDatabase(
            ruta,
            "CREATE TABLE MENSAJES (OBJETO TEXT COLLATE NOCASE, CODIGO INTEGER, TXT_CAS TEXT, TXT_EUS TEXT);"
            "INSERT INTO MENSAJES WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 200)"
            " SELECT g, i, 'texto ' || i, 'testua ' || i FROM n, (SELECT 'CON' AS g UNION SELECT 'PAN');");
        gestor.booInicializar(ruta, "CON", "CON");
    }
    // Declared first, so it is destroyed last: the folder with the database goes only after
    // gestor.
    QTemporaryDir carpeta;
    QString ruta;
    messages::clsGestorMensajes gestor;
};

MensajesDeBanco &banco() {
    static MensajesDeBanco b;
    return b;
}

void BM_MensajeDelGrupoGlobal(benchmark::State &state) {
    auto &gestor = banco().gestor;
    int32_t numero = 0;
    // The code cycles through 1 to 200: numero 0 asks for 1, 199 for 200, and 200 for 1 again, so
    // no code outside the table is asked for.
    for (auto _ : state) benchmark::DoNotOptimize(gestor.strMensaje("CON", numero++ % 200 + 1, "E"));
}
BENCHMARK(BM_MensajeDelGrupoGlobal);

void BM_MensajeDeLaCache(benchmark::State &state) {
    auto &gestor = banco().gestor;
    // Each PAN message is asked for once, in the same language, before timing starts, so the timed
    // loop only repeats requests already made.
    for (int32_t i = 1; i <= 200; ++i) gestor.strMensaje("PAN", i, "C");
    int32_t numero = 0;
    for (auto _ : state) benchmark::DoNotOptimize(gestor.strMensaje("PAN", numero++ % 200 + 1, "C"));
}
BENCHMARK(BM_MensajeDeLaCache);

// A list of state.range(0) findings spread over 10 objects of 20 fields.
void BM_PrimerErrorDeUnaListaLarga(benchmark::State &state) {
    using namespace messages;
    auto gestor = clsGestorErrores::create();
    for (int32_t c = 1; c <= 50; ++c) {
        auto def = std::make_shared<clsDefError>();
        def->lngCodigo = c;
        // The order runs against the code: code 1 gets 50 and code 50 gets 1. Objects and fields
        // below are reversed likewise, so the order of insertion is not the order of rank.
        def->lngOrden = 51 - c;
        def->strTipo = c % 2 ? "GRAVE" : "AVISO";
        gestor->colErrores->Add(def, QString::number(c));
    }
    for (int o = 0; o < 10; ++o) {
        auto obj = std::make_shared<clsDefObjeto>();
        obj->strNombre = QString("OBJ%1").arg(o);
        obj->lngOrden = 10 - o;
        for (int f = 0; f < 20; ++f) {
            auto campo = std::make_shared<clsDefCampo>();
            campo->strNombre = QString("C%1").arg(f);
            campo->lngOrden = 20 - f;
            obj->colCampos->Add(campo, campo->strNombre);
        }
        gestor->colObjetos->Add(obj, obj->strNombre);
    }
    auto lista = gestor->objCrearListaErrores();
    // i = 57 adds code 8 on OBJ7, field C17. The three remainders repeat together every 100
    // findings, so a list of 2000 holds the same 100 combinations 20 times.
    for (int i = 0; i < state.range(0); ++i)
        lista->booAgregarError(i % 50 + 1, QString("OBJ%1").arg(i % 10), 0, QString("C%1").arg(i % 20));
    for (auto _ : state) benchmark::DoNotOptimize(lista->objPrimerError());
}
BENCHMARK(BM_PrimerErrorDeUnaListaLarga)->Arg(100)->Arg(2000);

}  // namespace
