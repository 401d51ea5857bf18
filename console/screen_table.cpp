// The constant screen table: 162 screens with their soft-key and wheel-label layers.
// Layers that several screens show are one object; records point at them.
// Each row names its screen's keys, of the core or of a feature, so the
// table is defined here with the composition root, above every feature.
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

constexpr SoftKeyDef kSoftKeys0[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 512, "Update\nSnap", 0, kHelpStore + 5},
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
    /*  3 */ {kFnStore, 512, "Update\nSnap", 0, kHelpStore + 5},
    /*  4 */ {kFnPlaybackGroup, 1, "All\nOff", 0, kHelpAllOff},
    /*  5 */ {kFnPlaybackGroup, 5, "Cut All\nOff", 0, kHelpCutAllOff},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnDisplay, 1, "Display", 0, kHelpView},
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
constexpr SoftKeyDef kSoftKeys100[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 512, "Update\nSnap", 0, kHelpStore + 5},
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
    /*  3 */ {kFnStore, 512, "Update\nSnap", 0, kHelpStore + 5},
    /*  4 */ {kFnPlaybackGroup, 1, "All\nOff", 0, kHelpAllOff},
    /*  5 */ {kFnPlaybackGroup, 5, "Cut All\nOff", 0, kHelpCutAllOff},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnDisplay, 1, "Display", 0, 0},
    {},
};
constexpr SoftKeyDef kSoftKeys54[12] = {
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
constexpr SoftKeyDef kSoftKeys100Shift[24] = {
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

constexpr SoftKeyDef kSoftKeys1[12] = {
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

constexpr SoftKeyDef kSoftKeys2[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 512, "Update\nSnap", 0, kHelpStore + 5},
    /*  4 */ {kFnAll, 0, "All", 0, kHelpAllPlaybacks},
    /*  5 */ {kFnResetSubmaster, 0, "Reset\nSubMaster", 0, 0},
    {},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, kHelpBack},
};

constexpr SoftKeyDef kSoftKeys3[12] = {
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

constexpr SoftKeyDef kSoftKeys3Shift[12] = {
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

constexpr SoftKeyDef kSoftKeys5[24] = {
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

constexpr SoftKeyDef kSoftKeys6[12] = {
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

constexpr SoftKeyDef kSoftKeys6Shift[12] = {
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

constexpr SoftKeyDef kSoftKeys7[12] = {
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
constexpr SoftKeyDef kSoftKeys7Alt[12] = {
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

constexpr SoftKeyDef kSoftKeys8Alt[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 64, "Store PBs\nas Snap", 0, kHelpStore + 3},
    /*  4 */ {kFnPlaybacksOnOff, 1, "PBs\nOn", 0, 0},
    /*  5 */ {kFnPlaybacksOnOff, 0, "PBs\nOff", 0, 0},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    {},
};

constexpr SoftKeyDef kSoftKeys9[12] = {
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
constexpr SoftKeyDef kSoftKeys9Shift[12] = {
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

constexpr SoftKeyDef kSoftKeys11[12] = {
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

constexpr SoftKeyDef kSoftKeys12[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 64, "Store\nStage", 0, kHelpStore + 3},
    /*  4 */ {kFnCopy, 1, "Exchange", 0, kHelpCopy},
    /*  5 */ {kFnStoreOption, 2048, "All If\nActive", 4, kHelpAllIfActive},
    /*  6 */ {kFnExam, 0, "Exam", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ {kFnView, 1, "View\nSolo", 0, 0},
};

constexpr SoftKeyDef kSoftKeys13[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 512, "Update\nSnap/Cue", 0, kHelpStore + 5},
    /*  4 */ {kFnPlaybacksOnOff, 0, "On", 0, kHelpFreezeInSnap},
    /*  5 */ {kFnDelete, 0, "Clear", 0, 0},
    {},
    {},
    {},
    {},
    {},
    /* 11 */ {kFnBack, 0, "O.K.", 0, 0},
};

constexpr SoftKeyDef kSoftKeys16[24] = {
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
constexpr SoftKeyDef kSoftKeys18[24] = {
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
constexpr SoftKeyDef kSoftKeys39[24] = {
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

constexpr SoftKeyDef kSoftKeys44[12] = {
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

constexpr SoftKeyDef kSoftKeys45[12] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnChasePattern, 1, "Norm", 0, kHelpFirstPattern},
    /*  4 */ {kFnChasePattern, 2, "Build", 0, kHelpFirstPattern + 1},
    /*  5 */ {kFnChasePattern, 3, "Random", 0, kHelpFirstPattern + 2},
    /*  6 */ {kFnChasePattern, 4, "Bounce", 0, kHelpFirstPattern + 3},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ {kFnStore, 0, "O.K.", 0, kHelpStorePattern},
};

constexpr SoftKeyDef kSoftKeys46[24] = {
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

constexpr SoftKeyDef kSoftKeys46Shift[24] = {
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
constexpr SoftKeyDef kSoftKeys47[24] = {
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
constexpr SoftKeyDef kSoftKeys47Shift[24] = {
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
constexpr SoftKeyDef kSoftKeys117[12] = {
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
constexpr SoftKeyDef kSoftKeys117Shift[12] = {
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

constexpr SoftKeyDef kSoftKeys49[12] = {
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

constexpr SoftKeyDef kSoftKeys49Shift[12] = {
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

constexpr SoftKeyDef kSoftKeys52[12] = {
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

constexpr SoftKeyDef kSoftKeys52Shift[12] = {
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

constexpr SoftKeyDef kSoftKeys53[24] = {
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

constexpr SoftKeyDef kSoftKeys56[36] = {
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
constexpr SoftKeyDef kQlistPlaybacksKey{kFnPlaybackPage, 0, "pb 11-20", 0, kHelpCue + 3};  // "pb 11-20"
constexpr SoftKeyDef kCuePlaybacksKey{kFnPlaybackPage, 0, "pb 1-10", 0, kHelpCue + 11};    // "pb 1-10"
constexpr SoftKeyDef kInsertCueKey{kFnCue, 1, "Insert", 0, kHelpCue + 1};                  // "edit qlist # insert cue"

constexpr SoftKeyDef kSoftKeys57[24] = {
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
    /*  3 */ {kFnStore, 64, "Store\nStage", 0, kHelpStore + 3},
    /*  4 */ {kFnLinkLoop, 3, "Loop", 0, 0},
    /*  5 */ {kFnCueLink, 1, "Link", 0, 0},
    /*  6 */ {kFnExam, 0, "Exam", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpBack},
    /* 11 */ {kFnView, 1, "View\nSolo", 0, 0},
};

constexpr SoftKeyDef kSoftKeys58[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 64, "Store\nStage", 0, kHelpStore + 3},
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

constexpr SoftKeyDef kSoftKeys58Shift[24] = {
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
  std::array<SoftKeyDef, N> keys{};
  for (std::size_t i = 0; i < N; ++i) keys[i] = layer[i];
  keys[slot] = key;
  return keys;
}

// With SHIFT the cue in the editor offers "pb 1-10" and the cue "Insert",
// in the free slot above the cells.
constexpr auto kSoftKeys58ShiftEditor = WithSoftKey(kSoftKeys58Shift, 6, kCuePlaybacksKey);
constexpr auto kSoftKeys62Shift = WithSoftKey(kSoftKeys58Shift, 6, kInsertCueKey);
constexpr SoftKeyDef kSoftKeys59[24] = {
    // page 1
    {},
    {},
    {},
    /*  3 */ {kFnStore, 64, "Store\nStage", 0, kHelpStore + 3},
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
constexpr SoftKeyDef kSoftKeys59Shift[24] = {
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
constexpr SoftKeyDef kSoftKeys65[24] = {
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
constexpr SoftKeyDef kSoftKeys65Shift[24] = {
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

constexpr SoftKeyDef kSoftKeys61[24] = {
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

constexpr SoftKeyDef kSoftKeys63[24] = {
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

constexpr SoftKeyDef kSoftKeys70[24] = {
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

constexpr SoftKeyDef kSoftKeys71[24] = {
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

constexpr SoftKeyDef kSoftKeys72[24] = {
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

constexpr SoftKeyDef kSoftKeys74[24] = {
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

constexpr SoftKeyDef kSoftKeys79[24] = {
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

constexpr SoftKeyDef kSoftKeys80[24] = {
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

constexpr SoftKeyDef kSoftKeys81[24] = {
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
    /*  3 */ {kFnStore, 64, "Store\nStage", 0, kHelpStore + 3},
    /*  4 */ {kFnCopy, 1, "Exchange", 0, kHelpCopy},
    /*  5 */ {kFnStoreOption, 2048, "All If\nActive", 4, kHelpAllIfActive},
    /*  6 */ {kFnExam, 0, "Exam", 0, 0},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
    /* 11 */ {kFnView, 1, "View\nSolo", 0, 0},
};

constexpr SoftKeyDef kSoftKeys83[24] = {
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

constexpr SoftKeyDef kSoftKeys86[24] = {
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
constexpr SoftKeyDef kSoftKeys96[24] = {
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
// The cue store with SHIFT: "pb 1-10" beside the cells (every slot above and
// below them is taken).
constexpr auto kSoftKeys96Shift = WithSoftKey(kSoftKeys96, 7, kCuePlaybacksKey);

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

constexpr SoftKeyDef kSoftKeys92[24] = {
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

constexpr SoftKeyDef kSoftKeys93[24] = {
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

constexpr SoftKeyDef kSoftKeys112[24] = {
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

constexpr SoftKeyDef kSoftKeys113[24] = {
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

constexpr SoftKeyDef kSoftKeys114[12] = {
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

constexpr SoftKeyDef kSoftKeys121[12] = {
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

constexpr SoftKeyDef kSoftKeys122[24] = {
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

constexpr SoftKeyDef kSoftKeys122Alt[24] = {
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
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, kHelpExitSetup},
    /* 11 */ {kFnStore, 0, "Set", 0, 0},
};
constexpr SoftKeyDef kSoftKeys145[12] = {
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

constexpr SoftKeyDef kSoftKeys124[12] = {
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

constexpr SoftKeyDef kSoftKeys124Alt[12] = {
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

constexpr SoftKeyDef kSoftKeys125[24] = {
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

constexpr SoftKeyDef kSoftKeys126[24] = {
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

constexpr SoftKeyDef kSoftKeys127[12] = {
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

constexpr SoftKeyDef kSoftKeys128[12] = {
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

constexpr SoftKeyDef kSoftKeys129[12] = {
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

constexpr SoftKeyDef kSoftKeys130[12] = {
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
constexpr SoftKeyDef kSoftKeys132[12] = {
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

constexpr SoftKeyDef kSoftKeys131[12] = {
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

constexpr SoftKeyDef kSoftKeys131Alt[12] = {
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

constexpr SoftKeyDef kSoftKeys133[12] = {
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

constexpr SoftKeyDef kSoftKeys134[12] = {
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

constexpr SoftKeyDef kSoftKeys135[12] = {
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

constexpr SoftKeyDef kSoftKeys136[12] = {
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

constexpr SoftKeyDef kSoftKeys137[12] = {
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

constexpr SoftKeyDef kSoftKeys138[12] = {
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

constexpr SoftKeyDef kSoftKeys139[12] = {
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

constexpr SoftKeyDef kSoftKeys140[12] = {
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

constexpr SoftKeyDef kSoftKeys141[12] = {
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

constexpr SoftKeyDef kSoftKeys142[12] = {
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

constexpr SoftKeyDef kSoftKeys143[12] = {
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
    /* 11 */ {kFnBack, 0, "O.K.", 0, 0},
};

constexpr SoftKeyDef kSoftKeys146[12] = {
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

constexpr SoftKeyDef kSoftKeys146Alt[12] = {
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

constexpr SoftKeyDef kSoftKeys147[12] = {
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

constexpr SoftKeyDef kSoftKeys148[12] = {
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

constexpr SoftKeyDef kSoftKeys149[12] = {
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

constexpr SoftKeyDef kSoftKeys150[24] = {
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

constexpr SoftKeyDef kSoftKeys151[24] = {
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

constexpr SoftKeyDef kSoftKeys152[12] = {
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

constexpr SoftKeyDef kSoftKeys153[12] = {
    // page 1
    /*  0 */ {kFnSmpte, 1, "Enable", 0, kHelpSmpteKeys + 1},
    /*  1 */ {kFnSmpte, 2, "Start\nClock", 0, kHelpSmpteKeys + 2},
    /*  2 */ {kFnSmpte, 3, "Stop\nClock", 0, kHelpSmpteKeys + 3},
    /*  3 */ {kFnSmpte, 5, "Restart\nClock", 0, kHelpSmpteKeys + 5},
    /*  4 */ {kFnTeachSmpte, 4, "Teach\nSMPTE", 0, kHelpTeachSmpte},
    {},
    {},
    {},
    {},
    {},
    /* 10 */ {kFnBack, 0, "Back\n<<", 0, 0},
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

constexpr SoftKeyDef kSoftKeys156[12] = {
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
    /* 10 */ {kFnClearLast, 0, "<-", 0, 0},
    /* 11 */ {kFnBack, 0, "O.K.", 0, 0},
};

constexpr SoftKeyDef kSoftKeys158[12] = {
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

constexpr SoftKeyDef kSoftKeys159[12] = {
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

constexpr SoftKeyDef kSoftKeys160[12] = {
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
    {screen::kMain,
     {.flags = kModePlayback | kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &MainScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 2, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys0, kSoftKeys0Shift, kSoftKeys0, kSoftKeys0Shift},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 1 Rate
    {screen::kRate,
     {.flags = kModePlayback | kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kScreenBefore,
      .keys = &RateScreenKeys,
      .entryLevel = 1, .promptKind = 22, .displayMode = 6, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys1, kSoftKeys1, kSoftKeys1, kSoftKeys1},
      .wheelLabelLayers = {kWheels1, kWheels1, kWheels1, kWheels1}}},
    // 2 Submaster
    {screen::kSubmaster,
     {.flags = kModePlayback | kModeLiveRefresh | kModeObjectCells,
      .keys = &SubmasterScreenKeys,
      .entryLevel = 1, .promptKind = 23, .displayMode = 7, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys2, kSoftKeys2, kSoftKeys2, kSoftKeys2},
      .wheelLabelLayers = {kWheels2, kWheels2, kWheels2, kWheels2}}},
    // 3 Text entry
    {screen::kTextEntry,
     {.flags = kModeObjectCells,
      .keys = &TextEntryScreenKeys,
      .entryLevel = 5, .promptKind = 5, .displayMode = 20, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys3, kSoftKeys3Shift, kSoftKeys3, kSoftKeys3Shift},
      .wheelLabelLayers = {kWheels3, kWheels3, kWheels3, kWheels3}}},
    // 4 Question (Cancel/O.K., NO/YES)
    {screen::kQuestion,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kNone,
      .keys = &QuestionScreenKeys,
      .entryLevel = 0, .promptKind = 0, .displayMode = 21, .pages = 2, .faderMode = 1,
      .softKeyLayers = {kSoftKeys4, kSoftKeys4, kSoftKeys4, kSoftKeys4},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 5 Notice and tip pages
    {screen::kNotice,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kNone,
      .keys = &NoticeScreenKeys,
      .entryLevel = 0, .promptKind = 0, .displayMode = 21, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys5, kSoftKeys5, kSoftKeys5, kSoftKeys5},
      .wheelLabelLayers = {kWheels5, kWheels5, kWheels5, kWheels5}}},
    // 6 Scene
    {screen::kScene,
     {.flags = kModeObjectCells,
      .keys = &SceneScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 12, .pages = 1, .faderMode = 2,
      .softKeyLayers = {kSoftKeys6, kSoftKeys6Shift, kSoftKeys6, kSoftKeys6Shift},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 7 Chase
    {screen::kChase,
     {.flags = kModeObjectCells,
      .keys = &ChaseScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 13, .pages = 1, .faderMode = 2,
      .softKeyLayers = {kSoftKeys7, kSoftKeys7, kSoftKeys7Alt, kSoftKeys7Alt},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 8 Snap
    {screen::kSnap,
     {.flags = kModeObjectCells,
      .keys = &SnapScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 14, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys100, kSoftKeys100, kSoftKeys8Alt, kSoftKeys8Alt},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 9 Library
    {screen::kLibrary,
     {.flags = kModeObjectCells,
      .keys = &LibraryScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 15, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys9, kSoftKeys9Shift, kSoftKeys9, kSoftKeys9Shift},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 10 Group
    {screen::kGroup,
     {.flags = kModeObjectCells,
      .keys = &GroupScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 16, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 11 Effect
    {screen::kEffect,
     {.flags = kModeObjectCells,
      .keys = &EffectScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 17, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys11, kSoftKeys11, kSoftKeys11, kSoftKeys11},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 12 Chase step
    {screen::kChaseStep,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &ChaseStepScreenKeys,
      .entryLevel = 2, .promptKind = 0, .displayMode = 18, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys12, kSoftKeys6Shift, kSoftKeys12, kSoftKeys6Shift},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 13 Playback assignment
    {screen::kPlaybackAssignment,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &SnapPlaybackScreenKeys,
      .entryLevel = 2, .promptKind = 0, .displayMode = 19, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys13, kSoftKeys13, kSoftKeys13, kSoftKeys13},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 14 Playback assignment: scene
    {screen::kPlaybackAssignmentScene,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &SnapPlaybackObjectScreenKeys,
      .entryLevel = 3, .promptKind = 0, .displayMode = 12, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys13, kSoftKeys13, kSoftKeys13, kSoftKeys13},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 15 Playback assignment: chase
    {screen::kPlaybackAssignmentChase,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &SnapPlaybackObjectScreenKeys,
      .entryLevel = 3, .promptKind = 0, .displayMode = 13, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys13, kSoftKeys13, kSoftKeys13, kSoftKeys13},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 16 Scene times
    {screen::kSceneTimes,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &SceneTimesScreenKeys,
      .right = RightProgramming,
      .entryLevel = 5, .promptKind = 1, .displayMode = 43, .pages = 2, .faderMode = 1,
      .softKeyLayers = {kSoftKeys16, kSoftKeys16, kSoftKeys16, kSoftKeys16},
      .wheelLabelLayers = {kWheels16, kWheels16, kWheels16, kWheels16}}},
    // 17 Chase times
    {screen::kChaseTimes,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &ChaseTimesScreenKeys,
      .right = RightProgramming,
      .entryLevel = 5, .promptKind = 1, .displayMode = 13, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys28, kSoftKeys28, kSoftKeys28, kSoftKeys28},
      .wheelLabelLayers = {kWheels17, kWheels17, kWheels17, kWheels17}}},
    // 18 Snap times
    {screen::kSnapTimes,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &SnapTimesScreenKeys,
      .right = RightProgramming,
      .entryLevel = 5, .promptKind = 1, .displayMode = 14, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys18, kSoftKeys18, kSoftKeys18, kSoftKeys18},
      .wheelLabelLayers = {kWheels16, kWheels16, kWheels16, kWheels16}}},
    // 19 Step times
    {screen::kStepTimes,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &StepTimesScreenKeys,
      .right = RightProgramming,
      .entryLevel = 5, .promptKind = 1, .displayMode = 44, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys16, kSoftKeys16, kSoftKeys16, kSoftKeys16},
      .wheelLabelLayers = {kWheels16, kWheels16, kWheels16, kWheels16}}},
    // 20 Move scene
    {screen::kMoveScene,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &SceneTargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 28, .displayMode = 12, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 21 Move chase
    {screen::kMoveChase,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &TargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 28, .displayMode = 13, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 22 Move snap
    {screen::kMoveSnap,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &TargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 28, .displayMode = 14, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 23 Move library
    {screen::kMoveLibrary,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &TargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 28, .displayMode = 15, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 24 Move effect
    {screen::kMoveEffect,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &TargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 28, .displayMode = 17, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 25 Move group
    {screen::kMoveGroup,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &TargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 28, .displayMode = 16, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 26 Move scene into step
    {screen::kMoveSceneIntoStep,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &IntoStepTargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 28, .displayMode = 13, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 27 Move step
    {screen::kMoveStep,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &TargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 8, .promptKind = 28, .displayMode = 18, .pages = 1, .faderMode = 2,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 28 Move Qlist
    {screen::kMoveQlist,
     {.flags = 0,
      .keys = &QlistMoveCopyScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 28, .displayMode = 38, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys28, kSoftKeys28, kSoftKeys28, kSoftKeys28},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 29 Move cue: target Qlist
    {screen::kMoveCueTargetQlist,
     {.flags = kModeObjectCells,
      .keys = &MoveCueTargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 28, .displayMode = 38, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 30 Move cue: source cue
    {screen::kMoveCueSourceCue,
     {.flags = kModeObjectCells,
      .keys = &CueSourceScreenKeys,
      .right = RightProgramming,
      .entryLevel = 8, .promptKind = 28, .displayMode = 39, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys28, kSoftKeys28, kSoftKeys28, kSoftKeys28},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 31 Copy scene
    {screen::kCopyScene,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &SceneTargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 12, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 32 Copy chase
    {screen::kCopyChase,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &TargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 13, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 33 Copy snap
    {screen::kCopySnap,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &TargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 14, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 34 Copy library
    {screen::kCopyLibrary,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &TargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 15, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 35 Copy effect
    {screen::kCopyEffect,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &TargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 17, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 36 Copy group
    {screen::kCopyGroup,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &TargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 16, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 37 Copy scene into step
    {screen::kCopySceneIntoStep,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &IntoStepTargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 13, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 38 Copy step
    {screen::kCopyStep,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &TargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 8, .promptKind = 3, .displayMode = 18, .pages = 1, .faderMode = 2,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 39 Exchange in editor
    {screen::kExchangeInEditor,
     {.flags = kModeLiveRefresh | kModeObjectCells,
      .keys = &ParameterSourceScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 9, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys39, kSoftKeys39, kSoftKeys39, kSoftKeys39},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 40 Exchange scene
    {screen::kExchangeScene,
     {.flags = kModeObjectCells,
      .keys = &SourceNumberScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 12, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys39, kSoftKeys39, kSoftKeys39, kSoftKeys39},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 41 Exchange library
    {screen::kExchangeLibrary,
     {.flags = kModeObjectCells,
      .keys = &SourceNumberScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 15, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys39, kSoftKeys39, kSoftKeys39, kSoftKeys39},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 42 Exchange chase
    {screen::kExchangeChase,
     {.flags = kModeObjectCells,
      .keys = &SourceNumberScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 13, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys39, kSoftKeys39, kSoftKeys39, kSoftKeys39},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 43 Exchange step
    {screen::kExchangeStep,
     {.flags = kModeObjectCells,
      .keys = &SourceStepScreenKeys,
      .right = RightProgramming,
      .entryLevel = 8, .promptKind = 3, .displayMode = 18, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys39, kSoftKeys39, kSoftKeys39, kSoftKeys39},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 44 Chase loops
    {screen::kChaseLoops,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &ChaseLoopsScreenKeys,
      .right = RightProgramming,
      .entryLevel = 5, .promptKind = 6, .displayMode = 13, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys44, kSoftKeys44, kSoftKeys44, kSoftKeys44},
      .wheelLabelLayers = {kWheels79, kWheels79, kWheels79, kWheels79}}},
    // 45 Chase pattern
    {screen::kChasePattern,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &ChasePatternScreenKeys,
      .right = RightProgramming,
      .entryLevel = 5, .promptKind = 7, .displayMode = 13, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys45, kSoftKeys45, kSoftKeys45, kSoftKeys45},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 46 Editor
    {screen::kEditor,
     {.flags = kModeLiveRefresh | kModeObjectCells | kModeWheelPageLabels,
      .otherKeys = OtherKeys::kObjectScreen,
      .keys = &EditorScreenKeys,
      .entryLevel = 5, .promptKind = 2, .displayMode = 9, .pages = 2, .faderMode = 1,
      .softKeyLayers = {kSoftKeys46, kSoftKeys46Shift, kSoftKeys46Alt, kSoftKeys46Alt},
      .wheelLabelLayers = {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 47 Parameter editor
    {screen::kParameterEditor,
     {.flags = kModeLiveRefresh | kModeObjectCells | kModeWheelPageLabels,
      .keys = &ParameterEditorScreenKeys,
      .entryLevel = 5, .promptKind = 2, .displayMode = 9, .pages = 2, .faderMode = 1,
      .softKeyLayers = {kSoftKeys47, kSoftKeys47Shift, kSoftKeys47, kSoftKeys47Shift},
      .wheelLabelLayers = {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 48 Library pick
    {screen::kLibraryPick,
     {.flags = kModeWheelPageLabels | kModeLibraryLamps,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &LibraryPickScreenKeys,
      .entryLevel = 6, .promptKind = 2, .displayMode = 15, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys46, kSoftKeys46Shift, kSoftKeys46, kSoftKeys46Shift},
      .wheelLabelLayers = {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 49 Effects editor
    {screen::kEffectsEditor,
     {.flags = kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &EffectsEditorScreenKeys,
      .entryLevel = 6, .promptKind = 2, .displayMode = 32, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys49, kSoftKeys49Shift, kSoftKeys49Shift, kSoftKeys49Shift},
      .wheelLabelLayers = {kWheels49, kWheels49, kWheels49Alt, kWheels49Alt}}},
    // 50 Effect copy to parameter
    {screen::kEffectCopyToParameter,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kScreenBefore,
      .keys = &EffectCopyScreenKeys,
      .entryLevel = 6, .promptKind = 2, .displayMode = 33, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys39, kSoftKeys39, kSoftKeys39, kSoftKeys39},
      .wheelLabelLayers = {kWheels49, kWheels49, kWheels49Alt, kWheels49Alt}}},
    // 51 Playback-edit selection
    {screen::kPlaybackEditSelection,
     {.flags = kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &PlaybackEditSelectionScreenKeys,
      .entryLevel = 5, .promptKind = 2, .displayMode = 9, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys39, kSoftKeys39, kSoftKeys39, kSoftKeys39},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 52 Group select
    {screen::kGroupSelect,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kScreenBefore,
      .keys = &GroupSelectScreenKeys,
      .entryLevel = 6, .promptKind = 2, .displayMode = 16, .pages = 1, .faderMode = 2,
      .softKeyLayers = {kSoftKeys52, kSoftKeys52Shift, kSoftKeys52, kSoftKeys52Shift},
      .wheelLabelLayers = {kWheels74, kWheels74, kWheels74, kWheels74}}},
    // 53 Playback controls
    {screen::kPlaybackControls,
     {.flags = kModePlayback | kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kScreenBefore,
      .keys = &PlaybackControlScreenKeys,
      .entryLevel = 0, .promptKind = 0, .displayMode = 1, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys53, kSoftKeys53, kSoftKeys53, kSoftKeys53},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 54 Assign to playback
    {screen::kAssignToPlayback,
     {.flags = kModePlayback | kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kScreenBefore,
      .keys = &AssignPlaybackScreenKeys,
      .entryLevel = 1, .promptKind = 9, .displayMode = 2, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys54, kSoftKeys54, kSoftKeys54, kSoftKeys54},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 55 Spot control
    {screen::kSpotControl,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &SpotControlScreenKeys,
      .entryLevel = 5, .promptKind = 2, .displayMode = 31, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys39, kSoftKeys39, kSoftKeys39, kSoftKeys39},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 56 Playback properties
    {screen::kPlaybackProperties,
     {.flags = kModePlayback | kModeLiveRefresh | kModeObjectCells,
      .keys = &PlaybackPropertiesScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 2, .pages = 3, .faderMode = 0,
      .softKeyLayers = {kSoftKeys56, kSoftKeys56, kSoftKeys56, kSoftKeys56},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 57 Qlist (editor, renumber)
    {screen::kQlistEditor,
     {.flags = kModeObjectCells,
      .keys = &EditorQlistScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 0, .displayMode = 38, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys57, kSoftKeys57, kSoftKeys57, kSoftKeys57},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 58 Cue (editor)
    {screen::kCueEditor,
     {.flags = kModeObjectCells,
      .keys = &EditorCueScreenKeys,
      .right = RightProgramming,
      .entryLevel = 2, .promptKind = 0, .displayMode = 39, .pages = 2, .faderMode = 2,
      .softKeyLayers = {kSoftKeys58, kSoftKeys58ShiftEditor.data(), kSoftKeys58, kSoftKeys58ShiftEditor.data()},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 59 Cue scene
    {screen::kCueScene,
     {.flags = kModeObjectCells,
      .keys = &CueObjectScreenKeys,
      .right = RightProgramming,
      .entryLevel = 3, .promptKind = 0, .displayMode = 12, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys59, kSoftKeys59Shift, kSoftKeys59, kSoftKeys59Shift},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 60 Cue chase
    {screen::kCueChase,
     {.flags = kModeObjectCells,
      .keys = &CueObjectScreenKeys,
      .right = RightProgramming,
      .entryLevel = 3, .promptKind = 0, .displayMode = 13, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys59, kSoftKeys59Shift, kSoftKeys59, kSoftKeys59Shift},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 61 Qlist
    {screen::kQlist,
     {.flags = 0,
      .keys = &QlistScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 38, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys61, kSoftKeys61, kSoftKeys61, kSoftKeys61},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 62 Cue
    {screen::kCue,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &CueScreenKeys,
      .entryLevel = 2, .promptKind = 0, .displayMode = 39, .pages = 2, .faderMode = 2,
      .softKeyLayers = {kSoftKeys58, kSoftKeys62Shift.data(), kSoftKeys58, kSoftKeys62Shift.data()},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 63 Cue times
    {screen::kCueTimes,
     {.flags = kModeObjectCells,
      .keys = &CueTimesScreenKeys,
      .right = RightProgramming,
      .entryLevel = 5, .promptKind = 1, .displayMode = 45, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys63, kSoftKeys63, kSoftKeys63, kSoftKeys63},
      .wheelLabelLayers = {kWheels63, kWheels63Shift, kWheels63, kWheels63Shift}}},
    // 64 Cue snap playbacks 1-10
    {screen::kCueSnapPlaybacks,
     {.flags = kModeObjectCells,
      .keys = &CueSnapPlaybacksScreenKeys,
      .right = RightProgramming,
      .entryLevel = 3, .promptKind = 0, .displayMode = 40, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys64, kSoftKeys64, kSoftKeys64, kSoftKeys64},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 65 Cue snap playback: scene
    {screen::kCueSnapPlaybackScene,
     {.flags = 0,
      .keys = &CueSnapPlaybacksScreenKeys,
      .right = RightProgramming,
      .entryLevel = 4, .promptKind = 0, .displayMode = 12, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys65, kSoftKeys65Shift, kSoftKeys65, kSoftKeys65Shift},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 66 Cue snap playback: chase
    {screen::kCueSnapPlaybackChase,
     {.flags = 0,
      .keys = &CueSnapPlaybacksScreenKeys,
      .right = RightProgramming,
      .entryLevel = 4, .promptKind = 0, .displayMode = 13, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys65, kSoftKeys65Shift, kSoftKeys65, kSoftKeys65Shift},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 67 Qlist snap playbacks 11-20
    {screen::kQlistSnapPlaybacks,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kNone,
      .keys = &QlistSnapPlaybacksScreenKeys,
      .right = RightProgramming,
      .entryLevel = 2, .promptKind = 0, .displayMode = 41, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys46Alt, kSoftKeys46Alt, kSoftKeys46Alt, kSoftKeys46Alt},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 68 Qlist snap playback: scene
    {screen::kQlistSnapPlaybackScene,
     {.flags = 0,
      .keys = &QlistSnapPlaybackObjectScreenKeys,
      .right = RightProgramming,
      .entryLevel = 3, .promptKind = 0, .displayMode = 12, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys46Alt, kSoftKeys68Shift, kSoftKeys46Alt, kSoftKeys68Shift},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 69 Qlist snap playback: chase
    {screen::kQlistSnapPlaybackChase,
     {.flags = 0,
      .keys = &QlistSnapPlaybackObjectScreenKeys,
      .right = RightProgramming,
      .entryLevel = 3, .promptKind = 0, .displayMode = 13, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys46Alt, kSoftKeys68Shift, kSoftKeys46Alt, kSoftKeys68Shift},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 70 Cue link
    {screen::kCueLink,
     {.flags = 0,
      .keys = &CueLinkScreenKeys,
      .right = RightProgramming,
      .entryLevel = 5, .promptKind = 10, .displayMode = 46, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys70, kSoftKeys70, kSoftKeys70, kSoftKeys70},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 71 Qlist link
    {screen::kQlistLink,
     {.flags = 0,
      .keys = &QlistLinkScreenKeys,
      .right = RightProgramming,
      .entryLevel = 5, .promptKind = 10, .displayMode = 38, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys71, kSoftKeys71, kSoftKeys71, kSoftKeys71},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 72 Trigger
    {screen::kTrigger,
     {.flags = 0,
      .keys = &TriggerScreenKeys,
      .right = RightProgramming,
      .entryLevel = 5, .promptKind = 10, .displayMode = 38, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys72, kSoftKeys72, kSoftKeys72, kSoftKeys72},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 73 Snap link
    {screen::kSnapLink,
     {.flags = kModeObjectCells,
      .keys = &SnapLinkScreenKeys,
      .right = RightProgramming,
      .entryLevel = 2, .promptKind = 10, .displayMode = 14, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 74 Park and test
    {screen::kParkAndTest,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &ParkScreenKeys,
      .entryLevel = 5, .promptKind = 2, .displayMode = 42, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys74, kSoftKeys74, kSoftKeys74, kSoftKeys74},
      .wheelLabelLayers = {kWheels74, kWheels74, kWheels74, kWheels74}}},
    // 75 Copy Qlist
    {screen::kCopyQlist,
     {.flags = 0,
      .keys = &QlistMoveCopyScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 38, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys28, kSoftKeys28, kSoftKeys28, kSoftKeys28},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 76 Copy cue: target Qlist
    {screen::kCopyCueTargetQlist,
     {.flags = kModeObjectCells,
      .keys = &CopyCueTargetScreenKeys,
      .right = RightProgramming,
      .entryLevel = 7, .promptKind = 3, .displayMode = 38, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 77 Copy cue: source cue
    {screen::kCopyCueSourceCue,
     {.flags = kModeObjectCells,
      .keys = &CueSourceScreenKeys,
      .right = RightProgramming,
      .entryLevel = 8, .promptKind = 3, .displayMode = 39, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys28, kSoftKeys28, kSoftKeys28, kSoftKeys28},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 78 Renumber cues
    {screen::kRenumberCues,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kNone,
      .keys = &RenumberCuesScreenKeys,
      .right = RightProgramming,
      .entryLevel = 8, .promptKind = 3, .displayMode = 39, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys78, kSoftKeys78, kSoftKeys78, kSoftKeys78},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 79 Cue loop
    {screen::kCueLoop,
     {.flags = 0,
      .keys = &CueLoopScreenKeys,
      .right = RightProgramming,
      .entryLevel = 5, .promptKind = 11, .displayMode = 46, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys79, kSoftKeys79, kSoftKeys79, kSoftKeys79},
      .wheelLabelLayers = {kWheels79, kWheels79, kWheels79, kWheels79}}},
    // 80 Park scene
    {screen::kParkScene,
     {.flags = 0,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &ParkSceneScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 12, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys80, kSoftKeys80, kSoftKeys80, kSoftKeys80},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 81 Fan
    {screen::kFan,
     {.flags = kModeWheelPageLabels,
      .keys = &FanScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 9, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys81, kSoftKeys81, kSoftKeys81, kSoftKeys81},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 82 Fixture-number entry
    {screen::kFixtureNumberEntry,
     {.flags = kModeLiveRefresh | kModeWheelPageLabels,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &FixtureNumberEntryScreenKeys,
      .entryLevel = 5, .promptKind = 2, .displayMode = 48, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys39, kSoftKeys39, kSoftKeys39, kSoftKeys39},
      .wheelLabelLayers = {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 83 Library category
    {screen::kLibraryCategory,
     {.flags = kModeLiveRefresh | kModeWheelPageLabels,
      .keys = &LibraryCategoryScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 15, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys83, kSoftKeys83, kSoftKeys83, kSoftKeys83},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 84 Scene select
    {screen::kSceneSelect,
     {.flags = kModeLiveRefresh,
      .keys = &SceneSelectScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 12, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys39, kSoftKeys39, kSoftKeys39, kSoftKeys39},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 85 Chase select
    {screen::kChaseSelect,
     {.flags = kModeLiveRefresh,
      .keys = &ChaseSelectScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 13, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys39, kSoftKeys39, kSoftKeys39, kSoftKeys39},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 86 Store
    {screen::kStore,
     {.flags = kModePlayback | kModeLiveRefresh,
      .keys = &StoreScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 24, .displayMode = 2, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys86, kSoftKeys86, kSoftKeys86, kSoftKeys86},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 87 Store Qlist
    {screen::kStoreQlist,
     {.flags = kModeLiveRefresh,
      .keys = &StoreQlistScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 24, .displayMode = 38, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys86, kSoftKeys86, kSoftKeys86, kSoftKeys86},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 88 Flash and highlight
    {screen::kFlashAndHighlight,
     {.flags = kModePlayback | kModeLiveRefresh | kModeObjectCells | kModeWheelPageLabels,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &FlashScreenKeys,
      .entryLevel = 5, .promptKind = 2, .displayMode = 11, .pages = 2, .faderMode = 1,
      .softKeyLayers = {kSoftKeys46, kSoftKeys46Shift, kSoftKeys46, kSoftKeys46Shift},
      .wheelLabelLayers = {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 89 Rem. Dim
    {screen::kRemDim,
     {.flags = kModePlayback | kModeLiveRefresh | kModeObjectCells | kModeWheelPageLabels,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &RemDimScreenKeys,
      .entryLevel = 5, .promptKind = 2, .displayMode = 11, .pages = 2, .faderMode = 1,
      .softKeyLayers = {kSoftKeys46, kSoftKeys46Shift, kSoftKeys46, kSoftKeys46Shift},
      .wheelLabelLayers = {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 90 Parameter cells
    {screen::kParameterCells,
     {.flags = kModeLiveRefresh | kModeObjectCells | kModeWheelPageLabels,
      .keys = &ParameterCellsScreenKeys,
      .entryLevel = 5, .promptKind = 2, .displayMode = 10, .pages = 2, .faderMode = 3,
      .softKeyLayers = {kSoftKeys46Alt, kSoftKeys90Shift, kSoftKeys46Alt, kSoftKeys90Shift},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 91 Free playback
    {screen::kFreePlayback,
     {.flags = kModePlayback | kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kNone,
      .keys = &FreePlaybackScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 2, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys39, kSoftKeys39, kSoftKeys39, kSoftKeys39},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 92 Store group
    {screen::kStoreGroup,
     {.flags = kModeLiveRefresh,
      .keys = &StoreGroupScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 24, .displayMode = 16, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys92, kSoftKeys92, kSoftKeys92, kSoftKeys92},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 93 Store library
    {screen::kStoreLibrary,
     {.flags = kModeLiveRefresh,
      .keys = &StoreLibraryScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 24, .displayMode = 15, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys93, kSoftKeys93, kSoftKeys93, kSoftKeys93},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 94 Store effect
    {screen::kStoreEffect,
     {.flags = kModeLiveRefresh,
      .keys = &StoreEffectScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 24, .displayMode = 17, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys86, kSoftKeys86, kSoftKeys86, kSoftKeys86},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 95 Store scene
    {screen::kStoreScene,
     {.flags = kModeLiveRefresh,
      .keys = &StoreSceneScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 24, .displayMode = 12, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys86, kSoftKeys86, kSoftKeys86, kSoftKeys86},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 96 Store cue
    {screen::kStoreCue,
     {.flags = kModeObjectCells,
      .keys = &EditorCueScreenKeys,
      .right = RightProgramming,
      .entryLevel = 2, .promptKind = 24, .displayMode = 39, .pages = 2, .faderMode = 2,
      .softKeyLayers = {kSoftKeys96, kSoftKeys96Shift.data(), kSoftKeys96, kSoftKeys96Shift.data()},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 97 Store chase
    {screen::kStoreChase,
     {.flags = kModeLiveRefresh,
      .keys = &StoreChaseScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 24, .displayMode = 13, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys86, kSoftKeys86, kSoftKeys86, kSoftKeys86},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 98 Store snap
    {screen::kStoreSnap,
     {.flags = kModeLiveRefresh,
      .keys = &StoreSnapScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 24, .displayMode = 14, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys46Alt, kSoftKeys46Alt, kSoftKeys46Alt, kSoftKeys46Alt},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 99 Effect store options
    {screen::kEffectStoreOptions,
     {.flags = kModeLiveRefresh,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &EffectStoreOptionsScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 0, .displayMode = 17, .pages = 2, .faderMode = 1,
      .softKeyLayers = {kSoftKeys99, kSoftKeys99, kSoftKeys99, kSoftKeys99},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 100 Delete
    {screen::kDelete,
     {.flags = kModePlayback | kModeLiveRefresh,
      .keys = &DeleteScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 4, .displayMode = 2, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys100, kSoftKeys100Shift, kSoftKeys100, kSoftKeys100Shift},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 101 Delete scene
    {screen::kDeleteScene,
     {.flags = kModeLiveRefresh,
      .keys = &DeleteSceneScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 4, .displayMode = 12, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 102 Delete chase
    {screen::kDeleteChase,
     {.flags = kModeLiveRefresh,
      .keys = &DeleteChaseScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 4, .displayMode = 13, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 103 Delete group
    {screen::kDeleteGroup,
     {.flags = kModeLiveRefresh,
      .keys = &DeleteGroupScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 4, .displayMode = 16, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 104 Delete library
    {screen::kDeleteLibrary,
     {.flags = kModeLiveRefresh,
      .keys = &DeleteLibraryScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 4, .displayMode = 15, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 105 Delete effect
    {screen::kDeleteEffect,
     {.flags = kModeLiveRefresh,
      .keys = &DeleteEffectScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 4, .displayMode = 17, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 106 Delete Qlist
    {screen::kDeleteQlist,
     {.flags = kModeLiveRefresh,
      .keys = &DeleteQlistScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 4, .displayMode = 38, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 107 Delete snap
    {screen::kDeleteSnap,
     {.flags = kModeLiveRefresh,
      .keys = &DeleteSnapScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 4, .displayMode = 14, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 108 Delete cue
    {screen::kDeleteCue,
     {.flags = kModeObjectCells,
      .keys = &DeleteCueScreenKeys,
      .right = RightProgramming,
      .entryLevel = 2, .promptKind = 4, .displayMode = 39, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 109 Delete step
    {screen::kDeleteStep,
     {.flags = kModeObjectCells,
      .keys = &DeleteStepScreenKeys,
      .right = RightProgramming,
      .entryLevel = 2, .promptKind = 4, .displayMode = 18, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 110 Delete DMX address
    {screen::kDeleteDmxAddress,
     {.flags = kModeLiveRefresh,
      .keys = &DeleteDmxAddressScreenKeys,
      .right = RightPatchDimmers,
      .entryLevel = 3, .promptKind = 4, .displayMode = 26, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 111 Delete fixture address
    {screen::kDeleteFixtureAddress,
     {.flags = kModeLiveRefresh,
      .keys = &DeleteFixtureAddressScreenKeys,
      .right = RightPatchDimmers,
      .entryLevel = 3, .promptKind = 4, .displayMode = 9, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys29, kSoftKeys29, kSoftKeys29, kSoftKeys29},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 112 DMX address patch
    {screen::kDmxAddressPatch,
     {.flags = kModeObjectCells,
      .keys = &DmxPatchScreenKeys,
      .right = RightPatchDimmers,
      .entryLevel = 3, .promptKind = 25, .displayMode = 26, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys112, kSoftKeys112, kSoftKeys112, kSoftKeys112},
      .wheelLabelLayers = {kWheels112, kWheels112, kWheels112, kWheels112}}},
    // 113 Scroller and external address
    {screen::kScrollerAndExternalAddress,
     {.flags = kModeObjectCells,
      .keys = &ScrollerPatchScreenKeys,
      .right = RightPatchDimmers,
      .entryLevel = 3, .promptKind = 2, .displayMode = 25, .pages = 2, .faderMode = 1,
      .softKeyLayers = {kSoftKeys113, kSoftKeys113, kSoftKeys113, kSoftKeys113},
      .wheelLabelLayers = {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 114 Selection pattern
    {screen::kSelectionPattern,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kScreenBefore,
      .keys = &SelectionPatternScreenKeys,
      .entryLevel = 6, .promptKind = 2, .displayMode = 9, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys114, kSoftKeys114, kSoftKeys114, kSoftKeys114},
      .wheelLabelLayers = {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 115 Playback number
    {screen::kPlaybackNumber,
     {.flags = kModePlayback | kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kScreenBefore,
      .keys = &PlaybackNumberScreenKeys,
      .entryLevel = 0, .promptKind = 0, .displayMode = 1, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys39, kSoftKeys39, kSoftKeys39, kSoftKeys39},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 116 Copy, move or exchange: source
    {screen::kCopyMoveExchangeSource,
     {.flags = kModePlayback | kModeLiveRefresh,
      .keys = &CopySourceScreenKeys,
      .right = RightProgramming,
      .entryLevel = 1, .promptKind = 3, .displayMode = 2, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys100, kSoftKeys100Shift, kSoftKeys100, kSoftKeys100Shift},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 117 Grab from editor
    {screen::kGrabFromEditor,
     {.flags = kModeLiveRefresh | kModeObjectCells | kModeWheelPageLabels,
      .keys = &GrabEditorScreenKeys,
      .entryLevel = 5, .promptKind = 2, .displayMode = 9, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys117, kSoftKeys117Shift, kSoftKeys117, kSoftKeys117Shift},
      .wheelLabelLayers = {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 118 Grab from stage
    {screen::kGrabFromStage,
     {.flags = kModeLiveRefresh | kModeObjectCells | kModeWheelPageLabels,
      .keys = &GrabStageScreenKeys,
      .entryLevel = 5, .promptKind = 2, .displayMode = 9, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys47, kSoftKeys47Shift, kSoftKeys47, kSoftKeys47Shift},
      .wheelLabelLayers = {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 119 View (Exam)
    {screen::kView,
     {.flags = kModePlayback | kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kNone,
      .keys = &ViewScreenKeys,
      .entryLevel = 2, .promptKind = 31, .displayMode = 2, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys39, kSoftKeys39, kSoftKeys39, kSoftKeys39},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 120 Parameter times
    {screen::kParameterTimes,
     {.flags = kModeLiveRefresh | kModeObjectCells | kModeWheelPageLabels,
      .keys = &ParameterTimesScreenKeys,
      .entryLevel = 5, .promptKind = 1, .displayMode = 9, .pages = 1, .faderMode = 1,
      .softKeyLayers = {kSoftKeys117, kSoftKeys117Shift, kSoftKeys117, kSoftKeys117Shift},
      .wheelLabelLayers = {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 121 Setup
    {screen::kSetup,
     {.flags = kModePlayback | kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &SetupScreenKeys,
      .entryLevel = 1, .promptKind = 0, .displayMode = 2, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys121, kSoftKeys121, kSoftKeys121, kSoftKeys121},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 122 Patch
    {screen::kPatch,
     {.flags = kModeObjectCells,
      .keys = &PatchScreenKeys,
      .right = RightCreatePatch,
      .entryLevel = 2, .promptKind = 13, .displayMode = 23, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys122, kSoftKeys122, kSoftKeys122Alt, kSoftKeys122Alt},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheels122Alt, kWheels122Alt}}},
    // 123 Fixture quantity
    {screen::kFixtureQuantity,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &FixtureQuantityScreenKeys,
      .right = RightCreatePatch,
      .entryLevel = 3, .promptKind = 13, .displayMode = 23, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys123, kSoftKeys123, kSoftKeys123, kSoftKeys123},
      .wheelLabelLayers = {kWheels123, kWheels123, kWheels123, kWheels123}}},
    // 124 Device
    {screen::kDevice,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &DeviceScreenKeys,
      .right = RightCreatePatch,
      .entryLevel = 3, .promptKind = 13, .displayMode = 24, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys124, kSoftKeys124, kSoftKeys124Alt, kSoftKeys124Alt},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 125 Fixture addresses
    {screen::kFixtureAddresses,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &FixtureAddressesScreenKeys,
      .right = RightCreatePatch | RightPatchDimmers,
      .entryLevel = 2, .promptKind = 14, .displayMode = 25, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys125, kSoftKeys125, kSoftKeys125, kSoftKeys125},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 126 DMX addresses
    {screen::kDmxAddresses,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &DmxAddressesScreenKeys,
      .right = RightCreatePatch | RightPatchDimmers,
      .entryLevel = 3, .promptKind = 14, .displayMode = 26, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys126, kSoftKeys126, kSoftKeys126, kSoftKeys126},
      .wheelLabelLayers = {kWheels112, kWheels112, kWheels112, kWheels112}}},
    // 127 Load show
    {screen::kLoadShow,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &ShowFileScreenKeys,
      .right = RightLoadShows,
      .entryLevel = 3, .promptKind = 16, .displayMode = 27, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys127, kSoftKeys127, kSoftKeys127, kSoftKeys127},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 128 Partial load
    {screen::kPartialLoad,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &PartialLoadScreenKeys,
      .right = RightLoadShows,
      .entryLevel = 3, .promptKind = 16, .displayMode = 27, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys128, kSoftKeys128, kSoftKeys128, kSoftKeys128},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 129 Save show
    {screen::kSaveShow,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &ShowFileScreenKeys,
      .right = RightSaveShows,
      .entryLevel = 3, .promptKind = 17, .displayMode = 27, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys129, kSoftKeys129, kSoftKeys129, kSoftKeys129},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 130 Delete show
    {screen::kDeleteShow,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &ShowFileScreenKeys,
      .right = RightSaveShows,
      .entryLevel = 3, .promptKind = 18, .displayMode = 27, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys130, kSoftKeys130, kSoftKeys130, kSoftKeys130},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 131 Device library
    {screen::kDeviceLibrary,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &DeviceLibraryScreenKeys,
      .right = RightCreatePatch,
      .entryLevel = 3, .promptKind = 13, .displayMode = 27, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys131, kSoftKeys131, kSoftKeys131Alt, kSoftKeys131Alt},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 132 Delete device
    {screen::kDeleteDevice,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &DeleteDeviceScreenKeys,
      .right = RightSaveShows,
      .entryLevel = 3, .promptKind = 18, .displayMode = 27, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys132, kSoftKeys132, kSoftKeys132, kSoftKeys132},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 133 Fixture properties
    {screen::kFixtureProperties,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &FixturePropertiesScreenKeys,
      .right = RightPatchFixtures,
      .entryLevel = 2, .promptKind = 19, .displayMode = 23, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys133, kSoftKeys133, kSoftKeys133, kSoftKeys133},
      .wheelLabelLayers = {kWheels133, kWheels133, kWheels133, kWheels133}}},
    // 134 XY patch
    {screen::kXyPatch,
     {.flags = kModeObjectCells | kModeWheelPageLabels,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &XyPatchScreenKeys,
      .right = RightPatchFixtures,
      .entryLevel = 3, .promptKind = 19, .displayMode = 28, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys134, kSoftKeys134, kSoftKeys134, kSoftKeys134},
      .wheelLabelLayers = {kWheelsParameters, kWheelsParameters, kWheelsParameters, kWheelsParameters}}},
    // 135 Dimmer properties
    {screen::kDimmerProperties,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &DimmerPropertiesScreenKeys,
      .right = RightPatchFixtures,
      .entryLevel = 3, .promptKind = 20, .displayMode = 29, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys135, kSoftKeys135, kSoftKeys135, kSoftKeys135},
      .wheelLabelLayers = {kWheels135, kWheels135, kWheels135, kWheels135}}},
    // 136 Dimmer curve
    {screen::kDimmerCurve,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &DimmerCurveScreenKeys,
      .right = RightPatchFixtures,
      .entryLevel = 3, .promptKind = 14, .displayMode = 30, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys136, kSoftKeys136, kSoftKeys136, kSoftKeys136},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 137 System options
    {screen::kSystemOptions,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &SystemOptionsScreenKeys,
      .entryLevel = 1, .promptKind = 21, .displayMode = 37, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys137, kSoftKeys137, kSoftKeys137, kSoftKeys137},
      .wheelLabelLayers = {kWheels137, kWheels137, kWheels137, kWheels137}}},
    // 138 Behavior
    {screen::kBehavior,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &BehaviorScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 2, .promptKind = 21, .displayMode = 0, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys138, kSoftKeys138, kSoftKeys138, kSoftKeys138},
      .wheelLabelLayers = {kWheels138, kWheels138, kWheels138, kWheels138}}},
    // 139 Defaults
    {screen::kDefaults,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &DefaultsScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 2, .promptKind = 21, .displayMode = 0, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys139, kSoftKeys139, kSoftKeys139, kSoftKeys139},
      .wheelLabelLayers = {kWheels137, kWheels137, kWheels137, kWheels137}}},
    // 140 Tools
    {screen::kTools,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &ToolsScreenKeys,
      .entryLevel = 2, .promptKind = 21, .displayMode = 47, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys140, kSoftKeys140, kSoftKeys140, kSoftKeys140},
      .wheelLabelLayers = {kWheels137, kWheels137, kWheels137, kWheels137}}},
    // 141 I/O
    {screen::kIo,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &IoScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 2, .promptKind = 21, .displayMode = 0, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys141, kSoftKeys141, kSoftKeys141, kSoftKeys141},
      .wheelLabelLayers = {kWheels137, kWheels137, kWheels137, kWheels137}}},
    // 142 Home values scene
    {screen::kHomeValuesScene,
     {.flags = 0,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &HomeSceneScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 3, .promptKind = 21, .displayMode = 12, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys142, kSoftKeys142, kSoftKeys142, kSoftKeys142},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 143 Default chase pattern
    {screen::kDefaultChasePattern,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &DefaultChasePatternScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 3, .promptKind = 21, .displayMode = 0, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys143, kSoftKeys143, kSoftKeys143, kSoftKeys143},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 144 Default dimmer curve
    {screen::kDefaultDimmerCurve,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &DefaultCurveScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 3, .promptKind = 21, .displayMode = 30, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys144, kSoftKeys144, kSoftKeys144, kSoftKeys144},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 145 Default time
    {screen::kDefaultTime,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &SystemOptionsScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 3, .promptKind = 21, .displayMode = 0, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys145, kSoftKeys145, kSoftKeys145, kSoftKeys145},
      .wheelLabelLayers = {kWheels16, kWheels16, kWheels16, kWheels16}}},
    // 146 Object times
    {screen::kObjectTimes,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &ObjectTimesScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 3, .promptKind = 1, .displayMode = 0, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys146, kSoftKeys146, kSoftKeys146Alt, kSoftKeys146Alt},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheels16, kWheels16}}},
    // 147 Sound to light
    {screen::kSoundToLight,
     {.flags = kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &SoundToLightScreenKeys,
      .entryLevel = 3, .promptKind = 21, .displayMode = 4, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys147, kSoftKeys147, kSoftKeys147, kSoftKeys147},
      .wheelLabelLayers = {kWheels147, kWheels147, kWheels147, kWheels147}}},
    // 148 Ethernet
    {screen::kEthernet,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &EthernetScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 3, .promptKind = 21, .displayMode = 36, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys148, kSoftKeys148, kSoftKeys148, kSoftKeys148},
      .wheelLabelLayers = {kWheels148, kWheels148, kWheels148, kWheels148}}},
    // 149 Clock
    {screen::kClock,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kNone,
      .keys = &ClockScreenKeys,
      .entryLevel = 3, .promptKind = 21, .displayMode = 51, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys149, kSoftKeys149, kSoftKeys149, kSoftKeys149},
      .wheelLabelLayers = {kWheels149, kWheels149, kWheels149, kWheels149}}},
    // 150 Store options (scene)
    {screen::kStoreOptionsScene,
     {.flags = kModePlayback | kModeLiveRefresh,
      .otherKeys = OtherKeys::kNone,
      .keys = &StoreOptionsScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 1, .promptKind = 24, .displayMode = 2, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys150, kSoftKeys150, kSoftKeys150, kSoftKeys150},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 151 Store options (library)
    {screen::kStoreOptionsLibrary,
     {.flags = kModePlayback | kModeLiveRefresh,
      .otherKeys = OtherKeys::kNone,
      .keys = &LibraryStoreOptionsScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 1, .promptKind = 24, .displayMode = 2, .pages = 2, .faderMode = 0,
      .softKeyLayers = {kSoftKeys151, kSoftKeys151, kSoftKeys151, kSoftKeys151},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 152 Clear system
    {screen::kClearSystem,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &ClearSystemScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 3, .promptKind = 21, .displayMode = 0, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys152, kSoftKeys152, kSoftKeys152, kSoftKeys152},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 153 SMPTE
    {screen::kSmpte,
     {.flags = kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &SmpteScreenKeys,
      .entryLevel = 3, .promptKind = 0, .displayMode = 5, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys153, kSoftKeys153, kSoftKeys153, kSoftKeys153},
      .wheelLabelLayers = {kWheels153, kWheels153, kWheels153, kWheels153}}},
    // 154 Diagnostics
    {screen::kDiagnostics,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &DiagnosticsScreenKeys,
      .entryLevel = 0, .promptKind = 0, .displayMode = 35, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys154, kSoftKeys154, kSoftKeys154, kSoftKeys154},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
    // 155 MIDI
    {screen::kMidi,
     {.flags = kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &MidiScreenKeys,
      .right = RightSystemOptions,
      .entryLevel = 3, .promptKind = 21, .displayMode = 3, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys155, kSoftKeys155, kSoftKeys155, kSoftKeys155},
      .wheelLabelLayers = {kWheels155, kWheels155, kWheels155, kWheels155}}},
    // 156 Users
    {screen::kUsers,
     {.flags = kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &UsersScreenKeys,
      .entryLevel = 3, .promptKind = 0, .displayMode = 47, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys156, kSoftKeys156, kSoftKeys156, kSoftKeys156},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 157 Lock
    {screen::kLock,
     {.flags = kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kNone,
      .keys = &LockScreenKeys,
      .entryLevel = 3, .promptKind = 0, .displayMode = 49, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys157, kSoftKeys157, kSoftKeys157, kSoftKeys157},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 158 User codes
    {screen::kUserCodes,
     {.flags = kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kCommonKeys,
      .keys = &UserCodesScreenKeys,
      .entryLevel = 3, .promptKind = 0, .displayMode = 50, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys158, kSoftKeys158, kSoftKeys158, kSoftKeys158},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 159 Upload shows
    {screen::kUploadShows,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &UploadShowsScreenKeys,
      .right = RightLoadShows,
      .entryLevel = 3, .promptKind = 29, .displayMode = 27, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys159, kSoftKeys159, kSoftKeys159, kSoftKeys159},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 160 Upload devices
    {screen::kUploadDevices,
     {.flags = kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &UploadDevicesScreenKeys,
      .right = RightLoadShows,
      .entryLevel = 3, .promptKind = 29, .displayMode = 27, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys160, kSoftKeys160, kSoftKeys160, kSoftKeys160},
      .wheelLabelLayers = {kWheelsPage, kWheelsPage, kWheelsPage, kWheelsPage}}},
    // 161 Display select
    {screen::kDisplaySelect,
     {.flags = kModeLiveRefresh | kModeObjectCells,
      .otherKeys = OtherKeys::kAnotherScreen,
      .keys = &DisplaySelectScreenKeys,
      .entryLevel = 3, .promptKind = 26, .displayMode = 52, .pages = 1, .faderMode = 0,
      .softKeyLayers = {kSoftKeys144, kSoftKeys144, kSoftKeys144, kSoftKeys144},
      .wheelLabelLayers = {kWheelsNone, kWheelsNone, kWheelsNone, kWheelsNone}}},
};

// Each row carries its screen's name; the rows stand in screen order.
constexpr bool RowsInScreenOrder() {
  if (std::size(kScreenRows) != kModeCount) return false;
  for (std::size_t i = 0; i < std::size(kScreenRows); ++i)
    if (kScreenRows[i].id != screen::kAll[i]) return false;
  return true;
}
static_assert(RowsInScreenOrder(), "the screen table's rows stand in screen order");

constexpr screen::Table<ModeRecord> RecordsOf() {
  screen::Table<ModeRecord> records{};
  for (const ScreenRow& row : kScreenRows) records[row.id] = row.record;
  return records;
}

}  // namespace

const screen::Table<ModeRecord> ModeTable = RecordsOf();
