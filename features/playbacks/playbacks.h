// The playback keys: the main panel's fixed keys (GO, LATCH, SOLO, blackout,
// the preset flash keys, ALL OFF, BLIND, the trackball locks, MODE, PAGE, the
// wheel banks and their page keys, the store options, BACK and sound to
// light), the SELECT and flash keys of the 22 playbacks, the U-keys, the
// direct playback's keys, and the free-playback (91), playback number (115)
// and view (119) screens. The generic and common key handlers of the core
// hand these keys here.
#pragma once

#include <cstdint>

#include "controller/console_context.h"
#include "engine/input_event.h"
#include "features/playbacks/playback_keys_state.h"

extern const ScreenKeys FreePlaybackScreenKeys, PlaybackNumberScreenKeys, ViewScreenKeys;

class CPlaybackKeys {
 public:
  explicit CPlaybackKeys(CConsoleContext& core) : core_(core) {}
  CPlaybackKeys(const CPlaybackKeys&) = delete;
  CPlaybackKeys& operator=(const CPlaybackKeys&) = delete;

  // The feature of a core, for the screen table's handlers.
  static CPlaybackKeys& Of(CConsoleContext& core) { return core.Units.Get<CPlaybackKeys>(); }
  static const CPlaybackKeys& Of(const CConsoleContext& core) { return core.Units.Get<CPlaybackKeys>(); }

  // ---- The main panel's keys (main_panel_keys.cpp) ----
  MessageCode OnGoKey(InputEvent* event);
  MessageCode OnPageKey(InputEvent* event);
  MessageCode ToggleBlackout(InputEvent* event);
  MessageCode OnLockKey(InputEvent* event);
  MessageCode OnModeKey(InputEvent* event);
  MessageCode OnPresetFlashKey(InputEvent* event);
  MessageCode OnSoloKey(InputEvent* event);
  MessageCode OnLatchKey(InputEvent* event);
  MessageCode ToggleBlind(InputEvent* event);
  MessageCode OnAllOffKey(InputEvent* event);
  MessageCode OnBankKey(InputEvent* event);
  MessageCode OnPageWheelsKey(InputEvent* event);
  MessageCode ToggleStoreOption(InputEvent* event);
  MessageCode OnBackKey(InputEvent* event);
  MessageCode ToggleSoundToLight(InputEvent* event);
  // The help of ALL OFF and its kin, and of a wheel bank key (their rows' help).
  std::uint16_t AllOffKeyHelp(const InputEvent& event) const;
  std::uint16_t BankKeyHelp(const InputEvent& event) const;
  // The playback key with SHIFT: the editor's own playback is the one chosen.
  MessageCode SelectEditorPlayback();
  // The Qlist playback key while a playback waits to be stored.
  MessageCode PendingStore(InputEvent* event);
  // ENTER and STEP of the main screen with SHIFT drop a pending playback
  // entry; otherwise they have their common meaning.
  MessageCode OnShiftedEnterOrStep(InputEvent* event);
  std::uint8_t PendingPlaybackState() const { return state_.PendingPlaybackState; }
  void SetPendingPlaybackState(std::uint8_t kind) { state_.PendingPlaybackState = kind; }

  // ---- The playbacks' keys (playback_keys.cpp) ----
  MessageCode OnPlaybackSelectKey(InputEvent* event);
  MessageCode OnDirectPlaybackKey(InputEvent* event);
  MessageCode OnQlistPlaybackKey(InputEvent* event);
  MessageCode OnPbKey(InputEvent* event);
  MessageCode OnPlaybackByNumberKey(InputEvent* event);
  // The playback flash and select keys on the posting thread while the mode
  // is 0, without the queue but under the console mutex.
  void OnPlaybackKey(InputEvent event);
  MessageCode ForgetChosenObject();
  // SELECT in the assignment editor: the properties of playback 1..21.
  MessageCode OpenAssignmentProperties(std::uint32_t playback, bool press);
  // The help of SELECT, the flash keys and the U-keys; 0 where the key acts.
  std::uint16_t PlaybackKeyHelp(const InputEvent& event) const;
  // Their help on the object screens, which take SELECT and the U-keys for
  // their object while a number is typed or an object is on the level, and
  // a U-key within the numbers of the level's object type.
  std::uint16_t ObjectScreenKeyHelp(const InputEvent& event) const;
  // The help of a Qlist playback key; 0 where it stores or opens an object.
  std::uint16_t QlistPlaybackKeyHelp(const InputEvent& event) const;

  // ---- The playback screens (playback_screens.cpp) ----
  // Their keys (screen_keys.cpp): the free playback screen frees the
  // playback of a SELECT or a typed number and leaves on every other key;
  // the view screen steps its object and takes every other key.
  MessageCode FreeSelectedPlayback(InputEvent* event);
  MessageCode FreeTypedPlayback(InputEvent* event);
  MessageCode LeaveFreePlaybackScreen(InputEvent* event);
  MessageCode StepViewedObject(InputEvent* event);
  MessageCode LeaveViewScreen(InputEvent* event);
  MessageCode ToggleViewTimeKind(InputEvent* event);
  MessageCode KeepViewScreen(InputEvent* event);
  // The SELECT keys of the typed range of playbacks (the PLAYBACK screen).
  MessageCode SelectPlaybackRange(InputEvent* event);
  // Playback p (0..21; 21 the GRAB playback) released from its slot.
  MessageCode FreePlayback(std::uint32_t p);

 private:
  bool LatchOn() const;
  // SELECT in the editor with the playbacks held opens the assignment.
  bool AssignmentEditor(const InputEvent& event) const;
  // GO on the cue screen sends the crossfader straight to the chosen cue.
  MessageCode GoToChosenCue(std::uint32_t slot);
  // The flash command of the Qlist a pot plays.
  MessageCode RunQlistFlash(std::uint32_t slot);
  MessageCode OnUKeyAsChannel(InputEvent* event);
  MessageCode OnUKeyAsObject(InputEvent* event);
  // The level a U-key flashes its channel at, by fader page and presets.
  std::uint8_t UKeyChannelLevel(std::uint32_t key, bool press, std::uint32_t* channel_key);

  CConsoleContext& core_;
  PlaybackKeysState state_;
};
