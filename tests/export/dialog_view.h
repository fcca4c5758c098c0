#pragma once
// The export dialog as the module's tests see it: every call recorded (RecordingView), the state a
// real dialog keeps (edits, check boxes, month list, date edit) answered from memory, and the other
// dialogs (entity lookup, wait box, verification window, printing) recorded as well.
#include <QMap>
#include <optional>

#include "export/errorreport.h"
#include "export/exportdialogs.h"
#include "recording_view.h"

namespace tcepb::test {

class DialogView : public RecordingView, public ExportDialogs {
  public:
    QMap<int, QString> edits;  // Edicao -> text
    QMap<int, bool> checks;    // Caixa -> ticked
    QMap<int, bool> enabled;   // Caixa -> enabled (ATIVAR)
    int monthIndex = -1;
    QString date;
    std::optional<EntidadeEscolhida> lookupAnswer;
    int lookups = 0;
    QStringList dialogs;  // "aguarde", "verifica", "mostraVerificacao", ...
    QStringList verificationLines;
    int printed = 0;
    ErrorReport lastReport;
    QVariant share;    // the splitter's share, PEGA_PORCENTAGEM
    QString gridName;  // the error grid's name, PEGAR_NOME

    void setMonth(int index) { monthIndex = index; }
    bool checked(int box) const { return checks.value(box, false); }
    QList<int> tickedFiles() const {
        QList<int> boxes;
        for (auto it = checks.begin(); it != checks.end(); ++it)
            if (it.key() >= 0 && it.value()) boxes << it.key();
        return boxes;
    }

    QVariant checkBox(Caixa c, Comando k, const QVariant& v) override {
        RecordingView::checkBox(c, k, v);
        if (k == Comando::PEGA_CHECK) return checks.value(int(c), false);
        if (k == Comando::ACAO) checks[int(c)] = v.toBool();
        if (k == Comando::ATIVAR) enabled[int(c)] = v.toBool();
        return {};
    }
    QVariant edit(Edicao c, Comando k, const QVariant& v) override {
        RecordingView::edit(c, k, v);
        if (k == Comando::PEGAR_TEXTO) return edits.value(int(c)).trimmed();
        if (k == Comando::TEXTO) edits[int(c)] = v.toString();
        return {};
    }
    QVariant monthList(Comando k, const QVariant& v) override {
        RecordingView::monthList(k, v);
        if (k == Comando::PEGA_INDEX) return monthIndex;
        if (k == Comando::MUDA_ITEMINDEX) monthIndex = v.toInt();
        return {};
    }
    QVariant dateEdit(Comando k, const QVariant& v) override {
        RecordingView::dateEdit(k, v);
        if (k == Comando::TEXTO) date = v.toString();
        return {};
    }

    QVariant splitter(Comando k, const QVariant& v) override {
        RecordingView::splitter(k, v);
        return k == Comando::PEGA_PORCENTAGEM ? share : QVariant();
    }
    QVariant errorGrid(Comando k, const QVariant& v) override {
        RecordingView::errorGrid(k, v);
        return k == Comando::PEGAR_NOME ? QVariant(gridName) : QVariant();
    }

    std::optional<EntidadeEscolhida> pesquisaEmpresa() override {
        ++lookups;
        return lookupAnswer;
    }
    void mostraAguarde(const QString& texto) override { dialogs << QStringLiteral("aguarde ") + texto; }
    void liberaAguarde() override { dialogs << QStringLiteral("liberaAguarde"); }
    void criaVerificacao() override { dialogs << QStringLiteral("criaVerificacao"); }
    void mostraVerificacao(const QStringList& linhas) override {
        dialogs << QStringLiteral("mostraVerificacao");
        verificationLines = linhas;
    }
    void liberaVerificacao() override { dialogs << QStringLiteral("liberaVerificacao"); }
    void imprimeErros(const ErrorReport& report) override {
        ++printed;
        lastReport = report;
    }
};

}  // namespace tcepb::test
