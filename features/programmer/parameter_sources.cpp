// COPY in the parameter editor names a source: a scene, a library or a step
// of a chase. The source's cells of the selected fixtures (only the chosen
// parameter's when one is chosen) come into the programmer, and the console
// returns to the parameter editor.
#include "features/programmer/programmer.h"
#include "features/programmer/programmer_state.h"
#include "controller/keypad_entry.h"
#include "features/effects/effects.h"
#include "renderer/display_page.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "tables/screen_records.h"

namespace {

constexpr std::uint32_t kSourceLevel = 7;
constexpr std::uint32_t kStepLevel = 8;
constexpr std::uint32_t kMaxLibrary = 84;  // the automatic colour libraries included

bool IsPress(const InputEvent* e) { return (e->flags & event_flags::kKeyEvent) != 0; }

}  // namespace

// ---- Screen 39: the source kind ----

MessageCode CProgrammer::ChooseParameterSource(screen::Id screen, std::uint32_t type) {
  core_.ClearTypedNumber();
  core_.GoToMode(screen, 0, 1);
  core_.Path.ObjectTypes[EntryLevelIndex()] = type;
  core_.Path.ObjectNumbers[EntryLevelIndex()] = -1;
  return msg::Done;
}

MessageCode CProgrammer::ChooseSceneSourceForParameter(InputEvent*) {
  return ChooseParameterSource(screen::kExchangeScene, kObjScene);
}

MessageCode CProgrammer::ChooseChaseSourceForParameter(InputEvent*) {
  return ChooseParameterSource(screen::kExchangeChase, kObjChase);
}

MessageCode CProgrammer::ChooseLibrarySourceForParameter(InputEvent* e) {
  const std::uint32_t bank = e->code == kFnBank ? e->argument : wheel_bank_;
  core_.Path.SelectedLibraryBank = bank < 3 ? bank : 0;
  return ChooseParameterSource(screen::kExchangeLibrary, kObjLib);
}

// BACK, or a source taken, leaves the source screens (and the grab from the
// stage that COPY opened) for the parameter editor.
MessageCode CProgrammer::OnParameterSourceBack(InputEvent*) {
  core_.ClearTypedNumber();
  state_.Grab.Mode = 0;
  state_.Grab.Grabbed = 0;
  core_.Path.ObjectTypes[kSourceLevel] = 0;
  core_.Path.ObjectTypes[kStepLevel] = 0;
  core_.GoToMode(screen::kParameterEditor, core_.IsSpotSelection(), 0);
  return msg::Done;
}

// ---- Screens 40 to 43: the source's number ----

namespace {
// The number a key picks: the object-number key's own, or the typed one for
// ENTER; none for anything else.
std::uint32_t PickedNumber(const InputEvent* e, std::uint16_t typed) {
  if (e->code == kFnUKey) return IsPress(e) ? e->argument : kNone32;
  if (e->code == kFnEnter && typed != keypad::kNoNumber) return typed;
  return kNone32;
}
}  // namespace

// An object-number key, or ENTER with a typed number, picks the source.
MessageCode CProgrammer::TakePickedSourceNumber(InputEvent* e) {
  const std::uint32_t n = PickedNumber(e, core_.Entry.TypedNumber);
  if (n == kNone32) return msg::NotTaken;
  core_.ClearTypedNumber();
  switch (core_.Modes.CurrentMode.load()) {
    case screen::kExchangeScene: return PickParameterSourceNumber(n);
    case screen::kExchangeLibrary: return PickParameterSourceLibrary(n);
    default: return PickParameterSourceChase(n);
  }
}

MessageCode CProgrammer::TakePickedSourceStep(InputEvent* e) {
  const std::uint32_t n = PickedNumber(e, core_.Entry.TypedNumber);
  if (n == kNone32) return msg::NotTaken;
  core_.ClearTypedNumber();
  return PickParameterSourceStep(n);
}

// An object-number key that is no press (a grid touch) picks nothing.
MessageCode CProgrammer::IgnoreSourceTouch(InputEvent*) { return msg::Done; }

// A number typed here names the source; it sets no level.
MessageCode CProgrammer::TypeSourceNumber(InputEvent* e) { return core_.KeypadEntry(e); }

MessageCode CProgrammer::PickParameterSourceNumber(std::uint32_t n) {
  const MessageCode r = CopySourceLookIntoEditor(CObjectDirectory::kScene, n);
  if (msg::IsFailure(r)) return r;
  core_.Path.ObjectNumbers[kSourceLevel] = static_cast<std::int32_t>(n);
  return OnParameterSourceBack(nullptr);
}

MessageCode CProgrammer::PickParameterSourceLibrary(std::uint32_t n) {
  if (n < 1 || n > kMaxLibrary) return msg::IllegalNumber;
  if (!editor_->Selection || editor_->Selection->Count() == 0) return msg::NoSelection;
  const MessageCode r =
      CLibraries::Of(core_).LoadLibraryIntoEditor(core_.Path.SelectedLibraryBank < 3 ? core_.Path.SelectedLibraryBank : 0, n);
  if (msg::IsFailure(r)) return r;
  core_.Path.ObjectNumbers[kSourceLevel] = static_cast<std::int32_t>(n);
  return OnParameterSourceBack(nullptr);
}

// The chase's number first; its step comes on screen 43.
MessageCode CProgrammer::PickParameterSourceChase(std::uint32_t n) {
  if (n == 0) return msg::IllegalKey;
  if (core_.Services.Directory == nullptr || core_.Services.Directory->FindObject(CObjectDirectory::kChase, 0, n) == kNoHandle)
    return msg::RecordNotFound;
  core_.Path.ObjectNumbers[kSourceLevel] = static_cast<std::int32_t>(n);
  core_.GoToMode(screen::kExchangeStep, 0, 1);
  core_.Path.ObjectTypes[kStepLevel] = kObjStep;
  core_.Path.ObjectNumbers[kStepLevel] = -1;
  return msg::Done;
}

MessageCode CProgrammer::PickParameterSourceStep(std::uint32_t n) {
  const std::int32_t chase = core_.Path.ObjectNumbers[kSourceLevel];
  if (chase <= 0 || n == 0) return msg::IllegalNumber;
  const MessageCode r =
      CopySourceLookIntoEditor(CObjectDirectory::kChaseStep, PagedNumber(static_cast<std::uint32_t>(chase), n));
  if (msg::IsFailure(r)) return r;
  core_.Path.ObjectNumbers[kStepLevel] = static_cast<std::int32_t>(n);
  return OnParameterSourceBack(nullptr);
}

// The stored look's cells of the selected fixtures, limited to the chosen
// parameter, replace the programmer's; every other cell keeps its value.
MessageCode CProgrammer::CopySourceLookIntoEditor(std::uint32_t kind, std::uint32_t key) {
  if (core_.Services.Directory == nullptr) return msg::Error;
  if (!editor_->Selection || editor_->Selection->Count() == 0) return msg::NoSelection;
  const ObjectHandle h = core_.Services.Directory->FindObject(kind, 0, key);
  CObjectDirectory::Entry entry;
  if (h == kNoHandle || !core_.Services.Directory->ReadEntry(h, entry)) return msg::RecordNotFound;
  std::uint8_t* record = core_.Services.Directory->PinRecord(h);
  if (record == nullptr) return msg::RecordNotFound;
  const kelvo::LprRecord look(record, entry.record_size);
  kelvo::ParamValueArray& bank = BlindAwareBank();
  const std::uint16_t parameter = editor_->CurrentParameter;
  for (std::uint16_t c = 0; c < bank.Count() && c < core_.Services.CellCount; ++c) {
    if (!editor_->Selection->IsSelected(core_.Services.RigCells.CellFixture(c))) continue;
    if (parameter != kelvo::kAnyParameter && core_.Services.RigCells.CellParameterId(c) != parameter) continue;
    kelvo::CellValue stored = bank[c];
    if (look.GetCell(c, stored) != 1) continue;
    bank[c] = stored;
    MarkProgrammerWrite(c);
  }
  core_.Services.Directory->UnpinRecord(record);
  ClearFixtureStates();
  ClosingStep(true);
  return msg::Done;
}
