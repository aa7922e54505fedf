/*
 * Finds the PDFs a print produced by comparing the folder's file names before and after it, and
 * shows them, or the print's failure, in a message box. The watch has to be made before the print
 * starts and asked for its new files once the document has ended.
 */
#include "device/PdfNotice.h"

#include "device/Printer.h"
#include "platform/Desktop.h"
#include "platform/Folders.h"
#include "platform/MessageBoxes.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace device {

namespace {

QStringList pdfNames(const QString &folder) {
    return QDir(folder).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name);
}

}  // namespace

// The folder is fixed here, so a later setPdfFolder cannot make the two listings read different
// places.
PdfFolderWatch::PdfFolderWatch() : m_folder(pdfFolder()) {
    for (const QString &name : pdfNames(m_folder)) m_before.insert(name);
}

QStringList PdfFolderWatch::newFiles() const {
    QStringList files;
    for (const QString &name : pdfNames(m_folder))
        if (!m_before.contains(name)) files << name;
    return files;
}

void tellPdfFiles(const QString &folder, const QStringList &files, const PdfNoticeTexts &texts) {
    if (files.isEmpty()) return;
    platform::MessageBoxRequest box;
    box.title = texts.title;
    box.text = texts.files + u'\n' + files.join(u'\n') + QStringLiteral("\n\n") + texts.folder + u' ' +
               QDir::toNativeSeparators(folder);
    box.icon = platform::Icon::Information;
    box.buttons = platform::Buttons::OKCancel;
    box.captions = {texts.openFolder, texts.close};
    // OK carries the caption texts.openFolder; another answer leaves the folder unopened.
    if (platform::messageBoxes().show(box) != platform::Answer::OK) return;
    platform::openUrlOrTell(QUrl::fromLocalFile(platform::toSlashes(folder)), texts.cannotOpen, texts.title);
}

void tellFailedPrint(const PrintFailure &failure, const QString &language) {
    if (failure.cause == PrintFailure::Cause::None) return;
    platform::showBox(failedPrintText(failure, language), {}, platform::Icon::Warning);
}

}  // namespace device
