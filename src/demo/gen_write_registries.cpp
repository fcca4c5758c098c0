// Writes the registries: client, entities, budget structure, name tables, categories, links,
// charts of the suite, suppliers, biddings, works, authorisers and payroll codes.
#include <set>

#include "demo/gen_catalog.h"
#include "demo/gen_documents.h"
#include "demo/gen_sink.h"
#include "demo/gen_steps.h"

namespace tcepb::demo::gen {
namespace {

void writeClient(const Demo& demo, Sink& sink) {
    // Writes the single CADCLI row from entity 1 and the year, one TABEMPRESA row per entity, two
    // fixed CONTAS settings and the single PARAMORC row holding the budget law.
    const Entidade& hall = demo.entidade(1);
    // MEXER holds the year as text, the address joins street and district with " - ", and EMPRESA
    // is the hall's own id.
    sink.table(QStringLiteral("CADCLI"),
               {QStringLiteral("REGISTRO"), QStringLiteral("MEXER"), QStringLiteral("CLNT1"),
                QStringLiteral("EST"), QStringLiteral("ENDERE"), QStringLiteral("CGC"),
                QStringLiteral("EMPRESA"), QStringLiteral("FORMATO_EMP"), QStringLiteral("PCASP"),
                QStringLiteral("BLOQBANCO"), QStringLiteral("CID"), QStringLiteral("PREN"),
                QStringLiteral("PRE")})
        .insert({1, QString::number(demo.year), hall.name, QStringLiteral("PB"),
                 hall.address + QStringLiteral(" - ") + hall.district, formatCnpj(hall.cnpj), hall.id,
                 QStringLiteral("P"), QStringLiteral("S"), QStringLiteral("N"), demo.cityName, demo.mayor,
                 QStringLiteral("PREFEITA MUNICIPAL")});
    // Every entity gets a row here, the hall included, with both lock dates passed through date().
    Table e = sink.table(QStringLiteral("TABEMPRESA"),
                         {QStringLiteral("EMPRESA"), QStringLiteral("NOME"), QStringLiteral("CODAUDESP"),
                          QStringLiteral("TIPO"), QStringLiteral("ENDERECO"), QStringLiteral("BAIRRO"),
                          QStringLiteral("TRAVA"), QStringLiteral("TRAVADIARIO")});
    for (const Entidade& x : demo.entidades)
        e.insert({x.id, x.name, x.ug, x.kind, x.address, x.district, date(x.locked), date(x.lockedDaily)});
    Table cfg = sink.table(QStringLiteral("CONFIG_ZELT"),
                           {QStringLiteral("MODULO"), QStringLiteral("PARAMETRO"), QStringLiteral("VALOR")});
    cfg.insert({QStringLiteral("CONTAS"), QStringLiteral("RECEITA_DETALHE"), QStringLiteral("S")});
    cfg.insert({QStringLiteral("CONTAS"), QStringLiteral("CTA_PAG_DESCO"), QStringLiteral("S")});
    sink.table(QStringLiteral("PARAMORC"), {QStringLiteral("REGISTRO"), QStringLiteral("LEI")})
        .insert({1, demo.leiOrcamento});
}

// Writes powers, organs and units, then programmes and actions with their function and subfunction
// pairs.
void writeStructure(const Demo& demo, Sink& sink) {
    // The two powers are fixed; each unit's PODER column comes from u.power().
    Table poder = sink.table(QStringLiteral("TABPODER"), {QStringLiteral("PODER"), QStringLiteral("NOME")});
    poder.insert({QStringLiteral("1"), QStringLiteral("PODER LEGISLATIVO")});
    poder.insert({QStringLiteral("2"), QStringLiteral("PODER EXECUTIVO")});
    Table orgao = sink.table(QStringLiteral("TABORGAO"),
                             {QStringLiteral("PODER"), QStringLiteral("ORGAO"), QStringLiteral("NOME")});
    // An organ is written once, under the name of the first unit that reaches it; later units with
    // the same power and organ add nothing, because set::insert reports the pair as already
    // present.
    std::set<QString> organs;
    for (const Unidade& u : demo.unidades)
        if (organs.insert(u.power() + u.organ()).second) orgao.insert({u.power(), u.organ(), u.name});
    Table unidade =
        sink.table(QStringLiteral("TABUNIDADE"),
                   {QStringLiteral("CODLO"), QStringLiteral("NOME"), QStringLiteral("CODAUDESP"),
                    QStringLiteral("CODTCE"), QStringLiteral("SAGRES_NOME"), QStringLiteral("SAGRES_CPF"),
                    QStringLiteral("SAGRES_ATO"), QStringLiteral("PODER"), QStringLiteral("ORGAO"),
                    QStringLiteral("UNIDADE"), QStringLiteral("DT_INSERIR")});
    // CODAUDESP repeats codlo, and the power, organ and unit columns come from the unit's own
    // accessors.
    for (const Unidade& u : demo.unidades)
        unidade.insert({u.codlo, u.name, u.codlo, u.legalNature, u.head, text(u.headCpf), u.act, u.power(),
                        u.organ(), u.unidade(), u.registered});

    Table programa = sink.table(QStringLiteral("TABPROGRAMA"),
                                {QStringLiteral("PROGRAMA"), QStringLiteral("NOME"),
                                 QStringLiteral("OBJ_MILENIO"), QStringLiteral("DT_INSERIR")});
    Table ppa = sink.table(QStringLiteral("PPATABPROGRAMAS"),
                           {QStringLiteral("PROGRAMA"), QStringLiteral("OBJETIVOS")});
    for (const Programa& p : demo.programas) {
        // A goal of zero or less goes out null; the PPA table gets a row only for programmes whose
        // objectives are not empty.
        programa.insert({p.code, p.name, p.goal > 0 ? db::Value(p.goal) : db::Null{}, p.registered});
        if (!p.objectives.isEmpty()) ppa.insert({p.code, p.objectives});
    }
    Table projativ =
        sink.table(QStringLiteral("TABPROJATIV"),
                   {QStringLiteral("PROJATIV"), QStringLiteral("NOME"), QStringLiteral("TIPO"),
                    QStringLiteral("INDICADOR"), QStringLiteral("UNIDADE"), QStringLiteral("DT_INSERIR")});
    Table acao = sink.table(QStringLiteral("TABACAO"),
                            {QStringLiteral("PROJATIV"), QStringLiteral("ACAO"), QStringLiteral("NOME")});
    Table funcao = sink.table(QStringLiteral("TABFUNCAOSUBFUNCAO"),
                              {QStringLiteral("FUNCAO"), QStringLiteral("SUBFUNCAO")});
    std::set<QString> functions;
    // Every action becomes one project-activity row and one TABACAO row with the fixed action code
    // 0001; each distinct function and subfunction pair is written once, on first sight.
    for (const Acao& a : demo.acoes) {
        projativ.insert({a.code, a.name, a.type, a.product, a.measure, a.registered});
        acao.insert({a.code, QStringLiteral("0001"), a.name});
        if (functions.insert(a.function + a.subfunction).second) funcao.insert({a.function, a.subfunction});
    }
}

// Fills TABCATEC first from the fixed element catalogue, whose rows get an empty court code, and
// then from the demo's own categories.
void writeCategorias(const Demo& demo, Sink& sink) {
    Table t = sink.table(QStringLiteral("TABCATEC"),
                         {QStringLiteral("CATEC"), QStringLiteral("CATEGORIA"), QStringLiteral("GRUPO"),
                          QStringLiteral("MODALIDADE"), QStringLiteral("ELEMENTO"),
                          QStringLiteral("DESDOBRO"), QStringLiteral("NOME"), QStringLiteral("COD_TCE")});
    // Splits the code at the same offsets the DESPES writer uses and keeps at most 60 characters
    // of the name.
    auto row = [&](const QString& catec, const QString& name, const QString& court) {
        t.insert({catec, catec.mid(0, 1), catec.mid(2, 1), catec.mid(4, 2), catec.mid(7, 2), catec.mid(10, 2),
                  name.left(60), text(court)});
    };
    for (const CategoriaElemento& e : catalogoElementos()) row(e.catec, e.name, {});
    for (const Categoria& c : demo.categorias) row(c.catec, c.name, c.court);
}

// Writes the source and link tables: one fixed use code, two fixed source groups, then for each
// link a VINCODIGO and a FONCODIGO row, and each distinct link group once.
void writeVinculos(const Demo& demo, Sink& sink) {
    sink.table(QStringLiteral("FONINDUSO"), {QStringLiteral("FONINDUSO"), QStringLiteral("DESCRICAO")})
        .insert({QStringLiteral("00"), u8("RECURSOS NÃO DESTINADOS À CONTRAPARTIDA")});
    Table grupo =
        sink.table(QStringLiteral("FONGRUPO"), {QStringLiteral("FONGRUPO"), QStringLiteral("FONGRUPODESC")});
    grupo.insert({QStringLiteral("1"), u8("RECURSOS DO TESOURO - EXERCÍCIO CORRENTE")});
    grupo.insert({QStringLiteral("2"), u8("RECURSOS DE OUTRAS FONTES - EXERCÍCIO CORRENTE")});
    Table codigo = sink.table(
        QStringLiteral("FONCODIGO"),
        {QStringLiteral("FONGRUPO"), QStringLiteral("FONCODIGO"), QStringLiteral("FONCODIGODESC")});
    Table vg =
        sink.table(QStringLiteral("VINGRUPO"), {QStringLiteral("VINGRUPO"), QStringLiteral("VINGRUPONOME")});
    Table vc = sink.table(QStringLiteral("VINCODIGO"),
                          {QStringLiteral("VINGRUPO"), QStringLiteral("VINCODIGO"),
                           QStringLiteral("VINCODIGONOME"), QStringLiteral("VINCODIGO_TCE")});
    // Indexed by group number minus one: group "1" takes the first name and "6" the last, so every
    // group must parse to 1 through 6.
    static const char* const groupNames[] = {
        "RECURSOS ORDINÁRIOS", "EDUCAÇÃO",  "SAÚDE",
        "ASSISTÊNCIA SOCIAL",  "CONVÊNIOS", "CONTRIBUIÇÕES E OUTRAS TRANSFERÊNCIAS"};
    // Groups are named in the order first met; later links of the same group skip VINGRUPO.
    std::set<QString> groups;
    for (const Vinculo& l : demo.vinculos) {
        if (groups.insert(l.group).second) vg.insert({l.group, u8(groupNames[l.group.toInt() - 1])});
        vc.insert({l.group, l.code, l.name, l.court});
        // FONCODIGO gets one row per link with no deduplication, named after the link.
        codigo.insert({l.fonGroup, l.fonCode, l.name});
    }
    // A link that no record uses and that has no court code yet: the link editor lists it all the
    // same, marked.
    vc.insert(
        {QStringLiteral("006"), QStringLiteral("099"), u8("RECURSOS DE CONVÊNIOS A RECEBER"), db::Null{}});
}

// Builds the suite's chart as a map from ledger code to title, then writes it twice, identically,
// to CONPLA and CONPLA_ZELT, each row dated demo.first().
void writeCharts(const Demo& demo, Sink& sink) {
    // The suite's own chart, for the ledger accounts its entries and bank accounts name.
    std::map<QString, QString> contasBancarias;
    // emplace never overwrites, so when codes repeat the first title wins: bank accounts over
    // extra accounts, over expense fichas, over revenue fichas, over the two fixed asset accounts
    // added last.
    for (const ContaBancaria& a : demo.contasBancarias) contasBancarias.emplace(a.balco, a.title);
    for (const ContaExtra& x : demo.contasExtras) contasBancarias.emplace(x.balco, x.title);
    // Extra fichas are skipped; an expense ficha's title takes the first 9 characters of its
    // element, a revenue ficha's the first 4 of its court code.
    for (const Ficha& f : demo.fichas)
        if (!f.extra)
            contasBancarias.emplace(f.balco, QStringLiteral("DESPESA ORÇAMENTÁRIA ") + f.element.left(9));
    for (const FichaReceita& r : demo.fichasReceita)
        if (!r.extra)
            contasBancarias.emplace(r.balco, QStringLiteral("RECEITA ORÇAMENTÁRIA ") + r.court.left(4));
    contasBancarias.emplace(QStringLiteral("3311.02.0001"), u8("BENS MÓVEIS"));
    contasBancarias.emplace(QStringLiteral("3312.01.0001"), u8("BENS IMÓVEIS - OBRAS EM ANDAMENTO"));
    Table conpla = sink.table(QStringLiteral("CONPLA"), {QStringLiteral("BALCO"), QStringLiteral("TITCO"),
                                                         QStringLiteral("DT_INSERIR")});
    Table zelt = sink.table(QStringLiteral("CONPLA_ZELT"),
                            {QStringLiteral("BALCO"), QStringLiteral("TITCO"), QStringLiteral("DT_INSERIR")});
    // std::map iterates in ascending code order, so both tables receive one row per distinct code,
    // sorted by BALCO.
    for (const auto& [balco, title] : contasBancarias) {
        conpla.insert({balco, title, demo.first()});
        zelt.insert({balco, title, demo.first()});
    }
}

// Writes suppliers, biddings with their participants, works, authorisers, payroll codes, and one
// patrimony department and sector per entity.
void writeParties(const Demo& demo, Sink& sink) {
    Table desfor = sink.table(QStringLiteral("DESFOR"),
                              {QStringLiteral("CODIF"), QStringLiteral("INSMF"), QStringLiteral("NOME")});
    for (const Fornecedor& s : demo.fornecedores) desfor.insert({s.codif, text(s.insmf()), s.name});

    Table cadlic = sink.table(QStringLiteral("CADLIC"), {QStringLiteral("NUMLIC"), QStringLiteral("TIPO")});
    Table cadlicitacao =
        sink.table(QStringLiteral("CADLICITACAO"),
                   {QStringLiteral("NLICITACAO"), QStringLiteral("MODLIC"), QStringLiteral("CARONA"),
                    QStringLiteral("LICITACAO"), QStringLiteral("NUMLIC")});
    Table licit =
        sink.table(QStringLiteral("TCEPI_LICIT"), {QStringLiteral("EMPRESA"), QStringLiteral("NUMERO"),
                                                   QStringLiteral("MODALIDADE"), QStringLiteral("DATAHOMO")});
    Table participantes = sink.table(QStringLiteral("TCEPI_PARTICIPANTES"),
                                     {QStringLiteral("EMPRESA"), QStringLiteral("NUMERO"),
                                      QStringLiteral("MODALIDADE"), QStringLiteral("DOCUMENTO")});
    for (const Licitacao& b : demo.licitacoes) {
        cadlic.insert({b.registerNumber, b.registerKind});
        cadlicitacao.insert({b.number, b.modality, b.carona ? QStringLiteral("S") : QStringLiteral("N"),
                             b.procedure, b.registerNumber});
        // The court number joins procedure and ratification year: procedure 12 ratified in year N
        // becomes "12/N".
        const QString number = QStringLiteral("%1/%2").arg(b.procedure).arg(b.ratified.year());
        licit.insert({b.entidade, number, b.modality, b.ratified});
        // Participants are listed per bidding by supplier document; a bidder without a document is
        // skipped, and two bidders sharing one document yield a single row.
        std::set<QString> seen;
        for (int bidder : b.bidders) {
            const QString doc = demo.fornecedores[static_cast<std::size_t>(bidder)].insmf();
            if (!doc.isEmpty() && seen.insert(doc).second)
                participantes.insert({b.entidade, number, b.modality, doc});
        }
    }
    Table cadobra =
        sink.table(QStringLiteral("CADOBRA"),
                   {QStringLiteral("SEQUENCIAL"), QStringLiteral("NUMEROTCE"), QStringLiteral("NUMERO")});
    // Works are keyed by their sequence, the same value the DESPES writer puts in CODOBRA.
    for (const Obra& w : demo.obras) cadobra.insert({w.sequence, w.court, w.number});

    Table ordenador = sink.table(QStringLiteral("TCEPB_ORDENADOR"),
                                 {QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("UNIDADE"),
                                  QStringLiteral("DTPRESTACAO"), QStringLiteral("DTPRESTACAO_FIM")});
    // UNIDADE holds the authoriser's entity id as text.
    for (const Ordenador& a : demo.ordenadores)
        ordenador.insert({a.cpf, a.name, QString::number(a.entidade), a.from, a.to});
    Table folha =
        sink.table(QStringLiteral("TCEPB_TIPOFOLHA"),
                   {QStringLiteral("CODIGO"), QStringLiteral("DESCRICAO"), QStringLiteral("DATACAD")});
    for (const CodigoFolha& p : demo.codigosFolha) folha.insert({p.code, p.name, p.registered});

    Table dept = sink.table(QStringLiteral("PT_CADPATD"),
                            {QStringLiteral("CODIGO_DES"), QStringLiteral("EMPRESA_DES")});
    Table sector = sink.table(QStringLiteral("PT_CADPATS"),
                              {QStringLiteral("CODIGO_SET"), QStringLiteral("CODIGO_DES_SET")});
    // Department and sector both reuse the entity id as their code, and each sector points to the
    // department with the same id.
    for (const Entidade& e : demo.entidades) {
        dept.insert({e.id, e.id});
        sector.insert({e.id, e.id});
    }
}

}  // namespace

// Runs the registry writers in a fixed order; each one takes its values from demo alone.
void writeRegistries(const Demo& demo, Sink& sink) {
    writeClient(demo, sink);
    writeStructure(demo, sink);
    writeCategorias(demo, sink);
    writeVinculos(demo, sink);
    writeCharts(demo, sink);
    writeParties(demo, sink);
}

}  // namespace tcepb::demo::gen
