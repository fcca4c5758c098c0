#include "session/courttables.h"

namespace tcepb::courttables {
namespace {

const std::vector<CodeRow> kReceitaExt_ = {
    {QStringLiteral("10000014"), QStringLiteral("Consignações")},
    {QStringLiteral("10000015"), QStringLiteral("Débitos de Tesouraria")},
    {QStringLiteral("10000016"), QStringLiteral("Depósitos")},
    {QStringLiteral("10000017"), QStringLiteral("Outras Operações")},
};
const std::vector<CodeRow> kDespesaExt_ = {
    {QStringLiteral("20000010"), QStringLiteral("Restos a Pagar")},
    {QStringLiteral("20000011"), QStringLiteral("Serviços da Dívida")},
    {QStringLiteral("20000012"), QStringLiteral("Débitos de Tesouraria")},
    {QStringLiteral("20000017"), QStringLiteral("Consignações")},
    {QStringLiteral("20000018"), QStringLiteral("Depósitos")},
    {QStringLiteral("20000019"), QStringLiteral("Outras Operações")},
};
const std::vector<CodeRow> kFonteRecurso_ = {
    {QStringLiteral("00"), QStringLiteral("Recursos Ordinários")},
    {QStringLiteral("01"), QStringLiteral("Receita de Impostos e de Transferência de Impostos - Educação")},
    {QStringLiteral("02"), QStringLiteral("Receita de Impostos e de Transferência de Impostos - Saúde")},
    {QStringLiteral("03"),
     QStringLiteral("Contribuição para o RPPS (patronal, servidores e comp. financeira)")},
    {QStringLiteral("04"), QStringLiteral("Contribuição ao Programa Ensino Fundamental")},
    {QStringLiteral("12"), QStringLiteral("Serviços de Saúde")},
    {QStringLiteral("13"), QStringLiteral("Serviços Educacionais")},
    {QStringLiteral("14"), QStringLiteral("Transferência de Recursos do SUS")},
    {QStringLiteral("15"), QStringLiteral("Transferência de Recursos do FNDE")},
    {QStringLiteral("16"), QStringLiteral("Recursos da CIDE")},
    {QStringLiteral("17"),
     QStringLiteral("Contribuição para o custeio dos serviços de iluminação pública - COSIP")},
    {QStringLiteral("18"), QStringLiteral("Transferência do FUNDEB (magistério)")},
    {QStringLiteral("19"), QStringLiteral("Transferência do FUNDEB (outras)")},
    {QStringLiteral("29"), QStringLiteral("Transferência de Recursos do FNAS")},
    {QStringLiteral("41"), QStringLiteral("Serviços Hospitalares")},
    {QStringLiteral("50"), QStringLiteral("Transferência de Convênios – Educação – Federal")},
    {QStringLiteral("51"), QStringLiteral("Transferência de Convênios – Saúde – Federal")},
    {QStringLiteral("52"), QStringLiteral("Transferência de Convênios – Outros – Federal")},
    {QStringLiteral("53"),
     QStringLiteral("Transferência de Convênios – Educação – Estadual/Municipal/Outros")},
    {QStringLiteral("54"), QStringLiteral("Transferência de Convênios – Saúde – Estadual/Municipal/Outros")},
    {QStringLiteral("55"), QStringLiteral("Transferência de Convênios – Outros - Estadual/Municipal/Outros")},
    {QStringLiteral("60"), QStringLiteral("Royalties Educação")},
    {QStringLiteral("61"), QStringLiteral("Royalties Saúde")},
    {QStringLiteral("62"), QStringLiteral("FE – Petrobras")},
    {QStringLiteral("90"), QStringLiteral("Operações de Crédito Interna")},
    {QStringLiteral("91"), QStringLiteral("Operações de Crédito Externa")},
    {QStringLiteral("92"), QStringLiteral("Alienação de Bens")},
    {QStringLiteral("93"), QStringLiteral("Outras Receitas não-primárias")},
    {QStringLiteral("94"), QStringLiteral("Remuneração de depósitos bancários")},
};
const std::vector<CodeRow> kObjMilenio_ = {
    {QStringLiteral("1"), QStringLiteral("Acabar com a Fome e a Miséria")},
    {QStringLiteral("2"), QStringLiteral("Educação Básica de Qualidade para todos")},
    {QStringLiteral("3"), QStringLiteral("Igualdade entre Sexos e Valorização da Mulher")},
    {QStringLiteral("4"), QStringLiteral("Reduzir a Mortalidade Infantil")},
    {QStringLiteral("5"), QStringLiteral("Melhorar a Saúde das Gestantes")},
    {QStringLiteral("6"), QStringLiteral("Combater a Aids, a Malária e outras doenças")},
    {QStringLiteral("7"), QStringLiteral("Qualidade de Vida e Respeito ao Meio Ambiente")},
    {QStringLiteral("8"), QStringLiteral("Todo Mundo trabalhando pelo Desenvolvimento")},
    {QStringLiteral("9"), QStringLiteral("Outros Objetivos")},
};
const std::vector<CodeRow> kNone;

}  // namespace

const std::vector<QString>& allTables() {
    static const std::vector<QString> all = {kElementos,  kSubElementos, kReceitaOrc, kReceitaExt,
                                             kDespesaExt, kFonteRecurso, kObjMilenio};
    return all;
}

const std::vector<CodeRow>& builtinRows(const QString& fileName) {
    const QString name = fileName.toUpper();
    if (name == kReceitaExt) return kReceitaExt_;
    if (name == kDespesaExt) return kDespesaExt_;
    if (name == kFonteRecurso) return kFonteRecurso_;
    if (name == kObjMilenio) return kObjMilenio_;
    return kNone;
}

ClientDataSet builtinTable(const QString& fileName) {
    ClientDataSet ds;
    ds.addField(QStringLiteral("CODIGO"), FieldType::String, 256);
    ds.addField(QStringLiteral("DESCRICAO"), FieldType::String, 256);
    for (const CodeRow& r : builtinRows(fileName)) ds.appendRow({r.codigo, r.descricao});
    return ds;
}

ClientDataSet load(const QString& tablesFolder, const QString& fileName) {
    ClientDataSet ds;
    ds.loadFromFile(tablesFolder + fileName);
    return ds;
}

}  // namespace tcepb::courttables
