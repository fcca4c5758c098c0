#include "export/gerararquivo.h"

#include <QCoreApplication>
#include <QFileInfo>

#include "common/clock.h"
#include "common/inifile.h"
#include "common/platform.h"
#include "common/regional.h"
#include "export/arquivossagres.h"
#include "export/errorreport.h"
#include "export/exportdialogs.h"
#include "export/exportview.h"
#include "export/layout.h"
#include "session/connections.h"
#include "session/db/error.h"
#include "session/paths.h"

namespace tcepb {
namespace {

QString programBaseName() {
    const QString path = QCoreApplication::instance() ? QCoreApplication::applicationFilePath() : QString();
    const QString name = QFileInfo(path).completeBaseName().toUpper();
    return name.isEmpty() ? QStringLiteral("TCEPB") : name;
}

}  // namespace

TDM_GeraArquivoTXT::TDM_GeraArquivoTXT(Tdm& session, ExportView& tela, ExportDialogs& dialogos,
                                       ExportSettings settings)
    : m_session(session),
      m_tela(tela),
      m_dialogos(dialogos),
      m_settings(std::move(settings)),
      m_status(&tela),
      m_run(session.Conexao(), m_params, tela, m_status, m_erros),
      m_codigos(session.Conexao()),
      m_transacao(session.Conexao()) {
    if (m_settings.dataFolder.isEmpty())
        m_settings.dataFolder = CaminhoSistema(QStringLiteral("D"), session.zeltIni());
    if (m_settings.tablesFolder.isEmpty())
        m_settings.tablesFolder = CaminhoSistema(QStringLiteral("TD"), session.zeltIni());
    if (m_settings.logPath.isEmpty()) m_settings.logPath = ErrorLog::defaultPath();
    if (m_settings.gridLayoutFolder.isEmpty()) m_settings.gridLayoutFolder = platform::programFolder();
    if (m_settings.arquivos.empty()) m_settings.arquivos = arquivosSagres();
    Q_ASSERT(m_settings.arquivos.size() == kTotalArquivos);
    m_params.year = session.exercicio();
    m_run.setTablesFolder(m_settings.tablesFolder);
    m_run.setParametersFile(arquivoParametros());
    m_run.setCreate([this](const QString& comando) { _Create(comando); });
    criaPCASP();
}

// The engine of the client's state and year. The dialog opens without it; the file that needs it
// fails with this reason.
void TDM_GeraArquivoTXT::criaPCASP() {
    try {
        m_pcasp = m_session.novoPCASP();
    } catch (const StartupError& e) {
        m_erroPcasp = e.message();
    } catch (const db::Error& e) {
        m_erroPcasp = e.message();
    } catch (const std::exception& e) {
        m_erroPcasp = QString::fromUtf8(e.what());
    }
}

// A transaction still open (a save that failed half-way) is rolled back by its owner.
TDM_GeraArquivoTXT::~TDM_GeraArquivoTXT() = default;

QStringList TDM_GeraArquivoTXT::itensMes() {
    return {
        QStringLiteral("01 - Orçamento"), QStringLiteral("01 - Janeiro"), QStringLiteral("02 - Fevereiro"),
        QStringLiteral("03 - Março"),     QStringLiteral("04 - Abril"),   QStringLiteral("05 - Maio"),
        QStringLiteral("06 - Junho"),     QStringLiteral("07 - Julho"),   QStringLiteral("08 - Agosto"),
        QStringLiteral("09 - Setembro"),  QStringLiteral("10 - Outubro"), QStringLiteral("11 - Novembro"),
        QStringLiteral("12 - Dezembro")};
}

QString TDM_GeraArquivoTXT::titulo(const QString& ano) {
    return QStringLiteral("S A G R E S  -  ") + ano;
}

QString TDM_GeraArquivoTXT::versaoLayout() {
    return QStringLiteral("Sagres 2019 - [25.20]");
}

QString TDM_GeraArquivoTXT::arquivoParametros() const {
    return m_settings.dataFolder + QStringLiteral("TCEPBPARAM.INI");
}

namespace {
QString gridLayoutFile(const QString& folder, const QString& gridName) {
    return folder + QLatin1Char('/') + programBaseName() + QLatin1Char('_') + gridName +
           QStringLiteral(".GRD");
}
}  // namespace

void TDM_GeraArquivoTXT::_Show() {
    m_params.year = m_session.exercicio();
    m_tela.label(Rotulo::Titulo, Comando::TEXTO, titulo(m_params.year));
    m_tela.label(Rotulo::Versao, Comando::TEXTO, versaoLayout());

    const IniFile ini(arquivoParametros());
    m_tela.edit(Edicao::Caminho, Comando::TEXTO,
                ini.readString(QStringLiteral("PCEPB"), QStringLiteral("CAMINHO")));
    m_tela.edit(Edicao::Unidade, Comando::TEXTO,
                ini.readString(QStringLiteral("PCEPB"), QStringLiteral("UNIDADE")));

    m_tela.splitter(Comando::MOSTRAR, 0);
    const QString grid = m_tela.errorGrid(Comando::PEGAR_NOME).toString();
    if (!grid.isEmpty()) {
        const QString file = gridLayoutFile(m_settings.gridLayoutFolder, grid);
        if (QFileInfo::exists(file)) m_tela.errorGrid(Comando::LOGFROMFILE, file);
    }

    m_tela.panel(Painel::Selecao, Comando::MOSTRAR, false);
    m_tela.dateEdit(Comando::TEXTO, regional::shortDate(clock::today()));
    m_tela.dateEdit(Comando::HABILITAR, false);
    // A file whose layout is not built yet can be neither chosen nor written.
    for (const ArquivoSagres& a : arquivos())
        if (!a.available()) {
            m_tela.checkBox(caixaArquivo(a.box), Comando::ACAO, false);
            m_tela.checkBox(caixaArquivo(a.box), Comando::ATIVAR, false);
        }
}

void TDM_GeraArquivoTXT::_SalvarParametros() {
    const QVariant share = m_tela.splitter(Comando::PEGA_PORCENTAGEM);
    if (share.isValid())
        IniFile(arquivoParametros())
            .writeString(QStringLiteral("TCEPB_2014"), QStringLiteral("PNLERRO"),
                         QString::number(share.toInt()));
    const QString grid = m_tela.errorGrid(Comando::PEGAR_NOME).toString();
    if (!grid.isEmpty()) m_tela.errorGrid(Comando::SALVAR, gridLayoutFile(m_settings.gridLayoutFolder, grid));
    m_erros.save();
}

void TDM_GeraArquivoTXT::_Imprimir() {
    m_dialogos.imprimeErros(buildErrorReport(m_erros, m_session.CdsCliente()));
}

void TDM_GeraArquivoTXT::_Create(const QString& comando) {
    const QString c = comando.trimmed().toUpper();
    if (c == QLatin1String("AGUARDE"))
        m_dialogos.mostraAguarde(QString());
    else if (c == QLatin1String("VERIFICA"))
        m_dialogos.criaVerificacao();
    else if (c == QLatin1String("LIBERA_A"))
        m_dialogos.liberaAguarde();
    else if (c == QLatin1String("LIBERA_V"))
        m_dialogos.liberaVerificacao();
    else if (c == QLatin1String("AGUARDE_SALVANDO"))
        m_dialogos.mostraAguarde(QStringLiteral("Aguarde\rSalvando Registros..."));
}

EditorOutcome TDM_GeraArquivoTXT::_AbreArquivo(int linha) {
    if (linha < 0 || linha >= static_cast<int>(m_status.lines().size())) return EditorOutcome::NothingToOpen;
    return openInTextEditor(m_status.lines()[static_cast<std::size_t>(linha)], arquivoParametros(), m_tela);
}

QString TDM_GeraArquivoTXT::CodigoUG(const QString& empresa) {
    return m_codigos.codigo(empresa, texto(Edicao::Unidade));
}

QString TDM_GeraArquivoTXT::NumeroEmpenho(const QString& numero, const QString& modo) {
    return tcepb::NumeroEmpenho(numero, modo);
}

QString TDM_GeraArquivoTXT::texto(Edicao edicao) {
    return m_tela.edit(edicao, Comando::PEGAR_TEXTO).toString().trimmed();
}

void TDM_GeraArquivoTXT::gera(const ArquivoSagres& arquivo) {
    if (!arquivo.available()) return;
    LayoutServices services;
    services.codigoUG = [this](const QString& empresa) { return m_codigos.codigo(empresa, m_params.unit); };
    services.pcasp = m_pcasp;
    services.erroPCASP = m_erroPcasp;
    const std::unique_ptr<Layout> layout = arquivo.factory(services);
    m_run.generate(*layout);
}

void TDM_GeraArquivoTXT::GeraEmpenhos() {
    gera(arquivos()[kChEmpenhos]);
}

}  // namespace tcepb
