/*
 * Holds the print options as two lists, keys and values, paired by position, and moves four of
 * them between memory and one section of an INI file. CargarINI and GrabarINI go through
 * setStrValor and strValor, so the keys given to the constructor must include "LOC", "INT", "ADM"
 * and "IMP", or a box appears for each one missing.
 */
#include "common/OpcionesImpresion.h"

#include "common/B_Utilidades_Comun.h"
#include "platform/MessageBoxes.h"

namespace common {

namespace ini = OpcionesImpresionINI;
namespace utl = B_Utilidades_Comun;

namespace {
const QString kLOC = QStringLiteral("LOC");
const QString kINT = QStringLiteral("INT");
const QString kADM = QStringLiteral("ADM");
const QString kIMP = QStringLiteral("IMP");
}  // namespace

OpcionesImpresion::OpcionesImpresion(QStringList claves, QStringList valores)
    : m_claves(std::move(claves)), m_valores(std::move(valores)) {
    // Cuts the values or pads them with empty texts, so that an index found in m_claves is valid
    // in m_valores too.
    m_valores.resize(m_claves.size());
}

QString OpcionesImpresion::strValor(const QString &p_strClave) const {
    // The match is exact, including case, and the first of two equal keys wins.
    const qsizetype i = m_claves.indexOf(p_strClave);
    if (i >= 0) return m_valores[i];
    platform::informationBox(QStringLiteral("No existe la clave: ") + p_strClave, QStringLiteral("Get Parametros"));
    return {};
}

void OpcionesImpresion::setStrValor(const QString &p_strClave, const QString &p_strValor) {
    const qsizetype i = m_claves.indexOf(p_strClave);
    if (i >= 0)
        m_valores[i] = p_strValor;
    else
        platform::informationBox(
            QStringLiteral("Intentaba insertar una Clave ") + p_strClave + QStringLiteral(" incorrecta"),
            QStringLiteral("Let Parametro"));
}

void OpcionesImpresion::CargarINI() {
    auto leer = [](const QString &entrada, const QString &defecto) {
        return utl::strLeerINI(ini::kCarpeta, ini::kFichero, ini::kSeccion, entrada, defecto);
    };
    setStrValor(kLOC, leer(ini::kLocalidad, QString()));
    setStrValor(kINT, leer(ini::kInteresado, QStringLiteral("1")));
    setStrValor(kADM, leer(ini::kAdministracion, QStringLiteral("1")));
    setStrValor(kIMP, leer(ini::kImpresora, QString()));
}

bool OpcionesImpresion::GrabarINI() const {
    bool escritos = true;
    auto escribir = [&](const QString &entrada, const QString &valor) {
        // The write stands left of &&, so it is still tried after an earlier one has failed; the
        // other way round, the first failure would skip the rest.
        escritos = utl::EscribirINI(ini::kCarpeta, ini::kFichero, ini::kSeccion, entrada, valor) && escritos;
    };
    escribir(ini::kLocalidad, strValor(kLOC));
    escribir(ini::kInteresado, strValor(kINT));
    escribir(ini::kAdministracion, strValor(kADM));
    escribir(ini::kImpresora, strValor(kIMP));
    return escritos;
}

bool OpcionesImpresion::booAceptar(const std::function<void()> &p_tomarControles,
                                   const std::function<bool()> &p_booValidar) {
    // Both functions must be set, since calling an empty std::function throws. This one runs
    // before the validation, and what it changed is not undone when that refuses.
    p_tomarControles();
    if (!p_booValidar()) return false;
    // Options that could not be kept have been told: the window stays.
    return GrabarINI();
}

}  // namespace common
