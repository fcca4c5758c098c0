// Rows that only the annexes read, so that each of their cases shows in March: assets of both
// types incorporated in the month (one written off in the month, one in April, one with later
// movements, one in a sector without department) and an extra-budget receipt of the chamber on
// an entry without extra-budget account, which the extra-budget annexes leave out. None of them
// reaches a SAGRES file: the assets are read by no layout, and the receipt's entry is not marked
// for export and has no EXTRA account, which the extra-budget files join.
#include <algorithm>

#include "demo/gen_model.h"
#include "demo/gen_sink.h"
#include "demo/gen_steps.h"

namespace tcepb::demo::gen {
namespace {

struct AnexoBem {
    QString balco;
    QString description;
    int sector;
    QDate date;
    Money value;
    std::vector<std::tuple<QString, QDate, Money>> later;  // kind, date, amount
};

void writeAnexoBens(const Demo& demo, Sink& sink) {
    const int y = demo.year;
    // A sector of the town hall whose department was never registered.
    const int noDepartment = static_cast<int>(demo.entidades.size()) + 1;
    Table sector = sink.table(QStringLiteral("PT_CADPATS"),
                              {QStringLiteral("CODIGO_SET"), QStringLiteral("CODIGO_DES_SET")});
    sector.insert({noDepartment, db::Null{}});

    const std::vector<AnexoBem> bens{
        {QStringLiteral("3312.02.0001"),
         QStringLiteral("TERRENO URBANO - LOTE 12 DA QUADRA 4 DO LOTEAMENTO NOVA ESPERANÇA"),
         1,
         QDate(y, 3, 12),
         8500000,
         {}},
        {QStringLiteral("3311.02.0001"),
         QStringLiteral("IMPRESSORA MULTIFUNCIONAL - RECEBIDA E DEVOLVIDA NO MÊS"),
         1,
         QDate(y, 3, 5),
         420000,
         {{QStringLiteral("B"), QDate(y, 3, 28), -420000}}},
        {QStringLiteral("3311.02.0001"),
         QStringLiteral("ROÇADEIRA COSTAL A GASOLINA - BAIXADA EM ABRIL"),
         1,
         QDate(y, 3, 7),
         235000,
         {{QStringLiteral("B"), QDate(y, 4, 10), -235000}}},
        {QStringLiteral("3311.02.0001"),
         QStringLiteral("CONDICIONADOR DE AR 24.000 BTUS - REAVALIADO"),
         1,
         QDate(y, 3, 14),
         650000,
         {{QStringLiteral("R"), QDate(y, 3, 20), 115000}, {QStringLiteral("R"), QDate(y, 5, 15), 50000}}},
        {QStringLiteral("3311.02.0001"),
         QStringLiteral("BEBEDOURO INDUSTRIAL - SETOR SEM DEPARTAMENTO"),
         noDepartment,
         QDate(y, 3, 18),
         189000,
         {}}};

    Table pat =
        sink.table(QStringLiteral("PT_CADPAT"),
                   {QStringLiteral("CODIGO_PAT"), QStringLiteral("BALCO_PAT"), QStringLiteral("DISCR_PAT"),
                    QStringLiteral("CHAPA_PAT"), QStringLiteral("CODIGO_SET_ATU_PAT")});
    Table mov =
        sink.table(QStringLiteral("PT_MOVBEM"),
                   {QStringLiteral("CODIGO_MOV"), QStringLiteral("CODIGO_PAT_MOV"),
                    QStringLiteral("TIPO_MOV"), QStringLiteral("DATA_MOV"), QStringLiteral("VALOR_MOV")});
    int code = 0;
    for (const Bem& a : demo.bens) code = std::max(code, a.code);
    int movement = code;
    for (const AnexoBem& a : bens) {
        ++code;
        pat.insert({code, a.balco, a.description, QStringLiteral("%1").arg(code, 6, 10, QLatin1Char('0')),
                    a.sector});
        mov.insert({++movement, code, QStringLiteral("A"), a.date, money(a.value)});
        for (const auto& [kind, day, amount] : a.later)
            mov.insert({++movement, code, kind, day, money(amount)});
    }
}

void writeArrecadacaoWithoutConta(const Demo& demo, Sink& sink) {
    int ficha = 0;
    for (const FichaReceita& r : demo.fichasReceita) ficha = std::max(ficha, r.number);
    int nlanc = 0;
    for (const Arrecadacao& r : demo.arrecadacoes) nlanc = std::max(nlanc, r.number);
    Table recdis = sink.table(QStringLiteral("RECDIS"),
                              {QStringLiteral("FICHA"), QStringLiteral("EMPRESA"), QStringLiteral("EXTRA"),
                               QStringLiteral("BALCO"), QStringLiteral("EXP_TCE")});
    recdis.insert({ficha + 1, 2, QStringLiteral("S"), QStringLiteral("3221.01.0098"), QStringLiteral("N")});
    Table receit = sink.table(QStringLiteral("RECEIT"),
                              {QStringLiteral("NLANC"), QStringLiteral("FICHA"), QStringLiteral("DTLAN"),
                               QStringLiteral("VAREC"), QStringLiteral("TIPOLANC")});
    receit.insert({nlanc + 1, ficha + 1, QDate(demo.year, 3, 14), money(35000), 1});
}

}  // namespace

void writeAnexos(const Demo& demo, Sink& sink) {
    writeAnexoBens(demo, sink);
    writeArrecadacaoWithoutConta(demo, sink);
}

}  // namespace tcepb::demo::gen
