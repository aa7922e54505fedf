#include "corvane/forms/F_EPIGRAFES.h"
#include "screens/Twips.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "corvane/lib/RegistroComun.h"
#include "corvane/lib/TextoActividad.h"
#include "corvane/lib/VarGlobal.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace corvane::forms {

using screens::px;

namespace G = VarGlobal;
using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

namespace {

QLabel *etiqueta(QWidget *padre, const QString &nombre, const QString &texto, int x, int y, int w, int h) {
    auto *l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setGeometry(px(x), px(y), px(w), px(h));
    return l;
}

}  // namespace

F_EPIGRAFES::F_EPIGRAFES(QWidget *parent) : DialogoEpigrafes(parent) {
    setObjectName(QStringLiteral("F_EPIGRAFES"));
    setWindowTitle(QStringLiteral("Actividades_"));
    setFixedSize(px(11400), px(7900));
    auto *escudo = etiqueta(this, QStringLiteral("imgEscudo"), {}, 120, 60, 420, 420);
    DibujarEscudo(escudo, px(420));
    m_lblTitulo = etiqueta(this, QStringLiteral("lblTitulo_0"), QStringLiteral("Actividades_"), 600, 120, 10680, 315);
    EstiloTitulo(m_lblTitulo);

    m_lblDat[0] = etiqueta(this, QStringLiteral("lblDat_0"), QStringLiteral("Secciones_"), 120, 720, 11160, 255);
    EstiloBanda(m_lblDat[0]);
    m_lblSecciones = m_lblDat[0];
    m_lstSecciones = new QListWidget(this);
    m_lstSecciones->setObjectName(QStringLiteral("lstSecciones"));
    m_lstSecciones->setGeometry(px(120), px(980), px(11160), px(1500));
    m_lstSecciones->setFont(FuenteLista());

    m_lblDat[1] = etiqueta(this, QStringLiteral("lblDat_1"), QStringLiteral("Epigrafes_"), 120, 2580, 11160, 255);
    EstiloBanda(m_lblDat[1]);
    m_lblCabecera[0] =
        etiqueta(this, QStringLiteral("lblCabecera_0"), QStringLiteral("Epígrafe_"), 120, 2860, 1000, 255);
    m_lblCabecera[1] =
        etiqueta(this, QStringLiteral("lblCabecera_1"), QStringLiteral("Descripción_"), 1200, 2860, 8000, 255);
    m_lblCabecera[2] =
        etiqueta(this, QStringLiteral("lblCabecera_2"), QStringLiteral("E.M.    R.S. "), 9800, 2860, 1400, 255);
    m_lstEpigrafes = new QListWidget(this);
    m_lstEpigrafes->setObjectName(QStringLiteral("lstEpigrafes"));
    m_lstEpigrafes->setGeometry(px(120), px(3120), px(11160), px(2600));
    m_lstEpigrafes->setFont(FuenteLista());
    m_lblDat[2] = etiqueta(this, QStringLiteral("lblDat_2"), QStringLiteral("E.M.: Estimación Objetiva Módulos_"), 120,
                           5760, 5500, 255);
    m_lblDat[3] = etiqueta(this, QStringLiteral("lblDat_3"), QStringLiteral("R.S.: Régimen Simplificado_"), 5760, 5760,
                           5500, 255);

    m_lblTextoLibre = etiqueta(this, QStringLiteral("lbl_1"),
                               QStringLiteral("Si su actividad no está en la lista, seleccione OTRAS ACTIVIDADES y "
                                              "rellene aquí la descripción:_"),
                               120, 6100, 11160, 255);
    m_txt = new QLineEdit(this);
    m_txt->setObjectName(QStringLiteral("txt_0"));
    m_txt->setGeometry(px(120), px(6380), px(6000), px(315));

    const char *captions[] = {"&Aceptar_", "&Cancelar_"};
    for (int i = 0; i < 2; ++i) {
        m_cmd[i] = new QPushButton(QString::fromUtf8(captions[i]), this);
        m_cmd[i]->setObjectName(QStringLiteral("cmd_%1").arg(i));
        m_cmd[i]->setGeometry(px(8400 + i * 1450), px(7300), px(1400), px(400));
    }
    Conectar();
}

void F_EPIGRAFES::Cargar() {
    InicializarPantalla();
    LeerModelo();
    common::pasoConAviso(QStringLiteral("Carga Formulario"), [&] {
        if (CargarListadoSecciones() && m_lstSecciones->count() > 0) m_lstSecciones->setCurrentRow(0);
    });
    common::pasoConAviso(QStringLiteral("Carga Formulario"), [&] { MEM_PAN(); });
    // A line: the heading's printed code (6), two blanks, the description
    // (70), two blanks, then the two marks, 5 each.
    common::pasoConAviso(QStringLiteral("Carga Formulario"), [&] {
        AlinearCabeceras({{m_lblCabecera[0], 0, false}, {m_lblCabecera[1], 8, false}, {m_lblCabecera[2], 80, true}});
    });
}

QString F_EPIGRAFES::strLineaEpigrafe(const Coleccion &e) const {
    return e.Item(QStringLiteral("NUM_PAN")).toString() + QStringLiteral("  ") +
           strColumnaDescripcion(strTituloLargo(e)) + QStringLiteral("  ") +
           TextoActividad::strAjustar(e.Item(QStringLiteral("REN_MOD")).toString(), 5) +
           TextoActividad::strAjustar(e.Item(QStringLiteral("IVA_SIM")).toString(), 5);
}

void F_EPIGRAFES::MEM_PAN() {
    common::pasoConAviso(QStringLiteral("MEM->PAN"), [&] {
        const ColeccionPtr declaracion = colDeclaracion();
        Variant codigo{int32_t(0)};
        G::objGestorObjetos->RecuperarValor(objects::kDeclaracion, QStringLiteral("EPI_COD"), codigo, *declaracion);
        const int32_t epigrafe = codigo.toLong();
        if (epigrafe <= 0) return;
        SeleccionarGuardado(epigrafe,
                            RegistroComun::strTexto(objects::kDeclaracion, QStringLiteral("EPI_DES"), *declaracion));
    });
}

bool F_EPIGRAFES::booGrabar036() {
    return booEscribirYGrabar({QStringLiteral("EPI_COD"), QStringLiteral("EPI_PAN"), QStringLiteral("EPI_DES")},
                              [this] { return PAN_MEM(); });
}

bool F_EPIGRAFES::PAN_MEM() {
    // The object manager shows its own box when it refuses a value.
    bool escrito = false;
    const bool sinError = common::pasoConAviso(QStringLiteral("PAN->MEM"), [&] {
        const ColeccionPtr declaracion = colDeclaracion();
        const QString &objeto = objects::kDeclaracion;
        escrito =
            G::objGestorObjetos->booAsignarValor(objeto, QStringLiteral("EPI_COD"), Variant(lngEpigrafe),
                                                 *declaracion) &&
            G::objGestorObjetos->booAsignarValor(objeto, QStringLiteral("EPI_PAN"), Variant(strEpiPan), *declaracion) &&
            G::objGestorObjetos->booAsignarValor(objeto, QStringLiteral("EPI_DES"), Variant(strDescripcionElegida()),
                                                 *declaracion);
    });
    return sinError && escrito;
}

}  // namespace corvane::forms
