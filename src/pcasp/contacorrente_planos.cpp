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
    Linha{"AM", 0, 0, kSempre, kAinda, kAS, kIsf},
    Linha{"AM", 1, 33, kSempre, kAinda, kASG, "UG;BALCO;FONGRUPO;FONCODIGO;ISF"},
    // MG
    Linha{"MG", 0, 0, kSempre, kAinda, kAS, kIsf},
    Linha{"MG", 11, 28, kSempre, kAinda, kMG, "UG;BALCO;FONTE;ISF"},
    // RO: from 2017 the details carry the source and its link
    Linha{"RO", 0, 0, kSempre, kAinda, kAS, kIsf},
    Linha{"RO", 1, 1, kSempre, 2016, kAS, kIsf},
    Linha{"RO", 1, 1, 2017, kAinda, kAS, "UG;BALCO;FONGRUPO;FONCODIGO;FONRO;VINGRUPO;VINCODIGO;ISF"},
    Linha{"RO", 2, 2, kSempre, kAinda, kAS, kReceita},
    Linha{"RO", 3, 3, kSempre, 2016, kAS, kEmpenho},
    Linha{"RO", 3, 3, 2017, kAinda, kAS, "UG;BALCO;CODLO;ANO_DOC;NDOC;FONGRUPO;FONCODIGO;FONRO"},
    Linha{"RO", 4, 4, kSempre, kAinda, kAS, kFornecedor},
    Linha{"RO", 6, 6, kSempre, 2016, kAS, kDotacao},
    Linha{"RO", 6, 6, 2017, kAinda, kAS,
          "UG;BALCO;CODLO;CDFUNCAO;CDSUBFUNCAO;CDPROGRAMA;CDPROJATIV;CDCATEC;FONGRUPO;FONCODIGO;FONRO"},
    Linha{"RO", 9, 11, kSempre, 2016, kAS, kLiquidacao},
    Linha{"RO", 9, 11, 2017, kAinda, kAS, "UG;BALCO;CODLO;ANO_DOC;NDOC;NUMLIQ;FONGRUPO;FONCODIGO;FONRO"},
    Linha{"RO", 13, 13, kSempre, 2016, kAS, kBanco},
    Linha{"RO", 13, 13, 2017, kAinda, kAS, "UG;BALCO;BANCO;AGENCIA;CONTA;FONGRUPO;FONCODIGO;FONRO"},
    // MT: one form up to 2014, the indicator in 2015, the source from 2016
    Linha{"MT", 0, 2, kSempre, kAinda, kAS, kIsf},
    Linha{"MT", 3, 5, kSempre, 2014, kAS, kEmpenho},
    Linha{"MT", 3, 5, 2015, 2015, kAS, "UG;BALCO;CODLO;ANO_DOC;NDOC;ISF"},
    Linha{"MT", 3, 5, 2016, kAinda, kAS, "UG;BALCO;CODLO;ANO_DOC;NDOC;FONGRUPO;FONCODIGO"},
    Linha{"MT", 6, 9, kSempre, kAinda, kAS, kReceita},
    Linha{"MT", 10, 12, kSempre, 2014, kAS, kDotacao},
    Linha{"MT", 10, 12, 2015, 2015, kAS,
          "UG;BALCO;CODLO;CDFUNCAO;CDSUBFUNCAO;CDPROGRAMA;CDPROJATIV;CDCATEC;ISF"},
    Linha{"MT", 10, 12, 2016, kAinda, kAS,
          "UG;BALCO;CODLO;CDFUNCAO;CDSUBFUNCAO;CDPROGRAMA;CDPROJATIV;CDCATEC;FONGRUPO;FONCODIGO"},
    Linha{"MT", 13, 13, kSempre, kAinda, kAS, kFornecedor},
    Linha{"MT", 14, 14, kSempre, 2014, kAS, kBanco},
    Linha{"MT", 14, 14, 2015, 2015, kAS, "UG;BALCO;BANCO;AGENCIA;CONTA;ISF"},
    Linha{"MT", 14, 14, 2016, kAinda, kAS, "UG;BALCO;BANCO;AGENCIA;CONTA;FONGRUPO;FONCODIGO"},
    Linha{"MT", 15, 15, kSempre, kAinda, kAS, kFonte},
    Linha{"MT", 16, 16, kSempre, 2014, kAS, kLiquidacao},
    Linha{"MT", 16, 16, 2015, 2015, kAS, "UG;BALCO;CODLO;ANO_DOC;NDOC;NUMLIQ;ISF"},
    Linha{"MT", 16, 16, 2016, kAinda, kAS, "UG;BALCO;CODLO;ANO_DOC;NDOC;NUMLIQ;FONGRUPO;FONCODIGO"},
    Linha{"MT", 17, 23, kSempre, kAinda, kAS, kIsf},
    Linha{"MT", 24, 34, kSempre, 2014, kAS, kAcao},
    Linha{"MT", 24, 34, 2015, 2015, kAS, "UG;BALCO;CDPROGRAMA;CDPROJATIV;ISF"},
    Linha{"MT", 24, 34, 2016, kAinda, kAS, "UG;BALCO;CDPROGRAMA;CDPROJATIV;FONGRUPO;FONCODIGO"},
    Linha{"MT", 48, 48, kSempre, 2014, kAS, "UG;BALCO;EXERC_COMPET"},
    Linha{"MT", 48, 48, 2015, 2015, kAS, "UG;BALCO;EXERC_COMPET;ISF"},
    Linha{"MT", 48, 48, 2016, kAinda, kAS, "UG;BALCO;EXERC_COMPET;FONGRUPO;FONCODIGO"},
    // PA
    Linha{"PA", 0, 0, kSempre, kAinda, kAS, kIsf},
    Linha{"PA", 1, 15, kSempre, kAinda, kAS, "UG;BALCO;FONGRUPO;FONCODIGO;ISF"},
    Linha{"PA", 17, 18, kSempre, kAinda, kAS, kEmpenho},
    // AC
    Linha{"AC", 0, 0, kSempre, kAinda, kASG, "UG;BALCO"},
    Linha{"AC", 1, 9, kSempre, kAinda, kASG, "UG;BALCO;FONCODIGO;ISF"},
    // PI: from 2016 some details carry the source group
    Linha{"PI", 0, 0, kSempre, kAinda, kAS, kIsf},
    Linha{"PI", 1, 10, kSempre, kAinda, kASG, "UG;BALCO;FONGRUPO;ISF"},
    Linha{"PI", 11, 11, kSempre, 2015, kASG, kReceita},
    Linha{"PI", 11, 11, 2016, kAinda, kASG, "UG;BALCO;CODRE;FONGRUPO"},
    Linha{"PI", 12, 14, kSempre, kAinda, kASG, kEmpenho},
    Linha{"PI", 15, 16, kSempre, 2015, kASG, kDotacao},
    Linha{"PI", 15, 16, 2016, kAinda, kASG,
          "UG;BALCO;CODLO;CDFUNCAO;CDSUBFUNCAO;CDPROGRAMA;CDPROJATIV;CDCATEC;FONGRUPO"},
    Linha{"PI", 17, 21, kSempre, kAinda, kASG, kFornecedor},
    // PE
    Linha{"PE", 0, 1, kSempre, kAinda, kASG, kIsf},
    Linha{"PE", 2, 2, kSempre, 2014, kASG, kEmpenho},
    Linha{"PE", 2, 2, 2015, kAinda, kASG, "UG;BALCO;CODLO;ANO_DOC;NDOC;ISF"},
    Linha{"PE", 3, 3, kSempre, 2014, kASG, kReceita},
    Linha{"PE", 3, 3, 2015, 2017, kASG, "UG;BALCO;CODRE;FONCODIGO"},
    Linha{"PE", 3, 3, 2018, kAinda, kASG, "UG;BALCO;CODRE;FONGRUPO;FONCODIGO"},
    Linha{"PE", 4, 5, kSempre, 2014, kASG, kFonte},
    Linha{"PE", 4, 5, 2015, kAinda, kASG, "UG;BALCO;FONGRUPO;FONCODIGO;ISF"},
    Linha{"PE", 6, 6, kSempre, kAinda, kASG, kFornecedor},
    Linha{"PE", 7, 7, kSempre, 2014, kASG, kDotacao},
    Linha{"PE", 7, 7, 2015, kAinda, kASG,
          "UG;BALCO;CODLO;CDFUNCAO;CDSUBFUNCAO;CDPROGRAMA;CDPROJATIV;CDCATEC;FONCODIGO"},
    // RR: from 2019 some details carry the source
    Linha{"RR", 0, 0, kSempre, kAinda, kAS, kIsf},
    Linha{"RR", 1, 1, kSempre, 2018, kASG, kIsf},
    Linha{"RR", 1, 1, 2019, kAinda, kASG, "UG;BALCO;FONGRUPO;FONCODIGO;ISF"},
    Linha{"RR", 2, 3, kSempre, kAinda, kASG, kReceita},
    Linha{"RR", 4, 8, kSempre, 2018, kASG, kEmpenho},
    Linha{"RR", 4, 8, 2019, kAinda, kASG, "UG;BALCO;CODLO;ANO_DOC;NDOC;FONGRUPO;FONCODIGO"},
    Linha{"RR", 9, 11, kSempre, kAinda, kASG, kFornecedor},
    Linha{"RR", 12, 12, kSempre, 2018, kASG, kBanco},
    Linha{"RR", 12, 12, 2019, kAinda, kASG, "UG;BALCO;BANCO;AGENCIA;CONTA;FONGRUPO;FONCODIGO"},
    Linha{"RR", 13, 21, kSempre, kAinda, kASG, kAcao},
    // SP: the standard plan; no key expressions
    Linha{"SP", 0, 0, kSempre, kAinda, kAS, kIsf},
    Linha{"SP", 1, 1, kSempre, kAinda, kAS, "UG;BALCO;FONGRUPO;VINGRUPO;VINCODIGO"},
    Linha{"SP", 2, 2, kSempre, 2017, kAS, "UG;BALCO;BANCO;AGENCIA;DVAGENCIA;CONTA_XML;DVCONTA_XML"},
    Linha{"SP", 2, 2, 2018, kAinda, kAS,
          "UG;BALCO;BANCO;AGENCIA;DVAGENCIA;CONTA_XML;DVCONTA_XML;FONGRUPO;VINGRUPO;VINCODIGO"},
    Linha{"SP", 3, 3, kSempre, kAinda, kAS, "UG;BALCO;FORN_TIPO;FORN_IDENT"},
    Linha{"SP", 4, 4, kSempre, kAinda, kAS, kReceita},
    Linha{"SP", 5, 5, kSempre, kAinda, kAS, "UG;BALCO;CODRE;FONGRUPO;VINGRUPO;VINCODIGO"},
    Linha{"SP", 6, 6, kSempre, kAinda, kAS, "UG;BALCO;CDCATEC;FONGRUPO;VINGRUPO;VINCODIGO"},
    Linha{"SP", 7, 7, kSempre, kAinda, kAS,
          "UG;BALCO;CDCATEC;CODLO;UO;UE;CDFUNCAO;CDSUBFUNCAO;CDPROGRAMA;CDPROJATIV;FONGRUPO;VINGRUPO;"
          "VINCODIGO"},
    Linha{"SP", 8, 8, kSempre, 2013, kAS, kEmpenho},
    Linha{"SP", 8, 8, 2014, kAinda, kAS, "UG;BALCO;CODLO;ANO_DOC;NDOC;ISF"},
    Linha{
        "SP", 9, 9, kSempre, kAinda, kAS,
        "UG;BALCO;CDCATEC;CODLO;UO;UE;CDFUNCAO;CDSUBFUNCAO;CDPROGRAMA;CDPROJATIV;FONGRUPO;VINGRUPO;VINCODIGO;"
        "DATA_XML;ANO_DOC;NDOC;TPEM_NDOC;LICIT;NUMLIC;REGIMEDESPESA;FORN_TIPO;FORN_IDENT"},
    Linha{"SP", 10, 35, kSempre, kAinda, kAS, "UG;BALCO;FONGRUPO;VINGRUPO;VINCODIGO;ISF"},
    // BA: from 2016 the details carry the source code
    Linha{"BA", 0, 1, kSempre, 2015, kAS, kIsf},
    Linha{"BA", 0, 1, 2016, kAinda, kAS, "UG;BALCO;FONGRUPO;FONCODIGO;ISF"},
    Linha{"BA", 2, 2, kSempre, kAinda, kAS, kReceita},
    Linha{"BA", 3, 4, kSempre, 2015, kAS, kEmpenho},
    Linha{"BA", 3, 4, 2016, kAinda, kAS, "UG;BALCO;CODLO;ANO_DOC;NDOC;FONCODIGO"},
    Linha{"BA", 5, 5, kSempre, kAinda, kAS, kFornecedor},
    Linha{"BA", 6, 7, kSempre, 2015, kAS, kBanco},
    Linha{"BA", 6, 7, 2016, kAinda, kAS, "UG;BALCO;BANCO;AGENCIA;CONTA;FONCODIGO"},
    Linha{"BA", 8, 8, kSempre, 2013, kAS, kLiquidacao},
    Linha{"BA", 8, 8, 2014, 2015, kAS, "UG;BALCO;CODLO;ANO_DOC;NDOC;NUMLIQ;ISF"},
    Linha{"BA", 8, 8, 2016, kAinda, kAS, "UG;BALCO;CODLO;ANO_DOC;NDOC;NUMLIQ;ISF;FONCODIGO"},
    Linha{"BA", 9, 11, kSempre, 2015, kAS, kDotacao},
    Linha{"BA", 9, 11, 2016, kAinda, kAS,
          "UG;BALCO;CODLO;CDFUNCAO;CDSUBFUNCAO;CDPROGRAMA;CDPROJATIV;CDCATEC;FONCODIGO"},
    Linha{"BA", 14, 14, kSempre, 2015, kAS, kAcao},
    Linha{"BA", 14, 14, 2016, kAinda, kAS, "UG;BALCO;CDPROGRAMA;CDPROJATIV;FONCODIGO"},
    Linha{"BA", 17, 25, kSempre, 2015, kAS, kFonte},
    Linha{"BA", 17, 25, 2016, kAinda, kAS, "UG;BALCO;FONGRUPO;FONCODIGO;ISF"},
    Linha{"BA", 27, 35, kSempre, 2015, kAS, "UG;BALCO;CODRE;FONCODIGO"},
    Linha{"BA", 27, 35, 2016, kAinda, kAS, "UG;BALCO;CODRE;FONCODIGO;ISF"},
    Linha{"BA", 99, 99, kSempre, kAinda, kAS, "UG;BALCO"},
    // PR
    Linha{"PR", 0, 0, kSempre, kAinda, kASG, kIsf},
    Linha{"PR", 2, 2, kSempre, kAinda, kAS, "UG;BALCO;FONCODIGO"},
    Linha{"PR", 3, 3, kSempre, kAinda, kASG, kEmpenho},
    Linha{"PR", 9, 9, kSempre, kAinda, kAS, kReceita},
    Linha{"PR", 14, 15, kSempre, kAinda, kAS, kFornecedor},
};

}  // namespace

std::span<const Linha> linhasOutrosPlanos() {
    return kPlanos;
}

}  // namespace tcepb::contacorrente
