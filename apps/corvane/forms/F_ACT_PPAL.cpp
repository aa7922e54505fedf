#include "corvane/forms/F_ACT_PPAL.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/RegistroComun.h"
#include "corvane/lib/TextoActividad.h"
#include "corvane/lib/VarGlobal.h"
#include "objects/clsgestorObjetos.h"
#include "platform/MessageBoxes.h"
#include "screens/chkSiNo.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "validation/clsEpigrafes.h"
#include "validation/clsGestorValidar036.h"
#include "validation/clsGestorValidar037.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

namespace corvane::forms {

namespace G = VarGlobal;
using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

namespace {

constexpr int px(int twips) { return twips / 15; }
QRect twips(int x, int y, int w, int h) { return {px(x), px(y), px(w), px(h)}; }
constexpr int32_t kOtrasActividades = 490000;
const QString kDeclaracion = QStringLiteral("DECLARACION");
// What the dialog writes into the declaration on a form-036 acceptance.
const char *const kEscritas[] = {"ACT_PPAL_COD", "ACT_PPAL_PAN", "ACT_PPAL_DES", "MARCA_TKV"};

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
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPointSizeF(8.25);
    return f;
}

}  // namespace

F_ACT_PPAL::F_ACT_PPAL(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("F_ACT_PPAL"));
    setWindowTitle(QStringLiteral("Actividad principal_"));
    setFixedSize(px(10410), px(6270));
    auto *fra = new QFrame(this);
    fra->setObjectName(QStringLiteral("fra_0"));
    fra->setGeometry(twips(60, 0, 10290, 6210));
    const auto etiqueta = [&](const QString &nombre, const QString &texto, QRect lugar) {
        auto *l = new QLabel(texto, fra);
        l->setObjectName(nombre);
        l->setGeometry(lugar);
        return l;
    };
    auto *escudo = etiqueta(QStringLiteral("imgEscudo"), {}, twips(60, 60, 420, 420));
    escudo->setScaledContents(true);
    escudo->setPixmap(style()->standardIcon(QStyle::SP_FileDialogInfoView).pixmap(px(420)));
    m_lblTitulo = etiqueta(QStringLiteral("lblTitulo_0"), QStringLiteral("Actividades_"), twips(540, 120, 9690, 315));
    m_lblTitulo->setStyleSheet(QStringLiteral("QLabel { color: white; background: #000080; font-size: 12pt; }"));
    const auto cabecera = [&](int i, const char *texto, int y) {
        QLabel *l = etiqueta(QStringLiteral("lblDat_%1").arg(i), QString::fromUtf8(texto), twips(120, y, 9975, 255));
        l->setStyleSheet(QStringLiteral("QLabel { background: #FFFFC0; font-weight: bold; }"));
        return l;
    };
    m_lblDat[0] = cabecera(0, "Secciones_", 540);
    m_lstSecciones = new QListWidget(fra);
    m_lstSecciones->setObjectName(QStringLiteral("lstSecciones"));
    m_lstSecciones->setGeometry(twips(120, 800, 9975, 900));
    m_lstSecciones->setFont(fuenteFija());
    m_lblDat[1] = cabecera(1, "Epigrafes_", 1760);
    etiqueta(QStringLiteral("lblCabecera_0"), QString::fromUtf8("Epígrafe_"), twips(120, 2020, 1000, 255));
    etiqueta(QStringLiteral("lblCabecera_1"), QString::fromUtf8("Descripción_"), twips(1200, 2020, 8000, 255));
    m_lstEpigrafes = new QListWidget(fra);
    m_lstEpigrafes->setObjectName(QStringLiteral("lstEpigrafes"));
    m_lstEpigrafes->setGeometry(twips(120, 2280, 9975, 2160));
    m_lstEpigrafes->setFont(fuenteFija());
    m_lbl[1] = etiqueta(QStringLiteral("lbl_1"),
                        QString::fromUtf8("Si su actividad no está en la lista, seleccione OTRAS ACTIVIDADES y rellene "
                                          "aquí la descripción:_"),
                        twips(120, 4500, 9975, 255));
    m_txt = new QLineEdit(fra);
    m_txt->setObjectName(QStringLiteral("txt_0"));
    m_txt->setGeometry(twips(120, 4780, 6000, 315));
    m_txt->setFrame(false);
    m_txt->setMaxLength(40);
    m_txt->installEventFilter(this);
    m_lbl[0] = etiqueta(QStringLiteral("lbl_0"),
                        QString::fromUtf8("¿Ejerce la actividad en el territorio histórico de Varnesia?_"),
                        twips(120, 5220, 6000, 255));
    m_sino = new screens::chkSiNo(fra);
    m_sino->setObjectName(QStringLiteral("ctlSino_0"));
    m_sino->setGeometry(twips(6240, 5160, 1335, 315));

    const char *captions[] = {"&Aceptar_", "&Cancelar_"};
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(QString::fromUtf8(captions[i]), fra);
        m_cmd[i]->setObjectName(QStringLiteral("cmd_%1").arg(i));
        m_cmd[i]->setGeometry(twips(7560 + i * 1380, 5700, 1275, 405));
        m_cmd[i]->setAutoDefault(false);
    }
    connect(m_cmd[0], &QPushButton::clicked, this, &F_ACT_PPAL::Aceptar);
    connect(m_cmd[1], &QPushButton::clicked, this, &F_ACT_PPAL::Cancelar);
    connect(m_lstSecciones, &QListWidget::currentRowChanged, this, &F_ACT_PPAL::SeccionElegida);
    connect(m_lstEpigrafes, &QListWidget::currentRowChanged, this, &F_ACT_PPAL::EpigrafeElegido);
    connect(m_lstEpigrafes, &QListWidget::itemDoubleClicked, this, &F_ACT_PPAL::Aceptar);
    connect(m_txt, &QLineEdit::textEdited, this, &F_ACT_PPAL::TextoEditado);
}

void F_ACT_PPAL::showEvent(QShowEvent *event) {
    if (!m_booCargado) {
        m_booCargado = true;
        Cargar();
    }
    QDialog::showEvent(event);
}

ColeccionPtr F_ACT_PPAL::colDeclaracion() const { return RegistroComun::objValor(*Datos, kDeclaracion); }

ColeccionPtr F_ACT_PPAL::colAlmacen() const {
    const ColeccionPtr tablas = m_strModelo == u"037" ? G::objValidador037->colTablas : G::objValidador036->colTablas;
    ColeccionPtr almacen = tablas->Item(QStringLiteral("EPIGRAFES")).as<Coleccion>();
    if (!almacen) core::raiseError(core::errnum::ObjectNotSet);
    return almacen;
}

void F_ACT_PPAL::Cargar() {
    const QString titulo = QStringLiteral("Carga Formulario");
    paso(titulo, [&] {
        if (const Variant *def = G::objGestorPantallas->Definiciones->Find(QStringLiteral("F_ACT_PPAL")))
            def->as<screens::clsDefinicionPantalla>()->booInicializarPantalla(this, strIdioma, false);
    });
    paso(titulo, [&] { m_sino->setStrIdioma(strIdioma); });
    paso(titulo, [&] { m_strModelo = RegistroComun::strTexto(kDeclaracion, QStringLiteral("MODELO"), *colDeclaracion()); });
    paso(titulo, [&] {
        m_booEpigrafesPropios = m_strModelo == u"036" || m_strModelo == u"037";
        bool pregunta = false;
        if (booModelo036())
            for (const char *causa : {"COM_INI_PREV", "COM_INI_EFEC", "COM_CAM_DOM"})
                pregunta |= G::objValidador036->booCasillaAfirmativa(QString::fromLatin1(causa), *colDeclaracion(),
                                                                       kDeclaracion);
        m_lbl[0]->setVisible(pregunta);
        m_sino->setVisible(pregunta);
    });
    paso(titulo, [&] {
        if (CargarListadoSecciones() && m_lstSecciones->count() > 0) m_lstSecciones->setCurrentRow(0);
    });
    MEM_PAN();
}

bool F_ACT_PPAL::CargarListadoSecciones() {
    const QString titulo = QStringLiteral("Error al cargar el listado de secciones");
    return paso(titulo, [&] {
        for (const Variant &v : *colAlmacen()) {
            const ColeccionPtr seccion = v.as<Coleccion>();
            if (!seccion) core::raiseError(core::errnum::TypeMismatch);
            const QString descripcion =
                seccion->Item(strIdioma == u"E" ? QStringLiteral("DESE") : QStringLiteral("DESC")).toString();
            m_lstSecciones->addItem(
                QStringLiteral(" %1  %2").arg(seccion->Item(QStringLiteral("NUM")).toLong()).arg(descripcion));
        }
    });
}

void F_ACT_PPAL::SeccionElegida() {
    const QString titulo = QStringLiteral("Seleccionar sección");
    paso(titulo, [&] { CargarListadoEpigrafes(m_lstSecciones->currentRow() + 1); });
    paso(titulo, [&] {
        const bool libre = booModelo036() && m_lstSecciones->currentRow() == 3 &&
                           G::objValidador036->booCasillaAfirmativa(QStringLiteral("SOL_NIF"), *colDeclaracion());
        m_lbl[1]->setVisible(libre);
        m_txt->setVisible(libre);
        m_txt->setEnabled(false);
    });
}

bool F_ACT_PPAL::CargarListadoEpigrafes(int p_intSeccion) {
    // Rebuilt only for another section.
    if (p_intSeccion == m_intSeccionCargada) return true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool correcto = paso(QString::fromUtf8("Error al cargar el listado de epígrafes"), [&] {
        const QSignalBlocker bloqueo(m_lstEpigrafes);
        m_lstEpigrafes->clear();
        auto epigrafes = Coleccion::create();
        ListadoEpigrafesFiltrado(*epigrafes, p_intSeccion);
        const QString larga = strIdioma == u"E" ? QStringLiteral("EDES_LARGA") : QStringLiteral("CDES_LARGA");
        for (const Variant &v : *epigrafes) {
            const ColeccionPtr e = v.as<Coleccion>();
            if (!e) core::raiseError(core::errnum::TypeMismatch);
            m_lstEpigrafes->addItem(e->Item(QStringLiteral("NUM_PAN")).toString() + QStringLiteral("  ") +
                                    TextoActividad::strAjustar(e->Item(larga).toString(), 70));
        }
        m_lstEpigrafes->setCurrentRow(-1);
    });
    if (correcto) m_intSeccionCargada = p_intSeccion;
    QApplication::restoreOverrideCursor();
    return correcto;
}

void F_ACT_PPAL::ListadoEpigrafesFiltrado(Coleccion &p_Resultado, int p_intSeccion) const {
    paso(QStringLiteral("ListadoEpigrafesFiltrado"), [&] {
        const ColeccionPtr seccion = colAlmacen()->Item(p_intSeccion).as<Coleccion>();
        if (!seccion) core::raiseError(core::errnum::TypeMismatch);
        const ColeccionPtr lista = seccion->Item(QStringLiteral("LISTA")).as<Coleccion>();
        if (!lista) core::raiseError(core::errnum::TypeMismatch);
        for (const Variant &v : *lista) {
            const ColeccionPtr e = v.as<Coleccion>();
            if (e && e->Item(QStringLiteral("PROPIO")).toString() == u"X" && !m_booEpigrafesPropios) continue;
            p_Resultado.Add(v);
        }
    });
}

bool F_ACT_PPAL::booFilaTextoLibre() const {
    const int fila = m_lstEpigrafes->currentRow();
    return fila >= 0 && fila == m_lstEpigrafes->count() - 2;
}

void F_ACT_PPAL::EpigrafeElegido() {
    if (booFilaTextoLibre()) {
        m_txt->setEnabled(true);
    } else {
        m_txt->clear();
        m_txt->setEnabled(false);
    }
}

void F_ACT_PPAL::TextoEditado() {
    // Pasted or dropped text keeps to the rule of the keys.
    const QString admitido = TextoActividad::strTextoAdmitido(m_txt->text());
    if (admitido == m_txt->text()) return;
    const int cursor = m_txt->cursorPosition() - (m_txt->text().size() - admitido.size());
    m_txt->setText(admitido);
    m_txt->setCursorPosition(qMax(0, cursor));
}

void F_ACT_PPAL::MEM_PAN() {
    paso(QStringLiteral("MEM->PAN"), [&] {
        const ColeccionPtr declaracion = colDeclaracion();
        Variant codigo{int32_t(0)};
        G::objGestorObjetos->RecuperarValor(kDeclaracion, QStringLiteral("ACT_PPAL_COD"), codigo, *declaracion);
        const int32_t epigrafe = codigo.toLong();
        if (epigrafe > 0) {
            const int seccion = QString::number(epigrafe).left(1).toInt();
            m_lstSecciones->setCurrentRow(seccion - 1);
            auto epigrafes = Coleccion::create();
            ListadoEpigrafesFiltrado(*epigrafes, seccion);
            for (int i = 1; i <= epigrafes->Count(); ++i) {
                const ColeccionPtr e = epigrafes->Item(i).as<Coleccion>();
                if (e && e->Item(QStringLiteral("NUM")).toLong() == epigrafe) {
                    m_lstEpigrafes->setCurrentRow(i - 1);
                    if (epigrafe == kOtrasActividades)
                        m_txt->setText(
                            RegistroComun::strTexto(kDeclaracion, QStringLiteral("ACT_PPAL_DES"), *declaracion));
                    break;
                }
            }
        }
        if (!booModelo036()) return;
        const QString marca = RegistroComun::strTexto(kDeclaracion, QStringLiteral("MARCA_TKV"), *declaracion);
        const ColeccionPtr declarante = RegistroComun::objValor(*Datos, QStringLiteral("DECLARANTE"));
        const bool fuera = !G::objValidador036->booDomFiscalVarnesia(*declarante);
        if (marca == u"S") {
            m_sino->setText(marca);
            if (fuera) m_sino->setEnabled(false);
        } else if (marca == u"N") {
            m_sino->setText(marca);
        } else if (fuera) {
            m_sino->setText(QStringLiteral("S"));
            m_sino->setEnabled(false);
        }
    });
}

void F_ACT_PPAL::Informar(int32_t p_lngMensaje, const QString &p_strTitulo) {
    platform::showBox(Corva_MAIN::strObtenerMensaje(QStringLiteral("PAN"), p_lngMensaje, strIdioma), p_strTitulo,
                      platform::Icon::Information);
}

void F_ACT_PPAL::Aceptar() {
    DatosGrabados.reset();
    bool cerrar = false;
    paso(QStringLiteral("cmd_Click"), [&] {
        if (booModelo036() && m_lstSecciones->currentRow() == 1 && !G::objValidador036->booDeclarantePF(*Datos)) {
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
        if (!m_sino->isHidden()) {
            const QString respuesta = m_sino->Text();
            if (respuesta != u"S" && respuesta != u"N") {
                Informar(17, m_lblTitulo->text());
                m_sino->setFocus();
                return;
            }
            m_booEjerceEnTerritorio = respuesta == u"S";
        }
        booAceptar = true;
        auto epigrafes = Coleccion::create();
        ListadoEpigrafesFiltrado(*epigrafes, m_intSeccionCargada);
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
            // What is in memory stays what is stored when the save fails.
            const ColeccionPtr declaracion = colDeclaracion();
            QList<Variant> antes;
            for (const char *p : kEscritas) antes << declaracion->Item(QString::fromLatin1(p));
            const auto restaurar = [&] {
                for (int i = 0; i < antes.size(); ++i)
                    G::objGestorObjetos->booAsignarValor(kDeclaracion, QString::fromLatin1(kEscritas[i]), antes[i],
                                                         *declaracion);
            };
            if (!PAN_MEM() || !m_declaracion.booMEM_BAS(*Datos, false, strIdioma)) {
                restaurar();
                return;
            }
            DatosGrabados = Datos;
        }
        cerrar = true;
    });
    if (cerrar) accept();
}

bool F_ACT_PPAL::PAN_MEM() {
    bool escrito = false;
    const bool sinError = paso(QStringLiteral("PAN->MEM"), [&] {
        const ColeccionPtr declaracion = colDeclaracion();
        const QString descripcion = lngEpigrafe == kOtrasActividades ? vb::Trim(m_txt->text()) : strEpigrafe;
        const Variant valores[] = {Variant(lngEpigrafe), Variant(strEpiPan), Variant(descripcion),
                                   Variant(m_booEjerceEnTerritorio ? QStringLiteral("S") : QStringLiteral("N"))};
        escrito = true;
        for (int i = 0; i < 4 && escrito; ++i)
            escrito = G::objGestorObjetos->booAsignarValor(kDeclaracion, QString::fromLatin1(kEscritas[i]), valores[i],
                                                           *declaracion);
    });
    return sinError && escrito;
}

void F_ACT_PPAL::Cancelar() {
    DatosGrabados.reset();
    QDialog::reject();
}

void F_ACT_PPAL::reject() { Cancelar(); }

bool F_ACT_PPAL::eventFilter(QObject *watched, QEvent *event) {
    if (watched != m_txt) return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        m_txt->setStyleSheet(QStringLiteral("QLineEdit { background: blue; color: white; }"));
        QMetaObject::invokeMethod(m_txt, &QLineEdit::selectAll, Qt::QueuedConnection);
        break;
    case QEvent::FocusOut:
        m_txt->deselect();
        m_txt->setCursorPosition(0);
        m_txt->setStyleSheet(QStringLiteral("QLineEdit { background: white; color: black; }"));
        break;
    case QEvent::KeyPress: {
        // Enter does nothing in the box; the other keys follow the rule of
        // the description (also applied to pasted text when it is edited).
        auto *tecla = static_cast<QKeyEvent *>(event);
        if (tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter) return true;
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
