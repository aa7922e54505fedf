#include "platform/QtTranslation.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

using namespace platform;

namespace {

// The texts of a menu's actions, without their shortcuts.
QStringList textsOf(const QMenu &menu) {
    QStringList texts;
    for (const QAction *a : menu.actions())
        if (!a->isSeparator()) texts << a->text().section(u'\t', 0, 0);
    return texts;
}

QStringList systemMenu() {
    QMdiArea area;
    QMdiSubWindow *child = area.addSubWindow(new QWidget);
    return textsOf(*child->systemMenu());
}

QStringList editMenu() {
    QLineEdit box;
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

const QStringList kSystemMenuEn = {"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "Stay on &Top", "&Close"};
const QStringList kEditMenuEn = {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"};

struct Restore {
    ~Restore() { setQtTextsLanguage("C"); }
};

}  // namespace

TEST(QtTranslation, QtsOwnMenusAndButtonsSpeakTheUsersLanguage) {
    Restore restore;
    setQtTextsLanguage("E");
    EXPECT_EQ(systemMenu(), QStringList({"&Leheneratu", "&Mugitu", "&Tamaina", "Mi&nimizatu", "Ma&ximizatu",
                                         "&Gainean beti", "&Itxi"}));
    EXPECT_EQ(editMenu(), QStringList({"&Desegin", "&Berregin", "&Ebaki", "&Kopiatu", "&Itsatsi", "Ezabatu",
                                       "Hautatu dena"}));
    QStringList basque = standardButtons();
    basque.sort();
    EXPECT_EQ(basque, QStringList({"&Bai", "&Ez", "Ados", "Ezeztatu", "Itxi"}));

    // Spanish is Qt's own translation: not one text is left in English.
    setQtTextsLanguage("C");
    const QStringList menus = systemMenu() + editMenu();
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
    f.write("# a comment\tQLineEdit\tX\n\nQLineEdit\t&Undo\t&Desegin\nQLineEdit\tonly two\nQLineEdit\tDelete\t\n"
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
