#include "backup/clsGesMSG.h"

#include "common/FailureBox.h"
#include "common/KMG_COL.h"
#include "database/KMG_BAS.h"
#include "platform/MessageBoxes.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QWidget>

namespace backup {

QString tagDe(const QObject *control) { return control->property("Tag").toString(); }
void asignarTag(QObject *control, const QString &tag) { control->setProperty("Tag", tag); }

bool clsGesMSG::booCargar(database::DatabasePtr &p_Dtb) {
    bool ok = true;
    try {
        common::KMG_COL::VaciarColeccion(*colMensajes);
        const QString sql = QStringLiteral("SELECT %1, %2, %3 FROM %4")
                                .arg(database::bracketName(strCampoCas), database::bracketName(strCampoEus),
                                     database::bracketName(strCampoCodigo), database::bracketName(strTabla));
        core::Coleccion filas;
        if (!database::KMG_BAS::booBAS_CargarColeccion(p_Dtb, filas, sql, 0)) return false;
        const QString cas = strCampoCas.trimmed().toUpper();
        const QString eus = strCampoEus.trimmed().toUpper();
        const QString codigo = strCampoCodigo.trimmed().toUpper();
        for (const core::Variant &v : filas) {
            const core::Coleccion &fila = *v.as<core::Coleccion>();
            auto textos = core::Coleccion::create();
            textos->Add(fila.Item(cas), QStringLiteral("C"));
            textos->Add(fila.Item(eus), QStringLiteral("E"));
            colMensajes->Add(core::Variant(textos), fila.Item(codigo).toString());
        }
    } catch (const std::exception &e) {
        platform::informationBox(common::failureDescription(e), QString());
        ok = false;
    }
    return ok;
}

QString clsGesMSG::strMensaje(const QString &p_strCodigo) {
    if (const core::Variant *m = colMensajes->Find(p_strCodigo)) {
        if (const auto textos = m->as<core::Coleccion>())
            if (const core::Variant *t = textos->Find(strIdioma)) return t->toString();
    }
    platform::showBox(QStringLiteral("No se pudo encontrar el mensaje '") + p_strCodigo +
                          QStringLiteral("' en el idioma '") + strIdioma + QStringLiteral("'."),
                      QString(), platform::Icon::Information);
    return {};
}

void clsGesMSG::CargarMensajes(QWidget *p_Form, const QString &p_strCodigoCaption) {
    if (!p_Form) return;
    if (!p_strCodigoCaption.isEmpty()) p_Form->setWindowTitle(strMensaje(p_strCodigoCaption));
    for (QWidget *control : p_Form->findChildren<QWidget *>()) {
        const QString tag = tagDe(control);
        if (tag.isEmpty()) continue;
        const QString texto = strMensaje(tag);
        if (auto *label = qobject_cast<QLabel *>(control))
            label->setText(texto);
        else if (auto *button = qobject_cast<QAbstractButton *>(control))
            button->setText(texto);
        else if (auto *frame = qobject_cast<QGroupBox *>(control))
            frame->setTitle(texto);
    }
}

}  // namespace backup
