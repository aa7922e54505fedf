#pragma once
// The debug switch of the main program and the calls that feed the debug
// window. The window itself is a form: it installs itself as the viewer, so
// the record classes can show their statements without depending on widgets.

#include <QString>
#include <functional>

#include "core/Coleccion.h"
#include "core/Variant.h"

namespace corvane::B_Degub {

// Shows items in the debug window; mode 1 lists texts, mode 2 a grid of
// (code, description, value) rows.
using Visor = std::function<void(const QString &titulo, const QString &mensaje, const core::Coleccion::Ptr &items,
                                 const QString &idioma, short modo)>;

void ActivarDepuracion(bool p_booActivar);
bool booDepuracion();

// Installs the window that shows the items; an empty viewer shows nothing.
void InstalarVisor(Visor visor);

void MostrarTextosDepuracion(const QString &p_strTitulo, const QString &p_strMensaje,
                             const core::Coleccion::Ptr &p_colTextos, const QString &p_strIdioma);
// Lists the object value (property, description in the language, value)
// and shows it in grid mode, the object's name in the caption.
void MostrarObjetoDepuracion(const QString &p_strMensaje, const QString &p_strObjeto,
                             const core::Coleccion &p_colValores, const QString &p_strIdioma);
// The statements of failed saves of the database access go to the debug
// window (mode 1, titled "SQL"), not into their boxes.
void RecibirSentenciasFallidas(const QString &p_strIdioma);

void MostrarDepuracion(const QString &p_strTitulo, const QString &p_strMensaje, const core::Coleccion::Ptr &p_colItems,
                       const QString &p_strIdioma, short p_intModo);

}  // namespace corvane::B_Degub
