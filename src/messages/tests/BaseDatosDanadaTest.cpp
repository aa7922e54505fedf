// Damaged or hostile reference databases: every manager answers with its
// boxes and a failure, never with a crash.
#include "messages/clsGestorErrores.h"
#include "messages/clsGestorMensajes.h"
#include "messages/clsListaErrores.h"
#include "messages/tests/BaseDatosPrueba.h"
#include "testing/RecordingMessageBoxes.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace messages;
using messages_test::BaseDatosPrueba;
using testing_support::ScopedRecordingBoxes;

namespace {

QString ficheroConContenido(const QTemporaryDir &dir, const char *nombre, const QByteArray &contenido) {
    const QString ruta = dir.filePath(QString::fromLatin1(nombre));
    QFile f(ruta);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenido);
    return ruta;
}

QByteArray basura() {
    QByteArray b;
    for (int i = 0; i < 4096; ++i) b.append(static_cast<char>((i * 131 + 7) & 0xFF));
    return b;
}

}  // namespace

// A file that is no database, an empty file and one with a database header
// over garbage.
TEST(BaseDatosDanada, LosGestoresFallanConSusCuadros) {
    QTemporaryDir dir;
    const QString rutas[] = {ficheroConContenido(dir, "BASURA.MDB", basura()),
                             ficheroConContenido(dir, "VACIA.MDB", QByteArray()),
                             ficheroConContenido(dir, "CABECERA.MDB", QByteArray("SQLite format 3\0", 16) + basura())};
    for (const QString &ruta : rutas) {
        SCOPED_TRACE(ruta.toStdString());
        ScopedRecordingBoxes boxes;
        clsGestorMensajes mensajes;
        EXPECT_FALSE(mensajes.booInicializar(ruta, "CON", "CON").toBool());
        EXPECT_EQ(mensajes.strMensaje("PAN", 1, "C"), "");
        EXPECT_GE(boxes->count(), 1);
        boxes->clear();
        auto errores = messages_test::gestorErroresSobre(ruta);
        EXPECT_FALSE(errores->booInicializar());
        EXPECT_GE(boxes->count(), 1);
        EXPECT_EQ(errores->colErrores->Count(), 0);
    }
}

// Rows whose columns are empty (null): the loads fail with their boxes.
TEST(BaseDatosDanada, CamposNulosEnLasTablasDeErrores) {
    BaseDatosPrueba bd(R"SQL(
CREATE TABLE LISTA_ERRORES (CODIGO INTEGER, TXT_CAS TEXT, TXT_EUS TEXT, TIPO TEXT, ORDEN INTEGER);
INSERT INTO LISTA_ERRORES VALUES (101, NULL, NULL, 'GRAVE', 1);
INSERT INTO LISTA_ERRORES VALUES (NULL, NULL, NULL, NULL, 9);
INSERT INTO LISTA_ERRORES VALUES (102, 'x', 'y', NULL, NULL);
CREATE TABLE MAESTRO_OBJETOS (OBJETO TEXT, DES_CAS TEXT, DES_EUS TEXT, ORDEN INTEGER);
INSERT INTO MAESTRO_OBJETOS VALUES ('DECLARANTE', NULL, NULL, 1);
INSERT INTO MAESTRO_OBJETOS VALUES (NULL, NULL, NULL, NULL);
CREATE TABLE OBJETOS (OBJETO TEXT, CAMPO TEXT, DES_CAS TEXT, DES_EUS TEXT, ORDEN INTEGER);
INSERT INTO OBJETOS VALUES ('DECLARANTE', 'NIF', NULL, NULL, 1);
INSERT INTO OBJETOS VALUES ('DECLARANTE', NULL, NULL, NULL, NULL);
)SQL");
    ScopedRecordingBoxes boxes;
    auto gestor = messages_test::gestorErroresSobre(bd.ruta());
    EXPECT_FALSE(gestor->booInicializar());
    // Nulls sort first: the first row of each table cannot be read, so its
    // loader stops adding definitions.
    ASSERT_EQ(boxes->count(), 4);
    for (const auto &b : boxes->boxes()) EXPECT_EQ(b.text, core::VbError(core::errnum::TypeMismatch).description());
    EXPECT_EQ(gestor->colErrores->Count(), 0);
    EXPECT_EQ(gestor->colObjetos->Count(), 0);
    boxes->clear();
    EXPECT_FALSE(gestor->objCrearListaErrores()->booAgregarError(101, "DECLARANTE", 0, "NIF"));
    EXPECT_EQ(boxes->count(), 1);
}

TEST(BaseDatosDanada, CamposNulosYDeOtroTipoEnLosMensajes) {
    BaseDatosPrueba bd(R"SQL(
CREATE TABLE MENSAJES (OBJETO TEXT, CODIGO, TXT_CAS, TXT_EUS);
INSERT INTO MENSAJES VALUES ('CON', 1, 'Aceptar', 'Onartu');
INSERT INTO MENSAJES VALUES ('CON', NULL, 'Sin numero', 'Zenbakirik gabe');
INSERT INTO MENSAJES VALUES ('CON', 'abc', 'Letras', 'Hizkiak');
INSERT INTO MENSAJES VALUES ('CON', 99999999999, 'Enorme', 'Handia');
INSERT INTO MENSAJES VALUES ('CON', 2, x'00FF00', 12.5);
INSERT INTO MENSAJES VALUES ('PAN', 1, NULL, NULL);
INSERT INTO MENSAJES VALUES ('PAN', 2, x'41FF', 7);
INSERT INTO MENSAJES VALUES (NULL, NULL, NULL, NULL);
)SQL");
    ScopedRecordingBoxes boxes;
    clsGestorMensajes gestor;
    // A null number, letters and a number beyond 32 bits each fail their row.
    EXPECT_FALSE(gestor.booInicializar(bd.ruta(), "CON", "CON").toBool());
    EXPECT_GE(boxes->count(), 3);
    EXPECT_EQ(gestor.strMensaje("CON", 1, "E"), "Onartu");
    boxes->clear();
    EXPECT_EQ(gestor.strMensaje("PAN", 1, "C"), "");
    EXPECT_EQ(boxes->count(), 1);
    // Binary and numeric texts are answered as texts of some kind.
    gestor.strMensaje("PAN", 2, "C");
    EXPECT_EQ(gestor.strMensaje("PAN", 2, "E"), "7");
    EXPECT_EQ(gestor.strMensaje("", 0, ""), "");
}
