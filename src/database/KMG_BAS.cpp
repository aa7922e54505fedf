/*
 * Reads the result of a statement into memory and tells whether a table or stored query exists.
 * The loader and the two look-ups work on a database the caller holds open; the file check opens
 * one itself, hands the question to one of those look-ups and closes it again. Failures trapped
 * here become a false result, with a box from the loader and the file check but none from the
 * look-ups.
 */
#include "database/KMG_BAS.h"

#include "core/Vb.h"
#include "common/FailureBox.h"
#include "database/EngineMessages.h"
#include "common/KMG_COL.h"
#include "core/VbError.h"
#include "platform/MessageBoxes.h"

#include <optional>

namespace database::KMG_BAS {

bool booBAS_CargarColeccion(DatabasePtr &p_Dtb, core::Coleccion &p_Col, const QString &p_strSQL, int32_t p_lngMaximo) {
    static const QString title = QStringLiteral("booBAS_CargarColeccion");
    common::KMG_COL::VaciarColeccion(p_Col);
    bool result = true;
    std::optional<Recordset> rs;
    try {
        if (!p_Dtb)
            core::raiseError(core::errnum::ObjectNotSet,
                             core::VbError::standardDescription(core::errnum::ObjectNotSet));
        rs.emplace(p_Dtb->OpenRecordset(p_strSQL));
    } catch (const std::exception &e) {
        showEngineFailureBox(e, title);
        return false;
    }
    // Computed once for the whole record set: keys[i] belongs to the field at position i of each
    // record.
    QStringList keys;
    for (const QString &name : rs->fieldNames()) keys << vb::UCase(vb::Trim(name));
    int32_t count = 0;
    try {
        while (!rs->EOF_()) {
            auto row = core::Coleccion::create();
            for (int i = 0; i < keys.size(); ++i) {
                // The try covers a single field, so a bad one costs only itself. With fields A, a
                // and B the second "A" key is refused, the row keeps A and B, and B moves up to
                // position 2.
                try {
                    row->Add(rs->text(i), keys[i]);
                } catch (const std::exception &e) {
                    showEngineFailureBox(e, title);
                    result = false;
                }
            }
            p_Col.Add(row);
            ++count;
            // Tested before MoveNext: a limit of 3 stops with three rows added, while 0 or a
            // negative limit reads to the end.
            if (p_lngMaximo > 0 && count >= p_lngMaximo) break;
            rs->MoveNext();
        }
    } catch (const std::exception &e) {
        showEngineFailureBox(e, title);
        result = false;
    }
    // Also reached after a failed read, so the rows added before it stay in p_Col. An exception
    // from this close goes to the caller.
    rs->Close();
    return result;
}

bool booComprobarBaseDatos(const QString &p_strRuta, int32_t p_lngTipo, const QString &p_strNombre) {
    try {
        DatabasePtr db = Database::Open(p_strRuta, Database::OpenOptions{true, true, true, true});
        bool found = false;
        if (p_lngTipo == 1)
            found = booExisteTabla(db, p_strNombre);
        else if (p_lngTipo == 2)
            found = booExisteConsulta(db, p_strNombre);
        db->Close();
        return found;
    } catch (const std::exception &e) {
        showEngineFailureBox(e, QStringLiteral("booComprobarBaseDatos"));
        return false;
    }
}

bool booExisteTabla(DatabasePtr &p_Dtb, const QString &p_strNombre) {
    try {
        // A null database answers false without a look-up.
        return p_Dtb && p_Dtb->hasTable(p_strNombre);
    } catch (const std::exception &) {
        // A file the engine cannot look into holds no table the caller could use.
        return false;
    }
}

bool booExisteConsulta(DatabasePtr &p_Dtb, const QString &p_strNombre) {
    try {
        return p_Dtb && p_Dtb->hasQuery(p_strNombre);
    } catch (const std::exception &) {
        // A file the engine cannot look into holds no query the caller could use.
        return false;
    }
}

}  // namespace database::KMG_BAS
