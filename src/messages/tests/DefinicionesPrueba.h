/*
 * Builds, in memory, an error manager that already holds five errors, two objects and three
 * fields, so that lookups and lists can be tested with no database. One function sets the table
 * names, fills colErrores from a local array, then hangs fields on objects through two lambdas.
 * Nothing is read from a table and strBDL is not set.
 */
#pragma once
// A small set of error, object and field definitions, put straight into an
// error manager, for the tests of lists and lookups.

#include "messages/clsGestorErrores.h"

namespace messages_test {

struct ErrorPrueba {
    int32_t codigo;
    const char *tipo;
    int32_t orden;
    const char *cas;
    const char *eus;
};

// Errors: 101 grave (5), 102 warning (1), 103 grave (3), 104 message (2),
// 105 grave (3). Objects: DECLARANTE (1) with NIF (1) and NOMBRE (2),
// ACTIVIDAD (2) with EPIGRAFE (1).
inline messages::clsGestorErrores::Ptr gestorDePrueba() {
    using namespace messages;
    // The table names serve only as text here: lookup boxes quote them, as in "No existe el objeto
    // SOCIO en la tabla de objetos OBJETOS".
    auto gestor = clsGestorErrores::create();
    gestor->strTablaErrores = "LISTA_ERRORES";
    gestor->strTablaMaestroObjetos = "MAESTRO_OBJETOS";
    gestor->strTablaObjetos = "OBJETOS";
    const ErrorPrueba errores[] = {
        {101, "GRAVE", 5, "NIF incorrecto", "IFZ okerra"},
        {102, "AVISO", 1, "Revise el dato", "Begiratu datua"},
        {103, "GRAVE", 3, "Dato obligatorio", "Derrigorrezko datua"},
        {104, "MENSAJE", 2, "Dato informativo", "Informazio datua"},
        {105, "GRAVE", 3, "Dato incoherente", "Datu inkoherentea"},
    };
    // Errors go in by array position, 101 to 105, not by lngOrden as a load from the database
    // would add them.
    for (const auto &e : errores) {
        auto def = std::make_shared<clsDefError>();
        def->lngCodigo = e.codigo;
        def->strTipo = e.tipo;
        def->lngOrden = e.orden;
        def->strDesCas = QString::fromUtf8(e.cas);
        def->strDesEus = QString::fromUtf8(e.eus);
        // The key is the code written as text, so 101 is stored under "101".
        gestor->colErrores->Add(def, QString::number(e.codigo));
    }
    auto objeto = [&](const char *nombre, int32_t orden, const char *cas, const char *eus) {
        auto def = std::make_shared<clsDefObjeto>();
        def->strNombre = nombre;
        def->lngOrden = orden;
        def->strDesCas = cas;
        def->strDesEus = eus;
        // Names must be given trimmed and in capitals, because lookups turn " Declarante" into
        // "DECLARANTE" before they search.
        gestor->colObjetos->Add(def, def->strNombre);
        return def;
    };
    // Fields can be added after their object is in the manager, since both hold the same shared
    // definition.
    auto campo = [](const clsDefObjetoPtr &objeto, const char *nombre, int32_t orden, const char *cas,
                    const char *eus) {
        auto def = std::make_shared<clsDefCampo>();
        def->strNombre = nombre;
        def->lngOrden = orden;
        def->strDesCas = QString::fromUtf8(cas);
        def->strDesEus = QString::fromUtf8(eus);
        objeto->colCampos->Add(def, def->strNombre);
    };
    auto declarante = objeto("DECLARANTE", 1, "Declarante", "Aitorlea");
    campo(declarante, "NIF", 1, "NIF del declarante", "Aitorlearen IFZ");
    campo(declarante, "NOMBRE", 2, "Nombre", "Izena");
    auto actividad = objeto("ACTIVIDAD", 2, "Actividad", "Jarduera");
    campo(actividad, "EPIGRAFE", 1, "Epígrafe", "Epigrafea");
    return gestor;
}

}  // namespace messages_test
