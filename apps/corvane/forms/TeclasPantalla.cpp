#include "corvane/forms/TeclasPantalla.h"

#include "platform/Desktop.h"
#include "screens/OrdenLectura.h"
#include "screens/ctlTextBox.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace corvane::forms {

namespace {

const char *const kNombreFiltro = "corvane_intro_como_tab";

class FiltroIntro : public QObject {
public:
    explicit FiltroIntro(QWidget *p_Form) : QObject(p_Form), m_Form(p_Form) { setObjectName(kNombreFiltro); }

    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
        // From the form's own focus, so it works whether or not its window is active.
        platform::focusNextControl(m_Form);
        return true;
    }

private:
    QWidget *m_Form;
};

}  // namespace

void InstalarIntroComoTab(QWidget *p_Form) {
    if (!p_Form) return;
    auto *filtro = p_Form->findChild<FiltroIntro *>(QLatin1String(kNombreFiltro), Qt::FindDirectChildrenOnly);
    if (!filtro) filtro = new FiltroIntro(p_Form);
    p_Form->installEventFilter(filtro);  // a second install only moves it to the front
    for (QWidget *w : p_Form->findChildren<QWidget *>()) w->installEventFilter(filtro);
    for (QPushButton *b : p_Form->findChildren<QPushButton *>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
}

void AlSalirDeCajas(QWidget *p_Form, const std::function<void(screens::ctlTextBox *)> &p_Regla) {
    if (!p_Form || !p_Regla) return;
    for (screens::ctlTextBox *caja : p_Form->findChildren<screens::ctlTextBox *>())
        QObject::connect(caja, &screens::ctlTextBox::LostFocus, p_Form, [p_Form, caja, p_Regla] {
            // A screen that is closing (hidden, or being destroyed) loses the
            // focus of its box too: no rule runs for that.
            if (!p_Form->isHidden()) p_Regla(caja);
        });
}

void OrdenDeLectura(QWidget *p_Form) { screens::OrdenDeLectura(p_Form); }

}  // namespace corvane::forms
