#pragma once
// What the backup manager asks of the user, behind one interface: the save
// dialog, the restore dialog and the content report. The programs use the
// Qt windows (DialogosQt); tests and benchmarks a scripted double
// (DialogosGuion), so that nothing waits for a window.

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace backup {

// The parameters of one content report.
struct PeticionInforme {
    QString strBDL;            // program database with the report's tables
    QString strConfiguracion;  // INI file of the list's column widths
    QString strRutaCs;         // the backup file
    QString strIdioma;
    QString strBDE;         // the database extracted from the backup
    QString strBDD;         // the user's documents' database extracted with it; empty: none
    QStringList consultas;  // registered stored queries
};

class DialogosCopia {
public:
    virtual ~DialogosCopia();
    // The path chosen for a new backup (extension ".QRT"), or nothing when
    // the user gave up.
    virtual std::optional<QString> elegirCopiaNueva(const QString &idioma, const QString &carpeta,
                                                    const QString &nombreDefecto) = 0;
    // The backup chosen for a restore, the loss of the current data
    // confirmed; nothing when the user gave up.
    virtual std::optional<QString> elegirCopiaRestaurar(const QString &idioma, const QString &carpeta) = 0;
    // Shows the content report; true when the user accepted the content.
    virtual bool booAceptarInforme(const PeticionInforme &peticion) = 0;
};

// F_GUARDAR, F_ELEGIR (with the backup filter) and ClsLLamarInforme.
class DialogosQt : public DialogosCopia {
public:
    std::optional<QString> elegirCopiaNueva(const QString &idioma, const QString &carpeta,
                                            const QString &nombreDefecto) override;
    std::optional<QString> elegirCopiaRestaurar(const QString &idioma, const QString &carpeta) override;
    bool booAceptarInforme(const PeticionInforme &peticion) override;
};

// Answers from a script and records what it was asked. An empty script
// gives up (nothing chosen) and refuses the report.
class DialogosGuion : public DialogosCopia {
public:
    std::deque<std::optional<QString>> copiasNuevas;
    std::deque<std::optional<QString>> copiasRestaurar;
    // Decides each report; by default the answers in respuestasInforme.
    std::function<bool(const PeticionInforme &)> informe;
    std::deque<bool> respuestasInforme;

    QStringList nombresDefecto;             // offered by each save dialog
    QStringList carpetas;                   // default folder of each dialog
    std::vector<PeticionInforme> informes;  // every report asked for

    std::optional<QString> elegirCopiaNueva(const QString &idioma, const QString &carpeta,
                                            const QString &nombreDefecto) override;
    std::optional<QString> elegirCopiaRestaurar(const QString &idioma, const QString &carpeta) override;
    bool booAceptarInforme(const PeticionInforme &peticion) override;
};

}  // namespace backup
