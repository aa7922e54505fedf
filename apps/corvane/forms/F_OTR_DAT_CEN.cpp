/*
 * Asks for the census data that go with the declarant's person type and saves them. The
 * constructor builds three frames of numbered boxes; Cargar finds the type, keeps the frame that
 * matches it and shows the data. PAN_MEM reads the screen into a fresh set and MEM_PAN shows a
 * set, and the two run as a pair when an edited box is left or the fiscal address is copied.
 * m_strTipoPersona decides which same-address mark counts and which address is locked, so it must
 * be known before the first MEM_PAN. cmd_Click validates and stores a set, then leaves it in
 * DatosGrabados.
 */
#include "corvane/forms/F_OTR_DAT_CEN.h"
#include "corvane/forms/ReglasCaja.h"

#include "corvane/forms/PasoPantalla.h"

#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/lib/ReglasDeclarante.h"
#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsOtrosDatos.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "screens/chkSiNo.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ctlTextBox.h"
#include "screens/Twips.h"
#include "validation/clsGestorValidar036.h"

#include <QCheckBox>
#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

#include <algorithm>

namespace corvane::forms {

using screens::px;

namespace G = corvane::VarGlobal;
using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

namespace {

using objects::kDeclarante;
using objects::kOtrosDatos;
using objects::kRepresentante;

// These measures and those of kMarcos are twips; px turns them into pixels where they are applied.
constexpr int kAnchoForm = 8205, kAltoForm = 8595;
constexpr int kAnchoBoton = 1155, kAltoBoton = 435, kTopBotones = 2220;
struct Diseno {
    int top, alto;
};
// One entry per frame, for types "A", "B" and "C" in that order, matching Fra_0 to Fra_2. The tops
// hold only while all the frames are shown, because MostrarPanelPersonaABC moves the frame it
// keeps to the top.
constexpr Diseno kMarcos[3] = {{0, 2175}, {2640, 2775}, {4680, 3975}};

// Raises an error when the shared manager has not been set, so that the calling step fails there
// instead of following a null pointer.
screens::clsGestorPantallas &pantallas() {
    if (!G::objGestorPantallas) core::raiseError(core::errnum::ObjectNotSet);
    return *G::objGestorPantallas;
}

// The address boxes of a frame, in their lock order.
const char *const kSufijos[] = {"SIG", "VIA", "NUM", "LET", "ESC", "PISO", "MAN", "MUN", "PRO", "CPO", "TEL"};

}  // namespace

F_OTR_DAT_CEN::F_OTR_DAT_CEN(QWidget *parent) : FormularioDatos(QStringLiteral("F_OTR_DAT_CEN"), parent) {
    setWindowTitle(QStringLiteral("Otros datos censales_"));
    VentanaDeTamanoFijo(*this);
    QFont negrita = font();
    negrita.setBold(true);
    const char *titulos[] = {"Domicilio de Gestión Administrativa_", "Domicilio social_",
                             "Domicilio en el estado de Residencia_"};
    QGroupBox *marcos[3];
    QGridLayout *rejillas[3];
    for (int i = 0; i < 3; ++i) {
        marcos[i] = Marco(i, QString::fromUtf8(titulos[i]), this);
        marcos[i]->setObjectName(QStringLiteral("Fra_%1").arg(i));
        // Qt hands a frame's font down to its children, so what is placed inside turns bold as
        // well until the loop further down sets it back.
        marcos[i]->setFont(negrita);
        rejillas[i] = new QGridLayout(marcos[i]);
        rejillas[i]->setVerticalSpacing(1);
        Situar(marcos[i], kMarcos[i].top, kMarcos[i].alto);
    }
    Direccion(marcos[0], rejillas[0], 0, 0, 1);
    // The same-address boxes are numbered against the order of the frames: 1 sits in the frame of
    // type "A" and 0 in that of type "B". MEM_PAN and AlCambiarCasilla count on these numbers.
    QCheckBox *mismoA = Casilla(1, marcos[0]);
    mismoA->setText(QStringLiteral("El domicilio social es el mismo que el domicilio fiscal_"));
    rejillas[0]->addWidget(mismoA, 4, 0, 1, 8);

    // This block takes boxes 11 to 21 and pick buttons 2 and 3, which leaves 22 as the first free
    // number for the legal form below it.
    Direccion(marcos[1], rejillas[1], 11, 2, 3);
    rejillas[1]->addWidget(
        Etiqueta(QStringLiteral("lbl"), 22, QStringLiteral("Forma jurídica o clase de entidad_"), marcos[1]), 4, 0, 1,
        10);
    rejillas[1]->addWidget(Caja(22, marcos[1]), 5, 0, 1, 10);
    QCheckBox *mismoB = Casilla(0, marcos[1]);
    mismoB->setText(mismoA->text());
    rejillas[1]->addWidget(mismoB, 6, 0, 1, 8);
    // The label beside the street in this frame reads without the blank.
    if (auto *via = marcos[1]->findChild<QLabel *>(QStringLiteral("lbl_12")))
        via->setText(QStringLiteral("Vía Pública_"));

    // The boxes of a row share its width; the box-number labels and the
    // questions have columns of their own.
    QGridLayout *c = rejillas[2];
    QWidget *m = marcos[2];
    struct CajaFila {
        int indice;
        const char *titulo;
        int reparto;  // its share of the row
    };
    auto fila = [&](int numero, std::initializer_list<CajaFila> cajas) {
        // Only the country, box 25, gets a pick button here: number 4, the last entry of the table
        // in cmdL_Click.
        QHBoxLayout *h = Fila();
        for (const CajaFila &k : cajas)
            h->addLayout(Celda(m, k.indice, QString::fromUtf8(k.titulo), 0, k.indice == 25 ? 4 : -1), k.reparto);
        c->addLayout(h, numero, 0, 1, 6);
    };
    fila(0, {{24, "Domicilio_", 1}});
    fila(2, {{25, "País_", 1}, {26, "Nacionalidad_", 1}});
    fila(4, {{27, "Forma jurídica o clase de entidad_", 1}});
    c->addWidget(Partida(0, QStringLiteral("PJEX_ESP_AUX"), m), 6, 0);
    c->addWidget(Etiqueta(QStringLiteral("lbl"), 33,
                          QStringLiteral("¿Actúa en España por medio de establecimiento permanente?_"), m),
                 6, 1, 1, 4);
    c->addWidget(SiNo(0, m), 6, 5);
    c->addWidget(Partida(2, QStringLiteral("PJEX_NUM_EST_AUX"), m), 7, 0);
    c->addWidget(Etiqueta(QStringLiteral("lbl"), 28, QStringLiteral("Nº establecimientos_"), m), 7, 1, 1, 4);
    c->addWidget(Caja(28, m), 7, 5);
    QHBoxLayout *tipo = Fila();
    QLabel *tipoEtiqueta =
        Etiqueta(QStringLiteral("lbl"), 29, QStringLiteral("Tipo de establecimiento permanente:_"), m);
    tipoEtiqueta->setWordWrap(false);
    tipo->addWidget(tipoEtiqueta);
    tipo->addWidget(Caja(29, m), 1);
    c->addLayout(tipo, 8, 1, 1, 5);
    c->addWidget(Partida(1, QStringLiteral("PJEX_SUC_AUX"), m), 9, 0);
    c->addWidget(
        Etiqueta(QStringLiteral("lbl"), 34, QStringLiteral("¿Es una sucursal de la entidad no residente?_"), m), 9, 1,
        1, 4);
    c->addWidget(SiNo(1, m), 9, 5);
    c->addWidget(
        Etiqueta(QStringLiteral("lbl"), 35, QStringLiteral("Persona o entidad no residente de la que depende_"), m), 10,
        0, 1, 6);
    // The shares 2, 3 and 2 give the name about three sevenths of the row and its neighbours two
    // sevenths each.
    fila(11, {{30, "NIF (Si dispone de él)_", 2},
              {31, "Razón o denominación social_", 3},
              {32, "Estado de residencia_", 2}});
    c->setColumnStretch(1, 1);
    // Only the frames' headings are bold.
    for (QWidget *w : findChildren<QWidget *>())
        if (w->parentWidget() != this && !qobject_cast<QGroupBox *>(w)) {
            QFont normal = w->font();
            normal.setBold(false);
            w->setFont(normal);
        }

    const char *botones[] = {"&Aceptar_", "&Cancelar"};
    for (int i = 0; i < 2; ++i) {
        QPushButton *b = Boton(QStringLiteral("cmd"), i, QString::fromUtf8(botones[i]), this);
        // The left edges fall at 5655 and 6930 twips, so the second button ends at 8085 and leaves
        // 120 free at the right. The height on the form is provisional: MostrarPanelPersonaABC
        // moves both buttons below the frame it keeps.
        b->setGeometry(px(kAnchoForm - 2 * kAnchoBoton - 240 + i * (kAnchoBoton + 120)), px(kTopBotones),
                       px(kAnchoBoton), px(kAltoBoton));
        connect(b, &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }
    setFixedSize(px(kAnchoForm), px(kAltoForm));
}

// Leaves 60 twips free on each side: 60 + 8085 + 60 = 8205, the width of the form.
void F_OTR_DAT_CEN::Situar(QWidget *p_Control, int p_intTop, int p_intHeight) {
    p_Control->setGeometry(px(60), px(p_intTop), px(kAnchoForm - 120), px(p_intHeight));
}

QPushButton *F_OTR_DAT_CEN::Lista(int p_intIndice, QWidget *p_Padre) {
    QPushButton *b = Boton(QStringLiteral("cmdL"), p_intIndice, QStringLiteral("..."), p_Padre);
    b->setFixedWidth(px(255));
    // A click on the button leaves the keyboard focus where it is, so the click by itself does not
    // run the leave rules of the box being edited.
    b->setFocusPolicy(Qt::NoFocus);
    connect(b, &QPushButton::clicked, this, [this, p_intIndice] { cmdL_Click(p_intIndice); });
    return b;
}

// The layout comes back without a parent; the caller must add it to another layout, which then
// owns it. The same holds for the row made by Fila.
QLayout *F_OTR_DAT_CEN::Celda(QWidget *p_Marco, int p_intIndice, const QString &p_strTitulo, int p_intAncho,
                              int p_intLista) {
    QLabel *etiqueta = Etiqueta(QStringLiteral("lbl"), p_intIndice, p_strTitulo, p_Marco);
    screens::ctlTextBox *caja = Caja(p_intIndice, p_Marco);
    if (p_intAncho > 0) caja->setFixedWidth(px(p_intAncho));
    auto *celda = new QVBoxLayout;
    celda->setSpacing(1);
    celda->addWidget(etiqueta);
    if (p_intLista < 0) {
        celda->addWidget(caja);
    } else {
        auto *conLista = new QHBoxLayout;
        conLista->setSpacing(px(30));
        conLista->addWidget(caja);
        conLista->addWidget(Lista(p_intLista, p_Marco));
        celda->addLayout(conLista);
    }
    return celda;
}

QHBoxLayout *F_OTR_DAT_CEN::Fila() {
    auto *fila = new QHBoxLayout;
    fila->setSpacing(px(60));
    return fila;
}

// The offsets in the table fix the box numbers that AlPerderFocoTexto tests: street type, province
// and postal code are 0, 7 and 9 in the first block and 11, 18 and 20 in the second. Moving an
// entry to another offset means changing those cases too.
void F_OTR_DAT_CEN::Direccion(QWidget *p_Marco, QGridLayout *p_Rejilla, int p_intPrimera, int p_intListaSiglas,
                              int p_intListaProvincia) {
    // Two rows of boxes, each under its label. The short codes and numbers
    // have the width their few characters need; the street takes the rest
    // of its row, the province and municipality share theirs.
    struct Diseno {
        int desplazamiento;
        const char *titulo;
        int fila;
        int ancho;    // twips; 0: shares what the row has left
        int reparto;  // its share of that
        int lista;    // -1: no pick button; 0 the street type's, 1 the province's
    };
    static const Diseno celdas[] = {
        {0, "Siglas_", 0, 450, 0, 0},         {1, "Vía Pública _", 0, 0, 1, -1}, {2, "Número_", 0, 750, 0, -1},
        {3, "Letra_", 0, 450, 0, -1},         {4, "Escalera_", 0, 600, 0, -1},   {5, "Piso_", 0, 600, 0, -1},
        {6, "Mano_", 0, 600, 0, -1},          {7, "Provincia_", 1, 0, 2, 1},     {8, "Municipio_", 1, 0, 3, -1},
        {9, "Código Postal", 1, 1260, 0, -1}, {10, "Teléfono_", 1, 1500, 0, -1},
    };
    QHBoxLayout *filas[2] = {Fila(), Fila()};
    for (const Diseno &k : celdas) {
        const int indice = p_intPrimera + k.desplazamiento;
        // The table's 0 and 1 only tell the kind of list; the button's number comes from the
        // caller. In the second block the province is box 11 + 7 = 18 with pick button 3.
        const int lista = k.lista < 0 ? -1 : k.lista == 0 ? p_intListaSiglas : p_intListaProvincia;
        filas[k.fila]->addLayout(Celda(p_Marco, indice, QString::fromUtf8(k.titulo), k.ancho, lista), k.reparto);
        // The letter is kept but never asked.
        if (k.desplazamiento == 3)
            for (const QString &nombre : {QStringLiteral("lbl_%1"), QStringLiteral("txt_%1")})
                p_Marco->findChild<QWidget *>(nombre.arg(indice))->hide();
    }
    // Each row of cells takes two grid rows, so the block covers rows 0 to 3 and callers place
    // their own controls from row 4 on.
    p_Rejilla->addLayout(filas[0], 0, 0, 2, 10);
    p_Rejilla->addLayout(filas[1], 2, 0, 2, 10);
}

// The person type is found before MEM_PAN, which compares it with the ticked box. With the type
// still empty, a stored same-address mark would not lock its address.
void F_OTR_DAT_CEN::Cargar() {
    CargarTitulos();
    CargarInterfaz();
    CargarNumerosPartida();
    IdiomaSiNo();
    MostrarPanelPersonaABC();
    MEM_PAN(*Datos);
}

void F_OTR_DAT_CEN::MostrarPanelPersonaABC() {
    common::pasoConAviso(QStringLiteral("MostrarPanelPersonaABC"), [&] {
        // A declarant that is not a collection raises an error before anything is hidden or moved,
        // so the form keeps its designed layout and the type stays as it was.
        const ColeccionPtr declarante = Datos->Item(kDeclarante).as<Coleccion>();
        if (!declarante) core::raiseError(core::errnum::TypeMismatch);
        m_strTipoPersona = Validador036().strTipoABC(*declarante);
        const int mostrado = m_strTipoPersona == u"A"   ? 0
                             : m_strTipoPersona == u"B" ? 1
                             : m_strTipoPersona == u"C" ? 2
                                                        : -1;
        // Another type keeps the designed layout, every frame shown.
        if (mostrado >= 0) {
            for (int i = 0; i < 3; ++i) {
                QWidget *marco = findChild<QGroupBox *>(QStringLiteral("Fra_%1").arg(i));
                marco->setVisible(i == mostrado);
                if (i == mostrado) Situar(marco, 0, kMarcos[i].alto);
            }
            // The buttons follow 50 twips below the frame: at 2175 + 50 = 2225 for "A", 2825 for
            // "B" and 4025 for "C". Their horizontal place does not change.
            const int top = kMarcos[mostrado].alto + 50;
            for (int i = 0; i < 2; ++i) {
                QPushButton *b = findChild<QPushButton *>(QStringLiteral("cmd_%1").arg(i));
                b->move(b->x(), px(top));
            }
        }
        AltoSegunContenido();
    });
}

void F_OTR_DAT_CEN::AltoSegunContenido() {
    // The designed heights count the window's title bar and borders: the
    // form is as tall as what it shows, with the foot of the screens laid
    // out by layouts.
    int abajo = 0;
    // isHidden tells whether a control itself was hidden, while isVisible would be false for all
    // of them as long as the form is not on screen. QRect::bottom is top + height - 1, hence the +
    // 1.
    for (QWidget *w : findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (!w->isWindow() && !w->isHidden()) abajo = std::max(abajo, w->geometry().bottom() + 1);
    // The form was centred on its owner at its designed height: it changes
    // about its middle, so it stays centred.
    const int altoDiseno = height();
    setFixedSize(px(kAnchoForm), abajo + style()->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, this));
    // height() already gives the new height here. A form that shrinks from 600 to 300 pixels moves
    // down by (600 - 300) / 2 = 150; one that grows moves up.
    move(x(), y() + (altoDiseno - height()) / 2);
}

bool F_OTR_DAT_CEN::MEM_PAN(Coleccion &p_Datos) {
    const bool ok = FormularioDatos::MEM_PAN(p_Datos);
    // While this flag is up AlCambiarCasilla returns at once, so a mark that changes during this
    // step cannot start a copy of the fiscal address.
    booCargando = true;
    common::pasoConAviso(QStringLiteral("MEM->PAN"), [&] {
        // Each mark counts only with its own type, box 0 with "B" and box 1 with "A", so a mark
        // held in a hidden frame locks nothing. This step only locks; opening the boxes again is
        // left to AlCambiarCasilla.
        const bool mismoB = findChild<QCheckBox *>(QStringLiteral("chk_0"))->isChecked() && m_strTipoPersona == u"B";
        const bool mismoA = findChild<QCheckBox *>(QStringLiteral("chk_1"))->isChecked() && m_strTipoPersona == u"A";
        if (mismoA || mismoB) DeshabilitarDomicilioSocial(m_strTipoPersona, true);
    });
    booCargando = false;
    return ok;
}

// First prepares the objects of the set and the province codes, then lets the base transfer run on
// that set. The result is true only if both parts succeed, and cmd_Click saves nothing otherwise.
bool F_OTR_DAT_CEN::PAN_MEM(Coleccion &p_Datos) {
    bool ok = false;
    common::pasoConAviso(QStringLiteral("PAN->MEM"), [&] {
        // The opener's own declarant and representative go along: the
        // opener takes the saved set as its own.
        bool completo = true;
        for (const QString &clave : {kDeclarante, kRepresentante}) {
            if (Datos->Contains(clave))
                p_Datos.Add(Datos->Item(clave), clave);
            else
                completo = false;
        }
        auto otros = Coleccion::create();
        clsOtrosDatos().booNUEVO(*otros);
        p_Datos.Add(Variant(otros), kOtrosDatos);
        // Raised only now, with the new "OTROSDATOS" already in the set, so that the base transfer
        // still finds that object although the result will be false.
        if (!completo) core::raiseError(core::errnum::SubscriptOutOfRange);
        if (!G::colListas) core::raiseError(core::errnum::ObjectNotSet);
        const ColeccionPtr provincias = G::colListas->Item(QStringLiteral("PROVINCIAS")).as<Coleccion>();
        for (const char *prefijo : {"PFTE_", "PJTE_"}) {
            QObject *control = nullptr;
            const QString p = QString::fromLatin1(prefijo);
            if (!pantallas().booObtenerReferenciaControl(this, strNombre, kOtrosDatos, p + QStringLiteral("PRO"),
                                                         control))
                continue;
            auto *caja = qobject_cast<screens::ctlTextBox *>(control);
            if (!caja || !provincias) continue;
            bool encontrada = false;
            int32_t codigo = 0;
            // The code is worked out from the text, since the province box shows a name that may
            // have been typed and not picked. A text that is accepted without a match stores 0,
            // and a refused one leaves the code of the new object untouched.
            if (Validador036().booValidarProvincia(*provincias, caja->Text(), encontrada, strIdioma, codigo)) {
                Variant v(encontrada ? codigo : 0);
                Objetos().AsignarValor(kOtrosDatos, p + QStringLiteral("COD_PRO"), v, *otros);
            }
        }
        ok = true;
    });
    // The base call stands first on purpose: with the operands swapped, a failed first part would
    // skip it and the boxes would not be read at all.
    return FormularioDatos::PAN_MEM(p_Datos) && ok;
}

void F_OTR_DAT_CEN::DeshabilitarDomicilioSocial(const QString &p_strTipo, bool p_booDeshabilitar) {
    common::pasoConAviso(QStringLiteral("Deshabilitar domicilio social"), [&] {
        // Type "A" locks the PFTE_ boxes and any other type the PJTE_ ones, so "A" with the suffix
        // VIA gives PFTE_VIA.
        const QString prefijo = p_strTipo == u"A" ? QStringLiteral("PFTE_") : QStringLiteral("PJTE_");
        for (const char *sufijo : kSufijos) {
            const QString propiedad = prefijo + QString::fromLatin1(sufijo);
            if (p_booDeshabilitar)
                pantallas().DesHabilitar(kOtrosDatos, propiedad, this, strNombre);
            else
                pantallas().Habilitar(kOtrosDatos, propiedad, this, strNombre);
        }
    });
}

void F_OTR_DAT_CEN::AlCambiarTexto(int) { m_booModificado = true; }

void F_OTR_DAT_CEN::AlCambiarCasilla(int p_intIndice) {
    // Marks set while loading are not clicks by the user. Without this return a mark written by
    // MEM_PAN could start the copy below, which calls MEM_PAN itself.
    if (booCargando) return;
    common::pasoConAviso(QStringLiteral("chk_Click"), [&] {
        QCheckBox *casilla = findChild<QCheckBox *>(QStringLiteral("chk_%1").arg(p_intIndice));
        // Unticking only opens the address boxes again; the copied address stays in them as a
        // starting point for editing.
        if (!casilla->isChecked()) {
            // The flag takes the box's state when the screen is read.
            DeshabilitarDomicilioSocial(m_strTipoPersona, false);
            return;
        }
        const QString marca = p_intIndice == 0 ? QStringLiteral("DOM_SOC_OBL") : QStringLiteral("PF_DS_DF");
        // The copy goes into what the screen holds now, never into the
        // opener's values: every box keeps what was typed.
        auto pantalla = Coleccion::create();
        // PAN_MEM also puts the opener's declarant into this set, so the copy finds the fiscal
        // address and the boxes it goes to in one place.
        PAN_MEM(*pantalla);
        if (!Validador036().booTraspasarOtrosDatosCensales(*pantalla, m_strTipoPersona)) return;
        Variant si(QStringLiteral("S"));
        // The mark is written as "S" before MEM_PAN shows the set, so that the data and the box
        // the user has just ticked agree.
        Objetos().AsignarValor(kOtrosDatos, marca, si, *pantalla->Item(kOtrosDatos).as<Coleccion>());
        MEM_PAN(*pantalla);
        m_booModificado = false;
        DeshabilitarDomicilioSocial(m_strTipoPersona, true);
    });
}

void F_OTR_DAT_CEN::AlPerderFocoTexto(int p_intIndice) {
    common::pasoConAviso(QStringLiteral("txt_LostFocus"), [&] {
        auto *caja = findChild<screens::ctlTextBox *>(QStringLiteral("txt_%1").arg(p_intIndice));
        if (!caja) return;
        int32_t codigo = 0;
        // The cases come in pairs, one number for each address block, 11 apart; 25 is the country
        // of the non-resident. The code these rules hand back is dropped here, because PAN_MEM
        // works out the province's code when it reads the screen.
        switch (p_intIndice) {
        case 0:
        case 11: ReglaSiglas(*caja, strIdioma); break;
        case 7:
        case 18: caja->setText(F_DECLARANTE::strProvincia(caja->Text(), strIdioma, codigo)); break;
        case 9:
        case 20: caja->setText(F_DECLARANTE::strCodigoPostal(caja->Text())); break;
        case 25: caja->setText(F_DECLARANTE::strPais(caja->Text(), strIdioma, codigo)); break;
        default: break;
        }
        if (!m_booModificado) return;
        // Every box shown again in its format, the lock applied again.
        Coleccion releidos;
        PAN_MEM(releidos);
        MEM_PAN(releidos);
        // MEM_PAN does not lower this flag in this class, so it is done here, after the boxes have
        // been rewritten. Leaving the next box without typing then skips the round trip.
        m_booModificado = false;
    });
}

void F_OTR_DAT_CEN::cmdL_Click(int p_intIndice) {
    common::pasoConAviso(QStringLiteral("cmdL_Click"), [&] {
        struct ListaCodigos {
            const char *lista, *tituloE, *tituloC, *propiedad;
            bool descripcion;
        };
        // The position in the table is the number of the pick button: 0 and 1 belong to the first
        // address block, 2 and 3 to the second and 4 to the country. A new button needs its entry
        // at the matching place.
        static const ListaCodigos listas[] = {
            {"SIGLAS", "Siglak", "Siglas", "PFTE_SIG", false},
            {"PROVINCIAS", "Probintziak", "Provincias", "PFTE_PRO", true},
            {"SIGLAS", "Siglak", "Siglas", "PJTE_SIG", false},
            {"PROVINCIAS", "Probintziak", "Provincias", "PJTE_PRO", true},
            {"PAISES", "Herrialdeak", "Países", "PJEX_PAIS", true},
        };
        // Keeps the index within the five entries of the table.
        if (p_intIndice < 0 || p_intIndice > 4) return;
        const ListaCodigos &l = listas[p_intIndice];
        if (!G::colListas) core::raiseError(core::errnum::ObjectNotSet);
        QString codigo, descripcion;
        const QString titulo = QString::fromUtf8(strIdioma == u"E" ? l.tituloE : l.tituloC);
        // A false result ends the step here, so the box keeps its text and code.
        if (!pantallas().booDesplegarListaDescripciones(
                G::colListas->Item(QString::fromLatin1(l.lista)).as<Coleccion>(), strIdioma, codigo, descripcion,
                titulo, 0, 0, true))
            return;
        QObject *control = nullptr;
        if (!pantallas().booObtenerReferenciaControl(this, strNombre, kOtrosDatos, QString::fromLatin1(l.propiedad),
                                                     control))
            return;
        if (auto *caja = qobject_cast<screens::ctlTextBox *>(control)) {
            // Street types are shown by their short code, provinces and countries by their
            // description. The code goes to the box in both cases, so the choice is not known by
            // its text alone.
            caja->setText(l.descripcion ? descripcion : codigo);
            caja->setStrCodigo(codigo);
            caja->Enfocar();
        }
    });
}

void F_OTR_DAT_CEN::cmd_Click(int p_intIndice) {
    common::pasoConAviso(QStringLiteral("cmd_click"), [&] {
        // Cleared before anything else, so that after a cancel or a failed save the opener finds
        // no data set left from an earlier attempt.
        DatosGrabados.reset();
        if (p_intIndice == 1) {
            reject();
            return;
        }
        if (p_intIndice != 0) return;
        auto datos = Coleccion::create();
        // A screen that cannot be read whole is not saved over the stored data.
        if (!PAN_MEM(*datos)) return;
        clsOtrosDatos registro;
        QString propiedad;
        // On a refusal propiedad may name the value at fault; the focus then goes to its box if
        // the screen has it. With a blank name the form just stays open.
        if (!registro.booValidar(*datos, propiedad, strIdioma)) {
            if (!vb::Trim(propiedad).isEmpty()) EnfocarSiEnPantalla(kOtrosDatos, vb::Trim(propiedad), this, strNombre);
            return;
        }
        if (!registro.booMEM_BAS(*datos, strIdioma)) return;
        // Handed over only once the record has been stored, and before accept closes the form, so
        // the opener finds the set ready when it gets control back.
        DatosGrabados = datos;
        accept();
    });
}

}  // namespace corvane::forms
