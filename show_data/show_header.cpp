/*
 * Reads and writes a show's system settings (ShowHeader) in two forms. Read takes a CSV file's
 * column line and one record row, checks the row, then pulls each field by column name through the
 * shared column table, falling back to defaults and clamping index values. Write emits the header
 * and one row the same way. WriteImage and ReadImage lay the same fields into a fixed byte image
 * through one walk, WalkImage, so both agree on every offset. The start-up helpers choose a
 * display layout from counts, size a default rig, and load show 0 or patch that rig.
 */
#include "show_data/show_header.h"

#include <atomic>
#include <cstring>
#include <type_traits>
#include <string>

#include "platform/bytes.h"
#include "show_data/csv_column_table.h"
#include "show_data/csv_columns.h"
#include "show_data/csv_file.h"
#include "show_data/csv_row_note.h"
#include "show_data/csv_formats.h"

namespace kelvo {

namespace {

// Ties a system record column to its bit in SystemFlags.
struct FlagKey {
  const char* key;
  std::uint32_t bit;
};

// In reading order. The machine's own options (remote, slave, master and the
// two outputs) are read from a file that has them but never written: a show
// does not carry them.
constexpr FlagKey kFlagKeys[] = {
    {csv_col::FaderBO, SystemFlag::FaderBO},
    {csv_col::ConsoleRate, SystemFlag::ConsoleRate},
    {csv_col::RegainPrio, SystemFlag::RegainPrio},
    {csv_col::RemoteEna, SystemFlag::RemoteEna},
    {csv_col::SlaveEna, SystemFlag::SlaveEna},
    {csv_col::MasterEna, SystemFlag::MasterEna},
    {csv_col::CommandFromPanel, SystemFlag::CommandFromPanel},
    {csv_col::GroupMode, SystemFlag::GroupMode},
    {csv_col::LockLibs, SystemFlag::LockLibs},
    {csv_col::ClrEditorAStor, SystemFlag::ClrEditorAStor},
    {csv_col::ClrEditor, SystemFlag::ClrEditor},
    {csv_col::Track, SystemFlag::Track},
    {csv_col::FlaseOnPbs, SystemFlag::FlaseOnPbs},
    {csv_col::PbsAsXfader, SystemFlag::PbsAsXfader},
    {csv_col::PbAutoBO, SystemFlag::PbAutoBO},
    {csv_col::FdrCntrl, SystemFlag::FdrCntrl},
    {csv_col::S2L, SystemFlag::S2L},
    {csv_col::Net, SystemFlag::Net},
    {csv_col::ArtNet, SystemFlag::ArtNet},
    {csv_col::ObjectInfo, SystemFlag::ObjectInfo},
    {csv_col::Paging_Faders, SystemFlag::Paging_Faders},
    {csv_col::Faders_As_Editor, SystemFlag::Faders_As_Editor},
};

struct KindTimeKey {
  const char* key;
  std::uint32_t kind;
};
// Ties each default-time column to its slot in DefaultTime.
constexpr KindTimeKey kKindTimes[] = {
    {csv_col::LprTimeScn, TimeKind::Scene},
    {csv_col::LprTimeCue, TimeKind::Cue},
    {csv_col::LprTimeChs, TimeKind::Chase},
    {csv_col::LprTimeStp, TimeKind::ChaseStep},
};

// A pointer to member lets one loop read and write every store byte through the same table.
struct ByteKey {
  const char* key;
  std::uint8_t ShowHeader::*field;
};
constexpr ByteKey kStoreBytes[] = {
    {csv_col::LprStoreScn, &ShowHeader::LprStoreScn},     {csv_col::LprStoreChsStp, &ShowHeader::LprStoreChsStp},
    {csv_col::LprStoreLib, &ShowHeader::LprStoreLib},     {csv_col::LprStoreEff, &ShowHeader::LprStoreEff},
    {csv_col::LprDefStoreOp, &ShowHeader::LprDefStoreOp}, {csv_col::LibStoreFocus, &ShowHeader::LibStoreFocus},
    {csv_col::LibStoreColor, &ShowHeader::LibStoreColor}, {csv_col::LibStoreBeam, &ShowHeader::LibStoreBeam},
};

}  // namespace

void ShowHeader::SetDefaults() {
  Time = 100;
  // Every default time starts at 100, then scenes, chase steps and cues get 200 and chases 0.
  for (std::uint32_t& t : DefaultTime) t = 100;
  DefaultTime[TimeKind::Scene] = 200;
  DefaultTime[TimeKind::ChaseStep] = 200;
  DefaultTime[TimeKind::Cue] = 200;
  DefaultTime[TimeKind::Chase] = 0;
  HomeScene = 0xFFFFFFFF;
  SystemFlags = 0x51;
  Curve = 0;
  ChsPtrn = 1;
  // The four VC ports default to 1, 2, 3 and 4.
  for (int i = 0; i < 4; ++i) VC[i] = static_cast<std::uint16_t>(i + 1);
  SMPTE_Frames = 30;
  Midi_Chan = 1;
  Midi_Ofst = 36;
  Midi_Enable = 0;
  AutoSave = 0;
  Xfader_As_LTP = 0;
  Snap_Option = 0;
  LprDefStoreOp = 0;
  CurrSnap = 1;
  CopyCsvText(SoftWareName, kSoftwareName);
  CopyCsvText(SoftWareVersion, kSoftwareVersion);
  CopyCsvText(FileVer, kFileVersion);
}

MessageCode ShowHeader::Read(CCsvFile& file, std::string& show_name, std::string* why) {
  const CCsvColumnTable& t = CsvColumnTable();
  if (std::string fault = CsvFileFault(file); !fault.empty()) {
    if (why != nullptr) *why = std::move(fault);
    return msg::Error;
  }
  // fields is consulted once every column has been read: if it has caught a bad field, Read fails
  // with that column's note.
  const CsvFieldWatch fields;
  // A line the file cannot read is noted on it, by its place.
  auto unread = [&] {
    if (why != nullptr) *why = file.Refusal();
    return msg::Error;
  };
  // The first line holds the column names; AddFormat turns it into the format id f that every
  // lookup below uses.
  if (file.ReadLine() == 0) return unread();
  const std::uint8_t f = CsvColumnTable().AddFormat(file.LineText());
  if (file.ReadLine() == 0) return unread();
  const char* row = file.LineText();
  // A file of no record (its first line alone) gives the columns' defaults.
  if (std::string column, what; *row != '\0' && FindCsvRowFault(kCsvSystem, f, row, column, what)) {
    if (why != nullptr) *why = CsvRowNote(file.Name(), 1, column, what);
    return msg::Error;
  }

  std::string text;
  t.ReadString(f, csv_col::SoftWareName, text, row);
  CopyCsvText(SoftWareName, text);
  t.ReadString(f, csv_col::SoftWareVersion, text, row);
  CopyCsvText(SoftWareVersion, text);
  t.ReadString(f, csv_col::FileVer, text, row);
  CopyCsvText(FileVer, text);
  t.ReadString(f, csv_col::ShowName, show_name, row);

  // The last argument is the value the field takes when its column is absent.
  t.ReadU32(f, csv_col::Time, Time, row, 0xFFFFFFFF);
  t.ReadU32(f, csv_col::HomeScene, HomeScene, row, 0xFFFFFFFF);
  t.ReadU32(f, csv_col::CurrSnap, CurrSnap, row, 0xFFFFFFFF);
  // A snap number beyond kSnapCount falls back to 1.
  if (CurrSnap > kSnapCount) CurrSnap = 1;
  for (const KindTimeKey& k : kKindTimes) t.ReadU32(f, k.key, DefaultTime[k.kind], row, 0xFFFFFFFF);

  // Both index tables (the dimmer curves, the pattern names and steppers):
  // a value from outside the table falls back to the default.
  t.ReadU8(f, csv_col::Curve, Curve, row, 0xFF);
  if (Curve >= kCurveSlots) Curve = 0;
  t.ReadU8(f, csv_col::ChsPtrn, ChsPtrn, row, 0xFF);
  if (ChsPtrn < 1 || ChsPtrn > kChasePatterns) ChsPtrn = 1;
  // Each port reads the shared VC column, defaulting to its own number, and then its own column,
  // which wins when present: with VC 5 and no column for the second port, VC[1] becomes 5.
  for (int i = 0; i < 4; ++i) {
    std::int16_t port = 0;
    t.ReadI16(f, csv_col::VC, port, row, static_cast<std::int16_t>(i + 1));
    t.ReadI16(f, csv_col::VC_PortN[i], port, row, port);
    VC[i] = static_cast<std::uint16_t>(port);
  }

  for (const ByteKey& b : kStoreBytes) t.ReadU8(f, b.key, this->*b.field, row, 0xFF);
  t.ReadU8(f, csv_col::SMPTE_Frames, SMPTE_Frames, row, 30);
  t.ReadU8(f, csv_col::Midi_Chan, Midi_Chan, row, 0xFF);
  std::int16_t offset = 0;
  // Read as signed, with -1 when absent; stored unsigned, -1 becomes 65535.
  t.ReadI16(f, csv_col::Midi_Ofst, offset, row, -1);
  Midi_Ofst = static_cast<std::uint16_t>(offset);
  t.ReadU8(f, csv_col::Midi_Enable, Midi_Enable, row, 0xFF);
  t.ReadU8(f, csv_col::Xfader_As_LTP, Xfader_As_LTP, row, 0xFF);
  t.ReadU8(f, csv_col::Snap_Option, Snap_Option, row, 0xFF);

  // Starts from the current flags so that a skipped machine bit keeps its value.
  std::uint32_t flags = SystemFlags.load();
  for (const FlagKey& k : kFlagKeys) {
    // The console's own output and link switches survive a show that does
    // not carry them; every other missing key clears its option.
    const bool machine = (k.bit & SystemFlag::kMachineBits) != 0;
    // A negative column index means the file has no such column.
    if (machine && t.FindColumn(f, k.key) < 0) continue;
    std::uint32_t v = 0;
    t.ReadU32(f, k.key, v, row, 0);
    flags = v != 0 ? flags | k.bit : flags & ~k.bit;
  }
  // The flags are stored once, after all keys, in a single atomic write.
  SystemFlags = flags;
  if (fields.Tripped()) {
    if (why != nullptr) *why = CsvRowNote(file.Name(), 1, fields.Column(), fields.What());
    return msg::Error;
  }
  return msg::Done;
}

MessageCode ShowHeader::Write(CCsvFile& file, const char* show_name) const {
  const CCsvColumnTable& t = CsvColumnTable();
  // BeginCsvRecord writes the header line and sets f to the format it wrote.
  std::uint8_t f = kNoCsvFormat;
  BeginCsvRecord(file, f, CsvHeader(kCsvSystem));
  CsvLine& row = file.Line();

  t.WriteString(f, csv_col::ShowName, show_name, row);
  t.WriteU32(f, csv_col::Time, Time, row);
  t.WriteU32(f, csv_col::HomeScene, HomeScene, row);
  t.WriteU32(f, csv_col::CurrSnap, CurrSnap, row);
  for (const KindTimeKey& k : kKindTimes) t.WriteU32(f, k.key, DefaultTime[k.kind], row);
  t.WriteU8(f, csv_col::Curve, Curve, row);
  t.WriteU8(f, csv_col::ChsPtrn, ChsPtrn, row);
  // "VC" keeps what readers of the known columns always found there: the
  // last universe's port, which they give to all four.
  t.WriteU16(f, csv_col::VC, VC[3], row);
  for (int i = 0; i < 4; ++i) t.WriteU16(f, csv_col::VC_PortN[i], VC[i], row);
  const std::uint32_t flags = SystemFlags.load();
  for (const FlagKey& k : kFlagKeys)
    if (CsvRecordHasColumn(kCsvSystem, k.key)) t.WriteI32(f, k.key, (flags & k.bit) != 0 ? 1 : 0, row);
  for (const ByteKey& b : kStoreBytes) t.WriteU8(f, b.key, this->*b.field, row);
  t.WriteU8(f, csv_col::Midi_Chan, Midi_Chan, row);
  t.WriteU16(f, csv_col::Midi_Ofst, Midi_Ofst, row);
  t.WriteU8(f, csv_col::Midi_Enable, Midi_Enable, row);
  t.WriteU8(f, csv_col::Xfader_As_LTP, Xfader_As_LTP, row);
  t.WriteU8(f, csv_col::Snap_Option, Snap_Option, row);
  t.WriteU8(f, csv_col::SMPTE_Frames, SMPTE_Frames, row);
  // The running software's name and versions are written, not the ones read from a file.
  t.WriteString(f, csv_col::SoftWareName, kSoftwareName, row);
  t.WriteString(f, csv_col::SoftWareVersion, kSoftwareVersion, row);
  t.WriteString(f, csv_col::FileVer, kFileVersion, row);
  return file.WriteLine() != 0 ? msg::Done : msg::Error;
}

// Plain byte comparison of the version text: "1.5" is below "2.0", while "2.0" is not.
bool ShowHeader::LookCellsInCsv() const { return std::strcmp(FileVer, "2.0") < 0; }

bool ShowHeader::LookCellsNumberedById() const {
  return std::strcmp(SoftWareVersion, "1.1") < 0;
}

// Chooses a layout from three counts; the second-map rules come last and override the first
// choice. Example: c0 3 with c1 and c2 0 gives 6, or 3 with the second map; c0 and c1 both 0 with
// the second map give 10; counts that match no rule keep current.
std::uint32_t ChooseDisplayLayout(std::uint32_t current, std::uint32_t c0, std::uint32_t c1,
                                  std::uint32_t c2, bool second_map) {
  std::uint32_t layout = current;
  if (c0 != 0 && c1 != 0 && c2 != 0)
    layout = 0;
  else if (c0 != 0 && c1 != 0)
    layout = 7;
  else if (c0 != 0 && c1 == 0 && c2 == 0)
    layout = 6;
  else if (c0 == 0 && c1 != 0 && c2 == 0)
    layout = 5;
  if (second_map) {
    if (c0 != 0 && c1 != 0)
      layout = 9;
    else if (c0 != 0)
      layout = 3;
    else if (c1 == 0)
      layout = 10;
  }
  return layout;
}

std::uint16_t DefaultRigFixtures(std::uint8_t panel_size_code) {
  // Codes 0 to 4 give 24 fixtures each, so code 3 gives 72; any larger code gives none.
  return panel_size_code <= 4 ? static_cast<std::uint16_t>(panel_size_code * 24) : 0;
}

MessageCode LoadShowOrDefault(IStartupShow& console, std::uint8_t panel_size_code) {
  // The console is marked as loading before show 0 is loaded.
  console.SetLoading();
  const MessageCode loaded = console.LoadShow(0);
  // The default rig is patched only when the load failed and a patch edit could be opened.
  if (!msg::IsSuccess(loaded) && console.BeginPatchEdit() == msg::Done) {
    const std::uint16_t n = DefaultRigFixtures(panel_size_code);
    // The default rig is best effort: a channel the working copy refuses is
    // left out or unpatched, and a refused commit keeps the rig the console
    // has; the start-up goes on either way.
    for (std::uint16_t i = 0; i < n; ++i) {
      // A fixture is patched only after its device was set.
      if (msg::IsSuccess(console.SetFixtureDevice(0, i, 0))) static_cast<void>(console.PatchFixture(0, i, i));
    }
    static_cast<void>(console.CommitPatchEdit());
    console.EndPatchEdit();
  }
  // Loose files are deleted and the layout chosen whether or not the load succeeded; the load's
  // own result is returned.
  console.DeleteLooseShowFiles();
  console.ChooseDisplayLayout();
  return loaded;
}

namespace {
// Offset of the three texts in the image, each kTextSize bytes long.
constexpr std::uint32_t kImageTexts = 128;

// One walk over the image's fields; `field` is called with each field's
// offset, width and address.
template <class Header, class Field>
void WalkImage(Header& h, Field field) {
  std::uint32_t at = 0;
  auto next = [&](std::uint32_t width, auto* value) {
    // Rounds at up to a multiple of width: after ChsPtrn at 65, the first VC port lands at 66.
    at = (at + width - 1) / width * width;
    field(at, width, value);
    at += width;
  };
  next(4, &h.Time);
  for (auto& t : h.DefaultTime) next(4, &t);
  next(4, &h.HomeScene);
  next(4, static_cast<void*>(nullptr));  // SystemFlags, atomic: done by the callers
  next(1, &h.Curve);
  next(1, &h.ChsPtrn);
  for (auto& v : h.VC) next(2, &v);
  next(2, &h.ArtNetReserved);
  next(1, &h.SMPTE_Frames);
  next(1, &h.Midi_Chan);
  next(2, &h.Midi_Ofst);
  for (auto* b : {&h.Midi_Enable, &h.AutoSave, &h.Xfader_As_LTP, &h.Snap_Option, &h.LprStoreScn,
                  &h.LprStoreChsStp, &h.LprStoreLib, &h.LprStoreFourth, &h.LprStoreEff,
                  &h.LprDefStoreOp, &h.LibStoreFocus, &h.LibStoreColor, &h.LibStoreBeam})
    next(1, b);
  next(4, &h.CurrSnap);
}

// Must equal the offset WalkImage gives the SystemFlags placeholder; both image methods put the
// flags there.
constexpr std::uint32_t kFlagsOffset = 60;

// The value a field holds; the ports are atomic.
template <class T>
struct ValueOf {
  using type = T;
};
// Strips std::atomic so a value read from the image is cast to the plain type it holds.
template <class T>
struct ValueOf<std::atomic<T>> {
  using type = T;
};
}  // namespace

void ShowHeader::WriteImage(std::uint8_t* out) const {
  // Zeroing first leaves every alignment gap and unused byte as 0.
  std::memset(out, 0, kImageSize);
  WalkImage(*this, [out](std::uint32_t at, std::uint32_t width, const auto* value) {
    // The null placeholder has type void and is skipped; every other field is written at its
    // width.
    if constexpr (!std::is_same_v<std::remove_cv_t<std::remove_pointer_t<decltype(value)>>, void>) {
      if (width == 4) PutU32(out + at, *value);
      else if (width == 2) PutU16(out + at, *value);
      else out[at] = *value;
    }
  });
  // SystemFlags is written here from a single atomic load.
  PutU32(out + kFlagsOffset, SystemFlags.load());
  std::memcpy(out + kImageTexts, SoftWareName, kTextSize);
  std::memcpy(out + kImageTexts + kTextSize, SoftWareVersion, kTextSize);
  std::memcpy(out + kImageTexts + 2 * kTextSize, FileVer, kTextSize);
}

void ShowHeader::ReadImage(const std::uint8_t* in) {
  WalkImage(*this, [in](std::uint32_t at, std::uint32_t width, auto* value) {
    if constexpr (!std::is_same_v<std::remove_pointer_t<decltype(value)>, void>) {
      using T = typename ValueOf<std::remove_pointer_t<decltype(value)>>::type;
      if (width == 4) *value = static_cast<T>(GetU32(in + at));
      else if (width == 2) *value = static_cast<T>(GetU16(in + at));
      else *value = static_cast<T>(in[at]);
    }
  });
  SystemFlags.store(GetU32(in + kFlagsOffset));
  auto text = [in](char* to, std::uint32_t at) {
    std::memcpy(to, in + at, kTextSize);
    // The last byte is forced to NUL so a text without a terminator in the image still ends inside
    // its buffer.
    to[kTextSize - 1] = '\0';
  };
  text(SoftWareName, kImageTexts);
  text(SoftWareVersion, kImageTexts + kTextSize);
  text(FileVer, kImageTexts + 2 * kTextSize);
}

}  // namespace kelvo
