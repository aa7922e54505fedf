/*
 * Shows a list of codes and descriptions in a modal dialog and hands back the chosen pair. The
 * caller fills the list, language, texts and size first; exec then loads the grid once through
 * Cargar, and afterwards booAceptar, strCodigo and strDescripcion hold the answer. Sorting
 * rewrites the cell texts in place. Accepting, cancelling and closing a visible window all end in
 * Descargar, which saves the remembered controls before finishing the dialog.
 */
#include "screens/F_LISTA.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "screens/Twips.h"

#include <QCloseEvent>
#include <QCollator>
#include <QLocale>
#include <QFont>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>

namespace screens {

using common::pasoConAviso;

namespace {

bool leerNumero(const QString &text, double *out) { return vb::parseNumber(text, out); }

// The flex grid's generic order: two numbers by value, otherwise as text in
// the user's reading order (an accented letter with its letter, ñ after n,
// case aside).
bool antes(const QString &a, const QString &b) {
    // Both texts must be numbers to be compared by value, which puts "9" before "10"; as text they
    // would come the other way round. The collator is built once, on the first comparison that
    // needs it.
    double x = 0, y = 0;
    if (leerNumero(a, &x) && leerNumero(b, &y)) return x < y;
    static const QCollator orden = [] {
        QCollator c(QLocale(QLocale::Spanish, QLocale::Spain));
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return orden.compare(a, b) < 0;
}

}  // namespace

// The grid begins with two columns, code and description, and one blank row. Cargar inserts ahead
// of that row and uses it to tell whether anything was listed.
F_LISTA::F_LISTA(QWidget *parent) : QDialog(parent), m_grid(new QTableWidget(1, 2, this)) {
    setObjectName(QStringLiteral("F_LISTA"));
    setWindowTitle(QStringLiteral("Lista"));
    // Qt needs the customize hint before it honours the removal of single title bar buttons.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowMinimizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);
    resize(px(5460), px(3540));
    m_grid->setObjectName(QStringLiteral("grdLista"));
    m_grid->setGeometry(px(105), px(90), px(5265), px(2805));
    m_grid->horizontalHeader()->hide();
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setWordWrap(true);
    for (int i = 0; i < 2; ++i) {
        m_opt[i] = new QRadioButton(this);
        m_opt[i]->setObjectName(QStringLiteral("opt_%1").arg(i));
        // One below the other, as wide as the room left of the buttons.
        m_opt[i]->setGeometry(px(120), px(i == 0 ? 2910 : 3180), px(2790), px(270));
        QFont f(QStringLiteral("Small Fonts"));
        f.setPointSizeF(6.75);
        m_opt[i]->setFont(f);
        // clicked comes from the user only, so the setChecked calls here and in Cargar do not
        // sort. The rows keep the order of Lista until an option is pressed.
        connect(m_opt[i], &QRadioButton::clicked, this, [this, i] { Ordenar(i); });
        m_cmd[i] = new QPushButton(this);
        m_cmd[i]->setObjectName(QStringLiteral("cmd_%1").arg(i));
        m_cmd[i]->setGeometry(px(i == 0 ? 2970 : 4185), px(3000), px(1155), px(435));
    }
    m_opt[0]->setChecked(true);
    m_cmd[0]->setDefault(true);
    m_cmd[1]->setText(QStringLiteral("&Cancelar"));
    connect(m_cmd[0], &QPushButton::clicked, this, &F_LISTA::Aceptar);
    connect(m_cmd[1], &QPushButton::clicked, this, &F_LISTA::Cancelar);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this] { Aceptar(); });
}

void F_LISTA::Cargar() {
    // Set before any loading, so a step that fails does not make exec load the rows a second time.
    m_cargado = true;
    const bool basque = vb::UCase(vb::Trim(strIdioma)) == u"E";
    pasoConAviso(QStringLiteral("Load"), [&] { setWindowTitle(u' ' + strTitulo); });
    pasoConAviso(QStringLiteral("Load"), [&] {
        m_cmd[0]->setText(basque ? QStringLiteral("&Onartu") : QStringLiteral("&Aceptar"));
        m_cmd[1]->setText(basque ? QStringLiteral("&Utzi") : QStringLiteral("&Cancelar"));
        // Chooses which description is read from each entry, so it must be set before the two
        // passes over the list.
        m_claveDescripcion = basque ? QStringLiteral("DES_EUS") : QStringLiteral("DES_CAS");
        const QString def1 =
            basque ? QStringLiteral("Ordenatu kodearen arabera") : QStringLiteral("Ordenar por código");
        const QString def2 =
            basque ? QStringLiteral("Ordenatu deskripzioaren arabera") : QStringLiteral("Ordenar por descripción");
        m_opt[0]->setText(vb::Trim(strDescripcionOption1).isEmpty() ? def1 : strDescripcionOption1);
        m_opt[1]->setText(vb::Trim(strDescripcionOption2).isEmpty() ? def2 : strDescripcionOption2);
    });
    const QFontMetrics metrics(m_grid->font());
    // Measures the trimmed text in capitals and converts pixels to twips, the unit of the column
    // widths below.
    auto anchoTwips = [&](const QString &text) {
        return metrics.horizontalAdvance(vb::UCase(vb::Trim(text))) * kTwipsPorPixel;
    };
    int anchoDescripcion = 3500;
    const int count = Lista ? Lista->Count() : 0;
    // An entry that is not a code-list item shows its box here and again
    // when the rows are added; the other entries are still listed.
    auto entrada = [&](int i) {
        auto item = Lista->Item(i).as<core::Coleccion>();
        if (!item) core::raiseError(core::errnum::TypeMismatch);
        return item;
    };
    // A first pass only looks for the widest description, with 3500 twips as the minimum. The
    // collection counts from 1, unlike the grid's rows.
    for (int i = 1; i <= count; ++i)
        pasoConAviso(QStringLiteral("Load"), [&] {
            const QString d = entrada(i)->Item(m_claveDescripcion).toString();
            anchoDescripcion = std::max(anchoDescripcion, anchoTwips(d));
        });
    pasoConAviso(QStringLiteral("Load"), [&] {
        m_grid->setColumnWidth(0, px(1000));
        m_grid->setColumnWidth(1, px(anchoDescripcion));
    });
    for (int i = 1; i <= count; ++i) {
        pasoConAviso(QStringLiteral("Load"), [&] {
            const auto item = entrada(i);
            const QString codigo = item->Item(QStringLiteral("CODIGO")).toString();
            const QString descripcion = item->Item(m_claveDescripcion).toString();
            // The blank row stays last and the entries keep their order: with 1 row the first
            // entry goes in at 0, with 2 rows the next goes in at 1.
            const int row = m_grid->rowCount() - 1;  // ahead of the designed blank row
            m_grid->insertRow(row);
            auto *codeCell = new QTableWidgetItem(codigo);
            codeCell->setTextAlignment(Qt::AlignCenter);
            // The grid takes ownership of its cell items.
            m_grid->setItem(row, 0, codeCell);
            m_grid->setItem(row, 1, new QTableWidgetItem(descripcion));
            // The column can only grow here, when a description needs more than its present width.
            if (anchoTwips(descripcion) > m_grid->columnWidth(1) * kTwipsPorPixel)
                m_grid->setColumnWidth(1, anchoTwips(descripcion) / kTwipsPorPixel);
        });
    }
    pasoConAviso(QStringLiteral("Load"), [&] {
        // More than one row means that at least one entry was added. Otherwise the blank row stays
        // on view, and the disabled button makes Aceptar do nothing.
        if (m_grid->rowCount() > 1) {
            m_grid->removeRow(m_grid->rowCount() - 1);  // the designed blank row
        } else {
            m_cmd[0]->setEnabled(false);
            m_grid->setEnabled(false);
        }
        m_opt[0]->setVisible(booOrdenable);
        m_opt[1]->setVisible(booOrdenable);
        m_opt[0]->setChecked(true);
        if (m_grid->isEnabled()) seleccionarFila(0);
    });
    pasoConAviso(QStringLiteral("Load"), [&] {
        // The controls are registered at the designed size, before the caller's width and height
        // are applied. A width or height of 0 keeps the designed one.
        m_manejador.InicializarFormularioNormal(this);
        m_manejador.AsignarControlAdaptable(m_grid, true, true, false, false, 1, 1);
        for (int i = 0; i < 2; ++i) m_manejador.AsignarControlAdaptable(m_opt[i], false, false, false, true, 1, 1);
        for (int i = 0; i < 2; ++i) m_manejador.AsignarControlAdaptable(m_cmd[i], false, false, true, true, 1, 1);
        if (lngAncho != 0) resize(px(lngAncho), height());
        if (lngAlto != 0) resize(width(), px(lngAlto));
        m_manejador.Resize(this);  // a hidden window gets its resize event only when shown
    });
}

// A caller may run Cargar beforehand. Showing the same dialog again does not reload it, so later
// changes to Lista are not seen.
int F_LISTA::exec() {
    if (!m_cargado) Cargar();
    return QDialog::exec();
}

void F_LISTA::seleccionarFila(int fila) {
    if (fila < 0 || fila >= m_grid->rowCount()) return;
    // Aceptar reads the current row, so it has to move together with the highlighted one.
    m_grid->setCurrentCell(fila, 0);
    m_grid->selectRow(fila);
}

void F_LISTA::Ordenar(int columna) {
    try {
        struct Row {
            QString code, description;
        };
        std::vector<Row> rows;
        for (int r = 0; r < m_grid->rowCount(); ++r) {
            auto text = [&](int c) { return m_grid->item(r, c) ? m_grid->item(r, c)->text() : QString(); };
            rows.push_back({text(0), text(1)});
        }
        // The sort is stable: sorting by code and then by description leaves equal descriptions in
        // code order.
        std::stable_sort(rows.begin(), rows.end(), [columna](const Row &a, const Row &b) {
            return columna == 0 ? antes(a.code, b.code) : antes(a.description, b.description);
        });
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            // Only texts move; the cell items stay where they are with their alignment. The
            // selection does not follow its entry but returns to the first row.
            if (m_grid->item(r, 0)) m_grid->item(r, 0)->setText(rows[r].code);
            if (m_grid->item(r, 1)) m_grid->item(r, 1)->setText(rows[r].description);
        }
        seleccionarFila(0);
    } catch (...) {
        // The option buttons' slot: nothing may leave it into the event
        // loop, and a list that could not be sorted stays as it was.
    }
}

void F_LISTA::Aceptar() {
    // A double click also arrives here, not only the button, so the empty-list state is checked
    // again.
    if (!m_cmd[0]->isEnabled()) return;
    booAceptar = false;
    strCodigo.clear();
    strDescripcion.clear();
    const int row = m_grid->currentRow();
    if (row >= 0) {
        strCodigo = m_grid->item(row, 0) ? m_grid->item(row, 0)->text() : QString();
        strDescripcion = m_grid->item(row, 1) ? m_grid->item(row, 1)->text() : QString();
    }
    // Set once both texts are in place and before Descargar, because done ends exec and the caller
    // then reads the results. With no current row the dialog is accepted with empty texts.
    booAceptar = true;
    Descargar(QDialog::Accepted);
}

void F_LISTA::Cancelar() {
    booAceptar = false;
    strCodigo.clear();
    strDescripcion.clear();
    Descargar(QDialog::Rejected);
}

// QDialog calls this for the Escape key, so Escape clears the results just as the button does.
void F_LISTA::reject() { Cancelar(); }

void F_LISTA::closeEvent(QCloseEvent *event) {
    // A window that is already hidden is not unloaded again.
    if (isVisible()) Descargar(QDialog::Rejected);
    event->accept();
}

// Unload: the remembered controls are saved and the window closes.
void F_LISTA::Descargar(int resultado) {
    // Saving comes first, while the dialog has not yet been finished by done.
    m_manejador.GuardarControlesConMemoria(this);
    done(resultado);
}

void F_LISTA::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    // Rearranges the registered controls to the new size, after the base class has handled the
    // event.
    m_manejador.Resize(this);
}

}  // namespace screens
