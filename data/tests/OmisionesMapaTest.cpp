// The map's omission tables tell the truth: docs/HACKING.md lists, for each
// recipe, what a left-out step breaks and which test fails. Every row here
// has its case: a data change is made on a scratch copy of the staged
// program folder or of the data folder, each test the row names is run in its
// binary on that copy, and it must fail and name what is missing. The
// question left out stands for the recipe's new one: the last yes/no question
// of the form-037 page, found in the data.

#include "CopiaDatos.h"
#include "StagedDatabases.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

using data_test::Db;

namespace {

constexpr const char *kEsteBinario = "cv_data_tests";

// The test binaries a row may name, by name: this one and those the build
// gives (CV_OTROS_BINARIOS, their paths apart by "|").
QMap<QString, QString> binariosDePrueba() {
    QMap<QString, QString> out{{QString::fromLatin1(kEsteBinario), QCoreApplication::applicationFilePath()}};
    for (const QString &ruta : QStringLiteral(CV_OTROS_BINARIOS).split(u'|', Qt::SkipEmptyParts))
        out.insert(QFileInfo(ruta).fileName(), ruta);
    return out;
}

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

// The scratch copies a case changes: the staged program folder the tests
// read, and the data folder the generators read.
struct Copia {
    QTemporaryDir carpeta;
    QString programa() const { return carpeta.filePath(QStringLiteral("programa")); }
    QString datos() const { return carpeta.filePath(QStringLiteral("data")); }
    QString referencia() const { return programa() + QStringLiteral("/CorvaR05.MDB"); }
    QString trabajo() const { return programa() + QStringLiteral("/plantillas/CorvaW05.MDB"); }
    QString propiedadesImpresas() const { return programa() + QStringLiteral("/MODIMP/_OBJ/OBJ_PRO.TXT"); }
    bool preparar() {
        return carpeta.isValid() && data_test::copiarCarpeta(data_test::stageDir(), programa(), true) &&
               data_test::copiarCarpeta(QStringLiteral(CV_DATA_SOURCE_DIR), datos());
    }
};

// The question that stands for the recipe's new one, and the index of the
// caption that asks it.
struct Pregunta {
    QString objeto, propiedad, control;
    int rotulo = -1;
};

// The caption index of the form-037 page's yes/no control `indice`, as the
// drawings' script pairs them (step 9 of the recipe); -1 when it does not.
int rotuloDelSiNo037(int indice) {
    QFile f(QStringLiteral(CV_DATA_SOURCE_DIR "/tools/GenerarHojas.py"));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    static const QRegularExpression kFilas(
        QStringLiteral(R"(filas\("F_DEC_037", "ctlsino", range\((\d+)\), "lbl", \[([\d, ]+)\]\))"));
    const auto m = kFilas.match(QString::fromUtf8(f.readAll()));
    const QStringList rotulos = m.captured(2).split(u',');
    if (!m.hasMatch() || indice >= m.captured(1).toInt() || indice >= rotulos.size()) return -1;
    return rotulos[indice].trimmed().toInt();
}

Pregunta ultimaPreguntaSiNoDel037() {
    const auto r = Db(data_test::referencePath())
                       .rows(
                           "SELECT OBJETO, PROPIEDAD, CONTROL || '_' || INDICE, INDICE FROM INTERFACES_PAN WHERE "
                           "PANTALLA = 'F_DEC_037' AND TIPOCONTROL = 'CUSTOM_SINO' ORDER BY INDICE DESC LIMIT 1");
    return r.isEmpty() ? Pregunta{} : Pregunta{r[0][0], r[0][1], r[0][2], rotuloDelSiNo037(r[0][3].toInt())};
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
    std::function<QString(Copia &, const Pregunta &)> omitir;               // an empty text when made
    std::function<QString(const Pregunta &, const QString &prueba)> falta;  // what the failure of `prueba` names
    const char *porQueNoAqui = nullptr;
};

const QMap<QString, Caso> &casos() {
    using P = const Pregunta &;
    using T = const QString &;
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
          [](P q, T) { return q.objeto + u'.' + q.propiedad; }}},
        {QStringLiteral("1"),
         {[](Copia &c, P q) {
              return ejecutar(c.referencia(), QStringLiteral("DELETE FROM OBJETOS WHERE OBJETO = '%1' AND CAMPO = '%2'")
                                                  .arg(q.objeto, q.propiedad));
          },
          [](P q, T) { return q.objeto + u'|' + q.propiedad; }}},
        {QStringLiteral("2"),
         {[](Copia &c, P q) {
              // The companions left out of the object file the build makes
              // from OBJETOS_PROPIOS.tsv, as the print module reads it.
              return reescribir(c.propiedadesImpresas(), [&](QString t) {
                  return t.remove(QRegularExpression(
                      QStringLiteral("^%1\\|[^|\\n]*\\|%2_(SI|NO)\\|[^\\n]*\\n").arg(q.objeto, q.propiedad),
                      QRegularExpression::MultilineOption));
              });
          },
          [](P q, T) { return q.objeto + u'.' + q.propiedad + QStringLiteral("_SI"); }}},
        {QStringLiteral("3"),
         {[](Copia &c, P q) {
              return ejecutar(c.trabajo(),
                              QStringLiteral("ALTER TABLE DATOS_DECLARACION DROP COLUMN %1").arg(q.propiedad));
          },
          [](P q, T) { return QStringLiteral("no column DATOS_DECLARACION.") + q.propiedad; }}},
        {QStringLiteral("4"),
         {[](Copia &c, P q) {
              return ejecutar(c.referencia(),
                              QStringLiteral("DELETE FROM INTERFACES_BAS WHERE OBJETO = '%1' AND PROPIEDAD = '%2'")
                                  .arg(q.objeto, q.propiedad));
          },
          [](P q, T) { return QStringLiteral("F_DEC_037|%1|%2.%3").arg(q.control, q.objeto, q.propiedad); }}},
        {QStringLiteral("5"),
         {[](Copia &c, P q) {
              return ejecutar(c.referencia(), QStringLiteral("DELETE FROM INTERFACES_PAN WHERE PANTALLA = 'F_DEC_037' "
                                                             "AND OBJETO = '%1' AND PROPIEDAD = '%2'")
                                                  .arg(q.objeto, q.propiedad));
          },
          [](P q, T) { return QStringLiteral("F_DEC_037: control %1 has no row in INTERFACES_PAN").arg(q.control); }}},
        {QStringLiteral("6"),
         {[](Copia &c, P q) {
              return ejecutar(c.referencia(), QStringLiteral("DELETE FROM DEFINICIONES_PAN WHERE PANTALLA = "
                                                             "'F_DEC_037' AND CONTROL = 'lbl' AND INDICE = %1")
                                                  .arg(q.rotulo));
          },
          // The form names the label left with the designer's caption, the
          // paper the question it asks.
          [](P q, T prueba) {
              return prueba.startsWith(QLatin1String("PapelYPantallas.")) ? q.objeto + u'.' + q.propiedad
                                                                          : QStringLiteral("lbl_%1").arg(q.rotulo);
          }}},
        {QStringLiteral("7"), {nullptr, nullptr, "a change of the form's code, not of the data"}},
        {QStringLiteral("9, the caption"), {nullptr, nullptr, "a change of the script, not of the data"}},
        {QStringLiteral("9, the form-036 place"), {nullptr, nullptr, "a change of the script, which stops without it"}},
        {QStringLiteral("9, not run"),
         {[](Copia &c, P q) {
              // The drawings' field lines of the question's companions, as
              // before the script was run for it: in the committed file and
              // in the build's copy of it.
              const auto sinCampos = [&](QString t) {
                  return t.remove(QRegularExpression(
                      QStringLiteral("^C@[^\\n]*@%1@%2_(SI|NO)@[^\\n]*\\n").arg(q.objeto, q.propiedad),
                      QRegularExpression::MultilineOption));
              };
              const QString enDatos = reescribir(c.datos() + QStringLiteral("/modimp/_PRN/DEF_IMP.TXT"), sinCampos);
              return enDatos.isEmpty()
                         ? reescribir(c.programa() + QStringLiteral("/MODIMP/_PRN/DEF_IMP.TXT"), sinCampos)
                         : enDatos;
          },
          // The script's test names the file it would rewrite, the paper's
          // the question.
          [](P q, T prueba) {
              return prueba.contains(QLatin1String("GeneratedFiles")) ? QStringLiteral("data/modimp/_PRN/DEF_IMP.TXT")
                                                                      : q.objeto + u'.' + q.propiedad;
          }}},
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
          [](P, T) { return QStringLiteral("data/modimp/_PRN/F_PDF.TXT"); }}},
        {QStringLiteral("main program"),
         {[](Copia &c, P) {
              return ejecutar(c.referencia(),
                              QStringLiteral("UPDATE MENSAJES SET TXT_EUS = '' WHERE OBJETO = 'PAN' AND "
                                             "CODIGO = 23"));
          },
          [](P, T) { return QStringLiteral("message PAN 23"); }}},
        {QStringLiteral("a validation error"), {nullptr, nullptr, "its test is in cv_validation_tests"}},
        {QStringLiteral("print module"), {nullptr, nullptr, "its test is in cv_quensora_tests"}},
        {QStringLiteral("backup manager"),
         {[](Copia &c, P) {
              return ejecutar(
                  c.referencia(),
                  QStringLiteral("UPDATE COPIASEGURIDAD_MENSAJES SET DES_EUS = '' WHERE CODIGO = 'M_CAPTION'"));
          },
          [](P, T) { return QStringLiteral("text M_CAPTION"); }}},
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

// The failures of one run of a test binary on the copies, with its output.
struct Ejecucion {
    int salida = -1;
    QString texto;
};

Ejecucion ejecutarPrueba(const QString &binario, const QString &prueba, const Copia &copia) {
    QProcess p;
    auto entorno = QProcessEnvironment::systemEnvironment();
    entorno.insert(QStringLiteral("CV_CARPETA_PROGRAMA"), copia.programa());
    entorno.insert(QStringLiteral("CV_CARPETA_DATOS"), copia.datos());
    entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));  // the forms' binaries show windows
    p.setProcessEnvironment(entorno);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(binario, {QStringLiteral("--gtest_filter=") + prueba});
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
    ASSERT_GE(pregunta.rotulo, 0) << "no caption of " << pregunta.control.toStdString()
                                  << " in the F_DEC_037 line of PREGUNTAS in data/tools/GenerarHojas.py";
    const QMap<QString, QString> binarios = binariosDePrueba();
    int ejecutadas = 0;
    for (const FilaMapa &fila : filasDelMapa()) {
        const auto caso = casos().constFind(fila.omitido);
        if (caso == casos().constEnd() || !caso->omitir) continue;
        SCOPED_TRACE(fila.receta.toStdString() + ": " + fila.omitido.toStdString());
        bool ejecutable = false;
        for (const auto &[prueba, binario] : fila.pruebas) {
            if (!binarios.contains(binario)) continue;
            ejecutable = true;
            Copia copia;
            ASSERT_TRUE(copia.preparar()) << "cannot make the scratch copies";
            const QString hecho = caso->omitir(copia, pregunta);
            ASSERT_TRUE(hecho.isEmpty()) << "cannot leave it out: " << hecho.toStdString();
            const Ejecucion e = ejecutarPrueba(binarios.value(binario), prueba, copia);
            ++ejecutadas;
            const bool falla = e.salida != 0 && e.texto.contains(QStringLiteral("[  FAILED  ] ") + prueba);
            EXPECT_TRUE(falla) << prueba.toStdString() << " passes without it:\n" << e.texto.toStdString();
            const QString falta = caso->falta(pregunta, prueba);
            const bool nombraLoQueFalta = e.texto.contains(falta);
            EXPECT_TRUE(nombraLoQueFalta)
                << prueba.toStdString() << " fails without naming " << falta.toStdString() << ":\n"
                << e.texto.toStdString();
        }
        EXPECT_TRUE(ejecutable) << "a data omission whose row names no test of "
                                << binarios.keys().join(u' ').toStdString();
    }
    EXPECT_GT(ejecutadas, 0);
}

}  // namespace
