#pragma once
// Fixture databases for the tests: an SQLite file built from SQL text in a
// temporary folder, and a second, writable connection to change it under
// the code being tested.

#include "database/Engine.h"
#include "messages/clsGestorErrores.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace messages_test {

class BaseDatosPrueba {
public:
    explicit BaseDatosPrueba(const QString &script, const QString &nombre = QStringLiteral("CorvaR05.MDB")) {
        EXPECT_TRUE(m_carpeta.isValid());
        m_ruta = m_carpeta.filePath(nombre);
        database::Database::CreateDatabase(m_ruta, script);
    }
    const QString &ruta() const { return m_ruta; }
    QString carpeta() const { return m_carpeta.path(); }

    // Runs statements on the file through a connection of its own.
    void ejecutar(const QString &script) const {
        auto db = database::Database::OpenDatabase(m_ruta, false, false);
        db->ExecuteScript(script);
        db->Close();
    }

private:
    QTemporaryDir m_carpeta;
    QString m_ruta;
};

// An error manager set to load the three tables of the database at `ruta`.
inline messages::clsGestorErrores::Ptr gestorErroresSobre(const QString &ruta,
                                                          const QString &errores = QStringLiteral("LISTA_ERRORES"),
                                                          const QString &maestro = QStringLiteral("MAESTRO_OBJETOS"),
                                                          const QString &objetos = QStringLiteral("OBJETOS")) {
    auto gestor = messages::clsGestorErrores::create();
    gestor->strTablaErrores = errores;
    gestor->strTablaMaestroObjetos = maestro;
    gestor->strTablaObjetos = objetos;
    gestor->strBDL = ruta;
    return gestor;
}

}  // namespace messages_test
