// The show as a USITT ASCII text: the export of a small show byte for byte,
// the import of our own export and of another console's file, and a refused
// file that leaves the show as it was.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "controller/console_core.h"
#include "controller/tests/playing_console.h"
#include "controller/tests/recording_shell_port.h"
#include "controller/store_codes.h"
#include "engine/engine_rig_tables.h"
#include "features/objects/objects.h"
#include "features/programmer/programmer.h"
#include "features/show_files/show_files.h"
#include "features/store/store.h"
#include "features/system/system.h"
#include "platform/clock.h"
#include "show_data/csv_file.h"
#include "show_data/csv_formats.h"
#include "show_data/fixture_selection.h"
#include "show_data/group_record.h"
#include "show_data/lpr_record.h"
#include "show_data/object_directory.h"
#include "show_data/rig_csv_formats.h"
#include "show_data/rig_setup.h"
#include "show_data/show_header.h"
#include "show_data/snap_record.h"
#include "show_data/tests/rig_test_util.h"
#include "features/store/tests/store_test_access.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using Dir = CObjectDirectory;

// Each test gets a fresh temporary root with a console playing over it, and every export and
// import runs under the console lock; helpers build one small rig and show that several tests then
// export, import or try to overwrite.
class UsittAsciiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place, so the template must be a writable array; the folder
    // it makes is new for this run.
    char tmpl[] = "/tmp/kelvo-ascii-XXXXXX";
    root_ = mkdtemp(tmpl);
    // The console's medium folder lies below the same root, so removing the root in TearDown takes
    // everything the console wrote.
    system_ = std::make_unique<test::PlayingConsole>(shell_, clock_, root_, root_ / "floppy");
  }
  void TearDown() override {
    // The console is destroyed first, and only then the folder it worked in is removed.
    system_.reset();
    fs::remove_all(root_);
  }
  CConsoleCore& Core() { return system_->Core(); }
  // The text that ExportUsittAscii writes and ImportUsittAscii reads, at the place these tests
  // expect it.
  fs::path AsciiFile() const { return root_ / "Temp" / "ascii.txt"; }

  // The mover, named "Mover", in the device library on disk.
  void PutMoverInLibrary() {
    DeviceType d;
    test::MakeMover(d);
    std::snprintf(d.FullName, sizeof d.FullName, "Mover");
    // A folder of the library gives each parameter its bank.
    for (std::uint32_t i = 0; i < d.NofPars(); ++i) d.Parameter(i).Bank = 0;
    // The export's $DEVICEDEF names the type "Mover", and the import looks types up by that name:
    // a name not in the library is refused, as the third refused case shows. The round-trip tests
    // therefore need this folder.
    const fs::path folder = root_ / "devices" / "Mover.dev";
    fs::create_directories(folder);
    CsvTableLock lock;
    RigFormats().Reset();
    CCsvFile dev, par, steps;
    ASSERT_NE(dev.Open(folder / "Device.csv", CCsvFile::kWrite), 0u);
    ASSERT_NE(par.Open(folder / "Parameter.csv", CCsvFile::kWrite), 0u);
    ASSERT_NE(steps.Open(folder / "Steps.csv", CCsvFile::kWrite), 0u);
    ASSERT_EQ(d.SaveCsv(dev, par, steps), msg::Done);
    RigFormats().Reset();
  }

  // Channels 1, 2 (at half proportion) and 7 on DMX 5, 6 and 12, and spot
  // 1, the mover, on address 1 of the second port, turned (orientation 5).
  void PatchSmallRig() {
    // A working copy of the rig: nothing reaches the console until Commit, the serial copy and
    // RebuildAfterPatch below.
    CRigSetup work(system_->Rig(), true);
    // Only set 0 is emptied, so the channels placed below are the only ones in that set.
    for (std::uint32_t i = 0; i < work.FixtureCapacity(); ++i)
      if (work.FixtureAt(0, i) != kNoFixture) work.DeleteFixture(0, i);
    DeviceType mover;
    test::MakeMover(mover);
    std::snprintf(mover.FullName, sizeof mover.FullName, "Mover");
    std::uint16_t slot = 0;
    ASSERT_EQ(work.AddDeviceFromStream(*test::DeviceStream(mover), slot), msg::Done);
    // Addresses here count from 0: channel 1 at 4 is exported as "0001<0005". The spot at 512 is
    // address 1 of the second port, "02<1/2", and the round trip reads 512 back.
    test::Place(work, 0, 0, 0, 4);
    test::Place(work, 0, 1, 0, 5);
    test::Place(work, 0, 6, 0, 11);
    test::Place(work, 1, 0, slot, 512);
    // Orientation 5 comes out as "$PATCHXY 0001<05" and is read back into the low three bits of
    // MirrorPatch.
    ASSERT_EQ(work.SetFixtureOrientation(1, 0, 5, true, true), msg::Done);
    ASSERT_EQ(work.Commit(), msg::Done);
    // Map entry 5 is DMX 6, channel 2. A proportion of 128 prints as "@50", where 255 would print
    // as "@100".
    work.Map()[5].flags = (work.Map()[5].flags & ~dmx_flag::Proportion) | 128;  // channel 2 at half
    // The serial copy is rebuilt after the direct map edit so that the half proportion is in the
    // copy the console takes over.
    ASSERT_EQ(work.RebuildSerialCopy(), msg::Done);
    RunLengthCodec copy;
    ASSERT_EQ(copy.Load(work.SerialCopy()->Data(), work.SerialCopy()->DataSize()), msg::Done);
    ConsoleLock lock(Core().Mutex);
    ASSERT_EQ(CSystem::Of(Core()).RebuildAfterPatch(copy, CRigSetup::kFixturesChanged | CRigSetup::kAddressesChanged, false),
              msg::Done);
  }

  // The cell is the fixture's start cell plus the parameter index. With no fixture at that set and
  // offset, a test failure is recorded and 0 is returned.
  std::uint16_t CellOf(std::uint32_t set, std::uint32_t offset, std::uint32_t parameter) {
    const FixtureRecord* r = system_->Rig().Fixture(system_->Rig().FixtureAt(set, offset));
    EXPECT_NE(r, nullptr);
    return r == nullptr ? 0 : static_cast<std::uint16_t>(r->StartCell + parameter);
  }

  // Cue 12.3 of Qlist 2: in 5 s, out at once, no delay, linked back to 4.0
  // three times; channel 1 full, channel 7 at 128, the mover's dimmer full,
  // its X (16 bit) at the top and its Y at 128 from library G 4 "Blue". Group 1 "Front": channels 7 and 1, the
  // mover.
  void StoreSmallShow() {
    ConsoleLock lock(Core().Mutex);
    CConsoleCore& core = Core();
    ASSERT_NE(CObjects::Of(core).CreateQlist(2), kNoHandle);
    ParamValueArray lib(core.Services.Rig->CellCount(), nullptr);
    lib[CellOf(1, 0, 2)].value = 128;
    // With no question set, the store goes ahead without asking, since nothing here would answer.
    CStore::Of(core).StoreOptionsByte() = store::kNoQuestion;
    ASSERT_EQ(CStore::Of(core).StoreCore(Dir::kLibrary, store::kTypeLibrary, 2, PagedNumber(2, 4), false, nullptr, &lib),
              msg::Done);
    ASSERT_EQ(CObjects::Of(core).SetObjectText(system_->Directory().FindObject(Dir::kLibrary, 0, PagedNumber(2, 4)), "Blue"),
              msg::Done);
    ParamValueArray v(core.Services.Rig->CellCount(), nullptr);
    v[CellOf(0, 0, 0)].value = 255;
    v[CellOf(0, 6, 0)].value = 128;
    v[CellOf(1, 0, 0)].value = 255;
    v[CellOf(1, 0, 1)].value = 65535;
    v[CellOf(1, 0, 2)].value = 128;
    v[CellOf(1, 0, 2)].library = 4;
    CStore::Of(core).StoreOptionsByte() = store::kNoQuestion;
    // Look numbers here are the Qlist times 10000 plus the cue times 10: 20123 is cue 12.3 of
    // Qlist 2, and 20040 below is cue 4.0.
    ASSERT_EQ(CStore::Of(core).StoreCore(Dir::kScene, store::kTypeLook, 9999, 20123, false, nullptr, &v), msg::Done);
    const ObjectHandle h = CObjects::Of(core).CreateSnap(20123);
    ASSERT_NE(h, kNoHandle);
    // The snap stays pinned while its record is changed in place through SnapRecord, and is
    // unpinned only after the view is done.
    CObjects::Of(core).PinSnapUnderEdit(h);
    ASSERT_EQ(CObjects::Of(core).AssignToSnapPlayback(20123, 20, Dir::kScene, 20123, system_->Header().Time), msg::Done);
    {
      CObjectDirectory::Entry e;
      ASSERT_TRUE(system_->Directory().ReadEntry(h, e));
      SnapRecord snap(CObjects::Of(core).SnapUnderEdit().Record, e.record_size);
      TimePairRecord t = snap.Times();
      // Times are in hundredths of a second: pairs[1] time 0 exports as "DOWN Cut", and pairs[2]
      // time 500 exports as "UP 0:05.0".
      t.pairs[1] = {0, 0xFFFFFFFFu};
      t.pairs[2] = {500, 0xFFFFFFFFu};
      snap.SetTimes(t);
      // The loop goes back to 20040, cue 4.0, three times: "$$LOOP 4.0 , 3".
      snap.SetLoop(20040, 3);
    }
    CObjects::Of(core).UnpinSnapUnderEdit();
    ASSERT_EQ(CObjects::Of(core).SetObjectText(h, "Sunrise"), msg::Done);

    CProgrammer::Of(core).WorkingSelection()->Clear(false);
    // Channels are selected as 7 and then 1, yet the group exports as "CHAN 1, 7".
    for (const std::uint32_t offset : {6u, 0u}) EXPECT_EQ(CProgrammer::Of(core).WorkingSelection()->Select(system_->Rig().FixtureAt(0, offset)), msg::Done);
    EXPECT_EQ(CProgrammer::Of(core).WorkingSelection()->Select(system_->Rig().FixtureAt(1, 0)), msg::Done);
    // The typed text gives the group its name. It is cleared afterwards so that no later store
    // takes it.
    StoreTestAccess::State(CStore::Of(core)).TypedText = "Front";
    ASSERT_TRUE(msg::IsSuccess(CObjects::Of(core).StoreGroup(1)));
    StoreTestAccess::State(CStore::Of(core)).TypedText.clear();
    CProgrammer::Of(core).WorkingSelection()->Clear(false);
  }

  // Read in binary so that the CR LF line ends stay in the compared text.
  std::string ReadAscii() const {
    std::ifstream in(AsciiFile(), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The Temp folder is made first because a test may write the file before any export has created
  // it.
  void WriteAscii(const std::string& text) {
    fs::create_directories(AsciiFile().parent_path());
    std::ofstream(AsciiFile(), std::ios::binary) << text;
  }
  MessageCode Export() {
    ConsoleLock lock(Core().Mutex);
    return CShowFiles::Of(Core()).ExportUsittAscii();
  }
  MessageCode Import() {
    ConsoleLock lock(Core().Mutex);
    return CShowFiles::Of(Core()).ImportUsittAscii();
  }

  fs::path root_;
  RecordingShellPort shell_;
  ManualClock clock_{0};
  std::unique_ptr<test::PlayingConsole> system_;
};

// Each LF gets a CR before it: "A\nB" becomes "A\r\nB". The expected text can then be written with
// plain LF line ends.
std::string CrLf(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST_F(UsittAsciiTest, ExportOfASmallShowIsExact) {
  PatchSmallRig();
  StoreSmallShow();
  ASSERT_EQ(Export(), msg::SaveSuccessful);
  // A cue 0.0 of Qlist 2 is exported before 12.3, although only 12.3 was stored.
  const std::string expected = CrLf(
      "MANUFACTURER\tQUORVANTA\n"
      "CONSOLE\tKELVO\n"
      "$VER\t1.0.0.1\n"
      "SET CHANNELS\t3\n"
      "SET DIMMERS\t3\n"
      "SET $SPOTS\t1\n"
      "SET $INPUT\t1\n"
      "SET $SCROLLERS\t0\n"
      "SET $FRAMES\t0\n"
      "\nPATCH 1\t\t0001<0005@100 0002<0006@50 0007<0012@100 "
      "\n\n"
      "\n$DEVICEDEF\t001\tChannel\t01<00 "
      "\n$DEVICEDEF\t002\tMover\t01<03 02<00 03<02 "
      "\n\n"
      "\n$PATCHSPOT\t0001=02<1/2 "
      "\n\n"
      "\n$PATCHXY\t0001<05 "
      "\n\n$QLIST\t 2\nCUE\t   0.0"
      "\nTEXT\t\t"
      "\nDOWN\t\t0.0\nUP\t\t0:02.0\n$$DELAY\t\t0.0"
      "\nLINK\t\t0.0\n$$LOOP\t\t0.0 , HO\n"
      "\n"
      "\n\n$QLIST\t 2\nCUE\t   12.3"
      "\nTEXT\t\tSunrise"
      "\nDOWN\t\tCut\nUP\t\t0:05.0\n$$DELAY\t\t0.0"
      "\nLINK\t\t0.0\n$$LOOP\t\t4.0 , 3\n"
      "\nCHAN\t\t1@HFF, 7@H80, \n"
      "\n$$SPOT\t1 0@100, 1@100, 2@50=POS<4, "
      "\n\n"
      "\n\n$LIB_G\t 4\nTEXT\tBlue\n$$SPOT\t1 2@50, "
      "\n\nGROUP\t 1\n"
      "\nTEXT\tFront"
      "\nCHAN\t1, 7, \n"
      "\n$$SPOT\t1, "
      "\n\nENDDATA\t\n");
  EXPECT_EQ(ReadAscii(), expected);
}

TEST_F(UsittAsciiTest, OwnExportImportsBackToTheSameShow) {
  PutMoverInLibrary();
  PatchSmallRig();
  StoreSmallShow();
  ASSERT_EQ(Export(), msg::SaveSuccessful);
  const std::string first = ReadAscii();
  // A different show in between, which the import must replace whole.
  {
    ConsoleLock lock(Core().Mutex);
    // Qlist 5 exists only in this in-between show, so finding it gone proves that the import
    // replaced the show whole.
    ASSERT_NE(CObjects::Of(Core()).CreateQlist(5), kNoHandle);
  }
  ASSERT_TRUE(msg::IsSuccess(Import())) << CShowFiles::Of(Core()).AsciiImportError();
  EXPECT_EQ(system_->Directory().FindObject(Dir::kQlist, 0, 5), kNoHandle);
  const FixtureRecord* spot = system_->Rig().Fixture(system_->Rig().FixtureAt(1, 0));
  ASSERT_NE(spot, nullptr);
  EXPECT_EQ(spot->Address(kMainPart, 0), 512);
  EXPECT_EQ(spot->MirrorPatch & 7, 5u);
  ASSERT_EQ(Export(), msg::SaveSuccessful);
  // Byte for byte, the second export equals the first.
  EXPECT_EQ(ReadAscii(), first);
}

TEST_F(UsittAsciiTest, AnotherConsolesFileBringsItsPatchAndCues) {
  // Lowercase keywords, the "!" comment line and unknown "$" lines are all taken without refusal.
  // "@FL" means full and "H80" is hex.
  WriteAscii(
      "! from another board\r\n"
      "IDENT 3:0\r\n"
      "Manufacturer Other\r\n"
      "SET CHANNELS 3\r\n"
      "patch 1 1<10@FL 2<11@FL 3<12@H80\r\n"
      "$VENDOR_THING 1 2 3\r\n"
      "cue 1\r\n"
      "Text Preset\r\n"
      "up 5\r\n"
      "$$VENDOR 9\r\n"
      "chan 1/FL 2/50 3/H40\r\n"
      "CUE 2.5\r\n"
      "DOWN 1:30\r\n"
      "LINK 1\r\n"
      "CHAN 3/100\r\n"
      "ENDDATA\r\n");
  ASSERT_TRUE(msg::IsSuccess(Import())) << CShowFiles::Of(Core()).AsciiImportError();
  CRigSetup& rig = system_->Rig();
  for (std::uint32_t c = 0; c < 3; ++c) {
    const FixtureRecord* r = rig.Fixture(rig.FixtureAt(0, c));
    ASSERT_NE(r, nullptr) << c;
    // Addresses read back from 0, so patch 1<10 gives 9.
    EXPECT_EQ(r->Address(kMainPart, 0), 9 + c);
  }
  // "@FL" gives a proportion of 255 and "@H80" gives 0x80.
  EXPECT_EQ(rig.Map()[9].flags & dmx_flag::Proportion, 255u);
  EXPECT_EQ(rig.Map()[11].flags & dmx_flag::Proportion, 0x80u);
  CObjectDirectory& dir = system_->Directory();
  EXPECT_NE(dir.FindObject(Dir::kQlist, 0, 1), kNoHandle);
  // -1 means there is no look with that number; 0 means the look does not hold that channel's
  // cell.
  auto level = [&](std::uint32_t look, std::uint32_t channel) {
    const ObjectHandle h = dir.FindObject(Dir::kScene, 0, look);
    if (h == kNoHandle) return -1;
    CObjectDirectory::Entry e;
    dir.ReadEntry(h, e);
    CObjectCursor cursor(dir, h);
    CellValue v;
    return LprRecord(cursor.Pin(), e.record_size).GetCell(CellOf(0, channel - 1, 0), v) == 1 ? int{v.value} : 0;
  };
  // Cue 1 of Qlist 1 is look 10010. "1/FL" gives 255, "2/50" gives 128 and "3/H40" gives 0x40.
  EXPECT_EQ(level(10010, 1), 255);
  EXPECT_EQ(level(10010, 2), 128);
  EXPECT_EQ(level(10010, 3), 0x40);
  // Cue 2.5 is look 10025. "3/100" gives 255, and channel 1, which is not named there, is absent.
  EXPECT_EQ(level(10025, 3), 255);
  EXPECT_EQ(level(10025, 1), 0);
  const ObjectHandle snap = dir.FindObject(Dir::kSnap, 0, 10025);
  ASSERT_NE(snap, kNoHandle);
  CObjectDirectory::Entry e;
  dir.ReadEntry(snap, e);
  CObjectCursor cursor(dir, snap);
  SnapRecord record(cursor.Pin(), e.record_size);
  // "DOWN 1:30" is 90 s, 9000 hundredths. "LINK 1" links to look 10010.
  EXPECT_EQ(record.Times().pairs[1].time, 9000u);
  EXPECT_EQ(record.LoopLink(), 10010u);
}

// A name with control characters is read as it is written back: the next
// export and import keep it.
TEST_F(UsittAsciiTest, ANameWithControlCharactersSurvivesARoundTrip) {
  // The string is split after \x02 so that the hex escape does not also take the "B" of "Blue".
  // The control character is dropped and the tab becomes a space, as the export shows.
  WriteAscii("PATCH 1 1<1@FL\nCUE 1\nTEXT \x02" "Blue\tSky\nCHAN 1/H80\nGROUP 1\nTEXT Front\x01\nCHAN 1\nENDDATA\n");
  ASSERT_TRUE(msg::IsSuccess(Import())) << CShowFiles::Of(Core()).AsciiImportError();
  ASSERT_EQ(Export(), msg::SaveSuccessful);
  const std::string first = ReadAscii();
  EXPECT_NE(first.find("\nTEXT\t\tBlue Sky\r\n"), std::string::npos) << first;
  EXPECT_NE(first.find("\nCHAN\t\t1@H80, "), std::string::npos) << first;
  ASSERT_TRUE(msg::IsSuccess(Import())) << CShowFiles::Of(Core()).AsciiImportError();
  ASSERT_EQ(Export(), msg::SaveSuccessful);
  // Once cleaned up, the name and level stay the same over a second import and export.
  EXPECT_EQ(ReadAscii(), first);
}

TEST_F(UsittAsciiTest, AFileOfOnlyEnddataLeavesAClearedShow) {
  PatchSmallRig();
  StoreSmallShow();
  WriteAscii("ENDDATA\r\n");
  ASSERT_TRUE(msg::IsSuccess(Import())) << CShowFiles::Of(Core()).AsciiImportError();
  // The rig is emptied, but the channel device type stays in the library.
  EXPECT_EQ(system_->Rig().FixtureCount(), 0);
  EXPECT_GE(system_->Rig().Library()->FindDevice(CRigSetup::kChannelDeviceId), 0);
  // Snap 0 holds the playbacks of every show; nothing else is left.
  for (const std::uint32_t kind : {Dir::kQlist, Dir::kScene, Dir::kGroup, Dir::kLibrary})
    EXPECT_EQ(system_->Directory().FirstOfKind(kind, 0), kNoHandle) << kind;
  // The stored cue's snap, 20123, is gone as well.
  EXPECT_EQ(system_->Directory().FindObject(Dir::kSnap, 0, 20123), kNoHandle);
}

TEST_F(UsittAsciiTest, ARefusedFileLeavesTheShowAsItWas) {
  PutMoverInLibrary();
  PatchSmallRig();
  StoreSmallShow();
  // The object count taken before the refused imports must be the same after each of them.
  const std::uint32_t objects = system_->Directory().ObjectCount();
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"CUE 1\nCHAN 1/50\nCUE 2\nCHAN 600/50\n", "line 4: channel 600"},
      {"MANUFACTURER\tQUORVANTA\n$DEVICEDEF\t002\tMover\t01<03 \n$PATCHSPOT\t0001=02<512/4 \n",
       "line 3: spot 1 cannot be patched to DMX address 2048"},
      {"MANUFACTURER\tQUORVANTA\n$DEVICEDEF\t002\tNoSuchLamp\t01<00 \n$PATCHSPOT\t0001=02<1/1 \n",
       "line 3: device type \"NoSuchLamp\""},
      {"MANUFACTURER\tQUORVANTA\nPATCH 1\t\t0001<0001@100 \nCUE\t 1\n$$SPOT\t1 0@50, \n", "line 3: spot 1 is not"},
  };
  for (const auto& c : cases) {
    WriteAscii(c.text);
    EXPECT_EQ(Import(), msg::Error) << c.text;
    EXPECT_NE(CShowFiles::Of(Core()).AsciiImportError().find(c.error), std::string::npos)
        << CShowFiles::Of(Core()).AsciiImportError();
    EXPECT_EQ(system_->Directory().ObjectCount(), objects) << c.text;
    EXPECT_NE(system_->Directory().FindObject(Dir::kSnap, 0, 20123), kNoHandle);
    // Channel 7 keeps address 11, that is DMX 12, so the rig was not touched either.
    EXPECT_EQ(system_->Rig().Fixture(system_->Rig().FixtureAt(0, 6))->Address(kMainPart, 0), 11);
  }
  // A missing file is refused in the same way, and the show stays.
  fs::remove(AsciiFile());
  EXPECT_EQ(Import(), msg::Error);
  EXPECT_NE(system_->Directory().FindObject(Dir::kSnap, 0, 20123), kNoHandle);
}

}  // namespace
}  // namespace kelvo
