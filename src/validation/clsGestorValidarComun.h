#pragma once
// What the validation managers of forms 036 and 037 share: the object
// manager and object names they read through, the relation tables and the
// epigraph store in colTablas, the current incompatibility and
// obligatory-companion tables, the code-list lookups, the obligatory-field
// engine (error 1), the two rule engines (errors 10 and 11), the box tests
// and the settings of the edition (tax year and today's date).
//
// Calling order: booInicializar (of the form's manager); replace colTablas
// and fill it with the relation tables; booAlmacenarEpigrafes;
// booEstablecerTablas before any rule engine runs; then the tests and
// validators in any order.
//
// Every operation traps its own run-time errors (a box with the error's
// description, titled as documented) and never throws.

#include "common/Edicion.h"
#include "core/Coleccion.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

namespace validation {

class clsEpigrafes;
namespace detail {
class Ejecucion;
}

class clsGestorValidarComun {
public:
    clsGestorValidarComun();
    virtual ~clsGestorValidarComun();
    clsGestorValidarComun(const clsGestorValidarComun &) = delete;
    clsGestorValidarComun &operator=(const clsGestorValidarComun &) = delete;

    // Relation tables keyed by name ("KTI_036", "KTO_036", ...) and the
    // epigraph store under "EPIGRAFES". Replaced by the main program's own.
    core::ColeccionPtr colTablas = core::Coleccion::create();
    // The object manager every value is read and written through; until
    // booInicializar it is an empty manager of the validator's own.
    std::shared_ptr<objects::clsgestorObjetos> goGestorObjetos;
    QString strOBJ_DECLARANTE;
    QString strOBJ_DECLARACION;

    // --- settings of the edition ---
    // The tax year the dates of a declaration must fall in (this edition's).
    int16_t intEjercicio() const { return m_intEjercicio; }
    void intEjercicio(int16_t p_intEjercicio) { m_intEjercicio = p_intEjercicio; }
    // Today's date for the rules that compare with it; an invalid date (the
    // default) means the system's date.
    QDate datHoy() const;
    void datHoy(const QDate &p_datHoy) { m_datHoy = p_datHoy; }

    // Takes colTablas' items p_strInc and p_strObl as the current
    // incompatibility and obligatory-companion tables. Each key is looked
    // up even when the other failed; a missing one stays unselected (box
    // "Establecer Tablas Validaciones"). True when both were found.
    bool booEstablecerTablas(const QString &p_strInc, const QString &p_strObl);

    // True when the street-type list holds the row "K_" + p_strCod (the code
    // is used unchanged) and its "DES_CAS" can be read.
    bool booValidarSiglas(const core::Coleccion &p_colSiglas, const QString &p_strCod);
    // Looks the province up by its description ("DES_CAS" for "C", "DES_EUS"
    // for "E"; exact comparison) among all the rows of the list, whatever
    // their keys. True when the lookup could be made; p_booCorrecta tells
    // whether the text was found and p_lngCod then holds its "CODIGO".
    bool booValidarProvincia(const core::Coleccion &p_colProvincias, const QString &p_strProv, bool &p_booCorrecta,
                             const QString &p_strIdioma, int32_t &p_lngCod);

    // The tax identification number passes the NIF validator.
    bool booNIFCorrecto(const QString &p_strNif);
    // True at the first member (a collection) whose third item is a
    // collection holding an entry; a member that cannot be examined counts
    // as holding errors.
    bool booExistenErrores(const core::Coleccion &p_colErrores);

    // Builds the epigraph store from the rows of "LISTA_EPIGRAFES" (twelve
    // texts by position each, in ascending order of code) and adds it to
    // colTablas under "EPIGRAFES". Sections are kept under "SEC_" + their
    // number, epigraphs under their code inside the section's "LISTA".
    // False when a step failed (box "Almacenar epígrafes"); what could be
    // added stays.
    bool booAlmacenarEpigrafes(const core::Coleccion &p_colDatos);
    // Takes the epigraph store another manager built as this one's own and
    // adds it to colTablas under "EPIGRAFES" (a store is only read once
    // built, so both may hold the same one). False after the box
    // "Almacenar epígrafes" when colTablas cannot take it.
    bool booCompartirEpigrafes(const clsGestorValidarComun &p_Origen);

protected:
    // Keeps the object manager and the two object names (raises for none).
    void Inicializar(std::shared_ptr<objects::clsgestorObjetos> p_GesObj, const QString &p_strDecl,
                     const QString &p_strCab);
    // Looks the declaration's epigraph ("EPI_COD") up in the store of
    // colTablas; false when the store does not hold it (raises for no store).
    bool booLeerEpigrafeDeclarado(const core::Coleccion &declaracion, clsEpigrafes &lector) const;
    // The regime flags of the declaration's epigraph, written only when the
    // epigraph is found (the VAT exemption only where p_booExenIva is given);
    // false after the box "Tipo de epígrafe" on a run-time error.
    bool booLeerTipoEpigrafe(const core::Coleccion &p_colDatos, bool &p_booSim, bool &p_booAgr, bool &p_booMod,
                             bool &p_booCom, bool *p_booExenIva) const;

    // --- values, read through the object manager ---
    // Text of an "STR" property; the empty text when it cannot be read.
    QString texto(const QString &objeto, const QString &propiedad, const core::Coleccion &valores) const;
    // Amount of a "CUR" property; 0 when it cannot be read.
    core::Currency importe(const QString &objeto, const QString &propiedad, const core::Coleccion &valores) const;
    // Value of an "LNG" property; 0 when it cannot be read.
    int32_t entero(const QString &objeto, const QString &propiedad, const core::Coleccion &valores) const;
    // The value as text, read in the property's own memory type.
    QString textoDeValor(const QString &objeto, const QString &propiedad, const core::Coleccion &valores) const;
    // Writes a value of the property's memory type.
    void asignar(const QString &objeto, const QString &propiedad, const core::Variant &valor,
                 core::Coleccion &valores) const;
    // The object value held in a data set under the name (raises when none).
    static core::ColeccionPtr objetoDe(const core::Coleccion &datos, const QString &nombre);

    // The province name, trimmed and upper-cased, is the territory's in one
    // of its two written forms.
    static bool booEsTerritorio(const QString &provincia);

    // The box holds exactly the mark (no trimming, letter case counts).
    bool booMarca(const QString &casilla, const core::Coleccion &valores, const QString &objeto,
                  const QString &marca) const;
    // The name under which the box-group tests read the declaration's boxes.
    virtual QString strObjetoCasillas() const = 0;
    // Box-group tests: any of their four boxes holds "S".
    bool booEstimacionObjetiva(const core::Coleccion &declaracion) const;
    bool booRegimenSimplificado(const core::Coleccion &declaracion) const;
    bool booRegimenAgricultura(const core::Coleccion &declaracion) const;

    // The obligatory-field engine: error 1 for the first obligatory property
    // of the object that is empty and whose modality is empty or the last
    // character of p_strModelo ("036", "037"; "" counts only properties
    // without a modality). True when none is missing.
    bool booCamposObligatorios(const QString &p_strObjeto, const core::Coleccion &p_colValores,
                               messages::clsListaErrores &p_objListaErrores, const QString &p_strModelo);

    // The boxes the current tables relate to a box (false when none).
    bool booBuscarIncompatibles(const QString &p_strCasilla, core::ColeccionPtr &p_colRelacionadas) const;
    bool booBuscarObligatorias(const QString &p_strCasilla, core::ColeccionPtr &p_colRelacionadas) const;
    // Error 10 for every box answered "S" with a related box of the
    // incompatibility table also "S"; true when none.
    bool booIncompatibilidades(const core::Coleccion &p_colValores, messages::clsListaErrores &p_objListaErrores,
                               const QString &p_strObjeto);
    // Error 11 (complementary text "(box,related box)") for every box
    // answered "S" with a related box of the obligatory-companion table at
    // "N" or "_"; true when none.
    bool booObligatorias(const core::Coleccion &p_colValores, messages::clsListaErrores &p_objListaErrores,
                         const QString &p_strObjeto);

    // --- regime rules shared by the income-tax and VAT screens of both forms ---
    // Each adds its entry, on strOBJ_DECLARACION, to the run.
    // 12: none of "IRPF_EDMS_OPC", "IRPF_EOBJ_OPC", "IRPF_RN_EDN" is "S".
    void ReglaSinRegimenIRPF(detail::Ejecucion &run, const core::Coleccion &declaracion) const;
    // 15: an objective-estimation box is "S" and the epigraph has no modules.
    void ReglaEstimacionObjetiva(detail::Ejecucion &run, const core::Coleccion &declaracion, bool modulos) const;
    // 14 (on campo14), 16 or 17: the simplified regime against the epigraph.
    void ReglaSimplificado(detail::Ejecucion &run, const core::Coleccion &declaracion, bool sim, bool com,
                           const QString &campo14) const;
    // 18 or 19: the agriculture regime against the epigraph.
    void ReglaAgricultura(detail::Ejecucion &run, const core::Coleccion &declaracion, bool agr) const;
    // 13: the equivalence surcharge "IVA_REQ" without retail trade.
    void ReglaRecargo(detail::Ejecucion &run, const core::Coleccion &declaracion, bool com) const;
    // 20: none of the regime boxes is "S".
    void ReglaSinRegimenIVA(detail::Ejecucion &run, const core::Coleccion &declaracion,
                            std::initializer_list<const char *> regimenes) const;

    core::ColeccionPtr colIncompatibles;  // current tables, items of colTablas
    core::ColeccionPtr colObligatorias;
    core::ColeccionPtr colEpigrafes = core::Coleccion::create();  // the epigraph store

    // Walks the rows of a code list in list order and takes the first whose
    // description in the language ("C" or "E") matches; rows are found by
    // position, so gaps or disorder in their keys do not matter. False when
    // the lookup could not be made (another language, a list that is not a
    // code list).
    bool booBuscarDescripcion(const core::Coleccion &lista, const QString &idioma, bool &correcta, int32_t &codigo,
                              const std::function<bool(const QString &)> &coincide);

private:
    // The engines share their walk over the object's properties.
    template <class Buscar, class Falla>
    bool booMotorRelaciones(const core::Coleccion &valores, messages::clsListaErrores &lista, const QString &objeto,
                            const QString &titulo, Buscar buscar, Falla falla);

    int16_t m_intEjercicio = common::kEjercicioEdicion;
    QDate m_datHoy;
};

}  // namespace validation
