#pragma once
// Rules shared by the whole-declaration validations of forms 036 and 037.

#include "messages/clsListaErrores.h"

#include <QString>
#include <cstdint>

namespace validation::detail {

// The error that stands for a validation cut short by a run-time failure,
// reported on the pseudo-field "$GENERAL" of the declaration.
constexpr int32_t kErrorValidacionIncompleta = 99;

// The number of entries the list holds now (0 when it cannot be counted).
int intEntradas(const messages::clsListaErrores &p_objLista);

// A validation that failed must leave the caller something to show: when
// the list holds no more entries than p_intAntes, adds the incomplete
// validation error for p_strObjeto.
void AsegurarEntrada(messages::clsListaErrores &p_objLista, int p_intAntes, const QString &p_strObjeto);

// The epigraph's first four digits are 1860, 1861 or 1862: activities that
// the income-tax section and the participants' activity rule leave out.
bool booEpigrafeSinSeccionRenta(int32_t p_lngEpigrafe);

}  // namespace validation::detail
