#pragma once
// The backup and restore commands' manager (corvane::GestorCopiaSeguridad)
// carried out by the backup library's clsGestorCopiaSeguridad. The commands
// set the properties after creating it; each call hands them on as they
// stand then.

#include "backup/DialogosCopia.h"
#include "backup/clsGestorCopiaSeguridad.h"
#include "corvane/lib/Corva_MAIN_Copias.h"

#include <memory>

namespace corvane::forms {

class CopiaSeguridadAdaptador : public GestorCopiaSeguridad {
public:
    // The library's Qt windows unless other dialogs are given.
    explicit CopiaSeguridadAdaptador(std::shared_ptr<backup::DialogosCopia> p_dialogos = {});

    bool booAgregarFichero(const QString &p_strSubRuta, const QString &p_strArchivo) override;
    bool booAgregarAnexo(const QString &p_strSubRuta, const QString &p_strArchivo, const QString &p_strRuta) override;
    bool EliminarRestos(const QStringList &p_colCarpetas) override;
    bool booSalvar(QString &p_strFichero, bool &p_booCancelado) override;
    bool booRestaurar(bool &p_booCancelado) override;
    QString strCopiasAnteriores() const override { return m_gestor.strCopiasAnteriores(); }

private:
    void pasarPropiedades();
    backup::clsGestorCopiaSeguridad m_gestor;
};

// Installs the factory of the commands: one adapter per command, over the
// given dialogs (the Qt windows when none); and the attached documents'
// database as the documents' library places it.
void InstalarCopiaSeguridad(std::shared_ptr<backup::DialogosCopia> p_dialogos = {});

}  // namespace corvane::forms
