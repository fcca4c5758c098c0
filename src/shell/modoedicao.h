#pragma once
// Browse and edit modes of the registry forms. A control is data-bound when it carries the
// property "campo" (the name of its data field); a combo box with the property "tag" 99 stays as
// it is in edit mode.
#include <QWidget>

namespace tcepb::gui {

inline constexpr char kPropriedadeCampo[] = "campo";
inline constexpr char kPropriedadeTag[] = "tag";

// Data-bound edits, combo boxes and date fields become disabled, read-only and light grey
// (RGB 232); in a child window of the main window, its menu entries and buttons come back.
void ModoConsulta(QWidget* form);

// Data-bound controls, edits, memos, combo boxes (but those tagged 99), check boxes and tool
// buttons become enabled and editable with the window colour; of the push buttons only btnOK and
// btnCancelar are enabled; in a child window, the main window's entries and buttons are disabled
// until browse mode returns.
void ModoEdicao(QWidget* form);

}  // namespace tcepb::gui
