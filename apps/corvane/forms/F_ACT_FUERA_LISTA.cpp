#include "corvane/forms/F_ACT_FUERA_LISTA.h"
#include "screens/Twips.h"

#include "core/VbError.h"
#include "corvane/forms/ListaComun.h"
#include "corvane/forms/Mdi.h"
#include "corvane/lib/RegistroComun.h"
#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsActividadFuera.h"
#include "corvane/lib/clsEntidad.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "platform/MessageBoxes.h"
#include "screens/chkSiNo.h"
#include "screens/clsGestorPantallas.h"
#include "screens/clsInterfazPantalla.h"
#include "validation/clsGestorValidar036.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace corvane::forms {

using screens::px;
using screens::twips;

using common::pasoConAviso;

namespace G = VarGlobal;
using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

namespace {

using objects::kDeclaracion;
using objects::kDeclarante;
enum {
    kNuevaActividad = 0,
    kModificarActividad,
    kBorrarActividad,
    kNuevaEntidad,
    kModificarEntidad,
    kBorrarEntidad,
    kAceptar,
    kCancelar
};
// The marks shown here and the income-tax answers they repeat.
const char *const kMarcas[] = {"RN_EDN", "RN_EDS", "RN_EOSIM"};
const char *const kRespuestasIrpf[] = {"IRPF_RN_EDN", "IRPF_RN_EDS", "IRPF_RN_EOBJ"};

screens::clsGestorPantallas &pantallas() {
    if (!G::objGestorPantallas) core::raiseError(core::errnum::ObjectNotSet);
    return *G::objGestorPantallas;
}

}  // namespace

F_ACT_FUERA_LISTA::F_ACT_FUERA_LISTA(QWidget *parent)
    : QWidget(parent),
      m_actividad(ListaAnexos::RegistroDe<clsActividadFuera>(QStringLiteral("ACTIVIDAD"), QStringLiteral("AE_EPI"),
                                                             QStringLiteral("F_ACT_ECON"))),
      m_entidad(ListaAnexos::RegistroDe<clsEntidad>(QStringLiteral("ENTIDAD"), QStringLiteral("ENT_NIF"),
                                                    QStringLiteral("F_ATR_REN"))) {
    setObjectName(strNombre);
    setWindowTitle(QStringLiteral("Actividades fuera del territorio_"));
    resize(px(9195), px(7065));
    m_fra = new QFrame(this);
    m_fra->setObjectName(QStringLiteral("Fra_0"));
    m_fra->setGeometry(twips(0, 0, 9075, 7005));

    m_lblDat = ListaAnexos::CrearCabecera(m_fra, twips(450, 180, 7005, 435));

    const auto titulo = [&](int i, const QString &texto, int y) {
        auto *l = new QLabel(texto, m_fra);
        l->setObjectName(QStringLiteral("lblTitulo_%1").arg(i));
        l->setGeometry(twips(240, y, 7140, 315));
        l->setStyleSheet(QStringLiteral("QLabel { color: white; background: #000080; font-size: 12pt; }"));
    };
    titulo(0, QStringLiteral("Lista de actividades ejercidas fuera del TKV_"), 780);
    titulo(1, QString::fromUtf8("Lista de Entidades en régimen de atribución de rentas_"), 3120);
    const auto grid = [&](const QString &nombre, int x, int y, int columnas) {
        auto *g = new QTableWidget(m_fra);
        g->setObjectName(nombre);
        g->setGeometry(twips(x, y, 7245, 1995));
        g->setColumnCount(columnas);  // one per property of the list item
        ListaComun::PrepararGrid(g);
        return g;
    };
    m_grdActividades.grid = grid(QStringLiteral("grdActividades"), 210, 1080, 5);
    m_grdEntidades.grid = grid(QStringLiteral("grdEntidades"), 240, 3480, 4);

    const struct {
        int y;
        const char *caption;
    } botones[] = {{1110, "&Nueva_"},     {1560, "&Modificar_"}, {2010, "&Borrar_"},  {3600, "&Nueva_"},
                   {4050, "&Modificar_"}, {4500, "&Borrar_"},    {6000, "&Aceptar_"}, {6480, "&Cancelar_"}};
    for (int i = 0; i < 8; ++i) {
        m_cmd[i] = new QPushButton(QString::fromUtf8(botones[i].caption), m_fra);
        m_cmd[i]->setObjectName(QStringLiteral("cmd_%1").arg(i));
        m_cmd[i]->setGeometry(twips(i < kAceptar ? 7560 : 7680, botones[i].y, 1275, 405));
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i] { cmd_Click(i); });
    }

    auto *cabecera = new QLabel(
        QString::fromUtf8("Determinación del rendimiento neto de la actividad por el siguiente método:_"), m_fra);
    cabecera->setObjectName(QStringLiteral("lbl_0"));
    cabecera->setGeometry(twips(480, 5580, 6735, 195));
    const char *preguntas[] = {"Método de estimación directa normal_", "Método de estimación directa simplificada_",
                               "Método de estimación objetiva (signos, índices o módulos)_"};
    for (int i = 0; i < 3; ++i) {
        const int y = 6000 + i * 300;
        auto *pregunta = new QLabel(QString::fromUtf8(preguntas[i]), m_fra);
        pregunta->setObjectName(QStringLiteral("lbl_%1").arg(i + 1));
        pregunta->setGeometry(twips(480, y, 5300, 195));
        auto *partida = new QLabel(QStringLiteral("#"), m_fra);
        partida->setObjectName(QStringLiteral("lblPartida_%1").arg(i));
        partida->setProperty("Tag", QString::fromLatin1(kMarcas[i]));
        partida->setAlignment(Qt::AlignCenter);
        partida->setStyleSheet(QStringLiteral("QLabel { background: #FFFFC0; font-size: 7pt; }"));
        partida->setGeometry(twips(5850, y, 285, 165));
        m_sino[i] = new screens::chkSiNo(m_fra);
        m_sino[i]->setObjectName(QStringLiteral("ctlSino_%1").arg(i));
        m_sino[i]->setGeometry(twips(6180, y - 60, 1335, 315));
    }

    ListaAnexos::ModificarConDobleClic(this, m_grdActividades, [this] { cmd_Click(kModificarActividad); });
    ListaAnexos::ModificarConDobleClic(this, m_grdEntidades, [this] { cmd_Click(kModificarEntidad); });
}

void F_ACT_FUERA_LISTA::showEvent(QShowEvent *event) {
    if (!m_booCargado) {
        m_booCargado = true;
        ListaAnexos::PrepararVentana(this);
        Cargar();
    }
    QWidget::showEvent(event);
}

void F_ACT_FUERA_LISTA::resizeEvent(QResizeEvent *event) {
    pasoConAviso(QStringLiteral("Form_Resize"), [&] { ListaComun::CentrarMarco(this, m_fra, m_cmd[0]); });
    QWidget::resizeEvent(event);
}

void F_ACT_FUERA_LISTA::Cargar() {
    const QString titulo = QStringLiteral("Carga Formulario");
    pasoConAviso(titulo, [&] {
        ListaComun::Recaptionar(this, strNombre, strIdioma);
        pantallas().InicializarInterfaz(this, *G::objGestorObjetos, strNombre, strIdioma);
    });
    pasoConAviso(titulo, [&] {
        for (screens::chkSiNo *s : m_sino) s->setStrIdioma(strIdioma);
    });
    pasoConAviso(titulo, [&] {
        Mdi *principal = Mdi::Principal();
        if (!principal) core::raiseError(core::errnum::ObjectNotSet);
        principal->CargarNumerosPartida(this);
    });
    pasoConAviso(titulo, [&] {
        m_grdActividades.Inicializar(this, grdActividades(), 4, {kModificarActividad, kBorrarActividad},
                                     {{1, 1400, 3}, {2, 5400, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}}, *Datos,
                                     QStringLiteral("LISTA_ACTIVIDADES"), QStringLiteral("LST07_ITEM"), strIdioma);
    });
    pasoConAviso(titulo, [&] {
        m_grdEntidades.Inicializar(this, grdEntidades(), 4, {kModificarEntidad, kBorrarEntidad},
                                   {{1, 1400, 3}, {2, 5400, 0}, {3, 0, 0}, {4, 0, 0}}, *Datos,
                                   QStringLiteral("LISTA_ENTIDADES"), QStringLiteral("LST08_ITEM"), strIdioma);
    });
    pasoConAviso(titulo, [&] { m_lblDat->setText(strTitCabecera); });
    pasoConAviso(titulo, [&] {
        const auto clave = [&](const ListaAnexos::Registro &r) {
            const ColeccionPtr nuevo =
                Datos->Contains(r.strObjeto) ? Datos->Item(r.strObjeto).as<Coleccion>() : nullptr;
            return nuevo ? nuevo->Item(r.strClave).toString() : QString();
        };
        m_grdActividades.CargarGrid(clave(m_actividad));
        m_grdEntidades.CargarGrid(clave(m_entidad));
    });
    MEM_PAN(*Datos);
    pasoConAviso(titulo, [&] {
        for (const char *marca : kMarcas)
            pantallas().DesHabilitar(kDeclaracion, QString::fromLatin1(marca), this, strNombre);
    });
    pasoConAviso(titulo, [&] {
        auto &v = *G::objValidador036;
        const ColeccionPtr declaracion = RegistroComun::objValor(*Datos, kDeclaracion);
        // Not dependent buttons of the grids: the reloads leave them as set here.
        if (v.booCasillaAfirmativa(QStringLiteral("PF_MIEMBRO"), *declaracion, kDeclaracion))
            m_cmd[kNuevaActividad]->setEnabled(false);
        if (!v.booDeclarantePF(*Datos)) m_cmd[kNuevaEntidad]->setEnabled(false);
        if (v.booCasillaAfirmativa(QStringLiteral("PER_SOC"), *declaracion, kDeclaracion))
            m_cmd[kNuevaEntidad]->setEnabled(true);
    });
}

void F_ACT_FUERA_LISTA::RecuperarDatosIRPF(Coleccion &p_Datos) {
    pasoConAviso(QStringLiteral("RecuperarDatosIRPF"), [&] {
        const ColeccionPtr declaracion = RegistroComun::objValor(p_Datos, kDeclaracion);
        // With no entity listed the methods are unanswered.
        const bool sinEntidades = m_grdEntidades.booCeldaActualVacia();
        for (int i = 0; i < 3; ++i) {
            const QString valor =
                sinEntidades
                    ? QStringLiteral("_")
                    : RegistroComun::strTexto(kDeclaracion, QString::fromLatin1(kRespuestasIrpf[i]), *declaracion);
            Variant v(valor);
            G::objGestorObjetos->AsignarValor(kDeclaracion, QString::fromLatin1(kMarcas[i]), v, *declaracion);
        }
    });
}

void F_ACT_FUERA_LISTA::MEM_PAN(Coleccion &p_Datos) {
    RecuperarDatosIRPF(p_Datos);
    pasoConAviso(QStringLiteral("MEM->PAN"), [&] {
        const auto interfaz = pantallas().Interfaces->Item(strNombre).as<screens::clsInterfazPantalla>();
        if (!interfaz) core::raiseError(core::errnum::TypeMismatch);
        interfaz->booMEM_PAN(this, p_Datos, *G::objGestorObjetos, strIdioma);
    });
}

void F_ACT_FUERA_LISTA::PAN_MEM(Coleccion &p_Datos) {
    pasoConAviso(QStringLiteral("PAN->MEM"), [&] {
        p_Datos.Add(Datos->Item(kDeclarante), kDeclarante);
        p_Datos.Add(Datos->Item(kDeclaracion), kDeclaracion);
        const auto interfaz = pantallas().Interfaces->Item(strNombre).as<screens::clsInterfazPantalla>();
        if (!interfaz) core::raiseError(core::errnum::TypeMismatch);
        interfaz->booPAN_MEM(this, p_Datos, *G::objGestorObjetos, strIdioma);
    });
}

bool F_ACT_FUERA_LISTA::booAceptar() {
    auto bolsa = Coleccion::create();
    PAN_MEM(*bolsa);
    if (G::objValidador036->booRellenarActFuera(*bolsa) && !m_cmd[kModificarActividad]->isEnabled() &&
        !m_cmd[kModificarEntidad]->isEnabled()) {
        platform::showBox(G::objGestorMensajes->strMensaje(QStringLiteral("VAL"), 10, strIdioma), windowTitle(),
                          platform::Icon::Information);
        return false;
    }
    return m_declaracion.booMEM_BAS(*bolsa, false, strIdioma);
}

void F_ACT_FUERA_LISTA::cmd_Click(int p_intIndice) {
    pasoConAviso(QStringLiteral("cmdClick"), [&] {
        switch (p_intIndice) {
        case kCancelar: ListaComun::Descargar(this); return;
        case kAceptar:
            if (booAceptar()) ListaComun::Descargar(this);
            return;
        case kNuevaActividad:
        case kModificarActividad: {
            const QString clave = p_intIndice == kNuevaActividad
                                      ? QString()
                                      : m_grdActividades.strClaveSeleccionada(QStringLiteral("EPIGRAFE"));
            if (p_intIndice == kModificarActividad && clave.isEmpty()) return;
            const bool primera = m_grdActividades.booCeldaActualVacia();
            m_grdActividades.CargarGrid(
                ListaAnexos::strEditar(m_actividad, this, *Datos, strIdioma, clave, [&](Formulario &pantalla) {
                    // The first activity may propose the declaration's main one.
                    if (clave.isEmpty() && primera) pantalla.Ventana()->setProperty("booPrimera", true);
                }));
            return;
        }
        case kNuevaEntidad:
        case kModificarEntidad: {
            const QString clave =
                p_intIndice == kNuevaEntidad ? QString() : m_grdEntidades.strClaveSeleccionada(QStringLiteral("NIF"));
            if (p_intIndice == kModificarEntidad && clave.isEmpty()) return;
            m_grdEntidades.CargarGrid(ListaAnexos::strEditar(m_entidad, this, *Datos, strIdioma, clave));
            MEM_PAN(*Datos);
            return;
        }
        case kBorrarActividad: {
            const QString clave = m_grdActividades.strClaveSeleccionada(QStringLiteral("EPIGRAFE"));
            if (clave.isEmpty()) return;
            const QString titulo =
                strIdioma == u"E" ? QStringLiteral("Jarduera ezabatu") : QStringLiteral("Borrar actividad");
            if (ListaAnexos::booBorrar(m_actividad, *Datos, strIdioma, clave, 15, titulo))
                m_grdActividades.CargarGrid(clave);
            return;
        }
        case kBorrarEntidad: {
            const QString clave = m_grdEntidades.strClaveSeleccionada(QStringLiteral("NIF"));
            if (clave.isEmpty()) return;
            const QString titulo =
                strIdioma == u"E" ? QStringLiteral("Erakundea ezabatu") : QStringLiteral("Borrar entidad");
            if (ListaAnexos::booBorrar(m_entidad, *Datos, strIdioma, clave, 16, titulo)) {
                m_grdEntidades.CargarGrid(clave);
                MEM_PAN(*Datos);
            }
            return;
        }
        default: return;
        }
    });
}

}  // namespace corvane::forms
