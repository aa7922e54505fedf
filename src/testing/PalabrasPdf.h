#pragma once
// The words of a printed PDF, read with the system's PDF tools: what the
// print module's tests and the main program's paper-and-screen tests read a
// printed page back with.
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

namespace quensora_pruebas {

// The output of a PDF tool of the system; empty when it cannot run.
inline QString herramienta(const QString &programa, const QStringList &argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline int paginas(const QString &pdf) {
    for (const QString &l : herramienta(QStringLiteral("pdfinfo"), {pdf}).split(u'\n'))
        if (l.startsWith(QStringLiteral("Pages:"))) return l.mid(6).trimmed().toInt();
    return -1;
}

struct Palabra {
    double x, y;
    QString texto;
};
using Pagina = std::vector<Palabra>;

// The words of every page of a PDF, with their top-left corner in points.
inline std::vector<Pagina> palabras(const QString &pdf) {
    const QString html = herramienta(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression palabra(
        QStringLiteral(R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="[\d.]+">([^<]*)</word>)re"));
    std::vector<Pagina> r;
    for (const QString &trozo : html.split(QStringLiteral("<page ")).mid(1)) {
        Pagina p;
        for (auto it = palabra.globalMatch(trozo); it.hasNext();) {
            const auto m = it.next();
            QString t = m.captured(3);
            t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            p.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), t});
        }
        r.push_back(std::move(p));
    }
    return r;
}

}  // namespace quensora_pruebas
