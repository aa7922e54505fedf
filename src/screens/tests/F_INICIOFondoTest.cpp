#include "screens/F_INICIO.h"
#include "screens/clsGestorPantallas.h"

#include <QFrame>
#include <QImage>
#include <gtest/gtest.h>

// The wait window's background runs from a pale top to a darker blue-grey
// foot inside its frame.
TEST(F_INICIO, TheBackgroundIsASoftGradientInsideTheFrame) {
    screens::clsGestorPantallas gp;
    std::unique_ptr<screens::F_INICIO> inicio;
    gp.ObtenerPantallaInicio(inicio);
    ASSERT_TRUE(inicio);
    inicio->show();
    auto *fondo = inicio->findChild<QFrame *>(QStringLiteral("fraFondo"));
    ASSERT_TRUE(fondo);
    const QImage imagen = fondo->grab().toImage();
    const QColor arriba = imagen.pixelColor(imagen.width() / 2, 3);
    const QColor abajo = imagen.pixelColor(imagen.width() / 2, imagen.height() - 4);
    EXPECT_NEAR(arriba.red(), 0xf4, 4);
    EXPECT_NEAR(arriba.blue(), 0xfa, 4);
    EXPECT_NEAR(abajo.red(), 0xc9, 4);
    EXPECT_NEAR(abajo.blue(), 0xe3, 4);
    inicio->Descargar();
}
