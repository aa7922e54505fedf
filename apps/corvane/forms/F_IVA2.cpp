#include "corvane/forms/F_IVA2.h"

#include "common/FailureBox.h"
#include "core/VbError.h"
#include "corvane/lib/ReglasSeccion.h"
#include "corvane/lib/VarGlobal.h"
#include "objects/NombresObjetos.h"
#include "screens/chkSiNo.h"
#include "screens/ctlTextBox.h"
#include "validation/clsGestorValidar036.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace corvane::forms {

namespace {
const QString kTitulo = QStringLiteral("Controles entre Marcas");
}

F_IVA2::F_IVA2(QWidget *parent) : FormularioSeccion(QStringLiteral("F_IVA2"), parent) {
    setWindowTitle(QStringLiteral("Impuesto sobre el valor añadido (2)_"));
    auto *caja = new QVBoxLayout(this);
    caja->addWidget(Cabecera(0, this));
    caja->addWidget(MarcoSiNo(1, {"IVA_RG", "IVA_REQ", "IVA_AGP", "IVA_RS", "IVA_INC_MBG", "IVA_INC_AV", "IVA_OP_ND"},
                              {}, 0, 0, 0, this));
    auto *otros = new QGridLayout;
    otros->setColumnStretch(1, 1);
    Fila(otros, 0, Partida(17, QStringLiteral("IVA_PORC_PROV_DED"), this), Etiqueta(QStringLiteral("lbl"), 7, {}, this),
         Caja(0, this));
    otros->addWidget(new QLabel(QStringLiteral("%"), this), 0, 3);
    Fila(otros, 1, nullptr, Etiqueta(QStringLiteral("lbl"), 8, {}, this), Caja(1, this));
    caja->addLayout(otros);
    QBoxLayout *botones = Botones(caja, QStringLiteral("cmd_click"));
    QPushButton *anterior = Boton(QStringLiteral("cmd"), 2, QStringLiteral("Anterior_"), this);
    connect(anterior, &QPushButton::clicked, this, [this] { cmd_Click(2); });
    botones->addWidget(anterior);
}

void F_IVA2::Cargar() {
    CargarPasosSeccion();
    MEM_PAN(*Datos);
    ControlesEntreMarcas();
}

void F_IVA2::ControlesEntreMarcas() {
    if (booCargando) return;
    PAN_MEM(*Datos);
    const bool personal = booDeclarantePersonal(kTitulo);
    common::pasoConAviso(kTitulo, [&] { HabilitarSegunEpigrafe(); });
    const QStringList regimenes = {QStringLiteral("IVA_REQ"), QStringLiteral("IVA_AGP"), QStringLiteral("IVA_RS")};
    if (personal) {
        common::pasoConAviso(kTitulo, [&] { HabilitarSegunTabla(); });
    } else {
        for (const QString &r : regimenes) common::pasoConAviso(kTitulo, [&] { AsignarValor(r, QStringLiteral("N")); });
        for (const QString &r : regimenes) common::pasoConAviso(kTitulo, [&] { DesHabilitar(r); });
    }
    bool efectiva = true;  // a failed test counts as "S"
    common::pasoConAviso(kTitulo, [&] {
        efectiva = Validador036().booCasillaAfirmativa(QStringLiteral("COM_INI_EFEC"), *Declaracion());
    });
    for (const char *b : {"IVA_PORC_PROV_DED", "IVA_FECHA_INI_ES"})
        common::pasoConAviso(
            kTitulo, [&] { efectiva ? DesHabilitar(QString::fromLatin1(b)) : Habilitar(QString::fromLatin1(b)); });
    MEM_PAN(*Datos);
}

void F_IVA2::AlPerderFocoTexto(int) {
    if (!m_booModificado) return;
    common::pasoConAviso(QStringLiteral("txt_LostFocus"), [&] {
        auto *fecha = findChild<screens::ctlTextBox *>(QStringLiteral("txt_1"));
        if (!fecha) core::raiseError(core::errnum::InvalidCall);
        fecha->setText(ReglasSeccion::strFechaTecleada(fecha->Text()));
        PAN_MEM(*Datos);
        MEM_PAN(*Datos);
    });
}

void F_IVA2::cmd_Click(int p_intIndice) {
    if (p_intIndice != 2) return FormularioSeccion::cmd_Click(p_intIndice);
    common::pasoConAviso(m_strTituloBotones, [&] { Anterior(); });
}

void F_IVA2::EnfocarError(const QString &p_strPropiedad) {
    // Only a box the page table places on this page gets the focus; a box
    // the table does not list moves nothing.
    const auto tabla = Validador036().colTablas->Item(QStringLiteral("KTP_036")).as<core::Coleccion>();
    if (!tabla || !tabla->Contains(p_strPropiedad)) return;
    const auto pantallas = tabla->Item(p_strPropiedad).as<core::Coleccion>();
    if (pantallas && pantallas->Count() > 0 && pantallas->Item(1).toString() == strNombre) Enfocar(p_strPropiedad);
}

void F_IVA2::Anterior() {
    DatosGrabados.reset();
    std::unique_ptr<Formulario> primera = CrearFormulario(QStringLiteral("F_IVA1"), this);
    if (!primera) core::raiseError(core::errnum::InvalidCall);
    for (const QString &clave : {objects::kDeclarante, objects::kDeclaracion})
        primera->Datos->Add(Datos->Item(clave), clave);
    primera->strIdioma = strIdioma;
    primera->MostrarModal();
    if (primera->DatosGrabados) MEM_PAN(*Datos);
}

}  // namespace corvane::forms
