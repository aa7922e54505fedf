#pragma once
// The print module's modeless progress window: a title, the step in
// course, a percentage bar, an overall text and a cancel button. Cancelling,
// from the button or the close box, is confirmed by a Yes/No question asked
// inside the window itself, never through a message box, so that a run
// without a user is never held by it.
//
// Sizes are in twips; the bar's width is kept as a currency value and the
// widgets' pixels (15 twips each) are derived from it, so reading the
// percentage back is exact.

#include "core/Currency.h"

#include <QColor>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

namespace printing {

class frmProgreso : public QWidget {
    Q_OBJECT
public:
    static constexpr int64_t kAnchoBarra = 4995;  // twips: the width of the frame that holds the bar
    static constexpr int64_t kLeftBarra = 60;

    explicit frmProgreso(QWidget *parent = nullptr);
    ~frmProgreso() override;

    bool booCancelado = false;
    QString strMensajeCancelacion;
    QString strIdioma;

    bool booConstruida() const { return m_construida; }
    // Built once: the cancel caption by language, centred, emptied.
    void Construir();

    // The bar and its percentage for p (see the percentage rules).
    void PonerProgreso(core::Currency p);
    // The percentage the bar shows, a whole number (halves to even).
    core::Currency curProgresoMostrado() const;

    // Closes without a question, as the program does at the end of a run.
    void CerrarSinPregunta();

    // The bar and its percentage label, in twips.
    core::Currency curAnchoBarraTwips() const { return m_curAnchoBarra; }
    core::Currency curLeftPorcentajeTwips() const { return m_curLeftPorcentaje; }
    core::Currency curAnchoPorcentajeTwips() const;
    static QColor colorFondoMenu();

    QLabel *lblProceso;
    QFrame *fraEtiqueta;
    QLabel *lblProgreso;
    QLabel *lblPorcentajeProgreso;
    QLabel *lblProcesoGeneral;
    QPushButton *cmdCancelar;
    // The inline question and its answers.
    QFrame *fraPregunta;
    QLabel *lblPregunta;
    QPushButton *cmdSi;
    QPushButton *cmdNo;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    enum class Pregunta { Boton, Cierre };
    void Preguntar(Pregunta p_pregunta);
    void Responder(bool p_booSi);
    void Dibujar();

    bool m_construida = false;
    bool m_cierreSinPregunta = false;
    Pregunta m_pregunta = Pregunta::Boton;
    core::Currency m_curAnchoBarra;
    core::Currency m_curLeftPorcentaje = core::Currency::fromUnits(kLeftBarra);
};

}  // namespace printing
