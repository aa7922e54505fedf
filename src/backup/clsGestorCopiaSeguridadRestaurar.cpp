// Restoring a backup, and the clean-up of what killed backups and restores
// left, which finishes or undoes a restore a kill interrupted.
#include "backup/clsGestorCopiaSeguridad.h"

#include "backup/GestorCopiaComun.h"

#include "backup/BaseNoFiable.h"
#include "backup/Compresion.h"
#include "backup/KMG_FIC.h"
#include "backup/PlantillaTrabajo.h"
#include "backup/RestauracionPendiente.h"
#include "backup/Temporal.h"
#include "backup/clsGesMSG.h"
#include "common/FailureBox.h"
#include "common/KMG_FIC.h"
#include "common/clsFicTemporal.h"
#include "core/Vb.h"
#include "database/EngineMessages.h"
#include "database/KMG_BAS.h"
#include "platform/Accounts.h"
#include "platform/FileRights.h"
#include "platform/FolderState.h"
#include "platform/Folders.h"
#include "platform/MessageBoxes.h"
#include "platform/OverrideCursor.h"

#include <QDateTime>
#include <cassert>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <future>
#include <optional>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>
#include <sqlite3.h>

namespace backup {

using namespace comun;

namespace {

// Whether the path, its folders resolved, lies inside the resolved folder.
bool dentroDe(const QString &ruta, const QString &carpeta) {
    const QString canonica = QFileInfo(carpeta).canonicalFilePath();
    const QString base = canonica.isEmpty() ? rutaCanonica(carpeta) : canonica;
    return rutaCanonica(ruta).startsWith(base.endsWith(u'/') ? base : base + u'/');
}

// The "_bak" folder beside a file about to be replaced, made when missing;
// carpetaNueva receives it when this call made it. Empty when it cannot be
// made, with the system's error in errno.
QString carpetaCopiasNumeradas(const QString &destino, QString &carpetaNueva) {
    const QString carpeta = common::KMG_FIC::strExtraerRuta(destino) + QStringLiteral("_bak");
    if (QFileInfo(carpeta).isDir()) return carpeta;
    int error = 0;
    if (!platform::makeFolder(carpeta, &error)) {
        errno = error;
        return {};
    }
    carpetaNueva = carpeta;
    return carpeta;
}

// The name of the numbered copy of a file: "<folder>/<name><n>.BAK", the
// first n free; empty when all are taken.
QString nombreCopiaNumerada(const QString &carpeta, const QString &destino) {
    for (int n = 1; n <= kMaxCopiasNumeradas; ++n) {
        const QString numerada = carpeta + u'/' + nombreDeCopiaNumerada(destino, n);
        if (!QFileInfo::exists(numerada)) return numerada;
    }
    errno = EEXIST;
    return {};
}

// The rights back on a file put back in place, set on the file opened
// (never through a link its name may have become).
void darPermisos(const QString &ruta, mode_t permisos) {
    const int fd = ::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, permisos);
    ::close(fd);
}

// The engine's conditions that come from the system, not from the file's bytes.
bool esFalloDelSistema(database::EngineCondition condicion) {
    using C = database::EngineCondition;
    switch (condicion) {
    case C::DiskFull:
    case C::ReadOnly:
    case C::DiskIo:
    case C::CannotOpen:
    case C::Permission:
    case C::FolderUnreachable:
    case C::FileMissing:
    case C::Busy: return true;
    default: return false;
    }
}

QString lista(const QStringList &rutas) {
    return rutas.isEmpty() ? QStringLiteral("-") : rutas.join(QStringLiteral(", "));
}

}  // namespace

QStringList clsGestorCopiaSeguridad::rutasRegistradas() const {
    QStringList rutas;
    for (const Registro &r : m_ficheros) rutas << rutaCanonica(rutaDe(r));
    return rutas;
}

bool clsGestorCopiaSeguridad::EliminarRestos(const QStringList &p_colCarpetas) {
    QStringList carpetas = p_colCarpetas;
    for (const Registro &r : m_ficheros) carpetas << QFileInfo(rutaDe(r)).absolutePath();
    carpetas.removeDuplicates();
    // A restore a kill interrupted first: its checked files are no leftovers.
    bool sePuedeAbrir = true;
    for (const QString &carpeta : carpetas) sePuedeAbrir = resolverRestauracionPendiente(carpeta) && sePuedeAbrir;
    // A record still there (another user's, or one set aside) may name
    // temporary files that are the only copy of a file: every one written
    // before it stays.
    qint64 conservarHasta = 0;
    for (const QString &carpeta : carpetas) conservarHasta = std::max(conservarHasta, ultimoRegistroEn(carpeta));
    // No numbered copy stays a second name of the file it keeps.
    if (sePuedeAbrir)
        for (const QString &registrada : rutasRegistradas()) separarCopiasNumeradas(registrada);
    QStringList conCopias = carpetas;
    for (const QString &carpeta : carpetas) conCopias << carpeta + QStringLiteral("/_bak");
    eliminarRestos(conCopias, conservarHasta);
    // And this user's temporary files that killed runs left.
    common::clsFicTemporal().intBorrarAbandonados();
    return sePuedeAbrir;
}

void clsGestorCopiaSeguridad::avisoRestauracion(const QString &codigo, const QStringList &argumentos) {
    platform::informationBox(mensajeCon(codigo, argumentos),
                             strIdioma == u"E" ? QStringLiteral("Berreskuratu") : QStringLiteral("Restaurar"));
}

// The restore whose record is in the folder: finished or undone under the
// locks of all its files, and the user told which, only when the record is
// the running user's and names what a restore of the registered files
// writes, and each file is still as a kill could leave it. Anything else is
// acted on in no way: the record is set aside (or left to its owner) and
// every file it may name stays. False when the folder's data is half
// restored by a restore this run cannot resolve.
bool clsGestorCopiaSeguridad::resolverRestauracionPendiente(const QString &carpeta) {
    if (carpeta.isEmpty()) return true;
    const RegistroEncontrado encontrado = buscarRegistroPendiente(carpeta);
    const QString registro = rutaRegistroPendiente(carpeta);
    const auto rechazar = [&](const QString &fuera) {
        const QString apartado = apartarRegistro(carpeta, Apartado::Rechazado);
        avisoRestauracion(QStringLiteral("M_RESTAURACION_RECHAZADA"),
                          {registro, fuera, apartado.isEmpty() ? registro : apartado});
        return true;
    };
    switch (encontrado.estado) {
    case RegistroEncontrado::Estado::Ninguno: return true;
    case RegistroEncontrado::Estado::NoEsFichero: {
        const QString apartado = apartarRegistro(carpeta, Apartado::Rechazado);
        avisoRestauracion(QStringLiteral("M_REGISTRO_NO_ES_FICHERO"),
                          {registro, apartado.isEmpty() ? registro : apartado});
        return true;
    }
    case RegistroEncontrado::Estado::Ajeno:
        avisoRestauracion(QStringLiteral("M_RESTAURACION_AJENA"),
                          {carpeta, platform::accountName(encontrado.propietario)});
        return false;
    case RegistroEncontrado::Estado::Ilegible: {
        const QString apartado = apartarRegistro(carpeta, Apartado::Ilegible);
        QStringList enUso, comprobados, copias;
        for (const QString &registrada : rutasRegistradas()) {
            if (QFileInfo::exists(registrada)) enUso << registrada;
            for (const QString &t : temporalesDeRestauracion(QFileInfo(registrada).absolutePath()))
                if (!comprobados.contains(t)) comprobados << t;
            if (const QString copia = copiaNumeradaMasReciente(registrada); !copia.isEmpty()) copias << copia;
        }
        avisoRestauracion(
            QStringLiteral("M_RESTAURACION_ILEGIBLE"),
            {registro, apartado.isEmpty() ? registro : apartado, lista(enUso), lista(comprobados), lista(copias)});
        return true;
    }
    case RegistroEncontrado::Estado::Expuesto:
        // Anybody of the group may have written it: it is nobody's word on
        // what to finish or undo, and nothing it names is touched.
        avisoRestauracion(QStringLiteral("M_REGISTRO_EXPUESTO"), {registro});
        return true;
    case RegistroEncontrado::Estado::Propio: break;
    }
    const RestauracionPendiente &pendiente = encontrado.registro;
    if (pendiente.terminada) {
        // Every file went into place; only the record's removal had failed.
        borrarRegistroPendiente(carpeta);
        return true;
    }
    if (!pendiente.equipo.isEmpty() && pendiente.equipo != equipoLocal()) {
        // Its files are those that computer registers (its home folder may
        // be another): only that computer's start can tell them.
        avisoRestauracion(QStringLiteral("M_RESTAURACION_OTRO_EQUIPO"),
                          {carpeta, platform::accountName(encontrado.propietario), pendiente.equipo});
        return false;
    }
    if (const QString fuera = fueraDeLoRegistrado(pendiente, rutasRegistradas(), encontrado.propietario);
        !fuera.isEmpty())
        return rechazar(fuera);
    // The locks of every target tell whether the restore still runs, here
    // or on another workstation, or whether anyone has its files open.
    std::vector<std::unique_ptr<BloqueoDatos>> bloqueos;
    for (const EntradaPendiente &e : pendiente.entradas) {
        bloqueos.push_back(std::make_unique<BloqueoDatos>());
        const BloqueoDatos::Estado estado = bloqueos.back()->tomar(e.destino, BloqueoDatos::Uso::Escritura);
        if (estado == BloqueoDatos::Estado::EnUso) {
            avisoRestauracion(QStringLiteral("M_RESTAURACION_EN_USO"), {carpeta, e.destino});
            return false;
        }
        if (estado != BloqueoDatos::Estado::Tomado) {
            avisoRestauracion(QStringLiteral("M_RESTAURACION_NO_SE_RESUELVE"),
                              {carpeta, textoRechazo(*bloqueos.back(), estado, e.destino)});
            return false;
        }
    }
    if (const QString cambiado = destinoCambiado(pendiente); !cambiado.isEmpty()) {
        // Written since the record: whatever the clean-up did would lose it.
        // Every file of the set the user may want is named: each checked file
        // still there, and each numbered copy.
        const QString apartado = apartarRegistro(carpeta, Apartado::SinResolver);
        QStringList restaurados, anteriores;
        for (const EntradaPendiente &e : pendiente.entradas) {
            if (QFileInfo::exists(e.extraido)) restaurados << e.extraido;
            if (!e.numerada.isEmpty() && QFileInfo::exists(e.numerada)) anteriores << e.numerada;
        }
        avisoRestauracion(QStringLiteral("M_RESTAURACION_CAMBIADA"),
                          {cambiado, lista(restaurados), lista(anteriores), apartado.isEmpty() ? registro : apartado});
        return true;
    }
    // A restore that had put every file in place was not cut short: only
    // its record was left, and the user was told so when it ran.
    const bool yaHecha = todoEnSuSitio(pendiente);
    QString fallo;
    int error = 0;
    const Resolucion resolucion = resolverPendiente(pendiente, &fallo, &error);
    borrarRegistroPendiente(carpeta);
    QStringList ficheros;
    for (const EntradaPendiente &e : pendiente.entradas) ficheros << e.destino;
    const QString todos = ficheros.join(QStringLiteral(", "));
    if (yaHecha)
        avisoRestauracion(QStringLiteral("M_REGISTRO_SOBRANTE"), {registro, todos});
    else if (resolucion == Resolucion::Terminada)
        avisoRestauracion(QStringLiteral("M_RESTAURACION_TERMINADA"), {todos});
    else if (!fallo.isEmpty())
        avisoRestauracion(QStringLiteral("M_RESTAURACION_DESHECHA_POR"),
                          {todos, fallo, motivoSistema(error, strIdioma)});
    else
        avisoRestauracion(QStringLiteral("M_RESTAURACION_DESHECHA"), {todos});
    return true;
}

// --- restoring ---

const clsGestorCopiaSeguridad::Registro *clsGestorCopiaSeguridad::registroDe(const EntradaCabecera &entrada) const {
    const auto clave = [](const QString &sub, const QString &nombre) {
        QString s = normalizarSubRuta(sub);
        while (s.endsWith(u'/')) s.chop(1);
        return (s + u'/' + vb::Trim(nombre)).toUpper();
    };
    const QString buscada = clave(entrada.strSubRuta, entrada.strNombre);
    for (const Registro &r : m_ficheros)
        if (clave(r.subRuta, r.nombre) == buscada) return &r;
    return nullptr;
}

// Every entry must name a registered file, each one once, at a path that
// is no symbolic link and, for a file of the data folder, inside it; all
// told before any lock or file is made.
bool clsGestorCopiaSeguridad::booDestinosRegistrados(const QString &copia) {
    QSet<QString> vistos;
    for (const EntradaCabecera &e : m_cabeceras) {
        const Registro *r = registroDe(e);
        if (!r) {
            platform::informationBox(mensaje(QStringLiteral("M_NO_REGISTRADO"), copia, nombreGuardado(e)),
                                     QStringLiteral("Restaurar"));
            return false;
        }
        const QString destino = rutaDe(*r);
        const QString resuelto = rutaCanonica(destino);
        const bool fuera = (r->ruta.isEmpty() && !dentroDe(destino, strRuta)) || QFileInfo(destino).isSymLink();
        if (fuera || vistos.contains(resuelto)) {
            aviso(QStringLiteral("M_DESTINO_FUERA"), {destino}, QStringLiteral("Restaurar"));
            return false;
        }
        vistos.insert(resuelto);
    }
    return true;
}

bool clsGestorCopiaSeguridad::booRestaurar(bool &p_booCancelado) {
    return common::pasoConValor(QStringLiteral("Restaurar"), false, [&] { return restaurar(p_booCancelado); });
}

// A stored file extracted and checked beside its target, waiting to be put
// in its place.
struct clsGestorCopiaSeguridad::Preparado {
    QString destino;
    std::unique_ptr<BloqueoDatos> bloqueo;
    std::unique_ptr<Temporal> extraido;
    std::unique_ptr<QFile> salida;
    std::unique_ptr<SincronizacionAparte> enDisco;
    QString numerada;  // the numbered copy of the replaced file
    bool numeradaHecha = false;
    QString carpetaBak;  // the "_bak" folder, when this restore made it
    bool habia = false;  // a file was there to replace
    qint64 tam = 0;      // size and sum of the restored bytes
    QByteArray suma;
    mode_t permisos = 0;
    bool puesto = false;      // renamed into place
    bool anexo = false;       // checked, not shown
    bool documentos = false;  // the user's documents' database, told of in the report
};

// A backup being restored: its file, where its next stored file begins,
// the sums it carries, and the stored files extracted so far. The
// extracted files go before the backup file closes.
struct clsGestorCopiaSeguridad::Restauracion {
    QString ruta;
    QFile copia;
    qint64 posicion = 0;
    bool conSumas = false;  // a backup made before the sums carries none
    std::optional<EntradaCabecera> entradaSumas;
    QList<QByteArray> sumas;
    std::vector<Preparado> preparados;
};

bool clsGestorCopiaSeguridad::restaurar(bool &p_booCancelado) {
    const std::optional<QString> elegido = m_dialogos->elegirCopiaRestaurar(strIdioma, strRuta);
    if (!elegido) return booTerminar(Fase::Cancela, p_booCancelado);
    const platform::OverrideCursor espera;  // while the manager works
    Restauracion restauracion;
    restauracion.ruta = vb::Trim(*elegido);
    if (restauracion.ruta.isEmpty()) return false;
    m_copiasAnteriores.clear();
    if (!EliminarRestos({strRuta})) return false;
    if (!booAbrirCopia(restauracion) || !booDestinosRegistrados(restauracion.ruta) || !booLeerSumas(restauracion))
        return false;
    // Every stored file is extracted beside its target and checked, and the
    // data's content accepted, before anything is replaced.
    p_booCancelado = false;
    for (qsizetype i = 0; i < m_cabeceras.size(); ++i)
        if (const Fase fase = extraerYComprobar(restauracion, i); fase != Fase::Sigue)
            return booTerminar(fase, p_booCancelado);
    if (const Fase fase = aceptarContenidos(restauracion); fase != Fase::Sigue)
        return booTerminar(fase, p_booCancelado);
    return booPonerEnSuSitio(restauracion);
}

// The chosen backup opened and its headers read. The sums, when the backup
// carries them, are its last entry: set apart from those of the files.
bool clsGestorCopiaSeguridad::booAbrirCopia(Restauracion &restauracion) {
    restauracion.copia.setFileName(restauracion.ruta);
    errno = 0;
    if (!restauracion.copia.open(QIODevice::ReadOnly)) {
        aviso(QStringLiteral("M_NO_SE_LEE_FICHERO"), {restauracion.ruta, motivoSistema(errorOEio(), strIdioma)},
              QStringLiteral("Recuperar cabeceras"));
        return false;
    }
    if (!booLeerCabeceras(restauracion.copia, restauracion.posicion)) return false;
    restauracion.conSumas = !m_cabeceras.isEmpty() && esEntradaSumas(m_cabeceras.last());
    if (restauracion.conSumas) restauracion.entradaSumas = m_cabeceras.takeLast();
    return true;
}

// The sums are read before any stored file: each is then checked against
// its own as it is extracted.
bool clsGestorCopiaSeguridad::booLeerSumas(Restauracion &restauracion) {
    if (!restauracion.entradaSumas) return true;
    const EntradaCabecera &e = *restauracion.entradaSumas;
    qint64 en = restauracion.posicion;
    for (const EntradaCabecera &d : std::as_const(m_cabeceras)) en += d.lngTamComp;
    compresion::Tramo tramo(restauracion.copia, en, e.lngTamComp);
    QByteArray texto;
    if (!compresion::extraerEnMemoria(tramo, e.lngTamComp, e.lngTamOrig, kTamMaximoSumas, texto) ||
        !leerSumas(texto, m_cabeceras, restauracion.sumas)) {
        platform::informationBox(mensaje(QStringLiteral("M_ENTRADA_DANADA"), restauracion.ruta, nombreGuardado(e)),
                                 kQRT);
        return false;
    }
    return true;
}

// The i-th stored file extracted beside its target under the target's
// lock, and checked: against its sum, and, a database, by the engine and
// for this year's data.
clsGestorCopiaSeguridad::Fase clsGestorCopiaSeguridad::extraerYComprobar(Restauracion &restauracion, qsizetype i) {
    const EntradaCabecera &e = m_cabeceras[i];
    const Registro &registro = *registroDe(e);
    Preparado p;
    p.destino = rutaDe(registro);
    if (!booExtraerJunto(restauracion, i, p)) return Fase::Falla;
    // The extracted bytes go to the disk while they are checked and shown.
    p.enDisco = std::make_unique<SincronizacionAparte>(*p.salida);
    // The engine reads the file by its name: only the file written may be
    // what it read.
    if (!extraidoEnSuNombre(p)) return Fase::Falla;
    QString motivo;
    const Extraido estado = comprobarExtraido(p.extraido->ruta(), p.destino, registro.anexo, motivo);
    if (!extraidoEnSuNombre(p)) return Fase::Falla;
    if (estado == Extraido::NoSeComprueba) {
        platform::informationBox(
            mensajeCon(QStringLiteral("M_NO_SE_COMPRUEBA"),
                       {restauracion.ruta, nombreGuardado(e), QFileInfo(p.destino).absolutePath(), motivo}),
            kQRT);
        return Fase::Falla;
    }
    if (estado == Extraido::Danado) {
        platform::informationBox(mensaje(QStringLiteral("M_ENTRADA_DANADA"), restauracion.ruta, nombreGuardado(e)),
                                 kQRT);
        return Fase::Falla;
    }
    if (estado == Extraido::DeOtroEjercicio) {
        aviso(QStringLiteral("M_OTRO_EJERCICIO"), {}, kQRT);
        return Fase::Cancela;
    }
    // A file that is no database has nothing to show: checked by its sum.
    p.anexo = registro.anexo || estado == Extraido::Fichero;
    p.documentos = registro.anexo && estado == Extraido::Sano;
    restauracion.preparados.push_back(std::move(p));
    return Fase::Sigue;
}

// The i-th stored file's bytes, under its target's lock, in a new file
// beside the target, and their sum the one the backup carries.
bool clsGestorCopiaSeguridad::booExtraerJunto(Restauracion &restauracion, qsizetype i, Preparado &p) {
    const EntradaCabecera &e = m_cabeceras[i];
    const QString carpeta = QFileInfo(p.destino).absolutePath();
    const auto danada = [&] {
        platform::informationBox(mensaje(QStringLiteral("M_ENTRADA_DANADA"), restauracion.ruta, nombreGuardado(e)),
                                 kQRT);
        return false;
    };
    p.bloqueo = std::make_unique<BloqueoDatos>();
    if (!booTomar(*p.bloqueo, p.destino, false)) return false;
    p.extraido = std::make_unique<Temporal>(carpeta);
    compresion::Tramo tramo(restauracion.copia, restauracion.posicion, e.lngTamComp);
    restauracion.posicion += e.lngTamComp;
    p.salida = std::make_unique<QFile>();
    errno = 0;
    if (!p.extraido->creado() || !p.extraido->abrir(*p.salida, QIODevice::ReadWrite | QIODevice::Unbuffered)) {
        const int error = p.extraido->creado() ? errorOEio() : p.extraido->error();
        platform::informationBox(mensaje(QStringLiteral("M_NO_SE_ESCRIBE"), carpeta, motivoSistema(error, strIdioma)),
                                 kQRT);
        return false;
    }
    int errorEscritura = 0;
    compresion::Crc32 suma;
    if (!compresion::extraerExacto(tramo, e.lngTamComp, *p.salida, e.lngTamOrig, &errorEscritura, &suma)) {
        if (errorEscritura == 0) return danada();
        if (discoLleno(errorEscritura))
            platform::informationBox(mensaje(QStringLiteral("M_DISCO_LLENO_RESTAURAR"), carpeta), kQRT);
        else
            platform::informationBox(
                mensaje(QStringLiteral("M_NO_SE_ESCRIBE"), carpeta, motivoSistema(errorEscritura, strIdioma)), kQRT);
        return false;
    }
    p.tam = e.lngTamOrig;
    p.suma = suma.result();
    if (restauracion.conSumas && p.suma != restauracion.sumas[i]) return danada();
    return true;
}

// Only a backup found sound throughout is shown to the user, who then
// accepts its content or not.
clsGestorCopiaSeguridad::Fase clsGestorCopiaSeguridad::aceptarContenidos(const Restauracion &restauracion) {
    // The user's own documents come back with the data: the report says
    // what of them the backup holds.
    QString documentos;
    for (const Preparado &p : restauracion.preparados)
        if (p.documentos) documentos = p.extraido->ruta();
    // The report reads the extracted files by their names too.
    const auto enSuNombre = [&] {
        for (const Preparado &p : restauracion.preparados)
            if (!extraidoEnSuNombre(p)) return false;
        return true;
    };
    for (const Preparado &p : restauracion.preparados) {
        if (p.anexo) continue;
        if (!enSuNombre()) return Fase::Falla;
        const bool aceptado = booAceptarContenido(restauracion.ruta, p.extraido->ruta(), documentos);
        if (!enSuNombre()) return Fase::Falla;
        if (!aceptado) return Fase::Cancela;
    }
    return Fase::Sigue;
}

// Whether the extracted file's name still holds the file written through
// its descriptor (the folder may be others' to write); the user is told
// when it does not.
bool clsGestorCopiaSeguridad::extraidoEnSuNombre(const Preparado &p) {
    if (platform::isFileAtPath(p.extraido->descriptor(), p.extraido->ruta())) return true;
    platform::informationBox(mensaje(QStringLiteral("M_EXTRAIDO_SUSTITUIDO"), p.extraido->ruta(), p.destino), kQRT);
    return false;
}

// The checked set renamed into place; the extracted files, now the data's,
// are no temporary files any more.
bool clsGestorCopiaSeguridad::booPonerEnSuSitio(Restauracion &restauracion) {
    if (!booPonerTodos(restauracion.preparados)) return false;
    for (Preparado &p : restauracion.preparados) {
        QFile::remove(p.extraido->ruta() + QStringLiteral(".lck"));
        p.extraido->soltar();
        if (p.numeradaHecha) m_copiasAnteriores << p.numerada;
    }
    return true;
}

QString clsGestorCopiaSeguridad::strCopiasAnteriores() const {
    if (m_copiasAnteriores.isEmpty()) return {};
    return mensaje(QStringLiteral("M_COPIAS_ANTERIORES"), lista(m_copiasAnteriores));
}

// A stored database must be sound and must not bring triggers of its own
// (it becomes a database the program opens as trusted); the data's must
// hold the declarants' query of this year's data; all in one opening of it.
// Any other file goes by its sum, but never over a database.
clsGestorCopiaSeguridad::Extraido clsGestorCopiaSeguridad::comprobarExtraido(const QString &extraido,
                                                                             const QString &destino, bool anexo,
                                                                             QString &motivo) {
    if (!esBaseDatos(extraido)) return esBaseDatos(destino) ? Extraido::Danado : Extraido::Fichero;
    try {
        BaseNoFiable base(extraido, true);
        if (!faltaDeIntegridad(base.db()->handle()).isEmpty()) return Extraido::Danado;
        const QList<QPair<QString, QString>> &permitidos = disparadoresPlantilla();
        database::Recordset rs =
            base.db()->OpenRecordset(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger'"));
        while (!rs.EOF_()) {
            bool conocido = false;
            for (const auto &[nombre, sql] : permitidos)
                conocido = conocido || (nombre.compare(rs.text(0), Qt::CaseInsensitive) == 0 && sql == rs.text(1));
            if (!conocido) return Extraido::Danado;
            rs.MoveNext();
        }
        if (anexo) return Extraido::Sano;
        return database::KMG_BAS::booExisteConsulta(base.db(), kDeclarantes) ? Extraido::Sano
                                                                             : Extraido::DeOtroEjercicio;
    } catch (const std::exception &e) {
        // The bytes passed their sum: only what the engine finds in them is
        // damage. A refusal of the system (the engine's lock file beside it,
        // the disk) is told as what it is.
        if (esFalloDelSistema(database::engineConditionOf(e))) {
            motivo = database::engineFailureText(e);
            return Extraido::NoSeComprueba;
        }
        return Extraido::Danado;
    }
}

bool clsGestorCopiaSeguridad::booAceptarContenido(const QString &copia, const QString &extraido,
                                                  const QString &documentos) {
    PeticionInforme peticion;
    peticion.strBDL = strBDLectura;
    peticion.strConfiguracion = strFIni;
    peticion.strRutaCs = copia;
    peticion.strIdioma = strIdioma;
    peticion.strBDE = extraido;
    peticion.strBDD = documentos;
    for (const core::Variant &v : *colConsultas) peticion.consultas << v.toString();
    const platform::OverrideCursor flecha(Qt::ArrowCursor);
    return m_dialogos->booAceptarInforme(peticion);
}

// A restore's checked set on its way into place: the record of what goes
// where, and the first failure, with its path and the system's reason.
struct clsGestorCopiaSeguridad::Puesta {
    explicit Puesta(std::vector<Preparado> &lista) : preparados(lista) {}

    std::vector<Preparado> &preparados;
    RestauracionPendiente registro;
    QString carpetaRegistro;
    bool registrado = false;  // the record is on the disk
    QString fallo;            // where it failed; empty while nothing has
    QString motivo;
    QString segundo;  // a message's second path, in place of the reason
    QString codigoFallo = QStringLiteral("M_NO_SE_REEMPLAZA");

    void fallar(const QString &donde, int error, const QString &idioma) {
        fallo = donde;
        motivo = motivoSistema(error ? error : EIO, idioma);
    }
};

// The set put in place, in steps that a kill at any point leaves to the
// next clean-up to finish or undo (RestauracionPendiente.h): every
// extracted file flushed to the disk with its rights; the record of what
// goes where written; a numbered copy of every file to be replaced (new,
// complete); each checked file renamed over its target and the targets'
// folders flushed; the record removed. A failure puts back what was
// already replaced.
bool clsGestorCopiaSeguridad::booPonerTodos(std::vector<Preparado> &preparados) {
    Puesta puesta(preparados);
    puesta.carpetaRegistro = preparados.empty() ? QString() : QFileInfo(preparados.front().destino).absolutePath();
    if (!booDisponerExtraidos(puesta) || !booEscribirRegistro(puesta) || !booHacerCopiasNumeradas(puesta) ||
        !booRenombrarEncima(puesta)) {
        DeshacerPuesta(puesta);
        return false;
    }
    QSet<QString> carpetas;
    for (const Preparado &p : preparados) carpetas.insert(QFileInfo(p.destino).absolutePath());
    sincronizarCarpetas(carpetas);
    // Every file is in place: the restore is done. A record that can be
    // neither removed nor marked finished is the next clean-up's to remove
    // (it finds every file in place), and the user is told.
    errno = 0;
    if (puesta.registrado && !cerrarRegistroPendiente(puesta.carpetaRegistro))
        platform::informationBox(
            mensaje(QStringLiteral("M_REGISTRO_NO_SE_BORRA"), rutaRegistroPendiente(puesta.carpetaRegistro),
                    motivoSistema(errorOEio(), strIdioma)),
            kQRT);
    return true;
}

// Every extracted file on the disk, with the rights it will have, and the
// name of the numbered copy of the file it replaces, all in the record.
bool clsGestorCopiaSeguridad::booDisponerExtraidos(Puesta &puesta) {
    for (Preparado &p : puesta.preparados) {
        // The restored file keeps the rights of the one it replaces (other
        // workstations may share it); a new one gets those of a new file of
        // its folder. Until now it was its owner's alone.
        struct stat st {};
        p.habia = ::lstat(QFile::encodeName(p.destino).constData(), &st) == 0 && S_ISREG(st.st_mode);
        p.permisos = p.habia ? st.st_mode & 0777 : platform::newFileModeIn(QFileInfo(p.destino).absolutePath());
        if (!p.enDisco->esperar()) {
            puesta.fallar(p.destino, p.enDisco->error(), strIdioma);
            return false;
        }
        p.salida->close();
        errno = 0;
        if (::fchmod(p.extraido->descriptor(), p.permisos) != 0) {
            puesta.fallar(p.destino, errorOEio(), strIdioma);
            return false;
        }
        if (p.habia) {
            const QString carpeta = carpetaCopiasNumeradas(p.destino, p.carpetaBak);
            p.numerada = carpeta.isEmpty() ? QString() : nombreCopiaNumerada(carpeta, p.destino);
            if (p.numerada.isEmpty()) {
                const int error = errorOEio();
                puesta.fallar(
                    carpeta.isEmpty() ? common::KMG_FIC::strExtraerRuta(p.destino) + QStringLiteral("_bak") : p.destino,
                    error, strIdioma);
                if (carpeta.isEmpty()) puesta.codigoFallo = QStringLiteral("M_NO_SE_CREA_CARPETA");
                return false;
            }
        }
        puesta.registro.entradas << entradaPendiente(p.destino, p.extraido->ruta(), p.numerada, p.tam, p.suma);
    }
    return true;
}

// The record of what goes where, durably, before anything is replaced.
bool clsGestorCopiaSeguridad::booEscribirRegistro(Puesta &puesta) {
    if (puesta.preparados.empty()) return true;
    // The clean-up acts only on a record that names what a restore writes:
    // this one must pass its own check.
    assert(fueraDeLoRegistrado(puesta.registro, rutasRegistradas(), ::geteuid()).isEmpty());
    errno = 0;
    puesta.registrado = escribirRegistroPendiente(puesta.carpetaRegistro, puesta.registro);
    if (!puesta.registrado) {
        puesta.fallar(puesta.carpetaRegistro, errorOEio(), strIdioma);
        puesta.codigoFallo = QStringLiteral("M_NO_SE_ESCRIBE");
    }
    return puesta.registrado;
}

// A numbered copy of every file to be replaced; the copies made are
// flushed with their folders whether or not all could be made.
bool clsGestorCopiaSeguridad::booHacerCopiasNumeradas(Puesta &puesta) {
    QSet<QString> carpetasBak;
    for (Preparado &p : puesta.preparados) {
        if (!p.habia) continue;
        errno = 0;
        if (!copiaCompletaNueva(p.destino, p.numerada)) {
            const int error = errorOEio();
            puesta.fallar(QFileInfo(p.numerada).absolutePath(), error, strIdioma);
            puesta.codigoFallo = QStringLiteral("M_NO_SE_ESCRIBE");
            if (error == ESTALE) {
                // Its name was given to another file as it was made.
                puesta.fallo = p.numerada;
                puesta.codigoFallo = QStringLiteral("M_NUMERADA_SUSTITUIDA");
            }
            break;
        }
        p.numeradaHecha = true;
        carpetasBak.insert(QFileInfo(p.numerada).absolutePath());
    }
    sincronizarCarpetas(carpetasBak);
    return puesta.fallo.isEmpty();
}

bool clsGestorCopiaSeguridad::booRenombrarEncima(Puesta &puesta) {
    for (Preparado &p : puesta.preparados) {
        errno = 0;
        if (!renombrarEncima(p.extraido->ruta(), p.destino)) {
            puesta.fallar(p.destino, errorOEio(), strIdioma);
            return false;
        }
        p.puesto = true;
        // What was renamed must be the file written: its name may have been
        // swapped for another file since it was checked.
        if (!platform::isFileAtPath(p.extraido->descriptor(), p.destino)) {
            puesta.fallar(p.destino, ESTALE, strIdioma);
            puesta.codigoFallo = QStringLiteral("M_EXTRAIDO_SUSTITUIDO");
            puesta.fallo = p.extraido->ruta();
            puesta.segundo = p.destino;
            return false;
        }
    }
    return true;
}

// What was already replaced goes back (the numbered copy renamed back, a
// new file removed), and no numbered copy is left that would be a second
// name of a live file; the user is told where it failed.
void clsGestorCopiaSeguridad::DeshacerPuesta(Puesta &puesta) {
    for (auto it = puesta.preparados.rbegin(); it != puesta.preparados.rend(); ++it) {
        Preparado &p = *it;
        if (p.puesto) {
            // The extracted file now stands at the target: it goes back where
            // it was, so that its temporary file is removed with it.
            renombrarEncima(p.destino, p.extraido->ruta());
            if (p.habia && renombrarEncima(p.numerada, p.destino)) {
                darPermisos(p.destino, p.permisos);
                p.numeradaHecha = false;
            }
            sincronizarCarpeta(common::KMG_FIC::strExtraerRuta(p.destino));
        }
        if (p.numeradaHecha) QFile::remove(p.numerada);
        // A "_bak" folder made for this restore goes too, when nothing is in it.
        if (!p.carpetaBak.isEmpty()) QDir().rmdir(p.carpetaBak);
    }
    if (puesta.registrado) borrarRegistroPendiente(puesta.carpetaRegistro);
    platform::informationBox(
        mensaje(puesta.codigoFallo, puesta.fallo, puesta.segundo.isEmpty() ? puesta.motivo : puesta.segundo), kQRT);
}

}  // namespace backup
