// Basic types shared by every part of the console.
#pragma once

#include <cstdint>

// Result of every command operation and key handler: an index into the
// console's message table. Below 58 is success, 92 and above is failure.
using MessageCode = std::uint32_t;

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
constexpr MessageCode LoadSuccessful = 0;
constexpr MessageCode SaveSuccessful = 1;
constexpr MessageCode DeleteSuccessful = 2;
constexpr MessageCode FixturesParked = 22;
constexpr MessageCode FixturesUnparked = 23;
constexpr MessageCode SceneParked = 24;
constexpr MessageCode SceneUnparked = 25;
constexpr MessageCode UnparkedAll = 26;
constexpr MessageCode Done = 57;            // done, nothing to show
constexpr MessageCode AreYouSure = 66;
constexpr MessageCode Cancelled = 79;
constexpr MessageCode Error = 92;            // "ERROR OCCURED"
constexpr MessageCode IllegalKey = 94;       // also: the handler did not take the key
constexpr MessageCode IllegalNumber = 95;
constexpr MessageCode IllegalFixture = 96;
constexpr MessageCode IllegalParameter = 97;
constexpr MessageCode IllegalSet = 98;
constexpr MessageCode RecordNotFound = 99;
constexpr MessageCode OutOfMemory = 100;
constexpr MessageCode IllegalPlayback = 101;
constexpr MessageCode IllegalType = 113;
constexpr MessageCode IllegalAddress = 114;
constexpr MessageCode TypeExists = 119;     // "TYPE EXISTS, UPDATE?"
constexpr MessageCode IllegalSpanValues = 131;
constexpr MessageCode FixtureNumberTooHigh = 140;
constexpr MessageCode NoSelection = 124;
constexpr MessageCode AnsweredReset = 136;   // a question answered with RESET
constexpr MessageCode AccessDenied = 141;
constexpr MessageCode KeepMessage = 148;     // leave the current message as it is

constexpr bool IsSuccess(MessageCode c) { return c < 58; }
constexpr bool IsFailure(MessageCode c) { return c >= 92; }
}  // namespace msg

// Handles into the show-data heap; 0xFFFF is none.
using ObjectHandle = std::uint16_t;
constexpr ObjectHandle kNoHandle = 0xFFFF;
