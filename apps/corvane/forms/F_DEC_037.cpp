/*
 * Edits the income tax and VAT situation of one activity in a form 037 declaration. Values travel
 * in a loop: booConjuntoTrabajo copies the opener's declaration, lays the screen's values over it
 * and restores the header; a rule then changes that working set, and MEM_PAN shows it again.
 * Changing a mark runs the rules between marks at once, whereas text waits until its box loses the
 * focus. Each action builds a fresh set, so nothing is kept between them except what the controls
 * hold. Aceptar is where a set is validated, saved and handed back in DatosGrabados.
 */
#include "corvane/forms/F_DEC_037.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/lib/ReglasDeclaracion037.h"
#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsOtrosDatos.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "platform/OverrideCursor.h"
#include "screens/chkSiNo.h"
#include "screens/ctlTextBox.h"
#include "validation/clsGestorValidar037.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace corvane::forms {

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
namespace G = VarGlobal;
namespace R = ::corvane::F_DEC_037;

namespace {

using objects::kDeclaracion;
using objects::kDeclarante;
using objects::kOtrosDatos;

// The tick marks: a row caption, then three boxes with their captions.
struct FilaMarcas {
    // Index n of the lbl_n that shows titulo as the row's caption.
    int etiqueta;
    const char *titulo;
    int primera;  // chk_n and lblPartida_n of the first box
    // One declaration property per box, in the same order as captions; the k-th belongs to
    // chk_(primera + k) and is handed to Partida for its number label.
    const char *propiedades[3];
    const char *captions[3];
};
// The second row starts at 3, so it owns chk_3 to chk_5. Captions 2 and 4 are missing here because
// the constructor uses them for the two method headings.
const FilaMarcas kIrpf[] = {
    {3,
     "Estimación Directa modalidad simplificada_",
     0,
     {"IRPF_EDMS_OPC", "IRPF_EDMS_REV", "IRPF_EDMS_EXC"},
     {"Opción_", "Revocación_", "Exclusión_"}},
    {5,
     "Estimación objetiva por signos, índices o módulos_",
     3,
     {"IRPF_EOBJ_OPC", "IRPF_EOBJ_REV", "IRPF_EOBJ_EXC"},
     {"Opción_", "Revocación_", "Exclusión_"}},
};
// Goes on from the income tax rows with boxes 6 to 11. Box numbers must not overlap between the
// two tables, since both feed the same chk_n and lblPartida_n names.
const FilaMarcas kIva[] = {
    {9,
     "Régimen especial simplificado_",
     6,
     {"IVA_RS_REN", "IVA_RS_REV", "IVA_RS_EXC"},
     {"Renuncia_", "Revocación_", "Exclusión_"}},
    {10,
     "Régimen especial de la agricultura, ganadería y pesca_",
     9,
     {"IVA_RSAGP_REN", "IVA_RSAGP_REV", "IVA_RSAGP_EXC"},
     {"Renuncia_", "Revocación_", "Exclusión_"}},
};

// The yes/no questions: ctlSino_n, its question lbl_m and lblPartida_(12 + n).
struct Pregunta {
    int control, etiqueta;
    const char *propiedad, *texto;
};
const Pregunta kPreguntasIrpf[] = {
    {0, 6, "IRPF_RN_EDN",
     "¿Determina el rendimiento neto de la actividad por el método de estimación directa normal?_"},
    {1, 7, "IRPF_RN_EDS",
     "¿Determina el rendimiento neto de la actividad por el método de estimación directa simplificada?_"},
    {2, 8, "IRPF_RN_EOBJ",
     "¿Determina el rendimiento neto de la actividad por el método de estimación objetiva por "
     "signos, índices o módulos?_"},
};
// Control numbers continue from the income tax questions, so these take ctlSino_3 to ctlSino_7
// and, with 12 added, lblPartida_15 to lblPartida_19.
const Pregunta kPreguntasIva[] = {
    {3, 11, "IVA_RG", "¿Está incluido en el régimen general?_"},
    {4, 12, "IVA_REQ", "¿Está incluido en el régimen especial comercio minorista de recargo de equivalencia? _"},
    {5, 13, "IVA_AGP", "¿Está incluido en el régimen especial de la agricultura, ganadería y pesca?_"},
    {6, 14, "IVA_RS", "¿Está incluido en el régimen especial simplificado?_"},
    {7, 15, "IVA_OP_ND", "¿Realiza operaciones no sujetas o exentas sin derecho a deducir en el IVA?_"},
};
// The tick boxes use number labels 0 to 11, so the questions start right after them. Another row
// of marks would have to move this value.
constexpr int kPrimeraPartidaSiNo = 12;

// The header properties every working set takes from the opener's
// declaration, after the screen's values.
const char *const kCabecera[] = {"NOMBRE_DECLARACION", "EJERCICIO", "MODELO", "MOD_IVA", "MOD_RENTA", "FECHA", "HORA"};

QGroupBox *marco(int p_intIndice, const QString &p_strTitulo, QWidget *p_Padre) {
    auto *g = new QGroupBox(p_strTitulo, p_Padre);
    g->setObjectName(QStringLiteral("Fra_%1").arg(p_intIndice));
    return g;
}

QFrame *linea(QWidget *p_Padre) {
    auto *l = new QFrame(p_Padre);
    l->setFrameShape(QFrame::HLine);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

}  // namespace

F_DEC_037::F_DEC_037(QWidget *parent) : FormularioDatos(kNombrePantalla, parent) {
    setWindowTitle(QStringLiteral("Actividad - Situación tributaria_"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    auto *caja = new QVBoxLayout(this);
    QGroupBox *exterior = marco(1, {}, this);
    auto *columna = new QVBoxLayout(exterior);

    // The heading row.
    auto *epigrafe = new QHBoxLayout;
    epigrafe->addWidget(Etiqueta(QStringLiteral("lbl"), 0, QStringLiteral("Epígrafe_"), exterior));
    epigrafe->addWidget(Caja(0, exterior));
    QPushButton *elegir = Boton(QStringLiteral("cmdL"), 0, QStringLiteral("..."), exterior);
    connect(elegir, &QPushButton::clicked, this, [this] { ElegirEpigrafe(); });
    epigrafe->addWidget(elegir);
    // Built by hand instead of through Caja, and disabled at first: the description can be typed
    // only when the heading allows free text, which ReglasEpigrafe and ElegirEpigrafe decide.
    m_txtAct = new QLineEdit(exterior);
    m_txtAct->setObjectName(QStringLiteral("txtAct_0"));
    m_txtAct->setFrame(false);
    m_txtAct->setEnabled(false);
    epigrafe->addWidget(m_txtAct, 1);
    epigrafe->addWidget(Etiqueta(QStringLiteral("lbl"), 1, QStringLiteral("Fecha de Inicio_"), exterior));
    epigrafe->addWidget(Caja(1, exterior));
    // Box 2 holds the heading code behind the typed text. Cargar hides it, but ReglasEpigrafe
    // still compares against it.
    epigrafe->addWidget(Caja(2, exterior));
    columna->addLayout(epigrafe);

    // Adds one grid row and advances fila, which is taken by reference so that the next call lands
    // below. Property names are plain ASCII, while the captions carry accents and need fromUtf8.
    const auto marcas = [&](QGridLayout *rejilla, int &fila, const FilaMarcas &m, QWidget *padre) {
        rejilla->addWidget(Etiqueta(QStringLiteral("lbl"), m.etiqueta, QString::fromUtf8(m.titulo), padre), fila, 1);
        auto *grupo = new QHBoxLayout;
        for (int k = 0; k < 3; ++k) {
            grupo->addWidget(Partida(m.primera + k, QString::fromLatin1(m.propiedades[k]), padre));
            QCheckBox *c = Casilla(m.primera + k, padre);
            c->setText(QString::fromUtf8(m.captions[k]));
            grupo->addWidget(c);
        }
        rejilla->addLayout(grupo, fila++, 2);
    };
    const auto preguntas = [&](QGridLayout *rejilla, int &fila, const Pregunta &p, QWidget *padre) {
        Fila(rejilla, fila++, Partida(kPrimeraPartidaSiNo + p.control, QString::fromLatin1(p.propiedad), padre),
             Etiqueta(QStringLiteral("lbl"), p.etiqueta, QString::fromUtf8(p.texto), padre), SiNo(p.control, padre));
    };

    QGroupBox *irpf = marco(2, QStringLiteral("I.R.P.F. _"), exterior);
    auto *rejillaIrpf = new QGridLayout(irpf);
    rejillaIrpf->setColumnStretch(1, 1);
    int fila = 0;
    const char *metodos[] = {"1) Método de estimación directa_", "2) Método de estimación objetiva_"};
    for (int i = 0; i < 2; ++i) {
        // The heading labels are 2 + 2 * i, that is 2 and 4, which interleave with captions 3 and
        // 5 of kIrpf. Each heading takes one row across the three columns and its marks take the
        // next.
        rejillaIrpf->addWidget(Etiqueta(QStringLiteral("lbl"), 2 + 2 * i, QString::fromUtf8(metodos[i]), irpf), fila++,
                               0, 1, 3);
        marcas(rejillaIrpf, fila, kIrpf[i], irpf);
    }
    rejillaIrpf->addWidget(linea(irpf), fila++, 0, 1, 3);
    for (const Pregunta &p : kPreguntasIrpf) preguntas(rejillaIrpf, fila, p, irpf);
    columna->addWidget(irpf);

    QGroupBox *iva = marco(3, QStringLiteral("I.V.A. _"), exterior);
    auto *rejillaIva = new QGridLayout(iva);
    rejillaIva->setColumnStretch(1, 1);
    fila = 0;
    for (const FilaMarcas &m : kIva) marcas(rejillaIva, fila, m, iva);
    rejillaIva->addWidget(linea(iva), fila++, 0, 1, 3);
    for (const Pregunta &p : kPreguntasIva) preguntas(rejillaIva, fila, p, iva);
    columna->addWidget(iva);
    caja->addWidget(exterior);

    auto *botones = new QHBoxLayout;
    botones->addStretch();
    QPushButton *aceptar = Boton(QStringLiteral("cmd"), 0, QStringLiteral("&Aceptar_"), this);
    connect(aceptar, &QPushButton::clicked, this, [this] { Aceptar(); });
    QPushButton *cancelar = Boton(QStringLiteral("cmd"), 1, QStringLiteral("&Cancelar"), this);
    connect(cancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    caja->addLayout(botones);
}

void F_DEC_037::Cargar() {
    CargarTitulos();
    CargarInterfaz();
    MostrarNumerosPartida();
    common::pasoConAviso(QStringLiteral("Carga de Pantalla"), [&] {
        // Hidden rather than left out, because the heading rules read the current code from it.
        if (auto *codigo = findChild<screens::ctlTextBox *>(QStringLiteral("txt_2"))) codigo->setVisible(false);
    });
    IdiomaSiNo();
    // The data must be on the screen before the rules between marks run, since those rules read
    // the marks back from the controls.
    MEM_PAN(*Datos);
    ControlesEntreMarcas();
}

void F_DEC_037::MostrarNumerosPartida() {
    common::pasoSilencioso([&] {
        for (QLabel *l : findChildren<QLabel *>()) {
            if (!l->objectName().startsWith(QLatin1String("lblPartida_"))) continue;
            // The property name comes from the label's Tag; a label without one keeps its text.
            const QString propiedad = vb::UCase(vb::Trim(l->property("Tag").toString()));
            if (propiedad.isEmpty()) continue;
            // Each lookup is a step of its own, so a property whose number cannot be found does
            // not stop the remaining labels.
            common::pasoSilencioso([&] { l->setText(QString::number(Objetos().lngPartida(kDeclaracion, propiedad))); });
        }
    });
}

// Builds the set in a fixed order: declaration, declarant, other data, screen values, header.
// Later steps are still tried after a failure, and false tells that the set is incomplete. Aceptar
// refuses such a set; the redrawing methods work with what there is.
bool F_DEC_037::booConjuntoTrabajo(Coleccion &p_Conjunto) {
    const QString titulo = QStringLiteral("PAN->MEM");
    bool ok = common::pasoConAviso(titulo, [&] {
        // A copy, so that the screen's values written by PAN_MEM do not change the opener's
        // declaration before it is saved, or when the user cancels.
        auto declaracion = Coleccion::create();
        if (!Objetos().booCopiarObjeto(kDeclaracion, *Declaracion(), *declaracion))
            core::raiseError(core::errnum::TypeMismatch);
        p_Conjunto.Add(Variant(declaracion), kDeclaracion);
    });
    // Declared outside the step because the other data are read with it in a later one.
    ColeccionPtr declarante;
    ok &= common::pasoConAviso(titulo, [&] {
        declarante = Datos->Item(kDeclarante).as<Coleccion>();
        p_Conjunto.Add(Variant(declarante), kDeclarante);
    });
    // Left out of ok on purpose of the result: failing to read the other data does not make the
    // set count as incomplete.
    common::pasoConAviso(titulo, [&] {
        auto otros = Coleccion::create();
        clsOtrosDatos().booBAS_MEM(otros, declarante);
        p_Conjunto.Add(Variant(otros), kOtrosDatos);
    });
    ok &= PAN_MEM(p_Conjunto);
    ok &= common::pasoConAviso(titulo, [&] {
        const ColeccionPtr origen = Declaracion();
        const ColeccionPtr destino = p_Conjunto.Item(kDeclaracion).as<Coleccion>();
        if (!destino) core::raiseError(core::errnum::TypeMismatch);
        for (const char *p : kCabecera) {
            const QString propiedad = QString::fromLatin1(p);
            // MODELO is the exception in the header: it becomes "037" whatever model the opener's
            // declaration carries.
            const Variant valor = propiedad == u"MODELO" ? Variant(QStringLiteral("037")) : origen->Item(propiedad);
            if (!Objetos().booAsignarValor(kDeclaracion, propiedad, valor, *destino))
                core::raiseError(core::errnum::TypeMismatch);
        }
    });
    return ok;
}

// The index is ignored because the rules look at the combination of marks, not at the one that
// changed.
void F_DEC_037::AlCambiarSiNo(int) { ControlesEntreMarcas(); }

void F_DEC_037::AlCambiarCasilla(int) { ControlesEntreMarcas(); }

// Just notes the change. Redrawing at each keystroke would rewrite the box while the user is
// typing, so Redibujar waits for the focus to leave.
void F_DEC_037::AlCambiarTexto(int) { booCambio = true; }

void F_DEC_037::ControlesEntreMarcas() {
    // Changes signalled while the screen is being filled are skipped; the marks would be judged
    // half loaded.
    if (booCargando) return;
    common::pasoConAviso(R::kTituloMarcas, [&] {
        auto conjunto = Coleccion::create();
        booConjuntoTrabajo(*conjunto);
        if (!G::objValidador037) core::raiseError(core::errnum::ObjectNotSet);
        // Gives a null pointer for a table the validator does not hold, and PasoMarcas receives it
        // as such.
        const auto tabla = [](const char *p_strNombre) -> ColeccionPtr {
            const Variant *t = G::objValidador037->colTablas->Find(QString::fromLatin1(p_strNombre));
            return t ? t->as<Coleccion>() : nullptr;
        };
        const ColeccionPtr declaracion = conjunto->Item(kDeclaracion).as<Coleccion>();
        if (!declaracion) core::raiseError(core::errnum::TypeMismatch);
        // The declaration belongs to conjunto, so whatever PasoMarcas changes in it reaches the
        // screen with the MEM_PAN below.
        R::CasillasMarcas casillas = R::PasoMarcas(*declaracion, tabla("KTI_037"), tabla("KTO_037"));
        // Disabling goes first, so a box named in both lists ends up enabled.
        HabilitarCampos(casillas.deshabilitar, false);
        HabilitarCampos(casillas.habilitar, true);
        MEM_PAN(*conjunto);
    });
}

// Empties the list it is given. Each name is taken out before it is tried, so a box that fails is
// dropped and the loop still ends.
void F_DEC_037::HabilitarCampos(QStringList &p_Casillas, bool p_booHabilitar) {
    while (!p_Casillas.isEmpty()) {
        const QString casilla = p_Casillas.takeFirst();
        common::pasoConAviso(QStringLiteral("Habilitar"), [&] {
            if (p_booHabilitar)
                Habilitar(casilla);
            else
                DesHabilitar(casilla);
        });
    }
}

void F_DEC_037::AlPerderFocoTexto(int p_intIndice) {
    // Leaving the box by closing the screen changes nothing any more.
    if (!isVisible()) return;
    // Box 0 is the typed heading, the one with rules of its own. They run before the redraw, which
    // then shows their outcome; leaving any other box just redraws.
    if (p_intIndice == 0) ReglasEpigrafe();
    Redibujar();
}

void F_DEC_037::ReglasEpigrafe() {
    common::pasoSilencioso([&] {
        const auto *tecleado = findChild<screens::ctlTextBox *>(QStringLiteral("txt_0"));
        const auto *mostrado = findChild<screens::ctlTextBox *>(QStringLiteral("txt_2"));
        // An emptied heading box triggers no search, and the code and description stay as they
        // were.
        if (!tecleado || !mostrado || vb::Trim(tecleado->Text()).isEmpty()) return;
        // The hidden code as the screen conversions read its grouped text.
        auto conjunto = Coleccion::create();
        booConjuntoTrabajo(*conjunto);
        const int32_t codigo = conjunto->Item(kDeclaracion).as<Coleccion>()->Item(QStringLiteral("EPI_COD")).toLong();
        const R::DecisionEpigrafe d = R::DecidirEpigrafe(tecleado->Text(), mostrado->Text(), codigo);
        // Applied before the early return, because the description may have to open or close even
        // when no search is needed.
        m_txtAct->setEnabled(d.booDescripcionLibre);
        if (!d.booBuscar) return;
        // Optional, so that the wait cursor appears only for a typed heading; it lasts until the
        // end of this step, search and redraw included.
        std::optional<platform::OverrideCursor> reloj;
        if (d.booTecleado) reloj.emplace();
        BuscarEpigrafe(d.lngCodigo);
    });
}

void F_DEC_037::BuscarEpigrafe(int32_t p_lngCodigo) {
    common::pasoSilencioso([&] {
        QString epiPan, descripcion;
        if (R::booLeerEpigrafe(p_lngCodigo, strIdioma, epiPan, descripcion))
            ActualizarEpigrafes(p_lngCodigo, epiPan, descripcion);
        else
            ActualizarEpigrafes(0, {}, {});
    });
}

void F_DEC_037::ActualizarEpigrafes(int32_t p_lngCodigo, const QString &p_strEpiPan, const QString &p_strDescripcion) {
    common::pasoConAviso(QStringLiteral("Actualizar epígrafes"), [&] {
        // Starting from a fresh working set keeps what the user has already entered elsewhere when
        // MEM_PAN rewrites the whole screen. The three heading values are then laid over it as a
        // group.
        auto conjunto = Coleccion::create();
        booConjuntoTrabajo(*conjunto);
        const ColeccionPtr declaracion = conjunto->Item(kDeclaracion).as<Coleccion>();
        if (!declaracion) core::raiseError(core::errnum::TypeMismatch);
        Variant codigo(p_lngCodigo), pan(p_strEpiPan), des(p_strDescripcion);
        Objetos().AsignarValor(kDeclaracion, QStringLiteral("EPI_COD"), codigo, *declaracion);
        Objetos().AsignarValor(kDeclaracion, QStringLiteral("EPI_PAN"), pan, *declaracion);
        Objetos().AsignarValor(kDeclaracion, QStringLiteral("EPI_DES"), des, *declaracion);
        MEM_PAN(*conjunto);
    });
}

// Sends the screen's values into a set and back, so the boxes show them as the conversions read
// them. Nothing happens until some text has changed.
void F_DEC_037::Redibujar() {
    if (!booCambio) return;
    common::pasoSilencioso([&] {
        auto conjunto = Coleccion::create();
        booConjuntoTrabajo(*conjunto);
        MEM_PAN(*conjunto);
    });
}

bool F_DEC_037::eventFilter(QObject *watched, QEvent *event) {
    // The visibility test ignores the focus lost by closing the screen. The event still goes on to
    // the base class, so its own handling is not cut off.
    if (watched == m_txtAct && event->type() == QEvent::FocusOut && isVisible()) TraspasarTextoLibre();
    return FormularioDatos::eventFilter(watched, event);
}

void F_DEC_037::TraspasarTextoLibre() {
    common::pasoSilencioso([&] {
        auto conjunto = Coleccion::create();
        booConjuntoTrabajo(*conjunto);
        // The description is written into EPI_DES by hand, over whatever the working set held, so
        // that MEM_PAN does not bring back the earlier text.
        Variant texto(m_txtAct->text());
        Objetos().AsignarValor(kDeclaracion, QStringLiteral("EPI_DES"), texto,
                               *conjunto->Item(kDeclaracion).as<Coleccion>());
        MEM_PAN(*conjunto);
    });
}

void F_DEC_037::ElegirEpigrafe() {
    common::pasoConAviso(QStringLiteral("cmdL_Click"), [&] {
        std::unique_ptr<Formulario> selector = CrearFormulario(QStringLiteral("F_EPIGRAFES"), this);
        if (!selector) core::raiseError(core::errnum::ObjectNotSet);
        {
            // The inner block ends the wait cursor before the selector is shown; otherwise the
            // user would choose under it.
            const platform::OverrideCursor reloj;
            selector->strIdioma = strIdioma;
            // The selector receives the objects of Datos, not a working set, so values merely
            // typed on this screen are not in what it gets.
            selector->Datos->Add(Datos->Item(kDeclarante), kDeclarante);
            selector->Datos->Add(Datos->Item(kDeclaracion), kDeclaracion);
        }
        selector->MostrarModal();
        QWidget *ventana = selector->Ventana();
        // The selector answers through properties of its window. A missing one reads as false,
        // which counts as a cancelled choice and leaves the heading untouched.
        if (!ventana->property("booAceptar").toBool()) return;
        const int32_t codigo = ventana->property("lngEpigrafe").toInt();
        // For this one code the description is left blank and its box enabled for the user to fill
        // in; for other codes the selector's text is shown and the box is locked.
        const bool libre = codigo == R::kEpigrafeOtrasActividades;
        m_txtAct->setEnabled(libre);
        ActualizarEpigrafes(codigo, ventana->property("strEpiPan").toString(),
                            libre ? QString() : ventana->property("strEpigrafe").toString());
    });
}

void F_DEC_037::Aceptar() {
    // Cleared first, so that a failed attempt cannot hand the opener the result of an earlier one.
    DatosGrabados.reset();
    bool error = false;
    auto conjunto = Coleccion::create();
    // The step can fail by itself or set error from inside. The call is evaluated before the final
    // || error, so a step that ends normally after setting error still counts as failed.
    error = !common::pasoConAviso(QStringLiteral("cmd_Click"), [&] {
        // A value that did not reach the working set is never saved over
        // what the user typed: the screen stays open.
        if (!booConjuntoTrabajo(*conjunto)) {
            error = true;
            return;
        }
        QString propiedad, complementario;
        if (!objDeclaracion.booValidar(*conjunto, propiedad, strIdioma, strNombre, complementario)) {
            error = true;
            // Validation may fail without naming a property, and then the focus stays where it is.
            if (!vb::Trim(propiedad).isEmpty()) Enfocar(vb::Trim(propiedad));
            return;
        }
        if (!objDeclaracion.booMEM_BAS(*conjunto, false, strIdioma)) error = true;
    }) || error;
    if (error) return;
    // Reached only after validation and saving have both succeeded, so a non-null DatosGrabados
    // means stored data.
    DatosGrabados = conjunto;
    accept();
}

void F_DEC_037::Cancelar() {
    DatosGrabados.reset();
    reject();
}

}  // namespace corvane::forms
