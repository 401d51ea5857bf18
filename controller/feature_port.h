// What the core's own screens and operations ask of the features: the
// home reset and the screens every feature shares reach a feature's state
// only through these calls. The composition root (console/) answers them
// over the features it builds, so no file of the core includes a feature.
#pragma once

#include <cstdint>
#include <string>

#include "engine/input_event.h"
#include "platform/kelvo_types.h"

namespace kelvo {
class CFixtureCellSelection;
class RunLengthCodec;
struct PotState;
}

class IFeaturePort {
 public:
  virtual ~IFeaturePort() = default;

  // System: the start-up (the construction's and the start-up key's): show 0
  // or the default show, then the lock screen or a tip.
  virtual MessageCode StartUp(std::uint8_t ask) = 0;
  // A patch commit's hand-over: the playbacks captured into snap n, then the
  // show rebuilt over the committed rig (flags: CRigSetup's change bits;
  // remap: the stored looks moved to the new cell numbering).
  virtual MessageCode CaptureSnap(std::uint32_t n) = 0;
  virtual MessageCode RebuildAfterPatch(kelvo::RunLengthCodec& stream, std::uint32_t flags, bool remap) = 0;

  // Users: the start-up lock holds until a right code is given.
  virtual bool StartupLocked() const = 0;

  // Park: leaving the park screens closes the patch working copy their
  // address mode opened.
  virtual void CloseParkPatchEdit() = 0;
  // The dimmer test ends at home, where the output stops sending its levels.
  virtual void EndParkTest() = 0;

  // Patch: the wizard's state bits (0x02: it runs), and leaving setup,
  // which commits the patch.
  virtual std::uint8_t PatchWizardState() const = 0;
  virtual MessageCode LeaveSetup(std::uint8_t commit) = 0;
  // The patch working copy: its selections cleared on entering the setup
  // menu, and one of them per CE (false only while no copy is open, so CE
  // goes no further while one is); RESET drops the copy uncommitted.
  virtual void ClearPatchSelections() = 0;
  virtual bool ClearOnePatchSelection() = 0;
  virtual void EndPatchEdit() = 0;
  // The keys setup gives a meaning of its own.
  virtual MessageCode OnSetupCommonKey(InputEvent* event) = 0;

  // Effects: the effect display's page follows the editor's field (0 none
  // picked); the soft-key bar shows the freeze and the delta byte
  // (0 up, 255 centre, 254 down) the editor's keys set.
  virtual std::uint8_t EffectsEditorField() const = 0;
  virtual bool EffectFrozen() const = 0;
  virtual std::uint8_t EffectDelta() const = 0;

  // Chases: the home reset ends a rate teach.
  virtual void EndRateTeach() = 0;

  // Show objects: the edited chase let go at home (whether one runs on the
  // direct playback: else the home reset lets go of the direct playback
  // itself); the snap editor's times reset at home; an object of a display
  // type opened for edit by its key (the group by the path's current level).
  virtual void ReleaseEditedChase() = 0;
  virtual bool EditedChaseRuns() const = 0;
  virtual void ResetSnapTimes() = 0;
  // The view screen's exam ends at home, however the console got there.
  virtual void EndView() = 0;
  virtual void OpenObjectForEdit(std::uint32_t type, std::uint32_t key) = 0;
  virtual MessageCode OpenGroupForEdit() = 0;
  // The text entry's typed name put on the object of a level, and the Qlist
  // the Qlist playback plays (its name follows); the core's end lets go of
  // the objects under edit.
  virtual MessageCode StoreTypedTextOnLevel(std::uint32_t level) = 0;
  virtual std::uint32_t PlaysQlist(std::uint32_t slot) const = 0;
  virtual void UnpinObjectsUnderEdit() = 0;
  // The object screens' frame: the object the path's last level names
  // opened or chosen, as its screen does it.
  virtual MessageCode OpenObjectOnLevel() = 0;
  // The soft-key bar: entry i of the snap under edit (Mode kEmpty for none).
  virtual kelvo::PotState HeldSnapEntry(std::uint32_t i) const = 0;

  // Fader input: the group faders' scenes deleted at home; each refresh
  // hands the fader bytes over.
  virtual void DeleteGroupScenes() = 0;
  virtual void RefreshFaderInput(std::uint32_t elapsed_ms) = 0;

  // Store: its working state sized for the rig (at construction and on a
  // rig change); at home the editor's look times as new and the library
  // references and links cleared; the store options, which the home reset
  // sets to the show's default, a name typed for an object still to be made
  // turns to Update, the object screens' frame takes from STORE, and the
  // soft-key bar's indicators (the options the screens store with).
  virtual MessageCode SizeStoreForRig() = 0;
  virtual void ResetStoreAtHome() = 0;
  // Programmer: highlight, lowlight and Rem. Dim end at home.
  virtual void EndHighlightAndRemDim() = 0;
  virtual std::uint8_t& StoreOptionsByte() = 0;
  virtual void ApplyStoreKeyOptions(std::uint32_t argument) = 0;
  virtual std::uint8_t CurrentStoreOptions() const = 0;
  // The text entry's typed name, kept for the object it names, and let go
  // once the name is on its object.
  virtual void SetTypedName(const std::string& text) = 0;
  virtual void ClearTypedText() = 0;
  // Programmer: RESET and a stored scene clear the editor; the core's
  // construction presets the editor's times; RELEASE releases the
  // selection; a typed fixture range joins the working selection.
  virtual void ClearEditor(bool keep) = 0;
  virtual void LoadDefaultTimes(std::uint32_t kind) = 0;
  virtual void ReleaseFixtures() = 0;
  virtual kelvo::CFixtureCellSelection* WorkingSelection() = 0;
  // The programmer's state sized for the rig and emptied, at construction
  // and on every rig change (OutOfMemory when an array cannot be had); the
  // editor playbacks created over its banks; RESET with SHIFT; the wheel
  // labels mark the parameters the programmer holds for the selected
  // fixtures, found again once the selection changes.
  virtual MessageCode SizeEditorForRig() = 0;
  virtual MessageCode CreateEditorSlots() = 0;
  virtual MessageCode SaveLiveBankAndReleaseEditor() = 0;
  virtual bool ProgrammedParameter(std::uint16_t id) const = 0;
  virtual void MarkProgrammedChannels() = 0;
  // The wheel-bank pages: the parameter on a wheel of the soft-key bar,
  // their reset when the selection is cleared and the parameter banks
  // cleared at home.
  virtual std::uint16_t WheelBankParameter(std::uint32_t slot) const = 0;
  virtual void ResetWheelPages(bool keep) = 0;
  // The wheels' bases and accumulated moves of every cell, and the stops hit.
  virtual void ClearFixtureStates() = 0;
  virtual void ClearParameterBanks() = 0;
  // The FAN screen's keys: the FAN wheel switch ("Fan Mode") and the fan
  // mode the direction keys set, for the soft-key bar.
  virtual bool FanWheelOn() const = 0;
  virtual std::uint32_t FanMode() const = 0;

  // I/O: the soft-key bar's SMPTE indicators (the line shown, the teach on
  // for kFnTeachSmpte).
  virtual bool SmpteIndicator(std::uint32_t function) const = 0;

  // Cues: PAGE steps the snaps where no list is shown; THRU starts a cue
  // range; TIME cycles the cue time screen's selector. The snap screen's
  // applying mode (SNAP there): recalls wait for the playbacks' GO.
  virtual MessageCode StepSnapPage(bool up) = 0;
  virtual bool SnapRecallsWait() const = 0;
  virtual MessageCode StartCueRange(std::uint32_t cue) = 0;
  virtual MessageCode CycleCueTimeSelector() = 0;
};
