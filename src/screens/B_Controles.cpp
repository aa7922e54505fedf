/*
 * Turns the control type text of the screen tables into a cast to a Qt widget and one read or
 * write on it. A caller normally gets its QObject from AsignarControl, which searches through
 * buscarControl, and then passes it with its type to the procedures that initialise, caption, read
 * or fill it. A cast that fails in as<T>, or a kind that a helper does not handle, ends in
 * propiedadNoAdmitida, and the pasoConAviso around the step reports that error. Nothing is
 * remembered here between calls; the state lives in the widgets and in the length limits attached
 * to them.
 */
#include "screens/B_Controles.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "platform/MessageBoxes.h"
#include "screens/chkSiNo.h"
#include "screens/clsLimiteLongitud.h"
#include "screens/ctlTextBox.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QMenu>
#include <QMenuBar>
#include <QMetaProperty>
#include <QStackedWidget>
#include <QTabWidget>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QWidget>

namespace screens::B_Controles {

using common::pasoConAviso;

namespace {

// Run-time error numbers given to core::raiseError: a property that the object does not support, a
// control not found by name, and a missing element of a control array.
constexpr long kNoAdmite = 438;
constexpr long kControlNoEncontrado = 730;
constexpr long kElementoNoExiste = 340;  // control array element does not exist

// Lets " combo " match "COMBO". The comparisons that follow it are exact, so a type text must pass
// through here before it is tested.
QString tipoNormalizado(const QString &tipo) { return vb::UCase(vb::Trim(tipo)); }

// The result is never null: propiedadNoAdmitida does not return, so callers can dereference at
// once. A null control fails the cast too and raises the same error.
template <class T>
T *as(QObject *control) {
    T *t = qobject_cast<T *>(control);
    if (!t) propiedadNoAdmitida();
    return t;
}

// A multi-line box's text breaks its lines with CR LF, as it is stored
// and counted; the widget itself shows a line feed.
QString conRetornos(QString texto) {
    // Pairs are reduced to a single line feed first; otherwise the last step would turn an
    // existing CR LF into CR CR LF. Example: "ab", line feed, "cd" has 5 characters on entry and 6
    // on return.
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QChar(0x2029), QChar(10));
    texto.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return texto;
}

// The way back from conRetornos, for text about to enter a widget. The pair is replaced before the
// lone CR, because the other order would make two line breaks out of one CR LF.
QString sinRetornos(QString texto) {
    texto.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    texto.replace(QChar(13), QChar(10));
    return texto;
}

// Reads the text untrimmed; RecuperarValorControl does the trimming. Single-line text is returned
// as it is, and only the two multi-line kinds get CR LF breaks.
QString textoDeCaja(QObject *control) {
    if (auto *e = qobject_cast<QLineEdit *>(control)) return e->text();
    if (auto *e = qobject_cast<QPlainTextEdit *>(control)) return conRetornos(e->toPlainText());
    if (auto *e = qobject_cast<QTextEdit *>(control)) return conRetornos(e->toPlainText());
    propiedadNoAdmitida();
}

// A menu item is a QAction, which is not a QWidget, so it needs a branch of its own.
void ponerToolTip(QObject *control, const QString &tip) {
    if (auto *w = qobject_cast<QWidget *>(control)) return w->setToolTip(tip);
    if (auto *a = qobject_cast<QAction *>(control)) return a->setToolTip(tip);
    propiedadNoAdmitida();
}

// Accepts null because it is used while composing an error message, where the control may be what
// is missing.
QString nombreControl(QObject *control) { return control ? control->objectName() : QString(); }

}  // namespace

namespace {

// A menu pops up as a window of its own but belongs to the form.
bool esOtraVentana(const QObject *object) {
    // An object that is not a widget, such as a QAction, gives a null cast and so counts as
    // belonging to the form.
    const auto *w = qobject_cast<const QWidget *>(object);
    return w && w->isWindow() && !qobject_cast<const QMenu *>(w);
}

// A part inside one of the system's composite controls, or something of
// another window (a dialog the form owns): not a control of the form.
bool dentroDeUnControl(const QObject *object, const QObject *form) {
    if (esOtraVentana(object)) return true;
    // The walk starts at the parent, so a composite control is itself accepted while the line edit
    // inside it is refused. It stops before the form, which is a window too and would otherwise
    // exclude everything under it.
    for (const QObject *p = object->parent(); p && p != form; p = p->parent())
        if (qobject_cast<const ctlTextBox *>(p) || qobject_cast<const chkSiNo *>(p) || esOtraVentana(p)) return true;
    return false;
}

// Decides whether recogerControles looks inside a widget. Known containers are accepted first,
// then known controls refused, and what remains is judged by its class name.
bool esContenedor(QWidget *w) {
    if (qobject_cast<QGroupBox *>(w) || qobject_cast<QTabWidget *>(w) || qobject_cast<QStackedWidget *>(w) ||
        qobject_cast<QMenuBar *>(w))
        return true;
    if (qobject_cast<ctlTextBox *>(w) || qobject_cast<chkSiNo *>(w) || qobject_cast<QAbstractScrollArea *>(w) ||
        qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractButton *>(w) || qobject_cast<QLabel *>(w) ||
        qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w))
        return false;
    // The comparison is exact, so a QFrame subclass with its own Q_OBJECT is not entered. A
    // subclass without Q_OBJECT reports its base's name and is treated like that base.
    const QByteArray cls = w->metaObject()->className();
    return cls == "QWidget" || cls == "QFrame";
}

// Appends depth first, a container ahead of its contents, in the order of each parent's children()
// list. Qt changes that order when a widget is raised or lowered.
void recogerControles(QObject *parent, QList<QObject *> &out) {
    for (QObject *child : parent->children()) {
        auto *w = qobject_cast<QWidget *>(child);
        auto *a = qobject_cast<QAction *>(child);
        // Layouts, timers and other helper objects are children as well, but they are not
        // controls.
        if (!w && !a) continue;
        if (esOtraVentana(child)) continue;  // another form
        // Names beginning with "qt_" belong to Qt's internal parts. They are left out of the list
        // but can still be entered: the pages of a QTabWidget hang from such an internal stacked
        // widget.
        if (!child->objectName().isEmpty() && !child->objectName().startsWith(QLatin1String("qt_"))) out.append(child);
        if (w && esContenedor(w)) recogerControles(w, out);
        // esContenedor does not accept a QMenu, so menus are entered here to reach their actions
        // and submenus.
        if (auto *m = qobject_cast<QMenu *>(child)) recogerControles(m, out);
    }
}

}  // namespace

// An exact spelling returns at once, while the first match that differs only in case is kept until
// the search ends. Looking for "txtNombre" among "TXTNOMBRE" and "txtNombre" gives the second,
// whatever their order.
QObject *buscarControl(QWidget *form, const QString &nombre) {
    if (!form || nombre.isEmpty()) return nullptr;
    QObject *sinMayusculas = nullptr;
    for (QObject *candidate : form->findChildren<QObject *>()) {
        if (candidate->objectName().compare(nombre, Qt::CaseInsensitive) != 0 || dentroDeUnControl(candidate, form))
            continue;
        if (candidate->objectName() == nombre) return candidate;
        if (!sinMayusculas) sinMayusculas = candidate;
    }
    return sinMayusculas;
}

// A null form gives an empty list. The form itself is not part of the result.
QList<QObject *> controlesDelFormulario(QWidget *form) {
    QList<QObject *> out;
    if (form) recogerControles(form, out);
    return out;
}

// Needs a non-null control. A kind without a user property, such as QLabel, raises; no box is
// shown here, so the error reaches the caller.
QVariant valorPorDefecto(QObject *control) {
    const QMetaProperty p = control->metaObject()->userProperty();
    if (!p.isValid()) propiedadNoAdmitida();
    return p.read(control);
}

void setValorPorDefecto(QObject *control, const QVariant &value) {
    const QMetaProperty p = control->metaObject()->userProperty();
    if (!p.isValid() || !p.isWritable()) propiedadNoAdmitida();
    QVariant v = value;
    // Text bound for a yes/no property goes through core::Variant, with blank text converted as
    // "0". QVariant's own conversion would take nearly any non-empty text as true.
    if (p.typeId() == QMetaType::Bool && value.typeId() == QMetaType::QString) {
        const QString t = vb::Trim(value.toString());
        v = core::Variant(t.isEmpty() ? QStringLiteral("0") : t).toBool();
    }
    // write() returns false when the value cannot be converted to the property's type, and that is
    // reported as an unsupported property.
    if (!p.write(control, v)) propiedadNoAdmitida();
}

void PonerTextoDeCaja(QObject *control, const QString &text) {
    if (auto *e = qobject_cast<QLineEdit *>(control)) {
        // A longer text than the box's length (an amount with its thousands
        // separators) is kept whole; the length still bounds the user's edits.
        if (!clsLimiteLongitud::de(e) && text.size() > e->maxLength()) clsLimiteLongitud::instalar(e, e->maxLength());
        clsLimiteLongitud::escribir(e, text);
        return;
    }
    // Multi-line widgets receive plain line feeds; textoDeCaja restores the CR LF pairs when the
    // text is read.
    if (auto *e = qobject_cast<QPlainTextEdit *>(control)) return e->setPlainText(sinRetornos(text));
    if (auto *e = qobject_cast<QTextEdit *>(control)) return e->setPlainText(sinRetornos(text));
    propiedadNoAdmitida();
}

// Being declared noreturn, it can close functions such as textoDeCaja that have a result but no
// final return.
void propiedadNoAdmitida() {
    core::raiseError(kNoAdmite, QStringLiteral("El objeto no admite esta propiedad o método"));
}

// Meant for an index of 0 or more: -1 would give "txt_-1", which nombreIndice does not split
// again.
QString nombreElemento(const QString &nombre, int indice) { return nombre + u'_' + QString::number(indice); }

void nombreIndice(const QString &objectName, QString &nombre, int &indice) {
    const qsizetype sep = objectName.lastIndexOf(u'_');
    bool ok = false;
    // The last underscore separates, so "txt_a_3" gives "txt_a" and 3. A leading underscore does
    // not count, so "_3" stays whole with -1. An empty, non-numeric or overflowing suffix makes
    // toInt fail, with the same outcome.
    const int n = sep > 0 ? objectName.mid(sep + 1).toInt(&ok) : -1;
    // toInt accepts a plus sign, so "txt_+3" has to be refused explicitly to remain an ordinary
    // name.
    if (ok && n >= 0 && !objectName.mid(sep + 1).startsWith(u'+')) {
        nombre = objectName.left(sep);
        indice = n;
    } else {
        nombre = objectName;
        indice = -1;
    }
}

// Returns false after showing the reason in a box, and then leaves control as the caller had it.
// "FORM" is compared exactly as given, without tipoNormalizado.
bool AsignarControl(QWidget *form, const QString &nombre, int indice, const QString &tipoControl, QObject *&control) {
    try {
        if (tipoControl == u"FORM") {
            if (!form) core::raiseError(core::errnum::ObjectNotSet);
            control = form;
            return true;
        }
        if (!form) core::raiseError(core::errnum::ObjectNotSet);
        // A negative index means an ordinary control. With "txt" and 2 the search is for "txt_2",
        // and a failure reports the missing element rather than the missing control.
        const QString name = indice < 0 ? nombre : nombreElemento(nombre, indice);
        QObject *found = buscarControl(form, name);
        if (!found) {
            if (indice < 0)
                core::raiseError(kControlNoEncontrado, QStringLiteral("No se encuentra el control '%1'").arg(nombre));
            core::raiseError(
                kElementoNoExiste,
                QStringLiteral("El elemento %1 de la matriz de controles '%2' no existe").arg(indice).arg(nombre));
        }
        control = found;
        return true;
    } catch (const core::VbError &e) {
        platform::informationBox(e.description(), QStringLiteral("Asignar control"));
        return false;
    }
}

void AsignarDescripcion(QObject *control, const QString &tipoControl, const QString &descripcion) {
    pasoConAviso(QStringLiteral("Control: Asignar Descripción"), [&] {
        const QString t = tipoNormalizado(tipoControl);
        // These types have no caption to set. Returning here keeps them from reaching the
        // unknown-type box at the end.
        if (t == u"TEXTBOX" || t == u"CUSTOM_TEXTBOX" || t == u"CUSTOM_SINO" || t == u"COMBO") return;
        if (t == u"LABEL") return as<QLabel>(control)->setText(descripcion);
        if (t == u"CHECK") return as<QCheckBox>(control)->setText(descripcion);
        if (t == u"OPTION") return as<QRadioButton>(control)->setText(descripcion);
        // The cast is to the base class, so any kind of Qt button serves as a "BOTON".
        if (t == u"BOTON") return as<QAbstractButton>(control)->setText(descripcion);
        if (t == u"FORM") return as<QWidget>(control)->setWindowTitle(descripcion);
        if (t == u"FRAME") return as<QGroupBox>(control)->setTitle(descripcion);
        if (t == u"MENU") return as<QAction>(control)->setText(descripcion);
        platform::informationBox(QStringLiteral("No se encuentra el tipo de control '%1' del control '%2'")
                                     .arg(tipoControl, nombreControl(control)),
                                 QStringLiteral("Asignar Descripcion"));
    });
}

void RecuperarValorControl(QObject *control, const QString &tipoControl, QString &valor) {
    // Cleared before the step, so a failed cast or an unknown type leaves the caller with empty
    // text rather than the previous value.
    valor.clear();
    pasoConAviso(QStringLiteral("Control: Recuperar valor"), [&] {
        const QString t = tipoNormalizado(tipoControl);
        if (t == u"TEXTBOX") {
            valor = vb::Trim(textoDeCaja(control));
        } else if (t == u"CUSTOM_TEXTBOX") {
            valor = as<ctlTextBox>(control)->Text();
        } else if (t == u"CUSTOM_SINO") {
            valor = vb::Trim(as<chkSiNo>(control)->Text());
        } else if (t == u"COMBO") {
            auto *combo = as<QComboBox>(control);
            // The value is the number stored in the selected item's data, not its visible text.
            // With nothing selected the result stays empty; an item without data gives "0".
            if (combo->currentIndex() > -1)
                valor = QString::number(combo->itemData(combo->currentIndex()).toLongLong());
        } else if (t == u"LABEL") {
            valor = vb::Trim(as<QLabel>(control)->text());
        } else if (t == u"CHECK") {
            // A partially checked box of three states counts as "N".
            valor = as<QCheckBox>(control)->checkState() == Qt::Checked ? QStringLiteral("S") : QStringLiteral("N");
        } else if (t == u"OPTION") {
            valor = as<QRadioButton>(control)->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        } else {
            platform::informationBox(QStringLiteral("Tipo de control no tratable: '%1'").arg(tipoControl),
                                     QStringLiteral("Recuperar Valor"));
        }
    });
}

void AsignarValorControl(QObject *control, const QString &tipoControl, const QString &valor) {
    pasoConAviso(QStringLiteral("Control: Asignar Valor"), [&] {
        const QString t = tipoNormalizado(tipoControl);
        if (t == u"TEXTBOX") {
            PonerTextoDeCaja(control, valor);
        } else if (t == u"CUSTOM_TEXTBOX") {
            as<ctlTextBox>(control)->setText(valor);
        } else if (t == u"CUSTOM_SINO") {
            as<chkSiNo>(control)->setText(valor);
        } else if (t == u"COMBO") {
            auto *combo = as<QComboBox>(control);
            // Blank or non-numeric text leaves the current selection alone; it does not clear the
            // combo. The same happens when no item carries the wanted number.
            if (vb::Trim(valor).isEmpty() || !vb::IsNumeric(core::Variant(valor))) return;
            const int16_t wanted = core::Variant(valor).toInteger();
            for (int i = 0; i < combo->count(); ++i) {
                if (combo->itemData(i).toLongLong() == wanted) {
                    combo->setCurrentIndex(i);
                    return;
                }
            }
        } else if (t == u"LABEL") {
            as<QLabel>(control)->setText(valor);
        } else if (t == u"CHECK") {
            // Only "S" checks the box, in either case and with spaces around it; anything else
            // clears it.
            as<QCheckBox>(control)->setCheckState(vb::UCase(vb::Trim(valor)) == u"S" ? Qt::Checked : Qt::Unchecked);
        } else if (t == u"OPTION") {
            auto *option = as<QRadioButton>(control);
            // The reverse of a check box: only "N" clears an option, so blank text selects it.
            const bool set = vb::UCase(vb::Trim(valor)) != u"N";
            // An exclusive button refuses to be cleared by itself; an option
            // written with "N" is cleared all the same.
            const bool exclusive = option->autoExclusive();
            if (!set) option->setAutoExclusive(false);
            option->setChecked(set);
            // The original setting is restored in both cases, so that the button goes on excluding
            // its siblings.
            option->setAutoExclusive(exclusive);
        } else {
            platform::informationBox(QStringLiteral("Tipo de control no tratable: '%1'").arg(tipoControl),
                                     QStringLiteral("Asignar Valor"));
        }
    });
}

short intCodigoAlineacion(const QString &alineacion) {
    const QString a = vb::UCase(vb::Trim(alineacion));
    if (a == u"DER") return 1;
    if (a == u"CEN") return 2;
    return 0;
}

// Each setting runs in its own pasoConAviso, so one that fails is reported and the rest are still
// applied. A plain text box uses only the length, tooltip and alignment; format, sign, capitals,
// decimals, digits and character rules go to a ctlTextBox alone. tipoControl is compared as given
// and must already be trimmed and in capitals.
void InicializarControl(QObject *control, const QString &tipoControl, const QString &alineacion,
                        const QString &tipoGenerico, bool signo, bool mayusculas, int longitud,
                        const QString &descripcion, int decimales, int maximoDigitos, bool cualquierCaracter,
                        bool alfabeticos, bool digitos, bool espacios, const QString &otrosCaracteres,
                        const QString &prohibidos) {
    const QString title = QStringLiteral("Inicializar Control");
    const bool textBox = tipoControl == u"TEXTBOX";
    const bool custom = tipoControl == u"CUSTOM_TEXTBOX";
    const bool siNo = tipoControl == u"CUSTOM_SINO";
    // A length of 0 sets no limit, as a text box's maximum length of 0 does.
    const bool multilinea = textBox && !qobject_cast<QLineEdit *>(control) &&
                            (qobject_cast<QPlainTextEdit *>(control) || qobject_cast<QTextEdit *>(control));
    if (textBox && !multilinea)
        pasoConAviso(title, [&] {
            auto *edit = as<QLineEdit>(control);
            // 32767 is also QLineEdit's own default length, so 0 or a negative longitud leaves the
            // box practically unlimited. Where no limit object can be installed, the widget's own
            // limit is used.
            const int designada = longitud > 0 ? longitud : 32767;
            if (!clsLimiteLongitud::instalar(edit, designada)) edit->setMaxLength(designada);
        });
    // A multi-line box takes its length through a property of its own
    // ("maxLength", counted as stored); a plain one has no limit.
    if (multilinea && control->metaObject()->indexOfProperty("maxLength") >= 0)
        pasoConAviso(title, [&] { control->setProperty("maxLength", longitud > 0 ? longitud : 32767); });
    if (custom) pasoConAviso(title, [&] { as<ctlTextBox>(control)->setLngMaxLength(longitud); });
    const short codigo = intCodigoAlineacion(alineacion);
    if (custom) {
        pasoConAviso(title, [&] { as<ctlTextBox>(control)->setStrFormato(tipoGenerico); });
        pasoConAviso(title, [&] { as<ctlTextBox>(control)->setBooSigno(signo); });
        pasoConAviso(title, [&] { as<ctlTextBox>(control)->setBooMayusculas(mayusculas); });
        pasoConAviso(title, [&] { as<ctlTextBox>(control)->lngDecimales = decimales; });
        pasoConAviso(title, [&] { as<ctlTextBox>(control)->lngNumeroMaximoDigitos = maximoDigitos; });
    }
    // The composite controls take the tooltip through a property of their own; other kinds take it
    // directly on the widget or action.
    if (custom)
        pasoConAviso(title, [&] { as<ctlTextBox>(control)->setStrToolTipText(descripcion); });
    else if (siNo)
        pasoConAviso(title, [&] { as<chkSiNo>(control)->setStrToolTipText(descripcion); });
    else
        pasoConAviso(title, [&] { ponerToolTip(control, descripcion); });
    if (custom) pasoConAviso(title, [&] { as<ctlTextBox>(control)->setIntAlineacion(codigo); });
    if (textBox && !multilinea)
        pasoConAviso(title, [&] {
            as<QLineEdit>(control)->setAlignment(codigo == 1   ? Qt::AlignRight
                                                 : codigo == 2 ? Qt::AlignHCenter
                                                               : Qt::AlignLeft);
        });
    if (custom) {
        pasoConAviso(title, [&] {
            // One cast serves the whole group, so a control of the wrong kind shows a single box
            // instead of six.
            auto *box = as<ctlTextBox>(control);
            box->booCualquierCaracter = cualquierCaracter;
            box->booAlfabeticos = alfabeticos;
            box->booDigitos = digitos;
            box->booEspacios = espacios;
            box->strOtrosCaracteres = otrosCaracteres;
            box->strProhibidos = prohibidos;
        });
    }
}

}  // namespace screens::B_Controles
