/*
 * Splits definition lines through the file processor, reads numbers written with a decimal comma,
 * and lists printers from Qt unless setImpresoras has put a replacement in the shared Impresoras
 * object.
 */
#include "printing/FuncModuloImpresion.h"

#include "core/Vb.h"
#include "files/clsProcesadorFicheros.h"

#include <QPrinterInfo>

namespace printing::FuncModuloImpresion {

bool booDescomponerLinea(const QString &p_strLinea, core::Coleccion &p_Datos, const QString &p_strSeparador,
                         int16_t p_intCampos) {
    files::clsProcesadorFicheros procesador;
    return procesador.booFSP_COL(p_strLinea, p_Datos, p_strSeparador, p_intCampos);
}

bool booNumeroSistema(const QString &p_strTexto, double *p_dblValor) {
    QString texto = vb::Trim(p_strTexto);
    // Thousands separators are passed over wherever they stand, as the
    // system's conversion does; one decimal comma at most.
    texto.remove(u'.');
    if (texto.count(u',') > 1) return false;
    // Gives parseNumber a decimal point: "1.234,5" is "1234,5" by now and becomes "1234.5".
    texto.replace(u',', u'.');
    bool digito = false;
    for (QChar c : texto) digito = digito || c.isDigit();
    // Turns down texts such as "", "-" or "," before any conversion.
    if (!digito) return false;
    double valor = 0;
    if (!vb::parseNumber(texto, &valor)) return false;
    if (p_dblValor) *p_dblValor = valor;
    return true;
}

namespace {

const QString kImpresoraPDF = QStringLiteral("PDF");

Impresoras &impresoras() {
    // Built on first use, so it is ready for calls made while other statics are still being
    // initialised.
    static Impresoras actuales;
    return actuales;
}

}  // namespace

QStringList strImpresorasInstaladas() {
    if (impresoras().instaladas) return impresoras().instaladas();
    QStringList nombres = QPrinterInfo::availablePrinterNames();
    // The test ignores case, so a queue called "pdf" is not joined by a second entry.
    if (!nombres.contains(kImpresoraPDF, Qt::CaseInsensitive)) nombres.append(kImpresoraPDF);
    return nombres;
}

QString strImpresoraPredeterminada() {
    if (impresoras().predeterminada) return impresoras().predeterminada();
    return QPrinterInfo::defaultPrinterName();
}

void setImpresoras(Impresoras p_impresoras) { impresoras() = std::move(p_impresoras); }

}  // namespace printing::FuncModuloImpresion
