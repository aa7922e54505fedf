#pragma once
// The check that a screen's rows in the installed screen tables match the
// form itself: every bound control exists with the kind its row names, every
// bound property is an object property, every caption row names a control of
// its kind (the FORM row the screen itself), and no caption keeps the
// designer "_", and on a data screen every yes/no and text box is bound. Each
// screen test adds what its own screens also need.

#include "corvane/lib/tests/EntornoPrograma.h"
#include "screens/chkSiNo.h"
#include "screens/ctlTextBox.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace corvane_forms_test {

// Whether a control is of the kind a row's TIPOCONTROL names; a TEXTBOX is
// either text box the screen manager reads.
inline bool booDeTipo(QObject *o, const QString &tipo) {
    if (tipo == "LABEL") return qobject_cast<QLabel *>(o);
    if (tipo == "CHECK") return qobject_cast<QCheckBox *>(o);
    if (tipo == "OPTION") return qobject_cast<QRadioButton *>(o);
    if (tipo == "BOTON") return qobject_cast<QPushButton *>(o);
    if (tipo == "FRAME") return qobject_cast<QGroupBox *>(o);
    if (tipo == "TEXTBOX") return qobject_cast<QLineEdit *>(o) || qobject_cast<QPlainTextEdit *>(o);
    if (tipo == "CUSTOM_TEXTBOX") return qobject_cast<screens::ctlTextBox *>(o);
    if (tipo == "CUSTOM_SINO") return qobject_cast<screens::chkSiNo *>(o);
    return false;
}

// The object name of a control of a row: its index, when it has one, after "_".
inline QString nombreControl(const QString &control, const QString &indice) {
    return indice.toInt() < 0 ? control : control + u'_' + indice;
}

// What a screen's rows must also have.
struct ExigenciasFilas {
    bool booConEnlaces = false;      // at least one binding
    bool booConTitulos = true;       // at least one caption row
    bool booFormatos = false;        // each binding's format, where it names one, is loaded
    bool booAmbosIdiomas = false;    // each caption has both languages
    bool booDatosEnlazados = false;  // each yes/no and text box of the form has its binding
};

// The yes/no and text boxes of a form: the controls whose answer is data.
inline QStringList ControlesDeDatos(QObject &f) {
    QStringList nombres;
    for (QObject *o : f.findChildren<QObject *>())
        if (qobject_cast<screens::chkSiNo *>(o) || qobject_cast<screens::ctlTextBox *>(o)) nombres << o->objectName();
    nombres.sort();
    return nombres;
}

// Checks the rows of `pantalla` against the form `f`; gives the caption rows
// (CONTROL|INDICE|TIPOCONTROL|DES_CAS|DES_EUS) for the screen's own checks.
inline QStringList ComprobarFilasPantalla(const corvane_test::Conexion &ref, const QString &pantalla, QObject &f,
                                          const ExigenciasFilas &exige = {}) {
    const QStringList propiedades = ref.filas("SELECT OBJETO || '.' || CAMPO FROM OBJETOS");
    const QStringList formatos = ref.filas("SELECT UPPER(FORMATO) FROM INTERFACES_PAN_FORMATOS");
    const QStringList enlaces =
        ref.filas(QStringLiteral("SELECT OBJETO, PROPIEDAD, CONTROL, INDICE, TIPOCONTROL, IFNULL(FORMATO, '') FROM "
                                 "INTERFACES_PAN WHERE PANTALLA = '%1'")
                      .arg(pantalla));
    if (exige.booConEnlaces) {
        EXPECT_FALSE(enlaces.isEmpty());
    }
    for (const QString &fila : enlaces) {
        const QStringList c = fila.split(u'|');
        QObject *control = f.findChild<QObject *>(nombreControl(c[2], c[3]));
        EXPECT_TRUE(control && booDeTipo(control, c[4])) << fila.toStdString();
        EXPECT_TRUE(propiedades.contains(c[0] + u'.' + c[1], Qt::CaseInsensitive)) << fila.toStdString();
        if (exige.booFormatos) {
            EXPECT_TRUE(c[5].isEmpty() || formatos.contains(c[5].toUpper())) << fila.toStdString();
        }
    }
    if (exige.booDatosEnlazados) {
        QStringList enlazados;
        for (const QString &fila : enlaces) {
            const QStringList c = fila.split(u'|');
            enlazados << nombreControl(c[2], c[3]);
        }
        for (const QString &control : ControlesDeDatos(f))
            EXPECT_TRUE(enlazados.contains(control, Qt::CaseInsensitive))
                << pantalla << ": control " << control << " has no row in INTERFACES_PAN, so its answer is never kept";
    }
    const QStringList captions = ref.filas(
        QStringLiteral(
            "SELECT CONTROL, INDICE, TIPOCONTROL, DES_CAS, DES_EUS FROM DEFINICIONES_PAN WHERE PANTALLA = '%1'")
            .arg(pantalla));
    if (exige.booConTitulos) {
        EXPECT_FALSE(captions.isEmpty());
    }
    for (const QString &fila : captions) {
        const QStringList c = fila.split(u'|');
        if (c[2] == "FORM") {
            EXPECT_EQ(c[0], pantalla);
        } else {
            QObject *control = f.findChild<QObject *>(nombreControl(c[0], c[1]));
            EXPECT_TRUE(control && booDeTipo(control, c[2])) << fila.toStdString();
        }
        if (exige.booAmbosIdiomas) {
            EXPECT_FALSE(c[3].isEmpty() || c[4].isEmpty()) << fila.toStdString();
        }
        EXPECT_FALSE(c[3].endsWith(u'_') || c[4].endsWith(u'_')) << fila.toStdString();
    }
    return captions;
}

}  // namespace corvane_forms_test
