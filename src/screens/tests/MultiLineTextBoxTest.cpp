// A multi-line box bound as a text box: its text reads with CR LF line
// breaks, as it is stored, and shows them as lines; its length comes from
// a "maxLength" property of its own, when it has one, without a failure box.

#include "screens/B_Controles.h"
#include "testing/RecordingMessageBoxes.h"

#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace bc = screens::B_Controles;

namespace {

class CajaConLongitud : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(int maxLength MEMBER longitud)
public:
    int longitud = 0;
};

void inicializar(QObject *caja, int longitud) {
    bc::InicializarControl(caja, QStringLiteral("TEXTBOX"), QStringLiteral("DER"), QStringLiteral("TEXTO"), false,
                           false, longitud, QStringLiteral("Observaciones"), 0, 0, true, false, false, false, {}, {});
}

TEST(MultiLineTextBox, ReadsCrLfAndShowsLines) {
    testing_support::ScopedRecordingBoxes boxes;
    QPlainTextEdit caja;
    bc::AsignarValorControl(&caja, QStringLiteral("TEXTBOX"), QStringLiteral("UNO\r\nDOS\rTRES\nCUATRO"));
    EXPECT_EQ(caja.toPlainText(), "UNO\nDOS\nTRES\nCUATRO");
    caja.setPlainText(QStringLiteral("A\n\nB\n"));
    QString valor;
    bc::RecuperarValorControl(&caja, QStringLiteral("TEXTBOX"), valor);
    EXPECT_EQ(valor, "A\r\n\r\nB\r\n");
    EXPECT_TRUE(boxes->boxes().isEmpty());
}

TEST(MultiLineTextBox, TakesItsLengthByPropertyAndAPlainOneNone) {
    testing_support::ScopedRecordingBoxes boxes;
    CajaConLongitud conLongitud;
    inicializar(&conLongitud, 2000);
    EXPECT_EQ(conLongitud.longitud, 2000);
    EXPECT_EQ(conLongitud.toolTip(), "Observaciones");
    QPlainTextEdit sinLongitud;
    inicializar(&sinLongitud, 2000);
    EXPECT_EQ(sinLongitud.toolTip(), "Observaciones");
    EXPECT_TRUE(boxes->boxes().isEmpty());
}

}  // namespace

#include "MultiLineTextBoxTest.moc"
