/*
 * Reads and writes typed properties through the global object manager, builds print records, and
 * saves the rows of a data set as one transaction. A save turns each Paso into a statement, shows
 * the statements in the debug window, pairs them by position with the flags of their steps and
 * hands the batch to the writing database. A failed run comes back as a Fallo whose step number
 * points into the same vector of steps, so InformarFallo must be given that very vector. The
 * managers in VarGlobal that these functions use must be set before they are called.
 */
#include "corvane/lib/RegistroComun.h"

#include "core/VbError.h"
#include "corvane/lib/B_Degub.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/VarGlobal.h"
#include "database/clsGestorConexSQL.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "files/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/MessageBoxes.h"

namespace corvane::RegistroComun {

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

QString strTexto(const QString &p_strObjeto, const QString &p_strPropiedad, const Coleccion &p_Valores) {
    // Starts as an empty text, so that is what the caller gets if the manager leaves the variant
    // untouched.
    Variant valor = QString();
    VarGlobal::objGestorObjetos->RecuperarValor(p_strObjeto, p_strPropiedad, valor, p_Valores);
    return valor.toString();
}

core::Currency curImporte(const QString &p_strObjeto, const QString &p_strPropiedad, const Coleccion &p_Valores) {
    Variant valor = core::Currency();
    VarGlobal::objGestorObjetos->RecuperarValor(p_strObjeto, p_strPropiedad, valor, p_Valores);
    return valor.toCurrency();
}

void AsignarTexto(const QString &p_strObjeto, const QString &p_strPropiedad, const QString &p_strValor,
                  Coleccion &p_Valores) {
    if (!VarGlobal::objGestorObjetos->booAsignarValor(p_strObjeto, p_strPropiedad, Variant(p_strValor), p_Valores))
        core::raiseError(core::errnum::TypeMismatch, QStringLiteral("No se puede asignar la propiedad '") +
                                                         p_strPropiedad + QStringLiteral("' del objeto '") +
                                                         p_strObjeto + QStringLiteral("'."));
}

ColeccionPtr objValor(const Coleccion &p_Datos, const QString &p_strObjeto) {
    // An item that is no collection comes out of the cast as null and is raised as a type
    // mismatch, so callers may dereference the result without a test of their own.
    const ColeccionPtr valores = p_Datos.Item(p_strObjeto).as<Coleccion>();
    if (!valores) core::raiseError(core::errnum::TypeMismatch);
    return valores;
}

ColeccionPtr colConjunto(std::initializer_list<std::pair<QString, ColeccionPtr>> p_Valores) {
    auto datos = Coleccion::create();
    // The name becomes the key of the item, which is how objValor finds the collection again.
    for (const auto &[nombre, valores] : p_Valores) datos->Add(Variant(valores), nombre);
    return datos;
}

// Positions count from 1 and the rest move up after a removal, so taking out item 1 until none is
// left empties the collection. The old contents are gone even when the manager then refuses to
// create the object.
bool booCrearVacio(const QString &p_strObjeto, Coleccion &p_Valores) {
    while (p_Valores.Count() > 0) p_Valores.Remove(1);
    return VarGlobal::objGestorObjetos->booCrearObjeto(p_strObjeto, p_Valores);
}

bool booAnexarRegistro(const QString &p_strTipo, const QString &p_strRegistro, Coleccion &p_colRegistros,
                       const QString &p_strTitulo) {
    // An empty text is how a failed build shows itself; it is stopped here so that the list of
    // records gets no blank entry.
    if (p_strRegistro.isEmpty()) {
        platform::informationBox(
            QStringLiteral("No se ha podido construir el registro '") + p_strTipo + QStringLiteral("'."), p_strTitulo);
        return false;
    }
    p_colRegistros.Add(p_strRegistro);
    return true;
}

QString strClaveImagen(const QString &p_strObjeto, const QString &p_strPropiedad) {
    // A counter of 12 gives "K_12".
    return QStringLiteral("K_") +
           QString::number(VarGlobal::objGestorObjetos->lngContador(p_strObjeto, p_strPropiedad));
}

// The rewrite has to come between making the image and strGenerarRegistro, which reads it. The
// image is a local collection that lasts for this one record. A failed image returns false with no
// box from here, while an empty record text gets the box of booAnexarRegistro.
bool booRegistroDesdeImagen(const QString &p_strObjeto, const Coleccion &p_Valores, const QString &p_strTipo,
                            Coleccion &p_colRegistros, const QString &p_strTitulo,
                            const std::function<void(Coleccion &)> &p_Reescribir) {
    Coleccion imagen;
    if (!VarGlobal::objGestorObjetos->booObtenerMAC_FIC(p_Valores, p_strObjeto, imagen, false)) return false;
    // The default argument is an empty function, and calling one would throw, hence the test.
    if (p_Reescribir) p_Reescribir(imagen);
    return booAnexarRegistro(p_strTipo, VarGlobal::objProcesadorFicheros->strGenerarRegistro(p_strTipo, imagen),
                             p_colRegistros, p_strTitulo);
}

namespace {

bool generar(Operacion p_Operacion, const QString &p_strConexion, Coleccion &p_Datos, Coleccion &p_Sentencias) {
    database::clsGestorConexSQL &sql = *VarGlobal::objGestorConexSQL;
    objects::clsgestorObjetos &objetos = *VarGlobal::objGestorObjetos;
    switch (p_Operacion) {
    case Operacion::Insertar: return sql.booGenerarINSERT(p_strConexion, p_Datos, objetos, p_Sentencias);
    case Operacion::Actualizar: return sql.booGenerarUPDATE(p_strConexion, p_Datos, objetos, p_Sentencias);
    case Operacion::Borrar: return sql.booGenerarDELETE(p_strConexion, p_Datos, objetos, p_Sentencias);
    }
    // Reached only by a value outside the enumeration; booGrabar then counts the step as failed.
    return false;
}

void mostrarMensaje(int32_t p_lngNumero, const QString &p_strIdioma) {
    platform::showBox(Corva_MAIN::strObtenerMensaje(QStringLiteral("CLS"), p_lngNumero, p_strIdioma), kTituloOrbeldia,
                      platform::Icon::Information, platform::Buttons::OK);
}

}  // namespace

bool booGrabar(const std::vector<Paso> &p_Pasos, Coleccion &p_Datos, const QString &p_strMensaje,
               const QString &p_strIdioma, Fallo *p_Fallo, bool p_booInformar) {
    Fallo fallo;
    // The caller's object is reset at once, so a return after a failed generation leaves step 0
    // there and not the result of an earlier run.
    if (p_Fallo) *p_Fallo = fallo;
    bool ok = true;
    auto lista = Coleccion::create();
    for (const Paso &paso : p_Pasos)
        if (!generar(paso.operacion, paso.strConexion, p_Datos, *lista)) ok = false;
    // Statements and steps are paired by position further down. With 3 steps and 2 statements, the
    // flags of one step could land on the statement of another, so any difference stops the save.
    if (lista->Count() != static_cast<int>(p_Pasos.size())) ok = false;

    // Comes before the test of ok so that the list can also be looked at when a generation failed.
    B_Degub::MostrarTextosDepuracion(QStringLiteral("SQL"), p_strMensaje, lista, p_strIdioma);
    if (!ok) return false;

    std::vector<database::SentenciaTransaccion> sentencias;
    sentencias.reserve(p_Pasos.size());
    for (size_t i = 0; i < p_Pasos.size(); ++i) {
        database::SentenciaTransaccion s;
        // The list counts from 1 and the vector from 0: step index 0 takes item 1.
        s.strSQL = lista->Item(static_cast<int>(i) + 1).toString();
        s.booMensajeError = p_Pasos[i].booMensajeError;
        s.booMensajeSiDuplicado = p_Pasos[i].booMensajeSiDuplicado;
        // Whatever this function captures must stay alive until the transaction below has run.
        s.booOmitir = p_Pasos[i].booOmitir;
        sentencias.push_back(std::move(s));
    }
    database::clsInterfazAlmacDAO36 &bd = *VarGlobal::objBDEscritura;
    database::FalloTransaccion transaccion;
    if (bd.booEjecutarTransaccion(sentencias, transaccion)) return true;

    fallo.intPaso = transaccion.intSentencia;
    fallo.booSinFilas = transaccion.booSinFilas;
    // A missing row rules out a duplicate key, so the two flags are never true together, and the
    // database is asked about the key only when the failure was of another kind.
    fallo.booDuplicado = !transaccion.booSinFilas && bd.booClaveDuplicada();
    if (p_Fallo) *p_Fallo = fallo;
    if (p_booInformar) InformarFallo(p_Pasos, fallo, p_strIdioma);
    return false;
}

void InformarFallo(const std::vector<Paso> &p_Pasos, const Fallo &p_Fallo, const QString &p_strIdioma) {
    // Step 0, meaning a failed generation or no failure, has no message here. With 3 steps the
    // numbers 1 to 3 pass and become indexes 0 to 2.
    if (p_Fallo.intPaso < 1 || p_Fallo.intPaso > static_cast<int>(p_Pasos.size())) return;
    const Paso &paso = p_Pasos[static_cast<size_t>(p_Fallo.intPaso) - 1];
    // A duplicate key stays silent here when the step has both box flags on, because the database
    // access has then told the user already. With the default flags and lngMensajeDuplicado at 8,
    // message 8 is shown; with 0, nothing is.
    if (p_Fallo.booSinFilas)
        mostrarMensaje(kMensajeRegistroInexistente, p_strIdioma);
    else if (p_Fallo.booDuplicado && paso.lngMensajeDuplicado != 0 &&
             !(paso.booMensajeError && paso.booMensajeSiDuplicado))
        mostrarMensaje(paso.lngMensajeDuplicado, p_strIdioma);
}

}  // namespace corvane::RegistroComun
