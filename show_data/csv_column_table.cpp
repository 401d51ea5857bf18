#include "show_data/csv_column_table.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <cstring>
#include <new>

#include "show_data/counted_array.h"

namespace kelvo {

namespace {

constexpr std::uint32_t kSearchLimit = 16384;  // a field past this is missing
constexpr std::uint32_t kFieldMax = 256;

std::uint8_t NameSum(const char* name) {
  std::uint32_t sum = 0;
  for (const char* p = name; *p != '\0'; ++p) sum += static_cast<unsigned char>(*p);
  return static_cast<std::uint8_t>(sum);
}

// FNV-1a of a column name, for the buckets of its format.
std::uint32_t NameHash(const char* name) {
  std::uint32_t h = 2166136261u;
  for (const char* p = name; *p != '\0'; ++p) h = (h ^ static_cast<unsigned char>(*p)) * 16777619u;
  return h;
}

// Moves past one field starting at p (a quoted text is skipped whole).
// Returns the position of the comma or of the end of the line.
std::uint32_t FieldEnd(const char* line, std::uint32_t p) {
  if (line[p] == '"') {
    const char* close = std::strchr(line + p + 1, '"');
    p = close != nullptr ? static_cast<std::uint32_t>(close - line) : p + std::strlen(line + p);
  }
  const char* comma = std::strchr(line + p, ',');
  return comma != nullptr ? static_cast<std::uint32_t>(comma - line)
                          : p + static_cast<std::uint32_t>(std::strlen(line + p));
}

// Start of field k, or -1 when the line ends before it.
std::int64_t FieldStart(const char* line, std::uint32_t k) {
  std::uint32_t p = 0;
  for (std::uint32_t i = 0; i < k; ++i) {
    p = FieldEnd(line, p);
    if (line[p] != ',' || p >= kSearchLimit) return -1;
    ++p;
  }
  return p;
}

// Decimal text as the C run time reads it: blanks, a sign, the digits up to
// the first other character; no digits give 0. Saturates instead of
// overflowing; callers cut the result to their width. `whole` tells whether
// the text is a whole number and nothing else but blanks. The text holds no
// NUL (a line with one is refused when it is read).
std::int64_t ParseDecimal(std::string_view text, bool& whole) {
  const char* s = text.data();
  const char* const end = s + text.size();
  while (s != end && (*s == ' ' || *s == '\t')) ++s;
  bool negative = false;
  if (s != end && (*s == '-' || *s == '+')) negative = *s++ == '-';
  std::int64_t v = 0;
  const char* digits = s;
  for (; s != end && *s >= '0' && *s <= '9'; ++s) {
    if (v < (std::int64_t{1} << 40)) v = v * 10 + (*s - '0');
  }
  whole = s != digits;
  for (; s != end && whole; ++s) whole = *s == ' ' || *s == '\t';
  return negative ? -v : v;
}

// The text of a field as ExtractCsvField gives it: between its double
// quotes, or as it stands when written without them.
std::string_view FieldText(std::string_view field) {
  if (field[0] != '"') return field;
  const std::size_t close = field.find('"', 1);
  return field.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
}

// Length of the text of a field as CsvFieldsOf gives it whole: between its
// double quotes (to the end of the line when the closing one is missing, and
// the field then runs to it), or the whole field when it is written without
// them.
std::size_t TextLength(std::string_view field) {
  if (field[0] != '"') return field.size();
  const std::size_t close = field.find('"', 1);
  return (close != std::string_view::npos ? close : field.size()) - 1;
}

// Field k of a line as ExtractCsvField gives it, without a copy; the view
// lives until the next line is split (CsvFieldsOf).
bool FieldView(const char* line, std::uint32_t k, std::string_view& out) {
  out = {};
  if (line == nullptr) return false;
  const std::vector<std::string_view>& fields = CsvFieldsOf(line);
  if (k >= fields.size()) return false;
  const std::string_view field = fields[k];
  const auto start = static_cast<std::size_t>(field.data() - fields[0].data());
  // A field whose comma before it, or whose own end, lies past the search
  // limit is missing.
  if ((k > 0 && start - 1 >= kSearchLimit) || field.empty() || start + field.size() > kSearchLimit) return false;
  out = field.substr(0, kFieldMax);
  return true;
}

}  // namespace

// ------------------------------------------------------------------ CsvLine

void CsvLine::Clear() {
  length_ = 0;
  overflowed_ = false;
  fields_ = 0;
  buf_[0] = '\0';
}

bool CsvLine::Assign(const char* text, std::uint32_t n) {
  Clear();
  if (n >= kCapacity) {
    overflowed_ = true;
    return false;
  }
  std::memcpy(buf_, text, n);
  buf_[n] = '\0';
  length_ = n;
  return true;
}

bool CsvLine::Fits(std::uint32_t pos, std::uint32_t n) {
  if (pos <= length_ && n < kCapacity - length_) return true;
  overflowed_ = true;
  return false;
}

void CsvLine::Put(std::uint32_t pos, const char* text, std::uint32_t n) {
  std::memmove(buf_ + pos + n, buf_ + pos, length_ - pos + 1);  // NUL included
  std::memcpy(buf_ + pos, text, n);
  length_ += n;
}

bool CsvLine::Insert(std::uint32_t pos, const char* text, std::uint32_t n) {
  fields_ = 0;
  if (!Fits(pos, n)) return false;
  Put(pos, text, n);
  return true;
}

void CsvLine::BeginFields(std::uint32_t fields) {
  // Field k of an empty row starts at k, after k commas.
  static constexpr auto kEmptyRow = [] {
    struct {
      char commas[kMaxFields];
      std::uint16_t starts[kMaxFields];
    } row{};
    for (std::uint32_t k = 0; k < kMaxFields; ++k) {
      row.commas[k] = ',';
      row.starts[k] = static_cast<std::uint16_t>(k);
    }
    return row;
  }();
  Clear();
  fields = std::min(fields, kMaxFields);
  length_ = fields > 0 ? fields - 1 : 0;
  std::memcpy(buf_, kEmptyRow.commas, length_);
  buf_[length_] = '\0';
  std::memcpy(starts_, kEmptyRow.starts, fields * sizeof starts_[0]);
  fields_ = fields;
}

bool CsvLine::InsertInField(std::uint32_t k, const char* text, std::uint32_t n) {
  if (k >= fields_ || !Fits(starts_[k], n)) return false;
  Put(starts_[k], text, n);
  for (std::uint32_t i = k + 1; i < fields_; ++i) starts_[i] = static_cast<std::uint16_t>(starts_[i] + n);
  return true;
}

void SplitCsvFields(const char* line, std::vector<std::string_view>& out) {
  out.clear();
  if (line == nullptr) return;
  for (std::uint32_t p = 0;;) {
    const std::uint32_t end = FieldEnd(line, p);
    out.emplace_back(line + p, end - p);
    if (line[end] != ',') return;
    p = end + 1;
  }
}

const std::vector<std::string_view>& CsvFieldsOf(const char* line) {
  // A copy of the line split last, and its fields (views into the copy).
  struct Split {
    bool made = false;
    std::string text;
    std::vector<std::string_view> fields;
  };
  thread_local Split last;
  if (line == nullptr) {
    static const std::vector<std::string_view> kNone;
    return kNone;
  }
  if (!last.made || std::strcmp(last.text.c_str(), line) != 0) {
    last.text.assign(line);
    SplitCsvFields(last.text.c_str(), last.fields);
    last.made = true;
  }
  return last.fields;
}

namespace {

constexpr const char* kNumberQuoted = "a number is written without double quotes";
constexpr const char* kTooLarge = "the number is too large for its column";
constexpr const char* kTooSmall = "the number is too small for its column";

std::string NotWhole(std::string_view field) {
  return "\"" + std::string(field.substr(0, kFieldMax)) + "\" is no whole number";
}

std::string TextTooLong() {
  return "the text is longer than the " + std::to_string(kCsvTextMax) + " characters a field holds";
}

enum class FieldFaultKind : std::uint8_t { kNone, kTextTooLong, kNumberQuoted, kNotWhole, kTooSmall, kTooLarge };

// What CsvFieldFault finds, without its text: it runs on every field of
// every row a load reads.
FieldFaultKind FieldFaultOf(std::string_view field, bool text) {
  if (field.empty()) return FieldFaultKind::kNone;
  if (text) {
    std::size_t n = field.size();
    if (field[0] == '"') {
      const std::size_t close = field.find('"', 1);
      n = (close == std::string_view::npos ? field.size() : close) - 1;
    }
    return n > kCsvTextMax ? FieldFaultKind::kTextTooLong : FieldFaultKind::kNone;
  }
  if (field[0] == '"') return FieldFaultKind::kNumberQuoted;
  bool whole = false;
  const std::int64_t v = ParseDecimal(field.substr(0, kFieldMax), whole);
  if (!whole || field.size() > kFieldMax) return FieldFaultKind::kNotWhole;
  if (v < -(std::int64_t{1} << 31)) return FieldFaultKind::kTooSmall;
  if (v > 0xFFFFFFFFll) return FieldFaultKind::kTooLarge;
  return FieldFaultKind::kNone;
}

}  // namespace

bool CsvFieldHasFault(std::string_view field, bool text) { return FieldFaultOf(field, text) != FieldFaultKind::kNone; }

std::string CsvFieldFault(std::string_view field, bool text) {
  switch (FieldFaultOf(field, text)) {
    case FieldFaultKind::kNone: return {};
    case FieldFaultKind::kTextTooLong: return TextTooLong();
    case FieldFaultKind::kNumberQuoted: return kNumberQuoted;
    case FieldFaultKind::kNotWhole: return NotWhole(field);
    case FieldFaultKind::kTooSmall: return kTooSmall;
    case FieldFaultKind::kTooLarge: return kTooLarge;
  }
  return {};
}

bool ExtractCsvField(const char* line, std::uint32_t k, std::string& out) {
  std::string_view field;
  const bool found = FieldView(line, k, field);
  out.assign(field);
  return found;
}

// ---------------------------------------------------------- CCsvColumnTable

CCsvColumnTable& CsvColumnTable() {
  static CCsvColumnTable table;
  return table;
}

std::uint32_t CCsvColumnTable::Acquire() {
  mutex_.lock();
  if (entries_ == nullptr) {
    entries_ = AllocateCountedArray<CsvColumnEntry>(kFormats * kColumns);
    format_count_ = 0;
    if (entries_ == nullptr) {
      mutex_.unlock();
      return 0;
    }
  }
  owner_ = std::this_thread::get_id();
  ++depth_;
  return 1;
}

std::uint32_t CCsvColumnTable::Release() {
  if (owner_ != std::this_thread::get_id() || depth_ == 0) return 1;  // not held here
  // An inner holder gives back only its own hold; the outermost one ends the formats.
  if (--depth_ == 0) {
    FreeCountedArray(entries_);
    entries_ = nullptr;
    format_count_ = 0;
    owner_ = std::thread::id{};
  }
  mutex_.unlock();
  return 1;
}

void CCsvColumnTable::ResetFormats() {
  std::lock_guard<std::recursive_mutex> hold(mutex_);
  FreeCountedArray(entries_);
  entries_ = AllocateCountedArray<CsvColumnEntry>(kFormats * kColumns);
  format_count_ = 0;
}

std::uint8_t CCsvColumnTable::AddFormat(const char* header) {
  if (entries_ == nullptr || format_count_ >= kFormats || header == nullptr) return kNoCsvFormat;
  CsvColumnEntry* format = &entries_[format_count_ * kColumns];
  for (std::uint32_t i = 0; i < kColumns; ++i) format[i] = CsvColumnEntry{};
  std::uint8_t* buckets = buckets_[format_count_];
  std::memset(buckets, 0, kBuckets);
  std::uint32_t names = 0;
  const char* p = header;
  const char* limit = header + std::min<std::size_t>(std::strlen(header), kSearchLimit - 1);
  while (p < limit && names < kColumns) {
    const char* comma = static_cast<const char*>(std::memchr(p, ',', limit - p));
    const char* end = comma != nullptr ? comma : limit;
    if (end > p) {  // runs of commas count as one separator
      CsvColumnEntry& e = format[names];
      const std::size_t n = std::min<std::size_t>(end - p, sizeof e.name - 1);
      std::memcpy(e.name, p, n);
      e.sum = NameSum(e.name);
      e.index = static_cast<std::uint8_t>(names);
      // A name given twice is found at its first column.
      std::uint32_t b = NameHash(e.name) % kBuckets;
      while (buckets[b] != 0 && std::strcmp(format[buckets[b] - 1].name, e.name) != 0) b = (b + 1) % kBuckets;
      if (buckets[b] == 0) buckets[b] = static_cast<std::uint8_t>(names + 1);
      ++names;
    }
    p = end + 1;
  }
  column_counts_[format_count_] = static_cast<std::uint8_t>(names);
  serials_[format_count_] = ++last_serial_;
  return format_count_++;
}

const CsvColumnEntry* CCsvColumnTable::Entry(std::uint8_t slot, std::uint32_t i) const {
  if (entries_ == nullptr || slot >= format_count_ || i >= kColumns) return nullptr;
  return &entries_[slot * kColumns + i];
}

int CCsvColumnTable::FindColumn(std::uint8_t slot, const char* column) const {
  if (entries_ == nullptr || slot >= format_count_ || column == nullptr) return -1;
  const CsvColumnEntry* format = &entries_[slot * kColumns];
  const std::uint8_t* buckets = buckets_[slot];
  // At most half the buckets are taken, so the probe meets an empty one.
  for (std::uint32_t b = NameHash(column) % kBuckets; buckets[b] != 0; b = (b + 1) % kBuckets) {
    const CsvColumnEntry& e = format[buckets[b] - 1];
    if (std::strcmp(e.name, column) == 0) return e.index;
  }
  return -1;
}

void CCsvColumnTable::NoteFault(const char* column, std::string what) const {
  ++faults_;
  for (Watch& w : watches_)
    if (w.first.what.empty()) w.first = FieldFault{column, what};
}

std::uint32_t CCsvColumnTable::BeginWatch() const {
  watches_.push_back(Watch{faults_, {}});
  return faults_;
}

void CCsvColumnTable::EndWatch() const {
  if (!watches_.empty()) watches_.pop_back();
}

const CCsvColumnTable::FieldFault& CCsvColumnTable::FaultAfter(std::uint32_t start) const {
  static const FieldFault kNone;
  for (auto w = watches_.rbegin(); w != watches_.rend(); ++w)
    if (w->start == start) return w->first;
  return kNone;
}

bool CCsvColumnTable::ReadNumber(std::uint8_t slot, const char* column, const char* line,
                                 std::int64_t& value) const {
  const int k = FindColumn(slot, column);
  std::string_view field;
  if (k < 0 || !FieldView(line, static_cast<std::uint32_t>(k), field)) return false;
  bool whole = false;
  value = ParseDecimal(field, whole);
  if (field[0] == '"')
    NoteFault(column, kNumberQuoted);
  else if (!whole)
    NoteFault(column, NotWhole(field));
  return true;
}

template <class T>
void CCsvColumnTable::ReadInto(std::uint8_t slot, const char* column, T& dst, const char* line,
                               T def) const {
  std::int64_t v = 0;
  if (!ReadNumber(slot, column, line, v)) {
    dst = def;
    return;
  }
  // Written in this width, a number reads back in it, signed or not.
  constexpr std::int64_t kLowest = -(std::int64_t{1} << (8 * sizeof(T) - 1));
  constexpr std::int64_t kHighest = (std::int64_t{1} << (8 * sizeof(T))) - 1;
  if (v < kLowest || v > kHighest)
    NoteFault(column, v < 0 ? kTooSmall : kTooLarge);
  dst = static_cast<T>(v);
}

void CCsvColumnTable::ReadU8(std::uint8_t slot, const char* column, std::uint8_t& dst,
                             const char* line, std::uint8_t def) const {
  ReadInto(slot, column, dst, line, def);
}
void CCsvColumnTable::ReadI16(std::uint8_t slot, const char* column, std::int16_t& dst,
                              const char* line, std::int16_t def) const {
  ReadInto(slot, column, dst, line, def);
}
void CCsvColumnTable::ReadU16(std::uint8_t slot, const char* column, std::uint16_t& dst,
                              const char* line, std::uint16_t def) const {
  ReadInto(slot, column, dst, line, def);
}
void CCsvColumnTable::ReadI32(std::uint8_t slot, const char* column, std::int32_t& dst,
                              const char* line, std::int32_t def) const {
  ReadInto(slot, column, dst, line, def);
}
void CCsvColumnTable::ReadU32(std::uint8_t slot, const char* column, std::uint32_t& dst,
                              const char* line, std::uint32_t def) const {
  ReadInto(slot, column, dst, line, def);
}

void CCsvColumnTable::ReadString(std::uint8_t slot, const char* column, std::string& dst,
                                 const char* line) const {
  dst.clear();
  const int k = FindColumn(slot, column);
  std::string_view field;
  if (k < 0 || !FieldView(line, static_cast<std::uint32_t>(k), field)) return;
  dst = FieldText(field);
  // Quoted or not, a text reads the same 255 characters at most, so a save
  // writes what was read; a longer one is a fault of its row.
  if (TextLength(CsvFieldsOf(line)[static_cast<std::uint32_t>(k)]) > kCsvTextMax) {
    dst.resize(std::min(dst.size(), kCsvTextMax));
    NoteFault(column, TextTooLong());
  }
}

std::int32_t CCsvColumnTable::ReadTextLength(std::uint8_t slot, const char* column,
                                             const char* line) const {
  const int k = FindColumn(slot, column);
  std::string_view field;
  if (k < 0 || !FieldView(line, static_cast<std::uint32_t>(k), field)) return 0;
  // Sized only: the read that takes the text notes a fault.
  return static_cast<std::int32_t>(std::min(FieldText(field).size(), kCsvTextMax)) + 2;
}

void CCsvColumnTable::BeginLine(std::uint8_t slot, CsvLine& line) const {
  if (entries_ == nullptr || slot >= format_count_) return;
  line.BeginFields(column_counts_[slot]);
}

void CCsvColumnTable::InsertField(std::uint8_t slot, const char* column, std::string_view text,
                                  CsvLine& line) const {
  const int k = FindColumn(slot, column);
  // A writer writes the header it registered, so a name the header lacks is
  // a writer's fault: the test builds stop on it rather than lose the field.
  assert(k >= 0 && "column not in the record's header");
  if (k < 0) return;
  const auto n = static_cast<std::uint32_t>(text.size());
  if (line.KnowsField(static_cast<std::uint32_t>(k))) {
    line.InsertInField(static_cast<std::uint32_t>(k), text.data(), n);
    return;
  }
  const std::int64_t start = FieldStart(line.c_str(), static_cast<std::uint32_t>(k));
  if (start < 0) return;
  line.Insert(static_cast<std::uint32_t>(start), text.data(), n);
}

std::string_view FormatCsvNumber(std::int32_t v, char (&out)[kCsvNumberChars]) {
  const std::to_chars_result r = std::to_chars(out, out + kCsvNumberChars, v);
  return {out, static_cast<std::size_t>(r.ptr - out)};
}

void CCsvColumnTable::WriteI32(std::uint8_t slot, const char* column, std::int32_t v,
                               CsvLine& line) const {
  char text[kCsvNumberChars];
  InsertField(slot, column, FormatCsvNumber(v, text), line);
}

void CCsvColumnTable::WriteU32(std::uint8_t slot, const char* column, std::uint32_t v,
                               CsvLine& line) const {
  WriteI32(slot, column, static_cast<std::int32_t>(v), line);
}

void CCsvColumnTable::WriteI8(std::uint8_t slot, const char* column, std::int8_t v,
                              CsvLine& line) const {
  WriteI32(slot, column, v, line);
}

void CCsvColumnTable::WriteU8(std::uint8_t slot, const char* column, std::uint8_t v,
                              CsvLine& line) const {
  WriteI32(slot, column, v, line);
}

void CCsvColumnTable::WriteI16(std::uint8_t slot, const char* column, std::int16_t v,
                               CsvLine& line) const {
  WriteI32(slot, column, v, line);
}

void CCsvColumnTable::WriteU16(std::uint8_t slot, const char* column, std::uint16_t v,
                               CsvLine& line) const {
  WriteI32(slot, column, v, line);
}

void AsCsvTextCarriesIt(char* text) {
  for (; *text != '\0'; ++text) {
    if (*text == '"')
      *text = '\'';
    else if (*text == '\r' || *text == '\n')
      *text = ' ';
  }
}

void CCsvColumnTable::WriteString(std::uint8_t slot, const char* column, const char* text,
                                  CsvLine& line) const {
  if (text == nullptr) return;
  std::string quoted = "\"";
  quoted += text;
  AsCsvTextCarriesIt(quoted.data() + 1);
  quoted += '"';
  InsertField(slot, column, quoted, line);
}

}  // namespace kelvo
