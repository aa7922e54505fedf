#pragma once
// The managers of the document run in progress. PRINCIPAL::Inicializar sets
// them and PRINCIPAL::Finalizar empties them, so one document run exists at
// a time; every screen, rule and print of the library reaches the managers
// only through them.

#include <memory>

namespace database {
class clsInterfazAlmacDAO36;
class clsGestorConexSQL;
}  // namespace database
namespace messages {
class clsGestorMensajes;
}
namespace objects {
class clsgestorObjetos;
}
namespace screens {
class clsGestorPantallas;
}
namespace printing {
class ClsProcesadorImpresion;
}

namespace documents::VARGLOBAL {

extern std::shared_ptr<database::clsInterfazAlmacDAO36> objBD;
extern std::shared_ptr<messages::clsGestorMensajes> objGestorMensajes;
extern std::shared_ptr<screens::clsGestorPantallas> objGestorPantallas;
extern std::shared_ptr<objects::clsgestorObjetos> objGestorObjetos;
extern std::shared_ptr<database::clsGestorConexSQL> objGestorConexSQL;
extern std::shared_ptr<printing::ClsProcesadorImpresion> objProcesadorImpresion;

}  // namespace documents::VARGLOBAL
