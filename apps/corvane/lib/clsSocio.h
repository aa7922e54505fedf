#pragma once
// The record class of a partner of a declaration (object "SOCIO", key NIF), following the record-class contract of
// clsDeclarante; its work is RegistroAnexo's. Print record "R12".

#include "corvane/lib/RegistroAnexo.h"

namespace corvane {

class clsSocio : public RegistroAnexo::ClasePersonaAnexo {
public:
    clsSocio();
};

}  // namespace corvane
