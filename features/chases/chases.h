// Chases and timing: the chase screen (7) with its loop count (44) and
// pattern (45) screens, the step screen (12), the time screens (16..19), the
// rate (1) and submaster (2) screens, a playback's assignment properties
// (56), and the playback control (53), SELECT (54) and spot control (55)
// screens. This unit keeps the chase editor's settings (the object screens
// open and store the chase they belong to), the rate teach, the submaster's
// AT, the chase properties' changes and the playback control's visit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "controller/console_context.h"
#include "engine/input_event.h"
#include "features/chases/chases_state.h"

namespace kelvo {
class ChaseRecord;
}  // namespace kelvo

extern const ScreenKeys RateScreenKeys, SubmasterScreenKeys, PlaybackControlScreenKeys, AssignPlaybackScreenKeys,
    SpotControlScreenKeys, PlaybackPropertiesScreenKeys, SnapTimesScreenKeys,
    ChaseLoopsScreenKeys, ChasePatternScreenKeys, ChaseScreenKeys, ChaseStepScreenKeys, SceneTimesScreenKeys,
    ChaseTimesScreenKeys, StepTimesScreenKeys;

class CChases {
 public:
  explicit CChases(CConsoleContext& core) : core_(core) {}
  CChases(const CChases&) = delete;
  CChases& operator=(const CChases&) = delete;

  // The feature of a core, for the screen table's handlers.
  static CChases& Of(CConsoleContext& core) { return core.Units.Get<CChases>(); }
  static const CChases& Of(const CConsoleContext& core) { return core.Units.Get<CChases>(); }

  // ---- The screens' keys (screen_keys.cpp) ----
  // The chase screen (7), in the object frame but for MORE, which switches
  // its layers, and BACK.
  MessageCode ToggleAdvancedChaseProperties(InputEvent* event = nullptr);
  MessageCode StepChaseOnScreen(InputEvent* event);
  MessageCode PreviewChaseKey(InputEvent* event);
  MessageCode ViewFirstChaseStep(InputEvent* event);
  MessageCode CopyChase(InputEvent* event);
  MessageCode OpenChaseStepsKey(InputEvent* event);
  MessageCode OpenChaseTimes(InputEvent* event = nullptr);
  MessageCode ChaseSelectionKind(InputEvent* event);
  // The step screen (12), in the object frame; the keys it does not take
  // are the chase screen's.
  MessageCode StepSelectionKind(InputEvent* event);
  MessageCode StepAndLoadStep(InputEvent* event);
  MessageCode StoreStepOnUKey(InputEvent* event);
  MessageCode StartStepCopy(InputEvent* event);
  MessageCode OpenStepTime(InputEvent* event = nullptr);
  MessageCode OnStepScreenBack(InputEvent* event = nullptr);
  MessageCode LoadViewedStep(InputEvent* event);
  MessageCode RunStepScreenKey(InputEvent* event);
  // The scene (16), chase (17) and step (19) times; the keys they do not
  // take are the scene, chase and step screens'.
  MessageCode OnTimeWheel(InputEvent* event);
  MessageCode OnChasePropertiesWheel(InputEvent* event);
  MessageCode ChooseTimeBank(std::uint32_t bank);
  MessageCode ChooseTimeKind(std::uint32_t kind);
  MessageCode ClearTime(InputEvent* event = nullptr);
  MessageCode TypeTime(InputEvent* event);
  MessageCode StoreSceneTimesAndLeave(InputEvent* event);
  MessageCode LeaveSceneTimes(InputEvent* event);
  MessageCode StoreStepTimesAndBack(InputEvent* event);
  MessageCode StoreStepTimesAndStep(InputEvent* event);
  MessageCode OnStepTimeBack(InputEvent* event = nullptr);
  MessageCode TypeChaseFadeTime(InputEvent* event);
  MessageCode StoreChaseTimesAndLeave(InputEvent* event);
  // The keys of the rate screen (1) and the submaster screen (2)
  // (screen_keys.cpp).
  MessageCode OnRateSelectKey(InputEvent* event);
  MessageCode OnRateWheel(InputEvent* event);
  MessageCode OnTeachRate(InputEvent* event);
  MessageCode OnResetRate(InputEvent* event);
  MessageCode LeaveRateScreen(InputEvent* event);
  // Any other key ends the teach and goes back; but RATE and BACK, the key
  // goes on to the screen before.
  MessageCode OnRateScreenExit(InputEvent* event, screen::Id from);
  MessageCode OnSubmasterSelectKey(InputEvent* event);
  MessageCode OnSubmasterWheel(InputEvent* event);
  // A level key sets the submaster level as after AT.
  MessageCode SetSubmasterLevelAfterAt(InputEvent* event);
  MessageCode OnSubmasterKeypad(InputEvent* event);
  MessageCode TakeSubmasterAt(InputEvent* event);
  MessageCode OnResetSubmaster(InputEvent* event);
  // The keys of the playback control screen (53), SELECT onto playbacks
  // (54) and spot control (55) (screen_keys.cpp).
  MessageCode TakePlaybackControlRelease(InputEvent* event);
  MessageCode TakePbKey(InputEvent* event);
  MessageCode ApplyPlaybackControlEnter(InputEvent* event);
  MessageCode OnBackStub(InputEvent* event);
  MessageCode LoadSelectionOnSelectKey(InputEvent* event);
  MessageCode LoadSelectionOnTypedPlayback(InputEvent* event);
  // Any other key on screen 54: loads a typed playback's selection and acts,
  // else goes back and acts on the screen before.
  MessageCode OnAssignPlaybackOtherKey(InputEvent* event);
  MessageCode RefuseKey(InputEvent* event);
  MessageCode GoToMainScreen(InputEvent* event);
  // The keys of a playback's properties (56) (screen_keys.cpp), with the
  // chase settings' keys it shares with the chase screen.
  MessageCode OpenPlaybackTiming(InputEvent* event = nullptr);
  MessageCode TogglePlaybackAsCrossfader(InputEvent* event = nullptr);
  MessageCode EditPlaybackObject(InputEvent* event);
  MessageCode StorePlaybackIntoCurrentSnap(InputEvent* event = nullptr);
  MessageCode ClearPlaybackAssignment(InputEvent* event = nullptr);
  // BACK on the chase screens and the playback properties.
  MessageCode OnChasePropertiesBack(InputEvent* event = nullptr);
  MessageCode OpenChaseLoops(InputEvent* event);
  MessageCode OpenChasePattern(InputEvent* event);
  MessageCode ToggleChaseManual(InputEvent* event);
  MessageCode ToggleChaseSound(InputEvent* event);
  MessageCode ToggleChaseDirection(InputEvent* event);
  MessageCode ToggleChaseRewind(InputEvent* event = nullptr);
  MessageCode RestartPlaybackChase(InputEvent* event = nullptr);
  // The keys of the snap times screen (18) (screen_keys.cpp); the others
  // are the snap screen's.
  MessageCode OnSnapTimeWheel(InputEvent* event);
  MessageCode StoreSnapTimesAndLeave(InputEvent* event);
  MessageCode OnSnapTimeBack(InputEvent* event);
  // The keys of the loop count (44) and pattern (45) screens
  // (screen_keys.cpp); the others are the chase screen's.
  MessageCode OnLoopsWheel(InputEvent* event);
  MessageCode TypeChaseLoops(InputEvent* event);
  MessageCode StoreChaseLoopsAndLeave(InputEvent* event);
  MessageCode LeaveChaseLoops(InputEvent* event);
  MessageCode ChooseChasePattern(InputEvent* event);
  MessageCode StoreChasePattern(InputEvent* event = nullptr);
  MessageCode RunChaseScreenKey(InputEvent* event);
  // PAUSE, ARROW, HOLD and FREE wherever the common keys take them.
  MessageCode OnHoldKey(InputEvent* event);
  // RATE and SUBMASTER open their screens for the selected playbacks; ALL
  // makes their wheels act on all playbacks, or on the selected again.
  MessageCode OnRateKeys(InputEvent* event);
  bool RateSelectAll() const { return rate_.SelectAll != 0; }

  // ---- Help mode: the entries the rows read from live state ----
  // The chase screens' keys the object frame leaves to them.
  std::uint16_t ChaseKeyHelp(const InputEvent& event) const;
  // The step screen's keys, and the step times screen's it leaves to them.
  std::uint16_t StepKeyHelp(const InputEvent& event) const;
  // "Edit" on a playback's properties: the chase page edits a chase.
  std::uint16_t EditPlaybackObjectHelp(const InputEvent& event) const;
  std::uint16_t RateSelectHelp(const InputEvent& event) const;
  std::uint16_t SubmasterSelectHelp(const InputEvent& event) const;
  // The playback control screen's select keys and ENTER; the keys it does
  // not take, and the playback number screen's, by PlaybackControlOtherKeyHelp.
  std::uint16_t PlaybackCommandKeyHelp(const InputEvent& event) const;
  std::uint16_t PlaybackControlEnterHelp(const InputEvent& event) const;
  std::uint16_t PlaybackControlOtherKeyHelp(const InputEvent& event) const;
  // SELECT onto playbacks: ENTER, and the keys it leaves.
  std::uint16_t AssignPlaybackEnterHelp(const InputEvent& event) const;
  std::uint16_t AssignPlaybackOtherKeyHelp(const InputEvent& event) const;
  // PAUSE, ARROW, HOLD and FREE where the common keys take them.
  std::uint16_t HoldKeyHelp(const InputEvent& event) const;

  // ---- The chase editor ----
  const kelvo::FadeSettings& EditedChaseFade() const { return chase_edit_.ChaseFade; }
  const kelvo::LoopSettings& EditedChaseLoop() const { return chase_edit_.ChaseLoop; }
  // Opening a chase: the editor takes its fade settings and, when given,
  // its loop settings.
  void LoadChaseEditor(const kelvo::FadeSettings& fade, const kelvo::LoopSettings* loop);

  // ---- Operations other screens call ----
  // The playback whose assignment screen 56 shows, null when none.
  kelvo::CPlayback* PlaybackUnderEdit() const;
  MessageCode SetChaseLoops(std::uint32_t loops);
  MessageCode SetChasePattern(std::uint32_t pattern);
  // The step screen of the chase on level 1 at step n (none for 0), the
  // step loaded into the editor as the step screen loads it.
  MessageCode ViewChaseStep(std::uint32_t step);
  MessageCode SelectChaseStep(std::int32_t n);
  MessageCode LoadStepIntoEditor(std::uint32_t argument);
  MessageCode StoreOrLoadStep(InputEvent* event);
  // Every time screen opens on the overall fade of the object it edits.
  void BeginTimeEdit();
  MessageCode EndRateTeach();
  // Opening a playback's properties: the editor fields take the playback's
  // own settings and times.
  void TakePlaybackSettings(const kelvo::CPlayback& pb);
  MessageCode ApplyPlaybackCommand(InputEvent* event);
  MessageCode ApplyPlaybackCommandToAll(InputEvent* event);
  // A key other than the command's on the playback control screen (and the
  // playback number screen): the first is let pass, the next leaves.
  MessageCode OnPlaybackControlOtherKey(InputEvent* event);
  // A new visit of the playback control screen: no command applied yet.
  void ResetPlaybackControl() { control_ = {}; }
  // p: the select key's playback, 0-based.
  MessageCode LoadSelectionOnPlayback(std::uint32_t p);
  MessageCode ApplySpotControl(InputEvent* event);

  // ---- Chase reads and step times (chase_reads.cpp) ----
  // Runs `read` over chase c's record; nothing when the chase is missing.
  void ReadChaseRecord(std::uint32_t chase, const std::function<void(const kelvo::ChaseRecord&)>& read);
  kelvo::ChaseStepSet ChaseStepsOf(std::uint32_t chase);
  // The chase's blackout step (ChaseRecord::kNoStep for none or no chase).
  std::uint8_t BlackoutStepOf(std::uint32_t chase);
  std::uint32_t LongestStepTime(ObjectHandle step);
  // The stored steps' average of their longest time; -1 when the chase is missing.
  std::int32_t AverageChaseStepTime(std::uint32_t chase);

 private:
  // While a copy waits for its source, the set key grabs from the editor
  // (screen 117); false when no copy waits.
  bool GrabFromEditorWhileCopying();
  // Sets the all-playbacks choice of the rate and submaster wheels and the
  // "All" soft key's indicator with it.
  void SelectAllPlaybacks(std::uint8_t all);
  friend struct ChasesTestAccess;  // the tests set the chase editor up
  // The chase screens (chase_screen.cpp).
  // The object frame hands the key to the screen's own keys (a number typed
  // or an object on the level); otherwise the main screen's keys take it.
  bool FrameLeavesKeyToScreen() const;
  // STEP's or TIME's text where the key opens the chase's steps or times,
  // else "not valid".
  std::uint16_t ChaseOpeningHelp(std::uint16_t text) const;
  MessageCode OpenChaseOptionScreen(screen::Id screen);
  // Flips a LoopSettings flag of the chase editor; the playback under edit
  // takes it at once.
  MessageCode ToggleChaseSetting(std::uint32_t flag);
  // The playback under edit takes the settings changed in the chase editor
  // as its own.
  void ApplyChaseEditsToPlayback();
  MessageCode PreviewChase(bool solo);
  MessageCode OpenChaseSteps(bool insert);
  // The masked LoopSettings fields into the chase under edit; 10, or 92
  // without a chase.
  MessageCode StoreChaseSetting(std::uint32_t mask);
  MessageCode StoreChaseLoops();

  // The step screen (step_screen.cpp).
  MessageCode StepChaseStep(InputEvent* event);
  MessageCode OnSetKeyInStepScreen(InputEvent* event);

  // The time screens (time_screens.cpp).
  MessageCode StoreSceneTimes();
  MessageCode StoreStepTimes();
  MessageCode StoreSnapTimes();
  MessageCode StoreChaseTimes();
  MessageCode OnSceneTimeBack();
  // The time-edit block's field the bank and kind name, and the shown value.
  std::uint32_t EditedTimeField(std::uint32_t bank, std::uint32_t kind) const;
  void SetEditedTimeField(std::uint32_t bank, std::uint32_t kind, std::uint32_t value);
  void ShowEditedTime();
  void LeaveTimeScreen();
  // Writes the time-edit block into each selected object of `type` (1 scene, 7 step).
  MessageCode WriteTimesToSelected(std::uint32_t type);
  MessageCode WriteEditedTimes();
  // The playback whose assignment screen 56 edits (level 1 holds it), or null.
  kelvo::CPlayback* EditedPlayback() const;
  // The number selection in ascending order, else the number on the current level.
  std::vector<std::uint32_t> SelectedNumbersOnLevel() const;

  // The rate and submaster screens (rate_screens.cpp).
  MessageCode TeachTap(std::uint32_t slot);
  MessageCode FinishRateTeach(std::uint32_t slot, InputEvent* event);
  MessageCode OnSubmasterLevelKey(InputEvent* event);
  // The playback whose number is on the current level, null for none.
  kelvo::CPlayback* PlaybackOnCurrentLevel() const;

  // A playback's assignment properties (playback_properties.cpp).
  MessageCode EditPlaybackCue(std::uint32_t id);

  // Playback control, SELECT and spot control (playback_control_screens.cpp).
  // Playback index (0-based) freed as the free-playback screen frees it.
  MessageCode FreePlaybackIndex(std::uint32_t index);
  MessageCode ApplyPlaybackCommandToRange();
  MessageCode LoadObjectOnPlaybackIndex(std::uint32_t type, std::uint32_t n, std::uint32_t index);
  MessageCode LoadSelectionOnPlaybackRange(std::uint32_t first, std::uint32_t last);

  CConsoleContext& core_;
  RateScreensState rate_;
  PlaybackControlState control_;
  ChaseEditState chase_edit_;
};
