/*
 * Passes debug texts and object values to whichever viewer is installed, provided the switch is
 * on. Both public Mostrar...Depuracion wrappers end in MostrarDepuracion, which tests the switch
 * and the viewer and swallows a viewer's exception. The switch and the viewer are shared by the
 * whole process, so one call to each setter serves later callers.
 */
#include "corvane/lib/B_Degub.h"

#include "corvane/lib/VarGlobal.h"
#include "database/EngineMessages.h"
#include "objects/clsgestorObjetos.h"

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

void MostrarObjetoDepuracion(const QString &p_strMensaje, const QString &p_strObjeto,
                             const core::Coleccion &p_colValores, const QString &p_strIdioma) {
    if (!debugOn) return;
    try {
        auto lista = core::Coleccion::create();
        // The manager is null until the start-up loads it and again after LiberarObjetos; the
        // window then gets the caption and message with an empty list.
        if (VarGlobal::objGestorObjetos)
            VarGlobal::objGestorObjetos->ListaValores(p_strObjeto, p_colValores, *lista, p_strIdioma);
        MostrarDepuracion(p_strObjeto, p_strMensaje, lista, p_strIdioma, 2);
    } catch (const std::exception &) {
        // The debug display passes over its own failures.
    }
}

void RecibirSentenciasFallidas(const QString &p_strIdioma) {
    // The language is captured by copy because the callback outlives this call; another language
    // needs another call.
    database::setFailedStatementViewer([p_strIdioma](const QString &p_strTitulo, const QString &p_strSentencia) {
        auto lista = core::Coleccion::create();
        lista->Add(p_strSentencia);
        MostrarTextosDepuracion(QStringLiteral("SQL"), p_strTitulo, lista, p_strIdioma);
    });
}

void MostrarDepuracion(const QString &p_strTitulo, const QString &p_strMensaje, const core::Coleccion::Ptr &p_colItems,
                       const QString &p_strIdioma, short p_intModo) {
    if (!debugOn || !viewer()) return;
    try {
        viewer()(p_strTitulo, p_strMensaje, p_colItems, p_strIdioma, p_intModo);
    } catch (const std::exception &) {
        // The debug display is a help for the developer; its failure changes nothing.
    }
}

}  // namespace corvane::B_Degub
