/*
 * Checks a device folder's device.csv, parameter.csv and steps.csv row by row and, when they pass,
 * turns them into one device type saved into a run-length stream. ReadDeviceFolder finds the three
 * files regardless of case and opens them. CheckDeviceFolderFiles reads each file through a
 * FileCheck, which maps the header's columns to a table of Rules and reads every field by its
 * rule, then checks rows across the files through DeviceRow and ParameterRows. Only after that
 * does DeviceType::LoadCsv read the files again from their start, with the shared RigFormats reset
 * before and after. Every refusal is a single note naming the file, row and column.
 */
#include "show_data/device_folder.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/paths.h"
#include "show_data/csv_column_table.h"
#include "show_data/csv_columns.h"
#include "show_data/csv_file.h"
#include "show_data/csv_row_note.h"
#include "show_data/device_library.h"
#include "show_data/parameter_codes.h"
#include "show_data/rig_csv_formats.h"
#include "show_data/run_length_codec.h"

namespace kelvo {

namespace {

using namespace csv_col;

// A rule reads its field either as a whole number checked against min and max, or as a text
// checked only for quotes and length.
enum class Kind : std::uint8_t { kNumber, kText };
// Where a field of the column may be left empty: its reader then takes the
// column's default.
enum class Empty : std::uint8_t { kNever, kOnControlRow, kAlways };

// One column of a file: whether the header must name it, how its field is read, and where it may
// be empty.
struct Rule {
  const char* column;
  bool required;  // the first line must name it
  Kind kind;
  std::int64_t min, max;  // a number's range; a text's longest length in max (0: any)
  Empty empty;
  // Type and Bank use this: their ranges are 0 to 3 and 0 to 2, yet 9999 passes too, and
  // CheckParameterRow then allows it on the Control row only.
  std::int64_t none = -1;  // a number beyond the range that stands for "none", -1 without
};

constexpr std::int64_t kU16 = 0xFFFF;
constexpr std::int64_t kU32 = 0xFFFFFFFF;
constexpr std::int64_t kLastDeviceId = DeviceType::kLastId;  // 65535 marks a free slot of the library
// CheckDeviceRow refuses this DeviceId even though it lies inside the rule's range.
constexpr std::uint32_t kChannelDeviceId = 5001;
constexpr std::int64_t kNone = 9999;  // a parameter's Type or Bank: none
// A StepId is ParameterId x 64 + StepNumber - 1: room for 64 steps of a
// parameter, a step more would take the next parameter's first StepId.
constexpr std::int64_t kMostSteps = 64;

// Rules of device.csv, which must hold exactly one row; SwVer's text max of 0 sets no length
// limit.
constexpr Rule kDeviceRules[] = {
    {DeviceId, true, Kind::kNumber, 0, kLastDeviceId, Empty::kNever},
    {SwVer, true, Kind::kText, 0, 0, Empty::kNever},
    {FullName, true, Kind::kText, 0, 12, Empty::kAlways},
    {ShortName, false, Kind::kText, 0, 2, Empty::kAlways},
    {MovingHead, false, Kind::kNumber, 0, 1, Empty::kAlways},
    {SpanPan, false, Kind::kNumber, 0, kU16, Empty::kAlways},
    {SpanTilt, false, Kind::kNumber, 0, kU16, Empty::kAlways},
    {NofPars, true, Kind::kNumber, 0, 255, Empty::kNever},
};

// Rules of parameter.csv, one row per parameter; columns marked kOnControlRow may be empty only on
// the row whose KelvoId is kCodeControl.
constexpr Rule kParameterRules[] = {
    {ParameterId, true, Kind::kNumber, 0, kU32, Empty::kNever},
    {KelvoId, true, Kind::kNumber, 0, kU16, Empty::kNever},
    {Name, false, Kind::kText, 0, 0, Empty::kAlways},
    {Type, true, Kind::kNumber, 0, 3, Empty::kOnControlRow, kNone},
    {Bank, true, Kind::kNumber, 0, 2, Empty::kOnControlRow, kNone},
    {DeviceId, false, Kind::kNumber, 0, kLastDeviceId, Empty::kAlways},
    {Home, true, Kind::kNumber, 0, kU16, Empty::kOnControlRow},
    {Resolution, false, Kind::kNumber, 0, 1, Empty::kAlways},
    {Ltp, false, Kind::kNumber, 0, 1, Empty::kAlways},
    {Track, false, Kind::kNumber, 0, 1, Empty::kAlways},
    {Invert, false, Kind::kNumber, 0, 1, Empty::kAlways},
    {ExcFromLib, false, Kind::kNumber, 0, 1, Empty::kAlways},
    {JmpOnFade, false, Kind::kNumber, 0, 1, Empty::kAlways},
    {Msb, true, Kind::kNumber, 0, 255, Empty::kOnControlRow},
    {Lsb, false, Kind::kNumber, 0, 255, Empty::kAlways},
    {External, false, Kind::kNumber, 0, 1, Empty::kAlways},
    {NofSteps, true, Kind::kNumber, 0, kMostSteps, Empty::kNever},
};

// Rules of steps.csv; StepNumber may be left out because StepId alone fixes the step, and the
// Control parameter's steps may leave the stop and discrete flags empty.
constexpr Rule kStepRules[] = {
    {StepId, true, Kind::kNumber, 0, kU32, Empty::kNever},
    {StepNumber, false, Kind::kNumber, 1, kMostSteps, Empty::kAlways},
    {Name, false, Kind::kText, 0, 7, Empty::kAlways},
    {ParameterId, true, Kind::kNumber, 0, kU32, Empty::kNever},
    {MinValue, true, Kind::kNumber, 0, kU16, Empty::kNever},
    {MaxValue, true, Kind::kNumber, 0, kU16, Empty::kNever},
    {StopUp, true, Kind::kNumber, 0, 1, Empty::kOnControlRow},
    {StopDown, true, Kind::kNumber, 0, 1, Empty::kOnControlRow},
    {Discrete, true, Kind::kNumber, 0, 1, Empty::kOnControlRow},
    {Time, false, Kind::kNumber, 0, kU16, Empty::kAlways},
};

// Strips blanks and tabs at both ends; ReadField trims numbers with it but keeps texts as written.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool IsAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

// Type gives "0 to 3 (9999: none)"; a flag gives "0 or 1".
std::string RangeText(const Rule& r) {
  if (r.min == 0 && r.max == 1) return "0 or 1";
  return std::to_string(r.min) + " to " + std::to_string(r.max) +
         (r.none >= 0 ? " (" + std::to_string(r.none) + ": none)" : std::string());
}

// One field of a row as its rule reads it.
struct Field {
  bool empty = true;
  std::int64_t number = 0;
  std::string text;
};

// Reads a field by its rule; the fault, or an empty text.
std::string ReadField(const Rule& rule, std::string_view raw, Field& out) {
  // The field is reset first, so a field that returns early reads as empty, with number 0 and no
  // text.
  out = Field{};
  if (rule.kind == Kind::kText) {
    if (raw.empty()) return {};
    // A quoted text must have its only other quote as its last character: "\"Spot\"" yields Spot,
    // "\"Spot\" A" is refused, and a lone opening quote is reported as unclosed.
    if (raw.front() == '"') {
      if (raw.size() < 2 || raw.find('"', 1) != raw.size() - 1)
        return raw.find('"', 1) == std::string_view::npos
                   ? "the closing double quote is missing"
                   : "a text in double quotes ends at its closing quote, yet more follows it";
      raw = raw.substr(1, raw.size() - 2);
    } else if (raw.find('"') != std::string_view::npos) {
      return "a text holds no double quote: write it between two or without any";
    }
    // The screens show a byte as one character: the field holds bytes, and
    // a letter beyond plain ASCII takes two or more of them in UTF-8.
    if (rule.max != 0 && raw.size() > static_cast<std::size_t>(rule.max))
      return "\"" + std::string(raw) + "\" takes " + std::to_string(raw.size()) + " bytes where the field holds " +
             std::to_string(rule.max) + (IsAscii(raw) ? " (one a character)" : " (a letter beyond plain ASCII takes two or more)");
    // A pair of quotes with nothing between them reads as an empty field, the same as no text at
    // all.
    out.empty = raw.empty();
    out.text = raw;
    return {};
  }
  const std::string_view digits = Trimmed(raw);
  // An empty or blank-only number field stays empty, and CheckEmpty later decides whether the row
  // may leave it so.
  if (digits.empty()) return {};
  if (digits.front() == '"') return "a number is written without double quotes";
  std::size_t i = digits.front() == '-' ? 1 : 0;
  // A lone "-" has no digits and is refused.
  if (i == digits.size()) return "\"" + std::string(raw) + "\" is no whole number";
  std::int64_t v = 0;
  for (; i < digits.size(); ++i) {
    if (digits[i] < '0' || digits[i] > '9') return "\"" + std::string(raw) + "\" is no whole number";
    // Digits past kU32 are still checked but no longer added, so the value stays within int64 and
    // above every rule's max: 99999999999 stops at 9999999999 and is refused as out of range.
    if (v <= kU32) v = v * 10 + (digits[i] - '0');
  }
  if (digits.front() == '-') v = -v;
  // The none value passes although it lies outside the range: 9999 in Type is read, while 10 is
  // refused.
  if ((v < rule.min || v > rule.max) && v != rule.none)
    return std::string(digits) + " is out of range: the column holds " + RangeText(rule);
  out.empty = false;
  out.number = v;
  return {};
}

// One file of the folder read row by row against its rules.
class FileCheck {
 public:
  // index_ starts at -1 for every rule until Header maps the columns, and fields_ holds one Field
  // per rule.
  FileCheck(CCsvFile& file, std::span<const Rule> rules)
      : file_(file), rules_(rules), name_(file.Path().filename().string()), index_(rules.size(), -1),
        fields_(rules.size()) {}

  const std::string& Why() const { return why_; }
  std::uint32_t Row() const { return row_; }

  // The first line: every name a column of the rules, once; every column
  // the rules need named.
  bool Header() {
    // Header rewinds the file, so it reads the first line whatever was read before; it must run
    // before Next, which relies on index_ and columns_.
    file_.Seek(0);
    if (file_.ReadLine() == 0 || file_.Line().Length() == 0)
      return Refuse("", "the file is empty: its first line names its columns");
    if (file_.HasByteOrderMark()) return Refuse("", kCsvByteOrderMark);
    std::vector<std::string_view> names;
    SplitCsvFields(file_.LineText(), names);
    for (std::size_t k = 0; k < names.size(); ++k) {
      const std::string name(names[k]);
      const int r = RuleOf(name);
      if (name.empty()) return Refuse("", "column " + std::to_string(k + 1) + " has no name");
      if (r < 0) return Refuse(name, "a device type has no column \"" + name + "\" (the names are spelt as in the guide, without blanks)");
      // A repeated column name is refused, so no column is ever read from two places.
      if (index_[r] >= 0) return Refuse(name, "the column is named twice");
      index_[r] = static_cast<int>(k);
    }
    columns_ = names.size();
    // Required columns are checked only after every name is mapped, so a bad name is reported
    // before a missing column.
    for (std::size_t r = 0; r < rules_.size(); ++r)
      if (rules_[r].required && index_[r] < 0) return Refuse(rules_[r].column, "the first line does not name the column, which a device type needs");
    return true;
  }

  // The next row, its fields read by their rules; false at the end of the
  // rows or on a fault (Why() then tells it).
  bool Next() {
    // Blank lines at the end of the file are allowed; a blank line with a row after it is refused,
    // and the note names the first blank row.
    std::uint32_t blank = 0;  // the first blank row met, 0 none
    for (;;) {
      const std::uint32_t at = file_.Tell();
      if (file_.ReadLine() == 0) {
        // A failed read still counts its row, so the note names the line that could not be read.
        ++row_;
        return Refuse("", "the line is too long or holds a NUL character");
      }
      if (file_.Line().Length() == 0) {
        // An empty read that did not move the offset is the end of the file; one that moved it was
        // a blank line.
        if (file_.Tell() == at) return false;  // the end of the file
        ++row_;
        if (blank == 0) blank = row_;
        continue;
      }
      ++row_;
      if (blank != 0) {
        // Example: rows 1 to 3, blank lines at rows 4 and 5, then a row: the note names row 4.
        row_ = blank;
        return Refuse("", "the row is blank and rows follow it: a blank line ends the file's rows");
      }
      return ReadFields();
    }
  }

  // Empty fields where the rules want none.
  bool CheckEmpty(bool control_row) {
    for (std::size_t r = 0; r < rules_.size(); ++r) {
      const Empty e = rules_[r].empty;
      // Columns the file leaves out are skipped: Header has already refused any missing required
      // column, and an absent optional one reads as 0.
      if (index_[r] < 0 || !fields_[r].empty || e == Empty::kAlways || (e == Empty::kOnControlRow && control_row))
        continue;
      return Refuse(rules_[r].column, control_row || e == Empty::kNever ? "the field is empty"
                                                                         : "the field is empty (only the Control row may leave it empty)");
    }
    return true;
  }

  // These find the field by its rule, so callers pass only columns that belong to the file's own
  // rules.
  bool Has(const char* column) const { return !Get(column).empty; }
  std::int64_t Number(const char* column) const { return Get(column).number; }
  const std::string& Text(const char* column) const { return Get(column).text; }

  // It always returns false, so a check can refuse in one return statement.
  bool Refuse(std::string_view column, std::string_view what) {
    why_ = CsvRowNote(name_, row_, column, what);
    return false;
  }

 private:
  int RuleOf(std::string_view name) const {
    for (std::size_t r = 0; r < rules_.size(); ++r)
      if (name == rules_[r].column) return static_cast<int>(r);
    return -1;
  }

  const Field& Get(const char* column) const { return fields_[static_cast<std::size_t>(RuleOf(column))]; }

  bool ReadFields() {
    std::vector<std::string_view> raw;
    SplitCsvFields(file_.LineText(), raw);
    // More fields than names usually means a text with an unquoted comma, which the note points
    // to.
    if (raw.size() != columns_)
      return Refuse("", "the row has " + std::to_string(raw.size()) + " fields where the first line names " +
                            std::to_string(columns_) + " columns" +
                            (raw.size() > columns_ ? " (a text with a comma stands between double quotes)" : ""));
    for (std::size_t r = 0; r < rules_.size(); ++r) {
      // Columns the file leaves out stay empty with number 0, so an absent Resolution reads as
      // 8-bit and an absent External as not external.
      fields_[r] = Field{};
      if (index_[r] < 0) continue;
      const std::string fault = ReadField(rules_[r], raw[static_cast<std::size_t>(index_[r])], fields_[r]);
      if (!fault.empty()) return Refuse(rules_[r].column, fault);
    }
    return true;
  }

  CCsvFile& file_;
  std::span<const Rule> rules_;
  std::string name_;
  // Filled by Header; a rule whose column the file does not name keeps -1.
  std::vector<int> index_;  // column of each rule in the file, -1 none
  std::vector<Field> fields_;
  std::size_t columns_ = 0;
  std::uint32_t row_ = 0;
  std::string why_;
};

// What device.csv tells the other two files.
struct DeviceRow {
  // The device type's DeviceId, which every ParameterId and step must carry.
  std::uint32_t id = 0;
  // Set from SwVer through IsOldDeviceVersion; when it is set, KelvoId is not checked against the
  // parameter codes.
  bool old_codes = false;
};

// What the parameter rows read so far tell the next rows and the steps.
struct ParameterRows {
  struct Seen {
    // Kept for the note when a later row repeats the code.
    std::uint32_t row = 0;  // its row in parameter.csv
    bool wide = false;      // 16-bit
    bool stepped = false;   // a step of it was read
    // Together with stepped, this lets the next step of the same parameter be checked to start
    // above this one.
    std::int64_t last_max = 0;  // the MaxValue of its step read last
  };
  std::map<std::int64_t, Seen> by_id;  // by ParameterId
  std::uint32_t external_row = 0;  // the row of the external parameter, 0 none
};

bool CheckDeviceRow(FileCheck& device, DeviceRow& out) {
  // If Next fails and leaves no note, the file holds only its header.
  if (!device.Next()) return device.Why().empty() ? device.Refuse("", "the file has no row for the device type") : false;
  if (!device.CheckEmpty(false)) return false;
  out.id = static_cast<std::uint32_t>(device.Number(DeviceId));
  if (out.id == kChannelDeviceId) return device.Refuse(DeviceId, "5001 is the console's own Channel type");
  out.old_codes = IsOldDeviceVersion(device.Text(SwVer).c_str());
  // A second call to Next must find the end of the file; a read fault met there is passed on
  // through Why.
  if (device.Next()) return device.Refuse("", "a device folder holds one device type: this row is a second one");
  return device.Why().empty();
}

bool IsParameterCode(std::int64_t code) {
  // Codes from 129 name a second parameter of a kind: 129 has low bits 1 and passes like 1, while
  // 0, 128 and anything from 256 up fail.
  const std::int64_t low = code & 127;
  return code < 256 && low >= 1 && low < kParameterCodeCount;
}

bool CheckParameterRow(FileCheck& p, const DeviceRow& device, ParameterRows& seen) {
  // Whether this is the Control row is decided before CheckEmpty, because that decides which empty
  // fields are allowed.
  const bool control = p.Number(KelvoId) == kCodeControl;
  if (!p.CheckEmpty(control)) return false;
  const std::int64_t code = p.Number(KelvoId);
  if (!device.old_codes && !IsParameterCode(code))
    return p.Refuse(KelvoId, std::to_string(code) + " is no parameter code (1 to 57, or 129 to 185)");
  if (p.Has(DeviceId) && p.Number(DeviceId) != device.id)
    return p.Refuse(DeviceId, "the device's DeviceId is " + std::to_string(device.id));
  // The note states the formula: DeviceId 12 with KelvoId 3 expects ParameterId 12291.
  const std::int64_t id = MakeParameterId(static_cast<std::uint16_t>(code), device.id);
  if (p.Number(ParameterId) != id)
    return p.Refuse(ParameterId, "ParameterId is DeviceId x 1024 + KelvoId: " + std::to_string(id) + " here");
  // Two rows with one code build one ParameterId, so a repeated id means a repeated code.
  if (const auto twice = seen.by_id.find(id); twice != seen.by_id.end())
    return p.Refuse(KelvoId, "row " + std::to_string(twice->second.row) + " has the code " + std::to_string(code) +
                                 " already (a second parameter of a kind takes the code + 128)");
  const bool wide = p.Number(Resolution) == 1;
  // Control rows are recorded too, so a second Control row is refused as a repeated code.
  seen.by_id[id] = ParameterRows::Seen{p.Row(), wide};
  if (control) {
    // The Control row is held to 8-bit values and at most 8 steps, whatever its Resolution.
    if (p.Number(Home) > 255) return p.Refuse(Home, "the Control row's Home is 0 to 255");
    if (p.Number(NofSteps) > 8) return p.Refuse(NofSteps, "the Control row has 8 steps at most");
    return true;
  }
  // ReadField accepts 9999 in both columns, so every other row is refused here.
  for (const char* column : {Type, Bank})
    if (p.Number(column) == kNone) return p.Refuse(column, "9999 (none) stands on the Control row only");
  if (wide && !p.Has(Lsb)) return p.Refuse(Lsb, "a 16-bit parameter (Resolution 1) needs the offset of its fine address");
  if (wide && p.Number(Lsb) == p.Number(Msb))
    return p.Refuse(Lsb, "the fine address is the coarse one: Lsb and Msb are two offsets");
  // The reader would drop it: an 8-bit parameter has no fine address.
  if (!wide && p.Has(Lsb))
    return p.Refuse(Lsb, "an 8-bit parameter (Resolution 0) has no fine address: leave Lsb empty, or make it 16-bit");
  if (!wide && p.Number(Home) > 255) return p.Refuse(Home, "an 8-bit parameter's Home is 0 to 255");
  if (p.Number(External) == 1) {
    // external_row remembers the first row that sets External, so any later one is refused.
    if (seen.external_row != 0)
      return p.Refuse(External, "row " + std::to_string(seen.external_row) +
                                    " is the external parameter already: a type has one at most");
    seen.external_row = p.Row();
  }
  return true;
}

bool CheckStepRow(FileCheck& s, const DeviceRow& device, ParameterRows& seen) {
  const std::int64_t parameter = s.Number(ParameterId);
  // ParameterId % 1024 is its KelvoId part, so a step of the Control parameter is recognised
  // without its parameter row.
  const bool control = parameter % 1024 == kCodeControl;
  if (!s.CheckEmpty(control)) return false;
  if (parameter / 1024 != device.id)
    return s.Refuse(ParameterId, "the parameter is not one of device " + std::to_string(device.id) +
                                     " (ParameterId is DeviceId x 1024 + KelvoId)");
  const std::int64_t step_id = s.Number(StepId);
  // Example: ParameterId 12291 owns StepIds 786624 to 786687; StepId 786625 is step 2, so
  // StepNumber, when given, must be 2.
  if (step_id / 64 != parameter)
    return s.Refuse(StepId, "StepId is ParameterId x 64 + StepNumber - 1: from " + std::to_string(parameter * 64) +
                                " to " + std::to_string(parameter * 64 + 63) + " here");
  if (s.Has(StepNumber) && step_id % 64 != s.Number(StepNumber) - 1)
    return s.Refuse(StepNumber, "StepId " + std::to_string(step_id) + " is step " + std::to_string(step_id % 64 + 1) +
                                    " (StepId is ParameterId x 64 + StepNumber - 1)");
  if (s.Number(MinValue) > s.Number(MaxValue)) return s.Refuse(MinValue, "MinValue is above MaxValue");
  if (control && s.Number(MaxValue) > 255) return s.Refuse(MaxValue, "a Control step's value is 0 to 255");
  const auto owner = seen.by_id.find(parameter);
  // Steps of the Control parameter get no value-order check.
  if (control || owner == seen.by_id.end()) return true;  // a step of no row: the reader names it
  ParameterRows::Seen& p = owner->second;
  if (!p.wide && s.Number(MaxValue) > 255)
    return s.Refuse(MaxValue, "an 8-bit parameter's values are 0 to 255 (Resolution 1 makes it 16-bit)");
  // Example: after a step from 0 to 127, the next step must start at 128 or above, so a MinValue
  // of 127 is refused.
  if (p.stepped && s.Number(MinValue) <= p.last_max)
    return s.Refuse(MinValue, "the step overlaps the one before, which ends at " + std::to_string(p.last_max) +
                                  ": a parameter's steps follow each other upwards");
  p.stepped = true;
  p.last_max = s.Number(MaxValue);
  return true;
}

}  // namespace

// Returns the first fault as a note, or an empty string when all three files pass. Every header is
// checked before any parameter row, and every parameter row before any step, so each step sees all
// the parameters.
std::string CheckDeviceFolderFiles(CCsvFile& device, CCsvFile& parameter, CCsvFile& steps) {
  FileCheck d(device, kDeviceRules), p(parameter, kParameterRules), s(steps, kStepRules);
  DeviceRow row;
  ParameterRows seen;
  std::string why;
  if (!d.Header() || !CheckDeviceRow(d, row)) {
    why = d.Why();
  } else if (!p.Header()) {
    why = p.Why();
  } else if (!s.Header()) {
    why = s.Why();
  } else {
    // The loop stops at the first refused row; after a clean end, Why still carries any read fault
    // that Next met.
    while (why.empty() && p.Next())
      if (!CheckParameterRow(p, row, seen)) why = p.Why();
    if (why.empty()) why = p.Why();
    while (why.empty() && s.Next())
      if (!CheckStepRow(s, row, seen)) why = s.Why();
    if (why.empty()) why = s.Why();
  }
  // All three files are rewound whatever the result, so the loader that follows reads from the
  // first line.
  device.Seek(0);
  parameter.Seek(0);
  steps.Seek(0);
  return why;
}

namespace {

// The rows of a parameter's steps and of the Control row are all the file
// holds: a row left over belongs to no parameter.
bool NoRowLeft(CCsvFile& file, std::uint8_t& format, const char* counted_by, std::string& why) {
  const std::uint32_t at = file.Tell();
  // Reads one record past where the loader stopped; anything other than a row counts as nothing
  // left over.
  if (ReadCsvRecord(file, format) != CsvRecordRead::Row) return true;
  static_cast<void>(RefuseCsvRow(&why, file, at, "", std::string("the row is left over: ") + counted_by));
  return false;
}

// The entries of a folder named `name` when case is set aside, sorted.
std::vector<std::string> NamesInFolder(const std::filesystem::path& folder, std::string_view name) {
  std::vector<std::string> found;
  std::error_code ec;
  // The error_code form ends the listing on an unreadable folder instead of throwing, keeping what
  // was found so far.
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string entry = it->path().filename().string();
    // Comparing sizes first keeps std::equal within the length of name.
    if (entry.size() == name.size() &&
        std::equal(entry.begin(), entry.end(), name.begin(), [](char a, char b) {
          return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
        }))
      found.push_back(entry);
  }
  // Sorted, so the two spellings quoted in a refusal come in a fixed order.
  std::sort(found.begin(), found.end());
  return found;
}

// Runs the row checks first, so LoadCsv sees only files that passed them; on any fault it returns
// null with the note in why.
std::unique_ptr<RunLengthCodec> ReadCheckedFiles(CCsvFile (&files)[3], std::string& why) {
  if (std::string fault = CheckDeviceFolderFiles(files[0], files[1], files[2]); !fault.empty()) {
    why = std::move(fault);
    return nullptr;
  }
  // RigFormats is shared state that the loader and NoRowLeft read through; it is reset before the
  // read and again after it, whether the read succeeded or not.
  RigFormats().Reset();
  DeviceType device;
  const bool read = device.LoadCsv(files[0], files[1], files[2], &why) == msg::Done &&
                    NoRowLeft(files[1], RigFormats().parameter, "the Control row ends the device type's rows", why) &&
                    NoRowLeft(files[2], RigFormats().steps, "no parameter's NofSteps counts it", why);
  RigFormats().Reset();
  if (!read) return nullptr;
  auto stream = std::make_unique<RunLengthCodec>();
  // A failed allocation or a failed save are both reported as no memory.
  if (stream->Allocate(device.StreamSize() + 24) != msg::Done || device.Save(*stream) != msg::Done) {
    why = "no memory for the device type";
    return nullptr;
  }
  // Rewound, so the caller reads the stream from its start.
  stream->Rewind();
  return stream;
}

}  // namespace

// Returns the device type as a stream, or null with why holding the note; why starts with the
// folder, so every early refusal names it.
std::unique_ptr<RunLengthCodec> ReadDeviceFolder(const std::filesystem::path& folder, std::string& why) {
  why = folder.string() + ": ";
  if (!IsRealFolder(folder)) {
    why += "no folder";
    return nullptr;
  }
  CsvTableLock lock;
  // Without the file tables no file is opened, and the read stops with a note of no memory.
  if (!lock.Held()) {
    why += "no memory for the file tables";
    return nullptr;
  }
  CCsvFile files[3];
  const char* names[3] = {"device.csv", "parameter.csv", "steps.csv"};
  for (int i = 0; i < 3; ++i) {
    // Two files of one name in two spellings: which one is meant cannot be told.
    const std::vector<std::string> spellings = NamesInFolder(folder, names[i]);
    // Two entries that differ only in case cannot be told apart, so they are refused before either
    // is opened.
    if (spellings.size() > 1) {
      why += spellings[0] + " and " + spellings[1] + " are one file in two spellings: keep one of them";
      return nullptr;
    }
    // A name that leads nowhere (a dangling link) is there, yet no file:
    // the read says what it is.
    std::optional<std::filesystem::path> p = FindCaseInsensitive(folder, names[i]);
    if (!p && spellings.size() == 1) p = folder / spellings[0];
    if (!p || files[i].Open(*p, 0) == 0) {
      why += std::string(names[i]) + " " + (p ? files[i].OpenFault() : "is missing");
      return nullptr;
    }
  }
  std::string fault;
  std::unique_ptr<RunLengthCodec> stream = ReadCheckedFiles(files, fault);
  // The final note replaces the early prefix: the folder with a trailing separator, then the
  // fault; on success it holds only the folder.
  why = (folder / "").string() + fault;
  return stream;
}

}  // namespace kelvo
