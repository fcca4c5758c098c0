#include "session/trataerrofirebird.h"

namespace tcepb {
namespace {

struct Linha {
    std::intptr_t codigo;
    const char16_t* texto;
    bool comMensagem;  // Firebird's text follows
};

// clang-format off
const Linha kTabela[] = {
    {335544346, u"Tabelas de Sistema Corrompidas", false},
    {335544363, u"Operação inválida. Transação inválida ou Nula. Reinicie o Computador ", false},
    {335544375, u"O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi instalado\r"
                u"(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase Server não está sendo "
                u"ativado na inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está ativo", false},
    {335544402, u"Internal ERROR. ", true},
    {335544415, u"Internal ERROR. ", true},
    {335544404, u"Foi detecado corrupção no Banco de Dados.\rAnote o módulo que você está operando e contate o "
                u"suporte técnico do sistema.", false},
    {335544451, u"A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado por "
                u"outro Usuário", false},
    {335544466, u"Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram excluídos", false},
    {335544472, u"Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador", true},
    {335544517, u"Exceção encontrata no banco de dados. ", true},
    {335544531, u"Voce não pode entrar com um Registro NULO.", false},
    {335544665, u"Chave Primária já existente. Regitro não pode ser duplicado", false},
    {335544676, u"Falta de Memória no Servidor Interbase", false},
    {335544706, u"O Nome do Servidor não foi Encontrado ", true},
    {335544721, u"O servidor de rede selecionado no SetupServer não foi encontrado ", true},
    {335544722, u"Erro na Conexão de Rede Local ", true},
    {335544726, u"Erro Lendo dados da Conexão. Contate o Adminstrador da Rede", false},
    {335544741, u"Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na \rlocalidade "
                u"selecionada ou tente mais tarde.", false},
    {335544751, u"O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido", false},
    {335544753, u"Usuário Já Existente no Interbase", false},
    {335544754, u"Erro Adicionando Usuário", false},
    {335544755, u"Erro Modificando dados do Usuário", false},
    {335544756, u"Erro deletando Usuário do Servidor Interbase", false},
    {335544321, u"Expressão numérica inválida ou string truncada. Contate Suporte", false},
    {335544324, u"Endereço inválido para o Banco de dados. Conexão não está Ativa", true},
};
// clang-format on

const Linha* procura(std::intptr_t codigo) {
    for (const Linha& l : kTabela)
        if (l.codigo == codigo) return &l;
    return nullptr;
}

}  // namespace

std::optional<CaixaMensagem> TrataErroFirebird(std::intptr_t codigo, const QString& mensagem) {
    const Linha* l = procura(codigo);
    if (!l) return std::nullopt;
    QString texto = QString::fromUtf16(l->texto);
    if (l->comMensagem) texto += mensagem;
    return CaixaMensagem{kTituloAtencao, texto, IconeMensagem::Informacao};
}

QString MensagemRegistroEmUso(const QString& oQue) {
    return QStringLiteral(
               "Registro em uso por outra estação: %1.\rAguarde a outra estação concluir e tente "
               "novamente.")
        .arg(oQue);
}

std::intptr_t CodigoFirebirdConhecido(const std::vector<std::intptr_t>& codigos) {
    for (std::intptr_t c : codigos)
        if (procura(c)) return c;
    return 0;
}

}  // namespace tcepb
