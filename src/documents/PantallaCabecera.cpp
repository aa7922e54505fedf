#include "documents/PantallaCabecera.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "database/Engine.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "documents/PRINCIPAL.h"
#include "documents/PantallasDocumento.h"
#include "documents/VARGLOBAL.h"
#include "documents/clsDocumento.h"
#include "objects/clsgestorObjetos.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "screens/ctlTextBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

namespace documents {

using common::pasoConAviso;

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
using namespace VARGLOBAL;

namespace {

database::Database &base() {
    if (!objBD || !objBD->Dtb()) core::raiseError(core::errnum::ObjectNotSet);
    return *objBD->Dtb();
}

}  // namespace

PantallaCabecera::PantallaCabecera(const QString &p_strTipo, QWidget *parent)
    : DialogoBiblioteca(parent), intAnoActual([] { return QDate::currentDate().year(); }) {
    m_clase = claseDocumento(p_strTipo);
    if (!m_clase) m_clase = claseDocumento(QStringLiteral("REQUERIMIENTO"));
    const QString &tipo = m_clase->tipo->strTipo;
    const bool requerimiento = tipo == u"REQUERIMIENTO", recurso = tipo == u"RECURSO";
    m_strPantalla = recurso         ? QStringLiteral("F_IDENTIFICACION")
                    : requerimiento ? QStringLiteral("F_CAB_REQ")
                                    : QStringLiteral("F_CAB_REC");
    m_strConexion = recurso ? QStringLiteral("RECURSO_IDENTIFICACION") : m_clase->conexiones.first();
    setObjectName(m_strPantalla);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    fra = new QGroupBox(this);
    fra->setObjectName(QStringLiteral("fra_0"));
    // The frame's rows start below its title.
    constexpr int kBajoTitulo = 120;
    auto etiqueta = [&](QLabel **fila, const QString &nombre, int i, int left, int top, int width, int height = 255) {
        fila[i] = new QLabel(fra);
        fila[i]->setObjectName(QStringLiteral("%1_%2").arg(nombre).arg(i));
        fila[i]->setWordWrap(height > 255);
        situar(fila[i], left, top + kBajoTitulo, width, height);
    };
    auto caja = [&](int i, int left, int top, int width) {
        txt[i] = new screens::ctlTextBox(fra);
        txt[i]->setObjectName(QStringLiteral("txt_%1").arg(i));
        situar(txt[i], left, top + kBajoTitulo, width, 195);
        txt[i]->installEventFilter(this);
    };
    auto desplegable = [&](int i, int left, int top, int width) {
        cbo[i] = new QComboBox(fra);
        cbo[i]->setObjectName(QStringLiteral("cbo_%1").arg(i));
        cbo[i]->setEditable(false);
        situar(cbo[i], left, top + kBajoTitulo, width, 315);
    };
    int aceptarLeft = 4290, botonesTop = 2400 + kBajoTitulo;
    if (recurso) {
        setFixedSize(px(7545), px(5205 + kBajoTitulo));
        situar(fra, 120, 120, 7335, 4335 + kBajoTitulo);
        etiqueta(lbl, QStringLiteral("lbl"), 0, 120, 240, 6975, 615);
        etiqueta(lbl, QStringLiteral("lbl"), 1, 360, 960, 1095);
        const int casillas[7][3] = {{720, 1320, 3015},  {720, 1680, 3015},  {720, 2040, 3015}, {3840, 1320, 1920},
                                    {3840, 1680, 3015}, {3840, 2040, 1335}, {5880, 1320, 1335}};
        for (int i = 0; i < 7; ++i) {
            chk[i] = new QCheckBox(fra);
            chk[i]->setObjectName(QStringLiteral("chk_%1").arg(i));
            situar(chk[i], casillas[i][0], casillas[i][1] + kBajoTitulo, casillas[i][2], 255);
        }
        etiqueta(lbl, QStringLiteral("lbl"), 2, 360, 2520, 3615);
        caja(0, 360, 2760, 4335);
        etiqueta(lbl, QStringLiteral("lbl"), 3, 4800, 2520, 2295);
        caja(1, 4800, 2760, 2175);
        etiqueta(lbl, QStringLiteral("lbl"), 4, 360, 3000, 1695);
        desplegable(0, 360, 3240, 6615);
        etiqueta(lbl, QStringLiteral("lbl"), 5, 360, 3600, 1455);
        desplegable(1, 360, 3840, 1455);
        etiqueta(lbl, QStringLiteral("lbl"), 7, 1920, 3600, 1455);
        desplegable(2, 1920, 3840, 2775);
        etiqueta(lbl, QStringLiteral("lbl"), 6, 4800, 3720, 975);
        caja(4, 4800, 3960, 2175);
        aceptarLeft = 4875;
        botonesTop = 4560 + kBajoTitulo;
    } else {
        setFixedSize(px(6945), px((requerimiento ? 3000 : 2985) + kBajoTitulo));
        situar(fra, 120, 0, 6735, 2295 + kBajoTitulo);
        etiqueta(lblCab, QStringLiteral("lblCab"), 0, 240, 240, 1455);
        caja(0, 240, 480, requerimiento ? 4575 : 5055);
        if (requerimiento) {
            etiqueta(lblCab, QStringLiteral("lblCab"), 2, 4920, 240, 1575);
            caja(2, 4920, 480, 1695);
        }
        etiqueta(lblCab, QStringLiteral("lblCab"), 1, 240, 840, 1575);
        desplegable(0, 240, 1080, 6375);
        const int periodoLeft = requerimiento ? 1800 : 1680;
        etiqueta(lblCab, QStringLiteral("lblCab"), requerimiento ? 3 : 2, 240, 1560, 855);
        desplegable(1, 240, 1800, 1335);
        etiqueta(lblCab, QStringLiteral("lblCab"), requerimiento ? 4 : 3, periodoLeft, 1560, 1455);
        desplegable(2, periodoLeft, 1800, 3735);
    }
    for (int i = 0; i < 2; ++i) {
        cmd[i] = new QPushButton(this);
        cmd[i]->setObjectName(QStringLiteral("cmd_%1").arg(i));
        cmd[i]->setAutoDefault(false);
        situar(cmd[i], i == 0 ? aceptarLeft : aceptarLeft + 1230, botonesTop, 1215, 495);
    }
    cmd[0]->setText(QStringLiteral("&Aceptar"));
    cmd[1]->setText(QStringLiteral("&Cancelar"));
    connect(cmd[0], &QPushButton::clicked, this, &PantallaCabecera::Aceptar);
    connect(cmd[1], &QPushButton::clicked, this, &QDialog::reject);
    // A list emptied for refilling reports -1: no choice was made.
    connect(cbo[0], &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) CambioConcepto();
    });
    connect(cbo[1], &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) CambioEjercicio();
    });
    connect(cbo[2], &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0) CambioPeriodo();
    });
    activarVistaPreviaTeclas();
}

PantallaCabecera::~PantallaCabecera() = default;

bool PantallaCabecera::booPeriodoDelTipo(const QString &p_strTipo, const QString &p_strValor) {
    if (p_strTipo == u"A") return p_strValor == u"0";
    if (p_strTipo == u"T") return vb::Val(p_strValor) > 0;
    if (p_strTipo == u"M") return !vb::IsNumeric(Variant(p_strValor));
    return false;
}

void PantallaCabecera::showEvent(QShowEvent *event) {
    DialogoBiblioteca::showEvent(event);
    if (m_cargado) return;
    m_cargado = true;
    Cargar();
}

void PantallaCabecera::Cargar() {
    const QString title = QStringLiteral("Form Load");
    if (!m_documento) return;
    pasoConAviso(title, [&] { InicializarPantalla(this, m_strPantalla, strIdioma); });
    pasoConAviso(title,
                 [&] { gestorPantallas().InicializarInterfaz(this, gestorObjetos(), m_strPantalla, strIdioma); });
    Coleccion documento;
    bool cargado = false;
    pasoConAviso(title, [&] { cargado = m_documento->booBAS_MEM(documento); });
    // A reply and an appeal show whatever the load produced (a new object's
    // defaults when nothing is stored); a rectification only a stored header.
    if ((cargado || m_clase->tipo->strTipo != u"RECTIFICACION") && documento.Count() > 0) MEM_PAN(documento);
    MostrarValor(m_clase->strPropiedad(QStringLiteral("ORGANO")), m_documento->strOrgano());
    // An appeal's office is typed when the main program gave none.
    if (m_clase->tipo->strTipo != u"RECURSO" || !vb::Trim(m_documento->strOrgano()).isEmpty())
        pasoConAviso(title, [&] {
            gestorPantallas().DesHabilitar(m_clase->tipo->strObjeto, m_clase->strPropiedad(QStringLiteral("ORGANO")),
                                           this, m_strPantalla);
        });
    CargarListaConceptos();
    CargarListaEjercicios();
    CargarListaPeriodos();
}

QString PantallaCabecera::strModeloActual() const {
    if (!m_documento || !m_documento->booVariosModelos()) return strModelo;
    QString concepto = m_strConcepto;
    return PRINCIPAL::strObtenerModelo(concepto);
}

// ---- The three lists ----

void PantallaCabecera::CargarListaConceptos() {
    pasoConAviso(QStringLiteral("Cargar lista de conceptos"), [&] {
        const ColeccionPtr conceptos = m_documento->colConceptos();
        if (!conceptos || conceptos->isEmpty()) return;
        const bool variosModelos = m_documento->booVariosModelos();
        QString actual = m_strConcepto;
        const QString modeloActual = PRINCIPAL::strObtenerModelo(actual);
        int destino = 0;
        {
            const QSignalBlocker bloqueo(cbo[0]);
            for (int i = 1; i <= conceptos->Count(); ++i) {
                QString texto = conceptos->Item(i).toString();
                cbo[0]->addItem(texto);
                QString copia = texto;
                if (variosModelos ? PRINCIPAL::strObtenerModelo(copia) == modeloActual : texto == m_strConcepto)
                    destino = cbo[0]->count() - 1;
            }
            cbo[0]->setCurrentIndex(destino);
        }
        AnchoParaConceptos();
        CambioConcepto();
    });
}

void PantallaCabecera::AnchoParaConceptos() {
    // The longest concept shows whole: the list, its frame and the window
    // grow by what it lacks, the buttons keep their place at the right.
    const int crecer = cbo[0]->sizeHint().width() - cbo[0]->width();
    if (crecer <= 0) return;
    cbo[0]->resize(cbo[0]->width() + crecer, cbo[0]->height());
    fra->resize(fra->width() + crecer, fra->height());
    setFixedSize(width() + crecer, height());
    for (QPushButton *b : cmd) b->move(b->x() + crecer, b->y());
}

void PantallaCabecera::CargarListaEjercicios() {
    pasoConAviso(QStringLiteral("Cargar lista de ejercicios"), [&] {
        {
            const QSignalBlocker bloqueo(cbo[1]);
            cbo[1]->clear();
        }
        const QString modelo = strModeloActual();
        if (modelo.isEmpty()) return;
        const QString anoActual = QString::number(intAnoActual ? intAnoActual() : QDate::currentDate().year());
        int delValor = -1, delAno = -1;
        {
            const QSignalBlocker bloqueo(cbo[1]);
            database::Recordset rs = base().OpenRecordset(
                QStringLiteral("SELECT DISTINCT EJERCICIO FROM MOD_EJ_PER WHERE MODELO = ? ORDER BY EJERCICIO"),
                {Variant(modelo)});
            for (; !rs.EOF_(); rs.MoveNext()) {
                const QString ano = rs.text(0);
                cbo[1]->addItem(ano);
                if (ano == m_strEjercicio) delValor = cbo[1]->count() - 1;
                if (ano == anoActual) delAno = cbo[1]->count() - 1;
            }
            if (cbo[1]->count() == 0) {
                cbo[1]->setCurrentIndex(-1);
                return;
            }
            cbo[1]->setCurrentIndex(cbo[1]->count() == 1 ? 0
                                    : delValor >= 0      ? delValor
                                    : delAno >= 0        ? delAno
                                                         : cbo[1]->count() - 1);
        }
        CambioEjercicio();
    });
}

void PantallaCabecera::CargarListaPeriodos() {
    pasoConAviso(QStringLiteral("Cargar lista de periodos"), [&] {
        {
            const QSignalBlocker bloqueo(cbo[2]);
            cbo[2]->clear();
        }
        const QString modelo = strModeloActual();
        if (modelo.isEmpty() || m_strEjercicio.isEmpty()) return;
        const QString columna = strIdioma == u"E" ? QStringLiteral("TXTEUS") : QStringLiteral("TXTCAS");
        QStringList tipos;
        for (database::Recordset rs = base().OpenRecordset(
                 QStringLiteral("SELECT DISTINCT TIPO_PER FROM MOD_EJ_PER WHERE MODELO = ? AND EJERCICIO = ?"),
                 {Variant(modelo), Variant(vb::Val(m_strEjercicio))});
             !rs.EOF_(); rs.MoveNext())
            tipos << vb::Trim(rs.text(0));
        int delValor = -1;
        {
            const QSignalBlocker bloqueo(cbo[2]);
            for (const QString &tipo : tipos) {
                for (database::Recordset rs = base().OpenRecordset(QStringLiteral("SELECT ") + columna +
                                                                   QStringLiteral(", ORDEN, VALOR FROM LISTA_PERIODOS "
                                                                                  "ORDER BY ORDEN"));
                     !rs.EOF_(); rs.MoveNext()) {
                    if (!booPeriodoDelTipo(tipo, rs.text(2))) continue;
                    cbo[2]->addItem(vb::Trim(rs.text(0)), static_cast<qlonglong>(vb::Val(rs.text(1))));
                    if (rs.text(1) == m_strPeriodo) delValor = cbo[2]->count() - 1;
                }
            }
            if (cbo[2]->count() == 0) return;
            cbo[2]->setCurrentIndex(cbo[2]->count() == 1 ? 0 : delValor >= 0 ? delValor : 0);
        }
        CambioPeriodo();
    });
}

void PantallaCabecera::CambioConcepto() {
    const QString texto = cbo[0]->currentText();
    if (cbo[0]->currentIndex() < 0 || texto == m_strConcepto) return;
    m_strConcepto = texto;
    CargarListaEjercicios();
    CargarListaPeriodos();
}

void PantallaCabecera::CambioEjercicio() {
    const QString texto = cbo[1]->currentText();
    if (cbo[1]->currentIndex() < 0 || texto == m_strEjercicio) return;
    m_strEjercicio = texto;
    CargarListaPeriodos();
}

void PantallaCabecera::CambioPeriodo() {
    if (cbo[2]->currentIndex() < 0) return;
    m_strPeriodo = QString::number(cbo[2]->currentData().toLongLong());
}

// ---- Screen and document ----

void PantallaCabecera::MostrarValor(const QString &p_strPropiedad, const QString &p_strValor) {
    pasoConAviso(QStringLiteral("Mostrar valor"), [&] {
        QObject *control = nullptr;
        if (!gestorPantallas().booObtenerReferenciaControl(this, m_strPantalla, m_clase->tipo->strObjeto,
                                                           p_strPropiedad, control))
            return;
        auto *caja = qobject_cast<screens::ctlTextBox *>(control);
        if (caja && vb::Trim(caja->Text()).isEmpty()) caja->setText(p_strValor);
    });
}

bool PantallaCabecera::PAN_MEM(Coleccion &p_colDocumento) {
    const QString title = QStringLiteral("PAN->MEM");
    const QString &objeto = m_clase->tipo->strObjeto;
    ColeccionPtr valores = Coleccion::create();
    if (!pasoConAviso(title, [&] {
            if (!m_documento->booNuevo(*valores)) core::raiseError(core::errnum::InvalidCall);
            p_colDocumento.Add(valores, objeto);
            auto interfaz = interfazPantalla(m_strPantalla);
            if (!interfaz->booPAN_MEM(this, p_colDocumento, gestorObjetos(), strIdioma))
                core::raiseError(core::errnum::InvalidCall,
                                 QStringLiteral("No se han podido leer los datos de la pantalla."));
        }))
        return false;
    pasoConAviso(title, [&] {
        Variant concepto = m_strConcepto;
        gestorObjetos().AsignarValor(objeto, m_clase->strPropiedad(QStringLiteral("CONC_IMP")), concepto, *valores);
    });
    // An empty year is no number: the year keeps its default.
    pasoConAviso(title, [&] {
        if (!vb::IsNumeric(Variant(m_strEjercicio))) core::raiseError(core::errnum::TypeMismatch);
        Variant ano = static_cast<int32_t>(vb::Val(m_strEjercicio));
        gestorObjetos().AsignarValor(objeto, m_clase->strPropiedad(QStringLiteral("EJERCICIO")), ano, *valores);
    });
    pasoConAviso(title, [&] {
        Variant periodo = m_strPeriodo;
        gestorObjetos().AsignarValor(objeto, m_clase->strPropiedad(QStringLiteral("PERIODO")), periodo, *valores);
        Variant descripcion = PRINCIPAL::strDescripcionPeriodo(m_strPeriodo, strIdioma);
        gestorObjetos().AsignarValor(objeto, m_clase->strPropiedad(QStringLiteral("PER_DES")), descripcion, *valores);
    });
    return true;
}

void PantallaCabecera::MEM_PAN(Coleccion &p_colDocumento) {
    const QString title = QStringLiteral("MEM->PAN");
    const QString &objeto = m_clase->tipo->strObjeto;
    pasoConAviso(title, [&] {
        auto interfaz = interfazPantalla(m_strPantalla);
        interfaz->booMEM_PAN(this, p_colDocumento, gestorObjetos(), strIdioma);
    });
    pasoConAviso(title, [&] {
        const ColeccionPtr valores = p_colDocumento.Item(objeto).as<Coleccion>();
        if (!valores) core::raiseError(core::errnum::TypeMismatch);
        m_strConcepto = valores->Item(m_clase->strPropiedad(QStringLiteral("CONC_IMP"))).toString();
        m_strEjercicio = valores->Item(m_clase->strPropiedad(QStringLiteral("EJERCICIO"))).toString();
        m_strPeriodo = valores->Item(m_clase->strPropiedad(QStringLiteral("PERIODO"))).toString();
    });
    MostrarValoresCombo();
}

void PantallaCabecera::MostrarValoresCombo() {
    // Selecting a held value is no change of the current values.
    QString concepto = m_strConcepto;
    const QString modelo = PRINCIPAL::strObtenerModelo(concepto);
    const bool variosModelos = m_documento && m_documento->booVariosModelos();
    for (int i = 0; i < cbo[0]->count(); ++i) {
        QString texto = cbo[0]->itemText(i);
        if (variosModelos ? PRINCIPAL::strObtenerModelo(texto) == modelo : texto == m_strConcepto) {
            const QSignalBlocker bloqueo(cbo[0]);
            cbo[0]->setCurrentIndex(i);
        }
    }
    const int ano = cbo[1]->findText(m_strEjercicio);
    if (ano >= 0) {
        const QSignalBlocker bloqueo(cbo[1]);
        cbo[1]->setCurrentIndex(ano);
    }
    const int periodo = cbo[2]->findData(static_cast<qlonglong>(vb::Val(m_strPeriodo)));
    if (!m_strPeriodo.isEmpty() && periodo >= 0) {
        const QSignalBlocker bloqueo(cbo[2]);
        cbo[2]->setCurrentIndex(periodo);
    }
}

void PantallaCabecera::Refrescar() {
    try {
        Coleccion documento;
        if (PAN_MEM(documento)) MEM_PAN(documento);
    } catch (const std::exception &) {
        // The transfers show their own failures; a screen that cannot be refreshed keeps what it shows.
    }
}

bool PantallaCabecera::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::FocusOut && m_cargado)
        for (screens::ctlTextBox *caja : txt)
            if (caja && watched == caja) Refrescar();
    return DialogoBiblioteca::eventFilter(watched, event);
}

void PantallaCabecera::Aceptar() {
    if (!m_documento) return;
    Coleccion documento;
    if (!PAN_MEM(documento)) return;
    const ColeccionPtr objeto = documento.Item(m_clase->tipo->strObjeto).as<Coleccion>();
    if (!objeto || !m_documento->booValidar(*objeto, strIdioma, this, m_strPantalla)) return;
    if (!m_documento->booMEM_BAS(documento, strIdioma, m_strConexion, booAlta, false)) return;
    booAceptar = true;
    accept();
}

}  // namespace documents
