// Every screen the program can open, shown with the program's own font and
// style over the installed screen tables, in Spanish and in Basque: no text
// needs more room than its control has, no control lies outside its window
// or on its frame, no two texts overlap.

#include "JornadaAsesor.h"
#include "MedidaPantalla.h"

#include "backup/F_GUARDAR.h"
#include "corvane/forms/Abridor.h"
#include "corvane/forms/F_DECLARANTE_LISTA.h"
#include "corvane/forms/F_IMPRESORA.h"
#include "corvane/forms/F_OP_INTR.h"
#include "corvane/forms/F_RED.h"
#include "corvane/forms/F_TELZORA.h"
#include "corvane/forms/ListaDesplegable.h"
#include "corvane/lib/Corva_MAIN.h"
#include "corvane/lib/VarGlobal.h"
#include "backup/F_INFORME_CS.h"
#include "documents/F_LISTA.h"
#include "documents/F_SOL_SUSPENSION.h"
#include "messages/clsGestorMensajes.h"
#include "platform/QtMessageBoxes.h"
#include "screens/F_INICIO.h"
#include "screens/F_LISTA.h"
#include "screens/clsGestorPantallas.h"
#include "corvane/lib/clsDeclarante.h"
#include "documents/F_PERSONAS.h"
#include "documents/F_RECURSO.h"
#include "documents/F_REQUER.h"
#include "documents/PantallaCabecera.h"
#include "testing/CarpetasInstaladas.h"
#include "testing/ModalDialogs.h"

#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QMessageBox>
#include <QCheckBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextStream>

#include <algorithm>

namespace {

using namespace corvane_forms_test;
using testing_support::onNextModal;
namespace F = corvane::forms;
using core::Coleccion;
using core::ColeccionPtr;

// What a screen is handed by the screen that opens it.
enum class Entrega {
    Nada,           // shell screens, the new declarant
    Declarante,     // the declarant object
    Declaracion,    // declarant, declaration and other data, as the summary hands its pages
    Elemento,       // declarant and declaration, a new annex item
    Representante,  // declarant and representative
    OtrosDatos,     // declarant, representative and other census data
};

struct Pantalla {
    const char *nombre;
    Entrega entrega;
    bool booModelo037 = false;
};

const Pantalla kPantallas[] = {
    {"F_ESCUDO", Entrega::Nada},
    {"F_ATTCON", Entrega::Nada},
    {"F_BUSCAR_BD", Entrega::Nada},
    {"F_DECLARANTE_LISTA", Entrega::Declarante},
    {"F_DECLARACION_LISTA", Entrega::Declaracion},
    {"F_DECLARANTE", Entrega::Declarante},
    {"F_REPRESENTANTE", Entrega::Representante},
    {"F_OTR_DAT_CEN", Entrega::OtrosDatos},
    {"F_SOL_NIF", Entrega::Nada},
    {"F_NEW_DEC", Entrega::Declaracion},
    {"F_CAUSA", Entrega::Declaracion},
    {"F_RES_036", Entrega::Declaracion},
    {"F_ACTIVIDADES", Entrega::Declaracion},
    {"F_ACT_PPAL", Entrega::Declaracion},
    {"F_EPIGRAFES", Entrega::Declaracion},
    {"F_DAT_GEN", Entrega::Declaracion},
    {"F_IMP_NO_RES", Entrega::Declaracion},
    {"F_OBS", Entrega::Declaracion},
    {"F_RETEN", Entrega::Declaracion},
    {"F_OTR_IMP", Entrega::Declaracion},
    {"F_SOC", Entrega::Declaracion},
    {"F_IRPF", Entrega::Declaracion},
    {"F_IVA1", Entrega::Declaracion},
    {"F_IVA2", Entrega::Declaracion},
    {"F_EXPORT", Entrega::Declaracion},
    {"F_OP_INTR", Entrega::Declaracion},
    {"F_CAMBIO_DOM", Entrega::Declaracion},
    {"F_SOCIOS_LISTA", Entrega::Declaracion},
    {"F_PARTICIPES_LISTA", Entrega::Declaracion},
    {"F_ACT_FUERA_LISTA", Entrega::Declaracion},
    {"F_SOCIO", Entrega::Elemento},
    {"F_ATR_REN", Entrega::Elemento},
    {"F_PARTICIPE", Entrega::Elemento},
    {"F_ACT_ECON", Entrega::Elemento},
    {"F_RES_037", Entrega::Declaracion, true},
    {"F_DEC_037", Entrega::Declaracion, true},
};

// The columns a text is drawn over in its window: a label's text where its
// alignment puts it, any other control its whole width.
std::pair<int, int> tramo(const QWidget *w, const QWidget &ventana) {
    const int izquierda = w->mapTo(&ventana, QPoint(0, 0)).x();
    // A check box is as wide as its cell: what is drawn is its box and text.
    if (const auto *c = qobject_cast<const QCheckBox *>(w)) {
        QStyleOptionButton opcion;
        opcion.initFrom(c);
        opcion.text = c->text();
        opcion.iconSize = c->iconSize();
        const QRect dibujado = c->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &opcion, c);
        return {izquierda + dibujado.left(), izquierda + dibujado.right() + 1};
    }
    // A yes/no box: from its yes to its no.
    if (const auto marcas = w->findChildren<QCheckBox *>(); !marcas.isEmpty()) {
        std::pair<int, int> t = tramo(marcas.first(), ventana);
        for (const QCheckBox *m : marcas) {
            const auto [a, b] = tramo(m, ventana);
            t = {qMin(t.first, a), qMax(t.second, b)};
        }
        return t;
    }
    const auto *l = qobject_cast<const QLabel *>(w);
    if (!l) return {izquierda, izquierda + w->width()};
    const QRect dentro = l->contentsRect();
    const int ancho = qMin(dentro.width(), l->fontMetrics().horizontalAdvance(l->text()));
    int x = dentro.left();
    if (l->alignment() & Qt::AlignRight)
        x = dentro.right() + 1 - ancho;
    else if (l->alignment() & Qt::AlignHCenter)
        x = dentro.left() + (dentro.width() - ancho) / 2;
    return {izquierda + x, izquierda + x + ancho};
}

// A column heading stands over each control it heads: their columns meet.
QStringList cabeceraSobre(const QWidget &ventana, const QString &cabecera, const QList<QWidget *> &controles) {
    const auto *c = ventana.findChild<QLabel *>(cabecera);
    if (!c) return {cabecera + QStringLiteral(" not found")};
    const auto [desde, hasta] = tramo(c, ventana);
    QStringList fallos;
    for (const QWidget *w : controles) {
        if (!w) return {QStringLiteral("a control headed by %1 not found").arg(cabecera)};
        const auto [izquierda, derecha] = tramo(w, ventana);
        if (hasta <= izquierda || derecha <= desde)
            fallos << QStringLiteral("heading %1 \"%2\" (x %3-%4) is not over %5 (x %6-%7)")
                          .arg(cabecera, c->text())
                          .arg(desde)
                          .arg(hasta)
                          .arg(w->objectName())
                          .arg(izquierda)
                          .arg(derecha);
    }
    return fallos;
}

// The intra-community annex's three columns of states: each heading and box
// number over its marks.
QStringList cabecerasOperacionesIntracomunitarias(const QWidget &v) {
    const int numeros[3][4] = {{0, 1, 2, 3}, {14, 13, 12, 11}, {17, 18, 19, 20}};
    QStringList fallos;
    for (int col = 0; col < 3; ++col) {
        QList<QWidget *> sino, si, no, destino, revocacion;
        for (int fila = 0; fila < 8; ++fila) {
            const int nn = col * 8 + fila + 1;
            auto *s = v.findChild<QWidget *>(QStringLiteral("ctlSino_%1").arg(nn - 1));
            sino << s;
            si << (s ? s->findChild<QWidget *>(QStringLiteral("Chk_0")) : nullptr);
            no << (s ? s->findChild<QWidget *>(QStringLiteral("Chk_1")) : nullptr);
            destino << v.findChild<QWidget *>(QStringLiteral("chk_%1").arg(F::F_OP_INTR::intCasillaDestino(nn)));
            revocacion << v.findChild<QWidget *>(QStringLiteral("chk_%1").arg(F::F_OP_INTR::intCasillaRevocacion(nn)));
        }
        const auto n = [&](int k) { return QStringLiteral("lblPartida_%1").arg(numeros[col][k]); };
        fallos << cabeceraSobre(v, QStringLiteral("lblLimite_%1").arg(col), sino)
               << cabeceraSobre(v, QStringLiteral("lblDes_%1").arg(col), destino)
               << cabeceraSobre(v, QStringLiteral("lblRev_%1").arg(col), revocacion) << cabeceraSobre(v, n(0), si)
               << cabeceraSobre(v, n(1), no) << cabeceraSobre(v, n(2), destino) << cabeceraSobre(v, n(3), revocacion);
    }
    return fallos;
}

class MedidaPantallas : public JornadaAsesor {
protected:
    // The faults of the screen, shown in the language over what its opener hands it.
    QStringList medir(const Pantalla &pantalla, const QString &nif, const QString &idioma) {
        std::unique_ptr<F::Formulario> f = F::CrearFormulario(QString::fromLatin1(pantalla.nombre));
        if (!f) return {QStringLiteral("not registered")};
        f->strIdioma = idioma;
        entregar(*f, pantalla, nif);
        QWidget *ventana = f->Ventana();
        ventana->show();
        QApplication::processEvents();
        // Kept as a picture when asked for, to look at.
        if (const QString carpeta = qEnvironmentVariable("CORVANE_CAPTURAS"); !carpeta.isEmpty())
            ventana->grab().save(QDir(carpeta).filePath(
                QStringLiteral("%1_%2_%3.png").arg(QString::fromLatin1(pantalla.nombre), idioma, nif)));
        // A screen that swaps its frames by tab is measured on every tab.
        QStringList fallos = MedirVentana(*ventana);
        if (qobject_cast<QDialog *>(ventana))
            pies.append({QStringLiteral("%1 [%2, %3]").arg(QString::fromLatin1(pantalla.nombre), idioma, nif),
                         intPie(*ventana)});
        if (pantalla.nombre == std::string("F_OP_INTR")) fallos << cabecerasOperacionesIntracomunitarias(*ventana);
        if (auto *pestanas = ventana->findChild<QTabBar *>(); pestanas && pestanas->isVisible())
            for (int i = 0; i < pestanas->count(); ++i) {
                pestanas->setCurrentIndex(i);
                QApplication::processEvents();
                fallos << MedirVentana(*ventana);
            }
        ventana->close();
        QApplication::processEvents();
        return fallos;
    }

    void entregar(F::Formulario &f, const Pantalla &pantalla, const QString &nif) {
        const QString nombre = pantalla.booModelo037 ? QStringLiteral("SIMPLE 037") : QStringLiteral("ALTA 036");
        switch (pantalla.entrega) {
        case Entrega::Nada:
            // The previous-year dialog is titled with the program's subtitle, as the start-up gives it.
            if (pantalla.nombre == std::string("F_BUSCAR_BD"))
                f.Ventana()->setProperty("strAplicacion", corvane::Corva_MAIN::kSubtituloAplicacion);
            return;
        case Entrega::Declarante: {
            auto declarante = Coleccion::create();
            EXPECT_TRUE(corvane::clsDeclarante().booBAS_MEM(declarante, nif));
            f.Datos->Add(declarante, QStringLiteral("DECLARANTE"));
            return;
        }
        case Entrega::Representante:
        case Entrega::OtrosDatos: {
            auto declarante = Coleccion::create();
            EXPECT_TRUE(corvane::clsDeclarante().booBAS_MEM(declarante, nif));
            f.Datos->Add(declarante, QStringLiteral("DECLARANTE"));
            f.Datos->Add(p.objeto("REPRESENTANTE"), QStringLiteral("REPRESENTANTE"));
            if (pantalla.entrega == Entrega::OtrosDatos)
                f.Datos->Add(p.objeto("OTROSDATOS"), QStringLiteral("OTROSDATOS"));
            return;
        }
        case Entrega::Declaracion:
        case Entrega::Elemento: {
            const ColeccionPtr datos = declaracion(nif, nombre, [&](Coleccion &d) {
                if (pantalla.booModelo037) p.poner(d, "DECLARACION", "MODELO", QStringLiteral("037"));
            });
            for (const char *k : {"DECLARANTE", "DECLARACION", "OTROSDATOS"})
                if (datos->Contains(k) && (pantalla.entrega == Entrega::Declaracion || k != std::string("OTROSDATOS")))
                    f.Datos->Add(datos->Item(k), QString::fromLatin1(k));
            return;
        }
        }
    }

    // The empty foot of a window: from the bottom of its lowest visible
    // control to the window's bottom edge.
    static int intPie(QWidget &ventana) {
        QList<QWidget *> controles;
        medida::recoger(&ventana, controles);
        int abajo = 0;
        for (const QWidget *w : controles) abajo = qMax(abajo, w->mapTo(&ventana, QPoint(0, w->height())).y());
        return ventana.height() - abajo;
    }

    AspectoPrograma aspecto;
    // The foot of every dialog measured, by screen, language and holder.
    QList<std::pair<QString, int>> pies;
};

// One test a language: Spanish, then Basque.
class MedidaPantallasIdioma : public MedidaPantallas, public ::testing::WithParamInterface<const char *> {};

TEST_P(MedidaPantallasIdioma, EveryScreenHasRoomForItsTexts) {
    const char *idioma = GetParam();
    declarante(QString::fromLatin1(kEmpresa), QStringLiteral("CONSTRUCCIONES ARRIZABALAGA Y ASOCIADOS SL"));
    declarante(QString::fromLatin1(kPersona), QStringLiteral("ETXEBERRIA GOIKOETXEA, AINHOA"));
    declarante(QString::fromLatin1(kAsociacion), QStringLiteral("ASOCIACIÓN CULTURAL"));
    // Every screen the opener can open is measured (the splash removed by
    // the fixture's end is still registered here).
    QStringList medidas;
    for (const Pantalla &pantalla : kPantallas) medidas << QString::fromLatin1(pantalla.nombre);
    for (const QString &nombre : F::FormulariosRegistrados())
        EXPECT_TRUE(medidas.contains(nombre)) << nombre.toStdString() << " is not measured";

    QStringList fallos;
    for (const Pantalla &pantalla : kPantallas)
        for (const char *nif : {kEmpresa, kPersona, kAsociacion}) {
            if (pantalla.entrega == Entrega::Nada && nif != kEmpresa) continue;
            for (const QString &fallo : medir(pantalla, QString::fromLatin1(nif), QString::fromLatin1(idioma)))
                fallos << QStringLiteral("%1 [%2, %3]: %4")
                              .arg(QString::fromLatin1(pantalla.nombre), QString::fromLatin1(idioma),
                                   QString::fromLatin1(nif), fallo);
        }
    // No dialog ends in more empty room than the screens do: a foot twice
    // the usual one is a window taller than its content.
    QList<int> alturasPie;
    for (const auto &pie : pies) alturasPie << pie.second;
    std::sort(alturasPie.begin(), alturasPie.end());
    ASSERT_FALSE(alturasPie.isEmpty());
    const int usual = alturasPie[alturasPie.size() / 2];
    for (const auto &[donde, pie] : pies)
        if (pie > 2 * usual)
            fallos << QStringLiteral("%1: %2 px empty under its lowest control, the screens' usual foot is %3 px")
                          .arg(donde)
                          .arg(pie)
                          .arg(usual);
    // The attached-documents library's screens, opened from the declarant
    // list as the user opens them: a reply to a requirement (its header and
    // persons) and an appeal (its identification).
    using A = documents::PantallaPrincipal::Accion;
    const auto anotar = [&fallos](const char *pantalla, const char *idioma, QWidget &f) {
        if (const QString carpeta = qEnvironmentVariable("CORVANE_CAPTURAS"); !carpeta.isEmpty())
            f.grab().save(QDir(carpeta).filePath(
                QStringLiteral("%1_%2.png").arg(QString::fromLatin1(pantalla), QString::fromLatin1(idioma))));
        for (const QString &fallo : MedirVentana(f))
            fallos
                << QStringLiteral("%1 [%2]: %3").arg(QString::fromLatin1(pantalla), QString::fromLatin1(idioma), fallo);
    };
    const auto pulsar = [](QWidget &f) { f.findChild<QPushButton *>(QStringLiteral("cmd_0"))->click(); };
    mdi->setStrIdioma(QString::fromLatin1(idioma));
    auto d = p.objeto("DECLARANTE");
    p.poner(*d, "DECLARANTE", "NIF", QString::fromLatin1(kPersona));
    mdi->ListaDeclarantes(d);
    auto *declarantes = hijo<F::F_DECLARANTE_LISTA>(true);
    ASSERT_TRUE(declarantes);
    bool visto = false;
    onNextModal<documents::F_REQUER>([&](documents::F_REQUER &hub) {
        visto = true;
        anotar("F_REQUER", idioma, hub);
        onNextModal<documents::PantallaCabecera>([&](documents::PantallaCabecera &f) {
            anotar("F_CAB_REQ", idioma, f);
            pulsar(f);
        });
        hub.Pulsar(hub.intBoton(A::Cabecera));
        onNextModal<documents::F_PERSONAS>([&](documents::F_PERSONAS &f) { anotar("F_PERSONAS", idioma, f); });
        hub.Pulsar(hub.intBoton(A::Personas));
        onNextModal<documents::F_LISTA>([&](documents::F_LISTA &f) { anotar("F_LISTA (replies)", idioma, f); });
        hub.Pulsar(hub.intBoton(A::Lista));
        hub.Pulsar(hub.intBoton(A::Salir));
    });
    declarantes->mnuDocAdjuntos(2);
    EXPECT_TRUE(visto) << idioma;
    visto = false;
    onNextModal<documents::F_RECURSO>([&](documents::F_RECURSO &hub) {
        visto = true;
        anotar("F_RECURSO", idioma, hub);
        onNextModal<documents::F_PERSONAS>([&](documents::F_PERSONAS &f) {
            anotar("F_PERSONAS (appeal)", idioma, f);
            pulsar(f);
        });
        hub.Pulsar(hub.intBoton(A::Personas));
        onNextModal<documents::PantallaCabecera>(
            [&](documents::PantallaCabecera &f) { anotar("F_IDENTIFICACION", idioma, f); });
        hub.Pulsar(hub.intBoton(A::Identificacion));
        onNextModal<documents::F_SOL_SUSPENSION>(
            [&](documents::F_SOL_SUSPENSION &f) { anotar("F_SOL_SUSPENSION", idioma, f); });
        // Measured as soon as it can be reached (the steps before it left unfinished).
        hub.findChild<QPushButton *>(QStringLiteral("cmd_%1").arg(hub.intBoton(A::Suspension)))->setEnabled(true);
        hub.Pulsar(hub.intBoton(A::Suspension));
        onNextModal<documents::F_LISTA>([&](documents::F_LISTA &f) { anotar("F_LISTA (appeals)", idioma, f); });
        hub.Pulsar(hub.intBoton(A::Lista));
        hub.Pulsar(hub.intBoton(A::Salir));
    });
    declarantes->mnuDocAdjuntos(3);
    EXPECT_TRUE(visto) << idioma;
    declarantes->parentWidget()->close();  // its child window, as the user closes it
    QApplication::processEvents();

    // A dialog shown in the language, measured.
    const auto mostrar = [&](const char *nombre, auto &dialogo) {
        dialogo.strIdioma = QString::fromLatin1(idioma);
        dialogo.show();
        QApplication::processEvents();
        anotar(nombre, idioma, dialogo);
    };
    // The print options of the main program.
    F::F_IMPRESORA impresora;
    mostrar("F_IMPRESORA", impresora);

    // The backup manager's file dialogs, on the data folder as it opens them.
    backup::F_GUARDAR guardar;
    guardar.strPathDefecto = corvane::VarGlobal::strCarpetaTrabajo;
    mostrar("F_GUARDAR", guardar);
    backup::F_ELEGIR elegir;
    elegir.strPathDefecto = corvane::VarGlobal::strCarpetaTrabajo;
    mostrar("F_ELEGIR", elegir);
    // The installation's dialogs of the first start, measured once, with Spanish.
    const std::pair<const char *, std::function<QDialog *()>> instalacion[] = {
        {"F_RED", [] { return new F::F_RED; }},
        {"F_RUTA_BD", [] { return new F::F_RUTA_BD; }},
        {"F_SELECDIRECT", [] { return new F::F_SELECDIRECT; }},
    };
    if (idioma == std::string("C"))
        for (const auto &[nombre, crear] : instalacion) {
            std::unique_ptr<QDialog> d(crear());
            d->show();
            QApplication::processEvents();
            anotar(nombre, "C", *d);
        }
    fallos.removeDuplicates();
    EXPECT_TRUE(fallos.isEmpty()) << fallos.size() << " faults:\n" << fallos.join(u'\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Idiomas, MedidaPantallasIdioma, ::testing::Values("C", "E"),
                         [](const auto &caso) { return std::string(caso.param) == "E" ? "Euskera" : "Castellano"; });

// The texts of one message table in the language: column TXT_CAS / TXT_EUS
// (DES_ in the backup's table) of every file.
QStringList textosDeTabla(const QStringList &ficheros, const char *idioma) {
    QStringList textos;
    for (const QString &fichero : ficheros) {
        QFile f((testing_support::carpetaDatos(CORVANE_DATA_DIR) + QStringLiteral("/")) + fichero);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << fichero.toStdString();
        QTextStream in(&f);
        in.setEncoding(QStringConverter::Utf8);
        const QStringList cabecera = in.readLine().split(u'\t');
        const QString sufijo = idioma == std::string("E") ? QStringLiteral("_EUS") : QStringLiteral("_CAS");
        qsizetype columna = cabecera.indexOf(QStringLiteral("TXT") + sufijo);
        if (columna < 0) columna = cabecera.indexOf(QStringLiteral("DES") + sufijo);
        EXPECT_GE(columna, 0) << fichero.toStdString();
        while (!in.atEnd()) {
            const QStringList campos = in.readLine().split(u'\t');
            if (columna >= 0 && columna < campos.size() && !campos[columna].trimmed().isEmpty())
                textos << campos[columna].trimmed();
        }
    }
    return textos;
}

TEST_F(MedidaPantallas, EveryBoxChooserAndDialogBeyondTheScreensHasRoomForItsTexts) {
    QStringList fallos;
    const auto anotar = [&fallos](const QString &donde, const char *idioma, QWidget &f) {
        if (const QString carpeta = qEnvironmentVariable("CORVANE_CAPTURAS"); !carpeta.isEmpty())
            f.grab().save(QDir(carpeta).filePath(QStringLiteral("%1_%2.png").arg(donde, QString::fromLatin1(idioma))));
        for (const QString &fallo : MedirVentana(f))
            fallos << QStringLiteral("%1 [%2]: %3").arg(donde, QString::fromLatin1(idioma), fallo);
    };
    // The message boxes: the longest and the shortest text of every message
    // table (the widest box, and the narrowest one under the program's title).
    const std::pair<const char *, QStringList> tablas[] = {
        {"MENSAJES", QDir((testing_support::carpetaDatos(CORVANE_DATA_DIR) + QStringLiteral("/referencia")))
                         .entryList({QStringLiteral("MENSAJES*.tsv")}, QDir::Files, QDir::Name)
                         .replaceInStrings(QRegularExpression(QStringLiteral("^")), QStringLiteral("referencia/"))},
        {"MENSAJES (documents)", {QStringLiteral("documentos/MENSAJES.tsv")}},
        {"COPIASEGURIDAD_MENSAJES", {QStringLiteral("referencia/COPIASEGURIDAD_MENSAJES.tsv")}},
    };
    for (const char *idioma : {"C", "E"}) {
        mdi->setStrIdioma(QString::fromLatin1(idioma));
        for (const auto &[tabla, ficheros] : tablas) {
            const QString nombreTabla = QString::fromLatin1(tabla);  // a binding no lambda may capture (C++17)
            const QStringList textos = textosDeTabla(ficheros, idioma);
            ASSERT_FALSE(textos.isEmpty()) << tabla;
            QString larga = textos.first(), corta = textos.first();
            for (const QString &t : textos) {
                if (t.size() > larga.size()) larga = t;
                if (t.size() < corta.size()) corta = t;
            }
            for (const QString &texto : {larga, corta}) {
                onNextModal<QMessageBox>([&](QMessageBox &m) { anotar(nombreTabla, idioma, m); });
                platform::QtMessageBoxes().show(
                    {texto, QString(), platform::Icon::Question, platform::Buttons::YesNo, 1, {}});
            }
        }
    }
    // The choosers of the person screens: street types, provinces, countries.
    for (const char *idioma : {"C", "E"})
        for (int i = 0; i < 3; ++i) {
            QWidget pantalla;
            QString codigo, descripcion;
            onNextModal<screens::F_LISTA>([&](screens::F_LISTA &f) {
                anotar(QStringLiteral("F_LISTA (%1)").arg(F::ListaPersona(i)->strLista), idioma, f);
            });
            F::booDesplegarLista(&pantalla, QStringLiteral("F_DECLARANTE"), QStringLiteral("DECLARANTE"),
                                 *F::ListaPersona(i), QString::fromLatin1(idioma), codigo, descripcion);
        }
    // The filing-service question, with the program's own texts.
    QTemporaryDir carpeta;
    for (const char *idioma : {"C", "E"}) {
        const QString es = QString::fromLatin1(idioma);
        F::F_TELZORA t;
        QTimer::singleShot(0, &t, [&] {
            anotar(QStringLiteral("F_TELZORA"), idioma, t);
            t.close();
        });
        const auto mensaje = [&](int n) {
            return corvane::VarGlobal::objGestorMensajes->strMensaje(QStringLiteral("TZR"), n, es);
        };
        t.booConectarTelzora(es, mensaje(3), mensaje(2), mensaje(1), carpeta.filePath(QStringLiteral("Corvane.INI")));
    }
    // The internet filing file's dialog, naming a file deep in a home folder.
    for (const char *idioma : {"C", "E"}) {
        F::F_IMPRESORA impresora;
        impresora.strIdioma = QString::fromLatin1(idioma);
        impresora.booImpresion = false;
        impresora.setStrValorParametro(
            QStringLiteral("FIN"), QStringLiteral("/home/usuario2/Documents/Corvane/Internet/2005A00IA2012345.036"));
        impresora.show();
        QApplication::processEvents();
        anotar(QStringLiteral("F_IMPRESORA (internet)"), idioma, impresora);
    }
    // The wait window of the start-up, with its longest status text.
    {
        screens::F_INICIO inicio;
        inicio.strCaption = QStringLiteral("Orbeldia");
        inicio.strAplicacion = corvane::Corva_MAIN::kTituloAplicacion + QStringLiteral("\r\n\r\n") +
                               corvane::Corva_MAIN::kSubtituloAplicacion + QStringLiteral("\r\n");
        inicio.strEjercicio = corvane::Corva_MAIN::kEjercicio;
        inicio.show();
        inicio.setStrMensaje(QStringLiteral("Cargando el gestor de conexiones SQL"));
        anotar(QStringLiteral("F_INICIO"), "C", inicio);
    }
    // The backup's content report, over this program's databases, of a
    // backup named as the user names it, in a folder deep in a home.
    const QString copia = carpeta.filePath(QStringLiteral("home/usuario2/Documents/Corvane/Segurtasun kopia EU.QRT"));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(copia).path()));
    QFile(copia).open(QIODevice::WriteOnly);
    for (const char *idioma : {"C", "E"}) {
        backup::F_INFORME_CS informe;
        informe.strBDE = QDir(corvane::VarGlobal::strCarpetaTrabajo).filePath(corvane::Corva_MAIN::kBDEscritura);
        informe.strBDL = QDir(corvane::VarGlobal::strCarpetaPrograma()).filePath(corvane::Corva_MAIN::kBDLectura);
        informe.strConfiguracion = carpeta.filePath(QStringLiteral("Corvane.INI"));
        informe.strRutaCs = copia;
        informe.strIdioma = QString::fromLatin1(idioma);
        informe.colConsultas = core::Coleccion::create();
        informe.colConsultas->Add(QStringLiteral("RESUMEN_DECLARANTES"), QStringLiteral("RESUMEN_DECLARANTES"));
        informe.show();
        QApplication::processEvents();
        anotar(QStringLiteral("F_INFORME_CS"), idioma, informe);
    }
    fallos.removeDuplicates();
    EXPECT_TRUE(fallos.isEmpty()) << fallos.size() << " faults:\n" << fallos.join(u'\n').toStdString();
}

}  // namespace

namespace {

// The highest contrast between a drawn pixel inside the widget's frame (the
// left two thirds: no arrow of a list) and its ground: that of its text's
// strokes against the box.
double contrasteDibujado(QWidget &w, const QColor &fondo) {
    const QImage imagen = w.grab().toImage();
    const QRect dentro = QRect(QPoint(0, 0), imagen.size()).adjusted(4, 4, -4, -4);
    double mayor = 1;
    for (int y = dentro.top(); y <= dentro.bottom(); ++y)
        for (int x = dentro.left(); x <= dentro.left() + dentro.width() * 2 / 3; ++x)
            mayor = qMax(mayor, medida::contraste(imagen.pixelColor(x, y), fondo));
    return mayor;
}

}  // namespace

TEST(Deshabilitados, ADisabledBoxsTextIsDrawnLegiblyOnItsGround) {
    AspectoPrograma aspecto;
    QWidget ventana;
    ventana.resize(400, 200);
    // As the screen manager disables a box: no longer enabled, on yellow.
    auto *caja = new screens::ctlTextBox(&ventana);
    caja->setGeometry(10, 10, 150, 21);
    caja->setText(QStringLiteral("12345678Z"));
    caja->setEnabled(false);
    const QColor amarillo(screens::clsGestorPantallas::kColorDeshabilitadoR,
                          screens::clsGestorPantallas::kColorDeshabilitadoG,
                          screens::clsGestorPantallas::kColorDeshabilitadoB);
    caja->setLngBackColor(amarillo);
    auto *lista = new QComboBox(&ventana);
    lista->setGeometry(10, 40, 150, 21);
    lista->addItem(QStringLiteral("ORGANO JUDICIAL"));
    lista->setEnabled(false);
    auto *linea = new QLineEdit(QStringLiteral("ACTIVIDAD"), &ventana);
    linea->setGeometry(10, 70, 150, 21);
    linea->setEnabled(false);
    auto *rotulo = new QLabel(QStringLiteral("Organoa"), &ventana);
    rotulo->setGeometry(10, 100, 150, 21);
    rotulo->setEnabled(false);
    ventana.show();
    QApplication::processEvents();

    const struct {
        QWidget *w;
        QColor fondo;
    } casos[] = {{caja, amarillo},
                 {lista, lista->palette().color(QPalette::Disabled, QPalette::Button)},
                 {linea, linea->palette().color(QPalette::Disabled, QPalette::Base)},
                 {rotulo, rotulo->palette().color(QPalette::Disabled, QPalette::Window)}};
    for (const auto &c : casos) {
        EXPECT_GE(contrasteDibujado(*c.w, c.fondo), 4.5) << medida::describir(c.w).toStdString();
        EXPECT_TRUE(medida::faltaContraste(c.w).isEmpty()) << medida::faltaContraste(c.w).toStdString();
    }
}
