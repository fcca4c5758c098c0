#pragma once
// What every editing module asks of its window: a message, its grid shown afresh and the
// browse or edit mode. Each module's own view adds what is its own (its lookups, its focus).
#include <QString>

namespace tcepb {

class EditorView {
  public:
    virtual ~EditorView() = default;
    // A message box with the text and one OK button.
    virtual void mensagem(const QString& texto) = 0;
    // The list changed: the grid shows it afresh, on the same cell where it can. A window
    // without a grid has nothing to do.
    virtual void atualizaGrade() {}
    // Edit mode (the fields editable, the browse buttons off) or browse mode. A window without
    // an edit mode has nothing to do.
    virtual void modoEdicao(bool edicao) { static_cast<void>(edicao); }
};

}  // namespace tcepb
