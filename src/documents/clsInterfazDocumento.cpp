/*
 * Keeps the constant tables the document screens share: a lookup from a kind's text to its object,
 * prefix, role, screen and connection names, and the ordered keys of a person. Both are function
 * statics, built on the first call and only read afterwards, so the pointer or reference handed
 * out stays valid while the program runs and callers must not free it.
 */
#include "documents/clsInterfazDocumento.h"

#include <QStringList>

namespace documents {

clsInterfazDocumento::~clsInterfazDocumento() = default;

const TipoDocumento *tipoDocumento(const QString &p_strTipo) {
    // The rows fill TipoDocumento by position, so a field added or moved in the struct must move
    // in all three. The RECURSO row gives RECU_ + REC_ + NIF = RECU_REC_NIF as the taxpayer's NIF
    // property.
    static const TipoDocumento kTipos[] = {
        {QStringLiteral("REQUERIMIENTO"), QStringLiteral("CONTESTACION"), QStringLiteral("CONT_"),
         QStringLiteral("CON_"), QStringLiteral("REP_"), QStringLiteral("F_REQ_PERSONAS"),
         QStringLiteral("PERSONA_CONTRIBUYENTE_REQ"), QStringLiteral("PERSONA_REPRESENTANTE_REQ"),
         QStringLiteral("CONTESTACION_REQUERIMIENTO"), false},
        {QStringLiteral("RECTIFICACION"), QStringLiteral("RECTIFICACION"), QStringLiteral("RECT_"),
         QStringLiteral("CON_"), QStringLiteral("REP_"), QStringLiteral("F_REC_PERSONAS"),
         QStringLiteral("PERSONA_CONTRIBUYENTE_REC"), QStringLiteral("PERSONA_REPRESENTANTE_REC"),
         QStringLiteral("ESCRITO_RECTIFICACION"), false},
        {QStringLiteral("RECURSO"), QStringLiteral("RECURSO"), QStringLiteral("RECU_"), QStringLiteral("REC_"),
         QStringLiteral("REP_"), QStringLiteral("F_RECU_PERSONAS"), QStringLiteral("PERSONA_RECURRENTE_RECURSO"),
         QStringLiteral("PERSONA_REPRESENTANTE_RECURSO"), QStringLiteral("RECURSO_REPOSICION"), true},
    };
    for (const TipoDocumento &tipo : kTipos)
        if (tipo.strTipo == p_strTipo) return &tipo;
    return nullptr;
}

const QStringList &clavesPersona() {
    static const QStringList kClaves = {QStringLiteral("NIF"),   QStringLiteral("NOM"),  QStringLiteral("VIA"),
                                        QStringLiteral("NUM"),   QStringLiteral("PISO"), QStringLiteral("CPO"),
                                        QStringLiteral("MUN"),   QStringLiteral("PRO"),  QStringLiteral("TEL"),
                                        QStringLiteral("EMAIL"), QStringLiteral("ESC"),  QStringLiteral("PTA")};
    return kClaves;
}

}  // namespace documents
