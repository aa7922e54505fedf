#include "corvane/forms/F_ACT_PPAL.h"
#include "screens/Twips.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "corvane/lib/RegistroComun.h"
#include "corvane/lib/TextoActividad.h"
#include "corvane/lib/VarGlobal.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "screens/chkSiNo.h"
#include "validation/clsGestorValidar036.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace corvane::forms {

using screens::px;
using screens::twips;

namespace G = VarGlobal;
using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

namespace {

using objects::kDeclaracion;
using objects::kDeclarante;
// What the dialog writes into the declaration on a form-036 acceptance.
const char *const kEscritas[] = {"ACT_PPAL_COD", "ACT_PPAL_PAN", "ACT_PPAL_DES", "MARCA_TKV"};

}  // namespace

F_ACT_PPAL::F_ACT_PPAL(QWidget *parent) : DialogoEpigrafes(parent) {
    m_booCursorAlInicioAlSalir = true;
    m_booEnterIgnorado = true;
    m_booFiltrarPegado = true;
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
    DibujarEscudo(escudo, px(420));
    m_lblTitulo = etiqueta(QStringLiteral("lblTitulo_0"), QStringLiteral("Actividades_"), twips(540, 120, 9690, 315));
    EstiloTitulo(m_lblTitulo);
    const auto cabecera = [&](int i, const char *texto, int y) {
        QLabel *l = etiqueta(QStringLiteral("lblDat_%1").arg(i), QString::fromUtf8(texto), twips(120, y, 9975, 255));
        EstiloBanda(l);
        return l;
    };
    m_lblDat[0] = cabecera(0, "Secciones_", 540);
    m_lblSecciones = m_lblDat[0];
    m_lstSecciones = new QListWidget(fra);
    m_lstSecciones->setObjectName(QStringLiteral("lstSecciones"));
    m_lstSecciones->setGeometry(twips(120, 800, 9975, 900));
    m_lstSecciones->setFont(FuenteLista());
    m_lblDat[1] = cabecera(1, "Epigrafes_", 1760);
    m_lblCabecera[0] =
        etiqueta(QStringLiteral("lblCabecera_0"), QString::fromUtf8("Epígrafe_"), twips(120, 2020, 1000, 255));
    m_lblCabecera[1] =
        etiqueta(QStringLiteral("lblCabecera_1"), QString::fromUtf8("Descripción_"), twips(1200, 2020, 8000, 255));
    m_lstEpigrafes = new QListWidget(fra);
    m_lstEpigrafes->setObjectName(QStringLiteral("lstEpigrafes"));
    m_lstEpigrafes->setGeometry(twips(120, 2280, 9975, 2160));
    m_lstEpigrafes->setFont(FuenteLista());
    m_lbl[1] = etiqueta(QStringLiteral("lbl_1"),
                        QString::fromUtf8("Si su actividad no está en la lista, seleccione OTRAS ACTIVIDADES y rellene "
                                          "aquí la descripción:_"),
                        twips(120, 4500, 9975, 255));
    m_lblTextoLibre = m_lbl[1];
    m_txt = new QLineEdit(fra);
    m_txt->setObjectName(QStringLiteral("txt_0"));
    m_txt->setGeometry(twips(120, 4780, 6000, 315));
    m_txt->setFrame(false);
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
    }
    Conectar();
}

void F_ACT_PPAL::Cargar() {
    const QString titulo = QStringLiteral("Carga Formulario");
    InicializarPantalla();
    common::pasoConAviso(titulo, [&] { m_sino->setStrIdioma(strIdioma); });
    LeerModelo();
    common::pasoConAviso(titulo, [&] {
        m_booEpigrafesPropios = m_strModelo == u"036" || m_strModelo == u"037";
        bool pregunta = false;
        if (booModelo036())
            for (const char *causa : {"COM_INI_PREV", "COM_INI_EFEC", "COM_CAM_DOM"})
                pregunta |= G::objValidador036->booCasillaAfirmativa(QString::fromLatin1(causa), *colDeclaracion(),
                                                                     kDeclaracion);
        m_lbl[0]->setVisible(pregunta);
        m_sino->setVisible(pregunta);
    });
    common::pasoConAviso(titulo, [&] {
        if (CargarListadoSecciones() && m_lstSecciones->count() > 0) m_lstSecciones->setCurrentRow(0);
    });
    MEM_PAN();
    // A line: the heading's printed code (6), two blanks, the description.
    common::pasoConAviso(titulo, [&] {
        AlinearCabeceras({{m_lblCabecera[0], 0, false}, {m_lblCabecera[1], 8, false}});
    });
}

QString F_ACT_PPAL::strLineaEpigrafe(const Coleccion &e) const {
    return e.Item(QStringLiteral("NUM_PAN")).toString() + QStringLiteral("  ") +
           strColumnaDescripcion(strTituloLargo(e));
}

bool F_ACT_PPAL::booEpigrafeListado(const Coleccion &e) const {
    return m_booEpigrafesPropios || e.Item(QStringLiteral("PROPIO")).toString() != u"X";
}

void F_ACT_PPAL::MEM_PAN() {
    common::pasoConAviso(QStringLiteral("MEM->PAN"), [&] {
        const ColeccionPtr declaracion = colDeclaracion();
        Variant codigo{int32_t(0)};
        G::objGestorObjetos->RecuperarValor(kDeclaracion, QStringLiteral("ACT_PPAL_COD"), codigo, *declaracion);
        SeleccionarGuardado(codigo.toLong(),
                            RegistroComun::strTexto(kDeclaracion, QStringLiteral("ACT_PPAL_DES"), *declaracion));
        if (!booModelo036()) return;
        const QString marca = RegistroComun::strTexto(kDeclaracion, QStringLiteral("MARCA_TKV"), *declaracion);
        const ColeccionPtr declarante = RegistroComun::objValor(*Datos, kDeclarante);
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

bool F_ACT_PPAL::booComprobarPropio() {
    if (m_sino->isHidden()) return true;
    const QString respuesta = m_sino->Text();
    if (respuesta != u"S" && respuesta != u"N") {
        Informar(17, m_lblTitulo->text());
        m_sino->setFocus();
        return false;
    }
    m_booEjerceEnTerritorio = respuesta == u"S";
    return true;
}

bool F_ACT_PPAL::booGrabar036() {
    QStringList escritas;
    for (const char *p : kEscritas) escritas << QString::fromLatin1(p);
    return booEscribirYGrabar(escritas, [this] { return PAN_MEM(); });
}

bool F_ACT_PPAL::PAN_MEM() {
    bool escrito = false;
    const bool sinError = common::pasoConAviso(QStringLiteral("PAN->MEM"), [&] {
        const ColeccionPtr declaracion = colDeclaracion();
        const QString descripcion = strDescripcionElegida();
        const Variant valores[] = {Variant(lngEpigrafe), Variant(strEpiPan), Variant(descripcion),
                                   Variant(m_booEjerceEnTerritorio ? QStringLiteral("S") : QStringLiteral("N"))};
        escrito = true;
        for (int i = 0; i < 4 && escrito; ++i)
            escrito = G::objGestorObjetos->booAsignarValor(kDeclaracion, QString::fromLatin1(kEscritas[i]), valores[i],
                                                           *declaracion);
    });
    return sinError && escrito;
}

}  // namespace corvane::forms
