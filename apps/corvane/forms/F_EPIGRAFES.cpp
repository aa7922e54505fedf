#include "corvane/forms/F_EPIGRAFES.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/RegistroComun.h"
#include "corvane/lib/TextoActividad.h"
#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsDeclaracion.h"
#include "objects/clsgestorObjetos.h"
#include "platform/MessageBoxes.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "validation/clsEpigrafes.h"
#include "validation/clsGestorValidar036.h"
#include "validation/clsGestorValidar037.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

namespace corvane::forms {

namespace G = VarGlobal;
using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

namespace {

constexpr int px(int twips) { return twips / 15; }
constexpr int32_t kOtrasActividades = 490000;

// Run-time errors of a step go to its box and the procedure goes on.
template <class F>
bool paso(const QString &titulo, F &&f) {
    try {
        f();
        return true;
    } catch (const std::exception &e) {
        common::showFailureBox(e, titulo);
        return false;
    }
}

QFont fuenteFija() {
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(8.25);
    f.setStyleHint(QFont::Monospace);
    f.setFixedPitch(true);
    return f;
}

QLabel *etiqueta(QWidget *padre, const QString &nombre, const QString &texto, int x, int y, int w, int h) {
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setGeometry(px(x), px(y), px(w), px(h));
    return l;
}

}  // namespace

F_EPIGRAFES::F_EPIGRAFES(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("F_EPIGRAFES"));
    setWindowTitle(QStringLiteral("Actividades_"));
    setFixedSize(px(11400), px(7900));
    auto *escudo = etiqueta(this, QStringLiteral("imgEscudo"), {}, 120, 60, 600, 600);
    escudo->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(32, 32));
    m_lblTitulo = etiqueta(this, QStringLiteral("lblTitulo_0"), QStringLiteral("Actividades_"), 840, 180, 9000, 300);
    QFont negrita = m_lblTitulo->font();
    negrita.setBold(true);
    m_lblTitulo->setFont(negrita);

    m_lblDat[0] = etiqueta(this, QStringLiteral("lblDat_0"), QStringLiteral("Secciones_"), 120, 720, 11160, 255);
    m_lstSecciones = new QListWidget(this);
    m_lstSecciones->setObjectName(QStringLiteral("lstSecciones"));
    m_lstSecciones->setGeometry(px(120), px(980), px(11160), px(1500));
    m_lstSecciones->setFont(fuenteFija());

    m_lblDat[1] = etiqueta(this, QStringLiteral("lblDat_1"), QStringLiteral("Epigrafes_"), 120, 2580, 11160, 255);
    etiqueta(this, QStringLiteral("lblCabecera_0"), QStringLiteral("Epígrafe_"), 120, 2860, 1000, 255);
    etiqueta(this, QStringLiteral("lblCabecera_1"), QStringLiteral("Descripción_"), 1200, 2860, 8000, 255);
    etiqueta(this, QStringLiteral("lblCabecera_2"), QStringLiteral("E.M.    R.S. "), 9800, 2860, 1400, 255);
    m_lstEpigrafes = new QListWidget(this);
    m_lstEpigrafes->setObjectName(QStringLiteral("lstEpigrafes"));
    m_lstEpigrafes->setGeometry(px(120), px(3120), px(11160), px(2600));
    m_lstEpigrafes->setFont(fuenteFija());
    m_lblDat[2] = etiqueta(this, QStringLiteral("lblDat_2"), QStringLiteral("E.M.: Estimación Objetiva Módulos_"), 120,
                           5760, 5500, 255);
    m_lblDat[3] =
        etiqueta(this, QStringLiteral("lblDat_3"), QStringLiteral("R.S.: Régimen Simplificado_"), 5760, 5760, 5500, 255);

    m_lbl1 = etiqueta(this, QStringLiteral("lbl_1"),
                      QStringLiteral("Si su actividad no está en la lista, seleccione OTRAS ACTIVIDADES y rellene aquí "
                                     "la descripción:_"),
                      120, 6100, 11160, 255);
    m_txt = new QLineEdit(this);
    m_txt->setObjectName(QStringLiteral("txt_0"));
    m_txt->setGeometry(px(120), px(6380), px(6000), px(315));
    m_txt->setMaxLength(40);
    m_txt->installEventFilter(this);

    const char *captions[] = {"&Aceptar_", "&Cancelar_"};
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        m_cmd[i]->setObjectName(QStringLiteral("cmd_%1").arg(i));
        m_cmd[i]->setGeometry(px(8400 + i * 1450), px(7300), px(1400), px(400));
        m_cmd[i]->setAutoDefault(false);
    }
    connect(m_cmd[0], &QPushButton::clicked, this, &F_EPIGRAFES::Aceptar);
    connect(m_cmd[1], &QPushButton::clicked, this, &F_EPIGRAFES::Cancelar);
    connect(m_lstSecciones, &QListWidget::currentRowChanged, this, &F_EPIGRAFES::SeccionElegida);
    connect(m_lstEpigrafes, &QListWidget::currentRowChanged, this, &F_EPIGRAFES::EpigrafeElegido);
    connect(m_lstEpigrafes, &QListWidget::itemDoubleClicked, this, &F_EPIGRAFES::Aceptar);
}

void F_EPIGRAFES::showEvent(QShowEvent *event) {
    if (!m_booCargado) {
        m_booCargado = true;
        Cargar();
    }
    QDialog::showEvent(event);
}

ColeccionPtr F_EPIGRAFES::colDeclaracion() const { return RegistroComun::objValor(*Datos, QStringLiteral("DECLARACION")); }

ColeccionPtr F_EPIGRAFES::colAlmacen() const {
    const ColeccionPtr tablas =
        m_strModelo == u"037" ? G::objValidador037->colTablas : G::objValidador036->colTablas;
    ColeccionPtr almacen = tablas->Item(QStringLiteral("EPIGRAFES")).as<Coleccion>();
    if (!almacen) core::raiseError(core::errnum::ObjectNotSet);
    return almacen;
}

void F_EPIGRAFES::Cargar() {
    const QString titulo = QStringLiteral("Carga Formulario");
    paso(titulo, [&] {
        if (const Variant *def = G::objGestorPantallas->Definiciones->Find(QStringLiteral("F_EPIGRAFES")))
            def->as<screens::clsDefinicionPantalla>()->booInicializarPantalla(this, strIdioma, false);
    });
    paso(titulo, [&] {
        m_strModelo = RegistroComun::strTexto(QStringLiteral("DECLARACION"), QStringLiteral("MODELO"), *colDeclaracion());
    });
    paso(titulo, [&] {
        if (CargarListadoSecciones() && m_lstSecciones->count() > 0) m_lstSecciones->setCurrentRow(0);
    });
    paso(titulo, [&] { MEM_PAN(); });
}

bool F_EPIGRAFES::CargarListadoSecciones() {
    const QString titulo = QStringLiteral("Error al cargar el listado de secciones");
    bool booCorrecto = true;
    ColeccionPtr almacen;
    if (!paso(titulo, [&] { almacen = colAlmacen(); })) return false;
    for (const Variant &v : *almacen) {
        booCorrecto &= paso(titulo, [&] {
            const ColeccionPtr seccion = v.as<Coleccion>();
            if (!seccion) core::raiseError(core::errnum::TypeMismatch);
            const QString descripcion =
                seccion->Item(strIdioma == u"E" ? QStringLiteral("DESE") : QStringLiteral("DESC")).toString();
            m_lstSecciones->addItem(QStringLiteral(" %1  %2").arg(seccion->Item(QStringLiteral("NUM")).toLong()).arg(descripcion));
        });
    }
    return booCorrecto;
}

void F_EPIGRAFES::SeccionElegida() {
    const QString titulo = QStringLiteral("Seleccionar sección");
    paso(titulo, [&] { CargarListadoEpigrafes(m_lstSecciones->currentRow() + 1); });
    paso(titulo, [&] {
        const bool libre = m_strModelo == u"036" && m_lstSecciones->currentRow() == 3 &&
                           G::objValidador036->booCasillaAfirmativa(QStringLiteral("SOL_NIF"), *colDeclaracion());
        m_lbl1->setVisible(libre);
        m_txt->setVisible(libre);
    });
    m_txt->setEnabled(false);
}

bool F_EPIGRAFES::CargarListadoEpigrafes(int p_intSeccion) {
    if (p_intSeccion == m_intSeccionListada) return true;
    const QString titulo = QStringLiteral("Error al cargar el listado de epígrafes");
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool correcto = paso(titulo, [&] {
        const QSignalBlocker bloqueo(m_lstEpigrafes);
        m_lstEpigrafes->clear();
        auto epigrafes = Coleccion::create();
        ListadoEpigrafesFiltrado(*epigrafes, p_intSeccion);
        const bool vasco = strIdioma == u"E";
        for (const Variant &v : *epigrafes) {
            const ColeccionPtr e = v.as<Coleccion>();
            if (!e) core::raiseError(core::errnum::TypeMismatch);
            m_lstEpigrafes->addItem(
                e->Item(QStringLiteral("NUM_PAN")).toString() + QStringLiteral("  ") +
                TextoActividad::strAjustar(
                    e->Item(vasco ? QStringLiteral("EDES_LARGA") : QStringLiteral("CDES_LARGA")).toString(), 70) +
                QStringLiteral("  ") + TextoActividad::strAjustar(e->Item(QStringLiteral("REN_MOD")).toString(), 5) +
                TextoActividad::strAjustar(e->Item(QStringLiteral("IVA_SIM")).toString(), 5));
        }
        m_lstEpigrafes->setCurrentRow(-1);
    });
    if (correcto) m_intSeccionListada = p_intSeccion;
    QApplication::restoreOverrideCursor();
    return correcto;
}

void F_EPIGRAFES::ListadoEpigrafesFiltrado(Coleccion &p_Resultado, int p_intSeccion) const {
    paso(QStringLiteral("ListadoEpigrafesFiltrado"), [&] {
        const ColeccionPtr seccion = colAlmacen()->Item(p_intSeccion).as<Coleccion>();
        if (!seccion) core::raiseError(core::errnum::TypeMismatch);
        const ColeccionPtr lista = seccion->Item(QStringLiteral("LISTA")).as<Coleccion>();
        if (!lista) core::raiseError(core::errnum::TypeMismatch);
        for (const Variant &e : *lista) p_Resultado.Add(e);
    });
}

bool F_EPIGRAFES::booFilaTextoLibre() const {
    const int fila = m_lstEpigrafes->currentRow();
    return fila >= 0 && fila == m_lstEpigrafes->count() - 2;
}

void F_EPIGRAFES::EpigrafeElegido() {
    try {
        if (booFilaTextoLibre()) {
            m_txt->setEnabled(true);
        } else {
            m_txt->clear();
            m_txt->setEnabled(false);
        }
    } catch (const std::exception &) {
    }
}

void F_EPIGRAFES::MEM_PAN() {
    paso(QStringLiteral("MEM->PAN"), [&] {
        const ColeccionPtr declaracion = colDeclaracion();
        Variant codigo{int32_t(0)};
        G::objGestorObjetos->RecuperarValor(QStringLiteral("DECLARACION"), QStringLiteral("EPI_COD"), codigo, *declaracion);
        const int32_t epigrafe = codigo.toLong();
        if (epigrafe <= 0) return;
        const QString descripcion =
            RegistroComun::strTexto(QStringLiteral("DECLARACION"), QStringLiteral("EPI_DES"), *declaracion);
        const int seccion = QString::number(epigrafe).left(1).toInt();
        m_lstSecciones->setCurrentRow(seccion - 1);
        auto epigrafes = Coleccion::create();
        ListadoEpigrafesFiltrado(*epigrafes, seccion);
        for (int i = 1; i <= epigrafes->Count(); ++i) {
            const ColeccionPtr e = epigrafes->Item(i).as<Coleccion>();
            if (e && e->Item(QStringLiteral("NUM")).toLong() == epigrafe) {
                m_lstEpigrafes->setCurrentRow(i - 1);
                if (epigrafe == kOtrasActividades) m_txt->setText(descripcion);
                break;
            }
        }
    });
}

void F_EPIGRAFES::Informar(int32_t p_lngMensaje, const QString &p_strTitulo) {
    platform::showBox(Corva_MAIN::strObtenerMensaje(QStringLiteral("PAN"), p_lngMensaje, strIdioma), p_strTitulo,
                      platform::Icon::Information);
}

void F_EPIGRAFES::Aceptar() {
    DatosGrabados.reset();
    bool cerrar = false;
    paso(QStringLiteral("cmd_Click"), [&] {
        if (m_strModelo == u"036" && !G::objValidador036->booDeclarantePF(*Datos) &&
            m_lstSecciones->currentRow() == 1) {
            Informar(43, m_lblDat[0]->text());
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
        if (m_strModelo == u"036") {
            // A heading that could not be written is not saved over what is stored.
            if (!PAN_MEM()) return;
            clsDeclaracion registro;
            if (!registro.booMEM_BAS(*Datos, false, strIdioma)) return;
            DatosGrabados = Datos;
        }
        cerrar = true;
    });
    if (cerrar) accept();
}

bool F_EPIGRAFES::PAN_MEM() {
    // The object manager shows its own box when it refuses a value.
    bool escrito = false;
    const bool sinError = paso(QStringLiteral("PAN->MEM"), [&] {
        const ColeccionPtr declaracion = colDeclaracion();
        const QString objeto = QStringLiteral("DECLARACION");
        escrito =
            G::objGestorObjetos->booAsignarValor(objeto, QStringLiteral("EPI_COD"), Variant(lngEpigrafe), *declaracion) &&
            G::objGestorObjetos->booAsignarValor(objeto, QStringLiteral("EPI_PAN"), Variant(strEpiPan), *declaracion) &&
            G::objGestorObjetos->booAsignarValor(
                objeto, QStringLiteral("EPI_DES"),
                Variant(lngEpigrafe == kOtrasActividades ? vb::Trim(m_txt->text()) : strEpigrafe), *declaracion);
    });
    return sinError && escrito;
}

void F_EPIGRAFES::Cancelar() {
    DatosGrabados.reset();
    QDialog::reject();
}

void F_EPIGRAFES::reject() { Cancelar(); }

bool F_EPIGRAFES::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_txt) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        m_txt->setStyleSheet(QStringLiteral("QLineEdit { background: blue; color: white; }"));
        QMetaObject::invokeMethod(m_txt, &QLineEdit::selectAll, Qt::QueuedConnection);
        break;
    case QEvent::FocusOut:
        m_txt->deselect();
        m_txt->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; }"));
        break;
    case QEvent::KeyPress: {
        auto *tecla = static_cast<QKeyEvent *>(event);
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
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace corvane::forms
