/*
 * Tests CShowStorage's saves and loads of show folders, each a ShowData.zip with a System.csv
 * beside it. They also cover part loads and merges into a running show, refusals of damaged or odd
 * files, show and device listings, and warm images and binary shows. The fixture patches a rig and
 * fills a show memory with every object kind; tests save it under a scratch root, often damage the
 * saved files, and load into fresh memory. Refused loads are checked twice: the reason names file,
 * row and column, and ShowObjects of the running show is unchanged.
 */
#include "show_data/show_storage.h"

#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/bytes.h"
#include "platform/paths.h"
#include "show_data/chase_record.h"
#include "show_data/csv_file.h"
#include "show_data/csv_formats.h"
#include "show_data/rig_csv_formats.h"
#include "show_data/show_archive.h"
#include "show_data/show_loaders.h"
#include "show_data/show_memory.h"
#include "show_data/snap_record.h"
#include "show_data/tests/csv_test_util.h"
#include "show_data/tests/show_builder.h"
#include "platform/tests/mode_rights.h"
#include "show_data/warm_image.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using test::ObjectKey;
using test::ShowMemory;
using test::ShowObjects;

// Every object of `a` is in `b` under the same key with the same record
// bytes, and `b` holds no other.
void ExpectSameShow(CObjectDirectory& a, CObjectDirectory& b) {
  const auto want = ShowObjects(a);
  const auto got = ShowObjects(b);
  // A count mismatch is only an EXPECT, so the loop still runs and names each key that b lacks.
  EXPECT_EQ(want.size(), got.size());
  for (const auto& [key, bytes] : want) {
    SCOPED_TRACE(testing::Message() << "kind " << key.kind << " parent " << key.parent << " number " << key.number);
    const ObjectHandle h = b.FindObject(key.kind, key.parent, key.number);
    ASSERT_NE(h, kNoHandle);
    CObjectCursor c(b, h);
    const std::uint8_t* rec = c.Pin();
    // Each record begins with its own length as a 32-bit value. Comparing that first catches a
    // record of another size before memcmp reads that many bytes from it.
    ASSERT_EQ(GetU32(rec), bytes.size());
    EXPECT_EQ(std::memcmp(rec, bytes.data(), bytes.size()), 0);
  }
}

// Show files end their lines with CR LF. The header line is everything before the first pair, or
// the whole text when there is none.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find("\r\n")); }

class ShowStorageTest : public ::testing::Test {
 protected:
  ShowStorageTest() {
    // A rig of 4 channels and 2 movers, patched the way the round trip test passes its channel and
    // mover counts.
    EXPECT_TRUE(test::PatchRig(rig_, 4, 2));
    BuildShow(show_.dir);
  }

  // A failed build returns only from this helper, and the test then runs on with a partly built
  // show.
  void BuildShow(CObjectDirectory& dir) { ASSERT_TRUE(test::AddEveryKind(dir, rig_, header_)); }

  fs::path ShowFolder(std::uint32_t n) const { return root_.path() / "shows" / (std::to_string(n) + ".csv"); }

  // The directory argument goes unused: the storage loads into the directory it was built with.
  MessageCode Load(CShowStorage& storage, CObjectDirectory& /*dir*/, std::uint32_t n, std::uint32_t part,
                   bool whole, CRigSetup& rig) {
    std::string name;
    return storage.LoadShow({n, part, whole}, rig, header_, name, hooks_);
  }

  test::ScratchFolder root_;
  CRigSetup live_;
  // live_ is declared before rig_, so it already exists when rig_ is built from it.
  CRigSetup rig_{live_, true};
  ShowHeader header_;
  ShowMemory show_;
  ShowCommitHooks hooks_;
};

TEST_F(ShowStorageTest, SaveAndLoadGiveBackEveryRecordAndTheRig) {
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  ASSERT_EQ(storage.SaveShow(7, "My show", rig_, header_), msg::Done);
  std::vector<std::string> entries;
  // A save leaves exactly the archive and System.csv in the show folder, with no working files
  // beside them.
  for (const auto& e : fs::directory_iterator(ShowFolder(7))) entries.push_back(e.path().filename());
  std::sort(entries.begin(), entries.end());
  EXPECT_EQ(entries, (std::vector<std::string>{"ShowData.zip", "System.csv"}));

  ShowMemory loaded;
  CShowStorage reader(&loaded.dir, root_.path(), root_.path() / "floppy");
  CRigSetup rig;
  int after_calls = 0;
  bool rig_changed = false;
  // The second hook receives whether the rig changed. A whole load into an empty rig must call it
  // exactly once, with true.
  ShowCommitHooks hooks{[] {}, [&](bool changed) {
                          ++after_calls;
                          rig_changed = changed;
                        }};
  std::string name;
  ASSERT_EQ(reader.LoadShow({7, load_part::kAll, true}, rig, header_, name, hooks), msg::Done);
  EXPECT_EQ(name, "My show");
  EXPECT_EQ(after_calls, 1);
  EXPECT_TRUE(rig_changed);
  EXPECT_EQ(rig.FixtureCount(), rig_.FixtureCount());
  EXPECT_EQ(rig.CellCount(), rig_.CellCount());
  // The loaded rig also has a serial copy, which the binary show tests below store and read back.
  EXPECT_NE(rig.SerialCopy(), nullptr);
  ExpectSameShow(show_.dir, loaded.dir);
  // No scratch folder is left behind.
  EXPECT_TRUE(fs::is_empty(root_.path() / "Temp"));
}

// A hand-made show may number its chases beyond the console's 72: the
// chases and their steps come back alike.
TEST_F(ShowStorageTest, ChasesNumberedBeyondTheConsolesRangeKeepTheirSteps) {
  RigLprView view(rig_);
  const std::uint8_t steps[] = {1};
  // Chase 80 has one step. 800001 is step 1 of chase 80, by the numbering that makes step 1 of
  // chase 3 the number 30001 in the part load cases.
  ASSERT_NE(test::AddChase(show_.dir, header_, 80, steps, "High"), kNoHandle);
  ASSERT_NE(test::AddLook(show_.dir, view, 1, 800001, 6, "High step"), kNoHandle);
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  ASSERT_EQ(storage.SaveShow(6, "high", rig_, header_), msg::Done);
  ShowMemory loaded;
  CShowStorage reader(&loaded.dir, root_.path(), root_.path() / "floppy");
  CRigSetup rig;
  ASSERT_EQ(Load(reader, loaded.dir, 6, load_part::kAll, true, rig), msg::Done);
  ExpectSameShow(show_.dir, loaded.dir);
}

TEST_F(ShowStorageTest, ArchiveHoldsTheShowFilesInOrderWithTheirHeaderLines) {
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  ASSERT_EQ(storage.SaveShow(2, "x", rig_, header_), msg::Done);
  std::vector<ArchiveEntry> entries;
  ASSERT_EQ(ReadArchive(ShowFolder(2) / "ShowData.zip", ShowArchiveNames(), entries), msg::Done);
  std::vector<std::string> names;
  for (const ArchiveEntry& e : entries) names.push_back(e.name);
  // The archive's order is fixed and checked whole: System.csv first, then the show's files, the
  // cells file, and the rig's files.
  EXPECT_EQ(names, (std::vector<std::string>{
                       "System.csv", "Chasers.csv", "EffCells.csv", "Effects.csv", "GroupEntry.csv",
                       "Groups.csv", "LibDevices.csv", "LibParams.csv", "LPRs.csv", "Palettes.csv",
                       "Qlists.csv", "SnapEntry.csv", "Snaps.csv", "Events.csv", "CellsAttributes.bin",
                       "Address.csv", "Cells.csv", "Config.csv", "Device.csv", "FixtAdd.csv",
                       "Fixture.csv", "Parameter.csv", "Sets.csv", "Steps.csv"}));
  auto text = [&](const char* name) {
    for (const ArchiveEntry& e : entries)
      if (e.name == name) return FirstLine(e.data);
    return std::string("missing");
  };
  EXPECT_EQ(text("LPRs.csv"), CsvHeader(kCsvLprs));
  EXPECT_EQ(text("System.csv"), CsvHeader(kCsvSystem));
  EXPECT_EQ(text("LibDevices.csv"), "PaletteId,SwVer,DeviceId");
  EXPECT_EQ(text("LibParams.csv"), CsvHeader(kCsvLibParams));
  EXPECT_EQ(text("Palettes.csv"), "PaletteId");
  EXPECT_EQ(text("Effects.csv"), CsvHeader(kCsvEffects));
  EXPECT_EQ(text("EffCells.csv"), CsvHeader(kCsvEffCells));
  EXPECT_EQ(text("Events.csv"), CsvHeader(kCsvEvents));
  // Scene 5 is LprId 1000050; cue 1.1 is 1100100.
  bool scene = false, cue_look = false;
  for (const ArchiveEntry& e : entries) {
    if (e.name != "LPRs.csv") continue;
    // Each row is searched for just after a CR LF, so a match can only start at a row's first
    // field.
    scene = e.data.find("\r\n1000050,\"Opening\",1,0,") != std::string::npos;
    cue_look = e.data.find("\r\n1100100,,1,0,") != std::string::npos;
  }
  EXPECT_TRUE(scene);
  EXPECT_TRUE(cue_look);
}

// What a save writes, its load reads back whole: a second save of the
// loaded show writes the same bytes, and the entries carry the save's date.
TEST_F(ShowStorageTest, SaveLoadSaveWritesTheSameBytes) {
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  ASSERT_EQ(storage.SaveShow(7, "again", rig_, header_), msg::Done);
  ShowMemory loaded;
  CShowStorage reader(&loaded.dir, root_.path(), root_.path() / "floppy");
  CRigSetup rig;
  std::string name;
  // header_ is reused: the load writes the saved header into it, and the second save writes that
  // header out again.
  ASSERT_EQ(reader.LoadShow({7, load_part::kAll, true}, rig, header_, name, hooks_), msg::Done);
  ASSERT_EQ(reader.SaveShow(8, "again", rig, header_), msg::Done);
  std::vector<ArchiveEntry> first, second;
  ASSERT_EQ(ReadArchive(ShowFolder(7) / "ShowData.zip", ShowArchiveNames(), first), msg::Done);
  ASSERT_EQ(ReadArchive(ShowFolder(8) / "ShowData.zip", ShowArchiveNames(), second), msg::Done);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    EXPECT_EQ(first[i].name, second[i].name);
    EXPECT_EQ(first[i].data, second[i].data) << first[i].name;
  }

  // Only the first entry's date is read, through minizip's own calls on the saved archive.
  unzFile uf = unzOpen64((ShowFolder(7) / "ShowData.zip").c_str());
  ASSERT_NE(uf, nullptr);
  ASSERT_EQ(unzGoToFirstFile(uf), UNZ_OK);
  unz_file_info64 info{};
  ASSERT_EQ(unzGetCurrentFileInfo64(uf, &info, nullptr, 0, nullptr, 0, nullptr, 0), UNZ_OK);
  unzClose(uf);
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // minizip's tmu_date holds the full year, so it is compared with tm_year plus 1900.
  EXPECT_EQ(info.tmu_date.tm_year, static_cast<uLong>(local.tm_year + 1900));
  EXPECT_GE(info.tmu_date.tm_mday, 1u) << "a day of the month, not 0";
}

// Every file of a save, byte for byte: the header line as the files have
// always carried it, and the whole text by its length and CRC. A snap with
// playbacks in both modes fills the snap entry rows.
TEST_F(ShowStorageTest, SaveWritesTheSameFilesAsEver) {
  // One look state, and a chase state built from a copy of it, are stored in slots 0 and 3 of a
  // snap, so the snap entry file holds rows of both modes.
  PotState scene;
  scene.Mode = PlaybackKind::kLook;
  scene.AssignmentNum = 5;
  scene.Fade = {250, 40, 120};
  scene.Times.pairs[1] = {300, 50};
  scene.SubMaster = 200;
  scene.S2LFreq = 3;
  PotState chase = scene;
  chase.Mode = PlaybackKind::kChase;
  chase.AssignmentNum = 3;
  chase.CurrStep = 1;
  chase.NextStep = 2;
  chase.Loop = {4, 2, loop_flag::Rewind};
  // Snap 2 is made through a callback that writes into a record of up to 3236 bytes. It returns
  // the size used, and 0 when any step fails, which refuses the add.
  ASSERT_NE(test::AddObject(show_.dir, CObjectDirectory::kSnap, 0, 2, 3236,
                            [&](std::uint8_t* b, std::uint32_t room) {
                              SnapRecord s(b, room);
                              if (s.Init(CObjectDirectory::kSnap, header_) != msg::Done ||
                                  s.StorePotState(0, scene, nullptr) != msg::Done ||
                                  s.StorePotState(3, chase, nullptr) != msg::Done)
                                return 0u;
                              return s.Named().TotalSize();
                            }),
            kNoHandle);
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  ASSERT_EQ(storage.SaveShow(2, "Golden", rig_, header_), msg::Done);
  std::vector<ArchiveEntry> entries;
  ASSERT_EQ(ReadArchive(ShowFolder(2) / "ShowData.zip", ShowArchiveNames(), entries), msg::Done);
  ASSERT_FALSE(entries.empty());
  // The System.csv beside the archive holds the same bytes as the archive's first entry.
  EXPECT_EQ(test::Slurp(ShowFolder(2) / "System.csv"), entries[0].data);
  struct Golden {
    const char* name;
    const char* header;  // nullptr for a binary file
    std::size_t size;
    std::uint32_t crc;
  };
  // Each row gives the entry's name, its header line (null for the binary file), and the length
  // and CRC-32 of its full text. A change to any written byte shows as a new size or CRC here.
  static const Golden kGolden[] = {
      {"System.csv",
       "ShowName,Time,LprTimeScn,LprTimeCue,LprTimeChs,LprTimeStp,HomeScene,CurrSnap,Curve,"
       "ChsPtrn,VC,VC2,FaderBO,ConsoleRate,RegainPrio,AutoSeq,ClrEditor,Track,PbAutoBO,"
       "FdrCntrl,S2L,LprStoreScn,LprStoreChsStp,LprStoreLib,LprStoreEff,LprDefStoreOp,"
       "LibStoreFocus,LibStoreColor,LibStoreBeam,Midi_Chan,Midi_Ofst,Midi_Enable,"
       "SMPTE_Frames,ObjectInfo,SoftWare Name,SoftWare Version,File Ver,ClrEditorAStor,"
       "FlaseOnPbs,Faders_As_Editor,Paging_Faders,Xfader_As_LTP,Snap_Option,VC_Port1,"
       "VC_Port2,VC_Port3,VC_Port4,GroupMode,LockLibs,PbsAsXfader,CommandFromPanel",
       682, 0x7db24d5eu},
      {"Chasers.csv",
       "Name,ChaserId,FadeTime,SoftLevel,RateAmp,First,Last,NofSteps,Loops,Pattern,"
       "Direction,Rewind,Manual,Loop,S2L,Steps0to7,Steps8to15,Steps16to23,Steps24to31,"
       "BOStep,Steps32to39,Steps40to47",
       237, 0x6236b7feu},
      {"EffCells.csv",
       "CellId,Fixture,LprId,Value,Library,Prim,Rate,Offset,Size,Delta,On,Total,Mult,Loops",
       125, 0xe4649b87u},
      {"Effects.csv",
       "EffectId,SwVer,NumOfFixt,AttribMask",
       55, 0x513eb021u},
      {"GroupEntry.csv",
       "GroupId,Set,Index",
       40, 0xd15d0f36u},
      {"Groups.csv",
       "Name,GroupId,NoFixtures",
       38, 0x94995f16u},
      {"LibDevices.csv",
       "PaletteId,SwVer,DeviceId",
       69, 0x078f73b8u},
      {"LibParams.csv",
       "CellId,DeviceId,LprId,Value,Library,Prim,Rate,Offset,Size,Delta,On,Total,Mult",
       220, 0x833cc04fu},
      {"LPRs.csv",
       "LprId,Name,Qlist,Type,LibType,TimeIn,TimeOut,EffMult,NumOfCells,Time0,Delay0,Time1,"
       "Delay1,Time2,Delay2,Time3,Delay3,Time4,Delay4,Time5,Delay5",
       471, 0x561568a3u},
      {"Palettes.csv",
       "PaletteId",
       19, 0x99286bbfu},
      {"Qlists.csv",
       "Qlist,QlistName,Next,Prev,Snap",
       55, 0x238ca15fu},
      {"SnapEntry.csv",
       "SnapId,FadeTime,SoftLevel,RateAmp,Loops,Pattern,Direction,Rewind,Manual,Loop,S2L,"
       "Mode,AssignState,EffRateAmp,SubMaster,AssignmentNum,CurrStep,NextStep,S2LFreq,"
       "S2LThreshold,FaderControlId,PotVal,AssChngMsk,TmChngMsk,PotMode,Time0,Delay0,Time1,"
       "Delay1,Time2,Delay2,Time3,Delay3,Time4,Delay4,Time5,Delay5,LprTmChng,PbdAsXfader",
       3292, 0x5750d39bu},
      {"Snaps.csv",
       "Name,SnapId,FadeTime,S2L_T_Low,S2L_T_Mid,S2L_T_High,S2L_F_Low,S2L_F_Mid,S2L_F_High,"
       "S2L_Q_Low,S2L_Q_Mid,S2L_Q_High,S2L_Enabled,Prio2Pbd1,Prio2Pbd2,Prio2Pbd3,Prio2Pbd4,"
       "Prio2Pbd5,Prio2Pbd6,Prio2Pbd7,Prio2Pbd8,Prio2Pbd9,Prio2Pbd10,Prio2Pbd11,Prio2Pbd12,"
       "Prio2Pbd13,Prio2Pbd14,Prio2Pbd15,Prio2Pbd16,Prio2Pbd17,Prio2Pbd18,Prio2Pbd19,"
       "Prio2Pbd20,Prio2Pbd21,Prio2Pbd22,Time0,Delay0,Time1,Delay1,Time2,Delay2,Time3,"
       "Delay3,Time4,Delay4,Time5,Delay5,LoopLink,LoopCount",
       865, 0x8c540e5au},
      {"Events.csv",
       "Event,Type,RecordId,Time",
       52, 0xab549194u},
      {"CellsAttributes.bin",
       nullptr,
       193, 0x43aa0777u},
      {"Address.csv",
       "Port,Address1,DimmerBit1,GMBit1,CurvNum1,PropPatch1,Address2,DimmerBit2,GMBit2,"
       "CurvNum2,PropPatch2,Address3,DimmerBit3,GMBit3,CurvNum3,PropPatch3,Address4,"
       "DimmerBit4,GMBit4,CurvNum4,PropPatch4",
       532, 0x750bf335u},
      {"Cells.csv",
       "Fixture,ParNumber,Twin,NofAddr",
       112, 0x69449cd1u},
      {"Config.csv",
       "NofDev,NofFixt,NofSets,NofCells",
       43, 0xa284ca04u},
      {"Device.csv",
       "DeviceId,SwVer,FullName,ShortName,MovingHead,SpanPan,SpanTilt,NofPars",
       158, 0xb938a06du},
      {"FixtAdd.csv",
       "AddFixtId,Main Port,Main Address,Extern Port,Extern Address",
       145, 0x6af67690u},
      {"Fixture.csv",
       "FixtureId,FixtDevId,MirrorPatch,StartCell,Set,OfstInSet,NofMainAdd,NofExternAddr",
       200, 0x6d864f5eu},
      {"Parameter.csv",
       "ParameterId,KelvoId,Name,Type,Bank,DeviceId,Home,Resolution,Ltp,Track,Invert,"
       "ExcFromLib,JmpOnFade,Msb,Lsb,External,NofSteps",
       409, 0x98d728dau},
      {"Sets.csv",
       "SetId,NofActiveEntry",
       37, 0xb46b95aau},
      {"Steps.csv",
       "StepId,StepNumber,Name,ParameterId,MinValue,MaxValue,StopUp,StopDown,Discrete,Time",
       251, 0x19b00a2cu},
  };
  ASSERT_EQ(entries.size(), std::size(kGolden));
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const ArchiveEntry& e = entries[i];
    const Golden& g = kGolden[i];
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.name, g.name);
    if (g.header != nullptr) {
      EXPECT_EQ(FirstLine(e.data), g.header);
    }
    EXPECT_EQ(e.data.size(), g.size);
    // zlib's crc32 started from 0 gives the standard CRC-32 of the bytes.
    EXPECT_EQ(crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size())), g.crc);
  }
}

TEST_F(ShowStorageTest, EmptyShowStillWritesEveryFile) {
  ShowMemory empty;
  CShowStorage storage(&empty.dir, root_.path(), root_.path() / "floppy");
  // A null show name is accepted.
  ASSERT_EQ(storage.SaveShow(3, nullptr, rig_, header_), msg::Done);
  std::vector<ArchiveEntry> entries;
  ASSERT_EQ(ReadArchive(ShowFolder(3) / "ShowData.zip", ShowArchiveNames(), entries), msg::Done);
  // All 24 entries are written even for an empty show, as in the fixed list above.
  EXPECT_EQ(entries.size(), 24u);
  for (const ArchiveEntry& e : entries)
    if (e.name == "LPRs.csv" || e.name == "CellsAttributes.bin") {
      // With no objects, the look file and the cells file are written empty, without even a header
      // line.
      EXPECT_TRUE(e.data.empty()) << e.name;
    }
}

// Loading parts into a running show.
TEST_F(ShowStorageTest, PartsAndMergesFollowTheirFilters) {
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  ASSERT_EQ(storage.SaveShow(4, "parts", rig_, header_), msg::Done);
  struct Case {
    const char* what;
    std::uint32_t part;
    std::vector<ObjectKey> present, absent;
  };
  // Each key is kind, parent and number, as test::ObjectKey holds them. The absent keys show that
  // a part load brings no object of another part.
  const std::vector<Case> cases = {
      {"scenes only", load_part::kScenes, {{1, 0, 5}}, {{1, 0, 10010}, {9, 0, 50}, {5, 0, 1}}},
      {"cues need their Qlist", load_part::kCues, {{1, 0, 10010}, {5, 0, 10010}, {7, 0, 1}}, {{1, 0, 5}, {5, 0, 1}}},
      {"chases bring their steps", load_part::kChases, {{4, 0, 3}, {2, 3, 30001}}, {{1, 0, 5}}},
      {"libraries", load_part::kLibraries, {{3, 0, 10005}}, {{1, 0, 5}}},
      {"groups", load_part::kGroups, {{8, 0, 1}}, {{1, 0, 5}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ShowMemory into;
    CShowStorage reader(&into.dir, root_.path(), root_.path() / "floppy");
    std::string name;
    // false asks for a part load, not a whole one. Each case loads into an empty memory, so only
    // what the part brings can be found.
    ASSERT_EQ(reader.LoadShow({4, c.part, false}, rig_, header_, name, hooks_), msg::Done);
    for (const ObjectKey& k : c.present) EXPECT_NE(into.dir.FindObject(k.kind, k.parent, k.number), kNoHandle) << k.number;
    for (const ObjectKey& k : c.absent) EXPECT_EQ(into.dir.FindObject(k.kind, k.parent, k.number), kNoHandle) << k.number;
  }
}

TEST_F(ShowStorageTest, MergeKeepsWhatIsThereAndReplaceTakesTheFile) {
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  ASSERT_EQ(storage.SaveShow(4, "parts", rig_, header_), msg::Done);
  for (std::uint32_t part : {load_part::kMerge, load_part::kScenes}) {
    ShowMemory into;
    RigLprView view(rig_);
    // The memory already holds a scene 5 of its own, named Mine. A merge keeps it, while a scene
    // load replaces it with the file's scene named Opening.
    ASSERT_NE(test::AddLook(into.dir, view, 0, 5, 9, "Mine"), kNoHandle);
    CShowStorage reader(&into.dir, root_.path(), root_.path() / "floppy");
    std::string name;
    ASSERT_EQ(reader.LoadShow({4, part, false}, rig_, header_, name, hooks_), msg::Done);
    CObjectCursor c(into.dir, into.dir.FindObject(1, 0, 5));
    LprRecord r(c.Pin(), 0xFFFF);
    EXPECT_EQ(r.Named().NameText(), part == load_part::kMerge ? "Mine" : "Opening") << part;
  }
}

// Archives that must be refused, with the running show untouched.
TEST_F(ShowStorageTest, HostileArchivesAreRefusedAndTheShowKept) {
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  ASSERT_EQ(storage.SaveShow(6, "good", rig_, header_), msg::Done);
  const fs::path zip = ShowFolder(6) / "ShowData.zip";
  const std::string good = test::Slurp(zip);

  // Writes a new archive at zip from the given name and data pairs. With link set, each entry's
  // external attributes carry a Unix symbolic-link mode in their upper 16 bits.
  auto make = [&](const std::vector<std::pair<std::string, std::string>>& files, bool link) {
    zipFile zf = zipOpen64(zip.c_str(), APPEND_STATUS_CREATE);
    for (const auto& [name, data] : files) {
      zip_fileinfo zi{};
      zi.external_fa = link ? (S_IFLNK | 0777u) << 16 : 0;
      // The 3 << 8 argument marks each entry as made on Unix, which is what makes those upper
      // attribute bits read as a file mode.
      ASSERT_EQ(zipOpenNewFileInZip4_64(zf, name.c_str(), &zi, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                        Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY,
                                        nullptr, 0, 3 << 8, 0, 0),
                ZIP_OK);
      zipWriteInFileInZip(zf, data.data(), static_cast<unsigned>(data.size()));
      zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
  };
  struct Case {
    const char* what;
    std::function<void()> build;
  };
  // Each case rebuilds the archive in place. The cases are a name with a path, a name outside the
  // known list, a link entry, and two names differing only in letter case. The rest are an entry
  // one byte over kMaxArchiveEntryBytes, half a file, and one flipped byte.
  const std::vector<Case> cases = {
      {"traversal name", [&] { make({{"../System.csv", "x"}}, false); }},
      {"folder in the name", [&] { make({{"sub/LPRs.csv", "x"}}, false); }},
      {"unknown name", [&] { make({{"evil.sh", "x"}}, false); }},
      {"symlink entry", [&] { make({{"LPRs.csv", "/etc/passwd"}}, true); }},
      {"name twice", [&] { make({{"LPRs.csv", ""}, {"lprs.csv", ""}}, false); }},
      {"oversized entry", [&] { make({{"LPRs.csv", std::string(kMaxArchiveEntryBytes + 1, 'a')}}, false); }},
      {"truncated file", [&] { test::Spit(zip, good.substr(0, good.size() / 2)); }},
      {"checksum wrong", [&] {
         std::string bad = good;
         bad[40] = static_cast<char>(bad[40] ^ 0x55);  // inside the first entry's data
         test::Spit(zip, bad);
       }},
  };
  // A snapshot of every object, so that each refused load can be shown to have written nothing
  // into the show.
  const auto before = ShowObjects(show_.dir);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(zip);
    c.build();
    std::string name;
    CRigSetup rig;
    EXPECT_EQ(storage.LoadShow({6, load_part::kAll, true}, rig, header_, name, hooks_), msg::Error);
    EXPECT_EQ(ShowObjects(show_.dir), before);
    // A refused load leaves no System.csv in the root or in the shows folder, and Temp is empty
    // again.
    EXPECT_FALSE(fs::exists(root_.path() / "System.csv"));
    EXPECT_FALSE(fs::exists(root_.path() / "shows" / "System.csv"));
    EXPECT_TRUE(fs::is_empty(root_.path() / "Temp"));
  }
}

TEST_F(ShowStorageTest, MissingFilesGiveAnErrorAndKeepTheShow) {
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  ASSERT_EQ(storage.SaveShow(8, "good", rig_, header_), msg::Done);
  const auto before = ShowObjects(show_.dir);
  std::string name;
  CRigSetup rig;
  // Show 9 was never saved.
  EXPECT_EQ(storage.LoadShow({9, load_part::kAll, true}, rig, header_, name, hooks_), msg::Error);
  fs::remove(ShowFolder(8) / "System.csv");
  // Without System.csv the folder is refused, even though its archive is still there.
  EXPECT_EQ(storage.LoadShow({8, load_part::kAll, true}, rig, header_, name, hooks_), msg::Error);
  EXPECT_EQ(ShowObjects(show_.dir), before);

  // A file missing from the archive, and an archive that is a link in a
  // loop, are named as what they are.
  ASSERT_EQ(storage.SaveShow(8, "good", rig_, header_), msg::Done);
  const fs::path zip = ShowFolder(8) / "ShowData.zip";
  {
    test::ScratchFolder work;
    // The archive is unpacked, one file is dropped and it is packed again, so the archive is sound
    // yet lacks Palettes.csv.
    ASSERT_EQ(UnpackArchive(zip, work.path(), ShowArchiveNames()), msg::Done);
    fs::remove(work.path() / "Palettes.csv");
    ASSERT_EQ(PackArchive(zip, work.path(), ShowArchiveNames()), msg::Done);
  }
  std::string why;
  EXPECT_EQ(storage.LoadShow({8, load_part::kAll, true}, rig, header_, name, hooks_, &why), msg::Error);
  EXPECT_EQ(why, "Palettes.csv: the file is not in ShowData.zip");
  fs::remove(zip);
  // The archive becomes a link to itself, which resolves in a loop. The load names the path as no
  // plain file instead of following the link.
  fs::create_symlink(zip, zip);
  EXPECT_EQ(storage.LoadShow({8, load_part::kAll, true}, rig, header_, name, hooks_, &why), msg::Error);
  EXPECT_EQ(why, zip.string() + " is no plain file");
  EXPECT_EQ(ShowObjects(show_.dir), before);
}

// A disk without room for the unpacked show refuses the load, says that the
// disk is full rather than that the archive cannot be read, and writes
// nothing.
TEST_F(ShowStorageTest, ALoadOnAFullDiskSaysTheDiskIsFull) {
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  ASSERT_EQ(storage.SaveShow(8, "good", rig_, header_), msg::Done);
  const auto before = ShowObjects(show_.dir);
  // Every free-space query now answers 8192 bytes, fewer than the unpacked show needs.
  SetFreeDiskCallForTest([](const fs::path&) -> std::optional<std::uint64_t> { return 8192; });
  std::string name, why;
  CRigSetup rig;
  const MessageCode rc = storage.LoadShow({8, load_part::kAll, true}, rig, header_, name, hooks_, &why);
  // The stub is cleared before any check, so no check can leave it in place for later tests.
  SetFreeDiskCallForTest(nullptr);
  EXPECT_EQ(rc, msg::Error);
  EXPECT_NE(why.find("the disk is full: unpacking "), std::string::npos) << why;
  EXPECT_EQ(ShowObjects(show_.dir), before);
  EXPECT_TRUE(fs::is_empty(root_.path() / "Temp"));
}

// Rewrites one entry of the archive of show folder `folder` through `edit`.
void EditArchiveEntry(const fs::path& folder, const char* entry, const std::function<void(std::string&)>& edit) {
  test::ScratchFolder work;
  const fs::path zip = folder / "ShowData.zip";
  ASSERT_EQ(UnpackArchive(zip, work.path(), ShowArchiveNames()), msg::Done);
  std::string data = test::Slurp(work.path() / entry);
  edit(data);
  test::Spit(work.path() / entry, data);
  fs::remove(zip);
  ASSERT_EQ(PackArchive(zip, work.path(), ShowArchiveNames()), msg::Done);
}

// A number that comes twice in a file: a load takes the later row, a merge
// the first, as each would keep an object already in the show.
TEST_F(ShowStorageTest, ANumberTwiceInAFileLoadsTheLaterRowAndMergesTheFirst) {
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  ASSERT_EQ(storage.SaveShow(5, "twice", rig_, header_), msg::Done);
  EditArchiveEntry(ShowFolder(5), "Chasers.csv", [](std::string& d) {
    // The row holding "Chase" is copied to the end with its name changed to "Again", so chase 3's
    // number appears twice in Chasers.csv.
    const std::size_t at = d.find("\"Chase\"");
    const std::size_t begin = d.rfind('\n', at) + 1;
    std::string again = d.substr(begin, d.find('\n', at) + 1 - begin);
    again.replace(again.find("\"Chase\""), 7, "\"Again\"");
    d += again;
  });
  // A chase load takes the later row, named Again; a merge keeps the first row it met, named
  // Chase.
  for (const auto& [part, name] : {std::pair{load_part::kChases, "Again"}, std::pair{load_part::kMerge, "Chase"}}) {
    SCOPED_TRACE(part);
    ShowMemory into;
    CShowStorage reader(&into.dir, root_.path(), root_.path() / "floppy");
    std::string show_name;
    ASSERT_EQ(reader.LoadShow({5, part, false}, rig_, header_, show_name, hooks_), msg::Done);
    CObjectCursor c(into.dir, into.dir.FindObject(CObjectDirectory::kChase, 0, 3));
    ASSERT_NE(c.Pin(), nullptr);
    EXPECT_EQ(ChaseRecord(c.Pin(), 456).Named().NameText(), name);
    // The step of chase 3 loads in both cases.
    EXPECT_NE(into.dir.FindObject(CObjectDirectory::kChaseStep, 3, 30001), kNoHandle);
  }
}

// Where row `row` (from 1, after the header line) of a show file starts.
std::size_t LineStart(const std::string& d, std::uint32_t row) {
  // Each pass moves past one more line end, so row 0 gives 0, the start of the header line, and
  // row 1 gives the start of the first data row.
  std::size_t at = 0;
  for (std::uint32_t i = 0; i < row; ++i) at = d.find('\n', at) + 1;
  return at;
}

// Row `row` of a show file without its last field.
void DropLastField(std::string& d, std::uint32_t row) {
  // The last comma before the row's CR LF, and everything after it up to the CR LF, is erased; for
  // example "1,2,3\r\n" becomes "1,2\r\n".
  const std::size_t end = d.find("\r\n", LineStart(d, row));
  const std::size_t comma = d.rfind(',', end);
  d.erase(comma, end - comma);
}

// Field `column` of row `row` (from 1, after the header line) of a show
// file whose fields hold no comma, rewritten by `edit`.
void EditField(std::string& d, std::uint32_t row, const std::string& column,
               const std::function<std::string(const std::string&)>& edit) {
  // Every comma splits, so "a,,b" gives three fields: a, an empty field and b.
  auto split = [](const std::string& line) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (std::size_t comma; (comma = line.find(',', at)) != std::string::npos; at = comma + 1)
      fields.push_back(line.substr(at, comma - at));
    fields.push_back(line.substr(at));
    return fields;
  };
  const std::vector<std::string> names = split(FirstLine(d));
  // k is the column's place in the header. A name that is not found gives names.size(), and the
  // ASSERT below stops the edit.
  const std::size_t k = std::find(names.begin(), names.end(), column) - names.begin();
  ASSERT_LT(k, names.size()) << column;
  const std::size_t begin = LineStart(d, row);
  const std::size_t end = d.find("\r\n", begin);
  std::vector<std::string> fields = split(d.substr(begin, end - begin));
  // A row shorter than the header also stops the edit.
  ASSERT_LT(k, fields.size()) << column;
  fields[k] = edit(fields[k]);
  std::string line;
  // The fields are joined with commas again. The row's CR LF lies outside the replaced span and is
  // kept.
  for (std::size_t i = 0; i < fields.size(); ++i) line += (i == 0 ? "" : ",") + fields[i];
  d.replace(begin, end - begin, line);
}

// The damages of one field: set to a text, a number made one less.
std::function<void(std::string&)> SetField(std::uint32_t row, const char* column, const char* text) {
  return [=](std::string& d) { EditField(d, row, column, [text](const std::string&) { return std::string(text); }); };
}
// Works on row 1, the only row the Config.csv cases edit. A value of 9 becomes 8; a field that is
// no number makes std::stoi throw.
std::function<void(std::string&)> OneLess(const char* column) {
  return [=](std::string& d) {
    EditField(d, 1, column, [](const std::string& v) { return std::to_string(std::stoi(v) - 1); });
  };
}
// The three UTF-8 byte order mark bytes go before the header line.
void AddByteOrderMark(std::string& d) { d.insert(0, "\xEF\xBB\xBF"); }

// Rows a load cannot take fail it, name the row, and leave the running show
// (here with a scene 5 of its own) as it was, for whole and part loads.
TEST_F(ShowStorageTest, ALoadThatCannotTakeEveryRowChangesNothing) {
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  struct Case {
    const char* what;
    std::uint32_t part;
    const char* entry;
    std::function<void(std::string&)> damage;
    const char* named;
  };
  const std::vector<Case> cases = {
      {"cells file cut short", load_part::kAll, "CellsAttributes.bin",
       [](std::string& d) { d.resize(d.size() / 2); }, "LPRs.csv row "},
      {"last LPRs.csv row without its cells", load_part::kScenes, "LPRs.csv",
       [](std::string& d) {
         // The Opening row is copied to the end. With five rows before it the copy is row 6, and
         // the cells file holds no cells for a sixth look.
         const std::size_t at = d.find("\"Opening\"");
         const std::size_t begin = d.rfind('\n', at) + 1;
         d += d.substr(begin, d.find('\n', at) + 1 - begin);
       },
       "LPRs.csv row 6"},
      {"Qlists.csv row without a number", load_part::kAll, "Qlists.csv",
       [](std::string& d) { d += ",,,\r\n"; }, "Qlists.csv row 2"},
      {"a row of garbage among the snap entries", load_part::kAll, "SnapEntry.csv",
       [](std::string& d) { d.insert(LineStart(d, 3), "garbage,x,y\r\n"); }, "SnapEntry.csv row 3"},
      {"snap entries cut to half", load_part::kAll, "SnapEntry.csv",
       [](std::string& d) { d.resize(d.size() / 2); }, "SnapEntry.csv row "},
      {"snaps cut to half", load_part::kAll, "Snaps.csv", [](std::string& d) { d.resize(d.size() / 2); },
       "SnapEntry.csv row 1: no row of Snaps.csv owns it"},
      {"the last snap cut short", load_part::kAll, "Snaps.csv", [](std::string& d) { d.resize(d.size() - 20); },
       "Snaps.csv row 2"},
      {"the last snap entry cut short", load_part::kCues, "SnapEntry.csv",
       [](std::string& d) { d.resize(d.size() - 12); }, "SnapEntry.csv row 44"},
      {"entries whose snap is missing", load_part::kAll, "Snaps.csv",
       [](std::string& d) { d.erase(LineStart(d, 2)); }, "SnapEntry.csv row 23"},
      {"a snap whose entries are missing", load_part::kAll, "SnapEntry.csv",
       [](std::string& d) { d.erase(LineStart(d, 23)); }, "Snaps.csv row 2"},
      {"the last chase cut short", load_part::kChases, "Chasers.csv",
       [](std::string& d) { d.resize(d.size() - 20); }, "Chasers.csv row 1"},
      {"a row of garbage among the group entries", load_part::kGroups, "GroupEntry.csv",
       [](std::string& d) { d.insert(LineStart(d, 2), "garbage,x,y\r\n"); }, "GroupEntry.csv row 2"},
      // An empty line ends a file's rows: rows after it are rows lost.
      {"an empty line before the chase", load_part::kAll, "Chasers.csv",
       [](std::string& d) { d.insert(LineStart(d, 1), "\r\n"); }, "Chasers.csv row 2: "},
      {"an empty line among the looks", load_part::kAll, "LPRs.csv",
       [](std::string& d) { d.insert(LineStart(d, 3), "\r\n"); }, "LPRs.csv row 4: "},
      {"an empty line among the events", load_part::kAll, "Events.csv",
       [](std::string& d) { d.insert(LineStart(d, 2), "\r\n"); }, "Events.csv row 3: "},
      {"more events than the list holds", load_part::kAll, "Events.csv",
       [](std::string& d) {
         // The file's two rows plus the rows for i from 2 to 200 make 201 rows, one past the 200
         // the events list takes.
         for (int i = 2; i < 201; ++i) d += std::to_string(i) + ",1,5," + std::to_string(1000 + i) + "\r\n";
       },
       "Events.csv row 201: the events list has no room for it"},
      {"an empty line before the Qlist", load_part::kAll, "Qlists.csv",
       [](std::string& d) { d.insert(LineStart(d, 1), "\r\n"); }, "Qlists.csv row 2: "},
      // Steps and cues need their owner in the show.
      {"a step whose chase row is gone", load_part::kAll, "Chasers.csv",
       [](std::string& d) { d.erase(LineStart(d, 1)); }, "its chase 3 is not in Chasers.csv"},
      {"the same in a load of the chases", load_part::kChases, "Chasers.csv",
       [](std::string& d) { d.erase(LineStart(d, 1)); }, "its chase 3 is not in Chasers.csv"},
      {"cues with Qlists.csv holding only its header", load_part::kAll, "Qlists.csv",
       [](std::string& d) { d.erase(LineStart(d, 1)); }, "its Qlist 1 is not in Qlists.csv"},
      {"the same in a load of the cues", load_part::kCues, "Qlists.csv",
       [](std::string& d) { d.erase(LineStart(d, 1)); }, "its Qlist 1 is not in Qlists.csv"},
      {"LPRs.csv cut after a row", load_part::kAll, "LPRs.csv",
       [](std::string& d) { d.erase(LineStart(d, 5)); }, "CellsAttributes.bin: "},
      {"a ChaserId too large for its column", load_part::kAll, "Chasers.csv",
       [](std::string& d) { d.replace(d.find(",300,"), 5, ",99999999999999999999,"); },
       "Chasers.csv row 1, column ChaserId: the number is too large for its column"},
      // The rig's files name the row too.
      {"a Fixture.csv row a column short", load_part::kAll, "Fixture.csv",
       [](std::string& d) { DropLastField(d, 2); },
       "Fixture.csv row 2, column NofExternAddr: the row ends before this column"},
      {"the Config.csv row a column short", load_part::kAll, "Config.csv",
       [](std::string& d) { DropLastField(d, 1); }, "Config.csv row 1, column NofCells: the row ends before this column"},
      {"a Sets.csv row a column short", load_part::kAll, "Sets.csv",
       [](std::string& d) { DropLastField(d, 1); }, "Sets.csv row 1, column NofActiveEntry: the row ends before this column"},
      {"a Parameter.csv row a column short", load_part::kAll, "Parameter.csv",
       [](std::string& d) { DropLastField(d, 1); }, "Parameter.csv row 1"},
      {"a Steps.csv row cut after MinValue", load_part::kAll, "Steps.csv",
       [](std::string& d) {
         // MaxValue marked, then the row cut from the comma before it.
         EditField(d, 1, "MaxValue", [](const std::string&) { return std::string("#"); });
         const std::size_t cut = d.find(",#");
         d.erase(cut, d.find("\r\n", cut) - cut);
       },
       "Steps.csv row 1, column MaxValue: the row ends before this column"},
      // A count of Config.csv that leaves rows unread would lose them.
      {"NofCells one short", load_part::kAll, "Config.csv",
       OneLess("NofCells"),
       "Config.csv row 1, column NofCells: Cells.csv holds a row "},
      {"NofCells 0", load_part::kAll, "Config.csv", SetField(1, "NofCells", "0"),
       "Config.csv row 1, column NofCells: Cells.csv holds a row 1 past the 0 cells the column counts"},
      {"NofCells empty", load_part::kAll, "Config.csv", SetField(1, "NofCells", ""),
       "Config.csv row 1, column NofCells: the field is empty, yet Cells.csv holds a row 1"},
      {"the column renamed NofCell", load_part::kAll, "Config.csv",
       [](std::string& d) { d.replace(d.find("NofCells"), 8, "NofCell"); },
       "Config.csv row 1, column NofCells: the first line does not name the column, yet Cells.csv holds a row 1"},
      {"NofFixt one short", load_part::kAll, "Config.csv",
       OneLess("NofFixt"),
       "Config.csv row 1, column NofFixt: Fixture.csv holds a row "},
      {"NofDev one short", load_part::kAll, "Config.csv",
       OneLess("NofDev"),
       "Config.csv row 1, column NofDev: Device.csv holds a row "},
      {"an Address.csv row no cell counts", load_part::kAll, "Address.csv",
       [](std::string& d) { d += d.substr(LineStart(d, 1), LineStart(d, 2) - LineStart(d, 1)); },
       "Address.csv row "},
      // A byte order mark is refused in every file, naming the file.
      {"a byte order mark before Chasers.csv", load_part::kAll, "Chasers.csv",
       AddByteOrderMark,
       "Chasers.csv, first line: the file begins with a byte order mark"},
      {"a byte order mark before LPRs.csv", load_part::kScenes, "LPRs.csv",
       AddByteOrderMark, "LPRs.csv, first line: the file begins with a byte order mark"},
      {"a byte order mark before System.csv", load_part::kAll, "System.csv",
       AddByteOrderMark,
       "System.csv, first line: the file begins with a byte order mark"},
      {"a byte order mark before Config.csv", load_part::kAll, "Config.csv",
       AddByteOrderMark,
       "Config.csv, first line: the file begins with a byte order mark"},
      {"a byte order mark before Steps.csv", load_part::kAll, "Steps.csv",
       AddByteOrderMark,
       "Steps.csv, first line: the file begins with a byte order mark"},
      // A field that cannot be taken as written refuses its row.
      {"a chase name of 256 characters without quotes", load_part::kAll, "Chasers.csv",
       [](std::string& d) { d.replace(d.find("\"Chase\""), 7, std::string(256, 'n')); },
       "Chasers.csv row 1, column Name: the text is longer than the 255 characters a field holds"},
      {"the same between quotes", load_part::kAll, "Chasers.csv",
       [](std::string& d) { d.replace(d.find("\"Chase\""), 7, "\"" + std::string(256, 'n') + "\""); },
       "Chasers.csv row 1, column Name: the text is longer than the 255 characters a field holds"},
      {"Chasers.csv with its first line twice", load_part::kAll, "Chasers.csv",
       [](std::string& d) { d.insert(LineStart(d, 1), FirstLine(d) + "\r\n"); },
       "Chasers.csv row 1, column ChaserId: \"ChaserId\" is no whole number"},
      {"a FadeTime of 400x", load_part::kAll, "Chasers.csv", SetField(1, "FadeTime", "400x"),
       "Chasers.csv row 1, column FadeTime: \"400x\" is no whole number"},
      {"an event's Time of 1.5", load_part::kAll, "Events.csv", SetField(2, "Time", "1.5"),
       "Events.csv row 2, column Time: \"1.5\" is no whole number"},
      {"System.csv's Time of 1.5", load_part::kAll, "System.csv", SetField(1, "Time", "1.5"),
       "System.csv row 1, column Time: \"1.5\" is no whole number"},
      {"a Parameter.csv Home of 1.5", load_part::kAll, "Parameter.csv",
       SetField(1, "Home", "1.5"), "Parameter.csv row 1, column Home: \"1.5\" is no whole number"},
      {"a GroupEntry.csv Index of 1.5", load_part::kGroups, "GroupEntry.csv",
       SetField(2, "Index", "1.5"),
       "GroupEntry.csv row 2, column Index: \"1.5\" is no whole number"},
      {"a Fixture.csv StartCell of 0x1", load_part::kAll, "Fixture.csv",
       SetField(1, "StartCell", "0x1"),
       "Fixture.csv row 1, column StartCell: \"0x1\" is no whole number"},
  };
  // The show is saved once; each case packs its files again with its one
  // entry damaged. These files are scratch: their flushes to the disk are
  // left out, else each case waits on a disk that other work may keep busy.
  SetSyncCallForTest([](int) { return 0; });
  // Puts the real flush back when the test ends, including when a failed ASSERT returns early.
  struct FlushesBack {
    ~FlushesBack() { SetSyncCallForTest(nullptr); }
  } flushes_back;
  ASSERT_EQ(storage.SaveShow(3, "damaged", rig_, header_), msg::Done);
  const fs::path zip = ShowFolder(3) / "ShowData.zip";
  test::ScratchFolder saved;
  // The show's files are unpacked once; each case damages one of them, packs the folder, and
  // restores the good text.
  ASSERT_EQ(UnpackArchive(zip, saved.path(), ShowArchiveNames()), msg::Done);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string entry = test::Slurp(saved.path() / c.entry);
    std::string damaged = entry;
    c.damage(damaged);
    test::Spit(saved.path() / c.entry, damaged);
    fs::remove(zip);
    const MessageCode packed = PackArchive(zip, saved.path(), ShowArchiveNames());
    // The good text goes back before the ASSERT on the pack, so a failed pack cannot leave the
    // damage in place for the next case.
    test::Spit(saved.path() / c.entry, entry);
    ASSERT_EQ(packed, msg::Done);
    ShowMemory running;
    RigLprView view(rig_);
    ASSERT_NE(test::AddLook(running.dir, view, 0, 5, 9, "Mine"), kNoHandle);
    const auto before = ShowObjects(running.dir);
    CShowStorage reader(&running.dir, root_.path(), root_.path() / "floppy");
    CRigSetup rig;
    std::string name, why;
    // Whole loads go into a fresh rig, while part loads reuse the fixture's rig.
    EXPECT_EQ(reader.LoadShow({3, c.part, c.part == load_part::kAll}, c.part == load_part::kAll ? rig : rig_,
                              header_, name, hooks_, &why),
              msg::Error);
    EXPECT_NE(why.find(c.named), std::string::npos) << why;
    EXPECT_TRUE(ShowObjects(running.dir) == before) << "the running show changed";
  }
}

// Shows of older versions carry their looks' cells as CellsAttributes.csv.
// A line of it that cannot be read is refused by its row, as in every other
// file, and the running show stays; read whole, the cells load.
TEST_F(ShowStorageTest, CellsInTheirCsvFormRefuseALineThatCannotBeRead) {
  ShowMemory one;
  RigLprView view(rig_);
  ASSERT_NE(test::AddLook(one.dir, view, 0, 5, 9, "Five"), kNoHandle);
  CShowStorage storage(&one.dir, root_.path(), root_.path() / "floppy");
  ASSERT_EQ(storage.SaveShow(4, "old", rig_, header_), msg::Done);
  const fs::path zip = ShowFolder(4) / "ShowData.zip";
  test::ScratchFolder files;
  ASSERT_EQ(UnpackArchive(zip, files.path(), ShowArchiveNames()), msg::Done);
  // The binary cells file is removed, so the load must read the cells from their CSV form.
  ASSERT_TRUE(fs::remove(files.path() / "CellsAttributes.bin"));
  std::string lprs = test::Slurp(files.path() / "LPRs.csv"), id;
  // The edit returns the field unchanged while copying it out, which reads the first row's LprId
  // without changing the file.
  EditField(lprs, 1, "LprId", [&](const std::string& v) { return id = v; });
  ASSERT_FALSE(id.empty());
  // A cell row by the header written below: CellId 2, the look's id, CellIndex 1, Value 100 and
  // Library 0.
  const std::string cell2 = "2," + id + ",1,100,0";
  // The second pass puts a NUL byte after row 2's last field, which makes that line one that
  // cannot be read.
  for (const std::string& row2 : {cell2, cell2 + std::string(1, '\0')}) {
    SCOPED_TRACE(row2.size() > cell2.size() ? "with a NUL byte in row 2" : "read whole");
    test::Spit(files.path() / "CellsAttributes.csv",
               "CellId,LprId,CellIndex,Value,Library\r\n1," + id + ",0,200,0\r\n" + row2 + "\r\n");
    fs::remove(zip);
    ASSERT_EQ(PackArchive(zip, files.path(), ShowArchiveNames()), msg::Done);
    ShowMemory running;
    ASSERT_NE(test::AddLook(running.dir, view, 0, 5, 9, "Mine"), kNoHandle);
    const auto before = ShowObjects(running.dir);
    CShowStorage reader(&running.dir, root_.path(), root_.path() / "floppy");
    CRigSetup rig;
    std::string name, why;
    const MessageCode rc = reader.LoadShow({4, load_part::kAll, true}, rig, header_, name, hooks_, &why);
    if (row2.size() == cell2.size()) {
      ASSERT_EQ(rc, msg::Done) << why;
      CObjectCursor c(running.dir, running.dir.FindObject(CObjectDirectory::kScene, 0, 5));
      ASSERT_NE(c.Pin(), nullptr);
      CellValue v;
      // Cell index 1 comes from row 2 and holds its value of 100.
      ASSERT_EQ(LprRecord(c.Pin(), 0xFFFF).GetCell(1, v), 1);
      EXPECT_EQ(v.value, 100);
      continue;
    }
    EXPECT_EQ(rc, msg::Error);
    EXPECT_EQ(why, "CellsAttributes.csv row 2: the line cannot be read");
    EXPECT_TRUE(ShowObjects(running.dir) == before) << "the running show changed";
  }
}

TEST_F(ShowStorageTest, MixedCaseShowFolderIsFound) {
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  ASSERT_EQ(storage.SaveShow(5, "case", rig_, header_), msg::Done);
  // Only the letter case changes, to 5.CSV and showdata.ZIP, and the load still finds both.
  fs::rename(ShowFolder(5), root_.path() / "shows" / "5.CSV");
  fs::rename(root_.path() / "shows" / "5.CSV" / "ShowData.zip", root_.path() / "shows" / "5.CSV" / "showdata.ZIP");
  ShowMemory loaded;
  CShowStorage reader(&loaded.dir, root_.path(), root_.path() / "floppy");
  std::string name;
  CRigSetup rig;
  ASSERT_EQ(reader.LoadShow({5, load_part::kAll, true}, rig, header_, name, hooks_), msg::Done);
  EXPECT_EQ(name, "case");
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
 public:
  // old_ records whether the variable existed, so the destructor unsets one that did not exist
  // rather than leaving it set.
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() { old_ ? (void)setenv(name_, old_->c_str(), 1) : (void)unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

using ShowStorageDeathTest = ShowStorageTest;

TEST_F(ShowStorageDeathTest, WriterKilledMidSaveLeavesThePreviousShowLoadable) {
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  ASSERT_EQ(storage.SaveShow(1, "before", rig_, header_), msg::Done);
  // The writer is a fresh start of this program (a fork would inherit the
  // locks other threads hold) that runs this test again up to the statement
  // below, with a fixture of its own: it finds our root in the environment,
  // and its scratch folders go inside that root, since it never cleans up.
  constexpr const char* kWriterRoot = "SHOW_STORAGE_KILLED_WRITER_ROOT";
  const char* given = std::getenv(kWriterRoot);
  // In the writer run the variable is set, so the writer saves into the parent's root. In the
  // parent it is unset, and the fixture's root is used.
  const fs::path into = given != nullptr ? fs::path(given) : root_.path();
  fs::create_directories(into / "tmp");
  // Both variables are set before EXPECT_EXIT so the fresh process inherits them, and ScopedEnv
  // restores them when the test ends.
  const ScopedEnv root(kWriterRoot, into.string());
  const ScopedEnv tmp("TMPDIR", (into / "tmp").string());
  // The threadsafe style runs the statement in a fresh run of this test binary rather than in a
  // plain fork, which is what the comment above needs.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        CShowStorage writer(&show_.dir, into, into / "floppy");
        writer.save_progress = [](std::uint32_t) { raise(SIGKILL); };
        (void)writer.SaveShow(1, "after", rig_, header_);  // killed on its way: it never answers
      },
      ::testing::KilledBySignal(SIGKILL), "");
  // The reader uses the parent's root, which the killed writer wrote into.
  ShowMemory loaded;
  CShowStorage reader(&loaded.dir, root_.path(), root_.path() / "floppy");
  std::string name;
  CRigSetup rig;
  ASSERT_EQ(reader.LoadShow({1, load_part::kAll, true}, rig, header_, name, hooks_), msg::Done);
  EXPECT_EQ(name, "before");
  ExpectSameShow(show_.dir, loaded.dir);
  // The next save clears what the killed one left.
  ASSERT_EQ(storage.SaveShow(1, "again", rig_, header_), msg::Done);
  // A killed save leaves a folder whose name holds .saving, and the next save must have removed
  // it.
  for (const auto& e : fs::directory_iterator(root_.path() / "shows"))
    EXPECT_EQ(e.path().filename().string().find(".saving"), std::string::npos);
}

// The paths flushed while one lives, by their names.
class SyncWatch {
 public:
  // Record is a static function and reaches this watch's list through names_, so only one watch
  // can record at a time.
  SyncWatch() {
    names_ = &names;
    SetSyncCallForTest(&Record);
  }
  ~SyncWatch() { SetSyncCallForTest(nullptr); }
  SyncWatch(const SyncWatch&) = delete;
  SyncWatch& operator=(const SyncWatch&) = delete;
  std::vector<std::string> names;

 private:
  static int Record(int fd) {
    std::error_code ec;
    // On Linux, /proc/self/fd/N links to the path of the open descriptor. On an error p stays
    // empty, and an empty name is recorded.
    const fs::path p = fs::read_symlink("/proc/self/fd/" + std::to_string(fd), ec);
    names_->push_back(p.filename().string());
    // The real fsync still runs, so watching does not change any result.
    return ::fsync(fd);
  }
  static inline std::vector<std::string>* names_ = nullptr;
};

TEST_F(ShowStorageTest, SavesAndLoadsFlushOnlyWhatTheyKeep) {
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  {
    SyncWatch watch;
    ASSERT_EQ(storage.SaveShow(7, "kept", rig_, header_), msg::Done);
    std::sort(watch.names.begin(), watch.names.end());
    // A save flushes its temporary folder, the partial archive, System.csv and the shows folder,
    // and nothing else.
    EXPECT_EQ(watch.names,
              (std::vector<std::string>{".7.csv.saving", "ShowData.zip.part", "System.csv", "shows"}));
  }
  // A load keeps nothing it writes: the files it unpacks go a moment later.
  ShowMemory loaded;
  CShowStorage reader(&loaded.dir, root_.path(), root_.path() / "floppy");
  CRigSetup rig;
  SyncWatch watch;
  ASSERT_EQ(Load(reader, loaded.dir, 7, load_part::kAll, true, rig), msg::Done);
  // The message, with names[0], is built only when the check fails, and then the list is not
  // empty.
  EXPECT_TRUE(watch.names.empty()) << watch.names.size() << " files flushed, the first " << watch.names[0];
}

TEST_F(ShowStorageTest, ShowListScanFillsSlotsFromTheFolderNumbers) {
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  for (std::uint32_t n : {1u, 2u, 13u}) ASSERT_EQ(storage.SaveShow(n, ("Show " + std::to_string(n)).c_str(), rig_, header_), msg::Done);
  fs::create_directories(root_.path() / "shows" / "abc");
  // A folder whose name is not a number, and one whose number is beyond 32 bits, must both be
  // passed over.
  fs::create_directories(root_.path() / "shows" / "99999999999.csv");
  fs::rename(ShowFolder(2), root_.path() / "shows" / "2.CSV");
  ASSERT_EQ(storage.SelectShowFolder(CShowStorage::kShowFolder, -1), msg::Done);
  // ScanList(0, 12) lists 12 slots from slot 0, where slot n-1 holds show n. Show 13 would take
  // slot 12, outside this page.
  ASSERT_EQ(storage.ScanList(0, 12), msg::Done);
  EXPECT_EQ(storage.ShowCount(), 2u);  // 13 lies beyond the page
  EXPECT_TRUE(storage.IsSlotUsed(0));
  EXPECT_STREQ(storage.SlotName(0, false), "Show 1");
  EXPECT_STREQ(storage.SlotName(1, false), "Show 2");
  EXPECT_FALSE(storage.IsSlotUsed(2));
  storage.SetPageSizeMode(0);
  ASSERT_EQ(storage.ScanList(0, 20), msg::Done);
  EXPECT_EQ(storage.ShowCount(), 3u);
  // With the larger scan, show 13 is listed in slot 12.
  EXPECT_STREQ(storage.SlotName(12, false), "Show 13");
}

TEST_F(ShowStorageTest, DeviceLibraryIsListedSortedAndLoaded) {
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  const fs::path devices = root_.path() / "devices";
  ASSERT_EQ(storage.SelectShowFolder(CShowStorage::kDeviceFolder, -1), msg::Done);
  {
    CsvTableLock lock;
    RigFormats().Reset();
    fs::create_directories(devices / "spot.dev");
    CCsvFile d, p, s;
    ASSERT_NE(d.Open(devices / "spot.dev" / "Device.csv", CCsvFile::kWrite), 0u);
    ASSERT_NE(p.Open(devices / "spot.dev" / "Parameter.csv", CCsvFile::kWrite), 0u);
    ASSERT_NE(s.Open(devices / "spot.dev" / "Steps.csv", CCsvFile::kWrite), 0u);
    ASSERT_EQ(rig_.Library()->Slot(1).SaveCsv(d, p, s), msg::Done);
    d.Close(), p.Close(), s.Close();
    RigFormats().Reset();
    // The mover's parameters carry no bank (9999), which a folder of the
    // library must give: the user's edit.
    std::string parameters = test::Slurp(devices / "spot.dev" / "Parameter.csv");
    // Every ",9999," in the file becomes ",0,", whichever column it sits in.
    for (std::size_t at; (at = parameters.find(",9999,")) != std::string::npos;) parameters.replace(at, 6, ",0,");
    test::Spit(devices / "spot.dev" / "Parameter.csv", parameters);
  }
  fs::create_directories(devices / "Alpha.dev");
  fs::create_directories(devices / "a.b.dev");
  fs::create_directories(devices / "notes");
  // Only folders ending in .dev are listed, with the suffix cut, so notes is left out. The order
  // is not byte order, which would put Alpha before a.b.
  ASSERT_EQ(storage.ScanList(0, 0), msg::Done);
  EXPECT_STREQ(storage.SlotName(0, false), "a.b");
  EXPECT_STREQ(storage.SlotName(1, false), "Alpha");
  EXPECT_STREQ(storage.SlotName(2, false), "spot");
  EXPECT_FALSE(storage.IsSlotUsed(3));
  // Slot 0 is an empty folder without device files; slot 2 holds all three files.
  EXPECT_FALSE(storage.IsDeviceFileSlot(0));
  EXPECT_TRUE(storage.IsDeviceFileSlot(2));
  std::string why;
  auto stream = storage.LoadLibraryDevice(2, &why);
  ASSERT_NE(stream, nullptr) << why;
  ASSERT_NE(stream, nullptr);
  DeviceType back;
  ASSERT_EQ(back.Load(*stream), msg::Done);
  EXPECT_EQ(back.DeviceId, 700u);
  // Slot 1, Alpha, holds no files and gives null.
  EXPECT_EQ(storage.LoadLibraryDevice(1), nullptr);  // no files in it
}

// A device folder that is a link to a folder outside the root is not listed,
// and nothing is removed through it, on the disk and on the floppy medium.
TEST_F(ShowStorageTest, LinkedDeviceFoldersAreNeitherListedNorRemovedThrough) {
  const fs::path outside = root_.path() / "outside";
  fs::create_directories(outside);
  for (const char* name : {"Device.csv", "Parameter.csv", "Steps.csv"}) test::Spit(outside / name, "kept");
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  std::vector<std::string> told;
  // report collects the messages the storage gives its user, so the test can check the one about
  // the link.
  storage.report = [&told](const std::string& text) { told.push_back(text); };
  ASSERT_EQ(storage.SelectShowFolder(CShowStorage::kDeviceFolder, -1), msg::Done);
  for (const char* medium : {"disk", "floppy"}) {
    SCOPED_TRACE(medium);
    told.clear();
    const fs::path devices = storage.CurrentFolder();
    fs::create_directories(devices / "real.dev");
    // A link to the outside folder and a plain file named like a device folder sit beside the real
    // one, and neither is listed.
    fs::create_directory_symlink(outside, devices / "away.dev");
    test::Spit(devices / "note.dev", "a file, no device folder");
    ASSERT_EQ(storage.ScanList(0, 0), msg::Done);
    ASSERT_EQ(storage.ScanList(0, 0), msg::Done);  // the same listing, drawn again
    EXPECT_STREQ(storage.SlotName(0, false), "real");
    EXPECT_FALSE(storage.IsSlotUsed(1));
    // Said once a listing: why the link is left out.
    EXPECT_EQ(told, std::vector<std::string>{"the device type list leaves out " + (devices / "away.dev").string() +
                                             ": it is a symbolic link, and links are not followed; put the device "
                                             "type's folder itself in its place"});
    // Removals through the link return 0, and the three files outside stay.
    EXPECT_EQ(RemoveFile(devices / "away.dev" / "Device.csv"), 0u);
    EXPECT_EQ(RemoveFolder(devices / "away.dev"), 0u);
    for (const char* name : {"Device.csv", "Parameter.csv", "Steps.csv"}) EXPECT_TRUE(fs::exists(outside / name));
    // The second pass runs in the floppy medium's device folder.
    ASSERT_EQ(storage.ToggleMedium(), msg::Done);
  }
}

// A show folder, or its System.csv, that its user may not read is refused
// as unreadable with the system's reason, not as a show without System.csv;
// the running show stays.
TEST_F(ShowStorageTest, AShowThatMayNotBeReadIsRefusedWithTheReason) {
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  for (const std::uint32_t n : {1u, 2u}) ASSERT_EQ(storage.SaveShow(n, "Kept", rig_, header_), msg::Done);
  const auto before = ShowObjects(show_.dir);
  // Mode 000 on the folder makes its listing fail; on the file, its opening fails.
  fs::permissions(ShowFolder(1), fs::perms::none);
  fs::permissions(ShowFolder(2) / "System.csv", fs::perms::none);
  const struct {
    std::uint32_t n;
    std::string said;
  } kCases[] = {{1, ShowFolder(1).string() + " cannot be read: Permission denied"},
                {2, (ShowFolder(2) / "System.csv").string() + " cannot be read: Permission denied"}};
  {
    const test::ModeRightsOnly mode_rights;
    // A user who ignores file modes, such as root, reads the file anyway, so the refusal cannot be
    // shown.
    if (std::ifstream(ShowFolder(2) / "System.csv").is_open()) GTEST_SKIP() << "this user reads a file of mode 000";
    for (const auto& c : kCases) {
      SCOPED_TRACE(c.n);
      EXPECT_EQ(storage.ShowFolderFault(c.n), c.said);
      std::string name, why;
      CRigSetup rig;
      EXPECT_EQ(storage.LoadShow({c.n, load_part::kAll, true}, rig, header_, name, hooks_, &why), msg::Error);
      EXPECT_EQ(why, c.said);
    }
  }
  // Folder 1 gets its rights back, so the scratch root can be removed afterwards.
  fs::permissions(ShowFolder(1), fs::perms::owner_all);
  EXPECT_EQ(ShowObjects(show_.dir), before);
}

// Files of the root that are no plain files are refused unread: a System.csv
// that is a link to an endless device, a Device.csv that is a FIFO.
TEST_F(ShowStorageTest, ShowAndDeviceFilesThatAreNoPlainFilesAreRefused) {
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  ASSERT_EQ(storage.SaveShow(1, "Kept", rig_, header_), msg::Done);
  fs::create_directories(ShowFolder(2));
  // A System.csv linked to /dev/zero would never end if it were read.
  fs::create_symlink("/dev/zero", ShowFolder(2) / "System.csv");
  fs::create_directories(ShowFolder(3));
  // A link to a real show's System.csv is refused as well: only plain files count, wherever a link
  // points.
  fs::create_symlink(ShowFolder(1) / "System.csv", ShowFolder(3) / "System.csv");
  ASSERT_EQ(storage.SelectShowFolder(CShowStorage::kShowFolder, -1), msg::Done);
  ASSERT_EQ(storage.ScanList(0, 12), msg::Done);
  // Only show 1 is listed.
  EXPECT_EQ(storage.ShowCount(), 1u);
  EXPECT_STREQ(storage.SlotName(0, false), "Kept");

  const fs::path device = root_.path() / "devices" / "fifo.dev";
  fs::create_directories(device);
  // Opening a FIFO for reading blocks until a writer comes, so the device must be refused before
  // it is read.
  ASSERT_EQ(::mkfifo((device / "Device.csv").c_str(), 0600), 0);
  test::Spit(device / "Parameter.csv", "");
  test::Spit(device / "Steps.csv", "");
  ASSERT_EQ(storage.SelectShowFolder(CShowStorage::kDeviceFolder, -1), msg::Done);
  ASSERT_EQ(storage.ScanList(0, 0), msg::Done);
  ASSERT_STREQ(storage.SlotName(0, false), "fifo");
  EXPECT_EQ(storage.LoadLibraryDevice(0), nullptr);
}

// ---- warm image ----

TEST_F(ShowStorageTest, WarmImageGivesBackTheShowUnderTheSameHandles) {
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  const ObjectHandle scene = show_.dir.FindObject(1, 0, 5);
  std::uint8_t* pinned = show_.dir.PinRecord(scene);  // a pin is not written
  // The record stays pinned while the image is stored. The restored heap must still show no pinned
  // block.
  ASSERT_EQ(storage.StoreWarmData(0, rig_), msg::SaveSuccessful);
  show_.dir.UnpinRecord(pinned);

  ShowMemory restored;
  CShowStorage reader(&restored.dir, root_.path(), root_.path() / "floppy");
  CRigSetup rig;
  std::string why;
  ASSERT_EQ(reader.RestoreWarmData(0, rig, hooks_, &why), msg::Done) << why;
  ExpectSameShow(show_.dir, restored.dir);
  // Handles come back along with contents: scene 5 has the same handle as before.
  EXPECT_EQ(restored.dir.FindObject(1, 0, 5), scene);
  EXPECT_FALSE(HasPinnedBlocks(restored.heap));
  EXPECT_EQ(rig.FixtureCount(), rig_.FixtureCount());
  // Kept for the next start should this run end without a shut-down.
  EXPECT_TRUE(fs::exists(root_.path() / "shows" / "0.bin" / "warmdata.bin"));
}

TEST_F(ShowStorageTest, CorruptWarmImagesAreRejectedAndKeptAside) {
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  ASSERT_EQ(storage.StoreWarmData(0, rig_), msg::SaveSuccessful);
  const fs::path file = root_.path() / "shows" / "0.bin" / "warmdata.bin";
  const std::string good = test::Slurp(file);
  // The slices start after 44 + 2056 + 220 bytes. Each slice is a 32-bit length followed by that
  // many bytes, so four steps from the first slice reach the start of the fifth.
  const std::size_t slices = 44 + 2056 + 220;
  std::size_t fifth = slices;
  for (int s = 0; s < 4; ++s) fifth += 4 + GetU32(reinterpret_cast<const std::uint8_t*>(good.data() + fifth));
  struct Case {
    const char* what;
    std::function<std::string(std::string)> spoil;
  };
  const std::vector<Case> cases = {
      {"other version", [](std::string s) { s[5] = '2'; return s; }},
      {"cut in the fifth slice", [&](std::string s) { return s.substr(0, fifth + 20); }},
      {"slice checksum", [&](std::string s) { s[fifth + 30] ^= 1; return s; }},
      {"descriptor free bytes", [](std::string s) { s[44 + 2056 + 12] ^= 8; return s; }},
      {"bucket names a free handle", [](std::string s) { s[44] = 0x10; s[45] = 0x0F; return s; }},
      {"bytes behind the trailer", [](std::string s) { return s + "x"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::Spit(file, c.spoil(good));
    ShowMemory target;
    RigLprView view(rig_);
    ASSERT_NE(test::AddLook(target.dir, view, 0, 9, 1, "kept"), kNoHandle);
    const auto before = ShowObjects(target.dir);
    CShowStorage reader(&target.dir, root_.path(), root_.path() / "floppy");
    CRigSetup rig;
    std::string why;
    EXPECT_EQ(reader.RestoreWarmData(0, rig, hooks_, &why), msg::Error);
    EXPECT_EQ(ShowObjects(target.dir), before);
    // The spoiled file is moved to warmdata.rejected, not left in place.
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(fs::exists(file.parent_path() / "warmdata.rejected"));
    // The next image goes to its own name; the rejected one stays.
    ASSERT_EQ(storage.StoreWarmData(0, rig_), msg::SaveSuccessful);
    EXPECT_TRUE(fs::exists(file.parent_path() / "warmdata.rejected"));
  }
}

// The show of an image was made on its rig: an image whose rig the rig's
// reader refuses (its files would not load back, here a device type's
// parameters out of rank order) is refused whole, named and kept aside, and
// the show memory and the rig stay as they were.
TEST_F(ShowStorageTest, AWarmImageWhoseRigIsRefusedIsRejectedWhole) {
  // The first two parameters of the last library slot are swapped, an order the rig's reader
  // refuses. The rig is then committed and serialised again, so the image carries that order.
  const std::uint16_t mover = static_cast<std::uint16_t>(rig_.Library()->Count() - 1);
  rig_.Library()->Slot(mover).SwapParameters(0, 1);
  ASSERT_EQ(rig_.Commit(), msg::Done);
  ASSERT_EQ(rig_.RebuildSerialCopy(), msg::Done);
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  ASSERT_EQ(storage.StoreWarmData(0, rig_), msg::SaveSuccessful);

  ShowMemory target;
  RigLprView view(rig_);
  ASSERT_NE(test::AddLook(target.dir, view, 0, 9, 1, "kept"), kNoHandle);
  const auto before = ShowObjects(target.dir);
  CShowStorage reader(&target.dir, root_.path(), root_.path() / "floppy");
  CRigSetup rig;
  std::string why;
  EXPECT_EQ(reader.RestoreWarmData(0, rig, hooks_, &why), msg::Error);
  EXPECT_NE(why.find("its rig is refused: Parameter.csv row 4, column KelvoId: "), std::string::npos) << why;
  EXPECT_NE(why.find("it is kept as warmdata.rejected"), std::string::npos) << why;
  EXPECT_EQ(ShowObjects(target.dir), before);
  // The target rig stays as it was built: a library count of 1 and no fixtures.
  EXPECT_EQ(rig.Library()->Count(), 1);
  EXPECT_EQ(rig.FixtureCount(), 0);
}

// An image whose show a show folder's load would refuse for what it means
// (a step without its chase, a cue's look or snap without its Qlist) is
// refused too, by the warm start and by a binary show's load alike: named,
// kept aside, and the show and the rig stay as they were.
TEST_F(ShowStorageTest, AnImageWhoseObjectLacksItsOwnerIsRefused) {
  using Dir = CObjectDirectory;
  // cue::Number(1, 1, 0) is the cue that the messages below call cue 1.0 of Qlist 1.
  const std::uint32_t cue = cue::Number(1, 1, 0);
  struct Case {
    const char* what;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> dropped;  // kind and number
    const char* named;
  };
  const std::vector<Case> cases = {
      {"a step without its chase", {{Dir::kChase, 3}}, "step 1 of chase 3: its chase 3 is not in the image"},
      {"a cue's look without its Qlist", {{Dir::kQlist, 1}, {Dir::kSnap, cue}},
       "the look of cue 1.0 of Qlist 1: its Qlist 1 is not in the image"},
      {"a cue's snap without its Qlist", {{Dir::kQlist, 1}, {Dir::kScene, cue}},
       "the snap of cue 1.0 of Qlist 1: its Qlist 1 is not in the image"},
  };
  struct Road {
    const char* what;
    std::uint32_t show;
    std::function<MessageCode(CShowStorage&, CRigSetup&, std::string&)> load;
  };
  const Road roads[] = {
      {"the warm start", 0,
       [&](CShowStorage& s, CRigSetup& rig, std::string& why) { return s.RestoreWarmData(0, rig, hooks_, &why); }},
      {"a binary show", 5,
       [&](CShowStorage& s, CRigSetup& rig, std::string& why) {
         // With format 0, LoadShowItems reads show 5 from its binary folder, that is, from the
         // image stored there.
         s.SetFormat(0);
         ShowHeader header;
         std::string name;
         return s.LoadShowItems(5, load_part::kAll, rig, header, name, hooks_, &why);
       }},
  };
  for (const Case& c : cases) {
    for (const Road& road : roads) {
      SCOPED_TRACE(std::string(c.what) + ", " + road.what);
      ShowMemory faulty;
      BuildShow(faulty.dir);
      for (const auto& [kind, number] : c.dropped) {
        const ObjectHandle h = faulty.dir.FindObject(kind, 0, number);
        ASSERT_NE(h, kNoHandle);
        ASSERT_EQ(faulty.dir.Delete(h), msg::Done);
        ASSERT_EQ(faulty.dir.FreeRecord(h), msg::Done);
      }
      CShowStorage writer(&faulty.dir, root_.path(), root_.path() / "floppy");
      // The writer stores the show without checking owners, so the refusal must come from the
      // reader.
      ASSERT_EQ(writer.StoreWarmData(road.show, rig_), msg::SaveSuccessful);
      const fs::path folder = root_.path() / "shows" / (std::to_string(road.show) + ".bin");

      ShowMemory target;
      RigLprView view(rig_);
      ASSERT_NE(test::AddLook(target.dir, view, 0, 9, 1, "kept"), kNoHandle);
      const auto before = ShowObjects(target.dir);
      CShowStorage reader(&target.dir, root_.path(), root_.path() / "floppy");
      CRigSetup rig;
      std::string why;
      EXPECT_EQ(road.load(reader, rig, why), msg::Error);
      EXPECT_NE(why.find(std::string(c.named) + "; it is kept as warmdata.rejected"), std::string::npos) << why;
      EXPECT_EQ(ShowObjects(target.dir), before);
      EXPECT_EQ(rig.FixtureCount(), 0);
      EXPECT_FALSE(fs::exists(folder / "warmdata.bin"));
      EXPECT_TRUE(fs::exists(folder / "warmdata.rejected"));
      // Each road removes its folder, so the next case starts without a rejected image.
      fs::remove_all(folder);
    }
  }
}

// A merge or a part load that finds a step or a cue without its owner's row
// refuses it, even where the running show holds a chase or a Qlist of that
// number (here it holds the whole show, the step and the cue too).
TEST_F(ShowStorageTest, AMergeRefusesAStepOrCueWhoseOwnerOnlyTheRunningShowHolds) {
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  ASSERT_EQ(storage.SaveShow(3, "orphans", rig_, header_), msg::Done);
  struct Case {
    const char* what;
    std::uint32_t part;
    const char* entry;
    const char* named;
  };
  const Case cases[] = {
      {"a step, merged", load_part::kMerge, "Chasers.csv", "its chase 3 is not in Chasers.csv"},
      {"a step, with the chases", load_part::kChases, "Chasers.csv", "its chase 3 is not in Chasers.csv"},
      {"a cue, merged", load_part::kMerge, "Qlists.csv", "its Qlist 1 is not in Qlists.csv"},
      {"a cue, with the cues", load_part::kCues, "Qlists.csv", "its Qlist 1 is not in Qlists.csv"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case removes the owner row from the saved archive, and the save at the end of the loop
    // puts it back for the next case.
    EditArchiveEntry(ShowFolder(3), c.entry, [](std::string& d) { d.erase(LineStart(d, 1)); });
    ShowMemory running;
    BuildShow(running.dir);
    const auto before = ShowObjects(running.dir);
    CShowStorage reader(&running.dir, root_.path(), root_.path() / "floppy");
    std::string name, why;
    EXPECT_EQ(reader.LoadShow({3, c.part, false}, rig_, header_, name, hooks_, &why), msg::Error);
    EXPECT_NE(why.find(c.named), std::string::npos) << why;
    EXPECT_TRUE(ShowObjects(running.dir) == before) << "the running show changed";
    ASSERT_EQ(storage.SaveShow(3, "orphans", rig_, header_), msg::Done);
  }
}

// Rejected images are kept newest first under five names; the oldest goes
// when they are all taken, and the refusal says which. A name that holds a
// folder is left alone and passed over, and the image is still moved aside.
TEST_F(ShowStorageTest, RejectedWarmImagesKeepTheNewestFive) {
  const fs::path folder = root_.path() / "shows" / "0.bin";
  const auto name = [&](int i) {
    return folder / (i == 0 ? std::string("warmdata.rejected") : "warmdata.rejected." + std::to_string(i));
  };
  struct Case {
    const char* what;
    int folder_at;  // -1: none
    std::vector<int> names;  // the names in use, newest first
  };
  // rounds is one more than the names in use. With plain names, six rounds fill five names and the
  // sixth drops the oldest; with .4 a folder, five rounds fill four names.
  const Case cases[] = {{"plain names", -1, {0, 1, 2, 3, 4}}, {".4 a folder", 4, {0, 1, 2, 3}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder);
    fs::create_directories(folder);
    if (c.folder_at >= 0) fs::create_directories(name(c.folder_at) / "someone's");
    const int rounds = static_cast<int>(c.names.size()) + 1;
    std::string why;
    for (int r = 1; r <= rounds; ++r) {
      // Text that is no image is rejected. The round number in it shows which round each kept file
      // came from.
      test::Spit(folder / "warmdata.bin", "bad " + std::to_string(r));
      CShowStorage reader(&show_.dir, root_.path(), root_.path() / "floppy");
      CRigSetup rig;
      why.clear();
      ASSERT_EQ(reader.RestoreWarmData(0, rig, hooks_, &why), msg::Error);
      EXPECT_FALSE(fs::exists(folder / "warmdata.bin")) << "round " << r << ": " << why;
    }
    // The newest file is at the first name. For example, with six rounds warmdata.rejected holds
    // bad 6 and .4 holds bad 2, since round 1's file was dropped.
    for (std::size_t i = 0; i < c.names.size(); ++i)
      EXPECT_EQ(test::Slurp(name(c.names[i])), "bad " + std::to_string(rounds - static_cast<int>(i)))
          << name(c.names[i]);
    // The dropped file is the one under the last name in use, which held the oldest image.
    const std::string oldest = name(c.names.back()).filename().string();
    EXPECT_NE(why.find("kept as warmdata.rejected;"), std::string::npos) << why;
    EXPECT_NE(why.find("the oldest rejected image, " + oldest + ", was dropped"), std::string::npos) << why;
    if (c.folder_at >= 0) {
      EXPECT_TRUE(fs::exists(name(c.folder_at) / "someone's"));
    }
  }
}

TEST(WarmImage, ZeroSliceMemberCarriesItsChecksumAndSize) {
  const std::vector<std::uint8_t> zeros(kWarmSliceSize, 0);
  const std::vector<std::uint8_t> member = GzipToMemory(zeros.data(), kWarmSliceSize);
  // A gzip member has at least its 10-byte header and 8-byte trailer. A slice of zeros compresses
  // well below 2000 bytes.
  ASSERT_GT(member.size(), 18u);
  EXPECT_LT(member.size(), 2000u);
  const std::uint8_t head[10] = {0x1F, 0x8B, 8, 0, 0, 0, 0, 0, 0, 0x0B};
  EXPECT_EQ(std::memcmp(member.data(), head, 10), 0);
  // The last eight bytes are the gzip trailer: the CRC-32 of the input, then its length.
  EXPECT_EQ(GetU32(member.data() + member.size() - 8), crc32(0, zeros.data(), kWarmSliceSize));
  EXPECT_EQ(GetU32(member.data() + member.size() - 4), kWarmSliceSize);
  std::vector<std::uint8_t> back;
  ASSERT_TRUE(GunzipMember(member.data(), member.size(), kWarmSliceSize, back));
  EXPECT_EQ(back, zeros);
  // A member one byte short is refused, and so is a member whose expected size is wrong.
  EXPECT_FALSE(GunzipMember(member.data(), member.size() - 1, kWarmSliceSize, back));
  EXPECT_FALSE(GunzipMember(member.data(), member.size(), kWarmSliceSize - 1, back));
  // A null source gives an empty result, not a member.
  EXPECT_TRUE(GzipToMemory(nullptr, 5).empty());
}

}  // namespace
}  // namespace kelvo

namespace kelvo {
namespace {

TEST_F(ShowStorageTest, BinaryShowsAreKnownByTheirParamsAndGiveTheirRig) {
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  ASSERT_NE(rig_.SerialCopy(), nullptr);
  const RunLengthCodec& copy = *rig_.SerialCopy();
  // The rig's serial copy is stored as show 4's config, named Binary.
  ASSERT_EQ(storage.SaveConfigFile(4, "Binary", copy.Data(), copy.DataSize()), msg::Done);
  std::string name;
  EXPECT_EQ(storage.CheckShowParams(4, &name), msg::Done);
  EXPECT_EQ(name, "Binary");
  EXPECT_TRUE(storage.SelectBinaryShow(4));
  // Selecting a binary show sets the format to 0.
  EXPECT_EQ(storage.Format(), 0u);
  const std::unique_ptr<RunLengthCodec> config = storage.LoadConfigFile(4);
  ASSERT_NE(config, nullptr);
  CRigSetup rig(*config, false);
  EXPECT_EQ(rig.FixtureCount(), rig_.FixtureCount());
  EXPECT_EQ(rig.CellCount(), rig_.CellCount());

  // Another show's params, a product header of another program and a
  // missing show are refused; so is a config whose sum is off.
  const fs::path folder = root_.path() / "shows" / "4.bin";
  EXPECT_FALSE(storage.SelectBinaryShow(5));
  fs::copy_file(folder / "params", root_.path() / "params4");
  fs::create_directories(root_.path() / "shows" / "6.bin");
  fs::copy_file(folder / "params", root_.path() / "shows" / "6.bin" / "params");
  // Params copied from show 4 into show 6's folder are refused, because they carry show 4's
  // number.
  EXPECT_EQ(storage.CheckShowParams(6), msg::Error) << "the id is the show's number";
  std::string params = test::Slurp(folder / "params");
  // Changing the last byte of the params is enough for both the params check and the config load
  // to refuse.
  params[params.size() - 1] = 'X';
  test::Spit(folder / "params", params);
  EXPECT_EQ(storage.CheckShowParams(4), msg::Error);
  EXPECT_EQ(storage.LoadConfigFile(4), nullptr);
  // The good params go back, so only the config's damage is tested next.
  fs::copy_file(root_.path() / "params4", folder / "params", fs::copy_options::overwrite_existing);
  std::string config_bytes = test::Slurp(folder / "config");
  config_bytes[40] ^= 1;
  test::Spit(folder / "config", config_bytes);
  EXPECT_EQ(storage.LoadConfigFile(4), nullptr);
}

TEST_F(ShowStorageTest, ItemsOfABinaryShowComeFromItsWarmImage) {
  CShowStorage storage(&show_.dir, root_.path(), root_.path() / "floppy");
  ASSERT_EQ(storage.StoreWarmData(3, rig_), msg::SaveSuccessful);
  ShowMemory target;
  CShowStorage reader(&target.dir, root_.path(), root_.path() / "floppy");
  reader.SetFormat(0);
  CRigSetup rig;
  std::string name;
  // From format 0, even a scenes load reads the whole of show 3's warm image and switches the
  // format to 1.
  ASSERT_EQ(reader.LoadShowItems(3, load_part::kScenes, rig, header_, name, hooks_), msg::Done);
  EXPECT_EQ(reader.Format(), 1u);
  ExpectSameShow(show_.dir, target.dir);
  // With Format 1 the same call reads the show's folder, which is not there.
  EXPECT_EQ(reader.LoadShowItems(3, load_part::kScenes, rig, header_, name, hooks_), msg::Error);
}

}  // namespace
}  // namespace kelvo
