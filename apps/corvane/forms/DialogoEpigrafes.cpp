#include "corvane/forms/DialogoEpigrafes.h"

#include "common/FailureBox.h"
#include "corvane/forms/Dibujos.h"
#include "corvane/forms/TeclasPantalla.h"

#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/RegistroComun.h"
#include "corvane/lib/TextoActividad.h"
#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsDeclaracion.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "platform/MessageBoxes.h"
#include "platform/OverrideCursor.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "validation/clsEpigrafes.h"
#include "validation/clsGestorValidar036.h"
#include "validation/clsGestorValidar037.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QStyle>

namespace corvane::forms {

namespace G = VarGlobal;
using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

namespace {

using objects::kDeclaracion;

}  // namespace

DialogoEpigrafes::DialogoEpigrafes(QWidget *parent) : QDialog(parent) {
    // Its close box acts as Cancel (see reject).
    VentanaDeTamanoFijo(*this);
}

void DialogoEpigrafes::Conectar() {
    m_txt->setMaxLength(40);
    // Every line is one line of the fixed-pitch font: the lists need not
    // measure each of the tariff's lines to lay them out or to scroll.
    m_lstSecciones->setUniformItemSizes(true);
    m_lstEpigrafes->setUniformItemSizes(true);
    m_txt->installEventFilter(this);
    for (QPushButton *boton : m_cmd) boton->setAutoDefault(false);
    connect(m_cmd[0], &QPushButton::clicked, this, &DialogoEpigrafes::Aceptar);
    connect(m_cmd[1], &QPushButton::clicked, this, &DialogoEpigrafes::Cancelar);
    connect(m_lstSecciones, &QListWidget::currentRowChanged, this, &DialogoEpigrafes::SeccionElegida);
    connect(m_lstEpigrafes, &QListWidget::currentRowChanged, this, &DialogoEpigrafes::EpigrafeElegido);
    connect(m_lstEpigrafes, &QListWidget::itemDoubleClicked, this, &DialogoEpigrafes::Aceptar);
    if (m_booFiltrarPegado) connect(m_txt, &QLineEdit::textEdited, this, &DialogoEpigrafes::TextoEditado);
}

void DialogoEpigrafes::showEvent(QShowEvent *event) {
    if (!m_booCargado) {
        m_booCargado = true;
        Cargar();
        OrdenDeLectura(this);
    }
    QDialog::showEvent(event);
}

void DialogoEpigrafes::DibujarEscudo(QLabel *p_Escudo, int p_intLado) { p_Escudo->setPixmap(pixEscudo(p_intLado)); }

void DialogoEpigrafes::EstiloTitulo(QLabel *p_Titulo) {
    p_Titulo->setStyleSheet(QStringLiteral("QLabel { color: white; background: #000080; font-size: 12pt; }"));
}

void DialogoEpigrafes::EstiloBanda(QLabel *p_Banda) {
    p_Banda->setStyleSheet(QStringLiteral("QLabel { background: #FFFFC0; font-weight: bold; }"));
}

QFont DialogoEpigrafes::FuenteLista() {
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(8.25);
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    return f;
}

void DialogoEpigrafes::AlinearCabeceras(const QList<CabeceraColumna> &p_Cabeceras) {
    // Where the list draws the first character of a line, in the heads'
    // parent: inside the list's frame, after the item's text margin.
    QWidget *padre = p_Cabeceras.isEmpty() ? nullptr : p_Cabeceras.first().cabecera->parentWidget();
    if (!padre) return;
    m_lstEpigrafes->ensurePolished();
    const int margen = m_lstEpigrafes->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_lstEpigrafes) + 1;
    const int inicio = m_lstEpigrafes->mapTo(padre, QPoint(m_lstEpigrafes->frameWidth() + margen, 0)).x();
    const QFontMetrics letra(m_lstEpigrafes->font());
    for (const CabeceraColumna &c : p_Cabeceras) {
        if (c.fuenteLista) c.cabecera->setFont(m_lstEpigrafes->font());
        c.cabecera->setIndent(0);
        c.cabecera->setMargin(0);
        c.cabecera->move(inicio + letra.horizontalAdvance(QString(c.columna, QLatin1Char(' '))), c.cabecera->y());
    }
}

QString DialogoEpigrafes::strTituloLargo(const Coleccion &p_Epigrafe) const {
    return p_Epigrafe.Item(strIdioma == u"E" ? QStringLiteral("EDES_LARGA") : QStringLiteral("CDES_LARGA"))
        .toString()
        .trimmed();
}

QString DialogoEpigrafes::strColumnaDescripcion(const QString &p_strTitulo) {
    const QString titulo = p_strTitulo.trimmed();
    if (titulo.size() <= kAnchoDescripcion) return titulo.leftJustified(kAnchoDescripcion, u' ');
    return titulo.left(kAnchoDescripcion - 3).trimmed().leftJustified(kAnchoDescripcion - 3, u' ') +
           QStringLiteral("...");
}

ColeccionPtr DialogoEpigrafes::colDeclaracion() const { return RegistroComun::objValor(*Datos, kDeclaracion); }

ColeccionPtr DialogoEpigrafes::colAlmacen() const {
    const ColeccionPtr tablas = m_strModelo == u"037" ? G::objValidador037->colTablas : G::objValidador036->colTablas;
    ColeccionPtr almacen = tablas->Item(QStringLiteral("EPIGRAFES")).as<Coleccion>();
    if (!almacen) core::raiseError(core::errnum::ObjectNotSet);
    return almacen;
}

void DialogoEpigrafes::InicializarPantalla() {
    common::pasoConAviso(QStringLiteral("Carga Formulario"), [&] {
        if (const Variant *def = G::objGestorPantallas->Definiciones->Find(objectName()))
            def->as<screens::clsDefinicionPantalla>()->booInicializarPantalla(this, strIdioma, false);
    });
}

void DialogoEpigrafes::LeerModelo() {
    common::pasoConAviso(QStringLiteral("Carga Formulario"), [&] {
        m_strModelo = RegistroComun::strTexto(kDeclaracion, QStringLiteral("MODELO"), *colDeclaracion());
    });
}

bool DialogoEpigrafes::CargarListadoSecciones() {
    const QString titulo = QStringLiteral("Error al cargar el listado de secciones");
    ColeccionPtr almacen;
    if (!common::pasoConAviso(titulo, [&] { almacen = colAlmacen(); })) return false;
    // A damaged section is shown and the others are still listed.
    bool booCorrecto = true;
    for (const Variant &v : *almacen) {
        booCorrecto &= common::pasoConAviso(titulo, [&] {
            const ColeccionPtr seccion = v.as<Coleccion>();
            if (!seccion) core::raiseError(core::errnum::TypeMismatch);
            const QString descripcion =
                seccion->Item(strIdioma == u"E" ? QStringLiteral("DESE") : QStringLiteral("DESC")).toString();
            m_lstSecciones->addItem(
                QStringLiteral(" %1  %2").arg(seccion->Item(QStringLiteral("NUM")).toLong()).arg(descripcion));
        });
    }
    return booCorrecto;
}

void DialogoEpigrafes::SeccionElegida() {
    const QString titulo = QStringLiteral("Seleccionar sección");
    common::pasoConAviso(titulo, [&] { CargarListadoEpigrafes(m_lstSecciones->currentRow() + 1); });
    common::pasoConAviso(titulo, [&] {
        const bool libre = booModelo036() && m_lstSecciones->currentRow() == 3 &&
                           G::objValidador036->booCasillaAfirmativa(QStringLiteral("SOL_NIF"), *colDeclaracion());
        m_lblTextoLibre->setVisible(libre);
        m_txt->setVisible(libre);
    });
    m_txt->setEnabled(false);
}

bool DialogoEpigrafes::CargarListadoEpigrafes(int p_intSeccion) {
    // Rebuilt only for another section.
    if (p_intSeccion == m_intSeccionListada) return true;
    platform::OverrideCursor espera;
    const bool correcto = common::pasoConAviso(QStringLiteral("Error al cargar el listado de epígrafes"), [&] {
        const QSignalBlocker bloqueo(m_lstEpigrafes);
        m_lstEpigrafes->clear();
        auto epigrafes = Coleccion::create();
        ListadoEpigrafesFiltrado(*epigrafes, p_intSeccion);
        for (const Variant &v : *epigrafes) {
            const ColeccionPtr e = v.as<Coleccion>();
            if (!e) core::raiseError(core::errnum::TypeMismatch);
            m_lstEpigrafes->addItem(strLineaEpigrafe(*e));
            // A title longer than its column is read whole in the line's tooltip.
            const QString titulo = strTituloLargo(*e);
            if (titulo.size() > kAnchoDescripcion)
                m_lstEpigrafes->item(m_lstEpigrafes->count() - 1)->setToolTip(titulo);
        }
        m_lstEpigrafes->setCurrentRow(-1);
    });
    if (correcto) m_intSeccionListada = p_intSeccion;
    return correcto;
}

void DialogoEpigrafes::ListadoEpigrafesFiltrado(Coleccion &p_Resultado, int p_intSeccion) const {
    common::pasoConAviso(QStringLiteral("ListadoEpigrafesFiltrado"), [&] {
        const ColeccionPtr seccion = colAlmacen()->Item(p_intSeccion).as<Coleccion>();
        if (!seccion) core::raiseError(core::errnum::TypeMismatch);
        const ColeccionPtr lista = seccion->Item(QStringLiteral("LISTA")).as<Coleccion>();
        if (!lista) core::raiseError(core::errnum::TypeMismatch);
        for (const Variant &v : *lista) {
            const ColeccionPtr e = v.as<Coleccion>();
            if (e && !booEpigrafeListado(*e)) continue;
            p_Resultado.Add(v);
        }
    });
}

bool DialogoEpigrafes::booFilaTextoLibre() const {
    // The other-activities heading is the last but one of its section.
    const int fila = m_lstEpigrafes->currentRow();
    return fila >= 0 && fila == m_lstEpigrafes->count() - 2;
}

void DialogoEpigrafes::EpigrafeElegido() {
    if (booFilaTextoLibre()) {
        m_txt->setEnabled(true);
    } else {
        m_txt->clear();
        m_txt->setEnabled(false);
    }
}

void DialogoEpigrafes::TextoEditado() {
    const QString admitido = TextoActividad::strTextoAdmitido(m_txt->text());
    if (admitido == m_txt->text()) return;
    const int cursor = m_txt->cursorPosition() - (m_txt->text().size() - admitido.size());
    m_txt->setText(admitido);
    m_txt->setCursorPosition(qMax(0, cursor));
}

void DialogoEpigrafes::SeleccionarGuardado(int32_t p_lngEpigrafe, const QString &p_strDescripcion) {
    if (p_lngEpigrafe <= 0) return;
    const int seccion = QString::number(p_lngEpigrafe).left(1).toInt();
    m_lstSecciones->setCurrentRow(seccion - 1);
    auto epigrafes = Coleccion::create();
    ListadoEpigrafesFiltrado(*epigrafes, seccion);
    for (int i = 1; i <= epigrafes->Count(); ++i) {
        const ColeccionPtr e = epigrafes->Item(i).as<Coleccion>();
        if (e && e->Item(QStringLiteral("NUM")).toLong() == p_lngEpigrafe) {
            m_lstEpigrafes->setCurrentRow(i - 1);
            if (p_lngEpigrafe == kOtrasActividades) m_txt->setText(p_strDescripcion);
            break;
        }
    }
}

void DialogoEpigrafes::Informar(int32_t p_lngMensaje, const QString &p_strTitulo) {
    platform::showBox(Corva_MAIN::strObtenerMensaje(QStringLiteral("PAN"), p_lngMensaje, strIdioma), p_strTitulo,
                      platform::Icon::Information);
}

void DialogoEpigrafes::Aceptar() {
    DatosGrabados.reset();
    bool cerrar = false;
    common::pasoConAviso(QStringLiteral("cmd_Click"), [&] {
        if (booModelo036() && m_lstSecciones->currentRow() == 1 && !G::objValidador036->booDeclarantePF(*Datos)) {
            Informar(43, m_lblSecciones->text());
            m_lstSecciones->setFocus();
            return;
        }
        if (m_lstSecciones->currentRow() < 0 || m_lstEpigrafes->currentRow() < 0) {
            Informar(11, m_lblTitulo->text());
            return;
        }
        if (booFilaTextoLibre() && !m_txt->isHidden() && vb::Trim(m_txt->text()).isEmpty()) {
            Informar(29, m_lblTitulo->text());
            m_txt->setFocus();
            return;
        }
        if (!booComprobarPropio()) return;
        booAceptar = true;
        auto epigrafes = Coleccion::create();
        ListadoEpigrafesFiltrado(*epigrafes, m_intSeccionListada);
        const ColeccionPtr elegido = epigrafes->Item(m_lstEpigrafes->currentRow() + 1).as<Coleccion>();
        if (!elegido) core::raiseError(core::errnum::TypeMismatch);
        lngEpigrafe = elegido->Item(QStringLiteral("NUM")).toLong();
        validation::clsEpigrafes lector;
        lector.strIdioma = strIdioma;
        lector.colEpigrafes(colAlmacen());
        if (lector.booPropiedadesEpigrafe(lngEpigrafe)) {
            strEpigrafe = lector.strDescripcion();
            strEpiPan = lector.strEpiPan();
        }
        if (booModelo036()) {
            if (!booGrabar036()) return;
            DatosGrabados = Datos;
        }
        cerrar = true;
    });
    if (cerrar) accept();
}

QString DialogoEpigrafes::strDescripcionElegida() const {
    return lngEpigrafe == kOtrasActividades && !m_txt->isHidden() ? vb::Trim(m_txt->text()) : strEpigrafe;
}

bool DialogoEpigrafes::booEscribirYGrabar(const QStringList &p_Propiedades, const std::function<bool()> &p_Escribir) {
    const ColeccionPtr declaracion = colDeclaracion();
    QList<Variant> antes;
    for (const QString &p : p_Propiedades) antes << declaracion->Item(p);
    if (p_Escribir() && clsDeclaracion().booMEM_BAS(*Datos, false, strIdioma)) return true;
    for (int i = 0; i < antes.size(); ++i)
        G::objGestorObjetos->booAsignarValor(kDeclaracion, p_Propiedades[i], antes[i], *declaracion);
    return false;
}

void DialogoEpigrafes::Cancelar() {
    DatosGrabados.reset();
    QDialog::reject();
}

void DialogoEpigrafes::reject() { Cancelar(); }

bool DialogoEpigrafes::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_txt) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        m_txt->setStyleSheet(QStringLiteral("QLineEdit { background: blue; color: white; }"));
        QMetaObject::invokeMethod(m_txt, &QLineEdit::selectAll, Qt::QueuedConnection);
        break;
    case QEvent::FocusOut:
        m_txt->deselect();
        if (m_booCursorAlInicioAlSalir) m_txt->setCursorPosition(0);
        m_txt->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; }"));
        break;
    case QEvent::KeyPress: {
        // The keys follow the rule of the description.
        auto *tecla = static_cast<QKeyEvent *>(event);
        if (m_booEnterIgnorado && (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter)) return true;
        const QString texto = tecla->text();
        if (texto.size() != 1 || texto[0].unicode() == 8 || texto[0].unicode() == 9) break;
        const QChar admitida = TextoActividad::chrTeclaAdmitida(texto[0]);
        if (admitida.isNull()) return true;
        if (admitida != texto[0]) {
            m_txt->insert(QString(admitida));
            return true;
        }
        break;
    }
    default: break;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace corvane::forms
