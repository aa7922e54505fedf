/*
 * Wires the user interface to the rest of the program at start-up. InstalarFormularios registers
 * the screens by name, installs the dialogs and adapters, and hands Corva_MAIN the function that
 * opens the main window. The look and the icon are built separately and need a running
 * QApplication, as they work with its style, palette and pixmaps.
 */
#include "corvane/forms/Formularios.h"

#include "corvane/forms/Abridor.h"
#include "corvane/forms/CopiaSeguridadAdaptador.h"
#include "corvane/forms/DialogosImpresionQt.h"
#include "corvane/forms/DocumentoAdjuntoAdaptador.h"
#include "corvane/forms/F_CAUSA.h"
#include "corvane/forms/F_DEBUG.h"
#include "corvane/forms/F_DECLARANTE.h"
#include "corvane/forms/F_RED.h"
#include "corvane/forms/F_REPRESENTANTE.h"
#include "corvane/forms/F_RES_036.h"
#include "corvane/forms/F_TELZORA.h"
#include "corvane/forms/Formularios037.h"
#include "corvane/forms/FormulariosActividades.h"
#include "corvane/forms/FormulariosCensales.h"
#include "corvane/forms/FormulariosElementos.h"
#include "corvane/forms/FormulariosListas.h"
#include "corvane/forms/FormulariosSeccion.h"
#include "corvane/forms/Mdi.h"
#include "corvane/lib/Corva_MAIN.h"
#include "corvane/lib/GeneradorImpresionAdaptador.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QStyle>
#include <QStyleFactory>

namespace corvane::forms {

// Draws the sheet afresh at three sizes instead of scaling one picture, so its lines stay sharp in
// each.
QIcon IconoPrograma() {
    QIcon icono;
    for (int lado : {16, 32, 48}) {
        QPixmap pix(lado, lado);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        // Margins are fractions of the side: at 48 pixels the sheet starts at 8.64, 2.88 and
        // measures 30.72 by 42.24.
        const QRectF hoja(lado * 0.18, lado * 0.06, lado * 0.64, lado * 0.88);
        // Pens thin out with the size but never below one pixel: this one is 2 wide at 48 and 1 at
        // 16, where 16 / 24 would give 0.67.
        p.setPen(QPen(QColor(40, 40, 40), qMax(1.0, lado / 24.0)));
        p.setBrush(Qt::white);
        p.drawRect(hoja);
        p.setPen(QPen(QColor(20, 60, 120), qMax(1.0, lado / 16.0)));
        for (int i = 1; i <= 4; ++i) {
            // Four lines at fifths of the height, leaving the top and bottom edges free: at 48
            // pixels the first is at 2.88 + 8.448 = 11.328 and the last at 36.672.
            const qreal y = hoja.top() + hoja.height() * i / 5.0;
            p.drawLine(QPointF(hoja.left() + lado * 0.1, y), QPointF(hoja.right() - lado * 0.1, y));
        }
        icono.addPixmap(pix);
    }
    return icono;
}

void AplicarAspectoPrograma() {
    // Set first, because the palette below is taken from the style in force.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // A disabled box keeps its text legible on its yellow, white or grey
    // ground (a contrast of at least 4.5:1; the style's pale grey has less
    // than 2:1).
    QPalette paleta = QApplication::style()->standardPalette();
    // Only the disabled group of these three roles changes; enabled controls keep the colours of
    // the style.
    for (QPalette::ColorRole papel : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        paleta.setColor(QPalette::Disabled, papel, kTextoDeshabilitado);
    QApplication::setPalette(paleta);
    // The screens are laid out for a small 8-point face; the desktop's
    // larger default would need more room than their controls have.
    QFont letra(QStringLiteral("Liberation Sans"));
    letra.setPointSizeF(8.25);
    QApplication::setFont(letra);
}

// Returns as soon as the window is shown; the window then runs on the application's event loop.
void AbrirMdi(const QString &p_strIdioma) {
    auto *principal = new Mdi;  // deletes itself when closed
    principal->setStrIdioma(p_strIdioma);
    principal->showMaximized();
    principal->activateWindow();  // greets the user at once, also without a window manager
}

// Has to run before a screen is opened by name or the start-up asks for its main window, since
// both rely on what is registered here.
void InstalarFormularios() {
    RegistrarFormulariosShell();
    RegistrarFormulariosListas();
    RegistrarFormulariosActividades();
    RegistrarFormulariosSeccion();
    RegistrarFormulariosCensales();
    RegistrarFormulariosElementos();
    RegistrarResumen036();
    RegistrarRepresentante();
    RegistrarCausas();
    RegistrarFormularios037();
    RegistrarDeclarante();
    InstalarDialogosInstalacion();
    F_DEBUG::InstalarVisor();
    InstalarDialogosImpresion();
    InstalarGeneradorImpresionAdaptador();
    F_TELZORA::Instalar();
    InstalarCopiaSeguridad();
    InstalarDocumentosAdjuntos();
    Corva_MAIN::Ventanas ventanas;
    // Corva_MAIN opens the main window through this function and passes it the language.
    ventanas.AbrirPrincipal = AbrirMdi;
    Corva_MAIN::InstalarVentanas(std::move(ventanas));
}

}  // namespace corvane::forms
