// The keyboard rules that every data screen shares: Enter moves on as Tab
// does and never clicks a button, and leaving a box runs the screen's rule.

#include "corvane/forms/TeclasPantalla.h"

#include "screens/ctlTextBox.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace F = corvane::forms;

TEST(TeclasPantalla, EnterMovesOnAndLeavingABoxRunsItsRule) {
    int pulsado = 0;
    QStringList dejadas;
    QDialog form;
    auto *capa = new QVBoxLayout(&form);
    auto *primera = new screens::ctlTextBox(&form);
    auto *boton = new QPushButton(QStringLiteral("Aceptar"), &form);
    auto *segunda = new screens::ctlTextBox(&form);
    for (QWidget *w : {static_cast<QWidget *>(primera), static_cast<QWidget *>(boton), static_cast<QWidget *>(segunda)})
        capa->addWidget(w);
    boton->setDefault(true);
    QObject::connect(boton, &QPushButton::clicked, [&] { ++pulsado; });
    F::InstalarIntroComoTab(&form);
    F::InstalarIntroComoTab(&form);  // a second call changes nothing
    F::AlSalirDeCajas(&form, [&](screens::ctlTextBox *caja) { dejadas << caja->Text(); });
    form.show();
    form.activateWindow();
    primera->setText(QStringLiteral("UNO"));
    primera->inner()->setFocus();
    QApplication::processEvents();

    QTest::keyClick(primera->inner(), Qt::Key_Return);
    EXPECT_EQ(form.focusWidget(), boton);
    EXPECT_EQ(dejadas, QStringList{QStringLiteral("UNO")});
    QTest::keyClick(boton, Qt::Key_Enter);  // not a click, even on the default button
    EXPECT_EQ(pulsado, 0);
    EXPECT_EQ(form.focusWidget(), segunda->inner());
    EXPECT_TRUE(form.isVisible());
    segunda->setText(QStringLiteral("DOS"));
    QTest::keyClick(segunda->inner(), Qt::Key_Return);
    EXPECT_EQ(dejadas, (QStringList{QStringLiteral("UNO"), QStringLiteral("DOS")}));
    EXPECT_EQ(pulsado, 0);
    // Closing the screen takes the focus from its box without the rule.
    primera->inner()->setFocus();
    QApplication::processEvents();
    form.hide();
    EXPECT_EQ(dejadas.size(), 2);
}
