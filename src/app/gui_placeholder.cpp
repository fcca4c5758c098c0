// Keeps the desktop library non-empty until the main window lands.
namespace tcepb::gui {
int placeholder() { return 0; }
}  // namespace tcepb::gui
