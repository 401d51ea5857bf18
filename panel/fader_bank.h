// The panel's 53 faders: positions 0 (top) .. 32767 (bottom), the record the
// console gets every 100 ms, the two chords that move them all, and the fader
// file "Kelvo.ini" that keeps them between runs.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/link/panel_link.h"

namespace kelvo::panel {

constexpr std::size_t kFaderCount = link::kFaderCount;
constexpr std::uint16_t kFaderMax = link::kSliderMax;
constexpr std::size_t kGrandMaster = 20;
constexpr const char* kFaderFileName = "Kelvo.ini";
// The 53 positions take under 400 bytes: a file near this is not a fader file.
constexpr std::size_t kMaxFaderFileBytes = 64 * 1024;

// One line of the fader file that could not be taken.
struct FaderFileProblem {
  std::size_t line = 0;  // from 1
  std::string text;
};

// What reading the fader file found.
struct FaderFileResult {
  bool found = false;
  std::size_t linesRead = 0;
  std::vector<FaderFileProblem> problems;
  std::string refused;  // why the whole file was not read, if it was not
  // The file began with a UTF-8 byte order mark (what an editor's "UTF-8
  // with BOM" writes): passed over, its lines are read; the user is told.
  bool byteOrderMark = false;

  bool Clean() const { return problems.empty() && refused.empty() && !byteOrderMark; }
};

class FaderBank {
 public:
  using Values = std::array<std::uint16_t, kFaderCount>;

  FaderBank() { SetDefaults(); }

  // Every fader at the bottom, the grand master near the top, and two of the
  // presets section's faders at the top.
  void SetDefaults();

  std::uint16_t Value(std::size_t i) const { return values_[i]; }
  // Positions beyond the bottom are held at the bottom.
  void SetValue(std::size_t i, int value);
  const Values& All() const { return values_; }

  std::array<std::uint8_t, link::kFaderRecordSize> Record() const {
    return link::BuildFaderRecord(values_);
  }

  // Alt+Z: every fader down in steps of 327 to 32700 (one already further down stays).
  void MoveAllDown();
  // Alt+F: every fader up in steps of 327 to 67 (one already further up stays).
  void MoveAllUp();

  // Reads up to 53 lines (LF or CR LF), line i for fader i. A line that is not
  // a whole number 0..32767 is listed in the result and its fader keeps its
  // default; the lines after it are still read. Only a regular file of at most
  // kMaxFaderFileBytes is read; anything else is refused whole.
  FaderFileResult Load(const std::filesystem::path& file);
  // The 53 positions, one a line, CR LF, written to a temporary file and
  // renamed into place.
  bool Save(const std::filesystem::path& file) const;

  // The text Save writes.
  std::string FileText() const;

 private:
  Values values_{};
};

// "Kelvo.ini line 4 ("abc") is not a fader position..." for a message box.
std::string DescribeFaderFileProblems(const FaderFileResult& result);

}  // namespace kelvo::panel
