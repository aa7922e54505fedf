// Loading record format files: grouping, positions, refused files, and the
// save and reload round trip.

#include "FilesTestSupport.h"
#include "testing/RecordingMessageBoxes.h"

#include <gtest/gtest.h>

using core::Coleccion;
using files::ClsCampo;
using files::ClsFormato;
using files::clsProcesadorFicheros;
using files::clsTabla;

namespace {

// Writes small definition files, loads them through clsProcesadorFicheros and checks the formats
// that result. Accepted files are judged by the start positions, row lengths and record lengths
// worked out during the load, which posiciones condenses into one line of text. Refused files are
// judged by the last message box and by the processor having no file to save afterwards. The
// saving tests go the other way, from loaded formats back to a file, and compare both the reloaded
// fields and the bytes written.
ClsFormato::Ptr formato(clsProcesadorFicheros &p, const QString &nombre) {
    return p.colFormatos().Item(nombre).as<ClsFormato>();
}

// "NAME@start" for every plain field and "NAME@start/rowlength" for every
// table field, in item order.
QString posiciones(const ClsFormato &f) {
    QStringList out;
    for (const core::Variant &v : f.colCampos()) {
        // An item of a format is either a field or a table; the cast that succeeds tells which.
        if (const auto c = v.as<ClsCampo>()) {
            // A plain field has no rows, so its start is asked with row 0; fields of a table are
            // asked with row 1, the start of the first row.
            out << c->strNombreCampo() + u'@' + QString::number(c->lngPosicionInicial(0));
        } else if (const auto t = v.as<clsTabla>()) {
            for (const core::Variant &w : t->colCampos()) {
                const auto tc = w.as<ClsCampo>();
                out << t->strNombre() + u'.' + tc->strNombreCampo() + u'@' +
                           QString::number(tc->lngPosicionInicial(1)) + u'/' + QString::number(tc->lngLongitudFila());
            }
        }
    }
    return out.join(u' ');
}

}  // namespace

TEST(Loader, FixtureFormatsAndPositions) {
    testing_support::ScopedRecordingBoxes boxes;
    clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(files_test::fixturePath()));
    EXPECT_EQ(boxes->count(), 0);
    QStringList nombres;
    // Formats are numbered from 1.
    for (int16_t i = 1; i <= p.colFormatos().Count(); ++i) nombres << p.strNombreFormato(i).toString();
    EXPECT_EQ(nombres.join(u','), "R01,R02,INI,DEC,FIR");
    // A number past the last of the five formats gives an empty name.
    EXPECT_TRUE(p.strNombreFormato(9).isEmpty());

    // Asked for in small letters on purpose: format names are found whatever their case.
    const auto r01 = formato(p, QStringLiteral("r01"));
    EXPECT_EQ(posiciones(*r01), "TIPO_REG@1 NIF@4 RAZON@13 IMPORTE@33 NUMERO@45 MARCA@54");
    EXPECT_EQ(r01->lnglongitud(), 54);
    EXPECT_EQ(r01->colCampos().Item(QStringLiteral("RAZON")).as<ClsCampo>()->strCampoDescripcion(), "Razón social");
    const auto r02 = formato(p, QStringLiteral("R02"));
    // The table starts at 8 and has 3 rows of 17 characters, so FINAL starts at 8 + 3 * 17 = 59.
    // CUOTA starts 9 after NIF, at 17, in each row.
    EXPECT_EQ(posiciones(*r02), "TIPO_REG@1 ORDEN@4 SOCIOS.NIF@8/17 SOCIOS.CUOTA@17/17 FINAL@59");
    EXPECT_EQ(r02->lnglongitud(), 60);
    EXPECT_TRUE(r02->booTieneTabla());
    EXPECT_FALSE(r01->booTieneTabla());
    EXPECT_EQ(p.lngNumFilasTabla(QStringLiteral("R02"), QStringLiteral("SOCIOS")), 3);
    EXPECT_EQ(p.lngLongitudCampo(QStringLiteral("R02"), QStringLiteral("SOCIOS"), QStringLiteral("CUOTA")), 8);
    // This is the declared length, not the room taken: NUMERO runs from 45 to 53, nine characters,
    // but answers 5.
    EXPECT_EQ(p.lngLongitudCampo(QStringLiteral("R01"), QString(), QStringLiteral("NUMERO")), 5);
    // The counter is not the place in the format: IMPORTE is the fourth field and its counter is
    // 3.
    EXPECT_EQ(p.lngContadorCampo(QStringLiteral("R01"), QStringLiteral("IMPORTE")), 3);
}

TEST(Loader, TablePositionRules) {
    // Fields of real lengths 3 and 5, a table of 2 fields (2 and 4) and 3 rows.
    testing_support::ScopedRecordingBoxes boxes;
    files_test::Folder dir;
    clsProcesadorFicheros p;
    // The table line gives name, rows and number of fields, and the next two field lines belong to
    // the table; E comes after them and is a plain field again. Its format name "x " still means
    // X, as case and outer blanks do not count.
    ASSERT_TRUE(p.booFormatos_Cargar(dir.write(QStringLiteral("a.txt"),
                                               "X|1|A|TXT|3\r\nX|2|B|NE+|1\r\nX|TAB|T|3|2\r\nX|3|C|TXT|2\r\n"
                                               "X|4|D|TXT|4\r\nx |5|E|TXT|1\r\n")));
    const auto f = formato(p, QStringLiteral("X"));
    // B is declared 1 long but takes 5, so the table starts at 4 + 5 = 9. A row is 2 + 4 = 6 long,
    // and three rows put E at 9 + 18 = 27.
    EXPECT_EQ(posiciones(*f), "A@1 B@4 T.C@9/6 T.D@11/6 E@27");
    EXPECT_EQ(f->lnglongitud(), 27);
    const auto d = f->colCampos().Item(QStringLiteral("T")).as<clsTabla>()->Item(QStringLiteral("D"));
    // Each further row adds the row length: D starts at 11, then 17, then 23.
    EXPECT_EQ(d->lngPosicionInicial(2), 17);
    EXPECT_EQ(d->lngPosicionInicial(3), 23);

    // A table of 3 rows whose fields are 2, 5 and 1 long, starting at 10.
    ASSERT_TRUE(p.booFormatos_Cargar(dir.write(QStringLiteral("b.txt"),
                                               "Y|1|A|TXT|9\r\nY|TAB|T|3|3\r\nY|2|F1|TXT|2\r\nY|3|F2|TXT|5\r\n"
                                               "Y|4|F3|TXT|1\r\nY|5|NEXT|TXT|1\r\n")));
    const auto y = formato(p, QStringLiteral("Y"));
    EXPECT_EQ(posiciones(*y), "A@1 T.F1@10/8 T.F2@12/8 T.F3@17/8 NEXT@34");
    // Row 3 lies two rows of 8 after the first: 12 + 16 = 28.
    EXPECT_EQ(
        y->colCampos().Item(QStringLiteral("T")).as<clsTabla>()->Item(QStringLiteral("F2"))->lngPosicionInicial(3), 28);

    // A table of 0 rows takes no characters; blank rows written back as 0.
    ASSERT_TRUE(p.booFormatos_Cargar(dir.write(
        QStringLiteral("c.txt"), "Z|1|A|TXT|2\r\nZ|TAB|T||1\r\n|comment|\r\nZ|2|F|TXT|4\r\nZ|3|B|TXT|1\r\n")));
    // The empty rows column counts as 0. F still gets a start and a row length, but B starts at 3
    // as well because the table adds nothing. The comment line has an empty first column and is
    // skipped without using up the field the table waits for.
    EXPECT_EQ(posiciones(*formato(p, QStringLiteral("Z"))), "A@1 T.F@3/4 B@3");
    EXPECT_EQ(boxes->count(), 0);
}

TEST(Loader, BlankAndEmptyFilesLoadNoFormat) {
    testing_support::ScopedRecordingBoxes boxes;
    files_test::Folder dir;
    clsProcesadorFicheros p;
    EXPECT_TRUE(p.booFormatos_Cargar(dir.write(QStringLiteral("vacio.txt"), QString())));
    // Lines with a blank first column are passed over, even when other columns are filled, so the
    // load succeeds with no format.
    EXPECT_TRUE(p.booFormatos_Cargar(dir.write(QStringLiteral("blancos.txt"), "   \r\n\r\n |x|y\r\n")));
    EXPECT_EQ(p.colFormatos().Count(), 0);
    EXPECT_EQ(boxes->count(), 0);
}

// Each row is a small file with one reason to be refused. A format's lines must stand together, so
// A may not return after B. A table must receive all its announced fields before another table,
// another format or the end. Names of fields and tables may not repeat within their format or
// table, and "X" and "x" are the same name.
TEST(Loader, RefusedFiles) {
    struct Case {
        const char *what;
        // Limits are met from just outside where they are known: 32768 is one more than a 16-bit
        // signed length can hold. In the last row 2000000000 rows of 9 characters would need
        // 18000000000 positions, beyond a 32-bit number.
        const char *text;
        // The title differs between the check made in mid-file and the one made at the end, so
        // each row states it letter for letter.
        const char *title;
        const char *message;  // start of the last box's text
    } cases[] = {
        {"format name again", "A|1|X|TXT|1\r\nB|1|X|TXT|1\r\nA|2|Y|TXT|1\r\n", "Error del Formato",
         "Ya hay un formato con el mismo código"},
        {"new format while a table expects fields", "A|TAB|T|2|2\r\nA|1|X|TXT|1\r\nB|1|X|TXT|1\r\n",
         "Preocesador Ficheros", "La tablaTno ha sido cargado correctamente"},
        {"end while a table expects fields", "A|TAB|T|2|2\r\nA|1|X|TXT|1\r\n", "Procesador Ficheros",
         "La tablaTno ha sido cargado correctamente"},
        {"table line while a table expects fields", "A|TAB|T|2|2\r\nA|1|X|TXT|1\r\nA|TAB|U|2|1\r\nA|2|Y|TXT|1\r\n",
         "Preocesador Ficheros", "La tablaTno ha sido cargado correctamente"},
        {"zero row length", "A|TAB|T|2|1\r\nA|1|X|TXT|0\r\n", "Establecer posiciones iniciales",
         "La longitud de la fila no puede ser 0 en un campo de una tabla."},
        {"too few columns", "A|1|X|TXT\r\n", "Carga Formatos", "La línea 1 del fichero"},
        {"length not a number", "A|1|X|TXT|abc\r\n", "Carga Formatos", "La línea 1 del fichero"},
        {"empty length", "A|1|X|TXT||\r\n", "Carga Formatos", "La línea 1 del fichero"},
        {"negative length", "A|1|X|TXT|-3\r\n", "Carga Formatos", "La línea 1 del fichero"},
        {"length beyond the short range", "A|1|X|TXT|1\r\nA|2|Y|TXT|32768\r\n", "Carga Formatos",
         "La línea 2 del fichero"},
        {"table without fields", "A|TAB|T|2|0\r\nA|1|X|TXT|1\r\n", "Carga Formatos", "La línea 1 del fichero"},
        {"table field count not a number", "A|TAB|T|2|x\r\nA|1|X|TXT|1\r\n", "Carga Formatos",
         "La línea 1 del fichero"},
        {"table field count too large", "A|TAB|T|2|1e300\r\nA|1|X|TXT|1\r\n", "Carga Formatos",
         "La línea 1 del fichero"},
        {"rows not a number", "A|1|X|TXT|1\r\nA|TAB|T|dos|1\r\nA|2|Y|TXT|1\r\n", "Carga Formatos",
         "La línea 2 del fichero"},
        {"table without name", "A|TAB||2|1\r\nA|1|X|TXT|1\r\n", "Carga Formatos", "La línea 1 del fichero"},
        {"field name twice", "A|1|X|TXT|1\r\nA|2|x|TXT|1\r\n", "Carga Formatos", "La línea 2 del fichero"},
        {"table field name twice", "A|TAB|T|2|2\r\nA|1|X|TXT|1\r\nA|2|X|TXT|1\r\n", "Carga Formatos",
         "La línea 3 del fichero"},
        {"table name twice", "A|TAB|T|2|1\r\nA|1|X|TXT|1\r\nA|TAB|T|2|1\r\nA|2|Y|TXT|1\r\n", "Carga Formatos",
         "La línea 3 del fichero"},
        {"record too long", "A|TAB|T|2000000|1\r\nA|1|X|TXT|1\r\n", "Carga Formatos", "El formato 'A' describe"},
        {"overflowing position", "A|TAB|T|2000000000|1\r\nA|1|X|TXT|9\r\n", "Longitud Inicial Campo", "Desbordamiento"},
    };
    files_test::Folder dir;
    for (const Case &k : cases) {
        // New boxes and a new processor for each row keep one refusal from showing in the next;
        // f.txt is simply overwritten.
        testing_support::ScopedRecordingBoxes boxes;
        clsProcesadorFicheros p;
        EXPECT_FALSE(p.booFormatos_Cargar(dir.write(QStringLiteral("f.txt"), QString::fromUtf8(k.text)))) << k.what;
        // A refusal may raise more than one box; the rows describe the last.
        ASSERT_GE(boxes->count(), 1) << k.what;
        EXPECT_EQ(boxes->last().title, QString::fromUtf8(k.title)) << k.what;
        EXPECT_TRUE(boxes->last().text.startsWith(QString::fromUtf8(k.message)))
            << k.what << ": " << boxes->last().text.toStdString();
        // Must come after the box checks, because saving without a remembered file raises a box of
        // its own and would replace the last one.
        EXPECT_FALSE(p.booFicheroFor_GuardarCambios()) << "no file is remembered after " << k.what;
    }
}

TEST(Loader, MissingFileAndEmptyName) {
    testing_support::ScopedRecordingBoxes boxes;
    clsProcesadorFicheros p;
    // A good load comes first so that there are formats to lose when the next one fails.
    ASSERT_TRUE(p.booFormatos_Cargar(files_test::fixturePath()));
    EXPECT_FALSE(p.booFormatos_Cargar(QStringLiteral("/no/such/folder/F_ENT.TXT")));
    EXPECT_EQ(boxes->last().title, "Carga Formatos");
    EXPECT_EQ(p.colFormatos().Count(), 0) << "a second load replaces all formats even when it fails";
    EXPECT_FALSE(p.booTratarFicheroFor(QString()));
    EXPECT_EQ(boxes->last().title, "Guardar Cambios");
    EXPECT_EQ(boxes->last().text, "No se pueden abrir el fichero ' ' nombre Vacío");
}

TEST(Loader, SaveAndReloadGiveTheSameFormats) {
    testing_support::ScopedRecordingBoxes boxes;
    files_test::Folder dir;
    clsProcesadorFicheros original;
    ASSERT_TRUE(original.booFormatos_Cargar(files_test::fixturePath()));
    const QString copia = dir.path(QStringLiteral("copia.txt"));
    ASSERT_TRUE(original.booFicheroFor_Guardar(copia));
    clsProcesadorFicheros releido;
    ASSERT_TRUE(releido.booFormatos_Cargar(copia));
    EXPECT_EQ(boxes->count(), 0);
    ASSERT_EQ(releido.colFormatos().Count(), original.colFormatos().Count());

    // One text per field, holding its columns and its start, so that a difference after the reload
    // shows which field changed. The start is asked with row 1 for plain and table fields alike.
    const auto describir = [](const ClsCampo &c) {
        return QStringList{QString::number(c.lngContador()),
                           c.strNombreCampo(),
                           c.strTipoCampo(),
                           QString::number(c.intLongCampo()),
                           c.strCampoCiego(),
                           c.booDefineTipo() ? "S" : "",
                           c.strCampoDescripcion(),
                           c.booObligatorio() ? "S" : "",
                           c.strObjeto(),
                           c.strPropiedad(),
                           c.strTipoVisor(),
                           QString::number(c.lngPosicionInicial(1))}
            .join(u';');
    };
    // Walks formats, items and table fields in order, so a changed order fails the comparison as a
    // changed value does.
    const auto todos = [&](clsProcesadorFicheros &p) {
        QStringList out;
        for (const core::Variant &v : p.colFormatos()) {
            const auto f = v.as<ClsFormato>();
            out << f->strNombre() + QStringLiteral(" len ") + QString::number(f->lnglongitud());
            for (const core::Variant &item : f->colCampos()) {
                if (const auto c = item.as<ClsCampo>()) out << describir(*c);
                if (const auto t = item.as<clsTabla>()) {
                    out << t->strNombre() + QStringLiteral(" rows ") + QString::number(t->lngFilas());
                    for (const core::Variant &w : t->colCampos()) out << describir(*w.as<ClsCampo>());
                }
            }
        }
        return out;
    };
    QStringList esperado = todos(original);
    // The expected side is trimmed, because the reloaded formats cannot have what the file never
    // held.
    esperado.replaceInStrings(QStringLiteral("FILLER,"), QString());  // viewer attributes are not written
    EXPECT_EQ(todos(releido), esperado);

    const QByteArray bytes = dir.read(QStringLiteral("copia.txt"));
    // A line with a single blank stands before the format; its blank first column makes the loader
    // skip it.
    EXPECT_TRUE(bytes.startsWith(" \r\n R01  |  -    | TIPO_REG"));
    // The table name is padded to 32 characters, 6 for SOCIOS and 26 blanks, and then come the
    // rows and the number of fields.
    EXPECT_TRUE(bytes.contains(" R02  | TAB | SOCIOS" + QByteArray(26, ' ') + "|   3 |  2\r\n"));
    EXPECT_TRUE(bytes.contains("Raz\xf3n social")) << "written in the ANSI code page";
}

TEST(Loader, SavingRules) {
    testing_support::ScopedRecordingBoxes boxes;
    files_test::Folder dir;
    clsProcesadorFicheros p;
    EXPECT_FALSE(p.booFicheroFor_GuardarCambios());
    EXPECT_EQ(boxes->last().text, "No se pueden guardar los cambios si no se ha cargado previamente el formato");
    // Without formats the save still succeeds and leaves an empty file.
    ASSERT_TRUE(p.booFormatos_Guardar(dir.path(QStringLiteral("vacio.txt"))));
    EXPECT_TRUE(dir.read(QStringLiteral("vacio.txt")).isEmpty());

    ASSERT_TRUE(p.booAgregarFormato(QStringLiteral("sin")));
    ASSERT_TRUE(p.booFormatos_Guardar(dir.path(QStringLiteral("sin.txt"))));
    // A format without fields leaves only the separator line, so its name is not in the file and
    // the reload finds no format.
    EXPECT_EQ(dir.read(QStringLiteral("sin.txt")), QByteArray(" \r\n"));
    ASSERT_TRUE(p.booFormatos_Cargar(dir.path(QStringLiteral("sin.txt"))));
    EXPECT_EQ(p.colFormatos().Count(), 0);

    const QString malo = dir.write(QStringLiteral("malo.txt"), "A|1|X|XYZ|3\r\n");
    // An unknown field type does not stop the load; it is the save below that refuses it.
    ASSERT_TRUE(p.booFormatos_Cargar(malo));
    // Drops any boxes of the load, so that the last one belongs to the save.
    boxes->clear();
    EXPECT_FALSE(p.booFicheroFor_GuardarCambios());
    EXPECT_EQ(boxes->last().title, "Campo");
    EXPECT_EQ(dir.read(QStringLiteral("malo.txt")), QByteArray("A|1|X|XYZ|3\r\n")) << "nothing is written";
}
