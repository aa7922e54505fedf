#pragma once
// The installation set-up. On the first start it asks whether this is a
// local or a network installation; for a network one it asks for the
// folder, checks that the folder holds all or none of the shared files,
// copies the missing ones there and writes the choice to the program INI
// (section "Instalacion": "TipoInstalacion", "CarpetaRed"). On every start
// it tells the start-up the working folder, whether this is the first start
// and whether this workstation placed the shared files.
//
// The dialogs (the kind of installation, the network folder) are forms:
// the forms library installs them with InstalarDialogos, tests install
// stand-ins. Without any, the installation is local.

#include <QString>
#include <QStringList>
#include <functional>

namespace corvane {

class ClsConfInstalacion {
public:
    struct Dialogos {
        // Shows the kind-of-installation dialog: true for a network one.
        std::function<bool()> ElegirRed;
        // Shows the network-folder dialog: true with the accepted folder.
        std::function<bool(QString &p_strRuta)> PedirCarpeta;
    };
    static void InstalarDialogos(Dialogos p_dialogos);

    QString StrFicheroINI;  // full path of the program INI file; set first

    bool booPrimerPuesto() const { return m_booPrimerPuesto; }
    bool booPrimeraVez() const;
    QString strTipoInstalacion() const;
    QString strCarpetaTrabajo() const;
    void AgregarArchivosRed(const QString &p_strArchivo);
    // Runs the first-start dialogue; false only after a run-time failure.
    bool booCompletarInstalacion();

    // The rule of the network-folder dialog's Accept: the typed folder,
    // trimmed, without one trailing "/", absolute, and made with every
    // missing parent, each with the rights a new folder of its parent gets
    // (platform::makeFolder). False, after its box, when it cannot be
    // accepted.
    static bool booAceptarCarpeta(const QString &p_strTexto, QString &p_strRuta);
    // Copies one file to a target where none is, complete or not at all;
    // false after a box naming both paths.
    static bool booCopiarArchivo(const QString &p_strOrigen, const QString &p_strDestino);

private:
    bool booInstalarArchivosRed(const QString &p_strCarpeta);
    int intArchivosPresentes(const QString &p_strCarpeta) const;
    QString strLeer(const QString &p_strClave, const QString &p_strDefecto) const;

    QStringList m_archivos;
    bool m_booPrimerPuesto = true;
};

}  // namespace corvane
