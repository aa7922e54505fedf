/*
 * Asks the user for the path of a database file and hands it back only when the file exists and
 * bears the expected name. booPedirBaseDatos creates the form by name, sets its title and proposed
 * path as Qt properties, shows it modally and reads the result from the same properties. They must
 * be set before the dialog is shown, because showEvent copies them into the widgets. Examinar
 * changes only the text box; Aceptar is what tests that text and moves it into strBDE.
 */
#include "corvane/forms/F_BUSCAR_BD.h"

#include "common/FailureBox.h"
#include "common/KMG_FIC.h"
#include "core/Vb.h"
#include "platform/MessageBoxes.h"
#include "platform/QtMessageBoxes.h"
#include "platform/QtTranslation.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace corvane::forms {

namespace {

// Holds the replacement for the file dialog for the whole process. While it is empty, Examinar
// falls back to abrirConQt.
F_BUSCAR_BD::DialogoAbrir &dialogoAbrir() {
    static F_BUSCAR_BD::DialogoAbrir d;
    return d;
}

bool abrirConQt(QString &ruta, const QString &filtro) {
    const QStringList filtros = F_BUSCAR_BD::filtrosQt(filtro);
    QFileDialog dialogo(nullptr, QString(), QFileInfo(ruta).path());
    dialogo.setFileMode(QFileDialog::ExistingFile);
    platform::showInDefaultLocale(dialogo);
    dialogo.setNameFilters(filtros);
    // The second filter is preselected, which for the default strFiltro is the *.mdb one. A list
    // of one entry keeps Qt's own choice, and the size test keeps at(1) in range.
    if (filtros.size() > 1) dialogo.selectNameFilter(filtros.at(1));
    dialogo.selectFile(common::KMG_FIC::strExtraerNombreFichero(ruta));
    // A cancelled dialog leaves ruta as it came in.
    if (dialogo.exec() != QDialog::Accepted || dialogo.selectedFiles().isEmpty()) return false;
    ruta = dialogo.selectedFiles().first();
    return true;
}

// Trimmed and in upper case, so that the comparison in Aceptar ignores letter case and outer
// spaces: "datos.mdb " and "DATOS.MDB" are the same name.
QString nombreFichero(const QString &ruta) {
    return vb::UCase(vb::Trim(common::KMG_FIC::strExtraerNombreFichero(ruta)));
}

}  // namespace

void F_BUSCAR_BD::InstalarDialogoAbrir(DialogoAbrir p_dialogo) { dialogoAbrir() = std::move(p_dialogo); }

QStringList F_BUSCAR_BD::filtrosQt(const QString &p_strFiltro) {
    const QStringList partes = p_strFiltro.split(u'|');
    QStringList out;
    for (int i = 0; i + 1 < partes.size(); i += 2)
        out.append(vb::Trim(partes[i]).remove(QRegularExpression(QStringLiteral("\\s*\\(.*\\)$"))) +
                   QStringLiteral(" (") + QString(partes[i + 1]).replace(u';', u' ') + u')');
    return out;
}

F_BUSCAR_BD::F_BUSCAR_BD(QWidget *parent) : QDialog(parent) {
    setObjectName(QStringLiteral("F_BUSCAR_BD"));
    setFixedSize(480, 190);
    m_Lbl0 = new QLabel(this);
    m_Lbl0->setObjectName(QStringLiteral("Lbl_0"));
    m_Lbl0->setGeometry(12, 10, 456, 48);
    m_Lbl0->setWordWrap(true);
    auto *nota = new QLabel(QStringLiteral("Nota: sólo podrá ejecutar este proceso en este momento."), this);
    nota->setObjectName(QStringLiteral("Lbl_1"));
    nota->setGeometry(12, 62, 456, 20);
    m_Txt = new QLineEdit(this);
    m_Txt->setObjectName(QStringLiteral("Txt_0"));
    m_Txt->setGeometry(12, 92, 356, 24);
    const char *textos[3] = {"Examinar", "&Aceptar", "&Cancelar"};
    QPushButton *botones[3];
    for (int i = 0; i < 3; ++i) {
        botones[i] = new QPushButton(QString::fromUtf8(textos[i]), this);
        botones[i]->setObjectName(QStringLiteral("Cmd_%1").arg(i));
    }
    botones[0]->setGeometry(376, 91, 92, 26);
    botones[1]->setGeometry(268, 146, 96, 28);
    botones[2]->setGeometry(372, 146, 96, 28);
    botones[1]->setDefault(true);
    connect(botones[0], &QPushButton::clicked, this, &F_BUSCAR_BD::Examinar);
    connect(botones[1], &QPushButton::clicked, this, &F_BUSCAR_BD::Aceptar);
    connect(botones[2], &QPushButton::clicked, this, [this] {
        booAceptado = false;
        reject();
    });
}

void F_BUSCAR_BD::showEvent(QShowEvent *event) {
    common::pasoConAviso(QStringLiteral("Form Load"), [&] {
        booAceptado = false;
        m_Lbl0->setText(QStringLiteral("Indique la ubicación del archivo ") +
                        common::KMG_FIC::strExtraerNombreFichero(strBDE) +
                        QStringLiteral(" si desea importar los datos que tenía grabados en la versión anterior."));
        setWindowTitle(strAplicacion + QStringLiteral(" - Recuperación de datos de la versión anterior."));
        platform::makeRoomForTitle(*this);
        m_Txt->setText(strBDE);
    });
    QDialog::showEvent(event);
}

void F_BUSCAR_BD::Examinar() {
    booAceptado = false;
    common::pasoConAviso(QStringLiteral("Buscar Base de Datos"), [&] {
        QString ruta = m_Txt->text();
        // Both dialogs receive the path by reference, but the text box takes it over only when
        // they return true.
        const bool elegido = dialogoAbrir() ? dialogoAbrir()(ruta, strFiltro) : abrirConQt(ruta, strFiltro);
        if (elegido) m_Txt->setText(ruta);
    });
}

void F_BUSCAR_BD::Aceptar() {
    booAceptado = false;
    common::pasoConAviso(QStringLiteral("Buscar Base de Datos"), [&] {
        const QString ruta = m_Txt->text();
        if (!common::KMG_FIC::booExisteFichero(ruta)) {
            platform::showBox(strErrorFicheroInexistente, windowTitle(), platform::Icon::Information);
            m_Txt->setFocus();
            return;
        }
        // The expected name comes from strBDE, which still holds the proposed path here. It is
        // overwritten only after both tests pass, so a rejected choice does not change the name
        // asked for on the next attempt.
        const QString esperado = nombreFichero(strBDE);
        if (nombreFichero(ruta) != esperado) {
            platform::showBox(strErrorNombreFichero + QStringLiteral(" '") + esperado + u'\'', windowTitle(),
                              platform::Icon::Information);
            m_Txt->setFocus();
            return;
        }
        strBDE = ruta;
        booAceptado = true;
        accept();
    });
}

// Returns false, with p_strRuta untouched, when the form cannot be created or the user does not
// accept. The form is reached as a plain QWidget, so the property names must match the Q_PROPERTY
// declarations letter for letter.
bool F_BUSCAR_BD::booPedirBaseDatos(const QString &p_strAplicacion, QString &p_strRuta) {
    std::unique_ptr<Formulario> f = CrearFormulario(QStringLiteral("F_BUSCAR_BD"));
    if (!f) return false;
    QWidget *w = f->Ventana();
    w->setProperty("strAplicacion", p_strAplicacion);
    w->setProperty("strBDE", p_strRuta);
    f->MostrarModal();
    if (!w->property("booAceptado").toBool()) return false;
    p_strRuta = w->property("strBDE").toString();
    return true;
}

}  // namespace corvane::forms
