/*
 * Turns the user's clicks on a grid of declarants into work on one NIF. Orden is the common entry:
 * it reads the NIF of the selected row and passes it to the method for that button, and a double
 * click goes the same way. Loading waits for the first show, because Cargar reads strIdioma and
 * Datos, which the constructor does not receive. Editar and Borrar take the lock, do their work,
 * reload the grid and release the lock. Declaraciones takes the lock too, but hands the loaded
 * data to the main window and closes the list.
 */
#include "corvane/forms/F_DECLARANTE_LISTA.h"
#include "screens/Twips.h"

#include "core/Vb.h"
#include "corvane/forms/ListaComun.h"
#include "corvane/forms/Mdi.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/Corva_MAIN_Dialogos.h"
#include "corvane/lib/DatosDocumento.h"
#include "corvane/lib/RegistroComun.h"
#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsDeclaracion.h"
#include "corvane/lib/clsDeclarante.h"
#include "corvane/lib/clsGestorRed.h"
#include "corvane/lib/clsOtrosDatos.h"
#include "objects/NombresObjetos.h"
#include "platform/MessageBoxes.h"

#include <QApplication>
#include <QScopeGuard>
#include <QCursor>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

namespace corvane::forms {

using screens::px;

using common::pasoConAviso;

namespace G = VarGlobal;
using core::Coleccion;
using core::ColeccionPtr;

namespace {
using objects::kDeclaracion;
using objects::kDeclarante;
const QString kTituloOrden = QStringLiteral("cmd_Click");
// These values are positions in m_cmd and in the captions array, the number in each button's
// object name and the argument of Orden. Changing one means changing the captions and lugar in the
// constructor as well.
enum { kNuevo = 0, kModificar = 1, kBorrar = 2, kDeclaraciones = 3, kSalir = 4, kOtrasOpciones = 5 };
}  // namespace

F_DECLARANTE_LISTA::F_DECLARANTE_LISTA(QWidget *parent) : QWidget(parent) {
    setObjectName(QStringLiteral("F_DECLARANTE_LISTA"));
    setWindowTitle(QStringLiteral("Lista de Declarantes_"));
    resize(px(9900), px(7000));
    m_fra = ListaComun::CrearMarco(this, 7700, QStyle::SP_DirIcon);
    m_lblTitulo = ListaComun::CrearTitulo(m_fra, QStringLiteral("Lista de Declarantes_"), 240, 6700);
    m_grid = new QTableWidget(m_fra);
    m_grid->setObjectName(QStringLiteral("grdDeclarantes"));
    m_grid->setGeometry(px(120), px(840), px(7460), px(4800));
    m_grid->setColumnCount(3);  // one per field of the list item
    ListaComun::PrepararGrid(m_grid);

    // Placed in the button row by index: New, Modify, Delete, Declarations,
    // Other options, Exit.
    const char *captions[] = {"&Nuevo_", "&Modificar_", "&Borrar_", "&Declaraciones_", "&Salir_", "&Otras Opciones_"};
    // Maps a button's index to its slot in the row, because the last two are swapped on screen.
    // Exit has index 4 but slot 5, so its left edge is 120 + 5 * 1245 = 6345 twips, while Other
    // options, index 5, stands at 120 + 4 * 1245 = 5100.
    const int lugar[] = {0, 1, 2, 3, 5, 4};
    for (int i = 0; i < 6; ++i) {
        m_cmd[i] = new QPushButton(QString::fromUtf8(captions[i]), m_fra);
        m_cmd[i]->setObjectName(QStringLiteral("cmd_%1").arg(i));
        m_cmd[i]->setGeometry(px(120 + lugar[i] * 1245), px(5820), px(1200), px(400));
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { Orden(i); });
    }
    connect(m_grid, &QTableWidget::cellClicked, this, [this] { ClickGrid(); });
    // Moving through the rows with the keyboard raises no click, so the current cell is followed
    // too; otherwise the Other options button would keep the state of the row left behind.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { ClickGrid(); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { DobleClickGrid(); });

    m_mnuVacio = new QMenu(QString(), this);
    m_mnuVacio->setObjectName(QStringLiteral("MnuVacio"));
    m_mnuOtrasOpciones = new QMenu(QString(), this);
    m_mnuOtrasOpciones->setObjectName(QStringLiteral("mnuOtrasOpciones"));
    const char *documentos[] = {"Escrito de Rectificación_", "Contestación a Requerimiento_", "Recurso de Reposición_"};
    // Numbered from 1 because mnuDocAdjuntos receives this number; the caption array counts from
    // 0, hence i - 1. Entry 1 is created but hidden, so the menu offers 2 and 3.
    for (int i = 1; i <= 3; ++i) {
        QAction *a = m_mnuOtrasOpciones->addAction(QString::fromUtf8(documentos[i - 1]));
        a->setObjectName(QStringLiteral("mnuDocAdjuntos_%1").arg(i));
        a->setVisible(i != 1);
        connect(a, &QAction::triggered, this, [this, i] { mnuDocAdjuntos(i); });
    }
}

F_DECLARANTE_LISTA::~F_DECLARANTE_LISTA() = default;

QList<QMenu *> F_DECLARANTE_LISTA::MenusPropios() const { return {m_mnuVacio}; }

void F_DECLARANTE_LISTA::showEvent(QShowEvent *event) {
    if (!m_booCargado) {
        // Set before loading, not after: CargarGrid lets pending events run, and a second show
        // event arriving then must not start another load.
        m_booCargado = true;
        ListaComun::PrepararHijo(this);
        Cargar();
    }
    QWidget::showEvent(event);
}

void F_DECLARANTE_LISTA::resizeEvent(QResizeEvent *event) {
    pasoConAviso(QStringLiteral("Form_Resize"), [&] { ListaComun::CentrarMarco(this, m_fra, m_cmd[0]); });
    QWidget::resizeEvent(event);
}

void F_DECLARANTE_LISTA::Cargar() {
    const QString titulo = QStringLiteral("Carga Formulario");
    pasoConAviso(titulo, [&] { ListaComun::Recaptionar(this, QStringLiteral("F_DECLARANTE_LISTA"), strIdioma); });
    pasoConAviso(titulo, [&] {
        m_controlador.AddCampoSeleccion(1);
        // New and Exit are left out because Orden runs them without a selected row; these four
        // need one.
        for (int i : {kModificar, kBorrar, kDeclaraciones, kOtrasOpciones})
            m_controlador.AddControlDependiente(QStringLiteral("Cmd"), static_cast<int16_t>(i));
        m_controlador.AddColumna(1, 0, 0);
        m_controlador.AddColumna(2, 1200, 3);
        m_controlador.AddColumna(3, 5900, 0);
        m_controlador.Inicializar(G::objGestorPantallas.get(), G::objGestorConexSQL.get(), G::objBDEscritura.get(),
                                  G::objGestorObjetos.get(), this, QStringLiteral("LISTA_DECLARANTES"),
                                  QStringLiteral("LST01_ITEM"), strIdioma, m_grid);
    });
    pasoConAviso(titulo, [&] {
        // Datos may come without a declarant, so it is looked up with Find first; in that case the
        // grid is loaded with an empty NIF.
        const ColeccionPtr declarante = Datos->Find(kDeclarante) ? Datos->Item(kDeclarante).as<Coleccion>() : nullptr;
        CargarGrid(declarante ? RegistroComun::strTexto(kDeclarante, QStringLiteral("NIF"), *declarante) : QString());
    });
}

void F_DECLARANTE_LISTA::CargarGrid(const QString &p_strNif) {
    pasoConAviso(QStringLiteral("CargarGrid"), [&] {
        ListaComun::RecargarGrid(m_controlador, strIdioma, p_strNif);
        // The reload may change the selected row, so the Other options button is worked out again
        // for it. Editar and Borrar rely on this after their own changes.
        ClickGrid();
        QApplication::processEvents();
    });
}

// Without a selected row p_strNif keeps the value it had, so callers must test the result before
// using it.
bool F_DECLARANTE_LISTA::booNifSeleccionado(QString &p_strNif) const {
    const ColeccionPtr item = ListaComun::colFilaSeleccionada(m_controlador);
    if (!item) return false;
    p_strNif = RegistroComun::strTexto(QStringLiteral("LST01_ITEM"), QStringLiteral("NIF"), *item);
    return true;
}

void F_DECLARANTE_LISTA::ClickGrid() {
    try {
        // A key such as SOLIC0012 gives "SOLIC" and disables the button; an ordinary NIF enables
        // it. Without a selected row the button keeps its state.
        QString nif;
        // A declarant whose NIF is still being requested has no documents yet.
        if (booNifSeleccionado(nif)) m_cmd[kOtrasOpciones]->setEnabled(vb::Left(nif, 5) != u"SOLIC");
    } catch (const std::exception &) {
        // A row whose NIF cannot be read leaves the button as it was.
    }
}

void F_DECLARANTE_LISTA::DobleClickGrid() {
    try {
        const QTableWidgetItem *celda = m_grid->currentItem();
        // An empty cell is ignored; one with text acts exactly like the Modify button, lock
        // included.
        if (celda && !celda->text().isEmpty()) Orden(kModificar);
    } catch (const std::exception &) {
        // The order shows its own failures; nothing may leave the grid's slot into the event loop.
    }
}

// Returns false both when another user holds the declarant and when the lock table fails, so
// callers simply stop. The box is shown here for the first case alone.
bool F_DECLARANTE_LISTA::booBloquear(const QString &p_strNif) {
    if (G::objGestorRed->booBloquear(kDeclarante, p_strNif)) return true;
    // A lock table out of reach has said why: nobody else is using the declarant.
    if (G::objGestorRed->booFalloTablaBloqueos()) return false;
    platform::showBox(Corva_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 45, strIdioma), m_lblTitulo->text(),
                      platform::Icon::Information);
    return false;
}

// Each order that needs a declarant checks the selection itself, so a call from outside without a
// selected row does nothing, and neither does an unknown index.
void F_DECLARANTE_LISTA::Orden(int p_intIndice) {
    pasoConAviso(kTituloOrden, [&] {
        QString nif;
        switch (p_intIndice) {
        case kNuevo: Editar(QString(), true); break;
        case kModificar:
            if (booNifSeleccionado(nif)) Editar(nif, false);
            break;
        case kBorrar:
            if (booNifSeleccionado(nif)) Borrar(nif);
            break;
        case kDeclaraciones:
            if (booNifSeleccionado(nif)) Declaraciones(nif);
            break;
        case kSalir: Descargar(); break;
        case kOtrasOpciones:
            if (booNifSeleccionado(nif)) m_mnuOtrasOpciones->popup(QCursor::pos());
            break;
        default: break;
        }
    });
}

void F_DECLARANTE_LISTA::Editar(const QString &p_strNif, bool p_booNuevo) {
    QString nif = p_strNif;
    // A new declarant has no key to lock yet, and a blank NIF is not locked either. A refused lock
    // returns before the form is created.
    if (!p_booNuevo && !vb::Trim(nif).isEmpty() && !booBloquear(nif)) return;
    pasoConAviso(kTituloOrden, [&] {
        std::unique_ptr<Formulario> pantalla = CrearFormulario(QStringLiteral("F_DECLARANTE"), this);
        if (!pantalla) return;
        pantalla->strIdioma = strIdioma;
        if (!p_booNuevo) {
            auto declarante = Coleccion::create();
            clsDeclarante().booBAS_MEM(declarante, nif);
            pantalla->Datos->Add(declarante, kDeclarante);
        }
        // Control comes back when the form closes. DatosGrabados is then null unless something was
        // saved, which is how a cancelled edit is told from a completed one.
        pantalla->MostrarModal();
        QApplication::processEvents();
        // The NIF is taken from the saved data because it can differ from the one passed in: a new
        // declarant starts with an empty one. The grid is then reloaded with the saved key.
        if (pantalla->DatosGrabados)
            if (const ColeccionPtr grabado = pantalla->DatosGrabados->Item(kDeclarante).as<Coleccion>())
                nif = RegistroComun::strTexto(kDeclarante, QStringLiteral("NIF"), *grabado);
    });
    // Stands outside the step above. A return in there leaves just the lambda, so the reload and
    // the release also happen when no form could be created.
    CargarGrid(nif);
    G::objGestorRed->Desbloquear(kDeclarante, QString());
}

void F_DECLARANTE_LISTA::Borrar(const QString &p_strNif) {
    if (!booBloquear(p_strNif)) return;
    // The lock was taken for this deletion alone: it goes with the deleted
    // row (or with the No), never later, so that no workstation is told of
    // a holder of a declarant that is gone.
    const auto soltar = qScopeGuard([&] { G::objGestorRed->Desbloquear(kDeclarante, p_strNif); });
    const QString titulo =
        strIdioma == u"E" ? QStringLiteral("Aitortzaile ezabatu") : QStringLiteral("Borrar declarante");
    if (platform::showBox(Corva_MAIN::strObtenerMensaje(QStringLiteral("PAN"), 2, strIdioma), titulo,
                          platform::Icon::Question, platform::Buttons::YesNo) != platform::Answer::Yes)
        return;
    pasoConAviso(kTituloOrden, [&] {
        auto declarante = Coleccion::create();
        clsDeclarante registro;
        // booELIMINAR works on a loaded record, not on a NIF, so the declarant is read first.
        registro.booBAS_MEM(declarante, p_strNif);
        registro.booELIMINAR(declarante, strIdioma);
    });
    // Runs while the lock is still held, since the guard fires when the method returns. If the
    // deletion failed, the NIF still names a row of the list.
    CargarGrid(p_strNif);
}

// Has no step of its own: a failure while loading travels up to Orden and skips Descargar, so the
// list stays open. The declarant is read first because the other data are looked up from it.
void F_DECLARANTE_LISTA::Declaraciones(const QString &p_strNif) {
    if (!booBloquear(p_strNif)) return;
    auto declarante = Coleccion::create();
    clsDeclarante().booBAS_MEM(declarante, p_strNif);
    auto otrosDatos = Coleccion::create();
    clsOtrosDatos().booBAS_MEM(otrosDatos, declarante);
    auto conjunto = Coleccion::create();
    clsDeclaracion().booNUEVA(*conjunto);
    const ColeccionPtr declaracion = conjunto->Item(kDeclaracion).as<Coleccion>();
    if (Mdi *principal = Mdi::Principal()) principal->ListaDeclaraciones(declarante, declaracion, otrosDatos);
    Descargar();
}

void F_DECLARANTE_LISTA::Descargar() { ListaComun::Descargar(this); }

void F_DECLARANTE_LISTA::mnuDocAdjuntos(int p_intIndice) {
    pasoConAviso(QStringLiteral("mnuDocAdjuntos"), [&] {
        QString nif;
        if (!booNifSeleccionado(nif)) return;
        bool conRepresentante = false;
        const DatosDocumento::Persona declarante = DatosDocumento::perDeclarante(nif, conRepresentante);
        // Without a representative an empty Persona is used, and it is still assigned below like a
        // real one.
        const DatosDocumento::Persona representante =
            conRepresentante ? DatosDocumento::perRepresentante(nif) : DatosDocumento::Persona{};
        const auto tipo = p_intIndice == 1   ? Corva_MAIN::TipoDocumento::Rectificacion
                          : p_intIndice == 2 ? Corva_MAIN::TipoDocumento::Requerimiento
                                             : Corva_MAIN::TipoDocumento::Recurso;
        std::unique_ptr<Corva_MAIN::DocumentoAdjunto> documento = Corva_MAIN::objCrearDocumento(tipo);
        if (!documento) return;
        pasoConAviso(QStringLiteral("AsignarDatosDA"), [&] {
            // A document that does not accept personal data gives a null pointer here and is
            // opened without them. The last argument separates the declarant (false) from the
            // representative (true).
            if (auto *destino = dynamic_cast<DatosDocumento::DestinoDatosPersona *>(documento.get())) {
                DatosDocumento::AsignarDatosDA(*destino, declarante, false);
                DatosDocumento::AsignarDatosDA(*destino, representante, true);
            }
        });
        if (tipo == Corva_MAIN::TipoDocumento::Rectificacion)
            Corva_MAIN::AbrirRectificacion(strIdioma, *documento);
        else if (tipo == Corva_MAIN::TipoDocumento::Requerimiento)
            Corva_MAIN::AbrirRequerimiento(strIdioma, *documento);
        else
            Corva_MAIN::AbrirRecurso(strIdioma, *documento);
    });
}

}  // namespace corvane::forms
