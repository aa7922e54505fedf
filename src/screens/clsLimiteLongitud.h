#pragma once
// The designed length of a text box. It bounds what the user puts in the
// box (typing, pasting, any insert) while a longer text the program writes
// (an amount shown with its thousands separators) stays whole, reads back
// whole and can still be shortened. The line edit's own maximum length is
// the designed one, raised only to hold such a text (so a paste into a box
// with room is cut to fit, as usual); while it is raised, a user edit is
// refused when it makes the text longer than the designed length and longer
// than it was.

#include <QSet>
#include <QString>
#include <QValidator>

class QLineEdit;

namespace screens {

class clsLimiteLongitud : public QValidator {
    Q_OBJECT
public:
    // The edit's limit, installed as its validator on first use. nullptr
    // when the edit already has a validator of another kind.
    static clsLimiteLongitud *instalar(QLineEdit *edit, int longitud);
    // The edit's limit, or nullptr when it has none.
    static clsLimiteLongitud *de(const QLineEdit *edit);
    // Writes a text of the program's into the edit, whole, whatever its length.
    static void escribir(QLineEdit *edit, const QString &texto);

    int longitud() const { return m_longitud; }
    void setLongitud(int longitud);

    State validate(QString &input, int &pos) const override;

private:
    clsLimiteLongitud(QLineEdit *edit, int longitud);
    QLineEdit *edit() const;
    // The edit's own maximum length: the designed one, or the length of the
    // text when that is longer.
    void ajustarMaximo(qsizetype longitudTexto);
    void alCambiarTexto(const QString &texto);

    int m_longitud = 0;
    qsizetype m_longitudActual = 0;
    // The over-long texts the box has held since the program last wrote:
    // undo and redo bring back only these, and must not be refused (a
    // refused undo would stay in the box and leave the next edit unchecked).
    QSet<QString> m_largosConocidos;
};

}  // namespace screens
