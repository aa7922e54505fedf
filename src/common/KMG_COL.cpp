#include "common/KMG_COL.h"

namespace common::KMG_COL {

void VaciarColeccion(core::Coleccion &p_Col) {
    try {
        while (p_Col.Count() > 0) p_Col.Remove(1);
    } catch (const std::exception &) {
    }
}

}  // namespace common::KMG_COL
