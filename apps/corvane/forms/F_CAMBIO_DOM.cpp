/*
 * Shows the old and new parts of two addresses in a grid and keeps them in step with Datos. The
 * box numbers carry the meaning: block start, plus 11 for the new row, plus the offset of the
 * part, and the focus rules work back from the number to the part. The buttons with index 4 and 5
 * refill the new address in Datos and then repaint the screen from it. Leaving a box checks or
 * completes what was typed and, once anything has changed, sends the screen through Datos and
 * back.
 */
#include "corvane/forms/F_CAMBIO_DOM.h"
#include "corvane/forms/ReglasCaja.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/lib/Corva_MAIN_Dialogos.h"
#include "corvane/lib/ReglasSeccion.h"
#include "corvane/lib/VarGlobal.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ctlTextBox.h"
#include "validation/clsGestorValidar036.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::forms {

namespace G = corvane::VarGlobal;

namespace {

// The address parts in their order, with the offset of their box inside a
// block of old or new boxes.
struct Parte {
    const char *nombre;
    // Offset inside a block of 11 boxes. Offset 4 belongs to no part, so the numbers have a gap
    // there.
    int desplazamiento;
};
// The order here is the order of the grid columns, not of the box numbers: "TEL" stands in column
// 7 but its box has offset 10. AlPerderFocoTexto tests the offsets 0, 7 and 9 directly, so
// changing them here means changing them there.
const Parte kPartes[10] = {{"SIG", 0}, {"VIA", 1},  {"NUM", 2}, {"ESC", 3}, {"PISO", 5},
                           {"MAN", 6}, {"TEL", 10}, {"MUN", 8}, {"CPO", 9}, {"PRO", 7}};
// The first old box of address 1 and 2; the new block follows 11 boxes on.
constexpr int kBase[3] = {0, 0, 22};
// For example, the province of address 2 is box 22 + 7 = 29 in the old row and 22 + 11 + 7 = 40 in
// the new one.
constexpr int kNuevos = 11;

// Raises an error when the lists are not loaded or the entry is not a collection, so a returned
// pointer is never null and callers may dereference it at once.
core::ColeccionPtr lista(const char *nombre) {
    if (!G::colListas) core::raiseError(core::errnum::ObjectNotSet);
    auto l = G::colListas->Item(nombre).as<core::Coleccion>();
    if (!l) core::raiseError(core::errnum::TypeMismatch);
    return l;
}

}  // namespace

F_CAMBIO_DOM::F_CAMBIO_DOM(QWidget *parent) : FormularioSeccion(QStringLiteral("F_CAMBIO_DOM"), parent) {
    setWindowTitle(QStringLiteral("Cambio de domicilio_"));
    auto *caja = new QVBoxLayout(this);
    caja->addWidget(Cabecera(1, this));
    for (int n = 1; n <= 2; ++n) {
        QGroupBox *marco = Marco(
            n == 1 ? 0 : 2, n == 1 ? QStringLiteral("Domicilio social_") : QStringLiteral("Domicilio fiscal_"), this);
        auto *g = new QGridLayout(marco);
        g->addWidget(Etiqueta(QStringLiteral("lblAntiguos"), n - 1, QStringLiteral("Datos antiguos_"), marco), 1, 0);
        g->addWidget(Etiqueta(QStringLiteral("lblNuevos"), n - 1, QStringLiteral("Datos nuevos_"), marco), 2, 0);
        for (int k = 0; k < 10; ++k) {
            // The column headings are numbered through both frames: lbl_0 to lbl_9 for address 1,
            // lbl_10 to lbl_19 for address 2.
            g->addWidget(Etiqueta(QStringLiteral("lbl"), k + (n - 1) * 10, {}, marco), 0, 1 + k);
            g->addWidget(Caja(kBase[n] + kPartes[k].desplazamiento, marco), 1, 1 + k);
            g->addWidget(Caja(kBase[n] + kNuevos + kPartes[k].desplazamiento, marco), 2, 1 + k);
        }
        // The pick lists beside the old street type and province, and the
        // button that fills the new address.
        const int lista = (n - 1) * 2;
        // Buttons 0 and 1 belong to address 1, 2 and 3 to address 2. The even one goes under the
        // street type in column 1, the odd one under the province in column 10. cmdL_Click relies
        // on this parity.
        for (int b : {lista, lista + 1}) {
            QPushButton *boton = Boton(QStringLiteral("cmdL"), b, QStringLiteral("..."), marco);
            connect(boton, &QPushButton::clicked, this, [this, b] { cmdL_Click(b); });
            g->addWidget(boton, 3, b == lista ? 1 : 10);
        }
        QPushButton *nuevos = Boton(QStringLiteral("cmdL"), n == 1 ? 4 : 5, QStringLiteral("..."), marco);
        connect(nuevos, &QPushButton::clicked, this, [this, n] { cmdL_Click(n == 1 ? 4 : 5); });
        g->addWidget(nuevos, 2, 11);
        if (n == 1) g->addWidget(Casilla(0, marco), 4, 0, 1, 11);
        caja->addWidget(marco);
    }
    Botones(caja, QStringLiteral("cmd_click"));
}

void F_CAMBIO_DOM::Cargar() {
    const QString titulo = QStringLiteral("Carga de Pantalla");
    CargarTitulos();
    CargarInterfaz();
    CargarCabecera();
    common::pasoConAviso(titulo, [&] { findChild<QCheckBox *>(QStringLiteral("chk_0"))->hide(); });
    common::pasoConAviso(titulo, [&] {
        // A natural person has no registered office.
        findChild<QGroupBox *>(QStringLiteral("fra_0"))->setEnabled(!Validador036().booDeclarantePF(*Datos));
    });
    // The new boxes are locked for both addresses, since their content comes from
    // RecuperarDatosNuevos and not from typing.
    for (int n = 1; n <= 2; ++n)
        for (const Parte &p : kPartes)
            common::pasoConAviso(
                titulo, [&] { DesHabilitar(QStringLiteral("DN_%1_%2").arg(QString::fromLatin1(p.nombre)).arg(n)); });
    MEM_PAN(*Datos);
}

// Any number other than 1 or 2 is ignored. The result goes to Datos only, so the caller has to run
// MEM_PAN to make it visible.
void F_CAMBIO_DOM::RecuperarDatosNuevos(int p_intDireccion) {
    if (p_intDireccion != 1 && p_intDireccion != 2) return;
    common::pasoConAviso(QStringLiteral("Recuperar datos nuevos"), [&] {
        const auto declarante = Datos->Item(objects::kDeclarante).as<core::Coleccion>();
        if (!declarante) core::raiseError(core::errnum::TypeMismatch);
        QString prefijo;
        core::ColeccionPtr otros;
        // The registered office may be stored among the other data under a prefix that depends on
        // the declarant's type. Type "A" and part "VIA" read "PFTE_VIA"; type "B" reads
        // "PJTE_VIA"; any other type reads "PJEX_VIA".
        if (p_intDireccion == 1) {
            const QString tipo = Validador036().strTipoABC(*declarante);
            prefijo = tipo == u"A"   ? QStringLiteral("PFTE")
                      : tipo == u"B" ? QStringLiteral("PJTE")
                                     : QStringLiteral("PJEX");
            otros = Datos->Item(objects::kOtrosDatos).as<core::Coleccion>();
            if (!otros) core::raiseError(core::errnum::TypeMismatch);
        }
        for (const Parte &p : kPartes) {
            common::pasoConAviso(QStringLiteral("Pasar valor"), [&] {
                const QString parte = QString::fromLatin1(p.nombre);
                QString valor;
                // Address 2 comes from the declarant, and so does address 1 when DOM_SOC_OBL is
                // "S". The test for address 2 must stay first: otros is null in that case and the
                // short circuit keeps it from being used.
                if (p_intDireccion == 2 || otros->Item("DOM_SOC_OBL").toString() == u"S")
                    valor = declarante->Item(parte).toString();
                else
                    valor = otros->Item(prefijo + u'_' + parte).toString();
                AsignarValor(QStringLiteral("DN_%1_%2").arg(parte).arg(p_intDireccion), valor);
            });
        }
    });
}

void F_CAMBIO_DOM::cmdL_Click(int p_intIndice) {
    common::pasoConAviso(QStringLiteral("cmdL_Click"), [&] {
        if (p_intIndice >= 4) {
            RecuperarDatosNuevos(p_intIndice == 4 ? 1 : 2);
            MEM_PAN(*Datos);
            return;
        }
        // The index is decoded by parity and by half: 3 is odd and not below 2, so it offers the
        // provinces and fills DA_PRO_2, while 0 offers the street types and fills DA_SIG_1.
        const bool siglas = p_intIndice % 2 == 0;
        const bool euskera = strIdioma == u"E";
        const QString titulo = siglas ? (euskera ? QStringLiteral("Siglak") : QStringLiteral("Siglas"))
                                      : (euskera ? QStringLiteral("Probintziak") : QStringLiteral("Provincias"));
        QString codigo, descripcion;
        if (!G::objGestorPantallas->booDesplegarListaDescripciones(lista(siglas ? "SIGLAS" : "PROVINCIAS"), strIdioma,
                                                                   codigo, descripcion, titulo, 0, 0, true, {}, {}))
            return;
        const QString propiedad = QStringLiteral("DA_%1_%2")
                                      .arg(siglas ? QStringLiteral("SIG") : QStringLiteral("PRO"))
                                      .arg(p_intIndice < 2 ? 1 : 2);
        auto *caja = qobject_cast<screens::ctlTextBox *>(Control(propiedad));
        if (!caja) return;
        // The street type shows its code, the province its description. The code is kept in the
        // box in both cases.
        caja->setText(siglas ? codigo : descripcion);
        caja->setStrCodigo(codigo);
        caja->Enfocar();
    });
}

void F_CAMBIO_DOM::AlPerderFocoTexto(int p_intIndice) {
    common::pasoConAviso(QStringLiteral("txt_LostFocus"), [&] {
        auto *caja = findChild<screens::ctlTextBox *>(QStringLiteral("txt_%1").arg(p_intIndice));
        if (!caja) core::raiseError(core::errnum::InvalidCall);
        // Brings address 2 to the numbering of address 1: box 29 becomes 7, the old province.
        // Boxes of a new row come out as 11 or more and so meet none of the rules below.
        const int parte = p_intIndice >= kBase[2] ? p_intIndice - kBase[2] : p_intIndice;
        if (parte == 0) {  // old street type
            ReglaSiglas(*caja, strIdioma);
        } else if (parte == 7) {  // old province
            Corva_MAIN::booBuscarCampo(*caja, QStringLiteral("PROVINCIAS"), strIdioma);
            // The home province's Basque name, typed, is the province the lists know.
            if (vb::UCase(vb::Trim(caja->Text())) == u"VARNASCA") caja->setText(QStringLiteral("VARNESIA"));
            // The province is kept only if the validator both succeeds and finds it; otherwise the
            // box is emptied.
            bool encontrada = false;
            int32_t codigo = 0;
            if (!Validador036().booValidarProvincia(*lista("PROVINCIAS"), caja->Text(), encontrada, strIdioma,
                                                    codigo) ||
                !encontrada)
                caja->setText(QString());
        } else if (parte == 9) {  // old postal code
            caja->setText(ReglasSeccion::strCodigoPostalTecleado(caja->Text()));
        }
        // PAN_MEM must come first, or MEM_PAN would put the stored values over what was just
        // typed. The second transfer shows the values as Datos now holds them.
        if (m_booModificado) {
            PAN_MEM(*Datos);
            MEM_PAN(*Datos);
        }
    });
}

}  // namespace corvane::forms
