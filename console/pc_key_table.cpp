/*
 * Builds lookup tables for the two input paths and returns references to them: 256 PcKeyEntry rows
 * indexed by Windows virtual-key code, and 128-row note-on and note-off tables of MidiNoteRow.
 * Each table is built once, on first call, into a function-local static. Later calls return that
 * same object. Keys and notes that are never set keep the default members: control 0xFFFF for
 * keys, all zeros for notes. MidiNoteOnValue works out a note-on value apart from the tables.
 */
#include "console/pc_key_table.h"

namespace {
// Windows virtual-key codes of the keys the console knows.
constexpr int kVkShift = 0x10, kVkMenu = 0x12, kVkPrior = 0x21, kVkNext = 0x22, kVkEnd = 0x23,
              kVkHome = 0x24, kVkLeft = 0x25, kVkUp = 0x26, kVkRight = 0x27, kVkDown = 0x28,
              kVkInsert = 0x2D, kVkDelete = 0x2E, kVkNumpad0 = 0x60, kVkAdd = 0x6B,
              kVkSubtract = 0x6D, kVkDecimal = 0x6E, kVkF1 = 0x70, kVkOemMinus = 0xBD;

std::array<PcKeyEntry, 256> BuildPcKeys() {
  std::array<PcKeyEntry, 256> t{};
  // Overwrites the whole entry, so a later call for the same key replaces an earlier one;
  // direction defaults to 0 and the reserved byte is written as 0.
  auto set = [&t](int key, int control, int direction = 0) {
    t[key] = PcKeyEntry{static_cast<std::uint16_t>(control), static_cast<std::int8_t>(direction), 0};
  };
  set(0x0A, 35);
  set(kVkShift, 35);
  set(kVkMenu, 71);
  set(kVkPrior, 118, 1);
  set(kVkNext, 118, -1);
  set(kVkEnd, 117, -1);
  set(kVkHome, 117, 1);
  set(kVkLeft, 131, -1);
  set(kVkRight, 131, 1);
  set(kVkUp, 132, 1);
  set(kVkDown, 132, -1);
  set(kVkInsert, 116, 1);
  set(kVkDelete, 116, -1);
  const int digits[10] = {32, 42, 34, 57, 49, 41, 33, 56, 48, 40};
  for (int i = 0; i < 10; ++i) set('0' + i, digits[i]);
  const struct { char key; int control; } letters[] = {
      {'A', 75}, {'C', 97}, {'D', 106}, {'E', 89}, {'G', 82}, {'J', 104}, {'K', 65}, {'L', 73},
      {'M', 105}, {'N', 66}, {'P', 46}, {'Q', 90}, {'S', 67}, {'T', 11}, {'X', 101}, {'Z', 109}};
  for (const auto& l : letters) set(l.key, l.control);
  const int numpad[10] = {54, 48, 49, 50, 25, 26, 27, 18, 19, 20};
  for (int i = 0; i < 10; ++i) set(kVkNumpad0 + i, numpad[i]);
  set(kVkAdd, 54);
  set(kVkSubtract, 62);
  set(kVkDecimal, 55);
  // F1 to F12 are consecutive codes from kVkF1, so F1 maps to control 248, F3 to 250 and F12 to
  // 259.
  for (int i = 0; i < 12; ++i) set(kVkF1 + i, 248 + i);
  set(kVkOemMinus, 28);
  return t;
}

struct MidiTables {
  std::array<MidiNoteRow, 128> on{};
  std::array<MidiNoteRow, 128> off{};
};

MidiTables BuildMidi() {
  MidiTables m;
  auto b = [](int v) { return static_cast<std::uint8_t>(v); };
  for (int n = 0; n < 20; ++n) {
    m.on[n] = {38, b(n), 1};
    m.off[n] = {0, b(n), 0};
  }
  // Notes 20 to 39 get the same row in both tables: code 39 with argument n - 20, so note 25 reads
  // {39, 5, 0} both on and off.
  for (int n = 20; n < 40; ++n) m.on[n] = m.off[n] = {39, b(n - 20), 0};
  m.on[53] = {9, 0, 64};
  m.on[54] = {9, 1, 64};
  m.on[55] = {67, 1, 0};
  m.on[56] = {18, 0, 64};
  m.on[57] = {21, 1, 1};
  m.on[58] = {21, 0, 1};
  m.on[60] = {29, 0, 1};
  for (int n = 61; n <= 80; ++n) {
    m.on[n] = {42, b(n - 61), 0};
    m.off[n] = {43, b(n - 61), 0};
  }
  return m;
}

const MidiTables& Midi() {
  static const MidiTables tables = BuildMidi();
  return tables;
}
}  // namespace

const std::array<PcKeyEntry, 256>& PcKeyTable() {
  static const std::array<PcKeyEntry, 256> table = BuildPcKeys();
  return table;
}

const std::array<MidiNoteRow, 128>& MidiNoteOnTable() { return Midi().on; }
const std::array<MidiNoteRow, 128>& MidiNoteOffTable() { return Midi().off; }

std::int32_t MidiNoteOnValue(std::uint8_t note, std::uint8_t velocity) {
  // Only notes below 20 scale the velocity. Velocity 0 gives 1, 64 gives 129 and 127 gives 255;
  // from 128 up the & 0xFF wraps, so 200 gives 401 & 0xFF = 145.
  if (note < 20) return (2 * velocity + 1) & 0xFF;
  return 1;
}
