// File processor: delimited lines, file texts of single values, output of
// line lists to the printer and to files, and the treatment of data files.

#include "files/clsProcesadorFicheros.h"

#include "core/Vb.h"
#include "core/VbError.h"
#include "device/LinePrinter.h"
#include "files/Failure.h"
#include "files/ModFunction.h"
#include "files/TextFile.h"
#include "platform/MessageBoxes.h"
#include "platform/OverrideCursor.h"

namespace files {

using core::Coleccion;
using core::Currency;
using core::Variant;

// ---- delimited lines ------------------------------------------------------

bool clsProcesadorFicheros::booDescomponerRegistro(const QString &p_strRegistro, Coleccion &p_Datos,
                                                   const QString &p_strSeparador, int16_t p_intCampos) {
    return booFSP_COL(p_strRegistro, p_Datos, p_strSeparador, p_intCampos);
}

bool clsProcesadorFicheros::booFSP_COL(const QString &p_strRegistro, Coleccion &p_Datos, const QString &p_strSeparador,
                                       int16_t p_intCampos) {
    return common::pasoConValor(QStringLiteral("FSP_COL"), false, [&] {
        p_Datos.Clear();
        if (p_strRegistro.size() > kMaximoLineas) {
            platform::informationBox(QStringLiteral("La línea tiene más de ") + QString::number(kMaximoLineas) +
                                         QStringLiteral(" caracteres y no se puede descomponer."),
                                     QStringLiteral("FSP_COL"));
            return false;
        }
        // A separator is one character; the empty one splits where TAB,
        // LF or CR stood; a longer one never splits.
        const bool porControl = p_strSeparador.isEmpty();
        const bool porCaracter = p_strSeparador.size() == 1;
        const QChar separador = porCaracter ? p_strSeparador[0] : QChar();
        auto esControl = [](QChar c) { return c == u'\t' || c == u'\n' || c == u'\r'; };
        // An item is the stretch since the last split, less the TAB, LF and
        // CR characters inside it, taken as one slice of the line.
        qsizetype inicio = 0;
        bool conControl = false;
        auto item = [&](qsizetype fin) {
            QString texto = p_strRegistro.mid(inicio, fin - inicio);
            if (conControl) texto.removeIf(esControl);
            return texto;
        };
        const qsizetype n = p_strRegistro.size();
        for (qsizetype i = 0; i < n; ++i) {
            const QChar c = p_strRegistro[i];
            const bool control = esControl(c);
            if ((control && porControl) || (!control && porCaracter && c == separador)) {
                p_Datos.Add(vb::Trim(item(i)));
                inicio = i + 1;
                conControl = false;
            } else if (control) {
                conControl = true;
            }
        }
        const QString ultimo = item(n);
        if (!ultimo.isEmpty()) p_Datos.Add(vb::Trim(ultimo));
        while (p_intCampos > 0 && p_Datos.Count() < p_intCampos) p_Datos.Add(QString());
        return true;
    });
}

// ---- file texts of single values ------------------------------------------

QString clsProcesadorFicheros::strCUR_FIC(Currency p_curValor, int16_t p_intDecimal,
                                          const QString &p_strSeparadorDecimales, bool) {
    QString out;
    common::pasoConAviso(QStringLiteral("strCUR_FIC"), [&] {
        if (p_intDecimal < 0) core::raiseError(core::errnum::InvalidCall);
        const bool negativo = p_curValor.isNegative();
        // The absolute value in ten-thousandths, as unsigned to hold the minimum too.
        uint64_t scaled = negativo ? uint64_t(0) - static_cast<uint64_t>(p_curValor.scaled())
                                   : static_cast<uint64_t>(p_curValor.scaled());
        const int kept = p_intDecimal < 4 ? p_intDecimal : 4;
        uint64_t unit = 1;
        for (int i = kept; i < 4; ++i) unit *= 10;
        // Half away from zero, as the text formatting of amounts rounds.
        const uint64_t rounded = (scaled / unit + ((scaled % unit) * 2 >= unit ? 1 : 0));
        uint64_t divisor = 1;
        for (int i = 0; i < kept; ++i) divisor *= 10;
        const uint64_t entero = rounded / divisor;
        QString decimales = kept > 0 ? QString::number(rounded % divisor).rightJustified(kept, u'0') : QString();
        decimales += QString(p_intDecimal - kept, u'0');
        out = QString::number(entero) + u'.' + decimales;
        if (!p_strSeparadorDecimales.isEmpty()) out[out.size() - p_intDecimal - 1] = p_strSeparadorDecimales[0];
        if (negativo) out.prepend(u'-');
    });
    return out;
}

QString clsProcesadorFicheros::strLNG_FIC(int32_t p_lngValor) { return QString::number(p_lngValor); }

QString clsProcesadorFicheros::strBOO_FIC_SN(bool p_booValor) {
    return p_booValor ? QStringLiteral("S") : QStringLiteral("N");
}

QString clsProcesadorFicheros::strBOO_FIC_X(bool p_booValor) {
    return p_booValor ? QStringLiteral("X") : QStringLiteral(" ");
}

// ---- printing ---------------------------------------------------------------

bool clsProcesadorFicheros::booGenerarImpreso(const Coleccion &p_Datos, bool p_booFinalizarImpreso) {
    return booCOL_IMP(p_Datos, p_booFinalizarImpreso);
}

bool clsProcesadorFicheros::booCOL_IMP(const Coleccion &p_Datos, bool p_booFinalizarImpreso) {
    const platform::OverrideCursor espera;
    bool ok = true;
    try {
        if (p_Datos.Count() > kMaximoLineas)
            core::raiseError(
                core::errnum::UserDefined,
                QStringLiteral("La lista tiene más de ") + QString::number(kMaximoLineas) + QStringLiteral(" líneas."));
        device::LinePrinter &printer = device::currentLinePrinter();
        for (const Variant &line : p_Datos) {
            printer.setFont(QStringLiteral("Courier New"), 8, false);
            // A listing that starts a document names it with the program's title.
            printer.setDocumentName(platform::applicationTitle());
            printer.printLine(line.toString());
        }
        if (p_booFinalizarImpreso) printer.endDocument();
    } catch (const std::exception &e) {
        detail::showFailure(e, QStringLiteral("COL_IMP"));
        ok = false;
    }
    return ok;
}

bool clsProcesadorFicheros::booObtenerInforme(const QString &p_strFormato, Coleccion &p_Datos) {
    return common::pasoConValor(QStringLiteral("Obtener informe"), false, [&] {
        const QString nombre = vb::UCase(vb::Trim(p_strFormato));
        p_Datos.Clear();
        for (const Variant &v : *m_colFormatos) {
            const auto formato = v.as<ClsFormato>();
            if (!formato) continue;
            if (nombre.isEmpty() || vb::UCase(vb::Trim(formato->strNombre())) == nombre)
                formato->ObtenerInforme(p_Datos);
        }
        return true;
    });
}

bool clsProcesadorFicheros::booFormato_A_Impresora(const QString &p_strFormato) {
    return common::pasoConValor(QStringLiteral("Impresión de Formatos"), false, [&] {
        if (p_strFormato.isEmpty()) {
            bool ok = true;
            for (int i = 1; i <= m_colFormatos->Count(); ++i) {
                const auto formato = m_colFormatos->Item(i).as<ClsFormato>();
                if (!formato || !booFormato_A_Impresora(formato->strNombre())) ok = false;
            }
            return ok;
        }
        Coleccion lineas;
        if (!booObtenerInforme(p_strFormato, lineas)) return false;
        return booGenerarImpreso(lineas, true);
    });
}

// ---- files --------------------------------------------------------------------

bool clsProcesadorFicheros::booFormato_A_Fichero(const QString &p_strFormato, const QString &p_strFichero) {
    return common::pasoConValor(QStringLiteral("Fichero de Formatos"), false, [&] {
        Coleccion lineas;
        if (!booObtenerInforme(p_strFormato, lineas)) return false;
        // A listing has blank lines of its own, which are not failed records.
        return escribirLineas(p_strFichero, lineas, false, true);
    });
}

bool clsProcesadorFicheros::booGenerarFichero(const QString &p_strFichero, const Coleccion &p_Datos) {
    return booCOL_FTX(p_strFichero, p_Datos, false);
}

bool clsProcesadorFicheros::booCOL_FTX(const QString &p_strFichero, const Coleccion &p_Datos, bool p_booSinSaltoL) {
    return escribirLineas(p_strFichero, p_Datos, p_booSinSaltoL, false);
}

bool clsProcesadorFicheros::escribirLineas(const QString &p_strFichero, const Coleccion &p_Datos, bool p_booSinSaltoL,
                                           bool p_booAdmiteVacias) {
    return common::pasoConValor(QStringLiteral("COL_FXT"), false, [&] {
        if (p_Datos.Count() > kMaximoLineas)
            core::raiseError(
                core::errnum::UserDefined,
                QStringLiteral("La lista tiene más de ") + QString::number(kMaximoLineas) + QStringLiteral(" líneas."));
        QStringList lineas;
        lineas.reserve(p_Datos.Count());
        for (const Variant &v : p_Datos) {
            lineas.append(v.toString());
            // The empty text is what a record gives when it could not be built.
            if (!p_booAdmiteVacias && lineas.back().isEmpty())
                core::raiseError(core::errnum::UserDefined,
                                 QStringLiteral("La línea ") + QString::number(lineas.size()) +
                                     QStringLiteral(" está vacía: es un registro que no se ha podido generar. No se "
                                                    "escribe el fichero '") +
                                     p_strFichero + QStringLiteral("'."));
        }
        detail::writeAnsiLines(p_strFichero, lineas, p_booSinSaltoL);
        return true;
    });
}

// ---- data files -----------------------------------------------------------------

void clsProcesadorFicheros::TratarFicheroDatos(const QString &p_strFichero, Coleccion &p_Contenedor) {
    common::pasoConAviso(QStringLiteral("Tratamiento Datos"), [&] {
        p_Contenedor.Clear();
        QString estado = QStringLiteral(" ");
        const QStringList lines = detail::readAnsiLines(p_strFichero);
        for (const QString &line : lines) {
            if (vb::Trim(line).isEmpty()) continue;
            auto registro = Coleccion::create();
            if (!booDescomponerRegistroDatos(line, *registro)) return;
            if (registro->isEmpty()) continue;
            const QString tipo = registro->Item(1).toString();
            if (!ModFunction::booCambiarEstado(tipo, estado)) continue;
            p_Contenedor.Add(QString(100, u'-'));
            p_Contenedor.Add(QStringLiteral("    Formato: ") + tipo);
            p_Contenedor.Add(QString(100, u'-'));
            p_Contenedor.Add(registro);
        }
    });
}

}  // namespace files
