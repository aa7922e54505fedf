#include "screens/PieImpresion.h"
#include "screens/Twips.h"

#include <QComboBox>
#include <QPushButton>

namespace screens {

PieImpresion CrearPieImpresion(QWidget *p_Ventana, int p_intArriba) {
    PieImpresion pie;
    pie.cboImpresoras = new QComboBox(p_Ventana);
    pie.cboImpresoras->setObjectName(QStringLiteral("cboImpresoras"));
    pie.cboImpresoras->setEditable(false);
    situar(pie.cboImpresoras, 120, p_intArriba + 60, 2175, 285);
    for (int i = 0; i < 2; ++i) {
        pie.Cmd[i] = new QPushButton(p_Ventana);
        pie.Cmd[i]->setObjectName(QStringLiteral("Cmd_%1").arg(i));
        situar(pie.Cmd[i], 2385 + i * 1125, p_intArriba, 1095, 375);
    }
    pie.Cmd[0]->setDefault(true);
    return pie;
}

}  // namespace screens
