// States a table row needs, built from the panel's keys on the moving-light
// rig: objects stored, loaded on playbacks, opened on their screens. Each
// works on any console the tables drive (the in-process rig console or the
// flow console) and fails the calling test when a step does not show.
#pragma once

#include <array>
#include <chrono>
#include <functional>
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

// --- what a row checks --------------------------------------------------------
// The home screen shows (its soft keys stand).
bool AtHome(PanelConsole& console);

// A level that must not change: the console is given `time` to change it
// (engine time in-process, real time for a console of its own process).
bool StaysAt(PanelConsole& console, int address, int level,
             std::chrono::milliseconds time = std::chrono::milliseconds(1500));

// Fails the calling test with `what` and the console's state unless held.
void ExpectHeld(PanelConsole& console, bool held, const std::string& what);

// A row's effect: the spots' dimmers stand so (spot 1 first).
std::function<bool(PanelConsole&)> SpotDimmers(std::array<int, kRigSpots> levels);

// --- the panel ---------------------------------------------------------------
// MODE until fader page 3 (its lamp lit): the U-keys are number keys. A
// state for the rows that press U-keys; it stays for the rows after it.
void UKeysAsNumberKeys(PanelConsole& console);

// --- chases under edit --------------------------------------------------------
// The chase screen of chase `chase` with the chase opened for edit (its
// times opened and left).
void EditChase(PanelConsole& console, int chase);

// --- time screens -------------------------------------------------------------
// A state: `keys` open a time screen (a scene's times, the parameter times);
// once the command line names the time kind `kind`, RESET leaves the screen
// with its kind as it stands.
std::function<void(PanelConsole&)> TimeScreenLeftAt(std::string keys, std::string kind);

// --- the rig ---------------------------------------------------------------
// A console on the rig (RigConsole patches it as it starts) with the grand
// master up, at home.
void RigReady(PanelConsole& console);

// --- Qlists ---------------------------------------------------------------
// RigReady; Qlist 1 on the crossfader holds cues
// 1, 2 and 3 (channels 1, 2 and 3 at full) and Qlist 2 is a copy of it.
void RigWithTwoQlistsOfThreeCues(PanelConsole& console);

// --- setup -------------------------------------------------------------------
// True once every one of the labels shows on a soft key.
bool ShowsSoftKeys(PanelConsole& console, const std::vector<std::string>& labels);

// The soft key with this label is drawn inverted: its indicator is on. Fails
// the calling test when no soft key shows the label.
bool SoftKeyOn(const PanelConsole& console, const std::string& label);

// SETUP: the setup menu shows.
void OpenSetup(PanelConsole& console);

// SETUP, "Create And Patch", then "Wizard" or "More..." as needed: the patch
// screen shows with the wizard running when `wizard`, the advanced way
// otherwise. The question whether to use the wizard, asked again after a
// show load, is answered so.
void OpenPatchScreen(PanelConsole& console, bool wizard);

// --- setup (the system option and I/O screens' tables) ------------------------
class RigConsole;
// Whether the console is in setup (its setup flag, which SETUP toggles).
bool InSetup(RigConsole& console);
// RESET, then SETUP while the console is still in setup: home, out of setup.
void OutOfSetup(RigConsole& console);

}  // namespace flow
