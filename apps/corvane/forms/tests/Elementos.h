#pragma once
// The fixture of the item-screen tests: the section-page fixture's globals
// and stored declaration, the item screens registered with the opener, and
// a screen opened as its annex list opens it (a screen made by name, its
// language, "DECLARANTE" and "DECLARACION" in Datos, and the loaded item for
// an existing one), shown modally and driven from a timer.

#include "Secciones.h"

#include "corvane/forms/Abridor.h"
#include "corvane/forms/FormulariosElementos.h"
#include "corvane/lib/Corva_MAIN_Datos.h"
#include "core/Vb.h"
#include "screens/F_LISTA.h"
#include "testing/ModalDialogs.h"
#include "testing/TestScope.h"

#include <QLabel>
#include <QTableWidget>

namespace corvane_forms_test {

class PantallaElemento : public PaginaSeccion {
protected:
    PantallaElemento() {
        corvane::forms::RegistrarFormulariosElementos();
        datos = declaracion(QString::fromLatin1(kEmpresa));
    }
    ~PantallaElemento() override {
        for (const char *n : {"F_SOCIO", "F_ATR_REN", "F_PARTICIPE", "F_ACT_ECON"})
            corvane::forms::RegistrarFormulario(QString::fromLatin1(n), {});
    }

    std::unique_ptr<corvane::forms::Formulario> abrirElemento(const QString &nombre, const QString &objeto,
                                                              const core::ColeccionPtr &item,
                                                              const std::function<void(QDialog &)> &pasos,
                                                              const QString &idioma = QStringLiteral("C"),
                                                              bool primera = false) {
        auto f = corvane::forms::CrearFormulario(nombre);
        EXPECT_TRUE(f) << nombre.toStdString();
        f->strIdioma = idioma;
        f->Datos->Add(datos->Item("DECLARANTE"), QStringLiteral("DECLARANTE"));
        f->Datos->Add(datos->Item("DECLARACION"), QStringLiteral("DECLARACION"));
        if (item) f->Datos->Add(core::Variant(item), objeto);
        if (primera) f->Ventana()->setProperty("booPrimera", true);
        quedoAbierta = false;
        testing_support::onModal(qobject_cast<QDialog *>(f->Ventana()), [this, pasos](QDialog &ventana) {
            pasos(ventana);
            quedoAbierta = ventana.isVisible();
        });
        f->MostrarModal();
        return f;
    }

    // Clicks the button and answers the pick list it opens: the row whose
    // code is p_strCodigo, or a cancel when it is empty. Records the list's
    // title.
    void elegir(QAbstractButton *boton, const QString &codigo) {
        const auto lista = testing_support::onNextModal<screens::F_LISTA>([this, codigo](screens::F_LISTA &lista) {
            tituloLista = lista.windowTitle();
            if (codigo.isEmpty()) return lista.reject();
            QTableWidget *grid = lista.grdLista();
            for (int fila = 0; fila < grid->rowCount(); ++fila)
                if (grid->item(fila, 0) && vb::Trim(grid->item(fila, 0)->text()) == codigo) {
                    grid->setCurrentCell(fila, 1);
                    lista.cmd(0)->click();
                    return;
                }
            ADD_FAILURE() << "no row " << codigo.toStdString();
        });
        boton->click();
        EXPECT_TRUE(lista.shown());
    }

    QString mensaje(const char *grupo, int numero) {
        return corvane::Corva_MAIN::strObtenerMensaje(QString::fromLatin1(grupo), numero, QStringLiteral("C"));
    }
    bool huboCaja(const QString &titulo, const QString &texto) {
        for (const auto &b : p.boxes->boxes())
            if (b.title == titulo && b.text == texto) return true;
        return false;
    }
    static QString de(const core::ColeccionPtr &grabados, const char *objeto, const char *propiedad) {
        return grabados->Item(objeto).as<core::Coleccion>()->Item(propiedad).toString();
    }

    core::ColeccionPtr datos;
    QString tituloLista;
};

}  // namespace corvane_forms_test
