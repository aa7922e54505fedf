#include "screens/Impresora.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

namespace screens {

Impresora::~Impresora() = default;

namespace {

class ImpresoraSistema : public Impresora {
public:
    ImpresoraSistema() : m_printer(QPrinter::HighResolution) {}
    ~ImpresoraSistema() override { finDocumento(); }

    void setOrientacion(int orientacion) override {
        if (!m_painter.isActive())
            m_printer.setPageOrientation(orientacion == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    void setFuente(const QString &nombre, double puntos, bool negrita) override {
        m_font = QFont(nombre);
        m_font.setPointSizeF(puntos > 0 ? puntos : 7);
        m_font.setBold(negrita);
    }
    QString nombreFuente() const override { return QFontInfo(m_font).family(); }
    void setFondoTransparente(bool transparente) override { m_transparente = transparente; }
    void imprimirLinea(const QString &texto) override {
        if (!m_painter.isActive()) {
            if (!m_painter.begin(&m_printer)) return;
            m_y = 0;
        }
        m_painter.setFont(m_font);
        m_painter.setBackgroundMode(m_transparente ? Qt::TransparentMode : Qt::OpaqueMode);
        const QFontMetrics metrics(m_font, &m_printer);
        const QRect page = m_printer.pageLayout().paintRectPixels(m_printer.resolution());
        if (m_y + metrics.height() > page.height()) {
            m_printer.newPage();
            m_y = 0;
        }
        m_painter.drawText(0, m_y + metrics.ascent(), texto);
        m_y += metrics.height();
    }
    void setNombreDocumento(const QString &nombre) override {
        if (!m_painter.isActive()) m_printer.setDocName(nombre);
    }
    void finDocumento() override {
        if (m_painter.isActive()) m_painter.end();
    }

private:
    QPrinter m_printer;
    QPainter m_painter;
    QFont m_font;
    bool m_transparente = true;
    int m_y = 0;
};

std::shared_ptr<Impresora> &actual() {
    static std::shared_ptr<Impresora> impresora;
    return impresora;
}

}  // namespace

std::shared_ptr<Impresora> crearImpresoraSistema() { return std::make_shared<ImpresoraSistema>(); }

Impresora &impresoraActual() {
    if (!actual()) actual() = crearImpresoraSistema();
    return *actual();
}

void setImpresoraActual(std::shared_ptr<Impresora> impresora) { actual() = std::move(impresora); }

}  // namespace screens
