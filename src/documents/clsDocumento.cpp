/*
 * Carries one document of a given kind through its run: gathering the persons, numbering, loading
 * and saving its connections, validating it and preparing it for print. What separates the kinds
 * sits in the static table of claseDocumento, which the methods read through m_clase. Property
 * values pass through texto and asignar, and so through the shared objGestorObjetos, which exists
 * only while a run is open. Mostrar frames that run: PRINCIPAL::Inicializar first, then numbering
 * and the modal screen, then PRINCIPAL::Finalizar. Steps run inside pasoConResultado, and its bool
 * decides whether the caller goes on.
 */
#include "documents/clsDocumento.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "database/Engine.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "documents/PRINCIPAL.h"
#include "documents/VARGLOBAL.h"
#include "documents/clsValidaciones.h"
#include "objects/clsgestorObjetos.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"

#include <optional>
#include <sqlite3.h>

namespace documents {

using common::pasoConResultado;

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
using namespace VARGLOBAL;

namespace {

// Raises ObjectNotSet while no run is open, so texto, asignar and booNuevo end in an error the
// enclosing step can handle instead of using a null pointer.
objects::clsgestorObjetos &objetos() {
    if (!objGestorObjetos) core::raiseError(core::errnum::ObjectNotSet);
    return *objGestorObjetos;
}

// Looks the record up by object name. An entry that is not a Coleccion raises TypeMismatch, so
// callers dereference the result without testing it.
ColeccionPtr objetoDe(Coleccion &p_colDocumento, const QString &p_strObjeto) {
    ColeccionPtr objeto = p_colDocumento.Item(p_strObjeto).as<Coleccion>();
    if (!objeto) core::raiseError(core::errnum::TypeMismatch);
    return objeto;
}

// The value starts as an empty string and the result of RecuperarValor is not consulted, so a
// property it leaves untouched reads as empty text.
QString texto(const QString &p_strObjeto, const QString &p_strPropiedad, Coleccion &p_colObjeto) {
    Variant valor = QString();
    objetos().RecuperarValor(p_strObjeto, p_strPropiedad, valor, p_colObjeto);
    return valor.toString();
}

// Works on a local copy, so nothing AsignarValor does to its argument reaches the caller's value.
void asignar(const QString &p_strObjeto, const QString &p_strPropiedad, const Variant &p_valor,
             Coleccion &p_colObjeto) {
    Variant valor = p_valor;
    objetos().AsignarValor(p_strObjeto, p_strPropiedad, valor, p_colObjeto);
}

// Whether the screen binds a control to the property (a header's lists are
// filled by the screen itself and bind nothing).
bool booEnlazado(const QString &p_strObjeto, const QString &p_strPropiedad, const QString &p_strPantalla) {
    // Contains runs before Item, so an unregistered screen gives false instead of a failed lookup.
    // An empty p_strPantalla, which booValidar uses for the whole document, normally ends here
    // too.
    if (p_strPropiedad.isEmpty() || !objGestorPantallas || !objGestorPantallas->Interfaces->Contains(p_strPantalla))
        return false;
    auto interfaz = objGestorPantallas->Interfaces->Item(p_strPantalla).as<screens::clsInterfazPantalla>();
    return interfaz &&
           interfaz->Controles->Contains(objGestorPantallas->strClaveCampoInterfaz(p_strObjeto, p_strPropiedad));
}

}  // namespace

// Only the exact text "E" selects the Basque title; anything else, "EUS" included, gives the
// Spanish one. Callers must therefore pass the one-letter code that Mostrar hands to the screen.
QString ClaseDocumento::strTitulo(const QString &p_strIdioma) const {
    return p_strIdioma == u"E" ? strTituloEus : strTituloCas;
}

// The table is built on the first call and lives until the program ends, so the returned pointer
// stays valid and a clsDocumento may keep a reference to its entry.
const ClaseDocumento *claseDocumento(const QString &p_strTipo) {
    // The initialisers are positional and must follow the field order of ClaseDocumento. Two
    // further rules bind the data: conexiones ends with the taxpayer's connection and then the
    // representative's, because booBAS_MEM finds them by index, and only the appeal has marcas,
    // because booValidar takes a non-empty list as the sign of an appeal.
    static const ClaseDocumento kClases[] = {
        {tipoDocumento(QStringLiteral("REQUERIMIENTO")),
         QStringLiteral("REQUERIMIENTO"),
         QStringLiteral("F_REQUER"),
         QStringLiteral("Contestación a Requerimiento"),
         QStringLiteral("Agindei erantzuna"),
         {QStringLiteral("CABECERA_REQUERIMIENTO"), QStringLiteral("CONTESTACION_REQUERIMIENTO"),
          QStringLiteral("REQ_ALEGACION"), QStringLiteral("REQ_DOCUMENTACION"),
          QStringLiteral("PERSONA_CONTRIBUYENTE_REQ"), QStringLiteral("PERSONA_REPRESENTANTE_REQ")},
         {},
         QStringLiteral("REQ_ALEGACION"),
         QStringLiteral("CONT_CON_ALEG"),
         QStringLiteral("REQ_DOCUMENTACION"),
         QStringLiteral("CONT_CON_DOC")},
        {tipoDocumento(QStringLiteral("RECTIFICACION")),
         QStringLiteral("RECTIFICACION"),
         QStringLiteral("F_RECTIF"),
         QStringLiteral("Escrito de Rectificación"),
         QStringLiteral("Zuzentze idazkia"),
         {QStringLiteral("CABECERA_RECTIFICACION"), QStringLiteral("ESCRITO_RECTIFICACION"),
          QStringLiteral("REC_ALEGACION"), QStringLiteral("REC_DOCUMENTACION"),
          QStringLiteral("PERSONA_CONTRIBUYENTE_REC"), QStringLiteral("PERSONA_REPRESENTANTE_REC")},
         {},
         QStringLiteral("REC_ALEGACION"),
         QStringLiteral("RECT_CON_ALEG"),
         QStringLiteral("REC_DOCUMENTACION"),
         QStringLiteral("RECT_CON_DOC")},
        {tipoDocumento(QStringLiteral("RECURSO")),
         QStringLiteral("RECURSO"),
         QStringLiteral("F_RECURSO"),
         QStringLiteral("Recurso de Reposición"),
         QStringLiteral("Berraztertzeko errekurtsoa"),
         {QStringLiteral("RECURSO_REPOSICION"), QStringLiteral("RECURSO_IDENTIFICACION"),
          QStringLiteral("RECURSO_SOLICITUD"), QStringLiteral("RECURSO_ALEGACION"),
          QStringLiteral("RECURSO_DOCUMENTACION"), QStringLiteral("PERSONA_RECURRENTE_RECURSO"),
          QStringLiteral("PERSONA_REPRESENTANTE_RECURSO")},
         {QStringLiteral("RECU_LIQ_ING_DEV"), QStringLiteral("RECU_PROV_APRE"), QStringLiteral("RECU_EMBARGOS"),
          QStringLiteral("RECU_VALORACION"), QStringLiteral("RECU_COMPENSA"), QStringLiteral("RECU_SANCION"),
          QStringLiteral("RECU_OTROS"), QStringLiteral("RECU_DEPOSITO"), QStringLiteral("RECU_AVAL"),
          QStringLiteral("RECU_FIANZA"), QStringLiteral("RECU_SEGURO")},
         QStringLiteral("RECURSO_ALEGACION"),
         QStringLiteral("RECU_ALEGACION"),
         QStringLiteral("RECURSO_DOCUMENTACION"),
         QStringLiteral("RECU_DOC")},
    };
    // The comparison is exact, case included, so "recurso" finds nothing and yields nullptr.
    for (const ClaseDocumento &clase : kClases)
        if (clase.tipo->strTipo == p_strTipo) return &clase;
    return nullptr;
}

clsPantallaPrincipalDocumento::~clsPantallaPrincipalDocumento() = default;

// The three collections are created here, so the person records can be filled and dereferenced
// without a null test. p_clase is kept by reference and must outlive the document.
clsDocumento::clsDocumento(const ClaseDocumento &p_clase)
    : m_clase(p_clase),
      m_colConceptos(Coleccion::create()),
      m_colContribuyente(Coleccion::create()),
      m_colRepresentante(Coleccion::create()) {}

clsDocumento::~clsDocumento() = default;

// A null argument becomes an empty collection, which keeps m_colConceptos from ever being null.
void clsDocumento::setColConceptos(const ColeccionPtr &p_colConceptos) {
    m_colConceptos = p_colConceptos ? p_colConceptos : Coleccion::create();
}

// ---- The persons of the main program ----

void clsDocumento::AsignarCampo(bool p_booRepre, const QString &p_strClave, const QString &p_strValor) {
    // The person is marked as given before Add runs, so a refused duplicate key does not undo the
    // mark. After two calls of AsignarNIF the record holds the first NIF and Mostrar still passes
    // that person on.
    pasoConResultado(QStringLiteral("AsignarCampo"), [&] {
        (p_booRepre ? m_booRepresentanteDado : m_booContribuyenteDado) = true;
        (p_booRepre ? m_colRepresentante : m_colContribuyente)->Add(p_strValor, p_strClave);
        return true;
    });
}

// These setters differ only in the key they store under; r chooses the representative's record,
// otherwise the taxpayer's. An empty value is stored as well and marks the person as given.
void clsDocumento::AsignarNIF(const QString &v, bool r) { AsignarCampo(r, QStringLiteral("NIF"), v); }
void clsDocumento::AsignarNombre(const QString &v, bool r) { AsignarCampo(r, QStringLiteral("NOM"), v); }
void clsDocumento::AsignarDomicilio(const QString &v, bool r) { AsignarCampo(r, QStringLiteral("VIA"), v); }
void clsDocumento::AsignarNumero(const QString &v, bool r) { AsignarCampo(r, QStringLiteral("NUM"), v); }
void clsDocumento::AsignarPiso(const QString &v, bool r) { AsignarCampo(r, QStringLiteral("PISO"), v); }
void clsDocumento::AsignarEscalera(const QString &v, bool r) { AsignarCampo(r, QStringLiteral("ESC"), v); }
void clsDocumento::AsignarPuerta(const QString &v, bool r) { AsignarCampo(r, QStringLiteral("PTA"), v); }
void clsDocumento::AsignarCPO(const QString &v, bool r) { AsignarCampo(r, QStringLiteral("CPO"), v); }
void clsDocumento::AsignarMunicipio(const QString &v, bool r) { AsignarCampo(r, QStringLiteral("MUN"), v); }
void clsDocumento::AsignarProvincia(const QString &v, bool r) { AsignarCampo(r, QStringLiteral("PRO"), v); }
void clsDocumento::AsignarTelefono(const QString &v, bool r) { AsignarCampo(r, QStringLiteral("TEL"), v); }
void clsDocumento::AsignarEmail(const QString &v, bool r) { AsignarCampo(r, QStringLiteral("EMAIL"), v); }

// ---- Show operation and numbering ----

void clsDocumento::Mostrar(const QString &p_strIdioma, const QString &p_strModelo, bool p_booPruebas) {
    // When the library does not open, nothing has to be closed, so this return skips Finalizar.
    if (!PRINCIPAL::Inicializar(p_booPruebas, p_strModelo)) return;
    // The result is ignored: the screen opens even when no number could be worked out. The number
    // is provisional anyway, since booMEM_BAS takes a fresh one at the first insertion.
    pasoConResultado(QStringLiteral("Calcular secuencia"), [&] {
        CalcularSecuencia();
        return true;
    });
    pasoConResultado(m_clase.strPantallaPrincipal, [&] {
        // The screen is owned by this step, so it is destroyed before Finalizar empties the
        // managers it works with.
        std::unique_ptr<clsPantallaPrincipalDocumento> pantalla = crearPantallaPrincipal();
        if (!pantalla) return false;
        // Reduces "EUS" to "E", the form strTitulo compares with.
        pantalla->setStrIdioma(p_strIdioma.left(1));
        pantalla->setStrModelo(p_strModelo);
        pantalla->PasarClase(*this);
        // Only a person the main program gave data for is completed and passed; otherwise the
        // screen never receives the empty record.
        if (m_booContribuyenteDado) {
            PRINCIPAL::CompletarPersona(*m_colContribuyente);
            pantalla->PasarContribuyente(m_colContribuyente);
        }
        if (m_booRepresentanteDado) {
            PRINCIPAL::CompletarPersona(*m_colRepresentante);
            pantalla->PasarRepresentante(m_colRepresentante);
        }
        pantalla->Mostrar();
        return true;
    });
    // Runs whether the screen step succeeded or not, since its result is not tested.
    PRINCIPAL::Finalizar();
}

// Returns 0 as the sign of failure when the query fails or brings no row, and booMEM_BAS refuses
// to save under it. A highest stored number of 41 gives 42. Items count from 1, so the first
// column of the first row is Item(1) twice.
int32_t clsDocumento::lngSiguienteSecuencia() {
    if (!objBD) core::raiseError(core::errnum::ObjectNotSet);
    Coleccion filas;
    if (!objBD->booRecuperarDatosSQL(QStringLiteral("SELECT MAX(SECUENCIA) FROM ") + m_clase.strTabla, filas, false) ||
        filas.isEmpty())
        return 0;
    const ColeccionPtr fila = filas.Item(1).as<Coleccion>();
    if (!fila || fila->isEmpty()) return 0;
    return static_cast<int32_t>(vb::Val(fila->Item(1).toString())) + 1;
}

void clsDocumento::CalcularSecuencia() {
    // Cleared first, so that an error raised during the lookup leaves 0 rather than the number of
    // an earlier calculation.
    m_lngSecuencia = 0;
    m_lngSecuencia = lngSiguienteSecuencia();
}

// ---- Loading and saving ----

void clsDocumento::AsignarSecuencia(Coleccion &p_colDocumento) {
    // Writes m_lngSecuencia into the record under the kind's prefix plus SECUENCIA. The record
    // must already be in p_colDocumento under the object's name, or objetoDe fails.
    asignar(m_clase.tipo->strObjeto, m_clase.strPropiedad(QStringLiteral("SECUENCIA")), Variant(m_lngSecuencia),
            *objetoDe(p_colDocumento, m_clase.tipo->strObjeto));
}

// p_colObjeto is the object's own record, not the document collection that holds it. It is emptied
// first, so the new object inherits no old values.
bool clsDocumento::booNuevo(Coleccion &p_colObjeto) {
    return pasoConResultado(QStringLiteral("Nuevo documento"), [&] {
        p_colObjeto.Clear();
        return objetos().booCrearObjeto(m_clase.tipo->strObjeto, p_colObjeto);
    });
}

bool clsDocumento::booBAS_MEM(Coleccion &p_colDocumento) {
    const QString &objeto = m_clase.tipo->strObjeto;
    // The blank record is added before AsignarSecuencia, which looks it up by name. Add refuses a
    // key already in use, so p_colDocumento must arrive without this object.
    bool creado = pasoConResultado(QStringLiteral("Recuperar documento"), [&] {
        const ColeccionPtr nuevo = Coleccion::create();
        booNuevo(*nuevo);
        p_colDocumento.Add(nuevo, objeto);
        AsignarSecuencia(p_colDocumento);
        return true;
    });
    if (!creado) return false;
    return pasoConResultado(QStringLiteral("Recuperar documento"), [&] {
        // REQUERIMIENTO has six connections: indexes 0 to 3 have no condition, 4 needs the
        // taxpayer's NIF and 5 the representative's. A blank taxpayer NIF ends the load as a
        // success at index 4, so index 5 is not tried either. Reordering conexiones would apply
        // these tests to the wrong connections.
        const int total = static_cast<int>(m_clase.conexiones.size());
        for (int i = 0; i < total; ++i) {
            // The person connections are keyed by the NIFs the document
            // connections loaded: a blank NIF has no person to load.
            if (i == total - 2 &&
                vb::Trim(texto(objeto, m_clase.tipo->strNifContribuyente(), *objetoDe(p_colDocumento, objeto)))
                    .isEmpty())
                return true;
            if (i == total - 1 &&
                vb::Trim(texto(objeto, m_clase.tipo->strNifRepresentante(), *objetoDe(p_colDocumento, objeto)))
                    .isEmpty())
                return true;
            // The first connection that fails stops the load; whatever the earlier ones brought
            // stays in p_colDocumento, so the caller must heed the false.
            if (!PRINCIPAL::booRecuperarDatosConexion(m_clase.conexiones[i], p_colDocumento)) return false;
        }
        return true;
    });
}

bool clsDocumento::booMEM_BAS(Coleccion &p_colDocumento, const QString &p_strIdioma, const QString &p_strConexion,
                              bool p_booInsertar, bool p_booSilencioso) {
    bool grabado = pasoConResultado(QStringLiteral("Grabar documento"), [&] {
        if (!objBD || !objBD->Dtb()) core::raiseError(core::errnum::ObjectNotSet);
        // Only an insertion that is not silent starts a document. Updates and silent insertions
        // keep m_lngSecuencia, which ties their rows to the first one.
        const bool primeraFila = p_booInsertar && !p_booSilencioso;
        // The first row of a document takes the next free number inside the
        // transaction that writes it, so a number that another workstation
        // took meanwhile is never met. A caller that already holds a
        // transaction (the persons screen) has it cover the numbering too.
        std::optional<database::Database::Transaction> transaccion;
        if (primeraFila) {
            // SQLite does not nest BEGIN, and sqlite3_get_autocommit returns 0 while a transaction
            // is open. In that case transaccion stays empty and the commit is left to the caller
            // that opened it.
            if (sqlite3_get_autocommit(objBD->Dtb()->handle()) != 0) transaccion.emplace(objBD->Dtb());
            const int32_t siguiente = lngSiguienteSecuencia();
            // Leaves before m_lngSecuencia is changed, and without reaching Commit.
            if (siguiente <= 0) return false;
            m_lngSecuencia = siguiente;
        }
        // Must follow the numbering above, because booGrabarConexion receives only the collection
        // and has to find the final number there.
        AsignarSecuencia(p_colDocumento);
        if (!PRINCIPAL::booGrabarConexion(p_colDocumento, p_strIdioma, p_strConexion, p_booInsertar, p_booSilencioso))
            return false;
        // Reached only once the row is written, so the number and its row are committed together.
        if (transaccion) transaccion->Commit();
        return true;
    });
    // A successful silent save clears the flag; a save that is not silent leaves it as it was.
    if (grabado && p_booSilencioso) m_booPrimeraVez = false;
    return grabado;
}

// ---- Validation ----

bool clsDocumento::booValidar(Coleccion &p_colObjeto, const QString &p_strIdioma, QWidget *p_Form,
                              const QString &p_strPantalla) {
    // Runs the rules in a fixed order and stops reporting at the first failure. fallo lives
    // outside the step because both mostrar and the final result need it: the document is valid
    // only if the step itself completed and no rule failed.
    bool fallo = false;
    const bool ok = pasoConResultado(QStringLiteral("Validar documento"), [&] {
        clsValidaciones reglas;
        Coleccion errores;
        const QString &objeto = m_clase.tipo->strObjeto;
        const QString titulo = m_clase.strTitulo(p_strIdioma);
        // p_strPantalla sets the scope: the persons screen adds the person rules, an empty name
        // means the whole document, and any other screen gets its obligatory fields plus the
        // appeal rules tied to its name.
        const bool personas = p_strPantalla == m_clase.tipo->strPantallaPersonas;
        const bool documento = p_strPantalla.isEmpty();
        const bool recurso = !m_clase.marcas.isEmpty();

        // Shows the list's first record and focuses its field, when there
        // is a screen and the record names one.
        auto mostrar = [&](bool p_booEnfocar) {
            QString campo;
            bool respuesta = false;
            // MostrarError receives campo empty and can name the field to focus; booEnlazado then
            // rejects an empty name or one with no control on this screen.
            PRINCIPAL::MostrarError(errores, objeto, p_strIdioma, titulo, campo, false, respuesta);
            if (p_booEnfocar && p_Form && booEnlazado(objeto, campo, p_strPantalla))
                objGestorPantallas->Enfocar(objeto, campo, p_Form, p_strPantalla);
            fallo = true;
        };
        QString propiedad;
        if (personas && !reglas.booCampoObligatorio(objeto, m_clase.tipo->strNifContribuyente(), p_colObjeto, errores))
            mostrar(true);
        // Testing fallo before the rule keeps the rule from running at all after a failure, so
        // errores gains no second record from it.
        if (personas && !fallo && !reglas.booNIF_Correcto(objeto, propiedad, p_colObjeto, errores, true)) mostrar(true);
        // The screen's obligatory fields run in every case; after an earlier
        // failure their record only follows the one already shown.
        if (!reglas.booCamposObligatorios(objeto, propiedad, p_strPantalla, p_colObjeto, errores) && !fallo)
            mostrar(true);
        if (personas && !fallo && !reglas.booNIF_Correcto(objeto, propiedad, p_colObjeto, errores, false))
            mostrar(true);
        if (personas && !fallo && !reglas.booDatosRepresentanteCorrectos(objeto, propiedad, p_colObjeto, errores))
            mostrar(true);
        // The act and guarantee rules run on their own screen and again for the whole document. A
        // failure of the act rule is shown without moving the focus.
        if (recurso) {
            if (personas && !fallo && !reglas.booDatosBancarios_Correctos(objeto, propiedad, p_colObjeto, errores))
                mostrar(true);
            if ((p_strPantalla == u"F_IDENTIFICACION" || documento) && !fallo &&
                !reglas.booActoRecurrido(propiedad, p_colObjeto, errores))
                mostrar(false);
            if ((p_strPantalla == u"F_SOL_SUSPENSION" || documento) && !fallo &&
                !reglas.booGarantia(propiedad, p_colObjeto, errores))
                mostrar(true);
        }
        // This rule only asks for confirmation. MostrarError is called with true and its answer
        // lands in seguir; since seguir starts as false, the document passes only on an explicit
        // yes.
        if (documento && !fallo && !reglas.booAlegDocRellenas(objeto, propiedad, p_colObjeto, errores)) {
            QString campo;
            bool seguir = false;
            PRINCIPAL::MostrarError(errores, objeto, p_strIdioma, titulo, campo, true, seguir);
            fallo = !seguir;
        }
        return true;
    });
    return ok && !fallo;
}

// ---- Printing ----

void clsDocumento::RecuperarDatosIdentificativos(Coleccion &p_colDocumento, QString &p_strNif, QString &p_strNombre) {
    // Both values are read from the document's record. If the record is missing, the step fails
    // before either output is touched, so the caller's earlier contents remain.
    pasoConResultado(QStringLiteral("Recuperar datos identificativos"), [&] {
        const QString &objeto = m_clase.tipo->strObjeto;
        const ColeccionPtr valor = objetoDe(p_colDocumento, objeto);
        p_strNif = texto(objeto, m_clase.tipo->strNifContribuyente(), *valor);
        p_strNombre =
            texto(objeto, m_clase.tipo->strPrefijo + m_clase.tipo->strRolContribuyente + QStringLiteral("NOM"), *valor);
        return true;
    });
}

// " s " and "S" become "X"; any other value becomes empty. The conversion must run once per loaded
// record: a second pass would find "X", which is not "S", and blank the mark.
void clsDocumento::BooleanToCheck(const QString &p_strPropiedad, Coleccion &p_colObjeto) {
    const QString &objeto = m_clase.tipo->strObjeto;
    const bool marcada = vb::UCase(vb::Trim(texto(objeto, p_strPropiedad, p_colObjeto))) == u"S";
    asignar(objeto, p_strPropiedad, Variant(marcada ? QStringLiteral("X") : QString()), p_colObjeto);
}

// Changes p_colDocumento in place, so the check properties no longer hold their stored "S"
// afterwards. The marks and the period are separate steps, so a failure in the first still lets
// the period be described.
void clsDocumento::Tratar(Coleccion &p_colDocumento, const QString &p_strIdioma) {
    const QString &objeto = m_clase.tipo->strObjeto;
    pasoConResultado(QStringLiteral("Tratar"), [&] {
        const ColeccionPtr valor = objetoDe(p_colDocumento, objeto);
        for (const QString &marca : m_clase.marcas) BooleanToCheck(marca, *valor);
        return true;
    });
    pasoConResultado(QStringLiteral("Tratar"), [&] {
        const ColeccionPtr valor = objetoDe(p_colDocumento, objeto);
        // The description goes to PER_DES, which leaves the code in PERIODO intact.
        const QString periodo = texto(objeto, m_clase.strPropiedad(QStringLiteral("PERIODO")), *valor);
        asignar(objeto, m_clase.strPropiedad(QStringLiteral("PER_DES")),
                Variant(PRINCIPAL::strDescripcionPeriodo(periodo, p_strIdioma)), *valor);
        return true;
    });
}

}  // namespace documents
