#pragma once
// The record class of a participant of a declaration (object "PARTICIPE", key NIF), following the record-class contract
// of clsDeclarante; its work is RegistroAnexo's. Print record "R13".

#include "corvane/lib/RegistroAnexo.h"

namespace corvane {

class clsParticipe : public RegistroAnexo::ClasePersonaAnexo {
public:
    clsParticipe();
};

}  // namespace corvane
