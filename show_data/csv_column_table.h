// The program-wide table of CSV record formats. A format is a parsed header
// line; readers find a field by column name through the header the file
// itself carries, so files with reordered, missing or extra columns still
// read. One recursive mutex guards the table for a whole load or save.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>
#include <atomic>

namespace kelvo {

struct CsvColumnEntry {
  std::uint8_t sum = 255;    // byte sum of the name, mod 256
  std::uint8_t index = 255;  // position among the header's names
  char name[32] = {};
};

constexpr std::uint8_t kNoCsvFormat = 255;

// One record line under construction or just read. Inserting past the
// capacity is refused and remembered, so the line is never overrun and an
// over-long row can be refused as a whole.
class CsvLine {
 public:
  static constexpr std::uint32_t kCapacity = 16384;  // characters + NUL
  static constexpr std::uint32_t kMaxFields = 64;

  CsvLine() { buf_[0] = '\0'; }
  const char* c_str() const { return buf_; }
  std::uint32_t Length() const { return length_; }
  bool Overflowed() const { return overflowed_; }

  void Clear();
  // False (and the line left empty) when the text does not fit.
  bool Assign(const char* text, std::uint32_t n);
  // Inserts n characters at pos; false when the line would not fit.
  bool Insert(std::uint32_t pos, const char* text, std::uint32_t n);

  // An empty row of `fields` fields (at most kMaxFields): fields - 1 commas.
  // The line then knows where each field starts until it is changed other
  // than through InsertInField, so a row is built without scanning it.
  void BeginFields(std::uint32_t fields);
  bool KnowsField(std::uint32_t k) const { return k < fields_; }
  // Inserts n characters at the start of field k, which the line knows;
  // false when they would not fit.
  bool InsertInField(std::uint32_t k, const char* text, std::uint32_t n);

 private:
  bool Fits(std::uint32_t pos, std::uint32_t n);
  void Put(std::uint32_t pos, const char* text, std::uint32_t n);

  char buf_[kCapacity];
  std::uint32_t length_ = 0;
  bool overflowed_ = false;
  std::uint32_t fields_ = 0;  // fields whose starts are known
  std::uint16_t starts_[kMaxFields] = {};
};

// A number as the files carry it: decimal, a minus sign when negative, the
// same text as printf's "%d". Returns the text, which lives in `out`.
constexpr std::size_t kCsvNumberChars = 12;
std::string_view FormatCsvNumber(std::int32_t v, char (&out)[kCsvNumberChars]);

// Field k of a line as the readers see it, quotes included (at most 256
// characters). False when the field is missing or empty.
bool ExtractCsvField(const char* line, std::uint32_t k, std::string& out);

// The longest text a field gives whole, written between double quotes or
// without them.
constexpr std::size_t kCsvTextMax = 255;
// Every field of a line as ExtractCsvField finds them, quotes included, empty
// ones too: a line without a comma is one field.
void SplitCsvFields(const char* line, std::vector<std::string_view>& out);
// The same fields, split once for as long as the same text is asked for
// again: a load checks a row whole, then reads it column by column. The
// views point into this thread's copy of the line and live until a line
// with another text is split here (by any of the readers below).
const std::vector<std::string_view>& CsvFieldsOf(const char* line);

// What keeps a field that is not empty from being taken as written, as the
// readers would note it, whichever field it is read into: for a number
// column, no whole number (a number between double quotes too) or one
// outside 32 bits, signed or not; for a text, more than kCsvTextMax
// characters. Empty when there is nothing. A reader narrows the range to
// its field's width; this holds every column, those a load reads and those
// it works out again or passes over alike.
std::string CsvFieldFault(std::string_view field, bool text);
// Whether CsvFieldFault finds something, without making its text.
bool CsvFieldHasFault(std::string_view field, bool text);

// The characters of a NUL-ended text as a text field carries them: a double
// quote, CR or LF would end the field or the line early, so each is written
// as an apostrophe or a blank. A text read from elsewhere (a rig's serial
// copy) is put so, so that it reads back from the files as it was kept.
void AsCsvTextCarriesIt(char* text);

class CCsvColumnTable {
 public:
  static constexpr std::uint32_t kFormats = 64;
  static constexpr std::uint32_t kColumns = CsvLine::kMaxFields;

  // Waits for the table and keeps it until Release. 1 when the entries exist
  // (kept when this thread already holds them), 0 when they cannot be
  // allocated; the table is then not held.
  std::uint32_t Acquire();
  // Gives one hold back. Nested holders on one thread share the table; the
  // outermost Release drops every format and frees the table for others.
  std::uint32_t Release();
  // Drops every format; the caller's hold is unchanged.
  void ResetFormats();

  // Registers a header line; 255 when all 64 slots are taken.
  std::uint8_t AddFormat(const char* header);
  std::uint8_t FormatCount() const { return format_count_; }
  const CsvColumnEntry* Entry(std::uint8_t slot, std::uint32_t i) const;
  // The names a registered format's header gave; 0 for any other slot.
  std::uint32_t ColumnCount(std::uint8_t slot) const {
    return entries_ != nullptr && slot < format_count_ ? column_counts_[slot] : 0;
  }
  // Column index of a name in a format, -1 when the format lacks it.
  int FindColumn(std::uint8_t slot, const char* column) const;
  // A number given to each header as it is registered, never the same
  // twice, so what is worked out once from a format (the row checks' index
  // of its columns) can tell whether its slot still holds that header; 0
  // for a slot that holds none.
  std::uint64_t FormatSerial(std::uint8_t slot) const {
    return entries_ != nullptr && slot < format_count_ ? serials_[slot] : 0;
  }

  void ReadU8(std::uint8_t slot, const char* column, std::uint8_t& dst, const char* line,
              std::uint8_t def) const;
  void ReadI16(std::uint8_t slot, const char* column, std::int16_t& dst, const char* line,
               std::int16_t def) const;
  void ReadU16(std::uint8_t slot, const char* column, std::uint16_t& dst, const char* line,
               std::uint16_t def) const;
  void ReadI32(std::uint8_t slot, const char* column, std::int32_t& dst, const char* line,
               std::int32_t def) const;
  void ReadU32(std::uint8_t slot, const char* column, std::uint32_t& dst, const char* line,
               std::uint32_t def) const;
  // The field's text without its quotes (a text written without them is
  // taken as it stands); empty when missing.
  void ReadString(std::uint8_t slot, const char* column, std::string& dst,
                  const char* line) const;
  // Length of what ReadString gives, plus 2; 0 when the field is missing.
  std::int32_t ReadTextLength(std::uint8_t slot, const char* column, const char* line) const;
  // A running count of the fields the readers above could not take as
  // written: a number outside its destination's width (signed or not), a
  // number field that is no whole number ("400x", "1.5", a number between
  // double quotes), a text longer than the 255 characters a field holds.
  // The readers still give what they always gave (the number up to its
  // first other character, cut to the width; the text cut to 255); a load
  // compares the count around a row to refuse the row (CsvFieldWatch).
  std::uint32_t FieldFaults() const { return faults_; }
  // The column and the reason of one of them.
  struct FieldFault {
    std::string column, what;
  };
  // A watch over the faults from now on (CsvFieldWatch): BeginWatch gives
  // its start, and until its EndWatch (watches end in the reverse order of
  // their start) the first fault after it is kept for FaultAfter.
  std::uint32_t BeginWatch() const;
  void EndWatch() const;
  // The first fault of the watch that began at `start`; empty when none.
  const FieldFault& FaultAfter(std::uint32_t start) const;

  // One empty field per column of the format.
  void BeginLine(std::uint8_t slot, CsvLine& line) const;
  void WriteI8(std::uint8_t slot, const char* column, std::int8_t v, CsvLine& line) const;
  void WriteU8(std::uint8_t slot, const char* column, std::uint8_t v, CsvLine& line) const;
  void WriteI16(std::uint8_t slot, const char* column, std::int16_t v, CsvLine& line) const;
  void WriteU16(std::uint8_t slot, const char* column, std::uint16_t v, CsvLine& line) const;
  void WriteI32(std::uint8_t slot, const char* column, std::int32_t v, CsvLine& line) const;
  void WriteU32(std::uint8_t slot, const char* column, std::uint32_t v, CsvLine& line) const;
  // The text between double quotes; nothing for a null text. A double quote,
  // CR or LF inside the text would end the field or the line early, so each
  // is written as an apostrophe or a blank.
  void WriteString(std::uint8_t slot, const char* column, const char* text,
                   CsvLine& line) const;

 private:
  template <class T>
  void ReadInto(std::uint8_t slot, const char* column, T& dst, const char* line, T def) const;
  bool ReadNumber(std::uint8_t slot, const char* column, const char* line,
                  std::int64_t& value) const;
  void InsertField(std::uint8_t slot, const char* column, std::string_view text,
                   CsvLine& line) const;

  // Held for a whole load, save or list scan (CsvTableLock), by the engine
  // thread's commands and the refresh's show lists, always under the
  // console mutex (and the engine lock when a command holds it). The rig's,
  // the directory's and the heap's locks are taken inside it; a wait for
  // another thread never happens while it is held.
  std::recursive_mutex mutex_;
  std::atomic<std::thread::id> owner_{};
  std::uint32_t depth_ = 0;  // holds of the owner thread
  std::uint8_t format_count_ = 0;
  CsvColumnEntry* entries_ = nullptr;  // kFormats x kColumns while held
  // Each format's names, indexed when its header is registered, so a field
  // is found by one hash probe instead of a walk over the columns: bucket
  // (hash of the name) holds the entry's position + 1, 0 when empty.
  static constexpr std::uint32_t kBuckets = 2 * kColumns;
  std::uint8_t buckets_[kFormats][kBuckets] = {};
  std::uint8_t column_counts_[kFormats] = {};
  std::uint64_t serials_[kFormats] = {};
  std::uint64_t last_serial_ = 0;
  void NoteFault(const char* column, std::string what) const;
  // Read under the table's hold, like the entries.
  struct Watch {
    std::uint32_t start;
    FieldFault first;
  };
  mutable std::uint32_t faults_ = 0;
  mutable std::vector<Watch> watches_;
};

// The one table of the program.
CCsvColumnTable& CsvColumnTable();

// Holds the table for a scope; check Held() (false: out of memory).
class CsvTableLock {
 public:
  CsvTableLock() : held_(CsvColumnTable().Acquire() != 0) {}
  ~CsvTableLock() {
    if (held_) CsvColumnTable().Release();
  }
  CsvTableLock(const CsvTableLock&) = delete;
  CsvTableLock& operator=(const CsvTableLock&) = delete;
  bool Held() const { return held_; }

 private:
  bool held_;
};

}  // namespace kelvo
