/*
 * Exercises the panel core through its public calls: the fader bank's byte record and text file,
 * the messages each key, wheel, joystick and touch puts on the console link, lamp and segment
 * pictures, and the start-up search for the console. Most key tests build a Panel fixture and
 * compare the RecordingConsole's wire trace, whose entries read as 15p and 15r for a panel key's
 * press and release, kd and ku for a PC key down and up, and ch for a character. The fader, wheel,
 * joystick and lamp classes are also tested alone, without a console. Start-up tests drive a
 * ManualClock, so their waits cost no real time.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "panel/panel_core.h"
#include "panel/panel_startup.h"
#include "panel/tests/panel_test_util.h"
#include "platform/clock.h"
#include "platform/settings.h"
#include "platform/tests/patience.h"
#include "platform/tests/temp_dir.h"

using namespace kelvo;
using namespace kelvo::panel;
using kelvo::panel::testing::RecordingClick;
using kelvo::panel::testing::RecordingConsole;
using Wire = std::vector<std::string>;

namespace {

// Binary mode keeps each CR byte, which the line-end counts below rely on.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The temporary stream closes at the end of the statement, so the file is complete before any Load
// reads it; binary mode writes CR LF and bare LF exactly as given.
void WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
}

// Members are built in declaration order, which this order needs: the click holds the console's
// address, and the core takes both plus the temporary folder for both of its folder arguments.
struct Panel {
  kelvo::testing::TempDir dir;
  RecordingConsole console;
  RecordingClick click{&console};
  PanelCore core{console, click, dir.path(), dir.path()};
};

}  // namespace

// --- faders ---------------------------------------------------------------

TEST(PanelFaders, DefaultsGiveGrandMasterAndTwoPresetsFullAndPlaybacksZero) {
  FaderBank bank;
  const auto r = bank.Record();
  for (std::size_t i = 0; i < r.size(); ++i) {
    // A default bank has exactly four full bytes, 0, 48, 51 and 52; every other byte of the record
    // is 0.
    const bool full = i == 0 || i == 48 || i == 51 || i == 52;
    EXPECT_EQ(r[i], full ? 255 : 0) << "byte " << i;
  }
}

TEST(PanelFaders, LevelMappingAndTheInvertedLastByte) {
  struct Case {
    int value;
    std::uint8_t level, inverted;
  } cases[] = {{0, 255, 0}, {127, 255, 0}, {128, 254, 1}, {32767, 0, 255}, {16384, 127, 128}};
  for (const Case& c : cases) {
    FaderBank bank;
    bank.SetValue(0, c.value);   // playback fader 1: byte 1
    bank.SetValue(20, c.value);  // grand master: byte 0
    bank.SetValue(52, c.value);
    const auto r = bank.Record();
    EXPECT_EQ(r[1], c.level) << c.value;
    EXPECT_EQ(r[0], c.level) << c.value;
    EXPECT_EQ(r[52], c.inverted) << c.value;
  }
}

TEST(PanelFaders, AltZAndAltFMoveEveryFaderToItsEndStep) {
  FaderBank bank;
  bank.SetValue(0, 0);
  bank.SetValue(1, 32750);  // already below the last step: stays
  // Fader 0 goes from 0 to 32700, whose level is 255 - 32700 / 128 = 0, so bytes 0 to 51 read 0
  // and the inverted byte reads 255.
  bank.MoveAllDown();
  EXPECT_EQ(bank.Value(0), 32700);
  EXPECT_EQ(bank.Value(1), 32750);
  auto r = bank.Record();
  for (std::size_t i = 0; i < 52; ++i) EXPECT_EQ(r[i], 0) << i;
  EXPECT_EQ(r[52], 255);

  bank.SetValue(2, 40);  // already above the last step: stays
  // MoveAllUp sets 67, level 255 - 67 / 128 = 255; fader 2 at 40 is already past that step, so it
  // keeps its value.
  bank.MoveAllUp();
  EXPECT_EQ(bank.Value(0), 67);
  EXPECT_EQ(bank.Value(2), 40);
  r = bank.Record();
  for (std::size_t i = 0; i < 52; ++i) EXPECT_EQ(r[i], 255) << i;
  EXPECT_EQ(r[52], 0);
}

TEST(PanelFaders, FileRoundTripIsFiftyThreeCrLfLines) {
  kelvo::testing::TempDir dir;
  const auto file = dir.path() / "Kelvo.ini";
  FaderBank bank;
  for (std::size_t i = 0; i < kFaderCount; ++i) bank.SetValue(i, static_cast<int>(i * 600));
  ASSERT_TRUE(bank.Save(file));
  const std::string text = ReadFile(file);
  // The first three lines hold 0, 600 and 1200, each ending in CR LF: 3 + 5 + 6 = 14 characters.
  EXPECT_EQ(text.substr(0, 14), "0\r\n600\r\n1200\r\n");
  // One CR and one LF per fader: every line, the last included, ends in CR LF.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 53);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 53);

  FaderBank back;
  const FaderFileResult r = back.Load(file);
  EXPECT_TRUE(r.found);
  EXPECT_TRUE(r.problems.empty());
  EXPECT_EQ(back.All(), bank.All());
}

TEST(PanelFaders, ShortFileSetsItsLinesAndLongFileStopsAtFiftyThree) {
  kelvo::testing::TempDir dir;
  const auto file = dir.path() / "Kelvo.ini";
  std::string ten;
  // Ten lines set faders 0 to 9 only; fader 10 and the grand master at index 20 keep their
  // defaults, 32767 and 50.
  for (int i = 0; i < 10; ++i) ten += std::to_string(i) + "\n";  // LF only is read too
  WriteFile(file, ten);
  FaderBank bank;
  EXPECT_EQ(bank.Load(file).linesRead, 10u);
  EXPECT_EQ(bank.Value(9), 9);
  EXPECT_EQ(bank.Value(10), 32767);
  EXPECT_EQ(bank.Value(20), 50);

  std::string many;
  for (int i = 0; i < 60; ++i) many += "5\r\n";
  WriteFile(file, many);
  // Reading stops after the 53rd line, and the seven extra lines are not reported as problems.
  const FaderFileResult r = bank.Load(file);
  EXPECT_EQ(r.linesRead, 53u);
  EXPECT_TRUE(r.problems.empty());
}

TEST(PanelFaders, BadLinesAreReportedAndTheirFadersKeepDefaults) {
  kelvo::testing::TempDir dir;
  const auto file = dir.path() / "Kelvo.ini";
  WriteFile(file, "100\r\nabc\r\n32768\r\n-5\r\n\r\n 200 \r\n12x\r\n300\r\n");
  FaderBank bank;
  const FaderFileResult r = bank.Load(file);
  ASSERT_EQ(r.problems.size(), 5u);
  const std::size_t badLines[] = {2, 3, 4, 5, 7};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(r.problems[i].line, badLines[i]);
  EXPECT_EQ(r.problems[0].text, "abc");
  EXPECT_EQ(bank.Value(0), 100);
  EXPECT_EQ(bank.Value(1), 32767);  // defaults
  EXPECT_EQ(bank.Value(2), 32767);
  EXPECT_EQ(bank.Value(5), 200);    // blanks around a number are fine
  EXPECT_EQ(bank.Value(7), 300);    // reading went on past the bad lines
  const std::string text = DescribeFaderFileProblems(r);
  EXPECT_NE(text.find("Kelvo.ini line 2 (\"abc\")"), std::string::npos);
  // A missing file reports found as false.
  EXPECT_FALSE(bank.Load(dir.path() / "missing.ini").found);
}

// The damages a hand or another program makes to the fader file, made for
// the first line, the grand master's and the last: each damaged line is
// reported by its number and its fader keeps its default, while every other
// line is read as written; the form alone (LF line ends, a line more or
// less) changes nothing that was written.
TEST(PanelFaders, EveryDamageOfALineIsReportedAndTheOthersReadAsWritten) {
  kelvo::testing::TempDir dir;
  const auto file = dir.path() / "Kelvo.ini";
  FaderBank written;
  // Values 100 + 611 * i differ on every line and stay in range, the largest being 100 + 611 * 52
  // = 31872, so a line read into the wrong fader would show.
  for (std::size_t i = 0; i < kFaderCount; ++i) written.SetValue(i, static_cast<int>(100 + 611 * i));
  const FaderBank::Values defaults = FaderBank().All();
  // lines() renders the written values afresh on each call, so each damage starts from undamaged
  // text.
  auto lines = [&] {
    std::vector<std::string> out;
    for (std::uint16_t v : written.All()) out.push_back(std::to_string(v));
    return out;
  };
  auto join = [](const std::vector<std::string>& l, const char* end) {
    std::string text;
    for (const std::string& x : l) text += x + end;
    return text;
  };
  struct Damage {
    const char* kind;
    std::string (*make)(const std::string& line);
  };
  const Damage kDamages[] = {
      {"the line empty", [](const std::string&) { return std::string(); }},
      {"out of range", [](const std::string&) { return std::string("32768"); }},
      {"far out of range", [](const std::string&) { return std::string(40, '9'); }},
      {"not a number", [](const std::string&) { return std::string("abc"); }},
      {"a fraction", [](const std::string& l) { return l + ".5"; }},
      {"a sign", [](const std::string& l) { return "-" + l; }},
      {"a byte order mark", [](const std::string& l) { return "\xEF\xBB\xBF" + l; }},
      {"too long", [](const std::string& l) { return l + std::string(300, 'x'); }},
  };
  // The damage is tried on the first line, the grand master's line and the last line, at index
  // kFaderCount - 1.
  for (const std::size_t at : {std::size_t{0}, kGrandMaster, kFaderCount - 1}) {
    for (const Damage& d : kDamages) {
      // Before the first line the mark is the file's own (below).
      if (at == 0 && std::string(d.kind) == "a byte order mark") continue;
      SCOPED_TRACE(::testing::Message() << "line " << at + 1 << ", " << d.kind);
      std::vector<std::string> l = lines();
      // The damage maker gets the old text, so damages that append .5 or prepend a sign keep the
      // number around them.
      l[at] = d.make(l[at]);
      WriteFile(file, join(l, "\r\n"));
      FaderBank bank;
      const FaderFileResult r = bank.Load(file);
      // Exactly one problem is allowed, so a damage must neither spill onto nearby lines nor shift
      // the lines after it.
      ASSERT_EQ(r.problems.size(), 1u);
      EXPECT_EQ(r.problems[0].line, at + 1);
      EXPECT_NE(DescribeFaderFileProblems(r).find("Kelvo.ini line " + std::to_string(at + 1)), std::string::npos);
      for (std::size_t i = 0; i < kFaderCount; ++i)
        EXPECT_EQ(bank.Value(i), i == at ? defaults[i] : written.Value(i)) << "fader " << i;
    }
  }
  const std::pair<const char*, std::string> kForms[] = {
      {"LF line ends", join(lines(), "\n")},
      {"no line end after the last", join(lines(), "\r\n").substr(0, join(lines(), "\r\n").size() - 2)},
      {"a line more", join(lines(), "\r\n") + "5\r\n"},
  };
  for (const auto& [kind, text] : kForms) {
    SCOPED_TRACE(kind);
    WriteFile(file, text);
    FaderBank bank;
    const FaderFileResult r = bank.Load(file);
    // Clean is expected for each form, including the extra 54th line, which Load stops before.
    EXPECT_TRUE(r.Clean());
    EXPECT_EQ(bank.All(), written.All());
  }
  // A byte order mark before the file (an editor's "UTF-8 with BOM") is
  // named as such, not taken for a bad first line, and every line is read.
  WriteFile(file, "\xEF\xBB\xBF" + join(lines(), "\r\n"));
  FaderBank marked;
  const FaderFileResult r = marked.Load(file);
  EXPECT_TRUE(r.byteOrderMark);
  EXPECT_TRUE(r.problems.empty());
  EXPECT_EQ(marked.All(), written.All());
  const std::string told = DescribeFaderFileProblems(r);
  EXPECT_NE(told.find("Kelvo.ini: the file begins with a byte order mark"), std::string::npos) << told;
  EXPECT_EQ(told.find("line 1"), std::string::npos) << told;
}

// What is not a regular file of fader size is refused unread, at once: a FIFO
// used to block the panel for ever, a device or a huge file to cost its size.
TEST(PanelFaders, OnlyARegularFileOfFaderSizeIsRead) {
  kelvo::testing::TempDir dir;
  const auto file = dir.path() / "Kelvo.ini";
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* refusal;
  } cases[] = {
      {"FIFO", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); }, "not a regular file"},
      {"device", [&] { std::filesystem::create_symlink("/dev/null", file); }, "not a regular file"},
      {"folder", [&] { std::filesystem::create_directory(file); }, "not a regular file"},
      {"oversized",
       [&] {
         // A valid first line, so the refusal can come only from the size: 16 MiB against the
         // 65536-byte limit.
         WriteFile(file, "100\r\n");
         std::filesystem::resize_file(file, 16 << 20);  // sparse: costs nothing to make
       },
       "larger than 65536 bytes"},
  };
  for (const Case& c : cases) {
    // Clears whatever the previous case made, a FIFO, a symlink or a folder, so each maker starts
    // from nothing.
    std::filesystem::remove_all(file);
    c.make();
    FaderBank bank;
    // A value the file could not supply: if it survives, nothing was taken from the refused file.
    bank.SetValue(0, 7);
    // Load runs on its own thread, so a Load stuck on a FIFO shows up as a timeout rather than a
    // hung test.
    auto loading = std::async(std::launch::async, [&] { return bank.Load(file); });
    const bool blocked = loading.wait_for(kelvo::testing::kPatience) != std::future_status::ready;
    // Opening the FIFO's write end and closing it gives a blocked reader end of file, so the
    // future can finish; the blocked flag still fails the case.
    if (blocked) close(open(file.c_str(), O_WRONLY | O_NONBLOCK));  // lets a FIFO's reader go
    const FaderFileResult r = loading.get();
    EXPECT_FALSE(blocked) << c.name;
    EXPECT_TRUE(r.found) << c.name;
    EXPECT_EQ(r.linesRead, 0u) << c.name;
    EXPECT_NE(r.refused.find(c.refusal), std::string::npos) << c.name << ": " << r.refused;
    EXPECT_EQ(bank.Value(0), 7) << c.name;  // nothing taken from it
    EXPECT_NE(DescribeFaderFileProblems(r).find("the faders keep their defaults"), std::string::npos)
        << c.name;
  }
  // A symlink to a regular fader file is still read.
  std::filesystem::remove_all(file);
  WriteFile(dir.path() / "real.ini", "123\r\n");
  // The panel's file is a symlink to a regular file, so Load has to follow the link and judge its
  // target, as the /dev/null case also shows.
  std::filesystem::create_symlink(dir.path() / "real.ini", file);
  FaderBank bank;
  const FaderFileResult r = bank.Load(file);
  EXPECT_TRUE(r.Clean());
  EXPECT_EQ(bank.Value(0), 123);
}

// --- keys -------------------------------------------------------------------

TEST(PanelKeys, ShiftLatchOnTheWire) {
  // Each case runs an action on a fresh Panel and compares the whole wire trace; 15 is the panel's
  // shift key on the wire.
  struct Case {
    const char* name;
    std::function<void(PanelCore&)> act;
    Wire wire;
  } cases[] = {
      {"shift then store",
       [](PanelCore& c) {
         c.ShiftPressed();
         c.KeyPressed(41);
         c.KeyReleased(41);
       },
       {"15p", "41p", "41r", "15r"}},
      {"shift twice then go",
       [](PanelCore& c) {
         c.ShiftPressed();
         // A second ShiftPressed sends a second press but adds no release.
         c.ShiftPressed();
         c.KeyPressed(10);
         c.KeyReleased(10);
       },
       {"15p", "15p", "10p", "10r", "15r"}},
      {"shift then a wheel drag",
       [](PanelCore& c) {
         c.ShiftPressed();
         c.KeyPressed(25);
         c.WheelMove(0, 1, 500, 1005);
         c.KeyReleased(25);
       },
       {"15p", "25p", "kd46", "25r", "15r"}},
      {"joystick presses keep the latch",
       [](PanelCore& c) {
         c.ShiftPressed();
         // On a 1000 by 1000 image, (900, 500) is the right-hand direction, whose tick sends 32p
         // with no release; the latch holds through it.
         c.JoystickMove(1, 900, 500, 1000, 1000);
         c.JoystickTick();
         c.KeyPressed(118);
         c.KeyReleased(118);
       },
       {"15p", "32p", "118p", "118r", "15r"}},
  };
  // Across the cases the latch sends 15p on each ShiftPressed but a single 15r, right after the
  // next panel key's release; a wheel key and a joystick press in between go out without ending
  // it.
  for (const Case& c : cases) {
    Panel p;
    c.act(p.core);
    EXPECT_EQ(p.console.Wire(), c.wire) << c.name;
    // Every case ends with the latch cleared, since each finishes with a panel key release.
    EXPECT_FALSE(p.core.ShiftLatched()) << c.name;
  }
}

TEST(PanelKeys, KeyWordsCarryCodeAndState) {
  Panel p;
  p.core.KeyPressed(41);
  p.core.KeyReleased(41);
  ASSERT_EQ(p.console.sent.size(), 2u);
  EXPECT_EQ(p.console.sent[0].message, 0x402u);
  // The press word carries the code in the low 16 bits and the state above: 65536 + 41 when
  // pressed, 41 alone when released.
  EXPECT_EQ(p.console.sent[0].wparam, 65536u + 41);
  EXPECT_EQ(p.console.sent[1].wparam, 41u);
}

TEST(PanelKeys, ClickStartsBeforeTheKeyGoesOutAndNeverForText) {
  Panel p;
  p.core.KeyPressed(41);
  // Sound starts off, so this first press goes out without a click.
  EXPECT_TRUE(p.click.startedAt.empty());  // sound off at start
  p.core.ToggleSound();
  ASSERT_TRUE(p.core.SoundOn());
  p.core.KeyPressed(41);
  p.core.KeyReleased(41);
  // The Text key never clicks, pressed or released.
  p.core.KeyPressed(link::panel_key::Text);
  p.core.KeyReleased(link::panel_key::Text);
  p.core.ShiftPressed();
  // Each click was started just before its key's message, which went out
  // without waiting for the sound.
  EXPECT_EQ(p.click.startedAt, (std::vector<std::size_t>{1, 2, 5}));
  // Sent indices after the toggle: 1 and 2 are key 41's press and release, 3 and 4 the Text key's,
  // 5 the shift press; ToggleSound itself sends nothing, as the total of 6 shows.
  EXPECT_EQ(p.console.sent.size(), 6u);
}

TEST(PanelKeys, PcKeyboardModifierRules) {
  struct Key {
    bool down;
    std::uint32_t vk;
    // down selects PcKeyDown or PcKeyUp; mods uses the bits 1 Shift, 2 Ctrl, 4 Alt.
    unsigned mods;
  };
  struct Case {
    const char* name;
    std::vector<Key> keys;
    Wire wire;
  } cases[] = {
      {"shift held while typing a",
       {{true, 16, 1}, {true, 65, 1}, {false, 65, 1}, {false, 16, 0}},
       {"15p", "kd16", "15p", "kd65", "ku65", "15r", "ku16"}},
      {"alt+q keeps the down, sends the up", {{true, 81, 4}, {false, 81, 4}}, {"ku81"}},
      {"ctrl+alt+q goes out", {{true, 81, 6}}, {"kd81"}},
      {"plain key up releases shift first", {{true, 65, 0}, {false, 65, 0}}, {"kd65", "15r", "ku65"}},
  };
  // Read together, the cases show that each PC Shift down also presses panel key 15, and a key
  // going up without Shift among its modifiers first sends 15r while one going up with Shift held
  // does not; Alt alone swallows a key's down but not its up, and Ctrl with Alt lets the down
  // through.
  for (const Case& c : cases) {
    Panel p;
    for (const Key& k : c.keys) {
      if (k.down)
        p.core.PcKeyDown(k.vk, k.mods);
      else
        p.core.PcKeyUp(k.vk, k.mods);
    }
    EXPECT_EQ(p.console.Wire(), c.wire) << c.name;
  }
  Panel p;
  p.core.PcChar('a');
  // A typed character goes out as ch with its code, 97 for a.
  EXPECT_EQ(p.console.Wire(), Wire{"ch97"});
}

TEST(PanelKeys, AltZAndAltFMoveFadersAndSendNothing) {
  Panel p;
  // Alt+Z and Alt+F act on the bank locally, seen on the grand master at index 20: 32700, then 67.
  p.core.PcKeyDown('Z', modifier::Alt);
  EXPECT_EQ(p.core.Faders().Value(20), 32700);
  p.core.PcKeyDown('F', modifier::Alt);
  EXPECT_EQ(p.core.Faders().Value(20), 67);
  EXPECT_TRUE(p.console.sent.empty());
}

TEST(PanelKeys, LcdTouchesCarryThePosition) {
  Panel p;
  p.core.LcdMouse(true, 10, 200);
  p.core.LcdMouse(false, -4, 300);  // a release dragged off the screen lands on its edge
  ASSERT_EQ(p.console.sent.size(), 2u);
  EXPECT_EQ(p.console.sent[0].message, link::wm::LButtonDown);
  // lparam packs y above x: 200 * 65536 + 10.
  EXPECT_EQ(p.console.sent[0].lparam, 200 * 65536 + 10);
  EXPECT_EQ(p.console.sent[1].message, link::wm::LButtonUp);
  // The release at (-4, 300) is clamped to (0, 239).
  EXPECT_EQ(p.console.sent[1].lparam, 239 * 65536 + 0);
}

TEST(PanelKeys, FaderTickSendsTheRecordAsCopyData) {
  Panel p;
  p.core.FaderTick();
  p.core.FaderTick();  // changed or not
  ASSERT_EQ(p.console.sent.size(), 2u);
  const auto& s = p.console.sent[0];
  EXPECT_EQ(s.message, link::wm::CopyData);
  EXPECT_EQ(s.wparam, link::window_id::PanelForm);
  EXPECT_EQ(s.lparam, 0);
  // The copied data is the 53-byte fader record; in a default bank byte 0, the grand master, is
  // 255 and byte 1 is 0.
  ASSERT_EQ(s.data.size(), 53u);
  EXPECT_EQ(s.data[0], 255);
  EXPECT_EQ(s.data[1], 0);
}

// --- wheels and joystick --------------------------------------------------------

TEST(PanelWheels, MiddleDragSendsEveryFifthMoveOverAllWheels) {
  WheelDrag drag;
  std::vector<std::uint32_t> keys;
  // Wheel 1 grabbed and dragged up through its middle: keys on moves 1 and 6.
  drag.Grab(0, 850);
  // Moves go up 50 at a time from 800 to 500 on a 1005-high wheel; counted moves 1 and 6 send
  // Insert, wheel 1's key for going up.
  for (int i = 0; i < 7; ++i) keys.push_back(drag.Move(0, 1, 800.0f - 50 * i, 1005).keyDown);
  EXPECT_EQ(keys, (std::vector<std::uint32_t>{vk::Insert, 0, 0, 0, 0, vk::Insert, 0}));
  // The counter is shared: wheel 2's first key comes on its fourth move.
  keys.clear();
  drag.Grab(1, 290);
  // Wheel 1 left the count at 7, so wheel 2's moves are the 8th to 11th and only the 11th, the one
  // after 6, sends; y rises from the grab at 290, so wheel 2 goes down and sends End.
  for (int i = 0; i < 4; ++i) keys.push_back(drag.Move(1, 1, 300.0f + 10 * i, 1005).keyDown);
  EXPECT_EQ(keys, (std::vector<std::uint32_t>{0, 0, 0, vk::End}));
}

// A drag turns the wheel the way it goes from where the wheel was grabbed,
// as the console reads the keys: up raises and pages on (Insert, Home, Page
// Up are its +1), down lowers. A move that goes neither way sends nothing.
TEST(PanelWheels, TheFirstKeyOfADragFollowsItsWay) {
  struct Case {
    const char* what;
    int wheel;
    float grab, to;
    std::uint32_t key;
  } cases[] = {
      {"wheel 1 up, grabbed low", 0, 700, 600, vk::Insert},
      {"wheel 2 up", 1, 700, 650, vk::Home},
      {"wheel 3 up, grabbed high", 2, 300, 250, vk::Prior},
      {"wheel 1 down", 0, 300, 400, vk::Delete},
      {"wheel 3 down", 2, 300, 700, vk::Next},
      {"wheel 3 sideways", 2, 500, 500, 0},
  };
  for (const Case& c : cases) {
    WheelDrag drag;
    // An earlier drag ended at the other end of the wheel, on the fifth move.
    const float earlier = c.grab < 500 ? 800.0f : 250.0f;
    drag.Grab(c.wheel, earlier);
    // Five moves at the grab point go nowhere, leaving the shared count at 5, so the next counted
    // move is the 6th and sends a key.
    for (int i = 0; i < 5; ++i) drag.Move(c.wheel, 1, earlier, 1005);
    // The new grab lies on the far side of where the earlier drag ended, so a key that followed
    // the last position instead of the grab would go the wrong way: for wheel 1 grabbed at 700,
    // going to 600 is up from the grab but down from 250.
    drag.Grab(c.wheel, c.grab);
    EXPECT_EQ(drag.Move(c.wheel, 1, c.to, 1005).keyDown, c.key) << c.what;
  }
}

TEST(PanelWheels, EdgeZonesStepThePictureAndPushThePointerBack) {
  WheelDrag drag;
  // With no Grab first, a move into the top edge zone steps the picture back one, pushes the
  // pointer down 10 and puts the last position at the wheel's middle, 1005 / 2 = 502.5.
  WheelMoveResult top = drag.Move(0, 1, 150, 1005);
  EXPECT_EQ(top.pictureStep, -1);
  EXPECT_EQ(top.pointerDy, 10);
  EXPECT_EQ(top.keyDown, 0u);
  EXPECT_FLOAT_EQ(drag.LastY(0), 502.5f);
  // Bottom zone: one step forward, pointer pushed up 10; since edge moves are uncounted and leave
  // the position at 502.5, the later move to 400 reads as up and counts as the first.
  WheelMoveResult bottom = drag.Move(0, 1, 900, 1005);
  EXPECT_EQ(bottom.pictureStep, 1);
  EXPECT_EQ(bottom.pointerDy, -10);
  // Edge moves are not counted, and the key after an edge follows the drag.
  EXPECT_EQ(drag.Move(0, 1, 400, 1005).keyDown, vk::Insert);
  // A second argument of 2 rather than 1 asks for the default pointer and sends no key.
  WheelMoveResult right = drag.Move(0, 2, 400, 1005);
  EXPECT_TRUE(right.defaultPointer);
  EXPECT_EQ(right.keyDown, 0u);
}

TEST(PanelJoystick, DirectionsPicturesAndRepeatedPresses) {
  struct Case {
    float x, y;
    int picture;
    std::vector<std::uint16_t> presses;
  } cases[] = {
      {900, 100, 9, {30, 32}}, {100, 100, 8, {30, 33}}, {500, 100, 3, {30}},
      {900, 900, 7, {31, 32}}, {100, 900, 6, {31, 33}}, {500, 900, 2, {31}},
      {100, 500, 4, {33}},     {900, 500, 5, {32}},     {650, 350, 1, {}},  // dead zone
  };
  // The table pairs 30 with the top, 31 the bottom, 32 the right and 33 the left, with diagonals
  // pressing two keys; (650, 350) lies in the dead zone, picture 1, no presses.
  for (const Case& c : cases) {
    Joystick j;
    j.Move(1, c.x, c.y, 1000, 1000);
    const Joystick::Repeat r = j.Tick();
    EXPECT_EQ(r.picture, c.picture) << c.x << "," << c.y;
    EXPECT_EQ(r.presses, c.presses) << c.x << "," << c.y;
  }
  Joystick j;
  j.Move(1, 900, 100, 1000, 1000);
  j.Move(0, 900, 100, 1000, 1000);  // button let go over the image: all clear
  // Picture 1 is the rest picture, as the dead-zone case shows.
  EXPECT_EQ(j.Tick().picture, 1);
}

TEST(PanelJoystick, EdgesPushThePointerInward) {
  Joystick j;
  PointerNudge n = j.Move(1, 10, 990, 1000, 1000);
  // Near the bottom-left corner the pointer is pushed 5 inward on each axis: right and up.
  EXPECT_EQ(n.dx, 5);
  EXPECT_EQ(n.dy, -5);
  n = j.Move(2, 10, 990, 1000, 1000);
  // With 2 as the first argument no nudge is given.
  EXPECT_EQ(n.dx, 0);
}

TEST(PanelPointer, MovesOnlyInsideThePanelWindow) {
  // The rect reads as left, top, width, height: its last pixel is (100 + 1015, 50 + 733) = (1115,
  // 783).
  const ScreenRect window{100, 50, 1016, 734};
  EXPECT_EQ(PointerPushInside({500, 400}, 0, 10, window), (ScreenPoint{500, 410}));
  // A push out past the top-left corner is clamped to (100, 50).
  EXPECT_EQ(PointerPushInside({105, 55}, -10, -10, window), (ScreenPoint{100, 50}));  // held at the edge
  // Already on the last pixel, a push outward leaves the point where it is.
  EXPECT_EQ(PointerPushInside({1115, 783}, 5, 5, window), (ScreenPoint{1115, 783}));
  EXPECT_FALSE(PointerPushInside({50, 400}, 5, 0, window));  // not over the panel: untouched
  // An empty rect contains no point, so nothing is moved.
  EXPECT_FALSE(PointerPushInside({500, 400}, 5, 0, ScreenRect{}));
}

// --- lamps and displays ------------------------------------------------------------

TEST(PanelLamps, StatesBecomePictures) {
  using link::LedEntry;
  // Entries are {state, colour}, with 64 flashing, 128 steady and 0 off; as used below, entries 98
  // to 100 are playback keys 0 to 2, 58 and 59 LEDs 44 and 45, 138 and 139 LEDs 20 and 21, and 10,
  // 34 and 41 the buttons of the same number.
  std::vector<LedEntry> entries(316);
  entries[98] = {64, 3};    // playback key 1 flashes red
  entries[99] = {128, 0};   // no colour: picture unchanged
  entries[100] = {128, 4};  // steady green
  entries[58] = {64, 3};    // page LED flashing: unlit
  entries[59] = {128, 0};   // page LED steady: lit
  entries[41] = {64, 0};    // STORE flashes red whatever the colour
  entries[10] = {128, 0};   // GO
  entries[34] = {128, 4};   // X lock: its button and LED 0, red whatever the colour
  entries[138] = {128, 5};  // bank LED amber
  entries[139] = {64, 4};
  LampBoard lamps;
  lamps.Receive(link::EncodeLedRecord(entries));

  lamps.Tick();  // phase false: flashing lamps dark
  EXPECT_EQ(lamps.PlaybackPicture(0), picture::PlaybackOff);
  EXPECT_EQ(lamps.PlaybackPicture(1), picture::PlaybackOff);  // never lit before
  EXPECT_EQ(lamps.PlaybackPicture(2), picture::PlaybackGreen);
  EXPECT_EQ(lamps.LedPicture(44), picture::PageLedOff);
  EXPECT_EQ(lamps.LedPicture(45), picture::PageLedGreen);
  EXPECT_EQ(lamps.ButtonPicture(41), picture::LedButtonOff);
  EXPECT_EQ(lamps.ButtonPicture(10), picture::GoOn);
  EXPECT_EQ(lamps.ButtonPicture(34), picture::LedButtonOn);
  EXPECT_EQ(lamps.LedPicture(0), picture::LedRed);
  // Steady amber shows at once; LED 21 flashes green and is dark in this phase.
  EXPECT_EQ(lamps.LedPicture(20), picture::LedAmber);
  EXPECT_EQ(lamps.LedPicture(21), picture::LedOff);
  EXPECT_EQ(lamps.ButtonPicture(13), 0);  // '+' has no lamp

  lamps.Tick();  // phase true
  EXPECT_EQ(lamps.PlaybackPicture(0), picture::PlaybackRed);
  EXPECT_EQ(lamps.LedPicture(44), picture::PageLedOff);
  EXPECT_EQ(lamps.ButtonPicture(41), picture::LedButtonOn);
  EXPECT_EQ(lamps.LedPicture(21), picture::LedGreen);
  // Each Tick flips the phase, so the third is dark again.
  lamps.Tick();
  EXPECT_EQ(lamps.PlaybackPicture(0), picture::PlaybackOff);

  // A colourless lamp keeps the picture a coloured one left; off clears it.
  entries[98] = {128, 0};
  lamps.Receive(link::EncodeLedRecord(entries));
  lamps.Tick();
  lamps.Tick();
  // Playback 0 last showed off, in the dark phase of the third tick, so a steady colourless state
  // keeps off even in the lit phase reached here.
  EXPECT_EQ(lamps.PlaybackPicture(0), picture::PlaybackOff);
  entries[99] = {0, 0};
  entries[100] = {0, 0};
  lamps.Receive(link::EncodeLedRecord(entries));
  lamps.Tick();
  // State 0 clears playback 2's green.
  EXPECT_EQ(lamps.PlaybackPicture(2), picture::PlaybackOff);
}

TEST(PanelLamps, RecordLongerThanTheArrayIsCutAndShortOneUpdatesItsPart) {
  LampBoard lamps;
  std::vector<std::uint8_t> big(2000, 128);
  lamps.Receive(big);
  EXPECT_EQ(lamps.Entry(316).state, 128);  // the spare entry takes what fits
  std::vector<std::uint8_t> small = {0, 0, 0, 0};
  // Four bytes reach entry 1 but not entry 2, which keeps 128 from the big record.
  lamps.Receive(small);
  EXPECT_EQ(lamps.Entry(1).state, 0);
  EXPECT_EQ(lamps.Entry(2).state, 128);
}

TEST(PanelDisplays, FaderPageAndCueNumbers) {
  struct Page {
    unsigned page;
    int mode;
    std::array<int, 4> digits;
  } pages[] = {{3, 1, {3, 37, 4, 48}}, {3, 2, {7, 73, 9, 96}}, {0, 2, {0, 1, 2, 24}},
               {4, 2, {9, 97, 12, 20}}};
  // Page and mode give four segment values, and the mode changes the whole set, as page 3 shows
  // under modes 1 and 2.
  for (const Page& p : pages) EXPECT_EQ(FaderPageSegments(p.page, p.mode), p.digits) << p.page;
  // The cue number is split into two-digit groups: 1234 gives 12 and 34, and 56 gives 0 and 56.
  EXPECT_EQ(CueSegments(1234, 56), (std::array<int, 4>{12, 34, 0, 56}));

  Panel p;
  link::LinkMessage page;
  page.message = link::panel_msg::FaderPage;
  page.wparam = 3;
  page.lparam = 1;
  p.core.HandleConsoleMessage(page);
  link::LinkMessage cues;
  cues.message = link::panel_msg::CueDisplays;
  cues.wparam = 1234;
  // No cue shows as 0 and 0 in the last two cells.
  cues.lparam = link::CueDisplayValue(link::kNoCue);
  p.core.HandleConsoleMessage(cues);
  EXPECT_EQ(p.core.PageMode(), 1);
  // The eight segments are the four page values followed by the four cue values.
  EXPECT_EQ(p.core.Segments(), (std::array<int, 8>{3, 37, 4, 48, 12, 34, 0, 0}));
}

// --- start-up ---------------------------------------------------------------------------

namespace {
// A launcher whose Find fails until the appearsOnSearch-th call and then returns a connection over
// one end of a socket pair, the other end closed at once; each search logs the manual clock's time
// so the waits between searches can be checked.
class FakeLauncher final : public ConsoleLauncher {
 public:
  int appearsOnSearch = -1;  // -1 never
  int searches = 0;
  int starts = 0;
  std::vector<std::uint32_t> searchTimes;
  ManualClock* clock = nullptr;
  std::unique_ptr<link::LinkConnection> Find() override {
    ++searches;
    searchTimes.push_back(clock->TickCount());
    // searches already counts this call, so appearsOnSearch = 1 finds the console on the very
    // first search.
    if (appearsOnSearch < 0 || searches < appearsOnSearch) return nullptr;
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return nullptr;
    close(fds[1]);
    return std::make_unique<link::LinkConnection>(
        std::make_shared<link::LinkChannel>(fds[0], link::LinkTimeouts::PanelToConsole()), nullptr,
        nullptr);
  }
  bool Start() override {
    ++starts;
    return true;
  }
};
}  // namespace

TEST(PanelStartup, FindsARunningConsoleWithoutStartingOne) {
  ManualClock clock;
  FakeLauncher l;
  l.clock = &clock;
  l.appearsOnSearch = 1;
  EXPECT_TRUE(FindOrStartConsole(l, clock));
  EXPECT_EQ(l.starts, 0);
  // A console found on the first search costs no wait: the clock stays at 0.
  EXPECT_EQ(clock.TickCount(), 0u);
}

TEST(PanelStartup, StartsTheConsoleAndSearchesAfter100ThenEvery50) {
  ManualClock clock;
  FakeLauncher l;
  l.clock = &clock;
  l.appearsOnSearch = 4;
  EXPECT_TRUE(FindOrStartConsole(l, clock));
  EXPECT_EQ(l.starts, 1);
  // The search at 0 fails and the console is started; searches follow at 100, 150 and 200, and the
  // fourth finds it.
  EXPECT_EQ(l.searchTimes, (std::vector<std::uint32_t>{0, 100, 150, 200}));
}

TEST(PanelStartup, GivesUpAfter201SearchesBehindTheStart) {
  ManualClock clock;
  FakeLauncher l;
  l.clock = &clock;
  EXPECT_FALSE(FindOrStartConsole(l, clock));
  EXPECT_EQ(l.starts, 1);
  EXPECT_EQ(l.searches, 1 + 201);
  // One search before the start and 201 after it: 100 for the first wait plus 200 waits of 50
  // gives 10100.
  EXPECT_EQ(clock.TickCount(), 100u + 200 * 50);
}

TEST(PanelStartup, ConsoleIsStartedByAbsolutePathBesideThePanel) {
  const auto p = ConsoleProgramPath("/opt/kelvo/bin");
  EXPECT_EQ(p, std::filesystem::path("/opt/kelvo/bin/KelvoVGA"));
  // A relative folder still yields an absolute program path.
  EXPECT_TRUE(ConsoleProgramPath("bin").is_absolute());
}

TEST(PanelStartup, RootFolderIsTheOneTheSettingsResolveNeverThePanels) {
  kelvo::testing::TempDir dir;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved;
  // The three variables are saved so they can be put back afterwards, since Settings is one
  // instance for the whole process.
  for (const char* v : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "KELVO_ROOT"}) {
    const char* old = std::getenv(v);
    saved.emplace_back(v, old ? std::optional<std::string>(old) : std::nullopt);
  }
  setenv("XDG_CONFIG_HOME", (dir.path() / "config").c_str(), 1);
  setenv("XDG_DATA_HOME", (dir.path() / "data").c_str(), 1);
  unsetenv("KELVO_ROOT");
  // Reload makes the instance read the settings file from the temporary config folder.
  Settings::Instance().Reload();
  Settings& settings = Settings::Instance();

  // A fresh file gets the data-folder default, which the console resolves too.
  EXPECT_TRUE(WriteStartupSettings(settings));
  // The default is the data folder plus kelvo, with a trailing slash.
  EXPECT_EQ(settings.Get("KELVO_ROOT"), (dir.path() / "data" / "kelvo").string() + "/");
  EXPECT_EQ(RootFolder().lexically_normal(), (dir.path() / "data" / "kelvo" / "").lexically_normal());
  EXPECT_FALSE(settings.Find("Tekmora/DevicePath/path"));  // nothing reads it

  // A root the file names stays; one in the environment is not written.
  ASSERT_TRUE(settings.Set("KELVO_ROOT", "/srv/shows/"));
  setenv("KELVO_ROOT", (dir.path() / "elsewhere").c_str(), 1);
  // The environment's KELVO_ROOT must not overwrite the value already in the file.
  EXPECT_TRUE(WriteStartupSettings(settings));
  EXPECT_EQ(settings.FindInFile("KELVO_ROOT"), std::optional<std::string>("/srv/shows/"));

  for (const auto& [name, value] : saved) {
    // Restores each variable, or unsets one that was not set, then reloads so later tests see the
    // settings they started with.
    if (value) setenv(name.c_str(), value->c_str(), 1); else unsetenv(name.c_str());
  }
  Settings::Instance().Reload();
}
