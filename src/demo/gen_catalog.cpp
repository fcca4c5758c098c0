#include "demo/gen_catalog.h"

namespace tcepb::demo::gen {
namespace {

struct CategoriaRow {
    const char* catec;
    const char* name;
};

// Names as the suite keeps them (upper case, 60 characters at most).
const CategoriaRow kCategorias[] = {
    {"3.1.90.04.01", "SALÁRIO CONTRATO TEMPORÁRIO"},
    {"3.1.90.11.01", "VENCIMENTOS E SALÁRIOS"},
    {"3.1.90.11.43", "13º SALÁRIO"},
    {"3.1.90.11.45", "FÉRIAS - ABONO CONSTITUCIONAL"},
    {"3.1.90.13.02", "CONTRIBUIÇÕES PREVIDENCIÁRIAS - INSS"},
    {"3.1.90.16.44", "SERVIÇOS EXTRAORDINÁRIOS"},
    {"3.3.90.14.14", "DIÁRIAS NO PAÍS"},
    {"3.3.90.30.01", "COMBUSTÍVEIS E LUBRIFICANTES AUTOMOTIVOS"},
    {"3.3.90.30.07", "GÊNEROS DE ALIMENTAÇÃO"},
    {"3.3.90.30.09", "MATERIAL FARMACOLÓGICO"},
    {"3.3.90.30.16", "MATERIAL DE EXPEDIENTE"},
    {"3.3.90.30.22", "MATERIAL DE LIMPEZA E PRODUTOS DE HIGIENIZAÇÃO"},
    {"3.3.90.30.26", "MATERIAL ELÉTRICO E ELETRÔNICO"},
    {"3.3.90.30.36", "MATERIAL HOSPITALAR"},
    {"3.3.90.30.39", "MATERIAL PARA MANUTENÇÃO DE VEÍCULOS"},
    {"3.3.90.32.02", "GÊNEROS ALIMENTÍCIOS PARA DISTRIBUIÇÃO GRATUITA"},
    {"3.3.90.33.03", "LOCAÇÃO DE MEIOS DE TRANSPORTE"},
    {"3.3.90.36.06", "SERVIÇOS TÉCNICOS PROFISSIONAIS - PF"},
    {"3.3.90.36.15", "LOCAÇÃO DE IMÓVEIS - PF"},
    {"3.3.90.36.35", "SERVIÇOS DE APOIO ADMINISTRATIVO, TÉCNICO E OPERACIONAL"},
    {"3.3.90.39.05", "SERVIÇOS TÉCNICOS PROFISSIONAIS - PJ"},
    {"3.3.90.39.19", "MANUTENÇÃO E CONSERVAÇÃO DE VEÍCULOS"},
    {"3.3.90.39.23", "FESTIVIDADES E HOMENAGENS"},
    {"3.3.90.39.41", "FORNECIMENTO DE ALIMENTAÇÃO"},
    {"3.3.90.39.43", "SERVIÇOS DE ENERGIA ELÉTRICA"},
    {"3.3.90.39.44", "SERVIÇOS DE ENGENHARIA - REFORMA DE PRÉDIOS PÚBLICOS"},
    {"3.3.90.39.47", "SERVIÇOS DE ENGENHARIA - PAVIMENTAÇÃO DE VIAS"},
    {"3.3.90.39.57", "SERVIÇOS DE PROCESSAMENTO DE DADOS"},
    {"3.3.90.39.58", "SERVIÇOS DE TELECOMUNICAÇÕES"},
    {"3.3.90.39.78", "LIMPEZA E CONSERVAÇÃO"},
    {"3.3.90.39.90", "SERVIÇOS DE PUBLICIDADE LEGAL"},
    {"3.3.90.46.01", "INDENIZAÇÃO AUXÍLIO-ALIMENTAÇÃO"},
    {"3.3.90.48.01", "AUXÍLIO FINANCEIRO A PESSOAS CARENTES"},
    {"3.3.50.43.01", "SUBVENÇÕES SOCIAIS - ASSISTÊNCIA SOCIAL"},
    {"3.3.71.70.01", "RATEIO PELA PARTICIPAÇÃO EM CONSÓRCIO PÚBLICO"},
    {"3.3.90.93.01", "INDENIZAÇÕES"},
    {"4.4.90.51.91", "OBRAS EM ANDAMENTO"},
    {"4.4.90.51.92", "INSTALAÇÕES"},
    {"4.4.90.52.08", "APARELHOS E EQUIPAMENTOS MÉDICO-HOSPITALARES"},
    {"4.4.90.52.34", "MÁQUINAS, UTENSÍLIOS E EQUIPAMENTOS DIVERSOS"},
    {"4.4.90.52.35", "EQUIPAMENTOS DE PROCESSAMENTO DE DADOS"},
    {"4.4.90.52.42", "MOBILIÁRIO EM GERAL"},
    {"4.4.90.52.52", "VEÍCULOS DE TRAÇÃO MECÂNICA"},
    {"4.6.90.71.01", "PRINCIPAL DA DÍVIDA CONTRATUAL INTERNA"},
};

const char* const kUnmapped = "3.3.90.39.57";

struct ElementoRow {
    const char* catec;
    const char* name;
};

const ElementoRow kElements[] = {
    {"3.1.90.04.00", "CONTRATAÇÃO POR TEMPO DETERMINADO"},
    {"3.1.90.11.00", "VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL"},
    {"3.1.90.13.00", "OBRIGAÇÕES PATRONAIS"},
    {"3.1.90.16.00", "OUTRAS DESPESAS VARIÁVEIS - PESSOAL CIVIL"},
    {"3.3.90.14.00", "DIÁRIAS - CIVIL"},
    {"3.3.90.30.00", "MATERIAL DE CONSUMO"},
    {"3.3.90.32.00", "MATERIAL, BEM OU SERVIÇO PARA DISTRIBUIÇÃO GRATUITA"},
    {"3.3.90.33.00", "PASSAGENS E DESPESAS COM LOCOMOÇÃO"},
    {"3.3.90.36.00", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA FÍSICA"},
    {"3.3.90.39.00", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA"},
    {"3.3.90.46.00", "AUXÍLIO-ALIMENTAÇÃO"},
    {"3.3.90.48.00", "OUTROS AUXÍLIOS FINANCEIROS A PESSOAS FÍSICAS"},
    {"3.3.50.43.00", "SUBVENÇÕES SOCIAIS"},
    {"3.3.71.70.00", "RATEIO PELA PARTICIPAÇÃO EM CONSÓRCIO PÚBLICO"},
    {"3.3.90.93.00", "INDENIZAÇÕES E RESTITUIÇÕES"},
    {"4.4.90.51.00", "OBRAS E INSTALAÇÕES"},
    {"4.4.90.52.00", "EQUIPAMENTOS E MATERIAL PERMANENTE"},
    {"4.6.90.71.00", "PRINCIPAL DA DÍVIDA CONTRATUAL RESGATADO"},
};

}  // namespace

const std::vector<Categoria>& catalogoCategorias() {
    static const std::vector<Categoria> list = [] {
        std::vector<Categoria> v;
        for (const auto& row : kCategorias) {
            Categoria c;
            c.catec = QString::fromLatin1(row.catec);
            c.name = QString::fromUtf8(row.name);
            if (c.catec != QLatin1String(kUnmapped)) c.court = c.catec;
            v.push_back(c);
        }
        return v;
    }();
    return list;
}

QString unmappedCategoria() {
    return QString::fromLatin1(kUnmapped);
}

std::vector<CategoriaElemento> catalogoElementos() {
    std::vector<CategoriaElemento> v;
    for (const auto& row : kElements)
        v.push_back({QString::fromLatin1(row.catec), QString::fromUtf8(row.name)});
    return v;
}

const std::vector<CodigoReceitaCatalogo>& catalogoReceitas() {
    static const std::vector<CodigoReceitaCatalogo> list = [] {
        struct Row {
            const char* codre;
            const char* name;
            const char* type;
            bool budget;
        };
        static const Row rows[] = {
            {"1000.00.0.0.00", "RECEITAS CORRENTES", "S", true},
            {"1100.00.0.0.00", "IMPOSTOS, TAXAS E CONTRIBUIÇÕES DE MELHORIA", "S", true},
            {"1113.03.1.1.00", "IRRF - RETIDO NA FONTE - TRABALHO - PRINCIPAL", "A", true},
            {"1113.03.4.1.00", "IRRF - RETIDO NA FONTE - OUTROS RENDIMENTOS - PRINCIPAL", "A", true},
            {"1118.01.1.1.00", "IPTU - PRINCIPAL", "A", true},
            {"1118.01.1.3.00", "IPTU - DÍVIDA ATIVA", "A", true},
            {"1118.01.4.1.00", "ITBI - PRINCIPAL", "A", true},
            {"1118.02.3.1.00", "ISS - PRINCIPAL", "A", true},
            {"1121.01.1.1.00", "TAXAS DE INSPEÇÃO, CONTROLE E FISCALIZAÇÃO - PRINCIPAL", "A", true},
            {"1122.01.1.1.00", "TAXAS PELA PRESTAÇÃO DE SERVIÇOS - PRINCIPAL", "A", true},
            {"1240.00.1.1.00", "CONTRIBUIÇÃO PARA O CUSTEIO DA ILUMINAÇÃO PÚBLICA - PRINCIPAL", "A", true},
            {"1321.00.1.1.00", "REMUNERAÇÃO DE DEPÓSITOS BANCÁRIOS - PRINCIPAL", "A", true},
            {"1700.00.0.0.00", "TRANSFERÊNCIAS CORRENTES", "S", true},
            {"1718.01.2.1.00", "COTA-PARTE DO FPM - COTA MENSAL - PRINCIPAL", "A", true},
            {"1718.01.3.1.00", "COTA-PARTE DO FPM - 1% COTA DE DEZEMBRO - PRINCIPAL", "A", true},
            {"1718.01.4.1.00", "COTA-PARTE DO FPM - 1% COTA DE JULHO - PRINCIPAL", "A", true},
            {"1718.01.5.1.00", "COTA-PARTE DO ITR - PRINCIPAL", "A", true},
            {"1718.03.1.1.00", "TRANSFERÊNCIAS DO SUS - ATENÇÃO BÁSICA - PRINCIPAL", "A", true},
            {"1718.03.2.1.00", "TRANSFERÊNCIAS DO SUS - MÉDIA E ALTA COMPLEXIDADE - PRINCIPAL", "A", true},
            {"1718.03.3.1.00", "TRANSFERÊNCIAS DO SUS - VIGILÂNCIA EM SAÚDE - PRINCIPAL", "A", true},
            {"1718.03.4.1.00", "TRANSFERÊNCIAS DO SUS - ASSISTÊNCIA FARMACÊUTICA - PRINCIPAL", "A", true},
            {"1718.05.1.1.00", "TRANSFERÊNCIAS DO SALÁRIO-EDUCAÇÃO - PRINCIPAL", "A", true},
            {"1718.05.3.1.00", "TRANSFERÊNCIAS DO FNDE - PNAE - PRINCIPAL", "A", true},
            {"1718.05.4.1.00", "TRANSFERÊNCIAS DO FNDE - PNATE - PRINCIPAL", "A", true},
            {"1718.06.1.1.00", "TRANSFERÊNCIA FINANCEIRA DO ICMS - DESONERAÇÃO - PRINCIPAL", "A", true},
            {"1718.12.1.1.00", "TRANSFERÊNCIAS DO FNAS - PRINCIPAL", "A", true},
            {"1728.01.1.1.00", "COTA-PARTE DO ICMS - PRINCIPAL", "A", true},
            {"1728.01.2.1.00", "COTA-PARTE DO IPVA - PRINCIPAL", "A", true},
            {"1728.01.3.1.00", "COTA-PARTE DO IPI - MUNICÍPIOS - PRINCIPAL", "A", true},
            {"1728.01.4.1.00", "COTA-PARTE DA CIDE - PRINCIPAL", "A", true},
            {"1758.01.1.1.00", "TRANSFERÊNCIAS DO FUNDEB - PRINCIPAL", "A", true},
            {"1922.99.1.1.00", "OUTRAS RESTITUIÇÕES - PRINCIPAL", "A", true},
            {"2000.00.0.0.00", "RECEITAS DE CAPITAL", "S", true},
            {"2418.10.9.1.00", "OUTRAS TRANSFERÊNCIAS DE CONVÊNIOS DA UNIÃO - PRINCIPAL", "A", true},
            {"9518.01.2.1.00", "DEDUÇÃO PARA O FUNDEB - FPM", "A", true},
            {"9518.01.5.1.00", "DEDUÇÃO PARA O FUNDEB - ITR", "A", true},
            {"9518.06.1.1.00", "DEDUÇÃO PARA O FUNDEB - ICMS DESONERAÇÃO", "A", true},
            {"9528.01.1.1.00", "DEDUÇÃO PARA O FUNDEB - ICMS", "A", true},
            {"9528.01.2.1.00", "DEDUÇÃO PARA O FUNDEB - IPVA", "A", true},
            {"9528.01.3.1.00", "DEDUÇÃO PARA O FUNDEB - IPI", "A", true},
            {"2188.01.1.1.01", "INSS - RETENÇÕES SOBRE FOLHA E SERVIÇOS", "A", false},
            {"2188.01.1.1.99", "CONSIGNAÇÕES DIVERSAS", "A", false},
        };
        std::vector<CodigoReceitaCatalogo> v;
        for (const auto& r : rows)
            v.push_back({QString::fromLatin1(r.codre), QString::fromUtf8(r.name), QString::fromLatin1(r.type),
                         r.budget});
        return v;
    }();
    return list;
}

QString courtNature(const QString& codre) {
    return QString(codre).remove(QLatin1Char('.')).left(8);
}

// The expense account of a liquidation, by element.
const char* expenseAccount(const QString& element) {
    static const char* const payroll[] = {"11", "04", "16"};
    for (const char* e : payroll)
        if (element == QLatin1String(e)) return "311110100";
    if (element == QLatin1String("13")) return "312110200";
    if (element == QLatin1String("30") || element == QLatin1String("32")) return "331110000";
    if (element == QLatin1String("33") || element == QLatin1String("36") || element == QLatin1String("39"))
        return "332110000";
    if (element == QLatin1String("43") || element == QLatin1String("48") || element == QLatin1String("70"))
        return "352200000";
    if (element == QLatin1String("51")) return "123210000";
    if (element == QLatin1String("52")) return "123110000";
    if (element == QLatin1String("71")) return "222110000";
    return "399000000";
}

const char* creditorAccount(const QString& element) {
    return (element == QLatin1String("11") || element == QLatin1String("04") ||
            element == QLatin1String("16"))
               ? "211110101"
               : "213110100";
}

const char* revenueAccount(const QString& nature) {
    if (nature.startsWith(QLatin1String("111"))) return "411100000";
    if (nature.startsWith(QLatin1String("112"))) return "412100000";
    if (nature.startsWith(QLatin1String("12"))) return "421000000";
    if (nature.startsWith(QLatin1String("132"))) return "441000000";
    if (nature.startsWith(QLatin1String("17")) || nature.startsWith(QLatin1String("24"))) return "452100000";
    return "499000000";
}

}  // namespace tcepb::demo::gen
