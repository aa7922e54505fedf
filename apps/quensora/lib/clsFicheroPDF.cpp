/*
 * Turns a 036 or 037 declaration into the text records of its barcode, writes them to a temporary
 * file and has the encoder make the barcode images from it. Derived values are first stored in the
 * OTROS object inside colDatos; print images of that and other objects are then gathered in one
 * scratch collection, from which the format processor builds a record. That order matters, since
 * an image holds only what was stored before it was taken. Steps run inside the pasoCon...
 * wrappers, and problems the user should hear of are appended to m_hallazgos.
 */
#include "clsFicheroPDF.h"

#include "FuncGenerales.h"

#include "common/clsFicTemporal.h"
#include "common/FailureBox.h"
#include "common/FuncConversionYColecciones.h"
#include "core/Currency.h"
#include "core/VbError.h"
#include "core/Vb.h"
#include "files/clsProcesadorFicheros.h"
#include "general/FuncionesBasicas.h"
#include "objects/clsgestorObjetos.h"
#include "objects/NombresObjetos.h"
#include "platform/CodePage.h"
#include "printing/clsGestorProgreso.h"
#include "printing/clsPDF.h"

#include <QFile>

#include <cmath>
#include <exception>

namespace quensora {

using common::pasoConAviso;
using common::pasoConResultado;
using common::pasoConValor;
using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

namespace {

using objects::kDeclaracion;
using objects::kDeclarante;
using objects::kRepresentante;
// Key in colDatos of the object that receives the derived values. Escribir looks it up through
// objeto, so it must be loaded before a record is calculated.
const QString kOtros = QStringLiteral("OTROS");
using objects::kOtrosDatos;

// The replaceable clock, shared by the whole process. A function-local static is built on first
// use, so it can be set or read at any moment of start-up; left empty, it means the system date.
std::function<QDate()> &reloj() {
    static std::function<QDate()> r;
    return r;
}

// Empty, null and whitespace-only texts count alike as not filled in, so a box holding a single
// space does not cause a record.
bool blanco(const QString &t) { return t.trimmed().isEmpty(); }

// The value of a DD/MM/YYYY date as DDMMYYYY; empty stays empty.
QString fechaSinSeparadores(const QString &p_strFecha) {
    // The parts are taken by position, so day and month need two digits: "05/03/2024" gives "05",
    // "03" and "2024", that is "05032024". Positions past the end yield nothing, which is how an
    // empty date stays empty.
    const QString f = p_strFecha.trimmed();
    return f.mid(0, 2) + f.mid(3, 2) + f.mid(6, 4);
}

// A participation share in hundredths, as file text ("" for 0).
QString centesimas(core::Currency p_curCuota) {
    // Scaling before the conversion keeps two decimals without writing a decimal point: a share of
    // 12.5 goes out as 1250.
    return common::FuncConversionYColecciones::strMEM_FIC_Currency(p_curCuota * 100, 0);
}

}  // namespace

// The clock belongs to no instance: setting it changes the date for other objects of this class
// too. An empty function brings the system date back.
void clsFicheroPDF::FijarReloj(std::function<QDate()> p_Reloj) { reloj() = std::move(p_Reloj); }

// The emptiness test comes first because calling an empty std::function throws.
QDate clsFicheroPDF::Hoy() { return reloj() ? reloj()() : QDate::currentDate(); }

// ---- values -----------------------------------------------------------------

Coleccion &clsFicheroPDF::objeto(const QString &p_strObjeto) const {
    // The reference returned stays valid only while colDatos keeps the object, so it must not be
    // held across a removal from colDatos. A missing colDatos and an entry that is not a
    // collection both end in VB error 424, "Object required".
    const auto valores = colDatos ? colDatos->Item(p_strObjeto).as<Coleccion>() : nullptr;
    if (!valores) throw core::VbError(424);
    return *valores;
}

// Takes the values from the caller, so a loop over many properties can look the object up once and
// pass it in. A property unknown to the definitions raises VB error 5 instead of passing for an
// empty box.
QString clsFicheroPDF::strTexto(const QString &p_strObjeto, const QString &p_strPropiedad,
                                const Coleccion &p_Valores) const {
    // The definition must know the property; its stored value is read as
    // text whatever its memory type.
    if (clsGestorObjetos->strTipoMemoria(p_strObjeto, p_strPropiedad).isEmpty()) throw core::VbError(5);
    return p_Valores.Item(p_strPropiedad).toString();
}

// The object is looked up before the property is checked, so a missing object raises 424 even when
// the property name is wrong as well.
QString clsFicheroPDF::strTexto(const QString &p_strObjeto, const QString &p_strPropiedad) const {
    return strTexto(p_strObjeto, p_strPropiedad, objeto(p_strObjeto));
}

void clsFicheroPDF::Escribir(const QString &p_strPropiedad, const Variant &p_valor) {
    // A local copy is handed over, so the caller's value stays as it was whatever AsignarValor
    // does with its argument.
    Variant v = p_valor;
    clsGestorObjetos->AsignarValor(kOtros, p_strPropiedad, v, objeto(kOtros));
}

// Splits a heading code into its first character and the rest: "1501" is stored as "1" and "501".
// A blank code leaves the rest empty, and both fields are written in either case, so nothing
// remains from an earlier group member.
void clsFicheroPDF::EscribirEpigrafe(const QString &p_strSeccion, const QString &p_strResto,
                                     const QString &p_strEpigrafe) {
    Escribir(p_strSeccion, p_strEpigrafe.left(1));
    Escribir(p_strResto, blanco(p_strEpigrafe) ? QString() : p_strEpigrafe.mid(1));
}

// The progress manager is optional; without one the records are built just the same.
void clsFicheroPDF::SumarProgreso() {
    if (clsGestorProgreso)
        clsGestorProgreso->curProgreso(clsGestorProgreso->curProgreso() + core::Currency::fromUnits(1));
}

// Only records the finding, with the record name after a space, such as " R004". The caller must
// still return false to make its step fail.
void clsFicheroPDF::Hallazgo306(const QString &p_strRegistro) {
    m_hallazgos.append({QStringLiteral("306"), QStringLiteral(" ") + p_strRegistro});
}

// With no data loaded the answer is false, which lets the group records be skipped without an
// error.
bool clsFicheroPDF::booExisteObjeto(const QString &p_strObjeto) const {
    return colDatos && FuncGenerales::booExisteElemento(*colDatos, p_strObjeto);
}

// Copies one value from the other-data object to OTROS, as text or as a whole number. It returns
// nothing, so a caller cannot tell from it whether the value was stored.
void clsFicheroPDF::TraspasarValores(const QString &p_strOrigen, const QString &p_strDestino, bool p_booNumerico) {
    pasoConAviso(QStringLiteral("Traspasar Valores"), [&] {
        const QString valor = strTexto(kOtrosDatos, p_strOrigen);
        if (p_booNumerico) {
            // The number the text starts with; an empty text is 0.
            const double n = vb::Val(valor);
            // The range is checked before the cast, because converting a double that does not fit
            // into int32_t is undefined in C++. The test is symmetric, so -2147483648 is refused
            // too; the error raised is VB's 6, "Overflow".
            if (std::abs(n) > 2147483647.0) throw core::VbError(6);
            // In the default rounding mode nearbyint takes halves to the even neighbour, as VB
            // does: 2.5 gives 2 and 3.5 gives 4.
            Escribir(p_strDestino, Variant(static_cast<int32_t>(std::nearbyint(n))));
        } else {
            Escribir(p_strDestino, Variant(valor));
        }
    });
}

// The source is a property of the declaration, not of the other-data object that TraspasarValores
// reads; the target is again in OTROS. An empty date is written as empty text.
void clsFicheroPDF::FechaPDF(const QString &p_strOrigen, const QString &p_strDestino) {
    pasoConAviso(QStringLiteral("Fecha PDF"),
                 [&] { Escribir(p_strDestino, Variant(fechaSinSeparadores(strTexto(kDeclaracion, p_strOrigen)))); });
}

// ---- the whole flow -----------------------------------------------------------

bool clsFicheroPDF::booObtenerFicheroPDF(Coleccion &p_colPDF) {
    // Runs three stages: build the records, write them to a temporary file, encode that file. The
    // first two are skipped forward only on success, and the result speaks for them alone.
    bool fallo = false;
    QString fichero;
    fallo |= !pasoConResultado(QStringLiteral("Obtener Fichero PDF"), [&] {
        Coleccion mac;
        // The model picks the set of records. Anything but 036 or 037 fails the step, so no file
        // is created for it.
        const QString modelo = strTexto(kDeclaracion, QStringLiteral("MODELO"));
        if (modelo == QStringLiteral("036")) return booObtenerColRegsPDF_036(mac, p_colPDF);
        if (modelo == QStringLiteral("037")) return booObtenerColRegsPDF_037(mac, p_colPDF);
        return false;
    });
    if (!fallo)
        fallo |= !pasoConResultado(QStringLiteral("Obtener Fichero PDF"), [&] {
            // The path is kept outside the step so that the file can still be deleted when writing
            // it fails.
            fichero = common::clsFicTemporal().strCrear();
            return !fichero.isEmpty() && booEscribirFichero(fichero, p_colPDF);
        });
    if (!fallo) {
        // The copy of the last barcode data file holds taxpayer data: only
        // in the debug folder, when debugging is on.
        FuncGenerales::CopiaDepuracion(fichero, QStringLiteral("QRTPDF.TXT"));
        // Its outcome does not enter the result: a failed encoding leaves a finding in m_hallazgos
        // while this method still returns true.
        GenerarImagenes(fichero);
    }
    // Must stay after the debug copy and the encoding, which both take the file by its path. It
    // also runs after a failed write, so that no taxpayer data stay behind in the temporary file.
    if (!fichero.isEmpty()) FuncGenerales::EliminarFichero(fichero);
    return !fallo;
}

bool clsFicheroPDF::booEscribirFichero(const QString &p_strRuta, const Coleccion &p_colPDF) {
    QByteArray bytes;
    // The records already hold the OEM characters as their ANSI bytes:
    // written as they stand, never converted again.
    for (const Variant &registro : p_colPDF) bytes += platform::toAnsi(registro.toString()) + "\r\n";
    // Not opened for writing alone, which truncates: a file truncated to
    // nothing is flushed to disk when it is closed, and the file is the
    // empty temporary one just created. A longer file is cut after.
    QFile f(p_strRuta);
    if (!f.open(QIODevice::ReadWrite)) return false;
    // A short write counts as a failure, since a cut record would otherwise be encoded as if it
    // were whole.
    bool escrito = f.write(bytes) == bytes.size();
    // Opening for read and write keeps old content: if the file had 1000 bytes and 400 were
    // written, the last 600 would still follow the records without this cut.
    if (escrito && f.size() > bytes.size()) escrito = f.resize(bytes.size());
    f.close();
    // QFile buffers its writes, so a full disk may show only when close flushes them; that is why
    // the error is read after closing.
    return escrito && f.error() == QFileDevice::NoError;
}

void clsFicheroPDF::GenerarImagenes(const QString &p_strFichero) {
    try {
        // Without an encoder there are no images and no finding either.
        if (!clsPDF) return;
        // One block at most: data that need more make the generation fail with the too-many-blocks
        // error handled below, rather than spread over several symbols.
        clsPDF->intNum_Maximo_Bloques = 1;
        clsPDF->intFormato = 24;
        clsPDF->strNF_Origen(p_strFichero);
        if (!clsPDF->booGenerar()) {
            // Data that one symbol cannot hold are no fault of the encoder:
            // the finding says what the administration's copy lacks.
            if (clsPDF->intError() == printing::clsPDF::kErrorDemasiadosBloques)
                m_hallazgos.append({QStringLiteral("307"), QString()});
            else
                m_hallazgos.append({QStringLiteral("305"), QStringLiteral(" ") + QString::number(clsPDF->intError())});
            // Leaves before the PDF_BMP fields are touched, so after a failure they keep whatever
            // they held.
            return;
        }
        // Blocks are numbered from 1 and the field number is padded to two digits, so block 1 goes
        // to PDF_BMP_01. The field must exist in the definition of OTROS.
        for (int16_t i = 1; i <= clsPDF->intNum_Bloques(); ++i)
            Escribir(QStringLiteral("PDF_BMP_%1").arg(i, 2, 10, QLatin1Char('0')), clsPDF->strNF_Bloque(i).toString());
    } catch (const std::exception &e) {
        // Exceptions end here, so an encoder that throws yields a finding like one that reports
        // failure, and the caller goes on to delete the temporary file.
        common::showFailureBox(e, QStringLiteral("Obtener Fichero PDF"));
        m_hallazgos.append(
            {QStringLiteral("305"), QStringLiteral(" ") + QString::number(clsPDF ? clsPDF->intError() : 0)});
    }
}

bool clsFicheroPDF::booObtenerColRegsPDF_036(Coleccion &p_MAC_FIC, Coleccion &p_colPDF) {
    using Registro = bool (clsFicheroPDF::*)(Coleccion &, Coleccion &);
    // The order is the order of the records in the file. R000 has to come first for another reason
    // too: its calculation fills dates, percentage and heading in OTROS, whose image later records
    // such as R001 and R002 include.
    static const Registro registros[] = {
        &clsFicheroPDF::booObtenerReg000PDF, &clsFicheroPDF::booObtenerReg001PDF, &clsFicheroPDF::booObtenerReg002PDF,
        &clsFicheroPDF::booObtenerReg003PDF, &clsFicheroPDF::booObtenerReg004PDF, &clsFicheroPDF::booObtenerReg005PDF,
        &clsFicheroPDF::booObtenerReg006PDF, &clsFicheroPDF::booObtenerReg007PDF, &clsFicheroPDF::booObtenerReg008PDF,
        &clsFicheroPDF::booObtenerReg009PDF, &clsFicheroPDF::booObtenerReg00APDF};
    bool fallo = false;
    for (Registro registro : registros) {
        // The step stands to the right of |=, which does not short-circuit, so the remaining
        // records are still attempted after one reports failure, and their findings are collected
        // in the same run.
        fallo |= !pasoConResultado(QStringLiteral("Obtener Col Regs PDF 036"), [&] {
            if (!(this->*registro)(p_MAC_FIC, p_colPDF)) return false;
            // Progress advances by one when a record's method succeeds, also when it found no data
            // and added no record.
            SumarProgreso();
            return true;
        });
    }
    return !fallo;
}

bool clsFicheroPDF::booObtenerColRegsPDF_037(Coleccion &p_MAC_FIC, Coleccion &p_colPDF) {
    const QString titulo = QStringLiteral("Obtener ColRegs PDF 037");
    bool fallo = false;
    fallo |= !pasoConResultado(titulo, [&] {
        // Cleared once only: the two records of this model share the images and the table gathered
        // below, unlike the 036 records, which start afresh.
        p_MAC_FIC.Clear();
        return booObtenerValoresCalculadosR000PDF();
    });
    fallo |= !pasoConResultado(titulo, [&] {
        return booAgregarImagenes({kDeclaracion, kDeclarante, kRepresentante, kOtros}, p_MAC_FIC);
    });
    fallo |= !pasoConResultado(titulo, [&] {
        auto tabla = Coleccion::create();
        // The last argument selects the kind of boxes: true where the table goes in as
        // TABLA_PARTIDAS_STR, false where it goes in as TABLA_PARTIDAS_NUM.
        const bool ok = clsGestorObjetos->booObtenerTablaPartidas(objeto(kDeclaracion), kDeclaracion, *tabla, true);
        // Rows are removed before the table is added, because booAgregarTabla compares the row
        // count with what the format can hold.
        BorrarPartidasPDF(*tabla);
        return booAgregarTabla(QStringLiteral("R001"), QStringLiteral("TABLA_PARTIDAS_STR"), tabla, p_MAC_FIC) && ok;
    });
    // Both records are built whatever happened before.
    fallo |=
        !pasoConResultado(titulo, [&] { return booConstruirRegistro(QStringLiteral("R000"), p_MAC_FIC, p_colPDF); });
    fallo |=
        !pasoConResultado(titulo, [&] { return booConstruirRegistro(QStringLiteral("R001"), p_MAC_FIC, p_colPDF); });
    return !fallo;
}

// ---- building blocks ------------------------------------------------------------

bool clsFicheroPDF::booAgregarImagenes(const QStringList &p_Objetos, Coleccion &p_MAC_FIC) {
    // The images of the named objects are merged into the one collection. The first object that is
    // missing or fails stops the loop, and images already added remain there, so the result must
    // be checked before a record is built.
    for (const QString &nombre : p_Objetos) {
        const auto valores = colDatos->Item(nombre).as<Coleccion>();
        if (!valores || !clsGestorObjetos->booObtenerMAC_FIC(*valores, nombre, p_MAC_FIC)) return false;
    }
    return true;
}

bool clsFicheroPDF::booAgregarTabla(const QString &p_strRegistro, const QString &p_strClave, ColeccionPtr p_Tabla,
                                    Coleccion &p_MAC_FIC) {
    // Rows past the format's table would be dropped from the record.
    if (p_Tabla->Count() > clsProcesadorPDF->lngNumFilasTabla(p_strRegistro, p_strClave)) {
        // A table with exactly as many rows as the format is accepted; one row more gives finding
        // 306 and the table is left out.
        Hallazgo306(p_strRegistro);
        return false;
    }
    p_MAC_FIC.Add(Variant(p_Tabla), p_strClave);
    return true;
}

bool clsFicheroPDF::booConstruirRegistro(const QString &p_strRegistro, const Coleccion &p_MAC_FIC,
                                         Coleccion &p_colPDF) {
    const QString registro = clsProcesadorPDF->strMAC_FTO(p_strRegistro, p_MAC_FIC);
    // The round trip through the OEM code page finds characters it cannot hold: they come back
    // different, and the record is refused instead of being written with a substitute. An empty
    // record is refused in the same way.
    if (registro.isEmpty() || platform::fromOem(platform::toOem(registro)) != registro) {
        Hallazgo306(p_strRegistro);
        return false;
    }
    // From here on the text carries OEM bytes dressed as ANSI characters, which is why
    // booEscribirFichero writes it with toAnsi and nothing else. Records are added without a key,
    // so their order of arrival is their order in the file.
    p_colPDF.Add(general::FuncionesBasicas::strAnsiToOem(registro));
    return true;
}

// ---- records R000-R002, R007, R008, R00A ------------------------------------------

bool clsFicheroPDF::booRegistroCalculado(const QString &p_strRegistro, const QString &p_strTitulo,
                                         bool (clsFicheroPDF::*p_Calcular)(), const QStringList &p_Objetos,
                                         Coleccion &p_MAC_FIC, Coleccion &p_colPDF) {
    // Calculate, take images, build: a failure at one stage skips the later ones, so no record is
    // made from values that were only partly calculated.
    bool fallo = false;
    fallo |= !pasoConResultado(p_strTitulo, [&] {
        p_MAC_FIC.Clear();
        return (this->*p_Calcular)();
    });
    if (!fallo) fallo |= !pasoConResultado(p_strTitulo, [&] { return booAgregarImagenes(p_Objetos, p_MAC_FIC); });
    if (!fallo)
        fallo |=
            !pasoConResultado(p_strTitulo, [&] { return booConstruirRegistro(p_strRegistro, p_MAC_FIC, p_colPDF); });
    return !fallo;
}

// For records that need no calculation of their own. p_Resto runs only when the images are
// complete, and it decides whether a record is due: returning true without building one means
// there was nothing to declare.
bool clsFicheroPDF::booRegistroConImagenes(const QString &p_strTitulo, const QStringList &p_Objetos,
                                           Coleccion &p_MAC_FIC, const std::function<bool()> &p_Resto) {
    bool fallo = false;
    fallo |= !pasoConResultado(p_strTitulo, [&] {
        p_MAC_FIC.Clear();
        return booAgregarImagenes(p_Objetos, p_MAC_FIC);
    });
    if (!fallo) fallo |= !pasoConResultado(p_strTitulo, p_Resto);
    return !fallo;
}

bool clsFicheroPDF::booObtenerReg000PDF(Coleccion &p_MAC_FIC, Coleccion &p_colPDF) {
    return booRegistroCalculado(QStringLiteral("R000"), QStringLiteral("booObtenerReg000PDF"),
                                &clsFicheroPDF::booObtenerValoresCalculadosR000PDF,
                                {kDeclaracion, kDeclarante, kRepresentante, kOtros, kOtrosDatos}, p_MAC_FIC, p_colPDF);
}

bool clsFicheroPDF::booObtenerReg001PDF(Coleccion &p_MAC_FIC, Coleccion &p_colPDF) {
    return booRegistroConImagenes(
        QStringLiteral("booObtenerReg001PDF"), {kDeclaracion, kDeclarante, kOtros}, p_MAC_FIC, [&] {
            auto tabla = Coleccion::create();
            bool ok = clsGestorObjetos->booObtenerTablaPartidas(objeto(kDeclaracion), kDeclaracion, *tabla, true);
            // The call stands before "&& ok" so that the second object's boxes are fetched even if
            // the first fetch failed.
            ok = clsGestorObjetos->booObtenerTablaPartidas(objeto(kOtrosDatos), kOtrosDatos, *tabla, true) && ok;
            if (!ok) return false;
            BorrarPartidasPDF(*tabla);
            // This record takes text and yes/no boxes only, so numeric ones are dropped here, and
            // the rows tagged "A" just after. The filters run before the row count is checked, so
            // dropped rows do not use up the table.
            BorrarPartidasNumericasPDF(*tabla);
            BorrarPartidasCNAEPDF(*tabla);
            // No filled box left means no record, which is a success.
            if (tabla->isEmpty()) return true;
            return booAgregarTabla(QStringLiteral("R001"), QStringLiteral("TABLA_PARTIDAS_STR"), tabla, p_MAC_FIC) &&
                   booConstruirRegistro(QStringLiteral("R001"), p_MAC_FIC, p_colPDF);
        });
}

bool clsFicheroPDF::booObtenerReg002PDF(Coleccion &p_MAC_FIC, Coleccion &p_colPDF) {
    return booRegistroConImagenes(
        QStringLiteral("booObtenerReg002PDF"), {kDeclaracion, kDeclarante, kOtros}, p_MAC_FIC, [&] {
            auto tabla = Coleccion::create();
            // Here false asks for the numeric boxes, the counterpart of the table in R001.
            if (!clsGestorObjetos->booObtenerTablaPartidas(objeto(kDeclaracion), kDeclaracion, *tabla, false))
                return false;
            BorrarPartidasPDF(*tabla);
            if (!booAgregarTabla(QStringLiteral("R002"), QStringLiteral("TABLA_PARTIDAS_NUM"), tabla, p_MAC_FIC))
                return false;
            // An empty table was added to the images above but leads to no record.
            return tabla->isEmpty() || booConstruirRegistro(QStringLiteral("R002"), p_MAC_FIC, p_colPDF);
        });
}

bool clsFicheroPDF::booObtenerReg007PDF(Coleccion &p_MAC_FIC, Coleccion &p_colPDF) {
    return booRegistroConImagenes(
        QStringLiteral("booObtenerReg007PDF"), {kDeclaracion, kDeclarante, kOtros}, p_MAC_FIC, [&] {
            // The option for the regime goes to the barcode as "O" or nothing.
            const QString propiedad = QStringLiteral("RG_IVA_OPC_SUJ");
            const QString clave =
                QStringLiteral("K_") + QString::number(clsGestorObjetos->lngContador(kDeclaracion, propiedad));
            const bool opcion = strTexto(kDeclaracion, propiedad) == QStringLiteral("S");
            // The image of the declaration may already hold this box with the raw answer, so it is
            // taken out before the barcode's form goes in under the same key. This has to follow
            // the gathering of the images.
            FuncGenerales::QuitarElemento(clave, p_MAC_FIC);
            p_MAC_FIC.Add(opcion ? QStringLiteral("O") : QString(), clave);
            auto tabla = Coleccion::create();
            bool datos = false;
            if (!booObtenerTablaPartidasOperaciones(*tabla, datos)) return false;
            // Only data in the operations table call for the record; the regime option by itself
            // does not.
            if (!datos) return true;
            return booAgregarTabla(QStringLiteral("R007"), QStringLiteral("TABLA_PARTIDAS_OPE"), tabla, p_MAC_FIC) &&
                   booConstruirRegistro(QStringLiteral("R007"), p_MAC_FIC, p_colPDF);
        });
}

bool clsFicheroPDF::booObtenerReg008PDF(Coleccion &p_MAC_FIC, Coleccion &p_colPDF) {
    bool fallo = false;
    fallo |= !pasoConResultado(QStringLiteral("booObtenerReg008PDF"), [&] {
        // An empty or all-zero account has no record.
        if (vb::Val(strTexto(kDeclaracion, QStringLiteral("NUMCTA"))) <= 0) return true;
        // Reached only when there is an account, so the skipped case leaves the previous record's
        // images in place; the next record clears them before adding its own.
        p_MAC_FIC.Clear();
        return booAgregarImagenes({kDeclaracion}, p_MAC_FIC) &&
               booConstruirRegistro(QStringLiteral("R008"), p_MAC_FIC, p_colPDF);
    });
    return !fallo;
}

bool clsFicheroPDF::booObtenerReg00APDF(Coleccion &p_MAC_FIC, Coleccion &p_colPDF) {
    return booRegistroConImagenes(QStringLiteral("booObtenerReg00APDF"), {kDeclaracion, kDeclarante}, p_MAC_FIC, [&] {
        // Either of these two boxes is enough for the record, even if the sectors are all blank:
        // the table method below can raise this flag to true but does not reset it.
        bool datos = !blanco(p_MAC_FIC.Item(QStringLiteral("K_943")).toString()) ||
                     !blanco(p_MAC_FIC.Item(QStringLiteral("K_944")).toString());
        auto tabla = Coleccion::create();
        if (!booObtenerTablaPartidasSectoresIVA(*tabla, datos)) return false;
        if (!datos) return true;
        return booAgregarTabla(QStringLiteral("R00A"), QStringLiteral("TABLA_PARTIDAS_SEC"), tabla, p_MAC_FIC) &&
               booConstruirRegistro(QStringLiteral("R00A"), p_MAC_FIC, p_colPDF);
    });
}

bool clsFicheroPDF::booObtenerValoresCalculadosR000PDF() {
    bool fallo = false;
    const QString titulo = QStringLiteral("booObtenerValoresCalculadosR000PDF");
    fallo |= !pasoConResultado(titulo, [&] {
        // The presentation date goes year first, unlike the dates below: 7 March 2024 is 20240307
        // here and would be 07032024 there.
        Escribir(QStringLiteral("PDF_FECHA_PRESEN"), Hoy().toString(QStringLiteral("yyyyMMdd")));
        return true;
    });
    fallo |= !pasoConResultado(titulo, [&] {
        FechaPDF(QStringLiteral("INI_FECHA"), QStringLiteral("PDF_FECHA_INI_ACT"));
        FechaPDF(QStringLiteral("CESE_FECHA"), QStringLiteral("PDF_CESE_FECHA"));
        FechaPDF(QStringLiteral("IVA_FECHA_INI_ES"), QStringLiteral("PDF_IVA_FECHA_INI_ES"));
        FechaPDF(QStringLiteral("LIM_A30_FECHA"), QStringLiteral("PDF_LIM_A30_FECHA"));
        FechaPDF(QStringLiteral("MOD_FECHA"), QStringLiteral("PDF_FECHA_MODIF"));
        FechaPDF(QStringLiteral("FECHA_ROI"), QStringLiteral("PDF_FECHA_ROI"));
        return true;
    });
    fallo |= !pasoConResultado(titulo, [&] {
        const core::Currency porcentaje = objeto(kDeclaracion).Item(QStringLiteral("IVA_PORC_PROV_DED")).toCurrency();
        // Stored as a whole number of hundredths: 12.5 per cent becomes 1250, and 33.3333 becomes
        // 3333.33 and is then rounded to 3333.
        Escribir(QStringLiteral("PDF_PORC_PROV"), Variant(vb::CLng(Variant(porcentaje * 100))));
        return true;
    });
    fallo |= !pasoConResultado(titulo, [&] {
        EscribirEpigrafe(QStringLiteral("PDF_EPI_SECCION"), QStringLiteral("PDF_EPI_RESTO"),
                         strTexto(kDeclaracion, QStringLiteral("EPI_COD")));
        return true;
    });
    return !fallo;
}

// ---- box tables -----------------------------------------------------------------

namespace {

// Removes, from the last to the first, the rows the test picks by their
// box number (the row's first item).
template <typename F>
void borrarFilas(Coleccion &p_Tabla, const QString &p_strTitulo, F &&p_Borrar) {
    common::pasoConAviso(p_strTitulo, [&] {
        // Positions are collected first and removed from the highest down. With rows 2 and 5
        // picked, removing 2 first would turn row 5 into row 4 and the wrong row would go. An
        // entry that is not a collection is kept.
        QList<int> posiciones;
        for (int i = 1; i <= p_Tabla.Count(); ++i) {
            const auto fila = p_Tabla.Item(i).as<Coleccion>();
            if (fila && p_Borrar(vb::Val(fila->Item(1).toString()))) posiciones.append(i);
        }
        for (auto it = posiciones.crbegin(); it != posiciones.crend(); ++it) p_Tabla.Remove(*it);
    });
}

}  // namespace

void clsFicheroPDF::BorrarPartidasPDF(Coleccion &p_Tabla) {
    // The limit itself stays: box 9000 is kept and 9001 is removed.
    borrarFilas(p_Tabla, QStringLiteral("Borrar Partidas PDF"), [](double partida) { return partida > 9000; });
}

// Keeps a row when its box is of type STR or BOO, or when no property is found for the box. Any
// other type, an empty one included, has its row removed.
void clsFicheroPDF::BorrarPartidasNumericasPDF(Coleccion &p_Tabla) {
    borrarFilas(p_Tabla, QStringLiteral("BorrarPartidasNumericasPDF"), [&](double partida) {
        QString objeto, propiedad;
        if (!clsGestorObjetos->booObtenerObjetoyPropiedadPorPartida(static_cast<int32_t>(std::nearbyint(partida)),
                                                                    objeto, propiedad))
            return false;
        const QString tipo = clsGestorObjetos->strTipoMemoria(objeto, propiedad).trimmed().toUpper();
        return tipo != QStringLiteral("STR") && tipo != QStringLiteral("BOO");
    });
}

// Removes the boxes whose property carries the tag "A", compared without regard to case or outer
// spaces. A box with no known property is kept.
void clsFicheroPDF::BorrarPartidasCNAEPDF(Coleccion &p_Tabla) {
    borrarFilas(p_Tabla, QStringLiteral("Borrar Partidas CNAE PDF"), [&](double partida) {
        QString objeto, propiedad;
        if (!clsGestorObjetos->booObtenerObjetoyPropiedadPorPartida(static_cast<int32_t>(std::nearbyint(partida)),
                                                                    objeto, propiedad))
            return false;
        return clsGestorObjetos->strTag(objeto, propiedad).trimmed().toUpper() == QStringLiteral("A");
    });
}

bool clsFicheroPDF::booObtenerTablaPartidasOperaciones(Coleccion &p_Tabla, bool &p_booDatos) {
    return pasoConValor(QStringLiteral("Obtener Tabla de Partidas"), false, [&] {
        const Coleccion &declaracion = objeto(kDeclaracion);
        // Exactly one row per box, 24 in all, is added even when blank, so a row's place in the
        // table always matches its box number.
        for (int32_t n = 10001; n <= 10024; ++n) {
            QString obj, propiedad;
            // A box missing from the definitions fails the whole table; by then p_booDatos may
            // already be true, so the caller checks the result first.
            if (!clsGestorObjetos->booObtenerObjetoyPropiedadPorPartida(n, obj, propiedad)) return false;
            const QString valor = strTexto(kDeclaracion, propiedad, declaracion);
            // The "_DES" and "_REV" companions must be defined for each of these properties, since
            // strTexto raises error 5 for an unknown one. Whatever they hold, only "D" and "V" go
            // to the table.
            const bool destino = !blanco(strTexto(kDeclaracion, propiedad + QStringLiteral("_DES"), declaracion));
            const bool revocacion = !blanco(strTexto(kDeclaracion, propiedad + QStringLiteral("_REV"), declaracion));
            if (!blanco(valor) || destino || revocacion) p_booDatos = true;
            auto fila = Coleccion::create();
            // Blank columns carry one space, not an empty text. The row for box 10001 is stored
            // under the key K_10001.
            fila->Add(blanco(valor) ? QStringLiteral(" ") : valor, QStringLiteral("OPE_SLIM"));
            fila->Add(destino ? QStringLiteral("D") : QStringLiteral(" "), QStringLiteral("OPE_DESTINO"));
            fila->Add(revocacion ? QStringLiteral("V") : QStringLiteral(" "), QStringLiteral("OPE_REVOCACION"));
            p_Tabla.Add(Variant(fila), QStringLiteral("K_") + QString::number(n));
        }
        return true;
    });
}

bool clsFicheroPDF::booObtenerTablaPartidasSectoresIVA(Coleccion &p_Tabla, bool &p_booDatos) {
    return pasoConValor(QStringLiteral("Obtener Tabla de Partidas Sectores IVA"), false, [&] {
        const Coleccion &declaracion = objeto(kDeclaracion);
        // Nine fixed rows, boxes 61 to 69, each with its number and value; blank values are kept
        // so that the rows stay in place. One filled value is enough to set p_booDatos.
        for (int32_t n = 61; n <= 69; ++n) {
            QString obj, propiedad;
            if (!clsGestorObjetos->booObtenerObjetoyPropiedadPorPartida(n, obj, propiedad)) return false;
            const QString valor = strTexto(kDeclaracion, propiedad, declaracion);
            if (!blanco(valor)) p_booDatos = true;
            auto fila = Coleccion::create();
            fila->Add(QString::number(n), QStringLiteral("PARTIDA"));
            fila->Add(valor, QStringLiteral("CNAE"));
            p_Tabla.Add(Variant(fila), QStringLiteral("K_") + QString::number(n));
        }
        return true;
    });
}

// ---- records of the groups and the other census data ---------------------------------

bool clsFicheroPDF::booObtenerRegistrosGrupo(const QString &p_strColeccion, const QString &p_strObjeto,
                                             const QString &p_strRegistro, const QString &p_strTitulo,
                                             bool (clsFicheroPDF::*p_Calcular)(), Coleccion &p_MAC_FIC,
                                             Coleccion &p_colPDF) {
    // A declaration without this group simply has no such records, and that is no failure.
    if (!booExisteObjeto(p_strColeccion)) return true;
    bool fallo = false;
    ColeccionPtr grupo;
    fallo |= !pasoConResultado(p_strTitulo, [&] {
        grupo = colDatos->Item(p_strColeccion).as<Coleccion>();
        return grupo != nullptr;
    });
    if (!grupo) return false;
    // After a failure the later members are visited but get no record.
    for (int i = 1; i <= grupo->Count(); ++i) {
        fallo |= !pasoConResultado(p_strTitulo, [&] {
            p_MAC_FIC.Clear();
            // The current member is put into colDatos under the singular name, because the
            // calculation and booAgregarImagenes find objects by name there. The images were
            // cleared just before, so nothing of the previous member gets into this record.
            colDatos->Add(grupo->Item(i), p_strObjeto);
            return true;
        });
        fallo |= !pasoConResultado(p_strTitulo, [&] { return (this->*p_Calcular)(); });
        // The flag covers the whole group, not one member: if the second of four fails, the third
        // and fourth are calculated but get no record.
        if (!fallo)
            fallo |= !pasoConResultado(p_strTitulo, [&] {
                return booAgregarImagenes({kDeclaracion, kDeclarante, p_strObjeto, kOtros}, p_MAC_FIC);
            });
        if (!fallo)
            fallo |= !pasoConResultado(p_strTitulo,
                                       [&] { return booConstruirRegistro(p_strRegistro, p_MAC_FIC, p_colPDF); });
        // Stands outside the steps, so it follows a failed member too. The name must be free
        // before the next member is added, and no member may stay in colDatos once the loop is
        // over.
        FuncGenerales::QuitarElemento(p_strObjeto, *colDatos);
    }
    return !fallo;
}

bool clsFicheroPDF::booObtenerReg003PDF(Coleccion &p_MAC_FIC, Coleccion &p_colPDF) {
    // PARTICIPE is the name the calculation for R003 reads the current member under, so the two
    // must agree; the other three group records are tied to their calculations in the same way.
    return booObtenerRegistrosGrupo(QStringLiteral("COLECCION_PARTICIPES"), QStringLiteral("PARTICIPE"),
                                    QStringLiteral("R003"), QStringLiteral("booObtenerReg003PDF"),
                                    &clsFicheroPDF::booObtenerValoresCalculadosR003PDF, p_MAC_FIC, p_colPDF);
}

bool clsFicheroPDF::booObtenerReg004PDF(Coleccion &p_MAC_FIC, Coleccion &p_colPDF) {
    return booObtenerRegistrosGrupo(QStringLiteral("COLECCION_SOCIOS"), QStringLiteral("SOCIO"), QStringLiteral("R004"),
                                    QStringLiteral("booObtenerReg004PDF"),
                                    &clsFicheroPDF::booObtenerValoresCalculadosR004PDF, p_MAC_FIC, p_colPDF);
}

bool clsFicheroPDF::booObtenerReg005PDF(Coleccion &p_MAC_FIC, Coleccion &p_colPDF) {
    return booObtenerRegistrosGrupo(QStringLiteral("COLECCION_ACTIVIDADES"), QStringLiteral("ACTIVIDAD"),
                                    QStringLiteral("R005"), QStringLiteral("booObtenerReg005PDF"),
                                    &clsFicheroPDF::booObtenerValoresCalculadosR005PDF, p_MAC_FIC, p_colPDF);
}

bool clsFicheroPDF::booObtenerReg006PDF(Coleccion &p_MAC_FIC, Coleccion &p_colPDF) {
    return booObtenerRegistrosGrupo(QStringLiteral("COLECCION_ENTIDADES"), QStringLiteral("ENTIDAD"),
                                    QStringLiteral("R006"), QStringLiteral("booObtenerReg006PDF"),
                                    &clsFicheroPDF::booObtenerValoresCalculadosR006PDF, p_MAC_FIC, p_colPDF);
}

bool clsFicheroPDF::booObtenerReg009PDF(Coleccion &p_MAC_FIC, Coleccion &p_colPDF) {
    // There is no test for data here, so the record is built for every 036 declaration whose
    // calculation and images succeed, even when the calculation copied nothing.
    return booRegistroCalculado(QStringLiteral("R009"), QStringLiteral("booObtenerReg009PDF"),
                                &clsFicheroPDF::booObtenerValoresCalculadosR009PDF, {kDeclaracion, kOtros, kOtrosDatos},
                                p_MAC_FIC, p_colPDF);
}

bool clsFicheroPDF::booObtenerValoresCalculadosR003PDF() {
    bool fallo = false;
    const QString titulo = QStringLiteral("booObtenerValoresCalculadosR003PDF");
    const QString participe = QStringLiteral("PARTICIPE");
    // The first filled of the pair gives its letter.
    const auto eleccion = [&](const QString &p_strObjeto, const char *primera, const char *letra1, const char *segunda,
                              const char *letra2) {
        // The order settles a conflict: with both EDS_OPC and EDS_REV filled, the option's "O" is
        // returned and the revocation is ignored. With neither, the text is empty.
        if (!blanco(strTexto(p_strObjeto, QString::fromLatin1(primera)))) return QString::fromLatin1(letra1);
        if (!blanco(strTexto(p_strObjeto, QString::fromLatin1(segunda)))) return QString::fromLatin1(letra2);
        return QString();
    };
    fallo |= !pasoConResultado(titulo, [&] {
        // Precedence is "B", then "C", then "O" for the other entities, so at most one letter
        // describes the entity.
        QString clase = eleccion(kDeclaracion, "ENT_COM_BIE", "B", "ENT_SOC_CIV", "C");
        if (clase.isEmpty() && !blanco(strTexto(kDeclaracion, QStringLiteral("ENT_OTRAS"))))
            clase = QStringLiteral("O");
        Escribir(QStringLiteral("PDF_DATOS_PARTICIPE"), clase);
        return true;
    });
    // Each regime of the participant: option (or waiver) and revocation.
    const struct {
        const char *destino, *primera, *letra1, *segunda, *letra2;
    } regimenes[] = {
        {"PDF_ESTIMACION_DIRECTA", "EDS_OPC", "O", "EDS_REV", "V"},
        {"PDF_ESTIMACION_MODULOS", "EO_OPC", "O", "EO_REV", "V"},
        {"PDF_ESTIMACION_SIMPLIFICADO", "RS_REN", "R", "RS_REV", "V"},
        {"PDF_ESTIMACION_AGRICULTURA", "RAGP_REN", "R", "RAGP_REV", "V"},
    };
    for (const auto &r : regimenes)
        fallo |= !pasoConResultado(titulo, [&] {
            // Written also when empty: OTROS is shared by all members of the group, and a skipped
            // write would leave the previous participant's letter in this one's record.
            Escribir(QString::fromLatin1(r.destino), eleccion(participe, r.primera, r.letra1, r.segunda, r.letra2));
            return true;
        });
    fallo |= !pasoConResultado(titulo, [&] {
        // A share of 33.33 is stored as the text 3333, and a share of 0 as empty text.
        Escribir(QStringLiteral("PDF_PARTICIPE_CUOTA_PART"),
                 centesimas(objeto(participe).Item(QStringLiteral("CUOTA_PAR")).toCurrency()));
        return true;
    });
    return !fallo;
}

bool clsFicheroPDF::booObtenerValoresCalculadosR004PDF() {
    bool fallo = false;
    fallo |= !pasoConResultado(QStringLiteral("booObtenerValoresCalculadosR004PDF"), [&] {
        // Overwritten for each partner, since the field in OTROS is common to the whole group.
        Escribir(QStringLiteral("PDF_SOCIO_CUOTA_PART"),
                 centesimas(objeto(QStringLiteral("SOCIO")).Item(QStringLiteral("CUOTA_PAR")).toCurrency()));
        return true;
    });
    return !fallo;
}

bool clsFicheroPDF::booObtenerValoresCalculadosR005PDF() {
    bool fallo = false;
    const QString titulo = QStringLiteral("booObtenerValoresCalculadosR005PDF");
    const QString actividad = QStringLiteral("ACTIVIDAD");
    fallo |= !pasoConResultado(titulo, [&] {
        // Uses fields of its own, apart from PDF_EPI_SECCION and PDF_EPI_RESTO, which R000 filled
        // from the declaration's heading.
        EscribirEpigrafe(QStringLiteral("PDF_AE_EPI_SECCION"), QStringLiteral("PDF_AE_EPI_RESTO"),
                         strTexto(actividad, QStringLiteral("AE_EPI")));
        return true;
    });
    fallo |= !pasoConResultado(titulo, [&] {
        Escribir(QStringLiteral("PDF_FECHA_INI_ACT_ECO"),
                 fechaSinSeparadores(strTexto(actividad, QStringLiteral("AE_INIACT_FECHA"))));
        return true;
    });
    fallo |= !pasoConResultado(titulo, [&] {
        const QString numero = strTexto(actividad, QStringLiteral("AE_NUM"));
        // The number is stored as it stands first; a text that is not numeric keeps this form, and
        // a numeric one is replaced by its padded form below.
        Escribir(QStringLiteral("PDF_AE_NUM"), numero);
        if (!vb::IsNumeric(Variant(numero))) return true;
        const QString cifras = numero.trimmed();
        // The width is the length defined for the property: with a length of 4, "12" lacks two
        // digits and becomes "0012".
        const int ceros = clsGestorObjetos->lngNumero(actividad, QStringLiteral("AE_NUM")) - cifras.size();
        if (ceros < 0) throw core::VbError(5);  // longer than the property: it cannot be padded
        Escribir(QStringLiteral("PDF_AE_NUM"), QString(ceros, u'0') + cifras);
        return true;
    });
    return !fallo;
}

bool clsFicheroPDF::booObtenerValoresCalculadosR006PDF() {
    bool fallo = false;
    fallo |= !pasoConResultado(QStringLiteral("booObtenerValoresCalculadosR006PDF"), [&] {
        // Same split as for the activities, into the fields of R006; an entity without a heading
        // clears what the one before it left.
        EscribirEpigrafe(QStringLiteral("PDF_ENT_EPI_SECCION"), QStringLiteral("PDF_ENT_EPI_RESTO"),
                         strTexto(QStringLiteral("ENTIDAD"), QStringLiteral("ENT_EPIGRAFE")));
        return true;
    });
    return !fallo;
}

bool clsFicheroPDF::booObtenerValoresCalculadosR009PDF() {
    bool fallo = false;
    fallo |= !pasoConResultado(QStringLiteral("booObtenerValoresCalculadosR009PDF"), [&] {
        // One copy from the other-data object to OTROS; numerico selects the whole-number form,
        // used below for the CPO and COD_PRO fields.
        struct Copia {
            const char *origen, *destino;
            bool numerico;
        };
        // The class, already stored in OTROS, decides which family of properties is read: PFTE_
        // for R07, PJTE_ for R08 and PJEX_ for R09. With any other class nothing is written and
        // the step still succeeds.
        const QString clase = strTexto(kOtros, QStringLiteral("PER_DAT_CENS"));
        const auto copiar = [&](std::initializer_list<Copia> copias) {
            for (const Copia &c : copias)
                TraspasarValores(QString::fromLatin1(c.origen), QString::fromLatin1(c.destino), c.numerico);
        };
        if (clase == QStringLiteral("R07")) {
            Escribir(QStringLiteral("TIPO_PER"), QStringLiteral("F"));
            copiar({{"PFTE_SIG", "SIGLAS", false},
                    {"PFTE_VIA", "VIA", false},
                    {"PFTE_NUM", "NUM", false},
                    {"PFTE_LET", "LET", false},
                    {"PFTE_ESC", "ESC", false},
                    {"PFTE_PISO", "PISO", false},
                    {"PFTE_MAN", "MAN", false},
                    {"PFTE_TEL", "TEL", false},
                    {"PFTE_MUN", "MUN", false},
                    {"PFTE_CPO", "CPO", true},
                    {"PFTE_PRO", "PRO", false},
                    {"PFTE_COD_PRO", "COD_PRO", true}});
        } else if (clase == QStringLiteral("R08")) {
            // The three families end in the same target fields, so TIPO_PER is what tells them
            // apart in the record: "F", "J" or "N".
            Escribir(QStringLiteral("TIPO_PER"), QStringLiteral("J"));
            copiar({{"PJTE_SIG", "SIGLAS", false},
                    {"PJTE_VIA", "VIA", false},
                    {"PJTE_NUM", "NUM", false},
                    {"PJTE_LET", "LET", false},
                    {"PJTE_ESC", "ESC", false},
                    {"PJTE_PISO", "PISO", false},
                    {"PJTE_MAN", "MAN", false},
                    {"PJTE_TEL", "TEL", false},
                    {"PJTE_MUN", "MUN", false},
                    {"PJTE_CPO", "CPO", true},
                    {"PJTE_PRO", "PRO", false},
                    {"PJTE_FJ", "TIPO_ENT", false}});
            // Source and target share the name but not the object: the date is read from the
            // declaration and its form without separators is written to OTROS.
            FechaPDF(QStringLiteral("FECHA_CIERRE"), QStringLiteral("FECHA_CIERRE"));
            copiar({{"PJTE_COD_PRO", "COD_PRO", true}});
        } else if (clase == QStringLiteral("R09")) {
            Escribir(QStringLiteral("TIPO_PER"), QStringLiteral("N"));
            // This class has no separate street parts: its single address text goes to VIA, and
            // the other address fields are not touched.
            copiar({{"PJEX_DOMI", "VIA", false},
                    {"PJEX_PAIS", "PAIS", false},
                    {"PJEX_NAC", "NACION", false},
                    {"PJEX_FJ", "TIPO_ENT", false}});
        }
        return true;
    });
    return !fallo;
}

}  // namespace quensora
