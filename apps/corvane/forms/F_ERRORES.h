#pragma once
// The error list window: the errors of a set of error groups, each group
// under a heading line, with the error texts in the window's language. The
// first group is not listed.
//
//   p_colErrores: groups; a group's items 1 and 2 name it, item 3 holds its
//                 error records, keyed "COD", "CMP1" and "CMP2".
//   p_colMensajes: error texts keyed "K_" + code, each with "DES_CAS" and
//                 "DES_EUS".
// The captions come from the screen definitions of "F_ERRORES".

#include "core/Coleccion.h"

#include <QDialog>
#include <QString>

class QLabel;
class QListWidget;
class QPushButton;

namespace corvane::forms {

class F_ERRORES : public QDialog {
    Q_OBJECT
public:
    explicit F_ERRORES(QWidget *parent = nullptr);

    QString strIdioma;
    // Keeps the caller's collections (not copies).
    void Inicializar(const core::ColeccionPtr &p_colErrores, const core::ColeccionPtr &p_colMensajes);

    QListWidget *lstError() const { return m_lstError; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Cargar();
    void MostrarGrupo(const core::Coleccion &grupo);
    QString strTextoError(const QString &codigo) const;

    bool m_booCargado = false;
    core::ColeccionPtr m_colErrores = core::Coleccion::create();
    core::ColeccionPtr m_colMensajes = core::Coleccion::create();
    QListWidget *m_lstError;
};

}  // namespace corvane::forms
