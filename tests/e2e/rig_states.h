// States a table row needs, built from the panel's keys on the moving-light
// rig: objects stored, loaded on playbacks, opened on their screens. Each
// works on any console the tables drive (the in-process rig console or the
// flow console) and fails the calling test when a step does not show.
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/panel_console.h"

namespace flow {

// --- scenes, chases and playbacks -------------------------------------------

// Scene `scene` holds channel `channel` at full (stored from RESET).
void StoreChannelScene(PanelConsole& console, int scene, int channel);

// Scenes 1 to `count` hold channels 1 to `count`, scene n channel n.
void StoreChannelScenes(PanelConsole& console, int count);

// Chase `chase` holds one step per channel, each at full (stored from RESET).
void StoreChannelChase(PanelConsole& console, int chase, const std::vector<int>& channels);

// Group 1 (spots 2 and 3), focus library 1 (spot 4 at full) and effect 1
// (spot 1 at full with the built-in effect 49), each stored from RESET.
void StoreGroupLibraryAndEffect(PanelConsole& console);

// `object` ("Scene 1", "Chase 2") loaded on playback `playback` with its
// fader at full.
void PlayOnPlayback(PanelConsole& console, const std::string& object, int playback);

// --- the rig ---------------------------------------------------------------
// A console on the rig (RigConsole patches it as it starts) with the grand
// master up, at home.
void RigReady(PanelConsole& console);

// --- Qlists ---------------------------------------------------------------
// RigReady; Qlist 1 on the crossfader holds cues
// 1, 2 and 3 (channels 1, 2 and 3 at full) and Qlist 2 is a copy of it.
void RigWithTwoQlistsOfThreeCues(PanelConsole& console);

// --- the panel's layout ------------------------------------------------------
// MODE until fader page 3 (its lamp lit): the U-keys are number keys. A
// state for the rows that press U-keys; it stays for the rows after it.
void UKeysAsNumberKeys(PanelConsole& console);

}  // namespace flow
