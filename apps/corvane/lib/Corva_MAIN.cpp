/*
 * Starts the program and takes it down again. Main runs an Arranque, whose ejecutar goes through
 * ordered steps that fill the VarGlobal objects; a step uses what earlier ones left there, so
 * moving one can leave it with a null global. After a failed step the remaining ones are skipped,
 * the start screen closes, a general box appears and LiberarObjetos empties the globals. When the
 * steps pass, the main window opens through the installed Ventanas. The load functions below the
 * class are steps' bodies and count on the collections and managers made before them.
 */
#include "corvane/lib/Corva_MAIN.h"

#include "corvane/lib/Corva_MAIN_Anterior.h"
#include "corvane/lib/Corva_MAIN_Carpetas.h"
#include "corvane/lib/Corva_MAIN_Copias.h"

#include "common/B_Utilidades_Comun.h"
#include "common/FailureBox.h"
#include "common/KMG_FIC.h"
#include "core/Coleccion.h"
#include "core/Vb.h"
#include "corvane/lib/B_Degub.h"
#include "database/EngineMessages.h"
#include "corvane/lib/ClsConfInstalacion.h"
#include "corvane/lib/FuncConversionYColecciones.h"
#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsGestorRed.h"
#include "database/clsGestorConexSQL.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "files/clsProcesadorFicheros.h"
#include "messages/clsGestorErrores.h"
#include "messages/clsGestorMensajes.h"
#include "objects/NombresObjetos.h"
#include "objects/clsgestorObjetos.h"
#include "platform/MessageBoxes.h"
#include "platform/QtMessageBoxes.h"
#include "platform/QtTranslation.h"
#include "screens/F_INICIO.h"
#include "screens/clsGestorPantallas.h"
#include "validation/clsGestorValidar036.h"
#include "validation/clsGestorValidar037.h"

#include <memory>

namespace corvane::Corva_MAIN {

using common::KMG_FIC::strComponerRuta;
using core::Coleccion;
using core::ColeccionPtr;
namespace G = VarGlobal;

namespace {

Ventanas &ventanas() {
    static Ventanas v;
    return v;
}

QString enPrograma(const QString &nombre) { return strComponerRuta(G::strCarpetaPrograma(), nombre); }
QString enPlantillas(const QString &nombre) { return strComponerRuta(strCarpetaPlantillas(), nombre); }
// Gives a usable path only once the first step has set strCarpetaTrabajo; the folder is read at
// each call, not stored.
QString enTrabajo(const QString &nombre) { return strComponerRuta(G::strCarpetaTrabajo, nombre); }

ColeccionPtr lista(std::initializer_list<const char *> nombres) {
    auto c = Coleccion::create();
    for (const char *n : nombres) c->Add(QString::fromUtf8(n));
    return c;
}

// The start-up's run: the failure flag, and the wait window while it shows.
class Arranque {
public:
    explicit Arranque(const QStringList &argumentos) : m_argumentos(argumentos) {}

    bool ejecutar();

private:
    // Runs the step while no step has failed. A run-time error shows its
    // description in a box titled "Main" and counts as a failed step.
    template <class Paso>
    void paso(Paso &&p) {
        // The flag is never cleared, so one failure skips what follows. That is why later steps
        // dereference globals without testing them.
        if (m_booFallo) return;
        if (!common::pasoConResultado(QStringLiteral("Main"), std::forward<Paso>(p))) m_booFallo = true;
    }
    void estado(const QString &texto) {
        // There is no start screen before its own step, and EstadoMostrado may not be installed,
        // so each is tested separately.
        if (m_inicio) m_inicio->setStrMensaje(texto);
        if (ventanas().EstadoMostrado) ventanas().EstadoMostrado(texto);
    }

    QStringList m_argumentos;
    bool m_booFallo = false;
    std::unique_ptr<screens::F_INICIO> m_inicio;
};

bool Arranque::ejecutar() {
    QString idioma;
    // These outlive the first step because later steps and the failure box read them. The initial
    // false values hold if that step breaks off early.
    bool primeraVez = false, primerPuesto = false, enRed = false;
    paso([&] {
        // Comes first because B_Degub drops whatever it is handed while the switch is off.
        B_Degub::ActivarDepuracion(booDebugEnArgumentos(m_argumentos));
        // What an earlier version kept in the program folder moves to the
        // user's folders before any of it is read.
        TrasladarDatosAnteriores();
        // The language has to be known before the set-up below, which may already show dialogs and
        // boxes.
        idioma = strIdiomaAjustes();
        platform::setBoxButtonsLanguage(idioma);
        platform::setQtTextsLanguage(idioma);
        platform::setApplicationTitle(strTituloAplicacion(idioma));
        database::setEngineMessageLanguage(idioma);
        B_Degub::RecibirSentenciasFallidas(idioma);
        ClsConfInstalacion instalacion;
        // Both files must be listed before booCompletarInstalacion, which compares the files found
        // with this list: a network folder holding 0 or 2 of them is accepted, one holding 1 is
        // refused and asked for again.
        instalacion.AgregarArchivosRed(enPlantillas(kBDEscritura));
        instalacion.AgregarArchivosRed(enPlantillas(kBDRed));
        instalacion.StrFicheroINI = strRutaFicheroINI();
        const bool instalada = instalacion.booCompletarInstalacion();
        // Read while the INI still holds the old value; the last step overwrites it with "N". A
        // missing key reads as "S", so a new INI counts as a first start.
        primeraVez = instalacion.booPrimeraVez();
        // Has its meaning only after the set-up has run: it turns false when a shared file was
        // already in the chosen network folder, and stays true for a local installation.
        primerPuesto = instalacion.booPrimerPuesto();
        G::strCarpetaTrabajo = instalacion.strCarpetaTrabajo();
        enRed = instalacion.strTipoInstalacion() != u"LOCAL";
        if (!instalada) return false;
        // A half-restored set is never opened.
        if (!EliminarRestosCopias(idioma)) return false;
        // A local installation's databases, and every workstation's
        // attached-documents database, come from their templates only where
        // none is yet; a network folder got its files from the set-up.
        if (instalacion.strTipoInstalacion() == u"LOCAL")
            for (const QString &nombre : {kBDEscritura, kBDRed})
                if (!booInstalarPlantilla(nombre, G::strCarpetaTrabajo)) return false;
        return booInstalarPlantilla(kBDDocumentos, strCarpetaDatos());
    });
    paso([&] {
        // Both paths are written before the launch because the launched program gets this INI as
        // its argument. They are rewritten on every start, so they follow a change of working
        // folder.
        const QString ini = strRutaFicheroINI();
        common::B_Utilidades_Comun::EscribirINIRuta(ini, QStringLiteral("CSA"), QStringLiteral("ArchivoCSA"),
                                                    enTrabajo(kFicheroCSA));
        common::B_Utilidades_Comun::EscribirINIRuta(ini, QStringLiteral("CSA_AGREGAR"), QStringLiteral("Archivo"),
                                                    enTrabajo(kBDEscritura));
        return common::B_Utilidades_Comun::booLanzarProceso(enPrograma(kProgramaCSA), QStringList{ini}, true);
    });
    paso([&] {
        G::objGestorPantallas = std::make_shared<screens::clsGestorPantallas>();
        // Hands the start screen over to m_inicio. The manager exists from here on, but its
        // screens are loaded later, since that needs objBDLectura connected.
        G::objGestorPantallas->ObtenerPantallaInicio(m_inicio);
        m_inicio->strAplicacion =
            kTituloAplicacion + QStringLiteral("\r\n\r\n") + kSubtituloAplicacion + QStringLiteral("\r\n");
        m_inicio->strEjercicio = kEjercicio;
        m_inicio->show();
        return true;
    });
    paso([&] {
        estado(QStringLiteral("Abriendo base de datos de lectura"));
        G::objBDLectura = std::make_shared<database::clsInterfazAlmacDAO36>();
        return G::objBDLectura->booConectar(enPrograma(kBDLectura), false, true);
    });
    paso([&] {
        estado(QStringLiteral("Abriendo base de datos de escritura"));
        G::objBDEscritura = std::make_shared<database::clsInterfazAlmacDAO36>();
        return G::objBDEscritura->booConectar(enTrabajo(kBDEscritura), false, false);
    });
    paso([&] {
        estado(QStringLiteral("Abriendo el Interfaz de Red ..."));
        G::objGestorRed = std::make_shared<clsGestorRed>();
        if (!G::objGestorRed->booInicializar(enTrabajo(kCarpetaUsuarios))) return false;
        // The path must be set before booConectarAccesoCompartido, which takes no argument of its
        // own. When access is refused the user sees two boxes: this one with the cause and the
        // general one at the end.
        G::objGestorRed->strBD_RED = enTrabajo(kBDRed);
        if (G::objGestorRed->booConectarAccesoCompartido()) return true;
        platform::showBox(booEuskera(idioma) ? QStringLiteral("Beste erabiltzaile batek programa blokeatuta dauka.")
                                             : QStringLiteral("El programa está bloqueado por otro usuario."),
                          QStringLiteral("Orbeldia"), platform::Icon::Information);
        return false;
    });
    paso([&] {
        estado(QStringLiteral("Cargando el gestor de mensajes"));
        G::objGestorMensajes = std::make_shared<messages::clsGestorMensajes>();
        return G::objGestorMensajes
            ->booInicializar(enPrograma(kBDLectura), QStringLiteral("CON"), QStringLiteral("CON"))
            .toBool();
    });
    // A colleague may have put other data in the office's folder since.
    if (enRed)
        paso([&] {
            // The notice does not stop the start, as the step returns true afterwards; an
            // exception in it still counts as a failure.
            AvisarDatosCompartidosSustituidos(idioma);
            return true;
        });
    paso([&] {
        estado(QStringLiteral("Cargando el gestor de pantallas"));
        return G::objGestorPantallas->booCargarGestorPantallas(*G::objBDLectura);
    });
    paso([&] {
        estado(QStringLiteral("Cargando el gestor de objetos"));
        G::objGestorObjetos = std::make_shared<objects::clsgestorObjetos>();
        return G::objGestorObjetos->booCargarGestorObjetos(*G::objBDLectura);
    });
    paso([&] {
        estado(QStringLiteral("Cargando el gestor de ficheros"));
        G::objProcesadorFicheros = std::make_shared<files::clsProcesadorFicheros>();
        return G::objProcesadorFicheros->booFormatos_Cargar(enPrograma(kFicheroFormatos));
    });
    paso([&] {
        estado(QStringLiteral("Cargando el gestor de errores"));
        G::objGestorErrores = messages::clsGestorErrores::create();
        // The table names and the database path have to be in place before booInicializar, which
        // is called without arguments.
        G::objGestorErrores->strTablaErrores = QStringLiteral("LISTA_ERRORES");
        G::objGestorErrores->strTablaMaestroObjetos = QStringLiteral("MAESTRO_OBJETOS");
        G::objGestorErrores->strTablaObjetos = QStringLiteral("OBJETOS");
        G::objGestorErrores->strBDL = enPrograma(kBDLectura);
        return G::objGestorErrores->booInicializar();
    });
    paso([&] {
        estado(QStringLiteral("Cargando el gestor de validaciones"));
        G::objValidador036 = std::make_shared<validation::clsGestorValidar036>();
        // The object manager is passed in here, so its step must come first. The 036 validator
        // also takes the representative, which the 037 one below does without.
        return G::objValidador036->booInicializar(G::objGestorObjetos, objects::kDeclarante, objects::kDeclaracion,
                                                  objects::kRepresentante);
    });
    paso([&] {
        G::objValidador037 = std::make_shared<validation::clsGestorValidar037>();
        return G::objValidador037->booInicializar(G::objGestorObjetos, objects::kDeclarante, objects::kDeclaracion);
    });
    paso([&] {
        estado(QStringLiteral("Cargando el gestor de conexiones SQL"));
        G::objGestorConexSQL = std::make_shared<database::clsGestorConexSQL>();
        return G::objGestorConexSQL->booCargarConexiones(*G::objBDLectura);
    });
    paso([&] {
        // booCargarListas dereferences this collection for each list, so it is made first.
        G::colListas = Coleccion::create();
        return booCargarListas();
    });
    paso([&] {
        // booCargarTablasRelaciones adds to these two collections and does not create them;
        // without these lines it would dereference null.
        G::objValidador036->colTablas = Coleccion::create();
        G::objValidador037->colTablas = Coleccion::create();
        return booCargarTablasRelaciones();
    });
    paso([&] { return booCargarEpigrafes(); });
    paso([&] {
        CargarConceptos(idioma);
        return true;
    });
    paso([&] {
        // The expected design comes from the SQL connection manager and the write database is
        // checked against it. This precedes the recovery below, so earlier data is not brought
        // into a database that failed the check.
        Coleccion diseno;
        G::objGestorConexSQL->DiseñoBaseDatos(diseno);
        return G::objBDEscritura->booValidarDiseñoBaseDatos(diseno).toBool();
    });
    paso([&] {
        // Both conditions are needed: a second workstation joining a filled network folder is on
        // its first start too, but primerPuesto is false there, so the earlier data is not
        // recovered again into the shared database.
        if (primeraVez && primerPuesto)
            RecuperarDatosEjercicioAnterior(strCarpetaEjercicioAnterior(), kProductoEjercicioAnterior, idioma);
        return true;
    });
    paso([&] {
        // Kept as the last step so that "N" is written only after the others passed; a start that
        // fails before this remains a first start and asks for the kind of installation again.
        if (primeraVez)
            common::B_Utilidades_Comun::EscribirINI(strCarpetaAjustes(), kFicheroINI, QStringLiteral("Instalacion"),
                                                    QStringLiteral("PrimeraVez"), QStringLiteral("N"));
        return true;
    });

    // Null when a step before the start screen failed. It is closed before the failure box or the
    // main window appears.
    if (m_inicio) {
        m_inicio->Descargar();
        m_inicio.reset();
    }
    if (m_booFallo) {
        const QString aplicacion = strTituloAplicacion(idioma) + u'-' + kEjercicio;
        platform::showBox(
            booEuskera(idioma)
                ? QStringLiteral("Ezin izan da '%1' aplikazioaren karga behar bezala hasi.").arg(aplicacion)
                : QStringLiteral("No se pudo iniciar correctamente la carga de la aplicación '%1'.").arg(aplicacion),
            QStringLiteral("Orbeldia"), platform::Icon::Critical);
        LiberarObjetos();
        return false;
    }
    // Runs outside paso, so it needs its own catch: an exception while opening the window must
    // also release the globals and make Main return false.
    try {
        if (ventanas().AbrirPrincipal) ventanas().AbrirPrincipal(idioma);
        return true;
    } catch (const std::exception &e) {
        common::showFailureBox(e, QStringLiteral("Main"));
        LiberarObjetos();
        return false;
    }
}

// Gives up the global's own reference; an object that another shared pointer still holds lives on.
template <class T>
void liberar(T &global) {
    global.reset();
}

}  // namespace

QString strRutaFicheroINI() { return strComponerRuta(strCarpetaAjustes(), kFicheroINI); }

// Replaces the whole set, so call it before Main. Without AbrirPrincipal, Main still returns true
// but opens no window.
void InstalarVentanas(Ventanas p_ventanas) { ventanas() = std::move(p_ventanas); }

bool booDebugEnArgumentos(const QStringList &p_argumentos) {
    // Looks for the word anywhere in the joined arguments, in either letter case: "-debug" becomes
    // "-DEBUG" and matches, and so does a path that contains "debug".
    return vb::UCase(vb::Trim(p_argumentos.join(u' '))).contains(QStringLiteral("DEBUG"));
}

bool Main(const QStringList &p_argumentos) { return Arranque(p_argumentos).ejecutar(); }

// Also works after a start that broke off half way, since resetting a null pointer does nothing.
void LiberarObjetos() {
    liberar(G::objGestorPantallas);
    liberar(G::objGestorObjetos);
    liberar(G::objGestorConexSQL);
    liberar(G::objBDLectura);
    liberar(G::objBDEscritura);
    liberar(G::colListas);
    liberar(G::objValidador036);
    liberar(G::objValidador037);
    liberar(G::objGestorMensajes);
    liberar(G::objProcesadorFicheros);
    liberar(G::objGestorRed);  // its locks and marker go
    liberar(G::objGestorErrores);
    liberar(G::colConceptos);
    G::strOrgano.clear();
}

bool booCargarListas() {
    struct Lista {
        const char *nombre, *tabla;
        bool numerico;
        const char *orden;
    };
    // Each row gives the list's name, its table, whether CODIGO is numeric and the sort column.
    // PAISES is sorted by its TXT_CAS text, the other lists by code.
    static const Lista listas[] = {
        {"SIGLAS", "LISTA_SIGLAS", false, "CODIGO"}, {"PROVINCIAS", "LISTA_PROVINCIAS", true, "CODIGO"},
        {"MESES", "LISTA_MESES", false, "CODIGO"},   {"PAISES", "LISTA_PAISES", true, "TXT_CAS"},
        {"EPIGRAFES", "EPIGRAFES", true, "CODIGO"},  {"ERRORES", "LISTA_ERRORES", false, "CODIGO"},
    };
    // Stops at the first list that fails; the lists added before it stay in colListas.
    for (const Lista &l : listas)
        if (!G::objBDLectura
                 ->booAgregarLista(QString::fromUtf8(l.nombre), QStringLiteral("CODIGO"), l.numerico,
                                   QStringLiteral("TXT_CAS"), QStringLiteral("TXT_EUS"), QString::fromUtf8(l.orden),
                                   QString::fromUtf8(l.tabla), *G::colListas)
                 .toBool())
            return false;
    return true;
}

bool booCargarEpigrafes() {
    const QString titulo = QStringLiteral("Cargar epígrafes");
    ColeccionPtr campos = lista({"CODIGO", "EPI_PAN", "TXT_CAS", "TXT_EUS", "TXT_CAS_EXT", "TXT_EUS_EXT", "IVA_SIM",
                                 "IVA_AGR", "REN_MOD", "IVA_COM_MIN", "PROPIO", "EXENTO_IVA"});
    ColeccionPtr tablas = lista({"LISTA_EPIGRAFES"});
    ColeccionPtr opciones = Coleccion::create();
    ColeccionPtr orden = lista({"CODIGO"});
    ColeccionPtr filas = Coleccion::create();
    // Neither a failed query nor a refused hand-over stops the start.
    common::pasoConAviso(titulo,
                         [&] { G::objBDLectura->booRecuperarDatos(*campos, *tablas, *opciones, *orden, *filas); });
    // Stays false when the hand-over throws as well as when it is refused, so in both cases the
    // 037 validator builds its own store.
    bool almacenados = false;
    common::pasoConAviso(titulo, [&] { almacenados = G::objValidador036->booAlmacenarEpigrafes(*filas); });
    common::pasoConAviso(titulo, [&] {
        // The same rows make the same store: a store built whole is shared,
        // one that failed is built again (with its boxes) for the second.
        if (almacenados)
            G::objValidador037->booCompartirEpigrafes(*G::objValidador036);
        else
            G::objValidador037->booAlmacenarEpigrafes(*filas);
    });
    return true;
}

void CargarConceptos(const QString &p_strIdioma) {
    const QString titulo = QStringLiteral("Cargar conceptos");
    // Each message is guarded on its own, so one that cannot be read still takes its place and
    // message 2 remains the second item.
    auto mensaje = [&](int numero) {
        return common::pasoConValor(
            titulo, {}, [&] { return G::objGestorMensajes->strMensaje(QStringLiteral("ADJ"), numero, p_strIdioma); });
    };
    common::pasoConAviso(titulo, [&] {
        // The existing collection is emptied, not replaced, so whoever holds it sees the new
        // texts. Without Clear, a second call would leave four items where two belong.
        if (!G::colConceptos)
            G::colConceptos = Coleccion::create();
        else
            G::colConceptos->Clear();
        G::colConceptos->Add(mensaje(1));
        G::colConceptos->Add(mensaje(2));
    });
    G::strOrgano = mensaje(3);
}

bool booCargarTablasRelaciones() {
    struct Tabla {
        const char *fichero, *clave;
        bool form036;
    };
    // The flag chooses the validator that gets the table: three go to 036 and two to 037. The
    // second column is the key handed over with the file.
    static const Tabla tablas[] = {
        {"_TAB/INC_036.TAB", "KTI_036", true}, {"_TAB/INC_037.TAB", "KTI_037", false},
        {"_TAB/OBL_036.TAB", "KTO_036", true}, {"_TAB/OBL_037.TAB", "KTO_037", false},
        {"_TAB/PAN_036.TAB", "KTP_036", true},
    };
    return common::pasoConValor(QStringLiteral("Cargar Tablas Relaciones"), false, [&] {
        for (const Tabla &t : tablas) {
            // Both validators and their colTablas must exist by now. The destination is a
            // reference, so the tables land directly in the validator's collection.
            Coleccion &destino = t.form036 ? *G::objValidador036->colTablas : *G::objValidador037->colTablas;
            if (!FuncConversionYColecciones::booAgregarTablaRelaciones(enPrograma(QString::fromUtf8(t.fichero)),
                                                                       QString::fromUtf8(t.clave), destino))
                return false;
        }
        return true;
    });
}

}  // namespace corvane::Corva_MAIN
