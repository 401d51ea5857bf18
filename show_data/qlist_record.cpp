#include "show_data/qlist_record.h"

#include <cstring>
#include <string>

#include "platform/bytes.h"
#include "platform/kelvo_types.h"
#include "show_data/csv_column_table.h"
#include "show_data/csv_columns.h"
#include "show_data/csv_file.h"
#include "show_data/csv_formats.h"
#include "show_data/object_directory.h"

namespace kelvo {
namespace {

constexpr std::uint32_t kNextAt = 24;
constexpr std::uint32_t kPrevAt = 28;
constexpr std::uint32_t kSnapAt = 32;

}  // namespace

MessageCode QlistRecord::Init() {
  if (rec_.Init(kFixedSize) != msg::Done) return msg::Error;
  SetNext(kNone32);
  SetPrev(kNone32);
  SetSnap(kNone32);
  return msg::Done;
}

std::uint32_t QlistRecord::Next() const { return GetU32(rec_.Bytes() + kNextAt); }
std::uint32_t QlistRecord::Prev() const { return GetU32(rec_.Bytes() + kPrevAt); }
std::uint32_t QlistRecord::Snap() const { return GetU32(rec_.Bytes() + kSnapAt); }
void QlistRecord::SetNext(std::uint32_t q) { PutU32(rec_.Bytes() + kNextAt, q); }
void QlistRecord::SetPrev(std::uint32_t q) { PutU32(rec_.Bytes() + kPrevAt, q); }
void QlistRecord::SetSnap(std::uint32_t snap) { PutU32(rec_.Bytes() + kSnapAt, snap); }

void QlistRecord::ClearLinks() {
  SetNext(kNone32);
  SetPrev(kNone32);
}

MessageCode QlistRecord::CopyFrom(const QlistRecord& other) {
  SetNext(other.Next());
  SetPrev(other.Prev());
  SetSnap(other.Snap());
  const std::string_view name = other.rec_.NameText();
  if (name.empty()) return msg::Done;
  return rec_.SetName(std::string(name).c_str());
}

MessageCode QlistRecord::ReadCsv(std::uint8_t format, const char* row, std::uint32_t& number) {
  const CCsvColumnTable& t = CsvColumnTable();
  std::int32_t v = -1;
  t.ReadI32(format, csv_col::Qlist, v, row, -1);
  number = v < 0 ? kNone32 : static_cast<std::uint32_t>(v);
  t.ReadI32(format, csv_col::Next, v, row, -1);
  SetNext(static_cast<std::uint32_t>(v));
  t.ReadI32(format, csv_col::Prev, v, row, -1);
  SetPrev(static_cast<std::uint32_t>(v));
  t.ReadI32(format, csv_col::Snap, v, row, -1);
  SetSnap(static_cast<std::uint32_t>(v));
  std::string name;
  t.ReadString(format, csv_col::QlistName, name, row);
  return name.empty() ? msg::Done : rec_.SetName(name.c_str());
}

MessageCode QlistRecord::WriteCsv(CCsvFile& file, std::uint32_t number, std::uint8_t& format) const {
  const CCsvColumnTable& t = CsvColumnTable();
  BeginCsvRecord(file, format, CsvHeader(kCsvQlists));
  CsvLine& row = file.Line();
  t.WriteU32(format, csv_col::Qlist, number, row);
  t.WriteU32(format, csv_col::Next, Next(), row);
  t.WriteU32(format, csv_col::Prev, Prev(), row);
  t.WriteU32(format, csv_col::Snap, Snap(), row);
  const std::string name(rec_.NameText());
  if (!name.empty()) t.WriteString(format, csv_col::QlistName, name.c_str(), row);
  return file.WriteLine() != 0 ? msg::Done : msg::Error;
}

void QlistPresentFlags::Clear() {
  std::memset(flags_, 0, sizeof flags_);
  read_.clear();
}

void QlistPresentFlags::Set(std::uint32_t qlist) {
  if (qlist <= cue::kMaxQlist) flags_[qlist] = 1;
}

namespace {

// Makes room for a new Qlist `number`: false when the one already there
// stays (a merge, or it is in use).
bool ReplaceExisting(CObjectDirectory& dir, std::uint32_t number, std::uint32_t load_part) {
  const ObjectHandle old = dir.FindObject(CObjectDirectory::kQlist, 0, number);
  if (old == kNoHandle) return true;
  if (load_part == kLoadPartMerge || dir.Heap().IsPinned(old) != 0) return false;
  if (dir.Delete(old) != msg::Done) return false;
  // Delete refuses a pinned record, so old is now unpinned and out of the index: freeing it cannot fail.
  msg::CannotFail(dir.FreeRecord(old));
  return true;
}

}  // namespace

MessageCode LoadQlists(CObjectDirectory& dir, QlistPresentFlags& present, CCsvFile& file,
                       std::uint32_t load_part, LoadRefusal* refused) {
  present.Clear();
  std::uint8_t format = kNoCsvFormat;
  const std::string name = file.Name();
  auto refuse = [&](std::uint32_t row, const char* what) {
    if (refused != nullptr) refused->Note(name.c_str(), row, what);
  };
  for (std::uint32_t row = 1;; ++row) {
    switch (ReadCsvRecord(file, format)) {
      case CsvRecordRead::End:
        return msg::Done;
      case CsvRecordRead::Failed:
        // The file noted which line it could not take, or the row's column.
        if (refused != nullptr) refused->Note(file.Refusal());
        return msg::Error;
      case CsvRecordRead::Row:
        break;
    }
    if (format == kNoCsvFormat) {
      refuse(row, kCsvNoFormatRoom);
      return msg::Error;
    }
    if (CsvRowCutShort(format, file.LineText())) {
      refuse(row, kCsvRowCutShort);
      continue;
    }

    ObjectHandle h = kNoHandle;
    dir.AllocRecord(h, QlistRecord::kLoadSize);
    std::uint8_t* bytes = h != kNoHandle ? dir.PinRecord(h) : nullptr;
    if (bytes == nullptr) {
      // h could not be pinned and was never indexed: freeing it cannot fail.
      if (h != kNoHandle) msg::CannotFail(dir.FreeRecord(h));
      refuse(row, kShowMemoryFull);
      return msg::Error;
    }
    QlistRecord q(bytes, QlistRecord::kLoadSize);
    std::uint32_t number = kNone32;
    const CsvFieldWatch range;
    const bool read = q.Init() == msg::Done && q.ReadCsv(format, file.LineText(), number) == msg::Done;
    dir.UnpinRecord(bytes);

    // A row without a usable Qlist number names no object, and one with a
    // number cut to fit would name another: either is dropped.
    const bool named = read && number != kNone32 && !range.Tripped();
    if (named) present.NoteRead(number);
    const bool keep = named && ReplaceExisting(dir, number, load_part);
    if (keep && dir.Insert(h, CObjectDirectory::kQlist, 0, number) == msg::Done) {
      present.Set(number);
      continue;
    }
    // h is unpinned and its insert was refused or never tried: freeing it cannot fail.
    msg::CannotFail(dir.FreeRecord(h));
    // A Qlist kept by a merge or in use is no loss; any other row is.
    if (!named)
      refuse(row, "the row cannot be read");
    else if (keep)
      refuse(row, kShowMemoryFull);
  }
}

}  // namespace kelvo
