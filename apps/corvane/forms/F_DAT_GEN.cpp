/*
 * Lays out and runs the page for a company's closing date and three yes/no questions. The closing
 * date lives in a hidden bound box, while the user edits two plain boxes for day and month.
 * MEM_PAN splits the stored value into those two boxes, and each time one of them loses the focus
 * both are joined again into the hidden one. Cargar has to prepare texts, visibility and disabled
 * answers by the declarant's kind before it writes the record onto the screen.
 */
#include "corvane/forms/F_DAT_GEN.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "corvane/lib/FechaCierre.h"
#include "objects/NombresObjetos.h"
#include "screens/chkSiNo.h"
#include "screens/ctlTextBox.h"
#include "validation/clsGestorValidar036.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QValidator>
#include <QVBoxLayout>

namespace corvane::forms {

namespace {

const QString kFechaCierre = QStringLiteral("FECHA_CIERRE");

// The day and month boxes take digits only, at most two, however the text
// comes in (typed, pasted or dropped): anything else is dropped.
class SoloDosDigitos : public QValidator {
public:
    using QValidator::QValidator;
    // The text is rewritten in place and always accepted, so an edit is never refused, just
    // trimmed. The cursor moves by the kept characters before it: with "12" in the box, typing 3
    // at the start gives "312" and position 1, which becomes "31" with the cursor after the 3. No
    // range is checked here, so "99" or an empty box passes.
    State validate(QString &input, int &pos) const override {
        QString digitos;
        int cursor = 0;
        for (qsizetype i = 0; i < input.size(); ++i) {
            // isDigit also accepts the decimal digits of other scripts, so the bound at '9' keeps
            // the text to ASCII digits.
            if (!input[i].isDigit() || input[i].unicode() > u'9' || digitos.size() == 2) continue;
            digitos += input[i];
            if (i < pos) ++cursor;
        }
        input = digitos;
        pos = cursor;
        return Acceptable;
    }
};

// A new style sheet replaces the previous one whole, so background and text colour are set
// together on every call.
void colores(QLineEdit *caja, const char *fondo, const char *texto) {
    caja->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; color: %2; border: none; }")
                            .arg(QLatin1String(fondo), QLatin1String(texto)));
}

}  // namespace

F_DAT_GEN::F_DAT_GEN(QWidget *parent) : PantallaDeclaracion(QStringLiteral("F_DAT_GEN"), false, parent) {
    setWindowTitle(QStringLiteral("Otros datos de carácter general_"));
    auto *caja = new QVBoxLayout(this);
    caja->addWidget(CabeceraDeclaracion(1, 6, this));
    QGroupBox *marco = Marco(2, {}, this);
    auto *rejilla = new QGridLayout(marco);
    rejilla->setColumnStretch(1, 1);
    rejilla->addWidget(
        Etiqueta(QStringLiteral("lbl"), 0, QStringLiteral("Fecha de cierre del ejercicio social_"), marco), 0, 0, 1, 2);
    auto *fecha = new QHBoxLayout;
    const char *titulos[] = {"Día_", "Mes_"};
    for (int i = 0; i < 2; ++i) {
        fecha->addWidget(Etiqueta(QStringLiteral("lbl"), 1 + i, QString::fromUtf8(titulos[i]), marco));
        auto *t = new QLineEdit(marco);
        t->setObjectName(QStringLiteral("Text_%1").arg(i));
        t->setAlignment(Qt::AlignRight);
        t->setFixedWidth(30);
        // The line edit does not take ownership of its validator; passing the box as parent
        // deletes both together.
        t->setValidator(new SoloDosDigitos(t));
        colores(t, "white", "black");
        m_Text[i] = t;
        fecha->addWidget(t);
    }
    fecha->addStretch();
    rejilla->addLayout(fecha, 0, 2);
    // This box is never seen: it holds the composed date under FECHA_CIERRE, where
    // AlPerderFocoFecha looks it up.
    screens::ctlTextBox *cierre = Caja(23, marco);
    cierre->hide();
    const char *preguntas[][2] = {
        {"GRAN_EMP",
         "¿Tiene la condición de Gran Empresa (volumen de operaciones en el ejercicio anterior superior a "
         "6.010.121,04 euros)?_"},
        {"NUEVA_EMP",
         "¿Es una sociedad limitada Nueva Empresa, constituída con arreglo a lo dispuesto en el Capítulo "
         "XII de la Ley 2/1995?_"},
        {"ADM_PUB",
         "¿Es Administración Pública cuyo último presupuesto anual aprobado supera los 6.000.000 de euros?_"}};
    // Question i uses item number i and answer i, but label 3 + i, because labels 0 to 2 belong to
    // the closing date. The order of the array therefore fixes the control numbers.
    for (int i = 0; i < 3; ++i)
        Fila(rejilla, 1 + i, Partida(i, QString::fromLatin1(preguntas[i][0]), marco),
             Etiqueta(QStringLiteral("lbl"), 3 + i, QString::fromUtf8(preguntas[i][1]), marco), SiNo(i, marco));
    caja->addWidget(marco);
    Botones(caja, QStringLiteral("cmd_click"));
    setFixedWidth(640);
}

void F_DAT_GEN::Cargar() {
    CargarTitulos();
    CargarInterfaz();
    CargarCabecera();
    CargarNumerosPartida();
    IdiomaSiNo();
    // The closing date is asked of companies only; a failed test shows it.
    bool sociedad = true;
    common::pasoConAviso(QStringLiteral("Carga de Pantalla"),
                         [&] { sociedad = Validador036().booDeclaranteSociedad(*Datos); });
    // These are the object names given in the constructor; a control renamed there would no longer
    // be found and would stay visible for everyone.
    for (const char *nombre : {"lbl_0", "lbl_1", "lbl_2", "Text_0", "Text_1"})
        if (auto *w = findChild<QWidget *>(QString::fromLatin1(nombre))) w->setVisible(sociedad);
    // A natural person is no new company nor a public administration; its
    // stored answers stay as they are. A failed test disables them too.
    bool persona = true;
    common::pasoConAviso(QStringLiteral("Carga de Pantalla"),
                         [&] { persona = Validador036().booDeclarantePF(*Datos); });
    if (persona)
        common::pasoConAviso(QStringLiteral("Carga de Pantalla"), [&] {
            DesHabilitar(QStringLiteral("NUEVA_EMP"));
            DesHabilitar(QStringLiteral("ADM_PUB"));
        });
    // The override below runs here, so the day and month boxes are filled along with the bound
    // controls.
    MEM_PAN(*Datos);
}

// The result is that of the base class alone; trouble with the closing date does not change it.
bool F_DAT_GEN::MEM_PAN(core::Coleccion &p_Datos) {
    const bool ok = PantallaDeclaracion::MEM_PAN(p_Datos);
    common::pasoConAviso(QStringLiteral("MEM->PAN"), [&] {
        core::Variant valor{QString()};
        Objetos().RecuperarValor(objects::kDeclaracion, kFechaCierre, valor,
                                 *p_Datos.Item(objects::kDeclaracion).as<core::Coleccion>());
        QString dia, mes;
        // A value that cannot be split leaves both boxes as they were. Filling them does not
        // compose the date again, since that happens on losing the focus.
        if (FechaCierre::booDescomponer(valor.toString(), dia, mes)) {
            m_Text[0]->setText(dia);
            m_Text[1]->setText(mes);
        }
    });
    return ok;
}

bool F_DAT_GEN::eventFilter(QObject *watched, QEvent *event) {
    for (QLineEdit *t : m_Text) {
        if (watched != t) continue;
        if (event->type() == QEvent::FocusIn)
            AlGanarFocoFecha(t);
        else if (event->type() == QEvent::FocusOut)
            AlPerderFocoFecha(t);
    }
    // The event goes on to the base class even when handled here, so the usual focus handling
    // still takes place.
    return PantallaDeclaracion::eventFilter(watched, event);
}

void F_DAT_GEN::AlGanarFocoFecha(QLineEdit *p_Caja) {
    // With the whole text selected, the next digit replaces the old value instead of competing
    // with the two-digit limit.
    p_Caja->setSelection(0, static_cast<int>(p_Caja->text().size()));
    colores(p_Caja, "#0000FF", "white");
}

// Both boxes are read whichever one is left, so leaving the day before the month is typed composes
// the date with an empty month.
void F_DAT_GEN::AlPerderFocoFecha(QLineEdit *p_Caja) {
    common::pasoConAviso(QStringLiteral("Text lost focus"), [&] {
        p_Caja->deselect();
        p_Caja->setCursorPosition(0);
        colores(p_Caja, "white", "black");
        // The date is only composed here; the validation judges it on
        // acceptance.
        if (auto *cierre = qobject_cast<screens::ctlTextBox *>(Control(kFechaCierre)))
            cierre->setText(FechaCierre::strComponer(m_Text[0]->text(), m_Text[1]->text()));
    });
}

void F_DAT_GEN::EnfocarError(const QString &p_strPropiedad) {
    // Case and surrounding spaces are ignored, so " fecha_cierre " also leads to the day box.
    if (vb::UCase(vb::Trim(p_strPropiedad)) == kFechaCierre) {
        m_Text[0]->setFocus();
        return;
    }
    Enfocar(p_strPropiedad);
}

}  // namespace corvane::forms
