/*
 * Puts a program environment together for one test and takes it apart afterwards. EntornoPrograma
 * copies the staged files, changes the reference copy if asked to, loads the globals from the
 * copies and only then opens the second connection; its destructor releases all of this before the
 * folder is removed. What the program does is then seen from outside: boxes in cajas, debug output
 * in depuraciones, rows through Conexion, which calls SQLite directly and uses none of the
 * program's database classes. The state lives in VarGlobal, so two environments must not be alive
 * at once.
 */
#pragma once
// The main program's globals as the start-up makes them, over private
// copies of the staged databases and record formats in a temporary program
// folder: databases, messages, objects, record formats, errors, validators,
// SQL mappings, code lists and epigraphs. Boxes are recorded, the debug
// window is a recorder, and a second connection reads and writes the
// working copy with plain SQL, as another workstation would.

#include "core/Coleccion.h"
#include "corvane/lib/B_Degub.h"
#include "corvane/lib/VarGlobal.h"
#include "database/clsGestorConexSQL.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "files/clsProcesadorFicheros.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "testing/CarpetasInstaladas.h"
#include "testing/RecordingMessageBoxes.h"
#include "testing/ScopedFreshUser.h"
#include "validation/clsGestorValidar036.h"
#include "validation/clsGestorValidar037.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace corvane_test {

namespace G = corvane::VarGlobal;
using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

inline QString stagedFile(const QString &name) {
    return QDir(testing_support::carpetaPrograma(CORVANE_STAGE_DIR)).filePath(name);
}

// A plain SQLite connection: rows as "a|b|c" texts (null as "").
class Conexion {
public:
    // Without the create flag a wrong path throws here; with it, SQLite would make an empty
    // database and the test would fail later for a less obvious reason.
    explicit Conexion(const QString &path) {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            throw std::runtime_error("cannot open " + path.toStdString());
    }
    ~Conexion() { sqlite3_close(m_db); }
    Conexion(const Conexion &) = delete;
    Conexion &operator=(const Conexion &) = delete;

    // Only the first statement in sql is run, since prepare compiles no further. A row of 1, null
    // and x gives 1||x, so a null and an empty text look alike, and a value with a bar in it looks
    // like two.
    QStringList filas(const QString &sql) const {
        sqlite3_stmt *stmt = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("bad query: ") + sqlite3_errmsg(m_db) + " in " + sql.toStdString());
        QStringList out;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QStringList row;
            for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
                const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, i));
                row << (text ? QString::fromUtf8(text) : QString());
            }
            out << row.join(u'|');
        }
        sqlite3_finalize(stmt);
        return out;
    }
    QString valor(const QString &sql) const {
        const QStringList r = filas(sql);
        return r.isEmpty() ? QString() : r.first().section(u'|', 0, 0);
    }
    void ejecutar(const QString &sql) const {
        char *error = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            // The message is copied before sqlite3_free releases it, as the buffer is allocated by
            // SQLite and gone afterwards.
            const std::string message = error ? error : "?";
            sqlite3_free(error);
            throw std::runtime_error("cannot run " + sql.toStdString() + ": " + message);
        }
    }
    // Every row of every table, by table: what "nothing changed" compares.
    QStringList contenido() const {
        QStringList out;
        for (const QString &t : filas("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
            QStringList tabla = filas(QStringLiteral("SELECT * FROM [%1]").arg(t));
            // SELECT without ORDER BY promises no order, so the rows are sorted as texts;
            // otherwise two equal contents could compare as different.
            tabla.sort();
            for (const QString &r : tabla) out << t + u':' + r;
        }
        return out;
    }

private:
    sqlite3 *m_db = nullptr;
};

// What the debug window was given.
struct Depuracion {
    QString titulo;
    QString mensaje;
    QStringList textos;
};

// Owns the temporary folder and the copies in it. A global that fails to load is reported as a
// test failure, while a file that cannot be copied throws.
class EntornoPrograma {
public:
    // p_strReferencia: SQL run on the reference copy before it is loaded
    // (an object definition changed for one test).
    explicit EntornoPrograma(const QString &p_strReferencia = {}) {
        QDir(m_carpeta.path()).mkpath(QStringLiteral("MODIMP/_PRN"));
        // The working database from its template: this folder is both the
        // program folder and the working folder.
        for (auto [f, origen] :
             {std::pair{"CorvaR05.MDB", "CorvaR05.MDB"}, std::pair{"CorvaW05.MDB", "plantillas/CorvaW05.MDB"},
              std::pair{"MODIMP/_PRN/F_ENT.TXT", "MODIMP/_PRN/F_ENT.TXT"}}) {
            const QString destino = m_carpeta.filePath(QString::fromUtf8(f));
            if (!QFile::copy(stagedFile(QString::fromUtf8(origen)), destino))
                throw std::runtime_error(std::string("cannot copy the staged ") + f);
            // QFile::copy takes over the permissions of the source; without this a read-only
            // staged file would give a working database that cannot be written.
            QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
        }
        // Has to run before cargarGlobales(), which reads objects, lists and epigraphs from this
        // copy. With DELETE FROM LISTA_EPIGRAFES, for example, the validators are given no rows.
        // The temporary Conexion closes at the end of the statement, before the program opens the
        // file.
        if (!p_strReferencia.isEmpty()) Conexion(rutaReferencia()).ejecutar(p_strReferencia);
        G::setCarpetaPrograma(m_carpeta.path());
        G::strCarpetaTrabajo = m_carpeta.path();
        cargarGlobales();
        corvane::B_Degub::ActivarDepuracion(false);
        corvane::B_Degub::InstalarVisor(
            [this](const QString &titulo, const QString &mensaje, const ColeccionPtr &items, const QString &, short) {
                Depuracion d{titulo, mensaje, {}};
                if (items)
                    for (const Variant &v : *items) d.textos << v.toString();
                depuraciones.push_back(d);
            });
        otra = std::make_unique<Conexion>(rutaTrabajo());
        // A throw-away copy needs no flush to disk after every commit.
        otra->ejecutar("PRAGMA synchronous = OFF");
        G::objBDEscritura->Dtb()->ExecuteScript(QStringLiteral("PRAGMA synchronous = OFF"));
        // Boxes shown during the load are dropped, so a test counts only its own.
        cajas->clear();
    }
    ~EntornoPrograma() {
        // Connections and globals are let go in the body because m_carpeta, a member, deletes its
        // files only after the body has ended; some platforms refuse to delete a file that is
        // still open. The debug recorder goes too, as its lambda writes into this object.
        otra.reset();
        corvane::B_Degub::InstalarVisor({});
        corvane::B_Degub::ActivarDepuracion(false);
        G::objBDEscritura.reset();
        G::objBDLectura.reset();
        G::objGestorMensajes.reset();
        G::objGestorObjetos.reset();
        G::objProcesadorFicheros.reset();
        G::objGestorErrores.reset();
        G::objValidador036.reset();
        G::objValidador037.reset();
        G::objGestorConexSQL.reset();
        G::colListas.reset();
    }

    QString rutaTrabajo() const { return m_carpeta.filePath(QStringLiteral("CorvaW05.MDB")); }
    QString rutaReferencia() const { return m_carpeta.filePath(QStringLiteral("CorvaR05.MDB")); }

    // ---- object values ----
    ColeccionPtr objeto(const QString &nombre) {
        auto o = Coleccion::create();
        // EXPECT and not ASSERT, because the method returns a value; after a failure the test goes
        // on with whatever the collection holds.
        EXPECT_TRUE(G::objGestorObjetos->booCrearObjeto(nombre, *o)) << nombre.toStdString();
        return o;
    }
    void poner(Coleccion &valores, const QString &objeto, const QString &propiedad, const Variant &valor) {
        EXPECT_TRUE(G::objGestorObjetos->booAsignarValor(objeto, propiedad, valor, valores))
            << objeto.toStdString() << "." << propiedad.toStdString();
    }
    static QString texto(const Coleccion &valores, const QString &propiedad) {
        return valores.Item(propiedad).toString();
    }
    // One property of one object of a data set; a failed check and an empty
    // text when the set lacks either, so that the test goes on to its end.
    static QString texto(const ColeccionPtr &datos, const QString &objeto, const QString &propiedad) {
        // Each step passes a null on to the next, so a missing set, object or property ends in the
        // one check below.
        const Variant *valores = datos ? datos->Find(objeto) : nullptr;
        const ColeccionPtr coleccion = valores ? valores->as<Coleccion>() : nullptr;
        const Variant *valor = coleccion ? coleccion->Find(propiedad) : nullptr;
        if (!valor) {
            ADD_FAILURE() << "the data set has no " << objeto << "." << propiedad;
            return {};
        }
        return valor->toString();
    }
    static ColeccionPtr conjunto(std::initializer_list<std::pair<QString, ColeccionPtr>> valores) {
        auto d = Coleccion::create();
        for (const auto &[n, v] : valores) d->Add(Variant(v), n);
        return d;
    }
    static QStringList textos(const Coleccion &lista) {
        QStringList out;
        for (const Variant &v : lista) out << v.toString();
        return out;
    }

    // The boxes as one text, for failure messages.
    std::string cajasTexto() {
        std::string out;
        for (const auto &b : cajas->boxes()) out += "[" + b.title.toStdString() + "] " + b.text.toStdString() + "\n";
        return out;
    }
    QString mensaje(int numero) {
        // Lets a test name a CLS message by its number, so rewording it in the reference database
        // does not break the test.
        return G::objGestorMensajes->strMensaje(QStringLiteral("CLS"), numero, QStringLiteral("C"));
    }

    // First member, so it already records while the rest is built and stays until the rest is
    // gone.
    testing_support::ScopedRecordingBoxes cajas;
    std::vector<Depuracion> depuraciones;
    std::unique_ptr<Conexion> otra;

private:
    // Returns void because ASSERT_TRUE needs it, and a failed ASSERT leaves only this method, not
    // the constructor. The order follows the dependencies: objects, SQL mappings and lists are
    // read through objBDLectura, and both validators are given objGestorObjetos.
    void cargarGlobales() {
        G::objBDLectura = std::make_shared<database::clsInterfazAlmacDAO36>();
        ASSERT_TRUE(G::objBDLectura->booConectar(rutaReferencia(), false, true));
        G::objBDEscritura = std::make_shared<database::clsInterfazAlmacDAO36>();
        ASSERT_TRUE(G::objBDEscritura->booConectar(rutaTrabajo(), false, false));
        G::objGestorMensajes = std::make_shared<messages::clsGestorMensajes>();
        ASSERT_TRUE(G::objGestorMensajes->booInicializar(rutaReferencia(), "CON", "CON").toBool());
        G::objGestorObjetos = std::make_shared<objects::clsgestorObjetos>();
        ASSERT_TRUE(G::objGestorObjetos->booCargarGestorObjetos(*G::objBDLectura));
        G::objProcesadorFicheros = std::make_shared<files::clsProcesadorFicheros>();
        ASSERT_TRUE(G::objProcesadorFicheros->booFormatos_Cargar(m_carpeta.filePath("MODIMP/_PRN/F_ENT.TXT")));
        G::objGestorErrores = messages::clsGestorErrores::create();
        // The table names and the database path have to be set before booInicializar(), which
        // takes no arguments to tell it where to read.
        G::objGestorErrores->strTablaErrores = QStringLiteral("LISTA_ERRORES");
        G::objGestorErrores->strTablaMaestroObjetos = QStringLiteral("MAESTRO_OBJETOS");
        G::objGestorErrores->strTablaObjetos = QStringLiteral("OBJETOS");
        G::objGestorErrores->strBDL = rutaReferencia();
        ASSERT_TRUE(G::objGestorErrores->booInicializar());
        G::objValidador036 = std::make_shared<validation::clsGestorValidar036>();
        ASSERT_TRUE(
            G::objValidador036->booInicializar(G::objGestorObjetos, "DECLARANTE", "DECLARACION", "REPRESENTANTE"));
        G::objValidador037 = std::make_shared<validation::clsGestorValidar037>();
        ASSERT_TRUE(G::objValidador037->booInicializar(G::objGestorObjetos, "DECLARANTE", "DECLARACION"));
        G::objGestorConexSQL = std::make_shared<database::clsGestorConexSQL>();
        ASSERT_TRUE(G::objGestorConexSQL->booCargarConexiones(*G::objBDLectura));
        G::colListas = Coleccion::create();
        struct Lista {
            const char *nombre, *tabla;
            bool numerica;
            const char *orden;
        };
        // Codes are marked numeric for PROVINCIAS, PAISES and EPIGRAFES and not for the others.
        // PAISES alone is ordered by TXT_CAS, the rest by CODIGO.
        const Lista listas[] = {
            {"SIGLAS", "LISTA_SIGLAS", false, "CODIGO"}, {"PROVINCIAS", "LISTA_PROVINCIAS", true, "CODIGO"},
            {"MESES", "LISTA_MESES", false, "CODIGO"},   {"PAISES", "LISTA_PAISES", true, "TXT_CAS"},
            {"EPIGRAFES", "EPIGRAFES", true, "CODIGO"},  {"ERRORES", "LISTA_ERRORES", false, "CODIGO"}};
        for (const Lista &l : listas)
            ASSERT_TRUE(G::objBDLectura
                            ->booAgregarLista(l.nombre, "CODIGO", l.numerica, "TXT_CAS", "TXT_EUS", l.orden, l.tabla,
                                              *G::colListas)
                            .toBool())
                << l.nombre;
        Coleccion filas;
        // The validators get their rows from LISTA_EPIGRAFES, with columns beyond the code and
        // texts; the EPIGRAFES list above is separate and comes from the table EPIGRAFES. Both
        // validators are handed the same filas.
        ASSERT_TRUE(G::objBDLectura->booRecuperarDatosSQL(
            "SELECT CODIGO, EPI_PAN, TXT_CAS, TXT_EUS, TXT_CAS_EXT, TXT_EUS_EXT, IVA_SIM, IVA_AGR, REN_MOD, "
            "IVA_COM_MIN, PROPIO, EXENTO_IVA FROM LISTA_EPIGRAFES ORDER BY CODIGO",
            filas));
        G::objValidador036->booAlmacenarEpigrafes(filas);
        G::objValidador037->booAlmacenarEpigrafes(filas);
        // A fixed date, so that checks depending on today do not change with the day the tests
        // run. The casts bring both validators to their common base, which lets one loop serve
        // them.
        for (validation::clsGestorValidarComun *v :
             {static_cast<validation::clsGestorValidarComun *>(G::objValidador036.get()),
              static_cast<validation::clsGestorValidarComun *>(G::objValidador037.get())})
            v->datHoy(QDate(2005, 6, 15));
    }

    // A user of its own: the user's folders (data, settings, documents)
    // are the test's.
    testing_support::ScopedFreshUser m_usuario;
    QTemporaryDir m_carpeta;
};

}  // namespace corvane_test
