// The damages a hand or another program makes to the files of a show, made
// from the files a save writes: for every file and every column of its first
// line, the field emptied, left out, cut short, too long, out of range, not a
// number, written without quotes; for every file a byte order mark, LF line
// ends, the first line twice and a field more than the first line names; for
// Config.csv each count one off its rows. A load must refuse each with the
// file, the row and the column, and leave the running show as it was, or
// read it as written: the show saved again then holds the damaged file's
// fields (the column left out aside, which a file may lack only where its
// default loses nothing). A line no reader can take at all (longer than a
// line holds, or with a NUL byte) is refused by its file and row, in every
// file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/paths.h"
#include "show_data/csv_formats.h"
#include "show_data/csv_row_note.h"
#include "show_data/show_archive.h"
#include "show_data/show_loaders.h"
#include "show_data/show_storage.h"
#include "show_data/tests/csv_test_util.h"
#include "show_data/tests/show_builder.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;

// ---- the text of a file, line by line and field by field ----

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    std::size_t n = end - at;
    if (n > 0 && text[at + n - 1] == '\r') --n;
    lines.push_back(text.substr(at, n));
    at = end + 1;
  }
  return lines;
}

std::string JoinLines(const std::vector<std::string>& lines, const char* end = "\r\n") {
  std::string text;
  for (const std::string& l : lines) text += l + end;
  return text;
}

// A quoted text is one field, commas and all.
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t p = 0;
  for (;;) {
    std::size_t q = p;
    if (q < line.size() && line[q] == '"') {
      const std::size_t close = line.find('"', q + 1);
      q = close == std::string::npos ? line.size() : close;
    }
    const std::size_t comma = line.find(',', q);
    if (comma == std::string::npos) {
      fields.push_back(line.substr(p));
      return fields;
    }
    fields.push_back(line.substr(p, comma - p));
    p = comma + 1;
  }
}

std::string JoinFields(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t k = 0; k < fields.size(); ++k) line += (k == 0 ? "" : ",") + fields[k];
  return line;
}

// What a field holds: a text without its quotes.
std::string Unquoted(const std::string& field) {
  if (field.size() >= 2 && field.front() == '"' && field.back() == '"') return field.substr(1, field.size() - 2);
  return field;
}

// The file as a reader sees it: the fields' values, line by line, without
// the column `drop` (when given).
std::vector<std::vector<std::string>> Values(const std::string& text, const std::string& drop = "") {
  std::vector<std::vector<std::string>> out;
  int skip = -1;
  for (const std::string& line : SplitLines(text)) {
    std::vector<std::string> fields = SplitFields(line);
    if (out.empty() && !drop.empty())
      for (std::size_t k = 0; k < fields.size(); ++k)
        if (fields[k] == drop) skip = static_cast<int>(k);
    if (skip >= 0 && static_cast<std::size_t>(skip) < fields.size()) fields.erase(fields.begin() + skip);
    for (std::string& f : fields) f = Unquoted(f);
    out.push_back(std::move(fields));
  }
  return out;
}

// A value for a failure message: cut, with its length when it is long.
std::string Shown(const std::string& v) {
  return v.size() <= 40 ? "\"" + v + "\"" : "\"" + v.substr(0, 30) + "...\" (" + std::to_string(v.size()) + " characters)";
}

// Where two files' values part, by line and column, for a failure that
// names the place.
std::string FirstDifference(const std::string& got, const std::string& want, const std::string& drop) {
  const auto a = Values(got, drop);
  const auto b = Values(want);
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    if (i >= a.size()) return "the save lacks line " + std::to_string(i + 1);
    if (i >= b.size()) return "the save has a line more: " + Shown(JoinFields(a[i]));
    for (std::size_t k = 0; k < std::max(a[i].size(), b[i].size()); ++k) {
      const std::string x = k < a[i].size() ? a[i][k] : "(none)";
      const std::string y = k < b[i].size() ? b[i][k] : "(none)";
      if (x == y) continue;
      const std::string column = k < b[0].size() ? b[0][k] : "field " + std::to_string(k + 1);
      return (i == 0 ? std::string("the first line") : "row " + std::to_string(i)) + ", column " + column +
             " saved back as " + Shown(x) + " where the file holds " + Shown(y);
    }
  }
  return "";
}

// ---- the cases ----

struct Damage {
  std::string file, column, kind;
  std::string text;       // the damaged file
  std::uint32_t row = 0;  // the row a refusal names (0: the first line, or none)
  bool names_column = false;
  // Read as written means: the show saved again holds `expect` (the
  // damaged text, or the file as it was for a damage of the form alone),
  // without `drop`, the column the file left out.
  std::string expect, drop;
  bool must_read = false;  // a damage of the form only: no reason to refuse it
  std::string refusal;     // when not empty, the refusal as it must read (the file maybe by its path)

  Damage(std::string f, std::string c, std::string k, std::string t, std::uint32_t r, bool named)
      : file(std::move(f)), column(std::move(c)), kind(std::move(k)), text(std::move(t)), row(r),
        names_column(named), expect(text) {}

  std::string Label() const { return file + (column.empty() ? "" : ", column " + column) + ", " + kind; }
};

bool IsText(const std::vector<std::string>& lines, std::size_t k) {
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const auto f = SplitFields(lines[i]);
    if (k < f.size() && !f[k].empty()) return f[k][0] == '"';
  }
  return false;
}

std::string WithField(std::vector<std::string> lines, std::size_t row, std::size_t k, const std::string& value) {
  std::vector<std::string> f = SplitFields(lines[row]);
  f[k] = value;
  lines[row] = JoinFields(f);
  return JoinLines(lines);
}

// The damages of columns [first, end) of the file's first line, and with
// `form` those of the file as a whole.
std::vector<Damage> DamagesOf(const std::string& file, const std::string& text, std::size_t first, std::size_t end,
                              bool form) {
  std::vector<Damage> out;
  const std::vector<std::string> lines = SplitLines(text);
  if (lines.size() < 2) return out;  // a file without rows has no field to damage
  const std::vector<std::string> columns = SplitFields(lines[0]);
  const std::vector<std::string> row1 = SplitFields(lines[1]);
  auto add = [&](const std::string& column, const char* kind, std::string damaged, std::uint32_t row, bool names_column) {
    if (damaged == text) return;  // nothing changed: no case
    Damage d(file, column, kind, damaged, row, names_column);
    d.expect = damaged;
    out.push_back(std::move(d));
  };
  for (std::size_t k = first; k < end && k < columns.size(); ++k) {
    const std::string& c = columns[k];
    const bool text_column = IsText(lines, k);
    add(c, "the field empty", WithField(lines, 1, k, ""), 1, true);
    {
      std::vector<std::string> cut = lines;
      std::vector<std::string> f = SplitFields(cut[0]);
      f.erase(f.begin() + static_cast<std::ptrdiff_t>(k));
      cut[0] = JoinFields(f);
      for (std::size_t i = 1; i < cut.size(); ++i) {
        f = SplitFields(cut[i]);
        if (k < f.size()) f.erase(f.begin() + static_cast<std::ptrdiff_t>(k));
        cut[i] = JoinFields(f);
      }
      Damage d(file, c, "the column left out", JoinLines(cut), 0, true);
      d.expect = d.text;
      d.drop = c;
      out.push_back(std::move(d));
    }
    if (k > 0) {
      std::vector<std::string> cut = lines;
      const std::vector<std::string> f(row1.begin(), row1.begin() + static_cast<std::ptrdiff_t>(std::min(k, row1.size())));
      cut[1] = JoinFields(f);
      add(c, "the row cut short before it", JoinLines(cut), 1, true);
    }
    if (text_column) {
      add(c, "too long", WithField(lines, 1, k, "\"" + std::string(300, 'L') + "\""), 1, true);
      if (k < row1.size() && Unquoted(row1[k]).find(',') == std::string::npos) {
        Damage d(file, c, "written without quotes", WithField(lines, 1, k, Unquoted(row1[k])), 1, true);
        d.expect = d.text;
        d.must_read = true;
        if (d.text != text) out.push_back(std::move(d));
      }
    } else {
      add(c, "out of range", WithField(lines, 1, k, "4294967296"), 1, true);
      add(c, "not a number", WithField(lines, 1, k, "abc"), 1, true);
    }
    if (file == "Config.csv" && k < row1.size()) {
      const long count = std::stol(row1[k]);
      for (long off : {-1L, 1L}) {
        if (count + off < 0) continue;
        add(c, off < 0 ? "a count below the rows" : "a count above the rows",
            WithField(lines, 1, k, std::to_string(count + off)), 0, true);
      }
    }
  }
  if (!form) return out;
  {
    Damage d(file, "", "a byte order mark", "\xEF\xBB\xBF" + text, 0, false);
    d.expect = text;
    d.must_read = false;
    out.push_back(std::move(d));
  }
  {
    Damage d(file, "", "LF line ends", JoinLines(lines, "\n"), 0, false);
    d.expect = text;
    d.must_read = true;
    out.push_back(std::move(d));
  }
  {
    std::vector<std::string> twice = lines;
    twice.insert(twice.begin() + 1, lines[0]);
    add("", "the first line twice", JoinLines(twice), 1, false);
  }
  {
    std::vector<std::string> more = lines;
    more[1] += ",7";
    add("", "a field more than the first line names", JoinLines(more), 1, false);
  }
  return out;
}

// ---- the show they are made from, and the load ----

// One test's share of a file's damages: those of columns [first, end) of
// its first line, and with the share of its first column those of the file
// as a whole. A share is small, so that no test runs long.
struct Share {
  const char* file;
  CsvRecordKind kind;
  std::size_t first, end;
};

// What ctest shows beside a test's name.
void PrintTo(const Share& share, std::ostream* os) {
  *os << share.file << ", columns " << share.first + 1 << " to " << share.end
      << (share.first == 0 ? " and the file's form" : "");
}

// A show saved once, and the load of one damaged file of it at a time.
class SavedShowDamage : public ::testing::Test {
 protected:
  // The show is built and saved once; each case then packs it with its one
  // damaged file and loads that into a fresh show memory.
  static void SetUpTestSuite() {
    // Every file of a case is scratch: its flushes to the disk are left
    // out, else each case waits on a disk that other work may keep busy.
    SetSyncCallForTest([](int) { return 0; });
    shared_ = new Shared;
    Shared& s = *shared_;
    ASSERT_TRUE(test::PatchRig(s.rig, 4, 2));
    CObjectDirectory& dir = s.show.dir;
    ASSERT_TRUE(test::AddEveryKind(dir, s.rig, s.header));
    CShowStorage storage(&dir, s.root.path(), s.root.path() / "floppy");
    ASSERT_EQ(storage.SaveShow(1, "Damaged", s.rig, s.header), msg::Done);
    std::vector<ArchiveEntry> entries;
    ASSERT_EQ(ReadArchive(s.Folder(1) / kShowZipName, ShowArchiveNames(), entries), msg::Done);
    for (ArchiveEntry& e : entries) {
      test::Spit(s.work.path() / e.name, e.data);
      s.files[e.name] = std::move(e.data);
    }
    fs::create_directories(s.Folder(2));
    test::Spit(s.Folder(2) / kSystemCsvName, s.files[kSystemCsvName]);
  }
  static void TearDownTestSuite() {
    delete shared_;
    shared_ = nullptr;
    SetSyncCallForTest(nullptr);
  }

  // The show memory a case loads into, fresh for each case: its arena is
  // kept and zeroed, under a new heap and directory.
  class RunningShow {
   public:
    CObjectDirectory& Fresh() {
      dir_.reset();
      heap_.reset();
      std::memset(arena_.get(), 0, CHandleHeap::kShowArenaSize);
      heap_.emplace(arena_.get(), CHandleHeap::kShowArenaSize, CHandleHeap::kShowHandles);
      return dir_.emplace(*heap_);
    }

   private:
    std::unique_ptr<std::uint8_t[]> arena_ = ZeroedArena(CHandleHeap::kShowArenaSize);
    std::optional<CHandleHeap> heap_;
    std::optional<CObjectDirectory> dir_;
  };

  struct Shared {
    fs::path Folder(std::uint32_t n) const { return root.path() / "shows" / (std::to_string(n) + ".csv"); }
    test::ScratchFolder root;
    CRigSetup live;
    CRigSetup rig{live, true};
    ShowHeader header;
    test::ShowMemory show;
    RunningShow running;
    std::map<std::string, std::string> files;  // the archive's entries as a save writes them
    test::ScratchFolder work;                  // the same entries as files, packed for each case
  };

  // A damaged file in place of its saved copy among the files packed (and
  // beside the archive, for System.csv) while it lives; the saved file back
  // afterwards.
  class DamagedFile {
   public:
    DamagedFile(Shared& s, const Damage& d) : s_(s), file_(d.file) { Put(d.text); }
    ~DamagedFile() { Put(s_.files[file_]); }
    DamagedFile(const DamagedFile&) = delete;
    DamagedFile& operator=(const DamagedFile&) = delete;

   private:
    void Put(const std::string& text) {
      test::Spit(s_.work.path() / file_, text);
      if (file_ == kSystemCsvName) test::Spit(s_.Folder(2) / kSystemCsvName, text);
    }
    Shared& s_;
    std::string file_;
  };

  // Empty when the load refuses the damage as it should or reads it as
  // written; else what went wrong.
  static std::string Verdict(const Damage& d) {
    Shared& s = *shared_;
    const DamagedFile damaged_file(s, d);
    fs::remove(s.Folder(2) / kShowZipName);
    if (PackArchive(s.Folder(2) / kShowZipName, s.work.path(), ShowArchiveNames()) != msg::Done) return "cannot pack";
    CObjectDirectory& running = s.running.Fresh();
    RigLprView view(s.rig);
    if (test::AddLook(running, view, 0, 5, 9, "Mine") == kNoHandle) return "no running show";
    const auto before = test::ShowObjects(running);
    CShowStorage reader(&running, s.root.path(), s.root.path() / "floppy");
    CRigSetup rig;
    ShowHeader header;
    std::string name, why;
    const MessageCode rc = reader.LoadShow({2, load_part::kAll, true}, rig, header, name, {}, &why);
    if (rc == msg::Error) {
      if (d.must_read) return "refused: " + why;
      if (test::ShowObjects(running) != before) return "refused, but the running show changed";
      // The file named alone, or by its path (as the checks of a show folder do).
      if (!d.refusal.empty() && why != d.refusal && !why.ends_with("/" + d.refusal))
        return "refused as \"" + why + "\"";
      if (why.find(d.file) == std::string::npos) return "refused without naming the file: " + why;
      if (d.row != 0 && why.find("row " + std::to_string(d.row)) == std::string::npos)
        return "refused without naming row " + std::to_string(d.row) + ": " + why;
      if (d.names_column && why.find(d.column) == std::string::npos)
        return "refused without naming the column: " + why;
      return "";
    }
    if (rc != msg::Done) return "answered neither done nor refused";
    if (reader.SaveShow(3, name.c_str(), rig, header) != msg::Done) return "loaded, but does not save";
    std::vector<ArchiveEntry> saved;
    if (ReadArchive(s.Folder(3) / kShowZipName, ShowArchiveNames(), saved) != msg::Done) return "no saved archive";
    std::set<std::string> seen;
    for (const ArchiveEntry& e : saved) {
      seen.insert(e.name);
      const bool damaged = e.name == d.file;
      if (!damaged && e.data == s.files[e.name]) continue;
      if (e.name == "CellsAttributes.bin") return "loaded, but the cells saved back differ";
      const std::string diff =
          FirstDifference(e.data, damaged ? d.expect : s.files[e.name], damaged ? d.drop : std::string());
      if (!diff.empty()) return "loaded, but not as written: in the saved " + e.name + ", " + diff;
    }
    for (const auto& [n, data] : s.files)
      if (seen.count(n) == 0) return "loaded, but the save lacks " + n;
    return "";
  }

  static Shared* shared_;
};

SavedShowDamage::Shared* SavedShowDamage::shared_ = nullptr;

class FileDamage : public SavedShowDamage, public ::testing::WithParamInterface<Share> {};

TEST_P(FileDamage, IsRefusedWithItsPlaceOrReadAsWritten) {
  const Share& share = GetParam();
  const std::string file = share.file;
  ASSERT_TRUE(shared_->files.count(file)) << file << " is not in the archive";
  // The cases are made from the record's columns, which the save wrote;
  // the shares were cut from them.
  ASSERT_EQ(SplitLines(shared_->files[file]).at(0), CsvHeader(share.kind)) << file;
  const std::vector<Damage> damages = DamagesOf(file, shared_->files[file], share.first, share.end, share.first == 0);
  ASSERT_FALSE(damages.empty()) << file << " has no row to damage";
  for (const Damage& d : damages) {
    const std::string verdict = Verdict(d);
    if (!verdict.empty()) ADD_FAILURE() << d.Label() << ": " << verdict;
  }
}

// Every CSV file of a show and its rig, with the record its columns come
// from; CellsAttributes.bin is no text.
const std::pair<const char*, CsvRecordKind> kFiles[] = {
    {"System.csv", kCsvSystem},       {"Chasers.csv", kCsvChasers},     {"EffCells.csv", kCsvEffCells},
    {"Effects.csv", kCsvEffects},     {"GroupEntry.csv", kCsvGroupEntry}, {"Groups.csv", kCsvGroups},
    {"LibDevices.csv", kCsvLibDevices}, {"LibParams.csv", kCsvLibParams}, {"LPRs.csv", kCsvLprs},
    {"Palettes.csv", kCsvPalettes},   {"Qlists.csv", kCsvQlists},       {"SnapEntry.csv", kCsvSnapEntry},
    {"Snaps.csv", kCsvSnaps},         {"Events.csv", kCsvEvents},       {"Address.csv", kCsvAddress},
    {"Cells.csv", kCsvCells},         {"Config.csv", kCsvConfig},       {"Device.csv", kCsvDevice},
    {"FixtAdd.csv", kCsvFixtAdd},     {"Fixture.csv", kCsvFixture},     {"Parameter.csv", kCsvParameter},
    {"Sets.csv", kCsvSets},           {"Steps.csv", kCsvSteps},
};

// The most columns a test takes: about five damages each, a few seconds a
// test in the sanitizer build.
constexpr std::size_t kColumnsPerTest = 8;

// A file's columns in shares as even as they come.
std::vector<Share> Shares() {
  std::vector<Share> out;
  for (const auto& [file, kind] : kFiles) {
    const std::size_t columns = SplitFields(CsvHeader(kind)).size();
    const std::size_t tests = (columns + kColumnsPerTest - 1) / kColumnsPerTest;
    for (std::size_t t = 0; t < tests; ++t) out.push_back({file, kind, columns * t / tests, columns * (t + 1) / tests});
  }
  return out;
}

// Named by the file and its columns, counted from 1:
// System_columns_1_to_7_and_form, Palettes_column_1_and_form.
std::string ShareName(const ::testing::TestParamInfo<Share>& info) {
  const Share& share = info.param;
  const std::string file = share.file;
  const std::string columns = share.end == share.first + 1
                                  ? "_column_" + std::to_string(share.end)
                                  : "_columns_" + std::to_string(share.first + 1) + "_to_" + std::to_string(share.end);
  return file.substr(0, file.find('.')) + columns + (share.first == 0 ? "_and_form" : "");
}

INSTANTIATE_TEST_SUITE_P(ShowFiles, FileDamage, ::testing::ValuesIn(Shares()), ShareName);

// Lines no reader takes, in each file: the first line, the first row and
// the last row (the row counted, not guessed), longer than a line holds or
// with a NUL byte in them. Each is refused by its file and row alone.
std::vector<Damage> UnreadableLinesOf(const std::string& file, const std::string& text) {
  std::vector<Damage> out;
  const std::vector<std::string> lines = SplitLines(text);
  const std::size_t last = lines.size() - 1;
  const struct {
    std::size_t line;
    const char* kind;
    std::string (*damage)(const std::string&);
  } kLines[] = {
      {0, "the first line with a NUL byte", [](const std::string& l) { return l.substr(0, 3) + '\0' + l.substr(3); }},
      {1, "a row of 70,000 characters", [](const std::string& l) { return l + std::string(70'000 - l.size(), '7'); }},
      {1, "a row one character longer than a line holds",
       [](const std::string& l) { return l + std::string(CCsvFile::kMaxLine + 1 - l.size(), '7'); }},
      {last, "the last row with a NUL byte", [](const std::string& l) { return l + '\0'; }},
  };
  for (const auto& c : kLines) {
    std::vector<std::string> damaged = lines;
    damaged[c.line] = c.damage(lines[c.line]);
    Damage d(file, "", c.kind, JoinLines(damaged), static_cast<std::uint32_t>(c.line), false);
    d.refusal = CsvRowNote(file, static_cast<std::uint32_t>(c.line), "", "the line cannot be read");
    out.push_back(std::move(d));
  }
  return out;
}

class LineDamage : public SavedShowDamage, public ::testing::WithParamInterface<std::pair<const char*, CsvRecordKind>> {};

TEST_P(LineDamage, IsRefusedWithItsFileAndRow) {
  const std::string file = GetParam().first;
  ASSERT_TRUE(shared_->files.count(file)) << file << " is not in the archive";
  ASSERT_GE(SplitLines(shared_->files[file]).size(), 2u) << file << " has no row to damage";
  for (const Damage& d : UnreadableLinesOf(file, shared_->files[file])) {
    const std::string verdict = Verdict(d);
    if (!verdict.empty()) ADD_FAILURE() << d.Label() << ": " << verdict;
  }
}

INSTANTIATE_TEST_SUITE_P(ShowFiles, LineDamage, ::testing::ValuesIn(kFiles),
                         [](const ::testing::TestParamInfo<std::pair<const char*, CsvRecordKind>>& info) {
                           const std::string file = info.param.first;
                           return file.substr(0, file.find('.'));
                         });

}  // namespace
}  // namespace kelvo
