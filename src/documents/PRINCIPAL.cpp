#include "documents/PRINCIPAL.h"

#include "common/FailureBox.h"
#include "common/KMG_FIC.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "database/Engine.h"
#include "database/clsGestorConexSQL.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "documents/CorteTexto.h"
#include "documents/F_IMPRESORA.h"
#include "documents/ProcesadorDocumentos.h"
#include "documents/VARGLOBAL.h"
#include "documents/clsInterfazDocumento.h"
#include "messages/clsGestorMensajes.h"
#include "objects/clsgestorObjetos.h"
#include "platform/Folders.h"
#include "platform/MessageBoxes.h"
#include "screens/clsGestorPantallas.h"

#include <QCoreApplication>
#include <sqlite3.h>

namespace documents::PRINCIPAL {

using common::pasoConResultado;

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;
using namespace VARGLOBAL;

namespace {

QString &carpetaLibreria() {
    static QString carpeta;
    return carpeta;
}

QString &carpetaDatos() {
    static QString carpeta;
    return carpeta;
}

QString ruta(const QString &relativa) { return common::KMG_FIC::strComponerRuta(strCarpetaLibreria(), relativa); }

bool enCurso = false;

}  // namespace

QString strCarpetaLibreria() {
    return carpetaLibreria().isEmpty() ? QCoreApplication::applicationDirPath() : carpetaLibreria();
}

void setCarpetaLibreria(const QString &p_strCarpeta) { carpetaLibreria() = p_strCarpeta; }

QString strRutaBaseDatos() {
    return common::KMG_FIC::strComponerRuta(carpetaDatos().isEmpty() ? platform::userDataFolder() : carpetaDatos(),
                                            QStringLiteral("DA.MDB"));
}

void setCarpetaDatos(const QString &p_strCarpeta) { carpetaDatos() = p_strCarpeta; }

bool booEnCurso() { return enCurso; }

bool Inicializar(bool p_booPruebas, const QString &) {
    const QString title = QStringLiteral("Inicializar");
    // One document run at a time: the run in progress keeps its managers.
    if (enCurso || objBD) return false;
    const QString baseDatos = strRutaBaseDatos();
    bool ok = pasoConResultado(title, [&] {
        objBD = std::make_shared<database::clsInterfazAlmacDAO36>();
        return objBD->booConectar(baseDatos, false, false);
    });
    if (ok)
        ok = pasoConResultado(title, [&] {
            objGestorMensajes = std::make_shared<messages::clsGestorMensajes>();
            const Variant loaded =
                objGestorMensajes->booInicializar(baseDatos, QStringLiteral("CON"), QStringLiteral("CON"));
            return loaded.type() == core::VarType::Boolean && loaded.toBool();
        });
    if (ok)
        ok = pasoConResultado(title, [&] {
            objGestorPantallas = std::make_shared<screens::clsGestorPantallas>();
            return objGestorPantallas->booCargarGestorPantallas(*objBD);
        });
    if (ok)
        ok = pasoConResultado(title, [&] {
            objGestorObjetos = std::make_shared<objects::clsgestorObjetos>();
            return objGestorObjetos->booCargarGestorObjetos(*objBD);
        });
    if (ok)
        ok = pasoConResultado(title, [&] {
            objGestorConexSQL = std::make_shared<database::clsGestorConexSQL>();
            return objGestorConexSQL->booCargarConexiones(*objBD);
        });
    if (ok) {
        ok = pasoConResultado(title, [&] {
            return booCrearProcesadorImpresion(ruta(QStringLiteral("_DA/_PRN/DEF_IMP_DA") + QStringLiteral(".TXT")));
        });
        if (ok && p_booPruebas)
            pasoConResultado(title, [&] {
                PonerBorrador(ruta(QStringLiteral("_DA/_WMF/BOR.BMP")));
                return true;
            });
        if (ok)
            pasoConResultado(title, [&] {
                PonerCarpetaImagenes(ruta(QStringLiteral("_DA/_WMF")));
                return true;
            });
    }
    // A start that failed leaves nothing open: the database is closed and the
    // next start begins afresh.
    if (!ok) Finalizar();
    enCurso = ok;
    return ok;
}

void Finalizar() {
    objGestorPantallas.reset();
    objGestorObjetos.reset();
    objGestorConexSQL.reset();
    objBD.reset();
    objProcesadorImpresion.reset();
    objGestorMensajes.reset();
    enCurso = false;
}

bool booRecuperarDatosConexion(const QString &p_strConexion, Coleccion &p_colDocumento) {
    return pasoConResultado(QStringLiteral("Recuperar datos conexion"), [&] {
        if (!objGestorConexSQL || !objGestorObjetos || !objBD) core::raiseError(core::errnum::ObjectNotSet);
        Coleccion sentencias, filas;
        if (!objGestorConexSQL->booGenerarSELECT(p_strConexion, p_colDocumento, *objGestorObjetos, sentencias))
            return false;
        if (sentencias.isEmpty()) return false;
        if (!objBD->booRecuperarDatosSQL(sentencias.Item(1).toString(), filas, false)) return false;
        if (filas.isEmpty()) return false;
        const ColeccionPtr fila = filas.Item(1).as<Coleccion>();
        if (!fila) core::raiseError(core::errnum::TypeMismatch);
        objGestorConexSQL->booBAS_MEM(p_strConexion, *fila, p_colDocumento, *objGestorObjetos);
        return true;
    });
}

bool booGrabarConexion(Coleccion &p_colDocumento, const QString &p_strIdioma, const QString &p_strConexion,
                       bool p_booInsertar, bool p_booSilencioso) {
    return pasoConResultado(QStringLiteral("Grabar conexión"), [&] {
        if (!objGestorConexSQL || !objGestorObjetos || !objBD || !objGestorMensajes)
            core::raiseError(core::errnum::ObjectNotSet);
        Coleccion sentencias;
        const bool built =
            p_booInsertar
                ? objGestorConexSQL->booGenerarINSERT(p_strConexion, p_colDocumento, *objGestorObjetos, sentencias)
                : objGestorConexSQL->booGenerarUPDATE(p_strConexion, p_colDocumento, *objGestorObjetos, sentencias);
        if (!built || sentencias.isEmpty()) return false;
        const QString sql = sentencias.Item(1).toString();
        if (!objBD->booEjecutarSQL(sql, true, false)) {
            if (!objBD->booClaveDuplicada()) return false;
            if (p_booSilencioso) return true;
            platform::informationBox(objGestorMensajes->strMensaje(QStringLiteral("CLS"), 1, p_strIdioma),
                                     QStringLiteral("QRT"));
            return false;
        }
        // An UPDATE that matched no row has stored nothing.
        if (!p_booInsertar && objBD->Dtb() && sqlite3_changes(objBD->Dtb()->handle()) == 0) {
            platform::informationBox(QStringLiteral("No se encuentra la fila que se quiere modificar.\r\n\r\n") + sql,
                                     QStringLiteral("Error de grabación en Base de Datos "));
            return false;
        }
        return true;
    });
}

void MostrarError(Coleccion &p_colErrores, const QString &p_strObjeto, const QString &p_strIdioma,
                  const QString &p_strTitulo, QString &p_strCampo, bool p_booPregunta, bool &p_booRespuesta) {
    const QString title = QStringLiteral("Mostrar Error");
    ColeccionPtr error;
    pasoConResultado(title, [&] {
        // A rule that failed through an error of its own may have added no
        // record: then there is nothing to show.
        if (p_colErrores.isEmpty()) return false;
        error = p_colErrores.Item(1).as<Coleccion>();
        if (!error) core::raiseError(core::errnum::TypeMismatch);
        return true;
    });
    if (!error) return;
    QString texto, campo;
    pasoConResultado(title, [&] {
        if (!objGestorMensajes) core::raiseError(core::errnum::ObjectNotSet);
        texto = objGestorMensajes->strMensaje(error->Item("TIP").toString(), error->Item("COD").toLong(), p_strIdioma);
        return true;
    });
    pasoConResultado(title, [&] {
        campo = error->Item("CMP1").toString();
        if (campo.isEmpty()) return true;
        if (!objGestorObjetos) core::raiseError(core::errnum::ObjectNotSet);
        texto += QStringLiteral(":") + QChar(10) + objGestorObjetos->strDescripcion(p_strObjeto, campo, p_strIdioma);
        return true;
    });
    p_strCampo = campo;
    pasoConResultado(title, [&] {
        if (p_booPregunta) {
            if (platform::showBox(texto, p_strTitulo, platform::Icon::Question, platform::Buttons::YesNo) ==
                platform::Answer::Yes)
                p_booRespuesta = true;
        } else {
            platform::showBox(texto, p_strTitulo, platform::Icon::Information, platform::Buttons::OK);
        }
        return true;
    });
}

void TextoAColeccion(Coleccion &p_colLineas, const QString &p_strTexto, int16_t p_intMaxLineas, int16_t p_intAncho,
                     QString &p_strResto) {
    const QString title = QStringLiteral("Texto a colección");
    QString resto = p_strTexto;
    pasoConResultado(title, [&] {
        if (!resto.endsWith(QChar(13))) resto += QChar(13);
        const qsizetype ancho = p_intAncho;
        while (ancho > 0 && p_colLineas.Count() < p_intMaxLineas && !vb::Trim(resto).isEmpty())
            p_colLineas.Add(CorteTexto::strSiguienteLinea(resto, ancho));
        return true;
    });
    p_strResto = vb::Trim(resto);
}

bool booExistePersona(const QString &p_strNif) {
    return pasoConResultado(QStringLiteral("Existe persona"), [&] {
        if (!objBD || !objBD->Dtb()) core::raiseError(core::errnum::ObjectNotSet);
        database::Recordset rs = objBD->Dtb()->OpenRecordset(
            QStringLiteral("SELECT NOMBRE FROM PERSONAS WHERE NIF = ?"), {Variant(p_strNif)});
        return !rs.EOF_();
    });
}

bool booRecuperarDatosImpresion(const QString &p_strIdioma, QString &p_strLocalidad, QString &p_strFecha,
                                QString &p_strImpresora, int16_t &p_intCopias) {
    const QString title = QStringLiteral("Recuperar Datos impresión");
    bool aceptado = false;
    F_IMPRESORA dialogo;
    pasoConResultado(title, [&] {
        dialogo.strIdioma = p_strIdioma;
        dialogo.booAdministracion = false;
        return true;
    });
    pasoConResultado(title, [&] {
        dialogo.exec();
        return true;
    });
    pasoConResultado(title, [&] {
        aceptado = dialogo.booAceptarPulsado;
        return true;
    });
    if (!aceptado) return false;
    pasoConResultado(title, [&] {
        p_strLocalidad = dialogo.strValorParametro(QStringLiteral("LOC"));
        return true;
    });
    pasoConResultado(title, [&] {
        p_strFecha = dialogo.strValorParametro(QStringLiteral("FEC"));
        return true;
    });
    pasoConResultado(title, [&] {
        p_strImpresora = dialogo.strValorParametro(QStringLiteral("IMP"));
        return true;
    });
    pasoConResultado(title, [&] {
        p_intCopias = vb::CInt(Variant(dialogo.strValorParametro(QStringLiteral("INT"))));
        return true;
    });
    return true;
}

void CompletarPersona(Coleccion &p_colPersona) {
    for (const QString &clave : clavesPersona())
        if (!p_colPersona.Contains(clave)) p_colPersona.Add(QString(), clave);
}

QString strObtenerModelo(QString &p_strTexto) {
    QString digitos;
    pasoConResultado(QStringLiteral("Obtener modelo"), [&] {
        p_strTexto = vb::Trim(p_strTexto);
        for (QChar c : p_strTexto)
            if (c >= u'0' && c <= u'9') digitos += c;
        return true;
    });
    return digitos;
}

QString strDescripcionPeriodo(const QString &p_strOrden, const QString &p_strIdioma) {
    QString descripcion;
    pasoConResultado(QStringLiteral("Descripción período"), [&] {
        if (!objBD || !objBD->Dtb()) core::raiseError(core::errnum::ObjectNotSet);
        const QString columna = p_strIdioma == u"E" ? QStringLiteral("TXTEUS") : QStringLiteral("TXTCAS");
        database::Recordset rs = objBD->Dtb()->OpenRecordset(
            QStringLiteral("SELECT ") + columna + QStringLiteral(" FROM LISTA_PERIODOS WHERE ORDEN = ?"),
            {Variant(vb::Val(p_strOrden))});
        if (!rs.EOF_()) descripcion = vb::Trim(rs.text(0));
        return true;
    });
    return descripcion;
}

}  // namespace documents::PRINCIPAL
