/*
 * Edits one activity element of the declaration, supplying the shared element form with its boxes,
 * its store operations and its hooks. The heading number is kept in strCodEpi, apart from its box,
 * because the box holds a printed code that can be "000000". An opened row, the proposal, typing
 * or the heading list sets it, and TrasCopiar writes it into AE_EPI. The heading's description and
 * the province's code are looked up from what was chosen or typed.
 */
#include "corvane/forms/F_ACT_ECON.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/forms/ListaDesplegable.h"
#include "corvane/forms/ReglasCaja.h"
#include "corvane/lib/ReglasDeclarante.h"
#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsActividadFuera.h"
#include "objects/clsgestorObjetos.h"
#include "screens/ctlTextBox.h"
#include "validation/clsGestorValidar036.h"

#include <QPushButton>

namespace corvane::forms {

using core::Coleccion;
using core::Variant;
namespace G = VarGlobal;

namespace {

const QString kActividad = QStringLiteral("ACTIVIDAD");
const QString kTituloSalida = QStringLiteral("txt_LostFocus");

// A heading number as the user types it: digits only, not all zeros.
bool booNumeroEpigrafe(const QString &p_strTexto) {
    if (p_strTexto.isEmpty()) return false;
    for (QChar c : p_strTexto)
        if (!c.isDigit()) return false;
    // "000000" passes the digit loop but gives 0 here, so that printed code is never taken for a
    // heading number, while "8611" gives 8611 and is.
    return vb::Val(p_strTexto) != 0;
}

}  // namespace

F_ACT_ECON::F_ACT_ECON(QWidget *parent)
    : FormularioElemento(QStringLiteral("F_ACT_ECON"), kActividad, QStringLiteral("AE_EPI_PAN"), parent) {
    // After the text come the row, the first column, the columns spanned and the number of the
    // list button, -1 for none. Box 4, for example, starts in column 1 and spans 5, so box 5
    // starts in column 6. The box numbers are the cases of AlPerderFocoTexto, and the button
    // numbers are the positions in the table of cmdL_Click.
    Construir(QString::fromUtf8("Actividad económica ejercida fuera del TKV_"),
              {
                  {0, "Epígrafe_", 0, 0, 2, 2, false},
                  {1, "Actividad económica_", 0, 2, 5, -1, false},
                  {2, "Fecha de Inicio_", 0, 7, 1, -1, false},
                  {3, "Siglas_", 1, 0, 1, 0, false},
                  {4, "Vía Pública_", 1, 1, 5, -1, false},
                  {5, "Número_", 1, 6, 1, -1, false},
                  {6, "Letra_", 1, 7, 1, -1, true},
                  {7, "Escalera_", 2, 0, 1, -1, false},
                  {8, "Piso_", 2, 1, 1, -1, false},
                  {9, "Mano_", 2, 2, 1, -1, false},
                  {10, "Provincia_", 2, 3, 3, 1, false},
                  {11, "Municipio_", 3, 0, 4, -1, false},
                  {12, "Código Postal", 3, 4, 1, -1, false},
                  {13, "Teléfono_", 3, 5, 2, -1, false},
              });
}

bool F_ACT_ECON::booNuevo(Coleccion &p_Valores) { return clsActividadFuera().booNUEVO(p_Valores); }

bool F_ACT_ECON::booValidar(Coleccion &p_Datos, QString &p_strPropiedad) {
    return clsActividadFuera().booValidar(p_Datos, p_strPropiedad, strIdioma);
}

bool F_ACT_ECON::booGrabar(Coleccion &p_Datos) { return clsActividadFuera().booMEM_BAS(p_Datos, booAlta, strIdioma); }

// The description follows from the heading, through the list or on leaving the heading box, so its
// own box is closed to typing.
void F_ACT_ECON::TrasInterfaz() { DesHabilitarElemento(QStringLiteral("AE_DES")); }

void F_ACT_ECON::AlAbrirExistente() {
    // TrasCopiar writes strCodEpi over AE_EPI, so without this line an opened row would lose its
    // stored heading.
    strCodEpi = Elemento(*Datos)->Item(QStringLiteral("AE_EPI")).toString();
    // The heading is the key of the stored row: a picked heading would
    // update no row, or another activity's.
    if (auto *boton = findChild<QPushButton *>(QStringLiteral("cmdL_2"))) boton->setEnabled(false);
}

// Proposes the declaration's own heading, description and start date when booPrimera is set and
// COM_INI_EFEC is affirmative; otherwise the element is left alone. The values go into the
// element, not into the boxes.
void F_ACT_ECON::AntesDeMostrar() {
    if (!booPrimera || !Validador036().booCasillaAfirmativa(QStringLiteral("COM_INI_EFEC"), *Declaracion())) return;
    const core::ColeccionPtr actividad = Elemento(*Datos);
    const QString epigrafe = QString::number(Declaracion()->Item(QStringLiteral("EPI_COD")).toLong());
    const struct {
        const char *propiedad;
        QString valor;
    } propuesta[] = {
        {"AE_EPI_PAN", strValor(QStringLiteral("EPI_PAN"))},
        {"AE_EPI", epigrafe},
        {"AE_DES", strValor(QStringLiteral("EPI_DES"))},
        {"AE_INIACT_FECHA", strValor(QStringLiteral("INI_FECHA"))},
    };
    for (const auto &p : propuesta) {
        Variant valor(p.valor);
        Objetos().AsignarValor(kActividad, QString::fromLatin1(p.propiedad), valor, *actividad);
    }
    // Kept in step with the AE_EPI just proposed, which TrasCopiar would otherwise replace with
    // the earlier number.
    strCodEpi = epigrafe;
}

// The province's code is looked up again at each copy, so it matches the text being stored. When
// the lookup returns false, AE_COD_PRO keeps its value.
void F_ACT_ECON::AntesDeCopiar(Coleccion &p_Datos) {
    screens::ctlTextBox *caja = CajaElemento(QStringLiteral("AE_PRO"));
    if (!caja) return;
    // The code of the province whose description is exactly the box's text;
    // 0 for any other text, an empty one too.
    int32_t codigo = 0;
    if (booCodigoProvincia(Validador036(), caja->Text(), strIdioma, codigo)) {
        Variant valor(codigo);
        Objetos().AsignarValor(kActividad, QStringLiteral("AE_COD_PRO"), valor, *Elemento(p_Datos));
    }
}

// The number cannot be taken from the box: for heading 490000 picked from the list, the box shows
// "000000".
void F_ACT_ECON::TrasCopiar(Coleccion &p_Datos) {
    Variant valor(strCodEpi);
    Objetos().AsignarValor(kActividad, QStringLiteral("AE_EPI"), valor, *Elemento(p_Datos));
}

void F_ACT_ECON::AlCambiarTexto(int p_intIndice) {
    booModificado = true;
    // Only a heading number typed by the user is one: the filling shows the
    // printed code, which for section 4 ("000000") names no heading.
    if (p_intIndice != 0 || booCargando) return;
    screens::ctlTextBox *caja = txt(0);
    if (!caja) return;
    const QString texto = vb::Trim(caja->Text());
    // Text that is not a heading number leaves the last one in place, which is why showing
    // "000000" in the box does not lose the chosen code.
    if (booNumeroEpigrafe(texto)) strCodEpi = texto;
}

void F_ACT_ECON::AlPerderFocoTexto(int p_intIndice) {
    common::pasoConAviso(kTituloSalida, [&] {
        screens::ctlTextBox *caja = txt(p_intIndice);
        if (!caja) core::raiseError(core::errnum::InvalidCall);
        int32_t codigo = 0;
        switch (p_intIndice) {
        case 0: {
            QString descripcion;
            // The lookup uses strCodEpi, not the box, which may show "000000". A heading that is
            // not found empties the description, so the text of another heading does not remain.
            if (!Validador036().booValidarEpigrafe(strCodEpi, descripcion)) descripcion.clear();
            if (screens::ctlTextBox *des = txt(1)) PonerTextoRegla(*des, descripcion);
            break;
        }
        case 3: ReglaSiglas(*caja, strIdioma); break;
        // The code returned here goes unused; AntesDeCopiar looks up the one that is stored.
        case 10: PonerTextoRegla(*caja, F_DECLARANTE::strProvincia(caja->Text(), strIdioma, codigo)); break;
        case 12: PonerTextoRegla(*caja, F_DECLARANTE::strCodigoPostal(caja->Text())); break;
        default: break;
        }
    });
    common::pasoConAviso(kTituloSalida, [&] {
        if (booModificado) Refrescar();
    });
}

void F_ACT_ECON::EnfocarError(const QString &p_strPropiedad) {
    // The heading number has no box of its own: it is typed in the code box.
    EnfocarElemento(p_strPropiedad.compare(u"AE_EPI", Qt::CaseInsensitive) == 0 ? QStringLiteral("AE_EPI_PAN")
                                                                                : p_strPropiedad);
}

void F_ACT_ECON::cmdL_Click(int p_intIndice) {
    // The position in this table is the button number: 0 for Siglas, 1 for Provincia and 2 for
    // Epígrafe. Reordering it would open the wrong list, and the range check below depends on its
    // length.
    static const ListaDesplegable listas[] = {
        {QStringLiteral("SIGLAS"), QStringLiteral("Siglas"), QStringLiteral("Siglak"), QStringLiteral("AE_SIG"), false,
         true, true},
        {QStringLiteral("PROVINCIAS"), QStringLiteral("Provincias"), QStringLiteral("Probintziak"),
         QStringLiteral("AE_PRO"), true, true, true},
        {QStringLiteral("EPIGRAFES"), QString::fromUtf8("Epígrafes"), QStringLiteral("Epigrafeak"),
         QStringLiteral("AE_DES"), true, false, false},
    };
    if (p_intIndice < 0 || p_intIndice > 2) return;
    QString codigo, descripcion;
    if (!booDesplegarLista(this, strNombre, strObjeto, listas[p_intIndice], strIdioma, codigo, descripcion)) return;
    // Only the heading list has a code to keep; the province's code is found later, from its text.
    if (p_intIndice != 2) return;
    // Set before the box changes: if setText leads to AlCambiarTexto, "000000" is rejected there
    // and this code survives, while any other valid number just sets the same value again.
    strCodEpi = codigo;
    // A heading of section 4 (a NIF request without activity) prints no code.
    if (screens::ctlTextBox *caja = CajaElemento(QStringLiteral("AE_EPI_PAN")))
        caja->setText(codigo.startsWith(u'4') ? QStringLiteral("000000") : codigo);
}

}  // namespace corvane::forms
