#include "mapping/cli_classificacao.h"

#include <QFile>

#include "common/cancellation.h"
#include "common/optionscan.h"
#include "mapping/listacatec.h"
#include "mapping/relacionarcatec.h"
#include "session/connections.h"
#include "session/courttables.h"
#include "session/db/error.h"
#include "session/paths.h"
#include "session/tdm.h"
#include "session/trataerrofirebird.h"

namespace tcepb::cli {
namespace {

QString linhas(QString texto) {
    return texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

class VisaoTexto : public VisaoRelacionarCATEC {
  public:
    explicit VisaoTexto(QTextStream& out) : m_out(out) {}
    void mensagem(const QString& texto) override { m_out << linhas(texto) << '\n'; }
    void atualizaGrade() override {}
    std::optional<SubElementoEscolhido> abreLista(const QString&, const QString&, const QString&) override {
        return std::nullopt;
    }

  private:
    QTextStream& m_out;
};

}  // namespace

QString classifyUsage() {
    return QStringLiteral("  tcepb-cli classify-categories [--config ZELT.INI]\n");
}

int runClassifyCategories(const QStringList& args, QTextStream& out, QTextStream& err) {
    const auto scanned = scanOptions(
        args, {{QStringLiteral("--config"), true, QStringLiteral("--config requer o arquivo ZELT.INI.")}});
    if (const auto* error = std::get_if<QString>(&scanned)) {
        err << *error << "\nuso:\n" << classifyUsage() << Qt::flush;
        return 2;
    }
    const QString ini = std::get<ScannedOptions>(scanned).value(QStringLiteral("--config"));
    try {
        Tdm dm(ini);
        const QString pasta = CaminhoSistema(QStringLiteral("TD"), dm.zeltIni());
        if (!QFile::exists(pasta + courttables::kSubElementos)) {
            err << linhas(TDM_ListaCATEC::kMsgArquivoAusente).trimmed() << '\n'
                << pasta + courttables::kSubElementos << '\n'
                << Qt::flush;
            return 3;
        }
        VisaoTexto tela(out);
        TDM_RelacionarCATEC modulo(dm, tela, pasta);
        modulo._Show();
        const std::vector<MudancaCATEC> mudancas = modulo._Classificar(false);
        for (const MudancaCATEC& m : mudancas)
            out << m.catec << '\t' << (m.anterior.isEmpty() ? QStringLiteral("-") : m.anterior) << '\t'
                << m.novo << '\n';
        out << linhas(TDM_RelacionarCATEC::kMsgClassificado) << '\n';
        if (!modulo._Salvar(true)) out << "Nenhuma categoria em uso.\n";
        out.flush();
        return 0;
    } catch (const StartupError& e) {
        err << e.title() << ": " << linhas(e.message()) << '\n' << Qt::flush;
        return 3;
    } catch (const db::Error& e) {
        if (e.rowHeld())  // every category in one transaction: it went back whole
            err << linhas(MensagemRegistroEmUso(QStringLiteral("as categorias econômicas da despesa")) +
                          QStringLiteral("\rNenhuma categoria foi alterada."))
                << '\n'
                << Qt::flush;
        else
            err << "Erro: " << e.message() << '\n' << Qt::flush;
        return 3;
    } catch (const cancellation::Cancelled&) {
        throw;  // the command's stop: exit 4
    } catch (const std::exception& e) {
        err << "Erro: " << QString::fromUtf8(e.what()) << '\n' << Qt::flush;
        return 3;
    }
}

}  // namespace tcepb::cli
