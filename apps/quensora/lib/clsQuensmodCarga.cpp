// Loading a declaration's records into its objects.
#include "clsQuensmod.h"

#include "FuncGenerales.h"

#include "common/FailureBox.h"
#include "core/Variant.h"
#include "core/VbError.h"
#include "files/clsProcesadorFicheros.h"
#include "objects/clsgestorObjetos.h"

#include <cmath>

namespace quensora {

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

namespace {

const QString kTipoReg = QStringLiteral("TIPO_REG");

// The numeric value of a decimal text, 0 when it has none.
double valorNumerico(const QString &texto) {
    bool ok = false;
    const double v = texto.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

}  // namespace

// Takes the records off the front of p_Registros and sends each to the loader of its type,
// stopping at the first that answers false. The failed record is removed too, so what remains are
// those not yet tried. Values already assigned to p_Datos stay there after a failure.
bool clsQuensmod::booCargarDeclaracion(Coleccion &p_Registros, Coleccion &p_Datos, QString &p_strReferencia,
                                       Coleccion &p_colErrores) {
    return common::pasoConValor(QStringLiteral("Cargar Declaración"), false, [&] {
        // Group members are gathered here and reach p_Datos only once the last record has loaded,
        // so a record that fails leaves no half-filled COLECCION_ entry behind.
        Coleccion socios, participes, actividades, entidades, observaciones;
        bool fallo = false;
        while (!p_Registros.isEmpty() && !fallo) {
            const QString registro = p_Registros.Item(1).toString();
            const QString tipo = clsProcesadorFicheros->strFTO_ExtraerCampo(registro, kTipoReg, {}, 0);
            bool bien;
            if (tipo == QStringLiteral("R12"))
                bien = booCargarRegistroGrupo(registro, p_strReferencia, QStringLiteral("SOCIO"), socios, p_colErrores);
            else if (tipo == QStringLiteral("R13"))
                bien = booCargarRegistroGrupo(registro, p_strReferencia, QStringLiteral("PARTICIPE"), participes,
                                              p_colErrores);
            else if (tipo == QStringLiteral("R14"))
                bien = booCargarRegistroGrupo(registro, p_strReferencia, QStringLiteral("ACTIVIDAD"), actividades,
                                              p_colErrores);
            else if (tipo == QStringLiteral("R15"))
                bien = booCargarRegistroGrupo(registro, p_strReferencia, QStringLiteral("ENTIDAD"), entidades,
                                              p_colErrores);
            else if (tipo == QStringLiteral("P00MR") || tipo == QStringLiteral("P00FE") ||
                     tipo == QStringLiteral("P00IM") || tipo == QStringLiteral("P00P2") ||
                     tipo == QStringLiteral("P00TX"))
                bien = booCargarRegistroPartida(registro, p_strReferencia, p_Datos, p_colErrores);
            else if (tipo == QStringLiteral("R18"))
                bien = booCargarRegistroOperacion(registro, p_strReferencia, p_Datos, p_colErrores);
            else if (tipo == QStringLiteral("R19"))
                bien = booCargarRegistroObservaciones(registro, observaciones);
            else {
                // For these three types the record type is itself data, stored in OTROS before the
                // fields are loaded. With an R07 and later an R09, the value assigned last is R09.
                if (tipo == QStringLiteral("R07") || tipo == QStringLiteral("R08") || tipo == QStringLiteral("R09")) {
                    Variant censo = tipo;
                    clsGestorObjetos->AsignarValor(QStringLiteral("OTROS"), QStringLiteral("PER_DAT_CENS"), censo,
                                                   *p_Datos.Item(QStringLiteral("OTROS")).as<Coleccion>());
                }
                // A type that no test above knows comes here as well. It is not refused for its
                // type; the record stands or falls by whether its fields can be assigned.
                bien = booCargarRegistroNormal(registro, p_strReferencia, p_Datos, p_colErrores);
            }
            fallo = !bien;
            p_Registros.Remove(1);
        }
        if (fallo) return false;
        const std::pair<Coleccion *, const char *> grupos[] = {{&socios, "COLECCION_SOCIOS"},
                                                               {&participes, "COLECCION_PARTICIPES"},
                                                               {&actividades, "COLECCION_ACTIVIDADES"},
                                                               {&entidades, "COLECCION_ENTIDADES"},
                                                               {&observaciones, "COLECCION_OBSERVACIONES"}};
        for (const auto &[grupo, clave] : grupos) {
            // A group without members gets no key from this loop, so code that reads these
            // collections has to reckon with an absent key.
            if (grupo->isEmpty()) continue;
            // The data set keeps its own collection of the members.
            const ColeccionPtr copia = Coleccion::create();
            for (int i = 1; i <= grupo->Count(); ++i) copia->Add(grupo->Item(i), grupo->KeyAt(i));
            p_Datos.Add(copia, QString::fromLatin1(clave));
        }
        return true;
    });
}

// Finds the object's collection in p_Datos by name and leaves the conversion of the text to
// FuncGenerales. An entry that is no collection raises error 424, which pasoConValor turns into
// false, so callers see one kind of failure.
bool clsQuensmod::booAsignarFIC_MEM_Datos(const QString &p_strObjeto, const QString &p_strPropiedad,
                                          const QString &p_strTexto, Coleccion &p_Datos) {
    return common::pasoConValor(QStringLiteral("Asignar FIC_MEM"), false, [&] {
        const auto objeto = p_Datos.Item(p_strObjeto).as<Coleccion>();
        if (!objeto) throw core::VbError(424);
        return FuncGenerales::booAsignarFIC_MEM(*clsGestorObjetos, p_strObjeto, p_strPropiedad, p_strTexto, *objeto);
    });
}

// Splits the record into fields, each a small collection with OBJETO, PROPIEDAD and VALOR, so one
// record may fill several objects. The first field that fails ends the record, and those before it
// keep their new values. A record that yields no fields counts as loaded.
bool clsQuensmod::booCargarRegistroNormal(const QString &p_strRegistro, const QString &p_strReferencia,
                                          Coleccion &p_Datos, Coleccion &p_colErrores) {
    return common::pasoConValor(QStringLiteral("booCargarRegistroNormal"), false, [&] {
        Coleccion mapa;
        clsProcesadorFicheros->booFTO_MAP(p_strRegistro, mapa);
        for (const Variant &v : mapa) {
            const auto campo = v.as<Coleccion>();
            const QString objeto = campo->Item(QStringLiteral("OBJETO")).toString();
            const QString propiedad = campo->Item(QStringLiteral("PROPIEDAD")).toString();
            // Trimmed and upper-cased for the comparison only; the text stored is the original. A
            // question answered "s" is stored as "s", one holding "_" is stored empty, and a field
            // that is no question passes unchanged.
            const QString respuesta = campo->Item(QStringLiteral("VALOR")).toString().trimmed().toUpper();
            const QString tag = clsGestorObjetos->strTag(objeto, propiedad).trimmed();
            const bool pregunta = tag == QLatin1String("SI_NO") || tag == QStringLiteral("¿");
            // A question the main program keeps unanswered ("_") is held
            // empty: the paper shows it so, and so the filing file carries it.
            const QString valor = pregunta && respuesta != QLatin1String("S") && respuesta != QLatin1String("N")
                                      ? QString()
                                      : campo->Item(QStringLiteral("VALOR")).toString();
            // The value has to be stored before the companion is marked, because
            // booAsignarPartida_SI_NO reads the answer back from p_Datos instead of receiving it.
            if (!booAsignarFIC_MEM_Datos(objeto, propiedad, valor, p_Datos)) {
                ErrorGrave(p_colErrores, QStringLiteral("184"), objeto + QStringLiteral(" - ") + propiedad,
                           p_strReferencia);
                return false;
            }
            // A yes/no answer of a record (the declarant's residence) marks
            // its printed place as a box record's does; an unanswered one
            // marks neither.
            if (tag == QLatin1String("SI_NO") && !valor.isEmpty() &&
                !booAsignarPartida_SI_NO(objeto, propiedad, p_Datos)) {
                ErrorGrave(p_colErrores, QStringLiteral("183"), objeto + QStringLiteral(" - ") + propiedad,
                           p_strReferencia);
                return false;
            }
        }
        return true;
    });
}

// Reads back the answer stored in the property, derives from it the name of the companion property
// and puts an "X" there. The name depends on the answer, so the answer must be assigned first.
// False means no companion was marked, which callers report as 183.
bool clsQuensmod::booAsignarPartida_SI_NO(const QString &p_strObjeto, const QString &p_strPropiedad,
                                          Coleccion &p_Datos) {
    return common::pasoConValor(QStringLiteral("booAsignarPartida_SI_NO"), false, [&] {
        Variant valor = QString();
        clsGestorObjetos->RecuperarValor(p_strObjeto, p_strPropiedad, valor,
                                         *p_Datos.Item(p_strObjeto).as<Coleccion>());
        const QString companera = FuncGenerales::strCompaneraSiNo(p_strPropiedad, valor.toString());
        // Only a known companion is written: an empty name is no property.
        if (companera.isEmpty() || clsGestorObjetos->strTipoMemoria(p_strObjeto, companera).isEmpty()) return false;
        return booAsignarFIC_MEM_Datos(p_strObjeto, companera, QStringLiteral("X"), p_Datos);
    });
}

// Loads a record that names its target by box number. The columns are the type, the number and
// then the value. Errors carry the box text as it came, so an unreadable number can still be
// recognised.
bool clsQuensmod::booCargarRegistroPartida(const QString &p_strRegistro, const QString &p_strReferencia,
                                           Coleccion &p_Datos, Coleccion &p_colErrores) {
    return common::pasoConValor(QStringLiteral("booCargarRegistroPartida"), false, [&] {
        Coleccion columnas;
        clsProcesadorFicheros->booFTO_COL(p_strRegistro, columnas);
        const QString tipo = columnas.Count() >= 1 ? columnas.Item(1).toString() : QString();
        const QString casilla = columnas.Count() >= 2 ? columnas.Item(2).toString() : QString();
        QString valor;
        // The value may spread over several columns: from the third on they are joined with
        // nothing between them, so "AB" and "CD" give "ABCD". With two columns the value is empty.
        for (int i = 3; i <= columnas.Count(); ++i) valor += columnas.Item(i).toString();
        const double numero = valorNumerico(casilla);
        // The size is tested before the cast, since converting a double that does not fit the
        // integer is undefined in C++. "107" gives 107, while "40000" and a text without a number
        // both give 0, which is then looked up like any other.
        const int32_t partida = std::abs(numero) < 32768 ? static_cast<int32_t>(std::nearbyint(numero)) : 0;
        valor = FuncGenerales::strConvertirValorFIC(tipo, valor);
        QString objeto, propiedad;
        if (!clsGestorObjetos->booObtenerObjetoyPropiedadPorPartida(partida, objeto, propiedad)) {
            ErrorGrave(p_colErrores, QStringLiteral("159"), casilla, p_strReferencia);
            return false;
        }
        if (!booAsignarFIC_MEM_Datos(objeto, propiedad, valor, p_Datos)) {
            ErrorGrave(p_colErrores, QStringLiteral("184"), casilla, p_strReferencia);
            return false;
        }
        if (clsGestorObjetos->strTag(objeto, propiedad).trimmed() == QStringLiteral("SI_NO") &&
            !booAsignarPartida_SI_NO(objeto, propiedad, p_Datos)) {
            ErrorGrave(p_colErrores, QStringLiteral("183"), casilla, p_strReferencia);
            return false;
        }
        return true;
    });
}

// Creates a new member for the record and fills it field by field. The member joins p_Grupo before
// its fields are read, so a failure leaves it there unfinished; booCargarDeclaracion then drops
// its local groups unused.
bool clsQuensmod::booCargarRegistroGrupo(const QString &p_strRegistro, const QString &p_strReferencia,
                                         const QString &p_strObjetoGrupo, Coleccion &p_Grupo, Coleccion &p_colErrores) {
    return common::pasoConValor(QStringLiteral("booCargarRegistroGrupo"), false, [&] {
        const ColeccionPtr miembro = Coleccion::create();
        clsGestorObjetos->booCrearObjeto(p_strObjetoGrupo, *miembro);
        // The key carries the position from 1: SOCIO_1 for the first member, SOCIO_2 for the
        // second.
        p_Grupo.Add(miembro, p_strObjetoGrupo + u'_' + QString::number(p_Grupo.Count() + 1));
        Coleccion mapa;
        if (!clsProcesadorFicheros->booFTO_MAP(p_strRegistro, mapa)) return false;
        for (const Variant &v : mapa) {
            const auto campo = v.as<Coleccion>();
            if (campo->Item(QStringLiteral("OBJETO")).toString() != p_strObjetoGrupo) {
                ErrorGrave(p_colErrores, QStringLiteral("185"), {}, p_strReferencia);
                return false;
            }
            // Assigned straight to the member: it is not an entry of p_Datos, where
            // booAsignarFIC_MEM_Datos would look for the object by name.
            if (!FuncGenerales::booAsignarFIC_MEM(*clsGestorObjetos, p_strObjetoGrupo,
                                                  campo->Item(QStringLiteral("PROPIEDAD")).toString(),
                                                  campo->Item(QStringLiteral("VALOR")).toString(), *miembro)) {
                ErrorGrave(p_colErrores, QStringLiteral("184"), {}, p_strReferencia);
                return false;
            }
        }
        return true;
    });
}

// Loads a record whose target is found through a number built from PAIS. The property found is
// also the stem of the other names written, those ending in _SI, _NO, _DES and _REV.
bool clsQuensmod::booCargarRegistroOperacion(const QString &p_strRegistro, const QString &p_strReferencia,
                                             Coleccion &p_Datos, Coleccion &p_colErrores) {
    return common::pasoConValor(QStringLiteral("booCargarRegistroOperacion"), false, [&] {
        auto campo = [&](const char *nombre) {
            return clsProcesadorFicheros->strFTO_ExtraerCampo(p_strRegistro, QString::fromLatin1(nombre), {}, 0);
        };
        const double pais = valorNumerico(campo("PAIS"));
        // The number looked up is PAIS plus 10000: 34 gives 10034, and an empty PAIS gives 10000.
        // Values from a million on give 0, which keeps the cast within range.
        const int32_t partida = std::abs(pais) < 1e6 ? static_cast<int32_t>(std::nearbyint(pais + 10000)) : 0;
        QString objeto, propiedad;
        if (!clsGestorObjetos->booObtenerObjetoyPropiedadPorPartida(partida, objeto, propiedad)) {
            ErrorGrave(p_colErrores, QStringLiteral("159"), QStringLiteral(" ") + QString::number(partida),
                       p_strReferencia);
            return false;
        }
        // A failed assignment does not stop the others; failures are gathered in bien and reported
        // once, as a single 184 for the record.
        bool bien = true;
        auto marca = [](const QString &t) {
            return t.toUpper() == QStringLiteral("S") ? QStringLiteral("X") : QString();
        };
        auto asignar = [&](const QString &prop, const QString &valor) {
            if (!booAsignarFIC_MEM_Datos(objeto, prop, valor, p_Datos)) bien = false;
        };
        const QString si = campo("SUP_LIM_SI"), no = campo("SUP_LIM_NO");
        // The answer is kept twice: as an "X" under _SI or _NO, and as S or N in the property
        // itself. With SUP_LIM_NO "S" alone, the property is first emptied and then set to "N".
        // With both "S", it stays "S", because the write of N is skipped when esSi holds.
        asignar(propiedad + QStringLiteral("_SI"), marca(si));
        const bool esSi = si.trimmed().toUpper() == QStringLiteral("S");
        asignar(propiedad, esSi ? QStringLiteral("S") : QString());
        asignar(propiedad + QStringLiteral("_NO"), marca(no));
        if (!esSi) asignar(propiedad, no.trimmed().toUpper() == QStringLiteral("S") ? QStringLiteral("N") : QString());
        asignar(propiedad + QStringLiteral("_DES"), marca(campo("DESTINO")));
        asignar(propiedad + QStringLiteral("_REV"), marca(campo("REVOCACION")));
        if (!bien)
            ErrorGrave(p_colErrores, QStringLiteral("184"),
                       QStringLiteral(" ") + objeto + QStringLiteral(" - ") + propiedad, p_strReferencia);
        return bien;
    });
}

// Keeps the text of one observation, added without a key, so p_Observaciones follows record order.
// The method gets no error collection, so a failure reaches the caller as a bare false.
bool clsQuensmod::booCargarRegistroObservaciones(const QString &p_strRegistro, Coleccion &p_Observaciones) {
    return common::pasoConValor(QStringLiteral("booCargarRegistroObservaciones"), false, [&] {
        Coleccion mapa;
        clsProcesadorFicheros->booFTO_MAP(p_strRegistro, mapa);
        // Just one field is allowed. More than one answers false at once; none raises error 5,
        // since Item(1) below needs a field to exist.
        if (mapa.Count() > 1) return false;
        if (mapa.isEmpty()) throw core::VbError(5);
        p_Observaciones.Add(mapa.Item(1).as<Coleccion>()->Item(QStringLiteral("VALOR")).toString());
        return true;
    });
}

}  // namespace quensora
