// Input tables of the posting paths: the PC keyboard and MIDI notes.
#pragma once

#include <array>
#include <cstdint>

// A PC key by its Windows virtual-key code: the panel control row it stands
// for (0xFFFF none) and the direction handed to the mapper.
struct PcKeyEntry {
  std::uint16_t control = 0xFFFF;
  std::int8_t direction = 0;
  std::uint8_t reserved = 0;
};
const std::array<PcKeyEntry, 256>& PcKeyTable();

// A MIDI note, relative to the show's note offset, as an event.
struct MidiNoteRow {
  std::uint8_t code = 0;
  std::uint8_t argument = 0;
  std::uint8_t flags = 0;
};
const std::array<MidiNoteRow, 128>& MidiNoteOnTable();
const std::array<MidiNoteRow, 128>& MidiNoteOffTable();
// Value of a note-on event: rows 0..19 carry the velocity, the others 1.
std::int32_t MidiNoteOnValue(std::uint8_t note, std::uint8_t velocity);
