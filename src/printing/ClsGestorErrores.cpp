/*
 * Appends errors to the error file as lines laid out by a format. booInicializar loads the formats
 * into m_procesador, from which the records are later built. An error is a Coleccion with five
 * keyed fields; the booGrabar methods pass it through grabar, which opens or borrows the file for
 * one call, to booEscribirFicheroErrores, which splits the description to the field's width and
 * writes one record per piece. A failure is answered with false, and lines already written stay in
 * the file.
 */
#include "printing/ClsGestorErrores.h"

#include "common/FailureBox.h"
#include "core/VbError.h"
#include "platform/CodePage.h"
#include "platform/Folders.h"
#include "platform/TempFile.h"

#include <QFile>

#include <cerrno>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace printing {

using core::Coleccion;

namespace {

const QString kFormato = QStringLiteral("ERROR");
const QString kCampoDescripcion = QStringLiteral("DESCRIPCION_ERROR");
// Code and type of the second and later records of an error whose description takes more than one.
const QString kCodigoContinuacion = QStringLiteral("000");
const QString kTipoContinuacion = QStringLiteral("-----");

// The cases need no break because raiseError does not return. Errors not listed, such as the ELOOP
// that O_NOFOLLOW gives for a link, end as PathFileAccess.
[[noreturn]] void raiseFromErrno(int error) {
    switch (error) {
    case ENOENT:
    case ENOTDIR: core::raiseError(core::errnum::PathNotFound);
    case EACCES:
    case EPERM:
    case EROFS: core::raiseError(core::errnum::PermissionDenied);
    case ENOSPC: core::raiseError(core::errnum::DiskFull);
    default: core::raiseError(core::errnum::PathFileAccess);
    }
}

}  // namespace

// The error file, open for appending for the length of one call, or a
// file the caller opened, written and left open.
class ClsGestorErrores::FicheroAbierto {
public:
    // A borrowed descriptor is written to but never closed here; it stays the caller's.
    explicit FicheroAbierto(int prestado) : m_fd(prestado), m_prestado(true) {}
    explicit FicheroAbierto(const QString &ruta) {
        const QString local = platform::toSlashes(ruta);
        if (local.isEmpty()) core::raiseError(core::errnum::BadFileName);
        // No link is followed and a pipe never blocks the open; whatever
        // opened must then be a regular file.
        m_fd = ::open(QFile::encodeName(local).constData(),
                      O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
        if (m_fd < 0) raiseFromErrno(errno);
        struct stat info {};
        // The check is made on the open descriptor, so it concerns the very file that will be
        // written. The descriptor is closed by hand before raising, because the destructor does
        // not run for an object whose constructor fails.
        if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(m_fd);
            m_fd = -1;
            core::raiseError(core::errnum::PathFileAccess);
        }
    }
    ~FicheroAbierto() {
        // Closes the file only when cerrar() was not reached, as when a write raised an error; a
        // failing close goes unreported here.
        if (m_fd >= 0 && !m_prestado) ::close(m_fd);
    }
    FicheroAbierto(const FicheroAbierto &) = delete;
    FicheroAbierto &operator=(const FicheroAbierto &) = delete;

    void escribir(const QByteArray &bytes) {
        // writeAll answers 0 for success and an errno value otherwise.
        if (const int error = platform::writeAll(m_fd, bytes)) raiseFromErrno(error);
    }
    // m_fd is cleared before the close, so the destructor cannot close the same number again if
    // this raises. The result is checked because some write errors only show at the close. EINTR
    // is let pass, as Linux has already released the descriptor by then.
    void cerrar() {
        const int fd = m_fd;
        m_fd = -1;
        if (m_prestado) return;
        if (::close(fd) != 0 && errno != EINTR) raiseFromErrno(errno);
    }

private:
    int m_fd = -1;
    bool m_prestado = false;
};

bool ClsGestorErrores::booInicializar(const QString &p_strFichero) {
    return common::pasoConValor(QStringLiteral("Formato De Errores"), false,
                                [&] { return m_procesador.booFormatos_Cargar(p_strFichero); });
}

// A descriptor of 0 or more is borrowed, a negative one means that strFicheroErrores is opened.
// cerrar() is called even when escribir answers false, and inside the step, so that a failed close
// is raised there.
bool ClsGestorErrores::grabar(const std::function<bool(FicheroAbierto &)> &escribir, int p_intDescriptor) {
    return common::pasoConValor(QStringLiteral("Grabar Error"), false, [&] {
        auto fichero = p_intDescriptor >= 0 ? std::make_unique<FicheroAbierto>(p_intDescriptor)
                                            : std::make_unique<FicheroAbierto>(strFicheroErrores);
        const bool correcto = escribir(*fichero);
        fichero->cerrar();
        return correcto;
    });
}

bool ClsGestorErrores::booGrabarError(Coleccion &p_Errores) {
    return grabar([&](FicheroAbierto &fichero) { return booEscribirFicheroErrores(fichero, p_Errores); });
}

bool ClsGestorErrores::booEscribirLista(FicheroAbierto &p_fichero, const Coleccion &p_Errores) {
    for (const core::Variant &v : p_Errores) {
        static const Coleccion ninguno;
        // An element that is not a collection is passed on as an empty one, which avoids following
        // a null pointer. The list stops at the first error that cannot be written.
        const auto item = v.as<Coleccion>();
        if (!booEscribirFicheroErrores(p_fichero, item ? *item : ninguno)) return false;
    }
    return true;
}

bool ClsGestorErrores::booGrabarListaErrores(Coleccion &p_Errores) {
    return grabar([&](FicheroAbierto &fichero) { return booEscribirLista(fichero, p_Errores); });
}

bool ClsGestorErrores::booGrabarListaErrores(Coleccion &p_Errores, int p_intDescriptor) {
    // grabar takes a negative descriptor as the order to open its own file, so it must be refused
    // here.
    if (p_intDescriptor < 0) return false;
    return grabar([&](FicheroAbierto &fichero) { return booEscribirLista(fichero, p_Errores); }, p_intDescriptor);
}

bool ClsGestorErrores::booGrabarErrorEjGrave(const QString &p_strDescripcion, const QString &p_strRef) {
    Coleccion item;
    if (!booActualizarColeccionErrores(0, strCodigoErroresEjecucion, QStringLiteral("GRAVE"), p_strDescripcion,
                                       p_strRef, item))
        return false;
    // The list was empty, so the new error is its first element; Item counts from 1.
    return booGrabarError(*item.Item(1).as<Coleccion>());
}

// Builds one error under the keys that booEscribirFicheroErrores reads back, so both must use the
// same names. It joins the list as the last step, so a failure before that leaves the list as it
// was.
bool ClsGestorErrores::booActualizarColeccionErrores(int16_t p_intNumeroDeclaracion, const QString &p_strCodigo,
                                                     const QString &p_strTipo, const QString &p_strDescripcion,
                                                     const QString &p_strReferencia, Coleccion &p_colErrores) {
    return common::pasoConAviso(QStringLiteral("Actualizar Coleccion de Errores"), [&] {
        const core::ColeccionPtr item = Coleccion::create();
        item->Add(core::Variant::integer(p_intNumeroDeclaracion), QStringLiteral("CORRELATIVO"));
        item->Add(p_strCodigo, QStringLiteral("CODIGO"));
        item->Add(p_strTipo, QStringLiteral("TIPO"));
        item->Add(p_strDescripcion, QStringLiteral("DESCRIPCION"));
        item->Add(p_strReferencia, QStringLiteral("REFERENCIA"));
        p_colErrores.Add(item);
    });
}

bool ClsGestorErrores::booEscribirFicheroErrores(FicheroAbierto &p_fichero, const Coleccion &p_Errores) {
    int16_t correlativo = 0;
    QString codigo, tipo, descripcion, referencia;
    // The five fields are read before a line is written, so an error with an unreadable field
    // leaves no partial record.
    const bool leido = common::pasoConAviso(QStringLiteral("Escribir Fichero Errores"), [&] {
        correlativo = p_Errores.Item(QStringLiteral("CORRELATIVO")).toInteger();
        codigo = p_Errores.Item(QStringLiteral("CODIGO")).toString();
        tipo = p_Errores.Item(QStringLiteral("TIPO")).toString();
        descripcion = p_Errores.Item(QStringLiteral("DESCRIPCION")).toString();
        referencia = p_Errores.Item(QStringLiteral("REFERENCIA")).toString();
    });
    if (!leido) return false;
    QStringList piezas;
    const bool descompuesta = common::pasoConAviso(QStringLiteral("Descomponer Descripción"), [&] {
        piezas = DescomponerDescripcion(descripcion, m_procesador.lngLongitudCampo(kFormato, {}, kCampoDescripcion));
    });
    if (!descompuesta) return false;
    for (const QString &pieza : piezas) {
        // The values carry no keys, so their order is what ties them to the fields of the format;
        // the empty ones hold the places between the data.
        Coleccion valores;
        valores.Add(core::Variant::integer(correlativo));
        valores.Add(QString());
        valores.Add(referencia);
        valores.Add(QString());
        valores.Add(codigo);
        valores.Add(QString());
        valores.Add(tipo);
        valores.Add(QString());
        valores.Add(pieza);
        const QString registro = m_procesador.strCOL_FTO(kFormato, valores);
        // A record the format cannot lay out is a failed write, not an
        // empty line the reader would pass over.
        if (registro.isEmpty()) return false;
        if (!booEscribirLinea(p_fichero, registro)) return false;
        // From the second piece on the marks replace code and type: an error 012 of type GRAVE in
        // three pieces gives 012 GRAVE, then 000 ----- twice. Number and reference are repeated.
        codigo = kCodigoContinuacion;
        tipo = kTipoContinuacion;
    }
    return true;
}

bool ClsGestorErrores::booEscribirLinea(FicheroAbierto &p_fichero, const QString &p_strLinea) {
    return common::pasoConAviso(QStringLiteral("Escritura De Fichero Errores"),
                                [&] { p_fichero.escribir(platform::toAnsi(p_strLinea) + QByteArrayLiteral("\r\n")); });
}

// Splits the text at spaces into pieces for a field of W characters without losing one: joined
// together they give the text again. "uno dos tres" with W = 7 has a space at place 8, so the
// first piece is "uno dos" and the rest, " tres", fits. An empty text gives no pieces, and then no
// record is written.
QStringList ClsGestorErrores::DescomponerDescripcion(const QString &p_strDescripcion, int32_t W) {
    QStringList piezas;
    const qsizetype total = p_strDescripcion.size();
    const qsizetype ancho = std::max<qsizetype>(W, 0);
    qsizetype inicio = 0;  // the remaining text starts here
    while (inicio < total) {
        const qsizetype resto = total - inicio;
        if (resto <= ancho) {
            piezas.append(p_strDescripcion.mid(inicio));
            break;
        }
        // The last space among the first W+1 characters of the remaining text.
        qsizetype k = 0;  // 1-based within the remaining text, 0 for none
        // The search looks one place beyond the width, since a space there lets a piece fill the
        // field exactly.
        for (qsizetype i = std::min(resto, ancho + 1); i >= 1; --i) {
            if (p_strDescripcion[inicio + i - 1] == u' ') {
                k = i;
                break;
            }
        }
        qsizetype largo = 0;
        // A space at place 1 does not count as a cut, because the piece would be empty and the
        // loop would not advance.
        if (k >= 2) {
            largo = k - 1;  // the remaining text keeps that space at its start
        } else {
            // With no usable space the word itself is cut. A leading space is taken in addition to
            // the width: with W = 4, " abcdefg" gives " abcd" and "efg", while "abcdefg" gives
            // "abcd" and "efg".
            largo = p_strDescripcion[inicio] == u' ' ? ancho + 1 : ancho;
            // For a width of 0 or less this still takes one character per turn, so the loop ends.
            largo = std::max<qsizetype>(largo, 1);
        }
        piezas.append(p_strDescripcion.mid(inicio, largo));
        inicio += largo;
    }
    return piezas;
}

}  // namespace printing
