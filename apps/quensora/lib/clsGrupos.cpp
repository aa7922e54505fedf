/*
 * Prints the group and observation sheets of a declaration, one page at a time. Loading splits the
 * layout file and sorts the current page's lines into fixed fields and fields repeated per row.
 * Printing then takes each row's values into colValoresImpresion, matches them with the layout
 * lines by counter and queues the positioned results in colValoresAnexo. When a page is full or
 * the rows run out, the fixed fields are added and the queue goes to the print manager. The layout
 * must be loaded before printing, and colValoresImpresion is shared, so a row has to be placed
 * before the next one is read.
 */
#include "clsGrupos.h"

#include "FuncGenerales.h"
#include "common/FailureBox.h"
#include "common/KMG_FIC.h"
#include "core/Variant.h"
#include "core/VbError.h"
#include "files/TextFile.h"
#include "files/clsProcesadorFicheros.h"
#include "objects/NombresObjetos.h"
#include "objects/clsgestorObjetos.h"
#include "printing/ClsProcesadorImpresion.h"

#include <QFileInfo>
#include <algorithm>
#include <functional>

namespace quensora {

using common::pasoConResultado;
using core::Coleccion;
using core::Variant;

namespace {

// The repeated groups: the data set's collection, the object name a row is
// read under, rows on one page and the distance between two rows.
struct Grupo {
    const char *coleccion;
    const char *objeto;
    int filas;
    int32_t salto;
};
// The order and the row counts both carry meaning: the page dispatch and the double sheet use the
// entries by index, and booImprimirGrupoGeneral turns away activities and entities by their 4 and
// 2 rows. Reordering the table or changing a count means revisiting both.
constexpr Grupo kGrupos[] = {{"COLECCION_SOCIOS", "SOCIO", 6, 1920},
                             {"COLECCION_PARTICIPES", "PARTICIPE", 3, 3480},
                             {"COLECCION_ACTIVIDADES", "ACTIVIDAD", 4, 1550},
                             {"COLECCION_ENTIDADES", "ENTIDAD", 2, 1460}};
const QString kObservaciones = QStringLiteral("COLECCION_OBSERVACIONES");
// Vertical step between observation lines, in the same units as column 3 of the layout: the third
// line of a page sits 400 below the first.
constexpr int32_t kSaltoObservaciones = 200;

// Gives nullptr for a collection outside the table, which the callers turn into a failed step.
const Grupo *grupo(const QString &p_strColeccion) {
    for (const Grupo &g : kGrupos)
        if (p_strColeccion == QLatin1String(g.coleccion)) return &g;
    return nullptr;
}

// Columns count from 1; a line with fewer columns gives an empty text instead of an access past
// its end.
QString columna(const core::ColeccionPtr &p_Linea, int p_intColumna) {
    return p_Linea->Count() >= p_intColumna ? p_Linea->Item(p_intColumna).toString() : QString();
}
int32_t numero(const core::ColeccionPtr &p_Linea, int p_intColumna) {
    return Variant(columna(p_Linea, p_intColumna).trimmed()).toLong();
}

}  // namespace

// The two steps are joined by && so that nothing is printed from a layout that failed to load.
bool clsGrupos::Imprimir_Anexos() {
    return pasoConResultado(QStringLiteral("Imprimir Anexos"),
                            [&] { return booCargarCamposPagina() && booImprimirGrupos(); });
}

// Rebuilds both field lists from the layout for the page in strPagina. A missing file raises an
// error, while a page without lines in the file still succeeds and leaves the lists empty.
bool clsGrupos::booCargarCamposPagina() {
    return pasoConResultado(QStringLiteral("Cargar datos"), [&] {
        colCamposFijos.clear();
        colCamposGrupo.clear();
        if (!QFileInfo::exists(strFicheroDefImp)) core::raiseError(core::errnum::FileNotFound, strFicheroDefImp);
        // Layout pages carry the form prefix: strPagina "06" looks for "3606" in column 2.
        const QString pagina = QStringLiteral("36") + strPagina.trimmed().toUpper();
        // Of the file's thousand-odd lines only those holding the page's
        // number can be its fields: the others are not split. A number in
        // digits stands verbatim in its line (no trim or case change makes
        // digits); a line the splitter changes more (control characters
        // dropped, too long) is split as always.
        const bool cifras = std::all_of(pagina.begin(), pagina.end(), [](QChar c) { return c.isDigit(); });
        auto puedeSerDeLaPagina = [&](const QString &texto) {
            return !cifras || texto.contains(pagina) || texto.size() > files::clsProcesadorFicheros::kMaximoLineas ||
                   texto.contains(u'\t') || texto.contains(u'\n') || texto.contains(u'\r');
        };
        for (const QString &texto : files::detail::readAnsiLines(strFicheroDefImp)) {
            if (!puedeSerDeLaPagina(texto)) continue;
            // A new collection for each line, because the lists keep the pointer after the loop
            // moves on.
            auto linea = Coleccion::create();
            files::clsProcesadorFicheros separador;
            if (!separador.booDescomponerRegistro(texto, *linea, QStringLiteral("@"), 25)) continue;
            if (columna(linea, 1).trimmed().toUpper() != QLatin1String("C")) continue;
            if (columna(linea, 2).trimmed().toUpper() != pagina) continue;
            const QString clase = columna(linea, 11).trimmed().toUpper();
            // Column 11 decides how a field is used: "S" and "N" are placed once per page, "X"
            // once per row (or per observation line). Lines with another mark are dropped.
            if (clase == QLatin1String("S") || clase == QLatin1String("N"))
                colCamposFijos.push_back(linea);
            else if (clase == QLatin1String("X"))
                colCamposGrupo.push_back(linea);
        }
        return true;
    });
}

// Chooses the printing by page number, each kind of sheet having two. A group absent from the data
// set counts as success with nothing printed; a page number not listed here fails.
bool clsGrupos::booImprimirGrupos() {
    return pasoConResultado(QStringLiteral("Imprimir documento"), [&] {
        const QString hoja = strPagina.trimmed();
        auto general = [&](const QString &p_strGrupo) {
            if (!FuncGenerales::booExisteElemento(*colDatos, p_strGrupo)) return true;
            // The pages consume a copy: the data set's group stays whole.
            Coleccion filas;
            LlenarColeccion(*colDatos->Item(p_strGrupo).as<Coleccion>(), filas);
            return booImprimirGrupoGeneral(p_strGrupo, filas);
        };
        if (hoja == QLatin1String("06") || hoja == QLatin1String("26")) return general(kGrupos[0].coleccion);
        if (hoja == QLatin1String("07") || hoja == QLatin1String("27")) return general(kGrupos[1].coleccion);
        if (hoja == QLatin1String("09") || hoja == QLatin1String("29")) {
            if (!FuncGenerales::booExisteElemento(*colDatos, kGrupos[2].coleccion) &&
                !FuncGenerales::booExisteElemento(*colDatos, kGrupos[3].coleccion))
                return true;
            return booImprimirGrupoDoble();
        }
        if (hoja == QLatin1String("11") || hoja == QLatin1String("31")) return booImprimirObservaciones();
        return false;
    });
}

// Takes rows from the front of p_Filas until it is empty, printing whenever the sheet fills. With
// 7 partners, six go on the first page and the seventh on a second.
bool clsGrupos::booImprimirGrupoGeneral(const QString &p_strGrupo, Coleccion &p_Filas) {
    return pasoConResultado(QStringLiteral("booImprimirGrupoGeneral"), [&] {
        const Grupo *g = grupo(p_strGrupo);
        if (!g || g->filas == 4 || g->filas == 2) return false;  // partners and participants only
        const QString objeto = QString::fromLatin1(g->objeto);
        int fila = 0;
        bool hayFilas = false;
        while (p_Filas.Count() > 0) {
            hayFilas = true;
            // Held in a variable of its own before the removal, since the row is still needed
            // after it leaves the collection.
            const Variant valores = p_Filas.Item(1);
            p_Filas.Remove(1);
            if (!booLeerFila(objeto, valores) || !booObtenerCoordenadas(fila == 0, fila, p_strGrupo)) return false;
            if (++fila == g->filas) {
                if (!booObtenerPartidasFijas()) return false;
                booImprimirPaginaAnexo();
                fila = 0;
                // Cleared after a full page so that an exact multiple, such as 6 partners, does
                // not bring out a further page without rows.
                hayFilas = false;
            }
        }
        if (hayFilas) {
            if (!booObtenerPartidasFijas()) return false;
            booImprimirPaginaAnexo();
        }
        return true;
    });
}

// Activities and entities share a sheet, so each pass places up to 4 of the first and 2 of the
// second before printing. With 5 activities and 1 entity, the first page takes 4 and 1, the second
// takes the fifth activity alone.
bool clsGrupos::booImprimirGrupoDoble() {
    return pasoConResultado(QStringLiteral("booImprimirGrupoDoble"), [&] {
        const QString actividades = QString::fromLatin1(kGrupos[2].coleccion);
        const QString entidades = QString::fromLatin1(kGrupos[3].coleccion);
        const bool hayActividades = FuncGenerales::booExisteElemento(*colDatos, actividades);
        const bool hayEntidades = FuncGenerales::booExisteElemento(*colDatos, entidades);
        Coleccion filasActividades, filasEntidades;
        bool colocadasActividades = false, colocadasEntidades = false;
        if (hayActividades) {
            LlenarColeccion(*colDatos->Item(actividades).as<Coleccion>(), filasActividades);
            colocadasActividades = true;
        }
        if (hayEntidades) {
            LlenarColeccion(*colDatos->Item(entidades).as<Coleccion>(), filasEntidades);
            colocadasEntidades = true;
        }
        // The flags start true only to enter the loop; from then on they tell whether the last
        // pass placed rows.
        while (colocadasActividades || colocadasEntidades) {
            if (hayActividades && !booObtenerPartidasGrupoDoble(actividades, QString::fromLatin1(kGrupos[2].objeto),
                                                                filasActividades, colocadasActividades))
                return false;
            if (hayEntidades && !booObtenerPartidasGrupoDoble(entidades, QString::fromLatin1(kGrupos[3].objeto),
                                                              filasEntidades, colocadasEntidades))
                return false;
            // The pass that finds both groups used up places nothing, prints nothing and ends the
            // loop.
            if (colocadasActividades || colocadasEntidades) {
                if (!booObtenerPartidasFijas()) return false;
                booImprimirPaginaAnexo();
            }
        }
        return true;
    });
}

// Places one sheet's share of a group and removes those rows from p_Filas, so the next call
// carries on where this one stopped. p_booColocadas reports whether a row was taken; the return
// value reports only failure.
bool clsGrupos::booObtenerPartidasGrupoDoble(const QString &p_strGrupo, const QString &p_strObjeto, Coleccion &p_Filas,
                                             bool &p_booColocadas) {
    return pasoConResultado(QStringLiteral("booObtenerPartidasGrupoDoble"), [&] {
        p_booColocadas = false;
        const Grupo *g = grupo(p_strGrupo);
        if (!g) return false;
        for (int fila = 0; p_Filas.Count() > 0 && fila < g->filas; ++fila) {
            p_booColocadas = true;
            const Variant valores = p_Filas.Item(1);
            p_Filas.Remove(1);
            if (!booLeerFila(p_strObjeto, valores) || !booObtenerCoordenadas(fila == 0, fila, p_strGrupo)) return false;
        }
        return true;
    });
}

bool clsGrupos::booLeerFila(const QString &p_strObjeto, const Variant &p_Fila) {
    // The row sits in the data set under its object name only while its
    // print values are read, whatever the outcome.
    colDatos->Add(p_Fila, p_strObjeto);
    // The result waits until the row is out of the data set, because the next row is added under
    // the same name.
    const bool ok = booObtenerValoresFila(p_strObjeto);
    FuncGenerales::QuitarElemento(p_strObjeto, *colDatos);
    return ok;
}

bool clsGrupos::booObtenerValoresFila(const QString &p_strObjeto) {
    return pasoConResultado(QStringLiteral("Obtener MAC IMP"), [&] {
        // Emptied for each row: booObtenerCoordenadas takes a missing counter as a field of
        // another group, so values left from an earlier row would be printed again.
        colValoresImpresion.Clear();
        const auto fila = colDatos->Item(p_strObjeto).as<Coleccion>();
        if (!fila) core::raiseError(core::errnum::TypeMismatch);
        return FuncGenerales::booObtenerMAC_IMP_Objeto(*clsGestorObjetos, *fila, p_strObjeto, colValoresImpresion);
    });
}

bool clsGrupos::booObtenerCoordenadas(bool p_booPrimeraFila, int p_intFila, const QString &p_strGrupo) {
    return pasoConResultado(QStringLiteral("booObtenerCoordenadas"), [&] {
        const Grupo *g = grupo(p_strGrupo);
        if (!g) return false;
        for (const Linea &linea : colCamposGrupo) {
            QString valor;
            // A line whose counter the row does not have belongs to the
            // other group of the sheet (or to none): it is left out.
            if (!booObtenerValorContador(columna(linea, 6), valor)) continue;
            // A row's tick mark prints its "X" when ticked and nothing
            // otherwise, as the declaration's own marks reach the paper;
            // the row keeps its "S" or "N" for the barcode.
            if (clsGestorObjetos->strTag(columna(linea, 12), columna(linea, 13)).contains(u'X'))
                valor = FuncConversionYColecciones::booFIC_MEM_Boolean(valor) ? QStringLiteral("X") : QString();
            // Column 3 holds the position of the first row and later rows move down by the group's
            // step: the third partner (index 2) prints 2 * 1920 = 3840 lower.
            const int32_t y = numero(linea, 3) + (p_booPrimeraFila ? 0 : p_intFila * g->salto);
            AgregarDatoImpresion(valor, numero(linea, 4), y, columna(linea, 10), numero(linea, 14));
        }
        return true;
    });
}

// Called once per page, after its rows are placed, since it loads the data set's values into the
// same colValoresImpresion the rows use. Fixed fields without a value there are left out.
bool clsGrupos::booObtenerPartidasFijas() {
    return pasoConResultado(QStringLiteral("booObtenerPartidasFijas"), [&] {
        if (!FuncGenerales::booObtenerMAC_IMP_Datos(*clsGestorObjetos, *colDatos, colValoresImpresion)) return false;
        for (const Linea &linea : colCamposFijos) {
            QString valor;
            if (booObtenerValorContador(columna(linea, 6), valor))
                AgregarDatoImpresion(valor, numero(linea, 4), numero(linea, 3), columna(linea, 10), numero(linea, 14));
        }
        return true;
    });
}

// The page is printed when either DA_VIA property has text or the observations collection exists,
// even an empty one; otherwise the call succeeds without printing.
bool clsGrupos::booImprimirObservaciones() {
    return pasoConResultado(QString(), [&] {
        const auto declaracion = colDatos->Item(objects::kDeclaracion).as<Coleccion>();
        if (!declaracion) core::raiseError(core::errnum::TypeMismatch);
        auto leer = [&](const char *propiedad) {
            Variant valor = QString();
            clsGestorObjetos->RecuperarValor(objects::kDeclaracion, QString::fromLatin1(propiedad), valor,
                                             *declaracion);
            return valor.toString();
        };
        QString via = leer("DA_VIA_1");
        if (via.trimmed().isEmpty()) via = leer("DA_VIA_2");
        bool hayContenido = !via.trimmed().isEmpty();

        QStringList lineas;
        if (FuncGenerales::booExisteElemento(*colDatos, kObservaciones)) {
            hayContenido = true;
            // The layout must give exactly one line for the observations.
            if (colCamposGrupo.size() != 1) return false;
            for (const Variant &texto : *colDatos->Item(kObservaciones).as<Coleccion>()) lineas << texto.toString();
        }
        if (!hayContenido) return true;
        // Every page holds the fixed fields and up to 35 lines; longer
        // observations go on over further pages rather than off the sheet.
        int desde = 0;
        // The body runs at least once, so a page with no observation lines still prints its fixed
        // fields. With 80 lines it runs three times, for 35, 35 and 10.
        do {
            if (!booObtenerPartidasFijas()) return false;
            if (!lineas.isEmpty()) {
                const Linea &linea = colCamposGrupo.front();
                const int hasta = std::min<int>(lineas.size(), desde + kLineasObservaciones);
                // The offset counts from desde, not from the first line of all, so each page
                // starts again at the layout's position.
                for (int i = desde; i < hasta; ++i)
                    AgregarDatoImpresion(lineas[i], numero(linea, 4),
                                         numero(linea, 3) + (i - desde) * kSaltoObservaciones, columna(linea, 10),
                                         numero(linea, 14));
                desde = hasta;
            }
            booImprimirPaginaAnexo();
        } while (desde < lineas.size());
        return true;
    });
}

// Counters pass through a number to form the key, so "007" and "7" both look up "K_7". False means
// the key is absent; a value that is present but empty still returns true.
bool clsGrupos::booObtenerValorContador(const QString &p_strContador, QString &p_strValor) const {
    const QString clave = QStringLiteral("K_") + QString::number(Variant(p_strContador.trimmed()).toLong());
    const Variant *item = colValoresImpresion.Find(clave);
    if (!item) return false;
    p_strValor = item->toString();
    return true;
}

// Queues one value with its position, alignment and length under the keys handed on to the print
// manager; nothing reaches paper until booImprimirPaginaAnexo.
void clsGrupos::AgregarDatoImpresion(const QString &p_strValor, int32_t p_lngX, int32_t p_lngY,
                                     const QString &p_strAlineacion, int32_t p_lngLongitud) {
    pasoConResultado(QStringLiteral("Agregar dato impresion"), [&] {
        auto dato = Coleccion::create();
        dato->Add(Variant(p_strValor), QStringLiteral("K_VALOR"));
        dato->Add(Variant(p_lngX), QStringLiteral("K_PX"));
        dato->Add(Variant(p_lngY), QStringLiteral("K_PY"));
        dato->Add(Variant(p_strAlineacion), QStringLiteral("K_ALIN"));
        dato->Add(Variant(p_lngLongitud), QStringLiteral("K_LON"));
        colValoresAnexo.Add(Variant(dato));
        return true;
    });
}

// Sends the queued values with the page name, the number padded to two digits: page 6 becomes
// "3606".
bool clsGrupos::booImprimirPaginaAnexo() {
    pasoConResultado(QStringLiteral("Imprimir pagina anexo"), [&] {
        clsGestorImpresion->strRutaArchivo(
            common::KMG_FIC::strComponerRuta(strCarpetaPrograma, QStringLiteral("_WMF")));
        clsGestorImpresion->COL_ImprimirAnexo(
            colValoresAnexo, QStringLiteral("36%1").arg(strPagina.trimmed().toInt(), 2, 10, QChar(u'0')));
        return true;
    });
    // Emptied outside the step and whatever its result, so that one page's values do not appear on
    // the next. The step's result is not passed on: the method returns true.
    colValoresAnexo.Clear();
    return true;
}

// Appends to whatever p_Destino already holds and adds the items without keys, so the copy is read
// by position.
void clsGrupos::LlenarColeccion(const Coleccion &p_Origen, Coleccion &p_Destino) {
    pasoConResultado(QStringLiteral("LlenarColeccion"), [&] {
        for (const Variant &item : p_Origen) p_Destino.Add(item);
        return true;
    });
}

}  // namespace quensora
