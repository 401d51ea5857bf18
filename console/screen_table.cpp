// The constant screen table: 162 screens with their soft-key and wheel-label layers.
// Layers that several screens show are one object; records point at them.
// Each row names its screen's keys, of the core or of a feature, so the
// table is defined here with the composition root, above every feature.
// A soft key stands in two places: its slot in a layer here (code, argument,
// label, help entry) and the row of the screen's keys that runs its code
// (the row's `.keys`, in the owning feature's screen_keys.cpp).
// A layer is named after its screen, with Shift for the SHIFT layer and the
// screen's toggled state for layers 2 and 3 (kSoftKeysPatchWizard); a layer
// that unrelated screens share is named after what it holds.
#include "tables/screen_records.h"

#include <array>
#include <cstddef>

#include "controller/console_context.h"
#include "controller/user_table.h"
#include "features/chases/chases.h"
#include "features/cues/cues.h"
#include "features/delete/delete.h"
#include "features/effects/effects.h"
#include "features/io/io.h"
#include "features/object_transfer/object_transfer.h"
#include "features/objects/objects.h"
#include "features/park/park.h"
#include "features/patch/patch.h"
#include "features/playbacks/playbacks.h"
#include "features/programmer/programmer.h"
#include "features/show_files/show_files.h"
#include "features/store/store.h"
#include "features/system/system.h"
#include "features/system_options/system_options.h"
#include "features/users/users.h"
#include "tables/help_texts.h"
#include "tables/key_routes.h"

namespace {

// Layers 0 and 2 of the main screen (row 0): 24 slots, two pages of 12, with page 2 starting at
// index 12. Page 2 repeats page 1's update, off and display keys but leaves slot 6 empty, so
// "Active" stands on page 1 only. The two kFnPlaybackGroup keys share a code and differ only in
// argument: 1 for All Off and 5 for Cut All Off. An empty {} slot takes SoftKeyDef's default
// members.
constexpr SoftKeyDef kSoftKeysMain[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 512, "Update\nSnap", 0, kHelpUpdateSnap},
    /*  4 */ {kFnPlaybackGroup, 1, "All\nOff", 0, kHelpAllOff},
    /*  5 */ {kFnPlaybackGroup, 5, "Cut All\nOff", 0, kHelpCutAllOff},
    /*  6 */ {kFnSelectionPattern, 5, "Active", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnDisplay, 1, "Display", 0, kHelpView},
    {},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnStore, 512, "Update\nSnap", 0, kHelpUpdateSnap},
    /*  4 */ {kFnPlaybackGroup, 1, "All\nOff", 0, kHelpAllOff},
    /*  5 */ {kFnPlaybackGroup, 5, "Cut All\nOff", 0, kHelpCutAllOff},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnDisplay, 1, "Display", 0, kHelpView},
    {},
};

// Layers 1 and 3 of row 0. Slot 10 sends kFnDisplay with argument 0 ("Live Display") on page 1 but
// argument 1 ("Display") on page 2, which is the same code and argument as the unshifted Display
// key. Slot 6 holds kFnActiveAll 2 where the unshifted layer has kFnSelectionPattern 5. Slots 3 to
// 5 are left empty here rather than repeating the unshifted keys.
constexpr SoftKeyDef kSoftKeysMainShift[24] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    {},
    /*  6 */ {kFnActiveAll, 2, "Active\nCall", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnDisplay, 0, "Live\nDisplay", 0, kHelpView},
    {},
    // page 2
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnDisplay, 1, "Display", 0, kHelpView},
    {},
};
// The main screen's keys where DELETE or a copy, move or exchange waits for
// the kind of object, and on the snap screen out of edit; DISPLAY has no
// help here.
constexpr SoftKeyDef kSoftKeysDelete[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 512, "Update\nSnap", 0, kHelpUpdateSnap},
    /*  4 */ {kFnPlaybackGroup, 1, "All\nOff", 0, kHelpAllOff},
    /*  5 */ {kFnPlaybackGroup, 5, "Cut All\nOff", 0, kHelpCutAllOff},
    /*  6 */ {kFnSelectionPattern, 5, "Active", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnDisplay, 1, "Display", 0, 0},
    {},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnStore, 512, "Update\nSnap", 0, kHelpUpdateSnap},
    /*  4 */ {kFnPlaybackGroup, 1, "All\nOff", 0, kHelpAllOff},
    /*  5 */ {kFnPlaybackGroup, 5, "Cut All\nOff", 0, kHelpCutAllOff},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnDisplay, 1, "Display", 0, 0},
    {},
};
// All four layers of the assign-to-playback screen (row 54). That row has one page, so 12 slots
// cover it. The codes, arguments and labels are page 1 of kSoftKeysMain, but every help entry is
// 0, so none of these keys names a help text of its own.
constexpr SoftKeyDef kSoftKeysAssignToPlayback[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 512, "Update\nSnap", 0, 0},
    /*  4 */ {kFnPlaybackGroup, 1, "All\nOff", 0, 0},
    /*  5 */ {kFnPlaybackGroup, 5, "Cut All\nOff", 0, 0},
    /*  6 */ {kFnSelectionPattern, 5, "Active", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnDisplay, 1, "Display", 0, 0},
    {},
};
// Layers 1 and 3 of the DELETE screen (row 100) and of the copy, move or exchange source (row
// 116). Codes, arguments and labels match kSoftKeysMainShift slot for slot. Only the two
// kFnDisplay keys differ: they carry help 0 instead of kHelpView.
constexpr SoftKeyDef kSoftKeysDeleteShift[24] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    {},
    /*  6 */ {kFnActiveAll, 2, "Active\nCall", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnDisplay, 0, "Live\nDisplay", 0, 0},
    {},
    // page 2
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnDisplay, 1, "Display", 0, 0},
    {},
};

// All four layers of the rate screen (row 1), one page, paired with kWheelsRate. Slot 3 keeps the
// main screen's update key (kFnStore with argument 512) but labels it "Update Snap/Cue" and gives
// it no help. Slots 4 to 6 are the screen's own All, Teach and Reset Rate keys, and only the first
// two carry help.
constexpr SoftKeyDef kSoftKeysRate[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 512, "Update\nSnap/Cue", 0, 0},
    /*  4 */ {kFnAll, 0, "All", 0, kHelpAllPlaybacks},
    /*  5 */ {kFnTeach, 0, "Teach", 0, kHelpTeachRate},
    /*  6 */ {kFnResetRate, 0, "Reset\nRate", 0, 0},
    {},
    {},
    {},
    {},
    {},
};

// All four layers of the submaster screen (row 2). Slots 3 and 4 send the same codes and arguments
// as the rate layer's slots 3 and 4; here the update key is labelled "Update Snap" and given
// kHelpUpdateSnap. The key labelled "O.K." in slot 11 sends kFnBack, the code the "Back <<" keys
// of other layers run, not kFnStore.
constexpr SoftKeyDef kSoftKeysSubmaster[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 512, "Update\nSnap", 0, kHelpUpdateSnap},
    /*  4 */ {kFnAll, 0, "All", 0, kHelpAllPlaybacks},
    /*  5 */ {kFnResetSubmaster, 0, "Reset\nSubMaster", 0, 0},
    {},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, kHelpBack},
};

// Layers 0 and 2 of the text-entry screen (row 3). Slots 0 to 8 all send kFnLetters with the slot
// index as argument, so slot 4 "mno5" sends 4. The two arrow keys share kFnCharacter and differ
// only in argument (32 and 8). O.K. is kFnStore 0. The same twelve keys fill page 2 of
// kSoftKeysCueSnapPlaybacks.
constexpr SoftKeyDef kSoftKeysTextEntry[12] = {
    // page 1
    /*  0 */ {kFnLetters, 0, "abc1", 0, 0},
    /*  1 */ {kFnLetters, 1, "def2", 0, 0},
    /*  2 */ {kFnLetters, 2, "ghi3", 0, 0},
    /*  3 */ {kFnLetters, 3, "jkl4", 0, 0},
    /*  4 */ {kFnLetters, 4, "mno5", 0, 0},
    /*  5 */ {kFnLetters, 5, "pqr6", 0, 0},
    /*  6 */ {kFnLetters, 6, "stu7", 0, 0},
    /*  7 */ {kFnLetters, 7, "vwx8", 0, 0},
    /*  8 */ {kFnLetters, 8, "yz90", 0, 0},
    /*  9 */ {kFnCharacter, 32, "-->", 0, 0},
    /* 10 */ {kFnCharacter, 8, "<--", 0, 0},
    /* 11 */ {kFnStore, 0, "O.K.", 0, 0},
};

// Layers 1 and 3 of row 3. Codes and arguments equal kSoftKeysTextEntry slot for slot; only the
// letter labels are upper case. The argument alone therefore does not tell a shifted letter key
// from an unshifted one.
constexpr SoftKeyDef kSoftKeysTextEntryShift[12] = {
    // page 1
    /*  0 */ {kFnLetters, 0, "ABC1", 0, 0},
    /*  1 */ {kFnLetters, 1, "DEF2", 0, 0},
    /*  2 */ {kFnLetters, 2, "GHI3", 0, 0},
    /*  3 */ {kFnLetters, 3, "JKL4", 0, 0},
    /*  4 */ {kFnLetters, 4, "MNO5", 0, 0},
    /*  5 */ {kFnLetters, 5, "PQR6", 0, 0},
    /*  6 */ {kFnLetters, 6, "STU7", 0, 0},
    /*  7 */ {kFnLetters, 7, "VWX8", 0, 0},
    /*  8 */ {kFnLetters, 8, "YZ90", 0, 0},
    /*  9 */ {kFnCharacter, 32, "-->", 0, 0},
    /* 10 */ {kFnCharacter, 8, "<--", 0, 0},
    /* 11 */ {kFnStore, 0, "O.K.", 0, 0},
};

// All four layers of the question screen (row 4), two pages. Page 2 reuses page 1's codes under
// new labels: "NO" sends kFnBack 0 like "Cancel", and "YES" sends kFnStore 0 like "O.K.". These
// four keys are the only entries in the file whose fourth field is 1.
constexpr SoftKeyDef kSoftKeysQuestion[24] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Cancel", 1, 0},
    /* 11 */ {kFnStore, 0, "O.K.", 1, 0},
    // page 2
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "NO", 1, 0},
    /* 11 */ {kFnStore, 0, "YES", 1, 0},
};

// All four layers of the notice screen (row 5). Slot 3 sends kFnSetup 2 on both pages, labelled
// "Scroller Address" on page 1 and "External Address" on page 2, as in
// kSoftKeysScrollerAndExternalAddress. Page 2 adds Next and the tip option; kFnTipOption 0 is also
// slot 11 of kSoftKeysBehavior. O.K. on both pages sends kFnBack 0.
constexpr SoftKeyDef kSoftKeysNotice[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnSetup, 2, "Scroller\nAddress", 0, 0},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, 0},
    // page 2: the tips
    /*  0 */ {kFnNext, 0, "Next", 0, 0},
    /*  1 */ {kFnTipOption, 0, "No Tips\nAt Start", 0, 0},
    {},
    /*  3 */ {kFnSetup, 2, "External\nAddress", 0, 0},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, 0},
};

// Layers 0 and 2 of the scene screen (row 6). Slot 5, "All If Active", is kFnStoreOption 2048 with
// 4 in the fourth field. Every "All If Active" key in the file carries that 4, whether its code is
// kFnStoreOption or kFnOption. The "Include All" keys carry 0, although some of them share this
// code and argument.
constexpr SoftKeyDef kSoftKeysScene[12] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    /*  5 */ {kFnStoreOption, 2048, "All If\nActive", 4, kHelpAllIfActive},
    /*  6 */ {kFnExam, 0, "Exam", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ {kFnView, 1, "View\nSolo", 0, 0},
};

// Layers 1 and 3 of the scene screen (row 6) and of the chase step (row 12). Only All If Active
// and Back stay. Exam, View Solo, and the chase step's Store Stage and Exchange have no slot here.
// A change to this layer therefore alters the SHIFT view of both screens.
constexpr SoftKeyDef kSoftKeysSceneShift[12] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    /*  5 */ {kFnStoreOption, 2048, "All If\nActive", 4, kHelpAllIfActive},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    {},
};

// Layers 0 and 1 of the chase screen (row 7), so SHIFT shows the same keys; layers 2 and 3 are
// kSoftKeysChaseAdvanced. Both layer pairs hold "More..." (kFnMore 0) in slot 9, with Back and
// O.K. beside it. Only O.K. has a help entry. The property keys in slots 2 to 8 reappear on page 2
// of kSoftKeysLibraryCategory.
constexpr SoftKeyDef kSoftKeysChase[12] = {
    // page 1
    {},
    {},
    /*  2 */ {kFnLoops, 0, "# of\nLoops", 0, 0},
    /*  3 */ {kFnManual, 0, "Manual", 0, 0},
    /*  4 */ {kFnRewind, 0, "Rewind\nWhen Off", 0, 0},
    /*  5 */ {kFnChasePattern, 0, "Pattern", 0, 0},
    /*  6 */ {kFnView, 0, "Preview Chase", 0, 0},
    /*  7 */ {kFnStep, 1, "Insert\nStep", 0, 0},
    /*  8 */ {kFnDirection, 0, "<->", 0, 0},
    /*  9 */ {kFnMore, 0, "More...", 0, 0},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "O.K.", 0, kHelpStore},
};

// The advanced chase properties, behind "More...".
constexpr SoftKeyDef kSoftKeysChaseAdvanced[12] = {
    // page 1
    {},
    {},
    /*  2 */ {kFnSound, 0, "Sound", 0, 0},
    /*  3 */ {kFnRestart, 0, "Restart", 0, 0},
    {},
    {},
    {},
    {},
    {},
    /*  9 */ {kFnMore, 0, "More...", 0, 0},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "O.K.", 0, kHelpStore},
};

// Layers 2 and 3 of the snap screen (row 8); layers 0 and 1 are kSoftKeysDelete. "Store PBs as
// Snap" sends kFnStore 64 with kHelpStoreStage, the same code, argument and help as the "Store
// Stage" keys of the chase-step and cue layers. The PBs On and Off keys share kFnPlaybacksOnOff
// with arguments 1 and 0.
constexpr SoftKeyDef kSoftKeysSnapEdit[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 64, "Store PBs\nas Snap", 0, kHelpStoreStage},
    /*  4 */ {kFnPlaybacksOnOff, 1, "PBs\nOn", 0, 0},
    /*  5 */ {kFnPlaybacksOnOff, 0, "PBs\nOff", 0, 0},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
};

// Layers 0 and 2 of the library screen (row 9). "Include All" shares kFnStoreOption 2048 and
// kHelpAllIfActive with the "All If Active" keys but has 0 in the fourth field. By Fixture (8192)
// and Include All recur on page 2 of kSoftKeysStoreGroup and on page 1 of kSoftKeysStoreLibrary.
constexpr SoftKeyDef kSoftKeysLibrary[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStoreOption, 8192, "By\nFixture", 0, kHelpByFixture},
    /*  4 */ {kFnStoreOption, 2048, "Include\nAll", 0, kHelpAllIfActive},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ {kFnView, 1, "View\nSolo", 0, 0},
};
// Layers 1 and 3 of row 9: kSoftKeysLibrary without View Solo in slot 11. The store options and
// Back keep their slots, codes and help.
constexpr SoftKeyDef kSoftKeysLibraryShift[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStoreOption, 8192, "By\nFixture", 0, kHelpByFixture},
    /*  4 */ {kFnStoreOption, 2048, "Include\nAll", 0, kHelpAllIfActive},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    {},
};

// All four layers of the effect screen (row 11), one page. "+Base" is kFnStoreOption 16384.
// kSoftKeysEffectsEditor puts the same key in slot 1 instead of slot 5, so a change to it belongs
// in both layers.
constexpr SoftKeyDef kSoftKeysEffect[12] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    /*  5 */ {kFnStoreOption, 16384, "+Base", 0, 0},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    {},
};

// Layers 0 and 2 of the chase-step screen (row 12); its SHIFT layers are kSoftKeysSceneShift. It
// is kSoftKeysScene plus Store Stage (kFnStore 64) and Exchange (kFnCopy 1) in slots 3 and 4. Page
// 2 of kSoftKeysFan repeats these twelve keys, except that its Back has no help.
constexpr SoftKeyDef kSoftKeysChaseStep[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 64, "Store\nStage", 0, kHelpStoreStage},
    /*  4 */ {kFnCopy, 1, "Exchange", 0, kHelpCopy},
    /*  5 */ {kFnStoreOption, 2048, "All If\nActive", 4, kHelpAllIfActive},
    /*  6 */ {kFnExam, 0, "Exam", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ {kFnView, 1, "View\nSolo", 0, 0},
};

// All four layers of the playback-assignment screens: the plain one (row 13) and its scene and
// chase forms (rows 14 and 15). Slot 3 is the main update key, labelled for snaps and cues, here
// with kHelpUpdateSnap. "Clear" is kFnDelete 0, which the address-patch layers also label "Clear".
// O.K. sends kFnBack.
constexpr SoftKeyDef kSoftKeysPlaybackAssignment[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 512, "Update\nSnap/Cue", 0, kHelpUpdateSnap},
    /*  4 */ {kFnPlaybacksOnOff, 0, "On", 0, kHelpFreezeInSnap},
    /*  5 */ {kFnDelete, 0, "Clear", 0, 0},
    {},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, 0},
};

// All four layers of the scene times (row 16) and the step times (row 19). Fade and Delay send
// kFnTime 38 and 24, the same arguments kSoftKeysCueTimes gives them. Page 2 replaces "Overall"
// (kFnBank 9999) with "Parts". "Clear" here is kFnClearLast, whereas the cue times clear with
// kFnTime 1. Row 19 declares one page yet points at this 24-slot layer.
constexpr SoftKeyDef kSoftKeysSceneTimes[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnBank, 9999, "Overall", 0, 0},
    {},
    /*  5 */ {kFnTime, 38, "Fade", 0, 0},
    /*  6 */ {kFnTime, 24, "Delay", 0, 0},
    /*  7 */ {kFnClearLast, 0, "Clear", 0, 0},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "O.K.", 0, 0},
    // page 2
    {},
    {},
    /*  2 */ {kFnParts, 0, "Parts", 0, 0},
    {},
    {},
    /*  5 */ {kFnTime, 38, "Fade", 0, 0},
    /*  6 */ {kFnTime, 24, "Delay", 0, 0},
    /*  7 */ {kFnClearLast, 0, "Clear", 0, 0},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "O.K.", 0, 0},
};

// "Back <<" and "O.K." on both pages: the chase times and the Qlist and cue
// copies and moves.
constexpr SoftKeyDef kSoftKeysBackOk[24] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ {kFnStore, 0, "O.K.", 0, 0},
    // page 2
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ {kFnStore, 0, "O.K.", 0, 0},
};
// All four layers of the snap times (row 18). The keys are those of kSoftKeysBackOk, except that
// page 1's Back has no help entry. Row 18 declares a single page.
constexpr SoftKeyDef kSoftKeysSnapTimes[24] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "O.K.", 0, 0},
    // page 2
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ {kFnStore, 0, "O.K.", 0, 0},
};

// A number prompt: "Back <<", and "<-" and "O.K." on page 2. The group
// screen, the move, copy and delete targets and the snap link.
constexpr SoftKeyDef kSoftKeysNumberEntry[24] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    {},
    // page 2
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnClearLast, 0, "<-", 0, 0},
    /* 11 */ {kFnBack, 0, "O.K.", 0, kHelpBack},
};
// The same keys without entries of their own, so help reads the screens'
// key rows (exchanges, the select and spot screens, playback number, view).
constexpr SoftKeyDef kSoftKeysNumberEntryRowHelp[24] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
    // page 2
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnClearLast, 0, "<-", 0, 0},
    /* 11 */ {kFnBack, 0, "O.K.", 0, 0},
};

// All four layers of the chase loops (row 44), paired with kWheelsCount. Restart is kFnRestart 0,
// the same key that sits in slot 3 of kSoftKeysChaseAdvanced and on page 2 of
// kSoftKeysPlaybackProperties.
constexpr SoftKeyDef kSoftKeysChaseLoops[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnRestart, 0, "Restart", 0, 0},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ {kFnStore, 0, "O.K.", 0, 0},
};

// All four layers of the chase pattern (row 45). The pattern keys send kFnChasePattern 1 to 4,
// while argument 0 is the "Pattern" key of the chase layers. kSoftKeysDefaultChasePattern repeats
// the four with one shared help entry, and its O.K. sends kFnBack instead of kFnStore.
constexpr SoftKeyDef kSoftKeysChasePattern[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnChasePattern, 1, "Norm", 0, kHelpFirstPattern},
    /*  4 */ {kFnChasePattern, 2, "Build", 0, kHelpPatternBuild},
    /*  5 */ {kFnChasePattern, 3, "Random", 0, kHelpPatternRandom},
    /*  6 */ {kFnChasePattern, 4, "Bounce", 0, kHelpPatternBounce},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ {kFnStore, 0, "O.K.", 0, kHelpStorePattern},
};

// Layer 0 of the editor (row 46), and layers 0 and 2 of library pick, flash and highlight, and
// Rem. Dim (rows 48, 88, 89). Its two pages are identical. kFnInclude 1 is labelled Exclude, while
// the SHIFT layer holds 0 as Include. kFnStepUpDown 1 is up and 0 is down. "Rem. Dim" names
// kHelpNoHelp rather than 0.
constexpr SoftKeyDef kSoftKeysEditor[24] = {
    // page 1
    /*  0 */ {kFnLevelSoftKey, 3, "Last\nLevel", 0, kHelpEditorLastLevel},
    /*  1 */ {kFnReleaseAlt, 0, "Rele-\nase", 0, kHelpReleaseSelected},
    /*  2 */ {kFnInclude, 1, "Exc-\nlude", 0, kHelpExcludeFixtures},
    /*  3 */ {kFnSelectionPattern, 0, "Every", 0, 0},
    /*  4 */ {kFnFan, 0, "Fan", 0, 0},
    /*  5 */ {kFnStoreOption, 2048, "All If\nActive", 4, kHelpAllIfActive},
    /*  6 */ {kFnHighlight, 0, "Highlight", 0, kHelpHighlight},
    /*  7 */ {kFnHome, 0, "Home", 0, kHelpHome},
    /*  8 */ {kFnStepUpDown, 1, "Step\nUP", 0, kHelpStepUp},
    /*  9 */ {kFnStepUpDown, 0, "Step\nDN", 0, kHelpStepDown},
    /* 10 */ {kFnRemDim, 0, "Rem.\nDim", 0, kHelpNoHelp},
    /* 11 */ {kFnSelectionPattern, 5, "Active", 0, 0},
    // page 2
    /*  0 */ {kFnLevelSoftKey, 3, "Last\nLevel", 0, kHelpEditorLastLevel},
    /*  1 */ {kFnReleaseAlt, 0, "Rele-\nase", 0, kHelpReleaseSelected},
    /*  2 */ {kFnInclude, 1, "Exc-\nlude", 0, kHelpExcludeFixtures},
    /*  3 */ {kFnSelectionPattern, 0, "Every", 0, 0},
    /*  4 */ {kFnFan, 0, "Fan", 0, 0},
    /*  5 */ {kFnStoreOption, 2048, "All If\nActive", 4, kHelpAllIfActive},
    /*  6 */ {kFnHighlight, 0, "Highlight", 0, kHelpHighlight},
    /*  7 */ {kFnHome, 0, "Home", 0, kHelpHome},
    /*  8 */ {kFnStepUpDown, 1, "Step\nUP", 0, kHelpStepUp},
    /*  9 */ {kFnStepUpDown, 0, "Step\nDN", 0, kHelpStepDown},
    /* 10 */ {kFnRemDim, 0, "Rem.\nDim", 0, kHelpNoHelp},
    /* 11 */ {kFnSelectionPattern, 5, "Active", 0, 0},
};

// Layer 1 of the editor (row 46) and layers 1 and 3 of rows 48, 88 and 89. Page 1 holds only
// Include, Lowlight and Active All. Page 2 adds Flip, "Home FCB" (kFnHome 1, where the unshifted
// Home is 0) and Param Control. Empty slots here stay empty rather than being copied from
// kSoftKeysEditor.
constexpr SoftKeyDef kSoftKeysEditorShift[24] = {
    // page 1
    {},
    {},
    /*  2 */ {kFnInclude, 0, "Inc-\nlude", 0, kHelpIncludeFixtures},
    {},
    {},
    {},
    /*  6 */ {kFnLowlight, 0, "Lowlight", 0, kHelpLowlight},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnActiveAll, 1, "Active\nAll", 0, 0},
    // page 2
    {},
    {},
    /*  2 */ {kFnInclude, 0, "Inc-\nlude", 0, kHelpIncludeFixtures},
    {},
    /*  4 */ {kFnFlip, 0, "Flip", 0, 0},
    {},
    /*  6 */ {kFnLowlight, 0, "Lowlight", 0, kHelpLowlight},
    /*  7 */ {kFnHome, 1, "Home\nFCB", 0, kHelpHomeBank},
    {},
    {},
    /* 10 */ {kFnParamControl, 0, "Param\nControl", 0, 0},
    /* 11 */ {kFnActiveAll, 1, "Active\nAll", 0, 0},
};
// Layers 0 and 2 of the parameter editor (row 47) and of grab from stage (row 118). Slot for slot
// it matches kSoftKeysEditor. The one difference is that Exclude, on both pages, points at
// kHelpExcludeParameters instead of kHelpExcludeFixtures.
constexpr SoftKeyDef kSoftKeysParameterEditor[24] = {
    // page 1
    /*  0 */ {kFnLevelSoftKey, 3, "Last\nLevel", 0, kHelpEditorLastLevel},
    /*  1 */ {kFnReleaseAlt, 0, "Rele-\nase", 0, kHelpReleaseSelected},
    /*  2 */ {kFnInclude, 1, "Exc-\nlude", 0, kHelpExcludeParameters},
    /*  3 */ {kFnSelectionPattern, 0, "Every", 0, 0},
    /*  4 */ {kFnFan, 0, "Fan", 0, 0},
    /*  5 */ {kFnStoreOption, 2048, "All If\nActive", 4, kHelpAllIfActive},
    /*  6 */ {kFnHighlight, 0, "Highlight", 0, kHelpHighlight},
    /*  7 */ {kFnHome, 0, "Home", 0, kHelpHome},
    /*  8 */ {kFnStepUpDown, 1, "Step\nUP", 0, kHelpStepUp},
    /*  9 */ {kFnStepUpDown, 0, "Step\nDN", 0, kHelpStepDown},
    /* 10 */ {kFnRemDim, 0, "Rem.\nDim", 0, kHelpNoHelp},
    /* 11 */ {kFnSelectionPattern, 5, "Active", 0, 0},
    // page 2
    /*  0 */ {kFnLevelSoftKey, 3, "Last\nLevel", 0, kHelpEditorLastLevel},
    /*  1 */ {kFnReleaseAlt, 0, "Rele-\nase", 0, kHelpReleaseSelected},
    /*  2 */ {kFnInclude, 1, "Exc-\nlude", 0, kHelpExcludeParameters},
    /*  3 */ {kFnSelectionPattern, 0, "Every", 0, 0},
    /*  4 */ {kFnFan, 0, "Fan", 0, 0},
    /*  5 */ {kFnStoreOption, 2048, "All If\nActive", 4, kHelpAllIfActive},
    /*  6 */ {kFnHighlight, 0, "Highlight", 0, kHelpHighlight},
    /*  7 */ {kFnHome, 0, "Home", 0, kHelpHome},
    /*  8 */ {kFnStepUpDown, 1, "Step\nUP", 0, kHelpStepUp},
    /*  9 */ {kFnStepUpDown, 0, "Step\nDN", 0, kHelpStepDown},
    /* 10 */ {kFnRemDim, 0, "Rem.\nDim", 0, kHelpNoHelp},
    /* 11 */ {kFnSelectionPattern, 5, "Active", 0, 0},
};
// Layers 1 and 3 of rows 47 and 118. It matches kSoftKeysEditorShift, except that Include on both
// pages points at kHelpIncludeParameters instead of kHelpIncludeFixtures.
constexpr SoftKeyDef kSoftKeysParameterEditorShift[24] = {
    // page 1
    {},
    {},
    /*  2 */ {kFnInclude, 0, "Inc-\nlude", 0, kHelpIncludeParameters},
    {},
    {},
    {},
    /*  6 */ {kFnLowlight, 0, "Lowlight", 0, kHelpLowlight},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnActiveAll, 1, "Active\nAll", 0, 0},
    // page 2
    {},
    {},
    /*  2 */ {kFnInclude, 0, "Inc-\nlude", 0, kHelpIncludeParameters},
    {},
    /*  4 */ {kFnFlip, 0, "Flip", 0, 0},
    {},
    /*  6 */ {kFnLowlight, 0, "Lowlight", 0, kHelpLowlight},
    /*  7 */ {kFnHome, 1, "Home\nFCB", 0, kHelpHomeBank},
    {},
    {},
    /* 10 */ {kFnParamControl, 0, "Param\nControl", 0, 0},
    /* 11 */ {kFnActiveAll, 1, "Active\nAll", 0, 0},
};
// Layers 0 and 2 of grab from editor (row 117) and of parameter times (row 120). It is one page
// with the codes, arguments and labels of kSoftKeysEditor's page 1. Only All If Active and
// Highlight keep a help entry.
constexpr SoftKeyDef kSoftKeysGrabFromEditor[12] = {
    // page 1
    /*  0 */ {kFnLevelSoftKey, 3, "Last\nLevel", 0, 0},
    /*  1 */ {kFnReleaseAlt, 0, "Rele-\nase", 0, 0},
    /*  2 */ {kFnInclude, 1, "Exc-\nlude", 0, 0},
    /*  3 */ {kFnSelectionPattern, 0, "Every", 0, 0},
    /*  4 */ {kFnFan, 0, "Fan", 0, 0},
    /*  5 */ {kFnStoreOption, 2048, "All If\nActive", 4, kHelpAllIfActive},
    /*  6 */ {kFnHighlight, 0, "Highlight", 0, kHelpHighlight},
    /*  7 */ {kFnHome, 0, "Home", 0, 0},
    /*  8 */ {kFnStepUpDown, 1, "Step\nUP", 0, 0},
    /*  9 */ {kFnStepUpDown, 0, "Step\nDN", 0, 0},
    /* 10 */ {kFnRemDim, 0, "Rem.\nDim", 0, 0},
    /* 11 */ {kFnSelectionPattern, 5, "Active", 0, 0},
};
// Layers 1 and 3 of rows 117 and 120: page 1 of kSoftKeysEditorShift with Include's help removed
// and Lowlight's help kept.
constexpr SoftKeyDef kSoftKeysGrabFromEditorShift[12] = {
    // page 1
    {},
    {},
    /*  2 */ {kFnInclude, 0, "Inc-\nlude", 0, 0},
    {},
    {},
    {},
    /*  6 */ {kFnLowlight, 0, "Lowlight", 0, kHelpLowlight},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnActiveAll, 1, "Active\nAll", 0, 0},
};

// "Back <<" alone: the editor's live display, the Qlist's snap playbacks,
// the parameter cells and the snap store.
constexpr SoftKeyDef kSoftKeysBack[24] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
    // page 2
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
};

// Layer 0 only of the effects editor (row 49); layers 1, 2 and 3 all point at
// kSoftKeysEffectsEditorShift, so this layer shows only in the unshifted, untoggled state. More...
// here sends kFnMore 1, not the 0 used by the chase and patch layers. Slots 3 and 4 and "Page
// Wheels" in slot 11 recur in the shifted layer.
constexpr SoftKeyDef kSoftKeysEffectsEditor[12] = {
    // page 1
    {},
    /*  1 */ {kFnStoreOption, 16384, "+Base", 0, 0},
    /*  2 */ {kFnReleaseAlt, 0, "Rele-\nase", 0, 0},
    /*  3 */ {kFnEffectOption, 4, "Wave/\nOne-On", 0, 0},
    /*  4 */ {kFnEffectOption, 1, "Generic\nCustomize", 0, 0},
    /*  5 */ {kFnFreezeEffect, 0, "Freeze\nEffect", 0, 0},
    /*  6 */ {kFnMore, 1, "More...", 0, 0},
    /*  7 */ {kFnHome, 0, "Home", 0, kHelpHome},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnPageWheels, 0, "Page\nWheels", 0, 0},
};

// Layers 1 to 3 of row 49. Release moves from slot 2 to slot 0. Slots 2 to 6 are effect options
// and directions, and slots 7 to 9 send kFnEffectOrder 0, 1 and 2. Its "<->" is kFnDirection 2,
// while the chase layers send kFnDirection 0 under the same label.
constexpr SoftKeyDef kSoftKeysEffectsEditorShift[12] = {
    // page 1
    /*  0 */ {kFnReleaseAlt, 0, "Rele-\nase", 0, 0},
    /*  1 */ {kFnSync, 0, "Sync", 0, 0},
    /*  2 */ {kFnEffectOption, 16, "Up\nCenter\nDown", 0, 0},
    /*  3 */ {kFnEffectOption, 4, "Wave/\nOne-On", 0, 0},
    /*  4 */ {kFnEffectOption, 1, "Generic\nCustomize", 0, 0},
    /*  5 */ {kFnDirection, 8, "Invert\nSize", 0, 0},
    /*  6 */ {kFnDirection, 2, "<->", 0, 0},
    /*  7 */ {kFnEffectOrder, 0, "Normal", 0, 0},
    /*  8 */ {kFnEffectOrder, 1, "Center", 0, 0},
    /*  9 */ {kFnEffectOrder, 2, "Random", 0, 0},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnPageWheels, 0, "Page\nWheels", 0, 0},
};

// Layers 0 and 2 of group select (row 52), paired with kWheelsDimmer. "Last Selection" sends
// kFnGroup 1. Highlight in slot 6 matches the editor's key, help included.
constexpr SoftKeyDef kSoftKeysGroupSelect[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnGroup, 1, "Last\nSelection", 0, kHelpLastSelection},
    {},
    {},
    /*  6 */ {kFnHighlight, 0, "Highlight", 0, kHelpHighlight},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
};

// Layers 1 and 3 of row 52. It adds "Select Editor" (kFnGroup 2), the key also found on page 2 of
// kSoftKeysStore and page 1 of kSoftKeysStoreGroup. It also swaps Highlight for Lowlight.
constexpr SoftKeyDef kSoftKeysGroupSelectShift[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnGroup, 1, "Last\nSelection", 0, kHelpLastSelection},
    /*  4 */ {kFnGroup, 2, "Select\nEditor", 0, kHelpSelectEditor},
    {},
    /*  6 */ {kFnLowlight, 0, "Lowlight", 0, kHelpLowlight},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
};

// All four layers of the playback controls (row 53). Page 1 sends kFnPlaybackGroup with 1, 2, 32
// and 64; page 2 sends it with 0. Argument 1 is labelled "Hold All" here but "All Off" on the main
// screen, so one code and argument carries two labels.
constexpr SoftKeyDef kSoftKeysPlaybackControls[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnPlaybackGroup, 1, "Hold\nAll", 0, 0},
    /*  4 */ {kFnPlaybackGroup, 2, "Go\nAll", 0, 0},
    /*  5 */ {kFnPlaybackGroup, 32, "Hold All\nEffects", 0, 0},
    /*  6 */ {kFnPlaybackGroup, 64, "Resume All\nEffects", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnPlaybackGroup, 0, "All", 0, 0},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
};

// All four layers of the playback properties (row 56). It is the only row with three pages, hence
// 36 slots, and its kWheelsPage is the only three-page wheel layer. Pages 1 and 3 hold the same
// Xfader, Sound and O.K. keys, with page 1 adding Edit Scene. Page 2 holds the chase properties,
// each with its own help.
constexpr SoftKeyDef kSoftKeysPlaybackProperties[36] = {
    // page 1
    {},
    {},
    {},
    {},
    /*  4 */ {kFnPlaybackAsXfader, 0, "PlayBack\nAs XFader", 0, 0},
    /*  5 */ {kFnSound, 0, "Sound", 0, kHelpChaseSound},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnEditObject, 0, "Edit\nScene", 0, kHelpEditAssignedScene},
    /* 11 */ {kFnBack, 0, "O.K.", 0, kHelpBack},
    // page 2
    {},
    {},
    /*  2 */ {kFnSound, 0, "Sound", 0, kHelpChaseSound},
    /*  3 */ {kFnRestart, 0, "Restart", 0, kHelpChaseRestart},
    {},
    /*  5 */ {kFnChasePattern, 0, "Pattern", 0, kHelpChasePattern},
    /*  6 */ {kFnManual, 0, "Manual", 0, kHelpChaseManual},
    /*  7 */ {kFnRewind, 0, "Rewind", 0, kHelpChaseRewind},
    /*  8 */ {kFnDirection, 0, "<->", 0, kHelpChaseDirection},
    /*  9 */ {kFnLoops, 0, "# of\nLoops", 0, kHelpChaseLoops},
    /* 10 */ {kFnEditObject, 0, "Edit\nChase", 0, kHelpEditAssignedChase},
    /* 11 */ {kFnBack, 0, "O.K.", 0, kHelpBack},
    // page 3
    {},
    {},
    {},
    {},
    /*  4 */ {kFnPlaybackAsXfader, 0, "PlayBack\nAs Xfader", 0, 0},
    /*  5 */ {kFnSound, 0, "Sound", 0, kHelpChaseSound},
    {},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, kHelpBack},
};

// The keys of the Qlist and cue screens that open a Qlist's playbacks 11 to
// 20 (57), a cue's playbacks 1 to 10 (58, 96), and a cue to insert (61, 62).
// Where a free slot above or below the cells is left they take it, so the
// side columns stay free for the wide cells.
constexpr SoftKeyDef kQlistPlaybacksKey{kFnPlaybackPage, 0, "pb 11-20", 0, kHelpQlistPlaybacks};
// WithSoftKey places this key in slot 6 of kSoftKeysCueEditorShift and slot 7 of
// kSoftKeysStoreCueShift. It sends the same kFnPlaybackPage 0 as kQlistPlaybacksKey, so only the
// label and the help entry tell the two apart.
constexpr SoftKeyDef kCuePlaybacksKey{kFnPlaybackPage, 0, "pb 1-10", 0, kHelpCuePlaybacks};
// Placed in slot 11 of kSoftKeysQlist's page 1 and, through WithSoftKey, in slot 6 of
// kSoftKeysCueShift. It sends kFnCue 1 with kHelpInsertCue. Defining it once keeps both screens'
// Insert keys identical.
constexpr SoftKeyDef kInsertCueKey{kFnCue, 1, "Insert", 0, kHelpInsertCue};

// All four layers of the Qlist editor (row 57). Page 1 holds the Qlist keys, with
// kQlistPlaybacksKey in slot 11; page 2 holds cue keys. Both pages label a key "Link", but page
// 1's is kFnLinkLoop 1 and page 2's is kFnCueLink 1. kFnLinkLoop 4 is "Clear Link" here but "Clear
// Loop" in the cue layers.
constexpr SoftKeyDef kSoftKeysQlistEditor[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnRenumber, 0, "Renumber", 0, 0},
    /*  4 */ {kFnLinkLoop, 4, "Clear\nLink", 0, 0},
    /*  5 */ {kFnLinkLoop, 1, "Link", 0, 0},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ kQlistPlaybacksKey,
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnStore, 64, "Store\nStage", 0, kHelpStoreStage},
    /*  4 */ {kFnLinkLoop, 3, "Loop", 0, 0},
    /*  5 */ {kFnCueLink, 1, "Link", 0, 0},
    /*  6 */ {kFnExam, 0, "Exam", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ {kFnView, 1, "View\nSolo", 0, 0},
};

// Layers 0 and 2 of the cue editor (row 58) and of the cue (row 62). Page 2 equals page 1 of
// kSoftKeysCueShiftBase. The SHIFT layers built from that base therefore show these Renumber,
// Clear Loop, Clear Link and View keys on their page 1.
constexpr SoftKeyDef kSoftKeysCue[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 64, "Store\nStage", 0, kHelpStoreStage},
    /*  4 */ {kFnLinkLoop, 3, "Loop", 0, 0},
    /*  5 */ {kFnCueLink, 1, "Link", 0, 0},
    /*  6 */ {kFnExam, 0, "Exam", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ {kFnView, 1, "View\nSolo", 0, 0},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnRenumber, 0, "Renumber", 0, 0},
    /*  4 */ {kFnLinkLoop, 4, "Clear\nLoop", 0, 0},
    /*  5 */ {kFnCueLink, 2, "Clear\nLink", 0, 0},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ {kFnView, 0, "View", 0, 0},
};

// The cue screens' SHIFT layer before each fills slot 6 (below).
constexpr SoftKeyDef kSoftKeysCueShiftBase[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnRenumber, 0, "Renumber", 0, 0},
    /*  4 */ {kFnLinkLoop, 4, "Clear\nLoop", 0, 0},
    /*  5 */ {kFnCueLink, 2, "Clear\nLink", 0, 0},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ {kFnView, 0, "View", 0, 0},
    // page 2
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ {kFnStore, 0, "O.K.", 0, kHelpStore},
};

// `layer` with `key` in `slot`.
template <std::size_t N>
constexpr std::array<SoftKeyDef, N> WithSoftKey(const SoftKeyDef (&layer)[N], std::size_t slot, const SoftKeyDef& key) {
  // A built-in array cannot be returned, so the layer is copied into a std::array. The constexpr
  // callers make this copy at compile time, and the source layer stays as it is. An edit to the
  // source layer reaches every layer derived from it.
  std::array<SoftKeyDef, N> keys{};
  // Copies all N slots, pages included; for the 24-slot layers used here that means both pages.
  for (std::size_t i = 0; i < N; ++i) keys[i] = layer[i];
  // Replaces whatever the slot held; slot must be below N. Both callers target page 1: slot 6 of
  // kSoftKeysCueShiftBase and slot 7 of kSoftKeysStore. Both slots are empty in their source
  // layers.
  keys[slot] = key;
  return keys;
}

// With SHIFT the cue in the editor offers "pb 1-10" and the cue "Insert",
// in the free slot above the cells.
constexpr auto kSoftKeysCueEditorShift = WithSoftKey(kSoftKeysCueShiftBase, 6, kCuePlaybacksKey);
// Layers 1 and 3 of the cue screen (row 62); row 58 takes kSoftKeysCueEditorShift instead. A
// std::array does not decay to a pointer, so the rows pass .data() where plain layers are named
// directly.
constexpr auto kSoftKeysCueShift = WithSoftKey(kSoftKeysCueShiftBase, 6, kInsertCueKey);
// Layers 0 and 2 of the cue scene and cue chase (rows 59 and 60). The codes, arguments, labels and
// help match kSoftKeysCue, except that both Back keys carry help 0 instead of kHelpBack.
constexpr SoftKeyDef kSoftKeysCueSceneOrChase[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 64, "Store\nStage", 0, kHelpStoreStage},
    /*  4 */ {kFnLinkLoop, 3, "Loop", 0, 0},
    /*  5 */ {kFnCueLink, 1, "Link", 0, 0},
    /*  6 */ {kFnExam, 0, "Exam", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnView, 1, "View\nSolo", 0, 0},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnRenumber, 0, "Renumber", 0, 0},
    /*  4 */ {kFnLinkLoop, 4, "Clear\nLoop", 0, 0},
    /*  5 */ {kFnCueLink, 2, "Clear\nLink", 0, 0},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnView, 0, "View", 0, 0},
};
// Layers 1 and 3 of rows 59 and 60. It equals kSoftKeysCueShiftBase except that both Back keys
// carry help 0. Slot 6 stays empty, since no WithSoftKey call fills it for these screens.
constexpr SoftKeyDef kSoftKeysCueSceneOrChaseShift[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnRenumber, 0, "Renumber", 0, 0},
    /*  4 */ {kFnLinkLoop, 4, "Clear\nLoop", 0, 0},
    /*  5 */ {kFnCueLink, 2, "Clear\nLink", 0, 0},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnView, 0, "View", 0, 0},
    // page 2
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "O.K.", 0, kHelpStore},
};
// Layers 0 and 2 of the cue snap playback for a scene and for a chase (rows 65 and 66). It matches
// kSoftKeysCueSceneOrChase except that Store Stage has no help entry.
constexpr SoftKeyDef kSoftKeysCueSnapPlayback[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 64, "Store\nStage", 0, 0},
    /*  4 */ {kFnLinkLoop, 3, "Loop", 0, 0},
    /*  5 */ {kFnCueLink, 1, "Link", 0, 0},
    /*  6 */ {kFnExam, 0, "Exam", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnView, 1, "View\nSolo", 0, 0},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnRenumber, 0, "Renumber", 0, 0},
    /*  4 */ {kFnLinkLoop, 4, "Clear\nLoop", 0, 0},
    /*  5 */ {kFnCueLink, 2, "Clear\nLink", 0, 0},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnView, 0, "View", 0, 0},
};
// Layers 1 and 3 of rows 65 and 66. It matches kSoftKeysCueSceneOrChaseShift except that the O.K.
// key on page 2 has no help.
constexpr SoftKeyDef kSoftKeysCueSnapPlaybackShift[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnRenumber, 0, "Renumber", 0, 0},
    /*  4 */ {kFnLinkLoop, 4, "Clear\nLoop", 0, 0},
    /*  5 */ {kFnCueLink, 2, "Clear\nLink", 0, 0},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnView, 0, "View", 0, 0},
    // page 2
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "O.K.", 0, 0},
};

// All four layers of the Qlist screen (row 61). Page 1 matches page 1 of kSoftKeysQlistEditor,
// plus Exam in slot 6, and has kInsertCueKey in slot 11 where the editor has kQlistPlaybacksKey.
// Page 2 holds only Back.
constexpr SoftKeyDef kSoftKeysQlist[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnRenumber, 0, "Renumber", 0, 0},
    /*  4 */ {kFnLinkLoop, 4, "Clear\nLink", 0, 0},
    /*  5 */ {kFnLinkLoop, 1, "Link", 0, 0},
    /*  6 */ {kFnExam, 0, "Exam", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ kInsertCueKey,
    // page 2
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    {},
};

// All four layers of the cue times (row 63); the SHIFT state changes only the wheels
// (kWheelsCueTimes and kWheelsCueTimesShift). Page 1 sends kFnTime with 64, 32, 10, 20, 38, 24 and
// 1, one argument per key. Page 2's O.K. sends kFnBack 1 where most layers send kFnBack 0;
// kSoftKeysCueSnapPlaybacks does the same.
constexpr SoftKeyDef kSoftKeysCueTimes[24] = {
    // page 1
    {},
    /*  1 */ {kFnTime, 64, "SMPTE", 0, 0},
    /*  2 */ {kFnTime, 32, "Follow", 0, 0},
    /*  3 */ {kFnTime, 10, "In", 0, 0},
    /*  4 */ {kFnTime, 20, "Out", 0, 0},
    /*  5 */ {kFnTime, 38, "Fade", 0, 0},
    /*  6 */ {kFnTime, 24, "Delay", 0, 0},
    /*  7 */ {kFnTime, 1, "Clear", 0, 0},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "O.K.", 0, 0},
    // page 2
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 1, "O.K.", 0, 0},
};

// All four layers of the cue snap playbacks (row 64). Page 1 holds only O.K., sent as kFnBack 1.
// Page 2 repeats kSoftKeysTextEntry slot for slot in lower case. There is no upper-case layer,
// because all four of the row's layers are this one.
constexpr SoftKeyDef kSoftKeysCueSnapPlaybacks[24] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 1, "O.K.", 0, 0},
    // page 2
    /*  0 */ {kFnLetters, 0, "abc1", 0, 0},
    /*  1 */ {kFnLetters, 1, "def2", 0, 0},
    /*  2 */ {kFnLetters, 2, "ghi3", 0, 0},
    /*  3 */ {kFnLetters, 3, "jkl4", 0, 0},
    /*  4 */ {kFnLetters, 4, "mno5", 0, 0},
    /*  5 */ {kFnLetters, 5, "pqr6", 0, 0},
    /*  6 */ {kFnLetters, 6, "stu7", 0, 0},
    /*  7 */ {kFnLetters, 7, "vwx8", 0, 0},
    /*  8 */ {kFnLetters, 8, "yz90", 0, 0},
    /*  9 */ {kFnCharacter, 32, "-->", 0, 0},
    /* 10 */ {kFnCharacter, 8, "<--", 0, 0},
    /* 11 */ {kFnStore, 0, "O.K.", 0, 0},
};

// Layers 1 and 3 of the Qlist snap playback for a scene and for a chase (rows 68 and 69); layers 0
// and 2 are kSoftKeysBack. Page 2 offers the park commands with the arguments kSoftKeysParkAndTest
// uses: 1 for UnPark All, 3 for UnPark and 2 for Park. Its O.K. sends kFnParkOk.
constexpr SoftKeyDef kSoftKeysQlistSnapPlaybackShift[24] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnParkCommand, 1, "UnPark\nAll", 0, 0},
    /*  4 */ {kFnParkCommand, 3, "UnPark", 0, 0},
    /*  5 */ {kFnParkCommand, 2, "Park", 0, 0},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnParkOk, 0, "O.K.", 0, 0},
};

// All four layers of the cue link (row 70). Page 1 clears with kFnCueLink 2 in slot 3, and page 2
// clears with kFnLinkLoop 4 in slot 4. Both pages confirm with kFnStore 0.
constexpr SoftKeyDef kSoftKeysCueLink[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnCueLink, 2, "Clear\nLink", 0, 0},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "O.K.", 0, 0},
    // page 2
    {},
    {},
    {},
    {},
    /*  4 */ {kFnLinkLoop, 4, "Clear\nLink", 0, 0},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "O.K.", 0, 0},
};

// All four layers of the Qlist link (row 71). Page 1 offers kFnLinkLoop 4 and page 2 offers
// kFnLinkLoop 5, the key that also stands in slot 4 of kSoftKeysTrigger. Neither page has help
// entries.
constexpr SoftKeyDef kSoftKeysQlistLink[24] = {
    // page 1
    {},
    {},
    {},
    {},
    /*  4 */ {kFnLinkLoop, 4, "Clear\nLink", 0, 0},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "O.K.", 0, 0},
    // page 2
    {},
    {},
    {},
    {},
    /*  4 */ {kFnLinkLoop, 5, "Clear\nTriger", 0, 0},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "O.K.", 0, 0},
};

// All four layers of the trigger screen (row 72). kFnLinkLoop 5 in slot 4 matches page 2 of
// kSoftKeysQlistLink. Here Back and O.K. carry help, and page 2 holds only Back.
constexpr SoftKeyDef kSoftKeysTrigger[24] = {
    // page 1
    {},
    {},
    {},
    {},
    /*  4 */ {kFnLinkLoop, 5, "Clear\nTriger", 0, 0},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ {kFnStore, 0, "O.K.", 0, kHelpStore},
    // page 2
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    {},
};

// All four layers of park and test (row 74). Page 1 holds the park, port, test and level keys,
// with kFnLevelSoftKey 2 for Full and 0 for Zero. Page 2 is page 1 of kSoftKeysFan, except that
// Fan Mode has no help and both Back and O.K. carry kHelpBack.
constexpr SoftKeyDef kSoftKeysParkAndTest[24] = {
    // page 1
    /*  0 */ {kFnParkCommand, 1, "UnPark\nAll", 0, kHelpUnparkDimmers},
    /*  1 */ {kFnParkCommand, 3, "UnPark", 0, kHelpUnparkSelected},
    /*  2 */ {kFnParkCommand, 2, "Park", 0, kHelpParkSelected},
    /*  3 */ {kFnParkDimmer, 0, "Park\nDimmer", 0, kHelpParkByAddress},
    /*  4 */ {kFnNextPort, 0, "Next\nPort", 0, 0},
    {},
    /*  6 */ {kFnTest, 0, "Test", 0, kHelpTest},
    /*  7 */ {kFnScene, 0, "Scene", 0, 0},
    /*  8 */ {kFnLevelSoftKey, 2, "Full", 0, kHelpEditorFull},
    /*  9 */ {kFnLevelSoftKey, 0, "Zero", 0, kHelpEditorZero},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ {kFnParkOk, 0, "O.K.", 0, 0},
    // page 2
    /*  0 */ {kFnFanDirection, 1, "<-", 0, 0},
    /*  1 */ {kFnFanDirection, 2, "->", 0, 0},
    /*  2 */ {kFnFanDirection, 4, "->->", 0, 0},
    /*  3 */ {kFnFanDirection, 3, "Mirror\n<-->", 0, 0},
    /*  4 */ {kFnFanDirection, 0, "Negative", 0, 0},
    /*  5 */ {kFnFanMode, 0, "Fan Mode", 0, 0},
    {},
    /*  7 */ {kFnLevelSoftKey, 2, "Full", 0, kHelpEditorFull},
    /*  8 */ {kFnLevelSoftKey, 1, "On", 0, kHelpEditorOn},
    /*  9 */ {kFnLevelSoftKey, 0, "Zero", 0, kHelpEditorZero},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ {kFnBack, 0, "O.K.", 0, kHelpBack},
};

// All four layers of cue renumbering (row 78). Page 1 offers only Back and O.K.; page 2 adds Clear
// Loop, kFnLinkLoop 4 in slot 3.
constexpr SoftKeyDef kSoftKeysRenumberCues[24] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "O.K.", 0, 0},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnLinkLoop, 4, "Clear\nLoop", 0, 0},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "O.K.", 0, 0},
};

// All four layers of the cue loop (row 79), paired with kWheelsCount. Page 1 clears the loop
// (kFnLinkLoop 4) and page 2 clears the link (kFnCueLink 2), both in slot 3. This is the opposite
// order to kSoftKeysCueLink.
constexpr SoftKeyDef kSoftKeysCueLoop[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnLinkLoop, 4, "Clear\nLoop", 0, 0},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "O.K.", 0, 0},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnCueLink, 2, "Clear\nLink", 0, 0},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "O.K.", 0, 0},
};

// All four layers of the park scene (row 80). Page 1 places the three park commands in slots 3 to
// 5. Page 2 repeats page 1 of kSoftKeysParkAndTest, keeping help only on those three commands and
// dropping Back's help.
constexpr SoftKeyDef kSoftKeysParkScene[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnParkCommand, 1, "UnPark\nAll", 0, kHelpUnparkDimmers},
    /*  4 */ {kFnParkCommand, 3, "UnPark", 0, kHelpUnparkSelected},
    /*  5 */ {kFnParkCommand, 2, "Park", 0, kHelpParkSelected},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnParkOk, 0, "O.K.", 0, 0},
    // page 2
    /*  0 */ {kFnParkCommand, 1, "UnPark\nAll", 0, kHelpUnparkDimmers},
    /*  1 */ {kFnParkCommand, 3, "UnPark", 0, kHelpUnparkSelected},
    /*  2 */ {kFnParkCommand, 2, "Park", 0, kHelpParkSelected},
    /*  3 */ {kFnParkDimmer, 0, "Park\nDimmer", 0, 0},
    /*  4 */ {kFnNextPort, 0, "Next\nPort", 0, 0},
    {},
    /*  6 */ {kFnTest, 0, "Test", 0, 0},
    /*  7 */ {kFnScene, 0, "Scene", 0, 0},
    /*  8 */ {kFnLevelSoftKey, 2, "Full", 0, 0},
    /*  9 */ {kFnLevelSoftKey, 0, "Zero", 0, 0},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnParkOk, 0, "O.K.", 0, 0},
};

// All four layers of the fan screen (row 81). Page 1 sends kFnFanDirection 1, 2, 4, 3 and 0 from
// slots 0 to 4, then Fan Mode and the level keys. Both Back and O.K. send kFnBack 0. Page 2
// repeats kSoftKeysChaseStep, except that Back has no help.
constexpr SoftKeyDef kSoftKeysFan[24] = {
    // page 1
    /*  0 */ {kFnFanDirection, 1, "<-", 0, 0},
    /*  1 */ {kFnFanDirection, 2, "->", 0, 0},
    /*  2 */ {kFnFanDirection, 4, "->->", 0, 0},
    /*  3 */ {kFnFanDirection, 3, "Mirror\n<-->", 0, 0},
    /*  4 */ {kFnFanDirection, 0, "Negative", 0, 0},
    /*  5 */ {kFnFanMode, 0, "Fan Mode", 0, kHelpFanMode},
    {},
    /*  7 */ {kFnLevelSoftKey, 2, "Full", 0, kHelpEditorFull},
    /*  8 */ {kFnLevelSoftKey, 1, "On", 0, kHelpEditorOn},
    /*  9 */ {kFnLevelSoftKey, 0, "Zero", 0, kHelpEditorZero},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnBack, 0, "O.K.", 0, 0},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnStore, 64, "Store\nStage", 0, kHelpStoreStage},
    /*  4 */ {kFnCopy, 1, "Exchange", 0, kHelpCopy},
    /*  5 */ {kFnStoreOption, 2048, "All If\nActive", 4, kHelpAllIfActive},
    /*  6 */ {kFnExam, 0, "Exam", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnView, 1, "View\nSolo", 0, 0},
};

// All four layers of the library category (row 83). Page 1 holds only Lock Libraries and Back.
// Page 2 carries the chase property keys of kSoftKeysChase in the same slots. It differs in three
// ways: kHelpStep on Insert Step, kHelpBack on Back, and no More... in slot 9.
constexpr SoftKeyDef kSoftKeysLibraryCategory[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnLockLibraries, 0, "Lock\nLibraries", 0, 0},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    {},
    // page 2
    {},
    {},
    /*  2 */ {kFnLoops, 0, "# of\nLoops", 0, 0},
    /*  3 */ {kFnManual, 0, "Manual", 0, 0},
    /*  4 */ {kFnRewind, 0, "Rewind\nWhen Off", 0, 0},
    /*  5 */ {kFnChasePattern, 0, "Pattern", 0, 0},
    /*  6 */ {kFnView, 0, "Preview Chase", 0, 0},
    /*  7 */ {kFnStep, 1, "Insert\nStep", 0, kHelpStep},
    /*  8 */ {kFnDirection, 0, "<->", 0, 0},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ {kFnStore, 0, "O.K.", 0, kHelpStore},
};

// All four layers of the store, Qlist store, effect store, scene store and chase store (rows 86,
// 87, 94, 95, 97), and layers 0 and 2 of the cue store (row 96). It is also the source of
// kSoftKeysStoreCueShift. kFnStoreOption 64 here is a different code from the kFnStore 64 of the
// Store Stage keys, though the argument is shared.
constexpr SoftKeyDef kSoftKeysStore[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStoreOption, 4096, "Include\nFaders", 0, kHelpIncludeFaders},
    /*  4 */ {kFnStoreOption, 64, "Include\nAll Stage", 0, kHelpIncludeAllStage},
    /*  5 */ {kFnStoreOption, 2048, "All If\nActive", 4, kHelpAllIfActive},
    /*  6 */ {kFnStoreOption, 32768, "Update\nSource", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ {kFnView, 1, "View\nSolo", 0, 0},
    // page 2
    {},
    {},
    {},
    {},
    {},
    {},
    /*  6 */ {kFnGroup, 2, "Select\nEditor", 0, kHelpSelectEditor},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    {},
};
// The cue store shows the store's keys; with SHIFT "pb 1-10" beside the
// cells (every slot above and below them is taken).
constexpr auto kSoftKeysStoreCueShift = WithSoftKey(kSoftKeysStore, 7, kCuePlaybacksKey);

// Layers 1 and 3 of the parameter cells (row 90); its layers 0 and 2 are kSoftKeysBack. Page 2
// holds All If Active, Exam and View Solo in the slots kSoftKeysScene gives them, with no help on
// Back.
constexpr SoftKeyDef kSoftKeysParameterCellsShift[24] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
    // page 2
    {},
    {},
    {},
    {},
    {},
    /*  5 */ {kFnStoreOption, 2048, "All If\nActive", 4, kHelpAllIfActive},
    /*  6 */ {kFnExam, 0, "Exam", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnView, 1, "View\nSolo", 0, 0},
};

// All four layers of the group store (row 92). Page 1 holds Select Editor, as on page 2 of
// kSoftKeysStore. Page 2 holds kSoftKeysLibrary's By Fixture and Include All with the same help.
constexpr SoftKeyDef kSoftKeysStoreGroup[24] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    {},
    /*  6 */ {kFnGroup, 2, "Select\nEditor", 0, kHelpSelectEditor},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    {},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnStoreOption, 8192, "By\nFixture", 0, kHelpByFixture},
    /*  4 */ {kFnStoreOption, 2048, "Include\nAll", 0, kHelpAllIfActive},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    {},
};

// All four layers of the library store (row 93). By Fixture and Include All are as in
// kSoftKeysLibrary, but Include All points at kHelpIncludeAll instead of kHelpAllIfActive. Page 2
// holds only Back.
constexpr SoftKeyDef kSoftKeysStoreLibrary[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStoreOption, 8192, "By\nFixture", 0, kHelpByFixture},
    /*  4 */ {kFnStoreOption, 2048, "Include\nAll", 0, kHelpIncludeAll},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    {},
    // page 2
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    {},
};

// All four layers of the effect store options (row 99). Page 2 equals page 1 of kSoftKeysStore,
// and page 1 holds only Back. The options therefore appear one page later than on the store
// screens, and Select Editor is absent.
constexpr SoftKeyDef kSoftKeysEffectStoreOptions[24] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    {},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnStoreOption, 4096, "Include\nFaders", 0, kHelpIncludeFaders},
    /*  4 */ {kFnStoreOption, 64, "Include\nAll Stage", 0, kHelpIncludeAllStage},
    /*  5 */ {kFnStoreOption, 2048, "All If\nActive", 4, kHelpAllIfActive},
    /*  6 */ {kFnStoreOption, 32768, "Update\nSource", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ {kFnView, 1, "View\nSolo", 0, 0},
};

// All four layers of the DMX address patch (row 112), paired with kWheelsScrollDmx. Slot 4 sends
// kFnExternal 1 on both pages, labelled "Scroller" then "Extern". Slot 6 sends kFnStore 256 on
// page 1 and 128 on page 2, and Set is kFnStore 0. The three store keys share kHelpSetAddresses.
constexpr SoftKeyDef kSoftKeysDmxAddressPatch[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnNextPort, 0, "Next\nPort", 0, 0},
    /*  4 */ {kFnExternal, 1, "Scroller", 0, 0},
    /*  5 */ {kFnDelete, 0, "Clear", 0, kHelpClearAddresses},
    /*  6 */ {kFnStore, 256, "1 to 1", 0, kHelpSetAddresses},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "Set", 0, kHelpSetAddresses},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnNextPort, 0, "Next\nPort", 0, 0},
    /*  4 */ {kFnExternal, 1, "Extern", 0, 0},
    /*  5 */ {kFnDelete, 0, "Clear", 0, kHelpClearAddresses},
    /*  6 */ {kFnStore, 128, "Auto", 0, kHelpSetAddresses},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "Set", 0, kHelpSetAddresses},
};

// All four layers of the scroller and external address screen (row 113). Slot 3 sends kFnSetup 2
// under each page's label, as on the notice screen. Clear points at kHelpClearFixtures, where the
// DMX patch layer uses kHelpClearAddresses.
constexpr SoftKeyDef kSoftKeysScrollerAndExternalAddress[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnSetup, 2, "Scroller\nAddress", 0, 0},
    {},
    /*  5 */ {kFnDelete, 0, "Clear", 0, kHelpClearFixtures},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ {kFnStore, 0, "Set", 0, kHelpSetAddresses},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnSetup, 2, "External\nAddress", 0, 0},
    {},
    /*  5 */ {kFnDelete, 0, "Clear", 0, kHelpClearFixtures},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ {kFnStore, 0, "Set", 0, kHelpSetAddresses},
};

// All four layers of the selection pattern (row 114). Odds, Even and Third send
// kFnSelectionPattern 1, 2 and 3, and Active sends 5; argument 0 is the editor's Every key. Slot 6
// sends kFnKeypad 78 under the label "/".
constexpr SoftKeyDef kSoftKeysSelectionPattern[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnSelectionPattern, 1, "Odds", 0, 0},
    /*  4 */ {kFnSelectionPattern, 2, "Even", 0, 0},
    /*  5 */ {kFnSelectionPattern, 3, "Third", 0, 0},
    /*  6 */ {kFnKeypad, 78, "/", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnSelectionPattern, 5, "Active", 0, 0},
};

// All four layers of the setup screen (row 121), one page. Each key sends kFnSetup with its own
// argument (1, 3, 4, 5, 6, 7), and slot 2 is empty. Back points at kHelpExitSetup, as on the
// fixture-quantity layer.
constexpr SoftKeyDef kSoftKeysSetup[12] = {
    // page 1
    /*  0 */ {kFnSetup, 1, "Patch\nBy\nFixt", 0, 0},
    /*  1 */ {kFnSetup, 3, "Create\nAnd\nPatch", 0, 0},
    {},
    /*  3 */ {kFnSetup, 4, "Load\nShow", 0, 0},
    /*  4 */ {kFnSetup, 5, "Save\nShow", 0, 0},
    /*  5 */ {kFnSetup, 6, "Delete\nShow", 0, 0},
    /*  6 */ {kFnSetup, 7, "System\nOptions", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpExitSetup},
    {},
};

// Layers 0 and 1 of the patch screen (row 122), with identical pages. kFnSetup 1, 2 and 10 stand
// in slots 0 to 2, so argument 2 carries "Patch By Dimmer" here but the address labels in other
// layers. "Wizard" is kFnMore 0. Layers 2 and 3 of the row are kSoftKeysPatchWizard.
constexpr SoftKeyDef kSoftKeysPatch[24] = {
    // page 1
    /*  0 */ {kFnSetup, 1, "Patch\nBy\nFixt", 0, 0},
    /*  1 */ {kFnSetup, 2, "Patch\nBy\nDimmer", 0, 0},
    /*  2 */ {kFnSetup, 10, "Delete\nDevice", 0, 0},
    /*  3 */ {kFnMore, 0, "Wizard", 0, 0},
    /*  4 */ {kFnDevice, 0, "Device", 0, 0},
    /*  5 */ {kFnDelete, 0, "Clear", 0, 0},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
    // page 2
    /*  0 */ {kFnSetup, 1, "Patch\nBy\nFixt", 0, 0},
    /*  1 */ {kFnSetup, 2, "Patch\nBy\nDimmer", 0, 0},
    /*  2 */ {kFnSetup, 10, "Delete\nDevice", 0, 0},
    /*  3 */ {kFnMore, 0, "Wizard", 0, 0},
    /*  4 */ {kFnDevice, 0, "Device", 0, 0},
    /*  5 */ {kFnDelete, 0, "Clear", 0, 0},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
};

// Layers 2 and 3 of row 122, paired with kWheelsPatchWizard; its two pages are identical.
// "More..." in slot 4 sends kFnMore 0, the same code and argument as "Wizard" in slot 3 of
// kSoftKeysPatch. Store is kFnStore 0.
constexpr SoftKeyDef kSoftKeysPatchWizard[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnSaveAsDefault, 0, "Save As\nDefault", 0, 0},
    /*  4 */ {kFnMore, 0, "More...", 0, 0},
    /*  5 */ {kFnDevice, 0, "Device", 0, 0},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "Store", 0, 0},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnSaveAsDefault, 0, "Save As\nDefault", 0, 0},
    /*  4 */ {kFnMore, 0, "More...", 0, 0},
    /*  5 */ {kFnDevice, 0, "Device", 0, 0},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "Store", 0, 0},
};

// All four layers of the fixture quantity (row 123), paired with kWheelsFixtureQuantity. Back
// points at kHelpExitSetup and Set sends kFnStore 0. kSoftKeysDefaultTime is the same layer
// without Back's help.
constexpr SoftKeyDef kSoftKeysFixtureQuantity[12] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpExitSetup},
    /* 11 */ {kFnStore, 0, "Set", 0, 0},
};
// All four layers of the default time (row 145), paired with kWheelsTime; that row takes its key
// row from the system options. Set sends kFnStore 0, and neither key has help.
constexpr SoftKeyDef kSoftKeysDefaultTime[12] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "Set", 0, 0},
};

// Layers 0 and 1 of the device screen (row 124). "From Disk" sends kFnLoadDefaults 10, whereas the
// MIDI layer sends argument 0 as "Load Defaults". Delete is kFnDelete 0 and Set is kFnStore 0.
constexpr SoftKeyDef kSoftKeysDevice[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnFloppyDrive, 0, "Floppy\nDrive", 0, 0},
    /*  4 */ {kFnLoadDefaults, 10, "From Disk", 0, 0},
    /*  5 */ {kFnDelete, 0, "Delete", 0, 0},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "Set", 0, 0},
};

// Layers 2 and 3 of row 124: kSoftKeysDevice without Delete, with the confirm key labelled "Store"
// but still sending kFnStore 0. The device library pair uses the same Set and Store labelling.
constexpr SoftKeyDef kSoftKeysDeviceWizard[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnFloppyDrive, 0, "Floppy\nDrive", 0, 0},
    /*  4 */ {kFnLoadDefaults, 10, "From Disk", 0, 0},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "Store", 0, 0},
};

// All four layers of the fixture addresses (row 125). Slots 3 to 5 repeat keys of the address
// layers (kFnSetup 2, kFnExternal 1, kFnDelete 0) under each page's scroller or external label.
// Next Port moves to slot 6, and Set points at kHelpStore.
constexpr SoftKeyDef kSoftKeysFixtureAddresses[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnSetup, 2, "Scroller\nAddress", 0, 0},
    /*  4 */ {kFnExternal, 1, "Scroller", 0, 0},
    /*  5 */ {kFnDelete, 0, "Clear", 0, 0},
    /*  6 */ {kFnNextPort, 0, "Next\nPort", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "Set", 0, kHelpStore},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnSetup, 2, "External\nAddress", 0, 0},
    /*  4 */ {kFnExternal, 1, "Extern", 0, 0},
    /*  5 */ {kFnDelete, 0, "Clear", 0, 0},
    /*  6 */ {kFnNextPort, 0, "Next\nPort", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "Set", 0, kHelpStore},
};

// All four layers of the DMX addresses (row 126), paired with kWheelsScrollDmx. Both pages carry
// the same keys, with "1 to 1" (kFnStore 256) on each and no help entries.
// kSoftKeysDmxAddressPatch differs: its page 2 has Auto and an external key.
constexpr SoftKeyDef kSoftKeysDmxAddresses[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnNextPort, 0, "Next\nPort", 0, 0},
    {},
    /*  5 */ {kFnDelete, 0, "Clear", 0, 0},
    /*  6 */ {kFnStore, 256, "1 to 1", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "Set", 0, 0},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnNextPort, 0, "Next\nPort", 0, 0},
    {},
    /*  5 */ {kFnDelete, 0, "Clear", 0, 0},
    /*  6 */ {kFnStore, 256, "1 to 1", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "Set", 0, 0},
};

// All four layers of the show load (row 127). Merge and Load are both kFnStore and differ only by
// argument (13 and 1). Partial Load sends kFnPartialLoad 4. Import ASCII is kFnUsittImport 0,
// which kSoftKeysSaveShow puts in slot 5 instead of 6.
constexpr SoftKeyDef kSoftKeysLoadShow[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnFloppyDrive, 0, "Floppy\nDrive", 0, 0},
    /*  4 */ {kFnPartialLoad, 4, "Partial\nLoad", 0, 0},
    /*  5 */ {kFnStore, 13, "Merge", 0, kHelpLoadShow},
    /*  6 */ {kFnUsittImport, 0, "Import\nASCII", 0, kHelpNoHelp},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 1, "Load", 0, kHelpLoadShow},
};

// All four layers of the partial load (row 128). Every item sends kFnStore with its own argument
// (0, 2, 3, 4, 8, 9, 14) and points at kHelpLoadShow. The Load key of kSoftKeysLoadShow sends
// argument 1, which no item here uses.
constexpr SoftKeyDef kSoftKeysPartialLoad[12] = {
    // page 1
    /*  0 */ {kFnStore, 0, "Load\nPatch", 0, kHelpLoadShow},
    /*  1 */ {kFnStore, 2, "Scenes", 0, kHelpLoadShow},
    /*  2 */ {kFnStore, 3, "Chasers", 0, kHelpLoadShow},
    /*  3 */ {kFnStore, 4, "Patch +\nLibreries", 0, kHelpLoadShow},
    /*  4 */ {kFnStore, 8, "Effects", 0, kHelpLoadShow},
    /*  5 */ {kFnStore, 9, "Groups", 0, kHelpLoadShow},
    /*  6 */ {kFnStore, 14, "Qlist", 0, kHelpLoadShow},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
};

// All four layers of the show save (row 129). "Save" sends kFnStore 1, the same code and argument
// as Load on kSoftKeysLoadShow, so the code and argument alone do not tell saving from loading.
// The key labelled "USITT ASCII" sends kFnAutoSave 0.
constexpr SoftKeyDef kSoftKeysSaveShow[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnFloppyDrive, 0, "Floppy\nDrive", 0, 0},
    /*  4 */ {kFnAutoSave, 0, "USITT\nASCII", 0, 0},
    /*  5 */ {kFnUsittImport, 0, "Import\nASCII", 0, kHelpNoHelp},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 1, "Save", 0, kHelpSaveShow},
};

// All four layers of the show delete (row 130): Floppy Drive, Back, and "Delete" as kFnStore 1
// with kHelpDeleteShow.
constexpr SoftKeyDef kSoftKeysDeleteShow[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnFloppyDrive, 0, "Floppy\nDrive", 0, 0},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 1, "Delete", 0, kHelpDeleteShow},
};
// All four layers of the device delete (row 132). It is identical to kSoftKeysDeleteShow except
// for the help entry, which is kHelpDeleteDevice.
constexpr SoftKeyDef kSoftKeysDeleteDevice[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnFloppyDrive, 0, "Floppy\nDrive", 0, 0},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 1, "Delete", 0, kHelpDeleteDevice},
};

// Layers 0 and 1 of the device library (row 131). The confirm key is "Set", sent as kFnStore 0.
constexpr SoftKeyDef kSoftKeysDeviceLibrary[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnFloppyDrive, 0, "Floppy\nDrive", 0, 0},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "Set", 0, 0},
};

// Layers 2 and 3 of row 131: the same keys as kSoftKeysDeviceLibrary, with the confirm key
// labelled "Store".
constexpr SoftKeyDef kSoftKeysDeviceLibraryWizard[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnFloppyDrive, 0, "Floppy\nDrive", 0, 0},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "Store", 0, 0},
};

// All four layers of the fixture properties (row 133). "XYptch" sends kFnXyPatch 0, the code and
// argument that kSoftKeysXyPatch labels "Norm". Slot 4 sends kFnDimmerProperties.
constexpr SoftKeyDef kSoftKeysFixtureProperties[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnXyPatch, 0, "XYptch", 0, 0},
    /*  4 */ {kFnDimmerProperties, 0, "Dimmers\nProperties", 0, 0},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
};

// All four layers of the XY patch (row 134). kFnXyPatch takes 1 for -X, 2 for -Y, 4 for X<->Y and
// 0 for Norm. O.K. sends kFnBack 0.
constexpr SoftKeyDef kSoftKeysXyPatch[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnXyPatch, 1, "-X", 0, 0},
    /*  4 */ {kFnXyPatch, 2, "-Y", 0, 0},
    /*  5 */ {kFnXyPatch, 4, "X<->Y", 0, 0},
    /*  6 */ {kFnXyPatch, 0, "Norm", 0, 0},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, 0},
};

// All four layers of the dimmer properties (row 135). GM on and GM off send kFnGrandMaster 2 and
// 1. Curve is kFnCurve 0, the same as "Default" on the curve layer. Set sends kFnStore 0 from slot
// 10, the slot most layers give to Back, and O.K. sends kFnBack from slot 11.
constexpr SoftKeyDef kSoftKeysDimmerProperties[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnGrandMaster, 2, "GM on", 0, 0},
    /*  4 */ {kFnGrandMaster, 1, "GM off", 0, 0},
    /*  5 */ {kFnCurve, 0, "Curve", 0, 0},
    /*  6 */ {kFnNextPort, 0, "Next\nPort", 0, 0},
    /*  7 */ {kFnDelete, 0, "Clear", 0, 0},
    {},
    {},
    /* 10 */ {kFnStore, 0, "Set", 0, 0},
    /* 11 */ {kFnBack, 0, "O.K.", 0, 0},
};

// All four layers of the dimmer curve (row 136): "Default" (kFnCurve 0) and Back, neither with
// help.
constexpr SoftKeyDef kSoftKeysDimmerCurve[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnCurve, 0, "Default", 0, 0},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
};

// All four layers of the system options (row 137). Each key sends kFnOption with its own argument
// (11, 12, 16, 17). Slot 5 is labelled "Tools" but points at kHelpProtection.
constexpr SoftKeyDef kSoftKeysSystemOptions[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnOption, 11, "Defaults", 0, kHelpDefaults},
    /*  4 */ {kFnOption, 12, "Behavior", 0, kHelpBehavior},
    /*  5 */ {kFnOption, 16, "Tools", 0, kHelpProtection},
    /*  6 */ {kFnOption, 17, "I/O", 0, kHelpInputOutput},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
};

// All four layers of the behavior options (row 138), paired with the all-empty kWheelsBlank. Slots
// 0 to 9 each send kFnOption with a distinct argument. Slot 11 sends kFnTipOption 0, as on page 2
// of kSoftKeysNotice.
constexpr SoftKeyDef kSoftKeysBehavior[12] = {
    // page 1
    /*  0 */ {kFnOption, 4, "PB Jump\n Off Zero", 0, kHelpFaderOff},
    /*  1 */ {kFnOption, 10, "Maintn\nLast\nLevel", 0, kHelpTracking},
    /*  2 */ {kFnOption, 21, "Playback\nStomp", 0, kHelpNoHelp},
    /*  3 */ {kFnOption, 25, "Object\nInfo", 0, kHelpNoHelp},
    /*  4 */ {kFnOption, 27, "Paging\nOn Faders", 0, kHelpNoHelp},
    /*  5 */ {kFnOption, 29, "Faders\nAs\nEditor", 0, kHelpNoHelp},
    /*  6 */ {kFnOption, 36, "Snap:\nMerge\nWait", 0, kHelpNoHelp},
    /*  7 */ {kFnOption, 37, "Flash\nOn\nPB's", 0, kHelpNoHelp},
    /*  8 */ {kFnOption, 39, "Clear\nEditor", 0, kHelpNoHelp},
    /*  9 */ {kFnOption, 44, "Crossfader\nAs LTP", 0, kHelpNoHelp},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnTipOption, 0, "No Tips\nAt Start", 0, kHelpNoHelp},
};

// All four layers of the defaults options (row 139). Set Clock sends kFnOption 40, the same code
// and argument as slot 5 of kSoftKeysTools. Dimmer Curve and Chase Pattern are the only keys here
// whose help is neither kHelpNoHelp nor 0.
constexpr SoftKeyDef kSoftKeysDefaults[12] = {
    // page 1
    /*  0 */ {kFnOption, 1, "System\nTime", 0, kHelpNoHelp},
    /*  1 */ {kFnOption, 2, "Object\nTime", 0, kHelpNoHelp},
    /*  2 */ {kFnOption, 3, "Spot Home\nValues", 0, kHelpNoHelp},
    /*  3 */ {kFnOption, 7, "Dimmer\nCurve", 0, kHelpDefaultCurve},
    /*  4 */ {kFnOption, 8, "Chase\nPattern", 0, kHelpDefaultPattern},
    /*  5 */ {kFnOption, 40, "Set\nClock", 0, kHelpNoHelp},
    /*  6 */ {kFnOption, 43, "Store\nOpti-\nons", 0, kHelpNoHelp},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
};

// All four layers of the tools (row 140). The script keys send kFnScript 1 to 3. Clear System
// sends kFnOption 6 with kHelpClearMemory, the help the clear-system keys share. Config Users
// sends kFnOption 26, as Enable PassWord does on kSoftKeysUsers.
constexpr SoftKeyDef kSoftKeysTools[12] = {
    // page 1
    /*  0 */ {kFnScript, 1, "Run\nScript", 0, kHelpNoHelp},
    /*  1 */ {kFnScript, 2, "Write\nScript", 0, kHelpNoHelp},
    /*  2 */ {kFnScript, 3, "Delete\nScript", 0, kHelpNoHelp},
    /*  3 */ {kFnOption, 6, "Clear\nSystem", 0, kHelpClearMemory},
    /*  4 */ {kFnOption, 26, "Config\nUsers", 0, kHelpNoHelp},
    /*  5 */ {kFnOption, 40, "Set\nClock", 0, kHelpNoHelp},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
};

// All four layers of the I/O options (row 141). Slots 0 to 3 send kFnOption. MIDI (kFnMidi 24),
// Sound to Light, SMPTE and Upload Files (kFnUpload 11) use their own codes, which the MIDI, SMPTE
// and upload layers send with other arguments.
constexpr SoftKeyDef kSoftKeysIo[12] = {
    // page 1
    /*  0 */ {kFnOption, 9, "Remote\nControl", 0, kHelpNoHelp},
    /*  1 */ {kFnOption, 34, "Master", 0, kHelpMasterMode},
    /*  2 */ {kFnOption, 35, "Slave", 0, kHelpSlaveMode},
    /*  3 */ {kFnOption, 15, "Ethernet", 0, kHelpNetwork},
    /*  4 */ {kFnMidi, 24, "MIDI", 0, kHelpNoHelp},
    /*  5 */ {kFnSoundToLight, 0, "Sound to\nLight", 0, kHelpSoundToLight},
    /*  6 */ {kFnSmpte, 0, "SMPTE", 0, kHelpSmpteButton},
    /*  7 */ {kFnUpload, 11, "Upload Files", 0, kHelpNoHelp},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
};

// All four layers of the home values scene (row 142): Clear (kFnDelete 0) with
// kHelpUnassignHomeValues, and O.K. sent as kFnBack.
constexpr SoftKeyDef kSoftKeysHomeValuesScene[12] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    /*  5 */ {kFnDelete, 0, "Clear", 0, kHelpUnassignHomeValues},
    {},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, 0},
};

// All four layers of the default chase pattern (row 143). It has the same pattern keys as
// kSoftKeysChasePattern, all pointing at kHelpDefaultPattern. It has no Back, and its O.K. sends
// kFnBack.
constexpr SoftKeyDef kSoftKeysDefaultChasePattern[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnChasePattern, 1, "Norm", 0, kHelpDefaultPattern},
    /*  4 */ {kFnChasePattern, 2, "Build", 0, kHelpDefaultPattern},
    /*  5 */ {kFnChasePattern, 3, "Random", 0, kHelpDefaultPattern},
    /*  6 */ {kFnChasePattern, 4, "Bounce", 0, kHelpDefaultPattern},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, 0},
};

// "O.K." alone: the default dimmer curve and the display select.
constexpr SoftKeyDef kSoftKeysOk[12] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, 0},
};

// Layers 0 and 1 of the object times (row 146), paired with kWheelsNone. The four kFnOption keys,
// with arguments 30 to 33, carry one argument per object label. Layers 2 and 3 are
// kSoftKeysObjectTimesChosen, paired with kWheelsTime.
constexpr SoftKeyDef kSoftKeysObjectTimes[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnOption, 30, "Cue", 0, kHelpNoHelp},
    /*  4 */ {kFnOption, 31, "Scene", 0, kHelpNoHelp},
    /*  5 */ {kFnOption, 32, "Chase", 0, kHelpNoHelp},
    /*  6 */ {kFnOption, 33, "Chase\nStep", 0, kHelpNoHelp},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
};

// Layers 2 and 3 of row 146: kSoftKeysObjectTimes plus Set (kFnStore 0) in slot 11, shown with the
// time wheels.
constexpr SoftKeyDef kSoftKeysObjectTimesChosen[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnOption, 30, "Cue", 0, kHelpNoHelp},
    /*  4 */ {kFnOption, 31, "Scene", 0, kHelpNoHelp},
    /*  5 */ {kFnOption, 32, "Chase", 0, kHelpNoHelp},
    /*  6 */ {kFnOption, 33, "Chase\nStep", 0, kHelpNoHelp},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "Set", 0, 0},
};

// All four layers of sound to light (row 147). Enable sends kFnSoundToLight 0, the same code and
// argument as the Sound to Light key on kSoftKeysIo. O.K. sends kFnBack.
constexpr SoftKeyDef kSoftKeysSoundToLight[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnSoundToLight, 0, "Enable", 0, 0},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, 0},
};

// All four layers of the Ethernet screen (row 148). Next, Enable VC and Enable Art-Net share
// kHelpNetwork, as does the Ethernet key on kSoftKeysIo. O.K. sends kFnStore 0 with kHelpOk, while
// Back sends kFnBack.
constexpr SoftKeyDef kSoftKeysEthernet[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnNext, 0, "Next", 0, kHelpNetwork},
    /*  4 */ {kFnEnableVc, 0, "Enable\nVC", 0, kHelpNetwork},
    /*  5 */ {kFnEnableArtNet, 0, "Enable\nArt-Net", 0, kHelpNetwork},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnStore, 0, "O.K.", 0, kHelpOk},
};

// All four layers of the clock (row 149), paired with kWheelsClock: Next (kFnNext 0) and an O.K.
// that sends kFnBack.
constexpr SoftKeyDef kSoftKeysClock[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnNext, 0, "Next", 0, 0},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, 0},
};

// All four layers of the scene store options (row 150); both pages are identical. Slots 0 to 2
// send kFnDefaultStoreOption 0, 1 and 2, and their labels start with a newline. Slots 3 to 6 carry
// the arguments of kSoftKeysStore's options, but under kFnOption instead of kFnStoreOption.
constexpr SoftKeyDef kSoftKeysStoreOptionsScene[24] = {
    // page 1
    /*  0 */ {kFnDefaultStoreOption, 0, "\nF", 0, 0},
    /*  1 */ {kFnDefaultStoreOption, 1, "\nC", 0, 0},
    /*  2 */ {kFnDefaultStoreOption, 2, "\nB", 0, 0},
    /*  3 */ {kFnOption, 4096, "Include\nFaders", 0, kHelpNoHelp},
    /*  4 */ {kFnOption, 64, "Include\nAll Stage", 0, kHelpNoHelp},
    /*  5 */ {kFnOption, 2048, "All If\nActive", 4, kHelpNoHelp},
    /*  6 */ {kFnOption, 32768, "Update\nSource", 0, kHelpNoHelp},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
    // page 2
    /*  0 */ {kFnDefaultStoreOption, 0, "\nF", 0, 0},
    /*  1 */ {kFnDefaultStoreOption, 1, "\nC", 0, 0},
    /*  2 */ {kFnDefaultStoreOption, 2, "\nB", 0, 0},
    /*  3 */ {kFnOption, 4096, "Include\nFaders", 0, kHelpNoHelp},
    /*  4 */ {kFnOption, 64, "Include\nAll Stage", 0, kHelpNoHelp},
    /*  5 */ {kFnOption, 2048, "All If\nActive", 4, kHelpNoHelp},
    /*  6 */ {kFnOption, 32768, "Update\nSource", 0, kHelpNoHelp},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
};

// All four layers of the library store options (row 151); both pages are identical.
// kFnDefaultStoreOption takes 8192 and 2048 here, the arguments of the library's By Fixture and
// Include All. The scene options layer gives the same code 0 to 2.
constexpr SoftKeyDef kSoftKeysStoreOptionsLibrary[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnDefaultStoreOption, 8192, "By\nFixture", 0, kHelpNoHelp},
    /*  4 */ {kFnDefaultStoreOption, 2048, "Include\nAll", 0, kHelpNoHelp},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnDefaultStoreOption, 8192, "By\nFixture", 0, kHelpNoHelp},
    /*  4 */ {kFnDefaultStoreOption, 2048, "Include\nAll", 0, kHelpNoHelp},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
};

// All four layers of clear system (row 152): kFnClearMemory 0 for objects only and 1 for all data,
// both pointing at kHelpClearMemory.
constexpr SoftKeyDef kSoftKeysClearSystem[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnClearMemory, 0, "Objects\nOnly", 0, kHelpClearMemory},
    /*  4 */ {kFnClearMemory, 1, "All\nData", 0, kHelpClearMemory},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
};

// All four layers of the SMPTE screen (row 153). kFnSmpte takes 1, 2, 3 and 5, each with its own
// help, and Teach sends kFnTeachSmpte 4. The I/O layer's SMPTE key sends kFnSmpte 0.
constexpr SoftKeyDef kSoftKeysSmpte[12] = {
    // page 1
    /*  0 */ {kFnSmpte, 1, "Enable", 0, kHelpSmpteOnOff},
    /*  1 */ {kFnSmpte, 2, "Start\nClock", 0, kHelpSmpteStart},
    /*  2 */ {kFnSmpte, 3, "Stop\nClock", 0, kHelpSmpteStop},
    /*  3 */ {kFnSmpte, 5, "Restart\nClock", 0, kHelpSmpteRestart},
    /*  4 */ {kFnTeachSmpte, 4, "Teach\nSMPTE", 0, kHelpTeachSmpte},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
};

// All four layers of diagnostics (row 154): twelve empty slots. The row still points at a real
// layer, so its layer entries are not null.
constexpr SoftKeyDef kSoftKeysDiagnostics[12] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
};

// All four layers of the MIDI screen (row 155). Load Defaults sends kFnLoadDefaults 0, where the
// device layer uses 10. Enable Midi sends kFnMidi 0, where the I/O layer uses 24.
constexpr SoftKeyDef kSoftKeysMidi[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnLoadDefaults, 0, "Load\nDefaults", 0, kHelpLoadMidiDefaults},
    /*  4 */ {kFnMidi, 0, "Enable\nMidi", 0, kHelpMidiOnOff},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
};

// All four layers of the users screen (row 156). kFnUsers takes 1 and 2. Enable PassWord sends
// kFnOption 26, the same code and argument as Config Users on kSoftKeysTools. O.K. sends kFnBack.
constexpr SoftKeyDef kSoftKeysUsers[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnUsers, 1, "Change\nUser", 0, 0},
    /*  4 */ {kFnUsers, 2, "Define\nPassWord", 0, 0},
    /*  5 */ {kFnOption, 26, "Enable\nPassWord", 0, 0},
    {},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, 0},
};

// All four layers of the lock screen (row 157): "<-" as kFnClearLast 0, as on page 2 of the
// number-entry layers, and O.K. sent as kFnBack.
constexpr SoftKeyDef kSoftKeysLock[12] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnClearLast, 0, "<-", 0, 0},
    /* 11 */ {kFnBack, 0, "O.K.", 0, 0},
};

// All four layers of the user codes (row 158). Store User is kFnStore 0 and Next User is kFnNext
// 0. They sit beside the lock screen's "<-" and O.K. keys in slots 10 and 11.
constexpr SoftKeyDef kSoftKeysUserCodes[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 0, "Store\nUser", 0, 0},
    /*  4 */ {kFnNext, 0, "Next\nUser", 0, 0},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnClearLast, 0, "<-", 0, 0},
    /* 11 */ {kFnBack, 0, "O.K.", 0, 0},
};

// All four layers of the show upload (row 159). Slot 3 sends kFnUploadDevices 12, and
// kSoftKeysUploadDevices answers with kFnUploadShows 11 in the same slot. Upload is kFnUpload 0 on
// both layers, while the I/O layer sends kFnUpload 11.
constexpr SoftKeyDef kSoftKeysUploadShows[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnUploadDevices, 12, "Devices", 0, 0},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnUpload, 0, "Upload", 0, 0},
};

// All four layers of the device upload (row 160): the counterpart of kSoftKeysUploadShows, with
// the slot 3 key pointing back to shows.
constexpr SoftKeyDef kSoftKeysUploadDevices[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnUploadShows, 11, "Shows", 0, 0},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnUpload, 0, "Upload", 0, 0},
};

// Two pages of five wheels. The first three are kWheelNone with an empty label and 4 in the fourth
// field; the last two are default {}. Used by rows 0, 4, 53, 54, 55, 100, 115, 116, 143, 144, 152,
// 154 and 161, and by layers 0 and 1 of row 146, whatever their page count.
constexpr WheelLabelDef kWheelsNone[10] = {
    // page 1
    {kWheelNone, 0, "", 4},
    {kWheelNone, 0, "", 4},
    {kWheelNone, 0, "", 4},
    {},
    {},
    // page 2
    {kWheelNone, 0, "", 4},
    {kWheelNone, 0, "", 4},
    {kWheelNone, 0, "", 4},
    {},
    {},
};

// All four wheel layers of the rate screen (row 1), one page. kWheelRate takes 0 for Rate, 2 for
// Effect and 1 for % Fade. kWheelsChaseTimes reuses 0 and 1 with the same labels, in slots 1 and
// 2.
constexpr WheelLabelDef kWheelsRate[5] = {
    // page 1
    {kWheelRate, 0, "Rate", 0},
    {kWheelRate, 2, "Effect", 0},
    {kWheelRate, 1, "%\nFade", 0},
    {},
    {},
};

// Wheels of the submaster screen (row 2): one kWheelSubmaster wheel, then two blank kWheelNone
// entries.
constexpr WheelLabelDef kWheelsSubmaster[5] = {
    // page 1
    {kWheelSubmaster, 0, "SubM", 0},
    {kWheelNone, 0, "", 4},
    {kWheelNone, 0, "", 4},
    {},
    {},
};

// Wheels of the text entry (row 3): the cursor wheel and kWheelScroll 1. kWheelsNotice puts the
// same scroll in the same slot on its page 2.
constexpr WheelLabelDef kWheelsTextEntry[5] = {
    // page 1
    {kWheelCursor, 0, "<-->", 0},
    {kWheelNone, 0, "", 4},
    {kWheelScroll, 1, "Scroll", 0},
    {},
    {},
};

// Wheels of the notice screen (row 5). Page 1 is blank like kWheelsNone. Page 2 adds kWheelScroll
// 1 in slot 2, matching kSoftKeysNotice, whose page 2 holds the tips.
constexpr WheelLabelDef kWheelsNotice[10] = {
    // page 1
    {kWheelNone, 0, "", 4},
    {kWheelNone, 0, "", 4},
    {kWheelNone, 0, "", 4},
    {},
    {},
    // page 2
    {kWheelNone, 0, "", 4},
    {kWheelNone, 0, "", 4},
    {kWheelScroll, 1, "Scroll", 0},
    {},
    {},
};

// Two identical pages of time wheels: kWheelTime 2, 0 and 1 for Min, Sec and Fine. Used by the
// scene, snap and step times (rows 16, 18, 19), by the default time (row 145), and by layers 2 and
// 3 of row 146.
constexpr WheelLabelDef kWheelsTime[10] = {
    // page 1
    {kWheelTime, 2, "Min", 0},
    {kWheelTime, 0, "Sec", 0},
    {kWheelTime, 1, "Fine", 0},
    {},
    {},
    // page 2
    {kWheelTime, 2, "Min", 0},
    {kWheelTime, 0, "Sec", 0},
    {kWheelTime, 1, "Fine", 0},
    {},
    {},
};

// Wheels of the chase times (row 17), one page: kWheelTime 0 as Time, then the Rate and % Fade
// wheels of kWheelsRate.
constexpr WheelLabelDef kWheelsChaseTimes[5] = {
    // page 1
    {kWheelTime, 0, "Time", 0},
    {kWheelRate, 0, "Rate", 0},
    {kWheelRate, 1, "%\nFade", 0},
    {},
    {},
};

// Two identical pages: four kWheelParameter wheels with empty labels, around kWheelPage 1 in slot
// 2, the same Page entry as kWheelsPage. Used by rows 46, 47, 48, 82, 88, 89, 113, 114, 117, 118,
// 120 and 134.
constexpr WheelLabelDef kWheelsParameters[10] = {
    // page 1
    {kWheelParameter, 0, "", 0},
    {kWheelParameter, 0, "", 0},
    {kWheelPage, 1, "Page", 4},
    {kWheelParameter, 0, "", 0},
    {kWheelParameter, 0, "", 0},
    // page 2
    {kWheelParameter, 0, "", 0},
    {kWheelParameter, 0, "", 0},
    {kWheelPage, 1, "Page", 4},
    {kWheelParameter, 0, "", 0},
    {kWheelParameter, 0, "", 0},
};

// Layers 0 and 1 of the effects editor (row 49) and of the effect copy (row 50); layers 2 and 3 of
// both rows are kWheelsEffectsEditorPageWheels. kWheelEffectValue 2 and 8 are labelled Time and
// Size. Slot 2 is a kWheelParameter labelled "Base"; the only other labelled parameter wheel is
// "Dimmer".
constexpr WheelLabelDef kWheelsEffectsEditor[5] = {
    // page 1
    {kWheelEffectValue, 2, "Time", 0},
    {kWheelEffectValue, 8, "Size", 0},
    {kWheelParameter, 0, "Base", 0},
    {kWheelParameter, 0, "", 0},
    {kWheelParameter, 0, "", 0},
};

// Layers 2 and 3 of rows 49 and 50. Slots 0 to 2 become Offset (kWheelEffectValue 4), a fixture
// count, and loops (kWheelEffectValue 128). Slots 3 and 4 stay the parameter wheels of
// kWheelsEffectsEditor.
constexpr WheelLabelDef kWheelsEffectsEditorPageWheels[5] = {
    // page 1
    {kWheelEffectValue, 4, "Offset", 0},
    {kWheelFixtureCount, 0, "# of\nFixt.", 0},
    {kWheelEffectValue, 128, "# of\nLoops", 0},
    {kWheelParameter, 0, "", 0},
    {kWheelParameter, 0, "", 0},
};

// Three pages, each with two blank wheels and kWheelPage 1 in slot 2. It is the only three-page
// wheel layer, so the three-page playback properties (row 56) use it. Most one- and two-page rows
// point at it too.
constexpr WheelLabelDef kWheelsPage[15] = {
    // page 1
    {kWheelNone, 0, "", 4},
    {kWheelNone, 0, "", 4},
    {kWheelPage, 1, "Page", 4},
    {},
    {},
    // page 2
    {kWheelNone, 0, "", 4},
    {kWheelNone, 0, "", 4},
    {kWheelPage, 1, "Page", 4},
    {},
    {},
    // page 3
    {kWheelNone, 0, "", 4},
    {kWheelNone, 0, "", 4},
    {kWheelPage, 1, "Page", 4},
    {},
    {},
};

// Layers 0 and 2 of the cue times (row 63). Slot 0 is kWheelTime 2, labelled "Min [Hours]".
// kWheelsCueTimesShift puts kWheelTime 3 there, so SHIFT on that screen changes only the first
// wheel.
constexpr WheelLabelDef kWheelsCueTimes[10] = {
    // page 1
    {kWheelTime, 2, "Min\n[Hours]", 0},
    {kWheelTime, 0, "Sec", 0},
    {kWheelTime, 1, "Fine", 0},
    {},
    {},
    // page 2
    {kWheelTime, 2, "Min\n[Hours]", 0},
    {kWheelTime, 0, "Sec", 0},
    {kWheelTime, 1, "Fine", 0},
    {},
    {},
};

// Layers 1 and 3 of row 63: kWheelsCueTimes with slot 0 changed to kWheelTime 3, "Hours [Min]".
constexpr WheelLabelDef kWheelsCueTimesShift[10] = {
    // page 1
    {kWheelTime, 3, "Hours\n[Min]", 0},
    {kWheelTime, 0, "Sec", 0},
    {kWheelTime, 1, "Fine", 0},
    {},
    {},
    // page 2
    {kWheelTime, 3, "Hours\n[Min]", 0},
    {kWheelTime, 0, "Sec", 0},
    {kWheelTime, 1, "Fine", 0},
    {},
    {},
};

// Wheels of group select (row 52) and park and test (row 74): a kWheelParameter labelled "Dimmer",
// a blank wheel and the Page wheel, on two identical pages. Row 52 declares one page.
constexpr WheelLabelDef kWheelsDimmer[10] = {
    // page 1
    {kWheelParameter, 0, "Dimmer", 0},
    {kWheelNone, 0, "", 4},
    {kWheelPage, 1, "Page", 4},
    {},
    {},
    // page 2
    {kWheelParameter, 0, "Dimmer", 0},
    {kWheelNone, 0, "", 4},
    {kWheelPage, 1, "Page", 4},
    {},
    {},
};

// Wheels of the chase loops (row 44) and the cue loop (row 79): kWheelCount with arguments 1 and
// 10, matching their X1 and X10 labels, then the Page wheel.
constexpr WheelLabelDef kWheelsCount[10] = {
    // page 1
    {kWheelCount, 1, "X1", 0},
    {kWheelCount, 10, "X10", 0},
    {kWheelPage, 1, "Page", 4},
    {},
    {},
    // page 2
    {kWheelCount, 1, "X1", 0},
    {kWheelCount, 10, "X10", 0},
    {kWheelPage, 1, "Page", 4},
    {},
    {},
};

// Wheels of the DMX address patch (row 112) and the DMX addresses (row 126): kWheelScroll 7 as
// "Scroll DMX" beside the Page wheel. The text entry scrolls with argument 1 and the fixture
// properties with 8.
constexpr WheelLabelDef kWheelsScrollDmx[10] = {
    // page 1
    {kWheelNone, 0, "", 4},
    {kWheelScroll, 7, "Scroll\nDMX", 0},
    {kWheelPage, 1, "Page", 4},
    {},
    {},
    // page 2
    {kWheelNone, 0, "", 4},
    {kWheelScroll, 7, "Scroll\nDMX", 0},
    {kWheelPage, 1, "Page", 4},
    {},
    {},
};

// Layers 2 and 3 of the patch screen (row 122), matching kSoftKeysPatchWizard: two
// kWheelWizardCount wheels (0 for Add #, 1 for Start at) and kWheelPatchAddress. Layers 0 and 1
// use kWheelsPage.
constexpr WheelLabelDef kWheelsPatchWizard[10] = {
    // page 1
    {kWheelWizardCount, 0, "Add #", 0},
    {kWheelWizardCount, 1, "Start\nat", 0},
    {kWheelPatchAddress, 0, "Patch", 0},
    {},
    {},
    // page 2
    {kWheelWizardCount, 0, "Add #", 0},
    {kWheelWizardCount, 1, "Start\nat", 0},
    {kWheelPatchAddress, 0, "Patch", 0},
    {},
    {},
};

// Wheels of the fixture quantity (row 123), one page: kWheelNumber with 1, 10 and 100, matching
// the X labels.
constexpr WheelLabelDef kWheelsFixtureQuantity[5] = {
    // page 1
    {kWheelNumber, 1, "X1", 0},
    {kWheelNumber, 10, "X10", 0},
    {kWheelNumber, 100, "X100", 0},
    {},
    {},
};

// Wheels of the fixture properties (row 133): kWheelScroll 8 to scroll fixtures, and the Page
// wheel.
constexpr WheelLabelDef kWheelsFixtureProperties[5] = {
    // page 1
    {kWheelNone, 0, "", 4},
    {kWheelScroll, 8, "Scroll\nFixture", 0},
    {kWheelPage, 1, "Page", 4},
    {},
    {},
};

// Wheels of the dimmer properties (row 135): page 1 of kWheelsScrollDmx with its blank slot 0
// replaced by the proportional-patch wheel.
constexpr WheelLabelDef kWheelsDimmerProperties[5] = {
    // page 1
    {kWheelProportionalPatch, 0, "Prop.\nPatch", 0},
    {kWheelScroll, 7, "Scroll\nDMX", 0},
    {kWheelPage, 1, "Page", 4},
    {},
    {},
};

// Wheels of the system options, defaults, tools and I/O (rows 137, 139, 140, 141): one
// kWheelSetupOption wheel with an empty label, and two blank wheels.
constexpr WheelLabelDef kWheelsSetupOption[5] = {
    // page 1
    {kWheelSetupOption, 0, "", 0},
    {kWheelNone, 0, "", 4},
    {kWheelNone, 0, "", 4},
    {},
    {},
};

// Wheels of the behavior options (row 138): all five entries are default {}. This differs from
// kWheelsNone, whose first three name kWheelNone with 4 in the fourth field.
constexpr WheelLabelDef kWheelsBlank[5] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
};

// Wheels of sound to light (row 147): kWheelUnitValue 0, 1 and 2. The MIDI wheels continue the
// same kind with 3, 4 and 5.
constexpr WheelLabelDef kWheelsSoundToLight[5] = {
    // page 1
    {kWheelUnitValue, 0, "F", 0},
    {kWheelUnitValue, 1, "Q", 0},
    {kWheelUnitValue, 2, "T", 0},
    {},
    {},
};

// Wheels of the Ethernet screen (row 148): kWheelEthernet 1 and 10 for its X1 and X10 labels, and
// a blank wheel.
constexpr WheelLabelDef kWheelsEthernet[5] = {
    // page 1
    {kWheelEthernet, 1, "X1", 0},
    {kWheelEthernet, 10, "X10", 0},
    {kWheelNone, 0, "", 4},
    {},
    {},
};

// Wheels of the clock (row 149): kWheelClock 3 for Hour, then 2 for Min, so the arguments fall
// from left to right.
constexpr WheelLabelDef kWheelsClock[5] = {
    // page 1
    {kWheelClock, 3, "Hour", 0},
    {kWheelClock, 2, "Min", 0},
    {kWheelNone, 0, "", 4},
    {},
    {},
};

// Wheels of the SMPTE screen (row 153). Slot 2 is kWheelNone yet labelled "Frames", with 0 in the
// fourth field. It is the only kWheelNone entry that has a label or lacks the 4.
constexpr WheelLabelDef kWheelsSmpte[5] = {
    // page 1
    {kWheelNone, 0, "", 4},
    {kWheelNone, 0, "", 4},
    {kWheelNone, 0, "Frames", 0},
    {},
    {},
};

// Wheels of the MIDI screen (row 155): kWheelUnitValue 3 (Chan), 4 (Offset) and 5, the last with
// an empty label.
constexpr WheelLabelDef kWheelsMidi[5] = {
    // page 1
    {kWheelUnitValue, 3, "Chan", 0},
    {kWheelUnitValue, 4, "Offset", 0},
    {kWheelUnitValue, 5, "", 0},
    {},
    {},
};

// Pairs a screen's id with its record. The id lets RowsInScreenOrder check each row's position and
// lets RecordsOf place the record; RecordsOf copies only the record.
struct ScreenRow {
  // Must equal screen::kAll at the row's index, or the static_assert below stops the build.
  screen::Id id;
  // Copied whole into ModeTable. Its layer entries are pointers to the constexpr layers above,
  // taken from plain arrays or through .data(), so screens share those layers rather than copying
  // them.
  ModeRecord record;
};

// One row per screen; each row's comment gives its position. Designated initializers must follow
// ModeRecord's member order (flags, otherKeys, keys, right, entryLevel, promptKind, displayMode,
// pages, faderMode, softKeyLayers, wheelLabelLayers). A newly added .right or .otherKeys must
// therefore go in that place. Members a row leaves out take their defaults. SHIFT layers sit at
// entries 1 and 3, as the paired names show. Layers are held by pointer, so nothing here checks a
// layer's length against the row's .pages.
constexpr ScreenRow kScreenRows[] = {
    // 0 Main (live) screen
    {screen::kMain,
     {.flags = kModePlayback | kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &MainScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 2, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysMain, kSoftKeysMainShift, kSoftKeysMain, kSoftKeysMainShift},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 1 Rate
    {screen::kRate,
     {.flags = kModePlayback | kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kScreenBefore,
      .keys = &RateScreenKeys,
      .entryLevel = 1, .promptKind = 22, .displayMode = 6, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysRate, kSoftKeysRate, kSoftKeysRate, kSoftKeysRate},
      .wheelLabelLayers = {kWheelsRate, kWheelsRate, kWheelsRate, kWheelsRate}}},
    // 2 Submaster
    {screen::kSubmaster,
     {.flags = kModePlayback | kModeLiveRefresh | kModeObjectCells,
      .keys = &SubmasterScreenKeys,
      .entryLevel = 1, .promptKind = 23, .displayMode = 7, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysSubmaster, kSoftKeysSubmaster, kSoftKeysSubmaster, kSoftKeysSubmaster},
      .wheelLabelLayers = {kWheelsSubmaster, kWheelsSubmaster, kWheelsSubmaster, kWheelsSubmaster}}},
    // 3 Text entry
    {screen::kTextEntry,
     {.flags = kModeObjectCells,
      .keys = &TextEntryScreenKeys,
      .entryLevel = 5, .promptKind = 5, .displayMode = 20, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysTextEntry, kSoftKeysTextEntryShift, kSoftKeysTextEntry, kSoftKeysTextEntryShift},
      .wheelLabelLayers = {kWheelsTextEntry, kWheelsTextEntry, kWheelsTextEntry, kWheelsTextEntry}}},
    // 4 Question (Cancel/O.K., NO/YES)
    {screen::kQuestion,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kNone,
      .keys = &QuestionScreenKeys,
      .entryLevel = 0, .promptKind = 0, .displayMode = 21, .pages = 2, .faderMode = 1,
      .softKeyLayers = {kSoftKeysQuestion, kSoftKeysQuestion, kSoftKeysQuestion, kSoftKeysQuestion},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 5 Notice and tip pages
    {screen::kNotice,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kNone,
      .keys = &NoticeScreenKeys,
      .entryLevel = 0, .promptKind = 0, .displayMode = 21, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNotice, kSoftKeysNotice, kSoftKeysNotice, kSoftKeysNotice},
      .wheelLabelLayers = {kWheelsNotice, kWheelsNotice, kWheelsNotice, kWheelsNotice}}},
    // 6 Scene
    {screen::kScene,
     {.flags = kModeObjectCells,
      .keys = &SceneScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 12, .pages = 1, .faderMode = 2,
      .softKeyLayers = {kSoftKeysScene, kSoftKeysSceneShift, kSoftKeysScene, kSoftKeysSceneShift},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 7 Chase
    {screen::kChase,
     {.flags = kModeObjectCells,
      .keys = &ChaseScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 13, .pages = 1, .faderMode = 2,
      .softKeyLayers = {kSoftKeysChase, kSoftKeysChase, kSoftKeysChaseAdvanced, kSoftKeysChaseAdvanced},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 8 Snap
    {screen::kSnap,
     {.flags = kModeObjectCells,
      .keys = &SnapScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 14, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysDelete, kSoftKeysDelete, kSoftKeysSnapEdit, kSoftKeysSnapEdit},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 9 Library
    {screen::kLibrary,
     {.flags = kModeObjectCells,
      .keys = &LibraryScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 15, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysLibrary, kSoftKeysLibraryShift, kSoftKeysLibrary, kSoftKeysLibraryShift},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 10 Group
    {screen::kGroup,
     {.flags = kModeObjectCells,
      .keys = &GroupScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 16, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 11 Effect
    {screen::kEffect,
     {.flags = kModeObjectCells,
      .keys = &EffectScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 17, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysEffect, kSoftKeysEffect, kSoftKeysEffect, kSoftKeysEffect},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 12 Chase step
    {screen::kChaseStep,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &ChaseStepScreenKeys,
      .entryLevel = 2, .promptKind = 0, .displayMode = 18, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysChaseStep, kSoftKeysSceneShift, kSoftKeysChaseStep, kSoftKeysSceneShift},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 13 Playback assignment
    {screen::kPlaybackAssignment,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &SnapPlaybackScreenKeys,
      .entryLevel = 2, .promptKind = 0, .displayMode = 19, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysPlaybackAssignment, kSoftKeysPlaybackAssignment,
                        kSoftKeysPlaybackAssignment, kSoftKeysPlaybackAssignment},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 14 Playback assignment: scene
    {screen::kPlaybackAssignmentScene,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &SnapPlaybackObjectScreenKeys,
      .entryLevel = 3, .promptKind = 0, .displayMode = 12, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysPlaybackAssignment, kSoftKeysPlaybackAssignment,
                        kSoftKeysPlaybackAssignment, kSoftKeysPlaybackAssignment},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 15 Playback assignment: chase
    {screen::kPlaybackAssignmentChase,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &SnapPlaybackObjectScreenKeys,
      .entryLevel = 3, .promptKind = 0, .displayMode = 13, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysPlaybackAssignment, kSoftKeysPlaybackAssignment,
                        kSoftKeysPlaybackAssignment, kSoftKeysPlaybackAssignment},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 16 Scene times
    {screen::kSceneTimes,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &SceneTimesScreenKeys,
      .right = RightProgramming,
      .entryLevel = 5, .promptKind = 1, .displayMode = 43, .pages = 2, .faderMode = 1,
      .softKeyLayers = {kSoftKeysSceneTimes, kSoftKeysSceneTimes, kSoftKeysSceneTimes, kSoftKeysSceneTimes},
      .wheelLabelLayers = {kWheelsTime, kWheelsTime, kWheelsTime, kWheelsTime}}},
    // 17 Chase times
    {screen::kChaseTimes,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &ChaseTimesScreenKeys,
      .right = RightProgramming,
      .entryLevel = 5, .promptKind = 1, .displayMode = 13, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysBackOk, kSoftKeysBackOk, kSoftKeysBackOk, kSoftKeysBackOk},
      .wheelLabelLayers = {kWheelsChaseTimes, kWheelsChaseTimes, kWheelsChaseTimes, kWheelsChaseTimes}}},
    // 18 Snap times
    {screen::kSnapTimes,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &SnapTimesScreenKeys,
      .right = RightProgramming,
      .entryLevel = 5, .promptKind = 1, .displayMode = 14, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysSnapTimes, kSoftKeysSnapTimes, kSoftKeysSnapTimes, kSoftKeysSnapTimes},
      .wheelLabelLayers = {kWheelsTime, kWheelsTime, kWheelsTime, kWheelsTime}}},
    // 19 Step times
    {screen::kStepTimes,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &StepTimesScreenKeys,
      .right = RightProgramming,
      .entryLevel = 5, .promptKind = 1, .displayMode = 44, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysSceneTimes, kSoftKeysSceneTimes, kSoftKeysSceneTimes, kSoftKeysSceneTimes},
      .wheelLabelLayers = {kWheelsTime, kWheelsTime, kWheelsTime, kWheelsTime}}},
    // 20 Move scene
    {screen::kMoveScene,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &SceneTargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 28, .displayMode = 12, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 21 Move chase
    {screen::kMoveChase,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &TargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 28, .displayMode = 13, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 22 Move snap
    {screen::kMoveSnap,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &TargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 28, .displayMode = 14, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 23 Move library
    {screen::kMoveLibrary,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &TargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 28, .displayMode = 15, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 24 Move effect
    {screen::kMoveEffect,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &TargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 28, .displayMode = 17, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 25 Move group
    {screen::kMoveGroup,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &TargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 28, .displayMode = 16, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 26 Move scene into step
    {screen::kMoveSceneIntoStep,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &IntoStepTargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 28, .displayMode = 13, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 27 Move step
    {screen::kMoveStep,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &TargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 8, .promptKind = 28, .displayMode = 18, .pages = 1, .faderMode = 2,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 28 Move Qlist
    {screen::kMoveQlist,
     {.flags = 0,
      .keys = &QlistMoveCopyScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 28, .displayMode = 38, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysBackOk, kSoftKeysBackOk, kSoftKeysBackOk, kSoftKeysBackOk},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 29 Move cue: target Qlist
    {screen::kMoveCueTargetQlist,
     {.flags = kModeObjectCells,
      .keys = &MoveCueTargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 28, .displayMode = 38, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 30 Move cue: source cue
    {screen::kMoveCueSourceCue,
     {.flags = kModeObjectCells,
      .keys = &CueSourceScreenKeys,
      .right = RightProgramming,
      .entryLevel = 8, .promptKind = 28, .displayMode = 39, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysBackOk, kSoftKeysBackOk, kSoftKeysBackOk, kSoftKeysBackOk},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 31 Copy scene
    {screen::kCopyScene,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &SceneTargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 12, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 32 Copy chase
    {screen::kCopyChase,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &TargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 13, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 33 Copy snap
    {screen::kCopySnap,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &TargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 14, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 34 Copy library
    {screen::kCopyLibrary,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &TargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 15, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 35 Copy effect
    {screen::kCopyEffect,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &TargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 17, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 36 Copy group
    {screen::kCopyGroup,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &TargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 16, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 37 Copy scene into step
    {screen::kCopySceneIntoStep,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &IntoStepTargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 13, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 38 Copy step
    {screen::kCopyStep,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &TargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 8, .promptKind = 3, .displayMode = 18, .pages = 1, .faderMode = 2,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 39 Exchange in editor
    {screen::kExchangeInEditor,
     {.flags = kModeLiveRefresh | kModeObjectCells,
      .keys = &ParameterSourceScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 9, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp,
                        kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 40 Exchange scene
    {screen::kExchangeScene,
     {.flags = kModeObjectCells,
      .keys = &SourceNumberScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 12, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp,
                        kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 41 Exchange library
    {screen::kExchangeLibrary,
     {.flags = kModeObjectCells,
      .keys = &SourceNumberScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 15, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp,
                        kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 42 Exchange chase
    {screen::kExchangeChase,
     {.flags = kModeObjectCells,
      .keys = &SourceNumberScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 13, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp,
                        kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 43 Exchange step
    {screen::kExchangeStep,
     {.flags = kModeObjectCells,
      .keys = &SourceStepScreenKeys,
      .right = RightProgramming,
      .entryLevel = 8, .promptKind = 3, .displayMode = 18, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp,
                        kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 44 Chase loops
    {screen::kChaseLoops,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &ChaseLoopsScreenKeys,
      .right = RightProgramming,
      .entryLevel = 5, .promptKind = 6, .displayMode = 13, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysChaseLoops, kSoftKeysChaseLoops, kSoftKeysChaseLoops, kSoftKeysChaseLoops},
      .wheelLabelLayers = {kWheelsCount, kWheelsCount, kWheelsCount, kWheelsCount}}},
    // 45 Chase pattern
    {screen::kChasePattern,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &ChasePatternScreenKeys,
      .right = RightProgramming,
      .entryLevel = 5, .promptKind = 7, .displayMode = 13, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysChasePattern, kSoftKeysChasePattern, kSoftKeysChasePattern, kSoftKeysChasePattern},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 46 Editor
    {screen::kEditor,
     {.flags = kModeLiveRefresh | kModeObjectCells | kModeWheelPageLabels,
      .otherKeys = OtherKeys::kObjectScreen,
      .keys = &EditorScreenKeys,
      .entryLevel = 5, .promptKind = 2, .displayMode = 9, .pages = 2, .faderMode = 1,
      .softKeyLayers = {kSoftKeysEditor, kSoftKeysEditorShift, kSoftKeysBack, kSoftKeysBack},
      .wheelLabelLayers = {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 47 Parameter editor
    {screen::kParameterEditor,
     {.flags = kModeLiveRefresh | kModeObjectCells | kModeWheelPageLabels,
      .keys = &ParameterEditorScreenKeys,
      .entryLevel = 5, .promptKind = 2, .displayMode = 9, .pages = 2, .faderMode = 1,
      .softKeyLayers = {kSoftKeysParameterEditor, kSoftKeysParameterEditorShift,
                        kSoftKeysParameterEditor, kSoftKeysParameterEditorShift},
      .wheelLabelLayers = {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 48 Library pick
    {screen::kLibraryPick,
     {.flags = kModeWheelPageLabels | kModeLibraryLamps,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &LibraryPickScreenKeys,
      .entryLevel = 6, .promptKind = 2, .displayMode = 15, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysEditor, kSoftKeysEditorShift, kSoftKeysEditor, kSoftKeysEditorShift},
      .wheelLabelLayers = {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 49 Effects editor
    {screen::kEffectsEditor,
     {.flags = kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &EffectsEditorScreenKeys,
      .entryLevel = 6, .promptKind = 2, .displayMode = 32, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysEffectsEditor, kSoftKeysEffectsEditorShift,
                        kSoftKeysEffectsEditorShift, kSoftKeysEffectsEditorShift},
      .wheelLabelLayers = {kWheelsEffectsEditor, kWheelsEffectsEditor,
                           kWheelsEffectsEditorPageWheels, kWheelsEffectsEditorPageWheels}}},
    // 50 Effect copy to parameter
    {screen::kEffectCopyToParameter,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kScreenBefore,
      .keys = &EffectCopyScreenKeys,
      .entryLevel = 6, .promptKind = 2, .displayMode = 33, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp,
                        kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp},
      .wheelLabelLayers = {kWheelsEffectsEditor, kWheelsEffectsEditor,
                           kWheelsEffectsEditorPageWheels, kWheelsEffectsEditorPageWheels}}},
    // 51 Playback-edit selection
    {screen::kPlaybackEditSelection,
     {.flags = kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &PlaybackEditSelectionScreenKeys,
      .entryLevel = 5, .promptKind = 2, .displayMode = 9, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp,
                        kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 52 Group select
    {screen::kGroupSelect,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kScreenBefore,
      .keys = &GroupSelectScreenKeys,
      .entryLevel = 6, .promptKind = 2, .displayMode = 16, .pages = 1, .faderMode = 2,
      .softKeyLayers = {kSoftKeysGroupSelect, kSoftKeysGroupSelectShift,
                        kSoftKeysGroupSelect, kSoftKeysGroupSelectShift},
      .wheelLabelLayers = {kWheelsDimmer, kWheelsDimmer, kWheelsDimmer, kWheelsDimmer}}},
    // 53 Playback controls
    {screen::kPlaybackControls,
     {.flags = kModePlayback | kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kScreenBefore,
      .keys = &PlaybackControlScreenKeys,
      .entryLevel = 0, .promptKind = 0, .displayMode = 1, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysPlaybackControls, kSoftKeysPlaybackControls,
                        kSoftKeysPlaybackControls, kSoftKeysPlaybackControls},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 54 Assign to playback
    {screen::kAssignToPlayback,
     {.flags = kModePlayback | kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kScreenBefore,
      .keys = &AssignPlaybackScreenKeys,
      .entryLevel = 1, .promptKind = 9, .displayMode = 2, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysAssignToPlayback, kSoftKeysAssignToPlayback,
                        kSoftKeysAssignToPlayback, kSoftKeysAssignToPlayback},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 55 Spot control
    {screen::kSpotControl,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &SpotControlScreenKeys,
      .entryLevel = 5, .promptKind = 2, .displayMode = 31, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp,
                        kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 56 Playback properties
    {screen::kPlaybackProperties,
     {.flags = kModePlayback | kModeLiveRefresh | kModeObjectCells,
      .keys = &PlaybackPropertiesScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 2, .pages = 3, .faderMode = 0,
      .softKeyLayers = {kSoftKeysPlaybackProperties, kSoftKeysPlaybackProperties,
                        kSoftKeysPlaybackProperties, kSoftKeysPlaybackProperties},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 57 Qlist (editor, renumber)
    {screen::kQlistEditor,
     {.flags = kModeObjectCells,
      .keys = &EditorQlistScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 0, .displayMode = 38, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysQlistEditor, kSoftKeysQlistEditor, kSoftKeysQlistEditor, kSoftKeysQlistEditor},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 58 Cue (editor)
    {screen::kCueEditor,
     {.flags = kModeObjectCells,
      .keys = &EditorCueScreenKeys,
      .right = RightProgramming,
      .entryLevel = 2, .promptKind = 0, .displayMode = 39, .pages = 2, .faderMode = 2,
      .softKeyLayers = {kSoftKeysCue, kSoftKeysCueEditorShift.data(), kSoftKeysCue, kSoftKeysCueEditorShift.data()},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 59 Cue scene
    {screen::kCueScene,
     {.flags = kModeObjectCells,
      .keys = &CueObjectScreenKeys,
      .right = RightProgramming,
      .entryLevel = 3, .promptKind = 0, .displayMode = 12, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysCueSceneOrChase, kSoftKeysCueSceneOrChaseShift,
                        kSoftKeysCueSceneOrChase, kSoftKeysCueSceneOrChaseShift},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 60 Cue chase
    {screen::kCueChase,
     {.flags = kModeObjectCells,
      .keys = &CueObjectScreenKeys,
      .right = RightProgramming,
      .entryLevel = 3, .promptKind = 0, .displayMode = 13, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysCueSceneOrChase, kSoftKeysCueSceneOrChaseShift,
                        kSoftKeysCueSceneOrChase, kSoftKeysCueSceneOrChaseShift},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 61 Qlist
    {screen::kQlist,
     {.flags = 0,
      .keys = &QlistScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 38, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysQlist, kSoftKeysQlist, kSoftKeysQlist, kSoftKeysQlist},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 62 Cue
    {screen::kCue,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &CueScreenKeys,
      .entryLevel = 2, .promptKind = 0, .displayMode = 39, .pages = 2, .faderMode = 2,
      .softKeyLayers = {kSoftKeysCue, kSoftKeysCueShift.data(), kSoftKeysCue, kSoftKeysCueShift.data()},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 63 Cue times
    {screen::kCueTimes,
     {.flags = kModeObjectCells,
      .keys = &CueTimesScreenKeys,
      .right = RightProgramming,
      .entryLevel = 5, .promptKind = 1, .displayMode = 45, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysCueTimes, kSoftKeysCueTimes, kSoftKeysCueTimes, kSoftKeysCueTimes},
      .wheelLabelLayers = {kWheelsCueTimes, kWheelsCueTimesShift, kWheelsCueTimes, kWheelsCueTimesShift}}},
    // 64 Cue snap playbacks 1-10
    {screen::kCueSnapPlaybacks,
     {.flags = kModeObjectCells,
      .keys = &CueSnapPlaybacksScreenKeys,
      .right = RightProgramming,
      .entryLevel = 3, .promptKind = 0, .displayMode = 40, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysCueSnapPlaybacks, kSoftKeysCueSnapPlaybacks,
                        kSoftKeysCueSnapPlaybacks, kSoftKeysCueSnapPlaybacks},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 65 Cue snap playback: scene
    {screen::kCueSnapPlaybackScene,
     {.flags = 0,
      .keys = &CueSnapPlaybacksScreenKeys,
      .right = RightProgramming,
      .entryLevel = 4, .promptKind = 0, .displayMode = 12, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysCueSnapPlayback, kSoftKeysCueSnapPlaybackShift,
                        kSoftKeysCueSnapPlayback, kSoftKeysCueSnapPlaybackShift},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 66 Cue snap playback: chase
    {screen::kCueSnapPlaybackChase,
     {.flags = 0,
      .keys = &CueSnapPlaybacksScreenKeys,
      .right = RightProgramming,
      .entryLevel = 4, .promptKind = 0, .displayMode = 13, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysCueSnapPlayback, kSoftKeysCueSnapPlaybackShift,
                        kSoftKeysCueSnapPlayback, kSoftKeysCueSnapPlaybackShift},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 67 Qlist snap playbacks 11-20
    {screen::kQlistSnapPlaybacks,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kNone,
      .keys = &QlistSnapPlaybacksScreenKeys,
      .right = RightProgramming,
      .entryLevel = 2, .promptKind = 0, .displayMode = 41, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysBack, kSoftKeysBack, kSoftKeysBack, kSoftKeysBack},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 68 Qlist snap playback: scene
    {screen::kQlistSnapPlaybackScene,
     {.flags = 0,
      .keys = &QlistSnapPlaybackObjectScreenKeys,
      .right = RightProgramming,
      .entryLevel = 3, .promptKind = 0, .displayMode = 12, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysBack, kSoftKeysQlistSnapPlaybackShift, kSoftKeysBack, kSoftKeysQlistSnapPlaybackShift},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 69 Qlist snap playback: chase
    {screen::kQlistSnapPlaybackChase,
     {.flags = 0,
      .keys = &QlistSnapPlaybackObjectScreenKeys,
      .right = RightProgramming,
      .entryLevel = 3, .promptKind = 0, .displayMode = 13, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysBack, kSoftKeysQlistSnapPlaybackShift, kSoftKeysBack, kSoftKeysQlistSnapPlaybackShift},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 70 Cue link
    {screen::kCueLink,
     {.flags = 0,
      .keys = &CueLinkScreenKeys,
      .right = RightProgramming,
      .entryLevel = 5, .promptKind = 10, .displayMode = 46, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysCueLink, kSoftKeysCueLink, kSoftKeysCueLink, kSoftKeysCueLink},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 71 Qlist link
    {screen::kQlistLink,
     {.flags = 0,
      .keys = &QlistLinkScreenKeys,
      .right = RightProgramming,
      .entryLevel = 5, .promptKind = 10, .displayMode = 38, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysQlistLink, kSoftKeysQlistLink, kSoftKeysQlistLink, kSoftKeysQlistLink},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 72 Trigger
    {screen::kTrigger,
     {.flags = 0,
      .keys = &TriggerScreenKeys,
      .right = RightProgramming,
      .entryLevel = 5, .promptKind = 10, .displayMode = 38, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysTrigger, kSoftKeysTrigger, kSoftKeysTrigger, kSoftKeysTrigger},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 73 Snap link
    {screen::kSnapLink,
     {.flags = kModeObjectCells,
      .keys = &SnapLinkScreenKeys,
      .right = RightProgramming,
      .entryLevel = 2, .promptKind = 10, .displayMode = 14, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 74 Park and test
    {screen::kParkAndTest,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &ParkScreenKeys,
      .entryLevel = 5, .promptKind = 2, .displayMode = 42, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysParkAndTest, kSoftKeysParkAndTest, kSoftKeysParkAndTest, kSoftKeysParkAndTest},
      .wheelLabelLayers = {kWheelsDimmer, kWheelsDimmer, kWheelsDimmer, kWheelsDimmer}}},
    // 75 Copy Qlist
    {screen::kCopyQlist,
     {.flags = 0,
      .keys = &QlistMoveCopyScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 38, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysBackOk, kSoftKeysBackOk, kSoftKeysBackOk, kSoftKeysBackOk},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 76 Copy cue: target Qlist
    {screen::kCopyCueTargetQlist,
     {.flags = kModeObjectCells,
      .keys = &CopyCueTargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 38, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 77 Copy cue: source cue
    {screen::kCopyCueSourceCue,
     {.flags = kModeObjectCells,
      .keys = &CueSourceScreenKeys,
      .right = RightProgramming,
      .entryLevel = 8, .promptKind = 3, .displayMode = 39, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysBackOk, kSoftKeysBackOk, kSoftKeysBackOk, kSoftKeysBackOk},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 78 Renumber cues
    {screen::kRenumberCues,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kNone,
      .keys = &RenumberCuesScreenKeys,
      .right = RightProgramming,
      .entryLevel = 8, .promptKind = 3, .displayMode = 39, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysRenumberCues, kSoftKeysRenumberCues, kSoftKeysRenumberCues, kSoftKeysRenumberCues},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 79 Cue loop
    {screen::kCueLoop,
     {.flags = 0,
      .keys = &CueLoopScreenKeys,
      .right = RightProgramming,
      .entryLevel = 5, .promptKind = 11, .displayMode = 46, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysCueLoop, kSoftKeysCueLoop, kSoftKeysCueLoop, kSoftKeysCueLoop},
      .wheelLabelLayers = {kWheelsCount, kWheelsCount, kWheelsCount, kWheelsCount}}},
    // 80 Park scene
    {screen::kParkScene,
     {.flags = 0,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &ParkSceneScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 12, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysParkScene, kSoftKeysParkScene, kSoftKeysParkScene, kSoftKeysParkScene},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 81 Fan
    {screen::kFan,
     {.flags = kModeWheelPageLabels,
      .keys = &FanScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 9, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysFan, kSoftKeysFan, kSoftKeysFan, kSoftKeysFan},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 82 Fixture-number entry
    {screen::kFixtureNumberEntry,
     {.flags = kModeLiveRefresh | kModeWheelPageLabels,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &FixtureNumberEntryScreenKeys,
      .entryLevel = 5, .promptKind = 2, .displayMode = 48, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp,
                        kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp},
      .wheelLabelLayers = {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 83 Library category
    {screen::kLibraryCategory,
     {.flags = kModeLiveRefresh | kModeWheelPageLabels,
      .keys = &LibraryCategoryScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 15, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysLibraryCategory, kSoftKeysLibraryCategory,
                        kSoftKeysLibraryCategory, kSoftKeysLibraryCategory},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 84 Scene select
    {screen::kSceneSelect,
     {.flags = kModeLiveRefresh,
      .keys = &SceneSelectScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 12, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp,
                        kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 85 Chase select
    {screen::kChaseSelect,
     {.flags = kModeLiveRefresh,
      .keys = &ChaseSelectScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 13, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp,
                        kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 86 Store
    {screen::kStore,
     {.flags = kModePlayback | kModeLiveRefresh,
      .keys = &StoreScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 24, .displayMode = 2, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysStore, kSoftKeysStore, kSoftKeysStore, kSoftKeysStore},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 87 Store Qlist
    {screen::kStoreQlist,
     {.flags = kModeLiveRefresh,
      .keys = &StoreQlistScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 24, .displayMode = 38, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysStore, kSoftKeysStore, kSoftKeysStore, kSoftKeysStore},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 88 Flash and highlight
    {screen::kFlashAndHighlight,
     {.flags = kModePlayback | kModeLiveRefresh | kModeObjectCells | kModeWheelPageLabels,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &FlashScreenKeys,
      .entryLevel = 5, .promptKind = 2, .displayMode = 11, .pages = 2, .faderMode = 1,
      .softKeyLayers = {kSoftKeysEditor, kSoftKeysEditorShift, kSoftKeysEditor, kSoftKeysEditorShift},
      .wheelLabelLayers = {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 89 Rem. Dim
    {screen::kRemDim,
     {.flags = kModePlayback | kModeLiveRefresh | kModeObjectCells | kModeWheelPageLabels,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &RemDimScreenKeys,
      .entryLevel = 5, .promptKind = 2, .displayMode = 11, .pages = 2, .faderMode = 1,
      .softKeyLayers = {kSoftKeysEditor, kSoftKeysEditorShift, kSoftKeysEditor, kSoftKeysEditorShift},
      .wheelLabelLayers = {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 90 Parameter cells
    {screen::kParameterCells,
     {.flags = kModeLiveRefresh | kModeObjectCells | kModeWheelPageLabels,
      .keys = &ParameterCellsScreenKeys,
      .entryLevel = 5, .promptKind = 2, .displayMode = 10, .pages = 2, .faderMode = 3,
      .softKeyLayers = {kSoftKeysBack, kSoftKeysParameterCellsShift, kSoftKeysBack, kSoftKeysParameterCellsShift},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 91 Free playback
    {screen::kFreePlayback,
     {.flags = kModePlayback | kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kNone,
      .keys = &FreePlaybackScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 2, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp,
                        kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 92 Store group
    {screen::kStoreGroup,
     {.flags = kModeLiveRefresh,
      .keys = &StoreGroupScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 24, .displayMode = 16, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysStoreGroup, kSoftKeysStoreGroup, kSoftKeysStoreGroup, kSoftKeysStoreGroup},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 93 Store library
    {screen::kStoreLibrary,
     {.flags = kModeLiveRefresh,
      .keys = &StoreLibraryScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 24, .displayMode = 15, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysStoreLibrary, kSoftKeysStoreLibrary, kSoftKeysStoreLibrary, kSoftKeysStoreLibrary},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 94 Store effect
    {screen::kStoreEffect,
     {.flags = kModeLiveRefresh,
      .keys = &StoreEffectScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 24, .displayMode = 17, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysStore, kSoftKeysStore, kSoftKeysStore, kSoftKeysStore},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 95 Store scene
    {screen::kStoreScene,
     {.flags = kModeLiveRefresh,
      .keys = &StoreSceneScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 24, .displayMode = 12, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysStore, kSoftKeysStore, kSoftKeysStore, kSoftKeysStore},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 96 Store cue
    {screen::kStoreCue,
     {.flags = kModeObjectCells,
      .keys = &EditorCueScreenKeys,
      .right = RightProgramming,
      .entryLevel = 2, .promptKind = 24, .displayMode = 39, .pages = 2, .faderMode = 2,
      .softKeyLayers = {kSoftKeysStore, kSoftKeysStoreCueShift.data(), kSoftKeysStore, kSoftKeysStoreCueShift.data()},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 97 Store chase
    {screen::kStoreChase,
     {.flags = kModeLiveRefresh,
      .keys = &StoreChaseScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 24, .displayMode = 13, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysStore, kSoftKeysStore, kSoftKeysStore, kSoftKeysStore},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 98 Store snap
    {screen::kStoreSnap,
     {.flags = kModeLiveRefresh,
      .keys = &StoreSnapScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 24, .displayMode = 14, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysBack, kSoftKeysBack, kSoftKeysBack, kSoftKeysBack},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 99 Effect store options
    {screen::kEffectStoreOptions,
     {.flags = kModeLiveRefresh,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &EffectStoreOptionsScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 0, .displayMode = 17, .pages = 2, .faderMode = 1,
      .softKeyLayers = {kSoftKeysEffectStoreOptions, kSoftKeysEffectStoreOptions,
                        kSoftKeysEffectStoreOptions, kSoftKeysEffectStoreOptions},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 100 Delete
    {screen::kDelete,
     {.flags = kModePlayback | kModeLiveRefresh,
      .keys = &DeleteScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 4, .displayMode = 2, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysDelete, kSoftKeysDeleteShift, kSoftKeysDelete, kSoftKeysDeleteShift},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 101 Delete scene
    {screen::kDeleteScene,
     {.flags = kModeLiveRefresh,
      .keys = &DeleteSceneScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 4, .displayMode = 12, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 102 Delete chase
    {screen::kDeleteChase,
     {.flags = kModeLiveRefresh,
      .keys = &DeleteChaseScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 4, .displayMode = 13, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 103 Delete group
    {screen::kDeleteGroup,
     {.flags = kModeLiveRefresh,
      .keys = &DeleteGroupScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 4, .displayMode = 16, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 104 Delete library
    {screen::kDeleteLibrary,
     {.flags = kModeLiveRefresh,
      .keys = &DeleteLibraryScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 4, .displayMode = 15, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 105 Delete effect
    {screen::kDeleteEffect,
     {.flags = kModeLiveRefresh,
      .keys = &DeleteEffectScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 4, .displayMode = 17, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 106 Delete Qlist
    {screen::kDeleteQlist,
     {.flags = kModeLiveRefresh,
      .keys = &DeleteQlistScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 4, .displayMode = 38, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 107 Delete snap
    {screen::kDeleteSnap,
     {.flags = kModeLiveRefresh,
      .keys = &DeleteSnapScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 4, .displayMode = 14, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 108 Delete cue
    {screen::kDeleteCue,
     {.flags = kModeObjectCells,
      .keys = &DeleteCueScreenKeys,
      .right = RightProgramming,
      .entryLevel = 2, .promptKind = 4, .displayMode = 39, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 109 Delete step
    {screen::kDeleteStep,
     {.flags = kModeObjectCells,
      .keys = &DeleteStepScreenKeys,
      .right = RightProgramming,
      .entryLevel = 2, .promptKind = 4, .displayMode = 18, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 110 Delete DMX address
    {screen::kDeleteDmxAddress,
     {.flags = kModeLiveRefresh,
      .keys = &DeleteDmxAddressScreenKeys,
      .right = RightPatchDimmers,
      .entryLevel = 3, .promptKind = 4, .displayMode = 26, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 111 Delete fixture address
    {screen::kDeleteFixtureAddress,
     {.flags = kModeLiveRefresh,
      .keys = &DeleteFixtureAddressScreenKeys,
      .right = RightPatchDimmers,
      .entryLevel = 3, .promptKind = 4, .displayMode = 9, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry, kSoftKeysNumberEntry},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 112 DMX address patch
    {screen::kDmxAddressPatch,
     {.flags = kModeObjectCells,
      .keys = &DmxPatchScreenKeys,
      .right = RightPatchDimmers,
      .entryLevel = 3, .promptKind = 25, .displayMode = 26, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysDmxAddressPatch, kSoftKeysDmxAddressPatch,
                        kSoftKeysDmxAddressPatch, kSoftKeysDmxAddressPatch},
      .wheelLabelLayers = {kWheelsScrollDmx, kWheelsScrollDmx, kWheelsScrollDmx, kWheelsScrollDmx}}},
    // 113 Scroller and external address
    {screen::kScrollerAndExternalAddress,
     {.flags = kModeObjectCells,
      .keys = &ScrollerPatchScreenKeys,
      .right = RightPatchDimmers,
      .entryLevel = 3, .promptKind = 2, .displayMode = 25, .pages = 2, .faderMode = 1,
      .softKeyLayers = {kSoftKeysScrollerAndExternalAddress, kSoftKeysScrollerAndExternalAddress,
                        kSoftKeysScrollerAndExternalAddress, kSoftKeysScrollerAndExternalAddress},
      .wheelLabelLayers = {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 114 Selection pattern
    {screen::kSelectionPattern,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kScreenBefore,
      .keys = &SelectionPatternScreenKeys,
      .entryLevel = 6, .promptKind = 2, .displayMode = 9, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysSelectionPattern, kSoftKeysSelectionPattern,
                        kSoftKeysSelectionPattern, kSoftKeysSelectionPattern},
      .wheelLabelLayers = {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 115 Playback number
    {screen::kPlaybackNumber,
     {.flags = kModePlayback | kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kScreenBefore,
      .keys = &PlaybackNumberScreenKeys,
      .entryLevel = 0, .promptKind = 0, .displayMode = 1, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp,
                        kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 116 Copy, move or exchange: source
    {screen::kCopyMoveExchangeSource,
     {.flags = kModePlayback | kModeLiveRefresh,
      .keys = &CopySourceScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 3, .displayMode = 2, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysDelete, kSoftKeysDeleteShift, kSoftKeysDelete, kSoftKeysDeleteShift},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 117 Grab from editor
    {screen::kGrabFromEditor,
     {.flags = kModeLiveRefresh | kModeObjectCells | kModeWheelPageLabels,
      .keys = &GrabEditorScreenKeys,
      .entryLevel = 5, .promptKind = 2, .displayMode = 9, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysGrabFromEditor, kSoftKeysGrabFromEditorShift,
                        kSoftKeysGrabFromEditor, kSoftKeysGrabFromEditorShift},
      .wheelLabelLayers = {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 118 Grab from stage
    {screen::kGrabFromStage,
     {.flags = kModeLiveRefresh | kModeObjectCells | kModeWheelPageLabels,
      .keys = &GrabStageScreenKeys,
      .entryLevel = 5, .promptKind = 2, .displayMode = 9, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysParameterEditor, kSoftKeysParameterEditorShift,
                        kSoftKeysParameterEditor, kSoftKeysParameterEditorShift},
      .wheelLabelLayers = {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 119 View (Exam)
    {screen::kView,
     {.flags = kModePlayback | kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kNone,
      .keys = &ViewScreenKeys,
      .entryLevel = 2, .promptKind = 31, .displayMode = 2, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp,
                        kSoftKeysNumberEntryRowHelp, kSoftKeysNumberEntryRowHelp},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 120 Parameter times
    {screen::kParameterTimes,
     {.flags = kModeLiveRefresh | kModeObjectCells | kModeWheelPageLabels,
      .keys = &ParameterTimesScreenKeys,
      .entryLevel = 5, .promptKind = 1, .displayMode = 9, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeysGrabFromEditor, kSoftKeysGrabFromEditorShift,
                        kSoftKeysGrabFromEditor, kSoftKeysGrabFromEditorShift},
      .wheelLabelLayers = {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 121 Setup
    {screen::kSetup,
     {.flags = kModePlayback | kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &SetupScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 2, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysSetup, kSoftKeysSetup, kSoftKeysSetup, kSoftKeysSetup},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 122 Patch
    {screen::kPatch,
     {.flags = kModeObjectCells,
      .keys = &PatchScreenKeys,
      .right = RightCreatePatch,
      .entryLevel = 2, .promptKind = 13, .displayMode = 23, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysPatch, kSoftKeysPatch, kSoftKeysPatchWizard, kSoftKeysPatchWizard},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPatchWizard, kWheelsPatchWizard}}},
    // 123 Fixture quantity
    {screen::kFixtureQuantity,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &FixtureQuantityScreenKeys,
      .right = RightCreatePatch,
      .entryLevel = 3, .promptKind = 13, .displayMode = 23, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysFixtureQuantity, kSoftKeysFixtureQuantity,
                        kSoftKeysFixtureQuantity, kSoftKeysFixtureQuantity},
      .wheelLabelLayers = {kWheelsFixtureQuantity, kWheelsFixtureQuantity,
                           kWheelsFixtureQuantity, kWheelsFixtureQuantity}}},
    // 124 Device
    {screen::kDevice,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &DeviceScreenKeys,
      .right = RightCreatePatch,
      .entryLevel = 3, .promptKind = 13, .displayMode = 24, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysDevice, kSoftKeysDevice, kSoftKeysDeviceWizard, kSoftKeysDeviceWizard},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 125 Fixture addresses
    {screen::kFixtureAddresses,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &FixtureAddressesScreenKeys,
      .right = RightCreatePatch | RightPatchDimmers,
      .entryLevel = 2, .promptKind = 14, .displayMode = 25, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysFixtureAddresses, kSoftKeysFixtureAddresses,
                        kSoftKeysFixtureAddresses, kSoftKeysFixtureAddresses},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 126 DMX addresses
    {screen::kDmxAddresses,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &DmxAddressesScreenKeys,
      .right = RightCreatePatch | RightPatchDimmers,
      .entryLevel = 3, .promptKind = 14, .displayMode = 26, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysDmxAddresses, kSoftKeysDmxAddresses, kSoftKeysDmxAddresses, kSoftKeysDmxAddresses},
      .wheelLabelLayers = {kWheelsScrollDmx, kWheelsScrollDmx, kWheelsScrollDmx, kWheelsScrollDmx}}},
    // 127 Load show
    {screen::kLoadShow,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &ShowFileScreenKeys,
      .right = RightLoadShows,
      .entryLevel = 3, .promptKind = 16, .displayMode = 27, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysLoadShow, kSoftKeysLoadShow, kSoftKeysLoadShow, kSoftKeysLoadShow},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 128 Partial load
    {screen::kPartialLoad,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &PartialLoadScreenKeys,
      .right = RightLoadShows,
      .entryLevel = 3, .promptKind = 16, .displayMode = 27, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysPartialLoad, kSoftKeysPartialLoad, kSoftKeysPartialLoad, kSoftKeysPartialLoad},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 129 Save show
    {screen::kSaveShow,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &ShowFileScreenKeys,
      .right = RightSaveShows,
      .entryLevel = 3, .promptKind = 17, .displayMode = 27, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysSaveShow, kSoftKeysSaveShow, kSoftKeysSaveShow, kSoftKeysSaveShow},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 130 Delete show
    {screen::kDeleteShow,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &ShowFileScreenKeys,
      .right = RightSaveShows,
      .entryLevel = 3, .promptKind = 18, .displayMode = 27, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysDeleteShow, kSoftKeysDeleteShow, kSoftKeysDeleteShow, kSoftKeysDeleteShow},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 131 Device library
    {screen::kDeviceLibrary,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &DeviceLibraryScreenKeys,
      .right = RightCreatePatch,
      .entryLevel = 3, .promptKind = 13, .displayMode = 27, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysDeviceLibrary, kSoftKeysDeviceLibrary,
                        kSoftKeysDeviceLibraryWizard, kSoftKeysDeviceLibraryWizard},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 132 Delete device
    {screen::kDeleteDevice,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &DeleteDeviceScreenKeys,
      .right = RightSaveShows,
      .entryLevel = 3, .promptKind = 18, .displayMode = 27, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysDeleteDevice, kSoftKeysDeleteDevice, kSoftKeysDeleteDevice, kSoftKeysDeleteDevice},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 133 Fixture properties
    {screen::kFixtureProperties,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &FixturePropertiesScreenKeys,
      .right = RightPatchFixtures,
      .entryLevel = 2, .promptKind = 19, .displayMode = 23, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysFixtureProperties, kSoftKeysFixtureProperties,
                        kSoftKeysFixtureProperties, kSoftKeysFixtureProperties},
      .wheelLabelLayers = {kWheelsFixtureProperties, kWheelsFixtureProperties,
                           kWheelsFixtureProperties, kWheelsFixtureProperties}}},
    // 134 XY patch
    {screen::kXyPatch,
     {.flags = kModeObjectCells | kModeWheelPageLabels,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &XyPatchScreenKeys,
      .right = RightPatchFixtures,
      .entryLevel = 3, .promptKind = 19, .displayMode = 28, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysXyPatch, kSoftKeysXyPatch, kSoftKeysXyPatch, kSoftKeysXyPatch},
      .wheelLabelLayers = {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 135 Dimmer properties
    {screen::kDimmerProperties,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &DimmerPropertiesScreenKeys,
      .right = RightPatchFixtures,
      .entryLevel = 3, .promptKind = 20, .displayMode = 29, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysDimmerProperties, kSoftKeysDimmerProperties,
                        kSoftKeysDimmerProperties, kSoftKeysDimmerProperties},
      .wheelLabelLayers = {kWheelsDimmerProperties, kWheelsDimmerProperties,
                           kWheelsDimmerProperties, kWheelsDimmerProperties}}},
    // 136 Dimmer curve
    {screen::kDimmerCurve,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &DimmerCurveScreenKeys,
      .right = RightPatchFixtures,
      .entryLevel = 3, .promptKind = 14, .displayMode = 30, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysDimmerCurve, kSoftKeysDimmerCurve, kSoftKeysDimmerCurve, kSoftKeysDimmerCurve},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 137 System options
    {screen::kSystemOptions,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &SystemOptionsScreenKeys,
      .entryLevel = 1, .promptKind = 21, .displayMode = 37, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysSystemOptions, kSoftKeysSystemOptions, kSoftKeysSystemOptions, kSoftKeysSystemOptions},
      .wheelLabelLayers = {kWheelsSetupOption, kWheelsSetupOption, kWheelsSetupOption, kWheelsSetupOption}}},
    // 138 Behavior
    {screen::kBehavior,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &BehaviorScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 2, .promptKind = 21, .displayMode = 0, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysBehavior, kSoftKeysBehavior, kSoftKeysBehavior, kSoftKeysBehavior},
      .wheelLabelLayers = {kWheelsBlank, kWheelsBlank, kWheelsBlank, kWheelsBlank}}},
    // 139 Defaults
    {screen::kDefaults,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &DefaultsScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 2, .promptKind = 21, .displayMode = 0, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysDefaults, kSoftKeysDefaults, kSoftKeysDefaults, kSoftKeysDefaults},
      .wheelLabelLayers = {kWheelsSetupOption, kWheelsSetupOption, kWheelsSetupOption, kWheelsSetupOption}}},
    // 140 Tools
    {screen::kTools,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &ToolsScreenKeys,
      .entryLevel = 2, .promptKind = 21, .displayMode = 47, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysTools, kSoftKeysTools, kSoftKeysTools, kSoftKeysTools},
      .wheelLabelLayers = {kWheelsSetupOption, kWheelsSetupOption, kWheelsSetupOption, kWheelsSetupOption}}},
    // 141 I/O
    {screen::kIo,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &IoScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 2, .promptKind = 21, .displayMode = 0, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysIo, kSoftKeysIo, kSoftKeysIo, kSoftKeysIo},
      .wheelLabelLayers = {kWheelsSetupOption, kWheelsSetupOption, kWheelsSetupOption, kWheelsSetupOption}}},
    // 142 Home values scene
    {screen::kHomeValuesScene,
     {.flags = 0,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &HomeSceneScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 3, .promptKind = 21, .displayMode = 12, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysHomeValuesScene, kSoftKeysHomeValuesScene,
                        kSoftKeysHomeValuesScene, kSoftKeysHomeValuesScene},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 143 Default chase pattern
    {screen::kDefaultChasePattern,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &DefaultChasePatternScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 3, .promptKind = 21, .displayMode = 0, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysDefaultChasePattern, kSoftKeysDefaultChasePattern,
                        kSoftKeysDefaultChasePattern, kSoftKeysDefaultChasePattern},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 144 Default dimmer curve
    {screen::kDefaultDimmerCurve,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &DefaultCurveScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 3, .promptKind = 21, .displayMode = 30, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysOk, kSoftKeysOk, kSoftKeysOk, kSoftKeysOk},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 145 Default time
    {screen::kDefaultTime,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &SystemOptionsScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 3, .promptKind = 21, .displayMode = 0, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysDefaultTime, kSoftKeysDefaultTime, kSoftKeysDefaultTime, kSoftKeysDefaultTime},
      .wheelLabelLayers = {kWheelsTime, kWheelsTime, kWheelsTime, kWheelsTime}}},
    // 146 Object times
    {screen::kObjectTimes,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &ObjectTimesScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 3, .promptKind = 1, .displayMode = 0, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysObjectTimes, kSoftKeysObjectTimes,
                        kSoftKeysObjectTimesChosen, kSoftKeysObjectTimesChosen},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsTime, kWheelsTime}}},
    // 147 Sound to light
    {screen::kSoundToLight,
     {.flags = kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &SoundToLightScreenKeys,
      .entryLevel = 3, .promptKind = 21, .displayMode = 4, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysSoundToLight, kSoftKeysSoundToLight, kSoftKeysSoundToLight, kSoftKeysSoundToLight},
      .wheelLabelLayers = {kWheelsSoundToLight, kWheelsSoundToLight, kWheelsSoundToLight, kWheelsSoundToLight}}},
    // 148 Ethernet
    {screen::kEthernet,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &EthernetScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 3, .promptKind = 21, .displayMode = 36, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysEthernet, kSoftKeysEthernet, kSoftKeysEthernet, kSoftKeysEthernet},
      .wheelLabelLayers = {kWheelsEthernet, kWheelsEthernet, kWheelsEthernet, kWheelsEthernet}}},
    // 149 Clock
    {screen::kClock,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kNone,
      .keys = &ClockScreenKeys,
      .entryLevel = 3, .promptKind = 21, .displayMode = 51, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysClock, kSoftKeysClock, kSoftKeysClock, kSoftKeysClock},
      .wheelLabelLayers = {kWheelsClock, kWheelsClock, kWheelsClock, kWheelsClock}}},
    // 150 Store options (scene)
    {screen::kStoreOptionsScene,
     {.flags = kModePlayback | kModeLiveRefresh,
      .otherKeys = OtherKeys::kNone,
      .keys = &StoreOptionsScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 1, .promptKind = 24, .displayMode = 2, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysStoreOptionsScene, kSoftKeysStoreOptionsScene,
                        kSoftKeysStoreOptionsScene, kSoftKeysStoreOptionsScene},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 151 Store options (library)
    {screen::kStoreOptionsLibrary,
     {.flags = kModePlayback | kModeLiveRefresh,
      .otherKeys = OtherKeys::kNone,
      .keys = &LibraryStoreOptionsScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 1, .promptKind = 24, .displayMode = 2, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeysStoreOptionsLibrary, kSoftKeysStoreOptionsLibrary,
                        kSoftKeysStoreOptionsLibrary, kSoftKeysStoreOptionsLibrary},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 152 Clear system
    {screen::kClearSystem,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &ClearSystemScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 3, .promptKind = 21, .displayMode = 0, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysClearSystem, kSoftKeysClearSystem, kSoftKeysClearSystem, kSoftKeysClearSystem},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 153 SMPTE
    {screen::kSmpte,
     {.flags = kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &SmpteScreenKeys,
      .entryLevel = 3, .promptKind = 0, .displayMode = 5, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysSmpte, kSoftKeysSmpte, kSoftKeysSmpte, kSoftKeysSmpte},
      .wheelLabelLayers = {kWheelsSmpte, kWheelsSmpte, kWheelsSmpte, kWheelsSmpte}}},
    // 154 Diagnostics
    {screen::kDiagnostics,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &DiagnosticsScreenKeys,
      .entryLevel = 0, .promptKind = 0, .displayMode = 35, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysDiagnostics, kSoftKeysDiagnostics, kSoftKeysDiagnostics, kSoftKeysDiagnostics},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 155 MIDI
    {screen::kMidi,
     {.flags = kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &MidiScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 3, .promptKind = 21, .displayMode = 3, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysMidi, kSoftKeysMidi, kSoftKeysMidi, kSoftKeysMidi},
      .wheelLabelLayers = {kWheelsMidi, kWheelsMidi, kWheelsMidi, kWheelsMidi}}},
    // 156 Users
    {screen::kUsers,
     {.flags = kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &UsersScreenKeys,
      .entryLevel = 3, .promptKind = 0, .displayMode = 47, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysUsers, kSoftKeysUsers, kSoftKeysUsers, kSoftKeysUsers},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 157 Lock
    {screen::kLock,
     {.flags = kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kNone,
      .keys = &LockScreenKeys,
      .entryLevel = 3, .promptKind = 0, .displayMode = 49, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysLock, kSoftKeysLock, kSoftKeysLock, kSoftKeysLock},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 158 User codes
    {screen::kUserCodes,
     {.flags = kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &UserCodesScreenKeys,
      .entryLevel = 3, .promptKind = 0, .displayMode = 50, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysUserCodes, kSoftKeysUserCodes, kSoftKeysUserCodes, kSoftKeysUserCodes},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 159 Upload shows
    {screen::kUploadShows,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &UploadShowsScreenKeys,
      .right = RightLoadShows,
      .entryLevel = 3, .promptKind = 29, .displayMode = 27, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysUploadShows, kSoftKeysUploadShows, kSoftKeysUploadShows, kSoftKeysUploadShows},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 160 Upload devices
    {screen::kUploadDevices,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &UploadDevicesScreenKeys,
      .right = RightLoadShows,
      .entryLevel = 3, .promptKind = 29, .displayMode = 27, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysUploadDevices, kSoftKeysUploadDevices, kSoftKeysUploadDevices, kSoftKeysUploadDevices},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 161 Display select
    {screen::kDisplaySelect,
     {.flags = kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &DisplaySelectScreenKeys,
      .entryLevel = 3, .promptKind = 26, .displayMode = 52, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeysOk, kSoftKeysOk, kSoftKeysOk, kSoftKeysOk},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
};

// Each row carries its screen's name; the rows stand in screen order.
constexpr bool RowsInScreenOrder() {
  // The count check comes first, so a missing or extra row fails here before the loop compares
  // ids.
  if (std::size(kScreenRows) != kModeCount) return false;
  // Compares each row with screen::kAll at the same index. Swapping rows 20 and 21 would put
  // kMoveChase where kAll holds kMoveScene, and the check would fail.
  for (std::size_t i = 0; i < std::size(kScreenRows); ++i)
    if (kScreenRows[i].id != screen::kAll[i]) return false;
  // Reached only when the row count equals kModeCount and every id sits at its own index in
  // screen::kAll.
  return true;
}
// Evaluated at compile time, so a reordered, missing or extra row stops the build. This keeps the
// rows and their numbered comments in step with screen::kAll.
static_assert(RowsInScreenOrder(), "the screen table's rows stand in screen order");

// Places each row's record at its id in a screen::Table. Once the order check passes, that id's
// slot matches the row's own index.
constexpr screen::Table<ModeRecord> RecordsOf() {
  // Starts value-initialized. With kModeCount rows whose ids match screen::kAll, each id listed
  // there is overwritten by its row.
  screen::Table<ModeRecord> records{};
  // Indexes by id rather than by loop position, so the record lands where lookups by screen::Id
  // read it.
  for (const ScreenRow& row : kScreenRows) records[row.id] = row.record;
  // Returned by value as ModeTable's initializer.
  return records;
}

}  // namespace

// Declared outside the anonymous namespace, unlike kScreenRows, WithSoftKey and the layers, which
// no other translation unit can name. Other code therefore reaches the screens' records through
// this table, built by RecordsOf from the rows checked above.
const screen::Table<ModeRecord> ModeTable = RecordsOf();
