// The progress window, offscreen: when it is built, the percentage bar in
// twips, the icon, the hourglass and the inline cancel questions.

#include "printing/clsGestorProgreso.h"
#include "printing/frmProgreso.h"
#include "printing/tests/ServiciosTestSupport.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using core::Currency;
using printing::clsGestorProgreso;
using printing::frmProgreso;
using testing_support::ScopedRecordingBoxes;

namespace {

// The amount is read from text, so 149.85 reaches Currency without passing through a double. Text
// that does not parse fails the running test and names the offending string.
Currency twips(const char *texto) {
    Currency c;
    EXPECT_TRUE(Currency::tryParse(QString::fromUtf8(texto), &c)) << texto;
    return c;
}

// The window is built by the first title, not by the language, the cancel message or the call to
// ventana(), and the button caption is fixed at that moment. " c " counts as "C", so case and
// outer spaces do not matter, while an empty or unset language gives the same caption as "E".
TEST(Progreso, BuiltAtTheFirstVisibleSettingWithTheLanguageSetBefore) {
    struct Caso {
        const char *idioma;  // nullptr: never set
        const char *boton;
    } casos[] = {
        {"E", "&Ezeztatu"}, {"", "&Ezeztatu"}, {nullptr, "&Ezeztatu"}, {" c ", "&Cancelar"}, {"C", "&Cancelar"}};
    for (const Caso &c : casos) {
        clsGestorProgreso gestor;
        // With nullptr the setter is skipped altogether, which is a different case from passing an
        // empty string.
        if (c.idioma) gestor.strIdioma(QString::fromUtf8(c.idioma));
        gestor.strMensajeCancelacion(QStringLiteral("¿Seguro?"));
        EXPECT_FALSE(gestor.ventana().booConstruida());
        gestor.strTituloProceso(QStringLiteral("Orbeldia"));
        EXPECT_TRUE(gestor.ventana().booConstruida());
        EXPECT_EQ(gestor.ventana().windowTitle(), QStringLiteral("Orbeldia"));
        EXPECT_EQ(gestor.ventana().cmdCancelar->text(), QString::fromUtf8(c.boton)) << (c.idioma ? c.idioma : "-");
        gestor.strIdioma(QStringLiteral("C"));  // too late: the button keeps its caption
        gestor.strProcesoEnCurso(QStringLiteral("Paso"));
        EXPECT_EQ(gestor.ventana().cmdCancelar->text(), QString::fromUtf8(c.boton));
        EXPECT_EQ(gestor.ventana().lblProceso->text(), QStringLiteral("Paso"));
    }
}

// A full bar is 4995 twips wide and starts at 60, so 12.5 gives 4995 * 12.5 / 100 = 624.375.
// Values above 100 are held at the full width and shown as "100%". One manager serves the whole
// table, so each case must also overwrite what the one before it left.
TEST(Progreso, PercentageBarInTwipsAndItsReadBack) {
    clsGestorProgreso gestor;
    frmProgreso &v = gestor.ventana();
    const QColor azul(0, 0, 255);
    struct Caso {
        const char *p;
        const char *ancho;  // twips
        const char *texto;
        bool azulado;
        bool centrado;  // on the filled part; else at the bar's left
        int leido;
    } casos[] = {
        {"3", "149.85", "3%", false, false, 3},        {"6", "299.7", "6%", true, true, 6},
        {"12.5", "624.375", "12,5%", true, true, 12},  // a half goes to the even neighbour
        {"37.5", "1873.125", "37,5%", true, true, 38}, {"150", "4995", "100%", true, true, 100},
        {"100", "4995", "100%", true, true, 100},
    };
    for (const Caso &c : casos) {
        gestor.curProgreso(twips(c.p));
        EXPECT_EQ(v.curAnchoBarraTwips(), twips(c.ancho)) << c.p;
        EXPECT_EQ(v.lblPorcentajeProgreso->text(), QString::fromUtf8(c.texto)) << c.p;
        EXPECT_TRUE(v.lblProgreso->isVisibleTo(&v)) << c.p;
        EXPECT_TRUE(v.lblPorcentajeProgreso->isVisibleTo(&v)) << c.p;
        EXPECT_EQ(v.lblPorcentajeProgreso->palette().color(QPalette::Window),
                  c.azulado ? azul : frmProgreso::colorFondoMenu())
            << c.p;
        // The centred label starts at the bar's left edge plus half the filled width minus half
        // its own width. At 6% that is 60 + 149.85 = 209.85, less half the label. The label's
        // width is read from the window because it is not a fixed figure here.
        const Currency izquierda = c.centrado
                                       ? Currency::fromUnits(60) + twips(c.ancho) / 2 - v.curAnchoPorcentajeTwips() / 2
                                       : Currency::fromUnits(60);
        EXPECT_EQ(v.curLeftPorcentajeTwips(), izquierda) << c.p;
        EXPECT_EQ(gestor.curProgreso(), Currency::fromUnits(c.leido)) << c.p;
        // There are 15 twips to a pixel: 149.85 / 15 = 9.99 is drawn as 10 pixels, and the full
        // 4995 as 333.
        EXPECT_EQ(v.lblProgreso->width(), qRound(twips(c.ancho).toDouble() / 15)) << c.p;
    }

    // Zero hides both labels and also puts the text back at 60, so the centred position left by
    // the 100% case does not linger.
    gestor.curProgreso(Currency::fromUnits(0));
    EXPECT_FALSE(v.lblProgreso->isVisibleTo(&v));
    EXPECT_FALSE(v.lblPorcentajeProgreso->isVisibleTo(&v));
    EXPECT_EQ(v.curAnchoBarraTwips(), Currency());
    EXPECT_EQ(v.curLeftPorcentajeTwips(), Currency::fromUnits(60));
    EXPECT_EQ(gestor.curProgreso(), Currency());

    // A negative value shows its text at the bar's left; the bar keeps its width.
    gestor.curProgreso(Currency::fromUnits(50));
    // The read-back follows the bar and not the last value passed: the bar still has the width of
    // 50%, so 50 is returned while the label says -5%.
    gestor.curProgreso(Currency::fromUnits(-5));
    EXPECT_EQ(v.lblPorcentajeProgreso->text(), QStringLiteral("-5%"));
    EXPECT_EQ(v.lblPorcentajeProgreso->palette().color(QPalette::Window), frmProgreso::colorFondoMenu());
    EXPECT_EQ(v.curLeftPorcentajeTwips(), Currency::fromUnits(60));
    EXPECT_EQ(gestor.curProgreso(), Currency::fromUnits(50));
}

TEST(Progreso, IconFromAPictureOrLeftAsItWas) {
    QTemporaryDir dir;
    clsGestorProgreso gestor;
    // The cache key identifies the icon's contents, so an equal key later on shows that the
    // window's icon was not replaced.
    const qint64 antes = gestor.ventana().windowIcon().cacheKey();
    const QString texto = servicios_test::escribir(dir, QStringLiteral("no-es.ico"), QStringLiteral("texto"));
    ScopedRecordingBoxes cajas;
    // One path does not exist and the other is a text file with an icon's extension. Both must
    // leave the icon alone, and without a message box, which the count at the end confirms.
    for (const QString &ruta : {dir.filePath(QStringLiteral("no-esta.ico")), texto}) {
        gestor.strIconoAplicacion(ruta);
        EXPECT_EQ(gestor.ventana().windowIcon().cacheKey(), antes);
    }
    QImage imagen(16, 16, QImage::Format_ARGB32);
    imagen.fill(Qt::red);
    const QString png = dir.filePath(QStringLiteral("icono.png"));
    ASSERT_TRUE(imagen.save(png));
    gestor.strIconoAplicacion(png);
    EXPECT_NE(gestor.ventana().windowIcon().cacheKey(), antes);
    EXPECT_FALSE(gestor.ventana().windowIcon().isNull());
    EXPECT_EQ(cajas->count(), 0);
}

TEST(Progreso, ShownWithTheHourglassUntilReleased) {
    {
        // The inner block destroys the manager before the last check. Qt returns a null override
        // cursor only when its stack is empty, so that check proves the hourglass was taken off
        // again.
        clsGestorProgreso gestor;
        gestor.Mostrar();
        EXPECT_TRUE(gestor.ventana().isVisible());
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_EQ(gestor.ventana().cmdCancelar->cursor().shape(), Qt::ArrowCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Progreso, TheCancelButtonAsksInsideTheWindow) {
    ScopedRecordingBoxes cajas;
    clsGestorProgreso gestor;
    gestor.strIdioma(QStringLiteral("C"));
    gestor.strMensajeCancelacion(QStringLiteral("¿Cancelar el proceso?"));
    gestor.Mostrar();
    frmProgreso &v = gestor.ventana();
    // click() runs the handler before it returns. The question is a frame of the same window and
    // not a modal box, so the test can go on to press its buttons, and the recorded box count
    // stays at zero.
    v.cmdCancelar->click();
    EXPECT_TRUE(v.fraPregunta->isVisible());
    EXPECT_EQ(v.lblPregunta->text(), QStringLiteral("¿Cancelar el proceso?"));
    v.cmdNo->click();
    EXPECT_FALSE(v.fraPregunta->isVisible());
    EXPECT_FALSE(gestor.booCancelado());
    v.cmdCancelar->click();
    v.cmdSi->click();
    EXPECT_TRUE(gestor.booCancelado());
    EXPECT_TRUE(v.isVisible());  // the window stays until the manager is released
    EXPECT_EQ(cajas->count(), 0);
}

// Closing the window is refused until the question is answered. Yes then closes it, unlike Yes
// after the cancel button, which leaves the window open, so the two ways of asking must be kept
// apart.
TEST(Progreso, TheCloseBoxAsksAndClosesOnlyOnYes) {
    ScopedRecordingBoxes cajas;
    clsGestorProgreso gestor;
    gestor.strIdioma(QStringLiteral("E"));
    gestor.Mostrar();
    frmProgreso &v = gestor.ventana();
    EXPECT_EQ(v.cmdSi->text(), QStringLiteral("&Bai"));
    v.close();
    EXPECT_TRUE(v.isVisible());
    EXPECT_TRUE(v.fraPregunta->isVisible());
    v.cmdNo->click();
    EXPECT_TRUE(v.isVisible());
    EXPECT_FALSE(gestor.booCancelado());
    // The earlier No must leave no trace: a second close asks again, and its Yes is the one that
    // counts.
    v.close();
    v.cmdSi->click();
    EXPECT_FALSE(v.isVisible());
    EXPECT_TRUE(gestor.booCancelado());
    EXPECT_EQ(cajas->count(), 0);
}

}  // namespace
