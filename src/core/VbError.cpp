/*
 * Builds the run-time error and throws it. raiseError makes a VbError, whose constructor takes the
 * caller's text, else the standard one for the number, else a general one, so the description is
 * not left empty.
 */
#include "core/VbError.h"

namespace core {

// The condition is evaluated before the move, so description is still whole when it is tested.
VbError::VbError(long number, QString description)
    : m_number(number), m_description(description.isEmpty() ? standardDescription(number) : std::move(description)) {
    // Numbers outside the table end here, such as 513 when raised without a text.
    if (m_description.isEmpty()) m_description = QStringLiteral("Error definido por la aplicación o por el objeto");
    // what() hands out a pointer into m_what, so the UTF-8 text must live in the object. It is
    // filled last, after the general text has had its chance.
    m_what = m_description.toStdString();
}

QString VbError::standardDescription(long number) {
    switch (number) {
    case errnum::InvalidCall: return QStringLiteral("Argumento o llamada a procedimiento no válida");
    case errnum::Overflow: return QStringLiteral("Desbordamiento");
    case errnum::OutOfMemory: return QStringLiteral("Memoria insuficiente");
    case errnum::SubscriptOutOfRange: return QStringLiteral("El subíndice está fuera del intervalo");
    case errnum::DivisionByZero: return QStringLiteral("División por cero");
    case errnum::TypeMismatch: return QStringLiteral("No coinciden los tipos");
    case errnum::BadFileName: return QStringLiteral("Nombre o número de archivo incorrecto");
    case errnum::FileNotFound: return QStringLiteral("No se encontró el archivo");
    case errnum::BadFileMode: return QStringLiteral("Modo de archivo incorrecto");
    case errnum::FileAlreadyOpen: return QStringLiteral("El archivo ya está abierto");
    case errnum::DeviceIoError: return QStringLiteral("Error de E/S en el dispositivo");
    case errnum::FileExists: return QStringLiteral("El archivo ya existe");
    case errnum::DiskFull: return QStringLiteral("Disco lleno");
    case errnum::InputPastEnd: return QStringLiteral("La entrada ha sobrepasado el final del archivo");
    case errnum::PermissionDenied: return QStringLiteral("Permiso denegado");
    case errnum::PathFileAccess: return QStringLiteral("Error de acceso a la ruta o el archivo");
    case errnum::PathNotFound: return QStringLiteral("No se encontró la ruta de acceso");
    case errnum::ObjectNotSet:
        return QStringLiteral("Variable de tipo Object o la variable de bloque With no está establecida");
    case errnum::InvalidUseOfNull: return QStringLiteral("Uso no válido de Null");
    case errnum::DuplicateKey: return QStringLiteral("Esta clave ya está asociada a un elemento de esta colección");
    // The empty text tells the constructor that the number has no standard description.
    default: return {};
    }
}

// Thrown by value, so handlers can catch it by reference as VbError or std::exception.
void raiseError(long number, const QString &description) { throw VbError(number, description); }

}  // namespace core
