#include "corvane/forms/FormularioPersona.h"

#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/forms/ListaDesplegable.h"
#include "corvane/lib/F_DECLARANTE.h"
#include "corvane/lib/VarGlobal.h"
#include "objects/clsgestorObjetos.h"
#include "screens/ctlTextBox.h"
#include "validation/clsGestorValidar036.h"

namespace corvane::forms {

using core::Coleccion;
using core::Variant;
namespace G = VarGlobal;

namespace {

const QString kTituloSalida = QStringLiteral("txt_LostFocus");

// A rule's text into the box, raising its change only when it differs.
void poner(screens::ctlTextBox &p_Caja, const QString &p_strTexto) {
    if (p_Caja.Text() != p_strTexto) p_Caja.setText(p_strTexto);
}

}  // namespace

FormularioPersona::FormularioPersona(const QString &p_strNombre, const QString &p_strObjeto,
                                     const DisenoPersona &p_Diseno, QWidget *parent)
    : FormularioElemento(p_strNombre, p_strObjeto, p_Diseno.strNif, parent), m_diseno(p_Diseno) {}

void FormularioPersona::AlCambiarTexto(int p_intIndice) {
    if (booCargando) return;
    booModificado = true;
    if (p_intIndice == m_diseno.cajaNif) m_booNIFModificado = true;
}

void FormularioPersona::AlPerderFocoTexto(int p_intIndice) {
    Paso(kTituloSalida, [&] {
        screens::ctlTextBox *caja = txt(p_intIndice);
        if (!caja) core::raiseError(core::errnum::InvalidCall);
        int32_t codigo = 0;
        if (p_intIndice == m_diseno.cajaNif)
            ReglaNif();
        else if (p_intIndice == m_diseno.cajaSiglas)
            poner(*caja, F_DECLARANTE::strSiglas(caja->Text()));
        else if (p_intIndice == m_diseno.cajaProvincia)
            poner(*caja, F_DECLARANTE::strProvincia(caja->Text(), strIdioma, codigo));
        else if (p_intIndice == m_diseno.cajaPostal)
            poner(*caja, F_DECLARANTE::strCodigoPostal(caja->Text()));
        else if (p_intIndice == m_diseno.cajaNacion)
            poner(*caja, F_DECLARANTE::strPais(caja->Text(), strIdioma, codigo));
    });
    Paso(kTituloSalida, [&] {
        if (booModificado) Refrescar();
    });
}

void FormularioPersona::ReglaNif() {
    screens::ctlTextBox *caja = txt(m_diseno.cajaNif);
    if (!caja) core::raiseError(core::errnum::InvalidCall);
    poner(*caja, F_DECLARANTE::strRellenarNif(caja->Text()));
    const QString nif = vb::Trim(caja->Text());
    if (!m_booNIFModificado || nif.isEmpty()) return;
    Coleccion encontrados;
    if (m_diseno.recuperar(nif, encontrados)) {
        encontrados.Add(Datos->Item(QStringLiteral("DECLARANTE")), QStringLiteral("DECLARANTE"));
        encontrados.Add(Datos->Item(QStringLiteral("DECLARACION")), QStringLiteral("DECLARACION"));
        RecuperarDatosNoIdentificativos(encontrados);
        MEM_PAN(encontrados);
        m_booAltaPersona = false;
    } else {
        m_booAltaPersona = true;
        booAlta = true;
    }
    m_booNIFModificado = false;
}

void FormularioPersona::RecuperarDatosNoIdentificativos(Coleccion &p_Encontrados) {
    Paso(QStringLiteral("Recuperar datos no identificativos"), [&] {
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
    if (!G::colListas) core::raiseError(core::errnum::ObjectNotSet);
    const auto provincias = G::colListas->Item(QStringLiteral("PROVINCIAS")).as<Coleccion>();
    if (!provincias) core::raiseError(core::errnum::TypeMismatch);
    // The code of the province whose description is exactly the box's text;
    // 0 for any other text, an empty one too.
    int32_t codigo = 0;
    bool encontrada = false;
    if (Validador036().booValidarProvincia(*provincias, caja->Text(), encontrada, strIdioma, codigo)) {
        Variant valor(codigo);
        Objetos().AsignarValor(strObjeto, m_diseno.strCodigoProvincia, valor, *Elemento(p_Datos));
    }
}

bool FormularioPersona::booAntesDeAceptar() {
    if (m_booNIFModificado) ReglaNif();
    return true;
}

void FormularioPersona::cmdL_Click(int p_intIndice) {
    ElegirListaPersona(this, strNombre, strObjeto, p_intIndice, strIdioma);
}

}  // namespace corvane::forms
