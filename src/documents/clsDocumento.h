#pragma once
// The one implementation behind the three published document classes
// (clsRequerimiento, clsRectificacion, clsRecurso): the persons the main
// program assigns, the show operation, the document's number, loading and
// saving its connections, its validation and its preparation for printing.
// What differs between the kinds is data of ClaseDocumento.

#include "core/Coleccion.h"
#include "documents/clsInterfazDocumento.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

namespace documents {

class clsDocumento;

// The constants of a kind beyond those the shared screens know.
struct ClaseDocumento {
    const TipoDocumento *tipo = nullptr;
    QString strTabla;              // where the documents are numbered
    QString strPantallaPrincipal;  // "F_REQUER", "F_RECTIF", "F_RECURSO"
    QString strTituloCas;
    QString strTituloEus;
    // Every connection in load order; the person connections are the last two.
    QStringList conexiones;
    // Check properties that become print marks before printing (appeal).
    QStringList marcas;
    // The two texts: their connections and properties.
    QString strConexionAlegacion, strPropiedadAlegacion;
    QString strConexionDocumentacion, strPropiedadDocumentacion;

    QString strTitulo(const QString &p_strIdioma) const;
    QString strPropiedad(const QString &p_strNombre) const { return tipo->strPrefijo + p_strNombre; }
};

// The kinds by their kind text ("REQUERIMIENTO", "RECTIFICACION",
// "RECURSO"); nullptr for any other text.
const ClaseDocumento *claseDocumento(const QString &p_strTipo);

// What a document class hands its main screen before showing it.
class clsPantallaPrincipalDocumento {
public:
    virtual ~clsPantallaPrincipalDocumento();
    virtual void setStrIdioma(const QString &p_strIdioma) = 0;
    virtual void setStrModelo(const QString &p_strModelo) = 0;
    virtual void PasarClase(clsDocumento &p_objDocumento) = 0;
    virtual void PasarContribuyente(const core::ColeccionPtr &p_colDatos) = 0;
    virtual void PasarRepresentante(const core::ColeccionPtr &p_colDatos) = 0;
    // Shows the screen modally until it closes.
    virtual void Mostrar() = 0;
};

class clsDocumento : public clsInterfazDocumento {
public:
    explicit clsDocumento(const ClaseDocumento &p_clase);
    ~clsDocumento() override;

    const ClaseDocumento &clase() const { return m_clase; }

    bool booPrimeraVez() const override { return m_booPrimeraVez; }
    void setBooPrimeraVez(bool p_booValor) override { m_booPrimeraVez = p_booValor; }
    int32_t lngSecuencia() const { return m_lngSecuencia; }
    void setLngSecuencia(int32_t p_lngSecuencia) { m_lngSecuencia = p_lngSecuencia; }
    const core::ColeccionPtr &colConceptos() const { return m_colConceptos; }
    void setColConceptos(const core::ColeccionPtr &p_colConceptos);
    QString strOrgano() const { return m_strOrgano; }
    void setStrOrgano(const QString &p_strOrgano) { m_strOrgano = p_strOrgano; }
    bool booVariosModelos() const { return m_booVariosModelos; }
    void setBooVariosModelos(bool p_booValor) { m_booVariosModelos = p_booValor; }

    // The persons of the main program, a key each; a second value of the
    // same key is refused with a box and the first stays.
    void AsignarNIF(const QString &p_strValor, bool p_booRepre = false);
    void AsignarNombre(const QString &p_strValor, bool p_booRepre = false);
    void AsignarDomicilio(const QString &p_strValor, bool p_booRepre = false);
    void AsignarNumero(const QString &p_strValor, bool p_booRepre = false);
    void AsignarPiso(const QString &p_strValor, bool p_booRepre = false);
    void AsignarEscalera(const QString &p_strValor, bool p_booRepre = false);
    void AsignarPuerta(const QString &p_strValor, bool p_booRepre = false);
    void AsignarCPO(const QString &p_strValor, bool p_booRepre = false);
    void AsignarMunicipio(const QString &p_strValor, bool p_booRepre = false);
    void AsignarProvincia(const QString &p_strValor, bool p_booRepre = false);
    void AsignarTelefono(const QString &p_strValor, bool p_booRepre = false);
    void AsignarEmail(const QString &p_strValor, bool p_booRepre = false);

    bool booNuevo(core::Coleccion &p_colObjeto) override;
    // Saves one connection under lngSecuencia. The first insertion of a
    // document (an insertion that is not silent) takes its number in the
    // same transaction as its row: the highest stored number plus one.
    bool booMEM_BAS(core::Coleccion &p_colDocumento, const QString &p_strIdioma, const QString &p_strConexion,
                    bool p_booInsertar, bool p_booSilencioso) override;
    bool booValidar(core::Coleccion &p_colObjeto, const QString &p_strIdioma, QWidget *p_Form,
                    const QString &p_strPantalla) override;
    bool booBAS_MEM(core::Coleccion &p_colDocumento) override;
    void RecuperarDatosIdentificativos(core::Coleccion &p_colDocumento, QString &p_strNif, QString &p_strNombre);
    // The period's description in the print language, and for the appeal its
    // check properties as print marks ("X" or "").
    void Tratar(core::Coleccion &p_colDocumento, const QString &p_strIdioma);

    // The given person records (empty until the first assignment).
    const core::ColeccionPtr &colContribuyente() const { return m_colContribuyente; }
    const core::ColeccionPtr &colRepresentante() const { return m_colRepresentante; }

protected:
    // The show operation: opens the library, numbers the document, shows the
    // main screen and always closes the library.
    void Mostrar(const QString &p_strIdioma, const QString &p_strModelo, bool p_booPruebas);
    // The kind's main screen; nullptr when it cannot be made.
    virtual std::unique_ptr<clsPantallaPrincipalDocumento> crearPantallaPrincipal() = 0;

private:
    void AsignarCampo(bool p_booRepre, const QString &p_strClave, const QString &p_strValor);
    void CalcularSecuencia();
    // MAX(SECUENCIA) + 1 of the kind's table, or 0 when it cannot be read.
    int32_t lngSiguienteSecuencia();
    void AsignarSecuencia(core::Coleccion &p_colDocumento);
    void BooleanToCheck(const QString &p_strPropiedad, core::Coleccion &p_colObjeto);

    const ClaseDocumento &m_clase;
    bool m_booPrimeraVez = true;
    int32_t m_lngSecuencia = 0;
    core::ColeccionPtr m_colConceptos;
    QString m_strOrgano;
    bool m_booVariosModelos = false;
    core::ColeccionPtr m_colContribuyente;
    core::ColeccionPtr m_colRepresentante;
    bool m_booContribuyenteDado = false;
    bool m_booRepresentanteDado = false;
};

}  // namespace documents
