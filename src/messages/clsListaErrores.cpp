/*
 * Gathers the findings of a validation run, chooses the one to show and composes its message. A
 * finding enters the list after the manager has confirmed its code, object and fields. The choice
 * asks the same manager again for order numbers and types, so it depends on those definitions
 * still being available. It narrows from object to field to error, taking the lowest order at each
 * stage and the earliest added on a tie. The list and the manager are public members, so callers
 * can replace either between calls.
 */
#include "messages/clsListaErrores.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "messages/Fallos.h"
#include "platform/MessageBoxes.h"

#include <QPair>
#include <QSet>

namespace messages {

using detail::normalizado;
using detail::requerido;

namespace {

// Both names are written in upper case without outer spaces because they are compared with
// normalised field names.
const QString kGeneral = QStringLiteral("$GENERAL");
const QString kAviso = QStringLiteral("$AVISO");
// Order of a pseudo-field when the first field is chosen: after every real
// field numbered below it.
constexpr int32_t kOrdenPseudoCampo = 9999;

// "$GENERAL" and "$AVISO" stand for the whole object instead of a field.
bool esPseudoCampo(const QString &campo) {
    // Normalises for itself, so it gives the same answer for a raw name such as " $aviso " as for
    // a stored one.
    const QString nombre = normalizado(campo);
    return nombre == kGeneral || nombre == kAviso;
}

// A text made of spaces alone counts as blank, so it is handled like an omitted one.
bool estaEnBlanco(const QString &texto) { return vb::Trim(texto).isEmpty(); }

// Optional texts are rewritten only when they hold something.
void normalizarSiHayTexto(QString &texto) {
    // A blank text keeps its exact content here, spaces included, until objCrearRegError
    // normalises it.
    if (!estaEnBlanco(texto)) texto = normalizado(texto);
}

// The reference points into the finding's own field object, so it must not be used after that
// object is replaced or released.
const QString &nombreCampo(const clsRegError &entrada) { return requerido(entrada.objCampo).strNombre; }

// Among the entries taken, the one of lowest order; at equal orders the one
// added first. Nothing when no entry is taken.
template <class Toma, class Orden>
clsRegErrorPtr entradaDeMenorOrden(const std::vector<clsRegErrorPtr> &entradas, Toma toma, Orden orden) {
    // The starting value of menor is not a limit: it is compared only once a candidate exists, so
    // orders of any sign work. With orders 5, 3 and 3 the second entry is returned, as the strict
    // comparison does not let an equal order displace it.
    clsRegErrorPtr candidato;
    int32_t menor = 0;
    for (const clsRegErrorPtr &entrada : entradas) {
        // The filter runs before orden on purpose: orden may look up a definition that does not
        // exist for entries outside the selection.
        if (!toma(*entrada)) continue;
        const int32_t valor = orden(*entrada);
        if (!candidato || valor < menor) {
            candidato = entrada;
            menor = valor;
        }
    }
    return candidato;
}

}  // namespace

// --- adding ---

bool clsListaErrores::booAgregarError(int32_t &p_lngCodigo, QString &p_strObjeto, int32_t &p_lngObjetoNdx,
                                      QString &p_strCampo, QString &p_strCampoAdicional, int32_t &p_lngNdxCampo,
                                      int32_t &p_lngNdxCampoAdicional, QString &p_strValorCampo,
                                      QString &p_strValorCampoAdicional, QString &p_strTextoComplementario) {
    return common::pasoConValor(QStringLiteral("Agregar Error"), false, [&] {
        // Normalised before the checks so that the manager is asked about the same names that are
        // later stored. The parameters are references, so the caller sees these changes even when
        // the finding is refused.
        p_strObjeto = normalizado(p_strObjeto);
        p_strCampo = normalizado(p_strCampo);
        normalizarSiHayTexto(p_strCampoAdicional);
        normalizarSiHayTexto(p_strValorCampo);
        normalizarSiHayTexto(p_strValorCampoAdicional);
        normalizarSiHayTexto(p_strTextoComplementario);

        // Each check runs only when the earlier ones passed, so a refusal
        // shows at most one box about a missing definition.
        if (!booExisteError(p_lngCodigo)) return false;
        if (!booExisteObjeto(p_strObjeto)) return false;
        // Pseudo-fields have no field definition to look up, so the check is skipped for them,
        // though the object must still be defined. The additional field gets no such exemption in
        // the next check.
        if (!esPseudoCampo(p_strCampo) && !booExisteCampo(p_strObjeto, p_strCampo)) return false;
        if (!estaEnBlanco(p_strCampoAdicional) && !booExisteCampo(p_strObjeto, p_strCampoAdicional)) return false;

        // The argument order differs from this method's own parameter order, and neighbouring
        // arguments often share a type, so the compiler would not notice two of them being
        // swapped.
        const clsRegErrorPtr entrada = objCrearRegError(
            p_lngCodigo, p_strObjeto, p_lngObjetoNdx, p_strTextoComplementario, p_strCampo, p_lngNdxCampo,
            p_strValorCampo, p_strCampoAdicional, p_lngNdxCampoAdicional, p_strValorCampoAdicional);
        // An empty pointer stands both for a field that could not be created and for a failure
        // trapped inside objCrearRegError; the list is left as it was.
        if (!entrada) {
            platform::informationBox(QStringLiteral("Error en la creación del Registro de Error"),
                                     QStringLiteral("Agregar Error"));
            return false;
        }
        // Appending at the end matters: position in the list decides between findings of equal
        // order.
        requerido(colErrores).Add(entrada);
        return true;
    });
}

bool clsListaErrores::booAgregarError(int32_t p_lngCodigo, const QString &p_strObjeto, int32_t p_lngObjetoNdx,
                                      const QString &p_strCampo, const QString &p_strCampoAdicional,
                                      int32_t p_lngNdxCampo, int32_t p_lngNdxCampoAdicional,
                                      const QString &p_strValorCampo, const QString &p_strValorCampoAdicional,
                                      const QString &p_strTextoComplementario) {
    // The copies are modifiable variables, which makes the call below pick the overload taking
    // references. Passing the const parameters on directly would select this same overload again
    // and recurse without end.
    QString objeto = p_strObjeto, campo = p_strCampo, adicional = p_strCampoAdicional;
    QString valor = p_strValorCampo, valorAdicional = p_strValorCampoAdicional;
    QString complementario = p_strTextoComplementario;
    return booAgregarError(p_lngCodigo, objeto, p_lngObjetoNdx, campo, adicional, p_lngNdxCampo, p_lngNdxCampoAdicional,
                           valor, valorAdicional, complementario);
}

bool clsListaErrores::booExisteError(int32_t &p_lngCodigo) {
    // An unknown code and a failure trapped during the lookup both come back as false; the two
    // checks after this one work the same way.
    return common::pasoConValor(QStringLiteral("Existe Error"), false,
                                [&] { return requerido(objGestorErrores).objDefError(p_lngCodigo) != nullptr; });
}

bool clsListaErrores::booExisteObjeto(QString &p_strObjeto) {
    return common::pasoConValor(QStringLiteral("Existe Objeto"), false,
                                [&] { return requerido(objGestorErrores).objDefObjeto(p_strObjeto) != nullptr; });
}

bool clsListaErrores::booExisteCampo(QString &p_strObjeto, QString &p_strCampo) {
    return common::pasoConValor(QStringLiteral("Existe Campo"), false, [&] {
        return requerido(objGestorErrores).objDefCampo(p_strObjeto, p_strCampo) != nullptr;
    });
}

clsRegErrorPtr clsListaErrores::objCrearRegError(int32_t &p_lngCodigo, QString &p_strObjeto, int32_t &p_lngObjetoNdx,
                                                 QString &p_strTextoComplementario, QString &p_strCampo,
                                                 int32_t &p_lngNdxCampo, QString &p_strValorCampo,
                                                 QString &p_strCampoAdicional, int32_t &p_lngNdxCampoAdicional,
                                                 QString &p_strValorCampoAdicional) {
    const QString titulo = QStringLiteral("Crear Objeto RegError");
    return common::pasoConValor(titulo, nullptr, [&]() -> clsRegErrorPtr {
        auto entrada = std::make_shared<clsRegError>();
        // Here the blank texts are normalised as well, so after a successful add all six of the
        // caller's strings match what was stored.
        for (QString *texto : {&p_strObjeto, &p_strTextoComplementario, &p_strCampo, &p_strValorCampo,
                               &p_strCampoAdicional, &p_strValorCampoAdicional})
            *texto = normalizado(*texto);
        entrada->lngCodigo = p_lngCodigo;
        entrada->strObjeto = p_strObjeto;
        entrada->lngObjetoNdx = p_lngObjetoNdx;
        entrada->strTextoComplementario = p_strTextoComplementario;

        // Replaces the empty field object a new finding starts with, so a null pointer here means
        // that the creation failed.
        entrada->objCampo = objCrearCampoRegError(p_strCampo, p_lngNdxCampo, p_strValorCampo);
        if (!entrada->objCampo) {
            platform::informationBox(QStringLiteral("Error en la creación del campo"), titulo);
            return nullptr;
        }
        // Without an additional field the finding keeps its default object, whose name is empty.
        // Readers can therefore test the name instead of checking for a null pointer.
        if (!estaEnBlanco(p_strCampoAdicional)) {
            entrada->objCampoAdicional =
                objCrearCampoRegError(p_strCampoAdicional, p_lngNdxCampoAdicional, p_strValorCampoAdicional);
            if (!entrada->objCampoAdicional) {
                platform::informationBox(QStringLiteral("Error en la creación del campo adicional"), titulo);
                return nullptr;
            }
        }
        return entrada;
    });
}

clsCampoRegErrorPtr clsListaErrores::objCrearCampoRegError(QString &p_strNombre, int32_t &p_lngNdx,
                                                           QString &p_strValor) {
    return common::pasoConValor(QStringLiteral("Crear Objeto CampoRegError"), nullptr, [&]() -> clsCampoRegErrorPtr {
        auto campo = std::make_shared<clsCampoRegError>();
        // Stored names must be normalised because grouping compares them with plain equality;
        // repeating it on an already normalised name changes nothing.
        p_strNombre = normalizado(p_strNombre);
        p_strValor = normalizado(p_strValor);
        campo->strNombre = p_strNombre;
        campo->lngNdx = p_lngNdx;
        campo->strValor = p_strValor;
        return campo;
    });
}

// --- choosing the finding to show ---

std::vector<clsRegErrorPtr> clsListaErrores::entradas() const {
    // Works on a separate vector of shared pointers, so the selection steps can filter it without
    // touching the list itself. The order of the list is kept, as ties depend on it.
    std::vector<clsRegErrorPtr> resultado;
    for (const core::Variant &item : requerido(colErrores)) {
        auto entrada = item.as<clsRegError>();
        // The collection is public and holds variants, so an item of another type can get in; it
        // stops the whole selection instead of being skipped.
        if (!entrada) core::raiseError(core::errnum::TypeMismatch);
        resultado.push_back(std::move(entrada));
    }
    return resultado;
}

const clsDefError &clsListaErrores::defError(const clsRegError &p_Entrada) const {
    // A finding stores just its code, so order and type are read from the current manager at each
    // use. Replacing the manager after findings were added changes how they are ranked.
    return requerido(requerido(objGestorErrores).objDefError(p_Entrada.lngCodigo));
}

QString clsListaErrores::strPrimerObjetoErroneo(const std::vector<clsRegErrorPtr> &p_Entradas) const {
    return common::pasoConValor(QStringLiteral("Primer Objeto Erróneo"), {}, [&]() -> QString {
        const clsRegErrorPtr primera = entradaDeMenorOrden(
            p_Entradas, [](const clsRegError &) { return true; },
            [this](const clsRegError &e) {
                return requerido(requerido(objGestorErrores).objDefObjeto(e.strObjeto)).lngOrden;
            });
        // An empty list gives an empty name, the same result as a trapped failure.
        return primera ? primera->strObjeto : QString();
    });
}

QString clsListaErrores::strPrimerCampoErroneo(const std::vector<clsRegErrorPtr> &p_Entradas,
                                               const QString &p_strObjeto) const {
    return common::pasoConValor(QStringLiteral("Primer Objeto Erróneo"), {}, [&]() -> QString {
        const clsRegErrorPtr primera = entradaDeMenorOrden(
            p_Entradas, [&](const clsRegError &e) { return e.strObjeto == p_strObjeto; },
            [&](const clsRegError &e) {
                const QString &campo = nombreCampo(e);
                // A pseudo-field must not reach objDefCampo, since it was accepted without a
                // definition. A real field of order 12 comes before $GENERAL at 9999, and between
                // $GENERAL and $AVISO the one added first wins.
                return esPseudoCampo(campo)
                           ? kOrdenPseudoCampo
                           : requerido(requerido(objGestorErrores).objDefCampo(p_strObjeto, campo)).lngOrden;
            });
        return primera ? nombreCampo(*primera) : QString();
    });
}

clsListaErrores::Grupo clsListaErrores::primerGrupo(const std::vector<clsRegErrorPtr> &p_Entradas) const {
    // The object has to be known first, because the field is then chosen among the findings of
    // that object alone.
    const QString objeto = strPrimerObjetoErroneo(p_Entradas);
    const QString campo = strPrimerCampoErroneo(p_Entradas, objeto);
    // Index numbers play no part in the grouping: findings on the same field of two different rows
    // of an object belong to one group.
    const auto enGrupo = [&](const clsRegError &e) { return e.strObjeto == objeto && nombreCampo(e) == campo; };
    Grupo grupo;
    // The candidate is picked by order alone, whatever its type. With a warning of order 1 and a
    // grave error of order 2 in the group, the warning is the candidate and booGrave is still set.
    grupo.candidato =
        entradaDeMenorOrden(p_Entradas, enGrupo, [this](const clsRegError &e) { return defError(e).lngOrden; });
    // The flags describe the whole group, so the loop goes through all its findings and does not
    // stop at the candidate.
    for (const clsRegErrorPtr &entrada : p_Entradas) {
        if (!enGrupo(*entrada)) continue;
        const QString &tipo = defError(*entrada).strTipo;
        grupo.booGrave = grupo.booGrave || tipo == QLatin1String("GRAVE");
        grupo.booAviso = grupo.booAviso || tipo == QLatin1String("AVISO");
    }
    return grupo;
}

std::vector<clsRegErrorPtr> clsListaErrores::entradasDeGruposGraves(
    const std::vector<clsRegErrorPtr> &p_Entradas) const {
    // Two passes are needed because a group's grave error may come after its other findings in the
    // list.
    QSet<QPair<QString, QString>> gruposGraves;
    for (const clsRegErrorPtr &entrada : p_Entradas)
        if (defError(*entrada).strTipo == QLatin1String("GRAVE"))
            gruposGraves.insert({entrada->strObjeto, nombreCampo(*entrada)});
    std::vector<clsRegErrorPtr> resultado;
    // Whole groups are kept, milder findings included, and in their original order. From a warning
    // on field A, a warning on field B and a grave error on field B, the last two remain.
    for (const clsRegErrorPtr &entrada : p_Entradas)
        if (gruposGraves.contains({entrada->strObjeto, nombreCampo(*entrada)})) resultado.push_back(entrada);
    return resultado;
}

clsRegErrorPtr clsListaErrores::objPrimerError() {
    return common::pasoConValor(QStringLiteral("Primer Error"), nullptr, [&]() -> clsRegErrorPtr {
        const std::vector<clsRegErrorPtr> todas = entradas();
        const Grupo grupo = primerGrupo(todas);
        // An empty list also arrives here, with both flags false and no candidate, and so goes on
        // to the box below.
        if (grupo.booGrave) return grupo.candidato;
        // The first group holds no grave error. A grave error further on must
        // still stop the caller: show the first of the groups that hold one,
        // chosen by the same object, field and error order.
        const std::vector<clsRegErrorPtr> graves = entradasDeGruposGraves(todas);
        // The flag needs no second test, since each group left in this list holds a grave error.
        if (!graves.empty()) return primerGrupo(graves).candidato;
        platform::showBox(QStringLiteral("No existe ningún error Grave en la lista de errores"));
        return nullptr;
    });
}

clsRegErrorPtr clsListaErrores::objPrimerAviso() {
    return common::pasoConValor(QStringLiteral("Primer Error"), nullptr, [&]() -> clsRegErrorPtr {
        const Grupo grupo = primerGrupo(entradas());
        // Later groups are not searched for a warning. If the first group also holds a grave error
        // of lower order than its warning, that grave error is what comes back.
        return grupo.booAviso ? grupo.candidato : nullptr;
    });
}

// --- the message of a finding ---

QString clsRegError::strMsgBox(const clsGestorErrores::Ptr &p_objGestorErrores, const QString &p_strIdioma,
                               QString &p_strCampo) const {
    return common::pasoConValor(QStringLiteral("strMsgBox"), {}, [&]() -> QString {
        const clsGestorErrores &gestor = requerido(p_objGestorErrores);
        // The code is compared exactly as passed, without normalising: "E" selects Basque, while
        // "e" gives the Spanish texts.
        const bool euskera = p_strIdioma == QLatin1String("E");
        const clsDefError &error = requerido(gestor.objDefError(lngCodigo));
        QString texto = euskera ? error.strDesEus : error.strDesCas;

        const QString campo = requerido(objCampo).strNombre;
        const bool campoReal = !esPseudoCampo(campo);
        QString descripcionCampo;
        // A pseudo-field has no definition, so its description stays empty, which does no harm
        // because the early return further down leaves it out.
        if (campoReal) {
            const clsDefCampo &defCampo = requerido(gestor.objDefCampo(strObjeto, campo));
            descripcionCampo = euskera ? defCampo.strDesEus : defCampo.strDesCas;
            p_strCampo = campo;
        }
        // Joined behind the error's description as a second sentence: "Dato no válido" with "MAX
        // 10" becomes "Dato no válido. MAX 10".
        if (!estaEnBlanco(strTextoComplementario)) texto += QStringLiteral(". ") + strTextoComplementario;

        // The prefix follows the field, not the error's type.
        const bool aviso = normalizado(campo) == kAviso;
        // $GENERAL gets the same prefix as a real field; $AVISO alone gets the notice form.
        const QString prefijo = aviso ? (euskera ? QStringLiteral("Oharra:") : QStringLiteral("Aviso:"))
                                      : (euskera ? QStringLiteral("Akatsa:") : QStringLiteral("Error:"));
        texto = prefijo + QLatin1Char(' ') + texto;
        if (!campoReal) return texto;
        // A carriage return separates the two lines, giving for example "Campo: Nombre" followed
        // by "Error: Dato no válido".
        return (euskera ? QStringLiteral("Eremua:") : QStringLiteral("Campo:")) + QLatin1Char(' ') + descripcionCampo +
               QChar(13) + texto;
    });
}

// --- clsIdentificacion ---

bool clsIdentificacion::booAgregarClave(QString &p_strCampo, QString &p_strValorCampo) {
    return common::pasoConValor(QStringLiteral("Agregar Clave"), false, [&] {
        p_strCampo = normalizado(p_strCampo);
        p_strValorCampo = normalizado(p_strValorCampo);
        // Tested on the normalised name, so "nif" and " NIF " count as the same key. The value
        // already stored is kept and the new one is dropped.
        if (booExisteElemento(p_strCampo, m_colClaves)) {
            platform::informationBox(
                QStringLiteral("La clave ") + p_strCampo + QStringLiteral(" ya existe en la lista de claves"),
                QStringLiteral("Agregar Clave"));
            return false;
        }
        // The collection takes the value first and the key second, the reverse of this method's
        // parameters.
        m_colClaves.Add(p_strValorCampo, p_strCampo);
        return true;
    });
}

bool clsIdentificacion::booAgregarClave(const QString &p_strCampo, const QString &p_strValorCampo) {
    // Modifiable copies lead the call to the reference overload; the normalised texts are dropped
    // with them on return.
    QString campo = p_strCampo, valor = p_strValorCampo;
    return booAgregarClave(campo, valor);
}

QString clsIdentificacion::strValorClave(QString &p_strCampo) const {
    return common::pasoConValor(QStringLiteral("Valor Clave"), {}, [&]() -> QString {
        p_strCampo = normalizado(p_strCampo);
        // An empty name is treated as a missing key without asking the collection. A key stored
        // with an empty value returns the same text as a missing one, and the box is what tells
        // them apart.
        if (const core::Variant *valor = p_strCampo.isEmpty() ? nullptr : m_colClaves.Find(p_strCampo))
            return valor->toString();
        platform::informationBox(
            QStringLiteral("La clave ") + p_strCampo + QStringLiteral(" no existe en la lista de claves"),
            QStringLiteral("Valor Clave"));
        return {};
    });
}

QString clsIdentificacion::strValorClave(const QString &p_strCampo) const {
    // The copy selects the overload that rewrites its argument, so the caller's name stays
    // unchanged.
    QString campo = p_strCampo;
    return strValorClave(campo);
}

}  // namespace messages
