// The shared dialogs and the browse and edit modes of a registry form.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextDocument>
#include <QVBoxLayout>

#include "common/inifile.h"
#include "common/print_qstring.h"
#include "guitest_support.h"
#include "session/caminhonotas.h"
#include "session/tdm.h"
#include "shell/frmcaminhonotas.h"
#include "support/testdb.h"
#include "ui/frmaguardevista.h"
#include "ui/frmpesquisaempresa.h"
#include "ui/frmverifica.h"
#include "ui/modoedicao.h"

using namespace tcepb;
using namespace tcepb::gui;

TEST(PesquisaEmpresa, ListsTheEntitiesByNameAndADoubleClickChooses) {
    test::aplicacao();
    test::TestInstallation inst;
    {
        db::Connection c = inst.openAccounting();
        c.execute(QStringLiteral(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (1, 'PREFEITURA', 201001, 1)"));
        c.execute(QStringLiteral(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (2, 'CAMARA', 101001, 2)"));
        c.execute(QStringLiteral(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, TIPO) VALUES (3, 'FUNDO', NULL, 3)"));
        c.execute(
            QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1, EST, EMPRESA) VALUES ('2019', 'T', 'PB', 1)"));
    }
    Tdm dm(inst.zeltIni());
    TFrmPesquisaEmpresa f(dm);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Pesquisa de Empresas"));
    QAbstractItemModel* m = f.grade()->model();
    ASSERT_EQ(m->rowCount(), 3);
    QStringList cabecalho, nomes;
    for (int c = 0; c < m->columnCount(); ++c) cabecalho << m->headerData(c, Qt::Horizontal).toString();
    for (int r = 0; r < m->rowCount(); ++r) nomes << m->index(r, 1).data().toString();
    EXPECT_EQ(cabecalho, (QStringList{"EMPRESA", "NOME", "CODAUDESP", "TIPO"}));
    EXPECT_EQ(nomes, (QStringList{"CAMARA", "FUNDO", "PREFEITURA"}));
    EXPECT_TRUE(f.grade()->alternatingRowColors());
    EXPECT_NE(f.grade()->palette().color(QPalette::Base),
              f.grade()->palette().color(QPalette::AlternateBase));

    f.show();
    const QModelIndex fundo = m->index(1, 1);
    f.grade()->setCurrentIndex(fundo);
    emit f.grade()->doubleClicked(fundo);
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.escolhida(QStringLiteral("EMPRESA")).toInt(), 3);
    QStringList botoes;
    for (QPushButton* b : f.findChildren<QPushButton*>()) botoes << b->text();
    EXPECT_EQ(botoes, (QStringList{"&Ok", "&Voltar"}));
}

TEST(CaminhoNotas, ShowsTheSavedEditorAndSavesANewOne) {
    test::aplicacao();
    test::TempDir dir;
    const QString arquivo = dir.file(QStringLiteral("TCEPBPARAM.INI"));
    IniFile(arquivo).writeString(QStringLiteral("PCEPB"), QStringLiteral("BLOCO_NOTAS"),
                                 QStringLiteral("/usr/bin/vi"));
    IniFile(arquivo).writeString(QStringLiteral("TCEPB"), QStringLiteral("CODIGO_UG"),
                                 QStringLiteral("201001"));
    test::CaixasGravadas caixas;
    TfrmCaminhoNotas f(arquivo);
    EXPECT_EQ(f.windowTitle(),
              QStringLiteral("Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos"));
    EXPECT_EQ(f.caminho()->text(), QStringLiteral("/usr/bin/vi"));
    f.caminho()->setText(QStringLiteral("/usr/bin/gedit"));
    f.findChild<QPushButton*>(QStringLiteral("btnSalvar"))->click();
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas[0].texto, QStringLiteral("Parâmetro Salvo Com Sucesso!"));
    EXPECT_EQ(LeCaminhoNotas(arquivo), QStringLiteral("/usr/bin/gedit"));
    EXPECT_EQ(IniFile(arquivo).readString(QStringLiteral("TCEPB"), QStringLiteral("CODIGO_UG")),
              QStringLiteral("201001"));
}

TEST(CaminhoNotas, AFileThatCannotBeWrittenIsNotReportedAsSaved) {
    test::aplicacao();
    test::TempDir dir;
    test::CaixasGravadas caixas;
    TfrmCaminhoNotas f(dir.file(QStringLiteral("nao/existe/TCEPBPARAM.INI")));
    f.caminho()->setText(QStringLiteral("/usr/bin/gedit"));
    f.salva();
    ASSERT_EQ(caixas.caixas.size(), 1u);
    EXPECT_EQ(caixas.caixas[0].icone, IconeMensagem::Erro);
    EXPECT_NE(caixas.caixas[0].texto, QStringLiteral("Parâmetro Salvo Com Sucesso!"));
}

TEST(CaminhoNotas, TheParametersFileIsInTheDataFolder) {
    test::TestInstallation inst;
    EXPECT_EQ(ArquivoParametrosTCEPB(inst.zeltIni()),
              inst.root() + QStringLiteral("/ARQ2019/TCEPBPARAM.INI"));
}

TEST(AguardeVista, ProgressBarOnlyForMoreThanOneStep) {
    test::aplicacao();
    TfrmAguardeVista f;
    f.show();
    EXPECT_EQ(f.findChild<QLabel*>()->text(), QStringLiteral("Aguarde..."));
    EXPECT_FALSE(f.barra()->isVisible());
    EXPECT_EQ(QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor,
              Qt::WaitCursor);
    f.setPassos(3);
    f.avanca();
    f.avanca();
    EXPECT_TRUE(f.barra()->isVisible());
    EXPECT_EQ(f.barra()->value(), 2);
    f.hide();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(Verifica, ReadOnlyListAndCloseButton) {
    test::aplicacao();
    TFrmVerifica f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Verificações"));
    EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("painelTitulo"))->text(),
              QStringLiteral("VERIFICAÇÕES INICIAIS"));
    f.defineLinhas({QStringLiteral("a"), QStringLiteral("b")});
    f.adicionaLinha(QStringLiteral("c"));
    EXPECT_EQ(f.linhas(), (QStringList{"a", "b", "c"}));
    // A carriage return inside a line (a payment of V004 takes three) breaks it in the window.
    f.defineLinhas(
        {QStringLiteral("OP: 1\r -- Fonte Empenho: 001.001\r -- Fonte Pagadora: 003.001"), QString()});
    EXPECT_EQ(f.linhas(),
              (QStringList{"OP: 1", " -- Fonte Empenho: 001.001", " -- Fonte Pagadora: 003.001", ""}));
    EXPECT_EQ(f.findChild<QPlainTextEdit*>()->document()->blockCount(), 4);
    EXPECT_TRUE(f.findChild<QPlainTextEdit*>()->isReadOnly());
    f.show();
    QPushButton* fechar = f.findChild<QPushButton*>(QStringLiteral("btnFechar"));
    EXPECT_EQ(fechar->text(), QStringLiteral("Fecha&r"));
    fechar->click();
    EXPECT_FALSE(f.isVisible());
}

TEST(ModoEdicao, EditAndBrowseModesOfARegistryForm) {
    test::aplicacao();
    QWidget form;
    auto* layout = new QVBoxLayout(&form);
    auto* nome = new QLineEdit(&form);
    nome->setProperty(kPropriedadeCampo, QStringLiteral("NOME"));
    auto* livre = new QLineEdit(&form);
    auto* tipo = new QComboBox(&form);
    tipo->setProperty(kPropriedadeCampo, QStringLiteral("TIPO"));
    auto* fixo = new QComboBox(&form);
    fixo->setProperty(kPropriedadeTag, 99);
    fixo->setEnabled(false);
    auto* ativo = new QCheckBox(&form);
    auto* ok = new QPushButton(QStringLiteral("OK"), &form);
    ok->setObjectName(QStringLiteral("btnOK"));
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), &form);
    cancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto* novo = new QPushButton(QStringLiteral("Novo"), &form);
    novo->setObjectName(QStringLiteral("btnNovo"));
    for (QWidget* w : std::initializer_list<QWidget*>{nome, livre, tipo, fixo, ativo, ok, cancelar, novo})
        layout->addWidget(w);

    ModoConsulta(&form);
    EXPECT_FALSE(nome->isEnabled());
    EXPECT_TRUE(nome->isReadOnly());
    EXPECT_EQ(nome->palette().color(QPalette::Base), QColor(232, 232, 232));
    EXPECT_FALSE(tipo->isEnabled());
    EXPECT_TRUE(livre->isEnabled());  // not data-bound: browse mode leaves it

    ModoEdicao(&form);
    EXPECT_TRUE(nome->isEnabled());
    EXPECT_FALSE(nome->isReadOnly());
    EXPECT_EQ(nome->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
    EXPECT_TRUE(tipo->isEnabled());
    EXPECT_FALSE(fixo->isEnabled());  // tagged 99
    EXPECT_TRUE(ativo->isEnabled());
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_TRUE(cancelar->isEnabled());
    EXPECT_FALSE(novo->isEnabled());
}
