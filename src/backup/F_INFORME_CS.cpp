/*
 * Shows what a backup holds and asks the user to accept or refuse it. The constructor lays out
 * empty controls; the first show runs Form_Load, which takes captions and columns from the program
 * database, then the filer and the declarants from the extracted database, and last the counts of
 * the documents. Those steps may move controls and enlarge the window, so the layout keeper is
 * started after them. The parameters have to be set before the window is shown, as
 * ClsLLamarInforme does, and the answer is left in booAceptar.
 */
#include "backup/F_INFORME_CS.h"

#include "backup/BaseNoFiable.h"
#include "common/FailureBox.h"
#include "core/Vb.h"
#include "database/KMG_BAS.h"
#include "platform/MessageBoxes.h"
#include "screens/Twips.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>

namespace backup {

namespace {

using screens::kTwipsPorPixel;
using screens::px;
using screens::twips;

// Positions are in twips. Without a width the control takes the size its content asks for, as the
// captions do; a caller that gives a width must give the height too.
void situar(QWidget *w, int left, int top, int width = -1, int height = -1) {
    if (width < 0) {
        w->move(px(left), px(top));
        w->adjustSize();
    } else {
        w->setGeometry(twips(left, top, width, height));
    }
}

// The parent owns the widget, so nothing here deletes it. Value labels such as LblDato_0 get no
// tag.
template <class W>
W *crear(QWidget *parent, const QString &nombre, const QString &tag = {}) {
    auto *w = new W(parent);
    w->setObjectName(nombre);
    if (!tag.isEmpty()) asignarTag(w, tag);
    return w;
}

// Each text serves twice: as the key looked up in colConsultas and as the name of the stored query
// in the extracted database.
const QString kDeclarantes = QStringLiteral("RESUMEN_DECLARANTES");
const QString kPresentador = QStringLiteral("RESUMEN_PRESENTADOR");

}  // namespace

F_INFORME_CS::F_INFORME_CS(QWidget *parent) : QDialog(parent), m_controles(QStringLiteral("Trimbal_GESCS")) {
    setObjectName(QStringLiteral("F_INFORME_CS"));
    asignarTag(this, QStringLiteral("M_CAPTION"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(px(7365), px(6135));
    // The caller has not set strIdioma yet, so this is still the default "C"; Form_Load assigns
    // the language again.
    objGestorMensajes.strIdioma = strIdioma;
    m_lista.strNombre = QStringLiteral("LtCS");

    m_lbl[0] = crear<QLabel>(this, QStringLiteral("Lbl_0"), QStringLiteral("M_COPIA_SEGURIDAD"));
    situar(m_lbl[0], 405, 225);
    m_lblDato[0] = crear<QLabel>(this, QStringLiteral("LblDato_0"));
    situar(m_lblDato[0], 2520, 225, 4650, 210);
    m_lbl[1] = crear<QLabel>(this, QStringLiteral("Lbl_1"), QStringLiteral("M_FECHA"));
    situar(m_lbl[1], 390, 525);
    m_lblDato[1] = crear<QLabel>(this, QStringLiteral("LblDato_1"));
    situar(m_lblDato[1], 2520, 525, 4650, 210);
    m_fra = crear<QGroupBox>(this, QStringLiteral("Fra_0"), QStringLiteral("M_DATOS_INTERNOS"));
    // Tall enough for the count below the list to stay off the frame's line.
    situar(m_fra, 30, 930, 7275, 4650);
    // The filer's row stands above the summary caption (375 against 705), so that
    // booCargarPresentador can close the gap when there is no filer.
    m_lbl[3] = crear<QLabel>(m_fra, QStringLiteral("Lbl_3"), QStringLiteral("M_DATOS_PRESENTADOR"));
    situar(m_lbl[3], 240, 375);
    m_lblDato[2] = crear<QLabel>(m_fra, QStringLiteral("LblDato_2"));
    situar(m_lblDato[2], 2505, 360, 4620, 210);
    m_lbl[2] = crear<QLabel>(m_fra, QStringLiteral("Lbl_2"), QStringLiteral("M_RESUMEN"));
    situar(m_lbl[2], 240, 705);
    m_ltcs = crear<QTreeWidget>(m_fra, QStringLiteral("LtCS"));
    // The list ends at 990 + 3330 = 4320, just above the count's caption at 4350.
    situar(m_ltcs, 165, 990, 7020, 3330);
    m_lbl[4] = crear<QLabel>(m_fra, QStringLiteral("Lbl_4"), QStringLiteral("M_NUM"));
    situar(m_lbl[4], 180, 4350);
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = crear<QPushButton>(this, QStringLiteral("Cmd_%1").arg(i),
                                      i == 0 ? QStringLiteral("M_ACEPTAR") : QStringLiteral("M_CANCELAR"));
        situar(m_cmd[i], i == 0 ? 4380 : 5670, 5640, 1260, 405);
        // The index is captured by value: the loop variable is gone by the time a button is
        // clicked.
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { Cmd_Click(i); });
    }
    // Under the frame, on a row of its own above the buttons (made when it
    // is shown): what of the user's own documents comes back too.
    m_lblDocumentos = crear<QLabel>(this, QStringLiteral("LblDocumentos"));
    // Has the same top as the buttons, 5640, while hidden; MostrarDocumentos moves the buttons
    // down before showing it.
    situar(m_lblDocumentos, 405, 5640, 6555, 405);
    m_lblDocumentos->setWordWrap(true);
    m_lblDocumentos->hide();
    // A label does not paint a background of its own by default; with these roles the values look
    // like the content of a field.
    for (QLabel *dato : m_lblDato) {
        dato->setAutoFillBackground(true);
        dato->setBackgroundRole(QPalette::Base);
        dato->setForegroundRole(QPalette::Text);
    }
}

void F_INFORME_CS::showEvent(QShowEvent *event) {
    // Loading comes before the base class handles the event, so the window appears with its texts
    // and final size. Showing it again loads nothing.
    if (!m_cargado) Form_Load();
    QDialog::showEvent(event);
}

void F_INFORME_CS::Form_Load() {
    if (m_cargado) return;
    // Set before the work starts, so that a second call returns at once even if it comes while the
    // first is still loading.
    m_cargado = true;
    BooActivo = true;
    objGestorMensajes.strIdioma = strIdioma;
    // Measured before booCargarPresentador can move the list: 990 - 705 = 285 twips, apart from
    // rounding to pixels.
    m_intSeparacion = (m_ltcs->y() - m_lbl[2]->y()) * kTwipsPorPixel;
    // Has to run before CargarMensajes, because it loads the table the captions are taken from.
    booInicializarInforme();
    objGestorMensajes.CargarMensajes(this, QStringLiteral("M_CAPTION"));
    // The constructor sized these labels before they had their captions.
    for (QLabel *l : m_lbl) l->adjustSize();
    // An error while reading the extracted database is shown and ends this step alone; the
    // documents and the layout below are still dealt with.
    common::pasoConAviso(QStringLiteral("Form Load"), [&] {
        BaseNoFiable base(strBDE, false);
        booCargarPresentador(base.db());
        base.reiniciarLimite();
        booCargarDeclaraciones(base.db());
    });
    MostrarDocumentos();
    // The keeper starts from the controls as they stand now. A step that moves or resizes one
    // while loading belongs above this line.
    m_controles.InicializarFormularioNormal(this);
    m_controles.AsignarControlAdaptable(m_fra, true, true, false, false, 1, 1);
    m_controles.AsignarControlAdaptable(m_ltcs, true, true, false, false, 1, 1);
    m_controles.AsignarControlAdaptable(m_cmd[0], false, false, false, true, 1, 1);
    m_controles.AsignarControlAdaptable(m_cmd[1], false, false, false, true, 1, 1);
    // The count sits under the list and follows the bottom edge; the other
    // captions stand beside values that do not move.
    m_controles.AsignarControlAdaptable(m_lbl[4], false, false, false, true, 1, 1);
    m_controles.AsignarControlAdaptable(m_lblDocumentos, false, false, false, true, 1, 1);
    // Until now resizeEvent has left the keeper out, since the resizes made while loading came
    // before it had a base to work from.
    m_disenado = true;
}

// Prepares the messages and the list from the program database. If that cannot be opened, the list
// is left without columns; if the messages or the columns fail, the list is still connected with
// the columns that were read, and the result is false.
bool F_INFORME_CS::booInicializarInforme() {
    bool ok = true;
    database::DatabasePtr db;
    const bool abierta = common::pasoConAviso(QStringLiteral("booInicializarInforme"), [&] {
        db = database::Database::Open(strBDL, database::Database::OpenOptions{false, true, false});
    });
    if (!abierta) return false;
    // With the default strNombre this is COPIASEGURIDAD_MENSAJES, and the columns come from
    // COPIASEGURIDAD_CAMPOS.
    objGestorMensajes.strTabla = strNombre + QStringLiteral("_MENSAJES");
    objGestorMensajes.strIdioma = strIdioma;
    objGestorMensajes.strCampoCas = QStringLiteral("DES_CAS");
    objGestorMensajes.strCampoEus = QStringLiteral("DES_EUS");
    if (!objGestorMensajes.booCargar(db))
        ok = false;
    else if (!booCargarCamposInforme(db))
        ok = false;
    m_lista.strFicheroConfiguracion = strConfiguracion;
    m_lista.Conectar(m_ltcs, true, false);
    for (const core::Variant &v : *m_campos) {
        const auto campo = v.as<clsCampoConsulta>();
        m_lista.booAgregarColumna(campo->strTitulo, -1, campo->lngColAlignment(), true);
    }
    db->Close();
    QString fichero;
    // The saved column widths need columns to apply to, so this follows the loop that adds them.
    m_lista.CargarConfiguracion(fichero);
    return ok;
}

// Fills m_campos in the order of ORDEN, which becomes the order of the list's columns. A row that
// cannot be read, or whose name is already in the collection, is left out and makes the result
// false, but the rows after it are still loaded.
bool F_INFORME_CS::booCargarCamposInforme(database::DatabasePtr &db) {
    core::Coleccion filas;
    const QString sql = QStringLiteral("SELECT * FROM ") +
                        database::bracketName(strNombre + QStringLiteral("_CAMPOS")) +
                        QStringLiteral(" ORDER BY ORDEN");
    if (!database::KMG_BAS::booBAS_CargarColeccion(db, filas, sql, 0)) return false;
    bool ok = true;
    for (const core::Variant &v : filas) {
        auto campo = std::make_shared<clsCampoConsulta>();
        campo->strIdioma = strIdioma;
        if (!campo->booCargar(*v.as<core::Coleccion>())) {
            ok = false;
            continue;
        }
        if (!common::pasoConAviso(QStringLiteral("booCargarCamposInforme"),
                                  [&] { m_campos->Add(core::Variant(campo), campo->strNombre); }))
            ok = false;
    }
    return ok;
}

// Gives the name back when the caller registered that query, else an empty string, which the
// loaders take as "not to be run".
QString F_INFORME_CS::strConsulta(const QString &nombre) const {
    if (colConsultas && colConsultas->Contains(nombre)) return nombre;
    return {};
}

bool F_INFORME_CS::booCargarPresentador(database::DatabasePtr &db) {
    bool ok = false;
    core::Coleccion filas;
    const QString consulta = vb::Trim(strConsulta(kPresentador));
    if (!consulta.isEmpty())
        ok = database::KMG_BAS::booBAS_CargarColeccion(
            db, filas, QStringLiteral("SELECT * FROM ") + database::bracketName(consulta), kMaxFilasNoFiables);
    // A query that was not registered and one that failed end alike: the filer's row is hidden and
    // the summary and the list move up into its place. In twips the list goes from 990 to 375 +
    // 285 = 660 and grows from 3330 to 3615, so it ends at 4275, still above the count.
    if (!ok) {
        m_lblDato[2]->hide();
        m_lbl[3]->hide();
        m_lbl[2]->move(m_lbl[2]->x(), m_lbl[3]->y());
        const int separacion = px(m_intSeparacion);
        m_ltcs->setGeometry(m_ltcs->x(), m_lbl[3]->y() + separacion, m_ltcs->width(), m_ltcs->height() + separacion);
        return false;
    }
    // Items count from 1, and a missing column gives an empty text. With several rows the last one
    // stays in the box.
    for (const core::Variant &v : filas) {
        const auto fila = v.as<core::Coleccion>();
        const QString primero = fila->Count() >= 1 ? fila->Item(1).toString() : QString();
        const QString segundo = fila->Count() >= 2 ? fila->Item(2).toString() : QString();
        m_lblDato[2]->setText(primero + QStringLiteral("  ") + segundo);
    }
    return true;
}

bool F_INFORME_CS::booCargarDeclaraciones(database::DatabasePtr &db) {
    const QString consulta = vb::Trim(strConsulta(kDeclarantes));
    // Unlike the filer's query this one is required, so its absence is told to the user.
    if (consulta.isEmpty()) {
        platform::showBox(QStringLiteral("Falta la Consulta RESUMEN_DECLARANTES en la base de Datos"));
        return false;
    }
    core::Coleccion filas;
    if (!database::KMG_BAS::booBAS_CargarColeccion(
            db, filas, QStringLiteral("SELECT * FROM ") + database::bracketName(consulta), kMaxFilasNoFiables))
        return false;
    // Path, date and count are filled in once the declarants have been read, so a failed query
    // leaves them as they were.
    MostrarRutaEntera();
    const QFileInfo info(strRutaCs);
    if (info.exists()) m_lblDato[1]->setText(strFechaCopia(info.lastModified(), strIdioma));
    // The number is added to the caption already there, so the captions must be loaded first, and
    // a second run would add a second number.
    m_lbl[4]->setText(m_lbl[4]->text() + u' ' + QString::number(filas.Count()));
    m_lbl[4]->adjustSize();
    for (const core::Variant &v : filas) m_lista.booAgregarFila(*v.as<core::Coleccion>(), QString(), -1);
    // Every name shows whole: a column is at least as wide as its widest
    // entry and its title, and keeps a wider width the user saved.
    for (int col = 0; col < m_ltcs->columnCount(); ++col) {
        // Read before the resize overwrites it. A saved width of 200 stays when the content needs
        // 150; a saved 80 becomes 150.
        const int guardado = m_ltcs->columnWidth(col);
        m_ltcs->resizeColumnToContents(col);
        if (m_ltcs->columnWidth(col) < guardado) m_ltcs->setColumnWidth(col, guardado);
    }
    return true;
}

void F_INFORME_CS::MostrarRutaEntera() {
    // The backup's whole path: the window grows by what its box lacks (up
    // to the screen's width), the path and date boxes with it; a path wider
    // still is elided in the middle, whole in its tooltip.
    QLabel *ruta = m_lblDato[0];
    const int necesita = ruta->fontMetrics().horizontalAdvance(strRutaCs) + 4;
    // With a box of 300 pixels and a path that needs 500, the window should grow by 200. If the
    // screen has room for 120 more, the box ends at 420 and the path is elided; zero or less means
    // no growth.
    int crecer = necesita - ruta->width();
    if (const QScreen *pantalla = screen()) crecer = qMin(crecer, pantalla->availableGeometry().width() - width());
    if (crecer > 0) {
        // Both widths are taken before the resize, the frame's to tell afterwards whether the
        // resize has already stretched it.
        const int ancho = ruta->width() + crecer, marco = m_fra->width();
        resize(width() + crecer, height());
        for (QLabel *dato : {m_lblDato[0], m_lblDato[1]}) dato->resize(qMax(dato->width(), ancho), dato->height());
        // The frame, its list and the buttons follow, where the window's saved
        // design did not already move them.
        if (m_fra->width() == marco) {
            // The list is a child of the frame, so widening both by the same amount keeps its
            // right margin.
            for (QWidget *w : {static_cast<QWidget *>(m_fra), static_cast<QWidget *>(m_ltcs)})
                w->resize(w->width() + crecer, w->height());
            for (QPushButton *b : m_cmd) b->move(b->x() + crecer, b->y());
        }
    }
    // Compared with the width the box has now, after any growth. The 4 pixels added to the need
    // above are taken off again when eliding.
    const bool entera = necesita <= ruta->width();
    ruta->setText(entera ? strRutaCs : ruta->fontMetrics().elidedText(strRutaCs, Qt::ElideMiddle, ruta->width() - 4));
    ruta->setToolTip(entera ? QString() : strRutaCs);
}

void F_INFORME_CS::Cmd_Click(int index) {
    BooActivo = false;
    // Set before accept() ends the modal loop, because ClsLLamarInforme reads this member and not
    // the result of exec().
    if (index == 0) booAceptar = true;
    if (index == 0)
        accept();
    else
        reject();
}

void F_INFORME_CS::done(int r) {
    // Any way of closing ends the wait; only the accept button accepts.
    BooActivo = false;
    QString fichero;
    // Reached by both buttons and by the window's close button, so the list's configuration is
    // saved on a refusal too.
    m_lista.GuardarConfiguracion(fichero);
    QDialog::done(r);
}

void F_INFORME_CS::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    if (m_disenado) m_controles.Resize(this);
}

QString F_INFORME_CS::strFechaCopia(const QDateTime &p_Fecha, const QString &p_strIdioma) {
    // The month by name, as each language writes a date in running text:
    // "27 de diciembre de 2026", "2026ko abenduaren 27a".
    const QDate dia = p_Fecha.date();
    // Also keeps the month within 1 to 12 for the table below.
    if (!dia.isValid()) return {};
    const QString hora = p_Fecha.time().toString(QStringLiteral("HH:mm"));
    if (p_strIdioma.trimmed().toUpper() == u"E") {
        static const char *const kMesesGenitivo[] = {"urtarrilaren", "otsailaren", "martxoaren", "apirilaren",
                                                     "maiatzaren",   "ekainaren",  "uztailaren", "abuztuaren",
                                                     "irailaren",    "urriaren",   "azaroaren",  "abenduaren"};
        // Each arg fills the lowest marker left, so the order is year, month, day, time: "2026ko
        // abenduaren 27a, 18:05".
        return QStringLiteral("%1ko %2 %3a, %4")
            .arg(dia.year())
            .arg(QLatin1String(kMesesGenitivo[dia.month() - 1]))
            .arg(dia.day())
            .arg(hora);
    }
    // The locale is fixed, so the month is in Spanish whatever the system's language. The quotes
    // keep the "d" of "de" from being read as the day.
    return QLocale(QLocale::Spanish, QLocale::Spain).toString(dia, QStringLiteral("d 'de' MMMM 'de' yyyy")) +
           QStringLiteral(", ") + hora;
}

// --- ClsLLamarInforme ---

bool ClsLLamarInforme::booAgregarConsultas(const QString &p_strNombreConsultas) {
    // The name is its own key: that makes a repeated one fail, and lets strConsulta find it.
    return common::pasoConAviso(QStringLiteral("booAgregarConsultas"),
                                [&] { m_colConsultas->Add(p_strNombreConsultas, p_strNombreConsultas); });
}

// How many replies to requirements, rectifications and appeals the
// backup's documents' database holds; when it cannot be counted, that the
// backup holds them all the same.
void F_INFORME_CS::MostrarDocumentos() {
    // Without a documents' database the label stays hidden and the buttons keep their place.
    if (strBDD.isEmpty()) return;
    QStringList cuentas;
    try {
        BaseNoFiable base(strBDD, false);
        for (const char *tabla : {"REQUERIMIENTO", "RECTIFICACION", "RECURSO"}) {
            database::Recordset rs = base.db()->OpenRecordset(QStringLiteral("SELECT COUNT(*) FROM ") +
                                                              database::bracketName(QLatin1String(tabla)));
            cuentas << (rs.EOF_() ? QStringLiteral("0") : rs.text(0));
        }
    } catch (const std::exception &) {
        // Drops counts already made, so that the text with figures is chosen when all three tables
        // were counted and not after two.
        cuentas.clear();
    }
    QString texto = objGestorMensajes.strMensaje(cuentas.size() == 3 ? QStringLiteral("M_DOCUMENTOS")
                                                                     : QStringLiteral("M_DOCUMENTOS_SIN_CUENTA"));
    // Fills the markers in the order the tables were counted; without counts the text stays as it
    // is.
    for (const QString &n : cuentas) texto = texto.arg(n);
    m_lblDocumentos->setText(texto);
    // As tall as its wrapped text; the buttons and the window's bottom edge
    // move down by that row.
    const int alto = m_lblDocumentos->heightForWidth(m_lblDocumentos->width());
    m_lblDocumentos->resize(m_lblDocumentos->width(), alto);
    const int fila = alto + px(120);
    for (QPushButton *boton : m_cmd) boton->move(boton->x(), boton->y() + fila);
    resize(width(), height() + fila);
    m_lblDocumentos->show();
}

// The window lives for this call alone, and the answer is copied out before it goes. It works with
// the same collection of queries, and booAceptar is overwritten at each call.
void ClsLLamarInforme::MostrarFormularioInforme() {
    F_INFORME_CS informe;
    informe.strBDE = strBDE;
    informe.strBDD = strBDD;
    informe.strBDL = strBDL;
    informe.strConfiguracion = strConfiguracion;
    informe.strRutaCs = strRutaCs;
    informe.strIdioma = strIdioma;
    informe.colConsultas = m_colConsultas;
    informe.exec();
    booAceptar = informe.booAceptar;
}

}  // namespace backup
