/*
 * Checks a list of findings from the moment an entry is added to the text shown for it. A manager
 * holding the definitions of errors, objects and fields creates the list; adding a finding
 * validates it against those definitions and appends an entry to a collection counted from 1. The
 * list then picks its first error or first warning by the orders in the definitions, and the
 * chosen entry composes its own message with the help of the manager. Failures surface as recorded
 * message boxes plus a false, null or empty result. A separate set of named keys is tested at the
 * end.
 */
#include "messages/clsListaErrores.h"
#include "messages/tests/DefinicionesPrueba.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

using namespace messages;
using messages_test::gestorDePrueba;
using platform::Icon;
using testing_support::ScopedRecordingBoxes;

namespace {

struct Hallazgo {
    int32_t codigo;
    const char *objeto;
    const char *campo;
};

// The list has to come from the manager, which gives it the definitions that findings are checked
// against. EXPECT is used because ASSERT cannot appear in a function that returns a value.
clsListaErroresPtr listaCon(const clsGestorErrores::Ptr &gestor, std::initializer_list<Hallazgo> hallazgos) {
    auto lista = gestor->objCrearListaErrores();
    for (const Hallazgo &h : hallazgos) EXPECT_TRUE(lista->booAgregarError(h.codigo, h.objeto, 0, h.campo));
    return lista;
}

// Finds the entry by identity, not by content, so two equal findings still have different
// positions. A null entry gives 0, which cannot be mistaken for a position because the collection
// counts from 1.
int posicionEnLista(const clsListaErrores &lista, const clsRegErrorPtr &entrada) {
    for (int i = 1; i <= lista.colErrores->Count(); ++i)
        if (lista.colErrores->Item(i).as<clsRegError>() == entrada) return i;
    return 0;
}

}  // namespace

// --- booAgregarError ---

struct CasoRechazo {
    const char *nombre;
    int32_t codigo;
    const char *objeto;
    const char *campo;
    const char *adicional;
    const char *textoCuadro;  // the one box shown
    const char *tituloCuadro;
};

void PrintTo(const CasoRechazo &c, std::ostream *os) { *os << c.nombre; }

class RechazoDeHallazgo : public ::testing::TestWithParam<CasoRechazo> {};

TEST_P(RechazoDeHallazgo, MuestraUnSoloCuadroYDejaLaListaIgual) {
    const CasoRechazo &c = GetParam();
    ScopedRecordingBoxes boxes;
    auto lista = gestorDePrueba()->objCrearListaErrores();
    // One accepted entry goes in first, so that an unchanged list shows as a count of 1 and a list
    // emptied by the rejection would be noticed.
    ASSERT_TRUE(lista->booAgregarError(101, "DECLARANTE", 1, "NIF"));
    EXPECT_FALSE(lista->booAgregarError(c.codigo, c.objeto, 1, c.campo, c.adicional));
    EXPECT_EQ(lista->colErrores->Count(), 1);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QString::fromUtf8(c.textoCuadro));
    EXPECT_EQ(boxes->last().title, QString::fromUtf8(c.tituloCuadro));
    EXPECT_EQ(boxes->last().icon, Icon::Information);
}

// The checks run in the order code, object, field, second field, and the first failure ends the
// call, hence a single box. Names are trimmed and upper-cased before they are looked up, as SOCIO
// in the box shows. A blank main field is rejected, with nothing between the two spaces of its
// text, whereas a blank second field means there is none. $AVISO is special only as the main
// field; as the second it is looked up like any other name.
INSTANTIATE_TEST_SUITE_P(
    Casos, RechazoDeHallazgo,
    ::testing::Values(
        // The object is not looked up once the code is missing.
        CasoRechazo{"CodigoSinDefinir", 999, "NOEXISTE", "NIF", "",
                    "No existe el error con código 999 en la tabla de errores LISTA_ERRORES",
                    "Propiedad Obtener Error"},
        CasoRechazo{"ObjetoSinDefinir", 101, " socio ", "NIF", "",
                    "No existe el objeto SOCIO en la tabla de objetos OBJETOS", "Propiedad Obtener Objeto"},
        CasoRechazo{"CampoSinDefinir", 101, "DECLARANTE", "epigrafe", "",
                    "No existe el campo EPIGRAFE en el objeto DECLARANTE", "Propiedad Obtener Campo"},
        CasoRechazo{"CampoVacio", 101, "DECLARANTE", "  ", "", "No existe el campo  en el objeto DECLARANTE",
                    "Propiedad Obtener Campo"},
        CasoRechazo{"AvisoComoSegundoCampo", 101, "DECLARANTE", "NIF", "$aviso",
                    "No existe el campo $AVISO en el objeto DECLARANTE", "Propiedad Obtener Campo"},
        CasoRechazo{"SegundoCampoSinDefinir", 101, "DECLARANTE", "$GENERAL", "CIF",
                    "No existe el campo CIF en el objeto DECLARANTE", "Propiedad Obtener Campo"}),
    [](const auto &info) { return std::string(info.param.nombre); });

// A pseudo-field skips the field lookup but is still stored trimmed and in upper case. It does not
// excuse the second field: EPIGRAFE is accepted because ACTIVIDAD defines it.
TEST(AgregarError, PseudoCamposSeAceptanSinBuscarlosYSinImportarMayusculas) {
    ScopedRecordingBoxes boxes;
    auto lista = gestorDePrueba()->objCrearListaErrores();
    EXPECT_TRUE(lista->booAgregarError(101, "DECLARANTE", 0, " $general "));
    EXPECT_TRUE(lista->booAgregarError(102, "ACTIVIDAD", 0, "$Aviso", "EPIGRAFE"));
    EXPECT_EQ(boxes->count(), 0);
    ASSERT_EQ(lista->colErrores->Count(), 2);
    EXPECT_EQ(lista->colErrores->Item(1).as<clsRegError>()->objCampo->strNombre, "$GENERAL");
    auto segunda = lista->colErrores->Item(2).as<clsRegError>();
    EXPECT_EQ(segunda->objCampoAdicional->strNombre, "EPIGRAFE");
}

TEST(AgregarError, ElMismoHallazgoSeAgregaCadaVez) {
    auto lista = listaCon(gestorDePrueba(), {{101, "DECLARANTE", "NIF"}, {101, "DECLARANTE", "NIF"}});
    EXPECT_EQ(lista->colErrores->Count(), 2);
}

TEST(AgregarError, DevuelveLosTextosDelLlamanteRecortadosYEnMayusculas) {
    auto lista = gestorDePrueba()->objCrearListaErrores();
    int32_t codigo = 101, ndxObjeto = 3, ndxCampo = 2, ndxAdicional = 0;
    QString objeto = " declarante ", campo = "nif ", adicional = "  ", valor = " 12a ", valorAdicional = "",
            complementario = " falta letra ";
    // The texts are passed as variables because the call writes the trimmed, upper-cased forms
    // back into them. Mind the argument order: both field names come before their two indexes, and
    // both indexes before the two values. A blank second field still leaves an objCampoAdicional
    // in the entry, with an empty name.
    ASSERT_TRUE(lista->booAgregarError(codigo, objeto, ndxObjeto, campo, adicional, ndxCampo, ndxAdicional, valor,
                                       valorAdicional, complementario));
    EXPECT_EQ(objeto, "DECLARANTE");
    EXPECT_EQ(campo, "NIF");
    EXPECT_EQ(adicional, "");
    EXPECT_EQ(valor, "12A");
    EXPECT_EQ(complementario, "FALTA LETRA");
    auto entrada = lista->colErrores->Item(1).as<clsRegError>();
    EXPECT_EQ(entrada->lngObjetoNdx, 3);
    EXPECT_EQ(entrada->objCampo->lngNdx, 2);
    EXPECT_EQ(entrada->objCampo->strValor, "12A");
    EXPECT_EQ(entrada->objCampoAdicional->strNombre, "");
    EXPECT_EQ(entrada->strTextoComplementario, "FALTA LETRA");
}

// A list built on its own does have a manager, but one without definitions, so the code is
// reported missing and the table name at the end of the box is empty. Assigning a filled manager
// is enough to make the same call succeed.
TEST(AgregarError, UnaListaCreadaDirectamenteNoConoceNingunError) {
    ScopedRecordingBoxes boxes;
    clsListaErrores lista;
    EXPECT_FALSE(lista.booAgregarError(101, "DECLARANTE", 0, "NIF"));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "No existe el error con código 101 en la tabla de errores ");
    lista.objGestorErrores = gestorDePrueba();
    EXPECT_TRUE(lista.booAgregarError(101, "DECLARANTE", 0, "NIF"));
}

// With a null manager the failure is caught inside the call: the caller gets a box and false, not
// an exception.
TEST(AgregarError, SinGestorMuestraElErrorDeEjecucion) {
    ScopedRecordingBoxes boxes;
    clsListaErrores lista;
    lista.objGestorErrores = nullptr;
    EXPECT_FALSE(lista.booAgregarError(101, "DECLARANTE", 0, "NIF"));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().title, "Existe Error");
}

// --- objPrimerError and objPrimerAviso ---

struct CasoSeleccion {
    const char *nombre;
    std::vector<Hallazgo> hallazgos;
    int primerError;  // 1-based position in the list, 0 for nothing
    // True when objPrimerError should report that the list has no grave error; in the cases below
    // this goes together with a primerError of 0.
    bool cuadroSinGraves;
    int primerAviso;
};

void PrintTo(const CasoSeleccion &c, std::ostream *os) { *os << c.nombre; }

// Entries are grouped by object and field. Groups holding a grave error are compared by object
// order, then field order, and in the winner the entry with the lowest error order is returned,
// the earlier one on a tie. That entry need not be grave: in
// UnGraveTrasUnGrupoSinGravesSigueVisible the NIF group holds only warning 102 and is passed over,
// while NOMBRE holds 104 with order 2 and 105 with order 3, so position 2 is returned. A
// pseudo-field such as $GENERAL ranks after a real field.
class SeleccionDelPrimero : public ::testing::TestWithParam<CasoSeleccion> {};

TEST_P(SeleccionDelPrimero, EligeLaEntradaEsperada) {
    const CasoSeleccion &c = GetParam();
    ScopedRecordingBoxes boxes;
    auto lista = gestorDePrueba()->objCrearListaErrores();
    for (const Hallazgo &h : c.hallazgos) ASSERT_TRUE(lista->booAgregarError(h.codigo, h.objeto, 0, h.campo));

    EXPECT_EQ(posicionEnLista(*lista, lista->objPrimerError()), c.primerError);
    if (c.cuadroSinGraves) {
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text, QString::fromUtf8("No existe ningún error Grave en la lista de errores"));
        EXPECT_EQ(boxes->last().title, "");
        EXPECT_EQ(boxes->last().icon, Icon::None);
    } else {
        EXPECT_EQ(boxes->count(), 0);
    }
    // Cleared so that the count below belongs to objPrimerAviso alone, which stays silent even
    // when it finds nothing.
    boxes->clear();
    EXPECT_EQ(posicionEnLista(*lista, lista->objPrimerAviso()), c.primerAviso);
    EXPECT_EQ(boxes->count(), 0);
}

// Orders: DECLARANTE 1 (NIF 1, NOMBRE 2), ACTIVIDAD 2 (EPIGRAFE 1);
// errors 102 warning (1), 104 message (2), 103 and 105 grave (3), 101 grave (5).
INSTANTIATE_TEST_SUITE_P(
    Casos, SeleccionDelPrimero,
    ::testing::Values(
        CasoSeleccion{"ListaVacia", {}, 0, true, 0},
        CasoSeleccion{"GanaElObjetoDeMenorOrdenAunqueLlegueElUltimo",
                      {{101, "ACTIVIDAD", "EPIGRAFE"}, {103, "DECLARANTE", "NOMBRE"}},
                      2,
                      false,
                      0},
        CasoSeleccion{"GanaElCampoDeMenorOrdenSeaCualSeaSuPosicion",
                      {{101, "DECLARANTE", "NOMBRE"}, {103, "DECLARANTE", "NIF"}, {105, "DECLARANTE", "NOMBRE"}},
                      2,
                      false,
                      0},
        CasoSeleccion{"UnPseudoCampoPierdeAnteUnCampoReal",
                      {{103, "DECLARANTE", "$GENERAL"}, {101, "DECLARANTE", "NOMBRE"}},
                      2,
                      false,
                      0},
        CasoSeleccion{"ElCandidatoEsElDeMenorOrdenDeErrorAunqueSeaAviso",
                      {{101, "DECLARANTE", "NIF"}, {102, "DECLARANTE", "NIF"}},
                      2,
                      false,
                      2},
        CasoSeleccion{"ConElMismoOrdenGanaElPrimeroAgregado",
                      {{105, "DECLARANTE", "NIF"}, {103, "DECLARANTE", "NIF"}},
                      1,
                      false,
                      0},
        CasoSeleccion{"SoloAvisosYMensajes", {{102, "DECLARANTE", "NIF"}, {104, "ACTIVIDAD", "EPIGRAFE"}}, 0, true, 1},
        // The first group holds only a warning; the grave error of a later
        // group is still shown, so the list never reads as free of them.
        CasoSeleccion{"UnGraveTrasUnGrupoSinGravesSigueVisible",
                      {{102, "DECLARANTE", "NIF"},
                       {104, "DECLARANTE", "NOMBRE"},
                       {101, "ACTIVIDAD", "EPIGRAFE"},
                       {105, "DECLARANTE", "NOMBRE"}},
                      2,
                      false,
                      1},
        CasoSeleccion{"EntreLosGruposConGraveSeEligeDeNuevoPorObjetoCampoYOrden",
                      {{102, "DECLARANTE", "NIF"},
                       {101, "ACTIVIDAD", "EPIGRAFE"},
                       {104, "DECLARANTE", "NOMBRE"},
                       {101, "DECLARANTE", "NOMBRE"}},
                      3,
                      false,
                      1}),
    [](const auto &info) { return std::string(info.param.nombre); });

// The failure is reported at more than one level: the inner step that looks for the first object
// shows its box first, and objPrimerError shows its own last. Only those two ends are fixed here,
// not the number of boxes.
TEST(PrimerError, SinGestorMuestraSuCuadroYNoDevuelveNada) {
    auto lista = listaCon(gestorDePrueba(), {{101, "DECLARANTE", "NIF"}});
    lista->objGestorErrores = nullptr;
    ScopedRecordingBoxes boxes;
    EXPECT_EQ(lista->objPrimerError(), nullptr);
    ASSERT_GE(boxes->count(), 1);
    EXPECT_EQ(boxes->boxes().front().title, QString::fromUtf8("Primer Objeto Erróneo"));
    EXPECT_EQ(boxes->last().title, "Primer Error");
}

// --- strMsgBox ---

struct CasoMensaje {
    const char *nombre;
    int32_t codigo;
    const char *objeto;
    const char *campo;
    const char *complementario;
    const char *idioma;
    const char *texto;
    const char *campoDevuelto;  // what p_strCampo holds after the call (it starts as "PREVIO")
};

void PrintTo(const CasoMensaje &c, std::ostream *os) { *os << c.nombre; }

class MensajeDeEntrada : public ::testing::TestWithParam<CasoMensaje> {};

TEST_P(MensajeDeEntrada, ComponeElTextoExacto) {
    const CasoMensaje &c = GetParam();
    ScopedRecordingBoxes boxes;
    auto gestor = gestorDePrueba();
    auto lista = gestor->objCrearListaErrores();
    ASSERT_TRUE(lista->booAgregarError(c.codigo, c.objeto, 0, c.campo, {}, 0, 0, {}, {}, c.complementario));
    // A starting value that no case would produce, so a field name left untouched can be told from
    // one that was emptied.
    QString campo = "PREVIO";
    EXPECT_EQ(lista->colErrores->Item(1).as<clsRegError>()->strMsgBox(gestor, c.idioma, campo),
              QString::fromUtf8(c.texto));
    EXPECT_EQ(campo, c.campoDevuelto);
    EXPECT_EQ(boxes->count(), 0);
}

// The text is a field line, a lone carriage return, then a label with the error text, followed by
// a full stop and the complement if there is one. For 103 on NOMBRE this gives Campo: Nombre, then
// Error: Dato obligatorio. FALTA EL NOMBRE. Pseudo-fields drop the field line and leave the
// caller's field name alone. The label follows the field, not the gravity: warning 102 on EPIGRAFE
// is labelled as an error, grave 101 on $AVISO as a notice. Only a capital E selects Basque here.
INSTANTIATE_TEST_SUITE_P(Casos, MensajeDeEntrada,
                         ::testing::Values(CasoMensaje{"CampoRealCastellano", 101, "DECLARANTE", "NIF", "", "C",
                                                       "Campo: NIF del declarante\rError: NIF incorrecto", "NIF"},
                                           CasoMensaje{"CampoRealEuskera", 101, "DECLARANTE", "NIF", "", "E",
                                                       "Eremua: Aitorlearen IFZ\rAkatsa: IFZ okerra", "NIF"},
                                           CasoMensaje{"EMinusculaEsCastellano", 101, "DECLARANTE", "NIF", "", "e",
                                                       "Campo: NIF del declarante\rError: NIF incorrecto", "NIF"},
                                           CasoMensaje{"ComplementarioEnMayusculasTrasPunto", 103, "DECLARANTE",
                                                       "nombre", " falta el nombre ", "C",
                                                       "Campo: Nombre\rError: Dato obligatorio. FALTA EL NOMBRE",
                                                       "NOMBRE"},
                                           CasoMensaje{"GeneralSinLineaDeCampo", 101, "DECLARANTE", "$GENERAL", "", "C",
                                                       "Error: NIF incorrecto", "PREVIO"},
                                           CasoMensaje{"AvisoCastellano", 102, "ACTIVIDAD", "$AVISO", "revisar", "C",
                                                       "Aviso: Revise el dato. REVISAR", "PREVIO"},
                                           CasoMensaje{"AvisoEuskera", 102, "ACTIVIDAD", "$AVISO", "", "E",
                                                       "Oharra: Begiratu datua", "PREVIO"},
                                           CasoMensaje{"UnAvisoEnCampoRealLlevaError", 102, "ACTIVIDAD", "EPIGRAFE", "",
                                                       "E", "Eremua: Epigrafea\rAkatsa: Begiratu datua", "EPIGRAFE"},
                                           CasoMensaje{"ErrorGraveEnAvisoLlevaAviso", 101, "DECLARANTE", "$AVISO", "",
                                                       "C", "Aviso: NIF incorrecto", "PREVIO"}),
                         [](const auto &info) { return std::string(info.param.nombre); });

// The entry keeps the field name, but its description is looked up in the manager when the text is
// composed, so a definition removed in between makes the call fail. The lookup shows its box first
// and strMsgBox adds its own; the text is empty and the caller's field name unchanged.
TEST(MensajeDeEntradaFallido, UnCampoQueElGestorYaNoDefineDaTextoVacio) {
    auto gestor = gestorDePrueba();
    auto lista = listaCon(gestor, {{101, "DECLARANTE", "NIF"}});
    gestor->colObjetos->Item("DECLARANTE").as<clsDefObjeto>()->colCampos->Remove("NIF");
    ScopedRecordingBoxes boxes;
    QString campo = "PREVIO";
    EXPECT_EQ(lista->colErrores->Item(1).as<clsRegError>()->strMsgBox(gestor, "C", campo), "");
    EXPECT_EQ(campo, "PREVIO");
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->boxes()[0].text, "No existe el campo NIF en el objeto DECLARANTE");
    EXPECT_EQ(boxes->boxes()[1].title, "strMsgBox");
}

// --- clsIdentificacion ---

TEST(Identificacion, ClavesSinDistinguirMayusculasNiBlancos) {
    ScopedRecordingBoxes boxes;
    clsIdentificacion claves;
    QString campo = " nif ", valor = " 12345678z ";
    EXPECT_TRUE(claves.booAgregarClave(campo, valor));
    EXPECT_EQ(campo, "NIF");
    EXPECT_EQ(valor, "12345678Z");
    EXPECT_EQ(boxes->count(), 0);

    // Trimmed and upper-cased, this is the key NIF again. The call is refused and the first value
    // stays, as the lookup further down confirms.
    EXPECT_FALSE(claves.booAgregarClave("Nif  ", "otro"));
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "La clave NIF ya existe en la lista de claves");
    EXPECT_EQ(boxes->last().title, "Agregar Clave");

    EXPECT_EQ(claves.strValorClave(" nif"), "12345678Z");
    // Held in a variable because the lookup also writes the normalised key back, even when that
    // key does not exist.
    QString falta = " apellido ";
    EXPECT_EQ(claves.strValorClave(falta), "");
    EXPECT_EQ(falta, "APELLIDO");
    EXPECT_EQ(boxes->last().text, "La clave APELLIDO no existe en la lista de claves");
    EXPECT_EQ(boxes->last().title, "Valor Clave");
}
