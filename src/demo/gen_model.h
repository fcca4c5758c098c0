#pragma once
// The demo municipality held in memory while it is planned: registries first, then the year's
// movement. Rows refer to each other by index; the database keys (PKEMP, NEMPG, NUMSUB, ORDPG,
// NLANC...) are given once everything is planned, in date order, and only then is anything
// written.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/decimal.h"

namespace tcepb::demo::gen {

// Text written in the generator's sources (UTF-8), and text kept in the suite's single-byte form.
inline QString u8(const char* s) {
    return QString::fromUtf8(s);
}
inline QString l1(const char* s) {
    return QString::fromLatin1(s);
}

using Money = std::int64_t;  // cents
inline Decimal money(Money cents) {
    return Decimal(cents, 2);
}

struct Entidade {
    int id = 0;
    QString name;
    int ug = 0;    // court unit code
    int kind = 0;  // TABEMPRESA.TIPO: 1 town hall, 2 chamber, 3 fund
    QString cnpj;  // digits
    QString address;
    QString district;
    QString unidadePrincipal;
    QDate locked;       // TRAVA (null: none)
    QDate lockedDaily;  // TRAVADIARIO, the lock of the daily export (null: none)
};

struct Unidade {
    QString codlo;  // power (1) + organ (2) + unit (2)
    QString name;
    int entidade = 0;
    QString legalNature;  // the whole item of the editor, "2 Prefeitura Municipal/Secretarias"
    QString head;
    QString headCpf;  // digits; empty on the unit that lacks it
    QString act;      // "2 Decreto"
    QDate registered;
    QString power() const { return codlo.left(1); }
    QString organ() const { return codlo.mid(1, 2); }
    QString unidade() const { return codlo.mid(3, 2); }
};

// Application link (VINCODIGO) with the source of funds it belongs to.
struct Vinculo {
    QString group;  // VINGRUPO
    QString code;   // VINCODIGO
    QString name;
    QString court;  // VINCODIGO_TCE
    QString fonGroup;
    QString fonCode;
};

struct Programa {
    QString code;
    QString name;
    QString objectives;
    int goal = 0;  // Millennium goal
    QDate registered;
};

struct Acao {
    QString code;
    QString name;
    QString type;  // '1' project, '2' activity, '3'/'4' special operation
    QString product;
    QString measure;
    QString programa;
    QString function;
    QString subfunction;
    QDate registered;
};

// An analytic economic category of the suite and its court sub-element code.
struct Categoria {
    QString catec;  // "3.3.90.30.01"
    QString name;
    QString court;  // "3.3.90.30.01"; empty: not mapped
    QString element() const { return catec.mid(7, 2); }
    QString detail() const { return catec.mid(10, 2); }
};

struct Fornecedor {
    int codif = 0;
    QString document;  // CPF or CNPJ digits; empty: not registered
    bool person = false;
    QString name;
    QString role;   // what it sells, to pick it for a purchase
    QString typed;  // INSMF as it was typed, when it is not the formatted document
    QString insmf() const;
};

struct Licitacao {
    int number = 0;    // NLICITACAO
    QString modality;  // MODLIC
    bool carona = false;
    QString procedure;       // LICITACAO
    int registerNumber = 0;  // NUMLIC of CADLIC
    QString registerKind;    // CADLIC.TIPO
    QString process;         // PROCLIC of the commitments
    QString object;
    QDate ratified;
    int entidade = 0;
    int winner = -1;  // supplier index
    std::vector<int> bidders;
};

struct Obra {
    int sequence = 0;
    QString court;   // NUMEROTCE
    QString number;  // NUMERO
    QString name;
};

// Expense authoriser of an entity for a period (TCEPB_ORDENADOR).
struct Ordenador {
    QString cpf;
    QString name;
    int entidade = 0;
    QDate from;
    QDate to;
};

struct CodigoFolha {
    QString code;
    QString name;
    QDate registered;
};

struct LinhaConta {
    int contad = 1;
    QString balcoTce;
    int vinculo = 0;
    Money opening = 0;
};

struct ContaBancaria {
    QString conta;
    QString agencia;
    QString banco;
    QString title;
    int entidade = 0;
    QString balco;     // suite ledger account ('3111...' cash, '3112...' banks)
    QString balcoTce;  // court ledger account
    QDate opened;
    QDate registered;  // DT_INSERIR
    QDate closed;      // DATA_ENCERRA of the account and of its lines
    std::vector<LinhaConta> lines;
    bool cash() const { return balco.startsWith(QLatin1String("3111")); }
};

struct ContaExtra {
    int number = 0;
    int entidade = 0;
    QString balco;  // suite ledger account
    QString balcoTce;
    QString title;
    Money opening = 0;
};

// An expense entry (DESDIS): a budget appropriation line, or an extra-budget account.
struct Ficha {
    int number = 0;
    int entidade = 0;
    QString unidade;
    QString acao;
    QString element;  // "3.3.90.30.00"
    int vinculo = 0;
    Money dotac = 0;
    QString credit = QStringLiteral("OR");
    QDate created;
    bool extra = false;
    QString balco;
    QString balcoTce;
    QString codTce;
    int contaExtra = -1;
    QString rproc;
    Money planned = 0;  // committed while planning, sizes the appropriation
};

struct CodigoReceita {
    QString codre;  // "1118.01.1.1.00"
    QString name;
    QString type;  // 'A' analytic, 'S' synthetic
    QString origin;
    QString numero() const { return QString(codre).remove(QLatin1Char('.')); }
};

// A revenue entry (RECDIS): budget revenue or an extra-budget (retention) account.
struct FichaReceita {
    int number = 0;
    int entidade = 0;
    int code = -1;  // CodigoReceita index
    QString court;  // COD_TCE
    int vinculo = 0;
    bool extra = false;
    QString balco;
    QString balcoTce;
    int contaExtra = -1;
    QString retention;  // TIPO_RET_PB
    bool inss = false, irrf = false, prev = false;
    Money forecast = 0;
    int conta = -1;      // bank account that receives it
    int deduction = -1;  // CodigoReceita index of its FUNDEB deduction
    QString deductionCourt;
    Money deductionForecast = 0;
};

struct Decreto {
    int number = 0;
    QString law;
    QDate date;
    bool lawBlank = false;  // LEI typed as nothing: an empty text, not NULL
};

struct AlteracaoOrcamentaria {
    int ficha = 0;    // Ficha index
    int decreto = 0;  // Decreto index
    int kind = 1;     // IE
    Money amount = 0;
    QDate date;
};

// ------------------------------------------------------------------------------------------
// Movement

struct Empenho {
    int key = 0;      // PKEMP
    int parent = -1;  // commitment index of a reversal or reinforcement
    int entidade = 0;
    int ficha = 0;       // Ficha index
    QString number;      // NEMPG
    int categoria = -1;  // Categoria index
    QString type;        // TPEM
    QDate date;
    QDate entered;     // DT_INSERIR
    Money amount = 0;  // negative on a reversal
    QString history;
    int fornecedor = 0;
    int obra = -1;
    int licitacao = -1;
    bool reinforcement = false;
    // Commitments of an earlier year.
    QString unidadeAnterior;
    QString catecAnterior;
    QString debitAccount;
    QString creditAccount;
    bool precatorio = false;  // a court-ordered payment (PRECATORIO 'E')
    bool journalWithoutUnit =
        false;  // its journal rows typed without budget unit, its payment's without history
    QDate liquidatedOn;
    int vinculo = -1;  // Vinculo index of the commitment when it is not its entry's
    int seq = 0;
};

struct Liquidacao {
    int empenho = 0;
    int number = 0;     // NUMSUB, given in date order per commitment
    int reverses = -1;  // liquidation index that a reversal undoes
    QDate date;
    Money amount = 0;
    QString history;
    QString payroll;  // TCMCE_TIPOFOLHA
    QString doc;
    int seq = 0;
};

struct NotaFiscal {
    int liquidacao = 0;
    QString number;
    QString series;
    QString type;
    QString key;
    QDate date;
    Money value = 0;
};

struct Pagamento {
    int liquidacao = 0;
    QDate date;
    Money gross = 0;                                // negative on a reversal
    std::vector<std::pair<int, Money>> retentions;  // revenue entry index, amount withheld
    int conta = 0;
    int line = 0;  // index into the account's lines
    QString document;
    QString text;
    int order = 0;       // ORDPG
    bool cheque = true;  // false: paid by transfer or in cash, the order has no cheque row
    int seq = 0;
};

// An order issued but not yet settled (COMP 'N'): no split yet.
struct OrdemAberta {
    int order = 0;
    QDate date;
    QString text;
};

struct Arrecadacao {
    int ficha = 0;  // FichaReceita index
    QDate date;
    Money amount = 0;
    int empenho = -1;  // a retention
    int liquidacao = -1;
    bool deduction = false;
    int number = 0;  // NLANC
    int seq = 0;
};

struct Transferencia {
    int from = 0;
    int to = 0;
    int contaOrigem = 0;
    int contaDestino = 0;
    Money amount = 0;
    QDate date;
};

struct Bem {
    int code = 0;
    int liquidacao = 0;
    QString description;
    QString tag;
    QString balco;
    int sector = 0;
    QDate date;
    Money value = 0;
};

struct Demo {
    int year = 2019;
    int scale = 1;
    std::uint32_t seed = 0;

    // Registries.
    QString cityName;
    QString mayor;
    std::vector<Entidade> entidades;
    std::vector<Unidade> unidades;
    std::vector<Vinculo> vinculos;
    std::vector<Programa> programas;
    std::vector<Acao> acoes;
    std::vector<Categoria> categorias;
    std::vector<Fornecedor> fornecedores;
    std::vector<Licitacao> licitacoes;
    std::vector<Obra> obras;
    std::vector<Ordenador> ordenadores;
    std::vector<CodigoFolha> codigosFolha;
    std::vector<ContaBancaria> contasBancarias;
    std::vector<ContaExtra> contasExtras;
    std::vector<Ficha> fichas;
    std::vector<CodigoReceita> codigosReceita;
    std::vector<FichaReceita> fichasReceita;
    std::vector<Decreto> decretos;
    std::vector<AlteracaoOrcamentaria> alteracoes;
    QString leiOrcamento;

    // Movement.
    std::vector<Empenho> empenhos;
    std::vector<Liquidacao> liquidacoes;
    std::vector<NotaFiscal> notasFiscais;
    std::vector<Pagamento> pagamentos;
    std::vector<OrdemAberta> ordensAbertas;
    std::vector<Arrecadacao> arrecadacoes;
    std::vector<Transferencia> transferencias;
    std::vector<Bem> bens;
    int nextSeq = 0;

    // The March day whose reconciliation of one account does not close, and the payment whose
    // account it is (none when the demo has no payment of the town hall that day).
    QDate faultyDay;
    int faultyPagamento = -1;

    const Entidade& entidade(int id) const;
    const Unidade& unidade(const QString& codlo) const;
    int entidadeOfUnidade(const QString& codlo) const { return unidade(codlo).entidade; }
    int vinculoIndex(const QString& group, const QString& code) const;
    int categoriaIndex(const QString& catec) const;
    const Acao& acao(const QString& code) const;
    int fornecedorByRole(const QString& role, int nth = 0) const;
    QDate day(int month, int day) const;  // the working day on or after that day of the year
    QDate first() const { return QDate(year, 1, 1); }
    QDate last() const { return QDate(year, 12, 31); }
};

}  // namespace tcepb::demo::gen
