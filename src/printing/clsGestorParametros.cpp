/*
 * Holds the print parameters: their definitions come from a bar-separated configuration file,
 * their values from an INI file. booCargar_FicConfiguracion has to run first, because
 * booCargar_FicParametros looks up one value per definition, and booValidarParametros then checks
 * those values against the definitions' type and mandatory mark. Both collections are keyed by
 * parameter name, which is how a definition finds its value. QRT is the exception: strParametro
 * reads it from the INI file at each request.
 */
#include "printing/clsGestorParametros.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "files/TextFile.h"
#include "general/FuncionesBasicas.h"
#include "platform/IniFile.h"
#include "platform/MessageBoxes.h"
#include "printing/FuncModuloImpresion.h"
#include "printing/frmCargarParametros.h"

namespace printing {

using core::Coleccion;
using core::ColeccionPtr;

namespace {

const QString kSeccionQrt = QStringLiteral("Parametros");
const QString kEntradaQrt = QStringLiteral("QRT");

QString texto(const Coleccion &definicion, int item) { return definicion.Item(item).toString(); }

// "$(PRINTER)" in any case and with any blanks stands for the default printer.
bool esImpresoraPredeterminada(const QString &defecto) {
    QString marca = vb::UCase(defecto);
    marca.remove(u' ');
    return marca == QStringLiteral("$(PRINTER)");
}

QString textoError(const QString &motivo, const Coleccion &definicion) {
    return QStringLiteral("Error en Fichero de Parámetros. ") + motivo + QStringLiteral(" en la entrada '") +
           texto(definicion, clsGestorParametros::ENTRADA) + QStringLiteral("' de la sección '") +
           texto(definicion, clsGestorParametros::SECCION) + QStringLiteral("'");
}

}  // namespace

clsGestorParametros::clsGestorParametros() = default;

bool clsGestorParametros::booCargar_FicConfiguracion(const QString &p_strFichero) {
    return common::pasoConValor(QStringLiteral("Cargar Configuración"), false, [&] {
        // Cleared first, so a load stopped by a bad line leaves just the definitions read before
        // it.
        m_colDefiniciones->Clear();
        const QStringList lineas = files::detail::readAnsiLines(p_strFichero);
        for (const QString &linea : lineas) {
            if (vb::Trim(linea).isEmpty()) continue;
            const ColeccionPtr definicion = Coleccion::create();
            if (!FuncModuloImpresion::booDescomponerLinea(linea, *definicion, QStringLiteral("|"), kItems))
                return false;
            const QString nombre = texto(*definicion, NOMBRE);
            // The name is reserved: strParametro answers it from BooQrt before looking at the
            // stored values, so a definition called QRT would never be reached there.
            if (vb::UCase(vb::Trim(nombre)) == kEntradaQrt) {
                platform::showBox(QStringLiteral("No se puede utilizar QRT como parametro"));
                return false;
            }
            m_colDefiniciones->Add(definicion, nombre);
        }
        return true;
    });
}

bool clsGestorParametros::booCargar_FicParametros(const QString &p_strFichero, bool &p_booAceptado) {
    return common::pasoConValor(QStringLiteral("Cargar Parámetros"), false, [&] {
        // Only the window can turn this false. A false return with p_booAceptado still true
        // therefore means something other than a cancelled window.
        p_booAceptado = true;
        m_colValores->Clear();
        QString fichero = p_strFichero;
        if (fichero.isEmpty()) {
            frmCargarParametros ventana;
            for (int i = 1; i <= m_colDefiniciones->Count(); ++i)
                ventana.colPlantillaForm->Add(m_colDefiniciones->Item(i), m_colDefiniciones->KeyAt(i));
            if (!ventana.booCrearControles()) return false;
            ventana.exec();
            p_booAceptado = ventana.booAceptar;
            fichero = ventana.strFicheroINI;
        }
        if (fichero.isEmpty()) return false;
        // Set before the values are read and kept when reading fails; BooQrt needs it to find its
        // entry.
        strFicheroParametros = fichero;
        return leerValores(fichero);
    });
}

// Every definition is read, also after one has failed.
bool clsGestorParametros::leerValores(const QString &p_strFichero) {
    bool correcto = true;
    for (const core::Variant &v : *m_colDefiniciones) {
        const bool leido = common::pasoConAviso(QStringLiteral("Cargar Parámetros"), [&] {
            const Coleccion &definicion = *v.as<Coleccion>();
            QString defecto = texto(definicion, DEFECTO);
            // Resolved before the read, because defecto serves twice: as the answer for a missing
            // entry and, further down, for an entry that is present but empty.
            if (esImpresoraPredeterminada(defecto)) defecto = FuncModuloImpresion::strImpresoraPredeterminada();
            const QString seccion = texto(definicion, SECCION);
            const QString entrada = texto(definicion, ENTRADA);
            QString valor = general::FuncionesBasicas::INI_strLeerString(p_strFichero, seccion, entrada, defecto);
            if (platform::readIniString(p_strFichero, seccion, entrada, defecto).size() > kLongitudMaximaValor) {
                platform::informationBox(QStringLiteral("El valor de la entrada '") + entrada +
                                             QStringLiteral("' de la sección '") + seccion +
                                             QStringLiteral("' tiene más de ") + QString::number(kLongitudMaximaValor) +
                                             QStringLiteral(" caracteres."),
                                         QStringLiteral("Cargar Parámetros"));
                // The return below leaves only this definition's step, so correcto has to carry
                // the failure. The value is not stored, and booValidarParametros will see it as
                // empty.
                correcto = false;
                return;
            }
            if (valor.isEmpty()) valor = defecto;
            m_colValores->Add(valor, texto(definicion, NOMBRE));
        });
        if (!leido) correcto = false;
    }
    return correcto;
}

// Stops at the first definition that fails and describes it in p_strError. A value that was not
// stored counts as empty, types other than NUM and TXT pass unchecked, and an exception becomes
// the error text.
bool clsGestorParametros::booValidarParametros(QString &p_strError) {
    p_strError.clear();
    try {
        for (const core::Variant &v : *m_colDefiniciones) {
            const Coleccion &definicion = *v.as<Coleccion>();
            const bool obligatorio = texto(definicion, OBLIGATORIO) == QStringLiteral("S");
            const QString tipo = vb::UCase(vb::Trim(texto(definicion, TIPO)));
            const core::Variant *encontrado = m_colValores->Find(texto(definicion, NOMBRE));
            const QString valor = encontrado ? encontrado->toString() : QString();
            if (tipo == QStringLiteral("NUM")) {
                if (!valor.isEmpty() && !FuncModuloImpresion::booNumeroSistema(valor)) {
                    p_strError = textoError(QStringLiteral("No hay un dato numérico"), definicion);
                    return false;
                }
                // An empty value skips the test above and is caught here when mandatory, as Val
                // gives 0 for it. A mandatory "0" or "-5" fails too; an optional "-5" or empty
                // value passes.
                if (obligatorio && !(vb::Val(valor) > 0)) {
                    p_strError = textoError(QStringLiteral("Se espera un valor numérico mayor que 0"), definicion);
                    return false;
                }
            } else if (tipo == QStringLiteral("TXT")) {
                if (obligatorio && valor.isEmpty()) {
                    p_strError = textoError(QStringLiteral("Se espera un valor"), definicion);
                    return false;
                }
            }
        }
        return true;
    } catch (const std::exception &e) {
        p_strError = common::failureDescription(e);
        return false;
    }
}

QString clsGestorParametros::strParametro(const QString &p_strNombre) {
    if (vb::UCase(vb::Trim(p_strNombre)) == kEntradaQrt) return BooQrt() ? QStringLiteral("S") : QStringLiteral("N");
    return common::pasoConValor(QStringLiteral("strParametro"), {},
                                [&] { return m_colValores->Item(p_strNombre).toString(); });
}

void clsGestorParametros::strParametro(const QString &p_strNombre, const QString &p_strValor) {
    const QString titulo = QStringLiteral("Establecer valor Parámetro");
    // Two separate steps, so the value is still added when the removal fails, for instance because
    // the name had no value yet. The INI file is not touched.
    common::pasoConAviso(titulo, [&] { m_colValores->Remove(p_strNombre); });
    common::pasoConAviso(titulo, [&] { m_colValores->Add(p_strValor, p_strNombre); });
}

int32_t clsGestorParametros::lngParametro(const QString &p_strNombre) {
    const QString valor = strParametro(p_strNombre);
    return common::pasoConValor(QStringLiteral("lngParametro"), 0, [&] {
        double numero = 0;
        if (!FuncModuloImpresion::booNumeroSistema(valor, &numero)) core::raiseError(core::errnum::TypeMismatch);
        // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The range is tested after
        // rounding, so 2147483647.4 fits, while 2147483647.5 rounds to 2147483648 and overflows.
        // The negated test also refuses a NaN.
        const double redondeado = vb::roundHalfEven(numero);
        if (!(redondeado >= INT32_MIN && redondeado <= INT32_MAX)) core::raiseError(core::errnum::Overflow);
        return static_cast<int32_t>(redondeado);
    });
}

// Finds a parameter by its definition's counter, compared as a number, so "007" matches 7; the
// first match wins. No definition with the counter gives an empty text, but a matching definition
// without a stored value is an error.
QString clsGestorParametros::strParametroCont(int16_t p_intContador) {
    return common::pasoConValor(QStringLiteral("strParametro"), {}, [&]() -> QString {
        for (const core::Variant &v : *m_colDefiniciones) {
            const Coleccion &definicion = *v.as<Coleccion>();
            if (vb::Val(texto(definicion, CONTADOR)) != p_intContador) continue;
            const core::Variant *valor = m_colValores->Find(texto(definicion, NOMBRE));
            if (!valor) core::raiseError(core::errnum::InvalidCall);
            return valor->toString();
        }
        return {};
    });
}

// Needs strFicheroParametros, which booCargar_FicParametros sets. A missing entry counts as "N",
// and only "S", in either case and with blanks around it, gives true.
bool clsGestorParametros::BooQrt() {
    if (vb::Trim(strFicheroParametros).isEmpty()) {
        platform::showBox(QStringLiteral("No se puede recupera Qrt antes de cargar el fichero de parámetros"));
        return false;
    }
    const QString valor = general::FuncionesBasicas::INI_strLeerString(strFicheroParametros, kSeccionQrt, kEntradaQrt,
                                                                       QStringLiteral("N"));
    return vb::UCase(vb::Trim(valor)) == QStringLiteral("S");
}

}  // namespace printing
