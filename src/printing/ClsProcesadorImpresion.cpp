/*
 * Keeps the pages of a layout file in m_Paginas and runs the print operations over them. booCargar
 * fills the collection, joining each field line to the page read last; a print operation then
 * finds its page through objPagina, lets it draw itself and, for annexes and listings, starts a
 * new sheet. Only the test print selects the printer and ends the document by itself: otherwise
 * booInicializarImpresora comes before the pages and FinalizarDocumento after them, which also
 * records whether the document failed.
 */
#include "printing/ClsProcesadorImpresion.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "files/TextFile.h"
#include "platform/MessageBoxes.h"
#include "printing/clsPagina.h"
#include "device/Printer.h"

namespace printing {

using common::pasoConAviso;
using common::pasoConValor;
using common::pasoSilencioso;

namespace {

// Columns of a layout line; those after the 16th are never read.
constexpr int16_t kColumnasLinea = 25;

// Keeps the print job's name while an operation prints under another.
class NombreDocumento {
public:
    // The printer is kept by address, so the destructor gives the name back to the same object
    // even if another printer becomes current.
    explicit NombreDocumento(const QString &p_strTitulo) {
        pasoSilencioso([&] {
            m_impresora = &device::currentPrinter();
            m_anterior = m_impresora->documentName();
            m_impresora->setDocumentName(p_strTitulo);
        });
    }
    ~NombreDocumento() {
        // Runs however the scope is left, early returns included. The pointer is null when no
        // current printer could be had, and then there is no name to give back.
        if (m_impresora) pasoSilencioso([&] { m_impresora->setDocumentName(m_anterior); });
    }

private:
    device::Printer *m_impresora = nullptr;
    QString m_anterior;
};

}  // namespace

ClsProcesadorImpresion::ClsProcesadorImpresion() = default;

ClsProcesadorImpresion::~ClsProcesadorImpresion() = default;

// ---- printer ------------------------------------------------------------------

bool ClsProcesadorImpresion::booSeleccionarImpresora() {
    return pasoConValor(QStringLiteral("Error Impresora"), false, [&] {
        const QStringList impresoras = device::installedPrinters();
        if (impresoras.isEmpty()) return false;
        if (m_strImpresora.isEmpty()) return true;
        const QString buscada = vb::UCase(vb::Trim(m_strImpresora));
        for (const QString &nombre : impresoras)
            if (vb::UCase(vb::Trim(nombre)) == buscada) {
                // The installed spelling is selected, not the one typed: " hp laser" finds "HP
                // Laser". A refused selection raises, and the step then answers its fallback,
                // False.
                if (!device::selectPrinter(nombre)) core::raiseError(core::errnum::InvalidCall);
                break;
            }
        return true;
    });
}

bool ClsProcesadorImpresion::booInicializarImpresora() {
    if (!booSeleccionarImpresora()) return false;
    // Selection has to come first, as these settings go to whatever printer is current. The step's
    // result is not used: a failed setting still answers True.
    pasoConAviso(QStringLiteral("Inicializar Impresora"), [&] {
        AjustarPagina();
        device::currentPrinter().setOrientation(m_lngOrientacion);
    });
    return true;
}

void ClsProcesadorImpresion::AjustarPagina() {
    pasoSilencioso([&] {
        device::Printer &impresora = device::currentPrinter();
        impresora.setFontTransparent(true);
        impresora.setBold(false);
        impresora.setBackgroundTransparent(true);
    });
}

void ClsProcesadorImpresion::NuevaPagina() {
    pasoSilencioso([&] { device::currentPrinter().newPage(); });
    AjustarPagina();
}

void ClsProcesadorImpresion::TerminarDocumento() {
    pasoSilencioso([&] {
        device::Printer &impresora = device::currentPrinter();
        impresora.endDocument();
        // Read after endDocument, so that a failure met while closing the document is included.
        m_falloUltimoDocumento = impresora.lastFailure();
    });
}

void ClsProcesadorImpresion::FinalizarDocumento() { TerminarDocumento(); }

// ---- printing -----------------------------------------------------------------

std::shared_ptr<clsPagina> ClsProcesadorImpresion::objPagina(const QString &p_strPagina,
                                                             const QString &p_strTitulo) const {
    // An unknown code and an item that is no clsPagina end in the same handler, which shows the
    // failure, then the code, and answers null. Callers must test the result before using it.
    try {
        auto pagina = m_Paginas.Item(p_strPagina).as<clsPagina>();
        if (!pagina) core::raiseError(core::errnum::ObjectNotSet);
        return pagina;
    } catch (const std::exception &e) {
        common::showFailureBox(e, p_strTitulo);
        platform::informationBox(
            QStringLiteral("No se encuentra la página cuyo código es '") + p_strPagina + QStringLiteral("'"), {});
        return nullptr;
    }
}

void ClsProcesadorImpresion::ImprimirDePrueba(const QString &p_strPagina) {
    pasoConAviso(QStringLiteral("Impresion de prueba"), [&] {
        const auto pagina = objPagina(p_strPagina, QStringLiteral("Impresion de prueba"));
        if (!pagina || !booInicializarImpresora()) return;
        pagina->ImprimirPaginaPrueba();
        TerminarDocumento();
    });
}

void ClsProcesadorImpresion::COL_ImprimirAnexo(core::Coleccion &p_Datos, const QString &p_strPagina) {
    const QString titulo = QStringLiteral("Imprimir Documento");
    pasoConAviso(titulo, [&] {
        const auto pagina = objPagina(p_strPagina, titulo);
        // Leaves before the page break, so an unknown code gives no blank sheet and keeps p_Datos.
        if (!pagina) return;
        pagina->ImprimirAnexo(p_Datos);
        NuevaPagina();
    });
}

void ClsProcesadorImpresion::ImprimirPagina(const core::Coleccion &p_Datos, const QString &p_strPagina,
                                            const QString &p_strTitulo, bool p_booImprimirSiempre) {
    pasoSilencioso([&] {
        // The object needs a name of its own: a temporary would be destroyed at the end of this
        // statement and the page would print under the old job name.
        const NombreDocumento nombre(m_strNombreDocumento.isEmpty() ? p_strTitulo : m_strNombreDocumento);
        MAC_ImprimirPagina(p_Datos, p_strPagina, p_booImprimirSiempre);
    });
}

void ClsProcesadorImpresion::MAC_ImprimirPagina(const core::Coleccion &p_Datos, const QString &p_strPagina,
                                                bool p_booImprimirSiempre) {
    const QString titulo = QStringLiteral("Imprimir Documento");
    pasoConAviso(titulo, [&] {
        const auto pagina = objPagina(p_strPagina, titulo);
        if (pagina) pagina->ImprimirPag(p_Datos, p_booImprimirSiempre);
    });
}

void ClsProcesadorImpresion::MAC_ImprimirListado(const core::Coleccion &p_Datos, core::Coleccion &p_DatosLista,
                                                 const QString &p_strPagina, int32_t p_lngMax,
                                                 const QString &p_strTitulo) {
    const QString titulo = QStringLiteral("Imprimir Documento");
    const NombreDocumento nombre(m_strNombreDocumento.isEmpty() ? p_strTitulo : m_strNombreDocumento);
    pasoConAviso(titulo, [&] {
        const auto pagina = objPagina(p_strPagina, titulo);
        if (!pagina) return;
        // Rows per sheet below 1 is the caller's fault: nothing prints and
        // the rows stay.
        if (p_lngMax == 0) core::raiseError(core::errnum::DivisionByZero);
        if (p_lngMax < 0) core::raiseError(core::errnum::InvalidCall);
        // Counted once, before the loop: each sheet takes its rows off p_DatosLista, and a bound
        // worked out again from the shrinking list would stop too early.
        const int64_t filas = p_DatosLista.Count();
        // Rounds up: 45 rows at 20 a sheet give (45 + 19) / 20 = 3 sheets, 40 rows give 59 / 20 =
        // 2, and an empty list gives 19 / 20 = 0, so nothing prints. 64 bits keep the sum from
        // overflowing when p_lngMax is near the 32-bit limit.
        const int64_t hojas = (filas + p_lngMax - 1) / p_lngMax;
        for (int64_t hoja = 1; hoja <= hojas; ++hoja) {
            pagina->ImprimirListado(p_Datos, p_DatosLista, p_lngMax);
            NuevaPagina();
        }
    });
}

// ---- properties ----------------------------------------------------------------

void ClsProcesadorImpresion::strImpresora(const QString &p_strValor) { m_strImpresora = vb::Trim(p_strValor); }

void ClsProcesadorImpresion::TipoLetra(const QString &p_strValor) { m_strTipoLetra = vb::Trim(p_strValor); }

// The fallback differs from the starting value: an untouched processor answers COURIER NEW, one
// whose font was set to blanks answers COURIER.
QString ClsProcesadorImpresion::strTipoLetra() const {
    return m_strTipoLetra.isEmpty() ? QStringLiteral("COURIER") : m_strTipoLetra;
}

void ClsProcesadorImpresion::TamañoLetra(const QString &p_strValor) {
    if (p_strValor.isEmpty()) {
        m_dblTamañoLetra = 0;
        return;
    }
    // The conversion comes before the assignment, so when it raises the old size stands. A text of
    // blanks is not empty and takes this way too.
    pasoSilencioso([&] { m_dblTamañoLetra = core::Variant(p_strValor).toDouble(); });
}

void ClsProcesadorImpresion::Copias(const QString &p_strValor) {
    if (p_strValor.isEmpty()) {
        m_lngCopias = 0;
        return;
    }
    pasoSilencioso([&] { m_lngCopias = core::Variant(p_strValor).toLong(); });
}

void ClsProcesadorImpresion::strRutaArchivo(const QString &p_strValor) { m_strRutaArchivo = vb::Trim(p_strValor); }

// ---- inspection ----------------------------------------------------------------

int32_t ClsProcesadorImpresion::lngNumPaginas() const { return m_Paginas.Count(); }

int32_t ClsProcesadorImpresion::lngNumCampos(const QString &p_strCodigo) const {
    // Find gives null for an unknown code, so the count is then 0 and no box is shown.
    const core::Variant *item = m_Paginas.Find(p_strCodigo);
    const auto pagina = item ? item->as<clsPagina>() : nullptr;
    return pagina ? static_cast<int32_t>(pagina->Campos.size()) : 0;
}

QString ClsProcesadorImpresion::strPaginaGrid(int16_t p_intPagina) const {
    return pasoConValor(QStringLiteral("Grid Página"), {}, [&] {
        const auto pagina = m_Paginas.Item(static_cast<int>(p_intPagina)).as<clsPagina>();
        return pagina ? pagina->strPropiedadesGrid() : QString();
    });
}

QString ClsProcesadorImpresion::strCamposGrid(const QString &p_strPagina, int32_t p_lngNumCampo) const {
    return pasoConValor(QStringLiteral("Grid Campos"), {}, [&] {
        const auto pagina = m_Paginas.Item(p_strPagina).as<clsPagina>();
        return pagina ? pagina->strPropiedadesCampos(p_lngNumCampo) : QString();
    });
}

QString ClsProcesadorImpresion::strCodigoPagina(int16_t p_intPagina) const {
    // The range is tested here because Item is called outside any guarded step: 0 or a number past
    // the last page answers an empty text.
    if (p_intPagina < 1 || p_intPagina > m_Paginas.Count()) return {};
    const auto pagina = m_Paginas.Item(static_cast<int>(p_intPagina)).as<clsPagina>();
    return pagina ? pagina->strCodigo : QString();
}

// ---- loading ------------------------------------------------------------------

bool ClsProcesadorImpresion::booCargar(const QString &p_strFichero) {
    const QString titulo = QStringLiteral("Carga del procesador de impresión");
    bool ok = true;
    // Two results are needed: cargado turns False when something raises, ok when a field names
    // another page, which shows its own box and leaves the loop without raising.
    const bool cargado = pasoConAviso(titulo, [&] {
        // Emptied before the file is read, so a file that cannot be read leaves no pages loaded.
        m_Paginas.Clear();
        const QStringList lineas = files::detail::readAnsiLines(p_strFichero);
        for (const QString &linea : lineas) {
            core::Coleccion columnas;
            if (!m_objDivisor.booDescomponerRegistro(linea, columnas, m_strSeparadorFicheroCarga, kColumnasLinea))
                core::raiseError(core::errnum::InvalidCall);
            const QString tipo = vb::UCase(vb::Trim(columnas.Item(1).toString()));
            if (tipo == QLatin1String("P")) {
                auto pagina = std::make_shared<clsPagina>();
                pagina->AsignarPropiedades(columnas);
                // A plain pointer back to this object, through which the fields find the font; a
                // page must not print after its processor is gone.
                pagina->Procesador = this;
                m_Paginas.Add(core::Variant(pagina), pagina->strCodigo);
            } else if (tipo == QLatin1String("C")) {
                // A field before any page line: there is no page to take.
                const auto pagina = m_Paginas.Item(m_Paginas.Count()).as<clsPagina>();
                if (!pagina) core::raiseError(core::errnum::ObjectNotSet);
                auto campo = std::make_shared<clsCampoImpresion>();
                campo->AsignarPropiedades(columnas);
                // AsignarPropiedades has trimmed the field's page code and put it in upper case;
                // the comparison itself is exact. Only the last page read is tried, so a layout
                // must list fields right after their page.
                if (campo->strPagina != pagina->strCodigo) {
                    platform::showBox(QStringLiteral("El Campo tiene codigo del tipo no coincidente '") +
                                      campo->strDescripcion + QStringLiteral(" a la Pagina'"));
                    ok = false;
                    break;
                }
                pagina->AgregarCampo(campo);
            }
        }
    });
    return cargado && ok;
}

}  // namespace printing
