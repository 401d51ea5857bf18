// The constant screen table: 162 screens with their soft-key and wheel-label layers.
// Layers that several screens show are one object; records point at them.
// Each row names its screen's key handler, of the core or of a feature, so the
// table is defined here with the composition root, above every feature.
#include "tables/screen_records.h"

#include "controller/console_context.h"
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

namespace {

// The handler of the diagnostics screen (154), which nothing enters: it has no
// keys of its own and passes every key to the common key handler.
constexpr ScreenHandler kCommonKeys = HandlerOf<&CConsoleContext::ForwardToCommonKeys>;

constexpr SoftKeyDef kSoftKeys0[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 512, "Update\nSnap", 0, {}},
    /*  4 */ {kFnPlaybackGroup, 1, "All\nOff", 0, {}},
    /*  5 */ {kFnPlaybackGroup, 5, "Cut All\nOff", 0, {}},
    /*  6 */ {kFnSelectionPattern, 5, "Active", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnDisplay, 1, "Display", 0, {}},
    {},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnStore, 512, "Update\nSnap", 0, {}},
    /*  4 */ {kFnPlaybackGroup, 1, "All\nOff", 0, {}},
    /*  5 */ {kFnPlaybackGroup, 5, "Cut All\nOff", 0, {}},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnDisplay, 1, "Display", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys0Shift[24] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    {},
    /*  6 */ {kFnActiveAll, 2, "Active\nCall", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnDisplay, 0, "Live\nDisplay", 0, {}},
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
    /* 10 */ {kFnDisplay, 1, "Display", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys1[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 512, "Update\nSnap/Cue", 0, {}},
    /*  4 */ {kFnAll, 0, "All", 0, {}},
    /*  5 */ {kFnTeach, 0, "Teach", 0, {}},
    /*  6 */ {kFnResetRate, 0, "Reset\nRate", 0, {}},
    {},
    {},
    {},
    {},
    {},
};

constexpr SoftKeyDef kSoftKeys2[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 512, "Update\nSnap", 0, {}},
    /*  4 */ {kFnAll, 0, "All", 0, {}},
    /*  5 */ {kFnResetSubmaster, 0, "Reset\nSubMaster", 0, {}},
    {},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys3[12] = {
    // page 1
    /*  0 */ {kFnLetters, 0, "abc1", 0, {}},
    /*  1 */ {kFnLetters, 1, "def2", 0, {}},
    /*  2 */ {kFnLetters, 2, "ghi3", 0, {}},
    /*  3 */ {kFnLetters, 3, "jkl4", 0, {}},
    /*  4 */ {kFnLetters, 4, "mno5", 0, {}},
    /*  5 */ {kFnLetters, 5, "pqr6", 0, {}},
    /*  6 */ {kFnLetters, 6, "stu7", 0, {}},
    /*  7 */ {kFnLetters, 7, "vwx8", 0, {}},
    /*  8 */ {kFnLetters, 8, "yz90", 0, {}},
    /*  9 */ {kFnCharacter, 32, "-->", 0, {}},
    /* 10 */ {kFnCharacter, 8, "<--", 0, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys3Shift[12] = {
    // page 1
    /*  0 */ {kFnLetters, 0, "ABC1", 0, {}},
    /*  1 */ {kFnLetters, 1, "DEF2", 0, {}},
    /*  2 */ {kFnLetters, 2, "GHI3", 0, {}},
    /*  3 */ {kFnLetters, 3, "JKL4", 0, {}},
    /*  4 */ {kFnLetters, 4, "MNO5", 0, {}},
    /*  5 */ {kFnLetters, 5, "PQR6", 0, {}},
    /*  6 */ {kFnLetters, 6, "STU7", 0, {}},
    /*  7 */ {kFnLetters, 7, "VWX8", 0, {}},
    /*  8 */ {kFnLetters, 8, "YZ90", 0, {}},
    /*  9 */ {kFnCharacter, 32, "-->", 0, {}},
    /* 10 */ {kFnCharacter, 8, "<--", 0, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys4[24] = {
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
    /* 10 */ {kFnBack, 0, "Cancel", 1, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 1, {}},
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
    /* 10 */ {kFnBack, 0, "NO", 1, {}},
    /* 11 */ {kFnStore, 0, "YES", 1, {}},
};

constexpr SoftKeyDef kSoftKeys5[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnSetup, 2, "Scroller\nAddress", 0, {}},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, {}},
    // page 2: the tips
    /*  0 */ {kFnNext, 0, "Next", 0, {}},
    /*  1 */ {kFnTipOption, 0, "No Tips\nAt Start", 0, {}},
    {},
    /*  3 */ {kFnSetup, 2, "External\nAddress", 0, {}},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys6[12] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    /*  5 */ {kFnStoreOption, 2048, "All If\nActive", 4, {}},
    /*  6 */ {kFnExam, 0, "Exam", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnView, 1, "View\nSolo", 0, {}},
};

constexpr SoftKeyDef kSoftKeys6Shift[12] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    /*  5 */ {kFnStoreOption, 2048, "All If\nActive", 4, {}},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys7[12] = {
    // page 1
    {},
    {},
    /*  2 */ {kFnLoops, 0, "# of\nLoops", 0, {}},
    /*  3 */ {kFnManual, 0, "Manual", 0, {}},
    /*  4 */ {kFnRewind, 0, "Rewind\nWhen Off", 0, {}},
    /*  5 */ {kFnChasePattern, 0, "Pattern", 0, {}},
    /*  6 */ {kFnView, 0, "Preview Chase", 0, {}},
    /*  7 */ {kFnStep, 1, "Insert\nStep", 0, {}},
    /*  8 */ {kFnDirection, 0, "<->", 0, {}},
    /*  9 */ {kFnMore, 0, "More...", 0, {}},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 0, {}},
};

// The advanced chase properties, behind "More...".
constexpr SoftKeyDef kSoftKeys7Alt[12] = {
    // page 1
    {},
    {},
    /*  2 */ {kFnSound, 0, "Sound", 0, {}},
    /*  3 */ {kFnRestart, 0, "Restart", 0, {}},
    {},
    {},
    {},
    {},
    {},
    /*  9 */ {kFnMore, 0, "More...", 0, {}},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys8Alt[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 64, "Store PBs\nas Snap", 0, {}},
    /*  4 */ {kFnPlaybacksOnOff, 1, "PBs\nOn", 0, {}},
    /*  5 */ {kFnPlaybacksOnOff, 0, "PBs\nOff", 0, {}},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys9[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStoreOption, 8192, "By\nFixture", 0, {}},
    /*  4 */ {kFnStoreOption, 2048, "Include\nAll", 0, {}},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnView, 1, "View\nSolo", 0, {}},
};

constexpr SoftKeyDef kSoftKeys11[12] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    /*  5 */ {kFnStoreOption, 16384, "+Base", 0, {}},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys12[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 64, "Store\nStage", 0, {}},
    /*  4 */ {kFnCopy, 1, "Exchange", 0, {}},
    /*  5 */ {kFnStoreOption, 2048, "All If\nActive", 4, {}},
    /*  6 */ {kFnExam, 0, "Exam", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnView, 1, "View\nSolo", 0, {}},
};

constexpr SoftKeyDef kSoftKeys13[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 512, "Update\nSnap/Cue", 0, {}},
    /*  4 */ {kFnPlaybacksOnOff, 0, "On", 0, {}},
    /*  5 */ {kFnDelete, 0, "Clear", 0, {}},
    {},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys16[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnBank, 9999, "Overall", 0, {}},
    {},
    /*  5 */ {kFnTime, 38, "Fade", 0, {}},
    /*  6 */ {kFnTime, 24, "Delay", 0, {}},
    /*  7 */ {kFnClearLast, 0, "Clear", 0, {}},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 0, {}},
    // page 2
    {},
    {},
    /*  2 */ {kFnParts, 0, "Parts", 0, {}},
    {},
    {},
    /*  5 */ {kFnTime, 38, "Fade", 0, {}},
    /*  6 */ {kFnTime, 24, "Delay", 0, {}},
    /*  7 */ {kFnClearLast, 0, "Clear", 0, {}},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys28[24] = {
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
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 0, {}},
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
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys29[24] = {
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
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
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
    /* 10 */ {kFnClearLast, 0, "<-", 0, {}},
    /* 11 */ {kFnBack, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys44[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnRestart, 0, "Restart", 0, {}},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys45[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnChasePattern, 1, "Norm", 0, {}},
    /*  4 */ {kFnChasePattern, 2, "Build", 0, {}},
    /*  5 */ {kFnChasePattern, 3, "Random", 0, {}},
    /*  6 */ {kFnChasePattern, 4, "Bounce", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys46[24] = {
    // page 1
    /*  0 */ {kFnLevelSoftKey, 3, "Last\nLevel", 0, {}},
    /*  1 */ {kFnReleaseAlt, 0, "Rele-\nase", 0, {}},
    /*  2 */ {kFnInclude, 1, "Exc-\nlude", 0, {}},
    /*  3 */ {kFnSelectionPattern, 0, "Every", 0, {}},
    /*  4 */ {kFnFan, 0, "Fan", 0, {}},
    /*  5 */ {kFnStoreOption, 2048, "All If\nActive", 4, {}},
    /*  6 */ {kFnHighlight, 0, "Highlight", 0, {}},
    /*  7 */ {kFnHome, 0, "Home", 0, {}},
    /*  8 */ {kFnStepUpDown, 1, "Step\nUP", 0, {}},
    /*  9 */ {kFnStepUpDown, 0, "Step\nDN", 0, {}},
    /* 10 */ {kFnRemDim, 0, "Rem.\nDim", 0, {}},
    /* 11 */ {kFnSelectionPattern, 5, "Active", 0, {}},
    // page 2
    /*  0 */ {kFnLevelSoftKey, 3, "Last\nLevel", 0, {}},
    /*  1 */ {kFnReleaseAlt, 0, "Rele-\nase", 0, {}},
    /*  2 */ {kFnInclude, 1, "Exc-\nlude", 0, {}},
    /*  3 */ {kFnSelectionPattern, 0, "Every", 0, {}},
    /*  4 */ {kFnFan, 0, "Fan", 0, {}},
    /*  5 */ {kFnStoreOption, 2048, "All If\nActive", 4, {}},
    /*  6 */ {kFnHighlight, 0, "Highlight", 0, {}},
    /*  7 */ {kFnHome, 0, "Home", 0, {}},
    /*  8 */ {kFnStepUpDown, 1, "Step\nUP", 0, {}},
    /*  9 */ {kFnStepUpDown, 0, "Step\nDN", 0, {}},
    /* 10 */ {kFnRemDim, 0, "Rem.\nDim", 0, {}},
    /* 11 */ {kFnSelectionPattern, 5, "Active", 0, {}},
};

constexpr SoftKeyDef kSoftKeys46Shift[24] = {
    // page 1
    {},
    {},
    /*  2 */ {kFnInclude, 0, "Inc-\nlude", 0, {}},
    {},
    {},
    {},
    /*  6 */ {kFnLowlight, 0, "Lowlight", 0, {}},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnActiveAll, 1, "Active\nAll", 0, {}},
    // page 2
    {},
    {},
    /*  2 */ {kFnInclude, 0, "Inc-\nlude", 0, {}},
    {},
    /*  4 */ {kFnFlip, 0, "Flip", 0, {}},
    {},
    /*  6 */ {kFnLowlight, 0, "Lowlight", 0, {}},
    /*  7 */ {kFnHome, 1, "Home\nFCB", 0, {}},
    {},
    {},
    /* 10 */ {kFnParamControl, 0, "Param\nControl", 0, {}},
    /* 11 */ {kFnActiveAll, 1, "Active\nAll", 0, {}},
};

constexpr SoftKeyDef kSoftKeys46Alt[24] = {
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
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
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
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys49[12] = {
    // page 1
    {},
    /*  1 */ {kFnStoreOption, 16384, "+Base", 0, {}},
    /*  2 */ {kFnReleaseAlt, 0, "Rele-\nase", 0, {}},
    /*  3 */ {kFnEffectOption, 4, "Wave/\nOne-On", 0, {}},
    /*  4 */ {kFnEffectOption, 1, "Generic\nCustomize", 0, {}},
    /*  5 */ {kFnFreezeEffect, 0, "Freeze\nEffect", 0, {}},
    /*  6 */ {kFnMore, 1, "More...", 0, {}},
    /*  7 */ {kFnHome, 0, "Home", 0, {}},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnPageWheels, 0, "Page\nWheels", 0, {}},
};

constexpr SoftKeyDef kSoftKeys49Shift[12] = {
    // page 1
    /*  0 */ {kFnReleaseAlt, 0, "Rele-\nase", 0, {}},
    /*  1 */ {kFnSync, 0, "Sync", 0, {}},
    /*  2 */ {kFnEffectOption, 16, "Up\nCenter\nDown", 0, {}},
    /*  3 */ {kFnEffectOption, 4, "Wave/\nOne-On", 0, {}},
    /*  4 */ {kFnEffectOption, 1, "Generic\nCustomize", 0, {}},
    /*  5 */ {kFnDirection, 8, "Invert\nSize", 0, {}},
    /*  6 */ {kFnDirection, 2, "<->", 0, {}},
    /*  7 */ {kFnEffectOrder, 0, "Normal", 0, {}},
    /*  8 */ {kFnEffectOrder, 1, "Center", 0, {}},
    /*  9 */ {kFnEffectOrder, 2, "Random", 0, {}},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnPageWheels, 0, "Page\nWheels", 0, {}},
};

constexpr SoftKeyDef kSoftKeys52[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnGroup, 1, "Last\nSelection", 0, {}},
    {},
    {},
    /*  6 */ {kFnHighlight, 0, "Highlight", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys52Shift[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnGroup, 1, "Last\nSelection", 0, {}},
    /*  4 */ {kFnGroup, 2, "Select\nEditor", 0, {}},
    {},
    /*  6 */ {kFnLowlight, 0, "Lowlight", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys53[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnPlaybackGroup, 1, "Hold\nAll", 0, {}},
    /*  4 */ {kFnPlaybackGroup, 2, "Go\nAll", 0, {}},
    /*  5 */ {kFnPlaybackGroup, 32, "Hold All\nEffects", 0, {}},
    /*  6 */ {kFnPlaybackGroup, 64, "Resume All\nEffects", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnPlaybackGroup, 0, "All", 0, {}},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys56[36] = {
    // page 1
    {},
    {},
    {},
    {},
    /*  4 */ {kFnPlaybackAsXfader, 0, "PlayBack\nAs XFader", 0, {}},
    /*  5 */ {kFnSound, 0, "Sound", 0, {}},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnEditObject, 0, "Edit\nScene", 0, {}},
    /* 11 */ {kFnBack, 0, "O.K.", 0, {}},
    // page 2
    {},
    {},
    /*  2 */ {kFnSound, 0, "Sound", 0, {}},
    /*  3 */ {kFnRestart, 0, "Restart", 0, {}},
    {},
    /*  5 */ {kFnChasePattern, 0, "Pattern", 0, {}},
    /*  6 */ {kFnManual, 0, "Manual", 0, {}},
    /*  7 */ {kFnRewind, 0, "Rewind", 0, {}},
    /*  8 */ {kFnDirection, 0, "<->", 0, {}},
    /*  9 */ {kFnLoops, 0, "# of\nLoops", 0, {}},
    /* 10 */ {kFnEditObject, 0, "Edit\nChase", 0, {}},
    /* 11 */ {kFnBack, 0, "O.K.", 0, {}},
    // page 3
    {},
    {},
    {},
    {},
    /*  4 */ {kFnPlaybackAsXfader, 0, "PlayBack\nAs Xfader", 0, {}},
    /*  5 */ {kFnSound, 0, "Sound", 0, {}},
    {},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys57[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnRenumber, 0, "Renumber", 0, {}},
    /*  4 */ {kFnLinkLoop, 4, "Clear\nLink", 0, {}},
    /*  5 */ {kFnLinkLoop, 1, "Link", 0, {}},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnStore, 64, "Store\nStage", 0, {}},
    /*  4 */ {kFnLinkLoop, 3, "Loop", 0, {}},
    /*  5 */ {kFnCueLink, 1, "Link", 0, {}},
    /*  6 */ {kFnExam, 0, "Exam", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnView, 1, "View\nSolo", 0, {}},
};

constexpr SoftKeyDef kSoftKeys58[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 64, "Store\nStage", 0, {}},
    /*  4 */ {kFnLinkLoop, 3, "Loop", 0, {}},
    /*  5 */ {kFnCueLink, 1, "Link", 0, {}},
    /*  6 */ {kFnExam, 0, "Exam", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnView, 1, "View\nSolo", 0, {}},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnRenumber, 0, "Renumber", 0, {}},
    /*  4 */ {kFnLinkLoop, 4, "Clear\nLoop", 0, {}},
    /*  5 */ {kFnCueLink, 2, "Clear\nLink", 0, {}},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnView, 0, "View", 0, {}},
};

constexpr SoftKeyDef kSoftKeys58Shift[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnRenumber, 0, "Renumber", 0, {}},
    /*  4 */ {kFnLinkLoop, 4, "Clear\nLoop", 0, {}},
    /*  5 */ {kFnCueLink, 2, "Clear\nLink", 0, {}},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnView, 0, "View", 0, {}},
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
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys61[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnRenumber, 0, "Renumber", 0, {}},
    /*  4 */ {kFnLinkLoop, 4, "Clear\nLink", 0, {}},
    /*  5 */ {kFnLinkLoop, 1, "Link", 0, {}},
    /*  6 */ {kFnExam, 0, "Exam", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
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
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys63[24] = {
    // page 1
    {},
    /*  1 */ {kFnTime, 64, "SMPTE", 0, {}},
    /*  2 */ {kFnTime, 32, "Follow", 0, {}},
    /*  3 */ {kFnTime, 10, "In", 0, {}},
    /*  4 */ {kFnTime, 20, "Out", 0, {}},
    /*  5 */ {kFnTime, 38, "Fade", 0, {}},
    /*  6 */ {kFnTime, 24, "Delay", 0, {}},
    /*  7 */ {kFnTime, 1, "Clear", 0, {}},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 0, {}},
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
    /* 11 */ {kFnBack, 1, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys64[24] = {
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
    /* 11 */ {kFnBack, 1, "O.K.", 0, {}},
    // page 2
    /*  0 */ {kFnLetters, 0, "abc1", 0, {}},
    /*  1 */ {kFnLetters, 1, "def2", 0, {}},
    /*  2 */ {kFnLetters, 2, "ghi3", 0, {}},
    /*  3 */ {kFnLetters, 3, "jkl4", 0, {}},
    /*  4 */ {kFnLetters, 4, "mno5", 0, {}},
    /*  5 */ {kFnLetters, 5, "pqr6", 0, {}},
    /*  6 */ {kFnLetters, 6, "stu7", 0, {}},
    /*  7 */ {kFnLetters, 7, "vwx8", 0, {}},
    /*  8 */ {kFnLetters, 8, "yz90", 0, {}},
    /*  9 */ {kFnCharacter, 32, "-->", 0, {}},
    /* 10 */ {kFnCharacter, 8, "<--", 0, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys68Shift[24] = {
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
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnParkCommand, 1, "UnPark\nAll", 0, {}},
    /*  4 */ {kFnParkCommand, 3, "UnPark", 0, {}},
    /*  5 */ {kFnParkCommand, 2, "Park", 0, {}},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnParkOk, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys70[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnCueLink, 2, "Clear\nLink", 0, {}},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 0, {}},
    // page 2
    {},
    {},
    {},
    {},
    /*  4 */ {kFnLinkLoop, 4, "Clear\nLink", 0, {}},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys71[24] = {
    // page 1
    {},
    {},
    {},
    {},
    /*  4 */ {kFnLinkLoop, 4, "Clear\nLink", 0, {}},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 0, {}},
    // page 2
    {},
    {},
    {},
    {},
    /*  4 */ {kFnLinkLoop, 5, "Clear\nTriger", 0, {}},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys72[24] = {
    // page 1
    {},
    {},
    {},
    {},
    /*  4 */ {kFnLinkLoop, 5, "Clear\nTriger", 0, {}},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 0, {}},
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
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys74[24] = {
    // page 1
    /*  0 */ {kFnParkCommand, 1, "UnPark\nAll", 0, {}},
    /*  1 */ {kFnParkCommand, 3, "UnPark", 0, {}},
    /*  2 */ {kFnParkCommand, 2, "Park", 0, {}},
    /*  3 */ {kFnParkDimmer, 0, "Park\nDimmer", 0, {}},
    /*  4 */ {kFnNextPort, 0, "Next\nPort", 0, {}},
    {},
    /*  6 */ {kFnTest, 0, "Test", 0, {}},
    /*  7 */ {kFnScene, 0, "Scene", 0, {}},
    /*  8 */ {kFnLevelSoftKey, 2, "Full", 0, {}},
    /*  9 */ {kFnLevelSoftKey, 0, "Zero", 0, {}},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnParkOk, 0, "O.K.", 0, {}},
    // page 2
    /*  0 */ {kFnFanDirection, 1, "<-", 0, {}},
    /*  1 */ {kFnFanDirection, 2, "->", 0, {}},
    /*  2 */ {kFnFanDirection, 4, "->->", 0, {}},
    /*  3 */ {kFnFanDirection, 3, "Mirror\n<-->", 0, {}},
    /*  4 */ {kFnFanDirection, 0, "Negative", 0, {}},
    /*  5 */ {kFnFanMode, 0, "Fan Mode", 0, {}},
    {},
    /*  7 */ {kFnLevelSoftKey, 2, "Full", 0, {}},
    /*  8 */ {kFnLevelSoftKey, 1, "On", 0, {}},
    /*  9 */ {kFnLevelSoftKey, 0, "Zero", 0, {}},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnBack, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys78[24] = {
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
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 0, {}},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnLinkLoop, 4, "Clear\nLoop", 0, {}},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys79[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnLinkLoop, 4, "Clear\nLoop", 0, {}},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 0, {}},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnCueLink, 2, "Clear\nLink", 0, {}},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys80[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnParkCommand, 1, "UnPark\nAll", 0, {}},
    /*  4 */ {kFnParkCommand, 3, "UnPark", 0, {}},
    /*  5 */ {kFnParkCommand, 2, "Park", 0, {}},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnParkOk, 0, "O.K.", 0, {}},
    // page 2
    /*  0 */ {kFnParkCommand, 1, "UnPark\nAll", 0, {}},
    /*  1 */ {kFnParkCommand, 3, "UnPark", 0, {}},
    /*  2 */ {kFnParkCommand, 2, "Park", 0, {}},
    /*  3 */ {kFnParkDimmer, 0, "Park\nDimmer", 0, {}},
    /*  4 */ {kFnNextPort, 0, "Next\nPort", 0, {}},
    {},
    /*  6 */ {kFnTest, 0, "Test", 0, {}},
    /*  7 */ {kFnScene, 0, "Scene", 0, {}},
    /*  8 */ {kFnLevelSoftKey, 2, "Full", 0, {}},
    /*  9 */ {kFnLevelSoftKey, 0, "Zero", 0, {}},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnParkOk, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys81[24] = {
    // page 1
    /*  0 */ {kFnFanDirection, 1, "<-", 0, {}},
    /*  1 */ {kFnFanDirection, 2, "->", 0, {}},
    /*  2 */ {kFnFanDirection, 4, "->->", 0, {}},
    /*  3 */ {kFnFanDirection, 3, "Mirror\n<-->", 0, {}},
    /*  4 */ {kFnFanDirection, 0, "Negative", 0, {}},
    /*  5 */ {kFnFanMode, 0, "Fan Mode", 0, {}},
    {},
    /*  7 */ {kFnLevelSoftKey, 2, "Full", 0, {}},
    /*  8 */ {kFnLevelSoftKey, 1, "On", 0, {}},
    /*  9 */ {kFnLevelSoftKey, 0, "Zero", 0, {}},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnBack, 0, "O.K.", 0, {}},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnStore, 64, "Store\nStage", 0, {}},
    /*  4 */ {kFnCopy, 1, "Exchange", 0, {}},
    /*  5 */ {kFnStoreOption, 2048, "All If\nActive", 4, {}},
    /*  6 */ {kFnExam, 0, "Exam", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnView, 1, "View\nSolo", 0, {}},
};

constexpr SoftKeyDef kSoftKeys83[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnLockLibraries, 0, "Lock\nLibraries", 0, {}},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
    // page 2
    {},
    {},
    /*  2 */ {kFnLoops, 0, "# of\nLoops", 0, {}},
    /*  3 */ {kFnManual, 0, "Manual", 0, {}},
    /*  4 */ {kFnRewind, 0, "Rewind\nWhen Off", 0, {}},
    /*  5 */ {kFnChasePattern, 0, "Pattern", 0, {}},
    /*  6 */ {kFnView, 0, "Preview Chase", 0, {}},
    /*  7 */ {kFnStep, 1, "Insert\nStep", 0, {}},
    /*  8 */ {kFnDirection, 0, "<->", 0, {}},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys86[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStoreOption, 4096, "Include\nFaders", 0, {}},
    /*  4 */ {kFnStoreOption, 64, "Include\nAll Stage", 0, {}},
    /*  5 */ {kFnStoreOption, 2048, "All If\nActive", 4, {}},
    /*  6 */ {kFnStoreOption, 32768, "Update\nSource", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnView, 1, "View\nSolo", 0, {}},
    // page 2
    {},
    {},
    {},
    {},
    {},
    {},
    /*  6 */ {kFnGroup, 2, "Select\nEditor", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys90Shift[24] = {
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
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
    // page 2
    {},
    {},
    {},
    {},
    {},
    /*  5 */ {kFnStoreOption, 2048, "All If\nActive", 4, {}},
    /*  6 */ {kFnExam, 0, "Exam", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnView, 1, "View\nSolo", 0, {}},
};

constexpr SoftKeyDef kSoftKeys92[24] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    {},
    /*  6 */ {kFnGroup, 2, "Select\nEditor", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnStoreOption, 8192, "By\nFixture", 0, {}},
    /*  4 */ {kFnStoreOption, 2048, "Include\nAll", 0, {}},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys93[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStoreOption, 8192, "By\nFixture", 0, {}},
    /*  4 */ {kFnStoreOption, 2048, "Include\nAll", 0, {}},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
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
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys99[24] = {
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
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnStoreOption, 4096, "Include\nFaders", 0, {}},
    /*  4 */ {kFnStoreOption, 64, "Include\nAll Stage", 0, {}},
    /*  5 */ {kFnStoreOption, 2048, "All If\nActive", 4, {}},
    /*  6 */ {kFnStoreOption, 32768, "Update\nSource", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnView, 1, "View\nSolo", 0, {}},
};

constexpr SoftKeyDef kSoftKeys112[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnNextPort, 0, "Next\nPort", 0, {}},
    /*  4 */ {kFnExternal, 1, "Scroller", 0, {}},
    /*  5 */ {kFnDelete, 0, "Clear", 0, {}},
    /*  6 */ {kFnStore, 256, "1 to 1", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "Set", 0, {}},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnNextPort, 0, "Next\nPort", 0, {}},
    /*  4 */ {kFnExternal, 1, "Extern", 0, {}},
    /*  5 */ {kFnDelete, 0, "Clear", 0, {}},
    /*  6 */ {kFnStore, 128, "Auto", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "Set", 0, {}},
};

constexpr SoftKeyDef kSoftKeys113[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnSetup, 2, "Scroller\nAddress", 0, {}},
    {},
    /*  5 */ {kFnDelete, 0, "Clear", 0, {}},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "Set", 0, {}},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnSetup, 2, "External\nAddress", 0, {}},
    {},
    /*  5 */ {kFnDelete, 0, "Clear", 0, {}},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "Set", 0, {}},
};

constexpr SoftKeyDef kSoftKeys114[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnSelectionPattern, 1, "Odds", 0, {}},
    /*  4 */ {kFnSelectionPattern, 2, "Even", 0, {}},
    /*  5 */ {kFnSelectionPattern, 3, "Third", 0, {}},
    /*  6 */ {kFnKeypad, 78, "/", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnSelectionPattern, 5, "Active", 0, {}},
};

constexpr SoftKeyDef kSoftKeys121[12] = {
    // page 1
    /*  0 */ {kFnSetup, 1, "Patch\nBy\nFixt", 0, {}},
    /*  1 */ {kFnSetup, 3, "Create\nAnd\nPatch", 0, {}},
    {},
    /*  3 */ {kFnSetup, 4, "Load\nShow", 0, {}},
    /*  4 */ {kFnSetup, 5, "Save\nShow", 0, {}},
    /*  5 */ {kFnSetup, 6, "Delete\nShow", 0, {}},
    /*  6 */ {kFnSetup, 7, "System\nOptions", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys122[24] = {
    // page 1
    /*  0 */ {kFnSetup, 1, "Patch\nBy\nFixt", 0, {}},
    /*  1 */ {kFnSetup, 2, "Patch\nBy\nDimmer", 0, {}},
    /*  2 */ {kFnSetup, 10, "Delete\nDevice", 0, {}},
    /*  3 */ {kFnMore, 0, "Wizard", 0, {}},
    /*  4 */ {kFnDevice, 0, "Device", 0, {}},
    /*  5 */ {kFnDelete, 0, "Clear", 0, {}},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
    // page 2
    /*  0 */ {kFnSetup, 1, "Patch\nBy\nFixt", 0, {}},
    /*  1 */ {kFnSetup, 2, "Patch\nBy\nDimmer", 0, {}},
    /*  2 */ {kFnSetup, 10, "Delete\nDevice", 0, {}},
    /*  3 */ {kFnMore, 0, "Wizard", 0, {}},
    /*  4 */ {kFnDevice, 0, "Device", 0, {}},
    /*  5 */ {kFnDelete, 0, "Clear", 0, {}},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys122Alt[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnSaveAsDefault, 0, "Save As\nDefault", 0, {}},
    /*  4 */ {kFnMore, 0, "More...", 0, {}},
    /*  5 */ {kFnDevice, 0, "Device", 0, {}},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "Store", 0, {}},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnSaveAsDefault, 0, "Save As\nDefault", 0, {}},
    /*  4 */ {kFnMore, 0, "More...", 0, {}},
    /*  5 */ {kFnDevice, 0, "Device", 0, {}},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "Store", 0, {}},
};

constexpr SoftKeyDef kSoftKeys123[12] = {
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
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "Set", 0, {}},
};

constexpr SoftKeyDef kSoftKeys124[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnFloppyDrive, 0, "Floppy\nDrive", 0, {}},
    /*  4 */ {kFnLoadDefaults, 10, "From Disk", 0, {}},
    /*  5 */ {kFnDelete, 0, "Delete", 0, {}},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "Set", 0, {}},
};

constexpr SoftKeyDef kSoftKeys124Alt[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnFloppyDrive, 0, "Floppy\nDrive", 0, {}},
    /*  4 */ {kFnLoadDefaults, 10, "From Disk", 0, {}},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "Store", 0, {}},
};

constexpr SoftKeyDef kSoftKeys125[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnSetup, 2, "Scroller\nAddress", 0, {}},
    /*  4 */ {kFnExternal, 1, "Scroller", 0, {}},
    /*  5 */ {kFnDelete, 0, "Clear", 0, {}},
    /*  6 */ {kFnNextPort, 0, "Next\nPort", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "Set", 0, {}},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnSetup, 2, "External\nAddress", 0, {}},
    /*  4 */ {kFnExternal, 1, "Extern", 0, {}},
    /*  5 */ {kFnDelete, 0, "Clear", 0, {}},
    /*  6 */ {kFnNextPort, 0, "Next\nPort", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "Set", 0, {}},
};

constexpr SoftKeyDef kSoftKeys126[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnNextPort, 0, "Next\nPort", 0, {}},
    {},
    /*  5 */ {kFnDelete, 0, "Clear", 0, {}},
    /*  6 */ {kFnStore, 256, "1 to 1", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "Set", 0, {}},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnNextPort, 0, "Next\nPort", 0, {}},
    {},
    /*  5 */ {kFnDelete, 0, "Clear", 0, {}},
    /*  6 */ {kFnStore, 256, "1 to 1", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "Set", 0, {}},
};

constexpr SoftKeyDef kSoftKeys127[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnFloppyDrive, 0, "Floppy\nDrive", 0, {}},
    /*  4 */ {kFnPartialLoad, 4, "Partial\nLoad", 0, {}},
    /*  5 */ {kFnStore, 13, "Merge", 0, {}},
    /*  6 */ {kFnUsittImport, 0, "Import\nASCII", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 1, "Load", 0, {}},
};

constexpr SoftKeyDef kSoftKeys128[12] = {
    // page 1
    /*  0 */ {kFnStore, 0, "Load\nPatch", 0, {}},
    /*  1 */ {kFnStore, 2, "Scenes", 0, {}},
    /*  2 */ {kFnStore, 3, "Chasers", 0, {}},
    /*  3 */ {kFnStore, 4, "Patch +\nLibreries", 0, {}},
    /*  4 */ {kFnStore, 8, "Effects", 0, {}},
    /*  5 */ {kFnStore, 9, "Groups", 0, {}},
    /*  6 */ {kFnStore, 14, "Qlist", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys129[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnFloppyDrive, 0, "Floppy\nDrive", 0, {}},
    /*  4 */ {kFnAutoSave, 0, "USITT\nASCII", 0, {}},
    /*  5 */ {kFnUsittImport, 0, "Import\nASCII", 0, {}},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 1, "Save", 0, {}},
};

constexpr SoftKeyDef kSoftKeys130[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnFloppyDrive, 0, "Floppy\nDrive", 0, {}},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 1, "Delete", 0, {}},
};

constexpr SoftKeyDef kSoftKeys131[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnFloppyDrive, 0, "Floppy\nDrive", 0, {}},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "Set", 0, {}},
};

constexpr SoftKeyDef kSoftKeys131Alt[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnFloppyDrive, 0, "Floppy\nDrive", 0, {}},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "Store", 0, {}},
};

constexpr SoftKeyDef kSoftKeys133[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnXyPatch, 0, "XYptch", 0, {}},
    /*  4 */ {kFnDimmerProperties, 0, "Dimmers\nProperties", 0, {}},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys134[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnXyPatch, 1, "-X", 0, {}},
    /*  4 */ {kFnXyPatch, 2, "-Y", 0, {}},
    /*  5 */ {kFnXyPatch, 4, "X<->Y", 0, {}},
    /*  6 */ {kFnXyPatch, 0, "Norm", 0, {}},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys135[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnGrandMaster, 2, "GM on", 0, {}},
    /*  4 */ {kFnGrandMaster, 1, "GM off", 0, {}},
    /*  5 */ {kFnCurve, 0, "Curve", 0, {}},
    /*  6 */ {kFnNextPort, 0, "Next\nPort", 0, {}},
    /*  7 */ {kFnDelete, 0, "Clear", 0, {}},
    {},
    {},
    /* 10 */ {kFnStore, 0, "Set", 0, {}},
    /* 11 */ {kFnBack, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys136[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnCurve, 0, "Default", 0, {}},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys137[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnOption, 11, "Defaults", 0, {}},
    /*  4 */ {kFnOption, 12, "Behavior", 0, {}},
    /*  5 */ {kFnOption, 16, "Tools", 0, {}},
    /*  6 */ {kFnOption, 17, "I/O", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys138[12] = {
    // page 1
    /*  0 */ {kFnOption, 4, "PB Jump\n Off Zero", 0, {}},
    /*  1 */ {kFnOption, 10, "Maintn\nLast\nLevel", 0, {}},
    /*  2 */ {kFnOption, 21, "Playback\nStomp", 0, {}},
    /*  3 */ {kFnOption, 25, "Object\nInfo", 0, {}},
    /*  4 */ {kFnOption, 27, "Paging\nOn Faders", 0, {}},
    /*  5 */ {kFnOption, 29, "Faders\nAs\nEditor", 0, {}},
    /*  6 */ {kFnOption, 36, "Snap:\nMerge\nWait", 0, {}},
    /*  7 */ {kFnOption, 37, "Flash\nOn\nPB's", 0, {}},
    /*  8 */ {kFnOption, 39, "Clear\nEditor", 0, {}},
    /*  9 */ {kFnOption, 44, "Crossfader\nAs LTP", 0, {}},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnTipOption, 0, "No Tips\nAt Start", 0, {}},
};

constexpr SoftKeyDef kSoftKeys139[12] = {
    // page 1
    /*  0 */ {kFnOption, 1, "System\nTime", 0, {}},
    /*  1 */ {kFnOption, 2, "Object\nTime", 0, {}},
    /*  2 */ {kFnOption, 3, "Spot Home\nValues", 0, {}},
    /*  3 */ {kFnOption, 7, "Dimmer\nCurve", 0, {}},
    /*  4 */ {kFnOption, 8, "Chase\nPattern", 0, {}},
    /*  5 */ {kFnOption, 40, "Set\nClock", 0, {}},
    /*  6 */ {kFnOption, 43, "Store\nOpti-\nons", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys140[12] = {
    // page 1
    /*  0 */ {kFnScript, 1, "Run\nScript", 0, {}},
    /*  1 */ {kFnScript, 2, "Write\nScript", 0, {}},
    /*  2 */ {kFnScript, 3, "Delete\nScript", 0, {}},
    /*  3 */ {kFnOption, 6, "Clear\nSystem", 0, {}},
    /*  4 */ {kFnOption, 26, "Config\nUsers", 0, {}},
    /*  5 */ {kFnOption, 40, "Set\nClock", 0, {}},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys141[12] = {
    // page 1
    /*  0 */ {kFnOption, 9, "Remote\nControl", 0, {}},
    /*  1 */ {kFnOption, 34, "Master", 0, {}},
    /*  2 */ {kFnOption, 35, "Slave", 0, {}},
    /*  3 */ {kFnOption, 15, "Ethernet", 0, {}},
    /*  4 */ {kFnMidi, 24, "MIDI", 0, {}},
    /*  5 */ {kFnSoundToLight, 0, "Sound to\nLight", 0, {}},
    /*  6 */ {kFnSmpte, 0, "SMPTE", 0, {}},
    /*  7 */ {kFnUpload, 11, "Upload Files", 0, {}},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys142[12] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
    /*  5 */ {kFnDelete, 0, "Clear", 0, {}},
    {},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys143[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnChasePattern, 1, "Norm", 0, {}},
    /*  4 */ {kFnChasePattern, 2, "Build", 0, {}},
    /*  5 */ {kFnChasePattern, 3, "Random", 0, {}},
    /*  6 */ {kFnChasePattern, 4, "Bounce", 0, {}},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys144[12] = {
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
    /* 11 */ {kFnBack, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys146[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnOption, 30, "Cue", 0, {}},
    /*  4 */ {kFnOption, 31, "Scene", 0, {}},
    /*  5 */ {kFnOption, 32, "Chase", 0, {}},
    /*  6 */ {kFnOption, 33, "Chase\nStep", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys146Alt[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnOption, 30, "Cue", 0, {}},
    /*  4 */ {kFnOption, 31, "Scene", 0, {}},
    /*  5 */ {kFnOption, 32, "Chase", 0, {}},
    /*  6 */ {kFnOption, 33, "Chase\nStep", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "Set", 0, {}},
};

constexpr SoftKeyDef kSoftKeys147[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnSoundToLight, 0, "Enable", 0, {}},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys148[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnNext, 0, "Next", 0, {}},
    /*  4 */ {kFnEnableVc, 0, "Enable\nVC", 0, {}},
    /*  5 */ {kFnEnableArtNet, 0, "Enable\nArt-Net", 0, {}},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnStore, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys149[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnNext, 0, "Next", 0, {}},
    {},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys150[24] = {
    // page 1
    /*  0 */ {kFnDefaultStoreOption, 0, "\nF", 0, {}},
    /*  1 */ {kFnDefaultStoreOption, 1, "\nC", 0, {}},
    /*  2 */ {kFnDefaultStoreOption, 2, "\nB", 0, {}},
    /*  3 */ {kFnOption, 4096, "Include\nFaders", 0, {}},
    /*  4 */ {kFnOption, 64, "Include\nAll Stage", 0, {}},
    /*  5 */ {kFnOption, 2048, "All If\nActive", 4, {}},
    /*  6 */ {kFnOption, 32768, "Update\nSource", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
    // page 2
    /*  0 */ {kFnDefaultStoreOption, 0, "\nF", 0, {}},
    /*  1 */ {kFnDefaultStoreOption, 1, "\nC", 0, {}},
    /*  2 */ {kFnDefaultStoreOption, 2, "\nB", 0, {}},
    /*  3 */ {kFnOption, 4096, "Include\nFaders", 0, {}},
    /*  4 */ {kFnOption, 64, "Include\nAll Stage", 0, {}},
    /*  5 */ {kFnOption, 2048, "All If\nActive", 4, {}},
    /*  6 */ {kFnOption, 32768, "Update\nSource", 0, {}},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys151[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnDefaultStoreOption, 8192, "By\nFixture", 0, {}},
    /*  4 */ {kFnDefaultStoreOption, 2048, "Include\nAll", 0, {}},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
    // page 2
    {},
    {},
    {},
    /*  3 */ {kFnDefaultStoreOption, 8192, "By\nFixture", 0, {}},
    /*  4 */ {kFnDefaultStoreOption, 2048, "Include\nAll", 0, {}},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys152[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnClearMemory, 0, "Objects\nOnly", 0, {}},
    /*  4 */ {kFnClearMemory, 1, "All\nData", 0, {}},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys153[12] = {
    // page 1
    /*  0 */ {kFnSmpte, 1, "Enable", 0, {}},
    /*  1 */ {kFnSmpte, 2, "Start\nClock", 0, {}},
    /*  2 */ {kFnSmpte, 3, "Stop\nClock", 0, {}},
    /*  3 */ {kFnSmpte, 5, "Restart\nClock", 0, {}},
    /*  4 */ {kFnTeachSmpte, 4, "Teach\nSMPTE", 0, {}},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys154[12] = {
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

constexpr SoftKeyDef kSoftKeys155[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnLoadDefaults, 0, "Load\nDefaults", 0, {}},
    /*  4 */ {kFnMidi, 0, "Enable\nMidi", 0, {}},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    {},
};

constexpr SoftKeyDef kSoftKeys156[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnUsers, 1, "Change\nUser", 0, {}},
    /*  4 */ {kFnUsers, 2, "Define\nPassWord", 0, {}},
    /*  5 */ {kFnOption, 26, "Enable\nPassWord", 0, {}},
    {},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys157[12] = {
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
    /* 10 */ {kFnClearLast, 0, "<-", 0, {}},
    /* 11 */ {kFnBack, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys158[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 0, "Store\nUser", 0, {}},
    /*  4 */ {kFnNext, 0, "Next\nUser", 0, {}},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnClearLast, 0, "<-", 0, {}},
    /* 11 */ {kFnBack, 0, "O.K.", 0, {}},
};

constexpr SoftKeyDef kSoftKeys159[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnUploadDevices, 12, "Devices", 0, {}},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnUpload, 0, "Upload", 0, {}},
};

constexpr SoftKeyDef kSoftKeys160[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnUploadShows, 11, "Shows", 0, {}},
    {},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, {}},
    /* 11 */ {kFnUpload, 0, "Upload", 0, {}},
};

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

constexpr WheelLabelDef kWheels1[5] = {
    // page 1
    {kWheelRate, 0, "Rate", 0},
    {kWheelRate, 2, "Effect", 0},
    {kWheelRate, 1, "%\nFade", 0},
    {},
    {},
};

constexpr WheelLabelDef kWheels2[5] = {
    // page 1
    {kWheelSubmaster, 0, "SubM", 0},
    {kWheelNone, 0, "", 4},
    {kWheelNone, 0, "", 4},
    {},
    {},
};

constexpr WheelLabelDef kWheels3[5] = {
    // page 1
    {kWheelCursor, 0, "<-->", 0},
    {kWheelNone, 0, "", 4},
    {kWheelScroll, 1, "Scroll", 0},
    {},
    {},
};

constexpr WheelLabelDef kWheels5[10] = {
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

constexpr WheelLabelDef kWheels16[10] = {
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

constexpr WheelLabelDef kWheels17[5] = {
    // page 1
    {kWheelTime, 0, "Time", 0},
    {kWheelRate, 0, "Rate", 0},
    {kWheelRate, 1, "%\nFade", 0},
    {},
    {},
};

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

constexpr WheelLabelDef kWheels49[5] = {
    // page 1
    {kWheelEffectValue, 2, "Time", 0},
    {kWheelEffectValue, 8, "Size", 0},
    {kWheelParameter, 0, "Base", 0},
    {kWheelParameter, 0, "", 0},
    {kWheelParameter, 0, "", 0},
};

constexpr WheelLabelDef kWheels49Alt[5] = {
    // page 1
    {kWheelEffectValue, 4, "Offset", 0},
    {kWheelFixtureCount, 0, "# of\nFixt.", 0},
    {kWheelEffectValue, 128, "# of\nLoops", 0},
    {kWheelParameter, 0, "", 0},
    {kWheelParameter, 0, "", 0},
};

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

constexpr WheelLabelDef kWheels63[10] = {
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

constexpr WheelLabelDef kWheels63Shift[10] = {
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

constexpr WheelLabelDef kWheels74[10] = {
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

constexpr WheelLabelDef kWheels79[10] = {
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

constexpr WheelLabelDef kWheels112[10] = {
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

constexpr WheelLabelDef kWheels122Alt[10] = {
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

constexpr WheelLabelDef kWheels123[5] = {
    // page 1
    {kWheelNumber, 1, "X1", 0},
    {kWheelNumber, 10, "X10", 0},
    {kWheelNumber, 100, "X100", 0},
    {},
    {},
};

constexpr WheelLabelDef kWheels133[5] = {
    // page 1
    {kWheelNone, 0, "", 4},
    {kWheelScroll, 8, "Scroll\nFixture", 0},
    {kWheelPage, 1, "Page", 4},
    {},
    {},
};

constexpr WheelLabelDef kWheels135[5] = {
    // page 1
    {kWheelProportionalPatch, 0, "Prop.\nPatch", 0},
    {kWheelScroll, 7, "Scroll\nDMX", 0},
    {kWheelPage, 1, "Page", 4},
    {},
    {},
};

constexpr WheelLabelDef kWheels137[5] = {
    // page 1
    {kWheelSetupOption, 0, "", 0},
    {kWheelNone, 0, "", 4},
    {kWheelNone, 0, "", 4},
    {},
    {},
};

constexpr WheelLabelDef kWheels138[5] = {
    // page 1
    {},
    {},
    {},
    {},
    {},
};

constexpr WheelLabelDef kWheels147[5] = {
    // page 1
    {kWheelUnitValue, 0, "F", 0},
    {kWheelUnitValue, 1, "Q", 0},
    {kWheelUnitValue, 2, "T", 0},
    {},
    {},
};

constexpr WheelLabelDef kWheels148[5] = {
    // page 1
    {kWheelEthernet, 1, "X1", 0},
    {kWheelEthernet, 10, "X10", 0},
    {kWheelNone, 0, "", 4},
    {},
    {},
};

constexpr WheelLabelDef kWheels149[5] = {
    // page 1
    {kWheelClock, 3, "Hour", 0},
    {kWheelClock, 2, "Min", 0},
    {kWheelNone, 0, "", 4},
    {},
    {},
};

constexpr WheelLabelDef kWheels153[5] = {
    // page 1
    {kWheelNone, 0, "", 4},
    {kWheelNone, 0, "", 4},
    {kWheelNone, 0, "Frames", 0},
    {},
    {},
};

constexpr WheelLabelDef kWheels155[5] = {
    // page 1
    {kWheelUnitValue, 3, "Chan", 0},
    {kWheelUnitValue, 4, "Offset", 0},
    {kWheelUnitValue, 5, "", 0},
    {},
    {},
};

struct ScreenRow {
  screen::Id id;
  ModeRecord record;
};

constexpr ScreenRow kScreenRows[] = {
    // 0 Main (live) screen
    {screen::kMain, {kModePlayback | kModeLiveRefresh | kModeObjectCells,
     HandlerOf<&CConsoleContext::OnMainScreenKey>, 1, 0, 2, 2, 0,
     {kSoftKeys0, kSoftKeys0Shift, kSoftKeys0, kSoftKeys0Shift},
     {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 1 Rate
    {screen::kRate, {kModePlayback | kModeLiveRefresh | kModeObjectCells, HandlerOf<&CChases::OnRateScreenKey>, 1, 22, 6, 1, 0,
     {kSoftKeys1, kSoftKeys1, kSoftKeys1, kSoftKeys1},
     {kWheels1, kWheels1, kWheels1, kWheels1}}},
    // 2 Submaster
    {screen::kSubmaster, {kModePlayback | kModeLiveRefresh | kModeObjectCells, HandlerOf<&CChases::OnSubmasterScreenKey>, 1, 23, 7, 1, 0,
     {kSoftKeys2, kSoftKeys2, kSoftKeys2, kSoftKeys2},
     {kWheels2, kWheels2, kWheels2, kWheels2}}},
    // 3 Text entry
    {screen::kTextEntry, {kModeObjectCells, HandlerOf<&CConsoleContext::OnTextEntryScreenKey>, 5, 5, 20, 1, 1,
     {kSoftKeys3, kSoftKeys3Shift, kSoftKeys3, kSoftKeys3Shift},
     {kWheels3, kWheels3, kWheels3, kWheels3}}},
    // 4 Question (Cancel/O.K., NO/YES)
    {screen::kQuestion, {kModeObjectCells, HandlerOf<&CConsoleContext::OnQuestionScreenKey>, 0, 0, 21, 2, 1,
     {kSoftKeys4, kSoftKeys4, kSoftKeys4, kSoftKeys4},
     {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 5 Notice and tip pages
    {screen::kNotice, {kModeObjectCells, HandlerOf<&CConsoleContext::OnNoticeScreenKey>, 0, 0, 21, 2, 0,
     {kSoftKeys5, kSoftKeys5, kSoftKeys5, kSoftKeys5},
     {kWheels5, kWheels5, kWheels5, kWheels5}}},
    // 6 Scene
    {screen::kScene, {kModeObjectCells, HandlerOf<&CObjects::OnSceneScreenKey>, 1, 0, 12, 1, 2,
     {kSoftKeys6, kSoftKeys6Shift, kSoftKeys6, kSoftKeys6Shift},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 7 Chase
    {screen::kChase, {kModeObjectCells, HandlerOf<&CChases::OnChaseScreenKey>, 1, 0, 13, 1, 2,
     {kSoftKeys7, kSoftKeys7, kSoftKeys7Alt, kSoftKeys7Alt},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 8 Snap
    {screen::kSnap, {kModeObjectCells, HandlerOf<&CCues::OnSnapScreenKey>, 1, 0, 14, 1, 0,
     {kSoftKeys0, kSoftKeys0, kSoftKeys8Alt, kSoftKeys8Alt},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 9 Library
    {screen::kLibrary, {kModeObjectCells, HandlerOf<&CObjects::OnLibraryScreenKey>, 1, 0, 15, 1, 1,
     {kSoftKeys9, kSoftKeys93, kSoftKeys9, kSoftKeys93},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 10 Group
    {screen::kGroup, {kModeObjectCells, HandlerOf<&CObjects::OnGroupScreenKey>, 1, 0, 16, 1, 1,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 11 Effect
    {screen::kEffect, {kModeObjectCells, HandlerOf<&CObjects::OnEffectScreenKey>, 1, 0, 17, 1, 1,
     {kSoftKeys11, kSoftKeys11, kSoftKeys11, kSoftKeys11},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 12 Chase step
    {screen::kChaseStep, {kModeObjectCells, HandlerOf<&CChases::OnStepScreenKey>, 2, 0, 18, 1, 1,
     {kSoftKeys12, kSoftKeys6Shift, kSoftKeys12, kSoftKeys6Shift},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 13 Playback assignment
    {screen::kPlaybackAssignment, {kModeObjectCells, HandlerOf<&CCues::OnSnapEntryScreenKey>, 2, 0, 19, 1, 1,
     {kSoftKeys13, kSoftKeys13, kSoftKeys13, kSoftKeys13},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 14 Playback assignment: scene
    {screen::kPlaybackAssignmentScene, {kModeObjectCells, HandlerOf<&CCues::OnSnapEntryObjectScreenKey>, 3, 0, 12, 1, 1,
     {kSoftKeys13, kSoftKeys13, kSoftKeys13, kSoftKeys13},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 15 Playback assignment: chase
    {screen::kPlaybackAssignmentChase, {kModeObjectCells, HandlerOf<&CCues::OnSnapEntryObjectScreenKey>, 3, 0, 13, 1, 1,
     {kSoftKeys13, kSoftKeys13, kSoftKeys13, kSoftKeys13},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 16 Scene times
    {screen::kSceneTimes, {kModeObjectCells, HandlerOf<&CChases::OnSceneTimesScreenKey>, 5, 1, 43, 2, 1,
     {kSoftKeys16, kSoftKeys16, kSoftKeys16, kSoftKeys16},
     {kWheels16, kWheels16, kWheels16, kWheels16}}},
    // 17 Chase times
    {screen::kChaseTimes, {kModeObjectCells, HandlerOf<&CChases::OnChaseTimesScreenKey>, 5, 1, 13, 1, 1,
     {kSoftKeys28, kSoftKeys28, kSoftKeys28, kSoftKeys28},
     {kWheels17, kWheels17, kWheels17, kWheels17}}},
    // 18 Snap times
    {screen::kSnapTimes, {kModeObjectCells, HandlerOf<&CChases::OnSnapTimesScreenKey>, 5, 1, 14, 1, 1,
     {kSoftKeys28, kSoftKeys28, kSoftKeys28, kSoftKeys28},
     {kWheels16, kWheels16, kWheels16, kWheels16}}},
    // 19 Step times
    {screen::kStepTimes, {kModeObjectCells, HandlerOf<&CChases::OnStepTimesScreenKey>, 5, 1, 44, 1, 1,
     {kSoftKeys16, kSoftKeys16, kSoftKeys16, kSoftKeys16},
     {kWheels16, kWheels16, kWheels16, kWheels16}}},
    // 20 Move scene
    {screen::kMoveScene, {kModeObjectCells, HandlerOf<&CObjects::OnTargetPromptKey>, 7, 28, 12, 1, 1,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 21 Move chase
    {screen::kMoveChase, {kModeObjectCells, HandlerOf<&CObjects::OnTargetPromptKey>, 7, 28, 13, 1, 1,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 22 Move snap
    {screen::kMoveSnap, {kModeObjectCells, HandlerOf<&CObjects::OnTargetPromptKey>, 7, 28, 14, 1, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 23 Move library
    {screen::kMoveLibrary, {kModeObjectCells, HandlerOf<&CObjects::OnTargetPromptKey>, 7, 28, 15, 1, 1,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 24 Move effect
    {screen::kMoveEffect, {kModeObjectCells, HandlerOf<&CObjects::OnTargetPromptKey>, 7, 28, 17, 1, 1,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 25 Move group
    {screen::kMoveGroup, {kModeObjectCells, HandlerOf<&CObjects::OnTargetPromptKey>, 7, 28, 16, 1, 1,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 26 Move scene into step
    {screen::kMoveSceneIntoStep, {kModeObjectCells, HandlerOf<&CObjects::OnTargetPromptKey>, 7, 28, 13, 1, 1,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 27 Move step
    {screen::kMoveStep, {kModeObjectCells, HandlerOf<&CObjects::OnTargetPromptKey>, 8, 28, 18, 1, 2,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 28 Move Qlist
    {screen::kMoveQlist, {0, HandlerOf<&CCues::OnQlistMoveCopyScreenKey>, 7, 28, 38, 2, 0,
     {kSoftKeys28, kSoftKeys28, kSoftKeys28, kSoftKeys28},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 29 Move cue: target Qlist
    {screen::kMoveCueTargetQlist, {kModeObjectCells, HandlerOf<&CCues::OnCueTargetScreenKey>, 7, 28, 38, 2, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 30 Move cue: source cue
    {screen::kMoveCueSourceCue, {kModeObjectCells, HandlerOf<&CCues::OnCueSourceScreenKey>, 8, 28, 39, 2, 0,
     {kSoftKeys28, kSoftKeys28, kSoftKeys28, kSoftKeys28},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 31 Copy scene
    {screen::kCopyScene, {kModeObjectCells, HandlerOf<&CObjects::OnTargetPromptKey>, 7, 3, 12, 1, 1,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 32 Copy chase
    {screen::kCopyChase, {kModeObjectCells, HandlerOf<&CObjects::OnTargetPromptKey>, 7, 3, 13, 1, 1,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 33 Copy snap
    {screen::kCopySnap, {kModeObjectCells, HandlerOf<&CObjects::OnTargetPromptKey>, 7, 3, 14, 1, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 34 Copy library
    {screen::kCopyLibrary, {kModeObjectCells, HandlerOf<&CObjects::OnTargetPromptKey>, 7, 3, 15, 1, 1,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 35 Copy effect
    {screen::kCopyEffect, {kModeObjectCells, HandlerOf<&CObjects::OnTargetPromptKey>, 7, 3, 17, 1, 1,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 36 Copy group
    {screen::kCopyGroup, {kModeObjectCells, HandlerOf<&CObjects::OnTargetPromptKey>, 7, 3, 16, 1, 1,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 37 Copy scene into step
    {screen::kCopySceneIntoStep, {kModeObjectCells, HandlerOf<&CObjects::OnTargetPromptKey>, 7, 3, 13, 1, 1,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 38 Copy step
    {screen::kCopyStep, {kModeObjectCells, HandlerOf<&CObjects::OnTargetPromptKey>, 8, 3, 18, 1, 2,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 39 Exchange in editor
    {screen::kExchangeInEditor, {kModeLiveRefresh | kModeObjectCells, HandlerOf<&CProgrammer::OnParameterSourceScreenKey>, 7, 3, 9, 1, 1,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 40 Exchange scene
    {screen::kExchangeScene, {kModeObjectCells, HandlerOf<&CProgrammer::OnParameterSourceNumberKey>, 7, 3, 12, 1, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 41 Exchange library
    {screen::kExchangeLibrary, {kModeObjectCells, HandlerOf<&CProgrammer::OnParameterSourceNumberKey>, 7, 3, 15, 1, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 42 Exchange chase
    {screen::kExchangeChase, {kModeObjectCells, HandlerOf<&CProgrammer::OnParameterSourceNumberKey>, 7, 3, 13, 1, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 43 Exchange step
    {screen::kExchangeStep, {kModeObjectCells, HandlerOf<&CProgrammer::OnParameterSourceStepKey>, 8, 3, 18, 1, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 44 Chase loops
    {screen::kChaseLoops, {kModeObjectCells, HandlerOf<&CChases::OnChaseLoopsScreenKey>, 5, 6, 13, 1, 0,
     {kSoftKeys44, kSoftKeys44, kSoftKeys44, kSoftKeys44},
     {kWheels79, kWheels79, kWheels79, kWheels79}}},
    // 45 Chase pattern
    {screen::kChasePattern, {kModeObjectCells, HandlerOf<&CChases::OnChasePatternScreenKey>, 5, 7, 13, 1, 0,
     {kSoftKeys45, kSoftKeys45, kSoftKeys45, kSoftKeys45},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 46 Editor
    {screen::kEditor, {kModeLiveRefresh | kModeObjectCells | kModeWheelPageLabels,
     HandlerOf<&CProgrammer::OnEditorScreenKey>, 5, 2, 9, 2, 1,
     {kSoftKeys46, kSoftKeys46Shift, kSoftKeys46Alt, kSoftKeys46Alt},
     {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 47 Parameter editor
    {screen::kParameterEditor, {kModeLiveRefresh | kModeObjectCells | kModeWheelPageLabels,
     HandlerOf<&CProgrammer::OnParameterEditorKey>, 5, 2, 9, 2, 1,
     {kSoftKeys46, kSoftKeys46Shift, kSoftKeys46, kSoftKeys46Shift},
     {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 48 Library pick
    {screen::kLibraryPick, {kModeWheelPageLabels | kModeLibraryLamps, HandlerOf<&CProgrammer::OnLibraryPickKey>, 6, 2, 15, 2, 0,
     {kSoftKeys46, kSoftKeys46Shift, kSoftKeys46, kSoftKeys46Shift},
     {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 49 Effects editor
    {screen::kEffectsEditor, {kModeLiveRefresh | kModeObjectCells, HandlerOf<&CEffectsEditor::OnEffectsEditorKey>, 6, 2, 32, 1, 0,
     {kSoftKeys49, kSoftKeys49Shift, kSoftKeys49Shift, kSoftKeys49Shift},
     {kWheels49, kWheels49, kWheels49Alt, kWheels49Alt}}},
    // 50 Effect copy to parameter
    {screen::kEffectCopyToParameter, {kModeObjectCells, HandlerOf<&CEffectsEditor::OnEffectCopyScreenKey>, 6, 2, 33, 1, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheels49, kWheels49, kWheels49Alt, kWheels49Alt}}},
    // 51 Playback-edit selection
    {screen::kPlaybackEditSelection, {kModeLiveRefresh | kModeObjectCells, HandlerOf<&CProgrammer::OnPlaybackEditSelectionKey>, 5, 2, 9, 1, 1,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 52 Group select
    {screen::kGroupSelect, {kModeObjectCells, HandlerOf<&CProgrammer::OnGroupSelectKey>, 6, 2, 16, 1, 2,
     {kSoftKeys52, kSoftKeys52Shift, kSoftKeys52, kSoftKeys52Shift},
     {kWheels74, kWheels74, kWheels74, kWheels74}}},
    // 53 Playback controls
    {screen::kPlaybackControls, {kModePlayback | kModeLiveRefresh | kModeObjectCells,
     HandlerOf<&CChases::OnPlaybackControlScreenKey>, 0, 0, 1, 2, 0,
     {kSoftKeys53, kSoftKeys53, kSoftKeys53, kSoftKeys53},
     {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 54 Assign to playback
    {screen::kAssignToPlayback, {kModePlayback | kModeLiveRefresh | kModeObjectCells,
     HandlerOf<&CChases::OnAssignPlaybackScreenKey>, 1, 9, 2, 1, 0,
     {kSoftKeys0, kSoftKeys0, kSoftKeys0, kSoftKeys0},
     {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 55 Spot control
    {screen::kSpotControl, {kModeObjectCells, HandlerOf<&CChases::OnSpotControlScreenKey>, 5, 2, 31, 1, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 56 Playback properties
    {screen::kPlaybackProperties, {kModePlayback | kModeLiveRefresh | kModeObjectCells, HandlerOf<&CChases::OnPlaybackPropertiesKey>, 1, 0, 2, 3, 0,
     {kSoftKeys56, kSoftKeys56, kSoftKeys56, kSoftKeys56},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 57 Qlist (editor, renumber)
    {screen::kQlistEditor, {kModeObjectCells, HandlerOf<&CCues::OnEditorQlistScreenKey>, 1, 0, 38, 2, 0,
     {kSoftKeys57, kSoftKeys57, kSoftKeys57, kSoftKeys57},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 58 Cue (editor)
    {screen::kCueEditor, {kModeObjectCells, HandlerOf<&CCues::OnEditorCueScreenKey>, 2, 0, 39, 2, 2,
     {kSoftKeys58, kSoftKeys58Shift, kSoftKeys58, kSoftKeys58Shift},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 59 Cue scene
    {screen::kCueScene, {kModeObjectCells, HandlerOf<&CCues::OnCueObjectScreenKey>, 3, 0, 12, 2, 0,
     {kSoftKeys58, kSoftKeys58Shift, kSoftKeys58, kSoftKeys58Shift},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 60 Cue chase
    {screen::kCueChase, {kModeObjectCells, HandlerOf<&CCues::OnCueObjectScreenKey>, 3, 0, 13, 2, 0,
     {kSoftKeys58, kSoftKeys58Shift, kSoftKeys58, kSoftKeys58Shift},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 61 Qlist
    {screen::kQlist, {0, HandlerOf<&CCues::OnQlistScreenKey>, 1, 0, 38, 2, 0,
     {kSoftKeys61, kSoftKeys61, kSoftKeys61, kSoftKeys61},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 62 Cue
    {screen::kCue, {kModeObjectCells, HandlerOf<&CCues::OnCueScreenKey>, 2, 0, 39, 2, 2,
     {kSoftKeys58, kSoftKeys58Shift, kSoftKeys58, kSoftKeys58Shift},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 63 Cue times
    {screen::kCueTimes, {kModeObjectCells, HandlerOf<&CCues::OnCueTimesScreenKey>, 5, 1, 45, 2, 0,
     {kSoftKeys63, kSoftKeys63, kSoftKeys63, kSoftKeys63},
     {kWheels63, kWheels63Shift, kWheels63, kWheels63Shift}}},
    // 64 Cue snap playbacks 1-10
    {screen::kCueSnapPlaybacks, {kModeObjectCells, HandlerOf<&CCues::OnCuePlaybacksScreenKey>, 3, 0, 40, 2, 0,
     {kSoftKeys64, kSoftKeys64, kSoftKeys64, kSoftKeys64},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 65 Cue snap playback: scene
    {screen::kCueSnapPlaybackScene, {0, HandlerOf<&CCues::OnCuePlaybacksScreenKey>, 4, 0, 12, 2, 0,
     {kSoftKeys58, kSoftKeys58Shift, kSoftKeys58, kSoftKeys58Shift},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 66 Cue snap playback: chase
    {screen::kCueSnapPlaybackChase, {0, HandlerOf<&CCues::OnCuePlaybacksScreenKey>, 4, 0, 13, 2, 0,
     {kSoftKeys58, kSoftKeys58Shift, kSoftKeys58, kSoftKeys58Shift},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 67 Qlist snap playbacks 11-20
    {screen::kQlistSnapPlaybacks, {kModeObjectCells, HandlerOf<&CCues::OnQlistPlaybacksScreenKey>, 2, 0, 41, 2, 0,
     {kSoftKeys46Alt, kSoftKeys46Alt, kSoftKeys46Alt, kSoftKeys46Alt},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 68 Qlist snap playback: scene
    {screen::kQlistSnapPlaybackScene, {0, HandlerOf<&CCues::OnQlistPlaybacksScreenKey>, 3, 0, 12, 2, 0,
     {kSoftKeys46Alt, kSoftKeys68Shift, kSoftKeys46Alt, kSoftKeys68Shift},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 69 Qlist snap playback: chase
    {screen::kQlistSnapPlaybackChase, {0, HandlerOf<&CCues::OnQlistPlaybacksScreenKey>, 3, 0, 13, 2, 0,
     {kSoftKeys46Alt, kSoftKeys68Shift, kSoftKeys46Alt, kSoftKeys68Shift},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 70 Cue link
    {screen::kCueLink, {0, HandlerOf<&CCues::OnCueLinkScreenKey>, 5, 10, 46, 2, 0,
     {kSoftKeys70, kSoftKeys70, kSoftKeys70, kSoftKeys70},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 71 Qlist link
    {screen::kQlistLink, {0, HandlerOf<&CCues::OnQlistLinkScreenKey>, 5, 10, 38, 2, 0,
     {kSoftKeys71, kSoftKeys71, kSoftKeys71, kSoftKeys71},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 72 Trigger
    {screen::kTrigger, {0, HandlerOf<&CCues::OnTriggerScreenKey>, 5, 10, 38, 2, 0,
     {kSoftKeys72, kSoftKeys72, kSoftKeys72, kSoftKeys72},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 73 Snap link
    {screen::kSnapLink, {kModeObjectCells, HandlerOf<&CCues::OnSnapLinkScreenKey>, 2, 10, 14, 2, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 74 Park and test
    {screen::kParkAndTest, {kModeObjectCells, HandlerOf<&CPark::OnParkScreenKey>, 5, 2, 42, 2, 0,
     {kSoftKeys74, kSoftKeys74, kSoftKeys74, kSoftKeys74},
     {kWheels74, kWheels74, kWheels74, kWheels74}}},
    // 75 Copy Qlist
    {screen::kCopyQlist, {0, HandlerOf<&CCues::OnQlistMoveCopyScreenKey>, 7, 3, 38, 2, 0,
     {kSoftKeys28, kSoftKeys28, kSoftKeys28, kSoftKeys28},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 76 Copy cue: target Qlist
    {screen::kCopyCueTargetQlist, {kModeObjectCells, HandlerOf<&CCues::OnCueTargetScreenKey>, 7, 3, 38, 2, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 77 Copy cue: source cue
    {screen::kCopyCueSourceCue, {kModeObjectCells, HandlerOf<&CCues::OnCueSourceScreenKey>, 8, 3, 39, 2, 0,
     {kSoftKeys28, kSoftKeys28, kSoftKeys28, kSoftKeys28},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 78 Renumber cues
    {screen::kRenumberCues, {kModeObjectCells, HandlerOf<&CCues::OnCueRenumberScreenKey>, 8, 3, 39, 2, 0,
     {kSoftKeys78, kSoftKeys78, kSoftKeys78, kSoftKeys78},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 79 Cue loop
    {screen::kCueLoop, {0, HandlerOf<&CCues::OnCueLoopScreenKey>, 5, 11, 46, 2, 0,
     {kSoftKeys79, kSoftKeys79, kSoftKeys79, kSoftKeys79},
     {kWheels79, kWheels79, kWheels79, kWheels79}}},
    // 80 Park scene
    {screen::kParkScene, {0, HandlerOf<&CPark::OnParkSceneScreenKey>, 1, 0, 12, 2, 0,
     {kSoftKeys80, kSoftKeys80, kSoftKeys80, kSoftKeys80},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 81 Fan
    {screen::kFan, {kModeWheelPageLabels, HandlerOf<&CProgrammer::OnFanScreenKey>, 1, 0, 9, 2, 0,
     {kSoftKeys81, kSoftKeys81, kSoftKeys81, kSoftKeys81},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 82 Fixture-number entry
    {screen::kFixtureNumberEntry, {kModeLiveRefresh | kModeWheelPageLabels,
     HandlerOf<&CProgrammer::OnFixtureNumberEntryKey>, 5, 2, 48, 2, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 83 Library category
    {screen::kLibraryCategory, {kModeLiveRefresh | kModeWheelPageLabels,
     HandlerOf<&CObjects::OnLibraryCategoryScreenKey>, 1, 0, 15, 2, 0,
     {kSoftKeys83, kSoftKeys83, kSoftKeys83, kSoftKeys83},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 84 Scene select
    {screen::kSceneSelect, {kModeLiveRefresh, HandlerOf<&CObjects::OnSceneSelectScreenKey>, 1, 0, 12, 2, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 85 Chase select
    {screen::kChaseSelect, {kModeLiveRefresh, HandlerOf<&CObjects::OnChaseSelectScreenKey>, 1, 0, 13, 2, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 86 Store
    {screen::kStore, {kModePlayback | kModeLiveRefresh, HandlerOf<&CStore::OnStoreScreenKey>, 1, 24, 2, 2, 0,
     {kSoftKeys86, kSoftKeys86, kSoftKeys86, kSoftKeys86},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 87 Store Qlist
    {screen::kStoreQlist, {kModeLiveRefresh, HandlerOf<&CStore::OnStoreQlistScreenKey>, 1, 24, 38, 2, 0,
     {kSoftKeys86, kSoftKeys86, kSoftKeys86, kSoftKeys86},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 88 Flash and highlight
    {screen::kFlashAndHighlight, {kModePlayback | kModeLiveRefresh | kModeObjectCells | kModeWheelPageLabels,
     HandlerOf<&CProgrammer::OnFlashScreenKey>, 5, 2, 11, 2, 1,
     {kSoftKeys46, kSoftKeys46Shift, kSoftKeys46, kSoftKeys46Shift},
     {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 89 Rem. Dim
    {screen::kRemDim, {kModePlayback | kModeLiveRefresh | kModeObjectCells | kModeWheelPageLabels,
     HandlerOf<&CProgrammer::OnRemDimScreenKeys>, 5, 2, 11, 2, 1,
     {kSoftKeys46, kSoftKeys46Shift, kSoftKeys46, kSoftKeys46Shift},
     {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 90 Parameter cells
    {screen::kParameterCells, {kModeLiveRefresh | kModeObjectCells | kModeWheelPageLabels,
     HandlerOf<&CProgrammer::OnParameterCellsKey>, 5, 2, 10, 2, 3,
     {kSoftKeys46Alt, kSoftKeys90Shift, kSoftKeys46Alt, kSoftKeys90Shift},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 91 Free playback
    {screen::kFreePlayback, {kModePlayback | kModeLiveRefresh | kModeObjectCells,
     HandlerOf<&CPlaybackKeys::OnFreePlaybackScreenKey>, 1, 0, 2, 2, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 92 Store group
    {screen::kStoreGroup, {kModeLiveRefresh, HandlerOf<&CStore::OnStoreGroupScreenKey>, 1, 24, 16, 2, 0,
     {kSoftKeys92, kSoftKeys92, kSoftKeys92, kSoftKeys92},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 93 Store library
    {screen::kStoreLibrary, {kModeLiveRefresh, HandlerOf<&CStore::OnStoreLibraryScreenKey>, 1, 24, 15, 2, 0,
     {kSoftKeys93, kSoftKeys93, kSoftKeys93, kSoftKeys93},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 94 Store effect
    {screen::kStoreEffect, {kModeLiveRefresh, HandlerOf<&CStore::OnStoreEffectScreenKey>, 1, 24, 17, 2, 0,
     {kSoftKeys86, kSoftKeys86, kSoftKeys86, kSoftKeys86},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 95 Store scene
    {screen::kStoreScene, {kModeLiveRefresh, HandlerOf<&CStore::OnStoreSceneScreenKey>, 1, 24, 12, 2, 0,
     {kSoftKeys86, kSoftKeys86, kSoftKeys86, kSoftKeys86},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 96 Store cue
    {screen::kStoreCue, {kModeObjectCells, HandlerOf<&CCues::OnEditorCueScreenKey>, 2, 24, 39, 2, 2,
     {kSoftKeys86, kSoftKeys86, kSoftKeys86, kSoftKeys86},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 97 Store chase
    {screen::kStoreChase, {kModeLiveRefresh, HandlerOf<&CStore::OnStoreChaseScreenKey>, 1, 24, 13, 2, 0,
     {kSoftKeys86, kSoftKeys86, kSoftKeys86, kSoftKeys86},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 98 Store snap
    {screen::kStoreSnap, {kModeLiveRefresh, HandlerOf<&CStore::OnStoreSnapScreenKey>, 1, 24, 14, 2, 0,
     {kSoftKeys46Alt, kSoftKeys46Alt, kSoftKeys46Alt, kSoftKeys46Alt},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 99 Effect store options
    {screen::kEffectStoreOptions, {kModeLiveRefresh, HandlerOf<&CObjects::OnEffectScreenKey>, 1, 0, 17, 2, 1,
     {kSoftKeys99, kSoftKeys99, kSoftKeys99, kSoftKeys99},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 100 Delete
    {screen::kDelete, {kModePlayback | kModeLiveRefresh, HandlerOf<&CDelete::OnDeleteKindScreenKey>, 1, 4, 2, 2, 0,
     {kSoftKeys0, kSoftKeys0Shift, kSoftKeys0, kSoftKeys0Shift},
     {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 101 Delete scene
    {screen::kDeleteScene, {kModeLiveRefresh, HandlerOf<&CDelete::OnDeleteNumberScreenKey>, 1, 4, 12, 2, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 102 Delete chase
    {screen::kDeleteChase, {kModeLiveRefresh, HandlerOf<&CDelete::OnDeleteNumberScreenKey>, 1, 4, 13, 2, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 103 Delete group
    {screen::kDeleteGroup, {kModeLiveRefresh, HandlerOf<&CDelete::OnDeleteNumberScreenKey>, 1, 4, 16, 2, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 104 Delete library
    {screen::kDeleteLibrary, {kModeLiveRefresh, HandlerOf<&CDelete::OnDeleteNumberScreenKey>, 1, 4, 15, 2, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 105 Delete effect
    {screen::kDeleteEffect, {kModeLiveRefresh, HandlerOf<&CDelete::OnDeleteNumberScreenKey>, 1, 4, 17, 2, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 106 Delete Qlist
    {screen::kDeleteQlist, {kModeLiveRefresh, HandlerOf<&CDelete::OnDeleteNumberScreenKey>, 1, 4, 38, 2, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 107 Delete snap
    {screen::kDeleteSnap, {kModeLiveRefresh, HandlerOf<&CDelete::OnDeleteNumberScreenKey>, 1, 4, 14, 2, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 108 Delete cue
    {screen::kDeleteCue, {kModeObjectCells, HandlerOf<&CDelete::OnDeleteNumberScreenKey>, 2, 4, 39, 2, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 109 Delete step
    {screen::kDeleteStep, {kModeObjectCells, HandlerOf<&CDelete::OnDeleteNumberScreenKey>, 2, 4, 18, 2, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 110 Delete DMX address
    {screen::kDeleteDmxAddress, {kModeLiveRefresh, HandlerOf<&CDelete::OnDeleteAddressScreenKey>, 3, 4, 26, 2, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 111 Delete fixture address
    {screen::kDeleteFixtureAddress, {kModeLiveRefresh, HandlerOf<&CDelete::OnDeleteAddressScreenKey>, 3, 4, 9, 2, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 112 DMX address patch
    {screen::kDmxAddressPatch, {kModeObjectCells, HandlerOf<&CPatch::OnDmxPatchScreenKey>, 3, 25, 26, 2, 0,
     {kSoftKeys112, kSoftKeys112, kSoftKeys112, kSoftKeys112},
     {kWheels112, kWheels112, kWheels112, kWheels112}}},
    // 113 Scroller and external address
    {screen::kScrollerAndExternalAddress, {kModeObjectCells, HandlerOf<&CPatch::OnScrollerPatchScreenKey>, 3, 2, 25, 2, 1,
     {kSoftKeys113, kSoftKeys113, kSoftKeys113, kSoftKeys113},
     {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 114 Selection pattern
    {screen::kSelectionPattern, {kModeObjectCells, HandlerOf<&CProgrammer::OnSelectionPatternScreenKey>, 6, 2, 9, 1, 1,
     {kSoftKeys114, kSoftKeys114, kSoftKeys114, kSoftKeys114},
     {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 115 Playback number
    {screen::kPlaybackNumber, {kModePlayback | kModeLiveRefresh | kModeObjectCells,
     HandlerOf<&CPlaybackKeys::OnPlaybackNumberScreenKey>, 0, 0, 1, 1, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 116 Copy, move or exchange: source
    {screen::kCopyMoveExchangeSource, {kModePlayback | kModeLiveRefresh, HandlerOf<&CObjectTransfer::OnCopySourceScreenKey>, 1, 3, 2, 1, 0,
     {kSoftKeys0, kSoftKeys0Shift, kSoftKeys0, kSoftKeys0Shift},
     {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 117 Grab from editor
    {screen::kGrabFromEditor, {kModeLiveRefresh | kModeObjectCells | kModeWheelPageLabels,
     HandlerOf<&CProgrammer::OnGrabEditorScreenKey>, 5, 2, 9, 1, 1,
     {kSoftKeys46, kSoftKeys46Shift, kSoftKeys46, kSoftKeys46Shift},
     {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 118 Grab from stage
    {screen::kGrabFromStage, {kModeLiveRefresh | kModeObjectCells | kModeWheelPageLabels,
     HandlerOf<&CProgrammer::OnGrabStageScreenKey>, 5, 2, 9, 1, 1,
     {kSoftKeys46, kSoftKeys46Shift, kSoftKeys46, kSoftKeys46Shift},
     {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 119 View (Exam)
    {screen::kView, {kModePlayback | kModeLiveRefresh | kModeObjectCells,
     HandlerOf<&CPlaybackKeys::OnViewScreenKey>, 2, 31, 2, 1, 0,
     {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 120 Parameter times
    {screen::kParameterTimes, {kModeLiveRefresh | kModeObjectCells | kModeWheelPageLabels,
     HandlerOf<&CProgrammer::OnParameterTimesKey>, 5, 1, 9, 1, 1,
     {kSoftKeys46, kSoftKeys46Shift, kSoftKeys46, kSoftKeys46Shift},
     {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 121 Setup
    {screen::kSetup, {kModePlayback | kModeLiveRefresh | kModeObjectCells,
     HandlerOf<&CPatch::OnSetupMenuKey>, 1, 0, 2, 1, 0,
     {kSoftKeys121, kSoftKeys121, kSoftKeys121, kSoftKeys121},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 122 Patch
    {screen::kPatch, {kModeObjectCells, HandlerOf<&CPatch::OnPatchScreenKey>, 2, 13, 23, 2, 0,
     {kSoftKeys122, kSoftKeys122, kSoftKeys122Alt, kSoftKeys122Alt},
     {kWheelsPage, kWheelsPage, kWheels122Alt, kWheels122Alt}}},
    // 123 Fixture quantity
    {screen::kFixtureQuantity, {kModeObjectCells, HandlerOf<&CPatch::OnDimmerCountKey>, 3, 13, 23, 1, 0,
     {kSoftKeys123, kSoftKeys123, kSoftKeys123, kSoftKeys123},
     {kWheels123, kWheels123, kWheels123, kWheels123}}},
    // 124 Device
    {screen::kDevice, {kModeObjectCells, HandlerOf<&CPatch::OnDeviceSelectKey>, 3, 13, 24, 1, 0,
     {kSoftKeys124, kSoftKeys124, kSoftKeys124Alt, kSoftKeys124Alt},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 125 Fixture addresses
    {screen::kFixtureAddresses, {kModeObjectCells, HandlerOf<&CPatch::OnPatchAddressMenuKey>, 2, 14, 25, 2, 0,
     {kSoftKeys125, kSoftKeys125, kSoftKeys125, kSoftKeys125},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 126 DMX addresses
    {screen::kDmxAddresses, {kModeObjectCells, HandlerOf<&CPatch::OnAddressSelectKey>, 3, 14, 26, 2, 0,
     {kSoftKeys126, kSoftKeys126, kSoftKeys126, kSoftKeys126},
     {kWheels112, kWheels112, kWheels112, kWheels112}}},
    // 127 Load show
    {screen::kLoadShow, {kModeObjectCells, HandlerOf<&CShowFiles::OnShowFileKey>, 3, 16, 27, 1, 0,
     {kSoftKeys127, kSoftKeys127, kSoftKeys127, kSoftKeys127},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 128 Partial load
    {screen::kPartialLoad, {kModeObjectCells, HandlerOf<&CShowFiles::OnPartialLoadKey>, 3, 16, 27, 1, 0,
     {kSoftKeys128, kSoftKeys128, kSoftKeys128, kSoftKeys128},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 129 Save show
    {screen::kSaveShow, {kModeObjectCells, HandlerOf<&CShowFiles::OnShowFileKey>, 3, 17, 27, 1, 0,
     {kSoftKeys129, kSoftKeys129, kSoftKeys129, kSoftKeys129},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 130 Delete show
    {screen::kDeleteShow, {kModeObjectCells, HandlerOf<&CShowFiles::OnShowFileKey>, 3, 18, 27, 1, 0,
     {kSoftKeys130, kSoftKeys130, kSoftKeys130, kSoftKeys130},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 131 Device library
    {screen::kDeviceLibrary, {kModeObjectCells, HandlerOf<&CShowFiles::OnDeviceLoadKey>, 3, 13, 27, 1, 0,
     {kSoftKeys131, kSoftKeys131, kSoftKeys131Alt, kSoftKeys131Alt},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 132 Delete device
    {screen::kDeleteDevice, {kModeObjectCells, HandlerOf<&CShowFiles::OnDeviceDeleteKey>, 3, 18, 27, 1, 0,
     {kSoftKeys130, kSoftKeys130, kSoftKeys130, kSoftKeys130},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 133 Fixture properties
    {screen::kFixtureProperties, {kModeObjectCells, HandlerOf<&CPatch::OnFixturePropertiesKey>, 2, 19, 23, 1, 0,
     {kSoftKeys133, kSoftKeys133, kSoftKeys133, kSoftKeys133},
     {kWheels133, kWheels133, kWheels133, kWheels133}}},
    // 134 XY patch
    {screen::kXyPatch, {kModeObjectCells | kModeWheelPageLabels, HandlerOf<&CPatch::OnXyPatchKey>, 3, 19, 28, 1, 0,
     {kSoftKeys134, kSoftKeys134, kSoftKeys134, kSoftKeys134},
     {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 135 Dimmer properties
    {screen::kDimmerProperties, {kModeObjectCells, HandlerOf<&CPatch::OnDimmerPropertiesKey>, 3, 20, 29, 1, 0,
     {kSoftKeys135, kSoftKeys135, kSoftKeys135, kSoftKeys135},
     {kWheels135, kWheels135, kWheels135, kWheels135}}},
    // 136 Dimmer curve
    {screen::kDimmerCurve, {kModeObjectCells, HandlerOf<&CPatch::OnCurveSelectKey>, 3, 14, 30, 1, 0,
     {kSoftKeys136, kSoftKeys136, kSoftKeys136, kSoftKeys136},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 137 System options
    {screen::kSystemOptions, {kModeObjectCells, HandlerOf<&CSystemOptions::OnSystemOptionsKey>, 1, 21, 37, 1, 0,
     {kSoftKeys137, kSoftKeys137, kSoftKeys137, kSoftKeys137},
     {kWheels137, kWheels137, kWheels137, kWheels137}}},
    // 138 Behavior
    {screen::kBehavior, {kModeObjectCells, HandlerOf<&CSystemOptions::OnBehaviorKey>, 2, 21, 0, 1, 0,
     {kSoftKeys138, kSoftKeys138, kSoftKeys138, kSoftKeys138},
     {kWheels138, kWheels138, kWheels138, kWheels138}}},
    // 139 Defaults
    {screen::kDefaults, {kModeObjectCells, HandlerOf<&CSystemOptions::OnDefaultsKey>, 2, 21, 0, 1, 0,
     {kSoftKeys139, kSoftKeys139, kSoftKeys139, kSoftKeys139},
     {kWheels137, kWheels137, kWheels137, kWheels137}}},
    // 140 Tools
    {screen::kTools, {kModeObjectCells, HandlerOf<&CSystemOptions::OnToolsKey>, 2, 21, 47, 1, 0,
     {kSoftKeys140, kSoftKeys140, kSoftKeys140, kSoftKeys140},
     {kWheels137, kWheels137, kWheels137, kWheels137}}},
    // 141 I/O
    {screen::kIo, {kModeObjectCells, HandlerOf<&CIo::OnIoKey>, 2, 21, 0, 1, 0,
     {kSoftKeys141, kSoftKeys141, kSoftKeys141, kSoftKeys141},
     {kWheels137, kWheels137, kWheels137, kWheels137}}},
    // 142 Home values scene
    {screen::kHomeValuesScene, {0, HandlerOf<&CSystemOptions::OnHomeSceneKey>, 3, 21, 12, 1, 0,
     {kSoftKeys142, kSoftKeys142, kSoftKeys142, kSoftKeys142},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 143 Default chase pattern
    {screen::kDefaultChasePattern, {kModeObjectCells, HandlerOf<&CSystemOptions::OnChasePatternKey>, 3, 21, 0, 1, 0,
     {kSoftKeys143, kSoftKeys143, kSoftKeys143, kSoftKeys143},
     {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 144 Default dimmer curve
    {screen::kDefaultDimmerCurve, {kModeObjectCells, HandlerOf<&CSystemOptions::OnDefaultCurveKey>, 3, 21, 30, 1, 0,
     {kSoftKeys144, kSoftKeys144, kSoftKeys144, kSoftKeys144},
     {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 145 Default time
    {screen::kDefaultTime, {kModeObjectCells, HandlerOf<&CSystemOptions::OnSystemOptionsKey>, 3, 21, 0, 1, 0,
     {kSoftKeys123, kSoftKeys123, kSoftKeys123, kSoftKeys123},
     {kWheels16, kWheels16, kWheels16, kWheels16}}},
    // 146 Object times
    {screen::kObjectTimes, {kModeObjectCells, HandlerOf<&CSystemOptions::OnObjectTimeKey>, 3, 1, 0, 1, 0,
     {kSoftKeys146, kSoftKeys146, kSoftKeys146Alt, kSoftKeys146Alt},
     {kWheelsNone, kWheelsNone, kWheels16, kWheels16}}},
    // 147 Sound to light
    {screen::kSoundToLight, {kModeLiveRefresh | kModeObjectCells, HandlerOf<&CIo::OnSoundToLightKey>, 3, 21, 4, 1, 0,
     {kSoftKeys147, kSoftKeys147, kSoftKeys147, kSoftKeys147},
     {kWheels147, kWheels147, kWheels147, kWheels147}}},
    // 148 Ethernet
    {screen::kEthernet, {kModeObjectCells, HandlerOf<&CIo::OnEthernetKey>, 3, 21, 36, 1, 0,
     {kSoftKeys148, kSoftKeys148, kSoftKeys148, kSoftKeys148},
     {kWheels148, kWheels148, kWheels148, kWheels148}}},
    // 149 Clock
    {screen::kClock, {kModeObjectCells, HandlerOf<&CSystemOptions::OnClockKey>, 3, 21, 51, 1, 0,
     {kSoftKeys149, kSoftKeys149, kSoftKeys149, kSoftKeys149},
     {kWheels149, kWheels149, kWheels149, kWheels149}}},
    // 150 Store options (scene)
    {screen::kStoreOptionsScene, {kModePlayback | kModeLiveRefresh, HandlerOf<&CSystemOptions::OnStoreOptionsKey>, 1, 24, 2, 2, 0,
     {kSoftKeys150, kSoftKeys150, kSoftKeys150, kSoftKeys150},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 151 Store options (library)
    {screen::kStoreOptionsLibrary, {kModePlayback | kModeLiveRefresh, HandlerOf<&CSystemOptions::OnLibraryStoreOptionsKey>, 1, 24, 2, 2, 0,
     {kSoftKeys151, kSoftKeys151, kSoftKeys151, kSoftKeys151},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 152 Clear system
    {screen::kClearSystem, {kModeObjectCells, HandlerOf<&CSystemOptions::OnClearMemoryKey>, 3, 21, 0, 1, 0,
     {kSoftKeys152, kSoftKeys152, kSoftKeys152, kSoftKeys152},
     {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 153 SMPTE
    {screen::kSmpte, {kModeLiveRefresh | kModeObjectCells, HandlerOf<&CIo::OnSmpteKey>, 3, 0, 5, 1, 0,
     {kSoftKeys153, kSoftKeys153, kSoftKeys153, kSoftKeys153},
     {kWheels153, kWheels153, kWheels153, kWheels153}}},
    // 154 Diagnostics
    {screen::kDiagnostics, {kModeObjectCells, kCommonKeys, 0, 0, 35, 1, 0,
     {kSoftKeys154, kSoftKeys154, kSoftKeys154, kSoftKeys154},
     {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 155 MIDI
    {screen::kMidi, {kModeLiveRefresh | kModeObjectCells, HandlerOf<&CIo::OnMidiKey>, 3, 21, 3, 1, 0,
     {kSoftKeys155, kSoftKeys155, kSoftKeys155, kSoftKeys155},
     {kWheels155, kWheels155, kWheels155, kWheels155}}},
    // 156 Users
    {screen::kUsers, {kModeLiveRefresh | kModeObjectCells, HandlerOf<&CUsers::OnUsersMenuKey>, 3, 0, 47, 1, 0,
     {kSoftKeys156, kSoftKeys156, kSoftKeys156, kSoftKeys156},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 157 Lock
    {screen::kLock, {kModeLiveRefresh | kModeObjectCells, HandlerOf<&CUsers::OnPasswordEntryKey>, 3, 0, 49, 1, 0,
     {kSoftKeys157, kSoftKeys157, kSoftKeys157, kSoftKeys157},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 158 User codes
    {screen::kUserCodes, {kModeLiveRefresh | kModeObjectCells, HandlerOf<&CUsers::OnDefinePasswordKey>, 3, 0, 50, 1, 0,
     {kSoftKeys158, kSoftKeys158, kSoftKeys158, kSoftKeys158},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 159 Upload shows
    {screen::kUploadShows, {kModeObjectCells, HandlerOf<&CShowFiles::OnShowUploadKey>, 3, 29, 27, 1, 0,
     {kSoftKeys159, kSoftKeys159, kSoftKeys159, kSoftKeys159},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 160 Upload devices
    {screen::kUploadDevices, {kModeObjectCells, HandlerOf<&CShowFiles::OnDeviceUploadKey>, 3, 29, 27, 1, 0,
     {kSoftKeys160, kSoftKeys160, kSoftKeys160, kSoftKeys160},
     {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 161 Display select
    {screen::kDisplaySelect, {kModeLiveRefresh | kModeObjectCells, HandlerOf<&CSystem::OnDisplaySelectKey>, 3, 26, 52, 1, 0,
     {kSoftKeys144, kSoftKeys144, kSoftKeys144, kSoftKeys144},
     {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
};

// Each row carries its screen's name; the rows stand in screen order.
constexpr bool RowsInScreenOrder() {
  if (std::size(kScreenRows) != kModeCount) return false;
  for (std::size_t i = 0; i < std::size(kScreenRows); ++i)
    if (kScreenRows[i].id != i) return false;
  return true;
}
static_assert(RowsInScreenOrder(), "the screen table's rows stand in screen order");

constexpr std::array<ModeRecord, kModeCount> RecordsOf() {
  std::array<ModeRecord, kModeCount> records{};
  for (std::size_t i = 0; i < kModeCount; ++i) records[i] = kScreenRows[i].record;
  return records;
}

}  // namespace

const std::array<ModeRecord, kModeCount> ModeTable = RecordsOf();
