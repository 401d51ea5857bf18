// The programmer: its operations (the common write, HOME, ZERO/ON/FULL,
// RELEASE, the wheels, HIGHLIGHT, LOWLIGHT, Rem. Dim, the dimmer test,
// loading looks and effects into it, the fixtures' Control timers), the
// fixture selection keys, the fixture editor's keys and its screens (46 to
// 52, 81, 82, 88 to 90, 114, 120), the wheels on parameters and FAN, the grab
// screens (117, 118) and the parameter-source screens (39 to 43) of the
// parameter editor's COPY, with the spread over the selection (FAN), GRAB and
// paste. It owns the programmer's banks and cell state, the time its TIME
// key edits and the fixtures' Control timers, sized for the rig by the core
// through the feature port, with the spread's state and what the FAN, grab
// and pattern screens hold between keys; other features read that state
// through the queries below.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

#include "controller/console_context.h"
#include "controller/wheel_bank_pages.h"
#include "engine/input_event.h"
#include "show_data/containers.h"
#include "show_data/parameter_codes.h"
#include "features/programmer/editor_key_state.h"
#include "features/programmer/programmer_screens_state.h"
#include "tables/screen_records.h"

namespace kelvo {
class DmxFrame;
class LprRecord;
}  // namespace kelvo

struct ProgrammerState;

// The keys of the programmer's screens (screen_keys.cpp).
extern const ScreenKeys EditorScreenKeys, ParameterEditorScreenKeys, FanScreenKeys, FixtureNumberEntryScreenKeys,
    FlashScreenKeys, RemDimScreenKeys, ParameterCellsScreenKeys, ParameterSourceScreenKeys,
    SourceNumberScreenKeys, SourceStepScreenKeys, GrabStageScreenKeys, LibraryPickScreenKeys,
    PlaybackEditSelectionScreenKeys, GroupSelectScreenKeys, SelectionPatternScreenKeys, GrabEditorScreenKeys,
    ParameterTimesScreenKeys;

class CProgrammer {
 public:
  explicit CProgrammer(CConsoleContext& core);
  ~CProgrammer();
  CProgrammer(const CProgrammer&) = delete;
  CProgrammer& operator=(const CProgrammer&) = delete;

  // The feature of a core, for the screen table's handlers.
  static CProgrammer& Of(CConsoleContext& core) { return core.Units.Get<CProgrammer>(); }
  static const CProgrammer& Of(const CConsoleContext& core) { return core.Units.Get<CProgrammer>(); }

  // ---- The programmer's state (programmer_state.cpp) ----
  // The time value the time screens show and edit.
  std::uint32_t ShownTime() const { return editor_keys_.Time.Shown; }
  // The kind of time they edit: 2 fade, 8 delay (16 a delay kind too, 64 SMPTE).
  std::uint32_t TimeKind() const { return editor_keys_.Time.Kind; }
  // The time screens show the time they edit, and choose its kind.
  void SetShownTime(std::uint32_t shown) { editor_keys_.Time.Shown = shown; }
  void SetTimeKind(std::uint32_t kind) { editor_keys_.Time.Kind = kind; }
  // The fixtures' Control timers: eight bytes per fixture, 0xFF none.
  std::uint8_t* FixtureTimes() const { return fixture_times_; }
  // The banks, the cell bitmaps and the timers sized for the core's rig and
  // emptied, and the selection made anew over the rig; OutOfMemory when an
  // array cannot be had (a timer block that cannot be had ends the program).
  MessageCode SizeEditorForRig();
  // Bank B while a cue is loaded on the editor playback and blind is off,
  // else bank A.
  kelvo::ParamValueArray& ActiveBank();
  // The programmer's bank A, live while no cue is loaded.
  kelvo::ParamValueArray& BankA();
  const kelvo::ParamValueArray& BankA() const;
  // The editor playback's second bank.
  kelvo::ParamValueArray& BankB();
  const kelvo::ParamValueArray& BankB() const;
  // The bank of the editor's internal playback (slot 4), the faders' target.
  kelvo::ParamValueArray& FaderBank();
  const kelvo::ParamValueArray& FaderBank() const;
  // GRAB's array, the source of the submaster and group scenes' store.
  kelvo::ParamValueArray& AlternateArray();
  const kelvo::ParamValueArray& AlternateArray() const;
  // The look last loaded for examination, beside the programmer.
  const kelvo::ParamValueArray& LoadBuffer() const;
  // The cells RELEASE took out of the programmer (a write clears them).
  const kelvo::CBitArray& ReleasedCells() const;
  // The other cells of the linked rings the programmer wrote into.
  const kelvo::CBitArray& LinkedCells() const;
  // The cells the include keys marked excluded.
  const kelvo::CBitArray& ExcludedCells() const;
  // The fixture is one the programmer holds.
  bool HoldsFixture(std::uint16_t fixture) const;
  // HIGHLIGHT or LOWLIGHT is on.
  bool Highlighted() const;
  bool Lowlighted() const;
  // The fixture set the programmer works on: the first set it holds
  // fixtures of (spots, dimmers, the third set), else the chosen one.
  // Reached by no key: the editor's keys work on the chosen set
  // (IsSpotSelection).
  std::uint8_t GetEditorFixtureSet() const;
  // The parameter the keys and the wheel act on (kNoParameter for none).
  std::uint16_t CurrentParameter() const;
  // The parameter the wheel last moved (kNoParameter for none).
  std::uint16_t WheelParameter() const;
  // How far the wheel has moved the cell since it was caught (0 outside the rig).
  std::int32_t WheelChange(std::uint16_t cell) const;
  // Both banks emptied.
  void ClearBanks();
  // The bank on stage copied aside, to come back when the view is left.
  void SetAsideActiveBank();
  // The bank set aside put back on stage.
  void RestoreSetAsideBank();
  // The parameter the keys and the wheel act on (kNoParameter for none).
  void SetCurrentParameter(std::uint16_t id);
  // The parameter the wheel last moved (kNoParameter for none).
  void SetWheelParameter(std::uint16_t id);
  // The bank keys' current parameter type (9999 none).
  void SetParameterBank(std::uint32_t bank);
  // A fader caught on the cell: its wheel base and accumulator start at 0.
  void ResetWheelOfCell(std::uint16_t cell);
  // The cell's level kept for the level keys to bring back.
  void NoteLastLevel(std::uint16_t cell, std::uint16_t value);
  // The held-fixture marks cleared; the per-set counts stay.
  void ClearFixtureMarkBits();
  // The editor, direct and internal playbacks on the engine, over the banks.
  MessageCode CreateEditorSlots();
  // RESET with SHIFT keeps the live bank as the previous contents.
  MessageCode SaveLiveBankAndReleaseEditor();
  // The parameter is in the programmer.
  bool ProgrammedParameter(std::uint16_t id) const;
  // The parameters the selected fixtures hold in the active bank, which the
  // wheel labels mark, found again; the number of cells that hold a value.
  std::uint32_t MarkProgrammedChannels();

  // ---- The wheel-bank pages (parameter_wheel.cpp) ----
  // The bank the wheel-bank pages show (9999 none), the selected fixtures'
  // parameters on the wheels, their codes in bank order and the wheel used
  // last in each bank.
  std::uint32_t WheelBank() const { return wheel_bank_; }
  const CWheelBankPages& WheelPages() const { return wheel_pages_; }
  const kelvo::CParameterBankList& ParameterBanks() const { return parameter_banks_; }
  const std::array<std::uint8_t, 3>& LastWheelOfBank() const { return last_wheel_of_bank_; }
  // The time and object screens name the bank the pages show (9999: none
  // chosen, the pages keep theirs).
  void SetWheelBank(std::uint32_t bank);
  // A bank key: the pages turn to the bank, or page within it when shown.
  void SelectWheelBank(std::uint32_t bank, bool page_up);
  void PageWheels(bool up) { wheel_pages_.PageUpDown(up); }
  // A patch change: the pages start again from the rig's defaults.
  void SetDefaultWheelPages();
  // At home: the parameter list is emptied and no parameter is worked on.
  void ClearParameterBanks() {
    parameter_banks_.Clear();
    SetCurrentParameter(kelvo::kNoParameter);
  }
  // Parameter ids (kNoParameter for none) of wheel slots 0..4 on the current bank's page.
  std::uint16_t WheelBankParameter(std::uint32_t slot) const;
  // The spot display hands each device type it shows to the wheel pages.
  void AddDeviceTypeToWheelPages(const kelvo::DeviceType& device);
  // The selection cleared: the pages start again at their bank (keep), or at
  // bank 0 with the parameter banks cleared.
  void ResetWheelPages(bool keep);

  // ---- The screens' handlers ----
  // The keys of the editor (46) and of the parameter editor (47), for the
  // screens and features that hand theirs on.
  MessageCode OnEditorScreenKey(InputEvent* event);
  MessageCode OnParameterEditorKey(InputEvent* event);
  // The keys of the editor's screens (screen_keys.cpp): the editor (46), the
  // parameter editor (47), FAN (81), the fixture-number entry (82), flash
  // (88), Rem. Dim (89) and the parameter cells (90).
  MessageCode TakeTypedEditorKey(InputEvent* event);
  MessageCode OnEditorResetKey(InputEvent* event);
  MessageCode OnEditorSetKey(InputEvent* event);
  MessageCode OnEditorWheel(InputEvent* event);
  MessageCode OnEditorLevelKey(InputEvent* event);
  MessageCode OnEditorDigit(InputEvent* event);
  MessageCode OnEditorUKey(InputEvent* event);
  MessageCode OnParameterEditorWheel(InputEvent* event);
  MessageCode OnParameterEditorStepKey(InputEvent* event);
  MessageCode LeaveParameterEditor(InputEvent* event);
  MessageCode HandOnParameterEditorKey(InputEvent* event);
  MessageCode ToggleFanWheel(InputEvent* event);
  // "Fan Mode" switched the FAN wheel on; the fan mode the direction keys
  // set (1 "<-", 2 "->", 3 "Mirror", 4 "->->").
  bool FanWheelOn() const { return state_.Fan.WheelFlag != 0; }
  std::uint32_t FanMode() const { return state_.Spread.Mode; }
  MessageCode TypeFixtureNumber(InputEvent* event);
  MessageCode OnFlashSelectKey(InputEvent* event);
  // Flash (kFnFlash, argument the fader from 1) and fader moves (kFnFader)
  // on screen 88 write the fixture's intensity.
  MessageCode OnFlashModeFader(InputEvent* event);
  MessageCode OnRemDimStepKey(InputEvent* event);
  MessageCode OnParameterCellKey(InputEvent* event);
  MessageCode OnEditorBankKey(InputEvent* event);
  MessageCode OnSetKeyInParameterEditor(InputEvent* event);
  MessageCode OnStepKeyInFixtureEditor(InputEvent* event);
  MessageCode OnStepKey(InputEvent* event);
  MessageCode OnKeypadInParameterEditor(InputEvent* event);
  MessageCode OnFlashKey(InputEvent* event);
  MessageCode OnFlashModeBack(InputEvent* event);
  MessageCode OnHighlightKey(InputEvent* event);
  MessageCode OnIncludeFixturesKey(InputEvent* event);
  MessageCode OnIncludeParametersKey(InputEvent* event);
  MessageCode OnReleaseKey(InputEvent* event);
  MessageCode OnControlKey(InputEvent* event);
  MessageCode OnHomeKey(InputEvent* event);
  MessageCode OnRemDimKey(InputEvent* event);
  MessageCode OnRemDimScreenKey(InputEvent* event);
  MessageCode OnEnterInFixtureEditor(InputEvent* event);
  MessageCode OnFlipKey(InputEvent* event);
  MessageCode OnEditorBack(InputEvent* event);
  MessageCode OnFanKey(InputEvent* event);
  MessageCode OnParamControlKey(InputEvent* event);
  MessageCode OnLibKeyInFixtureEditor(InputEvent* event);
  MessageCode OnEffectKeyInFixtureEditor(InputEvent* event);
  MessageCode OnTimeKeyInFixtureEditor(InputEvent* event);
  MessageCode OnEditorStepKey(InputEvent* event);
  MessageCode OnStoreKeyInEditor(InputEvent* event);
  MessageCode OnSubmasterKeyInEditor(InputEvent* event);
  MessageCode OnWheelWhileTyping(InputEvent* event);
  MessageCode OnFanBack(InputEvent* event);
  // The help of the keys the parameter editor hands on: Rem. Dim's while it
  // is on, else the editor's.
  std::uint16_t ParameterEditorOtherKeyHelp(const InputEvent& event) const;

  // The keys of the library pick (48), the playback-edit selection (51), the
  // group select (52), the selection patterns (114), the grab from the
  // editor (117) and the parameter times (120) (screen_keys.cpp).
  MessageCode TakeTypedPickKey(InputEvent* event);
  MessageCode OnPickBankKey(InputEvent* event);
  MessageCode OnPickSetKey(InputEvent* event);
  MessageCode LeavePickToStore(InputEvent* event);
  MessageCode OnPickStepKey(InputEvent* event);
  MessageCode OnPickEnter(InputEvent* event);
  MessageCode OnPickUKey(InputEvent* event);
  MessageCode HandPickKeyToEditor(InputEvent* event);
  // The same for a key the pick hands on (ScreenKeys::others).
  MessageCode PickThenHandOn(InputEvent* event, screen::Id from);
  MessageCode GoBackDroppingNumber(InputEvent* event);
  MessageCode GoBackKey(InputEvent* event);
  MessageCode TakeTypedPlaybackEditKey(InputEvent* event);
  MessageCode OnPlaybackEditStepKey(InputEvent* event);
  MessageCode OnPlaybackEditUKey(InputEvent* event);
  MessageCode OnReleaseKeyInPlaybackEdit(InputEvent* event);
  MessageCode OnPlaybackEditStore(InputEvent* event);
  MessageCode GroupSelectToEditor(InputEvent* event);
  MessageCode OnGroupSelectWheel(InputEvent* event);
  MessageCode ApplyGroupOnLevel(InputEvent* event);
  MessageCode OnGroupSelectModeKey(InputEvent* event);
  MessageCode OnGroupKeyInGroupSelect(InputEvent* event);
  MessageCode OnGroupSelectUKey(InputEvent* event);
  MessageCode CopyFromGroupSelect(InputEvent* event);
  MessageCode StoreFromGroupSelect(InputEvent* event);
  MessageCode NameFromGroupSelect(InputEvent* event);
  MessageCode ApplyTypedGroup(InputEvent* event);
  MessageCode TakeTypedPatternKey(InputEvent* event);
  MessageCode OnPatternKeypad(InputEvent* event);
  MessageCode OnPatternEnter(InputEvent* event);
  MessageCode OnPatternKeyInPatterns(InputEvent* event);
  MessageCode LeavePatterns(InputEvent* event);
  MessageCode OnGrabEditorSetKey(InputEvent* event);
  MessageCode OnGrabEditorObjectKey(InputEvent* event);
  MessageCode OnGrabEditorKeypad(InputEvent* event);
  MessageCode OnGrabEditorEnter(InputEvent* event);
  MessageCode KeepTimesThenEditorKey(InputEvent* event);
  MessageCode KeepTimesThenSetKey(InputEvent* event);
  MessageCode KeepParameterTimes(InputEvent* event);
  MessageCode TypeParameterTime(InputEvent* event);
  MessageCode OnParameterTimesStore(InputEvent* event);
  MessageCode OnParameterTimeKindKey(InputEvent* event);
  MessageCode ClearParameterTimeKey(InputEvent* event);
  MessageCode DropNumberThenMainKey(InputEvent* event);
  // The keys of the parameter-source screens 39 to 43 of the parameter
  // editor's COPY (a scene, library or chase step whose cells of the
  // selected fixtures come into the programmer) and of the grab from the
  // stage (118) (screen_keys.cpp).
  MessageCode ChooseLibrarySourceForParameter(InputEvent* event);
  MessageCode ChooseSceneSourceForParameter(InputEvent* event);
  MessageCode ChooseChaseSourceForParameter(InputEvent* event);
  MessageCode OnParameterSourceBack(InputEvent* event);
  MessageCode TakePickedSourceNumber(InputEvent* event);
  MessageCode TakePickedSourceStep(InputEvent* event);
  MessageCode TypeSourceNumber(InputEvent* event);
  MessageCode IgnoreSourceTouch(InputEvent* event);
  MessageCode TakeTypedGrabKey(InputEvent* event);
  MessageCode OnGrabStageSetKey(InputEvent* event);
  MessageCode OnGrabStageEnter(InputEvent* event);
  MessageCode OnGrabKey(InputEvent* event);
  MessageCode OnGrabAllKey(InputEvent* event);

  // ---- Keys and operations other screens and features call ----
  // The fixture and cell selection the programmer works on (null without a rig).
  kelvo::CFixtureCellSelection* WorkingSelection();
  const kelvo::CFixtureCellSelection* WorkingSelection() const;
  // The number keys 1..n of the current set: a second press removes, SHIFT
  // selects from the fixture after the last selected one through the key.
  // range_start: the number of a first key held (or of the channel where a
  // grid touch went down); from it through `number` every fixture is taken.
  // 0 or -1 (or `number` itself) for the key alone. `shifted`: SHIFT was in
  // force for the key (a number key acts on its release, after SHIFT went).
  MessageCode SelectFixturesByKey(std::uint32_t number, bool check, bool add_to_wheels,
                                  std::int32_t range_start = -1, bool shifted = false);
  // The same on the park screen, where the main selection follows the
  // working one.
  MessageCode SelectParkFixturesByKey(std::uint32_t number, bool shifted);
  // A typed fixture number (or THRU range) joins the selection.
  void CommitTypedFixture();
  MessageCode OnFixtureStepKey(InputEvent* event);
  MessageCode StepFixtureSelection(InputEvent* event);
  bool HasFixtureSelection() const;
  MessageCode OnLevelKey(InputEvent* event);
  MessageCode OnActiveAllKey(InputEvent* event);
  MessageCode OnCopyKeyInParameterEditor(InputEvent* event);
  MessageCode ToggleParameterTimeKind();
  void ResetFlashAndMapGrid();
  // Highlight, lowlight and Rem. Dim end at home, with the flash state
  // they run in.
  void EndHighlightAndRemDim();
  void EndFlashState();
  MessageCode OnEditorDeleteKey(InputEvent* event);
  MessageCode ChoosePickedLibrary(std::uint32_t n);
  MessageCode RecallLastSelection(bool by_set);
  bool IsParameterWheel(std::uint32_t wheel) const;
  bool TrackballOnDimmer() const;
  MessageCode OnParameterWheel(InputEvent* event, bool select_cells);
  MessageCode OnFanWheel(InputEvent* event);
  MessageCode OnFanModeKey(InputEvent* event);
  MessageCode OnGrabWheelKey(InputEvent* event);
  // direction 1 forwards along the selection order, else backwards; 124
  // when the start is 65535 or not selected.
  MessageCode FanSpread(kelvo::CFixtureCellSelection& selection, std::uint32_t direction,
                        std::uint16_t parameter, std::int16_t range, std::uint16_t start);
  void GrabEditorOutput(std::uint32_t bank, std::uint16_t id);
  // Reached by no key, both: the grab screens take the values
  // (GrabEditorOutput) and no key lays them back over a selection.
  void PasteFromCopySource(bool keep);
  void PasteMatchingFromCopySource(bool keep);
  void EditorCopyBlind(std::uint32_t selected_only);

  // ---- The programmer's operations (editor_operations.cpp, editor_levels.cpp) ----
  // The bank a blind-aware operation writes: A while blind, else B (after A
  // was copied into it when no cue is loaded).
  kelvo::ParamValueArray& BlindAwareBank();
  // The common tail of every write into the programmer.
  void ProgrammerWrite(kelvo::ParamValueArray& target, std::uint16_t cell, std::uint16_t value);
  void ClearProgrammerEntry(kelvo::ParamValueArray& target, std::uint16_t cell);
  void MarkProgrammerWrite(std::uint16_t cell);
  // The cell's own bit in the linked-cell bitmap cleared, the other cells
  // of its linked ring set.
  void MarkLinkedFixtures(std::uint16_t cell);
  void ClosingStep(bool blind_aware);
  // The editor playback fades again from the stage to bank B.
  void RefreshEditorPlayback();
  std::uint32_t RebuildEditorFixtureMarks();
  void ClearFixtureMarks();
  void NoteEditorFixture(std::uint16_t fixture);
  void HomeParameters(std::uint32_t type_mask, bool selected_only, bool tracked_only,
                      bool blind_aware, bool ignore_current, kelvo::ParamValueArray* target);
  void HomeFixtureParameters(std::uint32_t type_mask, bool selected_only, bool tracked_only,
                             bool blind_aware, std::uint16_t fixture, kelvo::ParamValueArray* target);
  MessageCode SetSelectedIntensity(std::uint16_t parameter, std::uint16_t level, bool overwrite,
                                   kelvo::CFixtureCellSelection* selection);
  void ReleaseFixtures(kelvo::ParamValueArray* target);
  void SelectMarkedFixtures();
  void StepObjectNumberToEditor(std::uint8_t options);
  MessageCode ApplyWheelDelta(std::int16_t delta, bool select, bool fine);
  // Reached by no key: Rem. Dim gives the fixtures their home intensity
  // (HomeFixtureIntensity) and HIGHLIGHT steps through them.
  MessageCode HighlightFixture(std::uint16_t fixture);
  void SetDimmerTestLevel(std::uint16_t level, kelvo::CFixtureCellSelection* selection);
  void ReleaseCell(kelvo::ParamValueArray& target, std::uint16_t cell);
  MessageCode FinishRemainderDim(kelvo::ParamValueArray* target);

  // ---- The editor's clears, times and wheel pages (editor_clears.cpp) ----
  // The programmer emptied into its previous contents; with `keep` and a
  // show time of 2 or more, live and without Rem. Dim, bank A stays.
  void ClearEditor(bool keep);
  void ClearAlternateArray();
  void ClearLoadBuffer();
  void ClearPreviousContents();
  // Reached by no key, as ClearRemDimSnapshot: these arrays are made anew
  // with the rig and written over where they are taken, so nothing clears
  // them alone.
  void ClearLastLevels();
  void ClearTrackingReference();
  void ClearRemDimSnapshot();
  void ClearRemDimLevels();
  void ClearFixtureStates();
  // The object number stepped after the wheels' per-cell state is cleared.
  bool StepObjectNumberClear(std::uint8_t options);
  // The editor's times: the look under edit's, else the kind's defaults.
  void LoadDefaultTimes(std::uint32_t kind);
  void SelectLitFixtures();
  MessageCode BuildWheelPagesForSelection();
  // The fixture's device parameters onto the wheel parameter pages.
  void PlaceOnWheelPages(std::uint16_t fixture);

  // ---- Loading into the programmer (load_into_editor.cpp) ----
  // flags: 0x01 only selected cells, 0x02 clear what the look lacks, 0x04
  // set the library byte, 0x08 the wheel base, 0x10 mark edited, 0x20 reset
  // the effect fields first.
  void UnpackLookIntoArray(kelvo::ParamValueArray& array, const kelvo::LprRecord& look,
                           std::uint8_t library, std::uint32_t flags);
  MessageCode LoadLookIntoEditor(ObjectHandle h);
  MessageCode AddLookToEditor(ObjectHandle h);
  // 99 with the kind's default times preset when the object is missing.
  MessageCode LoadObjectIntoEditor(std::uint32_t kind, std::uint32_t n);
  // Stored effect 1..48 or built-in effect 49..72 onto the selected fixtures.
  MessageCode LoadEffectIntoEditor(std::uint32_t number);
  void CaptureSelectedLevels();

  // ---- The fixtures' Control timers and the output tables (fixture_commands.cpp) ----
  void FillFixtureTimeArray(std::uint8_t entry);
  std::uint32_t CountDownFixtureTimes(std::uint32_t elapsed_ms);
  void BuildFixedLevelTable(std::uint8_t* buffer);
  void BuildIntensityAddressTable(kelvo::DmxFrame* table);

  // ---- The help of the keys, read by the rows of the screens' keys ----
  // PREV, NEXT, + and - on the fixture selection.
  std::uint16_t FixtureStepHelp(const InputEvent& e) const;
  // PREV and NEXT on the parameter editor and the screens that leave it their keys.
  std::uint16_t ParameterStepHelp(const InputEvent& e) const;
  // ZERO, ON, FULL, Last Level and @.
  std::uint16_t LevelKeyHelp(const InputEvent& e) const;
  std::uint16_t EditorBankKeyHelp(const InputEvent& e) const;
  std::uint16_t EditorStoreKeyHelp(const InputEvent& e) const;

 private:
  friend struct ProgrammerTestAccess;

  // Fixture selection keys (fixture_selection_keys.cpp).
  void AddFixtureToWheelPages(std::uint16_t fixture);
  MessageCode SelectByNumberKey(std::uint32_t number, std::int32_t range_start, bool check, bool add_to_wheels,
                                bool park, bool shifted);
  std::uint16_t NeighbourInSet(std::uint16_t fixture, bool next) const;
  MessageCode StepHighlightFixture(bool next);
  MessageCode StepLowlightFixture(bool next);
  MessageCode StepRemDimFixture(bool next);
  MessageCode StepThroughSelection(bool next, bool rem_dim);
  bool HasSteppableSelection() const;
  // The next (or previous) selected fixture that `stops` accepts, walking
  // across the fixture sets; kNoFixture when none.
  std::uint16_t SelectedAcrossSets(std::uint16_t from, bool next,
                                   const std::function<bool(std::uint16_t)>& stops) const;
  // The same inside the fixture's own set, wrapping at its ends.
  std::uint16_t SelectedInSet(std::uint16_t from, bool next,
                              const std::function<bool(std::uint16_t)>& stops) const;

  // Fixture editor keys (fixture_editor_keys.cpp).
  void ResetBothFaderCatches();
  MessageCode SelectAllParametersInBank(std::uint32_t bank);
  MessageCode OnLevelKeyInFixtureEditor(InputEvent* event);
  void MarkSelectedCellsExcluded(bool exclude);
  MessageCode ReleaseEditorFixtures();
  void TakeRemDimSnapshot();
  MessageCode SelectParameterCell(InputEvent* event);
  MessageCode OnStepKeyInParameterEditor(InputEvent* event);
  std::uint32_t DefaultFadeTime();
  bool ObjectExistsAtLevel(std::uint32_t level);
  MessageCode ClearParameterTime();
  MessageCode StoreParameterTimes();

  // The editor screens' routing (editor_screens.cpp).
  std::uint32_t EntryLevelIndex() const;   // the current (entry) level, clamped
  void CommitPendingFixture(const InputEvent* event, std::initializer_list<std::uint8_t> exempt,
                            bool follow);
  void FollowFixtureOnGrid(std::uint32_t offset);
  void FollowLastSelectedFixture();
  MessageCode OnEditorKeypad(InputEvent* event, bool insert_matters);
  std::uint32_t EditedObjectLevel() const;
  MessageCode OnWheelInFixtureEditor(InputEvent* event);
  bool LibrariesLocked() const;
  MessageCode ChooseTypedLibrary();
  void AddTypedFixtureDeviceType();
  MessageCode RunEveryPattern(InputEvent* event);

  // Wheels on parameters and FAN (parameter_wheel.cpp).
  std::uint16_t FirstPageSlot(std::uint32_t wheel) const;
  void TakeFanStartValues();

  // Grab screens 117 and 118 (grab_screens.cpp).
  std::uint32_t GrabMode() const;  // 0 none, 1 from the editor, 3 from the stage
  MessageCode LoadGrabLevelsIntoEditor();
  MessageCode RunGrab(std::uint32_t bank, std::uint16_t parameter);
  MessageCode OnGrabEnter(InputEvent* event);
  void LeaveGrabMode();
  MessageCode StoreFromGrabScreen(InputEvent* event);

  // The parameter sources (parameter_sources.cpp).
  MessageCode ChooseParameterSource(screen::Id screen, std::uint32_t type);
  MessageCode PickParameterSourceNumber(std::uint32_t n);
  MessageCode PickParameterSourceLibrary(std::uint32_t n);
  MessageCode PickParameterSourceChase(std::uint32_t n);
  MessageCode PickParameterSourceStep(std::uint32_t n);
  MessageCode CopySourceLookIntoEditor(std::uint32_t kind, std::uint32_t key);

  // Spread, the stage's values, GRAB and paste (spread.cpp).
  MessageCode FanCell(std::uint16_t cell, std::int16_t offset, bool wide, std::uint32_t reference);
  MessageCode TakeAllStageFixtures();
  // The cell's parameter is in bank `bank` (9999 any) with id `id` (or kAnyParameter).
  bool CellMatches(std::uint16_t cell, std::uint32_t bank, std::uint16_t id) const;
  void ForEachGrabbedCell(std::uint32_t bank, std::uint16_t id,
                          const std::function<void(std::uint16_t)>& f);
  void GrabStageOutput(std::uint32_t bank, std::uint16_t id);
  void PasteCells(const kelvo::ParamValueArray& source, bool keep, bool matching);
  // The editor's cell banks: held cells into bank B (live) or bank A (blind)
  // from the other.
  void CopySelectedCellsBetweenBanks(bool into_live, bool selected_only);
  void EditorCopyLive(std::uint32_t selected_only);

  // The programmer's operations (editor_operations.cpp, editor_levels.cpp).
  bool ParameterPasses(std::uint16_t cell, std::uint32_t type_mask, bool tracked_only,
                       bool ignore_current) const;
  struct HomeScene;
  std::uint16_t HomeValue(std::uint16_t cell, const HomeScene& scene) const;
  void WriteHomeValue(kelvo::ParamValueArray& t, std::uint16_t cell, const HomeScene& scene);
  // Fixture states cleared, the closing step (the editor playback refreshed
  // only after writes into the programmer), no current parameter.
  void FinishHome(bool blind_aware, bool into_programmer);
  MessageCode StepParameter(std::uint16_t parameter, bool up);
  MessageCode RestoreLastIntensity(kelvo::CFixtureCellSelection* selection);
  std::uint8_t WheelMoveCell(std::uint16_t cell, std::int32_t delta, bool fine, bool& accumulate);
  MessageCode WheelMove(std::int16_t delta, bool select, bool fine, bool dimmed);
  MessageCode ApplyWheelDeltaWhileDimmed(std::int16_t delta, bool select, bool fine);
  void HomeForHighlight();
  void HomeFixtureForHighlight(std::uint16_t fixture);
  void HomeFixtureIntensity(std::uint16_t fixture);
  MessageCode SetHighlightIntensities(std::uint32_t type_mask, bool selected_only, bool tracked_only,
                                      bool blind_aware, std::uint16_t fixture,
                                      kelvo::ParamValueArray* target);
  void FinishRemainderDimTail(bool with_target);
  MessageCode ClearRemainderDimLevels(kelvo::ParamValueArray* target);

  // Loading into the programmer (load_into_editor.cpp).
  void UnpackLibraryIntoArray(kelvo::ParamValueArray& array, const kelvo::LprRecord& look,
                              std::uint8_t library, std::uint32_t flags);
  void CollectLibraryRefs(kelvo::ParamValueArray& array);
  // The look's times become the editor's.
  void TakeLookTimes(const kelvo::LprRecord& look);
  void FinishEditorLoad();
  MessageCode LoadLook(ObjectHandle h, bool into_editor);
  const std::uint8_t* EffectRecord(std::uint8_t n, std::uint32_t& size) const;
  void RestartChosenBankAtFirst();

  // Fixture commands (fixture_commands.cpp).
  bool GetCommonFixtureType(std::uint16_t* type);

  CConsoleContext& core_;
  ProgrammerScreensState state_;
  std::unique_ptr<ProgrammerState> editor_;  // held apart: its header is the programmer's own
  EditorKeyState editor_keys_;
  std::uint8_t* fixture_times_ = nullptr;  // a block of the core's allocator
  std::uint32_t wheel_bank_ = 9999;
  CWheelBankPages wheel_pages_;
  kelvo::CParameterBankList parameter_banks_;
  std::array<std::uint8_t, 3> last_wheel_of_bank_{};
};
