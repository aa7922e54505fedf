// The print module "Quensora". The main program starts it with one
// argument, its print parameter file, and reads the outcome back from the
// error file; started without one it asks for the parameters in its entry
// window. The exit status is 0 only when the error file was written and
// holds no finding.
#include "quensora/lib/clsMain.h"

#include "platform/MessageBoxes.h"
#include "platform/QtMessageBoxes.h"

#include <QApplication>

int main(int argc, char **argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quensora"));
    platform::setMessageBoxes(std::make_shared<platform::QtMessageBoxes>());
    platform::setApplicationTitle(QStringLiteral("Quensora"));
    const QStringList argumentos = QApplication::arguments().mid(1);
    bool bien;
    bool sinErrores;
    {
        quensora::clsMain principal(QApplication::applicationDirPath());
        bien = principal.booRealizarDeclaraciones(argumentos.join(u' '));
        sinErrores = principal.booSinErrores();
    }
    if (argumentos.isEmpty()) return bien ? 0 : 1;
    return bien && sinErrores ? 0 : 1;
}
