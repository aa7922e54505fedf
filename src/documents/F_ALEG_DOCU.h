#pragma once
// The free-text screen: the allegations or the documentation of a document,
// one text of up to 65000 characters (a line break counting as the two
// characters CR LF it is stored as). The text comes back exactly as typed,
// its line breaks as CR LF.
//
// Opener's order: create; booAlegacion, booDocumentacion, strIdioma,
// strTexto; exec(); when booAceptar, read strTexto.

#include "documents/DialogoBiblioteca.h"

#include <QPlainTextEdit>

class QPushButton;

namespace documents {

// A multi-line box that refuses typing and pasting beyond its length.
class CajaTextoLimitada : public QPlainTextEdit {
    Q_OBJECT
    // The screen manager sets a bound box's length by this name.
    Q_PROPERTY(int maxLength READ longitudMaxima WRITE setLongitudMaxima)
public:
    explicit CajaTextoLimitada(int longitudMaxima, QWidget *parent = nullptr);
    int longitudMaxima() const { return m_longitudMaxima; }
    void setLongitudMaxima(int longitudMaxima) { m_longitudMaxima = longitudMaxima; }
    // The length of a text as stored, a line break counting two.
    static qsizetype longitudGuardada(const QString &texto);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;

private:
    // How many stored characters may still come in, the selection being
    // replaced.
    qsizetype hueco() const;
    QString recortar(const QString &texto) const;

    int m_longitudMaxima;
};

class F_ALEG_DOCU : public DialogoBiblioteca {
    Q_OBJECT
public:
    static constexpr int kLongitudMaxima = 65000;

    explicit F_ALEG_DOCU(QWidget *parent = nullptr);

    bool booAlegacion = false;
    bool booDocumentacion = false;
    QString strTexto;
    QString strIdioma = QStringLiteral("C");
    bool booAceptar = false;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Cargar();

    bool m_cargado = false;
    CajaTextoLimitada *txtMemo;
    QPushButton *cmd[2];
};

}  // namespace documents
