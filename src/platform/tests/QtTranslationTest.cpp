/*
 * Checks the language of the texts that Qt itself puts on screen: window and edit menus, standard
 * buttons and the file dialog, with "C" for Spanish and "E" for Basque. The helpers build real
 * widgets after setQtTextsLanguage has been called and read their texts back. For the file dialog,
 * Qt's English texts are collected first and must then be absent in both languages. Translators
 * and the default locale are shared by the whole process, so the tests that change them hold a
 * Restore object.
 */
#include "platform/QtTranslation.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

// The texts of a menu's actions, without their shortcuts.
QStringList textsOf(const QMenu &menu) {
    QStringList texts;
    // Qt keeps the shortcut in the action's text after a tab, so "&Undo\tCtrl+Z" is cut to
    // "&Undo".
    for (const QAction *a : menu.actions())
        if (!a->isSeparator()) texts << a->text().section(u'\t', 0, 0);
    return texts;
}

QStringList systemMenu() {
    QMdiArea area;
    // The area owns the child and the child its menu, so only the copied texts may leave this
    // function.
    QMdiSubWindow *child = area.addSubWindow(new QWidget);
    return textsOf(*child->systemMenu());
}

QStringList editMenu() {
    QLineEdit box;
    // createStandardContextMenu hands the menu over to the caller, who has to delete it.
    std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    return textsOf(*menu);
}

QStringList standardButtons() {
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Yes |
                             QDialogButtonBox::No | QDialogButtonBox::Close);
    QStringList texts;
    for (QAbstractButton *b : buttons.buttons()) texts << b->text();
    return texts;
}

// Both lists follow the order of the menus, because the Spanish check compares them with the shown
// texts position by position.
const QStringList kSystemMenuEn = {"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "Stay on &Top", "&Close"};
const QStringList kEditMenuEn = {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"};

// Declare it before the first change of language: its QLocale member copies the default locale at
// that moment. At the end the language is reset first and the locale second, because
// setQtTextsLanguage also sets the default locale and would otherwise overwrite the restored one.
struct Restore {
    ~Restore() {
        setQtTextsLanguage("C");
        QLocale::setDefault(before);
    }
    QLocale before;
};

// Asked before every other translator, it answers each text with Qt's own
// English one.
class Untranslated : public QTranslator {
public:
    QString translate(const char *, const char *source, const char *, int) const override {
        return QString::fromUtf8(source);
    }
    // No file is loaded, so the base class would report an empty translator although this one
    // answers each text.
    bool isEmpty() const override { return false; }
};

// What Qt's file dialog shows the user over a folder: its labels, buttons
// and their tips, lists, column headings, context menu and the file list's
// kinds, sizes and dates (not the names and paths, which are the user's).
struct FileDialogTexts {
    QStringList all;
    QString folderKind, fileSize, fileDate;
    QStringList cutHeadings;  // column headings narrower than their text
};

// Shows the dialog without running it modally, waits for the folder to be listed and reads the
// texts from its widgets and model. The folder must hold exactly two entries, a folder named
// "carpeta" and one file, since the rows are told apart by that name.
FileDialogTexts fileDialogTexts(const QString &folder) {
    QFileDialog dialog(nullptr, QString(), folder);
    // A native dialog would have no Qt widgets for findChild to read.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setViewMode(QFileDialog::Detail);
    showInDefaultLocale(dialog);
    dialog.show();
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    EXPECT_TRUE(view);
    if (!view) return {};
    const QAbstractItemModel *list = view->model();
    QElapsedTimer waited;
    waited.start();
    // The file model lists the folder in another thread and delivers the rows through the event
    // loop, so events are processed until both are there. After 10 seconds the loop gives up and
    // the row count check below reports it.
    while (list->rowCount(view->rootIndex()) < 2 && waited.elapsed() < 10000) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    FileDialogTexts t;
    EXPECT_EQ(list->rowCount(view->rootIndex()), 2);
    for (const QLabel *l : dialog.findChildren<QLabel *>())
        if (l->isVisible()) t.all << l->text();
    for (const QAbstractButton *b : dialog.findChildren<QAbstractButton *>())
        if (b->isVisible()) t.all << b->text() << b->toolTip();
    // The "lookInCombo" list is left out because it holds paths, which are the user's and the same
    // in each language.
    for (const QComboBox *c : dialog.findChildren<QComboBox *>())
        if (c->isVisible() && c->objectName() != QLatin1String("lookInCombo"))
            for (int i = 0; i < c->count(); ++i) t.all << c->itemText(i);
    const QHeaderView *header = view->header();
    for (int c = 0; c < list->columnCount(); ++c) {
        const QString heading = list->headerData(c, Qt::Horizontal).toString();
        t.all << heading;
        // A heading needs its text width plus the style's margin on both sides: 60 px of text with
        // a margin of 4 needs 68, so a section of 65 px is noted as cut.
        const int needed = header->fontMetrics().horizontalAdvance(heading) +
                           2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        if (header->sectionSize(c) < needed)
            t.cutHeadings << QStringLiteral("%1 (%2 of %3 px)").arg(heading).arg(header->sectionSize(c)).arg(needed);
    }
    // The columns are name, size, kind and date. Collecting starts at column 1, which keeps the
    // names out of the comparison.
    for (int r = 0; r < list->rowCount(view->rootIndex()); ++r) {
        const auto text = [&](int column) { return list->index(r, column, view->rootIndex()).data().toString(); };
        const bool isFolder = text(0) == QLatin1String("carpeta");
        if (isFolder)
            t.folderKind = text(2);
        else
            t.fileSize = text(1), t.fileDate = text(3);
        for (int c = 1; c < list->columnCount(); ++c) t.all << text(c);
    }
    // The context menu over the first row.
    QTimer::singleShot(0, &dialog, [&] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            t.all << textsOf(*menu);
            menu->close();
        }
    });
    emit view->customContextMenuRequested(view->visualRect(list->index(0, 0, view->rootIndex())).center());
    // An empty text, such as a missing tooltip, would occur in both runs and be taken for one left
    // in English.
    t.all.removeAll(QString());
    return t;
}

}  // namespace

TEST(QtTranslation, QtsOwnMenusAndButtonsSpeakTheUsersLanguage) {
    Restore restore;
    setQtTextsLanguage("E");
    EXPECT_EQ(systemMenu(), QStringList({"&Leheneratu", "&Mugitu", "&Tamaina", "Mi&nimizatu", "Ma&ximizatu",
                                         "&Gainean beti", "&Itxi"}));
    EXPECT_EQ(editMenu(),
              QStringList({"&Desegin", "&Berregin", "&Ebaki", "&Kopiatu", "&Itsatsi", "Ezabatu", "Hautatu dena"}));
    // Sorted, so that the check does not depend on the button order of the platform's style.
    QStringList basque = standardButtons();
    basque.sort();
    EXPECT_EQ(basque, QStringList({"&Bai", "&Ez", "Ados", "Ezeztatu", "Itxi"}));

    // Spanish is Qt's own translation: not one text is left in English.
    setQtTextsLanguage("C");
    const QStringList menus = systemMenu() + editMenu();
    // The loop below indexes both lists together, so a different length has to stop the test here.
    ASSERT_EQ(menus.size(), kSystemMenuEn.size() + kEditMenuEn.size());
    for (qsizetype i = 0; i < menus.size(); ++i)
        EXPECT_NE(menus[i], (kSystemMenuEn + kEditMenuEn)[i]) << menus[i].toStdString();
    EXPECT_TRUE(menus.contains("&Restaurar")) << menus.join(", ").toStdString();
    EXPECT_TRUE(menus.contains("Seleccionar todo")) << menus.join(", ").toStdString();
    EXPECT_TRUE(standardButtons().contains("Cancelar")) << standardButtons().join(", ").toStdString();

    // Changing the language again leaves no text of the one before.
    setQtTextsLanguage("E");
    setQtTextsLanguage("C");
    EXPECT_FALSE(editMenu().contains("Hautatu dena"));
}

TEST(QtTranslation, TheTableSkipsCommentsAndMalformedLines) {
    QTemporaryDir dir;
    const QString path = dir.filePath("t.tsv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Only the third line is good: context, source and translation, parted by tabs. The first also
    // has three fields and is dropped just for its #. The rest are a blank line, one of two
    // fields, one with an empty translation and one with a fourth field, "extra".
    f.write(
        "# a comment\tQLineEdit\tX\n\nQLineEdit\t&Undo\t&Desegin\nQLineEdit\tonly two\nQLineEdit\tDelete\t\n"
        "QLineEdit\tCu&t\t&Ebaki\textra\n");
    f.close();
    TableTranslator t;
    ASSERT_TRUE(t.loadTable(path));
    EXPECT_EQ(t.translate("QLineEdit", "&Undo"), "&Desegin");
    EXPECT_EQ(t.translate("QMdiSubWindow", "&Undo"), "") << "another context";
    EXPECT_EQ(t.translate("QLineEdit", "Delete"), "") << "an empty translation leaves Qt's text";
    EXPECT_EQ(t.translate("QLineEdit", "Cu&t"), "");
    EXPECT_FALSE(TableTranslator().loadTable(dir.filePath("none.tsv")));
}

TEST(QtTranslation, TheFileDialogShowsEveryTextDateAndSizeInTheUsersLanguage) {
    Restore restore;
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("carpeta")));
    QFile file(dir.filePath(QStringLiteral("notas.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 1500 bytes are 1500 / 1024 = 1.46 KiB, a size with decimals, so the decimal comma of Spanish
    // and Basque can be told from the English point.
    file.write(QByteArray(1500, 'a'));
    file.close();
    const QDateTime modified(QDate(2005, 3, 1), QTime(10, 30));
    // setFileTime needs an open file. Append leaves the 1500 bytes in place, and nothing is
    // written after the time is set, so it stays.
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    file.close();

    // Qt's own English texts and the "C" locale's date and size.
    Untranslated english;
    // Qt asks the translator installed last first, so this one goes before those already there.
    QCoreApplication::installTranslator(&english);
    QLocale::setDefault(QLocale::c());
    const FileDialogTexts untranslated = fileDialogTexts(dir.path());
    QCoreApplication::removeTranslator(&english);
    // Proves that the English run really collected English; with an empty list the checks in the
    // loop would pass whatever the dialog showed.
    ASSERT_TRUE(untranslated.all.contains(QStringLiteral("Look in:"))) << untranslated.all.join(u'|').toStdString();
    ASSERT_TRUE(untranslated.all.contains(QStringLiteral("Folder")));

    for (const char *language : {"C", "E"}) {
        SCOPED_TRACE(language);
        setQtTextsLanguage(QString::fromLatin1(language));
        EXPECT_EQ(QLocale(), programLocale(QString::fromLatin1(language)));
        const FileDialogTexts shown = fileDialogTexts(dir.path());
        for (const QString &text : shown.all)
            EXPECT_FALSE(untranslated.all.contains(text)) << "still in English: " << text.toStdString();
        // The std::string makes this a comparison of contents; two const char pointers would
        // compare addresses.
        const bool basque = language == std::string("E");
        EXPECT_EQ(shown.folderKind, basque ? QStringLiteral("Karpeta") : QStringLiteral("Carpeta"));
        // Built here from language and country, so the date and size are not checked against the
        // locale that the code under test chose.
        const QLocale locale(basque ? QLocale::Basque : QLocale::Spanish, QLocale::Spain);
        EXPECT_EQ(shown.fileDate, locale.toString(modified, QLocale::ShortFormat));
        EXPECT_EQ(shown.fileSize, locale.formattedDataSize(1500));
        EXPECT_TRUE(shown.fileSize.contains(u',')) << shown.fileSize.toStdString();
        EXPECT_TRUE(shown.cutHeadings.isEmpty()) << shown.cutHeadings.join(u' ').toStdString();
    }
}
