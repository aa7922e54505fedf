#include "backup/clsGestorCopiaSeguridad.h"

#include "backup/BaseNoFiable.h"
#include "backup/Compresion.h"
#include "backup/KMG_FIC.h"
#include "backup/PlantillaTrabajo.h"
#include "backup/Temporal.h"
#include "common/FailureBox.h"
#include "common/KMG_FIC.h"
#include "core/Vb.h"
#include "database/KMG_BAS.h"
#include "platform/Folders.h"
#include "platform/MessageBoxes.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QCursor>
#include <QGuiApplication>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <optional>
#include <unistd.h>
#include <sqlite3.h>

namespace backup {

namespace {

const QString kQRT = QStringLiteral("QRT");
const QString kDeclarantes = QStringLiteral("RESUMEN_DECLARANTES");
constexpr int kMaxCopiasNumeradas = 32'767;

// The wait pointer while the manager works.
class CursorEspera {
public:
    CursorEspera() {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
            m_puesto = true;
        }
    }
    ~CursorEspera() {
        if (m_puesto) QGuiApplication::restoreOverrideCursor();
    }

private:
    bool m_puesto = false;
};

// Whether the resolved path lies inside the resolved folder. A path whose
// folders do not exist yet is resolved as far as they do.
QString resolver(const QString &ruta) {
    QString existente = QDir::cleanPath(QFileInfo(ruta).absoluteFilePath());
    QString resto;
    while (!existente.isEmpty() && !QFileInfo::exists(existente)) {
        const qsizetype barra = existente.lastIndexOf(u'/');
        if (barra < 0) break;
        resto = existente.mid(barra) + resto;
        existente = existente.left(barra);
        if (existente.isEmpty()) existente = QStringLiteral("/");
    }
    const QString canonica = QFileInfo(existente).canonicalFilePath();
    return QDir::cleanPath((canonica.isEmpty() ? existente : canonica) + resto);
}

bool dentroDe(const QString &ruta, const QString &carpeta) {
    const QString base = resolver(carpeta);
    const QString destino = resolver(ruta);
    return destino.startsWith(base.endsWith(u'/') ? base : base + u'/');
}

// Renames over the target in one step (the target is replaced, never removed first).
bool renombrarEncima(const QString &origen, const QString &destino) {
    return std::rename(QFile::encodeName(origen).constData(), QFile::encodeName(destino).constData()) == 0;
}

// Keeps the file under a new path, created exclusively: a second name of the
// same file where the file system allows it (the rename that follows leaves
// it the old content, whole), else a copy flushed to disk; a partial copy is
// removed.
bool copiaCompletaNueva(const QString &origen, const QString &destino) {
    if (::link(QFile::encodeName(origen).constData(), QFile::encodeName(destino).constData()) == 0) return true;
    if (errno == EEXIST) return false;
    QFile entrada(origen);
    QFile salida(destino);
    if (!entrada.open(QIODevice::ReadOnly)) return false;
    if (!salida.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    salida.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const bool ok = copiarBloques(entrada, salida, entrada.size()) && sincronizar(salida);
    salida.close();
    if (!ok) QFile::remove(destino);
    return ok;
}

}  // namespace

clsGestorCopiaSeguridad::clsGestorCopiaSeguridad() : m_dialogos(std::make_shared<DialogosQt>()) {}

void clsGestorCopiaSeguridad::aviso(const QString &cas, const QString &eus, const QString &titulo) const {
    platform::informationBox(strIdioma == u"C" ? cas : eus, titulo);
}

void clsGestorCopiaSeguridad::avisoNoSeHaceCopia(const QString &motivo) const {
    aviso(QStringLiteral("No se puede hacer la copia de seguridad: ") + motivo + u'.',
          QStringLiteral("Ezin da segurtasun-kopia egin: ") + motivo + u'.', kQRT);
}

void clsGestorCopiaSeguridad::avisoNoSeDescomprime() const {
    aviso(QStringLiteral("No se ha podido descomprimir el fichero"), QStringLiteral("Fitxategia ezin izan da deskonprimatu"),
          kQRT);
}

QString clsGestorCopiaSeguridad::strNombreCopiaDefecto() const {
    return QStringLiteral("Copia Seguridad ") + strModelo + u' ' + QString::number(intEjercicio);
}

QString clsGestorCopiaSeguridad::strComponerRuta(const QString &p_strPrimera, const QString &p_strSegunda) {
    QString primera = vb::Trim(p_strPrimera);
    if (!primera.endsWith(u'/')) primera += u'/';
    QString segunda = vb::Trim(p_strSegunda);
    segunda.replace(u'\\', u'/');
    if (segunda.startsWith(u'/')) segunda.remove(0, 1);
    return primera + segunda;
}

bool clsGestorCopiaSeguridad::booAgregarFichero(const QString &p_strSubRuta, const QString &p_strArchivo) {
    m_ficheros.append({p_strSubRuta, p_strArchivo});
    return true;
}

bool clsGestorCopiaSeguridad::booTomar(BloqueoDatos &bloqueo, const QString &ruta) {
    switch (bloqueo.tomar(ruta)) {
    case BloqueoDatos::Estado::Tomado: return true;
    case BloqueoDatos::Estado::EnUso:
        aviso(QStringLiteral("El fichero %1 está en uso. Cierre el programa en los demás puestos y vuelva a "
                             "intentarlo.").arg(ruta),
              QStringLiteral("%1 fitxategia erabiltzen ari dira. Itxi programa beste postuetan eta saiatu "
                             "berriro.").arg(ruta),
              kQRT);
        return false;
    case BloqueoDatos::Estado::FicherosDiario:
        aviso(QStringLiteral("Junto al fichero %1 quedan ficheros de diario de la base de datos (-journal, -wal "
                             "o -shm); no se puede continuar.").arg(ruta),
              QStringLiteral("%1 fitxategiaren ondoan datu-basearen egunkari-fitxategiak daude (-journal, -wal "
                             "edo -shm); ezin da jarraitu.").arg(ruta),
              kQRT);
        return false;
    }
    return false;
}

// --- making a backup ---

bool clsGestorCopiaSeguridad::booSalvar(QString &p_strFichero, bool &p_booCancelado) {
    try {
        return salvar(p_strFichero, p_booCancelado);
    } catch (const std::exception &e) {
        common::showFailureBox(e, QStringLiteral("Salvar fichero"));
        return false;
    }
}

bool clsGestorCopiaSeguridad::salvar(QString &p_strFichero, bool &p_booCancelado) {
    p_booCancelado = false;
    const std::optional<QString> elegido = m_dialogos->elegirCopiaNueva(strIdioma, strRuta, strNombreCopiaDefecto());
    if (!elegido) {
        p_booCancelado = true;
        return true;
    }
    p_strFichero = *elegido;
    const QString destino = vb::Trim(p_strFichero);
    if (destino.isEmpty()) return false;
    const bool habia = common::KMG_FIC::booExisteFichero(destino);
    if (habia) {
        const bool eus = vb::UCase(vb::Trim(strIdioma)) == u"E";
        const platform::Answer r = platform::showBox(
            eus ? QStringLiteral("Fitxategi hau badago. Gainean idatzi nahi duzu?")
                : QStringLiteral("El Fichero ya existe ¿Desea sobreescribirlo?"),
            kQRT, platform::Icon::Question, platform::Buttons::YesNo);
        if (r != platform::Answer::Yes) {
            p_booCancelado = true;
            return true;
        }
    }
    CursorEspera espera;

    // What would be cut or refused on reading is refused before writing.
    m_cabeceras.clear();
    for (const Registro &r : m_ficheros) {
        EntradaCabecera e;
        e.strSubRuta = r.subRuta;
        e.strNombre = r.nombre;
        e.lngTamOrig = QFileInfo(strComponerRuta(strRuta, strComponerRuta(r.subRuta, r.nombre))).size();
        m_cabeceras.append(e);
    }
    const QString motivo = strMotivoCabeceraInvalida(strClave, m_cabeceras);
    if (!motivo.isEmpty()) {
        avisoNoSeHaceCopia(motivo);
        return false;
    }

    std::vector<std::unique_ptr<BloqueoDatos>> bloqueos;
    QStringList origenes;
    const auto noSeComprime = [&] {
        aviso(QStringLiteral("No se ha podido comprimir el fichero"), QStringLiteral("Fitxategia ezin izan da konprimatu"),
              kQRT);
    };
    for (int i = 0; i < m_ficheros.size(); ++i) {
        const QString origen = strComponerRuta(strRuta, strComponerRuta(m_ficheros[i].subRuta, m_ficheros[i].nombre));
        const bool existe = QFileInfo(origen).isFile();
        bloqueos.push_back(std::make_unique<BloqueoDatos>());
        if (existe && !booTomar(*bloqueos.back(), origen)) return false;
        if (!existe) {
            noSeComprime();
            return false;
        }
        m_cabeceras[i].lngTamOrig = QFileInfo(origen).size();
        origenes << origen;
    }

    // Where no file is there, the new backup is written at the chosen path,
    // whose folder goes to the disk meanwhile; an earlier file is replaced
    // only once the new one is verified, by one written beside it and renamed
    // over it. A failure leaves any earlier file as it was, and no new one.
    // Each file compresses straight into the backup, behind a header of the
    // same length that is written again once the compressed sizes are known.
    const auto noSeEscribe = [&] {
        platform::informationBox(QStringLiteral("No se puede escribir el fichero ") + destino, QStringLiteral("Crear fichero"));
    };
    // A backup file that could not be written gives back no path.
    const auto noSeEscribeCopia = [&] {
        noSeEscribe();
        p_strFichero.clear();
        return false;
    };
    const QString carpeta = common::KMG_FIC::strExtraerRuta(destino);
    std::optional<Temporal> nueva;
    if (!habia) nueva.emplace(Temporal::EnRuta{}, destino);
    const bool enSuSitio = nueva && nueva->creado();
    if (!enSuSitio) nueva.emplace(carpeta);
    QFile salida(nueva->ruta());
    if (!nueva->creado() || !salida.open(QIODevice::ReadWrite)) return noSeEscribeCopia();
    std::optional<SincronizacionAparte> nombreEnDisco;
    if (enSuSitio) nombreEnDisco.emplace(carpeta);
    const QDateTime momento = QDateTime::currentDateTime();
    const QByteArray provisional = componerCabecera(strClave, momento, m_cabeceras);
    if (salida.write(provisional) != provisional.size()) return noSeEscribeCopia();
    for (int i = 0; i < origenes.size(); ++i) {
        switch (compresion::comprimirEn(origenes[i], salida, m_cabeceras[i].lngTamComp)) {
        case compresion::ResultadoCompresion::Hecha: break;
        case compresion::ResultadoCompresion::NoSeLee: noSeComprime(); return false;
        case compresion::ResultadoCompresion::NoSeEscribe: return noSeEscribeCopia();
        }
    }
    const QString motivoTam = strMotivoCabeceraInvalida(strClave, m_cabeceras);
    if (!motivoTam.isEmpty()) {
        avisoNoSeHaceCopia(motivoTam);
        return false;
    }
    const QByteArray cabecera = componerCabecera(strClave, momento, m_cabeceras);
    if (!salida.seek(0) || salida.write(cabecera) != cabecera.size()) return noSeEscribeCopia();
    {
        // The bytes go to the disk while the backup is checked.
        SincronizacionAparte enDisco(salida);
        if (!booComprobarCopiaSeguridad(salida)) return false;
        if (!enDisco.esperar()) return noSeEscribeCopia();
    }
    salida.close();
    if (enSuSitio) {
        nombreEnDisco->esperar();
    } else {
        if (!renombrarEncima(nueva->ruta(), destino)) {
            noSeEscribe();
            return false;
        }
        sincronizarCarpeta(carpeta);
    }
    nueva->soltar();
    return true;
}

bool clsGestorCopiaSeguridad::booLeerCabeceras(QFile &copia, qint64 &longitudCabecera) {
    m_cabeceras.clear();
    const CabeceraLeida leida = leerCabecera(copia, strClave);
    switch (leida.resultado) {
    case ResultadoLectura::OtraClave:
        platform::informationBox(QStringLiteral("La clave no coincide con la de ésta copia de ") +
                                     QStringLiteral("seguridad (") + strClave + u')',
                                 QStringLiteral("Restaurar copia de seguridad"));
        return false;
    case ResultadoLectura::Danada:
        aviso(QStringLiteral("El fichero no es una copia de seguridad válida o está dañado (") + leida.strMotivo +
                  QStringLiteral(")."),
              QStringLiteral("Fitxategia ez da segurtasun-kopia zuzena edo hondatuta dago (") + leida.strMotivo +
                  QStringLiteral(")."),
              QStringLiteral("Recuperar cabeceras"));
        return false;
    case ResultadoLectura::Correcta: break;
    }
    m_cabeceras = leida.entradas;
    longitudCabecera = leida.lngLongitudCabecera;
    return true;
}

// The verification: the new file read back by the same reader as a restore,
// each stored file extracted and compared with its source as it comes out.
bool clsGestorCopiaSeguridad::booComprobarCopiaSeguridad(QFile &copia) {
    qint64 posicion = 0;
    if (!booLeerCabeceras(copia, posicion)) return false;
    for (const EntradaCabecera &e : m_cabeceras) {
        compresion::Tramo guardado(copia, posicion, e.lngTamComp);
        posicion += e.lngTamComp;
        const QString origen = strComponerRuta(strRuta, strComponerRuta(e.strSubRuta, e.strNombre));
        if (!compresion::coincideCon(guardado, e.lngTamComp, origen, e.lngTamOrig)) {
            aviso(QStringLiteral("La copia de seguridad no coincide con el fichero ") + origen,
                  QStringLiteral("Segurtasun-kopia ez dator bat fitxategi honekin: ") + origen,
                  QStringLiteral("Comprobar Copia Seguridad"));
            return false;
        }
    }
    return true;
}

// --- restoring ---

QString clsGestorCopiaSeguridad::destinoDe(const EntradaCabecera &entrada) const {
    return strComponerRuta(strRuta, strComponerRuta(entrada.strSubRuta, entrada.strNombre));
}

bool clsGestorCopiaSeguridad::booDestinosContenidos() {
    QSet<QString> vistos;
    for (const EntradaCabecera &e : m_cabeceras) {
        const QString destino = destinoDe(e);
        const QString resuelto = resolver(destino);
        const bool fuera = !strMotivoEntradaInvalida(e.strSubRuta, e.strNombre).isEmpty() ||
                           !dentroDe(destino, strRuta) || QFileInfo(destino).isSymLink();
        if (fuera || vistos.contains(resuelto)) {
            aviso(QStringLiteral("La copia de seguridad quiere restaurar %1 fuera de la carpeta de datos o más de "
                                 "una vez; no se restaura nada.").arg(destino),
                  QStringLiteral("Segurtasun-kopiak %1 datu-karpetatik kanpo edo behin baino gehiagotan berreskuratu "
                                 "nahi du; ez da ezer berreskuratzen.").arg(destino),
                  QStringLiteral("Restaurar"));
            return false;
        }
        vistos.insert(resuelto);
    }
    return true;
}

bool clsGestorCopiaSeguridad::booRestaurar(bool &p_booCancelado) {
    try {
        return restaurar(p_booCancelado);
    } catch (const std::exception &e) {
        common::showFailureBox(e, QStringLiteral("Restaurar"));
        return false;
    }
}

bool clsGestorCopiaSeguridad::restaurar(bool &p_booCancelado) {
    const std::optional<QString> elegido = m_dialogos->elegirCopiaRestaurar(strIdioma, strRuta);
    if (!elegido) {
        p_booCancelado = true;
        return true;
    }
    CursorEspera espera;
    const QString ruta = vb::Trim(*elegido);
    if (ruta.isEmpty()) return false;
    QFile copia(ruta);
    qint64 posicion = 0;
    if (!copia.open(QIODevice::ReadOnly)) {
        aviso(QStringLiteral("No se puede leer el fichero ") + ruta, QStringLiteral("Ezin da fitxategia irakurri: ") + ruta,
              QStringLiteral("Recuperar cabeceras"));
        return false;
    }
    if (!booLeerCabeceras(copia, posicion) || !booDestinosContenidos()) return false;

    p_booCancelado = false;
    for (const EntradaCabecera &e : m_cabeceras) {
        const QString destino = destinoDe(e);
        BloqueoDatos bloqueo;
        if (!booTomar(bloqueo, destino)) return false;
        // The stored bytes extract beside the target, never over it.
        Temporal extraido(common::KMG_FIC::strExtraerRuta(destino));
        compresion::Tramo guardado(copia, posicion, e.lngTamComp);
        posicion += e.lngTamComp;
        QFile salida(extraido.ruta());
        if (!extraido.creado() || !salida.open(QIODevice::ReadWrite) ||
            !compresion::extraerExacto(guardado, e.lngTamComp, salida, e.lngTamOrig)) {
            avisoNoSeDescomprime();
            return false;
        }
        // The extracted bytes go to the disk while they are checked and shown.
        SincronizacionAparte sincronizacion(salida);
        const Extraido estado = comprobarExtraido(extraido.ruta());
        if (estado == Extraido::Danado) {
            avisoNoSeDescomprime();
            return false;
        }
        if (estado == Extraido::DeOtroEjercicio) {
            aviso(QStringLiteral("No se recuperarán los datos por no ser una copia de seguridad de este ejercicio"),
                  QStringLiteral("Ez dira berreskuratuko datuak ez izateagaitik oraingo ekitaldikoak segurtasun-kopia"),
                  kQRT);
            p_booCancelado = true;
            continue;
        }
        if (!booAceptarContenido(ruta, extraido.ruta())) {
            p_booCancelado = true;
            continue;
        }
        if (!booPonerEnSuSitio(destino, extraido.ruta(), sincronizacion)) {
            avisoNoSeDescomprime();
            return false;
        }
        QFile::remove(extraido.ruta() + QStringLiteral(".lck"));
        extraido.soltar();
    }
    return true;
}

// A stored database must be sound and must not bring triggers of its own
// (it becomes the working database, which the program opens as trusted),
// and must hold the declarants' query of this year's data; all in one
// opening of it.
clsGestorCopiaSeguridad::Extraido clsGestorCopiaSeguridad::comprobarExtraido(const QString &extraido) {
    if (!esBaseDatos(extraido)) return Extraido::Danado;
    try {
        BaseNoFiable base(extraido, true);
        char *error = nullptr;
        QString resultado;
        const int rc = sqlite3_exec(
            base.db()->handle(), "PRAGMA quick_check",
            [](void *p, int, char **valores, char **) {
                *static_cast<QString *>(p) += QString::fromUtf8(valores[0] ? valores[0] : "");
                return 0;
            },
            &resultado, &error);
        sqlite3_free(error);
        if (rc != SQLITE_OK || resultado != u"ok") return Extraido::Danado;
        const QList<QPair<QString, QString>> &permitidos = disparadoresPlantilla();
        database::Recordset rs = base.db()->OpenRecordset(
            QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger'"));
        while (!rs.EOF_()) {
            bool conocido = false;
            for (const auto &[nombre, sql] : permitidos)
                conocido = conocido || (nombre.compare(rs.text(0), Qt::CaseInsensitive) == 0 && sql == rs.text(1));
            if (!conocido) return Extraido::Danado;
            rs.MoveNext();
        }
        return database::KMG_BAS::booExisteConsulta(base.db(), kDeclarantes) ? Extraido::Sano
                                                                             : Extraido::DeOtroEjercicio;
    } catch (const std::exception &) {
        return Extraido::Danado;
    }
}

bool clsGestorCopiaSeguridad::booAceptarContenido(const QString &copia, const QString &extraido) {
    PeticionInforme peticion;
    peticion.strBDL = strBDLectura;
    peticion.strConfiguracion = strFIni;
    peticion.strRutaCs = copia;
    peticion.strIdioma = strIdioma;
    peticion.strBDE = extraido;
    for (const core::Variant &v : *colConsultas) peticion.consultas << v.toString();
    QGuiApplication *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (app) QGuiApplication::setOverrideCursor(QCursor(Qt::ArrowCursor));
    const bool aceptado = m_dialogos->booAceptarInforme(peticion);
    if (app) QGuiApplication::restoreOverrideCursor();
    return aceptado;
}

// The numbered copy first (new, complete); then, once its bytes are on the
// disk, the checked file renamed over the target and the target's folder
// flushed, so that the restore outlasts a power cut.
bool clsGestorCopiaSeguridad::booPonerEnSuSitio(const QString &destino, const QString &extraido,
                                                SincronizacionAparte &enDisco) {
    const bool existe = QFileInfo(destino).isFile();
    // The restored file keeps the rights of the one it replaces (other
    // workstations may share it); a new one stays its owner's.
    const QFileDevice::Permissions permisos = existe ? QFile::permissions(destino) : QFile::permissions(extraido);
    if (existe) {
        const QString carpeta = common::KMG_FIC::strExtraerRuta(destino) + QStringLiteral("_bak");
        KMG_FIC::CrearCarpeta(carpeta);
        const QString nombre = KMG_FIC::strExtraerNombreSinExtension(destino);
        bool copiada = false;
        for (int n = 1; n <= kMaxCopiasNumeradas && !copiada; ++n) {
            const QString numerada = carpeta + u'/' + nombre + QString::number(n) + QStringLiteral(".BAK");
            if (QFileInfo::exists(numerada)) continue;
            if (!copiaCompletaNueva(destino, numerada)) return false;
            copiada = true;
        }
        if (!copiada) return false;
    }
    if (!enDisco.esperar()) return false;
    QFile::setPermissions(extraido, permisos);
    if (!renombrarEncima(extraido, destino)) return false;
    sincronizarCarpeta(common::KMG_FIC::strExtraerRuta(destino));
    return true;
}

}  // namespace backup
