#pragma once
// The library folder of a test: a temporary folder holding a copy of the
// built library database and page layouts, set as the library folder and as
// the Windows folder (for QRT.INI); and a document of each kind that does
// what the document classes do, over the run's managers.

#include "core/Coleccion.h"
#include "core/Vb.h"
#include "database/Engine.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "documents/PRINCIPAL.h"
#include "documents/VARGLOBAL.h"
#include "documents/clsInterfazDocumento.h"
#include "documents/clsValidaciones.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Folders.h"
#include "screens/clsGestorPantallas.h"
#include "testing/ModalDialogs.h"
#include "testing/RecordingMessageBoxes.h"
#include "testing/TestScope.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QThread>
#include <QTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <ostream>

namespace documents_test {

inline QString stagedFile(const QString &relative) {
    return QStringLiteral(CORVANE_STAGE_DIR) + QStringLiteral("/") + relative;
}

class LibraryFolder {
public:
    // With `database` and `layouts` false the folder lacks that file.
    explicit LibraryFolder(bool database = true, bool layouts = true) {
        QDir().mkpath(m_dir.filePath(QStringLiteral("_DA/_PRN")));
        QDir().mkpath(m_dir.filePath(QStringLiteral("_DA/_WMF")));
        if (database) QFile::copy(stagedFile(QStringLiteral("plantillas/DA.MDB")), databasePath());
        if (layouts)
            QFile::copy(stagedFile(QStringLiteral("_DA/_PRN/DEF_IMP_DA.TXT")),
                        m_dir.filePath(QStringLiteral("_DA/_PRN/DEF_IMP_DA.TXT")));
        QFile(databasePath()).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        documents::PRINCIPAL::setCarpetaLibreria(m_dir.path());
        documents::PRINCIPAL::setCarpetaDatos(m_dir.path());
        platform::setWindowsFolder(m_dir.path());
    }
    ~LibraryFolder() {
        documents::PRINCIPAL::Finalizar();
        documents::PRINCIPAL::setCarpetaLibreria(QString());
        documents::PRINCIPAL::setCarpetaDatos(QString());
        platform::setWindowsFolder(QString());
    }
    QString path() const { return m_dir.path(); }
    QString databasePath() const { return m_dir.filePath(QStringLiteral("DA.MDB")); }
    QString iniPath() const { return m_dir.filePath(QStringLiteral("QRT.INI")); }

    // Runs SQL on the library database through a connection of its own.
    void execute(const QString &sql) const {
        auto db = database::Database::OpenDatabase(databasePath(), false, false);
        db->Execute(sql);
        db->Close();
    }
    // The rows of a SELECT, each row's fields joined by "|".
    QStringList rows(const QString &sql) const {
        auto db = database::Database::OpenDatabase(databasePath(), false, true);
        QStringList out;
        for (auto rs = db->OpenRecordset(sql); !rs.EOF_(); rs.MoveNext()) {
            QStringList fields;
            for (int i = 0; i < rs.fieldCount(); ++i) fields << rs.text(i);
            out << fields.join(u'|');
        }
        db->Close();
        return out;
    }

private:
    QTemporaryDir m_dir;
};

// A document run over a library folder; fails the test when it cannot start.
class DocumentRun : public LibraryFolder {
public:
    DocumentRun() { started = documents::PRINCIPAL::Inicializar(false); }
    bool started = false;
};

// What a document class does for the shared screens: the kind's constants,
// its number, loading its connections and saving one of them.
class TestDocumento : public documents::clsInterfazDocumento {
public:
    explicit TestDocumento(const QString &tipo) : tipo(*documents::tipoDocumento(tipo)) {}

    const documents::TipoDocumento &tipo;
    int32_t lngSecuencia = 1;
    bool primeraVez = true;
    int saves = 0;
    QStringList conexionesGrabadas;
    QString conexionQueFalla;     // a save of this connection fails
    bool validarSiempre = false;  // booValidar passes whatever the data

    bool booPrimeraVez() const override { return primeraVez; }
    void setBooPrimeraVez(bool v) override { primeraVez = v; }
    bool booNuevo(core::Coleccion &objeto) override {
        objeto.Clear();
        return documents::VARGLOBAL::objGestorObjetos->booCrearObjeto(tipo.strObjeto, objeto);
    }
    void ponerSecuencia(core::Coleccion &documento) {
        auto objeto = documento.Item(tipo.strObjeto).as<core::Coleccion>();
        core::Variant n = lngSecuencia;
        documents::VARGLOBAL::objGestorObjetos->AsignarValor(tipo.strObjeto, tipo.strPrefijo + "SECUENCIA", n, *objeto);
    }
    bool booMEM_BAS(core::Coleccion &documento, const QString &idioma, const QString &conexion, bool insertar,
                    bool silencioso) override {
        ++saves;
        conexionesGrabadas << conexion;
        if (conexion == conexionQueFalla) return false;
        ponerSecuencia(documento);
        if (!documents::PRINCIPAL::booGrabarConexion(documento, idioma, conexion, insertar, silencioso)) return false;
        if (silencioso) primeraVez = false;
        return true;
    }
    bool booValidar(core::Coleccion &objeto, const QString &idioma, QWidget *form, const QString &pantalla) override {
        if (validarSiempre) return true;
        documents::clsValidaciones reglas;
        core::Coleccion errores;
        QString prop;
        const QString &o = tipo.strObjeto;
        bool ok = reglas.booCampoObligatorio(o, tipo.strNifContribuyente(), objeto, errores) &&
                  reglas.booNIF_Correcto(o, prop, objeto, errores, true) &&
                  reglas.booCamposObligatorios(o, prop, pantalla, objeto, errores) &&
                  reglas.booNIF_Correcto(o, prop, objeto, errores, false) &&
                  reglas.booDatosRepresentanteCorrectos(o, prop, objeto, errores) &&
                  (!tipo.booDatosBancarios || reglas.booDatosBancarios_Correctos(o, prop, objeto, errores));
        if (ok) return true;
        QString campo;
        bool respuesta = false;
        documents::PRINCIPAL::MostrarError(errores, o, idioma, QStringLiteral("Documento"), campo, false, respuesta);
        if (form) documents::VARGLOBAL::objGestorPantallas->Enfocar(o, campo, form, pantalla);
        return false;
    }
    bool booBAS_MEM(core::Coleccion &documento) override {
        auto objeto = core::Coleccion::create();
        booNuevo(*objeto);
        documento.Add(objeto, tipo.strObjeto);
        ponerSecuencia(documento);
        if (!documents::PRINCIPAL::booRecuperarDatosConexion(tipo.strConexionDocumento, documento)) return false;
        for (const auto &[conexion, nif] : {std::pair{tipo.strConexionContribuyente, tipo.strNifContribuyente()},
                                            std::pair{tipo.strConexionRepresentante, tipo.strNifRepresentante()}}) {
            core::Variant v = QString();
            documents::VARGLOBAL::objGestorObjetos->RecuperarValor(tipo.strObjeto, nif, v, *objeto);
            if (v.toString().trimmed().isEmpty()) return true;
            if (!documents::PRINCIPAL::booRecuperarDatosConexion(conexion, documento)) return false;
        }
        return true;
    }
};

// Shows the dialog modally and runs the action once it is up, from the
// dialog's own loop; a dialog still open after the action is closed, so no
// test waits on it (testing_support::onModal).
template <class F>
void whileShown(QDialog &dialog, F &&action) {
    testing_support::onModal(&dialog, [&action](QDialog &) { action(); });
    dialog.exec();
}

}  // namespace documents_test
