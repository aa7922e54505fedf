/*
 * Shows debug output in a modal window, as running text or as a three-column grid. InstalarVisor
 * registers a callback that creates a window for each message, sets its title, mode and values,
 * and blocks until it is closed. The content is built on the first show, so everything must be set
 * before exec. Loading empties the window's own Valores from the front, which leaves the caller's
 * list untouched.
 */
#include "corvane/forms/F_DEBUG.h"
#include "screens/Twips.h"

#include "corvane/lib/B_Degub.h"

#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QShowEvent>
#include <QTableWidget>

namespace corvane::forms {

using screens::px;

namespace {
// Text and grid share this area: both start hidden and Cargar reveals one of them.
const QRect kVista(px(90), px(510), px(10548), px(6255));
}  // namespace

F_DEBUG::F_DEBUG(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_DEBUG"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    setFixedSize(px(10815), px(7140));
    m_lblMensaje = new QLabel(this);
    m_lblMensaje->setObjectName(QStringLiteral("lblMensaje"));
    m_lblMensaje->setGeometry(px(90), px(90), px(10548), px(330));
    auto *linea = new QFrame(this);
    linea->setFrameShape(QFrame::HLine);
    linea->setGeometry(px(90), px(450), px(10548), 2);
    m_txtDebug = new QPlainTextEdit(this);
    m_txtDebug->setObjectName(QStringLiteral("txtDebug"));
    m_txtDebug->setReadOnly(true);
    m_txtDebug->setFont(QFont(QStringLiteral("Courier New"), 8));
    m_txtDebug->setVisible(false);
    m_grdDebug = new QTableWidget(this);
    m_grdDebug->setObjectName(QStringLiteral("grdDebug"));
    m_grdDebug->horizontalHeader()->setVisible(false);
    m_grdDebug->verticalHeader()->setVisible(false);
    m_grdDebug->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grdDebug->setVisible(false);
    m_chkDebug = new QCheckBox(QStringLiteral("No volver a mostrar mensajes de depuración en esta ejecución"), this);
    m_chkDebug->setObjectName(QStringLiteral("chkDebug"));
    m_chkDebug->setGeometry(px(90), px(6840), px(10548), px(255));
}

QString F_DEBUG::strSeparador() { return QStringLiteral("\r\n") + QString(99, u'-') + QStringLiteral("\r\n"); }

void F_DEBUG::InstalarVisor() {
    B_Degub::InstalarVisor([](const QString &titulo, const QString &mensaje, const core::ColeccionPtr &items,
                              const QString &, short modo) {
        F_DEBUG ventana;
        ventana.strTitulo = titulo;
        ventana.strMensaje = mensaje;
        // Any other mode shows the message with the default grid, which then holds just its
        // heading row.
        if (modo == 1 || modo == 2) {
            if (modo == 1)
                ventana.ModoTextBox();
            else
                ventana.ModoGrid();
            if (items)
                for (const core::Variant &item : *items) {
                    try {
                        // In grid mode an item that is not a collection is skipped without an
                        // error; in text mode each item is converted to a string first.
                        if (modo == 1)
                            ventana.Valores->Add(core::Variant(item.toString()));
                        else if (item.as<core::Coleccion>())
                            ventana.Valores->Add(item);
                    } catch (const std::exception &) {
                        // A broken item is left out.
                    }
                }
        }
        ventana.exec();
    });
}

void F_DEBUG::showEvent(QShowEvent *event) {
    // Loading must happen once. Since it uses up Valores, a second pass would add another heading
    // row to the grid or blank the text.
    if (!m_booCargado) {
        m_booCargado = true;
        Cargar();
    }
    QDialog::showEvent(event);
}

void F_DEBUG::Cargar() {
    const QString caption = QStringLiteral("Ventana de depuración");
    // A title of spaces counts as none; "SQL" gives "Ventana de depuración [SQL]".
    setWindowTitle(strTitulo.trimmed().isEmpty() ? caption : caption + QStringLiteral(" [") + strTitulo + u']');
    m_lblMensaje->setText(strMensaje);
    if (m_booGrid)
        CargarGrid();
    else
        CargarTexto();
}

void F_DEBUG::CargarGrid() {
    m_grdDebug->setGeometry(kVista);
    m_grdDebug->setVisible(true);
    // The columns must exist before any row is filled, because cells are placed by column index.
    m_grdDebug->setColumnCount(3);
    m_grdDebug->setColumnWidth(0, px(1000));
    m_grdDebug->setColumnWidth(1, px(4500));
    m_grdDebug->setColumnWidth(2, px(4500));
    auto fila = [this](const QStringList &celdas) {
        const int row = m_grdDebug->rowCount();
        m_grdDebug->insertRow(row);
        // A missing cell becomes an empty string, and the table takes ownership of the new items.
        for (int c = 0; c < 3; ++c) m_grdDebug->setItem(row, c, new QTableWidgetItem(celdas.value(c)));
    };
    // The headings are an ordinary first row, as the table's own header is hidden.
    fila({QStringLiteral("Código"), QStringLiteral("Descripción"), QStringLiteral("Valor")});
    while (!Valores->isEmpty()) {
        try {
            const core::ColeccionPtr item = Valores->Item(1).as<core::Coleccion>();
            // The three values are read before the row is inserted, so a failure in any of them
            // leaves no half-filled row.
            if (item) fila({item->Item(1).toString(), item->Item(2).toString(), item->Item(3).toString()});
        } catch (const std::exception &) {
            // A row without its three columns is left out.
        }
        // Removal stays outside the try block: a failing item must also go, or the loop would
        // never end.
        Valores->Remove(1);
    }
}

void F_DEBUG::CargarTexto() {
    m_txtDebug->setGeometry(kVista);
    m_txtDebug->setVisible(true);
    QString texto;
    while (!Valores->isEmpty()) {
        try {
            texto += Valores->Item(1).toString();
            // The current item is still counted, so more than one means another follows: three
            // texts get two separators and none after the last.
            if (Valores->Count() > 1) texto += strSeparador();
        } catch (const std::exception &) {
            // An item that is no text is left out.
        }
        Valores->Remove(1);
    }
    m_txtDebug->setPlainText(texto);
}

// Accepting, rejecting and closing a dialog all pass through here, so the check box counts however
// the window is left. Unticked, it leaves debug mode as it is.
void F_DEBUG::done(int result) {
    if (m_chkDebug->isChecked()) B_Degub::ActivarDepuracion(false);
    QDialog::done(result);
}

}  // namespace corvane::forms
