#pragma once
// The offer, after an internet filing file was made, to open the login page
// of the online filing service: a small window above all others, modal to
// the whole program while it waits, with a question, a notice, Yes and No
// and a "do not ask again" box. Its settings are in section "Telzora" of the INI file: "Mostrar",
// "MostrarCheck", "WWWCas", "WWWEus" (the built-in addresses are
// placeholders, to be set there).

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

namespace corvane::forms {

inline const QString kTelzoraWWWCas = QStringLiteral("https://telzora.example/es/acceso");
inline const QString kTelzoraWWWEus = QStringLiteral("https://telzora.example/eu/sarbidea");

class F_TELZORA : public QDialog {
    Q_OBJECT
public:
    explicit F_TELZORA(QWidget *parent = nullptr);

    bool booActivo = true;
    bool booSiPulsado = false;

    // True when the user chose Yes (after the page was opened); False when
    // the prompt is switched off, on No, or when the window was closed.
    bool booConectarTelzora(const QString &p_strIdioma, const QString &p_strMensajePregunta,
                            const QString &p_strMensajeCheck, const QString &p_strMensajeAviso,
                            const QString &p_strFicheroConfiguracion);

    QLabel *lblPregunta, *lblAviso, *lblCheck;
    QPushButton *cmd[2];
    QCheckBox *chk;

    // Installs the prompt as the main program's online-filing question.
    static void Instalar();

signals:
    void cerrado();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void done(int p_intResultado) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Responder(bool p_booSi);
    void EscribirMostrar();

    QString m_strIni, m_strIdioma = QStringLiteral("C");
    QString m_strWWWCas = kTelzoraWWWCas, m_strWWWEus = kTelzoraWWWEus;
};

}  // namespace corvane::forms
