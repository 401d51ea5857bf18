/*
 * Runs the headless console program as a child process in a private temporary folder tree and
 * drives it through the panel's own core over the panel link, while a background thread collects
 * the Art-Net frames it sends to 127.0.0.1. World makes the folders and the child's environment.
 * ConsoleProcess forks and execs the program and waits for its window's socket. FlowConsole owns
 * all of these plus the link queue, port and panel core, and every wait pumps the queue and sends
 * fader ticks until a condition holds. ticks_ counts the console's cue-display messages and is the
 * clock that Start, Hold and Settle measure against, while the free functions below are shared key
 * sequences that fail the calling test through gtest assertions.
 */
#include "tests/e2e/flow_console.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "panel/panel_startup.h"
#include "platform/clock.h"
#include "platform/link/panel_link.h"
#include "platform/settings.h"
#include "renderer/screen_painter.h"
#include "show_data/csv_column_table.h"
#include "show_data/device_library.h"
#include "show_data/rig_csv_formats.h"
#include "platform/tests/mode_rights.h"

extern char** environ;

namespace flow {

namespace fs = std::filesystem;
using namespace kelvo::link;

namespace {

// The program's folder: KELVO_BIN_DIR, else the build's own bin/.
fs::path ProgramDir() {
  // getenv answers non-null for a variable set to an empty value too, so any setting of it, even
  // empty, wins over the default.
  if (const char* bin = std::getenv("KELVO_BIN_DIR")) return bin;
  return KELVO_BIN_DIR_DEFAULT;
}

}  // namespace

// --- World ------------------------------------------------------------------

World::World() {
  char tmpl[] = "/tmp/kelvo-flow-XXXXXX";
  // mkdtemp rewrites the trailing XXXXXX in place, so the template must be a writable array; on
  // failure base_ stays empty and the destructor removes nothing.
  const char* made = mkdtemp(tmpl);
  base_ = made ? made : "";
  for (const fs::path& p : {Root(), Config(), Data(), Runtime(), LinkDir()}) {
    fs::create_directories(p);
    // The default replace option sets the mode to exactly owner read, write and execute, whatever
    // create_directories gave.
    fs::permissions(p, fs::perms::owner_all);
  }
  // These land in Config()/kelvo/kelvo.conf, the file the child finds through the XDG_CONFIG_HOME
  // that Environment points at Config().
  Set("KELVO_ROOT", Root().string() + "/");
  Set("KELVO_SERIAL_PANEL", "none");
  Set("KELVO_SERIAL_UNIT", "none");
}

bool World::Set(const std::string& key, const std::string& value) const {
  // Each call opens the settings file anew and answers what Settings::Set answers.
  return kelvo::Settings(Config() / "kelvo" / "kelvo.conf").Set(key, value);
}

std::vector<std::string> World::Environment() const {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    // rfind(prefix, 0) tests for a prefix only: "XDG_RUNTIME_DIR=..." is dropped, "PATH=..." is
    // kept.
    if (v.rfind("KELVO_", 0) != 0 && v.rfind("XDG_", 0) != 0 && v.rfind("QT_QPA_", 0) != 0)
      env.push_back(v);
  }
  // Appended after the filter, so each of these four occurs exactly once.
  env.push_back("XDG_CONFIG_HOME=" + Config().string());
  env.push_back("XDG_DATA_HOME=" + Data().string());
  env.push_back("XDG_RUNTIME_DIR=" + Runtime().string());
  env.push_back("QT_QPA_PLATFORM=offscreen");
  return env;
}

World::~World() {
  // The error_code overload keeps a failing removal from throwing out of the destructor.
  std::error_code ignored;
  if (!base_.empty()) fs::remove_all(base_, ignored);
}

// --- ArtNetReceiver -----------------------------------------------------------

ArtNetReceiver::ArtNetReceiver() {
  socket_.Open(0, "127.0.0.1");
  // The thread starts only after the socket is open, so Port() is already valid for FlowConsole's
  // settings.
  thread_ = std::thread([this] { Receive(); });
}

ArtNetReceiver::~ArtNetReceiver() {
  // Close must come first: Receive loops on timeouts and ends only on Closed or Error, so a join
  // before it would never return.
  socket_.Close();
  thread_.join();
}

void ArtNetReceiver::Receive() {
  std::vector<std::uint8_t> packet;
  for (;;) {
    const kelvo::UdpReceive r = socket_.Receive(packet, nullptr, 200);
    if (r == kelvo::UdpReceive::Closed || r == kelvo::UdpReceive::Error) return;
    // Timeouts and other non-Ok results just go round again.
    if (r != kelvo::UdpReceive::Ok) continue;
    // ArtDmx: "Art-Net\0", opcode 0x5000, universe at 14, length at 16, data from 18.
    if (packet.size() < 18 || std::string_view(reinterpret_cast<const char*>(packet.data()), 8) !=
                                  std::string_view("Art-Net\0", 8))
      continue;
    // Opcode and universe are little-endian (low byte first), the length big-endian: bytes
    // 0x02,0x00 at 16 give 512.
    if ((packet[8] | packet[9] << 8) != 0x5000) continue;
    const std::size_t universe = packet[14] | packet[15] << 8;
    // The length is clamped to the bytes present: a 100-byte packet claiming 512 keeps 82.
    const std::size_t length = std::min<std::size_t>(packet[16] << 8 | packet[17], packet.size() - 18);
    std::lock_guard lock(m_);
    // Universes not yet seen stay empty vectors, so Level answers none for them.
    if (universe >= universes_.size()) universes_.resize(universe + 1);
    // The whole universe is replaced, so a shorter frame also shortens what Level can answer.
    universes_[universe].assign(packet.begin() + 18, packet.begin() + 18 + static_cast<long>(length));
    ++frames_;
  }
}

std::optional<int> ArtNetReceiver::Level(int address) const {
  if (address < 1) return std::nullopt;
  // Addresses are 1-based, 512 per universe: 513 gives universe 1, slot 0; 512 gives universe 0,
  // slot 511.
  const std::size_t universe = static_cast<std::size_t>(address - 1) / 512;
  const std::size_t slot = static_cast<std::size_t>(address - 1) % 512;
  std::lock_guard lock(m_);
  if (universe >= universes_.size() || slot >= universes_[universe].size()) return std::nullopt;
  return universes_[universe][slot];
}

int ArtNetReceiver::Frames() const {
  std::lock_guard lock(m_);
  return frames_;
}

// --- ConsoleProcess ----------------------------------------------------------

ConsoleProcess::~ConsoleProcess() { Kill(); }

bool ConsoleProcess::Start(const World& world, const fs::path& errorLog, bool modeRightsOnly) {
  const std::string program = (ProgramDir() / "KelvoVGA").string();
  std::vector<std::string> env = world.Environment();
  std::vector<char*> envp;
  // envp points into env's strings, which live until this function returns; the child uses them
  // before execve.
  for (auto& v : env) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::string arg0 = program, arg1 = "--headless";
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  // The console goes down with the test program, also when that crashes.
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // If the parent died between fork and prctl, the child is already reparented and would never
    // get the signal, so it leaves.
    if (getppid() != parent) _exit(127);
    if (!errorLog.empty()) {
      // The descriptor is close-on-exec, but the dup2 copy is not, so stderr survives execve;
      // O_TRUNC means each Start overwrites the previous log.
      const int fd = open(errorLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
      if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) _exit(127);
    }
    // Runs in the child only, just before execve.
    if (modeRightsOnly) kelvo::test::DropModeOverridesBeforeExec();
    execve(program.c_str(), argv, envp.data());
    // Reached only when execve fails; WaitForExit then reports 127.
    _exit(127);
  }
  if (pid_ < 0) return false;
  // A start under the sanitizers on a busy machine takes longer than the
  // panel's own search waits: the window's socket is awaited here.
  const fs::path socket = world.LinkDir() / "System.System.sock";
  // The watch wakes the loop when entries appear in LinkDir; the 100 ms poll still rechecks
  // exists() and Running() if no event comes.
  const int watch = inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
  inotify_add_watch(watch, world.LinkDir().c_str(), IN_CREATE | IN_MOVED_TO);
  const auto deadline = std::chrono::steady_clock::now() + 2 * kDeadline;
  while (!fs::exists(socket) && Running() && std::chrono::steady_clock::now() < deadline) {
    pollfd p{watch, POLLIN, 0};
    poll(&p, 1, 100);
    char events[4096];
    // Only the socket's existence matters, so queued events are drained without being read; the
    // non-blocking descriptor makes read stop when empty.
    while (read(watch, events, sizeof events) > 0) {
    }
  }
  close(watch);
  // Answers whether the child still runs, not whether the socket appeared in time.
  return Running();
}

bool ConsoleProcess::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  // A reaped child's status is kept and pid_ cleared, so later calls answer false and Kill does
  // nothing.
  if (waitpid(pid_, &status, WNOHANG) == pid_) {
    status_ = status;
    pid_ = -1;
    return false;
  }
  return true;
}

int ConsoleProcess::WaitForExit(std::chrono::milliseconds limit) {
  if (pid_ > 0) {
    // A pidfd becomes readable when the process ends, so poll waits at most `limit` but returns at
    // once on exit; if pidfd_open fails, only the check below decides.
    const int fd = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    if (fd >= 0) {
      pollfd p{fd, POLLIN, 0};
      poll(&p, 1, static_cast<int>(limit.count()));
      close(fd);
    }
  }
  if (Running()) return -1;
  // A child killed by SIGKILL (9) gives 137.
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
}

void ConsoleProcess::Kill() {
  if (pid_ <= 0) return;
  kill(pid_, SIGKILL);
  // The blocking waitpid reaps the child so no zombie stays and status_ records the kill.
  waitpid(pid_, &status_, 0);
  pid_ = -1;
}

// --- FlowConsole: the program ---------------------------------------------------

// Starts KelvoVGA in the world and finds its window, for the panel's own
// search-or-start.
class FlowConsole::Launcher final : public kelvo::panel::ConsoleLauncher {
 public:
  explicit Launcher(FlowConsole& c) : c_(c) {}
  std::unique_ptr<LinkConnection> Find() override {
    // Messages from the found window arrive on queue_ and go to Handle when Pump runs the queue.
    return FindWindow(c_.world_.LinkDir().string(), kSystemWindowClass, kSystemWindowCaption,
                      &c_.queue_, [c = &c_](const LinkMessage& m) { return c->Handle(m); },
                      LinkTimeouts::PanelToConsole());
  }
  // Uses the log path and mode choice given at construction, on each start or restart.
  bool Start() override { return c_.process_.Start(c_.world_, c_.errorLog_, c_.modeRightsOnly_); }

 private:
  FlowConsole& c_;
};

std::int64_t FlowConsole::Handle(const LinkMessage& m) {
  // Every message still goes to the core; the cue-display message to the LCD only also counts as a
  // tick.
  if (m.target == window_id::PanelLcd && m.message == panel_msg::CueDisplays) ++ticks_;
  return core_->HandleConsoleMessage(m);
}

FlowConsole::FlowConsole() : FlowConsole(std::vector<std::pair<std::string, std::string>>{}) {}

FlowConsole::FlowConsole(const std::vector<std::pair<std::string, std::string>>& settings, bool keepErrorOutput,
                         bool modeRightsOnly)
    : click_(std::make_unique<SilentClick>()), modeRightsOnly_(modeRightsOnly) {
  // world_ and artNet_ are members built before this body, so the folders exist and the Art-Net
  // port is known before the settings are written and the console starts.
  if (keepErrorOutput) errorLog_ = world_.Base() / "KelvoVGA.stderr";
  world_.Set("KELVO_NET_TARGET", "127.0.0.1");
  world_.Set("KELVO_ARTNET_PORT", std::to_string(artNet_.Port()));
  for (const auto& [key, value] : settings) world_.Set(key, value);
  Start();
}

FlowConsole::~FlowConsole() {
  Kill();
  // After Kill, so the log holds everything the console wrote.
  if (!errorLog_.empty()) std::cerr << ErrorOutput();
}

std::string FlowConsole::ErrorOutput() const {
  std::ifstream log(errorLog_);
  return std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
}

bool FlowConsole::Start() {
  // Pump sends no fader ticks while attached_ is false, which keeps the new core quiet until it is
  // attached.
  attached_ = false;
  port_.Detach();
  // A new panel: its faders come from the fader file the last one left.
  core_ = std::make_unique<kelvo::panel::PanelCore>(port_, *click_, world_.Base(), world_.Config() / "kelvo");
  core_->LoadFaders();
  Launcher launcher(*this);
  auto connection = kelvo::panel::FindOrStartConsole(launcher, kelvo::DefaultClock());
  if (!connection) return false;
  port_.Attach(std::move(connection));
  kelvo::panel::AttachConsole(port_.System());
  // The tick count is taken after attach, so Started() needs a screen and at least one tick from
  // this console, not an earlier one.
  const int ticks = ticks_;
  attached_ = WaitFor([&] { return core_->HasScreen() && ticks_ > ticks; });
  return attached_;
}

int FlowConsole::Quit() {
  // The port is detached only after the close request has gone out.
  core_->CloseRequested(true);
  port_.Detach();
  attached_ = false;
  return process_.WaitForExit(2 * kDeadline);
}

// Start runs only if Quit reported exit code 0; a quit that timed out (-1) or failed makes Restart
// answer false without starting.
bool FlowConsole::Restart() { return Quit() == 0 && Start(); }

void FlowConsole::Kill() {
  port_.Detach();
  attached_ = false;
  // The killed console leaves its socket behind, as a crash does.
  process_.Kill();
}

// --- FlowConsole: the panel's controls ----------------------------------------------

void FlowConsole::Hold(const std::function<void()>& press, const std::function<void()>& release) {
  // As a finger holds it: until the console has shown what the press did,
  // or for three of its ticks.
  const std::vector<std::uint8_t> before = core_->Screen().pixels;
  press();
  const int ticks = ticks_;
  WaitFor([&] { return core_->Screen().pixels != before || ticks_ >= ticks + 3; });
  release();
}

// --- FlowConsole: output and waiting ---------------------------------------------------

int FlowConsole::Lamp(std::uint16_t code) const { return core_->Lamps().Entry(code).state; }

std::string FlowConsole::Describe() const {
  // core_ is checked before use, so Describe also works when no core was made.
  std::string out = core_ && core_->HasScreen() ? Screen().Describe() : "no screen\n";
  out += "lamps lit:";
  for (const PanelKeyInfo& k : PanelKeyTable())
    if (core_ && Lamp(k.code) != 0) {
      out += ' ';
      out += k.control;
    }
  out += "\nArt-Net frames: " + std::to_string(artNet_.Frames()) + ", levels 1..12:";
  for (int a = 1; a <= 12; ++a) {
    const auto l = Level(a);
    out += ' ';
    // "-" marks an address whose universe has sent no frame yet.
    out += l ? std::to_string(*l) : std::string("-");
  }
  out += "\n";
  if (!errorLog_.empty()) out += "standard error:\n" + ErrorOutput();
  return out;
}

void FlowConsole::Pump(int timeoutMs) {
  pollfd p{queue_.WakeFd(), POLLIN, 0};
  // The queue is pumped whether poll woke early or timed out.
  poll(&p, 1, timeoutMs);
  queue_.Pump();
  const auto now = std::chrono::steady_clock::now();
  // nextFaderTick_ starts at the clock's epoch, so the first pump after attach sends the faders at
  // once, then every kFaderPeriodMs.
  if (attached_ && now >= nextFaderTick_) {
    core_->FaderTick();
    nextFaderTick_ = now + std::chrono::milliseconds(kelvo::panel::kFaderPeriodMs);
  }
}

bool FlowConsole::WaitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    // done() is asked once more, so a condition that came true in the last pump counts even at the
    // deadline or after the child ended.
    if (std::chrono::steady_clock::now() >= deadline || !process_.Running()) return done();
    Pump(20);
  }
  return true;
}

bool FlowConsole::Settle() {
  const int ticks = ticks_;
  // Three ticks after the call, as in Hold.
  return WaitFor([&] { return ticks_ >= ticks + 3; });
}

void SwitchArtNetOn(FlowConsole& console) {
  console.Keys("Setup");
  for (const char* key : {"System Options", "I/O", "Ethernet", "Enable Art-Net", "O.K."})
    ASSERT_TRUE(console.SoftKey(key)) << key << "\n" << console.Describe();
  console.Keys("Setup");  // setup closes
  ASSERT_TRUE(console.WaitForCommandLine(">")) << console.Describe();
}

void ShowFileOnSlotOne(PanelConsole& console, const char* screen, const char* key, const char* answer) {
  console.Keys("Reset Setup");
  ASSERT_TRUE(console.SoftKey(screen)) << screen << "\n" << console.Describe();
  console.Keys("1");
  ASSERT_TRUE(console.SoftKey(key)) << key << "\n" << console.Describe();
  ASSERT_TRUE(console.WaitForText(answer)) << console.Describe();
  console.Keys("Setup Reset");
}

void SetStepDefaultTime(PanelConsole& console, const char* seconds) {
  console.Keys("Reset Setup");
  ASSERT_TRUE(console.SoftKey("System Options")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Defaults")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Object Time")) << console.Describe();
  ASSERT_TRUE(console.SoftKey("Chase Step")) << console.Describe();
  console.Keys(seconds);
  ASSERT_TRUE(console.SoftKey("Set")) << console.Describe();
  ASSERT_TRUE(console.WaitForCommandLine("Defaults:")) << console.Describe();
  console.Keys("Setup");
  ASSERT_TRUE(console.WaitForCommandLine(">")) << console.Describe();
}

std::string SceneCells(PanelConsole& console) {
  console.Keys("Reset Scene");
  console.WaitForCommandLine("> Scene");
  console.Settle();
  std::string shown;
  // With no newline in a cell, find gives npos and substr keeps the whole text.
  for (const LcdCell& cell : console.Screen().Cells()) shown += cell.text.substr(0, cell.text.find('\n')) + " ";
  return shown;
}

void StoreThreeCues(PanelConsole& console) {
  for (const char* n : {"1", "2", "3"}) {
    console.Keys(std::string("Reset Chan ") + n + " Full Store Show " + n + " Enter");
    ASSERT_TRUE(console.WaitForText(std::string("CUE STORED(#") + n + ".0)")) << console.Describe();
  }
}

void ConfirmCueTwoDeletedFromTheCrossfader(PanelConsole& console) {
  ASSERT_TRUE(console.WaitForText("OBJECT IS ON PB, DELETE IT ANY WAY?")) << console.Describe();
  console.Keys("Enter");
  ASSERT_TRUE(console.WaitForText("DELETE SUCCESSFUL")) << console.Describe();
  console.Keys("Reset Show");
  ASSERT_TRUE(console.WaitForCommandLine("Qlist 1 Cue")) << console.Describe();
  console.Settle();
  // Each cell's label fills ten characters, so 28 characters show cues 1 and 2 and the start of 3.
  EXPECT_EQ(console.MainArea().substr(0, 28), "1.Cue     2.        3.Cue   ") << console.Describe();
}

void OpenQlistLinkBesideASecondQlist(PanelConsole& console) {
  StoreThreeCues(console);
  console.Keys("Reset Shift Show 1 Copy At 2 Enter");
  ASSERT_TRUE(console.WaitForText("QLIST STORED(#2)")) << console.Describe();
  console.Keys("Reset Shift Show 1");
  ASSERT_TRUE(console.SoftKey("Link")) << console.Describe();
}

void WriteSpotDevice(const World& world) {
  using kelvo::ParameterRecord;
  struct Row {
    std::uint16_t code;
    std::uint32_t bank;
    std::uint16_t home;
    std::uint8_t offset;
  };
  // Pan, tilt, dimmer, colour wheel, gobo wheel, focus; then the colour
  // changer (Cyan), the special parameter.
  constexpr Row kRows[] = {{1, 0, 64, 0},   {3, 0, 32, 1},  {5, 2, 0, 2},  {13, 1, 0, 3},
                           {19, 2, 0, 4},   {37, 2, 128, 5}, {7, 1, 0, 0}};
  constexpr int kSpecial = 6;
  // The lock is held for the whole write; the format tables are reset before and after so nothing
  // of this device stays in them.
  kelvo::CsvTableLock lock;
  ASSERT_TRUE(lock.Held());
  kelvo::RigFormats().Reset();
  kelvo::CDeviceLibrary library;
  kelvo::DeviceType& spot = library.Slot(0);
  ASSERT_EQ(spot.ResizeParameters(std::size(kRows)), msg::Done);
  spot.DeviceId = 7001;
  std::snprintf(spot.FullName, sizeof spot.FullName, "TestSpot");
  std::snprintf(spot.ShortName, sizeof spot.ShortName, "TS");
  spot.flags = kelvo::DeviceType::kMovingHead;
  spot.SpanPan = 540;
  spot.SpanTilt = 270;
  for (std::size_t i = 0; i < std::size(kRows); ++i) {
    ParameterRecord& p = spot.Parameter(static_cast<std::uint32_t>(i));
    p.KelvoId = kRows[i].code;
    p.Type = kRows[i].code == 5 ? 3 : 0;
    p.Bank = kRows[i].bank;
    p.Home = kRows[i].home;
    p.flags = ParameterRecord::kCurrentFormat;
    ASSERT_EQ(p.Steps.Resize(1), msg::Done);
    p.Steps[0].MinValue = 0;
    p.Steps[0].MaxValue = 255;
    p.Steps[0].flags = kelvo::StepRecord::kNormalised;
    // The rows' offsets 0 to 5 give six addresses; the colour changer's 0 belongs to its own
    // address.
    spot.Offsets(static_cast<std::uint32_t>(i)) = kelvo::OffsetPair{kRows[i].offset, 255};
  }
  // kSpecial is 6, the last of the seven rows (index 0), the colour changer.
  spot.ExternalIndex = kSpecial;
  // The spot control commands go out on the seventh address: the first
  // holds its level, the second sends it for three seconds.
  spot.Control.Msb = 6;
  spot.Control.NofSteps = 2;
  spot.Control.steps[0] = kelvo::ControlStep{200, 65535, "LampOn"};
  spot.Control.steps[1] = kelvo::ControlStep{50, 300, "Reset"};
  // Seven addresses: offsets 0 to 5 for the first six parameters and 6 for the control commands.
  spot.AddressCount = 7;
  ASSERT_EQ(library.SetCount(1), msg::Done);
  const fs::path folder = world.Root() / "devices" / "TestSpot.dev";
  fs::create_directories(folder);
  ASSERT_EQ(library.SaveFiles(folder), msg::Done);
  kelvo::RigFormats().Reset();
  kelvo::CsvColumnTable().ResetFormats();
}

void AddSpotsByWizard(FlowConsole& console, int count, int address) {
  WriteSpotDevice(console.Folders());
  PatchByWizard(console, count, address, "1.TestSpot");
}

void PatchSpots(FlowConsole& console, int count, int address) {
  AddSpotsByWizard(console, count, address);
  // An ASSERT failure inside AddSpotsByWizard only returned from it, so the test's state is
  // checked here before going on.
  if (::testing::Test::HasFatalFailure()) return;
  console.Keys("Setup");
  ASSERT_TRUE(console.WaitForCommandLine(">")) << console.Describe();
}

void PatchMovingLightRig(FlowConsole& console) {
  SwitchArtNetOn(console);
  // Each helper's failed assertion returns only from that helper, hence the check after each step.
  if (::testing::Test::HasFatalFailure()) return;
  CopyRigDeviceIntoLibrary(console.Folders());
  if (::testing::Test::HasFatalFailure()) return;
  PatchRigSpots(console);
}

}  // namespace flow
