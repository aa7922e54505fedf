#include "corvane/forms/Mdi.h"

#include "corvane/lib/Corva_MAIN.h"

#include <QCloseEvent>
#include <QMdiArea>

namespace corvane::forms {

Mdi::Mdi(QWidget *parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("Mdi"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(Corva_MAIN::kTituloAplicacion + QStringLiteral(" - ") + Corva_MAIN::kSubtituloAplicacion);
    m_area = new QMdiArea(this);
    setCentralWidget(m_area);
    resize(1024, 720);
}

void Mdi::closeEvent(QCloseEvent *event) {
    QMainWindow::closeEvent(event);
    if (event->isAccepted()) Corva_MAIN::LiberarObjetos();
}

}  // namespace corvane::forms
