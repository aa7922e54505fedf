#pragma once
// Telling the user where the built-in "PDF" printer put a print's files:
// the PDFs that appeared in its folder while a print ran, named in one
// information box with a button that opens the folder.

#include <QSet>
#include <QString>
#include <QStringList>

namespace device {

// The PDF files of pdfFolder() when it is made, to tell afterwards which
// ones a print wrote (by name: the printer never writes over a file).
class PdfFolderWatch {
public:
    PdfFolderWatch();
    const QString &folder() const { return m_folder; }
    // The PDFs that appeared since, in name order.
    QStringList newFiles() const;

private:
    QString m_folder;
    QSet<QString> m_before;
};

// The texts of the box, in the user's language.
struct PdfNoticeTexts {
    QString title;
    QString files;       // before the file names: "Se han guardado estos ficheros PDF:"
    QString folder;      // before the folder: "Carpeta:"
    QString openFolder;  // the button that opens it
    QString close;       // the button that closes the box
    // Said, with the folder, when no program opens the folder: "No hay en
    // este ordenador ningún programa que abra carpetas...".
    QString cannotOpen;
};

// The box for the files written in the folder; a press on the first button
// opens the folder (platform::openUrlOrTell with texts.cannotOpen). Nothing
// when no file was written.
void tellPdfFiles(const QString &folder, const QStringList &files, const PdfNoticeTexts &texts);

struct PrintFailure;

// One warning box saying why the print failed (failedPrintText); nothing
// when it did not fail.
void tellFailedPrint(const PrintFailure &failure, const QString &language);

}  // namespace device
