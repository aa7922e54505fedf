#pragma once
// Qt's own texts (the child windows' system menu, the text boxes' context
// menu, the standard buttons, the file dialog) in the user's language:
// Qt's Spanish translation as Debian installs it, and our own Basque table,
// since Qt brings none.

#include <QString>
#include <QTranslator>
#include <QHash>

namespace platform {

// "E" Basque, anything else Spanish. Replaces the translation installed
// before; without an application object it does nothing.
void setQtTextsLanguage(const QString &language);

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
