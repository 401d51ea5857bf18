// The object the path's last level names, opened as its screen opens it: a
// scene, chase, library or effect for edit, a snap, Qlist, cue or step chosen,
// a group chosen by number, a library picked into the programmer.
#include <algorithm>

#include "features/chases/chases.h"
#include "features/cues/cues.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/store/store.h"
#include "renderer/display_page.h"
#include "show_data/object_directory.h"

namespace {

constexpr std::uint32_t kLastEditedLibrary = 60;

}  // namespace

MessageCode CObjects::OpenObjectOnLevel() {
  const std::uint32_t level = std::min<std::uint32_t>(core_.Path.LastObjectLevel, 8);
  const std::int32_t n = core_.Path.ObjectNumbers[level];
  if (n < 0) return msg::Done;
  const auto number = static_cast<std::uint32_t>(n);
  switch (core_.Path.ObjectTypes[level]) {
    case kObjScene: return SelectSceneOnLevel();
    case kObjChase:
      if (!InRange(n, 1, 72)) return msg::IllegalNumber;
      // A chase that does not exist yet is a new one, so the work is an edit;
      // an existing one stops its preview first.
      if (core_.Services.Directory != nullptr && core_.Services.Directory->FindObject(CObjectDirectory::kChase, 0, number) == kNoHandle)
        core_.Flags.EditFlag = 1;
      else
        ReleaseEditedChase();
      return OpenChaseNumberForEdit(number);
    case kObjSnap: return CCues::Of(core_).SelectSnapNumber(number);
    case kObjLib:
      if (core_.Modes.CurrentMode.load() == screen::kLibraryCategory) return CProgrammer::Of(core_).ChoosePickedLibrary(number);
      if (n > static_cast<std::int32_t>(kLastEditedLibrary)) {
        core_.Path.ObjectNumbers[level] = -1;
        return msg::CantEditAutoLib;
      }
      return OpenLibraryForEdit();
    case kObjGroup: return ChooseGroupNumber(number);
    case kObjEffect: return OpenEffectForEdit();
    case kObjStep: return CChases::Of(core_).SelectChaseStep(-1);
    case kObjQlist: return CCues::Of(core_).SelectQlistNumber(number);
    case kObjCue: return CCues::Of(core_).SelectCueNumber(-1);
    default: return msg::Done;
  }
}

MessageCode CObjects::SelectSceneOnLevel() {
  UnpinLookUnderEdit();
  const std::int32_t n = core_.NumberOnLevel(std::min<std::uint32_t>(core_.Path.LastObjectLevel, 8));
  if (n < 0 || n > 2000 || !CStore::IsValidSceneNumber(static_cast<std::uint32_t>(n))) return msg::IllegalNumber;
  if (core_.Services.Directory == nullptr || core_.Services.Directory->FindObject(CObjectDirectory::kScene, 0, n) == kNoHandle)
    core_.Flags.EditFlag = 1;
  core_.ClearTypedNumber();
  return OpenSceneForEdit();
}
