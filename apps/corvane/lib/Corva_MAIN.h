#pragma once
// The start-up and shutdown of the main program. Main runs the start-up
// steps in their fixed order under one failure flag: installation, the
// outside program, the wait window, the two databases, the workstation
// sharing, every manager, the code lists, the relation tables, the
// epigraphs, the attached-document texts and the design check of the
// working database; then it opens the main window, or, after a failed step,
// reports that the application could not start and releases what it made.
// LiberarObjetos releases every global of VarGlobal; the main window calls
// it when it closes.
//
// The windows the start-up opens (the main window) are installed by the
// forms library through InstalarVentanas, so this code needs none of them.

#include "common/Edicion.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace corvane::Corva_MAIN {

// --- settings of this edition ---
inline const QString kEjercicio = QString::number(common::kEjercicioEdicion);
inline const QString kTituloAplicacion = QStringLiteral("Zavezodidod Uzeviv");
inline const QString kSubtituloAplicacion = QStringLiteral("Rodurev 036/037");
// The program's name in Basque, as its splash titles it.
inline const QString kTituloAplicacionEus = QStringLiteral("Zentsu-Aitorpena");
// Whether a language setting is Basque ("E"); anything else is Spanish.
inline bool booEuskera(const QString &p_strIdioma) { return p_strIdioma.trimmed().toUpper() == QLatin1String("E"); }
// The title of the boxes that carry none, in the language.
inline QString strTituloAplicacion(const QString &p_strIdioma) {
    return booEuskera(p_strIdioma) ? kTituloAplicacionEus : kTituloAplicacion;
}
// The previous edition, whose data the first start imports.
inline const QString kCarpetaEjercicioAnterior = QStringLiteral("C:\\QRT\\MOD_036\\2004");
inline const QString kProductoEjercicioAnterior = QStringLiteral("Tvoj");

// --- installed files, below the program folder or the working folder ---
// (where each folder is: Corva_MAIN_Carpetas.h)
// The program INI file, in the settings folder: language, installation
// entries, first-start mark, and the entries of the outside program (one
// file on every system).
inline const QString kFicheroINI = QStringLiteral("Corvane.INI");
inline const QString kProgramaCSA = QStringLiteral("CSA.exe");
inline const QString kFicheroCSA = QStringLiteral("Corvane.CSA");
inline const QString kBDLectura = QStringLiteral("CorvaR05.MDB");
inline const QString kBDEscritura = QStringLiteral("CorvaW05.MDB");
inline const QString kBDRed = QStringLiteral("TvokRED.MDB");
inline const QString kCarpetaUsuarios = QStringLiteral("_Usuarios");
inline const QString kFicheroFormatos = QStringLiteral("MODIMP/_PRN/F_ENT.TXT");

// The program INI file's full path, in the settings folder.
QString strRutaFicheroINI();

// What the start-up needs of the windows, installed by the forms library
// (tests install stand-ins).
struct Ventanas {
    // Creates and shows the main window in the language (last step).
    std::function<void(const QString &p_strIdioma)> AbrirPrincipal;
    // Told every status text of the wait window, in order (may be empty).
    std::function<void(const QString &p_strEstado)> EstadoMostrado;
};
void InstalarVentanas(Ventanas p_ventanas);

// The debug word "DEBUG", in any case, inside any of the arguments (the
// arguments after the program name).
bool booDebugEnArgumentos(const QStringList &p_argumentos);

// The start-up. Arguments: the command line after the program name. True
// when the main window was opened; false after a failed start, when every
// global has been released again.
bool Main(const QStringList &p_argumentos);

// Releases every global of VarGlobal in its fixed order; never fails.
void LiberarObjetos();

// The six code lists into VarGlobal::colListas; false at the first that
// cannot be loaded.
bool booCargarListas();
// The activity epigraphs handed to both validation managers; always true.
bool booCargarEpigrafes();
// The attached-document texts (colConceptos, strOrgano) in the language.
void CargarConceptos(const QString &p_strIdioma);
// The five relation-table files of "_TAB" into the validation managers'
// colTablas; false at the first file that fails (the later ones are not read).
bool booCargarTablasRelaciones();
// Imports the previous edition's persons, declarants and representatives;
// its outcome does not affect the start. p_strIdioma: the language of the
// messages of our own.
void RecuperarDatosEjercicioAnterior(const QString &p_strCarpeta, const QString &p_strProducto,
                                     const QString &p_strIdioma = QStringLiteral("C"));

}  // namespace corvane::Corva_MAIN
