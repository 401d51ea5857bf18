// A show or device file read and written line by line through the CSV
// engine. The whole file is read when it is opened, so a file that cannot be
// read to its end fails the open instead of loading half a show. Written
// files are built in memory and put in place under a temporary name and a
// rename when closed: a failed save leaves the file that was there before.
//
// Text mode writes CR LF line ends and reads LF or CR LF; binary mode writes
// and reads the bytes as they are.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kelvo_types.h"
#include "show_data/csv_column_table.h"
#include "show_data/csv_formats.h"

namespace kelvo {

// The first row a load could not take whole, named by file and row (from 1,
// after the header line; 0 when unknown) so the user can be told.
class LoadRefusal {
 public:
  void Note(const char* file, std::uint32_t row, const char* what);
  // The same with the column the fault stands in.
  void Note(const char* file, std::uint32_t row, std::string_view column, std::string_view what);
  // A note a reader wrote whole (file, row and column already in it).
  void Note(std::string text);
  bool Any() const { return !text_.empty(); }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
};

class CCsvFile {
 public:
  static constexpr std::uint32_t kWrite = 1;
  static constexpr std::uint32_t kBinary = 2;
  static constexpr std::uint32_t kAppend = 16;
  static constexpr std::uint32_t kMaxLine = CsvLine::kCapacity - 1;

  CCsvFile() = default;
  ~CCsvFile() { Close(); }
  CCsvFile(const CCsvFile&) = delete;
  CCsvFile& operator=(const CCsvFile&) = delete;

  // kAppend: append to the file (created when missing); else kWrite: create
  // or empty it; else read it. kBinary: no line-end translation. 1 or 0.
  std::uint32_t Open(const std::filesystem::path& path, std::uint32_t flags);
  // Ends the file. A written file is put in place: 1 when that worked (or
  // nothing was written), 0 when it failed and the old file stays.
  std::uint32_t Close();
  // Closes a written file without putting it in place.
  void Discard();

  // Why the last Open for reading failed, to follow the file's name ("is
  // missing", "cannot be read: Permission denied", ...); empty after an
  // Open that worked.
  const std::string& OpenFault() const { return open_fault_; }
  bool IsOpen() const { return open_; }
  const std::filesystem::path& Path() const { return path_; }
  std::uint32_t Mode() const { return mode_; }
  // A refused line or a failed write since Open; Close will not commit.
  bool Failed() const { return failed_; }

  // The next line into Line(), without its line end; the empty line at the
  // end of the file. 1, or 0 without a line buffer or for a line longer than
  // the buffer or holding a NUL: that line is refused, not cut, and the
  // refusal noted (Refuse) by the file's name and the line's row, or as its
  // first line, so that every reader that meets it names the same place.
  std::uint32_t ReadLine();
  // The text as it stands, never as a format. Chains.
  CCsvFile& Write(const char* text);
  // Line() and a line end; 0 (and nothing written) without a line buffer or
  // when the line overflowed while it was built.
  std::uint32_t WriteLine();
  // Raw bytes for the binary lists; the count actually read.
  std::uint32_t ReadBytes(void* out, std::uint32_t n);
  std::uint32_t WriteBytes(const void* data, std::uint32_t n);

  std::uint32_t Tell() const { return open_ ? static_cast<std::uint32_t>(pos_) : 0; }
  std::uint32_t Seek(std::uint32_t offset);
  // The row (from 1, the header line not counted) that starts at `offset`,
  // a position Tell gave; for naming a row in a report. The line starts are
  // found once a file, so naming rows costs no more than reading them.
  std::uint32_t RowAt(std::uint32_t offset) const;
  // The row of the line ReadLine gave last (the row past the last one at
  // the end of the file).
  std::uint32_t LineRow() const { return RowAt(static_cast<std::uint32_t>(line_at_)); }
  // The row of the first line that is not empty from the read position on;
  // 0 when none is left. The read position stays.
  std::uint32_t RowAhead() const;
  bool AtEnd() const { return !open_ || pos_ >= content_.size(); }
  // The file's own name, for a report.
  std::string Name() const { return path_.filename().string(); }

  // Where Refuse notes its refusals; none by default.
  void ReportTo(LoadRefusal* refusal) { report_ = refusal; }
  // Rows read through ReadCsvRecord are then held to the record's columns
  // (FindCsvRowFault); a row that is not is refused there.
  void HoldRowsTo(CsvRecordKind kind) { rows_of_ = kind; }
  std::optional<CsvRecordKind> RowsHeldTo() const { return rows_of_; }
  // Notes that the line read last cannot be taken, by the file's name and
  // the line's row, and answers 92. The note is kept (Refusal) for a reader
  // that answers in a text of its own.
  MessageCode Refuse(const char* what);
  // The same, naming the column.
  MessageCode Refuse(std::string_view column, std::string_view what);
  // The last refusal noted on the file since Open; empty when none.
  const std::string& Refusal() const { return refusal_; }
  // Whether the file read begins with a UTF-8 byte order mark.
  bool HasByteOrderMark() const;

  CsvLine& Line() { return *line_; }
  const char* LineText() const { return line_ ? line_->c_str() : ""; }

 private:
  bool Writing() const { return (mode_ & (kWrite | kAppend)) != 0; }
  void Put(const char* data, std::size_t n);
  void NoteRefusal(std::string note);

  std::filesystem::path path_;
  std::uint32_t mode_ = 0;
  bool open_ = false;
  bool failed_ = false;
  bool dirty_ = false;
  std::string content_;
  std::size_t pos_ = 0;
  std::size_t line_at_ = 0;  // where the line ReadLine gave last starts
  mutable std::vector<std::uint32_t> line_ends_;  // every line feed's offset, found on first use
  std::unique_ptr<CsvLine> line_;
  LoadRefusal* report_ = nullptr;
  std::string refusal_;
  std::string open_fault_;
  std::optional<CsvRecordKind> rows_of_;
};

// Result of reading one record line of a kind whose format byte may still
// be unmapped.
enum class CsvRecordRead { Row, End, Failed };

// What keeps a row of a file of `kind`, read under `format` (the file's own
// first line), from being taken whole: a field more than the first line
// names, the row ending before one of its columns, an empty field where a
// save always writes one (CsvColumnMayBeEmpty), or a field that is no
// number or text of the files (CsvFieldFault). False when there is none;
// else the column (empty for none) and the reason.
bool FindCsvRowFault(CsvRecordKind kind, std::uint8_t format, const char* row, std::string& column,
                     std::string& what);
// The same for the line `file` read last, as a note naming the file, the row
// and the column; none when the row is whole.
std::optional<std::string> CsvRowFaultNote(const CCsvFile& file, CsvRecordKind kind, std::uint8_t format);

// Reads the next record line; on the kind's first read the file's header
// line is registered as its format first. A row of a file held to its
// record (HoldRowsTo) that FindCsvRowFault finds fault with is refused on
// the file and read as Failed.
CsvRecordRead ReadCsvRecord(CCsvFile& file, std::uint8_t& format);
// Starts a record line; on the kind's first write the header template is
// registered and written just before the first record, so a file without a
// record stays empty.
void BeginCsvRecord(CCsvFile& file, std::uint8_t& format, const char* header_template);

// A row read by its position must carry the id its place expects (when the
// file has the column); otherwise one lost row would shift every later row
// onto the wrong record.
bool CsvRowIdMatches(std::uint8_t format, const char* column, const char* row,
                     std::uint32_t expected);

// A row that lacks a column its header names, or ends inside a quoted
// text: a row cut short, or a line that is no row of the file at all.
bool CsvRowCutShort(std::uint8_t format, const char* row);
constexpr const char* kCsvRowCutShort = "the row is cut short or cannot be read";
// The refusal of a line longer than a line holds or holding a NUL byte.
constexpr const char* kCsvLineUnreadable = "the line cannot be read";
// The refusal of a file whose first line finds no format slot left.
constexpr const char* kCsvNoFormatRoom = "no room left for the file's columns";
// The refusal of a row whose object finds no room in the show memory.
constexpr const char* kShowMemoryFull = "the show memory has no room for it";

// A file of a show, a rig or a device type that begins with a byte order
// mark is refused, whichever file it is: its first column's name would
// carry the mark and the column be lost.
constexpr const char* kCsvByteOrderMark =
    "the file begins with a byte order mark: save it as plain text (UTF-8 without one)";
// The refusal of a file opened for reading that cannot be taken whole
// before its rows are read (a byte order mark), naming the file; empty when
// there is none.
std::string CsvFileFault(const CCsvFile& file);

// Opens a file of a load for reading, its refusals going to `refusal`
// (when given), its rows held to the record `rows_of` (when given). False,
// noted there, when it is missing, cannot be read, or CsvFileFault refuses
// it.
bool OpenToLoad(CCsvFile& file, const std::filesystem::path& path, LoadRefusal* refusal,
                std::optional<CsvRecordKind> rows_of = std::nullopt);

// The row of the first line that is not empty left in a file for a reader
// whose format byte is `format` (while it is unmapped the header line is
// still ahead); 0 when none is left.
std::uint32_t CsvRowLeft(CCsvFile& file, std::uint8_t format);

// The row of the first line that is not empty in the file at `path` past
// its first `rows` rows (and its first line); 0 when there is none or the
// file cannot be read. A file read by a count must hold no more.
std::uint32_t CsvRowPast(const std::filesystem::path& path, std::uint32_t rows);

// The rows that are not empty in the file at `path` under its first line;
// none when it cannot be read (its reader then says why).
std::optional<std::uint32_t> CsvRowCount(const std::filesystem::path& path);

// The next row of a file read by count (the rig's files): false, with the
// refusal noted on the file, when the row is missing, cannot be read or is
// cut short.
bool ReadCountedRow(CCsvFile& file, std::uint8_t& format);

// Whether a field read while it lives could not be taken as written (see
// CCsvColumnTable::FieldFaults): a number too large for its field or no
// whole number, a text too long. Such a field would be read as another, so
// its row is refused, naming the column and the reason.
class CsvFieldWatch {
 public:
  CsvFieldWatch() : start_(CsvColumnTable().BeginWatch()) {}
  ~CsvFieldWatch() { CsvColumnTable().EndWatch(); }
  CsvFieldWatch(const CsvFieldWatch&) = delete;
  CsvFieldWatch& operator=(const CsvFieldWatch&) = delete;
  bool Tripped() const { return CsvColumnTable().FieldFaults() != start_; }
  // The first such field: its column and what is wrong with it.
  const std::string& Column() const { return CsvColumnTable().FaultAfter(start_).column; }
  const std::string& What() const { return CsvColumnTable().FaultAfter(start_).what; }
  // Notes the fault on the line `file` read last; 92.
  MessageCode Refuse(CCsvFile& file) const { return file.Refuse(Column(), What()); }
  // Notes the fault on row `row` of the file named `name`.
  void NoteOn(LoadRefusal& refusal, const char* name, std::uint32_t row) const {
    refusal.Note(name, row, Column(), What());
  }

 private:
  std::uint32_t start_;
};

// The refusal of a text longer than the fixed record field it goes into.
template <std::size_t N>
std::string LongerThan(const char (&)[N]) {
  return "the text is longer than the " + std::to_string(N - 1) + " characters the column holds";
}

// A text field into a fixed record field: cut to fit, NUL-padded.
template <std::size_t N>
void CopyCsvText(char (&dst)[N], const std::string& text) {
  std::memset(dst, 0, N);
  std::memcpy(dst, text.data(), std::min(text.size(), N - 1));
}

// No file of a show or a device is larger: a larger one is refused unread.
constexpr std::size_t kMaxShowFileBytes = std::size_t{256} << 20;

std::uint32_t RenameFile(const std::filesystem::path& from, const std::filesystem::path& to);
// A folder itself, not a link to one.
bool IsRealFolder(const std::filesystem::path& path);
std::uint32_t RemoveFile(const std::filesystem::path& path);
std::uint32_t RemoveFolder(const std::filesystem::path& path);

}  // namespace kelvo
