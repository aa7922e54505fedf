/*
 * Two person screens that differ in their design, their boxes and the record class behind them.
 * The shared base class drives the work and calls the overrides here to start, check and save a
 * record. These pass the values on to a temporary clsSocio or clsEntidad, so nothing is kept in
 * those objects between calls.
 */
#include "corvane/forms/F_SOCIO.h"

#include "corvane/forms/ListaDesplegable.h"
#include "corvane/lib/Corva_MAIN_Registros.h"
#include "corvane/lib/clsEntidad.h"
#include "corvane/lib/clsSocio.h"

namespace corvane::forms {

namespace {

const DisenoPersona kEntidad{QStringLiteral("ENT_NIF"),
                             QStringLiteral("ENT_PRO"),
                             QStringLiteral("ENT_COD_PRO"),
                             {QStringLiteral("ENT_EPIGRAFE")},
                             0,
                             3,
                             10,
                             12,
                             -1,
                             &Corva_MAIN::booRecuperarPersonaEntidad};

}  // namespace

F_SOCIO::F_SOCIO(QWidget *parent)
    : FormularioPersona(
          QStringLiteral("F_SOCIO"), QStringLiteral("SOCIO"),
          DisenoSocio({QStringLiteral("NACION"), QStringLiteral("CUOTA_PAR")}, &Corva_MAIN::booRecuperarPersonaSocio),
          parent) {
    Construir(QStringLiteral("Socio_"), CajasSocio());
}

bool F_SOCIO::booNuevo(core::Coleccion &p_Valores) { return clsSocio().booNUEVO(p_Valores); }

// p_strPropiedad is passed by reference, so the record class can hand a property name back to the
// base class. The language goes along as well.
bool F_SOCIO::booValidar(core::Coleccion &p_Datos, QString &p_strPropiedad) {
    return clsSocio().booValidar(p_Datos, p_strPropiedad, strIdioma);
}

// booAlta and m_booAltaPersona are separate flags inherited from the base class; both must reach
// the record class, in this order.
bool F_SOCIO::booGrabar(core::Coleccion &p_Datos) {
    return clsSocio().booMEM_BAS(p_Datos, booAlta, m_booAltaPersona, strIdioma);
}

F_ATR_REN::F_ATR_REN(QWidget *parent)
    : FormularioPersona(QStringLiteral("F_ATR_REN"), QStringLiteral("ENTIDAD"), kEntidad, parent) {
    // The sixth value is -1 for a box without a pick list. Otherwise it matches a position in
    // listas in cmdL_Click: 0 for Siglas, 1 for Provincia, 2 for Epígrafe. Reordering either table
    // means changing the other.
    Construir(QString::fromUtf8("Entidad en régimen de atribución de rentas_"),
              {
                  {0, "Nif_", 0, 0, 2, -1, false},
                  {1, "Razón Social_", 0, 2, 6, -1, false},
                  {2, "Epígrafe_", 1, 0, 2, 2, false},
                  {3, "Siglas_", 2, 0, 1, 0, false},
                  {4, "Vía Pública_", 2, 1, 5, -1, false},
                  {5, "Número_", 2, 6, 1, -1, false},
                  {6, "Letra_", 2, 7, 1, -1, true},
                  {7, "Escalera_", 3, 0, 1, -1, false},
                  {8, "Piso_", 3, 1, 1, -1, false},
                  {9, "Mano_", 3, 2, 1, -1, false},
                  {10, "Provincia_", 3, 3, 3, 1, false},
                  {11, "Municipio_", 4, 0, 4, -1, false},
                  {12, "Código Postal", 4, 4, 1, -1, false},
                  {13, "Teléfono_", 4, 5, 2, -1, false},
              });
}

bool F_ATR_REN::booNuevo(core::Coleccion &p_Valores) { return clsEntidad().booNUEVO(p_Valores); }

bool F_ATR_REN::booValidar(core::Coleccion &p_Datos, QString &p_strPropiedad) {
    return clsEntidad().booValidar(p_Datos, p_strPropiedad, strIdioma);
}

bool F_ATR_REN::booGrabar(core::Coleccion &p_Datos) {
    return clsEntidad().booMEM_BAS(p_Datos, booAlta, m_booAltaPersona, strIdioma);
}

void F_ATR_REN::cmdL_Click(int p_intIndice) {
    // Static, so the three descriptions are built once, on the first click. Their order is the
    // button index.
    static const ListaDesplegable listas[] = {
        {QStringLiteral("SIGLAS"), QStringLiteral("Siglas"), QStringLiteral("Siglak"), QStringLiteral("ENT_SIG"), false,
         true, true},
        {QStringLiteral("PROVINCIAS"), QStringLiteral("Provincias"), QStringLiteral("Probintziak"),
         QStringLiteral("ENT_PRO"), true, true, true},
        {QStringLiteral("EPIGRAFES"), QString::fromUtf8("Epígrafes"), QStringLiteral("Epigrafeak"),
         QStringLiteral("ENT_EPIGRAFE"), false, false, false},
    };
    // Keeps the index inside the three entries of listas; any other button is ignored.
    if (p_intIndice < 0 || p_intIndice > 2) return;
    // The call needs both strings as outputs, but nothing here reads them or the returned result.
    QString codigo, descripcion;
    booDesplegarLista(this, strNombre, strObjeto, listas[p_intIndice], strIdioma, codigo, descripcion);
}

}  // namespace corvane::forms
