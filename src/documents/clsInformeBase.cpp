/*
 * Prints a paged listing or a free text on the current printer, with a heading and a footer on
 * each page. Columns, heading lines and data must be in place before Inicializar, which sets the
 * orientation, measures how many lines fit and then runs LanzarTexto or LanzarInforme. The footer
 * shows the page total, so both first count pages in a dry pass, PaginasTexto or PaginasInforme.
 * Those passes must break pages exactly where the print loops do. They share m_intLineasPagina and
 * m_intPaginas.
 */
#include "documents/clsInformeBase.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "documents/B_Utilidades_Comun.h"
#include "documents/CorteTexto.h"
#include "documents/FInformes.h"
#include "device/Printer.h"
#include "screens/KMG_IMP.h"

#include <QDate>
#include <cmath>

namespace documents {

using common::pasoConAviso;
using common::pasoSilencioso;

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
namespace utl = B_Utilidades_Comun;

namespace {

void linea(bool negrita, const QString &texto, int puntos) { screens::KMG_IMP::ImprimirCadena(negrita, texto, puntos); }

// The height of a line in the face the listings print in.
double altura(int puntos, bool negrita) {
    // Measuring changes the printer's font and does not restore it, so later printing must set its
    // own.
    device::Printer &p = device::currentPrinter();
    p.setFontSize(puntos);
    p.setFontName(QStringLiteral("Courier new"));
    p.setBold(negrita);
    return p.textHeight(QStringLiteral("["));
}

}  // namespace

// The values are positional and follow the field order of Geometria. Any Orientacion other than 2
// gets the second set.
clsInformeBase::Geometria clsInformeBase::geometria() const {
    if (Orientacion == 2) return {40, 130, 10500, 10800, 125};
    return {65, 100, 15500, 15800, 80};
}

// The order of the calls matters: ImprimirFila pairs the first column with a row's first value,
// and so on.
void clsInformeBase::AddCol(const QString &p_strTitulo, int16_t p_intAncho, int32_t p_Alin, int32_t p_Tipo,
                            int32_t p_Alin_Tit, bool p_booTotal) {
    utl::AnadirColumna(m_Columnas, p_strTitulo, p_intAncho, p_Alin, p_Tipo, p_Alin_Tit, p_booTotal);
}

void clsInformeBase::AddLineaCabecera() { FInformes::NuevaLineaCabecera(m_Cabecera); }

void clsInformeBase::AddItemCabecera(const QString &p_strValor, int16_t p_intTama) {
    FInformes::NuevoItemCabecera(m_Cabecera, p_strValor, p_intTama);
}

// Estimates how many lines the text takes; empty text gives 0. p_intAncho must be above zero,
// because with 0 a text holding a line break would never get shorter.
int32_t clsInformeBase::CalcularNumLineas(const QString &p_strTexto, int p_intAncho) {
    int32_t lineas = 0;
    pasoConAviso(QStringLiteral("Calcular nºlíneas"), [&] {
        QString resto = p_strTexto;
        while (!resto.isEmpty()) {
            const qsizetype p = resto.indexOf(QChar(13)) + 1;
            if (p == 0) {
                // The last stretch without a break: 250 characters at width 100 give 2.5, which
                // rounds to the even 2, plus 1 makes 3 lines.
                lineas += static_cast<int32_t>(vb::roundHalfEven(double(resto.size()) / p_intAncho)) + 1;
                break;
            }
            ++lineas;
            // p is the 1-based place of the carriage return, so mid(p + 1) skips it and the line
            // feed after it. When the break lies beyond the width, one full line is taken off
            // instead.
            resto = p < p_intAncho ? resto.mid(p + 1) : resto.mid(p_intAncho);
        }
    });
    return lineas;
}

int16_t clsInformeBase::lineasQueCaben() const {
    const Geometria g = geometria();
    double cabecera = 0, cuerpo = 0;
    pasoSilencioso([&] {
        // These heights must match what ImprimirCabecera prints; a line added to the heading there
        // has to be added here too.
        const double h9 = altura(9, true), h9n = altura(9, false);
        cabecera = 3 * h9 + altura(16, true) + altura(12, true) + 2 * h9 * m_Cabecera.Count();
        cabecera += ModoTexto ? 2 * h9 : 3 * h9 + altura(8, true) + h9;
        // Set last, so a failed measurement leaves it at 0 and the fixed line count of the
        // geometry is used below.
        cuerpo = std::max(h9, h9n);
    });
    if (cuerpo <= 0) return static_cast<int16_t>(g.lineas);
    // Rounds down so that no line crosses the footer rule: 13000 units of room with lines of 210
    // give 61.9, hence 61, before the limits of 1 and g.lineas apply.
    const int caben = static_cast<int>(std::floor((g.reglaY - cabecera) / cuerpo));
    return static_cast<int16_t>(std::clamp(caben, 1, g.lineas));
}

void clsInformeBase::Inicializar() {
    device::Printer *printer = nullptr;
    const bool preparada = pasoConAviso(QStringLiteral("Inicializar Informe"), [&] {
        printer = &device::currentPrinter();
        printer->setOrientation(Orientacion);
    });
    if (!preparada) return;
    // Read before anything prints, since printing can open a document. It decides at the end
    // between closing a document of its own and only turning the page of one that was already
    // open.
    const bool documentoPropio = !printer->documentOpen();
    pasoConAviso(QStringLiteral("Inicializar Informe"), [&] { m_intLineasPagina = lineasQueCaben(); });
    if (ModoTexto)
        LanzarTexto();
    else
        LanzarInforme();
    // Whatever follows starts on a sheet of its own.
    pasoSilencioso([&] {
        if (documentoPropio)
            printer->endDocument();
        else
            printer->newPage();
    });
}

void clsInformeBase::ImprimirCabecera() {
    pasoConAviso(QStringLiteral("Imprimir Cabecera"), [&] {
        FInformes::SaltarLineas(1);
        linea(true, strTitulo, 16);
        FInformes::SaltarLineas(1);
        linea(true, strSubTitulo, 12);
        FInformes::SaltarLineas(1);
        for (const Variant &l : m_Cabecera) {
            QString texto;
            for (const Variant &i : *l.as<Coleccion>()) {
                const ColeccionPtr item = i.as<Coleccion>();
                texto +=
                    utl::strJustificar(item->Item("VAL").toString(), item->Item("TAM").toInteger(), utl::kIzquierda) +
                    u' ';
            }
            linea(true, texto, 9);
            FInformes::SaltarLineas(1);
        }
        // This return leaves only the step. A text has no columns, so its heading ends with the
        // underline.
        if (ModoTexto) {
            FInformes::ImprimirSubrayado();
            FInformes::SaltarLineas(1);
            return;
        }
        FInformes::SaltarLineas(2);
        QString titulos;
        for (const Variant &c : m_Columnas) {
            const ColeccionPtr columna = c.as<Coleccion>();
            titulos += utl::strJustificar(columna->Item("TITULO").toString(), columna->Item("ANCHO").toInteger(),
                                          columna->Item("ALINTIT").toLong()) +
                       u' ';
        }
        // Titles use the same 8 points, column widths and separating space as the rows in
        // ImprimirFila; changing one side alone would break the alignment.
        linea(true, titulos, 8);
        FInformes::ImprimirSubrayado();
    });
}

void clsInformeBase::ImprimirPie(int p_intPagina, int p_intTotal) {
    pasoSilencioso([&] {
        const Geometria g = geometria();
        device::Printer &p = device::currentPrinter();
        p.setFontSize(9);
        p.setFontName(QStringLiteral("Courier new"));
        p.setBold(false);
        p.setFontTransparent(true);
        p.setBackgroundTransparent(true);
        // The printer may settle on another face than the one requested, so the name is read back
        // and Courier requested instead.
        if (!vb::UCase(vb::Trim(p.fontName())).startsWith(QLatin1String("COURIER NEW")))
            p.setFontName(QStringLiteral("Courier"));
        p.setPosition(100, g.reglaY);
        p.printText(QString(FInformes::longitudRegla(), u'_'));
        // A strLineaPie of its own replaces the whole default footer, page numbers included. The
        // Basque form needs the full "EUS" here, not the "E" that the document titles compare
        // with.
        QString texto = strLineaPie;
        if (texto.isEmpty()) {
            const bool euskera = strIdioma == u"EUS";
            texto =
                QDate::currentDate().toString(euskera ? QStringLiteral("yyyy/MM/dd") : QStringLiteral("dd/MM/yyyy")) +
                vb::Space(g.blancos) + (euskera ? QStringLiteral("Orr. ") : QStringLiteral("Pág. ")) +
                QString::number(p_intPagina) + QStringLiteral(" / ") + QString::number(p_intTotal);
        }
        p.setPosition(100, g.pieY);
        p.printText(texto);
    });
}

// Prints nothing itself: it takes the next line off p_strResto and returns it. Both the dry pass
// and the print loop use it, which keeps their line cuts equal.
QString clsInformeBase::ImprimirLineaTexto(QString &p_strResto, int p_intAncho) {
    if (!CorteTexto::booTieneSalto(p_strResto) && p_strResto.size() <= p_intAncho) {
        QString linea = p_strResto;
        p_strResto.clear();
        return linea;
    }
    return CorteTexto::strSiguienteLinea(p_strResto, p_intAncho);
}

int16_t clsInformeBase::PaginasTexto(int16_t p_intLineas, int p_intAncho) const {
    // The loop of LanzarTexto without its printing.
    int paginas = 1, n = 0;
    QString resto = m_Texto;
    bool ultima = false;
    while (!resto.isEmpty()) {
        if (n >= p_intLineas) {
            n = 0;
            ++paginas;
        }
        ImprimirLineaTexto(resto, p_intAncho);
        if (ultima) break;
        if (!CorteTexto::booTieneSalto(resto) && resto.size() <= p_intAncho) ultima = true;
        ++n;
    }
    return static_cast<int16_t>(std::min(paginas, 32767));
}

void clsInformeBase::LanzarTexto() {
    const QString title = QStringLiteral("Lanzar Texto");
    ImprimirCabecera();
    const int ancho = geometria().ancho;
    int pagina = 1, n = 0;
    pasoConAviso(title, [&] {
        // Counted before the loop because the first footer already needs the total.
        m_intPaginas = PaginasTexto(m_intLineasPagina, ancho);
        QString resto = m_Texto;
        bool ultima = false;
        while (!resto.isEmpty()) {
            if (n >= m_intLineasPagina) {
                ImprimirPie(pagina, m_intPaginas);
                device::currentPrinter().newPage();
                ImprimirCabecera();
                n = 0;
                ++pagina;
            }
            const QString texto = ImprimirLineaTexto(resto, ancho);
            // The line has already left resto, so a failure while printing it costs that line only
            // and the loop still advances.
            pasoSilencioso([&] { linea(false, texto, 9); });
            if (ultima) break;
            if (!CorteTexto::booTieneSalto(resto) && resto.size() <= ancho) ultima = true;
            ++n;
        }
    });
    // A separate step, with pagina and n declared outside, so the last page gets its footer even
    // if the loop above failed.
    pasoConAviso(title, [&] {
        FInformes::SaltarLineas(m_intLineasPagina - n - 2);
        ImprimirPie(pagina, m_intPaginas);
    });
}

// A row takes 2 lines and the totals 4. At 60 lines a page, 28 rows reach 56 and the totals still
// fit; 30 rows reach 60, so the totals add a page. m_Datos must not be null, which LanzarInforme
// checks first.
int16_t clsInformeBase::PaginasInforme(int16_t p_intLineas) const {
    int paginas = 1, n = 0;
    for (int i = 0; i < m_Datos->Count(); ++i) {
        if (n >= p_intLineas) {
            n = 0;
            ++paginas;
        }
        n += 2;
    }
    if (n + 4 > p_intLineas) ++paginas;
    return static_cast<int16_t>(std::min(paginas, 32767));
}

void clsInformeBase::ImprimirFila(const Coleccion &p_colFila) {
    pasoSilencioso([&] {
        QString texto;
        for (int i = 1; i <= m_Columnas.Count(); ++i) {
            const ColeccionPtr columna = m_Columnas.Item(i).as<Coleccion>();
            // A row shorter than the column list prints blanks for the missing values; values
            // beyond the last column are ignored.
            const Variant valor = i <= p_colFila.Count() ? p_colFila.Item(i) : Variant();
            texto += utl::strJustificar(utl::strFormatearValor(columna->Item("TIPO").toLong(), valor),
                                        columna->Item("ANCHO").toInteger(), columna->Item("ALIN").toLong()) +
                     u' ';
            // Running totals are kept in the column's own TOT entry, so they carry on across pages
            // until ImprimirTotales receives the columns. Text values go through Val before they
            // are added.
            if (columna->Item("TOTCOL").toBool()) {
                const core::Currency suma =
                    valor.isString() ? core::Currency::fromDouble(vb::Val(*valor.stringPtr())) : valor.toCurrency();
                columna->Set(QStringLiteral("TOT"), Variant(columna->Item("TOT").toCurrency() + suma));
            }
        }
        linea(false, texto, 8);
        FInformes::ImprimirSeparadores();
    });
}

void clsInformeBase::LanzarInforme() {
    const QString title = QStringLiteral("Lanzar Informe");
    int filas = 0;
    pasoConAviso(title, [&] { filas = m_Datos ? m_Datos->Count() : 0; });
    // A report without rows prints nothing at all.
    if (filas == 0) return;
    ImprimirCabecera();
    int pagina = 1, n = 0;
    pasoConAviso(title, [&] {
        m_intPaginas = PaginasInforme(m_intLineasPagina);
        for (const Variant &fila : *m_Datos) {
            if (n >= m_intLineasPagina) {
                ImprimirPie(pagina, m_intPaginas);
                device::currentPrinter().newPage();
                ImprimirCabecera();
                n = 0;
                ++pagina;
            }
            // An entry that is not a collection prints nothing but still counts 2 lines, just as
            // PaginasInforme counts it.
            if (const ColeccionPtr valores = fila.as<Coleccion>()) ImprimirFila(*valores);
            n += 2;
        }
        // The totals stay above the footer: without room they open a page.
        if (n + 4 > m_intLineasPagina) {
            ImprimirPie(pagina, m_intPaginas);
            device::currentPrinter().newPage();
            ImprimirCabecera();
            n = 0;
            ++pagina;
        }
        FInformes::ImprimirTotales(m_Columnas, Pos_Total, Literal_Total);
        // Counts the totals block before the remaining lines are skipped; the footer itself is
        // placed by position, not by this skip.
        n += 4;
        FInformes::SaltarLineas(m_intLineasPagina - n - 2);
        ImprimirPie(pagina, m_intPaginas);
    });
}

}  // namespace documents
