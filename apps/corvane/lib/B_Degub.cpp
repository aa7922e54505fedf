#include "corvane/lib/B_Degub.h"

namespace corvane::B_Degub {

namespace {
bool debugOn = false;
Visor &viewer() {
    static Visor v;
    return v;
}
}  // namespace

void ActivarDepuracion(bool p_booActivar) { debugOn = p_booActivar; }
bool booDepuracion() { return debugOn; }
void InstalarVisor(Visor visor) { viewer() = std::move(visor); }

void MostrarTextosDepuracion(const QString &p_strTitulo, const QString &p_strMensaje,
                             const core::Coleccion::Ptr &p_colTextos, const QString &p_strIdioma) {
    MostrarDepuracion(p_strTitulo, p_strMensaje, p_colTextos, p_strIdioma, 1);
}

void MostrarDepuracion(const QString &p_strTitulo, const QString &p_strMensaje,
                       const core::Coleccion::Ptr &p_colItems, const QString &p_strIdioma,
                       short p_intModo) {
    if (!debugOn || !viewer()) return;
    viewer()(p_strTitulo, p_strMensaje, p_colItems, p_strIdioma, p_intModo);
}

}  // namespace corvane::B_Degub
