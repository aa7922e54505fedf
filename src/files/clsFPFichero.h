#pragma once
// A custom format definition file and the record formats it holds: an INI
// file with a section General (DES_CAS, DES_EUS, NUM_FORMATOS), one section
// per format (Formato01, ...) and one per field (Formato01_Campo01, ...).
// Loads and saves the file, recognises and unpacks records, builds them,
// and imports record formats of the file processor.

#include "core/Coleccion.h"
#include "files/clsFPFormato.h"
#include "files/clsProcesadorFicheros.h"

#include <QString>

namespace files {

class clsFPFichero : public core::Objeto {
public:
    clsFPFichero();

    QString strDescripcionCAS;
    QString strDescripcionEUS;
    // clsFPFormato objects in file order, keyed by format name.
    core::ColeccionPtr colFormatos;
    // The last file loaded successfully; field saves go there.
    QString strFichero() const { return m_strFichero; }

    bool booCargar(const QString &p_strFichero);
    bool booGuardarCampo(const QString &p_strFormato, const QString &p_strCampo);
    bool booModificarCampo(const QString &p_strFormato, const clsFPCampo::Ptr &p_objCampo);
    bool booGuardar(const QString &p_strFichero);
    // Unpacks a record into values keyed "K_" and each field's counter.
    bool booFTO_MAC(const QString &p_strRegistro, core::Coleccion &p_colValores, QString &p_strFormato,
                    bool p_booValidar, bool p_booRecuperarValoresNoImportables = false,
                    core::Coleccion *p_colErrores = nullptr);
    // Unpacks a record with the format named (recognised when the name is
    // empty, and given back), keyed by field name or by counter.
    bool booRecuperarValoresRegistro(const QString &p_strRegistro, core::Coleccion &p_colValores, QString &p_strFormato,
                                     bool p_booValidar, bool p_booRecuperarValoresNoImportables = false,
                                     core::Coleccion *p_colErrores = nullptr, bool p_booPorContador = false);
    // Adds custom formats made from the record formats of a loaded
    // processor: those the list names (names or 1-based positions), or all
    // of them, the last first. Formats holding tables are not imported.
    bool booImportarFormato(clsProcesadorFicheros &p_ProcesadorFicheros,
                            const core::Coleccion *p_colFormatos = nullptr);
    QString strGenerarRegistro(const QString &p_strFormato, const core::Coleccion &p_colValores);
    void GenerarDatosCalculados();
    void ObtenerDatosFormato(const QString &p_strFormato, core::Coleccion &p_colDatos);

private:
    clsFPFormato::Ptr formato(const core::Variant &nombreOPosicion) const;

    QString m_strFichero;
};

}  // namespace files
