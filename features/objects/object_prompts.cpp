// The object prompts: while an object screen of the editor has a number
// chosen, the info area describes that object and says what to press next.
// They only read the show.
#include "features/objects/objects.h"

#include <string>

#include "features/store/store.h"
#include "renderer/display_page.h"
#include "show_data/chase_record.h"
#include "show_data/lpr_record.h"
#include "show_data/named_record.h"
#include "show_data/object_directory.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"
#include "tables/screen_records.h"
#include "tables/value_texts.h"

namespace {
// Passed as the third argument of AppendString only for the "Press 'Back'" hint line; every other
// line appended in this file passes 0 there.
constexpr std::uint8_t kHintGlyph = 0x88;
// Indexed by the chase record's pattern value; ShowChasePrompt reads it only when the value is
// below 5, so larger values print nothing after "Pattern: ".
constexpr const char* kPatternNames[5] = {"", "Normal", "Build", "Random", "Bounce"};

// Runs f on the pinned record of h; false when there is none.
template <class F>
bool WithRecord(CObjectDirectory* dir, ObjectHandle h, F&& f) {
  // On a null directory or no handle, f never runs and the caller keeps its defaults, so a missing
  // object reads as unnamed, empty or without cells.
  if (dir == nullptr || h == kNoHandle) return false;
  CObjectDirectory::Entry e;
  if (!dir->ReadEntry(h, e)) return false;
  // f runs inside this scope, while the cursor that pinned p is still alive.
  CObjectCursor cursor(*dir, h);
  std::uint8_t* p = cursor.Pin();
  if (p == nullptr) return false;
  // The size comes from the directory entry read above, so the record views built in f know how
  // far they may read.
  f(p, e.record_size);
  return true;
}

// Lists the same eight types that ShowObjectPrompt dispatches, so a true here always reaches a
// prompt builder.
bool HasObjectPrompt(std::uint32_t type) {
  switch (type) {
    case kObjScene: case kObjStep: case kObjChase: case kObjSnap: case kObjLib: case kObjGroup:
    case kObjQlist: case kObjCue: return true;
    default: return false;
  }
}

// Cue numbers count in tenths.
std::string NumberText(std::uint32_t type, std::uint32_t number) {
  if (type != kObjCue) return std::to_string(number);
  // For example, cue 125 reads "12.5" and cue 7 reads "0.7".
  return std::to_string(number / 10) + "." + std::to_string(number % 10);
}
}  // namespace

std::int32_t CObjects::ParentNumber(std::uint32_t level) const {
  // Level n's parent number sits at index n-1. Level 0 or a level above 8 gives -1, which
  // ShowObjectInfo treats as no parent.
  return level > 0 && level <= 8 ? core_.Path.ObjectNumbers[level - 1] : -1;
}

// Returns false, leaving the message area untouched, when any gate fails; returns true once the
// message area has been set, even when other info text was kept.
bool CObjects::ShowObjectInfo(std::uint32_t type, std::int32_t selected) {
  if (!HasObjectPrompt(type)) return false;
  if (core_.Services.Header->HasFlag(kelvo::SystemFlag::ObjectInfo) || core_.Prompt.CopyMode != 0) return false;
  if (!(ModeTable[core_.Modes.CurrentMode.load()].flags & kModeObjectCells)) return false;
  // Only numbers 1 up to kPageSpan-1 get a prompt; zero and negatives mean nothing is chosen.
  if (selected <= 0 || selected >= static_cast<std::int32_t>(kPageSpan)) return false;
  // A number being typed over the chosen one is the object the line names.
  if (core_.Entry.TypedNumber != keypad::kNoNumber && core_.Entry.TypedNumber != 0 && !core_.Keypad.range &&
      !core_.TypedInTenths())
    selected = core_.Entry.TypedNumber;
  // The parent fields start empty and are filled only by the level scan below.
  ObjectRef object{type, static_cast<std::uint32_t>(selected), kObjNone, 0};
  // The object's level gives the parent: the level above it.
  for (std::uint32_t l = 8; l > 0; --l) {
    if (core_.Path.ObjectTypes[l] != type) continue;
    const std::int32_t parent = ParentNumber(l);
    if (parent > 0) object = {type, object.number, core_.Path.ObjectTypes[l - 1], static_cast<std::uint32_t>(parent)};
    break;
  }
  // A prompt of an earlier object gives way; any other text stays.
  if (core_.InfoText.Empty() || core_.InfoText.Text() == state_.ObjectPromptText) {
    core_.InfoText.Clear();
    ShowObjectPrompt(object);
    core_.InfoText.AppendString("Press 'Back' or number to select a different ", 0, kHintGlyph, 1);
    core_.InfoText.AppendString(KindName(type));
    // Saved after the hint is appended, so the whole text, hint included, matches on the next
    // call.
    state_.ObjectPromptText = core_.InfoText.Text();
  }
  // Runs even when other text was kept, so the message area always shows the current info text.
  core_.Screen.MessageArea.SetText(core_.InfoText.c_str());
  return true;
}

bool CObjects::ShowObjectPrompt(const ObjectRef& object) {
  switch (object.type) {
    case kObjScene:
    // Steps share the scene builder; ShowScenePrompt pages a step by its parent number.
    case kObjStep: ShowScenePrompt(object); return true;
    case kObjChase: ShowChasePrompt(object); return true;
    case kObjSnap: ShowSnapPrompt(object); return true;
    case kObjLib: ShowLibraryPrompt(object); return true;
    case kObjGroup: ShowGroupPrompt(object); return true;
    case kObjQlist: ShowQlistPrompt(object); return true;
    case kObjCue: ShowCuePrompt(object); return true;
    default: return false;
  }
}

// Builds "bank,parent n,kind n: name". For example, cue 125 under qlist 3 gives the qlist kind
// name, " 3,", the cue kind name, " 12.5: " and then the name.
void CObjects::AppendObjectHeading(const ObjectRef& object, ObjectHandle h, const char* bank) {
  std::string text;
  if (bank != nullptr) text += std::string(bank) + ",";
  if (object.parent_type != kObjNone)
    text += std::string(KindName(object.parent_type)) + " " + NumberText(object.parent_type, object.parent_number) + ",";
  text += std::string(KindName(object.type)) + " " + NumberText(object.type, object.number) + ": ";
  std::string name;
  WithRecord(core_.Services.Directory, h, [&](std::uint8_t* p, std::uint32_t size) {
    name = NamedRecord(p, size).NameText();
  });
  // An empty name and an unreadable record both give the naming hint.
  text += name.empty() ? "Press 'Text' to name" : name;
  core_.InfoText.AppendString(text.c_str());
}

namespace {
ObjectHandle FindPromptObject(CObjectDirectory* dir, std::uint32_t kind, std::uint32_t parent, std::uint32_t number) {
  // A kind of 0 finds nothing. Callers pass 0 as the parent when the object is not paged under
  // one.
  return dir != nullptr && kind != 0 ? dir->FindObject(kind, 0, PagedNumber(parent, number)) : kNoHandle;
}

bool LookHasCells(CObjectDirectory* dir, ObjectHandle h) {
  bool cells = false;
  // False both for a missing record and for one that stores no cells.
  WithRecord(dir, h, [&](std::uint8_t* p, std::uint32_t size) { cells = kelvo::LprRecord(p, size).StoredCount() != 0; });
  return cells;
}
}  // namespace

void CObjects::ShowScenePrompt(const ObjectRef& object) {
  const std::uint32_t parent = object.type == kObjStep ? object.parent_number : 0;
  const ObjectHandle h = FindPromptObject(core_.Services.Directory, DirectoryKindOfType(object.type), parent, object.number);
  AppendObjectHeading(object, h, nullptr);
  // When no object is found, both hints appear. A stored look without cells gets only the build
  // hint.
  if (!LookHasCells(core_.Services.Directory, h)) core_.InfoText.AppendString("Press Channel/Spot to build.", 0, 0, 1);
  if (h == kNoHandle) core_.InfoText.AppendString("Press Store/Store+ to save.", 0, 0, 1);
  core_.InfoText.AppendString("Press 'Time' to set timing.", 0, 0, 1);
}

void CObjects::ShowChasePrompt(const ObjectRef& object) {
  const ObjectHandle h = FindPromptObject(core_.Services.Directory, CObjectDirectory::kChase, 0, object.number);
  AppendObjectHeading(object, h, nullptr);
  std::uint32_t steps = 0, loops = 0, pattern = 0;
  WithRecord(core_.Services.Directory, h, [&](std::uint8_t* p, std::uint32_t size) {
    const kelvo::ChaseRecord chase(p, size);
    steps = chase.NofSteps();
    loops = chase.Loop().Loops;
    pattern = chase.Loop().Pattern;
  });
  // Zero steps, including a missing record, offers building instead of the chase details.
  if (steps != 0) {
    core_.InfoText.AppendString(("Number of Steps: " + std::to_string(steps)).c_str(), 0, 0, 1);
    // A loop count of 0 is shown as "Inf".
    core_.InfoText.AppendString(("Number of Loops: " + (loops == 0 ? std::string("Inf") : std::to_string(loops))).c_str(),
                          0, 0, 1);
    core_.InfoText.AppendString((std::string("Pattern: ") + (pattern < 5 ? kPatternNames[pattern] : "")).c_str(), 0, 0, 1);
  } else {
    core_.InfoText.AppendString("Press 'Steps' to build", 0, 0, 1);
  }
  core_.InfoText.AppendString("Press 'Time' to set timing.", 0, 0, 1);
}

void CObjects::ShowSnapPrompt(const ObjectRef& object) {
  AppendObjectHeading(object, FindPromptObject(core_.Services.Directory, CObjectDirectory::kSnap, 0, object.number), nullptr);
  core_.InfoText.AppendString("Press PB to assign Objects.", 0, 0, 1);
}

void CObjects::ShowLibraryPrompt(const ObjectRef& object) {
  // Libraries are numbered within their bank.
  const bool banked = core_.Path.SelectedLibraryBank < 3;
  const ObjectHandle h = FindPromptObject(core_.Services.Directory, CObjectDirectory::kLibrary,
                                          banked ? core_.Path.SelectedLibraryBank : 0, object.number);
  AppendObjectHeading(object, h, banked ? BankName(core_.Path.SelectedLibraryBank) : nullptr);
  bool per_fixture = false, per_type = false;
  const bool found = WithRecord(core_.Services.Directory, h, [&](std::uint8_t* p, std::uint32_t size) {
    const kelvo::LprRecord look(p, size);
    per_fixture = look.StoredCount() != 0;
    per_type = look.BodyLength() != 0;
  });
  // Only an unreadable record ends here. A found record always reports both data lines.
  if (!found) {
    core_.InfoText.AppendString("Press Channel/Spot to build.", 0, 0, 1);
    return;
  }
  core_.InfoText.AppendString((std::string("Per Fixture Data: ") + (per_fixture ? "Yes." : "No.")).c_str(), 0, 0, 1);
  core_.InfoText.AppendString((std::string("Per Type Data: ") + (per_type ? "Yes." : "No.")).c_str(), 0, 0, 1);
}

void CObjects::ShowGroupPrompt(const ObjectRef& object) {
  AppendObjectHeading(object, FindPromptObject(core_.Services.Directory, CObjectDirectory::kGroup, 0, object.number), nullptr);
}

void CObjects::ShowQlistPrompt(const ObjectRef& object) {
  // Starts from empty, so a qlist shows only its kind name and plain number, with no heading and
  // no name.
  core_.InfoText.Clear();
  core_.InfoText.AppendString((std::string(KindName(kObjQlist)) + " " + std::to_string(object.number)).c_str());
  core_.InfoText.AppendString("Press 'Cue' to build cues.", 0, 0, 1);
}

void CObjects::ShowCuePrompt(const ObjectRef& object) {
  // A cue is paged by its qlist only when its parent is a qlist; otherwise it is paged by 0.
  const std::uint32_t qlist = object.parent_type == kObjQlist ? object.parent_number : 0;
  const ObjectHandle h = FindPromptObject(core_.Services.Directory, CObjectDirectory::kSnap, qlist, object.number);
  AppendObjectHeading(object, h, nullptr);
  // The cue's look is a scene-kind object under the same paged number. The snap-kind record above
  // holds only the heading and the loop data.
  const ObjectHandle look = FindPromptObject(core_.Services.Directory, CObjectDirectory::kScene, qlist, object.number);
  if (!LookHasCells(core_.Services.Directory, look)) {
    core_.InfoText.AppendString("Press Channel/Spot to build.", 0, 0, 1);
    core_.InfoText.AppendString("Press Store/Store+ to save.", 0, 0, 1);
  }
  // These defaults make a missing record read "No Loop.".
  std::uint32_t link = kNone32, count = 0;
  WithRecord(core_.Services.Directory, h, [&](std::uint8_t* p, std::uint32_t size) {
    const kelvo::SnapRecord snap(p, size);
    link = snap.LoopLink();
    count = snap.LoopCount();
  });
  if (link != kNone32) {
    // Only the number within the page is printed, in tenths. For example, a remainder of 35 reads
    // "Loop to Cue 3.5".
    std::string loop = "Loop to Cue " + NumberText(kObjCue, link % kPageSpan);
    // A count of 0 leaves out the " X n" repeat part.
    if (count != 0) loop += " X " + std::to_string(count);
    core_.InfoText.AppendString(loop.c_str(), 0, 0, 1);
  } else {
    core_.InfoText.AppendString("No Loop.", 0, 0, 1);
  }
  core_.InfoText.AppendString("Press 'Time' to set timing.", 0, 0, 1);
}
