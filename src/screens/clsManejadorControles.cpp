/*
 * Keeps two lists of registered controls and applies them to a form later: those that follow the
 * window's size, and those whose value is kept in an INI file. One of the InicializarFormulario
 * methods must run first, because both registrations and Resize check the starting size it
 * records. A record is a collection laid out by a definition in m_store and holds the control's
 * name and index, not a pointer, so the control is looked up again on the form passed to each
 * later pass. A third list, m_estados, carries enabled flags from GuardarEstadoControles to
 * RecuperarEstadoControles.
 */
#include "screens/clsManejadorControles.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "platform/IniFile.h"
#include "platform/MessageBoxes.h"
#include "screens/B_Controles.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QWidget>
#include <cmath>

namespace screens {
namespace {

using core::Coleccion;
using core::Variant;

using common::pasoSilencioso;

// Keys of the two record layouts in m_store: OBJ1 for controls that follow the window, OBJ2 for
// controls with a remembered value. A record must be read with the key it was created under.
const QString OBJ1 = QStringLiteral("OBJ1");
const QString OBJ2 = QStringLiteral("OBJ2");

// True for a subwindow itself or for a widget whose direct parent is one; a null form gives False.
// A widget nested deeper inside a subwindow counts as a normal form.
bool esMdiChild(QWidget *form) {
    return qobject_cast<QMdiSubWindow *>(form) || (form && qobject_cast<QMdiSubWindow *>(form->parentWidget()));
}

void boxFor(const core::VbError &e, const QString &title) { common::showFailureBox(e, title); }

}  // namespace

// The INI file sits in the program's own folder: with the program in /opt/app and the name Datos,
// the path is /opt/app/Datos.INI. The record layouts must be defined before any control can be
// registered.
clsManejadorControles::clsManejadorControles(const QString &nombreBiblioteca) {
    pasoSilencioso([&] {
        QString folder = QCoreApplication::applicationDirPath();
        if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
        strFicheroConfiguracion = folder + nombreBiblioteca + QStringLiteral(".INI");
    });
    definirObjetos();
}

void clsManejadorControles::definirObjetos() {
    struct Prop {
        const char *nombre;
        const char *tipo;
        bool obligatorio;
        QString defecto;
        const char *descripcion;
    };
    // Taken from the store's own class, so that the BOO defaults are written in the text it uses
    // for False.
    const QString no = clsMiniGesObj::strTextoBooleano(false);
    // AsignarControlAdaptable sets all twelve properties, so these defaults only hold until it has
    // filled the record. A property added here needs a matching line there if its default is not
    // enough. The names are also the keys that ResizeControl reads by.
    const Prop obj1[] = {
        {"strNombre", "STR", true, {}, "Propiedad Name del control"},
        {"lngIndex", "LNG", false, QStringLiteral("-1"), "Propiedad Index del control"},
        {"lngLeft", "LNG", true, QStringLiteral("0"), "Propiedad Left del control"},
        {"lngTop", "LNG", true, QStringLiteral("0"), "Propiedad Top del control"},
        {"lngWidth", "LNG", true, QStringLiteral("0"), "Propiedad Width del control"},
        {"lngHeight", "LNG", true, QStringLiteral("0"), "Propiedad Height del control"},
        {"booControlAncho", "BOO", false, no, "Indica si vamos a controlar la anchura del control"},
        {"booControlAlto", "BOO", false, no, "Indica si vamos a controlar la altura del control"},
        {"booControlHorizontal", "BOO", false, no, "Indica si vamos a controlar la posición horizontal del control"},
        {"booControlVertical", "BOO", false, no, "Indica si vamos a controlar la posición vertical del control"},
        {"lngProporcionAncho", "LNG", false, QStringLiteral("1"), "Indica la proporción del control de anchura."},
        {"lngProporcionAlto", "LNG", false, QStringLiteral("1"), "Indica la proporción del control de altura."},
    };
    const Prop obj2[] = {
        {"strNombre", "STR", true, {}, "Propiedad Name del Control"},
        {"lngIndex", "LNG", true, {}, "Propiedad Index del Control"},
        {"strSECCION", "STR", true, {}, "Nombre de la sección donde se guarda."},
        {"strVARIABLE", "STR", true, {}, "Nombre de la variable donde se guarda."},
        {"strVDEFECTO", "STR", true, {}, "Valor por defecto para el control."},
    };
    auto define = [this](const QString &obj, const char *desc, const Prop *props, size_t n) {
        m_store.booAgregarObjeto(obj, QString::fromUtf8(desc), {});
        for (size_t i = 0; i < n; ++i) {
            // Made fresh for each property, so that nothing carries over from one to the next;
            // their contents are not used afterwards.
            QString campo, separador;
            m_store.booAgregarPropiedad(obj, QString::fromUtf8(props[i].nombre),
                                        QString::fromUtf8(props[i].descripcion), QString::fromUtf8(props[i].tipo),
                                        props[i].obligatorio, props[i].defecto, campo, separador);
        }
    };
    define(OBJ1, "Control que cuando cambia de tamaño el fomulario se adapta al nuevo tamaño.", obj1, std::size(obj1));
    define(OBJ2, "Control cuyo valor se guarda/recupera automáticamente", obj2, std::size(obj2));
}

void clsManejadorControles::InicializarFormularioNormal(QWidget *p_Form) {
    pasoSilencioso([&] {
        if (esMdiChild(p_Form)) {
            platform::showBox(
                QStringLiteral("Lo formularios MDIChild deben inicilizarse con la función "
                               "InicializarFormularioMDIChild"));
            return;
        }
        // Resize measures the window's change from this size, while a control's geometry is taken
        // when it is registered. Controls should therefore be registered while the form still has
        // this size, or they end up shifted by the difference.
        m_anchoInicial = p_Form->width();
        m_altoInicial = p_Form->height();
    });
}

// The starting size comes from the caller here, not from the widget, yet Resize compares it with
// the widget's own width and height, so it must be in the same units. A negative value leaves the
// object counting as not initialised.
void clsManejadorControles::InicializarFormularioMdiChild(QWidget *p_Form, int32_t p_lngWidth, int32_t p_lngHeight) {
    pasoSilencioso([&] {
        if (!esMdiChild(p_Form)) {
            platform::showBox(
                QStringLiteral("Lo formularios Normales (no MDIchild) deben inicilizarse con la "
                               "función InicializarFormularioNormal"));
            return;
        }
        m_anchoInicial = p_lngWidth;
        m_altoInicial = p_lngHeight;
    });
}

bool clsManejadorControles::booInicializado() {
    // A negative size means that none has been recorded; zero is accepted as a real size.
    if (m_anchoInicial < 0 || m_altoInicial < 0) {
        platform::informationBox(QStringLiteral("No ha inicializado todavía el control"), QStringLiteral("Desarrollo"));
        return false;
    }
    return true;
}

void clsManejadorControles::ObtenerNombreIndice(QObject *control, QString &nombre, int32_t &indice) {
    int index = -1;
    B_Controles::nombreIndice(control->objectName(), nombre, index);
    indice = index;
}

// The proportions are divisors of the window's change: 1 passes on all of it, 2 half of it. Zero
// is stored without complaint here and only reported when the form is resized.
void clsManejadorControles::AsignarControlAdaptable(QWidget *p_Control, bool ancho, bool alto, bool horizontal,
                                                    bool vertical, int32_t proporcionAncho, int32_t proporcionAlto) {
    pasoSilencioso([&] {
        if (!booInicializado()) return;
        auto registro = Coleccion::create();
        if (!m_store.booCrearObjeto(OBJ1, *registro)) return;
        QString nombre;
        int32_t indice = -1;
        ObtenerNombreIndice(p_Control, nombre, indice);
        m_store.setStrValor(*registro, OBJ1, QStringLiteral("strNombre"), nombre);
        m_store.setLngValor(*registro, OBJ1, QStringLiteral("lngIndex"), indice);
        // The position is relative to the parent widget, the same coordinates that move() takes in
        // ResizeControl.
        const QRect g = p_Control->geometry();
        m_store.setLngValor(*registro, OBJ1, QStringLiteral("lngHeight"), g.height());
        m_store.setLngValor(*registro, OBJ1, QStringLiteral("lngWidth"), g.width());
        m_store.setLngValor(*registro, OBJ1, QStringLiteral("lngLeft"), g.x());
        m_store.setLngValor(*registro, OBJ1, QStringLiteral("lngTop"), g.y());
        m_store.setBooValor(*registro, OBJ1, QStringLiteral("booControlAncho"), ancho);
        m_store.setBooValor(*registro, OBJ1, QStringLiteral("booControlAlto"), alto);
        m_store.setBooValor(*registro, OBJ1, QStringLiteral("booControlHorizontal"), horizontal);
        m_store.setBooValor(*registro, OBJ1, QStringLiteral("booControlVertical"), vertical);
        m_store.setLngValor(*registro, OBJ1, QStringLiteral("lngProporcionAncho"), proporcionAncho);
        m_store.setLngValor(*registro, OBJ1, QStringLiteral("lngProporcionAlto"), proporcionAlto);
        // Added last, so an early return or an error thrown above leaves no half-filled record for
        // Resize to find.
        m_adaptables->Add(registro);
    });
}

// Section and variable are trimmed because they become the INI section and key; the default is
// stored as given. The starting size must be recorded first even though these records do not use
// it.
void clsManejadorControles::AsignarControlConMemoria(QObject *p_Control, const QString &p_strSeccion,
                                                     const QString &p_strVariable, const QString &p_strVDefecto) {
    pasoSilencioso([&] {
        const QString seccion = vb::Trim(p_strSeccion);
        const QString variable = vb::Trim(p_strVariable);
        if (!booInicializado()) return;
        auto registro = Coleccion::create();
        if (!m_store.booCrearObjeto(OBJ2, *registro)) return;
        QString nombre;
        int32_t indice = -1;
        ObtenerNombreIndice(p_Control, nombre, indice);
        m_store.setStrValor(*registro, OBJ2, QStringLiteral("strNombre"), nombre);
        m_store.setLngValor(*registro, OBJ2, QStringLiteral("lngIndex"), indice);
        m_store.setStrValor(*registro, OBJ2, QStringLiteral("strSECCION"), seccion);
        m_store.setStrValor(*registro, OBJ2, QStringLiteral("strVARIABLE"), variable);
        m_store.setStrValor(*registro, OBJ2, QStringLiteral("strVDEFECTO"), p_strVDefecto);
        m_conMemoria->Add(registro);
    });
}

// Never returns null: a control that is not found raises error 730, which callers catch for each
// record. A negative index means a plain control looked up by its name alone; from 0 up, the name
// and index are first combined into the element's name.
QObject *clsManejadorControles::buscar(QWidget *form, const QString &nombre, int32_t indice) {
    QObject *found =
        B_Controles::buscarControl(form, indice < 0 ? nombre : B_Controles::nombreElemento(nombre, indice));
    if (!found) core::raiseError(730, QStringLiteral("No se encuentra el control '%1'").arg(nombre));
    return found;
}

// The change is starting size minus current size, so it is negative when the window has grown. A
// width of 100 in a window that went from 800 to 1000 has a change of -200; with proportion 2 the
// result is 100 + 100 = 200. Halves go to the even number: 100 with a change of 5 and proportion 2
// is 97.5, which gives 98.
int32_t clsManejadorControles::ajustar(int32_t registrado, int32_t cambio, int32_t proporcion) {
    const double value = static_cast<double>(registrado) - static_cast<double>(cambio) / proporcion;
    const double rounded = vb::roundHalfEven(value);
    // Written as a negated range test so that NaN fails it as well. The check must come before the
    // cast, since converting a double outside the int32_t range is undefined.
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0)) core::raiseError(core::errnum::Overflow);
    return static_cast<int32_t>(rounded);
}

void clsManejadorControles::Resize(QWidget *p_Form) {
    // Runs from resize events: a control that cannot follow the window keeps
    // its place, and the window still takes its new size.
    pasoSilencioso([&] {
        // Tested first, so that a form with no adaptable controls can be resized before it is
        // initialised without showing a box.
        if (m_adaptables->Count() == 0) return;
        if (!booInicializado()) return;
        // Measured from the starting size and not from the previous resize, so rounding does not
        // build up over many events and returning to the starting size gives the registered values
        // again.
        const int32_t dW = m_anchoInicial - p_Form->width();
        const int32_t dH = m_altoInicial - p_Form->height();
        for (const Variant &v : *m_adaptables) ResizeControl(p_Form, *v.as<Coleccion>(), dW, dH);
    });
}

// Works out each side from the registered geometry, not from where the control is now. A control
// that cannot be found is reported and left, and the caller goes on with the next record.
void clsManejadorControles::ResizeControl(QWidget *form, Coleccion &r, int32_t dW, int32_t dH) {
    const QString title = QStringLiteral("Resize Control");
    const QString nombre = m_store.strValor(r, OBJ1, QStringLiteral("strNombre"));
    const int32_t indice = m_store.lngValor(r, OBJ1, QStringLiteral("lngIndex"));
    QWidget *control = nullptr;
    try {
        control = qobject_cast<QWidget *>(buscar(form, nombre, indice));
        // The lookup returns a QObject, which need not be a widget; without one there is no
        // geometry to change.
        if (!control) B_Controles::propiedadNoAdmitida();
    } catch (const core::VbError &e) {
        boxFor(e, title);
        QString text = QStringLiteral("No se pudo recuperar el control '%1'").arg(nombre);
        if (indice >= 0) text += QStringLiteral(" de índice '%1'").arg(indice);
        platform::showBox(text + u'.', {}, platform::Icon::Information);
        return;
    }
    const int32_t propAlto = m_store.lngValor(r, OBJ1, QStringLiteral("lngProporcionAlto"));
    const int32_t propAncho = m_store.lngValor(r, OBJ1, QStringLiteral("lngProporcionAncho"));
    // Handles one side of the control. Each call has its own try, so an overflow in the height,
    // for example, is reported and the position and width are still adjusted. A result of zero or
    // less is not applied, for positions as well as sizes, and that side stays as it is.
    auto paso = [&](const char *flag, const char *registered, int32_t change, int32_t proportion, auto apply) {
        try {
            if (!m_store.booValor(r, OBJ1, QString::fromLatin1(flag))) return;
            const int32_t value =
                ajustar(m_store.lngValor(r, OBJ1, QString::fromLatin1(registered)), change, proportion);
            if (value > 0) apply(value);
        } catch (const core::VbError &e) {
            boxFor(e, title);
        }
    };
    // Checked before any step, so a zero in either proportion leaves the whole control unchanged
    // with a single box, even when the flags of that direction are off.
    if (propAlto == 0 || propAncho == 0) {
        boxFor(core::VbError(core::errnum::DivisionByZero), title);
        return;
    }
    // Each step changes one value and reads its partner from the control at that moment, so the
    // later width step keeps the height set here. A height of 50 in a window grown from 600 to 700
    // has dH = -100 and becomes 150 with proportion 1, or 75 with proportion 4.
    paso("booControlAlto", "lngHeight", dH, propAlto, [&](int32_t h) { control->resize(control->width(), h); });
    paso("booControlVertical", "lngTop", dH, propAlto, [&](int32_t t) { control->move(control->x(), t); });
    paso("booControlAncho", "lngWidth", dW, propAncho, [&](int32_t w) { control->resize(w, control->height()); });
    paso("booControlHorizontal", "lngLeft", dW, propAncho, [&](int32_t l) { control->move(l, control->y()); });
}

// The result is trimmed, so spaces around a stored value or around the default are lost. After an
// error it is empty, not the default.
QString clsManejadorControles::strLeerINI(const QString &fichero, const QString &seccion, const QString &clave,
                                          const QString &defecto) {
    try {
        return vb::Trim(platform::readIniString(fichero, seccion, clave, defecto, 256));
    } catch (const std::exception &) {
        // A setting that cannot be read gives the control no remembered value.
        return {};
    }
}

void clsManejadorControles::EscribirINI(const QString &fichero, const QString &seccion, const QString &clave,
                                        const QString &valor) {
    pasoSilencioso([&] { platform::writeIniString(fichero, seccion, clave, valor); });
}

// Goes through the records in the order they were registered and hands each control its value as
// text. The controls must already exist on the form, since they are looked up by name here.
void clsManejadorControles::CargarControlesConMemoria(QWidget *p_Form) {
    const QString title = QStringLiteral("Cargar Controles con Memoria");
    for (const Variant &v : *m_conMemoria) {
        Coleccion &r = *v.as<Coleccion>();
        try {
            const QString nombre = m_store.strValor(r, OBJ2, QStringLiteral("strNombre"));
            const int32_t indice = m_store.lngValor(r, OBJ2, QStringLiteral("lngIndex"));
            const QString valor =
                strLeerINI(strFicheroConfiguracion, m_store.strValor(r, OBJ2, QStringLiteral("strSECCION")),
                           m_store.strValor(r, OBJ2, QStringLiteral("strVARIABLE")),
                           m_store.strValor(r, OBJ2, QStringLiteral("strVDEFECTO")));
            B_Controles::setValorPorDefecto(buscar(p_Form, nombre, indice), valor);
        } catch (const core::VbError &e) {
            // A control that is not on the form gets no value; the next ones
            // are still loaded.
            boxFor(e, title);
        }
    }
}

void clsManejadorControles::GuardarControlesConMemoria(QWidget *p_Form) {
    const QString title = QStringLiteral("Guardar Controles con Memoria");
    for (const Variant &v : *m_conMemoria) {
        Coleccion &r = *v.as<Coleccion>();
        try {
            const QString nombre = m_store.strValor(r, OBJ2, QStringLiteral("strNombre"));
            const int32_t indice = m_store.lngValor(r, OBJ2, QStringLiteral("lngIndex"));
            const QString seccion = m_store.strValor(r, OBJ2, QStringLiteral("strSECCION"));
            const QString variable = m_store.strValor(r, OBJ2, QStringLiteral("strVARIABLE"));
            // Read before the control is asked, so that there is a value to write back when the
            // control cannot give one.
            QString valor = strLeerINI(strFicheroConfiguracion, seccion, variable,
                                       m_store.strValor(r, OBJ2, QStringLiteral("strVDEFECTO")));
            // Outside the inner try on purpose: a missing control goes to the outer handler and
            // its INI entry is not written, whereas a control that is present but has no readable
            // value gets the text read above.
            QObject *control = buscar(p_Form, nombre, indice);
            try {
                valor = B_Controles::valorPorDefecto(control).toString();
            } catch (const core::VbError &) {
                // The stored value stays.
            }
            EscribirINI(strFicheroConfiguracion, seccion, variable, valor);
        } catch (const core::VbError &e) {
            boxFor(e, title);
        }
    }
}

// Holds one snapshot at a time: a second call replaces the first, so calls cannot be nested.
void clsManejadorControles::GuardarEstadoControles(QWidget *p_frmForm) {
    const QString title = QStringLiteral("Guardar Estado Controles");
    try {
        m_estados->Clear();
    } catch (const core::VbError &e) {
        boxFor(e, title);
    }
    for (QObject *control : B_Controles::controlesDelFormulario(p_frmForm)) {
        pasoSilencioso([&] {
            QString nombre;
            int32_t indice = -1;
            ObtenerNombreIndice(control, nombre, indice);
            QVariant enabled = control->property("enabled");
            if (!enabled.isValid()) return;  // a control without an enabled state
            auto registro = Coleccion::create();
            // The index is kept as text, empty for a plain control. RecuperarEstadoControles turns
            // empty back into -1 and "3" into 3 before the lookup.
            registro->Add(indice < 0 ? QString() : QString::number(indice), QStringLiteral("INDEX"));
            registro->Add(nombre, QStringLiteral("NAME"));
            registro->Add(enabled.toBool(), QStringLiteral("ENABLED"));
            m_estados->Add(registro);
        });
    }
}

// Touches only the controls in the last snapshot; others keep their present state. The snapshot is
// not cleared, so it can be applied again. A control that has since gone is reported and the rest
// are still restored.
void clsManejadorControles::RecuperarEstadoControles(QWidget *p_frmForm) {
    for (const Variant &v : *m_estados) {
        try {
            const Coleccion &r = *v.as<Coleccion>();
            const QString index = r.Item(QStringLiteral("INDEX")).toString();
            QObject *control = buscar(p_frmForm, r.Item(QStringLiteral("NAME")).toString(),
                                      index.isEmpty() ? -1 : static_cast<int32_t>(vb::Val(index)));
            // setProperty returns False when the control's class declares no such property, which
            // is reported like any other failure.
            if (!control->setProperty("enabled", r.Item(QStringLiteral("ENABLED")).toBool()))
                B_Controles::propiedadNoAdmitida();
        } catch (const core::VbError &e) {
            boxFor(e, QStringLiteral("Restaurar Control"));
        }
    }
}

// Records nothing about the earlier state, so GuardarEstadoControles must run before this if
// RecuperarEstadoControles is to bring it back. Each control is its own step.
void clsManejadorControles::DeshabilitarControles(QWidget *p_frmForm) {
    for (QObject *control : B_Controles::controlesDelFormulario(p_frmForm))
        pasoSilencioso([&] { control->setProperty("enabled", false); });
}

}  // namespace screens
