/*
 * Lets the user mark why a declaration is presented, under registration, modification and removal
 * tabs, and stores the result. The constructor builds the controls from a table; the first show
 * loads texts and data. After that each toggled box goes through PulsarCasilla and on to
 * ControlesEntreMarcas, which copies the screen to Datos, applies the rules between boxes and
 * copies Datos back. m_booCargando is raised while the screen is being filled, so that the signals
 * this sets off neither ask questions nor start the cycle again. m_booCambioDomicilio and
 * m_booTarjetaDomicilio carry the user's answers from one click to the next.
 */
#include "corvane/forms/F_CAUSA.h"

#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/forms/Mdi.h"
#include "corvane/forms/PasoPantalla.h"
#include "corvane/forms/TeclasPantalla.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/Corva_MAIN_Registros.h"
#include "corvane/lib/RegistroComun.h"
#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsDeclaracion.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "platform/MessageBoxes.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "screens/ctlTextBox.h"
#include "screens/Twips.h"
#include "validation/clsGestorValidar036.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace corvane::forms {

using screens::px;

using common::pasoConAviso;

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
namespace G = VarGlobal;
using RegistroComun::objValor;

namespace {

using objects::kDeclaracion;
using objects::kDeclarante;

// The cause boxes: index, property, frame (2 registration, 3 modification,
// 4 removal) and designer caption.
struct Casilla {
    // Becomes the number in the object names chk_N and lblPartida_N. PulsarCasilla and the
    // dependent list test these numbers literally, so renumbering a row means changing the rules
    // too.
    int indice;
    const char *propiedad;
    int marco;
    const char *caption;
};
// The row order is the order on the screen, because each box takes the next free line of its
// frame. The constructor also inserts a heading before index 1 and date boxes after 8 and 22, so
// moving those rows moves what hangs on them.
const Casilla kCasillas[] = {
    {0, "SOL_ALT_CEN", 2, "Solicitud de alta en el censo_"},
    {1, "COND_EMP", 2, "Condición de empresario/a y/o profesional (art. 5 NF IVA)_"},
    {2, "ABON_REN", 2, "Abono de rentas sujetas a retención o ingreso a cuenta_"},
    {3, "ADQ_INTR", 2,
     "Adquisición intracomunitaria de bienes por personas o entidades que no actuan como empresarios/as y/o "
     "profesionales_"},
    {4, "PER_NO_EST", 2,
     "Personas o entidades no establecidas en el ámbito de aplicación del IVA cuando sean sujetos pasivos de dicho "
     "impuesto_"},
    {5, "PER_SOC", 2,
     "Personas o entidades socias, miembros o partícipes de entidades en Régimen de Atribución de Rentas con domicilio "
     "fiscal fuera de Varnesia_"},
    {6, "SOL_NIF", 2, "Solicitud del Número de Identificación Fiscal (NIF) _"},
    {7, "COM_INI_PREV", 2, "Comunicación de inicio de actividad con carácter previo al inicio efectivo_"},
    {8, "COM_INI_EFEC", 2, "Comunicación de inicio de actividad con carácter efectivo_"},
    {9, "SOL_ALT_OP_INTR", 2,
     "Solicitud de alta en el registro de Operadores Intracomunitarios (únicamente cuando se produzca el alta en el "
     "censo)_"},
    {10, "SOL_NIF_EXTR", 3, "Solicitud de nueva tarjeta acreditativa del NIF por extravío_"},
    {11, "SOL_NIF_RS", 3,
     "Solicitud de nueva tarjeta acreditativa del NIF por modificación de la razón social o forma jurídica_"},
    {12, "SOL_NIF_DOM", 3,
     "Solicitud de nueva tarjeta acreditativa del NIF por modificación del domicilio social y/o fiscal_"},
    {13, "COM_CAM_DOM", 3, "Comunicación del cambio de domicilio fiscal_"},
    {14, "MOD_IVA", 3, "Modificación de datos relativos al Impuesto sobre el Valor Añadido_"},
    {15, "MOD_RENTA", 3, "Modificación de datos relativos al Impuesto sobre la Renta de las Personas Físicas_"},
    {16, "MOD_SOC", 3, "Modificación de datos relativos al Impuesto sobre Sociedades_"},
    {17, "MOD_REN_NORES", 3, "Modificación de datos relativos al Impuesto sobre la Renta de no Residentes_"},
    {18, "MOD_RETEN", 3,
     "Modificación de datos relativos a retenciones, ingresos a cuenta, Impuestos Especiales y otros_"},
    {19, "SOL_REG_EXP", 3, "Solicitud de alta o baja en el Registro de exportadores y otros operadores económicos_"},
    {20, "SOL_REG_OP_INTRA", 3, "Solicitud de alta o baja en el Registro de operadores intracomunitarios_"},
    {21, "MOD_REL", 3,
     "Modificación de datos relativos a la relación de socios/as, herederos/as, miembros o partícipes y/o de cuotas de "
     "participación_"},
    {22, "MOD_OTR_DAT", 3, "Modificación de datos tributarios de carácter general (otros datos censales)_"},
    {23, "CESE", 4, "Cese_"},
};
// The boxes whose check enables the modification date.
bool booModificacion(int i) { return (i >= 10 && i <= 22) || i == 24; }

// The causes are one line each, as wide as the longest caption in the
// language: the window, its frames, its tabs and every cause grow by what
// the widest one lacks, and the buttons keep to the right.
void EnsancharParaCausas(QDialog &p_Ventana) {
    // Must run after the captions have their final language, since the missing width is measured
    // from their size hints. If the widest cause needs 640 pixels and has 560, falta is 80:
    // frames, tabs and window grow by 80 and the Accept button moves from x 420 to 500.
    QList<QAbstractButton *> causas;
    int falta = 0;
    for (QAbstractButton *b : p_Ventana.findChildren<QAbstractButton *>()) {
        if (!qobject_cast<QCheckBox *>(b) && !qobject_cast<QRadioButton *>(b)) continue;
        causas << b;
        // isHidden() tells whether the button itself was hidden, not its frame. Box 24 is
        // therefore left out, while a cause on a page that is not in front would still count.
        if (!b->isHidden()) falta = qMax(falta, b->sizeHint().width() - b->width());
    }
    // The screen only grows; captions shorter than the designed width change nothing.
    if (falta <= 0) return;
    const auto ensanchar = [falta](QWidget *w) { w->resize(w->width() + falta, w->height()); };
    for (QAbstractButton *b : causas) ensanchar(b);
    for (QGroupBox *g : p_Ventana.findChildren<QGroupBox *>()) ensanchar(g);
    for (QTabBar *t : p_Ventana.findChildren<QTabBar *>()) ensanchar(t);
    for (const char *dato : {"lblDat_0", "lblDat_2"})
        if (auto *l = p_Ventana.findChild<QLabel *>(QString::fromLatin1(dato))) ensanchar(l);
    for (const char *boton : {"cmd_0", "cmd_1"})
        if (auto *b = p_Ventana.findChild<QPushButton *>(QString::fromLatin1(boton))) b->move(b->x() + falta, b->y());
    // The window has a fixed size, so a new fixed size has to be set for it to grow.
    p_Ventana.setFixedSize(p_Ventana.width() + falta, p_Ventana.height());
}

}  // namespace

F_CAUSA::F_CAUSA(QWidget *parent) : QDialog(parent) {
    setObjectName(kNombrePantalla);
    setWindowTitle(QStringLiteral("Causa de presentación"));
    VentanaDeTamanoFijo(*this);
    setFixedSize(px(9615), px(7485));

    auto *cabecera = new QGroupBox(this);
    cabecera->setObjectName(QStringLiteral("fra_0"));
    cabecera->setGeometry(8, 4, 625, 52);
    const auto etiqueta = [](QWidget *padre, const QString &nombre, const QString &texto, const QRect &r) {
        auto *l = new QLabel(texto, padre);
        l->setObjectName(nombre);
        l->setGeometry(r);
        return l;
    };
    etiqueta(cabecera, QStringLiteral("lbl_0"), QStringLiteral("Declarante_"), {8, 6, 150, 18});
    etiqueta(cabecera, QStringLiteral("lbl_1"), QStringLiteral("Nombre de la declaración_"), {8, 28, 150, 18});
    for (int i : {0, 2}) {
        QLabel *l = etiqueta(cabecera, QStringLiteral("lblDat_%1").arg(i), QStringLiteral("#"),
                             {165, i == 0 ? 6 : 28, 450, 18});
        // The declaration's key goes back into memory from this label: it
        // must come back exactly as written.
        l->setTextFormat(Qt::PlainText);
        l->setTextInteractionFlags(Qt::NoTextInteraction);
    }

    auto *causa = new QGroupBox(QStringLiteral("Causa de presentación_"), this);
    causa->setObjectName(QStringLiteral("fra_1"));
    causa->setGeometry(8, 60, 625, 390);
    m_tab = new QTabBar(causa);
    m_tab->setObjectName(QStringLiteral("tabCausa"));
    m_tab->setGeometry(8, 18, 609, 24);
    for (int i = 0; i < 3; ++i) {
        static const char *tabs[] = {"Alta_", "Modificación_", "Baja_"};
        m_tab->addTab(QString::fromUtf8(tabs[i]));
        // Hidden labels 7 to 9 exist to receive the tab captions in the user's language. Cargar
        // copies their text to the tab bar afterwards.
        etiqueta(causa, QStringLiteral("lbl_%1").arg(7 + i), QString::fromUtf8(tabs[i]), {0, 0, 10, 10})->hide();
    }
    // The tab bar counts from 0, CambiarPestana from 1.
    connect(m_tab, &QTabBar::currentChanged, this, [this](int i) { CambiarPestana(i + 1); });
    for (int m = 2; m <= 4; ++m) {
        static const char *titulos[] = {"Alta_", "Modificación_", "Baja_"};
        auto *marco = new QGroupBox(QString::fromUtf8(titulos[m - 2]), causa);
        marco->setObjectName(QStringLiteral("fra_%1").arg(m));
        marco->setGeometry(8, 44, 609, 340);
    }
    // The next free line of each frame, indexed by frame number. Entries 0 and 1 only pad the
    // array so that frames 2 to 4 can be used as they are.
    int fila[5] = {0, 0, 18, 18, 18};
    const auto casilla = [&](int indice, const char *propiedad, int m, const QString &texto) {
        QGroupBox *marco = fra(m);
        auto *partida =
            etiqueta(marco, QStringLiteral("lblPartida_%1").arg(indice), QStringLiteral("#"), {6, fila[m], 30, 16});
        partida->setProperty("Tag", QString::fromLatin1(propiedad));
        partida->setAlignment(Qt::AlignCenter);
        partida->setStyleSheet(QStringLiteral("background: rgb(255,255,192); font-size: 7pt;"));
        auto *c = new QCheckBox(texto, marco);
        c->setObjectName(QStringLiteral("chk_%1").arg(indice));
        c->setGeometry(40, fila[m], 560, 18);
        // toggled also fires when code changes the mark, so filling the screen in MEM_PAN runs the
        // same rules as a click by the user.
        connect(c, &QCheckBox::toggled, this, [this, indice](bool marcada) { PulsarCasilla(indice, marcada); });
        // Box 0 leaves 38 pixels instead of 21 to make room for the "Motivo_" heading. Box 0
        // stands at 18, box 1 at 56, and the heading goes in between at 56 - 18 = 38.
        fila[m] += indice == 0 ? 38 : 21;
        if (propiedad == nullptr) partida->hide();
    };
    const auto caja = [&](int indice, int m, int etiquetaIndice, const QString &texto) {
        QGroupBox *marco = fra(m);
        etiqueta(marco, QStringLiteral("lbl_%1").arg(etiquetaIndice), texto, {40, fila[m] + 2, 160, 18});
        auto *t = new screens::ctlTextBox(marco);
        t->setObjectName(QStringLiteral("txt_%1").arg(indice));
        t->setGeometry(205, fila[m], indice == 4 ? 380 : 100, 20);
        // SalirDeCaja gets its box number from this property when the focus leaves the box.
        t->setProperty("indiceCaja", indice);
        // Set by typing and by filling alike, which is why MEM_PAN clears it again at its end.
        connect(t, &screens::ctlTextBox::Change, this, [this] { m_booTextoCambiado = true; });
        fila[m] += 24;
    };
    for (const Casilla &c : kCasillas) {
        if (c.indice == 1)
            etiqueta(fra(2), QStringLiteral("lbl_2"), QStringLiteral("Motivo_"), {40, fila[2] - 18, 200, 16});
        if (c.indice == 10) {
            // Hidden, without a box number.
            casilla(24, nullptr, 3,
                    QStringLiteral("Si va a modificar alguno de los datos indicados abajo, marque esta "
                                   "casilla, y se marcarán automáticamente cuando vaya cumplimentando "
                                   "los datos en las pantallas correspondientes_"));
            chk(24)->hide();
            // Gives back the line that hidden box 24 took, so box 10 starts at the top of the
            // frame: 18, then 39, then 18 again.
            fila[3] -= 21;
        }
        casilla(c.indice, c.propiedad, c.marco, QString::fromUtf8(c.caption));
        if (c.indice == 8) caja(1, 2, 3, QStringLiteral("Fecha de inicio efectivo_"));
        if (c.indice == 22) caja(2, 3, 4, QStringLiteral("Fecha de modificación_"));
    }
    for (int i = 0; i < 2; ++i) {
        static const char *textos[] = {"Extinción (por liquidación, absorción, fusión, etc...)_", "Otras causas_"};
        auto *o = new QRadioButton(QString::fromUtf8(textos[i]), fra(4));
        o->setObjectName(QStringLiteral("optCausa_%1").arg(i));
        o->setGeometry(40, fila[4], 560, 18);
        fila[4] += 21;
        connect(o, &QRadioButton::toggled, this, [this, i](bool activa) {
            // toggled is emitted for the option being switched off as well; only the one switched
            // on runs its rule.
            if (activa) PulsarCausa(i);
        });
    }
    // The cause comes above the date although its index is higher. In frame 4 the lines are 18 for
    // box 23, 39 and 60 for the two options, 81 for the cause and 105 for the date.
    caja(4, 4, 6, QStringLiteral("Causa_"));
    caja(3, 4, 5, QStringLiteral("Fecha de cese_"));

    auto *aceptar = new QPushButton(QStringLiteral("&Aceptar_"), this);
    aceptar->setObjectName(QStringLiteral("cmd_0"));
    aceptar->setGeometry(420, 462, 100, 26);
    // Inside a QDialog push buttons are auto-default, so Enter could press one. Switching this off
    // on both buttons leaves the key to InstalarIntroComoTab.
    aceptar->setAutoDefault(false);
    connect(aceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    auto *cancelar = new QPushButton(QStringLiteral("&Cancelar_"), this);
    cancelar->setObjectName(QStringLiteral("cmd_1"));
    cancelar->setGeometry(530, 462, 100, 26);
    cancelar->setAutoDefault(false);
    connect(cancelar, &QPushButton::clicked, this, [this] {
        m_booAceptado = false;
        reject();
    });
    InstalarIntroComoTab(this);
    AlSalirDeCajas(this, [this](screens::ctlTextBox *caja) { SalirDeCaja(caja->property("indiceCaja").toInt()); });
}

// The controls are found by the object names given in the constructor. An index without a control
// gives null, which the loop over 10 to 24 in PulsarCasilla tests for.
QCheckBox *F_CAUSA::chk(int i) const { return findChild<QCheckBox *>(QStringLiteral("chk_%1").arg(i)); }
screens::ctlTextBox *F_CAUSA::txt(int i) const {
    return findChild<screens::ctlTextBox *>(QStringLiteral("txt_%1").arg(i));
}
QRadioButton *F_CAUSA::optCausa(int i) const { return findChild<QRadioButton *>(QStringLiteral("optCausa_%1").arg(i)); }
QGroupBox *F_CAUSA::fra(int i) const { return findChild<QGroupBox *>(QStringLiteral("fra_%1").arg(i)); }

void F_CAUSA::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    if (m_booCargado) return;
    // Set before loading, so that a further show event, even one arriving during Cargar, does not
    // load a second time.
    m_booCargado = true;
    Cargar();
    OrdenDeLectura(this);
}

// The order matters. Texts come first, because the widening measures them; the dates are locked
// before MEM_PAN, because the marks it sets unlock the ones they need; the rules between boxes
// come last, because they do nothing while MEM_PAN is filling.
void F_CAUSA::Cargar() {
    const QString titulo = QStringLiteral("Carga de Pantalla");
    pasoConAviso(titulo, [&] { InicializarPantalla(this, strNombre, strIdioma); });
    EnsancharParaCausas(*this);
    pasoConAviso(titulo,
                 [&] { G::objGestorPantallas->InicializarInterfaz(this, *G::objGestorObjetos, strNombre, strIdioma); });
    pasoConAviso(titulo, [&] {
        if (Mdi *mdi = Mdi::Principal()) mdi->CargarNumerosPartida(this);
    });
    pasoConAviso(titulo, [&] {
        findChild<QLabel *>(QStringLiteral("lblDat_0"))->setText(Corva_MAIN::strObtenerCabecera(*Datos));
    });
    pasoConAviso(titulo, [&] {
        for (int i = 0; i < 3; ++i)
            m_tab->setTabText(i, findChild<QLabel *>(QStringLiteral("lbl_%1").arg(7 + i))->text());
    });
    CambiarPestana(1);
    pasoConAviso(titulo, [&] {
        // Dates and cause start locked. When MEM_PAN checks a box such as 8 or 23, its toggled
        // signal unlocks the fields that belong to it.
        for (const char *p : {"INI_FECHA", "MOD_FECHA", "CESE_FECHA", "CESE_CAUSA"})
            G::objGestorPantallas->DesHabilitar(kDeclaracion, QString::fromLatin1(p), this, strNombre);
        optCausa(0)->setEnabled(false);
        optCausa(1)->setEnabled(false);
    });
    MEM_PAN();
    // A registration box that stays unchecked during the filling emits no signal, so its rule for
    // the dependent boxes has to be run by hand.
    FuncionamientoControlesDependientes(chk(0)->isChecked());
    ControlesEntreMarcas();
    pasoConAviso(titulo, [&] {
        QString descripcion;
        Variant vNif{QString()}, vNombre{QString()};
        G::objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("NIF"), vNif, *objValor(*Datos, kDeclarante));
        G::objGestorObjetos->RecuperarValor(kDeclaracion, QStringLiteral("NOMBRE_DECLARACION"), vNombre,
                                            *objValor(*Datos, kDeclaracion));
        // When this test is positive the three cause frames and the Accept button are switched
        // off. The tabs and Cancel keep working, so the causes can still be looked at.
        if (Corva_MAIN::booDatosGrabados(0, strIdioma, descripcion, true, false, vNif.toString(), vNombre.toString())) {
            for (int m = 2; m <= 4; ++m) fra(m)->setEnabled(false);
            findChild<QPushButton *>(QStringLiteral("cmd_0"))->setEnabled(false);
        }
    });
}

// Copies the screen into Datos. Rules that use si() read Datos and not the check boxes, so they
// see a new mark only after this has run.
void F_CAUSA::PAN_MEM() {
    pasoConAviso(QStringLiteral("PAN->MEM"), [&] {
        InterfazPantalla(kNombrePantalla).booPAN_MEM(this, *Datos, *G::objGestorObjetos, strIdioma);
        G::objValidador036->booEstablecerTablas(QStringLiteral("KTI_036"), QStringLiteral("KTO_036"));
    });
}

// Fills the screen from Datos with m_booCargando raised, so that the signals of the boxes take the
// loading branches in PulsarCasilla.
void F_CAUSA::MEM_PAN() {
    m_booCargando = true;
    pasoConAviso(QStringLiteral("MEM->PAN"), [&] {
        InterfazPantalla(kNombrePantalla).booMEM_PAN(this, *Datos, *G::objGestorObjetos, strIdioma);
        QString causa;
        // Selecting an option runs its rule; one already selected runs it here.
        const auto elegir = [&](int i) {
            const bool antes = optCausa(i)->isChecked();
            optCausa(i)->setChecked(true);
            if (antes) PulsarCausa(i);
        };
        // True selects the first option. Otherwise a cause text that is not blank selects the
        // second, and with neither the options stay as they are.
        if (G::objValidador036->booCeseDisolucion(*Datos, *G::objGestorMensajes, causa)) {
            elegir(0);
        } else if (!vb::Trim(causa).isEmpty()) {
            elegir(1);
            // Must follow elegir(1), because selecting that option runs PulsarCausa, which empties
            // this box.
            txt(4)->setText(causa);
        }
    });
    m_booCargando = false;
    // Filling the text boxes fires Change. Without this reset, leaving any box would look like an
    // edit to SalirDeCaja.
    m_booTextoCambiado = false;
}

// Takes the page from 1 to 3 and shows frame page + 1: page 2 shows fra_3.
void F_CAUSA::CambiarPestana(int p_intPestana) {
    pasoConAviso(QStringLiteral("tabCausa_click"), [&] {
        for (int m = 2; m <= 4; ++m) fra(m)->hide();
        QGroupBox *mostrado = fra(p_intPestana + 1);
        mostrado->move(fra(4)->x(), fra(4)->y());
        mostrado->show();
        // Moving the tab from here emits currentChanged and so calls this method again. The
        // comparison ends that after one round, as the index then matches.
        if (m_tab->currentIndex() != p_intPestana - 1) m_tab->setCurrentIndex(p_intPestana - 1);
    });
}

// The first option writes a fixed message text and locks the box; the second unlocks the box and
// empties it for the user. Text that has to survive must therefore be set after this call.
void F_CAUSA::PulsarCausa(int p_intOpcion) {
    pasoConAviso(QStringLiteral("optCausa_Click"), [&] {
        if (p_intOpcion == 0) {
            txt(4)->setText(G::objGestorMensajes->strMensaje(QStringLiteral("PAN"), 59, strIdioma));
            G::objGestorPantallas->DesHabilitar(kDeclaracion, QStringLiteral("CESE_CAUSA"), this, strNombre);
        } else {
            G::objGestorPantallas->Habilitar(kDeclaracion, QStringLiteral("CESE_CAUSA"), this, strNombre);
            txt(4)->setText(QString());
        }
    });
}

// Looks at the stored declaration. During a click it still gives the state of the last PAN_MEM,
// not the mark just made.
bool F_CAUSA::si(const QString &p_strPropiedad) const {
    return G::objValidador036->booCasillaAfirmativa(p_strPropiedad, *objValor(*Datos, kDeclaracion));
}

// Only an explicit Yes counts; every other answer is taken as no.
bool F_CAUSA::booPregunta(int p_intMensaje) {
    return platform::showBox(G::objGestorMensajes->strMensaje(QStringLiteral("PAN"), p_intMensaje, strIdioma),
                             QStringLiteral("Orbeldia"), platform::Icon::Question,
                             platform::Buttons::YesNo) == platform::Answer::Yes;
}

void F_CAUSA::Habilitar(const QString &p_strPropiedad, bool p_booSi) {
    if (p_booSi)
        G::objGestorPantallas->Habilitar(kDeclaracion, p_strPropiedad, this, strNombre);
    else
        G::objGestorPantallas->DesHabilitar(kDeclaracion, p_strPropiedad, this, strNombre);
}

// Runs for clicks and for marks set by code. While loading, the questions are not asked: a stored
// COM_CAM_DOM or SOL_NIF_DOM tells what was answered before. The closing call to
// ControlesEntreMarcas then applies the rules that involve several boxes.
void F_CAUSA::PulsarCasilla(int p_intIndice, bool p_booMarcada) {
    pasoConAviso(QStringLiteral("chk_click"), [&] {
        auto &v = *G::objValidador036;
        Variant vNif{QString()};
        G::objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("NIF"), vNif, *objValor(*Datos, kDeclarante));
        const bool solicitud = Corva_MAIN::booSolicitaNif(vNif.toString());
        const auto sinDomicilio = [&] {
            Habilitar(QStringLiteral("SOL_NIF_DOM"), false);
            Habilitar(QStringLiteral("COM_CAM_DOM"), false);
        };
        if (p_intIndice == 0) {
            if (p_booMarcada) {
                if (m_booCargando) {
                    if (si(QStringLiteral("COM_CAM_DOM"))) m_booCambioDomicilio = true;
                } else if (v.booSociedadFueraTKV(*Datos) && !solicitud) {
                    // Asked only when the validator's company test holds and no NIF is being
                    // requested. The answer stays in the member, because ControlesEntreMarcas
                    // needs it to open or lock the address boxes.
                    m_booCambioDomicilio = booPregunta(51);
                    if (m_booCambioDomicilio)
                        platform::showBox(G::objGestorMensajes->strMensaje(QStringLiteral("PAN"), 56, strIdioma),
                                          QStringLiteral("Orbeldia"), platform::Icon::Information);
                }
                FuncionamientoControlesDependientes(true);
                if (!m_booCambioDomicilio) sinDomicilio();
                // With a change of address the page rules below decide.
            } else {
                // Withdrawing the registration also forgets the answer about the address, so
                // marking it again starts afresh.
                m_booCambioDomicilio = false;
                FuncionamientoControlesDependientes(false);
            }
        } else if (p_intIndice == 6) {
            // Applies to checking and unchecking alike; box 8 does the same at the end of its
            // branch.
            sinDomicilio();
        } else if (p_intIndice == 8) {
            if (p_booMarcada) {
                Habilitar(QStringLiteral("INI_FECHA"), true);
                G::objGestorPantallas->Enfocar(kDeclaracion, QStringLiteral("INI_FECHA"), this, strNombre);
            } else {
                // The date is emptied along with the lock, so none remains in the box once its
                // mark is gone.
                txt(1)->setText(QString());
                Habilitar(QStringLiteral("INI_FECHA"), false);
            }
            sinDomicilio();
        } else if (p_intIndice == 23) {
            if (p_booMarcada) {
                Habilitar(QStringLiteral("CESE_FECHA"), true);
                // A natural person may use only the second option, so it is selected for them;
                // otherwise both are offered.
                if (v.booDeclarantePF(*Datos)) {
                    optCausa(0)->setEnabled(false);
                    optCausa(1)->setEnabled(true);
                    optCausa(1)->setChecked(true);
                    // setChecked emits nothing if the option was already selected, so the rule is
                    // run directly. When the signal did run it, the second run leads to the same
                    // state.
                    PulsarCausa(1);
                    G::objGestorPantallas->Enfocar(kDeclaracion, QStringLiteral("CESE_CAUSA"), this, strNombre);
                } else {
                    optCausa(0)->setEnabled(true);
                    optCausa(1)->setEnabled(true);
                }
                if (m_booCargando) {
                    if (si(QStringLiteral("COM_CAM_DOM"))) m_booCambioDomicilio = true;
                } else if (v.booSociedadFueraTKV(*Datos)) {
                    m_booCambioDomicilio = booPregunta(51);
                }
                // With a removal the card box for a change of address is locked in any case,
                // whereas COM_CAM_DOM is locked only if no change of address was declared.
                Habilitar(QStringLiteral("SOL_NIF_DOM"), false);
                if (!m_booCambioDomicilio) Habilitar(QStringLiteral("COM_CAM_DOM"), false);
            } else {
                txt(3)->setText(QString());
                Habilitar(QStringLiteral("CESE_FECHA"), false);
                txt(4)->setText(QString());
                Habilitar(QStringLiteral("CESE_CAUSA"), false);
                for (int i = 0; i < 2; ++i) {
                    // Qt does not let the selected button of an exclusive group be switched off.
                    // Exclusivity is lifted for the moment and then restored, which leaves neither
                    // option selected.
                    optCausa(i)->setAutoExclusive(false);
                    optCausa(i)->setChecked(false);
                    optCausa(i)->setAutoExclusive(true);
                    optCausa(i)->setEnabled(false);
                }
            }
        }
        if (booModificacion(p_intIndice)) {
            if (p_booMarcada) {
                Habilitar(QStringLiteral("MOD_FECHA"), true);
            } else {
                // The modification date is shared by several boxes and goes only with the last of
                // them. With 14 and 15 checked, unchecking 14 keeps the date; unchecking 15 as
                // well empties and locks it. The box just unchecked does not count itself, since
                // toggled arrives after the change.
                bool alguna = false;
                for (int i = 10; i <= 24; ++i)
                    if (booModificacion(i) && chk(i) && chk(i)->isChecked()) alguna = true;
                if (!alguna) {
                    txt(2)->setText(QString());
                    Habilitar(QStringLiteral("MOD_FECHA"), false);
                }
            }
        }
        if (p_intIndice == 13 && p_booMarcada) {
            // A change of tax address marked together with a registration or removal already in
            // Datos counts as a declared change of address, which also prevents the question
            // below.
            if (si(QStringLiteral("SOL_ALT_CEN")) || si(QStringLiteral("CESE"))) m_booCambioDomicilio = true;
            if (m_booCargando) {
                if (si(QStringLiteral("SOL_NIF_DOM"))) m_booTarjetaDomicilio = true;
            } else if (!v.booDeclarantePF(*Datos) && !m_booCambioDomicilio && !chk(12)->isChecked()) {
                // The answer is stored before box 12 is checked, because checking it runs this
                // method and ControlesEntreMarcas at once, and those rules read
                // m_booTarjetaDomicilio to keep the box open.
                m_booTarjetaDomicilio = booPregunta(58);
                if (m_booTarjetaDomicilio) chk(12)->setChecked(true);
            }
        }
    });
    ControlesEntreMarcas();
}

// Governs the boxes that depend on the registration mark. With it they are unlocked and keep their
// marks; without it they are cleared and locked, unless the exception for a requested NIF applies.
void F_CAUSA::FuncionamientoControlesDependientes(bool p_booAlta) {
    pasoConAviso(QStringLiteral("Funcionamiento controles dependientes"), [&] {
        static const int dependientes[] = {1, 2, 3, 4, 5, 9};
        auto &v = *G::objValidador036;
        if (p_booAlta) {
            for (int i : dependientes) chk(i)->setEnabled(true);
            return;
        }
        Variant vNif{QString()};
        G::objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("NIF"), vNif, *objValor(*Datos, kDeclarante));
        // A declarant requesting a NIF keeps these boxes if it is one of the three company forms
        // tested, or if the start of activity is marked in Datos. Nothing is changed then, neither
        // marks nor locks.
        const bool conservar =
            Corva_MAIN::booSolicitaNif(vNif.toString()) &&
            (v.booDeclaranteSocMercantil(*Datos) || v.booDeclaranteSocCooperativa(*Datos) ||
             v.booDeclaranteUTE(*Datos) || si(QStringLiteral("COM_INI_PREV")) || si(QStringLiteral("COM_INI_EFEC")));
        if (conservar) return;
        for (int i : dependientes) {
            // Removing a mark emits toggled, so outside loading PulsarCasilla and
            // ControlesEntreMarcas run for that box before the loop goes on.
            chk(i)->setChecked(false);
            chk(i)->setEnabled(false);
        }
    });
}

// Applies the rules that need several boxes at once. It works on Datos: the screen is copied in,
// forced marks are written, properties to open and to lock are collected and applied, and the
// result is copied back to the screen.
void F_CAUSA::ControlesEntreMarcas() {
    // MEM_PAN at the end toggles boxes, and each of them calls this method. Without this exit a
    // half-filled screen would be copied over Datos and the calls would nest.
    if (m_booCargando) return;
    pasoConAviso(QStringLiteral("Controles entre Marcas"), [&] {
        auto &v = *G::objValidador036;
        PAN_MEM();
        const ColeccionPtr dec = objValor(*Datos, kDeclaracion);
        // Writes the "S" into Datos and not into the check box; the mark appears on the screen
        // with the final MEM_PAN.
        const auto poner = [&](const char *p) {
            Variant s(QStringLiteral("S"));
            G::objGestorObjetos->AsignarValor(kDeclaracion, QString::fromLatin1(p), s, *dec);
        };
        Variant vNif{QString()};
        G::objGestorObjetos->RecuperarValor(kDeclarante, QStringLiteral("NIF"), vNif, *objValor(*Datos, kDeclarante));
        const bool solicitud = Corva_MAIN::booSolicitaNif(vNif.toString());
        const bool mercantil = v.booDeclaranteSocMercantil(*Datos), ute = v.booDeclaranteUTE(*Datos),
                   cooperativa = v.booDeclaranteSocCooperativa(*Datos), pf = v.booDeclarantePF(*Datos),
                   comBienes = v.booDeclaranteComBienes(*Datos), socCivil = v.booDeclaranteSocCivil(*Datos);
        // A requested NIF forces marks the user cannot take away, since they are written again on
        // each pass. A commercial company gets SOL_NIF, RIC_RACT, SOL_ALT_CEN, COND_EMP and
        // SOC_OBL_DEC; a cooperative gets the same without RIC_RACT. Any other declarant gets
        // SOL_NIF, and SOL_ALT_CEN only if a start of activity is marked.
        if (solicitud) {
            poner("SOL_NIF");
            if (mercantil || ute) poner("RIC_RACT");
            if (mercantil || cooperativa || ute) {
                for (const char *p : {"SOL_ALT_CEN", "COND_EMP", "SOC_OBL_DEC"}) poner(p);
                m_booCambioDomicilio = false;
            } else if (si(QStringLiteral("COM_INI_PREV")) || si(QStringLiteral("COM_INI_EFEC"))) {
                poner("SOL_ALT_CEN");
            }
        }
        Mdi *mdi = Mdi::Principal();
        // The general table goes first, so that the two lists built below have the last word on
        // their properties.
        if (mdi) mdi->HabilitarSegunTabla(this, *Datos);
        Coleccion habilitar, deshabilitar;
        const auto en = [](Coleccion &l, std::initializer_list<const char *> ps) {
            for (const char *p : ps) l.Add(Variant(QString::fromLatin1(p)));
        };
        if (pf) en(deshabilitar, {"SOL_NIF_EXTR", "SOL_NIF_RS", "SOL_NIF_DOM"});
        if (!solicitud) en(deshabilitar, {"SOL_NIF"});
        // With a registration, both address boxes go to the same list, chosen by the user's answer
        // about the change of address.
        if (si(QStringLiteral("SOL_ALT_CEN")))
            en(m_booCambioDomicilio ? habilitar : deshabilitar, {"SOL_NIF_DOM", "COM_CAM_DOM"});
        if (si(QStringLiteral("CESE"))) {
            en(deshabilitar, {"SOL_NIF_DOM"});
            en(m_booCambioDomicilio ? habilitar : deshabilitar, {"COM_CAM_DOM"});
        }
        // Without a registration mark, a start of activity locks the address boxes. A requested
        // NIF locks them by itself.
        const bool sinAlta = G::objValidador036->booCasillaNegativa(QStringLiteral("SOL_ALT_CEN"), *dec);
        if (si(QStringLiteral("SOL_NIF")) ||
            (sinAlta && (si(QStringLiteral("COM_INI_PREV")) || si(QStringLiteral("COM_INI_EFEC")))))
            en(deshabilitar, {"SOL_NIF_DOM", "COM_CAM_DOM"});
        // Keeps the card box open after a yes to the card question. A rule above that locks the
        // same property still prevails, because locking is applied last.
        if (si(QStringLiteral("COM_CAM_DOM")) && m_booTarjetaDomicilio) en(habilitar, {"SOL_NIF_DOM"});
        {
            Variant epi(int32_t(0));
            G::objGestorObjetos->RecuperarValor(kDeclaracion, QStringLiteral("EPI_COD"), epi, *dec);
            // Compares only the first four digits: 186123 gives 1861 and locks MOD_RENTA. A
            // shorter code such as 861 stays 861 and matches none; the initial 0 does not match
            // either.
            const int cuatro = QString::number(epi.toLong()).left(4).toInt();
            // MOD_RENTA remains open only for a natural person, community of goods or civil
            // partnership that has its tax address in Varnesia and whose code is not one of these
            // three.
            if (!pf && !comBienes && !socCivil)
                en(deshabilitar, {"MOD_RENTA"});
            else if (!v.booDomFiscalVarnesia(*objValor(*Datos, kDeclarante)))
                en(deshabilitar, {"MOD_RENTA"});
            else if (cuatro == 1860 || cuatro == 1861 || cuatro == 1862)
                en(deshabilitar, {"MOD_RENTA"});
        }
        if (pf || comBienes || socCivil || v.booDeclaranteComPropietarios(*Datos))
            en(deshabilitar, {"MOD_SOC"});
        else if (!v.booDomFiscalVarnesia(*objValor(*Datos, kDeclarante)) &&
                 G::objValidador036->booCasillaNegativa(QStringLiteral("GRAN_EMP"), *dec))
            en(deshabilitar, {"MOD_SOC"});
        if (v.booCasillaAfirmativa(QStringLiteral("RES_ESP"), *objValor(*Datos, kDeclarante), kDeclarante))
            en(deshabilitar, {"MOD_REN_NORES"});
        // The list of members can be changed only by the three kinds of declarant named here.
        if (!ute && !comBienes && !socCivil) en(deshabilitar, {"MOD_REL"});
        if (mdi) {
            // Opening comes before locking, so a property in both lists ends up locked. With a
            // removal, a change of address and a requested NIF, COM_CAM_DOM is in both and stays
            // closed.
            mdi->HabilitarControl(habilitar, true, this, *dec, true);
            mdi->HabilitarControl(deshabilitar, false, this, *dec);
        }
        MEM_PAN();
    });
}

// Copies the screen to Datos, validates, asks for confirmation and stores. Each refusal sets
// fallo, which skips the later stages and keeps the dialog open.
void F_CAUSA::Aceptar() {
    bool fallo = false;
    pasoConAviso(QStringLiteral("cmd_Click"), [&] {
        m_booAceptado = false;
        PAN_MEM();
        QString propiedad, aux;
        if (!clsDeclaracion().booValidar(*Datos, propiedad, strIdioma, strNombre, aux)) {
            fallo = true;
            // The validator gives back the property it objects to. The focus goes there if it
            // named one, so the user lands on the field to correct.
            if (!vb::Trim(propiedad).isEmpty()) EnfocarSiEnPantalla(kDeclaracion, propiedad, this, strNombre);
        }
        if (!fallo &&
            platform::showBox(G::objGestorMensajes->strMensaje(QStringLiteral("PAN"), 23, strIdioma), windowTitle(),
                              platform::Icon::Question, platform::Buttons::YesNo) != platform::Answer::Yes)
            fallo = true;
        if (!fallo && !clsDeclaracion().booMEM_BAS(*Datos, false, strIdioma)) fallo = true;
    });
    // Cleared on every attempt and set again only after success, so the caller never finds the
    // data of an earlier attempt here.
    DatosGrabados.reset();
    if (fallo) return;
    DatosGrabados = Datos;
    m_booAceptado = true;
    accept();
}

// Checks a box on leaving it, but only after a change, so that merely tabbing through causes no
// transfers.
void F_CAUSA::SalirDeCaja(int p_intIndice) {
    try {
        if (!m_booTextoCambiado) return;
        screens::ctlTextBox *caja = txt(p_intIndice);
        if (!caja) return;
        // Boxes 1 to 3 are dates; box 4 holds the free text of the cause and is not tested.
        if (p_intIndice >= 1 && p_intIndice <= 3) {
            const QString t = caja->Text();
            bool numero = false;
            t.toLongLong(&numero);
            // A date needs more than six characters, or exactly six that form a number. "010125"
            // and "01/01/2025" stay, while "10125" is too short and "1/1/25" has six characters
            // but is no number, so both are cleared.
            if (t.size() < 6 || (t.size() == 6 && !numero)) caja->setText(QString());
        }
        // The way through Datos and back shows the value as stored, and MEM_PAN also resets the
        // change mark for the next box.
        PAN_MEM();
        MEM_PAN();
    } catch (const std::exception &) {
        // Leaving a box: the transfers show their own failures, and the box keeps what was typed.
    }
}

void RegistrarCausas() { RegistrarPantalla<F_CAUSA>(F_CAUSA::kNombrePantalla); }

}  // namespace corvane::forms
