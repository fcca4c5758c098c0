// The plans of the other state courts. This program exports only to Paraíba, so these rows are
// carried for completeness of the engine: their texts are formed from the key columns listed
// here (see contacorrente.cpp). FONTE is the resource source, which the plan MG also gives as
// the court's code in the modes "TCES"/"TCEG".
#include <array>

#include "pcasp/contacorrente_tabela.h"

namespace tcepb::contacorrente {
namespace {

constexpr const char* kAS = "A S";
constexpr const char* kASG = "A S G";
constexpr const char* kMG = "A S G TCES TCEG";

// Column sets shared by several plans.
constexpr const char* kIsf = "UG;BALCO;ISF";
constexpr const char* kReceita = "UG;BALCO;CODRE";
constexpr const char* kFornecedor = "UG;BALCO;FORN_IDENT";
constexpr const char* kEmpenho = "UG;BALCO;CODLO;ANO_DOC;NDOC";
constexpr const char* kLiquidacao = "UG;BALCO;CODLO;ANO_DOC;NDOC;NUMLIQ";
constexpr const char* kDotacao = "UG;BALCO;CODLO;CDFUNCAO;CDSUBFUNCAO;CDPROGRAMA;CDPROJATIV;CDCATEC";
constexpr const char* kBanco = "UG;BALCO;BANCO;AGENCIA;CONTA";
constexpr const char* kAcao = "UG;BALCO;CDPROGRAMA;CDPROJATIV";
constexpr const char* kFonte = "UG;BALCO;FONGRUPO;FONCODIGO";

constexpr std::array kPlanos{
    // AM
    TableRow{"AM", 0, 0, kSempre, kAinda, kAS, kIsf},
    TableRow{"AM", 1, 33, kSempre, kAinda, kASG, "UG;BALCO;FONGRUPO;FONCODIGO;ISF"},
    // MG
    TableRow{"MG", 0, 0, kSempre, kAinda, kAS, kIsf},
    TableRow{"MG", 11, 28, kSempre, kAinda, kMG, "UG;BALCO;FONTE;ISF"},
    // RO: from 2017 the details carry the source and its link
    TableRow{"RO", 0, 0, kSempre, kAinda, kAS, kIsf},
    TableRow{"RO", 1, 1, kSempre, 2016, kAS, kIsf},
    TableRow{"RO", 1, 1, 2017, kAinda, kAS, "UG;BALCO;FONGRUPO;FONCODIGO;FONRO;VINGRUPO;VINCODIGO;ISF"},
    TableRow{"RO", 2, 2, kSempre, kAinda, kAS, kReceita},
    TableRow{"RO", 3, 3, kSempre, 2016, kAS, kEmpenho},
    TableRow{"RO", 3, 3, 2017, kAinda, kAS, "UG;BALCO;CODLO;ANO_DOC;NDOC;FONGRUPO;FONCODIGO;FONRO"},
    TableRow{"RO", 4, 4, kSempre, kAinda, kAS, kFornecedor},
    TableRow{"RO", 6, 6, kSempre, 2016, kAS, kDotacao},
    TableRow{"RO", 6, 6, 2017, kAinda, kAS,
             "UG;BALCO;CODLO;CDFUNCAO;CDSUBFUNCAO;CDPROGRAMA;CDPROJATIV;CDCATEC;FONGRUPO;FONCODIGO;FONRO"},
    TableRow{"RO", 9, 11, kSempre, 2016, kAS, kLiquidacao},
    TableRow{"RO", 9, 11, 2017, kAinda, kAS, "UG;BALCO;CODLO;ANO_DOC;NDOC;NUMLIQ;FONGRUPO;FONCODIGO;FONRO"},
    TableRow{"RO", 13, 13, kSempre, 2016, kAS, kBanco},
    TableRow{"RO", 13, 13, 2017, kAinda, kAS, "UG;BALCO;BANCO;AGENCIA;CONTA;FONGRUPO;FONCODIGO;FONRO"},
    // MT: one form up to 2014, the indicator in 2015, the source from 2016
    TableRow{"MT", 0, 2, kSempre, kAinda, kAS, kIsf},
    TableRow{"MT", 3, 5, kSempre, 2014, kAS, kEmpenho},
    TableRow{"MT", 3, 5, 2015, 2015, kAS, "UG;BALCO;CODLO;ANO_DOC;NDOC;ISF"},
    TableRow{"MT", 3, 5, 2016, kAinda, kAS, "UG;BALCO;CODLO;ANO_DOC;NDOC;FONGRUPO;FONCODIGO"},
    TableRow{"MT", 6, 9, kSempre, kAinda, kAS, kReceita},
    TableRow{"MT", 10, 12, kSempre, 2014, kAS, kDotacao},
    TableRow{"MT", 10, 12, 2015, 2015, kAS,
             "UG;BALCO;CODLO;CDFUNCAO;CDSUBFUNCAO;CDPROGRAMA;CDPROJATIV;CDCATEC;ISF"},
    TableRow{"MT", 10, 12, 2016, kAinda, kAS,
             "UG;BALCO;CODLO;CDFUNCAO;CDSUBFUNCAO;CDPROGRAMA;CDPROJATIV;CDCATEC;FONGRUPO;FONCODIGO"},
    TableRow{"MT", 13, 13, kSempre, kAinda, kAS, kFornecedor},
    TableRow{"MT", 14, 14, kSempre, 2014, kAS, kBanco},
    TableRow{"MT", 14, 14, 2015, 2015, kAS, "UG;BALCO;BANCO;AGENCIA;CONTA;ISF"},
    TableRow{"MT", 14, 14, 2016, kAinda, kAS, "UG;BALCO;BANCO;AGENCIA;CONTA;FONGRUPO;FONCODIGO"},
    TableRow{"MT", 15, 15, kSempre, kAinda, kAS, kFonte},
    TableRow{"MT", 16, 16, kSempre, 2014, kAS, kLiquidacao},
    TableRow{"MT", 16, 16, 2015, 2015, kAS, "UG;BALCO;CODLO;ANO_DOC;NDOC;NUMLIQ;ISF"},
    TableRow{"MT", 16, 16, 2016, kAinda, kAS, "UG;BALCO;CODLO;ANO_DOC;NDOC;NUMLIQ;FONGRUPO;FONCODIGO"},
    TableRow{"MT", 17, 23, kSempre, kAinda, kAS, kIsf},
    TableRow{"MT", 24, 34, kSempre, 2014, kAS, kAcao},
    TableRow{"MT", 24, 34, 2015, 2015, kAS, "UG;BALCO;CDPROGRAMA;CDPROJATIV;ISF"},
    TableRow{"MT", 24, 34, 2016, kAinda, kAS, "UG;BALCO;CDPROGRAMA;CDPROJATIV;FONGRUPO;FONCODIGO"},
    TableRow{"MT", 48, 48, kSempre, 2014, kAS, "UG;BALCO;EXERC_COMPET"},
    TableRow{"MT", 48, 48, 2015, 2015, kAS, "UG;BALCO;EXERC_COMPET;ISF"},
    TableRow{"MT", 48, 48, 2016, kAinda, kAS, "UG;BALCO;EXERC_COMPET;FONGRUPO;FONCODIGO"},
    // PA
    TableRow{"PA", 0, 0, kSempre, kAinda, kAS, kIsf},
    TableRow{"PA", 1, 15, kSempre, kAinda, kAS, "UG;BALCO;FONGRUPO;FONCODIGO;ISF"},
    TableRow{"PA", 17, 18, kSempre, kAinda, kAS, kEmpenho},
    // AC
    TableRow{"AC", 0, 0, kSempre, kAinda, kASG, "UG;BALCO"},
    TableRow{"AC", 1, 9, kSempre, kAinda, kASG, "UG;BALCO;FONCODIGO;ISF"},
    // PI: from 2016 some details carry the source group
    TableRow{"PI", 0, 0, kSempre, kAinda, kAS, kIsf},
    TableRow{"PI", 1, 10, kSempre, kAinda, kASG, "UG;BALCO;FONGRUPO;ISF"},
    TableRow{"PI", 11, 11, kSempre, 2015, kASG, kReceita},
    TableRow{"PI", 11, 11, 2016, kAinda, kASG, "UG;BALCO;CODRE;FONGRUPO"},
    TableRow{"PI", 12, 14, kSempre, kAinda, kASG, kEmpenho},
    TableRow{"PI", 15, 16, kSempre, 2015, kASG, kDotacao},
    TableRow{"PI", 15, 16, 2016, kAinda, kASG,
             "UG;BALCO;CODLO;CDFUNCAO;CDSUBFUNCAO;CDPROGRAMA;CDPROJATIV;CDCATEC;FONGRUPO"},
    TableRow{"PI", 17, 21, kSempre, kAinda, kASG, kFornecedor},
    // PE
    TableRow{"PE", 0, 1, kSempre, kAinda, kASG, kIsf},
    TableRow{"PE", 2, 2, kSempre, 2014, kASG, kEmpenho},
    TableRow{"PE", 2, 2, 2015, kAinda, kASG, "UG;BALCO;CODLO;ANO_DOC;NDOC;ISF"},
    TableRow{"PE", 3, 3, kSempre, 2014, kASG, kReceita},
    TableRow{"PE", 3, 3, 2015, 2017, kASG, "UG;BALCO;CODRE;FONCODIGO"},
    TableRow{"PE", 3, 3, 2018, kAinda, kASG, "UG;BALCO;CODRE;FONGRUPO;FONCODIGO"},
    TableRow{"PE", 4, 5, kSempre, 2014, kASG, kFonte},
    TableRow{"PE", 4, 5, 2015, kAinda, kASG, "UG;BALCO;FONGRUPO;FONCODIGO;ISF"},
    TableRow{"PE", 6, 6, kSempre, kAinda, kASG, kFornecedor},
    TableRow{"PE", 7, 7, kSempre, 2014, kASG, kDotacao},
    TableRow{"PE", 7, 7, 2015, kAinda, kASG,
             "UG;BALCO;CODLO;CDFUNCAO;CDSUBFUNCAO;CDPROGRAMA;CDPROJATIV;CDCATEC;FONCODIGO"},
    // RR: from 2019 some details carry the source
    TableRow{"RR", 0, 0, kSempre, kAinda, kAS, kIsf},
    TableRow{"RR", 1, 1, kSempre, 2018, kASG, kIsf},
    TableRow{"RR", 1, 1, 2019, kAinda, kASG, "UG;BALCO;FONGRUPO;FONCODIGO;ISF"},
    TableRow{"RR", 2, 3, kSempre, kAinda, kASG, kReceita},
    TableRow{"RR", 4, 8, kSempre, 2018, kASG, kEmpenho},
    TableRow{"RR", 4, 8, 2019, kAinda, kASG, "UG;BALCO;CODLO;ANO_DOC;NDOC;FONGRUPO;FONCODIGO"},
    TableRow{"RR", 9, 11, kSempre, kAinda, kASG, kFornecedor},
    TableRow{"RR", 12, 12, kSempre, 2018, kASG, kBanco},
    TableRow{"RR", 12, 12, 2019, kAinda, kASG, "UG;BALCO;BANCO;AGENCIA;CONTA;FONGRUPO;FONCODIGO"},
    TableRow{"RR", 13, 21, kSempre, kAinda, kASG, kAcao},
    // SP: the standard plan; no key expressions
    TableRow{"SP", 0, 0, kSempre, kAinda, kAS, kIsf},
    TableRow{"SP", 1, 1, kSempre, kAinda, kAS, "UG;BALCO;FONGRUPO;VINGRUPO;VINCODIGO"},
    TableRow{"SP", 2, 2, kSempre, 2017, kAS, "UG;BALCO;BANCO;AGENCIA;DVAGENCIA;CONTA_XML;DVCONTA_XML"},
    TableRow{"SP", 2, 2, 2018, kAinda, kAS,
             "UG;BALCO;BANCO;AGENCIA;DVAGENCIA;CONTA_XML;DVCONTA_XML;FONGRUPO;VINGRUPO;VINCODIGO"},
    TableRow{"SP", 3, 3, kSempre, kAinda, kAS, "UG;BALCO;FORN_TIPO;FORN_IDENT"},
    TableRow{"SP", 4, 4, kSempre, kAinda, kAS, kReceita},
    TableRow{"SP", 5, 5, kSempre, kAinda, kAS, "UG;BALCO;CODRE;FONGRUPO;VINGRUPO;VINCODIGO"},
    TableRow{"SP", 6, 6, kSempre, kAinda, kAS, "UG;BALCO;CDCATEC;FONGRUPO;VINGRUPO;VINCODIGO"},
    TableRow{"SP", 7, 7, kSempre, kAinda, kAS,
             "UG;BALCO;CDCATEC;CODLO;UO;UE;CDFUNCAO;CDSUBFUNCAO;CDPROGRAMA;CDPROJATIV;FONGRUPO;VINGRUPO;"
             "VINCODIGO"},
    TableRow{"SP", 8, 8, kSempre, 2013, kAS, kEmpenho},
    TableRow{"SP", 8, 8, 2014, kAinda, kAS, "UG;BALCO;CODLO;ANO_DOC;NDOC;ISF"},
    TableRow{
        "SP", 9, 9, kSempre, kAinda, kAS,
        "UG;BALCO;CDCATEC;CODLO;UO;UE;CDFUNCAO;CDSUBFUNCAO;CDPROGRAMA;CDPROJATIV;FONGRUPO;VINGRUPO;VINCODIGO;"
        "DATA_XML;ANO_DOC;NDOC;TPEM_NDOC;LICIT;NUMLIC;REGIMEDESPESA;FORN_TIPO;FORN_IDENT"},
    TableRow{"SP", 10, 35, kSempre, kAinda, kAS, "UG;BALCO;FONGRUPO;VINGRUPO;VINCODIGO;ISF"},
    // BA: from 2016 the details carry the source code
    TableRow{"BA", 0, 1, kSempre, 2015, kAS, kIsf},
    TableRow{"BA", 0, 1, 2016, kAinda, kAS, "UG;BALCO;FONGRUPO;FONCODIGO;ISF"},
    TableRow{"BA", 2, 2, kSempre, kAinda, kAS, kReceita},
    TableRow{"BA", 3, 4, kSempre, 2015, kAS, kEmpenho},
    TableRow{"BA", 3, 4, 2016, kAinda, kAS, "UG;BALCO;CODLO;ANO_DOC;NDOC;FONCODIGO"},
    TableRow{"BA", 5, 5, kSempre, kAinda, kAS, kFornecedor},
    TableRow{"BA", 6, 7, kSempre, 2015, kAS, kBanco},
    TableRow{"BA", 6, 7, 2016, kAinda, kAS, "UG;BALCO;BANCO;AGENCIA;CONTA;FONCODIGO"},
    TableRow{"BA", 8, 8, kSempre, 2013, kAS, kLiquidacao},
    TableRow{"BA", 8, 8, 2014, 2015, kAS, "UG;BALCO;CODLO;ANO_DOC;NDOC;NUMLIQ;ISF"},
    TableRow{"BA", 8, 8, 2016, kAinda, kAS, "UG;BALCO;CODLO;ANO_DOC;NDOC;NUMLIQ;ISF;FONCODIGO"},
    TableRow{"BA", 9, 11, kSempre, 2015, kAS, kDotacao},
    TableRow{"BA", 9, 11, 2016, kAinda, kAS,
             "UG;BALCO;CODLO;CDFUNCAO;CDSUBFUNCAO;CDPROGRAMA;CDPROJATIV;CDCATEC;FONCODIGO"},
    TableRow{"BA", 14, 14, kSempre, 2015, kAS, kAcao},
    TableRow{"BA", 14, 14, 2016, kAinda, kAS, "UG;BALCO;CDPROGRAMA;CDPROJATIV;FONCODIGO"},
    TableRow{"BA", 17, 25, kSempre, 2015, kAS, kFonte},
    TableRow{"BA", 17, 25, 2016, kAinda, kAS, "UG;BALCO;FONGRUPO;FONCODIGO;ISF"},
    TableRow{"BA", 27, 35, kSempre, 2015, kAS, "UG;BALCO;CODRE;FONCODIGO"},
    TableRow{"BA", 27, 35, 2016, kAinda, kAS, "UG;BALCO;CODRE;FONCODIGO;ISF"},
    TableRow{"BA", 99, 99, kSempre, kAinda, kAS, "UG;BALCO"},
    // PR
    TableRow{"PR", 0, 0, kSempre, kAinda, kASG, kIsf},
    TableRow{"PR", 2, 2, kSempre, kAinda, kAS, "UG;BALCO;FONCODIGO"},
    TableRow{"PR", 3, 3, kSempre, kAinda, kASG, kEmpenho},
    TableRow{"PR", 9, 9, kSempre, kAinda, kAS, kReceita},
    TableRow{"PR", 14, 15, kSempre, kAinda, kAS, kFornecedor},
};

}  // namespace

std::span<const TableRow> rowsOtherPlans() {
    return kPlanos;
}

}  // namespace tcepb::contacorrente
