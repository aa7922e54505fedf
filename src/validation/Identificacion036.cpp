// Identification data of form 036: the declarant, the representative, the
// other census data, and the name and phone rules the annex validators
// reuse; and the copy of the declarant's address into the census data.
#include "validation/clsGestorValidar036.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "general/clsValNIF.h"
#include "objects/NombresObjetos.h"
#include "validation/Ejecucion.h"

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

namespace validation {

namespace {

using objects::kOtrosDatos;

// The address properties shared by the declarant and its census data.
const char *const kDomicilio[] = {"SIG", "VIA", "NUM", "LET", "ESC", "PISO", "MAN", "MUN", "PRO", "CPO", "TEL"};

// The object value of the data set, or an empty one when it is missing (the
// failure is the run's; every value read from it then counts as empty).
ColeccionPtr objetoODeVacio(detail::Ejecucion &run, const Coleccion &datos, const QString &nombre) {
    // The result is not null on either path, so booValidarDeclarante can dereference it and go on
    // collecting errors after a missing declarant.
    try {
        ColeccionPtr o = datos.Item(nombre).as<Coleccion>();
        // A null object is raised as an error so that it takes the same path as a missing item.
        if (!o) core::raiseError(core::errnum::ObjectNotSet);
        return o;
    } catch (const std::exception &e) {
        run.fallo(e);
        return Coleccion::create();
    }
}

// Words separated by runs of blanks (only the space separates).
int contarPalabras(const QString &nombre) {
    // The blank added at the end lets the last word be found like the others, and leaves exactly
    // one character when no word remains. "AB  CD" becomes "AB  CD ": the blank at 3 counts one
    // word, the trimmed rest "CD " counts the second, and then " " ends the loop. An empty name
    // gives 0.
    int palabras = 0;
    QString resto = vb::Trim(nombre) + ' ';
    while (vb::Len(resto) > 1) {
        const int blanco = vb::InStr(resto, QStringLiteral(" "));
        ++palabras;
        resto = vb::Trim(vb::Mid(resto, blanco + 1)) + ' ';
    }
    return palabras;
}

}  // namespace

// The prefix selects the group of census properties of a holder type; type B turns "VIA" into
// "PJTE_VIA". Other types give an empty prefix, so callers must deal with them before building
// names.
QString clsGestorValidar036::strPrefijoCensal(const QString &tipo) const {
    if (tipo == QLatin1String("A")) return QStringLiteral("PFTE_");
    if (tipo == QLatin1String("B")) return QStringLiteral("PJTE_");
    if (tipo == QLatin1String("C")) return QStringLiteral("PJEX_");
    return {};
}

bool clsGestorValidar036::booValidarDeclarante(const Coleccion &p_colDatos,
                                               messages::clsListaErrores &p_objListaErrores, bool p_booValRepre,
                                               bool p_booValOtros) {
    detail::Ejecucion run(p_objListaErrores, QStringLiteral("booValidarDeclarante"));
    const QString &o = strOBJ_DECLARANTE;
    // Declared as a pointer of its own because d refers into it; an empty substitute has no other
    // owner.
    ColeccionPtr declarante = objetoODeVacio(run, p_colDatos, o);
    const Coleccion &d = *declarante;

    // The shared rules write to the list directly and not through this run, so their false has to
    // be carried over with marcarFallo or the result would stay true.
    if (!booCamposObligatorios(o, d, p_objListaErrores, QString())) run.marcarFallo();
    if (run.condicion([&] { return texto(o, "RES_ESP", d) == QLatin1String("_"); }))
        run.error(6, o, QStringLiteral("RES_ESP"), QStringLiteral("_"));

    const QString nif = texto(o, "NIF", d);
    const QString nombre = texto(o, "NOM", d);
    if (booSolicitaNif(nif)) {
        // A NIF applied for is not validated; it needs the tax domicile in the territory.
        if (run.condicion([&] { return !booDomFiscalVarnesia(d); })) run.error(46, o, QStringLiteral("PRO"));
    } else {
        general::clsValNIF validador;
        validador.strValor(nif);
        // TIPO_G is tested only for a NIF found correct. If the validator throws, the condition
        // counts as met: error 7 is reported and the second test is skipped.
        if (run.condicion([&] { return !validador.booVal_Correcto(); }))
            run.error(7, o, QStringLiteral("NIF"), nif);
        else if (run.condicion([&] {
                     return validador.booPJAsociacion() && vb::UCase(vb::Trim(texto(o, "TIPO_G", d))).isEmpty();
                 }))
            run.error(38, o, QStringLiteral("TIPO_G"));
    }

    if (!booValidarNombre(nombre, nif, o, QStringLiteral("NOM"), p_objListaErrores)) run.marcarFallo();
    if (!booValidarTelefono(o, QStringLiteral("TEL"), d, p_objListaErrores)) run.marcarFallo();

    const QString cpo = texto(o, "CPO", d);
    // Only the last three characters count: "48001" gives 1 and passes, "48000" gives 0 and error
    // 61. An empty code also gives 0.
    if (run.condicion([&] { return vb::Val(vb::Right(cpo, 3)) == 0; })) run.error(61, o, QStringLiteral("CPO"), cpo);

    // A person, a ComBienes or a SocCivil needs no legal representative here; the other declarants
    // must have REP_LEGAL "S", in either case and with blanks around it allowed.
    if (p_booValRepre && run.condicion([&] {
            return !booDeclarantePF(p_colDatos) && !booDeclaranteComBienes(p_colDatos) &&
                   !booDeclaranteSocCivil(p_colDatos) &&
                   vb::UCase(vb::Trim(texto(o, "REP_LEGAL", d))) != QLatin1String("S");
        }))
        run.error(27, o, QStringLiteral("REP_LEGAL"));

    if (p_booValOtros) {
        // booExisteDatoCensal answers false only after naming the property, so campo is filled
        // whenever error 67 is reported.
        QString campo;
        if (!booExisteDatoCensal(p_colDatos, campo)) run.error(67, kOtrosDatos, campo);
    }
    return run.booCorrecto();
}

bool clsGestorValidar036::booValidarOtrosDatos(const Coleccion &p_colDatos,
                                               messages::clsListaErrores &p_objListaErrores) {
    detail::Ejecucion run(p_objListaErrores, QStringLiteral("booValidarOtrosDatos"));
    QString tipo;
    QString nif;
    // Tells whether the FJ property is demanded of types A and B. It becomes false only for a
    // declarant with an assigned NIF that is a person.
    bool formaJuridica = true;
    QStringList obligatorias;
    QString prefijo;
    int probada = 0;  // the property being tested: a failure reports it
    ColeccionPtr otros;
    const bool preparado = run.paso([&] {
        ColeccionPtr declarante = objetoDe(p_colDatos, strOBJ_DECLARANTE);
        nif = texto(strOBJ_DECLARANTE, "NIF", *declarante);
        tipo = strTipoABC(*declarante);
        formaJuridica = booSolicitaNif(nif) || !booDeclarantePF(p_colDatos);
    });
    // A declarant of no holder type has no census data to test: the census
    // data hold only prefixed properties. Its NIF is what must be put right.
    if (preparado && tipo.isEmpty()) {
        run.error(7, strOBJ_DECLARANTE, QStringLiteral("NIF"), nif);
        return run.booCorrecto();
    }
    prefijo = strPrefijoCensal(tipo);
    // The order of these lists is the order of testing, and only the first empty property is
    // reported. FJ must stay last, because the loop below recognises it by position.
    if (tipo == QLatin1String("C"))
        obligatorias = {"DOMI", "PAIS", "FJ"};
    else
        obligatorias = {"SIG", "VIA", "PRO", "MUN", "CPO", "FJ"};
    for (QString &p : obligatorias) p = prefijo + p;

    QString vacia;
    if (!preparado) {
        // Without a type or a declarant nothing can be tested, so the first mandatory property
        // stands for the whole group.
        vacia = obligatorias.first();
    } else {
        try {
            otros = objetoDe(p_colDatos, kOtrosDatos);
            for (probada = 0; probada < obligatorias.size(); ++probada) {
                const bool esFJ = probada == obligatorias.size() - 1;
                // For a person of type A the loop ends here, after PFTE_CPO, and PFTE_FJ may be
                // empty. Type C is asked for PJEX_FJ in each case.
                if (esFJ && tipo != QLatin1String("C") && !formaJuridica) break;
                if (goGestorObjetos->booVacio(kOtrosDatos, obligatorias[probada], *otros)) {
                    vacia = obligatorias[probada];
                    break;
                }
            }
        } catch (const std::exception &e) {
            run.fallo(e);
            // probada tells how far the test got: it is still 0 if the census object could not be
            // fetched, and 2 if reading PFTE_PRO failed. The limit keeps the index inside the
            // list.
            vacia = obligatorias[qMin(probada, int(obligatorias.size()) - 1)];
        }
    }
    if (!vacia.isEmpty()) run.error(1, kOtrosDatos, vacia);

    // otros is null when the preparation or the fetch failed, so it is tested before being
    // dereferenced. Type C has no phone rule.
    if (tipo != QLatin1String("C") && otros &&
        !booValidarTelefono(kOtrosDatos, prefijo + QStringLiteral("TEL"), *otros, p_objListaErrores))
        run.marcarFallo();
    return run.booCorrecto();
}

bool clsGestorValidar036::booValidarRepresentante(const Coleccion &p_colDatos,
                                                  messages::clsListaErrores &p_objListaErrores) {
    detail::Ejecucion run(p_objListaErrores, QStringLiteral("booValidarRepresentante"));
    const QString &o = strOBJ_REPRESENTANTE;
    // p_colDatos is here the representative's own object, not the data set that
    // booValidarDeclarante receives.
    const QString nif = texto(o, "NIF", p_colDatos);
    const QString nombre = texto(o, "NOM", p_colDatos);
    if (!booCamposObligatorios(o, p_colDatos, p_objListaErrores, QString())) run.marcarFallo();
    // There is no separate branch for a NIF applied for, as there is for the declarant: the text
    // goes to booNIFCorrecto as it stands.
    if (run.condicion([&] { return !booNIFCorrecto(nif); })) run.error(7, o, QStringLiteral("NIF"), nif);
    if (!booValidarNombre(nombre, nif, o, QStringLiteral("NOM"), p_objListaErrores)) run.marcarFallo();
    if (!booValidarTelefono(o, QStringLiteral("TEL"), p_colDatos, p_objListaErrores)) run.marcarFallo();
    return run.booCorrecto();
}

bool clsGestorValidar036::booValidarNombre(const QString &p_strNom, const QString &p_strNif, const QString &p_strObjeto,
                                           const QString &p_strCampo, messages::clsListaErrores &p_objListaErrores) {
    detail::Ejecucion run(p_objListaErrores, QStringLiteral("Validar nombre"));
    // condicion answers true when the test throws, so after the negation a name that could not be
    // checked counts as too short and gets error 9.
    const bool suficiente = !run.condicion([&] {
        int minimo = 2;
        // Only a NIF that starts with five numeric characters can raise the minimum. One starting
        // with a letter, or "SOLIC", keeps two words without asking the validator.
        if (vb::IsNumeric(Variant(vb::Left(p_strNif, 5)))) {
            general::clsValNIF nif;
            nif.strValor(p_strNif);
            const bool dos = nif.booPJ() || nif.booPFMenorDeEdad() || nif.booPFExtranjeroConNie() ||
                             nif.booPFExtranjeroConNieNoResidente() || nif.booPFExtranjeroSinNie() ||
                             nif.booPFProvisionalQrt();
            // A numeric NIF in none of the listed groups needs three words: "A B" is refused and
            // "A B C" accepted.
            minimo = dos ? 2 : 3;
        }
        return contarPalabras(p_strNom) < minimo;
    });
    if (!suficiente) run.error(9, p_strObjeto, p_strCampo, p_strNom);
    return run.booCorrecto();
}

bool clsGestorValidar036::booValidarTelefono(const QString &p_strObjeto, const QString &p_strCampo,
                                             const Coleccion &p_Datos, messages::clsListaErrores &p_objListaErrores) {
    detail::Ejecucion run(p_objListaErrores, QStringLiteral("Validar teléfono"));
    QString telefono;
    // An unreadable phone stays empty and gets no entry 30, but the trapped failure still makes
    // the result false.
    run.paso([&] { telefono = vb::Trim(texto(p_strObjeto, p_strCampo, p_Datos)); });
    // The length alone decides: an empty phone is accepted because it is optional here, 1 to 8
    // characters are refused, and 9 or more pass.
    if (vb::Len(telefono) >= 1 && vb::Len(telefono) <= 8) run.error(30, p_strObjeto, p_strCampo, telefono);
    return run.booCorrecto();
}

bool clsGestorValidar036::booExisteDatoCensal(const Coleccion &p_colDatos, QString &p_strCampo) {
    try {
        // One property stands for the whole address: the street for types A and B, PJEX_DOMI for
        // C.
        const QString tipo = strTipoABC(*objetoDe(p_colDatos, strOBJ_DECLARANTE));
        QString campo;
        if (tipo == QLatin1String("A"))
            campo = QStringLiteral("PFTE_VIA");
        else if (tipo == QLatin1String("B"))
            campo = QStringLiteral("PJTE_VIA");
        else if (tipo == QLatin1String("C"))
            campo = QStringLiteral("PJEX_DOMI");
        else
            return true;
        // Set before the test, so the caller's variable changes even when the answer is true.
        p_strCampo = campo;
        return !booCampoVacio(campo, *objetoDe(p_colDatos, kOtrosDatos), kOtrosDatos);
    } catch (const std::exception &e) {
        // Callers rely on a data set without census data giving no error 67.
        detail::mostrarFallo(e, QStringLiteral("Existe dato censal"));
        return true;
    }
}

bool clsGestorValidar036::booTraspasarOtrosDatosCensales(Coleccion &p_Datos, const QString &p_strTipo) {
    // Type C has no address in the declarant's layout, so there is nothing to copy and the answer
    // is success.
    if (p_strTipo != QLatin1String("A") && p_strTipo != QLatin1String("B")) return true;
    const QString prefijo = strPrefijoCensal(p_strTipo);
    bool correcto = true;
    for (const char *p : kDomicilio) {
        const QString propiedad = QString::fromLatin1(p);
        // A failed property does not stop the copy: the remaining ones are still transferred and
        // only the final answer turns false.
        if (!boTraspasarDatoCensal(p_Datos, propiedad, prefijo + propiedad)) correcto = false;
    }
    return correcto;
}

bool clsGestorValidar036::boTraspasarDatoCensal(Coleccion &datos, const QString &propDeclarante,
                                                const QString &propOtros) {
    return common::pasoConValor(QStringLiteral("boTraspasarDatoCensal"), false, [&] {
        ColeccionPtr declarante = objetoDe(datos, strOBJ_DECLARANTE);
        ColeccionPtr otros = objetoDe(datos, kOtrosDatos);
        // The province code's name is built from this one: "PFTE_PRO" without its last three
        // letters is "PFTE_", which gives "PFTE_COD_PRO".
        asignar(kOtrosDatos, propOtros, texto(strOBJ_DECLARANTE, propDeclarante, *declarante), *otros);
        // The province's code goes with its name: the barcode and the
        // filing file carry the code, the paper the name.
        if (propDeclarante == QLatin1String("PRO"))
            asignar(kOtrosDatos, propOtros.chopped(3) + QStringLiteral("COD_PRO"),
                    entero(strOBJ_DECLARANTE, QStringLiteral("COD_PRO"), *declarante), *otros);
        return true;
    });
}

bool clsGestorValidar036::booCambioDomOtros(const Coleccion &p_Datos, const QString &p_strTipo) {
    if (p_strTipo != QLatin1String("A") && p_strTipo != QLatin1String("B")) return false;
    const QString prefijo = strPrefijoCensal(p_strTipo);
    for (const char *p : kDomicilio) {
        const QString propiedad = QString::fromLatin1(p);
        // One difference is enough. The pairs compared are those booTraspasarOtrosDatosCensales
        // copies, apart from COD_PRO, which is not compared.
        if (booDatoCensalCambiado(p_Datos, propiedad, prefijo + propiedad)) return true;
    }
    return false;
}

bool clsGestorValidar036::booDatoCensalCambiado(const Coleccion &datos, const QString &propDeclarante,
                                                const QString &propOtros) {
    // An unreadable value counts as empty: against a filled one it is a change, against another
    // empty one it is not.
    auto leer = [&](const QString &objeto, const QString &propiedad) {
        return common::pasoConValor(QStringLiteral("booDatoCensalCambiado"), QString(),
                                    [&] { return texto(objeto, propiedad, *objetoDe(datos, objeto)); });
    };
    // Case and outer blanks do not count as a change: " Mayor " equals "MAYOR".
    return vb::UCase(vb::Trim(leer(strOBJ_DECLARANTE, propDeclarante))) !=
           vb::UCase(vb::Trim(leer(kOtrosDatos, propOtros)));
}

// Takes the census object itself and looks only at the PFTE_ address, so filled PJTE_ properties
// do not make it true.
bool clsGestorValidar036::booAlgunDatoCensal(const Coleccion &otrosDatos) {
    for (const char *p : kDomicilio)
        if (!booCampoVacio(QStringLiteral("PFTE_") + QLatin1String(p), otrosDatos, kOtrosDatos)) return true;
    return false;
}

}  // namespace validation
