#include "corvane/forms/CabeceraResumen.h"

#include "corvane/forms/Twips.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace corvane::forms {

CabeceraResumen CrearCabeceraResumen(QWidget *p_Form, int p_intAlto, int p_intAltoMarco, int p_intArriba,
                                     int p_intAltoCabecera) {
    CabeceraResumen c;
    p_Form->setWindowTitle(QStringLiteral("Resumen"));
    p_Form->resize(px(10425), px(p_intAlto));
    c.menu = new QMenu(QString(), p_Form);
    c.menu->setObjectName(QStringLiteral("Mnu"));

    c.marco = new QFrame(p_Form);
    c.marco->setObjectName(QStringLiteral("Marco_0"));
    c.marco->setFrameShape(QFrame::Box);
    c.marco->setGeometry(twips(60, 60, 10305, p_intAltoMarco));

    c.escudo = new QLabel(c.marco);
    c.escudo->setObjectName(QStringLiteral("imgEscudo"));
    c.escudo->setGeometry(twips(90, p_intArriba, 315, 315));

    c.titulo = new QLabel(QStringLiteral("Resumen  de la declaración"), c.marco);
    c.titulo->setObjectName(QStringLiteral("lblTitulo_0"));
    c.titulo->setGeometry(twips(450, p_intArriba, 9720, 315));
    c.titulo->setStyleSheet(QStringLiteral("background: #000080; color: white; font-size: 12pt;"));

    const int arribaCabecera = p_intArriba + 420;
    c.cabecera = new QLabel(QStringLiteral("NIF DECLARANTE - NOMBRE DEL DECLARANTE"), c.marco);
    c.cabecera->setObjectName(QStringLiteral("lblDat_0"));
    c.cabecera->setGeometry(twips(120, arribaCabecera, 9645, p_intAltoCabecera));
    c.cabecera->setAlignment(Qt::AlignCenter);
    c.cabecera->setFrameShape(QFrame::Box);
    c.negrita = c.cabecera->font();
    c.negrita.setBold(true);
    c.cabecera->setFont(c.negrita);

    c.declarante = new QPushButton(QStringLiteral("..."), c.marco);
    c.declarante->setObjectName(QStringLiteral("cmdDeclarante_0"));
    c.declarante->setGeometry(twips(9870, arribaCabecera, 315, 285));
    return c;
}

void CentrarMarcoResumen(QWidget *p_Form, QFrame *p_Marco, int p_intAlto) {
    p_Marco->move(std::max(0, (p_Form->width() - p_Marco->width()) / 2),
                  std::max(0, (p_Form->height() - p_Marco->height()) / 2 - p_intAlto));
}

}  // namespace corvane::forms
