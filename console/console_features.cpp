/*
 * Builds the console's features and composers over a core and registers each of them, then the set
 * itself as the core's feature and composer ports, in the core's units. BuildConsoleFeatures also
 * installs the core's playback-key handler before making the set with new; FreeConsoleFeatures
 * deletes it.
 */
#include "console/console_features.h"

#include "controller/console_core.h"

// Members are built in their header order, not this list's order. PanelComposer is handed
// PanelLamps, which the header declares earlier, so PanelLamps already exists when PanelComposer
// is built.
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
      PanelComposer(core, PanelLamps) {
  core.Units.Put(SystemOptions);
  core.Units.Put(Io);
  core.Units.Put(EffectsEditor);
  core.Units.Put(ShowFiles);
  core.Units.Put(Park);
  core.Units.Put(Cues);
  core.Units.Put(Users);
  core.Units.Put(Patch);
  core.Units.Put(Chases);
  core.Units.Put(Deletion);
  core.Units.Put(FaderInput);
  core.Units.Put(Programmer);
  core.Units.Put(Storing);
  core.Units.Put(System);
  core.Units.Put(ObjectTransfer);
  core.Units.Put(Libraries);
  core.Units.Put(PlaybackKeys);
  core.Units.Put(Objects);
  core.Units.Put(CommandLineComposer);
  core.Units.Put(PanelLamps);
  core.Units.Put(InfoPanels);
  core.Units.Put(PatchDisplays);
  core.Units.Put(LiveDisplays);
  core.Units.Put(CellPages);
  core.Units.Put(PanelComposer);
  // The core asks them through its two ports, which this set answers.
  core.Units.Put<IFeaturePort>(*this);
  core.Units.Put<IComposerPort>(*this);
}

ConsoleFeatures* BuildConsoleFeatures(CConsoleCore& core, const ConsoleCoreDeps& deps) {
  // The lambda captures nothing and finds the playback-keys feature through the core on each key,
  // so it holds no pointer into the set.
  core.PlaybackKeyHandler = [](CConsoleCore& c, InputEvent e) { CPlaybackKeys::Of(c).OnPlaybackKey(e); };
  return new ConsoleFeatures(core, deps);
}

void FreeConsoleFeatures(ConsoleFeatures* features) { delete features; }
