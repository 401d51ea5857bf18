#include "show_data/csv_file.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <system_error>

#include "platform/paths.h"
#include "show_data/csv_columns.h"
#include "show_data/csv_row_note.h"
#include "show_data/parameter_codes.h"

namespace kelvo {

namespace fs = std::filesystem;

namespace {

// Reads the whole file; false on any error, so a short read never passes
// for the end of the file. A link, a FIFO, a device or a file beyond the cap
// is refused unread.
bool ReadWholeFile(const fs::path& path, std::string& out) {
  return ReadRegularFile(path, kMaxShowFileBytes, out) == ReadFileStatus::Ok;
}

bool FolderWritable(const fs::path& path) {
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  std::error_code ec;
  return fs::is_directory(folder, ec) && ::access(folder.c_str(), W_OK) == 0;
}

}  // namespace

void LoadRefusal::Note(const char* file, std::uint32_t row, const char* what) {
  if (Any()) return;
  text_ = row != 0 ? CsvRowNote(file, row, "", what) : std::string(file) + ": " + what;
}

void LoadRefusal::Note(const char* file, std::uint32_t row, std::string_view column, std::string_view what) {
  if (!Any()) text_ = CsvRowNote(file, row, column, what);
}

void LoadRefusal::Note(std::string text) {
  if (!Any()) text_ = std::move(text);
}

std::uint32_t CCsvFile::Open(const fs::path& path, std::uint32_t flags) {
  Close();
  mode_ = flags;
  path_ = path;
  failed_ = false;
  dirty_ = false;
  refusal_.clear();
  open_fault_.clear();
  content_.clear();
  pos_ = 0;
  line_at_ = 0;
  line_ends_.clear();
  std::error_code ec;
  if ((flags & kAppend) != 0) {
    if (!FolderWritable(path)) return 0;
    if (fs::exists(path, ec) && !ReadWholeFile(path, content_)) return 0;
    pos_ = content_.size();
  } else if ((flags & kWrite) != 0) {
    if (!FolderWritable(path) || fs::is_directory(path, ec)) return 0;
    dirty_ = true;  // "w+" empties the file even when nothing is written
  } else {
    int error = 0;
    const ReadFileStatus status = ReadRegularFile(path, kMaxShowFileBytes, content_, &error);
    if (status != ReadFileStatus::Ok) {
      open_fault_ = UnreadFileReason(path, status, error);
      return 0;
    }
  }
  line_.reset(new (std::nothrow) CsvLine);
  if (!line_) {
    content_.clear();
    open_fault_ = "cannot be read: no memory for its lines";
    return 0;
  }
  open_ = true;
  return 1;
}

std::uint32_t CCsvFile::Close() {
  std::uint32_t result = 1;
  if (open_ && Writing() && dirty_) {
    result = !failed_ && WriteFileAtomic(path_, content_.data(), content_.size()) ? 1 : 0;
  }
  open_ = false;
  dirty_ = false;
  content_.clear();
  content_.shrink_to_fit();
  pos_ = 0;
  line_at_ = 0;
  line_ends_.clear();
  line_ends_.shrink_to_fit();
  line_.reset();
  return result;
}

void CCsvFile::Discard() {
  dirty_ = false;
  Close();
}

std::uint32_t CCsvFile::ReadLine() {
  if (!line_) return 0;
  line_->Clear();
  line_at_ = pos_;
  if (!open_ || pos_ >= content_.size()) return 1;
  std::size_t end = content_.find('\n', pos_);
  const std::size_t next = end == std::string::npos ? content_.size() : end + 1;
  if (end == std::string::npos) end = content_.size();
  std::size_t n = end - pos_;
  if (n > 0 && content_[pos_ + n - 1] == '\r') --n;  // a CR LF file
  const char* text = content_.data() + pos_;
  pos_ = next;
  if (n > kMaxLine || std::memchr(text, '\0', n) != nullptr) {
    failed_ = true;
    NoteRefusal(CsvRowNote(Name(), line_at_ == 0 ? 0 : LineRow(), "", kCsvLineUnreadable));
    return 0;
  }
  line_->Assign(text, static_cast<std::uint32_t>(n));
  return 1;
}

void CCsvFile::Put(const char* data, std::size_t n) {
  if (!open_ || !Writing()) {
    failed_ = true;
    return;
  }
  if ((mode_ & kAppend) != 0) pos_ = content_.size();
  if (pos_ > content_.size()) pos_ = content_.size();
  const std::size_t overlap = std::min(n, content_.size() - pos_);
  content_.replace(pos_, overlap, data, n);
  line_ends_.clear();
  pos_ += n;
  dirty_ = true;
}

CCsvFile& CCsvFile::Write(const char* text) {
  if (text == nullptr) return *this;
  if ((mode_ & kBinary) != 0) {
    Put(text, std::strlen(text));
    return *this;
  }
  for (const char* p = text; *p != '\0';) {
    const char* nl = std::strchr(p, '\n');
    const std::size_t n = nl != nullptr ? static_cast<std::size_t>(nl - p) : std::strlen(p);
    Put(p, n);
    if (nl == nullptr) break;
    Put("\r\n", 2);
    p = nl + 1;
  }
  return *this;
}

std::uint32_t CCsvFile::WriteLine() {
  if (!line_) return 0;
  if (line_->Overflowed()) {
    failed_ = true;  // a row that did not fit is refused, and so is the file
    return 0;
  }
  Put(line_->c_str(), line_->Length());
  if ((mode_ & kBinary) != 0)
    Put("\n", 1);
  else
    Put("\r\n", 2);
  return failed_ ? 0 : 1;
}

std::uint32_t CCsvFile::ReadBytes(void* out, std::uint32_t n) {
  if (!open_ || pos_ >= content_.size()) return 0;
  const std::size_t got = std::min<std::size_t>(n, content_.size() - pos_);
  std::memcpy(out, content_.data() + pos_, got);
  pos_ += got;
  return static_cast<std::uint32_t>(got);
}

std::uint32_t CCsvFile::WriteBytes(const void* data, std::uint32_t n) {
  Put(static_cast<const char*>(data), n);
  return failed_ ? 0 : n;
}

std::uint32_t CCsvFile::Seek(std::uint32_t offset) {
  if (!open_ || offset > content_.size()) return 0;
  pos_ = offset;
  return 1;
}

std::uint32_t CCsvFile::RowAt(std::uint32_t offset) const {
  if (line_ends_.empty()) {
    for (const char* p = content_.data(), *end = p + content_.size();
         (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)))) != nullptr; ++p)
      line_ends_.push_back(static_cast<std::uint32_t>(p - content_.data()));
  }
  // The line feeds before the offset end the header and the rows before it.
  const auto lines = std::lower_bound(line_ends_.begin(), line_ends_.end(), offset) - line_ends_.begin();
  return std::max<std::uint32_t>(static_cast<std::uint32_t>(lines), 1);
}

std::uint32_t CCsvFile::RowAhead() const {
  for (std::size_t at = open_ ? pos_ : content_.size(); at < content_.size();) {
    std::size_t end = content_.find('\n', at);
    if (end == std::string::npos) end = content_.size();
    const std::size_t n = end - at;
    if (n > 1 || (n == 1 && content_[at] != '\r')) return RowAt(static_cast<std::uint32_t>(at));
    at = end + 1;
  }
  return 0;
}

void CCsvFile::NoteRefusal(std::string note) {
  refusal_ = std::move(note);
  if (report_ != nullptr) report_->Note(refusal_);
}

MessageCode CCsvFile::Refuse(const char* what) {
  const std::uint32_t row = LineRow();
  NoteRefusal(row != 0 ? CsvRowNote(Name(), row, "", what) : Name() + ": " + what);
  return msg::Error;
}

MessageCode CCsvFile::Refuse(std::string_view column, std::string_view what) {
  NoteRefusal(CsvRowNote(Name(), LineRow(), column, what));
  return msg::Error;
}

bool CCsvFile::HasByteOrderMark() const {
  return open_ && !Writing() && std::string_view(content_).starts_with("\xEF\xBB\xBF");
}

std::string CsvFileFault(const CCsvFile& file) {
  if ((file.Mode() & CCsvFile::kBinary) == 0 && file.HasByteOrderMark())
    return CsvRowNote(file.Name(), 0, "", kCsvByteOrderMark);
  return {};
}

namespace {

// What the row checks need of one format's columns for one record kind,
// worked out once from the header line a file names, so that checking a
// field is a lookup instead of a search by its name.
struct RowCheckIndex {
  std::uint64_t serial = 0;  // the format's FormatSerial when it was made
  CsvRecordKind kind = kCsvSteps;
  std::uint32_t columns = 0;
  // The first column of the kind's required ones that the header lacks.
  const char* unnamed = nullptr;
  enum : std::uint8_t { kText = 1, kMayBeEmpty = 2, kControlMayBeEmpty = 4 };
  std::uint8_t flags[CCsvColumnTable::kColumns] = {};
  // The columns that tell a Control row, -1 where the header lacks them.
  int kelvo_id = -1, parameter_id = -1, step_id = -1;
  // The kind's groups of columns written together: the first of a group's
  // columns the header lacks, and the position of each it names, in the
  // group's order.
  struct Group {
    const char* unnamed = nullptr;
    std::vector<std::pair<const char*, int>> named;
  };
  std::vector<Group> groups;
};

void MakeRowCheckIndex(RowCheckIndex& x, CsvRecordKind kind, std::uint8_t format) {
  const CCsvColumnTable& t = CsvColumnTable();
  x.serial = t.FormatSerial(format);
  x.kind = kind;
  x.columns = t.ColumnCount(format);
  x.unnamed = nullptr;
  for (const char* name : CsvRequiredColumns(kind)) {
    if (t.FindColumn(format, name) >= 0) continue;
    x.unnamed = name;
    break;
  }
  for (std::uint32_t k = 0; k < x.columns; ++k) {
    const CsvColumnEntry* e = t.Entry(format, k);
    x.flags[k] = static_cast<std::uint8_t>(
        (e != nullptr && IsCsvTextColumn(e->name) ? RowCheckIndex::kText : 0) |
        (e != nullptr && CsvColumnMayBeEmpty(kind, e->name) ? RowCheckIndex::kMayBeEmpty : 0) |
        (e != nullptr && CsvControlRowMayBeEmpty(e->name) ? RowCheckIndex::kControlMayBeEmpty : 0));
  }
  x.kelvo_id = t.FindColumn(format, csv_col::KelvoId);
  x.parameter_id = t.FindColumn(format, csv_col::ParameterId);
  x.step_id = t.FindColumn(format, csv_col::StepId);
  x.groups.clear();
  for (const CsvColumnGroup& g : CsvColumnGroups()) {
    if (g.kind != kind) continue;
    RowCheckIndex::Group& group = x.groups.emplace_back();
    for (const char* name : g.columns) {
      const int k = t.FindColumn(format, name);
      if (k >= 0)
        group.named.emplace_back(name, k);
      else if (group.unnamed == nullptr)
        group.unnamed = name;
    }
  }
}

// The index of `format` for `kind`, made on its first use. Each thread keeps
// its own, one per format slot; a slot that holds another header since (its
// serial differs) gets a new one.
const RowCheckIndex& RowChecksOf(CsvRecordKind kind, std::uint8_t format) {
  const std::uint64_t serial = CsvColumnTable().FormatSerial(format);
  if (serial == 0) {  // no header there: the checks find every column missing
    thread_local RowCheckIndex none;
    MakeRowCheckIndex(none, kind, format);
    return none;
  }
  thread_local std::vector<RowCheckIndex> made(CCsvColumnTable::kFormats);
  RowCheckIndex& x = made[format];
  if (x.serial != serial || x.kind != kind) MakeRowCheckIndex(x, kind, format);
  return x;
}

// The value of the id a steps row names, read as the C run time's strtoll
// reads it; -1 for an empty field.
long long RowIdValue(std::string_view field) {
  if (field.empty()) return -1;
  const std::string text(field);
  return std::strtoll(text.c_str(), nullptr, 10);
}

}  // namespace

bool FindCsvRowFault(CsvRecordKind kind, std::uint8_t format, const char* row, std::string& column,
                     std::string& what) {
  const RowCheckIndex& x = RowChecksOf(kind, format);
  const std::uint32_t columns = x.columns;
  const std::vector<std::string_view>& fields = CsvFieldsOf(row);
  if (fields.size() > columns) {
    column.clear();
    what = "the row has " + std::to_string(fields.size()) + " fields where the first line names " +
           std::to_string(columns);
    return true;
  }
  if (x.unnamed != nullptr) {
    column = x.unnamed;
    what = "the first line does not name the column";
    return true;
  }
  const auto field_at = [&](int k) {
    return k >= 0 && static_cast<std::size_t>(k) < fields.size() ? fields[static_cast<std::size_t>(k)]
                                                                 : std::string_view();
  };
  const auto name_at = [&](std::uint32_t k) { return CsvColumnTable().Entry(format, k)->name; };
  // What the row is decides some of the fields a save leaves empty: a
  // device type's Control row and its steps, a cell without an effect.
  bool control_row = false;
  if (kind == kCsvParameter) {
    char code[kCsvNumberChars];
    control_row = field_at(x.kelvo_id) == FormatCsvNumber(kCodeControl, code);
  } else if (kind == kCsvSteps) {
    // The step's parameter, or the one its StepId (ParameterId x 64 + step) names.
    const bool by_parameter = x.parameter_id >= 0;
    long long id = RowIdValue(field_at(by_parameter ? x.parameter_id : x.step_id));
    if (!by_parameter && id >= 0) id /= 64;
    control_row = id >= 0 && id % 1024 == kCodeControl;
  }
  const std::uint8_t may_be_empty =
      RowCheckIndex::kMayBeEmpty | (control_row ? RowCheckIndex::kControlMayBeEmpty : 0);
  for (std::uint32_t k = 0; k < columns; ++k) {
    if (k >= fields.size()) {
      column = name_at(k);
      what = "the row ends before this column";
      return true;
    }
    const std::string_view field = fields[k];
    if (field.empty()) {
      if ((x.flags[k] & may_be_empty) != 0) continue;
      column = name_at(k);
      what = "the field is empty";
      return true;
    }
    const bool text = (x.flags[k] & RowCheckIndex::kText) != 0;
    if (CsvFieldHasFault(field, text)) {
      column = name_at(k);
      what = CsvFieldFault(field, text);
      return true;
    }
  }
  for (const RowCheckIndex::Group& g : x.groups) {
    const char* empty = nullptr;
    const char* held = nullptr;
    for (const auto& [name, k] : g.named) {
      const char*& first = field_at(k).empty() ? empty : held;
      if (first == nullptr) first = name;
    }
    if (held != nullptr && (g.unnamed != nullptr || empty != nullptr)) {
      column = g.unnamed != nullptr ? g.unnamed : empty;
      what = std::string(g.unnamed != nullptr ? "the first line does not name the column" : "the field is empty") +
             ", yet the row holds " + held + ": a save writes them together";
      return true;
    }
  }
  return false;
}

std::optional<std::string> CsvRowFaultNote(const CCsvFile& file, CsvRecordKind kind, std::uint8_t format) {
  std::string column, what;
  if (format == kNoCsvFormat || !FindCsvRowFault(kind, format, file.LineText(), column, what)) return std::nullopt;
  return CsvRowNote(file.Name(), file.LineRow(), column, what);
}

CsvRecordRead ReadCsvRecord(CCsvFile& file, std::uint8_t& format) {
  if (file.ReadLine() == 0) return CsvRecordRead::Failed;
  if (format == kNoCsvFormat) {
    if (file.Line().Length() == 0) return CsvRecordRead::End;  // no header: empty file
    format = CsvColumnTable().AddFormat(file.LineText());
    if (file.ReadLine() == 0) return CsvRecordRead::Failed;
  }
  if (file.Line().Length() == 0) return CsvRecordRead::End;
  std::string column, what;
  if (const std::optional<CsvRecordKind> kind = file.RowsHeldTo();
      kind && format != kNoCsvFormat && FindCsvRowFault(*kind, format, file.LineText(), column, what)) {
    static_cast<void>(file.Refuse(column, what));  // the answer is the Failed below
    return CsvRecordRead::Failed;
  }
  return CsvRecordRead::Row;
}

void BeginCsvRecord(CCsvFile& file, std::uint8_t& format, const char* header_template) {
  if (format == kNoCsvFormat) {
    format = CsvColumnTable().AddFormat(header_template);
    file.Write(header_template).Write("\n");
  }
  CsvColumnTable().BeginLine(format, file.Line());
}

bool OpenToLoad(CCsvFile& file, const fs::path& path, LoadRefusal* refusal, std::optional<CsvRecordKind> rows_of) {
  if (file.Open(path, 0) == 0) {
    if (refusal != nullptr) refusal->Note(path.filename().c_str(), 0, ("the file " + file.OpenFault()).c_str());
    return false;
  }
  if (std::string fault = CsvFileFault(file); !fault.empty()) {
    if (refusal != nullptr) refusal->Note(std::move(fault));
    file.Close();
    return false;
  }
  file.ReportTo(refusal);
  if (rows_of) file.HoldRowsTo(*rows_of);
  return true;
}

std::uint32_t CsvRowLeft(CCsvFile& file, std::uint8_t format) {
  if (!file.IsOpen()) return 0;
  const std::uint32_t at = file.Tell();
  if (format == kNoCsvFormat && file.ReadLine() == 0) return 0;
  const std::uint32_t row = file.RowAhead();
  file.Seek(at);
  return row;
}

std::uint32_t CsvRowPast(const fs::path& path, std::uint32_t rows) {
  CCsvFile file;
  if (file.Open(path, 0) == 0 || file.ReadLine() == 0) return 0;  // the first line
  for (std::uint32_t seen = 0; !file.AtEnd();) {
    if (file.ReadLine() == 0) return 0;
    if (file.Line().Length() != 0 && ++seen > rows) return file.LineRow();
  }
  return 0;
}

std::optional<std::uint32_t> CsvRowCount(const fs::path& path) {
  CCsvFile file;
  if (file.Open(path, 0) == 0 || file.ReadLine() == 0) return std::nullopt;  // the first line
  std::uint32_t rows = 0;
  while (!file.AtEnd()) {
    if (file.ReadLine() == 0) return std::nullopt;
    if (file.Line().Length() != 0) ++rows;
  }
  return rows;
}

bool ReadCountedRow(CCsvFile& file, std::uint8_t& format) {
  switch (ReadCsvRecord(file, format)) {
    case CsvRecordRead::End:
      static_cast<void>(file.Refuse("the row is missing"));  // the answer is the false below
      return false;
    case CsvRecordRead::Failed:
      return false;  // the file noted why: the line it cannot read, or the row's column
    case CsvRecordRead::Row:
      break;
  }
  if (format == kNoCsvFormat || CsvRowCutShort(format, file.LineText())) {
    static_cast<void>(file.Refuse(kCsvRowCutShort));
    return false;
  }
  return true;
}

bool CsvRowCutShort(std::uint8_t format, const char* row) {
  const std::uint32_t columns = CsvColumnTable().ColumnCount(format);
  if (columns == 0) return false;
  const std::vector<std::string_view>& fields = CsvFieldsOf(row);
  if (fields.size() < columns) return true;
  // A quoted text is one field, commas and all; without its closing quote
  // it runs to the end of the line.
  for (std::uint32_t k = 0; k < columns; ++k)
    if (fields[k].starts_with('"') && fields[k].find('"', 1) == std::string_view::npos) return true;
  return false;
}

bool CsvRowIdMatches(std::uint8_t format, const char* column, const char* row,
                     std::uint32_t expected) {
  const CCsvColumnTable& t = CsvColumnTable();
  if (t.FindColumn(format, column) < 0) return true;
  std::uint32_t id = 0;
  t.ReadU32(format, column, id, row, 0xFFFFFFFF);
  return id == expected;
}

std::uint32_t RenameFile(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  return ec ? 0 : 1;
}

bool IsRealFolder(const fs::path& path) {
  std::error_code ec;
  return fs::is_directory(fs::symlink_status(path, ec));
}

std::uint32_t RemoveFile(const fs::path& path) {
  std::error_code ec;
  if (fs::is_directory(fs::symlink_status(path, ec))) return 0;
  // Nothing is removed through a linked folder, which may lie outside the root.
  const fs::path folder = path.parent_path();
  if (!folder.empty() && !IsRealFolder(folder)) return 0;
  return fs::remove(path, ec) && !ec ? 1 : 0;
}

std::uint32_t RemoveFolder(const fs::path& path) {
  std::error_code ec;
  if (!IsRealFolder(path)) return 0;
  return fs::remove(path, ec) && !ec ? 1 : 0;  // only an empty folder goes
}

}  // namespace kelvo
