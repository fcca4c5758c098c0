// The main window on the offscreen platform: caption, status panels, group bar, menus, the child
// window rules, "Sair", Esc and the court-code move at first show.
#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QRegularExpression>
#include <QToolButton>

#include "common/print_qstring.h"
#include "common/programa.h"
#include "guitest_support.h"
#include "session/db/statement.h"
#include "session/tdm.h"
#include "shell/barragrupos.h"
#include "shell/frmcaminhonotas.h"
#include "shell/frmprincipal.h"
#include "support/testdb.h"
#include "ui/modoedicao.h"
#include "ui/mostramodal.h"

using namespace tcepb;
using namespace tcepb::gui;

namespace {

class PrincipalTest : public ::testing::Test {
  protected:
    PrincipalTest() {
        test::aplicacao();
        db::Connection c = inst.openAccounting();
        c.execute(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));
        c.execute(
            QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1, EST, EMPRESA) "
                           "VALUES ('2019', 'MUNICÍPIO DE TESTE', 'PB', 1)"));
        c.execute(QStringLiteral("INSERT INTO DESDIS (FICHA, BALCO_TCE) VALUES (1, '110101')"));
        dm = std::make_unique<Tdm>(inst.zeltIni());
        janela = std::make_unique<TFrmPrincipal>(*dm, QStringLiteral("MARIA"));
    }

    // A child window of the kind an entry opens; `fechadas` counts the ones destroyed.
    FabricaJanela filha(const QString& nome) {
        return [this, nome](Tdm&) {
            auto w = std::make_unique<QWidget>();
            w->setObjectName(nome);
            QObject::connect(w.get(), &QObject::destroyed, [this] { ++fechadas; });
            return w;
        };
    }
    QString filhaVisivel() const {
        QMdiSubWindow* s = janela->janelaFilha();
        return s ? s->widget()->objectName() : QString();
    }
    static void apagaPendentes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    test::TestInstallation inst;
    std::unique_ptr<Tdm> dm;
    std::unique_ptr<TFrmPrincipal> janela;
    int fechadas = 0;
};

struct BotaoGrupo {
    QString legenda;
    QString dica;
    bool habilitado;
};

}  // namespace

TEST_F(PrincipalTest, CaptionAndStatusPanels) {
    const QRegularExpression titulo(
        QStringLiteral("^ZELT 8\\.0 - MODULO TCE-PB - Atualizado dia \\d\\d/\\d\\d/\\d{4} "
                       "\\d\\d:\\d\\d:\\d\\d   Versão : \\d+\\.\\d+\\.\\d+\\.\\d+$"));
    EXPECT_TRUE(titulo.match(janela->windowTitle()).hasMatch()) << janela->windowTitle().toStdString();
    EXPECT_TRUE(janela->windowTitle().endsWith(QStringLiteral("Versão : ") + VersaoPrograma()));

    janela->show();
    const int larguras[3] = {108, 360, 110};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(janela->painel(i)->minimumWidth(), larguras[i]);
        EXPECT_EQ(janela->painel(i)->maximumWidth(), larguras[i]);
    }
    EXPECT_GE(janela->painel(3)->width(), 40);  // the last panel takes the rest of the bar
    const QString textos[4] = {QString(), QStringLiteral("MUNICÍPIO DE TESTE"),
                               QStringLiteral("Versão : ") + VersaoPrograma(),
                               QStringLiteral("Usuário: MARIA")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(janela->painel(i)->text(), textos[i]) << i;
        EXPECT_EQ(janela->painel(i)->alignment(), Qt::AlignCenter);
    }
    EXPECT_FALSE(janela->rotuloResolucao()->isVisible());
    EXPECT_EQ(janela->rotuloResolucao()->text(), QStringLiteral("Resolução nº 1.605/2007"));
    EXPECT_EQ(janela->botaoSair()->text(), QStringLiteral("Sair"));
    EXPECT_EQ(janela->botaoAjuda()->text(), QStringLiteral("Arquivo de Help"));
    EXPECT_EQ(janela->botaoAjuda()->toolTip(), QStringLiteral("Abrir Arquivo de Ajuda"));
}

TEST_F(PrincipalTest, GroupBarInOrderWithItsCaptionsAndHints) {
    RegistraEntradas(*janela);
    const QStringList grupos{QStringLiteral("SAGRES - PB"), QStringLiteral("Relacionamentos"),
                             QStringLiteral("Cadastros"), QStringLiteral("Utilitários"),
                             QStringLiteral("MUNICIPAL")};
    EXPECT_EQ(janela->barraGrupos()->grupos(), grupos);
    // The windows of the other entries are not built yet: their buttons are there, disabled.
    const std::vector<std::vector<BotaoGrupo>> botoes{
        {{" Gerar Arquivos          ", "Gerar Arquivos para o SAGRES", true}},
        {{"Relacionamentos SAGRES", "", true}},
        {{"Código Agrup. Folha", "Código Agrup. Folha", true},
         {"Ordenadores por Unidade", "Ordenadores por Unidade", true}},
        {{" Utilitários SAGRES", "", true}},
        {{" Relatórios                  ", "Impressão dos Anexos", true}},
    };
    for (int g = 0; g < 5; ++g) {
        const QList<QToolButton*> b = janela->barraGrupos()->botoes(g);
        ASSERT_EQ(b.size(), qsizetype(botoes[g].size())) << g;
        for (qsizetype i = 0; i < b.size(); ++i) {
            EXPECT_EQ(b[i]->text(), botoes[g][i].legenda);
            EXPECT_EQ(b[i]->toolTip(), botoes[g][i].dica);
            EXPECT_EQ(b[i]->isEnabled(), botoes[g][i].habilitado) << b[i]->text().toStdString();
        }
    }
}

TEST_F(PrincipalTest, BothMenusWithEveryEntryAndSeparatorInOrder) {
    RegistraEntradas(*janela);
    auto entradas = [](QMenu* m) {
        QStringList r;
        for (QAction* a : m->actions())
            r << (a->isSeparator() ? QStringLiteral("—") : a->text() + (a->isEnabled() ? "" : " [off]"));
        return r;
    };
    EXPECT_EQ(
        entradas(janela->menuRelacionamentos()),
        (QStringList{"Relacionamento das Entidades Contábeis (ZELT - SAGRES)", "—",
                     "Relacionamento das Unidades Orçamentárias (ZELT - SAGRES)", "—",
                     "Relacionamento dos Vinculos de Aplicação", "Relacionamento dos SubElementos de Despesa",
                     "—", "Relacionamento Receita Orçamentária", "Relacionamento das Receitas de Dedução",
                     "—", "Relacionamento Receita Extra", "Relacionamento Despesa Extra", "—",
                     "Relacionamento Objetivo do Milênio / Programas do PPA"}));
    EXPECT_EQ(
        entradas(janela->menuUtilitarios()),
        (QStringList{"Acertar Informações Gerais para Exportação", "—", "Configuração das Contas Correntes",
                     "—", "Caminho do Editor de Texto (Bloco de Notas)", "—", "Destravar Registros"}));
}

TEST_F(PrincipalTest, ReportsThenExportClosesTheReportsFirstAndSairClosesChildThenProgram) {
    janela->registra(Entrada::GerarArquivos, filha(QStringLiteral("exportacao")));
    janela->registra(Entrada::Relatorios, filha(QStringLiteral("relatorios")));
    janela->show();
    EXPECT_TRUE(janela->acao(Entrada::GerarArquivos)->isEnabled());

    janela->barraGrupos()->botoes(4).front()->click();  // " Relatórios "
    EXPECT_EQ(filhaVisivel(), QStringLiteral("relatorios"));
    EXPECT_TRUE(janela->janelaFilha()->isMaximized());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);  // the top bar places it
    EXPECT_TRUE(janela->rotuloResolucao()->isVisible());

    janela->barraGrupos()->botoes(0).front()->click();  // " Gerar Arquivos "
    apagaPendentes();
    EXPECT_EQ(filhaVisivel(), QStringLiteral("exportacao"));
    EXPECT_EQ(fechadas, 1);
    EXPECT_EQ(janela->areaFilhas()->subWindowList().size(), 1);

    janela->botaoSair()->click();  // closes the export window only
    apagaPendentes();
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(filhaVisivel(), QString());
    EXPECT_EQ(fechadas, 2);

    janela->botaoSair()->click();  // no child: the program ends
    EXPECT_FALSE(janela->isVisible());
}

// Esc ends the program from the bare main window only: with a child window open (the export
// dialog and its results) the program goes on, and the child stays.
TEST_F(PrincipalTest, EscClosesTheMainWindowOnlyWithoutAChildOpen) {
    janela->registra(Entrada::GerarArquivos, filha(QStringLiteral("exportacao")));
    janela->show();
    janela->abre(Entrada::GerarArquivos);
    ASSERT_EQ(filhaVisivel(), QStringLiteral("exportacao"));
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(janela->barraGrupos()->botoes(2).front(), &esc);
    EXPECT_TRUE(janela->isVisible());
    EXPECT_EQ(filhaVisivel(), QStringLiteral("exportacao"));
    janela->janelaFilha()->close();
    apagaPendentes();
    ASSERT_EQ(filhaVisivel(), QString());
    QKeyEvent outro(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(janela->barraGrupos()->botoes(2).front(), &outro);
    EXPECT_FALSE(janela->isVisible());
}

TEST_F(PrincipalTest, FirstShowMovesTheOldCourtCodesOnce) {
    janela->show();
    db::Connection c = inst.openAccounting();
    auto codTce = [&] {
        db::Transaction t = c.begin({.readOnly = true});
        db::Cursor cur = t.query(QStringLiteral("SELECT COD_TCE, BALCO_TCE FROM DESDIS WHERE FICHA = 1"));
        EXPECT_TRUE(cur.next());
        auto texto = [](const db::Field& f) { return f.isNull() ? QStringLiteral("<null>") : f.toString(); };
        return texto(cur[0]) + u'|' + texto(cur[1]);
    };
    EXPECT_EQ(codTce(), QStringLiteral("110101|<null>"));
    // Showing again is not a first show.
    c.execute(QStringLiteral("UPDATE DESDIS SET COD_TCE = NULL, BALCO_TCE = '220202'"));
    janela->hide();
    janela->show();
    EXPECT_EQ(codTce(), QStringLiteral("<null>|220202"));
}

TEST_F(PrincipalTest, TheTextEditorEntryOpensItsDialogOverTheDimmedBackground) {
    RegistraEntradas(*janela);
    janela->show();
    int niveis = -1;
    test::AoMostrar<TfrmCaminhoNotas> fecha([&](TfrmCaminhoNotas* d) {
        niveis = NiveisEmUso();
        d->reject();
    });
    janela->menuUtilitarios()->actions().at(4)->trigger();
    EXPECT_EQ(niveis, 1);
    EXPECT_EQ(NiveisEmUso(), 0);
}

TEST_F(PrincipalTest, EditModeOfAChildDisablesTheMainWindowUntilBrowseMode) {
    // Two entries only, so that one without its window is there to stay off.
    janela->registra(Entrada::GerarArquivos, filha(QStringLiteral("exportacao")));
    janela->registra(Entrada::CaminhoEditor, filha(QStringLiteral("caminho")));
    janela->show();
    janela->abre(Entrada::GerarArquivos);
    QWidget* form = janela->janelaFilha()->widget();
    ModoEdicao(form);
    EXPECT_FALSE(janela->acao(Entrada::CaminhoEditor)->isEnabled());
    EXPECT_FALSE(janela->acao(Entrada::GerarArquivos)->isEnabled());
    EXPECT_FALSE(janela->botaoSair()->isEnabled());
    ModoConsulta(form);
    EXPECT_TRUE(janela->acao(Entrada::CaminhoEditor)->isEnabled());
    EXPECT_TRUE(janela->botaoSair()->isEnabled());
    // Entries without their window stay off.
    EXPECT_FALSE(janela->acao(Entrada::RelVinculos)->isEnabled());
}
