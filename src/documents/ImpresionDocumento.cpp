/*
 * Prints a document in as many copies as asked, driven by a table that gives the pages and texts
 * of its kind. Imprimir prepares the print values once, checks pages and printer, and then loops
 * over copies and pages. For each page CargarListado cuts the texts into rows and rests; the rests
 * are first counted, because the page states the number, and printed after it. Count and print
 * share PrepararHojas, which keeps them equal. The print values serve all copies, while rows and
 * rests are made anew for each page. The work relies on the global object manager and print
 * processor, which Imprimir checks first.
 */
#include "documents/ImpresionDocumento.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "documents/CorteTexto.h"
#include "documents/KMG_FOR.h"
#include "documents/PRINCIPAL.h"
#include "documents/VARGLOBAL.h"
#include "documents/clsDocumento.h"
#include "documents/clsInformeBase.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/MessageBoxes.h"
#include "platform/OverrideCursor.h"
#include "printing/ClsProcesadorImpresion.h"
#include "device/PdfNotice.h"
#include "device/Printer.h"

#include <QScopeGuard>
#include <algorithm>
#include <optional>

namespace documents {

using common::pasoConAviso;

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
using namespace VARGLOBAL;

namespace {

const QString kTitulo = QStringLiteral("Imprimir documento");
// Messages of group "PAN" of the box that names the files of the printer "PDF".
enum MensajePdf : int32_t {
    // These numbers are keys into the message store, so a change here needs the same change there.
    kMsgPdfFicheros = 11,
    kMsgPdfCarpeta = 12,
    kMsgPdfAbrirCarpeta = 13,
    kMsgPdfCerrar = 14,
    kMsgPdfTitulo = 15,
    kMsgPdfSinProgramaCarpeta = 16,
};

}  // namespace

QString PaginaDocumento::strCodigoPagina(const QString &p_strIdioma) const {
    // Page "3" becomes "13" for "E"; any other language value gives the code unchanged. The codes
    // must be numeric text for the sum to work.
    return p_strIdioma == u"E" ? QString::number(strCodigo.toInt() + 10) : strCodigo;
}

// The kind is compared exactly, case included. The tables are function statics that live until the
// program ends, so the pointer may be kept, as ImpresionDocumento does. In each page the rows a
// sheet are one more than the lines of its longest text: 18 for 17, 15 for 14, 17 for 16. Keep
// that relation when a line count changes.
const ImpresionClase *impresionClase(const QString &p_strTipo) {
    // A reply and a rectification put both texts side by side on one page;
    // an appeal prints a page for each, narrower, and states on it the
    // sheets that follow.
    static const ImpresionClase requerimiento{{{QStringLiteral("1"),
                                                18,
                                                {{QStringLiteral("CON_ALEG"), 17, 100, QStringLiteral("K_58"), false},
                                                 {QStringLiteral("CON_DOC"), 6, 100, QStringLiteral("K_59"), true}},
                                                {}}},
                                              QStringLiteral("Contestación a Requerimiento"),
                                              QStringLiteral("Agindei erantzuna")};
    static const ImpresionClase rectificacion{{{QStringLiteral("2"),
                                                18,
                                                {{QStringLiteral("CON_ALEG"), 17, 100, QStringLiteral("K_26"), false},
                                                 {QStringLiteral("CON_DOC"), 6, 100, QStringLiteral("K_27"), true}},
                                                {}}},
                                              QStringLiteral("Escrito de Rectificación"),
                                              QStringLiteral("Zuzentze idazkia")};
    static const ImpresionClase recurso{{{QStringLiteral("3"),
                                          15,
                                          {{QStringLiteral("ALEGACION"), 14, 95, QStringLiteral("K_103"), false}},
                                          {QStringLiteral("K_104")}},
                                         {QStringLiteral("4"),
                                          17,
                                          {{QStringLiteral("DOC"), 16, 95, QStringLiteral("K_111"), true}},
                                          {QStringLiteral("K_112"), QStringLiteral("K_113")}}},
                                        QStringLiteral("Recurso de Reposición"),
                                        QStringLiteral("Berraztertzeko errekurtsoa")};
    if (p_strTipo == u"REQUERIMIENTO") return &requerimiento;
    if (p_strTipo == u"RECTIFICACION") return &rectificacion;
    if (p_strTipo == u"RECURSO") return &recurso;
    return nullptr;
}

// Holds a reference to p_clase, which must therefore outlive this object, and its kind must be one
// that impresionClase knows.
ImpresionDocumento::ImpresionDocumento(const ClaseDocumento &p_clase, const QString &p_strIdioma,
                                       const QString &p_strTitulo)
    : m_clase(p_clase),
      m_impresion(*impresionClase(p_clase.tipo->strTipo)),
      m_strIdioma(p_strIdioma),
      m_strTitulo(p_strTitulo) {}

void ImpresionDocumento::Aviso(const QString &p_strCas, const QString &p_strEus) const {
    // The box does not wait under the hourglass.
    const platform::OverrideCursor flecha(Qt::ArrowCursor);
    platform::informationBox(m_strIdioma == u"E" ? p_strEus : p_strCas, m_clase.strTitulo(m_strIdioma));
}

void ImpresionDocumento::ImprimirDocumento(Coleccion &p_colDocumento, const QString &p_strNif,
                                           const QString &p_strNombre) {
    OpcionesImpresion opciones;
    // The options are asked for before the wait cursor is set, so the dialog does not open under
    // an hourglass.
    if (!PRINCIPAL::booRecuperarDatosImpresion(m_strIdioma, opciones.strLocalidad, opciones.strFecha,
                                               opciones.strImpresora, opciones.intCopias))
        return;
    const platform::OverrideCursor espera;  // while the copies print
    Imprimir(p_colDocumento, opciones, p_strNif, p_strNombre);
}

void AvisarFicherosPdf(const device::PdfFolderWatch &p_Carpeta, const QString &p_strIdioma) {
    const QStringList ficheros = p_Carpeta.newFiles();
    // Without the message store there are no texts for the box, so it is not shown.
    if (ficheros.isEmpty() || !objGestorMensajes) return;
    const platform::OverrideCursor flecha(Qt::ArrowCursor);
    auto texto = [&](int32_t numero) {
        return objGestorMensajes->strMensaje(QStringLiteral("PAN"), numero, p_strIdioma);
    };
    // The texts go in the order that tellPdfFiles takes them, title first, which is not the order
    // of their numbers.
    device::tellPdfFiles(p_Carpeta.folder(), ficheros,
                         {texto(kMsgPdfTitulo), texto(kMsgPdfFicheros), texto(kMsgPdfCarpeta),
                          texto(kMsgPdfAbrirCarpeta), texto(kMsgPdfCerrar), texto(kMsgPdfSinProgramaCarpeta)});
}

// Checks every page of the kind in the document's language before the first copy starts, so a
// missing second page of an appeal is found before its first page is printed. The processor's
// pages count from 1.
bool ImpresionDocumento::booPaginasCargadas() const {
    for (const PaginaDocumento &pagina : m_impresion.paginas) {
        const QString codigo = pagina.strCodigoPagina(m_strIdioma);
        bool cargada = false;
        for (int16_t i = 1; i <= objProcesadorImpresion->lngNumPaginas() && !cargada; ++i)
            cargada = objProcesadorImpresion->strCodigoPagina(i) == codigo;
        if (!cargada) {
            // The print processor's own words for a page it lacks.
            Aviso(QStringLiteral("No se encuentra la página cuyo código es '") + codigo + QStringLiteral("'"),
                  QStringLiteral("Ez da aurkitu '") + codigo + QStringLiteral("' kodea duen orria"));
            return false;
        }
    }
    return true;
}

bool ImpresionDocumento::booImpresoraElegida(const QString &p_strImpresora) const {
    // The print processor keeps the current printer when the chosen one is
    // not installed: the copies would go to a printer the user did not choose.
    bool elegida = false;
    try {
        // The order matters: a blank name fails at once, and the processor has to start its
        // printer before the current one can be compared. Names match without regard to case or
        // outer blanks, so " office " finds "OFFICE".
        elegida = !vb::Trim(p_strImpresora).isEmpty() && objProcesadorImpresion->booInicializarImpresora() &&
                  vb::UCase(vb::Trim(device::currentPrinter().deviceName())) == vb::UCase(vb::Trim(p_strImpresora));
    } catch (const std::exception &) {
        // An error while starting the printer counts as not found and is told by the same box.
        elegida = false;
    }
    if (!elegida)
        Aviso(QStringLiteral("No se encuentra la impresora elegida («") + vb::Trim(p_strImpresora) +
                  QStringLiteral("»). No se ha impreso nada."),
              QStringLiteral("Ez da aurkitu aukeratutako inprimagailua («") + vb::Trim(p_strImpresora) +
                  QStringLiteral("»). Ez da ezer inprimatu."));
    return elegida;
}

bool ImpresionDocumento::Imprimir(Coleccion &p_colDocumento, const OpcionesImpresion &p_opciones,
                                  const QString &p_strNif, const QString &p_strNombre) {
    // Kept for the heading of the additional sheets, which PrepararHojas writes.
    m_strNif = p_strNif;
    m_strNombre = p_strNombre;
    // The files of the printer "PDF" are named to the user at the end.
    std::optional<device::PdfFolderWatch> pdf;
    // The watch has to begin before anything prints, because it reports only the files that are
    // new since then.
    if (vb::Trim(p_opciones.strImpresora).compare(device::kPdfPrinterName, Qt::CaseInsensitive) == 0) pdf.emplace();
    // Runs on every way out, so files written before a failed copy are named too. It is declared
    // after pdf and so runs while the watch still exists.
    const auto avisar = qScopeGuard([&] {
        if (pdf) AvisarFicherosPdf(*pdf, m_strIdioma);
    });
    const QString &objeto = m_clase.tipo->strObjeto;
    ColeccionPtr valor;
    Coleccion valores;
    // One failure anywhere in this step ends the print before any page goes out.
    const bool preparado = pasoConAviso(kTitulo, [&] {
        if (!objGestorObjetos || !objProcesadorImpresion) core::raiseError(core::errnum::ObjectNotSet);
        valor = p_colDocumento.Item(objeto).as<Coleccion>();
        if (!valor) core::raiseError(core::errnum::TypeMismatch);
        // The place and date of signature live in the loaded document only.
        Variant firma = vb::Trim(vb::Trim(p_opciones.strLocalidad) + u' ' + p_opciones.strFecha);
        // Stored before the print values are taken from the object, so that they include it.
        // "Bilbao" and "3 de mayo" give "Bilbao 3 de mayo"; with a blank place the outer Trim
        // removes the leading space.
        objGestorObjetos->AsignarValor(objeto, m_clase.strPropiedad(QStringLiteral("FIRMA_FEC")), firma, *valor);
        objGestorObjetos->booObtenerMAC_IMP(*valor, objeto, valores, false);
        // Works on the values just obtained, so it has to follow booObtenerMAC_IMP.
        CodigosPostales(*valor, valores);
        objProcesadorImpresion->strImpresora(p_opciones.strImpresora);
    });
    if (!preparado) return false;
    // No copies asked for is a success with nothing printed, and the page and printer checks are
    // skipped.
    if (p_opciones.intCopias < 1) return true;
    if (!booPaginasCargadas() || !booImpresoraElegida(p_opciones.strImpresora)) return false;

    for (int16_t copia = 1; copia <= p_opciones.intCopias; ++copia) {
        // Each copy starts the printer again and is closed by FinalizarDocumento, which makes it a
        // print document of its own.
        pasoConAviso(kTitulo, [&] { objProcesadorImpresion->booInicializarImpresora(); });
        for (const PaginaDocumento &pagina : m_impresion.paginas) {
            const QString codigo = pagina.strCodigoPagina(m_strIdioma);
            // Rows of each page and copy of their own: rows that a page
            // left unprinted never reach the next one.
            Coleccion filas;
            QStringList restos;
            bool texto = false;
            pasoConAviso(kTitulo, [&] { texto = CargarListado(pagina, *valor, filas, restos); });
            if (!texto) {
                // A page without text is still printed, from the print values alone, and has no
                // additional sheets.
                pasoConAviso(kTitulo,
                             [&] { objProcesadorImpresion->ImprimirPagina(valores, codigo, m_strTitulo, false); });
                continue;
            }
            pasoConAviso(kTitulo, [&] {
                // The sheets of all texts of the page are added up, and this must happen before
                // the page is printed. If the documentation of an appeal leaves two sheets, K_112
                // and K_113 both receive 2. The pages of a reply or a rectification have no such
                // keys and store nothing.
                int32_t hojas = 0;
                for (int i = 0; i < restos.size(); ++i)
                    hojas += intHojasAdicionales(restos[i], pagina.textos[i].booDocumentacion);
                const Variant cuenta = KMG_FOR::strLongVAL_PAN(hojas);
                for (const QString &clave : pagina.clavesHojas) {
                    // The values outlive the copy, so from the second copy on the key is already
                    // there and is replaced.
                    if (valores.Contains(clave))
                        valores.Set(clave, cuenta);
                    else
                        valores.Add(cuenta, clave);
                }
            });
            pasoConAviso(kTitulo, [&] {
                objProcesadorImpresion->MAC_ImprimirListado(valores, filas, codigo, pagina.lngFilasHoja, m_strTitulo);
            });
            // These follow their own page and precede the next one, within the same copy.
            // CargarListado gives one rest for each text, even an empty one, so the same index
            // fits both lists.
            for (int i = 0; i < restos.size(); ++i)
                ImprimirHojasAdicionales(restos[i], pagina.textos[i].booDocumentacion);
        }
        pasoConAviso(kTitulo, [&] { objProcesadorImpresion->FinalizarDocumento(); });
        // The outcome is asked for only after the copy is closed. A failed copy ends the whole
        // print: if the second of three fails, the third is not started.
        if (objProcesadorImpresion->booFalloUltimoDocumento()) {
            const device::PrintFailure &fallo = objProcesadorImpresion->falloUltimoDocumento();
            Aviso(device::failedPrintText(fallo, QStringLiteral("C")),
                  device::failedPrintText(fallo, QStringLiteral("E")));
            return false;
        }
    }
    return true;
}

void ImpresionDocumento::CodigosPostales(const Coleccion &p_colObjeto, Coleccion &p_colValores) const {
    // A postal code is kept as a number: on paper it has its five digits.
    for (const QString &rol : {m_clase.tipo->strRolContribuyente, m_clase.tipo->strRolRepresentante}) {
        QString clave;
        // Finds the key under which the print values hold this role's postal code; a role without
        // one is skipped.
        if (!objGestorObjetos->booContador(m_clase.tipo->strObjeto, m_clase.strPropiedad(rol + QStringLiteral("CPO")),
                                           p_colObjeto, clave) ||
            !p_colValores.Contains(clave))
            continue;
        const QString cp = vb::Trim(p_colValores.Item(clave).toString());
        bool numero = false;
        const int valor = cp.toInt(&numero);
        // "1005" becomes "01005". Blank text, zero, anything not numeric and codes that already
        // have five characters stay as they are.
        if (numero && valor > 0 && cp.size() < 5) p_colValores.Set(clave, Variant(cp.rightJustified(5, u'0')));
    }
}

bool ImpresionDocumento::CargarListado(const PaginaDocumento &p_pagina, const Coleccion &p_colObjeto,
                                       Coleccion &p_colFilas, QStringList &p_restos) const {
    // Works in two passes: all texts are read first to see whether any has content, and only then
    // are they cut. On false, neither p_colFilas nor p_restos has been touched.
    const QString &objeto = m_clase.tipo->strObjeto;
    QStringList textos;
    bool hayTexto = false;
    for (const TextoImpreso &t : p_pagina.textos) {
        // Starts as an empty string, so a property that yields no value counts as blank.
        Variant v = QString();
        objGestorObjetos->RecuperarValor(objeto, m_clase.strPropiedad(t.strPropiedad), v, p_colObjeto);
        textos << v.toString();
        hayTexto = hayTexto || !vb::Trim(textos.last()).isEmpty();
    }
    if (!hayTexto) return false;
    std::vector<Coleccion> lineas(p_pagina.textos.size());
    p_restos.clear();
    int filas = 0;
    for (size_t i = 0; i < p_pagina.textos.size(); ++i) {
        // What does not fit comes back here. A blank text is not cut, but its empty rest is still
        // added, which keeps p_restos in step with the page's texts.
        QString resto;
        if (!vb::Trim(textos[int(i)]).isEmpty())
            PRINCIPAL::TextoAColeccion(lineas[i], CorteTexto::strSaltosCRLF(textos[int(i)]),
                                       p_pagina.textos[i].intLineas, p_pagina.textos[i].intAncho, resto);
        p_restos << resto;
        filas = std::max(filas, lineas[i].Count());
    }
    // The longest text sets the number of rows. With 17 lines of allegations and 6 of
    // documentation there are 17 rows, and rows 7 to 17 carry an empty string under the
    // documentation's key.
    for (int r = 1; r <= filas; ++r) {
        const ColeccionPtr fila = Coleccion::create();
        for (size_t i = 0; i < p_pagina.textos.size(); ++i)
            fila->Add(r <= lineas[i].Count() ? lineas[i].Item(r).toString() : QString(),
                      p_pagina.textos[i].strClaveFila);
        p_colFilas.Add(fila);
    }
    return true;
}

// Sets up the report for both counting and printing. Anything that could alter the paging belongs
// here, or the number stated on the page would no longer match the sheets.
void ImpresionDocumento::PrepararHojas(clsInformeBase &p_informe, const QString &p_strResto,
                                       bool p_booDocumentacion) const {
    const bool euskera = m_strIdioma == u"E";
    QString texto = CorteTexto::strSaltosCRLF(p_strResto);
    // The text handed over always ends in a line break, and one already present is not doubled.
    if (!texto.endsWith(QChar(13)) && !texto.endsWith(QChar(10))) texto += QStringLiteral("\r\n");
    p_informe.m_Texto = texto;
    p_informe.Orientacion = 1;
    // The report has its own language codes, "EUS" and "CAS", instead of the "E" and "C" used
    // elsewhere here.
    p_informe.strIdioma = euskera ? QStringLiteral("EUS") : QStringLiteral("CAS");
    p_informe.strTitulo = euskera ? m_impresion.strTituloEus : m_impresion.strTituloCas;
    if (euskera)
        p_informe.strSubTitulo = (p_booDocumentacion ? QStringLiteral("Agiria") : QStringLiteral("Alegazioak")) +
                                 QStringLiteral(": orri gehigarriak");
    else
        p_informe.strSubTitulo =
            (p_booDocumentacion ? QStringLiteral("Documentación") : QStringLiteral("Alegaciones")) +
            QStringLiteral(": hojas adicionales");
    p_informe.Literal_Total = QString();
    // The heading line joins the NIF and the name that Imprimir stored; before a call to Imprimir
    // both are empty.
    p_informe.AddLineaCabecera();
    p_informe.AddItemCabecera(euskera ? QStringLiteral("IFZ: ") : QStringLiteral("NIF: "), 5);
    p_informe.AddItemCabecera(m_strNif, 10);
    p_informe.AddItemCabecera(QStringLiteral(" - "), 3);
    p_informe.AddItemCabecera(m_strNombre, 40);
    p_informe.ModoTexto = true;
}

int16_t ImpresionDocumento::intHojasAdicionales(const QString &p_strResto, bool p_booDocumentacion) const {
    // The same test opens ImprimirHojasAdicionales, so a rest counted as 0 prints nothing.
    if (CorteTexto::booSinTexto(p_strResto)) return 0;
    clsInformeBase informe;
    PrepararHojas(informe, p_strResto, p_booDocumentacion);
    // The pages are counted on a report prepared exactly as the printed one, but without printing
    // it.
    return informe.intPaginasTexto();
}

void ImpresionDocumento::ImprimirHojasAdicionales(const QString &p_strResto, bool p_booDocumentacion) const {
    if (CorteTexto::booSinTexto(p_strResto)) return;
    clsInformeBase informe;
    PrepararHojas(informe, p_strResto, p_booDocumentacion);
    // Comes last because it prints the report with whatever PrepararHojas has set.
    informe.Inicializar();
}

}  // namespace documents
