/*
 * Shows the stored documents of one kind in a grid and lets the user print the list, change its
 * order or pick one document. The first showing runs Cargar, which turns the opener's kind flags
 * into a query name, a print layout and a title number, declares the columns to the grid
 * controller and ends in CargarGrid. Every button and the double click go through Pulsar, which
 * reads the chosen row from the controller before it acts. Changing the order reloads the grid
 * with the chosen document's number, so that its row can be found again. The opener must set its
 * fields before the dialog is first shown, because the kind flags are read only then.
 */
#include "documents/F_LISTA.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "device/PdfNotice.h"
#include "device/Printer.h"
#include "documents/ImpresionDocumento.h"
#include "documents/KMG_FOR.h"
#include "documents/VARGLOBAL.h"
#include "messages/clsGestorMensajes.h"
#include "screens/clsControladorGrid.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <algorithm>
#include <optional>

namespace documents {

using common::pasoConAviso;

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
using namespace VARGLOBAL;

namespace {

// Raises ObjectNotSet when the message manager has not been created. The callers here run inside a
// pasoConAviso step, which is where that error ends up.
QString mensaje(int32_t numero, const QString &idioma) {
    if (!objGestorMensajes) core::raiseError(core::errnum::ObjectNotSet);
    return objGestorMensajes->strMensaje(QStringLiteral("PAN"), numero, idioma);
}

// The controller numbers these columns from 1 to 8, while the width table in Cargar is indexed
// from 0 to 7; both must keep this length.
constexpr int kColumnas = 8;
constexpr int kAnchoNumero = 1500;  // column 7, shown for the requirement list only
constexpr int32_t kIzquierda = 1;   // grid alignment codes
constexpr int32_t kDerecha = 7;

}  // namespace

clsOrigenLista::~clsOrigenLista() = default;

F_LISTA::F_LISTA(QWidget *parent)
    : DialogoBiblioteca(parent), m_controlador(std::make_unique<screens::clsControladorGrid>()) {
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(px(9135), px(5190));
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("grdLista"));
    m_grid->setColumnCount(kColumnas);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    situar(m_grid, 120, 120, 8985, 4395);
    const char *captions[] = {"&Imprimir listado_", "&Ordenar por NIF _", "&Modificar_", "&Salir_"};
    const int places[][3] = {{240, 4620, 1560}, {1820, 4620, 1560}, {6585, 4620, 1200}, {7800, 4620, 1200}};
    // The index is also the argument of Pulsar: 0 prints, 1 changes the order, 2 picks the
    // document and 3 closes. Cargar and the controller's dependent controls refer to the buttons
    // by the same numbers.
    for (int i = 0; i < 4; ++i) {
        cmd[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        cmd[i]->setObjectName(QStringLiteral("cmd_%1").arg(i));
        cmd[i]->setAutoDefault(false);
        situar(cmd[i], places[i][0], places[i][1], places[i][2], 495);
        connect(cmd[i], &QPushButton::clicked, this, [this, i] { Pulsar(i); });
    }
    // A double click is the same as pressing button 2, so it passes the same check for a valid
    // row.
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] {
        try {
            Pulsar(2);
        } catch (...) {
            // A slot of the grid: nothing may leave it into the event loop.
        }
    });
    // Qt counts rows from 0 and reports -1 when no cell is current, so the controller receives 1
    // for the first row and 0 for none.
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        try {
            m_controlador->SeleccionarFilaGrid(m_grid, row + 1);
        } catch (...) {
            // A slot of the grid: nothing may leave it into the event loop.
        }
    });
    booEscapeCancela = true;
    booIntroComoTab = false;
}

F_LISTA::~F_LISTA() = default;

void F_LISTA::showEvent(QShowEvent *event) {
    // The flag is set before loading because CargarGrid lets events run. A second pass would
    // declare the columns and dependent buttons to the controller again.
    if (!m_cargado) {
        m_cargado = true;
        Cargar();
    }
    DialogoBiblioteca::showEvent(event);
}

void F_LISTA::Cargar() {
    const QString title = QStringLiteral("Carga Formulario");
    QString conexion;
    pasoConAviso(title, [&] {
        if (!objGestorPantallas) core::raiseError(core::errnum::ObjectNotSet);
        auto definicion =
            objGestorPantallas->Definiciones->Item(QStringLiteral("F_LISTA")).as<screens::clsDefinicionPantalla>();
        if (!definicion) core::raiseError(core::errnum::TypeMismatch);
        definicion->booInicializarPantalla(this, strIdioma, true);
    });
    int anchoNumero = 0;
    // The flags are tested in this order and the first one set wins. With none set, the method
    // returns before the controller is set up and no list is loaded.
    if (booRequerimiento) {
        conexion = QStringLiteral("LISTA_REQUERIMIENTO");
        m_strItem = QStringLiteral("LST_REQ");
        // Number of the title message; the subtitle is the one after it. The three kinds therefore
        // use 5 and 6, 7 and 8, and 9 and 10.
        m_lngTitulo = 5;
        anchoNumero = kAnchoNumero;
    } else if (booRectificacion) {
        conexion = QStringLiteral("LISTA_RECTIFICACION");
        m_strItem = QStringLiteral("LST_RECT");
        m_lngTitulo = 7;
    } else if (booRecurso) {
        conexion = QStringLiteral("LISTA_RECURSO");
        m_strItem = QStringLiteral("LST_RECU");
        m_lngTitulo = 9;
    } else {
        return;
    }
    pasoConAviso(title, [&] {
        screens::clsControladorGrid &grid = *m_controlador;
        grid.AddCampoSeleccion(7);
        // The three buttons that need a chosen row are registered with the controller. Button 3 is
        // left out, since closing needs no row.
        grid.AddControlDependiente(QStringLiteral("cmd"), 2);
        grid.AddControlDependiente(QStringLiteral("cmd"), 0);
        grid.AddControlDependiente(QStringLiteral("cmd"), 1);
        const bool castellano = strIdioma == u"C";
        // Each entry is a width and an alignment. The fifth and sixth columns take turns by
        // language: for "C" the widths are 1700 and 0, otherwise 0 and 1700, so one of the pair is
        // shown. The seventh has a width for requirements only, and the eighth always has none.
        const int32_t columnas[kColumnas][2] = {{1000, kIzquierda},
                                                {3000, kIzquierda},
                                                {2000, kIzquierda},
                                                {1000, kIzquierda},
                                                {castellano ? 1700 : 0, castellano ? kIzquierda : kDerecha},
                                                {castellano ? 0 : 1700, castellano ? kDerecha : kIzquierda},
                                                {anchoNumero, kDerecha},
                                                {0, kDerecha}};
        for (int c = 0; c < kColumnas; ++c) grid.AddColumna(c + 1, columnas[c][0], columnas[c][1]);
        grid.Inicializar(objGestorPantallas.get(), objGestorConexSQL.get(), objBD.get(), objGestorObjetos.get(), this,
                         conexion, m_strItem, strIdioma, m_grid);
    });
    pasoConAviso(title, [&] {
        // Wide enough for either order's caption.
        int ancho = cmd[1]->width();
        // Message 3 comes last on purpose: its text stays on the button, and it is the caption
        // that goes with the initial order "NOMBRE".
        for (int m : {4, 3}) {
            cmd[1]->setText(mensaje(m, strIdioma));
            ancho = std::max(ancho, cmd[1]->sizeHint().width());
        }
        cmd[1]->resize(ancho, cmd[1]->height());
    });
    pasoConAviso(title, [&] {
        // The window grows by the width of the number column. The two right-hand buttons move with
        // the edge, while the print and order buttons stay at the left.
        const int extra = px(anchoNumero);
        if (extra == 0) return;
        setFixedSize(width() + extra, height());
        m_grid->resize(m_grid->width() + extra, m_grid->height());
        for (QPushButton *b : {cmd[3], cmd[2]}) b->move(b->x() + extra, b->y());
    });
    CargarGrid(0);
}

// The argument is the number of the document to select again after the load; 0 asks for none.
void F_LISTA::CargarGrid(int32_t p_lngSecuencia) {
    pasoConAviso(QStringLiteral("Cargar Grid"), [&] {
        screens::clsControladorGrid &grid = *m_controlador;
        Coleccion orden;
        orden.Add(m_strOrden);
        // The controller outlives each load, so the number sought by the previous one is cleared
        // first.
        grid.ValoresSeleccion_RESET();
        grid.strIdioma = strIdioma;
        if (p_lngSecuencia > 0) grid.ValoresSeleccion_ADD(p_lngSecuencia);
        // The filter is one condition, whatever the number of loads; the
        // NIF reaches the query as a quoted value.
        grid.RemoveCondicionConsulta(QStringLiteral("NIF"));
        if (!vb::Trim(strNif).isEmpty())
            grid.AddCondicionConsulta(QStringLiteral("NIF"), QStringLiteral("="), strNif, QStringLiteral("NIF"));
        grid.CargarGrid(orden, false);
        // Controller rows start at 1 and model rows at 0: row 12 is scrolled to as index 11.
        const int32_t fila = grid.lngFilaSeleccionada();
        if (p_lngSecuencia > 0 && grid.lngFilas() > 0 && fila >= 1 && fila <= grid.lngFilas())
            m_grid->scrollTo(m_grid->model()->index(fila - 1, 0), QAbstractItemView::PositionAtTop);
        // Pending events are handled here, so slots of this dialog can run before the load
        // returns.
        QCoreApplication::processEvents();
    });
}

void F_LISTA::Pulsar(int p_intIndice) {
    const QString title = QStringLiteral("CMD_CLICK");
    // Closing is dealt with before the row is looked up, so it also works on an empty list.
    if (p_intIndice == 3) {
        reject();
        return;
    }
    int32_t secuencia = 0;
    bool elegido = false;
    pasoConAviso(title, [&] {
        screens::clsControladorGrid &grid = *m_controlador;
        const int32_t fila = grid.lngFilaSeleccionada();
        if (grid.lngFilas() == 0 || fila < 1 || fila > grid.lngFilas()) return;
        const ColeccionPtr item = grid.Datos->Item(fila).as<Coleccion>();
        if (!item) core::raiseError(core::errnum::TypeMismatch);
        secuencia = static_cast<int32_t>(KMG_FOR::lngPAN_VAL(item->Item(QStringLiteral("SECUENCIA")).toString()));
        // Set last, so that an error while reading the row or its number leaves it false and no
        // button acts on a half-read choice.
        elegido = true;
    });
    if (!elegido) return;
    switch (p_intIndice) {
    case 0: ImprimirLista(); break;
    case 1:
        pasoConAviso(title, [&] {
            // From "NOMBRE" the order becomes "NIF" and the caption message 4; the next press
            // restores "NOMBRE" and message 3.
            const bool porNombre = m_strOrden == u"NOMBRE";
            m_strOrden = porNombre ? QStringLiteral("NIF") : QStringLiteral("NOMBRE");
            cmd[1]->setText(mensaje(porNombre ? 4 : 3, strIdioma));
        });
        CargarGrid(secuencia);
        break;
    case 2:
        // The list closes whether or not the number could be handed back.
        pasoConAviso(title, [&] {
            if (frmOrigen) frmOrigen->setLngSecuencia(secuencia);
        });
        accept();
        break;
    default: break;
    }
}

void F_LISTA::ImprimirLista() {
    // The list prints on the current printer; when that is the printer
    // "PDF", one box names its file afterwards, as after every print.
    std::optional<device::PdfFolderWatch> pdf;
    // Declared after the watch and run on leaving the method, so the notice comes after the print
    // step, even one that failed. It does nothing if the watch was never started.
    const auto avisar = qScopeGuard([&] {
        if (pdf) AvisarFicherosPdf(*pdf, strIdioma);
    });
    pasoConAviso(QStringLiteral("Imprimir Lista"), [&] {
        // The watch has to exist before the listing is printed. The name is compared without
        // regard to case or surrounding blanks.
        if (vb::Trim(device::currentPrinter().deviceName()).compare(device::kPdfPrinterName, Qt::CaseInsensitive) == 0)
            pdf.emplace();
        screens::clsControladorGrid &grid = *m_controlador;
        Coleccion filas;
        for (int i = 1; i <= grid.lngFilas(); ++i) filas.Add(grid.Datos->Item(i));
        const QString titulo = mensaje(m_lngTitulo, strIdioma);
        // The subtitle ends in the number of grid rows: with 12 rows, message 6 is followed by a
        // space and "12".
        const QString subtitulo = mensaje(m_lngTitulo + 1, strIdioma) + u' ' + QString::number(m_grid->rowCount());
        Coleccion totales;
        if (!objGestorObjetos) core::raiseError(core::errnum::ObjectNotSet);
        grid.ImprimirFlexGrid(titulo, subtitulo, m_grid, filas, *objGestorObjetos, m_strItem, strIdioma, totales, true,
                              7);
        // The listing ended its document: a failure of this print's own.
        device::tellFailedPrint(device::currentPrinter().lastFailure(), strIdioma);
    });
}

}  // namespace documents
