/*
 * Splits texts into collections and compiles a relations file into a table of collections.
 * Compilador reads the file line by line: while the table is empty a line is a variable, and once
 * LISTA has filled it the lines are rows. So CARGA and PARTIDAS must stand before LISTA to take
 * effect. The finished table holds the declared names under the RELACION key and, under each name,
 * the names related to it.
 */
#include "corvane/lib/FuncConversionYColecciones.h"

#include "common/FailureBox.h"
#include "core/Vb.h"
#include "core/VbError.h"
#include "platform/CodePage.h"
#include "platform/MessageBoxes.h"

#include <QFile>
#include <QFileInfo>

namespace corvane::FuncConversionYColecciones {

using core::Coleccion;
using core::ColeccionPtr;
using core::Variant;

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kTituloCompilacion = QStringLiteral("Compilación");
const QString kTituloCarga = QStringLiteral("Carga Tabla Relaciones");

bool esBlancoDeControl(QChar c) {
    const char16_t u = c.unicode();
    return u == 0 || u == 9 || u == 10 || u == 13 || u == 27;
}

// The lines of the file as text: CR LF or a lone LF ends a line.
QStringList lineasDelFichero(const QString &fichero) {
    // A missing path or a folder is told apart here from a file that exists but cannot be opened.
    if (!QFileInfo(fichero).isFile()) core::raiseError(core::errnum::FileNotFound);
    QFile file(fichero);
    if (!file.open(QIODevice::ReadOnly)) core::raiseError(core::errnum::PathFileAccess);
    const QByteArray bytes = file.readAll();
    QStringList lineas;
    qsizetype inicio = 0;
    // The split works on bytes and each line is decoded afterwards. "A", CR LF, LF, "B" gives "A",
    // "" and "B"; a line end at the very end of the file adds no empty line.
    while (inicio < bytes.size()) {
        qsizetype fin = bytes.indexOf('\n', inicio);
        if (fin < 0) fin = bytes.size();
        qsizetype largo = fin - inicio;
        if (largo > 0 && bytes.at(inicio + largo - 1) == '\r') --largo;
        lineas << platform::fromAnsi(QByteArrayView(bytes).sliced(inicio, largo));
        inicio = fin + 1;
    }
    return lineas;
}

// The number at the start of the text as a 16-bit whole number (raises the
// overflow error beyond that range).
int16_t numero16(const QString &texto) { return vb::CInt(Variant(vb::Val(texto))); }

QString parte(const Coleccion &partes, int posicion) { return vb::UCase(vb::Trim(partes.Item(posicion).toString())); }

// One file being compiled into its table.
class Compilador {
public:
    Compilador(const QString &fichero, Coleccion &tabla) : m_fichero(fichero), m_tabla(tabla) {}

    // Stops at the first line that fails, leaving in the table what was added until then. A file
    // with no line to treat gives true and an empty table.
    bool compilar() {
        m_tabla.Clear();
        QStringList lineas;
        if (!common::pasoConAviso(kTituloCarga, [&] { lineas = lineasDelFichero(m_fichero); })) return false;
        for (const QString &original : lineas) {
            m_linea = vb::UCase(vb::Trim(original));
            if (m_linea.isEmpty() || m_linea.startsWith(u';')) continue;
            // Two kinds of failure meet in m_booFallo: raised errors, trapped here, and wrong
            // contents, which fallo reports without raising.
            if (!common::pasoConAviso(kTituloCarga, [&] { tratarLinea(); })) m_booFallo = true;
            if (m_booFallo) return false;
        }
        return true;
    }

private:
    void tratarLinea() {
        Coleccion partes;
        // Empty pieces are dropped, so "A||2" has two parts and a line of bare separators has none
        // and is skipped.
        booDescomponerCadena(m_linea, partes, u'|', false, false);
        if (partes.Count() == 0) return;
        if (m_tabla.Count() == 0)
            tratarVariable(partes);
        else
            tratarFila(partes);
    }

    void tratarVariable(const Coleccion &partes) {
        if (partes.Count() != 2)
            return fallo(QStringLiteral("Número de secciones incorrecto en la sección [VARIABLES]"));
        const QString nombre = parte(partes, 1);
        const QString valor = parte(partes, 2);
        // Accepted but not stored; such a line still needs its two parts.
        if (nombre == u"MODELO" || nombre == u"TITULO" || nombre == u"DESCRIPCION") return;
        if (nombre == u"CARGA") {
            if (valor == u"NORMAL" || valor == u"SIMETRICA")
                m_booSimetrica = valor == u"SIMETRICA";
            else
                fallo(QStringLiteral("Valor incorrecto para la variable CARGA, debe NORMAL ó SIMETRICA"));
            return;
        }
        if (nombre == u"PARTIDAS") {
            m_intPartidas = numero16(valor);
            if (m_intPartidas <= 1)
                fallo(QStringLiteral("Valor incorrecto para la variable PARTIDAS, debe un valor mayor que 1"));
            return;
        }
        if (nombre == u"LISTA") return declararLista(valor);
        fallo(QStringLiteral("Variable no tratable en la sección VARIABLES: '") + nombre + QStringLiteral("'."));
    }

    void declararLista(const QString &valor) {
        Coleccion nombres;
        booDescomponerCadena(valor, nombres, u',', false, true);  // a repeated name has shown its box
        // A repeated name is not added, so with PARTIDAS at 3 the list "A,B,A" gives two names and
        // fails here.
        if (nombres.Count() != m_intPartidas)
            return fallo(
                QStringLiteral("No coincide el número de partidas declarado en la variable PARTIDAS, con el "
                               "número de partidas declaradas en la lista."));
        auto relacion = Coleccion::create();
        // Goes in before the names, so that a name equal to this key clashes with it instead of
        // taking its place.
        m_tabla.Add(relacion, kClaveRelacion);
        for (const Variant &nombre : nombres) {
            relacion->Add(nombre);
            m_tabla.Add(Coleccion::create(), nombre.toString());
        }
    }

    // A row is name, count, related names: "A|2|B|C" has 2 + 2 = 4 parts and the loop takes parts
    // 3 and 4. The sum is done in int, so a count near the 16-bit limit does not overflow.
    void tratarFila(const Coleccion &partes) {
        if (partes.Count() < 2) return fallo(QStringLiteral("Número de secciones incorrecto en la sección [TABLA]"));
        const QString casilla = parte(partes, 1);
        const int16_t relacionadas = numero16(partes.Item(2).toString());
        if (!booDeclarada(casilla)) return fallo(noDeclarada(casilla));
        if (partes.Count() != relacionadas + 2)
            return fallo(
                QStringLiteral("El número de partidas declarado en la linea de la tabla no coincide con el "
                               "declarado."));
        const ColeccionPtr propias = m_tabla.Item(casilla).as<Coleccion>();
        for (int i = 3; i <= relacionadas + 2; ++i) {
            const QString relacionada = parte(partes, i);
            if (!booDeclarada(relacionada)) {
                fallo(noDeclarada(relacionada));  // the other names of the row are still looked up
                continue;
            }
            relacionar(*propias, relacionada);
            // A symmetric file states a pair once. After "A|1|B" has put A under B as well, a row
            // "B|1|A" would add A a second time and fail.
            if (m_booSimetrica) relacionar(*m_tabla.Item(relacionada).as<Coleccion>(), casilla);
        }
    }

    // A name related twice shows its own box; the row goes on.
    void relacionar(Coleccion &relacionadas, const QString &nombre) {
        // The error is trapped here and not in compilar, so that the remaining names of the row
        // are still handled.
        if (!common::pasoConAviso(kTituloCarga, [&] { relacionadas.Add(nombre, nombre); })) m_booFallo = true;
    }

    // "RELACION" is the list of declared names, never a name of its own.
    bool booDeclarada(const QString &nombre) const {
        return nombre.compare(kClaveRelacion, Qt::CaseInsensitive) != 0 && booExisteClave(&m_tabla, nombre);
    }

    static QString noDeclarada(const QString &nombre) {
        return QStringLiteral("No existe la partida '") + nombre +
               QStringLiteral("' en la lista de partidas declaradas.");
    }

    // Shows file, line and reason, and sets the flag. It does not raise, so the calling method has
    // to return or continue by itself.
    void fallo(const QString &texto) {
        const QString prefijo = QStringLiteral("Error en la carga del fichero '") + m_fichero + u'\'' + kCrLf + kCrLf +
                                m_linea + kCrLf + kCrLf;
        platform::showBox(prefijo + texto, kTituloCompilacion, platform::Icon::Warning);
        m_booFallo = true;
    }

    const QString m_fichero;
    Coleccion &m_tabla;
    QString m_linea;
    bool m_booSimetrica = false;
    int16_t m_intPartidas = 0;
    bool m_booFallo = false;
};

}  // namespace

// With p_booConClave the trimmed piece is its own key, so a repeated one raises an error; it is
// trapped here, the piece is left out and the result is false.
bool booAgregarParte(const QString &p_strParte, bool p_booConservarVacios, bool p_booConClave,
                     Coleccion &p_colResultado) {
    return common::pasoConValor(QStringLiteral("Agregar Parte"), false, [&] {
        const QString parte = vb::Trim(p_strParte);
        if (!parte.isEmpty() || p_booConservarVacios) {
            if (p_booConClave)
                p_colResultado.Add(parte, parte);
            else
                p_colResultado.Add(parte);
        }
        return true;
    });
}

bool booDescomponerCadena(const QString &p_strCadena, Coleccion &p_colResultado, QChar p_chrSeparador,
                          bool p_booConservarVacios, bool p_booConClave) {
    return common::pasoConValor(QStringLiteral("Descomponer Cadena"), false, [&] {
        p_colResultado.Clear();
        // With keys, empty pieces are dropped whatever the caller asked for, as an empty text is
        // no usable key.
        const bool conservar = p_booConClave ? false : p_booConservarVacios;
        bool ok = true;
        QString actual;
        for (QChar c : p_strCadena) {
            // Replaced before the separator test, so a tab or a line end cannot serve as
            // separator. At the ends of a piece the resulting blanks are trimmed away.
            if (esBlancoDeControl(c)) c = u' ';
            if (c == p_chrSeparador) {
                // The call stands left of && so that the piece is added even after an earlier one
                // failed.
                ok = booAgregarParte(actual, conservar, p_booConClave, p_colResultado) && ok;
                actual.clear();
            } else {
                actual += c;
            }
        }
        // The last piece has no separator after it and is added here. "a,,b" gives three pieces
        // when empty ones are kept and two otherwise.
        return booAgregarParte(actual, conservar, p_booConClave, p_colResultado) && ok;
    });
}

bool booExisteClave(const Coleccion *p_col, const QString &p_strClave) {
    if (!p_col) return true;
    // An empty key is no key: adding under it would succeed.
    return !p_strClave.isEmpty() && p_col->Contains(p_strClave);
}

bool booCargarTablaRelaciones(const QString &p_strFichero, Coleccion &p_colTabla) {
    return common::pasoConValor(kTituloCarga, false, [&] { return Compilador(p_strFichero, p_colTabla).compilar(); });
}

bool booAgregarTablaRelaciones(const QString &p_strFichero, const QString &p_strClave, Coleccion &p_colTablas) {
    return common::pasoConValor(QStringLiteral("Agregar Tabla Relaciones"), false, [&] {
        // Loaded into a table of its own, so a failed load leaves p_colTablas as it was.
        auto tabla = Coleccion::create();
        if (!booCargarTablaRelaciones(p_strFichero, *tabla)) return false;
        p_colTablas.Add(tabla, p_strClave);
        return true;
    });
}

}  // namespace corvane::FuncConversionYColecciones
