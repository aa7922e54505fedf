#pragma once
// The formatted text box of the data screens: filters the keys typed into it
// by its format and character classes, shows the focus by colour, cuts a
// number to its digit limits when it loses the focus, and holds a code value
// beside its text. The screen manager sets its members by name
// (lngMaxLength, strFormato, booSigno, ...).

#include <QColor>
#include <QString>
#include <QWidget>

class QLineEdit;

namespace screens {

class ctlTextBox : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE setText USER true)
public:
    explicit ctlTextBox(QWidget *parent = nullptr);

    // Public fields the screen manager writes.
    QString strValorGotFocus;
    int lngNumeroMaximoDigitos = 0;
    int lngDecimales = 0;
    bool booCualquierCaracter = true;
    bool booAlfabeticos = false;
    bool booDigitos = false;
    bool booEspacios = false;
    QString strOtrosCaracteres;
    QString strProhibidos;

    bool booTabStop() const;
    void setBooTabStop(bool on);
    QString strCaracteresAceptados() const;
    void Enfocar();
    QString strCodigo() const { return m_codigo; }
    void setStrCodigo(const QString &code);
    int lngCodigo() const;
    QString Text() const;
    void setText(const QString &text);
    void setLngMaxLength(int length);
    int lngMaxLength() const;
    void setStrToolTipText(const QString &tip);
    void setIntAlineacion(short alignment);
    bool Enabled() const;
    // Also makes the background white, whatever the state.
    void setEnabled(bool enabled);
    QColor lngBackColor() const;
    void setLngBackColor(const QColor &colour);
    void setBooSigno(bool on) { m_signo = on; }
    // One of FECHA, HORA, TEXTO, NUMERO, IMPORTE, CODIGO; anything else is TEXTO.
    void setStrFormato(const QString &format);
    QString strFormato() const { return m_formato; }
    void setBooMayusculas(bool on) { m_mayusculas = on; }

    // The key filter: the character that a typed one becomes, or a null
    // character when it is refused.
    QChar filtrarCaracter(QChar typed) const;

    QLineEdit *inner() const { return m_txt; }

signals:
    void Change();
    // The box has lost the focus, after its own tidying of the text.
    void LostFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void alGanarFoco();
    void alPerderFoco();
    void aplicarColores(const QColor &back, const QColor &fore);
    void pegarRecortado();
    // The filter for a character that follows `pendientes` characters
    // already accepted from the same input.
    QChar filtrarCaracter(QChar typed, int pendientes) const;

    QLineEdit *m_txt;
    QString m_formato = QStringLiteral("TEXTO");
    QString m_codigo;
    bool m_signo = false;
    bool m_mayusculas = false;
    int m_lngMaxLength = 32767;  // the inner box's own limit until one is set
};

}  // namespace screens
