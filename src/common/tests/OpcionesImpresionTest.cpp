/*
 * Checks how the print options, held as pairs of key and value, react to a key they do not have
 * and how they travel to and from the settings file. GrabarINI stores them and CargarINI brings
 * them back, also into an object with a different set of keys. The stored entries are read
 * separately through strLeerINI, so the file is checked apart from the class. Message boxes are
 * recorded, which lets the tests count them and compare their texts.
 */
#include "common/OpcionesImpresion.h"

#include "common/B_Utilidades_Comun.h"
#include "testing/RecordingMessageBoxes.h"
#include "platform/Folders.h"
#include "platform/SystemErrors.h"
#include "testing/ScopedFreshUser.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>

using common::OpcionesImpresion;
namespace ini = common::OpcionesImpresionINI;

namespace {
// Keys and starting values are matched by position, so both lists must keep the same length and
// order; here INT and ADM start at 1 and the others empty.
OpcionesImpresion opcionesDeBiblioteca() {
    return OpcionesImpresion({"LOC", "FEC", "IMP", "INT", "ADM"}, {QString(), QString(), QString(), "1", "1"});
}
// The text <nada> marks an entry that was not found, so that it cannot pass for one stored empty.
QString leido(const QString &entrada) {
    return common::B_Utilidades_Comun::strLeerINI(ini::kCarpeta, ini::kFichero, ini::kSeccion, entrada,
                                                  QStringLiteral("<nada>"));
}
}  // namespace

TEST(OpcionesImpresion, AKeyNotHeldShowsItsBoxAndStoresNothing) {
    testing_support::ScopedRecordingBoxes boxes;
    OpcionesImpresion opciones = opcionesDeBiblioteca();
    opciones.setStrValor("CAL", "Gerente");
    ASSERT_EQ(boxes->count(), 1);
    EXPECT_EQ(boxes->last().text, "Intentaba insertar una Clave CAL incorrecta");
    EXPECT_EQ(boxes->last().title, "Let Parametro");
    // The refused value was not kept: reading the key gives an empty text and a second box with a
    // title of its own.
    EXPECT_EQ(opciones.strValor("CAL"), QString());
    ASSERT_EQ(boxes->count(), 2);
    EXPECT_EQ(boxes->last().text, "No existe la clave: CAL");
    EXPECT_EQ(boxes->last().title, "Get Parametros");
    EXPECT_EQ(opciones.strValor("INT"), "1");
    EXPECT_EQ(boxes->count(), 2);
}

TEST(OpcionesImpresion, RemembersPlaceCopiesAndPrinterButNotTheDate) {
    testing_support::ScopedFreshUser usuario;
    testing_support::ScopedRecordingBoxes boxes;
    OpcionesImpresion nuevas = opcionesDeBiblioteca();
    nuevas.setStrValor("LOC", "x");
    nuevas.setStrValor("INT", "7");
    // Nothing has been saved yet, so loading discards the x and the 7 set above and leaves the
    // same values the object was built with.
    nuevas.CargarINI();
    EXPECT_EQ(nuevas.strValor("LOC"), QString());
    EXPECT_EQ(nuevas.strValor("INT"), "1");
    EXPECT_EQ(nuevas.strValor("ADM"), "1");

    OpcionesImpresion opciones = opcionesDeBiblioteca();
    opciones.setStrValor("LOC", "BILBO");
    opciones.setStrValor("FEC", "01/02/2003");
    opciones.setStrValor("IMP", "PDF");
    opciones.setStrValor("INT", "2");
    opciones.setStrValor("ADM", "0");
    opciones.GrabarINI();
    EXPECT_EQ(leido(ini::kLocalidad), "BILBO");
    EXPECT_EQ(leido(ini::kInteresado), "2");
    EXPECT_EQ(leido(ini::kAdministracion), "0");
    EXPECT_EQ(leido(ini::kImpresora), "PDF");

    // The main program's dialog, with keys of its own, reads the same entries.
    OpcionesImpresion principal({"LOC", "FEC", "CAL", "INT", "ADM", "IMP", "FIN"},
                                {QString(), QString(), "Gerente", "1", "1", QString(), "/f.txt"});
    // FEC was set before saving and still comes back empty, while CAL keeps its own value because
    // the load does not touch it.
    principal.CargarINI();
    EXPECT_EQ(principal.strValor("LOC"), "BILBO");
    EXPECT_EQ(principal.strValor("INT"), "2");
    EXPECT_EQ(principal.strValor("ADM"), "0");
    EXPECT_EQ(principal.strValor("IMP"), "PDF");
    EXPECT_EQ(principal.strValor("FEC"), QString());
    EXPECT_EQ(principal.strValor("CAL"), "Gerente");
    EXPECT_EQ(boxes->count(), 0);
}

// Options the system refuses to keep are told with the reason, and the
// dialog stays open (its "Aceptar" answers false).
TEST(OpcionesImpresion, OptionsThatCannotBeKeptAreToldAndTheDialogStays) {
    testing_support::ScopedFreshUser usuario;
    testing_support::ScopedRecordingBoxes boxes;
    QTemporaryDir dir;
    // The settings folder is a file: nothing can be written below it.
    const QString noCarpeta = dir.filePath("fichero");
    {
        // The inner block closes the file before its path is put to use as a folder.
        QFile f(noCarpeta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    platform::setWindowsFolder(noCarpeta);
    OpcionesImpresion opciones = opcionesDeBiblioteca();
    opciones.setStrValor("LOC", "BILBO");
    EXPECT_FALSE(opciones.booAceptar([] {}, [] { return true; }));
    // Without this reset the second attempt below would fail as well. Both attempts pass the same
    // callbacks, so the folder alone explains their different answers.
    platform::setWindowsFolder(QString());
    ASSERT_EQ(boxes->count(), 1) << "told once for the four entries";
    EXPECT_TRUE(boxes->last().text.contains(platform::systemErrorText(ENOTDIR, "C")))
        << boxes->last().text.toStdString();
    EXPECT_TRUE(boxes->last().text.contains(noCarpeta)) << boxes->last().text.toStdString();
    // Kept where it can be: the dialog closes.
    EXPECT_TRUE(opciones.booAceptar([] {}, [] { return true; }));
    EXPECT_EQ(leido(ini::kLocalidad), "BILBO");
}
