#include "platform/QtTranslation.h"

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QStringConverter>
#include <QTextStream>
#include <memory>
#include <vector>

namespace platform {

namespace {

QString key(const QString &context, const QString &source) { return context + QChar(0x1f) + source; }

std::vector<std::unique_ptr<QTranslator>> &installed() {
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

}  // namespace

bool TableTranslator::loadTable(const QString &path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    m_texts.clear();
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.isEmpty() || line.startsWith(u'#')) continue;
        const QStringList fields = line.split(u'\t');
        if (fields.size() != 3 || fields[2].isEmpty()) continue;
        m_texts.insert(key(fields[0], fields[1]), fields[2]);
    }
    return !m_texts.isEmpty();
}

QString TableTranslator::translate(const char *context, const char *sourceText, const char *, int) const {
    return m_texts.value(key(QString::fromUtf8(context), QString::fromUtf8(sourceText)));
}

void setQtTextsLanguage(const QString &language) {
    if (!QCoreApplication::instance()) return;
    for (const auto &t : installed()) QCoreApplication::removeTranslator(t.get());
    installed().clear();
    const bool basque = language.trimmed().toUpper() == QLatin1String("E");
    if (basque) {
        auto own = std::make_unique<TableTranslator>();
        if (own->loadTable(QStringLiteral(":/traducciones/qtbase_eu.tsv"))) installed().push_back(std::move(own));
    }
    // Qt's own translation, where the system has one, comes before ours
    // (the last installed is asked first).
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(basque ? QStringLiteral("qtbase_eu") : QStringLiteral("qtbase_es"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installed().push_back(std::move(qt));
    for (const auto &t : installed()) QCoreApplication::installTranslator(t.get());
}

}  // namespace platform
