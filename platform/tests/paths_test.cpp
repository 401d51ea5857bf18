/*
 * Tests three path helpers against real temporary folders. JoinWindowsName maps a backslash name
 * under a root and refuses some names with an empty path. FindCaseInsensitive resolves a name one
 * component at a time, ignoring case. WriteFileAtomic either replaces a file whole or leaves the
 * old one and no leftover file. Each test that touches the disk uses its own TempDir, so files
 * never carry over between tests.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/tests/temp_dir.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using testing::TempDir;

std::string ReadAll(const fs::path& p) {
  // Binary mode keeps "\r\n" as written, so the comparisons below are byte for byte.
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void WriteText(const fs::path& p, const std::string& s) {
  // The parent folders are made first because an ofstream does not create missing folders.
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << s;
}

TEST(Paths, JoinWindowsName) {
  const fs::path root = "/data/kelvo";
  struct Case {
    const char* name;
    const char* expected;  // "" for refused
  };
  // Backslash and slash both separate components, and "." and empty components drop out, so
  // "Shows/./Show2\\\\x.lpr" gives Shows/Show2/x.lpr. A leading or trailing backslash adds
  // nothing. Names with a ".." component or a drive-style prefix give an empty path.
  const Case cases[] = {
      {"Shows\\Show1\\Scenes.csv", "/data/kelvo/Shows/Show1/Scenes.csv"},
      {"\\Temp\\", "/data/kelvo/Temp"},
      {"Shows/./Show2\\\\x.lpr", "/data/kelvo/Shows/Show2/x.lpr"},
      {"", "/data/kelvo"},
      {"..\\etc\\passwd", ""},
      {"Shows\\..\\..\\x", ""},
      {"a:\\Shows", ""},
      {"C:x", ""},
      {"a..b\\c", "/data/kelvo/a..b/c"},  // dots inside a name are fine
  };
  for (const auto& c : cases) {
    // Streaming c.name labels the failing case in the output.
    EXPECT_EQ(JoinWindowsName(root, c.name), fs::path(c.expected)) << c.name;
  }
  // The explicit length keeps the embedded NUL, which a plain C string would cut off; such a name
  // gives an empty path.
  EXPECT_TRUE(JoinWindowsName(root, std::string_view("a\0b", 3)).empty());
}

TEST(Paths, FindCaseInsensitive) {
  TempDir dir;
  WriteText(dir.path() / "Shows" / "SHOW1" / "Scenes.CSV", "x");
  WriteText(dir.path() / "Shows" / "SHOW1" / "scenes.csv", "y");
  WriteText(dir.path() / "Devices" / "Spot.txt", "z");

  // Neither name matches exactly, so byte order decides: 'S' (0x53) sorts before 's' (0x73), which
  // picks Scenes.CSV over scenes.csv.
  EXPECT_EQ(FindCaseInsensitive(dir.path(), "shows\\show1\\SCENES.CSV"),
            dir.path() / "Shows" / "SHOW1" / "Scenes.CSV");  // first in byte order
  EXPECT_EQ(FindCaseInsensitive(dir.path(), "Shows/SHOW1/scenes.csv"),
            dir.path() / "Shows" / "SHOW1" / "scenes.csv");  // exact wins
  // A folder is found as well as a file.
  EXPECT_EQ(FindCaseInsensitive(dir.path(), "DEVICES"), dir.path() / "Devices");
  EXPECT_EQ(FindCaseInsensitive(dir.path(), "devices\\spot.TXT"),
            dir.path() / "Devices" / "Spot.txt");
  // No result is given for a missing leaf or folder, for a file used as a folder, or for a ".."
  // that would leave the base.
  EXPECT_FALSE(FindCaseInsensitive(dir.path(), "devices\\wash.txt"));
  EXPECT_FALSE(FindCaseInsensitive(dir.path(), "nothing\\spot.txt"));
  EXPECT_FALSE(FindCaseInsensitive(dir.path(), "devices\\spot.txt\\deeper"));
  EXPECT_FALSE(FindCaseInsensitive(dir.path() / "Devices", "..\\shows"));
}

TEST(Paths, WriteFileAtomicReplacesWholeFile) {
  TempDir dir;
  const fs::path target = dir.path() / "show.csv";
  const std::string first = "first version\r\n";
  ASSERT_TRUE(WriteFileAtomic(target, first.data(), first.size()));
  EXPECT_EQ(ReadAll(target), first);
  const std::string second = "v2";
  ASSERT_TRUE(WriteFileAtomic(target, second.data(), second.size()));
  EXPECT_EQ(ReadAll(target), second);
  // A null buffer with size 0 is accepted and leaves an empty file.
  ASSERT_TRUE(WriteFileAtomic(target, nullptr, 0));
  EXPECT_EQ(ReadAll(target), "");
  // Only the target is left in the folder, so no temporary file survives a successful write.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(Paths, FailedWriteLeavesOldFileAndNoTemporary) {
  TempDir dir;
  const fs::path target = dir.path() / "show.csv";
  WriteText(target, "old contents");

  // A file-size limit makes the write fail part-way, as a full disk would.
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // SIGXFSZ is ignored so that writing past the limit fails with an error instead of killing the
  // test process.
  auto old_handler = signal(SIGXFSZ, SIG_IGN);
  rlimit small = old_limit;
  small.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string big(8192, 'x');
  const bool ok = WriteFileAtomic(target, big.data(), big.size());
  // The limit and the handler are restored before any check, so later writes by the test run are
  // not cut short.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  signal(SIGXFSZ, old_handler);

  EXPECT_FALSE(ok);
  EXPECT_EQ(ReadAll(target), "old contents");
  // The count is 1: the old file is untouched and no partial temporary is left next to it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

  // A missing folder or a folder in the way is a failure too, and harmless.
  EXPECT_FALSE(WriteFileAtomic(dir.path() / "missing" / "x", "a", 1));
  fs::create_directory(dir.path() / "folder");
  EXPECT_FALSE(WriteFileAtomic(dir.path() / "folder", "a", 1));
  EXPECT_TRUE(fs::is_directory(dir.path() / "folder"));
  // The two entries are show.csv and "folder", so the refused writes created nothing.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace kelvo
