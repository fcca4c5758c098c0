// The plan PB: the current-account details the court of Paraíba asks for in the accounting-entry
// file. The "G" texts are the key expressions that file groups by; from 2017 the revenue, bank
// account and appropriation details carry the resource's court code.
#include <array>

#include "pcasp/contacorrente_tabela.h"

namespace tcepb::contacorrente {
namespace {

#define PB_ISF "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"
#define PB_UG_BALCO "CONDIA_TCE.UG,CONDIA_TCE.BALCO"

constexpr const char* kS4 = PB_UG_BALCO ",CONDIA_TCE.CODRE, VINCODIGO.VINCODIGO_TCE";
constexpr const char* kS5 = PB_UG_BALCO ",CONDIA_TCE.CONTA," PB_ISF " AS ISF ";
constexpr const char* kS6 = PB_UG_BALCO
    ",CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, "
    "CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDCATEC, VINCODIGO.VINCODIGO_TCE ";

// Revenue: the court code of the revenue (of the deduction, for codes 95...), or the first 8
// characters of the entry's code, then the resource's court code (twice, as the court reads it).
constexpr const char* kG4De2017 =
    "case  when CONDIA_TCE.CODRE like '95%' then (select first 1"
    "                                        left(replace(D.CODRE, '.', ''), 8)"
    "                                         from RECORC_DEDUCOES D"
    "                                         where D.COD_TCE = CONDIA_TCE.CODRE)"
    "  else coalesce((select first 1 RECDIS.COD_TCE"
    "                 from RECDIS"
    "                 inner join RECTAB on RECDIS.CODRE = RECTAB.CODRE"
    "                 where RECTAB.CODRENUMERO = CONDIA_TCE.CODRE),"
    " (replace(left(CONDIA_TCE.CODRE, 8), '.', ''))) end || VINCODIGO.VINCODIGO_TCE || "
    "VINCODIGO.VINCODIGO_TCE";

// Bank account: bank, agency, account, the kind of account by its court ledger account, and the
// indicator. Needs DESCON and DESCON_DETALHE joined.
constexpr const char* kG5De2017 =
    "DESCON.BANCO||RIGHT('000000'||replace(DESCON.AGENCIA, '-', ''),6)"
    "||RIGHT('0000000000000'||replace(CONDIA_TCE.CONTA, '-', ''),13)"
    "||CASE DESCON_DETALHE.BALCO_TCE WHEN '111115000' THEN 2 WHEN '111115001' THEN 3 WHEN '111115002' THEN 4"
    " WHEN '111115003' THEN 5 WHEN '111115004' THEN 6 WHEN '111115099' THEN 7 ELSE 1 END|| " PB_ISF " ";

#define PB_DOTACAO                                                                                    \
    "REPLACE(COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('00'||CONDIA_TCE.CDFUNCAO,2)" \
    "||RIGHT('000'||CONDIA_TCE.CDSUBFUNCAO,3)||RIGHT('0000'||CONDIA_TCE.CDPROGRAMA,4)"                \
    "||RIGHT('0000'||CONDIA_TCE.CDPROJATIV,4)||"

constexpr std::array kPB{
    TableRow{"PB", 0, 0, kSempre, kAinda, "A S G", "UG;BALCO", PB_UG_BALCO " ", "'Sem conta corrente'"},
    TableRow{"PB", 1, 1, kSempre, kAinda, "A S G", "UG;BALCO;ISF", PB_UG_BALCO ", " PB_ISF " AS ISF ",
             PB_ISF},
    TableRow{"PB", 2, 2, kSempre, kAinda, "A S G", "UG;BALCO;CODLO;NDOC;ANO_DOC",
             PB_UG_BALCO ",CONDIA_TCE.CODLO, CONDIA_TCE.NDOC ",
             "COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('0000000'||CONDIA_TCE.NDOC,7)"},
    TableRow{"PB", 3, 3, kSempre, kAinda, "A S G", "UG;BALCO;VINGRUPO;VINCODIGO",
             PB_UG_BALCO ",CONDIA_TCE.VINGRUPO, CONDIA_TCE.VINCODIGO ",
             "COALESCE(VINCODIGO.VINCODIGO_TCE, '00')"},
    TableRow{"PB", 4, 4, kSempre, 2016, "A S G", "UG;BALCO;CODRE;VINCODIGO_TCE", kS4,
             "REPLACE(CONDIA_TCE.CODRE,'.','') "},
    TableRow{"PB", 4, 4, 2017, kAinda, "A S G", "UG;BALCO;CODRE;VINCODIGO_TCE", kS4, kG4De2017},
    TableRow{"PB", 5, 5, kSempre, 2016, "A S G", "UG;BALCO;CONTA;ISF", kS5,
             "RIGHT('0000000000000'||CONDIA_TCE.CONTA,13)||" PB_ISF " "},
    TableRow{"PB", 5, 5, 2017, kAinda, "A S G", "UG;BALCO;CONTA;ISF", kS5, kG5De2017},
    TableRow{"PB", 6, 6, kSempre, 2016, "A S G",
             "UG;BALCO;CODLO;CDFUNCAO;CDSUBFUNCAO;CDPROGRAMA;CDPROJATIV;CDCATEC;VINCODIGO_TCE", kS6,
             PB_DOTACAO "CONDIA_TCE.CDCATEC,'.','') "},
    TableRow{"PB", 6, 6, 2017, kAinda, "A S G",
             "UG;BALCO;CODLO;CDFUNCAO;CDSUBFUNCAO;CDPROGRAMA;CDPROJATIV;CDCATEC;VINCODIGO_TCE", kS6,
             PB_DOTACAO "LEFT(CONDIA_TCE.CDCATEC,9),'.','')||VINCODIGO.VINCODIGO_TCE"},
    TableRow{"PB", 7, 7, kSempre, kAinda, "A S G", "UG;BALCO;FORN_IDENT;ISF",
             PB_UG_BALCO ",CONDIA_TCE.FORN_IDENT," PB_ISF " AS ISF ",
             "COALESCE(RIGHT('00000000000000'||CONDIA_TCE.FORN_IDENT,14), '00000000000000')||" PB_ISF " "},
    TableRow{
        "PB", 8, 8, kSempre, kAinda, "A S G", "UG;BALCO;CODLO;NDOC;NUMLIQ;ISF",
        PB_UG_BALCO ",CONDIA_TCE.CODLO, CONDIA_TCE.ANO_DOC, CONDIA_TCE.NDOC, CONDIA_TCE.NUMLIQ," PB_ISF
                    " AS ISF ",
        "CONDIA_TCE.ANO_DOC||COALESCE(LEFT(CONDIA_TCE.CODLO||'00000',5),'XXXXX')||RIGHT('0000000'||CONDIA_"
        "TCE.NDOC,7)"
        "||RIGHT('0000000'||CONDIA_TCE.NUMLIQ,7)||" PB_ISF},
    TableRow{"PB", 9, 9, kSempre, kAinda, "A S G", "UG;BALCO;CODLO;NDOC;ANO_DOC",
             PB_UG_BALCO ",CONDIA_TCE.CODLO,CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC ",
             "COALESCE(RIGHT('00000'||CONDIA_TCE.CODLO,5),'XXXXX')||CONDIA_TCE.NDOC||CONDIA_TCE.ANO_DOC "},
    TableRow{"PB", 10, 10, kSempre, kAinda, "A S G", "UG;BALCO;CDPROGRAMA;CDPROJATIV;EXERC_COMPET",
             PB_UG_BALCO ",CONDIA_TCE.CDPROGRAMA,CONDIA_TCE.CDPROJATIV, CONDIA_TCE.EXERC_COMPET",
             "CONDIA_TCE.EXERC_COMPET||CONDIA_TCE.CDPROGRAMA||CONDIA_TCE.CDPROJATIV "},
};

#undef PB_DOTACAO
#undef PB_UG_BALCO
#undef PB_ISF

}  // namespace

std::span<const TableRow> rowsPB() {
    return kPB;
}

}  // namespace tcepb::contacorrente
