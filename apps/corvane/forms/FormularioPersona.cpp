/*
 * Keeps the screen and the stored person of a NIF in step while an item is edited. A text change
 * raises flags, and leaving a box applies that box's rule and then redraws. The NIF rule is the
 * central path: it pads the text, looks the person up, carries the relation data typed so far into
 * what was found and shows the result. Accept runs the same rule if the flag m_booNIFModificado is
 * still up. Box numbers and property names come from the DisenoPersona given to the constructor,
 * so one class serves screens with different layouts.
 */
#include "corvane/forms/FormularioPersona.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/forms/ListaDesplegable.h"
#include "corvane/forms/ReglasCaja.h"
#include "corvane/lib/ReglasDeclarante.h"
#include "corvane/lib/VarGlobal.h"
#include "objects/NombresObjetos.h"
#include "objects/clsgestorObjetos.h"
#include "screens/ctlTextBox.h"
#include "validation/clsGestorValidar036.h"

namespace corvane::forms {

using core::Coleccion;
using core::Variant;
namespace G = VarGlobal;

namespace {

const QString kTituloSalida = QStringLiteral("txt_LostFocus");

}  // namespace

// The values follow the field order of DisenoPersona. The five numbers are box indexes in
// CajasSocio: 0 NIF, 2 street type, 9 province, 11 postal code and 13 nationality.
DisenoPersona FormularioPersona::DisenoSocio(const QStringList &p_Relacion,
                                             bool (*p_Recuperar)(const QString &p_strNif, Coleccion &p_Datos)) {
    return {QStringLiteral("NIF"),
            QStringLiteral("PRO"),
            QStringLiteral("COD_PRO"),
            p_Relacion,
            0,
            2,
            9,
            11,
            13,
            p_Recuperar};
}

// The first number of each row is the box index that DisenoSocio refers to; renumbering a row here
// without changing it there would apply a leave rule to the wrong box.
QList<FormularioElemento::CajaDiseno> FormularioPersona::CajasSocio() {
    return {
        {0, "Nif_", 0, 0, 2, -1, false},
        {1, "Apellidos y Nombre o Razón Social_", 0, 2, 6, -1, false},
        {2, "Siglas_", 1, 0, 1, 0, false},
        {3, "Vía Pública_", 1, 1, 5, -1, false},
        {4, "Número_", 1, 6, 1, -1, false},
        {5, "Letra_", 1, 7, 1, -1, true},
        {6, "Escalera_", 2, 0, 1, -1, false},
        {7, "Piso_", 2, 1, 1, -1, false},
        {8, "Mano_", 2, 2, 1, -1, false},
        {9, "Provincia_", 2, 3, 3, 1, false},
        {10, "Municipio_", 3, 0, 4, -1, false},
        {11, "Código Postal", 3, 4, 1, -1, false},
        {12, "Teléfono_", 3, 5, 2, -1, false},
        {13, "Nacionalidad_", 4, 0, 4, 2, false},
        {14, "Cuota de participación_", 4, 4, 2, -1, false},
    };
}

// The base takes the key from p_Diseno because m_diseno is not constructed until the base is.
FormularioPersona::FormularioPersona(const QString &p_strNombre, const QString &p_strObjeto,
                                     const DisenoPersona &p_Diseno, QWidget *parent)
    : FormularioElemento(p_strNombre, p_strObjeto, p_Diseno.strNif, parent), m_diseno(p_Diseno) {}

void FormularioPersona::AlCambiarTexto(int p_intIndice) {
    // Text that arrives while the screen is being loaded is not an edit, so it raises neither
    // flag.
    if (booCargando) return;
    booModificado = true;
    if (p_intIndice == m_diseno.cajaNif) m_booNIFModificado = true;
}

// The rule runs before the redraw, so the redraw works from the text the rule has left. A design
// index of -1 matches no box and its rule is skipped.
void FormularioPersona::AlPerderFocoTexto(int p_intIndice) {
    common::pasoConAviso(kTituloSalida, [&] {
        screens::ctlTextBox *caja = txt(p_intIndice);
        if (!caja) core::raiseError(core::errnum::InvalidCall);
        // Filled by the province and country rules but not used here; AntesDeCopiar derives the
        // province code again from the text.
        int32_t codigo = 0;
        if (p_intIndice == m_diseno.cajaNif)
            ReglaNif();
        else if (p_intIndice == m_diseno.cajaSiglas)
            ReglaSiglas(*caja, strIdioma);
        else if (p_intIndice == m_diseno.cajaProvincia)
            PonerTextoRegla(*caja, F_DECLARANTE::strProvincia(caja->Text(), strIdioma, codigo));
        else if (p_intIndice == m_diseno.cajaPostal)
            PonerTextoRegla(*caja, F_DECLARANTE::strCodigoPostal(caja->Text()));
        else if (p_intIndice == m_diseno.cajaNacion)
            PonerTextoRegla(*caja, F_DECLARANTE::strPais(caja->Text(), strIdioma, codigo));
    });
    common::pasoConAviso(kTituloSalida, [&] {
        if (booModificado) Refrescar();
    });
}

// Padding is applied on each call, the lookup only for a changed NIF that is not blank. A blank
// NIF leaves the flag up, so the lookup still takes place once a NIF is typed.
void FormularioPersona::ReglaNif() {
    screens::ctlTextBox *caja = txt(m_diseno.cajaNif);
    if (!caja) core::raiseError(core::errnum::InvalidCall);
    PonerTextoRegla(*caja, F_DECLARANTE::strRellenarNif(caja->Text()));
    const QString nif = vb::Trim(caja->Text());
    if (!m_booNIFModificado || nif.isEmpty()) return;
    Coleccion encontrados;
    if (m_diseno.recuperar(nif, encontrados)) {
        // The lookup brings the person's item; the current declarant and declaration are added so
        // that MEM_PAN receives them along with it.
        encontrados.Add(Datos->Item(objects::kDeclarante), objects::kDeclarante);
        encontrados.Add(Datos->Item(objects::kDeclaracion), objects::kDeclaracion);
        // Must come before MEM_PAN, which would otherwise show the found item without the relation
        // data the user had typed.
        RecuperarDatosNoIdentificativos(encontrados);
        MEM_PAN(encontrados);
        m_booAltaPersona = false;
    } else {
        // An unknown NIF means that neither the person nor the relation is stored yet. The branch
        // above leaves booAlta as it was, since finding the person says nothing about the
        // relation.
        m_booAltaPersona = true;
        booAlta = true;
    }
    // Lowered last, so a lookup that throws leaves it up and is tried again on the next leave or
    // on Accept.
    m_booNIFModificado = false;
}

void FormularioPersona::RecuperarDatosNoIdentificativos(Coleccion &p_Encontrados) {
    common::pasoConAviso(QStringLiteral("Recuperar datos no identificativos"), [&] {
        Coleccion pantalla;
        PAN_MEM(pantalla);
        const core::ColeccionPtr tecleado = Elemento(pantalla);
        const core::ColeccionPtr encontrado = Elemento(p_Encontrados);
        for (const QString &propiedad : m_diseno.relacion) {
            Variant valor = tecleado->Item(propiedad);
            Objetos().RecuperarValor(strObjeto, propiedad, valor, *tecleado);
            Objetos().AsignarValor(strObjeto, propiedad, valor, *encontrado);
        }
    });
}

void FormularioPersona::AntesDeCopiar(Coleccion &p_Datos) {
    screens::ctlTextBox *caja = CajaElemento(m_diseno.strProvincia);
    if (!caja) return;
    // The code of the province whose description is exactly the box's text;
    // 0 for any other text, an empty one too.
    int32_t codigo = 0;
    // When the lookup returns false, the code already in p_Datos is left as it is.
    if (booCodigoProvincia(Validador036(), caja->Text(), strIdioma, codigo)) {
        Variant valor(codigo);
        Objetos().AsignarValor(strObjeto, m_diseno.strCodigoProvincia, valor, *Elemento(p_Datos));
    }
}

// The lookup never refuses the save: a NIF that is not found only changes the flags.
bool FormularioPersona::booAntesDeAceptar() {
    if (m_booNIFModificado) ReglaNif();
    return true;
}

void FormularioPersona::cmdL_Click(int p_intIndice) {
    ElegirListaPersona(this, strNombre, strObjeto, p_intIndice, strIdioma);
}

}  // namespace corvane::forms
