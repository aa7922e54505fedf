#pragma once
// The backup library's own bilingual message table: every row of one table
// read into memory, texts answered by code in the current language, and the
// captions of a form and its controls filled from the codes the controls
// carry in their "Tag" property.

#include "core/Coleccion.h"
#include "database/Engine.h"

#include <QString>

class QWidget;

namespace backup {

class clsGesMSG {
public:
    QString strIdioma = QStringLiteral("C");
    core::ColeccionPtr colMensajes = core::Coleccion::create();
    QString strCampoCodigo = QStringLiteral("CODIGO");
    QString strCampoCas = QStringLiteral("DES_CAS");
    QString strCampoEus = QStringLiteral("DES_EUS");
    QString strTabla = QStringLiteral("MENSAJES");

    // Empties colMensajes and reads the table again. A code that occurs
    // twice shows its error (a box without title) and ends the load there.
    bool booCargar(database::DatabasePtr &p_Dtb);
    // The text in strIdioma ("C" or "E", any letter case); otherwise a box
    // naming the code and the language, and the empty text.
    QString strMensaje(const QString &p_strCodigo);
    // Captions the form from the code given (none when empty) and every
    // control whose Tag is not empty from its Tag; controls without a
    // caption (text boxes, lists) are passed over.
    void CargarMensajes(QWidget *p_Form, const QString &p_strCodigoCaption);
};

// The Tag of a control: its code in the message table.
QString tagDe(const QObject *control);
void asignarTag(QObject *control, const QString &tag);

}  // namespace backup
