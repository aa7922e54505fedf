#pragma once
// Hands one declaration of form 036 or 037 to the print module: asks for
// the print options, writes the signature fields into the declaration,
// writes the declaration data file and the print parameter file, starts the
// print module "MODIMP/Quensora" with the parameter file as its only
// argument, waits for it within a time limit and reads back its error file.
//
// The three files are temporary, owner-only, and removed when the call ends
// (also after a cancel or a failure). A grave finding, a declaration the
// print module did not report as processed, an abnormal end of the print
// module and, in internet mode, a filing file not made by this run all make
// the call answer False with a box or the error file in the message viewer.
// After a print to the built-in printer "PDF", one box names the files it
// wrote and offers to open their folder.
//
// The windows (print options, message viewer) are reached through
// DialogosImpresion, which the forms library installs; the summary screens
// only create the generator, set strIdioma and booInternet and call
// booImprimirDeclaracion.

#include "core/Coleccion.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

namespace device {
class PdfFolderWatch;
}

namespace corvane {

// The windows of a print: the options dialog and the error-file viewer.
class DialogosImpresion {
public:
    virtual ~DialogosImpresion() = default;
    // Shows the print options; p_Opciones holds "FIN" on entry and, when
    // the answer is True (accepted), "LOC", "FEC", "INT", "ADM", "IMP",
    // "CAL" and "FIN" afterwards.
    virtual bool booPedirOpciones(const QString &p_strIdioma, bool p_booImpresion, bool p_booCalidad,
                                  QHash<QString, QString> &p_Opciones) = 0;
    // Shows the error file in the message viewer, modally.
    virtual void MostrarFicheroErrores(const QString &p_strFichero, const QString &p_strIdioma) = 0;
};
void setDialogosImpresion(std::shared_ptr<DialogosImpresion> p_Dialogos);
std::shared_ptr<DialogosImpresion> dialogosImpresion();

// Main program INI entries of the print hand-off.
inline const QString kSeccionImpresionINI = QStringLiteral("Impresion");
inline const QString kEntradaMinutosEsperaINI = QStringLiteral("MinutosEspera");
inline constexpr int kMinutosEsperaPorDefecto = 10;
// Messages of group "IMP" that the hand-off shows.
inline const QString kGrupoMensajesImpresion = QStringLiteral("IMP");
enum MensajeImpresion : int32_t {
    kMsgNoIniciado = 1,
    kMsgTerminadoAnormal = 2,
    kMsgCodigoSalida = 3,
    kMsgTiempoAgotado = 4,
    kMsgSinConfirmacion = 5,
    kMsgSinFicheroInternet = 6,
    kMsgImpresionEnCurso = 7,
    kMsgCarpetaInternet = 8,
    kMsgFicheroParametros = 9,
    kMsgFicherosTemporales = 10,
    kMsgCaracteresNoValidos = 11,
    kMsgTituloAvisos = 12,
};
inline const QString kTituloImprimirDeclaracion = QStringLiteral("Imprimir Declaración");
// Messages of group "PAN" of the box that names the files of the printer
// "PDF".
inline const QString kGrupoMensajesPdf = QStringLiteral("PAN");
enum MensajePdf : int32_t {
    kMsgPdfFicheros = 180,
    kMsgPdfCarpeta = 181,
    kMsgPdfAbrirCarpeta = 182,
    kMsgPdfCerrar = 183,
    kMsgPdfTitulo = 184,
    kMsgPdfSinProgramaCarpeta = 196,
};
// Told once a run when an internet filing file is marked with the
// placeholder key (group "IMP").
constexpr int32_t kMsgClaveProvisional = 20;

// Held while a print runs or the online-filing prompt is open: no other
// print starts meanwhile.
class BloqueoImpresion {
public:
    BloqueoImpresion();
    ~BloqueoImpresion();
    BloqueoImpresion(const BloqueoImpresion &) = delete;
    BloqueoImpresion &operator=(const BloqueoImpresion &) = delete;
};

class clsGeneradorImpresion {
public:
    clsGeneradorImpresion();

    QString strIdioma = QStringLiteral("C");
    bool booInternet = false;
    // Longest wait for the print module, in milliseconds; from the main
    // program INI ("Impresion", "MinutosEspera", default 10 minutes).
    int lngEsperaMaxima = 0;

    // p_Datos: the data set holding "DECLARACION" and "DECLARANTE". The
    // signature fields (paper mode) and the values the record building
    // writes stay in it. p_booCancelado: True when the user cancelled the
    // options (the answer is then True and nothing was started).
    bool booImprimirDeclaracion(core::Coleccion &p_Datos, bool &p_booCancelado);
    // An internet filing file marked with the placeholder key is told once
    // a run; tests start a new run with this.
    static void OlvidarAvisoClave();

    // The keys (first field of every row) of the declaration's partners
    // "S", participants "P", activities outside the territory "A" or
    // attribution entities "E", in the database's order.
    bool booBAS_COL(core::Coleccion &p_Claves, const core::Coleccion &p_Datos, const QString &p_strTipo);

    // The record list of the declaration, in file order.
    bool booCargarRegistros(core::Coleccion &p_colRegistros, core::Coleccion &p_Datos);
    // Writes the list to the file (replacing it) in Windows-1252, each
    // record ended by CR LF; the list is empty afterwards on success.
    bool booCrearFichero(const QString &p_strFichero, core::Coleccion &p_colRegistros);

    // "<documents folder>/Internet/<year 0000>A00I<NIF, 8 at most>.<model>"
    // (platform::internetFolder()).
    static QString strNombreFicheroInternet(int p_intEjercicio, const QString &p_strNif, const QString &p_strModelo);
    // True while a print runs or the prompt is open (a print is refused).
    static bool booImprimiendo();

private:
    bool booEjecutarModulo(const QString &p_strParametros);
    bool booComprobarResultado(const QString &p_strErrores, bool p_booTerminado, qint64 p_lngInicioMs,
                               const QString &p_strInternet);
    void Avisar(MensajeImpresion p_Mensaje, const QString &p_strDetalle = {}) const;
    void AvisarFicherosPdf(const device::PdfFolderWatch &p_Carpeta) const;
    void AvisarClaveProvisional() const;
};

// What the error file says of the run: any record of type "GRV" or
// "GRAVE", and the closing items "098", "099", "111" of the declaration.
struct ResultadoFicheroErrores {
    bool booGrave = false;
    bool booProcesada = false;  // "098"
    bool booFallida = false;    // "099"
    bool booCancelada = false;  // "111"
    bool booVacio = true;       // no record at all
};
ResultadoFicheroErrores resultadoFicheroErrores(const QString &p_strErrores, const QString &p_strFormatos);

}  // namespace corvane
