// The people and firms of the demo: suppliers, biddings, works, expense authorisers and the
// payroll grouping codes.
#include "demo/gen_documents.h"
#include "demo/gen_steps.h"

namespace tcepb::demo::gen {
namespace {

void addFornecedor(Demo& demo, const QString& role, const QString& name, const QString& document,
                   bool person) {
    Fornecedor s;
    s.codif = static_cast<int>(demo.fornecedores.size()) + 1;
    s.role = role;
    s.name = name;
    s.document = document;
    s.person = person;
    demo.fornecedores.push_back(s);
}

void addFirms(Demo& demo, Random& random) {
    // The payroll of each entity is committed in the entity's own name.
    addFornecedor(demo, QStringLiteral("folha1"),
                  u8("SERVIDORES DA PREFEITURA MUNICIPAL (FOLHA DE PAGAMENTO)"), demo.entidade(1).cnpj,
                  false);
    addFornecedor(demo, QStringLiteral("folha2"),
                  u8("VEREADORES E SERVIDORES DA CÂMARA MUNICIPAL (FOLHA DE PAGAMENTO)"),
                  demo.entidade(2).cnpj, false);
    addFornecedor(demo, QStringLiteral("folha3"),
                  u8("SERVIDORES DO FUNDO MUNICIPAL DE SAÚDE (FOLHA DE PAGAMENTO)"), demo.entidade(3).cnpj,
                  false);
    struct Row {
        const char* role;
        const char* name;
    };
    static const Row firms[] = {
        {"inss", "INSTITUTO NACIONAL DO SEGURO SOCIAL - INSS"},
        {"combustivel", "POSTO SÃO FRANCISCO COMBUSTÍVEIS LTDA"},
        {"combustivel", "AUTO POSTO SERRA AZUL EIRELI"},
        {"expediente", "PAPELARIA E LIVRARIA AVENIDA LTDA"},
        {"expediente", "COMERCIAL PAPEL & CIA LTDA"},
        {"limpeza", "HIGILIMP DISTRIBUIDORA DE PRODUTOS DE LIMPEZA LTDA"},
        {"alimentos", "MERCADINHO BOM PREÇO LTDA"},
        {"alimentos", "FRIGORÍFICO E ALIMENTOS DO SERTÃO LTDA"},
        {"farmacia", "DISTRIBUIDORA DE MEDICAMENTOS NORDESTE LTDA"},
        {"hospitalar", "CIRÚRGICA PARAIBANA COMÉRCIO DE MATERIAL HOSPITALAR LTDA"},
        {"eletrico", "ELETRO LUZ MATERIAIS ELÉTRICOS LTDA"},
        {"pecas", "AUTO PEÇAS DOIS IRMÃOS LTDA"},
        {"oficina", "OFICINA MECÂNICA SÃO JORGE LTDA"},
        {"energia", "DISTRIBUIDORA DE ENERGIA DO NORDESTE S/A"},
        {"telecom", "TELECOMUNICAÇÕES SERTANEJA LTDA"},
        {"software", "SISTEMAS PÚBLICOS INFORMÁTICA LTDA"},
        {"contabil", "ASSESSORIA CONTÁBIL E FINANCEIRA PÚBLICA LTDA"},
        {"construtora", "CONSTRUTORA ALVORADA LTDA"},
        {"construtora", "SERTÃO ENGENHARIA E CONSTRUÇÕES LTDA"},
        {"transporte", "TRANSPORTES ESCOLARES SANTA RITA LTDA"},
        {"publicidade", "JORNAL OFICIAL E PUBLICIDADE LTDA"},
        {"eventos", "PRODUÇÕES E EVENTOS PÉ DE SERRA LTDA"},
        {"restaurante", "RESTAURANTE E LANCHONETE CENTRAL LTDA"},
        {"moveis", "MÓVEIS E ELETRODOMÉSTICOS CENTRO LTDA"},
        {"informatica", "INFOTEC COMÉRCIO DE COMPUTADORES LTDA"},
        {"equipmedico", "HOSPITALAR EQUIPAMENTOS MÉDICOS LTDA"},
        {"veiculos", "AUTOMÓVEIS E UTILITÁRIOS NORDESTE S/A"},
        {"apae", "ASSOCIAÇÃO DE PAIS E AMIGOS DOS EXCEPCIONAIS DE LAGOA SERENA"},
        {"consorcio", "CONSÓRCIO INTERMUNICIPAL DE SAÚDE DO ALTO SERTÃO"},
        {"limpezaurbana", "COLETA E LIMPEZA URBANA SERTÃO LTDA"},
        {"sindicato", "SINDICATO DOS SERVIDORES PÚBLICOS MUNICIPAIS DE LAGOA SERENA"},
    };
    for (const Row& r : firms)
        addFornecedor(demo, QString::fromLatin1(r.role), u8(r.name), newCnpj(random), false);
    // Deliberate fault: a restaurant registered without CPF or CNPJ (and used in March).
    addFornecedor(demo, QStringLiteral("restaurante"), u8("BAR E RESTAURANTE SABOR DA SERRA"), QString(),
                  false);
}

void addPeople(Demo& demo, Random& random) {
    struct Row {
        const char* role;
        int count;
    };
    static const Row people[] = {{"juridico", 2}, {"locador", 3},   {"servidor", 6},
                                 {"carente", 10}, {"prestador", 6}, {"indenizacao", 2}};
    for (const Row& r : people)
        for (int i = 0; i < r.count; ++i) {
            const QString name = personName(random);
            addFornecedor(demo, QString::fromLatin1(r.role), name, newCpf(random), true);
        }
}

void addLicitacoes(Demo& demo, Random& random) {
    struct Row {
        const char* modality;
        bool carona;
        const char* procedure;
        const char* role;
        int entidade;
        int month;
        int day;
        const char* object;
    };
    static const Row rows[] = {
        {"PE01", false, "1", "combustivel", 1, 1, 18, "AQUISIÇÃO DE COMBUSTÍVEIS PARA A FROTA MUNICIPAL"},
        {"PP01", false, "2", "alimentos", 1, 2, 5,
         "AQUISIÇÃO DE GÊNEROS ALIMENTÍCIOS PARA A ALIMENTAÇÃO ESCOLAR"},
        {"PP01", false, "3", "expediente", 1, 1, 22, "AQUISIÇÃO DE MATERIAL DE EXPEDIENTE"},
        {"PP01", false, "4", "limpeza", 1, 2, 12, "AQUISIÇÃO DE MATERIAL DE LIMPEZA E HIGIENIZAÇÃO"},
        {"PP01", false, "5", "transporte", 1, 2, 1, "CONTRATAÇÃO DE TRANSPORTE ESCOLAR"},
        {"PP01", false, "1", "farmacia", 3, 1, 25, "AQUISIÇÃO DE MEDICAMENTOS DA FARMÁCIA BÁSICA"},
        {"PP01", false, "2", "hospitalar", 3, 2, 20, "AQUISIÇÃO DE MATERIAL MÉDICO-HOSPITALAR"},
        {"CON4", false, "12019", "construtora", 1, 2, 28, "PAVIMENTAÇÃO EM PARALELEPÍPEDOS DE VIAS URBANAS"},
        {"TOM3", false, "2", "construtora", 1, 3, 14, "REFORMA E AMPLIAÇÃO DE ESCOLAS DA REDE MUNICIPAL"},
        {"CCO2", false, "1", "oficina", 1, 1, 30, "SERVIÇOS DE MANUTENÇÃO DE VEÍCULOS"},
        {"IN01", false, "1", "software", 1, 1, 8, "LICENÇA DE USO DE SISTEMAS DE GESTÃO PÚBLICA"},
        {"IN01", false, "2", "contabil", 1, 1, 8, "ASSESSORIA CONTÁBIL E FINANCEIRA"},
        {"DI01", false, "5", "eletrico", 1, 3, 20,
         "AQUISIÇÃO DE MATERIAL ELÉTRICO PARA A ILUMINAÇÃO PÚBLICA"},
        {"PE01", true, "7", "informatica", 1, 3, 25,
         "ADESÃO À ATA DE REGISTRO DE PREÇOS - EQUIPAMENTOS DE INFORMÁTICA"},
        {"DI02", false, "3", "telecom", 1, 1, 10, "SERVIÇOS DE TELEFONIA E INTERNET"},
        {"CON4", false, "3", "construtora", 3, 4, 10, "CONSTRUÇÃO DE UNIDADE BÁSICA DE SAÚDE"},
        {"PP01", false, "4", "veiculos", 3, 4, 2, "AQUISIÇÃO DE AMBULÂNCIA TIPO A"},
        {"CCO2", false, "6", "pecas", 1, 2, 15, "AQUISIÇÃO DE PEÇAS PARA VEÍCULOS"},
        {"DI01", false, "8", "eventos", 1, 5, 20, "ESTRUTURA E ATRAÇÕES DAS FESTIVIDADES JUNINAS"},
    };
    int n = 0;
    for (const Row& r : rows) {
        Licitacao b;
        b.number = ++n;
        b.modality = QString::fromLatin1(r.modality);
        b.carona = r.carona;
        b.procedure = QString::fromLatin1(r.procedure);
        b.registerNumber = 100 + n;
        b.registerKind = QStringLiteral("01");
        b.process = QStringLiteral("%1/%2").arg(10 + n * 3, 3, 10, QLatin1Char('0')).arg(demo.year);
        b.object = u8(r.object);
        b.ratified = demo.day(r.month, r.day);
        b.entidade = r.entidade;
        const int nth = (QLatin1String(r.role) == QLatin1String("construtora") && r.entidade == 3) ? 1 : 0;
        b.winner = demo.fornecedorByRole(QString::fromLatin1(r.role), nth);
        b.bidders.push_back(b.winner);
        // One or two losing bidders from the firms.
        const int losers = random.between(1, 2);
        for (int i = 0; i < losers; ++i) {
            const int other = random.between(3, 30);
            if (other != b.winner && demo.fornecedores[static_cast<std::size_t>(other)].document.size() == 14)
                b.bidders.push_back(other);
        }
        demo.licitacoes.push_back(b);
    }
}

// Deliberate faults: three firms lost the town hall's works bidding ratified in March, registered
// by hand in the suppliers' table: one without a name, one whose CPF was typed without
// punctuation, one whose CNPJ lacks a digit. Fixed documents: the seeded draws stay as they were.
void addLosingBidders(Demo& demo) {
    struct Row {
        const char* name;
        const char* document;  // digits, for the check digits
        bool person;
        const char* typed;  // INSMF as typed, when not the formatted document
    };
    static const Row rows[] = {
        {"", "41726038000123", false, ""},
        {"JOSÉ CARLOS BEZERRA DE MEDEIROS", "30571826407", true, "30571826407"},
        {"CONSTRUTORA PEDRA LAVRADA LTDA", "26395147000111", false, "26.395.147/0001-1"},
    };
    for (Licitacao& b : demo.licitacoes)
        if (b.entidade == 1 && b.modality == QLatin1String("TOM3") && b.ratified.month() == 3)
            for (const Row& r : rows) {
                addFornecedor(demo, QStringLiteral("licitante"), u8(r.name), QString::fromLatin1(r.document),
                              r.person);
                demo.fornecedores.back().typed = QString::fromLatin1(r.typed);
                b.bidders.push_back(static_cast<int>(demo.fornecedores.size()) - 1);
            }
}

void addObras(Demo& demo) {
    struct Row {
        const char* court;
        const char* number;
        const char* name;
    };
    static const Row rows[] = {
        {"19000731", "001/%1",
         "PAVIMENTAÇÃO EM PARALELEPÍPEDOS DAS RUAS PROJETADAS DO BAIRRO ALTO DO CRUZEIRO"},
        {"19000732", "002/%1", "REFORMA E AMPLIAÇÃO DA ESCOLA MUNICIPAL PROFESSORA ANA NERI"},
        {"19000733", "003/%1", "CONSTRUÇÃO DA UNIDADE BÁSICA DE SAÚDE DO SÍTIO PEDRA BRANCA"},
        {"19000734", "004/%1", "RECUPERAÇÃO DA PAVIMENTAÇÃO DA AVENIDA CENTRAL"},
        {"19000735", "005/%1", "INSTALAÇÕES ELÉTRICAS DO MERCADO PÚBLICO MUNICIPAL"},
    };
    int n = 0;
    for (const Row& r : rows)
        demo.obras.push_back(
            {++n, QString::fromLatin1(r.court), QString::fromLatin1(r.number).arg(demo.year), u8(r.name)});
}

void addOrdenadores(Demo& demo, Random& random) {
    const QDate first = demo.first();
    const QDate last = demo.last();
    const Unidade& cabinet = demo.unidade(QStringLiteral("20101"));
    demo.ordenadores.push_back({cabinet.headCpf, demo.mayor, 1, first, last});
    const Unidade& chamber = demo.unidade(QStringLiteral("10101"));
    demo.ordenadores.push_back({chamber.headCpf, chamber.head, 2, first, last});
    // The health fund changed its secretary at the end of February: two terms in the year.
    const QString formerName = personName(random);
    const QString formerCpf = newCpf(random);
    demo.ordenadores.push_back({formerCpf, formerName, 3, first, QDate(demo.year, 3, 1).addDays(-1)});
    const Unidade& health = demo.unidade(QStringLiteral("20501"));
    demo.ordenadores.push_back({health.headCpf, health.head, 3, QDate(demo.year, 3, 1), last});
}

void addCodigosFolha(Demo& demo) {
    struct Row {
        const char* code;
        const char* name;
        int month;
    };
    static const Row rows[] = {
        {"1", "FOLHA DOS SERVIDORES EFETIVOS", 1},
        {"2", "FOLHA DOS SERVIDORES COMISSIONADOS", 1},
        {"3", "FOLHA DOS CONTRATADOS POR EXCEPCIONAL INTERESSE PÚBLICO", 1},
        {"4", "FOLHA DOS AGENTES POLÍTICOS", 1},
        {"5", "FOLHA DO MAGISTÉRIO - FUNDEB 60%", 1},
        {"6", "FOLHA DOS AGENTES COMUNITÁRIOS DE SAÚDE", 3},
    };
    for (const Row& r : rows)
        demo.codigosFolha.push_back(
            {QString::fromLatin1(r.code), u8(r.name), demo.day(r.month, r.month == 1 ? 2 : 11)});
}

}  // namespace

void planParties(Demo& demo, Random& random) {
    addFirms(demo, random);
    addPeople(demo, random);
    addLicitacoes(demo, random);
    addLosingBidders(demo);
    addObras(demo);
    addOrdenadores(demo, random);
    addCodigosFolha(demo);
}

}  // namespace tcepb::demo::gen
