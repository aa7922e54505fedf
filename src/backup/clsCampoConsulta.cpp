#include "backup/clsCampoConsulta.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "database/Engine.h"
#include "screens/KMG_STR.h"

#include <cmath>

namespace backup {

namespace {

const QString kTitulo = QStringLiteral("clsCampoConsulta.booCargar");

}  // namespace

bool clsCampoConsulta::booCargar(const core::Coleccion &p_Valores) {
    common::PasosConAviso paso(kTitulo);
    auto leer = [&](const char *columna, auto &&asignar) {
        paso([&] { asignar(p_Valores.Item(QString::fromLatin1(columna)).toString()); });
    };
    const bool cas = strIdioma == u"C";
    leer("CAMPO", [&](const QString &v) { strNombre = vb::UCase(vb::Trim(v)); });
    leer("TIPO", [&](const QString &v) { strTipo = vb::UCase(vb::Trim(v)); });
    leer("LONGITUD", [&](const QString &v) {
        const double n = vb::Val(v);
        lngLongitud = static_cast<int32_t>(std::nearbyint(n));
    });
    leer("ALINEACION", [&](const QString &v) { strAlinecion = vb::UCase(vb::Trim(v)); });
    leer(cas ? "DES_CAS" : "DES_EUS", [&](const QString &v) { strDescripcion = v; });
    strValorSeleccion.clear();
    leer(cas ? "TIT_CAS" : "TIT_EUS", [&](const QString &v) { strTitulo = v; });
    leer("VISIBLE", [&](const QString &v) { booVisible = vb::UCase(vb::Trim(v)) == u"S"; });
    return !paso.huboFallo();
}

int32_t clsCampoConsulta::lngColAlignment() const {
    if (strAlinecion == u"C") return 2;
    if (strAlinecion == u"D") return 1;
    return 0;
}

QString clsCampoConsulta::strCampoTabla() const { return strIdioma == u"C" ? strCampoTablaCas : strCampoTablaEus; }

QString clsCampoConsulta::strValorSQL() const {
    const QString valor = vb::Trim(strValorSeleccion);
    if (valor.isEmpty()) return QStringLiteral("NULL");
    // Only a plain number reaches the SQL text unquoted.
    if (strTipo == u"STR" || !database::isSqlNumber(valor)) return database::quoteText(valor);
    return valor;
}

QString clsCampoConsulta::strValorFormateado(const QString &p_strValor) const {
    using namespace screens::KMG_STR;
    if (lngLongitud < 0) return {};
    const short alineacion = strAlinecion == u"C" ? kCentro : strAlinecion == u"D" ? kDerecha : kIzquierda;
    return strJustificar(p_strValor, kTipoTexto, alineacion, lngLongitud);
}

}  // namespace backup
