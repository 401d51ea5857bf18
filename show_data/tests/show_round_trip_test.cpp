// What the console writes it reads back the same, over shows made at random
// from fixed seeds: rigs of channels and movers, scenes, chases with their
// steps, libraries, effects, Qlists with their cues, snaps, groups and
// events, named with long and odd texts (blanks at either end, commas,
// apostrophes, double quotes, line ends, letters beyond ASCII). A save, a
// load and a save again write the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "show_data/show_archive.h"
#include "show_data/show_loaders.h"
#include "show_data/show_storage.h"
#include "show_data/tests/csv_test_util.h"
#include "show_data/tests/show_builder.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;

// Builds a random show from one seed. The same seed gives the same show on every run of one build,
// so a failing seed names a show that can be made again.
class ShowMaker {
 public:
  explicit ShowMaker(std::uint32_t seed) : rng_(seed) {}

  // Gives a number from 0 to n-1. For n of 0 it gives 0 without building a distribution, whose
  // upper bound n-1 would wrap to the largest value.
  std::uint32_t Below(std::uint32_t n) { return n == 0 ? 0 : std::uniform_int_distribution<std::uint32_t>(0, n - 1)(rng_); }
  bool OneIn(std::uint32_t n) { return Below(n) == 0; }

  // A name of up to `longest` characters, or none.
  std::string Text(std::uint32_t longest) {
    static const char* const kPieces[] = {"a", "Z", "7", " ", ",", "'", "\"", "-", "_", "\xC3\xA9", "\xE2\x99\xAA",
                                          "\t", "\r\n", "Front", "Wash 2", ",,", "  "};
    // One time in four the name takes its full length, so the longest names are tried often.
    // Otherwise any length from 0 to longest is taken.
    const std::uint32_t n = OneIn(4) ? longest : Below(longest + 1);
    std::string s;
    while (s.size() < n) s += kPieces[Below(std::size(kPieces))];
    // Pieces can overrun the length, so the text is cut to exactly n bytes, which may split a
    // multi-byte character at the end.
    s.resize(n);
    // A character cut in two at the end is no text.
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    // After the trailing continuation bytes go, a lead byte left at the end goes too. For example,
    // a three-byte character cut after its second byte loses that byte in the loop and its first
    // byte here.
    if (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0xC0) s.pop_back();
    return s;
  }

  // Distinct numbers from 1..top, `count` of them.
  std::vector<std::uint32_t> Numbers(std::uint32_t count, std::uint32_t top) {
    std::set<std::uint32_t> picked;
    while (picked.size() < std::min(count, top)) picked.insert(1 + Below(top));
    return {picked.begin(), picked.end()};
  }

  // Returns false when a helper cannot add an object, so the test can tell a show that does not
  // fit from a failed round trip. The rig is patched before any look is added, because looks are
  // made through a view of that rig.
  bool Build(CRigSetup& rig, ShowHeader& header, CObjectDirectory& dir, std::string& show_name) {
    header.Time = Below(1000);
    header.DefaultTime[1] = Below(5000);
    show_name = Text(OneIn(3) ? 250 : 40);
    const std::uint32_t channels = 1 + Below(24), movers = Below(6);
    if (!test::PatchRig(rig, channels, movers)) return false;
    RigLprView view(rig);
    // The text lives in name_, so the pointer returned stays valid until the next call. One object
    // in five is given a null name instead.
    auto name = [&](std::uint32_t longest) {
      name_ = Text(longest);
      return OneIn(5) ? nullptr : name_.c_str();
    };
    for (std::uint32_t n : Numbers(Below(8), 240))
      if (test::AddLook(dir, view, 0, n, Below(1000), name(250), 1 + Below(5)) == kNoHandle) return false;
    for (std::uint32_t c : Numbers(Below(4), 72)) {
      std::vector<std::uint8_t> steps;
      for (std::uint32_t s : Numbers(1 + Below(6), 48)) steps.push_back(static_cast<std::uint8_t>(s));
      if (test::AddChase(dir, header, c, steps, name(250)) == kNoHandle) return false;
      // Each step of a chase is a look of kind 1, numbered by PagedNumber from the chase and step
      // numbers.
      for (std::uint8_t s : steps)
        if (test::AddLook(dir, view, 1, PagedNumber(c, s), Below(1000), name(60), 1 + Below(5)) == kNoHandle)
          return false;
    }
    for (std::uint32_t n : Numbers(Below(3), 60))
      if (test::AddLook(dir, view, 2, PagedNumber(1 + Below(3), n), Below(1000), name(250)) == kNoHandle)
        return false;
    for (std::uint32_t n : Numbers(Below(3), 48))
      if (test::AddLook(dir, view, 4, n, Below(1000), name(250), 1 + Below(4)) == kNoHandle) return false;
    for (std::uint32_t q : Numbers(Below(3), 72)) {
      if (test::AddQlist(dir, q, name(250)) == kNoHandle) return false;
      for (std::uint32_t c : Numbers(1 + Below(4), 99)) {
        // A cue's look and its snap share one number, made by cue::Number from the Qlist, the cue
        // and a digit below 10.
        const std::uint32_t number = cue::Number(q, c, Below(10));
        if (test::AddLook(dir, view, 0, number, Below(1000), name(60), 1 + Below(5)) == kNoHandle ||
            test::AddSnap(dir, header, number, name(250)) == kNoHandle)
          return false;
      }
    }
    for (std::uint32_t n : Numbers(Below(4), 72))
      if (test::AddSnap(dir, header, n, name(250)) == kNoHandle) return false;
    for (std::uint32_t g : Numbers(Below(4), 108)) {
      std::vector<GroupMember> members;
      for (std::uint32_t k = Below(8); k > 0; --k)
        members.push_back(OneIn(2) ? GroupMember{0, static_cast<std::uint16_t>(Below(channels))}
                                   : GroupMember{1, static_cast<std::uint16_t>(Below(std::max(movers, 1u)))});
      if (test::AddGroup(dir, g, members, name(40)) == kNoHandle) return false;
    }
    std::vector<EventEntry> events;
    for (std::uint32_t k = Below(12); k > 0; --k) events.push_back({1 + Below(3), Below(100), Below(100000)});
    // With no events no events object is added, and the build still succeeds.
    return events.empty() || test::AddEvents(dir, events) != kNoHandle;
  }

 private:
  std::mt19937 rng_;
  std::string name_;
};

// Where two saves part, by file and line.
std::string FirstDifference(const std::vector<ArchiveEntry>& a, const std::vector<ArchiveEntry>& b) {
  // Different counts end the comparison before any file is looked at.
  if (a.size() != b.size()) return "the saves hold " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + " files";
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name) return "file " + a[i].name + " against " + b[i].name;
    if (a[i].data == b[i].data) continue;
    const std::string& x = a[i].data;
    const std::string& y = b[i].data;
    // at is the offset of the first differing byte in the first save's file. If one file is a
    // prefix of the other, at is the length of the first file.
    const std::size_t at = std::mismatch(x.begin(), x.end(), y.begin(), y.end()).first - x.begin();
    const std::size_t line = static_cast<std::size_t>(std::count(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1;
    // The line start is searched from the byte before the mismatch, so a mismatch at a line's
    // first byte still reports that line and not the one before it.
    const std::size_t begin = x.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = begin == std::string::npos ? 0 : begin + 1;
    // Both saves' lines are cut from the same offset and trimmed to 300 characters, so long rows
    // stay readable in the failure message.
    return a[i].name + " line " + std::to_string(line) + ": first \"" + x.substr(from, x.find('\n', from) - from).substr(0, 300) +
           "\", then \"" + y.substr(from, y.find('\n', from) - from).substr(0, 300) + "\"";
  }
  return "";
}

TEST(ShowRoundTrip, SaveLoadSaveWritesTheSameBytesOverMadeShows) {
  test::ScratchFolder root;
  auto folder = [&](std::uint32_t n) { return root.path() / "shows" / (std::to_string(n) + ".csv"); };
  // SCOPED_TRACE puts the seed on every failure, so the failing show can be built again from it
  // alone.
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    ShowMaker maker(seed);
    CRigSetup live;
    CRigSetup rig(live, true);
    ShowHeader header;
    test::ShowMemory show;
    std::string show_name;
    ASSERT_TRUE(maker.Build(rig, header, show.dir, show_name)) << "the made show does not fit";
    CShowStorage storage(&show.dir, root.path(), root.path() / "floppy");
    // Show 1 is written from the made show, then loaded into fresh memory and written again as
    // show 2. The test compares the two saves' bytes rather than the objects in memory.
    ASSERT_EQ(storage.SaveShow(1, show_name.c_str(), rig, header), msg::Done);

    test::ShowMemory loaded;
    CShowStorage reader(&loaded.dir, root.path(), root.path() / "floppy");
    CRigSetup loaded_rig;
    ShowHeader loaded_header;
    std::string name, why;
    // The load fills why on a refusal, and it is printed, so a made show that cannot be read back
    // says which row failed.
    ASSERT_EQ(reader.LoadShow({1, load_part::kAll, true}, loaded_rig, loaded_header, name, {}, &why), msg::Done) << why;
    ASSERT_EQ(reader.SaveShow(2, name.c_str(), loaded_rig, loaded_header), msg::Done);

    std::vector<ArchiveEntry> first, second;
    ASSERT_EQ(ReadArchive(folder(1) / kShowZipName, ShowArchiveNames(), first), msg::Done);
    ASSERT_EQ(ReadArchive(folder(2) / kShowZipName, ShowArchiveNames(), second), msg::Done);
    EXPECT_EQ(FirstDifference(first, second), "");
    // System.csv is also written beside each archive, so that copy is compared too.
    EXPECT_EQ(test::Slurp(folder(1) / kSystemCsvName), test::Slurp(folder(2) / kSystemCsvName));
  }
}

}  // namespace
}  // namespace kelvo
