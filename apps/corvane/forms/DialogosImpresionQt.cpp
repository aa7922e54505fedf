/*
 * Answers the print code's requests for options and for a view of the error file by running a
 * modal window built on the stack for each call, so nothing is kept between calls.
 */
#include "corvane/forms/DialogosImpresionQt.h"

#include "corvane/forms/F_IMPRESORA.h"
#include "corvane/forms/F_MOSTRAR.h"
#include "corvane/lib/clsGeneradorImpresion.h"

#include <QApplication>

namespace corvane::forms {

namespace {
class DialogosQt : public DialogosImpresion {
public:
    bool booPedirOpciones(const QString &p_strIdioma, bool p_booImpresion, bool p_booCalidad,
                          QHash<QString, QString> &p_Opciones) override {
        F_IMPRESORA dialogo(QApplication::activeWindow());
        dialogo.strIdioma = p_strIdioma;
        dialogo.booImpresion = p_booImpresion;
        dialogo.booCalidad = p_booCalidad;
        // Of the seven keys read back below, only FIN starts from the caller's options; it has to
        // be set before exec shows the dialog.
        dialogo.setStrValorParametro(QStringLiteral("FIN"), p_Opciones.value(QStringLiteral("FIN")));
        dialogo.exec();
        // Leaving without accepting returns before the copy, so p_Opciones keeps what the caller
        // had.
        if (!dialogo.booAceptarPulsado) return false;
        for (const char *clave : {"LOC", "FEC", "INT", "ADM", "IMP", "CAL", "FIN"})
            p_Opciones.insert(QString::fromLatin1(clave), dialogo.strValorParametro(QString::fromLatin1(clave)));
        return true;
    }
    void MostrarFicheroErrores(const QString &p_strFichero, const QString &p_strIdioma) override {
        F_MOSTRAR visor(QApplication::activeWindow());
        visor.strFichero = p_strFichero;
        visor.strIdioma = p_strIdioma;
        visor.EstiloTexto();
        visor.exec();
    }
};
}  // namespace

void InstalarDialogosImpresion() { setDialogosImpresion(std::make_shared<DialogosQt>()); }

}  // namespace corvane::forms
