// Format editing and the listings of formats.

#include "FilesTestSupport.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

using core::Coleccion;
using files::ClsFormato;
using files::clsProcesadorFicheros;
using files_test::claves;
using files_test::texts;

namespace {

// Builds the keyed values that booABM_Campo and booValidarCampo take. The unused keys are present
// with an empty text, and the arguments cover what the tests vary: name, type and length. FOR_NOM
// is fixed to DEC, so the result fits edits of that format.
core::ColeccionPtr definicion(const QString &nombre, const QString &tipo = QStringLiteral("TXT"),
                              const QString &longitud = QStringLiteral("2")) {
    return claves({{"CPO_CON", "20"},
                   {"CPO_NOM", nombre},
                   {"CPO_TIP", tipo},
                   {"CPO_LON", longitud},
                   {"CPO_CIE", ""},
                   {"CPO_DEF", ""},
                   {"CPO_DES", "Nuevo"},
                   {"CPO_OBL", ""},
                   {"CPO_OBJ", ""},
                   {"CPO_PRO", ""},
                   {"CPO_VIS", ""},
                   {"FOR_NOM", "DEC"}});
}

// Reads the field keys by position, from 1 to Count() inclusive, so a comparison checks their
// order as well as their presence. It overloads the imported helper that builds collections from
// pairs; the argument type picks between them.
QStringList claves(const ClsFormato &f) {
    QStringList out;
    for (int i = 1; i <= f.colCampos().Count(); ++i) out << f.colCampos().KeyAt(i);
    return out;
}

struct Loaded {
    // The ASSERT macros return from the function and so cannot stand in a constructor, which is
    // why a failed load is only recorded here and the test body still runs.
    Loaded() { EXPECT_TRUE(p.booFormatos_Cargar(files_test::fixturePath())); }
    // The format is looked up again on each call and dereferenced unchecked, so this works only
    // while the collection has an entry under DEC, not after a rename or deletion.
    ClsFormato &dec() { return *p.colFormatos().Item(QStringLiteral("DEC")).as<ClsFormato>(); }
    clsProcesadorFicheros p;
};

}  // namespace

TEST(Editing, Formats) {
    Loaded l;
    testing_support::ScopedRecordingBoxes boxes;
    // Names are compared without regard to case, so changing only the case of a name collides with
    // the format itself. The refusal shows two boxes and leaves the stored name alone.
    EXPECT_FALSE(l.p.booModificarFormato(QStringLiteral("dec"), QStringLiteral("Dec")));
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->boxes()[0].title, "Modificar Formato");
    EXPECT_EQ(boxes->last().text, "El Formato Dec definido existe");
    EXPECT_EQ(l.dec().strNombre(), "DEC");

    // The new name is trimmed and put in capitals: " d99 " is listed as D99, in the fourth place.
    ASSERT_TRUE(l.p.booModificarFormato(QStringLiteral("dec"), QStringLiteral(" d99 ")));
    Coleccion nombres;
    l.p.ColeccionFormato(nombres);
    EXPECT_EQ(texts(nombres), "R01|R02|INI|D99|FIR") << "a renamed format keeps its place";
    // The rename moved the key too, so DEC is no longer found, while d99 finds the entry in either
    // case.
    EXPECT_FALSE(l.p.booBorrarFormato(QStringLiteral("DEC")));
    EXPECT_EQ(boxes->last().text, "No existe DEC' en la Colección de Formatos");
    ASSERT_TRUE(l.p.booBorrarFormato(QStringLiteral("d99")));
    EXPECT_FALSE(l.p.booAgregarFormato(QString()));
    EXPECT_FALSE(l.p.booAgregarFormato(QStringLiteral("r01")));
    EXPECT_EQ(boxes->last().text, "Ya hay un formato con el mismo código");

    Coleccion tablas;
    ASSERT_TRUE(l.p.booAgregarFormato(QStringLiteral("VACIO")));
    // Five formats remain at this point: R01, R02, INI, FIR and VACIO. The False answer does not
    // discard the listing, which ends with four entries.
    EXPECT_FALSE(l.p.booFormat_Con_Sin_Tabla(tablas)) << "an empty format answers False";
    EXPECT_EQ(tablas.Count(), 4);
    EXPECT_EQ(tablas.Item(QStringLiteral("R02")).as<Coleccion>()->Item(QStringLiteral("TAB")).toString(), "TAB");
    EXPECT_EQ(tablas.Item(QStringLiteral("R01")).as<Coleccion>()->Item(QStringLiteral("TAB")).toString(), "");
}

TEST(Editing, FieldsOfAFormat) {
    Loaded l;
    testing_support::ScopedRecordingBoxes boxes;
    EXPECT_FALSE(l.dec().booBorrarCampo(QString()));
    EXPECT_EQ(boxes->last().text, "No existe ' ' en la Colección de Formato");

    // The blank field goes in front of the named one and gets the key CPO_KKK. As that key is
    // fixed, a second blank is refused until the first has been changed into a real field.
    l.p.InsertarCampoVacio(QStringLiteral("dec"), QStringLiteral("MODELO"));
    EXPECT_EQ(claves(l.dec()), (QStringList{"TIPO_REG", "CPO_KKK", "MODELO"}));
    l.p.InsertarCampoVacio(QStringLiteral("DEC"), QStringLiteral("MODELO"));
    EXPECT_EQ(boxes->last().text, "No puede insertar dos Campos vacíos a la vez");
    // The counter reads 2 after one accepted and one refused insertion, so it is not the number of
    // blank fields in the format.
    EXPECT_EQ(l.dec().intCamposVacios, 2);
    // The temporary Folder lives until the end of the full expression, so its path can be used
    // throughout the save call.
    EXPECT_FALSE(l.p.booFormatos_Guardar(files_test::Folder().path(QStringLiteral("x.txt"))))
        << "a blank field cannot be saved";

    // Changing the blank field into a new one puts it at the blank's place.
    ASSERT_TRUE(l.p.booABM_Campo(QStringLiteral("DEC"), QStringLiteral("CPO_KKK"), *definicion(QStringLiteral("NUEVO")),
                                 false));
    EXPECT_EQ(claves(l.dec()), (QStringList{"TIPO_REG", "NUEVO", "MODELO"}));
    // The new name differs from the key only in case, so this is a change of the same field and
    // not a duplicate: the key stays NUEVO and the type becomes NUM.
    ASSERT_TRUE(l.p.booABM_Campo(QStringLiteral("DEC"), QStringLiteral("NUEVO"),
                                 *definicion(QStringLiteral("nuevo"), "NUM", "4"), false));
    EXPECT_EQ(l.dec().colCampos().Item(QStringLiteral("NUEVO")).as<files::ClsCampo>()->strTipoCampo(), "NUM");
    // An empty field name means a new field, added at the end. Repeating the call fails because
    // ULTIMO then exists.
    ASSERT_TRUE(l.p.booABM_Campo(QStringLiteral("DEC"), QString(), *definicion(QStringLiteral("ULTIMO")), false));
    EXPECT_EQ(claves(l.dec()).last(), "ULTIMO");
    EXPECT_FALSE(l.p.booABM_Campo(QStringLiteral("DEC"), QString(), *definicion(QStringLiteral("ULTIMO")), false));
    // With the last argument true the field is deleted, and the collection of values may be empty.
    ASSERT_TRUE(l.p.booABM_Campo(QStringLiteral("DEC"), QStringLiteral("ULTIMO"), Coleccion(), true));
    EXPECT_FALSE(l.p.booABM_Campo(QStringLiteral("NADA"), QStringLiteral("X"), Coleccion(), true));
    EXPECT_EQ(boxes->last().text, "No se encuentra el formato 'NADA'");

    // Record operations see the edited items at once; positions wait for a reload.
    EXPECT_EQ(l.dec().lnglongitud(), 3 + 4 + 3);
    Coleccion errores;
    // Both definitions differ only in the type, and the single error comes from "num": type names
    // have to match in capitals.
    EXPECT_TRUE(l.p.booValidarCampo(*definicion(QStringLiteral("OTRO")), errores, QStringLiteral("OTRO")));
    EXPECT_FALSE(l.p.booValidarCampo(*definicion(QStringLiteral("OTRO"), "num"), errores, QStringLiteral("OTRO")));
    EXPECT_EQ(errores.Count(), 1);
}

TEST(Editing, Listings) {
    Loaded l;
    testing_support::ScopedRecordingBoxes boxes;
    Coleccion lista;
    EXPECT_FALSE(l.p.booGridCampos_Formato(QStringLiteral("R02"), lista)) << "a table is not a grid row";
    // The refusal does not empty the list; three rows are there although the call returned False.
    EXPECT_EQ(lista.Count(), 3);
    EXPECT_EQ(boxes->last().text, "Esta intentando cargar una Tabla en un Grid Campos");
    l.p.ResumenFormatos(lista);
    EXPECT_EQ(lista.Count(), 6 + 3 + 2 + 2 + 2);
    // Earlier boxes are dropped here so that the count of zero at the end covers only the calls
    // that follow.
    boxes->clear();

    Coleccion datos;
    EXPECT_TRUE(l.p.ObtenerDatosFormato(QStringLiteral("r02"), datos).isEmpty());
    ASSERT_EQ(datos.Count(), 9);
    QStringList numeros;
    // Item 2 of each row is a running number from 1 to 9, and item 1 is the name of the format.
    for (const core::Variant &v : datos) numeros << v.as<Coleccion>()->Item(2).toString();
    EXPECT_EQ(numeros.join(u','), "1,2,3,4,5,6,7,8,9");
    EXPECT_EQ(datos.Item(9).as<Coleccion>()->Item(1).toString(), "R02");

    Coleccion tipos;
    l.p.ListaTiposDeCampo(tipos);
    EXPECT_EQ(tipos.Count(), 14);

    // Two levels: the outer keys are objects and the inner keys are their properties with the
    // values to list.
    auto mao = claves({{"DECLARANTE", claves({{"NIF", "1"}, {"RAZON", "R"}})},
                       {"DECLARACION", claves({{"IMPORTE", "2"}, {"NUMERO", "3"}, {"MARCA", "X"}})}});
    Coleccion lineas;
    ASSERT_TRUE(l.p.booLstbox_Maestro_For(QStringLiteral("R01"), *mao, lineas));
    EXPECT_EQ(lineas.Item(4).toString(), " ");
    EXPECT_EQ(lineas.Item(5).toString(), "    Objeto: DECLARANTE");
    EXPECT_EQ(lineas.Item(7).toString(), "    Propiedad  NIF 1");
    EXPECT_EQ(lineas.Count(), 3 + 3 + 2 + 3 + 3);
    EXPECT_EQ(boxes->count(), 0) << (boxes->count() ? (boxes->last().title + ": " + boxes->last().text).toStdString()
                                                    : std::string());
}

TEST(Editing, ATextHoldingTheSeparatorIsNotSaved) {
    Loaded l;
    testing_support::ScopedRecordingBoxes boxes;
    auto valores = definicion(QStringLiteral("MODELO"));
    valores->Set(QStringLiteral("CPO_DES"), QStringLiteral("uno|dos"));
    // The edit accepts the bar in the description; it is the save that rejects it, and nothing of
    // the other formats reaches the file either.
    ASSERT_TRUE(l.p.booABM_Campo(QStringLiteral("DEC"), QStringLiteral("MODELO"), *valores, false));
    files_test::Folder dir;
    EXPECT_FALSE(l.p.booFormatos_Guardar(dir.path(QStringLiteral("f.txt"))));
    EXPECT_EQ(boxes->last().title, "Cadena Formato");
    EXPECT_TRUE(dir.read(QStringLiteral("f.txt")).isEmpty());
}
