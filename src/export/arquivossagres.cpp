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
    {"01. Unid. Orçamentária", "UnidadeOrcamentaria.txt", false, &criaUnidadeOrcamentaria},
    {"02. Programas", "Programas.txt", false, &criaProgramas},
    {"03. Ações", "Acao.txt", false, &criaAcao},
    {"04. Dotação", "Dotacao.txt", false, &criaDotacao},
    {"05. Contas Bancárias", "CadastroContaBancaria.txt", false, &criaCadastroContaBancaria},
    {"06. Relac. Fonte Pagadora", "RelacionamentoCCorrenteFontePagadora.txt", false,
     &criaRelacionamentoCCorrenteFontePagadora},
    {"07. Relac. Receita Extra", "RelacionamentoReceitaExtra.txt", false, &criaRelacionamentoReceitaExtra},
    {"08. Relac. Despesa Extra", "RelacionamentoDespesaExtra.txt", false, &criaRelacionamentoDespesaExtra},
    {"09. Receita Prevista", "ReceitaPrevista.txt", false, &criaReceitaPrevista},
    {"10. Atualiz. Orçamentária", "AtualizacaoOrcamentaria.txt", false, &criaAtualizacaoOrcamentaria},
    {"11. Decretos", "DecretoseOficios.txt", false, &criaDecretoseOficios},
    {"12. Empenhos", "Empenhos.txt", true, &criaEmpenhos},
    {"13. Estorno Empenho", "Estorno.txt", true, &criaEstorno},
    {"14. Liquidação", "Liquidacao.txt", true, &criaLiquidacao},
    {"15. Estorno Liquidação", "EstornoLiquidacao.txt", true, &criaEstornoLiquidacao},
    {"16. Pagamento", "Pagamentos.txt", true, &criaPagamentos},
    {"17. Estorno Pagamento", "EstornoPagamento.txt", true, &criaEstornoPagamento},
    {"18. Retenção", "Retencao.txt", true, &criaRetencao},
    {"19. Receita Orçamentária", "ReceitaOrcamentaria.txt", false, &criaReceitaOrcamentaria},
    {"20. Receita Extra", "ReceitaExtra.txt", false, &criaReceitaExtra},
    {"21. Despesa Extra", "DespesaExtra.txt", false, &criaDespesaExtra},
    {"22. Transf. Recebida", "TransfRecebida.txt", false, &criaTransfRecebida},
    {"23. Transf. Concedida", "TransfConcedida.txt", false, &criaTransfConcedida},
    {"24. Cancelamento Restos", "CancelamentoRestos.txt", false, &criaCancelamentoRestos},
    {"25. Pagamento Restos", "PagamentosRestos.txt", false, &criaPagamentosRestos},
    {"26. Estorno Pag. Restos", "EstornoPagamentoRestos.txt", false, &criaEstornoPagamentoRestos},
    {"27. Retenção Restos", "RetencaoRestos.txt", false, &criaRetencaoRestos},
    {"28. Conciliação Bancária", "ConciliacaoBancaria.txt", false, &criaConciliacaoBancaria},
    {"29. Saldo Inicial", "SaldoInicial.txt", false, &criaSaldoInicial},
    {"30. Saldo Mensal", "SaldoMensal.txt", false, &criaSaldoMensal},
    {"31. Diário Financeiro", "DiarioFinanceiro.txt", false, &criaDiarioFinanceiro},
    {"32. Lançamento Contábil", "LancamentoContabil.txt", false, &criaLancamentoContabil},
    {"33. Fornecedores", "Fornecedores.txt", false, &criaFornecedores},
    {"34. Ordenador", "Ordenador.txt", false, &criaOrdenador},
    {"35. Código Folha Pag.", "CodigoAgrupamentoFolhaPagamento.txt", false,
     &criaCodigoAgrupamentoFolhaPagamento},
    {"36. Rel. Empenho/Obras", "RelacionamentoEmpenhoObra.txt", false, &criaRelacionamentoEmpenhoObra},
    {"37. Rel. Empenho/Licitação", "RelacionamentoEmpenhoLicitacao.txt", false,
     &criaRelacionamentoEmpenhoLicitacao},
    {"38. Estorno de Retenção", "EstornoRetencao.txt", true, &criaEstornoRetencao},
    {"39. Est. de Ret. de Restos", "EstornoRetencaoRestos.txt", false, &criaEstornoRetencaoRestos},
    {"40. Liquidação de Restos", "LiquidacaoRestos.txt", false, &criaLiquidacaoRestos},
    {"41. Estorno Liq. de Restos", "EstornoLiquidacaoRestos.txt", false, &criaEstornoLiquidacaoRestos},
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
