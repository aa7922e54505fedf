/*
 * Prints the paper forms by marking the data set for a kind of copy, gathering its values page by
 * page and handing them to the print processor. Form 036 makes a document of each copy, walking
 * the sheets through booImprimirHojasModelo036; form 037 puts its pages into a single document.
 * The copy marks live in the shared OTROS object, so they must be set before values are gathered.
 * Administration copies come first, because the taxpayer's marks empty the barcode pictures and
 * nothing here restores them. Taxpayer copies are skipped once something has failed.
 */
#include "clsImprimir.h"

#include "FuncGenerales.h"
#include "clsGrupos.h"
#include "common/FailureBox.h"
#include "common/KMG_FIC.h"
#include "core/Currency.h"
#include "core/Variant.h"
#include "core/VbError.h"
#include "objects/NombresObjetos.h"
#include "objects/clsgestorObjetos.h"
#include "printing/ClsProcesadorImpresion.h"
#include "printing/clsGestorMensajes.h"
#include "printing/clsGestorParametros.h"
#include "printing/clsGestorProgreso.h"

namespace quensora {

using core::Coleccion;
using core::Variant;

namespace {

// Simple sheets print without a condition, Condicional depends on a value of the declaration,
// Anexo goes through clsGrupos, and Ninguna stands for a number that is no sheet.
enum class Hoja { Ninguna, Simple, Condicional, Anexo };

// What sheet n (Basque n + 20) of form 036 is.
Hoja clase(int16_t p_intHoja) {
    const int n = p_intHoja > 20 ? p_intHoja - 20 : p_intHoja;
    // Valid numbers are 1 to 11 and 21 to 31; the gap from 12 to 20 has to be refused here. Sheet
    // 26 becomes n = 6 and is an annex like sheet 6, and 28 becomes 8, the conditional one.
    if (p_intHoja < 1 || p_intHoja > 31 || (p_intHoja > 11 && p_intHoja < 21)) return Hoja::Ninguna;
    if (n == 6 || n == 7 || n == 9 || n == 11) return Hoja::Anexo;
    if (n == 8) return Hoja::Condicional;
    return Hoja::Simple;
}

}  // namespace

bool clsImprimir::booVasco() const { return strIdioma.trimmed().toUpper() == QLatin1String("E"); }

QString clsImprimir::strMensaje(const char *p_strCodigo) const {
    return clsGestorMensajes->strMensaje(QString::fromLatin1(p_strCodigo), QStringLiteral("MEN"), strIdioma);
}

void clsImprimir::CopiasParametro(int16_t &p_intAdm, int16_t &p_intInt) const {
    p_intInt = Variant(clsGestorParametros->strParametro(QStringLiteral("COP_INT"))).toInteger();
    p_intAdm = Variant(clsGestorParametros->strParametro(QStringLiteral("COP_ADM"))).toInteger();
}

void clsImprimir::AsignarOtros(const char *p_strPropiedad, const QString &p_strValor) {
    const auto otros = colDatos->Item(QStringLiteral("OTROS")).as<Coleccion>();
    // Without an OTROS collection the marks have nowhere to go, so this raises an error that the
    // caller's step records.
    if (!otros) core::raiseError(core::errnum::TypeMismatch);
    Variant valor(p_strValor);
    clsGestorObjetos->AsignarValor(QStringLiteral("OTROS"), QString::fromLatin1(p_strPropiedad), valor, *otros);
}

void clsImprimir::PonerEjemplarAdministracion() { AsignarOtros("EJEMPLAR", strMensaje("380")); }

// The taxpayer's copies carry no barcode, and a note in its place.
void clsImprimir::PonerEjemplarInteresado() {
    AsignarOtros("EJEMPLAR", strMensaje("381"));
    // These values are emptied in the data set itself, not in a copy, so an administration copy
    // printed afterwards would lack its barcode too.
    AsignarOtros("PDF_BMP_01", QString());
    AsignarOtros("PDF_BMP_02", QString());
    AsignarOtros("NO_ETIQUETA", strMensaje("160"));
}

bool clsImprimir::booImprimirPagina(const QString &p_strPagina, const QString &p_strTitulo) {
    Coleccion valores;
    // Values are gathered anew for this page, which lets it pick up the current copy marks. True
    // means the page was handed over; whether the document could be produced shows in
    // booFinalizarDocumento.
    if (!FuncGenerales::booObtenerMAC_IMP_Datos(*clsGestorObjetos, *colDatos, valores)) return false;
    clsProcesadorImpresion->ImprimirPagina(valores, p_strPagina, p_strTitulo, false);
    return true;
}

// Ends the print document; False when the document could not be produced.
bool clsImprimir::booFinalizarDocumento() {
    clsProcesadorImpresion->FinalizarDocumento();
    if (!clsProcesadorImpresion->booFalloUltimoDocumento()) return true;
    // The first cause is kept, so later failures do not hide where the trouble began. It is not
    // reset here, so a reused object still holds the earlier cause.
    if (m_falloImpresora.cause == device::PrintFailure::Cause::None)
        m_falloImpresora = clsProcesadorImpresion->falloUltimoDocumento();
    return false;
}

void clsImprimir::SumarProgreso(int p_intPuntos) {
    // The progress display is optional; printing works without one.
    if (!clsGestorProgreso) return;
    clsGestorProgreso->curProgreso(clsGestorProgreso->curProgreso() + core::Currency::fromDouble(p_intPuntos));
}

bool clsImprimir::booImprimirDeclaracion036() {
    common::PasosConAviso paso(QStringLiteral("Imprimir Declaración"));
    bool fallo = false;  // a sheet or a document that failed without an error
    auto huboFallo = [&] { return fallo || paso.huboFallo(); };
    int16_t adm = 0, interesado = 0;
    paso([&] { CopiasParametro(adm, interesado); });
    const int16_t primera = booVasco() ? 21 : 1;
    const int16_t ultima = booVasco() ? 31 : 11;
    // A failed copy does not keep the next copies of its kind from being tried.
    auto copia = [&](bool administracion) {
        const bool ejemplar = paso([&] {
            if (administracion)
                PonerEjemplarAdministracion();
            else
                PonerEjemplarInteresado();
        });
        // If the copy could not be marked, no document is started and there is none to end.
        if (!ejemplar) return;
        paso([&] {
            clsProcesadorImpresion->booInicializarImpresora();
            for (int16_t hoja = primera; hoja <= ultima; ++hoja)
                if (!booImprimirHojasModelo036(hoja, administracion)) {
                    // The first failed sheet gives up the rest of this copy, but control still
                    // reaches the step below that ends its document.
                    fallo = true;
                    break;
                }
        });
        // Every copy is a document of its own, ended also after a failure.
        paso([&] {
            if (!booFinalizarDocumento()) fallo = true;
        });
    };
    // If the copy counts could not be read, nothing is printed. The 15 points are added once for
    // the whole kind, whatever the number of copies.
    if (!huboFallo()) {
        for (int16_t i = 1; i <= adm; ++i) copia(true);
        paso([&] { SumarProgreso(15); });
    }
    // Failures are looked at between the two kinds, not between copies: with 2 administration
    // copies and the first one failing, the second is still tried, but no taxpayer copy is.
    if (!huboFallo()) {
        for (int16_t i = 1; i <= interesado; ++i) copia(false);
        paso([&] { SumarProgreso(15); });
    }
    return !huboFallo();
}

bool clsImprimir::booImprimirHojasModelo036(int16_t p_intNumHoja, bool p_booAdministracion) {
    return common::pasoConValor(QStringLiteral("booImprimirHojasModelo036"), false, [&] {
        // Two digits are needed for the page name and for clsGrupos: sheet 6 gives "06" and page
        // "3606", sheet 26 gives page "3626".
        const QString numero = QStringLiteral("%1").arg(p_intNumHoja, 2, 10, QChar(u'0'));
        const QString pagina = QStringLiteral("36") + numero;
        const QString titulo = strMensaje(p_booAdministracion ? "203" : "202");
        switch (clase(p_intNumHoja)) {
        case Hoja::Simple: return booImprimirPagina(pagina, titulo);
        case Hoja::Condicional: {
            Variant valor = QString();
            clsGestorObjetos->RecuperarValor(objects::kDeclaracion, QStringLiteral("SOL_REG_EXP"), valor,
                                             *colDatos->Item(objects::kDeclaracion).as<Coleccion>());
            // A blank SOL_REG_EXP means the sheet does not apply. It is left out and counts as
            // success, so the copy goes on with the next sheet.
            return valor.toString().trimmed().isEmpty() || booImprimirPagina(pagina, titulo);
        }
        case Hoja::Anexo: {
            clsGrupos grupos;
            grupos.strPagina = numero;
            grupos.strFicheroDefImp =
                common::KMG_FIC::strComponerRuta(strCarpetaPrograma, QStringLiteral("_PRN/DEF_IMP.TXT"));
            grupos.strCarpetaPrograma = strCarpetaPrograma;
            grupos.colDatos = colDatos;
            grupos.clsGestorImpresion = clsProcesadorImpresion;
            grupos.clsGestorObjetos = clsGestorObjetos;
            // A sheet whose annex pages failed is not a printed sheet.
            return grupos.Imprimir_Anexos();
        }
        // A number outside the form prints nothing and is not a failure.
        case Hoja::Ninguna: return true;
        }
        return true;
    });
}

bool clsImprimir::booImprimirDeclaracion037() {
    common::PasosConAviso paso(QStringLiteral("Imprimir Declaración 037"));
    bool fallo = false;  // a page or the document that failed without an error
    auto huboFallo = [&] { return fallo || paso.huboFallo(); };
    const QString pagina = booVasco() ? QStringLiteral("3710") : QStringLiteral("3701");
    int16_t adm = 0, interesado = 0;
    paso([&] { CopiasParametro(adm, interesado); });
    // Every copy goes into one document, named after the copies it holds
    // rather than after its first page.
    paso([&] {
        QString nombre;
        // One copy of each kind gives message 205, administration alone 201, a single taxpayer
        // copy message 200 with "1" added, and three of them 206. With no copies the name stays
        // empty.
        if (adm > 0 && interesado > 0)
            nombre = strMensaje("205");
        else if (adm > 0)
            nombre = strMensaje("201");
        else if (interesado == 1)
            nombre = strMensaje("200") + u'1';
        else if (interesado > 1)
            nombre = strMensaje("206");
        clsProcesadorImpresion->strNombreDocumento(nombre);
    });
    if (!huboFallo() && adm > 0)
        paso([&] {
            PonerEjemplarAdministracion();
            if (!booImprimirPagina(pagina, strMensaje("201"))) fallo = true;
        });
    if (!huboFallo() && interesado > 0)
        paso([&] {
            const QString titulo = strMensaje("200");
            PonerEjemplarInteresado();
            Coleccion valores;
            // No taxpayer copy is printed from values that could not be gathered.
            if (!FuncGenerales::booObtenerMAC_IMP_Datos(*clsGestorObjetos, *colDatos, valores)) {
                fallo = true;
                return;
            }
            for (int16_t i = 1; i <= interesado; ++i)
                clsProcesadorImpresion->ImprimirPagina(valores, pagina, titulo + QString::number(i), false);
        });
    // Runs after a failure as well, so that pages already handed over do not stay in an open
    // document.
    paso([&] {
        if (!booFinalizarDocumento()) fallo = true;
    });
    // The name is cleared only after the document has ended; left in place, it would carry over to
    // the next document printed with this processor.
    clsProcesadorImpresion->strNombreDocumento(QString());
    return !huboFallo();
}

}  // namespace quensora
