// The screen-table rows of the other-census-data, general-data,
// non-resident, observations and tax-number-request screens against the
// forms: every bound control exists with its kind, every bound property is
// an object property with a loaded format, every caption row names a
// control of its kind in both languages, and no designer "_" is left.

#include "corvane/forms/F_DAT_GEN.h"
#include "corvane/forms/F_IMP_NO_RES.h"
#include "corvane/forms/F_OBS.h"
#include "corvane/forms/F_OTR_DAT_CEN.h"
#include "corvane/forms/F_SOL_NIF.h"
#include "corvane/forms/FormulariosCensales.h"

#include "FilasPantalla.h"

#include <algorithm>
#include <functional>

using namespace corvane_test;
using namespace corvane_forms_test;
namespace F = corvane::forms;

TEST(PantallasCensales, RowsMatchTheForms) {
    EntornoPrograma e;
    Conexion ref(e.rutaReferencia());
    const std::pair<const char *, std::function<QWidget *()>> pantallas[] = {
        {"F_OTR_DAT_CEN", [] { return new F::F_OTR_DAT_CEN; }}, {"F_DAT_GEN", [] { return new F::F_DAT_GEN; }},
        {"F_IMP_NO_RES", [] { return new F::F_IMP_NO_RES; }},   {"F_OBS", [] { return new F::F_OBS; }},
        {"F_SOL_NIF", [] { return new F::F_SOL_NIF; }},
    };
    for (const auto &[pantalla, crear] : pantallas) {
        SCOPED_TRACE(pantalla);
        std::unique_ptr<QWidget> f(crear());
        const QStringList captions = ComprobarFilasPantalla(ref, QString::fromLatin1(pantalla), *f,
                                                            {.booFormatos = true, .booAmbosIdiomas = true});
        // Every caption a user reads comes from the table.
        for (QLabel *l : f->findChildren<QLabel *>()) {
            if (l->objectName().startsWith("lblDat") || l->objectName().startsWith("lblPartida")) continue;
            const QString clave = QStringLiteral("lbl|%1|").arg(l->objectName().mid(4));
            EXPECT_TRUE(std::any_of(captions.begin(), captions.end(), [&](const QString &r) {
                return r.startsWith(clave);
            })) << l->objectName().toStdString();
        }
    }
}

TEST(PantallasCensales, TheOpenersReachEachScreenByItsName) {
    corvane::forms::RegistrarFormulariosCensales();
    const std::pair<const char *, std::function<bool(QWidget *)>> nombres[] = {
        {"F_OTR_DAT_CEN", [](QWidget *w) { return qobject_cast<F::F_OTR_DAT_CEN *>(w) != nullptr; }},
        {"F_DAT_GEN", [](QWidget *w) { return qobject_cast<F::F_DAT_GEN *>(w) != nullptr; }},
        {"F_IMP_NO_RES", [](QWidget *w) { return qobject_cast<F::F_IMP_NO_RES *>(w) != nullptr; }},
        {"F_OBS", [](QWidget *w) { return qobject_cast<F::F_OBS *>(w) != nullptr; }},
        {"F_SOL_NIF", [](QWidget *w) { return qobject_cast<F::F_SOL_NIF *>(w) != nullptr; }},
    };
    for (const auto &[nombre, esSuya] : nombres) {
        std::unique_ptr<F::Formulario> f = F::CrearFormulario(QString::fromLatin1(nombre));
        ASSERT_NE(f, nullptr) << nombre;
        EXPECT_TRUE(esSuya(f->Ventana())) << nombre;
        EXPECT_EQ(f->Ventana()->objectName(), nombre);
        EXPECT_EQ(f->DatosGrabados, nullptr);
        EXPECT_EQ(f->strIdioma, "C");
        F::RegistrarFormulario(QString::fromLatin1(nombre), {});
    }
    // The declarant screen reads the dialog's answer by name.
    F::F_SOL_NIF d;
    EXPECT_FALSE(d.Ventana()->property("booAceptar").toBool());
    EXPECT_EQ(d.Ventana()->property("strTipoEntidad").toString(), "");
}
