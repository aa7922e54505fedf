/*
 * Lets the user tick the guarantees offered and type the amount, then saves them through the
 * appeal's document. The first show prepares the screen and loads stored data with Cargar; Aceptar
 * reads the fields, validates and saves. PAN_MEM and MEM_PAN carry the values between the fields
 * and a temporary collection that holds the appeal object, so loading, reformatting and accepting
 * each work on a collection of their own. PasarClase has to come before the first show, since
 * without a document Cargar and Aceptar do nothing.
 */
#include "documents/F_SOL_SUSPENSION.h"

#include "common/FailureBox.h"
#include "core/VbError.h"
#include "documents/PantallasDocumento.h"
#include "documents/VARGLOBAL.h"
#include "documents/clsDocumento.h"
#include "objects/clsgestorObjetos.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "screens/ctlTextBox.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace documents {

using common::pasoConAviso;

using core::Coleccion;
using core::ColeccionPtr;
using namespace VARGLOBAL;

namespace {

const QString kPantalla = QStringLiteral("F_SOL_SUSPENSION");
// PAN_MEM files the object under this key and Aceptar looks it up by the same one.
const QString kObjeto = QStringLiteral("RECURSO");

}  // namespace

F_SOL_SUSPENSION::F_SOL_SUSPENSION(QWidget *parent) : DialogoBiblioteca(parent) {
    setObjectName(kPantalla);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // The frame's rows start below its title.
    constexpr int kBajoTitulo = 120;
    // The title offset is added to the window, the frame and the rows alike. The frame ends at
    // 4335 (4215 + 120), the buttons run from 4440 to 4935, and the window closes at 5010.
    setFixedSize(px(8835), px(4890 + kBajoTitulo));
    fra = new QGroupBox(this);
    fra->setObjectName(QStringLiteral("fra_0"));
    situar(fra, 120, 0, 8655, 4215 + kBajoTitulo);
    const int etiquetas[4][4] = {{240, 240 + kBajoTitulo, 8295, 615},
                                 {720, 2640 + kBajoTitulo, 5295, 375},
                                 {240, 3240 + kBajoTitulo, 2415, 375},
                                 {240, 3600 + kBajoTitulo, 8055, 495}};
    for (int i = 0; i < 4; ++i) {
        lbl[i] = new QLabel(fra);
        lbl[i]->setObjectName(QStringLiteral("lbl_%1").arg(i));
        lbl[i]->setWordWrap(true);
        situar(lbl[i], etiquetas[i][0], etiquetas[i][1], etiquetas[i][2], etiquetas[i][3]);
    }
    const int casillas[4][2] = {{840, 255}, {1200, 435}, {1680, 255}, {2040, 255}};
    for (int i = 0; i < 4; ++i) {
        chk[i] = new QCheckBox(fra);
        chk[i]->setObjectName(QStringLiteral("chk_%1").arg(i));
        // Across the frame: the guarantees' names are long, in Basque most.
        situar(chk[i], 480, casillas[i][0] + kBajoTitulo, 7935, casillas[i][1]);
    }
    auto *nota = new QFrame(fra);
    nota->setFrameShape(QFrame::Box);
    situar(nota, 360, 2520 + kBajoTitulo, 5640, 480);
    // Created after the labels, the box would lie above them; lowering it puts it behind lbl[1],
    // which shares its place.
    nota->lower();
    txt = new screens::ctlTextBox(fra);
    txt->setObjectName(QStringLiteral("txt_0"));
    situar(txt, 2400, 3255 + kBajoTitulo, 1575, 195);
    txt->installEventFilter(this);
    for (int i = 0; i < 2; ++i) {
        cmd[i] = new QPushButton(this);
        cmd[i]->setObjectName(QStringLiteral("cmd_%1").arg(i));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a field
        // could then press one.
        cmd[i]->setAutoDefault(false);
        situar(cmd[i], i == 0 ? 6210 : 7440, 4320 + kBajoTitulo, 1215, 495);
    }
    cmd[0]->setText(QStringLiteral("&Aceptar"));
    cmd[1]->setText(QStringLiteral("&Cancelar"));
    connect(cmd[0], &QPushButton::clicked, this, &F_SOL_SUSPENSION::Aceptar);
    connect(cmd[1], &QPushButton::clicked, this, &QDialog::reject);
    activarVistaPreviaTeclas();
}

F_SOL_SUSPENSION::~F_SOL_SUSPENSION() = default;

void F_SOL_SUSPENSION::showEvent(QShowEvent *event) {
    DialogoBiblioteca::showEvent(event);
    if (m_cargado) return;
    // Set before loading, so that a show event arriving while Cargar runs does not load again.
    // Later shows keep what the user has typed.
    m_cargado = true;
    Cargar();
}

void F_SOL_SUSPENSION::Cargar() {
    const QString title = QStringLiteral("Form Load");
    if (!m_documento) return;
    pasoConAviso(title, [&] { InicializarPantalla(this, kPantalla, strIdioma); });
    pasoConAviso(title, [&] { gestorPantallas().InicializarInterfaz(this, gestorObjetos(), kPantalla, strIdioma); });
    // An appeal without suspension data yet shows the defaults.
    Coleccion documento;
    pasoConAviso(title, [&] { m_documento->booBAS_MEM(documento); });
    if (documento.Count() > 0) MEM_PAN(documento);
}

bool F_SOL_SUSPENSION::PAN_MEM(Coleccion &p_colDocumento) {
    return pasoConAviso(QStringLiteral("PAN->MEM"), [&] {
        // The values are read into a new object, which is put in the collection before booPAN_MEM
        // fills it. Raising an error is how a refused step makes pasoConAviso return false to the
        // caller.
        auto objeto = Coleccion::create();
        if (!m_documento->booNuevo(*objeto)) core::raiseError(core::errnum::InvalidCall);
        p_colDocumento.Add(objeto, kObjeto);
        if (!interfazPantalla(kPantalla)->booPAN_MEM(this, p_colDocumento, gestorObjetos(), strIdioma))
            core::raiseError(core::errnum::InvalidCall,
                             QStringLiteral("No se han podido leer los datos de la pantalla."));
    });
}

void F_SOL_SUSPENSION::MEM_PAN(Coleccion &p_colDocumento) {
    pasoConAviso(QStringLiteral("MEM->PAN"),
                 [&] { interfazPantalla(kPantalla)->booMEM_PAN(this, p_colDocumento, gestorObjetos(), strIdioma); });
}

bool F_SOL_SUSPENSION::eventFilter(QObject *watched, QEvent *event) {
    // Leaving the amount shows it in the screen's format at once.
    if (watched == txt && event->type() == QEvent::FocusOut && m_cargado && m_documento) {
        try {
            Coleccion documento;
            // The round trip through the collection reformats the text; when reading fails,
            // nothing is written back.
            if (PAN_MEM(documento)) MEM_PAN(documento);
        } catch (const std::exception &) {
            // The transfers show their own failures; the box keeps what the user typed.
        }
    }
    return DialogoBiblioteca::eventFilter(watched, event);
}

void F_SOL_SUSPENSION::Aceptar() {
    if (!m_documento) return;
    Coleccion documento;
    if (!PAN_MEM(documento)) return;
    const ColeccionPtr objeto = documento.Item(kObjeto).as<Coleccion>();
    // A failed reading, validation or save leaves the dialog open with booAceptar still false, so
    // the opener sees true only after a successful save.
    if (!objeto || !m_documento->booValidar(*objeto, strIdioma, this, kPantalla)) return;
    if (!m_documento->booMEM_BAS(documento, strIdioma, QStringLiteral("RECURSO_SOLICITUD"), booAlta, false)) return;
    booAceptar = true;
    accept();
}

}  // namespace documents
