// The features of the console, built over its core, and the display
// composers that read them. Every core builds its own at construction
// (BuildConsoleFeatures); each hands itself to the core's accessor here, and
// the composers get the calls the core's refresh makes into them.
#pragma once

#include "composers/command_line_composer.h"
#include "composers/info_panels.h"
#include "composers/panel_composer.h"
#include "composers/panel_lamps.h"
#include "composers/patch_displays.h"
#include "features/chases/chases.h"
#include "features/cues/cues.h"
#include "features/delete/delete.h"
#include "features/effects/effects.h"
#include "features/fader_input/fader_input.h"
#include "features/io/io.h"
#include "features/object_transfer/object_transfer.h"
#include "features/objects/objects.h"
#include "features/park/park.h"
#include "features/patch/patch.h"
#include "features/playbacks/playbacks.h"
#include "features/programmer/programmer.h"
#include "features/show_files/show_files.h"
#include "features/store/store.h"
#include "features/system/system.h"
#include "features/system_options/system_options.h"
#include "features/users/users.h"

class CConsoleCore;

struct ConsoleFeatures {
  explicit ConsoleFeatures(CConsoleCore& core);
  ConsoleFeatures(const ConsoleFeatures&) = delete;
  ConsoleFeatures& operator=(const ConsoleFeatures&) = delete;

  CSystemOptions SystemOptions;
  CIo Io;
  CEffectsEditor EffectsEditor;
  CShowFiles ShowFiles;
  CPark Park;
  CCues Cues;
  CUsers Users;
  CPatch Patch;
  CChases Chases;
  CDelete Deletion;
  CFaderInput FaderInput;
  CProgrammer Programmer;
  CStore Storing;
  CSystem System;
  CObjectTransfer ObjectTransfer;
  CLibraries Libraries;
  CPlaybackKeys PlaybackKeys;
  CObjects Objects;

  // After the features: they read them.
  CCommandLineComposer CommandLineComposer;
  CPanelLamps PanelLamps;
  CInfoPanels InfoPanels;
  CPatchDisplays PatchDisplays;
  CPanelComposer PanelComposer;
};
