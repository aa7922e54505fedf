#include "corvane/forms/Abridor.h"

#include "core/Vb.h"

#include <QDialog>
#include <QEventLoop>
#include <QHash>
#include <QPointer>
#include <QWidget>

namespace corvane::forms {

namespace {
QHash<QString, CreadorFormulario> &registro() {
    static QHash<QString, CreadorFormulario> r;
    return r;
}
QString clave(const QString &nombre) { return vb::UCase(vb::Trim(nombre)); }
}  // namespace

void Formulario::MostrarModal() {
    QWidget *ventana = Ventana();
    if (auto *dialogo = qobject_cast<QDialog *>(ventana)) {
        dialogo->exec();
        return;
    }
    // A plain window shown modally: wait until it is hidden or gone.
    QPointer<QWidget> vigilada(ventana);
    ventana->setWindowModality(Qt::ApplicationModal);
    ventana->show();
    QEventLoop espera;
    while (vigilada && vigilada->isVisible()) espera.processEvents(QEventLoop::WaitForMoreEvents);
}

void RegistrarFormulario(const QString &p_strNombre, CreadorFormulario p_creador) {
    if (p_creador)
        registro().insert(clave(p_strNombre), std::move(p_creador));
    else
        registro().remove(clave(p_strNombre));
}

bool booFormularioRegistrado(const QString &p_strNombre) { return registro().contains(clave(p_strNombre)); }

QStringList FormulariosRegistrados() {
    QStringList nombres = registro().keys();
    nombres.sort();
    return nombres;
}

std::unique_ptr<Formulario> CrearFormulario(const QString &p_strNombre, QWidget *p_Padre) {
    const auto it = registro().constFind(clave(p_strNombre));
    if (it == registro().constEnd()) return nullptr;
    return (*it)(p_Padre);
}

}  // namespace corvane::forms
