#include "pcasp/informacaomsc.h"

#include <QStringList>
#include <vector>

namespace tcepb {
namespace {

struct Informacao {
    QString codigo;  // the information's code, the alias of its column
    QString expressao;
    QString juncao;  // the joins it needs, or empty
};

const QString kIndicadorMsc = QStringLiteral("COALESCE(A.ISF, B.IDENTIFICADOR_SUP_FINAN)");

Informacao po() {
    return {QStringLiteral("PO"), QStringLiteral("C.CONTA_MATRIZ"),
            QStringLiteral(" LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG ")};
}

// Financial (1) or permanent (2), for the accounts of classes 1 and 2 only.
Informacao fp() {
    return {QStringLiteral("FP"),
            QStringLiteral("CASE WHEN SUBSTRING(A.BALCO FROM 1 FOR 1) IN ('1','2') THEN CASE WHEN ") +
                kIndicadorMsc + QStringLiteral(" = 'F' THEN '1' ELSE '2' END END"),
            {}};
}

Informacao dc(bool porConta) {
    if (!porConta) return {QStringLiteral("DC"), QStringLiteral("'0'"), {}};
    return {QStringLiteral("DC"),
            QStringLiteral("CASE WHEN A.BALCO LIKE '21%' OR (A.BALCO LIKE '22%' AND ") + kIndicadorMsc +
                QStringLiteral(" = 'F') THEN '1' ELSE '0' END"),
            {}};
}

Informacao fr() {
    return {QStringLiteral("FR"), QStringLiteral("A.FONTE_STN"), {}};
}

// The nature of the revenue: the suite's revenue row of the entry's code cut to its levels; from
// 9 levels on, the row it descends from.
Informacao nr(int exercicio, int niveis) {
    const QString d = QStringLiteral(" LEFT JOIN RECTAB D ON ");
    QString juncao;
    if (niveis <= 8) {
        juncao = d + QStringLiteral("D.CODRENUMERO = LEFT(A.CODRE, 8)||'00' ");
    } else {
        QString corte;
        if (niveis == 9)
            corte = exercicio == 2018 ? QStringLiteral("LEFT(A.CODRE, 10)||'00'")
                                      : QStringLiteral("LEFT(A.CODRE, 8)||'0000'");
        else if (niveis == 10)
            corte = QStringLiteral("LEFT(A.CODRE, 12)||'00'");
        else
            corte = QStringLiteral("LEFT(A.CODRE, 14)||'00'");
        juncao = QStringLiteral(" LEFT JOIN RECTAB F ON F.CODRENUMERO = ") + corte + d +
                 QStringLiteral("D.CODRE = F.CODRE_ORIGEM ");
    }
    return {QStringLiteral("NR"), QStringLiteral("D.CONTA_MATRIZ"), juncao};
}

Informacao fs() {
    return {QStringLiteral("FS"), QStringLiteral("E.CONTA_MATRIZ"),
            QStringLiteral(
                " LEFT JOIN TABFUNCAOSUBFUNCAO E ON E.FUNCAO = A.CDFUNCAO AND E.SUBFUNCAO = A.CDSUBFUNCAO ")};
}

Informacao nd(int exercicio) {
    if (exercicio != 2018) return {QStringLiteral("ND"), QStringLiteral("A.CDCATEC_STN"), {}};
    return {QStringLiteral("ND"), QStringLiteral("LEFT(T.CONTA_MATRIZ, 8)"),
            QStringLiteral(" LEFT JOIN TABCATEC T ON T.CATEC = A.CDCATEC ")};
}

Informacao es() {
    return {QStringLiteral("ES"),
            QStringLiteral("CASE A.TIPO_MSC WHEN 'ED' THEN '1' WHEN 'SD' THEN '2' END"),
            {}};
}

Informacao ai() {
    return {QStringLiteral("AI"), QStringLiteral("A.ANO_DOC"), {}};
}

// The information of each type; false for a type the year does not define.
bool informacoes(int exercicio, int niveis, int tipo, std::vector<Informacao>& lista) {
    const bool em2018 = exercicio == 2018;
    switch (tipo) {
        case 0:
            lista = {};
            return true;
        case 1:
            lista = {po()};
            return true;
        case 2:
            lista = {po(), fp()};
            return true;
        case 3:
            lista = {po(), fp(), dc(false)};
            return true;
        case 4:
            lista = {po(), fp(), fr()};
            return true;
        case 5:
            lista = {po(), fr()};
            return true;
        case 6:
            lista = {po(), fr(), nr(exercicio, niveis)};
            return true;
        case 7:
            lista = {po(), fs(), fr(), nd(exercicio)};
            if (!em2018) lista.push_back(es());
            return true;
        case 8:
            lista = {po(), fp(), fr(), dc(!em2018)};
            return true;
        case 9:
            if (em2018) return false;
            lista = {po(), fs(), fr(), nd(exercicio), es(), ai()};
            return true;
        default:
            return false;
    }
}

}  // namespace

bool DefinicaoMSC(int exercicio, int niveisReceita, int tipo, const QString& modo, QVariant& valor) {
    std::vector<Informacao> lista;
    if (!informacoes(exercicio, niveisReceita, tipo, lista)) return false;
    QString texto;
    if (modo == QLatin1String("S")) {
        for (const Informacao& i : lista)
            texto += i.expressao + QStringLiteral(" AS ") + i.codigo + QStringLiteral(", ");
    } else if (modo == QLatin1String("L")) {
        for (const Informacao& i : lista) texto += i.juncao;
    } else if (modo == QLatin1String("G")) {
        for (const Informacao& i : lista) texto += QLatin1Char(',') + i.expressao;
    } else {
        return false;
    }
    valor = texto;
    return true;
}

}  // namespace tcepb
