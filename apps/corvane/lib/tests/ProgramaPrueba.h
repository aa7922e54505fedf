#pragma once
// The globals of the main program set up over the built databases, as the
// start-up leaves them: the reference database and a copy of the
// working-database template in a folder of the test's own, the object
// manager, the SQL mapping, the message manager, the error manager, the
// form-036 validation manager and the code lists. Released again when the
// fixture goes.

#include "corvane/lib/Corva_MAIN.h"
#include "corvane/lib/VarGlobal.h"
#include "database/clsGestorConexSQL.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "testing/CarpetasInstaladas.h"
#include "testing/RecordingMessageBoxes.h"
#include "testing/ScopedFreshUser.h"
#include "validation/clsGestorValidar036.h"
#include "validation/clsGestorValidar037.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace corvane_test {

inline QString rutaInstalada(const QString &nombre) {
    return testing_support::carpetaPrograma(CORVANE_STAGE_DIR) + u'/' + nombre;
}

class ProgramaPrueba {
public:
    ProgramaPrueba() {
        namespace G = corvane::VarGlobal;
        G::strCarpetaTrabajo = m_carpeta.path();
        EXPECT_TRUE(QFile::copy(rutaInstalada("plantillas/CorvaW05.MDB"), rutaTrabajo()));
        QFile::setPermissions(rutaTrabajo(), QFile::ReadOwner | QFile::WriteOwner);
        G::objBDLectura = std::make_shared<database::clsInterfazAlmacDAO36>();
        EXPECT_TRUE(G::objBDLectura->booConectar(rutaInstalada("CorvaR05.MDB"), false, true));
        G::objBDEscritura = std::make_shared<database::clsInterfazAlmacDAO36>();
        EXPECT_TRUE(G::objBDEscritura->booConectar(rutaTrabajo(), false, false));
        G::objGestorObjetos = std::make_shared<objects::clsgestorObjetos>();
        EXPECT_TRUE(G::objGestorObjetos->booCargarGestorObjetos(*G::objBDLectura));
        G::objGestorConexSQL = std::make_shared<database::clsGestorConexSQL>();
        EXPECT_TRUE(G::objGestorConexSQL->booCargarConexiones(*G::objBDLectura));
        G::objGestorMensajes = std::make_shared<messages::clsGestorMensajes>();
        EXPECT_TRUE(G::objGestorMensajes->booInicializar(rutaInstalada("CorvaR05.MDB"), "CON", "CON").toBool());
        G::objGestorErrores = messages::clsGestorErrores::create();
        G::objGestorErrores->strTablaErrores = "LISTA_ERRORES";
        G::objGestorErrores->strTablaMaestroObjetos = "MAESTRO_OBJETOS";
        G::objGestorErrores->strTablaObjetos = "OBJETOS";
        G::objGestorErrores->strBDL = rutaInstalada("CorvaR05.MDB");
        EXPECT_TRUE(G::objGestorErrores->booInicializar());
        G::objValidador036 = std::make_shared<validation::clsGestorValidar036>();
        EXPECT_TRUE(
            G::objValidador036->booInicializar(G::objGestorObjetos, "DECLARANTE", "DECLARACION", "REPRESENTANTE"));
        G::objValidador037 = std::make_shared<validation::clsGestorValidar037>();
        EXPECT_TRUE(G::objValidador037->booInicializar(G::objGestorObjetos, "DECLARANTE", "DECLARACION"));
        G::colListas = core::Coleccion::create();
        EXPECT_TRUE(corvane::Corva_MAIN::booCargarListas());
        boxes->clear();
    }
    ~ProgramaPrueba() { corvane::Corva_MAIN::LiberarObjetos(); }

    QString rutaTrabajo() const { return m_carpeta.filePath("CorvaW05.MDB"); }
    QString carpeta() const { return m_carpeta.path(); }
    // Runs one statement on the working database (test set-up).
    void ejecutar(const QString &sql) {
        EXPECT_TRUE(corvane::VarGlobal::objBDEscritura->booEjecutarSQL(sql, true, true)) << sql.toStdString();
    }
    // The first field of the first row of a query, or "" when none.
    QString valor(const QString &sql) {
        core::Coleccion filas;
        EXPECT_TRUE(corvane::VarGlobal::objBDEscritura->booRecuperarDatosSQL(sql, filas)) << sql.toStdString();
        if (filas.isEmpty()) return {};
        return filas.Item(1).as<core::Coleccion>()->Item(1).toString();
    }
    // A new object value of the object, at its defaults.
    core::ColeccionPtr objeto(const QString &nombre) {
        auto o = core::Coleccion::create();
        EXPECT_TRUE(corvane::VarGlobal::objGestorObjetos->booCrearObjeto(nombre, *o));
        return o;
    }
    void poner(core::Coleccion &valores, const QString &objeto, const QString &propiedad, const core::Variant &v) {
        EXPECT_TRUE(corvane::VarGlobal::objGestorObjetos->booAsignarValor(objeto, propiedad, v, valores))
            << propiedad.toStdString();
    }

    testing_support::ScopedRecordingBoxes boxes;

private:
    // A user of its own: the user's folders (data, settings, documents)
    // are the test's.
    testing_support::ScopedFreshUser m_usuario;
    QTemporaryDir m_carpeta;
};

}  // namespace corvane_test
