#include "corvane/forms/AjusteTexto.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

namespace corvane::forms {

namespace {

// Whether a layout of the label's parent (or one nested in it) places the label.
bool booEnLayout(QLabel &p_Etiqueta) {
    const QWidget *padre = p_Etiqueta.parentWidget();
    if (!padre || !padre->layout()) return false;
    QList<QLayout *> pendientes{padre->layout()};
    while (!pendientes.isEmpty()) {
        QLayout *l = pendientes.takeLast();
        for (int i = 0; i < l->count(); ++i) {
            QLayoutItem *item = l->itemAt(i);
            if (item->widget() == &p_Etiqueta) return true;
            if (item->layout()) pendientes << item->layout();
        }
    }
    return false;
}

}  // namespace

void AjustarVentanaAlTexto(QWidget &p_Ventana) {
    QLayout *disposicion = p_Ventana.layout();
    if (!disposicion) return;
    for (QLabel *l : p_Ventana.findChildren<QLabel *>()) {
        if (!l->wordWrap() || l->text().isEmpty() || !booEnLayout(*l)) continue;
        const QFontMetrics fm = l->fontMetrics();
        const int margenes = l->width() - l->contentsRect().width() + 2 * l->margin();
        const int linea = fm.boundingRect(QRect(0, 0, 100000, 1000), Qt::AlignLeft, l->text()).width() + margenes;
        l->setMinimumWidth(qMin(linea, fm.averageCharWidth() * kCaracteresPorLinea));
    }
    disposicion->invalidate();
    disposicion->activate();
    const QSize minimo = disposicion->totalMinimumSize();
    QSize tamano(qMax(minimo.width(), p_Ventana.width()), qMax(minimo.height(), p_Ventana.height()));
    if (disposicion->hasHeightForWidth())
        tamano.setHeight(qMax(minimo.height(), disposicion->totalHeightForWidth(tamano.width())));
    if (p_Ventana.minimumSize() == p_Ventana.maximumSize())
        p_Ventana.setFixedSize(tamano);
    else
        p_Ventana.resize(tamano);
}

void PartirEnLineas(QAbstractButton &p_Boton) {
    QStyleOptionButton opcion;
    opcion.initFrom(&p_Boton);
    opcion.text = p_Boton.text();
    const QStyle::SubElement zona =
        qobject_cast<QCheckBox *>(&p_Boton) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
    const int ancho = p_Boton.style()->subElementRect(zona, &opcion, &p_Boton).width();
    const QFontMetrics fm = p_Boton.fontMetrics();
    QStringList lineas;
    for (const QString &palabra : p_Boton.text().split(u' ', Qt::SkipEmptyParts)) {
        const QString mas = lineas.isEmpty() ? palabra : lineas.last() + u' ' + palabra;
        if (!lineas.isEmpty() && fm.size(Qt::TextShowMnemonic, mas).width() <= ancho)
            lineas.last() = mas;
        else
            lineas << palabra;
    }
    p_Boton.setText(lineas.join(u'\n'));
}

}  // namespace corvane::forms
