#pragma once
// The new-declaration dialog: the user names a new declaration of the open
// declarant and, for a natural person, may choose form 037 instead of 036.
// Accepting completes the declaration (its name in the stored form of
// clsDeclaracion::strNombreGuardado, form, tax year, date and time of
// creation), inserts it and closes; booAceptar tells the opener whether it
// was stored.
//
// The opener sets strIdioma, puts "DECLARANTE" and "OTROSDATOS" into Datos,
// shows the dialog modally and, when booAceptar (also the window's Qt
// property) is true, takes Datos, whose "DECLARACION" is the stored one.

#include "corvane/forms/FormularioDatos.h"

#include <QDateTime>
#include <functional>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace screens {
class ctlTextBox;
}

namespace corvane::forms {

class F_NEW_DEC : public FormularioDatos {
    Q_OBJECT
    Q_PROPERTY(bool booAceptar MEMBER booAceptar)
public:
    explicit F_NEW_DEC(QWidget *parent = nullptr);

    // True only once the new declaration was stored.
    bool booAceptar = false;
    // The workstation's clock, for the date and time of creation.
    std::function<QDateTime()> datAhora = [] { return QDateTime::currentDateTime(); };

    screens::ctlTextBox *txt(int) const { return m_txt; }
    QCheckBox *chk(int) const { return m_chk; }
    QGroupBox *fra(int i) const { return m_fra[i]; }
    QPushButton *cmd(int i) const { return m_cmd[i]; }

    void Aceptar();

protected:
    void Cargar() override;

private:
    void MostrarDatos();

    clsDeclaracion m_declaracion;
    QGroupBox *m_fra[2];
    screens::ctlTextBox *m_txt;
    QCheckBox *m_chk;
    QPushButton *m_cmd[2];
};

}  // namespace corvane::forms
