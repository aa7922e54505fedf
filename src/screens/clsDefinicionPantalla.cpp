/*
 * Optionally centres a form, then walks the caption rows in order, finding the control each one
 * names and writing the chosen language's text into it. The steps share one box-showing runner, so
 * a failure in one leaves the rest to run and shows up in the final result.
 */
#include "screens/clsDefinicionPantalla.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "screens/B_Controles.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace screens {

bool clsDefinicionPantalla::booInicializarPantalla(QWidget *p_Form, const QString &p_strIdioma, bool p_booCentrar) {
    common::PasosConAviso paso(QStringLiteral("Inicializar Pantalla"));
    bool ok = true;
    paso([&] {
        if (p_booCentrar && p_Form) {
            QScreen *screen = p_Form->screen() ? p_Form->screen() : QGuiApplication::primaryScreen();
            if (screen) {
                const QRect area = screen->geometry();
                // The area's origin is added because a second screen need not start at 0: with x
                // 1920, width 1920 and a form 800 wide, the left edge is 1920 + 560 = 2480.
                p_Form->move(area.x() + (area.width() - p_Form->width()) / 2,
                             area.y() + (area.height() - p_Form->height()) / 2);
            }
        }
    });
    for (const core::Variant &item : *Controles) {
        paso([&] {
            const core::ColeccionPtr row = item.as<core::Coleccion>();
            if (!row) core::raiseError(core::errnum::TypeMismatch);
            const QString control = row->Item(2).toString();
            const double indice = vb::Val(row->Item(3).toString());
            const QString caption = row->Item(p_strIdioma == u"E" ? 5 : 4).toString();
            const QString tipo = row->Item(6).toString();
            QObject *found = nullptr;
            // A control that is not found raises nothing here; it only turns the result false.
            if (B_Controles::AsignarControl(p_Form, control, core::Variant(indice).toLong(), tipo, found))
                B_Controles::AsignarDescripcion(found, tipo, caption);
            else
                ok = false;
        });
    }
    return ok && !paso.huboFallo();
}

}  // namespace screens
