#pragma once
// One run of the print module: its managers, the start-up that loads every
// definition file, the reading loop that cuts the data file into
// declarations and hands each on, the internet batch and the error file.

#include "core/Coleccion.h"

#include <QString>
#include <functional>
#include <memory>

namespace objects {
class clsgestorObjetos;
}
namespace files {
class clsProcesadorFicheros;
}
namespace printing {
class ClsGestorErrores;
class clsGestorMensajes;
class clsGestorParametros;
class clsGestor_XML;
class ClsProcesadorImpresion;
class clsGestorProgreso;
class clsInterfazAlmac;
}  // namespace printing

namespace quensora {

class CajasLote;
class clsQuensmod;

class clsMain {
public:
    // p_strCarpetaPrograma: the folder of the definition files (MODIMP).
    explicit clsMain(QString p_strCarpetaPrograma);
    ~clsMain();
    clsMain(const clsMain &) = delete;
    clsMain &operator=(const clsMain &) = delete;

    // The whole run for the command line (the parameter file, or empty for
    // the entry window). With a parameter file every box becomes an error
    // item "301" of the run.
    bool booRealizarDeclaraciones(const QString &p_strLineaComandos);
    // The run once more, with the definitions the last run with a parameter
    // file loaded, over the data file that file names as it now stands: the
    // items, the declarations' count and the error file start afresh, as
    // they do between the declarations of one data file. For the fuzz
    // target, which reads many data files and loads once. False when no
    // such run has started, or when its parameters ask for an internet
    // batch (which gathers every declaration the manager was handed).
    bool booRealizarDeNuevo();

    // True when the error file holds no finding ("GRV"/"GRAVE") and was
    // written: the exit status of the program.
    bool booSinErrores() const { return m_booSinErrores; }

    // Set before the first declaration is handed on: tests and later stages
    // fill the declaration processor's stages here.
    std::function<void(clsQuensmod &)> PrepararProcesador;

    std::unique_ptr<printing::clsGestorParametros> clsGestorParametros;
    std::unique_ptr<files::clsProcesadorFicheros> clsProcesadorFicheros;
    std::unique_ptr<printing::ClsProcesadorImpresion> clsProcesadorImpresion;
    std::unique_ptr<printing::clsInterfazAlmac> clsInterfazAlmac;
    std::unique_ptr<objects::clsgestorObjetos> clsGestorObjetos;
    std::unique_ptr<printing::ClsGestorErrores> clsGestorErrores;
    std::unique_ptr<files::clsProcesadorFicheros> clsProcesadorPDF;
    std::unique_ptr<printing::clsGestorMensajes> clsGestorMensajes;
    std::unique_ptr<printing::clsGestor_XML> clsGestorXML;
    std::unique_ptr<printing::clsGestorProgreso> clsGestorProgreso;

    int16_t intNumeroDeclaracion = 0;

    // The layout of the error records, used when F_LOG.TXT cannot be read
    // (the same text as the installed file).
    static const char *strFormatoErroresInterno();
    // The problem text of a record longer than every record format.
    static QString strRegistroDemasiadoLargo();

    // The start-up alone: every definition file in order (public for the
    // start-up benchmark).
    bool booIniciar(const QString &p_strLineaComandos, bool &p_booAceptado);

private:
    void ComenzarEjecucion(const QString &p_strLineaComandos);
    // The data file read declaration by declaration and the error file written.
    bool booLeerYGrabar();
    bool booLeerFicheroDatos();
    // The "processed" items of the run become "not processed".
    void MarcarNoProcesadas();
    bool booTratarDeclaracion(clsQuensmod &p_Procesador, core::Coleccion &p_Registros, core::Coleccion &p_Datos);

    QString strRuta(const QString &p_strRelativa) const;
    QString strMensaje(const QString &p_strCodigo, const QString &p_strTipo);
    void Error(int16_t p_intCorrelativo, const QString &p_strCodigo, const QString &p_strTipo,
               const QString &p_strDescripcion, const QString &p_strReferencia);
    // Checks the error file named by F_ERRORES and leaves it empty and its
    // owner's alone (made so when missing); False, and nothing touched, when
    // what is at that name is not a file of this user's with that one name
    // holding error records. It is opened once, never through a link, and
    // what is emptied is the file that was checked.
    bool booPrepararFicheroErrores();
    // Writes every item of the run to a new file of its own beside the error
    // file (a random name, made where nothing stood, written through the
    // descriptor it was made with) and puts it in the error file's place.
    bool booGrabarFicheroErrores();
    void GrabarFalloInicio();

    QString m_strCarpeta;
    QString m_strPaso;
    QString m_strFicheroErrores;
    QString m_strParametrosIniciados;  // of the last run started with a parameter file
    bool m_booFicheroErroresPreparado = false;
    // The error file this run wrote, held until the run ends: the main
    // program's hold is on the file it replaced, and another run's sweep of
    // the temporary folder must not take it before the main program reads it.
    // A second descriptor of the open file it was made and locked with keeps
    // that lock once the file has its name.
    class DescriptorRetenido {
    public:
        DescriptorRetenido() = default;
        ~DescriptorRetenido() { cerrar(); }
        DescriptorRetenido(const DescriptorRetenido &) = delete;
        DescriptorRetenido &operator=(const DescriptorRetenido &) = delete;
        void tomar(int p_fd);
        void cerrar();

    private:
        int m_fd = -1;
    };
    DescriptorRetenido m_ficheroErroresEscrito;
    bool m_booFormatoErrores = false;  // F_LOG.TXT loaded into the error manager
    bool m_booTablaMensajes = false;
    bool m_booParametrosCargados = false;
    bool m_booSinErrores = false;
    int16_t m_intEnProceso = 0;  // CORRELATIVO of a box's item
    core::ColeccionPtr m_colErrores;
    std::shared_ptr<CajasLote> m_cajas;
};

}  // namespace quensora
