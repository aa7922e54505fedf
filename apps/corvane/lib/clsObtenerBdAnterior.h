#pragma once
// Finds the previous edition's working database: through the register of
// installed programs ("QRT.INI" in the Windows folder, section
// "PROGRAMAS DE AYUDA", key = product code) and that program's own INI file
// (its network folder for a network installation); when it is not found
// there, the user is asked whether to look for it by hand and picks the
// file in the dialog F_BUSCAR_BD. A file found or picked must be the
// previous edition's working database (booEsBaseDatosAnterior): one found
// through the register that is another database is passed over, one that
// cannot be read at all ends the search with one box saying so (the
// installation was found: asking whether to look for it would mislead); one
// picked brings a box and the dialog again.

#include <QString>
#include <QStringList>
#include <functional>

namespace corvane {

class clsObtenerBdAnterior {
public:
    QString strTituloAplicacion;
    QString strBaseDatosEscritura;
    QString strRutaInstalacionDefecto;
    bool booOmitirPregunta = false;
    QStringList colCodigos;  // consumed by the search
    QString StrFicheroINI;
    QString strIdioma = QStringLiteral("C");  // of the box for an unreadable database

    // p_strBD receives the path found or chosen, or the empty text; true when
    // it is not empty. Box "Fichero Mdb Anterior" for a run-time error.
    bool booObtenerBdEjAnterior(QString &p_strBD);

    // The dialog: shown with the title and the proposed path; true when the
    // user accepted, with the chosen path in p_strRuta. Installed by the
    // forms (F_BUSCAR_BD); none installed counts as cancelled.
    using Dialogo = std::function<bool(const QString &p_strAplicacion, QString &p_strRuta)>;
    static void InstalarDialogo(Dialogo p_dialogo);

    // The file opens as an outside database (read-only, with the engine's
    // defences) and holds PERSONAS, DECLARANTES and REPRESENTANTES as tables.
    // Shows nothing.
    static bool booEsBaseDatosAnterior(const QString &p_strRuta);
    // The file opens as an outside database at all. Shows nothing.
    static bool booEsBaseDatos(const QString &p_strRuta);
};

}  // namespace corvane
