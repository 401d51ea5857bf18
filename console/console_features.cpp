#include "console/console_features.h"

#include "controller/console_core.h"

ConsoleFeatures::ConsoleFeatures(CConsoleContext& core, const ConsoleCoreDeps& deps)
    : SystemOptions(core),
      Io(core),
      EffectsEditor(core),
      ShowFiles(core, deps.show_root, deps.show_medium),
      Park(core),
      Cues(core),
      Users(core),
      Patch(core),
      Chases(core),
      Deletion(core),
      FaderInput(core),
      Programmer(core),
      Storing(core),
      System(core),
      ObjectTransfer(core),
      Libraries(core),
      PlaybackKeys(core),
      Objects(core),
      CommandLineComposer(core),
      PanelLamps(core),
      InfoPanels(core),
      PatchDisplays(core),
      LiveDisplays(core),
      CellPages(core),
      PanelComposer(core, PanelLamps) {}

// The set a core's features were built in.
ConsoleFeatures& ConsoleFeatures::Of(CConsoleContext& core) { return *core.features_; }
const ConsoleFeatures& ConsoleFeatures::Of(const CConsoleContext& core) { return *core.features_; }

IFeaturePort& CConsoleContext::Features() { return ConsoleFeatures::Of(*this); }
const IFeaturePort& CConsoleContext::Features() const { return ConsoleFeatures::Of(*this); }
IComposerPort& CConsoleContext::Composers() { return ConsoleFeatures::Of(*this); }
const IComposerPort& CConsoleContext::Composers() const { return ConsoleFeatures::Of(*this); }

CSystemOptions& CSystemOptions::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).SystemOptions; }
const CSystemOptions& CSystemOptions::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).SystemOptions; }
CIo& CIo::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).Io; }
const CIo& CIo::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).Io; }
CEffectsEditor& CEffectsEditor::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).EffectsEditor; }
const CEffectsEditor& CEffectsEditor::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).EffectsEditor; }
CShowFiles& CShowFiles::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).ShowFiles; }
const CShowFiles& CShowFiles::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).ShowFiles; }
CPark& CPark::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).Park; }
const CPark& CPark::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).Park; }
CCues& CCues::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).Cues; }
const CCues& CCues::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).Cues; }
CUsers& CUsers::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).Users; }
const CUsers& CUsers::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).Users; }
CPatch& CPatch::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).Patch; }
const CPatch& CPatch::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).Patch; }
CChases& CChases::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).Chases; }
const CChases& CChases::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).Chases; }
CDelete& CDelete::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).Deletion; }
const CDelete& CDelete::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).Deletion; }
CFaderInput& CFaderInput::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).FaderInput; }
const CFaderInput& CFaderInput::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).FaderInput; }
CProgrammer& CProgrammer::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).Programmer; }
const CProgrammer& CProgrammer::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).Programmer; }
CStore& CStore::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).Storing; }
const CStore& CStore::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).Storing; }
CSystem& CSystem::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).System; }
const CSystem& CSystem::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).System; }
CObjectTransfer& CObjectTransfer::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).ObjectTransfer; }
const CObjectTransfer& CObjectTransfer::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).ObjectTransfer; }
CLibraries& CLibraries::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).Libraries; }
const CLibraries& CLibraries::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).Libraries; }
CPlaybackKeys& CPlaybackKeys::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).PlaybackKeys; }
const CPlaybackKeys& CPlaybackKeys::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).PlaybackKeys; }
CObjects& CObjects::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).Objects; }
const CObjects& CObjects::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).Objects; }
CCommandLineComposer& CCommandLineComposer::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).CommandLineComposer; }
const CCommandLineComposer& CCommandLineComposer::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).CommandLineComposer; }
CPanelLamps& CPanelLamps::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).PanelLamps; }
const CPanelLamps& CPanelLamps::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).PanelLamps; }
CInfoPanels& CInfoPanels::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).InfoPanels; }
const CInfoPanels& CInfoPanels::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).InfoPanels; }
CPatchDisplays& CPatchDisplays::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).PatchDisplays; }
const CPatchDisplays& CPatchDisplays::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).PatchDisplays; }
CLiveDisplays& CLiveDisplays::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).LiveDisplays; }
const CLiveDisplays& CLiveDisplays::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).LiveDisplays; }
CCellPages& CCellPages::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).CellPages; }
const CCellPages& CCellPages::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).CellPages; }
CPanelComposer& CPanelComposer::Of(CConsoleContext& core) { return ConsoleFeatures::Of(core).PanelComposer; }
const CPanelComposer& CPanelComposer::Of(const CConsoleContext& core) { return ConsoleFeatures::Of(core).PanelComposer; }

ConsoleFeatures* BuildConsoleFeatures(CConsoleCore& core, const ConsoleCoreDeps& deps) {
  core.PlaybackKeyHandler = [](CConsoleCore& c, InputEvent e) { CPlaybackKeys::Of(c).OnPlaybackKey(e); };
  return new ConsoleFeatures(core, deps);
}

void FreeConsoleFeatures(ConsoleFeatures* features) { delete features; }
