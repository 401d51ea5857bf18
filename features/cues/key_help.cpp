// The help of the keys this feature's screens take, beside their handlers
// (tables/panel_key_help.h).
#include "tables/panel_key_help.h"

#include "features/cues/cues.h"

namespace {

bool SnapScreen(screen::Id s) { return s == screen::kSnap; }
// The Qlist's snap playbacks and the renumbering type numbers and take every
// other key as their own.
bool TakesEveryKey(screen::Id s) { return s == screen::kQlistSnapPlaybacks || s == screen::kRenumberCues; }
bool CueTimesScreen(screen::Id s) { return s == screen::kCueTimes; }
// A cue's or a Qlist's link and a cue's loop: ENTER and STORE keep them.
bool LinkScreens(screen::Id s) { return s == screen::kCueLink || s == screen::kQlistLink || s == screen::kCueLoop; }
// The Qlist editor and the scene select take ENTER as their own.
bool EnterScreens(screen::Id s) { return s == screen::kQlistEditor; }
// The cue times' keys: the kind of time each one sets.
std::uint16_t CueTimeKeyHelp(const CConsoleContext&, const InputEvent& e) {
  switch (e.argument) {
    case 1: return kHelpCueTimesClear;
    case 10: return kHelpCueTimeIn;
    case 20: return kHelpCueTimeOut;
    case 24: return kHelpCueDelayIn;
    case 32: return kHelpCueFollow;
    case 38: return kHelpCueTimes;
    case 64: return kHelpSmpte;
    default: return 0;
  }
}
// The screens that take SCENE, CHASE, CUE or QLIST as their own (a cue's
// scene or chase, the Qlist or cue to move, copy or edit).
bool TakesSceneKey(screen::Id s) {
  return s == screen::kMoveCueTargetQlist || s == screen::kMoveCueSourceCue || s == screen::kCopyCueTargetQlist ||
         s == screen::kCopyCueSourceCue || s == screen::kCueScene || s == screen::kCueChase ||
         (s >= screen::kCueSnapPlaybacks && s <= screen::kQlistSnapPlaybackChase);
}
bool TakesChaseKey(screen::Id s) {
  return s == screen::kCueScene || s == screen::kCueChase ||
         (s >= screen::kCueSnapPlaybacks && s <= screen::kQlistSnapPlaybackChase);
}
bool TakesCueKey(screen::Id s) { return s == screen::kQlistEditor || s == screen::kCopyCueTargetQlist; }
bool TakesQlistKey(screen::Id s) {
  return s == screen::kCueEditor || s == screen::kQlist || s == screen::kCue || s == screen::kStoreCue;
}

// The cue targets and sources that name a cue's scene, not a chase.
bool RefusesChase(screen::Id s) {
  return s == screen::kMoveCueTargetQlist || s == screen::kMoveCueSourceCue || s == screen::kCopyCueTargetQlist ||
         s == screen::kCopyCueSourceCue || s == screen::kRenumberCues;
}

constexpr ScreenKeyHelp kRows[] = {
    // SNAP on the snap screen switches how recalls apply: help names the key.
    {SnapScreen, kFnSnap, kAnyArgument, kHelpSnap},
    {CueTimesScreen, kFnTime, kAnyArgument, 0, CueTimeKeyHelp},
    {CueTimesScreen, kFnBank, kAnyArgument, kKeyTaken},
    {CueTimesScreen, kFnEnter, kAnyArgument, kHelpStoreTimes},
    {CueTimesScreen, kFnStore, kAnyArgument, kHelpStoreTimes},
    {LinkScreens, kFnEnter, kAnyArgument, kHelpStoreChanges},
    {LinkScreens, kFnStore, kAnyArgument, kHelpStoreChanges},
    {EnterScreens, kFnEnter, kAnyArgument, kKeyTaken},
    {RefusesChase, kFnChase, kAnyArgument, kKeyRefused},
    {TakesSceneKey, kFnScene, kAnyArgument, kKeyTaken},
    {TakesChaseKey, kFnChase, kAnyArgument, kKeyTaken},
    {TakesCueKey, kFnCue, kAnyArgument, kKeyTaken},
    {TakesQlistKey, kFnQlist, kAnyArgument, kKeyTaken},
    {TakesEveryKey, kFnKeypad, kAnyArgument, 0, KeypadKeyHelp},
    {TakesEveryKey, kAnyKey, kAnyArgument, kKeyTaken},
};

}  // namespace

const std::span<const ScreenKeyHelp> CuesKeyHelp{kRows};
