// What a user meets on the windows of the main road, over the real screens
// and the installed screen tables: the tab order follows the reading order of
// each data screen, the section pages name their declaration, fixed windows
// offer neither minimise nor maximise, the two summaries print under the same
// printer picture and the heading choosers put their column heads over their
// columns.

#include "Elementos.h"
#include "Secciones.h"

#include "corvane/forms/Dibujos.h"
#include "corvane/forms/F_ACT_PPAL.h"
#include "corvane/forms/F_CAMBIO_DOM.h"
#include "corvane/forms/F_CAUSA.h"
#include "corvane/forms/F_DECLARANTE.h"
#include "corvane/forms/F_EPIGRAFES.h"
#include "corvane/forms/F_ERRORES.h"
#include "corvane/forms/F_EXPORT.h"
#include "corvane/forms/F_IMPRESORA.h"
#include "corvane/forms/F_IRPF.h"
#include "corvane/forms/F_IVA1.h"
#include "corvane/forms/F_IVA2.h"
#include "corvane/forms/F_OP_INTR.h"
#include "corvane/forms/F_OTR_DAT_CEN.h"
#include "corvane/forms/F_OTR_IMP.h"
#include "corvane/forms/F_RED.h"
#include "corvane/forms/F_REPRESENTANTE.h"
#include "corvane/forms/F_RES_036.h"
#include "corvane/forms/F_RES_037.h"
#include "corvane/forms/F_RETEN.h"
#include "corvane/forms/F_SOC.h"
#include "platform/Desktop.h"
#include "screens/chkSiNo.h"
#include "screens/ctlTextBox.h"
#include "testing/ModalDialogs.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <gtest/gtest.h>

namespace {

namespace F = corvane::forms;
using corvane_forms_test::PantallaElemento;

// The name a user would give the control that has the focus: a yes/no pair
// and a text box count as one control.
QString nombreControl(QWidget *w) {
    if (!w) return QStringLiteral("(nothing)");
    QWidget *padre = w->parentWidget();
    if (qobject_cast<screens::chkSiNo *>(padre) || qobject_cast<screens::ctlTextBox *>(padre))
        return padre->objectName();
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

bool alcanzablePorTab(QWidget *w, QWidget *ventana) {
    return (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && w->isVisibleTo(ventana) && w->isEnabled() &&
           !w->focusProxy();
}

// One round of Tab presses (focusNextChild, as the keyboard does) from the
// first control; the controls in the order met.
struct Vuelta {
    QList<QWidget *> controles;
    QStringList nombres;  // a pair met on both its boxes named once
};

Vuelta vuelta(QWidget &ventana) {
    Vuelta v;
    for (int i = 0; i < 300; ++i) {
        QWidget *actual = ventana.focusWidget();
        if (v.controles.contains(actual)) break;  // round done
        v.controles << actual;
        const QString nombre = nombreControl(actual);
        if (v.nombres.isEmpty() || v.nombres.last() != nombre) v.nombres << nombre;
        platform::focusNextControl(actual);
    }
    return v;
}

// The opener's object values: an annex item screen gets the declarant and
// the declaration only (a third entry would be the item it edits).
void darDatos(F::Formulario &f, const core::ColeccionPtr &datos) {
    const bool elemento = dynamic_cast<F::FormularioElemento *>(&f) != nullptr;
    for (const char *k : {"DECLARANTE", "DECLARACION", "OTROSDATOS"})
        if (datos->Contains(k) && !f.Datos->Contains(k) && !(elemento && k == std::string("OTROSDATOS")))
            f.Datos->Add(datos->Item(k), QString::fromLatin1(k));
}

struct CasoOrden {
    const char *pantalla;
    std::function<std::unique_ptr<F::Formulario>()> crear;
    const char *esperado;               // the controls from the first, a yes/no pair named once
    const char *objetoNuevo = nullptr;  // a new object value the screen is given too
};
void PrintTo(const CasoOrden &c, std::ostream *os) { *os << c.pantalla; }

// The print options are no data screen of the opener; this makes them one.
class OpcionesImpresion : public F::Formulario {
public:
    F::F_IMPRESORA dialogo;
    QWidget *Ventana() override { return &dialogo; }
};

class OrdenTabulacion : public PantallaElemento, public ::testing::WithParamInterface<CasoOrden> {};

TEST_P(OrdenTabulacion, TabFollowsTheReadingOrderOfTheWindow) {
    const CasoOrden &caso = GetParam();
    for (const char *idioma : {"C", "E"}) {
        auto f = caso.crear();
        f->strIdioma = QString::fromLatin1(idioma);
        if (auto *o = dynamic_cast<OpcionesImpresion *>(f.get())) o->dialogo.strIdioma = f->strIdioma;
        if (caso.objetoNuevo)
            f->Datos->Add(core::Variant(p.objeto(caso.objetoNuevo)), QString::fromLatin1(caso.objetoNuevo));
        darDatos(*f, datos);
        QWidget *ventana = f->Ventana();
        Vuelta tab;
        QString donde;
        QSet<QWidget *> alcanzables;
        testing_support::onModal(ventana, [&](QWidget &) {
            ventana->activateWindow();
            QApplication::processEvents();
            // The first control of the order: the next one after the window itself.
            if (QWidget *w = ventana->focusWidget()) w->clearFocus();
            for (QWidget *w : ventana->findChildren<QWidget *>())
                if (alcanzablePorTab(w, ventana)) alcanzables.insert(w);
            platform::focusNextControl(ventana);
            tab = vuelta(*ventana);
            for (QWidget *w : tab.controles)
                donde += QStringLiteral(" %1@%2,%3")
                             .arg(nombreControl(w))
                             .arg(w->mapTo(ventana, QPoint()).y())
                             .arg(w->mapTo(ventana, QPoint()).x());
        });
        f->MostrarModal();
        EXPECT_EQ(tab.nombres.join(' ').toStdString(), std::string(caso.esperado))
            << caso.pantalla << " (" << idioma << "), at y,x:" << donde.toStdString();
        // Every control the keyboard could reach is met in the round.
        EXPECT_EQ(QSet<QWidget *>(tab.controles.begin(), tab.controles.end()), alcanzables)
            << caso.pantalla << " (" << idioma << ")";
    }
}

template <class Pantalla>
std::function<std::unique_ptr<F::Formulario>()> pantalla() {
    return [] { return std::make_unique<Pantalla>(); };
}
std::function<std::unique_ptr<F::Formulario>()> porNombre(const char *nombre) {
    return [nombre] { return F::CrearFormulario(QString::fromLatin1(nombre)); };
}

const QStringList kAceptarCancelar{QStringLiteral("cmd_0"), QStringLiteral("cmd_1")};

INSTANTIATE_TEST_SUITE_P(
    PantallasDeDatos, OrdenTabulacion,
    ::testing::Values(
        CasoOrden{"F_IMPRESORA", [] { return std::unique_ptr<F::Formulario>(std::make_unique<OpcionesImpresion>()); },
                  // Tab from the place goes on to the capacity, then the copies.
                  "txt_3 txt_0 txt_4 txt_1 txt_2 cboImpresoras Cmd_0 Cmd_1"},
        CasoOrden{
            "F_DECLARANTE", pantalla<F::F_DECLARANTE>(),
            "txt_1 txt_2 txt_3 txt_4 txt_6 txt_7 txt_8 txt_12 txt_10 txt_11 txt_9 txt_13 txt_14 ctlSiNo_0 cmd_0 cmd_1"},
        CasoOrden{
            "F_REPRESENTANTE", pantalla<F::F_REPRESENTANTE>(),
            "txt_0 txt_1 txt_14 txt_13 txt_2 txt_3 txt_4 txt_6 txt_7 txt_8 txt_12 txt_10 txt_11 txt_9 cmd_0 cmd_1",
            "REPRESENTANTE"},
        CasoOrden{"F_CAUSA", pantalla<F::F_CAUSA>(), "tabCausa chk_0 chk_7 chk_8 cmd_0 cmd_1"},
        CasoOrden{"F_IRPF", pantalla<F::F_IRPF>(),
                  "chk_0 chk_1 chk_2 chk_3 chk_4 chk_5 ctlSino_3 ctlSino_0 ctlSino_1 ctlSino_2 cmd_0 cmd_1"},
        CasoOrden{"F_IVA1", pantalla<F::F_IVA1>(),
                  "ctlSino_0 ctlSino_5 txt_0 txt_3 txt_6 ctlSino_6 txt_1 txt_4 txt_7 ctlSino_7 txt_2 txt_5 txt_8 "
                  "ctlSino_8 cmd_0"},
        CasoOrden{"F_IVA2", pantalla<F::F_IVA2>(),
                  "ctlSino_0 ctlSino_4 ctlSino_5 ctlSino_6 txt_0 txt_1 cmd_0 cmd_1 cmd_2"},
        CasoOrden{"F_RETEN", pantalla<F::F_RETEN>(),
                  "ctlSino_0 ctlSino_1 ctlSino_2 ctlSino_3 ctlSino_4 ctlSino_5 cmd_0 cmd_1"},
        CasoOrden{"F_SOC", pantalla<F::F_SOC>(), "ctlSino_0 ctlSino_1 ctlSino_2 ctlSino_4 cmd_0 cmd_1"},
        CasoOrden{"F_OTR_IMP", pantalla<F::F_OTR_IMP>(), "ctlSino_0 ctlSino_1 ctlSino_2 ctlSino_3 cmd_0 cmd_1"},
        CasoOrden{"F_OP_INTR", pantalla<F::F_OP_INTR>(),
                  "chk_32 chk_33 ctlSino_0 chk_0 chk_14 ctlSino_8 chk_8 chk_22 ctlSino_16 chk_46 chk_36 ctlSino_1 "
                  "chk_1 chk_15 ctlSino_9 chk_9 chk_23 ctlSino_17 chk_47 chk_37 ctlSino_2 chk_2 chk_16 ctlSino_10 "
                  "chk_10 chk_24 ctlSino_18 chk_48 chk_38 ctlSino_3 chk_3 chk_17 ctlSino_11 chk_11 chk_25 ctlSino_19 "
                  "chk_49 chk_39 ctlSino_4 chk_4 chk_18 ctlSino_12 chk_12 chk_26 ctlSino_20 chk_50 chk_40 ctlSino_5 "
                  "chk_5 chk_19 ctlSino_13 chk_13 chk_27 ctlSino_21 chk_51 chk_41 ctlSino_6 chk_6 chk_20 ctlSino_14 "
                  "chk_44 chk_34 ctlSino_22 chk_52 chk_42 ctlSino_7 chk_7 chk_21 ctlSino_15 chk_45 chk_35 ctlSino_23 "
                  "chk_53 chk_43 ctlSino_24 chk_28 chk_29 chk_30 chk_31 ctlSino_25 ctlSino_26 cmd_0 cmd_1"},
        CasoOrden{"F_EXPORT", pantalla<F::F_EXPORT>(),
                  "chk_0 chk_1 txt_0 txt_1 txt_2 txt_3 txt_4 txt_5 txt_6 txt_7 txt_8 txt_9 txt_13 txt_14 txt_15 txt_16 "
                  "txt_17 txt_18 cmd_0 cmd_1"},
        CasoOrden{"F_CAMBIO_DOM", pantalla<F::F_CAMBIO_DOM>(),
                  "txt_0 txt_1 txt_2 txt_3 txt_5 txt_6 txt_10 txt_8 txt_9 txt_7 cmdL_4 cmdL_0 cmdL_1 txt_22 txt_23 "
                  "txt_24 txt_25 txt_27 txt_28 txt_32 txt_30 txt_31 txt_29 cmdL_5 cmdL_2 cmdL_3 cmd_0 cmd_1"},
        CasoOrden{"F_SOCIO", porNombre("F_SOCIO"),
                  "txt_0 txt_1 txt_2 cmdL_0 txt_3 txt_4 txt_6 txt_7 txt_8 txt_9 cmdL_1 txt_10 txt_11 txt_12 txt_13 "
                  "cmdL_2 txt_14 "
                  "cmd_0 cmd_1"},
        // The regime marks follow the declaration and take no Tab; the
        // instalment question is closed to a participant of another province.
        CasoOrden{"F_PARTICIPE", porNombre("F_PARTICIPE"),
                  "txt_0 txt_1 txt_2 cmdL_0 txt_3 txt_4 txt_6 txt_7 txt_8 txt_9 cmdL_1 txt_10 txt_11 txt_12 txt_13 "
                  "cmdL_2 txt_14 "
                  "ctlSino_0 cmd_0 cmd_1"}),
    [](const ::testing::TestParamInfo<CasoOrden> &i) { return std::string(i.param.pantalla); });

// --- The header of the section pages names the declaration ---

using NombreDeclaracion = PantallaElemento;

TEST_F(NombreDeclaracion, EverySectionPageAndItemScreenShowsTheDeclarationsName) {
    const std::pair<const char *, std::function<std::unique_ptr<F::Formulario>()>> pantallas[] = {
        {"F_IRPF", pantalla<F::F_IRPF>()},
        {"F_IVA1", pantalla<F::F_IVA1>()},
        {"F_IVA2", pantalla<F::F_IVA2>()},
        {"F_RETEN", pantalla<F::F_RETEN>()},
        {"F_SOC", pantalla<F::F_SOC>()},
        {"F_OTR_IMP", pantalla<F::F_OTR_IMP>()},
        {"F_OP_INTR", pantalla<F::F_OP_INTR>()},
        {"F_EXPORT", pantalla<F::F_EXPORT>()},
        {"F_CAMBIO_DOM", pantalla<F::F_CAMBIO_DOM>()},
        {"F_SOCIO", porNombre("F_SOCIO")},
        {"F_PARTICIPE", porNombre("F_PARTICIPE")},
        {"F_ACT_ECON", porNombre("F_ACT_ECON")},
    };
    for (const auto &[nombre, crear] : pantallas) {
        auto f = crear();
        ASSERT_TRUE(f) << nombre;
        darDatos(*f, datos);
        QString mostrado;
        testing_support::onModal(f->Ventana(), [&](QWidget &) {
            if (auto *l = f->Ventana()->findChild<QLabel *>(QStringLiteral("lblDat_2"))) mostrado = l->text();
        });
        const int antes = p.boxes->count();
        f->MostrarModal();
        EXPECT_EQ(mostrado, "DEC1") << nombre;
        EXPECT_EQ(p.boxes->count(), antes) << nombre << ": " << cajas();
    }
    EXPECT_EQ(p.boxes->count(), 0) << cajas();
}

// --- Fixed windows ---

// Fixed in size, with neither minimise nor maximise, and with a close box: a
// title bar that asks for no button at all gets every button from an X11
// window manager.
void esVentanaFija(const char *nombre, const QWidget &ventana) {
    const Qt::WindowFlags flags = ventana.windowFlags();
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)) << nombre;
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog) << nombre;
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << nombre;
    EXPECT_TRUE(flags & Qt::MSWindowsFixedSizeDialogHint) << nombre;
}

TEST_F(NombreDeclaracion, FixedSizeScreensOfferNeitherMinimiseNorMaximise) {
    const std::pair<const char *, std::function<std::unique_ptr<F::Formulario>()>> pantallas[] = {
        {"F_DECLARANTE", pantalla<F::F_DECLARANTE>()},
        {"F_REPRESENTANTE", pantalla<F::F_REPRESENTANTE>()},
        {"F_CAUSA", pantalla<F::F_CAUSA>()},
        {"F_IRPF", pantalla<F::F_IRPF>()},
        {"F_IVA1", pantalla<F::F_IVA1>()},
        {"F_IVA2", pantalla<F::F_IVA2>()},
        {"F_SOCIO", porNombre("F_SOCIO")},
        {"F_EPIGRAFES", pantalla<F::F_EPIGRAFES>()},
        {"F_ACT_PPAL", pantalla<F::F_ACT_PPAL>()},
        {"F_IMPRESORA", [] { return std::unique_ptr<F::Formulario>(std::make_unique<OpcionesImpresion>()); }},
    };
    for (const auto &[nombre, crear] : pantallas) {
        auto f = crear();
        ASSERT_TRUE(f) << nombre;
        esVentanaFija(nombre, *f->Ventana());
    }
    // The error list, and the other census data (opened from the declarant).
    esVentanaFija("F_ERRORES", F::F_ERRORES());
    esVentanaFija("F_OTR_DAT_CEN", F::F_OTR_DAT_CEN());
}

// The installation dialogs a new user meets first have no close box: no
// title bar then, on which a window manager would draw its buttons anyway;
// their own title band heads them, in a frame, fixed in size. Escape leaves
// them as closing them would.
TEST(VentanasInstalacion, TheInstallationDialogsHaveNoCloseBox) {
    const std::pair<const char *, std::function<std::unique_ptr<QDialog>()>> dialogos[] = {
        {"F_RED", [] { return std::make_unique<F::F_RED>(); }},
        {"F_RUTA_BD", [] { return std::make_unique<F::F_RUTA_BD>(); }},
    };
    for (const auto &[nombre, crear] : dialogos) {
        SCOPED_TRACE(nombre);
        std::unique_ptr<QDialog> d = crear();
        const Qt::WindowFlags flags = d->windowFlags();
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(flags & Qt::FramelessWindowHint);
        EXPECT_FALSE(flags & (Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
        auto *banda = d->findChild<QLabel *>(QStringLiteral("lblTitulo"));
        ASSERT_NE(banda, nullptr);
        EXPECT_EQ(banda->text(), d->windowTitle());
        EXPECT_NE(d->findChild<QFrame *>(QStringLiteral("Marco")), nullptr);
        bool rechazado = false;
        QObject::connect(d.get(), &QDialog::rejected, [&] { rechazado = true; });
        d->show();
        QApplication::processEvents();
        EXPECT_EQ(d->minimumSize(), d->maximumSize());
        QTest::keyClick(d.get(), Qt::Key_Escape);
        EXPECT_TRUE(rechazado);
    }
}

// Enter presses the dialog's own button: "Continuar" with the kind of
// installation chosen, "&Aceptar" after the folder is typed.
TEST(VentanasInstalacion, EnterPressesContinueAndAccept) {
    for (const bool red : {false, true}) {
        F::F_RED d;
        d.show();
        QApplication::processEvents();
        d.findChild<QRadioButton *>(QStringLiteral("optRed_%1").arg(red ? 1 : 0))->click();
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(d.booRed, red);
    }
    QTemporaryDir carpeta;
    F::F_RUTA_BD d;
    d.show();
    QApplication::processEvents();
    auto *texto = d.findChild<QLineEdit *>(QStringLiteral("Txt_0"));
    texto->setFocus();
    QTest::keyClicks(texto, carpeta.path());
    QTest::keyClick(texto, Qt::Key_Return);
    EXPECT_TRUE(d.booAceptado);
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// --- The print picture of the two summaries ---

TEST(ResumenesImpresion, BothSummariesPrintUnderThePrinterPicture) {
    F::F_RES_036 r036;
    F::F_RES_037 r037;
    const QImage impresora = F::pixImpresora(24).toImage();
    auto dibujo = [](QWidget &w, const char *boton) {
        return w.findChild<QPushButton *>(QString::fromLatin1(boton))->icon().pixmap(24, 24).toImage();
    };
    EXPECT_EQ(dibujo(r036, "cmd_15"), impresora);
    EXPECT_EQ(dibujo(r037, "cmd_1"), impresora);
    EXPECT_EQ(dibujo(r036, "cmd_18"), dibujo(r037, "cmd_2"));
}

// --- The heading choosers ---

// Opens a chooser on the stored declaration and checks, once it is shown,
// that each column head starts where the list draws that column.
class Columnas : public PantallaElemento {
protected:
    template <class Selector>
    void comprobar(const QString &idioma, const QList<std::pair<const char *, int>> &cabeceras) {
        Selector f;
        f.strIdioma = idioma;
        for (const char *k : {"DECLARANTE", "DECLARACION", "OTROSDATOS"})
            if (datos->Contains(k)) f.Datos->Add(datos->Item(k), QString::fromLatin1(k));
        testing_support::onModal(&f, [&](auto &) {
            QListWidget *lista = f.lstEpigrafes();
            ASSERT_GT(lista->count(), 0);
            const QString linea = lista->item(0)->text();
            const QRect fila = lista->visualItemRect(lista->item(0));
            const QFontMetrics letra(lista->font());
            const int margen = lista->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lista) + 1;
            for (const auto &[nombre, columna] : cabeceras) {
                auto *cabecera = f.template findChild<QLabel *>(QString::fromLatin1(nombre));
                ASSERT_NE(cabecera, nullptr) << nombre;
                const int x = lista->viewport()->mapTo(cabecera->parentWidget(), fila.topLeft()).x() + margen +
                              letra.horizontalAdvance(linea.left(columna));
                EXPECT_NEAR(cabecera->x(), x, 2) << nombre << " (" << idioma.toStdString() << ")";
                EXPECT_LE(cabecera->geometry().right(), cabecera->parentWidget()->width()) << nombre;
            }
        });
        f.exec();
    }
};

TEST_F(Columnas, TheHeadsStandOverTheirColumnsAndBothChoosersLookAlike) {
    for (const char *idioma : {"C", "E"}) {
        comprobar<F::F_EPIGRAFES>(QString::fromLatin1(idioma),
                                  {{"lblCabecera_0", 0}, {"lblCabecera_1", 8}, {"lblCabecera_2", 80}});
        comprobar<F::F_ACT_PPAL>(QString::fromLatin1(idioma), {{"lblCabecera_0", 0}, {"lblCabecera_1", 8}});
    }
    // One look: the same title band, list bands and list font.
    F::F_EPIGRAFES epigrafes;
    F::F_ACT_PPAL actividad;
    for (const char *nombre : {"lblTitulo_0", "lblDat_0", "lblDat_1"})
        EXPECT_EQ(epigrafes.findChild<QLabel *>(nombre)->styleSheet(),
                  actividad.findChild<QLabel *>(nombre)->styleSheet())
            << nombre;
    EXPECT_EQ(epigrafes.lstEpigrafes()->font(), actividad.lstEpigrafes()->font());
    EXPECT_EQ(p.boxes->count(), 0) << cajas();
}

}  // namespace
