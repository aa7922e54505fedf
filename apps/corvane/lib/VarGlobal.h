#pragma once
// The managers of the main program: one instance each for the whole run,
// created by the start-up in its fixed order and released together by
// Corva_MAIN::LiberarObjetos. Every screen, record class and shared routine
// reaches them here.

#include <QString>
#include <memory>

#include "core/Coleccion.h"

namespace screens {
class clsGestorPantallas;
}
namespace database {
class clsInterfazAlmacDAO36;
class clsGestorConexSQL;
}  // namespace database
namespace messages {
class clsGestorMensajes;
class clsGestorErrores;
}  // namespace messages
namespace objects {
class clsgestorObjetos;
}
namespace files {
class clsProcesadorFicheros;
}
namespace validation {
class clsGestorValidar036;
class clsGestorValidar037;
}  // namespace validation

namespace corvane {
class clsGestorRed;

namespace VarGlobal {

extern std::shared_ptr<screens::clsGestorPantallas> objGestorPantallas;
extern std::shared_ptr<database::clsInterfazAlmacDAO36> objBDLectura;
extern std::shared_ptr<database::clsInterfazAlmacDAO36> objBDEscritura;
extern std::shared_ptr<clsGestorRed> objGestorRed;
extern std::shared_ptr<messages::clsGestorMensajes> objGestorMensajes;
extern std::shared_ptr<objects::clsgestorObjetos> objGestorObjetos;
extern std::shared_ptr<files::clsProcesadorFicheros> objProcesadorFicheros;
extern std::shared_ptr<messages::clsGestorErrores> objGestorErrores;
extern std::shared_ptr<validation::clsGestorValidar036> objValidador036;
extern std::shared_ptr<validation::clsGestorValidar037> objValidador037;
extern std::shared_ptr<database::clsGestorConexSQL> objGestorConexSQL;
extern core::Coleccion::Ptr colListas;
extern QString strCarpetaTrabajo;
extern core::Coleccion::Ptr colConceptos;
extern QString strOrgano;

// The program folder: the executable's folder, or the one a test sets.
QString strCarpetaPrograma();
void setCarpetaPrograma(const QString &folder);

}  // namespace VarGlobal
}  // namespace corvane
