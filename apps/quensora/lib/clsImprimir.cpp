/*
 * Turns raw values of the declaration's data set into the texts and marks the sheets show, and
 * writes them back to the same set. booObtenerValoresImpresion drives the chain of steps; strLeer
 * and Escribir carry the values by object and property name through clsGestorObjetos. Dates and
 * quotas replace their own source, so the chain has to run once on a set still in stored form. The
 * closing day and month are cut from a date that an earlier step has formatted, so that order must
 * stay. One recorded failure makes the result false.
 */
#include "clsImprimir.h"

#include "FuncGenerales.h"

#include "common/FailureBox.h"
#include "core/Variant.h"
#include "core/VbError.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "printing/clsGestorMensajes.h"

#include <functional>

namespace quensora {

using core::Coleccion;
using core::Variant;

namespace {

using objects::kDeclaracion;
using objects::kDeclarante;
using objects::kOtrosDatos;
using objects::kRepresentante;

// The numeric value of a text, 0 when it has none.
double numero(const QString &texto) {
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok ? v : 0.0;
}

}  // namespace

Coleccion &clsImprimir::objeto(const QString &p_strObjeto) {
    // A null colDatos and an entry that is not a collection end alike, in VB error 424, so callers
    // get a usable reference or an exception.
    const auto valores = colDatos ? colDatos->Item(p_strObjeto).as<Coleccion>() : nullptr;
    if (!valores) throw core::VbError(424);
    return *valores;
}

QString clsImprimir::strLeer(const QString &p_strObjeto, const QString &p_strPropiedad, const Coleccion &p_Objeto) {
    Variant v = QString();
    clsGestorObjetos->RecuperarValor(p_strObjeto, p_strPropiedad, v, p_Objeto);
    return v.toString();
}

void clsImprimir::Escribir(const QString &p_strObjeto, const QString &p_strPropiedad, Variant p_valor,
                           Coleccion &p_Objeto) {
    clsGestorObjetos->AsignarValor(p_strObjeto, p_strPropiedad, p_valor, p_Objeto);
}

void clsImprimir::FormatearFecha(const QString &p_strObjeto, const QString &p_strPropiedad, Coleccion *p_Objeto) {
    common::pasoConAviso(QStringLiteral("Formatear Fecha"), [&] {
        // Rows of a repeated group come in through p_Objeto, because objeto() looks up names
        // directly in colDatos. Without it the object of that name is changed.
        Coleccion &valores = p_Objeto ? *p_Objeto : objeto(p_strObjeto);
        const QString f = strLeer(p_strObjeto, p_strPropiedad, valores);
        if (f.trimmed().isEmpty()) return;
        // The stored form is YYYYMMDD: "20240315" becomes "15/03/2024". The result overwrites the
        // source, so a second pass would cut the already formatted text at the wrong places.
        Escribir(p_strObjeto, p_strPropiedad, f.mid(6, 2) + u'/' + f.mid(4, 2) + u'/' + f.left(4), valores);
    });
}

void clsImprimir::ComponerDomicilio(const QString &p_strTipoVia, const QString &p_strVia, const QString &p_strDomicilio,
                                    const QString &p_strObjeto) {
    common::pasoConAviso(QStringLiteral("Componer Domicilio"), [&] {
        QString tipo = strLeer(p_strObjeto, p_strTipoVia);
        const QString via = strLeer(p_strObjeto, p_strVia);
        // The slash belongs to the street type and appears only with one: "CL" and "MAYOR" give
        // "CL/MAYOR", no type gives "MAYOR". A blank street name empties the address even when a
        // type is present.
        tipo = tipo.trimmed().isEmpty() ? QString() : tipo + u'/';
        Escribir(p_strObjeto, p_strDomicilio, via.trimmed().isEmpty() ? QString() : tipo.trimmed() + via.trimmed());
    });
}

void clsImprimir::DividirCuota(const QString &p_strObjeto, Coleccion &p_Fila) {
    Variant cuota = core::Currency();
    clsGestorObjetos->RecuperarValor(p_strObjeto, QStringLiteral("CUOTA_PAR"), cuota, p_Fila);
    const core::Currency c = cuota.toCurrency();
    if (c == core::Currency()) return;
    int64_t divisor = 1;
    // The divisor is ten to the number of decimals of CUOTA_PAR, at most 10^9. With 2 decimals it
    // is 100, and a scaled value of 12345678 becomes 123456, the integer division dropping the
    // remainder. With 0 decimals the quota keeps its value. The row is overwritten, so a second
    // call would divide again.
    for (int i = clsGestorObjetos->intDecimales(p_strObjeto, QStringLiteral("CUOTA_PAR"));
         i > 0 && divisor < 1000000000; --i)
        divisor *= 10;
    Escribir(p_strObjeto, QStringLiteral("CUOTA_PAR"), core::Currency::fromScaled(c.scaled() / divisor), p_Fila);
}

void clsImprimir::MarcarSiNo(const QString &p_strObjeto, const QString &p_strPropiedad, Coleccion &p_Fila) {
    const QString companera =
        FuncGenerales::strCompaneraSiNo(p_strPropiedad, strLeer(p_strObjeto, p_strPropiedad, p_Fila).trimmed());
    // strCompaneraSiNo names the property that takes the X for this answer. An empty name means
    // the answer selects neither, and both boxes are blanked.
    if (!companera.isEmpty()) {
        Escribir(p_strObjeto, companera, QStringLiteral("X"), p_Fila);
    } else {
        Escribir(p_strObjeto, p_strPropiedad + QStringLiteral("_SI"), QString(), p_Fila);
        Escribir(p_strObjeto, p_strPropiedad + QStringLiteral("_NO"), QString(), p_Fila);
    }
}

bool clsImprimir::booObtenerValoresImpresion() {
    common::PasosConAviso paso(QStringLiteral("booObtenerValoresImpresion"));
    paso([&] {
        const QString d = strLeer(kDeclaracion, QStringLiteral("FIRMA_DIA"));
        QString m = strLeer(kDeclaracion, QStringLiteral("FIRMA_MES"));
        const QString a = strLeer(kDeclaracion, QStringLiteral("FIRMA_ANO"));
        const QString l = strLeer(kDeclaracion, QStringLiteral("FIRMA_LOC"));
        const int mes = static_cast<int>(numero(m));
        // Month names are consecutive messages from 137, so month 3 reads message 139 in the print
        // language. A month that does not read as a number keeps its own text.
        if (mes != 0) m = clsGestorMensajes->strMensaje(QString::number(136 + mes), QStringLiteral("MEN"), strIdioma);
        // The signature line is written whole or emptied: day and year must be non-zero numbers
        // and the month not blank. The place is not part of the test.
        const bool completa = numero(d) != 0 && !m.trimmed().isEmpty() && numero(a) != 0;
        Escribir(kDeclaracion, QStringLiteral("FIRMA_FEC"), completa ? l + u' ' + d + u' ' + m + u' ' + a : QString());
    });
    paso([&] {
        ComponerDomicilio(QStringLiteral("SIG"), QStringLiteral("VIA"), QStringLiteral("DOMI"), kDeclarante);
        ComponerDomicilio(QStringLiteral("SIG"), QStringLiteral("VIA"), QStringLiteral("DOMI"), kRepresentante);
        ComponerDomicilio(QStringLiteral("PFTE_SIG"), QStringLiteral("PFTE_VIA"), QStringLiteral("PFTE_DOMI"),
                          kOtrosDatos);
        ComponerDomicilio(QStringLiteral("PJTE_SIG"), QStringLiteral("PJTE_VIA"), QStringLiteral("PJTE_DOMI"),
                          kOtrosDatos);
    });
    paso([&] {
        const QString tel = strLeer(kDeclarante, QStringLiteral("TEL"));
        // A telephone stored as zeros counts as not given and prints blank.
        Escribir(kDeclarante, QStringLiteral("TEL"), numero(tel) == 0 ? QString() : tel);
    });
    paso([&] {
        Variant codigo = int32_t(0);
        clsGestorObjetos->RecuperarValor(kDeclaracion, QStringLiteral("ACT_PPAL_COD"), codigo, objeto(kDeclaracion));
        // Going through a number drops leading zeros. A code whose first digit is then 4 is
        // printed as "000000".
        QString texto = QString::number(codigo.toLong());
        if (texto.startsWith(u'4')) texto = QStringLiteral("000000");
        Escribir(kDeclaracion, QStringLiteral("ACT_PPAL_PAN"), texto);
    });
    paso([&] {
        for (const char *fecha :
             {"INI_FECHA", "CESE_FECHA", "MOD_FECHA", "IVA_FECHA_INI_ES", "LIM_A30_FECHA", "FECHA_CIERRE"})
            FormatearFecha(kDeclaracion, QString::fromLatin1(fecha));
    });
    paso([&] {
        QString cierre = strLeer(kDeclaracion, QStringLiteral("FECHA_CIERRE"));
        // FECHA_CIERRE is already DD/MM/YYYY here, so its first five characters are day and month:
        // "31/12/2024" gives "31/12", turned round to "12/31" for Basque. An empty date leaves
        // DIAMES_CIERRE as it was.
        if (cierre.size() <= 5) return;
        cierre = cierre.left(5);
        if (strIdioma.trimmed().toUpper() == QStringLiteral("E")) cierre = cierre.right(2) + u'/' + cierre.left(2);
        Escribir(QStringLiteral("OTROS"), QStringLiteral("DIAMES_CIERRE"), cierre);
    });
    paso([&] { FormatearFecha(kDeclaracion, QStringLiteral("FECHA_ROI")); });
    auto filas = [&](const char *clave, const std::function<void(Coleccion &)> &accion) {
        const QString k = QString::fromLatin1(clave);
        // A declaration without this group is normal and no failure. Positions in the collection
        // count from 1, and entries that are not collections are passed over.
        if (!FuncGenerales::booExisteElemento(*colDatos, k)) return;
        const auto grupo = colDatos->Item(k).as<Coleccion>();
        for (int i = 1; i <= grupo->Count(); ++i)
            if (const auto fila = grupo->Item(i).as<Coleccion>()) accion(*fila);
    };
    paso([&] {
        filas("COLECCION_ACTIVIDADES", [&](Coleccion &fila) {
            FormatearFecha(QStringLiteral("ACTIVIDAD"), QStringLiteral("AE_INIACT_FECHA"), &fila);
        });
    });
    paso([&] { Escribir(kDeclarante, QStringLiteral("NIF_ENT"), strLeer(kDeclarante, QStringLiteral("NIF"))); });
    paso([&] {
        // The letter picks one of three boxes; any other value writes none of them.
        const QString tipo = strLeer(kDeclarante, QStringLiteral("TIPO_ENTIDAD")).toUpper();
        if (tipo == QStringLiteral("C"))
            Escribir(kDeclaracion, QStringLiteral("ENT_COM_BIE"), QStringLiteral("X"));
        else if (tipo == QStringLiteral("S"))
            Escribir(kDeclaracion, QStringLiteral("ENT_SOC_CIV"), QStringLiteral("X"));
        else if (tipo == QStringLiteral("O"))
            Escribir(kDeclaracion, QStringLiteral("ENT_OTRAS"), QStringLiteral("X"));
    });
    paso([&] { filas("COLECCION_SOCIOS", [&](Coleccion &fila) { DividirCuota(QStringLiteral("SOCIO"), fila); }); });
    paso([&] {
        filas("COLECCION_PARTICIPES", [&](Coleccion &fila) {
            MarcarSiNo(QStringLiteral("PARTICIPE"), QStringLiteral("EJER_EFEC"), fila);
            DividirCuota(QStringLiteral("PARTICIPE"), fila);
            MarcarSiNo(QStringLiteral("PARTICIPE"), QStringLiteral("PFC_IRPF"), fila);
        });
    });
    return !paso.huboFallo();
}

}  // namespace quensora
