/*
 * Works as a validator that judges only the length of the text. The edit's textChanged signal
 * records the current length and any over-long text, validate tests each user edit against that
 * record, and escribir updates the record and the maximum length around a program write.
 */
#include "screens/clsLimiteLongitud.h"

#include <QLineEdit>

#include <algorithm>

namespace screens {

clsLimiteLongitud::clsLimiteLongitud(QLineEdit *edit, int longitud) : QValidator(edit) {
    m_longitud = longitud < 0 ? 0 : longitud;
    // Text already in the edit raises no signal, so it is recorded here by hand.
    alCambiarTexto(edit->text());
    connect(edit, &QLineEdit::textChanged, this, &clsLimiteLongitud::alCambiarTexto);
}

clsLimiteLongitud *clsLimiteLongitud::de(const QLineEdit *edit) {
    return edit ? qobject_cast<clsLimiteLongitud *>(const_cast<QValidator *>(edit->validator())) : nullptr;
}

clsLimiteLongitud *clsLimiteLongitud::instalar(QLineEdit *edit, int longitud) {
    if (!edit) return nullptr;
    clsLimiteLongitud *limite = de(edit);
    if (!limite) {
        if (edit->validator()) return nullptr;
        limite = new clsLimiteLongitud(edit, longitud);
        edit->setValidator(limite);
    }
    // Needed for a new limit too: the constructor stores the length but leaves the edit's maximum
    // alone.
    limite->setLongitud(longitud);
    return limite;
}

void clsLimiteLongitud::escribir(QLineEdit *edit, const QString &texto) {
    clsLimiteLongitud *limite = de(edit);
    if (!limite) return edit->setText(texto);
    // setText drops the undo history, so older over-long texts cannot return; the new one is
    // entered first so that validate accepts it during setText.
    limite->m_largosConocidos.clear();
    if (texto.size() > limite->m_longitud) limite->m_largosConocidos.insert(texto);
    // Raised before the text goes in, lowered after: the edit cuts its text
    // to its maximum length whenever either changes.
    if (texto.size() > edit->maxLength()) limite->ajustarMaximo(texto.size());
    edit->setText(texto);
    limite->ajustarMaximo(texto.size());
}

void clsLimiteLongitud::setLongitud(int longitud) {
    m_longitud = longitud < 0 ? 0 : longitud;
    ajustarMaximo(edit()->text().size());
}

QLineEdit *clsLimiteLongitud::edit() const { return static_cast<QLineEdit *>(parent()); }

void clsLimiteLongitud::ajustarMaximo(qsizetype longitudTexto) {
    const int maximo = static_cast<int>(std::max<qsizetype>(m_longitud, longitudTexto));
    if (edit()->maxLength() != maximo) edit()->setMaxLength(maximo);
}

// textChanged comes after validation, so m_longitudActual is still the length before the edit.
// With a designed length of 5 and 9 characters in the box, deleting one gives 8 and passes; typing
// one gives 10 and is refused.
QValidator::State clsLimiteLongitud::validate(QString &input, int &) const {
    if (input.size() <= m_longitud || input.size() <= m_longitudActual || m_largosConocidos.contains(input))
        return Acceptable;
    return Invalid;
}

void clsLimiteLongitud::alCambiarTexto(const QString &texto) {
    m_longitudActual = texto.size();
    if (texto.size() > m_longitud) m_largosConocidos.insert(texto);
}

}  // namespace screens
