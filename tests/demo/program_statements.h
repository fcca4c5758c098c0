#pragma once
// The statements the program sends, taken from the code that builds them, with the sample values
// of March 2019, entity 1, court unit 201001: the session's, the export run's and its checks', the
// journal numbering's, the record unlock's, the registries' and mapping editors' (as they list
// them), the annexes', and the engine's free-resource filters over the journal. The files'
// queries come from their layouts (arquivosSagres()), which need a run's parameters and services.
// "?" marks a value bound when the statement runs; `params` holds sample values where given.
#include <QDate>
#include <QString>
#include <vector>

#include "export/gerararquivo_sql.h"
#include "export/layouts/diariofinanceiro.h"
#include "export/runparameters.h"
#include "mapping/pesqunidadeorc.h"
#include "mapping/relacionarcatec.h"
#include "mapping/relacionarfonte.h"
#include "mapping/relacionarprograma.h"
#include "mapping/sagreentidade.h"
#include "mapping/sagresunidade.h"
#include "mapping/um9.h"
#include "pcasp/pcaspuf.h"
#include "pcasp/recursolivre.h"
#include "pcasp/verificaconsistencia.h"
#include "registries/acerto.h"
#include "registries/agpoliticoordenador.h"
#include "registries/contacorrentepi.h"
#include "registries/destravar.h"
#include "registries/tipofolha.h"
#include "reports/anexodecretos.h"
#include "reports/anexosdiversos.h"
#include "session/db/connection.h"
#include "session/pesquisaempresa.h"
#include "session/tdm.h"

namespace tcepb::test {

struct ProgramStatement {
    QString description;
    QString sql;
    db::Params params;  // sample values of its "?", when given
};

// The run of March 2019 of entity 1 under court unit 201001.
inline RunParameters marchRun() {
    RunParameters p;
    p.year = QStringLiteral("2019");
    p.unit = QStringLiteral("201001");
    p.entity = QStringLiteral("1");
    p.entities = {1};
    p.firstDay = QDate(2019, 3, 1);
    p.lastDay = QDate(2019, 3, 31);
    return p;
}

// The runs each file's statements are built for: a monthly run of entities 1 and 3, a daily one
// (the 15th), a consolidated one, one of valid records only, one of the main entity, January.
struct RunVariant {
    const char* name;
    RunParameters parameters;
};
inline std::vector<RunVariant> runVariants() {
    RunParameters monthly = marchRun();
    monthly.entities = {1, 3};
    RunParameters daily = monthly;
    daily.daily = true;
    daily.firstDay = daily.lastDay = QDate(2019, 3, 15);
    RunParameters consolidated = monthly;
    consolidated.consolidated = true;
    RunParameters validOnly = monthly;
    validOnly.validOnly = true;
    RunParameters main = monthly;
    main.mainEntity = true;
    RunParameters january = monthly;
    january.firstDay = QDate(2019, 1, 1);
    january.lastDay = QDate(2019, 1, 31);
    return {{"mensal", monthly},           {"diario", daily},
            {"consolidado", consolidated}, {"validos", validOnly},
            {"entidade principal", main},  {"janeiro", january}};
}

// `accounting` is an accounting database: the annexes read the client's record when made.
inline std::vector<ProgramStatement> programStatements(db::Connection& accounting) {
    std::vector<ProgramStatement> out;
    const auto add = [&](const QString& description, const QString& sql, const db::Params& params = {}) {
        out.push_back({description, sql, params});
    };
    const auto addAll = [&](const QString& description, const QStringList& statements) {
        for (const QString& sql : statements) add(description, sql);
    };
    const RunParameters p = marchRun();
    const QString first = p.firstDaySql();
    const QString last = p.lastDaySql();

    // Session and shared lookups.
    add(QStringLiteral("client record with its main entity"), Tdm::kSqlCliente);
    add(QStringLiteral("shared entity list"), Tdm::kSqlEmpresa);
    // (The authoriser of a unit, Tdm::kSqlOrdenador, is bound by name and sent through the session:
    // its test runs it there.)
    add(QStringLiteral("entity lookup dialog list"), kSqlPesquisaEmpresa);
    for (const auto& [opcao, texto] :
         {std::pair{OpcaoPesquisaEntidade::Codigo, QStringLiteral("1")},
          std::pair{OpcaoPesquisaEntidade::ComecaCom, QStringLiteral("FUNDO;SAUDE")},
          std::pair{OpcaoPesquisaEntidade::Contem, QStringLiteral("SAUDE")}}) {
        const ConsultaEntidades c = ComandoPesquisaEntidades(opcao, texto);
        add(QStringLiteral("entity lookup by ") + texto, c.sql, c.params);
    }

    // The export run.
    using namespace sqlexportacao;
    add(QStringLiteral("run: numbering mode"), formatoEmpenho());
    add(QStringLiteral("run: entity typed in the dialog"), entidade(), {1});
    add(QStringLiteral("run: payment orders without split"), pagamentosSemRateio(first, last));
    add(QStringLiteral("run: budget units without court unit"), unidadesSemRelacionamento());
    for (const char* table : {"DESDIS", "DESCON", "CONPLA_ZELT"})
        add(QStringLiteral("run: January reset of ") + QLatin1String(table),
            reinicioJaneiro(QLatin1String(table), p.year));
    add(QStringLiteral("run: entity list of the court unit"), entidadesDaUnidade(), {201001});
    add(QStringLiteral("run: main-entity flag"), tipoEntidade(), {1});
    add(QStringLiteral("run: commitments of the last day marked as not sent"), empenhosNaoEnviados(last));
    add(QStringLiteral("run: liquidations of the last day marked as not sent"), liquidacoesNaoEnviadas(last));
    add(QStringLiteral("run: entity lock up to the last day"), travaEntidade(last), {1});

    // The journal's numbering.
    add(QStringLiteral("journal: clear the month's numbers"), sqldiario::limpaNumeracao(p));
    add(QStringLiteral("journal: entries to number"), sqldiario::lancamentosANumerar(p));
    add(QStringLiteral("journal: draw the month's numbers"), sqldiario::reservaNumeros());
    add(QStringLiteral("journal: current number"), sqldiario::numeroAtual());
    add(QStringLiteral("journal: write two numbers"), sqldiario::gravaNumeros(2));
    add(QStringLiteral("journal: histories"), sqldiario::historicos(p));

    // The check before a daily export: month and entity bound in the order each takes them.
    using namespace sqlverificacao;
    add(QStringLiteral("V001 committed total"), empenhadoMes(), {3, 1});
    add(QStringLiteral("V001 journal total"), diarioEmpenhado(), {3, 1});
    add(QStringLiteral("V002 realised revenue"), receitaMes(), {3, 1});
    add(QStringLiteral("V002 journal total"), diarioReceita(), {3, 1});
    add(QStringLiteral("V003 journal balance"), saldoDiario(), {1, 3});
    add(QStringLiteral("V004 payments paid from another source"), fontePagadora(), {3, 1});
    add(QStringLiteral("V006 bank balances"), saldosBanco(last), {1});
    add(QStringLiteral("V006 statement balances"), saldosExtrato(last), {1});
    add(QStringLiteral("V006 pending items"), pendencias(last), {1});

    // The record unlock of a day.
    addAll(QStringLiteral("record unlock"), TDM_Destravar::comandos(QStringLiteral("15.03.2019")));

    // The registries and the mapping editors, every statement as they run it.
    addAll(QStringLiteral("payroll grouping codes"), TDM_TipoFolha::instrucoes());
    addAll(QStringLiteral("authorisers"), Tdm_AgPoliticoOrdenador::instrucoes());
    addAll(QStringLiteral("current-account configuration"), TDM_ContaCorrentePI::instrucoes());
    addAll(QStringLiteral("data correction"), TDM_Acerto::instrucoes());
    addAll(QStringLiteral("revenue mapping"), TDM_UM9::instrucoes());
    addAll(QStringLiteral("entity mapping"), TDM_SagreEntidade::instrucoes());
    addAll(QStringLiteral("unit mapping"), TDM_SagresUnidade::instrucoes());
    addAll(QStringLiteral("category mapping"), TDM_RelacionarCATEC::instrucoes());
    addAll(QStringLiteral("link mapping"), TDM_RelacionarFonte::instrucoes());
    addAll(QStringLiteral("programme mapping"), TDM_RelacionarPrograma::instrucoes());

    // The annexes of March, of entity 1 and consolidated.
    for (const QString& entidade : {QStringLiteral("01"), QStringLiteral("00")}) {
        reports::AnexoParameters a;
        a.codEmp = entidade;
        a.mes = 3;
        a.dtIni = p.firstDay;
        a.dtFim = p.lastDay;
        const QString de = QStringLiteral(" of ") + entidade;
        const auto consulta = [&](const QString& nome, const reports::AnexoQuery& c) {
            add(nome + de, c.sql, c.params);
        };
        consulta(QStringLiteral("annex I"), reports::TdmAnexoEmpenhos(accounting, a).consulta());
        consulta(QStringLiteral("annex II"), reports::TdmAnexoRestos(accounting, a).consulta());
        consulta(QStringLiteral("annex III"), reports::TdmAnexoRestosFornecedor(accounting, a).consulta());
        consulta(QStringLiteral("annex IV"), reports::TdmAnexoBens(accounting, a).consulta());
        consulta(QStringLiteral("annex V"), reports::TdmAnexoQDD(accounting, a).consulta());
        consulta(QStringLiteral("annex VI"), reports::TdmAnexoExtra(accounting, a).consulta());
        consulta(QStringLiteral("annex VII"), reports::TdmAnexoExtraDetalhes(accounting, a).consulta());
        consulta(QStringLiteral("annex VIII decrees"),
                 reports::TdmAnexoDecretos(accounting, a).consultaDecretos());
    }
    using reports::TdmAnexoDecretos;
    for (const QString& sql : {TdmAnexoDecretos::sqlAlteracoes(), TdmAnexoDecretos::sqlPositivos(),
                               TdmAnexoDecretos::sqlReducoes(), TdmAnexoDecretos::sqlTotais()})
        add(QStringLiteral("annex VIII: rows of a decree"), sql, {12});
    add(QStringLiteral("annex VIII: type of the database's own entity"), TdmAnexoDecretos::sqlTipoEntidade());
    add(QStringLiteral("annex VIII: kind of credit of the first entry"), TdmAnexoDecretos::sqlEntrada(),
        {10});

    // The free-resource condition of every state over the journal.
    for (int i = 0; i < kQuantidadeUF; ++i) {
        const QString uf = SiglaUF(static_cast<TPCASPUF>(i));
        const QString filtro = FiltroRecursoLivre(uf, QStringLiteral("CONDIA_TCE"));
        if (!filtro.isEmpty())
            add(QStringLiteral("free resources of ") + uf,
                QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE WHERE ") + filtro);
    }
    return out;
}

}  // namespace tcepb::test
