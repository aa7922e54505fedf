#pragma once
// The validation manager of form 036: the rules of every screen and annex
// record of a form-036 declaration, the classification of the declarant
// and the section lists.
//
// Data set: the declaration's object values keyed by object name
// (strOBJ_DECLARANTE, strOBJ_DECLARACION, strOBJ_REPRESENTANTE and
// "OTROSDATOS"). Object value: one object's properties keyed by name.
// Every validator adds one entry per broken rule to the error list it is
// given (object index and field indexes 0) and answers true only when it
// added none and trapped no run-time failure. Validators change nothing in
// the data they check, except where a member says so.
//
// Box marks: "S" yes, "N" no, "_" not answered (yes/no boxes, tag "¿");
// tick boxes (tag "X") hold "X" or "N".

#include "messages/clsGestorMensajes.h"
#include "objects/NombresObjetos.h"
#include "validation/clsGestorValidarComun.h"

namespace validation {

class clsGestorValidar036 : public clsGestorValidarComun {
public:
    clsGestorValidar036();

    QString strOBJ_REPRESENTANTE;

    // Keeps the object manager and the three object names. True unless a
    // run-time error occurred.
    bool booInicializar(std::shared_ptr<objects::clsgestorObjetos> p_GesObj, const QString &p_strDecl,
                        const QString &p_strCab, const QString &p_strRepre);

    // --- identification data ---
    // The declarant of the data set; p_booValRepre adds the legal
    // representative rule (27), p_booValOtros the other-census-data rule (67).
    bool booValidarDeclarante(const core::Coleccion &p_colDatos, messages::clsListaErrores &p_objListaErrores,
                              bool p_booValRepre, bool p_booValOtros);
    // The other census data ("OTROSDATOS") of the data set, by the holder
    // type of the declarant; a declarant of no holder type gets error 7 on
    // its NIF instead.
    bool booValidarOtrosDatos(const core::Coleccion &p_colDatos, messages::clsListaErrores &p_objListaErrores);

    // --- general data, exporters, intra-community, change of address ---
    // p_booDefinitiva: the final check, where one error 71 stands for all.
    bool booValidarDatosGenerales(const core::Coleccion &p_colDatos, messages::clsListaErrores &p_objListaErrores,
                                  bool p_booDefinitiva = false);
    bool booValidarExportador(const core::Coleccion &p_colDatos, messages::clsListaErrores &p_objListaErrores);
    bool booValidarOpIntra(const core::Coleccion &p_colDatos, messages::clsListaErrores &p_objListaErrores);
    // Sets p_strModDomSocial to "S" when a field of the registered office's
    // change is filled; leaves it untouched otherwise.
    bool booValidarCambioDomicilio(const core::Coleccion &p_colDatos, messages::clsListaErrores &p_objListaErrores,
                                   QString &p_strModDomSocial);

    // The representative's object value itself (not the data set).
    bool booValidarRepresentante(const core::Coleccion &p_colDatos, messages::clsListaErrores &p_objListaErrores);

    // The causes screen; p_colDatos is the declaration's object value.
    // p_colDat and p_booImprimir are accepted and not consulted.
    bool booValidarCausas(const core::Coleccion &p_colDatos, const core::Coleccion &p_colDat,
                          messages::clsListaErrores &p_objListaErrores, bool p_booImprimir);

    // Country lookup: the first row, in list order, whose description in the
    // language begins with p_strPais (see booValidarProvincia).
    bool booValidarPais(const core::Coleccion &p_colPaises, const QString &p_strPais, bool &p_booCorrecta,
                        const QString &p_strIdioma, int32_t &p_lngCod);

    // --- tax screens ---
    bool booSituacionIRPF(const core::Coleccion &p_colDatos, messages::clsListaErrores &p_objListaErrores);
    // The VAT screen. When the declaration leaves the exporters register
    // ("IVA_BAJA_REXP" "S" and "IVA_ALTA_REXP" not "S") and the screen is
    // valid, the register's amounts, account and limit date are emptied in
    // the declaration object; an invalid screen changes nothing. Both entry
    // and exit marked is refused with error 91.
    bool booSituacionIVA(core::Coleccion &p_Datos, messages::clsListaErrores &p_objListaErrores);
    bool booSituacionSociedades(const core::Coleccion &p_colAct, messages::clsListaErrores &p_objListaErrores);
    bool booValidarNoResidentes(const core::Coleccion &p_colAct, messages::clsListaErrores &p_objListaErrores);

    // --- annex records: the declaration's object value and the record's ---
    bool booSocio(const core::Coleccion &p_colDeclaracion, const core::Coleccion &p_colSocio,
                  messages::clsListaErrores &p_objListaErrores);
    bool booEntidad(const core::Coleccion &p_colDeclaracion, const core::Coleccion &p_colEntidad,
                    messages::clsListaErrores &p_objListaErrores);
    bool booActividadFuera(const core::Coleccion &p_colDeclaracion, const core::Coleccion &p_colAct,
                           messages::clsListaErrores &p_objListaErrores);
    bool booParticipe(const core::Coleccion &p_colDeclaracion, const core::Coleccion &p_colParticipe,
                      messages::clsListaErrores &p_objListaErrores);

    // --- box tests on one object value (not the data set) ---
    // A box that cannot be read answers false (booCampoVacio: true).
    bool booCasillaAfirmativa(const QString &p_strCasilla, const core::Coleccion &p_colDatos,
                              const QString &p_strObjeto = objects::kDeclaracion);
    bool booCasillaNegativa(const QString &p_strCasilla, const core::Coleccion &p_colDatos,
                            const QString &p_strObjeto = objects::kDeclaracion);
    // Reads the box of the object named by strOBJ_DECLARACION.
    bool booCasillaSinContestar(const QString &p_strCasilla, const core::Coleccion &p_colDatos);
    bool booCampoVacio(const QString &p_strCampo, const core::Coleccion &p_colDatos,
                       const QString &p_strObjeto = objects::kDeclaracion);

    // The five regime flags of the declaration's epigraph "EPI_COD"
    // (p_colDatos is the declaration's object value); written only when the
    // epigraph is found. True unless a run-time error occurred.
    bool booDefinirTipo(const core::Coleccion &p_colDatos, bool &p_booSim, bool &p_booAgr, bool &p_booMod,
                        bool &p_booCom, bool &p_booExenIva);

    // --- declarant classification ---
    // Holder type of the declarant's object value: "A" natural person, "B"
    // legal entity or NIF applied for, "C" not resident in Spain, "" none.
    // A non-blank p_strNif is classified in place of the declarant's "NIF".
    QString strTipoABC(const core::Coleccion &p_Declarante, const QString &p_strNif = {});
    // Copies the declarant's address into the other census data (prefix
    // "PFTE_" for type "A", "PJTE_" for "B"; other types copy nothing).
    bool booTraspasarOtrosDatosCensales(core::Coleccion &p_Datos, const QString &p_strTipo);
    // The declarant's address differs from its copy in the other census data.
    bool booCambioDomOtros(const core::Coleccion &p_Datos, const QString &p_strTipo);
    // The tax domicile ("PRO" of the declarant's object value) is in the territory.
    bool booDomFiscalVarnesia(const core::Coleccion &p_Datos);
    // The code names an epigraph of the store; p_strDes then receives its
    // short Spanish description.
    bool booValidarEpigrafe(const QString &p_strCodigo, QString &p_strDes);
    bool booValidarEpigrafe(const QString &p_strCodigo);
    bool booValidarActividades(const core::Coleccion &p_colDatos, messages::clsListaErrores &p_objListaErrores);

    // Kinds of holder, each on the data set.
    bool booDeclarantePF(const core::Coleccion &p_Datos);
    bool booDeclaranteOrganismoAutonomo(const core::Coleccion &p_Datos);
    bool booDeclaranteComBienes(const core::Coleccion &p_Datos);
    bool booDeclaranteSocCivil(const core::Coleccion &p_Datos);
    bool booDeclaranteUTE(const core::Coleccion &p_Datos);
    bool booDeclaranteAsociacion(const core::Coleccion &p_Datos);
    bool booDeclaranteFundacion(const core::Coleccion &p_Datos);
    bool booDeclaranteOtrasAsociaciones(const core::Coleccion &p_Datos);
    bool booDeclaranteSocMercantil(const core::Coleccion &p_Datos);
    bool booDeclaranteSociedad(const core::Coleccion &p_Datos);
    bool booDeclaranteNoResidente(const core::Coleccion &p_Datos);
    bool booDeclaranteSocCooperativa(const core::Coleccion &p_Datos);
    bool booDeclaranteComPropietarios(const core::Coleccion &p_Datos);

    // --- large-company and member questions (data set) ---
    // The answer p_strValor ("S", "N" or "") is applied unless cancelled;
    // p_booCambiado tells whether it was.
    bool booNoGranEmpresa(core::Coleccion &p_Datos, const QString &p_strValor, bool &p_booCambiado,
                          bool p_booCancelado);
    // p_booGE true: the large-company question is due; false: the member one.
    bool booPreguntar(bool p_booGE, const core::Coleccion &p_Datos);
    bool booMiembro(core::Coleccion &p_Datos, const QString &p_strValor, bool &p_booCambiado, bool p_booCancelado);

    // --- text rules shared with the annex validators ---
    // Error 9 on p_strObjeto/p_strCampo when the name has fewer words than
    // p_strNif requires (2, or 3 for a resident adult's NIF).
    bool booValidarNombre(const QString &p_strNom, const QString &p_strNif, const QString &p_strObjeto,
                          const QString &p_strCampo, messages::clsListaErrores &p_objListaErrores);
    // Error 30 for a phone of 1 to 8 characters after trimming.
    bool booValidarTelefono(const QString &p_strObjeto, const QString &p_strCampo, const core::Coleccion &p_Datos,
                            messages::clsListaErrores &p_objListaErrores);
    // The other-census-data property that the holder type requires is
    // filled (p_strCampo receives its name); true when none is required.
    bool booExisteDatoCensal(const core::Coleccion &p_colDatos, QString &p_strCampo);
    // The declarant is an entity registered outside the territory.
    bool booSociedadFueraTKV(const core::Coleccion &p_Datos);

protected:
    // The helpers below are the building blocks of the validators (also of
    // the final check of the declaration and the section operations).
    QString strObjetoCasillas() const override { return objects::kDeclaracion; }

    bool booCampoDeclaracionVacio(const QString &casilla, const core::Coleccion &declaracion);
    bool booImporteCero(const QString &casilla, const core::Coleccion &declaracion);
    // The year of the date as typed is the tax year (or, with
    // p_booPosterior, that year or a later one). A text that is no valid
    // date, or a failure, answers false.
    bool booFechaEjercicioActual(const QString &p_strFecha, bool p_booPosterior = false);
    void ContestarNo(const QString &casilla, core::Coleccion &datos);
    // Resets a field of the declaration to its empty value by data type and tag.
    void VaciarCampo(const QString &casilla, core::Coleccion &datos);
    // Error 60 for base + "_ACT", else base + "_ANT", above 999,999,999.99.
    bool booValidarImporte(const QString &base, const core::Coleccion &datos, messages::clsListaErrores &lista);
    // No box of the section list is answered. A box that cannot be tested
    // sets p_booFallo and answers false: the caller must then neither pass
    // the declaration nor offer to clear the section.
    bool booColeccionSinRellenar(const core::Coleccion &lista, const core::Coleccion &declaracion, bool &p_booFallo);
    static void QuitarDeLista(core::Coleccion &lista, const QString &casilla);
    static void AgregarALista(core::Coleccion &lista, const QString &casilla);
    // Section list 1 to 6 (income tax, VAT, company tax, withholdings, other
    // taxes, non-residents); nothing for another number. The lists live as
    // long as the manager: what QuitarDeLista and AgregarALista change in
    // them (the four keyed exporter and intra-community boxes of list 2)
    // carries over to the next run.
    core::ColeccionPtr colSeccion(int16_t p_intSeccion) const;

    // The NIF has been applied for: not blank, and its first five characters
    // are exactly "SOLIC".
    bool booSolicitaNif(const QString &nif);
    // One row of the decision table of the declarant-type predicates.
    bool booTipoDeclarante(const QString &titulo, const core::Coleccion &datos, int regla);
    // "PFTE_", "PJTE_" or "PJEX_" for the holder types "A", "B" and "C".
    QString strPrefijoCensal(const QString &tipo) const;
    // Copies one declarant property into the census data; false after a failure.
    bool boTraspasarDatoCensal(core::Coleccion &datos, const QString &propDeclarante, const QString &propOtros);
    // The two values differ, each trimmed and upper-cased.
    bool booDatoCensalCambiado(const core::Coleccion &datos, const QString &propDeclarante, const QString &propOtros);
    // Any "PFTE_" address property of the census data is filled.
    bool booAlgunDatoCensal(const core::Coleccion &otrosDatos);
    // Error 1 on the participant property when the declaration box is "S"
    // and the property is blank.
    bool booPartidasOBLParticipe(const core::Coleccion &declaracion, const core::Coleccion &participe,
                                 messages::clsListaErrores &lista, const QString &casilla, const QString &propiedad);
    // Any of the eleven fields of the registered office's change is filled.
    bool booAlgunDatoCambioDomSocial(const core::Coleccion &declaracion);

    core::ColeccionPtr colCamposIRPF = core::Coleccion::create();
    core::ColeccionPtr colCamposIVA = core::Coleccion::create();
    core::ColeccionPtr colCamposSociedades = core::Coleccion::create();
    core::ColeccionPtr colCamposRetenciones = core::Coleccion::create();
    core::ColeccionPtr colCamposOtrosImpuestos = core::Coleccion::create();
    core::ColeccionPtr colCamposNoResidentes = core::Coleccion::create();

    // --- final check, section applicability, completion and clearing (ValidacionDefinitiva036.cpp,
    // Aplicabilidad036.cpp) ---
public:
    bool booValidarDeclaracionDefinitiva(const core::Coleccion &p_Datos, int16_t &p_intCodMsg,
                                         const core::Coleccion &p_colSocios, const core::Coleccion &p_colParticipes,
                                         messages::clsListaErrores &p_objListaErr, bool &p_booListaErr,
                                         int16_t &p_intCancelado, bool p_booInternet,
                                         messages::clsGestorMensajes &p_GestorMensajes);
    bool booRellenarSocios(const core::Coleccion &p_Datos);
    bool booRellenarParticipes(const core::Coleccion &p_Datos);
    bool booRellenarActFuera(const core::Coleccion &p_Datos);
    bool booRellenarIRPF(const core::Coleccion &p_Datos);
    bool booRellenarIVA(const core::Coleccion &p_Datos);
    bool booRellenarSociedades(const core::Coleccion &p_Datos);
    bool booRellenarOtrosImpuestos(const core::Coleccion &p_Datos);
    bool booRellenarNoResidentes(const core::Coleccion &p_Datos);
    bool booRellenarRetenciones(const core::Coleccion &p_Datos);
    void CompletarDeclaracion(core::Coleccion &p_Datos);
    void DejarSinRellenarColeccion(int16_t p_intCancelado, core::Coleccion &p_Datos);
    bool booCeseDisolucion(const core::Coleccion &p_Datos, messages::clsGestorMensajes &p_GestorMensajes);
    bool booCeseDisolucion(const core::Coleccion &p_Datos, messages::clsGestorMensajes &p_GestorMensajes,
                           QString &p_strCausa);

private:
    bool booRellenarSocios(const core::Coleccion &p_Datos, bool &p_booFallo);
    bool booRellenarParticipes(const core::Coleccion &p_Datos, bool &p_booFallo);
    bool booRellenarActFuera(const core::Coleccion &p_Datos, bool &p_booFallo);
    bool booRellenarIRPF(const core::Coleccion &p_Datos, bool &p_booFallo);
    bool booRellenarIVA(const core::Coleccion &p_Datos, bool &p_booFallo);
    bool booRellenarSociedades(const core::Coleccion &p_Datos, bool &p_booFallo);
    bool booRellenarOtrosImpuestos(const core::Coleccion &p_Datos, bool &p_booFallo);
    bool booRellenarNoResidentes(const core::Coleccion &p_Datos, bool &p_booFallo);
    bool booRellenarRetenciones(const core::Coleccion &p_Datos, bool &p_booFallo);
    void AjustarListaIVA(const core::Coleccion &p_colDeclaracion);
    struct Definitiva;  // one run of booValidarDeclaracionDefinitiva, step by step
};

}  // namespace validation
