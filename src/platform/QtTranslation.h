#pragma once
// Qt's own texts (the child windows' system menu, the text boxes' context
// menu, the standard buttons, the file dialog) and its locale (dates,
// numbers, sizes) in the user's language: Qt's Spanish translation as Debian
// installs it with our table for what it lacks, and our own Basque table,
// since Qt brings none.

#include <QString>
#include <QTranslator>
#include <QHash>

class QFileDialog;
class QLocale;

namespace platform {

// "E" Basque, anything else Spanish. Replaces the translation installed
// before and makes the language's locale (es_ES, eu_ES) Qt's default one;
// without an application object it does nothing.
void setQtTextsLanguage(const QString &language);

// The locale of a program language: eu_ES for "E", es_ES for anything else.
QLocale programLocale(const QString &language);

// Qt's file dialog lists dates and sizes in the process's locale (the
// system's, usually "C"), whatever the default locale: this makes the
// dialog show them in the default one, as the rest of its texts. Call it
// before the dialog is shown.
void showInDefaultLocale(QFileDialog &dialog);

// A translator over a table of lines "context<TAB>source<TAB>translation"
// (lines that start with '#' and blank lines skipped).
class TableTranslator : public QTranslator {
public:
    bool loadTable(const QString &path);
    QString translate(const char *context, const char *sourceText, const char *disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return m_texts.isEmpty(); }

private:
    QHash<QString, QString> m_texts;  // context + '\x1f' + source
};

}  // namespace platform
