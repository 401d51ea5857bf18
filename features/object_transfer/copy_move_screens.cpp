// The copy and move screens: the selected objects of one kind copied or
// moved to the typed target number, target + 1, ...
#include "features/object_transfer/object_transfer.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>
#include <vector>

#include "features/objects/objects.h"
#include "features/store/store.h"
#include "renderer/display_page.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "tables/value_texts.h"
#include "tables/help_texts.h"
#include "tables/panel_key_help.h"

namespace {

using Dir = CObjectDirectory;


// The copy prompts' levels: the source or chase, then the step.
constexpr std::uint32_t kSourceLevel = 7;
constexpr std::uint32_t kTargetLevel = 8;

using ParkKey = std::pair<std::uint32_t, std::uint32_t>;
using ParkedMap = std::map<ParkKey, ObjectHandle>;

// The slot a detach parked its object in: the one `after` has and `before` lacks.
ParkKey NewSlot(const ParkedMap& before, const ParkedMap& after) {
  for (const auto& entry : after)
    if (before.count(entry.first) == 0) return entry.first;
  return ParkKey{kNone32, kNone32};
}

// The index of the source a move has put under `number`, else placed.size().
std::size_t PlacedUnder(std::uint32_t number, std::uint32_t target, const std::vector<bool>& placed) {
  for (std::size_t k = 0; k < placed.size(); ++k)
    if (placed[k] && target + static_cast<std::uint32_t>(k) == number) return k;
  return placed.size();
}

}  // namespace

std::vector<std::uint32_t> CObjectTransfer::CopySources() const { return CopySourcesAt(core_.Path.LastObjectLevel); }

// The number selection, else the number on `level`.
std::vector<std::uint32_t> CObjectTransfer::CopySourcesAt(std::uint32_t level) const {
  std::vector<std::uint32_t> out;
  for (std::uint32_t n = core_.NumberSelection.First(); n != kNone32; n = core_.NumberSelection.Next(n))
    out.push_back(NumberInPage(n));
  level = level < 9 ? level : 8;
  if (out.empty() && core_.Path.ObjectNumbers[level] >= 0) out.push_back(NumberInPage(static_cast<std::uint32_t>(core_.Path.ObjectNumbers[level])));
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::uint32_t CObjectTransfer::CopyLibraryRow() const { return core_.Path.SelectedLibraryBank < 3 ? core_.Path.SelectedLibraryBank : 0; }

void CObjectTransfer::ShowCopiedRange(std::uint32_t last) {
  core_.PutOnCurrentLevel(static_cast<std::int32_t>(last));
  core_.Display.MessageParams[0] = static_cast<std::int32_t>(last);
}

// The kind's screen goes on with the objects written, not their sources:
// the last one on the objects' level, all of them as the number selection.
void CObjectTransfer::ShowTargetsOnObjectLevel(std::uint32_t first, std::uint32_t last) {
  const std::uint32_t level = core_.ObjectLevelIndex();
  core_.Path.ObjectNumbers[level] = static_cast<std::int32_t>(last);
  core_.ClearNumberSelection();
  if (last <= first) return;
  const std::uint32_t kind = DirectoryKindOfType(core_.Path.ObjectTypes[level]);
  // Every number of the range was just written; one the directory lacks is
  // only left out of the selection.
  static_cast<void>(core_.NumberSelection.AddRange(kind, level, core_.TypedObjectKey(first), core_.TypedObjectKey(last)));
}

std::uint32_t CObjectTransfer::NumberOnObjectLevel() const {
  const std::int32_t n = core_.NumberOnLevel(core_.ObjectLevelIndex());
  return n < 0 ? kNone32 : static_cast<std::uint32_t>(n);
}

// ---- Move: every source taken out first, then put at the targets ----

MessageCode CObjectTransfer::MoveByDetachAttach(std::uint32_t target, const TransferStep& detach,
                                             const TransferStep& attach, const CopyInstead& copy_instead) {
  const std::vector<std::uint32_t> sources = CopySources();
  // An object the put-back cannot place is either still parked, and goes
  // home with the restore at the end of the move, or was put back under its
  // old number by the attach itself.
  const MessageCode r = MoveSourcesByDetachAttach(sources, target, detach, attach, copy_instead,
                                                  [&attach](std::uint32_t s) { static_cast<void>(attach(s, s)); }, true);
  if (r == msg::Done) ShowTargetsOnObjectLevel(target, target + static_cast<std::uint32_t>(sources.size()) - 1);
  return r;
}

MessageCode CObjectTransfer::MoveSourcesByDetachAttach(const std::vector<std::uint32_t>& sources, std::uint32_t target,
                                                    const TransferStep& detach, const TransferStep& attach,
                                                    const CopyInstead& copy_instead, const PutBack& put_back,
                                                    bool targets_share_homes) {
  if (sources.empty()) return msg::Error;
  // Whatever an earlier move left in the buffer goes home before this one.
  RestoreParkedObjects();
  std::vector<bool> parked(sources.size(), false);
  // The slot each detach parked its source in.
  std::vector<ParkKey> slots(sources.size());
  MessageCode result = msg::RecordNotFound;
  for (std::size_t i = 0; i < sources.size(); ++i) {
    const std::uint32_t t = target + static_cast<std::uint32_t>(i);
    core_.Display.MessageParams[0] = static_cast<std::int32_t>(sources[i]);
    if (copy_instead) {
      const MessageCode copied = copy_instead(sources[i], t);
      if (copied != msg::NotTaken) {
        result = copied;
        continue;
      }
    }
    const ParkedMap before = state_.Parked;
    parked[i] = detach(sources[i], 0) == msg::Done;
    if (parked[i]) slots[i] = NewSlot(before, state_.Parked);
  }
  bool some_left = false;
  std::vector<bool> placed(sources.size(), false);
  for (std::size_t i = 0; i < sources.size(); ++i) {
    if (!parked[i]) continue;
    const std::uint32_t t = target + static_cast<std::uint32_t>(i);
    result = attach(sources[i], t);
    if (result == msg::Done) {
      placed[i] = true;
      continue;
    }
    const std::size_t holder = targets_share_homes ? PlacedUnder(sources[i], target, placed) : placed.size();
    if (holder == placed.size()) {
      if (msg::IsFailure(result)) {
        put_back(sources[i]);
        some_left = true;
      }
      continue;
    }
    // An earlier source took this one's number, so the attach kept it
    // parked: the earlier one goes home first, then this one. The earlier
    // one passes through this one's slot on its way, so this one waits
    // outside the slots meanwhile. Should the directory refuse a number it
    // has just freed, this one stays parked for the restore below.
    some_left = true;
    const ObjectHandle waiting = TakeParked(slots[i].first, slots[i].second);
    const bool home_free = SendPlacedSourceHome(holder, sources, target, placed, detach, attach);
    if (waiting != kNoHandle) state_.Parked[slots[i]] = waiting;
    if (home_free) put_back(sources[i]);
  }
  // No object is lost, whatever refused it.
  RestoreParkedObjects();
  ShowCopiedRange(target + static_cast<std::uint32_t>(sources.size()) - 1);
  if (some_left) return msg::EndOfRange;
  return result == msg::Done ? msg::Done : msg::RecordNotFound;
}

bool CObjectTransfer::SendPlacedSourceHome(std::size_t k, const std::vector<std::uint32_t>& sources,
                                           std::uint32_t target, std::vector<bool>& placed,
                                           const TransferStep& detach, const TransferStep& attach) {
  const std::size_t holder = PlacedUnder(sources[k], target, placed);
  if (holder != placed.size() && !SendPlacedSourceHome(holder, sources, target, placed, detach, attach)) return false;
  const std::uint32_t number = target + static_cast<std::uint32_t>(k);
  if (detach(number, 0) != msg::Done) return false;
  // Its own number is free now, so the attach asks nothing; one that fails
  // puts the source back under the number it just left.
  if (attach(number, sources[k]) != msg::Done) return false;
  placed[k] = false;
  return true;
}

namespace {
MessageCode MovedAnswer(MessageCode r, MessageCode moved) {
  return r == msg::Done ? moved : r;
}
}  // namespace

MessageCode CObjectTransfer::MoveScenes(std::uint32_t target) {
  if (target == 0) return msg::IllegalNumber;
  const MessageCode r = MoveByDetachAttach(
      target, [this](std::uint32_t s, std::uint32_t) { return DetachScene(s); },
      [this](std::uint32_t s, std::uint32_t t) { return AttachObjectAt(s, t, Dir::kScene); });
  core_.GoToMode(screen::kScene, 0, 1);
  return MovedAnswer(r, msg::SceneMoved);
}

MessageCode CObjectTransfer::MoveSnaps(std::uint32_t target) {
  if (target == 0) return msg::IllegalNumber;
  // The current snap keeps its number: it is copied instead.
  const std::uint32_t current = core_.Services.Header->CurrSnap;
  const MessageCode r = MoveByDetachAttach(
      target, [this](std::uint32_t s, std::uint32_t) { return DetachSnap(s); },
      [this](std::uint32_t s, std::uint32_t t) { return AttachObjectAt(s, t, Dir::kSnap); },
      [this, current](std::uint32_t s, std::uint32_t t) { return s == current ? CopySnap(s, t) : msg::NotTaken; });
  // The move screen was opened over the snap screen, so there is a screen to
  // go back to; the snaps are moved either way.
  static_cast<void>(core_.GoBack());
  return MovedAnswer(r, msg::SnapMoved);
}

MessageCode CObjectTransfer::MoveLibraries(std::uint32_t target) {
  if (target == 0) return msg::IllegalNumber;
  const std::uint32_t row = CopyLibraryRow();
  const MessageCode r = MoveByDetachAttach(
      target, [this, row](std::uint32_t s, std::uint32_t) { return DetachLibrary(row, s); },
      [this, row](std::uint32_t s, std::uint32_t t) { return AttachLibraryAt(s, t, 3, row); });
  core_.GoToMode(screen::kMain, 0, 1);
  return MovedAnswer(r, msg::LibMoved);
}

MessageCode CObjectTransfer::MoveEffects(std::uint32_t target) {
  if (target == 0) return msg::IllegalNumber;
  // A built-in effect cannot leave its number: said before anything moves.
  for (std::uint32_t s : CopySources())
    if (!InRange(s, 1, 48)) return msg::CantCopyAutoEffect;
  const MessageCode r = MoveByDetachAttach(
      target, [this](std::uint32_t s, std::uint32_t) { return DetachEffect(s); },
      [this](std::uint32_t s, std::uint32_t t) { return AttachEffectAt(s, t); });
  core_.GoToMode(screen::kMain, 0, 1);
  return MovedAnswer(r, msg::EffectMoved);
}

MessageCode CObjectTransfer::MoveGroups(std::uint32_t target) {
  if (target == 0) return msg::IllegalNumber;
  // A built-in group cannot leave its number either.
  for (std::uint32_t s : CopySources())
    if (!InRange(s, 1, 60)) return msg::CantCopyAutoGroup;
  const MessageCode r = MoveByDetachAttach(
      target, [this](std::uint32_t s, std::uint32_t) { return DetachGroup(s); },
      [this](std::uint32_t s, std::uint32_t t) { return AttachObjectAt(s, t, Dir::kGroup); });
  core_.GoToMode(screen::kMain, 0, 1);
  return MovedAnswer(r, msg::GroupMoved);
}

MessageCode CObjectTransfer::MoveSteps(std::uint32_t target) {
  if (target == 0) return msg::IllegalNumber;
  const std::int32_t chase = core_.NumberOnLevel(1);
  if (chase <= 0) return msg::RecordNotFound;
  // The steps go into the chase the first prompt named, by default their own.
  const auto from = static_cast<std::uint32_t>(chase);
  const std::uint32_t into = StepsChase() != 0 ? StepsChase() : from;
  const std::vector<std::uint32_t> sources = CopySources();
  const MessageCode r = MoveSourcesByDetachAttach(
      sources, target, [this, from](std::uint32_t s, std::uint32_t) { return DetachStep(from, s); },
      [this, from, into](std::uint32_t s, std::uint32_t t) { return AttachStepAt(from, into, s, t); }, nullptr,
      // A step the put-back cannot place is still parked, or was put home by
      // the attach itself; the restore at the end of the move takes the rest.
      [this, from](std::uint32_t s) { static_cast<void>(AttachStepAt(from, from, s, s)); }, into == from);
  core_.GoToMode(screen::kChaseStep, 0, 1);
  return MovedAnswer(r, sources.size() >= 2 ? msg::StepsMoved : msg::StepMoved);
}

// Chases are copied to the targets and the sources deleted after, in an
// order that never deletes a chase just written.
MessageCode CObjectTransfer::MoveChases(std::uint32_t target) {
  if (target == 0) return msg::IllegalNumber;
  const std::vector<std::uint32_t> sources = CopySources();
  const MessageCode copied = CopyObjects(target, [this](std::uint32_t s, std::uint32_t t) { return CopyChase(s, t); });
  if (copied != msg::Done) {
    if (copied == msg::IllegalNumber) core_.GoToMode(screen::kMain, 0, 1);
    return copied;
  }
  std::vector<std::uint32_t> targets;
  for (std::size_t i = 0; i < sources.size(); ++i) targets.push_back(target + static_cast<std::uint32_t>(i));
  for (std::uint32_t s : sources) {
    if (std::find(targets.begin(), targets.end(), s) != targets.end()) continue;
    CObjects::Of(core_).UnpinLookUnderEdit();
    CObjects::Of(core_).UnpinChaseUnderEdit();
    // A source left behind would make the move a copy.
    if (const MessageCode d = DeleteChase(s); msg::IsFailure(d)) return d;
  }
  ShowCopiedRange(targets.back());
  core_.GoToMode(screen::kChase, 0, 1);
  return msg::ChaseMoved;
}

// ---- Copy ----

MessageCode CObjectTransfer::CopyObjects(std::uint32_t target, const TransferStep& copy) {
  if (target == 0) return msg::IllegalNumber;
  const std::vector<std::uint32_t> sources = CopySources();
  if (sources.empty()) return msg::Error;
  const auto count = static_cast<std::uint32_t>(sources.size());
  // A target inside the sources would copy over a source before it is read.
  if (count > 1 && target >= sources.front() && target <= sources.front() + count - 1) return msg::IllegalNumber;
  std::uint32_t t = target;
  for (std::uint32_t s : sources) {
    CObjects::Of(core_).UnpinLookUnderEdit();
    const MessageCode r = copy(s, t);
    if (r != msg::Done) return r;
    ShowCopiedRange(t);
    ++t;
  }
  ShowTargetsOnObjectLevel(target, t - 1);
  return msg::Done;
}

MessageCode CObjectTransfer::FinishCopy(MessageCode r, screen::Id screen, MessageCode stored) {
  if (r == msg::IllegalNumber) {
    core_.GoToMode(screen::kMain, 0, 1);
    return r;
  }
  if (r != msg::Done) return r;
  core_.GoToMode(screen, 0, 1);
  return stored;
}

MessageCode CObjectTransfer::StartCopyFromScreen(const InputEvent* e, std::int32_t last,
                                                 screen::Id move_screen, screen::Id copy_screen,
                                                 std::uint32_t type) {
  // The sources are on the objects' level, whatever level the screen types on.
  const std::int32_t n = core_.NumberOnLevel(core_.ObjectLevelIndex());
  if (n < 1 || n > last) return msg::IllegalKey;
  const bool move = e->code == kFnMove || core_.Prompt.CopyMode == 2;
  // COPY or MOVE here starts the copy or move as it does on the main screen:
  // its prompt finishes only a copy in progress, and the command line says
  // which one it is.
  core_.Prompt.CopyMode = move ? 2 : 1;
  core_.Flags.EditFlag = 1;
  objectScreens_.CopyArgument = e->code == kFnAt ? 0 : e->argument;
  core_.GoToMode(move ? move_screen : copy_screen, 0, 1);
  core_.SetTypeOnCurrentLevel(type);
  return msg::Done;
}

MessageCode CObjectTransfer::CopyScenes(std::uint32_t target) {
  const MessageCode r = CopyObjects(target, [this](std::uint32_t s, std::uint32_t t) { return CopyScene(s, t); });
  return FinishCopy(r, screen::kScene, msg::SceneStored);
}

MessageCode CObjectTransfer::CopyChases(std::uint32_t target) {
  const MessageCode r = CopyObjects(target, [this](std::uint32_t s, std::uint32_t t) { return CopyChase(s, t); });
  if (r == msg::Done) {
    core_.StepObjectNumber(static_cast<std::uint8_t>(objectScreens_.CopyArgument));
    if (const MessageCode o = CObjects::Of(core_).OpenChaseNumberForEdit(NumberOnObjectLevel()); msg::IsFailure(o)) return o;
  }
  return FinishCopy(r, screen::kChase, msg::ChaseStored);
}

MessageCode CObjectTransfer::CopySnaps(std::uint32_t target) {
  const MessageCode r = CopyObjects(target, [this](std::uint32_t s, std::uint32_t t) { return CopySnap(s, t); });
  if (r == msg::Done) {
    core_.StepObjectNumber(static_cast<std::uint8_t>(objectScreens_.CopyArgument));
    if (const MessageCode o = CObjects::Of(core_).OpenSnapForEdit(NumberOnObjectLevel()); msg::IsFailure(o)) return o;
  }
  return FinishCopy(r, screen::kSnap, msg::SnapStored);
}

MessageCode CObjectTransfer::CopyLibraries(std::uint32_t target) {
  const std::uint32_t row = CopyLibraryRow();
  const MessageCode r =
      CopyObjects(target, [this, row](std::uint32_t s, std::uint32_t t) { return CopyLibrary(row, s, t); });
  if (r == msg::Done) core_.StepObjectNumber(static_cast<std::uint8_t>(objectScreens_.CopyArgument));
  return FinishCopy(r, screen::kLibrary, msg::LibStored);
}

MessageCode CObjectTransfer::CopyEffects(std::uint32_t target) {
  const MessageCode r = CopyObjects(target, [this](std::uint32_t s, std::uint32_t t) { return CopyEffect(s, t); });
  if (r == msg::Done) core_.StepObjectNumber(static_cast<std::uint8_t>(objectScreens_.CopyArgument));
  return FinishCopy(r, screen::kEffect, msg::EffectStored);
}

MessageCode CObjectTransfer::CopyGroups(std::uint32_t target) {
  const MessageCode r = CopyObjects(target, [this](std::uint32_t s, std::uint32_t t) { return CopyGroup(s, t); });
  if (r == msg::Done) {
    core_.StepObjectNumber(static_cast<std::uint8_t>(objectScreens_.CopyArgument));
    // The copy's fixtures become the selection.
    core_.ResetSelection(1, 1);
    const std::uint32_t n = NumberOnObjectLevel();
    if (n != kNone32 && n > 0) {
      const MessageCode sel = CObjects::Of(core_).SelectGroup(n, false, true, true, nullptr);
      if (msg::IsFailure(sel)) return sel;
    }
  }
  return FinishCopy(r, screen::kGroup, msg::GroupStored);
}

// The steps of the chase on level 1 copied (or exchanged) into the chase the
// first prompt named, from the typed step on; the step screen then shows
// that chase at the last step written.
MessageCode CObjectTransfer::CopySteps(std::uint32_t target) {
  const std::int32_t chase = core_.NumberOnLevel(1);
  if (chase <= 0) return msg::RecordNotFound;
  const auto from = static_cast<std::uint32_t>(chase);
  const std::uint32_t into = StepsChase() != 0 ? StepsChase() : from;
  const std::vector<std::uint32_t> sources = CopySources();
  if (sources.empty()) return msg::Error;
  if (target == 0) return msg::IllegalNumber;
  const auto count = static_cast<std::uint32_t>(sources.size());
  // A target inside the sources would copy over a source before it is read.
  if (into == from && count > 1 && target >= sources.front() && target <= sources.front() + count - 1) {
    core_.GoToMode(screen::kMain, 0, 1);
    return msg::IllegalNumber;
  }
  const bool exchange = objectScreens_.CopyArgument == 1;
  std::uint32_t t = target;
  for (std::uint32_t s : sources) {
    CObjects::Of(core_).UnpinLookUnderEdit();
    const MessageCode r = exchange ? ExchangeSteps(from, into, s, t, true) : CopyStep(from, into, s, t, false);
    if (r != msg::Done && r != msg::StepStored) return r;
    ShowCopiedRange(t);
    ++t;
  }
  if (const MessageCode f = FinishScenesIntoSteps(into, t - 1); msg::IsFailure(f)) return f;
  return msg::StepStored;
}

// ---- Source kinds and BACK ----

MessageCode CObjectTransfer::ChooseSceneCopySource(InputEvent*) {
  core_.Path.TypeHere() = kObjScene;
  objectScreens_.CopyArgument = 0;
  core_.ClearTypedNumber();
  return msg::Done;
}

MessageCode CObjectTransfer::ChooseChaseCopySource(InputEvent*) {
  core_.Path.TypeHere() = kObjChase;
  if (objectScreens_.CopyArgument != 1) objectScreens_.CopyArgument = 0;
  core_.ClearTypedNumber();
  return msg::Done;
}

MessageCode CObjectTransfer::ChooseChaseCopySourceAlt() {
  if (!core_.Prompt.AtFlag) return msg::IllegalKey;
  core_.Path.TypeHere() = kObjChase;
  objectScreens_.CopyArgument = 0;
  return msg::Done;
}

// GRAB on the scene target prompts: the help of the source kind on the level.
// Without one the key copies, with no help text.
std::uint16_t CObjectTransfer::GrabKeyHelp(const InputEvent&) const {
  const std::uint32_t type = core_.Path.TypeHere();
  if (type >= kObjScene && type <= kObjStep) return static_cast<std::uint16_t>(kHelpCopySource + type);
  return kKeyTaken;
}

// ---- Scenes into chase steps ----
// The first prompt takes a scene (SCENE chose it) or the chase the scenes go
// into; the second prompt takes the first step they land on.

std::uint32_t CObjectTransfer::StepsChase() const {
  if (core_.Path.ObjectTypes[kSourceLevel] == kObjChase && core_.Path.ObjectNumbers[kSourceLevel] > 0)
    return static_cast<std::uint32_t>(core_.Path.ObjectNumbers[kSourceLevel]);
  if (core_.Path.ObjectTypes[1] == kObjChase && core_.Path.ObjectNumbers[1] > 0) return static_cast<std::uint32_t>(core_.Path.ObjectNumbers[1]);
  return 0;
}

std::vector<std::uint32_t> CObjectTransfer::ScenesForSteps() const {
  // Steps chosen on the step screen are no scenes.
  if (core_.NumberSelection.Count() != 0 && core_.NumberSelection.Kind() == Dir::kScene)
    return CopySourcesAt(kSourceLevel);
  for (std::uint32_t level : {kSourceLevel, 1u})
    if (core_.Path.ObjectTypes[level] == kObjScene && core_.Path.ObjectNumbers[level] > 0)
      return {static_cast<std::uint32_t>(core_.Path.ObjectNumbers[level])};
  return {};
}

bool CObjectTransfer::MovingIntoSteps() const {
  const screen::Id mode = core_.Modes.CurrentMode.load();
  return mode == screen::kMoveScene || mode == screen::kMoveSceneIntoStep || mode == screen::kMoveStep;
}

MessageCode CObjectTransfer::TakeStepsSource(std::uint32_t n) {
  // The scene prompts have their scenes already: what they take is the chase.
  const screen::Id mode = core_.Modes.CurrentMode.load();
  const bool scene_prompt = mode == screen::kMoveScene || mode == screen::kCopyScene;
  if (scene_prompt || core_.Path.ObjectTypes[kSourceLevel] != kObjScene) core_.Path.ObjectTypes[kSourceLevel] = kObjChase;
  core_.Path.ObjectNumbers[kSourceLevel] = static_cast<std::int32_t>(n);
  const bool scenes = !ScenesForSteps().empty();
  const screen::Id next = MovingIntoSteps() ? screen::kMoveStep : screen::kCopyStep;
  core_.GoToMode(next, 0, 1);
  // Scenes on the step level tell the second prompt that scenes go in.
  core_.Path.ObjectTypes[kTargetLevel] = scenes ? kObjScene : kObjStep;
  core_.Path.ObjectNumbers[kTargetLevel] = -1;
  return msg::Done;
}

MessageCode CObjectTransfer::FinishScenesIntoSteps(std::uint32_t chase, std::uint32_t last_step) {
  core_.GoToMode(screen::kChaseStep, 0, 1);
  // The sources are done with; a step number chosen next is of this chase.
  core_.ClearNumberSelection();
  core_.Path.ObjectTypes[1] = kObjChase;
  core_.Path.ObjectNumbers[1] = static_cast<std::int32_t>(chase);
  core_.Path.ObjectTypes[2] = kObjStep;
  core_.Path.ObjectNumbers[2] = static_cast<std::int32_t>(last_step);
  core_.Path.LastObjectLevel = 2;
  return CObjects::Of(core_).OpenStepForEdit();
}

// ENTER on screen 26: the typed scene goes into the step the copy started
// from and leaves its own number.
MessageCode CObjectTransfer::MoveSceneIntoStep(std::uint32_t n) {
  const std::int32_t level_step = core_.Path.ObjectTypes[2] == kObjStep ? core_.Path.ObjectNumbers[2] : -1;
  const auto step = level_step > 0 ? static_cast<std::int32_t>(NumberInPage(static_cast<std::uint32_t>(level_step))) : -1;
  if (core_.Path.ObjectTypes[kSourceLevel] != kObjScene || step <= 0) return TakeStepsSource(n);
  const std::uint32_t chase = StepsChase();
  if (chase == 0) return msg::RecordNotFound;
  CObjects::Of(core_).UnpinLookUnderEdit();
  const MessageCode r = CopySceneToStep(n, chase, static_cast<std::uint32_t>(step));
  if (r != msg::StepStored) return r;
  // A scene left behind would make the move a copy.
  if (const MessageCode d = DeleteScene(n); msg::IsFailure(d)) return d;
  if (const MessageCode f = FinishScenesIntoSteps(chase, static_cast<std::uint32_t>(step)); msg::IsFailure(f)) return f;
  return msg::SceneMoved;
}

MessageCode CObjectTransfer::CopyScenesIntoSteps(std::uint32_t n) {
  const screen::Id mode = core_.Modes.CurrentMode.load();
  if (mode != screen::kMoveStep && mode != screen::kCopyStep) return TakeStepsSource(n);
  if (mode == screen::kMoveStep) return MoveScenesIntoSteps(n);
  const std::uint32_t chase = StepsChase();
  const std::vector<std::uint32_t> scenes = ScenesForSteps();
  if (chase == 0 || scenes.empty()) return msg::RecordNotFound;
  std::uint32_t step = n;
  for (std::uint32_t s : scenes) {
    CObjects::Of(core_).UnpinLookUnderEdit();
    const MessageCode r = CopySceneToStep(s, chase, step);
    if (r != msg::StepStored) return r;
    ++step;
  }
  if (const MessageCode f = FinishScenesIntoSteps(chase, step - 1); msg::IsFailure(f)) return f;
  return msg::StepStored;
}

MessageCode CObjectTransfer::MoveScenesIntoSteps(std::uint32_t target) {
  if (target == 0) return msg::IllegalNumber;
  const std::uint32_t chase = StepsChase();
  const std::vector<std::uint32_t> scenes = ScenesForSteps();
  if (chase == 0 || scenes.empty()) return msg::RecordNotFound;
  // A scene no step took stays parked and goes home with the others.
  const MessageCode r = MoveSourcesByDetachAttach(
      scenes, target, [this](std::uint32_t s, std::uint32_t) { return DetachScene(s); },
      [this, chase](std::uint32_t s, std::uint32_t t) { return AttachSceneAtStep(s, chase, t); }, nullptr,
      [](std::uint32_t) {}, false);
  if (r != msg::Done && r != msg::EndOfRange) return r;
  if (const MessageCode f = FinishScenesIntoSteps(chase, target); msg::IsFailure(f)) return f;
  return MovedAnswer(r, msg::SceneMoved);
}
