#include "console/console_features.h"

#include "controller/console_core.h"

ConsoleFeatures::ConsoleFeatures(CConsoleCore& core, const ConsoleCoreDeps& deps)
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
      PanelComposer(core, PanelLamps) {
  core.PlaybackKeyHandler = [](CConsoleCore& c, InputEvent e) { CPlaybackKeys::Of(c).OnPlaybackKey(e); };
}

// The set a core's features were built in.
ConsoleFeatures& ConsoleFeatures::Of(CConsoleCore& core) { return *core.features_; }
const ConsoleFeatures& ConsoleFeatures::Of(const CConsoleCore& core) { return *core.features_; }

IFeaturePort& CConsoleCore::Features() { return ConsoleFeatures::Of(*this); }
const IFeaturePort& CConsoleCore::Features() const { return ConsoleFeatures::Of(*this); }
IComposerPort& CConsoleCore::Composers() { return ConsoleFeatures::Of(*this); }
const IComposerPort& CConsoleCore::Composers() const { return ConsoleFeatures::Of(*this); }

CSystemOptions& CSystemOptions::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).SystemOptions; }
const CSystemOptions& CSystemOptions::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).SystemOptions; }
CIo& CIo::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).Io; }
const CIo& CIo::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).Io; }
CEffectsEditor& CEffectsEditor::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).EffectsEditor; }
const CEffectsEditor& CEffectsEditor::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).EffectsEditor; }
CShowFiles& CShowFiles::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).ShowFiles; }
const CShowFiles& CShowFiles::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).ShowFiles; }
CPark& CPark::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).Park; }
const CPark& CPark::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).Park; }
CCues& CCues::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).Cues; }
const CCues& CCues::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).Cues; }
CUsers& CUsers::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).Users; }
const CUsers& CUsers::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).Users; }
CPatch& CPatch::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).Patch; }
const CPatch& CPatch::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).Patch; }
CChases& CChases::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).Chases; }
const CChases& CChases::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).Chases; }
CDelete& CDelete::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).Deletion; }
const CDelete& CDelete::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).Deletion; }
CFaderInput& CFaderInput::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).FaderInput; }
const CFaderInput& CFaderInput::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).FaderInput; }
CProgrammer& CProgrammer::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).Programmer; }
const CProgrammer& CProgrammer::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).Programmer; }
CStore& CStore::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).Storing; }
const CStore& CStore::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).Storing; }
CSystem& CSystem::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).System; }
const CSystem& CSystem::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).System; }
CObjectTransfer& CObjectTransfer::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).ObjectTransfer; }
const CObjectTransfer& CObjectTransfer::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).ObjectTransfer; }
CLibraries& CLibraries::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).Libraries; }
const CLibraries& CLibraries::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).Libraries; }
CPlaybackKeys& CPlaybackKeys::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).PlaybackKeys; }
const CPlaybackKeys& CPlaybackKeys::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).PlaybackKeys; }
CObjects& CObjects::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).Objects; }
const CObjects& CObjects::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).Objects; }
CCommandLineComposer& CCommandLineComposer::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).CommandLineComposer; }
const CCommandLineComposer& CCommandLineComposer::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).CommandLineComposer; }
CPanelLamps& CPanelLamps::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).PanelLamps; }
const CPanelLamps& CPanelLamps::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).PanelLamps; }
CInfoPanels& CInfoPanels::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).InfoPanels; }
const CInfoPanels& CInfoPanels::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).InfoPanels; }
CPatchDisplays& CPatchDisplays::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).PatchDisplays; }
const CPatchDisplays& CPatchDisplays::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).PatchDisplays; }
CLiveDisplays& CLiveDisplays::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).LiveDisplays; }
const CLiveDisplays& CLiveDisplays::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).LiveDisplays; }
CCellPages& CCellPages::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).CellPages; }
const CCellPages& CCellPages::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).CellPages; }
CPanelComposer& CPanelComposer::Of(CConsoleCore& core) { return ConsoleFeatures::Of(core).PanelComposer; }
const CPanelComposer& CPanelComposer::Of(const CConsoleCore& core) { return ConsoleFeatures::Of(core).PanelComposer; }

ConsoleFeatures* BuildConsoleFeatures(CConsoleCore& core, const ConsoleCoreDeps& deps) {
  return new ConsoleFeatures(core, deps);
}

void FreeConsoleFeatures(ConsoleFeatures* features) { delete features; }
