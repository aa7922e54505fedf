#pragma once
// The file processor: record formats loaded from a record format file and,
// with them, fixed-width records built from value collections, identified,
// unpacked, checked and corrected; delimited lines split; formats edited,
// listed, printed and saved back.
//
// A record that names no format is matched to its identifying format: the
// first format, in load order, whose record-type fields hold their blind
// values. No error leaves a member: a failed operation gives False, 0 or the
// empty text, in most cases after an information box titled with the
// operation's name. A built record that comes back as the empty text is a
// failure and must never be written as a record.

#include "core/Coleccion.h"
#include "core/Currency.h"
#include "files/ClsFormato.h"

#include <QString>
#include <cstdint>

namespace files {

class clsProcesadorFicheros {
public:
    clsProcesadorFicheros();
    clsProcesadorFicheros(const clsProcesadorFicheros &) = delete;
    clsProcesadorFicheros &operator=(const clsProcesadorFicheros &) = delete;

    // Column separator of the record format file.
    QString strSeparador;

    // Name of the format at a 1-based position; empty when there is none.
    core::Variant strNombreFormato(int16_t p_intFormato) const;

    // ---- format questions ---------------------------------------------------
    int32_t lngLongitudCampo(const QString &p_strFormato, const QString &p_strTabla, const QString &p_strCampo);
    int32_t lngContadorCampo(const QString &p_strFormato, const QString &p_strCampo);

    // ---- file texts of single values ----------------------------------------
    QString strCUR_FIC(core::Currency p_curValor, int16_t p_intDecimal, const QString &p_strSeparadorDecimales,
                       bool p_booConsigno);
    QString strLNG_FIC(int32_t p_lngValor);
    QString strBOO_FIC_SN(bool p_booValor);
    QString strBOO_FIC_X(bool p_booValor);

    // ---- format maintenance -------------------------------------------------
    bool booFormat_Con_Sin_Tabla(core::Coleccion &p_Datos);
    bool booGridCampos_Formato(const QString &p_strFormato, core::Coleccion &p_Lista);
    void ResumenFormatos(core::Coleccion &p_Lista);
    void InsertarCampoVacio(const QString &p_strFormato, const QString &p_strCampo);
    bool booABM_Campo(const QString &p_strFormato, const QString &p_strCampo, const core::Coleccion &p_Datos,
                      bool p_booBorrar);

    // ---- loading and saving -------------------------------------------------
    // Replaces the formats held by those of the file. A wrong line (too few
    // columns, a length or row count that is not a number, a table without
    // name or fields, an unfinished table, a repeated name) fails the load
    // with a box rather than giving a shifted layout.
    bool booFormatos_Cargar(const QString &p_strFichero);
    bool booTratarFicheroFor(const QString &p_strFichero);
    bool booFicheroFor_GuardarCambios();
    bool booFicheroFor_Guardar(const QString &p_strFichero);
    bool booFormatos_Guardar(const QString &p_strFichero);
    bool booAgregarFormato(const QString &p_strFormato);
    bool booBorrarFormato(const QString &p_strFormato);
    bool booModificarFormato(const QString &p_strViejo, const QString &p_strNuevo);
    void ColeccionFormato(core::Coleccion &p_Datos);

    // ---- data files -----------------------------------------------------------
    void TratarFicheroDatos(const QString &p_strFichero, core::Coleccion &p_Contenedor);

    // ---- unpacking ------------------------------------------------------------
    bool booDescomponerRegistroDatos(const QString &p_strRegistro, core::Coleccion &p_Datos);
    bool booFTO_COL(const QString &p_strRegistro, core::Coleccion &p_Datos);
    bool booFTO_CamposValoresCOL(const QString &p_strRegistro, core::Coleccion &p_Datos,
                                 const QString &p_strFormato = {});
    bool booLstbox_Maestro_For(const QString &p_strFor, core::Coleccion &p_Maestro, core::Coleccion &p_colList);
    bool booFTO_MAO(const QString &p_strRegistro, core::Coleccion &p_Datos, QString &p_strFormato);
    bool booFTO_MAC(const QString &p_strRegistro, core::Coleccion &p_Datos, QString &p_strFormato);
    bool booFTO_MAP(const QString &p_strRegistro, core::Coleccion &p_Datos);

    // ---- checks -----------------------------------------------------------------
    bool booVerificarRegistro(const QString &p_strRegistro, core::Coleccion &p_Errores);
    bool booVerificarRegistro_Extendida(const QString &p_strRegistro, core::Coleccion &p_Errores,
                                        QString &p_strFormato);

    // ---- single fields ----------------------------------------------------------
    QString strFTO_ExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre, const QString &p_strTabla,
                                int16_t p_intNumFila, const QString &p_strFormato = {});
    bool booFTO_AsignarValor(QString &p_strRegistro, const QString &p_strValor, const QString &p_strNombreCampo,
                             const QString &p_strTabla, int16_t p_intNumFila, const QString &p_strFormato = {});
    int32_t lngNumFilasTabla(const QString &p_strFormato, const QString &p_strTabla);
    int32_t lngFTO_ExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre, const QString &p_strTabla,
                                int16_t p_intNumFila);
    bool booFTO_ExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre, const QString &p_strTabla,
                             int16_t p_intNumFila);
    // p_booImporte other than zero: the field holds hundredths.
    core::Currency curFTO_ExtraerCampo(const QString &p_strRegistro, const QString &p_strNombre,
                                       const QString &p_strTabla, int16_t p_intNumFila, core::Currency p_booImporte);
    core::Currency curFTO_ExtraerCampoDecimal(const QString &p_strRegistro, const QString &p_strNombre,
                                              const QString &p_strTabla, int16_t p_intNumFila);

    // ---- checks and correction ------------------------------------------------
    bool booFTO_Validar(const QString &p_strRegistro, core::Coleccion &p_Errores);
    QString strFormato(const QString &p_strReg);
    QString strCorregirErroresFormato(const QString &p_strRegistro, const QString &p_strFormato,
                                      core::Coleccion &p_colModificaciones);
    bool booFTO_Validar_Extendida(const QString &p_strRegistro, core::Coleccion &p_Errores, QString &p_strFormato);
    bool booFTO_VerificarRegistro(const QString &p_strRegistro, core::Coleccion &p_Errores, QString p_strFormato);

    // ---- building ---------------------------------------------------------------
    // The record of the type built from the values, of exactly the format's
    // length, or the empty text on any failure.
    QString strGenerarRegistro(const QString &p_strRegistro, const core::Coleccion &p_Datos);
    QString strGenerarRegistroValDefecto(const QString &p_strTipo);
    QString strMAVAC_FTO(const QString &p_strTipo);
    QString strMAO_FTO(const QString &p_strTipo, const core::Coleccion &p_Datos);
    QString strMAC_FTO(const QString &p_strTipo, const core::Coleccion &p_Datos);
    QString strCOL_FTO(const QString &p_strTipo, const core::Coleccion &p_Datos);

    // ---- delimited lines --------------------------------------------------------
    bool booDescomponerRegistro(const QString &p_strRegistro, core::Coleccion &p_Datos, const QString &p_strSeparador,
                                int16_t p_intCampos);
    bool booFSP_COL(const QString &p_strRegistro, core::Coleccion &p_Datos, const QString &p_strSeparador,
                    int16_t p_intCampos);

    // ---- output -----------------------------------------------------------------
    bool booFormato_A_Impresora(const QString &p_strFormato);
    bool booFormato_A_Fichero(const QString &p_strFormato, const QString &p_strFichero);
    bool booGenerarImpreso(const core::Coleccion &p_Datos, bool p_booFinalizarImpreso);
    bool booCOL_IMP(const core::Coleccion &p_Datos, bool p_booFinalizarImpreso);
    // Writes the lines to a new file. An empty item is what a failed record
    // build gives: such a list is refused and nothing is written.
    bool booGenerarFichero(const QString &p_strFichero, const core::Coleccion &p_Datos);
    bool booCOL_FTX(const QString &p_strFichero, const core::Coleccion &p_Datos, bool p_booSinSaltoL = false);

    // ---- field definitions ------------------------------------------------------
    void ListaTiposDeCampo(core::Coleccion &p_Col);
    bool booValidarCampo(const core::Coleccion &p_Datos, core::Coleccion &p_Errores, const QString &p_strCampo);
    core::Variant ObtenerDatosFormato(const QString &p_strFormato, core::Coleccion &p_Datos);

    // The formats themselves, in load order, keyed by name.
    core::Coleccion &colFormatos() { return *m_colFormatos; }
    const core::Coleccion &colFormatos() const { return *m_colFormatos; }

    // Longest record a format may describe; a longer one fails the load.
    static constexpr int32_t kLongitudMaximaRegistro = 1 << 20;
    // Longest delimited line and longest line list.
    static constexpr int32_t kMaximoLineas = 32766;

private:
    ClsFormato::Ptr objFormato(const QString &p_strRegistro) const;
    ClsFormato::Ptr formatoPorNombre(const QString &p_strFormato) const;  // raises when missing
    QString construir(const QString &p_strTipo, const core::Coleccion *p_Datos, const QString &p_strKind,
                      const QString &p_strTitulo);
    bool desempaquetar(const QString &p_strRegistro, core::Coleccion &p_Datos, const QString &p_strKind,
                       const QString &p_strTitulo, ClsFormato::Ptr formato);
    QString extraerRecortado(const QString &p_strRegistro, const QString &p_strNombre, const QString &p_strTabla,
                             int16_t p_intNumFila);
    bool booObtenerInforme(const QString &p_strFormato, core::Coleccion &p_Datos);
    bool cargarLineas(const QString &p_strFichero);
    bool escribirLineas(const QString &p_strFichero, const core::Coleccion &p_Datos, bool p_booSinSaltoL,
                        bool p_booAdmiteVacias);

    QString m_strFichero;  // the file of the last successful load
    core::ColeccionPtr m_colFormatos;
};

}  // namespace files
