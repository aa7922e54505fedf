#include "corvane/forms/PantallaDeclaracion.h"

#include "corvane/forms/PasoPantalla.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace corvane::forms {

PantallaDeclaracion::PantallaDeclaracion(const QString &p_strNombre, bool p_booIntroComoTab, QWidget *parent)
    : FormularioSeccion(p_strNombre, parent), m_booIntroComoTab(p_booIntroComoTab) {
    VentanaDeTamanoFijo(*this);
}

QGroupBox *PantallaDeclaracion::CabeceraDeclaracion(int p_intMarco, int p_intPrimeraEtiqueta, QWidget *p_Padre) {
    QGroupBox *marco = Marco(p_intMarco, {}, p_Padre);
    auto *rejilla = new QGridLayout(marco);
    const struct {
        int dato;
        const char *titulo;
    } filas[] = {{0, "Declarante_"}, {2, "Nombre de la declaración_"}, {3, "Actividad_"}};
    int fila = 0;
    for (const auto &f : filas) {
        rejilla->addWidget(
            Etiqueta(QStringLiteral("lbl"), p_intPrimeraEtiqueta + fila, QString::fromUtf8(f.titulo), marco), fila, 0);
        QLabel *dato = Etiqueta(QStringLiteral("lblDat"), f.dato, QStringLiteral("#"), marco);
        dato->setStyleSheet(QStringLiteral("color: #0000FF;"));
        rejilla->addWidget(dato, fila++, 1);
    }
    rejilla->setColumnStretch(1, 1);
    return marco;
}

}  // namespace corvane::forms
