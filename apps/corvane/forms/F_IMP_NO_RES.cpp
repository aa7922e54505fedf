/*
 * Lays out three marks and three yes/no questions in one bold-titled frame and fills them from the
 * declaration on loading. Each control is tied to its property by the index and property name
 * given to Partida, so the screen needs no transfer code of its own. No mark or answer here
 * enables or disables another.
 */
#include "corvane/forms/F_IMP_NO_RES.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "screens/chkSiNo.h"

namespace corvane::forms {

F_IMP_NO_RES::F_IMP_NO_RES(QWidget *parent) : PantallaDeclaracion(QStringLiteral("F_IMP_NO_RES"), true, parent) {
    setWindowTitle(QStringLiteral("IMPUESTO SOBRE LA RENTA DE NO RESIDENTES_"));
    auto *caja = new QVBoxLayout(this);
    caja->addWidget(CabeceraDeclaracion(0, 0, this));
    QGroupBox *marco = Marco(1, QStringLiteral("IMPUESTO SOBRE LA RENTA DE NO RESIDENTES_"), this);
    // Set before the children exist, so they may take the bold from the frame; the loop at the end
    // undoes that.
    QFont negrita = marco->font();
    negrita.setBold(true);
    marco->setFont(negrita);
    auto *rejilla = new QGridLayout(marco);
    rejilla->setColumnStretch(1, 1);
    rejilla->addWidget(
        Etiqueta(QStringLiteral("lbl"), 3, QStringLiteral("Modalidad de establecimiento permanente:_"), marco), 0, 0, 1,
        3);
    const char *marcas[][2] = {{"NR_RG", "Régimen general_"},
                               {"NR_ACT1", "Actividades art. 17.4 NF 5/99 IRNR_"},
                               {"NR_ACT2", "Actividades art. 17.5 NF 5/99 IRNR_"}};
    // Mark i sits in row i + 1, below the heading, and shares index i with its entry number.
    for (int i = 0; i < 3; ++i) {
        QCheckBox *c = Casilla(i, marco);
        c->setText(QString::fromUtf8(marcas[i][1]));
        Fila(rejilla, i + 1, Partida(i, QString::fromLatin1(marcas[i][0]), marco), nullptr, nullptr);
        rejilla->addWidget(c, i + 1, 1, 1, 2);
    }
    const char *preguntas[][2] = {
        {"NR_RGA",
         "¿Ejerce la opción por el régimen general, en los términos del artículo 17.5.b de la NF 5/99 del "
         "IRNR?_"},
        {"NR_OBL",
         "¿Está obligado a presentar declaración por el IRNR correspondiente a establecimientos permanentes o "
         "a entidades en atribución de rentas constituidas en el extranjero con presencia en territorio "
         "español?_"},
        {"NR_PF",
         "¿Para la realización de los pagos fraccionados a cuenta del IRNR, comunica la opción por el sistema "
         "de cálculo previsto en el artículo 38.3 de la Ley 43/1995?_"}};
    // Three indexes run side by side here: for i = 1, NR_OBL has entry number 4, label 5 and
    // answer pair 1, all in row 5.
    for (int i = 0; i < 3; ++i) {
        QLabel *pregunta = Etiqueta(QStringLiteral("lbl"), 4 + i, QString::fromUtf8(preguntas[i][1]), marco);
        // The first answer belongs to the marks above it.
        if (i == 0) pregunta->setIndent(20);
        Fila(rejilla, 4 + i, Partida(3 + i, QString::fromLatin1(preguntas[i][0]), marco), pregunta, SiNo(i, marco));
    }
    // Only the frame's caption is bold.
    for (QWidget *w : marco->findChildren<QWidget *>()) {
        // findChildren also reaches nested widgets, such as those inside an answer pair. A control
        // added to the frame after this loop would miss the reset.
        QFont normal = w->font();
        normal.setBold(false);
        w->setFont(normal);
    }
    caja->addWidget(marco);
    Botones(caja, QStringLiteral("cmd_click"));
    setFixedWidth(640);
}

// The common section steps come first, then the values are shown.
void F_IMP_NO_RES::Cargar() {
    CargarPasosSeccion();
    MEM_PAN(*Datos);
}

}  // namespace corvane::forms
