#pragma once
// Test environments of the validation managers: the object manager and the
// error manager loaded from a reference database, both managers initialised
// with the edition's settings fixed (tax year 2005, today 15-06-2005), and
// helpers to build data sets and read back the entries of an error list.

#include "database/Engine.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsListaErrores.h"
#include "objects/clsgestorObjetos.h"
#include "testing/RecordingMessageBoxes.h"
#include "validation/clsGestorValidar036.h"
#include "validation/clsGestorValidar037.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace validation_test {

// One entry of an error list: code, object, field, value (as stored: upper
// case), second field and complementary text.
struct Entrada {
    int codigo;
    QString objeto;
    QString campo;
    QString valor = {};
    QString campo2 = {};
    QString complemento = {};
    bool operator==(const Entrada &o) const {
        return codigo == o.codigo && objeto == o.objeto && campo == o.campo && valor == o.valor && campo2 == o.campo2 &&
               complemento == o.complemento;
    }
};
inline void PrintTo(const Entrada &e, std::ostream *os) {
    *os << "{" << e.codigo << ", " << e.objeto.toStdString() << ", " << e.campo.toStdString() << ", '"
        << e.valor.toStdString() << "'";
    if (!e.campo2.isEmpty() || !e.complemento.isEmpty())
        *os << ", " << e.campo2.toStdString() << ", " << e.complemento.toStdString();
    *os << "}";
}

inline std::vector<Entrada> entradas(const messages::clsListaErrores &lista) {
    std::vector<Entrada> out;
    for (const core::Variant &v : *lista.colErrores) {
        auto e = v.as<messages::clsRegError>();
        out.push_back({e->lngCodigo, e->strObjeto, e->objCampo->strNombre, e->objCampo->strValor,
                       e->objCampoAdicional->strNombre, e->strTextoComplementario});
    }
    return out;
}

// Object and error definitions of one reference database.
class Definiciones {
public:
    explicit Definiciones(const QString &ruta) {
        database::clsInterfazAlmacDAO36 bd;
        EXPECT_TRUE(bd.booConectar(ruta, false, true)) << ruta.toStdString();
        EXPECT_TRUE(objetos->booCargarGestorObjetos(bd));
        bd.CerrarBD();
        errores->strTablaErrores = "LISTA_ERRORES";
        errores->strTablaMaestroObjetos = "MAESTRO_OBJETOS";
        errores->strTablaObjetos = "OBJETOS";
        errores->strBDL = ruta;
        EXPECT_TRUE(errores->booInicializar());
    }
    std::shared_ptr<objects::clsgestorObjetos> objetos = std::make_shared<objects::clsgestorObjetos>();
    messages::clsGestorErrores::Ptr errores = messages::clsGestorErrores::create();
};

// The reference database the build made from data/referencia.
inline QString rutaReferencia() { return QStringLiteral(CORVANE_STAGE_DIR "/CorvaR05.MDB"); }

// A reference database of our own: the schema of the real tables and the
// given rows.
class ReferenciaPrueba {
public:
    explicit ReferenciaPrueba(const QString &filas) {
        QString script;
        for (const char *tabla : {"OBJETOS", "MAESTRO_OBJETOS", "LISTA_ERRORES"}) {
            QFile f(QStringLiteral(CORVANE_SOURCE_DIR "/data/referencia/%1.sql").arg(tabla));
            EXPECT_TRUE(f.open(QIODevice::ReadOnly));
            script += QString::fromUtf8(f.readAll()) + "\n";
        }
        m_ruta = m_carpeta.filePath("CorvaR05.MDB");
        database::Database::CreateDatabase(m_ruta, script + filas);
    }
    const QString &ruta() const { return m_ruta; }

private:
    QTemporaryDir m_carpeta;
    QString m_ruta;
};

// Rows of such a database: one property of an object, one object, one error.
inline QString filaPropiedad(const char *objeto, const char *campo, int orden, const char *tipo, const char *obl,
                             const char *def, const char *tag, int partida, const char *tipoDato,
                             const char *modalidad = "") {
    return QStringLiteral(
               "INSERT INTO OBJETOS VALUES ('%1', %2, '%3', '%3', '%3', '%4', '%5', '%6', 0, "
               "'%7', %2, %8, '', '%9', 0, '', 0, '', 0, 'N', 0, '%10');\n")
        .arg(objeto)
        .arg(orden)
        .arg(campo, tipo, obl, def, QString::fromUtf8(tag))
        .arg(partida)
        .arg(tipoDato, modalidad);
}
inline QString filaObjeto(const char *objeto, int orden) {
    return QStringLiteral("INSERT INTO MAESTRO_OBJETOS VALUES ('%1', '%1', '%1', %2);\n").arg(objeto).arg(orden);
}
inline QString filasErrores(std::initializer_list<int> codigos) {
    QString s;
    for (int c : codigos) s += QStringLiteral("INSERT INTO LISTA_ERRORES VALUES (%1, 'e', 'e', 'GRAVE', %1);\n").arg(c);
    return s;
}

// The managers over one set of definitions, with data-set helpers.
class Entorno {
public:
    explicit Entorno(const QString &ruta) : def(ruta) {
        EXPECT_TRUE(v036.booInicializar(def.objetos, "DECLARANTE", "DECLARACION", "REPRESENTANTE"));
        EXPECT_TRUE(v037.booInicializar(def.objetos, "DECLARANTE", "DECLARACION"));
        for (validation::clsGestorValidarComun *g : {static_cast<validation::clsGestorValidarComun *>(&v036),
                                                     static_cast<validation::clsGestorValidarComun *>(&v037)}) {
            g->intEjercicio(2005);
            g->datHoy(QDate(2005, 6, 15));
        }
    }

    core::ColeccionPtr objeto(const QString &nombre) {
        auto o = core::Coleccion::create();
        EXPECT_TRUE(def.objetos->booCrearObjeto(nombre, *o)) << nombre.toStdString();
        return o;
    }
    // A data set with every object at its defaults.
    core::ColeccionPtr datos() {
        auto d = core::Coleccion::create();
        for (const char *o : {"DECLARANTE", "DECLARACION", "REPRESENTANTE", "OTROSDATOS"}) d->Add(objeto(o), o);
        return d;
    }
    static core::Coleccion &de(const core::ColeccionPtr &datos, const char *objeto) {
        return *datos->Item(objeto).as<core::Coleccion>();
    }
    void poner(core::Coleccion &valores, const QString &objeto, const QString &propiedad, const core::Variant &valor) {
        EXPECT_TRUE(def.objetos->booAsignarValor(objeto, propiedad, valor, valores))
            << objeto.toStdString() << "." << propiedad.toStdString();
    }
    void poner(const core::ColeccionPtr &datos, const char *objeto, const QString &propiedad,
               const core::Variant &valor) {
        poner(de(datos, objeto), objeto, propiedad, valor);
    }
    messages::clsListaErroresPtr lista() { return def.errores->objCrearListaErrores(); }
    // Both managers' epigraph stores from the rows of the reference database.
    void almacenarEpigrafes(const QString &ruta) {
        database::clsInterfazAlmacDAO36 bd;
        ASSERT_TRUE(bd.booConectar(ruta, false, true));
        core::Coleccion filas;
        ASSERT_TRUE(bd.booRecuperarDatosSQL(
            "SELECT CODIGO, EPI_PAN, TXT_CAS, TXT_EUS, TXT_CAS_EXT, TXT_EUS_EXT, IVA_SIM, IVA_AGR, REN_MOD, "
            "IVA_COM_MIN, PROPIO, EXENTO_IVA FROM LISTA_EPIGRAFES ORDER BY CODIGO",
            filas));
        ASSERT_TRUE(v036.booAlmacenarEpigrafes(filas));
        ASSERT_TRUE(v037.booAlmacenarEpigrafes(filas));
    }

    testing_support::ScopedRecordingBoxes boxes;
    Definiciones def;
    validation::clsGestorValidar036 v036;
    validation::clsGestorValidar037 v037;
};

}  // namespace validation_test

namespace validation_test {

// One value to set in a data set: object, property, value.
struct Ajuste {
    const char *objeto;
    const char *propiedad;
    core::Variant valor;
};

inline void aplicar(Entorno &e, const core::ColeccionPtr &datos, const std::vector<Ajuste> &ajustes) {
    for (const Ajuste &a : ajustes) e.poner(datos, a.objeto, QString::fromLatin1(a.propiedad), a.valor);
}

// The VAT regime boxes of the declaration: yes/no answers that start
// unanswered ("_"), every one of which the VAT screen requires.
inline const std::vector<const char *> &regimenesIva() {
    static const std::vector<const char *> regimenes = {"IVA_RG",      "IVA_REQ",    "IVA_AGP",  "IVA_RS",
                                                        "IVA_INC_MBG", "IVA_INC_AV", "IVA_OP_ND"};
    return regimenes;
}
// Every regime answered "N": a declaration then claims only the regimes
// set to "S" after it.
inline std::vector<Ajuste> regimenesIvaNo() {
    std::vector<Ajuste> out;
    for (const char *r : regimenesIva()) out.push_back({"DECLARACION", r, "N"});
    return out;
}

// The entries of one validator's run, in order.
struct CasoValidador {
    const char *nombre;
    std::vector<Ajuste> ajustes;
    std::vector<Entrada> esperado;
};
inline void PrintTo(const CasoValidador &c, std::ostream *os) { *os << c.nombre; }

}  // namespace validation_test
