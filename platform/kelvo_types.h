// Basic types shared by every part of the console.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Result of every command operation and key handler: an index into the
// console's message table. Below 58 is success, 92 and above is failure.
// Every result is weighed by its caller: dropping one is a compile error.
// A code is made only from its name in msg:: and never turns into a number or
// a bool on its own: test it with msg::IsDone, IsSuccess or IsFailure, or
// compare it for equality with another code (codes have no order); `value` is
// its index in the message table.
struct [[nodiscard]] MessageCode {
  std::uint32_t value = 0;
  constexpr MessageCode() = default;
  explicit constexpr MessageCode(std::uint32_t v) : value(v) {}
  friend constexpr bool operator==(MessageCode, MessageCode) = default;
};

// A code written to a stream (a log line, a test's message) is its number.
template <class Stream>
auto operator<<(Stream& s, MessageCode c) -> decltype(s << c.value) {
  return s << c.value;
}

// "None" in each width: no number, no index, no handle, no rank.
constexpr std::uint8_t kNone8 = 0xFF;
constexpr std::uint16_t kNone16 = 0xFFFF;
constexpr std::uint32_t kNone32 = 0xFFFFFFFFu;

// Object numbers counted in pages: page x 10000 + n (a chase's steps, a library
// type's objects, a qlist's cues, an object page of the keys and grids).
constexpr std::uint32_t kPageSpan = 10000;
constexpr std::uint32_t PagedNumber(std::uint32_t page, std::uint32_t n) { return page * kPageSpan + n; }
constexpr std::uint32_t PageOf(std::uint32_t number) { return number / kPageSpan; }
constexpr std::uint32_t NumberInPage(std::uint32_t number) { return number % kPageSpan; }

// A typed or chosen number within first..last; wide enough for signed and
// unsigned numbers alike, so none-values never wrap into a range.
constexpr bool InRange(std::int64_t n, std::int64_t first, std::int64_t last) { return n >= first && n <= last; }

namespace msg {
constexpr MessageCode LoadSuccessful{0};
constexpr MessageCode SaveSuccessful{1};
constexpr MessageCode DeleteSuccessful{2};
constexpr MessageCode SnapStored{3};
constexpr MessageCode SnapUpdated{4};
constexpr MessageCode StepStored{5};
constexpr MessageCode StepUpdated{6};
constexpr MessageCode StepInserted{7};
constexpr MessageCode SceneStored{8};
constexpr MessageCode SceneUpdated{9};
constexpr MessageCode ChaseStored{10};
constexpr MessageCode LibStored{11};
constexpr MessageCode LibUpdated{12};
constexpr MessageCode EffectStored{13};
constexpr MessageCode GroupStored{14};
constexpr MessageCode GroupUpdated{15};
constexpr MessageCode PlaybacksStored{16};   // "PLAYBACK(S) STORED"
constexpr MessageCode CueStored{17};
constexpr MessageCode CueUpdated{18};
constexpr MessageCode QlistStored{19};
constexpr MessageCode FixturesParked{22};
constexpr MessageCode FixturesUnparked{23};
constexpr MessageCode SceneParked{24};
constexpr MessageCode SceneUnparked{25};
constexpr MessageCode UnparkedAll{26};
constexpr MessageCode UserStored{27};
constexpr MessageCode PatchSuccessful{29};
constexpr MessageCode ClearedAllData{30};
constexpr MessageCode ClearedAllObjects{31};
constexpr MessageCode LoopStored{32};
constexpr MessageCode LoopCleared{33};
constexpr MessageCode TriggerStored{34};     // "TRIGER STORED"
constexpr MessageCode TriggerCleared{35};    // "TRIGER CLEARED"
constexpr MessageCode LinkStored{36};
constexpr MessageCode LinkCleared{37};
constexpr MessageCode SceneMoved{38};
constexpr MessageCode ChaseMoved{39};
constexpr MessageCode SnapMoved{41};
constexpr MessageCode LibMoved{42};
constexpr MessageCode EffectMoved{43};
constexpr MessageCode GroupMoved{44};
constexpr MessageCode StepMoved{45};
constexpr MessageCode StepsMoved{46};
constexpr MessageCode QlistMoved{47};
constexpr MessageCode CueMoved{48};
constexpr MessageCode SubmasterStored{49};
constexpr MessageCode SubmasterUpdated{50};
constexpr MessageCode LinkNotStoredOnCue{51};
constexpr MessageCode LoopNotStoredOnCue{52};
constexpr MessageCode EndOfRange{53};        // "WARNING: End of range (Not all objects moved)"
constexpr MessageCode QlistRenumbered{54};
constexpr MessageCode CueRenumbered{55};
constexpr MessageCode PbsUpdated{56};        // "PB'S UPDATED"
constexpr MessageCode Done{57};            // done, nothing to show
constexpr MessageCode Loading{58};          // "LOADING, PLEASE WAIT"
constexpr MessageCode CheckingFloppy{59};   // "CHECKING FLOPPY DRIVE, PLEASE WAIT..."
constexpr MessageCode Connecting{60};
constexpr MessageCode Saving{61};           // "SAVING, PLEASE WAIT"
constexpr MessageCode AreYouSure{66};
constexpr MessageCode UpdateLibraries{67};
constexpr MessageCode UpdateLibrariesInScene{68};
constexpr MessageCode UpdateLibrariesInStep{69};
constexpr MessageCode UpdateLibrariesInCue{70};
constexpr MessageCode SureToRenumber{71};    // "ARE YOU SURE YOU WOULD LIKE TO RENUMBER?"
constexpr MessageCode ObjectOnPlayback{72};  // "OBJECT IS ON PB, DELETE IT ANY WAY?"
constexpr MessageCode UseWizard{75};        // "USE WIZARD?"
constexpr MessageCode PatchExists{76};      // "PATCH EXISTS ! ... OVERWRITE DIMMER ADDRESS"
constexpr MessageCode RangePatched{77};     // "SOME OR ALL ADDRESSES ARE PATCHED IN THIS RANGE! ..."
constexpr MessageCode DeleteHomeScene{78};  // "THIS SCENE IS ACTING AS HOME SCENE, ..."
constexpr MessageCode Cancelled{79};
constexpr MessageCode OriginalWillBeModified{81};  // "WARNING: Original Scene/Chase/Qlist will be modified. ..."
constexpr MessageCode MasterSlaveCantSendFiles{82};  // "Master/Slave is ENABLED can't send files"
constexpr MessageCode InsertSoftwareDisk{84};  // "Insert disk with Kelvo software into floppy drive ..."
constexpr MessageCode ColdStart{91};        // "Do you want to cold start? ..."
constexpr MessageCode Error{92};            // "ERROR OCCURED"
constexpr MessageCode FixturesNotFromPlayback{93};  // "FIXTRES ARE NOT COMING FROM ANY PLAYBACK"
constexpr MessageCode IllegalKey{94};
constexpr MessageCode IllegalNumber{95};
constexpr MessageCode IllegalFixture{96};
constexpr MessageCode IllegalParameter{97};
constexpr MessageCode IllegalSet{98};
constexpr MessageCode RecordNotFound{99};
constexpr MessageCode OutOfMemory{100};
constexpr MessageCode IllegalPlayback{101};
constexpr MessageCode IllegalPbCommand{102};
constexpr MessageCode CantEditAutoGroup{103};
constexpr MessageCode CantCopyAutoGroup{104};
constexpr MessageCode CantDeleteAutoGroup{105};
constexpr MessageCode CantEditAutoLib{106};
constexpr MessageCode CantCopyAutoLib{107};
constexpr MessageCode CantDeleteAutoLib{108};
constexpr MessageCode CantEditAutoEffect{109};
constexpr MessageCode CantCopyAutoEffect{110};
constexpr MessageCode CantDeleteAutoEffect{111};
constexpr MessageCode IllegalType{113};
constexpr MessageCode IllegalAddress{114};
constexpr MessageCode TypeTableFull{115};
constexpr MessageCode IllegalCurve{116};
constexpr MessageCode MultipleFixtureTypes{118};
constexpr MessageCode TypeExists{119};     // "TYPE EXISTS, UPDATE?"
constexpr MessageCode SnapFull{120};
constexpr MessageCode NoExternals{122};   // "NO EXTERNALS SELECTED"
constexpr MessageCode NoScrollers{123};   // "NO SCROLLERS SELECTED"
constexpr MessageCode NoSelection{124};     // "NO SELECTION EXISTS"
constexpr MessageCode MultipleParameters{125};
constexpr MessageCode NoParametersSelected{126};
constexpr MessageCode PlaybackIsEmpty{127};
constexpr MessageCode EndOfQlist{130};
constexpr MessageCode IllegalSpanValues{131};
constexpr MessageCode IncorrectPassword{132};
constexpr MessageCode TextStored{134};
constexpr MessageCode AnsweredReset{136};   // a question answered with RESET
constexpr MessageCode NotEnoughAddresses{137};  // "NOT ENOUGH ADDRRESS SPACE"
constexpr MessageCode ErrorReadingFloppy{138};
constexpr MessageCode FixtureNumberTooHigh{140};
constexpr MessageCode AccessDenied{141};
constexpr MessageCode ConnectionFailed{143};
constexpr MessageCode RestartHoldingWheels{145};  // "... While starting up press and hold wheels 1 and 3"
constexpr MessageCode RestartSystem{146};   // "Please restart the system for the changes to take effect."
constexpr MessageCode DidYouKnow{147};
constexpr MessageCode KeepMessage{148};     // leave the current message as it is

// Not a message: a key handler that leaves the key to the next one answers
// it (the global keys to the screen's handler, a screen's own keys to the
// keys its screens share). A key no handler takes shows ILLEGAL KEY.
constexpr MessageCode NotTaken{149};

constexpr bool IsSuccess(MessageCode c) { return c.value < 58; }
constexpr bool IsFailure(MessageCode c) { return c.value >= 92; }
constexpr bool IsDone(MessageCode c) { return c == Done; }

// The message shown for a code: a key no handler took is an illegal key.
constexpr MessageCode Shown(MessageCode c) { return c == NotTaken ? IllegalKey : c; }

// The answer of a call that cannot fail where it is made (the caller has
// checked what the call would refuse). The test builds hold the call to that:
// a failure there stops the program with the code and the place; a release
// build lets the answer go. The place is taken by the compiler's builtins
// rather than std::source_location, which clang 14 over libstdc++ 12 (the fuzz
// build) lacks.
inline void CannotFail(MessageCode c, const char* file = __builtin_FILE(), unsigned line = __builtin_LINE(),
                       const char* function = __builtin_FUNCTION()) {
#ifdef NDEBUG
  static_cast<void>(c);
  static_cast<void>(file);
  static_cast<void>(line);
  static_cast<void>(function);
#else
  if (!IsFailure(c)) return;
  std::fprintf(stderr, "%s:%u: %s: a call that cannot fail answered message %u\n", file, line, function,
               static_cast<unsigned>(c.value));
  std::abort();
#endif
}
}  // namespace msg

// Handles into the show-data heap; 0xFFFF is none.
using ObjectHandle = std::uint16_t;
constexpr ObjectHandle kNoHandle = 0xFFFF;
