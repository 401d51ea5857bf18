#include "console/console_features.h"

#include "controller/console_core.h"

ConsoleFeatures::ConsoleFeatures(CConsoleCore& core)
    : SystemOptions(core),
      Io(core),
      EffectsEditor(core),
      ShowFiles(core),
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
  core.featurePort_ = this;
  core.composerPort_ = this;
  core.systemOptions_ = &SystemOptions;
  core.io_ = &Io;
  core.effectsEditor_ = &EffectsEditor;
  core.showFiles_ = &ShowFiles;
  core.park_ = &Park;
  core.cues_ = &Cues;
  core.users_ = &Users;
  core.patch_ = &Patch;
  core.chases_ = &Chases;
  core.delete_ = &Deletion;
  core.faderInput_ = &FaderInput;
  core.programmer_ = &Programmer;
  core.store_ = &Storing;
  core.system_ = &System;
  core.objectTransfer_ = &ObjectTransfer;
  core.libraries_ = &Libraries;
  core.playbackKeys_ = &PlaybackKeys;
  core.objects_ = &Objects;
  core.commandLineComposer_ = &CommandLineComposer;
  core.panelLamps_ = &PanelLamps;
  core.panelComposer_ = &PanelComposer;
  core.infoPanels_ = &InfoPanels;
  core.patchDisplays_ = &PatchDisplays;
  core.liveDisplays_ = &LiveDisplays;
  core.cellPages_ = &CellPages;
  core.PlaybackKeyHandler = [](CConsoleCore& c, InputEvent e) { c.PlaybackKeys().OnPlaybackKey(e); };
}

ConsoleFeatures* BuildConsoleFeatures(CConsoleCore& core) { return new ConsoleFeatures(core); }

void FreeConsoleFeatures(ConsoleFeatures* features) { delete features; }
