// The time screens: fade and delay times of scenes (16) and steps (19),
// overall and per parameter bank; the chase properties wheels (17: time,
// rate and crossfade of a chase); the snap's fade time (18); and storing
// them. Times are hundredths of a second, 1..360000 through the wheels.
#include "features/chases/chases.h"

#include <algorithm>
#include <vector>

#include "controller/shell_port.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "engine/rate_curve.h"
#include "features/cues/cues.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"
#include "tables/screen_records.h"
#include "tables/value_texts.h"

namespace {

constexpr std::uint32_t kOverall = 9999;
constexpr std::uint32_t kFade = 2;
constexpr std::uint32_t kDelay = 8;
constexpr std::uint32_t kFadeBits = 0x26;
constexpr std::uint32_t kDelayBits = 0x18;
constexpr std::uint32_t kOverallPair = 2;
constexpr std::uint32_t kLongest = 360000;
constexpr std::uint32_t kInfinite = 0xFFFFFFFE;
constexpr std::uint32_t kPlayBackType = 8;
constexpr std::uint32_t kSceneType = 1, kChaseType = 2, kLibType = 4, kEffectType = 6, kStepType = 7;
constexpr std::uint32_t kSlotCount = 27;
constexpr std::uint8_t kTimeWheel = 5;
constexpr std::uint8_t kRateWheel = 1;
constexpr std::uint8_t kChaseTimeChanged = 1, kCrossfadeChanged = 2, kRateChanged = 4;
constexpr std::uint8_t kThruKey = 75;

// One wheel event moves a time by one step of the wheel's kind, whatever
// the turn's size: a second, a tenth or a minute.
std::uint32_t StepTime(std::uint32_t from, std::int32_t delta, std::uint8_t parameter) {
  static constexpr std::int64_t kSteps[3] = {100, 10, 6000};
  if (delta == 0) return from;
  const std::int64_t start = from == kNone32 || from == kInfinite ? 0 : from;
  const std::int64_t step = kSteps[parameter < 3 ? parameter : 0];
  const std::int64_t t = start + (delta > 0 ? step : -step);
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(t, 1, kLongest));
}

std::uint32_t PairOfBank(std::uint32_t bank) { return bank < 3 ? 3 + bank : kOverallPair; }

// The time screens enter on a level of their own; the object they time is
// on the last object level.
std::uint32_t ObjectLevel(const CConsoleContext& core) { return core.Path.LastObjectLevel < 9 ? core.Path.LastObjectLevel : 8; }

}  // namespace

// ---- The screens' keys ----

// A digit types the time in tenths of a second; THRU chooses the kind. A
// key the keypad entry refuses goes on (msg::NotTaken) to the screen's
// other keys.
MessageCode CChases::TypeTime(InputEvent* e) {
  if (e->argument == kThruKey) return ChooseTimeKind(0);
  const MessageCode r = core_.KeypadEntry(e);
  if (r == msg::IllegalKey) return msg::NotTaken;
  if (core_.Entry.TypedNumber == keypad::kNoNumber) return r;
  const std::uint32_t t = std::clamp<std::uint32_t>(core_.Entry.TypedNumber * 10u, 1, kLongest);
  SetEditedTimeField(core_.Path.SelectedLibraryBank, CProgrammer::Of(core_).TimeKind(), t);
  ShowEditedTime();
  return r;
}

MessageCode CChases::StoreSceneTimesAndLeave(InputEvent*) {
  const MessageCode r = StoreSceneTimes();
  core_.GoToMode(screen::kMain, 0, 1);
  return r;
}

MessageCode CChases::LeaveSceneTimes(InputEvent*) {
  core_.ClearTypedNumber();
  return OnSceneTimeBack();
}

MessageCode CChases::StoreStepTimesAndBack(InputEvent*) {
  core_.ClearTypedNumber();
  const MessageCode r = StoreStepTimes();
  core_.GoToMode(screen::kChaseStep, 0, 1);
  return r;
}

// The chase's fade time, typed in tenths of a second.
MessageCode CChases::TypeChaseFadeTime(InputEvent* e) {
  const MessageCode r = core_.KeypadEntry(e);
  if (core_.Entry.TypedNumber == keypad::kNoNumber) return r;
  chase_edit_.ChaseFade.FadeTime = std::clamp<std::uint32_t>(core_.Entry.TypedNumber * 10u, 1, kLongest);
  CProgrammer::Of(core_).SetShownTime(chase_edit_.ChaseFade.FadeTime);
  rate_.ChaseChanges |= kChaseTimeChanged;
  return r;
}

MessageCode CChases::StoreChaseTimesAndLeave(InputEvent*) {
  core_.ClearTypedNumber();
  const MessageCode r = StoreChaseTimes();
  core_.GoToMode(screen::kMain, 0, 1);
  return r;
}

MessageCode CChases::StoreSnapTimesAndLeave(InputEvent*) {
  const MessageCode r = StoreSnapTimes();
  core_.GoToMode(screen::kMain, 0, 1);
  return r;
}

// ---- The time-edit block ----

std::uint32_t CChases::EditedTimeField(std::uint32_t bank, std::uint32_t kind) const {
  const kelvo::TimePair& pair = CStore::Of(core_).EditorTimes()[PairOfBank(bank)];
  return (kind & kDelayBits) ? pair.delay : pair.time;
}

void CChases::SetEditedTimeField(std::uint32_t bank, std::uint32_t kind, std::uint32_t value) {
  CStore& store = CStore::Of(core_);
  kelvo::TimePair pair = store.EditorTimes()[PairOfBank(bank)];
  ((kind & kDelayBits) ? pair.delay : pair.time) = value;
  store.SetEditorTime(PairOfBank(bank), pair);
}

// The shown value, and the kind as the Fade and Delay soft keys show it.
void CChases::ShowEditedTime() {
  CProgrammer& programmer = CProgrammer::Of(core_);
  const std::uint32_t kind = programmer.TimeKind();
  programmer.SetShownTime(EditedTimeField(core_.Path.SelectedLibraryBank, kind));
  core_.Toggles.TimeEditMask = (kind & kDelayBits) ? kDelayBits : kFadeBits;
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kCommandLine;
}

// Every time screen opens on the overall fade of the object it edits.
void CChases::BeginTimeEdit() {
  core_.Path.SelectedLibraryBank = kOverall;
  CProgrammer::Of(core_).SetTimeKind(kFade);
  core_.Prompt.CurrentWheel = 255;
  ShowEditedTime();
}

MessageCode CChases::OnTimeWheel(InputEvent* e) {
  if (e->argument >= 5 || core_.Screen.WheelSlots[e->argument].Function != kTimeWheel) return core_.HandleWheel(e);
  const kelvo::CPlayback* pb = EditedPlayback();
  if (pb != nullptr && pb->Pot.Mode == kelvo::PlaybackKind::kChase) return OnChasePropertiesWheel(e);
  CProgrammer& programmer = CProgrammer::Of(core_);
  programmer.SetShownTime(StepTime(programmer.ShownTime(), e->value, core_.Screen.WheelSlots[e->argument].Parameter));
  SetEditedTimeField(core_.Path.SelectedLibraryBank, programmer.TimeKind(), programmer.ShownTime());
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kCommandLine;
  return msg::Done;
}

MessageCode CChases::OnChasePropertiesWheel(InputEvent* e) {
  if (e->argument >= 5) return core_.HandleWheel(e);
  const WheelSlot& slot = core_.Screen.WheelSlots[e->argument];
  kelvo::FadeSettings& f = chase_edit_.ChaseFade;
  const std::int32_t delta = e->value;
  if (slot.Function == kTimeWheel) {
    f.FadeTime = StepTime(f.FadeTime, delta, slot.Parameter);
    CProgrammer::Of(core_).SetShownTime(f.FadeTime);
    rate_.ChaseChanges |= kChaseTimeChanged;
  } else if (slot.Function == kRateWheel && slot.Parameter == 0) {
    const std::uint32_t percent = kelvo::RatePercentFromPosition(f.RateAmp);
    if ((delta > 0 && percent >= kelvo::kRateCut) || (delta < 0 && percent == kelvo::kRateHold)) return msg::Done;
    const std::int32_t position = static_cast<std::int16_t>(f.RateAmp) + delta;
    f.RateAmp = static_cast<std::uint16_t>(std::clamp<std::int32_t>(position, 0, kelvo::kRatePositionMax));
    rate_.ChaseChanges |= kRateChanged;
  } else if (slot.Function == kRateWheel && slot.Parameter == 1) {
    if ((delta > 0 && f.SoftLevel >= 100) || (delta < 0 && f.SoftLevel == 0)) return msg::Done;
    f.SoftLevel = static_cast<std::uint8_t>(std::clamp<std::int32_t>(f.SoftLevel + delta, 0, 100));
    rate_.ChaseChanges |= kCrossfadeChanged;
  } else {
    return core_.HandleWheel(e);
  }
  core_.Prompt.CurrentWheel = static_cast<std::uint8_t>(e->argument);  // the command line shows its value
  if (kelvo::CPlayback* pb = EditedPlayback()) pb->ApplyChaseSettings(chase_edit_.ChaseLoop, 0, f, rate_.ChaseChanges);
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kCommandLine;
  return msg::Done;
}

MessageCode CChases::OnSnapTimeWheel(InputEvent* e) {
  if (e->argument >= 5 || core_.Screen.WheelSlots[e->argument].Function != kTimeWheel) return core_.HandleWheel(e);
  CCues& cues = CCues::Of(core_);
  const std::uint32_t fade =
      StepTime(cues.EditedSnapTimes()[kOverallPair].time, e->value, core_.Screen.WheelSlots[e->argument].Parameter);
  cues.SetSnapFade(fade);
  CProgrammer::Of(core_).SetShownTime(fade);
  core_.Display.RedrawMask |= redraw::kScreen | redraw::kCommandLine;
  return msg::Done;
}

MessageCode CChases::ChooseTimeBank(std::uint32_t bank) {
  if (core_.NumberOnLevel(ObjectLevel(core_)) < 0) return msg::NoSelection;
  core_.Path.SelectedLibraryBank = bank < 3 ? bank : kOverall;
  CProgrammer::Of(core_).SetWheelBank(core_.Path.SelectedLibraryBank);
  ShowEditedTime();
  return msg::Done;
}

// Fade and Delay choose the kind; TIME walks fade, delay, then the next
// bank's fade: Overall, Focus, Color, Beam and round to Overall.
MessageCode CChases::ChooseTimeKind(std::uint32_t kind) {
  if (core_.NumberOnLevel(ObjectLevel(core_)) < 0) return msg::NoSelection;
  CProgrammer& programmer = CProgrammer::Of(core_);
  if (kind & kFadeBits) {
    programmer.SetTimeKind(kFade);
  } else if (kind & kDelayBits) {
    programmer.SetTimeKind(kDelay);
  } else if (programmer.TimeKind() & kFadeBits) {
    programmer.SetTimeKind(kDelay);
  } else {
    programmer.SetTimeKind(kFade);
    const std::uint32_t bank = core_.Path.SelectedLibraryBank;
    core_.Path.SelectedLibraryBank = bank == kOverall ? 0 : bank >= 2 ? kOverall : bank + 1;
    CProgrammer::Of(core_).SetWheelBank(core_.Path.SelectedLibraryBank);
  }
  ShowEditedTime();
  return msg::Done;
}

// A bank's time cleared follows the overall time; the overall fade goes
// back to the default of the object's kind and its delay to none.
MessageCode CChases::ClearTime(InputEvent*) {
  const std::uint32_t level = ObjectLevel(core_);
  if (core_.NumberOnLevel(level) < 0) return msg::NoSelection;
  const std::uint32_t bank = core_.Path.SelectedLibraryBank;
  if (bank < 3) {
    SetEditedTimeField(bank, CProgrammer::Of(core_).TimeKind(), kNone32);
  } else {
    const kelvo::ShowHeader& header = *core_.Services.Header;
    const std::uint32_t type = core_.Path.ObjectTypes[level];
    const bool own = type == kSceneType || type == kChaseType || type == kLibType || type == kEffectType;
    CStore::Of(core_).SetEditorTime(kOverallPair, {own ? header.DefaultTime[DirectoryKindOfType(type)] : header.Time, kNone32});
  }
  ShowEditedTime();
  return msg::Done;
}

// ---- Storing ----

kelvo::CPlayback* CChases::EditedPlayback() const {
  if (core_.Path.ObjectTypes[1] != kPlayBackType || core_.Path.ObjectNumbers[1] < 1) return nullptr;
  const std::uint32_t slot = static_cast<std::uint32_t>(core_.Path.ObjectNumbers[1]) + 4;
  return slot < kSlotCount ? core_.PlaybackInSlot(slot) : nullptr;
}

// The time-edit block into the object under edit, or into the playback
// under edit's own settings.
MessageCode CChases::WriteEditedTimes() {
  const CStore& store = CStore::Of(core_);
  if (kelvo::CPlayback* pb = EditedPlayback()) {
    for (std::uint32_t p = 0; p < kelvo::TimePairRecord::kPairs; ++p) pb->Pot.Times.pairs[p] = store.EditorTimes()[p];
    pb->Pot.LprTmChng = 1;
    return msg::Done;
  }
  const PinnedObject& look_pin = CObjects::Of(core_).LookUnderEdit();
  if (look_pin.Record == nullptr || core_.Services.Directory == nullptr) return msg::RecordNotFound;
  CObjectDirectory::Entry entry;
  if (!core_.Services.Directory->ReadEntry(look_pin.Handle, entry)) return msg::RecordNotFound;
  kelvo::LprRecord look(look_pin.Record, entry.record_size);
  for (std::uint32_t p = 0; p < kelvo::TimePairRecord::kPairs; ++p) {
    look.SetTime(p, store.EditorTimes()[p].time);
    look.SetDelay(p, store.EditorTimes()[p].delay);
  }
  core_.Services.Directory->SetDirty(entry.kind);
  // The entry points fail only without an engine, and then no pot plays the look.
  if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints()) static_cast<void>(ep->NotifyObjectChanged(look_pin.Handle));
  return msg::Done;
}

// The numbers the time keys act on: the number selection, else the number
// on the current level.
std::vector<std::uint32_t> CChases::SelectedNumbersOnLevel() const {
  std::vector<std::uint32_t> numbers;
  if (core_.NumberSelection.Count() > 0) {
    for (std::uint32_t n = core_.NumberSelection.First(); n != kNone32 && numbers.size() < 10000;
         n = core_.NumberSelection.Next(n))
      numbers.push_back(NumberInPage(n));
  } else if (core_.NumberOnLevel(ObjectLevel(core_)) >= 0) {
    numbers.push_back(static_cast<std::uint32_t>(core_.NumberOnLevel(ObjectLevel(core_))));
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

MessageCode CChases::WriteTimesToSelected(std::uint32_t type) {
  const CStore& store = CStore::Of(core_);
  const std::vector<std::uint32_t> numbers = SelectedNumbersOnLevel();
  if (numbers.empty()) return msg::Error;
  if (EditedPlayback() != nullptr) return WriteEditedTimes();
  kelvo::TimePair kept[kelvo::TimePairRecord::kPairs];
  std::copy(store.EditorTimes(), store.EditorTimes() + kelvo::TimePairRecord::kPairs, kept);
  MessageCode r = msg::Done;
  for (std::uint32_t n : numbers) {
    core_.Path.ObjectNumbers[ObjectLevel(core_)] = static_cast<std::int32_t>(n);
    r = type == kStepType ? CObjects::Of(core_).OpenStepForEdit() : CObjects::Of(core_).SelectSceneOnLevel();
    if (msg::IsFailure(r)) break;
    CStore::Of(core_).SetEditorTimes(kept);
    r = WriteEditedTimes();
    if (msg::IsFailure(r)) break;
  }
  CStore::Of(core_).SetEditorTimes(kept);
  return r;
}

MessageCode CChases::StoreSceneTimes() {
  core_.Services.Shell->CloseSoftKeyDialog();
  core_.Prompt.CurrentWheel = 255;
  const MessageCode r = WriteTimesToSelected(kSceneType);
  return msg::IsFailure(r) ? r : msg::SceneStored;
}

MessageCode CChases::StoreStepTimes() {
  core_.Services.Shell->CloseSoftKeyDialog();
  core_.Prompt.CurrentWheel = 255;
  const MessageCode r = WriteTimesToSelected(kStepType);
  return msg::IsFailure(r) ? r : msg::StepStored;
}

MessageCode CChases::StoreStepTimesAndStep(InputEvent* e) {
  const MessageCode r = StoreStepTimes();
  if (msg::IsFailure(r)) {
    // The time screen was opened with a push, so there is a screen to go back
    // to; the store's failure is what the user learns.
    static_cast<void>(core_.GoBack());
    return r;
  }
  // The times' screen stands on a level of its own; the step is stepped on
  // the level the step screen keeps it on.
  core_.Path.CurrentLevel = ObjectLevel(core_);
  InputEvent step = *e;
  const MessageCode s = StepChaseStep(&step);
  if (msg::IsFailure(s)) {
    core_.ClearTypedNumber();
    core_.GoToMode(screen::kChaseStep, 0, 0);
    return msg::RecordNotFound;
  }
  // The new step's times come up as TIME would show them.
  return OpenStepTime();
}

MessageCode CChases::StoreSnapTimes() {
  const CObjects& objects = CObjects::Of(core_);
  core_.Services.Shell->CloseSoftKeyDialog();
  core_.Prompt.CurrentWheel = 255;
  kelvo::TimePair kept[kelvo::TimePairRecord::kPairs];
  const kelvo::TimePair* edited = CCues::Of(core_).EditedSnapTimes();
  std::copy(edited, edited + kelvo::TimePairRecord::kPairs, kept);
  for (std::uint32_t n : SelectedNumbersOnLevel()) {
    if (msg::IsFailure(CObjects::Of(core_).OpenSnapForEdit(n)) || objects.SnapUnderEdit().Record == nullptr) return msg::Error;
    CObjectDirectory::Entry entry;
    core_.Services.Directory->ReadEntry(objects.SnapUnderEdit().Handle, entry);
    kelvo::SnapRecord snap(objects.SnapUnderEdit().Record, entry.record_size);
    kelvo::TimePairRecord t;
    std::copy(std::begin(kept), std::end(kept), t.pairs);
    snap.SetTimes(t);
    CCues::Of(core_).SetSnapTimes(kept);
    core_.Services.Directory->SetDirty(CObjectDirectory::kSnap);
  }
  core_.GoToMode(screen::kSnap, 0, 0);
  return msg::SnapStored;
}

MessageCode CChases::StoreChaseTimes() {
  const CObjects& objects = CObjects::Of(core_);
  core_.Services.Shell->CloseSoftKeyDialog();
  core_.Prompt.CurrentWheel = 255;
  if (kelvo::CPlayback* pb = EditedPlayback()) {
    pb->Pot.Fade.FadeTime = chase_edit_.ChaseFade.FadeTime;
    pb->Pot.Fade.SoftLevel = chase_edit_.ChaseFade.SoftLevel;
    return core_.GoBack();
  }
  const kelvo::FadeSettings edited = chase_edit_.ChaseFade;
  for (std::uint32_t n : SelectedNumbersOnLevel()) {
    core_.Path.ObjectNumbers[ObjectLevel(core_)] = static_cast<std::int32_t>(n);
    if (n == 0 || n > 72) return msg::IllegalNumber;
    if (const MessageCode opened = CObjects::Of(core_).OpenChaseNumberForEdit(n); msg::IsFailure(opened)) return opened;
    if (objects.ChaseUnderEdit().Record == nullptr) return OnChasePropertiesBack();
    CObjectDirectory::Entry entry;
    core_.Services.Directory->ReadEntry(objects.ChaseUnderEdit().Handle, entry);
    kelvo::ChaseRecord chase(objects.ChaseUnderEdit().Record, entry.record_size);
    kelvo::FadeSettings fade = chase.Fade();
    fade.FadeTime = edited.FadeTime;
    fade.SoftLevel = edited.SoftLevel;
    chase.SetFade(fade);
    chase_edit_.ChaseFade = fade;
    core_.Services.Directory->SetDirty(CObjectDirectory::kChase);
    // The entry points fail only without an engine, and then no pot plays the chase.
    if (kelvo::CEngineEntryPoints* ep = core_.EntryPoints())
      static_cast<void>(ep->NotifyChaseSettingsEdited(objects.ChaseUnderEdit().Handle, chase_edit_.ChaseLoop, 0, fade, 0x1 | 0x2));
  }
  core_.GoToMode(screen::kChase, 0, 0);
  core_.Prompt.CurrentWheel = 255;
  return msg::ChaseStored;
}

// ---- BACK ----

void CChases::LeaveTimeScreen() {
  core_.Services.Shell->CloseSoftKeyDialog();
  core_.Prompt.CurrentWheel = 255;
}

MessageCode CChases::OnSceneTimeBack() {
  LeaveTimeScreen();
  core_.GoToMode(core_.Path.ObjectTypes[1] == kPlayBackType ? screen::kPlaybackProperties : screen::kScene, 0, 0);
  return msg::Done;
}

MessageCode CChases::OnSnapTimeBack(InputEvent*) {
  LeaveTimeScreen();
  core_.Path.ObjectNumbers[ObjectLevel(core_)] = -1;
  core_.GoToMode(screen::kSnap, 0, 0);
  return msg::Done;
}

MessageCode CChases::OnStepTimeBack(InputEvent*) {
  LeaveTimeScreen();
  return msg::Done;
}
