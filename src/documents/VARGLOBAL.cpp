/*
 * Defines the storage behind the header's extern pointers; each starts null, so code that may run
 * before PRINCIPAL::Inicializar has to test them.
 */
#include "documents/VARGLOBAL.h"

namespace documents::VARGLOBAL {

std::shared_ptr<database::clsInterfazAlmacDAO36> objBD;
std::shared_ptr<messages::clsGestorMensajes> objGestorMensajes;
std::shared_ptr<screens::clsGestorPantallas> objGestorPantallas;
std::shared_ptr<objects::clsgestorObjetos> objGestorObjetos;
std::shared_ptr<database::clsGestorConexSQL> objGestorConexSQL;
std::shared_ptr<printing::ClsProcesadorImpresion> objProcesadorImpresion;

}  // namespace documents::VARGLOBAL
