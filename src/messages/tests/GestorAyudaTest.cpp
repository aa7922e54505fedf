/*
 * Tests the opening of help pages: a topic and a language letter become a page name such as
 * Decreto_C.HTML in a folder, and the desktop is asked to open it. The fixture writes real pages
 * in a temporary folder, a recorder takes the place of the desktop's opener, and the message boxes
 * are recorded too. Each launch is judged by comparing what was opened with what was shown. The
 * recorder must exist before the launch, and a table of cases covers the ordinary results while
 * single tests cover folder, permission and desktop failures.
 */
#include "messages/clsGestorAyuda.h"
#include "platform/Desktop.h"
#include "testing/RecordingMessageBoxes.h"
#include "testing/UnprivilegedRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using messages::clsGestorAyuda;
using testing_support::ScopedRecordingBoxes;

namespace {

// Records what the launcher asks the desktop to open, for one test.
class AbridorGrabador {
public:
    // The lambda keeps a pointer to this object, so the recorder must stay where it was built
    // while installed. A false respuesta plays a desktop that cannot open the page; the URL is
    // recorded either way.
    explicit AbridorGrabador(bool respuesta = true) {
        platform::setUrlOpener([this, respuesta](const QUrl &url) {
            abiertas.push_back(url);
            return respuesta;
        });
    }
    // Without this, a later launch would call a lambda whose recorder is gone. It sets null, not
    // the previous opener, so two recorders must not overlap.
    ~AbridorGrabador() { platform::setUrlOpener(nullptr); }
    std::vector<QUrl> abiertas;
};

class CarpetaAyuda : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(raiz.isValid());
        ASSERT_TRUE(QDir(raiz.path()).mkdir("_html"));
        carpeta = raiz.path() + "/_html";
        crear(carpeta + "/Decreto_C.HTML");
        crear(carpeta + "/Decreto_E.HTML");
        crear(carpeta + "/Decreto_X.HTML");
        // It has to exist: a topic or language that climbed out of the folder would then open it,
        // and the expected "File not found" shows that none does.
        crear(raiz.path() + "/Fuera_C.HTML");  // outside the help folder
    }
    // A failed ASSERT_TRUE returns from this function only; SetUp carries on, with the failure
    // recorded.
    static void crear(const QString &ruta) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
    }
    QTemporaryDir raiz;
    QString carpeta;
};

}  // namespace

// One launch and its outcome. Each row of the table fills either paginaAbierta or cuadro, and
// leaves the other empty.
struct CasoAyuda {
    const char *nombre;
    const char *tema;
    const char *idioma;
    const char *marcador;
    const char *paginaAbierta;  // relative to the help folder; empty when nothing opens
    const char *fragmento;
    const char *cuadro;  // the plain box shown, empty for none
};
// googletest finds this by its name and prints the case's name in failures instead of its raw
// bytes.
void PrintTo(const CasoAyuda &c, std::ostream *os) { *os << c.nombre; }

// The parameter interface is added apart because CarpetaAyuda already brings ::testing::Test;
// TestWithParam would bring it a second time.
class AbrirAyuda : public CarpetaAyuda, public ::testing::WithParamInterface<CasoAyuda> {};

TEST_P(AbrirAyuda, AbreLaPaginaDeLaCarpetaOMuestraElFallo) {
    const CasoAyuda &c = GetParam();
    ScopedRecordingBoxes boxes;
    AbridorGrabador abridor;
    clsGestorAyuda ayuda;
    // The answer is empty on success and on failure alike, so only the recorded URLs and boxes
    // tell them apart.
    EXPECT_TRUE(ayuda.Ayuda(carpeta, c.tema, c.idioma, c.marcador).isEmpty());
    if (*c.paginaAbierta) {
        ASSERT_EQ(abridor.abiertas.size(), 1u);
        const QUrl &url = abridor.abiertas.front();
        EXPECT_EQ(url.toLocalFile(), QDir(carpeta).absoluteFilePath(c.paginaAbierta));
        EXPECT_EQ(url.fragment(), QString::fromUtf8(c.fragmento));
        // An empty fragment() is not enough: a URL ending in a bare "#" also has one. A blank
        // marker must leave no fragment at all.
        EXPECT_EQ(url.hasFragment(), *c.fragmento != 0);
    } else {
        EXPECT_TRUE(abridor.abiertas.empty());
    }
    if (*c.cuadro) {
        ASSERT_EQ(boxes->count(), 1);
        EXPECT_EQ(boxes->last().text, c.cuadro);
        EXPECT_EQ(boxes->last().title, "");
        EXPECT_EQ(boxes->last().icon, platform::Icon::None);
    } else {
        EXPECT_EQ(boxes->count(), 0);
    }
}

// The two climbing cases are built to hit a real page if names were simply joined. Topic
// "../Fuera" with "C" would give _html/../Fuera_C.HTML, and language "C/../../Fuera_C" would give
// _html/Decreto_C/../../Fuera_C.HTML; both lead to the page beside the help folder.
INSTANTIATE_TEST_SUITE_P(
    Casos, AbrirAyuda,
    ::testing::Values(CasoAyuda{"SinMarcador", "Decreto", "E", "", "Decreto_E.HTML", "", ""},
                      CasoAyuda{"MarcadorEnBlancoEsSinMarcador", "Decreto", "C", "   ", "Decreto_C.HTML", "", ""},
                      CasoAyuda{"ConMarcador", "Decreto", "C", "articulo5", "Decreto_C.HTML", "articulo5", ""},
                      CasoAyuda{"IdiomaDesconocidoSinCambios", "Decreto", "X", "", "Decreto_X.HTML", "", ""},
                      CasoAyuda{"PaginaQueFalta", "Normativa", "C", "", "", "", "File not found"},
                      CasoAyuda{"PaginaQueFaltaConMarcador", "Normativa", "E", "inicio", "", "", "File not found"},
                      // Path parts of a topic are dropped: the page stays in the help folder.
                      CasoAyuda{"TemaQueSaleDeLaCarpeta", "../Fuera", "C", "", "", "", "File not found"},
                      CasoAyuda{"TemaConRutaAbsoluta", "/etc/passwd#", "C", "", "", "", "File not found"},
                      CasoAyuda{"IdiomaConRuta", "Decreto", "C/../../Fuera_C", "", "", "", "File not found"}),
    [](const auto &info) { return std::string(info.param.nombre); });

// A missing folder has its own text, distinct from the "File not found" of a missing page in a
// folder that exists.
TEST_F(CarpetaAyuda, UnaCarpetaQueNoExisteDaPathNotFound) {
    ScopedRecordingBoxes boxes;
    AbridorGrabador abridor;
    clsGestorAyuda().Ayuda(carpeta + "/no_existe", "Decreto", "C");
    EXPECT_TRUE(abridor.abiertas.empty());
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "Path not found");
}

TEST_F(CarpetaAyuda, UnaPaginaQueNoSePuedeLeerDaAccessDenied) {
    // Root reads any file: the case runs again as an ordinary user.
    if (testing_support::runningAsRoot()) {
        const testing_support::UnprivilegedRun run = testing_support::runThisTestUnprivileged();
        if (!run.started) GTEST_SKIP() << "could not run as an unprivileged user: " << run.output.toStdString();
        EXPECT_TRUE(run.passed) << run.output.toStdString();
        // Root must not go on: the permission change below would not stop it from reading the
        // page.
        return;
    }
    QFile::setPermissions(carpeta + "/Decreto_C.HTML", QFileDevice::WriteOwner);
    // Makes sure the permission change took effect; on a file system that ignores it the launch
    // would succeed and the failure would mislead.
    ASSERT_FALSE(QFileInfo(carpeta + "/Decreto_C.HTML").isReadable());
    ScopedRecordingBoxes boxes;
    AbridorGrabador abridor;
    clsGestorAyuda().Ayuda(carpeta, "Decreto", "C");
    EXPECT_TRUE(abridor.abiertas.empty());
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "Access denied");
}

// The page exists and is handed over once; the failure comes from the desktop's false answer,
// which becomes the text of code 31.
TEST_F(CarpetaAyuda, SiElEscritorioNoLaAbreNoHayAsociacion) {
    ScopedRecordingBoxes boxes;
    AbridorGrabador abridor(false);
    clsGestorAyuda().Ayuda(carpeta, "Decreto", "C");
    EXPECT_EQ(abridor.abiertas.size(), 1u);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "No association for file extension");
}

// A text in strSinNavegador replaces the one for code 31 and is followed by a line break and the
// page's absolute path, without the "inicio" marker, so the user can open the file by hand.
TEST_F(CarpetaAyuda, SinNavegadorMuestraElMensajePropioConLaRutaDeLaPagina) {
    ScopedRecordingBoxes boxes;
    AbridorGrabador abridor(false);
    clsGestorAyuda ayuda;
    ayuda.strSinNavegador = QString::fromUtf8("No hay ningún programa para abrir páginas web.");
    ayuda.Ayuda(carpeta, "Decreto", "E", "inicio");
    EXPECT_EQ(abridor.abiertas.size(), 1u);
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, QString::fromUtf8("No hay ningún programa para abrir páginas web.\n") +
                                      QFileInfo(carpeta + "/Decreto_E.HTML").absoluteFilePath());
    EXPECT_EQ(boxes->last().title, "");

    // Other failures keep their own texts.
    boxes->clear();
    ayuda.Ayuda(carpeta, "Normativa", "C");
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "File not found");
}

// The folder comes from strRuta instead of an argument. The marker holds a blank, which must come
// back unchanged from the URL's fragment.
TEST_F(CarpetaAyuda, MostrarAyudaUsaLaCarpetaGuardada) {
    ScopedRecordingBoxes boxes;
    AbridorGrabador abridor;
    clsGestorAyuda ayuda;
    ayuda.strRuta = carpeta;
    ayuda.MostrarAyuda("Decreto", "E", "parte 2");
    ASSERT_EQ(abridor.abiertas.size(), 1u);
    EXPECT_EQ(abridor.abiertas.front().toLocalFile(), carpeta + "/Decreto_E.HTML");
    EXPECT_EQ(abridor.abiertas.front().fragment(), "parte 2");
    EXPECT_EQ(boxes->count(), 0);
}

// The separator is added even after an empty folder, and backslashes become slashes.
TEST(GestorAyuda, SinCarpetaLaPaginaEstaEnLaRaiz) {
    EXPECT_EQ(clsGestorAyuda::strNombrePagina("", "Decreto", "C"), "/Decreto_C.HTML");
    EXPECT_EQ(clsGestorAyuda::strNombrePagina("C:\\Corvane\\_html", "Normativa", "E"),
              "C:/Corvane/_html/Normativa_E.HTML");
}

// Code 12 is not among the known ones and falls back to the same text as 0.
TEST(GestorAyuda, TextosDeLosCodigos) {
    const std::pair<int, const char *> casos[] = {{0, "Unknown error"},
                                                  {2, "File not found"},
                                                  {3, "Path not found"},
                                                  {5, "Access denied"},
                                                  {8, "Out of memory"},
                                                  {11, "Invalid EXE file or error in EXE image"},
                                                  {26, "A sharing violation occurred"},
                                                  {27, "Incomplete or invalid file association"},
                                                  {28, "DDE Time out"},
                                                  {29, "DDE transaction failed"},
                                                  {30, "DDE busy"},
                                                  {31, "No association for file extension"},
                                                  {32, "DLL not found"},
                                                  {12, "Unknown error"}};
    for (const auto &[codigo, texto] : casos) EXPECT_EQ(clsGestorAyuda::strTextoError(codigo), texto) << codigo;
}
