// The build's generator of the activity tariff (tools/GenerarTarifa.cpp),
// run on small published lists and files of ours: what it writes, and that
// it refuses a row left out, made up or too long for its fields.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The six digits expected in the output are the section, then the code without its point, then
// zeros on the right: 01 gives 101000, 011 gives 101100 and 506.0 gives 150600. The list is built
// so that codes collide: 5 and 50 both give 150000, 506 and 506.0 both give 150600, and the deeper
// level is the one that keeps the row.
const QString kPublicada = QStringLiteral(
    "seccion\ttipo\tcodigo\ttitulo\n"
    "1\tdivision\t0\tGANADERÍA INDEPENDIENTE\n"
    "1\tagrupacion\t01\tExplotación de ganado bovino\n"
    "1\tgrupo\t011\tExplotación extensiva de ganado bovino\n"
    "1\tdivision\t5\tCONSTRUCCIÓN\n"
    "1\tagrupacion\t50\tConstrucción\n"
    "1\tgrupo\t506\tServicios auxiliares de la construcción y dragado\n"
    "1\tepigrafe\t506.0\tInstalación de andamios, cimbras, encofrados, etc., incluso para usos distintos de la "
    "construcción\n");

// An empty TXT_CAS or TXT_EUS means that the short title is the long one in capitals. The long
// Spanish title has no column here because it comes from the published list.
const QString kCabecera = QStringLiteral(
    "seccion\tcodigo\tTXT_CAS\tTXT_EUS\tTXT_EUS_EXT\tIVA_SIM\tIVA_AGR\tREN_MOD\tIVA_COM_MIN\tEXENTO_IVA\n");
const QString kAgrupacion01 = QStringLiteral("1\t01\t\t\tBehi-aziendaren ustiapena\t1\t1\t0\t0\t0\n");
const QString kGrupo011 = QStringLiteral("1\t011\t\t\tBehi-aziendaren ustiapen estentsiboa\t1\t1\t0\t0\t0\n");
const QString kAgrupacion50 = QStringLiteral("1\t50\t\t\tEraikuntza\t0\t0\t0\t0\t0\n");
// The long titles of this heading do not fit in 40 characters (the Basque one has 47), so this row
// has to bring short titles of its own.
const QString kEpigrafe5060 = QStringLiteral(
    "1\t506.0\tANDAMIOS, CIMBRAS Y ENCOFRADOS\tALDAMIOAK ETA ENKOFRATUAK\t"
    "Aldamioak, zinbriak eta enkofratuak instalatzea\t0\t0\t0\t0\t0\n");

// Gives the generator its length limit. One shorter field is enough to lower it, as the last run
// of the refusals shows with 30.
const QString kObjetos = QStringLiteral(
    "OBJETO\tORDEN\tCAMPO\tLON_EXT\tLON_SAL\n"
    "DECLARACION\t1\tEPI_DES\t40\t40\n"
    "DECLARACION\t2\tACT_PPAL_DES\t40\t40\n"
    "ACTIVIDAD\t1\tAE_DES\t40\t40\n");

struct GenerarTarifa : ::testing::Test {
    QTemporaryDir dir;
    // Writes the text as UTF-8 and returns the full path. The file is closed when f goes out of
    // scope, before the caller can hand the path to the generator.
    QString escribir(const QString &nombre, const QString &texto) {
        QFile f(dir.filePath(nombre));
        f.open(QIODevice::WriteOnly);
        f.write(texto.toUtf8());
        return f.fileName();
    }
    // Exit code, standard error and the rows written.
    struct Resultado {
        int codigo;
        QString error;
        QStringList filas;
    };
    Resultado generar(const QString &propias, const QString &objetos = kObjetos) {
        // The runs of one test share the folder, so an output left by an earlier run would be
        // taken for the result of a refused one.
        QFile::remove(dir.filePath(QStringLiteral("out.tsv")));
        QProcess p;
        // The argument list is built before the program starts, so the three inputs exist by then.
        // Their order is fixed: published list, our rows, object table, output path.
        p.start(QStringLiteral(CV_GENERAR_TARIFA_TOOL),
                {escribir(QStringLiteral("publicada.tsv"), kPublicada), escribir(QStringLiteral("propia.tsv"), propias),
                 escribir(QStringLiteral("OBJETOS.tsv"), objetos), dir.filePath(QStringLiteral("out.tsv"))});
        p.waitForFinished(30000);
        QFile f(dir.filePath(QStringLiteral("out.tsv")));
        QStringList filas;
        // Without an output file the list stays empty, which is how a refusal shows. Skipping
        // empty parts drops the piece after the last newline, so the size counts just the header
        // and the rows.
        if (f.open(QIODevice::ReadOnly)) filas = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError()), filas};
    }
};

TEST_F(GenerarTarifa, WritesEveryCodeOnceWithThePublishedTitleAndOurs) {
    const Resultado r = generar(kCabecera + kAgrupacion01 + kGrupo011 + kAgrupacion50 + kEpigrafe5060);
    ASSERT_EQ(r.codigo, 0) << r.error.toStdString();
    ASSERT_EQ(r.filas.size(), 5) << r.filas.join(u'\n').toStdString();  // header and four rows
    EXPECT_TRUE(r.filas[0].startsWith(QLatin1String("CODIGO\tEPI_PAN\tTXT_CAS\tTXT_EUS\tTXT_CAS_EXT\tTXT_EUS_EXT")));
    // Division 0 has no row (its code is the section's); agrupación 50 holds
    // 150000 over division 5 and heading 506.0 holds 150600 over group 506.
    EXPECT_EQ(r.filas[1], QStringLiteral("101000\t\tEXPLOTACIÓN DE GANADO BOVINO\tBEHI-AZIENDAREN USTIAPENA\t"
                                         "Explotación de ganado bovino\tBehi-aziendaren ustiapena\t1\t1\t0\t0\t0\t0"));
    EXPECT_TRUE(r.filas[2].startsWith(QLatin1String("101100\t")));
    EXPECT_TRUE(r.filas[3].startsWith(QStringLiteral("150000\t\tCONSTRUCCIÓN\tERAIKUNTZA\tConstrucción\t")));
    // Sections 0 to 5 run from CODIGO to TXT_EUS_EXT; the flags of this row are left out of the
    // comparison.
    EXPECT_EQ(r.filas[4].section(u'\t', 0, 5),
              QStringLiteral("150600\t\tANDAMIOS, CIMBRAS Y ENCOFRADOS\tALDAMIOAK ETA ENKOFRATUAK"
                             "\tInstalación de andamios, cimbras, encofrados, etc., incluso para usos distintos de la "
                             "construcción\tAldamioak, zinbriak eta enkofratuak instalatzea"));
}

TEST_F(GenerarTarifa, RefusesWhatIsLeftOutMadeUpOrDoesNotFit) {
    const QString todas = kAgrupacion01 + kGrupo011 + kAgrupacion50 + kEpigrafe5060;
    // motivo is a piece of the message expected on standard error. The codes 5, 506 and 0 are
    // published and still refused, because 50 holds 150000, 506.0 holds 150600 and 100000 is the
    // section's. A Basque title that differs from the Spanish one in capitals alone is refused
    // too.
    struct Caso {
        QString propias;
        const char *motivo;
    } casos[] = {
        {kCabecera + kAgrupacion01 + kGrupo011 + kAgrupacion50, "has no row of ours"},
        {kCabecera + todas + kGrupo011, "twice"},
        {kCabecera + todas + QStringLiteral("1\t012\t\t\tBehiak\t0\t0\t0\t0\t0\n"), "not in the published tariff"},
        {kCabecera + todas + QStringLiteral("1\t5\t\t\tEraikuntza\t0\t0\t0\t0\t0\n"), "held by another level"},
        {kCabecera + todas + QStringLiteral("1\t506\t\t\tLaguntza\t0\t0\t0\t0\t0\n"), "held by another level"},
        {kCabecera + todas + QStringLiteral("1\t0\t\t\tAbeltzaintza\t1\t1\t0\t0\t0\n"), "held by another level"},
        // The published 506.0 is too long for the fields: it needs a short title of ours.
        {kCabecera + kAgrupacion01 + kGrupo011 + kAgrupacion50 +
             QStringLiteral("1\t506.0\t\t\tAldamioak\t0\t0\t0\t0\t0\n"),
         "longer than the 40 characters"},
        {kCabecera + kAgrupacion01 + kGrupo011 + kAgrupacion50 +
             QStringLiteral(
                 "1\t506.0\tANDAMIOS\tALDAMIOAK, ZINBRIAK, ENKOFRATUAK ETA ANTZEKOAK\tAldamioak\t0\t0\t0\t0\t0\n"),
         "longer than the 40 characters"},
        {kCabecera + kAgrupacion01 + kGrupo011 + kAgrupacion50 +
             QStringLiteral("1\t506.0\tANDAMIOS «Y CIMBRAS»\t\tAldamioak\t0\t0\t0\t0\t0\n"),
         "do not take"},
        {kCabecera + kAgrupacion01 + kGrupo011 + QStringLiteral("1\t50\t\t\t\t0\t0\t0\t0\t0\n") + kEpigrafe5060,
         "no Basque title"},
        {kCabecera + kAgrupacion01 + kGrupo011 + QStringLiteral("1\t50\t\t\tCONSTRUCCIÓN\t0\t0\t0\t0\t0\n") +
             kEpigrafe5060,
         "the Spanish one"},
        {kCabecera + kAgrupacion01 + kGrupo011 + QStringLiteral("1\t50\t\t\tEraikuntza\t0\t0\t2\t0\t0\n") +
             kEpigrafe5060,
         "not 0 or 1"},
        {kCabecera + kAgrupacion01 + kGrupo011 + QStringLiteral("1\t50\t\t\tEraikuntza\t0\t0\t0\t0\n") + kEpigrafe5060,
         "columns"},
        {QStringLiteral("seccion\tcodigo\n") + todas, "header"},
    };
    for (const Caso &c : casos) {
        const Resultado r = generar(c.propias);
        // EXPECT and not ASSERT, so that one failing case does not hide the ones after it.
        EXPECT_EQ(r.codigo, 1) << c.motivo;
        EXPECT_TRUE(r.error.contains(QLatin1String(c.motivo))) << c.motivo << ": " << r.error.toStdString();
        EXPECT_TRUE(r.filas.isEmpty()) << c.motivo << ": nothing is written";
    }
    // The fields' length comes from the object table: at 30 the 31 characters
    // of "ANDAMIOS, CIMBRAS Y ENCOFRADOS" no longer fit.
    QString objetos = kObjetos;
    // Only LON_EXT of AE_DES changes; the other fields stay at 40. Group 011 has no short title of
    // ours, so it takes the 38 characters of "Explotación extensiva de ganado bovino", which fit
    // in 40 and not in 30.
    objetos.replace(QStringLiteral("AE_DES\t40\t40"), QStringLiteral("AE_DES\t30\t40"));
    const Resultado r = generar(kCabecera + todas, objetos);
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.error.contains(QLatin1String("longer than the 30 characters"))) << r.error.toStdString();
}

}  // namespace
