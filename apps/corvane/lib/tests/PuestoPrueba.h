#pragma once
// Another workstation in a process of its own (the test program
// CORVANE_PUESTO_PRUEBA over a program folder and a working folder): it
// answers one line for each command sent to it, and quits at the end of the
// test unless it was killed.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>

namespace corvane_test {

class Puesto {
public:
    Puesto(const QString &programa, const QString &trabajo,
           const QProcessEnvironment &entorno = QProcessEnvironment::systemEnvironment()) {
        m_p.setProcessEnvironment(entorno);
        m_p.start(QStringLiteral(CORVANE_PUESTO_PRUEBA), {programa, trabajo});
        m_p.waitForStarted(5000);
    }
    ~Puesto() {
        if (m_p.state() != QProcess::Running) return;
        enviar(QStringLiteral("quit"));
        if (!m_p.waitForFinished(5000)) m_p.kill();
    }
    Puesto(const Puesto &) = delete;
    Puesto &operator=(const Puesto &) = delete;

    // The answer line, or "NO ANSWER" when none came within ten seconds.
    QString enviar(const QString &orden) {
        m_p.write((orden + u'\n').toUtf8());
        while (!m_p.canReadLine())
            if (!m_p.waitForReadyRead(10000)) return QStringLiteral("NO ANSWER");
        return QString::fromUtf8(m_p.readLine()).trimmed();
    }
    // Killed as a crash or a pulled cable would end it: nothing released.
    void matar() {
        m_p.kill();
        m_p.waitForFinished(5000);
    }

private:
    QProcess m_p;
};

}  // namespace corvane_test
