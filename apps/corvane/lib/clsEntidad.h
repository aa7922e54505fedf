#pragma once
// The record class of an entity in the income-attribution regime of a declaration (object "ENTIDAD", key ENT_NIF),
// following the record-class contract of clsDeclarante; its work is RegistroAnexo's. Print record "R15".

#include "corvane/lib/RegistroAnexo.h"

namespace corvane {

class clsEntidad : public RegistroAnexo::ClasePersonaAnexo {
public:
    clsEntidad();
};

}  // namespace corvane
