#pragma once
// An export view that records every call as one line ("progress GParte INCREMENTA"), answers
// reading commands from what the test set, and runs a hook on processEvents (where a real window
// would see a press on "Cancelar").
#include <QStringList>
#include <functional>

#include "export/exportview.h"

namespace tcepb::test {

class RecordingView : public ExportView {
  public:
    QStringList calls;
    QStringList messages;
    std::function<void()> onProcessEvents;

    QVariant label(Rotulo c, Comando k, const QVariant& v) override { return note("label", int(c), k, v); }
    QVariant button(Botao c, Comando k, const QVariant& v) override { return note("button", int(c), k, v); }
    QVariant checkBox(Caixa c, Comando k, const QVariant& v) override {
        return note("checkBox", int(c), k, v);
    }
    QVariant edit(Edicao c, Comando k, const QVariant& v) override { return note("edit", int(c), k, v); }
    QVariant monthList(Comando k, const QVariant& v) override { return note("monthList", -1, k, v); }
    QVariant dateEdit(Comando k, const QVariant& v) override { return note("dateEdit", -1, k, v); }
    QVariant statusList(Comando k, const QVariant& v) override { return note("statusList", -1, k, v); }
    QVariant errorGrid(Comando k, const QVariant& v) override { return note("errorGrid", -1, k, v); }
    QVariant splitter(Comando k, const QVariant& v) override { return note("splitter", -1, k, v); }
    QVariant progress(Barra c, Comando k, const QVariant& v) override {
        return note(c == Barra::GParte ? "progress GParte" : "progress GTodos", -1, k, v);
    }
    QVariant panel(Painel c, Comando k, const QVariant& v) override { return note("panel", int(c), k, v); }
    void message(const QString& text) override { messages << text; }
    void processEvents() override {
        calls << QStringLiteral("processEvents");
        if (onProcessEvents) onProcessEvents();
    }

    int count(const QString& call) const { return static_cast<int>(calls.count(call)); }

  private:
    QVariant note(const char* kind, int control, Comando k, const QVariant& v) {
        QString line = QString::fromLatin1(kind);
        if (control >= 0) line += QLatin1Char(' ') + QString::number(control);
        line += QLatin1Char(' ') + commandWord(k);
        if (v.isValid()) line += QLatin1Char(' ') + v.toString();
        calls << line;
        return {};
    }
};

}  // namespace tcepb::test
