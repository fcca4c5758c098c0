// The main window's entries open the windows that are built.
#include <gtest/gtest.h>

#include <QMdiSubWindow>

#include "export/gerararquivo_form.h"
#include "session/tdm.h"
#include "shell/entradas.h"
#include "shell/frmprincipal.h"
#include "shell/guitest_support.h"
#include "support/testdb.h"

namespace {

TEST(Entradas, GerarArquivosOpensTheExportDialogAsAMaximisedChild) {
    tcepb::test::aplicacao();
    tcepb::test::TestInstallation inst;
    {
        tcepb::db::Connection c = inst.openAccounting();
        c.execute(QStringLiteral(
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 201001)"));
        c.execute(QStringLiteral(
            "INSERT INTO CADCLI (MEXER, CLNT1, EST, EMPRESA) VALUES ('2019', 'TESTE', 'PB', 1)"));
    }
    tcepb::Tdm dm(inst.zeltIni());
    tcepb::gui::TFrmPrincipal janela(dm, QStringLiteral("MARIA"));
    tcepb::gui::RegistraEntradas(janela);
    janela.show();
    janela.abre(tcepb::gui::Entrada::GerarArquivos);
    ASSERT_NE(janela.janelaFilha(), nullptr);
    EXPECT_TRUE(janela.janelaFilha()->isMaximized());
    EXPECT_NE(qobject_cast<tcepb::gui::TfrmGeraArquivoTXT*>(janela.janelaFilha()->widget()), nullptr);
}

}  // namespace
