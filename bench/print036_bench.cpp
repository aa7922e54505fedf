// The print module's whole runs in-process over the staged MODIMP folder
// (each run reads its pictures anew, as every real print does):
// one form-036 declaration printed to the built-in PDF printer, and an
// internet batch of 25 declarations made into the zipped filing file. Each
// reports, as counters, the time of the run and the shares of it spent on
// the barcode data's compression, on the barcode images and (the batch)
// on the zip: those parts are done again apart on the same inputs after
// every run, outside the timed run.

#include "common/clsCompresorPkware.h"
#include "files/clsProcesadorFicheros.h"
#include "platform/CodePage.h"
#include "platform/IniFile.h"
#include "platform/MessageBoxes.h"
#include "printing/clsCompresorZip.h"
#include "printing/clsPDF.h"
#include "printing/clsQrtMD5.h"
#include "device/Printer.h"
#include "device/RecordingPrinter.h"
#include "quensora/lib/clsFicheroPDF.h"
#include "quensora/lib/clsMain.h"
#include "quensora/lib/clsQuensmod.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <zint.h>

#include <chrono>
#include <initializer_list>
#include <utility>

namespace {

using Clock = std::chrono::steady_clock;
double segundos(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

class CajasContadas : public platform::MessageBoxes {
public:
    platform::Answer show(const platform::MessageBoxRequest &) override {
        ++cajas;
        return platform::Answer::OK;
    }
    int cajas = 0;
};

QString carpetaModimp() { return QStringLiteral(CORVANE_STAGE_DIR "/MODIMP"); }

// Records of the staged record formats, as the main program writes them.
class Registros {
public:
    Registros() { m_formatos.booFormatos_Cargar(carpetaModimp() + QStringLiteral("/_PRN/F_ENT.TXT")); }
    QString operator()(const char *tipo, std::initializer_list<std::pair<const char *, QString>> campos = {}) {
        const QString t = QString::fromLatin1(tipo);
        QString registro = m_formatos.strGenerarRegistroValDefecto(t);
        for (const auto &[nombre, valor] : campos)
            m_formatos.booFTO_AsignarValor(registro, valor, QString::fromLatin1(nombre), {}, 0, t);
        return registro;
    }

private:
    files::clsProcesadorFicheros m_formatos;
};

// A form-036 declaration with its declarant, activity, other census data,
// a yes/no box, a tick mark, an amount and one member state.
QStringList declaracion036(Registros &reg, const QString &nif, const QString &nombre, const QString &referencia) {
    return {
        reg("R01", {{"MODELO", QStringLiteral("036")},
                    {"EJERCICIO", QStringLiteral("2005")},
                    {"NOMBRE_DECLARACION", QStringLiteral("ALTA")}}),
        reg("R04", {{"REFERENCIA", referencia}}),
        reg("R05", {{"NIF", nif},
                    {"NOM", nombre},
                    {"SIG", QStringLiteral("CL")},
                    {"VIA", QStringLiteral("MAYOR")},
                    {"NUM", QStringLiteral("12")},
                    {"PISO", QStringLiteral("2")},
                    {"MAN", QStringLiteral("IZ")},
                    {"CPO", QStringLiteral("01001")},
                    {"MUN", QStringLiteral("VITORIA-GASTEIZ")},
                    {"XML_NIF", nif},
                    {"XML_NOMBRE", nombre}}),
        reg("R06", {{"EPI_COD", QStringLiteral("161210")},
                    {"EPI_PAN", QStringLiteral("1-61210")},
                    {"FIRMA_LOC", QStringLiteral("GASTEIZ")}}),
        reg("R07", {{"PFTE_CPO", QStringLiteral("08001")}}),
        reg("P00MR", {{"PARTIDA", QStringLiteral("132")}, {"MARCA", QStringLiteral("S")}}),
        reg("P00MR", {{"PARTIDA", QStringLiteral("7")}, {"MARCA", QStringLiteral("X")}}),
        reg("P00IM",
            {{"PARTIDA", QStringLiteral("174")}, {"SIGNO", QStringLiteral("+")}, {"IMPORTE", QStringLiteral("2550")}}),
        reg("R18", {{"PAIS", QStringLiteral("07")},
                    {"SUP_LIM_SI", QStringLiteral("N")},
                    {"SUP_LIM_NO", QStringLiteral("S")},
                    {"DESTINO", QStringLiteral("S")},
                    {"REVOCACION", QStringLiteral("N")}})};
}

// NIFs with their check letter.
QString nif(int i) {
    const int numero = 10'000'000 + i * 7919;
    return QString::number(numero) + QLatin1Char("TRWAGMYFPDXBNJZSQVHLCKE"[numero % 23]);
}

struct Entorno {
    Entorno() {
        if (!QGuiApplication::instance()) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
            static int argc = 1;
            static char name[] = "corvane_bench";
            static char *argv[] = {name, nullptr};
            new QGuiApplication(argc, argv);
        }
    }
};

// One run's folder: parameter, data and error files; the barcode data
// files each declaration gave, kept to do their parts again apart.
class Ejecucion {
public:
    explicit Ejecucion(const QStringList &lineas) {
        static Entorno entorno;
        platform::setMessageBoxes(cajas);
        parametros = dir.filePath(QStringLiteral("PARAMETROS.INI"));
        parametro("FICHERODATOS", dir.filePath(QStringLiteral("DATOS.TXT")));
        parametro("FICHEROERRORES", dir.filePath(QStringLiteral("ERRORES.TXT")));
        parametro("IDIOMA", QStringLiteral("C"));
        QFile f(dir.filePath(QStringLiteral("DATOS.TXT")));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (const QString &l : lineas) f.write(platform::toAnsi(l) + "\r\n");
    }
    void parametro(const char *entrada, const QString &valor) {
        platform::writeIniString(parametros, QStringLiteral("Parametros"), QString::fromLatin1(entrada), valor);
    }
    // A whole run; on the first, the barcode data of each declaration are
    // kept (as the print module builds them, without their images).
    bool ejecutar(bool guardarDatosCodigo) {
        quensora::clsMain principal(carpetaModimp());
        if (guardarDatosCodigo)
            principal.PrepararProcesador = [this](quensora::clsQuensmod &p) {
                p.booObtenerFicheroPDF = [this, &p](core::Coleccion &datos, core::Coleccion &registros) {
                    quensora::clsFicheroPDF fichero;
                    fichero.clsGestorObjetos = p.clsGestorObjetos;
                    fichero.clsProcesadorPDF = p.clsProcesadorPDF;
                    fichero.colDatos = &datos;
                    if (!fichero.booObtenerFicheroPDF(registros)) return false;
                    QByteArray bytes;
                    for (const core::Variant &r : registros) bytes += platform::toAnsi(r.toString()) + "\r\n";
                    const QString ruta = dir.filePath(QStringLiteral("codigo%1.txt").arg(datosCodigo.size()));
                    QFile f(ruta);
                    f.open(QIODevice::WriteOnly);
                    f.write(bytes);
                    datosCodigo << ruta;
                    return true;
                };
            };
        const bool hecho = principal.booRealizarDeclaraciones(parametros);
        return hecho && principal.booSinErrores() && cajas->cajas == 0;
    }

    // The compression of every declaration's barcode data, the barcode
    // images made from them (the whole step as the print module runs it,
    // its own compression included: measured as it is, never as a
    // difference of two timings) and libzint's raw encode of the same
    // compressed bytes (one symbol of 24 data columns, the encoder's own
    // correction level), in seconds.
    struct Partes {
        double compresion = 0, codigo = 0, crudo = 0;
    };
    Partes partesCodigo() {
        Partes p;
        const QString comprimido = dir.filePath(QStringLiteral("codigo.cmp"));
        for (const QString &d : datosCodigo) {
            const auto t0 = Clock::now();
            common::clsCompresorPkware().bPKWCompress(d, comprimido);
            const auto t1 = Clock::now();
            printing::clsPDF pdf;
            pdf.intNum_Maximo_Bloques = 1;
            pdf.intFormato = 24;
            pdf.strNF_Origen(d);
            pdf.booGenerar();
            const auto t2 = Clock::now();
            QFile f(comprimido);
            f.open(QIODevice::ReadOnly);
            const QByteArray bytes = f.readAll();
            const auto t3 = Clock::now();
            zint_symbol *s = ZBarcode_Create();
            s->symbology = BARCODE_PDF417;
            s->input_mode = DATA_MODE;
            s->option_2 = 24;
            ZBarcode_Encode(s, reinterpret_cast<const unsigned char *>(bytes.constData()),
                            static_cast<int>(bytes.size()));
            ZBarcode_Delete(s);
            const auto t4 = Clock::now();
            p.compresion += segundos(t1 - t0);
            p.codigo += segundos(t2 - t1);
            p.crudo += segundos(t4 - t3);
            QFile::remove(comprimido);
        }
        return p;
    }

    // The error file's items, to say why a run failed.
    std::string errores() const {
        QFile f(dir.filePath(QStringLiteral("ERRORES.TXT")));
        return f.open(QIODevice::ReadOnly) ? platform::fromAnsi(f.readAll()).simplified().left(600).toStdString()
                                           : std::string("no error file");
    }

    QTemporaryDir dir;
    QString parametros;
    std::shared_ptr<CajasContadas> cajas = std::make_shared<CajasContadas>();
    QStringList datosCodigo;
};

void informar(benchmark::State &state, double total, double compresion, double codigo, double crudo, double zip = -1) {
    const double n = static_cast<double>(state.iterations());
    state.counters["raw_encode_ms"] = crudo / n * 1e3;
    // Like for like: the barcode step against compression plus raw encode.
    state.counters["barcode_vs_raw_encode"] = crudo + compresion > 0 ? codigo / (crudo + compresion) : 0;
    state.counters["run_ms"] = total / n * 1e3;
    state.counters["compression_ms"] = compresion / n * 1e3;
    state.counters["barcode_ms"] = codigo / n * 1e3;
    state.counters["compression_share"] = compresion / total;
    state.counters["barcode_share"] = codigo / total;
    if (zip >= 0) {
        state.counters["zip_ms"] = zip / n * 1e3;
        state.counters["zip_share"] = zip / total;
    }
}

// Both copies of one declaration, the barcode on the administration's.
void BM_Imprimir036Pdf(benchmark::State &state) {
    Registros reg;
    Ejecucion run(declaracion036(reg, nif(1), QStringLiteral("MUÑOZ GARCIA, ANA"), QStringLiteral("REF1")));
    QTemporaryDir pdf;
    device::setPdfFolder(pdf.path());
    run.parametro("IMPRESORA", device::kPdfPrinterName);
    run.parametro("COPIASADMINISTRACION", QStringLiteral("1"));
    run.parametro("COPIASINTERESADO", QStringLiteral("1"));
    run.ejecutar(true);
    for (const QString &f : QDir(pdf.path()).entryList(QDir::Files)) QFile::remove(pdf.filePath(f));
    if (run.datosCodigo.size() != 1) {
        state.SkipWithError(("no barcode data: " + run.errores()).c_str());
        return;
    }
    double total = 0, compresion = 0, codigo = 0, crudo = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const bool impreso = run.ejecutar(false);
        const auto t1 = Clock::now();
        if (!impreso) {
            state.SkipWithError(("the print failed: " + run.errores()).c_str());
            break;
        }
        state.PauseTiming();
        total += segundos(t1 - t0);
        const auto partes = run.partesCodigo();
        compresion += partes.compresion;
        codigo += partes.codigo;
        crudo += partes.crudo;
        const bool dosCopias = QDir(pdf.path()).entryList({QStringLiteral("*.pdf")}).size() == 2;
        for (const QString &f : QDir(pdf.path()).entryList(QDir::Files)) QFile::remove(pdf.filePath(f));
        state.ResumeTiming();
        if (!dosCopias) {
            state.SkipWithError("not the two copies");
            break;
        }
    }
    device::setPdfFolder({});
    informar(state, total, compresion, codigo, crudo);
}
BENCHMARK(BM_Imprimir036Pdf)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// ---- the print module as the separate process the main program starts --------

#if defined(QUENSORA_EXECUTABLE) && defined(CORVANE_BENCH_PDF_BASE)

QString salida(const QString &programa, const QStringList &argumentos) {
    QProcess p;
    p.start(programa, argumentos);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One form-036 declaration, both copies, printed by the executable into the
// PDF folder of a home of its own; and what the baseline program needs to
// draw the same pages: for each copy its sheets' drawings, and the barcode
// bitmap on the pages that carry it.
class Proceso {
public:
    Proceso() : run(declaracion036(reg, nif(1), QStringLiteral("MUÑOZ GARCIA, ANA"), QStringLiteral("REF1"))) {
        run.parametro("IMPRESORA", device::kPdfPrinterName);
        run.parametro("COPIASADMINISTRACION", QStringLiteral("1"));
        run.parametro("COPIASINTERESADO", QStringLiteral("1"));
        entorno = QProcessEnvironment::systemEnvironment();
        entorno.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        entorno.insert(QStringLiteral("HOME"), home.path());
        entorno.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
        entorno.insert(QStringLiteral("CORVANE_WINDOWS_DIR"), home.filePath(QStringLiteral("windows")));
        carpetaPdf = home.filePath(QStringLiteral("Documents/Corvane/PDF"));
    }
    bool imprimir() {
        QProcess p;
        p.setProcessEnvironment(entorno);
        p.start(QStringLiteral(QUENSORA_EXECUTABLE), {run.parametros});
        return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    QStringList pdfs() const {
        QStringList l;
        for (const QString &f : QDir(carpetaPdf).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name))
            l << carpetaPdf + u'/' + f;
        return l;
    }
    void vaciar() const {
        for (const QString &f : QDir(carpetaPdf).entryList(QDir::Files)) QFile::remove(carpetaPdf + u'/' + f);
    }
    // The baseline's arguments from one print: the sheet of each page read
    // back from its title, the barcode where the page holds a picture.
    bool prepararBase(QString &error) {
        Ejecucion enProceso(declaracion036(reg, nif(1), QStringLiteral("MUÑOZ GARCIA, ANA"), QStringLiteral("REF1")));
        device::ScopedRecordingPrinters impresoras;
        enProceso.parametro("IMPRESORA", QStringLiteral("RECORDING"));
        enProceso.parametro("COPIASADMINISTRACION", QStringLiteral("1"));
        enProceso.ejecutar(true);
        if (enProceso.datosCodigo.size() != 1) return (error = "no barcode data"), false;
        printing::clsPDF pdf;
        pdf.booBorrarBMPsCreados = false;
        pdf.intNum_Maximo_Bloques = 1;
        pdf.intFormato = 24;
        pdf.strNF_Origen(enProceso.datosCodigo[0]);
        if (!pdf.booGenerar()) return (error = "no barcode"), false;
        const QString codigo = run.dir.filePath(QStringLiteral("codigo.bmp"));
        QFile::remove(codigo);
        if (!QFile::rename(pdf.strNF_Bloque(1).toString(), codigo)) return (error = "no barcode file"), false;
        base = {codigo, QStringLiteral("260"), QStringLiteral("2130")};
        vaciar();
        if (!imprimir())
            return (error = QStringLiteral("the print failed: ") + QString::fromStdString(run.errores())), false;
        const QStringList ficheros = pdfs();
        if (ficheros.size() != 2) return (error = "not the two copies"), false;
        for (const QString &f : ficheros) bytesPdf = std::max(bytesPdf, QFileInfo(f).size());
        if (!qEnvironmentVariableIsEmpty("CORVANE_BENCH_GUARDAR_PDF"))
            for (const QString &f : ficheros)
                QFile::copy(f, qEnvironmentVariable("CORVANE_BENCH_GUARDAR_PDF") + u'/' + QFileInfo(f).fileName());
        static const QRegularExpression hoja(QStringLiteral("Hoja (\\d+)"));
        for (const QString &f : ficheros) {
            if (f != ficheros.front()) base << QStringLiteral("--");
            base << run.dir.filePath(QStringLiteral("base%1.pdf").arg(base.size()));
            QSet<int> conImagen;
            const QStringList lineas = salida(QStringLiteral("pdfimages"), {QStringLiteral("-list"), f}).split(u'\n');
            for (const QString &l : lineas.mid(2))
                if (const int pagina = l.simplified().section(u' ', 0, 0).toInt(); pagina > 0) conImagen << pagina;
            const int paginas = salida(QStringLiteral("pdfinfo"), {f})
                                    .section(QStringLiteral("Pages:"), 1)
                                    .simplified()
                                    .section(u' ', 0, 0)
                                    .toInt();
            for (int i = 1; i <= paginas; ++i) {
                const QString texto =
                    salida(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(i), QStringLiteral("-l"),
                                                         QString::number(i), f, QStringLiteral("-")});
                const auto m = hoja.match(texto);
                if (!m.hasMatch()) return (error = "a page without its sheet number"), false;
                base << (conImagen.contains(i) ? QStringLiteral("+") : QString()) + carpetaModimp() +
                            QStringLiteral("/_WMF/36%1.svg").arg(m.captured(1).toInt(), 2, 10, QLatin1Char('0'));
            }
        }
        vaciar();
        return true;
    }

    Registros reg;
    Ejecucion run;
    QTemporaryDir home;
    QProcessEnvironment entorno;
    QString carpetaPdf;
    QStringList base;
    qint64 bytesPdf = 0;  // the larger copy
};

Proceso &proceso(benchmark::State &state) {
    static Proceso p;
    static QString error;
    static const bool preparado = p.prepararBase(error);
    if (!preparado) state.SkipWithError(error.toStdString().c_str());
    return p;
}

// Both copies of one declaration by the print module's executable, as the
// main program starts it.
void BM_Imprimir036Proceso(benchmark::State &state) {
    Proceso &p = proceso(state);
    for (auto _ : state) {
        if (!p.imprimir()) {
            state.SkipWithError(("the print failed: " + p.run.errores()).c_str());
            break;
        }
        state.PauseTiming();
        const bool dosCopias = p.pdfs().size() == 2;
        p.vaciar();
        state.ResumeTiming();
        if (!dosCopias) {
            state.SkipWithError("not the two copies");
            break;
        }
    }
    state.counters["pdf_copy_kb"] = static_cast<double>(p.bytesPdf) / 1024;
}
BENCHMARK(BM_Imprimir036Proceso)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The baseline: a small QPdfWriter program drawing the same pages and barcode.
void BM_Imprimir036ProcesoBase(benchmark::State &state) {
    Proceso &p = proceso(state);
    for (auto _ : state) {
        QProcess base;
        base.setProcessEnvironment(p.entorno);
        base.start(QStringLiteral(CORVANE_BENCH_PDF_BASE), p.base);
        if (!base.waitForFinished(60000) || base.exitCode() != 0) {
            state.SkipWithError("the baseline failed");
            break;
        }
    }
}
BENCHMARK(BM_Imprimir036ProcesoBase)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

#endif

// Twenty-five declarants into one filing file; the summary sheet goes to a
// recording printer.
void BM_LoteInternet25(benchmark::State &state) {
    constexpr int kDeclaraciones = 25;
    Registros reg;
    QStringList lineas;
    for (int i = 0; i < kDeclaraciones; ++i)
        lineas << declaracion036(reg, nif(i), QStringLiteral("DECLARANTE NÚMERO %1, S.L.").arg(i + 1),
                                 QStringLiteral("REF%1").arg(i + 1));
    Ejecucion run(lineas);
    device::ScopedRecordingPrinters impresoras;
    const QString ajustes = run.dir.filePath(QStringLiteral("QUENSORA.INI"));
    platform::writeIniString(ajustes, QStringLiteral("MD5"), QStringLiteral("CLAVE"),
                             QStringLiteral("clave de la marca"));
    printing::clsQrtMD5::setFicheroAjustes(ajustes);
    const QString fichero = run.dir.filePath(QStringLiteral("2005A00I12345678.036"));
    run.parametro("FICHEROINTERNET", fichero);
    run.parametro("IMPRESORA", QStringLiteral("RECORDING"));
    run.ejecutar(true);
    if (run.datosCodigo.size() != kDeclaraciones) {
        state.SkipWithError(("no barcode data: " + run.errores()).c_str());
        return;
    }
    // The filing file's document, zipped again apart.
    printing::clsCompresorZip lector;
    QTemporaryDir extraido;
    if (!lector.booDescomprimir(fichero, extraido.path()) || lector.colFiles().Count() != 1) {
        state.SkipWithError("no filing file");
        return;
    }
    const QString documento = lector.strArchivo(1);
    const QString rezipado = run.dir.filePath(QStringLiteral("otra.zip"));
    double total = 0, compresion = 0, codigo = 0, crudo = 0, zip = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const bool hecho = run.ejecutar(false);
        const auto t1 = Clock::now();
        if (!hecho) {
            state.SkipWithError(("the batch failed: " + run.errores()).c_str());
            break;
        }
        state.PauseTiming();
        total += segundos(t1 - t0);
        const auto partes = run.partesCodigo();
        compresion += partes.compresion;
        codigo += partes.codigo;
        crudo += partes.crudo;
        const auto z0 = Clock::now();
        printing::clsCompresorZip compresor;
        compresor.AddFile(documento);
        const bool zipado = compresor.booComprimir(rezipado);
        zip += segundos(Clock::now() - z0);
        QFile::remove(rezipado);
        state.ResumeTiming();
        if (!zipado) {
            state.SkipWithError("zip failed");
            break;
        }
    }
    printing::clsQrtMD5::setFicheroAjustes({});
    informar(state, total, compresion, codigo, crudo, zip);
}
BENCHMARK(BM_LoteInternet25)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace
