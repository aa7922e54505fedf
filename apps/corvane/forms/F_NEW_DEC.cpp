#include "corvane/forms/F_NEW_DEC.h"
#include "corvane/forms/AjusteTexto.h"
#include "screens/Twips.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "corvane/lib/Corva_MAIN.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/Corva_MAIN_Registros.h"
#include "corvane/lib/VarGlobal.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "platform/MessageBoxes.h"
#include "screens/ctlTextBox.h"
#include "validation/clsGestorValidar036.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>

namespace corvane::forms {

using screens::px;
using screens::twips;

namespace G = VarGlobal;
using core::Variant;

namespace {
// How much shorter the dialog is without the form-037 frame.
constexpr int kAltoMarco037 = 840;
constexpr int kAltoDialogo = 2925;
constexpr int kArribaBotones = 2400;
}  // namespace

F_NEW_DEC::F_NEW_DEC(QWidget *parent) : FormularioDatos(QStringLiteral("F_NEW_DEC"), parent) {
    setWindowTitle(QStringLiteral("Nueva declaración_"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(px(7515), px(kAltoDialogo));

    QLabel *cabecera = Etiqueta(QStringLiteral("lblDat"), 0, {}, this);
    cabecera->setWordWrap(false);
    cabecera->setGeometry(twips(120, 120, 7275, 255));
    QFont negrita = cabecera->font();
    negrita.setBold(true);
    cabecera->setFont(negrita);
    cabecera->setForegroundRole(QPalette::Highlight);

    m_fra[0] = Marco(0, {}, this);
    m_fra[0]->setGeometry(twips(120, 480, 7275, 855));
    QLabel *nombre = Etiqueta(
        QStringLiteral("lbl"), 1,
        QStringLiteral("Nombre de la declaración (le servirá para identificarla en la lista de declaraciones)_"),
        m_fra[0]);
    nombre->setGeometry(twips(120, 180, 7035, 255));
    m_txt = Caja(0, m_fra[0]);
    m_txt->setGeometry(twips(120, 450, 7035, 315));

    m_fra[1] = Marco(1, {}, this);
    m_fra[1]->setGeometry(twips(120, 1440, 7275, 855));
    m_chk = Casilla(0, m_fra[1]);
    m_chk->setText(
        QString::fromUtf8("Deseo tan sólo modificar los datos  consignados en declaración de comienzo o "
                          "modificación de obligaciones periódicas (modelo 037)_"));
    m_chk->setGeometry(twips(120, 180, 7035, 600));

    const char *captions[] = {"&Aceptar_", "&Cancelar_"};
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = Boton(QStringLiteral("cmd"), i, QString::fromUtf8(captions[i]), this);
        m_cmd[i]->setGeometry(twips(4680 + i * 1395, kArribaBotones, 1275, 405));
    }
    connect(m_cmd[0], &QPushButton::clicked, this, &F_NEW_DEC::Aceptar);
    connect(m_cmd[1], &QPushButton::clicked, this, &QDialog::reject);
}

void F_NEW_DEC::Cargar() {
    // A failed load step is skipped without a message.
    const auto callado = [](auto &&paso) { common::pasoSilencioso(paso); };
    callado([&] { m_declaracion.booNUEVA(*Datos); });
    callado([&] { CargarTitulos(); });
    PartirEnLineas(*m_chk);
    callado([&] { CargarInterfaz(); });
    callado([&] {
        if (G::objValidador036->booDeclarantePF(*Datos)) {
            m_fra[1]->show();
            return;
        }
        m_fra[1]->hide();
        m_chk->setChecked(false);
        for (QPushButton *b : m_cmd) b->move(b->x(), b->y() - px(kAltoMarco037));
        setFixedSize(width(), px(kAltoDialogo - kAltoMarco037));
    });
    MostrarDatos();
    m_txt->setFocus();
}

void F_NEW_DEC::MostrarDatos() {
    common::pasoConAviso(QStringLiteral("MEM->PAN"), [&] {
        findChild<QLabel *>(QStringLiteral("lblDat_0"))->setText(Corva_MAIN::strObtenerCabecera(*Datos));
        MEM_PAN(*Datos);
    });
}

void F_NEW_DEC::Aceptar() {
    // Stored in the form every lookup by name uses, so that the declaration
    // opens, deletes and is chosen in the list by the name it shows.
    const QString nombre = clsDeclaracion::strNombreGuardado(m_txt->Text());
    if (nombre.isEmpty()) {
        platform::showBox(Corva_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 18, strIdioma), windowTitle(),
                          platform::Icon::Information);
        m_txt->setFocus();
        return;
    }
    const QString titulo = QStringLiteral("cmd_Click");
    common::pasoConAviso(titulo, [&] {
        const core::ColeccionPtr declaracion = Declaracion();
        const QString &objeto = objects::kDeclaracion;
        // The creation date and time are written in one fixed form whatever
        // the workstation's regional settings: the date is read day first.
        const QDateTime ahora = datAhora();
        const QLocale c = QLocale::c();
        const std::pair<const char *, Variant> valores[] = {
            {"NOMBRE_DECLARACION", Variant(nombre)},
            {"MODELO", Variant(m_chk->isChecked() ? QStringLiteral("037") : QStringLiteral("036"))},
            {"EJERCICIO", Variant(int32_t(Corva_MAIN::kEjercicio.toInt()))},
            {"FECHA", Variant(c.toString(ahora.date(), QStringLiteral("dd/MM/yyyy")))},
            {"HORA", Variant(c.toString(ahora.time(), QStringLiteral("HH:mm:ss")))},
        };
        for (const auto &[propiedad, valor] : valores) {
            Variant v = valor;
            G::objGestorObjetos->AsignarValor(objeto, QString::fromLatin1(propiedad), v, *declaracion);
        }
    });
    common::pasoConAviso(titulo, [&] {
        if (m_declaracion.booMEM_BAS(*Datos, true, strIdioma)) booAceptar = true;
    });
    accept();
}

}  // namespace corvane::forms
