// The print records of a declaration: the box values, the member states of
// the intra-community annex, the observation lines and the records built
// from the declaration's file image. Each builder collects into a list of
// its own and hands it over only when everything was built, so a failure
// leaves the caller's list as it was.

#include "corvane/lib/clsDeclaracion.h"

#include "common/FailureBox.h"
#include "common/FuncConversionYColecciones.h"
#include "common/KMG_FOR.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "corvane/lib/RegistroComun.h"
#include "corvane/lib/VarGlobal.h"
#include "files/clsProcesadorFicheros.h"
#include "objects/clsDefinicionObjeto.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"

#include <optional>

namespace corvane {

using core::Coleccion;
using core::Currency;
using core::Variant;
using namespace RegistroComun;

namespace {

const QString &kObjeto = objects::kDeclaracion;
// Longest observation line of an "R19".
constexpr int kLongitudLinea = 100;
// Decimals a percentage text can carry.
constexpr int kMaximoDecimales = 4;

struct ValoresPartida {
    QString strTipo;
    QStringList valores;  // after the record type and the box number
};

// A printed number that is not all zeros.
bool tieneCifraSignificativa(const QString &texto) {
    for (const QChar c : texto)
        if (c >= u'1' && c <= u'9') return true;
    return false;
}

// The box record of one property, or nothing when it prints no value.
std::optional<ValoresPartida> partida(const QString &propiedad, const Coleccion &valores) {
    objects::clsgestorObjetos &objetos = *VarGlobal::objGestorObjetos;
    const QString tipo = objetos.strTipoDato(kObjeto, propiedad);
    if (tipo == QLatin1String("TEXTO")) {
        const QString texto = strTexto(kObjeto, propiedad, valores);
        if (vb::Trim(texto).isEmpty()) return std::nullopt;
        return ValoresPartida{QStringLiteral("P00TX"), {texto}};
    }
    if (tipo == QLatin1String("FECHA")) {
        // The print module reads a date box year first ("YYYYMMDD"), as every
        // date of the data file is written; memory holds "DD-MM-YYYY".
        const auto definicion = objetos.Objetos->Item(kObjeto).as<objects::clsDefinicionObjeto>();
        if (!definicion) core::raiseError(core::errnum::TypeMismatch);
        const QString fecha = definicion->strValorFIC(propiedad, valores);
        if (vb::Trim(fecha).isEmpty()) return std::nullopt;
        return ValoresPartida{QStringLiteral("P00FE"), {fecha}};
    }
    if (tipo == QLatin1String("MARCA")) {
        const QString etiqueta = objetos.strTag(kObjeto, propiedad);
        QString marca = strTexto(kObjeto, propiedad, valores);
        if (etiqueta.contains(u'X'))
            marca = vb::Trim(marca) == QLatin1String("S") ? QStringLiteral("X") : QString();
        else if (etiqueta.contains(u'¿') && vb::Trim(marca) == QLatin1String("_"))
            marca.clear();
        if (vb::Trim(marca).isEmpty()) return std::nullopt;
        return ValoresPartida{QStringLiteral("P00MR"), {marca}};
    }
    if (tipo == QLatin1String("IMPORTE")) {
        // Sign and presence follow the printed digits: -0.004 prints nothing, not "-" "0".
        const Currency importe = curImporte(kObjeto, propiedad, valores);
        const Currency absoluto = importe.isNegative() ? -importe : importe;
        const QString digitos = common::KMG_FOR::strCurrencyVAL_FIC(absoluto, QStringLiteral("E"));
        if (!tieneCifraSignificativa(digitos)) return std::nullopt;
        return ValoresPartida{QStringLiteral("P00IM"),
                              {importe.isNegative() ? QStringLiteral("-") : QStringLiteral("+"), digitos}};
    }
    if (tipo == QLatin1String("PORCENTAJE")) {
        const int decimalesPropiedad = objetos.intDecimales(kObjeto, propiedad);
        const int decimales = qBound(0, decimalesPropiedad, kMaximoDecimales);
        const Currency valor = curImporte(kObjeto, propiedad, valores);
        // The printed text split at its decimal mark: "21.50" is "21" and "50".
        const QString texto = common::FuncConversionYColecciones::strMEM_FIC_Currency(valor, decimales);
        if (!tieneCifraSignificativa(texto)) return std::nullopt;
        const qsizetype punto = texto.indexOf(u'.');
        const QString entera = punto < 0 ? texto : texto.left(punto);
        const QString fraccion = punto < 0 ? QString() : texto.mid(punto + 1);
        return ValoresPartida{decimalesPropiedad == 2 ? QStringLiteral("P00P2") : QStringLiteral("P00P3"),
                              {entera, QStringLiteral("."), fraccion}};
    }
    return std::nullopt;  // "ENTERO", "REAL", "EPIGRAFE", "LOGICO", "CODIGO" ...
}

// The box records of the declaration, in property order.
bool RecuperarPartidas(const Coleccion &valores, Coleccion &registros) {
    objects::clsgestorObjetos &objetos = *VarGlobal::objGestorObjetos;
    files::clsProcesadorFicheros &ficheros = *VarGlobal::objProcesadorFicheros;
    Coleccion propiedades;
    objetos.ObtenerListaPropiedades(kObjeto, propiedades);
    for (const Variant &item : propiedades) {
        const QString propiedad = item.toString();
        const int32_t numero = objetos.lngPartida(kObjeto, propiedad);
        if (numero <= 0) continue;
        const std::optional<ValoresPartida> p = partida(propiedad, valores);
        if (!p) continue;
        Coleccion campos;
        campos.Add(p->strTipo);
        campos.Add(QString::number(numero));
        for (const QString &v : p->valores) campos.Add(v);
        if (!booAnexarRegistro(p->strTipo, ficheros.strCOL_FTO(p->strTipo, campos), registros,
                               QStringLiteral("Recuperar partidas")))
            return false;
    }
    return true;
}

// One "R18" per member state with an answer or a mark: always nine
// characters, a blank answer reading as not answered and a blank mark as "N".
void OtrasOperacionesIntracomunitarias(const Coleccion &valores, Coleccion &registros) {
    const auto marca = [&](const QString &propiedad, const QString &vacia) {
        const QString m = vb::UCase(vb::Trim(strTexto(kObjeto, propiedad, valores)));
        return m.isEmpty() ? vacia : m.left(1);
    };
    for (int n = 1; n <= 24; ++n) {
        const QString nn = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        const QString pais = QStringLiteral("G_PAIS_") + nn;
        const QString respuesta = marca(pais, QStringLiteral("_"));
        const QString destino = marca(pais + QStringLiteral("_DES"), QStringLiteral("N"));
        const QString revocacion = marca(pais + QStringLiteral("_REV"), QStringLiteral("N"));
        if (respuesta == QLatin1String("_") && destino == QLatin1String("N") && revocacion == QLatin1String("N"))
            continue;
        const QString limite = respuesta == QLatin1String("S")   ? QStringLiteral("SN")
                               : respuesta == QLatin1String("N") ? QStringLiteral("NS")
                                                                 : QStringLiteral("NN");
        registros.Add(QStringLiteral("R18") + nn + limite + destino + revocacion);
    }
}

// Adds a line of at most 100 characters; a longer one is cut at its last
// blank within the first 101 characters, or at 100 when it has none.
void AgregarLinea(const QString &linea, QStringList &lineas) {
    if (linea.size() <= kLongitudLinea) {
        lineas << linea;
        return;
    }
    const qsizetype blanco = linea.left(kLongitudLinea + 1).lastIndexOf(u' ');
    if (blanco >= 0) {
        AgregarLinea(vb::RTrim(linea.left(blanco + 1)), lineas);
        AgregarLinea(vb::LTrim(linea.mid(blanco + 1)), lineas);
    } else {
        AgregarLinea(linea.left(kLongitudLinea), lineas);
        AgregarLinea(linea.mid(kLongitudLinea), lineas);
    }
}

// Splits a text at CR, LF or CR LF (a screen's text box gives LF alone);
// every break ends a line, empty ones too, and a last line without a break
// counts when it is not empty.
QStringList DescomponerCadena(const QString &texto) {
    QStringList lineas;
    QString actual;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto[i];
        if (c == u'\n' && i > 0 && texto[i - 1] == u'\r') continue;  // CR LF: one break
        if (c == u'\r' || c == u'\n') {
            AgregarLinea(actual, lineas);
            actual.clear();
        } else {
            actual += c;
        }
    }
    if (!actual.isEmpty()) AgregarLinea(actual, lineas);
    return lineas;
}

void AgregarObservaciones(const Coleccion &valores, Coleccion &registros) {
    for (const QString &linea : DescomponerCadena(strTexto(kObjeto, QStringLiteral("OBSERVACIONES"), valores)))
        registros.Add(QStringLiteral("R19") + linea);
}

// Runs a builder into a list of its own and copies it into the caller's
// only when it succeeded; a run-time error is shown with the builder's title.
bool construir(const QString &titulo, Coleccion &destino, const std::function<bool(Coleccion &)> &builder) {
    Coleccion propios;
    if (!common::pasoConResultado(titulo, [&] { return builder(propios); })) return false;
    for (const Variant &registro : propios) destino.Add(registro);
    return true;
}

}  // namespace

bool clsDeclaracion::booMEM_IMP(const Coleccion &p_Datos, Coleccion &p_colRegistros, const QString &p_strTipoReg) {
    const QString titulo = QStringLiteral("MEM -> IMP (Declaracion)");
    return common::pasoConValor(titulo, false, [&] {
        if (p_strTipoReg == QLatin1String("PARTIDAS"))
            return construir(QStringLiteral("Cargar Partidas"), p_colRegistros,
                             [&](Coleccion &r) { return RecuperarPartidas(p_Datos, r); });
        if (p_strTipoReg == QLatin1String("R18"))
            return construir(QStringLiteral("OtrasOperacionesIntracomunitarias"), p_colRegistros, [&](Coleccion &r) {
                OtrasOperacionesIntracomunitarias(p_Datos, r);
                return true;
            });
        if (p_strTipoReg == QLatin1String("R19"))
            return construir(QStringLiteral("Observaciones"), p_colRegistros, [&](Coleccion &r) {
                AgregarObservaciones(p_Datos, r);
                return true;
            });
        return booRegistroDesdeImagen(kObjeto, p_Datos, p_strTipoReg, p_colRegistros, titulo);
    });
}

}  // namespace corvane
