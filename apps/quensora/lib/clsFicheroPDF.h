#pragma once
// The barcode data of one declaration: its barcode records, built in a fixed
// order from the declaration's objects and box tables through the barcode
// record formats (_PRN/F_PDF.TXT), each converted to the OEM code page and
// appended to the caller's collection; then written to an owner-only
// temporary file (CR LF after each record, removed before the call ends)
// that the barcode image maker turns into the PDF417 bitmap, whose name goes
// to OTROS.PDF_BMP_01.
//
// Form 036: R000, R001, R002, R003 (each participant), R004 (each partner),
// R005 (each activity), R006 (each entity), R007, R008, R009, R00A; the
// records without data are left out. Form 037: R000 and R001, always.
//
// A record is never written empty, cut or with a character the OEM page
// cannot hold: such a record fails its procedure and is named in a finding
// ("306"). A barcode that cannot be made leaves the declaration printable
// and is a finding too ("305", with the image maker's code). The declaration
// processing turns the findings into error items.

#include "core/Coleccion.h"

#include <QDate>
#include <QStringList>
#include <QList>
#include <QString>

#include <functional>

namespace objects {
class clsgestorObjetos;
}
namespace files {
class clsProcesadorFicheros;
}
namespace printing {
class clsGestorProgreso;
class clsPDF;
}  // namespace printing

namespace quensora {

class clsFicheroPDF {
public:
    objects::clsgestorObjetos *clsGestorObjetos = nullptr;
    files::clsProcesadorFicheros *clsProcesadorPDF = nullptr;  // loaded with _PRN/F_PDF.TXT
    printing::clsGestorProgreso *clsGestorProgreso = nullptr;
    core::Coleccion *colDatos = nullptr;  // the declaration's data set
    printing::clsPDF *clsPDF = nullptr;   // the declaration's image maker; owns the bitmaps

    // A finding for the declaration's error items: message code ("305",
    // "306" or "307", type "GRV") and the detail that follows the message
    // text.
    struct Hallazgo {
        QString strCodigo;
        QString strDetalle;
        bool operator==(const Hallazgo &o) const { return strCodigo == o.strCodigo && strDetalle == o.strDetalle; }
    };
    const QList<Hallazgo> &Hallazgos() const { return m_hallazgos; }

    // True when the form is 036 or 037 and the records were built and
    // written; the bitmaps do not change the result.
    bool booObtenerFicheroPDF(core::Coleccion &p_colPDF);

    // Today's date for the presentation date; the system clock unless a
    // test sets another (nullptr: back to the clock).
    static void FijarReloj(std::function<QDate()> p_Reloj);
    static QDate Hoy();

    // The services the records share.
    bool booExisteObjeto(const QString &p_strObjeto) const;  // in the data set
    // OTROSDATOS to OTROS, as a whole number (the number the text starts
    // with) or as text.
    void TraspasarValores(const QString &p_strOrigen, const QString &p_strDestino, bool p_booNumerico);
    // A DD/MM/YYYY date of DECLARACION to OTROS as DDMMYYYY.
    void FechaPDF(const QString &p_strOrigen, const QString &p_strDestino);

    // Box-table cleaners, by the row's box number: above 9000; not text nor
    // yes/no; tagged "A" (the VAT-sector codes, which have their own record).
    void BorrarPartidasPDF(core::Coleccion &p_Tabla);
    void BorrarPartidasNumericasPDF(core::Coleccion &p_Tabla);
    void BorrarPartidasCNAEPDF(core::Coleccion &p_Tabla);
    // The 24 member-state rows (boxes 10001-10024) and the 9 VAT-sector rows
    // (boxes 61-69); p_booDatos becomes true when a box has data.
    bool booObtenerTablaPartidasOperaciones(core::Coleccion &p_Tabla, bool &p_booDatos);
    bool booObtenerTablaPartidasSectoresIVA(core::Coleccion &p_Tabla, bool &p_booDatos);

private:
    bool booObtenerColRegsPDF_036(core::Coleccion &p_MAC_FIC, core::Coleccion &p_colPDF);
    bool booObtenerColRegsPDF_037(core::Coleccion &p_MAC_FIC, core::Coleccion &p_colPDF);

    bool booObtenerReg000PDF(core::Coleccion &p_MAC_FIC, core::Coleccion &p_colPDF);
    bool booObtenerReg001PDF(core::Coleccion &p_MAC_FIC, core::Coleccion &p_colPDF);
    bool booObtenerReg002PDF(core::Coleccion &p_MAC_FIC, core::Coleccion &p_colPDF);
    bool booObtenerReg003PDF(core::Coleccion &p_MAC_FIC, core::Coleccion &p_colPDF);
    bool booObtenerReg004PDF(core::Coleccion &p_MAC_FIC, core::Coleccion &p_colPDF);
    bool booObtenerReg005PDF(core::Coleccion &p_MAC_FIC, core::Coleccion &p_colPDF);
    bool booObtenerReg006PDF(core::Coleccion &p_MAC_FIC, core::Coleccion &p_colPDF);
    bool booObtenerReg007PDF(core::Coleccion &p_MAC_FIC, core::Coleccion &p_colPDF);
    bool booObtenerReg008PDF(core::Coleccion &p_MAC_FIC, core::Coleccion &p_colPDF);
    bool booObtenerReg009PDF(core::Coleccion &p_MAC_FIC, core::Coleccion &p_colPDF);
    bool booObtenerReg00APDF(core::Coleccion &p_MAC_FIC, core::Coleccion &p_colPDF);

    bool booObtenerValoresCalculadosR000PDF();
    bool booObtenerValoresCalculadosR003PDF();
    bool booObtenerValoresCalculadosR004PDF();
    bool booObtenerValoresCalculadosR005PDF();
    bool booObtenerValoresCalculadosR006PDF();
    bool booObtenerValoresCalculadosR009PDF();

    // One record per member of a group, the member under its object name
    // in the data set while its record is made.
    bool booObtenerRegistrosGrupo(const QString &p_strColeccion, const QString &p_strObjeto,
                                  const QString &p_strRegistro, const QString &p_strTitulo,
                                  bool (clsFicheroPDF::*p_Calcular)(), core::Coleccion &p_MAC_FIC,
                                  core::Coleccion &p_colPDF);

    // A record of computed values: p_MAC_FIC cleared and the values
    // computed, then the images of the objects, then the record; each step
    // only after the last went well.
    bool booRegistroCalculado(const QString &p_strRegistro, const QString &p_strTitulo,
                              bool (clsFicheroPDF::*p_Calcular)(), const QStringList &p_Objetos,
                              core::Coleccion &p_MAC_FIC, core::Coleccion &p_colPDF);
    // A record of the images of the objects (p_MAC_FIC cleared first), then
    // its own rest (tables, the record) when they went well.
    bool booRegistroConImagenes(const QString &p_strTitulo, const QStringList &p_Objetos, core::Coleccion &p_MAC_FIC,
                                const std::function<bool()> &p_Resto);
    // A heading's section digit and the rest of it into OTROS; a blank
    // heading clears the rest rather than keeping an older (or the previous
    // member's) value.
    void EscribirEpigrafe(const QString &p_strSeccion, const QString &p_strResto, const QString &p_strEpigrafe);

    // The file images of the objects, in order; false at the first refused.
    bool booAgregarImagenes(const QStringList &p_Objetos, core::Coleccion &p_MAC_FIC);
    // Adds the box table under its key; false (with its finding) when it has
    // more rows than the record's format holds.
    bool booAgregarTabla(const QString &p_strRegistro, const QString &p_strClave, core::ColeccionPtr p_Tabla,
                         core::Coleccion &p_MAC_FIC);
    // Builds the record and appends it in the OEM code page; false (with
    // its finding) when it comes back empty or holds a character the OEM
    // page has no byte for.
    bool booConstruirRegistro(const QString &p_strRegistro, const core::Coleccion &p_MAC_FIC,
                              core::Coleccion &p_colPDF);
    bool booEscribirFichero(const QString &p_strRuta, const core::Coleccion &p_colPDF);
    void GenerarImagenes(const QString &p_strFichero);

    core::Coleccion &objeto(const QString &p_strObjeto) const;
    // A property's value as text, whatever its memory type.
    QString strTexto(const QString &p_strObjeto, const QString &p_strPropiedad) const;
    QString strTexto(const QString &p_strObjeto, const QString &p_strPropiedad, const core::Coleccion &p_Valores) const;
    void Escribir(const QString &p_strPropiedad, const core::Variant &p_valor);  // into OTROS
    void SumarProgreso();
    void Hallazgo306(const QString &p_strRegistro);

    QList<Hallazgo> m_hallazgos;
};

}  // namespace quensora
