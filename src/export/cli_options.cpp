#include "export/cli_options.h"

#include <QRegularExpression>
#include <algorithm>

#include "common/optionscan.h"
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
    const auto scanned = scanOptions(
        args,
        {{QStringLiteral("--config"), true, QStringLiteral("--config requer o arquivo ZELT.INI.")},
         {QStringLiteral("--month"), true, QStringLiteral("--month requer um mês de 01 a 12.")},
         {QStringLiteral("--budget")},
         {QStringLiteral("--day"), true, QStringLiteral("--day requer uma data DD/MM/AAAA.")},
         {QStringLiteral("--entity"), true, QStringLiteral("--entity requer o número da entidade contábil.")},
         {QStringLiteral("--unit"), true, QStringLiteral("--unit requer o código da unidade gestora.")},
         {QStringLiteral("--out"), true, QStringLiteral("--out requer uma pasta.")},
         {QStringLiteral("--files"), true, QStringLiteral("--files requer \"all\" ou uma lista de números.")},
         {QStringLiteral("--log"), true, QStringLiteral("--log requer o caminho do arquivo de log.")},
         {QStringLiteral("--consolidated")},
         {QStringLiteral("--valid-only")},
         {QStringLiteral("--check")}});
    if (const auto* error = std::get_if<QString>(&scanned)) return *error;
    const ScannedOptions& a = std::get<ScannedOptions>(scanned);
    ExportOptions o;
    int periods = 0;
    QString v;
    o.config = a.value(QStringLiteral("--config"));
    if (a.has(QStringLiteral("--month"))) {
        static const QRegularExpression mm(QStringLiteral("^\\d{1,2}$"));
        v = a.value(QStringLiteral("--month"));
        if (!mm.match(v).hasMatch() || v.toInt() < 1 || v.toInt() > 12)
            return QStringLiteral("--month requer um mês de 01 a 12.");
        o.periodo = Periodo::Mes;
        o.mes = v.toInt();
        ++periods;
    }
    if (a.has(QStringLiteral("--budget"))) {
        o.periodo = Periodo::Orcamento;
        ++periods;
    }
    if (a.has(QStringLiteral("--day"))) {
        v = a.value(QStringLiteral("--day"));
        o.dia = QDate::fromString(v, QStringLiteral("dd/MM/yyyy"));
        if (!o.dia.isValid()) return QStringLiteral("Data inválida: \"%1\" (use DD/MM/AAAA).").arg(v);
        o.periodo = Periodo::Dia;
        ++periods;
    }
    o.entidade = a.value(QStringLiteral("--entity"));
    o.unidade = a.value(QStringLiteral("--unit"));
    o.pasta = a.value(QStringLiteral("--out"));
    if (a.has(QStringLiteral("--files"))) {
        v = a.value(QStringLiteral("--files"));
        if (v == QLatin1String("all")) {
            o.todos = true;
        } else {
            auto files = parseFiles(v);
            if (auto* error = std::get_if<QString>(&files)) return *error;
            o.arquivos = std::get<std::vector<int>>(files);
        }
    }
    o.log = a.value(QStringLiteral("--log"));
    o.consolidado = a.has(QStringLiteral("--consolidated"));
    o.apenasValidos = a.has(QStringLiteral("--valid-only"));
    o.verificar = a.has(QStringLiteral("--check"));
    const bool entityGiven = a.has(QStringLiteral("--entity"));
    const bool folderGiven = a.has(QStringLiteral("--out"));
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
