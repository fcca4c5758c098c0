#pragma once
// Modal dialogs over a dimmed background: a borderless dark grey form (RGB 83, 83, 83 at 200 of
// 255 opacity) covers the desktop's work area, and the dialog appears over it 100 ms later. Five
// backgrounds exist, one per nesting level.
#include <QDialog>

namespace tcepb::gui {

inline constexpr int kNiveisFundo = 5;

// Shows `form` modally over the first free level's background and answers its result; 0, with
// nothing shown, when all five levels are in use. The caller keeps and frees the form.
int MostraModal(QDialog* form);

// How many levels are in use now.
int NiveisEmUso();

}  // namespace tcepb::gui
