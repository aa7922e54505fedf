#pragma once
// The start-up wait window: a borderless window without title bar or
// taskbar entry that shows a heading, the application and tax-year texts and
// a progress message while the program starts.
//
//   std::unique_ptr<F_INICIO> inicio;
//   gestorPantallas.ObtenerPantallaInicio(inicio);
//   inicio->strAplicacion = ...; inicio->strEjercicio = ...;
//   inicio->show();
//   inicio->setStrMensaje("Cargando objetos");   // before each step
//   inicio->Descargar();                         // also when start-up fails

#include <QString>
#include <QWidget>

class QLabel;

namespace screens {

class F_INICIO : public QWidget {
    Q_OBJECT
public:
    explicit F_INICIO(QWidget *parent = nullptr);

    QString strCaption = QStringLiteral("Orbeldia");
    QString strAplicacion;
    QString strEjercicio;

    // Shows the text followed by " ..." and lets pending window events run,
    // so the window repaints between start-up steps.
    void setStrMensaje(const QString &texto);
    void Descargar();

    QLabel *lblTitulo() const { return m_titulo; }
    QLabel *lblAplicacion() const { return m_aplicacion; }
    QLabel *lblMensaje() const { return m_mensaje; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_titulo;
    QLabel *m_aplicacion;
    QLabel *m_mensaje;
    bool m_mostrada = false;
};

}  // namespace screens
