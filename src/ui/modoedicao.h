#pragma once
// Browse and edit modes of the registry forms. A control is data-bound when it carries the
// property "campo" (the name of its data field); a combo box with the property "tag" 99 stays as
// it is in edit mode.
#include <QObject>
#include <QWidget>

namespace tcepb::gui {

inline constexpr char kPropriedadeCampo[] = "campo";
inline constexpr char kPropriedadeTag[] = "tag";

// Data-bound edits, combo boxes and date fields become disabled, read-only and light grey
// (RGB 232); then announces browse mode (EditModeNotifier).
void ModoConsulta(QWidget* form);

// Data-bound controls, edits, memos, combo boxes (but those tagged 99), check boxes and tool
// buttons become enabled and editable with the window colour; of the push buttons only btnOK and
// btnCancelar are enabled; then announces edit mode (EditModeNotifier).
void ModoEdicao(QWidget* form);

// Where a form's change of mode is announced: whoever hosts the form (the main window, for its
// child windows) listens and, for example, keeps its own entries off while the form edits.
class EditModeNotifier : public QObject {
    Q_OBJECT
  public:
    static EditModeNotifier& instance();

  signals:
    void modeChanged(QWidget* form, bool editing);

  private:
    EditModeNotifier() = default;
};

}  // namespace tcepb::gui
