// Code-list completion, error texts, the attached-document openers and the
// online-service question, over the built reference database's lists.

#include "corvane/lib/Corva_MAIN_Dialogos.h"

#include "ProgramaPrueba.h"
#include "platform/Desktop.h"

#include <QUrl>
#include <gtest/gtest.h>

namespace {

using namespace corvane::Corva_MAIN;
namespace G = corvane::VarGlobal;

class Dialogos : public ::testing::Test {
protected:
    // The version, the service question and the URL opener are set for the whole process and would
    // carry over into the next test. Some installed lambdas hold references to locals of a test,
    // so one left behind could reach dead variables. The destructor runs even when an ASSERT has
    // cut the test short.
    ~Dialogos() override {
        setVersionPrograma({});
        InstalarPreguntaServicio({});
        platform::setUrlOpener(nullptr);
    }
    corvane_test::ProgramaPrueba p;
};

// booBuscarCampo rewrites the text in place and returns whether the search could be made, not
// whether it found something: zzz matches no province and still gives true, with the text in upper
// case.
TEST_F(Dialogos, CompletesATypedTextFromTheList) {
    struct Caso {
        const char *texto;
        const char *lista;
        const char *idioma;
        const char *resultado;
        bool ok;
    };
    // The two false rows fail at different points. The lower-case idioma c is refused before the
    // text is touched, so " bar" keeps its space; the unknown list is noticed after trimming and
    // upper-casing, which leaves BAR. The blank text returns before the list name matters, so
    // NO_HAY gives true there.
    const Caso casos[] = {
        {"  bar ", "PROVINCIAS", "C", "BARCELONA", true},
        {"bal", "PROVINCIAS", "E", "BALEARIAK", true},
        {"al", "PROVINCIAS", "C", "ÁLAVA", true},  // the first in list order, whatever its accent
        // Text boxes refuse accented vowels: what is typed finds the
        // description that carries them.
        {"alava", "PROVINCIAS", "C", "ÁLAVA", true},
        {"AVILA", "PROVINCIAS", "C", "ÁVILA", true},
        {"leon", "PROVINCIAS", "C", "LEÓN", true},
        {"MALAGA", "PROVINCIAS", "C", "MÁLAGA", true},
        {"afganistan", "PAISES", "C", "AFGANISTÁN", true},
        {"aland", "PAISES", "E", "ÅLAND UHARTEAK", true},
        {"araba", "PROVINCIAS", "E", "ARABA", true},
        // Ñ is a letter of its own, not an N with an accent.
        {"a coruna", "PROVINCIAS", "C", "A CORUNA", true},
        {"a coruña", "PROVINCIAS", "E", "A CORUÑA", true},
        {"zzz", "PROVINCIAS", "C", "ZZZ", true},
        {"   ", "NO_HAY", "C", "", true},  // an empty box searches nothing
        {" bar", "PROVINCIAS", "c", " bar", false},
        {" bar", "NO_HAY", "C", "BAR", false},
    };
    for (const Caso &c : casos) {
        QString texto = QString::fromUtf8(c.texto);
        EXPECT_EQ(booBuscarCampo(texto, c.lista, c.idioma), c.ok) << c.texto;
        EXPECT_EQ(texto, QString::fromUtf8(c.resultado)) << c.texto;
    }
    // One box for each of the two rows that return false; zzz, which merely finds nothing, adds
    // none. The ASSERT also keeps last() from being asked of an empty list.
    ASSERT_EQ(p.boxes->count(), 2);
    EXPECT_EQ(p.boxes->last().title, "booBuscarCampo");
}

TEST_F(Dialogos, ErrorTextsByCode) {
    EXPECT_EQ(strMensajeListaErrores("1", "C"), "Dato obligatorio sin rellenar");
    EXPECT_EQ(strMensajeListaErrores("1", "E"), "Derrigorrezko datua bete gabe");
    EXPECT_EQ(strMensajeListaErrores("77777", "C"), "");
    EXPECT_EQ(p.boxes->last().title, "Mensaje lista errores");
}

// A document that records what it was given.
class DocumentoGrabado : public DocumentoAdjunto {
public:
    void setStrOrgano(const QString &o) override { organo = o; }
    void setBooVariosModelos(bool v) override { varios = v; }
    void setColConceptos(const core::ColeccionPtr &c) override { conceptos = c; }
    void Mostrar(const QString &i, const QString &m, bool pr) override {
        idioma = i;
        modelo = m;
        prueba = pr;
        // Counted, not flagged, so that an opener showing the document twice fails as well as one
        // that never shows it.
        ++mostrado;
    }
    QString organo, idioma, modelo;
    bool varios = false, prueba = false;
    core::ColeccionPtr conceptos;
    int mostrado = 0;
};

TEST_F(Dialogos, DocumentOpenersPassModel036AndTheTestFlag) {
    G::strOrgano = "Hacienda";
    // A created collection differs from the null one a new DocumentoGrabado starts with, so an
    // opener that skipped setColConceptos would be caught below.
    G::colConceptos = core::Coleccion::create();
    struct Caso {
        int16_t revision;
        bool prueba;
    };
    // The revision decides the test flag: 1.2.0 gives false and 1.2.1 gives true.
    for (const Caso &c : {Caso{0, false}, Caso{1, true}}) {
        setVersionPrograma({1, 2, c.revision});
        for (auto abrir : {AbrirRectificacion, AbrirRequerimiento, AbrirRecurso}) {
            // A fresh document for each opener: mostrado starts at 0 and no value left by the
            // previous opener can satisfy the checks.
            DocumentoGrabado d;
            abrir("E", d);
            EXPECT_EQ(d.mostrado, 1);
            EXPECT_EQ(d.modelo, "036");
            EXPECT_EQ(d.idioma, "E");
            EXPECT_EQ(d.prueba, c.prueba);
            EXPECT_TRUE(d.varios);
            EXPECT_EQ(d.organo, "Hacienda");
            EXPECT_EQ(d.conceptos, G::colConceptos);
        }
    }
}

TEST_F(Dialogos, VersionText) {
    setVersionPrograma({1, 2, 0});
    EXPECT_EQ(strVersion(), "1.2");
    setVersionPrograma({1, 2, 3});
    EXPECT_EQ(strVersion(), "1.2.3");
}

TEST_F(Dialogos, BackupTagNamesTheProgramAndItsYear) {
    EXPECT_LE(kClaveCopiaSeguridad.size(), 40);
    EXPECT_EQ(kClaveCopiaSeguridad, kClaveCopiaSeguridad.trimmed());
    EXPECT_TRUE(kClaveCopiaSeguridad.contains("2005"));
    EXPECT_TRUE(kClaveCopiaSeguridad.contains("Corvane"));
}

TEST_F(Dialogos, TheOnlineServiceIsAskedWithItsMessages) {
    EXPECT_FALSE(booPreguntarTelzora("C")) << "no prompt installed";
    QStringList recibido;
    InstalarPreguntaServicio(
        [&](const QString &i, const QString &q, const QString &c, const QString &a, const QString &ini) {
            recibido = {i, q, c, a, ini};
            return true;
        });
    EXPECT_TRUE(booPreguntarTelzora("E"));
    ASSERT_EQ(recibido.size(), 5);
    EXPECT_EQ(recibido[1], "Telzora orrira sartu nahi duzu aitorpena transmititzeko?");
    EXPECT_EQ(recibido[2], "Ez galdetu berriro.");
    EXPECT_TRUE(recibido[4].endsWith("Corvane.INI"));
    // A prompt that throws counts as a no: the exception does not reach the caller and no box is
    // shown.
    InstalarPreguntaServicio([](auto &&...) -> bool { throw std::runtime_error("x"); });
    EXPECT_FALSE(booPreguntarTelzora("C"));
    EXPECT_EQ(p.boxes->count(), 0);
}

TEST_F(Dialogos, OnlyWebAddressesOfTheServiceOpen) {
    QList<QUrl> abiertas;
    // The opener accepts whatever it gets, so a false result below can only come from the check of
    // the address.
    platform::setUrlOpener([&](const QUrl &u) {
        abiertas.append(u);
        return true;
    });
    struct Caso {
        const char *direccion;
        bool abre;
    };
    for (const Caso &c :
         {Caso{"https://telzora.example.org/login", true}, Caso{" HTTP://telzora.example.net ", true},
          Caso{"file:///etc/passwd", false}, Caso{"/etc/passwd", false}, Caso{"javascript:alert(1)", false},
          Caso{"ftp://example.org/x", false}, Caso{"https:///sin-host", false}, Caso{"", false}})
        EXPECT_EQ(booAbrirDireccionServicio(c.direccion), c.abre) << c.direccion;
    // Two accepted rows, two calls: the refused addresses never got as far as the opener.
    EXPECT_EQ(abiertas.size(), 2);
}

}  // namespace

namespace {

// With the language, what could not be opened is told in it, with the
// address: a computer without a browser, an address that is not one.
TEST_F(Dialogos, TheServicePageThatCannotOpenIsToldInTheLanguage) {
    auto &cajas = p.boxes;
    platform::setUrlOpener([](const QUrl &) { return false; });
    for (const char *idioma : {"C", "E"}) {
        SCOPED_TRACE(idioma);
        const auto texto = [&](int n) { return G::objGestorMensajes->strMensaje("PAN", n, idioma); };
        cajas->clear();
        EXPECT_FALSE(booAbrirDireccionServicio(" https://telzora.example.org/entrada ", idioma));
        ASSERT_EQ(cajas->count(), 1);
        EXPECT_EQ(cajas->last().text, texto(kMsgSinNavegadorServicio) + "\nhttps://telzora.example.org/entrada");
        EXPECT_EQ(cajas->last().title, "Telzora");
        cajas->clear();
        // Without a scheme the address is not valid, so the other message is expected, although
        // the opener would have refused it too.
        EXPECT_FALSE(booAbrirDireccionServicio("telzora.example.org", idioma));
        ASSERT_EQ(cajas->count(), 1);
        EXPECT_EQ(cajas->last().text, texto(kMsgDireccionServicioNoValida) + "\ntelzora.example.org");
        // The expected texts come from the same message store as the boxes, so an empty message
        // would match itself; these two checks rule that out.
        EXPECT_FALSE(texto(kMsgSinNavegadorServicio).isEmpty());
        EXPECT_FALSE(texto(kMsgDireccionServicioNoValida).isEmpty());
    }
    // Without a language (a caller that tells on its own), nothing is shown.
    cajas->clear();
    EXPECT_FALSE(booAbrirDireccionServicio("https://telzora.example.org"));
    EXPECT_EQ(cajas->count(), 0);
    platform::setUrlOpener(nullptr);
}

}  // namespace
