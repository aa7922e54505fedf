/*
 * Keeps a progress window in step with a running job. Each setter that shows something builds the
 * window through construida() and works inside pasoSilencioso, while the language, the cancel
 * message and the two getters go straight to the window object and build nothing. The job polls
 * booCancelado itself; nothing here stops it.
 */
#include "printing/clsGestorProgreso.h"

#include "common/FailureBox.h"
#include "printing/frmProgreso.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>

namespace printing {

// The progress window only shows how the work goes: what fails in it is
// passed over in silence, and the work goes on.
using common::pasoSilencioso;

clsGestorProgreso::clsGestorProgreso() : m_ventana(std::make_unique<frmProgreso>()) {}

// The hourglass is released before the window closes, so the normal pointer is back by then.
clsGestorProgreso::~clsGestorProgreso() {
    m_relojArena.reset();
    m_ventana->CerrarSinPregunta();
}

// Runs before each visible setting, so Construir has to stand repeated calls.
frmProgreso &clsGestorProgreso::construida() {
    m_ventana->Construir();
    return *m_ventana;
}

void clsGestorProgreso::strIdioma(const QString &p_strIdioma) { m_ventana->strIdioma = p_strIdioma; }

void clsGestorProgreso::Mostrar() {
    pasoSilencioso([&] {
        construida().show();
        // A second Mostrar keeps the hourglass already held; it lasts until the manager is
        // destroyed.
        if (!m_relojArena) m_relojArena.emplace();
    });
}

void clsGestorProgreso::strProcesoEnCurso(const QString &p_strTexto) {
    pasoSilencioso([&] {
        construida().lblProceso->setText(p_strTexto);
        // repaint() draws at once; update() would wait for the event loop, which a busy job may
        // not reach.
        m_ventana->repaint();
    });
}

void clsGestorProgreso::strIconoAplicacion(const QString &p_strRuta) {
    pasoSilencioso([&] {
        frmProgreso &ventana = construida();
        QPixmap imagen;
        if (imagen.load(p_strRuta)) ventana.setWindowIcon(QIcon(imagen));
        ventana.repaint();
    });
}

void clsGestorProgreso::curProgreso(core::Currency p_curPorcentaje) {
    pasoSilencioso([&] { construida().PonerProgreso(p_curPorcentaje); });
}

core::Currency clsGestorProgreso::curProgreso() const { return m_ventana->curProgresoMostrado(); }

void clsGestorProgreso::strTituloProceso(const QString &p_strTitulo) {
    pasoSilencioso([&] {
        construida().setWindowTitle(p_strTitulo);
        m_ventana->repaint();
    });
}

void clsGestorProgreso::strProcesoGeneral(const QString &p_strTexto) {
    pasoSilencioso([&] {
        construida().lblProcesoGeneral->setText(p_strTexto);
        m_ventana->repaint();
    });
}

void clsGestorProgreso::strMensajeCancelacion(const QString &p_strMensaje) {
    m_ventana->strMensajeCancelacion = p_strMensaje;
}

bool clsGestorProgreso::booCancelado() const { return m_ventana->booCancelado; }

}  // namespace printing
