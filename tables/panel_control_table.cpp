/*
 * Builds the two panel control tables and the key map, each once on first use, and holds the key
 * captions. Small writers fill the rows: Run counts the code up row by row, and Fill repeats one
 * code. Keys and the five-argument Key put identical rows into both layers, while the
 * eight-argument Key and KeysAlt give the SHIFT layer rows of its own. BuildTables and BuildKeyMap
 * lay everything out, and TheTables and PanelKeyMap cache the results in function-local statics
 * that the public accessors hand out by reference. A row or key code that is never written keeps
 * its default: kind 0, code 0 and flags 0 for a row, and kNoPanelRow with step 0 for a key code.
 */
#include "tables/panel_control_table.h"

#include "tables/screen_records.h"

namespace {

using Rows = PanelControlRows;

// Both layers start with every row at its defaults. Rows that BuildTables never writes, namely 261
// to 364 in both layers and 260 in the alternate layer, therefore carry kind 0, which means no
// event.
struct Tables {
  Rows normal{};
  Rows alternate{};
};

// Rows first..last of a table: the code runs up from `code` row by row.
void Run(Rows& t, int first, int last, std::uint8_t kind, std::uint32_t code, std::uint8_t flags) {
  // Example: Keys(t, 18, 20, kFnKeypad, 68, 0x40) writes rows 18, 19 and 20 with codes 68, 69 and
  // 70.
  for (int r = first; r <= last; ++r) t[r] = PanelControlRow{kind, code++, flags};
}
// Rows first..last all with the same code.
void Fill(Rows& t, int first, int last, std::uint8_t kind, std::uint32_t code,
          std::uint8_t flags) {
  // Unlike Run, the code stays fixed, so rows 121 to 126 all get code 1.
  for (int r = first; r <= last; ++r) t[r] = PanelControlRow{kind, code, flags};
}

// The same rows go to both layers, so SHIFT does not change what these controls do.
void Keys(Tables& t, int first, int last, std::uint8_t kind, std::uint32_t code,
          std::uint8_t flags) {
  Run(t.normal, first, last, kind, code, flags);
  Run(t.alternate, first, last, kind, code, flags);
}
void Key(Tables& t, int row, std::uint8_t kind, std::uint32_t code, std::uint8_t flags) {
  Keys(t, row, row, kind, code, flags);
}
// A row whose SHIFT layer differs.
void Key(Tables& t, int row, std::uint8_t kind, std::uint32_t code, std::uint8_t flags,
         std::uint8_t altKind, std::uint32_t altCode, std::uint8_t altFlags) {
  // Writes only this one row in each layer; for example, row 7 is kFnChase normally and kFnStep
  // with SHIFT held.
  t.normal[row] = PanelControlRow{kind, code, flags};
  t.alternate[row] = PanelControlRow{altKind, altCode, altFlags};
}
// Each layer counts up from its own start: rows 128 to 139 get kFnUKey codes 37 to 48 normally and
// 25 to 36 under SHIFT.
void KeysAlt(Tables& t, int first, int last, std::uint8_t kind, std::uint32_t code,
             std::uint8_t flags, std::uint8_t altKind, std::uint32_t altCode,
             std::uint8_t altFlags) {
  Run(t.normal, first, last, kind, code, flags);
  Run(t.alternate, first, last, altKind, altCode, altFlags);
}

Tables BuildTables() {
  Tables t;
  // Flags combine row_flag bits: 0x40 reports presses, 0x80 reports releases, and 0xC0 reports
  // both.
  Key(t, 0, kFnBlackout, 0, 0x40);
  Key(t, 1, kFnSysRate, 5, 0x40);
  Key(t, 2, kFnPlaybackSelect, 21, 0xC0);
  Key(t, 3, kFnHoldKeys, 2, 0x40);
  Key(t, 4, kFnGo, 1, 0x40);
  Key(t, 5, kFnGo, 0, 0x40);
  Key(t, 6, kFnScene, 0, 0x40);
  Key(t, 7, kFnChase, 0, 0x40, kFnStep, 0, 0x40);
  Key(t, 8, kFnCue, 0, 0x40, kFnQlist, 0, 0x40);
  Key(t, 9, kFnSnap, 0, 0x40);
  Key(t, 10, kFnText, 0, 0x40, kFnPb, 0, 0x40);
  Key(t, 11, kFnSetup, 0, 0xC0, kFnSetup, 3, 0x40);
  Key(t, 12, kFnEdit, 0, 0x40);
  Key(t, 13, kFnGroup, 0, 0x40);
  Key(t, 14, kFnLib, 0, 0x40);
  Key(t, 15, kFnEffect, 0, 0x40);
  Key(t, 16, kFnAt, 4, 0x40);
  Key(t, 17, kFnLevel, 2, 0x40);
  Keys(t, 18, 20, kFnKeypad, 68, 0x40);
  Key(t, 21, kFnPrevNext, 2, 0x40);
  Key(t, 22, kFnPrevNext, 1, 0x40);
  Key(t, 23, kFnTime, 0, 0x40, kFnNone, 0, 0x40);
  Key(t, 24, kFnLevel, 1, 0x40, kFnShiftOn, 0, 0x40);
  Keys(t, 25, 27, kFnKeypad, 65, 0x40);
  Key(t, 28, kFnKeypad, 75, 0x40, kFnPrevNext, 3, 0x40);
  Key(t, 29, kFnPrevNext, 0, 0x40);
  Key(t, 30, kFnReleaseAlt, 0, 0x40);
  Key(t, 31, kFnLevel, 0, 0x40);
  Key(t, 32, kFnCopy, 0, 0x40, kFnMove, 0, 0x40);
  Key(t, 33, kFnHelp, 0, 0x40, kFnDisplay, 1, 0x40);
  Key(t, 34, kFnBlind, 0, 0x40, kFnExam, 0, 0x40);
  Key(t, 35, kFnSelectionKind, 0, 0x40);
  Key(t, 36, kFnSelectionKind, 1, 0x40);
  // In the SHIFT layer only, 0xC2 adds kReleaseSkipsHandlers to the press and release reports.
  Key(t, 37, kFnExtra, 0, 0x40, kFnSelectionKind, 2, 0xC2);
  Key(t, 38, kFnStore, 0, 0x40);
  Key(t, 39, kFnStore, 1024, 0x40);
  Key(t, 40, kFnDelete, 0, 0x40);
  Key(t, 41, kFnControl, 0, 0x40);
  Key(t, 42, kFnPark, 2, 0x40);
  Keys(t, 43, 45, kFnBank, 0, 0x40);
  Key(t, 46, kFnLock, 1, 0xC0, kFnNone, 0, 0x40);
  Key(t, 47, kFnLock, 3, 0xC0, kFnNone, 0, 0x40);
  Keys(t, 48, 50, kFnKeypad, 62, 0x40);
  // Rows 28 and 51 swap meanings under SHIFT: each layer has kFnKeypad 75 and kFnPrevNext 3 on
  // opposite rows.
  Key(t, 51, kFnPrevNext, 3, 0x40, kFnKeypad, 75, 0x40);
  Key(t, 52, kFnKeypad, 78, 0x40, kFnNone, 0, 0x40);
  // 0xC6 reports both press and release and sets both skip bits, in both layers.
  Key(t, 53, kFnShift, 0, 0xC6);
  Key(t, 54, kFnKeypad, 61, 0x40);
  Key(t, 55, kFnKeypad, 71, 0x40);
  Key(t, 56, kFnCe, 0, 0x40, kFnCe, 1, 0x40);
  Key(t, 57, kFnEnter, 0, 0x40);
  Key(t, 58, kFnRowFiftyEight, 0, 0x40, kFnNone, 0, 0x40);
  Key(t, 59, kFnReset, 0, 0x40);
  Key(t, 60, kFnStore, 16, 0x40);
  KeysAlt(t, 61, 63, kFnWheelPress, 0, 0x40, kFnWheel, 0, 0x40);

  // The 20 playback select and flash keys.
  Keys(t, 64, 73, kFnPlaybackSelect, 11, 0xC0);
  // Rows 64 to 73 select playbacks 11 to 20 and rows 74 to 83 flash them. Rows 96 to 115 do the
  // same for playbacks 1 to 10, matching the key map below.
  Keys(t, 74, 83, kFnFlash, 11, 0xC0);
  Keys(t, 96, 105, kFnPlaybackSelect, 1, 0xC0);
  Keys(t, 106, 115, kFnFlash, 1, 0xC0);

  Key(t, 84, kFnPage, 0, 0x80);
  Key(t, 85, kFnPage, 1, 0x80);
  Key(t, 86, kFnSubmaster, 0, 0x40, kFnNone, 0, 0x40);
  Key(t, 87, kFnHoldKeys, 3, 0xC0);
  Key(t, 88, kFnSolo, 0, 0x40);
  Key(t, 89, kFnLatch, 0, 0x40, kFnNone, 0, 0x40);
  Key(t, 90, kFnHoldKeys, 0, 0xC0);
  Key(t, 91, kFnHoldKeys, 1, 0xC0);
  Key(t, 92, kFnRate, 0, 0x40, kFnNone, 0, 0x40);
  Key(t, 93, kFnPb, 0, 0x40, kFnNone, 0, 0x40);
  Key(t, 94, kFnNone, 0, 0x80, kFnNone, 0, 0x40);
  Key(t, 95, kFnNone, 1, 0x80, kFnNone, 0, 0x40);

  Keys(t, 116, 120, kFnWheel, 0, 0x40);
  Fill(t.normal, 121, 126, kFnNone, 1, 0x80);
  Fill(t.alternate, 121, 126, kFnNone, 1, 0x80);
  Key(t, 127, kFnStartUp, 0, 0xC0, kFnNone, 1, 0x80);  // the number value row

  KeysAlt(t, 128, 139, kFnUKey, 37, 0x40, kFnUKey, 25, 0x40);
  KeysAlt(t, 140, 151, kFnUKey, 85, 0x40, kFnUKey, 61, 0x40);

  Key(t, 152, kFnMode, 0, 0x40);
  Key(t, 153, kFnPlaybackSelect, 22, 0xC0);
  Key(t, 154, kFnPresetFlash, 0, 0xC0);
  Key(t, 155, kFnPresetFlash, 1, 0xC0);
  Key(t, 156, kFnFlash, 22, 0xC0);
  Fill(t.normal, 157, 159, kFnNone, 0, 0x40);
  Fill(t.alternate, 157, 159, kFnNone, 0, 0x40);

  KeysAlt(t, 160, 171, kFnUKey, 25, 0x40, kFnUKey, 1, 0x40);
  KeysAlt(t, 172, 183, kFnUKey, 73, 0x40, kFnUKey, 37, 0x40);
  Fill(t.normal, 184, 191, kFnNone, 0, 0x40);
  Fill(t.alternate, 184, 191, kFnNone, 0, 0x40);

  Keys(t, 192, 203, kFnUKey, 13, 0x40);
  KeysAlt(t, 204, 215, kFnUKey, 61, 0x40, kFnUKey, 49, 0x40);
  Fill(t.normal, 216, 223, kFnNone, 0, 0x40);
  Fill(t.alternate, 216, 223, kFnNone, 0, 0x40);

  KeysAlt(t, 224, 235, kFnUKey, 1, 0x40, kFnUKey, 73, 0x40);
  KeysAlt(t, 236, 247, kFnUKey, 49, 0x40, kFnUKey, 85, 0x40);

  // The twelve soft keys; row 260 repeats the last one in the normal table.
  Keys(t, 248, 259, kFnSoftKey, 0, 0x40);
  // The alternate row 260 stays at its defaults, so with SHIFT held this control gives no event.
  t.normal[260] = PanelControlRow{kFnSoftKey, 11, 0x40};
  return t;
}

// The static is initialized on the first call, and the language runs that initialization only once
// even when first calls come concurrently. BuildTables therefore runs once however often either
// layer is asked for, and the returned reference lasts for the whole program.
const Tables& TheTables() {
  static const Tables tables = BuildTables();
  return tables;
}

using KeyMap = std::array<PanelKeyMapEntry, kPanelKeyCodes>;

// Codes first..last lead to rows running up from `row`.
void MapRun(KeyMap& m, int first, int last, int row, std::int8_t step = 0) {
  for (int c = first; c <= last; ++c) m[c] = PanelKeyMapEntry{static_cast<std::uint16_t>(row++), step};
}
void MapFill(KeyMap& m, int first, int last, int row, std::int8_t step) {
  for (int c = first; c <= last; ++c) m[c] = PanelKeyMapEntry{static_cast<std::uint16_t>(row), step};
}
void Map(KeyMap& m, int code, int row, std::int8_t step = 0) { MapRun(m, code, code, row, step); }

KeyMap BuildKeyMap() {
  // Codes that are never written keep row kNoPanelRow and step 0; here these are codes 58 to 60,
  // 78 and 162 to 185.
  KeyMap m{};
  // Panel key codes 0..57, one row each.
  constexpr std::uint16_t kFirstKeys[58] = {
      0,  85, 93, 9,  7,  88, 8,   6,   90, 12,  5,   91,  41,  21,  51,  53,  37,  35,  42,  36,
      11, 13, 43, 44, 45, 116, 117, 118, 1, 33,  119, 119, 120, 120, 46,  47,  92,  40,  59,  14,
      15, 38, 60, 28, 57, 16,  17,  31,  87, 89,  2,   3,   4,   153, 156, 154, 155, 152};
  // Code c goes to row kFirstKeys[c] with step 0. The joystick lines below overwrite codes 30 to
  // 33, so they must stay after this loop.
  for (int c = 0; c < 58; ++c) Map(m, c, kFirstKeys[c]);
  // The joystick: up and right step +10, down and left -10.
  Map(m, 30, 119, 10);
  // Each joystick pair shares one row and differs only in the sign of its step.
  Map(m, 31, 119, -10);
  Map(m, 32, 120, 10);
  Map(m, 33, 120, -10);

  Map(m, 61, 54);
  // For codes 62 to 70 the row's keypad code equals the key code; for example, code 68 reaches row
  // 18, which BuildTables gives kFnKeypad 68.
  MapRun(m, 62, 64, 48);
  MapRun(m, 65, 67, 25);
  MapRun(m, 68, 70, 18);
  Map(m, 71, 55);
  // Code 72 reaches the CE row, row 56, with a step of 10.
  Map(m, 72, 56, 10);
  Map(m, 73, 34);
  Map(m, 74, 39);
  Map(m, 75, 52);
  Map(m, 76, 24);
  Map(m, 77, 30);
  Map(m, 79, 22);
  Map(m, 80, 29);
  Map(m, 81, 84);
  Map(m, 82, 86);
  Map(m, 83, 23);
  Map(m, 84, 32);
  Map(m, 85, 10);

  MapRun(m, 86, 97, 248);   // soft keys F1..F12
  MapRun(m, 98, 107, 96);   // select keys of playbacks 1..10
  MapRun(m, 108, 117, 64);  // and 11..20
  MapRun(m, 118, 127, 106); // flash keys of playbacks 1..10
  MapRun(m, 128, 137, 74);  // and 11..20
  MapRun(m, 138, 149, 224); // number keys
  MapRun(m, 150, 161, 192);

  // With step 10, codes 186 to 208 reach rows 133 to 155, and codes 209 to 238 reach rows 187 to
  // 216.
  MapRun(m, 186, 208, 133, 10);
  MapRun(m, 209, 238, 187, 10);
  // Codes 239 to 245 all reach row 0 with step 10, and codes 246 to 262 reach rows 1 to 17.
  MapFill(m, 239, 245, 0, 10);
  MapRun(m, 246, 262, 1, 10);
  // Codes 263 to 364, the last valid index, all reach row 0 with step 0.
  MapFill(m, 263, 364, 0, 0);
  return m;
}

// Indexed by caption code. Each slot holds at most 9 characters plus the terminator, and the empty
// slots 25 to 27 and 54 give no caption.
constexpr char kLabels[83][10] = {
    "B.O.",     "P.Up",     "PB",      "Snap",    "Chase",   "Solo",   "Cue",   "Scene",
    "||",       "Edit",     "Go",      "<->",     "Cntrl",   "-",      "+",     "Shift",
    "Extra",    "Chn",      "Park",    "Spot",    "Setup",   "Group",  "F",     "C",
    "B",        "",         "",        "",        "Rate",    "Help",   "U",     "D",
    "R",        "L",        "XLck",    "YLck",    "Rate",    "Dlt",    "Reset", "Lib",
    "Eff",      "Str",      "Str+",    "->",      "Entr",    "@",      "FL",    "ZR",
    "Free",     "Latch",    "A/b",     "Back",    "Hold",    "Grab",   "",      "Preset_1",
    "Preset_2", "Mode",     "2_Preset", "Wide",   "Context", "0",      "1",     "2",
    "3",        "4",        "5",       "6",       "7",       "8",      "9",     ".",
    "CE",       "blind",    "update",  "/",       "ON",      "release", "mouse", "next",
    "prev",     "p.down",   "subm"};

}  // namespace

// Both accessors read the one cached Tables, so the two layers are always built together.
const PanelControlRows& NormalPanelControls() { return TheTables().normal; }
const PanelControlRows& AlternatePanelControls() { return TheTables().alternate; }

// Built once on the first call, like the control tables.
const std::array<PanelKeyMapEntry, kPanelKeyCodes>& PanelKeyMap() {
  static const KeyMap map = BuildKeyMap();
  return map;
}

const char* PanelKeyLabel(std::uint32_t code) {
  // The element count is 83, so codes 0 to 82 read their own slot and any larger unsigned code
  // gets "".
  return code < sizeof kLabels / sizeof kLabels[0] ? kLabels[code] : "";
}
