// The managers against the reference database the build installs, so that
// the columns they read and the installed tables agree.
#include "messages/clsGestorErrores.h"
#include "messages/clsGestorMensajes.h"
#include "testing/RecordingMessageBoxes.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace messages;
using testing_support::ScopedRecordingBoxes;

namespace {

QString referenciaInstalada() {
    // Climbs two levels from the directory of the test binary into programa and only builds the
    // path; nothing here looks at the disk, so each test checks that the file exists.
    return QFileInfo(QStringLiteral(CORVANE_TEST_BINARY_DIR "/../../programa/CorvaR05.MDB")).absoluteFilePath();
}

}  // namespace

TEST(ReferenciaInstalada, ElGestorDeMensajesCargaElGrupoCON) {
    // A build without the staged database skips the test instead of failing it, and GTEST_SKIP
    // leaves the test body at once.
    if (!QFileInfo::exists(referenciaInstalada())) GTEST_SKIP() << "no staged reference database";
    ScopedRecordingBoxes boxes;
    clsGestorMensajes gestor;
    ASSERT_TRUE(gestor.booInicializar(referenciaInstalada(), "CON", "CON").toBool());
    EXPECT_GT(gestor.tablaGlobal().lngCantidadTextos(), 0);
    EXPECT_FALSE(gestor.strMensaje("CON", 1, "E").isEmpty());
    // Loading and reading should both pass without a message, so even a single recorded box fails
    // the test.
    EXPECT_EQ(boxes->count(), 0);
}

TEST(ReferenciaInstalada, ElGestorDeErroresCargaSusTresTablas) {
    if (!QFileInfo::exists(referenciaInstalada())) GTEST_SKIP() << "no staged reference database";
    ScopedRecordingBoxes boxes;
    auto gestor = clsGestorErrores::create();
    // The three table names and the database path are members to be set, so the test assigns them
    // before it calls booInicializar.
    gestor->strTablaErrores = "LISTA_ERRORES";
    gestor->strTablaMaestroObjetos = "MAESTRO_OBJETOS";
    gestor->strTablaObjetos = "OBJETOS";
    gestor->strBDL = referenciaInstalada();
    EXPECT_TRUE(gestor->booInicializar());
    EXPECT_EQ(boxes->count(), 0);
    EXPECT_GT(gestor->colObjetos->Count(), 0);
}
