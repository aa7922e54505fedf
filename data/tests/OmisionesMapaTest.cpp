// The map's omission tables tell the truth: docs/HACKING.md lists, for each
// recipe, what a left-out step breaks and which test fails. Every row here
// has its case: a data change is made on a scratch copy of the staged
// databases or of the data folder, each test the row names in this binary is
// run on that copy, and it must fail and name what is missing. The question
// left out stands for the recipe's new one: the last yes/no question of the
// form-037 page, found in the data.

#include "CopiaDatos.h"
#include "StagedDatabases.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

using data_test::Db;

namespace {

constexpr const char *kEsteBinario = "cv_data_tests";

// One row of an omission table of the map: what is left out, and the tests
// it names with the binary each is in.
struct FilaMapa {
    QString receta;
    QString omitido;
    QList<std::pair<QString, QString>> pruebas;  // test, binary
};

// The cells of a table line "| a | b |".
QStringList celdas(const QString &linea) {
    QStringList c = linea.trimmed().split(u'|');
    if (c.size() < 3) return {};
    c = c.mid(1, c.size() - 2);
    for (QString &x : c) x = x.trimmed();
    return c;
}

// The tests a cell names: `Suite.Test` (with its instantiation prefix and
// parameter when it has them), each in the next binary named after it.
QList<std::pair<QString, QString>> pruebasDe(const QString &celda) {
    static const QRegularExpression kCodigo(QStringLiteral("`([^`]+)`"));
    static const QRegularExpression kPrueba(QStringLiteral("^(\\w+/)?[A-Z]\\w*\\.[A-Z*][\\w*]*(/[\\w*]+)?$"));
    static const QRegularExpression kBinario(QStringLiteral("^cv_\\w+$"));
    QList<std::pair<QString, QString>> out;
    QStringList pendientes;
    for (auto m = kCodigo.globalMatch(celda); m.hasNext();) {
        const QString codigo = m.next().captured(1);
        if (kPrueba.match(codigo).hasMatch()) {
            pendientes << codigo;
        } else if (kBinario.match(codigo).hasMatch()) {
            for (const QString &p : pendientes) out.append({p, codigo});
            pendientes.clear();
        }
    }
    for (const QString &p : pendientes) out.append({p, QString()});
    return out;
}

// The omission tables of the map's recipes: those whose last column names tests.
QList<FilaMapa> filasDelMapa() {
    QFile f(QStringLiteral(CV_DATA_SOURCE_DIR "/../docs/HACKING.md"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    QList<FilaMapa> out;
    QString seccion, receta;
    bool enTabla = false, tablaDeOmisiones = false;
    QStringList lineas = QString::fromUtf8(f.readAll()).split(u'\n');
    for (int i = 0; i < lineas.size(); ++i) {
        const QString &l = lineas[i];
        if (l.startsWith(QLatin1String("## "))) seccion = l.mid(3);
        if (l.startsWith(QLatin1String("### "))) receta = l.mid(4);
        if (!l.startsWith(u'|')) {
            enTabla = false;
            continue;
        }
        if (!enTabla) {  // the header
            enTabla = true;
            tablaDeOmisiones = seccion == QLatin1String("Recipes") &&
                               celdas(l).value(celdas(l).size() - 1).contains(QLatin1String("test"));
            continue;
        }
        if (l.startsWith(QLatin1String("|---")) || !tablaDeOmisiones) continue;
        const QStringList c = celdas(l);
        out.append({receta, c.first(), pruebasDe(c.last())});
    }
    return out;
}

// The scratch copies a case changes: the staged databases the checks of this
// binary read, and the data folder the generators read.
struct Copia {
    QTemporaryDir carpeta;
    QString programa() const { return carpeta.filePath(QStringLiteral("programa")); }
    QString datos() const { return carpeta.filePath(QStringLiteral("data")); }
    QString referencia() const { return programa() + QStringLiteral("/CorvaR05.MDB"); }
    QString trabajo() const { return programa() + QStringLiteral("/plantillas/CorvaW05.MDB"); }
    bool preparar() {
        if (!carpeta.isValid() || !QDir().mkpath(programa() + QStringLiteral("/plantillas"))) return false;
        for (const QString &db : {QStringLiteral("CorvaR05.MDB"), QStringLiteral("plantillas/CorvaW05.MDB")})
            if (!QFile::copy(data_test::stagedFile(db.toUtf8().constData()), programa() + u'/' + db) ||
                !QFile::setPermissions(programa() + u'/' + db, QFile::ReadOwner | QFile::WriteOwner))
                return false;
        return data_test::copiarCarpeta(QStringLiteral(CV_DATA_SOURCE_DIR), datos());
    }
};

// The question that stands for the recipe's new one.
struct Pregunta {
    QString objeto, propiedad, control;
};

Pregunta ultimaPreguntaSiNoDel037() {
    const auto r = Db(data_test::referencePath())
                       .rows(
                           "SELECT OBJETO, PROPIEDAD, CONTROL || '_' || INDICE FROM INTERFACES_PAN WHERE "
                           "PANTALLA = 'F_DEC_037' AND TIPOCONTROL = 'CUSTOM_SINO' ORDER BY INDICE DESC LIMIT 1");
    return r.isEmpty() ? Pregunta{} : Pregunta{r[0][0], r[0][1], r[0][2]};
}

// Runs one SQL statement on a copy; an empty text when it ran.
QString ejecutar(const QString &ruta, const QString &sql) {
    Db db(ruta, false);
    return db.execute(sql) == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(db.handle()));
}

// Rewrites a file of the data copy; an empty text when the change was made.
QString reescribir(const QString &ruta, const std::function<QString(QString)> &cambio) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("cannot read ") + ruta;
    const QString antes = QString::fromLatin1(f.readAll());
    f.close();
    const QString despues = cambio(antes);
    if (despues == antes) return QStringLiteral("nothing to leave out in ") + ruta;
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return QStringLiteral("cannot write ") + ruta;
    f.write(despues.toLatin1());
    return QString();
}

// How a row's omission is made, and what the failing output must name; a
// row with no change here says why.
struct Caso {
    std::function<QString(Copia &, const Pregunta &)> omitir;  // an empty text when made
    std::function<QString(const Pregunta &)> falta;            // what the failure names
    const char *porQueNoAqui = nullptr;
};

const QMap<QString, Caso> &casos() {
    using P = const Pregunta &;
    static const QMap<QString, Caso> c = {
        {QStringLiteral("a counter or box number used twice"),
         {[](Copia &c, P q) {
              return ejecutar(
                  c.referencia(),
                  QStringLiteral("UPDATE OBJETOS SET (CONTADOR, PARTIDA) = (SELECT CONTADOR, PARTIDA FROM OBJETOS "
                                 "WHERE OBJETO = '%1' AND CAMPO <> '%2' AND CAST(PARTIDA AS INTEGER) <> 0 "
                                 "LIMIT 1) WHERE OBJETO = '%1' AND CAMPO = '%2'")
                      .arg(q.objeto, q.propiedad));
          },
          [](P q) { return q.objeto + u'.' + q.propiedad; }}},
        {QStringLiteral("1"),
         {[](Copia &c, P q) {
              return ejecutar(c.referencia(), QStringLiteral("DELETE FROM OBJETOS WHERE OBJETO = '%1' AND CAMPO = '%2'")
                                                  .arg(q.objeto, q.propiedad));
          },
          [](P q) { return q.objeto + u'|' + q.propiedad; }}},
        {QStringLiteral("2"),
         {nullptr, nullptr, "the print module's object files are built from it, and their tests read the build's own"}},
        {QStringLiteral("3"),
         {[](Copia &c, P q) {
              return ejecutar(c.trabajo(),
                              QStringLiteral("ALTER TABLE DATOS_DECLARACION DROP COLUMN %1").arg(q.propiedad));
          },
          [](P q) { return QStringLiteral("no column DATOS_DECLARACION.") + q.propiedad; }}},
        {QStringLiteral("4"),
         {[](Copia &c, P q) {
              return ejecutar(c.referencia(),
                              QStringLiteral("DELETE FROM INTERFACES_BAS WHERE OBJETO = '%1' AND PROPIEDAD = '%2'")
                                  .arg(q.objeto, q.propiedad));
          },
          [](P q) { return QStringLiteral("F_DEC_037|%1|%2.%3").arg(q.control, q.objeto, q.propiedad); }}},
        {QStringLiteral("5"), {nullptr, nullptr, "its test sets the screen's rows against the form itself"}},
        {QStringLiteral("6"), {nullptr, nullptr, "its tests show the form over the build's own databases"}},
        {QStringLiteral("7"), {nullptr, nullptr, "a change of the form's code, not of the data"}},
        {QStringLiteral("9, the caption"), {nullptr, nullptr, "a change of the script, not of the data"}},
        {QStringLiteral("9, the form-036 place"), {nullptr, nullptr, "a change of the script, which stops without it"}},
        {QStringLiteral("9, not run"),
         {[](Copia &c, P q) {
              // The drawings' field lines of the question's companions, as
              // before the script was run for it.
              return reescribir(c.datos() + QStringLiteral("/modimp/_PRN/DEF_IMP.TXT"), [&](QString t) {
                  return t.remove(QRegularExpression(
                      QStringLiteral("^C@[^\\n]*@%1@%2_(SI|NO)@[^\\n]*\\n").arg(q.objeto, q.propiedad),
                      QRegularExpression::MultilineOption));
              });
          },
          [](P) { return QStringLiteral("data/modimp/_PRN/DEF_IMP.TXT"); }}},
        {QStringLiteral("10"),
         {[](Copia &c, P) {
              // The text table's row count as before the new box.
              return reescribir(c.datos() + QStringLiteral("/modimp/_PRN/F_PDF.TXT"), [](QString t) {
                  static const QRegularExpression kFilas(QStringLiteral("(TABLA_PARTIDAS_STR\\s*\\|\\s*)(\\d+)"));
                  const auto m = kFilas.match(t);
                  return m.hasMatch() ? t.replace(m.capturedStart(2), m.capturedLength(2),
                                                  QString::number(m.captured(2).toInt() - 1))
                                      : t;
              });
          },
          [](P) { return QStringLiteral("data/modimp/_PRN/F_PDF.TXT"); }}},
        {QStringLiteral("main program"),
         {[](Copia &c, P) {
              return ejecutar(c.referencia(),
                              QStringLiteral("UPDATE MENSAJES SET TXT_EUS = '' WHERE OBJETO = 'PAN' AND "
                                             "CODIGO = 23"));
          },
          [](P) { return QStringLiteral("message PAN 23"); }}},
        {QStringLiteral("a validation error"), {nullptr, nullptr, "its test is in cv_validation_tests"}},
        {QStringLiteral("print module"), {nullptr, nullptr, "its test is in cv_quensora_tests"}},
        {QStringLiteral("backup manager"),
         {[](Copia &c, P) {
              return ejecutar(
                  c.referencia(),
                  QStringLiteral("UPDATE COPIASEGURIDAD_MENSAJES SET DES_EUS = '' WHERE CODIGO = 'M_CAPTION'"));
          },
          [](P) { return QStringLiteral("text M_CAPTION"); }}},
        {QStringLiteral("attached-documents library"), {nullptr, nullptr, "its test is in cv_documents_tests"}},
        {QStringLiteral("the libraries below the messages table (`platform`, `database`)"),
         {nullptr, nullptr, "a text in the code, not in the data"}},
    };
    return c;
}

TEST(MapaOmisiones, EveryRowOfTheMapsOmissionTablesHasItsCaseAndEveryCaseItsRow) {
    const QList<FilaMapa> filas = filasDelMapa();
    ASSERT_FALSE(filas.isEmpty()) << "no omission table read from docs/HACKING.md";
    QSet<QString> vistas;
    for (const FilaMapa &f : filas) {
        vistas.insert(f.omitido);
        EXPECT_TRUE(casos().contains(f.omitido)) << "the row \"" << f.omitido.toStdString() << "\" of \""
                                                 << f.receta.toStdString() << "\" has no case in OmisionesMapaTest.cpp";
        EXPECT_TRUE(!f.pruebas.isEmpty() || casos().value(f.omitido).porQueNoAqui)
            << "the row \"" << f.omitido.toStdString() << "\" names no test and its case does not say why";
    }
    for (auto it = casos().constBegin(); it != casos().constEnd(); ++it)
        EXPECT_NE(bool(it->omitir), it->porQueNoAqui != nullptr)
            << "the case \"" << it.key().toStdString() << "\" is a data change or says why it is not run here";
    for (auto it = casos().constBegin(); it != casos().constEnd(); ++it)
        EXPECT_TRUE(vistas.contains(it.key())) << "the case \"" << it.key().toStdString() << "\" has no row in the map";
}

// The failures of one run of this binary on the copies, with its output.
struct Ejecucion {
    int salida = -1;
    QString texto;
};

Ejecucion ejecutarPrueba(const QString &prueba, const Copia &copia) {
    QProcess p;
    auto entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("CV_CARPETA_PROGRAMA"), copia.programa());
    entorno.insert(QStringLiteral("CV_CARPETA_DATOS"), copia.datos());
    p.setProcessEnvironment(entorno);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + prueba});
    if (!p.waitForFinished(240000)) {
        p.kill();
        p.waitForFinished();
        return {-1, QStringLiteral("did not end")};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAll())};
}

TEST(MapaOmisiones, EachDataOmissionFailsTheTestsTheMapNamesForItAndTheyNameWhatIsMissing) {
    const Pregunta pregunta = ultimaPreguntaSiNoDel037();
    ASSERT_FALSE(pregunta.propiedad.isEmpty()) << "no yes/no question on F_DEC_037 in INTERFACES_PAN";
    int ejecutadas = 0;
    for (const FilaMapa &fila : filasDelMapa()) {
        const auto caso = casos().constFind(fila.omitido);
        if (caso == casos().constEnd() || !caso->omitir) continue;
        SCOPED_TRACE(fila.receta.toStdString() + ": " + fila.omitido.toStdString());
        bool aqui = false;
        for (const auto &[prueba, binario] : fila.pruebas) {
            if (binario != QLatin1String(kEsteBinario)) continue;
            aqui = true;
            Copia copia;
            ASSERT_TRUE(copia.preparar()) << "cannot make the scratch copies";
            const QString hecho = caso->omitir(copia, pregunta);
            ASSERT_TRUE(hecho.isEmpty()) << "cannot leave it out: " << hecho.toStdString();
            const Ejecucion e = ejecutarPrueba(prueba, copia);
            ++ejecutadas;
            const bool falla = e.salida != 0 && e.texto.contains(QStringLiteral("[  FAILED  ] ") + prueba);
            EXPECT_TRUE(falla) << prueba.toStdString() << " passes without it:\n" << e.texto.toStdString();
            const QString falta = caso->falta(pregunta);
            const bool nombraLoQueFalta = e.texto.contains(falta);
            EXPECT_TRUE(nombraLoQueFalta)
                << prueba.toStdString() << " fails without naming " << falta.toStdString() << ":\n"
                << e.texto.toStdString();
        }
        EXPECT_TRUE(aqui) << "a data omission whose row names no test of " << kEsteBinario;
    }
    EXPECT_GT(ejecutadas, 0);
}

}  // namespace
