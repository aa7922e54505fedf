/*
 * Reads a declaration's values, looks up code lists, builds the epigraph store and runs the
 * relation checks that the form managers share. Values come through goGestorObjetos, and texto,
 * importe and entero narrow them to one type apiece; the box tests and the rule engines rest on
 * texto. colTablas is the shared state: booEstablecerTablas takes the two relation tables out of
 * it for the engines, while epigraph reads go back to its "EPIGRAFES" item. The engines and the
 * obligatory-field check put their entries in the caller's error list through an Ejecucion and
 * answer with its verdict.
 */
#include "validation/clsGestorValidarComun.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "general/clsValNIF.h"
#include "validation/Ejecucion.h"
#include "validation/clsEpigrafes.h"

#include <functional>

using core::Coleccion;
using core::ColeccionPtr;
using core::Currency;
using core::Variant;

namespace validation {

// Starts with an empty object manager, so goGestorObjetos can be dereferenced before Inicializar
// replaces it.
clsGestorValidarComun::clsGestorValidarComun() : goGestorObjetos(std::make_shared<objects::clsgestorObjetos>()) {}

clsGestorValidarComun::~clsGestorValidarComun() = default;

// The system date is read anew at every call while no valid date is set, so a run that crosses
// midnight can see two different days.
QDate clsGestorValidarComun::datHoy() const { return m_datHoy.isValid() ? m_datHoy : QDate::currentDate(); }

bool clsGestorValidarComun::booEstablecerTablas(const QString &p_strInc, const QString &p_strObl) {
    // Both selections are dropped before the lookups, so a failed key leaves a null table and not
    // the one chosen earlier for another form.
    colIncompatibles.reset();
    colObligatorias.reset();
    // Each key is looked up in its own trapped step with a null fallback; an error on the first
    // therefore does not keep the second from being tried.
    auto tabla = [this](const QString &clave) {
        return common::pasoConValor(QStringLiteral("Establecer Tablas Validaciones"), ColeccionPtr(), [&] {
            ColeccionPtr t = colTablas->Item(clave).as<Coleccion>();
            if (!t) core::raiseError(core::errnum::TypeMismatch);
            return t;
        });
    };
    colIncompatibles = tabla(p_strInc);
    colObligatorias = tabla(p_strObl);
    return colIncompatibles && colObligatorias;
}

bool clsGestorValidarComun::booValidarSiglas(const Coleccion &p_colSiglas, const QString &p_strCod) {
    try {
        // Find answers with a null pointer for an unknown key, so a code that is not in the list
        // takes the plain false path and raises nothing.
        const Variant *fila = p_colSiglas.Find(QStringLiteral("K_") + p_strCod);
        if (!fila || !fila->as<Coleccion>()) return false;
        // The value is thrown away on purpose: the call is here because it raises when the row has
        // no such item, and the handler turns that into false.
        fila->as<Coleccion>()->Item(QStringLiteral("DES_CAS"));
        return true;
    } catch (const std::exception &) {
        // A row without its description is no abbreviation of the table.
        return false;
    }
}

namespace {

// The description item of a code list for the language ("C" or "E");
// another language is a run-time error of the lookup.
QString itemDescripcion(const QString &idioma) {
    if (idioma == QLatin1String("C")) return QStringLiteral("DES_CAS");
    if (idioma == QLatin1String("E")) return QStringLiteral("DES_EUS");
    // Raising is the only way out for another language, which is why no return follows.
    // booBuscarDescripcion catches it and answers false.
    core::raiseError(core::errnum::InvalidCall);
}

}  // namespace

bool clsGestorValidarComun::booBuscarDescripcion(const Coleccion &lista, const QString &idioma, bool &correcta,
                                                 int32_t &codigo,
                                                 const std::function<bool(const QString &)> &coincide) {
    // Cleared first so that a failed lookup cannot leave the caller with a stale true. codigo is
    // not cleared: it keeps the caller's value when nothing matches.
    correcta = false;
    try {
        // The language is resolved before the walk, so an unsupported one fails even on an empty
        // list.
        const QString item = itemDescripcion(idioma);
        for (const Variant &v : lista) {
            ColeccionPtr fila = v.as<Coleccion>();
            // A row that is not a collection ends the whole lookup, but only if it comes before
            // the match; rows after the match are not looked at.
            if (!fila) core::raiseError(core::errnum::TypeMismatch);
            if (coincide(fila->Item(item).toString())) {
                // The code is converted before correcta is set. If "CODIGO" is absent or not a
                // number, the caller gets a return of false with correcta still false.
                codigo = vb::CLng(fila->Item(QStringLiteral("CODIGO")));
                correcta = true;
                break;
            }
        }
        // True means that the search ran, not that it found something; callers must test correcta
        // as well.
        return true;
    } catch (const std::exception &) {
        // A list whose rows cannot be read answers that it could not be searched.
        return false;
    }
}

bool clsGestorValidarComun::booValidarProvincia(const Coleccion &p_colProvincias, const QString &p_strProv,
                                                bool &p_booCorrecta, const QString &p_strIdioma, int32_t &p_lngCod) {
    return booBuscarDescripcion(p_colProvincias, p_strIdioma, p_booCorrecta, p_lngCod,
                                [&](const QString &des) { return des == p_strProv; });
}

bool clsGestorValidarComun::booNIFCorrecto(const QString &p_strNif) {
    // The fallback is false, so a number whose check breaks off with a run-time error counts as
    // not correct.
    return common::pasoConValor(QStringLiteral("booNIFCorrecto"), false, [&] {
        general::clsValNIF nif;
        nif.strValor(p_strNif);
        return nif.booVal_Correcto();
    });
}

bool clsGestorValidarComun::booExistenErrores(const Coleccion &p_colErrores) {
    // The fallback is true, so a member that cannot be examined makes the answer "errors exist"
    // and a broken result is not taken for a clean one. An empty collection answers false.
    return common::pasoConValor(QStringLiteral("Existen Errores"), true, [&] {
        for (const Variant &miembro : p_colErrores) {
            ColeccionPtr m = miembro.as<Coleccion>();
            if (!m) core::raiseError(core::errnum::TypeMismatch);
            // A third item that is not a collection cannot be examined.
            ColeccionPtr entradas = m->Item(3).as<Coleccion>();
            if (!entradas) core::raiseError(core::errnum::TypeMismatch);
            if (entradas->Count() > 0) return true;
        }
        return false;
    });
}

// --- epigraph store ---

bool clsGestorValidarComun::booAlmacenarEpigrafes(const Coleccion &p_colDatos) {
    const QString titulo = QStringLiteral("Almacenar epígrafes");
    bool booCorrecto = true;
    // Runs one step and remembers a failure without stopping, so one bad row costs only that row
    // and the final answer is still false.
    auto paso = [&](auto &&f) {
        if (!common::pasoConAviso(titulo, f)) booCorrecto = false;
    };
    // Turns a stored flag into "X" or the empty text: "1" gives "X", "0" and blanks give the empty
    // text. Other texts go through the Variant's conversion to a truth value.
    auto flag = [](const QString &t) {
        // The stored flags are mostly the digits themselves.
        if (t == u"0") return QString();
        if (t == u"1") return QStringLiteral("X");
        if (vb::Trim(t).isEmpty()) return QString();
        return Variant(t).toBool() ? QStringLiteral("X") : QString();
    };
    // The order matters: kFlags[i] names the text at c[6 + i], so "IVA_SIM" is the row's seventh
    // text and "EXENTO_IVA" its twelfth.
    static const QString kFlags[] = {QStringLiteral("IVA_SIM"), QStringLiteral("IVA_AGR"),
                                     QStringLiteral("REN_MOD"), QStringLiteral("IVA_COM_MIN"),
                                     QStringLiteral("PROPIO"),  QStringLiteral("EXENTO_IVA")};

    ColeccionPtr seccion;
    ColeccionPtr lista;
    // Hangs the collected list on the open section and files the section in the store. With no
    // section open it raises, which is how a list without any section row ends up answering false.
    auto cerrarSeccion = [&]() {
        if (!seccion) core::raiseError(core::errnum::ObjectNotSet);
        ColeccionPtr s = seccion;
        // The section stops being the open one before the additions, so a failure in them cannot
        // make a later call file it again.
        seccion.reset();
        s->Add(lista, QStringLiteral("LISTA"));
        colEpigrafes->Add(s, QStringLiteral("SEC_") + s->Item(QStringLiteral("NUM")).toString());
    };

    for (const Variant &v : p_colDatos) {
        paso([&] {
            ColeccionPtr fila = v.as<Coleccion>();
            if (!fila) core::raiseError(core::errnum::TypeMismatch);
            QString c[12];
            // All twelve texts are read before anything is changed, so a row that is too short
            // fails without closing the open section. Positions in the collection start at 1,
            // those of the array at 0.
            for (int i = 0; i < 12; ++i) c[i] = fila->Item(i + 1).toString();
            const QString &codigo = c[0];
            // A code ending in five zeros opens a section: "600000" gives section number "6", kept
            // under "SEC_6". Any other code is an epigraph of the section that is open.
            if (vb::Right(codigo, 5) == QLatin1String("00000")) {
                // Closing has its own inner step, so if the previous section cannot be filed the
                // new one is still opened.
                if (seccion) paso(cerrarSeccion);
                seccion = Coleccion::create();
                seccion->Add(vb::Left(codigo, 1), QStringLiteral("NUM"));
                seccion->Add(c[4], QStringLiteral("DESC"));
                seccion->Add(c[5], QStringLiteral("DESE"));
                lista = Coleccion::create();
                return;
            }
            // Rows before the first section row have nowhere to go and fail. An epigraph joins
            // whichever section was opened last, without comparing its code, so the ascending
            // order of the rows is what puts it in the right one.
            if (!seccion) core::raiseError(core::errnum::ObjectNotSet);
            auto registro = Coleccion::create();
            registro->reserve(12);
            registro->Add(codigo, QStringLiteral("NUM"));
            // An epigraph without a display number of its own shows its code.
            registro->Add(c[1].isEmpty() ? codigo : c[1], QStringLiteral("NUM_PAN"));
            registro->Add(c[4], QStringLiteral("CDES_LARGA"));
            registro->Add(c[2], QStringLiteral("CDES_CORTA"));
            registro->Add(c[5], QStringLiteral("EDES_LARGA"));
            registro->Add(c[3], QStringLiteral("EDES_CORTA"));
            for (int i = 0; i < 6; ++i) registro->Add(flag(c[6 + i]), kFlags[i]);
            // Added last, once the record is complete, so a flag that cannot be converted leaves
            // no half-filled epigraph in the list.
            lista->Add(registro, codigo);
        });
    }
    // No later row closes the last section, so it is closed here.
    paso(cerrarSeccion);
    // Runs even after failed steps, so the epigraphs that could be read are available although the
    // answer is false.
    paso([&] { colTablas->Add(colEpigrafes, QStringLiteral("EPIGRAFES")); });
    return booCorrecto;
}

bool clsGestorValidarComun::booCompartirEpigrafes(const clsGestorValidarComun &p_Origen) {
    return common::pasoConValor(QStringLiteral("Almacenar epígrafes"), false, [&] {
        // The table entry is made first: if it raises, colEpigrafes still points to this manager's
        // own store. Afterwards both managers hold the same collection, and a change made through
        // one shows in the other.
        colTablas->Add(p_Origen.colEpigrafes, QStringLiteral("EPIGRAFES"));
        colEpigrafes = p_Origen.colEpigrafes;
        return true;
    });
}

void clsGestorValidarComun::Inicializar(std::shared_ptr<objects::clsgestorObjetos> p_GesObj, const QString &p_strDecl,
                                        const QString &p_strCab) {
    // Checked before anything is assigned, so a missing manager leaves the previous manager and
    // names in place. The error is not trapped here and goes to the caller.
    if (!p_GesObj) core::raiseError(core::errnum::ObjectNotSet);
    goGestorObjetos = std::move(p_GesObj);
    strOBJ_DECLARANTE = p_strDecl;
    strOBJ_DECLARACION = p_strCab;
}

bool clsGestorValidarComun::booLeerEpigrafeDeclarado(const Coleccion &declaracion, clsEpigrafes &lector) const {
    // entero gives 0 for a code that cannot be read, so the lookup then runs for epigraph 0.
    const int32_t epigrafe = entero(strOBJ_DECLARACION, QStringLiteral("EPI_COD"), declaracion);
    // The store is taken from colTablas and not from the member colEpigrafes, so whoever replaces
    // colTablas must see that the new one has its "EPIGRAFES" item before this runs.
    lector.colEpigrafes(colTablas->Item(QStringLiteral("EPIGRAFES")).as<Coleccion>());
    return lector.booPropiedadesEpigrafe(epigrafe);
}

bool clsGestorValidarComun::booLeerTipoEpigrafe(const Coleccion &p_colDatos, bool &p_booSim, bool &p_booAgr,
                                                bool &p_booMod, bool &p_booCom, bool *p_booExenIva) const {
    return common::pasoConValor(QStringLiteral("Tipo de epígrafe"), false, [&] {
        clsEpigrafes lector;
        // An epigraph that is not found still answers true and leaves the flags untouched, so
        // callers must give them their starting values.
        if (booLeerEpigrafeDeclarado(p_colDatos, lector)) {
            p_booAgr = lector.booIvaAgricultura();
            p_booSim = lector.booIvaSimplificado();
            p_booMod = lector.booRentaModulos();
            p_booCom = lector.booIvaComercioMinorista();
            if (p_booExenIva) *p_booExenIva = lector.booExentoIva();
        }
        return true;
    });
}

// --- values ---

QString clsGestorValidarComun::texto(const QString &objeto, const QString &propiedad, const Coleccion &valores) const {
    // The Variant starts as empty text, and a result of any other type is dropped. An amount read
    // through here gives the empty text, not its digits; textoDeValor is the one that converts.
    Variant v{QString()};
    goGestorObjetos->RecuperarValor(objeto, propiedad, v, valores);
    return v.isString() ? v.toString() : QString();
}

Currency clsGestorValidarComun::importe(const QString &objeto, const QString &propiedad,
                                        const Coleccion &valores) const {
    Variant v{Currency()};
    goGestorObjetos->RecuperarValor(objeto, propiedad, v, valores);
    return v.type() == core::VarType::Currency ? v.toCurrency() : Currency();
}

int32_t clsGestorValidarComun::entero(const QString &objeto, const QString &propiedad, const Coleccion &valores) const {
    Variant v{int32_t(0)};
    goGestorObjetos->RecuperarValor(objeto, propiedad, v, valores);
    return v.type() == core::VarType::Long ? v.toLong() : 0;
}

QString clsGestorValidarComun::textoDeValor(const QString &objeto, const QString &propiedad,
                                            const Coleccion &valores) const {
    // The memory type picks the reader, since each reader drops values of the other types. An
    // "LNG" property that cannot be read therefore comes out as "0", not as the empty text.
    const QString tipo = goGestorObjetos->strTipoMemoria(objeto, propiedad);
    if (tipo == QLatin1String("LNG")) return QString::number(entero(objeto, propiedad, valores));
    if (tipo == QLatin1String("CUR")) return importe(objeto, propiedad, valores).toString();
    return texto(objeto, propiedad, valores);
}

void clsGestorValidarComun::asignar(const QString &objeto, const QString &propiedad, const Variant &valor,
                                    Coleccion &valores) const {
    Variant v = valor;
    goGestorObjetos->AsignarValor(objeto, propiedad, v, valores);
}

ColeccionPtr clsGestorValidarComun::objetoDe(const Coleccion &datos, const QString &nombre) {
    ColeccionPtr objeto = datos.Item(nombre).as<Coleccion>();
    if (!objeto) core::raiseError(core::errnum::ObjectNotSet);
    return objeto;
}

bool clsGestorValidarComun::booEsTerritorio(const QString &provincia) {
    // " Varnasca " becomes "VARNASCA" and matches; inner spaces are kept and count as a
    // difference.
    const QString p = vb::UCase(vb::Trim(provincia));
    return p == QLatin1String("VARNESIA") || p == QLatin1String("VARNASCA");
}

// --- box tests ---

bool clsGestorValidarComun::booMarca(const QString &casilla, const Coleccion &valores, const QString &objeto,
                                     const QString &marca) const {
    try {
        // texto also gives the empty text for a value that is not text, so a test against an empty
        // marca cannot tell an empty box from one of another type.
        return texto(objeto, casilla, valores) == marca;
    } catch (const std::exception &) {
        // A box the data set does not hold is not marked.
        return false;
    }
}

namespace {
// Stops at the first box that passes the test; an empty list of boxes gives false.
bool algunaAfirmativa(std::initializer_list<const char *> casillas,
                      const std::function<bool(const QString &)> &afirmativa) {
    for (const char *c : casillas)
        if (afirmativa(QString::fromLatin1(c))) return true;
    return false;
}
}  // namespace

// The object is named by the virtual strObjetoCasillas, so each form's manager decides where these
// boxes are read. The two regime tests below work the same way.
bool clsGestorValidarComun::booEstimacionObjetiva(const Coleccion &declaracion) const {
    return algunaAfirmativa({"IRPF_EOBJ_OPC", "IRPF_EOBJ_REV", "IRPF_EOBJ_EXC", "IRPF_RN_EOBJ"},
                            [&](const QString &c) { return booMarca(c, declaracion, strObjetoCasillas(), "S"); });
}

bool clsGestorValidarComun::booRegimenSimplificado(const Coleccion &declaracion) const {
    return algunaAfirmativa({"IVA_RS_REN", "IVA_RS_REV", "IVA_RS_EXC", "IVA_RS"},
                            [&](const QString &c) { return booMarca(c, declaracion, strObjetoCasillas(), "S"); });
}

bool clsGestorValidarComun::booRegimenAgricultura(const Coleccion &declaracion) const {
    return algunaAfirmativa({"IVA_RSAGP_REN", "IVA_RSAGP_REV", "IVA_RSAGP_EXC", "IVA_AGP"},
                            [&](const QString &c) { return booMarca(c, declaracion, strObjetoCasillas(), "S"); });
}

// --- obligatory fields ---

bool clsGestorValidarComun::booCamposObligatorios(const QString &p_strObjeto, const Coleccion &p_colValores,
                                                  messages::clsListaErrores &p_objListaErrores,
                                                  const QString &p_strModelo) {
    detail::Ejecucion run(p_objListaErrores, QStringLiteral("Campos obligatorios"));
    run.paso([&] {
        // Only the last character identifies the form: "036" gives "6" and "037" gives "7".
        const QString modalidadModelo = p_strModelo.isEmpty() ? QString() : vb::Right(p_strModelo, 1);
        Coleccion propiedades;
        goGestorObjetos->ObtenerListaPropiedades(p_strObjeto, propiedades);
        for (const Variant &p : propiedades) {
            const QString propiedad = p.toString();
            if (!goGestorObjetos->booErrorDatoObligatorio(p_strObjeto, propiedad, p_colValores)) continue;
            // A modality that cannot be read comes back empty: the property is reported.
            const QString modalidad = goGestorObjetos->strModalidad(p_strObjeto, propiedad);
            // A missing property of the other form is passed over: modality "6" does not count
            // when the model is "037". The walk then goes on to the next property.
            if (modalidad.isEmpty() || (!modalidadModelo.isEmpty() && modalidad == modalidadModelo)) {
                run.error(1, p_strObjeto, propiedad);
                // Leaves the whole step, not just this turn of the loop, so at most one missing
                // field is reported per call.
                return;
            }
        }
    });
    return run.booCorrecto();
}

// --- rule engines ---

bool clsGestorValidarComun::booBuscarIncompatibles(const QString &p_strCasilla, ColeccionPtr &p_colRelacionadas) const {
    // Without a selected table no box has relations, so the engine would find nothing to report.
    // That is why booEstablecerTablas has to come first.
    if (!colIncompatibles) return false;
    const Variant *item = colIncompatibles->Find(p_strCasilla);
    if (!item || !item->as<Coleccion>()) return false;
    p_colRelacionadas = item->as<Coleccion>();
    return true;
}

bool clsGestorValidarComun::booBuscarObligatorias(const QString &p_strCasilla, ColeccionPtr &p_colRelacionadas) const {
    if (!colObligatorias) return false;
    const Variant *item = colObligatorias->Find(p_strCasilla);
    if (!item || !item->as<Coleccion>()) return false;
    p_colRelacionadas = item->as<Coleccion>();
    return true;
}

// The walk common to both engines: buscar supplies the boxes related to a property, and falla
// receives each pair with the related box's value and decides whether it is an error. Only
// properties answered "S" get as far as falla.
template <class Buscar, class Falla>
bool clsGestorValidarComun::booMotorRelaciones(const Coleccion &valores, messages::clsListaErrores &lista,
                                               const QString &objeto, const QString &titulo, Buscar buscar,
                                               Falla falla) {
    detail::Ejecucion run(lista, titulo);
    // Boxes the object value lacks read as empty text, without a box.
    auto valor = [&](const QString &casilla) {
        return valores.Contains(casilla) ? texto(objeto, casilla, valores) : QString();
    };
    Coleccion propiedades;
    run.paso([&] { goGestorObjetos->ObtenerListaPropiedades(objeto, propiedades); });
    for (const Variant &p : propiedades) {
        run.paso([&] {
            const QString casilla = p.toString();
            ColeccionPtr relacionadas;
            // The table is consulted before the value, so boxes without relations are never read.
            if (!buscar(casilla, relacionadas)) return;
            if (valor(casilla) != QLatin1String("S")) return;
            for (const Variant &r : *relacionadas) {
                // Each pair is a step of its own, so a run-time error in one does not keep the
                // other related boxes from being tested.
                run.paso([&] {
                    const QString relacionada = r.toString();
                    falla(run, casilla, relacionada, valor(relacionada));
                });
            }
        });
    }
    return run.booCorrecto();
}

bool clsGestorValidarComun::booIncompatibilidades(const Coleccion &p_colValores,
                                                  messages::clsListaErrores &p_objListaErrores,
                                                  const QString &p_strObjeto) {
    return booMotorRelaciones(
        p_colValores, p_objListaErrores, p_strObjeto, QStringLiteral("Incompatibilidades"),
        [this](const QString &c, ColeccionPtr &r) { return booBuscarIncompatibles(c, r); },
        [&](detail::Ejecucion &run, const QString &casilla, const QString &relacionada, const QString &valor) {
            // The entry goes on the box being walked. If the table relates two boxes in both
            // directions and both are "S", the conflict is reported twice, once on each.
            if (valor == QLatin1String("S")) run.error(10, p_strObjeto, casilla, {}, relacionada);
        });
}

bool clsGestorValidarComun::booObligatorias(const Coleccion &p_colValores, messages::clsListaErrores &p_objListaErrores,
                                            const QString &p_strObjeto) {
    return booMotorRelaciones(
        p_colValores, p_objListaErrores, p_strObjeto, QStringLiteral("Obligatorias"),
        [this](const QString &c, ColeccionPtr &r) { return booBuscarObligatorias(c, r); },
        [&](detail::Ejecucion &run, const QString &casilla, const QString &relacionada, const QString &valor) {
            // Only an explicit "N" or "_" counts as a missing companion. A companion absent from
            // the values reads as empty text and is not reported.
            if (valor != QLatin1String("N") && valor != QLatin1String("_")) return;
            // Box numbers 110 and 111, for instance, give the text "(110,111)", with the box that
            // demands the companion first.
            const QString partidas = QStringLiteral("(%1,%2)")
                                         .arg(goGestorObjetos->lngPartida(p_strObjeto, casilla))
                                         .arg(goGestorObjetos->lngPartida(p_strObjeto, relacionada));
            run.error(11, p_strObjeto, casilla, {}, relacionada, partidas);
        });
}

}  // namespace validation
