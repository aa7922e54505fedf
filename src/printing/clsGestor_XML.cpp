/*
 * Builds the filing document in memory and then places it on the disk. booCargarFormato must come
 * first, as every section is written from its definitions; AddDeclaracion then turns each
 * declaration into bytes at once and keeps its barcode records; booGenerarFichero joins these into
 * the body, and booCrearFichero adds the marked header, zips the whole and writes it. A bad value
 * does not stop the work where it is found: it sets m_booDatosNoValidos, which is tested before
 * anything is written.
 */
#include "printing/clsGestor_XML.h"

#include "core/Vb.h"
#include "core/VbError.h"
#include "files/clsProcesadorFicheros.h"
#include "platform/CodePage.h"
#include "platform/MessageBoxes.h"
#include "platform/TempFile.h"
#include "printing/clsCompresorZip.h"
#include "printing/clsQrtMD5.h"
#include "conversions/FuncConversionYColecciones.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace printing {

namespace conv = conversions::FuncConversionYColecciones;

namespace {

constexpr int kCamposDefinicion = 10;
const QByteArray kFinLinea = QByteArrayLiteral("\r\n");
// The file written beside the filing file until it replaces it; a killed
// run's one is swept at the next start (clsFicTemporal.h).
const QString kPrefijoTemporal = QStringLiteral("QRT");

// Sections whose name starts with RP, in any case, share one tag: "RP01" is looked up under its
// own name but written as <RP>.
QString tagSeccion(const QString &nombre) {
    return nombre.startsWith(QLatin1String("RP"), Qt::CaseInsensitive) ? QStringLiteral("RP") : nombre;
}

// CR and LF count as control characters too, so a value can never break the one-element-per-line
// layout.
bool tieneControl(const QString &texto) {
    for (const QChar c : texto)
        if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F) return true;
    return false;
}

// The lines as the document's bytes, each with CR LF except, when asked,
// the last.
QByteArray bytesLineas(const QStringList &lineas, bool ultimaSinFin = false) {
    QByteArray bytes;
    for (int i = 0; i < lineas.size(); ++i) {
        bytes += platform::toAnsi(lineas[i]);
        if (!(ultimaSinFin && i == lineas.size() - 1)) bytes += kFinLinea;
    }
    return bytes;
}

// The file written whole beside the target, flushed to the disk, then
// renamed over it and checked in place: whatever stood there stays until
// the new file is complete. 0, or the system's error of the call that
// failed (the target is then as it was).
int colocarEntero(const QString &destino, const QByteArray &bytes) {
    // The temporary file is made in the target's own directory because a rename replaces a file in
    // one step only within the same file system.
    platform::HeldTempFile nuevo;
    if (!nuevo.create(QFileInfo(destino).absolutePath(), kPrefijoTemporal, platform::TempRights::OwnerOnly))
        return nuevo.error() ? nuevo.error() : EIO;
    if (const int error = platform::writeAll(nuevo.descriptor(), bytes)) return error;
    // The flush comes before the rename; otherwise a crash could leave the target's name on a file
    // whose data never reached the disk.
    if (::fsync(nuevo.descriptor()) != 0) return errno;
    // A failure without a system error is answered as EIO, since 0 would read as success.
    if (!nuevo.placeAt(destino)) return nuevo.error() ? nuevo.error() : EIO;
    return 0;
}

}  // namespace

// Works character by character in a single pass, so the "&" of an inserted entity is not escaped
// again: "a<b&c" becomes "a&lt;b&amp;c".
QString strEscaparXML(const QString &texto) {
    QString out;
    out.reserve(texto.size());
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        default: out += c;
        }
    }
    return out;
}

clsGestor_XML::clsGestor_XML() = default;
clsGestor_XML::~clsGestor_XML() = default;

// Null when the section is not loaded. The pointer goes into m_secciones, so it must not be kept
// across another booCargarFormato.
const std::vector<clsCampo_XML> *clsGestor_XML::seccion(const QString &nombre) const {
    const auto it = m_secciones.constFind(nombre.toUpper());
    return it == m_secciones.constEnd() ? nullptr : &it.value();
}

// A file that cannot be opened leaves the earlier definitions in place. Once it is open they are
// dropped, and a repeated section ends the load with only the sections stored so far.
bool clsGestor_XML::booCargarFormato(const QString &p_strNF) {
    QFile file(p_strNF);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::informationBox(core::VbError::standardDescription(core::errnum::FileNotFound),
                                 QStringLiteral("Cargar formatos"));
        return false;
    }
    files::clsProcesadorFicheros procesador;
    m_secciones.clear();
    m_orden.clear();
    QString actual;
    std::vector<clsCampo_XML> lista;
    // Stores the section collected so far. An empty name is the state before the first definition,
    // when there is nothing to store yet.
    auto guardar = [&]() -> bool {
        if (actual.isEmpty()) return true;
        if (m_secciones.contains(actual.toUpper())) {
            platform::informationBox(
                QStringLiteral("La sección '") + actual + QStringLiteral("' aparece más de una vez en el fichero."),
                QStringLiteral("Cargar formatos"));
            return false;
        }
        m_secciones.insert(actual.toUpper(), std::move(lista));
        m_orden << actual;
        // A moved-from vector has no guaranteed content, so it is cleared before the next section
        // uses it.
        lista.clear();
        return true;
    };
    while (!file.atEnd()) {
        QByteArray raw = file.readLine();
        const QString linea = platform::fromAnsi(raw);
        if (vb::Trim(QString(linea).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'))).isEmpty()) continue;
        core::Coleccion campos;
        if (!procesador.booDescomponerRegistro(linea, campos, QStringLiteral("|"), kCamposDefinicion)) continue;
        auto campo = [&](int i) { return campos.Item(i).toString(); };
        // A section is a run of consecutive lines with the same name. The comparison heeds case
        // but the stored key does not, so "R1" followed by "r1" is refused as a repeated section.
        if (campo(1) != actual) {
            if (!guardar()) return false;
            actual = campo(1);
        }
        clsCampo_XML e;
        e.strNombre = campo(2);
        e.lngContador = conv::lngPAN_MEM_Long(campo(3));
        e.strVDefecto = campo(4);
        e.strObjeto = campo(5);
        e.strPropiedad = campo(6);
        e.booTratable = conv::booPAN_MEM_Boolean(campo(7));
        e.booImprimible = conv::booPAN_MEM_Boolean(campo(8));
        e.strFTO_XML = campo(9);
        e.lngLongitud = conv::lngPAN_MEM_Long(campo(10));
        lista.push_back(std::move(e));
    }
    // The last section has no following line to close it, so it is stored here.
    return guardar();
}

// Nothing in this class clears the flag again: after one bad value each later generation with the
// same object fails too.
void clsGestor_XML::fallarGeneracion(const QString &texto) {
    m_booDatosNoValidos = true;
    platform::informationBox(texto, QStringLiteral("Generar sección"));
}

// Makes one line per element. The value comes from the first source that applies: the default, the
// creation date or time, the hash, and last the item of valores keyed "K_" plus the element's
// number, so number 12 reads "K_12".
QStringList clsGestor_XML::lineasSeccion(const QString &nombre, const core::Coleccion *valores, Forma forma,
                                         const QString &hash) {
    QStringList lineas;
    const auto *elementos = seccion(nombre);
    if (!elementos) {
        fallarGeneracion(QStringLiteral("No se encuentra la sección '") + nombre + QStringLiteral("'."));
        return lineas;
    }
    for (const clsCampo_XML &e : *elementos) {
        QString valor;
        const QString defecto = vb::Trim(e.strVDefecto);
        // A default of "V" leaves the value empty and looks no further, so the element is written
        // without content and no message appears.
        if (defecto == QLatin1String("V")) {
        } else if (!e.strVDefecto.isEmpty()) {
            valor = e.strVDefecto;
        } else if (e.strNombre == QLatin1String("FCREAC")) {
            valor = QDate::currentDate().toString(QStringLiteral("yyyyMMdd"));
        } else if (e.strNombre == QLatin1String("HCREAC")) {
            valor = QTime::currentTime().toString(QStringLiteral("HHmmss"));
        } else if (e.strNombre == QLatin1String("HASH")) {
            valor = hash;
        } else {
            const core::Variant *v =
                valores ? valores->Find(QStringLiteral("K_") + QString::number(e.lngContador)) : nullptr;
            if (v) {
                try {
                    valor = v->toString();
                } catch (const std::exception &) {
                    fallarGeneracion(QStringLiteral("El valor del elemento ") + e.strNombre +
                                     QStringLiteral(" no es un texto."));
                }
            } else if (!booDesarrollo) {
                // A value that was not supplied is only reported: the flag stays as it is and the
                // element is written empty. booDesarrollo silences the message.
                platform::informationBox(QStringLiteral("Elemento no tratado:") + e.strNombre,
                                         QStringLiteral("Generar Sección"));
            }
        }
        // Checked after all the sources, so defaults from the definitions file are covered as well
        // as the caller's values.
        if (tieneControl(valor)) {
            fallarGeneracion(QStringLiteral("El valor del elemento ") + e.strNombre +
                             QStringLiteral(" contiene un carácter de control."));
            valor.clear();
        }
        // Blanks alone count as empty and give the short form, but any other value keeps its outer
        // blanks.
        const bool vacio = vb::Trim(valor).isEmpty();
        const QString nombreXML = strEscaparXML(e.strNombre);
        const QString valorXML = strEscaparXML(valor);
        if (forma == Forma::Simple) {
            lineas << (vacio ? QLatin1Char('<') + nombreXML + QStringLiteral(" />")
                             : QLatin1Char('<') + nombreXML + QLatin1Char('>') + valorXML + QStringLiteral("</") +
                                   nombreXML + QLatin1Char('>'));
        } else {
            // The field form carries the name as an attribute, such as <CMP ID='X' IMP='S'
            // PRC='N'>5</CMP>. The attributes stand in single quotes, which is why the escaping
            // must cover the apostrophe.
            const QString apertura = QStringLiteral("<CMP ID='") + nombreXML + QStringLiteral("' IMP='") +
                                     (e.booImprimible ? QLatin1Char('S') : QLatin1Char('N')) +
                                     QStringLiteral("' PRC='") + (e.booTratable ? QLatin1Char('S') : QLatin1Char('N')) +
                                     QLatin1Char('\'');
            lineas << (vacio ? apertura + QStringLiteral(" />")
                             : apertura + QLatin1Char('>') + valorXML + QStringLiteral("</CMP>"));
        }
    }
    return lineas;
}

void clsGestor_XML::escribirSeccion(QStringList &destino, const QString &nombre, const core::Coleccion *valores,
                                    Forma forma, const QString &hash) {
    const QString tag = tagSeccion(nombre);
    destino << QLatin1Char('<') + tag + QLatin1Char('>');
    destino << lineasSeccion(nombre, valores, forma, hash);
    destino << QStringLiteral("</") + tag + QLatin1Char('>');
}

void clsGestor_XML::AddDeclaracion(const core::Coleccion &p_Datos, core::Coleccion::Ptr p_colPDF,
                                   bool p_booPresentador) {
    // Taken before this declaration is stored: with two already added, the third gets NAME 3, or 2
    // when there is a presenter, whose own entry is number 0. booGenerarFichero numbers the
    // records by the same rule, so both need the same p_booPresentador.
    const qsizetype anadidas = static_cast<qsizetype>(m_colDeclaraciones.size());
    QStringList lineas;
    lineas << QStringLiteral("<DECLAR NAME='") + QString::number(p_booPresentador ? anadidas : anadidas + 1) +
                  QStringLiteral("'>");
    escribirSeccion(lineas, QStringLiteral("RI"), &p_Datos, Forma::Simple);
    escribirSeccion(lineas, strNomRegistroP, &p_Datos, Forma::CMP);
    lineas << QStringLiteral("</DECLAR>");
    m_declaraciones += bytesLineas(lineas);
    // A declaration without records still gets an empty collection, as the count and the REG
    // numbers follow this list.
    m_colDeclaraciones.push_back(p_colPDF ? std::move(p_colPDF) : core::Coleccion::create());
}

// Expects the declarations to have been added already. Their count is checked first, then the body
// is put together in order: R0, the declarations inside RD, and the records inside DATOS.
bool clsGestor_XML::booGenerarFichero(const QString &p_strFichero, const core::Coleccion &p_colDatos,
                                      bool p_booPresentador) {
    // An earlier file at the path stays until the new one replaces it whole.
    intCausa = 0;
    const int32_t total = static_cast<int32_t>(m_colDeclaraciones.size());
    if (total > lngMaxDeclaraciones) {
        strCodigoError = QStringLiteral("E1");
        m_declaraciones.clear();
        return false;
    }

    QStringList inicio;
    escribirSeccion(inicio, QStringLiteral("R0"), &p_colDatos, Forma::Simple);
    // The presenter's entry is not counted: three entries with a presenter give NUMERO 2.
    inicio << QStringLiteral("<RD NUMERO='") + QString::number(p_booPresentador ? total - 1 : total) +
                  QStringLiteral("'>");
    QStringList fin;
    fin << QStringLiteral("</RD>") << QStringLiteral("<DATOS>");
    int numero = p_booPresentador ? 0 : 1;
    for (const auto &registros : m_colDeclaraciones) {
        fin << QStringLiteral("<REG NAME='") + QString::number(numero++) + QStringLiteral("'>");
        int orden = 1;
        for (const auto &registro : *registros) {
            const QString texto = registro.toString();
            if (tieneControl(texto)) {
                // The loop goes on, so each bad record is reported; the flag then fails the return
                // below.
                fallarGeneracion(QStringLiteral("Un registro del código de barras contiene un carácter de control."));
            }
            fin << QStringLiteral("<SUBREG ORDEN='") + QString::number(orden++) + QStringLiteral("'>") +
                       strEscaparXML(texto) + QStringLiteral("</SUBREG>");
        }
        fin << QStringLiteral("</REG>");
    }
    fin << QStringLiteral("</DATOS>");
    // The body ends without its last line end, because these exact bytes are what the hash is
    // computed from.
    const QByteArray cuerpo = bytesLineas(inicio) + m_declaraciones + bytesLineas(fin, true);
    return !m_booDatosNoValidos && booCrearFichero(cuerpo, p_strFichero);
}

bool clsGestor_XML::booCrearFichero(const QByteArray &cuerpo, const QString &p_strFichero) {
    // The hash must exist before the header, since the RC section carries it; the header itself is
    // therefore outside the hashed bytes.
    const QString hash = clsQrtMD5().strMarcaDe(cuerpo);
    QStringList cabecera;
    cabecera << QStringLiteral("<ENVIO>");
    escribirSeccion(cabecera, QStringLiteral("RC"), nullptr, Forma::Simple, hash);
    // The RC section can fail too, so the flag is tested again before the first write.
    if (m_booDatosNoValidos) return false;
    // The document and its archive are made in memory: no copy of the
    // declarants' data is left on the disk but the filing file.
    const QByteArray documento = bytesLineas(cabecera) + cuerpo + bytesLineas({QString(), QStringLiteral("</ENVIO>")});
    // The plain copy's result is not looked at: a failure here does not stop the filing file. It
    // is written before the size check, so it exists even when the archive is refused.
    if (!strQRTNET.isEmpty()) colocarEntero(strQRTNET, documento);

    const QByteArray archivo = archivoZipEnMemoria(QStringLiteral("ENVIO.XML"), documento);
    if (archivo.isEmpty()) {
        platform::showBox(QStringLiteral("Error al comprimir fichero"), QStringLiteral("Crear Fichero"),
                          platform::Icon::Information);
        return false;
    }
    // The limit applies to the zipped bytes, not to the document.
    if (archivo.size() > lngMaxTamaño) {
        strCodigoError = QStringLiteral("E2");
        return false;
    }
    // Only this write sets a cause. The refusals above leave intCausa at 0, and of them the size
    // limit is told by strCodigoError.
    intCausa = colocarEntero(p_strFichero, archivo);
    return intCausa == 0;
}

}  // namespace printing
