/*
 * Puts Qt's own texts and the default locale into Basque or Spanish. setQtTextsLanguage() replaces
 * the installed translators: a TableTranslator filled from a tab-separated resource and, where it
 * loads, Qt's own catalogue, which is asked first. showInDefaultLocale() prepares a file dialog,
 * whose list then takes sizes and dates from the default locale, read anew at each call. The
 * translators are owned by a static list, since Qt keeps just pointers to them.
 */
#include "platform/QtTranslation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringConverter>
#include <QTextStream>
#include <memory>
#include <vector>

namespace platform {

namespace {

// The control character keeps the two parts apart: without it "ab" with "c" and "a" with "bc"
// would share one key.
QString key(const QString &context, const QString &source) { return context + QChar(0x1f) + source; }

std::vector<std::unique_ptr<QTranslator>> &installed() {
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

// The file list's size and date columns written in the default locale.
class DefaultLocaleFileList : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    enum { SizeColumn = 1, DateColumn = 3 };

    // Other roles and columns, and a source that is not a QFileSystemModel, go through unchanged;
    // so does the size of a folder.
    QVariant data(const QModelIndex &index, int role) const override {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role == Qt::DisplayRole && files && (index.column() == SizeColumn || index.column() == DateColumn)) {
            // The file model understands its own indexes, not the proxy's, so the index is mapped
            // before asking it.
            const QModelIndex source = mapToSource(index);
            if (index.column() == DateColumn)
                return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
            if (!files->isDir(source)) return QLocale().formattedDataSize(files->size(source));
        }
        return QIdentityProxyModel::data(index, role);
    }
};

// Widens the file list's columns, as the dialog shows, to their headings:
// Qt sizes them for its English ones, and a translated heading is longer.
class WholeHeadings : public QObject {
public:
    using QObject::QObject;

protected:
    // Columns are widened but not narrowed, and the base class's false lets the event reach the
    // dialog as usual.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Show)
            for (QHeaderView *header : watched->findChildren<QHeaderView *>())
                for (int i = 0; i < header->count(); ++i)
                    if (header->sectionSize(i) < header->sectionSizeHint(i))
                        header->resizeSection(i, header->sectionSizeHint(i));
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

QLocale programLocale(const QString &language) {
    return language.trimmed().toUpper() == QLatin1String("E") ? QLocale(QLocale::Basque, QLocale::Spain)
                                                              : QLocale(QLocale::Spanish, QLocale::Spain);
}

// Call it before the dialog is shown, or the filter misses the Show event. Both helpers are
// children of the dialog and are deleted with it.
void showInDefaultLocale(QFileDialog &dialog) {
    dialog.setProxyModel(new DefaultLocaleFileList(&dialog));
    dialog.installEventFilter(new WholeHeadings(&dialog));
}

bool TableTranslator::loadTable(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    // Cleared after the open, so a file that cannot be opened leaves the earlier table in place.
    m_texts.clear();
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList fields = line.split(u'\t');
        // A row needs exactly context, source and translation; one with an empty translation is
        // left out, so that its lookup misses instead of giving a blank text.
        if (fields.size() != 3 || fields[2].isEmpty()) continue;
        m_texts.insert(key(fields[0], fields[1]), fields[2]);
    }
    return !m_texts.isEmpty();
}

// A miss gives a null string, on which Qt goes on to the next translator and at last to the source
// text. The disambiguation and the count are ignored, so the table cannot tell plural forms apart.
QString TableTranslator::translate(const char *context, const char *sourceText, const char *, int) const {
    return m_texts.value(key(QString::fromUtf8(context), QString::fromUtf8(sourceText)));
}

void setQtTextsLanguage(const QString &language) {
    // Without an application nothing changes, not even the default locale.
    if (!QCoreApplication::instance()) return;
    // Taken out of the application before clear() destroys them.
    for (const auto &t : installed()) QCoreApplication::removeTranslator(t.get());
    installed().clear();
    const bool basque = language.trimmed().toUpper() == QLatin1String("E");
    QLocale::setDefault(programLocale(language));
    auto own = std::make_unique<TableTranslator>();
    if (own->loadTable(basque ? QStringLiteral(":/traducciones/qtbase_eu.tsv")
                              : QStringLiteral(":/traducciones/qtbase_es.tsv")))
        installed().push_back(std::move(own));
    // Qt's own translation, where the system has one, comes before ours
    // (the last installed is asked first): ours has what it lacks.
    auto qt = std::make_unique<QTranslator>();
    // Where this fails the table works alone.
    if (qt->load(basque ? QStringLiteral("qtbase_eu") : QStringLiteral("qtbase_es"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installed().push_back(std::move(qt));
    for (const auto &t : installed()) QCoreApplication::installTranslator(t.get());
}

}  // namespace platform
