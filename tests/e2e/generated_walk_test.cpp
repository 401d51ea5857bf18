// Generated walks of keys over a show of Qlists, chases, groups and
// libraries on the moving-light rig, each followed by what a restart must
// bring back. A walk draws its steps from what the panel offers: the panel's
// keys by name, the soft keys and cells the LCD shows at that moment (the
// screen table's layers, with and without SHIFT), wheels and faders, and
// short phrases that store, copy, move, delete, update and insert objects,
// load them on playbacks, loop and link cues and change the patch. After
// the walk:
//   - the show memory passes the check a warm image must pass (once a command
//     left waiting for its question's answer has ended), and a console
//     started on the image the walked console writes takes it whole;
//   - the show the walked console saves and the one the restarted console
//     saves are the same files;
//   - after RESET and SHIFT + EDIT on both, the same probe keys (GO, a cue
//     chosen, a scene on a playback, the wheels of a selection, the store
//     screens) give the same LCD and the same levels.
// What a start sets afresh and no show keeps is put where a start puts it
// on the walked console first, each with its reason (KnownStart, FadersDown,
// DropWhatARestartDoesNotKeep, the probes' list pages).
//
// Each walk comes from a seed, printed with the walk's key line when a
// check fails. The environment steers a run (the test program passes on
// only variables named KELVO_TEST_*):
//   KELVO_TEST_WALK_SEEDS=7,12     these seeds instead of the sets' own (set A
//                                  walks them, the other sets skip)
//   KELVO_TEST_WALK_KEYS='a | b'   this key line, steps between " | " (set A)
//   KELVO_TEST_WALK_TRACE=1        the LCD, lamps, levels and playbacks after each step
//   KELVO_TEST_WALK_SHRINK=1       a walk that fails is cut down to the fewest
//                                  steps that still fail the same check
//   KELVO_TEST_WALK_MINUTES=30     each set walks seeds drawn afresh for that
//                                  long, printing each seed and its outcome
//   KELVO_TEST_WALK_STEPS=200      steps a walk draws (a set's own; kStepsPerWalk
//                                  for seeds of the environment)
// A long run outlasts ctest's time limit: run the program, a set at a time,
// the four side by side:
//   for set in A B C D; do KELVO_TEST_WALK_MINUTES=30 build/test/tests/test_tests_e2e
//     --gtest_filter="Seeds/GeneratedWalk.*/$set" > walk-$set.log & done; wait
// (one line).
#include <gtest/gtest.h>
#include <unzip.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "console/console_system.h"
#include "controller/console_core.h"
#include "engine/engine_entry_points.h"
#include "engine/playback.h"
#include "engine/playback_engine.h"
#include "engine/tests/playback_test_access.h"
#include "features/programmer/programmer.h"
#include "features/programmer/tests/programmer_test_access.h"
#include "features/show_files/show_files.h"
#include "platform/link/panel_link.h"
#include "renderer/screen_painter.h"
#include "show_data/show_header.h"
#include "show_data/show_memory.h"
#include "show_data/snap_record.h"
#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

namespace fs = std::filesystem;
using flow::Digits;
using flow::KeysAnswer;
using flow::RigConsole;

// Steps a walk of seeds of the environment draws, unless
// KELVO_TEST_WALK_STEPS says otherwise; the test command's sets name their
// own.
constexpr int kStepsPerWalk = 100;
// The last of the panel's faders a walk moves: playbacks 1 to 20 (0..19),
// the grand master (20), the crossfader's pair (21, 22) and channel faders
// 1 to 12 (23..34).
constexpr int kLastWalkedFader = 34;
// The show slot the checks save into; the walks' own saves take slots 1 to 3.
constexpr std::uint32_t kCheckSlot = 90;

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

// --- the show the walks start from ------------------------------------------------

// Qlist 1 holds cues 1 to 3 on channels 1 to 3 and links on to Qlist 2
// (cues 1 to 3 on channels 4 to 6); cue 3 loops back to cue 1 twice. Qlist
// 1 keeps chase 1 on its playback 12 and cue 2 keeps scene 1 on playback 3.
// Scenes 1 and 2 light channels 7 and 8, scene 3 spots 1 and 2; chase 1
// steps channels 9 and 10, chase 2 channels 11 and 12. Group 1 holds spots 2
// and 3, focus library 1 spot 4 at full, effect 1 spot 1. Snap 2 holds scene
// 2 on playback 1. The crossfader stands at the head of Qlist 1, playback 1
// plays scene 2 and playback 2 holds chase 2 with its fader down; the grand
// master is up.
void BuildWalkShow(RigConsole& c) {
  flow::RigReady(c);
  if (::testing::Test::HasFatalFailure()) return;
  flow::StoreChannelScene(c, 1, 7);
  flow::StoreChannelScene(c, 2, 8);
  KeysAnswer(c, "Reset ML 1 Thru 2 Full Store Scene 3 Enter", "SCENE STORED(#3)");
  flow::StoreChannelChase(c, 1, {9, 10});
  flow::StoreChannelChase(c, 2, {11, 12});
  flow::StoreGroupLibraryAndEffect(c);
  if (::testing::Test::HasFatalFailure()) return;
  const auto store_cues = [&](int first_channel) {
    for (int n = 1; n <= 3; ++n)
      KeysAnswer(c, "Reset Chan " + Digits(first_channel + n - 1) + " Full Store Show " + Digits(n) + " Enter",
                 "CUE STORED(#" + std::to_string(n) + ".0)");
  };
  store_cues(1);
  c.Keys("Reset Shift Show 2 Enter");
  store_cues(4);
  c.Keys("Reset Shift Show 1");
  ASSERT_TRUE(c.SoftKey("Link")) << c.Describe();
  KeysAnswer(c, "2 Enter", "LINK STORED");
  c.Keys("Reset Shift Show 1 Enter Reset Show 3");
  ASSERT_TRUE(c.SoftKey("Loop")) << c.Describe();
  c.Keys("1");
  ASSERT_TRUE(c.WaitFor([&] {
    if (c.CommandLine().ends_with("Loop to Cue: 1.0 X 2")) return true;
    c.Wheel(0, 1);
    return false;
  }, std::chrono::seconds(5))) << c.Describe();
  ASSERT_TRUE(c.SoftKey("O.K.")) << c.Describe();
  ASSERT_TRUE(c.WaitForText("LOOP STORED")) << c.Describe();
  flow::Drive(c, "Reset Edit Shift Show 1 [pb 11-20] 1 2 Chase 1 Store");
  ASSERT_TRUE(c.WaitForText("QLIST STORED")) << c.Describe();
  c.Reset();
  flow::Drive(c, "Edit Show 2 Shift [pb 1-10] 3 Scene 1 Store");
  ASSERT_TRUE(c.WaitForText("CUE STORED")) << c.Describe();
  c.Reset();
  c.Keys("Shift Show 1 Enter");
  c.Reset();
  KeysAnswer(c, "Reset Scene 2 PB1 Reset Store Snap 2 Enter", "SNAP STORED(#2)");
  c.Keys("Reset Chase 2 PB2 Reset");
  c.Fader(0, 255);
  c.Reset();
}

// --- steps ------------------------------------------------------------------------------
// A step is a key line as flow::Drive reads it (keys by name, [soft key],
// {cell}, W1+3, F1=255, 'text'), and ~500 for 500 ms of engine time. A soft
// key or cell that does not show when its turn comes is passed over, so a
// key line replays (and shrinks) without stopping where earlier steps no
// longer lead to the screen it was drawn on.

bool HasSoftKey(RigConsole& c, const std::string& label) {
  const std::vector<std::string> shown = c.SoftKeys();
  return std::find(shown.begin(), shown.end(), label) != shown.end();
}

bool HasCell(RigConsole& c, const std::string& text) {
  for (const flow::LcdCell& cell : c.Screen().Cells())
    if (cell.text.substr(0, cell.text.find('\n')) == text) return true;
  return false;
}

void Press(RigConsole& c, const std::string& step) {
  std::string keys;  // plain key names, given together
  const auto flush = [&] {
    if (!keys.empty()) c.Keys(keys);
    keys.clear();
  };
  for (std::size_t i = 0; i < step.size();) {
    const char at = step[i];
    if (at == ' ') {
      ++i;
      continue;
    }
    if (at == '[' || at == '{' || at == '\'') {
      const std::size_t end = step.find(at == '[' ? ']' : at == '{' ? '}' : '\'', i + 1);
      const std::string text = step.substr(i + 1, end - i - 1);
      i = end == std::string::npos ? step.size() : end + 1;
      flush();
      if (at == '\'') {
        c.Type(text);
      } else if (at == '[') {
        if (HasSoftKey(c, text)) static_cast<void>(c.SoftKey(text));  // shown: found at once
      } else if (HasCell(c, text)) {
        static_cast<void>(c.TouchCell(text));
      }
      continue;
    }
    std::size_t end = step.find(' ', i);
    if (end == std::string::npos) end = step.size();
    const std::string word = step.substr(i, end - i);
    i = end;
    if (word[0] == '~') {
      flush();
      c.Run(static_cast<std::uint32_t>(std::atoi(word.c_str() + 1)));
    } else if (word.size() >= 3 && word[0] == 'W' && (word[2] == '+' || word[2] == '-')) {
      flush();
      c.Wheel(word[1] - '1', std::atoi(word.c_str() + 2));
    } else if (word.size() > 2 && word[0] == 'F' && word.find('=') != std::string::npos) {
      flush();
      c.Fader(std::atoi(word.c_str() + 1), std::atoi(word.c_str() + word.find('=') + 1));
    } else {
      keys += keys.empty() ? word : " " + word;
    }
  }
  flush();
}

std::string Line(const std::vector<std::string>& steps) {
  std::string out;
  for (const std::string& s : steps) out += (out.empty() ? "" : " | ") + s;
  return out;
}

std::vector<std::string> StepsOf(const std::string& line) {
  std::vector<std::string> steps;
  for (std::size_t at = 0; at <= line.size();) {
    std::size_t end = line.find(" | ", at);
    if (end == std::string::npos) end = line.size();
    std::string step = line.substr(at, end - at);
    if (!step.empty()) steps.push_back(step);
    at = end + 3;
  }
  return steps;
}

// --- drawing a walk -------------------------------------------------------------------------

// Draws the steps of one walk from a seed; what the LCD shows now gives the
// soft keys and cells to choose from.
class Walker {
 public:
  explicit Walker(std::uint64_t seed) : random_(seed) {}

  std::string Draw(RigConsole& c) {
    std::string step;
    const int kind = Below(100);
    if (kind < 30) {
      step = PanelKey();
    } else if (kind < 48) {
      step = ShownSoftKey(c);
    } else if (kind < 51) {
      step = ShownCell(c);
    } else if (kind < 56) {
      step = "W" + std::to_string(1 + Below(3)) + (Below(2) ? "+" : "-") + std::to_string(1 + Below(6));
    } else if (kind < 62) {
      step = FaderMove();
    } else {
      step = Phrase();
    }
    const int time = Below(10);
    if (time >= 6) step += time == 9 ? " ~3000" : " ~300";
    return step;
  }

 private:
  int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
  int Between(int low, int high) { return low + Below(high - low + 1); }
  template <std::size_t N>
  const char* OneOf(const char* const (&options)[N]) {
    return options[Below(static_cast<int>(N))];
  }

  // Any key of the panel by its name, the keypad's and the object keys most
  // often, SHIFT sometimes before it.
  std::string PanelKey() {
    static const char* const kOften[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Enter", "At",
                                         "Full", "Thru", "Store", "Copy", "Delete", "Update", "Scene",
                                         "Chase", "Snap", "Show", "Group", "Lib", "Effect", "Chan", "ML",
                                         "Go", "Reset", "CE", "Edit", "Time", "Next", "Prev", "Back"};
    if (Below(3) > 0) return std::string(Below(6) == 0 ? "Shift " : "") + OneOf(kOften);
    const int n = Below(static_cast<int>(kelvo::link::PanelKeyTable().size()) + 44);
    std::string name;
    if (n < 20) {
      name = "PB" + std::to_string(n + 1);
    } else if (n < 44) {
      name = "U" + std::to_string(n - 19);
    } else {
      const std::string_view control = kelvo::link::PanelKeyTable()[static_cast<std::size_t>(n - 44)].control;
      if (!control.starts_with("Com") || control == "ComShift") return "Reset";
      name = std::string(control.substr(3));
    }
    return (Below(5) == 0 ? "Shift " : "") + name;
  }

  // A soft key the LCD shows now (with SHIFT: one of the SHIFT layer's).
  std::string ShownSoftKey(RigConsole& c) {
    const bool shift = Below(4) == 0;
    if (shift) c.Keys("Shift");
    std::vector<std::string> shown;
    for (const std::string& label : c.SoftKeys())
      if (!label.empty()) shown.push_back(label);
    if (shown.empty()) return shift ? "Shift" : "CE";
    return std::string(shift ? "Shift " : "") + "[" + shown[static_cast<std::size_t>(Below(static_cast<int>(shown.size())))] + "]";
  }

  std::string ShownCell(RigConsole& c) {
    std::vector<std::string> shown;
    for (const flow::LcdCell& cell : c.Screen().Cells()) {
      const std::string first = cell.text.substr(0, cell.text.find('\n'));
      if (!first.empty() && first.find_first_of("[]{}'|~") == std::string::npos) shown.push_back(first);
    }
    if (shown.empty()) return "Enter";
    return "{" + shown[static_cast<std::size_t>(Below(static_cast<int>(shown.size())))] + "}";
  }

  // Playback faders 1 to 10 most often, the grand master mostly high, the
  // crossfader's IN and OUT together, now and then a fader of 11 to 20 or a
  // channel fader.
  std::string FaderMove() {
    const int level = Below(3) == 0 ? 0 : Below(2) == 0 ? 255 : Below(256);
    switch (Below(8)) {
      case 0: return "F20=" + std::to_string(Below(4) == 0 ? level : 255);
      case 1: {
        // The crossfader's pair together, in four moves as a hand slides
        // them: a jump from end to end is no crossfade.
        std::string moves;
        for (int step = 1; step <= 4; ++step) {
          const std::string at = std::to_string(crossfader_ + (level - crossfader_) * step / 4);
          moves += (step == 1 ? "F21=" : " F21=") + at + " F22=" + at + " ~200";
        }
        crossfader_ = level;
        return moves;
      }
      case 2: return "F" + std::to_string(Between(10, 19)) + "=" + std::to_string(level);
      case 3: return "F" + std::to_string(Between(23, kLastWalkedFader)) + "=" + std::to_string(level);
      default: return "F" + std::to_string(Below(10)) + "=" + std::to_string(level);
    }
  }

  std::string Number(int low, int high) { return Digits(Between(low, high)); }

  // An object by its keys: a scene, chase, snap, group, library, effect, a
  // cue of the Qlist on the crossfader, a Qlist or a chase's step.
  std::string Object() {
    switch (Below(10)) {
      case 0: return "Scene " + Number(1, 6);
      case 1: return "Chase " + Number(1, 4);
      case 2: return "Snap " + Number(1, 3);
      case 3: return "Group " + Number(1, 3);
      case 4: return std::string("Lib ") + OneOf({"Focus ", "Color ", "Beam ", ""}) + Number(1, 3);
      case 5: return "Effect " + Number(1, 3);
      case 6:
      case 7: return "Show " + Number(1, 5);
      case 8: return "Shift Show " + Number(1, 4);
      default: return "Chase " + Number(1, 2) + " Shift Chase " + Number(1, 3);
    }
  }

  std::string Selection() {
    switch (Below(6)) {
      case 0: return "Chan " + Number(1, 12);
      case 1: {
        const int first = Between(1, 10);
        return "Chan " + Digits(first) + " Thru " + Digits(first + Between(1, 4));
      }
      case 2: return "ML " + Number(1, 4);
      case 3: return "ML 1 Thru " + Number(2, 4);
      case 4: return "Group " + Number(1, 3) + " Enter";
      default: return "Chan " + Number(1, 6) + " Plus " + Number(7, 12);
    }
  }

  std::string Level() {
    switch (Below(6)) {
      case 0: return "Zero";
      case 1: return "At " + Number(1, 9) + " " + Number(0, 9);
      case 2: return std::string(OneOf({"Focus", "Color", "Beam"})) + " W" + std::to_string(1 + Below(3)) + "+" +
                     std::to_string(1 + Below(5));
      default: return "Full";
    }
  }

  // A short line that changes the show or what plays.
  std::string Phrase() {
    const std::string set = Selection() + " " + Level();
    switch (Below(30)) {
      case 0:
      case 1: return set;
      case 2:
      case 3: return set + " Store " + Object() + " Enter";
      case 4: return "Store " + Object() + " Enter";
      case 5:
      case 6: return Object() + " Copy At " + Number(1, 6) + " Enter";
      case 7: return "Copy " + Object() + " At " + Number(1, 6) + " Enter";
      case 8: return Object() + " Shift Copy At " + Number(1, 6) + " Enter";
      case 9: return Object() + " Delete";
      case 10: return Object() + " Delete [O.K.]";
      case 11: return "Delete " + Object() + " Enter [O.K.]";
      case 12: return set + " Update Enter Enter";
      case 13: {
        const int first = Between(1, 3);
        return "Chan " + Number(1, 12) + " Full Update " + Digits(first) + " Thru " + Digits(first + Between(1, 2)) +
               " Enter Enter Enter";
      }
      case 14: return "Update " + Object() + " Enter Enter";
      case 15: return set + " Shift Show " + Number(1, 3) + " [Insert] " + Number(1, 4) + " Store";
      case 16: return "Chan " + Number(1, 24) + " Extra " + Number(1, 30) + " Enter [O.K.]";
      case 17: return "Delete Extra " + Number(1, 30) + " Enter [O.K.]";
      case 18: return Object() + " PB" + std::to_string(Between(1, 10)) + " F" + std::to_string(Below(10)) + "=255";
      case 19: return "Shift Show " + Number(1, 3) + (Below(2) ? " Enter" : " PB" + std::to_string(Between(1, 10)));
      case 20: {
        // GO, or a few in a row with the cues' fades between them.
        std::string go = "Go ~" + std::to_string(Below(2) ? 300 : 4000);
        for (int more = Below(3); more > 0; --more) go += " Go ~4000";
        return go;
      }
      case 21: return std::string(OneOf({"Store Snap ", "Snap ", "Snap Snap "})) + Number(1, 3) + " Enter";
      case 22: return std::string("Setup [") + OneOf({"Save Show", "Load Show"}) + "] " + Number(1, 3) +
                      (Below(2) ? " [Save]" : " [Load]") + " [O.K.] Setup";
      case 23: return "Show " + Number(1, 4) + " [Loop] " + Number(1, 3) + " W1+" + std::to_string(Below(4)) + " [O.K.]";
      case 24: return "Shift Show " + Number(1, 3) + " [Link] " + Number(1, 4) + " Enter";
      case 25: return "Edit Shift Show " + Number(1, 3) + " [pb 11-20] 1 " + Number(1, 9) + " " + Object() + " Store";
      case 26: return "Edit Show " + Number(1, 4) + " Shift [pb 1-10] " + Number(1, 9) + " " + Object() + " Store";
      case 27: return Object() + " Text 'w" + std::to_string(Below(10)) + "' Enter";
      case 28: return Object() + " Time " + Number(1, 9) + " Enter";
      default: return OneOf({"Reset", "Shift CE", "Shift Edit", "Reset Shift CE"});
    }
  }

  std::mt19937_64 random_;
  int crossfader_ = 0;  // where the walk left the crossfader's pair
};

// --- what the checks read --------------------------------------------------------------

// The show memory's own check, as a warm image is checked before it is
// taken: empty when it passes.
std::string ShowMemoryFault(RigConsole& c) {
  CConsoleSystem& system = c.System();
  kelvo::ConsoleLock lock(system.Core().Mutex);
  kelvo::CPlaybackEngine::BusyScope busy(system.Engine());
  std::string why;
  return kelvo::CheckShowMemory(system.Directory(), &why) ? std::string() : why;
}

// The entries of a zip archive by name, "" for one that cannot be read.
void ReadZipEntries(const fs::path& zip, const std::string& prefix, std::map<std::string, std::string>& files) {
  unzFile z = unzOpen(zip.c_str());
  if (z == nullptr) {
    files[prefix] = "";
    return;
  }
  for (int at = unzGoToFirstFile(z); at == UNZ_OK; at = unzGoToNextFile(z)) {
    char name[256] = {};
    unz_file_info info{};
    if (unzGetCurrentFileInfo(z, &info, name, sizeof name - 1, nullptr, 0, nullptr, 0) != UNZ_OK ||
        unzOpenCurrentFile(z) != UNZ_OK)
      break;
    std::string data;
    char buffer[4096];
    for (int n; (n = unzReadCurrentFile(z, buffer, sizeof buffer)) > 0;) data.append(buffer, static_cast<std::size_t>(n));
    unzCloseCurrentFile(z);
    files[prefix + "/" + name] = data;
  }
  unzClose(z);
}

// Show `slot` saved as the show files' screen saves it, and its files read
// back: each file's path below the show's folder (an archive's entries
// each on its own, below the archive's name) and its bytes.
std::map<std::string, std::string> SavedShow(RigConsole& c, std::uint32_t slot) {
  c.Settle();
  {
    CConsoleSystem& system = c.System();
    kelvo::ConsoleLock lock(system.Core().Mutex);
    const MessageCode saved = CShowFiles::Of(system.Core()).SaveShow(slot, true);
    EXPECT_EQ(saved, msg::SaveSuccessful);
  }
  std::map<std::string, std::string> files;
  const fs::path folder = c.Folders().Root() / "shows" / (std::to_string(slot) + ".csv");
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file()) continue;
    const std::string name = fs::relative(it->path(), folder).string();
    if (it->path().extension() == ".zip") {
      ReadZipEntries(it->path(), name, files);
      continue;
    }
    std::ostringstream bytes;
    bytes << std::ifstream(it->path(), std::ios::binary).rdbuf();
    files[name] = bytes.str();
  }
  return files;
}

// The first lines where two texts differ, numbered from 1.
std::string LinesDiffer(const std::string& a, const std::string& b) {
  std::istringstream left(a), right(b);
  std::string out;
  int shown = 0;
  for (int line = 1; shown < 6; ++line) {
    std::string l, r;
    const bool more_left = static_cast<bool>(std::getline(left, l));
    const bool more_right = static_cast<bool>(std::getline(right, r));
    if (!more_left && !more_right) break;
    if (l == r && more_left == more_right) continue;
    out += "  line " + std::to_string(line) + ": " + (more_left ? l : "(none)") + "\n       now: " +
           (more_right ? r : "(none)") + "\n";
    ++shown;
  }
  return out;
}

// A line of a CSV file split at its commas; a quoted field keeps its
// commas and quotes.
std::vector<std::string> CsvFields(const std::string& line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (const char ch : line) {
    if (ch == '"') quoted = !quoted;
    if (ch == ',' && !quoted)
      fields.emplace_back();
    else if (ch != '\r')
      fields.back() += ch;
  }
  return fields;
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string out;
  for (std::size_t i = 0; i < fields.size(); ++i) out += (i == 0 ? "" : ",") + fields[i];
  return out;
}

// Rewrites the rows of a CSV file: `change` gets each row's fields with the
// header's column index.
void ChangeRows(std::string& file,
                const std::function<void(std::vector<std::string>&, const std::map<std::string, std::size_t>&)>& change) {
  std::istringstream in(file);
  std::string out, line;
  std::map<std::string, std::size_t> columns;
  for (bool header = true; std::getline(in, line); header = false) {
    std::vector<std::string> fields = CsvFields(line);
    if (header) {
      for (std::size_t i = 0; i < fields.size(); ++i) columns[fields[i]] = i;
    } else {
      change(fields, columns);
    }
    out += CsvLine(fields) + "\n";
  }
  file = out;
}

std::string* Field(std::vector<std::string>& fields, const std::map<std::string, std::size_t>& columns,
                   const std::string& name) {
  const auto at = columns.find(name);
  return at == columns.end() || at->second >= fields.size() ? nullptr : &fields[at->second];
}

// What a restart does not keep of the playbacks' running state, taken out of
// snap 0 (the playbacks as a save captures them) before two saved shows are
// compared; the probes compare what the playbacks then show instead.
//  - Where a chase stands in its steps (CurrStep, NextStep) and in its step's
//    fade (AssignState): the restart recalls snap 0 on the playbacks, and a
//    chase given to a playback starts from its first step.
//  - The rank of a playback that holds nothing (Prio2Pbd): the recall moves
//    to the front each playback it gives something, in the snap's order, and
//    leaves the others where the new engine ranked them. What a playback
//    holds is ranked when it is given to it, so the rank of an empty one is
//    seen nowhere.
void DropWhatARestartDoesNotKeep(std::map<std::string, std::string>& files) {
  std::vector<bool> empty;
  const auto entries = files.find("ShowData.zip/SnapEntry.csv");
  if (entries != files.end()) {
    ChangeRows(entries->second, [&](std::vector<std::string>& row, const std::map<std::string, std::size_t>& columns) {
      const std::string* snap = Field(row, columns, "SnapId");
      const std::string* mode = Field(row, columns, "Mode");
      if (snap == nullptr || *snap != "0" || mode == nullptr) return;
      empty.push_back(*mode == "0" || mode->empty());
      if (*mode != "2") return;
      for (const char* column : {"CurrStep", "NextStep", "AssignState"})
        if (std::string* field = Field(row, columns, column)) *field = "-";
    });
  }
  const auto snaps = files.find("ShowData.zip/Snaps.csv");
  if (snaps == files.end()) return;
  ChangeRows(snaps->second, [&](std::vector<std::string>& row, const std::map<std::string, std::size_t>& columns) {
    const std::string* snap = Field(row, columns, "SnapId");
    if (snap == nullptr || *snap != "0") return;
    std::vector<std::string> ranked;
    for (int rank = 1; rank <= 22; ++rank) {
      const std::string* pot = Field(row, columns, "Prio2Pbd" + std::to_string(rank));
      if (pot == nullptr) continue;
      const int n = std::atoi(pot->c_str());
      if (n >= 0 && static_cast<std::size_t>(n) < empty.size() && !empty[static_cast<std::size_t>(n)])
        ranked.push_back(*pot);
    }
    for (int rank = 1; rank <= 22; ++rank)
      if (std::string* pot = Field(row, columns, "Prio2Pbd" + std::to_string(rank)))
        *pot = static_cast<std::size_t>(rank) <= ranked.size() ? ranked[static_cast<std::size_t>(rank - 1)] : "-";
  });
}

std::string FilesDiffer(const std::map<std::string, std::string>& walked,
                        const std::map<std::string, std::string>& restarted) {
  if (walked.empty()) return "the walked console saved no files";
  std::string out;
  for (const auto& [name, bytes] : walked) {
    const auto other = restarted.find(name);
    if (other == restarted.end())
      out += name + ": saved by the walked console only\n";
    else if (other->second != bytes)
      out += name + ": differs, the walked console's line first\n" + LinesDiffer(bytes, other->second);
  }
  for (const auto& [name, bytes] : restarted)
    if (walked.find(name) == walked.end()) out += name + ": saved by the restarted console only\n";
  return out;
}

// Whether a fade runs on a playback that ends by itself: a chase steps on,
// and a crossfade the faders drive waits for them. The GRAB playback counts
// too: a start gives back what it holds by a fade that ends waiting for its
// GO, and a restarted console whose other playbacks stand at once would
// otherwise be saved with that fade still running.
bool FadeRuns(RigConsole& c) {
  CConsoleSystem& system = c.System();
  kelvo::CPlaybackEngine::BusyScope busy(system.Engine());
  kelvo::CEngineEntryPoints* entries = system.EntryPoints();
  for (std::uint32_t slot = kelvo::kFirstPotSlot; entries != nullptr && slot < kelvo::kSlotCount; ++slot) {
    const kelvo::CPlayback* p = entries->Playback(slot);
    if (p != nullptr && p->PlayState() == kelvo::pb::Fading && p->Pot.Mode != kelvo::PlaybackKind::kChase &&
        (p->Flags() & kelvo::pb::ManualCrossfade) == 0)
      return true;
  }
  return false;
}

// The playbacks that hold something, a line each: slot, play state, flags,
// what is assigned and where it stands; for a failure's message.
std::string Playbacks(RigConsole& c) {
  CConsoleSystem& system = c.System();
  kelvo::CPlaybackEngine::BusyScope busy(system.Engine());
  kelvo::CEngineEntryPoints* entries = system.EntryPoints();
  std::ostringstream out;
  for (std::uint32_t slot = kelvo::kFirstPotSlot; entries != nullptr && slot < kelvo::kSlotCount; ++slot) {
    const kelvo::CPlayback* p = entries->Playback(slot);
    if (p == nullptr || p->Pot.Mode == kelvo::PlaybackKind::kEmpty) continue;
    out << "slot " << slot << ": state " << p->PlayState() << " flags 0x" << std::hex << p->Flags() << std::dec
        << " mode " << static_cast<std::uint32_t>(p->Pot.Mode) << " pot mode " << p->Pot.PotMode << " object " << p->Pot.AssignmentNum
        << " step " << static_cast<std::int32_t>(p->Pot.CurrStep) << " next "
        << static_cast<std::int32_t>(p->Pot.NextStep) << (p->PendingGo() != nullptr ? " GO pending" : "") << "\n";
    if (slot != kelvo::kQlistSlot) continue;
    const kelvo::PotCueState& q = entries->CueState(slot);
    out << "  its cue list: Qlist " << static_cast<std::int32_t>(q.qlist) << " current "
        << static_cast<std::int32_t>(q.current) << " goto " << static_cast<std::int32_t>(q.goto_cue) << " next "
        << static_cast<std::int32_t>(q.next) << " follow " << static_cast<std::int32_t>(q.follow) << " loop "
        << static_cast<std::int32_t>(q.loop.link) << " to " << static_cast<std::int32_t>(q.loop.end) << "\n";
  }
  return out.str();
}

// The engine run until no fade runs that ends by itself, at most a minute
// of engine time.
void Rest(RigConsole& c) {
  for (std::uint32_t t = 0; t < 60000 && FadeRuns(c); t += 500) c.Run(500);
}

// Reads the record of cue `id` pinned; nothing when the cue is gone.
void ReadCueRecord(CConsoleSystem& system, std::uint32_t id, const std::function<void(const kelvo::SnapRecord&)>& read) {
  CObjectDirectory& dir = system.Directory();
  const ObjectHandle h = dir.FindObject(CObjectDirectory::kSnap, 0, id);
  CObjectDirectory::Entry e;
  if (h == kNoHandle || !dir.ReadEntry(h, e)) return;
  CObjectCursor cursor(dir, h);
  if (std::uint8_t* record = cursor.Pin(); record != nullptr) read(kelvo::SnapRecord(record, e.record_size));
}

// The console's switches that a start sets afresh, put where a start puts
// them, as a user makes sure of them: help mode left, blackout, blind and
// solo mode off, the faders on their first page, setup left. They are the
// console's own and no show keeps them (a start clears the blind flag itself).
// And SYS RATE off: while it is on the grand master fader is the console's
// rate and the grand master level keeps its last value, which is the
// engine's and no show keeps either; a start has none (the stage stays
// dark), where the walked console keeps the level it had.
void KnownStart(RigConsole& c) {
  constexpr std::uint16_t kFaderPageOneLamp = 58;
  // The grand master fader's position that gives a console rate of 100 %,
  // where the engine puts it when it starts.
  constexpr int kRate100Position = 85;
  CConsoleSystem& system = c.System();
  const auto help = [&] { return system.Core().Help.State.load() != HelpModeState::kOff; };
  for (int press = 0; press < 3 && help(); ++press) c.Keys("Help");
  flow::OutOfSetup(c);
  const auto flag = [&](auto read) {
    kelvo::ConsoleLock lock(system.Core().Mutex);
    return read();
  };
  // The console rate: the engine's, 100 % when the engine starts, and moved
  // only by the grand master fader while SYS RATE is on; SYS RATE off leaves
  // it where the fader took it, and no show keeps it (the show keeps whether
  // SYS RATE is on). The walked console's rate is taken back to 100 % as a
  // user does: SYS RATE on, the grand master through its travel (which
  // catches it) and to the 100 % position, SYS RATE off.
  const auto rate_moved = [&] {
    return system.Engine().ConsoleRate() != 100 || system.Engine().ConsoleRatePosition() != kRate100Position;
  };
  if (rate_moved()) {
    if (!flag([&] { return system.Header().HasFlag(kelvo::SystemFlag::ConsoleRate); })) c.Keys("SysRate");
    for (const int level : {0, 255, kRate100Position}) {
      c.Fader(20, level);
      c.Run(100);
    }
    EXPECT_FALSE(rate_moved()) << "the console rate stays at " << system.Engine().ConsoleRate() << " %";
  }
  if (flag([&] { return system.Header().HasFlag(kelvo::SystemFlag::ConsoleRate); })) c.Keys("SysRate");
  if (system.Engine().Blackout.load() != 0) c.Keys("Bo");
  if (flag([&] { return system.Core().Flags.BlindFlag != 0; })) c.Keys("Blind");
  // SOLO and LATCH: the engine's switches, which its reset at a start turns
  // off; no show keeps them. Left on, the faders taken down below would give
  // GO in solo mode and stop the other playbacks, and the probes' GO and
  // faders would act in it too. The walked console's are pressed off, as a
  // user does.
  const auto solo = [&] {
    kelvo::CPlaybackEngine::BusyScope busy(system.Engine());
    return system.Engine().SoloMode != 0;
  };
  if (solo()) c.Keys("Solo");
  EXPECT_FALSE(solo()) << "solo mode stays on";
  if (system.Engine().Latch != 0) c.Keys("Latch");
  for (int press = 0; press < 3 && c.Lamp(kFaderPageOneLamp) == 0; ++press) c.Keys("Mode");
  // A fade held partway (HOLD): how far it went is the engine's fade timers',
  // and its hold the playback's running flag, which a start clears with the
  // play state; snap 0 keeps the cue the fade goes to and the hold of the
  // assignment (the chase flag Manual) only. A start fades the cue in whole
  // and it stands there, the hold of the assignment still on. The walked
  // console's fade is let go as a start has it: the playback's own GO, which
  // a held pot's flash key gives, lets the running hold go and the fade runs
  // on, the assignment's hold kept. A fade the faders drive stands where
  // they hold it, held or not, and is left to the faders below.
  {
    kelvo::CPlaybackEngine::BusyScope busy(system.Engine());
    kelvo::CEngineEntryPoints* entries = system.EntryPoints();
    for (std::uint32_t slot = kelvo::kFirstPotSlot; entries != nullptr && slot < kelvo::kSlotCount; ++slot) {
      kelvo::CPlayback* p = entries->Playback(slot);
      if (p != nullptr && p->PlayState() == kelvo::pb::Fading && (p->Flags() & kelvo::pb::Hold) != 0 &&
          (p->Flags() & kelvo::pb::ManualCrossfade) == 0)
        static_cast<void>(p->Go(kelvo::pb::GoKey, false));
    }
  }
  Rest(c);
  // A crossfade the crossfader's pair holds partway: a start recalls the
  // cue it goes to and fades to it whole, and takes the pair where it stands
  // as a new move. The walked console's pair is slid on to the end that
  // completes the crossfade, where the crossfader rests.
  const auto crossfader = [&](std::uint32_t* flags) {
    kelvo::CPlaybackEngine::BusyScope busy(system.Engine());
    const kelvo::CPlayback* p = system.EntryPoints() != nullptr ? system.EntryPoints()->Playback(kelvo::kQlistSlot) : nullptr;
    if (p == nullptr || p->Pot.PotMode != 1) return false;
    *flags = p->Flags();
    return p->PlayState() == kelvo::pb::Fading || p->PendingGo() != nullptr ||
           (p->Flags() & (kelvo::pb::ManualCrossfade | kelvo::pb::ManualArmed)) != 0;
  };
  if (std::uint32_t flags = 0; crossfader(&flags)) {
    const int from = system.PanelState().Level(21);
    const int to = (flags & kelvo::pb::FadersReversed) != 0 ? 0 : 255;
    for (int step = 1; step <= 4; ++step) {
      c.Fader(21, from + (to - from) * step / 4);
      c.Fader(22, from + (to - from) * step / 4);
      c.Run(200);
    }
    Rest(c);
  }
  // The pair left partway over a crossfader that waits for its GO: a start
  // takes the pair where it stands as a move from the bottom, as it takes
  // every fader (FadersDown), and a move that leaves the bottom arms the
  // crossfade and plays the next cue, where the walked console's pair stood
  // there all along. The walked console's pair is slid back to the end the
  // crossfader rests at, which a waiting crossfader takes as no move.
  std::uint32_t flags = 0;
  static_cast<void>(crossfader(&flags));
  const int rest = (flags & kelvo::pb::FadersReversed) != 0 ? 255 : 0;
  const int from_in = system.PanelState().Level(21), from_out = system.PanelState().Level(22);
  const auto partway = [](int level) { return level > 0 && level < 255; };
  if (partway(from_in) || partway(from_out)) {
    for (int step = 1; step <= 4; ++step) {
      if (partway(from_in)) c.Fader(21, from_in + (rest - from_in) * step / 4);
      if (partway(from_out)) c.Fader(22, from_out + (rest - from_out) * step / 4);
      c.Run(200);
    }
    Rest(c);
  }
  // Parked addresses: the park mask and levels are the engine's and the
  // output stage's; no show keeps them.
  const auto parked = [&] {
    kelvo::CPlaybackEngine::BusyScope busy(system.Engine());
    const kelvo::CBitArray& mask = system.Engine().ParkMask();
    for (std::uint32_t byte = 0; byte < mask.ByteCount(); ++byte)
      if (mask.Bytes()[byte] != 0) return true;
    return false;
  };
  if (parked()) flow::Drive(c, "Reset Park [UnPark All] [O.K.] Reset");
  // A recall that waits for the playbacks' GO (SNAP SNAP) is held by the
  // playbacks themselves, beside what they play; no snap keeps it, and a
  // start has none. The walked console is given its GO.
  const auto waits = [&] {
    kelvo::CPlaybackEngine::BusyScope busy(system.Engine());
    for (std::uint32_t slot = kelvo::kFirstPotSlot; system.EntryPoints() != nullptr && slot < kelvo::kSlotCount; ++slot)
      if (const kelvo::CPlayback* p = system.EntryPoints()->Playback(slot); p != nullptr && p->PendingGo() != nullptr)
        return true;
    return false;
  };
  if (waits()) {
    c.Keys("Reset Go");
    c.Run(200);  // the crossfader's cue the GO armed is recalled by the next tick
    Rest(c);
  }
  // The crossfader held (HOLD) while its assignment holds nothing: a GO
  // that took the object a recall waiting for GO left it (the pair's move,
  // or the GO given above) while SHIFT + PAUSE held it put the object's
  // assignment on it, which a snap stored before the hold keeps without
  // one, and the playback's own hold stayed on. That hold is the playback's
  // running flag, which a start clears with the play state, and snap 0
  // keeps the assignment only: a start gives the crossfader back unheld and
  // its first GO plays the next cue, where the walked console's only let
  // the hold go. The walked console's hold is let go as a user lets it go:
  // the crossfader's GO, which on a held crossfader lets the hold go only.
  const auto held_unassigned = [&] {
    kelvo::CPlaybackEngine::BusyScope busy(system.Engine());
    const kelvo::CPlayback* x = system.EntryPoints() != nullptr ? system.EntryPoints()->Playback(kelvo::kQlistSlot) : nullptr;
    return x != nullptr && x->PlayState() != kelvo::pb::Waiting && (x->Flags() & kelvo::pb::Hold) != 0 &&
           (x->Pot.Loop.flags & kelvo::loop_flag::Manual) == 0;
  };
  if (held_unassigned()) {
    c.Keys("Reset Go");
    Rest(c);
  }
  // A Qlist loaded on a playback that holds nothing (its cue deleted while it
  // played, say): no show keeps it. Snap 0 keeps the playback's empty entry,
  // and a start's recall of it leaves the playback without a Qlist, as any
  // recall of an empty entry does. The walked console's Qlist is unloaded
  // there.
  {
    kelvo::CPlaybackEngine::BusyScope busy(system.Engine());
    kelvo::CEngineEntryPoints* entries = system.EntryPoints();
    for (std::uint32_t slot = kelvo::kFirstPotSlot; entries != nullptr && slot < kelvo::kSlotCount; ++slot) {
      const kelvo::CPlayback* p = entries->Playback(slot);
      if (p != nullptr && p->Pot.Mode == kelvo::PlaybackKind::kEmpty && entries->CueState(slot).qlist != kNone32)
        entries->SetPotQlist(slot, kNone32);
    }
  }
  // HOLD on a playback that holds nothing (SHIFT + PAUSE holds every
  // playback, empty ones too): snap 0 keeps only that the playback is empty,
  // so a start gives it back without the hold, and a scene loaded on it later
  // plays at once. The walked console's hold is let go as a user lets it go:
  // PAUSE and the playback's key.
  bool let_go = false;
  for (int pot = 1; pot <= 20; ++pot) {
    const bool held_empty = [&] {
      kelvo::CPlaybackEngine::BusyScope busy(system.Engine());
      kelvo::CEngineEntryPoints* entries = system.EntryPoints();
      const kelvo::CPlayback* p =
          entries != nullptr ? entries->Playback(kelvo::kFirstPotSlot + static_cast<std::uint32_t>(pot) - 1) : nullptr;
      return p != nullptr && p->Pot.Mode == kelvo::PlaybackKind::kEmpty && (p->Flags() & kelvo::pb::Hold) != 0;
    }();
    if (held_empty) c.Keys("Pause PB" + std::to_string(pot));
    let_go = let_go || held_empty;
  }
  if (let_go) c.Reset();
  // The crossfader's next cue past the last cue of its Qlist: the engine
  // works it out when the cue starts, from the Qlist's Next link as it
  // stands then (the first cue of the Next Qlist, or of the Qlist itself
  // when none is linked), and a link stored on the Qlist link screen later
  // leaves it so: GO plays the next cue the cue sheet shows. No show keeps
  // it, and a start works it out from the link stored since. The walked
  // console's is worked out again, as storing a cue has it worked out; only
  // when it is such a first cue, so a next cue left wrong by anything else
  // still shows. The cue worked out may be the cue itself (the only cue of
  // a Qlist linked to none): the next cue is then the Qlist's head, and GO
  // plays the head. A link stored since makes a start work out the first
  // cue of the Next Qlist there too; the walked console's head is worked
  // out again the same way. Where the cue worked out now is the cue itself,
  // a start has the head, which nothing here puts back: that is left alone.
  // A crossfader standing at the head of a Qlist without cues has no next
  // cue at all, worked out when the Qlist was loaded; a link stored since
  // gives a start the first cue of the Next Qlist, and the walked console's
  // is worked out again too. A crossfader stopped on its way into the cue
  // (CUT ALL OFF in the crossfade) still has the cue as its goto, and its
  // next cue is worked out again the same way.
  {
    kelvo::CPlaybackEngine::BusyScope busy(system.Engine());
    kelvo::CEngineEntryPoints* entries = system.EntryPoints();
    const auto first_cue = [&](std::uint32_t id) {
      return id != kNone32 && NumberInPage(id) != 0 && entries->FirstCueOfQlist(PageOf(id)) == NumberInPage(id);
    };
    if (entries != nullptr && entries->SlotPlaysQlist(kelvo::kQlistSlot)) {
      const kelvo::PotCueState& q = entries->CueState(kelvo::kQlistSlot);
      const std::uint32_t on = entries->SlotQlistCueId(kelvo::kQlistSlot);
      const bool own_head = first_cue(on) && q.next == PagedNumber(PageOf(on), 0);
      const bool empty_head = on != kNone32 && NumberInPage(on) == 0 && q.next == kNone32;
      if ((q.goto_cue == kNone32 || q.goto_cue == on) && !q.loop.Running() &&
          ((NumberInPage(on) != 0 && (first_cue(q.next) || own_head)) || empty_head)) {
        const std::uint32_t worked_out = entries->FollowingCueId(kelvo::kQlistSlot);
        if (worked_out != q.next && worked_out != on && first_cue(worked_out))
          entries->SyncPotCurrentCue(kelvo::kQlistSlot);
      }
    }
  }
  // The crossfader standing on a cue that holds a loop or a link of its own,
  // with no follow set up: the faders, BACK or a stop cancelled it, or the
  // loop was stored while the cue stood. The follow and the loop's passes are
  // the engine's and no show keeps them; a start gives the cue back, starts
  // its loop from the cue's record and, the loop running, sets up the
  // follow, so the cue plays on round its loop by itself once it stands. The
  // walked console's crossfader is taken the same road: its loop stored on
  // it afresh, as the loop screen stores it on the cue that plays, and GO.
  // A held crossfader (HOLD) takes that GO as the let-go of its hold only
  // and stands, and the warm image it then writes holds it no longer: the
  // restarted console's GO here plays on round the loop. So the walked
  // console's hold is let go first, by the GO that lets it go, and the
  // second GO plays on.
  {
    std::optional<std::pair<std::uint32_t, kelvo::CueLoop::Link>> goes_on;
    bool held = false;
    {
      kelvo::CPlaybackEngine::BusyScope busy(system.Engine());
      kelvo::CEngineEntryPoints* entries = system.EntryPoints();
      const kelvo::CPlayback* p = entries != nullptr ? entries->Playback(kelvo::kQlistSlot) : nullptr;
      const std::uint32_t on = entries != nullptr ? entries->SlotQlistCueId(kelvo::kQlistSlot) : kNone32;
      if (p != nullptr && on != kNone32 && NumberInPage(on) != 0 && p->PlayState() == kelvo::pb::Running &&
          entries->CueState(kelvo::kQlistSlot).follow == kNone32) {
        ReadCueRecord(system, on, [&](const kelvo::SnapRecord& cue) {
          // A cue with a wait time of its own follows on after it; the
          // loop's follow is the one of a cue without.
          if (cue.LoopLink() != kNone32 && cue.Times().pairs[0].time == kNone32)
            goes_on.emplace(on, kelvo::CueLoop::Link{cue.LoopLink(), cue.LoopCount()});
        });
      }
      if (goes_on) {
        held = (p->Flags() & kelvo::pb::Hold) != 0 || (p->Pot.Loop.flags & kelvo::loop_flag::Manual) != 0;
        entries->SetPlayingCueLoop(goes_on->first, goes_on->second, true);
      }
    }
    if (goes_on) {
      if (held) c.Keys("Reset Go");
      c.Keys("Reset Go");
      c.Run(200);  // the GO armed is recalled by the next tick
      Rest(c);
    }
  }
  // A crossfader whose cues follow on without end (a loop without a count,
  // or loops and links that lead round into each other) still follows on
  // after a minute: where it stands when the console quits is how long it
  // ran, and no show keeps that. It is stopped as a user stops a show before
  // a quit: CUT ALL OFF, which cancels every follow and leaves every
  // playback waiting for its GO, as a start gives it back.
  const auto plays_on = [&] {
    kelvo::CPlaybackEngine::BusyScope busy(system.Engine());
    kelvo::CEngineEntryPoints* entries = system.EntryPoints();
    const kelvo::CPlayback* p = entries != nullptr ? entries->Playback(kelvo::kQlistSlot) : nullptr;
    return p != nullptr && p->PlayState() != kelvo::pb::Waiting &&
           entries->CueState(kelvo::kQlistSlot).follow != kNone32;
  };
  if (plays_on()) {
    for (std::uint32_t t = 0; t < 60000 && plays_on(); t += 500) c.Run(500);
    if (plays_on()) {
      c.Reset();
      flow::Drive(c, "[Cut All Off]");
      Rest(c);
    }
  }
  // The crossfader waiting for its GO (a stop ended its fade, the CUT ALL
  // OFF above among them) while a cue loop runs on it, or standing on a cue
  // inside a loop that another cue holds (the loop started when its holder
  // played, and the crossfade went on into the loop): where the loop stands
  // in its passes, and the loop itself once its holder no longer plays, are
  // the engine's and no show keeps them. A start gives the cue on it back
  // and starts only the loop that cue holds, from its first pass; the walked
  // console's loop is put so. The same holds for the crossfader waiting on
  // a cue whose own loop has run all its passes (it played round and stood
  // at the cue again, its follow stopped): the walked console goes on past
  // the loop, a start has the loop from its first pass, and GO plays round
  // it again.
  {
    kelvo::CPlaybackEngine::BusyScope busy(system.Engine());
    kelvo::CEngineEntryPoints* entries = system.EntryPoints();
    const kelvo::CPlayback* p = entries != nullptr ? entries->Playback(kelvo::kQlistSlot) : nullptr;
    const std::uint32_t on = entries != nullptr ? entries->SlotQlistCueId(kelvo::kQlistSlot) : kNone32;
    const kelvo::CueLoop* loop = entries != nullptr ? &entries->CueState(kelvo::kQlistSlot).loop : nullptr;
    if (p != nullptr && on != kNone32) {
      kelvo::CueLoop::Link own{kNone32, 0};
      ReadCueRecord(system, on, [&](const kelvo::SnapRecord& cue) { own = {cue.LoopLink(), cue.LoopCount()}; });
      const bool waiting = p->PlayState() == kelvo::pb::Waiting;
      if ((loop->Running() && (waiting || loop->end != on)) || (!loop->Running() && waiting && own.link != kNone32))
        entries->SetPlayingCueLoop(on, own, true);
    }
  }
  // The store options: each family of objects (scenes, chase steps,
  // effects) keeps a byte of them, and the store screens work on the byte
  // of the family last chosen as a target; the home screen puts the default
  // options into that byte only. A start works on the scenes' byte and puts
  // the default there, where the walked console may keep the options of a
  // store whose target went to another family. The walked console is taken
  // to the scenes' byte and home, as a start is.
  c.Keys("Reset Store Scene Reset");
  c.Reset();
  // The programmer's own bookkeeping, which no show keeps and a start
  // begins without; neither RESET nor a clear of the programmer forgets it,
  // and no key puts it back without writing a parameter:
  //  - the wheel last turned in each bank, which the bank key makes the
  //    current wheel again, its parameter the current one (a start has the
  //    first wheel in each bank);
  //  - the cells released from the programmer, marked R in the live
  //    displays until something writes them again;
  //  - additive parameter selection (SHIFT + NEXT on the parameter screen),
  //    a switch of the console's that holds until pressed again, "(+)" on
  //    the command line; a start has it off.
  //  - the FAN wheel switch ([Fan Mode] on the FAN screen): while it is on,
  //    the wheels of the fixture and parameter screens fan instead of moving
  //    the parameter, and the fixture screen stays where the parameter
  //    screen would open. It holds until [Fan Mode] is pressed again or a
  //    level key (ZERO, ON, FULL, AT) is pressed on the fixture screen;
  //    RESET and the home reset keep it. A start has it off.
  {
    kelvo::ConsoleLock lock(system.Core().Mutex);
    system.Core().Prompt.AdditiveParameter = 0;
    CProgrammer& programmer = CProgrammer::Of(system.Core());
    ProgrammerTestAccess::FanScreen(programmer).WheelFlag = 0;
    ProgrammerTestAccess::LastWheelOfBank(programmer).fill(0);
    ProgrammerTestAccess::Editor(programmer).ReleasedCells.ClearAll();
  }
}

// The console's refreshes so far.
std::uint32_t Refreshes(RigConsole& c) {
  kelvo::ConsoleLock lock(c.System().Core().Mutex);
  return c.System().Core().RefreshCounter;
}

// Waits until a refresh has run since `before`. The channel faders' levels
// reach the console in its refresh, which the harness runs every 100 ms of
// engine time and which, finding the console busy, leaves that turn to the
// console's own timer in real time. A fader moved again before any refresh
// read its level loses that level, as a fader moved faster than the console
// looks does; to the fader catch, a move from 45 through full down to 0 seen
// as 45 to 0 never crossed the stage at full, and the channel stayed at 45.
void UntilARefreshRan(RigConsole& c, std::uint32_t before) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (Refreshes(c) == before && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// The faders a walk moves (the playbacks', the channels' first twelve) down,
// the crossfader's pair too, and the grand master up, as a user leaves them
// before a quit. A fader that stands up when the console starts is taken
// where it stands: a playback waiting for GO starts and a crossfade the
// pair arms goes on, where the walked console, whose faders stood there all
// along, keeps them as they were. A fader whose level waits to be picked up
// (after a page change, a recall, a playback given something) is taken up
// with it, where the walked console keeps the level the fader has not
// caught. So each fader is moved through its whole travel first, which
// catches it, and left at its end; one at a time, as a hand moves them.
void FadersDown(RigConsole& c) {
  for (int fader = 0; fader <= kLastWalkedFader; ++fader) {
    if (fader == 21 || fader == 22) continue;
    for (const int level : {0, 255, 0}) {
      c.Fader(fader, fader == 20 ? 255 - level : level);
      const std::uint32_t before = Refreshes(c);
      c.Run(100);
      UntilARefreshRan(c, before);
    }
  }
  c.Run(500);
}

// --- the probes -------------------------------------------------------------------------------

struct ProbeSeen {
  std::string name;
  std::string seen;  // the screen, its LCD and the levels
};

std::string Levels(RigConsole& c) {
  std::string out = "channels";
  for (int a = 1; a <= 24; ++a) out += " " + std::to_string(c.Level(a).value_or(-1));
  out += "\nspots";
  for (int a = flow::RigAddress(1, 0); a < flow::RigAddress(flow::kRigSpots + 1, 0); ++a)
    out += " " + std::to_string(c.Level(a).value_or(-1));
  return out;
}

// Where the playbacks' effects stand in their cycles: each playback's
// effect phase, which runs on with the engine time the playback plays, and
// each running effect's place and the loops it has left. They are the
// engine's and no show keeps them; a start makes every playback with its
// phase at 0 and loads the cues' effects afresh, and they run on from there
// for as long as the console runs. The walked console comes to the probes
// after the walk, the restarted one after its start and the checks' own
// keys, so the effects of a cue either plays would stand at other places of
// their cycles. Both consoles' effects are put where a start puts them as
// the probes begin, and the probes' keys and times run them on alike.
void EffectsFromTheirStart(RigConsole& c) {
  CConsoleSystem& system = c.System();
  kelvo::CPlaybackEngine::BusyScope busy(system.Engine());
  kelvo::CEngineEntryPoints* entries = system.EntryPoints();
  for (std::uint32_t slot = 0; entries != nullptr && slot < kelvo::kSlotCount; ++slot)
    for (kelvo::CPlayback* p = entries->Playback(slot); p != nullptr; p = p->Next())
      kelvo::PlaybackTestAccess::RestartEffects(*p);
}

// The same keys on either console after RESET and SHIFT + EDIT, and what
// each shows.
std::vector<ProbeSeen> Probe(RigConsole& c) {
  std::vector<ProbeSeen> seen;
  EffectsFromTheirStart(c);
  // A list (the cues, the Qlists) shows the page it was turned to last,
  // which neither RESET nor the home reset turns back, and a console starts
  // every list at its first page: on a list's screen the cells are left out.
  enum Cells { kWithCells, kListPage };
  const auto look = [&](const std::string& name, Cells cells = kWithCells) {
    c.Settle();
    const flow::LcdText lcd = c.Screen();
    std::string text = "screen " + std::to_string(static_cast<int>(c.ScreenId())) + "\n";
    for (int k = 0; k < kScreenZoneCount; ++k) text += "zone " + std::to_string(k) + ": " + lcd.Zone(k) + "\n";
    text += "command line: " + lcd.CommandLine() + "\nextra line: " + lcd.ExtraLine() + "\n";
    if (cells == kWithCells) text += "main area:\n" + lcd.MainArea() + "\n";
    seen.push_back({name, text + Levels(c)});
  };
  c.Keys("Reset Shift Edit");
  c.Reset();
  look("home after RESET and SHIFT + EDIT");
  for (int go = 1; go <= 4; ++go) {
    c.Keys("Go");
    c.Run(6000);
    look("GO " + std::to_string(go));
  }
  c.Reset();
  c.Keys("Show");
  look("the cue screen", kListPage);
  c.Keys("2");
  look("cue 2 chosen", kListPage);
  c.Keys("Enter");
  c.Run(6000);
  look("cue 2 chosen, ENTER", kListPage);
  c.Reset();
  c.Keys("Shift Show 1");
  look("Qlist 1 chosen", kListPage);
  c.Reset();
  c.Keys("Scene 1 PB5 Reset");
  c.Fader(4, 255);
  c.Run(4000);
  look("scene 1 on playback 5, its fader up");
  c.Fader(4, 0);
  c.Reset();
  c.Keys("ML 1 Thru 4 Focus");
  look("the spots' focus wheels");
  c.Wheel(0, 3);
  c.Run(1000);
  look("the spots' first wheel turned");
  c.Keys("Color");
  look("the spots' colour wheels");
  c.Reset();
  c.Keys("Chan 2 Focus");
  look("channel 2's wheels");
  c.Reset();
  c.Keys("Store");
  look("STORE");
  c.Keys("Show");
  look("STORE, Qlist/Cue", kListPage);
  c.Reset();
  c.Keys("Chan 1 Full Store Scene");
  look("a channel up, STORE, SCENE", kListPage);
  c.Reset();
  return seen;
}

// --- a walk and its checks -----------------------------------------------------------------

struct Outcome {
  std::vector<std::string> steps;  // the walk's key line, step by step
  std::string fault;               // the first check that failed, empty when none did
  std::string check;               // the name of that check
};

// What the walk left, checked: the show memory, the restart from its warm
// image, the saved show and the probes. The walked console is ended before
// the restarted one starts.
void CheckWhatTheWalkLeft(std::unique_ptr<RigConsole> walked, Outcome& out) {
  // A command that waits for its question's answer stands halfway (an object
  // being moved is out of the directory until the answer puts it somewhere):
  // its show memory is checked once the keys that take the console home have
  // ended the command.
  const bool halfway = [&] {
    kelvo::ConsoleLock lock(walked->System().Core().Mutex);
    return walked->System().Core().CommandsWaiting != 0;
  }();
  const auto memory_fault = [&] {
    if (const std::string fault = ShowMemoryFault(*walked); !fault.empty()) {
      out.check = "show memory";
      out.fault = "the show memory fails its check: " + fault;
      return true;
    }
    return false;
  };
  if (!halfway && memory_fault()) return;
  KnownStart(*walked);
  if (halfway && memory_fault()) return;
  FadersDown(*walked);
  Rest(*walked);
  const std::string walked_playbacks = Playbacks(*walked);
  std::unique_ptr<flow::World> folders = walked->RestartFolders();
  if (!folders) {
    out.check = "warm image";
    out.fault = "no warm image was taken";
    return;
  }
  std::map<std::string, std::string> walked_files = SavedShow(*walked, kCheckSlot);
  DropWhatARestartDoesNotKeep(walked_files);
  const std::vector<ProbeSeen> walked_seen = Probe(*walked);
  walked.reset();
  const fs::path images = folders->Root() / "shows" / "0.bin";
  RigConsole restarted(std::move(folders));
  std::error_code ec;
  if (fs::exists(images / "warmdata.rejected", ec)) {
    out.check = "warm image";
    out.fault = "the restarted console refused the walked console's warm image";
    return;
  }
  if (const std::string fault = ShowMemoryFault(restarted); !fault.empty()) {
    out.check = "show memory";
    out.fault = "the restarted console's show memory fails its check: " + fault;
    return;
  }
  Rest(restarted);
  KnownStart(restarted);
  std::map<std::string, std::string> restarted_files = SavedShow(restarted, kCheckSlot);
  DropWhatARestartDoesNotKeep(restarted_files);
  if (const std::string differ = FilesDiffer(walked_files, restarted_files); !differ.empty()) {
    out.check = "saved show";
    out.fault = "the saved shows differ:\n" + differ + "the walked console's playbacks at the restart:\n" +
                walked_playbacks + "the restarted console's playbacks:\n" + Playbacks(restarted);
    return;
  }
  const std::vector<ProbeSeen> restarted_seen = Probe(restarted);
  for (std::size_t i = 0; i < walked_seen.size() && i < restarted_seen.size(); ++i) {
    if (walked_seen[i].seen == restarted_seen[i].seen) continue;
    if (out.check.empty()) {
      out.check = "probe " + walked_seen[i].name;
      out.fault = "after the restart the probe \"" + walked_seen[i].name +
                  "\" differs, the walked console's line first\n" +
                  LinesDiffer(walked_seen[i].seen, restarted_seen[i].seen) + "--- the walked console saw:\n" +
                  walked_seen[i].seen + "\n--- the walked console's playbacks at the restart:\n" + walked_playbacks;
    } else {
      out.fault += "\nthe probe \"" + walked_seen[i].name + "\" differs too\n" +
                   LinesDiffer(walked_seen[i].seen, restarted_seen[i].seen);
    }
  }
}

// A console on a copy of the show the walks start from.
std::unique_ptr<RigConsole> StartOn(const flow::World& show) {
  return std::make_unique<RigConsole>(flow::CopyFolders(show));
}

// The walk of a seed: drawn step by step on the console, then checked.
Outcome WalkSeed(const flow::World& show, std::uint64_t seed, int steps) {
  Outcome out;
  auto walked = StartOn(show);
  Walker walker(seed);
  for (int i = 0; i < steps && !::testing::Test::HasFatalFailure(); ++i) {
    out.steps.push_back(walker.Draw(*walked));
    Press(*walked, out.steps.back());
  }
  CheckWhatTheWalkLeft(std::move(walked), out);
  return out;
}

// A key line walked again, then checked.
Outcome WalkLine(const flow::World& show, const std::vector<std::string>& steps) {
  Outcome out;
  out.steps = steps;
  auto walked = StartOn(show);
  const bool trace = Environment("KELVO_TEST_WALK_TRACE").has_value();
  for (const std::string& step : steps) {
    Press(*walked, step);
    if (trace) std::printf("--- after %s:\n%s%s", step.c_str(), walked->Describe().c_str(), Playbacks(*walked).c_str());
  }
  CheckWhatTheWalkLeft(std::move(walked), out);
  return out;
}

// The fewest steps of a failing walk that still fail the same check: steps
// are taken out in chunks, halved until single steps, while the check still
// fails (a step that is needed stays).
Outcome Shrink(const flow::World& show, Outcome failed) {
  for (std::size_t chunk = std::max<std::size_t>(failed.steps.size() / 2, 1);; chunk = std::max<std::size_t>(chunk / 2, 1)) {
    bool cut = false;
    for (std::size_t at = 0; at < failed.steps.size();) {
      std::vector<std::string> fewer = failed.steps;
      fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(at),
                  fewer.begin() + static_cast<std::ptrdiff_t>(std::min(at + chunk, fewer.size())));
      Outcome tried = WalkLine(show, fewer);
      if (tried.check == failed.check) {
        failed = std::move(tried);
        cut = true;
        std::printf("shrunk to %zu steps: %s\n", failed.steps.size(), Line(failed.steps).c_str());
        std::fflush(stdout);
      } else {
        at += chunk;
      }
    }
    if (chunk == 1 && !cut) break;
  }
  // Then the engine time a step lets pass, where the check fails without it.
  for (std::size_t i = 0; i < failed.steps.size(); ++i) {
    const std::size_t wait = failed.steps[i].find(" ~");
    if (wait == std::string::npos) continue;
    std::vector<std::string> quicker = failed.steps;
    quicker[i].resize(wait);
    Outcome tried = WalkLine(show, quicker);
    if (tried.check == failed.check) failed = std::move(tried);
  }
  return failed;
}

void Report(const flow::World& show, Outcome out, const std::string& what) {
  if (out.fault.empty()) return;
  if (Environment("KELVO_TEST_WALK_SHRINK")) out = Shrink(show, std::move(out));
  ADD_FAILURE() << what << ": " << out.fault << "\nkey line (" << out.steps.size()
                << " steps; replay with KELVO_TEST_WALK_KEYS):\n"
                << Line(out.steps);
}

// The show the walks start from, built once per test: the folders a console
// starts on.
std::unique_ptr<flow::World> WalkShowFolders() {
  RigConsole builder;
  BuildWalkShow(builder);
  if (::testing::Test::HasFatalFailure()) return nullptr;
  return builder.RestartFolders();
}

int StepsPerWalk(int otherwise) {
  const std::optional<std::string> steps = Environment("KELVO_TEST_WALK_STEPS");
  return steps ? std::atoi(steps->c_str()) : otherwise;
}

// Runs the walks a test names (`steps` each), or what the environment asks
// for instead.
void RunWalks(const std::vector<std::uint64_t>& seeds, int steps) {
  const std::unique_ptr<flow::World> show = WalkShowFolders();
  ASSERT_TRUE(show != nullptr);
  if (const std::optional<std::string> line = Environment("KELVO_TEST_WALK_KEYS")) {
    Report(*show, WalkLine(*show, StepsOf(*line)), "the key line");
    return;
  }
  std::vector<std::uint64_t> chosen = seeds;
  const bool given = Environment("KELVO_TEST_WALK_SEEDS") || Environment("KELVO_TEST_WALK_MINUTES");
  steps = StepsPerWalk(given ? kStepsPerWalk : steps);
  if (const std::optional<std::string> listed = Environment("KELVO_TEST_WALK_SEEDS")) {
    chosen.clear();
    std::istringstream in(*listed);
    for (std::string seed; std::getline(in, seed, ',');) chosen.push_back(std::strtoull(seed.c_str(), nullptr, 10));
  }
  int walks = 0;
  // Each walk's seed and outcome on the standard output, as it ends.
  const auto walk = [&](std::uint64_t seed) {
    const Outcome out = WalkSeed(*show, seed, steps);
    std::printf("walk %d, seed %llu: %s\n", ++walks, static_cast<unsigned long long>(seed),
                out.fault.empty() ? "passed" : out.check.c_str());
    std::fflush(stdout);
    Report(*show, out, "seed " + std::to_string(seed));
  };
  if (const std::optional<std::string> minutes = Environment("KELVO_TEST_WALK_MINUTES")) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(std::atoi(minutes->c_str()));
    std::random_device fresh;
    while (std::chrono::steady_clock::now() < until) walk((std::uint64_t{fresh()} << 32) | fresh());
    return;
  }
  for (const std::uint64_t seed : chosen) walk(seed);
}

// Key lines the walks found failing, cut down to their fewest steps, each
// walked and checked as a walk is.
struct FoundLine {
  const char* found;  // what the checks saw before the console was mended
  const char* keys;
};

TEST(GeneratedWalkFound, KeyLinesThatOnceFailedPass) {
  const FoundLine lines[] = {
      {"a restart on the loop's last cue, reached with the crossfader's pair, went on into Qlist 2 at GO",
       "F21=64 F22=64 ~200 F21=128 F22=128 ~200 F21=192 F22=192 ~200 F21=255 F22=255 ~3000 | "
       "F21=192 F22=192 ~200 F21=128 F22=128 ~200 F21=64 F22=64 ~200 F21=0 F22=0 ~3000 | "
       "F21=64 F22=64 ~200 F21=128 F22=128 ~200 F21=192 F22=192 ~200 F21=255 F22=255 ~3000"},
      {"a restart in a loop's first pass on a Qlist linked to itself played cue 2 at GO, not the loop's cue 1",
       "Show 1 [Loop] 2 W1+2 [O.K.] | Chase 1 Delete ~300 | Shift Show 1 [Link] 1 Enter ~300 | "
       "Go ~300 Go ~4000 Go ~4000"},
      {"a cue-range UPDATE left the Qlist store on: cue 2 chosen opened the store cue screen, not the cue screen",
       "Chan 7 Full Update 2 Thru 3 Enter Enter Enter"},
      {"a cue deleted after the cue on stage stayed the crossfader's next cue: the first GO after it played nothing",
       "Go ~4000 | Show 2 Delete [O.K.]"},
      {"a cue deleted while the crossfader's pair held the crossfade into cue 1 stayed its next cue, and CUT ALL OFF "
       "left it so: the first GO played nothing",
       "Show 3 Time 5 Enter | F21=8 F22=8 ~200 F21=16 F22=16 ~200 F21=24 F22=24 ~200 F21=32 F22=32 ~200 | W2-6 | "
       "Chase 3 Time 7 Enter ~3000 | Chan 2 Full Store Group 3 Enter ~300 | Shift Show 1 PB5 ~300 | "
       "Show 2 Delete ~300 | Store ~300 | [Cut All Off] ~300"},
      {"SHIFT + CE left the programmed-channel marks: the spots' focus wheels read \"Dimmer *\", "
       "a started console's \"X *\" and \"Y *\"",
       "Show | 1 | Chan 3 Color W2+1 Update Enter Enter ~3000"},
      {"a wheel held at a stop before a clear lost the first fixture's first step after it: the spots' first "
       "wheel turned gave spot 1 a lower dimmer than the others and than a started console",
       "Shift Show 4 Delete ~300 | Chan 1 0 Thru 1 2 Full Store Group 1 Enter ~300 | W1-4 ~300"},
      {"Rem. Dim left for another screen stayed on after home: RESET cut the spots' dimmers a started console "
       "fades out",
       "ML | [Rem. Dim] ~3000 | Group 3 Time 4 Enter"},
      {"Qlist 2 linked on to Qlist 1 while the crossfader stood on its last cue: the walked console's GO played "
       "Qlist 2's cue 1, worked out when that cue started; a started console's went on into Qlist 1",
       "Go ~4000 Go ~4000 ~300 | Show 1 Delete [O.K.] | Go ~300 Go ~4000 Go ~4000 ~300 | Go | "
       "ML 2 Full Store Chase 2 Shift Chase 2 Enter | Show 1 [Loop] 3 W1+2 [O.K.] ~3000 | Shift Show 2 [Link] 1 Enter"},
      {"UPDATE of a cue range after a delete left no Qlist on the path stored cue 1's look under no Qlist: the "
       "restarted console refused the image",
       "Delete Show 1 Enter [O.K.] | Show 1 Delete | Chan 2 Extra 3 0 Enter [O.K.] | "
       "Chan 1 Full Update 1 Thru 2 Enter Enter Enter"},
      {"a chase given to a cue's playback 1 with no Qlist on the path stored the cue's snap under no Qlist: the "
       "restarted console refused the image",
       "Delete Show 1 Enter [O.K.] | Edit Show 4 Shift [pb 1-10] 1 Chase 4 Store"},
      {"BACK to a Qlist's playback choice after GROUP 6 had taken the path: STORE made the head snap of Qlist 6, "
       "which no show holds, and the restarted console refused the image",
       "Edit Shift Show 3 [pb 11-20] 1 7 Snap 1 Store | Group | Group | 6 | Shift [Back <<] | 0 | Store"},
      {"SHIFT + PAUSE held the empty playbacks too, which no show keeps: scene 1 loaded on playback 5 stood held "
       "(\"5.HS1\") on the walked console and faded in on a started one",
       "Shift Pause"},
      {"a walk that ended on a move's ARE YOU SURE? had its show memory checked halfway, with the moved scene out "
       "of the directory until the answer",
       "Delete Show 3 Enter [O.K.] | Store Scene 5 Enter | Update | Scene 1 Shift Copy At 5 Enter"},
      {"snap 2 recalled to wait for GO, then CUT ALL OFF: the crossfader's stop ended on the snap's head of Qlist 1, "
       "which stayed its next cue, and the first GO played nothing",
       "Snap Snap 2 Enter | [Cut All Off]"},
      {"CUT ALL OFF on the crossfader's cue that loops onto itself: a restart gave the cue back waiting for GO "
       "and the end of that stop armed the loop, which played the cue by itself",
       "Go ~4000 ~300 | ML 1 Full Store Snap 3 Enter ~300 | Show 1 [Loop] 1 W1+1 [O.K.] | [Back <<] ~300 | "
       "Store Snap 3 Enter | [Cut All Off]"},
      {"a loop stored on the cue the crossfader stood on: a restart played the loop by itself, on into the first "
       "cue of Qlist 2, where the walked console stood until GO",
       "Show 2 [Loop] 2 W1+2 [O.K.] | Go ~300 Go ~4000 | ML 1 Thru 4 Full ~3000 | Effect ~3000 | "
       "Go ~300 Go ~4000 | Show 3 [Loop] 2 W1+2 [O.K.]"},
      {"BACK onto the crossfader's cue 1, which loops on to cue 2: a restart played the loop and the cues after it "
       "by itself, into Qlist 2",
       "Show 1 [Loop] 2 W1+2 [O.K.] ~300 | Delete | Lib 3 Time 5 Enter | SysRate | Go ~300 | "
       "Shift Show 2 [Link] 4 Enter ~300 | Back ~300"},
      {"a cue link on cue 1 and the crossfader's pair taking cue 1 by hand: a restart followed the link by itself",
       "Show | Shift Show 1 [Link] 3 Enter ~3000 | "
       "F21=42 F22=42 ~200 F21=84 F22=84 ~200 F21=126 F22=126 ~200 F21=169 F22=169 ~200 | "
       "Chase 2 Shift Chase 2 Delete [O.K.] | Delete Extra 7 Enter [O.K.] ~300"},
      {"cue 3 stored on the crossfader with a loop back to cue 2 and no count: the walked console played the loop "
       "for as long as it ran and a restart gave back the cue it stood on at the quit",
       "Show 3 [Loop] 2 W1+0 [O.K.] | Chan 2 At 4 5 Store Show 3 Enter"},
      {"a dimmer test left for another screen stayed on after home: the spots' focus wheels read \"> Spot 1 4\", "
       "a started console's \"> Spot 1 4 Dimmer\"",
       "Shift Park | Effect 1 Delete [O.K.]"},
      {"HOLD on the crossfader set the playback's hold but not its chase flag Manual, which a snap keeps: after a "
       "restart the crossfader was not held, and its first GO played cue 2 where the walked console's let the hold go",
       "Hold"},
      {"SNAP SNAP of an empty snap left its empty entry waiting on the crossfader; the crossfade by hand gave it "
       "and released the crossfader with Qlist 1 still loaded, where a start recalls snap 0's empty entry and "
       "loads none: the walked console's GO played on in Qlist 1",
       "Snap Snap 3 Enter"},
      {"SNAP SNAP left an entry holding the head of Qlist 1 waiting on the crossfader on cue 2; the crossfade by "
       "hand played cue 3 and gave it, and the crossfader stood at the head with its cue list still on cue 3 and "
       "its loop: the walked console's GO went on from cue 3's loop, a started console's played cue 1",
       "Go ~300 Go ~4000 ~300 | Snap Snap 3 Enter | Chan | Delete Snap 2 Enter [O.K.] | Shift Copy | "
       "ML 4 At 4 7 Update Enter Enter"},
      {"GO, BACK, cue 2 deleted and BACK again left the crossfader empty with Qlist 1 loaded: the walked "
       "console's GO answered END OF QLIST, where a start's snap 0 loads no Qlist on an empty crossfader",
       "Go ~4000 ~300 | Shift Go ~3000 | Show 2 Delete [O.K.] | Shift Back"},
      {"a channel patched to a second address lost that address's last-address mark in a saved and loaded show: "
       "home after RESET sent the floor level 1 there, where a started console sends 0",
       "Chan 7 Extra 5 Enter [O.K.] | Setup [Save Show] 1 [Save] [O.K.] Setup | "
       "Setup [Load Show] 1 [Load] [O.K.] Setup"},
      {"solo mode left on (a started console's is off) made the faders the walks take down before the restart "
       "act in it: home after RESET had channel 1 up on the walked console, dark on a started one, and its second "
       "GO played nothing",
       "Solo"},
      {"cues stored before the first cue of a Qlist the crossfader stood at the head of (an empty cue stored in the "
       "editor made Qlist 3 and put it there) left cue 5 its next cue: the walked console's GO played cue 5, a "
       "started console's cue 3",
       "[All Off] | Edit Show 4 Shift [pb 1-10] 5 Show 5 Store | Chan 3 Full Update 3 Thru 4 Enter Enter Enter"},
      {"BACK at the head of an empty Qlist linked on to Qlist 1 answered END OF QLIST and took away the next cue: "
       "the walked console's GO answered END OF QLIST too, a started console's played Qlist 1's cue 1",
       "Shift Show 3 [Link] 1 Enter | Chan 1 At 7 4 Store Shift Show 3 Enter | Back"},
      {"CUT ALL OFF in the crossfade into cue 1 that cue 3's loop gave left the loop running on the waiting "
       "crossfader: the walked console's GO played cue 2 and followed on round the loop, a started console's, "
       "given cue 1 back without its loop, played cue 2 and stood",
       "Go ~4000 | Go ~4000 | Go ~4000 | [Cut All Off] ~3000"},
      {"STORE on Qlist 1's \"pb 11-20\" screen with playback 12 chosen and no scene made a cue 1.2 and answered "
       "RECORD NOT FOUND: the cue, empty, came between cues 1 and 2 where the loop and GO went through it",
       "Shift ML | Delete Shift Show 2 Enter [O.K.] | Back | Edit Shift Show 1 [pb 11-20] 1 2 Group 2 Store | "
       "Store Group 3 Enter"},
      {"a cue inserted at the number of the cue the crossfader stood on moved that cue's look one up under the "
       "crossfader, which went on showing it under the number that now names the inserted cue: home after RESET had "
       "channel 2 up on the walked console, where a started console showed the inserted cue's spots",
       "Snap Snap 2 Enter | Go ~300 Go ~4000 ~300 | Go ~300 | Delete Extra 9 Enter [O.K.] | "
       "Shift [Dimmers Properties] ~300 | ML 1 Thru 2 Full Shift Show 1 [Insert] 2 Store"},
      {"a cue inserted at the number of the cue the crossfader was fading into left the cue after it the next cue "
       "where a started console went on to the moved cue: the first GO differed",
       "Go ~4000 | Go ~300 | ML 1 Thru 2 Full Shift Show 1 [Insert] 2 Store"},
      {"HOLD on the crossfader fading into cue 2 of cue 1's loop: the GO the checks give a crossfader standing on "
       "its loop's cue only let the walked console's hold go, and it stood on cue 3 with the loop, where a "
       "restarted console's GO played the loop on into Qlist 2",
       "Show 1 [Loop] 2 W1+2 [O.K.] | Enter | Chase ~3000 | Hold"},
      {"snap 1's GO gave the crossfader its entry while cue 2 played on spots 2 and 3, and the spots stayed among "
       "the crossfader's cells through every GO after: with the spots' dimmers turned, the loop's GO from cue 3 "
       "cut channel 3 dark on the walked console, where a started console faded it out",
       "Snap Snap 1 Enter | {3.} | Store Snap 2 Enter | Group 1 Enter Full Store Shift Show 1 Enter | "
       "Chan 5 Full Update 2 Thru 4 Enter Enter Enter | Show 2 [Loop] 1 W1+2 [O.K.] | "
       "Delete Effect 2 Enter [O.K.] ~300 | Show 2 [Loop] 3 W1+1 [O.K.]"},
      {"with playback 21 chosen on the path, UPDATE stored the look of cue 3 of a \"Qlist 21\" no Qlist holds: "
       "the next start refused the warm image",
       "Snap 3 Enter | Shift AB | Show 3 Delete [O.K.] | Chan 1 Extra 3 0 Enter [O.K.] | Update"},
      {"Qlist 1 deleted and made again by an UPDATE with a single cue 4, played, then linked to Qlist 2: the "
       "walked console's next cue stayed the head of Qlist 1, worked out before the link, where a restart went on "
       "to the first cue of Qlist 2: the first GO differed",
       "Shift Show 2 Delete [O.K.] | Show 4 Delete | Chan 1 Full Update 2 Thru 3 Enter Enter Enter | Go | "
       "Show 1 [Loop] 3 W1+0 [O.K.] ~300 | Shift Show 1 [Link] 2 Enter ~300"},
      {"ALL OFF released the crossfader on a cue with spot 4's colour, and the crossfader's pair moved up and back "
       "down within the fade out took hold of it: the colour came back and stayed with nothing assigned, where a "
       "started console's spot 4 rested at home",
       "[All Off] ~3000 | Show 4 [Loop] 2 W1+2 [O.K.] | Enter ~300 | ML 4 Color W1+5 | "
       "Chan 1 0 Thru 1 1 Zero Update Enter Enter ~300 | Go ~300 Go ~4000 Go ~4000 | "
       "Chan 6 Plus 1 1 Focus W2+5 Store Snap 2 Enter ~300 | [All Off] ~300 | "
       "F21=192 F22=192 ~200 F21=128 F22=128 ~200 F21=64 F22=64 ~200 F21=0 F22=0 ~200 ~300"},
      {"the GRAB playback holding Qlist 1 with the crossfader standing on a cue: the restarted console was saved "
       "while the fade a start gives the GRAB playback back with still ran, its AssignState 2 where the walked "
       "console's stood waiting at 3",
       "Edit Show 1 Shift [pb 1-10] 1 Show 5 Store ~300 | Show 2 [Loop] 2 W1+0 [O.K.] | GRAB ~3000 | "
       "Shift Show 3 [Link] 3 Enter | Copy Show 3 At 5 Enter"},
      {"a loop stored on Qlist 2's cue 1 while it faded in, to cue 2 after it, and the crossfader's pair taking "
       "cue 2: the walked console's GO went round the loop that cue 1 holds, where a started console, standing on "
       "cue 2, which holds none, played cue 3",
       "Go ~300 Go ~4000 ~300 | Go ~300 Go ~4000 ~3000 | Show 1 [Loop] 2 W1+3 [O.K.] | "
       "F21=233 F22=233 ~200 F21=210 F22=210 ~200 F21=188 F22=188 ~200 F21=165 F22=165 ~200"},
      {"the FAN wheel switch left on by [Fan Mode]: after RESET and the home reset the walked console's first "
       "wheel on the spots fanned and stayed on the fixture screen (46), where a started console's opened the "
       "parameter screen (47) and moved the parameter",
       "Chan 2 Full Update 1 Thru 2 Enter Enter Enter | [Fan] | Shift [Fan Mode]"},
      {"effect 1 on spots 1 to 3 updated into cue 5, on stage at the restart: the spots stood at other places of "
       "the effect's cycle on the two consoles, which had run for other times, at home after RESET",
       "ML 1 Thru 3 Zero | Effect 1 Copy At 3 Enter | Update Show 5 Enter Enter | Go ~300 Go ~4000 Go ~4000"},
      {"spot 1's effect updated into cue 5 inside cue 4's loop: GO 3 reached it, and spot 1 stood at another place "
       "of the effect's cycle on the two consoles",
       "Show 4 [Loop] 2 W1+1 [O.K.] | ML | Effect 1 Copy At 5 Enter | Chan 1 At 6 3 | Effect 1 Text 'w8' Enter | "
       "Edit Shift Show 1 [pb 11-20] 1 4 Show 4 Store | Update Show 5 Enter Enter | Delete Shift Show 1 Enter [O.K.]"},
      {"a cell touched on the text entry ended it and flashed playback 1 on the home screen, and no release let "
       "the flash go: after RESET and SHIFT + EDIT the walked console's channel 8 stood at 255 where a restarted "
       "console's was dark",
       "Text | {1.}"},
      {"the crossfader's pair playing cue 1 and HOLD on it partway: the walked console was saved with the fade "
       "held (AssignState 2, from the head to cue 1), where a start faded cue 1 in whole and stood on it",
       "F21=255 F22=255 ~200 F21=255 F22=255 ~200 F21=255 F22=255 ~200 F21=255 F22=255 ~200 ~300 | Hold | "
       "Group 3 Enter Zero Store Show 1 Enter"},
      {"a SNAP SNAP waiting for GO with the crossfader at the head of Qlist 1, whose loops took cues 1 to 3 round "
       "without end: the GO given before the save armed cue 1, which the next tick played only after the check "
       "for cues that follow on without end, so the walked console was saved going round, fading into cue 2, "
       "where a start stood on cue 2",
       "[Cut All Off] | F6=255 | Scene 3 Copy At 4 Enter | Chan 4 Thru 7 Full Update Enter Enter | "
       "[Update Snap] ~3000 | Snap Snap 3 Enter | Group 1 Enter Full Update Enter Enter | Shift Show 2 PB7 | "
       "Update Snap 1 Enter Enter | Show 3 [Loop] 1 W1+0 [O.K.] | Snap 2 Delete | Enter | "
       "Show 1 [Loop] 3 W1+1 [O.K.]"},
      {"a cue stored over cue 2 made a new Qlist 3 of that cue alone, played to the cue, the head and the cue "
       "again, then stored once more while it stood: the walked console's GO played cue 2 again, where a "
       "restart there went on to the head, and the two stayed a GO apart",
       "[All Off] | Chan 1 Plus 1 0 Full Store Show 2 Enter | Go ~300 Go ~4000 Go ~4000 | "
       "Chan 2 Full Update 2 Thru 4 Enter Enter Enter"},
      {"SNAP SNAP recalled the head of Qlist 3 onto the crossfader while its cue faded out: once the fade ended "
       "the crossfader waited with the head as its goto and its next cue, and its first GO took the head, where a "
       "started console stood at the head and its first GO played cue 1",
       "[All Off] | Edit Show 2 Shift [pb 1-10] 1 Show 1 Store | Show 3 Time 1 Enter | "
       "ML 4 Full Store Chase 2 Shift Chase 1 Enter ~3000 | Chan 1 0 Full Update 2 Thru 4 Enter Enter Enter | "
       "Snap Snap 1 Enter"},
      {"the crossfader's pair raised a little from Qlist 1's head held cue 1's crossfade partway while a cue was "
       "inserted at 2: the walked console's next cue stayed cue 2 under its new number 2.1, where a restart went "
       "on to the inserted cue: the first GO differed",
       "F21=47 F22=47 | ~3000 | Chan 5 Full Shift Show 1 [Insert] 2 Store"},
      {"Qlist 1 made again with a single cue 2, whose crossfade the pair held partway, and cue 3 made by opening "
       "its playbacks' screen: the walked console's next cue stayed the head, worked out while cue 2 was the only "
       "cue, where a restart went on to cue 3: the second GO differed",
       "Shift Show 3 Delete [O.K.] | Effect 3 Delete [O.K.] | Delete Show 2 Enter [O.K.] | [Store Stage] | "
       "F21=47 F22=47 | Scene 3 Copy At 1 Enter ~300 | Chan 1 Zero Shift Show 1 [Insert] 4 Store | "
       "Edit Show 3 Shift [pb 1-10] 5 Chase 2 Shift Chase 2 Store"},
      {"cue 5 stored in Qlist 2 while the crossfader, held, had its pair partway into cue 3, the last cue: the "
       "walked console's next cue stayed cue 1, worked out when that crossfade began, where a restart went on to "
       "cue 5: the second GO differed (a store now works the next cue out again while the crossfade runs)",
       "Go ~4000 | Go ~300 Go ~4000 Go ~4000 ~3000 | Go | Shift Hold | "
       "F21=17 F22=17 ~200 F21=34 F22=34 ~200 F21=51 F22=51 ~200 F21=69 F22=69 ~200 | "
       "Edit Show 4 Shift [pb 1-10] 8 Show 5 Store"},
      {"cue 5 of Qlist 3 deleted while the crossfader's pair held the crossfade into cue 3, the only other cue: the "
       "next cue became cue 3 itself, and the walked console's GO played cue 3 again, where a restart's went to the "
       "head of Qlist 3 and lit nothing",
       "Free | Update Snap 3 Enter Enter | Shift Pause | Shift Show 1 [Link] 1 Enter | "
       "Chan 1 Thru 3 Full Update Enter Enter | Store Show 3 Enter | Show 5 Shift Copy At 2 Enter | "
       "Chan 6 Plus 1 0 Color W1+1 Store Scene 6 Enter | "
       "F21=46 F22=46 ~200 F21=93 F22=93 ~200 F21=140 F22=140 ~200 F21=187 F22=187 ~200 ~300 | Show 5 Delete | "
       "Delete Scene 2 Enter [O.K.]"},
      {"the empty Qlist 3 loaded at its head on the crossfader, then linked on to Qlist 1: the walked console's GO "
       "answered END OF QLIST, its next cue worked out when nothing followed, where a start's GO played Qlist 1's "
       "cue 1",
       "Chase 4 Shift Copy At 5 Enter | Update Shift Show 3 Enter Enter | Shift Show 3 [Link] 1 Enter"},
      {"Qlist 3 made by an UPDATE with its one cue 2, played, stopped by CUT ALL OFF in its crossfade and then "
       "linked on to Qlist 1: the walked console's GO played Qlist 3's head, its next cue worked out before the "
       "link, where a start's GO played Qlist 1's cue 1",
       "[All Off] | Show 2 Delete [O.K.] | Chan 5 Plus 8 At 7 8 Update Enter Enter | Go | Snap ~300 | "
       "[Cut All Off] | Shift Show 3 [Link] 1 Enter"},
      {"SNAP SNAP recalled snap 3, which holds nothing for the crossfader, while the crossfader stood on cue 5, the "
       "last of Qlist 3: its next cue became none, and every GO answered END OF QLIST, where a start's GO went round "
       "to cue 4, the first",
       "[All Off] | Chan 8 Focus W3+5 Store Show 4 Enter | Show 5 Text 'w4' Enter | Go ~300 Go ~4000 | "
       "Snap Snap 3 Enter"},
      {"BACK from the head of Qlist 2 took the crossfader to cue 3 of Qlist 3, a copy of Qlist 1 whose cue 3 loops "
       "back to cue 1, and Qlist 3 was then linked on to the empty Qlist 4: the walked crossfader, given its GO, "
       "played round the loop and stood on cue 3 with the loop spent, and its GO answered END OF QLIST, where a "
       "start began the loop afresh and its GO played round it again (the walk now starts the spent loop afresh)",
       "Shift Show 4 Time 2 Enter ~3000 | Copy Shift Show 1 At 3 Enter | Back | Shift Show 3 [Link] 4 Enter"},
      {"snap 1 taken at the head of Qlist 1 and recalled to wait for GO while cue 3's loop went on into Qlist 2, "
       "then CUT ALL OFF: the crossfader's stop ended on the head with its cue list still on Qlist 2, and the walked "
       "console's GO took Qlist 1 as a new one and put chase 1 on playback 12 (\"12. C1\" at home), where a started "
       "console's GO played cue 1 and left playback 12 empty",
       "Snap | Shift Store | Go ~4000 Go ~4000 Go ~4000 ~3000 | Snap Snap 1 Enter ~3000 | [Cut All Off]"},
      {"a cue 1 (spot 2 at full) moved to cue 15 with the move screen's U-key while the crossfader faded into cue 3: "
       "the walked console's next cue stayed Qlist 2's cue 1, worked out before cue 15 was made, where a restart went "
       "on to cue 15: the first GO lit channel 4 on the walked console and spot 2 on a started one",
       "Show 1 Delete [O.K.] | Shift Mode | Go | {1.} ~300 | Go | Show 1 Delete [O.K.] | ML 2 Full | "
       "Store Effect 2 Enter | Show 1 Shift Copy At 1 Enter ~300 | U15"},
      {"Qlist 3 made by an UPDATE with its one cue 4 and played, then cue 2, which it does not hold, chosen on the "
       "cue screen (RECORD NOT FOUND): the next cue became cue 4 itself, and the walked console's GO played cue 4 "
       "again, where a restart's went to the head of Qlist 3 and lit nothing",
       "Snap 1 Enter | Show 4 Copy At 5 Enter | Chan 1 2 Full Update 1 Thru 3 Enter Enter Enter | Go ~4000 | "
       "Show 2 Time 5 Enter"},
      {"SNAP SNAP of snap 2 (the head of Qlist 1 on the crossfader), then VIEW SOLO, whose freeze stopped the "
       "playbacks: the crossfader's stop ended on the head, which stayed its next cue, and the walked console's "
       "first GO gave the head again and lit nothing, where a started console's played cue 1",
       "Snap | Store Show 1 Enter | Copy Show 4 At 5 Enter | Group 1 Enter At 8 6 Update Enter Enter | "
       "Chase 2 Shift Chase 3 Delete [O.K.] | Snap Snap 2 Enter | Chan 4 Full Store Effect 1 Enter | "
       "Shift [View Solo]"},
      {"SNAP SNAP of snap 2 in solo mode, then cue 3 played from the cue screen: its follow into cue 4 gave "
       "playback 3 the chase cue 4 keeps, whose solo stopped the crossfader, and the stop ended on snap 2's head "
       "of Qlist 1 while the cue list went on from cue 4: the walked console's GO played Qlist 2's cue 1, a "
       "started console's Qlist 1's cue 1",
       "Edit Show 4 Shift [pb 1-10] 3 Chase 2 Shift Chase 2 Store | Shift [O.K.] | "
       "ML 4 Beam W3+3 Update Enter Enter | Snap | Snap 2 Enter | Show 3 [Loop] 1 W1+2 [O.K.] | Solo | "
       "Delete Show 3 Enter [O.K.]"},
      {"SNAP SNAP of snap 2 (the head of Qlist 1 on the crossfader), then GO into Qlist 2 and VIEW SOLO: the "
       "freeze's stop ended on the head of Qlist 1 while the crossfader's Qlist stayed Qlist 2, and its first GO, "
       "into Qlist 1's cue 1, gave playback 12 the chase Qlist 1 keeps, where a started console, on Qlist 1 "
       "already, left playback 12 empty",
       "Snap | Store Show 1 Enter | Copy Show 4 At 5 Enter | Group 1 Enter At 8 6 Update Enter Enter | "
       "Chase 2 Shift Chase 3 Delete [O.K.] | Snap Snap 2 Enter | Chan 5 Full Update 1 Thru 2 Enter Enter Enter | "
       "Go ~4000 Go ~4000 Go ~4000 | Chan 4 Full Store Effect 1 Enter ~300 | Shift [View Solo]"},
      {"SNAP SNAP recalled the head of Qlist 3 onto the crossfader while cue 1 faded out under the step screen's "
       "freeze: once the fade ended the crossfader waited on the head with the head as its next cue and cue 1 as "
       "its goto, and its first GO took the head, where a started console stood at the head and its first GO "
       "played cue 1",
       "[All Off] | Edit Show 2 Shift [pb 1-10] 1 Show 1 Store | Show 3 Time 1 Enter | Go | "
       "ML 4 Full Store Chase 2 Shift Chase 1 Enter ~3000 | Chan 1 0 Full Update 2 Thru 4 Enter Enter Enter | "
       "Snap Snap 1 Enter"},
      {"snap 1 recalled to wait for GO, then VIEW SOLO froze the playbacks: the crossfader's stop ended on the "
       "snap's head of Qlist 1, which stayed its next cue, and the first GO played nothing",
       "[Update Snap] | Snap Snap 1 Enter ~3000 | Chan 8 At 1 3 Store Effect 1 Enter | Shift [View Solo]"},
      {"cue 4, which Qlist 3 does not hold, chosen on the cue screen while the crossfade into its only cue 1 ran: "
       "RECORD NOT FOUND, and the go-to cue cleared before it made cue 1 itself the next cue, so the walked "
       "console's GO played cue 1 again, where a restart's went to the head of Qlist 3",
       "[All Off] | Show 1 Shift Copy At 2 Enter | Chan 4 Thru 8 Color W1+3 Shift Show 2 [Insert] 4 Store | Go | "
       "Snap 3 Copy At 1 Enter | 8 ~300 | Chan 6 Thru 7 Full Store Show 4 Enter"},
      {"snap 1 holding cue 1 recalled to wait for GO while the crossfader stood at the head of Qlist 1, VIEW SOLO "
       "faded it out onto cue 1, and a cue inserted while that fade ran worked the next cue out from the head it "
       "left: cue 1 again, which the walked console's first GO played, where a restart's played cue 2",
       "Go ~3000 | [Update Snap] ~300 | Back ~300 | Snap Snap 1 Enter ~3000 | Chan 8 At 1 3 Store Effect 1 Enter | "
       "Shift [View Solo] | Chan 9 Full Shift Show 3 [Insert] 3 Store"},
      {"snap 2, updated with the crossfader on cue 2, recalled to wait for GO while CUT ALL OFF faded the "
       "playbacks out: the stop ended on cue 2 with the head of Qlist 1 as its next cue, and the walked console's "
       "first GO lit nothing, where a restarted one's played cue 3",
       "Go ~300 Go ~4000 | Edit Show 4 Shift [pb 1-10] 2 Snap 2 Store | [Cut All Off] | Snap Snap 2 Enter"},
      {"the same with Qlist 4 stored and on the crossfader first: the stop ended on Qlist 1's cue 2 with Qlist 4 "
       "still the crossfader's and cue 2 its next cue, and the walked console's first GO took Qlist 1 as a new "
       "one, giving playback 12 the chase its head keeps, where a restarted console left playback 12 empty",
       "Go ~300 Go ~4000 | Edit Show 4 Shift [pb 1-10] 2 Snap 2 Store | "
       "Group 2 Enter Full Store Shift Show 4 Enter | [Cut All Off] | Snap Snap 2 Enter"},
      {"the crossfader's pair moved off its end, SHIFT + PAUSE held it and snap 2 was recalled to wait for GO: the "
       "pair slid on to its end before the restart took the snap's head with the crossfader still held, the head's "
       "assignment holding nothing; the walked console's first GO only let the hold go, where a restart's played cue 1",
       "F21=63 F22=63 | Shift Pause | Snap Snap 2 Enter"},
      {"UPDATE with chase 2 on the command line stored its step and loaded chase 2 on the crossfader, whose cue "
       "list kept Qlist 1: the walked console's GO went on in Qlist 1 (cue 1 here, END OF QLIST in the walk "
       "that found it) and the cue screen opened on Qlist 1, where a restart, the crossfader playing chase 2 "
       "without a Qlist, gave the chase its GO",
       "Chase 2 Delete | PB17 | Chan 1 5 Extra 2 6 Enter [O.K.] | Chan 5 Full Update Enter Enter"},
  };
  const std::unique_ptr<flow::World> show = WalkShowFolders();
  ASSERT_TRUE(show != nullptr);
  for (const FoundLine& line : lines) {
    SCOPED_TRACE(line.found);
    Report(*show, WalkLine(*show, StepsOf(line.keys)), line.found);
  }
}

// The walks of the test command, in sets that run side by side; each set
// builds the show once and walks its seeds from it.
struct WalkSet {
  const char* name;
  int steps;
  std::vector<std::uint64_t> seeds;
};

void PrintTo(const WalkSet& set, std::ostream* out) { *out << "set " << set.name; }

class GeneratedWalk : public ::testing::TestWithParam<WalkSet> {};

TEST_P(GeneratedWalk, WhatTheWalksLeaveARestartBringsBack) {
  // A key line or seeds of the environment are walked once, by the first set.
  if ((Environment("KELVO_TEST_WALK_KEYS") || Environment("KELVO_TEST_WALK_SEEDS")) &&
      std::string(GetParam().name) != "A")
    GTEST_SKIP() << "the first set walks the key line or seeds given";
  RunWalks(GetParam().seeds, GetParam().steps);
}

INSTANTIATE_TEST_SUITE_P(Seeds, GeneratedWalk,
                         ::testing::Values(WalkSet{"A", 40, {1007, 1021, 1041, 1055}},
                                           WalkSet{"B", 40, {1060, 1062, 1079, 1088}},
                                           WalkSet{"C", 40, {1111, 1131, 1158, 1164}},
                                           WalkSet{"D", 40, {1187, 1197, 1236, 1299, 1392}}),
                         [](const ::testing::TestParamInfo<WalkSet>& info) { return std::string(info.param.name); });

}  // namespace
