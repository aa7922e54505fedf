// The installed screen tables of the section pages against the pages
// themselves: every binding names a defined property, a defined format and
// a control of its page; every caption names a control of its page; the
// page table "KTP_036" places each bound property on every page that binds
// it, and each box the VAT validation reports on a page.

#include "Secciones.h"

#include "corvane/forms/FormulariosSeccion.h"
#include "screens/clsInterfazPantalla.h"
#include "validation/clsGestorValidar036.h"

#include <QLabel>
#include <QMap>
#include <QSet>

namespace {

using namespace corvane_forms_test;

const QStringList kPaginas = {"F_IRPF", "F_RETEN",   "F_OTR_IMP", "F_SOC",       "F_IVA1",
                              "F_IVA2", "F_OP_INTR", "F_EXPORT",  "F_CAMBIO_DOM"};

class TablasSecciones : public PaginaSeccion {
protected:
    // The rows of a reference table for one screen, the given columns joined.
    QList<QStringList> filas(const QString &tabla, const QString &columnas, const QString &pantalla) {
        core::Coleccion resultado;
        EXPECT_TRUE(G::objBDLectura->booRecuperarDatosSQL(
            QStringLiteral("SELECT %1 FROM %2 WHERE PANTALLA = '%3'").arg(columnas, tabla, pantalla), resultado));
        QList<QStringList> out;
        for (const core::Variant &f : resultado) {
            QStringList campos;
            for (const core::Variant &c : *f.as<core::Coleccion>()) campos << c.toString();
            out << campos;
        }
        return out;
    }
    static QString nombreControl(const QString &control, const QString &indice) {
        return indice.toInt() < 0 ? control : control + u'_' + indice;
    }
};

TEST_F(TablasSecciones, EveryBindingAndCaptionNamesWhatItsPageHas) {
    corvane::forms::RegistrarFormulariosSeccion();
    core::Coleccion propiedades;
    G::objGestorObjetos->ObtenerListaPropiedades("DECLARACION", propiedades);
    QSet<QString> definidas;
    for (const core::Variant &p : propiedades) definidas << p.toString().toUpper();
    for (const QString &pagina : kPaginas) {
        SCOPED_TRACE(pagina.toStdString());
        auto f = corvane::forms::CrearFormulario(pagina);
        ASSERT_TRUE(f);
        QWidget &w = *f->Ventana();
        const auto vinculos = filas("INTERFACES_PAN", "OBJETO, PROPIEDAD, CONTROL, INDICE, FORMATO", pagina);
        ASSERT_FALSE(vinculos.isEmpty());
        QSet<QString> controles;
        for (const QStringList &v : vinculos) {
            EXPECT_EQ(v[0], "DECLARACION");
            EXPECT_TRUE(definidas.contains(v[1].toUpper())) << v[1].toStdString();
            EXPECT_TRUE(G::objGestorPantallas->booExisteFormato(v[4])) << v[4].toStdString();
            const QString control = nombreControl(v[2], v[3]);
            EXPECT_NE(w.findChild<QObject *>(control), nullptr) << control.toStdString();
            EXPECT_FALSE(controles.contains(control)) << control.toStdString();  // one property per control
            controles << control;
        }
        for (const QStringList &d : filas("DEFINICIONES_PAN", "CONTROL, INDICE, DES_CAS, DES_EUS", pagina)) {
            if (d[0] == pagina) continue;  // the form itself
            const QString control = nombreControl(d[0], d[1]);
            EXPECT_NE(w.findChild<QObject *>(control), nullptr) << control.toStdString();
            EXPECT_FALSE(d[2].trimmed().isEmpty() || d[3].trimmed().isEmpty()) << control.toStdString();
        }
        // Every box-number label names a property the page binds, or none.
        for (QLabel *l : w.findChildren<QLabel *>()) {
            if (!l->objectName().startsWith("lblPartida_")) continue;
            const QString tag = l->property("Tag").toString();
            if (tag.isEmpty()) continue;
            bool ligada = false;
            for (const QStringList &v : vinculos) ligada = ligada || v[1].compare(tag, Qt::CaseInsensitive) == 0;
            EXPECT_TRUE(ligada) << l->objectName().toStdString() << " " << tag.toStdString();
        }
    }
}

TEST_F(TablasSecciones, ThePageTableListsEveryPageThatBindsABox) {
    const auto tabla = G::objValidador036->colTablas->Item("KTP_036").as<core::Coleccion>();
    ASSERT_TRUE(tabla);
    QMap<QString, QStringList> paginasDe;
    for (const QString &pagina : kPaginas)
        for (const QStringList &v : filas("INTERFACES_PAN", "PROPIEDAD, TIPOCONTROL", pagina))
            if (v[1].toUpper() != u"LABEL") paginasDe[v[0].toUpper()] << pagina;  // a shown value is no box
    for (auto it = paginasDe.cbegin(); it != paginasDe.cend(); ++it) {
        ASSERT_TRUE(tabla->Contains(it.key())) << it.key().toStdString();
        QStringList listadas;
        for (const core::Variant &p : *tabla->Item(it.key()).as<core::Coleccion>()) listadas << p.toString();
        for (const QString &pagina : it.value())
            EXPECT_TRUE(listadas.contains(pagina)) << it.key().toStdString() << " " << pagina.toStdString();
    }
    // The boxes the VAT validation of the second page can report.
    for (const char *b : {"COM_INI_EFEC", "IVA_RG", "IVA_REQ", "IVA_PORC_PROV_DED", "IVA_FECHA_INI_ES", "IVA_ALTA_REXP",
                          "IVA_RS_REN", "IVA_RSAGP_REN", "IRPF_EOBJ_OPC"})
        EXPECT_TRUE(tabla->Contains(b)) << b;
    // A box of the first VAT page shown on an annex too is looked for on
    // the VAT page first.
    EXPECT_EQ(tabla->Item("IVA_ALTA_RINTRA").as<core::Coleccion>()->Item(1).toString(), "F_IVA1");
}

}  // namespace
