// The structure of the demo municipality: client, entities, budget units, programmes, actions,
// application links and economic categories.
#include <stdexcept>

#include "demo/gen_calendar.h"
#include "demo/gen_catalog.h"
#include "demo/gen_documents.h"
#include "demo/gen_steps.h"

namespace tcepb::demo::gen {

QString Fornecedor::insmf() const {
    if (!typed.isEmpty()) return typed;
    if (document.isEmpty()) return {};
    return person ? formatCpf(document) : formatCnpj(document);
}

const Entidade& Demo::entidade(int id) const {
    for (const Entidade& e : entidades)
        if (e.id == id) return e;
    throw std::logic_error("demo: unknown entity");
}

const Unidade& Demo::unidade(const QString& codlo) const {
    for (const Unidade& u : unidades)
        if (u.codlo == codlo) return u;
    throw std::logic_error("demo: unknown unit " + codlo.toStdString());
}

int Demo::vinculoIndex(const QString& group, const QString& code) const {
    for (std::size_t i = 0; i < vinculos.size(); ++i)
        if (vinculos[i].group == group && vinculos[i].code == code) return static_cast<int>(i);
    throw std::logic_error("demo: unknown link " + group.toStdString() + "." + code.toStdString());
}

int Demo::categoriaIndex(const QString& catec) const {
    for (std::size_t i = 0; i < categorias.size(); ++i)
        if (categorias[i].catec == catec) return static_cast<int>(i);
    throw std::logic_error("demo: unknown category " + catec.toStdString());
}

const Acao& Demo::acao(const QString& code) const {
    for (const Acao& a : acoes)
        if (a.code == code) return a;
    throw std::logic_error("demo: unknown action " + code.toStdString());
}

int Demo::fornecedorByRole(const QString& role, int nth) const {
    std::vector<int> found;
    for (std::size_t i = 0; i < fornecedores.size(); ++i)
        if (fornecedores[i].role == role) found.push_back(static_cast<int>(i));
    if (found.empty()) throw std::logic_error("demo: no supplier for " + role.toStdString());
    return found[static_cast<std::size_t>(nth) % found.size()];
}

QDate Demo::day(int month, int d) const {
    return workingDay(year, month, d);
}

namespace {

void addEntidades(Demo& demo, Random& random) {
    const QDate lastYearEnd(demo.year - 1, 12, 31);
    demo.cityName = u8("LAGOA SERENA");
    demo.mayor = u8("MARIA DAS GRAÇAS FERREIRA LIMA");
    Entidade hall{1,
                  u8("PREFEITURA MUNICIPAL DE LAGOA SERENA"),
                  201001,
                  1,
                  newCnpj(random, QStringLiteral("08")),
                  u8("RUA PRESIDENTE JOÃO PESSOA, 120"),
                  u8("CENTRO"),
                  QStringLiteral("20301"),
                  lastYearEnd,
                  QDate(demo.year, 1, 18)};
    Entidade chamber{2,
                     u8("CÂMARA MUNICIPAL DE LAGOA SERENA"),
                     101001,
                     2,
                     newCnpj(random, QStringLiteral("09")),
                     u8("PRAÇA DA MATRIZ, 45"),
                     u8("CENTRO"),
                     QStringLiteral("10101"),
                     QDate(),
                     QDate(demo.year, 1, 31)};
    Entidade fund{3,
                  u8("FUNDO MUNICIPAL DE SAÚDE DE LAGOA SERENA"),
                  201001,
                  3,
                  newCnpj(random, QStringLiteral("11")),
                  u8("RUA DR. SEVERINO BEZERRA, 310"),
                  u8("ALTO DO CRUZEIRO"),
                  QStringLiteral("20501"),
                  lastYearEnd,
                  QDate()};
    // The entity mapping puts back each lock with its own date: the town hall has both locks at
    // different dates, the chamber the daily lock only, the fund the monthly lock only.
    demo.entidades = {hall, chamber, fund};
}

void addUnidades(Demo& demo, Random& random) {
    struct Row {
        const char* codlo;
        const char* name;
        int entidade;
        const char* nature;
        const char* act;
    };
    static const Row rows[] = {
        {"10101", "CÂMARA MUNICIPAL DE LAGOA SERENA", 2, "1 Câmara Municipal", "4 Outros"},
        {"20101", "GABINETE DO PREFEITO", 1, "2 Prefeitura Municipal/Secretarias", "1 Lei"},
        {"20201", "SECRETARIA MUNICIPAL DE ADMINISTRAÇÃO", 1, "2 Prefeitura Municipal/Secretarias",
         "2 Decreto"},
        {"20301", "SECRETARIA MUNICIPAL DE FINANÇAS", 1, "2 Prefeitura Municipal/Secretarias", "2 Decreto"},
        {"20401", "SECRETARIA MUNICIPAL DE EDUCAÇÃO", 1, "2 Prefeitura Municipal/Secretarias", "2 Decreto"},
        {"20501", "FUNDO MUNICIPAL DE SAÚDE", 3, "6 Fundos", "2 Decreto"},
        {"20601", "SECRETARIA MUNICIPAL DE AÇÃO SOCIAL", 1, "2 Prefeitura Municipal/Secretarias",
         "2 Decreto"},
        {"20602", "FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL", 1, "6 Fundos", "3 Portaria"},
        {"20701", "SECRETARIA MUNICIPAL DE INFRAESTRUTURA E SERVIÇOS URBANOS", 1,
         "2 Prefeitura Municipal/Secretarias", "2 Decreto"},
        {"20801", "SECRETARIA MUNICIPAL DE AGRICULTURA E MEIO AMBIENTE", 1,
         "2 Prefeitura Municipal/Secretarias", "2 Decreto"},
    };
    for (const Row& r : rows) {
        Unidade u;
        u.codlo = QString::fromLatin1(r.codlo);
        u.name = u8(r.name);
        u.entidade = r.entidade;
        u.legalNature = u8(r.nature);
        u.act = u8(r.act);
        u.head = u.codlo == QLatin1String("20101") ? demo.mayor : personName(random);
        u.headCpf = newCpf(random);
        u.registered = demo.first();
        demo.unidades.push_back(u);
    }
    // Deliberate fault: the agriculture unit was registered in March without its head's CPF, so
    // the March budget-unit file reports it.
    Unidade& faulty = demo.unidades.back();
    faulty.headCpf.clear();
    faulty.registered = QDate(demo.year, 3, 1);
}

void addProgramas(Demo& demo) {
    struct Row {
        const char* code;
        const char* name;
        int goal;
        const char* objectives;
        int month;
    };
    static const Row rows[] = {
        {"0001", "PROCESSO LEGISLATIVO", 9,
         "Garantir o funcionamento do Poder Legislativo municipal, a elaboração das leis e a fiscalização "
         "dos "
         "atos do Poder Executivo.",
         1},
        {"0002", "GESTÃO ADMINISTRATIVA E GOVERNANÇA", 9,
         "Manter os serviços administrativos da Prefeitura, a gestão de pessoas, o patrimônio e as compras "
         "públicas, com transparência e eficiência.",
         1},
        {"0003", "GESTÃO FISCAL E TRIBUTÁRIA", 8,
         "Modernizar a administração tributária, ampliar a arrecadação própria e manter o equilíbrio das "
         "contas públicas.",
         1},
        {"0004", "EDUCAÇÃO BÁSICA DE QUALIDADE", 2,
         "Assegurar o acesso e a permanência dos alunos na educação infantil e no ensino fundamental.\r\n"
         "Valorizar os profissionais do magistério, garantir alimentação e transporte escolar e melhorar a "
         "infraestrutura das escolas da rede municipal.",
         1},
        {"0005", "ATENÇÃO BÁSICA À SAÚDE", 4,
         "Ampliar a cobertura da Estratégia Saúde da Família, reduzir a mortalidade infantil e garantir a "
         "assistência farmacêutica básica à população.",
         1},
        {"0006", "ATENÇÃO DE MÉDIA E ALTA COMPLEXIDADE", 6,
         "Garantir o acesso da população aos procedimentos especializados, exames e internações, inclusive "
         "por "
         "meio do consórcio intermunicipal de saúde.",
         1},
        {"0007", "PROTEÇÃO SOCIAL BÁSICA", 1,
         "Atender as famílias em situação de vulnerabilidade social por meio do CRAS, dos benefícios "
         "eventuais e "
         "das parcerias com entidades sociais.",
         1},
        {"0008", "INFRAESTRUTURA E SERVIÇOS URBANOS", 7,
         "Pavimentar vias, manter a limpeza urbana e a iluminação pública e conservar os prédios públicos.",
         1},
        {"0009", "DESENVOLVIMENTO RURAL SUSTENTÁVEL", 8,
         "Apoiar o agricultor familiar com assistência técnica, distribuição de sementes e convivência com o "
         "semiárido.",
         1},
        {"0010", "ENCARGOS ESPECIAIS", 9, "", 1},
        {"0011", "SAÚDE MAIS PERTO", 5,
         "Melhorar o transporte sanitário dos pacientes da zona rural até as unidades de referência.", 3},
        // Deliberate fault: registered in March without its Millennium goal, so the March
        // programme file reports it.
        {"0012", "CIDADE DIGITAL", 0,
         "Levar internet gratuita às praças e aos prédios públicos e oferecer os serviços da Prefeitura "
         "pela internet.",
         3},
    };
    for (const Row& r : rows)
        demo.programas.push_back({QString::fromLatin1(r.code), u8(r.name), u8(r.objectives), r.goal,
                                  QDate(demo.year, r.month, 1)});
}

void addAcoes(Demo& demo) {
    struct Row {
        const char* code;
        const char* name;
        const char* type;
        const char* product;
        const char* measure;
        const char* programa;
        const char* function;
        const char* subfunction;
        int month;
    };
    static const Row rows[] = {
        {"2001", "MANUTENÇÃO DAS ATIVIDADES DA CÂMARA MUNICIPAL", "2", "SESSÕES REALIZADAS", "UNIDADE",
         "0001", "01", "031", 1},
        {"2002", "MANUTENÇÃO DO GABINETE DO PREFEITO", "2", "GABINETE MANTIDO", "UNIDADE", "0002", "04",
         "122", 1},
        {"2003", "MANUTENÇÃO DA SECRETARIA DE ADMINISTRAÇÃO", "2", "SECRETARIA MANTIDA", "UNIDADE", "0002",
         "04", "122", 1},
        {"2004", "MANUTENÇÃO DA SECRETARIA DE FINANÇAS", "2", "SECRETARIA MANTIDA", "UNIDADE", "0003", "04",
         "123", 1},
        {"2005", "MANUTENÇÃO DO ENSINO FUNDAMENTAL", "2", "ALUNOS ATENDIDOS", "ALUNO", "0004", "12", "361",
         1},
        {"2006", "REMUNERAÇÃO DOS PROFISSIONAIS DO MAGISTÉRIO - FUNDEB 60%", "2", "PROFESSORES REMUNERADOS",
         "PROFESSOR", "0004", "12", "361", 1},
        {"2007", "MANUTENÇÃO DAS ATIVIDADES DO FUNDEB 40%", "2", "ESCOLAS MANTIDAS", "UNIDADE", "0004", "12",
         "361", 1},
        {"2008", "ALIMENTAÇÃO ESCOLAR", "2", "REFEIÇÕES SERVIDAS", "REFEIÇÃO", "0004", "12", "306", 1},
        {"2009", "TRANSPORTE ESCOLAR", "2", "ALUNOS TRANSPORTADOS", "ALUNO", "0004", "12", "361", 1},
        {"2010", "MANUTENÇÃO DA ATENÇÃO BÁSICA", "2", "FAMÍLIAS ACOMPANHADAS", "FAMÍLIA", "0005", "10", "301",
         1},
        {"2011", "MANUTENÇÃO DA MÉDIA E ALTA COMPLEXIDADE", "2", "PROCEDIMENTOS REALIZADOS", "PROCEDIMENTO",
         "0006", "10", "302", 1},
        {"2012", "ASSISTÊNCIA FARMACÊUTICA BÁSICA", "2", "MEDICAMENTOS DISPENSADOS", "UNIDADE", "0005", "10",
         "303", 1},
        {"2013", "MANUTENÇÃO DA SECRETARIA DE AÇÃO SOCIAL", "2", "FAMÍLIAS ATENDIDAS", "FAMÍLIA", "0007",
         "08", "244", 1},
        {"2014", "MANUTENÇÃO DO FUNDO MUNICIPAL DE ASSISTÊNCIA SOCIAL", "2", "FAMÍLIAS ATENDIDAS", "FAMÍLIA",
         "0007", "08", "244", 1},
        {"2015", "MANUTENÇÃO DA SECRETARIA DE INFRAESTRUTURA", "2", "SERVIÇOS EXECUTADOS", "UNIDADE", "0008",
         "15", "452", 1},
        {"2016", "MANUTENÇÃO DA ILUMINAÇÃO PÚBLICA", "2", "PONTOS DE LUZ MANTIDOS", "UNIDADE", "0008", "25",
         "752", 1},
        {"2017", "MANUTENÇÃO DA SECRETARIA DE AGRICULTURA", "2", "AGRICULTORES ATENDIDOS", "PESSOA", "0009",
         "20", "606", 1},
        {"1001", "REFORMA E AMPLIAÇÃO DE ESCOLAS DA REDE MUNICIPAL", "1", "ESCOLAS REFORMADAS", "UNIDADE",
         "0004", "12", "361", 1},
        {"1002", "PAVIMENTAÇÃO DE VIAS URBANAS", "1", "VIAS PAVIMENTADAS", "M2", "0008", "15", "451", 1},
        {"1003", "CONSTRUÇÃO DE UNIDADE BÁSICA DE SAÚDE", "1", "UNIDADE CONSTRUÍDA", "UNIDADE", "0005", "10",
         "301", 1},
        {"1004", "AQUISIÇÃO DE AMBULÂNCIA", "1", "VEÍCULO ADQUIRIDO", "UNIDADE", "0011", "10", "302", 3},
        {"0001", "AMORTIZAÇÃO DE PARCELAMENTO PREVIDENCIÁRIO", "3", "PARCELAS PAGAS", "PARCELA", "0010", "28",
         "843", 1},
        {"0002", "CONTRIBUIÇÃO AO CONSÓRCIO INTERMUNICIPAL DE SAÚDE", "4", "CONTRIBUIÇÕES PAGAS", "PARCELA",
         "0006", "10", "302", 1},
    };
    for (const Row& r : rows)
        demo.acoes.push_back({QString::fromLatin1(r.code), u8(r.name), QString::fromLatin1(r.type),
                              u8(r.product), u8(r.measure), QString::fromLatin1(r.programa),
                              QString::fromLatin1(r.function), QString::fromLatin1(r.subfunction),
                              QDate(demo.year, r.month, 1)});
}

void addVinculos(Demo& demo) {
    struct Row {
        const char* group;
        const char* code;
        const char* name;
        const char* court;
        const char* fonGroup;
        const char* fonCode;
    };
    static const Row rows[] = {
        {"001", "001", "RECURSOS ORDINÁRIOS", "00", "1", "001"},
        {"002", "001", "RECEITAS DE IMPOSTOS E TRANSFERÊNCIAS - EDUCAÇÃO (MDE)", "01", "1", "101"},
        {"002", "002", "FUNDEB - REMUNERAÇÃO DO MAGISTÉRIO (60%)", "18", "1", "118"},
        {"002", "003", "FUNDEB - OUTRAS DESPESAS (40%)", "19", "1", "119"},
        {"002", "004", "TRANSFERÊNCIAS DO FNDE (PNAE, PNATE, SALÁRIO-EDUCAÇÃO)", "15", "2", "215"},
        {"003", "001", "RECEITAS DE IMPOSTOS E TRANSFERÊNCIAS - SAÚDE (ASPS)", "02", "1", "102"},
        {"003", "002", "TRANSFERÊNCIAS FUNDO A FUNDO DO SUS", "14", "2", "214"},
        {"004", "001", "TRANSFERÊNCIAS DO FNAS", "29", "2", "229"},
        {"005", "001", "CONVÊNIOS FEDERAIS - SAÚDE", "51", "2", "251"},
        {"005", "002", "CONVÊNIOS FEDERAIS - OUTROS", "52", "2", "252"},
        {"006", "001", "CONTRIBUIÇÃO PARA O CUSTEIO DA ILUMINAÇÃO PÚBLICA", "17", "1", "117"},
        {"006", "002", "COTA-PARTE DA CIDE", "16", "2", "216"},
    };
    for (const Row& r : rows)
        demo.vinculos.push_back({QString::fromLatin1(r.group), QString::fromLatin1(r.code), u8(r.name),
                                 QString::fromLatin1(r.court), QString::fromLatin1(r.fonGroup),
                                 QString::fromLatin1(r.fonCode)});
}

}  // namespace

void planStructure(Demo& demo, Random& random) {
    addEntidades(demo, random);
    addUnidades(demo, random);
    addProgramas(demo);
    addAcoes(demo);
    addVinculos(demo);
    demo.categorias = catalogoCategorias();
    demo.leiOrcamento = QStringLiteral("498");
}

}  // namespace tcepb::demo::gen
