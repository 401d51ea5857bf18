// What the keys leave for the command line besides the object path and the
// typed number: the flags and values the composer turns into words. The
// key actions set them; the composer only reads them.
#pragma once

#include <cstdint>

struct PromptState {
  std::uint8_t Exam = 0;            // the object's contents are shown
  std::uint8_t StorePressed = 0;    // STORE was pressed and waits for a target
  std::uint8_t CopyWord = 0;        // 0 "Copy", 1 "Exchng", 2 "Move to", 3 "To"
  std::uint8_t CopyTarget = 0;      // the source is complete, the target is entered
  // The copy mode COPY and MOVE start and the object screens read (0 none,
  // 1 copy, 2 move, 3 a copy's variant), and the AT of a copy, move or store
  // prompt (STORE after it resets; the keypad reads it).
  std::uint8_t CopyMode = 0;
  std::uint8_t AtFlag = 0;
  std::uint8_t EntryStarted = 0;
  std::uint32_t SelectionKind = 0;  // a display object type, 0 none
  std::uint32_t QlistNumber = 0;
  std::uint8_t InsertStep = 0;
  std::uint8_t InsertCue = 0;
  std::uint8_t Plus = 0;            // "+" pressed: the next numbers add
  std::uint8_t AdditiveParameter = 0;
  std::uint8_t ActiveKey = 0;       // the "Active" soft key is on
  std::uint8_t ParkTest = 0;
  std::uint16_t TestAddress = 0;
  std::uint8_t SubmasterStore = 0;
  std::uint16_t PendingLevel = 0;   // shown once on screen 47, 0 none
  std::uint8_t PlaybackEntry = 0;   // a playback number is being entered
  std::uint8_t Renumber = 0;
  std::uint32_t LoopCount = 0;
  std::uint8_t ChasePattern = 0;    // 1 Normal .. 4 Bounce
  std::uint32_t EveryCount = 0;
  std::uint8_t LastFunctionCode = 0;
  std::uint8_t CurrentWheel = 255;  // 0..4, 255 none
};
