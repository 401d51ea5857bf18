// The STORE, STORE+ and UPDATE keys: what the key stores follows from the
// object path; the options of the key join the store-options byte for this
// one store.
#include <bit>
#include <vector>

#include "controller/console_core.h"
#include "controller/shell_port.h"
#include "controller/store_codes.h"
#include "controller/user_table.h"
#include "engine/engine_entry_points.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "tables/mode_table.h"

namespace {
constexpr std::uint32_t kStorePlus = 16;
constexpr std::uint32_t kStoreMinus = 32;
constexpr std::uint32_t kWholeCue = 10;  // cue numbers count tenths
constexpr std::uint32_t kLastCue = 9999;
constexpr std::uint32_t kUpdateSnapArgument = 512;
constexpr std::uint32_t kStageArgument = 64;
constexpr std::uint32_t kEditorScreen = 117;
constexpr std::uint32_t kEditorMode = 46;
constexpr std::uint32_t kStoreScreen = 86;
constexpr std::uint32_t kStoreSceneScreen = 95;
constexpr std::uint32_t kStoreHelp = 36;
constexpr std::uint32_t kNoBank = 9999;
constexpr std::uint32_t kQlistSlot = 25;
constexpr MessageCode kChaseStored = 10;
constexpr MessageCode kCueStored = 17;
constexpr MessageCode kCueUpdated = 18;
constexpr std::uint32_t kCueSheetView = 0x20;
constexpr std::uint32_t kCueNumberMessage = 0x400;  // state: the message parameters are cue numbers

enum Type : std::uint32_t {
  kScene = 1, kChase = 2, kSnap = 3, kLib = 4, kGroup = 5, kEffect = 6, kStep = 7, kPlayBack = 8,
  kQlist = 9, kCue = 10,
};

// Directory kind of each display object type; PlayBack has none.
constexpr std::uint32_t kKindOfType[11] = {
    0, CObjectDirectory::kScene, CObjectDirectory::kChase, CObjectDirectory::kSnap,
    CObjectDirectory::kLibrary, CObjectDirectory::kGroup, CObjectDirectory::kEffect,
    CObjectDirectory::kChaseStep, 0, CObjectDirectory::kQlist, CObjectDirectory::kSnap,
};

// The help entry of a STORE argument: plain store, +, -, stage, set data
// automatically, update snap, update, by the lowest of those bits.
std::uint32_t StoreHelpEntry(std::uint32_t argument) {
  static constexpr std::uint32_t kBits[] = {16, 32, 64, 128, 512, 1024};
  for (std::uint32_t i = 0; i < std::size(kBits); ++i)
    if (argument & kBits[i]) return kStoreHelp + i + 1;
  return kStoreHelp;
}
}  // namespace

std::uint8_t& CConsoleCore::StoreOptionsByte() {
  kelvo::ShowHeader& header = *Header;
  switch (StoreOptionsField) {
    case 1: return header.LprStoreChsStp;
    case 2: return header.LprStoreEff;
    default: return header.LprStoreScn;
  }
}

MessageCode CConsoleCore::StoreEachNumber(const std::vector<std::uint32_t>& numbers,
                                          const std::function<MessageCode(std::uint32_t)>& store) {
  MessageCode last = msg::Done;
  for (std::uint32_t n : numbers) {
    last = store(n);
    // A cancelled question or a failed store ends the whole loop; the
    // numbers after it are left as they were.
    if (!msg::IsSuccess(last)) return last;
  }
  return last;
}

std::vector<std::uint32_t> CConsoleCore::NumbersToStore(std::uint32_t level) const {
  std::vector<std::uint32_t> numbers;
  for (std::uint32_t n = NumberSelection.First(); n != kNone32; n = NumberSelection.Next(n))
    numbers.push_back(NumberInPage(n));
  if (numbers.empty() && level < 9 && Path.ObjectNumbers[level] >= 0)
    numbers.push_back(static_cast<std::uint32_t>(Path.ObjectNumbers[level]));
  return numbers;
}

std::uint32_t CConsoleCore::FirstFreeScene() const {
  for (std::uint32_t n = 1; n <= 240; ++n)
    if (Directory == nullptr || Directory->FindObject(CObjectDirectory::kScene, 0, n) == kNoHandle)
      return n;
  return kNone32;
}

// The directory key of the object at `level` as STORE looks it up.
std::uint32_t CConsoleCore::StoreTargetKey(std::uint32_t type, std::uint32_t level) const {
  const std::uint32_t n = static_cast<std::uint32_t>(Path.ObjectNumbers[level]);
  if (type == kLib && Path.SelectedLibraryBank != kNoBank) return PagedNumber(Path.SelectedLibraryBank, n);
  if ((type == kLib || type == kStep || type == kCue) && level > 1)
    return PagedNumber(static_cast<std::uint32_t>(Path.ObjectNumbers[level - 1]), n);
  return n;
}

MessageCode CConsoleCore::StoreSceneOnLevel(std::uint32_t argument) {
  if (Path.ObjectNumbers[1] < 0 && (argument & kStorePlus)) {
    const std::uint32_t n = FirstFreeScene();
    if (n == kNone32) return msg::OutOfMemory;
    Path.ObjectNumbers[1] = static_cast<std::int32_t>(n);
  }
  const std::vector<std::uint32_t> numbers = NumbersToStore(1);
  if (numbers.empty()) return StoreScene(kNone32);
  const MessageCode r = StoreEachNumber(numbers, [this](std::uint32_t n) {
    Path.ObjectNumbers[1] = static_cast<std::int32_t>(n);
    OpenSceneForEdit();
    return StoreScene(n);
  });
  if (!msg::IsSuccess(r)) return r;
  StepObjectNumberToEditor(static_cast<std::uint8_t>(argument & (kStorePlus | kStoreMinus)));
  OpenSceneForEdit();
  return r;
}

MessageCode CConsoleCore::StoreCueOnLevel(std::uint32_t argument) {
  const std::uint32_t q = static_cast<std::uint32_t>(Path.ObjectNumbers[1]);
  const std::vector<std::uint32_t> cues = NumbersToStore(2);
  if (cues.empty()) return msg::Error;
  const MessageCode r = StoreEachNumber(cues, [this, q](std::uint32_t c) {
    Path.ObjectNumbers[2] = static_cast<std::int32_t>(c);
    if (Prompt.InsertCue) return InsertCue(q, c);
    OpenLookForEdit(CObjectDirectory::kScene, PagedNumber(q, c), kelvo::TimeKind::Cue);
    return StoreScene(PagedNumber(q, c));
  });
  if (!msg::IsSuccess(r)) return r;
  const std::uint32_t key = PagedNumber(q, static_cast<std::uint32_t>(Path.ObjectNumbers[2]));
  Store.Scratch.Clear();
  const MessageCode assigned = StoreCueAssignment(key, argument);
  if (msg::IsFailure(assigned)) return assigned;
  if (!Store.TypedText.empty()) {
    Store.EditedObjectName = Store.TypedText;
    StoreTypedText();
  }
  StoreEditedSnap();
  // STORE+ goes on to the next cue once this cue's snap is written.
  if (argument & kStorePlus) StepToNextCue(key);
  RequestViewUpdates(kCueSheetView);
  return (CurrentStoreOptions() & store::kUpdate) ? kCueUpdated : kCueStored;
}

// The cue's look goes on the Qlist playback of the cue's snap.
MessageCode CConsoleCore::StoreCueAssignment(std::uint32_t key, std::uint32_t) {
  if (key == kNone32) return msg::NoSelection;
  const MessageCode r = OpenCueSnapForEdit(key);
  if (msg::IsFailure(r)) return r;
  const MessageCode a = AssignToSnapPlayback(key, kQlistSlot - kelvo::kFirstPotSlot,
                                             CObjectDirectory::kScene, key, 0xFFFFFFFFu);
  if (msg::IsFailure(a)) return a;
  // The message shows the cue number in tenths; the pending copy carries the
  // bit past the end of the key's handler.
  Dispatch.StateFlags |= kCueNumberMessage;
  Dispatch.PendingStateFlags |= kCueNumberMessage;
  Display.MessageParams[0] = static_cast<std::int32_t>(NumberInPage(key));
  StoreTargets.CurrentCue = key;
  if (kelvo::CEngineEntryPoints* ep = EntryPoints()) ep->SyncPotCurrentCue(kQlistSlot);
  return kCueStored;
}

// The next whole cue (cue numbers are tenths) becomes the cue on level 2
// and the one the Qlist store screens start from; in the editor its snap is
// opened when it exists. A missing one is made by its own store.
void CConsoleCore::StepToNextCue(std::uint32_t key) {
  const std::uint32_t next = NumberInPage(key) - NumberInPage(key) % kWholeCue + kWholeCue;
  if (next > kLastCue) return;
  Path.ObjectNumbers[2] = static_cast<std::int32_t>(next);
  StoreTargets.RememberedCue = static_cast<std::int32_t>(next);
  if (Flags.EditFlag) OpenSnapForEdit(PagedNumber(PageOf(key), next));
}

MessageCode CConsoleCore::StoreStepOnLevel(std::uint32_t argument) {
  StoreTargets.TargetIsNew = 0;
  const std::uint32_t chase = static_cast<std::uint32_t>(Path.ObjectNumbers[1]);
  const std::vector<std::uint32_t> steps = NumbersToStore(2);
  if (steps.empty()) return msg::Error;
  const MessageCode r = StoreEachNumber(steps, [this, chase](std::uint32_t s) {
    Path.ObjectNumbers[2] = static_cast<std::int32_t>(s);
    if (Prompt.InsertStep) return InsertStep(chase, s);
    OpenStepForEdit();
    return StoreStep(chase, s);
  });
  if (!msg::IsSuccess(r)) return r;
  // The insert position picked here is used up.
  if (Prompt.InsertStep && Store.PendingStep.Chase == chase) Store.PendingStep = ChaseStepRef{};
  StepStepNumber(static_cast<std::uint8_t>(argument & (kStorePlus | kStoreMinus)));
  OpenStepForEdit();
  return r;
}

MessageCode CConsoleCore::StoreChaseOnLevel(std::uint32_t argument) {
  const std::uint32_t n = static_cast<std::uint32_t>(Path.ObjectNumbers[1]);
  const bool exists =
      Directory != nullptr && Directory->FindObject(CObjectDirectory::kChase, 0, n) != kNoHandle;
  MessageCode r;
  if (exists && !Flags.EditFlag) {
    r = AddStepToChase(n);
  } else {
    if (Store.ChaseUnderEdit.Record == nullptr) OpenChaseForEdit();
    r = StoreChase();
  }
  ReleaseEditedChase();
  if (!msg::IsSuccess(r)) return r;
  Display.MessageParams[0] = static_cast<std::int32_t>(n);
  OpenChaseForEdit();
  StepObjectNumberClear(static_cast<std::uint8_t>(argument & (kStorePlus | kStoreMinus)));
  return kChaseStored;
}

// STORE on a chase outside the editor adds the programmer as the step
// after its last one, named from the typed or the edited name.
MessageCode CConsoleCore::AddStepToChase(std::uint32_t n) {
  const ObjectHandle h = Directory->FindObject(CObjectDirectory::kChase, 0, n);
  const std::string* name = NameToStore();
  SetObjectText(h, name != nullptr ? std::string(*name).c_str() : nullptr);
  Store.TypedText.clear();
  Store.EditedObjectName.clear();
  std::uint32_t step = TakePendingStep(n);
  if (step == 0) step = StepAfterLast(n);
  Display.MessageParams[0] = static_cast<std::int32_t>(step);
  const MessageCode r = StoreStep(n, step);
  UnpinObject(Store.ChaseUnderEdit);
  return r;
}

// The step a store appends to chase n: the one after its last, or the empty
// blackout step behind a first step, which the new look then fills without
// a question.
std::uint32_t CConsoleCore::StepAfterLast(std::uint32_t n) {
  const std::uint8_t last = ChaseStepsOf(n).LastStep();  // counts from 0
  if (last == 0xFF) return 1;
  if (BlackoutStepOf(n) != last + 1u) return last + 2u;
  std::uint8_t& options = StoreOptionsByte();
  options = static_cast<std::uint8_t>((options | store::kNoQuestion) & ~store::kUpdate);
  return last + 1u;
}

std::uint32_t CConsoleCore::TakePendingStep(std::uint32_t chase) {
  if (chase == 0 || Store.PendingStep.Chase != chase) return 0;
  const std::uint32_t step = Store.PendingStep.Step;
  Store.PendingStep = ChaseStepRef{};
  std::uint8_t& options = StoreOptionsByte();
  options = static_cast<std::uint8_t>((options | store::kNoQuestion) & ~store::kUpdate);
  return step;
}

MessageCode CConsoleCore::StoreSnapOnLevel(std::uint32_t argument) {
  const std::uint32_t n = static_cast<std::uint32_t>(Path.ObjectNumbers[1]);
  MessageCode r;
  if (argument & kUpdateSnapArgument) r = CaptureSnap(Header->CurrSnap);
  else if (argument & kStageArgument) r = CaptureSnap(n);
  else r = StoreEditedSnap();
  if (!msg::IsSuccess(r)) return r;
  OpenCurrentSnapForEdit();
  Display.MessageParams[0] = static_cast<std::int32_t>(n);
  return r;
}

MessageCode CConsoleCore::StoreTypedObject(std::uint32_t type, std::uint32_t level, std::uint32_t argument) {
  const auto step = static_cast<std::uint8_t>(argument & (kStorePlus | kStoreMinus));
  switch (type) {
    case kScene: return StoreSceneOnLevel(argument);
    case kCue: return StoreCueOnLevel(argument);
    case kStep: return StoreStepOnLevel(argument);
    case kChase: return StoreChaseOnLevel(argument);
    case kSnap: return StoreSnapOnLevel(argument);
    case kLib: {
      const MessageCode r = StoreLibrary(Path.SelectedLibraryBank, static_cast<std::uint32_t>(Path.ObjectNumbers[1]));
      if (!msg::IsSuccess(r)) return r;
      StepObjectNumberToEditor(step);
      OpenLibraryForEdit();
      return r;
    }
    case kEffect: {
      const MessageCode r = StoreEffect(static_cast<std::uint32_t>(Path.ObjectNumbers[1]));
      if (!msg::IsSuccess(r)) return r;
      StepObjectNumberToEditor(step);
      OpenEffectForEdit();
      return r;
    }
    case kGroup: {
      const MessageCode r = StoreGroup(static_cast<std::uint32_t>(Path.ObjectNumbers[level]));
      if (!msg::IsSuccess(r)) return r;
      StepObjectNumber(step);
      OpenGroupForEdit();
      Display.MessageParams[0] = Path.ObjectNumbers[1];
      return r;
    }
    case kQlist:
      if (!(argument & kStorePlus) || Path.ObjectNumbers[1] < 0) return msg::IllegalKey;
      return StoreNextCue(static_cast<std::uint32_t>(Path.ObjectNumbers[1]));
    default: return msg::IllegalKey;
  }
}

// The editor as the next cue of Qlist q, then back into the editor.
MessageCode CConsoleCore::StoreNextCue(std::uint32_t q) {
  std::uint32_t cue = kNone32;
  const MessageCode r = StoreCueInQlist(q, cue);
  if (msg::IsSuccess(r)) GoToMode(kEditorMode, Selections.FixtureSet, 1);
  return r;
}

// STORE with no object type or a playback at the current level.
MessageCode CConsoleCore::StoreWithoutType(std::uint32_t type, std::uint32_t level, std::uint32_t argument) {
  kelvo::ShowHeader& header = *Header;
  if (argument & kUpdateSnapArgument) {
    const MessageCode r = CaptureSnap(header.CurrSnap);
    Display.MessageParams[0] = static_cast<std::int32_t>(header.CurrSnap);
    return r;
  }
  if (!(argument & kStorePlus)) {
    if (type == kPlayBack && Path.ObjectNumbers[level] > 0)
      return StoreToPlayback(static_cast<std::uint32_t>(Path.ObjectNumbers[level]) - 1);
    Prompt.StorePressed = 1;
    return GoToMode(kStoreScreen, 0, 1);
  }
  MessageCode r;
  const std::uint32_t q = PlaysQlist(kQlistSlot);
  if (q != kNone32) {
    std::uint32_t cue = kNone32;
    r = StoreCueInQlist(q, cue);
  } else {
    GoToMode(kStoreSceneScreen, 0, 1);
    const std::uint32_t n = FirstFreeScene();
    if (n == kNone32) {
      r = msg::OutOfMemory;
    } else {
      Path.ObjectTypes[1] = kScene;
      Path.ObjectNumbers[1] = static_cast<std::int32_t>(n);
      r = StoreScene(n);
      if (msg::IsSuccess(r)) ClearEditor(true);
    }
  }
  GoToMode(0, 0, 1);
  if (msg::IsSuccess(r)) GoToMode(kEditorMode, Selections.FixtureSet, 1);
  return r;
}

void CConsoleCore::MarkStoreTarget(std::uint32_t type, std::uint32_t level, std::uint32_t argument) {
  StoreTargets.TargetIsNew = 0;
  if ((argument & kUpdateSnapArgument) || type == 0 || type > kCue || type == kPlayBack) return;
  if (Path.ObjectNumbers[level] < 0 || Directory == nullptr) {
    StoreTargets.TargetIsNew = 1;
    return;
  }
  const std::uint32_t key = StoreTargetKey(type, level);
  StoreTargets.TargetIsNew = Directory->FindObject(kKindOfType[type], 0, key) == kNoHandle;
}

MessageCode CConsoleCore::StoreCommand(InputEvent* e) {
  if (e->code != kFnStore) return msg::Error;
  if (Help.State == 1) return ShowKeyHelp(StoreHelpEntry(e->argument));
  if (CheckRight(RightProgramming) != msg::Done) return msg::AccessDenied;
  const std::uint32_t argument = e->argument;
  Dispatch.StateFlags &= ~kCueNumberMessage;
  Dispatch.PendingStateFlags &= ~kCueNumberMessage;
  PanelKeys.StoreInProgress = 1;
  ApplyStoreKeyOptions(argument);
  std::uint8_t& options = StoreOptionsByte();
  if ((options & store::kUpdate) || Flags.EditFlag) options |= store::kNoQuestion;
  else options &= static_cast<std::uint8_t>(~store::kNoQuestion);
  // What this store set up is put back after it, all but No Question, which
  // is for this store only.
  const std::uint8_t kept = options & static_cast<std::uint8_t>(~store::kNoQuestion);

  const std::uint32_t level = Path.Level();
  const std::uint32_t type = Path.ObjectTypes[level];
  MarkStoreTarget(type, level, argument);
  if (type == 0 || type == kPlayBack) {
    const MessageCode r = StoreWithoutType(type, level, argument);
    StoreOptionsByte() = kept;
    return r;
  }
  const MessageCode r = StoreTypedObject(type, level, argument);
  StoreOptionsByte() = kept;
  return FinishStoreCommand(r);
}

// The common end of the typed stores: an error goes back one screen with
// the object path cleared, a success home (the library row's library back
// into the editor).
MessageCode CConsoleCore::FinishStoreCommand(MessageCode r) {
  if (!msg::IsSuccess(r) && !msg::IsFailure(r)) return r;
  if (msg::IsFailure(r)) {
    GoBack();
    ResetObjectPath();
    return r;
  }
  const std::uint32_t row = Path.SelectedLibraryBank;
  const std::int32_t library = Path.NumberHere();
  if (NumberSelection.Count() > 1)
    StoreTargets.RememberedFirst = static_cast<std::int32_t>(NumberSelection.First());
  if (Modes.CurrentMode.load() != kEditorScreen) GoToMode(0, 0, 1);
  PanelKeys.StoreInProgress = 0;
  Store.TypedText.clear();  // it named the object just stored
  if (row != kNoBank && library > 0) LoadLibraryIntoEditor(row, static_cast<std::uint32_t>(library));
  return r;
}
