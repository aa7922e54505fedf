#include "corvane/lib/clsObtenerBdAnterior.h"

#include "common/FailureBox.h"
#include "common/KMG_FIC.h"
#include "common/KMG_FINI.h"
#include "core/Vb.h"
#include "corvane/lib/KMG_BAS.h"
#include "database/KMG_BAS.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "platform/MessageBoxes.h"

namespace corvane {

namespace {

clsObtenerBdAnterior::Dialogo &dialogo() {
    static clsObtenerBdAnterior::Dialogo d;
    return d;
}

}  // namespace

void clsObtenerBdAnterior::InstalarDialogo(Dialogo p_dialogo) { dialogo() = std::move(p_dialogo); }

bool clsObtenerBdAnterior::booEsBaseDatosAnterior(const QString &p_strRuta) {
    database::clsInterfazAlmacDAO36 bd;
    if (!bd.booConectarNoFiable(p_strRuta)) return false;
    database::DatabasePtr dtb = bd.Dtb();
    bool valida = true;
    for (const char *tabla : {"PERSONAS", "DECLARANTES", "REPRESENTANTES"})
        if (!database::KMG_BAS::booExisteTabla(dtb, QString::fromLatin1(tabla))) valida = false;
    bd.CerrarBD();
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
            try {
                carpeta = common::KMG_FINI::strCarpetaProgramaAyuda(codigo, ini);
            } catch (const std::exception &e) {
                common::showFailureBox(e, QStringLiteral("Ruta Aplicacion"));
            }
            if (vb::Trim(carpeta).isEmpty()) continue;
            const QString candidata = common::KMG_FIC::strComponerRuta(carpeta, strBaseDatosEscritura);
            // A file of that name that is not the previous edition's working
            // database is passed over: the question and the dialog follow.
            if (common::KMG_FIC::booExisteFichero(candidata) && booEsBaseDatosAnterior(candidata)) resultado = candidata;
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
