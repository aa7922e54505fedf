#include "corvane/lib/clsObtenerBdAnterior.h"

#include "common/FailureBox.h"
#include "common/KMG_FIC.h"
#include "common/KMG_FINI.h"
#include "core/Vb.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "corvane/lib/KMG_BAS.h"
#include "database/Engine.h"
#include "database/KMG_BAS.h"
#include "platform/MessageBoxes.h"

namespace corvane {

namespace {

// "The previous year's database cannot be read" (group PAN).
constexpr int32_t kMensajeBdIlegible = 140;

clsObtenerBdAnterior::Dialogo &dialogo() {
    static clsObtenerBdAnterior::Dialogo d;
    return d;
}

// The file opened as an outside database, or none; the engine's reason is
// not shown: the caller tells the user in words of its own.
database::DatabasePtr abrir(const QString &p_strRuta) {
    try {
        return database::Database::Open(p_strRuta, database::Database::OpenOptions{false, true, true});
    } catch (const std::exception &) {
        // The caller tells the user why, in words of its own.
        return nullptr;
    }
}

}  // namespace

void clsObtenerBdAnterior::InstalarDialogo(Dialogo p_dialogo) { dialogo() = std::move(p_dialogo); }

bool clsObtenerBdAnterior::booEsBaseDatos(const QString &p_strRuta) {
    database::DatabasePtr dtb = abrir(p_strRuta);
    if (dtb) dtb->Close();
    return dtb != nullptr;
}

bool clsObtenerBdAnterior::booEsBaseDatosAnterior(const QString &p_strRuta) {
    database::DatabasePtr dtb = abrir(p_strRuta);
    if (!dtb) return false;
    bool valida = true;
    for (const char *tabla : {"PERSONAS", "DECLARANTES", "REPRESENTANTES"})
        if (!database::KMG_BAS::booExisteTabla(dtb, QString::fromLatin1(tabla))) valida = false;
    dtb->Close();
    return valida;
}

bool clsObtenerBdAnterior::booObtenerBdEjAnterior(QString &p_strBD) {
    p_strBD.clear();
    QString resultado;
    try {
        while (!colCodigos.isEmpty()) {
            QString codigo = colCodigos.takeFirst();
            QString ini = StrFicheroINI;
            QString carpeta;
            common::pasoConAviso(QStringLiteral("Ruta Aplicacion"),
                                 [&] { carpeta = common::KMG_FINI::strCarpetaProgramaAyuda(codigo, ini); });
            if (vb::Trim(carpeta).isEmpty()) continue;
            const QString candidata = common::KMG_FIC::strComponerRuta(carpeta, strBaseDatosEscritura);
            if (common::KMG_FIC::booExisteFichero(candidata)) {
                if (!booEsBaseDatos(candidata)) {
                    // Found but damaged: said once, and nothing more is asked.
                    platform::showBox(
                        Corva_MAIN::strObtenerMensaje(QStringLiteral("PAN"), kMensajeBdIlegible, strIdioma) +
                            QStringLiteral("\r\n\r\n") + candidata,
                        QStringLiteral("Orbeldia"), platform::Icon::Information);
                    p_strBD.clear();
                    return false;
                }
                // Another database of that name is passed over: the question
                // and the dialog follow.
                if (booEsBaseDatosAnterior(candidata)) resultado = candidata;
            }
            break;
        }
        if (resultado.isEmpty() && !booOmitirPregunta && KMG_BAS::booPreguntarRecuperarAnterior()) {
            QString propuesta = common::KMG_FIC::strComponerRuta(strRutaInstalacionDefecto, strBaseDatosEscritura);
            while (dialogo() && dialogo()(strTituloAplicacion, propuesta)) {
                if (booEsBaseDatosAnterior(propuesta)) {
                    resultado = propuesta;
                    break;
                }
                platform::showBox(QStringLiteral("La base de datos escogida no corresponde al programa del ejercicio "
                                                 "anterior"),
                                  QStringLiteral("Orbeldia"), platform::Icon::Information);
            }
        }
    } catch (const std::exception &e) {
        common::showFailureBox(e, QStringLiteral("Fichero Mdb Anterior"));
    }
    p_strBD = resultado;
    return !p_strBD.isEmpty();
}

}  // namespace corvane
