// One workstation of the sharing tests, run as its own process: the program
// folder and the working folder as arguments, then commands on standard
// input, one answer line each on standard output.
//   init          takes a marker and connects shared: "OK <marker>" or "FAIL"
//   lock OBJ VAL  "OK", or "FAIL <live holder>"
//   unlock OBJ VAL  releases that lock: "OK"
//   excl, shared  connects exclusively or shared: "OK" or "FAIL"
//   nombre NIF T  saves the person's name T (the rest of the line) into the
//                 working folder's CorvaW05.MDB: "OK" or "FAIL"
//   instalar P I  the first start of a network installation into the working
//                 folder, from the templates folder P, the choice written to
//                 the INI file I: "OK" or "FAIL"
//   alta NIF T    adds the declarant NIF named T: "OK" or "FAIL"
//   copia F       backs the working folder's CorvaW05.MDB up into the file F:
//                 "OK" or "FAIL"
//   restaurar F   restores it from the backup F: "OK" or "FAIL"
//   quit          releases the workstation and ends
#include "backup/clsGestorCopiaSeguridad.h"
#include "corvane/lib/ClsConfInstalacion.h"
#include "corvane/lib/VarGlobal.h"
#include "corvane/lib/clsGestorRed.h"
#include "database/clsInterfazAlmacDAO36.h"
#include "platform/MessageBoxes.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>

namespace {
// Boxes go to standard error, answered at once.
class BoxesToStderr : public platform::MessageBoxes {
public:
    platform::Answer show(const platform::MessageBoxRequest &r) override {
        std::cerr << "BOX [" << r.title.toStdString() << "] " << r.text.toStdString() << std::endl;
        // A user who is offered to try again gives up, so that a refusal ends.
        if (r.buttons == platform::Buttons::RetryCancel) return platform::Answer::Cancel;
        return platform::answerAt(r.buttons, r.defaultButton);
    }
};
void answer(const QString &text) { std::cout << text.toStdString() << std::endl; }
// The backup manager over the working folder's database, its windows
// answered by the script: the file F chosen, the content accepted.
bool copiaORestauracion(const QString &trabajo, const QString &fichero, bool restaurar) {
    backup::clsGestorCopiaSeguridad gestor;
    auto dialogos = std::make_shared<backup::DialogosGuion>();
    dialogos->informe = [](const backup::PeticionInforme &) { return true; };
    (restaurar ? dialogos->copiasRestaurar : dialogos->copiasNuevas).push_back(fichero);
    gestor.usarDialogos(dialogos);
    gestor.strClave = QStringLiteral("CENSO 036 2005");
    gestor.strRuta = trabajo;
    gestor.strModelo = QStringLiteral("036");
    gestor.intEjercicio = 2005;
    if (!gestor.booAgregarFichero(QString(), QStringLiteral("CorvaW05.MDB"))) return false;
    bool cancelado = true;
    QString elegido;
    return (restaurar ? gestor.booRestaurar(cancelado) : gestor.booSalvar(elegido, cancelado)) && !cancelado;
}
}  // namespace

int main(int argc, char **argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) return 2;
    platform::setMessageBoxes(std::make_shared<BoxesToStderr>());
    corvane::VarGlobal::setCarpetaPrograma(QString::fromLocal8Bit(argv[1]));
    const QString trabajo = QString::fromLocal8Bit(argv[2]);
    auto red = std::make_unique<corvane::clsGestorRed>();
    std::string line;
    while (std::getline(std::cin, line)) {
        const QStringList words = QString::fromStdString(line).split(u' ', Qt::SkipEmptyParts);
        if (words.isEmpty()) continue;
        const QString cmd = words.first();
        if (cmd == u"init") {
            bool ok = red->booInicializar(trabajo + "/_Usuarios");
            red->strBD_RED = trabajo + "/TvokRED.MDB";
            ok = ok && red->booConectarAccesoCompartido();
            answer(ok ? "OK " + red->strUsuario() : QStringLiteral("FAIL"));
        } else if (cmd == u"lock" && words.size() == 3) {
            answer(red->booBloquear(words[1], words[2]) ? QStringLiteral("OK") : "FAIL " + red->strUsuarioenLinea);
        } else if (cmd == u"unlock" && words.size() == 3) {
            red->Desbloquear(words[1], words[2]);
            answer(QStringLiteral("OK"));
        } else if (cmd == u"excl") {
            answer(red->booConectarAccesoExclusivo() ? "OK" : "FAIL");
        } else if (cmd == u"shared") {
            answer(red->booConectarAccesoCompartido() ? "OK" : "FAIL");
        } else if (cmd == u"nombre" && words.size() >= 3) {
            database::clsInterfazAlmacDAO36 bd;
            const auto comillas = [](QString t) { return u'\'' + t.replace(u'\'', QStringLiteral("''")) + u'\''; };
            const bool ok = bd.booConectar(trabajo + "/CorvaW05.MDB", false, false) &&
                            bd.booEjecutarSQL(QStringLiteral("UPDATE PERSONAS SET NOM = %1 WHERE NIF = %2")
                                                  .arg(comillas(words.mid(2).join(u' ')), comillas(words[1])),
                                              true, false);
            answer(ok ? "OK" : "FAIL");
        } else if (cmd == u"instalar" && words.size() == 3) {
            corvane::ClsConfInstalacion::InstalarDialogos({[] { return true; },
                                                           [&trabajo](QString &ruta) {
                                                               ruta = trabajo;
                                                               return true;
                                                           }});
            corvane::ClsConfInstalacion instalacion;
            instalacion.StrFicheroINI = words[2];
            for (const char *nombre : {"CorvaW05.MDB", "TvokRED.MDB"})
                instalacion.AgregarArchivosRed(words[1] + u'/' + QLatin1String(nombre));
            const bool ok = instalacion.booCompletarInstalacion() && instalacion.strCarpetaTrabajo() == trabajo;
            answer(ok ? QStringLiteral("OK") : QStringLiteral("FAIL"));
        } else if (cmd == u"alta" && words.size() >= 3) {
            database::clsInterfazAlmacDAO36 bd;
            const auto comillas = [](QString t) { return u'\'' + t.replace(u'\'', QStringLiteral("''")) + u'\''; };
            const QString nif = comillas(words[1]);
            const bool ok =
                bd.booConectar(trabajo + "/CorvaW05.MDB", false, false) &&
                bd.booEjecutarSQL(QStringLiteral("INSERT INTO PERSONAS (NIF, NOM) VALUES (%1, %2)")
                                      .arg(nif, comillas(words.mid(2).join(u' '))),
                                  true, false) &&
                bd.booEjecutarSQL(QStringLiteral("INSERT INTO DECLARANTES (NIF) VALUES (%1)").arg(nif), true, false);
            answer(ok ? "OK" : "FAIL");
        } else if ((cmd == u"copia" || cmd == u"restaurar") && words.size() == 2) {
            answer(copiaORestauracion(trabajo, words[1], cmd == u"restaurar") ? "OK" : "FAIL");
        } else if (cmd == u"quit") {
            red.reset();
            answer("BYE");
            return 0;
        } else {
            answer("?");
        }
    }
    return 0;
}
