#include "corvane/forms/F_OBS.h"

#include "common/FailureBox.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/Observaciones.h"
#include "documents/F_ALEG_DOCU.h"
#include "platform/MessageBoxes.h"
#include "screens/Twips.h"

#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace corvane::forms {

using screens::px;

namespace {

// Until the binding gives it the property's length.
constexpr int kLongitudInicial = 2000;

}  // namespace

F_OBS::F_OBS(QWidget *parent) : PantallaDeclaracion(QStringLiteral("F_OBS"), false, parent) {
    setWindowTitle(QStringLiteral("OBSERVAC IONES_"));
    m_aceptacion = Aceptacion::Grabar;
    auto *caja = new QVBoxLayout(this);
    caja->addWidget(CabeceraDeclaracion(0, 0, this));
    QGroupBox *marco = Marco(1, {}, this);
    auto *columna = new QVBoxLayout(marco);
    columna->addWidget(Etiqueta(QStringLiteral("lbl"), 3, QStringLiteral("Observaciones:_"), marco));
    // Its breaks are read as CR LF and it counts them so against its length.
    auto *texto = new documents::CajaTextoLimitada(kLongitudInicial, marco);
    texto->setObjectName(QStringLiteral("txt_0"));
    texto->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    texto->setTabChangesFocus(true);
    QFont fija = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fija.setPointSizeF(8.25);
    texto->setFont(fija);
    texto->setFixedSize(px(10900), px(3135));
    columna->addWidget(texto);
    caja->addWidget(marco);
    Botones(caja, QStringLiteral("cmd_click"));
}

void F_OBS::Cargar() {
    CargarTitulos();
    CargarInterfaz();
    CargarCabecera();
    MEM_PAN(*Datos);
}

void F_OBS::cmd_Click(int p_intIndice) {
    if (p_intIndice != 0) return PantallaDeclaracion::cmd_Click(p_intIndice);
    common::pasoConAviso(m_strTituloBotones, [&] {
        DatosGrabados.reset();
        auto *caja = findChild<documents::CajaTextoLimitada *>(QStringLiteral("txt_0"));
        if (!caja) return;
        // The user sees the replaced text, whether or not it is accepted.
        const QString texto = Observaciones::strSinApostrofes(caja->toPlainText());
        if (texto != caja->toPlainText()) caja->setPlainText(texto);
        // Counted as stored: every break a CR LF.
        QString guardado = texto;
        guardado.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        if (Observaciones::intLineas(guardado) > Observaciones::kLineasMaximas) {
            platform::informationBox(Corva_MAIN::strObtenerMensaje(QStringLiteral("VAL"), 22, strIdioma),
                                     windowTitle());
            return;
        }
        Aceptar();
    });
}

}  // namespace corvane::forms
