// The USITT ASCII show text: the published exchange format for lighting
// cues, with this console's "$" keywords for spots, device types, Qlists,
// libraries and groups. The reader turns a whole text into an AsciiShow and
// refuses it, with the line and the reason, before anything is applied; the
// console core then builds the show from it. The text helpers are those the
// writer formats with.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kelvo_types.h"

namespace kelvo {

constexpr std::uint32_t kAsciiNone = 0xFFFFFFFFu;
constexpr std::uint32_t kAsciiInfinite = 0xFFFFFFFEu;
constexpr std::uint32_t kAsciiUnset = 0xFFFFFFFDu;  // a time the file does not give
constexpr const char* kAsciiManufacturer = "QUORVANTA";
constexpr const char* kAsciiConsole = "KELVO";

// How a level was written: as the value this console stores (the CHAN
// lines of its older files), in percent (other consoles, "FL" = 100, and
// every $$SPOT level), or as a hexadecimal DMX level ("H" followed by
// 00..FF, as this console writes its CHAN lines).
enum class AsciiLevelForm : std::uint8_t { Raw, Percent, Hex };

struct AsciiLevel {
  std::uint32_t level = 0;
  AsciiLevelForm form = AsciiLevelForm::Percent;
};

struct AsciiChannelLevel {
  std::uint16_t channel = 0;  // from 1
  AsciiLevel level;
};

struct AsciiSpotLevel {
  std::uint16_t spot = 0;       // from 1
  std::uint16_t parameter = 0;  // index in the device type, from 0
  AsciiLevel level;
  std::uint8_t library = 0;     // "=POS<n": 1..83, 0 none
};

struct AsciiPatchEntry {
  std::uint16_t channel = 0;   // from 1
  std::uint32_t address = 0;   // 0-based; kAsciiNone when unpatched
  std::uint8_t proportion = 255;  // of the address, 255 full
};

struct AsciiDeviceDef {
  std::uint32_t number = 0;    // as the file numbers it, from 1
  std::string name;
  std::uint32_t line = 0;
};

struct AsciiSpotPatch {
  std::uint16_t spot = 0;      // from 1
  std::uint32_t device = 0;    // a $DEVICEDEF number
  std::uint32_t address = kAsciiNone;  // 0-based absolute
  std::uint32_t line = 0;
};

struct AsciiSpotOrientation {
  std::uint16_t spot = 0;
  std::uint8_t bits = 0;
};

struct AsciiCue {
  std::uint32_t qlist = 1;
  std::uint32_t key = 0;       // whole x 10 + tenths
  std::string text;
  // Pair 1 (DOWN) and pair 2 (UP, with the delay) in hundredths;
  // kAsciiUnset where the file gives none.
  std::uint32_t down = kAsciiUnset, down_delay = kAsciiUnset;
  std::uint32_t up = kAsciiUnset, up_delay = kAsciiUnset;
  std::uint32_t link = kAsciiNone;        // a cue key of the same Qlist
  std::uint32_t loop_count = kAsciiNone;  // with link: loop back this often
  std::vector<AsciiChannelLevel> channels;
  std::vector<AsciiSpotLevel> spots;
  std::uint32_t line = 0;
};

struct AsciiLibrary {
  std::uint32_t row = 0;       // 0 _P, 1 _C, 2 _G
  std::uint32_t number = 0;
  std::string text;
  std::vector<AsciiSpotLevel> spots;
  std::uint32_t line = 0;
};

struct AsciiGroup {
  std::uint32_t number = 0;
  std::string text;
  std::vector<std::uint16_t> channels;  // from 1, in file order
  std::vector<std::uint16_t> spots;
  std::uint32_t line = 0;
};

struct AsciiShow {
  std::string manufacturer;
  std::string console;
  bool patch_seen = false;     // a PATCH 1 or $PATCHSPOT line was met
  std::vector<AsciiPatchEntry> patch;
  std::vector<AsciiDeviceDef> devices;
  std::vector<AsciiSpotPatch> spot_patch;
  std::vector<AsciiSpotOrientation> orientation;
  std::vector<std::uint32_t> qlists;     // in the order first met
  std::vector<AsciiCue> cues;
  std::vector<AsciiLibrary> libraries;
  std::vector<AsciiGroup> groups;
};

// Limits the reader checks numbers against.
namespace ascii_limit {
constexpr std::uint32_t kChannels = 512;
constexpr std::uint32_t kSpots = 252;
constexpr std::uint32_t kAddresses = 2048;
constexpr std::uint32_t kPorts = 4;
constexpr std::uint32_t kQlists = 72;
constexpr std::uint32_t kCueKey = 9999;
constexpr std::uint32_t kDevices = 24;
constexpr std::uint32_t kLibraries = 60;
constexpr std::uint32_t kGroups = 60;
constexpr std::uint32_t kLibraryRef = 83;
constexpr std::size_t kFileBytes = 16u << 20;
}  // namespace ascii_limit

// Reads a whole show text (LF or CR LF, keywords in any case, "!"
// comments, lines of any length). Keywords it does not know are skipped;
// one that opens another console's section ("$" and a name, or SUB) ends
// the cue, library or group before it, and the lines of that section are
// skipped with it. Names are read as AsciiName writes them, trimmed.
// msg::Done, or msg::Error with `error` saying the line and what is wrong.
MessageCode ReadUsittAscii(std::string_view text, AsciiShow& show, std::string& error);

// Cue number text to whole x 10 + tenths: leading "." and spaces skipped, a
// number without a point counts as whole.0, only the first digit after the
// point is a tenth. kAsciiNone for an empty text or one that is no number.
std::uint32_t ParseCueNumber(std::string_view text);

// Time text to hundredths: "Cut" 0, "Infinite", "0.0" none, else
// [minutes:]seconds[.fraction]. False for a text that is none of these.
bool ParseAsciiTime(std::string_view text, std::uint32_t& hundredths);

// Hundredths to the time text: "Infinite", "Cut" (0 and 1), "0.0" for none,
// else minutes:seconds.tenths (12345 gives "2:03.4").
std::string AsciiTimeText(std::uint32_t hundredths);

// "0" before 0..9; pad4 puts "000", "00" or "0" before n (so 1000 gets five
// digits); pad4a is pad4 without a "0" before numbers above 999.
std::string AsciiPad2(std::uint32_t n);
std::string AsciiPad4(std::uint32_t n);
std::string AsciiPad4a(std::uint32_t n);

// A name as one value of a line: control characters (tabs, line ends)
// become spaces, so a name can never start a keyword line of its own.
std::string AsciiName(std::string_view name);

}  // namespace kelvo
