// The print module's own rules over the staged object definitions.
#include "DefinicionesCargadas.h"

#include "quensora/lib/FuncGenerales.h"
#include "quensora/lib/clsValidaciones.h"

#include "objects/clsgestorObjetos.h"
#include "printing/ClsGestorErrores.h"
#include "printing/clsGestorMensajes.h"
#include "printing/clsInterfazAlmac.h"
#include "testing/RecordingMessageBoxes.h"

using namespace quensora_pruebas;
using core::Coleccion;
using core::Variant;

namespace {

// One row of the table: the values set over a good declaration, as object, property and value, and
// the findings expected in their order. A null epigrafe leaves EPI_PAN unchecked after the
// validation.
struct Caso {
    const char *nombre;
    std::vector<std::tuple<const char *, const char *, Variant>> valores;
    std::vector<std::pair<const char *, const char *>> hallazgos;  // code, detail
    const char *epigrafe = nullptr;                                // EPI_PAN afterwards
};

class Validaciones : public DefinicionesCargadas {
protected:
    // Writes through the object manager into the object's own collection inside datos, so
    // booCrearObjetosGenerales must have created the objects first.
    void asignar(Coleccion &datos, const char *objeto, const char *propiedad, Variant valor) {
        const QString o = QString::fromLatin1(objeto);
        gestor.AsignarValor(o, QString::fromLatin1(propiedad), valor, *datos.Item(o).as<Coleccion>());
    }

    printing::ClsGestorErrores errores;
};

TEST_F(Validaciones, FindingsInTheOrderOfTheRules) {
    const Variant menos = core::Currency::fromDouble(-1);
    // The rows also fix how rules combine. A missing declaration name hides the negative amount,
    // giving 095 alone, while two negatives give 136 twice. A wrong NIF does not stop the activity
    // check, so both 010 and 028 appear. "A-12345" is reduced to "12345" without a finding, and
    // "512345" is reported with just its first digit, "5".
    const std::vector<Caso> casos = {
        {"all well", {{"DECLARANTE", "NIF", QStringLiteral("12345678Z")}}, {}},
        {"declarant without name", {{"DECLARANTE", "NOM", QString()}}, {{"095", "Apellidos y nombre o razón social"}}},
        {"mandatory before negative",
         {{"DECLARACION", "NOMBRE_DECLARACION", QString()}, {"DECLARACION", "IVA_PORC_PROV_DED", menos}},
         {{"095", "Nombre de la declaración"}}},
        {"two negatives",
         {{"DECLARACION", "EXP_EJ_ANT", menos}, {"DECLARACION", "IVA_PORC_PROV_DED", menos}},
         {{"136", "*"}, {"136", "*"}}},
        {"year 2004", {{"DECLARACION", "EJERCICIO", int32_t(2004)}}, {{"004", ""}}},
        {"year 2006", {{"DECLARACION", "EJERCICIO", int32_t(2006)}}, {{"004", ""}}},
        {"036 with an entity", {{"DECLARANTE", "NIF", QStringLiteral("A58818501")}}, {}},
        {"037 with an entity",
         {{"DECLARANTE", "NIF", QStringLiteral("A58818501")}, {"DECLARACION", "MODELO", QStringLiteral("037")}},
         {{"204", "A58818501"}}},
        {"wrong NIF and short activity",
         {{"DECLARANTE", "NIF", QStringLiteral("12345678A")}, {"DECLARACION", "EPI_PAN", QStringLiteral("1234")}},
         {{"010", "12345678A"}, {"028", "1234"}}},
        {"activity with letters", {{"DECLARACION", "EPI_PAN", QStringLiteral("A-12345")}}, {}, "12345"},
        {"activity beginning with 5", {{"DECLARACION", "EPI_PAN", QStringLiteral("512345")}}, {{"132", "5"}}},
        {"activity beginning with 4", {{"DECLARACION", "EPI_PAN", QStringLiteral("412345")}}, {}, "412345"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nombre);
        Coleccion datos, items;
        // Fresh collections for each row, so neither values nor findings carry over from the row
        // before.
        ASSERT_TRUE(quensora::FuncGenerales::booCrearObjetosGenerales(gestor, datos));
        // A declaration that passes by itself, so a finding can come only from the row's own
        // values. The year 2005 lies between 2004 and 2006, which the table expects to be refused.
        asignar(datos, "DECLARANTE", "NOM", QStringLiteral("PEREZ"));
        asignar(datos, "DECLARACION", "NOMBRE_DECLARACION", QStringLiteral("Alta"));
        asignar(datos, "DECLARACION", "REF_DECL", QStringLiteral("MIREF"));
        asignar(datos, "DECLARACION", "EJERCICIO", int32_t(2005));
        // Applied last so that they replace the good values: "declarant without name" overwrites
        // PEREZ with an empty string.
        for (const auto &[o, p, v] : c.valores) asignar(datos, o, p, v);
        quensora::clsValidaciones validador;
        validador.clsGestorErrores = &errores;
        validador.clsGestorObjetos = &gestor;
        validador.clsGestorMensajes = &mensajes;
        // An arbitrary number, different from 1, that must come back as the CORRELATIVO of each
        // finding.
        validador.intNumeroDeclaracionProceso(4);
        EXPECT_EQ(validador.booValidar(datos, items), c.hallazgos.empty());
        // Fatal on a mismatch, since the loop below uses the item number as an index into
        // hallazgos.
        ASSERT_EQ(items.Count(), static_cast<int>(c.hallazgos.size()));
        for (int i = 1; i <= items.Count(); ++i) {
            const auto item = items.Item(i).as<Coleccion>();
            // The collection counts from 1 and the vector from 0.
            const auto &[codigo, detalle] = c.hallazgos[static_cast<size_t>(i - 1)];
            // The expected wording is taken from the same messages the validator is given, so the
            // test checks which message is chosen and how the detail is joined to it, not the text
            // itself.
            const QString texto =
                mensajes.strMensaje(QString::fromLatin1(codigo), QStringLiteral("GRV"), QStringLiteral("C"));
            EXPECT_EQ(item->Item(QStringLiteral("CODIGO")).toString(), QString::fromLatin1(codigo));
            EXPECT_EQ(item->Item(QStringLiteral("TIPO")).toString(), QStringLiteral("GRV"));
            EXPECT_EQ(item->Item(QStringLiteral("CORRELATIVO")).toInteger(), 4);
            EXPECT_EQ(item->Item(QStringLiteral("REFERENCIA")).toString(), QStringLiteral("MIREF"));
            const QString descripcion = item->Item(QStringLiteral("DESCRIPCION")).toString();
            // "*" asks only that some detail follows the message, as for 136. Any other detail
            // must match exactly; for 004 it is empty, so the description is the bare message.
            if (QString::fromUtf8(detalle) == QStringLiteral("*"))
                EXPECT_TRUE(descripcion.startsWith(texto) && descripcion.size() > texto.size());
            else
                EXPECT_EQ(descripcion, texto + QString::fromUtf8(detalle));
        }
        // The validation also rewrites the activity in the data, so the value is read back from
        // the same collection that was validated.
        if (c.epigrafe) {
            Variant v = QString();
            gestor.RecuperarValor(QStringLiteral("DECLARACION"), QStringLiteral("EPI_PAN"), v,
                                  *datos.Item(QStringLiteral("DECLARACION")).as<Coleccion>());
            EXPECT_EQ(v.toString(), QString::fromLatin1(c.epigrafe));
        }
    }
}

}  // namespace
