#include "corvane/forms/F_MOSTRAR.h"
#include "screens/Twips.h"

#include "common/FailureBox.h"
#include "files/TextFile.h"
#include "device/PdfNotice.h"
#include "device/Printer.h"
#include "platform/OverrideCursor.h"

#include <QComboBox>
#include <QFrame>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>

namespace corvane::forms {

using screens::px;

using screens::twips;

namespace {
const QString kLetra = QStringLiteral("Courier New");
constexpr double kTamanoLetra = 8.25;
}  // namespace

F_MOSTRAR::F_MOSTRAR(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_MOSTRAR"));
    setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    resize(px(6045), px(4710));
    m_fra = new QFrame(this);
    m_fra->setGeometry(twips(30, 0, 5955, 4635));
    m_cboImpresoras = new QComboBox(m_fra);
    m_cboImpresoras->setGeometry(twips(120, 210, 5145, 315));
    m_cmd = new QToolButton(m_fra);
    m_cmd->setGeometry(twips(5370, 180, 405, 375));
    m_cmd->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    QFont letra(kLetra);
    letra.setPointSizeF(kTamanoLetra);
    letra.setStyleHint(QFont::Monospace);
    m_txtMensajes = new QPlainTextEdit(m_fra);
    m_txtMensajes->setGeometry(twips(90, 630, 5685, 3855));
    m_txtMensajes->setReadOnly(true);
    m_txtMensajes->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtMensajes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtMensajes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtMensajes->setFont(letra);
    m_txtMensajes->hide();
    m_lstMensajes = new QListWidget(m_fra);
    m_lstMensajes->setGeometry(twips(90, 630, 5685, 3840));
    m_lstMensajes->setFont(letra);
    m_lstMensajes->hide();
    connect(m_cmd, &QToolButton::clicked, this, &F_MOSTRAR::Imprimir);
}

void F_MOSTRAR::CargarFichero() {
    if (strFichero.isEmpty()) return;
    try {
        colMensajes << files::detail::readAnsiLines(strFichero);
    } catch (const std::exception &) {
        // An unreadable file leaves the messages as they were.
    }
}

void F_MOSTRAR::showEvent(QShowEvent *event) {
    if (!m_booCargado) {
        m_booCargado = true;
        common::pasoConAviso(QStringLiteral("Form Load"), [&] { Cargar(); });
        setWindowState(windowState() | Qt::WindowMaximized);
    }
    QDialog::showEvent(event);
}

void F_MOSTRAR::Cargar() {
    m_tamVentana = size();
    m_tamLista = m_lstMensajes->size();
    m_anchoImpresoras = m_cboImpresoras->width();
    m_izquierdaBoton = m_cmd->x();
    m_tamMarco = m_fra->size();
    if (m_booLista) {
        m_lstMensajes->show();
        m_lstMensajes->clear();
    } else {
        m_txtMensajes->clear();
        m_txtMensajes->show();
    }
    setWindowTitle(strTitulo);
    m_cboImpresoras->clear();
    const QStringList impresoras = device::installedPrinters();
    m_cboImpresoras->addItems(impresoras);
    m_cboImpresoras->setCurrentIndex(impresoras.indexOf(device::currentPrinter().deviceName()));
    m_cboImpresoras->setEnabled(!impresoras.isEmpty());
    m_cmd->setEnabled(!impresoras.isEmpty());
    CargarFichero();
    if (m_booLista) {
        m_lstMensajes->addItems(colMensajes);
    } else {
        QString texto;
        for (const QString &m : colMensajes) texto += m + QStringLiteral("\r\n");
        m_txtMensajes->setPlainText(texto);
    }
}

void F_MOSTRAR::Imprimir() {
    if (colMensajes.isEmpty() || m_cboImpresoras->currentIndex() < 0) return;
    const platform::OverrideCursor espera;
    const std::shared_ptr<device::Printer> impresora = device::printerSystem().open(m_cboImpresoras->currentText());
    if (impresora) {
        impresora->setFontSize(kTamanoLetra);
        impresora->setFontName(kLetra);
        for (const QString &m : colMensajes) impresora->printLine(m);
        impresora->endDocument();
        device::tellFailedPrint(impresora->lastFailure(), strIdioma);
    }
}

void F_MOSTRAR::resizeEvent(QResizeEvent *event) {
    QDialog::resizeEvent(event);
    if (!m_booCargado || m_tamVentana.isEmpty()) return;
    const int dW = m_tamVentana.width() - width();
    const int dH = m_tamVentana.height() - height();
    auto positivo = [](QSize s, QSize anterior) { return s.width() > 0 && s.height() > 0 ? s : anterior; };
    m_fra->resize(positivo(QSize(m_tamMarco.width() - dW, m_tamMarco.height() - dH), m_fra->size()));
    const QSize lista = positivo(QSize(m_tamLista.width() - dW, m_tamLista.height() - dH), m_lstMensajes->size());
    m_lstMensajes->resize(lista);
    m_txtMensajes->resize(lista);
    if (m_anchoImpresoras - dW > 0) m_cboImpresoras->resize(m_anchoImpresoras - dW, m_cboImpresoras->height());
    if (m_izquierdaBoton - dW >= 0) m_cmd->move(m_izquierdaBoton - dW, m_cmd->y());
}

}  // namespace corvane::forms
