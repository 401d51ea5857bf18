/*
 * Holds the 53 fader positions and moves, reads and writes them. Load starts from whatever
 * positions are already held and overwrites one fader for each line it accepts. FileText and Save
 * write the same positions back. DescribeFaderFileProblems turns a FaderFileResult into the
 * message-box text.
 */
#include "panel/fader_bank.h"

#include <cstdio>

#include "platform/paths.h"

namespace kelvo::panel {

namespace {
// Going down, steps 0, 327, … end at 327 × 100 = 32700, the last step not above 32767. Going up,
// 32767 − 100 × 327 = 67 is the last step not below 0.
constexpr int kChordStep = 327;

// A whole number 0..32767 with nothing else but blanks around it.
bool ParsePosition(std::string text, std::uint16_t* out) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  // A line that is empty or holds only blanks is not a position.
  if (i == text.size()) return false;
  unsigned long v = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    v = v * 10 + static_cast<unsigned>(text[i] - '0');
    // The limit is checked after every digit, so a long run of digits is refused before v can
    // overflow. Leading zeros pass: "007" gives 7.
    if (v > kFaderMax) return false;
  }
  *out = static_cast<std::uint16_t>(v);
  return true;
}

std::string RefusalText(ReadFileStatus status) {
  char text[160];
  switch (status) {
    // Missing never reaches this function, because Load returns before calling it.
    case ReadFileStatus::NotRegular:
      std::snprintf(text, sizeof text, "%s is not a regular file", kFaderFileName);
      break;
    case ReadFileStatus::TooLarge:
      std::snprintf(text, sizeof text, "%s is larger than %zu bytes", kFaderFileName,
                    kMaxFaderFileBytes);
      break;
    default:
      std::snprintf(text, sizeof text, "%s could not be read", kFaderFileName);
      break;
  }
  return std::string(text) + "; the faders keep their defaults.\r\n";
}
}  // namespace

void FaderBank::SetDefaults() {
  values_.fill(kFaderMax);
  values_[kGrandMaster] = 50;
  values_[48] = 0;
  values_[51] = 0;
}

void FaderBank::SetValue(std::size_t i, int value) {
  // An index past the last fader is ignored. A negative value is held at 0, the top.
  if (i >= kFaderCount) return;
  if (value < 0) value = 0;
  if (value > kFaderMax) value = kFaderMax;
  values_[i] = static_cast<std::uint16_t>(value);
}

void FaderBank::MoveAllDown() {
  // Each fader ends at the larger of its own value and 32700: a fader at 100 goes to 32700, and
  // one at 32750 stays where it is.
  for (auto& v : values_)
    for (int step = 0; step <= kFaderMax; step += kChordStep)
      if (v < step) v = static_cast<std::uint16_t>(step);
}

void FaderBank::MoveAllUp() {
  // Each fader ends at the smaller of its own value and 67: a fader at 32767 goes to 67.
  for (auto& v : values_)
    for (int step = kFaderMax; step >= 0; step -= kChordStep)
      if (v > step) v = static_cast<std::uint16_t>(step);
}

FaderFileResult FaderBank::Load(const std::filesystem::path& file) {
  FaderFileResult result;
  std::string text;
  // The fader file may be a link to one kept elsewhere: the file it names is
  // read, under the same rules.
  std::error_code ec;
  std::filesystem::path named = file;
  // If the link cannot be resolved, the link's own path is read instead.
  if (std::filesystem::is_symlink(file, ec)) named = std::filesystem::canonical(file, ec);
  if (ec) named = file;
  const ReadFileStatus status = ReadRegularFile(named, kMaxFaderFileBytes, text);
  // A missing file is not an error: found stays false and the faders keep what they held.
  if (status == ReadFileStatus::Missing) return result;
  result.found = true;
  if (status != ReadFileStatus::Ok) {
    result.refused = RefusalText(status);
    return result;
  }
  std::size_t start = 0;
  if (text.starts_with("\xEF\xBB\xBF")) {
    result.byteOrderMark = true;
    start = 3;
  }
  // A final newline leaves start equal to the size, so no extra empty line is counted.
  // "100\r\n200\r\n" reads 2 lines. Faders beyond the last line keep their values.
  for (std::size_t i = 0; i < kFaderCount && start < text.size(); ++i) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ++result.linesRead;
    std::uint16_t v = 0;
    if (ParsePosition(line, &v))
      values_[i] = v;
    else
      result.problems.push_back({i + 1, line});
  }
  return result;
}

std::string FaderBank::FileText() const {
  std::string text;
  char buf[16];
  for (std::uint16_t v : values_) {
    std::snprintf(buf, sizeof buf, "%u\r\n", static_cast<unsigned>(v));
    text += buf;
  }
  return text;
}

bool FaderBank::Save(const std::filesystem::path& file) const {
  const std::string text = FileText();
  // The configuration folder may not exist yet on a first run.
  std::error_code ec;
  // Any error in creating the folder is not checked here; the answer comes only from
  // WriteFileAtomic.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  return WriteFileAtomic(file, text.data(), text.size());
}

std::string DescribeFaderFileProblems(const FaderFileResult& result) {
  std::string text = result.refused;
  if (result.byteOrderMark)
    text += std::string(kFaderFileName) +
            ": the file begins with a byte order mark, which was passed over; the faders are read from the "
            "lines after it, and the next save writes the file as plain text (UTF-8 without one).\r\n";
  for (const FaderFileProblem& p : result.problems) {
    // A line of 50 characters is shown as its first 40 characters followed by "...".
    std::string shown = p.text.size() > 40 ? p.text.substr(0, 40) + "..." : p.text;
    char buf[160];
    std::snprintf(buf, sizeof buf,
                  "%s line %zu (\"%s\") is not a fader position 0..32767; its fader keeps "
                  "its default.\r\n",
                  kFaderFileName, p.line, shown.c_str());
    text += buf;
  }
  return text;
}

}  // namespace kelvo::panel
