#pragma once
// The progress window of a print-module run. The window is built at the
// first setting that shows something (title, a text, the icon, the
// percentage) or at Mostrar; the language applies only when set before
// that. Every setting passes over its own failures: the window stays as it
// was. Releasing the manager closes the window and gives the mouse pointer
// back.

#include "core/Currency.h"
#include "platform/OverrideCursor.h"

#include <QString>
#include <memory>
#include <optional>

namespace printing {

class frmProgreso;

class clsGestorProgreso {
public:
    clsGestorProgreso();
    ~clsGestorProgreso();
    clsGestorProgreso(const clsGestorProgreso &) = delete;
    clsGestorProgreso &operator=(const clsGestorProgreso &) = delete;

    void strIdioma(const QString &p_strIdioma);
    // Shows the window modeless, with the hourglass over the application.
    void Mostrar();
    void strProcesoEnCurso(const QString &p_strTexto);
    // A file that is missing or no picture leaves the icon as it was.
    void strIconoAplicacion(const QString &p_strRuta);
    void curProgreso(core::Currency p_curPorcentaje);
    core::Currency curProgreso() const;
    void strTituloProceso(const QString &p_strTitulo);
    void strProcesoGeneral(const QString &p_strTexto);
    void strMensajeCancelacion(const QString &p_strMensaje);
    bool booCancelado() const;

    frmProgreso &ventana() { return *m_ventana; }

private:
    frmProgreso &construida();

    std::unique_ptr<frmProgreso> m_ventana;
    std::optional<platform::OverrideCursor> m_relojArena;  // while shown
};

}  // namespace printing
