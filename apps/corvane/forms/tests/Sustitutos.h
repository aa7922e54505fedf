#pragma once
// Stand-ins for the forms the opener creates: they keep a form's contract
// (Datos, strIdioma, DatosGrabados), record how often and with what they
// were shown, and never wait for a user.

#include "corvane/forms/Abridor.h"

#include <QMenu>
#include <QVariantMap>
#include <QWidget>
#include <functional>
#include <memory>

namespace corvane_forms_test {

struct Apertura {
    QString strIdioma;
    core::ColeccionPtr Datos;
    QVariantMap propiedades;  // the dynamic properties set by the opener
    bool modal = false;
};

class FormularioSustituto : public QWidget, public corvane::forms::Formulario {
public:
    explicit FormularioSustituto(QList<Apertura> *registro, QWidget *parent = nullptr)
        : QWidget(parent), m_registro(registro) {}
    QWidget *Ventana() override { return this; }
    void MostrarModal() override { anotar(true); }
    QList<QMenu *> MenusPropios() const override { return menus; }
    void showEvent(QShowEvent *) override { anotar(false); }

    QList<QMenu *> menus;

private:
    void anotar(bool modal) {
        if (!m_registro) return;
        Apertura a{strIdioma, Datos, {}, modal};
        for (const QByteArray &n : dynamicPropertyNames()) a.propiedades.insert(QString::fromLatin1(n), property(n));
        m_registro->append(a);
    }
    QList<Apertura> *m_registro;
};

// A stand-in that, once its modal show is recorded, acts as the real form
// would: sets its answer properties, changes or hands back a data set.
class SustitutoQueActua : public FormularioSustituto {
public:
    using Accion = std::function<void(FormularioSustituto &)>;
    SustitutoQueActua(QList<Apertura> *registro, Accion accion, QWidget *parent = nullptr)
        : FormularioSustituto(registro, parent), m_accion(std::move(accion)) {}
    void MostrarModal() override {
        FormularioSustituto::MostrarModal();
        if (m_accion) m_accion(*this);
    }

private:
    Accion m_accion;
};

// Registers a stand-in under the form name, recording into the list (which
// must outlive the registration; null records nothing).
inline void sustituir(const QString &nombre, QList<Apertura> *registro) {
    corvane::forms::RegistrarFormulario(
        nombre, [registro](QWidget *p) { return std::make_unique<FormularioSustituto>(registro, p); });
}

// The same with an acting stand-in.
inline void sustituir(const QString &nombre, QList<Apertura> *registro, SustitutoQueActua::Accion accion) {
    corvane::forms::RegistrarFormulario(
        nombre, [registro, accion](QWidget *p) { return std::make_unique<SustitutoQueActua>(registro, accion, p); });
}

}  // namespace corvane_forms_test
