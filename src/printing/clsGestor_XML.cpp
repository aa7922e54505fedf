#include "printing/clsGestor_XML.h"

#include "common/clsFicTemporal.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "files/clsProcesadorFicheros.h"
#include "platform/CodePage.h"
#include "platform/CopyWithoutReplacing.h"
#include "platform/Folders.h"
#include "platform/MessageBoxes.h"
#include "platform/TempFile.h"
#include "printing/clsCompresorZip.h"
#include "printing/clsQrtMD5.h"
#include "conversions/FuncConversionYColecciones.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace printing {

namespace conv = conversions::FuncConversionYColecciones;

namespace {

constexpr int kCamposDefinicion = 10;
const QByteArray kFinLinea = QByteArrayLiteral("\r\n");

QString tagSeccion(const QString &nombre) {
    return nombre.startsWith(QLatin1String("RP"), Qt::CaseInsensitive) ? QStringLiteral("RP") : nombre;
}

bool tieneControl(const QString &texto) {
    for (const QChar c : texto)
        if ((c.unicode() < 0x20 && c != QLatin1Char('\t')) || c.unicode() == 0x7F) return true;
    return false;
}

// Appends the lines to the file, each with CR LF except, when asked, the
// last; the file is created when missing.
bool anadirLineas(const QString &fichero, const QStringList &lineas, bool ultimaSinFin = false) {
    QFile file(fichero);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        platform::informationBox(file.errorString(), QStringLiteral("Abrir fichero"));
        return false;
    }
    QByteArray bytes;
    for (int i = 0; i < lineas.size(); ++i) {
        bytes += platform::toAnsi(lineas[i]);
        if (!(ultimaSinFin && i == lineas.size() - 1)) bytes += kFinLinea;
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        platform::informationBox(file.errorString(), QStringLiteral("Escribir linea"));
        return false;
    }
    return true;
}

bool concatenarFicheros(const QString &destino, const QString &origen) {
    QFile in(origen);
    QFile out(destino);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::Append)) {
        platform::informationBox(in.isOpen() ? out.errorString() : in.errorString(),
                                 QStringLiteral("Concatenar Ficheros"));
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray block = in.read(64 * 1024);
        if (block.isEmpty() || out.write(block) != block.size()) {
            platform::informationBox(out.errorString(), QStringLiteral("Concatenar Ficheros"));
            return false;
        }
    }
    return out.flush();
}

// The plain copy: replaced whole, readable by its owner only.
bool copiarSoloPropietario(const QString &origen, const QString &destino) {
    QFile in(origen);
    if (!in.open(QIODevice::ReadOnly)) return false;
    const QByteArray path = QFile::encodeName(destino);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    QFile out;
    if (::fchmod(fd, 0600) != 0 || !out.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    const QByteArray bytes = in.readAll();
    return out.write(bytes) == bytes.size() && out.flush();
}

}  // namespace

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

clsGestor_XML::clsGestor_XML() : m_strFicheroTrabajo(common::clsFicTemporal().strCrear()) {}

clsGestor_XML::~clsGestor_XML() {
    if (!m_strFicheroTrabajo.isEmpty()) QFile::remove(m_strFicheroTrabajo);
}

const std::vector<clsCampo_XML> *clsGestor_XML::seccion(const QString &nombre) const {
    const auto it = m_secciones.constFind(nombre.toUpper());
    return it == m_secciones.constEnd() ? nullptr : &it.value();
}

bool clsGestor_XML::booCargarFormato(const QString &p_strNF) {
    QFile file(p_strNF);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::informationBox(core::VbError::standardDescription(core::errnum::FileNotFound), QStringLiteral("Cargar formatos"));
        return false;
    }
    files::clsProcesadorFicheros procesador;
    m_secciones.clear();
    m_orden.clear();
    QString actual;
    std::vector<clsCampo_XML> lista;
    auto guardar = [&]() -> bool {
        if (actual.isEmpty()) return true;
        if (m_secciones.contains(actual.toUpper())) {
            platform::informationBox(QStringLiteral("La sección '") + actual +
                                         QStringLiteral("' aparece más de una vez en el fichero."),
                                     QStringLiteral("Cargar formatos"));
            return false;
        }
        m_secciones.insert(actual.toUpper(), std::move(lista));
        m_orden << actual;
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
    return guardar();
}

void clsGestor_XML::fallarGeneracion(const QString &texto) {
    m_booDatosNoValidos = true;
    platform::informationBox(texto, QStringLiteral("Generar sección"));
}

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
                platform::informationBox(QStringLiteral("Elemento no tratado:") + e.strNombre,
                                         QStringLiteral("Generar Sección"));
            }
        }
        if (tieneControl(valor)) {
            fallarGeneracion(QStringLiteral("El valor del elemento ") + e.strNombre +
                             QStringLiteral(" contiene un carácter de control."));
            valor.clear();
        }
        const bool vacio = vb::Trim(valor).isEmpty();
        const QString nombreXML = strEscaparXML(e.strNombre);
        const QString valorXML = strEscaparXML(valor);
        if (forma == Forma::Simple) {
            lineas << (vacio ? QLatin1Char('<') + nombreXML + QStringLiteral(" />")
                             : QLatin1Char('<') + nombreXML + QLatin1Char('>') + valorXML + QStringLiteral("</") +
                                   nombreXML + QLatin1Char('>'));
        } else {
            const QString apertura = QStringLiteral("<CMP ID='") + nombreXML + QStringLiteral("' IMP='") +
                                     (e.booImprimible ? QLatin1Char('S') : QLatin1Char('N')) +
                                     QStringLiteral("' PRC='") +
                                     (e.booTratable ? QLatin1Char('S') : QLatin1Char('N')) + QLatin1Char('\'');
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
    const qsizetype anadidas = static_cast<qsizetype>(m_colDeclaraciones.size());
    QStringList lineas;
    lineas << QStringLiteral("<DECLAR NAME='") + QString::number(p_booPresentador ? anadidas : anadidas + 1) +
                  QStringLiteral("'>");
    escribirSeccion(lineas, QStringLiteral("RI"), &p_Datos, Forma::Simple);
    escribirSeccion(lineas, strNomRegistroP, &p_Datos, Forma::CMP);
    lineas << QStringLiteral("</DECLAR>");
    if (m_strFicheroTrabajo.isEmpty() || !anadirLineas(m_strFicheroTrabajo, lineas)) m_booDatosNoValidos = true;
    m_colDeclaraciones.push_back(p_colPDF ? std::move(p_colPDF) : core::Coleccion::create());
}

bool clsGestor_XML::booGenerarFichero(const QString &p_strFichero, const core::Coleccion &p_colDatos,
                                      bool p_booPresentador) {
    // Whatever stands at the path is from an earlier run.
    QFile::remove(p_strFichero);
    const int32_t total = static_cast<int32_t>(m_colDeclaraciones.size());
    if (total > lngMaxDeclaraciones) {
        strCodigoError = QStringLiteral("E1");
        if (!m_strFicheroTrabajo.isEmpty()) QFile::remove(m_strFicheroTrabajo);
        m_strFicheroTrabajo.clear();
        return false;
    }
    if (m_strFicheroTrabajo.isEmpty()) return false;

    platform::HeldTempFile cuerpo;  // deleted when the generation ends
    cuerpo.adopt(common::clsFicTemporal().strCrear());
    if (cuerpo.path().isEmpty()) return false;
    QStringList inicio;
    escribirSeccion(inicio, QStringLiteral("R0"), &p_colDatos, Forma::Simple);
    inicio << QStringLiteral("<RD NUMERO='") + QString::number(p_booPresentador ? total - 1 : total) +
                  QStringLiteral("'>");
    bool ok = anadirLineas(cuerpo.path(), inicio) && concatenarFicheros(cuerpo.path(), m_strFicheroTrabajo);
    if (ok) {
        QStringList fin;
        fin << QStringLiteral("</RD>") << QStringLiteral("<DATOS>");
        int numero = p_booPresentador ? 0 : 1;
        for (const auto &registros : m_colDeclaraciones) {
            fin << QStringLiteral("<REG NAME='") + QString::number(numero++) + QStringLiteral("'>");
            int orden = 1;
            for (const auto &registro : *registros) {
                const QString texto = registro.toString();
                if (tieneControl(texto)) {
                    fallarGeneracion(QStringLiteral("Un registro del código de barras contiene un carácter de control."));
                }
                fin << QStringLiteral("<SUBREG ORDEN='") + QString::number(orden++) + QStringLiteral("'>") +
                           strEscaparXML(texto) + QStringLiteral("</SUBREG>");
            }
            fin << QStringLiteral("</REG>");
        }
        fin << QStringLiteral("</DATOS>");
        ok = anadirLineas(cuerpo.path(), fin, true);
    }
    ok = ok && !m_booDatosNoValidos && booCrearFichero(cuerpo.path(), p_strFichero);
    if (!ok) QFile::remove(p_strFichero);
    return ok;
}

bool clsGestor_XML::booCrearFichero(const QString &cuerpo, const QString &p_strFichero) {
    QString hash;
    {
        clsQrtMD5 marca;
        marca.booUtilizarTemporal(true);
        const bool marcado = marca.booCodificarFichero(cuerpo);
        if (marcado) hash = marca.strMD5();
        else platform::showBox(QStringLiteral("Error al generar el MD5"), QStringLiteral("Generar fichero"),
                               platform::Icon::Critical);
        marca.DestruirFicheroTemporal();
        if (!marcado) return false;
    }

    // The document gets a name of its own, which the archive's one entry
    // keeps, in a new folder that only its owner can enter.
    QTemporaryDir carpeta(platform::tempFolder() + QStringLiteral("QRTXXXXXX"));
    if (!carpeta.isValid()) return false;
    const QString documento = carpeta.filePath(QStringLiteral("ENVIO.XML"));
    QStringList cabecera;
    cabecera << QStringLiteral("<ENVIO>");
    escribirSeccion(cabecera, QStringLiteral("RC"), nullptr, Forma::Simple, hash);
    if (m_booDatosNoValidos || !anadirLineas(documento, cabecera) || !concatenarFicheros(documento, cuerpo) ||
        !anadirLineas(documento, {QString(), QStringLiteral("</ENVIO>")})) {
        return false;
    }
    if (!strQRTNET.isEmpty()) copiarSoloPropietario(documento, strQRTNET);

    // The archive is made in the private folder too, where the rights the
    // zip library gives it after the umask show it to no one, and comes
    // under its name as a copy that is its owner's alone.
    const QString archivo = carpeta.filePath(QStringLiteral("ENVIO.ZIP"));
    clsCompresorZip zip;
    zip.AddFile(documento);
    if (!zip.booComprimir(archivo)) {
        platform::showBox(QStringLiteral("Error al comprimir fichero"), QStringLiteral("Crear Fichero"),
                          platform::Icon::Information);
        return false;
    }
    if (QFileInfo(archivo).size() > lngMaxTamaño) {
        strCodigoError = QStringLiteral("E2");
        return false;
    }
    return platform::copyWithoutReplacing(archivo, p_strFichero, platform::CopyRights::OwnerOnly) ==
           platform::CopyResult::Copied;
}

}  // namespace printing
