// The keys of setup's I/O screens: the console link's roles, the network
// DMX port numbers and the choice of network DMX or Art-Net, the SMPTE
// clock, the MIDI unit's channel and offset and the sound-to-light band.
// One row a key, pressed in-process on the moving-light rig and read where
// a user sees it: the screen that follows, the settings panels on the LCD,
// and the settings the show saves with itself. The in-process console sends
// nothing over the network (its output tick is stopped); the row that puts
// Art-Net on the wire runs on a console of its own, sending to 127.0.0.1 at a
// port the test picks.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "console/console_system.h"
#include "show_data/show_header.h"
#include "tests/e2e/flow_console.h"
#include "tests/e2e/key_table.h"
#include "tests/e2e/rig_console.h"
#include "tests/e2e/rig_states.h"

namespace {

using Console = flow::RigConsole;
using Row = flow::KeyRow<Console>;
using kelvo::ShowHeader;
namespace flag = kelvo::SystemFlag;

const std::string kIo = "Setup [System Options] [I/O]";

template <class Read>
auto Setting(Console& c, Read read) {
  CConsoleSystem& system = c.System();
  kelvo::ConsoleLock lock(system.Core().Mutex);
  return read(static_cast<const ShowHeader&>(system.Header()));
}
std::uint32_t Flags(Console& c) {
  return Setting(c, [](const ShowHeader& h) { return h.SystemFlags.load(); });
}
// The link and output bits the rows change, and nothing else of them.
constexpr std::uint32_t kIoBits = flag::RemoteEna | flag::MasterEna | flag::SlaveEna | flag::Net | flag::ArtNet;
std::function<bool(Console&)> IoBits(std::uint32_t on) {
  return [on](Console& c) { return (Flags(c) & kIoBits) == on; };
}
// Slave mode on, taking its commands from the panel, and no other role.
bool SlaveFromPanel(Console& c) {
  return IoBits(flag::SlaveEna)(c) && (Flags(c) & flag::CommandFromPanel) != 0;
}

// The console's network ends on 127.0.0.1 at ports picked here while the
// table runs (the settings read the environment first): a link role or an
// output switched on sends nowhere else.
class LocalNetwork {
 public:
  LocalNetwork() {
    Set("KELVO_NET_TARGET", "127.0.0.1");
    Set("KELVO_NET_BIND", "127.0.0.1");
    for (const char* key : {"KELVO_ARTNET_PORT", "KELVO_LINK_PORT", "KELVO_LINK_PEER_PORT", "KELVO_LINK_CLIENT_PORT"})
      Set(key, std::to_string(FreeUdpPort()));
  }
  ~LocalNetwork() {
    for (const auto& [key, old] : saved_) {
      if (old) setenv(key.c_str(), old->c_str(), 1);
      else unsetenv(key.c_str());
    }
  }
  LocalNetwork(const LocalNetwork&) = delete;
  LocalNetwork& operator=(const LocalNetwork&) = delete;

 private:
  void Set(const std::string& key, const std::string& value) {
    const char* old = std::getenv(key.c_str());
    saved_.emplace_back(key, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(key.c_str(), value.c_str(), 1);
  }
  static std::uint16_t FreeUdpPort() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof a;
    std::uint16_t port = 0;
    if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &size) == 0)
      port = ntohs(a.sin_port);
    if (fd >= 0) ::close(fd);
    EXPECT_NE(port, 0) << "no free UDP port on 127.0.0.1";
    return port;
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

std::function<bool(Console&)> On(screen::Id id) {
  return [id](Console& c) { return c.WaitFor([&] { return c.ScreenId() == id; }); };
}
std::function<void(Console&)> At(std::string keys) {
  return [keys](Console& c) { flow::Drive(c, keys); };
}
// The settings panel shows `text` (blanks of its tab stops taken out).
std::function<bool(Console&)> Panel(std::string text) {
  return [text](Console& c) {
    return c.WaitFor([&] {
      std::string shown;
      for (char ch : c.MainArea())
        if (ch != ' ') shown += ch;
      return shown.find(text) != std::string::npos;
    });
  };
}

// Between rows: out of setup, and the I/O settings the rows change put back
// from the I/O screen's own keys where they differ from a new show's.
void BetweenRows(Console& c) {
  flow::OutOfSetup(c);
  const std::uint32_t bits = Flags(c) & kIoBits;
  const bool ports = Setting(c, [](const ShowHeader& h) {
    return h.VC[0] == 1 && h.VC[1] == 2 && h.VC[2] == 3 && h.VC[3] == 4;
  });
  if (bits == 0 && ports) return;
  flow::Drive(c, kIo);
  if (bits & flag::SlaveEna) flow::Drive(c, "[Slave]");
  if (Flags(c) & flag::RemoteEna) flow::Drive(c, "[Remote Control]");
  if (Flags(c) & flag::MasterEna) flow::Drive(c, "[Master]");
  flow::Drive(c, "[Ethernet]");
  if (Flags(c) & flag::Net) flow::Drive(c, "[Enable VC]");
  if (Flags(c) & flag::ArtNet) flow::Drive(c, "[Enable Art-Net]");
  flow::Drive(c, "1 Thru 2 Thru 3 Thru 4 Thru [O.K.]");
  flow::OutOfSetup(c);
  EXPECT_EQ(Flags(c) & kIoBits, 0u) << c.Describe();
}

// On a console of its own, sending to 127.0.0.1 at the port its receiver
// picked: Art-Net switched on and the first port numbered 2 on the Ethernet
// screen, O.K., then channel 1 at full arrives as the first address of
// universe 2 (DMX 513 as the receiver counts) and not of universe 1.
bool OnTheWireAsUniverseTwo() {
  flow::FlowConsole wire;
  if (!wire.Started()) return false;
  wire.Fader(20, 255);
  wire.Keys("Setup");
  for (const char* key : {"System Options", "I/O", "Ethernet", "Enable Art-Net"})
    if (!wire.SoftKey(key)) return false;
  wire.Keys("2");
  if (!wire.SoftKey("O.K.")) return false;
  wire.Keys("Setup Chan 1 Full");
  const bool second = wire.WaitForLevel(513, 255);
  const std::optional<int> first = wire.Level(1);
  if (!second) ADD_FAILURE() << wire.Describe();
  return second && (!first || *first == 0) && wire.Quit() == 0;
}

TEST(IoLinkNetworkSmpteMidiKeysTable, EveryKeyActsAsItsRowSays) {
  Row rows[] = {
      // --- the I/O screen (141) -------------------------------------------------------
      {"Remote Control switches remote control on", At(kIo), "[Remote Control]", IoBits(flag::RemoteEna)},
      {"Remote Control clears master mode", At(kIo + " [Master]"), "[Remote Control]", IoBits(flag::RemoteEna)},
      {"Master switches master mode on", At(kIo), "[Master]", IoBits(flag::MasterEna)},
      {"Master again switches it off", At(kIo + " [Master]"), "[Master]", IoBits(0)},
      {"Master does nothing while remote control is on", At(kIo + " [Remote Control]"), "[Master]",
       IoBits(flag::RemoteEna)},
      {"Master does nothing while slave mode is on", At(kIo + " [Slave]"), "[Master]",
       SlaveFromPanel},
      {"Slave switches slave mode on, takes commands from the panel and clears remote control",
       At(kIo + " [Remote Control]"), "[Slave]", SlaveFromPanel},
      {"Slave while master mode is on switches to slave", At(kIo + " [Master]"), "[Slave]", SlaveFromPanel},
      {"Ethernet opens the network settings with the port numbers", At(kIo), "[Ethernet]",
       [](Console& c) { return On(screen::kEthernet)(c) && Panel("VCPort1:1")(c) && Panel("VCPort4:4")(c); }},
      {"MIDI opens the MIDI settings", At(kIo), "[MIDI]",
       [](Console& c) { return On(screen::kMidi)(c) && Panel("Channel:1")(c); }},
      {"SMPTE opens the SMPTE settings", At(kIo), "[SMPTE]",
       [](Console& c) { return On(screen::kSmpte)(c) && Panel("SMPTEFrames:30")(c); }},
      {"Sound to Light opens the sound-to-light band", At(kIo), "[Sound to Light]",
       [](Console& c) { return On(screen::kSoundToLight)(c) && Panel("F:50")(c); }},
      {"Upload Files opens the upload screens", At(kIo), "[Upload Files]", On(screen::kUploadShows)},
      {"SYS RATE on the I/O screen answers ILLEGAL KEY", At(kIo), "SysRate",
       [](Console& c) { return c.WaitForText("ILLEGAL KEY") && !(Flags(c) & flag::ConsoleRate); }},
      {"Back goes to the options menu", At(kIo), "[Back <<]", On(screen::kSystemOptions)},
      {"options 14 (sound to light without setup) and 41", nullptr, "", nullptr,
       "no soft key or panel key sends these option numbers"},
      {"the desktop-sync link toggle (115)", nullptr, "", nullptr,
       "no key sends its function code; it starts a program of the PC"},

      // --- Ethernet (148) -------------------------------------------------------------------
      {"the X1 wheel adds one a detent after its first, at once in the settings", At(kIo + " [Ethernet]"), "W1+3",
       [](Console& c) {
         return Panel("VCPort1:3")(c) && Setting(c, [](const ShowHeader& h) { return h.VC[0] == 3; });
       }},
      {"the X10 wheel adds ten a detent", At(kIo + " [Ethernet]"), "W2+3", Panel("VCPort1:21")},
      {"the X10 wheel down from 5 stops at 1", At(kIo + " [Ethernet] 5"), "W2-4", Panel("VCPort1:1")},
      {"the X1 wheel up from 255 stays at 255", At(kIo + " [Ethernet] 2 5 5"), "W1+3", Panel("VCPort1:255")},
      {"the keypad types the port number", At(kIo + " [Ethernet]"), "7",
       [](Console& c) {
         return Panel("VCPort1:7")(c) && Setting(c, [](const ShowHeader& h) { return h.VC[0] == 7; });
       }},
      {"a number above 255 starts the entry again with its last digit", At(kIo + " [Ethernet]"), "3 0 7",
       Panel("VCPort1:7")},
      {"THRU goes on to the next port", At(kIo + " [Ethernet]"), "9 Thru 8", Panel("VCPort2:8")},
      {"Next goes on to the next port", At(kIo + " [Ethernet]"), "[Next] 6", Panel("VCPort2:6")},
      {"Next four times comes back to the first port", At(kIo + " [Ethernet]"), "[Next] [Next] [Next] [Next] 6",
       Panel("VCPort1:6")},
      {"Enable VC switches network DMX on", At(kIo + " [Ethernet]"), "[Enable VC]", IoBits(flag::Net)},
      {"Enable Art-Net switches Art-Net on", At(kIo + " [Ethernet]"), "[Enable Art-Net]", IoBits(flag::ArtNet)},
      {"Enable Art-Net does nothing while network DMX is on", At(kIo + " [Ethernet] [Enable VC]"), "[Enable Art-Net]",
       IoBits(flag::Net)},
      {"Enable VC does nothing while Art-Net is on", At(kIo + " [Ethernet] [Enable Art-Net]"), "[Enable VC]",
       IoBits(flag::ArtNet)},
      {"O.K. keeps the port numbers and goes back to the I/O screen", At(kIo + " [Ethernet] 9"), "[O.K.]",
       [](Console& c) {
         return On(screen::kIo)(c) && Setting(c, [](const ShowHeader& h) { return h.VC[0] == 9; });
       }},
      {"Back goes back to the I/O screen", At(kIo + " [Ethernet]"), "[Back <<]", On(screen::kIo)},
      {"Enable Art-Net and O.K. put the first port on the wire as universe 2 for its port number 2", nullptr, "",
       [](Console&) { return OnTheWireAsUniverseTwo(); }},

      // --- SMPTE (153) -------------------------------------------------------------------------
      {"the Frames wheel stops at 50", At(kIo + " [SMPTE]"), "W3+30",
       [](Console& c) {
         const bool top = Panel("SMPTEFrames:50")(c);
         flow::Drive(c, "W3-20");
         return top && Panel("SMPTEFrames:30")(c);
       }},
      {"the Frames wheel adds a frame a detent after its first", At(kIo + " [SMPTE]"), "W3+3", Panel("SMPTEFrames:32")},
      {"Enable switches the SMPTE clock on", At(kIo + " [SMPTE]"), "[Enable]",
       [](Console& c) {
         const bool on = (Flags(c) & flag::Smpte) != 0;
         flow::Drive(c, "[Enable]");
         return on && !(Flags(c) & flag::Smpte);
       }},
      {"Start Clock, Stop Clock, Restart Clock and Teach SMPTE run the internal clock", nullptr, "", nullptr,
       "the clock's running state and time show on no screen of the console"},

      // --- MIDI (155) --------------------------------------------------------------------------
      {"the Chan wheel turns the channel", At(kIo + " [MIDI]"), "W1+3",
       [](Console& c) {
         return Panel("Channel:3")(c) && Setting(c, [](const ShowHeader& h) { return h.Midi_Chan == 3; });
       }},
      {"the Chan wheel stops at 16 and at 1", At(kIo + " [MIDI]"), "W1+20",
       [](Console& c) {
         const bool top = Panel("Channel:16")(c);
         flow::Drive(c, "W1-20");
         return top && Panel("Channel:1")(c);
       }},
      {"the Offset wheel turns the offset", At(kIo + " [MIDI]"), "W2-3", Panel("Offset:34")},
      {"Load Defaults puts channel 1 and offset 36 back", At(kIo + " [MIDI] W1+5 W2+5"), "[Load Defaults]",
       [](Console& c) { return Panel("Channel:1")(c) && Panel("Offset:36")(c); }},
      {"Enable Midi switches MIDI on, and again off", At(kIo + " [MIDI]"), "[Enable Midi]",
       [](Console& c) {
         const bool on = Setting(c, [](const ShowHeader& h) { return h.Midi_Enable != 0; });
         flow::Drive(c, "[Enable Midi]");
         return on && Setting(c, [](const ShowHeader& h) { return h.Midi_Enable == 0; });
       }},
      {"Back goes back to the I/O screen", At(kIo + " [MIDI]"), "[Back <<]", On(screen::kIo)},

      // --- sound to light (147) ----------------------------------------------------------------
      // The band stays in the engine between rows: each row starts where the
      // one before left it (F 50, Q 100, T 1 at the start).
      {"the T wheel turns the threshold; the quality it gives is held to twice F", At(kIo + " [Sound to Light]"),
       "W3+3", [](Console& c) { return Panel("T:3")(c) && Panel("Q:100")(c); }},
      {"the F wheel turns the frequency by 10", At(kIo + " [Sound to Light]"), "W1+3", Panel("F:70")},
      {"the F wheel stops at 50", At(kIo + " [Sound to Light]"), "W1-3", Panel("F:50")},
      {"the Q wheel turns the quality by 10", At(kIo + " [Sound to Light] W1+16"), "W2+3",
       [](Console& c) { return Panel("F:200")(c) && Panel("Q:120")(c); }},
      {"O.K. leaves, out of setup's own flag: the next SETUP opens the setup menu",
       At(kIo + " [Sound to Light]"), "[O.K.] Setup", On(screen::kSetup)},
      {"Enable switches the sound-to-light analyser", nullptr, "", nullptr,
       "needs the sound-to-light unit on the serial port"},
  };
  LocalNetwork local;
  Console console;
  ASSERT_FALSE(HasFatalFailure());
  console.Fader(20, 255);
  flow::RunKeyTable(console, rows, BetweenRows);
}

}  // namespace
