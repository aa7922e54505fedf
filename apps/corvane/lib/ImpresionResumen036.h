#pragma once
// The widget-free work of the form-036 summary: the annex marks decided
// before a print, and the print sequence itself (annex marks, "N" in the
// unanswered tax boxes, save, final validation with the offer to leave a
// wholly unanswered tax section empty, hand-off to the print generator and
// the online-service prompt). The summary form calls these with its data
// set, its language and its title.
//
// The print generator is reached through GeneradorImpresionResumen, whose
// factory the forms library installs; tests install a double.

#include "core/Coleccion.h"

#include <QString>
#include <functional>
#include <memory>

namespace corvane {

// What the summary needs of the print generator.
class GeneradorImpresionResumen {
public:
    virtual ~GeneradorImpresionResumen() = default;
    QString strIdioma = QStringLiteral("C");
    bool booInternet = false;
    // Prints the declaration or makes its internet filing file; cancelled
    // is True when the user cancelled the print options. False on failure.
    virtual bool booImprimirDeclaracion(core::Coleccion &p_Datos, bool &p_booCancelado) = 0;
    // The keys of the declaration's partners "S", participants "P",
    // activities outside the territory "A" or attribution entities "E":
    // one row collection per key, the key first. True when the query ran.
    virtual bool booBAS_COL(core::Coleccion &p_Claves, const core::Coleccion &p_Datos, const QString &p_strTipo) = 0;
};

using FabricaGeneradorImpresion = std::function<std::unique_ptr<GeneradorImpresionResumen>()>;
// Installs (or with an empty factory removes) the maker of print generators.
void InstalarFabricaGeneradorImpresion(FabricaGeneradorImpresion p_Fabrica);
// A new print generator; raises ObjectNotSet when no factory is installed.
std::unique_ptr<GeneradorImpresionResumen> CrearGeneradorImpresion();

namespace F_RES_036 {

inline const QString kTituloMarcarAnexos = QStringLiteral("Marcar Anexos");
inline const QString kTituloImprimir = QStringLiteral("Imprimir declaración");

// Sets ANEXO_1..ANEXO_6 of the data set's "DECLARACION" ("X" presented,
// empty not) and appends to the two collections the loaded data set of every
// partner and participant of the declaration. False after a run-time failure
// (shown in a box titled "Marcar Anexos"): the marks are then not to be
// trusted, and the print sequence stops there.
bool booMarcarAnexos(core::Coleccion &p_Datos, core::Coleccion &p_colSocios, core::Coleccion &p_colParticipes);

// The print sequence of the summary; p_strTitulo titles its question and
// its error box. p_DevolverFoco is called when the online-service prompt was
// declined, so the summary takes the keyboard focus back. The sequence ends
// at a failed save: nothing is printed that the database does not hold.
void ImprimirDeclaracion(core::Coleccion &p_Datos, bool p_booInternet, const QString &p_strIdioma,
                         const QString &p_strTitulo, const std::function<void()> &p_DevolverFoco = {});

}  // namespace F_RES_036
}  // namespace corvane
