#include "screens/clsInterfazPantalla.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "objects/clsgestorObjetos.h"
#include "platform/MessageBoxes.h"
#include "screens/B_Controles.h"
#include "screens/clsFormato.h"
#include "screens/clsGestorPantallas.h"
#include "conversions/FuncConversionYColecciones.h"

#include <optional>

namespace screens {

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
namespace conv = conversions::FuncConversionYColecciones;

namespace {

const QString kTituloTransferencia = QStringLiteral("Transferencia");

// One binding row of INTERFACES_PAN, read by position.
struct Vinculo {
    QString objeto, propiedad, control, tipoControl, formato, alineacion;
    int32_t indice = -1;

    explicit Vinculo(const Variant &item) {
        const ColeccionPtr row = item.as<Coleccion>();
        if (!row) core::raiseError(core::errnum::TypeMismatch);
        objeto = row->Item(2).toString();
        propiedad = row->Item(3).toString();
        control = row->Item(4).toString();
        indice = Variant(vb::Val(row->Item(5).toString())).toLong();
        tipoControl = row->Item(6).toString();
        formato = row->Item(7).toString();
        alineacion = row->Item(8).toString();
    }
};

// The value of the property in the data set's object value; raises when the
// object is not in the data set or its property is not in the object value.
Variant valorDelDatoSet(Coleccion &datos, const QString &objeto, const QString &propiedad) {
    const ColeccionPtr valores = datos.Item(objeto).as<Coleccion>();
    if (!valores) core::raiseError(core::errnum::TypeMismatch);
    return valores->Item(propiedad);
}

// The conversions answer a typed number that its memory type cannot hold
// (beyond 32 bits, beyond the currency range) with their own box and 0, or,
// for an amount, with only its decimals. Read with the conversion's own
// rules, such a number has whole digits that the value lacks; a negative
// number where the format allows no sign becomes 0 by rule and is not one.
bool booNumeroFueraDeRango(const QString &texto, const QString &tipoMemoria, const clsFormato &f,
                           const Variant &valor) {
    const QString tipo = vb::UCase(vb::Trim(tipoMemoria));
    if (tipo == u"LNG" && valor.type() == core::VarType::Long) {
        const double leido = vb::Val(texto);
        if (!f.booSigno && leido < 0) return false;
        return valor.toLong() == 0 && vb::roundHalfEven(leido) != 0;
    }
    if (tipo == u"CUR" && valor.type() == core::VarType::Currency) {
        QString signo, enteros, decimales;
        conv::SepararNumeroEnPartes(f.booPuntoComa ? conv::strPuntoAComa(texto) : texto, conv::strSeparadorDecimal(),
                                    signo, enteros, decimales, 4);
        if (!f.booSigno && signo == u"-") return false;
        while (enteros.size() > 1 && enteros.startsWith(u'0')) enteros.remove(0, 1);
        const QString maximo = QString::number(core::Currency::max().integerPart());
        const bool demasiadosEnteros =
            enteros.size() > maximo.size() || (enteros.size() == maximo.size() && enteros > maximo);
        return demasiadosEnteros || (valor.toCurrency().isZero() && enteros != u"0");
    }
    return false;
}

QString textoPantalla(const Variant &valor, const clsFormato &f) {
    return conv::strMEM_PAN(valor, f.lngLongitud, f.lngDecimales, f.booMostrarCero, f.strFormatoGenerico == u"CODIGO",
                            f.booSeparadoresMiles, f.strFormatoGenerico, f.booCerosIZQ, f.booCerosDER);
}

}  // namespace

// One binding as read for the rows of a cache, with the binding row it was
// read from.
struct clsInterfazPantalla::VinculoFijo {
    const core::Objeto *fila;
    Vinculo v;
    clsFormato f;
};

clsInterfazPantalla::CacheFilas::CacheFilas() = default;
clsInterfazPantalla::CacheFilas::~CacheFilas() = default;

void clsInterfazPantalla::FormatoEfectivo(const QString &p_strObjeto, const QString &p_strPropiedad,
                                          const QString &p_strFormato, objects::clsgestorObjetos &p_GestorObjetos,
                                          clsFormato &p_Fto) {
    // The object manager is asked only what the format leaves open, in this
    // order: a property it does not define shows one box per question.
    auto longitud = [&] { return p_GestorObjetos.lngNumero(p_strObjeto, p_strPropiedad); };
    auto decimales = [&] { return p_GestorObjetos.intDecimales(p_strObjeto, p_strPropiedad); };
    if (vb::Trim(p_strFormato).isEmpty()) {
        p_Fto.lngLongitud = longitud();
        p_Fto.lngDecimales = decimales();
        return;
    }
    if (!GestorPantallas) core::raiseError(core::errnum::ObjectNotSet);
    GestorPantallas->CopiarFormato(p_strFormato, p_Fto);
    const bool numero = p_Fto.strFormatoGenerico == u"NUMERO";
    if (p_Fto.lngDecimales == 0) p_Fto.lngDecimales = decimales();
    if (p_Fto.lngLongitud == 0) p_Fto.lngLongitud = longitud() + (numero && p_Fto.lngDecimales > 0 ? 1 : 0);
    p_Fto.lngNumeroMaximoDigitos = numero || p_Fto.strFormatoGenerico == u"IMPORTE" ? longitud() : 0;
}

bool clsInterfazPantalla::Transferir(Modo modo, QWidget *p_Form, Coleccion *p_Valores,
                                     objects::clsgestorObjetos &p_GestorObjetos, const QString &p_strIdioma,
                                     QString *p_strLinea, Coleccion *p_colValoresListado, CacheFilas *p_Cache) {
    const bool conFormulario = modo == Modo::Inicializar || modo == Modo::MemPan || modo == Modo::PanMem;
    bool fallo = false;
    if (p_strLinea) p_strLinea->clear();
    // A step that fails shows its box, marks the binding and the transfer
    // goes on.
    common::PasosConAviso pasos(kTituloTransferencia);
    auto paso = [&](bool &marcado, auto &&step) {
        if (!pasos(step)) marcado = true;
    };
    for (int i = 1; i <= Controles->Count(); ++i) {
        bool marcado = false;
        const Vinculo *v = nullptr;
        const clsFormato *fijado = nullptr;
        std::unique_ptr<VinculoFijo> *hueco = nullptr;
        if (p_Cache) {
            if (p_Cache->vinculos.size() < size_t(i)) p_Cache->vinculos.resize(size_t(i));
            hueco = &p_Cache->vinculos[size_t(i - 1)];
            // Kept only while the binding at this position is the same row.
            if (*hueco && (*hueco)->fila == Controles->Item(i).object().get()) {
                v = &(*hueco)->v;
                fijado = &(*hueco)->f;
            }
        }
        std::optional<Vinculo> leido;
        clsFormato propio;
        if (!v) {
            const uint64_t cajas = platform::boxesShown();
            paso(marcado, [&] { v = &leido.emplace(Controles->Item(i)); });
            if (!marcado)
                paso(marcado, [&] { FormatoEfectivo(v->objeto, v->propiedad, v->formato, p_GestorObjetos, propio); });
            if (hueco && !marcado && platform::boxesShown() == cajas)
                *hueco = std::make_unique<VinculoFijo>(VinculoFijo{Controles->Item(i).object().get(), *leido, propio});
        }
        const clsFormato &f = fijado ? *fijado : propio;
        QObject *control = nullptr;
        if (!marcado && conFormulario &&
            !B_Controles::AsignarControl(p_Form, v->control, v->indice, v->tipoControl, control)) {
            fallo = true;
            marcado = true;
        }
        switch (modo) {
        case Modo::Inicializar:
            if (marcado) break;
            paso(marcado, [&] {
                B_Controles::InicializarControl(
                    control, v->tipoControl, v->alineacion, f.strFormatoGenerico, f.booSigno, f.booMayusculas,
                    f.lngLongitud, p_GestorObjetos.strDescripcion(v->objeto, v->propiedad, p_strIdioma), f.lngDecimales,
                    f.lngNumeroMaximoDigitos, f.booCualquierCaracter, f.booAlfabeticos, f.booDigitos, f.booEspacios,
                    f.strOtrosCaracteres, f.strProhibidos);
            });
            break;
        case Modo::PanMem:
            if (marcado) break;
            paso(marcado, [&] {
                QString texto;
                B_Controles::RecuperarValorControl(control, v->tipoControl, texto);
                const QString tipoMemoria = p_GestorObjetos.strTipoMemoria(v->objeto, v->propiedad);
                const Variant valor = conv::varPAN_MEM(texto, tipoMemoria, f.lngLongitud, f.lngDecimales,
                                                       f.strFormatoGenerico, f.booPuntoComa, f.booSigno);
                // The conversion has shown why; the object value keeps what
                // it held rather than a number the user did not type.
                if (booNumeroFueraDeRango(texto, tipoMemoria, f, valor)) {
                    fallo = true;
                    return;
                }
                const ColeccionPtr objeto = p_Valores->Item(v->objeto).as<Coleccion>();
                if (!objeto) core::raiseError(core::errnum::TypeMismatch);
                // A value the object manager refuses (it shows why) leaves the
                // object value as it was: the transfer has failed.
                if (!p_GestorObjetos.booAsignarValor(v->objeto, v->propiedad, valor, *objeto)) fallo = true;
            });
            break;
        case Modo::MemPan:
        case Modo::Grid:
        case Modo::Lista: {
            // A value that cannot be read shows as the empty text, so a grid
            // line keeps one field per binding.
            if (modo == Modo::MemPan && marcado) break;
            QString texto;
            if (!marcado)
                paso(marcado, [&] { texto = textoPantalla(valorDelDatoSet(*p_Valores, v->objeto, v->propiedad), f); });
            if (modo == Modo::MemPan) {
                if (!marcado) paso(marcado, [&] { B_Controles::AsignarValorControl(control, v->tipoControl, texto); });
            } else if (modo == Modo::Grid) {
                if (i > 1) *p_strLinea += QChar(9);
                *p_strLinea += texto;
            } else if (p_colValoresListado) {
                p_colValoresListado->Add(texto);
            }
            break;
        }
        }
    }
    return !fallo && !pasos.huboFallo();
}

QString clsInterfazPantalla::strMEM_GRID(Coleccion &p_Valores, objects::clsgestorObjetos &p_GestorObjetos,
                                         clsGestorPantallas *, const QString &p_strIdioma) {
    QString linea;
    Transferir(Modo::Grid, nullptr, &p_Valores, p_GestorObjetos, p_strIdioma, &linea, nullptr);
    return linea;
}

QString clsInterfazPantalla::strMEM_GRID(Coleccion &p_Valores, objects::clsgestorObjetos &p_GestorObjetos,
                                         clsGestorPantallas *, const QString &p_strIdioma, CacheFilas &p_Cache) {
    QString linea;
    Transferir(Modo::Grid, nullptr, &p_Valores, p_GestorObjetos, p_strIdioma, &linea, nullptr, &p_Cache);
    return linea;
}

void clsInterfazPantalla::MEM_LIST(Coleccion &p_Valores, objects::clsgestorObjetos &p_GestorObjetos,
                                   clsGestorPantallas *, const QString &p_strIdioma, Coleccion *p_colValoresListado) {
    if (!p_colValoresListado) return;
    Transferir(Modo::Lista, nullptr, &p_Valores, p_GestorObjetos, p_strIdioma, nullptr, p_colValoresListado);
}

bool clsInterfazPantalla::booPAN_INI(QWidget *p_Form, objects::clsgestorObjetos &p_GestorObjetos,
                                     const QString &p_strIdioma) {
    return Transferir(Modo::Inicializar, p_Form, nullptr, p_GestorObjetos, p_strIdioma, nullptr, nullptr);
}

bool clsInterfazPantalla::booMEM_PAN(QWidget *p_Form, Coleccion &p_Valores, objects::clsgestorObjetos &p_GestorObjetos,
                                     const QString &p_strIdioma) {
    return Transferir(Modo::MemPan, p_Form, &p_Valores, p_GestorObjetos, p_strIdioma, nullptr, nullptr);
}

bool clsInterfazPantalla::booPAN_MEM(QWidget *p_Form, Coleccion &p_Valores, objects::clsgestorObjetos &p_GestorObjetos,
                                     const QString &p_strIdioma) {
    return Transferir(Modo::PanMem, p_Form, &p_Valores, p_GestorObjetos, p_strIdioma, nullptr, nullptr);
}

bool clsInterfazPantalla::booObtenerControl(QWidget *p_Form, const QString &p_strObjeto, const QString &p_strPropiedad,
                                            QObject *&p_Control) {
    std::optional<Vinculo> v;
    if (!common::pasoConAviso(QStringLiteral("Obtener Control"), [&] {
            if (!GestorPantallas) core::raiseError(core::errnum::ObjectNotSet);
            v.emplace(Controles->Item(GestorPantallas->strClaveCampoInterfaz(p_strObjeto, p_strPropiedad)));
        }))
        return false;
    return B_Controles::AsignarControl(p_Form, v->control, v->indice, v->tipoControl, p_Control);
}

}  // namespace screens
