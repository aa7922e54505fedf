#include "FuncGenerales.h"

#include "common/FailureBox.h"
#include "common/KMG_FIC.h"
#include "core/Variant.h"
#include "core/VbError.h"
#include "database/FuncConversionYColecciones.h"
#include "objects/NombresObjetos.h"
#include "objects/clsgestorObjetos.h"
#include "files/clsProcesadorFicheros.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/MessageBoxes.h"
#include "printing/clsGestorMensajes.h"
#include "printing/clsGestorParametros.h"
#include "printing/clsGestorProgreso.h"
#include "printing/clsQrtMD5.h"
#include "conversions/FuncConversionYColecciones.h"

#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>

namespace quensora {

using core::Coleccion;
using core::Variant;

namespace {

// The position (1-based) of the last folder separator, 0 when none.
int ultimoSeparador(const QString &ruta) {
    return static_cast<int>(std::max(ruta.lastIndexOf(u'\\'), ruta.lastIndexOf(u'/'))) + 1;
}

// A code is shown with its leading zeros (a postcode 08001 keeps its 0),
// so a code left at 0 would show as zeros: it is shown as nothing, like
// any other value that was not given.
void VaciarCodigosSinValor(objects::clsgestorObjetos &gestor, const QString &objeto, const Coleccion &valores,
                           Coleccion &imagen) {
    Coleccion propiedades;
    gestor.ObtenerListaPropiedades(objeto, propiedades);
    for (const Variant &p : propiedades) {
        const QString propiedad = p.toString();
        if (gestor.strTipoDato(objeto, propiedad) != QLatin1String("CODIGO")) continue;
        const QString clave = QStringLiteral("K_") + QString::number(gestor.lngContador(objeto, propiedad));
        const Variant *valor = valores.Find(propiedad);
        if (imagen.Contains(clave) && valor && valor->toDouble() == 0) imagen.Set(clave, QString());
    }
}

// A date shows in the object manager's image as on the screens, its day,
// month and year joined by "-"; on paper and in the filing file it is
// written as the derived print values leave it, joined by "/".
void FechasComoImpresas(objects::clsgestorObjetos &gestor, const QString &objeto, Coleccion &imagen) {
    Coleccion propiedades;
    gestor.ObtenerListaPropiedades(objeto, propiedades);
    for (const Variant &p : propiedades) {
        const QString propiedad = p.toString();
        if (gestor.strTipoDato(objeto, propiedad) != QLatin1String("FECHA")) continue;
        const QString clave = QStringLiteral("K_") + QString::number(gestor.lngContador(objeto, propiedad));
        if (imagen.Contains(clave)) imagen.Set(clave, imagen.Item(clave).toString().replace(u'-', u'/'));
    }
}

}  // namespace

// ---- FuncionesBasicas -------------------------------------------------------

int FuncionesBasicas::intRevision() { return QUENSORA_VERSION_REVISION; }

QString FuncionesBasicas::strVersion(bool p_booQrt, const QString &p_strTexto, int p_intMayor, int p_intMenor,
                                     int p_intRevision) {
    QString label = QStringLiteral("V%1.%2").arg(p_intMayor).arg(p_intMenor);
    if (p_intRevision > 0) label += QStringLiteral(".%1").arg(p_intRevision);
    label += p_booQrt ? QStringLiteral(" 1") : QStringLiteral(" 2");
    if (!p_strTexto.trimmed().isEmpty()) label += u'-' + p_strTexto;
    return label;
}

QString FuncionesBasicas::strVersion(printing::clsGestorParametros &p_Parametros, const QString &p_strTexto) {
    return strVersion(p_Parametros.BooQrt(), p_strTexto, QUENSORA_VERSION_MAYOR, QUENSORA_VERSION_MENOR,
                      QUENSORA_VERSION_REVISION);
}

// ---- FuncConversionYColecciones ---------------------------------------------

bool FuncConversionYColecciones::booFIC_MEM_Boolean(const QString &p_strTexto) {
    const QString t = p_strTexto.trimmed().toUpper();
    return t == QStringLiteral("S") || t == QStringLiteral("X");
}

int32_t FuncConversionYColecciones::lngFIC_MEM_Long(const QString &p_strTexto) {
    return conversions::FuncConversionYColecciones::lngPAN_MEM_Long(p_strTexto);
}

QString FuncConversionYColecciones::strFIC_MEM_String(const QString &p_strTexto) { return p_strTexto.trimmed(); }

// ---- KMG_FOR / KMG_FIC ------------------------------------------------------

QString KMG_FOR::strAbreviarRuta(const QString &p_strRuta, int32_t p_lngLongitud) {
    // Folders are separated by "\\" or "/"; the label keeps the first one's
    // kind.
    static const QRegularExpression separador(QStringLiteral("[\\\\/]"));
    const int primero = static_cast<int>(p_strRuta.indexOf(separador));
    const int ultimo = ultimoSeparador(p_strRuta) - 1;
    const QString nombre = ultimo < 0 ? p_strRuta : p_strRuta.mid(ultimo + 1);
    const QString cabeza =
        (primero < 0 ? p_strRuta + QStringLiteral("\\") : p_strRuta.left(primero + 1)) + QStringLiteral("...");
    if (nombre.size() > p_lngLongitud) return QString(std::max(p_lngLongitud, 0), u'#');
    if (p_strRuta.size() < p_lngLongitud) return p_strRuta;
    if (cabeza.size() + nombre.size() > p_lngLongitud) return nombre;
    return cabeza + p_strRuta.right(p_lngLongitud - cabeza.size());
}

QString KMG_FIC::strExtraerExtension(const QString &p_strRuta) {
    const QString ruta = p_strRuta.trimmed();
    const QString nombre = ruta.mid(ultimoSeparador(ruta));
    const int punto = static_cast<int>(nombre.lastIndexOf(u'.'));
    return punto < 0 ? nombre : nombre.mid(punto + 1);
}

bool KMG_FIC::booCopiarFichero(const QString &p_strOrigen, const QString &p_strDestino) {
    QString error;
    QFile origen(p_strOrigen);
    if (!origen.exists()) {
        error = QStringLiteral("No se encuentra el fichero.");
    } else {
        if (QFileInfo::exists(p_strDestino)) QFile::remove(p_strDestino);
        if (!origen.copy(p_strDestino)) error = origen.errorString();
    }
    if (error.isEmpty()) return true;
    platform::informationBox(QStringLiteral("Origen: ") + p_strOrigen + u'\n' + QStringLiteral("Destino: ") +
                                 p_strDestino + u'\n' + QStringLiteral("Error: ") + error,
                             QStringLiteral("Funciones generales de ficheros:booCopiarFichero"));
    return false;
}

// ---- FuncGenerales ----------------------------------------------------------

const QStringList &FuncGenerales::objetosGenerales() {
    static const QStringList nombres{objects::kDeclaracion,   objects::kDeclarante, objects::kRepresentante,
                                     QStringLiteral("OTROS"), objects::kOtrosDatos, QStringLiteral("INTERNET")};
    return nombres;
}

QString FuncGenerales::strCompaneraSiNo(const QString &p_strPropiedad, const QString &p_strMarca) {
    const QString marca = p_strMarca.toUpper();
    if (marca == QStringLiteral("S")) return p_strPropiedad + QStringLiteral("_SI");
    if (marca == QStringLiteral("N")) return p_strPropiedad + QStringLiteral("_NO");
    return {};
}

QString FuncGenerales::strConvertirValorFIC(const QString &p_strTipoRegistro, const QString &p_strValor) {
    if (p_strTipoRegistro.trimmed().toUpper() != QStringLiteral("P00IM")) return p_strValor;
    if (p_strValor.size() < 2) {
        common::showFailureBox(core::VbError(5), QStringLiteral("Convertir valor FIC"));
        return p_strValor;
    }
    return p_strValor.left(p_strValor.size() - 2) + u'.' + p_strValor.right(2);
}

bool FuncGenerales::booAsignarFIC_MEM(objects::clsgestorObjetos &p_Gestor, const QString &p_strObjeto,
                                      const QString &p_strPropiedad, const QString &p_strValorFIC,
                                      Coleccion &p_Objeto) {
    return common::pasoConValor(QStringLiteral("Asignar FIC_MEM"), false, [&] {
        const QString tipo = p_Gestor.strTipoMemoria(p_strObjeto, p_strPropiedad);
        Variant valor;
        if (tipo == QStringLiteral("CUR"))
            valor = database::FuncConversionYColecciones::curBAS_MEM_Currency(
                p_strValorFIC, p_Gestor.intDecimales(p_strObjeto, p_strPropiedad));
        else if (tipo == QStringLiteral("STR"))
            valor = FuncConversionYColecciones::strFIC_MEM_String(p_strValorFIC);
        else if (tipo == QStringLiteral("LNG"))
            valor = FuncConversionYColecciones::lngFIC_MEM_Long(p_strValorFIC);
        else if (tipo == QStringLiteral("BOO"))
            valor = FuncConversionYColecciones::booFIC_MEM_Boolean(p_strValorFIC);
        else {
            platform::showBox(QStringLiteral("La propiedad '") + p_strPropiedad + QStringLiteral("' del objeto '") +
                                  p_strObjeto + QStringLiteral("' tiene un tipo desconocido '") + tipo +
                                  QStringLiteral("'."),
                              QStringLiteral("Asignar FIC_DEC"));
            return false;
        }
        p_Gestor.AsignarValor(p_strObjeto, p_strPropiedad, valor, p_Objeto);
        return true;
    });
}

QString FuncGenerales::strExtraerValorCampo(files::clsProcesadorFicheros &p_Procesador, const Coleccion &p_Registros,
                                            const QString &p_strTipoRegistro, const QString &p_strCampo) {
    return common::pasoConValor(QStringLiteral("Extraer el Valor de un Campo"), {}, [&]() -> QString {
        for (const Variant &v : p_Registros) {
            const QString registro = v.toString();
            if (p_Procesador.strFTO_ExtraerCampo(registro, QStringLiteral("TIPO_REG"), {}, 0) == p_strTipoRegistro)
                return p_Procesador.strFTO_ExtraerCampo(registro, p_strCampo, {}, 0);
        }
        return {};
    });
}

bool FuncGenerales::booAgregarObjeto(objects::clsgestorObjetos &p_Gestor, const QString &p_strObjeto,
                                     Coleccion &p_Datos) {
    return common::pasoConValor(QStringLiteral("Agregar Objeto"), false, [&] {
        const QString nombre = p_strObjeto.trimmed().toUpper();
        if (p_Datos.Contains(nombre)) return false;
        const core::ColeccionPtr objeto = Coleccion::create();
        if (!p_Gestor.booCrearObjeto(nombre, *objeto)) return false;
        p_Datos.Add(objeto, nombre);
        return true;
    });
}

bool FuncGenerales::booCrearObjetosGenerales(objects::clsgestorObjetos &p_Gestor, Coleccion &p_Datos) {
    return common::pasoConValor(QStringLiteral("Crear objetos generales"), false, [&] {
        for (const QString &nombre : objetosGenerales())
            if (!booAgregarObjeto(p_Gestor, nombre, p_Datos)) return false;
        return true;
    });
}

void FuncGenerales::MostrarObjetosDeclaracion(const QString &p_strCarpeta, objects::clsgestorObjetos &p_Gestor,
                                              const Coleccion &p_Datos) {
    if (p_strCarpeta.isEmpty()) return;
    try {
        const QString carpeta = p_strCarpeta + QStringLiteral("/_TMP");
        QDir().mkpath(carpeta);
        for (const QString &objeto : {objects::kDeclaracion, objects::kDeclarante, QStringLiteral("OTROS")}) {
            if (const auto valores = p_Datos.Find(objeto) ? p_Datos.Item(objeto).as<Coleccion>() : nullptr)
                p_Gestor.MostrarValoresObjeto(carpeta, *valores, objeto);
        }
        const std::pair<const char *, const char *> grupos[] = {{"COLECCION_SOCIOS", "SOCIO"},
                                                                {"COLECCION_PARTICIPES", "PARTICIPE"},
                                                                {"COLECCION_ACTIVIDADES", "ACTIVIDAD"},
                                                                {"COLECCION_ENTIDADES", "ENTIDAD"}};
        for (const auto &[clave, objeto] : grupos) {
            if (!booExisteElemento(p_Datos, QString::fromLatin1(clave))) continue;
            const auto grupo = p_Datos.Item(QString::fromLatin1(clave)).as<Coleccion>();
            const QString nombre = QString::fromLatin1(objeto);
            for (int i = 1; i <= grupo->Count(); ++i) {
                const auto miembro = grupo->Item(i).as<Coleccion>();
                if (!miembro) continue;
                p_Gestor.MostrarValoresObjeto(carpeta, *miembro, nombre);
                const QString numerado = carpeta + QStringLiteral("/QRT_%1_%2.TXT").arg(nombre).arg(i);
                QFile::remove(numerado);
                QFile::rename(carpeta + QStringLiteral("/QRT_") + nombre + QStringLiteral(".TXT"), numerado);
            }
        }
    } catch (const std::exception &) {
        // Trace files never change the run.
    }
}

bool FuncGenerales::booEpigrafeNumerico(QString &p_strEpigrafe) {
    const QString codigo = p_strEpigrafe.trimmed();
    if (codigo.size() < 5) return false;
    QString digitos;
    for (const QChar c : codigo)
        if (c >= u'0' && c <= u'9') digitos += c;
    if (digitos.size() < 5) return false;
    p_strEpigrafe = digitos;
    return true;
}

void FuncGenerales::QuitarElemento(const QString &p_strClave, Coleccion &p_Coleccion) {
    if (p_Coleccion.Contains(p_strClave)) p_Coleccion.Remove(p_strClave);
}

bool FuncGenerales::booExisteElemento(const Coleccion &p_Coleccion, const QString &p_strClave) {
    const Variant *item = p_Coleccion.Find(p_strClave);
    return item && item->as<Coleccion>() != nullptr;
}

bool FuncGenerales::booObtenerMAC_IMP_Datos(objects::clsgestorObjetos &p_Gestor, const Coleccion &p_Datos,
                                            Coleccion &p_MAC_IMP) {
    return common::pasoConValor(QStringLiteral("Obtener MAC IMP"), false, [&] {
        p_MAC_IMP.Clear();
        for (const QString &nombre : objetosGenerales()) {
            const auto valores = p_Datos.Item(nombre).as<Coleccion>();
            if (!valores || !booObtenerMAC_IMP_Objeto(p_Gestor, *valores, nombre, p_MAC_IMP)) return false;
            VaciarCodigosSinValor(p_Gestor, nombre, *valores, p_MAC_IMP);
        }
        return true;
    });
}

bool FuncGenerales::booObtenerMAC_IMP_Objeto(objects::clsgestorObjetos &p_Gestor, const Coleccion &p_Valores,
                                             const QString &p_strObjeto, Coleccion &p_MAC_IMP) {
    if (!p_Gestor.booObtenerMAC_IMP(p_Valores, p_strObjeto, p_MAC_IMP)) return false;
    FechasComoImpresas(p_Gestor, p_strObjeto, p_MAC_IMP);
    return true;
}

void FuncGenerales::MostrarPaso(printing::clsGestorMensajes &p_Mensajes, printing::clsGestorProgreso &p_Progreso,
                                const QString &p_strCodigo, const QString &p_strIdioma) {
    try {
        p_Progreso.strProcesoEnCurso(p_Mensajes.strMensaje(p_strCodigo, QStringLiteral("MEN"), p_strIdioma));
    } catch (const std::exception &) {
        // The progress window only shows how the work goes: a step it cannot show is passed over.
    }
}

void FuncGenerales::CopiarFichero(const QString &p_strOrigen, const QString &p_strDestino) {
    QFile::remove(p_strDestino);
    QFile::copy(p_strOrigen, p_strDestino);
}

void FuncGenerales::EliminarFichero(const QString &p_strRuta) { QFile::remove(p_strRuta); }

QString FuncGenerales::strCarpetaDepuracion() {
    const QString activo =
        platform::readIniString(printing::clsQrtMD5::strFicheroAjustes(), QStringLiteral("DEPURACION"),
                                QStringLiteral("COPIAS"), QStringLiteral("N"));
    if (activo.trimmed().toUpper() != QStringLiteral("S")) return {};
    const QString carpeta = platform::windowsFolder() + QStringLiteral("/QUENSORA");
    if (!QDir().mkpath(carpeta)) return {};
    QFile::setPermissions(carpeta, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QFileInfo info(carpeta);
    if (info.isSymLink() || !info.isDir() || info.permissions() & (QFile::ReadOther | QFile::ReadGroup)) return {};
    return carpeta;
}

void FuncGenerales::CopiaDepuracion(const QString &p_strOrigen, const QString &p_strNombre) {
    const QString carpeta = strCarpetaDepuracion();
    if (carpeta.isEmpty() || !QFileInfo(p_strOrigen).isFile()) return;
    const QString destino = carpeta + u'/' + p_strNombre;
    if (KMG_FIC::booCopiarFichero(p_strOrigen, destino))
        QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
}

}  // namespace quensora
