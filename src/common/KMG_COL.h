#pragma once
// Collection procedures shared by the database access, the error manager
// and the backup manager.

#include "core/Coleccion.h"

namespace common::KMG_COL {

// Removes the first item while the collection holds any; errors are ignored.
void VaciarColeccion(core::Coleccion &p_Col);

}  // namespace common::KMG_COL
