/*
 * Lays out the annex in code and runs the rules that lock one mark against another. The
 * constructor gives every control the index by which the rules and transfers find it, and Cargar
 * then fills the screen through MEM_PAN. From there a changed mark goes to AlCambiarCasilla, while
 * a changed text only raises m_booModificado. That flag, which MEM_PAN clears, decides whether
 * AlPerderFocoTexto puts the date in form and passes the whole screen through Datos and back.
 */
#include "corvane/forms/F_OP_INTR.h"

#include "common/FailureBox.h"
#include "core/VbError.h"
#include "corvane/lib/ReglasSeccion.h"
#include "screens/chkSiNo.h"
#include "screens/clsGestorPantallas.h"
#include "screens/ctlTextBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace corvane::forms {

namespace {
const QString kFecha = QStringLiteral("FECHA_ROI");
constexpr int kAlta = 32, kBaja = 33;
// The box-number labels over the three columns of states (limit yes, limit
// no, destination, revocation), which keep their fixed captions.
const int kCabeceras[3][4] = {{0, 1, 2, 3}, {14, 13, 12, 11}, {17, 18, 19, 20}};
const char *const kNumeros[4] = {"150", "151", "152", "153"};

// Pads the number to two digits, so 7 gives G_PAIS_07; callers add _DES or _REV to name a mark.
QString estado(int nn) { return QStringLiteral("G_PAIS_%1").arg(nn, 2, 10, QLatin1Char('0')); }
}  // namespace

// The numbers come in three runs: states 1 to 14 take 0 to 13, 15 and 16 take 44 and 45, and 17 to
// 24 take 46 to 53; state 20 gets 20 + 29 = 49. With the revocation boxes, 28 to 31 for the goods
// and 32 and 33 for the requests, they fill 0 to 53 without a repeat, which lookups by chk_ number
// depend on.
int F_OP_INTR::intCasillaDestino(int nn) { return nn <= 14 ? nn - 1 : nn <= 16 ? 44 + (nn - 15) : nn + 29; }
// States 1 to 14 take 14 to 27, 15 and 16 take 34 and 35, and 17 to 24 take 36 to 43; state 20
// gets 39.
int F_OP_INTR::intCasillaRevocacion(int nn) { return nn <= 14 ? nn + 13 : nn <= 16 ? 34 + (nn - 15) : nn + 19; }

F_OP_INTR::F_OP_INTR(QWidget *parent) : FormularioSeccion(QStringLiteral("F_OP_INTR"), parent) {
    setWindowTitle(QStringLiteral("Determinadas operaciones intracomunitarias_"));
    auto *caja = new QVBoxLayout(this);
    caja->addWidget(Cabecera(0, this));

    QGroupBox *registro = Marco(1, {}, this);
    auto *r = new QGridLayout(registro);
    r->addWidget(Partida(16, QStringLiteral("IVA_ALTA_RINTRA"), registro), 0, 0);
    r->addWidget(Casilla(kAlta, registro), 0, 1);
    r->addWidget(Partida(15, QStringLiteral("IVA_BAJA_RINTRA"), registro), 0, 2);
    r->addWidget(Casilla(kBaja, registro), 0, 3);
    r->addWidget(Etiqueta(QStringLiteral("lblFecha"), -1, QStringLiteral("Fecha de la solicitud_"), registro), 0, 4);
    r->addWidget(Caja(0, registro), 0, 5);
    caja->addWidget(registro);

    QGroupBox *estados = Marco(2, {}, this);
    auto *e = new QGridLayout(estados);
    for (int col = 0; col < 3; ++col) {
        // A block of states is five grid columns wide: the name at x, the marks at x + 1 to x + 3,
        // and x + 4 left empty.
        const int x = col * 5;
        e->addWidget(Etiqueta(QStringLiteral("lblLimite"), col, QStringLiteral("Superado límite_"), estados), 0, x + 1);
        e->addWidget(Etiqueta(QStringLiteral("lblDes"), col, QStringLiteral("Dest._"), estados), 0, x + 2);
        e->addWidget(Etiqueta(QStringLiteral("lblRev"), col, QStringLiteral("Rev._"), estados), 0, x + 3);
        // Each number over what it heads: 150 and 151 over the yes and no
        // halves of the limit mark, 152 and 153 over their check boxes.
        QLabel *numeros[4];
        for (int k = 0; k < 4; ++k) {
            numeros[k] = Partida(kCabeceras[col][k], {}, estados);
            numeros[k]->setText(QString::fromLatin1(kNumeros[k]));
        }
        auto *limite = new QHBoxLayout;
        limite->setContentsMargins(0, 0, 0, 0);
        limite->addWidget(numeros[0], 1);
        limite->addWidget(numeros[1], 1);
        e->addLayout(limite, 1, x + 1);
        e->addWidget(numeros[2], 1, x + 2);
        e->addWidget(numeros[3], 1, x + 3);
        for (int fila = 0; fila < 8; ++fila) {
            // States run down each block: block 1, row 2 is 1 * 8 + 2 + 1 = 11, whose yes/no box
            // is number 10.
            const int nn = col * 8 + fila + 1;
            e->addWidget(Etiqueta(QStringLiteral("lblPais"), nn - 1, {}, estados), 2 + fila, x);
            e->addWidget(SiNo(nn - 1, estados), 2 + fila, x + 1);
            e->addWidget(Casilla(intCasillaDestino(nn), estados), 2 + fila, x + 2);
            e->addWidget(Casilla(intCasillaRevocacion(nn), estados), 2 + fila, x + 3);
        }
    }
    // The two kinds of goods from other member states.
    const struct {
        // A negative sino marks a row without a limit question; its partidaLimite is then not
        // read.
        int pregunta, sino, partidaLimite, destino, partidaDestino, revocacion, partidaRevocacion;
        const char *prefijo;
    } bienes[] = {{0, 24, 4, 28, 5, 29, 6, "E_BIENES"}, {1, -1, -1, 30, 8, 31, 7, "BIE_IM_ESP"}};
    // In a grid of their own, so that their wider boxes do not move the
    // states' columns away from their headings.
    auto *filasBienes = new QGridLayout;
    filasBienes->setContentsMargins(0, 0, 0, 0);
    filasBienes->setColumnStretch(0, 1);
    // The states fill rows 2 to 9, so row 10 is the first free one, and 15 columns span their
    // three blocks of five.
    e->addLayout(filasBienes, 10, 0, 1, 15);
    int fila = 0;
    for (const auto &b : bienes) {
        const QString p = QString::fromLatin1(b.prefijo);
        filasBienes->addWidget(Etiqueta(QStringLiteral("lbl"), b.pregunta, {}, estados), fila, 0);
        if (b.sino >= 0) {
            filasBienes->addWidget(Partida(b.partidaLimite, p + QStringLiteral("_LIM"), estados), fila, 1);
            filasBienes->addWidget(SiNo(b.sino, estados), fila, 2);
        }
        filasBienes->addWidget(Partida(b.partidaDestino, p + QStringLiteral("_DES"), estados), fila, 3);
        filasBienes->addWidget(Casilla(b.destino, estados), fila, 4);
        filasBienes->addWidget(Partida(b.partidaRevocacion, p + QStringLiteral("_REV"), estados), fila, 5);
        filasBienes->addWidget(Casilla(b.revocacion, estados), fila, 6);
        ++fila;
    }
    caja->addWidget(estados);

    QGroupBox *general = Marco(3, {}, this);
    auto *g = new QGridLayout(general);
    g->setColumnStretch(1, 1);
    Fila(g, 0, Partida(9, QStringLiteral("RG_IVA_OPC_SUJ"), general), Etiqueta(QStringLiteral("lbl"), 2, {}, general),
         SiNo(25, general));
    g->addWidget(Etiqueta(QStringLiteral("lblSujecion"), -1, QStringLiteral("Sujeción_"), general), 0, 3);
    Fila(g, 1, Partida(10, QStringLiteral("SUP_LIM_ECUS"), general), Etiqueta(QStringLiteral("lbl"), 3, {}, general),
         SiNo(26, general));
    caja->addWidget(general);
    Botones(caja, QStringLiteral("cmd_click"));
}

void F_OP_INTR::Cargar() {
    CargarTitulos();
    CargarInterfaz();
    // The date is locked before MEM_PAN runs: a stored request that MEM_PAN ticks opens it again
    // through AlCambiarCasilla. Locking it afterwards would shut the date of a ticked request.
    common::pasoConAviso(QStringLiteral("Carga de Pantalla"), [&] { DesHabilitar(kFecha); });
    CargarNumerosPartida();
    IdiomaSiNo();
    CargarCabecera();
    MEM_PAN(*Datos);
}

bool F_OP_INTR::MEM_PAN(core::Coleccion &p_Datos) {
    const bool ok = FormularioSeccion::MEM_PAN(p_Datos);
    // Cleared after the base has filled the boxes, since a text written by the transfer is not an
    // edit by the user.
    m_booModificado = false;
    return ok;
}

// Each mark decides only whether its partner is open, in a step of its own. With destination
// ticked and revocation clear, the first step disables revocation and the second keeps destination
// enabled, so the user can still untick it.
void F_OP_INTR::DestinoRevocacion(const QString &p_strDestino, const QString &p_strRevocacion) {
    const QString titulo = QStringLiteral("Destino Revocación");
    // A mark that cannot be read counts as ticked: its partner is disabled.
    const auto marcada = [&](const QString &propiedad) {
        auto *c = qobject_cast<QCheckBox *>(Control(propiedad));
        return !c || c->isChecked();
    };
    common::pasoConAviso(titulo,
                         [&] { marcada(p_strDestino) ? DesHabilitar(p_strRevocacion) : Habilitar(p_strRevocacion); });
    common::pasoConAviso(titulo,
                         [&] { marcada(p_strRevocacion) ? DesHabilitar(p_strDestino) : Habilitar(p_strDestino); });
}

// Every row is settled again whichever box changed; p_intIndice matters only for the two requests,
// which also govern the date.
void F_OP_INTR::AlCambiarCasilla(int p_intIndice) {
    for (int nn = 1; nn <= kEstados; ++nn)
        DestinoRevocacion(estado(nn) + QStringLiteral("_DES"), estado(nn) + QStringLiteral("_REV"));
    DestinoRevocacion(QStringLiteral("E_BIENES_DES"), QStringLiteral("E_BIENES_REV"));
    DestinoRevocacion(QStringLiteral("BIE_IM_ESP_DES"), QStringLiteral("BIE_IM_ESP_REV"));
    if (p_intIndice != kAlta && p_intIndice != kBaja) return;
    common::pasoConAviso(QStringLiteral("Chk_click"), [&] {
        auto *pulsada = findChild<QCheckBox *>(QStringLiteral("chk_%1").arg(p_intIndice));
        auto *otra = findChild<QCheckBox *>(QStringLiteral("chk_%1").arg(p_intIndice == kAlta ? kBaja : kAlta));
        if (!pulsada || !otra) core::raiseError(core::errnum::InvalidCall);
        const bool marcada = pulsada->isChecked();
        // Ticking 32 disables 33 and the other way round; unticking frees the other box again.
        otra->setEnabled(!marcada);
        if (marcada) {
            Habilitar(kFecha);
        } else {
            // The date belongs to a request, so it is emptied before it is locked; otherwise an
            // old date would stay where the user cannot remove it.
            Vaciar(kFecha);
            DesHabilitar(kFecha);
        }
    });
}

void F_OP_INTR::AlPerderFocoTexto(int) {
    if (!m_booModificado) return;
    // Failures of this check pass without a message.
    try {
        if (auto *fecha = findChild<screens::ctlTextBox *>(QStringLiteral("txt_0")))
            fecha->setText(ReglasSeccion::strFechaTecleada(fecha->Text()));
        // The round trip stores the date and shows it as the data hold it, and MEM_PAN lowers the
        // flag. If the date raises an error above, both transfers are skipped and the flag stays
        // up, so the next loss of focus tries again.
        PAN_MEM(*Datos);
        MEM_PAN(*Datos);
    } catch (const std::exception &) {
        // A date that cannot be put in form stays as typed.
    }
}

}  // namespace corvane::forms
