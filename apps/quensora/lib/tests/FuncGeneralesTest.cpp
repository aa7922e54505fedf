// The print module's general procedures, by their worked examples.
#include "files/tests/PruebasQuensora.h"

#include "quensora/lib/FuncGenerales.h"

#include "testing/RecordingMessageBoxes.h"
#include "testing/ScopedFreshUser.h"
#include "platform/IniFile.h"

#include <QDir>

using namespace quensora;

namespace {

// A path is kept whole only while it is shorter than the limit: the 29 characters fit in 30, but a
// limit of 29 already cuts the folder. The cut keeps the root and the name and puts "..." in place
// of the start of the folder, here 3 + 3 + 7 + 1 + 15 = 29. At 20 not even root, dots and name fit
// (3 + 3 + 1 + 15 = 22), so the name stands alone; at 12 the 15-character name is too long as well
// and the limit is filled with "#".
TEST(AbreviarRuta, KeepsTheWholeNameWithinTheLength) {
    const QString ruta = QStringLiteral("C:\\ABCDEFGHIJ\\KLMNOPQRSTU.036");
    ASSERT_EQ(ruta.size(), 29);
    const std::pair<int, QString> casos[] = {{30, ruta},
                                             {29, QStringLiteral("C:\\...DEFGHIJ\\KLMNOPQRSTU.036")},
                                             {20, QStringLiteral("KLMNOPQRSTU.036")},
                                             {12, QString(12, u'#')}};
    for (const auto &[longitud, esperado] : casos) {
        SCOPED_TRACE(longitud);
        EXPECT_EQ(KMG_FOR::strAbreviarRuta(ruta, longitud), esperado);
    }
    // With no folder there is nothing to cut, and the 14 characters come back as they are.
    EXPECT_EQ(KMG_FOR::strAbreviarRuta(QStringLiteral("SINCARPETA.036"), 20), QStringLiteral("SINCARPETA.036"));
    // The root here is one character, so the dots replace "home" and 30 characters become exactly
    // 29.
    EXPECT_EQ(KMG_FOR::strAbreviarRuta(QStringLiteral("/home/ABCDEFGH/KLMNOPQRSTU.036"), 29),
              QStringLiteral("/.../ABCDEFGH/KLMNOPQRSTU.036"));
}

// Points in folder names do not count, as "/tmp/x.y/SINPUNTO" shows. A name without a point comes
// back whole rather than empty, so a caller cannot take a non-empty result as proof of an
// extension; a point at the very end gives the empty text. Blanks around the path are dropped.
TEST(ExtraerExtension, TakesTheTextAfterTheLastPointOfTheName) {
    const std::pair<const char *, const char *> casos[] = {{"C:\\DAT\\2005A00I12345678.036", "036"},
                                                           {"/tmp/x.y/2005A00I12345678.037", "037"},
                                                           {"/tmp/x.y/SINPUNTO", "SINPUNTO"},
                                                           {"C:\\DAT\\ACABA.", ""},
                                                           {"  /tmp/a.036  ", "036"}};
    for (const auto &[ruta, extension] : casos)
        EXPECT_EQ(KMG_FIC::strExtraerExtension(QString::fromLatin1(ruta)), QString::fromLatin1(extension)) << ruta;
}

// A revision of 0 is left out with its point, the flag prints as 1 for true and 2 for false, and a
// blank edition takes its hyphen away with it.
TEST(Version, MajorMinorRevisionModeAndEdition) {
    EXPECT_EQ(FuncionesBasicas::strVersion(false, QStringLiteral("2005"), 1, 2, 0), QStringLiteral("V1.2 2-2005"));
    EXPECT_EQ(FuncionesBasicas::strVersion(true, QStringLiteral("2005"), 1, 2, 3), QStringLiteral("V1.2.3 1-2005"));
    EXPECT_EQ(FuncionesBasicas::strVersion(false, QStringLiteral("  "), 1, 2, 0), QStringLiteral("V1.2 2"));
}

TEST(ConvertirValorFIC, AmountsOfBoxRecordsAreInHundredths) {
    testing_support::ScopedRecordingBoxes boxes;
    EXPECT_EQ(FuncGenerales::strConvertirValorFIC(QStringLiteral("P00IM"), QStringLiteral("05")),
              QStringLiteral(".05"));
    // The record name is compared without regard to case or outer blanks, and the leading zeros of
    // the amount survive: 0012345 becomes 00123.45.
    EXPECT_EQ(FuncGenerales::strConvertirValorFIC(QStringLiteral("p00im "), QStringLiteral("0012345")),
              QStringLiteral("00123.45"));
    EXPECT_EQ(FuncGenerales::strConvertirValorFIC(QStringLiteral("P00TX"), QStringLiteral("12345")),
              QStringLiteral("12345"));
    // This must be checked before the next call, which raises a box of its own.
    EXPECT_TRUE(boxes->boxes().isEmpty());
    // One digit cannot be split into units and hundredths, so the text comes back unchanged and
    // one message box reports it.
    EXPECT_EQ(FuncGenerales::strConvertirValorFIC(QStringLiteral("P00IM"), QStringLiteral("5")), QStringLiteral("5"));
    ASSERT_EQ(boxes->boxes().size(), 1);
    EXPECT_EQ(boxes->boxes()[0].title, QStringLiteral("Convertir valor FIC"));
}

// The mark must be exactly one letter in either case. Blanks are not trimmed, so " S" yields no
// companion, unlike booFIC_MEM_Boolean, which accepts " S ".
TEST(CompaneraSiNo, OnlyAYesOrANoNamesACompanion) {
    const std::pair<const char *, const char *> casos[] = {{"S", "GRAN_EMP_SI"},
                                                           {"s", "GRAN_EMP_SI"},
                                                           {"N", "GRAN_EMP_NO"},
                                                           {"n", "GRAN_EMP_NO"},
                                                           {"", ""},
                                                           {"X", ""},
                                                           {"SI", ""},
                                                           {" S", ""}};
    for (const auto &[marca, companera] : casos)
        EXPECT_EQ(FuncGenerales::strCompaneraSiNo(QStringLiteral("GRAN_EMP"), QString::fromLatin1(marca)),
                  QString::fromLatin1(companera))
            << '"' << marca << '"';
}

// Five digits are the minimum, not the exact length, since seven pass too. The argument is
// rewritten only on success: "A-12345" loses its letter and hyphen, while "12.34", with four
// digits, keeps its point.
TEST(EpigrafeNumerico, KeepsOnlyTheDigitsOfAFiveDigitCode) {
    const std::tuple<const char *, bool, const char *> casos[] = {
        {"12.34", false, "12.34"}, {"A-12345", true, "12345"}, {"0123456", true, "0123456"}, {"1234", false, "1234"}};
    for (const auto &[codigo, bien, queda] : casos) {
        QString c = QString::fromLatin1(codigo);
        EXPECT_EQ(FuncGenerales::booEpigrafeNumerico(c), bien) << codigo;
        EXPECT_EQ(c, QString::fromLatin1(queda)) << codigo;
    }
}

TEST(Conversiones, FileTextToTypedValues) {
    for (const char *si : {"x", " S ", "X"})
        EXPECT_TRUE(FuncConversionYColecciones::booFIC_MEM_Boolean(QString::fromLatin1(si)));
    for (const char *no : {"N", "", "SI"})
        EXPECT_FALSE(FuncConversionYColecciones::booFIC_MEM_Boolean(QString::fromLatin1(no)));
    EXPECT_EQ(FuncConversionYColecciones::lngFIC_MEM_Long(QStringLiteral("00042")), 42);
    EXPECT_EQ(FuncConversionYColecciones::lngFIC_MEM_Long(QStringLiteral("abc")), 0);
    EXPECT_EQ(FuncConversionYColecciones::strFIC_MEM_String(QStringLiteral("  a b  ")), QStringLiteral("a b"));
}

// An empty folder name is how the function says that the copies are off.
TEST(Depuracion, OffByDefault) { EXPECT_TRUE(FuncGenerales::strCarpetaDepuracion().isEmpty()); }

// The switch [DEPURACION] COPIAS of the user's QUENSORA.INI: on for "S"
// only, letter case and blanks around it aside.
TEST(Depuracion, TheSwitchIsOnOnlyForS) {
    const struct {
        const char *valor;  // nullptr: no entry at all
        bool activa;
    } casos[] = {{nullptr, false}, {"N", false}, {"S", true}, {" s ", true}, {"SI", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor ? c.valor : "(absent)");
        // Built inside the loop so that the entry written for one case is gone before the next,
        // above all for the case that needs no entry at all. It has to precede the calls to
        // settingsFolder().
        testing_support::ScopedFreshUser usuario;
        const QString ini = platform::settingsFolder() + QStringLiteral("/QUENSORA.INI");
        ASSERT_TRUE(QDir().mkpath(platform::settingsFolder()));
        if (c.valor) {
            ASSERT_TRUE(platform::writeIniString(ini, QStringLiteral("DEPURACION"), QStringLiteral("COPIAS"),
                                                 QString::fromLatin1(c.valor)));
        }
        const QString carpeta = FuncGenerales::strCarpetaDepuracion();
        EXPECT_EQ(!carpeta.isEmpty(), c.activa);
        // The copies go under the user's fresh folders, never elsewhere.
        if (c.activa) {
            EXPECT_TRUE(carpeta.startsWith(usuario.home())) << carpeta.toStdString();
        }
    }
}

}  // namespace
