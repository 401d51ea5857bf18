// The panel's plain logic lives in this folder.
namespace kelvo_panel {
int PanelVersion() { return 1; }
}  // namespace kelvo_panel
