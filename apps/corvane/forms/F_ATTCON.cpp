#include "corvane/forms/F_ATTCON.h"

#include "common/FailureBox.h"
#include "core/VbError.h"
#include "corvane/lib/VarGlobal.h"
#include "screens/clsDefinicionPantalla.h"
#include "screens/clsGestorPantallas.h"
#include "screens/Twips.h"

#include <QFrame>
#include <QLabel>

namespace corvane::forms {

using screens::px;
using screens::twips;

namespace {

constexpr int kFila = 270;  // twips between the rows of a block

QLabel *etiqueta(QWidget *padre, const QString &nombre, const char *tag, int x, int y, int w, Qt::Alignment a) {
    auto *l = new QLabel(QStringLiteral("#"), padre);
    l->setObjectName(nombre);
    l->setProperty("Tag", QString::fromLatin1(tag));
    l->setGeometry(twips(x, y, w, 255));
    l->setAlignment(a | Qt::AlignVCenter);
    return l;
}

void linea(QWidget *padre, int y) {
    auto *f = new QFrame(padre);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    f->setGeometry(px(120), px(y), px(6360), 2);
}

// One block: heading, then the Monday, Friday, telephone and e-mail rows.
void bloque(QWidget *padre, int cabecera, const char *tagCabecera, int titulos[4], int datos[4],
            const char *tagsDatos[4], int arriba, const QColor &color) {
    QLabel *c =
        etiqueta(padre, QStringLiteral("Lbl_%1").arg(cabecera), tagCabecera, 240, arriba - 300, 6120, Qt::AlignLeft);
    QFont f = c->font();
    f.setBold(true);
    c->setFont(f);
    c->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    static const char *tagsTitulos[4] = {"LUNES", "VIERNES", "TELEFONO", "EMAIL"};
    for (int i = 0; i < 4; ++i) {
        const int y = arriba + i * kFila;
        etiqueta(padre, QStringLiteral("Lbl_%1").arg(titulos[i]), tagsTitulos[i], 240, y, 2400, Qt::AlignRight);
        QLabel *d =
            etiqueta(padre, QStringLiteral("LblDat_%1").arg(datos[i]), tagsDatos[i], 2760, y, 3600, Qt::AlignHCenter);
        d->setAutoFillBackground(true);
        d->setStyleSheet(QStringLiteral("background: white; color: %1;").arg(color.name()));
    }
}

}  // namespace

F_ATTCON::F_ATTCON(QWidget *parent) : QDialog(parent) {
    setObjectName(kNombrePantalla);
    setWindowTitle(QStringLiteral("#"));
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    setFixedSize(px(6615), px(4290));
    QLabel *info = etiqueta(this, QStringLiteral("Lbl_0"), "INFORMACION", 120, 240, 6360, Qt::AlignHCenter);
    QFont f = info->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    info->setFont(f);
    linea(this, 660);
    int titulos1[4] = {5, 6, 2, 3}, datos1[4] = {0, 1, 2, 3};
    const char *tags1[4] = {"QRT_HOR_LJ", "QRT_HOR_V", "QRT_TEL", "QRT_EMAIL"};
    bloque(this, 4, "IMPUESTO", titulos1, datos1, tags1, 1290, QColor(0, 0, 128));
    linea(this, 2280);
    int titulos2[4] = {9, 8, 11, 10}, datos2[4] = {4, 5, 6, 7};
    const char *tags2[4] = {"MERVEL_HOR_LJ", "MERVEL_HOR_V", "MERVEL_TEL", "MERVEL_EMAIL"};
    bloque(this, 7, "PROGRAMA", titulos2, datos2, tags2, 2850, QColor(0, 100, 0));
    linea(this, 3840);
    QLabel *costo = etiqueta(this, QStringLiteral("Lbl_1"), "COSTO", 2400, 3930, 4080, Qt::AlignRight);
    QFont fc = costo->font();
    fc.setItalic(true);
    fc.setPointSizeF(fc.pointSizeF() * 0.85);
    costo->setFont(fc);
}

void F_ATTCON::showEvent(QShowEvent *event) {
    if (!m_booCargado) {
        m_booCargado = true;
        Cargar();
    }
    QDialog::showEvent(event);
}

void F_ATTCON::Cargar() {
    common::pasoConAviso(QStringLiteral("Form load"), [&] {
        if (!VarGlobal::objGestorPantallas) core::raiseError(core::errnum::ObjectNotSet);
        const auto definicion =
            VarGlobal::objGestorPantallas->Definiciones->Item(kNombrePantalla).as<screens::clsDefinicionPantalla>();
        if (!definicion) core::raiseError(core::errnum::TypeMismatch);
        definicion->booInicializarPantalla(this, strIdioma, true);
    });
    if (!booModoLV) return;
    // Hours for Monday to Friday in one row: the Friday rows go and the rows
    // below them move up one.
    const auto mover = [this](const char *nombre, QLabel *a) {
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(nombre))) l->move(l->x(), a->y());
    };
    struct Bloque {
        const char *lunes, *viernes, *viernesDato, *telefono, *telefonoDato, *email, *emailDato;
    };
    for (const Bloque &b : {Bloque{"Lbl_5", "Lbl_6", "LblDat_1", "Lbl_2", "LblDat_2", "Lbl_3", "LblDat_3"},
                            Bloque{"Lbl_9", "Lbl_8", "LblDat_5", "Lbl_11", "LblDat_6", "Lbl_10", "LblDat_7"}}) {
        QLabel *lunes = findChild<QLabel *>(QString::fromLatin1(b.lunes));
        QLabel *viernes = findChild<QLabel *>(QString::fromLatin1(b.viernes));
        QLabel *telefono = findChild<QLabel *>(QString::fromLatin1(b.telefono));
        if (!lunes || !viernes || !telefono) continue;
        const int yViernes = viernes->y(), yTelefono = telefono->y();
        for (const char *n : {b.viernes, b.viernesDato})
            if (auto *l = findChild<QLabel *>(QString::fromLatin1(n))) l->hide();
        for (const char *n : {b.email, b.emailDato})
            if (auto *l = findChild<QLabel *>(QString::fromLatin1(n))) l->move(l->x(), yTelefono);
        for (const char *n : {b.telefono, b.telefonoDato})
            if (auto *l = findChild<QLabel *>(QString::fromLatin1(n))) l->move(l->x(), yViernes);
        mover(b.viernes, lunes);
        mover(b.viernesDato, lunes);
    }
}

}  // namespace corvane::forms
