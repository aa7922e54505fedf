/*
 * Empties a collection by removing item 1 until none remain.
 */
#include "common/KMG_COL.h"

namespace common::KMG_COL {

void VaciarColeccion(core::Coleccion &p_Col) {
    while (p_Col.Count() > 0) p_Col.Remove(1);
}

}  // namespace common::KMG_COL
