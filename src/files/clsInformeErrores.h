#pragma once
// The correction report of one record check: one note per failed field
// check, and a copy of the record in which every correctable problem has
// been mended by writing the field's default text over it. A missing
// mandatory value (code 1) is noted and never mended; every other code is.

#include "core/Coleccion.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace files {

class ClsCampo;

// One note of the report.
class clsInformeNota : public core::Objeto {
public:
    QString strFormato;           // not filled by the report
    QString strCampo;             // field name
    QString strDescripcionCampo;  // field description
    int32_t lngContador = 0;      // field counter, 0 when none
    int32_t lngFila = 0;          // 0 outside tables, else the row
    QString strValor;             // the value found
    int32_t lngError = 0;         // 1 missing mandatory value, 2 content, 3 prefix or suffix
    QString strDesCas;
    QString strDesEus;
    bool booCorregido = false;
    QString strValorCorregido;  // the field text written in its place
};

class clsInformeErrores : public core::Objeto {
public:
    QString strFormato;

    // Starts the report for a record: the corrected copy equals the record
    // and the notes are forgotten.
    void Inicializar(const QString &p_strFormato, const QString &p_strRegistro);

    void AgregarNota(const ClsCampo &p_Campo, int32_t p_lngFila, const QString &p_strValor, int32_t p_lngError,
                     const QString &p_strDesCas, const QString &p_strDesEus);

    int32_t lngCorregidos() const;
    const QString &strRegistro() const { return m_strRegistro; }
    const QString &strRegistroCorregido() const { return m_strRegistroCorregido; }
    const core::Coleccion &colNotas() const { return *m_colNotas; }

    // Appends one warning {"ERROR_DESCRIPCION", "CAMPO_DESCRIPCION",
    // "CAMPO_VALOR"} per mended note of a field with a counter.
    void InformeModificaciones(core::Coleccion &p_colModificaciones) const;

private:
    QString m_strRegistro;
    QString m_strRegistroCorregido;
    core::ColeccionPtr m_colNotas = core::Coleccion::create();
};

}  // namespace files
