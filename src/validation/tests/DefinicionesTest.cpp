// Every entry the validation rules add is defined in the installed reference
// database: its code, its object and its field. An entry that the error list
// refuses would leave a refused screen without a message to show.
#include "validation/tests/Entorno.h"

using namespace validation_test;

namespace {

// One row covers several fields of one object that share an error code. The test splits the
// blank-separated names and checks them one at a time, so {67, "OTROSDATOS", "PFTE_VIA PJTE_VIA
// PJEX_DOMI"} stands for three entries.
struct Definida {
    int codigo;
    const char *objeto;
    const char *campos;  // separated by blanks
};

// The table is kept by hand and nothing derives it from the rules: a rule that starts adding a new
// code, object or field needs a row here, or the test will not notice that its definition is
// absent. A code may recur, as 7 does for several objects, because each combination is tried
// separately. Where a long list of fields runs over two string literals, the blank that ends the
// first is required: without it "PJTE_FJ" and "PJEX_DOMI" would join into one unknown name.
const Definida kEntradas[] = {
    // Declarant, representative and other census data.
    {6, "DECLARANTE", "RES_ESP"},
    {7, "DECLARANTE", "NIF"},
    {8, "DECLARANTE", "NIF"},
    {9, "DECLARANTE", "NOM"},
    {27, "DECLARANTE", "REP_LEGAL"},
    {30, "DECLARANTE", "TEL"},
    {38, "DECLARANTE", "TIPO_G"},
    {46, "DECLARANTE", "PRO"},
    {61, "DECLARANTE", "CPO"},
    {7, "REPRESENTANTE", "NIF"},
    {9, "REPRESENTANTE", "NOM"},
    {30, "REPRESENTANTE", "TEL"},
    {1, "OTROSDATOS",
     "PFTE_SIG PFTE_VIA PFTE_PRO PFTE_MUN PFTE_CPO PJTE_SIG PJTE_VIA PJTE_PRO PJTE_MUN PJTE_CPO PJTE_FJ "
     "PJEX_DOMI PJEX_PAIS PJEX_FJ"},
    {30, "OTROSDATOS", "PFTE_TEL PJTE_TEL"},
    {67, "OTROSDATOS", "PFTE_VIA PJTE_VIA PJEX_DOMI"},
    // Annex records and their shares.
    {7, "SOCIO", "NIF"},
    {9, "SOCIO", "NOM"},
    {30, "SOCIO", "TEL"},
    {39, "SOCIO", "CUOTA_PAR"},
    {81, "SOCIO", "CUOTA_PAR"},
    {7, "ENTIDAD", "ENT_NIF"},
    {9, "ENTIDAD", "ENT_NOMBRE"},
    {30, "ENTIDAD", "ENT_TEL"},
    {53, "ENTIDAD", "ENT_PRO"},
    {62, "ENTIDAD", "ENT_EPIGRAFE"},
    {30, "ACTIVIDAD", "AE_TEL"},
    {53, "ACTIVIDAD", "AE_PRO"},
    {62, "ACTIVIDAD", "AE_EPI_PAN"},
    {1, "PARTICIPE", "EDS_OPC EDS_REV EO_OPC EO_REV RS_REN RS_REV RAGP_REN RAGP_REV"},
    {7, "PARTICIPE", "NIF"},
    {9, "PARTICIPE", "NOM"},
    {30, "PARTICIPE", "TEL"},
    {35, "PARTICIPE", "EJER_EFEC"},
    {36, "PARTICIPE", "PFC_IRPF"},
    {39, "PARTICIPE", "CUOTA_PAR"},
    {81, "PARTICIPE", "CUOTA_PAR"},
    {84, "PARTICIPE", "EJER_EFEC"},
    // Causes, general data, registers and change of address.
    {1, "DECLARACION",
     "FECHA_CIERRE LIM_A30_FECHA CODENT CODSUC DIGCON NUMCTA FECHA_ROI DA_SIG_2 DA_VIA_2 DA_PRO_2 "
     "DA_MUN_2 DA_CPO_2"},
    {21, "DECLARACION", "GRAN_EMP"},
    {22, "DECLARACION", "INI_FECHA"},
    {30, "DECLARACION", "DA_TEL_1 DA_TEL_2"},
    {31, "DECLARACION", "CESE_FECHA CESE_CAUSA"},
    {37, "DECLARACION", "SOL_ALT_CEN"},
    {40, "DECLARACION", "IVA_ALTA_REXP"},
    {42, "DECLARACION", "NUMCTA"},
    {43, "DECLARACION", "TOT_EJ_ANT"},
    {44, "DECLARACION", "DN_VIA_2"},
    {47, "DECLARACION", "TOT_EJ_ANT"},
    {49, "DECLARACION", "MOD_FECHA"},
    {50, "DECLARACION", "FECHA_CIERRE"},
    {51, "DECLARACION", "INI_FECHA MOD_FECHA CESE_FECHA LIM_A30_FECHA"},
    {60, "DECLARACION",
     "EXP_EJ_ACT EXP_EJ_ANT OPER_EJ_ACT OPER_EJ_ANT PRES_EJ_ACT PRES_EJ_ANT ENT_EJ_ACT ENT_EJ_ANT "
     "VOL_EJ_ACT VOL_EJ_ANT TOT_EJ_ACT TOT_EJ_ANT"},
    {63, "DECLARACION", "FECHA_ROI"},
    {64, "DECLARACION", "SOL_ALT_CEN"},
    {71, "DECLARACION", "GRAN_EMP"},
    {90, "DECLARACION", "IVA_ALTA_RINTRA"},
    // Tax screens of both forms.
    {12, "DECLARACION", "IRPF_EDMS_OPC"},
    {13, "DECLARACION", "IVA_REQ"},
    {14, "DECLARACION", "IVA_REQ IVA_RS_REN"},
    {15, "DECLARACION", "IRPF_EOBJ_OPC"},
    {16, "DECLARACION", "IVA_RS_REN"},
    {17, "DECLARACION", "IVA_RS_REN"},
    {18, "DECLARACION", "IVA_RSAGP_REN"},
    {19, "DECLARACION", "IVA_RSAGP_REN"},
    {20, "DECLARACION", "IVA_RG"},
    {21, "DECLARACION", "IVA_RG"},
    {24, "DECLARACION", "IVA_PORC_PROV_DED"},
    {25, "DECLARACION", "IVA_FECHA_INI_ES"},
    {39, "DECLARACION", "IVA_PORC_PROV_DED"},
    {45, "DECLARACION", "IRPF_OBL_PF"},
    {52, "DECLARACION", "IVA_FECHA_INI_ES"},
    {54, "DECLARACION", "COM_INI_EFEC"},
    {55, "DECLARACION", "COM_INI_EFEC"},
    {56, "DECLARACION", "COM_INI_EFEC"},
    {65, "DECLARACION", "ACT_PPAL_DES"},
    {66, "DECLARACION", "EPI_DES"},
    {68, "DECLARACION", "SOC_ENT_EXN"},
    {69, "DECLARACION", "NR_RG"},
    {70, "DECLARACION", "NR_RGA"},
    {72, "DECLARACION", "NR_OBL"},
    {91, "DECLARACION", "IVA_ALTA_REXP"},
    // Final check of form 036 and staged check of form 037.
    {3, "DECLARACION", "INI_FECHA"},
    {4, "DECLARACION", "INI_FECHA"},
    {80, "DECLARACION", "ANEXO_1"},
    {82, "DECLARACION", "ANEXO_2"},
    {83, "DECLARACION", "ANEXO_2"},
    {85, "DECLARACION", "IVA_ALTA_REXP"},
    {86, "DECLARACION", "ANEXO_4"},
    {87, "DECLARACION", "ANEXO_5"},
    {88, "DECLARACION", "ANEXO_6"},
    {89, "DECLARACION",
     "SOL_NIF SOL_NIF_DOM SOL_NIF_EXTR SOL_NIF_RS IVA_ALTA_REXP IVA_ALTA_RINTRA COM_CAM_DOM CESE_CAUSA"},
    {99, "DECLARACION", "$GENERAL"},
};

}  // namespace

// Each combination is offered to a real error list, so what is tested is the content of the
// database and not the rules that would add the entry. The checks are EXPECT, not ASSERT, so one
// run names all the combinations that are refused.
TEST(DefinicionesInstaladas, CadaEntradaDeLasReglasSeAdmite) {
    // Uses the reference database of the build, not a ReferenciaPrueba with rows of its own, which
    // would only prove its own rows.
    Entorno e{rutaReferencia()};
    for (const Definida &d : kEntradas) {
        for (const QString &campo : QString::fromLatin1(d.campos).split(' ', Qt::SkipEmptyParts)) {
            // A new list for each field keeps the count below at one; a shared list would carry
            // over the entries of earlier fields.
            auto lista = e.lista();
            EXPECT_TRUE(lista->booAgregarError(d.codigo, QString::fromLatin1(d.objeto), 0, campo))
                << d.codigo << " " << d.objeto << "." << campo.toStdString();
            // The return value alone would not show that the entry was stored, so the list is
            // counted as well.
            EXPECT_EQ(lista->colErrores->Count(), 1) << d.codigo << " " << d.objeto << "." << campo.toStdString();
        }
    }
    // Checked once after the loop because the recorder belongs to the environment and gathers the
    // boxes of the whole run, loading of the definitions included.
    EXPECT_EQ(e.boxes->count(), 0);
}
