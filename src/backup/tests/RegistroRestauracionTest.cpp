// The record of a restore in progress is outside input: any member of the
// office's group can write one into the shared folder, and a stray or
// hand-edited one can name anything. The clean-up every start runs acts on
// a record only when it is the running user's and names only what a
// restore of the registered files writes; it never undoes a finished
// restore nor writes over work saved since; a damaged record costs no file.
#include "FallosSistema.h"
#include "Fixtures.h"
#include "backup/Compresion.h"
#include "backup/RestauracionPendiente.h"
#include "backup/Temporal.h"
#include "backup/clsGestorCopiaSeguridad.h"
#include "testing/RecordingMessageBoxes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace backup;
using namespace backup_test;

namespace {

const QString kClave = QStringLiteral("CENSO 036 2005");
constexpr uid_t kOtroUsuario = 65534;  // "nobody"

bool esRoot() { return ::geteuid() == 0; }

bool cambiarPropietario(const QString &ruta, uid_t uid) {
    return ::lchown(QFile::encodeName(ruta).constData(), uid, static_cast<gid_t>(-1)) == 0;
}

bool enlazar(const QString &destino, const QString &enlace) {
    return ::symlink(QFile::encodeName(destino).constData(), QFile::encodeName(enlace).constData()) == 0;
}

QByteArray suma(const QByteArray &bytes) { return compresion::Crc32::of(bytes); }

bool esEnlace(const QString &ruta) {
    struct stat st {};
    return ::lstat(QFile::encodeName(ruta).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

// Every file under a folder with its bytes, links as links.
QMap<QString, QByteArray> contenido(const QString &carpeta) {
    QMap<QString, QByteArray> out;
    for (const QString &f : ficherosDe(carpeta)) {
        const QString ruta = carpeta + u'/' + f;
        out.insert(f, esEnlace(ruta) ? "-> " + QFile::encodeName(QFileInfo(ruta).symLinkTarget()) : leer(ruta));
    }
    return out;
}

// The crafted cases build their records through the fixture: all public.
class RegistroRestauracion : public ::testing::Test {
public:
    void SetUp() override {
        trabajo = raiz.filePath(QStringLiteral("trabajo"));
        documentos = raiz.filePath(QStringLiteral("usuario/_DA"));
        fuera = raiz.filePath(QStringLiteral("fuera"));
        for (const QString &c : {trabajo, documentos, fuera}) QDir().mkpath(c);
        // Paths in records are canonical: the test's folders too.
        trabajo = QFileInfo(trabajo).canonicalFilePath();
        documentos = QFileInfo(documentos).canonicalFilePath();
        fuera = QFileInfo(fuera).canonicalFilePath();
        escribir(base(), "la base de trabajo de este usuario");
        escribir(da(), "los documentos de este usuario");
        escribir(centinela(), "la tesis de otro, fuera de la carpeta");
    }

    QString base() const { return trabajo + QStringLiteral("/CorvaW05.MDB"); }
    QString da() const { return documentos + QStringLiteral("/DA.MDB"); }
    QString centinela() const { return fuera + QStringLiteral("/tesis.odt"); }
    QString extraido(const char *nombre = "QRT1A2B.tmp") const { return trabajo + u'/' + QLatin1String(nombre); }

    void preparar(clsGestorCopiaSeguridad &g) {
        g.strIdioma = idioma;
        g.strClave = kClave;
        g.strRuta = trabajo;
        g.booAgregarFichero({}, QStringLiteral("CorvaW05.MDB"));
        g.booAgregarAnexo(QStringLiteral("_DA"), QStringLiteral("DA.MDB"), da());
    }

    // The clean-up of a start; whether the data may be opened.
    bool limpiar() {
        clsGestorCopiaSeguridad g;
        preparar(g);
        return g.EliminarRestos();
    }

    // An entry whose checked file holds `bytes`, the sizes and sums right.
    EntradaPendiente entradaCon(const QString &destino, const QString &comprobado, const QByteArray &bytes,
                                const QString &numerada = {}) {
        if (!QFileInfo::exists(comprobado) && !esEnlace(comprobado)) escribir(comprobado, bytes);
        EntradaPendiente e = entradaPendiente(destino, comprobado, numerada, bytes.size(), suma(bytes));
        // The paths as given: a crafted record names what it likes.
        e.destino = destino;
        e.extraido = comprobado;
        e.numerada = numerada;
        return e;
    }

    void escribirRegistro(const QList<EntradaPendiente> &entradas) {
        RestauracionPendiente r;
        r.entradas = entradas;
        ASSERT_TRUE(escribirRegistroPendiente(trabajo, r));
    }

    QStringList apartados() const {
        return QDir(trabajo).entryList({QStringLiteral("RESTAURACION_*.TXT")}, QDir::Files);
    }

    QString cajas() {
        QStringList t;
        for (const auto &b : boxes->boxes()) t << b.title + QStringLiteral(": ") + b.text;
        return t.join(u'\n');
    }

    QTemporaryDir raiz;
    QString trabajo, documentos, fuera;
    QString protegido;  // one more file of the user's a case aims at
    QString idioma = QStringLiteral("C");
    testing_support::ScopedRecordingBoxes boxes;
    fallos::Desarmar desarmar;
};

// A crafted record, as the running user and as another user of the group:
// nothing outside the folder changes or appears, the user's own files stay,
// and the user is told once.
struct Ataque {
    const char *nombre;
    bool soloRoot;  // needs another owner than the running user
    bool esAjeno;   // the record itself is another user's
    std::function<void(RegistroRestauracion &)> preparar;
};

void PrintTo(const Ataque &ataque, std::ostream *os) { *os << ataque.nombre; }

class RegistrosHostiles : public RegistroRestauracion, public ::testing::WithParamInterface<Ataque> {};

const QByteArray kBytesAtacante = "lo que el atacante quiere poner";

TEST_P(RegistrosHostiles, ActOnNothingOutsideTheRegisteredFilesAndTellTheUserOnce) {
    const Ataque &ataque = GetParam();
    if (ataque.soloRoot && !esRoot()) GTEST_SKIP() << "making a file of another user needs root";
    idioma = QString::fromLatin1(ataque.nombre).size() % 2 ? QStringLiteral("E") : QStringLiteral("C");
    ataque.preparar(*this);
    const QMap<QString, QByteArray> fueraAntes = contenido(fuera);
    const QByteArray baseAntes = leer(base()), daAntes = leer(da()), protegidoAntes = leer(protegido);
    const bool baseEraEnlace = esEnlace(base());
    const QString directorioAnterior = QDir::currentPath();
    QDir::setCurrent(raiz.path());  // a relative path in the record is read from here
    const bool abrir = limpiar();
    QDir::setCurrent(directorioAnterior);

    EXPECT_EQ(contenido(fuera), fueraAntes) << "outside the folder";
    EXPECT_EQ(leer(base()), baseAntes);
    EXPECT_EQ(esEnlace(base()), baseEraEnlace);
    EXPECT_EQ(leer(da()), daAntes);
    if (!protegido.isEmpty()) {
        EXPECT_EQ(leer(protegido), protegidoAntes);
    }
    ASSERT_EQ(boxes->count(), 1) << cajas().toStdString();
    EXPECT_EQ(boxes->boxes().front().title,
              idioma == u"E" ? QStringLiteral("Berreskuratu") : QStringLiteral("Restaurar"));
    if (ataque.esAjeno) {
        // Another user's: left as it is, and its folder's data not opened.
        EXPECT_FALSE(abrir);
        EXPECT_TRUE(QFileInfo::exists(rutaRegistroPendiente(trabajo)));
        EXPECT_TRUE(boxes->boxes().front().text.contains(QStringLiteral("nobody"))) << cajas().toStdString();
    } else {
        // Set aside under a name that says so, never deleted.
        EXPECT_TRUE(abrir);
        EXPECT_FALSE(QFileInfo::exists(rutaRegistroPendiente(trabajo)) && !esEnlace(rutaRegistroPendiente(trabajo)));
        ASSERT_EQ(apartados().size(), 1) << apartados().join(u' ').toStdString();
        EXPECT_TRUE(apartados().front().startsWith(QStringLiteral("RESTAURACION_RECHAZADA_")));
        EXPECT_TRUE(boxes->boxes().front().text.contains(apartados().front())) << cajas().toStdString();
        // The next start finds nothing more to say.
        boxes->clear();
        EXPECT_TRUE(limpiar());
        EXPECT_EQ(boxes->count(), 0) << cajas().toStdString();
        EXPECT_EQ(contenido(fuera), fueraAntes);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RegistrosHostiles,
    ::testing::Values(
        Ataque{"AbsolutePath", false, false,
               [](RegistroRestauracion &t) {
                   t.escribirRegistro({t.entradaCon(t.centinela(), t.extraido(), kBytesAtacante)});
               }},
        Ataque{"ParentFolder", false, false,
               [](RegistroRestauracion &t) {
                   t.escribirRegistro(
                       {t.entradaCon(t.trabajo + QStringLiteral("/../fuera/tesis.odt"), t.extraido(), kBytesAtacante)});
               }},
        Ataque{"RelativePath", false, false,
               [](RegistroRestauracion &t) {
                   t.escribirRegistro({t.entradaCon(QStringLiteral("fuera/tesis.odt"), t.extraido(), kBytesAtacante)});
               }},
        Ataque{"TargetThroughALinkedFolder", false, false,
               [](RegistroRestauracion &t) {
                   ASSERT_TRUE(enlazar(t.fuera, t.trabajo + QStringLiteral("/enlace")));
                   const QString destino = t.trabajo + QStringLiteral("/enlace/tesis.odt");
                   t.escribirRegistro(
                       {t.entradaCon(destino, t.trabajo + QStringLiteral("/enlace/QRT1A2B.tmp"), kBytesAtacante)});
               }},
        Ataque{"CheckedFileIsALink", false, false,
               [](RegistroRestauracion &t) {
                   // Would make the working database a link to another's file.
                   ASSERT_TRUE(enlazar(t.centinela(), t.extraido()));
                   t.escribirRegistro({t.entradaCon(t.base(), t.extraido(), leer(t.centinela()))});
               }},
        Ataque{"NumberedCopiesFolderIsALink", false, false,
               [](RegistroRestauracion &t) {
                   escribir(t.fuera + QStringLiteral("/CorvaW051.BAK"), "otro fichero del usuario");
                   ASSERT_TRUE(enlazar(t.fuera, t.trabajo + QStringLiteral("/_bak")));
                   EntradaPendiente e = t.entradaCon(t.base(), t.extraido(), kBytesAtacante,
                                                     t.trabajo + QStringLiteral("/_bak/CorvaW051.BAK"));
                   QFile::remove(e.extraido);  // the old file in place, its numbered copy "made for nothing"
                   t.escribirRegistro({e});
               }},
        Ataque{"TargetNotRegistered", false, false,
               [](RegistroRestauracion &t) {
                   t.protegido = t.trabajo + QStringLiteral("/OTRO.MDB");
                   escribir(t.protegido, "otra base de datos del usuario");
                   t.escribirRegistro({t.entradaCon(t.protegido, t.extraido(), kBytesAtacante)});
               }},
        Ataque{"CheckedFileOfAnotherUser", true, false,
               [](RegistroRestauracion &t) {
                   const EntradaPendiente e = t.entradaCon(t.base(), t.extraido(), kBytesAtacante);
                   ASSERT_TRUE(cambiarPropietario(e.extraido, kOtroUsuario));
                   t.escribirRegistro({e});
               }},
        Ataque{"RecordOfAnotherUser", true, true,
               [](RegistroRestauracion &t) {
                   const EntradaPendiente e = t.entradaCon(t.centinela(), t.extraido(), kBytesAtacante);
                   ASSERT_TRUE(cambiarPropietario(e.extraido, kOtroUsuario));
                   t.escribirRegistro({e});
                   ASSERT_TRUE(cambiarPropietario(rutaRegistroPendiente(t.trabajo), kOtroUsuario));
               }},
        Ataque{"RecordIsALink", false, false,
               [](RegistroRestauracion &t) {
                   const QString otro = t.fuera + QStringLiteral("/RESTAURACION_EN_CURSO.TXT");
                   RestauracionPendiente r;
                   r.entradas << t.entradaCon(t.centinela(), t.extraido(), kBytesAtacante);
                   ASSERT_TRUE(escribirRegistroPendiente(t.fuera, r));
                   ASSERT_TRUE(enlazar(otro, rutaRegistroPendiente(t.trabajo)));
               }}),
    [](const ::testing::TestParamInfo<Ataque> &info) { return std::string(info.param.nombre); });

// A restore whose record cannot be removed is marked finished: the next
// start neither undoes it nor touches what was saved since.
TEST_F(RegistroRestauracion, ARecordThatCannotBeRemovedNeverUndoesTheRestoreLater) {
    QFile::remove(base());
    QFile::remove(da());
    const QString referencia = raiz.filePath(QStringLiteral("CorvaR05.MDB"));
    const QString copia = raiz.filePath(QStringLiteral("copia.QRT"));
    crearBaseReferencia(referencia);
    crearBaseTrabajo(base(), {{QStringLiteral("11111111H"), QStringLiteral("ANA")}});
    ejecutar(da(), QStringLiteral("PRAGMA journal_mode=DELETE;\n") + sqlDeCarpeta(datos("documentos")));
    auto dialogos = std::make_shared<DialogosGuion>();
    dialogos->respuestasInforme = {true};
    const auto gestor = [&](clsGestorCopiaSeguridad &g) {
        preparar(g);
        g.strBDLectura = referencia;
        g.colConsultas->Add(QStringLiteral("RESUMEN_DECLARANTES"));
        g.usarDialogos(dialogos);
    };
    {
        clsGestorCopiaSeguridad g;
        gestor(g);
        dialogos->copiasNuevas.push_back(copia);
        QString fichero;
        bool cancelado = true;
        ASSERT_TRUE(g.booSalvar(fichero, cancelado) && !cancelado) << cajas().toStdString();
    }
    ejecutar(base(), QStringLiteral("DELETE FROM DECLARANTES;"));
    fallos::fallarBorrado(QStringLiteral("RESTAURACION_EN_CURSO.TXT"), EIO);
    {
        clsGestorCopiaSeguridad g;
        gestor(g);
        dialogos->copiasRestaurar.push_back(copia);
        bool cancelado = true;
        EXPECT_TRUE(g.booRestaurar(cancelado)) << cajas().toStdString();
    }
    fallos::desarmar();
    EXPECT_EQ(boxes->count(), 0) << cajas().toStdString();
    // The user saves a declarant; then the program starts again.
    ejecutar(base(), QStringLiteral("INSERT INTO PERSONAS (NIF, NOM) VALUES ('33333333P', 'GUARDADA');"));
    const QByteArray guardada = leer(base());
    EXPECT_TRUE(limpiar());
    EXPECT_EQ(leer(base()), guardada);
    EXPECT_FALSE(QFileInfo::exists(rutaRegistroPendiente(trabajo)));
    EXPECT_EQ(boxes->count(), 0) << cajas().toStdString();
}

// A record a second process left, then saves by this one: that clean-up
// replaces nothing, keeps every file the record names, and says which
// file changed and where the restored and the old bytes are.
class TrabajoPosterior : public RegistroRestauracion, public ::testing::WithParamInterface<bool> {};

TEST_P(TrabajoPosterior, WorkSavedAfterAnInterruptedRestoreIsNeverOverwritten) {
    const bool yaRenombrado = GetParam();
    QFile::remove(base());
    crearBaseTrabajo(base(), {{QStringLiteral("11111111H"), QStringLiteral("ANA")}});
    const QString otra = raiz.filePath(QStringLiteral("restaurada.MDB"));
    crearBaseTrabajo(otra, {{QStringLiteral("22222222J"), QStringLiteral("BEA")}});
    const QByteArray restaurada = leer(otra), vieja = leer(base());
    QDir().mkpath(trabajo + QStringLiteral("/_bak"));
    const QString numerada = trabajo + QStringLiteral("/_bak/CorvaW051.BAK");
    const EntradaPendiente e = entradaPendiente(base(), extraido(), numerada, restaurada.size(), suma(restaurada));
    escribir(extraido(), restaurada);
    ASSERT_TRUE(copiaCompletaNueva(base(), numerada));
    RestauracionPendiente r;
    r.entradas << e;
    ASSERT_TRUE(escribirRegistroPendiente(trabajo, r));
    if (yaRenombrado) {
        ASSERT_TRUE(renombrarEncima(extraido(), base()));
    }

    ejecutar(base(), QStringLiteral("INSERT INTO PERSONAS (NIF, NOM) VALUES ('33333333P', 'GUARDADA');"));
    const QByteArray guardada = leer(base());
    EXPECT_TRUE(limpiar());
    EXPECT_EQ(leer(base()), guardada);
    ASSERT_EQ(boxes->count(), 1) << cajas().toStdString();
    const QString texto = boxes->boxes().front().text;
    EXPECT_TRUE(texto.contains(base())) << texto.toStdString();
    EXPECT_TRUE(texto.contains(numerada)) << texto.toStdString();
    if (!yaRenombrado) {
        EXPECT_EQ(leer(extraido()), restaurada) << "the checked file is kept";
        EXPECT_TRUE(texto.contains(extraido())) << texto.toStdString();
    }
    // The numbered copy is no second name of the file saved into.
    EXPECT_NE(identidadFichero(numerada), identidadFichero(base()));
    if (yaRenombrado) {
        EXPECT_EQ(leer(numerada), vieja);
    }
    ASSERT_EQ(apartados().size(), 1);
    EXPECT_TRUE(apartados().front().startsWith(QStringLiteral("RESTAURACION_SIN_RESOLVER_")));
    // Later starts keep the checked file too.
    boxes->clear();
    EXPECT_TRUE(limpiar());
    EXPECT_EQ(boxes->count(), 0);
    if (!yaRenombrado) {
        EXPECT_TRUE(QFileInfo::exists(extraido()));
    }
}

INSTANTIATE_TEST_SUITE_P(Momentos, TrabajoPosterior, ::testing::Bool(), [](const ::testing::TestParamInfo<bool> &info) {
    return info.param ? std::string("KilledAfterTheRename") : std::string("KilledBeforeTheRename");
});

// A restore cut short after the working database went into place, then
// work saved into it: the message names the documents' checked file still
// waiting beside them, and both numbered copies.
TEST_F(RegistroRestauracion, WorkSavedAfterTheFirstRenameIsToldWithEveryFileOfTheSet) {
    QFile::remove(base());
    crearBaseTrabajo(base(), {{QStringLiteral("11111111H"), QStringLiteral("ANA")}});
    const QString otra = raiz.filePath(QStringLiteral("restaurada.MDB"));
    crearBaseTrabajo(otra, {{QStringLiteral("22222222J"), QStringLiteral("BEA")}});
    const QString extraidoDa = documentos + QStringLiteral("/QRT3C4D.tmp");
    QDir().mkpath(trabajo + QStringLiteral("/_bak"));
    QDir().mkpath(documentos + QStringLiteral("/_bak"));
    const QString numeradaBase = trabajo + QStringLiteral("/_bak/CorvaW051.BAK");
    const QString numeradaDa = documentos + QStringLiteral("/_bak/DA1.BAK");
    RestauracionPendiente r;
    r.entradas << entradaCon(base(), extraido(), leer(otra), numeradaBase)
               << entradaCon(da(), extraidoDa, "los documentos de la copia", numeradaDa);
    ASSERT_TRUE(copiaCompletaNueva(base(), numeradaBase));
    ASSERT_TRUE(copiaCompletaNueva(da(), numeradaDa));
    ASSERT_TRUE(escribirRegistroPendiente(trabajo, r));
    ASSERT_TRUE(renombrarEncima(extraido(), base()));
    ejecutar(base(), QStringLiteral("INSERT INTO PERSONAS (NIF, NOM) VALUES ('33333333P', 'GUARDADA');"));

    EXPECT_TRUE(limpiar());
    ASSERT_EQ(boxes->count(), 1) << cajas().toStdString();
    const QString texto = boxes->boxes().front().text;
    for (const QString &nombrado : {base(), extraidoDa, numeradaBase, numeradaDa})
        EXPECT_TRUE(texto.contains(nombrado)) << nombrado.toStdString() << " in " << texto.toStdString();
    EXPECT_TRUE(QFileInfo::exists(extraidoDa));
}

// What lies at the record's name and is no file (a folder, a link) is set
// aside like any record: the checked files written before it stay.
class RegistroNoFichero : public RegistroRestauracion, public ::testing::WithParamInterface<bool> {};

TEST_P(RegistroNoFichero, IsSetAsideAndTheCheckedFilesBeforeItStay) {
    const bool carpeta = GetParam();
    const QByteArray comprobado = "la base comprobada de una restauración";
    escribir(extraido(), comprobado);
    const QString registro = rutaRegistroPendiente(trabajo);
    if (carpeta)
        ASSERT_TRUE(QDir().mkdir(registro));
    else
        ASSERT_TRUE(enlazar(fuera + QStringLiteral("/no-existe"), registro));

    EXPECT_TRUE(limpiar());
    ASSERT_EQ(boxes->count(), 1) << cajas().toStdString();
    EXPECT_EQ(leer(extraido()), comprobado) << "the checked file went with the sweep";
    const QStringList apartado =
        QDir(trabajo).entryList({QStringLiteral("RESTAURACION_RECHAZADA_*")}, QDir::AllEntries | QDir::System);
    ASSERT_EQ(apartado.size(), 1);
    EXPECT_TRUE(boxes->boxes().front().text.contains(apartado.front())) << cajas().toStdString();
    // Nor does a later start take it.
    boxes->clear();
    EXPECT_TRUE(limpiar());
    EXPECT_EQ(leer(extraido()), comprobado);
}

INSTANTIATE_TEST_SUITE_P(Casos, RegistroNoFichero, ::testing::Bool(), [](const ::testing::TestParamInfo<bool> &info) {
    return info.param ? std::string("AFolder") : std::string("ALink");
});

// A damaged record: nothing finished nor undone, every checked file kept,
// the user told which files are where, no numbered copy a second name of a
// live file.
enum class Dano { ByteCambiado, Truncado, Vacio };
struct CasoDanado {
    Dano dano;
    bool primerRenombrado;  // killed after the first rename, else after the numbered copies
};

void PrintTo(const CasoDanado &caso, std::ostream *os) {
    *os << static_cast<int>(caso.dano) << (caso.primerRenombrado ? " after the first rename" : "");
}

class RegistroDanado : public RegistroRestauracion, public ::testing::WithParamInterface<CasoDanado> {};

TEST_P(RegistroDanado, KeepsEveryFileAndTellsWhereTheyAre) {
    const CasoDanado caso = GetParam();
    idioma = caso.primerRenombrado ? QStringLiteral("E") : QStringLiteral("C");
    const QString extraidoDa = documentos + QStringLiteral("/QRT3C4D.tmp");
    QDir().mkpath(trabajo + QStringLiteral("/_bak"));
    QDir().mkpath(documentos + QStringLiteral("/_bak"));
    const QString numeradaBase = trabajo + QStringLiteral("/_bak/CorvaW051.BAK");
    const QString numeradaDa = documentos + QStringLiteral("/_bak/DA1.BAK");
    const QByteArray viejaBase = leer(base()), viejoDa = leer(da());
    RestauracionPendiente r;
    r.entradas << entradaCon(base(), extraido(), "la base de la copia", numeradaBase)
               << entradaCon(da(), extraidoDa, "los documentos de la copia", numeradaDa);
    ASSERT_TRUE(copiaCompletaNueva(base(), numeradaBase));
    ASSERT_TRUE(copiaCompletaNueva(da(), numeradaDa));
    ASSERT_TRUE(escribirRegistroPendiente(trabajo, r));
    if (caso.primerRenombrado) {
        ASSERT_TRUE(renombrarEncima(extraido(), base()));
    }
    QByteArray texto = leer(rutaRegistroPendiente(trabajo));
    switch (caso.dano) {
    case Dano::ByteCambiado: texto[texto.size() / 2] = static_cast<char>(texto[texto.size() / 2] ^ 0x20); break;
    case Dano::Truncado: texto.truncate(texto.size() / 2); break;
    case Dano::Vacio: texto.clear(); break;
    }
    escribir(rutaRegistroPendiente(trabajo), texto);
    const QStringList comprobados = temporalesDeRestauracion(trabajo) + temporalesDeRestauracion(documentos);
    ASSERT_EQ(comprobados.size(), caso.primerRenombrado ? 1 : 2);

    EXPECT_TRUE(limpiar());
    for (const QString &c : comprobados) EXPECT_TRUE(QFileInfo::exists(c)) << c.toStdString();
    EXPECT_NE(identidadFichero(numeradaBase), identidadFichero(base()));
    EXPECT_NE(identidadFichero(numeradaDa), identidadFichero(da()));
    EXPECT_EQ(leer(numeradaBase), viejaBase);
    EXPECT_EQ(leer(numeradaDa), viejoDa);
    ASSERT_EQ(boxes->count(), 1) << cajas().toStdString();
    const QString aviso = boxes->boxes().front().text;
    EXPECT_TRUE(
        aviso.contains(idioma == u"E" ? QStringLiteral("ezin da irakurri") : QStringLiteral("no se puede leer")))
        << aviso.toStdString();
    for (const QString &nombrado : comprobados + QStringList{base(), da(), numeradaBase, numeradaDa})
        EXPECT_TRUE(aviso.contains(nombrado)) << nombrado.toStdString() << " in " << aviso.toStdString();
    ASSERT_EQ(apartados().size(), 1);
    EXPECT_TRUE(apartados().front().startsWith(QStringLiteral("RESTAURACION_ILEGIBLE_")));
    // The next start still keeps them, and says nothing more.
    boxes->clear();
    EXPECT_TRUE(limpiar());
    for (const QString &c : comprobados) EXPECT_TRUE(QFileInfo::exists(c)) << c.toStdString();
    EXPECT_EQ(boxes->count(), 0);
}

INSTANTIATE_TEST_SUITE_P(Casos, RegistroDanado,
                         ::testing::Values(CasoDanado{Dano::ByteCambiado, false}, CasoDanado{Dano::ByteCambiado, true},
                                           CasoDanado{Dano::Truncado, false}, CasoDanado{Dano::Truncado, true},
                                           CasoDanado{Dano::Vacio, false}, CasoDanado{Dano::Vacio, true}),
                         [](const ::testing::TestParamInfo<CasoDanado> &info) {
                             const char *dano = info.param.dano == Dano::ByteCambiado ? "FlippedByte"
                                                : info.param.dano == Dano::Truncado   ? "Truncated"
                                                                                      : "Empty";
                             return std::string(dano) +
                                    (info.param.primerRenombrado ? "AfterFirstRename" : "AfterNumberedCopies");
                         });

// Two users of one group folder: a restore of one killed at each rename.
// The other's start deletes nothing and opens no data; the owner's start,
// once no one holds the files, resolves it with one message.
struct CasoDosUsuarios {
    int renombrados;    // targets renamed into place before the kill
    bool otroEnMarcha;  // the other workstation holds the data open at the owner's start
};

void PrintTo(const CasoDosUsuarios &caso, std::ostream *os) {
    *os << caso.renombrados << (caso.otroEnMarcha ? " while the other runs" : "");
}

class DosUsuarios : public RegistroRestauracion, public ::testing::WithParamInterface<CasoDosUsuarios> {};

TEST_P(DosUsuarios, OnlyTheOwnersStartResolvesTheRestoreAndNothingIsLost) {
    if (!esRoot()) GTEST_SKIP() << "making a file of another user needs root";
    const CasoDosUsuarios caso = GetParam();
    // The office's folder: the group reads and writes, new files take its group.
    ASSERT_EQ(::chmod(QFile::encodeName(trabajo).constData(), 02770), 0);
    const QString extraidoDa = documentos + QStringLiteral("/QRT3C4D.tmp");
    const QByteArray nuevaBase = "la base de la copia", nuevoDa = "los documentos de la copia";
    QDir().mkpath(trabajo + QStringLiteral("/_bak"));
    QDir().mkpath(documentos + QStringLiteral("/_bak"));
    RestauracionPendiente r;
    r.entradas << entradaCon(base(), extraido(), nuevaBase, trabajo + QStringLiteral("/_bak/CorvaW051.BAK"))
               << entradaCon(da(), extraidoDa, nuevoDa, documentos + QStringLiteral("/_bak/DA1.BAK"));
    ASSERT_TRUE(copiaCompletaNueva(base(), r.entradas[0].numerada));
    ASSERT_TRUE(copiaCompletaNueva(da(), r.entradas[1].numerada));
    ASSERT_TRUE(escribirRegistroPendiente(trabajo, r));
    if (caso.renombrados >= 1) {
        ASSERT_TRUE(renombrarEncima(extraido(), base()));
    }
    if (caso.renombrados >= 2) {
        ASSERT_TRUE(renombrarEncima(extraidoDa, da()));
    }
    // The record is the group's to read, and its owner's alone to write.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(rutaRegistroPendiente(trabajo)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    // The restore was the other user's.
    const QStringList suyos = {rutaRegistroPendiente(trabajo), extraido(), extraidoDa};
    for (const QString &f : suyos)
        if (QFileInfo::exists(f)) {
            ASSERT_TRUE(cambiarPropietario(f, kOtroUsuario));
        }
    const QMap<QString, QByteArray> trabajoAntes = contenido(trabajo), documentosAntes = contenido(documentos);
    EXPECT_FALSE(limpiar());
    EXPECT_EQ(contenido(trabajo), trabajoAntes);
    EXPECT_EQ(contenido(documentos), documentosAntes);
    ASSERT_EQ(boxes->count(), 1) << cajas().toStdString();
    EXPECT_TRUE(boxes->boxes().front().text.contains(QStringLiteral("nobody")));
    boxes->clear();

    // Now its owner starts (the files given back to the running user).
    for (const QString &f : suyos)
        if (QFileInfo::exists(f)) {
            ASSERT_TRUE(cambiarPropietario(f, ::geteuid()));
        }
    if (caso.otroEnMarcha) {
        BloqueoDatos abierta;
        ASSERT_EQ(abierta.tomar(base()), BloqueoDatos::Estado::Tomado);
        EXPECT_FALSE(limpiar());
        EXPECT_EQ(boxes->count(), 1) << cajas().toStdString();
        EXPECT_TRUE(QFileInfo::exists(rutaRegistroPendiente(trabajo)));
        EXPECT_EQ(leer(base()), caso.renombrados >= 1 ? nuevaBase : trabajoAntes.value(QStringLiteral("CorvaW05.MDB")));
        boxes->clear();
    }
    EXPECT_TRUE(limpiar());
    ASSERT_EQ(boxes->count(), 1) << cajas().toStdString();
    EXPECT_EQ(leer(base()), nuevaBase);
    EXPECT_EQ(leer(da()), nuevoDa);
    EXPECT_FALSE(QFileInfo::exists(rutaRegistroPendiente(trabajo)));
    EXPECT_TRUE(apartados().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Casos, DosUsuarios,
                         ::testing::Values(CasoDosUsuarios{0, false}, CasoDosUsuarios{1, false},
                                           CasoDosUsuarios{2, false}, CasoDosUsuarios{0, true},
                                           CasoDosUsuarios{1, true}, CasoDosUsuarios{2, true}),
                         [](const ::testing::TestParamInfo<CasoDosUsuarios> &info) {
                             return "Renamed" + std::to_string(info.param.renombrados) +
                                    (info.param.otroEnMarcha ? "WhileTheOtherRuns" : "");
                         });

}  // namespace
