// The message texts, indexed by MessageCode. Spelling and trailing blanks are
// the console's own and are kept exactly.
#include "tables/message_table.h"

namespace {
// The one shared empty text. Codes 21, 57, 63, 80 and 136 point at it, and MessageText returns it
// for any index past the table, so every answer is a valid string from static storage. It sits in
// an unnamed namespace, so it is visible only in this file, and all of those uses carry the same
// pointer value.
constexpr const char* kNoText = "";
}  // namespace

const char* const MessageTable[kMessageCount] = {
    /*   0 */ "LOAD SUCCESSFUL",
    /*   1 */ "SAVE SUCCESSFUL",
    /*   2 */ "DELETE SUCCESSFUL",
    /*   3 */ "SNAP STORED",
    /*   4 */ "SNAP UPDATED",
    /*   5 */ "STEP STORED",
    /*   6 */ "STEP UPDATED",
    /*   7 */ "STEP INSERTED",
    /*   8 */ "SCENE STORED",
    /*   9 */ "SCENE UPDATED",
    /*  10 */ "CHASE STORED",
    /*  11 */ "LIB STORED",
    /*  12 */ "LIB UPDATED",
    /*  13 */ "EFFECT STORED",
    /*  14 */ "GROUP STORED",
    /*  15 */ "GROUP UPDATED",
    /*  16 */ "PLAYBACK(S) STORED",
    /*  17 */ "CUE STORED",
    /*  18 */ "CUE UPDATED",
    /*  19 */ "QLIST STORED",
    /*  20 */ "SHUT DOWN COMPLETE - IT'S NOW SAFE TO TURN OFF SYSTEM",
    /*  21 */ kNoText,
    /*  22 */ "FIXTURES PARKED.",
    /*  23 */ "FIXTURES REMOVED FROM PARKING",
    /*  24 */ "SCENE PARKED",
    /*  25 */ "SCENE REMOVED FROM PARKING",
    /*  26 */ "UNPARKED ALL",
    /*  27 */ "USER STORED",
    /*  28 */ "PLAYBACK STORED",
    /*  29 */ "PATCH SUCCESSFUL",
    /*  30 */ "CLEARED ALL DATA",
    /*  31 */ "CLEARED ALL OBJECTS",
    /*  32 */ "LOOP STORED",
    /*  33 */ "LOOP CLEARED",
    /*  34 */ "TRIGER STORED",
    /*  35 */ "TRIGER CLEARED",
    /*  36 */ "LINK STORED",
    /*  37 */ "LINK CLEARED",
    /*  38 */ "SCENE MOVED",
    /*  39 */ "CHASE MOVED",
    /*  40 */ "CHASERS MOVED",
    /*  41 */ "SNAP MOVED",
    /*  42 */ "LIB MOVED",
    /*  43 */ "EFFECT MOVED",
    /*  44 */ "GROUP MOVED",
    /*  45 */ "STEP MOVED",
    /*  46 */ "STEPS MOVED",
    /*  47 */ "QLIST MOVED",
    /*  48 */ "CUE MOVED",
    /*  49 */ "SUBMASTER STORED",
    /*  50 */ "SUBMASTER UPDATED",
    /*  51 */ "LINK IS NOT STORED ON THIS CUE",
    /*  52 */ "LOOP IS NOT STORED ON THIS CUE",
    /*  53 */ "WARNING: End of range (Not all objects moved)",
    /*  54 */ "QLIST RENUMBERD",
    /*  55 */ "CUE RENUMBERD",
    /*  56 */ "PB'S UPDATED",
    /*  57 */ kNoText,
    /*  58 */ "LOADING, PLEASE WAIT",
    /*  59 */ "CHECKING FLOPPY DRIVE, PLEASE WAIT...",
    /*  60 */ "CONNECTING.......",
    /*  61 */ "SAVING, PLEASE WAIT",
    /*  62 */ "SHUT DOWN - PLEASE WAIT WHILE SYSTEM SAVES DATA",
    /*  63 */ kNoText,
    /*  64 */ "Loading Disk #1...",
    /*  65 */ "Loading Disk #2...",
    /*  66 */ "ARE YOU SURE?",
    /*  67 */ "UPDATE LIBRARIES?",
    /*  68 */ "UPDATE LIBRARIES IN SCENE?\n"
              "PRESS YES - TO UPDATE LIBRARY.\n"
              "PRESS NO - TO UPDATE SCENE.\n"
              "PRESS RESET - TO CANCEL. ",
    /*  69 */ "UPDATE LIBRARIES IN STEP?\n"
              "PRESS YES - TO UPDATE LIBRARY.\n"
              "PRESS NO - TO UPDATE STAP.\n"
              "PRESS RESET - TO CANCEL.",
    /*  70 */ "UPDATE LIBRARIES IN CUE?\n"
              "PRESS YES - TO UPDATE LIBRARY.\n"
              "PRESS NO - TO UPDATE CUE.\n"
              "PRESS RESET - TO CANCEL.",
    /*  71 */ "ARE YOU SURE YOU WOULD LIKE TO RENUMBER?",
    /*  72 */ "OBJECT IS ON PB, DELETE IT ANY WAY?",
    /*  73 */ "INSERT NEXT SNAP?",
    /*  74 */ "INSERT PREVIOUS SNAP?",
    /*  75 */ "USE WIZARD?",
    /*  76 */ "PATCH EXISTS !\n"
              "\n"
              "\n"
              "PRESS CANCEL - TO ABORT PATCH OPERATION\n"
              "\n"
              "\n"
              "PRESS O.K. - TO OVERWRITE DIMMER ADDRESS ",
    /*  77 */ "SOME OR ALL ADDRESSES ARE PATCHED IN THIS RANGE!\n"
              "\n"
              "\n"
              "PRESS CANCEL - TO ABORT PATCH OPERATION\n"
              "\n"
              "\n"
              "PRESS O.K. - TO OVERWRITE ALL DIMMER ADDRESSES IN THE RANGE",
    /*  78 */ "THIS SCENE IS ACTING AS HOME SCENE, DO YOU WHANT TO DELETE ANY WAY?",
    /*  79 */ "OPERATION CANCELLED",
    /*  80 */ kNoText,
    /*  81 */ "WARNING: Original Scene/Chase/Qlist will be modified. This will affect all assignments of this Scene/Chase/Qlist.",
    /*  82 */ "Master/Slave is ENABLED can't send files",
    /*  83 */ "SNAP IS ACTIVE, SNAP COPIED",
    /*  84 */ "Insert disk with Kelvo software into floppy drive and press 'O.K.' to continue or 'CANCEL' to abort",
    /*  85 */ "Insert O.S. disk #1 to floppy drive and press 'O.K.' to continue or 'CANCEL' to abort",
    /*  86 */ "Disk #1 copied.Insert O.S. disk #2 to floppy drive and press 'O.K.' to continue or 'CANCEL' to abort",
    /*  87 */ "Insert disk with Panel files to floppy drive and press O.K. to continue",
    /*  88 */ "Insert disk with Devices files to floppy drive and press O.K. to continue",
    /*  89 */ "Insert disk with H.W. files to floppy drive and press O.K. to continue",
    /*  90 */ "Insert disk with SMS files to floppy drive and press O.K. to continue",
    /*  91 */ "Do you want to cold start?\n"
              "WARNING : all data will be lost.",
    /*  92 */ "ERROR OCCURED",
    /*  93 */ "FIXTRES ARE NOT COMING FROM ANY PLAYBACK",
    /*  94 */ "ILLEGAL KEY",
    /*  95 */ "ILLEGAL NUMBER",
    /*  96 */ "ILLEGAL FIXTURE",
    /*  97 */ "ILLEGAL PARAMETER",
    /*  98 */ "ILLEGAL SET",
    /*  99 */ "RECORD NOT FOUND",
    /* 100 */ "OUT OF MEMORY",
    /* 101 */ "ILLEGAL PLAYBACK",
    /* 102 */ "ILLEGAL PB COMMAND",
    /* 103 */ "CAN'T EDIT AUTO GROUP",
    /* 104 */ "CAN'T COPY FROM AUTO GROUP",
    /* 105 */ "CAN'T DELETE AN AUTO GROUP",
    /* 106 */ "CAN'T EDIT AUTO LIB",
    /* 107 */ "CAN'T COPY FROM AUTO LIB",
    /* 108 */ "CAN'T DELETE AN AUTO LIB",
    /* 109 */ "CAN'T EDIT AUTO EFFECT",
    /* 110 */ "CAN'T COPY FROM AUTO EFFECT",
    /* 111 */ "CAN'T DELETE AN AUTO EFFECT",
    /* 112 */ "REACHED END OF FILE",
    /* 113 */ "ILLEGAL TYPE",
    /* 114 */ "ILLEGAL ADDRESS",
    /* 115 */ "TYPE TABLE FULL",
    /* 116 */ "ILLEGAL CURVE",
    /* 117 */ "NO ACTIVE SNAP",
    /* 118 */ "MULTIPLE FIXTURE TYPES",
    /* 119 */ "TYPE EXISTS, UPDATE?",
    /* 120 */ "SNAP FULL",
    /* 121 */ "MOVING-HEAD FIXTURE",
    /* 122 */ "NO EXTERNALS SELECTED\n"
              "\n"
              "FIXTURES WITH EXTERNAL ADDRESSES MUST BE SELECTED FIRST",
    /* 123 */ "NO SCROLLERS SELECTED",
    /* 124 */ "NO SELECTION EXISTS",
    /* 125 */ "MULTIPLE PARAMETERS\n"
              "SELECTED",
    /* 126 */ "NO PARAMETERS SELECTED",
    /* 127 */ "PLAYBACK IS EMPTY",
    /* 128 */ "CAN'T LAUNCH PROCCESS",
    /* 129 */ "MUST BE IN EDIT MODE",
    /* 130 */ "END OF QLIST",
    /* 131 */ "ILLEGAL SPAN VALUES",
    /* 132 */ "INCORRECT PASSWORD",
    /* 133 */ "MUST BE IN QLIST MODE",
    /* 134 */ "TEXT STORED",
    /* 135 */ "FAILED PATCHING",
    /* 136 */ kNoText,
    /* 137 */ "NOT ENOUGH ADDRRESS SPACE",
    /* 138 */ "ERROR READING FROM FLOPPY",
    /* 139 */ "ERROR READING VERSION FILE",
    /* 140 */ "FIXTURE NUMBER TOO HIGH",
    /* 141 */ "ACCESS DENIED\n"
              "TO ENABLE - LOG ON AS PROGRAMMER.",
    /* 142 */ "NOTE: Any changes made to IP address or Subnet mask will take effect ONLY AFTER RESTARTING SYSTEM.!!!",
    /* 143 */ "CONNECTION FAILED\n"
              "\n"
              "Restart system and try again.",
    /* 144 */ "O.S. UPGRADE SUCCESSFUL. \n"
              "Please restart the system for the changes to take effect.",
    /* 145 */ "Please restart the system for the changes to take effect.\n"
              "While starting up press and hold wheels 1 and 3",
    /* 146 */ "Please restart the system for the changes to take effect.",
    /* 147 */ "DID YOU KNOW?",
};

// Passes the code through msg::Shown and uses the resulting value as the index into MessageTable.
// The returned pointer refers to static storage and stays valid for the whole program, so callers
// may keep it. Example: index 94 gives "ILLEGAL KEY", and index 147 gives "DID YOU KNOW?".
const char* MessageText(MessageCode code) {
  // The index is unsigned, so a single comparison against the table size below rejects every
  // out-of-range value without a separate check for negatives.
  const std::uint32_t i = msg::Shown(code).value;
  // Index 148 or any larger one falls back to kNoText instead of reading past the array. The
  // in-table codes 21, 57, 63, 80 and 136 also yield kNoText, so an empty result alone cannot tell
  // those codes apart from an out-of-range one.
  return i < kMessageCount ? MessageTable[i] : kNoText;
}
