/*
 * Loads the format, binding and caption tables into keyed collections, then finds a screen's bound
 * control by object and property and acts on it. The three loads share one row loop, CargarTabla,
 * and differ in what they build from a row. A control operation goes through ActuarSobreControl to
 * booObtenerReferenciaControl, which hands the search to the screen's clsInterfazPantalla. That
 * object keeps a plain pointer back to this manager, for its binding keys and for fresh copies of
 * formats. The tables must be loaded before a control operation, because an unknown screen name
 * ends in a failure box.
 */
#include "screens/clsGestorPantallas.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "objects/InterfazAlmacenamiento.h"
#include "platform/MessageBoxes.h"
#include "screens/B_Controles.h"
#include "screens/F_INICIO.h"
#include "screens/F_LISTA.h"
#include "screens/chkSiNo.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsFormato.h"
#include "screens/clsInterfazPantalla.h"
#include "screens/ctlTextBox.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMetaProperty>
#include <QWidget>

namespace screens {

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

using common::pasoConAviso;
using common::pasoSilencioso;

namespace {

// The names are added without keys, so they are reached by position, counting from 1. The loaders
// depend on that order.
ColeccionPtr lista(std::initializer_list<const char *> names) {
    auto c = Coleccion::create();
    for (const char *n : names) c->Add(QString::fromLatin1(n));
    return c;
}

// Adds a screen object under its screen name, or without a key when the
// name is empty. Only names that differ in letter case alone collide.
template <class T>
bool AgregarElemento(Coleccion &col, const std::shared_ptr<T> &elemento) {
    // The false given here is the answer when Add fails. The loaders return it to CargarTabla,
    // which then ends the load.
    return common::pasoConValor(QStringLiteral("Agregar elemento"), false, [&] {
        col.Add(Variant(elemento), elemento->strKey());
        return true;
    });
}

// The item's text, read in place when it holds one (the fetched rows hold
// only texts); anything else is converted into the spare.
const QString &textoDe(const Variant &item, QString &hueco) {
    // The reference returned points into the item or into the spare, so it holds only while both
    // stay unchanged. Two texts needed at the same time must have two different spares.
    if (const QString *texto = item.stringPtr()) return *texto;
    return hueco = item.toString();
}

// vb::Trim without a copy: the text between leading and trailing blanks.
QStringView sinBlancos(QStringView texto) {
    while (!texto.isEmpty() && texto.front() == u' ') texto = texto.sliced(1);
    while (!texto.isEmpty() && texto.back() == u' ') texto.chop(1);
    // The view points into the caller's text and must not outlive it. A text of blanks alone gives
    // an empty view; other white space, such as a tab, is kept.
    return texto;
}

// A property step of a control operation is passed over in silence when
// the control lacks the property or refuses it.

void ponerEnabled(QObject *control, bool enabled) {
    // QWidget::setEnabled is not virtual, so the two controls of this program are tested before
    // the general case. A call through QWidget would not reach a setEnabled of their own.
    if (auto *box = qobject_cast<ctlTextBox *>(control)) return box->setEnabled(enabled);
    if (auto *pair = qobject_cast<chkSiNo *>(control)) return pair->setEnabled(enabled);
    if (auto *w = qobject_cast<QWidget *>(control)) return w->setEnabled(enabled);
    if (auto *a = qobject_cast<QAction *>(control)) return a->setEnabled(enabled);
    B_Controles::propiedadNoAdmitida();
}

// The controls that take part in the tab order; labels, frames and menu
// items have no tab stop.
void ponerTabStop(QObject *control, bool on) {
    // Off means ClickFocus and not NoFocus: the control leaves the tab order but can still take
    // the focus by mouse. NoFocus is also the mark, tested below, of a control without a tab stop,
    // so a control switched off with it could not be switched on again.
    const Qt::FocusPolicy policy = on ? Qt::StrongFocus : Qt::ClickFocus;
    if (auto *box = qobject_cast<ctlTextBox *>(control)) return box->setBooTabStop(on);
    if (auto *pair = qobject_cast<chkSiNo *>(control)) {
        pair->si()->setFocusPolicy(policy);
        pair->no()->setFocusPolicy(policy);
        return;
    }
    auto *w = qobject_cast<QWidget *>(control);
    // This call is relied on not to return: w may be null here, and the next line uses it.
    if (!w || qobject_cast<QLabel *>(control) || w->focusPolicy() == Qt::NoFocus) B_Controles::propiedadNoAdmitida();
    w->setFocusPolicy(policy);
}

// Vaciar and EnviarValor: a label takes the text as its caption, every
// other control as its Text; a control without Text is left alone.
void ponerTexto(QObject *control, const QString &texto) {
    if (auto *label = qobject_cast<QLabel *>(control)) return label->setText(texto);
    // The property is looked up first because setProperty on an undeclared name would quietly add
    // a dynamic property to the object. Names are case-sensitive, so Qt's own "text" does not
    // match.
    if (control->metaObject()->indexOfProperty("Text") >= 0) {
        control->setProperty("Text", texto);
        return;
    }
    B_Controles::PonerTextoDeCaja(control, texto);
}

}  // namespace

// The order of the column names is a contract, since rows are read by position: in a binding row 1
// is PANTALLA, 2 OBJETO, 3 PROPIEDAD and 7 FORMATO, and clsInterfazPantalla reads positions 2 to
// 8. A new column belongs at the end. Both screen tables are sorted by PANTALLA first, which keeps
// the rows of one screen together as the loaders need. CONTROL and INDICE then settle the order of
// the bindings, and so the order of the fields in a grid line.
clsGestorPantallas::clsGestorPantallas()
    : Interfaces(Coleccion::create()),
      Interfaces_Campos(
          lista({"PANTALLA", "OBJETO", "PROPIEDAD", "CONTROL", "INDICE", "TIPOCONTROL", "FORMATO", "ALINEACION"})),
      Interfaces_CamposOrdenacion(lista({"PANTALLA", "CONTROL", "INDICE"})),
      Interfaces_Tablas(lista({"INTERFACES_PAN"})),
      Definiciones(Coleccion::create()),
      Definiciones_Campos(lista({"PANTALLA", "CONTROL", "INDICE", "DES_CAS", "DES_EUS", "TIPOCONTROL"})),
      Definiciones_CamposOrdenacion(lista({"PANTALLA", "CONTROL", "INDICE"})),
      Definiciones_Tablas(lista({"DEFINICIONES_PAN"})),
      Formatos(Coleccion::create()),
      Formatos_Campos(
          lista({"FORMATO", "FORMATO_GENERICO", "SEPARADORES_MILES", "SIGNO", "LONGITUD", "DECIMALES",
                 "CEROS_IZQUIERDA", "CEROS_DERECHA", "MAYUSCULAS", "MOSTRAR_CERO", "PUNTO_COMA", "CUALQUIER_CARACTER",
                 "ALFABETICOS", "DIGITOS", "ESPACIOS", "OTROS_CARACTERES", "PROHIBIDOS"})),
      Formatos_CamposOrdenacion(lista({"FORMATO"})),
      Formatos_Tablas(lista({"INTERFACES_PAN_FORMATOS"})),
      Opciones(Coleccion::create()) {}

clsGestorPantallas::~clsGestorPantallas() {
    // The screen interfaces point back here; they may outlive the manager
    // in a caller's hands, so the back reference is cut.
    if (!Interfaces) return;
    // An interface that outlives the manager then raises ObjectNotSet when it needs a key or a
    // named format, instead of following a dangling pointer.
    for (const Variant &v : *Interfaces)
        if (auto iface = v.as<clsInterfazPantalla>()) iface->GestorPantallas = nullptr;
}

// Formats come first because CargarInterfaces checks the format names of its rows against them;
// with Formatos still empty, rows naming a format would bring up boxes. The captions depend on
// neither of the other tables.
bool clsGestorPantallas::booCargarGestorPantallas(objects::InterfazAlmacenamiento &p_InterfazAlmacenamiento) {
    return common::pasoConValor(QStringLiteral("Cargar Gestor Pantallas"), false, [&] {
        bool ok = CargarFormatos(p_InterfazAlmacenamiento);
        if (ok) ok = CargarInterfaces(p_InterfazAlmacenamiento);
        if (ok) ok = CargarDefiniciones(p_InterfazAlmacenamiento);
        return ok;
    });
}

// Fetches a table and hands its rows to fila one by one, until fila returns false or raises. The
// destination is emptied first, so a repeated load replaces the earlier content. A load that stops
// midway keeps what was added up to then: if row 3 of 5 fails, the results of rows 1 and 2 stay
// and the answer is false. An empty table counts as loaded.
template <class Fila>
bool clsGestorPantallas::CargarTabla(objects::InterfazAlmacenamiento &almacen, Coleccion &destino, Coleccion &campos,
                                     Coleccion &tablas, Coleccion &orden, const QString &titulo, Fila &&fila) {
    bool ok = true;
    try {
        destino.Clear();
        Coleccion rows;
        // A refused fetch returns false without a box from this method, and the destination stays
        // empty.
        if (!almacen.booRecuperarDatos(campos, tablas, *Opciones, orden, rows)) return false;
        for (const Variant &item : rows) {
            if (!common::pasoConAviso(titulo, [&] {
                    const auto *row = dynamic_cast<const Coleccion *>(item.objectPtr());
                    if (!row) core::raiseError(core::errnum::TypeMismatch);
                    // The result goes out through ok because pasoConAviso only tells whether the
                    // step raised. After a raise, ok still holds the true of the previous row, so
                    // it is set to false separately. The item is passed beside the row so that a
                    // loader can store the row itself.
                    ok = fila(item, *row);
                }))
                ok = false;
            if (!ok) break;
        }
    } catch (const std::exception &e) {
        // Failures inside a row have been dealt with by then; what arrives here comes from
        // emptying the destination, fetching or walking the rows.
        common::showFailureBox(e, titulo);
        ok = false;
    }
    return ok;
}

bool clsGestorPantallas::CargarFormatos(objects::InterfazAlmacenamiento &almacen) {
    return CargarTabla(almacen, *Formatos, *Formatos_Campos, *Formatos_Tablas, *Formatos_CamposOrdenacion,
                       QStringLiteral("Cargar Formatos"), [&](const Variant &, const Coleccion &row) {
                           auto fto = std::make_shared<clsFormato>();
                           Coleccion valores;
                           valores.reserve(Formatos_Campos->Count());
                           // Pairs the value at position i with the column name at position i,
                           // since booCargar looks values up by name. The fetch used this same
                           // list, so the two stay in step.
                           for (int i = 1; i <= Formatos_Campos->Count(); ++i)
                               valores.Add(row.Item(i), Formatos_Campos->Item(i).toString());
                           // The result is not used: a format with an unreadable value is still
                           // added, and the load goes on. The call must come before the Add below,
                           // which takes its key from the strFormato loaded here.
                           fto->booCargar(valores);
                           Formatos->Add(Variant(fto), fto->strFormato);
                           return true;
                       });
}

bool clsGestorPantallas::CargarInterfaces(objects::InterfazAlmacenamiento &almacen) {
    // The screen being filled. It carries over from row to row, so rows for screens A, A, B make
    // two objects, the first with two bindings.
    std::shared_ptr<clsInterfazPantalla> ultima;
    // The last format found: the rows of a screen mostly name the same few.
    QString formatoHallado;
    // One spare for each text read below, because pantalla and formato are still in use while
    // later texts are read.
    QString hueco1, hueco2, hueco3, hueco7;
    return CargarTabla(almacen, *Interfaces, *Interfaces_Campos, *Interfaces_Tablas, *Interfaces_CamposOrdenacion,
                       QStringLiteral("Cargar Interfaces"), [&](const Variant &item, const Coleccion &row) {
                           const QString &pantalla = textoDe(row.Item(1), hueco1);
                           // The comparison respects letter case but the collection's keys do not:
                           // "F_LISTA" followed by "f_lista" starts a second object, whose name
                           // collides, and the load ends.
                           if (!ultima || pantalla != ultima->strPantalla) {
                               ultima = std::make_shared<clsInterfazPantalla>();
                               ultima->GestorPantallas = this;
                               ultima->strPantalla = pantalla;
                               if (!AgregarElemento(*Interfaces, ultima)) return false;
                           }
                           const QString &formato = textoDe(row.Item(7), hueco7);
                           // A null name is tested on its own because formatoHallado starts null
                           // and would compare equal to it. The name is remembered only when it is
                           // found, so a missing format is reported again on later rows that name
                           // it. It does not stop the load: the binding is still added.
                           if (formato.isNull() || formato != formatoHallado) {
                               if (booExisteFormato(formato))
                                   formatoHallado = formato;
                               else
                                   platform::informationBox(
                                       QStringLiteral("Error en el control '") + row.Item(4).toString() + u'(' +
                                           row.Item(5).toString() + QStringLiteral(") de la pantalla '") + pantalla +
                                           QStringLiteral(": Su formato '") + formato +
                                           QStringLiteral("' no está definido en la tabla INTERFACES_PAN_FORMATOS."),
                                       QStringLiteral("Cargar Interfaces"));
                           }
                           // Stores the fetched row itself under its object and property key. Its
                           // fields are picked out later, when clsInterfazPantalla reads the
                           // binding.
                           ultima->Controles->Add(
                               item, strClaveCampoInterfaz(textoDe(row.Item(2), hueco2), textoDe(row.Item(3), hueco3)));
                           return true;
                       });
}

// Groups rows by screen as CargarInterfaces does. One spare is enough, since a single text is read
// from the row.
bool clsGestorPantallas::CargarDefiniciones(objects::InterfazAlmacenamiento &almacen) {
    std::shared_ptr<clsDefinicionPantalla> ultima;
    return CargarTabla(almacen, *Definiciones, *Definiciones_Campos, *Definiciones_Tablas,
                       *Definiciones_CamposOrdenacion, QStringLiteral("Cargar Definiciones"),
                       [&, hueco = QString()](const Variant &item, const Coleccion &row) mutable {
                           const QString &pantalla = textoDe(row.Item(1), hueco);
                           if (!ultima || pantalla != ultima->strPantalla) {
                               ultima = std::make_shared<clsDefinicionPantalla>();
                               ultima->strPantalla = pantalla;
                               if (!AgregarElemento(*Definiciones, ultima)) return false;
                           }
                           // Added without a key, so caption rows are reached by position, in the
                           // order of the sort, and repeated controls do not collide.
                           ultima->Controles->Add(item);
                           return true;
                       });
}

// Both the load and the later search for a control build their keys here, so a change of form
// reaches the two together. For example, " Declarante" and "nif " give "DECLARANTE_NIF".
QString clsGestorPantallas::strClaveCampoInterfaz(const QString &p_strObjeto, const QString &p_strPropiedad) const {
    // Upper-casing maps each character on its own, so the joined text is
    // upper-cased at once, in place: one text built instead of five.
    const QStringView objeto = sinBlancos(p_strObjeto), propiedad = sinBlancos(p_strPropiedad);
    QString clave;
    clave.reserve(objeto.size() + 1 + propiedad.size());
    clave.append(objeto).append(u'_').append(propiedad);
    return std::move(clave).toUpper();
}

// A blank name is accepted because a binding may go without a format; its length and decimals then
// come from the object manager.
bool clsGestorPantallas::booExisteFormato(const QString &p_strFormato) const {
    const QString name = vb::Trim(p_strFormato);
    return name.isEmpty() || Formatos->Contains(name);
}

// Copies field by field so that the caller can complete its own format without touching the loaded
// one. FormatoEfectivo replaces a length or decimals of 0 with those of the property; written into
// the shared format, they would wrongly carry over to the next property using it. A field added to
// clsFormato must be added here too, or transfers will see its default.
void clsGestorPantallas::CopiarFormato(const QString &p_strFto, clsFormato &p_Fto) {
    common::pasoConAviso(QString(), [&] {
        // The search comes before the first assignment, so a failed one leaves p_Fto whole.
        const auto fto = Formatos->Item(p_strFto).as<clsFormato>();
        if (!fto) core::raiseError(core::errnum::TypeMismatch);
        p_Fto.strFormato = fto->strFormato;
        p_Fto.strFormatoGenerico = fto->strFormatoGenerico;
        p_Fto.booSigno = fto->booSigno;
        p_Fto.booSeparadoresMiles = fto->booSeparadoresMiles;
        p_Fto.lngLongitud = fto->lngLongitud;
        p_Fto.booPuntoComa = fto->booPuntoComa;
        p_Fto.booCerosIZQ = fto->booCerosIZQ;
        p_Fto.booCerosDER = fto->booCerosDER;
        p_Fto.booMostrarCero = fto->booMostrarCero;
        p_Fto.lngDecimales = fto->lngDecimales;
        p_Fto.booMayusculas = fto->booMayusculas;
        p_Fto.booCualquierCaracter = fto->booCualquierCaracter;
        p_Fto.booAlfabeticos = fto->booAlfabeticos;
        p_Fto.booDigitos = fto->booDigitos;
        p_Fto.booEspacios = fto->booEspacios;
        p_Fto.strOtrosCaracteres = fto->strOtrosCaracteres;
        p_Fto.strProhibidos = fto->strProhibidos;
    });
}

// --- operations on one bound control ---

bool clsGestorPantallas::booObtenerReferenciaControl(QWidget *p_Form, const QString &p_strInterfaz,
                                                     const QString &p_strObjeto, const QString &p_strPropiedad,
                                                     QObject *&p_Control) {
    // Cleared first so that an unknown screen does not leave the caller with an old pointer.
    p_Control = nullptr;
    std::shared_ptr<clsInterfazPantalla> iface;
    if (!common::pasoConAviso(QStringLiteral("Obtener Referencia de Control"), [&] {
            iface = Interfaces->Item(p_strInterfaz).as<clsInterfazPantalla>();
            if (!iface) core::raiseError(core::errnum::TypeMismatch);
        }))
        return false;
    return iface->booObtenerControl(p_Form, p_strObjeto, p_strPropiedad, p_Control);
}

// Finds the control and runs accion on it. The outer silent step covers the search and whatever
// accion lets through; the operations also wrap their own steps, so that one refusal does not
// cancel the next.
template <class Accion>
void clsGestorPantallas::ActuarSobreControl(const QString &objeto, const QString &propiedad, QWidget *form,
                                            const QString &interfaz, Accion &&accion) {
    // A control that lacks the property, or refuses it, is passed over in
    // silence: the reference's own failure has shown its box already.
    pasoSilencioso([&] {
        QObject *control = nullptr;
        if (!booObtenerReferenciaControl(form, interfaz, objeto, propiedad, control) || !control) return;
        accion(control);
    });
}

void clsGestorPantallas::Enfocar(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                                 const QString &p_strInterfaz) {
    ActuarSobreControl(p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz, [](QObject *c) {
        pasoSilencioso([&] {
            auto *w = qobject_cast<QWidget *>(c);
            // A disabled or hidden control is left out: Qt would otherwise hold the focus request
            // of a hidden widget until it is shown. Menu items are not widgets and are skipped as
            // well.
            if (w && w->isEnabled() && w->isVisible()) w->setFocus(Qt::OtherFocusReason);
        });
    });
}

// The two steps are separate because a control may accept only the first: a menu item can be
// enabled but has no tab stop.
void clsGestorPantallas::Habilitar(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                                   const QString &p_strInterfaz) {
    ActuarSobreControl(p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz, [](QObject *c) {
        pasoSilencioso([&] { ponerEnabled(c, true); });
        pasoSilencioso([&] { ponerTabStop(c, true); });
    });
}

void clsGestorPantallas::DesHabilitar(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                                      const QString &p_strInterfaz) {
    ActuarSobreControl(p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz, [](QObject *c) {
        pasoSilencioso([&] { ponerEnabled(c, false); });
        // After the enabled state, which makes the formatted box white.
        pasoSilencioso([&] {
            if (auto *box = qobject_cast<ctlTextBox *>(c))
                box->setLngBackColor(QColor(kColorDeshabilitadoR, kColorDeshabilitadoG, kColorDeshabilitadoB));
        });
        pasoSilencioso([&] { ponerTabStop(c, false); });
    });
}

void clsGestorPantallas::Vaciar(const QString &p_strObjeto, const QString &p_strPropiedad, QWidget *p_Form,
                                const QString &p_strInterfaz) {
    ActuarSobreControl(p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz,
                       [](QObject *c) { pasoSilencioso([&] { ponerTexto(c, QString()); }); });
}

// The value is written as plain text, without the screen format that booMEM_PAN applies. The
// conversion runs inside the silent step, so a value that cannot become text leaves the control as
// it was.
void clsGestorPantallas::EnviarValor(const QString &p_strObjeto, const QString &p_strPropiedad,
                                     const Variant &p_strValor, QWidget *p_Form, const QString &p_strInterfaz) {
    ActuarSobreControl(p_strObjeto, p_strPropiedad, p_Form, p_strInterfaz,
                       [&](QObject *c) { pasoSilencioso([&] { ponerTexto(c, p_strValor.toString()); }); });
}

void clsGestorPantallas::InicializarInterfaz(QWidget *p_Form, objects::clsgestorObjetos &p_GestorObjetos,
                                             const QString &p_strInterfaz, const QString &p_strIdioma) {
    // One silent step per control, so a control that refuses the language does not keep it from
    // the rest. This happens even when the screen name turns out to be unknown.
    for (QObject *control : B_Controles::controlesDelFormulario(p_Form))
        pasoSilencioso([&] {
            if (control->metaObject()->indexOfProperty("strIdioma") >= 0)
                control->setProperty("strIdioma", p_strIdioma);
        });
    std::shared_ptr<clsInterfazPantalla> iface;
    if (!common::pasoConAviso(QStringLiteral("Inicializar Interfaz"), [&] {
            iface = Interfaces->Item(p_strInterfaz).as<clsInterfazPantalla>();
            if (!iface) core::raiseError(core::errnum::TypeMismatch);
        }))
        return;
    // The result is dropped, so the caller does not learn whether a binding failed; the transfer
    // goes on to the remaining bindings by itself.
    iface->booPAN_INI(p_Form, p_GestorObjetos, p_strIdioma);
}

// --- start-up window and pick list ---

void clsGestorPantallas::ObtenerPantallaInicio(std::unique_ptr<F_INICIO> &p_Form) {
    // A window already held in p_Form is destroyed once the new one has been built.
    p_Form = std::make_unique<F_INICIO>();
}

bool clsGestorPantallas::booDesplegarListaDescripciones(const ColeccionPtr &p_Lista, const QString &p_strIdioma,
                                                        QString &p_strCodigo, QString &p_strDescripcion,
                                                        const QString &p_strTitulo, int32_t p_lngAncho,
                                                        int32_t p_lngAlto, bool p_booOrdenable,
                                                        const QString &p_strCaptionOption1,
                                                        const QString &p_strCaptionOption2) {
    const QString title = QStringLiteral("Desplegar Lista Descripciones");
    // Settings are made one step at a time: one that fails shows its box and the list still opens
    // with the others.
    auto paso = [&](auto &&step) { pasoConAviso(title, step); };
    bool aceptado = false;
    F_LISTA lista;
    paso([&] { lista.strIdioma = p_strIdioma; });
    paso([&] { lista.strTitulo = p_strTitulo.isEmpty() ? QStringLiteral("Orbeldia") : p_strTitulo; });
    paso([&] { lista.lngAlto = p_lngAlto; });
    paso([&] { lista.lngAncho = p_lngAncho; });
    paso([&] { lista.strDescripcionOption1 = p_strCaptionOption1; });
    paso([&] { lista.strDescripcionOption2 = p_strCaptionOption2; });
    paso([&] { lista.booOrdenable = p_booOrdenable; });
    paso([&] { lista.Lista = p_Lista; });
    paso([&] { lista.exec(); });
    // Read after exec has returned, while the window still exists. The flag is set last, so a
    // failure while copying counts as not accepted and both texts are emptied below.
    paso([&] {
        if (lista.booAceptar) {
            p_strDescripcion = lista.strDescripcion;
            p_strCodigo = lista.strCodigo;
            aceptado = true;
        }
    });
    if (!aceptado) {
        p_strDescripcion.clear();
        p_strCodigo.clear();
    }
    return aceptado;
}

}  // namespace screens
