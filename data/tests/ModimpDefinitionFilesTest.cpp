// The print module's installed definition files, as staged: each loads
// through the print module's services without a single box, the object
// files carry the reference definitions of the shared objects, and their
// generator refuses what would make them drift.

#include "StagedDatabases.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "files/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"
#include "platform/IniFile.h"
#include "printing/ClsGestorErrores.h"
#include "printing/clsGestorMensajes.h"
#include "printing/clsGestorParametros.h"
#include "printing/clsInterfazAlmac.h"
#include "printing/FuncModuloImpresion.h"

#include <QFile>
#include <QHash>
#include <QPixmap>
#include <QSet>
#include <QProcess>

#include <gtest/gtest.h>

using data_test::boxesText;

namespace {

QString modimp(const char *relativo) { return data_test::stagedFile("MODIMP/") + QString::fromUtf8(relativo); }

// A file that cannot be opened reads as empty, so a comparison with expected bytes fails instead
// of stopping the program.
QByteArray contenido(const QString &ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The entries the main program writes, in its order.
void escribirComoElProgramaPrincipal(const QString &ini, bool internet) {
    const QString s = QStringLiteral("Parametros");
    const QList<QPair<QString, QString>> entradas = {
        {QStringLiteral("FICHERODATOS"), QStringLiteral("/tmp/QRTa.tmp")},
        {QStringLiteral("FICHEROERRORES"), QStringLiteral("/tmp/QRTc.tmp")},
        {QStringLiteral("COPIASINTERESADO"), QStringLiteral("0")},
        {QStringLiteral("COPIASADMINISTRACION"), QStringLiteral("2")},
        {QStringLiteral("IMPRESORA"), QStringLiteral("PDF")},
        {QStringLiteral("QRT"), QStringLiteral("S")},
        {QStringLiteral("IDIOMA"), QStringLiteral("E")},
    };
    // A failed ASSERT leaves only this helper, not the test that called it; the test would go on
    // with an incomplete file and fail at its own checks.
    for (const auto &e : entradas) ASSERT_TRUE(platform::writeIniString(ini, s, e.first, e.second));
    // The entry is left out altogether when there is no such file, and the test then expects
    // F_INTERNET to be empty.
    if (internet) {
        ASSERT_TRUE(platform::writeIniString(ini, s, QStringLiteral("FICHEROINTERNET"),
                                             QStringLiteral("/home/u/Internet/2005A00I12345678.036")));
    }
}

TEST(ModimpFiles, TheConfigurationValidatesWhatTheMainProgramWrites) {
    // Both forms of the parameter file are tried, each with its own folder, box recorder and
    // parameter manager, so nothing passes from one to the other.
    for (bool internet : {false, true}) {
        testing_support::ScopedRecordingBoxes boxes;
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("QRTb.tmp"));
        escribirComoElProgramaPrincipal(ini, internet);
        printing::clsGestorParametros gestor;
        // The definitions go in before the values: they tie an entry of the file, such as
        // FICHERODATOS, to the name the module asks for, F_DATOS.
        ASSERT_TRUE(gestor.booCargar_FicConfiguracion(modimp("_PRN/PAR_ENTRADA.TXT"))) << boxesText(*boxes);
        bool aceptado = false;
        ASSERT_TRUE(gestor.booCargar_FicParametros(ini, aceptado)) << boxesText(*boxes);
        QString error;
        EXPECT_TRUE(gestor.booValidarParametros(error)) << error.toStdString();
        EXPECT_EQ(gestor.strParametro(QStringLiteral("F_DATOS")), QStringLiteral("/tmp/QRTa.tmp"));
        EXPECT_EQ(gestor.strParametro(QStringLiteral("F_ERRORES")), QStringLiteral("/tmp/QRTc.tmp"));
        EXPECT_EQ(gestor.lngParametro(QStringLiteral("COP_INT")), 0);  // no copies of one kind is legal
        EXPECT_EQ(gestor.lngParametro(QStringLiteral("COP_ADM")), 2);
        EXPECT_EQ(gestor.strParametro(QStringLiteral("IMPRESORA")), QStringLiteral("PDF"));
        EXPECT_EQ(gestor.strParametro(QStringLiteral("IDIOMA")), QStringLiteral("E"));
        // The helper writes no entry for this one, so the value does not come from the parameter
        // file.
        EXPECT_EQ(gestor.strParametro(QStringLiteral("TIPO_CARACTERES")), QStringLiteral("ANSI"));
        EXPECT_EQ(gestor.strParametro(QStringLiteral("F_INTERNET")),
                  internet ? QStringLiteral("/home/u/Internet/2005A00I12345678.036") : QString());
        EXPECT_TRUE(gestor.BooQrt());
        EXPECT_EQ(boxes->count(), 0) << boxesText(*boxes);
    }
}

TEST(ModimpFiles, WithoutParameterFileTheMandatoryFilesAreAskedFor) {
    testing_support::ScopedRecordingBoxes boxes;
    QTemporaryDir dir;
    printing::clsGestorParametros gestor;
    ASSERT_TRUE(gestor.booCargar_FicConfiguracion(modimp("_PRN/PAR_ENTRADA.TXT")));
    bool aceptado = false;
    // The file was never created. Loading it still succeeds, and the missing values come to light
    // in booValidarParametros.
    ASSERT_TRUE(gestor.booCargar_FicParametros(dir.filePath(QStringLiteral("vacio.ini")), aceptado));
    QString error;
    EXPECT_FALSE(gestor.booValidarParametros(error));
    // The message names the entry as it is written in the file, FICHERODATOS, and not the module's
    // own name F_DATOS.
    EXPECT_EQ(error, QStringLiteral("Error en Fichero de Parámetros. Se espera un valor en la entrada 'FICHERODATOS' "
                                    "de la sección 'Parametros'"));
    // Optional parameters have their defaults even though the validation failed: one copy and
    // language C, against the 0 and E that the main program's file gives in the test above.
    EXPECT_EQ(gestor.strParametro(QStringLiteral("COP_INT")), QStringLiteral("1"));
    EXPECT_EQ(gestor.strParametro(QStringLiteral("IDIOMA")), QStringLiteral("C"));
}

// The print module's own rows of the shared objects, by object and
// property: the 22 columns as the table holds them.
QHash<QString, QStringList> filasPropiasCompartidas(const QStringList &compartidos) {
    QHash<QString, QStringList> filas;
    QFile f(QStringLiteral(CV_MODIMP_OWN_OBJECTS));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> lineas = f.readAll().split('\n');
    // Starts at 1 to pass over the header row.
    for (int i = 1; i < lineas.size(); ++i) {
        QStringList valores = QString::fromUtf8(lineas[i]).remove(u'\r').split(u'\t');
        // Drops the rows of objects that are not shared, and also the empty piece after the last
        // newline, which has one column and not 22.
        if (valores.size() != 22 || !compartidos.contains(valores[0])) continue;
        // Trimmed because the values are compared exactly with those the object manager returns.
        for (QString &v : valores) v = v.trimmed();
        // The key is OBJETO and CAMPO joined by a point, the same form the test builds to look a
        // property up.
        filas.insert(valores[0] + u'.' + valores[2], valores);
    }
    return filas;
}

// Loads the same kind of object manager twice, once from the print module's text files and once
// from the reference database, and compares the shared objects property by property and column by
// column. A difference is accepted only if the module's own table or one of the two fixed rules on
// marks and VAT sectors explains it.
TEST(ModimpFiles, TheObjectFilesHoldTheReferenceDefinitionsOfTheSharedObjects) {
    testing_support::ScopedRecordingBoxes boxes;
    printing::clsInterfazAlmac almacen;
    // Both file names have to be set before the manager loads, since it reads the definitions
    // through this object.
    almacen.strFicheroObjetos(modimp("_OBJ/OBJ_OBJ.TXT"));
    almacen.strFicheroPropiedades(modimp("_OBJ/OBJ_PRO.TXT"));
    objects::clsgestorObjetos modulo;
    ASSERT_TRUE(modulo.booCargarGestorObjetos(almacen)) << boxesText(*boxes);

    database::clsInterfazAlmacDAO36 referencia;
    ASSERT_TRUE(referencia.booConectar(data_test::referencePath(), false, true)) << boxesText(*boxes);
    objects::clsgestorObjetos principal;
    ASSERT_TRUE(principal.booCargarGestorObjetos(referencia)) << boxesText(*boxes);

    const QStringList compartidos = QStringLiteral(CV_MODIMP_SHARED_OBJECTS).split(u',');
    const QHash<QString, QStringList> propias = filasPropiasCompartidas(compartidos);
    // What a row of the print module's own may change of a reference row.
    const QSet<int> cambiables = {6, 8, 10, 14, 16, 18};  // TIPO, VAL_DEF, TAG, TIPO_DATO, TIPO_EXT, TIPO_SAL
    // Counts the own rows met while walking the files. Compared with the size of the table at the
    // end, it reveals a row that never reached them, which the loop alone would not notice.
    int vistas = 0;
    for (const QString &objeto : compartidos) {
        ASSERT_TRUE(modulo.Objetos->Contains(objeto)) << objeto.toStdString();
        const auto propio = modulo.Objetos->Item(objeto).as<objects::clsDefinicionObjeto>();
        const auto ref = principal.Objetos->Item(objeto).as<objects::clsDefinicionObjeto>();
        core::Coleccion a, b;
        propio->ObtenerListaPropiedades(a);
        ref->ObtenerListaPropiedades(b);
        // The reference's properties in its order, then the added ones.
        ASSERT_GE(a.Count(), b.Count()) << objeto.toStdString();
        for (int i = 1; i <= a.Count(); ++i) {
            const QString campo = a.Item(i).toString();
            const auto filaPropia = propio->Propiedades->Item(campo).as<core::Coleccion>();
            const auto itPropia = propias.constFind(objeto + u'.' + campo);
            const bool propiaEnTabla = itPropia != propias.constEnd();
            if (propiaEnTabla) ++vistas;
            // Past the last property of the reference there is nothing to compare with, so the row
            // has to come from the module's own table.
            if (i > b.Count()) {
                ASSERT_TRUE(propiaEnTabla) << objeto.toStdString() << "." << campo.toStdString()
                                           << " is neither the reference's nor the print module's";
                // Columns count from 1 in the collection and from 0 in the table's list, hence c -
                // 1. An added property is expected with an empty VAL_DEF, column 8, whatever the
                // table holds.
                for (int c = 1; c <= 22; ++c)
                    EXPECT_EQ(filaPropia->Item(c).toString(), c == 8 ? QString() : (*itPropia)[c - 1])
                        << objeto.toStdString() << "." << campo.toStdString() << " column " << c;
                continue;
            }
            // The order is part of the comparison: the property at position i must be the same on
            // both sides before their columns are compared.
            ASSERT_EQ(campo, b.Item(i).toString()) << objeto.toStdString();
            const auto filaRef = ref->Propiedades->Item(campo).as<core::Coleccion>();
            // Read from the module's row and not from the reference, so a property that the own
            // table turns into a SI_NO box counts as a mark too.
            const QString tag = filaPropia->Item(10).toString().trimmed();
            const bool marca = tag == QLatin1String("X") || tag == QStringLiteral("¿") || tag == QLatin1String("SI_NO");
            // Column 12 is PARTIDA. An empty or non-numeric text converts to 0, which lies outside
            // 61 to 69.
            const int partida = filaRef->Item(12).toString().toInt();
            const bool sectorIVA = objeto == QLatin1String("DECLARACION") && partida >= 61 && partida <= 69;
            for (int c = 1; c <= 22; ++c) {
                // Marks start empty in the print module; the VAT-sector codes
                // are tagged "A".
                QString esperado =
                    propiaEnTabla && cambiables.contains(c) ? (*itPropia)[c - 1] : filaRef->Item(c).toString();
                // Applied after the own row's value is chosen, so a mark is expected empty even
                // when the own table gives it a VAL_DEF.
                if (marca && c == 8) esperado.clear();
                // Also replaces whatever was chosen before, so neither the reference nor the own
                // table decides the TAG of these properties.
                if (sectorIVA && c == 10) esperado = QStringLiteral("A");
                EXPECT_EQ(filaPropia->Item(c).toString(), esperado)
                    << objeto.toStdString() << "." << campo.toStdString() << " column " << c;
            }
        }
    }
    EXPECT_EQ(vistas, propias.size()) << "every own row of a shared object is in the object files";
    EXPECT_EQ(boxes->count(), 0) << boxesText(*boxes);
}

TEST(ModimpFiles, TheMessageFileLoadsAndEveryMessageHasBothTexts) {
    testing_support::ScopedRecordingBoxes boxes;
    const QString ruta = modimp("_PRN/MENSAJES.TXT");
    const QByteArray bytes = contenido(ruta);
    // Every line has to end in a carriage return and newline, the last one included, and the next
    // check rules out blank lines between messages.
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_FALSE(bytes.contains("\r\n\r\n"));
    printing::clsGestorMensajes mensajes;
    // The file name has to be set before booCargarTabla, which takes no argument.
    mensajes.strFicheroMensajes(ruta);
    ASSERT_TRUE(mensajes.booCargarTabla()) << boxesText(*boxes);
    // Splitting at the newline leaves a carriage return on each line, which trimmed() removes, and
    // an empty last piece, which is skipped.
    for (const QByteArray &linea : bytes.split('\n')) {
        if (linea.isEmpty()) continue;
        const QList<QByteArray> campos = linea.trimmed().split('|');
        // Four fields: the code, the kind and two texts. A bar inside a text would give a fifth
        // and fail here.
        ASSERT_EQ(campos.size(), 4) << linea.toStdString();
        // Each message is asked for by code, kind and language, so a line whose text is missing in
        // one of the two languages is found.
        for (const char *idioma : {"C", "E"})
            EXPECT_FALSE(mensajes
                             .strMensaje(QString::fromLatin1(campos[0]), QString::fromLatin1(campos[1]),
                                         QString::fromLatin1(idioma))
                             .isEmpty())
                << linea.toStdString() << idioma;
    }
    // The start-up and the run loop ask for these.
    for (const char *codigo : {"094", "113", "114", "149", "229"})
        EXPECT_FALSE(
            mensajes.strMensaje(QString::fromLatin1(codigo), QStringLiteral("MEN"), QStringLiteral("C")).isEmpty());
    // The kind is part of the request: these two are looked up as GRV, while the codes above are
    // looked up as MEN.
    for (const char *codigo : {"050", "186"})
        EXPECT_FALSE(
            mensajes.strMensaje(QString::fromLatin1(codigo), QStringLiteral("GRV"), QStringLiteral("C")).isEmpty());
    EXPECT_EQ(boxes->count(), 0) << boxesText(*boxes);
}

TEST(ModimpFiles, TheErrorRecordFitsEveryTypeWhole) {
    testing_support::ScopedRecordingBoxes boxes;
    files::clsProcesadorFicheros procesador;
    ASSERT_TRUE(procesador.booFormatos_Cargar(modimp("_PRN/F_LOG.TXT"))) << boxesText(*boxes);
    // With a single format in the file, a line can be read back without naming its format, as is
    // done below.
    ASSERT_EQ(procesador.colFormatos().Count(), 1);
    // Five characters hold the longest types expected at the end, "GRAVE" and "-----", without
    // cutting them.
    EXPECT_EQ(procesador.lngLongitudCampo(QStringLiteral("ERROR"), QString(), QStringLiteral("TIPO_ERROR")), 5);
    EXPECT_EQ(procesador.lngLongitudCampo(QStringLiteral("ERROR"), QString(), QStringLiteral("DESCRIPCION_ERROR")), 80);
    printing::ClsGestorErrores errores;
    ASSERT_TRUE(errores.booInicializar(modimp("_PRN/F_LOG.TXT")));
    QTemporaryDir dir;
    errores.strFicheroErrores = dir.filePath(QStringLiteral("e.txt"));
    core::Coleccion items;
    // The description has 100 characters and its field 80, so this record also tries a text that
    // is too long; it must not disturb the type read back later.
    errores.booActualizarColeccionErrores(2, QStringLiteral("050"), QStringLiteral("GRV"), QString(100, u'a'),
                                          QStringLiteral("REF0000002"), items);
    ASSERT_TRUE(errores.booGrabarError(*items.Item(1).as<core::Coleccion>()));
    // This call and the one before leave three lines between them, as the types expected at the
    // end show.
    ASSERT_TRUE(errores.booGrabarErrorEjGrave(QStringLiteral("Fallo"), QString()));
    // The main program reads the type back from each line, no format named.
    QStringList tipos;
    // Empty pieces are skipped. The type is trimmed because a short one such as GRV does not fill
    // its five characters.
    for (const QByteArray &linea : contenido(errores.strFicheroErrores).split('\n'))
        if (!linea.trimmed().isEmpty())
            tipos << procesador
                         .strFTO_ExtraerCampo(QString::fromLatin1(linea.trimmed()), QStringLiteral("TIPO_ERROR"),
                                              QString(), 0)
                         .trimmed();
    // The order is that of the lines in the file, so the test also shows that later records are
    // added after earlier ones and do not replace them.
    EXPECT_EQ(tipos, (QStringList{QStringLiteral("GRV"), QStringLiteral("-----"), QStringLiteral("GRAVE")}));
    EXPECT_EQ(boxes->count(), 0) << boxesText(*boxes);
}

TEST(ModimpFiles, TheIconIsAPicture) {
    QPixmap icono;
    EXPECT_TRUE(icono.load(modimp("qrt.ico")));
    // Checks the decoded picture, so a file that merely has the right name does not pass.
    EXPECT_EQ(icono.width(), 32);
}

// ---- the generator of the object files -------------------------------------

const QString kCabecera = QStringLiteral(
    "OBJETO\tORDEN\tCAMPO\tDES_CAS\tDES_EUS\tTIPO\tOBLIGATORIO\tVAL_DEF\tNUM\tTAG\tCONTADOR\tPARTIDA\tSUBPARTIDA\t"
    "TIPO_DATO\tDECIMALES\tTIPO_EXT\tLON_EXT\tTIPO_SAL\tLON_SAL\tADMITE_NEG\tCONTADOR_ALTERNATIVO\tMODALIDAD\n");

// Builds a row of the object table for the generator. The first eleven columns are filled, with
// fixed values for those the tests do not vary (STR, N and a NUM of 5), and the loop adds empty
// ones up to 22. Without a description, the property's name stands in for it.
QString fila(const QString &objeto, int orden, const QString &campo, int contador, const QString &descripcion = {}) {
    QStringList v{objeto,
                  QString::number(orden),
                  campo,
                  descripcion.isEmpty() ? campo : descripcion,
                  campo,
                  QStringLiteral("STR"),
                  QStringLiteral("N"),
                  QString(),
                  QStringLiteral("5"),
                  QString(),
                  QString::number(contador)};
    while (v.size() < 22) v << QString();
    return v.join(u'\t') + u'\n';
}

// The row with one column (0-based) changed.
QString cambiar(QString fila, int columna, const QString &valor) {
    // The newline is taken off first, or it would stay inside the last column. Columns used by the
    // tests are 5 for TIPO, 7 for VAL_DEF, 8 for NUM and 9 for TAG.
    QStringList v = fila.chopped(1).split(u'\t');
    v[columna] = valor;
    return v.join(u'\t') + u'\n';
}

// Runs the generator on a small reference and on the own rows of each test. The output folder is
// shared by the runs of one test, which is why the refusals are judged by exit code and message.
struct Generador : ::testing::Test {
    QTemporaryDir dir;
    QString escribir(const QString &nombre, const QString &texto) {
        QFile f(dir.filePath(nombre));
        f.open(QIODevice::WriteOnly);
        f.write(texto.toUtf8());
        return f.fileName();
    }
    // Exit code and standard error of one run.
    QPair<int, QString> generar(const QString &propios, const QString &compartidos = QStringLiteral("A")) {
        // Y, with ORDEN 2, is written before X, with ORDEN 1, so a generator that copied the rows
        // as they come would fail. B is in the reference but not shared by default; its counter 3
        // is still taken.
        const QString ref =
            escribir(QStringLiteral("ref.tsv"), kCabecera + fila(QStringLiteral("A"), 2, QStringLiteral("Y"), 2) +
                                                    fila(QStringLiteral("A"), 1, QStringLiteral("X"), 1) +
                                                    fila(QStringLiteral("B"), 1, QStringLiteral("Z"), 3));
        QProcess p;
        // The order of the arguments is fixed: reference table, own rows, shared objects separated
        // by commas, output folder.
        p.start(QStringLiteral(CV_MODIMP_OBJECTS_TOOL),
                {ref, escribir(QStringLiteral("propios.tsv"), kCabecera + propios), compartidos, dir.filePath("out")});
        p.waitForFinished(30000);
        return {p.exitCode(), QString::fromLocal8Bit(p.readAllStandardError())};
    }
};

TEST_F(Generador, SharedObjectsFirstThenOwnOnesEachInOrdenOrder) {
    // The own rows are given in reverse ORDEN as well, so the sorting is tried on both sources.
    const auto r = generar(fila(QStringLiteral("OTROS"), 2, QStringLiteral("Q"), 11) +
                           fila(QStringLiteral("OTROS"), 1, QStringLiteral("P"), 10, QStringLiteral("Año")));
    ASSERT_EQ(r.first, 0) << r.second.toStdString();
    // B is absent because it was not named among the shared objects.
    EXPECT_EQ(contenido(dir.filePath("out/OBJ_OBJ.TXT")), QByteArray("A\r\nOTROS\r\n"));
    const QList<QByteArray> lineas = contenido(dir.filePath("out/OBJ_PRO.TXT")).split('\n');
    // Four rows, X, Y, P and Q, plus the empty piece after the last newline.
    ASSERT_EQ(lineas.size(), 5);
    EXPECT_TRUE(lineas[0].startsWith("A|1|X|X|X|STR|N||5||1|"));
    EXPECT_TRUE(lineas[1].startsWith("A|2|Y|"));
    EXPECT_TRUE(lineas[2].startsWith("OTROS|1|P|A\xF1o|"));  // Windows-1252
    EXPECT_TRUE(lineas[3].startsWith("OTROS|2|Q|"));
    EXPECT_TRUE(lineas[3].endsWith("|\r"));
    // 22 columns need 21 bars, so the empty columns at the end have to be written too.
    EXPECT_EQ(lineas[0].count('|'), 21);
}

// The own row of Y is made by three nested changes: TAG becomes SI_NO, TIPO becomes LNG and
// VAL_DEF becomes "_". The first two must reach the output, while the VAL_DEF must come out empty.
TEST_F(Generador, OwnRowsOfASharedObjectAddPropertiesAndChangeHowAValueIsHeld) {
    // A new property of A, and Y held as a yes/no box of whole numbers.
    const auto r = generar(
        fila(QStringLiteral("A"), 7, QStringLiteral("Y_SI"), 20) +
        cambiar(cambiar(cambiar(fila(QStringLiteral("A"), 2, QStringLiteral("Y"), 2), 9, QStringLiteral("SI_NO")), 5,
                        QStringLiteral("LNG")),
                7, QStringLiteral("_")) +
        fila(QStringLiteral("OTROS"), 1, QStringLiteral("P"), 10));
    ASSERT_EQ(r.first, 0) << r.second.toStdString();
    EXPECT_EQ(contenido(dir.filePath("out/OBJ_OBJ.TXT")), QByteArray("A\r\nOTROS\r\n"));
    const QList<QByteArray> lineas = contenido(dir.filePath("out/OBJ_PRO.TXT")).split('\n');
    ASSERT_EQ(lineas.size(), 5);
    // X has no own row, so it must stay exactly as the reference defines it.
    EXPECT_TRUE(lineas[0].startsWith("A|1|X|X|X|STR|N||5||1|"));
    EXPECT_TRUE(lineas[1].startsWith("A|2|Y|Y|Y|LNG|N||5|SI_NO|2|")) << "a yes/no box starts empty";
    // ORDEN 7 puts the added property after X and Y, and still before the objects that belong to
    // the module alone.
    EXPECT_TRUE(lineas[2].startsWith("A|7|Y_SI|"));
    EXPECT_TRUE(lineas[3].startsWith("OTROS|1|P|"));
}

TEST_F(Generador, RefusesWhatWouldDrift) {
    // Names are matched without regard to case: "b" clashes with the reference's B, and "p"
    // repeats P. A counter is refused even if its owner, B, is not shared. An own row of X has to
    // repeat the reference's CONTADOR, NUM and DES_CAS; a 9 in place of its counter 1 is refused.
    struct Caso {
        QString propios;
        QString compartidos;
        const char *motivo;
    } casos[] = {
        {fila(QStringLiteral("OTROS"), 1, QStringLiteral("P"), 3), QStringLiteral("A"), "counter 3"},  // B's counter
        {fila(QStringLiteral("b"), 5, QStringLiteral("W"), 20), QStringLiteral("A"), "defined by the reference"},
        {fila(QStringLiteral("OTROS"), 1, QStringLiteral("P"), 20) +
             fila(QStringLiteral("OTROS"), 1, QStringLiteral("Q"), 21),
         QStringLiteral("A"), "ORDEN repeated"},
        {fila(QStringLiteral("OTROS"), 1, QStringLiteral("P"), 20) +
             fila(QStringLiteral("OTROS"), 2, QStringLiteral("p"), 21),
         QStringLiteral("A"), "property repeated"},
        {fila(QStringLiteral("OTROS"), 1, QStringLiteral("P"), 20, QStringLiteral("a|b")), QStringLiteral("A"),
         "\"|\""},
        {fila(QStringLiteral("OTROS"), 1, QStringLiteral("P"), 20, QStringLiteral("€uro ☃")), QStringLiteral("A"),
         "Windows-1252"},
        {QStringLiteral("OTROS\t1\n"), QStringLiteral("A"), "columns"},
        {QString(), QStringLiteral("A,NINGUNO"), "no such object"},
        // rows of shared objects
        {fila(QStringLiteral("B"), 2, QStringLiteral("W"), 20), QStringLiteral("A"), "not carried"},
        {fila(QStringLiteral("A"), 2, QStringLiteral("W"), 20), QStringLiteral("A"), "ORDEN repeated"},
        {fila(QStringLiteral("A"), 5, QStringLiteral("W"), 3), QStringLiteral("A"), "counter 3"},
        {fila(QStringLiteral("A"), 1, QStringLiteral("X"), 9), QStringLiteral("A"), "CONTADOR differs"},
        {cambiar(fila(QStringLiteral("A"), 1, QStringLiteral("X"), 1), 8, QStringLiteral("6")), QStringLiteral("A"),
         "NUM differs"},
        {fila(QStringLiteral("A"), 1, QStringLiteral("X"), 1, QStringLiteral("Otra")), QStringLiteral("A"),
         "DES_CAS differs"},
        {fila(QStringLiteral("A"), 1, QStringLiteral("X"), 1) + fila(QStringLiteral("A"), 1, QStringLiteral("X"), 1),
         QStringLiteral("A"), "property repeated"},
    };
    // Each case brings its own list of shared objects, because an unknown name in that list, such
    // as NINGUNO, is a reason for refusal even without any own rows.
    for (const Caso &c : casos) {
        const auto r = generar(c.propios, c.compartidos);
        EXPECT_EQ(r.first, 1) << c.motivo;
        EXPECT_TRUE(r.second.contains(QString::fromUtf8(c.motivo))) << c.motivo << ": " << r.second.toStdString();
    }
}

}  // namespace
