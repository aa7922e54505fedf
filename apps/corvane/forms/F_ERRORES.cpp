#include "corvane/forms/F_ERRORES.h"
#include "corvane/forms/PasoPantalla.h"
#include "screens/Twips.h"

#include "common/FailureBox.h"
#include "core/VbError.h"
#include "corvane/lib/VarGlobal.h"
#include "platform/MessageBoxes.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>

namespace corvane::forms {

using screens::px;

F_ERRORES::F_ERRORES(QWidget *parent) : QDialog(parent) {
    VentanaDeTamanoFijo(*this);  // its close box closes the list, as Aceptar does
    setObjectName(QStringLiteral("F_ERRORES"));
    setWindowTitle(QStringLiteral("Listado de Errores_"));
    setFixedSize(px(7650), px(4590));
    auto *marco = new QGroupBox(this);
    marco->setObjectName(QStringLiteral("fra"));
    marco->setGeometry(px(60), px(0), px(7530), px(4530));
    auto *titulo = new QLabel(QStringLiteral("Listado de Errores_"), marco);
    titulo->setObjectName(QStringLiteral("lblTitulo_0"));
    titulo->setGeometry(px(840), px(180), px(6500), px(300));
    QFont negrita = titulo->font();
    negrita.setBold(true);
    titulo->setFont(negrita);
    auto *dato = new QLabel(QStringLiteral("Errores_"), marco);
    dato->setObjectName(QStringLiteral("lblDat_0"));
    dato->setGeometry(px(120), px(720), px(7200), px(255));
    m_lstError = new QListWidget(marco);
    m_lstError->setObjectName(QStringLiteral("lstError"));
    m_lstError->setGeometry(px(120), px(1000), px(7290), px(2880));
    auto *imagen = new QLabel(marco);
    imagen->setObjectName(QStringLiteral("pic"));
    imagen->setGeometry(px(120), px(120), px(600), px(500));
    imagen->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32, 32));
    auto *aceptar = new QPushButton(QStringLiteral("&Aceptar_"), marco);
    aceptar->setObjectName(QStringLiteral("cmd_0"));
    aceptar->setGeometry(px(6000), px(3990), px(1400), px(400));
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
}

void F_ERRORES::Inicializar(const core::ColeccionPtr &p_colErrores, const core::ColeccionPtr &p_colMensajes) {
    m_colErrores = p_colErrores ? p_colErrores : core::Coleccion::create();
    m_colMensajes = p_colMensajes ? p_colMensajes : core::Coleccion::create();
}

void F_ERRORES::showEvent(QShowEvent *event) {
    if (!m_booCargado) {
        m_booCargado = true;
        Cargar();
    }
    QDialog::showEvent(event);
}

void F_ERRORES::Cargar() {
    common::pasoConAviso(QStringLiteral("Form Load"), [&] {
        if (VarGlobal::objGestorPantallas && VarGlobal::objGestorPantallas->Definiciones)
            if (const core::Variant *def =
                    VarGlobal::objGestorPantallas->Definiciones->Find(QStringLiteral("F_ERRORES")))
                def->as<screens::clsDefinicionPantalla>()->booInicializarPantalla(this, strIdioma, false);
    });
    for (int g = 2; g <= m_colErrores->Count(); ++g) {
        common::pasoConAviso(QStringLiteral("Mostrar Linea"),
                             [&] { MostrarGrupo(*m_colErrores->Item(g).as<core::Coleccion>()); });
    }
}

void F_ERRORES::MostrarGrupo(const core::Coleccion &grupo) {
    const core::ColeccionPtr registros = grupo.Item(3).as<core::Coleccion>();
    if (!registros) core::raiseError(core::errnum::TypeMismatch);
    if (registros->isEmpty()) return;
    m_lstError->addItem(QStringLiteral(" - ") + grupo.Item(1).toString() + u' ' + grupo.Item(2).toString() +
                        QStringLiteral(" - "));
    for (const core::Variant &r : *registros) {
        const core::ColeccionPtr registro = r.as<core::Coleccion>();
        if (!registro) core::raiseError(core::errnum::TypeMismatch);
        m_lstError->addItem(QStringLiteral("   ") + registro->Item(QStringLiteral("CMP1")).toString() + u' ' +
                            registro->Item(QStringLiteral("CMP2")).toString() +
                            strTextoError(registro->Item(QStringLiteral("COD")).toString()));
    }
}

QString F_ERRORES::strTextoError(const QString &codigo) const {
    return common::pasoConValor(QStringLiteral("Mensaje de Error"), QString(), [&]() -> QString {
        const core::ColeccionPtr fila = m_colMensajes->Item(QStringLiteral("K_") + codigo).as<core::Coleccion>();
        if (!fila) core::raiseError(core::errnum::TypeMismatch);
        return fila->Item(strIdioma == u"E" ? QStringLiteral("DES_EUS") : QStringLiteral("DES_CAS")).toString();
    });
}

}  // namespace corvane::forms
