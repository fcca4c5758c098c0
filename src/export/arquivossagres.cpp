#include "export/arquivossagres.h"

#include <QtGlobal>

#include "common/funcoes.h"
#include "export/layouts/cadastros.h"
#include "export/layouts/contabancaria.h"
#include "export/layouts/diariofinanceiro.h"
#include "export/layouts/dotacao.h"
#include "export/layouts/empenhos.h"
#include "export/layouts/estornoempenho.h"
#include "export/layouts/estrutura.h"
#include "export/layouts/extraorcamentaria.h"
#include "export/layouts/lancamentocontabil.h"
#include "export/layouts/liquidacao.h"
#include "export/layouts/liquidacaorestos.h"
#include "export/layouts/pagamentos.h"
#include "export/layouts/pagamentosrestos.h"
#include "export/layouts/receitaorcamentaria.h"
#include "export/layouts/retencao.h"
#include "export/layouts/saldos.h"
#include "export/layouts/transferencias.h"

namespace tcepb {

QString LayoutServices::CodigoUG(const QString& entity) const {
    return codigoUG ? codigoUG(entity) : FormataCodigo(QString(), 6);
}

namespace {

struct Row {
    const char* caption;
    const char* file;
    bool daily;
    std::unique_ptr<Layout> (*factory)(const LayoutServices&);
};

// Captions as the dialog shows them (UTF-8 in this source).
constexpr Row kRows[kTotalArquivos] = {
    {"01. Unid. Orçamentária", "UnidadeOrcamentaria.txt", false, &UnidadeOrcamentariaLayout::create},
    {"02. Programas", "Programas.txt", false, &ProgramasLayout::create},
    {"03. Ações", "Acao.txt", false, &AcaoLayout::create},
    {"04. Dotação", "Dotacao.txt", false, &DotacaoLayout::create},
    {"05. Contas Bancárias", "CadastroContaBancaria.txt", false, &CadastroContaBancariaLayout::create},
    {"06. Relac. Fonte Pagadora", "RelacionamentoCCorrenteFontePagadora.txt", false,
     &RelacionamentoCCorrenteFontePagadoraLayout::create},
    {"07. Relac. Receita Extra", "RelacionamentoReceitaExtra.txt", false,
     &RelacionamentoExtraLayout::create<RelacionamentoExtraLayout::Tipo::Receita>},
    {"08. Relac. Despesa Extra", "RelacionamentoDespesaExtra.txt", false,
     &RelacionamentoExtraLayout::create<RelacionamentoExtraLayout::Tipo::Despesa>},
    {"09. Receita Prevista", "ReceitaPrevista.txt", false, &ReceitaPrevistaLayout::create},
    {"10. Atualiz. Orçamentária", "AtualizacaoOrcamentaria.txt", false,
     &AtualizacaoOrcamentariaLayout::create},
    {"11. Decretos", "DecretoseOficios.txt", false, &DecretoseOficiosLayout::create},
    {"12. Empenhos", "Empenhos.txt", true, &EmpenhosLayout::create},
    {"13. Estorno Empenho", "Estorno.txt", true, &EstornoLayout::create},
    {"14. Liquidação", "Liquidacao.txt", true, &LiquidacaoLayout::create},
    {"15. Estorno Liquidação", "EstornoLiquidacao.txt", true, &EstornoLiquidacaoLayout::create},
    {"16. Pagamento", "Pagamentos.txt", true, &PagamentosLayout::create},
    {"17. Estorno Pagamento", "EstornoPagamento.txt", true, &EstornoPagamentoLayout::create},
    {"18. Retenção", "Retencao.txt", true, &RetencaoLayout::create},
    {"19. Receita Orçamentária", "ReceitaOrcamentaria.txt", false, &ReceitaOrcamentariaLayout::create},
    {"20. Receita Extra", "ReceitaExtra.txt", false,
     &MovimentoExtraLayout::create<MovimentoExtraLayout::Tipo::Receita>},
    {"21. Despesa Extra", "DespesaExtra.txt", false,
     &MovimentoExtraLayout::create<MovimentoExtraLayout::Tipo::Despesa>},
    {"22. Transf. Recebida", "TransfRecebida.txt", false,
     &TransferenciaLayout::create<TransferenciaLayout::Sentido::Recebida>},
    {"23. Transf. Concedida", "TransfConcedida.txt", false,
     &TransferenciaLayout::create<TransferenciaLayout::Sentido::Concedida>},
    {"24. Cancelamento Restos", "CancelamentoRestos.txt", false, &CancelamentoRestosLayout::create},
    {"25. Pagamento Restos", "PagamentosRestos.txt", false, &PagamentosRestosLayout::create},
    {"26. Estorno Pag. Restos", "EstornoPagamentoRestos.txt", false, &EstornoPagamentoRestosLayout::create},
    {"27. Retenção Restos", "RetencaoRestos.txt", false, &RetencaoRestosLayout::create},
    {"28. Conciliação Bancária", "ConciliacaoBancaria.txt", false, &ConciliacaoBancariaLayout::create},
    {"29. Saldo Inicial", "SaldoInicial.txt", false, &SaldoInicialLayout::create},
    {"30. Saldo Mensal", "SaldoMensal.txt", false, &SaldoMensalLayout::create},
    {"31. Diário Financeiro", "DiarioFinanceiro.txt", false, &DiarioFinanceiroLayout::create},
    {"32. Lançamento Contábil", "LancamentoContabil.txt", false, &LancamentoContabilLayout::create},
    {"33. Fornecedores", "Fornecedores.txt", false, &FornecedoresLayout::create},
    {"34. Ordenador", "Ordenador.txt", false, &OrdenadorLayout::create},
    {"35. Código Folha Pag.", "CodigoAgrupamentoFolhaPagamento.txt", false,
     &CodigoAgrupamentoFolhaLayout::create},
    {"36. Rel. Empenho/Obras", "RelacionamentoEmpenhoObra.txt", false,
     &RelacionamentoEmpenhoObraLayout::create},
    {"37. Rel. Empenho/Licitação", "RelacionamentoEmpenhoLicitacao.txt", false,
     &RelacionamentoEmpenhoLicitacaoLayout::create},
    {"38. Estorno de Retenção", "EstornoRetencao.txt", true, &EstornoRetencaoLayout::create},
    {"39. Est. de Ret. de Restos", "EstornoRetencaoRestos.txt", false, &EstornoRetencaoRestosLayout::create},
    {"40. Liquidação de Restos", "LiquidacaoRestos.txt", false, &LiquidacaoRestosLayout::create},
    {"41. Estorno Liq. de Restos", "EstornoLiquidacaoRestos.txt", false,
     &EstornoLiquidacaoRestosLayout::create},
};

std::vector<ArquivoSagres> build() {
    std::vector<ArquivoSagres> files;
    files.reserve(kTotalArquivos);
    for (int i = 0; i < kTotalArquivos; ++i) {
        const Row& r = kRows[i];
        const QString file = QString::fromLatin1(r.file);
        LayoutFactory factory;
        if (r.factory) factory = r.factory;
        files.push_back({i, QString::fromUtf8(r.caption), file,
                         QStringLiteral("Gera") + file.left(file.size() - 4), r.daily, std::move(factory)});
    }
    return files;
}

}  // namespace

const std::vector<ArquivoSagres>& arquivosSagres() {
    static const std::vector<ArquivoSagres> files = build();
    return files;
}

const ArquivoSagres& arquivoSagres(int box) {
    Q_ASSERT(box >= 0 && box < kTotalArquivos);
    return arquivosSagres()[static_cast<std::size_t>(box)];
}

}  // namespace tcepb
