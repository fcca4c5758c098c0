#include "export/cli_options.h"

#include <QRegularExpression>
#include <algorithm>

#include "export/arquivossagres.h"

namespace tcepb::cli {
namespace {

// "1,3,12-18" as boxes 0, 2, 11 to 17, in the files table's order; an error text otherwise.
std::variant<std::vector<int>, QString> parseFiles(const QString& text) {
    std::vector<int> boxes;
    static const QRegularExpression item(QStringLiteral("^(\\d{1,2})(?:-(\\d{1,2}))?$"));
    for (const QString& part : text.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = item.match(part.trimmed());
        if (!m.hasMatch()) return QStringLiteral("Lista de arquivos inválida: \"%1\".").arg(text);
        const int from = m.captured(1).toInt();
        const int to = m.captured(2).isEmpty() ? from : m.captured(2).toInt();
        if (from < 1 || to > kTotalArquivos || from > to)
            return QStringLiteral("Os arquivos são numerados de 1 a %1: \"%2\".")
                .arg(kTotalArquivos)
                .arg(part);
        for (int n = from; n <= to; ++n) {
            const ArquivoSagres& a = arquivoSagres(n - 1);
            if (!a.available())
                return QStringLiteral("O arquivo \"%1\" ainda não está disponível nesta versão.")
                    .arg(a.caption);
            boxes.push_back(n - 1);
        }
    }
    std::sort(boxes.begin(), boxes.end());
    boxes.erase(std::unique(boxes.begin(), boxes.end()), boxes.end());
    return boxes;
}

bool soDigitos(const QString& text, int max) {
    static const QRegularExpression digits(QStringLiteral("^\\d+$"));
    return text.size() <= max && digits.match(text).hasMatch();
}

}  // namespace

QString exportUsage() {
    QString text = QStringLiteral(
        "  tcepb-cli export [--config ZELT.INI] (--month MM | --budget | --day DD/MM/AAAA) --entity N\n"
        "                   [--unit CODIGO] --out PASTA [--files all | N[,N|N-M...]] [--consolidated]\n"
        "                   [--valid-only] [--log ARQUIVO] [--check]\n"
        "    --month MM      mês de referência (01 a 12)\n"
        "    --budget        \"01 - Orçamento\"\n"
        "    --day           exportação diária do dia\n"
        "    --entity        entidade contábil\n"
        "    --unit          unidade gestora (padrão: a da entidade)\n"
        "    --out           pasta onde os arquivos são salvos\n"
        "    --files         arquivos a gerar (padrão: os marcados para o período)\n"
        "    --consolidated  \"Exportar Dados Consolidados\"\n"
        "    --valid-only    \"Exportar Apenas Registros Válidos\"\n"
        "    --log           onde gravar o LOG_ERROS.XML (uma cópia vai também para a pasta de saída)\n"
        "    --check         \"Verificar\": gera e valida sem gravar arquivos nem alterar o banco de dados\n"
        "  arquivos disponíveis nesta versão:");
    for (const ArquivoSagres& a : arquivosSagres())
        if (a.available()) text += QStringLiteral(" ") + a.caption;
    return text + QLatin1Char('\n');
}

std::variant<ExportOptions, QString> parseExportOptions(const QStringList& args) {
    ExportOptions o;
    int periods = 0;
    bool entityGiven = false;
    bool folderGiven = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const auto value = [&](QString* v) {
            if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1String("--"))) return false;
            *v = args[++i];
            return true;
        };
        QString v;
        if (a == QLatin1String("--config")) {
            if (!value(&o.config) || o.config.trimmed().isEmpty())
                return QStringLiteral("--config requer o arquivo ZELT.INI.");
        } else if (a == QLatin1String("--month")) {
            static const QRegularExpression mm(QStringLiteral("^\\d{1,2}$"));
            if (!value(&v) || !mm.match(v).hasMatch() || v.toInt() < 1 || v.toInt() > 12)
                return QStringLiteral("--month requer um mês de 01 a 12.");
            o.periodo = Periodo::Mes;
            o.mes = v.toInt();
            ++periods;
        } else if (a == QLatin1String("--budget")) {
            o.periodo = Periodo::Orcamento;
            ++periods;
        } else if (a == QLatin1String("--day")) {
            if (!value(&v)) return QStringLiteral("--day requer uma data DD/MM/AAAA.");
            o.dia = QDate::fromString(v, QStringLiteral("dd/MM/yyyy"));
            if (!o.dia.isValid()) return QStringLiteral("Data inválida: \"%1\" (use DD/MM/AAAA).").arg(v);
            o.periodo = Periodo::Dia;
            ++periods;
        } else if (a == QLatin1String("--entity")) {
            if (!value(&o.entidade) || o.entidade.trimmed().isEmpty())
                return QStringLiteral("--entity requer o número da entidade contábil.");
            entityGiven = true;
        } else if (a == QLatin1String("--unit")) {
            if (!value(&o.unidade) || o.unidade.trimmed().isEmpty())
                return QStringLiteral("--unit requer o código da unidade gestora.");
        } else if (a == QLatin1String("--out")) {
            if (!value(&o.pasta) || o.pasta.trimmed().isEmpty())
                return QStringLiteral("--out requer uma pasta.");
            folderGiven = true;
        } else if (a == QLatin1String("--files")) {
            if (!value(&v)) return QStringLiteral("--files requer \"all\" ou uma lista de números.");
            if (v == QLatin1String("all")) {
                o.todos = true;
                o.arquivos.clear();
            } else {
                auto files = parseFiles(v);
                if (auto* error = std::get_if<QString>(&files)) return *error;
                o.todos = false;
                o.arquivos = std::get<std::vector<int>>(files);
            }
        } else if (a == QLatin1String("--log")) {
            if (!value(&o.log) || o.log.trimmed().isEmpty())
                return QStringLiteral("--log requer o caminho do arquivo de log.");
        } else if (a == QLatin1String("--consolidated")) {
            o.consolidado = true;
        } else if (a == QLatin1String("--valid-only")) {
            o.apenasValidos = true;
        } else if (a == QLatin1String("--check")) {
            o.verificar = true;
        } else {
            return QStringLiteral("Argumento desconhecido: \"%1\".").arg(a);
        }
    }
    if (periods != 1) return QStringLiteral("Informe um período: --month, --budget ou --day (apenas um).");
    if (!entityGiven) return QStringLiteral("Informe a entidade contábil (--entity).");
    if (!folderGiven) return QStringLiteral("Informe a pasta de saída (--out).");
    // Both are bound into the run's statements and the unit code names every file.
    o.entidade = o.entidade.trimmed();
    o.unidade = o.unidade.trimmed();
    if (!soDigitos(o.entidade, 9))
        return QStringLiteral("Entidade Contábil Inválida: \"%1\".").arg(o.entidade);
    if (!o.unidade.isEmpty() && !soDigitos(o.unidade, 9))
        return QStringLiteral("Unidade Gestora Inválida: \"%1\".").arg(o.unidade);
    return o;
}

}  // namespace tcepb::cli
