/*
 * Checks how CShowStorage moves a show's archive and System.csv between a transfer folder and the
 * floppy medium, how it copies warm images between a show's folder and the root, and how it waits
 * for a medium. The fixture puts a disk root and a medium folder side by side under one temporary
 * folder. It gives the storage no show directory, so only files move. Tests that need the medium
 * call UseFloppy first: the storage starts on the disk, and one toggle lands on the floppy. Put
 * and Get write and read whole files in binary, so the compared bytes are exactly those written.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/tests/temp_dir.h"
#include "show_data/show_storage.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;

// Missing parent folders are made first, so a test can drop a file deep in a tree in one call. The
// temporary ofstream is flushed and closed at the end of the statement, before the next line reads
// the file.
void Put(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// The whole file is read through its stream buffer. A file that cannot be opened gives an empty
// string rather than failing the test, so callers compare against the text they expect.
std::string Get(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ShowMediumTest : public ::testing::Test {
 protected:
  // The storage is given null for its show directory, since these tests only move files. Root and
  // medium are two sibling folders under the temporary folder.
  ShowMediumTest() : storage(nullptr, dir.path() / "root", dir.path() / "medium") {}
  // A failed ASSERT here returns only from this helper, so the calling test goes on after it; each
  // step depends on the one before, which is why all three are fatal.
  void UseFloppy() {
    ASSERT_EQ(storage.SelectShowFolder(CShowStorage::kShowFolder, -1), msg::Done);
    ASSERT_EQ(storage.ToggleMedium(), msg::Done);
    ASSERT_EQ(storage.ShowMedium(), CShowStorage::kFloppy);
  }
  fs::path Transfer() const { return storage.TransferFolder(); }
  // Where the medium keeps show n: a folder n.csv under Shows, named like the disk's show folders
  // but under a capitalised parent.
  fs::path Medium(std::uint32_t n) const {
    return dir.path() / "medium" / "Shows" / (std::to_string(n) + ".csv");
  }

  // Declared before storage, so the temporary folder exists when the storage is built from its
  // paths and is removed only after the storage is destroyed.
  kelvo::testing::TempDir dir;
  CShowStorage storage;
};

TEST_F(ShowMediumTest, AShowGoesToTheMediumAndComesBack) {
  UseFloppy();
  // Show 0 and a nonzero show are both walked, because they differ in whether System.csv travels
  // with the archive.
  for (std::uint32_t n : {0u, 5u}) {
    Put(Transfer() / "ShowData.zip", "zip of " + std::to_string(n));
    Put(Transfer() / "System.csv", "system of " + std::to_string(n));
    ASSERT_EQ(storage.StoreShowFiles(n), msg::Done);
    EXPECT_EQ(Get(Medium(n) / "ShowData.zip"), "zip of " + std::to_string(n));
    // Show 0 carries no System.csv either way.
    EXPECT_EQ(fs::exists(Medium(n) / "System.csv"), n != 0) << n;
    // A store leaves the storage pointed at that show's folder on the medium, and the fetch below
    // keeps it there.
    EXPECT_EQ(storage.CurrentFolder(), Medium(n));

    // Both transfer files are removed, so the fetch must bring each of them back from the medium.
    storage.DeleteTransferZip();
    fs::remove(Transfer() / "System.csv");
    ASSERT_EQ(storage.FetchShowFromFloppy(n), msg::Done);
    EXPECT_EQ(Get(Transfer() / "ShowData.zip"), "zip of " + std::to_string(n));
    EXPECT_EQ(fs::exists(Transfer() / "System.csv"), n != 0) << n;
    EXPECT_EQ(storage.CurrentFolder(), Medium(n));
  }
}

TEST_F(ShowMediumTest, FailedCopiesSayErrorAndLeaveTheTargetsAlone) {
  // The disk medium fetches nothing.
  Put(dir.path() / "root" / "shows" / "2.csv" / "ShowData.zip", "disk");
  // On the disk medium a fetch reports Done, yet nothing is copied into the transfer folder.
  EXPECT_EQ(storage.FetchShowFromFloppy(2), msg::Done);
  EXPECT_FALSE(fs::exists(Transfer() / "ShowData.zip"));

  UseFloppy();
  // A known System.csv in the transfer folder shows that each failed fetch below leaves it
  // untouched.
  Put(Transfer() / "System.csv", "kept");
  Put(Medium(3) / "ShowData.zip", "zip only");
  EXPECT_EQ(storage.FetchShowFromFloppy(3), msg::Error);  // no System.csv on the medium
  EXPECT_EQ(Get(Transfer() / "System.csv"), "kept");
  Put(Medium(4) / "System.csv", "system only");
  EXPECT_EQ(storage.FetchShowFromFloppy(4), msg::Error);  // no archive
  // A medium entry that is no regular file is not copied.
  fs::create_directories(Medium(6) / "System.csv");
  Put(Medium(6) / "ShowData.zip", "z");
  EXPECT_EQ(storage.FetchShowFromFloppy(6), msg::Error);

  // Without an archive in the transfer folder the store of show 7 is refused, and the medium's
  // existing System.csv for that show keeps its old text.
  fs::remove(Transfer() / "ShowData.zip");
  Put(Medium(7) / "System.csv", "old");
  EXPECT_EQ(storage.StoreShowFiles(7), msg::Error);  // no archive to store
  EXPECT_EQ(Get(Medium(7) / "System.csv"), "old");
}

TEST_F(ShowMediumTest, WarmImageCopiesBetweenShowAndRoot) {
  // Warm images live under root/shows/n.bin: CopyWarmDataIn copies a show's image to the root, and
  // CopyWarmDataOut copies the root's image to a show.
  const fs::path warm = dir.path() / "root" / "shows" / "3.bin" / "warmdata.bin";
  Put(warm, "warm 3");
  ASSERT_EQ(storage.CopyWarmDataIn(3), msg::Done);
  EXPECT_EQ(Get(dir.path() / "root" / "warmdata.bin"), "warm 3");
  EXPECT_EQ(storage.DeleteRootWarmData(), msg::Done);
  EXPECT_FALSE(fs::exists(dir.path() / "root" / "warmdata.bin"));
  EXPECT_EQ(Get(warm), "warm 3");
  // A second delete finds no root image and says Error.
  EXPECT_EQ(storage.DeleteRootWarmData(), msg::Error);

  Put(dir.path() / "root" / "warmdata.bin", "root image");
  ASSERT_EQ(storage.CopyWarmDataOut(8), msg::Done);
  EXPECT_EQ(Get(dir.path() / "root" / "shows" / "8.bin" / "warmdata.bin"), "root image");
  EXPECT_EQ(storage.CopyWarmDataIn(9), msg::Error);  // show 9 has no image
}

TEST_F(ShowMediumTest, WaitForFloppyLooksFiveTimesThenGivesUp) {
  int waits = 0;
  // medium_wait runs between looks at the medium. Counting its calls shows that with no medium
  // folder at all the storage waits five times and then gives up.
  storage.medium_wait = [&] { ++waits; };
  EXPECT_FALSE(storage.WaitForFloppy());  // no medium folder at all
  EXPECT_EQ(waits, 5);
  // The medium folder now exists, yet it alone does not count as a medium: the storage goes on
  // looking until disk.id is in it.
  fs::create_directories(dir.path() / "medium");
  waits = 0;
  storage.medium_wait = [&] {
    // The second wait writes disk.id, so the third look finds it and no further wait is made.
    if (++waits == 2) Put(dir.path() / "medium" / "disk.id", "x");
  };
  EXPECT_TRUE(storage.WaitForFloppy());  // found on the third look
  EXPECT_EQ(waits, 2);
}

}  // namespace
}  // namespace kelvo
