/*
 * Holds the managers, databases, lists and folders that the rest of the program shares, and
 * answers where the program folder is. The pointers start out null, so start-up code has to fill
 * them before anything uses them.
 */
#include "corvane/lib/VarGlobal.h"

#include <QCoreApplication>

namespace corvane::VarGlobal {

std::shared_ptr<screens::clsGestorPantallas> objGestorPantallas;
std::shared_ptr<database::clsInterfazAlmacDAO36> objBDLectura;
std::shared_ptr<database::clsInterfazAlmacDAO36> objBDEscritura;
std::shared_ptr<clsGestorRed> objGestorRed;
std::shared_ptr<messages::clsGestorMensajes> objGestorMensajes;
std::shared_ptr<objects::clsgestorObjetos> objGestorObjetos;
std::shared_ptr<files::clsProcesadorFicheros> objProcesadorFicheros;
std::shared_ptr<messages::clsGestorErrores> objGestorErrores;
std::shared_ptr<validation::clsGestorValidar036> objValidador036;
std::shared_ptr<validation::clsGestorValidar037> objValidador037;
std::shared_ptr<database::clsGestorConexSQL> objGestorConexSQL;
core::Coleccion::Ptr colListas;
QString strCarpetaTrabajo;
core::Coleccion::Ptr colConceptos;
QString strOrgano;

namespace {
QString &programFolderOverride() {
    // Built on the first call, so it is ready even when other static data asks for it early.
    static QString folder;
    return folder;
}
}  // namespace

QString strCarpetaPrograma() {
    // An empty override counts as none: setting an empty folder brings back the application's own
    // directory.
    if (!programFolderOverride().isEmpty()) return programFolderOverride();
    return QCoreApplication::applicationDirPath();
}

void setCarpetaPrograma(const QString &folder) { programFolderOverride() = folder; }

}  // namespace corvane::VarGlobal
