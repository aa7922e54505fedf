#pragma once
// The print module's own general procedures: conversions of record text
// into typed object values, the general objects of a declaration, trace
// files, the version label, a path label for printed sheets and small file
// and collection helpers. Stateless; the managers are passed in.

#include "core/Coleccion.h"

#include <QString>

namespace objects {
class clsgestorObjetos;
}
namespace files {
class clsProcesadorFicheros;
}
namespace printing {
class clsGestorParametros;
class clsGestorMensajes;
class clsGestorProgreso;
}  // namespace printing

namespace quensora {

namespace FuncionesBasicas {
// "V" major "." minor [". " revision when above 0] " " ("1" office mode,
// else "2") ["-" text when the text is not blank].
QString strVersion(printing::clsGestorParametros &p_Parametros, const QString &p_strTexto);
// The same from explicit parts; the version numbers of this build by default.
QString strVersion(bool p_booQrt, const QString &p_strTexto, int p_intMayor, int p_intMenor, int p_intRevision);
int intRevision();
}  // namespace FuncionesBasicas

namespace FuncConversionYColecciones {
bool booFIC_MEM_Boolean(const QString &p_strTexto);
int32_t lngFIC_MEM_Long(const QString &p_strTexto);
QString strFIC_MEM_String(const QString &p_strTexto);
}  // namespace FuncConversionYColecciones

namespace KMG_FOR {
// A label of at most p_lngLongitud characters that always ends with the
// whole file name (or "#" repeated when the name alone does not fit).
QString strAbreviarRuta(const QString &p_strRuta, int32_t p_lngLongitud);
}  // namespace KMG_FOR

namespace KMG_FIC {
// The text after the last "." of the file name ("/" or "\" separate folders).
QString strExtraerExtension(const QString &p_strRuta);
bool booCopiarFichero(const QString &p_strOrigen, const QString &p_strDestino);
}  // namespace KMG_FIC

namespace FuncGenerales {
// The printed companion a yes/no answer marks: the property followed by
// "_SI" for "S", "_NO" for "N" (in either case); empty for any other answer.
QString strCompaneraSiNo(const QString &p_strPropiedad, const QString &p_strMarca);
// "P00IM" amounts are written in hundredths: a point goes before the last
// two digits.
QString strConvertirValorFIC(const QString &p_strTipoRegistro, const QString &p_strValor);
bool booAsignarFIC_MEM(objects::clsgestorObjetos &p_Gestor, const QString &p_strObjeto, const QString &p_strPropiedad,
                       const QString &p_strValorFIC, core::Coleccion &p_Objeto);
QString strExtraerValorCampo(files::clsProcesadorFicheros &p_Procesador, const core::Coleccion &p_Registros,
                             const QString &p_strTipoRegistro, const QString &p_strCampo);
bool booAgregarObjeto(objects::clsgestorObjetos &p_Gestor, const QString &p_strObjeto, core::Coleccion &p_Datos);
bool booCrearObjetosGenerales(objects::clsgestorObjetos &p_Gestor, core::Coleccion &p_Datos);
// Trace files of the loaded objects; nothing unless the debug setting names
// a folder (see strCarpetaDepuracion).
void MostrarObjetosDeclaracion(const QString &p_strCarpeta, objects::clsgestorObjetos &p_Gestor,
                               const core::Coleccion &p_Datos);
bool booEpigrafeNumerico(QString &p_strEpigrafe);
void QuitarElemento(const QString &p_strClave, core::Coleccion &p_Coleccion);
bool booExisteElemento(const core::Coleccion &p_Coleccion, const QString &p_strClave);
bool booObtenerMAC_IMP_Datos(objects::clsgestorObjetos &p_Gestor, const core::Coleccion &p_Datos,
                             core::Coleccion &p_MAC_IMP);
// The print image of one object value (a row of a group, say) added to
// p_MAC_IMP: the object manager's, its dates written DD/MM/YYYY as paper
// and the filing file carry them.
bool booObtenerMAC_IMP_Objeto(objects::clsgestorObjetos &p_Gestor, const core::Coleccion &p_Valores,
                              const QString &p_strObjeto, core::Coleccion &p_MAC_IMP);
void MostrarPaso(printing::clsGestorMensajes &p_Mensajes, printing::clsGestorProgreso &p_Progreso,
                 const QString &p_strCodigo, const QString &p_strIdioma);
void CopiarFichero(const QString &p_strOrigen, const QString &p_strDestino);
void EliminarFichero(const QString &p_strRuta);

// The six objects of every declaration, in the order they are made.
const QStringList &objetosGenerales();

// The copies of the run's input and output files and the trace files hold
// taxpayer data: they are written only when the print module's settings
// file (QUENSORA.INI, section "DEPURACION", entry "COPIAS") reads "S", and
// then into an owner-only folder of the user. Empty when they are off or the
// folder cannot be made.
QString strCarpetaDepuracion();
// Copies a file to the debug folder under the name, owner-only; nothing when
// debugging is off.
void CopiaDepuracion(const QString &p_strOrigen, const QString &p_strNombre);
}  // namespace FuncGenerales

}  // namespace quensora
