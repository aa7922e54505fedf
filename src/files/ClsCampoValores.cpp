// Value side of a field: the text a value takes in a record, values taken
// from value collections, the field in a record, and the field's check.

#include "files/ClsCampo.h"

#include "core/Vb.h"
#include "core/VbError.h"
#include "files/Failure.h"
#include "files/clsInformeErrores.h"
#include "platform/MessageBoxes.h"

namespace files {

using core::Coleccion;
using core::Variant;

namespace {

bool isDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

QStringView trimBlanks(QStringView s) {
    qsizetype i = 0;
    qsizetype n = s.size();
    while (i < n && s[i] == u' ') ++i;
    while (n > i && s[n - 1] == u' ') --n;
    return s.mid(i, n - i);
}

QStringView withoutLeadingZeros(QStringView s) {
    qsizetype i = 0;
    while (i + 1 < s.size() && s[i] == u'0') ++i;
    return s.mid(i);
}

bool allDigits(QStringView s) {
    for (QChar c : s)
        if (!isDigit(c)) return false;
    return true;
}

void appendZeros(QString &out, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i) out.append(u'0');
}

// Tabs, line feeds and carriage returns do not belong in a field.
QString withoutControls(const QString &value) {
    bool any = false;
    for (QChar c : value)
        if (c == u'\t' || c == u'\n' || c == u'\r') { any = true; break; }
    if (!any) return value;
    QString out;
    out.reserve(value.size());
    for (QChar c : value)
        if (c != u'\t' && c != u'\n' && c != u'\r') out.append(c);
    return out;
}

}  // namespace

// ---- tests on number texts ----------------------------------------------

bool ClsCampo::booEsNumerico(const QString &p_strTexto) { return allDigits(p_strTexto); }

bool ClsCampo::booSoloDigitos(const QString &p_strTexto) { return allDigits(p_strTexto); }

bool ClsCampo::booNumeroConSigno(const QString &p_strTexto) {
    if (p_strTexto.size() <= 1) return false;
    if (p_strTexto[0] != u'+' && p_strTexto[0] != u'-') return false;
    return allDigits(QStringView(p_strTexto).mid(1));
}

bool ClsCampo::booDecimalConSigno(const QString &p_strTexto, int16_t p_intDecimales) {
    const qsizetype punto = p_strTexto.size() - p_intDecimales;  // 1-based
    for (qsizetype pos = 1; pos <= p_strTexto.size(); ++pos) {
        const QChar c = p_strTexto[pos - 1];
        if (pos == 1) {
            if (c != u'+' && c != u'-') return false;
        } else if (pos == punto) {
            if (c != u'.') return false;
        } else if (!isDigit(c)) {
            return false;
        }
    }
    return true;
}

bool ClsCampo::booDecimalSinSigno(const QString &p_strTexto, int16_t p_intDecimales) {
    const qsizetype punto = p_strTexto.size() - p_intDecimales;
    for (qsizetype pos = 1; pos <= p_strTexto.size(); ++pos) {
        const QChar c = p_strTexto[pos - 1];
        if (pos == punto) {
            if (c != u'.') return false;
        } else if (!isDigit(c)) {
            return false;
        }
    }
    return true;
}

QString ClsCampo::strQuitarCerosIzquierda(const QString &p_strTexto) {
    return withoutLeadingZeros(p_strTexto).toString();
}

QString ClsCampo::strQuitarCerosDerecha(const QString &p_strTexto) {
    qsizetype n = p_strTexto.size();
    while (n > 1 && p_strTexto[n - 1] == u'0') --n;
    return p_strTexto.left(n);
}

bool ClsCampo::booDescomponerNumero(const QString &p_strValor, const QString &p_strSeparador, QString &p_strSigno,
                                    QString &p_strEntera, QString &p_strDecimal) {
    p_strSigno.clear();
    p_strEntera.clear();
    p_strDecimal.clear();
    bool separador = false;
    bool ok = true;
    try {
        for (qsizetype i = 0; i < p_strValor.size(); ++i) {
            const QChar c = p_strValor[i];
            if (isDigit(c)) {
                (separador ? p_strDecimal : p_strEntera).append(c);
            } else if (c == u'+' || c == u'-') {
                if (i != 0) { ok = false; break; }
                p_strSigno = c;
            } else if (!separador && p_strSeparador.size() == 1 && c == p_strSeparador[0]) {
                separador = true;
            } else {
                ok = false;
                break;
            }
        }
        p_strEntera = strQuitarCerosIzquierda(p_strEntera);
        p_strDecimal = strQuitarCerosDerecha(p_strDecimal);
    } catch (const std::exception &e) {
        detail::showFailure(e, QStringLiteral("Descomponer Numero"));
        return false;
    }
    return ok;
}

// ---- formatting ----------------------------------------------------------

bool ClsCampo::strFormatearValorTexto(const QString &p_strValor, QString &p_strCuerpo) const {
    const qsizetype L = m_intLongCampo < 0 ? 0 : m_intLongCampo;
    const QStringView T = trimBlanks(p_strValor);
    p_strCuerpo.clear();
    p_strCuerpo.reserve(L);
    if (T.size() < L) {
        p_strCuerpo.append(T);
        p_strCuerpo.append(QString(L - T.size(), u' '));
    } else {
        p_strCuerpo.append(T.left(L));
    }
    return true;
}

bool ClsCampo::strFormatearValorNumerico(const QString &p_strValor, bool p_booSigno, QString &p_strCuerpo) const {
    const qsizetype L = m_intLongCampo < 0 ? 0 : m_intLongCampo;
    // The fallback body: zeros of the field's form.
    p_strCuerpo.clear();
    if (p_booSigno && L > 0) p_strCuerpo.append(u'+');
    appendZeros(p_strCuerpo, L - p_strCuerpo.size());

    QStringView T = trimBlanks(p_strValor);
    QChar sign;
    QStringView digits;
    if (!p_booSigno) {
        if (!allDigits(T)) return false;
        digits = withoutLeadingZeros(T);
    } else {
        if (T.isEmpty()) T = u"+0";
        qsizetype rest = 0;
        if (T[0] == u'+' || T[0] == u'-') {
            sign = T[0];
            rest = 1;
        } else {
            sign = u'+';
        }
        const QStringView body = T.mid(rest);
        if (body.isEmpty() || !allDigits(body)) return false;
        digits = withoutLeadingZeros(body);
    }
    const qsizetype length = digits.size() + (p_booSigno ? 1 : 0);
    if (length > L) return false;
    QString out;
    out.reserve(L);
    if (p_booSigno) out.append(sign);
    appendZeros(out, L - length);
    out.append(digits);
    p_strCuerpo = std::move(out);
    return true;
}

bool ClsCampo::strFormatearValorDecimal(const QString &p_strValor, int16_t p_intDecimales, QString &p_strCuerpo,
                                        bool p_booSigno, bool p_booImplicitos) const {
    const qsizetype L = m_intLongCampo < 0 ? 0 : m_intLongCampo;
    const qsizetype d = p_intDecimales;
    const qsizetype n = L - d - (p_booSigno ? 2 : 1) + (p_booImplicitos ? 1 : 0);

    // The fallback body, always L characters: zeros of the field's form.
    p_strCuerpo.clear();
    if (p_booSigno && L > 0) p_strCuerpo.append(u'+');
    if (!p_booImplicitos && n >= 0) {
        appendZeros(p_strCuerpo, n);
        p_strCuerpo.append(u'.');
        appendZeros(p_strCuerpo, d);
    } else {
        appendZeros(p_strCuerpo, L - p_strCuerpo.size());
    }
    if (n < 0) return false;  // no room for the sign, point and decimals

    QString sign, entera, decimal;
    try {
        if (!booDescomponerNumero(p_strValor, QStringLiteral("."), sign, entera, decimal)) return false;
    } catch (const std::exception &e) {
        detail::showFailure(e, QStringLiteral("Formatear Valor Decimal"));
        return false;
    }
    if (decimal.size() > d || entera.size() > n) return false;
    if (!p_booSigno) {
        if (sign == QStringLiteral("-")) return false;
        sign.clear();
    } else if (sign.isEmpty()) {
        sign = QStringLiteral("+");
    }
    QString out;
    out.reserve(L);
    out.append(sign);
    appendZeros(out, n - entera.size());
    out.append(entera);
    if (!p_booImplicitos) out.append(u'.');
    out.append(decimal);
    appendZeros(out, d - decimal.size());
    p_strCuerpo = std::move(out);
    return true;
}

QString ClsCampo::strFormatearValorFichero(const QString &p_strValor, bool *p_booEncaja) const {
    const QString V = withoutControls(p_strValor);
    QString body;
    bool ok = true;
    QString message;
    const Formateo kind = formateo();
    try {
        switch (kind) {
        case Formateo::Txt: ok = strFormatearValorTexto(V, body); break;
        case Formateo::Num:
            ok = strFormatearValorNumerico(V, false, body);
            if (!ok)
                message = QStringLiteral("Intenta asignar un valor no numérico '") + V +
                          QStringLiteral("' en un campo numérico '") + m_strNombreCampo + QStringLiteral("'");
            break;
        case Formateo::NumSigno:
            ok = strFormatearValorNumerico(V, true, body);
            if (!ok)
                message = QStringLiteral("Intenta asignar un valor no numérico con signo '") + V +
                          QStringLiteral("' en un campo numérico '") + m_strNombreCampo + QStringLiteral("'");
            break;
        case Formateo::Dec3Signo:
        case Formateo::Dec3:
            ok = strFormatearValorDecimal(V, 3, body, kind == Formateo::Dec3Signo, false);
            if (!ok)
                message = QStringLiteral("Intenta asignar un valor no numérico con 3 decimales '") + V +
                          QStringLiteral("' en un campo numérico '") + m_strNombreCampo + QStringLiteral("'");
            break;
        case Formateo::Cent:
        case Formateo::CentSigno:
        case Formateo::Cent3:
        case Formateo::Cent3Signo: {
            const int16_t d = (kind == Formateo::Cent || kind == Formateo::CentSigno) ? 2 : 3;
            const bool signo = kind == Formateo::CentSigno || kind == Formateo::Cent3Signo;
            ok = strFormatearValorDecimal(V, d, body, signo, true);
            if (!ok)
                message = QStringLiteral("Intenta asignar un valor incorrecto '") + V + QStringLiteral("' en el campo '") +
                          m_strNombreCampo + QStringLiteral("'");
            break;
        }
        }
        if (!ok) platform::informationBox(message, QStringLiteral("Formatear Valor Fichero"));
    } catch (const std::exception &e) {
        detail::showFailure(e, QStringLiteral("Formatear Valor"));
        ok = false;
    }
    // Whatever happened, the text keeps the field's real length.
    const qsizetype L = m_intLongCampo < 0 ? 0 : m_intLongCampo;
    if (body.size() != L) body = body.leftJustified(L, u'0', true);
    if (p_booEncaja && !ok) *p_booEncaja = false;
    if (m_strPrefijo.isEmpty() && m_strSufijo.isEmpty()) return body;
    QString out;
    out.reserve(m_lngLongReal);
    out.append(m_strPrefijo);
    out.append(body);
    out.append(m_strSufijo);
    return out;
}

QString ClsCampo::strValorDefectoTipo() const {
    try {
        const QString b = vb::UCase(vb::Trim(m_strCampoCiego));
        if (!b.isEmpty() && b != QStringLiteral("FILLER")) return m_strCampoCiego;
        switch (formateo()) {
        case Formateo::Num: return QStringLiteral("0");
        case Formateo::NumSigno: return QStringLiteral("+0");
        case Formateo::Dec3Signo: return QStringLiteral("+0.000");
        case Formateo::Dec3: return QStringLiteral("0.000");
        default: return {};
        }
    } catch (const std::exception &e) {
        detail::showFailure(e, QStringLiteral("Valor Defecto '") + m_strNombreCampo + QStringLiteral("'"));
        return {};
    }
}

// ---- values from value collections --------------------------------------

bool ClsCampo::booCumpleObligatorio(const QString &p_strValor) const {
    return !m_booObligatorio || !p_strValor.isEmpty();
}

void ClsCampo::mostrarObligatorio(const QString &title) const {
    platform::informationBox(QStringLiteral("El campo ") + m_strNombreCampo + QStringLiteral("es obligatorio. No tiene valor"),
                             title);
}

QString ClsCampo::strValorFichero_PorContador(const Coleccion &p_Datos, bool *p_booEncaja) const {
    QString V = strValorDefectoTipo();
    if (m_lngContador != 0) {
        bool found = false;
        try {
            if (const Variant *item = p_Datos.Find(m_strClaveMAC)) {
                V = item->toString();
                found = true;
            }
        } catch (const std::exception &) {
            // A value that does not read counts as missing.
        }
        if (!booCumpleObligatorio(V)) mostrarObligatorio(QStringLiteral("Carga Maestro"));
        if (!found)
            platform::informationBox(QStringLiteral("No se encuentra el contador '") + QString::number(m_lngContador) +
                                         QStringLiteral("' en el objeto '") + m_strObjeto + QStringLiteral("'."),
                                     QStringLiteral("Valor Fichero"));
    }
    return strFormatearValorFichero(V, p_booEncaja);
}

QString ClsCampo::strValorFichero_PorObjetoyPropiedad(const Coleccion &p_Datos, bool *p_booEncaja) const {
    QString V = strValorDefectoTipo();
    if (!m_strObjeto.isEmpty() || !m_strPropiedad.isEmpty()) {
        bool found = false;
        try {
            const auto objeto = p_Datos.Item(m_strObjeto).as<Coleccion>();
            if (!objeto) core::raiseError(core::errnum::TypeMismatch);
            V = objeto->Item(m_strPropiedad).toString();
            found = true;
        } catch (const std::exception &e) {
            detail::showFailure(e, QStringLiteral("Valor Fichero"));
        }
        if (!booCumpleObligatorio(V)) mostrarObligatorio(QStringLiteral("Carga Maestro"));
        if (!found)
            platform::informationBox(QStringLiteral("No se encuentra la propiedad '") + m_strPropiedad +
                                         QStringLiteral("' en el objeto '") + m_strObjeto + QStringLiteral("'."),
                                     QStringLiteral("Valor Fichero"));
    }
    return strFormatearValorFichero(V, p_booEncaja);
}

QString ClsCampo::strValorFichero_Col(const Coleccion &p_Datos, int32_t p_intPosicion, bool *p_booEncaja) const {
    QString V = strValorDefectoTipo();
    try {
        if (p_intPosicion >= 1 && p_intPosicion <= p_Datos.Count()) V = p_Datos.Item(p_intPosicion).toString();
    } catch (const std::exception &) {
        // A value that does not read keeps the default.
    }
    if (!booCumpleObligatorio(V)) mostrarObligatorio(QStringLiteral("Carga Maestro"));
    return strFormatearValorFichero(V, p_booEncaja);
}

QString ClsCampo::strValorFichero_ValDefect(bool *p_booEncaja) const {
    return strFormatearValorFichero(strValorDefectoTipo(), p_booEncaja);
}

QString ClsCampo::strValorFichero_PorNombre(const Coleccion &p_Fila, bool *p_booEncaja) const {
    QString V = strValorDefectoTipo();
    bool found = true;
    if (!p_Fila.isEmpty()) {
        try {
            V = p_Fila.Item(vb::Trim(m_strNombreCampo)).toString();
        } catch (const std::exception &e) {
            found = false;
            detail::showFailure(e, QStringLiteral("Valor Fichero"));
        }
    }
    if (!booCumpleObligatorio(V)) mostrarObligatorio(QStringLiteral("Carga Maestro"));
    if (!found)
        platform::informationBox(QStringLiteral("No se encuentra el Campo '") + m_strNombreCampo +
                                     QStringLiteral("' en el objeto '") + m_strObjeto + QStringLiteral("'."),
                                 QStringLiteral("Valor Fichero"));
    return strFormatearValorFichero(V, p_booEncaja);
}

// ---- the field in a record ----------------------------------------------

QString ClsCampo::strExtraerValor(const QString &p_strRegistro, int32_t p_lngFila) const {
    const int32_t inicio = lngPosicionInicial(p_lngFila);
    if (inicio < 1) return {};
    return p_strRegistro.mid(inicio - 1, m_lngLongReal < 0 ? 0 : m_lngLongReal);
}

bool ClsCampo::BooAsignarValor(QString &p_strRegistro, const QString &p_strValor, int32_t p_lngFila) const {
    try {
        const int32_t inicio = lngPosicionInicial(p_lngFila);
        if (inicio < 1) core::raiseError(core::errnum::InvalidCall);
        const int32_t final = lngPosicionFinal(p_lngFila);
        bool encaja = true;
        const QString texto = strFormatearValorFichero(p_strValor, &encaja);
        if (!encaja) return false;  // the record keeps its value rather than zeros
        QString out;
        out.reserve(p_strRegistro.size() + texto.size());
        out.append(QStringView(p_strRegistro).left(inicio - 1));
        out.append(texto);
        if (final - 1 < p_strRegistro.size()) out.append(QStringView(p_strRegistro).mid(final - 1));
        p_strRegistro = std::move(out);
        return true;
    } catch (const std::exception &e) {
        detail::showFailure(e, QStringLiteral("Asignar Valor"));
        return false;
    }
}

void ClsCampo::AgregarObjetoMaestro(Coleccion &p_Maestro) const {
    try {
        if (!p_Maestro.Contains(m_strObjeto)) p_Maestro.Add(Coleccion::create(), m_strObjeto);
    } catch (const std::exception &) {
        // An object already there (or an empty name) is not an error here.
    }
}

bool ClsCampo::booCargar_Maestro(const QString &p_strRegistro, int32_t p_lngFila, Coleccion &p_Maestro,
                                 const QString &p_strTipoMaestro) const {
    try {
        const QString V = strExtraerValor(p_strRegistro, p_lngFila);
        const bool nombrado = !m_strObjeto.isEmpty() && !m_strPropiedad.isEmpty();
        if (p_strTipoMaestro == QStringLiteral("MAO")) {
            if (!nombrado) return true;
            AgregarObjetoMaestro(p_Maestro);
            const auto objeto = p_Maestro.Item(m_strObjeto).as<Coleccion>();
            if (!objeto) core::raiseError(core::errnum::TypeMismatch);
            objeto->Add(V, m_strPropiedad);
        } else if (p_strTipoMaestro == QStringLiteral("MAP")) {
            if (!nombrado) return true;
            auto item = Coleccion::create();
            item->Add(m_strObjeto, QStringLiteral("OBJETO"));
            item->Add(m_strPropiedad, QStringLiteral("PROPIEDAD"));
            item->Add(V, QStringLiteral("VALOR"));
            p_Maestro.Add(item);
        } else if (p_strTipoMaestro == QStringLiteral("MAC")) {
            if (m_lngContador != 0) p_Maestro.Add(V, m_strClaveMAC);
        }
        return true;
    } catch (const std::exception &e) {
        detail::showFailure(e, QStringLiteral("Carga Maestro"));
        return false;
    }
}

bool ClsCampo::booLlenarColeccion(const QString &p_strRegistro, int32_t p_lngFila, Coleccion &p_Datos) const {
    try {
        const QString V = strExtraerValor(p_strRegistro, p_lngFila);
        if (!booCumpleObligatorio(V)) {
            mostrarObligatorio(QStringLiteral("Carga Maestro"));
            p_Datos.Add(QString());  // keeps the place of the missing value
            return false;
        }
        p_Datos.Add(V);
        return true;
    } catch (const std::exception &e) {
        detail::showFailure(e, QStringLiteral("Llenar_COL"));
        return false;
    }
}

bool ClsCampo::booFTO_CamposValoresCOL(const QString &p_strRegistro, int32_t p_lngFila, Coleccion &p_Datos) const {
    try {
        const QString V = strExtraerValor(p_strRegistro, p_lngFila);
        const QString N = p_lngFila != 0 ? m_strNombreCampo + QString::number(p_lngFila) : m_strNombreCampo;
        if (!booCumpleObligatorio(V)) {
            mostrarObligatorio(QStringLiteral("Carga Maestro Campos Valores"));
            return false;
        }
        auto item = Coleccion::create();
        item->Add(N, strTipoObjeto());
        item->Add(V, QStringLiteral("VALOR"));
        p_Datos.Add(item);
        return true;
    } catch (const std::exception &e) {
        detail::showFailure(e, QStringLiteral("FTO CamposValoresCOL"));
        return false;
    }
}

bool ClsCampo::booLstbox_Maestro(Coleccion &p_Maestro, Coleccion &p_Lineas, QString &p_strUltimoObjeto) const {
    try {
        if (m_strObjeto.isEmpty() || m_strPropiedad.isEmpty()) return true;
        if (m_strObjeto != p_strUltimoObjeto) {
            p_Lineas.Add(QStringLiteral(" "));
            p_Lineas.Add(QStringLiteral("    Objeto: ") + m_strObjeto);
            p_Lineas.Add(QStringLiteral(" "));
            p_strUltimoObjeto = m_strObjeto;
        }
        if (p_Maestro.Count() > 0) {
            const auto objeto = p_Maestro.Item(m_strObjeto).as<Coleccion>();
            if (!objeto) core::raiseError(core::errnum::TypeMismatch);
            p_Lineas.Add(QStringLiteral("    Propiedad  ") + m_strPropiedad + QStringLiteral(" ") +
                         objeto->Item(m_strPropiedad).toString());
            objeto->Remove(1);
        } else {
            platform::informationBox(QStringLiteral("La colección esta incompleta ,faltan datos"),
                                     QStringLiteral("Carga de Listbox"));
        }
        return true;
    } catch (const std::exception &e) {
        detail::showFailure(e, QStringLiteral("Carga de Listbox"));
        return false;
    }
}

// ---- check of the field's text in a record ------------------------------

bool ClsCampo::booVerificarRegistro(const QString &p_strRegistro, int32_t p_lngFila, Coleccion &p_Errores,
                                    clsInformeErrores *p_objInforme) {
    bool ok = true;
    auto paso = [&](auto &&step) {
        try {
            step();
        } catch (const std::exception &e) {
            detail::showFailure(e, QStringLiteral("Verificar Registro_Campo"));
            ok = false;
        }
    };
    auto fallo = [&](const QString &texto, int32_t codigo, const QString &valor, const QString &descripcion) {
        ok = false;
        p_Errores.Add(texto);
        if (p_objInforme)
            p_objInforme->AgregarNota(*this, p_lngFila, valor, codigo, descripcion, QStringLiteral("@"));
    };
    QString R, P, S, B, posicion;
    paso([&] { R = strExtraerValor(p_strRegistro, p_lngFila); });
    paso([&] {
        if (!booCumpleObligatorio(R))
            fallo(QStringLiteral("El campo ") + m_strNombreCampo + QStringLiteral("es obligatorio.") +
                      QStringLiteral(" ") + QStringLiteral("No tiene valor."),
                  1, R, QStringLiteral("Falta dato obligatorio"));
    });
    paso([&] {
        P = m_strPrefijo.isEmpty() ? QString() : R.left(m_strPrefijo.size());
        S = m_strSufijo.isEmpty() ? QString() : R.right(m_strSufijo.size());
        B = R.mid(m_strPrefijo.size(), m_intLongCampo < 0 ? 0 : m_intLongCampo);
        posicion = QString::number(lngPosicionInicial(p_lngFila));
    });
    paso([&] {
        if (P != m_strPrefijo)
            fallo(QStringLiteral("El prefijo de campo no es correcto ") + m_strNombreCampo + QStringLiteral(" ") + posicion,
                  3, B, QStringLiteral("El prefijo del campo no es correcto"));
    });
    paso([&] {
        if (S != m_strSufijo)
            fallo(QStringLiteral("El sufijo de campo no es correcto ") + m_strNombreCampo + QStringLiteral(" ") + posicion,
                  3, B, QStringLiteral("El sufijo del campo no es correcto"));
    });
    paso([&] {
        switch (formateo()) {
        case Formateo::Num:
            if (!booSoloDigitos(B))
                fallo(QStringLiteral("Contenido Alfanumerico en un Campo numérico ") + m_strNombreCampo +
                          QStringLiteral(" ") + posicion,
                      2, B, QStringLiteral("Contenido incorrecto en campo numérico"));
            break;
        case Formateo::NumSigno:
            if (!booNumeroConSigno(B))
                fallo(QStringLiteral("Contenido Erroneo en un Campo numérico con signo") + m_strNombreCampo +
                          QStringLiteral(" ") + posicion,
                      2, B, QStringLiteral("Contenido incorrecto en campo numérico con signo"));
            break;
        case Formateo::Dec3Signo:
            if (!booDecimalConSigno(B, 3))
                fallo(QStringLiteral("Contenido Erroneo en un Campo numérico con 3 decimales") + m_strNombreCampo +
                          QStringLiteral(" ") + posicion,
                      2, B, QStringLiteral("Contenido incorrecto en campo numérico con 3 decimales"));
            break;
        case Formateo::Dec3:
            if (!booDecimalSinSigno(B, 3))
                fallo(QStringLiteral("Contenido Erroneo en un Campo numérico con 3 decimales") + m_strNombreCampo +
                          QStringLiteral(" ") + posicion,
                      2, B, QStringLiteral("Contenido incorrecto en campo numérico con 3 decimales sin signo"));
            break;
        default: break;
        }
    });
    return ok;
}

}  // namespace files
