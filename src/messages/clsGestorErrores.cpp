#include "messages/clsGestorErrores.h"

#include "common/FailureBox.h"
#include "messages/Fallos.h"
#include "messages/clsListaErrores.h"
#include "platform/MessageBoxes.h"

namespace messages {

using detail::normalizado;

namespace {

// The item of a definition collection under a key, or nothing when the key,
// the collection or the item's class is not there: each lookup then shows
// its own not-defined box.
template <class T>
std::shared_ptr<T> buscarDefinicion(const core::ColeccionPtr &col, const QString &clave) {
    if (!col) return nullptr;
    const core::Variant *item = col->Find(clave);
    return item ? item->as<T>() : nullptr;
}

}  // namespace

// --- clsDefError ---

bool clsDefError::booValidarTipoError(core::Variant &p_strTipo) const {
    return common::pasoConValor(QStringLiteral("Validar Tipo Error"), false, [&] {
        const QString tipo = normalizado(p_strTipo.toString());
        p_strTipo = tipo;
        return tipo == QLatin1String("GRAVE") || tipo == QLatin1String("AVISO") || tipo == QLatin1String("MENSAJE");
    });
}

bool clsDefError::booValidarTipoError(const core::Variant &p_strTipo) const {
    core::Variant copia = p_strTipo;
    return booValidarTipoError(copia);
}

// --- clsDefObjeto ---

clsDefCampoPtr clsDefObjeto::objCampo(QString &p_strNombreCampo) const {
    p_strNombreCampo = normalizado(p_strNombreCampo);
    if (auto campo = buscarDefinicion<clsDefCampo>(colCampos, p_strNombreCampo)) return campo;
    platform::informationBox(QStringLiteral("No existe el campo ") + p_strNombreCampo +
                                 QStringLiteral(" en el objeto ") + strNombre.toUpper(),
                             QStringLiteral("Propiedad Obtener Campo"));
    return nullptr;
}

clsDefCampoPtr clsDefObjeto::objCampo(const QString &p_strNombreCampo) const {
    QString copia = p_strNombreCampo;
    return objCampo(copia);
}

// --- clsGestorErrores: lookups ---

clsDefErrorPtr clsGestorErrores::objDefError(int32_t p_lngCodigoError) const {
    const QString clave = QString::number(p_lngCodigoError);
    if (auto def = buscarDefinicion<clsDefError>(colErrores, clave)) return def;
    platform::informationBox(QStringLiteral("No existe el error con código ") + clave +
                                 QStringLiteral(" en la tabla de errores ") + strTablaErrores.toUpper(),
                             QStringLiteral("Propiedad Obtener Error"));
    return nullptr;
}

clsDefObjetoPtr clsGestorErrores::objDefObjeto(QString &p_strNombreObjeto) const {
    p_strNombreObjeto = normalizado(p_strNombreObjeto);
    if (auto def = buscarDefinicion<clsDefObjeto>(colObjetos, p_strNombreObjeto)) return def;
    platform::informationBox(QStringLiteral("No existe el objeto ") + p_strNombreObjeto +
                                 QStringLiteral(" en la tabla de objetos ") + strTablaObjetos.toUpper(),
                             QStringLiteral("Propiedad Obtener Objeto"));
    return nullptr;
}

clsDefObjetoPtr clsGestorErrores::objDefObjeto(const QString &p_strNombreObjeto) const {
    QString copia = p_strNombreObjeto;
    return objDefObjeto(copia);
}

clsDefCampoPtr clsGestorErrores::objDefCampo(QString &p_strNombreObjeto, QString &p_strNombreCampo) const {
    p_strNombreObjeto = normalizado(p_strNombreObjeto);
    p_strNombreCampo = normalizado(p_strNombreCampo);
    const clsDefObjetoPtr objeto = objDefObjeto(p_strNombreObjeto);
    return objeto ? objeto->objCampo(p_strNombreCampo) : nullptr;
}

clsDefCampoPtr clsGestorErrores::objDefCampo(const QString &p_strNombreObjeto, const QString &p_strNombreCampo) const {
    QString objeto = p_strNombreObjeto;
    QString campo = p_strNombreCampo;
    return objDefCampo(objeto, campo);
}

// --- clsGestorErrores: lists ---

std::shared_ptr<clsListaErrores> clsGestorErrores::objCrearListaErrores() {
    return common::pasoConValor(QStringLiteral("Crear Lista Errores"), nullptr, [&] {
        auto lista = std::make_shared<clsListaErrores>();
        lista->objGestorErrores = shared_from_this();
        return lista;
    });
}

bool booExisteElemento(const QString &p_strClave, const core::Coleccion &p_Col) {
    const QString clave = normalizado(p_strClave);
    // An empty key is no key: an item added under it is always accepted.
    return !clave.isEmpty() && p_Col.Contains(clave);
}

}  // namespace messages
