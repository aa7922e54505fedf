/*
 * Prints one page of a layout as a data page, a listing sheet, an annex sheet or a test page, and
 * fills its properties from a layout row. The pre-printed background goes down first, then the
 * watermark, then the fields or rows on top. Work runs inside step wrappers, so one failed part
 * need not stop the next. Listing and annex printing consume the caller's collection from its
 * front, so what remains there is still to be printed.
 */
#include "printing/clsPagina.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "printing/ClsProcesadorImpresion.h"
#include "device/Printer.h"

namespace printing {

using common::pasoConAviso;
using common::pasoConValor;
using common::pasoSilencioso;

namespace {

// Where the watermark is drawn on every sheet, in twips.
constexpr struct {
    int x;
    int y;
} kPosicionesBorrador[] = {{0, 0}, {4000, 2000}, {4000, 7000}, {4000, 12000}};

const QString kTextoBorrador = QStringLiteral("Ejemplar no válido para su presentación.");

// Turns a wrong item type into a type mismatch error, so callers can dereference the result
// without a null check.
core::ColeccionPtr coleccion(const core::Variant &item) {
    auto c = item.as<core::Coleccion>();
    if (!c) core::raiseError(core::errnum::TypeMismatch);
    return c;
}

}  // namespace

QString clsPagina::strPropiedadesGrid() const {
    const QChar tab(u'\t');
    return strCodigo + tab + strDescripcion + tab + strFichero + tab +
           (booVital ? QStringLiteral("S") : QStringLiteral("N")) + tab + strTag;
}

// Positions count from 1: with 3 fields, 3 reads index 2, while 0 and 4 give an empty text.
QString clsPagina::strPropiedadesCampos(int32_t p_lngNum) const {
    if (p_lngNum < 1 || p_lngNum > static_cast<int32_t>(Campos.size())) return {};
    return Campos[static_cast<size_t>(p_lngNum - 1)]->strPropiedadesGrid();
}

void clsPagina::ImprimirPaginaPrueba() {
    pasoSilencioso([&] { ImprimirPreImpreso(); });
    for (const auto &campo : Campos) pasoSilencioso([&] { campo->ImprimirCampoPrueba(); });
}

// Forcing and the page's own vital mark are tested first, so neither reads the data. Otherwise the
// search ends at the first vital field whose trimmed value is not empty; a page with no vital
// field does not print.
bool clsPagina::booSeImprime(const core::Coleccion &p_Datos, bool p_booImprimirSiempre, const QString &p_strTitulo) {
    if (p_booImprimirSiempre || booVital) return true;
    // A value that cannot be judged does not keep the page from paper.
    return pasoConValor(p_strTitulo, true, [&] {
        for (const auto &campo : Campos)
            if (campo->booVital && !vb::Trim(campo->strValor(p_Datos)).isEmpty()) return true;
        return false;
    });
}

void clsPagina::ImprimirPag(const core::Coleccion &p_Datos, bool p_booImprimirSiempre) {
    const QString titulo = QStringLiteral("Imprimir Pagina");
    pasoConAviso(titulo, [&] {
        if (booSeImprime(p_Datos, p_booImprimirSiempre, titulo)) ImprimirPaginaCampos(p_Datos);
    });
}

// When the page decides not to print, p_DatosList keeps its rows, so the caller cannot take a
// shorter list for granted.
void clsPagina::ImprimirListado(const core::Coleccion &p_Datos, core::Coleccion &p_DatosList, int32_t p_lngMax) {
    const QString titulo = QStringLiteral("Imprimir listado");
    pasoConAviso(titulo, [&] {
        if (booSeImprime(p_Datos, false, titulo)) ImprimirPaginaListado(p_Datos, p_DatosList, p_lngMax);
    });
}

void clsPagina::ImprimirAnexo(core::Coleccion &p_Datos) {
    const QString titulo = QStringLiteral("Imprimir Anexo");
    pasoConAviso(titulo, [&] { ImprimirPreImpreso(); });
    // The front item is always the one printed, because Remove(1) moves the next one into its
    // place.
    while (p_Datos.Count() > 0) {
        pasoConAviso(titulo, [&] {
            clsCampoImpresion campo;
            campo.Pagina = this;
            campo.ImprimirAnexo(*coleccion(p_Datos.Item(1)));
        });
        // Removed even when it could not be printed, so the sheet ends.
        p_Datos.Remove(1);
    }
}

QString clsPagina::strRutaFichero() const {
    if (!Procesador) core::raiseError(core::errnum::ObjectNotSet);
    return Procesador->strRutaArchivo() + QStringLiteral("/") + strFichero;
}

void clsPagina::ImprimirPreImpreso() {
    pasoConAviso(QStringLiteral("Imprimir Preimpreso"), [&] {
        // The layout names a file inside the pictures folder, never a path.
        if (strFichero.isEmpty() || strFichero.contains(u'/') || strFichero.contains(u'\\') ||
            strFichero.contains(QLatin1String("..")))
            core::raiseError(core::errnum::BadFileName);
        const QString ruta = strRutaFichero();
        if (!device::currentPrinter().drawPicture(ruta, 0, 0)) core::raiseError(core::errnum::FileNotFound);
    });
    // Kept outside the step above, so a missing or refused picture does not cost the sheet its
    // watermark.
    ImprimirBorrador();
}

void clsPagina::ImprimirBorrador() {
    pasoSilencioso([&] {
        if (!Procesador) return;
        const QString ruta = vb::Trim(Procesador->strBorradorWMF());
        if (ruta.isEmpty()) return;
        device::Printer &impresora = device::currentPrinter();
        // Each position is a step of its own, so one failed drawing leaves the others to be tried.
        // The text that follows is printed only when a watermark file is configured.
        for (const auto &p : kPosicionesBorrador)
            pasoSilencioso([&] { impresora.drawPicture(ruta, p.x, p.y, device::PictureMode::And); });
        pasoSilencioso([&] {
            impresora.setPosition(0, 0);
            impresora.printText(kTextoBorrador);
        });
    });
}

void clsPagina::ImprimirPaginaCampos(const core::Coleccion &p_Datos) {
    pasoConAviso(QStringLiteral("Imprimir Página"), [&] {
        ImprimirPreImpreso();
        for (const auto &campo : Campos) campo->ImprimirCampo(p_Datos);
        // The sheet is ended last, once every field is on it; the listing and annex methods make
        // no such call themselves.
        if (Procesador) Procesador->NuevaPagina();
    });
}

void clsPagina::ImprimirPaginaListado(const core::Coleccion &p_Datos, core::Coleccion &p_DatosList, int32_t p_lngMax) {
    const QString titulo = QStringLiteral("Imprimir Página Listado");
    pasoConAviso(titulo, [&] {
        ImprimirPreImpreso();
        for (const auto &campo : Campos)
            if (!campo->booTabla) campo->ImprimirCampo(p_Datos);
        // The limit is fixed before the loop because the count shrinks with each removal. With 35
        // rows and a maximum of 20, rows 1 to 20 are printed and 15 stay for a later sheet; a
        // maximum of 0 or less prints none.
        const int32_t filas = std::min<int32_t>(p_lngMax, p_DatosList.Count());
        for (int32_t i = 1; i <= filas && p_DatosList.Count() > 0; ++i) {
            pasoConAviso(titulo, [&] {
                const auto fila = coleccion(p_DatosList.Item(1));
                // Item(1) is the data row, while i is its place on the sheet, which the table
                // fields receive.
                for (const auto &campo : Campos)
                    if (campo->booTabla) campo->ImprimirCampoListado(*fila, i);
            });
            p_DatosList.Remove(1);
        }
    });
}

void clsPagina::AgregarCampo(const std::shared_ptr<clsCampoImpresion> &p_Campo) {
    pasoConAviso(QStringLiteral("Agregar Campo"), [&] {
        if (!p_Campo) core::raiseError(core::errnum::ObjectNotSet);
        // The field is tied to its page before it is listed; the order of these calls becomes the
        // printing order.
        p_Campo->Pagina = this;
        Campos.push_back(p_Campo);
    });
}

void clsPagina::AsignarPropiedades(const core::Coleccion &p_Datos) {
    const QString titulo = QStringLiteral("Asignar Propiedades");
    // Trims and upper-cases a column, so a vital mark of " s " counts as "S". Each property has
    // its own step, so a bad column leaves just that property unchanged.
    auto texto = [&](int columna) { return vb::UCase(vb::Trim(p_Datos.Item(columna).toString())); };
    pasoConAviso(titulo, [&] { strCodigo = texto(2); });
    pasoConAviso(titulo, [&] { strDescripcion = vb::Trim(p_Datos.Item(3).toString()); });
    pasoConAviso(titulo, [&] { strFichero = texto(4); });
    pasoConAviso(titulo, [&] { strTag = texto(6); });
    pasoConAviso(titulo, [&] { booVital = texto(5) == QLatin1String("S"); });
}

}  // namespace printing
