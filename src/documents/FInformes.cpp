/*
 * Builds header lines and prints the rules, blank lines and totals of a report. Printed text goes
 * through linea to the shared printer, so the order of calls is the order on paper.
 * ImprimirTotales relies on the column records made by AnadirColumna and on the same formatting
 * and justifying helpers.
 */
#include "documents/FInformes.h"

#include "common/FailureBox.h"
#include "documents/B_Utilidades_Comun.h"
#include "device/Printer.h"
#include "screens/KMG_IMP.h"

namespace documents::FInformes {

using common::pasoSilencioso;

using core::Coleccion;
using core::ColeccionPtr;
namespace utl = B_Utilidades_Comun;

namespace {

void linea(bool negrita, const QString &texto, int puntos) { screens::KMG_IMP::ImprimirCadena(negrita, texto, puntos); }

}  // namespace

void NuevaLineaCabecera(Coleccion &p_colCabecera) { p_colCabecera.Add(Coleccion::create()); }

void NuevoItemCabecera(Coleccion &p_colCabecera, const QString &p_strValor, int16_t p_intTama) {
    pasoSilencioso([&] {
        if (p_colCabecera.isEmpty()) return;
        // Collections count from 1, so Count() is the position of the last line.
        const ColeccionPtr ultima = p_colCabecera.Item(p_colCabecera.Count()).as<Coleccion>();
        auto item = Coleccion::create();
        item->Add(p_strValor, QStringLiteral("VAL"));
        item->Add(core::Variant::integer(p_intTama), QStringLiteral("TAM"));
        ultima->Add(item);
    });
}

int longitudRegla() { return device::currentPrinter().orientation() == 2 ? 150 : 118; }

void ImprimirSubrayado() {
    pasoSilencioso([&] { linea(true, QString(longitudRegla(), u'_'), 9); });
}

void ImprimirSeparadores() {
    pasoSilencioso([&] { linea(true, QString(longitudRegla(), u'-'), 9); });
}

void SaltarLineas(int p_intLineas) {
    pasoSilencioso([&] {
        for (int i = 0; i < p_intLineas; ++i) linea(true, QString(), 9);
    });
}

void ImprimirTotales(Coleccion &p_colColumnas, int16_t &p_intPosTotal, const QString &p_strLiteral) {
    pasoSilencioso([&] {
        ImprimirSubrayado();
        SaltarLineas(1);
        QString texto;
        // Each column takes its width plus one blank, totalled or not; skipping one would shift
        // the columns after it.
        for (int i = 1; i <= p_colColumnas.Count(); ++i) {
            const ColeccionPtr columna = p_colColumnas.Item(i).as<Coleccion>();
            const bool totalizada = columna->Item("TOTCOL").toBool();
            QString total = utl::strFormatearValor(columna->Item("TIPO").toLong(), columna->Item("TOT"));
            // A type code without a number format can give "0" for a zero total, where the numeric
            // types already give blank or decimals.
            if (!totalizada || total == u"0") total.clear();
            // The position is settled before it is compared below, so the literal lands in this
            // same column. When every column is totalled it stays 0 and the literal is not
            // printed.
            if (!totalizada && p_intPosTotal == 0) p_intPosTotal = static_cast<int16_t>(i);
            const int16_t ancho = columna->Item("ANCHO").toInteger();
            // The literal takes the place of whatever total its column has. "TOTAL" in a width of
            // 10 gets 2 blanks before and 3 after.
            texto += (i == p_intPosTotal ? utl::strJustificar(p_strLiteral, ancho, utl::kCentro)
                                         : utl::strJustificar(total, ancho, columna->Item("ALIN").toLong())) +
                     u' ';
        }
        linea(true, texto, 9);
        SaltarLineas(1);
    });
}

}  // namespace documents::FInformes
