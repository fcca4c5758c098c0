#include "pcasp/contacorrente.h"

#include "pcasp/contacorrente_tabela.h"

namespace tcepb {
namespace {

using contacorrente::TableRow;

const QString kIndicador = QStringLiteral("COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");

// Plans not in the table: the same row for every type.
const TableRow kDefaultRow{
    "",
    0,
    0,
    contacorrente::kSempre,
    contacorrente::kAinda,
    "A S G",
    "UG;BALCO;ISF",
    "CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ",
    "CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"};

bool defineModo(const TableRow& linha, const QString& modo) {
    return QString::fromLatin1(linha.modos).split(QLatin1Char(' ')).contains(modo);
}

QStringList colunas(const TableRow& linha) {
    return QString::fromLatin1(linha.colunas).split(QLatin1Char(';'));
}

// The expression of a key column; the court's source code in the modes "TCES"/"TCEG".
QString expressao(const QString& coluna, bool fonteDoTribunal, const QString& filtroFonte) {
    if (coluna == QLatin1String("ISF")) return kIndicador;
    if (coluna == QLatin1String("VINCODIGO_TCE")) return QStringLiteral("VINCODIGO.VINCODIGO_TCE");
    if (coluna == QLatin1String("FONTE")) {
        if (fonteDoTribunal && !filtroFonte.trimmed().isEmpty()) return filtroFonte.trimmed();
        return QStringLiteral("CONDIA_TCE.FONGRUPO||CONDIA_TCE.FONCODIGO");
    }
    return QStringLiteral("CONDIA_TCE.") + coluna;
}

// A select list ("S", "TCES") names the computed columns; a group list ("G", "TCEG") does not.
QString formado(const TableRow& linha, const QString& modo, const QString& filtroFonte) {
    const bool lista = modo == QLatin1String("S") || modo == QLatin1String("TCES");
    const bool fonteDoTribunal = modo == QLatin1String("TCES") || modo == QLatin1String("TCEG");
    QStringList partes;
    for (const QString& c : colunas(linha)) {
        QString e = expressao(c, fonteDoTribunal, filtroFonte);
        if (lista && (c == QLatin1String("ISF") || c == QLatin1String("FONTE")))
            e += QStringLiteral(" AS ") + c;
        partes << e;
    }
    return partes.join(QLatin1Char(',')) + (lista ? QStringLiteral(" ") : QString());
}

QVariant definicao(const TableRow& linha, const QString& modo, const QString& filtroFonte) {
    if (modo == QLatin1String("A")) return colunas(linha);
    if (modo == QLatin1String("S") && linha.textoS) return QString::fromLatin1(linha.textoS);
    if (modo == QLatin1String("G") && linha.textoG) return QString::fromLatin1(linha.textoG);
    return formado(linha, modo, filtroFonte);
}

bool vale(const TableRow& linha, int exercicio, int tipo) {
    return tipo >= linha.tipoDe && tipo <= linha.tipoAte && exercicio >= linha.anoDe &&
           exercicio <= linha.anoAte;
}

}  // namespace

QStringList PlanosContaCorrente() {
    return {QStringLiteral("AM"), QStringLiteral("MG"), QStringLiteral("RO"), QStringLiteral("MT"),
            QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("AC"), QStringLiteral("PI"),
            QStringLiteral("PE"), QStringLiteral("RR"), QStringLiteral("SP"), QStringLiteral("BA"),
            QStringLiteral("PR")};
}

bool DefinicaoContaCorrente(const QString& plano, int exercicio, int tipo, const QString& modo,
                            const QString& filtroFonte, QVariant& valor) {
    const TableRow* achada = nullptr;
    if (!PlanosContaCorrente().contains(plano)) {
        achada = &kDefaultRow;
    } else {
        const auto linhas =
            plano == QLatin1String("PB") ? contacorrente::rowsPB() : contacorrente::rowsOtherPlans();
        for (const TableRow& l : linhas) {
            if (plano == QLatin1String(l.plano) && vale(l, exercicio, tipo)) {
                achada = &l;
                break;
            }
        }
    }
    if (!achada || !defineModo(*achada, modo)) return false;
    valor = definicao(*achada, modo, filtroFonte);
    return true;
}

}  // namespace tcepb
