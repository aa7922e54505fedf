/*
 * Wraps a tree widget as a flat, multi-column list: columns are defined first, rows are then added
 * against those definitions, and sorting, selection and saved column widths build on both.
 * Conectar supplies the widget the other methods work on. Each column leaves a descriptor in
 * m_colColumnas, hidden ones included, while the widget holds just the visible ones; a generated
 * key in the header links the two. Callers count rows and columns from 1 and give widths in twips,
 * whereas the widget counts from 0 and uses pixels.
 */
#include "backup/clsListView.h"

#include "common/FailureBox.h"
#include "common/KMG_FINI.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "screens/Twips.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeWidget>

namespace backup {

namespace {

using screens::kTwipsPorPixel;
// Holds the column key on the header item and the caller's row key in column 0 of a row.
constexpr int kRolClave = Qt::UserRole;

// Codes other than 1 and 2, negative ones included, fall back to left alignment.
Qt::Alignment alineacionQt(int32_t a) {
    switch (a) {
    case 1: return Qt::AlignRight | Qt::AlignVCenter;
    case 2: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

void requerirControl(const QTreeWidget *c) {
    if (!c) core::raiseError(core::errnum::ObjectNotSet);
}

// The header index (1-based) as a model column, raising for one that names
// no header.
int columnaDe(const QTreeWidget *c, int32_t indice) {
    requerirControl(c);
    if (indice < 1 || indice > c->columnCount()) core::raiseError(core::errnum::SubscriptOutOfRange);
    return indice - 1;
}

}  // namespace

// The counter moves on with every call, so two columns sharing a title still get different keys.
QString clsListView::strSiguienteClave() { return QStringLiteral("K_") + QString::number(m_lngContadorClaves++); }

// Switching sorting on sorts at once by the remembered column; switching it off leaves the rows in
// their present order.
void clsListView::booPermitirOrdenar(bool p_booValor) {
    m_booOrdenado = p_booValor;
    if (m_booOrdenado) aplicarOrden();
}

// A null control detaches the list. Without p_booInicializar the widget keeps its columns and
// look, and p_booPermitirOrdenar is ignored.
void clsListView::Conectar(QTreeWidget *p_Control, bool p_booInicializar, bool p_booPermitirOrdenar) {
    m_objListView = p_Control;
    if (!p_Control) return;
    if (p_booInicializar) {
        p_Control->setRootIsDecorated(false);
        p_Control->header()->setStretchLastSection(false);
        p_Control->setSelectionMode(QAbstractItemView::ExtendedSelection);
        p_Control->setSelectionBehavior(QAbstractItemView::SelectRows);
        p_Control->setAllColumnsShowFocus(true);
        p_Control->setEditTriggers(QAbstractItemView::NoEditTriggers);
        p_Control->setStyleSheet(QStringLiteral("QTreeView::item { border: 1px solid palette(mid); }"));
        p_Control->setColumnCount(0);
        p_Control->setHeaderLabels({});
        m_booOrdenado = p_booPermitirOrdenar;
    }
    // A path that is already set survives reconnecting; otherwise the control's object name picks
    // the file beside the executable.
    if (strFicheroConfiguracion.isEmpty())
        strFicheroConfiguracion =
            QCoreApplication::applicationDirPath() + u'/' + p_Control->objectName() + QStringLiteral(".INI");
}

bool clsListView::booAgregarColumna(const QString &p_strTitulo, int32_t p_lngAncho, int32_t p_lngAlineacion,
                                    bool p_booVisible) {
    const QString clave = strSiguienteClave();
    const bool ok = common::pasoConAviso(QStringLiteral("booAgregarColumna"), [&] {
        if (p_booVisible) {
            requerirControl(m_objListView);
            QTreeWidgetItem *cabecera = m_objListView->headerItem();
            // A tree widget can already have one column that was never defined here, recognisable
            // by its missing key; the first definition takes it over. With one unkeyed column the
            // result is 0, with one keyed column 1, with three columns 3.
            const int col = m_objListView->columnCount() == 1 && cabecera->data(0, kRolClave).isNull()
                                ? 0
                                : m_objListView->columnCount();
            m_objListView->setColumnCount(col + 1);
            cabecera->setText(col, p_strTitulo);
            cabecera->setData(col, kRolClave, clave);
            // -1 leaves alignment or width at the widget's default. The first column is set to the
            // left whatever alignment is requested.
            if (p_lngAlineacion != -1) cabecera->setTextAlignment(col, alineacionQt(col == 0 ? 0 : p_lngAlineacion));
            if (p_lngAncho != -1) m_objListView->setColumnWidth(col, p_lngAncho / kTwipsPorPixel);
        }
    });
    // Recorded for hidden columns too, because booAgregarFila matches values to descriptors by
    // position.
    auto descriptor = core::Coleccion::create();
    descriptor->Add(p_strTitulo, QStringLiteral("TITULO"));
    descriptor->Add(p_booVisible, QStringLiteral("VISIBLE"));
    descriptor->Add(clave, QStringLiteral("KEY"));
    m_colColumnas->Add(core::Variant(descriptor), clave);
    return ok;
}

bool clsListView::booAgregarFila(const core::Coleccion &p_colFila, const QString &p_strKey, int32_t p_lngIcono) {
    (void)p_lngIcono;  // the report's lists carry no images
    return common::pasoConValor(QStringLiteral("booAgregarFila"), false, [&] {
        requerirControl(m_objListView);
        // The scan ignores case and runs before any item is created, so a duplicate key leaves no
        // half-filled row. Rows with an empty key skip the check and may repeat.
        if (!p_strKey.isEmpty()) {
            for (int i = 0; i < m_objListView->topLevelItemCount(); ++i)
                if (m_objListView->topLevelItem(i)
                        ->data(0, kRolClave)
                        .toString()
                        .compare(p_strKey, Qt::CaseInsensitive) == 0)
                    core::raiseError(core::errnum::DuplicateKey);
        }
        QTreeWidgetItem *item = nullptr;
        int visibles = 0;
        // p_colFila needs a value for hidden columns as well, since position i selects the
        // descriptor. With three columns and the second hidden, value 1 goes to widget column 0,
        // value 2 is dropped and value 3 goes to widget column 1.
        for (int i = 1; i <= p_colFila.Count(); ++i) {
            const QString valor = p_colFila.Item(i).toString();
            const auto descriptor = m_colColumnas->Item(i).as<core::Coleccion>();
            if (!descriptor->Item("VISIBLE").toBool()) continue;
            ++visibles;
            if (visibles == 1) {
                // Created at the first visible value and owned by the widget from then on. A row
                // with no visible values adds nothing, yet the call still returns true.
                item = new QTreeWidgetItem(m_objListView);
                if (!p_strKey.isEmpty()) item->setData(0, kRolClave, p_strKey);
                item->setSelected(false);
            }
            item->setText(visibles - 1, valor);
            // Copied from the header at this moment, so alignment has to be set before rows are
            // added.
            item->setTextAlignment(visibles - 1,
                                   Qt::Alignment(m_objListView->headerItem()->textAlignment(visibles - 1)));
        }
        // Sorting waits until the texts are in place; afterwards the new row need not be the last
        // one.
        if (m_booOrdenado) aplicarOrden();
        return true;
    });
}

// Changes the heading alone: existing rows keep their alignment, and rows added later take the new
// one.
void clsListView::AlineacionColumna(int32_t p_lngColumna, int32_t p_lngAlineacion) {
    common::pasoConAviso(QStringLiteral("AlineacionColumna"), [&] {
        const int col = columnaDe(m_objListView, p_lngColumna);
        m_objListView->headerItem()->setTextAlignment(col, alineacionQt(p_lngAlineacion));
    });
}

void clsListView::AnchoColumna(int32_t p_lngColumna, int32_t p_lngAncho) {
    common::pasoConAviso(QStringLiteral("AnchoColumna"), [&] {
        const int col = columnaDe(m_objListView, p_lngColumna);
        m_objListView->setColumnWidth(col, p_lngAncho / kTwipsPorPixel);
    });
}

void clsListView::ColumnClick(int32_t p_lngPosicion) { OrdenarPorColumna(p_lngPosicion, true); }

// A different column becomes the sort key and keeps the current direction; the same column
// reverses it only when p_booInvertirOrden is set. With column 2 already the ascending key,
// another click on 2 makes it descending, and a click on 3 then sorts 3 descending. The choice is
// stored even while sorting is off, ready for booPermitirOrdenar.
void clsListView::OrdenarPorColumna(int32_t p_lngColumna, bool p_booInvertirOrden) {
    try {
        if (m_lngClaveOrden != p_lngColumna - 1)
            m_lngClaveOrden = p_lngColumna - 1;
        else if (p_booInvertirOrden)
            m_booDescendente = !m_booDescendente;
        if (!m_booOrdenado || !m_objListView) return;
        QTreeWidgetItem *cabecera = m_objListView->headerItem();
        for (int col = 0; col < m_objListView->columnCount(); ++col) {
            // Looked up by key because hidden columns make widget and descriptor positions differ.
            // Starting from the stored title keeps the " +" and " -" marks from piling up.
            const QString clave = cabecera->data(col, kRolClave).toString();
            QString titulo = m_colColumnas->Item(clave).as<core::Coleccion>()->Item("TITULO").toString();
            if (col == p_lngColumna - 1) titulo += m_booDescendente ? QStringLiteral(" -") : QStringLiteral(" +");
            cabecera->setText(col, titulo);
        }
        aplicarOrden();
    } catch (const std::exception &) {
        // A column the list's definition lacks leaves the order and the headings as they were.
    }
}

// Does nothing until a valid column is chosen. Cells are compared as text, so "10" sorts before
// "9".
void clsListView::aplicarOrden() {
    if (!m_objListView || m_lngClaveOrden < 0 || m_lngClaveOrden >= m_objListView->columnCount()) return;
    m_objListView->sortItems(m_lngClaveOrden, m_booDescendente ? Qt::DescendingOrder : Qt::AscendingOrder);
}

// Appends 1-based row positions from top to bottom without emptying the collection first. The
// positions hold until the next sort, insertion or clear.
bool clsListView::booElementosSeleccionados(core::Coleccion &p_colElementos) {
    return common::pasoConAviso(QStringLiteral("booElementosSeleccionados"), [&] {
        requerirControl(m_objListView);
        for (int i = 0; i < m_objListView->topLevelItemCount(); ++i)
            if (m_objListView->topLevelItem(i)->isSelected()) p_colElementos.Add(static_cast<int32_t>(i + 1));
    });
}

// Gives the topmost selected row, or 0 when there is none.
int32_t clsListView::lngElementoSeleccionado() {
    try {
        core::Coleccion seleccion;
        if (booElementosSeleccionados(seleccion) && seleccion.Count() > 0) return seleccion.Item(1).toLong();
    } catch (const std::exception &) {
        // A selection that cannot be read is no selection.
    }
    return 0;
}

void clsListView::SeleccionarTodos() {
    common::pasoConAviso(QStringLiteral("SeleccionarTodos"), [&] {
        requerirControl(m_objListView);
        for (int i = 0; i < m_objListView->topLevelItemCount(); ++i) m_objListView->topLevelItem(i)->setSelected(true);
    });
}

// Positions outside the list are ignored silently. Under the extended selection set by Conectar,
// the row joins those already selected.
void clsListView::SeleccionarFila(int32_t p_lngFila) {
    if (!m_objListView || p_lngFila < 1 || p_lngFila > m_objListView->topLevelItemCount()) return;
    QTreeWidgetItem *item = m_objListView->topLevelItem(p_lngFila - 1);
    item->setSelected(true);
    m_objListView->scrollToItem(item);
}

// Removes the rows; the header and column definitions stay, so new rows can be added straight
// away.
void clsListView::Clear() {
    if (m_objListView) m_objListView->clear();
}

namespace {
// Lets several lists share one file: a name of "A" gives sections such as "A - Columna1".
QString prefijo(const QString &nombre) { return nombre.isEmpty() ? QString() : nombre + QStringLiteral(" - "); }
}  // namespace

// An empty p_strFichero is filled with the default path, which the caller gets back.
void clsListView::GuardarConfiguracion(QString &p_strFichero) {
    try {
        if (p_strFichero.isEmpty()) p_strFichero = strFicheroConfiguracion;
        if (!m_objListView) return;
        const QString pre = prefijo(strNombre);
        common::KMG_FINI::EscribirINI(p_strFichero, pre + QStringLiteral("Configuracion"), QStringLiteral("Columnas"),
                                      QString::number(m_objListView->columnCount()));
        for (int col = 0; col < m_objListView->columnCount(); ++col)
            common::KMG_FINI::EscribirINI(p_strFichero, pre + QStringLiteral("Columna") + QString::number(col + 1),
                                          QStringLiteral("Ancho"),
                                          QString::number(m_objListView->columnWidth(col) * kTwipsPorPixel));
    } catch (const std::exception &) {
        // The column widths are a convenience: widths that cannot be saved are simply not remembered.
    }
}

// Call it once the columns exist, since it walks the widget's current ones. Widths belong to
// visible positions, not to column keys.
void clsListView::CargarConfiguracion(QString &p_strFichero) {
    try {
        if (p_strFichero.isEmpty()) p_strFichero = strFicheroConfiguracion;
        const QFileInfo info(p_strFichero);
        if (!m_objListView || !info.isFile() || info.size() == 0) return;
        const QString pre = prefijo(strNombre);
        for (int col = 0; col < m_objListView->columnCount(); ++col) {
            // A missing entry reads as 0, which the check below rejects, so that column keeps its
            // width.
            const double ancho = vb::Val(
                common::KMG_FINI::strLeerINI(p_strFichero, pre + QStringLiteral("Columna") + QString::number(col + 1),
                                             QStringLiteral("Ancho"), QStringLiteral("0")));
            // A width no widget can have is no remembered width.
            const double pixeles = ancho / kTwipsPorPixel;
            // Checking the range before the cast keeps oversized values from overflowing int.
            if (pixeles > 0 && pixeles <= QWIDGETSIZE_MAX)
                m_objListView->setColumnWidth(col, static_cast<int>(pixeles));
        }
    } catch (const std::exception &) {
        // The column widths are a convenience: widths that cannot be read leave the defaults.
    }
}

}  // namespace backup
