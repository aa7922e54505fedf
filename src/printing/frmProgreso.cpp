/*
 * Shows how far a run has come and takes the user's wish to stop it. PonerProgreso works out the
 * bar's width and the label's place in twips, and Dibujar turns these held values into pixels;
 * curProgresoMostrado calculates back from the held width. Set strIdioma before Construir, which
 * gives the buttons their captions. The cancel button and the close box only open the inline
 * question. Yes sets booCancelado for the caller to read, and closes the window only if the close
 * box had asked.
 */
#include "printing/frmProgreso.h"

#include "core/Vb.h"
#include "screens/Twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

namespace printing {

using core::Currency;
using screens::enTwips;
using screens::pxRedondeado;

namespace {

void colocar(QWidget *control, double left, double top, double width, double height) {
    control->setGeometry(pxRedondeado(left), pxRedondeado(top), pxRedondeado(width), pxRedondeado(height));
}

void fondo(QLabel *etiqueta, const QColor &color, const QColor &texto) {
    QPalette paleta = etiqueta->palette();
    paleta.setColor(QPalette::Window, color);
    paleta.setColor(QPalette::WindowText, texto);
    etiqueta->setPalette(paleta);
    etiqueta->setAutoFillBackground(true);
}

const QColor kAzul(0, 0, 255);

// Whole number nearest to a / b (b > 0), halves to the even neighbour.
int64_t cocienteRedondeado(__int128 a, __int128 b) {
    __int128 q = a / b;
    __int128 r = a % b;
    // C++ division cuts toward zero, so a negative remainder is moved up to get the floor. For -7
    // / 2, q goes from -3 to -4 and r from -1 to 1.
    if (r < 0) {
        r += b;
        q -= 1;
    }
    const __int128 doble = 2 * r;
    // Twice the remainder is compared with b, which avoids fractions. 5 / 2 is a tie with q = 2,
    // already even, and stays 2; 7 / 2 is a tie with q = 3 and becomes 4.
    if (doble > b || (doble == b && (q % 2 != 0))) q += 1;
    return static_cast<int64_t>(q);
}

}  // namespace

frmProgreso::frmProgreso(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      strMensajeCancelacion(QStringLiteral("¿Está Vd. seguro que desea cancelar el proceso?")) {
    setObjectName(QStringLiteral("frmProgreso"));
    setFixedSize(pxRedondeado(5235), pxRedondeado(2220));

    lblProceso = new QLabel(this);
    lblProceso->setObjectName(QStringLiteral("lblProceso"));
    lblProceso->setAlignment(Qt::AlignCenter);
    lblProceso->setWordWrap(true);
    colocar(lblProceso, 180, 360, 4875, 555);

    fraEtiqueta = new QFrame(this);
    fraEtiqueta->setObjectName(QStringLiteral("fraEtiqueta"));
    fraEtiqueta->setFrameShape(QFrame::Box);
    colocar(fraEtiqueta, 120, 1020, 4995, 540);

    lblProgreso = new QLabel(fraEtiqueta);
    lblProgreso->setObjectName(QStringLiteral("lblProgreso"));
    fondo(lblProgreso, kAzul, Qt::white);
    colocar(lblProgreso, kLeftBarra, 160, 0, 315);
    lblProgreso->hide();

    lblPorcentajeProgreso = new QLabel(fraEtiqueta);
    lblPorcentajeProgreso->setObjectName(QStringLiteral("lblPorcentajeProgreso"));
    lblPorcentajeProgreso->setAlignment(Qt::AlignCenter);
    QFont letra(QStringLiteral("MS Sans Serif"));
    letra.setPointSizeF(8.25);
    letra.setBold(true);
    lblPorcentajeProgreso->setFont(letra);
    fondo(lblPorcentajeProgreso, kAzul, Qt::white);
    lblPorcentajeProgreso->hide();

    lblProcesoGeneral = new QLabel(this);
    lblProcesoGeneral->setObjectName(QStringLiteral("lblProcesoGeneral"));
    colocar(lblProcesoGeneral, 180, 1800, 3315, 255);

    cmdCancelar = new QPushButton(this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    cmdCancelar->setCursor(Qt::ArrowCursor);
    colocar(cmdCancelar, 3660, 1680, 1485, 435);
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { Preguntar(Pregunta::Boton); });

    // The question covers the window while it is asked.
    fraPregunta = new QFrame(this);
    fraPregunta->setObjectName(QStringLiteral("fraPregunta"));
    fraPregunta->setFrameShape(QFrame::Panel);
    fraPregunta->setAutoFillBackground(true);
    fraPregunta->setGeometry(rect());
    lblPregunta = new QLabel(fraPregunta);
    lblPregunta->setObjectName(QStringLiteral("lblPregunta"));
    lblPregunta->setAlignment(Qt::AlignCenter);
    lblPregunta->setWordWrap(true);
    colocar(lblPregunta, 180, 240, 4875, 1080);
    cmdSi = new QPushButton(fraPregunta);
    cmdSi->setObjectName(QStringLiteral("cmdSi"));
    cmdSi->setCursor(Qt::ArrowCursor);
    colocar(cmdSi, 1080, 1560, 1335, 435);
    cmdNo = new QPushButton(fraPregunta);
    cmdNo->setObjectName(QStringLiteral("cmdNo"));
    cmdNo->setCursor(Qt::ArrowCursor);
    colocar(cmdNo, 2820, 1560, 1335, 435);
    connect(cmdSi, &QPushButton::clicked, this, [this] { Responder(true); });
    connect(cmdNo, &QPushButton::clicked, this, [this] { Responder(false); });
    fraPregunta->hide();
}

frmProgreso::~frmProgreso() = default;

void frmProgreso::Construir() {
    // Later calls change nothing, not even the captions when strIdioma has changed since.
    if (m_construida) return;
    m_construida = true;
    // "C", trimmed and in either case, gives the Spanish captions; another value, an empty one
    // included, gives the Basque ones.
    const bool castellano = vb::UCase(vb::Trim(strIdioma)) == QStringLiteral("C");
    cmdCancelar->setText(castellano ? QStringLiteral("&Cancelar") : QStringLiteral("&Ezeztatu"));
    cmdSi->setText(castellano ? QStringLiteral("&Sí") : QStringLiteral("&Bai"));
    cmdNo->setText(castellano ? QStringLiteral("&No") : QStringLiteral("&Ez"));
    if (const QScreen *pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());
    setWindowTitle(QString());
    lblProceso->clear();
    m_curAnchoBarra = Currency();
    Dibujar();
    repaint();
}

QColor frmProgreso::colorFondoMenu() { return QApplication::palette("QMenu").color(QPalette::Window); }

Currency frmProgreso::curAnchoPorcentajeTwips() const {
    // Read from the widget's pixels, so it is right only after the label has been sized to its
    // current text.
    return Currency::fromUnits(enTwips(lblPorcentajeProgreso->width()));
}

void frmProgreso::PonerProgreso(Currency p) {
    const Currency ancho = Currency::fromUnits(kAnchoBarra);
    const Currency left = Currency::fromUnits(kLeftBarra);
    const Currency cien = Currency::fromUnits(100);
    const auto texto = [this](const QString &t, const QColor &color) {
        lblPorcentajeProgreso->setText(t);
        fondo(lblPorcentajeProgreso, color, Qt::white);
        lblPorcentajeProgreso->adjustSize();  // sized to its text before it is placed
    };
    // Values above 100 are held at the full bar: 130 shows "100%" and a width of 4995 twips.
    if (p >= cien) {
        lblProgreso->show();
        m_curAnchoBarra = ancho;
        texto(QStringLiteral("100%"), kAzul);
        m_curLeftPorcentaje = left + ancho / 2 - curAnchoPorcentajeTwips() / 2;
        lblPorcentajeProgreso->show();
    } else if (p.isZero()) {
        // Zero hides bar and label and also resets the held values, so curProgresoMostrado answers
        // 0.
        lblProgreso->hide();
        lblPorcentajeProgreso->hide();
        m_curLeftPorcentaje = left;
        m_curAnchoBarra = Currency();
    } else {
        lblProgreso->show();
        // A negative width cannot be set: the bar keeps the one it had.
        if (!p.isNegative()) m_curAnchoBarra = p * kAnchoBarra / 100;
        // The decimal point becomes a comma: 12.5 reads "12,5%".
        const QString porcentaje = p.toString().replace(u'.', u',') + QStringLiteral("%");
        // At 5% the bar is 249.75 twips, less than 17 pixels, so the label starts at the bar's
        // left edge and has the menu's background colour. Negative values take this branch too.
        if (p < Currency::fromUnits(6)) {
            texto(porcentaje, colorFondoMenu());
            m_curLeftPorcentaje = left;
        } else {
            texto(porcentaje, kAzul);
            // The label is centred on the filled part: at 50% the bar is 2497.5 twips wide, so its
            // middle lies at 60 + 1248.75, and half the label's width is taken off.
            m_curLeftPorcentaje = left + (p * kAnchoBarra / 100) / 2 - curAnchoPorcentajeTwips() / 2;
        }
        lblPorcentajeProgreso->show();
    }
    Dibujar();
    repaint();
}

Currency frmProgreso::curProgresoMostrado() const {
    // The width is turned back into a percentage with whole numbers in 128 bits, so the product
    // cannot overflow. 33% is held as 1648.35 twips and gives 33; 12.5% is held as 624.375, a tie,
    // and gives 12.
    return Currency::fromUnits(
        cocienteRedondeado(static_cast<__int128>(m_curAnchoBarra.scaled()) * 100, kAnchoBarra * Currency::Scale));
}

// The widgets' pixels from the twips held.
void frmProgreso::Dibujar() {
    colocar(lblProgreso, kLeftBarra, 160, m_curAnchoBarra.toDouble(), 315);
    lblPorcentajeProgreso->move(pxRedondeado(m_curLeftPorcentaje.toDouble()), pxRedondeado(240));
    lblPorcentajeProgreso->setFixedHeight(pxRedondeado(195));
}

void frmProgreso::Preguntar(Pregunta p_pregunta) {
    m_pregunta = p_pregunta;
    // The text is read at each asking, so a caller may replace it until then. The function returns
    // at once; the answer comes later through Responder, which needs the event loop to run.
    lblPregunta->setText(strMensajeCancelacion);
    fraPregunta->setGeometry(rect());
    fraPregunta->show();
    fraPregunta->raise();
    // With the focus on No, a stray press of the space bar declines.
    cmdNo->setFocus();
}

void frmProgreso::Responder(bool p_booSi) {
    fraPregunta->hide();
    if (!p_booSi) return;
    booCancelado = true;
    // After the cancel button the window stays open with booCancelado set, and closing it is left
    // to the caller.
    if (m_pregunta == Pregunta::Cierre) CerrarSinPregunta();
}

void frmProgreso::CerrarSinPregunta() {
    // Must be set before close(), which runs closeEvent at once and would otherwise ask the
    // question. It is not reset, so later closes go through unasked too.
    m_cierreSinPregunta = true;
    close();
}

void frmProgreso::closeEvent(QCloseEvent *event) {
    if (m_cierreSinPregunta) {
        event->accept();
        return;
    }
    // The close box asks first; the window stays until the answer is Yes.
    event->ignore();
    Preguntar(Pregunta::Cierre);
}

}  // namespace printing
