/*
 * Asks for the kind of entity and turns the chosen option into a letter and a subtype. The
 * option's index is the link throughout: it is the row in kTipos, the button's id in the group and
 * the source of its grid position. MEM_PAN goes from letters to option at load, PAN_MEM from
 * option to letters on accepting.
 */
#include "corvane/forms/F_SOL_NIF.h"

#include "corvane/forms/PasoPantalla.h"
#include "corvane/forms/TeclasPantalla.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "platform/MessageBoxes.h"
#include "screens/Twips.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace corvane::forms {

using screens::px;

using common::pasoConAviso;

namespace {

// The kinds by option index: left column 0 to 5, right column 6 to 11.
struct Tipo {
    // Captions hold accented letters and are read as UTF-8; the two codes are plain ASCII and are
    // handled as Latin-1.
    const char *caption, *tipo, *subtipo;
};
// The letter "G" appears in five rows, told apart by U, C, O, A and F; the other letters appear
// once, with an empty subtype.
const Tipo kTipos[12] = {
    {"Sociedad anónima_", "A", ""},
    {"Sociedad limitada_", "B", ""},
    {"UTE_", "G", "U"},
    {"Entidad no residente_", "N", ""},
    {"Comunidad de bienes_", "E", ""},
    {"Sociedad civil_", "G", "C"},
    {"Comunidad de propietarios_", "H", ""},
    {"Partido político, sindicato, ..._", "G", "O"},
    {"Entidad religiosa_", "Q", ""},
    {"Cooperativa_", "F", ""},
    {"Asociación_", "G", "A"},
    {"Fundación_", "G", "F"},
};

}  // namespace

F_SOL_NIF::F_SOL_NIF(QWidget *parent) : QDialog(parent) {
    setObjectName(strNombre);
    setWindowTitle(QStringLiteral("Solicitud de nif_"));
    VentanaDeTamanoFijo(*this);
    auto *caja = new QVBoxLayout(this);
    auto *marco = new QGroupBox(this);
    marco->setObjectName(QStringLiteral("fra"));
    auto *rejilla = new QGridLayout(marco);
    auto *indicacion = new QLabel(QStringLiteral("Seleccione el tipo de entidad del que va a darse de alta:_"), marco);
    indicacion->setObjectName(QStringLiteral("lbl_0"));
    rejilla->addWidget(indicacion, 0, 0, 1, 2);
    // One group over both columns: choosing one clears any other.
    m_opciones = new QButtonGroup(this);
    m_opciones->setExclusive(true);
    for (int i = 0; i < 12; ++i) {
        auto *opcion = new QRadioButton(QString::fromUtf8(kTipos[i].caption), marco);
        opcion->setObjectName(QStringLiteral("opt_%1").arg(i));
        m_opciones->addButton(opcion, i);
        // Row 0 holds the prompt, so options start at row 1. Option 8 lands in row 3 of the right
        // column: 1 + 8 % 6 and 8 / 6.
        rejilla->addWidget(opcion, 1 + i % 6, i / 6);
    }
    caja->addWidget(marco);
    auto *fila = new QHBoxLayout;
    fila->addStretch();
    auto *aceptar = new QPushButton(QStringLiteral("&Aceptar_"), this);
    aceptar->setObjectName(QStringLiteral("cmd_0"));
    // Push buttons in a QDialog are auto-default, which would let Enter press this one.
    aceptar->setAutoDefault(false);
    connect(aceptar, &QPushButton::clicked, this, [this] { cmd_Click(0); });
    fila->addWidget(aceptar);
    fila->addStretch();
    caja->addLayout(fila);
    setFixedSize(px(7170), px(3465));
}

void F_SOL_NIF::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    // A later show keeps the current choice, since the load runs once.
    if (m_booCargado) return;
    m_booCargado = true;
    Cargar();
    OrdenDeLectura(this);
}

void F_SOL_NIF::Cargar() {
    pasoConAviso(QStringLiteral("Form_Load"), [&] { InicializarPantalla(this, strNombre, strIdioma); });
    MEM_PAN();
}

// "G" with "C" checks option 5, and "B" checks option 1 whatever the subtype. Without a match the
// group is left untouched.
void F_SOL_NIF::MEM_PAN() {
    pasoConAviso(QStringLiteral("MEM -> PAN"), [&] {
        for (int i = 0; i < 12; ++i) {
            if (strTipoEntidad != QLatin1String(kTipos[i].tipo)) continue;
            // A kind of letter "G" is told by its subtype.
            if (strTipoEntidad == u"G" && strSubTipoEntidad != QLatin1String(kTipos[i].subtipo)) continue;
            m_opciones->button(i)->setChecked(true);
            return;
        }
    });
}

void F_SOL_NIF::PAN_MEM() {
    pasoConAviso(QStringLiteral("PAN -> MEM"), [&] {
        strTipoEntidad.clear();
        strSubTipoEntidad.clear();
        // checkedId gives -1 when nothing is chosen; the strings cleared above then stay empty.
        const int elegida = m_opciones->checkedId();
        if (elegida < 0) return;
        strTipoEntidad = QString::fromLatin1(kTipos[elegida].tipo);
        strSubTipoEntidad = QString::fromLatin1(kTipos[elegida].subtipo);
    });
}

void F_SOL_NIF::cmd_Click(int p_intIndice) {
    pasoConAviso(QStringLiteral("cmd_Click"), [&] {
        if (p_intIndice != 0) return;
        PAN_MEM();
        // No row of kTipos has an empty letter, so an empty one means no choice. The dialog stays
        // open after the message.
        if (strTipoEntidad.isEmpty()) {
            platform::informationBox(Corva_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 55, strIdioma),
                                     windowTitle());
            return;
        }
        // Set only here. The strings can change without an accept, so the opener has to test this
        // flag before using them.
        booAceptar = true;
        accept();
    });
}

}  // namespace corvane::forms
