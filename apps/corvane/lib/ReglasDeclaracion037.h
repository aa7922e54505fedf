#pragma once
// The widget-free rules of the form-037 data screen: the mark-rule pass over
// the form's relation tables, the decision taken when the heading box is
// left, and the lookup of a heading in the form-037 epigraph store.

#include "core/Coleccion.h"

#include <QString>
#include <QStringList>

namespace corvane::F_DEC_037 {

inline const QString kTituloMarcas = QStringLiteral("Controles entre Marcas");
// The heading of other activities, whose description the user types.
inline constexpr int32_t kEpigrafeOtrasActividades = 490000;

// The boxes of one rule pass, each named once, in the order found.
struct CasillasMarcas {
    QStringList deshabilitar;  // made impossible by a box answered yes
    QStringList habilitar;     // declared in the table and not made impossible
};

// One pass over the declared boxes of p_Incompatibles ("RELACION", in file
// order) on the declaration's object value: a box answered exactly "S"
// sets "N" in every box it makes impossible and, while it walks them, "S"
// in every box it makes obligatory (p_Obligatorias). Values are read as the
// pass writes them. A missing table, or a declared box missing from the
// obligatory table, shows one box titled "Controles entre Marcas" and
// counts as an empty list.
CasillasMarcas PasoMarcas(core::Coleccion &p_Declaracion, const core::ColeccionPtr &p_Incompatibles,
                          const core::ColeccionPtr &p_Obligatorias);

// What leaving the heading box does.
struct DecisionEpigrafe {
    bool booBuscar = false;  // look p_lngCodigo up (0 clears the heading)
    int32_t lngCodigo = 0;
    bool booDescripcionLibre = false;  // the description box is enabled
    bool booTecleado = false;          // the code is the typed text (a longer lookup)
};

// p_strTecleado: the heading box's text (not blank); p_strCodigoMostrado and
// p_lngCodigo: the hidden code box's text, grouped ("165.940"), and its value
// as the screen conversions read it. "000000" stands for a heading of
// section 4: 490000 keeps the heading and frees the description, another
// code of section 4 is read again, any other clears it. A heading already
// shown with its 6 digits ("165.940", 7 characters) is shown again over
// whatever was typed. Otherwise the typed text is looked up as a code.
DecisionEpigrafe DecidirEpigrafe(const QString &p_strTecleado, const QString &p_strCodigoMostrado, int32_t p_lngCodigo);

// The typed text as a heading code: digits only (blanks around allowed) and
// within 32 bits; 0 for anything else.
int32_t lngCodigoTecleado(const QString &p_strTexto);

// Looks the code up in the form-037 epigraph store: True with its display
// code and short description in the language when the store holds it with
// a description that is not blank.
bool booLeerEpigrafe(int32_t p_lngCodigo, const QString &p_strIdioma, QString &p_strEpiPan, QString &p_strDescripcion);

}  // namespace corvane::F_DEC_037
