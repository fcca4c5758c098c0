#pragma once
// Tdm_AgPoliticoOrdenador: the expense authorisers per entity (TCEPB_ORDENADOR). The list
// cdsORDENADOR keeps the user's changes until "&Ok" writes them in one transaction.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "session/editlist.h"
#include "session/editorview.h"
#include "session/tdm.h"

namespace tcepb {

class VisaoOrdenador : public virtual EditorView {
  public:
    // The list changed: the grid and the fields (the current row) show it afresh.
    virtual void atualiza() = 0;
    virtual void focoCpf() = 0;
};

// The fields as typed; a null date is an empty one.
struct CamposOrdenador {
    QString cpf;
    QString unidade;
    QString descricao;  // the entity's name beside it
    QString nome;
    QDate inicio;
    QDate fim;
};

struct EntidadeEncontrada {
    QString empresa;
    QString nome;
};

class Tdm_AgPoliticoOrdenador {
  public:
    enum class Estado { Consulta, Insercao, Edicao };
    enum class ResultadoCPF { Valido, Incorreto, Invalido };

    Tdm_AgPoliticoOrdenador(Tdm& dm, VisaoOrdenador& tela);

    static const QString kSqlLista;
    static const QString kSqlEntidade;  // the entity check, the number bound
    static const QString kSqlEntidades;
    static const QString kSqlExcluirTodos;
    static const QString kSqlInsereOrdenador;
    static const QString kTituloPergunta;  // "TCE-PE"
    static const QString kPerguntaExcluirTodos;
    static const QString kPerguntaReplicar;
    static const QString kMsgCpfIncorreto;
    static const QString kMsgCpfInvalido;
    static const QString kMsgEntidade;
    static const QString kMsgNome;
    static const QString kMsgExcluirTodos;
    static const QString kMsgReplicado;
    static EditTarget destino();
    static QStringList instrucoes();

    // Leaving the CPF field (trimmed): empty or 10 characters or fewer "incorreto", check digits
    // wrong "inválido".
    static ResultadoCPF VerificaCPF(const QString& cpf);
    // The message of a refused CPF ("" when it is valid).
    static QString MensagemCPF(ResultadoCPF r);
    // The width of the name's column: a longer name would be refused by the database.
    static constexpr int kTamanhoNome = 100;
    // The message of a refused name ("" when it can be stored as typed): empty, longer than the
    // column, or holding characters the database's code page cannot keep (a Chinese letter, an
    // emoji, a tab), which it would store as "?" in silence.
    static QString MensagemNome(const QString& nome);

    void _Show();
    EditList& cdsORDENADOR() { return m_lista; }
    Estado estado() const { return m_estado; }
    int linhaAtual() const { return m_linha; }
    void defineLinhaAtual(int linha) { m_linha = linha; }
    // The current row as the fields show it (empty without one).
    CamposOrdenador campos() const;

    // Leaving the entity field: the entity of that number, or nullopt (the message shown) when
    // there is none; nothing is looked up for an empty text.
    std::optional<EntidadeEncontrada> LocalizaEntidade(const QString& texto);

    void _Inserir();
    void _Alterar();
    // The current row deleted and written at once; a refusal cancels the deletion and goes on to
    // the caller as db::Error.
    void _Excluir();
    // "&Ok": the fields go into the row and every change is written in one transaction. A
    // refusal rolls back, keeps the edits and the edit mode, and goes on to the caller.
    void _Ok(const CamposOrdenador& campos);
    void _Cancelar();
    // "&Excluir Todos", once the user said Yes.
    void _ExcluirTodos();
    // The authoriser of the fields written for every entity, all in one transaction: a refusal
    // writes nothing and goes on to the caller. A refused CPF or an empty name writes nothing
    // and answers its message; "" once written.
    QString _Replicar(const CamposOrdenador& campos);

  private:
    void abreLista();

    VisaoOrdenador& m_tela;
    TransactionControl m_transacao;
    EditList m_lista;
    Estado m_estado = Estado::Consulta;
    int m_linha = -1;
};

}  // namespace tcepb
