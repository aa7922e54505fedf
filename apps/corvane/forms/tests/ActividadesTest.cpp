// The main-activity chooser and the activities screen offscreen over copies
// of the staged databases, opened modally as their openers open them and
// driven from their own loops (testing/ModalDialogs.h); the working copy is
// read back with plain SQL.

#include "corvane/forms/F_ACTIVIDADES.h"
#include "corvane/forms/F_ACT_PPAL.h"
#include "corvane/forms/F_EPIGRAFES.h"
#include "corvane/forms/FormulariosActividades.h"

#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/clsDeclaracion.h"
#include "corvane/lib/tests/EntornoPrograma.h"
#include "screens/chkSiNo.h"
#include "screens/clsGestorPantallas.h"
#include "testing/EpigrafesNuevoUsuario.h"
#include "testing/ModalDialogs.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace corvane_test;
namespace F = corvane::forms;
using F::F_ACT_PPAL;
using F::F_ACTIVIDADES;

namespace {

constexpr const char *kPersona = "12345678Z";
constexpr const char *kEmpresa = "B12345674";
constexpr const char *kSolicitud = "SOLIC0001";

struct Ajustes {
    QString pro = QStringLiteral("VARNESIA");  // the declarant's tax domicile
    QString modelo = QStringLiteral("036");
    std::function<void(Coleccion &)> declaracion;
};

class Actividades : public ::testing::Test {
protected:
    Actividades() {
        G::objGestorPantallas = std::make_shared<screens::clsGestorPantallas>();
        EXPECT_TRUE(G::objGestorPantallas->booCargarGestorPantallas(*G::objBDLectura));
        e.cajas->clear();
    }
    ~Actividades() override {
        for (const char *n : {"F_ACT_PPAL", "F_EPIGRAFES", "F_NEW_DEC", "F_ACTIVIDADES", "F_SOCIOS_LISTA",
                              "F_PARTICIPES_LISTA", "F_ACT_FUERA_LISTA"})
            F::RegistrarFormulario(n, {});
        G::objGestorPantallas.reset();
    }

    // A stored declaration of the declarant, loaded as the summary holds it.
    ColeccionPtr declaracion(const char *nif, const QString &nombre, const Ajustes &a = Ajustes()) {
        e.otra->ejecutar(QStringLiteral("INSERT OR IGNORE INTO PERSONAS (NIF, NOM) VALUES ('%1', 'TITULAR');"
                                        "INSERT OR IGNORE INTO DECLARANTES (NIF) VALUES ('%1')")
                             .arg(nif));
        auto declarante = e.objeto("DECLARANTE");
        e.poner(*declarante, "DECLARANTE", "NIF", QString(nif));
        e.poner(*declarante, "DECLARANTE", "NOM", QStringLiteral("TITULAR"));
        e.poner(*declarante, "DECLARANTE", "PRO", a.pro);
        auto d = e.conjunto({{"DECLARANTE", declarante}});
        corvane::clsDeclaracion r;
        EXPECT_TRUE(r.booNUEVA(*d));
        auto dec = d->Item("DECLARACION").as<Coleccion>();
        e.poner(*dec, "DECLARACION", "NOMBRE_DECLARACION", nombre);
        e.poner(*dec, "DECLARACION", "MODELO", a.modelo);
        if (a.declaracion) a.declaracion(*dec);
        EXPECT_TRUE(r.booMEM_BAS(*d, true, "C")) << e.cajasTexto();
        auto cargada = Coleccion::create();
        EXPECT_TRUE(r.booBAS_MEM(*cargada, declarante, nombre));
        cargada->Add(e.objeto("OTROSDATOS"), "OTROSDATOS");
        e.cajas->clear();
        return cargada;
    }
    static ColeccionPtr dec(const Coleccion &d) { return d.Item("DECLARACION").as<Coleccion>(); }
    QString guardado(const QString &nombre, const char *campo) {
        return e.otra->valor(
            QStringLiteral("SELECT %1 FROM DATOS_DECLARACION WHERE NOMBRE_DECLARACION = '%2'").arg(campo, nombre));
    }
    void borrarFilas(const QString &nombre) {
        for (const char *t :
             {"DECLARACIONES", "DATOS_DECLARACION", "DATOS_DECLARACION_BIS", "OPERACIONES_INTRA", "CAMBIOS_DOMICILIO"})
            e.otra->ejecutar(QStringLiteral("DELETE FROM %1 WHERE NOMBRE_DECLARACION = '%2'").arg(t, nombre));
    }
    // Runs a modal screen as its opener does: the objects of the data set,
    // the language, the steps once shown; a screen left open is cancelled.
    template <class T>
    void abrir(T &f, const ColeccionPtr &datos, const std::function<void(T &)> &pasos, const QString &idioma = "C") {
        f.strIdioma = idioma;
        for (const char *o : {"DECLARANTE", "DECLARACION", "OTROSDATOS"}) f.Datos->Add(datos->Item(o), o);
        testing_support::onModal(&f, pasos);
        f.MostrarModal();
    }
    static void elegir(F_ACT_PPAL &f, int seccion, int epigrafe) {
        f.lstSecciones()->setCurrentRow(seccion);
        f.lstEpigrafes()->setCurrentRow(epigrafe < 0 ? f.lstEpigrafes()->count() + epigrafe : epigrafe);
    }
    // A section's list opens on its divisions and agrupaciones: a heading is
    // picked by its code.
    static void elegir(F_ACT_PPAL &f, const QString &codigo) {
        f.lstSecciones()->setCurrentRow(codigo.left(1).toInt() - 1);
        for (int i = 0; i < f.lstEpigrafes()->count(); ++i)
            if (f.lstEpigrafes()->item(i)->text().startsWith(codigo + QStringLiteral("  "))) {
                f.lstEpigrafes()->setCurrentRow(i);
                return;
            }
        ADD_FAILURE() << "no heading " << codigo.toStdString();
    }
    QString pan(int n) { return corvane::Corva_MAIN::strObtenerMensaje("PAN", n, "C"); }

    EntornoPrograma e;
};

}  // namespace

TEST_F(Actividades, TheChooserChecksItsMessagesInOrder) {
    struct Caso {
        const char *nif, *solNif, *causa;
        int seccion, epigrafe;  // -2: the second to last heading; -99: none
        const char *texto;
        int mensaje;  // 0: accepted
        const char *titulo, *foco;
    };
    const Caso casos[] = {
        {kSolicitud, "S", "", 1, 0, "", 43, "lblDat_0", "lstSecciones"},  // a NIF request counts as no person
        {kEmpresa, "N", "", 1, 0, "", 43, "lblDat_0", "lstSecciones"},
        {kEmpresa, "N", "", 0, -99, "", 11, "lblTitulo_0", nullptr},
        {kEmpresa, "S", "", 3, -2, "", 29, "lblTitulo_0", "txt_0"},
        {kEmpresa, "S", "", 3, -2, "  ", 29, "lblTitulo_0", "txt_0"},
        {kEmpresa, "N", "COM_INI_EFEC", 0, 0, "", 17, "lblTitulo_0", "ctlSino_0"},
        {kPersona, "N", "", 1, 1, "", 0, nullptr, nullptr},  // 201100, after its agrupación
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.nif) + " section " + std::to_string(c.seccion) + " heading " +
                     std::to_string(c.epigrafe));
        const QString nombre = QStringLiteral("CASO %1").arg(++n);
        Ajustes a;
        a.declaracion = [&](Coleccion &d) {
            e.poner(d, "DECLARACION", "SOL_NIF", QString(c.solNif));
            if (*c.causa) e.poner(d, "DECLARACION", c.causa, QStringLiteral("S"));
        };
        auto datos = declaracion(c.nif, nombre, a);
        F_ACT_PPAL f;
        QString titulo;
        QWidget *foco = nullptr;
        bool abierto = false;
        abrir<F_ACT_PPAL>(f, datos, [&](F_ACT_PPAL &f) {
            f.lstSecciones()->setCurrentRow(c.seccion);
            if (c.epigrafe != -99) elegir(f, c.seccion, c.epigrafe);
            if (*c.texto) f.txt(0)->setText(QString::fromUtf8(c.texto));
            if (c.titulo) titulo = f.findChild<QLabel *>(c.titulo)->text();
            f.cmd(0)->click();
            foco = f.focusWidget();
            abierto = f.isVisible();
        });
        if (c.mensaje) {
            ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
            EXPECT_EQ(e.cajas->last().text, pan(c.mensaje));
            EXPECT_EQ(e.cajas->last().title, titulo);
            EXPECT_TRUE(abierto);
            EXPECT_FALSE(f.booAceptar);
            if (c.foco) {
                ASSERT_TRUE(foco);
                EXPECT_TRUE(foco->objectName() == c.foco || foco->parent()->objectName() == c.foco)
                    << foco->objectName().toStdString();
            }
        } else {
            EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
            EXPECT_FALSE(abierto);
            EXPECT_EQ(f.DatosGrabados, f.Datos);
            EXPECT_TRUE(f.booAceptar);
            EXPECT_EQ(f.lngEpigrafe, 201100);
            EXPECT_EQ(guardado(nombre, "ACT_PPAL_COD"), "201100");
            EXPECT_EQ(guardado(nombre, "ACT_PPAL_PAN"), "201100");
            EXPECT_EQ(guardado(nombre, "ACT_PPAL_DES"), f.strEpigrafe);
            EXPECT_EQ(guardado(nombre, "MARCA_TKV"), "N");  // no start or move: "N"
        }
        e.cajas->clear();
    }
}

TEST_F(Actividades, AStoredOtherActivityShowsItsTypedDescription) {
    Ajustes a;
    a.declaracion = [&](Coleccion &d) {
        e.poner(d, "DECLARACION", "SOL_NIF", QStringLiteral("S"));
        e.poner(d, "DECLARACION", "ACT_PPAL_COD", int32_t(490000));
        e.poner(d, "DECLARACION", "ACT_PPAL_DES", QStringLiteral("CRIA DE CARACOLES"));
    };
    auto datos = declaracion(kEmpresa, "OTRAS", a);
    F_ACT_PPAL f;
    abrir<F_ACT_PPAL>(f, datos, [&](F_ACT_PPAL &f) {
        EXPECT_EQ(f.lstSecciones()->currentRow(), 3);
        EXPECT_EQ(f.lstEpigrafes()->currentRow(), f.lstEpigrafes()->count() - 2);
        EXPECT_FALSE(f.txt(0)->isHidden());
        EXPECT_TRUE(f.txt(0)->isEnabled());
        EXPECT_EQ(f.txt(0)->text(), "CRIA DE CARACOLES");
        // Another heading empties and disables the box.
        f.lstEpigrafes()->setCurrentRow(0);
        EXPECT_EQ(f.txt(0)->text(), "");
        EXPECT_FALSE(f.txt(0)->isEnabled());
    });
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

// Without a NIF request the main activity's free-text box is not offered:
// the other-activities heading is stored with its own description, not an
// empty one the activity screen would refuse.
TEST_F(Actividades, OtherActivitiesWithoutTheBoxKeepTheirOwnDescription) {
    auto datos = declaracion(kEmpresa, "SIN SOLICITUD");
    F_ACT_PPAL f;
    abrir<F_ACT_PPAL>(f, datos, [&](F_ACT_PPAL &f) {
        elegir(f, 3, -2);
        EXPECT_TRUE(f.txt(0)->isHidden());
        f.cmd(0)->click();
    });
    EXPECT_TRUE(f.booAceptar) << e.cajasTexto();
    EXPECT_EQ(guardado("SIN SOLICITUD", "ACT_PPAL_COD"), "490000");
    EXPECT_EQ(guardado("SIN SOLICITUD", "ACT_PPAL_DES"), "OTRAS ACTIVIDADES");
}

TEST_F(Actividades, TheTerritoryAnswerFollowsTheDomicile) {
    struct Caso {
        const char *pro, *marca, *mostrada;
        bool habilitada;
    };
    const Caso casos[] = {{"MADRID", "S", "S", false},
                          {"MADRID", "_", "S", false},
                          {"MADRID", "N", "N", true},
                          {"VARNESIA", "S", "S", true},
                          {"VARNESIA", "_", "_", true}};
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.pro) + " " + c.marca);
        Ajustes a;
        a.pro = c.pro;
        a.declaracion = [&](Coleccion &d) {
            e.poner(d, "DECLARACION", "COM_CAM_DOM", QStringLiteral("S"));
            e.poner(d, "DECLARACION", "MARCA_TKV", QString(c.marca));
        };
        auto datos = declaracion(kPersona, QStringLiteral("TKV %1").arg(++n), a);
        F_ACT_PPAL f;
        abrir<F_ACT_PPAL>(f, datos, [&](F_ACT_PPAL &f) {
            EXPECT_FALSE(f.ctlSino(0)->isHidden());
            EXPECT_EQ(f.ctlSino(0)->Text(), c.mostrada);
            EXPECT_EQ(f.ctlSino(0)->Enabled(), c.habilitada);
        });
    }
}

TEST_F(Actividades, WithoutAStartOrMoveTheAnswerIsHiddenAndStoredNo) {
    Ajustes a;
    a.declaracion = [&](Coleccion &d) { e.poner(d, "DECLARACION", "MARCA_TKV", QStringLiteral("S")); };
    auto datos = declaracion(kPersona, "SIN CAUSA", a);
    F_ACT_PPAL f;
    abrir<F_ACT_PPAL>(f, datos, [&](F_ACT_PPAL &f) {
        EXPECT_TRUE(f.ctlSino(0)->isHidden());
        EXPECT_TRUE(f.findChild<QLabel *>("lbl_0")->isHidden());
        // A double click accepts as the button does.
        elegir(f, 0, 0);
        emit f.lstEpigrafes()->itemDoubleClicked(f.lstEpigrafes()->currentItem());
    });
    EXPECT_TRUE(f.booAceptar);
    EXPECT_EQ(guardado("SIN CAUSA", "MARCA_TKV"), "N");
    EXPECT_EQ(e.texto(*dec(*datos), "MARCA_TKV"), "N");
}

TEST_F(Actividades, TheFreeDescriptionKeepsToItsCharactersTypedOrPasted) {
    Ajustes a;
    a.declaracion = [&](Coleccion &d) { e.poner(d, "DECLARACION", "SOL_NIF", QStringLiteral("S")); };
    auto datos = declaracion(kEmpresa, "TEXTO", a);
    F_ACT_PPAL f;
    QString tecleado, pegado;
    abrir<F_ACT_PPAL>(f, datos, [&](F_ACT_PPAL &f) {
        elegir(f, 3, -2);
        QLineEdit *caja = f.txt(0);
        caja->setFocus();
        for (QChar c : QString::fromUtf8("áb<cñ")) {
            QKeyEvent pulsada(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(caja, &pulsada);
        }
        QTest::keyClick(caja, Qt::Key_Return);
        tecleado = caja->text();
        caja->clear();
        QApplication::clipboard()->setText(QString::fromUtf8("áb<c\nñ'\""));
        caja->paste();
        pegado = caja->text();
        f.cmd(0)->click();
    });
    EXPECT_EQ(tecleado, QString::fromUtf8("BCÑ"));
    EXPECT_EQ(pegado, QString::fromUtf8("BCÑ"));
    EXPECT_TRUE(f.booAceptar);
    EXPECT_EQ(guardado("TEXTO", "ACT_PPAL_COD"), "490000");
    EXPECT_EQ(guardado("TEXTO", "ACT_PPAL_DES"), QString::fromUtf8("BCÑ"));
}

TEST_F(Actividades, AFailedSaveLeavesMemoryAsStoredAndCancelThenCloses) {
    Ajustes a;
    a.declaracion = [&](Coleccion &d) {
        e.poner(d, "DECLARACION", "ACT_PPAL_COD", int32_t(165940));
        e.poner(d, "DECLARACION", "ACT_PPAL_DES", QStringLiteral("LIBROS"));
    };
    auto datos = declaracion(kPersona, "ROTA", a);
    const QString panAntes = e.texto(*dec(*datos), "ACT_PPAL_PAN");
    const QString marcaAntes = e.texto(*dec(*datos), "MARCA_TKV");
    borrarFilas("ROTA");
    F_ACT_PPAL f;
    bool abierto = false;
    abrir<F_ACT_PPAL>(f, datos, [&](F_ACT_PPAL &f) {
        elegir(f, QStringLiteral("201100"));
        f.cmd(0)->click();
        abierto = f.isVisible();
        f.cmd(1)->click();
    });
    EXPECT_TRUE(abierto);
    EXPECT_GE(e.cajas->count(), 1);
    EXPECT_TRUE(f.booAceptar);
    EXPECT_FALSE(f.DatosGrabados);
    EXPECT_EQ(dec(*datos)->Item("ACT_PPAL_COD").toLong(), 165940);
    EXPECT_EQ(e.texto(*dec(*datos), "ACT_PPAL_DES"), "LIBROS");
    EXPECT_EQ(e.texto(*dec(*datos), "ACT_PPAL_PAN"), panAntes);
    EXPECT_EQ(e.texto(*dec(*datos), "MARCA_TKV"), marcaAntes);
}

TEST_F(Actividades, AForm037ChoiceIsOnlyHandedBack) {
    Ajustes a;
    a.modelo = "037";
    a.declaracion = [&](Coleccion &d) { e.poner(d, "DECLARACION", "COM_INI_EFEC", QStringLiteral("S")); };
    auto datos = declaracion(kPersona, "SIMPLE", a);
    const QStringList antes = e.otra->contenido();
    F_ACT_PPAL f;
    abrir<F_ACT_PPAL>(
        f, datos,
        [&](F_ACT_PPAL &f) {
            EXPECT_TRUE(f.ctlSino(0)->isHidden());
            elegir(f, 0, 0);
            f.cmd(0)->click();
        },
        "E");
    EXPECT_TRUE(f.booAceptar);
    EXPECT_FALSE(f.DatosGrabados);
    EXPECT_GT(f.lngEpigrafe, 0);
    EXPECT_EQ(dec(*datos)->Item("ACT_PPAL_COD").toLong(), 0);
    EXPECT_EQ(e.otra->contenido(), antes);
}

// ---- the activities screen ----

namespace {

// A chooser stand-in that acts as the real one when shown.
class Elector : public QWidget, public F::Formulario {
public:
    using Accion = std::function<void(Elector &)>;
    Elector(Accion a, int *veces, QWidget *p) : QWidget(p), m_accion(std::move(a)), m_veces(veces) {}
    QWidget *Ventana() override { return this; }
    void MostrarModal() override {
        ++*m_veces;
        if (m_accion) m_accion(*this);
    }

private:
    Accion m_accion;
    int *m_veces;
};

class PantallaActividades : public Actividades {
protected:
    void elector(const char *nombre, Elector::Accion a) {
        F::RegistrarFormulario(nombre, [this, a](QWidget *p) { return std::make_unique<Elector>(a, &veces, p); });
    }
    static QStringList etiquetas(F_ACTIVIDADES &f) {
        return {f.lblActividad(0)->text(), f.lblActividad(1)->text(), f.lblActividad(2)->text(),
                f.lblActividad(3)->text()};
    }
    int veces = 0;
};

}  // namespace

TEST_F(PantallaActividades, ACompanyChoosesOnlyTheMainActivityAndIsAskedForIt) {
    auto datos = declaracion(kEmpresa, "EMPRESA");
    F_ACTIVIDADES f;
    bool abierto = false;
    abrir<F_ACTIVIDADES>(f, datos, [&](F_ACTIVIDADES &f) {
        EXPECT_FALSE(f.cmd(0)->isEnabled());
        EXPECT_FALSE(f.cmd(5)->isEnabled());
        EXPECT_TRUE(f.cmd(1)->isEnabled());
        EXPECT_TRUE(f.cmd(4)->isEnabled());
        EXPECT_EQ(f.findChild<QLabel *>("lblDat_0")->text(), QStringLiteral("%1  TITULAR").arg(kEmpresa));
        EXPECT_EQ(f.findChild<QLabel *>("lblDat_2")->text(), "EMPRESA");
        f.cmd(2)->click();
        abierto = f.isVisible();
    });
    EXPECT_TRUE(abierto);
    ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
    EXPECT_EQ(e.cajas->last().title, "Orbeldia");
    EXPECT_TRUE(e.cajas->last().text.contains("actividad principal")) << e.cajas->last().text.toStdString();
    EXPECT_FALSE(f.DatosGrabados);
}

TEST_F(PantallaActividades, ANaturalPersonNeedsBothTheMainActivityAndTheHeading) {
    struct Caso {
        int32_t principal;
        const char *desPrincipal, *desEpigrafe;
        const char *contiene;
    };
    const Caso casos[] = {{0, "", "INGENIEROS", "actividad principal"}, {165940, "LIBROS", "", "epígrafe"}};
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.principal);
        Ajustes a;
        a.declaracion = [&](Coleccion &d) {
            e.poner(d, "DECLARACION", "ACT_PPAL_COD", c.principal);
            e.poner(d, "DECLARACION", "ACT_PPAL_DES", QString(c.desPrincipal));
            e.poner(d, "DECLARACION", "EPI_DES", QString(c.desEpigrafe));
        };
        auto datos = declaracion(kPersona, QStringLiteral("PF %1").arg(++n), a);
        F_ACTIVIDADES f;
        abrir<F_ACTIVIDADES>(f, datos, [&](F_ACTIVIDADES &f) {
            EXPECT_TRUE(f.cmd(0)->isEnabled());
            f.cmd(2)->click();
        });
        ASSERT_EQ(e.cajas->count(), 1) << e.cajasTexto();
        EXPECT_TRUE(e.cajas->last().text.contains(QString::fromUtf8(c.contiene))) << e.cajas->last().text.toStdString();
        EXPECT_FALSE(f.DatosGrabados);
        e.cajas->clear();
    }
}

TEST_F(PantallaActividades, AnAcceptedMainActivityIsShownWithItsPrintedCodeAndAcceptSaves) {
    auto datos = declaracion(kPersona, "ELIGE");
    elector("F_ACT_PPAL", [&](Elector &a) {
        // The chooser gets the screen's own objects and writes the choice.
        EXPECT_EQ(a.Datos->Item("DECLARACION").as<Coleccion>(), dec(*datos));
        EXPECT_TRUE(a.Datos->Contains("OTROSDATOS"));
        auto d = a.Datos->Item("DECLARACION").as<Coleccion>();
        e.poner(*d, "DECLARACION", "ACT_PPAL_COD", int32_t(165940));
        e.poner(*d, "DECLARACION", "ACT_PPAL_DES", QStringLiteral("LIBROS"));
        a.setProperty("booAceptar", true);
    });
    elector("F_EPIGRAFES", [&](Elector &a) {
        auto d = a.Datos->Item("DECLARACION").as<Coleccion>();
        e.poner(*d, "DECLARACION", "EPI_COD", int32_t(201100));
        e.poner(*d, "DECLARACION", "EPI_PAN", QStringLiteral("201100"));
        e.poner(*d, "DECLARACION", "EPI_DES", QStringLiteral("INGENIEROS"));
        a.DatosGrabados = a.Datos;
    });
    F_ACTIVIDADES f;
    QStringList vistas;
    abrir<F_ACTIVIDADES>(f, datos, [&](F_ACTIVIDADES &f) {
        f.cmd(1)->click();
        f.cmd(0)->click();
        vistas = etiquetas(f);
        f.cmd(2)->click();
    });
    EXPECT_EQ(veces, 2);
    EXPECT_EQ(vistas, QStringList({"201100", "INGENIEROS", "165940", "LIBROS"}));
    ASSERT_EQ(f.DatosGrabados, f.Datos) << e.cajasTexto();
    EXPECT_EQ(guardado("ELIGE", "ACT_PPAL_PAN"), "165940");
    EXPECT_EQ(guardado("ELIGE", "EPI_COD"), "201100");
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(PantallaActividades, TheClearButtonsEmptyMemoryOnlyAndAnUnknownCodeHasNoPrintedCode) {
    Ajustes a;
    a.declaracion = [&](Coleccion &d) {
        e.poner(d, "DECLARACION", "ACT_PPAL_COD", int32_t(999999));
        e.poner(d, "DECLARACION", "ACT_PPAL_DES", QStringLiteral("DESCONOCIDA"));
        e.poner(d, "DECLARACION", "ACT_PPAL_PAN", QStringLiteral("999"));
        e.poner(d, "DECLARACION", "EPI_COD", int32_t(201100));
        e.poner(d, "DECLARACION", "EPI_PAN", QStringLiteral("201100"));
        e.poner(d, "DECLARACION", "EPI_DES", QStringLiteral("INGENIEROS"));
        e.poner(d, "DECLARACION", "MARCA_TKV", QStringLiteral("S"));
    };
    auto datos = declaracion(kPersona, "BORRA", a);
    F_ACTIVIDADES f;
    QStringList alAbrir, trasBorrar;
    abrir<F_ACTIVIDADES>(f, datos, [&](F_ACTIVIDADES &f) {
        alAbrir = etiquetas(f);
        f.cmd(4)->click();
        f.cmd(5)->click();
        trasBorrar = etiquetas(f);
    });
    EXPECT_EQ(alAbrir, QStringList({"201100", "INGENIEROS", "", "DESCONOCIDA"}));
    EXPECT_EQ(trasBorrar, QStringList({"", "", "", ""}));
    EXPECT_EQ(dec(*datos)->Item("ACT_PPAL_COD").toLong(), 0);
    EXPECT_EQ(dec(*datos)->Item("EPI_COD").toLong(), 0);
    EXPECT_EQ(e.texto(*dec(*datos), "MARCA_TKV"), "S");
    EXPECT_EQ(guardado("BORRA", "EPI_COD"), "201100");  // nothing stored until Accept
    EXPECT_EQ(guardado("BORRA", "ACT_PPAL_DES"), "DESCONOCIDA");
}

TEST_F(PantallaActividades, ACancelledChooserReloadsTheStoredDeclarationAndShowsIt) {
    Ajustes a;
    a.declaracion = [&](Coleccion &d) {
        e.poner(d, "DECLARACION", "ACT_PPAL_COD", int32_t(165940));
        e.poner(d, "DECLARACION", "ACT_PPAL_DES", QStringLiteral("LIBROS"));
        e.poner(d, "DECLARACION", "EPI_COD", int32_t(201100));
        e.poner(d, "DECLARACION", "EPI_DES", QStringLiteral("INGENIEROS"));
    };
    auto datos = declaracion(kPersona, "RECARGA", a);
    elector("F_EPIGRAFES", {});
    F_ACTIVIDADES f;
    QStringList vistas;
    ColeccionPtr antes;
    abrir<F_ACTIVIDADES>(f, datos, [&](F_ACTIVIDADES &f) {
        f.cmd(4)->click();  // the main activity cleared in memory
        antes = f.Datos;
        f.cmd(0)->click();  // the heading chooser, cancelled
        vistas = etiquetas(f);
    });
    // The stored declaration is back in memory, in the object the opener
    // shares, so the opener holds what is stored as well.
    EXPECT_EQ(f.Datos, antes);
    EXPECT_EQ(dec(*datos)->Item("ACT_PPAL_COD").toLong(), 165940);
    EXPECT_EQ(dec(*f.Datos), dec(*datos));
    EXPECT_EQ(vistas[3], "LIBROS");  // and is what the screen shows
    EXPECT_EQ(vistas[2], "165940");
}

TEST_F(PantallaActividades, AReloadThatFailsKeepsTheDeclarationInMemory) {
    Ajustes a;
    a.declaracion = [&](Coleccion &d) {
        e.poner(d, "DECLARACION", "ACT_PPAL_COD", int32_t(165940));
        e.poner(d, "DECLARACION", "ACT_PPAL_DES", QStringLiteral("LIBROS"));
    };
    auto datos = declaracion(kPersona, "PERDIDA", a);
    borrarFilas("PERDIDA");
    elector("F_ACT_PPAL", {});
    F_ACTIVIDADES f;
    ColeccionPtr antes;
    abrir<F_ACTIVIDADES>(f, datos, [&](F_ACTIVIDADES &f) {
        antes = f.Datos;
        f.cmd(1)->click();
    });
    EXPECT_EQ(f.Datos, antes);
    EXPECT_EQ(dec(*f.Datos)->Item("ACT_PPAL_COD").toLong(), 165940);
    EXPECT_EQ(e.texto(*dec(*f.Datos), "ACT_PPAL_DES"), "LIBROS");
}

TEST_F(PantallaActividades, TheRealChooserOpensFromTheScreenAndItsChoiceStays) {
    F::RegistrarFormulariosActividades();
    auto datos = declaracion(kPersona, "REAL");
    F_ACTIVIDADES f;
    QStringList vistas;
    abrir<F_ACTIVIDADES>(f, datos, [&](F_ACTIVIDADES &f) {
        const auto elector = testing_support::onNextModal<F_ACT_PPAL>([&](F_ACT_PPAL &elector) {
            elegir(elector, QStringLiteral("201100"));
            elector.cmd(0)->click();
        });
        f.cmd(1)->click();
        EXPECT_TRUE(elector.shown());
        vistas = etiquetas(f);
        f.cmd(3)->click();  // cancelling the screen keeps what the chooser stored
    });
    EXPECT_EQ(vistas[2], "201100");
    EXPECT_FALSE(f.DatosGrabados);
    EXPECT_EQ(guardado("REAL", "ACT_PPAL_COD"), "201100");
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}

TEST_F(PantallaActividades, BasqueCaptionsAndEnterMovesOn) {
    auto datos = declaracion(kPersona, "EUSKARA");
    F_ACTIVIDADES f;
    abrir<F_ACTIVIDADES>(
        f, datos,
        [&](F_ACTIVIDADES &f) {
            EXPECT_EQ(f.windowTitle(), "Jarduerak");
            EXPECT_EQ(f.cmd(2)->text(), "&Onartu");
            for (QLabel *l : f.findChildren<QLabel *>())
                EXPECT_FALSE(l->text().endsWith('_')) << l->objectName().toStdString();
            f.activateWindow();
            f.cmd(2)->setFocus();
            QTest::keyClick(f.cmd(2), Qt::Key_Return);
            EXPECT_TRUE(f.isVisible());
        },
        "E");
    EXPECT_FALSE(f.DatosGrabados);
}

// The headings a new user looks for first are listed, under their official
// codes and with their titles in the user's language, by each chooser: the
// heading chooser of either form (with its two marks) and the main-activity
// chooser.
TEST_F(Actividades, EachChooserListsTheHeadingsANewUserLooksForInBothLanguages) {
    using epigrafes_usuario::kEpigrafesBuscados;
    // A heading's line in the listed section, checked against the table.
    const auto comprobar = [](F::DialogoEpigrafes &f, bool conMarcas, const std::string &donde) {
        for (const auto &b : kEpigrafesBuscados) {
            const QString codigo = QString::number(b.codigo);
            SCOPED_TRACE(donde + " " + codigo.toStdString());
            f.lstSecciones()->setCurrentRow(b.codigo / 100000 - 1);
            QString linea;
            for (int i = 0; i < f.lstEpigrafes()->count() && linea.isEmpty(); ++i)
                if (f.lstEpigrafes()->item(i)->text().startsWith(codigo + QStringLiteral("  ")))
                    linea = f.lstEpigrafes()->item(i)->text();
            ASSERT_FALSE(linea.isEmpty()) << "not listed";
            const char *titulo = f.strIdioma == u"E" ? b.tituloEus : b.titulo;
            EXPECT_TRUE(linea.contains(QString::fromUtf8(titulo), Qt::CaseInsensitive)) << linea.toStdString();
            if (!conMarcas) continue;
            // Code, two blanks, 70 of description, two blanks, then the marks in 5 each.
            const int marcas = codigo.size() + 2 + 70 + 2;
            EXPECT_EQ(linea.mid(marcas, 5).trimmed(), b.modulos ? "X" : "") << linea.toStdString();
            EXPECT_EQ(linea.mid(marcas + 5, 5).trimmed(), b.simplificado ? "X" : "") << linea.toStdString();
        }
    };
    int n = 0;
    for (const char *idioma : {"C", "E"}) {
        for (const char *modelo : {"036", "037"}) {
            Ajustes a;
            a.modelo = QString::fromLatin1(modelo);
            auto datos = declaracion(kPersona, QStringLiteral("BUSCA %1").arg(++n), a);
            F::F_EPIGRAFES f;
            abrir<F::F_EPIGRAFES>(
                f, datos, [&](F::F_EPIGRAFES &f) { comprobar(f, true, std::string("F_EPIGRAFES ") + modelo + idioma); },
                idioma);
        }
        auto datos = declaracion(kPersona, QStringLiteral("BUSCA %1").arg(++n));
        F_ACT_PPAL f;
        abrir<F_ACT_PPAL>(
            f, datos, [&](F_ACT_PPAL &f) { comprobar(f, false, std::string("F_ACT_PPAL ") + idioma); }, idioma);
    }
    EXPECT_EQ(e.cajas->count(), 0) << e.cajasTexto();
}
