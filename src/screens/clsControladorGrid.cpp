#include "screens/clsControladorGrid.h"

#include "common/FailureBox.h"
#include "common/FuncConversionYColecciones.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "database/clsGestorConexSQL.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "objects/clsDefinicionObjeto.h"
#include "objects/clsgestorObjetos.h"
#include "platform/MessageBoxes.h"
#include "platform/OverrideCursor.h"
#include "screens/B_Controles.h"
#include "device/LinePrinter.h"
#include "screens/KMG_IMP.h"
#include "screens/KMG_STR.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "conversions/FuncConversionYColecciones.h"
#include "screens/Twips.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableWidget>

namespace screens {

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

using common::pasoConAviso;
using common::pasoSilencioso;

namespace {

// Lets pending window events run between the rows of a long load, so the
// user can act on the form meanwhile: after the first row, then whenever a
// short while has passed. Running them after every row would cost more than
// the rows themselves, and the user could not tell the difference.
class EventosEntreFilas {
public:
    void Fila() {
        if (m_reloj.isValid() && m_reloj.elapsed() < kIntervaloMs) return;
        QCoreApplication::processEvents();
        m_reloj.start();
    }

private:
    static constexpr qint64 kIntervaloMs = 15;
    QElapsedTimer m_reloj;
};
constexpr int kRolAlineacion = Qt::UserRole + 1;

Qt::Alignment alineacionQt(int32_t codigo, const QString &texto) {
    if (codigo == 9) return (vb::IsNumeric(Variant(texto)) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    if (codigo < 0 || codigo > 8) return Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[codigo / 3] | vertical[codigo % 3];
}

// The listing's justification of a column's alignment code.
short justificacion(int32_t codigo) {
    if (codigo >= 3 && codigo <= 5) return KMG_STR::kCentro;
    if (codigo >= 6 && codigo <= 8) return KMG_STR::kDerecha;
    return KMG_STR::kIzquierda;
}

void ponerCelda(QTableWidget *grid, int fila, int columna, const QString &texto) {
    auto *item = new QTableWidgetItem(texto);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setTextAlignment(alineacionQt(clsControladorGrid::ColAlignment(grid, columna), texto));
    grid->setItem(fila, columna, item);
}

// TopRow: the row becomes the first one shown, as far as the rows below it
// allow.
void ponerFilaSuperior(QTableWidget *grid, int fila) {
    QScrollBar *bar = grid->verticalScrollBar();
    if (grid->verticalScrollMode() == QAbstractItemView::ScrollPerItem)
        bar->setValue(fila);
    else
        bar->setValue(bar->value() + grid->rowViewportPosition(fila));
}

// Two values equal as the selection compares them: texts character by
// character, numbers by value, a text never equals a number.
bool mismoValor(const Variant &a, const Variant &b) {
    if (a.isString() || b.isString()) return a.isString() && b.isString() && *a.stringPtr() == *b.stringPtr();
    if (a.isNumber() && b.isNumber()) {
        if (a.type() == core::VarType::Currency || b.type() == core::VarType::Currency)
            return a.toCurrency() == b.toCurrency();
        return a.toDouble() == b.toDouble();
    }
    return a == b;
}

// Appends every item of the source, under its key, to the (empty) copy.
void copiarValores(const Coleccion &origen, Coleccion &copia) {
    copia.reserve(origen.Count());
    for (int k = 1; k <= origen.Count(); ++k) copia.Add(origen.Item(k), origen.KeyAt(k));
}

ColeccionPtr nuevaColeccion(std::initializer_list<std::pair<const char *, Variant>> items) {
    auto c = Coleccion::create();
    for (const auto &[key, value] : items) c->Add(value, QString::fromLatin1(key));
    return c;
}

}  // namespace

clsControladorGrid::clsControladorGrid() : Datos(Coleccion::create()) {}

int32_t clsControladorGrid::ColAlignment(const QTableWidget *grid, int columna) {
    const QTableWidgetItem *header = grid->horizontalHeaderItem(columna);
    const QVariant v = header ? header->data(kRolAlineacion) : QVariant();
    return v.isValid() ? v.toInt() : 9;
}

void clsControladorGrid::setColAlignment(QTableWidget *grid, int columna, int32_t codigo) {
    if (columna < 0 || columna >= grid->columnCount()) core::raiseError(core::errnum::SubscriptOutOfRange);
    if (!grid->horizontalHeaderItem(columna)) grid->setHorizontalHeaderItem(columna, new QTableWidgetItem);
    grid->horizontalHeaderItem(columna)->setData(kRolAlineacion, codigo);
    for (int r = 0; r < grid->rowCount(); ++r)
        if (QTableWidgetItem *item = grid->item(r, columna)) item->setTextAlignment(alineacionQt(codigo, item->text()));
}

int32_t clsControladorGrid::ColWidth(const QTableWidget *grid, int columna) {
    if (columna < 0 || columna >= grid->columnCount()) core::raiseError(core::errnum::SubscriptOutOfRange);
    return grid->isColumnHidden(columna) ? 0 : grid->columnWidth(columna) * kTwipsPorPixel;
}

void clsControladorGrid::setColWidth(QTableWidget *grid, int columna, int32_t twips) {
    if (columna < 0 || columna >= grid->columnCount()) core::raiseError(core::errnum::SubscriptOutOfRange);
    grid->setColumnHidden(columna, twips <= 0);
    if (twips > 0) grid->setColumnWidth(columna, twips / kTwipsPorPixel);
}

void clsControladorGrid::ValoresSeleccion_ADD(const Variant &p_varValor) {
    pasoSilencioso([&] { m_valoresSeleccion->Add(p_varValor); });
}

void clsControladorGrid::ValoresSeleccion_RESET() { m_valoresSeleccion->Clear(); }

void clsControladorGrid::AddColumna(int32_t p_lngColumna, int32_t p_lngAncho, int32_t p_lngAlineacion) {
    pasoSilencioso([&] {
        m_columnas->Add(
            nuevaColeccion({{"COLUMNA", p_lngColumna}, {"ANCHO", p_lngAncho}, {"ALINEACION", p_lngAlineacion}}));
    });
}

void clsControladorGrid::AddCondicionConsulta(const QString &p_strCampoItem, const QString &p_strOperando,
                                              const Variant &p_varValor, const QString &p_strCampo) {
    pasoSilencioso([&] {
        auto condicion =
            nuevaColeccion({{"PROPIEDAD", p_strCampoItem}, {"OPERADOR", p_strOperando}, {"VALOR", p_varValor}});
        if (!p_strCampo.isEmpty()) condicion->Add(p_strCampo, QStringLiteral("CAMPO"));
        m_condiciones->Add(condicion);
    });
}

void clsControladorGrid::RemoveCondicionConsulta(const QString &p_strCampoItem) {
    pasoSilencioso([&] {
        for (int i = 1; i <= m_condiciones->Count(); ++i) {
            if (m_condiciones->Item(i).as<Coleccion>()->Item("PROPIEDAD").toString() == p_strCampoItem) {
                m_condiciones->Remove(i);
                return;
            }
        }
    });
}

void clsControladorGrid::AddControlDependiente(const QString &p_strNombre, int16_t p_intIndex) {
    pasoSilencioso([&] {
        m_controlesDependientes->Add(
            nuevaColeccion({{"NOMBRE", p_strNombre}, {"INDEX", Variant::integer(p_intIndex)}}));
    });
}

void clsControladorGrid::AddCampoSeleccion(int16_t p_intNumero) {
    pasoSilencioso([&] { m_camposSeleccion->Add(Variant::integer(p_intNumero)); });
}

void clsControladorGrid::Inicializar(clsGestorPantallas *p_GestorPantallas,
                                     database::clsGestorConexSQL *p_GestorConexionesSQL,
                                     database::clsInterfazAlmacDAO36 *p_GestorAlmacenamiento,
                                     objects::clsgestorObjetos *p_GestorObjetos, QWidget *p_Form,
                                     const QString &p_strConexion, const QString &p_strItem, const QString &,
                                     QTableWidget *p_Grid) {
    const QString title = QStringLiteral("Inicialización del Grid ...");
    m_gestorPantallas = p_GestorPantallas;
    m_gestorConexiones = p_GestorConexionesSQL;
    m_almacen = p_GestorAlmacenamiento;
    m_gestorObjetos = p_GestorObjetos;
    m_form = p_Form;
    m_grid = p_Grid;
    m_conexion = p_strConexion;
    m_item = p_strItem;
    for (const Variant &item : *m_condiciones)
        pasoConAviso(title, [&] {
            const ColeccionPtr condicion = item.as<Coleccion>();
            if (!m_gestorConexiones) core::raiseError(core::errnum::ObjectNotSet);
            condicion->Add(
                m_gestorConexiones->strNombreCampoBas(m_conexion, m_item, condicion->Item("PROPIEDAD").toString()),
                QStringLiteral("CAMPO"));
        });
    pasoConAviso(QStringLiteral("Columnas del grid"), [&] { AplicarColumnas(); });
}

void clsControladorGrid::AplicarColumnas() {
    for (const Variant &item : *m_columnas)
        pasoConAviso(QStringLiteral("Columnas del grid"), [&] {
            if (!m_grid) core::raiseError(core::errnum::ObjectNotSet);
            const ColeccionPtr columna = item.as<Coleccion>();
            const int c = columna->Item("COLUMNA").toLong() - 1;
            setColWidth(m_grid, c, columna->Item("ANCHO").toLong());
            setColAlignment(m_grid, c, columna->Item("ALINEACION").toLong());
        });
}

int32_t clsControladorGrid::lngFilas() const { return Datos ? Datos->Count() : 0; }

int32_t clsControladorGrid::lngFilaSeleccionada() const {
    if (!m_grid || m_grid->currentRow() < 0) return 0;
    return m_grid->currentRow() + 1;
}

Variant clsControladorGrid::CargarGrid(Coleccion &p_CamposOrden, bool p_booFilaTopRow) {
    pasoConAviso(QStringLiteral("Cargar Grid"), [&] {
        // Pending window events run during the load; a load started from one
        // of them has its own collection, and the grid and Datos end with the
        // rows of the load that finishes last.
        const ColeccionPtr datos = Coleccion::create();
        Datos = datos;
        CargarListaGrid(*datos, p_CamposOrden);
        if (!m_gestorObjetos) core::raiseError(core::errnum::ObjectNotSet);
        CargarFlexGrid(m_grid, *datos, *m_gestorObjetos, m_item, strIdioma);
        Datos = datos;
        if (Datos->Count() > 0) {
            const int32_t fila = lngBuscarFilaSeleccion();
            if (fila > 0) {
                SeleccionarFilaGrid(m_grid, fila);
                pasoSilencioso([&] {
                    if (!p_booFilaTopRow) return;
                    const int r = fila - 1;
                    const int y = m_grid->rowViewportPosition(r);
                    const bool visible = y >= 0 && y + m_grid->rowHeight(r) <= m_grid->viewport()->height();
                    if (!visible) ponerFilaSuperior(m_grid, r);
                });
            }
        }
    });
    HabilitarControlesDependientes(lngFilas() > 0);
    return {};
}

bool clsControladorGrid::CargarListaGrid(Coleccion &p_Datos, Coleccion &p_CamposOrden) {
    bool ok = true;
    common::PasosConAviso fallar(QStringLiteral("Carga de una lista"));
    fallar([&] {
        p_Datos.Clear();
        if (!m_gestorObjetos || !m_gestorConexiones || !m_almacen) core::raiseError(core::errnum::ObjectNotSet);
        auto plantilla = Coleccion::create();
        const uint64_t cajas = platform::boxesShown();
        if (!m_gestorObjetos->booCrearObjeto(m_item, *plantilla)) {
            ok = false;
            return;
        }
        // Each row's object value starts as a copy of the defaults, unless
        // making them showed a box, which every row then shows again.
        auto modelo = Coleccion::create();
        const bool conModelo = platform::boxesShown() == cajas;
        if (conModelo) copiarValores(*plantilla, *modelo);
        for (const Variant &item : *m_condiciones) {
            const ColeccionPtr condicion = item.as<Coleccion>();
            Variant valor = condicion->Item("VALOR");
            m_gestorObjetos->AsignarValor(m_item, condicion->Item("PROPIEDAD").toString(), valor, *plantilla);
        }
        Coleccion datos;
        datos.Add(plantilla, m_item);
        QString sql;
        // The SQL mapping writes every value as a quoted literal and refuses
        // fields outside the table and operators outside its fixed set.
        if (!m_gestorConexiones->booGenerarCONSULTA(m_conexion, datos, p_CamposOrden, *m_condiciones, *m_gestorObjetos,
                                                    sql)) {
            ok = false;
            return;
        }
        Coleccion filas;
        if (!m_almacen->booRecuperarDatosSQL(sql, filas)) {
            ok = false;
            return;
        }
        EventosEntreFilas eventos;
        while (!filas.isEmpty()) {
            fallar([&] {
                const ColeccionPtr fila = filas.Item(1).as<Coleccion>();
                auto valores = Coleccion::create();
                Coleccion conjunto;
                conjunto.Add(valores, m_item);
                const bool creada = conModelo ? (copiarValores(*modelo, *valores), true)
                                              : m_gestorObjetos->booCrearObjeto(m_item, *valores);
                const bool convertida =
                    creada && fila &&
                    m_gestorConexiones->booBAS_MEM(m_conexion, *fila, conjunto, *m_gestorObjetos).type() ==
                        core::VarType::Boolean;
                // A row the mapping could not convert (it has shown why) is
                // left out rather than listed with default values.
                if (convertida)
                    p_Datos.Add(valores);
                else
                    ok = false;
            });
            filas.Remove(1);
            eventos.Fila();
        }
    });
    return ok && !fallar.huboFallo();
}

Variant clsControladorGrid::CargarFlexGrid(QTableWidget *p_Grid, Coleccion &p_Datos,
                                           objects::clsgestorObjetos &p_GestorObjetos, const QString &p_strObjeto,
                                           const QString &p_strIdioma) {
    const QString title = QStringLiteral("Cargar Grid");
    if (!p_Grid) return {};
    // Each step on its own: a missing screen interface still leaves one
    // (blank) row per item, so data row k stands for item k, and headings.
    pasoConAviso(title, [&] {
        p_Grid->clearContents();
        // One row per item, made at once (rows added one by one would each
        // re-lay the grid out), and the blank data row a flex grid keeps.
        p_Grid->setRowCount(p_Datos.Count() + 1);
    });
    Coleccion propiedades;
    pasoConAviso(title, [&] { p_GestorObjetos.ObtenerListaPropiedades(p_strObjeto, propiedades); });
    std::shared_ptr<clsInterfazPantalla> iface;
    pasoConAviso(title, [&] {
        if (!m_gestorPantallas || !m_gestorObjetos) core::raiseError(core::errnum::ObjectNotSet);
        iface = m_gestorPantallas->Interfaces->Item(m_item).as<clsInterfazPantalla>();
        if (!iface) core::raiseError(core::errnum::TypeMismatch);
    });
    clsInterfazPantalla::CacheFilas vinculos;  // this fill's bindings, read once
    EventosEntreFilas eventos;
    for (int i = 1; i <= p_Datos.Count(); ++i) {
        pasoConAviso(title, [&] {
            // An item that cannot be shown keeps its (blank) row, so the rows
            // below still stand for their items.
            QStringList campos;
            if (iface) {
                Coleccion conjunto;
                conjunto.Add(p_Datos.Item(i), m_item);
                campos = iface->strMEM_GRID(conjunto, *m_gestorObjetos, m_gestorPantallas, p_strIdioma, vinculos)
                             .split(QChar(9));
            }
            for (int c = 0; c < campos.size() && c < p_Grid->columnCount(); ++c)
                ponerCelda(p_Grid, i - 1, c, campos[c]);
        });
        eventos.Fila();
    }
    std::shared_ptr<objects::clsDefinicionObjeto> definicion;
    pasoConAviso(title,
                 [&] { definicion = p_GestorObjetos.Objetos->Item(p_strObjeto).as<objects::clsDefinicionObjeto>(); });
    for (int k = 1; k <= propiedades.Count(); ++k)
        pasoConAviso(title, [&] {
            if (k - 1 >= p_Grid->columnCount()) core::raiseError(core::errnum::SubscriptOutOfRange);
            if (!p_Grid->horizontalHeaderItem(k - 1)) p_Grid->setHorizontalHeaderItem(k - 1, new QTableWidgetItem);
            p_Grid->horizontalHeaderItem(k - 1)->setText(
                definicion ? definicion->strDescripcion(propiedades.Item(k).toString(), p_strIdioma) : QString());
        });
    pasoConAviso(title, [&] {
        if (p_Grid->rowCount() > 1) p_Grid->removeRow(p_Grid->rowCount() - 1);
    });
    SeleccionarFilaGrid(p_Grid, 1);
    return {};
}

void clsControladorGrid::SeleccionarFilaGrid(QTableWidget *p_Grid, int32_t p_lngNum) {
    pasoSilencioso([&] {
        if (!p_Grid) return;
        const int r = p_lngNum - 1;
        if (r < 0 || r >= p_Grid->rowCount() || p_Grid->columnCount() == 0) return;
        // Selecting does not scroll, as in a flex grid: bringing the row into
        // view is the caller's choice (TopRow).
        const int top = p_Grid->verticalScrollBar()->value();
        const bool autoScroll = p_Grid->hasAutoScroll();
        p_Grid->setAutoScroll(false);
        p_Grid->clearSelection();
        p_Grid->setCurrentCell(r, 0, QItemSelectionModel::NoUpdate);
        p_Grid->setRangeSelected(QTableWidgetSelectionRange(r, 0, r, p_Grid->columnCount() - 1), true);
        p_Grid->setAutoScroll(autoScroll);
        p_Grid->verticalScrollBar()->setValue(top);
    });
}

int32_t clsControladorGrid::lngBuscarFilaSeleccion() const {
    const int n = m_camposSeleccion->Count();
    if (n == 0 || n != m_valoresSeleccion->Count()) return -1;
    for (int i = 1; i <= Datos->Count(); ++i) {
        try {
            const ColeccionPtr valores = Datos->Item(i).as<Coleccion>();
            bool igual = true;
            for (int j = 1; j <= n && igual; ++j)
                igual = mismoValor(m_valoresSeleccion->Item(j), valores->Item(m_camposSeleccion->Item(j).toLong()));
            if (igual) return i;
        } catch (const std::exception &) {
            // A row that lacks a selection column does not match.
        }
    }
    return -1;
}

void clsControladorGrid::HabilitarControlesDependientes(bool enabled) {
    for (const Variant &item : *m_controlesDependientes)
        pasoSilencioso([&] {
            const ColeccionPtr dependiente = item.as<Coleccion>();
            const QString nombre = B_Controles::nombreElemento(dependiente->Item("NOMBRE").toString(),
                                                               dependiente->Item("INDEX").toLong());
            if (auto *w = qobject_cast<QWidget *>(B_Controles::buscarControl(m_form, nombre))) w->setEnabled(enabled);
        });
}

Variant clsControladorGrid::ImprimirFlexGrid(const QString &p_strTitulo, const QString &p_strTitulo2,
                                             QTableWidget *p_Grid, Coleccion &p_Datos,
                                             objects::clsgestorObjetos &p_GestorObjetos, const QString &p_strObjeto,
                                             const QString &p_strIdioma, Coleccion &p_colTotales, bool p_booHorizontal,
                                             int32_t p_lngTama) {
    const QString title = QStringLiteral("Cargar Grid");
    namespace conv = conversions::FuncConversionYColecciones;
    int tama = p_lngTama;
    const QString tituloAplicacion = platform::applicationTitle();
    pasoConAviso(title, [&] {
        if (!vb::Trim(p_strTitulo).isEmpty())
            platform::setApplicationTitle(p_strTitulo);
        else if (!vb::Trim(p_strTitulo2).isEmpty())
            platform::setApplicationTitle(p_strTitulo2);
        device::currentLinePrinter().setDocumentName(platform::applicationTitle());
    });
    platform::OverrideCursor espera;
    pasoConAviso(title, [&] { device::currentLinePrinter().setOrientation(p_booHorizontal ? 2 : 1); });

    // Per property k (from 0 here): its column width in characters, how many
    // times it is totalled, its running total; then the lines to print.
    struct Columna {
        int32_t ancho = 0;
        int veces = 0;
        core::Currency total;
        bool visible = false;
        short alineacion = KMG_STR::kIzquierda;
    };
    std::vector<Columna> columnas;
    std::vector<QStringList> lineas;
    pasoConAviso(title, [&] {
        Coleccion propiedades;
        p_GestorObjetos.ObtenerListaPropiedades(p_strObjeto, propiedades);
        const auto definicion = p_GestorObjetos.Objetos->Item(p_strObjeto).as<objects::clsDefinicionObjeto>();
        QStringList cabecera;
        for (const Variant &p : propiedades) {
            const QString nombre = vb::UCase(vb::Trim(p.toString()));
            Columna col;
            col.ancho = p_GestorObjetos.lngNumero(p_strObjeto, p.toString());
            for (const Variant &t : p_colTotales)
                if (vb::UCase(vb::Trim(t.toString())) == nombre) ++col.veces;
            const int c = static_cast<int>(columnas.size());
            // A column the grid hides, or does not have, is not printed.
            col.visible = p_Grid && c < p_Grid->columnCount() && ColWidth(p_Grid, c) > 0;
            if (col.visible) col.alineacion = justificacion(ColAlignment(p_Grid, c));
            columnas.push_back(col);
            cabecera << (definicion ? definicion->strDescripcion(p.toString(), p_strIdioma) : QString());
        }
        lineas.push_back(cabecera);
    });
    for (const Variant &objeto : p_Datos)
        pasoConAviso(title, [&] {
            Coleccion conjunto;
            conjunto.Add(objeto, m_item);
            Coleccion textos;
            if (!m_gestorPantallas || !m_gestorObjetos) core::raiseError(core::errnum::ObjectNotSet);
            m_gestorPantallas->Interfaces->Item(m_item).as<clsInterfazPantalla>()->MEM_LIST(
                conjunto, *m_gestorObjetos, m_gestorPantallas, p_strIdioma, &textos);
            QStringList linea;
            for (const Variant &t : textos) linea << t.toString();
            for (size_t k = 0; k < columnas.size() && k < size_t(linea.size()); ++k) {
                Columna &col = columnas[k];
                col.ancho = std::max<int32_t>(col.ancho, static_cast<int32_t>(linea[k].size()));
                for (int v = 0; v < col.veces; ++v) col.total += conv::curPAN_MEM_Currency(linea[k], 2);
            }
            lineas.push_back(linea);
        });

    auto celdas = [&](const QStringList &textos) {
        QString out;
        for (size_t k = 0; k < columnas.size(); ++k)
            if (columnas[k].visible)
                out += u' ' + KMG_STR::strJustificar(k < size_t(textos.size()) ? textos[k] : QString(),
                                                     KMG_STR::kTipoTexto, columnas[k].alineacion, columnas[k].ancho);
        return out;
    };
    auto imprimir = [&](bool negrita, const QString &texto) { KMG_IMP::ImprimirCadena(negrita, texto, tama); };

    QString regla;
    pasoConAviso(title, [&] {
        const QString cabecera = celdas(lineas.empty() ? QStringList() : lineas.front());
        regla = QString(cabecera.size() + 10, u'-');
        const int ancho = static_cast<int>(regla.size());
        imprimir(true, regla);
        if (!p_strTitulo.isEmpty()) {
            imprimir(true, QString());
            imprimir(true, KMG_STR::strJustificar(vb::UCase(vb::Trim(p_strTitulo)), KMG_STR::kTipoTexto,
                                                  KMG_STR::kCentro, ancho));
            if (!p_strTitulo2.isEmpty()) {
                imprimir(true, QString());
                imprimir(true, KMG_STR::strJustificar(vb::UCase(vb::Trim(p_strTitulo2)), KMG_STR::kTipoTexto,
                                                      KMG_STR::kCentro, ancho));
            }
        }
        imprimir(true, QString());
        imprimir(true, QStringLiteral("     ") + cabecera);
        imprimir(true, regla);
        imprimir(true, QString());
    });
    for (size_t n = 1; n < lineas.size(); ++n)
        pasoConAviso(title, [&] {
            imprimir(false, KMG_STR::strJustificar(QString::number(n), KMG_STR::kTipoTexto, KMG_STR::kDerecha, 4) +
                                u'.' + celdas(lineas[n]));
        });
    if (p_Datos.Count() > 0 && p_colTotales.Count() > 0)
        pasoConAviso(title, [&] {
            QString totales;
            for (const Columna &col : columnas)
                if (col.visible)
                    totales += u' ' + KMG_STR::strJustificar(common::FuncConversionYColecciones::strMEM_PAN_Currency(
                                                                 col.total, true, 2, false),
                                                             KMG_STR::kTipoTexto, KMG_STR::kDerecha, col.ancho);
            imprimir(true, QString());
            imprimir(true, regla);
            imprimir(true, QStringLiteral("     ") + totales);
            imprimir(true, regla);
        });
    pasoSilencioso([&] { device::currentLinePrinter().endDocument(); });
    espera.restore();
    platform::setApplicationTitle(tituloAplicacion);
    return {};
}

}  // namespace screens
