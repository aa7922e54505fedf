#include "printing/clsGestorProgreso.h"

#include "printing/frmProgreso.h"

#include <QIcon>
#include <QLabel>
#include <QPixmap>

namespace printing {

clsGestorProgreso::clsGestorProgreso() : m_ventana(std::make_unique<frmProgreso>()) {}

clsGestorProgreso::~clsGestorProgreso() {
    m_relojArena.reset();
    m_ventana->CerrarSinPregunta();
}

frmProgreso &clsGestorProgreso::construida() {
    m_ventana->Construir();
    return *m_ventana;
}

void clsGestorProgreso::strIdioma(const QString &p_strIdioma) { m_ventana->strIdioma = p_strIdioma; }

void clsGestorProgreso::Mostrar() {
    try {
        construida().show();
        if (!m_relojArena) m_relojArena.emplace();
    } catch (const std::exception &) {
    }
}

void clsGestorProgreso::strProcesoEnCurso(const QString &p_strTexto) {
    try {
        construida().lblProceso->setText(p_strTexto);
        m_ventana->repaint();
    } catch (const std::exception &) {
    }
}

void clsGestorProgreso::strIconoAplicacion(const QString &p_strRuta) {
    try {
        frmProgreso &ventana = construida();
        QPixmap imagen;
        if (imagen.load(p_strRuta)) ventana.setWindowIcon(QIcon(imagen));
        ventana.repaint();
    } catch (const std::exception &) {
    }
}

void clsGestorProgreso::curProgreso(core::Currency p_curPorcentaje) {
    try {
        construida().PonerProgreso(p_curPorcentaje);
    } catch (const std::exception &) {
    }
}

core::Currency clsGestorProgreso::curProgreso() const {
    try {
        return m_ventana->curProgresoMostrado();
    } catch (const std::exception &) {
        return {};
    }
}

void clsGestorProgreso::strTituloProceso(const QString &p_strTitulo) {
    try {
        construida().setWindowTitle(p_strTitulo);
        m_ventana->repaint();
    } catch (const std::exception &) {
    }
}

void clsGestorProgreso::strProcesoGeneral(const QString &p_strTexto) {
    try {
        construida().lblProcesoGeneral->setText(p_strTexto);
        m_ventana->repaint();
    } catch (const std::exception &) {
    }
}

void clsGestorProgreso::strMensajeCancelacion(const QString &p_strMensaje) {
    m_ventana->strMensajeCancelacion = p_strMensaje;
}

bool clsGestorProgreso::booCancelado() const { return m_ventana->booCancelado; }

}  // namespace printing
