/*
 * One window serves both the partner list and the participant list, with their differences held in
 * a Tipo value. The constructor builds the controls, the first show loads the texts and the grid,
 * and cmd_Click then runs the buttons. New, Modify and Delete work on the record through
 * ListaAnexos and end by reloading the grid, unless the action is abandoned on the way.
 */
#include "corvane/forms/F_SOCIOS_LISTA.h"
#include "screens/Twips.h"

#include "corvane/forms/ListaComun.h"
#include "corvane/lib/clsParticipe.h"
#include "corvane/lib/clsSocio.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace corvane::forms {

using screens::px;
using screens::twips;

using common::pasoConAviso;

using core::ColeccionPtr;

namespace {
// These values index m_cmd and are also the argument of cmd_Click. There is no button 3, so that
// slot of m_cmd stays null.
enum { kNueva = 0, kModificar = 1, kBorrar = 2, kSalir = 4 };

}  // namespace

// The values fill Tipo in the order its fields are declared; a new or moved field has to be
// matched here and in Participes.
F_SOCIOS_LISTA::Tipo F_SOCIOS_LISTA::Socios() {
    return {
        QStringLiteral("F_SOCIOS_LISTA"),
        QStringLiteral("grdSocios"),
        QStringLiteral("LST06_ITEM"),
        QStringLiteral("LISTA_SOCIOS"),
        ListaAnexos::RegistroDe<clsSocio>(QStringLiteral("SOCIO"), QStringLiteral("NIF"), QStringLiteral("F_SOCIO")),
        13,
        QStringLiteral("Borrar socio"),
        QStringLiteral("Bazkide ezabatu"),
        QStringLiteral("Lista de socios"),
        QStringLiteral("Lista de socios_"),
        9105,
        5640,
        8.25};
}

F_SOCIOS_LISTA::Tipo F_SOCIOS_LISTA::Participes() {
    return {QStringLiteral("F_PARTICIPES_LISTA"),
            QStringLiteral("grdParticipes"),
            QStringLiteral("LST05_ITEM"),
            QStringLiteral("LISTA_PARTICIPES"),
            ListaAnexos::RegistroDe<clsParticipe>(QStringLiteral("PARTICIPE"), QStringLiteral("NIF"),
                                                  QStringLiteral("F_PARTICIPE")),
            14,
            QString::fromUtf8("Borrar partícipe"),
            QStringLiteral("Partaidea ezabatu"),
            QString::fromUtf8("Lista de partícipes"),
            QString::fromUtf8("Lista de partícipes_"),
            9120,
            5655,
            9.75};
}

// p_Tipo is moved from in the initialiser, so the body must read m_tipo only.
F_SOCIOS_LISTA::F_SOCIOS_LISTA(Tipo p_Tipo, QWidget *parent) : QWidget(parent), m_tipo(std::move(p_Tipo)) {
    setObjectName(m_tipo.strPantalla);
    setWindowTitle(m_tipo.strTitulo);
    resize(px(m_tipo.lngAncho), px(m_tipo.lngAlto));
    m_fra = new QFrame(this);
    m_fra->setObjectName(QStringLiteral("Fra_0"));
    m_fra->setGeometry(twips(0, 0, 9075, 5565));
    auto *titulo = new QLabel(m_tipo.strTitulo, m_fra);
    titulo->setObjectName(QStringLiteral("lblTitulo_0"));
    titulo->setGeometry(twips(420, 180, 8580, 315));
    titulo->setStyleSheet(QStringLiteral("QLabel { color: white; background: #000080; font-size: 12pt; }"));
    m_lblDat = ListaAnexos::CrearCabecera(m_fra, twips(210, 630, 7245, 435));
    QFont letra = m_lblDat->font();
    letra.setPointSizeF(m_tipo.dblPuntosCabecera);
    m_lblDat->setFont(letra);
    m_grid = new QTableWidget(m_fra);
    m_grid->setObjectName(m_tipo.strGrid);
    m_grid->setGeometry(twips(210, 1080, 7245, 4395));
    m_grid->setColumnCount(5);  // one per property of the list item
    ListaComun::PrepararGrid(m_grid);

    const std::pair<int, const char *> botones[] = {
        {kNueva, "&Nueva_"}, {kModificar, "&Modificar_"}, {kBorrar, "&Borrar_"}, {kSalir, "&Salir_"}};
    for (const auto &[i, caption] : botones) {
        m_cmd[i] = new QPushButton(QString::fromUtf8(caption), m_fra);
        m_cmd[i]->setObjectName(QStringLiteral("cmd_%1").arg(i));
        // New, Modify and Delete stand 450 twips apart, at 1950, 2400 and 2850. Exit leaves that
        // series and sits at 5070, near the foot of the frame.
        m_cmd[i]->setGeometry(twips(7560, i == kSalir ? 5070 : 1950 + i * 450, 1275, 405));
        // The init capture gives the lambda its own copy of the index; C++17 does not allow a
        // structured binding to be captured directly.
        connect(m_cmd[i], &QPushButton::clicked, this, [this, i = i] { cmd_Click(i); });
    }
    m_grd.grid = m_grid;
    ListaAnexos::ModificarConDobleClic(this, m_grd, [this] { cmd_Click(kModificar); });
}

void F_SOCIOS_LISTA::showEvent(QShowEvent *event) {
    // Loading waits for the first show because the opener sets Datos, strIdioma and strTitCabecera
    // after construction. The flag goes up before Cargar, so a further show event does not load
    // again.
    if (!m_booCargado) {
        m_booCargado = true;
        ListaAnexos::PrepararVentana(this);
        Cargar();
    }
    QWidget::showEvent(event);
}

void F_SOCIOS_LISTA::resizeEvent(QResizeEvent *event) {
    pasoConAviso(QStringLiteral("Carga..."), [&] { ListaComun::CentrarMarco(this, m_fra, m_cmd[kNueva]); });
    QWidget::resizeEvent(event);
}

void F_SOCIOS_LISTA::Cargar() {
    const QString titulo = QStringLiteral("Carga Formulario");
    pasoConAviso(titulo, [&] { ListaComun::Recaptionar(this, m_tipo.strPantalla, strIdioma); });
    pasoConAviso(titulo, [&] {
        m_grd.Inicializar(this, m_grid, 1, {kModificar, kBorrar},
                          {{1, 1400, 1}, {2, 5050, 1}, {3, 700, 7}, {4, 0, 0}, {5, 0, 0}}, *Datos, m_tipo.strConexion,
                          m_tipo.strItem, strIdioma);
    });
    pasoConAviso(titulo, [&] { m_lblDat->setText(strTitCabecera); });
    pasoConAviso(titulo, [&] {
        // The NIF of the record in Datos chooses the row to select. If there is no such
        // collection, an empty key is passed and no null pointer is followed.
        const ColeccionPtr nuevo = Datos->Item(m_tipo.registro.strObjeto).as<core::Coleccion>();
        m_grd.CargarGrid(nuevo ? nuevo->Item(m_tipo.registro.strClave).toString() : QString());
    });
}

void F_SOCIOS_LISTA::cmd_Click(int p_intIndice) {
    pasoConAviso(m_tipo.strTituloOrden, [&] {
        if (p_intIndice == kSalir) {
            // Returns at once, so the grid is not reloaded after the window has been told to
            // unload.
            ListaComun::Descargar(this);
            return;
        }
        QString clave;
        if (p_intIndice == kModificar || p_intIndice == kBorrar) {
            // Modify and Delete need a selected row and stop without one. New skips this and goes
            // on with an empty clave.
            clave = m_grd.strClaveSeleccionada(QStringLiteral("NIF"));
            if (clave.isEmpty()) return;
        } else if (p_intIndice != kNueva) {
            return;
        }
        if (p_intIndice == kBorrar) {
            const QString titulo = strIdioma == u"E" ? m_tipo.strTituloBorrarEuskera : m_tipo.strTituloBorrar;
            // When booBorrar returns false the grid is left as it stands, with no reload.
            if (!ListaAnexos::booBorrar(m_tipo.registro, *Datos, strIdioma, clave, m_tipo.lngMensajeBorrar, titulo))
                return;
        } else {
            clave = ListaAnexos::strEditar(m_tipo.registro, this, *Datos, strIdioma, clave);
        }
        // After New or Modify this is the key strEditar returned, which may differ from the one
        // selected before. After Delete it is still the key of the removed record.
        m_grd.CargarGrid(clave);
    });
}

}  // namespace corvane::forms
