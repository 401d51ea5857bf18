/*
 * Tests ReadDeviceFolder, which reads a device type's device.csv, parameter.csv and steps.csv from
 * a folder into a stream for DeviceType::Load, or returns null and sets a reason. Each test copies
 * the shipped FlowSpot.dev files into a scratch folder and edits them as a user would: text
 * replacement, a dropped column, a removed file, a link or a permission. It then checks either the
 * loaded fields or the reason. A reason begins with the folder path, and for a fault inside a file
 * it names the file, the row counted from 1 under the first line, and the column.
 */
#include "show_data/device_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "show_data/device_library.h"
#include "show_data/run_length_codec.h"
#include "show_data/tests/csv_test_util.h"
#include "platform/tests/mode_rights.h"

namespace kelvo {
namespace {

namespace fs = std::filesystem;
using test::ScratchFolder;
using test::Slurp;
using test::Spit;

// The device type that ships with the project, the one the user's guide
// points to.
const fs::path kShipped = fs::path(KELVO_SOURCE_DIR) / "device_types" / "FlowSpot.dev";
// The three files a device folder must hold; the fixture and most tests copy exactly these from
// the shipped type.
const char* const kFiles[] = {"device.csv", "parameter.csv", "steps.csv"};

// A copy of the shipped folder, which a case then edits as a user would.
class DeviceFolderTest : public ::testing::Test {
 protected:
  DeviceFolderTest() {
    // Spot.dev lies inside the scratch folder, so removing the scratch folder removes the copies
    // too.
    fs::create_directories(Folder());
    for (const char* name : kFiles) fs::copy_file(kShipped / name, Folder() / name);
  }
  fs::path Folder() const { return scratch_.path() / "Spot.dev"; }
  std::string Text(const char* file) const { return Slurp(Folder() / file); }
  // Only the first occurrence of from is replaced. A pattern that is not found fails the test, so
  // a case cannot pass on an unedited file.
  void Replace(const char* file, const std::string& from, const std::string& to) {
    std::string text = Text(file);
    const std::size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from << " in " << file;
    Spit(Folder() / file, text.replace(at, from.size(), to));
  }
  // The column left out of the first line and of every row.
  void DropColumn(const char* file, const std::string& column) {
    // Every line goes through the same split, comma rejoin and \n end, whatever line ends the file
    // had before.
    std::istringstream in(Text(file));
    std::string line, out;
    int drop = -1;
    while (std::getline(in, line)) {
      std::vector<std::string> fields;
      std::istringstream row(line);
      for (std::string f; std::getline(row, f, ',');) fields.push_back(f);
      // getline drops the empty last field after a trailing comma, so it is put back to keep the
      // field count right.
      if (line.back() == ',') fields.emplace_back();
      // The index comes from the first line only. If the name appears twice the later column wins,
      // since the loop does not stop at a match.
      if (drop < 0)
        for (std::size_t k = 0; k < fields.size(); ++k)
          if (fields[k] == column) drop = static_cast<int>(k);
      // A column the first line does not name stops here, before any erase at a negative index.
      ASSERT_GE(drop, 0) << column;
      fields.erase(fields.begin() + drop);
      for (std::size_t k = 0; k < fields.size(); ++k) out += (k == 0 ? "" : ",") + fields[k];
      out += '\n';
    }
    Spit(Folder() / file, out);
  }
  // The device type read back from the folder's stream; why when refused.
  bool Read(DeviceType& device, std::string& why) {
    // Load runs only if a stream came back; on refusal why holds the reason.
    const auto stream = ReadDeviceFolder(Folder(), why);
    return stream && device.Load(*stream) == msg::Done;
  }

  ScratchFolder scratch_;
};

TEST_F(DeviceFolderTest, TheShippedTypeLoadsWhole) {
  DeviceType d;
  std::string why;
  ASSERT_TRUE(Read(d, why)) << why;
  EXPECT_EQ(d.DeviceId, 7002u);
  EXPECT_STREQ(d.FullName, "FlowSpot");
  EXPECT_STREQ(d.ShortName, "FS");
  ASSERT_EQ(d.NofPars(), 8);
  EXPECT_EQ(d.AddressCount, 10);
  EXPECT_EQ(d.Parameter(0).KelvoId, 5);  // the dimmer first
  const int colour = d.FindParameter(13);
  ASSERT_GE(colour, 0);
  // Msb is the colour wheel's offset, which the quoteless test below checks again.
  EXPECT_EQ(d.Offsets(colour).Msb, 5);
  ASSERT_EQ(d.Parameter(colour).Steps.Count(), 7);
  EXPECT_STREQ(d.Parameter(colour).Steps[3].Name, "Green");
  const int pan = d.FindParameter(1);
  ASSERT_GE(pan, 0);
  EXPECT_EQ(d.Offsets(pan).Lsb, 1);
  // Pan has a fine address at Lsb 1, and its Home of 32768 lies beyond the 0 to 255 that the fault
  // cases allow an 8-bit parameter.
  EXPECT_EQ(d.Parameter(pan).Home, 32768);
}

// Texts written without double quotes are taken as written: the name
// whole, the version as it stands (so the codes are not read as the old
// ones), the colour wheel on its own offset.
TEST_F(DeviceFolderTest, TextsWithoutQuotesAreTakenAsWritten) {
  // A new name comes first, so the FullName checked later shows the unquoted text was read rather
  // than left over from the shipped file.
  Replace("device.csv", "\"FlowSpot\"", "\"RGBSp\"");
  for (const char* file : kFiles) {
    std::string text = Text(file);
    // Every double quote goes from all three files: names, version and step names alike.
    std::erase(text, '"');
    Spit(Folder() / file, text);
  }
  DeviceType d;
  std::string why;
  ASSERT_TRUE(Read(d, why)) << why;
  EXPECT_STREQ(d.FullName, "RGBSp");
  EXPECT_STREQ(d.ShortName, "FS");
  const int colour = d.FindParameter(13);
  ASSERT_GE(colour, 0) << "the colour wheel keeps its code";
  EXPECT_EQ(d.Offsets(colour).Msb, 5);
  EXPECT_STREQ(d.Parameter(colour).Steps[1].Name, "Red");
}

// A folder that cannot be read as written is refused with the file, the
// row (from 1 under the first line) and the column.
TEST_F(DeviceFolderTest, AFaultIsRefusedWithItsFileRowAndColumn) {
  // Worked numbers behind some reasons follow. The colour wheel's ParameterId is 7002 x 1024 + 13
  // = 7170061, and its step 2 has StepId 7170061 x 64 + 1 = 458883905, so 458883906 reads as step
  // 3. "FlowSpot 2000" is 13 bytes against a field of 12, and the other long name is 12 letters in
  // 13 bytes because one letter beyond ASCII takes two.
  const struct {
    const char* what;
    const char* file;
    const char* from;  // empty: the column `to` is left out
    const char* to;
    const char* why;
  } cases[] = {
      {"no SwVer", "device.csv", "", "SwVer",
       "device.csv, first line, column SwVer: the first line does not name the column"},
      {"no NofSteps", "parameter.csv", "", "NofSteps", "parameter.csv, first line, column NofSteps"},
      {"no Discrete", "steps.csv", "", "Discrete", "steps.csv, first line, column Discrete"},
      {"a blank after a comma", "device.csv", "DeviceId,SwVer", "DeviceId, SwVer",
       "device.csv, first line, column  SwVer: a device type has no column \" SwVer\""},
      {"a byte order mark", "steps.csv", "StepId,", "\xEF\xBB\xBFStepId,",
       "steps.csv, first line: the file begins with a byte order mark"},
      {"a number in quotes", "parameter.csv", "7170061,13,", "7170061,\"13\",",
       "parameter.csv row 4, column KelvoId: a number is written without double quotes"},
      {"a name too long", "device.csv", "\"FlowSpot\"", "\"FlowSpot 2000\"",
       "device.csv row 1, column FullName: \"FlowSpot 2000\" takes 13 bytes where the field holds 12 (one a character)"},
      {"a name of 12 letters in 13 bytes", "device.csv", "\"FlowSpot\"", "\"Scheinwerf\xC3\xA4r\"",
       "device.csv row 1, column FullName: \"Scheinwerf\xC3\xA4r\" takes 13 bytes where the field holds 12 (a letter "
       "beyond plain ASCII takes two or more)"},
      {"text after the quote", "device.csv", "\"FlowSpot\"", "\"FlowSpot\"X",
       "device.csv row 1, column FullName: a text in double quotes ends at its closing quote"},
      {"no number", "parameter.csv", "7002,128,", "7002,12a,", "parameter.csv row 6, column Home: \"12a\" is no whole number"},
      {"out of range", "parameter.csv", "\"CWhl\",1,1,", "\"CWhl\",1,3,",
       "parameter.csv row 4, column Bank: 3 is out of range: the column holds 0 to 2 (9999: none)"},
      {"an empty Type", "parameter.csv", "\"Dimmer\",3,", "\"Dimmer\",,",
       "parameter.csv row 1, column Type: the field is empty (only the Control row may leave it empty)"},
      {"an 8-bit Home", "parameter.csv", "\"Dimmer\",3,0,7002,0,", "\"Dimmer\",3,0,7002,300,",
       "parameter.csv row 1, column Home: an 8-bit parameter's Home is 0 to 255"},
      {"a ParameterId", "parameter.csv", "7170061,13,", "7170062,13,",
       "parameter.csv row 4, column ParameterId: ParameterId is DeviceId x 1024 + KelvoId: 7170061 here"},
      {"another DeviceId", "device.csv", "7002,", "7003,",
       "parameter.csv row 1, column DeviceId: the device's DeviceId is 7003"},
      {"the Channel's id", "device.csv", "7002,", "5001,",
       "device.csv row 1, column DeviceId: 5001 is the console's own Channel type"},
      {"a StepId", "steps.csv", "458883905,2,", "458883906,2,", "steps.csv row 5, column StepNumber: StepId 458883906 is step 3 (StepId is ParameterId x 64 + StepNumber - 1)"},
      {"a field short", "device.csv", ",270,8", ",270",
       "device.csv row 1: the row has 7 fields where the first line names 8 columns"},
      {"a comma in a bare text", "device.csv", "\"FlowSpot\"", "Flow,Spot",
       "device.csv row 1: the row has 9 fields where the first line names 8 columns (a text with a comma"},
      {"a blank line", "steps.csv", "7170051,0,65535,0,0,0,\n", "7170051,0,65535,0,0,0,\n\n",
       "steps.csv row 4: the row is blank and rows follow it"},
      {"a second device", "device.csv", ",270,8\n", ",270,8\n7003,\"10.6R1\",\"Other\",\"OT\",1,540,270,8\n",
       "device.csv row 2: a device folder holds one device type"},
      {"NofPars one short", "device.csv", ",270,8", ",270,7",
       "parameter.csv row 8, column ParameterId: 7170088 where the Control row of device 7002 after its 7 parameter "
       "rows is due (its ParameterId is 7170099)"},
      {"NofPars one over", "device.csv", ",270,8", ",270,9",
       "parameter.csv: its rows end before the Control row of device 7002 after its 9 parameter rows"},
      {"NofSteps one short", "parameter.csv", "5,,0,7", "5,,0,6",
       "steps.csv row 10, column ParameterId: 7170061 where step 1 of parameter 7170067 is due (its ParameterId is 7170067)"},
      {"a step left over", "steps.csv", "7170088,0,255,0,0,0,\n",
       "7170088,0,255,0,0,0,\n458886336,1,\"Lamp\",7170099,10,10,,,,300\n",
       "steps.csv row 19: the row is left over: no parameter's NofSteps counts it"},
      {"two external parameters", "parameter.csv", "0,0,0,0,8,,0,1\n7170088,40,\"Iris\",2,2,7002,255,0,1,0,0,0,0,9,,0,1",
       "0,0,0,0,8,,1,1\n7170088,40,\"Iris\",2,2,7002,255,0,1,0,0,0,0,9,,1,1",
       "parameter.csv row 8, column External: row 7 is the external parameter already: a type has one at most"},
      {"one code twice", "parameter.csv", "7170086,38,\"Zoom\"", "7170085,37,\"Focus\"",
       "parameter.csv row 7, column KelvoId: row 6 has the code 37 already (a second parameter of a kind takes the code + 128)"},
      {"Type none on a parameter", "parameter.csv", "\"CWhl\",1,1,", "\"CWhl\",9999,1,",
       "parameter.csv row 4, column Type: 9999 (none) stands on the Control row only"},
      {"Bank none on a parameter", "parameter.csv", "\"CWhl\",1,1,", "\"CWhl\",1,9999,",
       "parameter.csv row 4, column Bank: 9999 (none) stands on the Control row only"},
      {"a fine address on the coarse one", "parameter.csv", "0,0,0,0,1,0,1\n7170051", "0,0,0,0,0,0,1\n7170051",
       "parameter.csv row 2, column Lsb: the fine address is the coarse one"},
      {"a fine address of an 8-bit parameter", "parameter.csv", ",4,,0,1", ",4,5,0,1",
       "parameter.csv row 1, column Lsb: an 8-bit parameter (Resolution 0) has no fine address"},
      {"an 8-bit step beyond 255", "steps.csv", "7170053,0,255,", "7170053,0,300,",
       "steps.csv row 1, column MaxValue: an 8-bit parameter's values are 0 to 255"},
      {"overlapping steps", "steps.csv", "\"Red\",7170061,10,", "\"Red\",7170061,9,",
       "steps.csv row 5, column MinValue: the step overlaps the one before, which ends at 9"},
  };
  // A bare Flow,Spot splits into two fields, giving row 1 nine fields where eight are named. With
  // NofPars 7, row 8 is where the Control row is due, yet it still holds 7170088. Only part of
  // each message is compared, so a case may give a prefix cut short, as the bare-comma case does.
  for (const auto& c : cases) {
    // Every case starts from fresh copies; overwrite_existing is needed because the fixture and
    // earlier cases left the files in place.
    for (const char* name : kFiles) fs::copy_file(kShipped / name, Folder() / name, fs::copy_options::overwrite_existing);
    // An empty from means the case drops the column named in to instead of replacing text.
    if (*c.from == '\0')
      DropColumn(c.file, c.to);
    else
      Replace(c.file, c.from, c.to);
    std::string why;
    const auto stream = ReadDeviceFolder(Folder(), why);
    EXPECT_EQ(stream, nullptr) << c.what;
    // Appending an empty name gives the folder path with a trailing separator, and rfind at
    // position 0 checks that why starts with it.
    EXPECT_EQ(why.rfind((Folder() / "").string(), 0), 0u) << c.what << ": " << why;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
  }
}

// A StepId leaves room for 64 steps of a parameter: the colour wheel loads
// with 64 steps, while NofSteps 65 is refused at its own row, before a step
// row is read.
TEST_F(DeviceFolderTest, AParameterHasSixtyFourStepsAtMost) {
  // The colour wheel's ParameterId, 7002 x 1024 + 13; its step StepIds start at 7170061 x 64 =
  // 458883904.
  constexpr std::int64_t kColourWheel = 7170061;
  for (const int count : {64, 65}) {
    SCOPED_TRACE(count);
    for (const char* name : kFiles) fs::copy_file(kShipped / name, Folder() / name, fs::copy_options::overwrite_existing);
    // The last field of the wheel's row, its NofSteps, goes from 7 to the count under test.
    Replace("parameter.csv", "\"CWhl\",1,1,7002,0,0,1,0,0,0,0,5,,0,7", "\"CWhl\",1,1,7002,0,0,1,0,0,0,0,5,,0," + std::to_string(count));
    std::string steps = Text("steps.csv");
    const std::size_t first = steps.find("458883904,");
    // The wheel's step rows run up to StepId 458884288, which is 7170067 x 64, step 1 of the next
    // parameter, so the whole block of wheel steps is cut out.
    const std::size_t end = steps.find("458884288,");
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    std::string wheel;
    // Step i gets StepId 7170061 x 64 + i, number i + 1, an empty name, and values i x 3 to i x 3
    // + 2, so no step overlaps the one before. The 64th step, i = 63, ends at 191.
    for (int i = 0; i < count; ++i)
      wheel += std::to_string(kColourWheel * 64 + i) + "," + std::to_string(i + 1) + ",\"\"," + std::to_string(kColourWheel) +
               "," + std::to_string(i * 3) + "," + std::to_string(i * 3 + 2) + ",0,0,1,\n";
    Spit(Folder() / "steps.csv", steps.replace(first, end - first, wheel));
    DeviceType d;
    std::string why;
    if (count == 64) {
      ASSERT_TRUE(Read(d, why)) << why;
      const int colour = d.FindParameter(13);
      ASSERT_GE(colour, 0);
      EXPECT_EQ(d.Parameter(colour).Steps.Count(), 64);
      EXPECT_EQ(d.Parameter(colour).Steps[63].MaxValue, 191);
    } else {
      // With 65 the whole reason is compared: row 4 is the wheel's parameter row, refused before
      // any step row counts.
      EXPECT_FALSE(Read(d, why));
      EXPECT_EQ(why, (Folder() / "").string() +
                         "parameter.csv row 4, column NofSteps: 65 is out of range: the column holds 0 to 64");
    }
  }
}

// External left out, or its field empty, makes no parameter the external
// one, as the guide says.
TEST_F(DeviceFolderTest, ExternalLeftOutOrEmptyIsNone) {
  for (bool left_out : {true, false}) {
    SCOPED_TRACE(left_out ? "left out" : "empty");
    for (const char* name : kFiles) fs::copy_file(kShipped / name, Folder() / name, fs::copy_options::overwrite_existing);
    if (left_out) {
      // With the column gone, every row loses its External field along with the first line's name
      // for it.
      DropColumn("parameter.csv", "External");
    } else {
      std::string text = Text("parameter.csv");
      // Each ",,0,1" line end becomes ",,,1", emptying the next-to-last field, External, on every
      // row. The new text cannot match the pattern again, so the loop ends.
      for (std::size_t at; (at = text.find(",,0,1\n")) != std::string::npos;) text.replace(at, 6, ",,,1\n");
      Spit(Folder() / "parameter.csv", text);
    }
    DeviceType d;
    std::string why;
    ASSERT_TRUE(Read(d, why)) << why;
    // 255 stands for no external parameter, and the address count matches the shipped type's.
    EXPECT_EQ(d.ExternalIndex, 255);
    EXPECT_EQ(d.AddressCount, 10);
  }
}

// device.csv beside Device.csv: which one is meant cannot be told.
TEST_F(DeviceFolderTest, AFileInTwoSpellingsIsRefused) {
  // Both spellings now stand side by side; the reason names the folder and the two names, with no
  // row or column.
  fs::copy_file(Folder() / "device.csv", Folder() / "Device.csv");
  std::string why;
  EXPECT_EQ(ReadDeviceFolder(Folder(), why), nullptr);
  EXPECT_EQ(why, Folder().string() + ": Device.csv and device.csv are one file in two spellings: keep one of them");
}

TEST_F(DeviceFolderTest, AMissingFileIsNamed) {
  // Without steps.csv the reason is the folder path and the missing name, checked in full.
  fs::remove(Folder() / "steps.csv");
  std::string why;
  EXPECT_EQ(ReadDeviceFolder(Folder(), why), nullptr);
  EXPECT_EQ(why, Folder().string() + ": steps.csv is missing");
}

// A file that is there yet is no file the folder holds is named with what it
// is: a link (to a file or to nothing) is not followed, a folder is no plain
// file.
TEST_F(DeviceFolderTest, AFileThatIsNoPlainFileIsNamedWithWhatItIs) {
  // A real file outside the device folder gives the first link a target that exists.
  const fs::path outside = scratch_.path() / "elsewhere.csv";
  fs::copy_file(Folder() / "device.csv", outside);
  const struct {
    const char* name;
    void (*put)(const fs::path& file, const fs::path& outside);
    const char* said;
  } kCases[] = {
      {"a link to a file", [](const fs::path& f, const fs::path& o) { fs::create_symlink(o, f); },
       "device.csv is a symbolic link, which is not followed"},
      {"a link to nothing", [](const fs::path& f, const fs::path& o) { fs::create_symlink(o.string() + ".gone", f); },
       "device.csv is a symbolic link, which is not followed"},
      {"a folder", [](const fs::path& f, const fs::path&) { fs::create_directory(f); }, "device.csv is no plain file"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // remove_all clears whatever the last case left, whether a file, a link or a folder; for a
    // link it removes the link, not its target.
    fs::remove_all(Folder() / "device.csv");
    c.put(Folder() / "device.csv", outside);
    std::string why;
    EXPECT_EQ(ReadDeviceFolder(Folder(), why), nullptr);
    EXPECT_EQ(why, Folder().string() + ": " + c.said);
  }
}

// A file its user may not read is named with the system's reason.
TEST_F(DeviceFolderTest, AFileThatMayNotBeReadIsNamedWithTheReason) {
  // Mode 000 takes every right from the owner, the group and everyone else.
  fs::permissions(Folder() / "parameter.csv", fs::perms::none);
  const test::ModeRightsOnly mode_rights;
  // If the file still opens, as it can for a user the system lets past file modes, the refusal
  // cannot be seen and the test is skipped.
  if (std::ifstream(Folder() / "parameter.csv").is_open()) GTEST_SKIP() << "this user reads a file of mode 000";
  std::string why;
  EXPECT_EQ(ReadDeviceFolder(Folder(), why), nullptr);
  // The reason ends with the system's own text for the failed open.
  EXPECT_EQ(why, Folder().string() + ": parameter.csv cannot be read: Permission denied");
}

}  // namespace
}  // namespace kelvo
