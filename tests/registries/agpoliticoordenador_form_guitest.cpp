// The expense authorisers with real widgets on a copy of the demo installation: the CPF check on
// leaving its field, the entity check and search, a new authoriser saved and a duplicate refused
// with the edit kept, "&Excluir Todos" answered No and Yes, and the replication over the demo's
// entities, a refused one writing nothing.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

#include "common/funcoes_janela.h"
#include "mapping/pesqunidadeorc_form.h"
#include "registries/agpoliticoordenador_form.h"
#include "session/tdm.h"
#include "shell/entradas.h"
#include "shell/frmprincipal.h"
#include "shell/guitest_support.h"
#include "support/demo_copia.h"

using namespace tcepb;
using namespace tcepb::gui;

namespace {

// The CPF used wherever a new authoriser must pass the form's check. The first test asserts that
// ValidaCPF accepts it, and the other tests save it and then look it up by CODIGO.
const QString kCpfValido = QStringLiteral("52998224725");

// Answers the Yes/No boxes with `sim` and keeps them.
class Respostas {
  public:
    // Installs a reply for every Yes/No question. Each question is recorded in perguntas and
    // answered with sim, so a test can count the questions one click raised and read their text.
    explicit Respostas(bool sim) {
        DefineRespostaPergunta([this, sim](const CaixaMensagem& c) {
            perguntas.push_back(c);
            return sim;
        });
    }
    // The hook's lambda captures this, so it is replaced with an empty function when the object
    // ends. Tests therefore scope each Respostas to the click it answers.
    ~Respostas() { DefineRespostaPergunta({}); }
    std::vector<CaixaMensagem> perguntas;
};

class OrdenadorForm : public ::testing::Test {
  protected:
    // test::aplicacao() runs before the data module is built. Tdm then opens the configuration of
    // the demo copy, which already exists because the member demo is constructed before this body
    // runs.
    OrdenadorForm() {
        test::aplicacao();
        dm = std::make_unique<Tdm>(demo.zeltIni());
    }
    // Collects the text of every recorded message box in the order shown, so a case can compare
    // them as a list or joined with '|'.
    QStringList textos() const {
        QStringList t;
        for (const CaixaMensagem& c : caixas.caixas) t << c.texto;
        return t;
    }
    // Counts TCEPB_ORDENADOR rows in the demo copy, with onde appended after WHERE; the default 1
    // = 1 counts them all. The count comes back as text, so callers use toInt() or compare it with
    // QString::number.
    QString total(const QString& onde = QStringLiteral("1 = 1")) const {
        return demo.valor(QStringLiteral("SELECT COUNT(*) FROM TCEPB_ORDENADOR WHERE ") + onde);
    }

    // Declared before dm, so the copy exists when dm opens it and is destroyed only after dm.
    test::DemoCopia demo;
    std::unique_ptr<Tdm> dm;
    // Records the message boxes shown during the test. Cases clear it before an action whose boxes
    // they check.
    test::CaixasGravadas caixas;
};

TEST_F(OrdenadorForm, TheCpfIsCheckedWhenItsFieldIsLeft) {
    // Guards the table below: if this CPF were refused, the last case would fail for an unrelated
    // reason.
    ASSERT_TRUE(ValidaCPF(kCpfValido));
    struct Caso {
        const char* cpf;
        const char* mensagem;  // "" when accepted
        const char* fica;      // what the field holds afterwards
    };
    // The form is put into insert mode first, because the CPF field is disabled while browsing
    // (the third test checks this).
    TFrmAgPoliticoOrdenador form(*dm);
    form.btnInserir()->click();
    // An empty or ten-digit entry gets "CPF incorreto" and keeps its text. An eleven-digit entry
    // refused by the check gets "CPF inválido!" and is cleared. An accepted entry raises no box
    // and stays as typed.
    for (const Caso& c : {Caso{"", "CPF incorreto. Verifique!", ""},
                          Caso{"5299822472", "CPF incorreto. Verifique!", "5299822472"},
                          Caso{"52998224724", "CPF inválido!", ""}, Caso{"52998224735", "CPF inválido!", ""},
                          Caso{"11111111111", "", "11111111111"}, Caso{"52998224725", "", "52998224725"}}) {
        // Cleared each round so that textos() holds only this case's boxes.
        caixas.caixas.clear();
        form.edCpf()->setText(QString::fromLatin1(c.cpf));
        // An empty mensagem marks an accepted CPF, so saiCpf must return true exactly in those
        // cases.
        EXPECT_EQ(form.saiCpf(), *c.mensagem == 0) << c.cpf;
        EXPECT_EQ(textos().join(u'|'), QString::fromUtf8(c.mensagem)) << c.cpf;
        EXPECT_EQ(form.edCpf()->text(), QString::fromLatin1(c.fica)) << c.cpf;
    }
    // Letters never get into the field.
    form.edCpf()->clear();
    // insert() goes through the field's validator, unlike setText in the loop. The check passes if
    // the letter is refused or if the resulting text is not acceptable input.
    form.edCpf()->insert(QStringLiteral("12a"));
    EXPECT_FALSE(form.edCpf()->hasAcceptableInput() && form.edCpf()->text().contains(u'a'));
}

TEST_F(OrdenadorForm, TheEntityIsCheckedBoundAndSearched) {
    TFrmAgPoliticoOrdenador form(*dm);
    form.btnInserir()->click();
    // Entity 2 exists in the demo. Leaving the field fills the label with its TABEMPRESA name and
    // shows no box.
    form.edUnidade()->setText(QStringLiteral("2"));
    form.saiUnidade();
    EXPECT_TRUE(caixas.caixas.empty());
    EXPECT_EQ(form.lblDescricao()->text(),
              demo.valor(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = 2")));

    // An unknown entity shows exactly one box and clears both the code and the label.
    form.edUnidade()->setText(QStringLiteral("999"));
    form.saiUnidade();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Unidade Orçamentária não Encontrada!")});
    EXPECT_EQ(form.edUnidade()->text(), QString());
    EXPECT_EQ(form.lblDescricao()->text(), QString());

    // The search: the first entity of the list chosen with OK fills both; Voltar empties both.
    ASSERT_TRUE(form.btnPesquisa()->isEnabled());
    QString escolhida;
    {
        // escolhe answers the search dialog opened by the click below: it records p->empresa() and
        // accepts. The braces end it before the second search, which is answered differently.
        test::AoMostrar<TFrmPesqUnidadeOrc> escolhe([&](TFrmPesqUnidadeOrc* p) {
            escolhida = p->empresa();
            p->accept();
        });
        form.btnPesquisa()->click();
    }
    // Guards against a dialog with no entity, where the equality below would pass on two empty
    // strings.
    ASSERT_FALSE(escolhida.isEmpty());
    EXPECT_EQ(form.edUnidade()->text(), escolhida);
    EXPECT_FALSE(form.lblDescricao()->text().isEmpty());
    {
        // Rejecting the search empties the code and the label, even though an entity was filled in
        // before.
        test::AoMostrar<TFrmPesqUnidadeOrc> volta([&](TFrmPesqUnidadeOrc* p) { p->reject(); });
        form.btnPesquisa()->click();
    }
    EXPECT_EQ(form.edUnidade()->text(), QString());
    EXPECT_EQ(form.lblDescricao()->text(), QString());
}

TEST_F(OrdenadorForm, ANewAuthoriserIsSavedAndADuplicateRefusedWithTheEditKept) {
    // The main window with its entries registered, used to check that the authorisers entry is
    // enabled on this installation.
    TFrmPrincipal janela(*dm, QStringLiteral("DEMO"));
    RegistraEntradas(janela);
    EXPECT_TRUE(janela.acao(Entrada::OrdenadoresUnidade)->isEnabled());

    // The row count before any change. It checks that the grid loads every row and that the save
    // adds exactly one.
    const QString antes = total();
    {
        // Scoped so this form is gone before the row is read back and before a second form is
        // opened on the same Tdm.
        TFrmAgPoliticoOrdenador form(*dm);
        EXPECT_EQ(form.grade()->model()->rowCount(), antes.toInt());
        EXPECT_FALSE(form.edCpf()->isEnabled());
        form.btnInserir()->click();
        form.edCpf()->setText(kCpfValido);
        form.edUnidade()->setText(QStringLiteral("2"));
        // Called as if the field were left, so the entity is checked and described as it would be
        // for a user.
        form.saiUnidade();
        form.edNome()->setText(QStringLiteral("MARIA DAS DORES"));
        form.edInicio()->setText(QStringLiteral("01/03/2019"));
        // ok() saves the row; on failure, the recorded box texts are printed to show why.
        ASSERT_TRUE(form.ok()) << textos().join(u'|').toStdString();
        EXPECT_FALSE(form.edCpf()->isEnabled());
    }
    // Reads the saved row back by CODIGO: the name, entity 2, the typed 01/03/2019 as 2019-03-01,
    // and '-' for the empty end date, which is NULL turned to '-' by COALESCE.
    EXPECT_EQ(
        demo.valor(QStringLiteral("SELECT NOME || '|' || UNIDADE || '|' || DTPRESTACAO || '|' || "
                                  "COALESCE(CAST(DTPRESTACAO_FIM AS VARCHAR(10)), '-') FROM TCEPB_ORDENADOR "
                                  "WHERE CODIGO = '") +
                   kCpfValido + QStringLiteral("'")),
        QStringLiteral("MARIA DAS DORES|2|2019-03-01|-"));

    // A fresh form on the same Tdm must list the new row, so its grid reflects the table when the
    // form is constructed.
    TFrmAgPoliticoOrdenador form(*dm);
    EXPECT_EQ(form.grade()->model()->rowCount(), antes.toInt() + 1) << "reopened with the new row";
    form.btnInserir()->click();
    form.edCpf()->setText(kCpfValido);
    form.edUnidade()->setText(QStringLiteral("2"));
    form.edNome()->setText(QStringLiteral("OUTRA PESSOA"));
    // Same CPF and same entity as the saved row: the save fails with an error box. The module
    // stays in Insercao, the typed name stays editable, and the table count is unchanged.
    EXPECT_FALSE(form.ok());
    ASSERT_FALSE(caixas.caixas.empty());
    EXPECT_EQ(caixas.caixas[0].titulo, kTituloErro);
    EXPECT_EQ(form.modulo().estado(), Tdm_AgPoliticoOrdenador::Estado::Insercao);
    EXPECT_EQ(form.edNome()->text(), QStringLiteral("OUTRA PESSOA"));
    EXPECT_TRUE(form.edNome()->isEnabled());
    EXPECT_EQ(total(), QString::number(antes.toInt() + 1));

    // Corrected (another entity), but with a name the database's code page cannot keep: refused
    // with the characters named, the edit kept, nothing written.
    form.edUnidade()->setText(QStringLiteral("1"));
    caixas.caixas.clear();
    form.edNome()->setText(QStringLiteral("JOSÉ 😀 SILVA"));
    EXPECT_FALSE(form.ok());
    EXPECT_EQ(textos().join(u'|'), QStringLiteral("O campo \"Nome do Ordenador\" contém caracteres que não "
                                                  "podem ser gravados: \"😀\"."));
    EXPECT_EQ(form.modulo().estado(), Tdm_AgPoliticoOrdenador::Estado::Insercao);
    EXPECT_EQ(form.edNome()->text(), QStringLiteral("JOSÉ 😀 SILVA"));
    EXPECT_EQ(total(), QString::number(antes.toInt() + 1));

    // Then a name it can keep: the same row goes through.
    form.edNome()->setText(QStringLiteral("OUTRA PESSOA"));
    // The same CPF with entity 1 now saves, which leaves that CPF with two rows, one per entity.
    EXPECT_TRUE(form.ok());
    EXPECT_EQ(total(QStringLiteral("CODIGO = '") + kCpfValido + QStringLiteral("'")), QStringLiteral("2"));
}

// Esc (or closing the window) while a typed row is unsaved asks first: "Não" keeps the window and
// the row as typed, "Sim" drops the row and closes; nothing is written either way.
TEST_F(OrdenadorForm, EscWithATypedRowAsksBeforeDiscardingIt) {
    const QString antes = total();
    TFrmAgPoliticoOrdenador form(*dm);
    // show() is needed so that isVisible() can tell whether Esc closed the window.
    form.show();
    form.btnInserir()->click();
    form.edCpf()->setText(kCpfValido);
    form.edNome()->setText(QStringLiteral("MARIA DAS DORES"));
    // No first, then Yes, on the same form. After No the row is still typed, so the Yes round
    // meets the same unsaved row and the same question.
    for (const bool sim : {false, true}) {
        // A new Respostas each round, so perguntas holds only the question raised by this Esc.
        Respostas respostas(sim);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Sent to the name field, so the form must handle an Esc pressed inside one of its edit
        // fields.
        QCoreApplication::sendEvent(form.edNome(), &esc);
        ASSERT_EQ(respostas.perguntas.size(), 1u);
        EXPECT_EQ(respostas.perguntas[0].texto, QStringLiteral("Deseja descartar as alterações?"));
        EXPECT_EQ(form.isVisible(), !sim);
        // Yes also returns the module to Consulta, besides closing the window.
        EXPECT_EQ(form.modulo().estado(), sim ? Tdm_AgPoliticoOrdenador::Estado::Consulta
                                              : Tdm_AgPoliticoOrdenador::Estado::Insercao);
        if (!sim) {
            EXPECT_EQ(form.edNome()->text(), QStringLiteral("MARIA DAS DORES"));
        }
    }
    // Neither answer wrote a row.
    EXPECT_EQ(total(), antes);
    // In browse mode Esc closes without a question.
    TFrmAgPoliticoOrdenador outro(*dm);
    outro.show();
    // Any question would be recorded and answered. The check is that none is asked.
    Respostas respostas(true);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(outro.grade(), &esc);
    EXPECT_TRUE(respostas.perguntas.empty());
    EXPECT_FALSE(outro.isVisible());
}

TEST_F(OrdenadorForm, ExcluirDeletesAtOnceAndExcluirTodosAsksFirst) {
    const int antes = total().toInt();
    ASSERT_GT(antes, 0);
    // At least three rows are needed: row 1 is deleted and the old row 2 must take its place.
    ASSERT_GE(antes, 3);
    TFrmAgPoliticoOrdenador form(*dm);
    // Reads column 0 of a grid row as text. The third row's value is kept to find where the cursor
    // lands after the delete.
    const auto cpf = [&](int linha) { return form.grade()->model()->index(linha, 0).data().toString(); };
    const QString terceiro = cpf(2);
    form.grade()->setCurrentIndex(form.grade()->model()->index(1, 0));
    // No Respostas is installed, and the count drops by one at once, so Excluir asks nothing.
    form.btnExcluir()->click();
    EXPECT_EQ(total().toInt(), antes - 1);
    EXPECT_EQ(form.grade()->model()->rowCount(), antes - 1);
    // The cursor stays in place, on the row that followed the deleted one.
    EXPECT_EQ(form.grade()->currentIndex().row(), 1);
    EXPECT_EQ(form.edCpf()->text(), terceiro);
    EXPECT_EQ(form.modulo().linhaAtual(), 1);
    {
        Respostas nao(false);
        form.btnExcluirTodos()->click();
        ASSERT_EQ(nao.perguntas.size(), 1u);
        EXPECT_EQ(nao.perguntas[0].titulo, QStringLiteral("TCE-PE"));
        EXPECT_EQ(nao.perguntas[0].texto,
                  QStringLiteral("Deseja Realmente Excluir Toda a Lista de Ordenadores?"));
    }
    // Answering No leaves every row and shows no further box.
    EXPECT_EQ(total().toInt(), antes - 1);
    EXPECT_TRUE(caixas.caixas.empty());
    {
        Respostas sim(true);
        form.btnExcluirTodos()->click();
    }
    // Yes deletes every row, empties the grid and shows exactly one success box.
    EXPECT_EQ(total(), QStringLiteral("0"));
    EXPECT_EQ(form.grade()->model()->rowCount(), 0);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Operação Realizada com Sucesso!")});
}

TEST_F(OrdenadorForm, ReplicationWritesEveryEntityOrNone) {
    const QString entidades = demo.valor(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA"));
    // At least two entities are needed, so replication must write more than one row.
    ASSERT_GE(entidades.toInt(), 2);
    TFrmAgPoliticoOrdenador form(*dm);
    // No entity is typed: replication supplies each entity itself.
    form.btnInserir()->click();
    form.edCpf()->setText(kCpfValido);
    form.edNome()->setText(QStringLiteral("JOSÉ DA SILVA"));
    form.edInicio()->setText(QStringLiteral("01/01/2019"));
    form.edFim()->setText(QStringLiteral("31/12/2020"));
    {
        Respostas sim(true);
        form.btnReplicar()->click();
        ASSERT_EQ(sim.perguntas.size(), 1u);
        EXPECT_EQ(sim.perguntas[0].texto, QStringLiteral("Deseja Cadastrar o Mesmo Ordenador de Despesa para "
                                                         "Todas a Unidades Orçamentárias?"));
    }
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Ordenadores de Despesa Cadastrados Com Sucesso!")});
    // Joins the rows to TABEMPRESA and matches the CPF, the name and the typed dates in ISO form.
    // One row per entity makes the count equal to the number of entities.
    EXPECT_EQ(
        demo.valor(QStringLiteral("SELECT COUNT(*) FROM TCEPB_ORDENADOR O INNER JOIN TABEMPRESA E ON "
                                  "E.EMPRESA = O.UNIDADE WHERE O.CODIGO = '52998224725' AND O.NOME = 'JOSÉ "
                                  "DA SILVA' AND O.DTPRESTACAO = '2019-01-01' AND O.DTPRESTACAO_FIM = "
                                  "'2020-12-31'")),
        entidades);
    // After replicating, the form is back in browse mode.
    EXPECT_EQ(form.modulo().estado(), Tdm_AgPoliticoOrdenador::Estado::Consulta);

    // Another CPF, already registered for one entity: refused, nothing written.
    demo.executa(
        QStringLiteral("INSERT INTO TCEPB_ORDENADOR (CODIGO, NOME, UNIDADE) VALUES ('11111111111', "
                       "'JA CADASTRADO', '2')"));
    TFrmAgPoliticoOrdenador outro(*dm);
    caixas.caixas.clear();
    outro.btnInserir()->click();
    outro.edCpf()->setText(QStringLiteral("11111111111"));
    outro.edNome()->setText(QStringLiteral("REPLICADO"));
    {
        Respostas sim(true);
        outro.btnReplicar()->click();
    }
    ASSERT_FALSE(caixas.caixas.empty());
    EXPECT_EQ(caixas.caixas[0].titulo, kTituloErro);
    // Only the row inserted directly remains, so no other entity received the CPF.
    EXPECT_EQ(total(QStringLiteral("CODIGO = '11111111111'")), QStringLiteral("1"));

    // A refused CPF or an empty name: the form's message, nothing written; No: nothing asked further.
    caixas.caixas.clear();
    // A CPF refused by the check yields only the form's message, before anything is written.
    outro.edCpf()->setText(QStringLiteral("12345678900"));
    {
        Respostas sim(true);
        outro.btnReplicar()->click();
    }
    EXPECT_EQ(textos(), QStringList{QStringLiteral("CPF inválido!")});
    caixas.caixas.clear();
    outro.edCpf()->setText(QStringLiteral("22222222222"));
    {
        Respostas nao(false);
        outro.btnReplicar()->click();
    }
    // Answering No: no box follows and no row exists for this CPF.
    EXPECT_TRUE(caixas.caixas.empty());
    EXPECT_EQ(total(QStringLiteral("CODIGO = '22222222222'")), QStringLiteral("0"));
}

}  // namespace
