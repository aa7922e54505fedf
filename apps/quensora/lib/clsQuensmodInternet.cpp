// Internet mode: each declaration added to the filing file, the checks
// across the declarations of the run, and the filing file itself.
#include "clsQuensmod.h"

#include "FuncGenerales.h"

#include "common/FailureBox.h"
#include "core/Variant.h"
#include "core/VbError.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "platform/SystemErrors.h"
#include "printing/ClsGestorErrores.h"
#include "printing/clsGestorMensajes.h"
#include "printing/ClsProcesadorImpresion.h"
#include "printing/clsGestor_XML.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace quensora {

using core::Coleccion;
using core::Variant;

namespace {

using objects::kDeclaracion;
using objects::kDeclarante;
const QString kLote = QStringLiteral("-----------");    // eleven hyphens: the batch check
const QString kFichero = QStringLiteral("----------");  // ten: the filing file
constexpr int kLineasFichero = 3;                       // NET_FIC_LINEA_1 to _3

// The number with its thousands grouped by the separator of the run's
// language ("###,###,##0"): 1.837 in Spanish and Basque alike.
QString strTamano(qint64 p_lngBytes, const QString &p_strIdioma) {
    const bool euskera = p_strIdioma.trimmed().toUpper() == QLatin1String("E");
    const QLocale local(euskera ? QLocale::Basque : QLocale::Spanish, QLocale::Spain);
    const QString cifras = QString::number(p_lngBytes);
    QString r;
    for (int i = 0; i < cifras.size(); ++i) {
        // A separator goes before a digit when the digits from it to the end are a multiple of
        // three, except before the first: 1837 becomes 1.837 and 837 stays whole. Grouping by hand
        // gives four-digit sizes a separator too.
        if (i > 0 && (cifras.size() - i) % 3 == 0) r += local.groupSeparator();
        r += cifras[i];
    }
    return r;
}

// The file-name label on lines of at most p_intAncho characters, each
// folder kept whole where it fits, so that no line starts in the middle
// of a name; a label that does not fit the lines so is cut into them.
QStringList lineasRuta(const QString &p_strEtiqueta, int p_intAncho, int p_intLineas) {
    // Without a positive width both cutting loops below would never end, so the label comes back
    // on one line.
    if (p_intAncho <= 0) return {p_strEtiqueta};
    QStringList lineas;
    QString linea;
    int inicio = 0;
    while (inicio < p_strEtiqueta.size()) {
        int fin = inicio;
        while (fin < p_strEtiqueta.size() && p_strEtiqueta[fin] != u'/' && p_strEtiqueta[fin] != u'\\') ++fin;
        const QString trozo = p_strEtiqueta.mid(inicio, fin - inicio + 1);  // with its separator
        inicio = fin + 1;
        // Pieces are added while they fit. With a width of 10, C:\datos\fich.txt falls into pieces
        // of 3, 6 and 8 characters: the first two share a line of 9 and the file name starts a new
        // one.
        if (linea.size() + trozo.size() <= p_intAncho) {
            linea += trozo;
            continue;
        }
        if (!linea.isEmpty()) lineas << linea;
        linea = trozo;
        // A folder longer than the width has to be cut all the same. What is left of it stays in
        // linea, so the next piece can still join it.
        while (linea.size() > p_intAncho) {
            lineas << linea.left(p_intAncho);
            linea = linea.mid(p_intAncho);
        }
    }
    if (!linea.isEmpty()) lineas << linea;
    // Breaking at folders can leave lines part empty and so need too many. The label is then cut
    // every p_intAncho characters, which takes the fewest lines possible. The number is not
    // limited here; the caller reads the first kLineasFichero.
    if (lineas.size() <= p_intLineas) return lineas;
    lineas.clear();
    for (int i = 0; i < p_strEtiqueta.size(); i += p_intAncho) lineas << p_strEtiqueta.mid(i, p_intAncho);
    return lineas;
}

}  // namespace

// Reads a property as text. An entry that is no collection raises error 424, so calls belong
// inside a pasoConValor or pasoConAviso step, as those below do.
QString clsQuensmod::strValor(const Coleccion &p_Datos, const QString &p_strObjeto, const QString &p_strPropiedad) {
    const auto objeto = p_Datos.Item(p_strObjeto).as<Coleccion>();
    if (!objeto) throw core::VbError(424);
    Variant v = QString();
    clsGestorObjetos->RecuperarValor(p_strObjeto, p_strPropiedad, v, *objeto);
    return v.toString();
}

// Joins two properties with a space and stores the result in INTERNET. Each read and the write is
// a step of its own, so a value that cannot be read stays empty and the rest goes on.
void clsQuensmod::CalcularElemento(const QString &p_strPrimera, const QString &p_strSegunda,
                                   const QString &p_strDestino, const QString &p_strObjeto, Coleccion &p_Datos) {
    const QString titulo = QStringLiteral("Calcular elementos");
    QString primera, segunda;
    common::pasoConAviso(titulo, [&] { primera = strValor(p_Datos, p_strObjeto, p_strPrimera); });
    common::pasoConAviso(titulo, [&] { segunda = strValor(p_Datos, p_strObjeto, p_strSegunda); });
    common::pasoConAviso(titulo, [&] {
        // Trimming removes the joining space when one part is empty: "ANA" and "" give "ANA".
        Variant valor = (primera + u' ' + segunda).trimmed();
        clsGestorObjetos->AsignarValor(QStringLiteral("INTERNET"), p_strDestino, valor,
                                       *p_Datos.Item(QStringLiteral("INTERNET")).as<Coleccion>());
    });
}

// Hands the declaration's print values and barcode records to clsGestorXML, from which
// booGenerarFicheroInternet later has the file written. The declaration is added even when
// booObtenerMAC_IMP_Datos answers false, and that false is then returned.
bool clsQuensmod::booAcumularDeclaracionInternet(Coleccion &p_Datos, Coleccion &p_RegistrosPDF) {
    return common::pasoConValor(QStringLiteral("Acumular Declaración Internet"), false, [&] {
        const QString modelo = strValor(p_Datos, kDeclaracion, QStringLiteral("MODELO"));
        Coleccion valores;
        const bool bien = FuncGenerales::booObtenerMAC_IMP_Datos(*clsGestorObjetos, p_Datos, valores);
        // Set before AddDeclaracion because the name is state of the generator, not an argument;
        // form 036 gives RP036.
        clsGestorXML->strNomRegistroP = QStringLiteral("RP") + modelo;
        // The generator keeps its own copy of the barcode records.
        auto registros = Coleccion::create();
        for (const Variant &r : p_RegistrosPDF) registros->Add(r);
        clsGestorXML->AddDeclaracion(valores, registros, false);
        return bien;
    });
}

// Checks the batch as a whole: no NIF twice, form 036 or 037 only, and the same form throughout.
// It stops after the first declaration with a finding, but makes all three checks on that one, so
// it may give several errors. p_colXML is filled only when the batch passes and keeps its old
// contents when a finding ends the check.
bool clsQuensmod::booValidarDeclaracionParaInternet(const Coleccion &p_colDatosInternet, Coleccion &p_colErrores,
                                                    Coleccion &p_colXML) {
    return common::pasoConValor(QStringLiteral("Validar declaración para internet"), false, [&] {
        // An empty batch is refused first, since the values for the file are taken from item 1
        // further down.
        if (p_colDatosInternet.isEmpty()) throw core::VbError(5);
        Coleccion nifs;
        QString primerModelo;
        bool hallado = false;
        for (const Variant &v : p_colDatosInternet) {
            const auto datos = v.as<Coleccion>();
            if (!datos) throw core::VbError(424);
            const QString modelo = strValor(*datos, kDeclaracion, QStringLiteral("MODELO"));
            const QString nif = strValor(*datos, kDeclarante, QStringLiteral("NIF"));
            if (!booAgregarClaveUnica(nif, nifs)) {
                ErrorGrave(p_colErrores, QStringLiteral("110"), QStringLiteral(": ") + nif, kLote);
                hallado = true;
            }
            if (modelo != QStringLiteral("036") && modelo != QStringLiteral("037")) {
                ErrorGrave(p_colErrores, QStringLiteral("005"), modelo, kLote);
                hallado = true;
            }
            // primerModelo is null until the first declaration sets it, and later ones are
            // compared with it: a 037 after a 036 gives 109.
            if (primerModelo.isNull()) {
                primerModelo = modelo;
            } else if (modelo != primerModelo) {
                ErrorGrave(p_colErrores, QStringLiteral("109"), {}, kLote);
                hallado = true;
            }
            if (hallado) return false;
        }
        p_colXML.Clear();
        const auto primera = p_colDatosInternet.Item(1).as<Coleccion>();
        auto clave = [&](const QString &objeto, const char *propiedad) {
            return QStringLiteral("K_%1").arg(clsGestorObjetos->lngContador(objeto, QString::fromLatin1(propiedad)));
        };
        p_colXML.Add(primerModelo, clave(kDeclaracion, "MODELO"));
        // EJERCICIO and XML_ORIGEN are read from the first declaration and stand for the whole
        // file.
        Variant ejercicio = int32_t(0);
        clsGestorObjetos->RecuperarValor(kDeclaracion, QStringLiteral("EJERCICIO"), ejercicio,
                                         *primera->Item(kDeclaracion).as<Coleccion>());
        p_colXML.Add(ejercicio, clave(kDeclaracion, "EJERCICIO"));
        p_colXML.Add(strValor(*primera, QStringLiteral("INTERNET"), QStringLiteral("XML_ORIGEN")),
                     clave(QStringLiteral("INTERNET"), "XML_ORIGEN"));
        return true;
    });
}

// Has clsGestorXML write the file from the declarations that booAcumularDeclaracionInternet added,
// so those calls must come first. On failure the generator's code becomes an error of this
// program: E1 gives 105, E2 gives 106 and the rest 107.
bool clsQuensmod::booGenerarFicheroInternet(const QString &p_strFicheroInternet, Coleccion &p_colErrores,
                                            const Coleccion &p_colXML) {
    return common::pasoConValor(QStringLiteral("Generar Fichero Internet"), false, [&] {
        if (clsGestorXML->booGenerarFichero(p_strFicheroInternet, p_colXML, false)) return true;
        const QString codigo = clsGestorXML->strCodigoError;
        // A write the system refused is told by its cause.
        const int causa = clsGestorXML->intCausa;
        ErrorGrave(p_colErrores,
                   codigo == QStringLiteral("E1")   ? QStringLiteral("105")
                   : codigo == QStringLiteral("E2") ? QStringLiteral("106")
                                                    : QStringLiteral("107"),
                   causa ? QStringLiteral(" (") + platform::systemErrorText(causa, m_strIdioma) + u')' : QString(),
                   kFichero);
        return false;
    });
}

// Builds the rows of the listing, one per declaration in batch order, numbered from 1. Rows are
// appended, so p_Filas should arrive empty.
bool clsQuensmod::booCargarListado(const Coleccion &p_colValores, Coleccion &p_Filas) {
    return common::pasoConValor(QStringLiteral("Cargar Colección Listado"), false, [&] {
        auto clave = [&](const char *propiedad) {
            return QStringLiteral("K_%1").arg(
                clsGestorObjetos->lngContador(QStringLiteral("INTERNET"), QString::fromLatin1(propiedad)));
        };
        int16_t numero = 0;
        for (const Variant &v : p_colValores) {
            const auto datos = v.as<Coleccion>();
            if (!datos) throw core::VbError(424);
            auto fila = Coleccion::create();
            fila->Add(QString::number(++numero), clave("NUM_LIST"));
            fila->Add(strValor(*datos, QStringLiteral("INTERNET"), QStringLiteral("XML_NIF")), clave("XML_NIF"));
            fila->Add(strValor(*datos, QStringLiteral("INTERNET"), QStringLiteral("XML_NOMBRE")), clave("XML_NOMBRE"));
            p_Filas.Add(fila);
        }
        return true;
    });
}

// Prints the sheets of the batch, or leaves it all to booImprimirHojaInternet when that function
// is set. One declaration prints a single page; several print a different page and a listing. The
// filing file has to be written by then, because its date and size are read from disk.
bool clsQuensmod::booImprimirHojaInternetLote(const Coleccion &p_colValores) {
    if (booImprimirHojaInternet) return booImprimirHojaInternet(p_colValores);
    return common::pasoConValor(QStringLiteral("Imprimir Hoja Internet"), false, [&] {
        const QString internet = QStringLiteral("INTERNET");
        const int32_t longitud = clsGestorObjetos->lngNumero(internet, QStringLiteral("NET_FICHERO"));
        const QFileInfo fichero(m_strFicheroInternet);
        Coleccion hojas;
        for (int i = 1; i <= p_colValores.Count(); ++i) {
            const auto datos = p_colValores.Item(i).as<Coleccion>();
            if (!datos) throw core::VbError(424);
            // Only the first declaration receives the file's details, because the pages below are
            // printed from the first sheet's values. They must be assigned before
            // booObtenerMAC_IMP_Datos gathers the values of that declaration.
            if (i == 1) {
                const auto valores = datos->Item(internet).as<Coleccion>();
                auto poner = [&](const char *propiedad, const QString &valor) {
                    Variant v = valor;
                    clsGestorObjetos->AsignarValor(internet, QString::fromLatin1(propiedad), v, *valores);
                };
                const QString etiqueta =
                    KMG_FOR::strAbreviarRuta(QDir::toNativeSeparators(m_strFicheroInternet), longitud);
                poner("NET_FICHERO", etiqueta);
                // The sheet prints the label on lines of its own.
                const int ancho = clsGestorObjetos->lngNumero(internet, QStringLiteral("NET_FIC_LINEA_1"));
                const QStringList lineas = lineasRuta(etiqueta, ancho, kLineasFichero);
                // Past the end of the list, value gives an empty text, so a short label clears the
                // lines it does not use. The Latin-1 buffer is a temporary that lives until the
                // call to poner ends.
                for (int n = 1; n <= kLineasFichero; ++n)
                    poner(QStringLiteral("NET_FIC_LINEA_%1").arg(n).toLatin1().constData(), lineas.value(n - 1));
                poner("NET_FIC_FECHA", fichero.lastModified().toString(QStringLiteral("dd/MM/yyyy")));
                poner("NET_FIC_TAMANO", strTamano(fichero.size(), m_strIdioma));
            }
            auto hoja = Coleccion::create();
            if (!FuncGenerales::booObtenerMAC_IMP_Datos(*clsGestorObjetos, *datos, *hoja)) return false;
            hojas.Add(hoja);
        }
        if (hojas.isEmpty()) throw core::VbError(5);
        // The print job's names in the run's language, and its pages: a
        // Basque run's sheets, 20 on as the form's sheets are, name their
        // values in Basque first.
        const QString titulo = strMensaje(QStringLiteral("207"), QStringLiteral("MEN"));
        // A Basque run adds 20 to each page number: 3615 becomes 3635, 3616 becomes 3636 and 3617
        // becomes 3637.
        const int euskera = m_strIdioma.trimmed().toUpper() == QLatin1String("E") ? 20 : 0;
        const auto pagina = [euskera](int p_intPagina) { return QString::number(p_intPagina + euskera); };
        const auto primera = hojas.Item(1).as<Coleccion>();
        bool bien = true;
        if (hojas.Count() == 1) {
            clsProcesadorImpresion->ImprimirPagina(*primera, pagina(3615), titulo);
        } else {
            clsProcesadorImpresion->ImprimirPagina(*primera, pagina(3616), titulo);
            Coleccion filas;
            // If the listing cannot be built, the page already sent is still finished below, but
            // the batch answers false.
            if (booCargarListado(p_colValores, filas))
                clsProcesadorImpresion->MAC_ImprimirListado(*primera, filas, pagina(3617), 50,
                                                            strMensaje(QStringLiteral("208"), QStringLiteral("MEN")));
            else
                bien = false;
        }
        // The document is closed before its outcome is asked for, since booFalloUltimoDocumento
        // answers for the last document.
        clsProcesadorImpresion->FinalizarDocumento();
        // A sheet that did not come out is a failed batch.
        return bien && !clsProcesadorImpresion->booFalloUltimoDocumento();
    });
}

}  // namespace quensora
