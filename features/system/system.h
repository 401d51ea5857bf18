// The system: the console's start-up (show 0 from its warm image or the
// default show, then the lock screen or a tip) and shut-down (snap 0, the
// header object and the warm image), snap recall, the rig and header objects
// in the show memory, and the operations over the whole show: CLEAR, the
// rebuild after a patch change with the stored looks moved to the new cell
// numbering, and the hand-over of the show memory around a load.
#pragma once

#include <cstdint>
#include <functional>

#include "controller/console_context.h"
#include "tables/screen_records.h"

// The keys of the display select and diagnostics screens (screen_keys.cpp).
extern const ScreenKeys DisplaySelectScreenKeys, DiagnosticsScreenKeys;

namespace kelvo {
class LprRecord;
}  // namespace kelvo

// Copies "0", then the first token of `text` that begins with a digit
// (tokens split by space, comma, tab or line feed; the text is cut up in
// place) into `destination`, at most n bytes with its terminator. 0 for a
// null destination or text or n below 2, else 1.
int CopyFirstNumberToken(char* destination, char* text, std::uint32_t n);

class CSystem {
 public:
  explicit CSystem(CConsoleContext& core) : core_(core) {}
  CSystem(const CSystem&) = delete;
  CSystem& operator=(const CSystem&) = delete;

  // The feature of a core.
  static CSystem& Of(CConsoleContext& core) { return core.Units.Get<CSystem>(); }
  static const CSystem& Of(const CConsoleContext& core) { return core.Units.Get<CSystem>(); }

  // ---- Start-up and shut-down (startup.cpp) ----
  // Loads show 0 from its warm image (with ask: after the cold-start
  // question), else the default show; then the lock screen or a tip.
  MessageCode StartUp(std::uint8_t ask);
  // Snap 0 on the playbacks, as the start-up and every show load bring them
  // back, each taking its fader where the console has it.
  MessageCode RecallStartState();
  // Snap 0, the header object and warmdata.bin of show 0; 92 (nothing
  // written) when the console mutex is not had within 500 ms.
  MessageCode SaveOnShutdown();
  // Snap 0, the header object and the rig brought into the show memory and
  // the warm image's snapshot taken, while the console holds still; false
  // when the console stayed busy, a command waits halfway for an answer, or
  // the rig could not be stored.
  bool TakeWarmSnapshot(kelvo::WarmSnapshot& out);
  MessageCode StoreRigObject();
  // Reached by no key: the rig comes back from the show files and the warm
  // image, never from the show object StoreRigObject writes.
  MessageCode LoadRigObject();
  MessageCode StoreShowHeaderObject();
  MessageCode LoadShowHeaderObject();
  void SelectEventsList(std::uint32_t n);
  void ApplyNetworkDmxPorts();

  // ---- Screen 161, display select (display_select_screen.cpp) ----
  // The display select screen's keys (screen_keys.cpp).
  MessageCode LeaveDisplaySelect();
  MessageCode PointAtLayout(InputEvent* event);
  MessageCode PointAtPlaybackLayout();
  MessageCode PointAtQlistLayout();
  MessageCode KeepPointerStill();
  MessageCode ApplyDisplayLayout();
  MessageCode OpenDisplaySelectDialog();
  MessageCode StepDisplaySelect(std::uint32_t argument);
  MessageCode DisplaySelectKeypad(InputEvent* event);
  void ShowDisplaySelectHelp();

  // ---- The PC view's live displays (live_view.cpp) ----
  // A colour scheme chosen since the last call is applied first, then the
  // view is asked to update them (not on the playback levels display unless
  // the scheme changed).
  void RefreshLiveDisplays();
  // The display layout chosen from which fixture sets the rig fills and
  // whether it patches beyond the first DMX port; then RefreshLiveDisplays.
  void ChooseDisplayLayout();

  // ---- Snap recall (startup.cpp) ----
  // Snap n (created when missing) recalled on the pots.
  MessageCode RecallSnap(std::uint32_t n, std::uint32_t flag);
  MessageCode CreateAndRecallSnap(std::uint32_t n) { return RecallSnap(n, 0); }

  // ---- Operations over the whole show (system_operations.cpp) ----
  MessageCode ClearObjects(bool keep_effects, bool reset_header);
  MessageCode RepinEffectMatrix();
  // flags: CRigSetup's change bits (0x08 the rig, 0x01 addresses).
  MessageCode RebuildAfterPatch(kelvo::RunLengthCodec& stream, std::uint32_t flags, bool remap);
  // Before the show memory is replaced: every record pin given back.
  void ReleaseShowPins();
  // After: the rig handed on, the engine's slots and the matrices' pins
  // taken again.
  void RetakeShowPins();

 private:
  MessageCode RemapLooksToNewRig(kelvo::CRigSetup& new_rig);
  void ReencodeLook(ObjectHandle& out, const kelvo::LprRecord& record, kelvo::CRigSetup& new_rig,
                    kelvo::ParamValueArray& scratch);

  CConsoleContext& core_;
};
