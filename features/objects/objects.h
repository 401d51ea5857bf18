// The show objects besides the looks: chases, snaps (cues among them),
// Qlists and groups created on demand, opened for edit and written back;
// the automatic groups and the selection commands that pick fixtures by
// pattern or by what is lit on stage; and what the objects do on the
// engine's playbacks (parked scenes, the edited chase on the direct
// playback, the entries of the snap under edit).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "controller/console_core.h"
#include "features/objects/objects_state.h"

class CObjects {
 public:
  explicit CObjects(CConsoleCore& core) : core_(core) {}
  CObjects(const CObjects&) = delete;
  CObjects& operator=(const CObjects&) = delete;

  // The feature of a core, for the screen table's handlers.
  static CObjects& Of(CConsoleCore& core) { return core.ShowObjects(); }

  // ---- Creating (objects.cpp) ----
  // Each returns the new object's handle, 0xFFFF when none could be made.
  // `build` makes the record in its room; nothing stays when it fails.
  ObjectHandle CreateObject(std::uint32_t kind, std::uint32_t n, std::uint32_t room,
                            const std::function<bool(std::uint8_t*)>& build);
  ObjectHandle CreateChase(std::uint32_t n);
  ObjectHandle CreateSnap(std::uint32_t n);
  ObjectHandle CreateQlist(std::uint32_t q);

  // ---- Opening for edit ----
  MessageCode OpenChaseForEdit();
  MessageCode OpenChaseNumberForEdit(std::uint32_t n);
  MessageCode OpenStepForEdit();
  MessageCode OpenLookForEdit(std::uint32_t kind, std::uint32_t key, std::uint32_t time_kind);
  MessageCode OpenSceneForEdit();
  MessageCode OpenLibraryForEdit();
  MessageCode OpenEffectForEdit();
  MessageCode OpenSnapForEdit(std::uint32_t n);
  MessageCode OpenCueSnapForEdit(std::uint32_t n);
  MessageCode OpenCurrentSnapForEdit();
  MessageCode OpenQlistForEdit(std::uint32_t q);
  MessageCode OpenCurrentQlistForEdit();
  MessageCode OpenGroupForEdit();
  MessageCode LoadSnapLoopFields();

  // ---- Writing back ----
  MessageCode StoreChase();
  MessageCode CaptureSnap(std::uint32_t n);
  MessageCode StoreEditedSnap();
  MessageCode StoreSnapEntryByNumber(std::uint32_t n, std::uint32_t playback);
  MessageCode StoreSnapEntry(ObjectHandle snap, std::uint32_t playback);
  // The typed text, else the edited object's name; null when both are empty.
  const std::string* NameToStore() const;

  // ---- Groups and the selection commands ----
  MessageCode SelectGroup(std::uint32_t n, bool remove, bool all_sets, bool wheel_pages,
                          kelvo::CFixtureSelection* selection);
  MessageCode SelectCurrentGroup(bool remove);
  MessageCode StoreGroup(std::uint32_t n);
  MessageCode ApplySelectionStep(std::uint32_t mode);
  MessageCode SelectEditorFixtures();
  MessageCode CaptureStageLevels();
  MessageCode TakeSelectedStageValues();
  MessageCode TakeAllStageValues();
  // The step of the "thin out by n" selection.
  void SetThinStep(std::uint32_t step) { state_.ThinStep = step; }

  // ---- The objects on the engine's playbacks (object_playbacks.cpp) ----
  MessageCode ParkScene();
  MessageCode UnparkScene();
  MessageCode RunEditedChase();
  MessageCode ReleaseEditedChase();
  MessageCode AssignToSnapPlayback(std::uint32_t snap, std::uint32_t playback, std::uint32_t kind,
                                   std::uint32_t number, std::uint32_t time);
  MessageCode ClearSnapEntry(std::uint32_t snap, std::uint32_t playback);
  // Loads onto an engine slot; a pot that played nothing joins the current snap.
  MessageCode LoadSceneOnPlayback(std::uint32_t slot, std::uint32_t number);
  MessageCode LoadChaseOnPlayback(std::uint32_t slot, std::uint32_t number);
  bool PlaybackSlotEmpty(std::uint32_t slot) const;
  MessageCode SwitchPlaybackCrossfade(bool on, std::uint32_t slot);

 private:
  MessageCode LoadChaseFields();
  MessageCode LoadSnapTimes(std::uint32_t n);
  // Opens snap n; a missing one is created only when `creates`.
  MessageCode OpenSnap(std::uint32_t n, bool creates);
  void NameCapturedSnap(ObjectHandle h, bool fresh);
  MessageCode BuildAutoGroup(std::uint32_t n, bool wheel_pages, kelvo::CFixtureSelection* selection);
  MessageCode SelectLitFixturesOfSet();
  std::uint16_t StageLevel(std::uint16_t cell);
  MessageCode RecordPlaybackInCurrentSnap(std::uint32_t slot);
  MessageCode PinSceneToPark();
  void ForEachParkedScenePair(
      const std::function<void(const kelvo::CellRecord&, std::uint16_t value,
                               const kelvo::AddressPair&)>& f);

  CConsoleCore& core_;
  ObjectsState state_;
};
